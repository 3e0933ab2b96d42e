#pragma once

// The control interface: where a control sits on its form and how it follows
// the form, its style flags, hit test and tool tip, and the protocol that
// carries its state across a re-creation of its back-end object
// (saveParams, new object, postCreateControlAndRestoreParams).

#include <any>
#include <cstdint>
#include <list>

#include <QtCore/qnamespace.h>

#include "scl/base/sclresizeinfo.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/sclcontrolposition.h"
#include "tvl/Core/StringUtf8.h"

class QObject;

namespace Poker {
namespace scl {

class IForm;
class CImageMatrix;

// Values kept across a re-creation; each layer takes its own from the front.
typedef std::list<std::any> TSavedParams;

// Style flags that the control itself reads.
enum EControlFlags : std::uint32_t {
    cfHasHot = 0x2,
    cfHasHot2 = 0x8,
    cfHasDisabled = 0x20,
    cfHidden = 0x40,
    cfNoTabStop = 0x800,
    cfHasPressedHot = 0x1000,
    cfSingleImage = 0x4000,
};

// Hit-test bits.
enum EHitTest : unsigned { htEnabled = 1, htDisabled = 2, htHover = 4, htPressed = 8 };

class IControl : public CControlPosition<IControl> {
public:
    std::uint32_t m_flags = 0;
    bool m_defaultDrawing = false;

    IControl() = default;
    ~IControl() override;

    // The window interface has a setPosition of the same signature; controls
    // override setControlPosition, windows setWindowPosition.
    void setPosition(const CPosition& position) final { setControlPosition(position); }
    virtual void setControlPosition(const CPosition& position) { CControlPosition<IControl>::setPosition(position); }

    virtual unsigned hitTest() const;
    virtual bool hasNoDisabledImage() const { return (m_flags & cfHasDisabled) == 0; }
    virtual tvl::base::CStringUtf8 getToolTip() const = 0;
    virtual void setToolTip(const tvl::base::CStringUtf8& text) = 0;
    // Keeps enabled, hidden and text of the current object (if any), destroys
    // it and stores the new flags.
    virtual TSavedParams saveParams(std::uint32_t flags);
    virtual void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params);

    static std::any extractFrontSavedParam(TSavedParams& params);
    template <class V>
    static V takeFrontSavedParam(TSavedParams& params) {
        return std::any_cast<V>(extractFrontSavedParam(params));
    }

    bool isDefaultDrawing() const { return m_defaultDrawing; }
    bool needsStretch() const;
    bool needsStretchIn(const IWindow* parent) const;
    CImageResize getImageResize() const;
    // The size of a control drawn from one cell of its images: its position's
    // size while it draws by default; otherwise the cell's size (with
    // `keepSetSides`, `size` stays on the sides its position sets), stretched
    // as its images are.
    bool imageCellControlSize(const CImageMatrix& images, bool keepSetSides, CSize& size) const;
    // The same for a control with a native frame (a combo box, a date
    // picker): drawn by default, its position's width and its frame's height
    // (the position's height until it has a frame); else its stretched cell.
    bool framedCellControlSize(const CImageMatrix& images, CSize& size) const;
    // A size scaled by the control's image resize when it stretches.
    CSize stretchedSize(const CSize& size) const;
    // The size of one cell of the images, stretched as the control stretches them.
    CSize stretchedCellSize(const CImageMatrix& images) const;
    // Moves the object without replacing the anchored position.
    void moveWindow(int x, int y, int width, int height);

    static Qt::Alignment toQtAlignment(unsigned h, unsigned v);
    static Qt::Alignment toQtHorizontalAlignment(unsigned h);
    static Qt::Alignment toQtVerticalAlignment(unsigned v);

    // Hooks of the position template.
    bool positionNeedsStretch() const { return needsStretch(); }
    void positionMoveWindow(int x, int y, int width, int height);

protected:
    IWindow& controlWindow() const;
    const CResizeInfo& ruleFor(const IForm* form) const;
};

template <class From>
IControl* CTRL(From* object) {
    return sclCast<IControl>(object, "CTRL");
}
template <class From>
IControl& CTRL(From& object) {
    return sclCast<IControl>(object, "CTRL");
}

// Joins the control interface with a back end's window class.
template <class W>
class CControlImpl : public IControl, public W {
public:
    CControlImpl() = default;
    CControlImpl(QObject* object, bool owns) : W(object, owns) {
        if (W::isWindow()) {
            m_position = W::getFramePosition();
            m_originalPosition = m_position;
        }
    }

    virtual void applyPosition(const CPosition& position) {
        W::setPosition(position);
        m_position = position;
    }
    void setFont(const CFont& font) override {
        W::setFont(font);
        if (W::isWindow()) updatePosition();
    }
    void setFontAlt(const CFont& font) override {
        W::setFontAlt(font);
        if (W::isWindow()) updatePosition();
    }
    void setFontHover(const CFont& font) override {
        W::setFontHover(font);
        if (W::isWindow()) updatePosition();
    }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        W::postCreateWindow(object, ctrlId);
        IControl::postCreateControlAndRestoreParams(object, ctrlId, params);
    }

protected:
    void onWindowPositionApplied(const CPosition& frame) override { m_position = frame; }
};

}  // namespace scl
}  // namespace Poker
