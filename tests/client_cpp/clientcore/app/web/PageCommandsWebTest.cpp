// Page commands given by real pages in a web-view form: a page of python3's
// http.server on loopback (not trusted) reaches the application manager
// with none of them; the same page over TLS (the room's trust: https pages
// of its host) stores and reads back its items and gets the answer of a
// question, whose id stays text in the reply. The manager also builds the
// page URLs of web-view forms, and their reloads keep the stored parameters.

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QApplication>

#include <memory>
#include <string>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/Placeholders.h"
#include "forms/banneredform.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "scl/private/platforms/linux/sclwebhost.h"

namespace pagecommandswebtest {

using namespace Poker;
using tvl::base::CStringUtf8;

bool waitUntil(const std::function<bool()>& condition, int milliseconds = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// python3's http.server on loopback, plain or wrapped in TLS; it ends by
// itself after five minutes at the latest.
class CServer {
public:
    CServer(const QString& folder, bool tls) {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        QStringList args = {"300", "/usr/bin/python3"};
        if (tls) {
            QProcess openssl;
            openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                      "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                      folder + "/key.pem", "-out", folder + "/cert.pem"});
            openssl.waitForFinished(60000);
            args << "-c"
                 << "import http.server, ssl, sys\n"
                    "s = http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[1])),"
                    " http.server.SimpleHTTPRequestHandler)\n"
                    "c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
                    "c.load_cert_chain(sys.argv[2], sys.argv[3])\n"
                    "s.socket = c.wrap_socket(s.socket, server_side=True)\n"
                    "s.serve_forever()\n"
                 << QString::number(m_port) << folder + "/cert.pem" << folder + "/key.pem";
        } else {
            args << "-m" << "http.server" << QString::number(m_port) << "--bind" << "127.0.0.1";
        }
        m_process.setWorkingDirectory(folder);
        m_process.start("timeout", args);
        m_up = m_process.waitForStarted(5000) && waitUntil([this] {
                   QTcpSocket socket;
                   socket.connectToHost(QHostAddress::LocalHost, m_port);
                   return socket.waitForConnected(200);
               }, 15000);
    }
    ~CServer() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool up() const { return m_up; }
    quint16 port() const { return m_port; }

private:
    quint16 m_port = 0;
    QProcess m_process;
    bool m_up = false;
};

// The manager as the program has it; its questions are answered Yes.
class CPageManager : public cc::CAppManager {
public:
    explicit CPageManager(cc::IAppManagerHelper* helper) : CAppManager(helper) {
        m_dataModel = std::make_unique<cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
        m_notificationPump.reset(createNotificationPump());
    }
    std::vector<std::string> questions;
    std::vector<std::string> opened;
    void openPageInBrowser(const CStringUtf8& address, const cc::CUrlParameters&) override {
        opened.push_back(address.c_str());
    }
    void showBox(scl::IForm*, EBoxKind kind, const CStringUtf8& text, const CStringUtf8&,
                 const std::function<void(int)>& done) override {
        if (kind == bkQuestion)
            questions.push_back(text.c_str());
        if (done)
            done(5);
    }
};

class PageCommandsWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool skin = [] {
            gui::skinEnvironment().contentFolder = [] {
                return CStringUtf8((QString(TVL_SOURCE_DIR) + "/").toUtf8().constData());
            };
            gui::CClientSkinsManager::instance().SetSkinPath(
                CStringUtf8((QString(TVL_SOURCE_DIR) + "/skins/client/base").toUtf8().constData()));
            return true;
        }();
        (void)skin;
        QSettings(cc::CSettings().fileName(), QSettings::IniFormat).remove("WebStorage");
        QFile page(dir.path() + "/index.html");
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><head><title>start</title><script>\n"
                   "var pokerWidgets = { send: function(name, data) {\n"
                   "  document.title = name + ':' + JSON.stringify(data); } };\n"
                   "function go(command) { location.href = 'poker://' + command; }\n"
                   "</script></head><body>page</body></html>");
        page.close();
        // The room's trust: https pages of its host only.
        scl::QtWebHost::setTrustPolicy(
            [](const QUrl& url) { return url.scheme() == QLatin1String("https") && url.host() == "127.0.0.1"; });
        manager = std::make_unique<CPageManager>(&helper);
    }
    void TearDown() override {
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scl::QtWebHost::setTrustPolicy(nullptr);
        manager.reset();
        // The page's processes wind down before the next test (and before
        // the leak check at the end, which must not meet threads on their way out).
        waitUntil([] { return false; }, 300);
    }
    // The page in a web-view form, loaded.
    scl::IBanner* show(const QString& url) {
        form = std::make_unique<forms::CWidgetBanneredDialog>(manager->dataModel(), manager->pump(), nullptr,
                                                              CStringUtf8("/dlg_sample"), CStringUtf8("promo"));
        form->m_deleteOnClose = false;
        form->createTopLevelForm(nullptr);
        EXPECT_TRUE(form->isWindow());
        form->show(true);
        scl::IBanner* banner = form->banner();
        scl::CPosition place(0, 0, 400, 300);
        place.widthSet = place.heightSet = true;
        banner->applySkin(form.get(), place, 0, forms::IBanneredFormBase::kBannerCtrlId);
        banner->m_url = CStringUtf8(url.toUtf8().constData());
        banner->m_events = form.get();
        banner->loadUrl(banner->m_url);
        EXPECT_TRUE(waitUntil([&] { return banner->isPageLoaded(); })) << url.toStdString();
        return banner;
    }
    static std::string title(scl::IBanner* banner) {
        return banner->runJavaScript(CStringUtf8("document.title"), false).c_str();
    }
    static bool storageEmpty() {
        QSettings settings(cc::CSettings().fileName(), QSettings::IniFormat);
        settings.beginGroup("WebStorage");
        return settings.allKeys().isEmpty();
    }

    QTemporaryDir dir;
    main::CAppManagerHelper helper;
    std::unique_ptr<CPageManager> manager;
    std::unique_ptr<forms::CWidgetBanneredDialog> form;
};

