// The queue of windows that wait for the player, with fake window
// operations, and the rating images and level names.

#include <gtest/gtest.h>

#include <QtCore/QObject>

#include "DialogTestSupport.h"
#include "gui/base/guiskinls.h"
#include "gui/guiforegroundqueue.h"
#include "gui/guiplayerrating.h"

namespace foregroundtest {

using tvl::base::CStringUtf8;

struct CQueue : Poker::gui::CForegroundQueueBase {
    QObject* active = nullptr;
    std::vector<std::string> calls;
    bool isObjectActive(QObject* object, bool) override { return object == active; }
    void activateObject(QObject* object, int) override {
        calls.push_back("activate " + object->objectName().toStdString());
        active = object;
    }
    void showObjectInactive(QObject* object) override { calls.push_back("show " + object->objectName().toStdString()); }
};

TEST(ForegroundQueueTest, TheFirstComesForwardOthersWaitAndTheNextFollowsWhenTheActiveLeaves) {
    dlgtest::app();
    QObject a, b, c;
    a.setObjectName("a");
    b.setObjectName("b");
    c.setObjectName("c");
    CQueue queue;
    queue.push(nullptr);
    EXPECT_EQ(queue.size(), 0u);
    queue.push(&a);
    queue.push(&b);
    queue.push(&c);
    EXPECT_EQ(queue.calls, (std::vector<std::string>{"activate a", "show b", "show c"}));
    queue.calls.clear();
    queue.push(&a);
    EXPECT_TRUE(queue.calls.empty()) << "the active window queued again: nothing";
    queue.pop(&a);
    EXPECT_EQ(queue.calls, std::vector<std::string>{"activate b"}) << "the next one comes forward";
    queue.calls.clear();
    {
        QObject gone;
        gone.setObjectName("gone");
        queue.push(&gone);
    }
    queue.pop(&c);
    EXPECT_TRUE(queue.calls.size() == 1 && queue.calls.front() == "show gone") << "c was not active";
    EXPECT_EQ(queue.size(), 1u) << "a destroyed window leaves the queue";
}

TEST(ForegroundQueueTest, AWindowQueuedBehindAnActiveOneComesForwardAfterTheDelay) {
    dlgtest::app();
    QObject a, b;
    a.setObjectName("a");
    b.setObjectName("b");
    CQueue queue;
    queue.setBringToFrontAfterMs(30);
    queue.push(&a);
    queue.push(&b);
    ASSERT_TRUE(dlgtest::waitFor([&] { return queue.active == &b; }, 3000));
    EXPECT_EQ(queue.calls.back(), "activate b");
}

TEST(PlayerRatingTest, ImagesAreFoundByLevelAndSubLevelAndClamped) {
    dlgtest::app();
    Poker::gui::CPlayerRating rating;
    Poker::scl::CImage strip;
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    strip.setPixmap(QPixmap::fromImage(picture));
    rating.images().loadImage(strip, 4, 3);
    ASSERT_TRUE(rating.hasImages());
    struct Case {
        std::uint64_t rating;
        std::int32_t sub;
        int column, row;
    };
    for (const Case& c : {Case{1, 0, 0, 0}, Case{2, 3, 3, 1}, Case{9, 7, 3, 2}, Case{1, -1, 0, 0}, Case{6, -1, 1, 1},
                          Case{40, -1, 3, 2}})
        EXPECT_EQ(rating.imageCell(c.rating, c.sub), std::make_pair(c.column, c.row)) << c.rating << "/" << c.sub;
    EXPECT_FALSE(rating.getImage(2, 3).isNull());
}

}  // namespace foregroundtest
