// The base table skin as shipped: every table size from 2 to 10 seats loads,
// with the chips of the 14 denominations, both kinds of time bar and the card
// faces; the loader's node paths are checked against xmllint's reading of the
// same file.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <map>
#include <regex>

#include "RummyTestSupport.h"
#include "SceneTestSupport.h"
#include "ShippedSkinsFixture.h"
#include "client_cpp/gui/base/SkinTestUtil.h"
#include "common/config/ValueTextConverter.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableGraphicsDataRummy.h"
#include "gui/table/scene/TableGraphicsLoader.h"

using namespace Poker::gui;
using scenetest::CFakeTable;
using scenetest::CSwitchOn;
using skintest::str;
using tvl::base::CStringUtf8;

namespace {

using ShippedTableGraphicsTest = scenetest::CShippedSkinsTest;

TEST_F(ShippedTableGraphicsTest, EveryTableSizeLoads) {
    for (std::uint32_t seats = 2; seats <= 10; ++seats) {
        auto data = load(seats);
        SCOPED_TRACE(seats);
        EXPECT_EQ(data->width(), 800) << "the window background";
        EXPECT_FALSE(data->m_tableBackground.isNull());
        EXPECT_FALSE(data->m_felt.isNull());
        EXPECT_FALSE(data->m_tableImage.isNull());
        EXPECT_EQ(data->m_clientSeatSlot, 0);
        std::set<std::uint32_t> ids;
        for (const CSeatGraphicsData& seat : data->m_seats) {
            ids.insert(seat.m_id);
            EXPECT_EQ(seat.m_pos.width, 120);
            ASSERT_TRUE(seat.m_timeBar);
            const bool round = dynamic_cast<CRoundedTimeBar*>(seat.m_timeBar.get()) != nullptr;
            EXPECT_EQ(round, seat.m_id == 1) << "seat " << seat.m_id;
            // The client's own seat has its bar, drawn as the others' are,
            // with its seconds in the client's own font.
            ASSERT_TRUE(seat.m_ownTimeBar && seat.m_ownDisconnectedTimeBar);
            EXPECT_EQ(dynamic_cast<CRoundedTimeBar*>(seat.m_ownTimeBar.get()) != nullptr, round);
            for (const CTimeBar* bar : {seat.m_ownTimeBar.get(), seat.m_ownDisconnectedTimeBar.get()}) {
                EXPECT_EQ(bar->barImages.rows(), round ? 2 : 1) << "seat " << seat.m_id;
                EXPECT_FALSE(bar->background.isNull()) << "seat " << seat.m_id;
                EXPECT_TRUE(bar->showText) << "seat " << seat.m_id;
                EXPECT_TRUE(bar->textFont.isBold()) << "seat " << seat.m_id;
                EXPECT_NE(bar->textFont.getColor(), seat.m_timeBar->textFont.getColor()) << "seat " << seat.m_id;
            }
            EXPECT_FALSE(seat.m_timeBar->textFont.isBold());
            EXPECT_EQ(seat.m_stickerPositions.size(), 2u) << "seat " << seat.m_id;
            EXPECT_NE(seat.m_layout.winAnimationStart.y, seat.m_layout.winAnimationEnd.y) << "seat " << seat.m_id;
            // Every seat text of the looks has its place in both layouts.
            for (std::size_t t = 0; t < PlayerSeatDesc::kTextCount; ++t) {
                EXPECT_NE(seat.m_layout.textPositions[t].x, kPositionNotGiven) << "seat " << seat.m_id << " text " << t;
                EXPECT_NE(seat.m_ownLayout.textPositions[t].x, kPositionNotGiven) << "seat " << seat.m_id;
            }
        }
        EXPECT_EQ(ids.size(), seats) << "each slot its own seat definition";
        EXPECT_EQ(ids.count(0u), 0u);
    }
}

TEST_F(ShippedTableGraphicsTest, ChipsCardsAndTexts) {
    auto data = load(6);
    EXPECT_EQ(data->m_chipSetInfo.chipsImg.cols(), 14);
    EXPECT_FALSE(data->m_chipSetInfo.chipShadow.isNull());
    ASSERT_EQ(data->m_seatCards.cols(), 14);
    ASSERT_EQ(data->m_cardSet.rows(), 4);
    EXPECT_FALSE(data->m_cardBack.isNull());
    EXPECT_FALSE(data->m_dealerButton.isNull());
    ASSERT_TRUE(data->m_commonTimeBar);
    EXPECT_EQ(data->m_commonTimeBar->barImages.rows(), 1);
    EXPECT_FALSE(data->m_commonTimeBar->background.isNull());
    EXPECT_TRUE(data->m_commonTimeBar->showText);
    EXPECT_EQ(data->m_potPositions.size(), 3u);
    EXPECT_EQ(data->m_playerSeats.size(), 2u);
    for (const auto& entry : data->m_playerSeats) {
        const PlayerSeatDesc& look = entry.second;
        EXPECT_FALSE(look.other.badgePictures[kNoteBadge].isNull()) << "look " << entry.first;
        CStringUtf8 text;
        look.own.absentSeatText.getText(text);
        EXPECT_EQ(str(text), "Away") << "look " << entry.first;
        EXPECT_TRUE(look.emptySeatCapitalize);
    }
    EXPECT_GE(data->tableText(CTableGraphicsDataBase::kPotValue).m_position.width, 0);
    EXPECT_GE(data->m_tableInsuranceText.m_position.width, 0);
    EXPECT_EQ(data->m_insuranceValue.m_position.width, 64);
    EXPECT_FALSE(data->m_insuranceBackground.isNull());

    // One chip of every denomination: 14 chips in one column.
    std::int64_t all = 0;
    for (std::int64_t coin : chips::coins()) all += coin;
    CChipGraphicsData pile(all, 'R', 5, "all", &data->chipCreationInfo(CTableGraphicsDataBase::kPotChips), true, 1,
                           true);
    ASSERT_EQ(pile.parsedChips().size(), 1u);
    EXPECT_EQ(pile.parsedChips()[0].size(), 14u);
    EXPECT_FALSE(pile.isEmpty());
}

TEST_F(ShippedTableGraphicsTest, OpenFaceTablesLoad) {
    m_table.game = 73;
    for (std::uint32_t seats = 2; seats <= 4; ++seats) {
        SCOPED_TRACE(seats);
        auto data = load(seats);
        EXPECT_EQ(data->m_clientSeatSlot, 0);
        for (const CSeatGraphicsData& seat : data->m_seats) EXPECT_NE(seat.m_id, 0u);
        EXPECT_EQ(data->m_seatCards.cols(), 14);
        EXPECT_EQ(data->m_chineseLeavedCards.cols(), 14);
        EXPECT_EQ(data->m_chineseLeavedCards.rows(), 4);
        EXPECT_TRUE(data->m_chineseLeavedCardsHideOnFourSeats);
        EXPECT_FALSE(data->m_chineseLeavedCardsBackground.isNull());
        EXPECT_FALSE(data->m_chineseLeavedCardsSuitBackground.isNull());
        EXPECT_FALSE(data->m_undistributedCardSelector.isNull());
        EXPECT_EQ(data->m_chineseCardsExpandMaxWidth, 420);
        EXPECT_EQ(data->m_chineseCardsExpandPos.width, 420);
        EXPECT_FALSE(data->m_cardBack.isNull());
        EXPECT_EQ(data->m_playerChineseSeats.size(), 2u);
    }
    m_table.game = 72;
    auto holdem = load(6);
    EXPECT_TRUE(holdem->m_chineseLeavedCards.isEmpty()) << "hold'em has no deck display";
    EXPECT_TRUE(holdem->m_undistributedCardSelector.isNull());
    EXPECT_EQ(holdem->m_winningCombinationCardsLedge, 6);
}

TEST_F(ShippedTableGraphicsTest, BarsBadgesAndBalloonsWhereTheProductShowsThem) {
    Poker::initValueTextConverters();
    const CSwitchOn winChance("showWinChance");
    const CSwitchOn balloons("useActionInfoBalloons");
    const CSwitchOn chat("useChatMessagePopups");
    for (std::uint32_t seats : {2u, 6u, 10u}) {
        SCOPED_TRACE(seats);
        auto data = load(seats);
        EXPECT_EQ(data->m_infoBalloons.size(), 6u) << "five actions and the balloon of all others";
        EXPECT_FALSE(data->m_infoBalloons.at(0).isNull());
        for (const CSeatGraphicsData& seat : data->m_seats) {
            for (const SeatLayout* layout : {&seat.m_layout, &seat.m_ownLayout}) {
                EXPECT_NE(layout->winChanceBarPos.x, kBarNotPlaced) << "seat " << seat.m_id;
                EXPECT_NE(layout->combinationBarPos[2].x, kBarNotPlaced) << "four takes the place of one";
                EXPECT_EQ(layout->infoBalloons.size(), 4u) << "seat " << seat.m_id;
                EXPECT_NE(layout->badgePositions[kInsuranceClaimText].x, 0);
            }
            EXPECT_EQ(seat.m_chatTextPositions.size(), 1u);
        }
        for (const auto& entry : data->m_playerSeats) {
            const PlayerSeatDesc::Appearance& own = entry.second.own;
            EXPECT_FALSE(own.bars[PlayerSeatDesc::kWinChanceBar].isNull()) << "look " << entry.first;
            EXPECT_FALSE(own.bars[PlayerSeatDesc::kCombinationFourBar].isNull()) << "look " << entry.first;
            EXPECT_FALSE(own.bars[PlayerSeatDesc::kWinCombinationTwoBar].isNull()) << "look " << entry.first;
            EXPECT_FALSE(own.badgePictures[kInsuranceShield].isNull()) << "look " << entry.first;
            EXPECT_FALSE(own.insuranceShieldAnimation.isNull()) << "look " << entry.first;
            EXPECT_DOUBLE_EQ(own.badgeFonts[kSharePrizeTypeText].getUnscaledSize(), 9.0);
            EXPECT_TRUE(own.ratings.hasImages()) << "look " << entry.first;
            EXPECT_EQ(own.levelPictures.size(), 4u) << "look " << entry.first;
        }
    }
}

TEST_F(ShippedTableGraphicsTest, RummyTablesWithTheirPracticeHints) {
    m_table.game = 65;
    for (std::uint32_t seats = 2; seats <= 6; ++seats) {
        SCOPED_TRACE(seats);
        m_table.seats = seats;
        const rummytest::CRummyTableOf rummyTable(m_table);
        CTableGraphicsDataRummy data(rummyTable, 0);
        Poker::scl::CResizeInfo rule;
        loadTableGraphics(nullptr, m_skin, m_background, m_felt, m_cards, m_back, data, "/table_rummy", seats,
                          "background", rule);
        EXPECT_EQ(data.m_clientSeatSlot, 0);
        EXPECT_FALSE(data.m_finishSlot.isNull());
        EXPECT_FALSE(data.m_newGroupSlotImage.isNull());
        EXPECT_FALSE(data.m_closedDeckFrame.isNull());
        EXPECT_EQ(str(data.m_finishSlotLabel.getText()), "Finish");
        EXPECT_EQ(str(data.m_openedDeckLabel.getText()), "Open deck");
        EXPECT_FALSE(data.m_practiceJokerBg.isNull());
        EXPECT_FALSE(data.m_practiceFinishSlotBg.isNull());
        EXPECT_FALSE(data.m_invalidGroupImage.isNull());
        EXPECT_EQ(str(data.m_practiceClosedDeckText.getText()), "Draw a card");
        EXPECT_GT(data.m_practiceJokerText.getFont().getUnscaledSize(), 0.0);
        EXPECT_EQ(data.m_jokerCardImage.size(), Poker::scl::CSize(40, 56)) << "from the card face skin";
        EXPECT_FALSE(data.m_jokerMaskImage.isNull());
    }
}

// Loader path syntax to XPath: "/a/b[c=d]" becomes "/res/a/b[@c='d']".
QString toXPath(const std::string& path) {
    static const std::regex predicate(R"(\[([A-Za-z_-]+)=\"?([^\]\"]*)\"?\])");
    return "/res" + QString::fromStdString(std::regex_replace(path, predicate, "[@$1='$2']"));
}

// Counts the nodes of every path with one xmllint process, however many paths
// there are: the queries go to its shell on standard input, never on the
// command line. Each answer carries the index of its path, so a query that
// xmllint rejects leaves a gap instead of shifting the answers after it.
std::map<std::size_t, int> xmllintCounts(const QString& xmllint, const QString& file,
                                         const std::vector<std::string>& paths) {
    QByteArray script;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        script += "xpath concat('@" + QByteArray::number(static_cast<qulonglong>(i)) + "=', count(" +
                  toXPath(paths[i]).toUtf8() + "))\n";
    }
    QProcess process;
    process.start(xmllint, {"--shell", file});
    process.write(script);
    process.closeWriteChannel();
    std::map<std::size_t, int> counts;
    if (!process.waitForFinished(60000)) return counts;
    static const std::regex answer(R"(Object is a string : @(\d+)=(\d+))");
    const std::string out = process.readAllStandardOutput().toStdString();
    for (std::sregex_iterator it(out.begin(), out.end(), answer), end; it != end; ++it) {
        counts[std::stoul((*it)[1].str())] = std::stoi((*it)[2].str());
    }
    return counts;
}

