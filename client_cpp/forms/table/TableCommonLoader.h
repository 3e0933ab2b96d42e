#pragma once

// What the window template does with the common part's controls, written
// once for both back ends: making them, and binding them to the table skin.

#include <cstdint>
#include <memory>
#include <variant>

#include "forms/table/ITableDialogCommon.h"

namespace Poker {
namespace scl {
class IButtonEvents;
class IWindow;
}  // namespace scl
namespace gui {
class IPokerDialog;
}

namespace forms {

// A control member of the common part, by its kind.
using TCommonControlMember =
    std::variant<std::unique_ptr<scl::IButton> ITableDialogCommon::*, std::unique_ptr<scl::IStatic> ITableDialogCommon::*,
                 std::unique_ptr<scl::ICheckBox> ITableDialogCommon::*,
                 std::unique_ptr<scl::IRichEdit> ITableDialogCommon::*,
                 std::unique_ptr<scl::IComboBox> ITableDialogCommon::*,
                 std::unique_ptr<scl::ITouchedListView> ITableDialogCommon::*>;

// The control a member holds, as a toolkit window (null when it holds none).
scl::IWindow* commonControlWindow(ITableDialogCommon& common, const TCommonControlMember& member);

// Makes every control of the common part for the back end of `window`, in
// the order of their declaration, then the lobby chat processor. Buttons
// report to `buttons`; check boxes, rich edits and combo boxes to the common
// part. Controls are made without native windows.
void makeTableCommonControls(ITableDialogCommon& common, gui::IPokerDialog& dialog, scl::IWindow& window,
                             scl::IButtonEvents* buttons);

}  // namespace forms
}  // namespace Poker
