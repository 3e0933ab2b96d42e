// A seat's pictures and texts beyond its box: avatar and flag, level,
// stickers, the chat bubble, the chance to win and the combination name.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QQuickItem>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QuickSceneTestSupport.h"

namespace quickscenetest {
namespace {

using Poker::gui::CTableGraphicsDataBase;
using Poker::gui::CTableQuickSceneBase;
using Poker::gui::PlayerSeatDesc;
using Poker::scl::CImage;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPoint;
using Poker::scl::CPosition;

CImage solid(int width, int height, Qt::GlobalColor colour = Qt::magenta) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    CImage out;
    out.setPixmap(QPixmap::fromImage(image));
    return out;
}

CStringUtf8 textOf(Poker::scl::CQuickStatic* item) {
    CStringUtf8 text;
    if (item != nullptr) item->getText(text);
    return text;
}

// The point size of the font a text item shows.
double shownFontSize(Poker::scl::CQuickStatic* item) { return item == nullptr ? -1.0 : item->getFont().getSize(); }

class TableQuickSceneSeatExtrasTest : public CSceneTest {
protected:
    void SetUp() override {
        CSceneTest::SetUp();
        makeScene(6);
        seatPlayer(m_host->state, 2, "Extra", 300);
    }
    void TearDown() override {
        auto& config = *Poker::common::CPokerConfiguration::instance();
        for (const char* key : {"displayAvatarOnDisconnectedCashTables", "showWinChance", "displayOwnPopupChatMessages",
                                "usePlayerLevelAsRaiting"}) {
            config.setProperty(key, false);
        }
        CSceneTest::TearDown();
    }
    Poker::gui::CTableQuickSceneItemGroup& group() { return *m_scene->seatItemGroup(2); }
    Poker::gui::CSeatGraphicsData& drawnSeat() {
        return m_graphics->m_seats.at(static_cast<std::size_t>(m_graphics->mapSeatIndex(2)));
    }
    PlayerSeatDesc& look() { return m_graphics->playerSeatDesc(static_cast<std::int32_t>(drawnSeat().m_playerId)); }
};

TEST_F(TableQuickSceneSeatExtrasTest, AvatarAndFlagFollowTheSeatAndTheTable) {
    m_host->avatars[2] = CImageWithPoint(CPoint(40, 50), solid(30, 30));
    const struct {
        const char* what;
        std::uint32_t status;
        bool tournament;
        bool showOnDisconnected;
        bool withFlag;
        bool avatar;
        bool flag;
    } kCases[] = {
        {"seated with a flag", Poker::SEAT_DEALT, false, false, true, true, true},
        {"seated, no flag", Poker::SEAT_DEALT, false, false, false, true, false},
        {"disconnected at a cash table", Poker::SEAT_DEALT | Poker::SEAT_T | Poker::SEAT_I, false, false, true, false,
         false},
        {"disconnected, the switch shows it", Poker::SEAT_DEALT | Poker::SEAT_T | Poker::SEAT_I, false, true, true,
         true, true},
        {"disconnected at a tournament", Poker::SEAT_DEALT | Poker::SEAT_T | Poker::SEAT_I, true, false, true, true,
         true},
    };
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.what);
        m_host->state.seats[2].status = entry.status;
        m_host->tournament = entry.tournament;
        Poker::common::CPokerConfiguration::instance()->setProperty("displayAvatarOnDisconnectedCashTables",
                                                                     entry.showOnDisconnected);
        if (entry.withFlag) {
            m_host->flags[2] = CImageWithPoint(CPoint(75, 52), solid(12, 8));
        } else {
            m_host->flags.erase(2);
        }
        m_scene->update();
        auto* avatar = group().findItem("playersAvatarImage");
        auto* flag = group().findItem("playersFlagImage");
        ASSERT_EQ(avatar != nullptr, entry.avatar);
        ASSERT_EQ(flag != nullptr, entry.flag);
        if (avatar != nullptr) {
            EXPECT_EQ(avatar->qItem()->position(), QPointF(40, 50));
            EXPECT_EQ(avatar->qItem()->width(), 30);
        }
        if (flag != nullptr) {
            EXPECT_EQ(flag->qItem()->position(), QPointF(75, 52));
            // The flag lies three layers above the seat's cards (or the
            // avatar's top layer); the avatar below them.
            EXPECT_GT(flag->qItem()->z(), avatar->qItem()->z());
        }
    }
    // An empty seat has neither.
    m_host->state.seats[2] = Poker::CClientSeat();
    m_scene->update();
    EXPECT_EQ(group().findItem("playersAvatarImage"), nullptr);
    EXPECT_EQ(group().findItem("playersFlagImage"), nullptr);
}

