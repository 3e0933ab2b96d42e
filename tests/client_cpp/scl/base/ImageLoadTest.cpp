#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtGui/QPixmap>
#include <QtSvg/QSvgRenderer>

#include "scl/base/sclimage.h"

#include "ImageFixture.h"

using Poker::scl::CImage;
using Poker::scl::CPosition;
using Poker::scl::CSize;
using tvl::base::CStringUtf8;

using scltest::kBlue;
using scltest::kGreen;
using scltest::kRed;

namespace {

const char kSvg[] =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" viewBox=\"0 0 20 10\">"
    "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>"
    "<rect x=\"10\" y=\"0\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>";

}  // namespace

using ImageLoad = ImageFixture;

TEST_F(ImageLoad, RasterWholeAndParts) {
    stripes("rb.png", 40, 20, {kRed, kBlue});
    CImage image;
    ASSERT_TRUE(image.load(file("rb.png"), CPosition()));
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(CSize(40, 20), image.size());
    EXPECT_EQ(CPosition(0, 0, 40, 20), image.getPosition());
    EXPECT_TRUE(sameColour(kRed, pixelAt(image.getPixmap(), 5, 5), 0));
    EXPECT_TRUE(sameColour(kBlue, pixelAt(image.getPixmap(), 35, 5), 0));

    // A centre-anchored rectangle is resolved through its anchors: x 30 with
    // width 20 starts at column 20, the blue half.
    struct Case {
        CPosition rect;
        CSize size;
        QColor colour;
    } cases[] = {
        {CPosition(20, 0, 20, 20), CSize(20, 20), kBlue},
        {CPosition(30, 10, 20, 20, 1, 1), CSize(20, 20), kBlue},
        {CPosition(0, 0, 0, 20), CSize(40, 20), kRed},
    };
    for (const Case& c : cases) {
        CImage part;
        ASSERT_TRUE(part.load(file("rb.png"), c.rect));
        EXPECT_EQ(c.size, part.size());
        EXPECT_TRUE(sameColour(c.colour, pixelAt(part.getPixmap(), 1, 1), 0));
    }
}

TEST_F(ImageLoad, HighDensityVariantsAreChosenByTheScreen) {
    solid("a.png", 10, 10, kRed);
    solid("a@2x.png", 20, 20, kGreen);
    solid("noext", 10, 10, kRed);
    solid("noext@2x", 20, 20, kGreen);
    struct Case {
        double ratio;
        QString name;
        int scale;
        QColor colour;
        double pixelRatio;
    } cases[] = {
        {1.0, "a.png", 1, kRed, 1.0},   {2.0, "a.png", 2, kGreen, 2.0},   {3.0, "a.png", 2, kGreen, 2.0},
        {1.5, "a.png", 1, kRed, 1.0},   {2.0, "noext", 2, kGreen, 2.0},
    };
    for (const Case& c : cases) {
        CImage::clearCaches();
        CImage::setScreenPixelRatioOverride(c.ratio);
        CImage image;
        ASSERT_TRUE(image.load(file(c.name), CPosition()));
        EXPECT_EQ(c.scale, image.getScale()) << c.ratio;
        EXPECT_EQ(CSize(10, 10), image.size()) << c.ratio;
        EXPECT_EQ(file(c.name), image.getFileName());
        const QString resolved = c.scale == 2 ? c.name.contains('.') ? "a@2x.png" : "noext@2x" : c.name;
        EXPECT_EQ(file(resolved), image.getResolvedFileName()) << c.ratio;
        EXPECT_DOUBLE_EQ(c.pixelRatio, image.getPixmap().devicePixelRatio()) << c.ratio;
        EXPECT_TRUE(sameColour(c.colour, pixelAt(image.getPixmap(), 1, 1), 0)) << c.ratio;
    }
}

TEST_F(ImageLoad, AnimationsAndSingleFrames) {
    convert({"-delay", "10", "-size", "8x6", "xc:red", "xc:blue", "-loop", "0", "anim.gif"});
    convert({"-delay", "10", "-size", "8x6", "xc:red", "xc:blue", "-loop", "0", "anim.webp"});
    convert({"-size", "8x6", "xc:blue", "still.gif"});
    for (const char* name : {"anim.gif", "anim.webp"}) {
        CImage image;
        ASSERT_TRUE(image.load(file(name), CPosition())) << name;
        EXPECT_TRUE(image.isAnimated()) << name;
        EXPECT_EQ(CSize(8, 6), image.size()) << name;
        // The first frame is shared on request, for a still picture.
        EXPECT_TRUE(sameColour(kRed, pixelAt(image.getPixmap(), 1, 1))) << name;
        CImage assigned;
        assigned = image;
        EXPECT_TRUE(assigned.isAnimated());
        EXPECT_EQ(CSize(8, 6), assigned.size());
    }
    CImage still;
    ASSERT_TRUE(still.load(file("still.gif"), CPosition()));
    EXPECT_FALSE(still.isAnimated());
    EXPECT_TRUE(sameColour(kBlue, pixelAt(still.getPixmap(), 1, 1)));
}

