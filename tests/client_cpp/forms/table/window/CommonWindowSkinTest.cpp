// The common table window binds its controls to the table skin: the base
// skin of the checkout on both back ends (checked on the X server, skin and
// texts drawn), and copies of it changed node by node for the guards, the
// table conditions and the failures of a load.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <functional>
#include <string>

#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/config/ValueTextConverter.h"
#include "scl/ui/icontrol.h"
#include "tvl/Core/Exception.h"

namespace {

using Poker::forms::ITableDialogCommon;
using wintest::CSkinCopy;
using wintest::addNode;
using wintest::button;
using wintest::dropNode;
using Poker::scl::WIN;
using tvl::base::CStringUtf8;

std::int32_t action(const char* key) { return Poker::g_playerActionConverter.findByKey(key).value; }

bool live(Poker::scl::IWindow* window) { return window != nullptr && window->isWindow(); }

int colourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

int pixelsNear(const QImage& shot, const QRect& rect, QRgb colour) {
    int count = 0;
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (colourDistance(shot.pixel(x, y), colour) <= 60) ++count;
    return count;
}

// Pixels clearly lighter than the button's face: its caption.
int lightPixels(const QImage& shot, const QRect& rect) {
    int count = 0;
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(shot.pixel(x, y)) > 200) ++count;
    return count;
}

QRect rectOf(Poker::scl::IWindow* window) {
    const Poker::scl::CPosition p = Poker::scl::CTRL(window)->m_position;
    return QRect(p.left(), p.top(), p.width, p.height);
}

using wintest::openWindow;

template <class TWindow>
class CommonWindowSkin : public ::testing::Test {
protected:
    dlgtest::CModel m_model;
};

using SkinWindows = ::testing::Types<wintest::CWidgetWindow, wintest::CQuickWindow>;
TYPED_TEST_SUITE(CommonWindowSkin, SkinWindows, wintest::NameOfBackend);

