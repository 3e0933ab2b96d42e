#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>

#include "scl/base/sclcolor.h"
#include "scl/base/sclcontroltext.h"
#include "scl/base/sclfont.h"

#include "BaseTestUtil.h"

using Poker::scl::CControlText;
using Poker::scl::CFont;
using Poker::scl::CResizeInfo;
using Poker::scl::CSize;
using tvl::base::CStringUtf8;

namespace {

// A text holder with a switchable alternative font, as a control with states.
class TestText : public CControlText {
public:
    using CControlText::getText;
    void getText(CStringUtf8& out) const override { out = m_text; }
    void setText(const CStringUtf8& text) override { m_text = getDisplayText(text); }
    bool isFontAltActive() const override { return m_alt; }

    CStringUtf8 m_text;
    bool m_alt = false;
};

CFont dejaVu(double size) {
    CFont font;
    font.setFace("DejaVu Sans");
    font.setSize(size);
    return font;
}

}  // namespace

TEST(Font, InstalledFaceIsUsedAsItIs) {
    CFont font = dejaVu(10.0);
    font.setBold(true);
    const QFont& q = font.getQFont();
    EXPECT_EQ(QStringLiteral("DejaVu Sans"), q.family());
    EXPECT_EQ(QFont::Bold, q.weight());
    EXPECT_EQ(13, q.pixelSize());
    EXPECT_EQ(CStringUtf8("DejaVu Sans"), font.getResolvedFamily());
    EXPECT_EQ(QFont::PreferAntialias, q.styleStrategy());
}

TEST(Font, FaceNamesAreMappedOntoInstalledFamilies) {
    struct Case {
        const char* face;
        bool bold;
        const char* family;
        int weight;
    } cases[] = {
        // The camel-case split comes first and sticks: a face that runs a
        // weight into an installed family with inner capitals is not found.
        {"DejaVu Sans Bold", false, "Deja Vu Sans", QFont::Bold},
        {"OpenSans", false, "Open Sans", QFont::Normal},
        {"RobotoMedium", true, "Roboto", QFont::Normal},
        {"Roboto-Bold", false, "Roboto-", QFont::Bold},
        {"Roboto Italic", false, "Roboto", QFont::Normal},
        {"Roboto-Italic", true, "Roboto-", QFont::Bold},
        {"Roboto ExtraBold", false, "Roboto Extra", QFont::Bold},
        {"Roboto ExtraLight", true, "Roboto", QFont::Light},
        {"Roboto DemiBold", false, "Roboto", QFont::DemiBold},
        {"Roboto Black", false, "Roboto", QFont::Black},
        {"Roboto Thin", false, "Roboto", QFont::Light},
        {"Roboto Book", false, "Roboto", QFont::Normal},
        {"NoSuchFace", true, "No Such Face", QFont::Bold},
    };
    for (const Case& c : cases) {
        CFont font;
        font.setFace(c.face);
        font.setBold(c.bold);
        EXPECT_EQ(CStringUtf8(c.family), font.getResolvedFamily()) << c.face;
        EXPECT_EQ(c.weight, font.getQFont().weight()) << c.face;
        EXPECT_FALSE(font.getQFont().italic()) << c.face;
    }
}

TEST(Font, CachedFontIsRebuiltOnlyOnChange) {
    CFont font = dejaVu(10.0);
    font.getQFont();
    font.setSize(10.0);
    font.setColor(0xFF0000FFu);
    EXPECT_TRUE(font.hasQFont());
    font.setSize(12.0);
    EXPECT_FALSE(font.hasQFont());
    EXPECT_EQ(16, font.getQFont().pixelSize());
    EXPECT_DOUBLE_EQ(10.0, font.getUnscaledSize());
    font.setStyle("Regular");
    EXPECT_TRUE(font.hasQFont());
    font.setStyle("Bold");
    EXPECT_EQ(CStringUtf8("DejaVu Sans Bold"), font.getFace());
    EXPECT_EQ(CStringUtf8("DejaVu Sans"), font.getBaseFace());
    EXPECT_FALSE(font.hasQFont());
}

