#include "scl/base/sclfont.h"

#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>

#include "common/config/QtHelpers.h"
#include "scl/base/sclbaseassert.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace scl {

namespace detail_font {

// The installed families, asked once per process.
const QStringList& installedFamilies() {
    static const QStringList families = QFontDatabase().families(QFontDatabase::Any);
    return families;
}

bool isLetter(QChar c) {
    const ushort u = c.unicode();
    if (u < 128) return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    return c.isLetter();
}

// "OpenSans" -> "Open Sans": a space before an upper-case letter that follows
// a lower-case one.
QString splitCamelCase(const QString& face) {
    QString out;
    out.reserve(face.size() + 8);
    for (int i = 0; i < face.size(); ++i) {
        const QChar c = face.at(i);
        if (i > 0) {
            const QChar prev = face.at(i - 1);
            if (isLetter(c) && isLetter(prev) && c == c.toUpper() && prev == prev.toLower()) out += QLatin1Char(' ');
        }
        out += c;
    }
    return out;
}

void tidy(QString& name) {
    name.replace(QLatin1String("  "), QLatin1String(" "));
    name = name.trimmed();
}

bool containsAny(const QString& name, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (name.contains(QLatin1String(word))) return true;
    return false;
}

void removeAll(QString& name, std::initializer_list<const char*> words) {
    for (const char* word : words) name.remove(QLatin1String(word));
}

}  // namespace detail_font

CFont::CFont() : m_face("Arial"), m_baseFace("Arial") {}

CFont::CFont(const CStringUtf8& face, bool bold, bool italic, bool underline, std::uint32_t quality,
             std::uint32_t colour, const CResizeInfo& resizeInfo, const CResizeInfo& resizeInfoAlt, double size)
    : m_face(face),
      m_baseFace(face),
      m_size(size),
      m_bold(bold),
      m_italic(italic),
      m_underline(underline),
      m_quality(quality),
      m_colour(colour),
      m_resizeInfo(resizeInfo),
      m_resizeInfoAlt(resizeInfoAlt),
      m_unscaledSize(size) {}

CFont::CFont(const CFont& other)
    : m_face(other.m_face),
      m_baseFace(other.m_baseFace),
      m_size(other.m_size),
      m_bold(other.m_bold),
      m_italic(other.m_italic),
      m_underline(other.m_underline),
      m_quality(other.m_quality),
      m_colour(other.m_colour),
      m_shadowBlurRadius(other.m_shadowBlurRadius),
      m_shadowColour(other.m_shadowColour),
      m_shadowOffset(other.m_shadowOffset),
      m_resizeInfo(other.m_resizeInfo),
      m_resizeInfoAlt(other.m_resizeInfoAlt),
      m_unscaledSize(other.m_unscaledSize) {}

CFont::~CFont() = default;

CFont& CFont::operator=(const CFont& other) {
    if (this == &other) return *this;
    m_face = other.m_face;
    m_baseFace = other.m_baseFace;
    m_size = other.m_size;
    m_bold = other.m_bold;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
    m_quality = other.m_quality;
    m_colour = other.m_colour;
    m_shadowBlurRadius = other.m_shadowBlurRadius;
    m_shadowColour = other.m_shadowColour;
    m_shadowOffset = other.m_shadowOffset;
    m_resizeInfo = other.m_resizeInfo;
    m_resizeInfoAlt = other.m_resizeInfoAlt;
    m_unscaledSize = other.m_unscaledSize;
    dropFont();
    return *this;
}

CFont& CFont::operator=(const QFont& font) {
    m_font.reset(new QFont(font));
    m_face = common::fromQString(font.family());
    m_baseFace = m_face;
    m_size = font.pixelSize() >= 1 ? font.pixelSize() * 72.0 / 96.0 : font.pointSizeF() - 1.0;
    m_bold = font.weight() > 57;
    m_italic = font.style() != QFont::StyleNormal;
    m_underline = font.underline();
    m_quality = fqClearType;
    m_colour = 0xFF000000u;
    m_shadowBlurRadius = 0;
    m_shadowColour = 0;
    m_shadowOffset = CPoint();
    m_unscaledSize = m_size;
    return *this;
}

bool CFont::parseQuality(const CStringUtf8& text, std::uint32_t& code) {
    static const struct {
        const char* name;
        std::uint32_t code;
    } qualities[] = {{"DEFAULT", fqDefault},           {"DRAFT", fqDraft},
                     {"PROOF", fqProof},               {"NONANTIALIASED", fqNonAntialiased},
                     {"ANTIALIASED", fqAntialiased},   {"CLEARTYPE", fqClearType}};
    const CStringUtf8 upper = text.toUpper();
    for (const auto& quality : qualities) {
        if (upper.startsWith(CStringUtf8(quality.name))) {
            code = quality.code;
            return true;
        }
    }
    return false;
}

