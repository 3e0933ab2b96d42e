#pragma once

// A data model logged in to the local test room, with the requests the room
// received read back from its record of frames: what a table window sends
// is checked on the wire.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/TableRoomSession.h"
#include "common/protocol/Message.h"

namespace tabletest {

class CRoomTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kPlayerId = 4242;

    void SetUp() override {
        dlgtest::app();
        room = std::make_unique<cdmtest::CRoom>("credentials player secret " + std::to_string(kPlayerId) +
                                                "\nrecord received.bin\n");
        ASSERT_TRUE(room->started()) << "the test room did not start: " << room->error();
        model = roomModel(*room);
        log = std::make_unique<cdmtest::CNotificationLog>(*model);
        ASSERT_NO_FATAL_FAILURE(logInAsPlayer(*model, *log, kPlayerId));
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get());
        seen = received().size();
    }

    std::vector<std::shared_ptr<Poker::CMessage>> received() const {
        return cdmtest::readFrames(room->dir() + "/received.bin");
    }

    // The next message of the type the room received after those taken.
    std::shared_ptr<Poker::CMessage> next(const std::string& type) {
        std::shared_ptr<Poker::CMessage> found;
        cdmtest::eventually(
            [&] {
                const auto all = received();
                for (std::size_t i = seen; i < all.size(); ++i)
                    if (all[i]->getType().getName().c_str() == type) {
                        found = all[i];
                        seen = i + 1;
                        return true;
                    }
                return false;
            },
            std::chrono::milliseconds(5000));
        return found;
    }

    // The requests of the given types (by name) the room received since the
    // last look, up to a marker request sent now.
    std::vector<std::string> sentSinceLastLook(const std::set<std::string>& types) {
        model->requestLobbyState(0);
        std::vector<std::string> names;
        cdmtest::eventually([&] {
            const auto all = received();
            names.clear();
            for (std::size_t i = seen; i < all.size(); ++i) {
                const std::string name = all[i]->getType().getName().c_str();
                if (name == "GetLobbyState") {
                    seen = i + 1;
                    return true;
                }
                if (types.count(name) != 0) names.push_back(name);
            }
            return false;
        });
        return names;
    }

    // The last message of the type among those received since the last look.
    std::shared_ptr<Poker::CMessage> lastOf(const std::string& type) {
        std::shared_ptr<Poker::CMessage> found;
        cdmtest::eventually(
            [&] {
                const auto all = received();
                for (std::size_t i = seen; i < all.size(); ++i)
                    if (all[i]->getType().getName().c_str() == type) found = all[i];
                return found != nullptr;
            },
            std::chrono::milliseconds(5000));
        return found;
    }

    std::unique_ptr<cdmtest::CRoom> room;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    std::unique_ptr<cdmtest::CNotificationLog> log;
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
    std::size_t seen = 0;
};

}  // namespace tabletest