// The base skin on the screen: the frame's buttons with their captions, the
// numbered action buttons with their actions, the labels and the chat input.
TYPED_TEST(CommonWindowSkin, TheBaseSkinShowsTheSharedControlsWithTheirTexts) {
    constexpr std::uint32_t kTable = 2620;
    wintest::useCheckoutSkins(kTable);
    auto window = openWindow<TypeParam>(this->m_model, wintest::table(kTable));
    ITableDialogCommon& common = *window;
    ASSERT_TRUE(window->isWindow());

    struct SExpected {
        const char* name;
        Poker::scl::IWindow* control;
        int id;
        bool shown;
        const char* text;
    };
    const SExpected expected[] = {
        {"lobby", WIN(common.m_btnGoto.get()), 11612, true, "Lobby"},
        {"menu", WIN(common.m_btnMenu.get()), 11707, true, "Menu"},
        {"settings", WIN(common.m_btnSettings.get()), 11783, true, "Settings"},
        {"replay", WIN(common.m_btnReplay.get()), 11652, true, "Replay"},
        {"back", WIN(common.m_btnBack.get()), 11613, false, "I am back"},
        {"stand up", WIN(common.m_btnStandUp.get()), 11680, false, "Stand up"},
        {"sit out", WIN(common.m_btnSitOut.get()), 11706, false, "Sit out"},
        {"sit-out box", WIN(common.m_chkSitOutControl.get()), 11602, false, "Sit out next hand"},
        {"hint", WIN(common.m_stHintSitDown.get()), 11628, true, "Click a free seat to sit down"},
        {"level", WIN(common.m_stLevelTitle.get()), 11636, false, "Level"},
        {"blinds", WIN(common.m_stCurBlindTitle.get()), 11638, false, "Blinds"},
        {"join list", WIN(common.m_btnJoinWaitListControl.get()), 11657, false, "Join waiting list"},
        {"rebuy timer", WIN(common.m_lblRebuyTimer.get()), 11664, false, "Timer"},
        {"sound", WIN(common.m_chkSound.get()), 11681, true, ""},
        {"chat input", WIN(common.m_reChatEdit.get()), 11604, true, ""},
    };
    for (const SExpected& e : expected) {
        ASSERT_TRUE(live(e.control)) << e.name;
        EXPECT_EQ(e.control->getCtrlId(), e.id) << e.name;
        EXPECT_EQ(!e.control->isHidden(), e.shown) << e.name;
        if (*e.text != 0) EXPECT_STREQ(e.control->getText().c_str(), e.text) << e.name;
    }
    // A cash table: no home or tournament button, no tournament labels.
    EXPECT_FALSE(live(WIN(common.m_btnHome.get())));
    EXPECT_FALSE(live(WIN(common.m_stPlayTime.get())));
    // The chat input takes the server's longest chat line.
    EXPECT_EQ(common.m_reChatEdit->m_maxLength, 127);
    EXPECT_EQ(std::string(common.m_chatEditEmoticonNode.c_str()), "emoticons");

    ASSERT_EQ(common.m_actionButtons.size(), 3u);
    // The base skin's table is the poker table: its buttons carry every
    // move of the poker games.
    auto moves = [&](std::initializer_list<const char*> keys) {
        std::vector<std::int32_t> out;
        for (const char* key : keys) out.push_back(action(key));
        return out;
    };
    const std::vector<std::vector<std::int32_t>> actions = {
        moves({"pa.fold", "pa.fast-fold"}),
        moves({"pa.check", "pa.call", "pa.ante", "pa.small-blind", "pa.big-blind", "pa.bring-in", "pa.wait-bb",
               "pa.show-cards", "pa.muck"}),
        moves({"pa.bet", "pa.raise", "pa.double-bet", "pa.straddle", "pa.time", "pa.draw-cards", "pa.stand-pat",
               "pa.all-in", "pa.chinese-play"})};
    for (std::size_t i = 0; i < 3; ++i) {
        Poker::scl::IWindow* button = WIN(common.m_actionButtons[i].get());
        EXPECT_EQ(button->getCtrlId(), static_cast<int>(11801 + i));
        EXPECT_TRUE(button->isHidden()) << "action buttons wait for the control pass";
        EXPECT_EQ(common.m_actionButtons[i]->getActions(), actions[i]);
    }

    // On the screen, with the action buttons shown as a turn shows them.
    for (std::size_t i = 0; i < 3; ++i) {
        common.setActionButtonText(*common.m_actionButtons[i], i == 0 ? "Fold" : i == 1 ? "Check" : "Raise");
        common.showActionButton(*common.m_actionButtons[i], true);
    }
    ASSERT_TRUE(window->waitShown());
    dlgtest::spin(500);
    const QImage shot = window->shot();
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath(QString(TVL_SOURCE_DIR) + "/build/dev/test-results");
    shot.save(QString(TVL_SOURCE_DIR) + "/build/dev/test-results/common-window-" +
              (std::is_same<TypeParam, wintest::CQuickWindow>::value ? "quick" : "widgets") + ".png");
    // The shared buttons' blue face; the poker table's action buttons are gold.
    const QRgb face = qRgb(0x2e, 0x6b, 0x8b);
    const QRgb actionFace = qRgb(0xb8, 0x86, 0x0b);
    for (Poker::scl::IWindow* control :
         {WIN(common.m_btnGoto.get()), WIN(common.m_btnReplay.get()), WIN(common.m_actionButtons[0].get()),
          WIN(common.m_actionButtons[2].get())}) {
        const QRect rect = rectOf(control);
        const bool action = control == WIN(common.m_actionButtons[0].get()) || control == WIN(common.m_actionButtons[2].get());
        EXPECT_GT(pixelsNear(shot, rect, action ? actionFace : face), rect.width() * rect.height() / 3)
            << "button face at " << rect.x() << "," << rect.y();
        EXPECT_GT(lightPixels(shot, rect), 20) << "caption at " << rect.x() << "," << rect.y();
    }
}

