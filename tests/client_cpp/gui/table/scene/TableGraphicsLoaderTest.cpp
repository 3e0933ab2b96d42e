// The table graphics loader against small skins written for each case: game
// specific names, the shared background and felt folders, the error frame,
// seats, chips, cards and players.

#include <gtest/gtest.h>

#include <QDir>

#include "RummyTestSupport.h"
#include "SceneTestSupport.h"
#include "common/config/ValueTextConverter.h"
#include "client_cpp/gui/base/SkinTestUtil.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableGraphicsDataRummy.h"
#include "gui/table/scene/TableGraphicsLoader.h"
#include "tvl/Core/Exception.h"

using namespace Poker::gui;
using scenetest::CFakeTable;
using scenetest::CSwitchOn;
using skintest::pngBytes;
using skintest::str;
using tvl::base::CStringUtf8;

namespace {

const char* const kCards =
    "<cards><pos x=\"300\" y=\"200\"/><params upcardspace=\"20\"/>"
    "<second_set cols=\"14\" rows=\"4\"><img src=\"sheet.png\"/></second_set>"
    "<set cols=\"14\" rows=\"4\"><img src=\"sheet.png\"/></set></cards>"
    "<chips><imgm cols=\"14\" rows=\"1\"><img src=\"chips.png\"/></imgm>"
    "<bet-chips><text vSpace=\"3\"><font face=\"Arial\" size=\"9\"/></text></bet-chips>"
    "<rake text-placement=\"center\"><pos x=\"10\" y=\"20\"/></rake>"
    "<pots><pot x=\"1\" y=\"2\"/><anything x=\"3\" y=\"4\" text-placement=\"left\"/></pots></chips>";

class TableGraphicsLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_tree.write("skins/table/base/table_backgrounds/base/bg.png", pngBytes(80, 60, Qt::darkRed));
        m_tree.write("skins/table/base/Felt/base/felt.png", pngBytes(70, 50, Qt::green));
        m_tree.write("skins/table/base/Felt/base/felt_h.png", pngBytes(71, 50, Qt::green));
        m_tree.write("skins/table/base/Felt/base/felt_o.png", pngBytes(72, 50, Qt::green));
        m_tree.write("skins/table/base/Cards/face/base/sheet.png", pngBytes(14 * 10, 4 * 14, Qt::white));
        m_tree.write("skins/table/base/chips.png", pngBytes(14 * 8, 8, Qt::yellow));
        m_tree.write("skins/table/base/strings.txt",
                     "table-graphics-loader.error:=Table skin %1 is broken: %2\n");
        for (const char* kind : {"table_background", "felt", "cards", "card_back"}) {
            m_tree.writeSkin(QString("skins/%1/base").arg(kind));
        }
        m_background.SetSkinPath(m_tree.path("skins/table_background/base"));
        m_felt.SetSkinPath(m_tree.path("skins/felt/base"));
        m_cards.SetSkinPath(m_tree.path("skins/cards/base"));
        m_back.SetSkinPath(m_tree.path("skins/card_back/base"));
    }

    void writeTable(const QByteArray& graphics) {
        m_tree.writeSkin("skins/table/base", "<res><table><tablegraphics>" + graphics +
                                                 "</tablegraphics></table></res>");
        m_skin.SetSkinPath(m_tree.path("skins/table/base"));
    }

    std::unique_ptr<CTableGraphicsData> load(std::uint32_t seats = 6) {
        m_table.seats = seats;
        auto data = std::make_unique<CTableGraphicsData>(m_table, m_helperMode);
        Poker::scl::CResizeInfo rule;
        loadTableGraphics(nullptr, m_skin, m_background, m_felt, m_cards, m_back, *data, "/table", seats,
                          "background", rule);
        return data;
    }

    CStringUtf8 failure() {
        try {
            load();
        } catch (const tvl::base::ELogicError& error) {
            return CStringUtf8(error.what());
        }
        return CStringUtf8();
    }

    skintest::CContentTree m_tree;
    CFakeTable m_table;
    std::uint8_t m_helperMode = 0;
    CTableSkinsManager m_skin{0, false};
    CTableBackgroundSkinsManager m_background;
    CFeltSkinsManager m_felt;
    CCardsSkinsManager m_cards;
    CCardBackSkinsManager m_back;
};

const QByteArray kBackground = "<table_bg><img src=\"bg.png\"/></table_bg>";
// The players section needs at least one player element.
const QByteArray kOnePlayer = "<players><player id=\"1\"/></players>";

TEST_F(TableGraphicsLoaderTest, GameSpecificElementsAreChosenPerGame) {
    writeTable(kBackground +
               "<felt><img src=\"felt.png\"/></felt>"
               "<felt game=\"H\"><img src=\"felt_h.png\"/></felt>"
               "<felt game=\"79\"><img src=\"felt_o.png\"/></felt>" + kCards + kOnePlayer);
    struct CCase {
        std::uint32_t game;
        int width;
    };
    for (const CCase& c : {CCase{72, 71}, CCase{79, 72}, CCase{66, 70}}) {
        m_table.game = c.game;
        EXPECT_EQ(load()->m_felt.width(), c.width) << "game " << c.game;
    }
    EXPECT_EQ(load()->m_tableBackground.width(), 80);
}

TEST_F(TableGraphicsLoaderTest, SharedFoldersAndSkinNames) {
    // A background skin without a folder of its own falls back to "base"; a
    // source starting with "/" joins without another "/".
    m_tree.writeSkin("skins/table_background/blue");
    m_background.SetSkinPath(m_tree.path("skins/table_background/blue"));
    writeTable(QByteArray("<table_bg><img src=\"/bg.png\"/></table_bg><felt><img src=\"felt.png\"/></felt>") + kCards +
               kOnePlayer);
    EXPECT_EQ(load()->m_tableBackground.width(), 80);
    m_tree.write("skins/table/base/table_backgrounds/blue/bg.png", pngBytes(81, 60));
    EXPECT_EQ(load()->m_tableBackground.width(), 81);

    // Without the folders in the table skin, the content folder's shared
    // folders serve, "_mobile" ones on phones and tablets.
    m_tree.write("Felt/base/felt.png", pngBytes(73, 50));
    m_tree.write("Felt_mobile/base/felt.png", pngBytes(74, 50));
    QDir(QString::fromUtf8(m_tree.path("skins/table/base/Felt").c_str())).removeRecursively();
    EXPECT_EQ(load()->m_felt.width(), 73);
    skinEnvironment().idiom = ELayoutIdiom::phone;
    EXPECT_EQ(load()->m_felt.width(), 74);
    skinEnvironment().idiom = ELayoutIdiom::desktop;
}

TEST_F(TableGraphicsLoaderTest, PlainNameTakesTheFirstElement) {
    writeTable(kBackground + "<felt game=\"H\"><img src=\"felt_h.png\"/></felt>"
               "<felt game=\"79\"><img src=\"felt_o.png\"/></felt><felt><img src=\"felt.png\"/></felt>" +
               kCards + kOnePlayer);
    m_table.game = 66;
    EXPECT_EQ(load()->m_felt.width(), 71) << "the first felt element, whatever its game";
}

TEST_F(TableGraphicsLoaderTest, MissingBackgroundAndFeltAreFramedErrors) {
    writeTable("<felt><img src=\"felt.png\"/></felt>" + QByteArray(kCards));
    EXPECT_EQ(str(failure()), "Table skin " + str(m_skin.getResFilePath()) +
                                  " is broken: Error reading 'table_bg' node");
    writeTable(kBackground + kCards);
    EXPECT_EQ(str(failure()), "Table skin " + str(m_skin.getResFilePath()) + " is broken: Error reading 'felt' node");
}

TEST_F(TableGraphicsLoaderTest, SpinAndGoTablesTakeTheirOwnBackground) {
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + kOnePlayer);
    const std::string backgroundRoot = str(m_background.getSkinRootPath());
    struct CCase {
        const char* name;
        std::uint64_t tournament;
        bool spinAndGo;
        int pictureWidth;
        int expectedWidth;  // 0: the load fails with the background text
        bool readsSpinAndGo;
    };
    const CCase cases[] = {
        {"cash table", 0, false, 0, 80, false},
        {"ordinary tournament", 7, false, 0, 80, false},
        {"spin and go, the ordinary node unread", 7, true, 33, 33, true},
        {"spin and go without its picture", 7, true, 0, 0, true},
    };
    for (const CCase& c : cases) {
        m_table.tournament = c.tournament;
        m_table.spinAndGo = c.spinAndGo;
        m_table.spinAndGoBackgroundWidth = c.pictureWidth;
        m_table.spinAndGoCalls.clear();
        if (c.expectedWidth == 0) {
            EXPECT_EQ(str(failure()), "Table skin " + str(m_skin.getResFilePath()) +
                                          " is broken: Error reading 'table_bg' node")
                << c.name;
            EXPECT_EQ(m_table.spinAndGoCalls, std::vector<std::string>{"background /table " + backgroundRoot})
                << c.name;
            continue;
        }
        EXPECT_EQ(load()->m_tableBackground.width(), c.expectedWidth) << c.name;
        std::vector<std::string> expected;
        if (c.readsSpinAndGo) expected.push_back("background /table " + backgroundRoot);
        // The table information is asked for at every table, between the
        // felt and the cards.
        expected.push_back("info /table felt no-cards");
        EXPECT_EQ(m_table.spinAndGoCalls, expected) << c.name;
    }
}

TEST_F(TableGraphicsLoaderTest, CentreElements) {
    m_tree.write("skins/table/base/logo_cash.png", pngBytes(30, 10));
    m_tree.write("skins/table/base/logo.png", pngBytes(31, 10));
    m_tree.write("skins/table/base/frame.png", pngBytes(12, 12));
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + kOnePlayer +
               "<table-logo-background><img src=\"logo_cash.png\"/><pos x=\"5\" y=\"6\"/></table-logo-background>"
               "<table-logo><img src=\"logo.png\"/><pos x=\"5\" y=\"6\"/></table-logo>"
               "<colored-frame><a><img src=\"frame.png\"/><pos x=\"1\" y=\"1\"/></a><b/>"
               "<c><img src=\"frame.png\"/><pos x=\"9\" y=\"9\"/></c></colored-frame>"
               "<table-name><pos x=\"100\" y=\"10\" w=\"200\" h=\"20\" align=\"center\"/>"
               "<font face=\"Arial\" size=\"10\"/></table-name>");
    auto data = load();
    EXPECT_EQ(data->m_tableLogo.width(), 30) << "the logo named for the background";
    ASSERT_EQ(data->m_coloredFrameImages.size(), 2u) << "a frame element that does not read is skipped";
    EXPECT_EQ(data->m_coloredFrameImages[1].getPoint(), Poker::scl::CPoint(9, 9));
    EXPECT_EQ(data->m_congratulationText.m_position.x, kPositionNotGiven);
    // A placed text moves to its anchor and takes the texts the table sets.
    const auto& name = data->tableText(CTableGraphicsDataBase::kTableName);
    EXPECT_EQ(name.m_position.x, 200);
    data->setTableNameText("Oak");
    tvl::base::CStringUtf8 shown;
    data->tableText(CTableGraphicsDataBase::kTableName).getText(shown);
    EXPECT_EQ(str(shown), "Oak");
    EXPECT_LT(data->tableText(CTableGraphicsDataBase::kClubName).m_position.width, 0) << "not in the skin";

    // A safe area moves every place right and down by its left and top insets.
    m_skin.m_resLoader.setSafeAreaInsets(20, 10, 0, 0);
    data = load();
    EXPECT_EQ(data->m_coloredFrameImages[1].getPoint(), Poker::scl::CPoint(29, 19));
    EXPECT_EQ(data->tableText(CTableGraphicsDataBase::kTableName).m_position.x, 220);
    EXPECT_EQ(data->m_rakePos.y, 30);
    m_skin.m_resLoader.clearSafeAreaInsets();
}

TEST_F(TableGraphicsLoaderTest, InsuranceTextsOfAPokerTable) {
    m_tree.write("skins/table/base/shield.png", pngBytes(16, 8));
    m_tree.write("skins/table/base/strings.txt",
                 "table-graphics-loader.error:=Table skin %1 is broken: %2\n"
                 "dlg.table.tablegraphics.insurance-label:=Insured\n");
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + kOnePlayer +
               "<table-insurance><pos x=\"40\" y=\"50\" w=\"120\" h=\"14\"/>"
               "<font face=\"Arial\" size=\"9\"/></table-insurance>"
               "<insurance-label><pos x=\"10\" y=\"300\" w=\"60\" h=\"12\"/>"
               "<font face=\"Arial\" size=\"9\"/></insurance-label>"
               "<insurance-background><img src=\"shield.png\"/><pos x=\"8\" y=\"296\"/></insurance-background>");
    auto data = load();
    EXPECT_EQ(data->m_tableInsuranceText.m_position.x, 40);
    data->setTableInsuranceText("Insurance on");
    EXPECT_EQ(str(data->m_tableInsuranceText.getText()), "Insurance on");
    EXPECT_EQ(str(data->m_insuranceLabel.getText()), "Insured") << "the label's text from the skin's strings";
    EXPECT_EQ(data->m_insuranceLabel.m_position.y, 300);
    // No value in the skin: the small box anchored right and bottom.
    EXPECT_EQ(data->m_insuranceValue.m_position.width, 10);
    EXPECT_EQ(data->m_insuranceValue.m_position.hAnchor, 2u);
    EXPECT_EQ(data->m_insuranceValue.m_position.vAnchor, 2u);
    EXPECT_EQ(data->m_insuranceBackground.width(), 16);
    EXPECT_EQ(data->m_insuranceBackground.getPoint(), Poker::scl::CPoint(8, 296));

    // A skin without them: the table text stays unset whatever the table says.
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + kOnePlayer);
    data = load();
    data->setTableInsuranceText("Insurance on");
    EXPECT_EQ(str(data->m_tableInsuranceText.getText()), "");
    EXPECT_LT(data->m_tableInsuranceText.m_position.height, 0);
    EXPECT_TRUE(data->m_insuranceBackground.isNull());
    EXPECT_EQ(data->m_insuranceLabel.m_position.height, 10);
}

