#pragma once

// What the panels of a table window share: they take their skin and texts
// from the window (the table skin of its table, the Chinese-poker skin where
// the window uses one), pick their node by the window's orientation and the
// phone layout, and close on a press outside their text background.

#include <cstdint>

#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/guipokerdialogsholder.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace forms {

// The poker dialog of a table window; null when the window has none.
inline gui::IPokerDialog* tableWindowDialog(const gui::ITableDialogBase* window) {
    return window != nullptr ? window->tablePokerDialog() : nullptr;
}

// The holder that keeps a table window's panels: the window itself.
inline gui::CPokerDialogsHolder* tableWindowHolder(gui::ITableDialogBase* window) {
    return dynamic_cast<gui::CPokerDialogsHolder*>(window);
}

// 0 widgets, 1 Qt Quick, -1 when the window has no dialog.
inline int tableWindowKind(const gui::ITableDialogBase* window) {
    gui::IPokerDialog* dialog = tableWindowDialog(window);
    if (dialog == nullptr) return -1;
    return dynamic_cast<scl::IWindow*>(dialog) != nullptr &&
                   dynamic_cast<scl::IWindow*>(dialog)->windowingSubsystem() == scl::WindowingSubsystem::wsQuick
               ? 1
               : 0;
}

// The node of a panel: the base name, "_vertical" in portrait when the skin
// has that variant, then "_xphone" on the phone layout.
inline tvl::base::CStringUtf8 tablePanelNodeName(const char* base, const gui::CResLoader& loader,
                                                 std::uint32_t orientation, bool xphone) {
    const tvl::base::CStringUtf8 name(base);
    const tvl::base::CStringUtf8 suffix(xphone ? "_xphone" : "");
    if (orientation == gui::ITableDialogBase::kPortrait && loader.hasNode(name + "_vertical" + suffix))
        return name + "_vertical" + suffix;
    return name + suffix;
}

// Loads a panel's text background when its skin node has one, and lays it
// under the panel's caption.
template <class Parent>
void loadTextBackground(gui::CResLoader& loader, Parent* panel, const tvl::base::CStringUtf8& path,
                        scl::IStatic* background, scl::IStatic* caption) {
    if (!loader.hasNode(path + "/st_text_bg")) return;
    loader.loadStatic(panel, static_cast<std::uint32_t>(-1), path + "/st_text_bg", 0, tvl::base::CStringUtf8(),
                      background);
    if (caption != nullptr && scl::WIN(caption)->isWindow()) scl::WIN(background)->stackUnder(scl::WIN(caption));
}

// Whether a press at the point of the panel's form falls on the text
// background; false when the background has no window.
inline bool isPressOnTextBackground(scl::IStatic* background, int x, int y) {
    scl::IWindow* window = background != nullptr ? scl::WIN(background) : nullptr;
    if (window == nullptr || !window->isWindow()) return false;
    const scl::CPosition frame = window->getFramePosition();
    return x >= frame.x && x < frame.x + frame.width && y >= frame.y && y < frame.y + frame.height;
}

}  // namespace forms
}  // namespace Poker
