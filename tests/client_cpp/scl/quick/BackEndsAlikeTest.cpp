// The two back ends draw the same skinned control alike: a button's state
// rows, progress bars over several ranges and a label with a shadowed font,
// grabbed from a widget and from a Qt Quick item and compared within a small
// tolerance; and the Qt Quick progress bar's fill against its strip.

#include <cstdlib>
#include <memory>

#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iprogressbar.h"
#include "scl/ui/istatic.h"
#include "scl/ui/quick/sclquickwindow.h"
#include "scl/ui/widgets/sclwidgetwindow.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

class CNoClicks : public IButtonEvents {
public:
    void buttonClicked(IButton*) override {}
};

bool close(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class BackEndsAlikeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_widget.resize(200, 100);
        m_widgetParent = std::make_unique<CWidgetWindow>(&m_widget, false);
        m_window.resize(200, 100);
        m_window.setColor(Qt::white);
        m_quickParent = std::make_unique<CQuickWindow>(&m_window, false);
        m_window.show();
        ASSERT_TRUE(quicktest::waitFor([&]() { return m_window.isExposed(); }));
    }
    QImage grab(IWindow* window) {
        CImage image;
        EXPECT_TRUE(window->grab(image, CPoint(0, 0)));
        return image.getPixmap().toImage();
    }
    IWindow* parentFor(WindowingSubsystem kind) {
        return kind == WindowingSubsystem::wsWidgets ? static_cast<IWindow*>(m_widgetParent.get())
                                                     : static_cast<IWindow*>(m_quickParent.get());
    }

    QWidget m_widget;
    QQuickWindow m_window;
    std::unique_ptr<CWidgetWindow> m_widgetParent;
    std::unique_ptr<CQuickWindow> m_quickParent;
    CNoClicks m_events;
};

TEST_F(BackEndsAlikeTest, AButtonShowsTheSameStateRowOnBothBackEnds) {
    const WindowingSubsystem kinds[] = {WindowingSubsystem::wsWidgets, WindowingSubsystem::wsQuick};
    for (const bool pushed : {false, true}) {
        QColor seen[2];
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            std::unique_ptr<IButton> button(IButton::createInstance(kinds[k], &m_events));
            button->applySkin(quicktest::makeStrip(40, 20, 2), parentFor(kinds[k]), CPosition(0, 0, 40, 20, 0, 0),
                              CStringUtf8(), CFont(), 0, 1);
            button->setPushed(pushed);
            quicktest::processEvents();
            const QImage image = grab(WIN(button.get()));
            ASSERT_FALSE(image.isNull());
            seen[k] = image.pixelColor(image.width() / 2, image.height() / 2);
            EXPECT_TRUE(close(seen[k], quicktest::stripColour(pushed ? 1 : 0), 2))
                << seen[k].name().toStdString();
        }
        EXPECT_TRUE(close(seen[0], seen[1], 2)) << seen[0].name().toStdString() << " " << seen[1].name().toStdString();
    }
}

TEST_F(BackEndsAlikeTest, AQuickProgressBarShowsItsFillRowUpToTheValueAndTheEmptyRowBeyond) {
    std::unique_ptr<IProgressBar> bar(IProgressBar::createInstance(WindowingSubsystem::wsQuick, 0));
    // Row 0 the empty bar, row 1 the fill.
    bar->m_images.loadImage(quicktest::makeStrip(100, 20, 2), 1, 2);
    bar->applySkin(m_quickParent.get(), CPosition(0, 0, 100, 20, 0, 0), CFont(), 0, 2);
    bar->setMinimum(0);
    bar->setMaximum(100);
    bar->setValue(50);
    quicktest::processEvents();
    const QImage image = grab(WIN(bar.get()));
    ASSERT_FALSE(image.isNull());
    const QColor filled = image.pixelColor(image.width() / 4, image.height() / 2);
    const QColor empty = image.pixelColor(image.width() * 3 / 4, image.height() / 2);
    EXPECT_TRUE(close(filled, quicktest::stripColour(1), 2)) << filled.name().toStdString();
    EXPECT_TRUE(close(empty, quicktest::stripColour(0), 2)) << empty.name().toStdString();
    // An empty range fills nothing.
    bar->setMaximum(0);
    quicktest::processEvents();
    const QImage none = grab(WIN(bar.get()));
    EXPECT_TRUE(close(none.pixelColor(none.width() / 4, none.height() / 2), quicktest::stripColour(0), 2));
}


