#include "gui/ui/dialogs/ipokerdialog.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QWindow>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMainWindow>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/SoundProvider.h"
#include "common/config/PokerConfiguration.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/ui/dialogs/dialogsizing.h"
#include "gui/guipokerdialogsholder.h"
#include "scl/ui/ibanner.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/iform.h"
#include "scl/ui/imenu.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/sclassert.h"
#include "scl/ui/scltimer.h"
#include "scl/base/sclimagematrix.h"
#include "scl/base/sclresizeinfo.h"
#include "tvl/Xml/Xml.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace gui {

namespace detail_pokerdialog {

// The registry of live dialogs: filled by the constructors, emptied by the
// destructors; a function-local set so that it exists before any dialog.
std::unordered_set<const void*>& liveDialogs() {
    static std::unordered_set<const void*> dialogs = [] {
        std::unordered_set<const void*> set;
        set.max_load_factor(1.0f);
        return set;
    }();
    return dialogs;
}

const char* const kFile = "client_cpp/gui/ui/ipokerdialog";

// A rectangle of a window in global coordinates: a panel's saved place, else
// its frame, mapped through its parent.
bool globalRect(scl::IWindow* window, const scl::CPosition& local, QRect& out) {
    scl::IWindow* parent = window->getParent(false);
    if (parent == nullptr || !parent->isWindow()) return false;
    const scl::CPoint origin = parent->mapToGlobal(scl::CPoint(local.x, local.y));
    out = QRect(origin.x, origin.y, local.width, local.height);
    return true;
}

// Whether a popup dialog covers a web view; a web view inside the popup never.
bool overlaps(IPokerDialog* popup, scl::IWindow* view) {
    if (!IPokerDialog::isPokerDialog(popup) || !popup->hasWindow()) return false;
    scl::IWindow* popupWindow = popup->dialogWindow();
    if (popupWindow->isAncestorOf(view)) return false;
    auto* panel = dynamic_cast<IPokerPanel*>(popup);
    const scl::CPosition popupPlace = panel != nullptr ? panel->m_position : popupWindow->getFramePosition();
    QRect a;
    QRect b;
    if (!globalRect(popupWindow, popupPlace, a) || !globalRect(view, view->getFramePosition(), b)) return false;
    return a.intersects(b);
}
const char* const kErrorCaption = "tarvoline";

std::chrono::steady_clock::time_point dayAgo() {
    return std::chrono::steady_clock::now() - std::chrono::hours(24);
}

// Sets the wait cursor for a re-layout and removes it again.
class CWaitCursor {
public:
    CWaitCursor() {
        if (QGuiApplication::instance() != nullptr) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_set = true;
        }
    }
    ~CWaitCursor() {
        if (m_set) QGuiApplication::restoreOverrideCursor();
    }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    bool m_set = false;
};

// Marks the form as updating while the program resizes it, so that the
// window layer does not take the resize for the user's and lock it to the
// form's proportions.
class CProgramResize {
public:
    explicit CProgramResize(scl::IForm* form) : m_form(form), m_was(form != nullptr && form->m_isUpdating) {
        if (m_form != nullptr) m_form->m_isUpdating = true;
    }
    ~CProgramResize() {
        if (m_form != nullptr) m_form->m_isUpdating = m_was;
    }
    CProgramResize(const CProgramResize&) = delete;
    CProgramResize& operator=(const CProgramResize&) = delete;

private:
    scl::IForm* m_form;
    bool m_was;
};

// While a form is laid out its background counts at the stored size, so
// that panels placed meanwhile do not take the form for a scaled one.
class CBackgroundLoading {
public:
    explicit CBackgroundLoading(scl::IForm* form) : m_form(form) {
        if (m_form != nullptr) m_form->m_keepOriginalSize = true;
    }
    ~CBackgroundLoading() {
        if (m_form != nullptr) m_form->m_keepOriginalSize = false;
    }
    CBackgroundLoading(const CBackgroundLoading&) = delete;
    CBackgroundLoading& operator=(const CBackgroundLoading&) = delete;

private:
    scl::IForm* m_form;
};

// The central widget of a widget main window lies below the form's own
// children.
void lowerCentralWidget(scl::IWindow* window) {
    if (window == nullptr || !window->isWindow()) return;
    auto* main = qobject_cast<QMainWindow*>(window->qObject());
    if (main != nullptr && main->centralWidget() != nullptr) main->centralWidget()->lower();
}

}  // namespace detail_pokerdialog

IPokerDialog::TDisconnectPanelFactory& IPokerDialog::disconnectPanelFactory() {
    static TDisconnectPanelFactory factory;
    return factory;
}

IPokerDialog::IPokerDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, CPokerDialogsHolder* owner,
                           bool countRequests)
    : m_owner(owner),
      m_notificationSink(dataModel, pump, countRequests),
      m_pump(pump),
      m_lastUpdateTime(detail_pokerdialog::dayAgo()) {
    m_shownPopups.max_load_factor(1.0f);
    auto& dialogs = detail_pokerdialog::liveDialogs();
    SCL_ASSERT(dialogs.find(this) == dialogs.end(), detail_pokerdialog::kFile, "!isPokerDialog( this )");
    dialogs.insert(this);
}

IPokerDialog::~IPokerDialog() {
    stopInvokeTimer();
    m_invokeQueue.clear();
    m_notificationSink.detachNotifications();
    auto& dialogs = detail_pokerdialog::liveDialogs();
    auto it = dialogs.find(this);
    SCL_ASSERT(it != dialogs.end(), detail_pokerdialog::kFile, "it != sm_pokerDialogs.end()");
    if (it != dialogs.end()) dialogs.erase(it);
}

bool IPokerDialog::isPokerDialog(const void* pointer) {
    if (pointer == nullptr) return false;
    const auto& dialogs = detail_pokerdialog::liveDialogs();
    return dialogs.find(pointer) != dialogs.end();
}

std::size_t IPokerDialog::liveDialogCount() { return detail_pokerdialog::liveDialogs().size(); }

// --- window and form --------------------------------------------------------------------

scl::IWindow* IPokerDialog::dialogWindow() const { return dynamic_cast<scl::IWindow*>(const_cast<IPokerDialog*>(this)); }

scl::IForm* IPokerDialog::dialogForm() const { return dynamic_cast<scl::IForm*>(const_cast<IPokerDialog*>(this)); }

bool IPokerDialog::hasWindow() const {
    scl::IWindow* window = dialogWindow();
    return window != nullptr && window->isWindow();
}

bool IPokerDialog::isLivePanel() const {
    scl::IForm* form = dialogForm();
    return hasWindow() && form != nullptr && form->isPanel();
}

bool IPokerDialog::isDialogKind() const {
    scl::IForm* form = dialogForm();
    return hasWindow() && form != nullptr && form->isDialog();
}

// --- skin -------------------------------------------------------------------------------

CStringsBundle& IPokerDialog::getTextTable() const { return CClientSkinsManager::instance().m_textTable; }

CResLoader& IPokerDialog::getResLoader() const { return CClientSkinsManager::instance().m_resLoader; }

CStringUtf8 IPokerDialog::getCaptionControlName() const { return CStringUtf8("/st-caption"); }

CStringUtf8 IPokerDialog::getWindowTitle() const {
    scl::IWindow* window = dialogWindow();
    return window != nullptr ? window->getText() : CStringUtf8();
}

CStringUtf8 IPokerDialog::getBackgroundImageAttr() const { return CStringUtf8("img"); }

CStringUtf8 IPokerDialog::getFormBasePath() const { return getFormNodeName() + "/" + getBackgroundImageAttr(); }

bool IPokerDialog::hasControlNode(const CStringUtf8& relativePath, scl::IWindow* existingControl) {
    CStringUtf8 path = getFormNodeName();
    if (!path.endsWith(CStringUtf8("/")) && !relativePath.startsWith(CStringUtf8("/"))) path += "/";
    path += relativePath;
    const bool exists = getResLoader().hasNode(path);
    if (!exists && existingControl != nullptr && existingControl->isWindow()) existingControl->destroy();
    return exists;
}

void IPokerDialog::LoadSkin() {
    CResLoader& loader = getResLoader();
    const bool aroundSafeArea = !(isLivePanel() && !static_cast<IPokerPanel*>(this)->isIgnoreSafeArea());
    const CSafeAreaInsets saved = loader.getSafeAreaInsets();
    const bool cleared = aroundSafeArea && !saved.isZero();
    if (cleared) {
        loader.clearSafeAreaInsets();
        loader.detectAspectRatio(dialogWindow());
    }
    try {
        LoadBackground();
    } catch (...) {
        if (cleared) {
            loader.setSafeAreaInsets(saved.left, saved.top, saved.right, saved.bottom);
            loader.detectAspectRatio(dialogWindow());
        }
        throw;
    }
    if (cleared) {
        loader.setSafeAreaInsets(saved.left, saved.top, saved.right, saved.bottom);
        loader.detectAspectRatio(dialogWindow());
    }
    if (scl::IForm* form = dialogForm()) applyManualResize(form->m_manualResize);
    LoadCommonControls();
}

