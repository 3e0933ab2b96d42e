#pragma once

// The text half of every window and drawn text: three fonts (normal,
// alternative, hover), the upper-case and adjust-font flags, text offsets and
// a text area, and text measuring with the active font. The text itself is
// kept by the derived class.

#include <cstdint>

#include "scl/base/sclfont.h"
#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"

class QString;

namespace Poker {
namespace scl {

struct CTextOffsets {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct CTextArea {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class CControlText {
public:
    CControlText() = default;
    CControlText(const CControlText&) = default;
    CControlText& operator=(const CControlText&) = default;
    virtual ~CControlText();

    virtual CFont& getFont() { return m_font; }
    virtual const CFont& getFont() const { return m_font; }
    virtual void setFont(const CFont& font) { m_font = font; }
    virtual bool isFontAltActive() const { return false; }
    virtual CFont& getFontAlt() { return m_fontAlt; }
    virtual const CFont& getFontAlt() const { return m_fontAlt; }
    virtual void setFontAlt(const CFont& font) { m_fontAlt = font; }
    virtual bool isFontHoverActive() const { return false; }
    virtual CFont& getFontHover() { return m_fontHover; }
    virtual const CFont& getFontHover() const { return m_fontHover; }
    virtual void setFontHover(const CFont& font) { m_fontHover = font; }
    virtual bool isUpperCase() const { return m_upperCase; }
    virtual void setUpperCase(bool upperCase) { m_upperCase = upperCase; }
    virtual bool isAdjustFont() const { return m_adjustFont; }
    virtual void setAdjustFont(bool adjust) { m_adjustFont = adjust; }
    virtual const CTextOffsets& getTextOffsets() const { return m_textOffsets; }
    virtual void setTextOffsets(const CTextOffsets& offsets) { m_textOffsets = offsets; }
    virtual const CTextArea& getTextArea() const { return m_textArea; }
    virtual void setTextArea(const CTextArea& area) { m_textArea = area; }
    virtual CPoint getTopLeftTextOffset() const { return CPoint(m_textOffsets.left, m_textOffsets.top); }
    virtual CPoint getBottomRightTextOffset() const { return CPoint(m_textOffsets.right, m_textOffsets.bottom); }
    virtual void getText(tvl::base::CStringUtf8& out) const = 0;
    virtual void setText(const tvl::base::CStringUtf8& text) = 0;
    virtual CSize getTextSize(const tvl::base::CStringUtf8& text, int maxWidth, const CFont* font = nullptr) const;
    virtual CSize calcTextSize(const tvl::base::CStringUtf8& text, int maxWidth, int& lines,
                               const CFont* font = nullptr) const;
    virtual tvl::base::CStringUtf8 getDisplayText(const tvl::base::CStringUtf8& text) const;

    tvl::base::CStringUtf8 getText() const;
    void setTextOffsets(int left, int top, int right, int bottom);
    void setTextArea(int x, int y, int width, int height);
    // The font in force: alternative, else hover, else normal.
    const CFont& getActiveFont() const;

    // Texts from the server or other players (nicks, table names, chat) may
    // hold anything, markup that loads pictures or links included, so a
    // window shows its text as rich text only when the client marked the
    // text as its own rich text; otherwise every text is plain.
    bool isOwnRichText() const { return m_ownRichText; }
    void setOwnRichText(bool own) { m_ownRichText = own; }
    // Whether the text is to be rendered as markup by this window: marked as
    // the client's own rich text and passing isMarkup.
    bool showsAsMarkup(const tvl::base::CStringUtf8& text) const { return m_ownRichText && isMarkup(text); }

    // The markup test: the text holds "<" and one of "</", "/>" or "/ >".
    static bool isMarkup(const tvl::base::CStringUtf8& text);
    static bool isMarkup(const QString& text);
    // The text cut at its end with an ellipsis to fit width pixels.
    static tvl::base::CStringUtf8 elideText(const tvl::base::CStringUtf8& text, const CFont& font, int width,
                                            int flags);

private:
    CFont m_font;
    CFont m_fontAlt;
    CFont m_fontHover;
    bool m_upperCase = false;
    bool m_adjustFont = false;
    CTextOffsets m_textOffsets;
    CTextArea m_textArea;
    bool m_ownRichText = false;
};

}  // namespace scl
}  // namespace Poker