void CFont::dropFont() { m_font.reset(); }

void CFont::setFace(const CStringUtf8& face) {
    if (face == m_face) return;
    dropFont();
    m_face = face;
    m_baseFace = face;
}

void CFont::setStyle(const CStringUtf8& style) {
    const CStringUtf8 lower = style.toLower();
    CStringUtf8 face;
    if (style.empty() || lower.find(CStringUtf8("normal")) != lower.end() ||
        lower.find(CStringUtf8("regular")) != lower.end()) {
        face = m_baseFace;
    } else {
        face = m_baseFace;
        face += " ";
        face += style;
    }
    if (face == m_face) return;
    dropFont();
    m_face = face;
}

void CFont::setSize(double size) {
    if (size == m_size) return;
    m_size = size;
    dropFont();
}

void CFont::setBold(bool bold) {
    if (bold == m_bold) return;
    m_bold = bold;
    dropFont();
}

void CFont::setItalic(bool italic) {
    if (italic == m_italic) return;
    m_italic = italic;
    dropFont();
}

void CFont::setUnderline(bool underline) {
    if (underline == m_underline) return;
    m_underline = underline;
    dropFont();
}

void CFont::setQuality(std::uint32_t quality) {
    if (quality == m_quality) return;
    m_quality = quality;
    dropFont();
}

void CFont::setResizeInfo(const CResizeInfo& rule) {
    m_resizeInfo = rule;
    m_resizeInfoAlt = rule;
}

QFont& CFont::getQFont() const {
    if (!m_font) createQFont();
    return *m_font;
}

const CStringUtf8& CFont::getResolvedFamily() const {
    if (!m_font) createQFont();
    return m_resolvedFamily;
}

int CFont::pointsToPixels(double points) { return static_cast<int>(points * 96.0 / 72.0); }

double CFont::pixelsToPoints(int pixels) { return pixels * 72.0 / 96.0; }

void CFont::createQFont() const {
    SCL_BASE_ASSERT(m_font == nullptr, "FONT");
    using namespace detail_font;
    int weight = m_bold ? QFont::Bold : QFont::Normal;
    const QStringList& families = installedFamilies();
    QString candidate = common::toQString(m_face);
    // Each rewrite is tried only while the name is still not an installed family.
    do {
        if (families.contains(candidate)) break;
        candidate = splitCamelCase(candidate);
        if (families.contains(candidate)) break;

        if (containsAny(candidate, {"Italic", "-Ita", "-It"}))
            removeAll(candidate, {"Italic", "-Ita", "-It"});
        else if (containsAny(candidate, {"Oblique", "-Obl", "-Ob"}))
            removeAll(candidate, {"Oblique", "-Obl", "-Ob"});
        else if (containsAny(candidate, {"Regular", "-Reg"}))
            removeAll(candidate, {"Regular", "-Reg"});
        tidy(candidate);
        if (families.contains(candidate)) break;

        if (candidate.contains(QLatin1String("Thin"))) {
            removeAll(candidate, {"Thin"});
            weight = QFont::Light;
        } else if (containsAny(candidate, {"ExtraLight", "Extra Light"})) {
            removeAll(candidate, {"ExtraLight", "Extra Light"});
            weight = QFont::Light;
        } else if (candidate.contains(QLatin1String("Light"))) {
            removeAll(candidate, {"Light"});
            weight = QFont::Light;
        } else if (candidate.contains(QLatin1String("Medium"))) {
            removeAll(candidate, {"Medium"});
            weight = QFont::Normal;
        } else if (containsAny(candidate, {"DemiBold", "Demi Bold", "Demi"})) {
            removeAll(candidate, {"DemiBold", "Demi Bold", "Demi"});
            weight = QFont::DemiBold;
        } else if (candidate.contains(QLatin1String("Bold"))) {
            removeAll(candidate, {"Bold"});
            weight = QFont::Bold;
        } else if (candidate.contains(QLatin1String("Black"))) {
            removeAll(candidate, {"Black"});
            weight = QFont::Black;
        }
        tidy(candidate);
        if (families.contains(candidate)) break;

        removeAll(candidate, {"Book"});
        tidy(candidate);
    } while (false);

    m_resolvedFamily = common::fromQString(candidate);
    const int points = static_cast<int>(m_size);
    auto font = std::make_unique<QFont>(candidate, points > 0 ? points : -1, weight, m_italic);
    const int pixels = pointsToPixels(m_size);
    if (pixels > 0) font->setPixelSize(pixels);
    if (m_underline) font->setUnderline(true);
    font->setStyleStrategy(m_quality == fqNonAntialiased ? QFont::NoAntialias : QFont::PreferAntialias);
    m_font = std::move(font);
}

}  // namespace scl
}  // namespace Poker
