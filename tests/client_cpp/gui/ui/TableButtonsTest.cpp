// The action and bet-size buttons of the table window over both back ends.

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "gui/ui/iactionbutton.h"
#include "gui/ui/ichangecashbutton.h"
#include "scl/base/sclposition.h"
#include "scl/base/sclfont.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/quick/sclquickbutton.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclwidgetwindow.h"
#include "support/ExceptionText.h"
#include "tvl/Core/Exception.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using Poker::scl::CPosition;

namespace {

struct CClicks : Poker::scl::IButtonEvents {
    void buttonClicked(Poker::scl::IButton*) override { ++count; }
    int count = 0;
};

std::string textOf(const Poker::scl::IWindow& window) {
    CStringUtf8 text;
    window.getText(text);
    return std::string(text.c_str(), text.size());
}

// A widget button shown on a page, so its caption is the live widget's.
template <class TButton>
class CLiveButton {
public:
    explicit CLiveButton(int kindUnused = 0) {
        (void)kindUnused;
        m_page.resize(300, 100);
        m_button.reset(TButton::createInstance(0, &m_clicks));
        Poker::scl::IButton* button = dynamic_cast<Poker::scl::IButton*>(m_button.get());
        button->applySkin(&m_pageWindow, CPosition(0, 0, 100, 30), CStringUtf8("Raise 40"), Poker::scl::CFont(), 0, 7);
    }
    TButton& operator*() const { return *m_button; }
    TButton* operator->() const { return m_button.get(); }
    Poker::scl::IWindow& window() const { return *Poker::scl::WIN(m_button.get()); }

private:
    QWidget m_page;
    Poker::scl::CWidgetWindow m_pageWindow{&m_page, false};
    CClicks m_clicks;
    std::unique_ptr<TButton> m_button;
};

}  // namespace

TEST(TableButtonsTest, FactoriesPickTheBackEndAndRefuseANullProcessor) {
    CClicks clicks;
    std::unique_ptr<IActionButton> widget(IActionButton::createInstance(0, &clicks));
    std::unique_ptr<IActionButton> quick(IActionButton::createInstance(1, &clicks));
    EXPECT_NE(dynamic_cast<CActionButtonImpl<Poker::scl::CWidgetButton>*>(widget.get()), nullptr);
    EXPECT_NE(dynamic_cast<CActionButtonImpl<Poker::scl::CQuickButton>*>(quick.get()), nullptr);
    EXPECT_EQ(IActionButton::createInstance(2, &clicks), nullptr);
    EXPECT_EQ(IActionButton::createInstance(-1, &clicks), nullptr);

    std::unique_ptr<IChangeCashButton> cashWidget(IChangeCashButton::createInstance(0, &clicks));
    std::unique_ptr<IChangeCashButton> cashQuick(IChangeCashButton::createInstance(1, &clicks));
    EXPECT_NE(dynamic_cast<CChangeCashButtonImpl<Poker::scl::CWidgetButton>*>(cashWidget.get()), nullptr);
    EXPECT_NE(dynamic_cast<CChangeCashButtonImpl<Poker::scl::CQuickButton>*>(cashQuick.get()), nullptr);
    EXPECT_EQ(IChangeCashButton::createInstance(5, &clicks), nullptr);

    // Both are toolkit buttons without click-on-press or adjust-width, and
    // clicks reach the processor.
    auto* button = dynamic_cast<Poker::scl::IButton*>(widget.get());
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->m_clickOnPress);
    EXPECT_FALSE(button->m_adjustWidth);
    button->notifyClicked();
    dynamic_cast<Poker::scl::IButton*>(cashQuick.get())->notifyClicked();
    EXPECT_EQ(clicks.count, 2);

    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([] { IActionButton::createInstance(0, nullptr); }),
              "Assertion failed [IActionButton::createInstance]: eventProcessor != nullptr");
    EXPECT_THROW(IChangeCashButton::createInstance(1, nullptr), tvl::base::ELogicError);
}

