// The rebuy, double rebuy and add-on buttons of a tournament table: the
// general question, the price question with the balance, and the purchase
// checked again when it goes out; read back on the wire of the test room.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_cpp/forms/table/TableRoomFixture.h"
#include "common/game/Seat.h"
#include "common/records/ClubInfo.h"
#include "common/records/TournamentInfoEx.h"

namespace rebuyconfirm {

using Poker::cdm::fieldValue;
using Poker::forms::ITableDialogCommon;
using tabletest::CCommonWindow;
using tabletest::stateWith;
using tabletest::tableInfo;
using tvl::base::CStringUtf8;
using Names = std::vector<std::string>;
using Kind = ITableDialogCommon::EPurchase;

constexpr std::uint32_t kTable = 9070;
constexpr std::uint32_t kTour = 606;
const std::set<std::string> kRequests = {"RebuyRequest", "TournamentPlayerCommand"};

class CRebuyWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    CStringUtf8 priceQuestionText(const Poker::CTournamentInfoEx& t, Kind kind) override {
        const char* name = kind == Kind::rebuy ? "rebuy" : kind == Kind::rebuy2x ? "two rebuys" : "add-on";
        return CStringUtf8((std::string("Pay for ") + name + " of " + std::to_string(t.id) + "%1%2, you have %3")
                               .c_str());
    }
    bool keepsClubBalances() override { return clubBalances; }
    bool clubBalances = false;
};

class RebuyConfirm : public tabletest::CRoomTest {
protected:
    void SetUp() override {
        CRoomTest::SetUp();
        Poker::CTournamentInfoEx tournament;
        tournament.id = kTour;
        tournament.MT = 'P';
        tournament.flags = 1u << 13;  // double rebuys
        tournament.rebuyHiChipsAmountThreshold = 5000;
        model->tournaments().updateTournamentInfoEx(tournament);
        allow(true, true);
    }
    void allow(bool rebuy, bool addon) {
        Poker::cdm::CPlayerInTournamentStatus status;
        status.tournamentId = kTour;
        status.rebuyAllowedPersonal = rebuy;
        status.addonAllowedPersonal = addon;
        status.numberOfRebuyAllowed = 2;
        model->tournaments().setPlayerInTournamentStatus(kTour, 0, status);
    }
    std::unique_ptr<CRebuyWindow> window() {
        Poker::CTableInfo table = tableInfo(kTable);
        table.tour = kTour;
        auto w = std::make_unique<CRebuyWindow>(model.get(), pump.get(), table);
        w->alive = true;
        Poker::CClientGameState s = stateWith(kTable, {{777, 0}, {kPlayerId, Poker::SEAT_DEALT}}, 1);
        s.tableState = 0;
        w->setState(s);
        return w;
    }
    Names sent() { return sentSinceLastLook(kRequests); }
    // The type of the last rebuy request sent, as its character.
    char lastRebuyType() {
        const auto m = lastOf("RebuyRequest");
        return m ? static_cast<char>(fieldValue<int>(*m, "type")) : '?';
    }
};

TEST_F(RebuyConfirm, WithoutQuestionsInTheSkinTheClickBuysAtOnce) {
    struct Case {
        const char* tag;
        char type;
    } const cases[] = {{"rebuy", 'R'}, {"rebuy2x", '2'}, {"addon", 'A'}};
    for (const Case& c : cases) {
        auto w = window();
        w->m_rebuyOfferOpen = w->m_addonOfferOpen = true;
        w->confirmRebuyOrAddon(c.tag, "&Rebuy");
        EXPECT_TRUE(w->questions.empty()) << c.tag;
        const auto request = lastOf("RebuyRequest");
        ASSERT_TRUE(request) << c.tag;
        EXPECT_EQ(c.type, static_cast<char>(fieldValue<int>(*request, "type"))) << c.tag;
        EXPECT_EQ(kTour, fieldValue<unsigned int>(*request, "tournamentId"));
        EXPECT_EQ(0u, fieldValue<unsigned int>(*request, "playerEntryIdx"));
        EXPECT_EQ(0, fieldValue<long long>(*request, "chipsAmount"));
        EXPECT_EQ(Names{"RebuyRequest"}, sent()) << c.tag;
        EXPECT_EQ(c.type == 'A', w->m_rebuyOfferOpen) << c.tag << ": only its own offer flag goes";
        EXPECT_EQ(c.type != 'A', w->m_addonOfferOpen) << c.tag;
    }
    // Not possible any more: nothing goes out, the flags stay.
    allow(false, false);
    for (const char* tag : {"rebuy", "rebuy2x", "addon"}) {
        auto w = window();
        w->m_rebuyOfferOpen = w->m_addonOfferOpen = true;
        w->confirmRebuyOrAddon(tag, "Rebuy");
        EXPECT_TRUE(w->m_rebuyOfferOpen && w->m_addonOfferOpen) << tag;
    }
    EXPECT_EQ(Names{}, sent());
}

