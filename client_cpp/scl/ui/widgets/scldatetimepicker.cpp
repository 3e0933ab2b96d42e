#include "scl/ui/widgets/scldatetimepicker.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/ui/sclgraphicstext.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_scldatetimepicker {

CStringUtf8 isoText(const QDateTime& value) {
    QString text = value.toString(Qt::ISODate);
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    if (text.endsWith(QLatin1Char('Z'))) text.chop(1);
    return Poker::common::fromQString(text);
}

}  // namespace detail_scldatetimepicker

CWidgetDateTimePicker::CWidgetDateTimePicker(IDateTimePickerEvents* events, std::uint32_t kind)
    : CDateTimePickerImpl<CWidgetControl>(events, kind) {}

CWidgetDateTimePicker::~CWidgetDateTimePicker() {
    if (isWindow()) {
        if (auto* widget = qobject_cast<QtCustomDateTimePicker*>(qObject())) widget->detachOwner();
    }
}

QDateTimeEdit* CWidgetDateTimePicker::edit() const { return qobject_cast<QDateTimeEdit*>(qObject()); }

void CWidgetDateTimePicker::createControl(IWindow* parent, std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* widget = new QtCustomDateTimePicker(this, parentWidget);
    postCreateControlAndRestoreParams(widget, ctrlId, params);
    if (isWindow()) widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

CStringUtf8 CWidgetDateTimePicker::getDateFormatted() const {
    return Poker::common::fromQString(edit()->date().toString(Poker::common::toQString(m_dateFormat)));
}
CStringUtf8 CWidgetDateTimePicker::getDate() const {
    return Poker::common::fromQString(edit()->date().toString(Qt::ISODate));
}
CStringUtf8 CWidgetDateTimePicker::getTimeFormatted() const {
    return Poker::common::fromQString(edit()->time().toString(Poker::common::toQString(m_timeFormat)));
}
CStringUtf8 CWidgetDateTimePicker::getTime() const {
    return Poker::common::fromQString(edit()->time().toString(Qt::ISODate));
}
CStringUtf8 CWidgetDateTimePicker::getDateTimeFormatted() const {
    return Poker::common::fromQString(edit()->dateTime().toString(Poker::common::toQString(m_dateTimeFormat)));
}
CStringUtf8 CWidgetDateTimePicker::getDateTime() const {
    QDateTime value = edit()->dateTime();
    value.setTimeSpec(Qt::LocalTime);
    return detail_scldatetimepicker::isoText(QDateTime(value.date(), value.time()));
}
CStringUtf8 CWidgetDateTimePicker::getDateTimeUtc() const {
    const QDateTime local(edit()->date(), edit()->time(), Qt::LocalTime);
    return detail_scldatetimepicker::isoText(local.toUTC());
}

void CWidgetDateTimePicker::setDate(const QDate& date) {
    const QSignalBlocker block(edit());
    edit()->setDate(date);
}

void CWidgetDateTimePicker::setTime(const QTime& time) {
    const QSignalBlocker block(edit());
    edit()->setTime(time);
}

void CWidgetDateTimePicker::setDateTime(const QDateTime& dateTime) {
    const QSignalBlocker block(edit());
    edit()->setDateTime(dateTime);
}

void CWidgetDateTimePicker::setDisplayFormat(bool calendarPopup, const CStringUtf8& format) {
    edit()->setCalendarPopup(calendarPopup);
    edit()->setDisplayFormat(Poker::common::toQString(format));
}

void CWidgetDateTimePicker::setFont(const CFont& font) {
    CDateTimePickerImpl<CWidgetControl>::setFont(font);
    if (isWindow() && edit()->calendarWidget() != nullptr) edit()->calendarWidget()->setFont(getFont().getQFont());
}

void CWidgetDateTimePicker::setCalendarStyleSheet(const CStringUtf8& text) {
    QDateTimeEdit* widget = edit();
    QCalendarWidget* calendar = widget->calendarPopup() ? widget->calendarWidget() : nullptr;
    if (calendar == nullptr) return;
    const QString sheet = Poker::common::toQString(text);
    calendar->setStyleSheet(sheet);
    if (sheet.isEmpty()) return;
    if (auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
        view->setShowGrid(sheet.contains(QLatin1String("gridline-color:")));
    }
    if (auto* picker = qobject_cast<QtCustomDateTimePicker*>(widget)) picker->updateCalendarStyle();
}

QtCustomDateTimePicker::QtCustomDateTimePicker(IDateTimePicker* owner, QWidget* parent)
    : QDateTimeEdit(parent), m_owner(owner) {
    connect(this, SIGNAL(dateTimeChanged(QDateTime)), this, SLOT(onDateTimeChanged(QDateTime)));
    connect(this, SIGNAL(dateChanged(QDate)), this, SLOT(onDateChanged(QDate)));
    connect(this, SIGNAL(timeChanged(QTime)), this, SLOT(onTimeChanged(QTime)));
}

QtCustomDateTimePicker::~QtCustomDateTimePicker() {
    disconnect(this, nullptr, this, nullptr);
    if (m_style != nullptr) {
        if (QCalendarWidget* calendar = calendarWidget()) calendar->setStyle(nullptr);
        delete m_style;
    }
}

void QtCustomDateTimePicker::updateCalendarStyle() {
    QCalendarWidget* calendar = calendarPopup() ? calendarWidget() : nullptr;
    if (calendar == nullptr) return;
    if (m_style == nullptr) m_style = new QtCustomCalendarProxyStyle(m_owner);
    calendar->setStyle(m_style);
    calendar->ensurePolished();
    QEvent event(QEvent::Style);
    QCoreApplication::sendEvent(calendar, &event);
}

void QtCustomDateTimePicker::paintEvent(QPaintEvent* event) {
    if (m_owner == nullptr || CTRL(*m_owner).m_defaultDrawing || m_owner->m_images.isEmpty()) {
        QDateTimeEdit::paintEvent(event);
        return;
    }
    IControl& control = CTRL(*m_owner);
    const unsigned hit = control.hitTest();
    const std::uint32_t flags = control.m_flags;
    int row = 0;
    double factor = 1.0;
    if (hit & htDisabled) {
        if (flags & 0x20) {
            row = (flags & 0x8) ? 3 : 2;
        } else {
            factor = 144.0 / 255.0;
        }
    } else if ((hit & htHover) && (flags & 0x8)) {
        row = 2;
    }
    if (row >= m_owner->m_images.rows()) row = 0;
    {
        QPainter painter(this);
        painter.setOpacity(painter.opacity() * factor);
        painter.drawPixmap(rect(), m_owner->m_images.imageAt(0, row).getPixmap());
    }
    QWidget::paintEvent(event);
}

void QtCustomDateTimePicker::onDateTimeChanged(const QDateTime&) {
    if (m_owner != nullptr) m_owner->m_eventProcessor->dateTimeChanged(m_owner);
}

void QtCustomDateTimePicker::onDateChanged(const QDate&) {
    if (m_owner != nullptr) m_owner->m_eventProcessor->dateChanged(m_owner);
}

void QtCustomDateTimePicker::onTimeChanged(const QTime&) {
    if (m_owner != nullptr) m_owner->m_eventProcessor->timeChanged(m_owner);
}

}  // namespace scl
}  // namespace Poker