TEST_F(PageCommandsWebTest, AnUntrustedPageStoresNothingAndIsAskedNothing) {
    CServer server(dir.path(), false);
    ASSERT_TRUE(server.up()) << "python3 http.server did not start";
    scl::IBanner* banner = show(QString("http://127.0.0.1:%1/index.html").arg(server.port()));
    banner->runJavaScript(CStringUtf8("go('storage-set?key=greeting&value=hello')"), true);
    waitUntil([] { return false; }, 800);
    banner->runJavaScript(CStringUtf8("go('show-confirm?id=1&content=Sure')"), true);
    waitUntil([] { return false; }, 1200);
    EXPECT_TRUE(storageEmpty());
    EXPECT_TRUE(manager->questions.empty());
    EXPECT_EQ(title(banner), "start");
}

TEST_F(PageCommandsWebTest, ATrustedPageReadsBackItsItemAndGetsItsAnswerAsText) {
    CServer server(dir.path(), true);
    ASSERT_TRUE(server.up()) << "python3's TLS server did not start";
    scl::IBanner* banner = show(QString("https://127.0.0.1:%1/index.html").arg(server.port()));
    banner->runJavaScript(CStringUtf8("go('storage-set?key=greeting&value=' + "
                                      "encodeURIComponent(encodeURIComponent('it\\'s \"hi\"')) + '&protect=1')"),
                          true);
    ASSERT_TRUE(waitUntil([] { return !storageEmpty(); })) << "the trusted page's item";
    banner->runJavaScript(CStringUtf8("go('storage-get?key=greeting')"), true);
    ASSERT_TRUE(waitUntil([&] { return title(banner) != "start"; }));
    EXPECT_EQ(title(banner), "storage-item:{\"key\":\"greeting\",\"value\":\"it's \\\"hi\\\"\"}");
    // The item is kept under the page's origin, enciphered.
    const QString valueKey = QString::fromUtf8(
        cc::CAppManager::webStorageKey(
            CStringUtf8(QString("https://127.0.0.1:%1").arg(server.port()).toUtf8().constData()), "greeting", "value")
            .c_str());
    const QSettings raw(cc::CSettings().fileName(), QSettings::IniFormat);
    ASSERT_TRUE(raw.contains(valueKey));
    EXPECT_FALSE(raw.value(valueKey).toByteArray().contains("hi"));

    // An id that would end the reply's object and run a script of its own.
    banner->runJavaScript(CStringUtf8("go('show-confirm?id=' + encodeURIComponent(\"1});document.title='pwned';({\")"
                                      " + '&content=Sure')"),
                          true);
    ASSERT_TRUE(waitUntil([&] { return title(banner).rfind("confirm:", 0) == 0; }));
    EXPECT_EQ(manager->questions, std::vector<std::string>{"Sure"});
    EXPECT_EQ(title(banner), "confirm:{\"id\":\"1});document.title='pwned';({\",\"value\":1}");
}