// How many pixels of two pictures of one size differ by more than the
// tolerance in a channel, and in how many columns they lie.
struct CPictureDifference {
    int pixels = 0;
    int columns = 0;
};

CPictureDifference differenceOf(const QImage& a, const QImage& b, int tolerance) {
    CPictureDifference difference;
    for (int x = 0; x < a.width(); ++x) {
        bool column = false;
        for (int y = 0; y < a.height(); ++y) {
            if (!close(a.pixelColor(x, y), b.pixelColor(x, y), tolerance)) {
                ++difference.pixels;
                column = true;
            }
        }
        if (column) ++difference.columns;
    }
    return difference;
}

TEST_F(BackEndsAlikeTest, AProgressBarFillsAlikeOnBothBackEndsForEveryRange) {
    struct CRangeCase {
        int minimum;
        int maximum;
        int value;
        int filledWidth;  // of a bar 101 pixels wide
    };
    const CRangeCase cases[] = {
        {0, 100, 0, 0}, {0, 100, 30, 30}, {0, 100, 100, 101}, {0, 200, 50, 25}, {-50, 50, 0, 50}, {7, 7, 7, 0},
    };
    const WindowingSubsystem kinds[] = {WindowingSubsystem::wsWidgets, WindowingSubsystem::wsQuick};
    for (const CRangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " at " << c.value);
        QImage pictures[2];
        for (int k = 0; k < 2; ++k) {
            std::unique_ptr<IProgressBar> bar(IProgressBar::createInstance(kinds[k], 1));
            // Row 0 the empty bar, row 1 the fill.
            bar->m_images.loadImage(quicktest::makeStrip(101, 20, 2), 1, 2);
            bar->applySkin(parentFor(kinds[k]), CPosition(0, 0, 101, 20, 0, 0), CFont(), 0, 2);
            bar->setMinimum(-1000);
            bar->setMaximum(c.maximum);
            bar->setMinimum(c.minimum);
            bar->setValue(c.value);
            quicktest::processEvents();
            pictures[k] = grab(WIN(bar.get()));
            ASSERT_EQ(QSize(101, 20), pictures[k].size()) << k;
        }
        // The widget bar is the reference: filled up to the truncated width.
        const QImage& widget = pictures[0];
        for (int x : {0, c.filledWidth - 1, c.filledWidth, 100}) {
            if (x < 0 || x > 100) continue;
            const int row = x < c.filledWidth ? 1 : 0;
            EXPECT_TRUE(close(widget.pixelColor(x, 10), quicktest::stripColour(row), 2))
                << "x " << x << ": " << widget.pixelColor(x, 10).name().toStdString();
        }
        // Qt Quick fills by a real width: only the column the edge cuts may differ.
        const CPictureDifference difference = differenceOf(pictures[0], pictures[1], 3);
        EXPECT_LE(difference.columns, 1) << difference.pixels << " pixels differ";
    }
}

// The pixels of a picture near a colour.
QRegion pixelsNear(const QImage& image, const QColor& colour, int tolerance) {
    QRegion region;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (close(image.pixelColor(x, y), colour, tolerance)) region += QRect(x, y, 1, 1);
        }
    }
    return region;
}

int areaOf(const QRegion& region) {
    int area = 0;
    for (const QRect& rect : region) area += rect.width() * rect.height();
    return area;
}

