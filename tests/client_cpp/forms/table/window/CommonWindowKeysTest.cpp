// Real key presses at a shown table window of either back end: with the
// table hot keys on they reach the window's hot-key handler with the
// composed shortcut; typing into the chat input is not a hot key unless
// Control is held; with the hot keys off nothing reaches it.

#include <gtest/gtest.h>

#include <QtGui/QKeySequence>
#include <QtTest/QTest>

#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "forms/table/TableCommonLoader.h"

namespace {

using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kKeysTable = 2690;

template <class TBase>
class CKeysWindow : public TBase {
public:
    CKeysWindow(dlgtest::CModel& m, const Poker::CTableInfo& table) : TBase(m, table) {}
    bool onHotKey(int key, unsigned modifiers, const tvl::base::CStringUtf8& text, int virtualKey,
                  const Poker::gui::CTableHotKeys& settings, const QKeySequence& sequence) override {
        static_cast<void>(modifiers);
        static_cast<void>(text);
        static_cast<void>(settings);
        // The modifier keys themselves come as keys too; they are no hot key
        // of any settings.
        if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
            return false;
        keys.push_back({key, virtualKey, sequence});
        return true;
    }
    struct SKey {
        int key;
        int virtualKey;
        QKeySequence sequence;
    };
    std::vector<SKey> keys;
};

template <class TWindow>
void press(TWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = QString()) {
    if (QWidget* w = window.widget()) {
        QWidget* focus = QApplication::focusWidget() != nullptr && w->isAncestorOf(QApplication::focusWidget())
                             ? QApplication::focusWidget()
                             : w;
        QTest::keyClick(focus, key, modifiers);
    } else {
        QTest::keyClick(window.quickWindow(), key, modifiers);
    }
    static_cast<void>(text);
    dlgtest::spin(50);
}

template <class TWindow>
class CommonWindowKeys : public ::testing::Test {
protected:
    dlgtest::CModel m_model;
};
using KeyWindows = ::testing::Types<wintest::CWidgetWindow, wintest::CQuickWindow>;
TYPED_TEST_SUITE(CommonWindowKeys, KeyWindows, wintest::NameOfBackend);

TYPED_TEST(CommonWindowKeys, HotKeysReachTheWindowWithTheirShortcut) {
    const std::uint32_t tableId = kKeysTable + (std::is_same<TypeParam, wintest::CQuickWindow>::value ? 1 : 0);
    wintest::useCheckoutSkins(tableId);
    const Poker::CTableInfo info = wintest::table(tableId);
    const auto opened = wintest::openWindow<CKeysWindow<TypeParam>>(this->m_model, info);
    CKeysWindow<TypeParam>& window = *opened;
    ASSERT_TRUE(window.waitShown());
    window.m_tableHotKeys.m_useHotKeys = true;
    if (QWidget* w = window.widget()) {
        w->activateWindow();
        w->setFocus();
    } else {
        window.quickWindow()->requestActivate();
    }
    // The keys below are sent to the window itself; its activation is only
    // waited for (briefly) so that it does not arrive amid them.
    dlgtest::waitFor(
        [&] {
            QWidget* w = window.widget();
            return w != nullptr ? w->isActiveWindow() : window.quickWindow()->isActive();
        },
        5000);

    press(window, Qt::Key_F5, Qt::ShiftModifier | Qt::AltModifier);
    press(window, Qt::Key_F, Qt::ControlModifier);
    press(window, Qt::Key_Up, Qt::NoModifier);
    ASSERT_EQ(window.keys.size(), 3u);
    EXPECT_EQ(window.keys[0].sequence, QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F5));
    EXPECT_EQ(window.keys[0].virtualKey, 0x74);
    EXPECT_EQ(window.keys[1].sequence, QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(window.keys[2].sequence, QKeySequence(Qt::Key_Up));

    // Typing into the chat input is no hot key, unless Control is held.
    window.keys.clear();
    Poker::scl::IWindow* input = Poker::scl::WIN(static_cast<ITableDialogCommon&>(window).m_reChatEdit.get());
    ASSERT_TRUE(input->isWindow());
    input->setFocus();
    // The X server is shared by the programs of a test run: another
    // program's window may hold the keyboard focus for a while.
    if (!dlgtest::waitFor([&] { return Poker::scl::IWindow::getFocusWindow() == input; }, 15000))
        GTEST_SKIP() << "the keyboard focus is elsewhere";
    press(window, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(window.keys.empty()) << "an A typed into the chat";
    press(window, Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(window.keys.size(), 1u);
    EXPECT_EQ(window.keys[0].sequence, QKeySequence(Qt::CTRL | Qt::Key_R));

    // Off: nothing reaches the hot-key handler.
    window.keys.clear();
    window.m_tableHotKeys.m_useHotKeys = false;
    press(window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(window.keys.empty());
}

TEST(CommonWindowKeyTexts, TheShortcutTextNamesTheModifiersInOrder) {
    using Poker::forms::CTableHotKeyInput;
    struct SCase {
        int key;
        unsigned modifiers;
        const char* text;
    };
    const SCase cases[] = {
        {Qt::Key_F5, Qt::ShiftModifier | Qt::AltModifier, "Shift+Alt+F5"},
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier,
         "Shift+Ctrl+Alt+Meta+A"},
        {Qt::Key_Down, 0, "Down"},
        {Qt::Key_Space, Qt::ControlModifier, "Ctrl+Space"},
        {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+"},  // a key without a name
    };
    for (const SCase& c : cases)
        EXPECT_STREQ(CTableHotKeyInput::shortcutText(c.key, c.modifiers).c_str(), c.text) << c.text;
}

}  // namespace
