#include "scl/ui/widgets/sclcalendar.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/scldatetimepicker.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace {
const char* const kCalendarNavigationBarName = "qt_calendar_navigationbar";
}

ICalendarEvents::~ICalendarEvents() = default;

CCalendar::CCalendar(ICalendarEvents* events, bool nativeNavigation)
    : m_nativeNavigation(nativeNavigation), m_events(events) {}

CCalendar::~CCalendar() {
    try {
        destroy();
    } catch (...) {
    }
}

QCalendarWidget* CCalendar::calendar() const { return qobject_cast<QCalendarWidget*>(qObject()); }

bool CCalendar::getControlSize(CSize& size) {
    const QRect frame = qWidget()->frameGeometry();
    size.width = m_position.widthSet ? m_position.width : frame.width();
    size.height = m_position.heightSet ? m_position.height : frame.height();
    return true;
}

TSavedParams CCalendar::saveParams(std::uint32_t flags) {
    const QDate date = isWindow() ? calendar()->selectedDate() : QDate();
    TSavedParams params = CWidgetControl::saveParams(flags);
    params.emplace_front(date);
    return params;
}

void CCalendar::postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) {
    if (params.empty()) {
        CWidgetControl::postCreateControlAndRestoreParams(object, ctrlId, params);
        return;
    }
    const QDate date = takeFrontSavedParam<QDate>(params);
    CWidgetControl::postCreateControlAndRestoreParams(object, ctrlId, params);
    QCalendarWidget* widget = calendar();
    if (widget != nullptr && date.isValid() && date != widget->selectedDate()) {
        const bool blocked = widget->blockSignals(true);
        widget->setSelectedDate(date);
        widget->blockSignals(blocked);
    }
}

CStringUtf8 CCalendar::getSelectedDateText() const {
    const QString text = calendar()->selectedDate().toString(Qt::ISODate);
    if (text.isEmpty()) return CStringUtf8("1900-01-01 00:00:00");
    if (text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('T'))) return Poker::common::fromQString(text);
    return Poker::common::fromQString(QStringLiteral("%1 00:00:00").arg(text));
}

void CCalendar::setSelectedDateText(const CStringUtf8& text) {
    QString body = Poker::common::toQString(text).trimmed();
    if (body.endsWith(QLatin1String(" 00:00:00"))) body.chop(9);
    QDate date = QDate::fromString(body, Qt::ISODate);
    if (!date.isValid()) date = QDate::currentDate();
    QCalendarWidget* widget = calendar();
    const bool blocked = widget->blockSignals(true);
    widget->setSelectedDate(date);
    widget->showSelectedDate();
    widget->blockSignals(blocked);
}

CStringUtf8 CCalendar::buildStyleSheet() const {
    CStringUtf8 sheet = CWidgetWindow::buildStyleSheet();
    sheet.append("}");
    if (m_navigationBarColor != 0) {
        const QString css = QStringLiteral("rgba( %1, %2, %3, %4 )")
                                .arg(m_navigationBarColor & 0xFF)
                                .arg((m_navigationBarColor >> 8) & 0xFF)
                                .arg((m_navigationBarColor >> 16) & 0xFF)
                                .arg(QString::asprintf("%0.13g", ((m_navigationBarColor >> 24) & 0xFF) / 255.0));
        sheet.append(Poker::common::fromQString(
            QStringLiteral(" QWidget#%1 { background-color: %2; }").arg(QLatin1String(kCalendarNavigationBarName), css)));
    }
    return sheet;
}

void CCalendar::applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                          int ctrlId) {
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* widget = new QtCustomCalendar(this, parentWidget);
    postCreateControlAndRestoreParams(widget, ctrlId, params);
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumSize(50, 50);
    widget->setMaximumSize(65535, 65535);
    if (!m_nativeNavigation) widget->customizeNavigationBar();
    setNavigationBarHeight(m_navigationBarHeight);
    setFont(font);
    IControl::setPosition(position);
}

