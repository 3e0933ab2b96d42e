#pragma once

// The one routine that draws every skinned caption of the widget back end:
// plain or rich text, one line or several, elided or wrapped, optionally
// shrunk to fit, at 95 % of the painter's opacity in the font's colour, with
// the font's shadow behind it.

#include <QtCore/QPoint>
#include <QtCore/QString>

class QPainter;

namespace Poker {
namespace scl {

class CControlText;
class CFont;

// alignH and alignV: 0 left/top, 1 centre, 2 right/bottom. The text is shown
// as markup only when `richText` is true (the client's own rich text).
void drawControlText(const QString& text, const CFont& font, const QPoint& topLeft, const QPoint& bottomRight,
                     int alignH, int alignV, const CControlText& measurer, QPainter& painter, bool adjustFont,
                     bool richText = false);

}  // namespace scl
}  // namespace Poker
