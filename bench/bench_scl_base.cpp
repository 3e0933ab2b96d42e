// The toolkit base's costs that a form pays when it is built or re-skinned:
// measuring the texts of a large form, loading pictures with cold and warm
// caches, and stretching raster and vector pictures. Each has a Qt baseline
// doing the same job in the same run.

#include <benchmark/benchmark.h>

#include <vector>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcontroltext.h"
#include "scl/base/sclimage.h"

using Poker::scl::CControlText;
using Poker::scl::CFont;
using Poker::scl::CImage;
using Poker::scl::CPosition;
using tvl::base::CStringUtf8;

namespace {

class CLabelText : public CControlText {
public:
    void getText(CStringUtf8& out) const override { out = m_text; }
    void setText(const CStringUtf8& text) override { m_text = text; }

private:
    CStringUtf8 m_text;
};

// The texts of a large form: 600 captions, some of them several lines.
const std::vector<CStringUtf8>& formTexts() {
    static const std::vector<CStringUtf8> texts = [] {
        std::vector<CStringUtf8> out;
        for (int i = 0; i < 600; ++i) {
            CStringUtf8 text("Table ");
            text += CStringUtf8::fromInt32(i);
            text += i % 3 == 0 ? " - No Limit Hold'em\nBlinds 1/2, 6 seats" : " - Pot Limit Omaha";
            out.push_back(text);
        }
        return out;
    }();
    return texts;
}

CFont formFont() {
    CFont font;
    font.setFace("DejaVu Sans");
    font.setSize(10.0);
    return font;
}

struct CPictures {
    QTemporaryDir dir;
    std::vector<CStringUtf8> raster;
    CStringUtf8 vector;
};

void makePictures(CPictures* p) {
    for (int i = 0; i < 200; ++i) {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(QColor(i, 255 - i, 100));
        QPainter(&image).drawEllipse(8, 8, 48, 48);
        const QString path = p->dir.filePath(QStringLiteral("p%1.png").arg(i));
        image.save(path, "PNG");
        p->raster.push_back(Poker::common::fromQString(path));
    }
    const QString svg = p->dir.filePath(QStringLiteral("v.svg"));
    QFile file(svg);
    file.open(QIODevice::WriteOnly);
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
               "<circle cx=\"32\" cy=\"32\" r=\"28\" fill=\"#3a6\" stroke=\"#000\"/></svg>");
    file.close();
    p->vector = Poker::common::fromQString(svg);
}

const CPictures& pictures() {
    static CPictures made;
    static const bool ready = (makePictures(&made), true);
    (void)ready;
    return made;
}

}  // namespace

static void BM_MeasureLargeForm(benchmark::State& state) {
    CLabelText label;
    label.setFont(formFont());
    for (auto _ : state) {
        int lines = 0;
        for (const CStringUtf8& text : formTexts()) benchmark::DoNotOptimize(label.calcTextSize(text, 0, lines));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(formTexts().size()));
}
BENCHMARK(BM_MeasureLargeForm);

// Baseline: Qt's own measuring of the same texts, one bounding rectangle each.
static void BM_MeasureLargeFormQt(benchmark::State& state) {
    const QFontMetrics metrics(formFont().getQFont());
    std::vector<QString> texts;
    for (const CStringUtf8& text : formTexts()) texts.push_back(Poker::common::toQString(text));
    for (auto _ : state) {
        for (const QString& text : texts)
            benchmark::DoNotOptimize(metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextExpandTabs, text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_MeasureLargeFormQt);

static void BM_LoadPicturesCold(benchmark::State& state) {
    const CPictures& p = pictures();
    for (auto _ : state) {
        CImage::clearCaches();
        for (const CStringUtf8& path : p.raster) {
            CImage image;
            benchmark::DoNotOptimize(image.load(path, CPosition()));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.raster.size()));
}
BENCHMARK(BM_LoadPicturesCold);

static void BM_LoadPicturesWarm(benchmark::State& state) {
    const CPictures& p = pictures();
    CImage::clearCaches();
    for (auto _ : state) {
        for (const CStringUtf8& path : p.raster) {
            CImage image;
            benchmark::DoNotOptimize(image.load(path, CPosition()));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.raster.size()));
}
BENCHMARK(BM_LoadPicturesWarm);

// Baseline: decoding the same files with QImage, no cache.
static void BM_LoadPicturesQt(benchmark::State& state) {
    const CPictures& p = pictures();
    for (auto _ : state) {
        for (const CStringUtf8& path : p.raster) {
            QImage image;
            benchmark::DoNotOptimize(image.load(Poker::common::toQString(path)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.raster.size()));
}
BENCHMARK(BM_LoadPicturesQt);

static void BM_ResizeRaster(benchmark::State& state) {
    CImage image;
    image.load(pictures().raster.front(), CPosition());
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CImage out;
        image.resize(side, side, out);
        benchmark::DoNotOptimize(out.getPixmap().cacheKey());
    }
}
BENCHMARK(BM_ResizeRaster)->Arg(32)->Arg(200);

// Baseline: Qt's smooth scaling of the same pixels.
static void BM_ResizeRasterQt(benchmark::State& state) {
    const QPixmap pixmap(Poker::common::toQString(pictures().raster.front()));
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(pixmap.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).cacheKey());
}
BENCHMARK(BM_ResizeRasterQt)->Arg(32)->Arg(200);

// A vector picture at a new size: rendered once (cold) or shared from the
// rendering cache (warm).
static void BM_ResizeVector(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    CImage image;
    image.load(pictures().vector, CPosition());
    for (auto _ : state) {
        if (!warm) CImage::clearCaches();
        CImage out;
        image.resize(200, 200, out);
        benchmark::DoNotOptimize(out.getPixmap().cacheKey());
    }
    state.SetLabel(warm ? "warm" : "cold");
}
BENCHMARK(BM_ResizeVector)->Arg(0)->Arg(1);

// Qt's offscreen platform never frees its screen.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:QPlatformScreen::QPlatformScreen\nleak:QScreen::QScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n";
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