TEST_F(RebuyConfirm, TheGeneralQuestionAcceptsOneAndFive) {
    for (int answer : {0, 1, 5, 6}) {
        auto w = window();
        w->texts["dlg.table.rebuy-or-addon-shure"] = "Sure?";
        w->texts["dlg.table.title.rebuy-or-addon-shure"] = "Rebuy or add-on";
        w->confirmRebuyOrAddon("rebuy", "Rebuy");
        ASSERT_EQ(1u, w->questions.size());
        EXPECT_EQ("Sure?", w->questions[0].text);
        EXPECT_EQ("Rebuy or add-on", w->questions[0].caption);
        w->questions[0].answer(answer);
        EXPECT_EQ(answer == 1 || answer == 5 ? Names{"RebuyRequest"} : Names{}, sent()) << answer;
    }
    // With only one of the two keys there is no general question.
    auto w = window();
    w->texts["dlg.table.rebuy-or-addon-shure"] = "Sure?";
    w->confirmRebuyOrAddon("rebuy", "Rebuy");
    EXPECT_TRUE(w->questions.empty());
    EXPECT_EQ(Names{"RebuyRequest"}, sent());
}

TEST_F(RebuyConfirm, ThePriceQuestionShowsTheBalanceAndItsOwnButtons) {
    model->playerData().setBalance('P', 12345);
    Poker::CClubInfo clubRecord;
    clubRecord.id = 55;
    clubRecord.balanceList['P'] = 0;
    model->clubs().setClub(clubRecord);
    model->clubs().setClubBalance(55, 'P', 99900);
    struct Case {
        const char* tag;
        std::string text;
        const char* yes;
        char type;
    } const cases[] = {
        {"rebuy", "Pay for rebuy of 606, you have ", "Buy one", 'R'},
        {"rebuy2x", "Pay for two rebuys of 606, you have ", "Buy one", '2'},
        {"addon", "Pay for add-on of 606, you have ", "Add on", 'A'},
    };
    for (const Case& c : cases) {
        auto w = window();
        w->texts["confirmation-message.table.make-rebuy.price"] = "x";
        w->texts["confirmation-message.table.make-addon.price"] = "x";
        w->texts["confirmation-message.table.make-rebuy.yes"] = "Buy one";
        w->texts["confirmation-message.table.make-addon.yes"] = "Add on";
        w->confirmRebuyOrAddon(c.tag, "&Rebuy && more");
        ASSERT_EQ(1u, w->questions.size()) << c.tag;
        const auto& q = w->questions[0];
        EXPECT_EQ(0u, q.text.find(c.text)) << q.text;
        EXPECT_NE(std::string::npos, q.text.find("123")) << "the player's own balance: " << q.text;
        EXPECT_EQ(std::string::npos, q.text.find('%')) << q.text;
        EXPECT_EQ("Rebuy && more", q.caption) << "the first '&' goes";
        EXPECT_EQ(c.yes, q.yes);
        EXPECT_EQ("", q.no) << "no text in the skin: the box's own";
        EXPECT_EQ(Names{}, sent()) << c.tag << ": nothing before the answer";
        q.answer(6);
        EXPECT_EQ(Names{}, sent());
        w->questions.clear();
        w->confirmRebuyOrAddon(c.tag, "Rebuy");
        w->questions[0].answer(5);
        EXPECT_EQ(c.type, lastRebuyType()) << c.tag;
        EXPECT_EQ(Names{"RebuyRequest"}, sent()) << c.tag;
    }

    // A club tournament shows the club balance only where the model keeps them.
    Poker::CTournamentInfoEx club = model->tournaments().getTournamentInfo(kTour);
    club.club = 55;
    model->tournaments().updateTournamentInfoEx(club);
    ASSERT_EQ(99900, model->clubs().getClubBalance(55, 'P'));
    for (bool kept : {false, true}) {
        auto w = window();
        w->clubBalances = kept;
        w->texts["confirmation-message.table.make-rebuy.price"] = "x";
        w->confirmRebuyOrAddon("rebuy", "Rebuy");
        ASSERT_EQ(1u, w->questions.size());
        EXPECT_EQ(kept, w->questions[0].text.find("999") != std::string::npos) << "kept " << kept << ": " << w->questions[0].text;
        EXPECT_EQ(!kept, w->questions[0].text.find("123") != std::string::npos) << w->questions[0].text;
    }
}

