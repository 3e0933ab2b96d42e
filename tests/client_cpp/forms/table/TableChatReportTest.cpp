// The table's chat log and the report of a player's chat: the log keeps only
// what a report may carry; the report is a multipart form that the room's
// web service (tools/testroom/http/webapi.py, which reads the form with
// Python's email parser) receives over https from a trusted host only.

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>

#include <stdexcept>

#include "client_cpp/forms/table/TableCommonSupport.h"
#include "clientcore/NetworkClient.h"

using tabletest::CCommonWindow;
using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kChatTable = 50;

// A window whose clock, age limit and support address the test sets, with
// its own HTTP client.
class CReportWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    std::chrono::system_clock::time_point chatClock() override { return now; }
    std::uint32_t chatHistoryLastSeconds() override { return 60; }
    CStringUtf8 supportMessageUrl() override { return url.c_str(); }
    CStringUtf8 webAuthText() override { return "auth-123"; }
    CStringUtf8 reportingPlayerName() override { return "Reporter"; }
    Poker::cc::CNetworkClient* reportNetworkClient() override { return &client; }

    std::chrono::system_clock::time_point now{std::chrono::hours(1000)};
    std::string url;
    Poker::cc::CNetworkClient client;
};

Poker::CChatMessageInfo line(std::uint32_t author, const char* nick, const char* text, const char* time) {
    Poker::CChatMessageInfo r;
    r.authorId = author;
    r.author = nick;
    r.message = text;
    r.creationTime = time;
    return r;
}

TEST(ChatLog, KeepsOnlyWhatAReportMayCarry) {
    dlgtest::CModel m;
    CReportWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kChatTable));
    w.addChatLogLine(line(0, "Dealer", "Deal", "t0"));
    EXPECT_EQ(0u, w.chatLogSize()) << "the dealer's lines are no player chat";
    w.addChatLogLine(line(7, "Ann", "hi", "t0"));
    w.now += std::chrono::seconds(30);
    w.addChatLogLine(line(8, "Bob", "hello", "t30"));
    w.now += std::chrono::seconds(30);
    EXPECT_EQ("t30 Bob: hello\n", std::string(w.formatChatLog().c_str())) << "a line 60 s old is left out";
    w.addChatLogLine(line(7, "Ann", "gg", "t60"));
    EXPECT_EQ(2u, w.chatLogSize()) << "the log is trimmed to the age limit";
    EXPECT_EQ("t60 Ann: gg\nt30 Bob: hello\n", std::string(w.formatChatLog().c_str())) << "newest first";
    w.now += std::chrono::minutes(10);
    EXPECT_EQ("", std::string(w.formatChatLog().c_str()));

    w.m_chatHistoryFormat = CStringUtf8();
    EXPECT_THROW(w.formatChatLog(), std::logic_error);
}

// The room's web service on loopback over https, with a certificate the
// test makes and trusts for the run of the test.
class ChatReport : public ::testing::Test {
protected:
    void SetUp() override {
        dlgtest::app();
        const QString cert = dir.path() + "/cert.pem";
        const QString key = dir.path() + "/key.pem";
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                                  "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        ASSERT_TRUE(openssl.waitForFinished(30000) && openssl.exitCode() == 0) << "openssl made no certificate";
        saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = saved;
        trusting.addCaCertificates(QSslCertificate::fromPath(cert));
        QSslConfiguration::setDefaultConfiguration(trusting);
        service.start("python3", {QString(TVL_SOURCE_DIR) + "/tools/testroom/http/webapi.py", "--port-file",
                                  dir.path() + "/port.txt", "--lifetime", "120", "--cert", cert, "--key", key});
        ASSERT_TRUE(service.waitForStarted(10000)) << "python3 is needed for the web service";
        ASSERT_TRUE(dlgtest::waitFor([&] {
            QFile f(dir.path() + "/port.txt");
            const QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            if (!text.endsWith('\n')) return false;
            port = text.mid(text.indexOf('=') + 1).trimmed().toStdString();
            return true;
        }));
    }
    void TearDown() override {
        service.kill();
        service.waitForFinished(5000);
        QSslConfiguration::setDefaultConfiguration(saved);
    }

    std::string base() const { return "https://127.0.0.1:" + port; }

    // The POSTs the service received at the path, as read by its parser.
    std::vector<QJsonObject> posts(const QString& path) {
        struct Reader : Poker::cc::INetworkClientEvents {
            void networkRequestComplete(Poker::cc::CNetworkClient*, const Poker::cc::CNetworkRequest*, bool,
                                        const CStringUtf8& t) override {
                text = QByteArray(t.c_str(), static_cast<int>(t.size()));
                done = true;
            }
            QByteArray text;
            bool done = false;
        } reader;
        Poker::cc::CNetworkClient client;
        client.executeRequest(new Poker::cc::CNetworkRequest(Poker::cc::CNetworkRequest::GET,
                                                             CStringUtf8((base() + "/log").c_str())),
                              &reader, true, false);
        dlgtest::waitFor([&] { return reader.done; });
        std::vector<QJsonObject> out;
        for (const QJsonValue& entry : QJsonDocument::fromJson(reader.text).array())
            if (entry.toObject()["path"].toString() == path && entry.toObject()["method"].toString() == "POST")
                out.push_back(entry.toObject());
        return out;
    }

