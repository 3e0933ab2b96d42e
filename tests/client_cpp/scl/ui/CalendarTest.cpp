// The widget calendar: dates as text, quiet and reported paging, the
// navigation bar as a caption strip.

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtTest/QTest>

#include "UiTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclcalendar.h"
#include "scl/ui/widgets/sclform.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

struct CRecordingCalendarEvents : ICalendarEvents {
    void calendarPageChanged(CCalendar*, int year, int month) override { pages.emplace_back(year, month); }
    void calendarSelectionChanged(CCalendar*, const CStringUtf8& date) override { selections.push_back(date); }
    void calendarClicked(CCalendar*) override { ++clicks; }
    std::vector<std::pair<int, int>> pages;
    std::vector<CStringUtf8> selections;
    int clicks = 0;
};

class CCalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_form.createTopLevelForm(nullptr);
        m_form.qWidget()->resize(500, 400);
        m_form.qWidget()->show();
    }
    QtCustomCalendar* create(CCalendar& calendar) {
        CPosition position(10, 10, 300, 250, 0, 0);
        position.widthSet = position.heightSet = true;
        calendar.create(&m_form, position, CFont(), 0, 4);
        return qobject_cast<QtCustomCalendar*>(calendar.qObject());
    }
    CWidgetForm m_form;
    CRecordingCalendarEvents m_events;
};

TEST_F(CCalendarTest, DateTextSelectsQuietlyAndRoundTrips) {
    CCalendar calendar(&m_events);
    QtCustomCalendar* widget = create(calendar);
    ASSERT_NE(nullptr, widget);
    EXPECT_EQ(QRect(10, 10, 300, 250), widget->geometry());
    calendar.setSelectedDateText(CStringUtf8("2021-12-31"));
    EXPECT_EQ(QDate(2021, 12, 31), widget->selectedDate());
    EXPECT_EQ(12, calendar.getMonthShown());
    EXPECT_EQ(2021, calendar.getYearShown());
    EXPECT_TRUE(m_events.pages.empty());
    EXPECT_TRUE(m_events.selections.empty());
    const CStringUtf8 text = calendar.getSelectedDateText();
    EXPECT_EQ(CStringUtf8("2021-12-31 00:00:00"), text);
    EXPECT_EQ(text, calendar.getText());
    calendar.setSelectedDateText(CStringUtf8("2000-02-29"));
    calendar.setText(text);
    EXPECT_EQ(QDate(2021, 12, 31), widget->selectedDate());

    for (const char* bad : {"", "31.12.2021", "2021-13-01"}) {
        calendar.setSelectedDateText(CStringUtf8("2021-12-31"));
        calendar.setSelectedDateText(CStringUtf8(bad));
        EXPECT_EQ(QDate::currentDate(), widget->selectedDate()) << bad;
    }
}

TEST_F(CCalendarTest, PagingReportsOnlyWhenAskedAndUserActionsAreReported) {
    CCalendar calendar(&m_events);
    QtCustomCalendar* widget = create(calendar);
    calendar.setSelectedDateText(CStringUtf8("2021-12-15"));
    calendar.showNextMonth(false);
    EXPECT_EQ(1, calendar.getMonthShown());
    EXPECT_EQ(2022, calendar.getYearShown());
    EXPECT_TRUE(m_events.pages.empty());
    calendar.showPreviousYear(true);
    ASSERT_EQ(1u, m_events.pages.size());
    EXPECT_EQ(std::make_pair(2021, 1), m_events.pages[0]);
    calendar.setMonthShown(7);
    calendar.setYearShown(2019);
    EXPECT_EQ(7, calendar.getMonthShown());
    EXPECT_EQ(2019, calendar.getYearShown());
    EXPECT_EQ(1u, m_events.pages.size());
    calendar.showSelectedDate(true);
    EXPECT_EQ(std::make_pair(2021, 12), m_events.pages.back());

    widget->setSelectedDate(QDate(2021, 12, 20));  // as the user's pick
    ASSERT_EQ(1u, m_events.selections.size());
    EXPECT_EQ(CStringUtf8("2021-12-20 00:00:00"), m_events.selections[0]);
    emit widget->clicked(QDate(2021, 12, 20));
    EXPECT_EQ(1, m_events.clicks);
}

TEST_F(CCalendarTest, NavigationBarHeightAndColourShapeTheCaptionStrip) {
    CCalendar calendar(&m_events);
    calendar.setNavigationBarHeight(30);  // before creation: stored, applied there
    QtCustomCalendar* widget = create(calendar);
    QWidget* bar = widget->navigationBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(widget->isNavigationBarVisible());
    EXPECT_EQ(30, bar->minimumHeight());
    for (QWidget* child : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(child->isHidden()) << child->objectName().toStdString();
    }
    calendar.setNavigationBarHeight(0);
    EXPECT_FALSE(widget->isNavigationBarVisible());
    calendar.setNavigationBarHeight(-1);
    EXPECT_TRUE(widget->isNavigationBarVisible());

    EXPECT_EQ(std::string::npos, widget->styleSheet().toStdString().find("qt_calendar_navigationbar"));
    calendar.setNavigationBarColor(0x80336699u);  // red 0x99, green 0x66, blue 0x33, alpha 0x80
    const QString sheet = widget->styleSheet();
    EXPECT_TRUE(sheet.contains(
        "QWidget#qt_calendar_navigationbar { background-color: rgba( 153, 102, 51, 0.5019607843137 ); }"))
        << sheet.toStdString();
    calendar.setNavigationBarColor(0);
    EXPECT_FALSE(widget->styleSheet().contains("qt_calendar_navigationbar"));

    CCalendar native(&m_events, true);
    QtCustomCalendar* nativeWidget = create(native);
    for (QWidget* child : nativeWidget->navigationBar()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->objectName() == "qt_calendar_prevmonth") {
            EXPECT_FALSE(child->isHidden());
        }
    }
}

TEST_F(CCalendarTest, RecreationKeepsTheSelectedDate) {
    CCalendar calendar(&m_events);
    create(calendar);
    calendar.setSelectedDateText(CStringUtf8("2020-05-17 00:00:00"));
    QtCustomCalendar* widget = create(calendar);
    EXPECT_EQ(QDate(2020, 5, 17), widget->selectedDate());
    EXPECT_TRUE(m_events.selections.empty());
}

}  // namespace
}  // namespace scl
}  // namespace Poker
