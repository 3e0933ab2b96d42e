// Opening table, replay and casino windows: what the manager refuses and
// with which message, the limit of open windows, private, play-now and
// fast-fold tables, the request it sends; the program helper's description
// of a table window; and the registry queries over the open windows.

#include <algorithm>
#include <ctime>
#include <memory>

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"
#include "clientcore/app/Placeholders.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

using tvl::base::CStringUtf8;

namespace detail_appmanager {
tvl::base::logging::CLogger& appLogger();
}

namespace detail_apptables {

CStringUtf8 text(const char* key) { return CStringsBundle::instance().getString(CStringUtf8(key)); }

CStringUtf8 decimal(std::uint64_t value) { return CStringUtf8(std::to_string(value).c_str()); }

constexpr std::uint32_t kPasswordFlag = 0x1;
constexpr std::uint32_t kPerEntryFlag = 0x100;
constexpr std::uint32_t kNoSeat = 255;

bool isRummy(std::int32_t gameType) { return gameType == 65 || gameType == 86 || gameType == 87; }

// The wait cursor for the life of the object.
struct CWaitCursor {
    CWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace detail_apptables

RegisteredDialogInfo describeTableWindow(gui::IPokerDialog* dialog) {
    RegisteredDialogInfo info;
    auto* table = dynamic_cast<gui::ITableDialogBase*>(dialog);
    if (table == nullptr || table->gameDataHelper() == nullptr)
        return info;
    const gui::CGameDataHelperBase& helper = *table->gameDataHelper();
    info.kind = helper.m_isReplay    ? RegisteredDialogInfo::dkReplay
                : helper.m_isPreview ? RegisteredDialogInfo::dkPreview
                                     : RegisteredDialogInfo::dkTable;
    info.commonTable = info.kind == RegisteredDialogInfo::dkTable;
    info.tableId = helper.tableInfo().tableId;
    info.entryIndex = helper.m_playerEntryIdx;
    info.tournamentId = helper.tableInfo().tour;
    info.seated = table->isClientSeated();
    info.createdAt = static_cast<std::int64_t>(helper.m_createdAt);
    return info;
}

CCountryIcons* CAppManager::getCountryIcons() {
    if (!m_countryIcons && dataModel() != nullptr)
        m_countryIcons = std::make_unique<CCountryIcons>(gui::CClientSkinsManager::instance().m_resLoader,
                                                         CStringUtf8("/country-flags"), dataModel()->countries());
    return m_countryIcons.get();
}

void CAppManager::onLocaleChanged() {
    const CStringUtf8 variant = CStringsBundle::instance().getVariant();
    gui::CClientSkinsManager::instance().m_textTable.setVariant(variant);
    gui::CClientTableSkinsManager::instance().setVariantAll(variant);
    // The separate Chinese-poker table skins, where the product has them; a
    // registry without skins has nothing to change.
    gui::CClientTableSkinsManager::chineseInstance().setVariantAll(variant);
    if (dataModel() != nullptr)
        dataModel()->notificationQueue().push(std::make_unique<cdm::CNotification>(cdm::ntLocaleChanged));
}

bool CAppManager::isPortraitOrientation() const {
    if (CCoreAppManager::isPortraitOrientation())
        return true;
    if (m_orientationOverride != 0)
        return false;
    gui::IPokerDialog* lobby = mainLobby();
    scl::IForm* form = lobby != nullptr ? lobby->dialogForm() : nullptr;
    scl::IWindow* window = lobby != nullptr ? lobby->dialogWindow() : nullptr;
    if (form == nullptr || window == nullptr || !window->isWindow() || !window->isVisible())
        return false;
    if (static_cast<std::int32_t>(form->getOrientation()) != screenOrientation())
        return false;
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr)
        return false;
    scl::IWindow* activeWindow = scl::IWindow::fromQObject(active);
    if (activeWindow == window)
        return true;
    return activeWindow != nullptr && activeWindow->getTopLevelParent(true) == window;
}

// --- registry queries ------------------------------------------------------------

void CAppManager::registerPokerDialog(gui::IPokerDialog* dialog, const CStringUtf8& id) {
    CStringUtf8 windowId = id;
    if (auto* table = dynamic_cast<gui::ITableDialogBase*>(dialog)) {
        if (const gui::CGameDataHelperBase* helper = table->gameDataHelper())
            windowId = gui::ITableDialogBase::makeTableDialogId(gui::ITableDialogBase::isPerEntryTable(helper->tableInfo()),
                                                                helper->tableInfo().tableId, helper->m_isReplay,
                                                                helper->m_playerEntryIdx);
    }
    CPokerDialogsHolder::registerPokerDialog(dialog, windowId);
}

CStringUtf8 CAppManager::registeredIdOf(gui::IPokerDialog* dialog, const CStringUtf8& id) const {
    for (const auto& entry : m_pokerDialogs)
        if (entry.second == dialog)
            return entry.first;
    return id;
}

std::size_t CAppManager::getTournamentDialogsCount(std::uint32_t tournamentId) {
    std::size_t count = collectTableDialogs({false, tournamentId, true, false}).size();
    if (m_helper != nullptr)
        count += m_helper->getTournamentLobbyDialogs(tournamentId, this).size();
    return count;
}

std::vector<std::uint32_t> CAppManager::getSeatedTableIds(bool includeTournaments) const {
    std::vector<std::uint32_t> ids;
    if (!loggedIn())
        return ids;
    for (gui::IPokerDialog* dialog : collectTableDialogs({false, 0, true, !includeTournaments})) {
        const RegisteredDialogInfo info = describe(dialog);
        if (info.seated)
            ids.push_back(info.tableId);
    }
    return ids;
}

std::vector<std::pair<CStringUtf8, CStringUtf8>> CAppManager::getOpenCasinoGames() const {
    std::vector<std::pair<CStringUtf8, CStringUtf8>> games;
    for (const auto& entry : m_pokerDialogs) {
        const RegisteredDialogInfo info = describe(entry.second);
        if (info.kind == RegisteredDialogInfo::dkCasino)
            games.emplace_back(entry.first, info.title);
    }
    return games;
}

std::vector<CAppManager::OpenTableEntry> CAppManager::getTableWindowsInOpenOrder() const {
    std::vector<std::pair<std::int64_t, OpenTableEntry>> windows;
    for (const auto& entry : m_pokerDialogs) {
        const RegisteredDialogInfo info = describe(entry.second);
        if (info.kind != RegisteredDialogInfo::dkTable && info.kind != RegisteredDialogInfo::dkReplay)
            continue;
        windows.push_back({info.createdAt, {info.tableId, info.entryIndex,
                                            info.kind == RegisteredDialogInfo::dkReplay}});
    }
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OpenTableEntry> entries;
    for (const auto& window : windows)
        entries.push_back(window.second);
    return entries;
}

bool CAppManager::closeAllDialogs() {
    while (!m_pokerDialogs.empty()) {
        const std::size_t before = m_pokerDialogs.size();
        gui::IPokerDialog* dialog = m_pokerDialogs.begin()->second;
        scl::IForm* form = dialog->dialogForm();
        if (form == nullptr)
            return false;
        form->closeForm(7);
        if (m_pokerDialogs.size() == before)
            return false;
    }
    return true;
}

gui::IPokerDialog* CAppManager::showTournamentLobby(std::uint32_t tournamentId, bool flag) {
    return m_helper != nullptr ? m_helper->showTournamentLobby(dataModel(), pump(), tournamentId, flag, this)
                               : nullptr;
}

void CAppManager::showNewAccountDialog(gui::IPokerDialog* parent, const CStringUtf8& login,
                                       const CStringUtf8& password, const CStringUtf8& a, const CStringUtf8& b,
                                       const CStringUtf8& c, bool flag) {
    if (parent == nullptr)
        parent = mainLobby();
    if (parent == nullptr || m_helper == nullptr)
        return;
    setNewAccount(true);
    m_helper->showNewAccountDialog(dataModel(), pump(), parent, login, password, a, b, c, flag);
}

std::uint32_t CAppManager::openWindowLimit() const {
    const int limit = getMaxTableDialogsNumber();
    return limit < 0 ? 0u : static_cast<std::uint32_t>(limit);
}

// --- opening tables ------------------------------------------------------------------

bool CAppManager::requestTableDlgShow(const CTableInfoPermanent& table, std::uint32_t playerEntryIdx,
                                      gui::IPokerDialog* parent, bool openAtOnce) {
    using namespace detail_apptables;
    const bool perEntry = (table.tableFlags & kPerEntryFlag) != 0;
    if (findPokerDialog(gui::ITableDialogBase::makeTableDialogId(perEntry, table.tableId, false, playerEntryIdx),
                        true) != nullptr)
        return false;
    for (std::uint64_t entry = 0; entry + 1 <= table.ffMaxEntries && entry < 0xFFFFFFFFu; ++entry) {
        if (entry == playerEntryIdx)
            continue;
        if (findPokerDialog(gui::ITableDialogBase::makeTableDialogId(perEntry, table.tableId, false,
                                                                     static_cast<std::uint32_t>(entry)),
                            true) != nullptr)
            return false;
    }
    if (parent == nullptr)
        parent = mainLobby();

    cdm::CClientDataModel* model = dataModel();
    if (table.tour == 0 && model != nullptr &&
        table.isPlayerTagMismatch(model->playerData().getAccountData().tag)) {
        showErrorAlertMessage(text("dlg.mainlobby.error.tags-mismatch"), text("common-string.server"),
                              std::function<void(bool)>(), true);
        return false;
    }

    // Only cash tables and casino games count against the limit, so a
    // tournament table is never held back by it.
    const std::uint32_t limit = openWindowLimit();
    if (table.tour == 0 && getCashTableDialogsCount() + getCasinoDialogsCount() >= limit) {
        dropPendingSeat(table.tableId);
        if (parent == nullptr)
            return false;
        showBox(parent->dialogForm(), bkWarning,
                tvl::base::formatArg(text("error-message.too-many-open-tables"), decimal(limit)),
                CStringUtf8("tarvoline"), nullptr);
        return false;
    }

    const OpenRequest request{playerEntryIdx, parent, openAtOnce};
    if (table.balancedMode == 'P') {
        requestPlayNowConfirmation(table, parent, [this, request, table](bool accepted, const CStringUtf8& password) {
            if (accepted)
                openTableRequest(request, table, password);
        });
        return true;
    }
    if ((table.tableFlags & kPasswordFlag) == 0) {
        openTableRequest(request, table, CStringUtf8());
        return true;
    }
    requestTablePassword(table, parent, [this, request, table](bool accepted, const CStringUtf8& password) {
        if (accepted)
            openTableRequest(request, table, password);
    });
    return true;
}

void CAppManager::startGeoLocationForTable(const CTableInfoPermanent& table) {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (!config.useGeoLocationReporting() || !config.useGeoLocationStartAtTableOpen() ||
        table.gpsRestrictionMode != 'E')
        return;
    CGeoLocationProcessor* processor = getGeoLocationProcessor();
    if (processor != nullptr && !processor->isDetecting())
        processor->startLocationDetection();
}

void CAppManager::openTableRequest(const OpenRequest& request, const CTableInfoPermanent& table,
                                   const CStringUtf8& password) {
    using namespace detail_apptables;
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr)
        return;
    startGeoLocationForTable(table);
    if (table.balancedMode == 'P') {
        // The data model encodes the password as one value of the strategy,
        // so that it cannot add or change another field.
        const CStringUtf8 strategy =
            model->buildPlayNowStrategy(table.tableId, table.MT, CStringUtf8("seated4-bankroll"), password);
        model->requestClientPlayNow(strategy, isRummy(table.GT), requesterOf(notificationSink()));
        return;
    }
    auto* parentSink = dynamic_cast<IQueuedNotificationSink*>(request.parent);
    model->requestSelectTable(table.tableId, request.entryIndex, password,
                              parentSink != nullptr ? requesterOf(parentSink) : 0);
    if (request.openAtOnce && (table.tableFlags & (kPasswordFlag | kPerEntryFlag)) == 0 && table.GT != 35) {
        cdm::CNotification notice(cdm::ntTableGoto, table.tableId);
        notice.setIntParam(-666);
        notice.setUIntParam(request.entryIndex);
        onOwnGoToTable(notice);
    }
}

