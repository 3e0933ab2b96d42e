#include "scl/ui/widgets/scllistbox.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QGuiApplication>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclimage.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_listbox {

typedef std::vector<std::pair<CStringUtf8, std::int64_t>> TListItems;

}  // namespace detail_listbox

void IListBoxEvents::listBoxCurrentRowChanged(CListBox*, int) {}
void IListBoxEvents::listBoxRowClicked(CListBox*, int) {}

CListBox::CListBox(IListBoxEvents* events) : m_eventProcessor(events) {
    SCL_ASSERT(m_eventProcessor != nullptr, "CListBox", "m_eventProcessor != NULL");
}

CListBox::~CListBox() {
    if (isWindow()) {
        if (auto* widget = qobject_cast<QtCustomListBox*>(qObject())) widget->detachOwner();
    }
}

QListWidget* CListBox::list() const { return qobject_cast<QListWidget*>(qObject()); }

void CListBox::create(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* widget = new QtCustomListBox(this, parentWidget);
    postCreateControlAndRestoreParams(widget, ctrlId, params);
    if (!isWindow()) return;
    widget->setSizePolicy(QSizePolicy());
    if (m_rightToLeft) widget->setLayoutDirection(Qt::RightToLeft);
    setFont(font);
    IControl::setPosition(position);
    widget->setItemDelegate(new QtCustomListBoxItemDelegate(widget));
}

QBrush CListBox::normalBackground() const {
    if (m_itemImages.isEmpty()) return QBrush();
    return QBrush(m_itemImages.imageAt(0, 0).getPixmap());
}

QBrush CListBox::currentBackground() const {
    if (m_itemImages.isEmpty()) return QBrush();
    return QBrush(m_itemImages.imageAt(0, m_itemImages.rows() >= 2 ? 1 : 0).getPixmap());
}

void CListBox::addItem(const CStringUtf8& text, std::int64_t value) {
    QListWidget* widget = list();
    const QSignalBlocker block(widget);
    widget->insertItem(widget->count(), Poker::common::toQString(text));
    QListWidgetItem* item = widget->item(widget->count() - 1);
    item->setData(Qt::UserRole, QVariant(static_cast<qlonglong>(value)));
    item->setData(Qt::FontRole, m_itemFont.getQFont());
    const int height = m_itemImages.isEmpty() ? 30 : m_itemImages.imageAt(0, 0).height();
    // An unset width (-1) would make the hint invalid and drop the height.
    const QSize hint = item->sizeHint();
    item->setSizeHint(QSize(hint.width() < 0 ? 0 : hint.width(), height));
    if (!m_itemImages.isEmpty()) item->setBackground(normalBackground());
    item->setForeground(QBrush(toQColor(m_itemFont.getColor()), Qt::SolidPattern));
    if (m_rightToLeft && QGuiApplication::layoutDirection() != Qt::RightToLeft) {
        item->setData(Qt::TextAlignmentRole, 145);
    }
}

void CListBox::clear() {
    const QSignalBlocker block(list());
    list()->clear();
}

int CListBox::getCount() const { return list()->count(); }
int CListBox::getCurrentRow() const { return list()->currentRow(); }
void CListBox::setCurrentRow(int row) { list()->setCurrentRow(row); }
bool CListBox::hasSelection() const { return !list()->selectedItems().isEmpty(); }

void CListBox::clearSelection() {
    const QList<QListWidgetItem*> selected = list()->selectedItems();
    list()->clearSelection();
    for (QListWidgetItem* item : selected) {
        if (!m_itemImages.isEmpty()) item->setBackground(normalBackground());
    }
}

CStringUtf8 CListBox::getItemText(int row) const {
    return Poker::common::fromQString(list()->item(row)->data(Qt::DisplayRole).toString());
}

void CListBox::setItemText(int row, const CStringUtf8& text) {
    list()->item(row)->setData(Qt::DisplayRole, Poker::common::toQString(text));
}

std::int64_t CListBox::getItemData(int row) const { return list()->item(row)->data(Qt::UserRole).toLongLong(); }

void CListBox::setItemData(int row, std::int64_t value) {
    list()->item(row)->setData(Qt::UserRole, QVariant(static_cast<qlonglong>(value)));
}

