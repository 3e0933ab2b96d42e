#pragma once

// Turn time bars: a straight bar cut from the right as the time runs out, and
// a rounded bar emptied like a clock hand sweeping round its centre; both
// with an optional background and seconds text.

#include <cstdint>

#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/base/sclimagewithpoint.h"
#include "scl/base/sclposition.h"
#include "scl/ui/sclgraphicstext.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class CSkinLSBase;

class CTimeBar {
public:
    CTimeBar();
    virtual ~CTimeBar();
    CTimeBar(const CTimeBar&) = default;
    CTimeBar& operator=(const CTimeBar&) = default;

    // The canvas with its top-left as point, the seconds text and its plate;
    // an output that is not produced is left empty.
    virtual void draw(const CSkinLSBase& skin, scl::CImageWithPoint& image, scl::CGraphicsText& text,
                      scl::CImageWithPoint& textBackground);

    // "59" style skin text below a minute, "1:05" from a minute on.
    static tvl::base::CStringUtf8 secondsText(const CSkinLSBase& skin, std::int32_t remainingMs);
    // round(width * remaining / total) with the product in 64 bits, so that
    // long turn times on wide bars cannot overflow.
    static std::int32_t remainingWidth(std::int32_t width, std::int32_t remainingMs, std::int32_t totalMs);

    scl::CImageMatrix barImages;
    scl::CImage background;
    scl::CImage textBackground;
    scl::CPosition barPos;
    scl::CPosition backgroundPos;
    bool showText = false;
    scl::CPosition textPos;
    scl::CPosition textBackgroundPos;
    scl::CFont textFont;
    std::int32_t remaining = 0;
    std::int32_t total = 0;
    std::int32_t warningDivisor = 0;

protected:
    // The canvas rectangle enclosing the background and, when `withBar`, the bar.
    scl::CPosition canvasRect(bool withBar) const;
    void makeTextOutputs(const CSkinLSBase& skin, scl::CGraphicsText& text,
                         scl::CImageWithPoint& textBackgroundOut) const;
};

class CRoundedTimeBar : public CTimeBar {
public:
    CRoundedTimeBar(double range, double angleStart, double angleStep);
    void draw(const CSkinLSBase& skin, scl::CImageWithPoint& image, scl::CGraphicsText& text,
              scl::CImageWithPoint& textBackground) override;

    // The elapsed angle for the current times, stepped; below 0 or at least
    // the range means the bar is not drawn.
    double elapsedAngle() const;

    double range() const { return m_range; }
    double angleStart() const { return m_angleStart; }
    double angleStep() const { return m_angleStep; }

private:
    double m_range;
    double m_angleStart;
    double m_angleStep;
};

}  // namespace gui
}  // namespace Poker
