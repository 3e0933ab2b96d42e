#include <gtest/gtest.h>

#include <QtGui/QBitmap>
#include <QtGui/QPainter>
#include <QtGui/QRegion>

#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/base/sclimagewithpoint.h"

#include "support/ExceptionText.h"
#include "ImageFixture.h"

using Poker::scl::CCharImageSet;
using Poker::scl::CImage;
using Poker::scl::CImageMatrix;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using Poker::scl::CSize;
using scltest::kBlue;
using scltest::kClear;
using scltest::kGreen;
using scltest::kRed;
using scltest::kWhite;
using tvl::base::CStringUtf8;

namespace {

QColor colourOf(const CImage& image, int x, int y) {
    // Logical coordinates, whatever the density of the pixmap.
    const QPixmap& pixmap = image.getPixmap();
    const double ratio = pixmap.devicePixelRatio();
    return pixmap.toImage().pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

CImage fromPixmapOf(const QImage& picture) {
    CImage image;
    image.setPixmap(QPixmap::fromImage(picture));
    return image;
}

}  // namespace

using ImageDraw = ImageFixture;

TEST_F(ImageDraw, ResizeFollowsTheScreenDensity) {
    solid("a.png", 20, 10, kRed);
    CImage::setScreenPixelRatioOverride(2.0);
    CImage image;
    ASSERT_TRUE(image.load(file("a.png"), CPosition()));
    CImage out;
    image.resize(100, 50, out);
    EXPECT_EQ(CSize(100, 50), out.size());
    EXPECT_EQ(QSize(200, 100), out.getPixmap().size());
    EXPECT_DOUBLE_EQ(2.0, out.getPixmap().devicePixelRatio());
    EXPECT_TRUE(sameColour(kRed, colourOf(out, 50, 25)));

    // Large pictures are not stretched beyond the density of their source.
    image.resize(400, 400, out);
    EXPECT_EQ(QSize(400, 400), out.getPixmap().size());
    EXPECT_DOUBLE_EQ(1.0, out.getPixmap().devicePixelRatio());

    CImage same;
    image.resize(20, 10, same);
    EXPECT_EQ(image.getPixmap().cacheKey(), same.getPixmap().cacheKey());
}

TEST_F(ImageDraw, LargeEnlargementsUseASharperVariant) {
    solid("b.png", 20, 20, kRed);
    solid("b@3x.png", 60, 60, kGreen);
    CImage image;
    ASSERT_TRUE(image.load(file("b.png"), CPosition()));
    CImage big;
    image.resize(64, 64, big);
    EXPECT_EQ(QSize(64, 64), big.getPixmap().size());
    EXPECT_TRUE(sameColour(kGreen, colourOf(big, 32, 32)));
    // A small enlargement stretches the plain file.
    CImage small;
    image.resize(25, 25, small);
    EXPECT_TRUE(sameColour(kRed, colourOf(small, 12, 12)));
}

TEST_F(ImageDraw, ResizeOfAStretchedImageStartsFromTheFile) {
    stripes("rb.png", 40, 20, {kRed, kBlue});
    CImage image;
    ASSERT_TRUE(image.load(file("rb.png"), CPosition()));
    CImage tiny;
    image.resize(2, 1, tiny);
    CImage back;
    tiny.resize(40, 20, back);
    // From the 2 x 1 pixels the halves would blur into each other.
    EXPECT_TRUE(sameColour(kRed, colourOf(back, 2, 10), 0));
    EXPECT_TRUE(sameColour(kBlue, colourOf(back, 37, 10), 0));
}

TEST_F(ImageDraw, AnimatedResizeOnlyChangesTheTargetSize) {
    convert({"-delay", "10", "-size", "8x6", "xc:red", "xc:blue", "-loop", "0", "anim.gif"});
    CImage image;
    ASSERT_TRUE(image.load(file("anim.gif"), CPosition()));
    CImage out;
    image.resize(16, 12, out);
    EXPECT_TRUE(out.isAnimated());
    EXPECT_EQ(CSize(16, 12), out.size());
    EXPECT_EQ(CPosition(0, 0, 8, 6), out.getPosition());
}

TEST_F(ImageDraw, DrawingIntoAnEmptyImage) {
    const CImage red(4, 3, 0xFF0000FFu);
    CImage placed;
    red.drawTo(10, 5, placed, 255);
    EXPECT_EQ(CSize(4, 3), placed.size());
    ASSERT_EQ(1u, placed.getLayers().size());
    EXPECT_EQ(CPoint(10, 5), placed.getLayers()[0].first);

    CImage copy;
    red.drawTo(0, 0, copy, 255);
    EXPECT_TRUE(copy.getLayers().empty());
    EXPECT_TRUE(sameColour(kRed, colourOf(copy, 1, 1)));

    CImage other(8, 8, 0xFF00FF00u);
    red.copyTo(red.getRect(), other, CPoint(-1, -1));
    EXPECT_EQ(CSize(4, 3), other.size());
    EXPECT_TRUE(other.getLayers().empty());
    EXPECT_TRUE(sameColour(kRed, colourOf(other, 3, 2)));
}

TEST_F(ImageDraw, CompositesKeepTheirLayersThroughResizeAndReload) {
    solid("blue.png", 10, 10, kBlue);
    CImage blue;
    ASSERT_TRUE(blue.load(file("blue.png"), CPosition()));
    CImage board(40, 20, 0xFFFFFFFFu);
    blue.drawTo(20, 5, board, 255);
    EXPECT_TRUE(sameColour(kBlue, colourOf(board, 25, 10)));
    EXPECT_TRUE(sameColour(kWhite, colourOf(board, 5, 10)));

    CImage twice;
    board.resize(80, 40, twice);
    EXPECT_TRUE(sameColour(kBlue, colourOf(twice, 50, 20)));
    EXPECT_TRUE(sameColour(kWhite, colourOf(twice, 10, 20)));
    EXPECT_TRUE(sameColour(kWhite, colourOf(twice, 70, 20)));

    // The layer's pixels are released with the host and read again.
    twice.unload();
    twice.reload();
    EXPECT_TRUE(sameColour(kBlue, colourOf(twice, 50, 20)));
}

TEST_F(ImageDraw, APartOfACompositeKeepsOnlyItsOwnLayers) {
    // Two columns drawn as layers; each cut column must stay its own colour
    // when it is stretched, which draws the layers again.
    CImage strip(20, 10, 0x00000000u);
    CImage(10, 10, 0xFF0000FFu).drawTo(0, 0, strip, 255);
    CImage(10, 10, 0xFFFF0000u).drawTo(10, 0, strip, 255);
    ASSERT_EQ(2u, strip.getLayers().size());

    const struct {
        int column;
        QColor colour;
    } columns[] = {{0, kRed}, {1, kBlue}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.column);
        CImage part;
        strip.copyTo(CPosition(c.column * 10, 0, 10, 10, 0, 0), part);
        ASSERT_EQ(1u, part.getLayers().size());
        EXPECT_EQ(CPoint(0, 0), part.getLayers()[0].first);
        EXPECT_TRUE(sameColour(c.colour, colourOf(part, 5, 5)));
        CImage stretched;
        part.resize(30, 30, stretched);
        EXPECT_TRUE(sameColour(c.colour, colourOf(stretched, 5, 5)));
        EXPECT_TRUE(sameColour(c.colour, colourOf(stretched, 25, 25)));
    }
}