void IPokerDialog::LoadBackground() {
    scl::IForm* form = dialogForm();
    if (form == nullptr) return;
    const CStringUtf8 node = getFormNodeName();
    if (!getResLoader().hasNode(node)) return;
    getResLoader().loadBackgroundTheme(node, *form, getBackgroundImageAttr());
}

void IPokerDialog::LoadCommonControls() {
    scl::IWindow* window = dialogWindow();
    const CStringUtf8 node = getFormNodeName();
    if (m_logoStatic && hasControlNode(CStringUtf8("/bg-logo"), scl::WIN(m_logoStatic.get())))
        getResLoader().loadStatic(window, static_cast<std::uint32_t>(-1), node + "/bg-logo", 0, CStringUtf8(),
                                  m_logoStatic.get());
    CStringUtf8 name = getCaptionControlName();
    if (name == "/st-caption" && !getResLoader().hasNode(node + name)) {
        name = "/st_caption";
        if (!getResLoader().hasNode(node + name)) name = "/lbl-caption";
    }
    if (m_captionStatic && hasControlNode(name, scl::WIN(m_captionStatic.get())))
        getResLoader().loadStatic(window, static_cast<std::uint32_t>(-1), node + name, 0,
                                  formatCaption(getWindowTitle()), m_captionStatic.get());
}

void IPokerDialog::applyManualResize(bool manualResize) {
    if (manualResize) return;
    if (scl::IForm* form = dialogForm()) {
        if (hasWindow()) form->applyFixedFrame();
    }
}

bool IPokerDialog::LoadBorderless() {
    if (isLivePanel()) return false;
    const tvl::base::xml::CXmlElem node = getResLoader().getNode(getFormNodeName());
    if (node.isNull()) throw tvl::base::xml::EXmlNullNode();
    if (!node.hasAttribute("borderless") || !node.attribute("borderless").toBool()) return false;
    if (scl::IForm* form = dialogForm()) form->setBorderless();
    return true;
}

void IPokerDialog::EnableControls() {
    if (!m_captionStatic) return;
    scl::IWindow* caption = scl::WIN(m_captionStatic.get());
    if (!caption->isWindow()) return;
    const CStringUtf8 text = formatCaption(getWindowTitle());
    if (text != caption->getText()) caption->setText(text);
}

namespace {

// The element text of the node's "style-sheet" child; empty without one.
CStringUtf8 menuStyleSheet(const tvl::base::xml::CXmlElem& node) {
    const TiXmlElement* sheet = node->FirstChildElement("style-sheet");
    return sheet != nullptr ? tvl::base::xml::CXmlElem(const_cast<TiXmlElement*>(sheet)).text() : CStringUtf8();
}

}  // namespace

// The menu bar takes its style sheet and the shadow of its texts from the
// form's "menubar" node; without that node the bar keeps its look.
void IPokerDialog::LoadMenuBar(scl::IMenu& menuBar) {
    CResLoader& loader = getResLoader();
    const CStringUtf8 path = getFormNodeName() + "/menubar";
    if (!loader.hasNode(path)) return;
    const tvl::base::xml::CXmlElem node = loader.getNode(path);
    if (node.isNull()) throw tvl::base::xml::EXmlNullNode();
    const CStringUtf8 styleSheet = menuStyleSheet(node);
    std::uint32_t shadowColour = 0;
    scl::CPoint shadowOffset(0, 0);
    if (node->FirstChildElement("params") != nullptr) {
        const CStringUtf8 paramsPath = path + "/params";
        CStringUtf8 text;
        if (loader.readAttribute(paramsPath, "shadow-color", text)) shadowColour = CResLoader::parseColor(text);
        std::int32_t value = 0;
        if (loader.readIntAttribute(paramsPath, "shadow-offset-x", value)) shadowOffset.x = value;
        if (loader.readIntAttribute(paramsPath, "shadow-offset-y", value)) shadowOffset.y = value;
    }
    menuBar.setMenuStyleSheet(styleSheet, shadowColour, shadowOffset, 0);
}

namespace {

// Styles `menu` (unless it is a menu bar) and every sub-menu below it.
void styleMenuTree(scl::IMenu& menu, const CStringUtf8& styleSheet, std::uint32_t checkMarkColour) {
    if (!menu.isMenuBar()) menu.setMenuStyleSheet(styleSheet, 0, scl::CPoint(0, 0), checkMarkColour);
    for (scl::IMenuItem* item : menu.items()) {
        if (item == nullptr) continue;
        if (scl::IMenu* sub = item->getSubMenu()) styleMenuTree(*sub, styleSheet, checkMarkColour);
    }
}

}  // namespace

// Drop-down menus take their style sheet and check-mark colour from the
// form's "menu" node; without that node they keep their look.
void IPokerDialog::CustomizeMenuItems(scl::IMenu& menu) {
    CResLoader& loader = getResLoader();
    const CStringUtf8 path = getFormNodeName() + "/menu";
    if (!loader.hasNode(path)) return;
    const tvl::base::xml::CXmlElem node = loader.getNode(path);
    if (node.isNull()) throw tvl::base::xml::EXmlNullNode();
    const CStringUtf8 styleSheet = menuStyleSheet(node);
    std::uint32_t checkMarkColour = 0;
    if (node->FirstChildElement("params") != nullptr) {
        CStringUtf8 text;
        if (loader.readAttribute(path + "/params", "check-mark-color", text))
            checkMarkColour = CResLoader::parseColor(text);
    }
    styleMenuTree(menu, styleSheet, checkMarkColour);
}

CStringUtf8 IPokerDialog::formatCaption(const CStringUtf8& title) { return scl::IStatic::escapeAmpersands(title); }

bool IPokerDialog::isSkinChangeRelevant(const cdm::CNotification& notification) {
    if (notification.getKind() != nkSkinChanged) return false;
    const std::int32_t which = notification.getIntParam();
    if (which == 0) return true;
    if (which == 1) return getResLoader().hasNode(getFormNodeName() + "/bg-theme");
    return false;
}

