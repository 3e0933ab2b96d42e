#pragma once

// The anchored place of a control (or of any object placed like one) on its
// form: current and designed positions, the two stretch rules ("resize" and
// "resize-alt") and auto-sizing from a preferred size. T supplies
// `bool positionNeedsStretch() const` and
// `void positionMoveWindow(int x, int y, int width, int height)`, which
// moves the object behind the position when there is one.

#include "scl/base/sclposition.h"
#include "scl/base/sclresizeinfo.h"

namespace Poker {
namespace scl {

class IWindow;

// Height of the visible menu widget of a parent that is a main window, or -1.
int sclMenuWidgetHeightOf(const IWindow* parent);

template <class T>
class CControlPosition {
public:
    CPosition m_position;
    CPosition m_originalPosition;
    CResizeInfo m_resizeInfo;
    CResizeInfo m_resizeInfoAlt;

    CControlPosition() = default;
    CControlPosition(const CControlPosition&) = default;
    CControlPosition& operator=(const CControlPosition&) = default;
    virtual ~CControlPosition() = default;

    // Stores the position as current and designed one, then lays it out.
    virtual void setPosition(const CPosition& position) {
        m_position = position;
        m_originalPosition = position;
        updatePosition();
    }
    virtual void setOriginalPosition(const CPosition& position) { m_originalPosition = position; }
    // Both rules, so that a control without "resize-alt" stretches alike either way.
    virtual void setResizeInfo(const CResizeInfo& rule) {
        m_resizeInfo = rule;
        m_resizeInfoAlt = rule;
    }
    virtual void setResizeInfoAlt(const CResizeInfo& rule) { m_resizeInfoAlt = rule; }

    virtual void updatePosition() {
        T& self = static_cast<T&>(*this);
        if (!m_position.widthSet || !m_position.heightSet) {
            CSize size;
            if (getControlSize(size)) {
                if (!m_position.widthSet) m_position.width = size.width;
                if (!m_position.heightSet) m_position.height = size.height;
                onPositionChanged();
                if (!self.positionNeedsStretch()) {
                    m_originalPosition.width = m_position.width;
                    m_originalPosition.height = m_position.height;
                }
            }
        }
        const CPoint topLeft = m_position.topLeft();
        self.positionMoveWindow(topLeft.x, topLeft.y, m_position.width, m_position.height);
    }

    virtual void adjustToParent(IWindow* parent) {
        const int menuHeight = sclMenuWidgetHeightOf(parent);
        if (menuHeight < 0) return;
        CPosition moved = m_position;
        moved.y += menuHeight;
        setPosition(moved);
    }

    virtual bool getControlSize(CSize&) { return false; }
    virtual void onPositionChanged() {}
};

}  // namespace scl
}  // namespace Poker
