// The tournament's messages at the table window: the end with or without a
// prize (which box, and who closes the window afterwards), a won shoot-out
// round, and the prizes for pocket-card combinations.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client_cpp/forms/table/TableCommonSupport.h"
#include "common/records/TournamentInfoEx.h"

namespace tournamentend {

using Poker::forms::ITableDialogCommon;
using tabletest::CCommonWindow;
using tabletest::stateWith;
using tabletest::tableInfo;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kTable = 90;
constexpr std::uint32_t kTour = 12;

struct CShown {
    std::string kind;  // "rematch", "skinned", "plain"
    std::string node;
    std::string text;
    std::string caption;
    ITableDialogCommon::TAnswer done;
    bool modal = false;
};

class CEndWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    bool hasDialogNode(const CStringUtf8& node) override { return nodes.count(node.c_str()) != 0; }
    void showRematchDialog(const CStringUtf8& node, const CStringUtf8& text, const CStringUtf8& caption,
                           std::uint32_t tour, const TAnswer& done) override {
        shown.push_back({"rematch", node.c_str(), text.c_str(), caption.c_str(), done, true});
        rematchTournaments.push_back(tour);
    }
    void showSkinnedMessageBox(const CStringUtf8& node, const CStringUtf8& text, const CStringUtf8& caption,
                               const TAnswer& done, bool modal) override {
        shown.push_back({"skinned", node.c_str(), text.c_str(), caption.c_str(), done, modal});
    }
    void showServerBox(EBoxKind, const CStringUtf8& text, const CStringUtf8& caption, const TAnswer& done) override {
        shown.push_back({"plain", "", text.c_str(), caption.c_str(), done, false});
    }
    bool hasRematchOffer(std::uint32_t) override { return offer; }
    bool isPhoneLayoutWindow() override { return phone; }
    CStringUtf8 textLanguage() override { return "en"; }
    Poker::CTournamentInfoEx tableTournament() override { return tournament; }
    void closeAllMessageBoxes() override { ++boxesClosed; }
    void startCommonTimer(int id, unsigned, bool) override { timers.push_back(id); }
    void bringWindowToFront() override { ++fronts; }

    std::set<std::string> nodes;
    std::vector<CShown> shown;
    std::vector<std::uint32_t> rematchTournaments;
    bool offer = false;
    bool phone = false;
    Poker::CTournamentInfoEx tournament;
    int boxesClosed = 0;
    std::vector<int> timers;
    int fronts = 0;
};

Poker::CTableInfo tournamentTable(std::uint32_t flags = 0) {
    Poker::CTableInfo t = tableInfo(kTable, flags);
    t.tour = kTour;
    return t;
}

TEST(TournamentEnd, TheMessageBoxFollowsTheOfferAndTheSkin) {
    struct Case {
        const char* label;
        bool rematchAlways;
        bool offer;
        bool skinHasRematch;
        bool phone;
        const char* node;
    } const cases[] = {
        {"no offer: the plain box even with the rematch node", false, false, true, false, "/tourskinmsgbox"},
        {"an offer with the rematch node", false, true, true, false, "/rematch-dialog"},
        {"an offer without the rematch node", false, true, false, false, "/tourskinmsgbox"},
        {"rematch always", true, false, true, false, "/rematch-dialog"},
        {"on a phone", true, false, true, true, "/rematch-dialog_xphone"},
        {"on a phone without offer", false, false, true, true, "/tourskinmsgbox_xphone"},
    };
    for (const Case& c : cases) {
        dlgtest::CModel m;
        CEndWindow w(m.model.get(), m.pump.get(), tournamentTable());
        w.tournament.id = kTour;
        w.offer = c.offer;
        w.phone = c.phone;
        if (c.skinHasRematch) w.nodes = {"/rematch-dialog", "/rematch-dialog_xphone"};
        w.texts["dlg.tourskinmsgbox.caption"] = "Tournament";
        w.showTournamentEndWithPrize("You won 5.00", c.rematchAlways);
        ASSERT_EQ(1u, w.shown.size()) << c.label;
        EXPECT_EQ(c.node, w.shown[0].node) << c.label;
        EXPECT_EQ("You won 5.00", w.shown[0].text);
        EXPECT_EQ("Tournament", w.shown[0].caption);
        EXPECT_EQ(std::vector<std::uint32_t>{kTour}, w.rematchTournaments);
        EXPECT_EQ(1, w.boxesClosed) << "older boxes go first";
        EXPECT_EQ(1, w.fronts);
        EXPECT_TRUE(w.m_prizeMessageText.empty()) << "the text was shown";
    }
}

