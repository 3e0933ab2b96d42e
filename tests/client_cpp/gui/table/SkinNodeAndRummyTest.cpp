// The table layout node the helpers choose in a real skin document, the
// rummy helper, the bounty tooltip and the table windows' way into the
// foreground queue.

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <string>
#include <typeinfo>

#include "TableGraphicsStub.h"
#include "TableTestSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "client_cpp/gui/base/SkinTestUtil.h"
#include "common/config/StringBundle.h"
#include "common/game/Money.h"
#include "common/game/RummyClientGameState.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/guiforegroundqueue.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/GameDataGraphicsHelper.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/GameDataHelperRummy.h"
#include "gui/table/TableForegroundQueue.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/widgets/sclform.h"

using Poker::gui::CGameDataHelperBase;
using Poker::gui::CGameDataHelperRummy;
using tabletest::ModelFixture;
using tvl::base::CStringUtf8;

namespace {

// Six seats lie out vertically on the poker and the phone rummy table, nine
// nowhere; the plain rummy vertical node has no table geometry at all; only
// the poker table has a preview layout.
const char kLayout[] = R"(<res>
  <table/>
  <table_xphone/>
  <table_vertical><tablegraphics><tables><table seats='6'/></tables></tablegraphics></table_vertical>
  <table_preview/>
  <table_chinese/>
  <table_vertical_chinese><tablegraphics><tables><table_chinese seats='3'/></tables></tablegraphics></table_vertical_chinese>
  <table_rummy/>
  <table_rummy_vertical/>
  <table_rummy_xphone/>
  <table_rummy_vertical_xphone><tablegraphics><tables><table seats='6'/></tables></tablegraphics></table_rummy_vertical_xphone>
  <chat_rummy/>
  <chat_vertical_rummy_xphone/>
</res>)";

class SkinNodeTest : public ::testing::Test {
protected:
    SkinNodeTest() {
        m_tree.write("skins/table/base/res.xml", kLayout);
        m_provider.setRootPath(m_tree.path("skins/table/base"));
        m_loader.loadDocument(m_tree.path("skins/table/base/res.xml"));
    }

    skintest::CContentTree m_tree;
    Poker::gui::CResFSDataProvider m_provider;
    Poker::gui::CResLoader m_loader{&m_provider, nullptr};
    ModelFixture m_f;
};

}  // namespace

TEST_F(SkinNodeTest, TheTableLayoutNodeFollowsPreviewPhoneSeatsAndOrientation) {
    struct Case {
        bool rummy;
        bool preview;
        bool xphone;
        std::uint64_t seats;
        std::uint32_t orientation;
        std::string node;
        bool verticalFound;
    } const cases[] = {
        {false, false, false, 6, 1, "/table_vertical", true},
        {false, false, false, 6, 2, "/table", true},
        {false, false, false, 9, 1, "/table", false},  // no geometry for nine seats
        {false, false, true, 6, 1, "/table_xphone", false},
        {false, true, false, 6, 0, "/table_preview", false},
        // The rummy skin has no preview node: the table's own.
        {true, true, false, 6, 1, "/table_rummy", false},
        {true, false, false, 6, 1, "/table_rummy", false},  // vertical node without geometry
        {true, false, true, 6, 0, "/table_rummy_xphone", true},
        {true, false, true, 6, 1, "/table_rummy_vertical_xphone", true},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.rummy) + std::to_string(c.preview) + std::to_string(c.xphone) +
                                  " " + std::to_string(c.seats) + " " + std::to_string(c.orientation);
        std::unique_ptr<CGameDataHelperBase> helper;
        if (c.rummy)
            helper = std::make_unique<CGameDataHelperRummy>(m_f.table(c.seats), 0, &m_f.model, false, c.preview);
        else
            helper = std::make_unique<CGameDataHelperBase>(m_f.table(c.seats), 0, &m_f.model, false, c.preview);
        helper->m_isXPhoneLayout = c.xphone;
        bool found = !c.verticalFound;
        EXPECT_EQ(c.node, helper->getSkinNodePath(m_loader, c.orientation, &found).c_str()) << label;
        EXPECT_EQ(c.verticalFound, found) << label;
        EXPECT_EQ(c.node, helper->getSkinNodePath(m_loader, c.orientation, nullptr).c_str()) << label;
    }
}

