// The results grid of a Chinese-poker table in the window of either back
// end: which hand the collapsed grid shows and which hands the expanded grid
// lists as the batch goes on, the points' texts and colours, the headers,
// no cells while hidden, no kept selection, and the grid drawn from the
// table skin in both layouts.

#include <gtest/gtest.h>

#include "client_cpp/forms/table/panels/TablePanelSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "forms/table/TableChineseResultsPanel.h"
#include "gui/table/GameDataHelperBase.h"

namespace chineseresultstest {

using paneltest::CStringUtf8;
using Poker::forms::ITableChineseHandsResultsPanel;

constexpr std::uint32_t kTable = 2702;

struct CCell {
    std::string text;
    std::uint32_t colour;
    bool operator==(const CCell& o) const { return text == o.text && colour == o.colour; }
};
std::ostream& operator<<(std::ostream& out, const CCell& c) { return out << c.text << " @" << std::hex << c.colour; }

template <class TWindow>
class TableChineseResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        configtest::builtInTexts();
        Poker::CStringsBundle::instance().loadFromFile(
            CStringUtf8((QString(TVL_SOURCE_DIR) + "/tools/testroom/http/content/strings.txt").toUtf8().constData()));
        host = std::make_unique<paneltest::CHost<TWindow>>(m, wintest::table(kTable, 70));
        host->show();
        setState(1, 2);
        panel = host->open([&]() -> Poker::gui::IPokerPanel* {
            results = ITableChineseHandsResultsPanel::create(host->window.get(), host->window->gameDataHelper());
            return dynamic_cast<Poker::gui::IPokerPanel*>(results);
        });
    }
    void TearDown() override {
        if (panel != nullptr) Poker::gui::destroyPanel(panel);
        host.reset();
    }
    // Three dealt players (seats 0, 2, 3; seat 1 sits out) in hand `hand`
    // of the batch; hands 1 to 3 have results, the middle player took no
    // part in hand 2.
    void setState(std::uint64_t hand, std::int32_t tableState) {
        auto state = std::make_shared<Poker::CClientGameState>();
        state->seats.resize(4);
        const char* nicks[] = {"Ann", "Bob", "", "Dan"};
        for (std::size_t i = 0; i < 4; ++i) {
            state->seats[i].playerId = 100 + static_cast<std::uint32_t>(i);
            state->seats[i].nick = nicks[i];
            if (i != 1) state->seats[i].status |= Poker::SEAT_DEALT;
        }
        state->chineseBatchCurrent = hand;
        state->tableState = tableState;
        for (std::int32_t n = 1; n <= 3; ++n) {
            Poker::CChineseHandResults r(n);
            r.setPoints(100, n * 2);
            if (n != 2) r.setPoints(102, -n);
            r.setPoints(103, n == 3 ? 0 : 1);
            state->handResults.push_back(r);
        }
        host->window->gameDataHelper()->setDrawingState(state);
    }
    CCell cell(int row, int column) {
        Poker::scl::CTouchedListViewCellData data;
        data.findItem("leftText")->m_textColor = 0x11223344;  // the description's colour
        results->listViewCellData(results->resultsList(), row, column, false, data);
        return CCell{data.findItem("leftText")->m_text.c_str(), data.findItem("leftText")->m_textColor};
    }
    std::string header(int index) {
        Poker::scl::CTouchedListViewCellData data;
        data.m_items.emplace_back(CStringUtf8("text"));
        results->listViewHeaderCellData(results->resultsList(), index, data);
        return data.findItem("text")->m_text.c_str();
    }
    int cells() { return results->listViewCellCount(results->resultsList()); }
    int columns() { return results->listViewColumnCount(results->resultsList()); }
    void toggle() {
        results->buttonClicked(results->expandButton());
        dlgtest::waitFor([&] { return panel->queuedCalls() == 0; });
        dlgtest::spin(100);
    }

    dlgtest::CModel m;
    std::unique_ptr<paneltest::CHost<TWindow>> host;
    ITableChineseHandsResultsPanel* results = nullptr;
    Poker::gui::IPokerPanel* panel = nullptr;
};
TYPED_TEST_SUITE(TableChineseResultsTest, paneltest::Windows, paneltest::BackendName);

