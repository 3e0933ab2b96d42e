#pragma once

// Stand-ins of the application manager tests: table windows that record
// what the manager asks of them, a plain dialog, a replay window, the
// program's helper with the forms it would make, and the manager itself with
// its boxes recorded instead of shown.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include "cdm/ClientDataModel.h"
#include "clientcore/SessionDurationManager.h"
#include "clientcore/app/AppManager.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/widgets/sclform.h"

namespace appmgrfakes {

using namespace Poker;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kMe = 77;

inline CStringUtf8 windowId(std::uint32_t tableId, bool fastFold = false, std::uint32_t entry = 0) {
    CStringUtf8 id = CStringUtf8::fromUInt32(tableId) + "_e";
    if (fastFold) id += CStringUtf8("_") + CStringUtf8::fromUInt32(entry);
    return id;
}

inline CTableInfo makeTable(std::uint32_t id, std::uint32_t tournament = 0, std::uint32_t flags = 0) {
    CTableInfo table;
    table.tableId = id;
    table.tour = tournament;
    table.tableFlags = flags;
    table.seats = 6;
    return table;
}

// A shown top-level poker dialog that is not a table window.
struct CPlainDialog : scl::CWidgetForm, gui::IPokerDialog {
    CPlainDialog() {
        createTopLevelForm(nullptr);
        qWidget()->resize(200, 150);
    }
    CStringUtf8 getFormNodeName() const override { return CStringUtf8("/plain"); }
};

// A table window as the forms will make it: it keeps table options and
// records what the manager asks of it.
struct CFakeTableWindow : scl::CWidgetForm, gui::IPokerDialog, gui::CGameOptionsHolder, cc::ITableWindowControl {
    CFakeTableWindow(cc::CAppManager* owner_, const CTableInfo& table_, std::uint32_t entry_)
        : owner(owner_), table(table_), entry(entry_) {
        createTopLevelForm(nullptr);
        qWidget()->setGeometry(30, 30, 240, 180);
    }
    CStringUtf8 getFormNodeName() const override { return CStringUtf8("/table-window"); }
    // The deferred calls of the dialog run on the window's timer.
    void onTimerFired(scl::CTimer* timer) override {
        if (!dialogTimerFired(timer)) scl::CWidgetForm::onTimerFired(timer);
    }

    void takeSeat(std::uint32_t seat, bool deferred) override { seats.emplace_back(seat, deferred); }
    void switchPlayerEntry(std::uint32_t e) override { switchedTo.push_back(e); }
    void setPreventLeaveCommand(bool prevent) override { preventLeave = prevent; }
    void showSpinAndGoSlotMachinePanel(std::int64_t prize, const std::vector<std::int64_t>& pools) override {
        slotPrize = prize;
        slotPools = pools;
        slotShown = true;
    }
    cc::TableOptionStates getOptionStates() const override { return states; }
    void updateActionControls(const cc::TableOptionStates& s) override { applied = s; }
    void setDeferSpinAndGoPrize(bool defer) override { deferSpin = defer; }
    void setFrameColor(std::uint32_t colour) override { frame = colour; }
    void showTournamentEndMessage(const CStringUtf8& text, bool withPrize, bool rematch) override {
        endText = text;
        endWithPrize = withPrize;
        endRematch = rematch;
    }
    bool isPokerTable() const override { return poker; }
    std::int32_t gameType() const override { return table.GT; }
    std::int32_t potType() const override { return table.PType; }
    void closeForm(int result) override {
        closedWith = result;
        // What the real window does when it closes: it leaves the registry.
        for (const auto& entry : owner->pokerDialogs())
            if (entry.second == this) {
                owner->unregisterPokerDialog(this, entry.first, result);
                break;
            }
        qWidget()->hide();
    }