TEST_F(TableGraphicsLoaderTest, ChinesePointsLabelsOfThePlayerLooks) {
    m_tree.write("skins/table/base/plus.png", pngBytes(18, 9));
    m_tree.write("skins/table/base/Cards/back/base/back.png", pngBytes(10, 14));
    m_table.game = 70;
    const QByteArray points =
        "<chinese-points-text><pos x=\"10\" y=\"40\" w=\"60\" align=\"center\"/>"
        "<font face=\"Arial\" size=\"11\" color=\"#FFFFFF\"/>"
        "<positive-points color=\"#00FF01\"/><negative-points color=\"#FF0001\"/></chinese-points-text>"
        "<chinese-hand-points-info><positive><hand><img src=\"plus.png\"/><pos x=\"4\" y=\"5\"/></hand></positive>"
        "<negative><extra><font face=\"Arial\" size=\"13\"/></extra></negative></chinese-hand-points-info>";
    QByteArray cards = kCards;
    cards.replace("<set ", "<minicard src=\"back.png\"/><cards-expand-chinese x=\"10\" y=\"400\"/><second_set_chinese cols=\"14\" rows=\"4\"><img src=\"sheet.png\"/></second_set_chinese><set ");
    cards.replace("<rake ", "<rake-chinese><pos x=\"10\" y=\"20\"/></rake-chinese><rake ");
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + cards +
               "<players><chinese-won-result-text><font face=\"Arial\" size=\"15\"/></chinese-won-result-text>"
               "<player id=\"1\">" + points + "</player>"
               "<player id=\"2\" templateId=\"1\"><chinese-own-points-text><pos x=\"0\" y=\"44\"/>"
               "<font face=\"Arial\" size=\"12\"/>"
               "<negative-points color=\"#0000FF\"/></chinese-own-points-text>"
               "<own-chinese-hand-points-info/></player></players>");
    auto data = load();
    EXPECT_DOUBLE_EQ(data->m_chineseWonResultTextFont.getSize(), 15);
    EXPECT_NE(data->m_chineseLostResultTextFont.getSize(), 15.0) << "absent result fonts keep their default";
    ASSERT_EQ(data->m_playerChineseSeats.size(), 2u);
    const PlayerChineseSeatDesc& first = data->playerChineseSeatDesc(1);
    EXPECT_EQ(first.other.pointsFont.getSize(), 11.0);
    EXPECT_EQ(first.own.pointsFont.getSize(), 11.0) << "the own seat starts from the other seats' font";
    EXPECT_EQ(first.other.pointsColor(3), CResLoader::parseColorText("#00FF01"));
    EXPECT_EQ(first.own.pointsColor(-3), CResLoader::parseColorText("#FF0001"));
    const auto& hand = first.other.handPoints[ChineseSeatDesc::kPositiveHand];
    EXPECT_EQ(hand.image.width(), 18);
    EXPECT_EQ(hand.position.x, 4);
    EXPECT_EQ(first.other.handPoints[ChineseSeatDesc::kNegativeExtra].font.getSize(), 13.0);
    EXPECT_EQ(first.own.handPoints[ChineseSeatDesc::kPositiveHand].image.width(), 18)
        << "no own items: copies of the other seats' ones";
    // The second look starts from the first and overrides the own seat only.
    const PlayerChineseSeatDesc& second = data->playerChineseSeatDesc(2);
    EXPECT_EQ(second.other.pointsFont.getSize(), 11.0);
    EXPECT_EQ(second.own.pointsFont.getSize(), 12.0);
    EXPECT_EQ(second.own.negativePointsColor, CResLoader::parseColorText("#0000FF"));
    EXPECT_EQ(second.other.negativePointsColor, CResLoader::parseColorText("#FF0001"));
    EXPECT_EQ(second.own.positivePointsColor, CResLoader::parseColorText("#00FF01"));

    // At a hold'em table the labels keep their defaults.
    m_table.game = 72;
    data = load();
    EXPECT_EQ(data->playerChineseSeatDesc(1).other.positivePointsColor, 0xFF00FF00u);
    EXPECT_NE(data->m_chineseWonResultTextFont.getSize(), 15.0);
}

TEST_F(TableGraphicsLoaderTest, UnknownTimeBarTypeStopsTheLoad) {
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt><common_loadbar-props type=\"spiral\"/>" + kCards);
    EXPECT_NE(str(failure()).find("Unknown time bar type: 'spiral'"), std::string::npos);
}

TEST_F(TableGraphicsLoaderTest, SeatsOfTheLayout) {
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards +
               // A fourth element for a three-seat table is left out (seat 7 has no definition).
               "<tables><table seats=\"3\" client-seat-id=\"5\" rapid-client-seat-id=\"3\">"
               "<seats><seat id=\"3\"/><seat/><seat id=\"5\"/><seat id=\"7\"/></seats></table></tables>"
               "<seats>"
               "<seat id=\"3\" playerId=\"2\"><pos x=\"10\" y=\"20\" w=\"30\" h=\"40\"/><avatar x=\"1\" y=\"2\"/>"
               "<down-card-angle>5</down-card-angle></seat>"
               "<seat id=\"5\"><pos x=\"50\" y=\"60\"/><emptyseatimg x=\"7\" y=\"8\"/>"
               "<down-card-angle>0</down-card-angle><up-card-angle>15</up-card-angle></seat>"
               "</seats>"
               "<avatars><avatar-min-size w=\"64\" h=\"48\"/></avatars>" + kOnePlayer);
    auto data = load(3);
    ASSERT_EQ(data->m_seats.size(), 3u);
    EXPECT_EQ(data->m_clientSeatSlot, 2);
    const CSeatGraphicsData& first = data->m_seats[0];
    EXPECT_EQ(first.m_id, 3u);
    EXPECT_EQ(first.m_playerId, 2u);
    EXPECT_EQ(first.m_pos.width, 30);
    EXPECT_EQ(first.m_emptySeatPos.x, 10) << "without emptyseatimg the seat's place serves";
    EXPECT_EQ(first.m_layout.avatarPos.width, 64);
    EXPECT_EQ(first.m_layout.avatarPos.height, 48);
    EXPECT_EQ(first.m_ownLayout.avatarPos.width, 64);
    EXPECT_EQ(first.m_downCardAngle, 5);
    EXPECT_EQ(first.m_layout.upCardAngle, -90);
    EXPECT_EQ(data->m_seats[1].m_id, 0u) << "an element without id leaves its slot alone";
    EXPECT_EQ(data->m_seats[2].m_emptySeatPos.x, 7);
    EXPECT_EQ(data->m_seats[2].m_ownLayout.upCardAngle, 15);

    m_table.flags = 1;  // rapid
    EXPECT_EQ(load(3)->m_clientSeatSlot, 0) << "seat 3 sits in slot 0 on a rapid table";
    m_table.flags = 0;
    EXPECT_EQ(load(4)->m_seats[0].m_id, 0u) << "no layout for four seats: defaults";
}

TEST_F(TableGraphicsLoaderTest, ChipsSection) {
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + kOnePlayer);
    auto data = load();
    EXPECT_EQ(data->m_chipSetInfo.chipsImg.cols(), 14);
    EXPECT_EQ(data->m_chipSetInfo.chipsImg.cellWidth(), 8);
    EXPECT_EQ(data->chipCreationInfo(CTableGraphicsDataBase::kWinChips).vSpace, 3) << "win falls back to bet";
    EXPECT_EQ(data->chipCreationInfo(CTableGraphicsDataBase::kAnteChips).vSpace, 3);
    EXPECT_EQ(data->chipCreationInfo(CTableGraphicsDataBase::kPotChips).vSpace, 0);
    EXPECT_EQ(data->m_rakeTextPlacement, 1);
    EXPECT_EQ(data->m_rakePos.y, 20);
    ASSERT_EQ(data->m_potPositions.size(), 2u);
    EXPECT_EQ(data->m_potPositions[1].x, 3);
    EXPECT_EQ(data->m_potTextPlacements, (std::vector<std::int32_t>{1, 0}));
    EXPECT_FALSE(data->m_multiPot);
    // The piles draw with what was read; an unchanged pile is kept.
    data->recreateChipsImages(30, {0, 150, 0, 0, 0, 0}, {5, 5, 5, 5, 5, 5}, false);
    EXPECT_TRUE(data->m_betsChips[0]->isEmpty());
    EXPECT_FALSE(data->m_betsChips[1]->isEmpty());
    EXPECT_EQ(data->m_anteChips.size(), 6u) << "hold'em draws the antes at their own places";
    EXPECT_EQ(data->m_rakePile->funds(), 30);
    const CChipGraphicsData* kept = data->m_betsChips[1].get();
    data->recreateChipsImages(30, {0, 150, 0, 0, 0, 0}, {5, 5, 5, 5, 5, 5}, false);
    EXPECT_EQ(data->m_betsChips[1].get(), kept);
    data->recreateChipsImages(30, {0, 150, 0, 0, 0, 0}, {5, 5, 5, 5, 5, 5}, true);
    EXPECT_NE(data->m_betsChips[1].get(), kept);
    // Without an ante place the ante goes onto the bet.
    for (CSeatGraphicsData& seat : data->m_seats) {
        seat.m_layout.anteChipsPos = Poker::scl::CPosition(kPositionNotGiven, kPositionNotGiven, 0, 0, 0, 0);
    }
    data->recreateChipsImages(30, {0, 150, 0, 0, 0, 0}, {5, 5, 5, 5, 5, 5}, false);
    EXPECT_TRUE(data->m_anteChips.empty());
    EXPECT_EQ(data->m_betsChips[1]->funds(), 155);
    data->deleteChipsImages();
    EXPECT_TRUE(data->m_betsChips.empty());
    EXPECT_FALSE(data->m_rakePile);
}

TEST_F(TableGraphicsLoaderTest, CardsSection) {
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + kOnePlayer);
    auto data = load();
    EXPECT_EQ(data->m_seatCards.cols(), 14);
    EXPECT_EQ(data->m_ownSeatCards.cellWidth(), 10) << "no own set: the seat set serves";
    EXPECT_EQ(data->m_cardBack.width(), 10) << "the back is the set's last cell of row 0";
    EXPECT_EQ(data->m_upCardSpace[1], 20);
    EXPECT_EQ(data->m_tableCardsPoint, Poker::scl::CPoint(300, 200));

    // Hold'em with the player's no-overlap choice: the other spaces, and the
    // card widths added once the pictures are known.
    m_tree.m_settings["CardsWithoutOverlapping"] = "true";
    QByteArray spaced(kCards);
    spaced.replace("<params upcardspace=\"20\"/>",
                   "<params upcardspace=\"20\" upcardspace-no-overlap=\"2\" downcardspace-no-overlap=\"1\" "
                   "upcardspace-v=\"9\" combinationalpha=\"300\"/>");
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + spaced + kOnePlayer);
    data = load();
    EXPECT_EQ(data->m_upCardSpace[0], 2 + 10);
    EXPECT_EQ(data->m_downCardSpace, 1 + 10);
    EXPECT_EQ(data->m_upCardSpaceV[0], 0);
    EXPECT_EQ(data->m_combinationAlpha, 44);
    m_table.game = 79;  // omaha reads the ordinary names
    EXPECT_EQ(load()->m_upCardSpace[0], 20);
    m_tree.m_settings.clear();

    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt><cards><params/></cards>");
    EXPECT_NE(str(failure()).find("Cannot load 'second_set' cards image matrix!"), std::string::npos);
}