TYPED_TEST(TableChineseResultsTest, ShowsTheLatestFinishedHandAndListsTheFinishedHandsWhenExpanded) {
    ASSERT_NE(this->panel, nullptr);
    const std::uint32_t none = 0x11223344;
    const std::uint32_t green = this->results->positiveColor();
    const std::uint32_t red = this->results->negativeColor();
    EXPECT_EQ(green, Poker::gui::CResLoader::parseColor(*std::make_unique<CStringUtf8>("#3CB371")));
    EXPECT_EQ(red, Poker::gui::CResLoader::parseColor(*std::make_unique<CStringUtf8>("#FF5A5A")));

    // Hand 1 still running: nothing has finished.
    EXPECT_EQ(this->columns(), 3);
    EXPECT_EQ(this->cells(), 3);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(this->cell(0, c), (CCell{"none", none}));
    const struct {
        std::uint64_t hand;
        std::int32_t tableState;
        std::vector<CCell> collapsed;
        int expandedRows;
    } cases[] = {
        {3, 2, {{"+4", green}, {"+0", none}, {"+1", green}}, 2},   // during hand 3: hand 2; Bob's seat takes no part
        {3, 3, {{"+6", green}, {"-3", red}, {"+0", none}}, 3},     // hand 3 has its results
        {1, 3, {{"+2", green}, {"-1", red}, {"+1", green}}, 1},
    };
    for (const auto& c : cases) {
        this->setState(c.hand, c.tableState);
        ASSERT_EQ(this->cells(), 3) << c.hand << "/" << c.tableState;
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(this->cell(0, col), c.collapsed[static_cast<std::size_t>(col)]) << c.hand << "/" << c.tableState;
    }

    this->toggle();
    ASSERT_TRUE(this->results->isExpanded());
    EXPECT_EQ(this->panel->getFormNodeName(), CStringUtf8("/table_chinese_hands_results_expanded"));
    EXPECT_EQ(Poker::scl::WIN(this->results->expandButton())->getText(), CStringUtf8("Last hand"));
    for (const auto& c : cases) {
        this->setState(c.hand, c.tableState);
        EXPECT_EQ(this->columns(), 4);
        EXPECT_EQ(this->cells(), 4 * c.expandedRows) << c.hand << "/" << c.tableState;
    }
    this->setState(3, 3);
    EXPECT_EQ(this->cell(1, 0).text, "2") << "the hand-number column";
    EXPECT_EQ(this->cell(1, 1), (CCell{"+4", green}));
    EXPECT_EQ(this->cell(2, 2), (CCell{"-3", red}));
    this->setState(1, 2);
    EXPECT_EQ(this->cells(), 0) << "no finished hand, no rows";

    this->toggle();
    EXPECT_FALSE(this->results->isExpanded());
    EXPECT_EQ(this->panel->getFormNodeName(), CStringUtf8("/table_chinese_hands_results"));
}

TYPED_TEST(TableChineseResultsTest, HeadersNameThePlayersAndHiddenGridsHaveNoCells) {
    ASSERT_NE(this->panel, nullptr);
    EXPECT_EQ(this->header(0), "Ann");
    EXPECT_EQ(this->header(1), "Player 1") << "an empty name: the player's index from 0";
    EXPECT_EQ(this->header(2), "Dan");
    this->toggle();
    EXPECT_EQ(this->header(0), "Hand");
    EXPECT_EQ(this->header(1), "Ann");
    EXPECT_EQ(this->header(2), "Player 1");

    this->results->resultsList()->setCurrentIndex(0);
    this->results->listViewCellClicked(this->results->resultsList(), 0, 1, Poker::scl::CPoint(3, 3));
    EXPECT_EQ(this->results->resultsList()->getCurrentIndex(), -1) << "no kept selection";

    this->panel->dialogWindow()->showWindowImmediately(false);
    EXPECT_EQ(this->cells(), 0);
}

TYPED_TEST(TableChineseResultsTest, IsDrawnFromTheTableSkinWithReadablePoints) {
    ASSERT_NE(this->panel, nullptr);
    this->setState(3, 3);
    this->results->reloadResults();
    dlgtest::spin(300);
    QImage shot = this->host->grab();
    const Poker::scl::CPosition frame = this->panel->dialogWindow()->getFramePosition();
    EXPECT_EQ(frame.height, 80);
    const Poker::scl::CPosition list =
        paneltest::placeInWindow(*this->panel, Poker::scl::WIN(this->results->resultsList()));
    const double drawn = paneltest::shareDiffering(shot, list, qRgb(0x0a, 0x12, 0x18));
    EXPECT_GT(drawn, 0.05) << "the header and the points are drawn";

    this->toggle();
    shot = this->host->grab();
    EXPECT_EQ(this->panel->dialogWindow()->getFramePosition().height, 140) << "the expanded layout";
    const Poker::scl::CPosition expanded =
        paneltest::placeInWindow(*this->panel, Poker::scl::WIN(this->results->resultsList()));
    EXPECT_GT(paneltest::shareDiffering(shot, expanded, qRgb(0x0a, 0x12, 0x18)), 0.05);
}

}  // namespace chineseresultstest
