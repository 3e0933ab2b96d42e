// Texts drawn into pictures: the graphics text, the noisy text of the human
// check and the glyph arrows of the date picker's calendar.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include "UiTestSupport.h"
#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagewithpoint.h"
#include "scl/ui/inoisygraphicstext.h"
#include "scl/ui/sclgraphicstext.h"
#include "scl/ui/widgets/scldatetimepicker.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclnoisygraphicstext.h"

namespace Poker {
namespace scl {
namespace gtext_test {

using tvl::base::CStringUtf8;

constexpr std::uint32_t kRed = 0xFF0000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

CPosition fixedAt(int x, int y, int width, int height, unsigned hAnchor = 0, unsigned vAnchor = 0) {
    CPosition position(x, y, width, height, hAnchor, vAnchor);
    position.widthSet = true;
    position.heightSet = true;
    return position;
}

CFont sizedFont(double points, std::uint32_t colour) {
    CFont font;
    font.setSize(points);
    font.setColor(colour);
    return font;
}

// The box around every pixel that is not fully transparent; null when none.
QRect inkOf(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

int inkCount(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
    }
    return count;
}

TEST(GraphicsText, SizesItselfFromItsTextUnlessTheSizeIsGiven) {
    CGraphicsText free(CStringUtf8("Table 12"));
    EXPECT_GT(free.m_position.width, 0);
    EXPECT_GT(free.m_position.height, 0);
    EXPECT_EQ(free.m_position.getSize(), free.m_originalPosition.getSize());
    EXPECT_EQ(1, free.getLineCount());
    const CSize oneLine = free.m_position.getSize();

    // A longer text and a second line grow the box; -1 until measured again.
    free.invalidateSize();
    free.setText(CStringUtf8("Table 12, seat 4\nsecond line"));
    EXPECT_GT(free.m_position.width, oneLine.width);
    EXPECT_GT(free.m_position.height, oneLine.height);
    EXPECT_EQ(2, free.getLineCount());

    // Given sizes stay whatever the text.
    CGraphicsText fixed(CStringUtf8("a very long text that would not fit"), fixedAt(5, 6, 40, 12));
    EXPECT_EQ(CSize(40, 12), fixed.m_position.getSize());
    fixed.setText(CStringUtf8("x"));
    EXPECT_EQ(CSize(40, 12), fixed.m_position.getSize());

    // A given width wraps a text of several lines; the height follows it.
    CPosition widthOnly(0, 0, 60, 0, 0, 0);
    widthOnly.widthSet = true;
    CGraphicsText wrapped(CStringUtf8("one two three four five six seven\nend"), widthOnly);
    EXPECT_EQ(60, wrapped.m_position.width);
    EXPECT_GT(wrapped.getLineCount(), 2);
    EXPECT_GT(wrapped.m_position.height, 2 * oneLine.height);

    // A bigger font re-measures.
    CGraphicsText big(CStringUtf8("Table 12"));
    big.setFont(sizedFont(30, kBlack));
    EXPECT_GT(big.m_position.height, oneLine.height);
}

TEST(GraphicsText, UpperCaseAppliesToSetTextOnly) {
    CGraphicsText text;
    text.setUpperCase(true);
    text.setText(CStringUtf8("pot: 1,000"));
    EXPECT_EQ(CStringUtf8("POT: 1,000"), text.getText());
    text.setTextRaw(CStringUtf8("pot: 1,000"));
    EXPECT_EQ(CStringUtf8("pot: 1,000"), text.getText());
}

TEST(GraphicsText, CopyTakesFontsTextAndPlaceButNotTheStretchRules) {
    CGraphicsText source(CStringUtf8("Blinds"), fixedAt(10, 20, 80, 16, 1, 2));
    CResizeInfo rule;
    rule.m_widthMode = CResizeInfo::rmProportional;
    source.setResizeInfo(rule);
    source.setFont(sizedFont(14, kRed));
    source.setFontHover(sizedFont(15, kWhite));
    source.setAdjustFont(true);
    source.setTextOffsets(1, 2, 3, 4);

    const CGraphicsText copy(source);
    EXPECT_EQ(CStringUtf8("Blinds"), copy.getText());
    EXPECT_EQ(source.m_position, copy.m_position);
    EXPECT_EQ(kRed, copy.getFont().getColor());
    EXPECT_EQ(kWhite, copy.getFontHover().getColor());
    EXPECT_TRUE(copy.isAdjustFont());
    EXPECT_EQ(3, copy.getTextOffsets().right);
    EXPECT_EQ(CResizeInfo::rmFixed, copy.m_resizeInfo.m_widthMode);
    EXPECT_EQ(CResizeInfo::rmProportional, source.m_resizeInfo.m_widthMode);
}

TEST(GraphicsText, AnchorsPlaceTheTextInItsBox) {
    struct {
        unsigned h, v;
    } const anchors[] = {{0, 0}, {1, 1}, {2, 2}, {2, 0}};
    for (const auto& a : anchors) {
        // The box fills the picture; the anchor point depends on the anchors.
        const int x = a.h == 0 ? 0 : a.h == 1 ? 100 : 200;
        const int y = a.v == 0 ? 0 : a.v == 1 ? 40 : 80;
        CGraphicsText text(CStringUtf8("Ante"), fixedAt(x, y, 200, 80, a.h, a.v));
        text.setFont(sizedFont(12, kRed));
        CImage image(200, 80, 0u);
        text.drawTo(image);
        const QRect ink = inkOf(image.getPixmap().toImage());
        ASSERT_FALSE(ink.isNull()) << a.h << a.v;
        const CPoint offset = text.getTopLeftTextOffset();
        if (a.h == 0 && a.v == 0) {
            EXPECT_EQ(CPoint(0, 0), offset);
            EXPECT_LT(ink.left(), 10);
            EXPECT_LT(ink.top(), 10);
        }
        if (a.h == 1) {
            EXPECT_NEAR(100, ink.center().x(), 4);
            EXPECT_NEAR(40, ink.center().y(), 6);
        }
        if (a.h == 2) {
            EXPECT_GT(ink.right(), 185);
            EXPECT_GT(offset.x, 100);
        }
        if (a.v == 2) {
            EXPECT_GT(ink.bottom(), 65);
            EXPECT_GT(offset.y, 40);
        }
        if (a.h != 0) {
            // The measured offset is where the drawing starts (within the
            // side bearing of the first glyph and the text's widening).
            EXPECT_LE(offset.x, ink.left());
        }
    }
}

TEST(GraphicsText, DrawingIntoAGivenPlaceUsesTheFontColourAndAlignment) {
    CGraphicsText text(CStringUtf8("Fold"));
    text.setFont(sizedFont(12, kRed));
    CImage image(120, 40, 0u);
    text.drawTo(image, CPosition(120, 20, 60, 40, 2, 1));  // anchored at its right middle
    const QImage picture = image.getPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect ink = inkOf(picture);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), 60);
    EXPECT_GT(ink.right(), 110);
    EXPECT_NEAR(20, ink.center().y(), 4);
    // Antialiased edges aside, the ink is the font's red.
    int red = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) == 255) {
                EXPECT_EQ(qRgb(255, 0, 0), qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
                ++red;
            }
        }
    }
    EXPECT_GT(red, 0);
}