// The design size comes from "original-size" (else "pos") read unscaled,
// or from the background image when the position lacks a width or height;
// the minimum from "min-size", else the design size.
void IPokerDialog::LoadFormSize() {
    CResLoader& loader = getResLoader();
    const CStringUtf8 node = getFormNodeName();
    if (!loader.hasNode(node)) return;
    const CResLoader::CScalingContext saved = loader.saveScalingContext();
    const bool hadInsets = !saved.insets.isZero();
    const auto restore = [&] {
        loader.restoreScalingContext(saved);
        if (hadInsets) loader.detectAspectRatio(dialogWindow());
    };
    loader.clearWindowSizes();
    if (hadInsets) {
        loader.clearSafeAreaInsets();
        loader.detectAspectRatio(dialogWindow());
    }
    try {
        const tvl::base::xml::CXmlElem formNode = loader.getNode(node);
        const CStringUtf8 attr = formNode.hasChild("original-size") ? CStringUtf8("original-size") : CStringUtf8("pos");
        scl::CPosition position;
        const bool read = loader.readPosition(node, position, attr);
        if (read && position.widthSet && position.heightSet) {
            m_originalSize = scl::CSize(position.width, position.height);
        } else if (loader.hasNode(getFormBasePath())) {
            scl::CSize imageSize;
            if (loader.readImageSize(loader.getNode(getFormBasePath()), imageSize) && imageSize.width > 0 &&
                imageSize.height > 0)
                m_originalSize = imageSize;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    const CStringUtf8 minPath = node + "/min-size";
    if (loader.hasNode(minPath)) {
        const tvl::base::xml::CXmlElem min = loader.getNode(minPath);
        m_minimumSize = scl::CSize(min.attribute("w").asInt32(), min.attribute("h").asInt32());
    } else {
        m_minimumSize = m_originalSize;
    }
    m_minimumWindowSize = m_minimumSize;
}

// Chooses the size the form is shown at and hands it to the loader as its
// window size, so that the layout that follows is scaled to it.
void IPokerDialog::LoadDefaultSize() {
    CResLoader& loader = getResLoader();
    // A live panel is sized by its parent; one that ignores the safe area
    // still takes the insets of its window.
    if (isLivePanel()) {
        if (static_cast<IPokerPanel*>(this)->isIgnoreSafeArea()) applySafeAreaInsets(loader);
        return;
    }
    {
        scl::IWindow* window = hasWindow() ? dialogWindow() : nullptr;
        loader.clearSafeAreaInsets();
        loader.detectAspectRatio(window);
        CDialogSizeInput input;
        input.formNode = loader.getNode(getFormNodeName());
        if (input.formNode.isNull()) throw tvl::base::xml::EXmlNullNode();
        input.available = scl::IForm::availableScreenSize(window);
        input.fullScreen = scl::IForm::screenSize(window);
        scl::IForm* form = dialogForm();
        if (window != nullptr && form != nullptr && form->isBorderless()) {
            input.borderless = true;
        } else {
            input.borderless = input.formNode.hasAttribute("borderless") &&
                               input.formNode.attribute("borderless").toBool();
        }
        if (window != nullptr && form != nullptr) {
            const scl::CPosition frame = form->getFrameGeometry();
            const scl::CPosition client = window->getPosition();
            input.frameWidth = frame.width - client.width;
            input.frameHeight = frame.height - client.height;
        }
        input.phone = isXPhone();
        input.tablet = isTabletIdiom();
        input.aspectVariant = loader.getAspectRatioClass();
        input.originalSize = m_originalSize;
        const bool hasMin = loader.hasNode(getFormNodeName() + "/min-size");
        const CDialogSizeResult chosen = chooseDialogSize(loader, input, m_minimumSize, hasMin);
        m_minimumSize = chosen.minimumSize;
        m_defaultWidth = chosen.shownSize.width;
        m_defaultHeight = chosen.shownSize.height;
        if (chosen.sizeChosen && m_originalSize.width > 0 && m_originalSize.height > 0)
            loader.setWindowSizes(m_originalSize, chosen.shownSize);
    }
    applySafeAreaInsets(loader);
}

namespace detail_pokerdialog {

void setInsets(CResLoader& loader, const QMargins& insets) {
    loader.setSafeAreaInsets(insets.left(), insets.top(), insets.right(), insets.bottom());
}

// The window itself when it is top-level, else its top-level parent.
scl::IWindow* topLevelOf(scl::IWindow* window) {
    if (window == nullptr || window->isTopLevel()) return window;
    return window->getTopParent(false);
}

}  // namespace detail_pokerdialog

// The loader takes the safe-area insets of the form whose window is the
// dialog's top-level window.
void IPokerDialog::applySafeAreaInsets(CResLoader& loader) {
    if (!hasWindow()) return;
    auto* form = dynamic_cast<scl::IForm*>(detail_pokerdialog::topLevelOf(dialogWindow()));
    if (form == nullptr) return;
    const QMargins insets = form->getSafeAreaInsets();
    detail_pokerdialog::setInsets(loader, insets);
    if (!insets.isNull()) loader.detectAspectRatio(dialogWindow());
}

// The window gets the size the layout was made for (the loader's window
// size while it scales, else the design size) and the minimum size plus the
// form's frame.
void IPokerDialog::applyFrameSize() {
    scl::IForm* form = dialogForm();
    if (form == nullptr || !hasWindow() || isLivePanel()) return;
    scl::IWindow* window = dialogWindow();
    const std::int32_t extraWidth = form->getExtraWidth();
    const std::int32_t extraHeight = form->getExtraHeight();
    m_minimumWindowSize = scl::CSize(m_minimumSize.width + extraWidth, m_minimumSize.height + extraHeight);
    scl::CSize shown = m_originalSize;
    const scl::CSize scaledTo = getResLoader().getWindowSize();
    if (scaledTo.width > 0 && scaledTo.height > 0) shown = scaledTo;
    if (m_minimumSize.width > 0 && m_minimumSize.height > 0) window->setMinimumSize(m_minimumWindowSize);
    if (shown.width > 0 && shown.height > 0) window->setClientSize(shown.width + extraWidth, shown.height + extraHeight);
    // The form's background is now laid out at the shown size: a later resize
    // compares its new background size with this one.
    if (shown.width > 0 && shown.height > 0 && form->m_originalSize.width > 0 && form->m_originalSize.height > 0)
        form->m_originalSize = shown;
    // Shown at another size than the design, the background covers it all.
    if (shown != m_originalSize && shown.width > 0 && shown.height > 0 && form->hasBackgroundStatic()) {
        scl::IWindow* background = scl::WIN(form->backgroundStatic());
        if (background->isWindow()) {
            const scl::CPosition place(0, 0, shown.width + extraWidth, shown.height + extraHeight);
            background->setPosition(place);
            scl::CTRL(form->backgroundStatic())->setPosition(place);
        }
    }
}

void IPokerDialog::setDialogMinimumSize(const scl::CSize& size) {
    if (size == m_minimumSize) return;
    m_minimumSize = size;
    applyFrameSize();
}

bool IPokerDialog::ApplyDeviceOrientation(std::uint32_t) { return false; }

bool IPokerDialog::onDeviceOrientationChanged(std::uint32_t orientation) { return ApplyDeviceOrientation(orientation); }

// The layout that follows is scaled from the design size to the size the
// form's background was last laid out at (or, before any, to the window's
// content), within the safe area of the screen.
void IPokerDialog::setupResLoader(CResLoader& loader, scl::IWindow* window) {
    scl::IForm* form = dialogForm();
    scl::IWindow* own = dialogWindow();
    scl::CSize current = form != nullptr ? form->m_originalSize : scl::CSize();
    if ((current.width < 1 || current.height < 1) && own != nullptr && own->isWindow()) {
        const scl::CPosition client = own->getPosition();
        current = scl::CSize(client.width - (form != nullptr ? form->getExtraWidth() : 0),
                             client.height - (form != nullptr ? form->getExtraHeight() : 0));
        if (form != nullptr && form->hasBackgroundStatic() && scl::WIN(form->backgroundStatic())->isWindow()) {
            const scl::CPosition background = scl::CTRL(form->backgroundStatic())->m_position;
            if (current.width == 0) current.width = background.width;
            if (current.height == 0) current.height = background.height;
        }
    }
    loader.setWindowSizes(m_originalSize, current);
    if (isLivePanel()) {
        scl::IWindow* start = window != nullptr ? window : own;
        scl::IWindow* top = detail_pokerdialog::topLevelOf(start);
        if (auto* topForm = dynamic_cast<scl::IForm*>(top)) detail_pokerdialog::setInsets(loader, topForm->getSafeAreaInsets());
        loader.detectAspectRatio(top);
        // A panel's controls are placed inside the panel, not inset again.
        if (start != nullptr && !start->isTopLevel()) loader.clearSafeAreaInsets();
        return;
    }
    if (form != nullptr) detail_pokerdialog::setInsets(loader, form->getSafeAreaInsets());
    loader.detectAspectRatio(own != nullptr && own->isWindow() ? own : nullptr);
}

void IPokerDialog::resetResLoader(CResLoader& loader, scl::IWindow* window) {
    loader.clearWindowSizes();
    loader.clearSafeAreaInsets();
    scl::IWindow* target = window != nullptr ? window : (hasWindow() ? dialogWindow() : nullptr);
    loader.detectAspectRatio(detail_pokerdialog::topLevelOf(target));
}

// The skin's "/icon" image becomes the icon of the dialog's native window
// (a widget's window icon, or the Qt Quick window's icon).
void IPokerDialog::loadWindowIcon() {
    if (!hasWindow()) return;
    scl::CImage image;
    getResLoader().readWindowIcon(image);
    if (image.isNull()) return;
    const QIcon icon(image.getPixmap());
    QObject* object = dialogWindow()->qObject();
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->setWindowIcon(icon);
    } else if (auto* window = qobject_cast<QWindow*>(object)) {
        window->setIcon(icon);
    } else if (auto* item = qobject_cast<QQuickItem*>(object)) {
        if (item->window() != nullptr) item->window()->setIcon(icon);
    }
}

void IPokerDialog::togglePanel(bool animated, IPokerPanel*& panel, const std::function<IPokerPanel*()>& factory) {
    if (panel != nullptr) {
        if (animated) panel->closePanel(0);
        else destroyPanel(panel);
        return;
    }
    // The panel sits beside this dialog, in the window that holds it (its
    // owner for a top-level dialog); a dialog held by nothing hosts it itself.
    scl::IWindow* window = dialogWindow();
    scl::IWindow* parent = window != nullptr && window->isWindow() ? window->getParent(true) : nullptr;
    if (parent == nullptr) parent = window;
    panel = createPanel(parent, factory, true, true);
    if (panel == nullptr) return;
    if (!panel->hasWindow()) {
        panel = nullptr;
        return;
    }
    if (animated) panel->showPanel();
    else panel->dialogWindow()->showWindowImmediately(true);
}

void IPokerDialog::movePanelsBy(int dy) {
    scl::IWindow* window = dialogWindow();
    if (window == nullptr || !window->isWindow()) return;
    for (scl::IWindow* child : window->childWindows()) {
        auto* panel = dynamic_cast<IPokerPanel*>(child);
        if (panel == nullptr) continue;
        scl::CPosition moved = panel->m_originalPosition;
        moved.y += dy;
        panel->setOriginalPosition(moved);
        child->setPosition(moved);
    }
}

// Each panel's saved rectangle was laid out for the form's stored background
// size; its stretch rule maps it onto the new content size.
void IPokerDialog::placeChildPanels(const scl::CSize& oldSize, const scl::CSize& newSize) {
    scl::IWindow* window = dialogWindow();
    scl::IForm* form = dialogForm();
    if (window == nullptr || form == nullptr || !window->isWindow()) return;
    const scl::CSize stored = form->m_originalSize;
    if (oldSize.width < 1 || oldSize.height < 1 || stored.width < 1 || stored.height < 1 || oldSize == newSize)
        return;
    const scl::CSize available(newSize.width - form->getExtraWidth(), newSize.height - form->getExtraHeight());
    const bool alternative = useAlternativeResizeRule();
    for (scl::IWindow* child : window->childWindows()) {
        auto* panel = dynamic_cast<IPokerPanel*>(child);
        if (panel == nullptr) continue;
        const scl::CImageResize scaler(stored, available, alternative ? panel->m_resizeInfoAlt : panel->m_resizeInfo);
        scl::CPosition placed = panel->m_originalPosition;
        scaler.scalePosition(placed);
        placed.widthSet = true;
        placed.heightSet = true;
        panel->m_position = placed;
        panel->updatePosition();
    }
}

void IPokerDialog::dialogResizeFinished(bool sizeChanged) {
    scl::IWindow* window = dialogWindow();
    scl::IForm* form = dialogForm();
    if (window == nullptr || form == nullptr || !window->isWindow()) return;
    const scl::CPosition client = window->getPosition();
    const scl::CSize stored = form->m_originalSize;
    const scl::CSize current = form->getBackgroundSize();
    const bool unchanged = stored == current || (stored.width + form->getExtraWidth() == client.width &&
                                                 stored.height + form->getExtraHeight() == client.height);
    // The layout's own resizes are not the user's: they must not start
    // another resize run that would end here again.
    if (unchanged) {
        if (sizeChanged) {
            detail_pokerdialog::CProgramResize programResize(form);
            safeReinitDialog();
        }
        return;
    }
    form->m_originalSize = current;
    CStringUtf8 error;
    {
        detail_pokerdialog::CProgramResize programResize(form);
        detail_pokerdialog::CWaitCursor cursor;
        window->lockUpdates(true);
        try {
            ReinitDialog(true);
        } catch (const std::exception& e) {
            error = getText(CStringUtf8(e.what()));
        }
        if (window->isWindow()) window->lockUpdates(false);
    }
    if (!error.empty()) HandleInitError(error, true, false);
}

CStringUtf8 IPokerDialog::getScreenName() const {
    const std::string node = getFormNodeName().toStdString<char>();
    std::string name = "dlg_";
    for (char c : node)
        if (c != '/') name.push_back(c);
    return CStringUtf8(name.c_str(), name.size());
}

void IPokerDialog::reportScreenView() {
    if (!common::CPokerConfiguration::instance()->useGoogleAnalytics() || cc::g_appManager == nullptr) return;
    cc::g_appManager->reportScreenView(getScreenName());
}

void IPokerDialog::playClickSound() {
    if (cc::g_appManager != nullptr && cc::g_appManager->isSound())
        cc::CSoundProvider::instance().playSound(cc::CSoundProvider::soundClick);
}

void IPokerDialog::lowerBackground() {
    scl::IForm* form = dialogForm();
    if (form != nullptr && form->hasBackgroundStatic()) {
        scl::IWindow* background = scl::WIN(form->backgroundStatic());
        if (background->isWindow()) background->lower();
    }
}

// --- life ---------------------------------------------------------------------------------

void IPokerDialog::InitDialog() {
    SCL_ASSERT(dataModelPtr() != nullptr && pumpPtr() != nullptr, detail_pokerdialog::kFile,
               "dataModelPtr() != nullptr && pumpPtr() != nullptr");
    scl::IForm* form = dialogForm();
    LoadBorderless();
    LoadFormSize();
    LoadDefaultSize();
    // Kept for the forms; a panel that keeps the safe area keeps its value.
    if (!(isLivePanel() && !static_cast<IPokerPanel*>(this)->isIgnoreSafeArea())) {
        const QMargins insets = form != nullptr && hasWindow() && !isLivePanel() ? form->getSafeAreaInsets() : QMargins();
        m_safeAreaInsets[0] = insets.left();
        m_safeAreaInsets[1] = insets.top();
        m_safeAreaInsets[2] = insets.right();
        m_safeAreaInsets[3] = insets.bottom();
    }
    {
        detail_pokerdialog::CBackgroundLoading loading(form);
        onBeforeLayout();
        LoadSkin();
        lowerBackground();
        applyFrameSize();
        onAfterLayout();
    }
    if (!isLivePanel()) resetResLoader(getResLoader(), nullptr);
    if (!isLivePanel() && !isDialogKind()) detail_pokerdialog::lowerCentralWidget(dialogWindow());
    if (!isLivePanel()) loadWindowIcon();
    if (!isLivePanel() && form != nullptr) form->centerWindow();
    if (!isLivePanel()) reportScreenView();
    if (!isDialogKind() && m_owner != nullptr) m_owner->registerPokerDialog(this, getFormNodePath());
    m_lastUpdateTime = detail_pokerdialog::dayAgo();
    EnableControls();
    m_notificationSink.attachNotifications(this);
}

void IPokerDialog::ReinitDialog(bool rescale) {
    scl::IWindow* window = dialogWindow();
    scl::IForm* form = dialogForm();
    const bool wasHidden = window == nullptr || !window->isWindow() || window->isHidden();
    showChildPanels(false);
    if (rescale) setupResLoader(getResLoader(), nullptr);
    if (form != nullptr) form->suspendEventProcessing();
    const bool collapsed = isCollapsed();
    try {
        detail_pokerdialog::CBackgroundLoading loading(form);
        if (collapsed) LoadResizeRules();
        onBeforeLayout();
        LoadSkin();
        lowerBackground();
        applyFrameSize();
        onAfterLayout();
        m_lastUpdateTime = detail_pokerdialog::dayAgo();
        EnableControls();
        if (collapsed && !isCollapsed()) LoadResizeRules();
    } catch (...) {
        if (form != nullptr) form->resumeEventProcessing();
        if (rescale) resetResLoader(getResLoader(), nullptr);
        showChildPanels(true);
        throw;
    }
    if (form != nullptr) form->resumeEventProcessing();
    if (rescale) resetResLoader(getResLoader(), nullptr);
    if (!wasHidden && window->isWindow()) window->showWindowImmediately(true);
    showChildPanels(true);
}

void IPokerDialog::reloadLayout() {
    scl::IForm* form = dialogForm();
    showChildPanels(false);
    if (form != nullptr) form->suspendEventProcessing();
    try {
        LoadBorderless();
        LoadFormSize();
        LoadDefaultSize();
        // The background is laid out afresh, not compared with the old one.
        if (form != nullptr) form->m_originalSize = scl::CSize();
        ReinitDialog(false);
        if (!isLivePanel()) {
            resetResLoader(getResLoader(), nullptr);
            if (form != nullptr) form->centerWindow();
        }
    } catch (...) {
        if (!isLivePanel()) resetResLoader(getResLoader(), nullptr);
        if (form != nullptr) form->resumeEventProcessing();
        showChildPanels(true);
        throw;
    }
    if (form != nullptr) form->resumeEventProcessing();
    showChildPanels(true);
}

void IPokerDialog::safeReinitDialog() {
    scl::IWindow* window = dialogWindow();
    detail_pokerdialog::CWaitCursor cursor;
    if (window != nullptr && window->isWindow()) window->lockUpdates(true);
    try {
        ReinitDialog(true);
    } catch (const std::exception& e) {
        if (scl::IForm* form = dialogForm())
            form->showErrorMessageAsync(getText(CStringUtf8(e.what())), CStringUtf8(detail_pokerdialog::kErrorCaption),
                                        scl::IForm::noCompletion);
    }
    if (window != nullptr && window->isWindow()) window->lockUpdates(false);
}

// --- notifications ------------------------------------------------------------------------

void IPokerDialog::onNotification(N notification) {
    scl::IWindow* window = dialogWindow();
    QPointer<QObject> guard;
    if (window != nullptr) {
        if (!window->isWindow()) return;
        guard = window->qObject();
    }
    switch (notification->getKind()) {
        case nkConnected:
            onNTConnected(*notification);
            break;
        case nkDisconnected:
            onNTDisconnected(*notification);
            break;
        case nkLocaleChanged:
            safeReinitDialog();
            break;
        case nkSkinChanged:
            onNTSkinChanged(*notification);
            break;
        case nkDialogShown:
        case nkDialogHidden:
            onNTShowHide(*notification);
            break;
        case nkOrientationChanged:
            onDeviceOrientationChanged(cc::screenOrientation() == 1 ? 1u : 2u);
            break;
        default:
            break;
    }
    if (window == nullptr || !guard.isNull()) EnableControls();
}

void IPokerDialog::onNTConnected(const cdm::CNotification& notification) {
    scl::IWindow* window = dialogWindow();
    if (notification.getTag() == "lobby" && window != nullptr && window->isTopLevel() && m_disconnectPanel != nullptr)
        destroyDisconnectPanel();
}

bool IPokerDialog::needDisconnectPanel(const cdm::CNotification& notification) {
    scl::IWindow* window = dialogWindow();
    return notification.getTag() == "lobby" && window != nullptr && window->isTopLevel() &&
           getResLoader().hasNode(getFormNodeName() + "/disconnect_panel");
}

void IPokerDialog::onNTDisconnected(const cdm::CNotification& notification) {
    if (notification.getIntProperty(CStringUtf8("firstDisconnect")) == 0) return;
    if (!needDisconnectPanel(notification)) return;
    if (m_disconnectPanel == nullptr) {
        const int kind = dialogWindow()->windowingSubsystem() == scl::WindowingSubsystem::wsQuick ? 1 : 0;
        const CStringUtf8 path = getFormNodeName() + "/disconnect_panel";
        createPanel(dialogWindow(),
                    [this, kind, path]() -> IPokerPanel* {
                        if (m_disconnectPanel != nullptr) return m_disconnectPanel;
                        TDisconnectPanelFactory& factory = disconnectPanelFactory();
                        if (!factory) return nullptr;
                        m_disconnectPanel = factory(kind, dataModelPtr(), pumpPtr(), path);
                        return m_disconnectPanel;
                    },
                    true, true);
        // createPanel deletes a panel whose window could not be made.
        if (m_disconnectPanel != nullptr && !m_disconnectPanel->hasWindow()) m_disconnectPanel = nullptr;
        if (m_disconnectPanel == nullptr) return;
    }
    m_disconnectPanel->showPanel();
}

void IPokerDialog::destroyDisconnectPanel() { destroyPanel(m_disconnectPanel); }

void IPokerDialog::onNTSkinChanged(const cdm::CNotification& notification) {
    if (!isSkinChangeRelevant(notification)) return;
    scl::IWindow* window = dialogWindow();
    detail_pokerdialog::CWaitCursor cursor;
    if (window != nullptr && window->isWindow()) window->lockUpdates(true);
    try {
        resetResLoader(getResLoader(), nullptr);
        LoadFormSize();
        LoadDefaultSize();
        ReinitDialog(notification.getTag() != "screen_aspect_ratio_changed");
        resetResLoader(getResLoader(), nullptr);
    } catch (const std::exception& e) {
        resetResLoader(getResLoader(), nullptr);
        if (scl::IForm* form = dialogForm())
            form->showErrorMessageAsync(getText(CStringUtf8(e.what())), CStringUtf8(detail_pokerdialog::kErrorCaption),
                                        scl::IForm::noCompletion);
    }
    if (window != nullptr && window->isWindow()) window->lockUpdates(false);
}

void IPokerDialog::PostWillShowHide(bool shown) {
    if (!m_announceShowHide || shown == m_shownAnnounced) return;
    m_shownAnnounced = shown;
    scl::IWindow* window = dialogWindow();
    IPokerDialog* top = nullptr;
    if (window != nullptr && window->isWindow()) {
        scl::IWindow* topWindow = window->getTopParent(true);
        top = dynamic_cast<IPokerDialog*>(topWindow != nullptr ? topWindow : window);
    }
    auto notification = std::make_unique<cdm::CNotification>(shown ? nkDialogShown : nkDialogHidden);
    notification->setRequester(cc::requesterOf(top));
    notification->setIntParam(window != nullptr && window->isWindow() && window->isTopLevel() ? 1 : 0);
    notification->setTag(CStringUtf8::fromUInt64(reinterpret_cast<std::uintptr_t>(this), 16).toLower());
    if (cdm::CClientDataModel* model = dataModelPtr()) model->notificationQueue().push(std::move(notification));
}

void IPokerDialog::onNTShowHide(const cdm::CNotification& notification) {
    const std::uint64_t address = notification.getTag().toUInt64(16);
    auto* dialog = reinterpret_cast<IPokerDialog*>(static_cast<std::uintptr_t>(address));
    if (!isPokerDialog(dialog)) dialog = nullptr;
    const bool shown = notification.getKind() == nkDialogShown;
    if (shown && (dialog == nullptr || !dialog->hasWindow())) return;
    auto* top = reinterpret_cast<IPokerDialog*>(static_cast<std::uintptr_t>(notification.getRequester()));
    if (top != nullptr && !isPokerDialog(top)) return;
    WillShowHide(shown, notification.getIntParam() != 0, top, dialog);
}

std::uint32_t IPokerDialog::shownPopupCount(IPokerDialog* dialog) const {
    auto it = m_shownPopups.find(dialog);
    return it == m_shownPopups.end() ? 0 : it->second;
}

void IPokerDialog::WillShowHide(bool shown, bool topLevel, IPokerDialog* topDialog, IPokerDialog* dialog) {
    if (dialog == this || topLevel) return;
    if (!isPokerDialog(topDialog)) return;
    if (topDialog != this) {
        scl::IWindow* mine = dialogWindow();
        scl::IWindow* theirs = topDialog->dialogWindow();
        if (mine == nullptr || theirs == nullptr || mine->getTopParent(true) != theirs) return;
    }
    auto it = m_shownPopups.find(dialog);
    bool edge = false;
    if (it != m_shownPopups.end()) {
        if (shown) {
            ++it->second;
        } else if (it->second != 0) {
            if (--it->second == 0) {
                m_shownPopups.erase(it);
                edge = true;
            }
        }
    } else if (shown) {
        m_shownPopups.emplace(dialog, 1u);
        edge = true;
    }
    if (!edge) return;
    // Web views draw above everything of the form: one that a popup
    // overlaps shows a still picture of itself while the popup is up.
    scl::IWindow* window = dialogWindow();
    if (window == nullptr || !window->isWindow()) return;
    for (scl::IWindow* child : window->childWindows()) {
        auto* banner = dynamic_cast<scl::IBanner*>(child);
        if (banner == nullptr) continue;
        if (shown) {
            if (detail_pokerdialog::overlaps(dialog, child)) banner->setSnapshotMode(true);
            continue;
        }
        bool covered = false;
        for (const auto& popup : m_shownPopups)
            covered = covered || detail_pokerdialog::overlaps(popup.first, child);
        if (!covered) banner->setSnapshotMode(false);
    }
}

void IPokerDialog::showChildPanels(bool announce) {
    m_announceShowHide = announce;
    scl::IWindow* window = dialogWindow();
    if (window == nullptr || !window->isWindow()) return;
    for (scl::IWindow* child : window->childWindows()) {
        if (auto* childDialog = dynamic_cast<IPokerDialog*>(child)) childDialog->m_announceShowHide = announce;
    }
}

// --- deferred calls -----------------------------------------------------------------------

void IPokerDialog::invokeLater(const std::function<void()>& call, bool needsWindow) {
    m_invokeQueue.push_back(CInvokeEntry{call, needsWindow});
    if (m_invokeTimer != nullptr) return;
    scl::IWindow* window = dialogWindow();
    if (window == nullptr) return;
    m_invokeTimer = new scl::CTimer(window, static_cast<std::uint32_t>(-1));
    m_invokeTimer->start(0, 0);
}

void IPokerDialog::stopInvokeTimer() {
    if (m_invokeTimer == nullptr) return;
    scl::CTimer* timer = m_invokeTimer;
    m_invokeTimer = nullptr;
    // The destructor detaches the Qt timer first: no release is reported
    // back to the window for a timer that is gone.
    delete timer;
}

bool IPokerDialog::dialogTimerFired(scl::CTimer* timer) {
    if (timer == nullptr || timer != m_invokeTimer) return false;
    runInvokePass();
    return true;
}

void IPokerDialog::runInvokePass() {
    stopInvokeTimer();
    std::list<CInvokeEntry> pass;
    pass.swap(m_invokeQueue);
    for (CInvokeEntry& entry : pass) {
        if (entry.needsWindow && !hasWindow()) continue;
        // Copied: the call may destroy this dialog and with it nothing of the
        // pass must be touched afterwards.
        std::function<void()> call = entry.call;
        if (!call) throw std::bad_function_call();
        const void* self = this;
        call();
        if (!isPokerDialog(self)) return;
    }
}

void IPokerDialog::runPendingCallback() {
    if (!m_pendingCall) return;
    std::function<void()> call = m_pendingCall;
    clearPendingCallback();
    call();
}

// --- closing --------------------------------------------------------------------------------

void IPokerDialog::closeDialog(int result) {
    scl::IForm* form = dialogForm();
    scl::IWindow* window = dialogWindow();
    if (form == nullptr || window == nullptr) return;
    if (form->hasMessageBoxes()) {
        if (window->isWindow() && window->isVisible()) {
            form->closeMessageBoxes();
            window->showWindowImmediately(false);
        }
        invokeLater([this, result] { closeDialog(result); }, true);
        return;
    }
    if (window->isWindow() && window->windowingSubsystem() == scl::WindowingSubsystem::wsWidgets) {
        bool ended = false;
        if (auto* widget = qobject_cast<QWidget*>(window->qObject())) {
            for (QDialog* child : widget->findChildren<QDialog*>()) {
                if (child->isVisible() && child->isModal()) {
                    child->done(0);
                    ended = true;
                }
            }
        }
        if (ended) {
            invokeLater([this, result] { closeDialog(result); }, true);
            return;
        }
    }
    invokeLater([form, result] { form->closeForm(result); }, true);
}

void IPokerDialog::HandleInitError(const CStringUtf8& text, bool closeAfter, bool viaCloseDialog) {
    scl::IWindow* window = dialogWindow();
    scl::IForm* parent = nullptr;
    if (window != nullptr && window->isWindow()) {
        if (scl::IWindow* top = window->getTopParent(false)) {
            parent = dynamic_cast<scl::IForm*>(top);
        } else if (closeAfter) {
            scl::IWindow* focus = scl::IWindow::getFocusWindow();
            if (focus != nullptr && focus != window) parent = dynamic_cast<scl::IForm*>(focus);
        } else if (window->isTopLevel()) {
            parent = dialogForm();
        }
    }
    const bool hadCursor = QGuiApplication::instance() != nullptr && QGuiApplication::overrideCursor() != nullptr;
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (hadCursor) {
        shape = QGuiApplication::overrideCursor()->shape();
        QGuiApplication::restoreOverrideCursor();
    }
    const CStringUtf8 caption(detail_pokerdialog::kErrorCaption);
    if (parent != nullptr) {
        IPokerDialog* self = this;
        parent->showErrorMessageAsync(text, caption, [self, parent](int, bool) {
            if (isPokerDialog(self) && self->dialogForm() == parent && self->hasWindow()) self->closeDialog(-1);
        });
    } else if (cc::g_appManager != nullptr) {
        cc::g_appManager->showErrorAlertMessage(text, caption, false);
    }
    if (hadCursor) QGuiApplication::setOverrideCursor(QCursor(shape));
    if (closeAfter && hasWindow()) {
        if (viaCloseDialog)
            closeDialog(-1);
        else if (scl::IForm* form = dialogForm())
            form->closeForm(-1);
    }
}

void IPokerDialog::dialogClosing(int result) {
    if (m_disconnectPanel != nullptr) destroyDisconnectPanel();
    if (!isDialogKind() && m_owner != nullptr) m_owner->unregisterPokerDialog(this, getFormNodePath(), result);
    m_shownPopups.clear();
    if (!isDialogKind()) invokeLater([this] { deleteIfDeleteOnClose(); }, false);
}

void IPokerDialog::deleteIfDeleteOnClose() {
    scl::IForm* form = dialogForm();
    if (form != nullptr && form->m_deleteOnClose) delete this;
}

void IPokerDialog::dialogWindowDestroyed() {
    scl::IForm* form = dialogForm();
    if (hasWindow() && form != nullptr && !form->isDialog() && m_owner != nullptr)
        m_owner->unregisterPokerDialog(this, getFormNodePath(), form->getModalResult());
    m_expandingControls.clear();
    m_expandingAnchor = nullptr;
    m_expandingHeight = 0;
    m_notificationSink.detachNotifications();
    m_invokeQueue.remove_if([](const CInvokeEntry& entry) { return entry.needsWindow; });
    if (m_invokeQueue.empty()) stopInvokeTimer();
}

void IPokerDialog::dialogActivated(bool active) {
    m_lastUpdateTime = detail_pokerdialog::dayAgo();
    EnableControls();
    if (active && !isLivePanel() && cc::g_appManager != nullptr) {
        if (scl::IForm* form = dialogForm()) {
            if (form->getOrientation() != 0) {
                if (auto* simple = dynamic_cast<cc::CCoreSimpleAppManager*>(cc::g_appManager))
                    simple->setDeviceOrientation(form->getOrientation(), true);
            }
        }
    }
}

bool IPokerDialog::dialogKeyPressed(int key, unsigned modifiers) {
    scl::IForm* form = dialogForm();
    if (modifiers == Qt::ControlModifier && !isLivePanel()) {
        if (key == Qt::Key_F12 && form != nullptr) {
            ApplyDeviceOrientation(form->getOrientation() == 1 ? 2u : 1u);
            return true;
        }
        if (key == Qt::Key_F5) {
            // Fresh images, texts and connection switch, then a new layout.
            if (cc::g_appManager != nullptr) cc::g_appManager->reloadContent();
            safeReinitDialog();
            return true;
        }
    }
    if (key == Qt::Key_Escape && m_closeOnEscape && form != nullptr) {
        form->closeForm(0);
        return true;
    }
    return false;
}

void IPokerDialog::dialogResizing(const scl::CPosition& current, scl::CPosition& proposed, int edges) {
    scl::IWindow* window = dialogWindow();
    if (window == nullptr || !window->isWindow()) return;
    const scl::CPosition own = window->getPosition();
    const int dw = current.width - own.width;
    const int dh = current.height - own.height;
    const int minW = m_minimumWindowSize.width;
    const int minH = m_minimumWindowSize.height;
    // Without an original size there is no ratio to keep.
    const bool locked = m_originalSize.width > 0 && m_originalSize.height > 0;
    if (locked) {
        const double ratio = static_cast<double>(m_originalSize.height) / m_originalSize.width;
        const int cw = proposed.width - dw - minW;
        const int ch = proposed.height - dh - minH;
        auto nearest = [](double x) { return static_cast<int>(std::lround(x)); };
        const int right = proposed.x + proposed.width;
        const int bottom = proposed.y + proposed.height;
        auto heightFromWidth = [&] { proposed.height = dh + minH + nearest(ratio * cw); };
        auto widthFromHeight = [&] { proposed.width = dw + minW + nearest(ch / ratio); };
        switch (edges) {
            case 1:
                heightFromWidth();
                proposed.y = bottom - proposed.height;
                break;
            case 2:
                heightFromWidth();
                break;
            case 4:
                widthFromHeight();
                proposed.x = right - proposed.width;
                break;
            case 8:
                widthFromHeight();
                break;
            case 5:
            case 6:
            case 9:
            case 10:
                if (cw > ch)
                    heightFromWidth();
                else
                    widthFromHeight();
                if (edges & 1) proposed.x = right - proposed.width;
                if (edges & 4) proposed.y = bottom - proposed.height;
                break;
            default:
                break;
        }
    }
    if (proposed.width < dw + minW) {
        const int right = proposed.x + proposed.width;
        proposed.width = dw + minW;
        if (!((edges & 2) != 0 || ((edges & 8) != 0 && (edges & 1) == 0))) proposed.x = right - proposed.width;
    }
    if (proposed.height < dh + minH) {
        const int bottom = proposed.y + proposed.height;
        proposed.height = dh + minH;
        if (((edges & 1) != 0 && (edges & 8) == 0) || (edges & 4) != 0) proposed.y = bottom - proposed.height;
    }
}

// --- sub-panels -----------------------------------------------------------------------------

IPokerPanel* IPokerDialog::createPanel(scl::IWindow* parentWindow, const std::function<IPokerPanel*()>& factory,
                                       bool scale, bool reportErrors) {
    CResLoader& loader = getResLoader();
    const bool setUp = scale && !loader.isScalingNeeded();
    if (setUp) setupResLoader(loader, parentWindow);
    if (!factory) throw std::bad_function_call();
    IPokerPanel* panel = factory();
    if (panel != nullptr) {
        try {
            loader.loadControl(parentWindow, static_cast<std::uint32_t>(-1), 0, panel);
            if (scale) panel->adjustToParent(parentWindow);
        } catch (const tvl::base::xml::EXmlException& e) {
            if (reportErrors)
                panel->HandleInitError(getText(CStringUtf8(e.what())), true, false);
            else if (panel->hasWindow())
                panel->dialogForm()->closeForm(-1);
        }
    }
    if (setUp) resetResLoader(loader, parentWindow);
    if (panel != nullptr && !panel->hasWindow()) {
        if (panel == m_disconnectPanel) m_disconnectPanel = nullptr;
        delete panel;
        return nullptr;
    }
    return panel;
}

// --- expanding block --------------------------------------------------------------------

namespace detail_pokerdialog {

int frameTop(scl::IWindow* window) { return window->getFramePosition().top(); }

}  // namespace detail_pokerdialog

void IPokerDialog::UpdateExpandingAnchor() {
    if (m_expandingAnchor != nullptr && !m_expandingControls.empty())
        m_expandingHeight = detail_pokerdialog::frameTop(m_expandingAnchor) -
                            detail_pokerdialog::frameTop(m_expandingControls.front());
    else
        m_expandingHeight = 0;
}

void IPokerDialog::AddExpandingControl(scl::IWindow* control) {
    SCL_ASSERT(std::find(m_expandingControls.begin(), m_expandingControls.end(), control) == m_expandingControls.end(),
               detail_pokerdialog::kFile,
               "std::find( m_expandingControls.begin(), m_expandingControls.end(), controlPtr ) == "
               "m_expandingControls.end()");
    m_expandingControls.push_back(control);
    std::stable_sort(m_expandingControls.begin(), m_expandingControls.end(), [](scl::IWindow* a, scl::IWindow* b) {
        return detail_pokerdialog::frameTop(a) < detail_pokerdialog::frameTop(b);
    });
    UpdateExpandingAnchor();
}

void IPokerDialog::SetExpandingAnchor(scl::IWindow* anchor) {
    m_expandingAnchor = anchor;
    UpdateExpandingAnchor();
}

bool IPokerDialog::hasHiddenExpandingControl() const {
    if (m_expandingControls.empty()) return true;
    return std::any_of(m_expandingControls.begin(), m_expandingControls.end(),
                       [](scl::IWindow* w) { return w->isHidden(); });
}

bool IPokerDialog::isCollapsed() const {
    return !m_expandingControls.empty() && std::all_of(m_expandingControls.begin(), m_expandingControls.end(),
                                                       [](scl::IWindow* w) { return w->isHidden(); });
}

void IPokerDialog::LoadResizeRules() {
    if (m_expandingHeight < 1 || m_expandingAnchor == nullptr || m_expandingControls.empty()) return;
    const bool collapsing = !isCollapsed();
    if (collapsing) {
        for (scl::IWindow* control : m_expandingControls) control->showWindowImmediately(false);
    }
    scl::IWindow* window = dialogWindow();
    scl::IForm* form = dialogForm();
    scl::IWindow* background =
        form != nullptr && form->hasBackgroundStatic() ? scl::WIN(form->backgroundStatic()) : nullptr;
    const int anchorTop = detail_pokerdialog::frameTop(m_expandingAnchor);
    // The background cut after a collapse needs the anchor's place.
    if (background != nullptr) background->setCtrlTag(CStringUtf8::fromInt32(anchorTop).c_str());
    const int shift = collapsing ? -m_expandingHeight : m_expandingHeight;
    for (scl::IWindow* child : window->childWindows()) {
        if (child == background) continue;
        auto* control = dynamic_cast<scl::IControl*>(child);
        auto* panel = dynamic_cast<IPokerPanel*>(child);
        scl::CPosition rect = control != nullptr ? control->m_position
                              : panel != nullptr ? panel->m_position
                                                 : child->getFramePosition();
        if (rect.top() < anchorTop) continue;
        if (!collapsing && std::find(m_expandingControls.begin(), m_expandingControls.end(), child) !=
                               m_expandingControls.end())
            continue;
        rect.y += shift;
        child->setPosition(rect);
        if (control != nullptr) {
            control->m_position = rect;
            control->setOriginalPosition(rect);
        }
        if (panel != nullptr) {
            panel->m_position = rect;
            panel->setOriginalPosition(rect);
        }
    }
    if (!collapsing) {
        for (scl::IWindow* control : m_expandingControls) control->showWindowImmediately(true);
    }

    // The form's limits follow the block at the scale of the layout.
    std::int32_t scaledHeight = m_expandingHeight;
    {
        CResLoader& loader = getResLoader();
        const bool setUp = !loader.isScalingNeeded();
        if (setUp) setupResLoader(loader, nullptr);
        try {
            scl::CResizeInfo rule;
            if (loader.isScalingNeeded() && loader.hasNode(getFormNodeName()) &&
                loader.parseResizeRule(loader.getNode(getFormNodeName()), rule, CStringUtf8("resize"))) {
                scl::CImageResize scaler = loader.makeScaler();
                scaler.setResizeInfo(rule);
                scaledHeight = scaler.scaleY(m_expandingHeight);
            }
        } catch (...) {
            if (setUp) resetResLoader(loader, nullptr);
            throw;
        }
        if (setUp) resetResLoader(loader, nullptr);
    }

    if (!m_expandingResizesForm || form == nullptr) return;
    const bool livePanel = isLivePanel();
    scl::CPosition rect = livePanel ? static_cast<IPokerPanel*>(this)->m_position : window->getFramePosition();
    scl::CSize stored = form->m_originalSize;
    const std::int32_t delta = collapsing ? -scaledHeight : scaledHeight;
    m_minimumWindowSize.height += delta;
    m_minimumSize.height += delta;
    m_originalSize.height += delta;
    detail_pokerdialog::CProgramResize programResize(form);
    if (collapsing) {
        rect.height -= m_expandingHeight;
        applyFrameSize();
        stored.height -= m_expandingHeight;
    } else {
        rect.height += m_expandingHeight;
        // The full background kept by the collapse comes back.
        scl::CImageMatrix* images = backgroundImages();
        if (images != nullptr && images->rows() == 2) {
            const scl::CImage full = images->imageAt(0, 1);
            images->loadImage(full, 1, 1);
            form->backgroundStatic()->updateBitmap(0, 0);
        }
        stored.height += m_expandingHeight;
    }
    // Ended by updateBackgroundImage; a suspension already held is not taken
    // twice, so that one resume balances it.
    if (!m_resizeSuspensionHeld) {
        form->suspendEventProcessing();
        m_resizeSuspensionHeld = true;
    }
    form->m_originalSize = stored;
    window->setPosition(rect);
    if (livePanel) {
        auto* panel = static_cast<IPokerPanel*>(this);
        panel->m_position = rect;
        panel->setOriginalPosition(rect);
        updateBackgroundImage(collapsing);
    } else {
        invokeLater([this, collapsing] { updateBackgroundImage(collapsing); }, true);
    }
}

scl::CImageMatrix* IPokerDialog::backgroundImages() const {
    scl::IForm* form = dialogForm();
    if (form == nullptr || !form->hasBackgroundStatic()) return nullptr;
    return &form->backgroundStatic()->m_images;
}

void IPokerDialog::updateBackgroundImage(bool collapsed) {
    if (!m_expandingResizesForm) return;
    scl::IForm* form = dialogForm();
    if (collapsed) {
        cutCollapsedBackground();
    } else {
        detail_pokerdialog::CProgramResize programResize(form);
        applyFrameSize();
    }
    // Only the suspension that LoadResizeRules took is ended here: an update
    // without one (after a panel's animation) resumes nothing, so that the
    // form's other suspensions keep their effect.
    if (m_resizeSuspensionHeld) {
        m_resizeSuspensionHeld = false;
        if (form != nullptr) form->resumeEventProcessing();
    }
}

// Row 0 of the new background is the shown image without the band where the
// block stood (from A - height to A, A being the anchor's top at the
// collapse); row 1 keeps the whole image for the next expansion.
void IPokerDialog::cutCollapsedBackground() {
    scl::IForm* form = dialogForm();
    scl::CImageMatrix* images = backgroundImages();
    if (images == nullptr || images->rows() != 1) return;
    scl::IStatic* background = form->backgroundStatic();
    const scl::CImage* shown = background->currentImage();
    if (shown == nullptr || shown->isNull()) return;
    const scl::CImage current = *shown;
    const int width = current.width();
    const int height = current.height();
    std::int32_t anchorTop = 0;
    try {
        anchorTop = scl::WIN(background)->getCtrlTag().toInt32();
    } catch (const std::exception&) {
        return;  // no collapse left its anchor here
    }
    const int bandTop = std::max(0, std::min(height, anchorTop - m_expandingHeight));
    const int bandBottom = std::max(bandTop, std::min(height, anchorTop));
    scl::CImage cut(width, 2 * height);
    if (bandTop > 0) current.copyTo(scl::CPosition(0, 0, width, bandTop, 0, 0), cut, scl::CPoint(0, 0));
    if (bandBottom < height)
        current.copyTo(scl::CPosition(0, bandBottom, width, height - bandBottom, 0, 0), cut, scl::CPoint(0, bandTop));
    current.copyTo(current.getRect(), cut, scl::CPoint(0, height));
    images->loadImage(cut, 1, 2);
    // The static keeps the whole height, so that the collapsed row is drawn
    // at its own scale and the window's new bottom edge clips it.
    scl::CPosition place = scl::CTRL(background)->m_position;
    place.width = width;
    place.height = height;
    place.widthSet = true;
    place.heightSet = true;
    scl::CTRL(background)->setPosition(place);
    background->updateBitmap(0, 0);
}

void IPokerDialog::updateBackgroundGeometry(scl::CViewStackController* controller, scl::IWindow* view) {
    auto* panel = dynamic_cast<IPokerPanel*>(this);
    if (panel == nullptr || controller == nullptr || controller != panel->viewStackController() ||
        view != dialogWindow())
        return;
    invokeLater(
        [this] {
            scl::IForm* form = dialogForm();
            if (form == nullptr || !form->hasBackgroundStatic()) return;
            const scl::CPosition frame = scl::WIN(form->backgroundStatic())->getFramePosition();
            updateBackgroundImage(form->m_originalSize.height < frame.height);
        },
        true);
}

// --- update throttle --------------------------------------------------------------------

void IPokerDialog::forceEnableControls() {
    m_lastUpdateTime = detail_pokerdialog::dayAgo();
    EnableControls();
}

void IPokerDialog::markUpdated() { m_lastUpdateTime = std::chrono::steady_clock::now(); }

std::int32_t IPokerDialog::getMsSinceLastUpdate() const {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                         m_lastUpdateTime)
                        .count();
    return static_cast<std::int32_t>(ns / 1000000);
}

