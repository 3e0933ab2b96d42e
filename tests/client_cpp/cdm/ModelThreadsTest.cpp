// Which thread does what, and under which lock: the lobby's host name is
// looked up by the model thread, not by the thread that points the model at
// a new lobby (the GUI thread, under the link's lock); a hand-history file is
// written while the dispatcher's lock is free for the GUI thread's requests.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <netdb.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RoomFixture.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"

namespace modelthreads {

// Every name lookup of this test program, with the thread that made it.
std::mutex& lookupMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::pair<std::string, std::thread::id>>& lookups() {
    static std::vector<std::pair<std::string, std::thread::id>> list;
    return list;
}

std::vector<std::thread::id> lookupThreadsOf(const std::string& nameAndPort) {
    std::lock_guard<std::mutex> lock(lookupMutex());
    std::vector<std::thread::id> threads;
    for (const auto& entry : lookups())
        if (entry.first == nameAndPort)
            threads.push_back(entry.second);
    return threads;
}

}  // namespace modelthreads

// Stands in front of the C library's lookup for the whole test program,
// records the caller and hands the call on.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** results) {
    using Lookup = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const Lookup next = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    {
        std::lock_guard<std::mutex> lock(modelthreads::lookupMutex());
        modelthreads::lookups().emplace_back(std::string(node ? node : "") + ":" + (service ? service : ""),
                                             std::this_thread::get_id());
    }
    return next(node, service, hints, results);
}

namespace modelthreads {

// While armed: every stream opened on a file under the folder asks, from
// another thread, for the model's dispatcher lock, and notes whether it got
// it within a generous bound.
struct CLockProbe {
    std::atomic<Poker::cdm::CClientDataModel*> model{nullptr};
    std::string folder;
    std::atomic<int> opened{0};
    std::atomic<int> blocked{0};
    std::vector<std::future<void>> late;
};

CLockProbe& lockProbe() {
    static CLockProbe probe;
    return probe;
}

void probeLockOnOpen(int fd) {
    CLockProbe& probe = lockProbe();
    Poker::cdm::CClientDataModel* model = probe.model.load();
    if (!model)
        return;
    char path[4096] = {0};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), path, sizeof(path) - 1);
    if (n <= 0 || std::string(path, static_cast<std::size_t>(n)).rfind(probe.folder, 0) != 0)
        return;
    ++probe.opened;
    std::future<void> asked = std::async(std::launch::async, [model] { model->hasPendingRequests(); });
    if (asked.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
        ++probe.blocked;
        probe.late.push_back(std::move(asked));
    }
}

}  // namespace modelthreads

// Stands in front of the C library for the whole test program: a stream
// opened on a file descriptor (as the hand-history files are) runs the probe.
extern "C" FILE* fdopen(int fd, const char* mode) {
    using Open = FILE* (*)(int, const char*);
    static const Open next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "fdopen"));
    modelthreads::probeLockOnOpen(fd);
    return next(fd, mode);
}

