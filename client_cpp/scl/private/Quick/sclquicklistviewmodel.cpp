#include "scl/private/Quick/sclquicklistviewmodel.h"

#include "scl/ui/itouchedlistview.h"

namespace Poker {
namespace scl {

QtQuickListViewModel::QtQuickListViewModel(ITouchedListView* listView) : QAbstractListModel(nullptr), m_listView(listView) {}

int QtQuickListViewModel::rowCount(const QModelIndex& parent) const {
    // A list model has rows only at the top level.
    if (parent.isValid() || m_count <= 0) return 0;
    const int columns = columnCount();
    int rows = m_count / columns;
    if (rows * columns < m_count) ++rows;
    return rows;
}

int QtQuickListViewModel::columnCount(const QModelIndex&) const {
    int columns = 1;
    if (m_listView != nullptr && m_listView->m_eventProcessor != nullptr) {
        columns = m_listView->m_eventProcessor->listViewColumnCount(m_listView);
    }
    return columns < 1 ? 1 : columns;
}

void QtQuickListViewModel::resetCount(int count) {
    beginResetModel();
    m_count = count;
    endResetModel();
}

QVariant QtQuickListViewModel::data(const QModelIndex&, int) const { return QVariant(); }

}  // namespace scl
}  // namespace Poker
