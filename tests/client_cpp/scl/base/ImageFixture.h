#pragma once

// Pictures for the image tests, made at test time: plain ones drawn with Qt,
// animations and misnamed files written by ImageMagick's convert. Every test
// gets a fresh folder and empty image caches, and a screen of ratio 1 unless
// it asks for another.

#include <gtest/gtest.h>

#include <initializer_list>

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "scl/base/sclimage.h"

#include "BaseTestUtil.h"

namespace scltest {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kClear(0, 0, 0, 0);

}  // namespace scltest

class ImageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        Poker::scl::CImage::clearCaches();
        Poker::scl::CImage::setScreenPixelRatioOverride(1.0);
    }
    void TearDown() override {
        Poker::scl::CImage::clearCaches();
        Poker::scl::CImage::setScreenPixelRatioOverride(0.0);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    tvl::base::CStringUtf8 file(const QString& name) const { return scltest::utf8(path(name)); }

    // A picture of vertical stripes of equal width, one per colour.
    QString stripes(const QString& name, int width, int height, std::initializer_list<QColor> colours) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const int n = static_cast<int>(colours.size());
        int i = 0;
        for (const QColor& colour : colours) {
            const int left = width * i / n;
            const int right = width * (i + 1) / n;
            painter.fillRect(left, 0, right - left, height, colour);
            ++i;
        }
        painter.end();
        EXPECT_TRUE(image.save(path(name), "PNG"));
        return path(name);
    }

    QString solid(const QString& name, int width, int height, const QColor& colour) {
        return stripes(name, width, height, {colour});
    }

    // Runs ImageMagick's convert in the test folder; a failure fails the test.
    void convert(const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral("convert"), arguments);
        ASSERT_TRUE(process.waitForFinished(20000)) << "convert did not finish";
        ASSERT_EQ(0, process.exitCode()) << process.readAllStandardError().constData();
    }

    static QColor pixelAt(const QPixmap& pixmap, int x, int y) { return pixmap.toImage().pixelColor(x, y); }

    QTemporaryDir m_dir;
};

// Compares colours channel by channel within a small tolerance, since
// smooth scaling blends at edges.
inline ::testing::AssertionResult sameColour(const QColor& expected, const QColor& actual, int tolerance = 3) {
    const int d = std::max({std::abs(expected.red() - actual.red()), std::abs(expected.green() - actual.green()),
                            std::abs(expected.blue() - actual.blue()), std::abs(expected.alpha() - actual.alpha())});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected.name(QColor::HexArgb).toStdString() << ", got "
                                         << actual.name(QColor::HexArgb).toStdString();
}
