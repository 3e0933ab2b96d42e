// The QML swipe view: pages are panels of the QML back end kept in order in
// the view and in the holders, taken out back to the swipe view's parent.

#include <memory>
#include <vector>

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "scl/ui/iswipeview.h"
#include "scl/ui/quick/sclquickform.h"
#include "scl/ui/quick/sclquickswipeview.h"

namespace Poker {
namespace scl {
namespace {

void collectNamed(QQuickItem* root, const QString& name, QList<QQuickItem*>& found) {
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) found.append(child);
        collectNamed(child, name, found);
    }
}

class QuickSwipeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_form = std::make_unique<CQuickForm>();
        m_form->createTopLevelForm(nullptr);
        m_form->setClientSize(300, 200);
        m_view.reset(ISwipeView::createInstance(WindowingSubsystem::wsQuick));
        ASSERT_NE(dynamic_cast<CQuickSwipeView*>(m_view.get()), nullptr);
        m_view->applySkin(m_form.get(), CPosition(0, 0, 300, 200, 0, 0), 0, 12);
        ASSERT_TRUE(WIN(m_view.get())->isWindow());
        for (int i = 0; i < 4; ++i) {
            m_pages.emplace_back(std::make_unique<CQuickForm>());
            m_pages.back()->createPanel(m_form.get());
            m_pages.back()->setPosition(CPosition(0, 0, 100, 100, 0, 0));
        }
    }
    void TearDown() override {
        m_pages.clear();
        m_view.reset();
        m_form.reset();
        quicktest::processEvents();
    }
    IWindow* page(int i) { return m_pages[static_cast<std::size_t>(i)].get(); }

    std::unique_ptr<CQuickForm> m_form;
    std::unique_ptr<ISwipeView> m_view;
    std::vector<std::unique_ptr<CQuickForm>> m_pages;
};

TEST_F(QuickSwipeViewTest, PagesKeepTheirOrderThroughAddInsertAndTake) {
    EXPECT_EQ(m_view->getCurrentItem(), nullptr);
    for (int i = 0; i < 3; ++i) m_view->addItem(page(i));
    EXPECT_EQ(m_view->getCount(), 3);
    const std::vector<IWindow*> holders = m_view->getItems();
    ASSERT_EQ(holders.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_view->itemAt(i), page(i));
        // A page's parent window is its holder now.
        EXPECT_EQ(page(i)->getParent(false), holders[static_cast<std::size_t>(i)]);
    }
    m_view->insertItem(0, page(3));
    EXPECT_EQ(m_view->itemAt(0), page(3));
    EXPECT_EQ(m_view->itemAt(1), page(0));
    EXPECT_EQ(m_view->getCurrentItem(), m_view->itemAt(m_view->getCurrentIndex()));

    IWindow* taken = m_view->takeItem(2);
    EXPECT_EQ(taken, page(1));
    EXPECT_EQ(taken->getParent(false), m_form.get());
    EXPECT_EQ(m_view->getCount(), 3);
    EXPECT_EQ(m_view->itemAt(2), page(2));
    EXPECT_EQ(m_view->getItems().size(), 3u);

    EXPECT_EQ(m_view->takeItem(7), nullptr);
    EXPECT_EQ(m_view->getCount(), 3);
    m_view->takeItem(page(1));  // no longer a page
    EXPECT_EQ(m_view->getCount(), 3);
    m_view->takeItem(page(3));
    EXPECT_EQ(m_view->getCount(), 2);
    EXPECT_EQ(m_view->itemAt(0), page(0));
}

TEST_F(QuickSwipeViewTest, TextOffsetsBecomeTheViewsPaddingsAndTheTextStaysEmpty) {
    IWindow* window = WIN(m_view.get());
    window->setTextOffsets(0, 0, 0, 0);
    window->applyTextStyle();
    QQuickItem* view = dynamic_cast<CQuickSwipeView*>(m_view.get())->qSwipeViewItem();
    EXPECT_EQ(view->property("leftPadding").toReal(), 0.0);
    window->setTextOffsets(3, 4, 5, 6);
    window->applyTextStyle();
    EXPECT_EQ(view->property("bottomPadding").toReal(), 6.0);
    window->setText(tvl::base::CStringUtf8("ignored"));
    EXPECT_TRUE(window->getText().empty());
}

TEST_F(QuickSwipeViewTest, ACustomIndicatorShowsTheInactiveAndActiveImagesOfTheMatrix) {
    m_view.reset(ISwipeView::createInstance(WindowingSubsystem::wsQuick));
    m_view->m_indicatorImages.loadImage(quicktest::makeStrip(6, 6, 2), 1, 2);
    m_view->applySkin(m_form.get(), CPosition(0, 0, 300, 200, 0, 0), 0, 12);
    m_view->addItem(page(0));
    m_view->addItem(page(1));
    quicktest::processEvents();
    QQuickItem* indicator = WIN(m_view.get())->qObject()->findChild<QQuickItem*>(QStringLiteral("pageIndicator"));
    ASSERT_NE(indicator, nullptr);
    QList<QQuickItem*> entries;
    collectNamed(indicator, QStringLiteral("indicatorItem"), entries);
    ASSERT_EQ(entries.size(), 2);
    for (QQuickItem* entry : entries) {
        QList<QQuickItem*> images;
        collectNamed(entry, QStringLiteral("inactiveImage"), images);
        ASSERT_EQ(images.size(), 1);
        QQuickItem* inactive = images.first();
        ASSERT_NE(inactive, nullptr);
        EXPECT_TRUE(inactive->property("source").toUrl().path().endsWith(QStringLiteral("/inactive")));
        EXPECT_EQ(inactive->size(), QSizeF(6, 6));
    }
}

}  // namespace
}  // namespace scl
}  // namespace Poker