TEST(GraphicsText, TextOnAVectorPictureSurvivesItsRendering) {
    const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"30\" viewBox=\"0 0 80 30\">"
                         "<rect width=\"80\" height=\"30\" fill=\"#0000ff\"/></svg>");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("felt.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg);
    file.close();
    CImage image;
    ASSERT_TRUE(image.load(Poker::common::fromQString(path)));
    ASSERT_TRUE(image.isVector());
    CGraphicsText text(CStringUtf8("WWW"), fixedAt(40, 15, 80, 30, 1, 1));
    text.setFont(sizedFont(14, kRed));
    text.drawTo(image);
    // The painted pixmap is now the picture: no later rendering of the
    // drawing can lose the text.
    EXPECT_FALSE(image.isVector());
    const QImage picture = image.getPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) red += qRed(picture.pixel(x, y)) > 200 ? 1 : 0;
    }
    EXPECT_GT(red, 10);
    EXPECT_EQ(qRgb(0, 0, 255), picture.pixel(1, 1));
}

TEST(GraphicsText, NothingIsDrawnWithoutTextOrPicture) {
    CGraphicsText empty(fixedAt(0, 0, 50, 20));
    CImage image(50, 20, 0u);
    empty.drawTo(image);
    empty.drawTo(image, fixedAt(0, 0, 50, 20));
    EXPECT_TRUE(inkOf(image.getPixmap().toImage()).isNull());

    CGraphicsText text(CStringUtf8("x"), fixedAt(0, 0, 50, 20));
    CImage null;
    text.drawTo(null);
    text.drawTo(null, fixedAt(0, 0, 50, 20));
    EXPECT_TRUE(null.isNull());
}