    // The options the manager passes on, by name.
    void setAnimation(bool on) override { note("Animation", on); }
    void setRunItTwice(bool on) override { note("RunItTwice", on); }
    void setAutoStraddle(bool on) override { note("AutoStraddle", on); }
    void setNoStraddle(bool on) override { note("NoStraddle", on); }
    void setChinesePocketCardsSortOrder(std::uint32_t order) override {
        received.push_back("ChinesePocketCardsSortOrder");
        gui::CGameOptionsHolder::setChinesePocketCardsSortOrder(order);
    }
    void note(const char* name, bool on) {
        received.push_back(std::string(name) + (on ? "=1" : "=0"));
        if (std::string(name) == "Animation") gui::CGameOptionsHolder::setAnimation(on);
        if (std::string(name) == "RunItTwice") gui::CGameOptionsHolder::setRunItTwice(on);
        if (std::string(name) == "AutoStraddle") gui::CGameOptionsHolder::setAutoStraddle(on);
        if (std::string(name) == "NoStraddle") gui::CGameOptionsHolder::setNoStraddle(on);
    }

    cc::CAppManager* owner;
    CTableInfo table;
    std::uint32_t entry;
    bool poker = true;
    std::vector<std::pair<std::uint32_t, bool>> seats;
    std::vector<std::uint32_t> switchedTo;
    bool preventLeave = false;
    bool slotShown = false;
    std::int64_t slotPrize = 0;
    std::vector<std::int64_t> slotPools;
    cc::TableOptionStates states;
    cc::TableOptionStates applied;
    bool deferSpin = false;
    std::uint32_t frame = 0xDEADu;
    CStringUtf8 endText;
    bool endWithPrize = false;
    bool endRematch = false;
    int closedWith = 0;
    std::vector<std::string> received;
};

struct CReplayWindow : CPlainDialog, cc::ITableReplayControl {
    void setSeatsRotation(std::int32_t rotation, bool animate) override {
        rotations.emplace_back(rotation, animate);
    }
    std::vector<std::pair<std::int32_t, bool>> rotations;
};

class CHelper : public cc::IAppManagerHelper, public cc::IAppManagerFormsHelper {
public:
    gui::IPokerDialog* createTableDialog(cdm::CClientDataModel*, cc::CNotificationPump*, const CTableInfo& table,
                                         std::uint32_t entry, gui::CPokerDialogsHolder* holder) override {
        if (!makeWindows) return nullptr;
        auto* manager = dynamic_cast<cc::CAppManager*>(holder);
        windows.push_back(std::make_unique<CFakeTableWindow>(manager, table, entry));
        holder->registerPokerDialog(windows.back().get(), windowId(table.tableId, (table.tableFlags & 0x100) != 0,
                                                                    entry));
        return windows.back().get();
    }
    CFakeTableWindow* window(std::uint32_t tableId) const {
        for (const auto& w : windows)
            if (w->table.tableId == tableId && w->closedWith == 0) return w.get();
        return nullptr;
    }
    cc::RegisteredDialogInfo describeDialog(gui::IPokerDialog* dialog) override {
        cc::RegisteredDialogInfo info;
        for (const auto& w : windows) {
            if (w.get() != dialog) continue;
            info.kind = cc::RegisteredDialogInfo::dkTable;
            info.commonTable = true;
            info.tableId = w->table.tableId;
            info.tournamentId = w->table.tour;
            info.entryIndex = w->entry;
        }
        return info;
    }
    gui::IPokerDialog* showTournamentLobby(cdm::CClientDataModel*, cc::CNotificationPump*, std::uint32_t id, bool,
                                           gui::CPokerDialogsHolder*) override {
        lobbiesShown.push_back(id);
        return lobby.get();
    }
    std::vector<gui::IPokerDialog*> getTournamentLobbyDialogs(std::uint32_t, gui::CPokerDialogsHolder*) override {
        if (lobbyOpen) return {lobby.get()};
        return {};
    }
    void performLogin(cdm::CClientDataModel*, cc::CNotificationPump*, const cc::LoginCallback&,
                      gui::IPokerDialog*) override {}
    void confirmTournamentRegistration(cdm::CClientDataModel*, cc::CNotificationPump*, const CTournamentInfoEx&,
                                       std::int32_t, const cc::LoginCallback&) override {}
    void showActivateAccountDialog(cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*) override {}
    void showNewAccountDialog(cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*, const CStringUtf8&,
                              const CStringUtf8&, const CStringUtf8&, const CStringUtf8&, const CStringUtf8&,
                              bool) override {}
    bool isTfaCodeDialogMissing(cdm::CClientDataModel*, cc::CNotificationPump*) override { return false; }
    void sendTfaCode(cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*) override {}
    void showChangePasswordDialog(cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*,
                                  const CStringUtf8&) override {}
    void showRegistrationCompletion(cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*) override {}
    void showCashier() override { ++cashierShown; }

