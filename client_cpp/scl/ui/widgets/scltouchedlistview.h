#pragma once

// The widget back end of the touch list: a graphics-view list by default, or
// the hosted QML list (the only one with pull-to-refresh) on request.

#include "scl/ui/itouchedlistview.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class QtTouchedListView;
class QtQuickListViewWidget;

class CWidgetTouchedListView : public CTouchedListViewImpl<CWidgetControl> {
public:
    CWidgetTouchedListView(ITouchedListViewEvents* events, bool useSystemScrollBar);
    ~CWidgetTouchedListView() override;

    using ITouchedListView::reloadData;

    // Rebuilds a live list in place with the other implementation.
    void setUseQuickListView(bool use);
    bool usesQuickListView() const { return m_useQuickListView; }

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
    void update() override;
    void repaint() override;

    // The live implementation, or null.
    QtTouchedListView* graphicsList() const;
    QtQuickListViewWidget* quickList() const;

protected:
    void createNative(IWindow* parent, std::uint32_t flags, int ctrlId) override;

private:
    bool m_useQuickListView = false;
};

}  // namespace scl
}  // namespace Poker
