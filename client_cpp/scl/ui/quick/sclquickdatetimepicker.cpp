#include "scl/ui/quick/sclquickdatetimepicker.h"

#include <algorithm>

#include <QtCore/QDateTime>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include "common/config/QtHelpers.h"
#include "scl/private/Quick/QtQuickDateTimePicker.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CQuickDateTimePicker::CQuickDateTimePicker(IDateTimePickerEvents* events, std::uint32_t kind)
    : CDateTimePickerImpl<CQuickControl>(events, kind) {}

CQuickDateTimePicker::~CQuickDateTimePicker() { destroy(); }

void CQuickDateTimePicker::createControl(IWindow* parent, std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    createQuickItem(new QtQuickDateTimePicker(this), parent, ctrlId, params);
}

void CQuickDateTimePicker::applySkin(IWindow* parent, const CPosition& position, const CFont& font,
                                     std::uint32_t flags, int ctrlId) {
    IDateTimePicker::applySkin(parent, position, font, flags, ctrlId);
    if (isWindow()) applyTextStyle();
}

QDateTime CQuickDateTimePicker::value() const {
    return isWindow() ? qItem()->property("date").toDateTime() : QDateTime();
}

CStringUtf8 CQuickDateTimePicker::getDateFormatted() const {
    return Poker::common::fromQString(value().date().toString(Poker::common::toQString(m_dateFormat)));
}

CStringUtf8 CQuickDateTimePicker::getDate() const {
    return Poker::common::fromQString(value().date().toString(Qt::ISODate));
}

CStringUtf8 CQuickDateTimePicker::getTimeFormatted() const {
    return Poker::common::fromQString(value().time().toString(Poker::common::toQString(m_timeFormat)));
}

CStringUtf8 CQuickDateTimePicker::getTime() const {
    return Poker::common::fromQString(value().time().toString(Qt::ISODate));
}

CStringUtf8 CQuickDateTimePicker::getDateTimeFormatted() const {
    return Poker::common::fromQString(value().toString(Poker::common::toQString(m_dateTimeFormat)));
}

CStringUtf8 CQuickDateTimePicker::getDateTime() const {
    return Poker::common::fromQString(value().toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1Char(' ')));
}

CStringUtf8 CQuickDateTimePicker::getDateTimeUtc() const {
    QDateTime local = value();
    local.setTimeSpec(Qt::LocalTime);
    QString text = local.toTimeSpec(Qt::UTC).toString(Qt::ISODate);
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    text.remove(QLatin1Char('Z'));
    return Poker::common::fromQString(text);
}

void CQuickDateTimePicker::showText(const QString& text) {
    if (m_quickControl == nullptr) return;
    if (QQuickItem* content = static_cast<QtQuickDateTimePicker*>(m_quickControl)->contentItem()) {
        QtQuickControl::setItemText(content, Poker::common::fromQString(text), nullptr);
    }
}

void CQuickDateTimePicker::setDate(const QDate& date) {
    if (!isWindow()) return;
    qItem()->setProperty("date", QVariant(date));
    showText(date.toString(Poker::common::toQString(m_dateFormat)));
}

void CQuickDateTimePicker::setTime(const QTime& time) {
    if (!isWindow()) return;
    qItem()->setProperty("date", QVariant(time));
    showText(time.toString(Poker::common::toQString(m_timeFormat)));
}

void CQuickDateTimePicker::setDateTime(const QDateTime& dateTime) {
    if (!isWindow()) return;
    qItem()->setProperty("date", QVariant(dateTime));
    showText(dateTime.toString(Poker::common::toQString(m_dateTimeFormat)));
}

void CQuickDateTimePicker::setDisplayFormat(bool, const CStringUtf8&) {
    if (m_quickControl != nullptr) static_cast<QtQuickDateTimePicker*>(m_quickControl)->rebuildLists();
}

void CQuickDateTimePicker::applyTextStyle() {
    CQuickControl::applyTextStyle();
    if (!isWindow()) return;
    QQuickItem* item = qItem();
    const CTextOffsets& offsets = getTextOffsets();
    item->setProperty("leftPadding", static_cast<qreal>(std::max(offsets.left, getPosition().height / 4)));
    item->setProperty("topPadding", static_cast<qreal>(offsets.top));
    item->setProperty("rightPadding", static_cast<qreal>(offsets.right));
    item->setProperty("bottomPadding", static_cast<qreal>(offsets.bottom));
    if (m_quickControl == nullptr) return;
    m_quickControl->updateItem();
    if (QQuickItem* content = static_cast<QtQuickDateTimePicker*>(m_quickControl)->contentItem()) {
        content->setProperty("color", item->property("color"));
    }
}

}  // namespace scl
}  // namespace Poker
