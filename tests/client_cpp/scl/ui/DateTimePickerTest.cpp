// The date-time picker on the widget back end.

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtTest/QTest>
#include <QtGui/QPainter>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include "UiTestSupport.h"
#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/scldatetimepicker.h"
#include "scl/ui/widgets/sclform.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

class CHistoryPage : public CWidgetForm, public IDateTimePickerEvents {
public:
    CHistoryPage() {
        createTopLevelForm(nullptr);
        qWidget()->resize(300, 200);
        qWidget()->show();
    }
    void dateChanged(IDateTimePicker*) override { ++dates; }
    int dates = 0;
};

std::unique_ptr<IDateTimePicker> makePicker(CHistoryPage& page, unsigned kind) {
    std::unique_ptr<IDateTimePicker> picker(IDateTimePicker::createInstance(0, &page, kind));
    CPosition position(10, 10, 150, 24, 0, 0);
    position.widthSet = position.heightSet = true;
    picker->create(&page, position, CFont(), 0, 30);
    return picker;
}

TEST(DateTimePicker, FormatsComeFromTheLocale) {
    CHistoryPage page;
    EXPECT_EQ(nullptr, IDateTimePicker::createInstance(2, &page, 1));
    EXPECT_THROW(IDateTimePicker::createInstance(0, nullptr, 1), tvl::base::ELogicError);
    auto picker = makePicker(page, IDateTimePicker::dkDate);
    const QLocale locale;
    EXPECT_EQ(Poker::common::fromQString(locale.dateFormat(QLocale::ShortFormat)), picker->m_dateFormat);
    EXPECT_EQ(Poker::common::fromQString(locale.timeFormat(QLocale::LongFormat)), picker->m_timeFormat);
    picker->setTimeFormat(CStringUtf8("HH:mm"));
    EXPECT_EQ(Poker::common::fromQString(locale.timeFormat(QLocale::ShortFormat)), picker->m_timeFormat);
    picker->setDateFormat(CStringUtf8("dd MMMM yyyy"));
    const QString format = Poker::common::toQString(picker->m_dateFormat);
    EXPECT_EQ(4, format.count(QLatin1Char('M')));
    EXPECT_GE(format.count(QLatin1Char('y')), 4);
    EXPECT_EQ(format, qobject_cast<QDateTimeEdit*>(WIN(*picker).qObject())->displayFormat());
}

TEST(DateTimePicker, ComponentSettersKeepDatesValid) {
    CHistoryPage page;
    auto picker = makePicker(page, IDateTimePicker::dkDate);
    picker->setDate(QDate(2026, 4, 10));
    EXPECT_EQ(0, page.dates);
    EXPECT_FALSE(picker->setDay(31));
    EXPECT_EQ(CStringUtf8("2026-04-10"), picker->getDate());
    EXPECT_TRUE(picker->setDay(31, 4, 2026));
    EXPECT_EQ(CStringUtf8("2026-04-30"), picker->getDate());
    picker->setDate(QDate(2026, 1, 30));
    EXPECT_FALSE(picker->setMonth(2));
    EXPECT_FALSE(picker->setYear(CStringUtf8("next")));
    EXPECT_TRUE(picker->setYear(CStringUtf8("2028")));
    EXPECT_EQ(CStringUtf8("2028-01-30"), picker->getDate());
    EXPECT_FALSE(picker->setHour(5));
}

TEST(DateTimePicker, ServerTextsAreUtcAndTheValueSurvivesASecondSkin) {
    CHistoryPage page;
    auto picker = makePicker(page, IDateTimePicker::dkDateTime);
    ASSERT_TRUE(picker->setValueFromUtcText(CStringUtf8("2026-03-05T12:00:00")));
    const QDateTime local = QDateTime(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC).toLocalTime();
    EXPECT_EQ(Poker::common::fromQString(local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))), picker->getDateTime());
    EXPECT_EQ(CStringUtf8("2026-03-05 12:00:00"), picker->getDateTimeUtc());
    EXPECT_FALSE(picker->setValueFromUtcText(CStringUtf8("yesterday")));
    EXPECT_TRUE(picker->setMinute(30));
    const CStringUtf8 before = picker->getDateTime();
    CPosition position(10, 10, 150, 24, 0, 0);
    position.widthSet = position.heightSet = true;
    picker->create(&page, position, CFont(), 0, 30);
    EXPECT_EQ(before, picker->getDateTime());
}

TEST(DateTimePicker, UserChangesAreReported) {
    CHistoryPage page;
    auto picker = makePicker(page, IDateTimePicker::dkDate);
    picker->setDisplayFormat(false, CStringUtf8("yyyy-MM-dd"));
    auto* edit = qobject_cast<QDateTimeEdit*>(WIN(*picker).qObject());
    edit->setFocus();
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(1, page.dates);
}

