#pragma once

// What the skins need of the dialog and panel bases: the node of a dialog's
// section of the skin, its default size, and for panels the flags and the
// visibility stack that the panel placement works with. The full dialog
// and panel bases build on these classes.

#include <cstdint>
#include <vector>

#include "gui/base/guiskinls.h"
#include "scl/ui/sclcontrolposition.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class CResLoader;

class IPokerDialog : public CSkinLS {
public:
    ~IPokerDialog() override;
    // The node path of the dialog's section of the skin layout.
    virtual tvl::base::CStringUtf8 getFormNodeName() const = 0;
    // The client skin's texts and loader, unless a dialog overrides them.
    CStringsBundle& getTextTable() const override;
    virtual CResLoader& getResLoader() const;

    std::int32_t m_defaultWidth = 0;
    std::int32_t m_defaultHeight = 0;
};

// Edge flags of a panel's anchors.
enum EPanelAnchor : std::uint32_t { paLeft = 1, paRight = 2, paTop = 4, paBottom = 8 };

class IPokerPanel : public IPokerDialog, public scl::CControlPosition<IPokerPanel> {
public:
    ~IPokerPanel() override;

    bool isIgnoreSafeArea() const { return m_ignoreSafeArea; }
    void setIgnoreSafeArea(bool ignore) { m_ignoreSafeArea = ignore; }
    std::uint32_t getAnchors() const { return m_anchors; }
    void setAnchors(std::uint32_t anchors) { m_anchors = anchors; }

    // Pushes whether the panel's window is visible.
    void saveVisibility(std::vector<bool>& stack) const;
    // Pops that value and shows or hides the window when it differs.
    void restoreVisibility(std::vector<bool>& stack);
    virtual void onPanelHook() {}

    // Hooks of the position template.
    bool positionNeedsStretch() const { return false; }
    void positionMoveWindow(int x, int y, int width, int height);

protected:
    bool m_ignoreSafeArea = false;
    std::uint32_t m_anchors = 0;
};

}  // namespace gui
}  // namespace Poker