void CAppManager::onOwnGoToTable(const cdm::CNotification& notice) {
    TVL_LOG_DEBUG(detail_appmanager::appLogger(),
                  CStringUtf8("Own go-to-table for table ") + detail_apptables::decimal(notice.getObjectId()));
    onNTGoToTable(&notice);
}

gui::IPokerDialog* CAppManager::showTableDialog(const CTableInfoPermanent& table, std::uint32_t playerEntryIdx,
                                                bool activate, std::uint32_t seatIndex,
                                                const scl::CPosition* position, const TableOptionStates* states,
                                                bool deferSpinAndGoPrize) {
    using namespace detail_apptables;
    const CStringUtf8 id = gui::ITableDialogBase::makeTableDialogId((table.tableFlags & kPerEntryFlag) != 0,
                                                                    table.tableId, false, playerEntryIdx);
    if (gui::IPokerDialog* found = findPokerDialog(id, activate)) {
        if (describe(found).commonTable)
            return found;
    }
    startGeoLocationForTable(table);
    if (m_helper == nullptr)
        return nullptr;
    gui::IPokerDialog* window = nullptr;
    {
        CWaitCursor wait;
        CTableInfo record;
        static_cast<CTableInfoPermanent&>(record) = table;
        gui::IPokerDialog* made = m_helper->createTableDialog(dataModel(), pump(), record, playerEntryIdx, this);
        if (made == nullptr) {
            TVL_LOG_INFO(detail_appmanager::appLogger(),
                         CStringUtf8("No window could be made for table ") + decimal(table.tableId));
            return nullptr;
        }
        if (auto* control = dynamic_cast<ITableWindowControl*>(made))
            control->setDeferSpinAndGoPrize(deferSpinAndGoPrize);
        else if (auto* base = dynamic_cast<gui::ITableDialogBase*>(made))
            if (base->gameDataHelper() != nullptr)
                base->gameDataHelper()->m_deferSpinAndGoPrize = deferSpinAndGoPrize;
        scl::IForm* form = made->dialogForm();
        if (form != nullptr && !scl::WIN(*form).isWindow())
            form->createTopLevelForm(nullptr);
        window = findPokerDialog(id, false);
        if (window != nullptr) {
            scl::IWindow* native = window->dialogWindow();
            if (native != nullptr) {
                if (auto* widget = qobject_cast<QWidget*>(native->qObject()))
                    (void)widget->winId();
                native->show(true);
            }
            if (position != nullptr && window->dialogForm() != nullptr)
                window->dialogForm()->setFormPosition(position->x, position->y, position->width, position->height);
            placeNewTableWindow(window);
            auto* control = dynamic_cast<ITableWindowControl*>(window);
            if (states != nullptr && control != nullptr)
                control->updateActionControls(*states);
            if (dataModel() != nullptr) {
                auto notice = std::make_unique<cdm::CNotification>(nkTableWindowCreated, table.tableId);
                notice->setUIntParam(playerEntryIdx);
                dataModel()->notificationQueue().push(std::move(notice));
            }
            if (seatIndex != kNoSeat && table.tour == 0 && control != nullptr)
                control->takeSeat(seatIndex, false);
        }
    }
    if (pump() != nullptr)
        pump()->markTableDialogOpen(id);
    return window;
}