TEST(GraphicsText, TextFromOthersIsDrawnAsTypedUnlessMarkedOwnRichText) {
    const CStringUtf8 nick("<b>Shark</b>");
    CGraphicsText plain(nick, fixedAt(0, 0, 300, 30));
    plain.setFont(sizedFont(12, kRed));
    CImage plainImage(300, 30, 0u);
    plain.drawTo(plainImage);
    CGraphicsText own(nick, fixedAt(0, 0, 300, 30));
    own.setFont(sizedFont(12, kRed));
    own.setOwnRichText(true);
    CImage ownImage(300, 30, 0u);
    own.drawTo(ownImage);
    // The tags drawn as characters make the plain picture clearly wider.
    EXPECT_GT(inkOf(plainImage.getPixmap().toImage()).width(),
              inkOf(ownImage.getPixmap().toImage()).width() + 20);
}

TEST(GraphicsText, ImageWithPointKeepsItsPointWhenGivenAPicture) {
    CImageWithPoint placed(CPoint(7, 9));
    placed = CImage(30, 10, kRed);
    EXPECT_EQ(7, placed.x);
    EXPECT_EQ(9, placed.y);
    EXPECT_EQ(30, placed.width());
}

class CCheckForm : public CWidgetForm {
public:
    CCheckForm() {
        createTopLevelForm(nullptr);
        qWidget()->resize(300, 200);
        qWidget()->show();
    }
};

std::unique_ptr<INoisyGraphicsText> makeNoisy(CCheckForm& form, std::uint32_t colour) {
    std::unique_ptr<INoisyGraphicsText> noisy(INoisyGraphicsText::createInstance(WindowingSubsystem::wsWidgets));
    auto* label = dynamic_cast<IStatic*>(noisy.get());
    label->applySkin(&form, fixedAt(10, 10, 90, 30), CStringUtf8(), sizedFont(14, colour), 0, 5);
    return noisy;
}