namespace modelthreads {

using Poker::cdm::CClientDataModel;
using Poker::cdm::CServerAddress;
using tvl::base::CStringUtf8;

TEST(ModelThreads, TheLobbyNameIsLookedUpOnTheModelThreadNotWhereTheLobbyIsSet) {
    // A name, not a literal, on a port no other test uses, so that no
    // earlier lookup answers for it.
    const std::string probe = "localhost:47193";
    CClientDataModel model{CStringUtf8(), CStringUtf8()};
    model.setLobbyServer(CServerAddress(CStringUtf8("localhost"), 47193, CStringUtf8()));
    for (const std::thread::id& thread : lookupThreadsOf(probe))
        EXPECT_NE(thread, std::this_thread::get_id()) << "the thread that set the lobby looked its name up";
    ASSERT_TRUE(cdmtest::eventually([&] { return !lookupThreadsOf(probe).empty(); }))
        << "the model thread never looked the name up";
    for (const std::thread::id& thread : lookupThreadsOf(probe))
        EXPECT_NE(thread, std::this_thread::get_id());
}

// The first two states of a hand at a three-seat hold'em table where the
// client sits at seat 0: blinds posted, then the hole cards dealt, which is
// when the start of the hand goes into the player's hand-history file.
std::shared_ptr<Poker::CMessage> handState(bool dealt) {
    Poker::CClientGameState state(3);
    state.tableId = 50;
    state.gameId = 500;
    state.tableState = 1;
    state.gameType = 72;
    state.clientIdx = 0;
    state.dealerIdx = 0;
    state.stepFunds = 5;
    state.sidePots = {0};
    for (std::size_t i = 0; i < 3; ++i) {
        state.seats[i].playerId = static_cast<std::uint32_t>(101 + i);
        state.seats[i].nick = CStringUtf8(("P" + std::to_string(i + 1)).c_str());
        state.seats[i].stack = 1000;
        state.seats[i].status = Poker::SEAT_DEALT;
        state.seats[i].entryCount = 1;
    }
    state.seats[1].stack = 995;
    state.seats[1].bet = 5;
    state.seats[2].stack = 990;
    state.seats[2].bet = 10;
    auto message = Poker::CMessageFactory::instance().createInstance(22);
    auto event = [&message](std::int32_t type, std::uint64_t seat, std::int64_t funds = 0, std::int32_t action = 0) {
        Poker::CAnimationEvent e(type);
        e.seatIdx = seat;
        e.funds = funds;
        e.action = action;
        Poker::cdm::addRecordListItem(*message, "events", e);
    };
    if (!dealt) {
        event(Poker::CAnimationEvent::AT_CHANGE_DEALER, 0);
        event(Poker::CAnimationEvent::AT_PLAYER_ACTION, 1, 5, 6);
        event(Poker::CAnimationEvent::AT_CHANGE_BET, 1, 5);
        event(Poker::CAnimationEvent::AT_PLAYER_ACTION, 2, 10, 7);
        event(Poker::CAnimationEvent::AT_CHANGE_BET, 2, 10);
    } else {
        state.seats[0].cards = Poker::CCards{48, 44};
        state.seats[1].cards = Poker::CCards{-1, -1};
        state.seats[2].cards = Poker::CCards{-1, -1};
        for (int round = 0; round < 2; ++round)
            for (std::uint64_t seat = 0; seat < 3; ++seat)
                event(Poker::CAnimationEvent::AT_CARD_TO_PLAYER, seat);
    }
    Poker::cdm::setRecordField(*message, "gameState", state);
    return message;
}

TEST(ModelThreads, AHandHistoryFileIsWrittenWithTheDispatcherLockFree) {
    const std::string root = std::string(::testing::TempDir()) + "hh_lock_" + std::to_string(::getpid());
    std::system(("rm -rf '" + root + "'").c_str());
    CClientDataModel model(CStringUtf8(), CStringUtf8(), false);
    model.playerData().setPlayerId(101);
    model.setHandsHistoryOptions(true, CStringUtf8(root.c_str()), 30);
    model.credentials().setLogin(CStringUtf8("player"), CStringUtf8("pw"));
    Poker::CTableInfoPermanent table;
    table.tableId = 50;
    table.name = "Brisbane 1";
    table.GT = 72;
    table.PType = 'U';
    table.MT = 'R';
    table.blindsSmall = 5;
    table.blindsBig = 10;
    table.seats = 3;
    model.tables().updateTableInfoPermanent(table);

    CLockProbe& probe = lockProbe();
    probe.folder = root;
    probe.model.store(&model);
    model.dispatcher().handleMessage(model.lobby(), handState(false));
    model.dispatcher().handleMessage(model.lobby(), handState(true));
    probe.model.store(nullptr);
    for (std::future<void>& late : probe.late)
        late.wait();
    probe.late.clear();

    EXPECT_GT(probe.opened.load(), 0) << "no hand-history file was written";
    EXPECT_EQ(probe.blocked.load(), 0) << "the file was written under the dispatcher's lock";
    std::system(("rm -rf '" + root + "'").c_str());
}

}  // namespace modelthreads