// Pictures of the shared folders (card faces and backs, felt) written as a
// plain file name take the folders of their "rpath" elements; a card back
// element without a source still makes the back cell from its own attributes.
TEST_F(TableGraphicsLoaderTest, SharedPicturesTakeTheirRpathFolders) {
    m_tree.write("skins/table/base/Cards/face/base/hd/deck.png", pngBytes(14 * 12, 4 * 16, Qt::white));
    m_tree.write("skins/table/base/Cards/face/base/deck.png", pngBytes(14 * 5, 4 * 7, Qt::white));
    m_tree.write("skins/table/base/Cards/back/base/hd/back.png", pngBytes(11, 15, Qt::blue));
    m_tree.write("skins/table/base/Cards/back/base/back.png", pngBytes(3, 4, Qt::blue));
    m_tree.write("skins/table/base/Felt/base/hd/felt.png", pngBytes(73, 50, Qt::green));
    const QByteArray cards =
        "<cards><params/><rpath src=\"hd/\"/>"
        "<second_set cols=\"14\" rows=\"4\"><img src=\"deck.png\"/></second_set>"
        "<set cols=\"14\" rows=\"4\"><img src=\"deck.png\"/>CARDBACK</set></cards>"
        "<chips><imgm cols=\"14\" rows=\"1\"><img src=\"chips.png\"/></imgm><rake><pos x=\"1\" y=\"2\"/></rake></chips>";
    struct CCase {
        const char* what;
        QByteArray back;
        Poker::scl::CSize backSize;
    } cases[] = {
        {"no back element: the set's own last cell", "", {12, 16}},
        {"a plain back name in the rpath folder of the back skin", "<card_back_img src=\"back.png\"/>", {11, 15}},
        {"a back element without src, from its own attributes",
         "<card_back_img w=\"9\" h=\"13\" color=\"#FF0000\"/>", {9, 13}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray section(cards);
        section.replace("CARDBACK", c.back);
        writeTable(kBackground + "<felt><rpath src=\"hd/\"/><img src=\"felt.png\"/></felt>" + section +
                   kOnePlayer);
        auto data = load();
        EXPECT_EQ(data->m_seatCards.cellWidth(), 12) << "the face sheet of the rpath folder";
        EXPECT_EQ(data->m_felt.width(), 73) << "the felt of the rpath folder";
        EXPECT_EQ(data->m_cardBack.size(), c.backSize) << "the mini card copies the set's back cell";
    }
}

// Cards and chips sections for Chinese and other tables: both seat sets, a
// card back and `extra`.
QByteArray chineseCards(const QByteArray& extra) {
    return "<cards><params/><minicard src=\"back.png\"/>"
           "<second_set cols=\"14\" rows=\"4\"><img src=\"sheet.png\"/></second_set>"
           "<set cols=\"14\" rows=\"4\"><img src=\"sheet.png\"/></set>"
           "<second_set_chinese cols=\"14\" rows=\"4\"><img src=\"sheet.png\"/></second_set_chinese>" +
           extra +
           "</cards><chips><imgm cols=\"14\" rows=\"1\"><img src=\"chips.png\"/></imgm>"
           "<rake><pos x=\"1\" y=\"2\"/></rake><rake-chinese><pos x=\"1\" y=\"2\"/></rake-chinese></chips>";
}

TEST_F(TableGraphicsLoaderTest, ChineseTablesNeedTheSpreadArea) {
    m_tree.write("skins/table/base/Cards/back/base/back.png", pngBytes(10, 14));
    m_table.game = 73;
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + chineseCards("") + kOnePlayer);
    try {
        load();
        ADD_FAILURE() << "a Chinese skin without cards-expand-chinese loaded";
    } catch (const tvl::base::EException& error) {
        EXPECT_EQ(std::string(error.what()), "Access to Null Xml Node");
    }
    m_table.game = 72;
    EXPECT_NO_THROW(load()) << "other games never ask for it";

    m_table.game = 73;
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" +
               chineseCards("<cards-expand-chinese x=\"10\" y=\"400\" w=\"300\" max-w=\"240\"/>") + kOnePlayer);
    auto data = load();
    EXPECT_EQ(data->m_chineseCardsExpandMaxWidth, 240);
    EXPECT_EQ(data->m_chineseCardsExpandPos.width, 300);
    EXPECT_EQ(data->m_chineseDiscardCardsPos.width, 0) << "no discard place: the zero position";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" +
               chineseCards("<cards-expand-chinese/>") + kOnePlayer);
    EXPECT_EQ(load()->m_chineseCardsExpandMaxWidth, 0) << "no max-w: no limit";
}

TEST_F(TableGraphicsLoaderTest, DeckDisplayAndCardSelectorOfOpenFaceTables) {
    m_tree.write("skins/table/base/Cards/back/base/back.png", pngBytes(10, 14));
    m_tree.write("skins/table/base/Cards/face/base/mini.png", pngBytes(14 * 4, 4 * 6));
    m_tree.write("skins/table/base/Cards/face/base/deck_bg.png", pngBytes(90, 40));
    m_tree.write("skins/table/base/Cards/face/base/suit_bg.png", pngBytes(60, 8));
    m_tree.write("skins/table/base/Cards/face/base/matrix_bg.png", pngBytes(13 * 2, 4 * 3));
    m_tree.write("skins/table/base/Cards/face/base/selector.png", pngBytes(12, 16));
    const QByteArray expand = "<cards-expand-chinese max-w=\"200\"/>";
    const QByteArray selector =
        "<undistributed_card_selector><img src=\"selector.png\"/></undistributed_card_selector>";
    auto deck = [](const QByteArray& inside) {
        return "<chinese-leaved-cards cols=\"14\" rows=\"4\" hideOnFourSeatsTable=\"FALSE\"><img src=\"mini.png\"/>"
               "<pos x=\"600\" y=\"20\"/>" + inside + "</chinese-leaved-cards>";
    };
    const QByteArray background =
        "<background><img src=\"deck_bg.png\"/><pos x=\"50\" y=\"10\" align=\"center\"/></background>"
        "<suit_background><img src=\"suit_bg.png\"/><pos x=\"0\" y=\"0\"/></suit_background>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" +
               chineseCards(expand + selector + deck(background)) + kOnePlayer);
    m_table.game = 73;
    auto data = load();
    EXPECT_EQ(data->m_chineseLeavedCards.cellWidth(), 4) << "its pictures from the card face skin";
    EXPECT_FALSE(data->m_chineseLeavedCardsHideOnFourSeats) << "the flag in any letter case";
    EXPECT_EQ(data->m_chineseLeavedCardsPos.x, 600);
    EXPECT_EQ(data->m_chineseLeavedCardsBackground.width(), 90);
    // Places inside the display are relative to its own.
    EXPECT_EQ(data->m_chineseLeavedCardsBackground.getPoint(), Poker::scl::CPoint(600 + 50 - 45, 30))
        << "placed by its own width";
    EXPECT_EQ(data->m_chineseLeavedCardsSuitBackground.getPoint(), Poker::scl::CPoint(600, 20));
    EXPECT_TRUE(data->m_chineseLeavedCardsBackgroundMatrix.isEmpty());
    EXPECT_EQ(data->m_undistributedCardSelector.width(), 12);

    // Only open-face tables of a table window read them: not Chinese poker
    // proper, not a helper in another mode.
    m_table.game = 78;
    data = load();
    EXPECT_TRUE(data->m_chineseLeavedCards.isEmpty());
    EXPECT_TRUE(data->m_undistributedCardSelector.isNull());
    m_table.game = 73;
    m_helperMode = 1;
    data = load();
    EXPECT_TRUE(data->m_chineseLeavedCards.isEmpty());
    EXPECT_FALSE(data->m_undistributedCardSelector.isNull());
    m_helperMode = 0;

    // A background matrix replaces the single background.
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" +
               chineseCards(expand + deck(background + "<background_matrix cols=\"13\" rows=\"4\">"
                                                       "<img src=\"matrix_bg.png\"/><pos x=\"7\" y=\"8\"/>"
                                                       "</background_matrix>")) +
               kOnePlayer);
    data = load();
    EXPECT_EQ(data->m_chineseLeavedCardsBackgroundMatrix.cellWidth(), 2);
    EXPECT_EQ(data->m_chineseLeavedCardsBackgroundMatrixPos.x, 607);
    EXPECT_TRUE(data->m_chineseLeavedCardsBackground.isNull());
    EXPECT_FALSE(data->m_chineseLeavedCardsHideOnFourSeats);

    // A background whose place does not read costs only the background.
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" +
               chineseCards(expand + deck("<background><img src=\"deck_bg.png\"/><pos x=\"wide\"/></background>")) +
               kOnePlayer);
    data = load();
    EXPECT_EQ(data->m_chineseLeavedCards.cols(), 14);
    EXPECT_TRUE(data->m_chineseLeavedCardsBackground.isNull());
}

TEST_F(TableGraphicsLoaderTest, CardLayoutSettings) {
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + kOnePlayer);
    auto data = load();
    // The defaults of a skin that gives nothing but the up card space.
    EXPECT_EQ(data->m_tableCardSpace, 3);
    EXPECT_EQ(data->m_tableCardSpaceV, 3);
    EXPECT_EQ(data->m_cardsLedge, 10);
    EXPECT_EQ(data->m_winningCombinationCardsLedge, 0);
    EXPECT_EQ(data->m_upCardsMaxForRotation[1], 2147483647);
    EXPECT_EQ(data->m_cardsAngleAlignment[0], 1);
    EXPECT_TRUE(data->m_divideHidden);
    EXPECT_FALSE(data->m_topOnSeat);

    QByteArray cards(kCards);
    cards.replace("<params upcardspace=\"20\"/>",
                  "<params upcardspace=\"20\" tablecardspace-v=\"6\" downcardspace-v=\"2\" "
                  "downcard-angle-between=\"7\" upcard-angle-between=\"5\" own-upcard-angle-between=\"-4\" "
                  "upcards-max-for-rotation=\"3\" cards-angle-alignment=\"right\" "
                  "own-cards-angle-alignment=\"middle\" cards-ledge=\"12\" selected-cards-ledge=\"14\" "
                  "winning-combination-cards-ledge=\"16\" top-on-seat=\"true\" shown-top-on-seat=\"True\"/>");
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + cards + kOnePlayer);
    data = load();
    EXPECT_EQ(data->m_tableCardSpaceV, 6);
    EXPECT_EQ(data->m_downCardSpaceV, 2);
    EXPECT_EQ(data->m_downCardAngleBetween, 7);
    EXPECT_EQ(data->m_upCardAngleBetween, (std::array<std::int32_t, 2>{{5, -4}}));
    EXPECT_EQ(data->m_upCardsMaxForRotation, (std::array<std::int32_t, 2>{{3, 3}})) << "own takes the plain value";
    EXPECT_EQ(data->m_cardsAngleAlignment, (std::array<std::int32_t, 2>{{2, 2}})) << "an unknown word keeps it";
    EXPECT_EQ(data->m_cardsLedge, 12);
    EXPECT_EQ(data->m_selectedCardRaise, 14);
    EXPECT_EQ(data->m_winningCombinationCardsLedge, 16);
    EXPECT_TRUE(data->m_topOnSeat);
    EXPECT_FALSE(data->m_shownTopOnSeat) << "booleans of the params are the exact text true";

    // No-overlap hold'em: both vertical spaces of the other seats become 0.
    m_tree.m_settings["CardsWithoutOverlapping"] = "true";
    EXPECT_EQ(load()->m_downCardSpaceV, 0);
    m_tree.m_settings.clear();
}

TEST_F(TableGraphicsLoaderTest, CardSpaceFromTheRowWidth) {
    // Seat cards 10 wide (the test sheet); hold'em players hold 2 cards, omaha 4.
    struct CCase {
        const char* attributes;
        std::uint32_t game;
        std::int32_t other;
        std::int32_t own;
    };
    const CCase cases[] = {
        {"use-card-space-width=\"true\" upcard-space-width=\"100\"", 72, 45, 45},
        {"use-card-space-width=\"TRUE\" upcard-space-width=\"15\"", 72, 2, 2},  // 2.5 cut toward zero
        {"use-card-space-width=\"true\" upcard-space-width=\"5\"", 72, 0, 0},   // never below 0
        {"use-card-space-width=\"true\" upcard-space-width=\"100\"", 79, 22, 22},
        {"use-card-space-width=\"true\" upcard-space-width=\"100\" own-upcard-space-width=\"50\"", 72, 45, 20},
        {"use-card-space-width=\"true\" own-upcard-space-width=\"50\"", 72, 20, 20},
        {"use-card-space-width=\"true\"", 72, 20, 20},
        {"use-card-space-width=\"no\" upcard-space-width=\"100\"", 72, 20, 20},
        {"upcard-space-width=\"100\"", 72, 20, 20},
        // A game whose card count is unknown keeps the step it read.
        {"use-card-space-width=\"true\" upcard-space-width=\"100\"", 1, 20, 20},
    };
    for (const CCase& c : cases) {
        QByteArray cards(kCards);
        cards.replace("<params upcardspace=\"20\"/>",
                      QByteArray("<params upcardspace=\"20\" ") + c.attributes + "/>");
        writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + cards + kOnePlayer);
        m_table.game = c.game;
        auto data = load();
        EXPECT_EQ(data->m_upCardSpace[0], c.other) << c.attributes << " game " << c.game;
        EXPECT_EQ(data->m_upCardSpace[1], c.own) << c.attributes << " game " << c.game;
    }
}

TEST_F(TableGraphicsLoaderTest, PlayerLooks) {
    m_tree.write("skins/table/base/active.png", pngBytes(20, 20));
    m_tree.write("skins/table/base/bar.png", pngBytes(50, 10));
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards +
               "<tables><table seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table></tables>"
               "<seats><seat id=\"1\" playerId=\"1\"><down-card-angle>0</down-card-angle></seat>"
               "<seat id=\"2\" playerId=\"2\"><down-card-angle>0</down-card-angle></seat></seats>"
               "<players><allintext textcolor=\"#00FF00\"/><opacity folded=\"0.5\" sitting-out-avatar=\"0.25\"/>"
               "<player id=\"1\"><active><img src=\"active.png\"/></active>"
               "<loadbar-props type=\"bar\"/><loadbar><img src=\"bar.png\"/><pos x=\"0\" y=\"0\"/></loadbar>"
               "</player>"
               "<player id=\"2\" templateId=\"1\">"
               "<loadbar-props type=\"round\" range=\"180\" angleStart=\"0\" angleProgress=\"0\"/></player>"
               "</players>");
    auto data = load(2);
    ASSERT_EQ(data->m_playerSeats.size(), 2u);
    EXPECT_EQ(data->m_playerChineseSeats.size(), 2u) << "Chinese labels for every player template";
    EXPECT_EQ(data->m_playerChineseSeats.count(2), 1u);
    const PlayerSeatDesc& second = data->playerSeatDesc(2);
    EXPECT_EQ(second.other.pictures[PlayerSeatDesc::kActive].width(), 20) << "copied from the template";
    EXPECT_EQ(second.own.pictures[PlayerSeatDesc::kActive].width(), 20) << "own falls back to other";
    ASSERT_TRUE(data->m_seats[0].m_timeBar);
    ASSERT_TRUE(data->m_seats[1].m_timeBar);
    EXPECT_EQ(dynamic_cast<CRoundedTimeBar*>(data->m_seats[0].m_timeBar.get()), nullptr);
    auto* round = dynamic_cast<CRoundedTimeBar*>(data->m_seats[1].m_timeBar.get());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->range(), 180);
    EXPECT_EQ(round->barImages.rows(), 2);
    EXPECT_EQ(data->m_seats[1].m_timeBar->warningDivisor, 6);
    EXPECT_NE(data->m_allInTextColor, 0xFF0000C3u);
    EXPECT_DOUBLE_EQ(data->m_opacities[CTableGraphicsDataBase::kFoldedAvatarOpacity], 0.5) << "as the seat's";
    EXPECT_DOUBLE_EQ(data->m_opacities[CTableGraphicsDataBase::kSittingOutOpacity], 1.0);
    EXPECT_DOUBLE_EQ(data->m_opacities[CTableGraphicsDataBase::kSittingOutAvatarOpacity], 0.25);

    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards +
               "<players><player id=\"3\" templateId=\"9\"/></players>");
    EXPECT_EQ(str(failure()), "Player template with id '9' not found");
    m_tree.write("skins/table/base/strings.txt",
                 "table-graphics-loader.error.player-template-id:=There is no look %1 to build on\n");
    m_skin.SetSkinPath(m_tree.path("skins/table/base"));
    EXPECT_EQ(str(failure()), "There is no look 9 to build on") << "the skin's own text, not framed";
}

