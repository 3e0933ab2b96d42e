// The window caption, the window title and the texts drawn on the table,
// from the table record, the tournament and the skin's texts.

#include <gtest/gtest.h>

#include <map>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <memory>
#include <string>

#include "TableGraphicsStub.h"
#include "TableTestSupport.h"
#include "client_cpp/clientcore/app/ProductSwitches.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/Money.h"
#include "gui/base/guiskinls.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"

using Poker::gui::ITableDialogBase;
using tabletest::ModelFixture;
using tvl::base::CStringUtf8;

namespace {

// Keeps the table's text items as the drawn table would.
struct TextGraphics : tabletest::CStubTableGraphics {
    void setTableText(const char* item, const CStringUtf8& text) override { items[item] = text.c_str(); }
    std::map<std::string, std::string> items;
};

struct CountingScene : Poker::gui::ITableScene {
    bool isAnimating() const override { return false; }
    void stopAnimation() override {}
    bool turnSeats(std::uint32_t) override { return false; }
    void update() override { ++updates; }
    void animateEvent(const Poker::CAnimationEvent&) override {}
    void redrawTexts() override { ++textUpdates; }
    int updates = 0;
    int textUpdates = 0;
};

// The window's skin texts: the test's table, nothing global.
class MapSkin : public Poker::gui::CSkinLS {
public:
    Poker::CStringsBundle& getTextTable() const override { return m_table; }

private:
    mutable Poker::CStringsBundle m_table;
};

class CaptionTable : public ITableDialogBase {
public:
    explicit CaptionTable(Poker::cdm::CClientDataModel* model)
        : items((setTableGraphics(new TextGraphics), static_cast<TextGraphics*>(tableGraphics())->items)),
          m_model(model) {
        setTableScene(new CountingScene);
    }
    Poker::gui::ITableGraphics* createTableGraphicsData() override { return new TextGraphics; }
    Poker::gui::ITableScene* createTableScene() override { return new CountingScene; }
    Poker::gui::CGameDataHelperBase* createGameDataHelper(const Poker::CTableInfo& table, std::uint32_t entry,
                                                          bool isReplay) override {
        return new Poker::gui::CGameDataHelper(table, entry, m_model, isReplay, false);
    }
    CStringUtf8 tableText(const CStringUtf8& key) const override {
        auto it = texts.find(key.c_str());
        return CStringUtf8(it == texts.end() ? key.c_str() : it->second.c_str());
    }
    bool hasTableText(const CStringUtf8& key) const override { return texts.count(key.c_str()) != 0; }
    CStringUtf8 windowTitle() const override { return CStringUtf8(title.c_str()); }
    void setWindowTitle(const CStringUtf8& text) override {
        title = text.c_str();
        ++titleSets;
    }
    bool ownsWindowTitle() const override { return ownsTitle; }
    const Poker::gui::CSkinLS* tableSkin() const override { return &m_skin; }
    // The skin's own texts, as its text file has them ("key:=text" lines).
    void setSkinTexts(const QByteArray& lines) {
        QTemporaryDir dir;
        const QString path = dir.path() + "/skin.txt";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
        file.close();
        m_skin.getTextTable().loadFromFile(CStringUtf8(path.toUtf8().constData()));
    }
    std::uint32_t defaultOrientation() const override { return kLandscape; }
    bool hasPortraitTableNode() const override { return false; }
    ITableDialogBase* findRegisteredTableDialog(const CStringUtf8&) const override { return nullptr; }

    void drawGame(std::uint32_t gameId) {
        auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(gameId, 2, 6));
        gameDataHelper()->setDrawingState(state);
    }
    CountingScene& scene() { return *static_cast<CountingScene*>(tableScene()); }

    std::map<std::string, std::string> texts;
    // The text items that reached the table graphics.
    std::map<std::string, std::string>& items;
    std::string title;
    int titleSets = 0;
    bool ownsTitle = true;

private:
    Poker::cdm::CClientDataModel* m_model;
    MapSkin m_skin;
};

std::string money(std::int64_t amount, std::int32_t moneyType) {
    return Poker::formatMoney(amount, moneyType, true, true, false, Poker::MONEY_TYPE_NONE).c_str();
}

