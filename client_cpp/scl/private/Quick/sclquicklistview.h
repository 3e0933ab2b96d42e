#pragma once

// The Qt Quick item of the touch list: it makes the list's QML object, owns
// its row-count model, keeps the selection, turns touches into deferred
// events for the list's owner and fills each visible cell from its skin
// description and the owner's data.

#include <cstdint>
#include <vector>

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include "scl/private/Quick/QtQuickControl.h"

class QQmlComponent;
class QQuickItem;

namespace Poker {
namespace scl {

class CFont;
class CImage;
class CImageMatrix;
class CListCellDataItemDesc;
class CTouchedListViewCellData;
class CPosition;
class ITouchedListView;
class QtQuickListViewModel;

class QtQuickListView : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickListView(ITouchedListView* listControl);
    ~QtQuickListView() override;

    bool createItem(QObject* parent) override;
    void updateItem() override;

    // The ListView named "listView" inside the item; null without an item.
    QQuickItem* listView() const;
    ITouchedListView* listControl() const { return m_list; }
    // The component shared by every list item of the process.
    static QQmlComponent* sharedComponent() { return s_component; }

    // Operations forwarded by the list controls of both back ends.
    void reloadData();
    void refreshVisibleCells();
    void scrollToTop();
    void applyBackground();
    void clearBackground();

    Q_INVOKABLE int selectedIndex() const { return m_selectedIndex; }
    Q_INVOKABLE void setSelectedIndex(int cellIndex);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void clearSelectionAnimated(int postSelectedIndex = -1);
    Q_INVOKABLE void clearSelectionDelayed();
    Q_INVOKABLE QObject* model();
    Q_INVOKABLE int rowSubCellsCount(int modelIndex);
    Q_INVOKABLE int colSubCellsCount(int modelIndex);
    Q_INVOKABLE int cellDataItemsCount(int modelIndex, int subIndex);
    Q_INVOKABLE int headerCellsCount();
    Q_INVOKABLE int headerCellDataItemsCount(int modelIndex);
    Q_INVOKABLE QString prepareCell(QObject* cell, int modelIndex, int subIndex);
    Q_INVOKABLE QString prepareHeaderCell(QObject* cell, int modelIndex, bool isPressed);
    Q_INVOKABLE void generateRefreshEvent();
    Q_INVOKABLE void onCellPressed(QObject* cell, double x, double y, int modelIndex, int subIndex);
    Q_INVOKABLE void onCellClicked(QObject* cell, double x, double y, int modelIndex, int subIndex);
    Q_INVOKABLE bool onCellTapAndHold(QObject* cell, double x, double y, int modelIndex, int subIndex);
    Q_INVOKABLE void onHeaderCellClicked(QObject* cell, int modelIndex);
    Q_INVOKABLE void onScrollingStarted();
    Q_INVOKABLE void onScrollingEnded();

    // The pending deferred event's type (0 when none), for the host and tests.
    int pendingEventType() const;

private slots:
    void onTimerFired();

private:
    enum EDeferredEvent { deClearSelection = 1, dePressHighlight = 2, deCellClick = 3, deHeaderClick = 4 };

    int columns() const;
    int cellCount() const;
    int cellsInRow(int row) const;
    void armTimer(int type, int intervalMs);
    void refreshRowCells(int row, QQuickItem* rowItem);
    QObject* selectedCellAnimator() const;
    QQuickItem* headerItem() const;
    CPosition prepareImageItem(const QString& baseId, int row, int column, const CImage& image,
                               const CPosition& position, QObject* imageItem);
    // A cell's background: the cell's own picture, else row 0 of the skin's
    // column, or the fill colour without either; over it row 1 of the column
    // while `highlighted`, unless the cell has a picture of its own.
    // `row` names the pictures, `line` picks the column of the matrix.
    void prepareCellBackground(QQuickItem* cell, const QString& baseId, int row, int line,
                               const CImageMatrix& bgImages, bool highlighted, const CSize& size,
                               CTouchedListViewCellData& data);
    // Places every data item's image and text inside its container; an item
    // whose image or text went away shows none of it.
    void prepareDataItems(QObject* cell, const CTouchedListViewCellData& data,
                          const std::vector<CListCellDataItemDesc>& descs, const QString& idPattern, int row,
                          int column);
    CPosition prepareTextItem(QObject* textItem, const QString& text, const CFont& font,
                              std::uint32_t colour, const CPosition& position);

    ITouchedListView* m_list;
    QPointer<QtQuickListViewModel> m_model;
    int m_selectedIndex = -1;
    QTimer m_timer;
    static QQmlComponent* s_component;
};

}  // namespace scl
}  // namespace Poker