TEST_F(PageCommandsWebTest, OpenInBrowserWithTheCloseFlagClosesTheHostingForm) {
    CServer server(dir.path(), true);
    ASSERT_TRUE(server.up()) << "python3's TLS server did not start";
    scl::IBanner* banner = show(QString("https://127.0.0.1:%1/index.html").arg(server.port()));
    banner->runJavaScript(CStringUtf8("go('open-in-browser/0/mailto:help@rooms.example')"), true);
    ASSERT_TRUE(waitUntil([&] { return manager->opened.size() == 1; }));
    EXPECT_EQ(manager->opened[0], "mailto:help@rooms.example");
    EXPECT_TRUE(form->isVisible()) << "the flag 0 keeps the form";
    banner->runJavaScript(CStringUtf8("go('open-in-browser/1/mailto:sales@rooms.example')"), true);
    ASSERT_TRUE(waitUntil([&] { return manager->opened.size() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return !form->isWindow() || !form->isVisible(); }, 5000))
        << "the flag 1 closes the page's form";
}

// The manager builds a banner's page URL from what the banner was configured
// with; the current URL is always rebuilt, never edited.
TEST_F(PageCommandsWebTest, TheManagerBuildsTheBannersUrlFromItsPlaceAndParameters) {
    form = std::make_unique<forms::CWidgetBanneredDialog>(manager->dataModel(), manager->pump(), nullptr,
                                                          CStringUtf8("/dlg_sample"), CStringUtf8());
    form->m_deleteOnClose = false;
    form->createTopLevelForm(nullptr);
    ASSERT_TRUE(form->isWindow());
    scl::IBanner* banner = form->banner();

    // Without its window the banner is left alone.
    banner->m_sourceUrl = CStringUtf8("https://pages.example/a");
    banner->m_url = CStringUtf8("https://pages.example/old");
    manager->loadBanner(banner);
    EXPECT_EQ(banner->m_url, "https://pages.example/old");
    manager->loadBanner(nullptr);

    scl::CPosition place(0, 0, 400, 300);
    place.widthSet = place.heightSet = true;
    banner->applySkin(form.get(), place, 0, forms::IBanneredFormBase::kBannerCtrlId);
    struct Case {
        const char* source;
        const char* base;
        const char* expected;  // the page URL before the web-view marker
    };
    for (const Case& c : {
             // An address is used as it is, with the stored parameters.
             Case{"https://pages.example/a?x=1", "", "https://pages.example/a?x=1&room=7&lang=de"},
             // A place id is a path step of the base URL; the items the form
             // added to it stay in the query.
             Case{"promo?widgetType=cashier&currencyForShow=", "https://pages.example/places",
                  "https://pages.example/places/promo?room=7&lang=de&widgetType=cashier&currencyForShow="},
             Case{"a b", "https://pages.example/places", "https://pages.example/places/a%20b?room=7&lang=de"},
         }) {
        banner->m_sourceUrl = CStringUtf8(c.source);
        banner->m_baseUrl = CStringUtf8(c.base);
        banner->m_params = {{CStringUtf8("room"), CStringUtf8("7")}, {CStringUtf8("lang"), CStringUtf8("de")}};
        manager->loadBanner(banner);
        EXPECT_EQ(banner->m_url, CStringUtf8(c.expected) + "&webview=true") << c.source;
        EXPECT_EQ(banner->m_sourceUrl, c.source) << "the configured URL stays as it was";
        // A second build gives the same URL, not one with the items twice.
        manager->loadBanner(banner);
        EXPECT_EQ(banner->m_url, CStringUtf8(c.expected) + "&webview=true") << c.source;
    }

    // No place and no endpoint: no URL, the banner's default page instead.
    banner->m_sourceUrl.clear();
    banner->m_baseUrl.clear();
    banner->m_defaultPageShown = false;
    manager->loadBanner(banner);
    EXPECT_TRUE(banner->m_url.empty());
    EXPECT_TRUE(banner->m_defaultPageShown);
}