TEST_F(SkinNodeTest, ChineseLayoutNodesNameTheirSeatLayoutsApart) {
    Poker::CTableInfo table = m_f.table(3);
    table.GT = 70;
    Poker::gui::CGameDataHelper chinese(table, 0, &m_f.model, false, false);
    bool found = false;
    EXPECT_STREQ("/table", chinese.getSkinNodePath(m_loader, 1, &found).c_str()) << "Chinese layout off";
    EXPECT_FALSE(found);
    chinese.m_chineseLayout = true;
    EXPECT_STREQ("/table_vertical_chinese", chinese.getSkinNodePath(m_loader, 1, &found).c_str());
    EXPECT_TRUE(found);
    EXPECT_STREQ("/table_chinese", chinese.getSkinNodePath(m_loader, 2, nullptr).c_str());
    // A Hold'em table on the Chinese layout looks for "table" seat layouts.
    table.GT = 'H';
    Poker::gui::CGameDataHelper holdem(table, 0, &m_f.model, false, false);
    holdem.m_chineseLayout = true;
    EXPECT_STREQ("/table_chinese", holdem.getSkinNodePath(m_loader, 1, &found).c_str());
    EXPECT_FALSE(found);
}

TEST_F(SkinNodeTest, RummyNodeQueryAnswersOnlyWithTheRummyLayout) {
    CGameDataHelperRummy helper(m_f.table(6), 0, &m_f.model, false, false);
    const CStringUtf8 chat("/chat");
    for (std::uint32_t kind : {0u, 1u, 2u, 3u})
        EXPECT_FALSE(helper.hasRummyNode(kind, m_loader, chat)) << "layout off, kind " << kind;
    helper.m_rummyLayout = true;
    EXPECT_FALSE(helper.hasRummyNode(1, m_loader, chat)) << "no plain vertical variant";
    EXPECT_TRUE(helper.hasRummyNode(2, m_loader, chat));
    EXPECT_FALSE(helper.hasRummyNode(3, m_loader, chat));
    helper.m_isXPhoneLayout = true;
    EXPECT_TRUE(helper.hasRummyNode(1, m_loader, chat));
    EXPECT_FALSE(helper.hasRummyNode(2, m_loader, chat)) << "no phone variant of the plain node";
}

TEST(GameDataHelperRummy, EveryRummyTableIsATournamentTableAndHoldsARummyState) {
    ModelFixture f;
    Poker::CTableInfo table = f.table(6);
    table.GT = 65;
    table.tour = 0;
    CGameDataHelperRummy helper(table, 0, &f.model, false, false);
    EXPECT_TRUE(helper.isTournamentTable());
    EXPECT_FALSE(CGameDataHelperBase(table, 0, &f.model, false, false).isTournamentTable());

    auto rummy = std::make_shared<Poker::CRummyClientGameState>();
    rummy->gameId = 31;
    helper.setDrawingState(rummy);
    EXPECT_EQ(31u, helper.gameState().gameId);
    helper.setDrawingState(std::make_shared<Poker::CClientGameState>(ModelFixture::state(4, 2, 6)));
    EXPECT_THROW(helper.gameState(), std::bad_cast);
}

TEST(GameDataHelperBaseTexts, BountyTooltipSplitsTheKnockoutRewardAndAddsTheBounty) {
    static QTemporaryDir dir;
    const QString path = dir.path() + "/strings.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("dlg.table.tablegraphics.bounty-progressive-knockout-info:=%1 now, %2 on head\n"
               "dlg.table.tablegraphics.bounty-info:=bounty %1\n");
    file.close();
    Poker::CStringsBundle::instance().loadFromFile(CStringUtf8(path.toUtf8().constData()));

    ModelFixture f;
    Poker::CTableInfo table = f.table(3);
    table.tour = 77;
    f.model.tables().updateTable(table);
    auto money = [](std::int64_t amount) {
        return std::string(Poker::formatMoney(amount, 'R', true, true, false, Poker::MONEY_TYPE_NONE).c_str());
    };
    auto player = [](std::uint32_t id, bool bounty, bool pro) {
        Poker::CTablePlayerInfo p;
        p.playerId = id;
        p.entryCnt = 1;
        p.bounty = bounty;
        p.pro = pro;
        p.bntyKnockoutReward = 1001;
        return p;
    };
    f.model.tables().setTablePlayers(ModelFixture::kTable,
                                     {player(101, true, true), player(102, false, false), player(103, true, false)});
    struct Case {
        bool progressive;
        std::uint32_t playerId;
        std::string expected;
    } const cases[] = {
        // 1001 at 0.3: 300.3 truncated to 300, and 700.7 truncated to 700.
        {true, 101, money(300) + " now, " + money(700) + " on head\nbounty " + money(350)},
        {true, 102, money(300) + " now, " + money(700) + " on head"},
        {false, 101, "bounty " + money(350)},
        {false, 103, "bounty " + money(200)},
        {false, 102, ""},
        {true, 999, ""},  // not at the table
    };
    for (const Case& c : cases) {
        Poker::CTournamentInfoEx tournament;
        tournament.id = 77;
        tournament.bnty_MoneyType = 'R';
        tournament.bnty_useBounty = true;
        tournament.bnty_bountyValue = 200;
        tournament.bnty_useBountyPro = true;
        tournament.bnty_bountyProValue = 150;
        tournament.bnty_useProgressiveKnockout = c.progressive;
        tournament.bnty_progressiveKnockoutPart = 0.3;
        f.model.tournaments().updateTournamentInfoEx(tournament);
        CGameDataHelperBase helper(table, 0, &f.model, false, false);
        auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, 2, 3));
        helper.setDrawingState(state);
        EXPECT_EQ(c.expected, helper.getPlayerBountyInfo(c.playerId).c_str()) << c.progressive << " " << c.playerId;
        EXPECT_TRUE(helper.getPlayerCallTimeInfo(c.playerId).empty());
    }
}