// A failed load names its cause; a skin may leave out what is optional.
TEST(CommonWindowSkinFailures, ALoadFailsOnlyForWhatTheSkinMustHave) {
    dlgtest::CModel model;
    constexpr std::uint32_t kTable = 2621;
    wintest::useCheckoutSkins(kTable);
    auto window = openWindow<wintest::CWidgetWindow>(model, wintest::table(kTable));
    ASSERT_TRUE(window->isWindow());
    const CStringUtf8 form = window->getFormNodePath();
    struct SCase {
        const char* label;
        std::function<void(QString&)> edit;
        const char* error;  // null: the load succeeds
    };
    const SCase cases[] = {
        {"no lobby button", [](QString& res) { dropNode(res, "btngoto"); }, "CXmlElem: Child node "},
        {"no bank-up characters, no connection state",
         [](QString& res) {
             dropNode(res, "bank_up_characters");
             dropNode(res, "st_connection_state");
         },
         nullptr},
        {"a connection state of four rows",
         [](QString& res) { res.replace("<imgm cols=\"1\" rows=\"5\"><img src=\"controls/connection.svg\"/>",
                                        "<imgm cols=\"1\" rows=\"4\"><img src=\"controls/connection.svg\"/>"); },
         "/st_connection_state must contain 5-rows Image Matrix!"},
        {"no first action button",
         [](QString& res) { dropNode(res, "btnaction1"); }, "Table: action buttons not configured!"},
        {"an action that is no player action",
         [](QString& res) { res.replace("<action type=\"pa.fold\"/>", "<action type=\"pa.fold-now\"/>"); },
         "An invalid player action key: pa.fold-now. Please check action button nodes in the resource file!"},
        {"the no-action key", [](QString& res) { res.replace("<action type=\"pa.fold\"/>", "<action type=\"pa.none\"/>"); },
         "An invalid player action key: pa.none."},
        {"no rebuy button", [](QString& res) { dropNode(res, "btn_rebuy_addon_2"); }, "CXmlElem: Child node "},
        {"no pop-up label", [](QString& res) { dropNode(res, "popup-info"); }, nullptr},
        {"no prize-sharing box", [](QString& res) { dropNode(res, "chk-share-prize"); }, nullptr},
        {"no emoticons button beside the chat input",
         [](QString& res) { dropNode(res, "btn_emoticons"); }, "CXmlElem: Child node "},
        {"neither chat input nor emoticons button",
         [](QString& res) {
             dropNode(res, "btn_emoticons");
             dropNode(res, "chatedit");
         },
         nullptr},
    };
    for (const SCase& c : cases) {
        CSkinCopy skin(c.edit);
        Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), kTable, skin.path());
        std::string error;
        try {
            window->LoadSkin();
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (c.error == nullptr)
            EXPECT_EQ(error, "") << c.label;
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << c.label << ": " << error;
    }
    // The text of the image-matrix failure names the form's node.
    EXPECT_EQ(std::string("Node ") + form.c_str() + "/st_connection_state must contain 5-rows Image Matrix!",
              [&] {
                  CSkinCopy skin([](QString& res) {
                      res.replace("rows=\"5\"><img src=\"controls/connection.svg\"/>",
                                  "rows=\"4\"><img src=\"controls/connection.svg\"/>");
                  });
                  Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), kTable,
                                               skin.path());
                  try {
                      window->LoadSkin();
                  } catch (const tvl::base::xml::EXmlException& e) {
                      return std::string(e.what());
                  }
                  return std::string();
              }());
}