TEST(DateTimePicker, CalendarStyleSheetShowsTheGridOnlyWithAGridColour) {
    CHistoryPage page;
    auto picker = makePicker(page, IDateTimePicker::dkDate);
    auto* widget = dynamic_cast<CWidgetDateTimePicker*>(picker.get());
    auto* edit = qobject_cast<QtCustomDateTimePicker*>(WIN(*picker).qObject());
    ASSERT_NE(nullptr, edit);
    ASSERT_TRUE(edit->calendarPopup());
    QCalendarWidget* calendar = edit->calendarWidget();
    auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_NE(nullptr, view);
    widget->setCalendarStyleSheet(CStringUtf8("QWidget { color: red; }"));
    EXPECT_FALSE(view->showGrid());
    ASSERT_NE(nullptr, edit->calendarStyle());
    widget->setCalendarStyleSheet(CStringUtf8("QTableView { gridline-color: red; }"));
    EXPECT_TRUE(view->showGrid());
    EXPECT_EQ(QString("QTableView { gridline-color: red; }"), calendar->styleSheet());

    // A time picker has no popup: nothing changes.
    auto time = makePicker(page, IDateTimePicker::dkTime);
    auto* timeEdit = qobject_cast<QtCustomDateTimePicker*>(WIN(*time).qObject());
    dynamic_cast<CWidgetDateTimePicker*>(time.get())->setCalendarStyleSheet(CStringUtf8("QWidget { color: red; }"));
    EXPECT_EQ(nullptr, timeEdit->calendarStyle());
}

TEST(DateTimePicker, CalendarStyleDrawsAFaintFocusFrameAndGlyphArrows) {
    CHistoryPage page;
    auto picker = makePicker(page, IDateTimePicker::dkDate);
    auto* edit = qobject_cast<QtCustomDateTimePicker*>(WIN(*picker).qObject());
    dynamic_cast<CWidgetDateTimePicker*>(picker.get())->setCalendarStyleSheet(CStringUtf8("QWidget { }"));
    QtCustomCalendarProxyStyle* style = edit->calendarStyle();
    ASSERT_NE(nullptr, style);

    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionFocusRect option;
    option.rect = QRect(0, 0, 10, 10);
    {
        QPainter painter(&image);
        option.state = QStyle::State_Selected;
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
    }
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(5, 5));
    {
        QPainter painter(&image);
        option.state = QStyle::State_None;
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
    }
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(0, 0));  // the rectangle shrinks by one pixel
    EXPECT_NE(QColor(Qt::white), image.pixelColor(5, 5));
    EXPECT_GT(image.pixelColor(5, 5).red(), 240);  // alpha 15 of grey: only a hint

    QCalendarWidget* calendar = edit->calendarWidget();
    auto* next = calendar->findChild<QToolButton*>("qt_calendar_nextmonth");
    ASSERT_NE(nullptr, next);
    QWidget* bar = next->parentWidget();
    const QIcon arrow = style->standardIcon(QStyle::SP_ArrowRight, nullptr, bar);
    ASSERT_FALSE(arrow.isNull());
    const QSize size = arrow.availableSizes().value(0);
    if (next->iconSize().width() > 0) {
        EXPECT_EQ(next->iconSize().width(), size.width());
    }
    // Outside the popup the platform's icon stays.
    QWidget stranger;
    const QIcon platform = style->standardIcon(QStyle::SP_ArrowRight, nullptr, &stranger);
    EXPECT_NE(arrow.cacheKey(), platform.cacheKey());
    EXPECT_EQ(QtCustomCalendarProxyStyle::sharedInstance(), QtCustomCalendarProxyStyle::sharedInstance());
}

TEST(DateTimePicker, SkinnedPickerPaintsItsStateImage) {
    CHistoryPage page;
    std::unique_ptr<IDateTimePicker> picker(IDateTimePicker::createInstance(0, &page, IDateTimePicker::dkDate));
    picker->m_images.loadImage(test::makeStrip(150, 24, 3), 1, 3);
    CPosition position(10, 10, 150, 24, 0, 0);
    position.widthSet = position.heightSet = true;
    picker->create(&page, position, CFont(), 0x20, 30);  // a disabled image, no hover image
    auto* edit = qobject_cast<QWidget*>(WIN(*picker).qObject());
    // The frame and the place of the native buttons show the skin; the inner
    // line edit still draws its text.
    for (QPoint at : {QPoint(1, 1), QPoint(140, 12)}) {
        EXPECT_EQ(test::stripColour(0), edit->grab().toImage().pixelColor(at)) << at.x();
    }
    WIN(*picker).setEnabled(false);
    EXPECT_EQ(test::stripColour(2), edit->grab().toImage().pixelColor(140, 12));
}

}  // namespace
}  // namespace scl
}  // namespace Poker