TEST_F(ShippedTableGraphicsTest, XmllintCountsManyPathsInOneRun) {
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint is required (libxml2-utils)";
    // Thousands of queries in one run, a missing node and a query xmllint
    // rejects among them.
    std::vector<std::string> paths(5000, "/table/tablegraphics/felt/img");
    paths[7] = "/table/tablegraphics/no-such-node";
    paths[9] = "/table/tablegraphics/[[";
    const auto counts =
        xmllintCounts(xmllint, QString::fromUtf8((scenetest::shippedSourceRoot() + "skins/table/base/res.xml").c_str()), paths);
    EXPECT_EQ(counts.size(), paths.size() - 1);
    EXPECT_EQ(counts.count(9), 0u) << "a rejected query has no answer";
    EXPECT_EQ(counts.at(7), 0);
    EXPECT_EQ(counts.at(8), 1);
    EXPECT_EQ(counts.at(paths.size() - 1), 1);
}

TEST_F(ShippedTableGraphicsTest, NodePathsAgreeWithXmllint) {
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint is required (libxml2-utils)";
    // The paths the loader forms for a hold'em table, as it forms them.
    std::vector<std::string> paths = {
        "/table/img[name=background]",
        "/table/tablegraphics/table_bg/img",
        "/table/tablegraphics/felt/img",
        "/table/tablegraphics/table/pos",
        "/table/tablegraphics/dealerbutton/img",
        "/table/tablegraphics/pot-value/font",
        "/table/tablegraphics/common_loadbar-props",
        "/table/tablegraphics/common_loadbar/img",
        "/table/tablegraphics/common_loadbar_bg/pos",
        "/table/tablegraphics/common_loadbar_time/font",
        "/table/tablegraphics/table-insurance/pos",
        "/table/tablegraphics/insurance-label/font",
        "/table/tablegraphics/insurance-value/pos",
        "/table/tablegraphics/insurance-background/img",
        "/table/tablegraphics/cards/params",
        "/table/tablegraphics/cards/second_set/img",
        "/table/tablegraphics/cards/own_second_set/img",
        "/table/tablegraphics/cards/set/img",
        "/table/tablegraphics/cards/minicard",
        "/table/tablegraphics/cards/second_set_chinese/img",
        "/table/tablegraphics/cards/own_second_set_chinese/img",
        "/table/tablegraphics/cards/cards-expand-chinese",
        "/table/tablegraphics/cards/discard-cards-chinese",
        "/table/tablegraphics/cards/chinese-leaved-cards/img",
        "/table/tablegraphics/cards/chinese-leaved-cards/pos",
        "/table/tablegraphics/cards/chinese-leaved-cards/background/img",
        "/table/tablegraphics/cards/chinese-leaved-cards/suit_background/pos",
        "/table/tablegraphics/cards/undistributed_card_selector/img",
        "/table/tablegraphics/chips/rake-chinese/pos",
        "/table/tablegraphics/chips/imgm/img",
        "/table/tablegraphics/chips/chip_shadow",
        "/table/tablegraphics/chips/params",
        "/table/tablegraphics/chips/bet-chips/text/font",
        "/table/tablegraphics/chips/rake/pos",
        "/table/tablegraphics/avatars/avatar-min-size",
        "/table/tablegraphics/players/allintext",
        "/table/tablegraphics/players/chinese-won-result-text/font",
        "/table/tablegraphics/players/player[id=1]/chinese-points-text/positive-points",
        "/table/tablegraphics/players/player[id=2]/chinese-points-text/font",
        "/table/tablegraphics/players/player[id=1]/loadbar-props[type=bar]",
        "/table/tablegraphics/players/player[id=1]/loadbar/img",
        "/table/tablegraphics/players/player[id=1]/loadbar_time/font",
        "/table/tablegraphics/players/player[id=2]/loadbar-props[type=round]",
        "/table/tablegraphics/players/player[id=2]/loadbar/img",
        "/table/tablegraphics/players/player[id=2]/own-loadbar-props[type=round]",
        "/table/tablegraphics/players/player[id=1]/own_loadbar_bg/pos",
        "/table/tablegraphics/players/player[id=1]/own_loadbar/img",
        "/table/tablegraphics/players/player[id=2]/own_loadbar_disconnected",
        "/table/tablegraphics/players/player[id=1]/own_loadbar_time/font",
        "/table/tablegraphics/players/player-sticker-default/img",
        "/table/tablegraphics/players/player[id=1]/nicktext/font",
        "/table/tablegraphics/players/player[id=1]/moneytext/pos",
        "/table/tablegraphics/players/player[id=1]/playerstackinblinds/font",
        "/table/tablegraphics/players/player[id=1]/actiontext/pos",
        "/table/tablegraphics/players/player[id=1]/persistent-action-text/pos",
        "/table/tablegraphics/players/player[id=2]/sittingouttext/font",
        "/table/tablegraphics/players/player[id=1]/empty-seat-text/pos",
        "/table/tablegraphics/players/player[id=1]/disconnected-seat-text/font",
        "/table/tablegraphics/players/player[id=2]/absent-seat-text/pos",
        "/table/tablegraphics/players/player[id=1]/player-note/img",
        "/table/tablegraphics/players/player[id=1]/player-sticker-2/pos",
        "/table/tablegraphics/players/player[id=2]/win-animation/end-pos/pos",
        "/table/tablegraphics/infoballoons/balloon[type=pa.raise]",
        "/table/tablegraphics/players/player[id=1]/infoballoons/balloon[type=pa.call]",
        "/table/tablegraphics/players/player[id=2]/infoballoons/balloon",
        "/table/tablegraphics/players/player[id=1]/win-chance-bar/img",
        "/table/tablegraphics/players/player[id=1]/player-combination-one-bar/img",
        "/table/tablegraphics/players/player[id=2]/win-player-combination-one-bar/img",
        "/table/tablegraphics/players/player[id=1]/share-prize-type/font",
        "/table/tablegraphics/players/player[id=2]/insurance-shield/img-anim",
        "/table/tablegraphics/players/player[id=1]/insurance-claim-text/pos",
        "/table/tablegraphics/players/player[id=2]/ratings/imgm/img",
        "/table/tablegraphics/players/player[id=1]/level-image/levels/rows/row[code=gold]",
    };
    for (int seats = 2; seats <= 10; ++seats) {
        paths.push_back("/table/tablegraphics/tables/table[seats=" + std::to_string(seats) + "]/seats/seat");
    }
    for (int seats = 2; seats <= 4; ++seats) {
        paths.push_back("/table/tablegraphics/tables/table_chinese[seats=" + std::to_string(seats) + "]/seats/seat");
    }
    for (const char* node : {"cards-expand", "wild-joker", "closed-deck", "opened-deck/img", "finish-slot/pos",
                             "new-group-slot/img", "finish-slot-label/font", "new-group-slot-label/pos",
                             "opened-deck-label/font", "closed-deck-frame/img", "practice/joker-bg/img",
                             "practice/closed-deck-bg/pos", "practice/opened-deck-bg/img", "practice/finish-slot-bg/img",
                             "practice/valid-group/card-group-text/font", "practice/invalid-group/img",
                             "practice/joker-text/pos", "practice/closed-deck-text/font",
                             "practice/opened-deck-text/pos", "practice/finish-slot-text/font",
                             "cards/jokercard/img", "cards/jokermask/img"}) {
        paths.push_back(std::string("/table_rummy/tablegraphics/") + node);
    }
    for (int id = 1; id <= 10; ++id) {
        for (const char* kind : {"seat", "seat_chinese"}) {
            const std::string seat =
                std::string("/table/tablegraphics/seats/") + kind + "[id=" + std::to_string(id) + "]";
            paths.push_back(seat + "/pos");
            paths.push_back(seat + "/down-card-angle");
            paths.push_back(seat + "/win-chance-bar");
            paths.push_back(seat + "/player-combination-two-bar-seat-text");
            paths.push_back(seat + "/chat-msg-popup-img-1");
        }
    }
    const CStringUtf8 file = scenetest::shippedSourceRoot() + "skins/table/base/res.xml";
    const std::map<std::size_t, int> counts = xmllintCounts(xmllint, QString::fromUtf8(file.c_str()), paths);
    const CResLoader& loader = m_skin.m_resLoader;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const auto found = counts.find(i);
        ASSERT_NE(found, counts.end()) << "xmllint gave no answer for " << paths[i] << " -> "
                                       << toXPath(paths[i]).toStdString();
        EXPECT_GE(found->second, 1) << paths[i] << " -> " << toXPath(paths[i]).toStdString();
        EXPECT_TRUE(loader.hasNode(paths[i].c_str())) << paths[i];
    }
}

}  // namespace