TEST_F(RebuyConfirm, ThePurchaseIsCheckedAgainWhenThePriceIsAccepted) {
    // The rebuy period ended while the price question was open.
    auto w = window();
    w->texts["confirmation-message.table.make-rebuy.price"] = "x";
    w->confirmRebuyOrAddon("rebuy", "Rebuy");
    allow(false, true);
    w->questions[0].answer(1);
    // The window went while the question was open.
    allow(true, true);
    auto closed = window();
    closed->texts["confirmation-message.table.make-addon.price"] = "x";
    closed->confirmRebuyOrAddon("addon", "Add-on");
    closed->alive = false;
    closed->questions[0].answer(1);
    auto gone = window();
    gone->texts["confirmation-message.table.make-addon.price"] = "x";
    gone->confirmRebuyOrAddon("addon", "Add-on");
    const auto answer = gone->questions[0].answer;
    gone.reset();
    answer(1);
    EXPECT_EQ(Names{}, sent());
}

TEST_F(RebuyConfirm, LeavingClearsBothOffersAndSendsCommandSeven) {
    auto w = window();
    w->texts["confirmation-message.table.make-rebuy.price"] = "x";
    w->m_rebuyOfferOpen = w->m_addonOfferOpen = true;
    w->confirmRebuyOrAddon("leave", "Leave");
    EXPECT_TRUE(w->questions.empty()) << "no price question";
    EXPECT_FALSE(w->m_rebuyOfferOpen);
    EXPECT_FALSE(w->m_addonOfferOpen);
    const auto command = lastOf("TournamentPlayerCommand");
    ASSERT_TRUE(command);
    EXPECT_EQ(7u, fieldValue<unsigned int>(*command, "command"));
    EXPECT_EQ(kTour, fieldValue<unsigned int>(*command, "tournamentId"));
    EXPECT_EQ(Names{"TournamentPlayerCommand"}, sent());

    for (const char* tag : {"Rebuy", "rebuy ", "", "other"}) window()->confirmRebuyOrAddon(tag, "X");
    EXPECT_EQ(Names{}, sent()) << "tags compare exactly";
}

TEST_F(RebuyConfirm, TheMenusRebuyAsksItsOwnQuestion) {
    struct Case {
        bool twice;
        bool twiceText;
        const char* text;
        char type;
    } const cases[] = {
        {false, true, "One more?", 'R'},
        {true, true, "Two more?", '2'},
        {true, false, "One more?", '2'},
    };
    for (const Case& c : cases) {
        auto w = window();
        w->texts["confirmation-message.tournament.rebuy"] = "One more?";
        if (c.twiceText) w->texts["confirmation-message.tournament.rebuy-2x"] = "Two more?";
        w->m_rebuyOfferOpen = true;
        w->confirmMenuRebuy(c.twice);
        ASSERT_EQ(1u, w->questions.size());
        EXPECT_EQ(c.text, w->questions[0].text);
        EXPECT_EQ("Table 50", w->questions[0].caption);
        w->questions[0].answer(0);
        EXPECT_TRUE(w->m_rebuyOfferOpen);
        w->confirmMenuRebuy(c.twice);
        w->questions[1].answer(1);
        EXPECT_FALSE(w->m_rebuyOfferOpen);
        EXPECT_EQ(c.type, lastRebuyType());
        EXPECT_EQ(Names{"RebuyRequest"}, sent());
    }
}

}  // namespace rebuyconfirm
