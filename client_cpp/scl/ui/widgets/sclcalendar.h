#pragma once

// The month calendar of the widget back end (no core interface): the form
// pages it itself, so by default the calendar's own navigation bar is emptied
// and serves as a coloured caption strip. Dates cross the interface as text
// ("yyyy-MM-dd 00:00:00").

#include <QtWidgets/QCalendarWidget>

#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class CCalendar;

class ICalendarEvents {
public:
    virtual ~ICalendarEvents();
    virtual void calendarPageChanged(CCalendar* calendar, int year, int month) = 0;
    virtual void calendarSelectionChanged(CCalendar* calendar, const tvl::base::CStringUtf8& date) = 0;
    virtual void calendarClicked(CCalendar* calendar) = 0;
};

class CCalendar : public CWidgetControl {
public:
    CCalendar(ICalendarEvents* events, bool nativeNavigation = false);
    ~CCalendar() override;

    bool getControlSize(CSize& size) override;
    TSavedParams saveParams(std::uint32_t flags) override;
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override;
    void getText(tvl::base::CStringUtf8& out) const override { out = getSelectedDateText(); }
    void setText(const tvl::base::CStringUtf8& text) override { setSelectedDateText(text); }
    using CControlText::getText;
    tvl::base::CStringUtf8 buildStyleSheet() const override;

    tvl::base::CStringUtf8 getSelectedDateText() const;
    // Unparsable text selects today; nothing is reported.
    void setSelectedDateText(const tvl::base::CStringUtf8& text);

    // Builds the calendar's widget under the parent, or re-skins it, with the
    // position, font, style flags and control id.
    void applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags, int ctrlId);
    // The same, for code that builds the calendar without a skin node.
    void create(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags, int ctrlId) {
        applySkin(parent, position, font, flags, ctrlId);
    }
    // > 0: bar shown at least that high; 0: hidden; < 0: shown as Qt makes it.
    void setNavigationBarHeight(int height);
    int navigationBarHeight() const { return m_navigationBarHeight; }
    // Toolkit colour of the bar's background; 0 = none.
    void setNavigationBarColor(std::uint32_t colour);

    int getMonthShown() const;
    int getYearShown() const;
    void setMonthShown(int month);
    void setYearShown(int year);
    void showNextMonth(bool notify);
    void showPreviousMonth(bool notify);
    void showNextYear(bool notify);
    void showPreviousYear(bool notify);
    void showSelectedDate(bool notify);

    ICalendarEvents* events() const { return m_events; }

private:
    QCalendarWidget* calendar() const;
    template <class F>
    void runQuietly(bool notify, F operation);

    bool m_nativeNavigation;
    int m_navigationBarHeight = -1;
    std::uint32_t m_navigationBarColor = 0;
    ICalendarEvents* m_events;
};

class QtCustomCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    QtCustomCalendar(CCalendar* owner, QWidget* parent);
    ~QtCustomCalendar() override;

    // Hides every widget of the navigation bar.
    void customizeNavigationBar();
    void setNavigationBarMinimumHeight(int height);
    QWidget* navigationBar() const;

private slots:
    void onPageChanged(int year, int month);
    void onSelectionChanged();
    void onClicked(const QDate& date);

private:
    CCalendar* m_owner;
};

}  // namespace scl
}  // namespace Poker
