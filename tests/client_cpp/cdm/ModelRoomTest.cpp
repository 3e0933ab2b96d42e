// The model thread against the local test room: connect over TLS and over a
// WebSocket, log in, lose the connection and come back, time out a request,
// receive scripted lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "RoomFixture.h"
#include "cdm/ExternalWorker.h"
#include "common/protocol/Distiler.h"
#include "tvl/Net/SimpleSocket.h"
#include "cdm/ClientDataModel.h"
#include "cdm/Connection.h"
#include "cdm/MachineIdentity.h"
#include "cdm/ServerCB.h"
#include "common/datetime/DateTime.h"
#include "cdm/MessageFields.h"
#include "common/config/PokerConfiguration.h"
#include "common/protocol/Clock.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/TableInfo.h"

namespace {

using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::cdm::CServerAddress;
using tvl::base::CStringUtf8;
using namespace cdmtest;

constexpr std::uint64_t kRequester = 77;

std::atomic<std::uint64_t> g_clockSkew{0};
std::uint64_t skewedClock() {
    return Poker::getTimeMicroseconds() + g_clockSkew.load();
}

class ModelRoomTest : public ::testing::Test {
protected:
    // The room is a program of this project, built with the tests: not
    // starting is a failure, never a skip.
    bool startRoom(const std::string& script, const std::function<void(const std::string&)>& prepare = nullptr) {
        room = std::make_unique<CRoom>(script, prepare);
        EXPECT_TRUE(room->started()) << "the test room did not start: " << room->error();
        return room->started();
    }

    std::unique_ptr<CClientDataModel> makeModel(std::uint32_t port, const char* wsUri = "") {
        auto model = std::make_unique<CClientDataModel>(CServerAddress(CStringUtf8("127.0.0.1"), port, CStringUtf8(wsUri)),
                                                        CStringUtf8(), CStringUtf8(room->authorityPem().c_str()));
        return model;
    }

    // Waits for the version exchange, then logs in as the room expects.
    static bool logIn(CClientDataModel& model, CNotificationLog& log, const char* password = "secret") {
        if (!log.waitForKind(Poker::cdm::ntReady))
            return false;
        model.login(CStringUtf8("player"), CStringUtf8(password), CStringUtf8(), '_', kRequester);
        return log.waitFor([](const CNotification& n) {
            return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 4;
        });
    }

