// The poker table window's table options without a room: the player
// commands that go with a sit-down request, the option commands of the
// table menu and its check marks, the check boxes that mirror the options,
// and the bank-up page that opens only over https on a trusted host.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PokerWindowSupport.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "forms/table/TableDialogImpl.h"
#include "scl/ui/imenu.h"
#include "scl/ui/iwindow.h"

namespace pokertableoptionstest {

using Poker::forms::ITableDialog;
using tvl::base::CStringUtf8;
using EControl = ITableDialog::EControl;


Poker::CTableInfo tableOf(std::uint32_t id, std::int32_t gameType, std::uint32_t flags = 0) {
    Poker::CTableInfo info = pokerwindowtest::pokerTable(id, gameType);
    info.tableFlags = flags;
    return info;
}

// The widget window that keeps the pages it was asked to open.
struct CWindow : Poker::forms::CWidgetTableDialog {
    using Base = Poker::forms::CWidgetTableDialog;
    using Base::Base;
    void openWebPage(const CStringUtf8& url) override { opened.push_back(url.c_str()); }
    std::vector<std::string> opened;
};

class PokerTableOptions : public pokerwindowtest::CPokerWindowTest {
protected:
    // Bound to the table; with its form unless `form` is false (the base
    // skin has no Chinese-poker controls, which such a table's form needs).
    std::unique_ptr<CWindow> open(const Poker::CTableInfo& table, bool form = true) {
        return CPokerWindowTest::open<CWindow>(table, form);
    }

    static void tick(ITableDialog& window, EControl box, bool checked) {
        Poker::scl::ICheckBox* b = window.checkBox(box);
        ASSERT_TRUE(b != nullptr && Poker::scl::WIN(b)->isWindow()) << static_cast<int>(box);
        b->setChecked(checked);
    }
};


// What the sit-down request carries: the blinds, ante and wait-for-big-blind
// choices as the boxes stand; nothing at a Chinese-poker table.
TEST_F(PokerTableOptions, TheSitDownRequestCarriesTheBoxesChoices) {
    struct Case {
        const char* label;
        std::int32_t gameType;
        bool ticked;
        std::vector<std::uint32_t> commands;
    };
    const Case cases[] = {
        {"hold'em, nothing ticked", 72, false, {11, 30, 1}},
        {"hold'em, all ticked", 72, true, {10, 29, 2}},
        {"open-face Chinese poker", 78, true, {}},
    };
    std::uint32_t id = 9401;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const bool chinese = c.gameType == 78;
        std::unique_ptr<CWindow> window = open(tableOf(++id, c.gameType), !chinese);
        if (!chinese) {
            ASSERT_TRUE(window->isWindow());
            for (EControl box : {EControl::Blind, EControl::Ante, EControl::WaitBB}) tick(*window, box, c.ticked);
        }
        // The list the common part sends with requestSitDown.
        EXPECT_EQ(c.commands, window->getChildPanels());
        if (window->isWindow()) window->destroy();
    }
}

// An option box click flips the option itself; the box follows the option,
// also when the option changes from elsewhere.
TEST_F(PokerTableOptions, OptionBoxesFlipTheirOptionAndFollowIt) {
    std::unique_ptr<CWindow> window = open(tableOf(9411, 72));
    ASSERT_TRUE(window->isWindow());
    struct Case {
        EControl box;
        bool (Poker::gui::CGameOptionsHolder::*get)() const;
    };
    const Case cases[] = {
        {EControl::Muck, &Poker::gui::CGameOptionsHolder::isMuckLosingHand},
        {EControl::Blind, &Poker::gui::CGameOptionsHolder::isAutoPostBlinds},
        {EControl::Ante, &Poker::gui::CGameOptionsHolder::isAutoPostAnte},
        {EControl::RunItTwice, &Poker::gui::CGameOptionsHolder::isRunItTwice},
    };
    Poker::gui::CGameOptionsHolder& options = *window;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.box));
        Poker::scl::ICheckBox* box = window->checkBox(c.box);
        ASSERT_TRUE(box != nullptr && Poker::scl::WIN(box)->isWindow());
        const bool before = (options.*c.get)();
        // The toolkit has already flipped the box when it reports the click.
        box->setChecked(!before);
        static_cast<ITableDialog&>(*window).checkBoxClicked(box);
        EXPECT_EQ(!before, (options.*c.get)());
        EXPECT_EQ(!before, box->isChecked());
        static_cast<ITableDialog&>(*window).checkBoxClicked(box);
        EXPECT_EQ(before, (options.*c.get)()) << "a second click flips it back";
        EXPECT_EQ(before, box->isChecked());
    }
    window->setMuckLosingHand(true);
    EXPECT_TRUE(window->checkBox(EControl::Muck)->isChecked()) << "a change from the options reaches the box";
    window->destroy();
}