// --- panels -------------------------------------------------------------------------------

IPokerPanel::~IPokerPanel() { dropViewStackController(); }

void IPokerPanel::saveVisibility(std::vector<bool>& stack) const {
    const auto* window = dynamic_cast<const scl::IWindow*>(this);
    stack.push_back(window != nullptr && window->isWindow() && window->isVisible());
}

void IPokerPanel::restoreVisibility(std::vector<bool>& stack) {
    if (stack.empty()) return;
    const bool visible = stack.back();
    stack.pop_back();
    auto* window = dynamic_cast<scl::IWindow*>(this);
    if (window != nullptr && window->isWindow() && window->isVisible() != visible) window->showWindowImmediately(visible);
}

namespace detail_pokerdialog {

scl::IForm* parentFormOf(const IPokerDialog& dialog) {
    scl::IWindow* window = dialog.dialogWindow();
    if (window == nullptr || !window->isWindow()) return nullptr;
    return dynamic_cast<scl::IForm*>(window->getParent(false));
}

}  // namespace detail_pokerdialog

bool IPokerDialog::isViewStackAnimating() const {
    const auto* panel = dynamic_cast<const IPokerPanel*>(this);
    return panel != nullptr && panel->viewStackController() != nullptr && panel->viewStackController()->isAnimating();
}

