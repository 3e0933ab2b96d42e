// Which thread does what: the lobby's host name is looked up by the model
// thread, not by the thread that points the model at a new lobby (the GUI
// thread, under the link's lock).

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <netdb.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RoomFixture.h"
#include "cdm/ClientDataModel.h"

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

}  // namespace modelthreads