void CListBox::setItemIcon(int row, int iconColumn) {
    list()->item(row)->setData(Qt::DecorationRole, m_itemIcons.imageAt(iconColumn, 0).getPixmap());
}

void CListBox::sortItems(bool ascending) { list()->sortItems(ascending ? Qt::AscendingOrder : Qt::DescendingOrder); }

void CListBox::setTransparent(bool on) {
    if (on == m_transparent) return;
    m_transparent = on;
    if (isWindow()) applyTextStyle();
}

void CListBox::setBorderless(bool on) {
    if (on == m_borderless) return;
    m_borderless = on;
    if (isWindow()) applyTextStyle();
}

void CListBox::setRightToLeft(bool on) {
    if (on == m_rightToLeft) return;
    m_rightToLeft = on;
    if (isWindow()) list()->setLayoutDirection(on ? Qt::RightToLeft : QGuiApplication::layoutDirection());
}

bool CListBox::getControlSize(CSize& size) {
    size = CSize(m_position.width, m_position.height > 0 ? m_position.height : getFramePosition().height);
    return true;
}

TSavedParams CListBox::saveParams(std::uint32_t flags) {
    const bool live = isWindow();
    const int row = live ? getCurrentRow() : -1;
    detail_listbox::TListItems items;
    if (live) {
        for (int i = 0; i < getCount(); ++i) items.emplace_back(getItemText(i), getItemData(i));
    }
    TSavedParams params = CWidgetControl::saveParams(flags);
    if (params.empty()) return params;
    params.emplace_front(items);
    params.emplace_front(row);
    return params;
}

void CListBox::postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) {
    int row = -1;
    detail_listbox::TListItems items;
    const bool saved = !params.empty();
    if (saved) {
        row = takeFrontSavedParam<int>(params);
        items = takeFrontSavedParam<detail_listbox::TListItems>(params);
    }
    CWidgetControl::postCreateControlAndRestoreParams(object, ctrlId, params);
    if (!isWindow() || !saved) return;
    for (const auto& item : items) addItem(item.first, item.second);
    if (row >= 0) {
        const QSignalBlocker block(list());
        list()->setCurrentRow(row);
        if (!m_itemImages.isEmpty()) list()->item(row)->setBackground(currentBackground());
    }
}

CStringUtf8 CListBox::buildStyleSheet() const {
    CStringUtf8 sheet = CWidgetWindow::buildStyleSheet();
    if (m_transparent) sheet.append("background-color: transparent; ");
    if (m_borderless) sheet.append("border: none; ");
    sheet.append("}");
    return sheet;
}

QtCustomListBox::QtCustomListBox(CListBox* owner, QWidget* parent) : QListWidget(parent), m_owner(owner) {
    connect(this, SIGNAL(currentItemChanged(QListWidgetItem*, QListWidgetItem*)), this,
            SLOT(onCurrentItemChanged(QListWidgetItem*, QListWidgetItem*)));
    connect(this, SIGNAL(itemClicked(QListWidgetItem*)), this, SLOT(onRowClicked(QListWidgetItem*)));
}

QtCustomListBox::~QtCustomListBox() { disconnect(this, nullptr, this, nullptr); }

void QtCustomListBox::onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous) {
    if (m_owner == nullptr || !m_owner->isWindow()) return;
    const bool images = !m_owner->m_itemImages.isEmpty();
    if (current != nullptr && images) current->setBackground(m_owner->currentBackground());
    if (previous != nullptr && images) previous->setBackground(m_owner->normalBackground());
    m_owner->eventProcessor()->listBoxCurrentRowChanged(m_owner, current != nullptr ? row(current) : -1);
}

void QtCustomListBox::onRowClicked(QListWidgetItem* item) {
    if (m_owner == nullptr || !m_owner->isWindow() || item == nullptr) return;
    m_owner->eventProcessor()->listBoxRowClicked(m_owner, row(item));
}

void QtCustomListBoxItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QStyleOptionViewItem copy(option);
    copy.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
    QItemDelegate::paint(painter, copy, index);
}

}  // namespace scl
}  // namespace Poker
