// The information text of a table: the skin's lines of a cash table with the
// server's disconnect time, a tournament's seating or running lines (stakes,
// place, disconnect time, next level) and the lobby pointer, the mixed-game
// lines, all written into a real widget rich edit that records what reached
// it and in which font.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextBrowser>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableInfoTextBuilder.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinls.h"
#include "gui/table/GameDataHelperBase.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclrichedit.h"
#include "utils/PokerFormatter.h"

namespace infotexttest {

using tvl::base::CStringUtf8;
using Poker::utils::CTableInfoTextBuilder;

constexpr std::uint32_t kTable = 7301;
constexpr std::uint32_t kTournament = 8801;
constexpr std::uint32_t kClient = 5150;
constexpr std::int64_t kNow = 1800000000;
const char kPatternKey[] = "dlg.table.info.mixed-game-type";

// Texts of their own, so that every line shows which key wrote it.
class CTexts : public Poker::gui::CSkinLS {
public:
    explicit CTexts(bool withGamePattern) {
        m_table.withBundle([withGamePattern](Poker::CStringBundle& b) {
            const std::pair<const char*, const char*> texts[] = {
                {"dlg.table.info.tourn-seating", "Seating"},
                {"dlg.table.info.tourn-additional-info-is-in-lobby", "See the lobby"},
                {"dlg.table.info.tourn-curr-stakes", "Stakes %1"},
                {"dlg.table.info.tourn-curr-unit-cost", "Unit %1"},
                {"dlg.table.info.tourn-curr-place", "Place %1 of %2"},
                {"common-string.table.additional-time", "Reconnect %1"},
                {"dlg.table.info.tourn-next-level-blinds", "Next in %1: %2"},
                {"dlg.table.info.tourn-next-level-unit-cost", "Next unit in %1: %2"},
                {"common-string.table-stakes-chinese-fmt-ext", "[%1 pt]"},
                {"common-string.tournament.unit-cost-ante-fmt", "%1+a%2"},
                {"common-string.tournament.stakes-ante-only-no-ante-fmt", "AO(%1)"},
                {"common-string.tournament.blinds-no-ante-fmt", "B(%1/%2)"},
                {"common-string.tournament.stakes-ante-only-fmt", "AO(%1,a%2)"},
                {"common-string.tournament.blinds-fmt", "B(%1/%2,a%3)"},
                {"common-string.seconds.short", "%1 s"},
                {"dlg.table.info.mixed-game-type-list-title", "Mix %1"},
            };
            for (const auto& t : texts) b.setString(t.first, t.second);
            if (withGamePattern) b.setString(kPatternKey, "* %1 | %2");
        });
    }
    Poker::CStringsBundle& getTextTable() const override { return m_table; }

private:
    mutable Poker::CStringsBundle m_table;
};

// A widget rich edit that records each appended text with the italic state
// it was written in.
struct CNoEditEvents : Poker::scl::IRichEditEvents {};
CNoEditEvents g_noEditEvents;

class CRecordingEdit : public Poker::scl::CWidgetRichEdit {
public:
    CRecordingEdit() : CWidgetRichEdit(&g_noEditEvents) {}
    void appendText(const CStringUtf8& text) override {
        appended.emplace_back(text.c_str(), m_italic);
        CWidgetRichEdit::appendText(text);
    }
    void setFontItalic(bool italic) override {
        m_italic = italic;
        CWidgetRichEdit::setFontItalic(italic);
    }
    void clear() override {
        appended.clear();
        CWidgetRichEdit::clear();
    }
    std::vector<std::pair<std::string, bool>> appended;
    bool italicAtEnd() const { return m_italic; }

private:
    bool m_italic = false;
};

class CFixedClockBuilder : public CTableInfoTextBuilder {
public:
    using CTableInfoTextBuilder::CTableInfoTextBuilder;

protected:
    std::int64_t nowSeconds() const override { return kNow; }
};

std::string chips(std::int64_t amount) {
    return Poker::PokerFormatter::formatMoney(amount, 84, true, true, false).c_str();
}

class TableInfoTextBuilderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dlgtest::app();
        configtest::builtInTexts();
    }

    void SetUp() override {
        // Only the texts of this test decide whether the game pattern exists.
        Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& b) { b.removeString(kPatternKey); });
        ASSERT_TRUE(m_dir.isValid());
        skin("<res><texts><text type=\"table-info\" text=\"info.txt\" main=\"{t}\"/></texts></res>",
             "Welcome\nKeep your seat {t} s, not {t} s\n\nBe nice\n");
        m_model.playerData().setPlayerId(kClient);
        configure(30, "");
        m_form.createTopLevelForm(nullptr);
        Poker::scl::CPosition position(0, 0, 300, 60, 0, 0);
        position.widthSet = position.heightSet = true;
        m_edit.applySkin(&m_form, position, CStringUtf8(), Poker::scl::CFont(), 0, 11655);
    }

    // The table skin's document and its information text file.
    void skin(const char* res, const char* lines) {
        writeFile("res.xml", res);
        writeFile("info.txt", lines);
        m_provider.setRootPath(CStringUtf8(m_dir.path().toUtf8().constData()));
        m_loader.loadDocument(CStringUtf8((m_dir.path() + "/res.xml").toUtf8().constData()));
    }
    void writeFile(const QString& name, const char* text) {
        QFile file(m_dir.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // The server's disconnect time and mixed games.
    void configure(std::uint32_t timeout, const std::string& mixedGames) {
        const configtest::Doc doc("<config><custom-options/><rate-table/><property-uint name=\"TmpDisconnectTimeout\" "
                                  "value=\"" + std::to_string(timeout) + "\"/><mixed-games>" + mixedGames +
                                  "</mixed-games></config>");
        m_model.miniConfig().configure(doc.root, ++m_version);
    }

    static Poker::CTableInfo table(std::uint32_t tournament, std::int32_t gameType) {
        Poker::CTableInfo info;
        info.tableId = kTable;
        info.tour = tournament;
        info.GT = gameType;
        info.seats = 6;
        return info;
    }

    void tournament(std::int32_t state, const char* mixedName = "") {
        Poker::CTournamentInfoEx t;
        t.id = kTournament;
        t.state = state;
        t.mixedGameTypeName = mixedName;
        m_model.tournaments().updateTournamentInfoEx(t);
    }

    void level(std::int64_t blind, std::int64_t ante, std::int64_t nextBlind, std::int64_t nextAnte,
               std::int32_t levelTime, std::int64_t receivedAt) {
        Poker::cdm::CTournamentExtraInfo l;
        l.level = 3;
        l.currentBlind = blind;
        l.currentBigBlind = 2 * blind;
        l.currentAnte = ante;
        l.nextBlind = nextBlind;
        l.nextBigBlind = 2 * nextBlind;
        l.nextAnte = nextAnte;
        l.levelTime = levelTime;
        l.receivedAt = receivedAt;
        m_model.tournaments().setTournamentExtraInfo(kTournament, l);
    }

    // The client seated at seat 1 of the table's current hand; with the
    // tournament's players listed, three players in and the client second
    // by chips.
    void seatClient(bool listed) {
        const std::pair<std::uint32_t, long long> players[] = {{kClient + 1, 3000}, {kClient, 2000}, {kClient + 2, 900}};
        std::vector<Poker::CPlayerInTournamentInfo> entries;
        for (const auto& p : players) {
            if (!listed && p.first == kClient) continue;
            Poker::CPlayerInTournamentInfo entry;
            entry.id = p.first;
            entry.cash = p.second;
            entry.nick = ("n" + std::to_string(p.first)).c_str();
            entries.push_back(entry);
        }
        m_model.tournaments().setTournamentPlayers(kTournament, entries);
        Poker::CClientGameState state(6);
        state.gameId = 41;
        state.tableId = kTable;
        state.tableState = 2;
        state.clientIdx = 1;
        state.seats[1].playerId = kClient;
        m_model.tables().addTableGame(kTable, 0, 41);
        m_model.games().applyGameState({}, state);
    }

    // The lines the builder appended to the view, each with its italic state.
    std::vector<std::pair<std::string, bool>> build(const Poker::CTableInfo& info, const CTexts& texts) {
        Poker::gui::CGameDataHelperBase helper(info, 0, &m_model, false, false);
        CFixedClockBuilder builder(&helper, &m_loader, &texts, &m_edit);
        builder.buildTableInfoText();
        return m_edit.appended;
    }
    std::vector<std::string> lines(const Poker::CTableInfo& info) {
        std::vector<std::string> out;
        for (const auto& line : build(info, m_texts)) out.push_back(line.first);
        return out;
    }

    QTemporaryDir m_dir;
    Poker::gui::CResFSDataProviderWithNLS m_provider;
    Poker::gui::CNLSTagProvider m_tags;
    Poker::gui::CResLoader m_loader{&m_provider, &m_tags};
    Poker::cdm::CClientDataModel m_model{CStringUtf8(), CStringUtf8(), false};
    std::int64_t m_version = 0;
    Poker::scl::CWidgetForm m_form;
    CRecordingEdit m_edit;
    CTexts m_texts{true};
    CTexts m_textsWithoutPattern{false};
};

using Lines = std::vector<std::string>;

// The skin's lines in order; the placeholder's first occurrence takes the
// disconnect time, a line without it stays, and without a disconnect time
// the line holding it is dropped. Empty lines of the file are skipped by the
// loader.
TEST_F(TableInfoTextBuilderTest, CashTableLinesTakeTheDisconnectTime) {
    EXPECT_EQ(lines(table(0, 72)), (Lines{"Welcome\n", "Keep your seat 30 s, not {t} s\n", "Be nice\n"}));
    configure(0, "");
    EXPECT_EQ(lines(table(0, 72)), (Lines{"Welcome\n", "Be nice\n"}));
    // The view shows the lines (its document drops the last line break).
    EXPECT_EQ(std::string(m_edit.getPlainText().c_str()), "Welcome\nBe nice");

    // Without a placeholder every line stays as it is.
    skin("<res><texts><text type=\"table-info\" text=\"info.txt\"/></texts></res>", "A {t}\nB\n");
    EXPECT_EQ(lines(table(0, 72)), (Lines{"A {t}\n", "B\n"}));
}

// A skin without the text node, a node without its file attribute or a file
// that cannot be read: no lines and no exception; the mixed-game lines of a
// mixed table still follow.
TEST_F(TableInfoTextBuilderTest, AMissingSkinTextGivesNoLinesButKeepsTheMixedGames) {
    configure(30, "<mixed-game name=\"Mix8\"><game type=\"gt.omaha\" pot-type=\"pt.pot-limit\"/></mixed-game>");
    Poker::CTableInfo mixed = table(0, 72);
    mixed.mixedGameTypeName = "Mix8";
    const char* const documents[] = {
        "<res/>",
        "<res><texts><text type=\"table-info\" main=\"{t}\"/></texts></res>",
        "<res><texts><text type=\"table-info\" text=\"gone.txt\"/></texts></res>",
    };
    for (const char* document : documents) {
        skin(document, "unused\n");
        std::vector<std::string> got;
        ASSERT_NO_THROW(got = lines(mixed)) << document;
        ASSERT_EQ(got.size(), 2u) << document;
        EXPECT_EQ(got[0], "Mix Mix8\n") << document;
    }
}

// A tournament being seated: the seating text and the lobby pointer; any
// state other than seating or running: the lobby pointer alone; a
// tournament that the data model does not know: nothing at all, not even
// the mixed-game lines.
TEST_F(TableInfoTextBuilderTest, TournamentStatesOtherThanRunning) {
    EXPECT_EQ(lines(table(kTournament, 72)), Lines{});
    EXPECT_EQ(std::string(m_edit.getPlainText().c_str()), "");

    struct Case {
        std::int32_t state;
        Lines expected;
    } const cases[] = {
        {'S', {"Seating\n", "See the lobby\n"}},
        {'A', {"See the lobby\n"}},
        {'G', {"See the lobby\n"}},
        {'C', {"See the lobby\n"}},
        {'D', {"See the lobby\n"}},
    };
    for (const Case& c : cases) {
        tournament(c.state);
        EXPECT_EQ(lines(table(kTournament, 72)), c.expected) << static_cast<char>(c.state);
    }
}

// A running tournament: the current stakes, the place while seated, the
// disconnect time while set, the next level with its time, the lobby
// pointer; the stakes texts follow the ante, the ante-only tables (turkish
// or ante type 'D') and the Chinese games' unit cost.
TEST_F(TableInfoTextBuilderTest, RunningTournamentLines) {
    tournament('R');
    const std::string period = Poker::PokerFormatter::formatSecondsPeriod(400, m_texts).c_str();
    const std::string next = "Next in " + period + ": ";

    // Hold'em, no ante now, an ante from the next level.
    level(100, 0, 200, 25, 500, kNow - 100);
    EXPECT_EQ(lines(table(kTournament, 72)),
              (Lines{"Stakes B(" + chips(100) + "/" + chips(200) + ")\n", "Reconnect 30\n",
                     next + "B(" + chips(200) + "/" + chips(400) + ",a" + chips(25) + ")\n", "See the lobby\n"}));

    // Seated: the client's place among the players still in; none while
    // the tournament's player list does not name the client's entry.
    seatClient(false);
    EXPECT_EQ(lines(table(kTournament, 72)),
              (Lines{"Stakes B(" + chips(100) + "/" + chips(200) + ")\n", "Reconnect 30\n",
                     next + "B(" + chips(200) + "/" + chips(400) + ",a" + chips(25) + ")\n", "See the lobby\n"}));
    seatClient(true);
    configure(0, "");
    EXPECT_EQ(lines(table(kTournament, 72)),
              (Lines{"Stakes B(" + chips(100) + "/" + chips(200) + ")\n", "Place 2 of 3\n",
                     next + "B(" + chips(200) + "/" + chips(400) + ",a" + chips(25) + ")\n", "See the lobby\n"}));
}

TEST_F(TableInfoTextBuilderTest, StakesTextsOfAnteOnlyAndChineseTables) {
    tournament('R');
    configure(0, "");
    const std::string zero = "0 s";
    Poker::CTableInfo anteType = table(kTournament, 72);
    anteType.gameAnteType = 'D';
    struct Case {
        const char* name;
        Poker::CTableInfo info;
        std::int64_t ante;
        std::int64_t nextAnte;
        Lines expected;
    } const cases[] = {
        {"turkish", table(kTournament, 75), 0, 10,
         {"Stakes AO(" + chips(100) + ")\n", "Next in " + zero + ": AO(" + chips(200) + ",a" + chips(10) + ")\n"}},
        {"ante type D", anteType, 5, 0,
         {"Stakes AO(" + chips(100) + ",a" + chips(5) + ")\n", "Next in " + zero + ": AO(" + chips(200) + ")\n"}},
        {"hold'em with ante", table(kTournament, 72), 5, 10,
         {"Stakes B(" + chips(100) + "/" + chips(200) + ",a" + chips(5) + ")\n",
          "Next in " + zero + ": B(" + chips(200) + "/" + chips(400) + ",a" + chips(10) + ")\n"}},
        {"chinese", table(kTournament, 70), 0, 3,
         {"Unit [" + chips(100) + " pt]\n", "Next unit in " + zero + ": [" + chips(200) + " pt]+a" + chips(3) + "\n"}},
        {"chinese turbo with ante", table(kTournament, 85), 2, 0,
         {"Unit [" + chips(100) + " pt]+a" + chips(2) + "\n", "Next unit in " + zero + ": [" + chips(200) + " pt]\n"}},
    };
    for (const Case& c : cases) {
        // A level update 90 seconds old with 60 seconds left: 0 seconds.
        level(100, c.ante, 200, c.nextAnte, 60, kNow - 90);
        Lines expected = c.expected;
        expected.push_back("See the lobby\n");
        EXPECT_EQ(lines(c.info), expected) << c.name;
    }
}

// The mixed game's title, then one italic line per game: the skin's pattern
// when it has one, else two spaces and a hyphen before the game and pot
// texts; a name that the configuration lacks gives the title alone. A
// mixed tournament takes the tournament's name.
TEST_F(TableInfoTextBuilderTest, MixedGameLines) {
    configure(0, "<mixed-game name=\"Mix8\"><game type=\"gt.omaha\" pot-type=\"pt.pot-limit\"/>"
                 "<game type=\"gt.razz\" pot-type=\"pt.fixed\"/></mixed-game>");
    skin("<res/>", "");
    const std::string omaha = Poker::g_gameTypeConverter.findByValue(79).text.c_str();
    const std::string razz = Poker::g_gameTypeConverter.findByValue(82).text.c_str();
    const std::string potLimit = Poker::g_potTypeConverter.findByValue('P').text.c_str();
    const std::string fixed = Poker::g_potTypeConverter.findByValue('F').text.c_str();
    ASSERT_NE(omaha, "unknown");
    ASSERT_NE(fixed, "unknown");

    Poker::CTableInfo cash = table(0, 72);
    cash.mixedGameTypeName = "Mix8";
    using Written = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(build(cash, m_texts), (Written{{"Mix Mix8\n", false},
                                             {"* " + omaha + " | " + potLimit + "\n", true},
                                             {"* " + razz + " | " + fixed + "\n", true}}));
    EXPECT_FALSE(m_edit.italicAtEnd());
    EXPECT_EQ(build(cash, m_textsWithoutPattern), (Written{{"Mix Mix8\n", false},
                                                           {"  - " + omaha + " " + potLimit + "\n", true},
                                                           {"  - " + razz + " " + fixed + "\n", true}}));

    cash.mixedGameTypeName = "Unknown mix";
    EXPECT_EQ(build(cash, m_texts), (Written{{"Mix Unknown mix\n", false}}));

    tournament('S', "Mix8");
    const std::vector<std::string> got = lines(table(kTournament, 72));
    EXPECT_EQ(got, (Lines{"Seating\n", "See the lobby\n", "Mix Mix8\n", "* " + omaha + " | " + potLimit + "\n",
                          "* " + razz + " | " + fixed + "\n"}));
}

// A rebuild keeps the reader's place in a long text; a view without a
// window is left alone.
TEST_F(TableInfoTextBuilderTest, ScrollPositionIsKeptAndAViewWithoutWindowIsLeftAlone) {
    std::string many;
    for (int i = 0; i < 60; ++i) many += "line " + std::to_string(i) + "\n";
    skin("<res><texts><text type=\"table-info\" text=\"info.txt\"/></texts></res>", many.c_str());
    m_form.qWidget()->resize(320, 80);
    m_form.qWidget()->show();
    Poker::gui::CGameDataHelperBase helper(table(0, 72), 0, &m_model, false, false);
    CFixedClockBuilder builder(&helper, &m_loader, &m_texts, &m_edit);
    builder.buildTableInfoText();
    auto* browser = qobject_cast<QTextBrowser*>(Poker::scl::WIN(m_edit).qObject());
    ASSERT_NE(browser, nullptr);
    QScrollBar* bar = browser->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 40);
    bar->setValue(40);
    builder.buildTableInfoText();
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(m_edit.appended.size(), 60u);

    CRecordingEdit unbound;
    CFixedClockBuilder idle(&helper, &m_loader, &m_texts, &unbound);
    idle.buildTableInfoText();
    EXPECT_TRUE(unbound.appended.empty());
}

}  // namespace infotexttest
