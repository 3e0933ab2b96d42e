// Three operations of the poker window over the common part's: a skin load
// places the open child panels again (an insurance panel is shown anew with
// its time and decision, a custom text panel is placed from the new skin,
// any other panel goes); the accepted re-entry opens a fast-fold cash table
// again at the client's next entry; a funds event of the client's seat drops
// the amount the stake controls kept.

#include <gtest/gtest.h>

#include <QtGui/QKeySequence>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PokerWindowSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/window/CommonWindowConfigured.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableDialogOffers.h"
#include "forms/table/TableInfoPanel.h"
#include "forms/table/TableStakeControls.h"
#include "forms/table/TableWelcomePanel.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "gui/ui/gameoptionsholder.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/iwindow.h"

namespace reloadreentry {

using Poker::forms::CWidgetTableDialog;
using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kMe = 4242;

// The insurance panels among the window's child panels and among the
// toolkit windows over the table.
std::size_t listedInsurancePanels(const CWidgetTableDialog& window) {
    return static_cast<std::size_t>(
        std::count_if(window.m_childPanelList.begin(), window.m_childPanelList.end(), [](const auto& entry) {
            return dynamic_cast<Poker::forms::IInsuranceMiniPanel*>(entry.panel) != nullptr;
        }));
}
std::size_t insuranceWindows(CWidgetTableDialog& window) {
    std::size_t count = 0;
    for (Poker::scl::IWindow* child : window.dialogWindow()->childWindows())
        if (dynamic_cast<Poker::forms::IInsuranceMiniPanel*>(child) != nullptr && child->isWindow()) ++count;
    return count;
}

class PokerTableReload : public pokerwindowtest::CPokerWindowTest {
protected:
    std::unique_ptr<CWidgetTableDialog> openInsuranceTable(std::uint32_t id) {
        // A hand is drawn only with a model a server has configured.
        wintest::configureByServer(*m.model);
        auto window = open(pokerwindowtest::realMoneyTable(id, 0x4000));
        window->show(true);
        window->dataHelper()->setDrawingState(pokerwindowtest::allInOnTheTurn());
        return window;
    }
};

// The client's own offer shows the small panel, another player's the full
// one; after a skin load the same kind of panel shows the same offer with
// the time it had left and the decision the player had made, and the old
// panel is gone.
TEST_F(PokerTableReload, AnInsurancePanelIsShownAgainWithItsTimeAndDecision) {
    struct Case {
        const char* label;
        std::uint32_t table;
        std::uint64_t favouredSeat;
        bool full;
    } const cases[] = {
        {"the client's own offer: the small panel", 9701, 0, false},
        {"another player's offer: the full panel", 9702, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto window = openInsuranceTable(c.table);
        ASSERT_TRUE(window->isWindow());
        window->onNotification(pokerwindowtest::insuranceOfferNotice(c.table, c.favouredSeat, 1000, 30).get());
        Poker::forms::IInsuranceMiniPanel* before = window->openInsurancePanel();
        ASSERT_NE(nullptr, before);
        ASSERT_EQ(c.full, before->isFull());
        Poker::forms::CInsuranceDecision decision;
        decision.amount = 150;
        decision.subAmount = 25;
        decision.made = true;
        before->setDecision(decision);
        before->restartCountdown(12);

        window->ReinitDialog(false);
        ASSERT_TRUE(window->isWindow());

        Poker::forms::IInsuranceMiniPanel* after = window->openInsurancePanel();
        ASSERT_NE(nullptr, after);
        EXPECT_EQ(c.full, after->isFull());
        EXPECT_EQ(1000, after->offer().pot);
        EXPECT_EQ(12u, after->offer().timeout) << "the offer carries the time it had left";
        EXPECT_EQ(12u, after->secondsLeft());
        EXPECT_EQ(150, after->decision().amount);
        EXPECT_EQ(25, after->decision().subAmount);
        EXPECT_TRUE(after->decision().made);
        EXPECT_EQ(1u, listedInsurancePanels(*window)) << "one insurance panel among the child panels";
        EXPECT_EQ(1u, insuranceWindows(*window)) << "the old panel went";
        window->destroy();
    }
}

// A panel for the operator's texts, drawn as the welcome panel is.
class CTextPanel : public Poker::forms::CTableWelcomePanelImpl<Poker::gui::CWidgetPokerPanel>,
                   public Poker::forms::ICustomTextMessagePanel {
public:
    explicit CTextPanel(Poker::gui::ITableDialogBase* owner) : CTableWelcomePanelImpl(owner) {}
    CStringUtf8 getFormNodeName() const override { return "/table_welcome_panel"; }
};

// A skin load places a custom text panel from the new skin and keeps it;
// the table information panel, which has no place in the common re-layout,
// is closed and leaves the list.
TEST_F(PokerTableReload, ACustomTextPanelIsPlacedAgainAndOtherPanelsGo) {
    auto window = open(pokerwindowtest::pokerTable(9711));
    window->show(true);
    ASSERT_TRUE(window->isWindow());
    Poker::gui::IPokerPanel* text = window->hostMadePanel(new CTextPanel(window.get()));
    ASSERT_NE(nullptr, text);
    text->showPanel();
    window->m_childPanelList.push_back({ITableDialogCommon::EChildPanel::other, text});
    window->tableInfoButtonClicked();
    Poker::gui::IPokerPanel* info = window->findChildPanel(ITableDialogCommon::EChildPanel::tableInfo);
    ASSERT_NE(nullptr, info) << "the table information panel opened";
    QPointer<QObject> infoWindow = info->dialogWindow()->qObject();
    QPointer<QObject> textWindow = text->dialogWindow()->qObject();

    // Moved away from its place: the re-layout puts it back where the skin
    // has it, in a window made for the new skin.
    Poker::scl::IWindow* textPanelWindow = text->dialogWindow();
    Poker::scl::CPosition moved = textPanelWindow->getFramePosition();
    moved.x += 37;
    moved.y += 23;
    textPanelWindow->setPosition(moved);
    ASSERT_EQ(moved.left(), textPanelWindow->getFramePosition().left());
    const bool visible = textPanelWindow->isVisible();

    window->ReinitDialog(false);
    ASSERT_TRUE(window->isWindow());

    ASSERT_EQ(1u, window->m_childPanelList.size()) << "only the text panel stays";
    EXPECT_EQ(text, window->m_childPanelList.front().panel);
    ASSERT_TRUE(text->hasWindow());
    EXPECT_TRUE(textWindow.isNull()) << "the panel's window was made again from the skin";
    EXPECT_NE(moved.left(), text->dialogWindow()->getFramePosition().left());
    EXPECT_EQ(visible, text->dialogWindow()->isVisible());
    EXPECT_EQ(nullptr, window->findChildPanel(ITableDialogCommon::EChildPanel::tableInfo));
    EXPECT_TRUE(dlgtest::waitFor([&] { return infoWindow.isNull() || !info->hasWindow(); }))
        << "the table information panel was closed";
    window->destroy();
}

// --- the take-random-seat switch of the graphics ---------------------------------------------------

// The skin load tells the graphics whether the take-random-seat button is
// there (a cash table of the Chinese games whose skin fixes the client's
// seat), so that the empty seats invite a watching player to it.
TEST_F(PokerTableReload, TheGraphicsLearnWhetherTheTakeRandomSeatButtonIsThere) {
    pokerwindowtest::CSkinsCopy skins([](QByteArray& res) {
        const QByteArray sitOut = "<btn-sit-out><pos x=\"8\" y=\"92\"";
        const int at = res.indexOf(sitOut);
        ASSERT_GE(at, 0);
        res.insert(at, "<btn-take-random-seat><pos x=\"8\" y=\"122\" w=\"84\" h=\"26\"/>"
                       "<img src=\"controls/button.svg\" hasHot=\"true\" hasDisabled=\"true\"/>"
                       "<font face=\"Arial\" size=\"10\" bold=\"true\" color=\"#FFFFFF\"/></btn-take-random-seat>\n    ");
    });
    struct Case {
        const char* label;
        std::uint32_t table;
        std::int32_t gameType;
        std::uint32_t tournament;
        bool randomSeat;
    } const cases[] = {
        {"a Chinese cash table", 9741, 70, 0, true},
        {"a hold'em table", 9742, 72, 0, false},
        {"a Chinese tournament table", 9743, 70, 880, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Poker::CTableInfo table = pokerwindowtest::pokerTable(c.table);
        table.GT = c.gameType;
        table.tour = c.tournament;
        table.seats = 3;  // the skin places Chinese tables of two to four seats
        auto window = open(table, true, skins.skinsRoot());
        ASSERT_TRUE(window->isWindow());
        auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsDataBase*>(window->tableGraphics());
        ASSERT_NE(nullptr, graphics);
        EXPECT_EQ(c.randomSeat, graphics->m_takeRandomSeat);
        EXPECT_EQ(c.randomSeat, Poker::scl::WIN(window->m_btnTakeRandomSeat.get())->isWindow());
        window->destroy();
    }
}

// --- the re-entry at a fast-fold cash table ------------------------------------------------------

class PokerTableReentry : public pokerwindowtest::CPokerWindowTest {
protected:
    // The select-table requests sent while the step ran.
    std::vector<int> sentDuring(const std::function<void()>& step) {
        struct CRequests : Poker::cc::INotificationPumpListener {
            void onPumpNotification(const Poker::cdm::CNotification* n) override {
                if (n->getKind() == Poker::cdm::ntBeginRequest) types.push_back(n->getIntParam());
            }
            std::vector<int> types;
        } requests;
        for (int i = 0; i < 10; ++i) m.pass();
        m.pump->addListener(&requests);
        step();
        for (int i = 0; i < 20; ++i) m.pass();
        m.pump->removeListener(&requests);
        std::vector<int> selects;
        for (int type : requests.types)
            if (type == kSelectTable) selects.push_back(type);
        return selects;
    }
    void setClientRecord(std::uint32_t table, bool present, std::uint64_t entries, std::uint8_t leftMask,
                         std::uint64_t extraEntry) {
        std::vector<Poker::CTablePlayerInfo> players(2);
        players[0].playerId = 9;
        players[0].extraEntryIdx = 3;
        players[1].playerId = present ? kMe : 10;
        players[1].entryCnt = entries;
        players[1].leavedEntriesMask = leftMask;
        players[1].extraEntryIdx = extraEntry;
        m.model->tables().setTablePlayers(table, players);
    }
    static constexpr int kSelectTable = 9;
};

TEST_F(PokerTableReentry, AFastFoldCashTableIsOpenedAgainAtTheClientsNextEntry) {
    m.model->playerData().setPlayerId(kMe);
    constexpr std::uint32_t kFast = 9721;
    constexpr std::uint32_t kPlain = 9722;
    auto fast = open(pokerwindowtest::realMoneyTable(kFast, ITableDialogCommon::kTableFlagFast));
    auto plain = open(pokerwindowtest::realMoneyTable(kPlain, 0));
    ASSERT_TRUE(fast->isWindow());
    ASSERT_TRUE(plain->isWindow());
    m.model->tables().setTableText(kFast, "secret-table");

    struct Case {
        const char* label;
        bool fastTable;
        bool present;
        std::uint64_t entries;
        std::uint8_t leftMask;
        std::uint64_t extraEntry;
        bool sent;
        std::uint64_t entry;  // when sent
    } const cases[] = {
        {"the lowest entry the client left", true, true, 3, 0x6, 0, true, 1},
        {"no entry left: the record's extra entry", true, true, 2, 0, 2, true, 2},
        {"a left bit beyond the entries counts for nothing", true, true, 1, 0x4, 3, true, 3},
        {"the entry at the table's limit (4) is not sent", true, true, 1, 0, 4, false, 0},
        {"no record of the client at the table", true, false, 2, 0x1, 2, false, 0},
        {"an ordinary cash table re-enters nothing", false, true, 3, 0x2, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::uint32_t table = c.fastTable ? kFast : kPlain;
        setClientRecord(table, c.present, c.entries, c.leftMask, c.extraEntry);
        CWidgetTableDialog& window = c.fastTable ? *fast : *plain;
        const std::vector<int> sent = sentDuring([&] { window.onReentryAccepted(); });
        EXPECT_EQ(c.sent ? 1u : 0u, sent.size());
        if (!c.sent) continue;
        EXPECT_TRUE(m.model->isTableEntryRequestPending(kSelectTable, table, static_cast<std::uint32_t>(c.entry)))
            << "the select-table request names the entry";
    }

    // The extra-entry hot key asks for the same re-entry.
    setClientRecord(kFast, true, 1, 0, 2);
    Poker::gui::CTableHotKeys keys;
    keys.m_extraEntryHotKeySequence = "Ctrl+E";
    bool handled = false;
    EXPECT_EQ(1u, sentDuring([&] { handled = fast->onPokerHotKey(QKeySequence("Ctrl+E"), keys); }).size());
    EXPECT_TRUE(handled);
    fast->destroy();
    plain->destroy();
}

// --- funds events ----------------------------------------------------------------------------------

TEST_F(PokerTableReload, AFundsEventOfTheClientsSeatDropsTheKeptAmount) {
    auto window = open(pokerwindowtest::pokerTable(9731));
    window->show(true);
    ASSERT_TRUE(window->isWindow());
    Poker::forms::CTableStakeControlsContainer* stake = window->stakeControls();
    ASSERT_NE(nullptr, stake) << "the base skin has stake controls";
    auto state = pokerwindowtest::allInOnTheTurn(5150);
    window->dataHelper()->setDrawingState(state);
    struct Case {
        const char* label;
        std::uint64_t clientSeat;
        std::uint64_t eventSeat;
        std::int32_t kind;
        bool cleared;
    } const cases[] = {
        {"a bet change of the client's seat", 0, 0, Poker::CAnimationEvent::AT_CHANGE_BET, true},
        {"a pot paid to the client's seat", 0, 0, Poker::CAnimationEvent::AT_POT_TO_PLAYER, true},
        {"a table message at the client's seat (kind 15)", 0, 0, 15, false},
        {"another seat's funds", 0, 3, Poker::CAnimationEvent::AT_CHANGE_BET, false},
        {"an event without a seat while the client watches", 255, 255, Poker::CAnimationEvent::AT_CHANGE_BET, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        stake->saveAmount();
        ASSERT_EQ(5150u, stake->savedGameId());
        Poker::CClientGameState seen = *state;
        seen.clientIdx = c.clientSeat;
        Poker::CAnimationEvent event(c.kind);
        event.seatIdx = c.eventSeat;
        window->onPlayerFundsEvent(seen, event);
        EXPECT_EQ(c.cleared ? 0u : 5150u, stake->savedGameId());
    }
    window->destroy();
}

}  // namespace reloadreentry
