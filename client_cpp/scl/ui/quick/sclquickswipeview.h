#pragma once

// The QML swipe view: pages are toolkit windows of the QML back end, each put
// into a wrapper item of the view; a window over every wrapper lets a page
// find its parent window.

#include <vector>

#include "scl/ui/iswipeview.h"
#include "scl/ui/quick/sclquickcontrol.h"

namespace Poker {
namespace scl {

class CQuickSwipeView : public CSwipeViewImpl<CQuickControl> {
public:
    CQuickSwipeView();
    ~CQuickSwipeView() override;

    void applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) override;
    using ISwipeView::applySkin;
    int getCount() const override;
    int getCurrentIndex() const override;
    IWindow* getCurrentItem() const override;
    std::vector<IWindow*> getItems() const override;
    void addItem(IWindow* window) override;
    void decrementCurrentIndex() override;
    void incrementCurrentIndex() override;
    void insertItem(int index, IWindow* window) override;
    IWindow* itemAt(int index) const override;
    // Takes out the page whose holder shows it; a window that is no page changes nothing.
    void takeItem(IWindow* window) override;
    IWindow* takeItem(int index) override;
    void setCurrentIndex(int index) override;

    void getText(tvl::base::CStringUtf8& out) const override { out.clear(); }
    void setText(const tvl::base::CStringUtf8&) override {}
    using CControlText::getText;
    void setQFont(const QFont& font) override;
    void applyTextStyle() override;

    QQuickItem* qSwipeViewItem() const;

private:
    void dropHolders();
    IWindow* pageOf(QQuickItem* wrapper) const;
    int holderIndexOf(QQuickItem* wrapper) const;
    void placePage(IWindow* page, int index, bool insert);
    void refreshIndicator();

    CQuickWindow* m_viewWindow = nullptr;
    std::vector<CQuickWindow*> m_pageHolders;
};

}  // namespace scl
}  // namespace Poker