namespace {

struct CRecordingQueue : Poker::gui::CForegroundQueueBase {
    bool isObjectActive(QObject*, bool) override { return false; }
    void activateObject(QObject*, int) override {}
    void showObjectInactive(QObject*) override {}
};

}  // namespace

TEST(TableForegroundQueue, OnlyFormsWithALiveWindowJoinAndLeave) {
    dlgtest::app();
    using Poker::gui::CTableForegroundQueue;
    CRecordingQueue queue;
    CTableForegroundQueue::addForm(queue, nullptr);
    EXPECT_EQ(0u, queue.size());

    Poker::scl::CWidgetForm unborn;  // no window created yet
    CTableForegroundQueue::addForm(queue, &unborn);
    EXPECT_EQ(0u, queue.size());

    Poker::scl::CWidgetForm first;
    first.createTopLevelForm(nullptr);
    Poker::scl::CWidgetForm second;
    second.createTopLevelForm(nullptr);
    CTableForegroundQueue::addForm(queue, &first);
    CTableForegroundQueue::addForm(queue, &second);
    EXPECT_EQ(2u, queue.size());
    CTableForegroundQueue::removeForm(queue, &unborn);
    CTableForegroundQueue::removeForm(queue, nullptr);
    EXPECT_EQ(2u, queue.size());
    CTableForegroundQueue::removeForm(queue, &first);
    EXPECT_EQ(1u, queue.size());
    CTableForegroundQueue::removeForm(queue, &second);
    EXPECT_EQ(0u, queue.size());
}

TEST(TableForegroundQueue, HooksActOnLiveFormsOnly) {
    dlgtest::app();
    using Poker::gui::CTableForegroundQueue;
    QObject plain;
    for (QObject* object : {static_cast<QObject*>(nullptr), &plain}) {
        EXPECT_FALSE(CTableForegroundQueue::isFormActive(object, false));
        EXPECT_FALSE(CTableForegroundQueue::bringFormToFront(object, 1));
        EXPECT_FALSE(CTableForegroundQueue::requestFormAttention(object));
        EXPECT_FALSE(CTableForegroundQueue::serveForm(object, 1));
    }

    Poker::scl::CWidgetForm form;
    form.createTopLevelForm(nullptr);
    Poker::scl::IWindow& window = Poker::scl::WIN(form);
    QObject* object = window.qObject();
    ASSERT_TRUE(window.isHidden());
    // Mode 0 shows the form without making it the active one.
    EXPECT_TRUE(CTableForegroundQueue::bringFormToFront(object, 0));
    EXPECT_FALSE(window.isHidden());
    EXPECT_TRUE(CTableForegroundQueue::requestFormAttention(object));
    EXPECT_TRUE(CTableForegroundQueue::serveForm(object, 1));
}

// The client's queue serves a table window with its mode: without automatic
// activation the window is shown but does not take the focus from the
// window the player works in.
TEST(TableForegroundQueue, TheClientsQueueServesTableWindowsWithItsMode) {
    dlgtest::app();
    using Poker::gui::CTableForegroundQueue;
    Poker::gui::CForegroundQueue& queue = Poker::gui::CForegroundQueue::instance();
    queue.setAutoActivate(0);
    Poker::scl::CWidgetForm table;
    table.createTopLevelForm(nullptr);
    Poker::scl::IWindow& window = Poker::scl::WIN(table);
    ASSERT_TRUE(window.isHidden());
    CTableForegroundQueue::addForm(&table);
    EXPECT_EQ(1u, queue.size());
    EXPECT_FALSE(window.isHidden()) << "nothing else in the queue is active: the window comes forward";
    EXPECT_FALSE(table.isActiveForm(false)) << "mode 0 leaves the focus where it is";
    CTableForegroundQueue::removeForm(&table);
    EXPECT_EQ(0u, queue.size());
    queue.setAutoActivate(1);
}