TEST(TableButtonsTest, ActionButtonKeepsActionsAndKeysOnceInOrder) {
    CLiveButton<IActionButton> button;
    EXPECT_EQ(button->getAction(), 0);
    button->addAction(3);
    button->addAction(9);
    button->addAction(3);
    EXPECT_EQ(button->getActions(), (std::vector<Poker::PlayerAction>{3, 9}));
    button->addActionKey(CStringUtf8("pa.call"));
    button->addActionKey(CStringUtf8("pa.raise"));
    button->addActionKey(CStringUtf8("pa.call"));
    button->addActionKey(CStringUtf8("PA.CALL"));
    ASSERT_EQ(button->getActionKeys().size(), 3u);
    EXPECT_TRUE(button->hasActionKey(CStringUtf8("pa.raise")));
    EXPECT_TRUE(button->hasActionKey(CStringUtf8("PA.CALL")));
    EXPECT_FALSE(button->hasActionKey(CStringUtf8("Pa.Call")));
    EXPECT_FALSE(button->hasActionKey(CStringUtf8("pa.cal")));

    // A performable action becomes current and leaves the caption to the caller.
    EXPECT_TRUE(button->setAction(9));
    EXPECT_EQ(button->getAction(), 9);
    EXPECT_EQ(textOf(button.window()), "Raise 40");

    // Clearing keeps the current action, but it can no longer be set again.
    button->clearActions();
    EXPECT_EQ(button->getAction(), 9);
    EXPECT_FALSE(button->hasAction(9));
    EXPECT_TRUE(button->getActionKeys().empty());

    // An action outside the set leaves the button without action and text.
    EXPECT_FALSE(button->setAction(9));
    EXPECT_EQ(button->getAction(), 0);
    EXPECT_EQ(textOf(button.window()), "");
}

TEST(TableButtonsTest, NewBetSizeButtonState) {
    CClicks clicks;
    std::unique_ptr<IChangeCashButton> button(IChangeCashButton::createInstance(0, &clicks));
    EXPECT_EQ(button->getType(), cbtNone);
    EXPECT_EQ(button->getPreFlopType(), cbtNone);
    EXPECT_EQ(button->getPostFlopType(), cbtNone);
    EXPECT_EQ(std::string(button->getPreFlopTypeName().c_str()), "cbt.none");
    EXPECT_EQ(std::string(button->getPostFlopTypeName().c_str()), "cbt.none");
    EXPECT_TRUE(button->isPreFlop());
    EXPECT_EQ(button->m_bigBlinds, 0.0);
    EXPECT_EQ(button->m_percent, 0u);
}

TEST(TableButtonsTest, PhaseTypeSettersAcceptOnlyTheirPhasesTypes) {
    CClicks clicks;
    std::unique_ptr<IChangeCashButton> button(IChangeCashButton::createInstance(0, &clicks));
    const ChangeCashButtonType all[] = {cbtNone, cbtMin, cbtBank, cbtAllIn, cbtBB, cbt13, cbt12, cbt23, cbt34, cbtPercent};
    for (ChangeCashButtonType type : all) {
        SCOPED_TRACE(static_cast<int>(type));
        button->setPreFlopType(cbtAllIn);
        button->setPostFlopType(cbtBank);
        if (IChangeCashButton::isPreFlopType(type)) {
            button->setPreFlopType(type);
            EXPECT_EQ(button->getPreFlopType(), type);
        } else {
            EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { button->setPreFlopType(type); }),
                      "IChangeCashButton::setPreFlopType: Wrong pre-flop type");
            EXPECT_EQ(button->getPreFlopType(), cbtAllIn);
        }
        if (IChangeCashButton::isPostFlopType(type)) {
            button->setPostFlopType(type);
            EXPECT_EQ(button->getPostFlopType(), type);
        } else {
            EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { button->setPostFlopType(type); }),
                      "IChangeCashButton::setPostFlopType: Wrong post-flop type");
            EXPECT_EQ(button->getPostFlopType(), cbtBank);
        }
        // Setting a phase type never changes the type in force.
        EXPECT_EQ(button->getType(), cbtNone);
    }
    EXPECT_THROW(button->setPreFlopType(cbt13), tvl::base::ELogicError);
    EXPECT_THROW(button->setPostFlopType(cbtBB), tvl::base::ELogicError);
}

TEST(TableButtonsTest, SwitchingPhasesAndSelectingTypes) {
    CLiveButton<IChangeCashButton> button;
    button->setPreFlopType(cbtMin);
    button->setPostFlopType(cbtPercent);
    EXPECT_EQ(button->getType(), cbtNone);  // not in force until switched or selected

    EXPECT_TRUE(button->switchToPostFlop());
    EXPECT_FALSE(button->isPreFlop());
    EXPECT_EQ(button->getType(), cbtPercent);
    button.window().setText(CStringUtf8("Pot 75%"));

    // Either phase's type may be selected whatever the phase.
    EXPECT_TRUE(button->selectType(cbtMin));
    EXPECT_EQ(button->getType(), cbtMin);
    EXPECT_FALSE(button->isPreFlop());
    EXPECT_EQ(textOf(button.window()), "Pot 75%");

    // Neither phase type: nothing changes.
    EXPECT_FALSE(button->selectType(cbtAllIn));
    EXPECT_EQ(button->getType(), cbtMin);
    EXPECT_EQ(textOf(button.window()), "Pot 75%");

    EXPECT_TRUE(button->switchToPreFlop());
    EXPECT_TRUE(button->isPreFlop());
    EXPECT_EQ(button->getType(), cbtMin);
    EXPECT_EQ(textOf(button.window()), "Pot 75%");

    // A phase without a type empties the caption and still answers true.
    button->setPostFlopType(cbtNone);
    EXPECT_TRUE(button->switchToPostFlop());
    EXPECT_EQ(button->getType(), cbtNone);
    EXPECT_EQ(textOf(button.window()), "");

    button.window().setText(CStringUtf8("Min"));
    EXPECT_TRUE(button->selectType(cbtMin));
    EXPECT_EQ(textOf(button.window()), "Min");
    EXPECT_TRUE(button->selectType(cbtNone));
    EXPECT_EQ(button->getType(), cbtNone);
    EXPECT_EQ(textOf(button.window()), "");
}