TEST_F(ImageDraw, ShadingDarkensOnlyOpaquePixels) {
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(0, 0, 5, 10, kWhite);
    CImage destination = fromPixmapOf(picture);
    const CImage green(3, 3, 0xFF00FF00u);
    green.drawShadedTo(6, 6, destination, 0);
    // Opaque after the drawing: the green square, now dark grey.
    EXPECT_TRUE(sameColour(QColor(64, 64, 64), colourOf(destination, 7, 7)));
    EXPECT_TRUE(sameColour(kClear, colourOf(destination, 7, 2)));
    EXPECT_TRUE(sameColour(kWhite, colourOf(destination, 2, 2)));

    // The whole destination under the target turns grey, its own pixels too.
    CImage third = fromPixmapOf(picture);
    third.getPixmap();
    const CImage wide(4, 4, 0xFF0000FFu);
    wide.drawShadedTo(3, 3, third, 0);
    EXPECT_TRUE(sameColour(QColor(64, 64, 64), colourOf(third, 4, 4)));
    EXPECT_TRUE(sameColour(kWhite, colourOf(third, 1, 1)));
}

TEST_F(ImageDraw, DrawOnAPainterAtTheTargetSize) {
    const CImage red(4, 4, 0xFF0000FFu);
    QImage canvas(20, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        CImage copy(red);
        copy.draw(painter, CPosition(10, 10, 0, 0));
        copy.draw(painter, CPosition(0, 0, 8, 2));
    }
    EXPECT_TRUE(sameColour(kRed, canvas.pixelColor(13, 13)));
    EXPECT_TRUE(sameColour(kClear, canvas.pixelColor(14, 14)));
    EXPECT_TRUE(sameColour(kRed, canvas.pixelColor(7, 1)));
    EXPECT_TRUE(sameColour(kClear, canvas.pixelColor(1, 3)));
}