bool IPokerPanel::isParentFormScaled() const {
    scl::IForm* parent = detail_pokerdialog::parentFormOf(*this);
    return parent != nullptr && parent->getBackgroundSize() != parent->m_originalSize;
}

void IPokerPanel::setPosition(const scl::CPosition& position) {
    scl::CControlPosition<IPokerPanel>::setPosition(position);
    scl::IWindow* window = dialogWindow();
    if (window == nullptr || !window->isWindow()) return;
    for (scl::IWindow* child : window->childWindows()) {
        if (dynamic_cast<scl::IStatic*>(child) == nullptr && dynamic_cast<scl::IBanner*>(child) == nullptr) continue;
        if (auto* control = dynamic_cast<scl::IControl*>(child)) control->updatePosition();
    }
}

bool IPokerPanel::getControlSize(scl::CSize& size) {
    scl::IForm* form = dialogForm();
    if (form == nullptr) return false;
    size = scl::CSize(form->getBackgroundWidth(), form->getBackgroundHeight());
    if (isParentFormScaled()) {
        scl::IForm* parent = detail_pokerdialog::parentFormOf(*this);
        const scl::CImageResize scaler(parent->m_originalSize, parent->getBackgroundSize(), m_resizeInfo);
        size = scl::CSize(scaler.scaleX(size.width), scaler.scaleY(size.height));
    }
    return true;
}

