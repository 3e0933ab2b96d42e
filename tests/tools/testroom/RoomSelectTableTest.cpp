// The test room opens a table for the entry the player names: its GoToTable
// answer carries the entry of the select-table request, as a fast-fold
// table's further entry needs; a table the room does not deal at is refused.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "client_cpp/cdm/RoomFixture.h"

namespace {

using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::cdm::CServerAddress;
using tvl::base::CStringUtf8;

constexpr std::uint64_t kSelectRequester = 93;

TEST(RoomSelectTable, TheGoToTableAnswerCarriesTheRequestedEntry) {
    cdmtest::CRoom room("credentials player secret 4242\ntable 5 nl6 1\n");
    ASSERT_TRUE(room.started()) << room.error();
    CClientDataModel model(CServerAddress(CStringUtf8("127.0.0.1"), room.tlsPort(), CStringUtf8()), CStringUtf8(),
                           CStringUtf8(room.authorityPem().c_str()));
    cdmtest::CNotificationLog log(model);
    ASSERT_TRUE(log.waitForKind(Poker::cdm::ntReady));
    model.login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', kSelectRequester);
    ASSERT_TRUE(log.waitFor(
        [](const CNotification& n) { return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 4; }));
    model.requestTablesList(0, true, kSelectRequester);
    ASSERT_TRUE(cdmtest::eventually([&] { return model.tables().getTableInfo(5).tableId == 5u; }));

    // The go-to of table 5 among the notifications that came after `from`.
    const auto goToSince = [&](std::size_t from) -> const CNotification* {
        log.drain();
        for (std::size_t i = from; i < log.all().size(); ++i)
            if (log.all()[i]->getKind() == Poker::cdm::ntTableGoto && log.all()[i]->getObjectId() == 5u)
                return log.all()[i].get();
        return nullptr;
    };
    for (std::uint32_t entry : {2u, 0u}) {
        SCOPED_TRACE(entry);
        log.drain();
        const std::size_t from = log.all().size();
        model.requestSelectTable(5, entry, CStringUtf8(), kSelectRequester);
        ASSERT_TRUE(cdmtest::eventually([&] { return goToSince(from) != nullptr; }));
        EXPECT_EQ(entry, goToSince(from)->getUIntParam()) << "the answer names the entry asked for";
    }

    // A table the room does not deal at: refused, no go-to.
    log.drain();
    const std::size_t seenBefore = log.all().size();
    model.requestSelectTable(77, 1, CStringUtf8(), kSelectRequester);
    ASSERT_TRUE(log.waitFor([](const CNotification& n) {
        return n.getKind() == Poker::cdm::ntResponse && n.getRequest() &&
               n.getRequest()->getType().getName() == CStringUtf8("SelectTable");
    }));
    for (std::size_t i = seenBefore; i < log.all().size(); ++i)
        EXPECT_NE(Poker::cdm::ntTableGoto, log.all()[i]->getKind());
}

}  // namespace