QImage shownPicture(INoisyGraphicsText& noisy) {
    const CImage* shown = dynamic_cast<IStatic&>(noisy).currentImage();
    return shown != nullptr ? shown->getPixmap().toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

TEST(NoisyGraphicsText, OnlyWidgetsHaveIt) {
    EXPECT_EQ(nullptr, INoisyGraphicsText::createInstance(WindowingSubsystem::wsQuick));
}

TEST(NoisyGraphicsText, TheTextBecomesTheLabelsOnlyPicture) {
    CCheckForm form;
    auto noisy = makeNoisy(form, kRed);
    noisy->setText(CStringUtf8("7K3Q"));
    EXPECT_EQ(CStringUtf8("7K3Q"), WIN(dynamic_cast<IStatic&>(*noisy)).getText());
    noisy->renderImage();
    const QImage first = shownPicture(*noisy);
    ASSERT_EQ(QSize(90, 30), first.size());
    const QRect ink = inkOf(first);
    ASSERT_FALSE(ink.isNull());
    EXPECT_LT(ink.left(), 10);  // left and top aligned
    EXPECT_LT(ink.top(), 10);
    EXPECT_EQ(1, dynamic_cast<IStatic&>(*noisy).m_images.cols());
    EXPECT_EQ(1, dynamic_cast<IStatic&>(*noisy).m_images.rows());

    // The owner clears the text: the picture stays.
    noisy->setText(CStringUtf8());
    EXPECT_EQ(first, shownPicture(*noisy));

    // A second render replaces the picture entirely.
    noisy->setText(CStringUtf8("1"));
    noisy->renderImage();
    EXPECT_LT(inkCount(shownPicture(*noisy)), inkCount(first));

    // The label shows it.
    auto* widget = qobject_cast<QWidget*>(WIN(dynamic_cast<IStatic&>(*noisy)).qObject());
    const QImage grabbed = widget->grab().toImage();
    EXPECT_EQ(QSize(90, 30), grabbed.size());
}

TEST(NoisyGraphicsText, BackgroundIsDrawnUnderTheText) {
    CCheckForm form;
    auto noisy = makeNoisy(form, kRed);
    noisy->m_background = CImage(120, 40, 0xFF00FF00u);
    noisy->setText(CStringUtf8("AB"));
    noisy->renderImage();
    const QImage picture = shownPicture(*noisy);
    ASSERT_EQ(QSize(120, 40), picture.size());
    EXPECT_EQ(qRgb(0, 255, 0), picture.pixel(119, 39));
    EXPECT_EQ(QColor(0, 255, 0), noisy->m_background.getPixmap().toImage().pixelColor(5, 5));  // the original untouched
}

// Renders the empty text with noise in one second of the clock; the time
// is read around it so that a render across a second boundary is retried.
QImage noiseOnly(INoisyGraphicsText& noisy, std::time_t& second) {
    for (;;) {
        const std::time_t before = std::time(nullptr);
        noisy.renderImage();
        QImage picture = shownPicture(noisy);
        if (std::time(nullptr) == before) {
            second = before;
            return picture;
        }
    }
}

TEST(NoisyGraphicsText, NoiseIsShadesOfTheTextColourSeededBySecond) {
    struct {
        std::uint32_t colour;
        int minChannel, maxChannel;
        bool grey;
    } const colours[] = {{kWhite, 160, 254, true}, {kBlack, 0, 0, true}, {kRed, 160, 254, false}};
    for (const auto& c : colours) {
        CCheckForm form;
        auto noisy = makeNoisy(form, c.colour);
        noisy->m_noise = true;
        std::time_t second = 0;
        const QImage picture = noiseOnly(*noisy, second);
        ASSERT_EQ(QSize(90, 30), picture.size());
        const int dots = inkCount(picture);
        EXPECT_GT(dots, 300);  // 30 x 15 = 450 dots, some on the same pixel
        EXPECT_LE(dots, 450);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                if (qAlpha(pixel) == 0) continue;
                EXPECT_EQ(255, qAlpha(pixel));
                EXPECT_GE(qRed(pixel), c.minChannel);
                EXPECT_LE(qRed(pixel), c.maxChannel);
                if (c.grey) {
                    EXPECT_EQ(qRed(pixel), qGreen(pixel));
                    EXPECT_EQ(qRed(pixel), qBlue(pixel));
                } else {
                    EXPECT_EQ(0, qGreen(pixel));
                    EXPECT_EQ(0, qBlue(pixel));
                }
            }
        }
        // Within one second the pattern repeats.
        std::time_t again = 0;
        const QImage repeat = noiseOnly(*noisy, again);
        if (again == second) {
            EXPECT_EQ(picture, repeat);
        }
    }
    // Without noise an empty text leaves a blank picture.
    CCheckForm form;
    auto quiet = makeNoisy(form, kWhite);
    quiet->renderImage();
    EXPECT_EQ(0, inkCount(shownPicture(*quiet)));
}

TEST(NoisyGraphicsText, OnePositionPlacesTextAndLabelStretchRulesAreTheLabels) {
    CCheckForm form;
    auto noisy = makeNoisy(form, kRed);
    auto& label = dynamic_cast<IStatic&>(*noisy);
    const CPosition place = fixedAt(40, 50, 100, 24);
    CTRL(label).setPosition(place);
    EXPECT_EQ(place, noisy->m_position);
    EXPECT_EQ(place, CTRL(label).m_position);
    auto* widget = qobject_cast<QWidget*>(WIN(label).qObject());
    EXPECT_EQ(QRect(40, 50, 100, 24), widget->geometry());

    const CPosition other = fixedAt(5, 6, 70, 20);
    static_cast<CGraphicsText&>(*noisy).setPosition(other);
    EXPECT_EQ(other, CTRL(label).m_position);
    EXPECT_EQ(QRect(5, 6, 70, 20), widget->geometry());

    CResizeInfo rule;
    rule.m_widthMode = CResizeInfo::rmProportional;
    static_cast<CGraphicsText&>(*noisy).setResizeInfo(rule);
    EXPECT_EQ(CResizeInfo::rmProportional, CTRL(label).m_resizeInfo.m_widthMode);
    EXPECT_EQ(CResizeInfo::rmProportional, CTRL(label).m_resizeInfoAlt.m_widthMode);
    EXPECT_EQ(CResizeInfo::rmFixed, noisy->m_resizeInfo.m_widthMode);

    // The label's font is the text's.
    WIN(label).setFont(sizedFont(20, kWhite));
    EXPECT_EQ(kWhite, noisy->getFont().getColor());
}

