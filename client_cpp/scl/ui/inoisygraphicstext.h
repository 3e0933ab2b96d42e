#pragma once

// A text shown as a picture: drawn into an image, optionally over a
// background and sprinkled with noise dots so that it is hard to read by
// machine (the human-check code), and shown as a label's only image.

#include "scl/base/sclimage.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/sclgraphicstext.h"

namespace Poker {
namespace scl {

class IStatic;

class INoisyGraphicsText : public CGraphicsText {
public:
    bool m_noise = false;
    CImage m_background;

    INoisyGraphicsText();
    ~INoisyGraphicsText() override;

    // 0 widgets; there is no Qt Quick form, any other value gives null.
    static INoisyGraphicsText* createInstance(WindowingSubsystem kind);

    // Adds noise to the image in place (back end).
    virtual void draw(CImage& image) = 0;

    // Draws the current text into the label as its only picture. The owner
    // may clear the text afterwards: the picture keeps the drawing.
    void renderImage();

protected:
    // The label that shows the picture.
    virtual IStatic& noisyLabel() = 0;
};

// Joins the graphics text with a label S: the label's font and text are the
// graphics text's, a position places both, stretch rules are the label's.
template <class S>
class CNoisyGraphicsTextImpl : public INoisyGraphicsText, public S {
public:
    CFont& getFont() override { return CGraphicsText::getFont(); }
    const CFont& getFont() const override { return CGraphicsText::getFont(); }
    void setFont(const CFont& font) override {
        CGraphicsText::setFont(font);
        S::setFont(font);
    }
    void getText(tvl::base::CStringUtf8& out) const override { CGraphicsText::getText(out); }
    void setText(const tvl::base::CStringUtf8& text) override { CGraphicsText::setText(text); }
    using CGraphicsText::getText;

    void setTextPosition(const CPosition& position) override { placeBoth(position); }
    void setControlPosition(const CPosition& position) override { placeBoth(position); }
    void setResizeInfo(const CResizeInfo& rule) override { S::setResizeInfo(rule); }
    void setResizeInfoAlt(const CResizeInfo& rule) override { S::setResizeInfoAlt(rule); }

protected:
    IStatic& noisyLabel() override { return *this; }

private:
    void placeBoth(const CPosition& position) {
        CGraphicsText::setTextPosition(position);
        S::setControlPosition(position);
    }
};

}  // namespace scl
}  // namespace Poker