TEST_F(TableGraphicsLoaderTest, SeatTimeBarsFromTheLoadBarNodes) {
    m_tree.write("skins/table/base/bar.png", pngBytes(50, 10));
    m_tree.write("skins/table/base/bar_off.png", pngBytes(50, 12));
    m_tree.write("skins/table/base/bar_bg.png", pngBytes(54, 14));
    m_tree.write("skins/table/base/plate.png", pngBytes(30, 16));
    // Look 1 is a straight bar with its own variant for the client; look 2
    // is built on it, turns the bar round and takes every other node from it.
    const QByteArray looks =
        "<players>"
        "<player id=\"1\"><loadbar-props type=\"bar\" top-on-seat=\"false\"/>"
        "<loadbar_bg><img src=\"bar_bg.png\"/><pos x=\"-2\" y=\"-2\"/></loadbar_bg>"
        "<loadbar_disconnected src=\"bar_off.png\"/>"
        "<loadbar><img src=\"bar.png\"/><pos x=\"5\" y=\"40\" w=\"50\" h=\"10\"/></loadbar>"
        "<loadbar_time><pos x=\"30\" y=\"52\" w=\"40\" h=\"12\"/><font face=\"Arial\" size=\"9\"/></loadbar_time>"
        "<loadbar_time_bg><img src=\"plate.png\"/><pos x=\"15\" y=\"50\"/></loadbar_time_bg>"
        "<own_loadbar_bg><img src=\"bar_bg.png\"/><pos x=\"0\" y=\"0\"/></own_loadbar_bg>"
        "<own_loadbar><img src=\"bar.png\"/><pos x=\"7\" y=\"70\"/></own_loadbar>"
        "<own_loadbar_time><pos x=\"1\" y=\"2\"/></own_loadbar_time>"
        "<font face=\"Arial\" size=\"8\"/></player>"
        "<player id=\"2\" templateId=\"1\">"
        "<loadbar-props type=\"round\" range=\"180\" angleStart=\"90\" angleProgress=\"6\"/></player>"
        "</players>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards +
               "<tables><table seats=\"3\"><seats><seat id=\"1\"/><seat id=\"2\"/><seat id=\"3\"/></seats></table>"
               "</tables><seats>"
               "<seat id=\"1\" playerId=\"1\"><infoimg x=\"100\" y=\"50\"/><owninfoimg x=\"300\" y=\"60\"/>"
               "<down-card-angle>0</down-card-angle></seat>"
               "<seat id=\"2\" playerId=\"1\"><infoimg x=\"500\" y=\"70\"/><owninfoimg x=\"500\" y=\"70\"/>"
               "<down-card-angle>0</down-card-angle></seat>"
               "<seat id=\"3\" playerId=\"2\"><infoimg x=\"10\" y=\"20\"/><owninfoimg x=\"10\" y=\"20\"/>"
               "<down-card-angle>0</down-card-angle></seat>"
               "</seats>" + looks);
    auto data = load(3);
    const CSeatGraphicsData& first = data->m_seats[0];
    const CSeatGraphicsData& second = data->m_seats[1];
    const CSeatGraphicsData& round = data->m_seats[2];
    for (const CSeatGraphicsData* seat : {&first, &second, &round}) {
        ASSERT_TRUE(seat->m_timeBar && seat->m_ownTimeBar && seat->m_disconnectedTimeBar &&
                    seat->m_ownDisconnectedTimeBar);
    }
    // Every seat has bars of its own, placed from its box.
    EXPECT_NE(first.m_timeBar, second.m_timeBar);
    EXPECT_NE(first.m_timeBar, first.m_disconnectedTimeBar);
    EXPECT_EQ(first.m_timeBar->barPos, Poker::scl::CPosition(105, 90, 50, 10, 0, 0));
    EXPECT_EQ(second.m_timeBar->barPos.x, 505);
    EXPECT_EQ(first.m_timeBar->backgroundPos.x, 98);
    EXPECT_EQ(first.m_timeBar->background.width(), 54);
    EXPECT_TRUE(first.m_timeBar->showText);
    EXPECT_EQ(first.m_timeBar->textPos.x, 130);
    EXPECT_EQ(first.m_timeBar->textBackgroundPos.y, 100);
    EXPECT_EQ(first.m_timeBar->textBackground.width(), 30);
    // The disconnected bar shares the places and draws its own picture.
    EXPECT_EQ(first.m_disconnectedTimeBar->barPos, first.m_timeBar->barPos);
    EXPECT_EQ(first.m_timeBar->barImages.cellHeight(), 10);
    EXPECT_EQ(first.m_disconnectedTimeBar->barImages.cellHeight(), 12);
    EXPECT_EQ(first.m_timeBar->warningDivisor, 0) << "a straight bar has no warning picture";
    // The client's variant: its own nodes, its own box; the time's font
    // comes from the look's element when its node has none.
    EXPECT_EQ(first.m_ownTimeBar->barPos.x, 307);
    EXPECT_EQ(first.m_ownTimeBar->barPos.y, 130);
    EXPECT_EQ(first.m_ownTimeBar->textPos.x, 301);
    EXPECT_TRUE(first.m_ownTimeBar->textBackground.isNull()) << "no own plate node";
    // The seconds' font: the time node's own for other players, the look
    // element's for the client, on both bars of each variant and in the look.
    for (const CTimeBar* bar : {first.m_timeBar.get(), first.m_disconnectedTimeBar.get(), round.m_timeBar.get()}) {
        EXPECT_EQ(bar->textFont.getSize(), 9);
    }
    EXPECT_EQ(first.m_ownTimeBar->textFont.getSize(), 8);
    EXPECT_EQ(first.m_ownDisconnectedTimeBar->textFont.getSize(), 8);
    EXPECT_EQ(data->playerSeatDesc(1).other.timeBarFont.getSize(), 9);
    EXPECT_EQ(data->playerSeatDesc(1).own.timeBarFont.getSize(), 8);
    EXPECT_EQ(data->playerSeatDesc(2).own.timeBarFont.getSize(), 8) << "the template's font";
    const PlayerSeatDesc& straight = data->playerSeatDesc(1);
    EXPECT_FALSE(straight.other.timeBarTopOnSeat);
    EXPECT_FALSE(straight.own.timeBarTopOnSeat) << "without own props the look's serve the client too";
    EXPECT_EQ(str(straight.timeBarType), "bar");
    // The look built on another: round, its pictures cut in two rows, every
    // place from the template's nodes moved to its own seat's box.
    auto* turn = dynamic_cast<CRoundedTimeBar*>(round.m_timeBar.get());
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->range(), 180);
    EXPECT_EQ(turn->angleStart(), 90);
    EXPECT_EQ(turn->angleStep(), 6);
    EXPECT_EQ(turn->warningDivisor, 6);
    EXPECT_EQ(turn->barImages.rows(), 2);
    EXPECT_EQ(turn->barPos.x, 15);
    EXPECT_NE(dynamic_cast<CRoundedTimeBar*>(round.m_ownDisconnectedTimeBar.get()), nullptr);
    EXPECT_EQ(str(data->playerSeatDesc(2).timeBarType), "round");

    // A kind other than "bar" and "round" stops the load.
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards +
               "<players><player id=\"1\"><loadbar-props type=\"spiral\"/></player></players>");
    EXPECT_EQ(str(failure()), "Table skin " + str(m_skin.getResFilePath()) +
                                  " is broken: Unknown time bar type: 'spiral'");
}

TEST_F(TableGraphicsLoaderTest, SeatTextsOfThePlayerLooks) {
    // Two seats of look 1 with their own boxes; look 2 takes its texts from
    // look 1 and adds only the client's money text.
    const QByteArray seats =
        "<tables><table seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table></tables>"
        "<seats><seat id=\"1\" playerId=\"1\"><infoimg x=\"100\" y=\"50\"/><owninfoimg x=\"300\" y=\"60\"/>"
        "<down-card-angle>0</down-card-angle></seat>"
        "<seat id=\"2\" playerId=\"1\"><infoimg x=\"500\" y=\"70\"/><owninfoimg x=\"500\" y=\"70\"/>"
        "<down-card-angle>0</down-card-angle></seat></seats>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seats +
               "<players><player id=\"1\">"
               "<nicktext capitalize=\"true\" adjust-font=\"true\"><pos x=\"0\" y=\"10\" w=\"40\" h=\"10\" "
               "align=\"center\"/><font face=\"Arial\" size=\"11\"/></nicktext>"
               "<moneytext><pos x=\"2\" y=\"30\"/><font face=\"Arial\" size=\"9\"/></moneytext>"
               "<ownmoneytext><pos x=\"4\" y=\"32\"/><font face=\"Arial\" size=\"13\"/></ownmoneytext>"
               "<actiontext><pos x=\"0\" y=\"-20\"/><font face=\"Arial\" size=\"10\"/></actiontext>"
               "<own-persistent-action-text><pos x=\"1\" y=\"1\"/><font face=\"Arial\" size=\"8\"/>"
               "</own-persistent-action-text>"
               "<sittingouttext capitalize=\"yes\"><pos x=\"0\" y=\"44\"/><font face=\"Arial\" size=\"8\"/>"
               "</sittingouttext>"
               "</player></players>");
    {
        auto data = load(2);
        EXPECT_EQ(data->m_seats[0].m_layout.textPositions[PlayerSeatDesc::kSittingOutText].x, 0)
            << "sitting-out texts only where the product shows them";
    }
    const CSwitchOn sittingOut("useSittingOutText");
    auto data = load(2);
    const CSeatGraphicsData& first = data->m_seats[0];
    const CSeatGraphicsData& second = data->m_seats[1];
    const auto at = [](const SeatLayout& layout, PlayerSeatDesc::EText t) {
        const Poker::scl::CPosition& p = layout.textPositions[t];
        return std::make_pair(p.x, p.y);
    };
    // The nick's place moves to its centred anchor and into each box.
    EXPECT_EQ(at(first.m_layout, PlayerSeatDesc::kNickText), std::make_pair(120, 60));
    EXPECT_EQ(at(first.m_ownLayout, PlayerSeatDesc::kNickText), std::make_pair(320, 70));
    EXPECT_EQ(at(second.m_layout, PlayerSeatDesc::kNickText), std::make_pair(520, 80));
    // The client's money text has a place and a font of its own.
    EXPECT_EQ(at(first.m_layout, PlayerSeatDesc::kMoneyText), std::make_pair(102, 80));
    EXPECT_EQ(at(first.m_ownLayout, PlayerSeatDesc::kMoneyText), std::make_pair(304, 92));
    const PlayerSeatDesc& look = data->playerSeatDesc(1);
    EXPECT_DOUBLE_EQ(look.other.fonts[PlayerSeatDesc::kMoneyText].getUnscaledSize(), 9.0);
    EXPECT_DOUBLE_EQ(look.own.fonts[PlayerSeatDesc::kMoneyText].getUnscaledSize(), 13.0);
    // The nick's font and flags serve both seats.
    EXPECT_DOUBLE_EQ(look.own.fonts[PlayerSeatDesc::kNickText].getUnscaledSize(), 11.0);
    EXPECT_TRUE(look.other.capitalize[PlayerSeatDesc::kNickText]);
    EXPECT_TRUE(look.own.capitalize[PlayerSeatDesc::kNickText]);
    EXPECT_TRUE(look.own.adjustNickFont);
    // Only the exact "true" capitalises.
    EXPECT_FALSE(look.other.capitalize[PlayerSeatDesc::kSittingOutText]);
    EXPECT_EQ(at(first.m_layout, PlayerSeatDesc::kSittingOutText), std::make_pair(100, 94));
    // Without the persistent action text neither seat draws one, even with
    // an own node; a look without the stack in blinds leaves it untouched.
    EXPECT_EQ(at(first.m_layout, PlayerSeatDesc::kPersistentActionText),
              std::make_pair(kPositionNotGiven, kPositionNotGiven));
    EXPECT_EQ(at(first.m_ownLayout, PlayerSeatDesc::kPersistentActionText),
              std::make_pair(kPositionNotGiven, kPositionNotGiven));
    EXPECT_EQ(at(first.m_layout, PlayerSeatDesc::kStackInBlindsText), std::make_pair(0, 0));
}

