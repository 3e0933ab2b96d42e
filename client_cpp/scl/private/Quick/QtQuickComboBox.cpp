#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include "scl/base/sclimage.h"
#include "scl/private/Quick/QtQuickItems.h"
#include "scl/ui/icombobox.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;


int QtQuickComboBoxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant QtQuickComboBoxModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return QVariant();
    const CEntry& entry = m_entries[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) return entry.text;
    if (role == Qt::UserRole) return static_cast<qulonglong>(entry.data);
    return QVariant();
}

void QtQuickComboBoxModel::append(const QString& text, std::uint64_t value) {
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_entries.push_back(CEntry{text, value});
    endInsertRows();
}

void QtQuickComboBoxModel::remove(int row) {
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows(QModelIndex(), row, row);
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
}

void QtQuickComboBoxModel::clear() {
    if (m_entries.empty()) return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

bool QtQuickComboBoxModel::setText(int row, const QString& text) {
    if (row < 0 || row >= rowCount()) return false;
    beginResetModel();
    m_entries[static_cast<std::size_t>(row)].text = text;
    endResetModel();
    return true;
}

bool QtQuickComboBoxModel::setValue(int row, std::uint64_t value) {
    if (row < 0 || row >= rowCount()) return false;
    beginResetModel();
    m_entries[static_cast<std::size_t>(row)].data = value;
    endResetModel();
    return true;
}

QtQuickComboBox::QtQuickComboBox(IComboBox* owner) : QtQuickControl(sclCast<IControl>(owner, "icontrol")), m_combo(owner) {}

bool QtQuickComboBox::createItem(QObject* parent) {
    if (!QtQuickControl::createItem(parent)) return false;
    return createComponentItem(parent, s_component);
}

QQuickItem* QtQuickComboBox::contentItem() const {
    if (m_item.isNull()) return nullptr;
    return m_item->property("contentItem").value<QQuickItem*>();
}

void QtQuickComboBox::updateItem() {
    QQuickItem* item = m_item.data();
    if (item == nullptr) return;
    const unsigned state = m_control->hitTest();
    item->setOpacity((state & htDisabled) != 0 ? 144.0 / 255.0 : 1.0);
    const CImageMatrix& images = m_combo->m_images;
    QQuickItem* background = backgroundItem();
    if (images.isEmpty() || background == nullptr) return;
    // Rows: normal, pressed, then hover and disabled when the flags say so.
    const std::uint32_t flags = m_control->m_flags;
    int row = 0;
    if ((state & htDisabled) != 0) {
        if ((flags & cfHasDisabled) != 0) row = 2 + ((flags & cfHasHot2) != 0 ? 1 : 0);
    } else if ((state & htPressed) != 0 || item->property("pressed").toBool()) {
        row = 1;
    } else if ((state & htHover) != 0 && (flags & cfHasHot2) != 0) {
        row = 2;
    }
    if (row >= images.rows()) row = 0;
    setImageSource(background, fitImageToControl(images.imageAt(0, row)), CStringUtf8::fromInt32(row, 10));
}

void QtQuickComboBox::onSelChanged(int index) {
    if (!m_item.isNull()) m_combo->notifySelectionChanged(index);
}

void QtQuickComboBox::onAccepted() {
    if (m_item.isNull()) return;
    m_combo->notifySelectionChanged(m_item->property("currentIndex").toInt());
}

void QtQuickComboBox::onPopupWillShow() {
    if (!m_item.isNull()) m_combo->notifyPopupWillShow();
}

void QtQuickComboBox::onPopupDidShow() {
    if (!m_item.isNull()) m_combo->setPressed(true);
}

void QtQuickComboBox::onPopupDidHide() {
    if (!m_item.isNull()) m_combo->setPressed(false);
}

void QtQuickComboBox::onMouseEnter() {
    if (!m_item.isNull()) updateItem();
}

void QtQuickComboBox::onMouseLeave() {
    if (!m_item.isNull()) updateItem();
}

}  // namespace scl
}  // namespace Poker