    bool showSeatReservationQuestion(cdm::CClientDataModel*, cc::CNotificationPump*, std::int32_t timeout,
                                     std::uint32_t tableId, std::int32_t seat) override {
        questions.push_back({timeout, static_cast<std::int32_t>(tableId), seat});
        return true;
    }
    bool showGameReport(cdm::CClientDataModel*, cc::CNotificationPump*, const std::shared_ptr<CMessage>&) override {
        ++reports;
        return true;
    }
    bool showTournamentEndBox(cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog* parent,
                              const CStringUtf8& text, const CStringUtf8&) override {
        endBoxes.emplace_back(parent, text);
        return true;
    }

    bool makeWindows = true;
    std::vector<std::unique_ptr<CFakeTableWindow>> windows;
    std::unique_ptr<CPlainDialog> lobby;
    bool lobbyOpen = false;
    std::vector<std::uint32_t> lobbiesShown;
    int cashierShown = 0;
    std::vector<std::vector<std::int32_t>> questions;
    int reports = 0;
    std::vector<std::pair<gui::IPokerDialog*, CStringUtf8>> endBoxes;
};

struct CAlert {
    std::string kind;
    CStringUtf8 text;
    CStringUtf8 caption;
    std::function<void(bool)> callback;
};

// The manager with a data model of its own (no connection) and player 77
// logged in; its boxes are recorded, not shown.
class CManager : public cc::CAppManager {
public:
    explicit CManager(cc::IAppManagerHelper* helper) : CAppManager(helper) {
        m_dataModel = std::make_unique<cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
        m_dataModel->playerData().setPlayerId(kMe);
        m_dataModel->credentials().markLoggedIn();
    }
    ~CManager() override { closeAll(); }
    void closeAll() { m_pokerDialogs.clear(); }
    void showInfoAlertMessage(const CStringUtf8& t, const CStringUtf8& c, const std::function<void(bool)>& cb,
                              bool) override {
        alerts.push_back({"info", t, c, cb});
    }
    void showWarningAlertMessage(const CStringUtf8& t, const CStringUtf8& c, const std::function<void(bool)>& cb,
                                 bool) override {
        alerts.push_back({"warning", t, c, cb});
    }
    void showErrorAlertMessage(const CStringUtf8& t, const CStringUtf8& c, const std::function<void(bool)>& cb,
                               bool) override {
        alerts.push_back({"error", t, c, cb});
    }
    void showYesNoQuestionDialog(const CStringUtf8& t, const CStringUtf8& c, const std::function<void(bool)>& cb,
                                 const CStringUtf8& yes, const CStringUtf8&, bool) override {
        alerts.push_back({"question", t, c, cb});
        questionYesText = yes;
    }
    void dropCountryIcons() override { ++countryIconsDropped; }
    int countryIconsDropped = 0;
    void setPlayerTablesRequest(std::uint32_t id) { m_pendingPlayerTablesRequest = id; }
    void useModel(cdm::CClientDataModel* model) { m_dataModel.reset(model); }
    void setAvatarFolder(const QString& folder) { m_avatarFolder = CStringUtf8(folder.toUtf8().constData()); }
    void setSpinPools(std::uint32_t tournament, std::vector<std::int64_t> pools) {
        m_spinPrizePools[tournament] = std::move(pools);
    }

    std::vector<CAlert> alerts;
    CStringUtf8 questionYesText;
};

}  // namespace appmgrfakes