void IPokerPanel::positionMoveWindow(int x, int y, int width, int height) {
    auto* window = dynamic_cast<scl::IWindow*>(this);
    if (window != nullptr && window->isWindow()) window->setGeometry(x, y, width, height);
}

CPanelAnimation panelAnimation(std::uint32_t anchorEdges, std::uint32_t positionVAnchor) {
    CPanelAnimation animation;
    if (anchorEdges == 0) {
        if (positionVAnchor == 1) animation.fade = true;
        else animation.edges = positionVAnchor == 2 ? scl::CViewStackController::eBottom : scl::CViewStackController::eTop;
    } else if (anchorEdges == (paLeft | paRight) || anchorEdges == (paTop | paBottom) ||
               anchorEdges == (paLeft | paRight | paTop | paBottom)) {
        animation.fade = true;
    } else {
        animation.edges = static_cast<int>(anchorEdges);
    }
    return animation;
}

void IPokerPanel::dropViewStackController() {
    if (!m_viewStackController) return;
    m_viewStackController->removeEventProcessor(this);
    m_viewStackController.reset();
}

void IPokerPanel::animatePanel(bool show) {
    scl::IWindow* window = dialogWindow();
    m_viewStackController = std::make_unique<scl::CViewStackController>();
    m_viewStackController->addEventProcessor(this);
    const CPanelAnimation animation = panelAnimation(m_anchors, m_position.vAnchor);
    if (animation.fade) {
        if (show) m_viewStackController->fadeInView(window, nullptr);
        else m_viewStackController->fadeOutView(window);
    } else {
        if (show) m_viewStackController->slideInView(window, animation.edges);
        else m_viewStackController->slideOutView(window, animation.edges);
    }
}