TEST_F(TableQuickSceneSeatExtrasTest, AnAwayPlayersAvatarIsShadedByTheSkinsValue) {
    // A white avatar in a free corner of the table, above the seat's pictures.
    m_host->avatars[2] = CImageWithPoint(CPoint(4, 4), solid(20, 20, Qt::white));
    look().other.topOnSeat = true;
    m_graphics->m_opacities[CTableGraphicsDataBase::kSittingOutAvatarShadowOpacity] = 0.5;
    m_scene->update();
    EXPECT_EQ(QColor(grab().pixel(14, 14)), QColor(Qt::white));
    m_host->state.seats[2].status = Poker::SEAT_AWAY;
    m_scene->update();
    // Half-opaque black over white.
    const QColor shaded(grab().pixel(14, 14));
    EXPECT_NEAR(shaded.red(), 128, 3);
    EXPECT_NEAR(shaded.green(), 128, 3);
    EXPECT_NEAR(shaded.blue(), 128, 3);
}

TEST_F(TableQuickSceneSeatExtrasTest, ABountyShowsItsMarksWithTheirOwnTip) {
    auto& layout = drawnSeat().m_layout;
    layout.badgePositions[Poker::gui::kBountyBackground] = CPosition(120, 40, 0, 0, 0, 0);
    layout.badgePositions[Poker::gui::kBountyBadge] = CPosition(124, 44, 0, 0, 0, 0);
    layout.badgePositions[Poker::gui::kBountyRewardText] = CPosition(120, 60, 60, 14, 0, 0);
    look().other.badgePictures[Poker::gui::kBountyBackground] = solid(20, 20);
    look().other.badgePictures[Poker::gui::kBountyBadge] = solid(12, 12);
    m_graphics->setSeatText(CTableGraphicsDataBase::kBountyText, 2, "$50");
    m_host->bounties[m_host->state.seats[2].playerId] = "Bounty <b>$50</b>";
    m_scene->update();
    m_scene->updateSeatTooltip(2);
    auto* background = group().findItem("seatBountyBgImage");
    auto* mark = group().findItem("seatBountyImage");
    ASSERT_NE(background, nullptr);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(background->qItem()->z(), 7108.0);
    EXPECT_EQ(mark->qItem()->z(), 7109.0);
    EXPECT_EQ(mark->qItem()->position(), QPointF(124, 44));
    // The marks keep the bounty's tip (escaped), not the seat's.
    EXPECT_EQ(mark->qItem()->property("toolTip").toString(), QString("Bounty &lt;b&gt;$50&lt;/b&gt;"));
    EXPECT_EQ(textOf(group().findItem("seatBountyRewardText")), CStringUtf8("$50"));

    m_host->bounties.clear();
    m_scene->update();
    for (const char* name : {"seatBountyBgImage", "seatBountyImage", "seatBountyRewardText"}) {
        EXPECT_EQ(group().findItem(name), nullptr) << name;
    }
}

