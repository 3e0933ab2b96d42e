#pragma once

// A small tool-tip-like box that a form places itself: hidden after skinning,
// shown by every positioning, with extra room around its text and a
// horizontal anchor that follows the number of lines.

#include "scl/ui/istatic.h"

namespace Poker {
namespace scl {

class IInfoTip {
public:
    virtual ~IInfoTip();
    virtual void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                           const CFont& font, std::uint32_t flags, int ctrlId) = 0;
    virtual void setTipText(const tvl::base::CStringUtf8& text) = 0;
    virtual CSize getTipSize() const = 0;

    static IInfoTip* createInstance(WindowingSubsystem kind);

    static constexpr int kExtraWidth = 14;
    static constexpr int kExtraHeight = 10;
};

template <class S>
class CInfoTipImpl : public IInfoTip, public S {
public:
    CInfoTipImpl() : S(nullptr) {}

    void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text, const CFont& font,
                   std::uint32_t flags, int ctrlId) override {
        S::applySkin(parent, position, text, font, flags, ctrlId);
        S::m_position.vAnchor = 1;
        S::m_originalPosition.vAnchor = 1;
        if (S::isWindow()) S::showWindowImmediately(false);
    }
    void setTipText(const tvl::base::CStringUtf8& text) override {
        S::staticSetText(text);
        const bool multiLine = text.find(tvl::base::CStringUtf8::CodePoint('\n')) != text.end();
        S::m_position.hAnchor = multiLine ? 0 : 1;
        S::m_originalPosition.hAnchor = S::m_position.hAnchor;
        if (S::isWindow()) S::repaint();
    }
    void setText(const tvl::base::CStringUtf8& text) override { setTipText(text); }
    void setControlPosition(const CPosition& position) override {
        S::m_position = position;
        S::m_originalPosition = position;
        S::updatePosition();
        if (S::isWindow()) S::showWindowImmediately(true);
    }
    CSize getTextSize(const tvl::base::CStringUtf8& text, int maxWidth, const CFont* font = nullptr) const override {
        CSize size = S::getTextSize(text, maxWidth, font);
        size.width += kExtraWidth;
        size.height += kExtraHeight;
        return size;
    }
    CSize getTipSize() const override { return getTextSize(S::m_text, 0); }
};

}  // namespace scl
}  // namespace Poker
