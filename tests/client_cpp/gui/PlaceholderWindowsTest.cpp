// The windows a player sees today: the placeholder lobby and log-in windows
// are skinned dialogs, grabbed on the X server with the skin's background
// and readable texts; and the lobby's connection-lost strip against the
// local test room: shown when the room drops the connection, gone once the
// client has reconnected.

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include "DialogTestSupport.h"
#include "clientcore/app/Placeholders.h"
#include "forms/disconnectpanel.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/scledit.h"
#include "scl/ui/widgets/sclstatic.h"

namespace placeholderstest {

using tvl::base::CStringUtf8;

const QRgb kSkinBackground = qRgb(0xee, 0xf2, 0xee);
const QRgb kSkinHeader = qRgb(0x1b, 0x6d, 0x3a);

QImage grabForm(Poker::scl::IWindow& window) {
    auto* widget = qobject_cast<QWidget*>(window.qObject());
    if (widget == nullptr) return QImage();
    const QImage shot = widget->grab().toImage();
    // Kept beside the build for a look by hand.
    shot.save(QDir::tempPath() + "/tvl-dialogs-" + widget->metaObject()->className() + "-" +
              QString::number(shot.width()) + ".png");
    return shot;
}

QImage area(const QImage& shot, const Poker::scl::CPosition& p) { return shot.copy(p.x, p.y, p.width, p.height); }

bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 16 && std::abs(qGreen(a) - qGreen(b)) < 16 &&
           std::abs(qBlue(a) - qBlue(b)) < 16;
}

class PlaceholderWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dlgtest::app();
        Poker::gui::IPokerDialog::disconnectPanelFactory() = &Poker::forms::IDisconnectPanel::createPanel;
    }
    dlgtest::CModel m;
};

TEST_F(PlaceholderWindowsTest, TheLobbyIsDrawnFromTheSkinWithReadableTexts) {
    Poker::cc::CPlaceholderMainLobby lobby(m.model.get(), m.pump.get());
    lobby.createTopLevelForm(nullptr);
    ASSERT_TRUE(lobby.isWindow());
    lobby.show(true);
    m.push(std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntReady));
    m.pass();
    ASSERT_TRUE(dlgtest::waitFor([&] { return lobby.received() > 0; }));
    dlgtest::spin(100);
    const QImage shot = grabForm(lobby);
    ASSERT_EQ(shot.size(), QSize(480, 354));
    EXPECT_TRUE(near(shot.pixel(470, 200), kSkinBackground)) << "the skin's background is drawn";
    EXPECT_TRUE(near(shot.pixel(470, 4), kSkinHeader)) << "with its caption band";
    const struct {
        const char* what;
        Poker::scl::CPosition where;
        QRgb under;
    } texts[] = {{"caption", lobby.captionStatic() ? Poker::scl::CTRL(lobby.captionStatic())->m_position
                                                   : Poker::scl::CPosition(),
                  kSkinHeader},
                 {"status", lobby.statusStatic()->m_position, kSkinBackground},
                 {"notification list", lobby.listStatic()->m_position, kSkinBackground},
                 {"log-out button", lobby.logoutButton()->m_position, qRgb(0x2e, 0x8b, 0x57)}};
    for (const auto& t : texts) {
        ASSERT_GT(t.where.width, 0) << t.what;
        const double share = dlgtest::shareDiffering(area(shot, t.where), t.under);
        // One short line in a large area is a small share.
        EXPECT_GT(share, 0.001) << t.what << ": its text pixels differ from what lies under them";
        EXPECT_LT(share, 0.7) << t.what << ": and the text does not hide it";
    }
    EXPECT_EQ(lobby.statusStatic()->getText(), "Not logged in");
    EXPECT_EQ(lobby.logoutButton()->getText(), "Log out");
}

TEST_F(PlaceholderWindowsTest, TheLogInWindowIsDrawnFromTheSkinWithReadableTexts) {
    qputenv("TARVOLINE_LOGIN", "");
    qputenv("TARVOLINE_PASSWORD", "");
    int result = -1;
    auto* login = new Poker::cc::CPlaceholderLoginDialog(m.model.get(), m.pump.get(),
                                                         [&](int r, bool) { result = r; });
    login->createTopLevelForm(nullptr);
    ASSERT_TRUE(login->isWindow());
    login->show(true);
    dlgtest::spin(100);
    const QImage shot = grabForm(*login);
    ASSERT_EQ(shot.size(), QSize(300, 156));
    EXPECT_TRUE(near(shot.pixel(295, 108), kSkinBackground)) << "the skin's background is drawn";
    EXPECT_EQ(login->getWindowTitle(), "Log in");
    const Poker::scl::CPosition caption = Poker::scl::CTRL(login->captionStatic())->m_position;
    EXPECT_GT(dlgtest::shareDiffering(area(shot, caption), kSkinHeader), 0.005) << "the caption is readable";
    const Poker::scl::CPosition edit = login->loginEdit()->m_position;
    EXPECT_GT(dlgtest::shareDiffering(area(shot, edit), kSkinBackground), 0.02) << "the edit field is drawn";
    const void* address = static_cast<Poker::gui::IPokerDialog*>(login);
    login->closeForm(0);
    ASSERT_TRUE(dlgtest::waitFor([&] { return !Poker::gui::IPokerDialog::isPokerDialog(address); }))
        << "the closed window deletes itself";
    EXPECT_EQ(result, 0);
}