struct CaptionTest : ::testing::Test {
    CaptionTest() : table(f.table(6)) {
        Poker::g_gameTypeConverter.setItems(std::vector<Poker::CValueTextConverter::CItem>{
            {'H', "gt.holdem", "Hold'em", "%1"}, {35, "gt.mixed", "Mixed", "%1"}});
        Poker::g_potTypeConverter.setItems(
            std::vector<Poker::CValueTextConverter::CItem>{{'L', "pt.limit", "Limit", "%1"}});
        table.name = "Ara";
        table.GT = 'H';
        table.PType = 'L';
        table.MT = 'R';
        table.blindsSmall = 5;
        table.blindsBig = 10;
        window.texts = {{"dlg.table.window-caption.base", "[%1: %2]"},
                        {"dlg.table.window-caption.base.stakes", "stakes %1"},
                        {"dlg.table.window-caption.base.ante", "ante %1"},
                        {"dlg.table.tablegraphics.hand", "Hand"},
                        {"dlg.table.label-table-stakes", "%1/%2"},
                        {"dlg.table.label-table-game-pot-type", "%1 (%2)"}};
    }
    ~CaptionTest() override {
        Poker::g_gameTypeConverter.clear();
        Poker::g_potTypeConverter.clear();
    }
    void open() {
        f.model.tables().updateTable(table);
        window.initTable(table, 0, false);
    }

    ModelFixture f;
    Poker::CTableInfo table;
    CaptionTable window{&f.model};
};

}  // namespace

TEST_F(CaptionTest, CashTableCaptionGetsStakesAnteAndHandLines) {
    table.ante = 2;
    open();
    window.drawGame(5);
    const std::string base = "[Ara: Hold'em Limit]";
    // The stakes text is the table's own formatting of its blinds.
    const std::string stakes =
        "stakes " + std::string(window.gameDataHelper()->formatStakes(*window.tableSkin()).c_str());
    {
        apptest::CProductSwitches on;
        on.set("useHandNumOnTable", true);
        window.updateCaption();
        EXPECT_EQ(base + " " + stakes + " ante " + money(2, 'R'), window.title) << "no hand number with the labels";
        EXPECT_EQ(base + "\n" + stakes + "\nante " + money(2, 'R'), window.items["table-info"]);
        EXPECT_EQ(window.items["table-info"], window.items["table-info-tournament"]);
    }
    window.updateCaption();
    EXPECT_EQ(base + " Hand 5 " + stakes + " ante " + money(2, 'R'), window.title)
        << "a hand text without %1 gets a blank and the number";
    EXPECT_EQ("Ara", window.items["table-name"]);
    EXPECT_EQ(money(5, 'R') + "/" + money(10, 'R'), window.items["table-stakes"]);
    EXPECT_EQ("Hold'em (Limit)", window.items["table-game-type"]);
    EXPECT_EQ("Hold'em (Limit)", window.items["table-game-type-tournament"]);
    EXPECT_EQ(2, window.scene().textUpdates) << "the scene redraws its texts after each caption";

    // The same caption again does not touch the title.
    const int sets = window.titleSets;
    window.updateCaption();
    EXPECT_EQ(sets, window.titleSets);
    // A window that does not own its title keeps it.
    window.ownsTitle = false;
    window.title = "theirs";
    window.updateCaption();
    EXPECT_EQ("theirs", window.title);
}

TEST_F(CaptionTest, MixedCashTableHasNeitherStakesNorAnteLine) {
    table.GT = 35;
    table.ante = 2;
    window.texts["dlg.table.window-caption.base.mixed-cash-table"] = "{%1 / %2}";
    window.texts["dlg.table.label-short-enum.gt.mixed"] = "MIX";
    window.texts.erase("dlg.table.tablegraphics.hand");
    // The poker helper puts the game's place in the mixed batch in.
    window.setSkinTexts("dlg.table.window-caption.base.mixed-table:=%1 #%3/%4\n"
                        "dlg.table.label-table-game-type.mixed-game:=%1 %2 of %3\n");
    open();
    auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(4, 2, 6));
    state->mixedBatchCurrent = 2;
    state->mixedBatchTotal = 8;
    window.gameDataHelper()->setDrawingState(state);
    window.updateCaption();
    EXPECT_EQ(0u, window.title.find("{Ara / ")) << window.title;
    EXPECT_NE(std::string::npos, window.title.find("} #2/8")) << window.title;
    EXPECT_EQ(std::string::npos, window.title.find("stakes")) << window.title;
    EXPECT_EQ(std::string::npos, window.title.find("ante")) << window.title;
    EXPECT_EQ("MIX 2 of 8 (Limit)", window.items["table-game-type"]);
}