TEST_F(TableQuickSceneSeatExtrasTest, StickersFillTheSlotsAndGoWithThePlayersList) {
    drawnSeat().m_stickerPositions = {CPosition(200, 10, 0, 0, 0, 0), CPosition(220, 10, 0, 0, 0, 0)};
    m_graphics->m_defaultPlayerSticker = solid(9, 9, Qt::green);
    m_host->stickers[2] = {solid(16, 16), CImage(), solid(16, 16)};
    m_scene->update();
    auto* first = group().findItem("seatPlayerStickerImage1");
    auto* second = group().findItem("seatPlayerStickerImage2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(group().findItem("seatPlayerStickerImage3"), nullptr) << "only as many as there are slots";
    EXPECT_EQ(first->qItem()->position(), QPointF(200, 10));
    EXPECT_EQ(first->qItem()->z(), 7109.0);
    // The unknown sticker shows the default picture.
    EXPECT_EQ(second->qItem()->width(), 9);

    m_host->stickers[2] = {solid(16, 16)};
    m_scene->update();
    EXPECT_NE(group().findItem("seatPlayerStickerImage1"), nullptr);
    EXPECT_EQ(group().findItem("seatPlayerStickerImage2"), nullptr);

    // A player missing from the list keeps what the seat shows.
    m_host->stickers.erase(2);
    m_scene->update();
    EXPECT_NE(group().findItem("seatPlayerStickerImage1"), nullptr);
    m_host->stickers[2] = {};
    m_scene->update();
    EXPECT_EQ(group().findItem("seatPlayerStickerImage1"), nullptr);
}

TEST_F(TableQuickSceneSeatExtrasTest, RatingAndLevelNeedAValueAPictureAndAPlace) {
    drawnSeat().m_layout.badgePositions[Poker::gui::kLevelBadge] = CPosition(60, 70, 0, 0, 0, 0);
    drawnSeat().m_layout.badgePositions[Poker::gui::kRatingBadge] = CPosition(90, 70, 0, 0, 0, 0);
    look().other.levelPictures["gold"] = std::make_shared<CImage>(solid(14, 14));
    const struct {
        const char* what;
        const char* code;
        std::uint32_t status;
        bool level;
    } kCases[] = {
        {"known code", "gold", Poker::SEAT_DEALT, true},
        {"unknown code", "tin", Poker::SEAT_DEALT, false},
        {"reserved seat", "gold", Poker::SEAT_DEALT | Poker::SEAT_RESERVED, false},
    };
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.what);
        m_host->levelCodes[2] = entry.code;
        m_host->state.seats[2].status = entry.status;
        m_scene->update();
        auto* level = group().findItem("seatLevelImage");
        ASSERT_EQ(level != nullptr, entry.level);
        if (level != nullptr) {
            EXPECT_EQ(level->qItem()->position(), QPointF(60, 70));
            EXPECT_EQ(level->qItem()->z(), 7000.0);
        }
    }
    // No rating value, or a look without rating pictures: no rating item.
    m_host->ratings[2] = 0;
    m_scene->update();
    EXPECT_EQ(group().findItem("seatRatingImage"), nullptr);
    look().other.ratings = Poker::gui::CPlayerRating();
    m_host->ratings[2] = 3;
    m_scene->update();
    EXPECT_EQ(group().findItem("seatRatingImage"), nullptr);
}

class TableQuickSceneChatBubbleTest : public TableQuickSceneSeatExtrasTest {
protected:
    void SetUp() override {
        TableQuickSceneSeatExtrasTest::SetUp();
        m_drawn = static_cast<std::size_t>(m_graphics->mapSeatIndex(2));
        auto& seat = drawnSeat();
        // Three bubbles for one, two and three lines.
        seat.m_chatTextPositions = {CPosition(100, 100, 120, 20, 0, 0), CPosition(100, 100, 120, 40, 0, 0),
                                    CPosition(100, 100, 120, 60, 0, 0)};
        seat.m_chatImagePositions = {CPosition(95, 95, 0, 0, 0, 0), CPosition(95, 95, 0, 0, 0, 0),
                                     CPosition(95, 95, 0, 0, 0, 0)};
        look().chatPopupImages = {solid(130, 30), solid(130, 50), solid(130, 70)};
        Poker::scl::CFont font = look().chatPopupFont;
        font.setFace("DejaVu Sans");
        font.setSize(9.0);
        look().chatPopupFont = font;
    }
    void say(const char* text) {
        m_graphics->setSeatText(CTableGraphicsDataBase::kChatText, m_drawn, text);
        m_scene->updatePlayerChatPopup(m_drawn);
    }
    std::size_t m_drawn = 0;
};

