// Failed requests at the table window: which failures show a box, which
// pass in silence, what a refused sit-down and a failed away request leave
// behind, and that a report names only the request's type.

#include <gtest/gtest.h>

#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "forms/table/TableCommonLoader.h"

namespace {

using Poker::forms::CTableRequestFailures;
using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kFailTable = 2700;

class CBoxWindow : public wintest::CWidgetWindow {
public:
    CBoxWindow(dlgtest::CModel& m, const Poker::CTableInfo& table) : wintest::CWidgetWindow(m, table) {}
    void showMessageBoxAsync(int kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                             bool isQuestion, bool withoutActivating, const tvl::base::CStringUtf8& checkBoxText,
                             bool checked, const Poker::scl::TModalCallback& callback, const tvl::base::CStringUtf8& yesText,
                             const tvl::base::CStringUtf8& noText) override {
        static_cast<void>(kind);
        static_cast<void>(caption);
        static_cast<void>(isQuestion);
        static_cast<void>(withoutActivating);
        static_cast<void>(checkBoxText);
        static_cast<void>(checked);
        static_cast<void>(yesText);
        static_cast<void>(noText);
        boxes.push_back({text.c_str(), static_cast<bool>(callback)});
    }
    struct SBox {
        std::string text;
        bool withCompletion;
    };
    std::vector<SBox> boxes;
};

std::shared_ptr<Poker::CMessage> message(std::int32_t type) {
    return Poker::CMessageFactory::instance().createInstance(type);
}

class CommonWindowFailures : public ::testing::Test {
protected:
    void SetUp() override {
        wintest::useCheckoutSkins(kFailTable);
        const Poker::CTableInfo info = wintest::table(kFailTable);
        window = wintest::openWindow<CBoxWindow>(m_model, info);
        ASSERT_TRUE(window->isWindow());
    }
    // A failed reply of this window to a request of the type.
    std::unique_ptr<Poker::cdm::CNotification> failure(std::int32_t requestType, int code, unsigned command = 0) {
        auto n = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntResponse, kFailTable,
                                                             Poker::cc::requesterOf(window.get()));
        n->setRequest(message(requestType));
        if (requestType == 161) Poker::cdm::setField<int>(*n->getRequest(), "command", static_cast<int>(command));
        n->setMessage(message(1));
        Poker::cdm::setField<int>(*n->getMessage(), "resultCode", code);
        Poker::cdm::setField<tvl::base::CStringUtf8>(*n->getMessage(), "text", "The table refused it");
        return n;
    }
    dlgtest::CModel m_model;
    std::unique_ptr<CBoxWindow> window;
};

TEST_F(CommonWindowFailures, WhatThePlayerSeesOfAFailure) {
    ITableDialogCommon& common = *window;
    Poker::scl::ICheckBox& sitOut = *common.m_chkSitOutControl;
    struct SCase {
        const char* label;
        std::int32_t requestType;
        int code;
        unsigned command;
        bool box;
        bool sitOutCleared;
    };
    const SCase cases[] = {
        {"a silent player command", 161, 2, 27, false, false},
        {"the sit-out command", 161, 2, 47, true, true},
        {"going away", 16, 2, 0, true, true},
        {"a chat line", 0, 2, 0, true, false},
        {"the table state", 14, 2, 0, true, false},
    };
    for (const SCase& c : cases) {
        window->boxes.clear();
        sitOut.setChecked(true, false);
        window->onRequestFailed(failure(c.requestType, c.code, c.command).get());
        ASSERT_EQ(window->boxes.size(), c.box ? 1u : 0u) << c.label;
        if (c.box) EXPECT_EQ(window->boxes[0].text, "The table refused it") << c.label;
        EXPECT_EQ(!sitOut.isChecked(), c.sitOutCleared) << c.label;
    }
}

TEST_F(CommonWindowFailures, ARefusedSitDownOffersTheBuyInAgain) {
    ITableDialogCommon& common = *window;
    common.m_sitDownFailed = false;
    window->onRequestFailed(failure(11, 2).get());
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_FALSE(window->boxes[0].withCompletion) << "code 2 is a plain failure";
    EXPECT_FALSE(common.m_sitDownFailed);
    for (int code : {6, 1}) {
        window->boxes.clear();
        common.m_sitDownFailed = false;
        window->onRequestFailed(failure(11, code).get());
        ASSERT_EQ(window->boxes.size(), 1u) << code;
        EXPECT_TRUE(window->boxes[0].withCompletion) << code;
        EXPECT_TRUE(common.m_sitDownFailed) << code;
    }
}

TEST_F(CommonWindowFailures, AuthorisationIsAskedForOnlyOnCodeFour) {
    EXPECT_TRUE(window->isAuthorizationRequired(failure(11, 4).get()));
    EXPECT_FALSE(window->isAuthorizationRequired(failure(11, 5).get()));
    EXPECT_EQ(window->getHandlerOverrideMask() & 0x228u, 0x228u);
}

// A report names the request's type and nothing of the server's text.
TEST_F(CommonWindowFailures, AReportCarriesNoFreeText) {
    auto n = failure(161, 2, 12);
    const std::string text = CTableRequestFailures::reportText(n->getRequest()).c_str();
    EXPECT_EQ(text, std::string("requestMessage->type - ") + n->getRequest()->getType().getName().c_str());
    EXPECT_EQ(text.find("refused"), std::string::npos);
}

}  // namespace