TEST_F(ImageLoad, FailuresAndContentDetection) {
    CImage missing;
    EXPECT_FALSE(missing.load(file("missing.png"), CPosition()));
    EXPECT_TRUE(missing.isNull());

    convert({"-size", "6x4", "xc:green", "jpeg:wrong.png"});
    CImage misnamed;
    ASSERT_TRUE(misnamed.load(file("wrong.png"), CPosition()));
    EXPECT_EQ(CSize(6, 4), misnamed.size());

    QFile garbage(path("garbage.png"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is not a picture");
    garbage.close();
    CImage bad;
    EXPECT_FALSE(bad.load(file("garbage.png"), CPosition()));
    EXPECT_TRUE(bad.isNull());
    EXPECT_EQ(CSize(0, 0), CImage::imageFileSize(file("missing.png")));
}

TEST_F(ImageLoad, VectorRenderingIsSharedAndCached) {
    QFile svg(path("pic.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(kSvg);
    svg.close();
    CImage a;
    ASSERT_TRUE(a.load(file("pic.svg"), CPosition()));
    EXPECT_TRUE(a.isVector());
    EXPECT_EQ(CSize(20, 10), a.size());
    EXPECT_TRUE(sameColour(kRed, pixelAt(a.getPixmap(), 2, 5)));
    EXPECT_TRUE(sameColour(kBlue, pixelAt(a.getPixmap(), 17, 5)));
    CImage b;
    ASSERT_TRUE(b.load(file("pic.svg"), CPosition()));
    EXPECT_EQ(a.getSvgRenderer().get(), b.getSvgRenderer().get());
    EXPECT_EQ(a.getPixmap().cacheKey(), b.getPixmap().cacheKey());

    // Showing only the right half of the drawing.
    CImage right;
    ASSERT_TRUE(right.load(file("pic.svg"), CPosition(10, 0, 10, 10)));
    EXPECT_EQ(CSize(10, 10), right.size());
    EXPECT_TRUE(sameColour(kBlue, pixelAt(right.getPixmap(), 2, 5)));

    b.setPrerender(false);
    EXPECT_TRUE(b.isVector());
    QPixmap again = b.getPixmap();
    EXPECT_FALSE(again.isNull());

    // A translucent copy is rendered for itself, never from the cache.
    const std::size_t before = CImage::pixmapCacheCount();
    CImage faded;
    a.drawTo(0, 0, faded, 128);
    CImage bigger;
    faded.resize(40, 20, bigger);
    EXPECT_EQ(before, CImage::pixmapCacheCount());
    EXPECT_LT(pixelAt(bigger.getPixmap(), 4, 10).alpha(), 200);

    EXPECT_EQ(CSize(20, 10), CImage::imageFileSize(file("pic.svg")));
}

TEST_F(ImageLoad, FromMemory) {
    CImage vector;
    ASSERT_TRUE(vector.loadFromData(kSvg, sizeof kSvg - 1));
    EXPECT_TRUE(vector.isVector());
    EXPECT_EQ(CSize(20, 10), vector.size());
    EXPECT_TRUE(sameColour(kBlue, pixelAt(vector.getPixmap(), 15, 5)));

    solid("g.png", 5, 3, kGreen);
    QFile png(path("g.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray bytes = png.readAll();
    CImage raster;
    ASSERT_TRUE(raster.loadFromData(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    EXPECT_EQ(CSize(5, 3), raster.size());
    EXPECT_TRUE(raster.getFileName().empty());
    EXPECT_FALSE(raster.loadFromData("nonsense", 8));
    EXPECT_TRUE(raster.isNull());

    convert({"-delay", "10", "-size", "8x6", "xc:red", "xc:blue", "-loop", "0", "anim.gif"});
    QFile gif(path("anim.gif"));
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    const QByteArray frames = gif.readAll();
    CImage animated;
    ASSERT_TRUE(animated.loadFromData(frames.constData(), static_cast<std::size_t>(frames.size())));
    EXPECT_TRUE(animated.isAnimated());
}

TEST_F(ImageLoad, SavedBytesReadBackTheSamePicture) {
    char* untouched = reinterpret_cast<char*>(this);
    EXPECT_EQ(0u, CImage().saveToMemory(&untouched, true));
    EXPECT_EQ(reinterpret_cast<char*>(this), untouched);

    stripes("rb.png", 8, 4, {kRed, kBlue});
    CImage image;
    ASSERT_TRUE(image.load(file("rb.png"), CPosition()));
    char* bytes = nullptr;
    const std::size_t count = image.saveToMemory(&bytes, true);
    ASSERT_GT(count, 0u);
    CImage back;
    ASSERT_TRUE(back.loadFromData(bytes, count));
    delete[] bytes;
    EXPECT_EQ(image.getPixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              back.getPixmap().toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_GT(image.saveToMemory(nullptr, false), 0u);
}

TEST_F(ImageLoad, SetPixmapTakesTheLogicalSize) {
    QPixmap pixmap(200, 100);
    pixmap.fill(Qt::red);
    pixmap.setDevicePixelRatio(2.0);
    CImage image;
    image.setPixmap(pixmap);
    EXPECT_EQ(CSize(100, 50), image.size());
    EXPECT_EQ(2, image.getScale());
    // Nothing to read the pixels again from: unload keeps them.
    image.unload();
    EXPECT_FALSE(image.isUnloaded());
    EXPECT_FALSE(image.getPixmap().isNull());
}

TEST_F(ImageLoad, UnloadAndReloadGiveBackTheSamePicture) {
    stripes("rb.png", 40, 20, {kRed, kBlue});
    CImage image;
    ASSERT_TRUE(image.load(file("rb.png"), CPosition(10, 0, 20, 20)));
    CImage shaded;
    image.drawShadedTo(0, 0, shaded, 128);
    const QImage before = shaded.getPixmap().toImage();
    shaded.unload();
    EXPECT_TRUE(shaded.isUnloaded());
    EXPECT_TRUE(shaded.getPixmap().isNull());
    EXPECT_FALSE(shaded.isNull());
    shaded.reload();
    EXPECT_FALSE(shaded.isUnloaded());
    EXPECT_EQ(CSize(20, 20), shaded.size());
    EXPECT_EQ(CPosition(10, 0, 20, 20), shaded.getPosition());
    EXPECT_EQ(128, shaded.getBrightness());
    const QImage after = shaded.getPixmap().toImage();
    for (int x : {2, 8, 12, 18}) EXPECT_TRUE(sameColour(before.pixelColor(x, 5), after.pixelColor(x, 5))) << x;
}

TEST_F(ImageLoad, CachesShareAndForget) {
    solid("a.png", 4, 4, kRed);
    CImage one;
    CImage two;
    ASSERT_TRUE(one.load(file("a.png"), CPosition()));
    ASSERT_TRUE(two.load(file("a.png"), CPosition()));
    EXPECT_EQ(one.getPixmap().cacheKey(), two.getPixmap().cacheKey());
    EXPECT_EQ(1u, CImage::pixmapCacheCount());
    // A replaced file is read again once its folder is dropped from the caches.
    solid("a.png", 6, 6, kBlue);
    CImage::removeFromCaches(scltest::utf8(m_dir.path()));
    EXPECT_EQ(0u, CImage::pixmapCacheCount());
    CImage three;
    ASSERT_TRUE(three.load(file("a.png"), CPosition()));
    EXPECT_EQ(CSize(6, 6), three.size());
    EXPECT_EQ(CSize(6, 6), CImage::imageFileSize(file("a.png")));
}

TEST_F(ImageLoad, PixmapCacheIsEmptiedAtItsLimit) {
    solid("a.png", 2, 2, kRed);
    for (int i = 0; i < 2049; ++i)
        ASSERT_TRUE(QFile::link(path("a.png"), path(QStringLiteral("l%1.png").arg(i))));
    CImage image;
    for (int i = 0; i < 2049; ++i) ASSERT_TRUE(image.load(file(QStringLiteral("l%1.png").arg(i)), CPosition()));
    EXPECT_EQ(2049u, CImage::pixmapCacheCount());
    ASSERT_TRUE(image.load(file("a.png"), CPosition()));
    EXPECT_EQ(1u, CImage::pixmapCacheCount());
}
