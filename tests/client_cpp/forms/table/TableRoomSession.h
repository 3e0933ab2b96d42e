#pragma once

// What the table window tests against the local test room share: a data
// model made for the room (which it trusts as its authority), logged in as
// "player" with the password "secret" of the room's script, and the wait
// while the model's notifications reach the windows.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "cdm/ClientDataModel.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "clientcore/app/NotificationPump.h"

namespace tabletest {

// A data model that connects to the room.
inline std::unique_ptr<Poker::cdm::CClientDataModel> roomModel(const cdmtest::CRoom& room) {
    return std::make_unique<Poker::cdm::CClientDataModel>(
        Poker::cdm::CServerAddress(tvl::base::CStringUtf8("127.0.0.1"), room.tlsPort(), tvl::base::CStringUtf8()),
        tvl::base::CStringUtf8(), tvl::base::CStringUtf8(room.authorityPem().c_str()));
}

// Logs the model in once it is ready and waits for the room's answer; with
// a player id, also until the model knows the player as that id. Fatal
// failures end only this call: call it under ASSERT_NO_FATAL_FAILURE.
inline void logInAsPlayer(Poker::cdm::CClientDataModel& model, cdmtest::CNotificationLog& log,
                          std::uint32_t playerId = 0) {
    ASSERT_TRUE(log.waitForKind(Poker::cdm::ntReady));
    model.login(tvl::base::CStringUtf8("player"), tvl::base::CStringUtf8("secret"), tvl::base::CStringUtf8(), '_', 1);
    ASSERT_TRUE(log.waitFor([](const Poker::cdm::CNotification& n) {
        return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 4;
    }));
    if (playerId != 0)
        ASSERT_TRUE(cdmtest::eventually([&] { return model.playerData().getPlayerId() == playerId; }));
}

// Lets the model's notifications reach the windows and the windows run
// until the condition holds or the time runs out.
inline bool pumpUntil(Poker::cc::CNotificationPump& pump, const std::function<bool()>& condition,
                      int milliseconds = 20000) {
    return dlgtest::waitFor(
        [&] {
            pump.pumpNotifications();
            return condition();
        },
        milliseconds);
}

}  // namespace tabletest
