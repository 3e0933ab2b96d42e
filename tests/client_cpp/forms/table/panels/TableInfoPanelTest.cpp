// The table information panel: which rows a table gets (by game, current
// game, the skin's optional captions and the mixed-game option), the values
// they show, the rake page it may open, and the panel drawn from the table
// skin inside the table window of either back end.

#include <gtest/gtest.h>

#include "client_cpp/forms/table/panels/TablePanelSupport.h"
#include "forms/table/TableInfoPanel.h"
#include "scl/ui/ibutton.h"

#include <tinyxml.h>

namespace infopaneltest {

using paneltest::CStringUtf8;
using Poker::forms::ITableInfoPanel;

constexpr std::uint32_t kTable = 2701;

const char* const kOptionalCaptions[] = {"dlg.table.table-info.rake", "dlg.table.table-info.avg-pot",
                                         "dlg.table.table-info.straddle", "dlg.table.table-info.rabbit-hunting",
                                         "dlg.table.table-info.call-time"};

std::vector<std::string> keysOf(const ITableInfoPanel& panel) {
    std::vector<std::string> keys;
    for (const auto& row : panel.itemHandlers()) keys.push_back(row.key.c_str());
    return keys;
}

// The texts a row writes into a cell with the standard items.
std::map<std::string, std::string> cellOf(ITableInfoPanel& panel, const char* key) {
    for (const auto& row : panel.itemHandlers()) {
        if (row.key != CStringUtf8(key)) continue;
        Poker::scl::CTouchedListViewCellData data;
        row.fill(data);
        std::map<std::string, std::string> out;
        for (const auto& item : data.m_items)
            if (!item.m_text.empty()) out[item.m_name.c_str()] = item.m_text.c_str();
        return out;
    }
    return {{"missing", key}};
}

Poker::CTableInfo tableOf(std::int32_t gameType) {
    Poker::CTableInfo table = wintest::table(kTable, gameType);
    table.name = "";
    table.MT = 'R';
    table.blindsSmall = 10;
    table.blindsBig = 20;
    return table;
}

class TableInfoRows : public ::testing::Test {
protected:
    void SetUp() override {
        configtest::builtInTexts();
        m.model->tables().setTableBuyInRange(kTable, 2000, 4000);
    }
    void TearDown() override {
        // The skin's texts as the checkout has them for the next test.
        wintest::useCheckoutSkins(kTable);
    }
    void withoutOptionalCaptions() {
        paneltest::tableTexts(kTable).withBundle([](Poker::CStringBundle& bundle) {
            for (const char* key : kOptionalCaptions) bundle.removeString(CStringUtf8(key));
        });
    }
    // Rows of a panel over a widget table window of the table.
    std::vector<std::string> rows(const Poker::CTableInfo& table, bool optional) {
        paneltest::CHost<wintest::CWidgetWindow> host(m, table);
        if (!optional) withoutOptionalCaptions();
        std::unique_ptr<ITableInfoPanel> panel(ITableInfoPanel::create(host.window.get()));
        panel->initItemHandlers();
        return keysOf(*panel);
    }
    dlgtest::CModel m;
};

TEST_F(TableInfoRows, FollowTheGameTheSkinCaptionsAndTheMixedGameOption) {
    paneltest::configure(*m.model, "",
                         R"(<mixed-games><mixed-game name="triple"><game type="gt.holdem" pot-type="pt.unlimited"/>
                            <game type="gt.omaha" pot-type="pt.pot-limit"/><game type="gt.stud" pot-type="pt.fixed"/>
                            </mixed-game></mixed-games>)");
    using Keys = std::vector<std::string>;
    const Keys holdem = {"game-type", "pot-limit", "min-buyin", "max-buyin", "stakes", "run-it-twice"};
    auto table = [](std::int32_t gameType, std::uint64_t callTime = 0, const char* mixedName = "") {
        Poker::CTableInfo t = tableOf(gameType);
        t.callTimeSec = callTime;
        t.mixedGameTypeName = mixedName;
        return t;
    };
    const struct {
        const char* what;
        Poker::CTableInfo table;
        bool optional;
        Keys keys;
    } cases[] = {
        {"cash hold'em, no optional captions", table(72), false, holdem},
        {"cash hold'em with every optional caption and a call time", table(72, 90), true,
         {"game-type", "pot-limit", "rake", "min-buyin", "max-buyin", "stakes", "run-it-twice", "avg-pot", "straddle",
          "rabbit-nuting", "call-time"}},
        {"no call time without its seconds", table(72, 0), true,
         {"game-type", "pot-limit", "rake", "min-buyin", "max-buyin", "stakes", "run-it-twice", "avg-pot", "straddle",
          "rabbit-nuting"}},
        {"stud has no second board", table(83), false, {"game-type", "pot-limit", "min-buyin", "max-buyin", "stakes"}},
        {"neither has a draw game", table(68), false, {"game-type", "pot-limit", "min-buyin", "max-buyin", "stakes"}},
        {"points rummy", table(65), true, {"game-type", "point-cost", "point-limit", "avg-pot", "straddle",
                                           "rabbit-nuting"}},
        {"pool rummy", table(87), false, {"game-type", "point-limit"}},
        {"Chinese poker", table(70), false, {"game-type", "point-cost", "point-limit"}},
        {"a mixed game of three", table(35, 0, "triple"), false,
         {"mixed-games-title", "mixed-game-1", "mixed-game-2", "mixed-game-3", "game-type", "min-buyin", "max-buyin",
          "game-change-rounds", "stakes"}},
        {"a mixed game the rules do not know", table(35, 0, "other"), false,
         {"mixed-games-title", "game-type", "min-buyin", "max-buyin", "game-change-rounds", "stakes"}},
    };
    for (const auto& c : cases) EXPECT_EQ(rows(c.table, c.optional), c.keys) << c.what;

    // With the games configurable the stakes give way to the list of games.
    paneltest::configure(*m.model, "", R"(<property-bool name="AllowConfigureMixedGames" value="true"/>
        <mixed-games><mixed-game name="triple"><game type="gt.holdem" pot-type="pt.unlimited"/>
        <game type="gt.omaha" pot-type="pt.pot-limit"/><game type="gt.stud" pot-type="pt.fixed"/></mixed-game>
        </mixed-games>)");
    EXPECT_EQ(rows(table(35, 0, "triple"), false),
              (Keys{"mixed-games-title", "mixed-game-1", "mixed-game-2", "mixed-game-3", "game-type", "min-buyin",
                    "max-buyin", "game-change-rounds", "mixed-games-list", "mixed-game-params-0",
                    "mixed-game-params-1", "mixed-game-params-2"}));
}

TEST_F(TableInfoRows, ShowTheTableValues) {
    Poker::CTableInfo table = tableOf(72);
    table.name = "Aurora";
    table.callTimeSec = 90;
    table.tableFlags = 0x20;
    table.runItTwiceMode = 'P';
    paneltest::CHost<wintest::CWidgetWindow> host(m, table);
    std::unique_ptr<ITableInfoPanel> panel(ITableInfoPanel::create(host.window.get()));
    panel->initItemHandlers();
    using Cell = std::map<std::string, std::string>;
    EXPECT_EQ(cellOf(*panel, "table-name"), (Cell{{"leftText", "Table"}, {"rightText", "Aurora"}}));
    EXPECT_EQ(cellOf(*panel, "game-type"), (Cell{{"leftText", "Game"}, {"rightText", "Hold'em"}}));
    EXPECT_EQ(cellOf(*panel, "pot-limit"), (Cell{{"leftText", "Limit"}, {"rightText", "F"}}));
    EXPECT_EQ(cellOf(*panel, "min-buyin").at("rightText"), Poker::PokerFormatter::formatMoney(2000, 'R').c_str());
    EXPECT_EQ(cellOf(*panel, "stakes").at("rightText"),
              std::string(Poker::PokerFormatter::formatMoney(10, 'R').c_str()) + "/" +
                  Poker::PokerFormatter::formatMoney(20, 'R').c_str());
    EXPECT_EQ(cellOf(*panel, "run-it-twice").at("rightText"), "Yes");
    EXPECT_EQ(cellOf(*panel, "straddle").at("rightText"), "Allowed");
    EXPECT_EQ(cellOf(*panel, "rabbit-nuting").at("rightText"), "Off");
    EXPECT_EQ(cellOf(*panel, "call-time").at("rightText"), "1:30");
    EXPECT_EQ(cellOf(*panel, "rake"), (Cell{{"leftText", "Rake"}, {"rightText", "How the rake is taken"}}));
}

TEST_F(TableInfoRows, TheChinesePointLimitCountsWholePointsAndNeverDividesByZero) {
    const struct {
        std::int64_t minimum;
        long long point;
        const char* shown;
    } cases[] = {{2000, 10, "200"}, {2005, 10, "200"}, {2000, 0, "-"}, {-25, 10, "-2"}};
    for (const auto& c : cases) {
        m.model->tables().setTableBuyInRange(kTable, c.minimum, c.minimum * 2);
        Poker::CTableInfo table = tableOf(70);
        table.blindsSmall = c.point;
        paneltest::CHost<wintest::CWidgetWindow> host(m, table);
        std::unique_ptr<ITableInfoPanel> panel(ITableInfoPanel::create(host.window.get()));
        panel->initItemHandlers();
        EXPECT_EQ(cellOf(*panel, "point-limit").at("rightText"), c.shown) << c.minimum << " / " << c.point;
    }
}

TEST_F(TableInfoRows, CallTimesShowWithoutLeadingZeroGroups) {
    for (const auto& [seconds, shown] : std::vector<std::pair<std::uint64_t, std::string>>{
             {90, "1:30"}, {45, "45"}, {3600, "1:00:00"}}) {
        Poker::CTableInfo table = tableOf(72);
        table.callTimeSec = seconds;
        paneltest::CHost<wintest::CWidgetWindow> host(m, table);
        std::unique_ptr<ITableInfoPanel> panel(ITableInfoPanel::create(host.window.get()));
        panel->initItemHandlers();
        EXPECT_EQ(cellOf(*panel, "call-time").at("rightText"), shown) << seconds;
    }
}

TEST_F(TableInfoRows, AMixedTableWithoutANameListsTheGamesOfItsAttribute) {
    paneltest::configure(*m.model, "", R"(<property-bool name="AllowConfigureMixedGames" value="true"/>)");
    Poker::CTableInfo table = tableOf(35);
    table.setAttribute("MixedGameParameters", "72 80 100;79 85 200");
    m.model->tables().updateTableAttributes(table);
    paneltest::CHost<wintest::CWidgetWindow> host(m, table);
    std::unique_ptr<ITableInfoPanel> panel(ITableInfoPanel::create(host.window.get()));
    panel->initItemHandlers();
    const std::vector<std::string> keys = keysOf(*panel);
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
              (std::vector<std::string>{"mixed-games-list", "mixed-game-params-0", "mixed-game-params-1"}));
    auto money = [](long long amount) { return std::string(Poker::PokerFormatter::formatMoney(amount, 'R').c_str()); };
    using Cell = std::map<std::string, std::string>;
    EXPECT_EQ(cellOf(*panel, "mixed-game-params-0"),
              (Cell{{"leftText", "Hold'em"}, {"rightSubText", "PL"}, {"rightText", money(100) + "/" + money(200)}}));
    EXPECT_EQ(cellOf(*panel, "mixed-game-params-1"),
              (Cell{{"leftText", "Omaha"}, {"rightSubText", "NL"}, {"rightText", money(200) + "/" + money(400)}}));
    EXPECT_EQ(cellOf(*panel, "mixed-games-list"), (Cell{{"leftSubText", "Games of the rotation"}}));
}