TEST_F(TableGraphicsLoaderTest, BadgesAndMarkersAroundTheSeats) {
    m_tree.write("skins/table/base/badge.png", pngBytes(12, 8));
    m_tree.write("skins/table/base/own.png", pngBytes(6, 6));
    const QByteArray seats =
        "<tables><table seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table></tables>"
        "<seats><seat id=\"1\" playerId=\"1\"><pos x=\"10\" y=\"20\"/><infoimg x=\"100\" y=\"50\"/>"
        "<owninfoimg x=\"300\" y=\"60\"/><down-card-angle>0</down-card-angle></seat>"
        "<seat id=\"2\" playerId=\"2\"><pos x=\"40\" y=\"80\"/><down-card-angle>0</down-card-angle></seat></seats>";
    const QByteArray badge = "<pos x=\"1\" y=\"2\"/><img src=\"badge.png\"/>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seats +
               "<players><player id=\"1\">"
               "<share-prize>" + badge + "</share-prize>"
               "<own-share-prize><pos x=\"5\" y=\"5\"/><img src=\"own.png\"/></own-share-prize>"
               "<bounty>" + badge + "</bounty>"
               "<bounty-reward><pos x=\"0\" y=\"9\"/><font face=\"Arial\" size=\"7\"/></bounty-reward>"
               "<player-sticker-1><pos x=\"3\" y=\"3\"/></player-sticker-1>"
               "<player-sticker-2><pos x=\"4\" y=\"4\"/></player-sticker-2>"
               "<player-sticker-4><pos x=\"9\" y=\"9\"/></player-sticker-4>"
               "<statistics_params reversed=\"true\"/>"
               "<win-animation><start-pos><pos x=\"0\" y=\"-10\"/></start-pos>"
               "<end-pos><pos x=\"0\" y=\"-40\"/></end-pos></win-animation>"
               "</player>"
               "<player id=\"2\"><call-time><img src=\"badge.png\"/></call-time></player>"
               "</players>");
    // A picture badge without its place stops the load.
    EXPECT_ANY_THROW(load(2));

    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seats +
               "<players><player id=\"1\">"
               "<share-prize>" + badge + "</share-prize>"
               "<own-share-prize><pos x=\"5\" y=\"5\"/><img src=\"own.png\"/></own-share-prize>"
               "<bounty>" + badge + "</bounty>"
               "<bounty-reward><pos x=\"0\" y=\"9\"/><font face=\"Arial\" size=\"7\"/></bounty-reward>"
               "<player-sticker-1><pos x=\"3\" y=\"3\"/></player-sticker-1>"
               "<player-sticker-2><pos x=\"4\" y=\"4\"/></player-sticker-2>"
               "<player-sticker-4><pos x=\"9\" y=\"9\"/></player-sticker-4>"
               "<statistics_params reversed=\"true\"/>"
               "<win-animation><start-pos><pos x=\"0\" y=\"-10\"/></start-pos>"
               "<end-pos><pos x=\"0\" y=\"-40\"/></end-pos></win-animation>"
               "</player><player id=\"2\"/></players>");
    auto data = load(2);
    const CSeatGraphicsData& seat = data->m_seats[0];
    const auto at = [](const Poker::scl::CPosition& p) { return std::make_pair(p.x, p.y); };
    // Box badges count from each layout's box, seat badges from the seat.
    EXPECT_EQ(at(seat.m_layout.badgePositions[kSharePrizeBadge]), std::make_pair(101, 52));
    EXPECT_EQ(at(seat.m_ownLayout.badgePositions[kSharePrizeBadge]), std::make_pair(305, 65));
    EXPECT_EQ(at(seat.m_layout.badgePositions[kBountyBadge]), std::make_pair(11, 22));
    EXPECT_EQ(at(seat.m_ownLayout.badgePositions[kBountyBadge]), std::make_pair(11, 22));
    EXPECT_EQ(at(seat.m_layout.badgePositions[kBountyRewardText]), std::make_pair(10, 29));
    const PlayerSeatDesc& look = data->playerSeatDesc(1);
    EXPECT_EQ(look.other.badgePictures[kSharePrizeBadge].width(), 12);
    EXPECT_EQ(look.own.badgePictures[kSharePrizeBadge].width(), 6);
    EXPECT_EQ(look.own.badgePictures[kBountyBadge].width(), 12) << "copied for the client's seat";
    EXPECT_DOUBLE_EQ(look.own.badgeFonts[kBountyRewardText].getUnscaledSize(), 7.0);
    EXPECT_TRUE(look.statisticsReversed);
    EXPECT_FALSE(data->playerSeatDesc(2).statisticsReversed);
    // Stickers stop at the first missing number.
    ASSERT_EQ(seat.m_stickerPositions.size(), 2u);
    EXPECT_EQ(at(seat.m_stickerPositions[1]), std::make_pair(14, 24));
    EXPECT_TRUE(data->m_seats[1].m_stickerPositions.empty());
    EXPECT_EQ(at(seat.m_ownLayout.winAnimationStart), std::make_pair(10, 10));
    EXPECT_EQ(at(seat.m_layout.winAnimationEnd), std::make_pair(10, -20));
}

TEST_F(TableGraphicsLoaderTest, EmptyDisconnectedAndAbsentSeatTexts) {
    m_tree.write("skins/table/base/strings.txt",
                 "table-graphics-loader.error:=Table skin %1 is broken: %2\n"
                 "dlg.table.tablegraphics.disconnected-seat-text:=Offline\n"
                 "dlg.table.tablegraphics.absent-seat-text:=Away\n");
    const QByteArray seats =
        "<tables><table seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table></tables>"
        "<seats><seat id=\"1\" playerId=\"1\"><down-card-angle>0</down-card-angle></seat>"
        "<seat id=\"2\" playerId=\"1\"><down-card-angle>0</down-card-angle></seat></seats>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seats +
               "<players><player id=\"1\">"
               "<empty-seat-text capitalize=\"true\" drawAtSeatPos=\"FALSE\"><pos x=\"7\" y=\"8\"/>"
               "<font face=\"Arial\" size=\"12\"/></empty-seat-text>"
               "<disconnected-seat-text><pos x=\"1\" y=\"2\"/><font face=\"Arial\" size=\"9\"/>"
               "</disconnected-seat-text>"
               "<absent-seat-text><pos x=\"3\" y=\"4\"/><font face=\"Arial\" size=\"9\"/></absent-seat-text>"
               "<own-absent-seat-text><pos x=\"5\" y=\"6\"/><font face=\"Arial\" size=\"11\"/>"
               "</own-absent-seat-text>"
               "</player></players>");
    auto data = load(2);
    const PlayerSeatDesc& look = data->playerSeatDesc(1);
    EXPECT_EQ(look.emptySeatText.m_position.x, 7);
    EXPECT_TRUE(look.emptySeatCapitalize);
    EXPECT_FALSE(look.drawAtSeatPosition) << "any letter case";
    // Without its own node the alternative copies the text and its flag,
    // but keeps its own draw-at-seat-position flag.
    EXPECT_EQ(look.emptySeatTextAlt.m_position.y, 8);
    EXPECT_TRUE(look.emptySeatAltCapitalize);
    EXPECT_TRUE(look.altDrawAtSeatPosition);
    CStringUtf8 text;
    look.other.disconnectedSeatText.getText(text);
    EXPECT_EQ(str(text), "Offline");
    look.own.disconnectedSeatText.getText(text);
    EXPECT_EQ(str(text), "Offline") << "copied for the client's seat";
    EXPECT_EQ(look.own.disconnectedSeatText.m_position.x, 1);
    look.own.absentSeatText.getText(text);
    EXPECT_EQ(str(text), "Away");
    EXPECT_EQ(look.own.absentSeatText.m_position.x, 5);
    EXPECT_EQ(look.other.absentSeatText.m_position.x, 3);
}

TEST_F(TableGraphicsLoaderTest, BarsAtTheSeats) {
    m_tree.write("skins/table/base/one.png", pngBytes(30, 4));
    m_tree.write("skins/table/base/win.png", pngBytes(40, 4));
    m_tree.write("skins/table/base/chance.png", pngBytes(50, 4));
    const QByteArray seats =
        "<tables><table seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table></tables>"
        "<seats><seat id=\"1\" playerId=\"1\"><down-card-angle>0</down-card-angle></seat>"
        "<seat id=\"2\" playerId=\"2\"><down-card-angle>0</down-card-angle></seat></seats>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seats +
               "<players><player id=\"1\">"
               "<win-chance-bar><img src=\"chance.png\"/></win-chance-bar>"
               "<win-chance-bar-seat-text><font face=\"Arial\" size=\"8\"/></win-chance-bar-seat-text>"
               "<player-combination-one-bar><img src=\"one.png\"/></player-combination-one-bar>"
               "<player-combination-four-seat-text><font face=\"Arial\" size=\"6\"/>"
               "</player-combination-four-seat-text>"
               "<win-player-combination-two-bar><img src=\"win.png\"/></win-player-combination-two-bar>"
               "</player>"
               "<player id=\"2\" templateId=\"1\"><own-win-chance-bar><img src=\"one.png\"/></own-win-chance-bar>"
               "</player></players>");
    EXPECT_TRUE(load(2)->playerSeatDesc(1).other.bars[PlayerSeatDesc::kWinChanceBar].isNull())
        << "win chances are read only where the product shows them";
    const CSwitchOn winChance("showWinChance");
    auto data = load(2);
    const PlayerSeatDesc& look = data->playerSeatDesc(1);
    // The client's seat takes the other seats' win chance bar and font.
    EXPECT_EQ(look.own.bars[PlayerSeatDesc::kWinChanceBar].width(), 50);
    EXPECT_DOUBLE_EQ(look.own.barFonts[PlayerSeatDesc::kWinChanceBar].getUnscaledSize(), 8.0);
    // Bars two and four stand in with bar one; the winning ones with winning
    // bar one, which is missing here.
    EXPECT_EQ(look.other.bars[PlayerSeatDesc::kCombinationTwoBar].width(), 30);
    EXPECT_EQ(look.own.bars[PlayerSeatDesc::kCombinationFourBar].width(), 30);
    EXPECT_EQ(look.other.bars[PlayerSeatDesc::kWinCombinationTwoBar].width(), 40);
    EXPECT_TRUE(look.other.bars[PlayerSeatDesc::kWinCombinationFourBar].isNull());
    EXPECT_DOUBLE_EQ(look.own.barFonts[PlayerSeatDesc::kCombinationFourBar].getUnscaledSize(), 6.0);
    // A look built on another keeps its own bar for the client's seat.
    const PlayerSeatDesc& derived = data->playerSeatDesc(2);
    EXPECT_EQ(derived.other.bars[PlayerSeatDesc::kWinChanceBar].width(), 50);
    EXPECT_EQ(derived.own.bars[PlayerSeatDesc::kWinChanceBar].width(), 30);
}

TEST_F(TableGraphicsLoaderTest, BarAndPopupPlacesOfTheSeats) {
    const QByteArray seat =
        "<tables><table seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table></tables>"
        "<seats><seat id=\"1\" playerId=\"1\"><down-card-angle>0</down-card-angle>"
        "<win-chance-bar x=\"5\" y=\"6\"/><own-win-chance-bar-seat-text x=\"7\" y=\"8\"/>"
        "<rummy-units x=\"9\" y=\"9\"/>"
        "<player-combination-one-bar x=\"10\" y=\"11\"/><player-combination-one-bar-seat-text x=\"12\" y=\"13\"/>"
        "<player-combination-four-bar x=\"40\" y=\"41\"/><own-player-combination-two-bar x=\"20\" y=\"21\"/>"
        "<chat-msg-popup-text-1 x=\"1\" y=\"1\"/><chat-msg-popup-img-2 x=\"2\" y=\"2\"/></seat>"
        "<seat id=\"2\" playerId=\"1\"><down-card-angle>0</down-card-angle></seat></seats>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seat + kOnePlayer);
    const auto at = [](const Poker::scl::CPosition& p) { return std::make_pair(p.x, p.y); };
    const auto notPlaced = std::make_pair(kBarNotPlaced, kBarNotPlaced);
    {
        auto data = load(2);
        const CSeatGraphicsData& first = data->m_seats[0];
        EXPECT_EQ(at(first.m_layout.winChanceBarPos), notPlaced) << "win chances only where the product shows them";
        EXPECT_TRUE(first.m_chatTextPositions.empty()) << "chat popups only where the product shows them";
        EXPECT_EQ(at(first.m_rummyUnitsPos), std::make_pair(9, 9));
        EXPECT_EQ(at(first.m_rummyUnitsTextPos), notPlaced);
        EXPECT_EQ(first.m_rummyUnitsTextPos.width, 0);
        // Two and four combinations take the one-combination places they lack;
        // the client's seat takes the other players' ones.
        struct CCase {
            std::size_t bar;
            std::pair<int, int> other, own, otherText, ownText;
        };
        for (const CCase& c : {CCase{0, {10, 11}, {10, 11}, {12, 13}, {12, 13}},
                               CCase{1, {10, 11}, {20, 21}, {12, 13}, {12, 13}},
                               CCase{2, {40, 41}, {40, 41}, {12, 13}, {12, 13}}}) {
            EXPECT_EQ(at(first.m_layout.combinationBarPos[c.bar]), c.other) << "bar " << c.bar;
            EXPECT_EQ(at(first.m_ownLayout.combinationBarPos[c.bar]), c.own) << "bar " << c.bar;
            EXPECT_EQ(at(first.m_layout.combinationTextPos[c.bar]), c.otherText) << "bar " << c.bar;
            EXPECT_EQ(at(first.m_ownLayout.combinationTextPos[c.bar]), c.ownText) << "bar " << c.bar;
        }
        const CSeatGraphicsData& second = data->m_seats[1];
        EXPECT_EQ(at(second.m_layout.combinationBarPos[2]), notPlaced);
        EXPECT_EQ(at(second.m_ownLayout.combinationTextPos[1]), notPlaced);
    }
    const CSwitchOn winChance("showWinChance");
    const CSwitchOn chat("useChatMessagePopups");
    auto data = load(2);
    const CSeatGraphicsData& first = data->m_seats[0];
    EXPECT_EQ(at(first.m_layout.winChanceBarPos), std::make_pair(5, 6));
    EXPECT_EQ(at(first.m_ownLayout.winChanceBarPos), std::make_pair(5, 6));
    EXPECT_EQ(at(first.m_layout.winChanceTextPos), notPlaced);
    EXPECT_EQ(at(first.m_ownLayout.winChanceTextPos), std::make_pair(7, 8));
    ASSERT_EQ(first.m_chatTextPositions.size(), 1u);
    ASSERT_EQ(first.m_chatImagePositions.size(), 1u);
    EXPECT_EQ(at(first.m_chatImagePositions[0]), std::make_pair(2, 2));
}