namespace Poker {
namespace scl {

QtCustomCalendarProxyStyle::QtCustomCalendarProxyStyle(IDateTimePicker* owner)
    : QProxyStyle(), m_owner(owner) {}

QtCustomCalendarProxyStyle* QtCustomCalendarProxyStyle::sharedInstance() {
    static QtCustomCalendarProxyStyle* instance = [] {
        auto* style = new QtCustomCalendarProxyStyle(nullptr);
        // Destroyed with the application, before Qt's own styles go.
        QObject::connect(qApp, &QObject::destroyed, [style] { delete style; });
        return style;
    }();
    return instance;
}

void QtCustomCalendarProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                               QPainter* painter, const QWidget* widget) const {
    if (element == QStyle::PE_FrameFocusRect && option != nullptr) {
        if (option->state & QStyle::State_Selected) return;
        painter->fillRect(option->rect.adjusted(1, 1, -1, -1), QColor(127, 127, 127, 15));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QIcon QtCustomCalendarProxyStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                               const QWidget* widget) const {
    auto* picker = m_owner != nullptr ? qobject_cast<QDateTimeEdit*>(WIN(*m_owner).isWindow()
                                                                         ? WIN(*m_owner).qObject()
                                                                         : nullptr)
                                      : nullptr;
    QCalendarWidget* calendar = picker != nullptr && picker->calendarPopup() ? picker->calendarWidget() : nullptr;
    if (calendar == nullptr || widget == nullptr ||
        (standardIcon != QStyle::SP_ArrowLeft && standardIcon != QStyle::SP_ArrowRight) ||
        !calendar->isAncestorOf(widget)) {
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    bool right = standardIcon == QStyle::SP_ArrowRight;
    if (widget->layoutDirection() == Qt::RightToLeft) right = !right;
    const QString glyph = right ? QString(QChar(0x25BA)) : QString(QChar(0x25C4));
    const QString buttonName = right ? QStringLiteral("qt_calendar_nextmonth") : QStringLiteral("qt_calendar_prevmonth");

    // The glyph is a toolkit text item in the picker's font, restyled after
    // the navigation button when the calendar has one.
    CFont font(WIN(*m_owner).getFont());
    QColor background = Qt::transparent;
    auto* button = widget->findChild<QToolButton*>(buttonName);
    if (button != nullptr) {
        font = button->font();
        font.setColor(fromQColor(button->palette().color(QPalette::ButtonText)));
        background = button->palette().color(QPalette::Window);
    }
    CGraphicsText arrow(Poker::common::fromQString(glyph));
    arrow.setFont(font);
    CSize box = arrow.m_position.getSize();
    if (button != nullptr) {
        if (button->iconSize().width() > 0) box.width = button->iconSize().width();
        if (button->iconSize().height() > 0) box.height = button->iconSize().height();
    }
    CPosition place(box.width / 2, box.height / 2, box.width, box.height, 1, 1);
    place.widthSet = true;
    place.heightSet = true;
    arrow.setPosition(place);
    CImage image(box.width, box.height, fromQColor(background));
    arrow.drawTo(image);
    return QIcon(image.getPixmap());
}

}  // namespace scl
}  // namespace Poker