TEST_F(TableQuickSceneChatBubbleTest, AShortLineTakesTheSmallestBubbleCentred) {
    say("hi");
    auto* image = group().findItem("playerChatMsgPopupImage");
    auto* text = group().findItem("playerChatMsgPopupText");
    ASSERT_NE(image, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(image->qItem()->height(), 30) << "the one-line bubble";
    EXPECT_EQ(image->qItem()->position(), QPointF(95, 95));
    EXPECT_EQ(image->qItem()->z(), 2147483646.0);
    EXPECT_EQ(text->qItem()->z(), 2147483647.0);
    // Centred: moved right by half the free width, less one.
    EXPECT_GT(text->qItem()->x(), 130.0);
    EXPECT_EQ(textOf(text), CStringUtf8("hi"));

    say("");
    EXPECT_EQ(group().findItem("playerChatMsgPopupImage"), nullptr);
    EXPECT_EQ(group().findItem("playerChatMsgPopupText"), nullptr);
}

TEST_F(TableQuickSceneChatBubbleTest, LineFeedsPickTheBubbleByTheirLines) {
    say("one\ntwo\n");
    auto* image = group().findItem("playerChatMsgPopupImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->qItem()->height(), 50) << "two lines, the trailing feed dropped";
    const QString shown = QString::fromUtf8(textOf(group().findItem("playerChatMsgPopupText")).c_str());
    EXPECT_EQ(shown, QString::fromUtf8("one\u2028two"));
    EXPECT_EQ(group().findItem("playerChatMsgPopupText")->qItem()->x(), 100.0) << "only one line is centred";
}

TEST_F(TableQuickSceneChatBubbleTest, AFontTooLargeShrinksInQuarterPointsUntilTheLineFits) {
    Poker::scl::CFont font = look().chatPopupFont;
    font.setSize(40.0);
    look().chatPopupFont = font;
    say("hi");
    auto* image = group().findItem("playerChatMsgPopupImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->qItem()->height(), 30) << "one line: the smallest bubble";
    const double size = shownFontSize(group().findItem("playerChatMsgPopupText"));
    EXPECT_LT(size, 40.0);
    EXPECT_GT(size, 1.0);
    EXPECT_DOUBLE_EQ(size * 4.0, std::floor(size * 4.0)) << "quarter-point steps";
    const double fitted = size;

    // Places no line fits even at the smallest size: the font stops just
    // above one point and the place grows to the text.
    for (auto& place : drawnSeat().m_chatTextPositions) place.height = 1;
    say("hi");
    auto* text = group().findItem("playerChatMsgPopupText");
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(shownFontSize(text), 1.25);
    EXPECT_LT(shownFontSize(text), fitted);
}

TEST_F(TableQuickSceneChatBubbleTest, BlockedPlayersAndTheClientsOwnChatShowNoBubble) {
    m_host->chatBlocked.insert(m_host->state.seats[2].playerId);
    say("hello");
    EXPECT_EQ(group().findItem("playerChatMsgPopupImage"), nullptr);
    m_host->chatBlocked.clear();
    m_host->state.clientIdx = 2;
    say("hello");
    EXPECT_EQ(group().findItem("playerChatMsgPopupImage"), nullptr);
    Poker::common::CPokerConfiguration::instance()->setProperty("displayOwnPopupChatMessages", true);
    say("hello");
    EXPECT_NE(group().findItem("playerChatMsgPopupImage"), nullptr);
}

TEST_F(TableQuickSceneSeatExtrasTest, TheDealersBubbleIsTheSmallestThatHoldsItsLines) {
    for (int i = 0; i < 3; ++i) {
        m_graphics->m_dealerChatImages.push_back(CImageWithPoint(CPoint(300, 200), solid(150, 30 + 20 * i)));
        m_graphics->m_dealerChatTextPositions.push_back(CPosition(305, 205, 140, 0, 0, 0));
    }
    Poker::scl::CFont font = m_graphics->m_dealerChatFont;
    font.setFace("DejaVu Sans");
    font.setSize(9.0);
    m_graphics->m_dealerChatFont = font;
    std::string longText;
    for (int i = 0; i < 6; ++i) longText += "dealer says ";
    const struct {
        std::string text;
        int height;  // of the bubble, 0 for none
    } kCases[] = {{"Hi", 30}, {longText, 70}, {longText + longText + longText, 70}, {"", 0}};
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.text);
        m_graphics->setDealerChatText(entry.text.c_str());
        m_scene->update();
        auto* image = m_scene->tableItemGroup()->findItem("dealerChatMsgPopupImage");
        auto* text = m_scene->tableItemGroup()->findItem("dealerChatMsgPopupText");
        ASSERT_EQ(image != nullptr, entry.height != 0);
        ASSERT_EQ(text != nullptr, entry.height != 0);
        if (image == nullptr) continue;
        EXPECT_EQ(image->qItem()->height(), entry.height);
        EXPECT_EQ(image->qItem()->position(), QPointF(300, 200));
        EXPECT_EQ(image->qItem()->z(), 7001.0);
        EXPECT_EQ(text->qItem()->z(), 7002.0);
        EXPECT_EQ(text->qItem()->position(), QPointF(305, 205));
    }
}

TEST_F(TableQuickSceneSeatExtrasTest, WinChanceTextsByTheSkinsPatternsOrTheFallbacks) {
    Poker::common::CPokerConfiguration::instance()->setProperty("showWinChance", true);
    drawnSeat().m_layout.winChanceTextPos = CPosition(10, 10, 80, 16, 0, 0);
    drawnSeat().m_layout.winChanceTextPos.widthSet = true;
    drawnSeat().m_layout.winChanceTextPos.heightSet = true;
    m_host->state.flags = Poker::STATE_FLAG_F;
    const struct {
        const char* what;
        float high;
        float low;
        const char* pattern;
        const char* twoRow;
        const char* shown;
    } kCases[] = {
        {"high only, fallback", 0.456F, -1.0F, nullptr, nullptr, "46%"},
        {"two parts, fallback", 0.5F, 0.3F, nullptr, nullptr, "50% / 30%"},
        {"two parts, the mean as third", 0.5F, 0.3F, nullptr, "%1-%2-%3", "50-30-40"},
        {"high only, skin pattern", 0.25F, -1.0F, "%1%% (%3)", nullptr, "25% (25)"},
        {"no chance at all", -1.0F, -1.0F, nullptr, nullptr, ""},
    };
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.what);
        m_host->texts.erase("dlg.table.tablegraphics.winchance");
        m_host->texts.erase("dlg.table.tablegraphics.winchance.two-row");
        if (entry.pattern != nullptr) m_host->texts["dlg.table.tablegraphics.winchance"] = entry.pattern;
        if (entry.twoRow != nullptr) m_host->texts["dlg.table.tablegraphics.winchance.two-row"] = entry.twoRow;
        m_host->state.seats[2].winChance = entry.high;
        m_host->state.seats[2].winChanceLow = entry.low;
        m_scene->update();
        EXPECT_EQ(textOf(group().findItem("seatWinChanceBarText")), CStringUtf8(entry.shown));
    }
    // Without the state's F flag the text goes.
    m_host->state.seats[2].winChance = 0.5F;
    m_scene->update();
    ASSERT_NE(group().findItem("seatWinChanceBarText"), nullptr);
    m_host->state.flags = 0;
    m_scene->update();
    EXPECT_EQ(group().findItem("seatWinChanceBarText"), nullptr);
}