TEST_F(TableGraphicsLoaderTest, SharePrizeTypeAndInsuranceOfTheLooks) {
    m_tree.write("skins/table/base/shield.png", pngBytes(14, 16));
    m_tree.write("skins/table/base/shield_anim.png", pngBytes(28, 16));
    const QByteArray seats =
        "<tables><table seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table></tables>"
        "<seats><seat id=\"1\" playerId=\"1\"><pos x=\"10\" y=\"20\"/><infoimg x=\"100\" y=\"50\"/>"
        "<owninfoimg x=\"300\" y=\"60\"/><down-card-angle>0</down-card-angle></seat>"
        "<seat id=\"2\" playerId=\"2\"><pos x=\"40\" y=\"80\"/><down-card-angle>0</down-card-angle></seat>"
        "</seats>";
    const QByteArray font = "<font face=\"Arial\" size=\"7\"/>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seats +
               "<players><player id=\"1\">"
               "<share-prize-type><pos x=\"1\" y=\"2\" w=\"20\" align=\"center\"/>" + font + "</share-prize-type>"
               "<insurance-shield><pos x=\"3\" y=\"4\"/><img src=\"shield.png\"/>"
               "<img-anim src=\"shield_anim.png\"/></insurance-shield>"
               "<insurance-claim-text><pos x=\"0\" y=\"30\" w=\"40\" align=\"center\"/>" + font +
               "</insurance-claim-text>"
               "<own-insurance-claim-text><pos x=\"0\" y=\"32\"/><font face=\"Arial\" size=\"9\"/>"
               "</own-insurance-claim-text>"
               "</player>"
               // A shield without its picture: the place stays, the table loads.
               "<player id=\"2\"><insurance-shield><pos x=\"5\" y=\"6\"/></insurance-shield>"
               "<own-insurance-shield><img src=\"shield.png\"/></own-insurance-shield></player>"
               "</players>");
    auto data = load(2);
    const auto at = [](const Poker::scl::CPosition& p) { return std::make_pair(p.x, p.y); };
    const CSeatGraphicsData& first = data->m_seats[0];
    // The type text keeps its place as given (no anchor move), at the box.
    EXPECT_EQ(at(first.m_layout.badgePositions[kSharePrizeTypeText]), std::make_pair(101, 52));
    EXPECT_EQ(at(first.m_ownLayout.badgePositions[kSharePrizeTypeText]), std::make_pair(101, 52));
    // The shield counts from the seat; the claim text from each layout's box,
    // moved to its anchor.
    EXPECT_EQ(at(first.m_layout.badgePositions[kInsuranceShield]), std::make_pair(13, 24));
    EXPECT_EQ(at(first.m_ownLayout.badgePositions[kInsuranceShield]), std::make_pair(13, 24));
    EXPECT_EQ(at(first.m_layout.badgePositions[kInsuranceClaimText]), std::make_pair(120, 80));
    EXPECT_EQ(at(first.m_ownLayout.badgePositions[kInsuranceClaimText]), std::make_pair(300, 92));
    const PlayerSeatDesc& look = data->playerSeatDesc(1);
    EXPECT_EQ(look.own.badgePictures[kInsuranceShield].width(), 14);
    EXPECT_EQ(look.own.insuranceShieldAnimation.width(), 28);
    EXPECT_DOUBLE_EQ(look.other.badgeFonts[kInsuranceClaimText].getUnscaledSize(), 7.0);
    EXPECT_DOUBLE_EQ(look.own.badgeFonts[kInsuranceClaimText].getUnscaledSize(), 9.0);
    EXPECT_DOUBLE_EQ(look.own.badgeFonts[kSharePrizeTypeText].getUnscaledSize(), 7.0);

    const CSeatGraphicsData& second = data->m_seats[1];
    EXPECT_EQ(at(second.m_layout.badgePositions[kInsuranceShield]), std::make_pair(45, 86));
    EXPECT_TRUE(data->playerSeatDesc(2).other.badgePictures[kInsuranceShield].isNull());
    EXPECT_TRUE(data->playerSeatDesc(2).own.badgePictures[kInsuranceShield].isNull())
        << "an own shield without its place is dropped whole";
}

TEST_F(TableGraphicsLoaderTest, ChinesePointsTextPlaces) {
    m_tree.write("skins/table/base/Cards/back/base/back.png", pngBytes(10, 14));
    m_table.game = 70;
    const QByteArray seats =
        "<tables><table_chinese seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table_chinese>"
        "</tables><seats>"
        "<seat_chinese id=\"1\" playerId=\"1\"><infoimg x=\"100\" y=\"50\"/><owninfoimg x=\"300\" y=\"60\"/>"
        "<down-card-angle>0</down-card-angle></seat_chinese>"
        "<seat_chinese id=\"2\" playerId=\"2\"><infoimg x=\"500\" y=\"70\"/><owninfoimg x=\"500\" y=\"70\"/>"
        "<down-card-angle>0</down-card-angle></seat_chinese></seats>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + chineseCards("<cards-expand-chinese/>") +
               seats +
               "<players><player id=\"1\"><chinese-points-text><pos x=\"0\" y=\"40\" w=\"60\" align=\"center\"/>"
               "<font face=\"Arial\" size=\"11\"/></chinese-points-text>"
               "<chinese-own-points-text><pos x=\"2\" y=\"44\"/><font face=\"Arial\" size=\"12\"/>"
               "</chinese-own-points-text></player>"
               // Without a place the text, font included, is not taken.
               "<player id=\"2\"><chinese-points-text><font face=\"Arial\" size=\"13\"/>"
               "</chinese-points-text></player></players>");
    auto data = load(2);
    const auto at = [](const Poker::scl::CPosition& p) { return std::make_pair(p.x, p.y); };
    EXPECT_EQ(at(data->m_seats[0].m_layout.chinesePointsPos), std::make_pair(130, 90)) << "at its anchor, from the box";
    EXPECT_EQ(at(data->m_seats[0].m_ownLayout.chinesePointsPos), std::make_pair(302, 104));
    EXPECT_DOUBLE_EQ(data->playerChineseSeatDesc(1).own.pointsFont.getSize(), 12.0);
    EXPECT_EQ(data->m_seats[1].m_layout.chinesePointsPos.x, kPositionNotGiven);
    EXPECT_NE(data->playerChineseSeatDesc(2).other.pointsFont.getSize(), 13.0);
}

TEST_F(TableGraphicsLoaderTest, InfoBalloonPicturesOfTheTable) {
    Poker::initValueTextConverters();
    m_tree.write("skins/table/base/balloon.png", pngBytes(20, 10));
    m_tree.write("skins/table/base/fold.png", pngBytes(21, 10));
    m_tree.write("skins/table/base/call.png", pngBytes(22, 10));
    m_tree.write("skins/table/base/call2.png", pngBytes(23, 10));
    // The look places one balloon for every action.
    const QByteArray table = kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards +
                             "<players><player id=\"1\"><infoballoon x=\"0\" y=\"0\"/></player></players>";
    writeTable(table + "<infoballoons><balloon type=\"pa.fold\" src=\"fold.png\"/>"
                       "<balloon type=\"pa.call\" src=\"call.png\"/><balloon type=\"pa.call\" src=\"call2.png\"/>"
                       "<balloon type=\"pa.no-such-action\" src=\"balloon.png\"/>"
                       "<balloon type=\"pa.check\" src=\"missing.png\"/></infoballoons>");
    EXPECT_TRUE(load()->m_infoBalloons.empty()) << "balloons only where the product shows them";
    const CSwitchOn balloons("useActionInfoBalloons");
    auto data = load();
    EXPECT_EQ(data->m_infoBalloons.size(), 3u) << "a picture that does not load is left out";
    EXPECT_EQ(data->m_infoBalloons.at(1).width(), 21);
    EXPECT_EQ(data->m_infoBalloons.at(3).width(), 23) << "the later balloon of an action wins";
    EXPECT_EQ(data->m_infoBalloons.at(0).width(), 20) << "an unknown action is action 0";

    // One balloon for every action; stored even when it does not load.
    writeTable(table + "<infoballoon src=\"balloon.png\"/>");
    data = load();
    ASSERT_EQ(data->m_infoBalloons.size(), 1u);
    EXPECT_EQ(data->m_infoBalloons.at(0).width(), 20);
    writeTable(table);
    data = load();
    ASSERT_EQ(data->m_infoBalloons.size(), 1u);
    EXPECT_TRUE(data->m_infoBalloons.at(0).isNull());
}

TEST_F(TableGraphicsLoaderTest, InfoBalloonPlacesOfTheSeats) {
    Poker::initValueTextConverters();
    const CSwitchOn switchOn("useActionInfoBalloons");
    m_tree.write("skins/table/base/balloon.png", pngBytes(20, 10));
    const QByteArray seats =
        "<tables><table seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table></tables>"
        "<seats><seat id=\"1\" playerId=\"1\"><infoimg x=\"100\" y=\"50\"/><owninfoimg x=\"300\" y=\"60\"/>"
        "<down-card-angle>0</down-card-angle></seat>"
        "<seat id=\"2\" playerId=\"2\"><down-card-angle>0</down-card-angle></seat></seats>";
    const QByteArray table = kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seats +
                             "<infoballoons><balloon type=\"pa.call\" src=\"balloon.png\"/></infoballoons>";
    const QByteArray placed = "<infoballoons><balloon type=\"pa.fold\" x=\"1\" y=\"2\"/>"
                              "<balloon type=\"pa.check\" x=\"3\" y=\"4\"/>";
    // The table has a balloon for calls that the look does not place.
    writeTable(table + "<players><player id=\"1\">" + placed + "</infoballoons></player><player id=\"2\"/>"
               "</players>");
    const std::string message = str(failure());
    EXPECT_NE(message.find("Action ballooon position absent for 'pa.call'"), std::string::npos) << message;

    // A balloon without a type places every action.
    writeTable(table + "<players><player id=\"1\">" + placed + "<balloon x=\"5\" y=\"6\"/></infoballoons>"
               "<owninfoballoons><balloon type=\"pa.fold\" x=\"7\" y=\"8\"/></owninfoballoons></player>"
               "<player id=\"2\"><infoballoon x=\"9\" y=\"9\"/></player></players>");
    auto data = load(2);
    const auto at = [](const Poker::scl::CPosition& p) { return std::make_pair(p.x, p.y); };
    const SeatLayout& other = data->m_seats[0].m_layout;
    const SeatLayout& own = data->m_seats[0].m_ownLayout;
    ASSERT_EQ(other.infoBalloons.size(), 3u);
    EXPECT_EQ(at(other.infoBalloons.at(1)), std::make_pair(101, 52)) << "from the box";
    EXPECT_EQ(at(other.infoBalloons.at(0)), std::make_pair(105, 56));
    EXPECT_EQ(at(own.infoBalloons.at(1)), std::make_pair(307, 68)) << "the client's own balloon";
    EXPECT_EQ(at(own.infoBalloons.at(2)), std::make_pair(303, 64)) << "the others' balloon from the own box";
    ASSERT_EQ(data->m_seats[1].m_layout.infoBalloons.size(), 1u);
    EXPECT_EQ(at(data->m_seats[1].m_layout.infoBalloons.at(0)), std::make_pair(9, 9));

    // A single place beside a container is not read; a look built on another
    // without balloons of its own takes the other look's container.
    writeTable(table + "<players><player id=\"1\">" + placed + "<balloon x=\"5\" y=\"6\"/></infoballoons>"
               "<infoballoon x=\"40\" y=\"40\"/></player><player id=\"2\" templateId=\"1\"/></players>");
    data = load(2);
    EXPECT_EQ(at(data->m_seats[0].m_layout.infoBalloons.at(0)), std::make_pair(105, 56));
    std::set<std::uint32_t> actions;
    for (const auto& entry : data->m_seats[1].m_layout.infoBalloons) actions.insert(entry.first);
    EXPECT_EQ(actions, (std::set<std::uint32_t>{0, 1, 2}));
}

// What every rummy table holds: the labels of the finish slot and the new
// group slot.
const QByteArray kRummyLabels =
    "<finish-slot-label><pos x=\"10\" y=\"10\"/><font face=\"Arial\" size=\"9\"/></finish-slot-label>"
    "<new-group-slot-label><pos x=\"10\" y=\"30\"/><font face=\"Arial\" size=\"9\"/></new-group-slot-label>";