TEST_F(ImageDraw, RecolorByBrightnessRatio) {
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.setPixelColor(0, 0, QColor(200, 0, 0));
    picture.setPixelColor(1, 0, QColor(100, 0, 0));
    picture.setPixelColor(2, 0, QColor(40, 0, 0));
    CImage source = fromPixmapOf(picture);
    const std::uint32_t key = 0xFF0000C8u;
    const std::uint32_t blue = 0xFFFF0000u;

    const CImage loose = CImage::recolor(source, key, blue, false);
    EXPECT_TRUE(sameColour(kBlue, colourOf(loose, 0, 0), 0));
    EXPECT_TRUE(sameColour(QColor(0, 0, 128), colourOf(loose, 1, 0), 0));
    EXPECT_TRUE(sameColour(QColor(40, 0, 0), colourOf(loose, 2, 0), 0));

    const CImage exact = CImage::recolor(source, key, blue, true);
    EXPECT_TRUE(sameColour(kBlue, colourOf(exact, 0, 0), 0));
    EXPECT_TRUE(sameColour(QColor(100, 0, 0), colourOf(exact, 1, 0), 0));

    solid("g.png", 2, 2, kGreen);
    CImage file1;
    ASSERT_TRUE(file1.load(file("g.png"), CPosition()));
    const CImage unchanged = CImage::recolor(file1, key, blue, false);
    EXPECT_EQ(file("g.png"), unchanged.getFileName());
    EXPECT_TRUE(loose.getFileName().empty());
}

