#pragma once

// The font description that skins give to controls, with its Qt font built
// on demand. Skins name faces the way font files do (family, weight and slant
// run together); the Qt font is made for the installed family that the face
// maps onto.

#include <cstdint>
#include <memory>

#include "scl/base/sclposition.h"
#include "scl/base/sclresizeinfo.h"
#include "tvl/Core/StringUtf8.h"

class QFont;

namespace Poker {
namespace scl {

class CFont {
public:
    // Rendering quality codes of the skin attribute "quality"; only
    // fqNonAntialiased changes rendering.
    enum EQuality : std::uint32_t {
        fqDefault = 0,
        fqDraft = 1,
        fqProof = 2,
        fqNonAntialiased = 3,
        fqAntialiased = 4,
        fqClearType = 5
    };

    CFont();
    CFont(const tvl::base::CStringUtf8& face, bool bold, bool italic, bool underline, std::uint32_t quality,
          std::uint32_t colour, const CResizeInfo& resizeInfo, const CResizeInfo& resizeInfoAlt, double size);
    CFont(const CFont& other);
    ~CFont();
    CFont& operator=(const CFont& other);
    CFont& operator=(const QFont& font);

    // The quality code of a skin text (compared upper-cased, by prefix);
    // false and code unchanged for an unknown text.
    static bool parseQuality(const tvl::base::CStringUtf8& text, std::uint32_t& code);

    void setFace(const tvl::base::CStringUtf8& face);
    void setStyle(const tvl::base::CStringUtf8& style);
    void setSize(double size);
    void setUnscaledSize(double size) { m_unscaledSize = size; }
    void setBold(bool bold);
    void setItalic(bool italic);
    void setUnderline(bool underline);
    void setQuality(std::uint32_t quality);
    void setColor(std::uint32_t colour) { m_colour = colour; }
    void setShadowBlurRadius(std::uint32_t radius) { m_shadowBlurRadius = radius; }
    void setShadowColor(std::uint32_t colour) { m_shadowColour = colour; }
    void setShadowOffset(const CPoint& offset) { m_shadowOffset = offset; }
    void setResizeInfo(const CResizeInfo& rule);
    void setResizeInfoAlt(const CResizeInfo& rule) { m_resizeInfoAlt = rule; }

    const tvl::base::CStringUtf8& getFace() const { return m_face; }
    const tvl::base::CStringUtf8& getBaseFace() const { return m_baseFace; }
    double getSize() const { return m_size; }
    double getUnscaledSize() const { return m_unscaledSize; }
    bool isBold() const { return m_bold; }
    bool isItalic() const { return m_italic; }
    bool isUnderline() const { return m_underline; }
    std::uint32_t getQuality() const { return m_quality; }
    std::uint32_t getColor() const { return m_colour; }
    std::uint32_t getShadowBlurRadius() const { return m_shadowBlurRadius; }
    std::uint32_t getShadowColor() const { return m_shadowColour; }
    const CPoint& getShadowOffset() const { return m_shadowOffset; }
    bool hasShadow() const { return m_shadowBlurRadius != 0 || m_shadowOffset.x != 0 || m_shadowOffset.y != 0; }
    const CResizeInfo& getResizeInfo() const { return m_resizeInfo; }
    const CResizeInfo& getResizeInfoAlt() const { return m_resizeInfoAlt; }
    // Whether the Qt font is built (for callers that want to know if a change
    // will cost a rebuild).
    bool hasQFont() const { return m_font != nullptr; }

    // The Qt font, built when absent. Needs the GUI application.
    QFont& getQFont() const;
    const tvl::base::CStringUtf8& getResolvedFamily() const;

    static int pointsToPixels(double points);
    static double pixelsToPoints(int pixels);

private:
    void dropFont();
    void createQFont() const;

    mutable std::unique_ptr<QFont> m_font;
    tvl::base::CStringUtf8 m_face;
    tvl::base::CStringUtf8 m_baseFace;
    mutable tvl::base::CStringUtf8 m_resolvedFamily;
    double m_size = 10.0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    std::uint32_t m_quality = fqClearType;
    std::uint32_t m_colour = 0xFF000000u;
    std::uint32_t m_shadowBlurRadius = 0;
    std::uint32_t m_shadowColour = 0;
    CPoint m_shadowOffset;
    CResizeInfo m_resizeInfo;
    CResizeInfo m_resizeInfoAlt;
    double m_unscaledSize = 10.0;
};

}  // namespace scl
}  // namespace Poker
