// The two back ends draw the same skinned control alike: a button's state
// rows grabbed from a widget and from a Qt Quick item, compared within a
// small tolerance; and the Qt Quick progress bar's fill against its strip.

#include <cstdlib>
#include <memory>

#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iprogressbar.h"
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

}  // namespace
}  // namespace scl
}  // namespace Poker
