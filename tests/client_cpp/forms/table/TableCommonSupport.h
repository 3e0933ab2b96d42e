#pragma once

// A common table window over the widget dialog back end with the services
// that need a screen or another form replaced by recorders: the questions
// it asks (answered by the test), the errors it shows, the calls it defers,
// the closing, and the action buttons' toolkit windows.

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/table/TableDialogBaseImpl.h"

namespace tabletest {

using tvl::base::CStringUtf8;

struct CQuestion {
    std::string text;
    std::string caption;
    std::string yes;
    std::string no;
    Poker::forms::ITableDialogCommon::TAnswer answer;
};

// What the toolkit would show of one action button.
struct CButtonView {
    bool hidden = true;
    std::string text;
    Poker::scl::CPosition skin;
    Poker::scl::CPosition rect;
};

class CCommonWindow : public Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>,
                      public Poker::forms::ITableDialogCommon {
public:
    CCommonWindow(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump,
                  const Poker::CTableInfo& table, std::uint32_t entry = 0)
        : CTableDialogBaseImpl(model, pump, table, nullptr), ITableDialogCommon(table) {
        initTable(table, entry, false);
    }

    // The state the window reads when the data model holds no game.
    void setState(const Poker::CClientGameState& state) {
        gameDataHelper()->setDrawingState(std::make_shared<Poker::CClientGameState>(state));
    }

    // --- the table base ---------------------------------------------------------------
    CStringUtf8 getFormNodeName() const override { return "table"; }
    Poker::gui::ITableGraphics* createTableGraphicsData() override { return nullptr; }
    Poker::gui::ITableScene* createTableScene() override { return nullptr; }
    void closeTableDialog(int result) override { closed.push_back(result); }

    // --- left to the poker and rummy windows ---------------------------------------------
    void updatePreActionControls() override {}
    bool isActionPanelVisible() override { return false; }
    void onActionTimer() override {}
    void updateBetControls() override {}
    void updateStakeControls() override {}
    void showBuyInForSeat(std::uint64_t) override {}
    void requestSitDown() override {}
    void showActionControls(int) override { ++actionControlsShown; }
    void onChildPanelEvent(int) override {}

    // --- recorded services ----------------------------------------------------------------
    void askTableQuestion(const CStringUtf8& text, const CStringUtf8& caption, const CStringUtf8& yes,
                          const CStringUtf8& no, const TAnswer& answer) override {
        questions.push_back({text.c_str(), caption.c_str(), yes.c_str(), no.c_str(), answer});
    }
    void showTableError(const CStringUtf8& text) override { errors.push_back(text.c_str()); }
    void requestTablePassword(const std::function<void(const CStringUtf8&)>& given) override {
        passwordAsks.push_back(given);
    }
    void requestAttention(bool withSound) override { attention.push_back(withSound); }
    CStringUtf8 commonText(const CStringUtf8& key) override {
        const auto it = texts.find(key.c_str());
        return it == texts.end() ? key : CStringUtf8(it->second.c_str());
    }
    CStringUtf8 windowCaption() override { return "Table 50"; }
    void queueCall(const std::function<void()>& call) override { deferred.push_back(call); }
    void runDeferred() {
        auto calls = std::move(deferred);
        deferred.clear();
        for (auto& call : calls) call();
    }
    Poker::gui::IPokerDialog* createSeatCashDialog(const Poker::forms::CTableBuyInRange& range) override {
        ranges.push_back(range);
        return seatCashDialog;
    }
    bool isAutoBuyInEnabled() override { return autoBuyInBigBlinds_ > 0; }
    std::int64_t autoBuyInBigBlinds() override { return autoBuyInBigBlinds_; }
    bool canReenterTournament(std::uint32_t) override { return reentryPossible; }
    void reenterTournament() override { ++reentries; }
    void handleTableClosed() override { ++tableClosedHandled; }
    bool takePendingTournamentSitDown(std::uint32_t, std::uint32_t) override {
        const bool had = pendingTournamentSitDown;
        pendingTournamentSitDown = false;
        return had;
    }
    std::int64_t smallestShownAmount() override { return shownUnit; }
    bool hasCommonText(const CStringUtf8& key) override { return texts.count(key.c_str()) != 0; }
    std::uint64_t seatAtPoint(const Poker::scl::CPoint&) override { return pointSeat; }
    bool isPlayerPopupChatEnabled() override { return popupChat; }
    bool isFeatureSupported(int) override { return featureSupported; }
    bool isReportCoolDownRunning(std::uint64_t seat) override {
        return coolingDown.count(seat) != 0 || ITableDialogCommon::isReportCoolDownRunning(seat);
    }
    void showTableInformation(const CStringUtf8& text, const CStringUtf8& caption) override {
        information.push_back(std::string(text.c_str()) + " | " + caption.c_str());
    }
    void setBusyCursor(bool busy) override { cursor.push_back(busy); }
    std::vector<std::string> information;
    std::vector<bool> cursor;
    std::uint64_t pointSeat = 255;
    bool popupChat = false;
    bool featureSupported = false;
    std::set<std::uint64_t> coolingDown;
    bool isWindowAlive() override { return alive || ITableDialogCommon::isWindowAlive(); }
    bool alive = false;

    // --- action buttons over recorded views --------------------------------------------------
    Poker::gui::IActionButton* addButton(std::vector<Poker::PlayerAction> actions, Poker::scl::CPosition skin = {}) {
        auto button = std::make_unique<Poker::gui::IActionButton>();
        for (Poker::PlayerAction a : actions) button->addAction(a);
        views[button.get()].skin = skin;
        views[button.get()].rect = skin;
        m_actionButtons.push_back(std::move(button));
        return m_actionButtons.back().get();
    }
    bool isActionButtonHidden(Poker::gui::IActionButton& b) override { return views[&b].hidden; }
    void showActionButton(Poker::gui::IActionButton& b, bool shown) override { views[&b].hidden = !shown; }
    CStringUtf8 actionButtonText(Poker::gui::IActionButton& b) override { return views[&b].text.c_str(); }
    void setActionButtonText(Poker::gui::IActionButton& b, const CStringUtf8& text) override {
        views[&b].text = text.c_str();
    }
    void clearActionButtonTag(Poker::gui::IActionButton&) override {}
    Poker::scl::CPosition actionButtonSkinRect(Poker::gui::IActionButton& b) override { return views[&b].skin; }
    Poker::scl::CPosition actionButtonRect(Poker::gui::IActionButton& b) override { return views[&b].rect; }
    void moveActionButton(Poker::gui::IActionButton& b, const Poker::scl::CPosition& rect) override {
        views[&b].rect = rect;
    }
    bool isFormEventProcessingSuspended() override { return false; }

    std::vector<CQuestion> questions;
    std::vector<std::string> errors;
    std::vector<std::function<void(const CStringUtf8&)>> passwordAsks;
    std::vector<bool> attention;
    std::vector<int> closed;
    std::vector<std::function<void()>> deferred;
    std::vector<Poker::forms::CTableBuyInRange> ranges;
    std::map<std::string, std::string> texts;
    std::map<Poker::gui::IActionButton*, CButtonView> views;
    Poker::gui::IPokerDialog* seatCashDialog = nullptr;
    std::int64_t autoBuyInBigBlinds_ = 0;
    bool reentryPossible = false;
    int reentries = 0;
    int tableClosedHandled = 0;
    bool pendingTournamentSitDown = false;
    std::int64_t shownUnit = 1;
    int actionControlsShown = 0;
};

inline Poker::CTableInfo tableInfo(std::uint32_t tableId, std::uint32_t flags = 0, std::uint64_t seats = 6) {
    Poker::CTableInfo info;
    info.tableId = tableId;
    info.GT = 72;
    info.seats = seats;
    info.tableFlags = flags;
    info.blindsSmall = 1;
    info.blindsBig = 2;
    return info;
}

// A state of the table with the seats given as (player id, status) pairs;
// player 0 leaves the seat free.
inline Poker::CClientGameState stateWith(std::uint32_t tableId,
                                         const std::vector<std::pair<std::uint32_t, std::uint32_t>>& seats,
                                         std::uint64_t clientSeat = 255) {
    Poker::CClientGameState s(seats.size());
    s.tableId = tableId;
    s.gameType = 72;
    s.tableState = 1;
    s.clientIdx = clientSeat;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        Poker::CClientSeat& seat = s.seats[i];
        seat.playerId = seats[i].first;
        seat.status = seats[i].second;
        if (seat.playerId != 0) {
            seat.nick = CStringUtf8(("P" + std::to_string(i + 1)).c_str());
            seat.stack = 1000;
        }
    }
    return s;
}

}  // namespace tabletest
