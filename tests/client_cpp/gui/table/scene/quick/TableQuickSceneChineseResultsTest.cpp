// The head-to-head results of a Chinese poker hand: one line per opponent
// with the points won or lost against it, and the seat's total.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "ChineseSceneTestSupport.h"

namespace quickscenetest {
namespace {

using Poker::gui::CTableQuickScene;

TEST(TableQuickSceneResultTemplateTest, OnlyPercentOneAndTwoAreReplaced) {
    const struct {
        const char* pattern;
        const char* expected;
    } kCases[] = {
        {"%1%2", "+7"},       {"%2 (%1)", "7 (+)"}, {"%3 %", "%3 %"},
        {"100%", "100%"},     {"%%1", "%+"},        {"%1%1", "++"},
        {"", ""},             {"%2%", "7%"},
    };
    for (const auto& entry : kCases) {
        EXPECT_EQ(CTableQuickScene::fillResultTemplate(entry.pattern, "+", "7"), entry.expected) << entry.pattern;
    }
    EXPECT_EQ(CTableQuickScene::fillResultTemplate("%1", "%2", "x"), "%2") << "a value is not read again";
}

class TableQuickSceneChineseResultsTest : public CChineseSceneTest {
protected:
    void SetUp() override {
        CChineseSceneTest::SetUp();
        makeChineseScene(3, 70);
        Poker::CClientGameState& state = m_host->state;
        seatPlayer(state, 0, "Ann", 500);
        seatPlayer(state, 1, "Bob", 500);
        state.gameId = 40;
        state.tableState = 2;
        m_host->texts["dlg.table.chinese-p2p-result-right"] = "%1%2";
        m_host->texts["dlg.table.chinese-p2p-result-left"] = "vs %1";
        m_host->texts["dlg.table.chinese-total-result-left"] = "%1";
        m_host->texts["dlg.table.chinese-total-result-right"] = "%1";
        m_host->texts["dlg.table.chinese-win-text"] = "Won";
        m_host->texts["dlg.table.chinese-lose-text"] = "Lost";
    }
    void setPoints(std::int32_t points) {
        Poker::CClientGameState& state = m_host->state;
        state.p2pResults = {Poker::CChineseP2PResult(state.seats[0].playerId, state.seats[1].playerId, points)};
        m_scene->update();
    }
    // The results panel's rectangle by the seat's place and anchors.
    QRectF panel(std::size_t seat, std::size_t opponents) {
        const Poker::scl::CImage& image = m_graphics->m_chineseResultsImages[opponents - 1];
        const Poker::scl::CPosition& place = m_graphics->seatAt(static_cast<std::int32_t>(seat)).layout(
            seat == m_host->state.clientIdx).chineseResultsPos;
        double x = place.x;
        double y = place.y;
        if (place.hAnchor == 1) x -= image.width() / 2;
        if (place.hAnchor == 2) x -= image.width();
        if (place.vAnchor == 1) y -= image.height() / 2;
        if (place.vAnchor == 2) y -= image.height();
        return QRectF(x, y, image.width(), image.height());
    }
    Poker::scl::CQuickStatic* control(std::size_t seat, const char* name, std::uint64_t index) {
        return group(seat).findItem(name, index);
    }
    Poker::scl::CQuickStatic* control(std::size_t seat, const char* name) { return group(seat).findItem(name); }
    CStringUtf8 shown(Poker::scl::CQuickStatic* item) {
        CStringUtf8 text;
        if (item != nullptr) item->getText(text);
        return text;
    }
};

TEST_F(TableQuickSceneChineseResultsTest, TwoPlayersEachSeeOneLineAgainstTheOtherAndTheirTotal) {
    setPoints(7);
    const struct {
        std::size_t seat;
        std::uint64_t opponent;
        const char* points;
        const char* name;
        const char* total;
        const char* word;
    } kSeats[] = {{0, 1, "+7", "vs Bob", "7", "Won"}, {1, 0, "-7", "vs Ann", "7", "Lost"}};
    const Poker::scl::CSize margin = m_graphics->m_chineseResultsMargin;
    for (const auto& seat : kSeats) {
        const QRectF rect = panel(seat.seat, 1);
        QQuickItem* background = item(seat.seat, "seatChineseP2PResultsBgImage");
        ASSERT_NE(background, nullptr) << seat.seat;
        EXPECT_EQ(QRectF(background->position(), QSizeF(background->width(), background->height())), rect);
        EXPECT_EQ(background->z(), 8000);
        auto* points = control(seat.seat, "seatChineseP2PResultsRight", seat.opponent);
        auto* name = control(seat.seat, "seatChineseP2PResultsLeft", seat.opponent);
        ASSERT_NE(points, nullptr);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(shown(points), seat.points);
        EXPECT_EQ(shown(name), seat.name);
        EXPECT_EQ(points->qItem()->z(), 8000 + static_cast<double>(seat.opponent));
        // The points end at the right margin, the name starts at the left one.
        EXPECT_EQ(points->qItem()->x() + points->qItem()->width(), rect.right() - margin.width);
        EXPECT_EQ(name->qItem()->x(), rect.left() + margin.width);
        // Two lines share the inner height, the odd pixel going to the first.
        const int inner = static_cast<int>(rect.height()) - 2 * margin.height;
        const int first = inner / 2 + inner % 2;
        const double top = rect.top() + margin.height;
        EXPECT_NEAR(points->qItem()->y() + points->qItem()->height() / 2, top + first / 2, 1.0);
        auto* totalLeft = control(seat.seat, "seatChineseP2PResultsTotalLeft");
        auto* totalRight = control(seat.seat, "seatChineseP2PResultsTotalRight");
        ASSERT_NE(totalLeft, nullptr);
        ASSERT_NE(totalRight, nullptr);
        EXPECT_EQ(shown(totalLeft), seat.word);
        EXPECT_EQ(shown(totalRight), seat.total);
        EXPECT_EQ(totalLeft->qItem()->z(), 8010);
        EXPECT_EQ(totalLeft->qItem()->x(), rect.left() + margin.width);
        EXPECT_EQ(totalRight->qItem()->x() + totalRight->qItem()->width(), rect.right() - margin.width);
        const int second = inner / 2;
        EXPECT_NEAR(totalLeft->qItem()->y() + totalLeft->qItem()->height() / 2, top + first + second / 2, 1.0);
    }
    EXPECT_EQ(control(0, "seatChineseP2PResultsTotalRight")->getFont().getColor(),
              m_graphics->m_chineseWonResultTextFont.getColor());
    EXPECT_EQ(control(1, "seatChineseP2PResultsTotalRight")->getFont().getColor(),
              m_graphics->m_chineseLostResultTextFont.getColor());
}

TEST_F(TableQuickSceneChineseResultsTest, EvenPointsShowAPlusAndAnEvenTotalCountsAsAWinInTheResultsFont) {
    setPoints(0);
    EXPECT_EQ(shown(control(0, "seatChineseP2PResultsRight", 1)), "+0");
    EXPECT_EQ(shown(control(1, "seatChineseP2PResultsRight", 0)), "+0");
    auto* total = control(1, "seatChineseP2PResultsTotalLeft");
    EXPECT_EQ(shown(total), "Won");
    EXPECT_EQ(total->getFont().getColor(), m_graphics->m_chineseP2pResultTextFont.getColor());
    ASSERT_NE(m_graphics->m_chineseP2pResultTextFont.getColor(), m_graphics->m_chineseWonResultTextFont.getColor());
}

TEST_F(TableQuickSceneChineseResultsTest, ALongNameIsCutSoThatTheGapAndTheSuffixFitBeforeThePoints) {
    m_host->texts["dlg.table.chinese-p2p-result-left-suffix"] = " (B)";
    m_host->state.seats[1].nick = "Bartholomew-the-exceedingly-long-named";
    setPoints(-123);
    auto* points = control(0, "seatChineseP2PResultsRight", 1)->qItem();
    auto* name = control(0, "seatChineseP2PResultsLeft", 1)->qItem();
    auto* suffix = control(0, "seatChineseP2PResultsLeftSuffix", 1);
    ASSERT_NE(suffix, nullptr);
    EXPECT_EQ(shown(control(0, "seatChineseP2PResultsRight", 1)), "-123");
    EXPECT_EQ(suffix->qItem()->x(), name->x() + name->width());
    EXPECT_EQ(name->x() + name->width() + 4 + suffix->qItem()->width(), points->x());
    // A short name keeps its width and has no cut.
    m_host->state.seats[1].nick = "Bo";
    m_scene->update();
    name = control(0, "seatChineseP2PResultsLeft", 1)->qItem();
    EXPECT_LT(name->x() + name->width() + 4 + control(0, "seatChineseP2PResultsLeftSuffix", 1)->qItem()->width(),
              control(0, "seatChineseP2PResultsRight", 1)->qItem()->x());
}

TEST_F(TableQuickSceneChineseResultsTest, NoTableWhileTheHandRunsNorForSeatsOutOfItNorWithoutOpponents) {
    setPoints(5);
    ASSERT_NE(item(0, "seatChineseP2PResultsBgImage"), nullptr);
    const char* const kAll[] = {"seatChineseP2PResultsBgImage", "seatChineseP2PResultsRight",
                                "seatChineseP2PResultsLeft", "seatChineseP2PResultsTotalLeft",
                                "seatChineseP2PResultsTotalRight"};
    auto none = [&](std::size_t seat) {
        for (const char* name : kAll) {
            if (count(seat, name) != 0) return false;
        }
        return true;
    };
    // A third player who sat the hand out sees no table, and is no line for the others.
    seatPlayer(m_host->state, 2, "Cy", 500);
    m_host->state.seats[2].status = Poker::SEAT_AWAY;
    m_scene->update();
    EXPECT_TRUE(none(2));
    EXPECT_EQ(count(0, "seatChineseP2PResultsRight"), 1u);
    // Bob folds: Ann has no opponent left.
    m_host->state.seats[1].status |= Poker::SEAT_FOLDED;
    m_scene->update();
    EXPECT_TRUE(none(0));
    EXPECT_TRUE(none(1));
    m_host->state.seats[1].status &= ~static_cast<std::uint32_t>(Poker::SEAT_FOLDED);
    m_host->state.tableState = 1;
    m_scene->update();
    EXPECT_TRUE(none(0));
    EXPECT_TRUE(none(1));
}

}  // namespace
}  // namespace quickscenetest