TEST(TournamentEnd, OnlyASpinAndGoTableClosesAfterItsEndMessage) {
    struct Case {
        const char* label;
        char type;
        char prizes;
        bool closes;
    } const cases[] = {
        {"spin and go", 'G', 'P', true},
        {"another prize kind", 'G', 'T', false},
        {"another tournament", 'S', 'P', false},
    };
    for (const Case& c : cases) {
        for (int answer : {0, 1, 6}) {
            dlgtest::CModel m;
            CEndWindow w(m.model.get(), m.pump.get(), tournamentTable());
            w.tournament.TT = c.type;
            w.tournament.prizeDistribution = c.prizes;
            w.showTournamentEndWithoutPrize("Out in 7th place", false);
            ASSERT_EQ(1u, w.shown.size());
            EXPECT_TRUE(w.m_tournamentMessageShown);
            // The table closing meanwhile leaves the window to the message.
            w.handleTableClosedMessage();
            EXPECT_TRUE(w.timers.empty()) << c.label;
            w.shown[0].done(answer);
            EXPECT_FALSE(w.m_tournamentMessageShown);
            EXPECT_TRUE(w.closed.empty()) << "the close waits for the event loop";
            w.runDeferred();
            EXPECT_EQ(c.closes ? std::vector<int>{-1} : std::vector<int>{}, w.closed) << c.label << " " << answer;
        }
    }
}

TEST(TournamentEnd, AWonShootoutRoundClosesTheWindowAfterItsBox) {
    for (bool phone : {false, true}) {
        dlgtest::CModel m;
        CEndWindow w(m.model.get(), m.pump.get(), tournamentTable());
        w.phone = phone;
        w.texts["dlg.tour.shootout.round-winner"] = "You won the round";
        w.texts["dlg.tour.shootout.round-winner.caption"] = "Shoot-out";
        w.showTournamentShoutoutRoundEndAsWinner();
        ASSERT_EQ(1u, w.shown.size());
        EXPECT_EQ("skinned", w.shown[0].kind);
        EXPECT_EQ(phone ? "/tourskinmsgbox_xphone" : "/tourskinmsgbox", w.shown[0].node);
        EXPECT_EQ("You won the round", w.shown[0].text);
        EXPECT_EQ("Shoot-out", w.shown[0].caption);
        EXPECT_TRUE(w.shown[0].modal);
        EXPECT_TRUE(w.m_tournamentMessageShown);
        w.shown[0].done(0);
        w.runDeferred();
        EXPECT_EQ(std::vector<int>{-1}, w.closed);
        EXPECT_FALSE(w.m_tournamentMessageShown);
    }
}

TEST(TournamentEnd, PocketCardsPrizes) {
    struct Case {
        const char* value;
        bool skinNode;
        const char* kind;  // nullptr: nothing shown
        const char* text;
    } const cases[] = {
        {"3", true, "skinned", "Prize: 3 more keys"},
        {" 1 ", false, "plain", "Prize: 1 more key"},
        {"abc", false, "plain", "Prize: keys abc"},
        {"99999999999", false, "plain", "Prize: keys 99999999999"},
        {"   ", true, nullptr, ""},
        {"", false, nullptr, ""},
    };
    for (const Case& c : cases) {
        dlgtest::CModel m;
        CEndWindow w(m.model.get(), m.pump.get(), tournamentTable());
        if (c.skinNode) w.nodes = {"/pocket_cards_prize_msgbox"};
        w.texts["common-string.number-of-additional-keys-ending0"] = "%1 more keys";
        w.texts["common-string.number-of-additional-keys-ending1"] = "%1 more key";
        w.texts["common-string.pocket-cards-combination-prize.keys"] = "keys %1";
        w.texts["common-string.pocket-cards-combination-prize.text"] = "Prize: %1";
        w.texts["common-string.pocket-cards-combination-prize.caption"] = "Pocket cards";
        w.showPocketCardsPrizeMessage(c.value);
        if (c.kind == nullptr) {
            EXPECT_TRUE(w.shown.empty()) << "'" << c.value << "'";
            continue;
        }
        ASSERT_EQ(1u, w.shown.size()) << c.value;
        EXPECT_EQ(c.kind, w.shown[0].kind) << c.value;
        EXPECT_EQ(c.text, w.shown[0].text) << c.value;
        EXPECT_EQ("Pocket cards", w.shown[0].caption);
        EXPECT_FALSE(w.shown[0].modal);
        if (c.skinNode) EXPECT_EQ("/pocket_cards_prize_msgbox", w.shown[0].node);
    }
}

TEST(TournamentEnd, TournamentPocketCardsPrizesNameTheSeatedWinner) {
    struct Case {
        const char* value;
        std::uint32_t flags;
        const char* name;
    } const cases[] = {
        {"777", 0, "P2"},
        {"778", 0, "778"},
        {"0", 0, "0"},
        {"777", 0x40, "777"},
        {"-777", 0, "-777"},
        {"Lucky Joe", 0, "Lucky Joe"},
    };
    for (const Case& c : cases) {
        dlgtest::CModel m;
        CEndWindow w(m.model.get(), m.pump.get(), tournamentTable(c.flags));
        w.nodes = {"/tournament_pocket_cards_prize_msgbox"};
        w.setState(stateWith(kTable, {{0, 0}, {777, 0}, {4242, 0}}, 2));
        w.texts["common-string.tournament-pocket-cards-combination-prize.text"] = "%1 wins the prize";
        w.showTournamentPocketCardsPrizeMessage(c.value);
        ASSERT_EQ(1u, w.shown.size()) << c.value;
        EXPECT_EQ(std::string(c.name) + " wins the prize", w.shown[0].text) << c.value;
        EXPECT_EQ("/tournament_pocket_cards_prize_msgbox", w.shown[0].node);
        EXPECT_EQ("common-string.tournament-pocket-cards-combination-prize.caption", w.shown[0].caption);
    }
}

}  // namespace tournamentend
