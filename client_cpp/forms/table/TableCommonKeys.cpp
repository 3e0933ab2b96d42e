// Keys at the table window: table hot keys as a composed shortcut
// ("Shift+Alt+F5"), unless the player is typing in an edit.

#include <QtCore/QCoreApplication>
#include <QtGui/QKeySequence>

#include "forms/table/TableCommonLoader.h"
#include "gui/table/ITableDialogBase.h"
#include "scl/ui/iedit.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/iwindow.h"
#include "utils/KeyNames.h"

namespace Poker {
namespace forms {

namespace {

}  // namespace

// As the key-name table is keyed.
std::uint32_t CTableHotKeyInput::virtualKeyOf(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::uint32_t>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::uint32_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<std::uint32_t>(0x70 + (key - Qt::Key_F1));
    struct SKey {
        int qt;
        std::uint32_t vk;
    };
    static const SKey kKeys[] = {
        {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},   {Qt::Key_Meta, 91},
        {Qt::Key_Backspace, 8}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Pause, 19},
        {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},  {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},      {Qt::Key_Home, 36},   {Qt::Key_Left, 37},   {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},    {Qt::Key_Down, 40},   {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
    };
    for (const SKey& k : kKeys)
        if (k.qt == key) return k.vk;
    return 0;
}

namespace {

// The key goes into an edit that has the focus.
bool isTyping(unsigned modifiers, const tvl::base::CStringUtf8& text) {
    if ((modifiers & Qt::ControlModifier) != 0 || text.empty()) return false;
    scl::IWindow* focus = scl::IWindow::getFocusWindow();
    if (focus == nullptr || !focus->isWindow() || !focus->isVisible() || !focus->isEnabled()) return false;
    if (dynamic_cast<scl::IRichEdit*>(focus) != nullptr) return true;
    auto* edit = dynamic_cast<scl::IEdit*>(focus);
    return edit != nullptr && !edit->isReadOnly();
}

}  // namespace

tvl::base::CStringUtf8 CTableHotKeyInput::shortcutText(int key, unsigned modifiers) {
    tvl::base::CStringUtf8 text;
    if ((modifiers & Qt::ShiftModifier) != 0) text += "Shift+";
    if ((modifiers & Qt::ControlModifier) != 0) text += "Ctrl+";
    if ((modifiers & Qt::AltModifier) != 0) text += "Alt+";
    if ((modifiers & Qt::MetaModifier) != 0) text += "Meta+";
    static const utils::CKeyNames names;
    text += names.getKeyName(virtualKeyOf(key));
    return text;
}

bool CTableHotKeyInput::keyPressed(ITableDialogCommon& common, gui::ITableDialogBase& base, int key,
                                   unsigned modifiers, const tvl::base::CStringUtf8& text) {
    const gui::CTableHotKeys& hotKeys = base.m_tableHotKeys;
    if (!hotKeys.m_useHotKeys || isTyping(modifiers, text)) return false;
    const QString shortcut = QCoreApplication::translate("QObject", shortcutText(key, modifiers).c_str());
    const QKeySequence sequence = QKeySequence::fromString(shortcut, QKeySequence::NativeText);
    return common.onHotKey(key, modifiers, text, static_cast<int>(virtualKeyOf(key)), hotKeys, sequence);
}

}  // namespace forms
}  // namespace Poker