// A web-view form's page reloaded for new parameters, or when the room is
// ready again, is the configured page with the parameters stored last.
TEST_F(PageCommandsWebTest, AReloadedPageCarriesTheStoredParameters) {
    cc::g_appManager = manager.get();
    struct Reset {
        ~Reset() { cc::g_appManager = nullptr; }
    } reset;
    form = std::make_unique<forms::CWidgetBanneredDialog>(manager->dataModel(), manager->pump(), nullptr,
                                                          CStringUtf8("/web_sample_auto"), CStringUtf8());
    form->m_deleteOnClose = false;
    form->createTopLevelForm(nullptr);
    ASSERT_TRUE(form->isWindow());
    form->show(true);
    scl::IBanner* banner = form->banner();
    const std::string configured = banner->m_sourceUrl.c_str();
    ASSERT_NE(configured.find("pages/banner.html"), std::string::npos) << configured;
    const auto pageQuery = [&] {
        return banner->isPageLoaded() ? std::string(banner->runJavaScript(CStringUtf8("location.search"), false).c_str())
                                      : std::string();
    };
    ASSERT_TRUE(waitUntil([&] { return pageQuery().find("webview=true") != std::string::npos; })) << "first load";

    form->setBannerParams({{CStringUtf8("room"), CStringUtf8("7")}});
    ASSERT_TRUE(waitUntil([&] { return pageQuery().find("room=7") != std::string::npos; })) << pageQuery();

    form->setBannerParams({{CStringUtf8("room"), CStringUtf8("8")}, {CStringUtf8("seat"), CStringUtf8("2")}});
    ASSERT_TRUE(waitUntil([&] { return pageQuery().find("room=8") != std::string::npos; })) << pageQuery();
    EXPECT_EQ(pageQuery().find("room=7"), std::string::npos) << "the earlier parameters are gone";
    EXPECT_NE(pageQuery().find("seat=2"), std::string::npos);

    // The room is ready again: the page is loaded anew, parameters and all.
    banner->runJavaScript(CStringUtf8("document.title = 'before';"), false);
    const cdm::CNotification ready(cdm::ntReady);
    form->onNotification(&ready);
    ASSERT_TRUE(waitUntil([&] {
        return banner->isPageLoaded() && banner->runJavaScript(CStringUtf8("document.title"), false) != "before";
    }));
    ASSERT_TRUE(waitUntil([&] { return pageQuery().find("seat=2") != std::string::npos; })) << pageQuery();
    EXPECT_NE(pageQuery().find("room=8"), std::string::npos);
    EXPECT_EQ(std::string(banner->m_sourceUrl.c_str()), configured) << "reloads leave the configured URL alone";
}

}  // namespace pagecommandswebtest