TEST(TableQuickSceneWinChanceFormat, NumbersPutInAreNeverReadAsMarkers) {
    EXPECT_EQ(CTableQuickSceneBase::formatWinChance("%1%%|%2|%3|%4", 12, 3, 8), CStringUtf8("12%|3|8|%4"));
    EXPECT_EQ(CTableQuickSceneBase::formatWinChance("%%1", 12, 3, 8), CStringUtf8("%1"));
}

TEST_F(TableQuickSceneSeatExtrasTest, TheCombinationTakesThePlaceOfItsBarsMode) {
    auto& layout = drawnSeat().m_layout;
    for (int bar = 0; bar < 3; ++bar) {
        layout.combinationTextPos[static_cast<std::size_t>(bar)] = CPosition(10 + bar * 100, 30, 90, 16, 0, 0);
        layout.combinationTextPos[static_cast<std::size_t>(bar)].widthSet = true;
    }
    m_graphics->setSeatText(CTableGraphicsDataBase::kCombinationText, 2, "Two Pair");
    m_graphics->m_combinationBarsShown = true;
    const struct {
        std::int32_t mode;
        double x;  // negative: no item
    } kCases[] = {{0, -1}, {1, 10}, {2, 110}, {3, 110}, {4, 210}, {5, -1}};
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.mode);
        m_graphics->m_combinationBarsMode = entry.mode;
        m_scene->update();
        auto* item = group().findItem("seatCombinationBarText");
        ASSERT_EQ(item != nullptr, entry.x >= 0);
        if (item != nullptr) {
            EXPECT_EQ(textOf(item), CStringUtf8("Two Pair"));
            EXPECT_EQ(item->qItem()->z(), 7113.0);
        }
    }
    m_graphics->m_combinationBarsShown = false;
    m_scene->update();
    EXPECT_EQ(group().findItem("seatCombinationBarText"), nullptr);
}

}  // namespace
}  // namespace quickscenetest
