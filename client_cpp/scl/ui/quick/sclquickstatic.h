#pragma once

// The QML label, link label and information tip: each drives a QtQuickLabel
// item and draws nothing itself.

#include "scl/ui/ihyperlink.h"
#include "scl/ui/iinfotip.h"
#include "scl/ui/istatic.h"
#include "scl/ui/quick/sclquickcontrol.h"

namespace Poker {
namespace scl {

class CQuickStatic : public CStaticImpl<CQuickControl> {
public:
    explicit CQuickStatic(CCharImageSet* charImages = nullptr);
    ~CQuickStatic() override;

    bool isHelpHint() const override;
    void setHelpHint(bool hint) override;
    bool isRichText() const override;
    bool isWordWrap() const override;
    void setWordWrap(bool wrap) override;
    void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                   const CFont& font, std::uint32_t flags, int ctrlId) override;
    using IStatic::applySkin;
    void updateBitmap(int column, int row) override;

    void detach() override;
    void onTextStyleChanged(const tvl::base::CStringUtf8& text) override;
    void applyTextStyle() override;
    void setWindowPosition(const CPosition& frame) override;
    tvl::base::CStringUtf8 getDisplayText(const tvl::base::CStringUtf8& text) const override { return text; }
    // The text as the item shows it (elided to its width when it neither
    // wraps nor is rich text nor adjusts its font).
    QString shownText() const;

protected:
    void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                       const CFont& font, std::uint32_t flags, int ctrlId) override;
};

class CQuickHyperLink : public CHyperLinkImpl<CQuickStatic> {
public:
    explicit CQuickHyperLink(IHyperLinkEvents* events);

    void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                   const tvl::base::CStringUtf8& url, const CFont& font, const CFont& hoverFont, std::uint32_t flags,
                   int ctrlId) override;
    // "color: <font colour>;" and, unless the font is underlined, "text-decoration: none;".
    tvl::base::CStringUtf8 getStyleSheet() const override;

protected:
    void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                       const CFont& font, std::uint32_t flags, int ctrlId) override;
};

class CQuickInfoTip : public CInfoTipImpl<CQuickStatic> {
public:
    CQuickInfoTip();
    // The text takes the system tool-tip text colour, the box the fixed
    // offsets (9, 5, 5, 5), whatever the skin says; the tip starts hidden.
    void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text, const CFont& font,
                   std::uint32_t flags, int ctrlId) override;
};

}  // namespace scl
}  // namespace Poker