// The table menu's option commands flip their option and the menu shows the
// options as they are; the commands that need a seat are off without one.
TEST_F(PokerTableOptions, TheTableMenuShowsAndFlipsTheOptions) {
    std::unique_ptr<CWindow> window = open(tableOf(9421, 72, 0x20));
    ASSERT_TRUE(window->isWindow());
    Poker::scl::IMenu& menu = *window->m_popupMenu;
    const auto kind = menu.windowingSubsystem();
    for (int id : {40112, 40113, 40116, 40145, 40152, 40153, 40209, 41714})
        menu.addMenuItem(Poker::scl::IMenuItem::createInstance(kind, CStringUtf8("option"), id));
    Poker::gui::CGameOptionsHolder& options = *window;
    options.Poker::gui::CGameOptionsHolder::setMuckLosingHand(false);
    options.Poker::gui::CGameOptionsHolder::setAutoPostAnte(true);
    window->updateTableMenu();
    EXPECT_FALSE(menu.itemByCommandId(40113)->isChecked());
    EXPECT_TRUE(menu.itemByCommandId(40209)->isChecked());
    EXPECT_FALSE(menu.itemByCommandId(40152)->isEnabled()) << "run it twice needs a seat";
    EXPECT_FALSE(menu.itemByCommandId(41714)->isEnabled()) << "straddling needs a seat";

    struct Case {
        int id;
        bool (Poker::gui::CGameOptionsHolder::*get)() const;
    };
    const Case cases[] = {
        {40113, &Poker::gui::CGameOptionsHolder::isMuckLosingHand},
        {40116, &Poker::gui::CGameOptionsHolder::isAutoPostBlinds},
        {40145, &Poker::gui::CGameOptionsHolder::isBetOnEnterPressed},
        {40209, &Poker::gui::CGameOptionsHolder::isAutoPostAnte},
        {41714, &Poker::gui::CGameOptionsHolder::isAutoStraddle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const bool before = (options.*c.get)();
        window->menuItemClicked(&menu, menu.itemByCommandId(c.id), c.id);
        EXPECT_EQ(!before, (options.*c.get)());
        EXPECT_EQ(!before, menu.itemByCommandId(c.id)->isChecked());
    }
    EXPECT_EQ(window->isMuckLosingHand(), window->checkBox(EControl::Muck)->isChecked())
        << "the menu goes through the window's setter, so the box follows";
    window->destroy();
}

// Only an https page of a host the room trusts opens: the page carries the
// player's session.
TEST_F(PokerTableOptions, TheBankUpPageOpensOnlyOverHttpsOnATrustedHost) {
    const std::string trusted =
        R"(<property-str-list name="ClientTrustedHosts"><item value="room.example"/></property-str-list>)";
    const struct {
        const char* option;
        const char* opened;
    } cases[] = {
        {R"(<option name="BankUpInfoURL" value="https://room.example/bank-up"/>)", "https://room.example/bank-up"},
        {R"(<option name="BankUpInfoURL" value="http://room.example/bank-up"/>)", ""},
        {R"(<option name="BankUpInfoURL" value="https://elsewhere.example/bank-up"/>)", ""},
        {R"(<option name="BankUpInfoURL" value="ftp://room.example/bank-up"/>)", ""},
        {"", ""},
    };
    std::unique_ptr<CWindow> window = open(tableOf(9431, 72));
    for (const auto& c : cases) {
        configtest::Doc doc("<config><custom-options>" + std::string(c.option) + "</custom-options><rate-table/>" +
                            trusted + "</config>");
        m.model->miniConfig().configure(doc.root, 1);
        window->opened.clear();
        window->openBankUpInfo();
        const std::vector<std::string> expected =
            *c.opened != 0 ? std::vector<std::string>{c.opened} : std::vector<std::string>{};
        EXPECT_EQ(expected, window->opened) << c.option;
    }
    window->destroy();
}

// The rates-slider and preset options are the quick bet buttons'; without
// them the options keep their values.
TEST_F(PokerTableOptions, QuickBetOptionsStayWithoutTheQuickBetButtons) {
    auto& config = *Poker::common::CPokerConfiguration::instance();
    std::unique_ptr<CWindow> window = open(tableOf(9441, 72));
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        config.setProperty("useChangeCashButtons", enabled);
        const bool before = window->isShowRatesSliderButtons();
        window->setShowRatesSliderButtons(!before);
        EXPECT_EQ(enabled ? !before : before, window->isShowRatesSliderButtons());
        const bool wheel = window->isActivateWheelEventForRatesSlider();
        window->setActivateWheelEventForRatesSlider(!wheel);
        EXPECT_EQ(enabled ? !wheel : wheel, window->isActivateWheelEventForRatesSlider());
    }
    config.setProperty("useChangeCashButtons", false);
    window->destroy();
}

}  // namespace pokertableoptionstest