void IPokerPanel::showPanel() {
    scl::IWindow* window = dialogWindow();
    if (window == nullptr || !window->isWindow()) return;
    dropViewStackController();
    // The placement from the skin may have laid the background over the
    // panel's own controls.
    lowerBackground();
    PostWillShowHide(true);
    reportScreenView();
    m_closing = false;
    window->raise();
    animatePanel(true);
}

void IPokerPanel::closePanel(int result) {
    if (m_closing) return;
    scl::IWindow* window = dialogWindow();
    if (window == nullptr || !window->isWindow()) return;
    dropViewStackController();
    m_closing = true;
    PostWillShowHide(false);
    if (scl::IForm* form = dialogForm()) form->setModalResult(result);
    animatePanel(false);
}

void IPokerPanel::viewStackDidHideView(scl::CViewStackController* controller, scl::IWindow* view, bool) {
    // Only the end of this panel's own closing ends the dialog; the
    // controller stays alive here, as it is the one reporting.
    if (!m_closing || controller != m_viewStackController.get() || view != dialogWindow()) return;
    scl::IForm* form = dialogForm();
    closeDialog(form != nullptr ? form->getModalResult() : 0);
}

void destroyPanel(IPokerPanel*& panel) {
    IPokerPanel* doomed = panel;
    panel = nullptr;
    if (doomed == nullptr) return;
    if (doomed->hasWindow()) {
        if (scl::IForm* form = doomed->dialogForm()) form->closeForm(-1);
    }
    if (IPokerDialog::isPokerDialog(doomed)) delete doomed;
}

}  // namespace gui
}  // namespace Poker