TEST(Font, CopiesKeepRulesButNotTheQtFont) {
    CResizeInfo rule(2, 2, 2, 2);
    CResizeInfo alt(1, 1, 1, 1);
    CFont source("DejaVu Sans", true, false, true, CFont::fqNonAntialiased, 0x80112233u, rule, alt, 9.0);
    source.setShadowOffset(Poker::scl::CPoint(1, 2));
    EXPECT_EQ(QFont::NoAntialias, source.getQFont().styleStrategy());
    EXPECT_TRUE(source.getQFont().underline());
    const CFont copy(source);
    EXPECT_FALSE(copy.hasQFont());
    EXPECT_EQ(2u, copy.getResizeInfo().m_xMode);
    EXPECT_EQ(1u, copy.getResizeInfoAlt().m_xMode);
    EXPECT_EQ(0x80112233u, copy.getColor());
    EXPECT_TRUE(copy.hasShadow());
    CFont assigned;
    assigned = source;
    EXPECT_EQ(1u, assigned.getResizeInfoAlt().m_yMode);
    EXPECT_TRUE(assigned.isBold());
    CFont both;
    both.setResizeInfo(rule);
    EXPECT_EQ(2u, both.getResizeInfoAlt().m_heightMode);
}

TEST(Font, FromQtFont) {
    QFont points(QStringLiteral("DejaVu Sans"), 12, QFont::DemiBold, true);
    CFont font;
    font = points;
    EXPECT_DOUBLE_EQ(11.0, font.getSize());
    EXPECT_TRUE(font.isBold());
    EXPECT_TRUE(font.isItalic());
    EXPECT_TRUE(font.hasQFont());
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(16);
    font = pixels;
    EXPECT_DOUBLE_EQ(12.0, font.getSize());
    EXPECT_FALSE(font.isBold());
}

TEST(Font, QualityTextsAndUnits) {
    struct Case {
        const char* text;
        bool known;
        std::uint32_t code;
    } cases[] = {{"cleartype-natural", true, 5}, {"nonantialiased", true, 3}, {"Draft", true, 1},
                 {"antialiased", true, 4},       {"best", false, 7}};
    for (const Case& c : cases) {
        std::uint32_t code = 7;
        EXPECT_EQ(c.known, CFont::parseQuality(c.text, code)) << c.text;
        EXPECT_EQ(c.code, code) << c.text;
    }
    EXPECT_EQ(13, CFont::pointsToPixels(10.0));
    EXPECT_EQ(-13, CFont::pointsToPixels(-10.0));
    EXPECT_DOUBLE_EQ(9.75, CFont::pixelsToPoints(13));
}

TEST(ControlText, MarkupNeedsAnOpeningAndAClosingForm) {
    struct Case {
        const char* text;
        bool markup;
    } cases[] = {{"", false},        {"a<b", false},           {"<b>bold</b>", true}, {"x<br/>", true},
                 {"x<br />", true},  {"</ without open", true}, {"a/>b", false},      {"1 < 2 but 3 </ 4", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.markup, CControlText::isMarkup(CStringUtf8(c.text))) << c.text;
        EXPECT_EQ(c.markup, CControlText::isMarkup(QString::fromUtf8(c.text))) << c.text;
    }
}

TEST(ControlText, OutsideTextIsShownPlainUnlessTheClientMarksItsOwnRichText) {
    TestText text;
    const CStringUtf8 chat("<img src=x onerror=alert(1)/>nick");
    EXPECT_TRUE(CControlText::isMarkup(chat));
    EXPECT_FALSE(text.showsAsMarkup(chat));
    text.setOwnRichText(true);
    EXPECT_TRUE(text.showsAsMarkup(CStringUtf8("<b>Welcome</b>")));
    EXPECT_FALSE(text.showsAsMarkup(CStringUtf8("plain")));
}

TEST(ControlText, DisplayTextIsUpperCasedByUnicodeRules) {
    TestText text;
    text.setUpperCase(true);
    text.setText(CStringUtf8("straße ä"));
    EXPECT_EQ(CStringUtf8("STRASSE Ä"), text.getText());
}

