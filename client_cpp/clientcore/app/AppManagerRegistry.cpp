// The registry side of the application manager: which registered dialogs
// are table, replay or casino windows, how many there are, the lists'
// notices when one closes, and the arrangements of their windows.

#include <algorithm>
#include <memory>

#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/LocalData.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace cc {

using tvl::base::CStringUtf8;

namespace {

// A registered dialog's window as the arrangement sees it.
class CDialogWindow : public layouts::IArrangedWindow {
public:
    explicit CDialogWindow(gui::IPokerDialog* dialog) : m_dialog(dialog) {}
    gui::IPokerDialog* dialog() const { return m_dialog; }

    scl::CPosition framePosition() const override {
        scl::IWindow* window = m_dialog->dialogWindow();
        return window != nullptr ? window->getFramePosition() : scl::CPosition();
    }
    scl::CSize frameExtra() const override {
        scl::IWindow* window = m_dialog->dialogWindow();
        if (window == nullptr) return scl::CSize();
        const scl::CPosition frame = window->getFramePosition();
        const scl::CPosition inner = window->getPosition();
        return scl::CSize(frame.width - inner.width, frame.height - inner.height);
    }
    scl::CSize formExtra() const override {
        scl::IForm* form = m_dialog->dialogForm();
        return form != nullptr ? scl::CSize(form->getExtraWidth(), form->getExtraHeight()) : scl::CSize();
    }
    scl::CSize minWindowSize() const override {
        scl::IWindow* window = m_dialog->dialogWindow();
        return window != nullptr ? window->getMinimumSize() : scl::CSize();
    }
    scl::CSize minContentSize() const override {
        const scl::CSize window = minWindowSize();
        const scl::CSize extra = formExtra();
        return scl::CSize(window.width - extra.width, window.height - extra.height);
    }
    void placeFrame(const QRect& frame) override {
        scl::IForm* form = m_dialog->dialogForm();
        if (form == nullptr) return;
        form->showNormal();
        form->setFormPosition(frame.x(), frame.y(), frame.width(), frame.height());
        form->bringToFront();
    }

private:
    gui::IPokerDialog* m_dialog;
};

struct CArrangedWindows {
    explicit CArrangedWindows(const std::vector<gui::IPokerDialog*>& dialogs) {
        for (gui::IPokerDialog* dialog : dialogs) owned.push_back(std::make_unique<CDialogWindow>(dialog));
        for (const auto& window : owned) windows.push_back(window.get());
    }
    const layouts::IArrangedWindow* find(const gui::IPokerDialog* dialog) const {
        for (const auto& window : owned)
            if (window->dialog() == dialog) return window.get();
        return nullptr;
    }
    std::vector<std::unique_ptr<CDialogWindow>> owned;
    std::vector<layouts::IArrangedWindow*> windows;
};

}  // namespace

RegisteredDialogInfo CAppManager::describe(gui::IPokerDialog* dialog) const {
    return m_helper != nullptr && dialog != nullptr ? m_helper->describeDialog(dialog) : RegisteredDialogInfo();
}

bool CAppManager::matchesTableDialogFilter(const TableDialogFilter& filter, gui::IPokerDialog* dialog) const {
    const RegisteredDialogInfo info = describe(dialog);
    const bool tableWindow = filter.commonTablesOnly ? info.commonTable
                                                     : info.kind == RegisteredDialogInfo::dkTable ||
                                                           info.kind == RegisteredDialogInfo::dkPreview ||
                                                           info.kind == RegisteredDialogInfo::dkReplay;
    if (tableWindow) {
        if (filter.tournamentId != 0 && info.tournamentId != filter.tournamentId) return false;
        return !filter.cashTablesOnly || info.tournamentId == 0;
    }
    return filter.includeCasino && filter.tournamentId == 0 && info.kind == RegisteredDialogInfo::dkCasino;
}

std::vector<gui::IPokerDialog*> CAppManager::collectTableDialogs(const TableDialogFilter& filter) const {
    std::vector<gui::IPokerDialog*> dialogs;
    for (const auto& entry : m_pokerDialogs)
        if (matchesTableDialogFilter(filter, entry.second)) dialogs.push_back(entry.second);
    if (dialogs.size() >= 2) sortByWindowOrder(dialogs);
    return dialogs;
}

std::size_t CAppManager::getTableDialogsCount(bool excludeCasino) const {
    return collectTableDialogs({!excludeCasino, 0, true, false}).size();
}

std::size_t CAppManager::getCashTableDialogsCount() const { return collectTableDialogs({false, 0, true, true}).size(); }

std::size_t CAppManager::getTournamentTableDialogsCount() const {
    return collectTableDialogs({false, 0, true, false}).size() - getCashTableDialogsCount();
}

std::size_t CAppManager::getCasinoDialogsCount() const {
    std::size_t count = 0;
    for (gui::IPokerDialog* dialog : collectTableDialogs({true, 0, true, true}))
        if (describe(dialog).kind == RegisteredDialogInfo::dkCasino) ++count;
    return count;
}

std::vector<CAppManager::OpenTableEntry> CAppManager::getOpenTableEntries(bool tournamentOnly) const {
    std::vector<OpenTableEntry> entries;
    for (gui::IPokerDialog* dialog : collectTableDialogs({false, 0, true, false})) {
        const RegisteredDialogInfo info = describe(dialog);
        if (tournamentOnly && info.tournamentId == 0) continue;
        entries.push_back({info.tableId, info.entryIndex, info.kind == RegisteredDialogInfo::dkReplay});
    }
    return entries;
}