TEST_F(ImageDraw, MasksAndRegions) {
    QImage shape(10, 10, QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    QPainter(&shape).fillRect(0, 0, 5, 10, kWhite);
    const CImage mask = fromPixmapOf(shape);
    EXPECT_EQ(QRegion(0, 0, 5, 10), mask.getRegion());

    const CImage red(20, 20, 0xFF0000FFu);
    CImage kept;
    red.combine(mask, kept);
    EXPECT_EQ(CSize(10, 10), kept.size());
    EXPECT_TRUE(sameColour(kRed, colourOf(kept, 2, 5)));
    EXPECT_EQ(0, colourOf(kept, 7, 5).alpha());

    CImage masked(10, 10, 0xFFFF0000u);
    masked.setMaskFrom(mask);
    EXPECT_EQ(QRegion(0, 0, 5, 10), masked.getRegion());
    EXPECT_TRUE(CImage().getRegion().isEmpty());
}

TEST_F(ImageDraw, MatrixCutsEqualCells) {
    stripes("four.png", 100, 40, {kRed, kGreen, kBlue, kWhite});
    CImageMatrix matrix;
    ASSERT_TRUE(matrix.loadImage(file("four.png"), 4, 1));
    EXPECT_EQ(25, matrix.cellWidth());
    EXPECT_EQ(40, matrix.cellHeight());
    const QColor colours[] = {kRed, kGreen, kBlue, kWhite};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(CSize(25, 40), matrix.imageAt(c, 0).size());
        EXPECT_EQ(CPosition(c * 25, 0, 25, 40), matrix.imageAt(c, 0).getPosition()) << c;
        EXPECT_TRUE(sameColour(colours[c], colourOf(matrix.imageAt(c, 0), 12, 20))) << c;
        EXPECT_TRUE(sameColour(colours[c], colourOf(matrix.imageAt(c, 0), 0, 0))) << c;
        EXPECT_TRUE(sameColour(colours[c], colourOf(matrix.imageAt(c, 0), 24, 39))) << c;
    }
    // One spare column of the picture belongs to no cell.
    stripes("wider.png", 101, 40, {kRed, kGreen, kBlue, kWhite});
    ASSERT_TRUE(matrix.loadImage(file("wider.png"), 4, 1));
    EXPECT_EQ(25, matrix.cellWidth());
    EXPECT_EQ(CPosition(75, 0, 25, 40), matrix.imageAt(3, 0).getPosition());

    solid("narrow.png", 3, 4, kRed);
    ASSERT_TRUE(matrix.loadImage(file("narrow.png"), 4, 1));
    EXPECT_EQ(0, matrix.cellWidth());
    EXPECT_TRUE(matrix.imageAt(0, 0).isNull());

    EXPECT_FALSE(matrix.loadImage(file("missing.png"), 2, 2));
    EXPECT_EQ(4, matrix.cols());
    EXPECT_EQ(std::string("Assertion failed [IMGM]: nRows > 0"),
              testsupport::whatOf<tvl::base::ELogicError>([&] { matrix.loadImage(file("four.png"), 1, 0); }));
}

TEST_F(ImageDraw, MatrixIndexesRowByRowAndRefusesOutsideCells) {
    QImage grid(30, 30, QImage::Format_ARGB32);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            QPainter(&grid).fillRect(col * 10, row * 10, 10, 10, QColor(row * 100, col * 100, 7));
    CImageMatrix matrix;
    ASSERT_TRUE(matrix.loadImage(fromPixmapOf(grid), 3, 3));
    EXPECT_TRUE(sameColour(QColor(200, 100, 7), colourOf(matrix.imageAt(1, 2), 5, 5), 0));
    EXPECT_EQ(QRegion(0, 0, 10, 10), matrix.regionAt(1, 2));
    for (const auto& cell : {std::make_pair(0, 3), std::make_pair(-1, 0), std::make_pair(3, 2)})
        EXPECT_EQ(std::string("Assertion failed [IMGM]: idx < (int)m_imgs.size()"),
                  testsupport::whatOf<tvl::base::ELogicError>([&] { matrix.imageAt(cell.first, cell.second); }));
    matrix.clear();
    EXPECT_TRUE(matrix.regionAt(0, 0).isEmpty());
    EXPECT_THROW(matrix.imageAt(0, 0), tvl::base::ELogicError);
}

TEST_F(ImageDraw, TrimmedCellsKeepTheirProportionWhenResized) {
    stripes("four.png", 100, 40, {kRed, kGreen, kBlue, kWhite});
    CImageMatrix matrix;
    ASSERT_TRUE(matrix.loadImage(file("four.png"), 4, 1));
    matrix.trimCell(0, 0, 2, 2, 2, 2);
    EXPECT_EQ(CSize(21, 36), matrix.imageAt(0, 0).size());
    EXPECT_TRUE(sameColour(kRed, colourOf(matrix.imageAt(0, 0), 0, 0)));
    matrix.updateCellSize();
    EXPECT_EQ(25, matrix.cellWidth());
    EXPECT_EQ(40, matrix.cellHeight());
    matrix.resize(50, 80);
    EXPECT_EQ(CSize(42, 72), matrix.imageAt(0, 0).size());
    EXPECT_EQ(CSize(50, 80), matrix.imageAt(1, 0).size());
    EXPECT_EQ(CSize(200, 80), matrix.image().size());
    EXPECT_TRUE(sameColour(kGreen, colourOf(matrix.imageAt(1, 0), 25, 40)));
    matrix.prepareImages();
}

