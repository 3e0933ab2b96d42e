// The widget back end's caption painter: one-line and wrapped captions drawn
// into a pixmap with and without the font's shadow (blurred and offset), as
// buttons and labels repaint them. The baseline draws the same texts with a
// plain QPainter::drawText, the bare cost of the glyphs.

#include <benchmark/benchmark.h>

#include "BenchApplication.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include "scl/base/sclcontroltext.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclposition.h"
#include "scl/base/sclresizeinfo.h"
#include "scl/ui/widgets/scltextpainter.h"

namespace {

using namespace Poker::scl;

// range(0): 0 one line, 1 several wrapped lines; range(1): 0 no shadow,
// 1 an offset shadow, 2 a blurred and offset shadow.
CFont benchFont(int shadow) {
    CFont font(tvl::base::CStringUtf8("DejaVu Sans"), true, false, false, CFont::fqClearType, 0xFFFFFFFFu,
               CResizeInfo(), CResizeInfo(), 13.0);
    if (shadow >= 1) {
        font.setShadowColor(0xFF000000u);
        font.setShadowOffset(CPoint(1, 2));
    }
    if (shadow == 2) font.setShadowBlurRadius(3);
    return font;
}

// The painter measures through the control's text; the benchmark's control
// only needs to exist.
class CBenchCaption : public CControlText {
public:
    void getText(tvl::base::CStringUtf8& out) const override { out = m_text; }
    void setText(const tvl::base::CStringUtf8& text) override { m_text = text; }

private:
    tvl::base::CStringUtf8 m_text;
};

QString benchText(int lines) {
    return lines == 0 ? QStringLiteral("Raise to 1,250")
                      : QStringLiteral("The tournament starts in five minutes.\nTake your seat at table 12.\n"
                                       "Blinds go up every ten minutes.");
}

void BM_DrawControlText(benchmark::State& state) {
    benchApplication("bench_scl_textpainter");
    const CFont font = benchFont(static_cast<int>(state.range(1)));
    const QString text = benchText(static_cast<int>(state.range(0)));
    const CBenchCaption measurer;
    QPixmap target(240, 80);
    for (auto _ : state) {
        target.fill(Qt::darkGreen);
        QPainter painter(&target);
        drawControlText(text, font, QPoint(4, 4), QPoint(235, 75), 1, 1, measurer, painter, false);
    }
}
BENCHMARK(BM_DrawControlText)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"lines", "shadow"})
    ->Unit(benchmark::kMicrosecond);

void BM_PlainDrawTextQt(benchmark::State& state) {
    benchApplication("bench_scl_textpainter");
    const QFont font = benchFont(0).getQFont();
    const QString text = benchText(static_cast<int>(state.range(0)));
    QPixmap target(240, 80);
    for (auto _ : state) {
        target.fill(Qt::darkGreen);
        QPainter painter(&target);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(4, 4, 232, 72), Qt::AlignCenter | Qt::TextWordWrap, text);
    }
}
BENCHMARK(BM_PlainDrawTextQt)->Arg(0)->Arg(1)->ArgName("lines")->Unit(benchmark::kMicrosecond);

}  // namespace
