#pragma once

// The model behind the QML touch list: it only tells the view how many rows
// there are. Cells are filled later, one by one, by the list item's
// preparation, so the model never signals changes of single rows.

#include <QtCore/QAbstractListModel>

namespace Poker {
namespace scl {

class ITouchedListView;
class QtQuickListView;

class QtQuickListViewModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit QtQuickListViewModel(ITouchedListView* listView);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Stores a new cell count inside a model reset.
    void resetCount(int count);

    ITouchedListView* m_listView;
    // Cells last loaded; -1 until the first reload.
    int m_count = -1;

private:
    friend class QtQuickListView;
};

}  // namespace scl
}  // namespace Poker