TEST(TableButtonsTest, TypeNamesAndPhaseRules) {
    struct CRow {
        ChangeCashButtonType type;
        const char* key;
        bool preFlop;
        bool postFlop;
    };
    const CRow rows[] = {
        {cbtNone, "cbt.none", true, true},    {cbtMin, "cbt.min", true, true},     {cbtBank, "cbt.bank", true, true},
        {cbtAllIn, "cbt.allin", true, true},  {cbtBB, "cbt.bb", true, false},      {cbt13, "cbt.13", false, true},
        {cbt12, "cbt.12", false, true},       {cbt23, "cbt.23", false, true},      {cbt34, "cbt.34", false, true},
        {cbtPercent, "cbt.percent", false, true},
    };
    const auto names = IChangeCashButton::getTypeNames();
    ASSERT_EQ(names.size(), 10u);
    int expectedValue = 0;
    for (const auto& entry : names) EXPECT_EQ(static_cast<int>(entry.first), expectedValue++);
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(std::string(names.at(row.type).c_str()), row.key);
        EXPECT_EQ(IChangeCashButton::isPreFlopType(row.type), row.preFlop);
        EXPECT_EQ(IChangeCashButton::isPostFlopType(row.type), row.postFlop);
        EXPECT_EQ(IChangeCashButton::isBigBlindsType(row.type), row.type == cbtBB);
        if (row.type == cbtNone) continue;
        EXPECT_EQ(IChangeCashButton::typeFromName(CStringUtf8(row.key)), row.type);
        EXPECT_EQ(std::string(IChangeCashButton::typeToName(row.type).c_str()), row.key);
    }
    // Keys outside the nine, "cbt.none" itself and case variants give none;
    // no name is given for none or values outside the table.
    for (const char* other : {"cbt.none", "", "CBT.MIN", "cbt.Min", "cbt.min ", "cbt.percents", "min"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(IChangeCashButton::typeFromName(CStringUtf8(other)), cbtNone);
    }
    EXPECT_TRUE(IChangeCashButton::typeToName(cbtNone).empty());
    EXPECT_TRUE(IChangeCashButton::typeToName(static_cast<ChangeCashButtonType>(10)).empty());
    EXPECT_TRUE(IChangeCashButton::typeToName(static_cast<ChangeCashButtonType>(-1)).empty());
}

TEST(TableButtonsTest, KeyNamesAreStoredApartFromTypes) {
    CClicks clicks;
    std::unique_ptr<IChangeCashButton> button(IChangeCashButton::createInstance(1, &clicks));
    button->setPreFlopTypeName(CStringUtf8("cbt.bb"));
    button->setPostFlopTypeName(CStringUtf8("cbt.percent"));
    EXPECT_EQ(button->getPreFlopType(), cbtNone);
    EXPECT_EQ(button->getPostFlopType(), cbtNone);
    EXPECT_EQ(std::string(button->getPreFlopTypeName().c_str()), "cbt.bb");
    EXPECT_EQ(std::string(button->getPostFlopTypeName().c_str()), "cbt.percent");
}

TEST(TableButtonsTest, ButtonsWithoutAWindowYetClearTheirTextSafely) {
    CClicks clicks;
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<IActionButton> action(IActionButton::createInstance(kind, &clicks));
        action->addAction(1);
        EXPECT_FALSE(action->setAction(2));
        EXPECT_EQ(action->getAction(), 0);
        EXPECT_TRUE(action->setAction(1));
        std::unique_ptr<IChangeCashButton> cash(IChangeCashButton::createInstance(kind, &clicks));
        EXPECT_TRUE(cash->switchToPostFlop());
        EXPECT_TRUE(cash->selectType(cbtNone));
        EXPECT_EQ(cash->getType(), cbtNone);
    }
}