class CDatePage : public CWidgetForm, public IDateTimePickerEvents {
public:
    CDatePage() {
        createTopLevelForm(nullptr);
        qWidget()->resize(300, 200);
        qWidget()->show();
    }
};

// Ink on the left half against ink on the right half of an icon whose
// background is the given colour: a right-pointing triangle is broad on the left.
bool pointsRight(const QImage& picture, QRgb background) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int left = 0;
    int right = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == background) continue;
            (x < image.width() / 2 ? left : right) += 1;
        }
    }
    return left > right;
}

TEST(DateTimePickerArrows, GlyphsTakeTheNavigationButtonsColoursAndFont) {
    CDatePage page;
    std::unique_ptr<IDateTimePicker> picker(IDateTimePicker::createInstance(0, &page, IDateTimePicker::dkDate));
    picker->create(&page, fixedAt(10, 10, 150, 24), CFont(), 0, 30);
    auto* edit = qobject_cast<QtCustomDateTimePicker*>(WIN(*picker).qObject());
    dynamic_cast<CWidgetDateTimePicker*>(picker.get())->setCalendarStyleSheet(CStringUtf8("QWidget { }"));
    QtCustomCalendarProxyStyle* style = edit->calendarStyle();
    ASSERT_NE(nullptr, style);
    QCalendarWidget* calendar = edit->calendarWidget();
    auto* next = calendar->findChild<QToolButton*>("qt_calendar_nextmonth");
    ASSERT_NE(nullptr, next);
    QPalette palette = next->palette();
    palette.setColor(QPalette::ButtonText, QColor(255, 0, 0));
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    next->setPalette(palette);
    next->setIconSize(QSize(24, 20));
    QWidget* bar = next->parentWidget();

    const QImage right = style->standardIcon(QStyle::SP_ArrowRight, nullptr, bar).pixmap(QSize(24, 20)).toImage();
    ASSERT_EQ(QSize(24, 20), right.size());
    EXPECT_EQ(qRgb(0, 0, 255), right.pixel(0, 0) | 0xFF000000u);
    EXPECT_TRUE(pointsRight(right, right.pixel(0, 0)));
    // The glyph is red on blue, centred.
    const QImage argb = right.convertToFormat(QImage::Format_ARGB32);
    bool redInk = false;
    for (int x = 0; x < argb.width(); ++x) redInk = redInk || qRed(argb.pixel(x, 10)) > 200;
    EXPECT_TRUE(redInk);

    // Right to left: the widget asks for the left arrow for its next-month
    // button and still gets the right-pointing glyph in that button's style.
    bar->setLayoutDirection(Qt::RightToLeft);
    const QImage mirrored = style->standardIcon(QStyle::SP_ArrowLeft, nullptr, bar).pixmap(QSize(24, 20)).toImage();
    ASSERT_EQ(QSize(24, 20), mirrored.size());
    EXPECT_TRUE(pointsRight(mirrored, mirrored.pixel(0, 0)));
    EXPECT_EQ(qRgb(0, 0, 255), mirrored.pixel(0, 0) | 0xFF000000u);
    bar->setLayoutDirection(Qt::LeftToRight);
    const QImage previous = style->standardIcon(QStyle::SP_ArrowLeft, nullptr, bar).pixmap(QSize(24, 20)).toImage();
    EXPECT_FALSE(pointsRight(previous, previous.pixel(0, 0)));

    // The glyph takes the button's font.
    next->setIconSize(QSize(60, 60));
    const auto glyphHeight = [&](int pixels) {
        QFont font = next->font();
        font.setPixelSize(pixels);
        next->setFont(font);
        const QImage icon = style->standardIcon(QStyle::SP_ArrowRight, nullptr, bar).pixmap(QSize(60, 60)).toImage();
        const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
        int top = argb.height();
        int bottom = -1;
        for (int y = 0; y < argb.height(); ++y) {
            for (int x = 0; x < argb.width(); ++x) {
                if (qRed(argb.pixel(x, y)) > 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return bottom - top + 1;
    };
    const int small = glyphHeight(10);
    const int large = glyphHeight(40);
    EXPECT_GT(small, 0);
    EXPECT_GT(large, 2 * small);
}

}  // namespace gtext_test
}  // namespace scl
}  // namespace Poker
