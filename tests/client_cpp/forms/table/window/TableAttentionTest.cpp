// The attention request of a real table window of either back end: the
// window joins the foreground queue when the player wants tables brought
// forward, and only asks for attention otherwise.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "gui/guiforegroundqueue.h"
#include "gui/table/TableForegroundQueue.h"

namespace {

constexpr std::uint32_t kAttentionTable = 61;

template <class TWindow>
class TableAttention : public ::testing::Test {
protected:
    void SetUp() override { wintest::useCheckoutSkins(kAttentionTable); }
    dlgtest::CModel m_model;
};

using AttentionWindows = ::testing::Types<wintest::CWidgetWindow, wintest::CQuickWindow>;
struct AttentionBackend {
    template <class T>
    static std::string GetName(int) {
        return std::is_same<T, wintest::CQuickWindow>::value ? "Quick" : "Widgets";
    }
};
TYPED_TEST_SUITE(TableAttention, AttentionWindows, AttentionBackend);

TYPED_TEST(TableAttention, TheWindowWaitsInTheForegroundQueueOnlyWhenTablesComeForward) {
    Poker::gui::CForegroundQueue& queue = Poker::gui::CForegroundQueue::instance();
    auto window = wintest::openWindow<TypeParam>(this->m_model, wintest::table(kAttentionTable));
    ASSERT_TRUE(window->isWindow());
    const std::size_t before = queue.size();
    window->setAutoOpenTable(false);
    window->requestAttention(false);
    EXPECT_EQ(before, queue.size()) << "the window only asks for attention";
    window->setAutoOpenTable(true);
    window->requestAttention(false);
    EXPECT_EQ(before + 1, queue.size()) << "the window waits in the foreground queue";
    window.reset();
    EXPECT_EQ(before, queue.size()) << "a closed window leaves the queue";
}

}  // namespace