    std::unique_ptr<CRoom> room;
};

TEST_F(ModelRoomTest, LogsInOverTlsAndTakesTheAccount) {
    if (!startRoom("credentials player secret 4242\n"))
        return;
    auto model = makeModel(room->tlsPort());
    CNotificationLog log(*model);
    ASSERT_TRUE(logIn(*model, log));

    EXPECT_TRUE(eventually([&] { return model->credentials().isAuthorised(); }));
    EXPECT_EQ(4242u, model->playerData().getPlayerId());
    EXPECT_TRUE(log.waitFor([](const CNotification& n) {
        return n.getKind() == Poker::cdm::ntAccountUpdated && n.getIntParam() == 1;
    }));
    EXPECT_TRUE(eventually([&] { return model->playerData().getTableStacks('R') == 2500; }));
    EXPECT_EQ(100000, model->playerData().getBalance('R'));
    EXPECT_EQ(1, model->currencies().getVersion());
    EXPECT_EQ(CStringUtf8("token-1"), model->miniConfig().getSavedAuthorization());
    EXPECT_GE(log.count(Poker::cdm::ntConnected), 1u);
    // The response to the log-in reached the requester.
    bool answered = false;
    for (const auto& n : log.all())
        answered = answered || (n->getKind() == Poker::cdm::ntResponse && n->getRequester() == kRequester);
    EXPECT_TRUE(answered);
}

TEST_F(ModelRoomTest, TheRoomRecordsTheLogInRoadAsTheClientSentIt) {
    if (!startRoom("credentials player secret 5\nrecord received.bin\n"))
        return;
    Poker::cdm::setDeviceIdentityKey(QByteArray(32, 'k'));
    auto model = makeModel(room->tlsPort());
    CNotificationLog log(*model);
    ASSERT_TRUE(logIn(*model, log));
    const std::string recorded = room->dir() + "/received.bin";
    std::vector<std::string> types;
    std::shared_ptr<Poker::CMessage> login;
    std::shared_ptr<Poker::CMessage> label;
    for (const auto& m : readFrames(recorded)) {
        types.push_back(m->getType().getName().c_str());
        if (types.back() == "Login")
            login = m;
        if (types.back() == "SetDeviceLabel")
            label = m;
    }
    ASSERT_FALSE(types.empty());
    EXPECT_EQ("ClientVersion", types.front());
    ASSERT_TRUE(login);
    EXPECT_EQ(CStringUtf8("player"), Poker::cdm::fieldValue<CStringUtf8>(*login, "login"));
    EXPECT_EQ('_', Poker::cdm::fieldValue<int>(*login, "tfaType"));
    ASSERT_TRUE(label);
    const std::string text = Poker::cdm::fieldValue<CStringUtf8>(*label, "deviceLabel").c_str();
    EXPECT_EQ(0u, text.rfind("platform=M;os=M", 0));
    // The device goes as the keyed hash of this installation, never as the
    // machine's own id.
    const std::string identity = Poker::cdm::getDeviceIdentity().c_str();
    ASSERT_EQ(identity.size(), 64u);
    EXPECT_NE(text.find(";device_id=" + identity), std::string::npos) << text;
    const std::string raw = Poker::cdm::getPlatformUuid().c_str();
    if (!raw.empty())
        EXPECT_EQ(text.find(raw), std::string::npos) << text;
    Poker::cdm::setDeviceIdentityKey(QByteArray());
}

TEST_F(ModelRoomTest, WrongPasswordLeavesThePlayerOut) {
    if (!startRoom("credentials player secret 4242\n"))
        return;
    auto model = makeModel(room->tlsPort());
    CNotificationLog log(*model);
    ASSERT_TRUE(logIn(*model, log, "wrong"));
    EXPECT_FALSE(model->credentials().isAuthorised());
    EXPECT_EQ(0u, model->playerData().getPlayerId());
    EXPECT_EQ(0u, log.count(Poker::cdm::ntAuthorizationStateUpdated));
}

TEST_F(ModelRoomTest, LogsInOverAWebSocket) {
    if (!startRoom("credentials player secret 7\n"))
        return;
    Poker::common::CPokerConfiguration::instance()->setProperty("enableWebSocketFrameDistiler", true);
    auto model = makeModel(room->wsPort(), "/lobby");
    Poker::common::CPokerConfiguration::instance()->setProperty("enableWebSocketFrameDistiler", false);
    ASSERT_TRUE(model->lobby().usesWebSocket());
    CNotificationLog log(*model);
    ASSERT_TRUE(logIn(*model, log));
    EXPECT_TRUE(eventually([&] { return model->playerData().getPlayerId() == 7u; }));
}

TEST_F(ModelRoomTest, LostConnectionComesBackAndLogsInAgain) {
    if (!startRoom("credentials player secret 9\non GetBalance close\n"))
        return;
    auto model = makeModel(room->tlsPort());
    CNotificationLog log(*model);
    ASSERT_TRUE(logIn(*model, log));
    ASSERT_TRUE(eventually([&] { return model->credentials().isAuthorised(); }));

    model->requestBalance(kRequester);
    // The pending request ends with the connection, without a response.
    ASSERT_TRUE(log.waitFor([](const CNotification& n) {
        return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 37;
    }));
    ASSERT_TRUE(log.waitFor([](const CNotification& n) {
        return n.getKind() == Poker::cdm::ntDisconnected && n.getIntProperty("firstDisconnect") == 1;
    }));
    for (const auto& n : log.all())
        EXPECT_FALSE(n->getKind() == Poker::cdm::ntResponse && n->getRequest() &&
                     n->getRequest()->getType().getId() == 37u);

    // About a second later the connection is back and the stored credentials
    // log the player in again by themselves.
    ASSERT_TRUE(log.waitForKind(Poker::cdm::ntConnected));
    ASSERT_TRUE(log.waitFor([](const CNotification& n) {
        return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 4;
    }));
    EXPECT_TRUE(eventually([&] { return model->credentials().isAuthorised(); }));
    EXPECT_EQ(9u, model->playerData().getPlayerId());
}

TEST_F(ModelRoomTest, UnansweredRequestTimesOutWithAMadeUpResult) {
    if (!startRoom("credentials player secret 9\non GetBalance ignore\n"))
        return;
    auto model = makeModel(room->tlsPort());
    CNotificationLog log(*model);
    ASSERT_TRUE(logIn(*model, log));
    // The dispatcher's clock jumps 100 seconds after the request: past the
    // 65 to 75 seconds of the time-out, while the room was heard from just now.
    model->dispatcher().setClock(&skewedClock);
    model->requestBalance(kRequester);
    ASSERT_TRUE(log.waitFor([](const CNotification& n) {
        return n.getKind() == Poker::cdm::ntBeginRequest && n.getIntParam() == 37;
    }));
    g_clockSkew.store(100000000);
    const CNotification* response = nullptr;
    ASSERT_TRUE(log.waitFor([&](const CNotification& n) {
        if (n.getKind() == Poker::cdm::ntResponse && n.getRequest() && n.getRequest()->getType().getId() == 37u)
            response = &n;
        return response != nullptr;
    }));
    ASSERT_TRUE(response->getMessage());
    EXPECT_EQ(1, Poker::cdm::fieldValue<int>(*response->getMessage(), "resultCode"));
    EXPECT_EQ(-1, Poker::cdm::fieldValue<int>(*response->getMessage(), "resultCodeExt"));
    EXPECT_EQ(kRequester, response->getRequester());
    EXPECT_TRUE(log.waitFor([](const CNotification& n) {
        return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 37;
    }));
    // The room was heard from recently, so the link was not taken for dead.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    log.drain();
    EXPECT_EQ(0u, log.count(Poker::cdm::ntDisconnected));
    EXPECT_TRUE(model->credentials().isAuthorised());
    g_clockSkew.store(0);
}

TEST_F(ModelRoomTest, ScriptedMessagesArriveInOrderAsMessageNotifications) {
    const auto writeNotices = [](const std::string& dir) {
        std::vector<std::shared_ptr<Poker::CMessage>> messages;
        for (int i = 0; i < 3; ++i) {
            auto notify = Poker::CMessageFactory::instance().createInstance(CStringUtf8("NotifyFromServer"));
            Poker::cdm::setField(*notify, "message", CStringUtf8(("notice " + std::to_string(i)).c_str()));
            messages.push_back(notify);
        }
        writeFrames(dir + "/lists.bin", messages);
    };
    if (!startRoom("credentials player secret 9\nafter-login lists.bin\n", writeNotices))
        return;
    auto model = makeModel(room->tlsPort());
    CNotificationLog log(*model);
    ASSERT_TRUE(logIn(*model, log));
    std::vector<std::string> texts;
    ASSERT_TRUE(log.waitFor([&](const CNotification& n) {
        if (n.getKind() == Poker::cdm::ntMessage && n.getMessage()->getType().getId() == 32u)
            texts.push_back(Poker::cdm::fieldValue<CStringUtf8>(*n.getMessage(), "message").c_str());
        return texts.size() == 3;
    }));
    EXPECT_EQ((std::vector<std::string>{"notice 0", "notice 1", "notice 2"}), texts);
}

// The lobby's list is decoded once: the message notification, the answer to
// the request and the tables store all come from that one message.
TEST_F(ModelRoomTest, ATablesListReachesTheWindowAndTheStoreFromOneDecodedMessage) {
    if (!startRoom("credentials player secret 9\n"))
        return;
    auto model = makeModel(room->tlsPort());
    CNotificationLog log(*model);
    ASSERT_TRUE(logIn(*model, log));
    model->requestTablesList(0, true, kRequester);
    ASSERT_TRUE(log.waitFor([](const CNotification& n) {
        return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 15;
    }));
    const CNotification* seen = nullptr;
    const CNotification* answered = nullptr;
    for (const auto& n : log.all()) {
        if (n->getKind() == Poker::cdm::ntMessage && n->getMessage()->getType().getId() == 24u)
            seen = n.get();
        if (n->getKind() == Poker::cdm::ntResponse && n->getRequest() && n->getRequest()->getType().getId() == 15u)
            answered = n.get();
    }
    ASSERT_TRUE(seen);
    ASSERT_TRUE(answered);
    EXPECT_EQ(kRequester, answered->getRequester());
    EXPECT_EQ(seen->getMessage().get(), answered->getMessage().get());
    const auto& tables = Poker::cdm::recordListField<Poker::CTableInfo>(*answered->getMessage(), "tables");
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(tables.size(), model->tables().getTableIds().size());
    for (const Poker::CTableInfo& table : tables) {
        EXPECT_FALSE(table.name.empty()) << table.tableId;
        EXPECT_EQ(table.name, model->tables().getTableInfo(table.tableId).name) << table.tableId;
        EXPECT_EQ(table.seats, model->tables().getTableInfo(table.tableId).seats) << table.tableId;
    }
}

TEST_F(ModelRoomTest, UntrustedServerIsDroppedAndReported) {
    if (!startRoom("credentials player secret 9\n"))
        return;
    // An authority that did not sign the room's certificate.
    auto model = std::make_unique<CClientDataModel>(CServerAddress(CStringUtf8("127.0.0.1"), room->tlsPort(), CStringUtf8()),
                                                    CStringUtf8(), CStringUtf8());
    CNotificationLog log(*model);
    EXPECT_TRUE(log.waitForKind(49));
    EXPECT_EQ(0u, log.count(Poker::cdm::ntConnected));
    EXPECT_EQ(0u, log.count(Poker::cdm::ntReady));
}

}  // namespace