TEST_F(BackEndsAlikeTest, ALabelWithAShadowPlacesItsTextAlikeOnBothBackEnds) {
    CFont font;
    font.setSize(20);
    font.setBold(true);
    font.setColor(0xFFFFFFFFu);
    font.setShadowColor(0xFF000000u);
    font.setShadowOffset(CPoint(3, 3));
    const WindowingSubsystem kinds[] = {WindowingSubsystem::wsWidgets, WindowingSubsystem::wsQuick};
    struct CAnchorCase {
        int horizontal;
        int vertical;
        CTextOffsets offsets;
        const char* text;
    };
    const CAnchorCase cases[] = {
        {1, 1, {}, "Fold"},
        {0, 0, {}, "Fold"},
        {2, 2, {}, "Fold"},
        {0, 0, {12, 6, 0, 0}, "Fold"},
        {2, 2, {0, 0, 14, 5}, "Fold"},
        {0, 1, {}, "Fold the hand"},  // elided at the right
    };
    for (const CAnchorCase& anchors : cases) {
        SCOPED_TRACE(testing::Message() << anchors.text << " anchors " << anchors.horizontal << "," << anchors.vertical << " offsets "
                                        << anchors.offsets.left << "," << anchors.offsets.top << ","
                                        << anchors.offsets.right << "," << anchors.offsets.bottom);
        QImage pictures[2];
        for (int k = 0; k < 2; ++k) {
            std::unique_ptr<IStatic> label(IStatic::createInstance(kinds[k]));
            CPosition position(0, 0, 120, 40, anchors.horizontal, anchors.vertical);
            position.widthSet = position.heightSet = true;
            WIN(label.get())->setTextOffsets(anchors.offsets);
            label->applySkin(quicktest::makeStrip(120, 40, 1), parentFor(kinds[k]), position,
                             CStringUtf8(anchors.text), font, 0, 3);
            quicktest::processEvents();
            pictures[k] = grab(WIN(label.get()));
            ASSERT_EQ(QSize(120, 40), pictures[k].size()) << k;
        }
        const QRegion text[2] = {pixelsNear(pictures[0], Qt::white, 40), pixelsNear(pictures[1], Qt::white, 40)};
        const QRect box[2] = {text[0].boundingRect(), text[1].boundingRect()};
        ASSERT_GT(areaOf(text[0]), 200);
        // The same glyphs at the same place: the boxes agree within a pixel or
        // two (the back ends rasterise text differently) and most text
        // pixels coincide.
        EXPECT_LE(std::abs(box[0].left() - box[1].left()), 2);
        EXPECT_LE(std::abs(box[0].top() - box[1].top()), 2);
        EXPECT_LE(std::abs(box[0].width() - box[1].width()), 2);
        EXPECT_LE(std::abs(box[0].height() - box[1].height()), 2);
        const int apart = areaOf(text[0].xored(text[1]));
        EXPECT_LT(apart * 4, areaOf(text[0])) << apart << " of " << areaOf(text[0]) << " text pixels apart";
        // The widget painter lays the font's shadow three pixels down and right
        // of the text; Qt Quick labels draw no text shadow.
        const QRegion shadow = pixelsNear(pictures[0], Qt::black, 40);
        EXPECT_GT(areaOf(shadow), areaOf(text[0]) / 3);
        EXPECT_EQ(box[0].translated(3, 3).bottomRight(), shadow.boundingRect().bottomRight());
    }
}

TEST_F(BackEndsAlikeTest, AProgressBarShowsItsValueTextAtTheSamePlaceOnBothBackEnds) {
    const WindowingSubsystem kinds[] = {WindowingSubsystem::wsWidgets, WindowingSubsystem::wsQuick};
    CFont font;
    font.setSize(14);
    font.setBold(true);
    QRegion text[2];
    for (int k = 0; k < 2; ++k) {
        std::unique_ptr<IProgressBar> bar(IProgressBar::createInstance(kinds[k], 1));
        bar->m_images.loadImage(quicktest::makeStrip(120, 24, 2), 1, 2);
        bar->applySkin(parentFor(kinds[k]), CPosition(0, 0, 120, 24, 0, 0), font, 0, 2);
        bar->setTextFormat(CStringUtf8("%1%%"));
        bar->setValue(42);
        EXPECT_FALSE(bar->isTextVisible()) << k;
        bar->setTextVisible(true);
        quicktest::processEvents();
        const QImage picture = grab(WIN(bar.get()));
        ASSERT_EQ(QSize(120, 24), picture.size()) << k;
        text[k] = pixelsNear(picture, Qt::black, 60);
    }
    // "42%" in black, centred on the bar: the same box within two pixels.
    const QRect box[2] = {text[0].boundingRect(), text[1].boundingRect()};
    ASSERT_GT(areaOf(text[0]), 40);
    EXPECT_GT(box[0].width(), 20);
    for (int edge = 0; edge < 4; ++edge) {
        const int a[] = {box[0].left(), box[0].top(), box[0].right(), box[0].bottom()};
        const int b[] = {box[1].left(), box[1].top(), box[1].right(), box[1].bottom()};
        EXPECT_LE(std::abs(a[edge] - b[edge]), 2) << "edge " << edge;
    }
    EXPECT_LE(std::abs((box[0].left() + box[0].right()) - 119), 3);
}

}  // namespace
}  // namespace scl
}  // namespace Poker
