#pragma once

// A text without a window: the fonts and presentation of a control text and
// the anchored position of a control, sized from its text and painted into an
// image (table graphics, list painters, lobby pictures, noisy texts).

#include "scl/base/sclcontroltext.h"
#include "scl/ui/sclcontrolposition.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {

class CImage;

class CGraphicsText : public CControlText, public CControlPosition<CGraphicsText> {
public:
    CGraphicsText();
    explicit CGraphicsText(const tvl::base::CStringUtf8& text);
    explicit CGraphicsText(const CPosition& position);
    CGraphicsText(const tvl::base::CStringUtf8& text, const CPosition& position);
    CGraphicsText(const CGraphicsText& other);
    // The resize rules are not copied: a copy is placed where the source is,
    // but stretches by its own rules.
    CGraphicsText& operator=(const CGraphicsText& other);
    ~CGraphicsText() override;

    void setFont(const CFont& font) override;
    using CControlText::getFont;
    bool isAdjustFont() const override { return m_adjustFont; }
    void setAdjustFont(bool adjust) override { m_adjustFont = adjust; }
    CPoint getTopLeftTextOffset() const override;
    void getText(tvl::base::CStringUtf8& out) const override { out = m_text; }
    void setText(const tvl::base::CStringUtf8& text) override;
    using CControlText::getText;
    bool getControlSize(CSize& size) override;

    // A class that joins a graphics text with a control (which has a final
    // setPosition of its own) places both through setTextPosition.
    void setPosition(const CPosition& position) final { setTextPosition(position); }
    virtual void setTextPosition(const CPosition& position) {
        CControlPosition<CGraphicsText>::setPosition(position);
    }

    // The text as given, without upper-casing.
    void setTextRaw(const tvl::base::CStringUtf8& text);
    void invalidateSize();
    // Lines of the last measurement, -1 when not measured since the last change.
    int getLineCount() const { return m_lineCount; }

    // The text at its own position (anchors align it in the box), with the
    // font's shadow; markup only for the client's own rich text.
    void drawTo(CImage& image);
    // The text as plain text into the given position of the image.
    void drawTo(CImage& image, const CPosition& position);

    // What CControlPosition asks of its owner: a graphics text has no window
    // to move, and its designed size follows its text.
    bool positionNeedsStretch() const { return false; }
    void positionMoveWindow(int, int, int, int) {}

private:
    int textWidthLimit() const { return m_position.widthSet ? m_position.width : 0; }

    tvl::base::CStringUtf8 m_text;
    bool m_adjustFont = false;
    int m_lineCount = -1;
};

}  // namespace scl
}  // namespace Poker