TEST_F(SkinNodeTest, SpinAndGoBackgroundByTheBackgroundSkinsPlaceAndTheGame) {
    dlgtest::app();
    m_tree.writeSkin("skins/table_background/base");
    m_tree.writeSkin("skins/table_background/zeta");
    Poker::gui::tableBackgroundSkinsHolder().scanSkins(m_tree.path(""));
    m_tree.write("skins/table/base/res.xml", R"(<res><table><tablegraphics>
      <spin_and_go_table_bg2 game="72"><img src="second.png"/></spin_and_go_table_bg2>
      <spin_and_go_table_bg0><img src="none.png"/></spin_and_go_table_bg0>
    </tablegraphics></table></res>)");
    m_tree.write("skins/table/base/second.png", skintest::pngBytes(30, 20));
    m_tree.write("skins/table/base/none.png", skintest::pngBytes(10, 10));
    m_loader.loadDocument(m_tree.path("skins/table/base/res.xml"));

    Poker::CTableInfo table = m_f.table(6);
    CGameDataHelperBase helper(table, 0, &m_f.model, false, false);
    Poker::gui::CGameDataGraphicsHelper view(helper);
    Poker::gui::CTableGraphicsData graphics(view, 0);
    // A cash table never wears the look; the graphics loader reaches the
    // reader through the graphics data's view of the helper.
    EXPECT_FALSE(view.usesSpinAndGoLook());
    // The second installed background skin: its own picture for the game.
    view.loadSpinAndGoTableBackground("/table", graphics, m_loader, m_tree.path("skins/table_background/zeta"));
    EXPECT_EQ(30, graphics.m_tableBackground.width());
    // A background skin that is not installed counts as place 0.
    helper.loadSpinAndGoBackground("/table", graphics, m_loader, m_tree.path("elsewhere"));
    EXPECT_EQ(10, graphics.m_tableBackground.width());
    // The first place has no picture: the background stays.
    helper.loadSpinAndGoBackground("/table", graphics, m_loader, m_tree.path("skins/table_background/base"));
    EXPECT_EQ(10, graphics.m_tableBackground.width());
}

namespace {

// Skin texts of the test alone.
class CPrizeTexts : public Poker::gui::CSkinLS {
public:
    Poker::CStringsBundle& getTextTable() const override { return m_table; }

private:
    mutable Poker::CStringsBundle m_table;
};

}  // namespace

TEST_F(SkinNodeTest, ThePrizePoolOfASpinAndGoTableIsWrittenWithTheSkinsCharacters) {
    dlgtest::app();
    QByteArray characters;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString file = QString("d%1.png").arg(digit);
        m_tree.write("skins/table/base/" + file, skintest::pngBytes(5, 8));
        characters += "<img char='" + QByteArray(1, digit) + "' src='" + file.toUtf8() + "'/>";
    }
    m_tree.write("skins/table/base/res.xml", "<res><table><tablegraphics><table_info><pos x='40' y='30'/><characters>" +
                                                 characters + "</characters></table_info></tablegraphics></table></res>");
    m_loader.loadDocument(m_tree.path("skins/table/base/res.xml"));

    Poker::CTableInfo table = m_f.table(6);
    table.tour = 31;
    Poker::CTournamentInfoEx tournament;
    tournament.id = 31;
    tournament.MT = 'T';
    tournament.prizeDistribution = 80;
    tournament.spinTotalPrizeAmount = 12500;
    m_f.model.tournaments().updateTournamentInfoEx(tournament);
    CPrizeTexts texts;
    texts.getTextTable().withBundle([](Poker::CStringBundle& bundle) {
        bundle.setString(CStringUtf8("dlg.table.tablegraphics.prize-pool"), CStringUtf8("Prize %1"));
    });
    struct CInfoGraphics : tabletest::CStubTableGraphics {
        void setTableInfoImage(const Poker::scl::CImageWithPoint& image) override {
            info = image;
            ++sets;
        }
        Poker::scl::CImageWithPoint info;
        int sets = 0;
    } graphics;

    CGameDataHelperBase helper(table, 0, &m_f.model, false, false);
    helper.loadTableInfoImage("/table", graphics, m_loader, texts);
    const std::string prize =
        Poker::formatMoney(12500, 'T', true, true, false, Poker::MONEY_TYPE_NONE).c_str();
    int digits = 0;
    for (char c : prize)
        digits += (c >= '0' && c <= '9') ? 1 : 0;
    ASSERT_EQ(1, graphics.sets);
    EXPECT_EQ(5 * digits, graphics.info.width()) << prize << ": one picture per digit, the rest skipped";
    EXPECT_EQ(8, graphics.info.height());
    EXPECT_EQ(Poker::scl::CPoint(40, 30), static_cast<const Poker::scl::CPoint&>(graphics.info));

    // A prize shown later, or a table that is no spin-and-go, writes nothing.
    helper.m_deferSpinAndGoPrize = true;
    helper.loadTableInfoImage("/table", graphics, m_loader, texts);
    EXPECT_EQ(1, graphics.sets);
}