// The lobby, recording the kinds it receives.
struct CRecordingLobby : Poker::cc::CPlaceholderMainLobby {
    using Poker::cc::CPlaceholderMainLobby::CPlaceholderMainLobby;
    void onNotification(const Poker::cdm::CNotification* n) override {
        kinds.push_back(n->getKind());
        Poker::cc::CPlaceholderMainLobby::onNotification(n);
    }
    std::vector<std::uint32_t> kinds;
};

// The room on loopback, stopped and started again on the same port.
class CRoomProcess {
public:
    explicit CRoomProcess(const QString& dir) : m_dir(dir) {}
    ~CRoomProcess() { stop(); }

    bool start(std::uint32_t port) {
        QFile::remove(m_dir + "/ports.txt");
        QStringList args = {"--cert", m_dir + "/room.pem", "--port-file", m_dir + "/ports.txt", "--lifetime", "60"};
        if (port != 0) args << "--tls-port" << QString::number(port);
        m_process.start(TVL_TESTROOM, args);
        if (!m_process.waitForStarted(10000)) return false;
        return dlgtest::waitFor(
            [&] {
                QFile f(m_dir + "/ports.txt");
                if (!f.open(QIODevice::ReadOnly)) return false;
                // Only whole lines: the room may be writing the file.
                const QByteArray text = f.readAll();
                if (!text.endsWith('\n')) return false;
                for (const QByteArray& line : text.split('\n'))
                    if (line.startsWith("tls=")) m_port = line.mid(4).toUInt();
                return m_port != 0;
            },
            30000);
    }
    void stop() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    std::uint32_t port() const { return m_port; }
    std::string output() { return (m_process.readAllStandardError() + m_process.readAllStandardOutput()).toStdString(); }
    std::string authority() const {
        QFile f(m_dir + "/room.pem");
        if (!f.open(QIODevice::ReadOnly)) return std::string();
        const QByteArray pem = f.readAll();
        const QByteArray end = "-----END CERTIFICATE-----";
        const int at = pem.indexOf(end);
        return at < 0 ? std::string() : pem.left(at + end.size()).toStdString() + "\n";
    }

private:
    QString m_dir;
    QProcess m_process;
    std::uint32_t m_port = 0;
};

TEST_F(PlaceholderWindowsTest, TheConnectionLostStripComesWithTheDropAndGoesWithTheReconnect) {
    // Only the model of the room in this test.
    m.pump.reset();
    m.model.reset();
    QTemporaryDir dir;
    CRoomProcess room(dir.path());
    ASSERT_TRUE(room.start(0)) << "the test room did not start";
    const std::uint32_t port = room.port();
    ASSERT_FALSE(room.authority().empty()) << "the room's certificate";
    auto model = std::make_unique<Poker::cdm::CClientDataModel>(
        Poker::cdm::CServerAddress(CStringUtf8("127.0.0.1"), port, CStringUtf8()), CStringUtf8(),
        CStringUtf8(room.authority().c_str()));
    // The pump starts held: what the model says before the lobby listens waits.
    auto pump = std::make_unique<Poker::cc::CNotificationPump>(model.get());
    {
        CRecordingLobby lobby(model.get(), pump.get());
        lobby.createTopLevelForm(nullptr);
        ASSERT_TRUE(lobby.isWindow());
        lobby.show(true);
        pump->resume();
        auto seen = [&](std::uint32_t kind) {
            return std::find(lobby.kinds.begin(), lobby.kinds.end(), kind) != lobby.kinds.end();
        };
        ASSERT_TRUE(dlgtest::waitFor([&] { return seen(Poker::cdm::ntConnected); }, 20000)) << "no connection; kinds seen: " << ::testing::PrintToString(lobby.kinds) << " sinks " << pump->sinkCount()
            << " queued " << model->notificationQueue().size();
        EXPECT_EQ(lobby.disconnectPanel(), nullptr);

        room.stop();
        ASSERT_TRUE(dlgtest::waitFor([&] { return lobby.disconnectPanel() != nullptr; }, 20000))
            << "the strip comes with the drop";
        Poker::gui::IPokerPanel* strip = lobby.disconnectPanel();
        ASSERT_TRUE(strip->hasWindow());
        EXPECT_TRUE(strip->dialogWindow()->isVisible());
        // The strip slides in from the top; the shot is taken once it is in.
        EXPECT_TRUE(dlgtest::waitFor([&] {
            return strip->viewStackController() == nullptr || !strip->viewStackController()->isAnimating();
        }));
        dlgtest::spin(100);
        const QImage shot = grabForm(lobby);
        const QImage band = shot.copy(0, 36, 480, 28);
        EXPECT_GT(1.0 - dlgtest::shareDiffering(band, qRgb(0xb3, 0x26, 0x1e)), 0.5) << "the strip is drawn";
        EXPECT_GT(dlgtest::shareDiffering(band, qRgb(0xb3, 0x26, 0x1e)), 0.01) << "with its text";
        auto* label = dynamic_cast<Poker::forms::IDisconnectPanel*>(strip)->label();
        EXPECT_EQ(Poker::scl::WIN(label)->getText(), "Connection to the lobby lost. Reconnecting...");

        ASSERT_TRUE(room.start(port)) << "the room did not come back on its port";
        ASSERT_TRUE(dlgtest::waitFor([&] { return lobby.disconnectPanel() == nullptr; }, 30000))
            << "the strip goes with the reconnect";
    }
    pump.reset();
    model.reset();
}

}  // namespace placeholderstest