// A practice section with every part; `without` names a part left out.
QByteArray practiceSection(const QByteArray& without = QByteArray()) {
    const QByteArray font = "<font face=\"Arial\" size=\"9\"/>";
    const std::vector<std::pair<QByteArray, QByteArray>> parts = {
        {"joker-bg", "<img src=\"hint.png\"/><pos x=\"40\" y=\"50\"/>"},
        {"closed-deck-bg", "<img src=\"hint.png\"/><pos x=\"60\" y=\"50\"/>"},
        {"opened-deck-bg", "<img src=\"hint.png\"/><pos x=\"80\" y=\"50\"/>"},
        {"finish-slot-bg", "<img src=\"hint.png\"/><pos x=\"100\" y=\"50\"/>"},
        {"valid-group", "<img src=\"valid.png\"/><pos x=\"5\" y=\"6\"/><card-group-text><pos x=\"1\" y=\"2\"/>" +
                            font + "</card-group-text>"},
        {"invalid-group", "<img src=\"hint.png\"/><card-group-text>" + font + "</card-group-text>"},
        {"joker-text", "<pos x=\"40\" y=\"70\" w=\"40\" align=\"center\"/>" + font},
        {"closed-deck-text", "<pos x=\"60\" y=\"70\"/>" + font},
        {"opened-deck-text", "<pos x=\"80\" y=\"70\"/>" + font},
        {"finish-slot-text", font},
    };
    QByteArray out = "<practice>";
    for (const auto& part : parts) {
        if (part.first != without) out += "<" + part.first + ">" + part.second + "</" + part.first + ">";
    }
    return out + "</practice>";
}

TEST_F(TableGraphicsLoaderTest, RummyTablesAndTheirPracticeHints) {
    m_tree.write("skins/table/base/hint.png", pngBytes(16, 12));
    m_tree.write("skins/table/base/valid.png", pngBytes(17, 12));
    m_tree.write("skins/table/base/slot.png", pngBytes(30, 40));
    m_tree.write("skins/table/base/Cards/face/base/joker.png", pngBytes(11, 15));
    m_tree.write("skins/table/base/strings.txt",
                 "table-graphics-loader.error:=Table skin %1 is broken: %2\n"
                 "dlg.table.tablegraphics.rummy.finish-slot:=Finish here\n"
                 "dlg.table.tablegraphics.rummy.practice.joker:=This is the joker\n"
                 "dlg.table.tablegraphics.rummy.practice.finish-slot:=Drop your last card here\n");
    QByteArray cards(kCards);
    cards.replace("<set ", "<jokercard><img src=\"joker.png\"/></jokercard><jokermask/><set ");
    const QByteArray table = kBackground + "<felt><img src=\"felt.png\"/></felt>" + cards + kOnePlayer +
                             "<wild-joker x=\"300\" y=\"120\"/>"
                             "<finish-slot><img src=\"slot.png\"/><pos x=\"500\" y=\"120\"/></finish-slot>";
    m_table.game = 65;
    const rummytest::CRummyTableOf rummyTable(m_table);
    auto loadRummy = [&] {
        auto data = std::make_unique<CTableGraphicsDataRummy>(rummyTable, 0);
        Poker::scl::CResizeInfo rule;
        loadTableGraphics(nullptr, m_skin, m_background, m_felt, m_cards, m_back, *data, "/table", 6, "background",
                          rule);
        return data;
    };
    writeTable(table + kRummyLabels + practiceSection());
    m_skin.m_resLoader.setSafeAreaInsets(20, 10, 0, 0);
    auto data = loadRummy();
    m_skin.m_resLoader.clearSafeAreaInsets();
    EXPECT_EQ(data->m_wildJokerPos.x, 320);
    EXPECT_EQ(data->m_closedDeckPos.width, 100) << "a place the skin does not give: the default rectangle";
    EXPECT_EQ(data->m_finishSlot.getPoint(), Poker::scl::CPoint(520, 130));
    EXPECT_EQ(str(data->m_finishSlotLabel.getText()), "Finish here");
    EXPECT_EQ(data->m_jokerCardImage.width(), 11) << "from the card face skin";
    EXPECT_EQ(data->m_practiceOpenedDeckBg.getPoint(), Poker::scl::CPoint(100, 60));
    EXPECT_EQ(data->m_validGroupImage.width(), 17);
    EXPECT_EQ(data->m_practiceJokerText.m_position.x, 80) << "at its anchor, moved by the safe area";
    EXPECT_EQ(str(data->m_practiceJokerText.getText()), "This is the joker");
    EXPECT_EQ(str(data->m_practiceFinishSlotText.getText()), "Drop your last card here")
        << "the text is set also where the skin gives no place";
    EXPECT_EQ(data->m_validGroupPos.x, 25);
    EXPECT_EQ(data->m_invalidGroupPos.width, 100);
    EXPECT_EQ(str(data->m_validGroupText.getText()), "") << "the scene writes the group texts";

    // Every part of a practice section is required; the labels of any rummy
    // table too.
    for (const char* part : {"joker-bg", "valid-group", "finish-slot-text"}) {
        writeTable(table + kRummyLabels + practiceSection(part));
        EXPECT_THROW(loadRummy(), tvl::base::EException) << part;
    }
    writeTable(table + "<new-group-slot-label><pos x=\"1\" y=\"1\"/></new-group-slot-label>");
    try {
        loadRummy();
        ADD_FAILURE() << "a rummy skin without the finish slot label loaded";
    } catch (const tvl::base::EException& error) {
        EXPECT_EQ(std::string(error.what()), "Access to Null Xml Node");
    }
    // A poker table reads neither.
    m_table.game = 72;
    writeTable(table + practiceSection("joker-bg"));
    EXPECT_NO_THROW(load());
}

TEST_F(TableGraphicsLoaderTest, RatingAndLevelPicturesOfTheLooks) {
    m_tree.write("skins/table/base/stars.png", pngBytes(5 * 8, 2 * 8));
    m_tree.write("skins/table/base/own_stars.png", pngBytes(5 * 10, 2 * 10));
    m_tree.write("skins/table/base/levels.png", pngBytes(12, 3 * 12));
    const QByteArray seats =
        "<tables><table seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table></tables>"
        "<seats><seat id=\"1\" playerId=\"1\"><infoimg x=\"100\" y=\"50\"/><owninfoimg x=\"300\" y=\"60\"/>"
        "<down-card-angle>0</down-card-angle></seat>"
        "<seat id=\"2\" playerId=\"2\"><infoimg x=\"500\" y=\"70\"/><owninfoimg x=\"600\" y=\"80\"/>"
        "<down-card-angle>0</down-card-angle></seat></seats>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seats +
               "<players><player id=\"1\">"
               "<ratings><pos x=\"1\" y=\"2\"/><imgm cols=\"5\" rows=\"2\"><img src=\"stars.png\"/></imgm></ratings>"
               "<level-image><pos x=\"3\" y=\"4\"/><levels><icons cols=\"1\" rows=\"3\"><img src=\"levels.png\"/>"
               "</icons><rows><row code=\"bronze\"/><row code=\"gold\" idx=\"2\"/></rows></levels></level-image>"
               "</player>"
               "<player id=\"2\" templateId=\"1\">"
               "<ownratings><pos x=\"5\" y=\"6\"/><imgm cols=\"5\" rows=\"2\"><img src=\"own_stars.png\"/></imgm>"
               "</ownratings><own-level-image><pos x=\"7\" y=\"8\"/></own-level-image></player></players>");
    auto data = load(2);
    const auto at = [](const Poker::scl::CPosition& p) { return std::make_pair(p.x, p.y); };
    const CSeatGraphicsData& first = data->m_seats[0];
    EXPECT_EQ(at(first.m_layout.badgePositions[kRatingBadge]), std::make_pair(101, 52));
    EXPECT_EQ(at(first.m_ownLayout.badgePositions[kRatingBadge]), std::make_pair(101, 52))
        << "without its own node the client's seat has the same table place";
    EXPECT_EQ(at(first.m_ownLayout.badgePositions[kLevelBadge]), std::make_pair(103, 54));
    const PlayerSeatDesc& look = data->playerSeatDesc(1);
    EXPECT_TRUE(look.own.ratings.hasImages());
    EXPECT_EQ(look.own.ratings.getImage(1, -1).width(), 8);
    ASSERT_EQ(look.own.levelPictures.size(), 2u);
    EXPECT_EQ(look.own.levelPictures.at("gold")->height(), 12);

    const CSeatGraphicsData& second = data->m_seats[1];
    EXPECT_EQ(at(second.m_ownLayout.badgePositions[kRatingBadge]), std::make_pair(605, 86));
    EXPECT_EQ(at(second.m_ownLayout.badgePositions[kLevelBadge]), std::make_pair(607, 88));
    const PlayerSeatDesc& derived = data->playerSeatDesc(2);
    EXPECT_EQ(derived.own.ratings.getImage(1, -1).width(), 10);
    EXPECT_EQ(derived.other.ratings.getImage(1, -1).width(), 8) << "from the template";
    EXPECT_EQ(derived.own.levelPictures.size(), 2u) << "an own level node without levels keeps the pictures";
}

TEST_F(TableGraphicsLoaderTest, DealerChatPopups) {
    m_tree.write("skins/table/base/popup.png", pngBytes(40, 20));
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + kOnePlayer +
               "<dealer-chat-msg-popup><font face=\"Arial\" size=\"8\"/>"
               "<popup-1><img src=\"popup.png\"/><pos x=\"10\" y=\"10\"/></popup-1>"
               "<popup-2><img src=\"popup.png\"/><pos x=\"20\" y=\"10\"/></popup-2>"
               "<popup-4><img src=\"popup.png\"/><pos x=\"40\" y=\"10\"/></popup-4>"
               "<text-1 x=\"12\" y=\"14\" w=\"36\" h=\"12\"/></dealer-chat-msg-popup>");
    EXPECT_TRUE(load()->m_dealerChatImages.empty()) << "chat popups only where the product shows them";
    const CSwitchOn chat("useChatMessagePopups");
    auto data = load();
    ASSERT_EQ(data->m_dealerChatImages.size(), 2u) << "the numbering ends at the first gap";
    EXPECT_EQ(data->m_dealerChatImages[1].getPoint(), Poker::scl::CPoint(20, 10));
    ASSERT_EQ(data->m_dealerChatTextPositions.size(), 1u);
    EXPECT_EQ(data->m_dealerChatTextPositions[0].width, 36);
    EXPECT_DOUBLE_EQ(data->m_dealerChatFont.getUnscaledSize(), 8.0);
}

TEST_F(TableGraphicsLoaderTest, ChineseGridsCombinationsAndResults) {
    m_tree.write("skins/table/base/grid.png", pngBytes(50, 30));
    m_tree.write("skins/table/base/grid27.png", pngBytes(51, 30));
    m_tree.write("skins/table/base/opponent.png", pngBytes(40, 30));
    m_tree.write("skins/table/base/comb.png", pngBytes(30, 10));
    m_tree.write("skins/table/base/results.png", pngBytes(60, 60));
    const QByteArray table = kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + kOnePlayer;
    writeTable(table + "<grid><img src=\"grid.png\"/></grid><opponent_grid><img src=\"opponent.png\"/></opponent_grid>"
                       "<grid_27><img src=\"grid27.png\"/></grid_27><combination><img src=\"comb.png\"/></combination>"
                       "<chinese-results-2-opponents><img src=\"results.png\"/></chinese-results-2-opponents>"
                       "<chinese_results_margin/>");
    auto data = load();
    // Each picture the skin leaves out copies the one it stands in for.
    EXPECT_EQ(data->m_ownGridInactive.width(), 50);
    EXPECT_EQ(data->m_ownGrid27.width(), 51);
    EXPECT_EQ(data->m_ownGridInactive27.width(), 51);
    EXPECT_EQ(data->m_opponentGrid27.width(), 40);
    EXPECT_EQ(data->m_ownCombinationImage.width(), 30);
    EXPECT_TRUE(data->m_chineseResultsImages[0].isNull());
    EXPECT_EQ(data->m_chineseResultsImages[1].width(), 60);
    EXPECT_EQ(data->m_chineseResultsMargin.width, 100) << "a margin node without its place: the default rectangle";
    EXPECT_EQ(data->m_chineseResultsMargin.height, 20);
    writeTable(table);
    data = load();
    EXPECT_EQ(data->m_chineseResultsMargin.width, 0);
    EXPECT_TRUE(data->m_ownGridInactive27.isNull());
}

TEST_F(TableGraphicsLoaderTest, OpenFacePlacesOfTheSeats) {
    m_tree.write("skins/table/base/Cards/back/base/back.png", pngBytes(10, 14));
    m_table.game = 73;
    const QByteArray places =
        "<cards-open-face x=\"10\" y=\"11\"/><grid x=\"20\" y=\"21\"/><own-chinese-results x=\"30\" y=\"31\"/>"
        "<btn-clear-middle x=\"40\" y=\"41\"/><chinese-back-hand-points x=\"50\" y=\"51\"/>"
        "<own-chinese-front-hand-bonus-points x=\"60\" y=\"61\"/>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + chineseCards("<cards-expand-chinese/>") +
               "<tables><table_chinese seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table_chinese>"
               "</tables><seats><seat_chinese id=\"1\"><down-card-angle>0</down-card-angle>" + places +
               "</seat_chinese><seat_chinese id=\"2\"><down-card-angle>0</down-card-angle></seat_chinese></seats>" +
               kOnePlayer);
    auto data = load(2);
    const auto at = [](const Poker::scl::CPosition& p) { return std::make_pair(p.x, p.y); };
    const CSeatGraphicsData& seat = data->m_seats[0];
    EXPECT_EQ(at(seat.m_cardsOpenFacePos), std::make_pair(10, 11));
    EXPECT_EQ(seat.m_discardCardsPos.width, 0) << "no discard place: the zero position";
    EXPECT_EQ(at(seat.m_ownLayout.chineseGridPos), std::make_pair(20, 21)) << "the client's seat takes the others'";
    EXPECT_EQ(seat.m_layout.chineseResultsPos.width, 100) << "the default rectangle";
    EXPECT_EQ(at(seat.m_ownLayout.chineseResultsPos), std::make_pair(30, 31));
    EXPECT_EQ(at(seat.m_clearRowButtonPos[1]), std::make_pair(40, 41));
    EXPECT_EQ(seat.m_clearRowButtonPos[0].width, 100);
    EXPECT_EQ(at(seat.m_ownLayout.chineseHandPointsPos[2]), std::make_pair(50, 51));
    EXPECT_EQ(at(seat.m_ownLayout.chineseBonusPointsPos[0]), std::make_pair(60, 61));
    EXPECT_EQ(seat.m_layout.chineseBonusPointsPos[0].width, 100);
    EXPECT_EQ(data->m_seats[1].m_cardsOpenFacePos.width, 100);
}

