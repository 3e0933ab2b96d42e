#pragma once

// The QML touch list: a thin control over the list item of the QML back end,
// which makes the list's object and does the cells, the selection, the
// touches and pull-to-refresh. This class only creates that item and
// forwards the list operations to it while it exists.

#include "scl/ui/itouchedlistview.h"
#include "scl/ui/quick/sclquickcontrol.h"

class QQuickItem;

namespace Poker {
namespace scl {

class QtQuickListView;

class CQuickTouchedListView : public CTouchedListViewImpl<CQuickControl> {
public:
    CQuickTouchedListView(ITouchedListViewEvents* events, bool useSystemScrollBar);
    ~CQuickTouchedListView() override;

    using ITouchedListView::reloadData;

    void setUsePullToRefresh(bool use) override;
    int getCurrentIndex() override;
    void setCurrentIndex(int index) override;
    void clearSelection() override;
    void clearSelectionAnimated(int next) override;
    void clearSelectionDelayed() override;
    void selectCellAnimated(int next) override;
    void scrollToTop() override;
    void reloadData(int row) override;
    void showBackgroundImage() override;
    void hideBackgroundImage() override;
    void updateBackgroundImage() override;
    // update and repaint are the window's own: they invalidate the control,
    // and the list item answers that by preparing its visible cells again.

    // The list item while the window exists, else null.
    QtQuickListView* quickList() const;
    // The ListView named "listView" inside the item, or null.
    QQuickItem* listViewItem() const;

protected:
    void createNative(IWindow* parent, std::uint32_t flags, int ctrlId) override;
};

}  // namespace scl
}  // namespace Poker
