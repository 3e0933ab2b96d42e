#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include "../gui/base/SkinTestUtil.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclposition.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

using namespace Poker;
using tvl::base::CStringUtf8;

namespace {

// A picture in one colour, with its column `stripe` in another.
QByteArray png(int width, int height, QRgb colour, int stripe = -1, QRgb stripeColour = 0) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    if (stripe >= 0)
        for (int y = 0; y < height; ++y) image.setPixel(stripe, y, stripeColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QRgb pixel(const scl::CImage& image, int x, int y) { return image.getPixmap().toImage().pixel(x, y) | 0xFF000000u; }

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);

TEST(SkinPreview, FilesAndLogoPlacement) {
    skintest::CContentTree tree;
    tree.writeSkin("skins/client/bare");
    scl::CImage preview;
    EXPECT_FALSE(utils::loadSkinPreview(tree.path("skins/client/bare"), scl::CSize(100, 60), preview));

    tree.writeSkin("skins/client/same");
    tree.write("skins/client/same/preview.png", png(100, 60, kRed));
    tree.write("skins/client/same/logo.png", png(100, 60, kBlue));
    ASSERT_TRUE(utils::loadSkinPreview(tree.path("skins/client/same"), scl::CSize(100, 60), preview));
    EXPECT_EQ(pixel(preview, 0, 0), kBlue);
    EXPECT_EQ(pixel(preview, 99, 59), kBlue);

    // Two pixels larger each way: drawn at (-2, -1), never at the (-1, -1)
    // that would clear the preview.
    tree.writeSkin("skins/client/big");
    tree.write("skins/client/big/preview.png", png(100, 60, kRed));
    tree.write("skins/client/big/logo.png", png(102, 62, kBlue, 1, kGreen));
    ASSERT_TRUE(utils::loadSkinPreview(tree.path("skins/client/big"), scl::CSize(100, 60), preview));
    EXPECT_EQ(preview.size(), scl::CSize(100, 60));
    EXPECT_EQ(pixel(preview, 0, 10), kBlue);

    // A small logo is centred; the logo of the folder above serves a skin without one.
    tree.write("skins/client/logo.png", png(20, 10, kGreen));
    tree.writeSkin("skins/client/small");
    tree.write("skins/client/small/preview.png", png(100, 60, kRed));
    ASSERT_TRUE(utils::loadSkinPreview(tree.path("skins/client/small"), scl::CSize(100, 60), preview));
    EXPECT_EQ(pixel(preview, 50, 30), kGreen);
    EXPECT_EQ(pixel(preview, 39, 30), kRed);
    EXPECT_EQ(pixel(preview, 40, 25), kGreen);
}

TEST(SkinPreview, FromTheLayout) {
    skintest::CContentTree tree;
    tree.writeSkin("skins/client/laid",
                   "<res><preview-image><img src='p.png'/></preview-image>"
                   "<logo-image><img src='l.png'/><pos x='5' y='5'/></logo-image></res>");
    tree.write("skins/client/laid/p.png", png(100, 60, kRed));
    tree.write("skins/client/laid/l.png", png(10, 10, kBlue));
    scl::CImage preview;
    ASSERT_TRUE(utils::loadSkinPreview(tree.path("skins/client/laid"), scl::CSize(100, 60), preview));
    EXPECT_EQ(preview.size(), scl::CSize(100, 60));
    EXPECT_EQ(pixel(preview, 2, 2), kRed);
    EXPECT_EQ(pixel(preview, 10, 10), kBlue);
    EXPECT_EQ(pixel(preview, 16, 16), kRed);
}

}  // namespace