TEST(ControlText, MeasuresLinesWithTheActiveFont) {
    TestText text;
    text.setFont(dejaVu(10.0));
    const QFontMetrics metrics(text.getFont().getQFont());
    const int lineHeight = metrics.height();
    const int oneWidth = metrics.boundingRect(QStringLiteral("Hello")).width();

    struct Case {
        const char* text;
        int maxWidth;
        int lines;
        int height;  // in lines
    } cases[] = {
        {"", 0, 0, 0},           {"\n", 0, 0, 0},        {"Hello\n", 0, 1, 1}, {"Hello\n\nWorld", 0, 3, 3},
        {"Hello\n\n", 0, 2, 2},  {"Hello world, a long line", 20, 1, 1},
    };
    for (const Case& c : cases) {
        int lines = -1;
        const CSize size = text.calcTextSize(c.text, c.maxWidth, lines);
        EXPECT_EQ(c.lines, lines) << c.text;
        EXPECT_EQ(c.height * lineHeight, size.height) << c.text;
    }
    int lines = 0;
    EXPECT_EQ(qRound(oneWidth * 1.25), text.calcTextSize("Hello", 0, lines).width);
    EXPECT_EQ(20, text.calcTextSize("Hello world, a long line", 20, lines).width);
    // With a line feed the long line wraps within the limit.
    const CSize wrapped = text.calcTextSize("Hello world, a long line\nx", 60, lines);
    EXPECT_GT(lines, 2);
    EXPECT_LE(wrapped.width, 60);

    text.setFontAlt(dejaVu(20.0));
    const CSize normal = text.getTextSize("Hello", 0);
    text.m_alt = true;
    EXPECT_GT(text.getTextSize("Hello", 0).height, normal.height);
    const CFont small = dejaVu(10.0);
    EXPECT_EQ(normal, text.getTextSize("Hello", 0, &small));
}

TEST(ControlText, ElideCutsAtTheEnd) {
    const CFont font = dejaVu(10.0);
    EXPECT_EQ(CStringUtf8(), CControlText::elideText(CStringUtf8(), font, 10, 2048));
    const CStringUtf8 cut = CControlText::elideText("A rather long table name", font, 60, 2048);
    EXPECT_TRUE(cut.endsWith(CStringUtf8("…")));
    EXPECT_LE(QFontMetrics(font.getQFont()).horizontalAdvance(QString::fromUtf8(cut.c_str())), 60);
    EXPECT_EQ(CStringUtf8("short"), CControlText::elideText("short", font, 500, 2048));
}

TEST(ControlText, OffsetsThroughTheOverridableSetters) {
    TestText text;
    text.setTextOffsets(1, 2, 3, 4);
    EXPECT_EQ(Poker::scl::CPoint(1, 2), text.getTopLeftTextOffset());
    EXPECT_EQ(Poker::scl::CPoint(3, 4), text.getBottomRightTextOffset());
    text.setTextArea(5, 6, 7, 8);
    EXPECT_EQ(7, text.getTextArea().width);
}

TEST(Colors, CssAndHexTexts) {
    using Poker::utils::colorToCss;
    using Poker::utils::colorToHexString;
    EXPECT_EQ(CStringUtf8("rgba( 255, 0, 0, 1 )"), colorToCss(0xFF0000FFu, true));
    EXPECT_EQ(CStringUtf8("rgba( 1, 2, 3, 0.5019607843137 )"), colorToCss(0x80030201u, true));
    EXPECT_EQ(CStringUtf8("rgba( 0, 0, 0, 0 )"), colorToCss(0u, true));
    EXPECT_EQ(CStringUtf8("rgb( 1, 2, 3 )"), colorToCss(0x80030201u, false));
    EXPECT_EQ(CStringUtf8("#0A0B0C"), colorToHexString(0xFF0C0B0Au, false));
    EXPECT_EQ(CStringUtf8("#FF0A0B0C"), colorToHexString(0xFF0C0B0Au, true));
    EXPECT_EQ(0x80030201u, Poker::scl::fromQColor(Poker::scl::toQColor(0x80030201u)));
}
