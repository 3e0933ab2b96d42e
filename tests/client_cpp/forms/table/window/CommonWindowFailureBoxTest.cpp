// The box of a refused sit-down may be answered after its table window is
// gone: the answer then does nothing (and touches nothing of the window);
// while the window lives it asks for the buy-in range again.

#include <gtest/gtest.h>

#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"

namespace {

constexpr std::uint32_t kBoxTable = 2710;
constexpr std::int32_t kBuyInRangeRequest = 191;

// Keeps the answer of the box it was asked to show.
class CKeptBoxWindow : public wintest::CWidgetWindow {
public:
    CKeptBoxWindow(dlgtest::CModel& m, const Poker::CTableInfo& table, Poker::scl::TModalCallback& kept)
        : wintest::CWidgetWindow(m, table), m_kept(kept) {}
    void showMessageBoxAsync(int, const tvl::base::CStringUtf8&, const tvl::base::CStringUtf8&, bool, bool,
                             const tvl::base::CStringUtf8&, bool, const Poker::scl::TModalCallback& callback,
                             const tvl::base::CStringUtf8&, const tvl::base::CStringUtf8&) override {
        m_kept = callback;
    }

private:
    Poker::scl::TModalCallback& m_kept;
};

std::unique_ptr<Poker::cdm::CNotification> refusedSitDown(std::uint64_t requester) {
    auto n = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntResponse, kBoxTable, requester);
    n->setRequest(Poker::CMessageFactory::instance().createInstance(11));
    n->setMessage(Poker::CMessageFactory::instance().createInstance(1));
    Poker::cdm::setField<int>(*n->getMessage(), "resultCode", 6);
    Poker::cdm::setField<tvl::base::CStringUtf8>(*n->getMessage(), "text", "No seat for you");
    return n;
}

TEST(CommonWindowFailureBox, AnAnswerAfterTheWindowWentDoesNothing) {
    dlgtest::CModel model;
    wintest::useCheckoutSkins(kBoxTable);
    const Poker::CTableInfo info = wintest::table(kBoxTable);
    const auto buyInRangeAsked = [&] { return model.model->isTableRequestPending(kBuyInRangeRequest, kBoxTable); };

    // Answered while the window lives: the range is asked for again.
    Poker::scl::TModalCallback answer;
    {
        CKeptBoxWindow window(model, info, answer);
        window.initTable(info, 0, false);
        window.createTopLevelForm(nullptr);
        ASSERT_TRUE(window.isWindow());
        window.onRequestFailed(refusedSitDown(Poker::cc::requesterOf(&window)).get());
        ASSERT_TRUE(static_cast<bool>(answer));
        answer(1, false);
        EXPECT_TRUE(buyInRangeAsked());
    }

    // Answered once the window is gone: nothing is sent and nothing of the
    // window is read (the sanitizer would see it).
    dlgtest::CModel other;
    const auto askedOnOther = [&] { return other.model->isTableRequestPending(kBuyInRangeRequest, kBoxTable); };
    answer = nullptr;
    {
        CKeptBoxWindow window(other, info, answer);
        window.initTable(info, 0, false);
        window.createTopLevelForm(nullptr);
        ASSERT_TRUE(window.isWindow());
        window.onRequestFailed(refusedSitDown(Poker::cc::requesterOf(&window)).get());
        ASSERT_TRUE(static_cast<bool>(answer));
    }
    answer(1, false);
    EXPECT_FALSE(askedOnOther());
}

}  // namespace
