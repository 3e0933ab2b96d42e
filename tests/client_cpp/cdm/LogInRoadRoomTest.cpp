// The log-in road against the local test room where it used to go wrong: a
// table password in the log, a connection lost between the configuration and
// the log-in window's Login, a first configuration the client cannot read,
// certificate files that cannot be used, and a plain connection to a peer
// other than this machine.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "RoomFixture.h"
#include "cdm/ClientDataModel.h"
#include "cdm/Connection.h"
#include "cdm/MessageFields.h"
#include "common/config/PokerConfiguration.h"
#include "common/protocol/Clock.h"
#include "common/protocol/Distiler.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "tinyxml.h"
#include "tvl/Logging/LoggingManager.h"
#include "tvl/Net/SimpleSocket.h"
#include "tvl/Xml/Xml.h"

namespace loginroadtest {

using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::cdm::CServerAddress;
using tvl::base::CStringUtf8;
using namespace cdmtest;

constexpr std::uint64_t kRoadRequester = 78;

std::atomic<std::uint64_t> g_roadSkew{0};
std::uint64_t roadSkewedClock() {
    return Poker::getTimeMicroseconds() + g_roadSkew.load();
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every logger's lines, DEBUG and up, into a file of the test's own; the
// previous configuration (none in this program) is not brought back.
void logEverythingTo(const std::string& file) {
    TiXmlDocument document;
    const std::string xml = "<logging level=\"debug\" appenders=\"all\"><appender name=\"all\" type=\"file\" "
                            "file-name=\"" + file + "\" truncate=\"true\"/></logging>";
    tvl::base::logging::CLoggingManager::instance().configure(
        tvl::base::xml::CXmlParser::parseText(document, CStringUtf8(xml.c_str())));
}

void logNothing() {
    TiXmlDocument document;
    tvl::base::logging::CLoggingManager::instance().configure(tvl::base::xml::CXmlParser::parseText(
        document, CStringUtf8("<logging level=\"none\" appenders=\"\"></logging>")));
}

class LogInRoadRoomTest : public ::testing::Test {
protected:
    bool startRoom(const std::string& script, const std::function<void(const std::string&)>& prepare = nullptr) {
        room = std::make_unique<CRoom>(script, prepare);
        EXPECT_TRUE(room->started()) << "the test room did not start: " << room->error();
        return room->started();
    }

    std::unique_ptr<CClientDataModel> makeModel() {
        return std::make_unique<CClientDataModel>(CServerAddress(CStringUtf8("127.0.0.1"), room->tlsPort(), CStringUtf8()),
                                                  CStringUtf8(), CStringUtf8(room->authorityPem().c_str()));
    }

    static bool loginEnded(const CNotification& n) {
        return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 4;
    }

    std::vector<std::string> recordedTypes(const std::string& file) {
        std::vector<std::string> types;
        for (const auto& m : readFrames(room->dir() + "/" + file))
            types.push_back(m->getType().getName().c_str());
        return types;
    }

    std::unique_ptr<CRoom> room;
};

TEST_F(LogInRoadRoomTest, TheTablePasswordOfAPlayNowRequestReachesNoLogLine) {
    if (!startRoom("credentials player secret 9\non ClientPlayNowRequest ignore\nrecord sent.bin\n"))
        return;
    const std::string logFile = room->dir() + "/client-log.txt";
    logEverythingTo(logFile);
    const std::string password = "Tbl-Pass-4711";
    {
        auto model = makeModel();
        CNotificationLog log(*model);
        ASSERT_TRUE(log.waitForKind(Poker::cdm::ntReady));
        model->login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', kRoadRequester);
        ASSERT_TRUE(log.waitFor(loginEnded));
        // The DEBUG trace of the request as it goes out, then the time-out
        // warning once the dispatcher's clock has jumped past its limit.
        model->dispatcher().setClock(&roadSkewedClock);
        const CStringUtf8 strategy = model->buildPlayNowStrategy(7, 'R', CStringUtf8(), CStringUtf8(password.c_str()));
        ASSERT_NE(std::string::npos, std::string(strategy.c_str()).find(password));
        model->requestClientPlayNow(strategy, false, kRoadRequester);
        ASSERT_TRUE(eventually([&] { return readText(room->dir() + "/sent.bin").find(password) != std::string::npos; }))
            << "the password travels to the room";
        g_roadSkew.store(100000000);
        ASSERT_TRUE(log.waitFor([](const CNotification& n) {
            return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 267;
        }));
        g_roadSkew.store(0);
        // The warning of a link without a connection.
        Poker::cdm::CServerCB idle(model.get(), CStringUtf8("idle"));
        auto again = make("ClientPlayNowRequest");
        Poker::cdm::setField(*again, "strategy", strategy);
        idle.sendDirect(again);
    }
    logNothing();
    const std::string text = readText(logFile);
    for (const char* line : {"SENT to", "Request timeout", "Trying to send to not connected server"})
        EXPECT_NE(std::string::npos, text.find(line)) << "missing in the log: " << line;
    EXPECT_EQ(std::string::npos, text.find(password)) << text;
    EXPECT_EQ(std::string::npos, text.find("Password=")) << text;
}

// The room closes the first connection after three messages of the client,
// after its configuration went out; the log-in window's Login then waits for
// the next connection. One Login reaches the room, not two.
TEST_F(LogInRoadRoomTest, ALoginQueuedAcrossALostConnectionGoesOutOnce) {
    if (!startRoom("credentials player secret 9\nclose-after 3\nrecord sent.bin\n"))
        return;
    auto model = makeModel();
    CNotificationLog log(*model);
    ASSERT_TRUE(log.waitForKind(Poker::cdm::ntReady));
    ASSERT_TRUE(log.waitForKind(Poker::cdm::ntDisconnected));
    model->login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', kRoadRequester);
    ASSERT_TRUE(log.waitFor(loginEnded));
    ASSERT_TRUE(eventually([&] { return model->credentials().isAuthorised(); }));
    // Whatever else was on its way has arrived by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::vector<std::string> types = recordedTypes("sent.bin");
    EXPECT_EQ(1, std::count(types.begin(), types.end(), "Login"));
    EXPECT_EQ(2, std::count(types.begin(), types.end(), "ClientVersion")) << "two connections were made";
    EXPECT_EQ(9u, model->playerData().getPlayerId());
}

// A first configuration that cannot be read: the player is told, and the
// client comes back after a pause that grows with every failed attempt.
TEST_F(LogInRoadRoomTest, AnUnreadableFirstConfigurationIsToldAndRetriedWithAGrowingPause) {
    const auto writeBrokenConfiguration = [](const std::string& dir) {
        auto version = make("ServerVersion");
        Poker::cdm::setField(*version, "version", CStringUtf8("testroom"));
        Poker::cdm::setField(*version, "protocolVersion", 308u);
        auto configure = make("ConfigureClient");
        Poker::cdm::setField(*configure, "miniConfigXML", CStringUtf8("<config><option name="));
        Poker::cdm::setField(*configure, "serverUTCTime", CStringUtf8("2026-01-01 00:00:00"));
        writeFrames(dir + "/broken.bin", {version, configure});
    };
    if (!startRoom("credentials player secret 9\non ClientVersion frames broken.bin\naccepts accepts.txt\n",
                   writeBrokenConfiguration))
        return;
    auto model = makeModel();
    CNotificationLog log(*model);
    ASSERT_TRUE(log.waitFor([](const CNotification& n) {
        return n.getKind() == Poker::cdm::ntLobbyCustomTextMessage && n.getIntProperty("unreadableConfiguration") == 1;
    })) << "the player is told";
    std::vector<double> accepts;
    const auto readAccepts = [&] {
        accepts.clear();
        std::istringstream lines(readText(room->dir() + "/accepts.txt"));
        double at = 0;
        while (lines >> at)
            accepts.push_back(at);
        return accepts.size() >= 3;
    };
    ASSERT_TRUE(eventually(readAccepts, std::chrono::milliseconds(25000)))
        << "the client came back " << accepts.size() - 1 << " times";
    const double first = accepts[1] - accepts[0];
    const double second = accepts[2] - accepts[1];
    EXPECT_GE(first, 1.5);
    EXPECT_GT(second, first + 1.0) << "the pause grows";
    EXPECT_EQ(0u, log.count(Poker::cdm::ntReady));
}

// The refusal of the room's certificate is reported to the player (kind 49)
// also when the product's certificate switch is off: OpenSSL still refuses
// the room, and the player must not be left without a word.
TEST_F(LogInRoadRoomTest, ARefusedCertificateIsReportedWhateverTheCertificateSwitch) {
    if (!startRoom("credentials player secret 9\n"))
        return;
    auto& config = Poker::common::CPokerConfiguration::instance();
    config->setProperty("checkServerCertificate", false);
    // No authority at all: nothing can vouch for the room.
    auto model = std::make_unique<CClientDataModel>(CServerAddress(CStringUtf8("127.0.0.1"), room->tlsPort(), CStringUtf8()),
                                                    CStringUtf8(), CStringUtf8());
    config->setProperty("checkServerCertificate", true);
    CNotificationLog log(*model);
    EXPECT_TRUE(log.waitForKind(49));
    EXPECT_EQ(0u, log.count(Poker::cdm::ntReady));
}

// A room whose certificate was refused is not called again: not by the link
// on its own (the GUI thread may be slow to stop it), and not once the lobby
// link is stopped.
TEST_F(LogInRoadRoomTest, ARefusedRoomIsNotCalledAgain) {
    for (const bool stopLink : {false, true}) {
        SCOPED_TRACE(stopLink ? "link stopped" : "link left alone");
        if (!startRoom("credentials player secret 9\naccepts accepts.txt\n"))
            return;
        auto model = std::make_unique<CClientDataModel>(
            CServerAddress(CStringUtf8("127.0.0.1"), room->tlsPort(), CStringUtf8()), CStringUtf8(), CStringUtf8());
        CNotificationLog log(*model);
        ASSERT_TRUE(log.waitForKind(49));
        if (stopLink)
            model->stopLobbyLink();
        // The connection would otherwise be tried again after about a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        std::istringstream lines(readText(room->dir() + "/accepts.txt"));
        std::string line;
        int accepted = 0;
        while (std::getline(lines, line))
            ++accepted;
        EXPECT_EQ(1, accepted);
        EXPECT_FALSE(model->lobby().isConnected());
        model.reset();
        room.reset();
    }
}

}  // namespace loginroadtest

namespace loginroadtest {

std::string writeTemp(const std::string& dir, const char* name, const std::string& text) {
    const std::string path = dir + "/" + name;
    writeText(path, text);
    return path;
}

// Certificate files that cannot be used stop the connection from being made,
// with an error in the log; nothing throws out of the model.
TEST(ConnectionSetUp, UnusableCertificateFilesMakeNoConnectionAndThrowNothing) {
    const std::string dir = makeTempDir();
    const std::string brokenAuthority =
        "-----BEGIN CERTIFICATE-----\nnot base64 at all %%%\n-----END CERTIFICATE-----\n";
    struct Case {
        const char* what;
        std::string clientCertificate;
        std::string authority;
    };
    const Case cases[] = {
        {"an authority with a broken body", std::string(), brokenAuthority},
        {"a client certificate naming no file", dir + "/missing.pem", std::string()},
        {"a client certificate naming a folder", dir, std::string()},
        {"a client certificate file that holds no key", writeTemp(dir, "empty.pem", "nothing\n"), std::string()},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CClientDataModel> model;
        EXPECT_NO_THROW(model = std::make_unique<CClientDataModel>(
                            CServerAddress(CStringUtf8("127.0.0.1"), 20001, CStringUtf8()),
                            CStringUtf8(c.clientCertificate.c_str()), CStringUtf8(c.authority.c_str())))
            << c.what;
        if (!model)
            continue;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(model->lobby().isConnected()) << c.what;
        // No connection was made: the link has no traffic times to give.
        CStringUtf8 lastReceived;
        CStringUtf8 lastSent;
        EXPECT_FALSE(model->lobby().getTrafficTimes(lastReceived, lastSent)) << c.what;
    }
}

}  // namespace loginroadtest

namespace loginroadtest {

// Runs the body in a child process inside a network namespace of its own,
// where a documentation address (192.0.2.10) sits on the loopback device:
// the traffic never leaves that namespace, yet the peer is not a loopback
// address. The child's exit code is the result: 0 passed, 77 skipped.
int inOwnNetwork(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (unshare(CLONE_NEWNET) != 0)
            _exit(77);
        if (std::system("ip link set lo up && ip addr add 192.0.2.10/32 dev lo") != 0)
            _exit(77);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// With plain sockets switched on (a set-up for tests), a peer that is not
// this machine receives nothing at all: no Register with its password and
// personal data, no Login, not even the client's version.
TEST(PlainConnection, APeerOtherThanThisMachineReceivesNothing) {
    const int result = inOwnNetwork([] {
        auto& config = Poker::common::CPokerConfiguration::instance();
        tvl::base::net::CSimpleSocket listener(false);
        listener.setNonBlockMode(true);
        listener.bind(CStringUtf8("192.0.2.10"), 0);
        listener.refreshLocalAddress();
        const std::uint32_t port = listener.getLocalPort();
        listener.listen();
        config->setProperty("enableSimpleSocket", true);
        Poker::cdm::CConnection connection(nullptr, CStringUtf8("lobby"),
                                           CServerAddress(CStringUtf8("192.0.2.10"), port, CStringUtf8()), {});
        config->setProperty("enableSimpleSocket", false);
        auto registration = make("Register");
        Poker::cdm::setField(*registration, "password", CStringUtf8("reg-secret"));
        Poker::cdm::setField(*registration, "eMail", CStringUtf8("player@example.org"));
        std::shared_ptr<tvl::base::net::ISocket> peer;
        std::string received;
        for (int i = 0; i < 150; ++i) {
            try {
                connection.poll();
            } catch (...) {
            }
            if (i == 5)
                connection.send(registration);
            if (!peer && (peer = listener.accept()))
                peer->setNonBlockMode(true);
            if (peer) {
                char buffer[4096];
                const ssize_t n = ::recv(peer->getHandle(), buffer, sizeof buffer, MSG_DONTWAIT);
                if (n > 0)
                    received.append(buffer, static_cast<std::size_t>(n));
            }
            usleep(10000);
        }
        if (!peer)
            return 3;  // the client did not even try: the test proves nothing
        if (!received.empty())
            return 4;
        return connection.isConnected() ? 5 : 0;
    });
    if (result == 77 && !peersRequired())
        GTEST_SKIP() << "no network namespace can be made here";
    EXPECT_EQ(0, result) << "3: no connection tried, 4: bytes reached the peer, 5: the connection stayed up";
}

}  // namespace loginroadtest