TEST_F(CaptionTest, TournamentTemplateReplacesEveryPlaceholderAndBecomesTheTitle) {
    table.tour = 9;
    Poker::CTournamentInfoEx tournament;
    tournament.id = 9;
    tournament.name = "Sunday";
    tournament.MT = 'R';
    tournament.buyIn = 100;
    tournament.entryFee = 10;
    f.model.tournaments().updateTournamentInfoEx(tournament);
    window.texts["dlg.table.window-caption.tournament-table.new"] =
        "{hand-id}|{buy-in}|{small-blind}/{big-blind}|{ante}|{table-id}|{hand-id}";
    window.texts["dlg.table.window-caption.table-name-extended"] = "never %1 %2";
    open();
    window.drawGame(77);
    window.updateCaption();
    const std::string blinds = money(window.gameDataHelper()->getCurrentSmallBlind(), 'T') + "/" +
                               money(window.gameDataHelper()->getCurrentBigBlind(), 'T');
    EXPECT_EQ("77|" + money(110, 'R') + "|" + blinds + "|" + money(0, 'T') + "|50|77", window.title);
    EXPECT_EQ(window.title, window.items["table-info-tournament"]) << "no hand-number line";
}

TEST_F(CaptionTest, ClubTableShowsItsRestriction) {
    window.texts["dlg.table.label-table-gps-ip-restriction"] = "GPS+IP";
    window.texts["dlg.table.label-table-ip-restriction"] = "IP";
    window.texts["dlg.table.label-table-gps-restriction"] = "GPS";
    struct Case {
        char ip;
        char gps;
        std::string text;
    } const cases[] = {{'E', 'E', "GPS+IP"}, {'E', '_', "IP"}, {'_', 'E', "GPS"}};
    table.club = 4;
    for (const Case& c : cases) {
        table.ipRestrictionMode = c.ip;
        table.gpsRestrictionMode = c.gps;
        open();
        window.updateCaption();
        EXPECT_EQ(c.text, window.items["table-restriction"]) << c.ip << c.gps;
    }
}

TEST(TableCaptionCounts, FormatTwoCounts) {
    struct Case {
        const char* format;
        std::string expected;
    } const cases[] = {
        {"%1 of %2", "7 of 18446744073709551615"},
        {"%2/%1 100%% %x", "18446744073709551615/7 100% x"},
        {"end%", "end"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ITableDialogBase::formatTwoCounts(CStringUtf8(c.format), 7, ~std::uint64_t(0)).c_str())
            << c.format;
}

TEST_F(CaptionTest, StackInBlindsOnTournamentBlindGamesRoundsHalvesAway) {
    table.tour = 9;
    open();
    window.gameDataHelper()->m_tournamentLevelState.currentBigBlind = 100;
    EXPECT_EQ("12", std::string(window.stackInBlindsText(1249).c_str()));
    EXPECT_EQ("13", std::string(window.stackInBlindsText(1250).c_str()));
    window.texts["dlg.table.stack-in-blinds"] = "%1 BB";
    EXPECT_EQ("0 BB", std::string(window.stackInBlindsText(49).c_str()));

    // Not a blind game, or a cash table: nothing.
    table.GT = 70;
    open();
    EXPECT_TRUE(window.stackInBlindsText(1250).empty());
    table.GT = 'H';
    table.tour = 0;
    open();
    EXPECT_TRUE(window.stackInBlindsText(1250).empty());
}

TEST_F(CaptionTest, BackgroundFollowsTheKindOfTable) {
    open();
    EXPECT_STREQ("background", window.getBackgroundName().c_str());
    table.tour = 9;
    Poker::CTournamentInfoEx tournament;
    tournament.id = 9;
    f.model.tournaments().updateTournamentInfoEx(tournament);
    open();
    EXPECT_STREQ("background_tournament", window.getBackgroundName().c_str());
    Poker::cdm::CPlayerInTournamentStatus status;
    status.finalTournamentTableId = ModelFixture::kTable;
    f.model.tournaments().setPlayerInTournamentStatus(9, 0, status);
    EXPECT_STREQ("background_final_tournament", window.getBackgroundName().c_str());
    tournament.TT = 'P';
    f.model.tournaments().updateTournamentInfoEx(tournament);
    EXPECT_STREQ("background_spin_and_go", window.getBackgroundName().c_str());
}