TEST_F(ImageDraw, CharacterPicturesSitSideBySide) {
    CCharImageSet set;
    EXPECT_TRUE(set.makeTextImage("15").isNull());
    set.setCharImage("1", CImage(3, 5, 0xFF0000FFu));
    set.setCharImage("5", CImage(4, 7, 0xFFFF0000u));
    set.setCharImage("€", CImage(2, 2, 0xFF00FF00u));
    EXPECT_TRUE(set.makeTextImage("").isNull());
    EXPECT_TRUE(set.makeTextImage(",.").isNull());
    const CImage text = set.makeTextImage("1,5€");
    EXPECT_EQ(CSize(9, 7), text.size());
    EXPECT_TRUE(sameColour(kRed, colourOf(text, 1, 1)));
    EXPECT_TRUE(sameColour(kClear, colourOf(text, 1, 6)));
    EXPECT_TRUE(sameColour(kBlue, colourOf(text, 3, 6)));
    EXPECT_TRUE(sameColour(kGreen, colourOf(text, 8, 1)));
    EXPECT_TRUE(sameColour(kClear, colourOf(text, 8, 3)));
}

TEST_F(ImageDraw, ImageWithPointKeepsItsPointWhenGivenAPicture) {
    Poker::scl::CImageWithPoint placed(5, 6, 10, 4);
    EXPECT_EQ(CPoint(5, 6), placed.getPoint());
    EXPECT_EQ(CSize(10, 4), placed.size());
    EXPECT_EQ(0, colourOf(placed, 1, 1).alpha());
    placed = CImage(3, 3, 0xFF0000FFu);
    EXPECT_EQ(CPoint(5, 6), placed.getPoint());
    EXPECT_TRUE(sameColour(kRed, colourOf(placed, 1, 1)));
    const Poker::scl::CImageWithPoint other(CPoint(1, 2), CImage(2, 2, 0xFFFF0000u));
    placed = other;
    EXPECT_EQ(CPoint(1, 2), placed.getPoint());
    EXPECT_EQ(CSize(2, 2), placed.size());
}

TEST_F(ImageDraw, AnotherPartOfTheSameFileAndMatchingSizes) {
    stripes("rb.png", 40, 20, {kRed, kBlue});
    CImage image;
    ASSERT_TRUE(image.load(file("rb.png"), CPosition()));
    image.setSourceRect(CPosition(20, 0, 20, 20));
    EXPECT_EQ(CSize(20, 20), image.size());
    EXPECT_TRUE(sameColour(kBlue, colourOf(image, 2, 2), 0));
    image.setSourceRect(CPosition());
    EXPECT_EQ(CPosition(20, 0, 20, 20), image.getPosition());
    // The new part is taken from the whole picture, not from the part shown before.
    image.setSourceRect(CPosition(0, 0, 20, 20));
    EXPECT_TRUE(sameColour(kRed, colourOf(image, 2, 2), 0));
    image.setSourceRect(CPosition(30, 0, 10, 20));
    EXPECT_EQ(CSize(10, 20), image.size());
    EXPECT_TRUE(sameColour(kBlue, colourOf(image, 2, 2), 0));
    // An unloaded image takes the new part when it is read again.
    image.unload();
    image.setSourceRect(CPosition(0, 0, 10, 10));
    image.reload();
    EXPECT_EQ(CSize(10, 10), image.size());
    EXPECT_TRUE(sameColour(kRed, colourOf(image, 2, 2), 0));

    CImage wide(40, 20, 0xFF0000FFu);
    CImage matched;
    wide.resizeToMatch(CImage(10, 10, 0xFF00FF00u), matched);
    EXPECT_EQ(CSize(10, 5), matched.size());
    CImage tall(20, 40, 0xFF0000FFu);
    tall.resizeToMatch(CImage(10, 10, 0xFF00FF00u), matched);
    EXPECT_EQ(CSize(5, 10), matched.size());
}
