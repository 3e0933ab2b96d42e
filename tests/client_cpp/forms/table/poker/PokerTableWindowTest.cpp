// The poker table window without a room: the back end chosen by the skin's
// "windowType", and the poker controls bound from the table skin by the
// kind of table.

#include <gtest/gtest.h>

#include <memory>

#include "PokerWindowSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "clientcore/app/Placeholders.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableStakeControls.h"
#include "scl/ui/iwindow.h"

namespace {

using Poker::forms::ITableDialog;
using EControl = ITableDialog::EControl;

Poker::CTableInfo tableOf(std::uint32_t id, std::int32_t gameType, std::int32_t anteType = '_') {
    Poker::CTableInfo info = pokerwindowtest::pokerTable(id, gameType);
    info.gameAnteType = anteType;
    return info;
}

using PokerTableWindow = pokerwindowtest::CPokerWindowTest;

}  // namespace

TEST_F(PokerTableWindow, TheWindowTypeTextSelectsTheBackEnd) {
    struct Case {
        const char* type;
        bool widgets;
    };
    const Case cases[] = {{"widget", true}, {"widgets", true}, {"quick", false}, {"quick-widget", false},
                          {"", false},      {"dialog", false}};
    for (const Case& c : cases) EXPECT_EQ(c.widgets, ITableDialog::selectsWidgets(c.type)) << c.type;
}

TEST_F(PokerTableWindow, TheCreatorBuildsTheBackEndTheSkinAsksFor) {
    struct Case {
        const char* label;
        QString windowType;  // null: no attribute
        bool widgets;
    };
    const Case cases[] = {
        {"no attribute", QString(), false},
        {"widget", QStringLiteral("widget"), true},
        {"quick", QStringLiteral("quick"), false},
    };
    std::uint32_t table = 9101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray type = c.windowType.toUtf8();
        pokerwindowtest::CSkinsCopy skins([&](QByteArray& res) {
            if (!c.windowType.isNull()) pokerwindowtest::setWindowType(res, type);
        });
        pokerwindowtest::applyPokerTableSkins(++table, skins.skinsRoot());
        std::unique_ptr<ITableDialog> window(
            ITableDialog::create(m.model.get(), m.pump.get(), tableOf(table, 72), 0, nullptr));
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(c.widgets, dynamic_cast<Poker::forms::CWidgetTableDialog*>(window.get()) != nullptr);
        EXPECT_EQ(!c.widgets, dynamic_cast<Poker::forms::CQuickTableDialog*>(window.get()) != nullptr);
        ASSERT_NE(nullptr, window->dataHelper()) << "bound to the table";
        EXPECT_EQ(table, window->dataHelper()->tableInfo().tableId);
    }
}

TEST_F(PokerTableWindow, PokerControlsAreBoundHiddenByTheKindOfTable) {
    struct Case {
        const char* label;
        std::int32_t gameType;
        std::int32_t anteType;
        bool sitOutNextBB;
    };
    const Case cases[] = {
        {"hold'em", 72, '_', true},
        {"an ante-only table", 72, 'D', false},
        {"turkish poker", 75, '_', false},
    };
    std::uint32_t table = 9201;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<Poker::forms::CWidgetTableDialog> opened = open(tableOf(++table, c.gameType, c.anteType));
        Poker::forms::CWidgetTableDialog& window = *opened;
        ASSERT_TRUE(window.isWindow());
        for (EControl bound : {EControl::Ante, EControl::Blind, EControl::WaitBB, EControl::CheckFold,
                               EControl::CheckCall, EControl::BetRaise}) {
            Poker::scl::IWindow* control = window.controlWindow(bound);
            ASSERT_TRUE(control != nullptr && control->isWindow()) << static_cast<int>(bound);
            EXPECT_TRUE(control->isHidden()) << "shown only by the updates";
        }
        EXPECT_EQ(11603, window.controlWindow(EControl::Ante)->getCtrlId());
        EXPECT_EQ(c.sitOutNextBB, window.controlWindow(EControl::SitOutNextBB)->isWindow());
        // No Chinese-poker controls at these tables.
        EXPECT_FALSE(window.controlWindow(EControl::SortCardsNone)->isWindow());
        EXPECT_FALSE(window.controlWindow(EControl::ClearFront)->isWindow());
        // The action buttons and the bet amount controls of the skin.
        EXPECT_EQ(3u, window.m_actionButtons.size());
        ASSERT_NE(nullptr, window.stakeControls());
        EXPECT_TRUE(Poker::scl::WIN(window.stakeControls()->edit())->isWindow());
        EXPECT_EQ(11606, Poker::scl::WIN(window.stakeControls()->edit())->getCtrlId());
        window.destroy();
    }
}

// The application manager's helper asks the registered creator for the
// window of a poker table: registered, it gets the poker window bound to the
// table; a rummy table is not the poker creator's.
TEST_F(PokerTableWindow, TheRegisteredCreatorMakesTheWindowsOfPokerTables) {
    Poker::main::formCreators().pokerTable = nullptr;
    Poker::main::CAppManagerHelper helper;
    const std::uint32_t table = 9301;
    pokerwindowtest::applyPokerTableSkins(table, QString(TVL_SOURCE_DIR) + "/skins/");
    EXPECT_EQ(nullptr, helper.createTableDialog(m.model.get(), m.pump.get(), tableOf(table, 72), 0, nullptr))
        << "nothing without a creator";
    Poker::forms::registerPokerTableCreator();
    std::unique_ptr<Poker::gui::IPokerDialog> window(
        helper.createTableDialog(m.model.get(), m.pump.get(), tableOf(table, 72), 0, nullptr));
    ASSERT_NE(nullptr, window);
    auto* poker = dynamic_cast<ITableDialog*>(window.get());
    ASSERT_NE(nullptr, poker);
    ASSERT_NE(nullptr, poker->dataHelper());
    EXPECT_EQ(table, poker->dataHelper()->tableInfo().tableId);
    EXPECT_EQ(nullptr, helper.createTableDialog(m.model.get(), m.pump.get(), tableOf(table + 1, 65), 0, nullptr))
        << "a rummy table is another creator's";
    Poker::main::formCreators().pokerTable = nullptr;
}
