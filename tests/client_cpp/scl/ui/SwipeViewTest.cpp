// The swipe view's back-end-independent logic, over a widget stand-in for
// the Qt Quick item (the real back end is the QML one).

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include "UiTestSupport.h"
#include "scl/ui/iswipeview.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {
namespace {

class CPagedStandIn : public CSwipeViewImpl<CWidgetControl> {
public:
    void create(IWindow* parent, std::uint32_t flags) {
        TSavedParams params = saveParams(flags);
        postCreateControlAndRestoreParams(new QWidget(qobject_cast<QWidget*>(parent->qObject())), 5, params);
    }
    int getCount() const override { return static_cast<int>(pages.size()); }
    int getCurrentIndex() const override { return current; }
    IWindow* getCurrentItem() const override { return current >= 0 ? pages[current] : nullptr; }
    std::vector<IWindow*> getItems() const override { return pages; }
    void addItem(IWindow* window) override { pages.push_back(window); }
    void decrementCurrentIndex() override { --current; }
    void incrementCurrentIndex() override { ++current; }
    void insertItem(int index, IWindow* window) override { pages.insert(pages.begin() + index, window); }
    IWindow* itemAt(int index) const override {
        return index >= 0 && index < getCount() ? pages[static_cast<std::size_t>(index)] : nullptr;
    }
    using ISwipeView::takeItem;
    IWindow* takeItem(int index) override {
        IWindow* window = pages[static_cast<std::size_t>(index)];
        pages.erase(pages.begin() + index);
        return window;
    }
    void setCurrentIndex(int index) override {
        current = index;
        ++indexCalls;
    }
    std::vector<IWindow*> pages;
    int current = 0;
    int indexCalls = 0;
};

TEST(SwipeView, WidgetsGetNoSwipeView) {
    EXPECT_EQ(nullptr, ISwipeView::createInstance(WindowingSubsystem::wsWidgets));
}

TEST(SwipeView, DisabledRowFollowsTheStyleFlags) {
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    struct {
        std::uint32_t flags;
        int rows;
        int disabledRow;
    } const cases[] = {{0x20 | 0x8, 3, 2}, {0x20, 3, 1}, {0, 3, 0}, {0x20, 1, 0}};
    for (const auto& c : cases) {
        CPagedStandIn view;
        view.m_images.loadImage(test::makeStrip(50, 20, c.rows), 1, c.rows);
        view.m_defaultDrawing = false;
        view.create(&form, c.flags);
        view.setEnabled(false);
        EXPECT_EQ(c.disabledRow, view.m_imageRow) << c.flags << "/" << c.rows;
        view.setEnabled(true);
        EXPECT_EQ(0, view.m_imageRow);
    }
}

TEST(SwipeView, CurrentPageSurvivesASecondSkinAndForeignWindowsAreNotTaken) {
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    CPagedStandIn view;
    view.m_defaultDrawing = true;
    view.create(&form, 0);
    EXPECT_EQ(0, view.indexCalls);
    CWidgetForm a;
    CWidgetForm b;
    CWidgetForm stranger;
    view.addItem(&a);
    view.addItem(&b);
    view.current = 1;
    view.create(&form, 0);
    // The stand-in's new object keeps the old index, so nothing is set again.
    EXPECT_EQ(0, view.indexCalls);
    view.current = 0;
    TSavedParams params = view.saveParams(0);
    ASSERT_FALSE(params.empty());
    view.current = 1;
    view.postCreateControlAndRestoreParams(new QWidget(form.qWidget()), 5, params);
    EXPECT_EQ(1, view.indexCalls);
    EXPECT_EQ(0, view.current);
    view.takeItem(&stranger);
    EXPECT_EQ(2, view.getCount());
    view.takeItem(&a);
    EXPECT_EQ(1, view.getCount());
    EXPECT_EQ(&b, view.itemAt(0));
}

}  // namespace
}  // namespace scl
}  // namespace Poker