TEST_F(TableGraphicsLoaderTest, StackBackgroundAndChatPopupsOfTheLooks) {
    m_tree.write("skins/table/base/stack.png", pngBytes(30, 12));
    m_tree.write("skins/table/base/own_stack.png", pngBytes(34, 12));
    m_tree.write("skins/table/base/bubble.png", pngBytes(50, 20));
    const QByteArray seats =
        "<tables><table seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table></tables>"
        "<seats><seat id=\"1\" playerId=\"1\"><pos x=\"10\" y=\"20\"/><down-card-angle>0</down-card-angle></seat>"
        "<seat id=\"2\" playerId=\"2\"><pos x=\"40\" y=\"80\"/><down-card-angle>0</down-card-angle></seat></seats>";
    const QByteArray looks =
        "<players><player id=\"1\">"
        "<playerstackinblinds-bg><pos x=\"1\" y=\"2\"/><img src=\"stack.png\"/></playerstackinblinds-bg>"
        "<ownplayerstackinblinds-bg><pos x=\"3\" y=\"4\"/><img src=\"own_stack.png\"/></ownplayerstackinblinds-bg>"
        "<chat-msg-popup adjust-font=\"true\"><font face=\"Arial\" size=\"8\"/></chat-msg-popup>"
        "<chat-msg-popup-img-1><img src=\"bubble.png\"/></chat-msg-popup-img-1>"
        "<chat-msg-popup-img-3><img src=\"bubble.png\"/></chat-msg-popup-img-3></player>"
        // A look built on the first adds its own popup picture to the copied ones.
        "<player id=\"2\" templateId=\"1\"><chat-msg-popup-img-2><img src=\"bubble.png\"/>"
        "</chat-msg-popup-img-2></player></players>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seats + looks);
    EXPECT_TRUE(load(2)->playerSeatDesc(1).chatPopupImages.empty()) << "only where the product shows them";
    const CSwitchOn chat("useChatMessagePopups");
    auto data = load(2);
    const auto at = [](const Poker::scl::CPosition& p) { return std::make_pair(p.x, p.y); };
    EXPECT_EQ(at(data->m_seats[0].m_layout.stackBackgroundPos), std::make_pair(11, 22)) << "from the seat";
    EXPECT_EQ(at(data->m_seats[0].m_ownLayout.stackBackgroundPos), std::make_pair(13, 24));
    const PlayerSeatDesc& look = data->playerSeatDesc(1);
    EXPECT_EQ(look.other.stackBackground.width(), 30);
    EXPECT_EQ(look.own.stackBackground.width(), 34);
    EXPECT_TRUE(look.chatAdjustFont);
    EXPECT_DOUBLE_EQ(look.chatPopupFont.getUnscaledSize(), 8.0);
    EXPECT_EQ(look.chatPopupImages.size(), 2u) << "pictures 1 and 3: no numbering gap ends the list";
    EXPECT_EQ(data->playerSeatDesc(2).chatPopupImages.size(), 3u);

    // A background without its picture stops the load.
    QByteArray broken(looks);
    broken.replace("<img src=\"stack.png\"/>", "");
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seats + broken);
    EXPECT_THROW(load(2), tvl::base::EException);
}

TEST_F(TableGraphicsLoaderTest, CommonTimeBar) {
    m_tree.write("skins/table/base/bar.png", pngBytes(100, 20));
    m_tree.write("skins/table/base/bar_bg.png", pngBytes(104, 12));
    const QByteArray table = kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + kOnePlayer;
    const QByteArray parts =
        "<common_loadbar><img src=\"bar.png\"/><pos x=\"350\" y=\"380\"/></common_loadbar>"
        "<common_loadbar_bg><img src=\"bar_bg.png\"/></common_loadbar_bg>"
        "<common_loadbar_time><pos x=\"400\" y=\"390\" w=\"60\" align=\"center\"/>"
        "<font face=\"Arial\" size=\"9\"/></common_loadbar_time>";
    // Without its kind the table still has a plain bar.
    writeTable(table + parts);
    auto data = load();
    ASSERT_TRUE(data->m_commonTimeBar);
    EXPECT_EQ(dynamic_cast<CRoundedTimeBar*>(data->m_commonTimeBar.get()), nullptr);
    EXPECT_EQ(data->m_commonTimeBar->barImages.rows(), 1);
    EXPECT_EQ(data->m_commonTimeBar->barPos.x, 350);
    EXPECT_TRUE(data->m_commonTimeBar->background.isNull()) << "a background without its place is not taken";
    EXPECT_TRUE(data->m_commonTimeBar->showText);
    EXPECT_EQ(data->m_commonTimeBar->textPos.x, 430) << "the seconds at their anchor";

    // A round bar: its picture cut into two rows, its range kept within a turn.
    writeTable(table + parts +
               "<common_loadbar-props type=\"round\" range=\"400\" angleStart=\"90\" angleProgress=\"6\"/>");
    data = load();
    auto* round = dynamic_cast<CRoundedTimeBar*>(data->m_commonTimeBar.get());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->range(), 360);
    EXPECT_EQ(round->barImages.rows(), 2);
    EXPECT_EQ(round->barImages.cellHeight(), 10);
    EXPECT_EQ(round->warningDivisor, 6);

    // A kind node without a type, and a round bar without its angles, fail.
    writeTable(table + "<common_loadbar-props/>");
    EXPECT_NE(str(failure()).find("Unknown time bar type: ''"), std::string::npos);
    writeTable(table + "<common_loadbar-props type=\"round\" range=\"180\" angleStart=\"90\"/>");
    EXPECT_THROW(load(), tvl::base::EException);
}

TEST_F(TableGraphicsLoaderTest, LooksBuiltOnAnotherPlaceTheirSeatsFromIt) {
    m_tree.write("skins/table/base/badge.png", pngBytes(12, 12));
    m_tree.write("skins/table/base/active.png", pngBytes(20, 20));
    const QByteArray seats =
        "<tables><table seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table></tables>"
        "<seats><seat id=\"1\" playerId=\"1\"><pos x=\"10\" y=\"20\"/><infoimg x=\"100\" y=\"50\"/>"
        "<down-card-angle>0</down-card-angle></seat>"
        "<seat id=\"2\" playerId=\"2\"><pos x=\"40\" y=\"80\"/><infoimg x=\"500\" y=\"70\"/>"
        "<down-card-angle>0</down-card-angle></seat></seats>";
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seats +
               "<players><player id=\"1\"><active><img src=\"active.png\"/></active>"
               "<nicktext><pos x=\"0\" y=\"10\"/><font face=\"Arial\" size=\"11\"/></nicktext>"
               "<bounty><pos x=\"1\" y=\"2\"/><img src=\"badge.png\"/></bounty>"
               "<player-note><pos x=\"3\" y=\"3\"/><img src=\"badge.png\"/></player-note>"
               "<player-sticker-1><pos x=\"4\" y=\"4\"/></player-sticker-1>"
               "<insurance-shield><pos x=\"5\" y=\"5\"/><img src=\"badge.png\"/></insurance-shield></player>"
               // Built on look 1: its own nick font, everything else from look 1.
               "<player id=\"2\" templateId=\"1\"><moneytext><pos x=\"0\" y=\"30\"/>"
               "<font face=\"Arial\" size=\"9\"/></moneytext></player></players>");
    auto data = load(2);
    const auto at = [](const Poker::scl::CPosition& p) { return std::make_pair(p.x, p.y); };
    const CSeatGraphicsData& second = data->m_seats[1];
    EXPECT_EQ(at(second.m_layout.textPositions[PlayerSeatDesc::kNickText]), std::make_pair(500, 80))
        << "the nick read from the look it is built on, placed at this seat's box";
    EXPECT_EQ(at(second.m_layout.textPositions[PlayerSeatDesc::kMoneyText]), std::make_pair(500, 100));
    EXPECT_EQ(at(second.m_layout.badgePositions[kBountyBadge]), std::make_pair(41, 82));
    EXPECT_EQ(at(second.m_layout.badgePositions[kInsuranceShield]), std::make_pair(45, 85));
    ASSERT_EQ(second.m_stickerPositions.size(), 1u);
    EXPECT_EQ(at(second.m_stickerPositions[0]), std::make_pair(44, 84));
    EXPECT_EQ(data->playerSeatDesc(2).other.pictures[PlayerSeatDesc::kActive].width(), 20);
    // Look 1's own seat keeps only its own places.
    EXPECT_EQ(data->m_seats[0].m_layout.textPositions[PlayerSeatDesc::kMoneyText].x, 0);
}

TEST_F(TableGraphicsLoaderTest, StatePictureStandInsWithAndWithoutATemplate) {
    for (int width : {20, 21, 30, 31, 40, 41}) {
        m_tree.write(QString("skins/table/base/p%1.png").arg(width), pngBytes(width, 10));
    }
    auto img = [](const char* node, int width) {
        return QByteArray("<") + node + "><img src=\"p" + QByteArray::number(width) + ".png\"/></" + node + ">";
    };
    writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + "<players><player id=\"1\">" +
               img("active", 20) + img("own_active", 21) + img("frame_default", 30) + img("active_avatar_bg", 40) +
               img("active_highlighted", 41) + "</player><player id=\"2\" templateId=\"1\">" +
               img("active", 31) + img("frame_default", 31) + "</player><player id=\"3\">" + img("active", 20) +
               "</player></players>");
    auto data = load();
    struct CCase {
        std::int32_t look;
        bool own;
        PlayerSeatDesc::EPicture picture;
        int width;
        const char* why;
    };
    const CCase cases[] = {
        {3, true, PlayerSeatDesc::kActive, 20, "without a template the own picture stands in with the other"},
        {2, false, PlayerSeatDesc::kActive, 31, "a look's own node"},
        {2, true, PlayerSeatDesc::kActive, 21, "with a template a missing node keeps the template's picture"},
        {2, true, PlayerSeatDesc::kFrameDefault, 31, "the own frames stand in even with a template"},
        {1, false, PlayerSeatDesc::kActiveHighlighted, 0, "highlighting is off"},
    };
    for (const CCase& c : cases) {
        EXPECT_EQ(data->playerSeatDesc(c.look).appearance(c.own).pictures[c.picture].width(), c.width) << c.why;
    }
    const CSwitchOn highlighting("useSeatHighlightingForPlayerTurn");
    data = load();
    const PlayerSeatDesc& look = data->playerSeatDesc(1);
    EXPECT_EQ(look.other.pictures[PlayerSeatDesc::kActiveHighlighted].width(), 41);
    EXPECT_EQ(look.own.pictures[PlayerSeatDesc::kActiveHighlighted].width(), 41);
    EXPECT_EQ(look.own.pictures[PlayerSeatDesc::kActiveHighlightedAvatarBg].width(), 40)
        << "the highlighted avatar background stands in with the active one";
}

TEST_F(TableGraphicsLoaderTest, DefaultPlayerSticker) {
    m_tree.write("skins/table/base/sticker.png", pngBytes(18, 18));
    const QByteArray table = kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards;
    writeTable(table + "<players><player-sticker-default><img src=\"sticker.png\"/></player-sticker-default>"
                       "<player id=\"1\"/></players>");
    EXPECT_EQ(load()->m_defaultPlayerSticker.width(), 18);
    writeTable(table + "<players><player-sticker-default/><player id=\"1\"/></players>");
    EXPECT_THROW(load(), tvl::base::EException) << "a sticker node without its picture";
}

TEST_F(TableGraphicsLoaderTest, PersistentActionTextFollowsTheClientsActionText) {
    const QByteArray seats =
        "<tables><table seats=\"2\"><seats><seat id=\"1\"/><seat id=\"2\"/></seats></table></tables>"
        "<seats><seat id=\"1\" playerId=\"1\"><down-card-angle>0</down-card-angle></seat>"
        "<seat id=\"2\" playerId=\"2\"><down-card-angle>0</down-card-angle></seat></seats>";
    const QByteArray font = "<font face=\"Arial\" size=\"9\"/>";
    const QByteArray persistent = "<persistent-action-text><pos x=\"1\" y=\"2\"/>" + font + "</persistent-action-text>";
    const QByteArray ownAction = "<ownactiontext><pos x=\"3\" y=\"4\"/>" + font + "</ownactiontext>";
    struct CCase {
        QByteArray look1, look2;
        int x2;
        const char* why;
    };
    const CCase cases[] = {
        {ownAction, persistent, kPositionNotGiven,
         "looked for in the look the client's action text came from, which has none"},
        {ownAction, ownAction + persistent, 1, "the look's own"},
        {persistent, "", 1, "taken from the look built on"},
    };
    for (const CCase& c : cases) {
        writeTable(kBackground + "<felt><img src=\"felt.png\"/></felt>" + kCards + seats +
                   "<players><player id=\"1\">" + c.look1 + "</player><player id=\"2\" templateId=\"1\">" +
                   c.look2 + "</player></players>");
        auto data = load(2);
        EXPECT_EQ(data->m_seats[1].m_layout.textPositions[PlayerSeatDesc::kPersistentActionText].x, c.x2) << c.why;
    }
}

}  // namespace