std::vector<std::uint32_t> CAppManager::getOpenTableIds(bool tournamentOnly) const {
    std::vector<std::uint32_t> ids;
    for (const OpenTableEntry& entry : getOpenTableEntries(tournamentOnly)) ids.push_back(entry.tableId);
    return ids;
}

void CAppManager::setTableWindowsVisible(bool visible) {
    for (gui::IPokerDialog* dialog : arrangedDialogs()) {
        scl::IWindow* window = dialog->dialogWindow();
        if (window != nullptr) window->show(visible);
    }
}

void CAppManager::unregisterPokerDialog(gui::IPokerDialog* dialog, const CStringUtf8& id, int result) {
    const RegisteredDialogInfo info = describe(dialog);
    std::uint32_t tableId = 0;
    std::uint32_t entryIndex = 0;
    bool replay = false;
    CStringUtf8 casinoId;
    if (info.commonTable || info.kind == RegisteredDialogInfo::dkReplay) {
        tableId = info.tableId;
        entryIndex = info.entryIndex;
        replay = info.kind == RegisteredDialogInfo::dkReplay;
    } else if (info.kind == RegisteredDialogInfo::dkCasino) {
        // The id it is registered under, whatever id the closing form names.
        casinoId = id;
        for (const auto& entry : m_pokerDialogs)
            if (entry.second == dialog) casinoId = entry.first;
    } else if (dialog != nullptr && dialog == m_lobbyChatDialog) {
        m_lobbyChatDialog = nullptr;
    }
    if (tableId != 0 || info.kind == RegisteredDialogInfo::dkCasino) validateLayout(nullptr);
    CPokerDialogsHolder::unregisterPokerDialog(dialog, registeredIdOf(dialog, id), result);
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    if (tableId != 0) {
        auto n = std::make_unique<cdm::CNotification>(nkTableWindowClosed, tableId);
        n->setUIntParam(entryIndex);
        if (replay) n->setUIntProperty("isReplay", 1);
        model->notificationQueue().push(std::move(n));
    } else if (!casinoId.empty()) {
        auto n = std::make_unique<cdm::CNotification>(nkTableWindowClosed);
        n->setUIntProperty("isCasino", 1);
        n->setTag(casinoId);
        model->notificationQueue().push(std::move(n));
    }
}

std::vector<gui::IPokerDialog*> CAppManager::arrangedDialogs() const {
    return collectTableDialogs({true, 0, false, false});
}

std::uint32_t CAppManager::layoutPlayerId() const { return loggedIn() ? loggedInPlayerId() : 0; }

void CAppManager::tileTables() {
    CArrangedWindows windows(arrangedDialogs());
    std::vector<QRect> screens;
    for (QScreen* screen : QGuiApplication::screens()) screens.push_back(screen->availableGeometry());
    m_arrangement.tile(layoutPlayerId(), windows.windows, screens);
}

void CAppManager::cascadeTables() {
    CArrangedWindows windows(arrangedDialogs());
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect screen = primary != nullptr ? primary->availableGeometry() : QRect();
    layouts::CascadeMeasures measures;
    if (!measureTableWindow(measures) && !windows.windows.empty()) {
        // No table skin to measure: the first window's content size serves
        // as both the designed and the scaled size.
        const layouts::IArrangedWindow* first = windows.windows.front();
        const scl::CPosition frame = first->framePosition();
        const scl::CSize extra = first->frameExtra();
        measures.designSize = scl::CSize(frame.width - extra.width, frame.height - extra.height);
        measures.scaledSize = measures.designSize;
    }
    m_arrangement.cascade(layoutPlayerId(), windows.windows, screen, measures);
}

void CAppManager::saveTablesLayout(const CStringUtf8& name) {
    const std::uint32_t player = layoutPlayerId();
    if (player == 0) return;
    CArrangedWindows windows(arrangedDialogs());
    m_arrangement.save(player, name, windows.windows);
}

void CAppManager::applyTablesLayout(const CStringUtf8& name) {
    const std::uint32_t player = layoutPlayerId();
    if (player == 0) return;
    CArrangedWindows windows(arrangedDialogs());
    m_arrangement.apply(player, name, windows.windows);
}

std::vector<CStringUtf8> CAppManager::getSavedTablesLayouts() const {
    const std::uint32_t player = layoutPlayerId();
    if (player == 0) return {};
    const CSettings settings;
    const QSettings store(settings.fileName(), QSettings::IniFormat);
    return layouts::savedLayoutNames(store.allKeys(), player);
}

void CAppManager::validateLayout(gui::IPokerDialog* exceptWindow) {
    CArrangedWindows windows(arrangedDialogs());
    m_arrangement.validate(windows.windows, windows.find(exceptWindow));
}

void CAppManager::resetCurrentLayoutAfterLogout() {
    CArrangedWindows windows(arrangedDialogs());
    m_arrangement.resetAfterLogout(layoutPlayerId(), windows.windows);
}

void CAppManager::placeNewTableWindow(gui::IPokerDialog* window) {
    if (m_arrangement.kind() == layouts::lkNone || window == nullptr ||
        !matchesTableDialogFilter({true, 0, false, false}, window))
        return;
    {
        CArrangedWindows windows(arrangedDialogs());
        m_arrangement.validate(windows.windows, windows.find(window));
        if (windows.windows.size() <= m_arrangement.positions().size()) {
            scl::CPosition place;
            scl::IForm* form = window->dialogForm();
            if (form != nullptr && m_arrangement.freePosition(windows.windows, place))
                form->setFormPosition(place.x, place.y, place.width, place.height);
            return;
        }
    }
    if (m_arrangement.kind() == layouts::lkTile)
        tileTables();
    else if (m_arrangement.kind() == layouts::lkCascade)
        cascadeTables();
}

}  // namespace cc
}  // namespace Poker