// What a row's table condition and guard do over a reload.
TEST(CommonWindowSkinGuards, ConditionsAndGuardsOverAReload) {
    dlgtest::CModel model;
    const auto extras = [](QString& res) {
        for (const char* name : {"btnhome", "btn-add-money", "btn-tournament-info", "btn-table-info", "btn-casino",
                                 "btnaccount", "btnbackanywhere"})
            addNode(res, button(name));
        res.replace("<action type=\"pa.check\"/>", "<action type=\"pa.check\"/><action type=\"pa.check\"/>");
        addNode(res, button("btnaction5"));
    };
    CSkinCopy full(extras);
    CSkinCopy lean([&](QString& res) {
        extras(res);
        dropNode(res, "btn-casino");
        dropNode(res, "btnaccount");
    });

    struct SCase {
        const char* label;
        std::uint32_t tournament;
    };
    for (const SCase& c : {SCase{"cash", 0}, SCase{"tournament", 77}}) {
        const std::uint32_t tableId = 2622 + c.tournament;
        wintest::useCheckoutSkins(tableId);
        Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), tableId, full.path());
        auto window = openWindow<wintest::CWidgetWindow>(model, wintest::table(tableId, 72, c.tournament));
        ITableDialogCommon& common = *window;
        const bool cash = c.tournament == 0;
        EXPECT_EQ(live(WIN(common.m_btnHome.get())), !cash) << c.label;
        EXPECT_EQ(live(WIN(common.m_btnTournamentInfo.get())), !cash) << c.label;
        EXPECT_EQ(live(WIN(common.m_btnAddMoney.get())), cash) << c.label;
        EXPECT_EQ(live(WIN(common.m_btnTableInfo.get())), cash) << c.label;
        EXPECT_EQ(live(WIN(common.m_stHintSitDown.get())), cash) << c.label;
        EXPECT_TRUE(live(WIN(common.m_btnCasino.get()))) << c.label;
        ASSERT_TRUE(live(WIN(common.m_btnAccount.get()))) << c.label;
        // The back-anywhere button's tip is the text of its own key.
        EXPECT_NE(std::string(Poker::scl::CTRL(common.m_btnBackAnywhere.get())->getToolTip().c_str())
                      .find(">dlg.table.btnback-anywhere-tip<"),
                  std::string::npos);
        // A repeated action is one action; the fifth node is never read.
        ASSERT_EQ(common.m_actionButtons.size(), 3u);
        EXPECT_EQ(common.m_actionButtons[1]->getActionKeys().size(), 9u);
        Poker::gui::IActionButton* firstBefore = common.m_actionButtons[0].get();
        const Poker::scl::CPosition accountAt = Poker::scl::CTRL(common.m_btnAccount.get())->m_position;

        Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), tableId, lean.path());
        window->LoadSkin();
        EXPECT_FALSE(live(WIN(common.m_btnCasino.get()))) << c.label << ": a missing casino node destroys it";
        ASSERT_TRUE(live(WIN(common.m_btnAccount.get()))) << c.label << ": a missing account node keeps it";
        EXPECT_EQ(Poker::scl::CTRL(common.m_btnAccount.get())->m_position.left(), accountAt.left());
        ASSERT_EQ(common.m_actionButtons.size(), 3u);
        EXPECT_NE(common.m_actionButtons[0].get(), firstBefore) << "action buttons are made anew";
    }
}

// The texts that depend on the game: replay and stand-up captions of the
// Chinese games, blind titles by game and ante type.
TEST(CommonWindowSkinTexts, CaptionsFollowTheGame) {
    dlgtest::CModel model;
    CSkinCopy withChinese([](QString&) {}, [](QString& texts) {
        texts += "dlg.table.btn-replay-chinese:=Replay rounds\n"
                 "dlg.table.btn-stand-up.common:=Leave seat\n"
                 "dlg.table.cur-unit-cost-title:=Unit\n"
                 "dlg.table.cur-blind-title-stakes:=Stakes\n";
    });
    CSkinCopy plain([](QString&) {});
    struct SCase {
        const char* label;
        const CSkinCopy* skin;
        std::int32_t gameType;
        std::int32_t anteType;
        const char* replay;
        const char* standUp;
        const char* blindTitle;
    };
    const SCase cases[] = {
        {"holdem", &withChinese, 72, '_', "Replay", "Leave seat", "Blinds"},
        {"Chinese with its keys", &withChinese, 78, 'D', "Replay rounds", "Stand up", "Unit"},
        {"Chinese without", &plain, 78, '_', "Replay", "Stand up", "dlg.table.cur-unit-cost-title"},
        {"stud", &withChinese, 83, '_', "Replay", "Leave seat", "Stakes"},
        {"holdem with ante type D", &withChinese, 72, 'D', "Replay", "Leave seat", "Stakes"},
    };
    std::uint32_t tableId = 2640;
    for (const SCase& c : cases) {
        ++tableId;
        wintest::useCheckoutSkins(tableId);
        Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), tableId, c.skin->path());
        Poker::CTableInfo info = wintest::table(tableId, c.gameType);
        info.gameAnteType = c.anteType;
        auto window = openWindow<wintest::CWidgetWindow>(model, info);
        ITableDialogCommon& common = *window;
        ASSERT_TRUE(live(WIN(common.m_btnReplay.get()))) << c.label;
        EXPECT_STREQ(WIN(common.m_btnReplay.get())->getText().c_str(), c.replay) << c.label;
        EXPECT_STREQ(WIN(common.m_btnStandUp.get())->getText().c_str(), c.standUp) << c.label;
        EXPECT_STREQ(WIN(common.m_stCurBlindTitle.get())->getText().c_str(), c.blindTitle) << c.label;
    }
}

}  // namespace