gui::IPokerDialog* CAppManager::showTableReplay(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                std::uint32_t gameId) {
    using namespace detail_apptables;
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr)
        return nullptr;
    const CTableInfo table = model->tables().getTableInfo(tableId);
    if (table.tableId == 0)
        return nullptr;
    const CStringUtf8 id = gui::ITableDialogBase::makeTableDialogId((table.tableFlags & kPerEntryFlag) != 0,
                                                                    table.tableId, true, playerEntryIdx);
    gui::IPokerDialog* replay = findPokerDialog(id, true);
    if (table.GT == 0 || gameId == 0) {
        gui::IPokerDialog* over = replay != nullptr ? replay : mainLobby();
        if (over != nullptr)
            showBox(over->dialogForm(), bkError, text("error-message.replay.invalid-info"), CStringUtf8("tarvoline"),
                    nullptr);
        return nullptr;
    }
    if (replay != nullptr) {
        showReplayGame(replay, gameId);
        return replay;
    }
    const main::CFormCreators& creators = main::formCreators();
    if (!creators.replayTable)
        return nullptr;
    CWaitCursor wait;
    gui::IPokerDialog* made = creators.replayTable(model, pump(), table, playerEntryIdx, this);
    if (made == nullptr)
        return nullptr;
    if (scl::IForm* form = made->dialogForm())
        form->createTopLevelForm(nullptr);
    replay = findPokerDialog(id, false);
    if (replay != nullptr) {
        if (scl::IWindow* native = replay->dialogWindow())
            native->show(true);
        showReplayGame(replay, gameId);
    }
    return replay;
}