TEST_F(TableInfoRows, TheRakePageOpensOnlyOverHttpsOnATrustedHost) {
    const std::string trusted =
        R"(<property-str-list name="ClientTrustedHosts"><item value="room.example"/></property-str-list>)";
    const struct {
        const char* option;
        const char* opened;
    } cases[] = {
        {R"(<option name="RakeURL" value="https://room.example/rake"/>)", "https://room.example/rake"},
        {R"(<option name="RakeURL" value="http://room.example/rake"/>)", ""},
        {R"(<option name="RakeURL" value="https://elsewhere.example/rake"/>)", ""},
        {R"(<option name="RakeURL" value="file:///etc/passwd"/>)", ""},
        {"", ""},
    };
    paneltest::CHost<wintest::CWidgetWindow> host(m, tableOf(72));
    std::unique_ptr<ITableInfoPanel> panel(ITableInfoPanel::create(host.window.get()));
    for (const auto& c : cases) {
        paneltest::configure(*m.model, c.option, trusted);
        EXPECT_EQ(std::string(panel->rakePageUrl().c_str()), c.opened) << c.option;
    }
}

template <class TWindow>
class TableInfoPanelShown : public ::testing::Test {
protected:
    void SetUp() override {
        configtest::builtInTexts();
        m.model->tables().setTableBuyInRange(kTable, 2000, 4000);
    }
    dlgtest::CModel m;
};
TYPED_TEST_SUITE(TableInfoPanelShown, paneltest::Windows, paneltest::BackendName);

TYPED_TEST(TableInfoPanelShown, IsDrawnFromTheTableSkinWithReadableRowsAndClosesOnAPressBesideItsText) {
    Poker::CTableInfo table = tableOf(72);
    table.name = "Aurora";
    paneltest::CHost<TypeParam> host(this->m, table);
    host.show();
    ITableInfoPanel* info = nullptr;
    Poker::gui::IPokerPanel* panel = host.open([&]() -> Poker::gui::IPokerPanel* {
        info = ITableInfoPanel::create(host.window.get());
        return dynamic_cast<Poker::gui::IPokerPanel*>(info);
    });
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Poker::scl::WIN(info->list())->isWindow());
    EXPECT_EQ(Poker::scl::WIN(info->list())->windowingSubsystem(), paneltest::Backend<TypeParam>::kind);
    EXPECT_EQ(panel->getWindowTitle(), CStringUtf8("Table information"));
    EXPECT_EQ(info->listViewCellCount(info->list()), 11);
    EXPECT_EQ(Poker::scl::WIN(info->closeButton())->getText(), CStringUtf8("Close"));

    const QImage shot = host.grab();
    const Poker::scl::CPosition frame = panel->dialogWindow()->getFramePosition();
    EXPECT_TRUE(paneltest::near(shot.pixel(frame.x + 4, frame.y + frame.height / 2), paneltest::kPanelBackground))
        << "the panel's background is drawn";
    const Poker::scl::CPosition list = paneltest::placeInWindow(*panel, Poker::scl::WIN(info->list()));
    const double rows = paneltest::shareDiffering(shot, list, paneltest::kTextBackground);
    EXPECT_GT(rows, 0.01) << "the rows' texts are drawn";
    EXPECT_LT(rows, 0.6) << "over the text background";
    if (panel->captionStatic() != nullptr && Poker::scl::WIN(panel->captionStatic())->isWindow()) {
        const Poker::scl::CPosition caption =
            paneltest::placeInWindow(*panel, Poker::scl::WIN(panel->captionStatic()));
        EXPECT_GT(paneltest::shareDiffering(shot, caption, paneltest::kPanelBackground), 0.01)
            << "the caption is readable";
    }

    const void* address = static_cast<Poker::gui::IPokerDialog*>(panel);
    // A press on the text background keeps the panel; one beside it closes it.
    const Poker::scl::CPosition text = Poker::scl::WIN(info->textBackground())->getFramePosition();
    panel->dialogForm()->formMouseDown(QPoint(text.x + 5, text.y + 5), true, false);
    EXPECT_FALSE(panel->isClosing());
    panel->dialogForm()->formMouseDown(QPoint(text.x + 5, text.y + text.height + 3), true, false);
    EXPECT_TRUE(panel->isClosing());
    EXPECT_EQ(panel->dialogForm()->getModalResult(), 0);
    EXPECT_TRUE(dlgtest::waitFor([&] { return !Poker::gui::IPokerDialog::isPokerDialog(address); }, 5000));
}

TYPED_TEST(TableInfoPanelShown, TheCloseButtonClosesWithItsIdentifier) {
    paneltest::CHost<TypeParam> host(this->m, tableOf(72));
    host.show();
    ITableInfoPanel* info = nullptr;
    Poker::gui::IPokerPanel* panel = host.open([&]() -> Poker::gui::IPokerPanel* {
        info = ITableInfoPanel::create(host.window.get());
        return dynamic_cast<Poker::gui::IPokerPanel*>(info);
    });
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Poker::scl::WIN(info->closeButton())->isWindow());
    info->buttonClicked(info->closeButton());
    EXPECT_TRUE(panel->isClosing());
    EXPECT_EQ(panel->dialogForm()->getModalResult(), -1);
    const void* address = static_cast<Poker::gui::IPokerDialog*>(panel);
    EXPECT_TRUE(dlgtest::waitFor([&] { return !Poker::gui::IPokerDialog::isPokerDialog(address); }, 5000));
}

}  // namespace infopaneltest

namespace infopaneltest {

TEST_F(TableInfoRows, APortraitWindowTakesTheVerticalLayoutOnlyWhereTheSkinHasIt) {
    paneltest::CHost<wintest::CWidgetWindow> host(m, tableOf(72));
    std::unique_ptr<ITableInfoPanel> panel(ITableInfoPanel::create(host.window.get()));
    auto& dialog = dynamic_cast<Poker::gui::IPokerDialog&>(*panel);
    EXPECT_EQ(dialog.getFormNodeName(), CStringUtf8("/table_info_panel"));
    host.window->setUiOrientation(Poker::gui::ITableDialogBase::kPortrait);
    EXPECT_EQ(dialog.getFormNodeName(), CStringUtf8("/table_info_panel")) << "no vertical layout in the skin";
    host.window->getResLoader().getNode(CStringUtf8())->LinkEndChild(new TiXmlElement("table_info_panel_vertical"));
    EXPECT_EQ(dialog.getFormNodeName(), CStringUtf8("/table_info_panel_vertical"));
    host.window->setUiOrientation(Poker::gui::ITableDialogBase::kLandscape);
    EXPECT_EQ(dialog.getFormNodeName(), CStringUtf8("/table_info_panel")) << "landscape never asks for it";
}

}  // namespace infopaneltest