    std::unique_ptr<CReportWindow> window() {
        auto w = std::make_unique<CReportWindow>(m.model.get(), m.pump.get(), tabletest::tableInfo(kChatTable));
        w->setState(tabletest::stateWith(kChatTable, {{0, 0}, {777, 0}, {4242, 0}}, 2));
        w->texts["dlg.table.report-player-chat-messages.subject"] = "Chat of %1";
        w->texts["dlg.table.report-player-chat-messages.body"] = "From %1 about %2:\n%3";
        return w;
    }

    dlgtest::CModel m;
    QTemporaryDir dir;
    QSslConfiguration saved;
    QProcess service;
    std::string port;
};

TEST_F(ChatReport, TheFormReachesTheSupportAddressAndTheReportIsConfirmedOnlyThen) {
    auto w = window();
    w->addChatLogLine(line(777, "P2", "you & me", "12:00:01"));
    w->addChatLogLine(line(4242, "P3", "stop it", "12:00:02"));
    w->url = base() + "/support";
    w->reportPlayerChat(1);
    EXPECT_EQ(std::vector<bool>{true}, w->cursor) << "busy while the form travels";
    EXPECT_TRUE(w->isReportCoolDownRunning(1));
    EXPECT_TRUE(w->information.empty()) << "nothing is confirmed before the answer";
    ASSERT_TRUE(dlgtest::waitFor([&] { return !w->information.empty() || !w->errors.empty(); }));
    EXPECT_EQ((std::vector<bool>{true, false}), w->cursor);
    EXPECT_EQ(std::vector<std::string>{"dlg.table.report-player-chat-messages.msgbox-message | "
                                       "dlg.table.report-player-chat-messages.msgbox-caption"},
              w->information);
    EXPECT_TRUE(w->errors.empty());

    const auto received = posts("/support");
    ASSERT_EQ(1u, received.size());
    const QString contentType = received[0]["headers"].toObject()["Content-Type"].toString();
    EXPECT_TRUE(contentType.startsWith("multipart/form-data")) << contentType.toStdString();
    const QJsonArray fields = received[0]["fields"].toArray();
    ASSERT_EQ(3, fields.size()) << "message, auth and channel, nothing more";
    EXPECT_EQ("message", fields[0].toArray()[0].toString());
    EXPECT_EQ("Chat of P2\nFrom Reporter about P2:\n12:00:02 P3: stop it\n12:00:01 P2: you & me\n",
              fields[0].toArray()[1].toString().toStdString());
    EXPECT_EQ("auth", fields[1].toArray()[0].toString());
    EXPECT_EQ("auth-123", fields[1].toArray()[1].toString());
    EXPECT_EQ("channel", fields[2].toArray()[0].toString());
    EXPECT_EQ("clients", fields[2].toArray()[1].toString());
}

TEST_F(ChatReport, AReportThatFailsIsShownAsFailedAndMayBeSentAgain) {
    // Refused by the service (an answer other than success), and not
    // answered at all (the service's port after it ended).
    for (const bool serviceUp : {true, false}) {
        auto w = window();
        if (!serviceUp) {
            service.kill();
            service.waitForFinished(5000);
        }
        w->url = base() + "/api/support";
        w->reportPlayerChat(1);
        ASSERT_TRUE(dlgtest::waitFor([&] { return !w->information.empty() || !w->errors.empty(); })) << serviceUp;
        EXPECT_TRUE(w->information.empty()) << "no \"report sent\" for a report that was not";
        EXPECT_EQ(std::vector<std::string>{"error-message.operation-failed"}, w->errors) << serviceUp;
        EXPECT_EQ((std::vector<bool>{true, false}), w->cursor) << "the busy cursor goes either way";
        EXPECT_FALSE(w->isReportCoolDownRunning(1)) << serviceUp;
    }
}

TEST_F(ChatReport, OnlyHttpsToATrustedHostCarriesAReport) {
    const std::string plain = "http://127.0.0.1:" + port + "/api/support";
    for (const std::string& url : {plain, std::string("https://support.example.invalid/api/support"),
                                   std::string("SupportEndpoint"), std::string()}) {
        auto w = window();
        w->url = url;
        w->reportPlayerChat(1);
        EXPECT_EQ(std::vector<std::string>{"error-message.operation-failed"}, w->errors) << url;
        EXPECT_TRUE(w->cursor.empty()) << url;
        EXPECT_FALSE(w->isReportCoolDownRunning(1)) << url;
    }
    EXPECT_TRUE(posts("/api/support").empty());
}

TEST_F(ChatReport, NoSeatNoReport) {
    auto w = window();
    w->url = base() + "/api/support";
    w->reportPlayerChat(255);
    EXPECT_TRUE(w->cursor.empty());
    EXPECT_THROW(w->reportPlayerChat(3), std::out_of_range);
    EXPECT_TRUE(w->cursor.empty());
}

}  // namespace