void CCalendar::setNavigationBarHeight(int height) {
    m_navigationBarHeight = height;
    if (!isWindow()) return;
    auto* widget = qobject_cast<QtCustomCalendar*>(qObject());
    if (widget == nullptr) return;
    if (height > 0) {
        if (!widget->isNavigationBarVisible()) widget->setNavigationBarVisible(true);
        widget->setNavigationBarMinimumHeight(height);
    } else if (height == 0) {
        widget->setNavigationBarVisible(false);
    } else {
        widget->setNavigationBarVisible(true);
    }
}

void CCalendar::setNavigationBarColor(std::uint32_t colour) {
    m_navigationBarColor = colour;
    if (isWindow()) applyTextStyle();
}

template <class F>
void CCalendar::runQuietly(bool notify, F operation) {
    QCalendarWidget* widget = calendar();
    const bool blocked = notify ? widget->signalsBlocked() : widget->blockSignals(true);
    operation(widget);
    if (!notify) widget->blockSignals(blocked);
}

int CCalendar::getMonthShown() const { return calendar()->monthShown(); }
int CCalendar::getYearShown() const { return calendar()->yearShown(); }

void CCalendar::setMonthShown(int month) {
    runQuietly(false, [&](QCalendarWidget* widget) { widget->setCurrentPage(widget->yearShown(), month); });
}

void CCalendar::setYearShown(int year) {
    runQuietly(false, [&](QCalendarWidget* widget) { widget->setCurrentPage(year, widget->monthShown()); });
}

void CCalendar::showNextMonth(bool notify) {
    runQuietly(notify, [](QCalendarWidget* widget) { widget->showNextMonth(); });
}
void CCalendar::showPreviousMonth(bool notify) {
    runQuietly(notify, [](QCalendarWidget* widget) { widget->showPreviousMonth(); });
}
void CCalendar::showNextYear(bool notify) {
    runQuietly(notify, [](QCalendarWidget* widget) { widget->showNextYear(); });
}
void CCalendar::showPreviousYear(bool notify) {
    runQuietly(notify, [](QCalendarWidget* widget) { widget->showPreviousYear(); });
}
void CCalendar::showSelectedDate(bool notify) {
    runQuietly(notify, [](QCalendarWidget* widget) { widget->showSelectedDate(); });
}

// ---------------------------------------------------------------------------

QtCustomCalendar::QtCustomCalendar(CCalendar* owner, QWidget* parent) : QCalendarWidget(parent), m_owner(owner) {
    connect(this, &QCalendarWidget::currentPageChanged, this, &QtCustomCalendar::onPageChanged);
    connect(this, &QCalendarWidget::selectionChanged, this, &QtCustomCalendar::onSelectionChanged);
    connect(this, &QCalendarWidget::clicked, this, &QtCustomCalendar::onClicked);
}

QtCustomCalendar::~QtCustomCalendar() { disconnect(this, nullptr, this, nullptr); }

QWidget* QtCustomCalendar::navigationBar() const {
    return findChild<QWidget*>(QLatin1String(kCalendarNavigationBarName), Qt::FindDirectChildrenOnly);
}

void QtCustomCalendar::customizeNavigationBar() {
    if (QWidget* bar = navigationBar()) {
        for (QWidget* child : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) child->hide();
    }
    setStyle(QtCustomCalendarProxyStyle::sharedInstance());
}

void QtCustomCalendar::setNavigationBarMinimumHeight(int height) {
    if (QWidget* bar = navigationBar()) bar->setMinimumHeight(height);
}

void QtCustomCalendar::onPageChanged(int year, int month) {
    if (m_owner != nullptr && m_owner->events() != nullptr) m_owner->events()->calendarPageChanged(m_owner, year, month);
}

void QtCustomCalendar::onSelectionChanged() {
    if (m_owner != nullptr && m_owner->events() != nullptr) {
        m_owner->events()->calendarSelectionChanged(m_owner, m_owner->getSelectedDateText());
    }
}

void QtCustomCalendar::onClicked(const QDate&) {
    if (m_owner != nullptr && m_owner->events() != nullptr) m_owner->events()->calendarClicked(m_owner);
}

}  // namespace scl
}  // namespace Poker