void CAppManager::showReplayGame(gui::IPokerDialog* replay, std::uint32_t gameId) {
    const main::CFormCreators& creators = main::formCreators();
    if (creators.replayShowGame)
        creators.replayShowGame(replay, gameId);
}

gui::IPokerDialog* CAppManager::showCasinoGame(const CStringUtf8& gameKey, const CStringUtf8& title, bool flag,
                                               const CStringUtf8& extra) {
    using namespace detail_apptables;
    if (!loggedIn())
        return nullptr;
    const CStringUtf8 id = CStringUtf8("casino_") + gameKey + "_t";
    const main::CFormCreators& creators = main::formCreators();
    // Only a casino window registers under a casino id.
    if (gui::IPokerDialog* open = findPokerDialog(id, true)) {
        if (creators.casinoSetFlag)
            creators.casinoSetFlag(open, flag);
        return open;
    }
    const std::uint32_t limit = openWindowLimit();
    if (getCashTableDialogsCount() + getCasinoDialogsCount() >= limit) {
        if (gui::IPokerDialog* lobby = mainLobby())
            showBox(lobby->dialogForm(), bkWarning,
                    tvl::base::formatArg(text("error-message.too-many-open-tables"), decimal(limit)),
                    CStringUtf8("tarvoline"), nullptr);
        return nullptr;
    }
    if (!creators.casinoGame)
        return nullptr;
    CWaitCursor wait;
    gui::IPokerDialog* made = creators.casinoGame(dataModel(), pump(), this, gameKey, title, flag, extra);
    if (made == nullptr)
        return nullptr;
    if (scl::IForm* form = made->dialogForm())
        form->createTopLevelForm(nullptr);
    gui::IPokerDialog* window = findPokerDialog(id, false);
    if (window != nullptr) {
        if (scl::IWindow* native = window->dialogWindow())
            native->show(true);
        placeNewTableWindow(window);
        if (dataModel() != nullptr) {
            auto notice = std::make_unique<cdm::CNotification>(nkTableWindowCreated);
            notice->setUIntProperty("isCasino", 1);
            notice->setTag(id);
            dataModel()->notificationQueue().push(std::move(notice));
        }
    }
    return window;
}

// --- the dialogs the flows ask -----------------------------------------------------------

void CAppManager::requestPlayNowConfirmation(const CTableInfoPermanent& table, gui::IPokerDialog* parent,
                                             const std::function<void(bool, const CStringUtf8&)>& done) {
    const main::CFormCreators& creators = main::formCreators();
    if (creators.playNowConfirm)
        creators.playNowConfirm(dataModel(), pump(), table, parent, done);
}

void CAppManager::requestTablePassword(const CTableInfoPermanent& table, gui::IPokerDialog* parent,
                                       const std::function<void(bool, const CStringUtf8&)>& done) {
    const main::CFormCreators& creators = main::formCreators();
    if (creators.tablePassword)
        creators.tablePassword(dataModel(), pump(), table, parent, done);
}

}  // namespace cc
}  // namespace Poker
