#include "scl/ui/quick/sclquickcombobox.h"

#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include "common/config/QtHelpers.h"
#include "scl/base/sclimage.h"
#include "scl/private/Quick/QtQuickItems.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CQuickComboBox::CQuickComboBox(IComboBoxEvents* events) : CComboBoxImpl<CQuickControl>(events) {}
CQuickComboBox::~CQuickComboBox() = default;

QtQuickComboBoxModel* CQuickComboBox::model() const {
    if (m_quickControl == nullptr) return nullptr;
    return &static_cast<QtQuickComboBox*>(m_quickControl)->model();
}

void CQuickComboBox::createControl(IWindow* parent, const CPosition&, const CFont&, std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    createQuickItem(new QtQuickComboBox(this), parent, ctrlId, params);
}

void CQuickComboBox::applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                               int ctrlId) {
    IComboBox::applySkin(parent, position, font, flags, ctrlId);
    if (isWindow()) applyTextStyle();
}

int CQuickComboBox::getCount() const { return isWindow() ? qItem()->property("count").toInt() : 0; }

int CQuickComboBox::getCurrentIndex() const { return isWindow() ? qItem()->property("currentIndex").toInt() : -1; }

void CQuickComboBox::setCurrentIndex(int index) {
    if (isWindow()) qItem()->setProperty("currentIndex", index);
}

CStringUtf8 CQuickComboBox::getItemText(int index) const {
    QtQuickComboBoxModel* entries = model();
    if (entries == nullptr || index < 0 || index >= static_cast<int>(entries->entries().size())) return CStringUtf8();
    return Poker::common::fromQString(entries->entries()[static_cast<std::size_t>(index)].text);
}

void CQuickComboBox::setItemText(int index, const CStringUtf8& text) {
    if (QtQuickComboBoxModel* entries = model()) entries->setText(index, Poker::common::toQString(text));
}

std::int64_t CQuickComboBox::getItemData(int index) const {
    QtQuickComboBoxModel* entries = model();
    if (entries == nullptr || index < 0 || index >= static_cast<int>(entries->entries().size())) return 0;
    return static_cast<std::int64_t>(entries->entries()[static_cast<std::size_t>(index)].data);
}

void CQuickComboBox::setItemData(int index, std::int64_t data) {
    if (QtQuickComboBoxModel* entries = model()) entries->setValue(index, static_cast<std::uint64_t>(data));
}

CImage CQuickComboBox::getItemImage(int) const { return CImage(); }

void CQuickComboBox::setItemImage(int, const CImage&) {}

void CQuickComboBox::addItem(const CStringUtf8& text, std::int64_t data) {
    if (QtQuickComboBoxModel* entries = model()) {
        entries->append(Poker::common::toQString(text), static_cast<std::uint64_t>(data));
    }
}

void CQuickComboBox::removeItem(int index) {
    if (QtQuickComboBoxModel* entries = model()) entries->remove(index);
}

void CQuickComboBox::setMaxVisibleItems(int) {}

void CQuickComboBox::clear() {
    if (QtQuickComboBoxModel* entries = model()) entries->clear();
}

bool CQuickComboBox::isEditable() const { return isWindow() && qItem()->property("editable").toBool(); }

void CQuickComboBox::setEditable(bool editable) {
    if (isWindow()) qItem()->setProperty("editable", editable);
}

void CQuickComboBox::setComboStyleSheet(const CStringUtf8&) {}

void CQuickComboBox::getText(CStringUtf8& out) const {
    out = isWindow() ? Poker::common::fromQString(qItem()->property("currentText").toString()) : CStringUtf8();
}

void CQuickComboBox::setText(const CStringUtf8& text) {
    if (isWindow()) onTextStyleChanged(getDisplayText(text));
}

void CQuickComboBox::onTextStyleChanged(const CStringUtf8& text) {
    if (!isWindow()) return;
    QQuickItem* item = qItem();
    int found = -1;
    const bool called = QMetaObject::invokeMethod(item, "find", Qt::DirectConnection, Q_RETURN_ARG(int, found),
                                                  Q_ARG(QString, Poker::common::toQString(text)),
                                                  Q_ARG(Qt::MatchFlags, Qt::MatchFlags(Qt::MatchExactly)));
    if (called && found >= 0) {
        setCurrentIndex(found);
    } else if (isEditable()) {
        item->setProperty("editText", Poker::common::toQString(text));
    }
}

void CQuickComboBox::applyTextStyle() {
    CQuickControl::applyTextStyle();
    if (!isWindow()) return;
    QQuickItem* item = qItem();
    if (QQuickItem* content = static_cast<QtQuickComboBox*>(m_quickControl)->contentItem()) {
        const CTextOffsets& offsets = getTextOffsets();
        setItemPadding(content, offsets);
        content->setProperty("horizontalAlignment",
                             static_cast<int>(toQtHorizontalAlignment(static_cast<unsigned>(m_horizontalAlignment))));
        content->setProperty("verticalAlignment",
                             static_cast<int>(toQtVerticalAlignment(static_cast<unsigned>(m_verticalAlignment))));
        content->setProperty("color", item->property("color"));
    }
    m_quickControl->updateItem();
}

}  // namespace scl
}  // namespace Poker
