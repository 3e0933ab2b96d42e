#pragma once

// What the common table window needs of the floating panels it keeps: the
// panels themselves belong to the table panels and the chat; the window only
// recognises them by these interfaces when they open and close.

#include <cstdint>

namespace Poker {
namespace forms {

// The spin-and-go prize slot machine shown on a tournament sit-down.
class ISpinAndGoSlotMachinePanel {
public:
    virtual ~ISpinAndGoSlotMachinePanel() = default;
    // Stops the rolling before the panel is closed by a click outside it.
    virtual void stopRolling() = 0;
};

// The table chat in a panel of its own.
class ITableChatPanel {
public:
    virtual ~ITableChatPanel() = default;
};

// The table chat and the lobby chat in one panel with its own chat tabs.
class ITableChatSelectorPanel {
public:
    virtual ~ITableChatSelectorPanel() = default;
    // The control id of its pushed chat tab (11765 table chat, 11766 lobby chat).
    virtual int pushedChatTab() const = 0;
};

// A text message of the server shown in a panel over the table.
class ICustomTextMessagePanel {
public:
    virtual ~ICustomTextMessagePanel() = default;
};

}  // namespace forms
}  // namespace Poker