namespace {

// A worker whose every step fails, as a persistent fault would.
class CFailingWorker : public Poker::cdm::IExternalWorker {
public:
    void doWork() override {
        calls.fetch_add(1);
        throw std::runtime_error("persistent fault");
    }
    std::atomic<int> calls{0};
};

TEST(ModelThread, AFailingPassStillSleepsAndBacksOff) {
    CFailingWorker worker;
    CClientDataModel model{CStringUtf8(), CStringUtf8()};
    model.setExternalWorker(&worker);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    model.setExternalWorker(nullptr);
    // 20, 40, 80, 160, 320 ms: a handful of passes, never a spin.
    EXPECT_GE(worker.calls.load(), 2);
    EXPECT_LE(worker.calls.load(), 10);
}

TEST_F(ModelRoomTest, AnIdleLinkIsPingedAndThePingAnswered) {
    if (!startRoom("credentials player secret 9\n"))
        return;
    auto model = makeModel(room->tlsPort());
    model->setPingInterval(0);
    model->setPingEnabled(true);
    CNotificationLog log(*model);
    EXPECT_TRUE(log.waitFor([](const CNotification& n) {
        return n.getKind() == Poker::cdm::ntBeginRequest && n.getIntParam() == 277;
    }));
    EXPECT_TRUE(log.waitFor([](const CNotification& n) {
        return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 277;
    }));
    // Never two pings of the link pending at once.
    std::vector<std::shared_ptr<Poker::CMessage>> pings;
    model->dispatcher().collectRequestsOfType(277, pings);
    EXPECT_LE(pings.size(), 1u);
}

TEST_F(ModelRoomTest, TrafficTimesComeFromTheLinkAndNeedAConnection) {
    if (!startRoom("credentials player secret 9\n"))
        return;
    Poker::cdm::CServerCB idle(nullptr, CStringUtf8("idle"));
    CStringUtf8 received("untouched"), sent("untouched");
    EXPECT_FALSE(idle.getTrafficTimes(received, sent));
    EXPECT_EQ(std::string("untouched"), received.c_str());

    auto model = makeModel(room->tlsPort());
    CNotificationLog log(*model);
    ASSERT_TRUE(log.waitForKind(Poker::cdm::ntReady));
    ASSERT_TRUE(model->lobby().getTrafficTimes(received, sent));
    EXPECT_NE(received, Poker::nullDateTimeString()) << "the room's version message was received";
    EXPECT_NE(sent, Poker::nullDateTimeString());
}

// The GUI thread moves the lobby to another address (which deletes the
// connection) over and over while the model thread pings an idle link every
// pass and scans its requests: the model thread must never reach a deleted
// connection (the sanitizers watch).
TEST_F(ModelRoomTest, MovingTheLobbyWhileTheModelThreadPingsReachesNoDeletedConnection) {
    if (!startRoom("credentials player secret 9\n"))
        return;
    auto model = makeModel(room->tlsPort());
    model->setPingInterval(0);
    model->setPingEnabled(true);
    model->dispatcher().setRequestTimeout(0);
    CNotificationLog log(*model);
    const CServerAddress hosts[] = {CServerAddress(CStringUtf8("127.0.0.1"), room->tlsPort(), CStringUtf8()),
                                    CServerAddress(CStringUtf8("localhost"), room->tlsPort(), CStringUtf8())};
    int connectedAt = 0;
    for (int move = 0; move < 30; ++move) {
        model->setLobbyServer(hosts[move % 2]);
        if (eventually([&] { return model->lobby().isConnected(); }, std::chrono::milliseconds(3000)))
            ++connectedAt;
        const std::uint64_t passes = model->passCount();
        eventually([&] { return model->passCount() > passes + 2; }, std::chrono::milliseconds(2000));
        log.drain();
    }
    EXPECT_GT(connectedAt, 0) << "the link never came up, so nothing was pinged";
}

}  // namespace

