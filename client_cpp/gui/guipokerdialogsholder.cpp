#include "gui/guipokerdialogsholder.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include "gui/base/guiresloader.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/ibanner.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace gui {

namespace detail_holder {

tvl::base::logging::CLogger& logger() {
    static tvl::base::logging::CLogger instance("GUI.PokerDialogsHolder");
    return instance;
}

CStringUtf8 upperHex(const void* pointer) {
    return CStringUtf8::fromUInt64(reinterpret_cast<std::uintptr_t>(pointer), 16);
}

}  // namespace detail_holder

CStringUtf8 toDecimalString(std::uint32_t value) { return CStringUtf8::fromUInt32(value, 10); }

CStringUtf8 toDecimalStringWithP(std::uint32_t value) { return toDecimalString(value) + "_p"; }

CPokerDialogsHolder::CPokerDialogsHolder() = default;

CPokerDialogsHolder::~CPokerDialogsHolder() {
    for (auto& entry : m_pokerDialogs) {
        if (IPokerDialog::isPokerDialog(entry.second) && entry.second->owner() == this) entry.second->setOwner(nullptr);
    }
}

IPokerDialog* CPokerDialogsHolder::getPokerDialog(const CStringUtf8& id, bool bringToFront) {
    auto it = m_pokerDialogs.find(id);
    if (it == m_pokerDialogs.end()) return nullptr;
    IPokerDialog* dialog = it->second;
    if (dialog != nullptr && bringToFront) scl::FORM(dialog)->bringToFront();
    return dialog;
}

void CPokerDialogsHolder::registerPokerDialog(IPokerDialog* dialog, const CStringUtf8& id) {
    auto it = m_pokerDialogs.find(id);
    if (it != m_pokerDialogs.end()) {
        if (it->second != dialog) {
            // Two dialogs under one id: the first keeps the entry.
            TVL_LOG_ERROR(detail_holder::logger(), "another dialog with the same ID exists!!!");
        } else {
            TVL_LOG_WARN(detail_holder::logger(), "duplicate registration attempt!");
        }
        return;
    }
    for (auto other = m_pokerDialogs.begin(); other != m_pokerDialogs.end(); ++other) {
        if (other->second == dialog) {
            TVL_LOG_WARN(detail_holder::logger(),
                         "duplicate registration attempt - the Ptr already registered with another ID!!!");
            m_pokerDialogs.erase(other);
            break;
        }
    }
    m_pokerDialogs.emplace(id, dialog);
}

void CPokerDialogsHolder::unregisterPokerDialog(IPokerDialog* dialog, const CStringUtf8& id, int) {
    auto it = m_pokerDialogs.find(id);
    if (it != m_pokerDialogs.end()) {
        m_pokerDialogs.erase(it);
        return;
    }
    for (auto other = m_pokerDialogs.begin(); other != m_pokerDialogs.end(); ++other) {
        if (other->second != dialog) continue;
        TVL_LOG_WARN(detail_holder::logger(), CStringUtf8("unregisterPokerDialog: ") +
                                                  detail_holder::upperHex(dialog).toUpper() + ", ID: " + id +
                                                  ", type: " + typeid(*dialog).name() + " - found by Ptr!!!");
        m_pokerDialogs.erase(other);
        return;
    }
}

void CPokerDialogsHolder::changePokerDialogId(const CStringUtf8& oldId, const CStringUtf8& newId) {
    auto it = m_pokerDialogs.find(oldId);
    if (it == m_pokerDialogs.end()) {
        TVL_LOG_WARN(detail_holder::logger(), CStringUtf8("changePokerDialogId: ") + oldId + " - not found!");
        return;
    }
    IPokerDialog* dialog = it->second;
    m_pokerDialogs.erase(it);
    m_pokerDialogs[newId] = dialog;
}

void CPokerDialogsHolder::sortByWindowOrder(std::vector<IPokerDialog*>& dialogs) {
    if (dialogs.size() < 2) return;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    std::unordered_map<IPokerDialog*, int> order;
    for (IPokerDialog* dialog : dialogs) {
        scl::IWindow* window = dialog->dialogWindow();
        if (window == nullptr || !window->isWindow() || !window->isTopLevel()) continue;
        QObject* object = window->qObject();
        QWindow* native = nullptr;
        if (auto* widget = qobject_cast<QWidget*>(object))
            native = widget->windowHandle();
        else
            native = qobject_cast<QWindow*>(object);
        if (native == nullptr) continue;
        const int index = windows.indexOf(native);
        if (index >= 0) order[dialog] = index;
    }
    std::sort(dialogs.begin(), dialogs.end(), [&order](IPokerDialog* a, IPokerDialog* b) {
        auto ia = order.find(a);
        auto ib = order.find(b);
        if (ia == order.end()) return false;
        if (ib == order.end()) return true;
        return ia->second < ib->second;
    });
}

CBannerContainer::CBannerContainer() = default;

CBannerContainer::~CBannerContainer() { releaseBanners(); }

void CBannerContainer::loadWebViewControl(scl::IForm* form, std::uint32_t controlId, const CStringUtf8& nodePath,
                                          scl::IBanner* banner) {
    CResLoader& loader = CClientSkinsManager::instance().m_resLoader;
    if (!loader.hasNode(nodePath)) return;
    loader.loadWebView(scl::WIN(form), controlId, nodePath, 0, banner);
}

void CBannerContainer::createBanner(scl::IBanner*& slot, scl::IForm* form, std::uint32_t controlId,
                                    const CStringUtf8& nodePath) {
    scl::IWindow* self = scl::WIN(dynamic_cast<scl::IWindow*>(this));
    const int kind = self != nullptr && self->windowingSubsystem() == scl::WindowingSubsystem::wsQuick ? 1 : 0;
    delete slot;
    slot = scl::IBanner::createInstance(kind);
    loadWebViewControl(form, controlId, nodePath, slot);
}

void CBannerContainer::createFirstBanner(scl::IForm* form, std::uint32_t controlId, const CStringUtf8& nodePath) {
    createBanner(m_firstBanner, form, controlId, nodePath);
}

void CBannerContainer::createSecondBanner(scl::IForm* form, std::uint32_t controlId, const CStringUtf8& nodePath) {
    createBanner(m_secondBanner, form, controlId, nodePath);
}

void CBannerContainer::releaseBanners() {
    delete m_secondBanner;
    m_secondBanner = nullptr;
    delete m_firstBanner;
    m_firstBanner = nullptr;
}

}  // namespace gui
}  // namespace Poker