namespace {

// A plain TCP peer on loopback (the product's switch for test set-ups): the
// client opens its session and its log-in may travel, as the peer is this
// machine.
TEST(PlainLoopbackPeer, SessionOpensAndTheLogInReachesThePeer) {
    auto& config = Poker::common::CPokerConfiguration::instance();
    tvl::base::net::CSimpleSocket probe(false);
    probe.bind(CStringUtf8("127.0.0.1"), 0);
    probe.refreshLocalAddress();
    const std::uint32_t port = probe.getLocalPort();
    probe.disconnect();
    tvl::base::net::CSimpleSocket listener(false);
    listener.setNonBlockMode(true);
    listener.bind(CStringUtf8("127.0.0.1"), port);
    listener.listen();

    config->setProperty("enableSimpleSocket", true);
    CClientDataModel model(CServerAddress(CStringUtf8("127.0.0.1"), port, CStringUtf8()), CStringUtf8(), CStringUtf8());
    config->setProperty("enableSimpleSocket", false);
    model.login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', 0);

    std::shared_ptr<tvl::base::net::ISocket> peer;
    ASSERT_TRUE(eventually([&] { return (peer = listener.accept()) != nullptr; }));
    peer->setNonBlockMode(true);
    Poker::CRawDistiler distiller;
    distiller.setProtocolVersion(308);
    std::vector<std::string> types;
    ASSERT_TRUE(eventually([&] {
        while (auto m = distiller.read(*peer, nullptr)) {
            types.push_back(m->getType().getName().c_str());
            if (types.back() == "ClientVersion") {
                // Answer the version so that the queued log-in goes out.
                auto version = Poker::CMessageFactory::instance().createInstance(CStringUtf8("ServerVersion"));
                Poker::cdm::setField(*version, "protocolVersion", 308u);
                distiller.write(*peer, version);
                while (distiller.hasDataToWrite())
                    distiller.flush(*peer);
            }
        }
        return std::find(types.begin(), types.end(), "Login") != types.end();
    }));
    EXPECT_EQ("ClientVersion", types.front());
}

}  // namespace
