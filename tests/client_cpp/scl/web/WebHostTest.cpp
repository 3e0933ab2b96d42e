#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include "WebTestServer.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "common/config/MiniConfig.h"
#include "common/config/QtHelpers.h"
#include "scl/base/sclimage.h"
#include "scl/private/platforms/linux/sclwebcontainers.h"
#include "scl/private/platforms/linux/sclwebhost.h"

using Poker::scl::CImage;
using Poker::scl::CPoint;
using Poker::scl::IWebHostClient;
using Poker::scl::QtWebBannerWidget;
using Poker::scl::QtWebHost;
using tvl::base::CStringUtf8;

// Named, not anonymous: the fixture below holds a TestClient.
namespace webtest {

std::string text(const CStringUtf8& value) { return std::string(value.c_str()); }

// A banner as the host sees it, recording what reaches it.
class TestClient : public IWebHostClient {
public:
    bool webNavigationEnabled() const override { return navigation; }
    bool webHasOwnUrl() const override { return ownUrl; }
    bool webHasEventReceiver() const override { return receiver; }
    bool webWindowExists() const override { return true; }
    bool webSnapshotMode() const override { return false; }
    bool webErrorPageShown() const override { return errorShown; }
    void webCloseRequested() override { ++closeRequests; }
    void webContextMenuRequested(const CPoint& point) override { menus.push_back(point); }
    bool webHandleCustomUrl(const CStringUtf8& url) override {
        if (!url.startsWith(CStringUtf8("poker://"))) return false;
        commands.push_back(text(url));
        if (onCommand) onCommand();
        return !url.startsWith(CStringUtf8("poker://open-new-view")) || takeNewViews;
    }
    void webLoadFailed() override { ++failures; }
    void webAlert(const CStringUtf8& message) override { alerts.push_back(text(message)); }
    bool webConfirm(const CStringUtf8& message) override {
        alerts.push_back(text(message));
        return true;
    }

    bool navigation = false;
    bool ownUrl = true;
    bool receiver = true;
    bool errorShown = false;
    bool takeNewViews = false;
    std::function<void()> onCommand;
    int closeRequests = 0;
    int failures = 0;
    std::vector<CPoint> menus;
    std::vector<std::string> commands;
    std::vector<std::string> alerts;
};

std::vector<QUrl> s_opened;
void recordOpened(const QUrl& url) { s_opened.push_back(url); }

}  // namespace webtest

using namespace webtest;

// The pages come from one python3 http.server on loopback for the suite.
class WebHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CPageServer::start();
        writePage("index.html",
                  "<html><head><title>Index</title></head>"
                  "<body style=\"background:#ff0000;margin:0;height:100%\">"
                  "<a id=\"other\" href=\"other.html\">other</a>"
                  "<a id=\"file\" href=\"file:///etc/hostname\">file</a></body></html>");
        writePage("other.html", "<html><head><title>Other</title></head><body>other page</body></html>");
        Poker::common::setUrlOpener(&recordOpened);
    }

    static void TearDownTestSuite() {
        Poker::common::setUrlOpener(nullptr);
        CPageServer::stop();
    }

    void SetUp() override {
        ASSERT_TRUE(CPageServer::running());
        QtWebHost::setTrustPolicy(nullptr);
        s_opened.clear();
        m_form.resize(400, 300);
        m_banner = new QtWebBannerWidget(&m_client, &m_form);
        m_banner->resize(400, 300);
        m_form.show();
    }

    void TearDown() override {
        delete m_banner;
        // The views go with the next pass of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QtWebHost::setTrustPolicy(nullptr);
    }

    static void writePage(const char* name, const char* html) { CPageServer::writePage(name, html); }
    static CStringUtf8 page(const char* name) { return CPageServer::page(name); }
    static void trustLocalServer() { CPageServer::trustIt(); }

    CStringUtf8 title() { return m_banner->runJavaScript("document.title", false); }

    void load(const char* name) {
        m_banner->loadUrl(page(name));
        ASSERT_TRUE(waitUntil([this] { return m_banner->webContentLoaded(); })) << name;
    }

    QWidget m_form;
    TestClient m_client;
    QtWebBannerWidget* m_banner = nullptr;
};


TEST_F(WebHost, LoadsAPageFromTheServerAndRunsScripts) {
    load("index.html");
    EXPECT_EQ("Index", text(title()));
    // The injected start-up script is in place.
    EXPECT_EQ("OK!", text(m_banner->runJavaScript("sclInitWebView()", false)));
    EXPECT_EQ("", text(m_banner->runJavaScript("document.title", true)));
    EXPECT_EQ("", text(m_banner->runJavaScript("42", false)));
    EXPECT_EQ(1u, m_banner->viewCount());
}

TEST_F(WebHost, CommandsAreHonouredOnlyFromTrustedPages) {
    load("index.html");
    m_banner->runJavaScript("location.href = 'poker://copy-to-clipboard/some%20text/'", true);
    settle(1500);
    EXPECT_TRUE(m_client.commands.empty());

    trustLocalServer();
    m_banner->runJavaScript("location.href = 'poker://Form-Command/arg'", true);
    ASSERT_TRUE(waitUntil([this] { return !m_client.commands.empty(); }));
    // WebEngine hands URLs over as QUrl, which lowers the host part.
    EXPECT_EQ("poker://form-command/arg", m_client.commands.front());
    // The command does not replace the page, and its cancelled navigation
    // is no load failure.
    EXPECT_EQ("Index", text(title()));
    EXPECT_EQ(0, m_client.failures);
}

TEST_F(WebHost, CloseAndContextMenuFromThePage) {
    load("index.html");
    m_banner->runJavaScript("window.close()", true);
    ASSERT_TRUE(waitUntil([this] { return m_client.closeRequests == 1; }));
    m_banner->runJavaScript(
        "document.body.dispatchEvent(new MouseEvent('contextmenu', {clientX: 12, clientY: 34, bubbles: true}))", true);
    ASSERT_TRUE(waitUntil([this] { return !m_client.menus.empty(); }));
    EXPECT_EQ(CPoint(12, 34), m_client.menus.front());
    EXPECT_EQ("Index", text(title()));
}

TEST_F(WebHost, LinksGoToTheDesktopWhenNavigationIsOff) {
    load("index.html");
    m_banner->runJavaScript("document.getElementById('other').click()", true);
    ASSERT_TRUE(waitUntil([] { return !s_opened.empty(); }));
    EXPECT_EQ(QUrl(Poker::common::toQString(page("other.html"))), s_opened.front());
    EXPECT_EQ("Index", text(title()));

    // Only http, https and mailto links reach the desktop.
    m_banner->runJavaScript("document.getElementById('file').click()", true);
    settle(1000);
    EXPECT_EQ(1u, s_opened.size());

    EXPECT_EQ(0, m_client.failures);
    // A script's own navigation loads inside.
    m_banner->runJavaScript("location.href = 'other.html'", true);
    ASSERT_TRUE(waitUntil([this] { return m_banner->webContentLoaded() && text(title()) == "Other"; }));
}

TEST_F(WebHost, NewWindowsShowInTheBannerWhenNavigationIsAllowed) {
    m_client.navigation = true;
    load("index.html");
    m_banner->runJavaScript("window.open('other.html')", true);
    ASSERT_TRUE(waitUntil([this] { return m_banner->viewCount() == 2; }));
    QWebEngineView* popup = m_banner->viewAt(1);
    ASSERT_TRUE(waitUntil([&] { return m_banner->nativeView() == popup; }));
    ASSERT_TRUE(waitUntil([&] { return popup->page()->title() == QLatin1String("Other"); }));

    // The next load closes it and uses a fresh main view.
    load("index.html");
    EXPECT_EQ(1u, m_banner->viewCount());
    EXPECT_EQ(m_banner->viewAt(0), m_banner->nativeView());
}

TEST_F(WebHost, NewWindowsOfTrustedPagesCanBecomeViewsOfTheClient) {
    trustLocalServer();
    m_client.takeNewViews = true;
    load("index.html");
    m_banner->runJavaScript("window.open('other.html')", true);
    ASSERT_TRUE(waitUntil([this] { return !m_client.commands.empty(); }));
    const std::string expected = "poker://open-new-view/window/" +
                                 QUrl::toPercentEncoding(Poker::common::toQString(page("other.html"))).toStdString();
    EXPECT_EQ(expected, m_client.commands.front());
    ASSERT_TRUE(waitUntil([this] { return m_banner->viewCount() == 1; }));
    EXPECT_TRUE(s_opened.empty());
}

TEST_F(WebHost, NewWindowsOfOtherPagesGoToTheDesktop) {
    m_client.takeNewViews = true;
    load("index.html");
    m_banner->runJavaScript("window.open('other.html')", true);
    ASSERT_TRUE(waitUntil([] { return !s_opened.empty(); }));
    EXPECT_EQ(QUrl(Poker::common::toQString(page("other.html"))), s_opened.front());
    EXPECT_TRUE(m_client.commands.empty());
    ASSERT_TRUE(waitUntil([this] { return m_banner->viewCount() == 1; }));
}

TEST_F(WebHost, WithoutAnOwnUrlOnlyHtmlShows) {
    m_client.ownUrl = false;
    m_banner->loadHtml("<html><head><title>Given</title></head><body>x</body></html>", "");
    ASSERT_TRUE(waitUntil([this] { return m_banner->webContentLoaded(); }));
    EXPECT_EQ("Given", text(title()));
    m_banner->runJavaScript(("location.href = '" + text(page("other.html")) + "'").c_str(), true);
    settle(1500);
    EXPECT_EQ("Given", text(title()));
}

TEST_F(WebHost, FailedLoadsAskForTheErrorPage) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closed = probe.serverPort();
    probe.close();
    m_banner->loadUrl(Poker::common::fromQString(QStringLiteral("http://127.0.0.1:%1/").arg(closed)));
    ASSERT_TRUE(waitUntil([this] { return m_client.failures == 1; }));
    m_client.errorShown = true;
    m_banner->loadUrl(Poker::common::fromQString(QStringLiteral("http://127.0.0.1:%1/").arg(closed)));
    settle(1500);
    EXPECT_EQ(1, m_client.failures);
}

TEST_F(WebHost, AlertsReachTheBanner) {
    load("index.html");
    m_banner->runJavaScript("alert('hello')", true);
    ASSERT_TRUE(waitUntil([this] { return !m_client.alerts.empty(); }));
    EXPECT_EQ("hello", m_client.alerts.front());
}

TEST_F(WebHost, SnapshotShowsThePage) {
    load("index.html");
    CImage shot;
    ASSERT_TRUE(waitUntil([&] {
        m_banner->grabPage(shot);
        return !shot.isNull() && shot.getPixmap().toImage().pixelColor(200, 150) == QColor(255, 0, 0);
    }));
    EXPECT_EQ(400, shot.width());
}

TEST_F(WebHost, ScriptArgumentsAreJsonEncoded) {
    load("index.html");
    const CStringUtf8 nasty("it's \"quoted\"\n</script>\\ \u2028 end");
    const CStringUtf8 literal = QtWebHost::scriptString(nasty);
    EXPECT_EQ(text(nasty), text(m_banner->runJavaScript("(" + literal + ")", false)));
}

TEST_F(WebHost, QtQuickContainerKeepsTheViewOverItsItem) {
    QQuickWindow window;
    window.resize(500, 400);
    auto* group = new QQuickItem(window.contentItem());
    group->setPosition(QPointF(30, 20));
    Poker::scl::QtQuickWebBannerItem* item = new Poker::scl::QtQuickWebBannerItem(&m_client, group);
    item->setPosition(QPointF(10, 15));
    item->setSize(QSizeF(300.7, 200));
    window.show();
    EXPECT_EQ(QSize(300, 200), item->hostSize());
    item->loadUrl(page("index.html"));
    ASSERT_TRUE(waitUntil([&] { return item->webContentLoaded(); }));
    EXPECT_EQ("Index", text(item->runJavaScript("document.title", false)));
    QWidget* surface = item->viewParent();
    ASSERT_TRUE(waitUntil([&] { return surface->isVisible() && surface->geometry() == QRect(40, 35, 300, 200); }));
    ASSERT_NE(nullptr, surface->windowHandle());
    EXPECT_EQ(&window, surface->windowHandle()->parent());

    // Moving an ancestor moves the view; hiding the item hides it.
    group->setX(60);
    ASSERT_TRUE(waitUntil([&] { return surface->geometry().topLeft() == QPoint(70, 35); }));
    item->hideHost();
    EXPECT_TRUE(item->isHostHidden());
    EXPECT_FALSE(surface->isVisible());
    item->showHost();
    EXPECT_FALSE(item->isHostHidden());
    EXPECT_TRUE(surface->isVisible());

    CImage shot;
    ASSERT_TRUE(waitUntil([&] {
        item->grabPage(shot);
        return !shot.isNull() && shot.getPixmap().toImage().pixelColor(150, 100) == QColor(255, 0, 0);
    }));
    delete item;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WebHost, ACommandMayDestroyTheBannerThatCarriesIt) {
    trustLocalServer();
    load("index.html");
    // As a form that closes itself on a page's "on-close" command.
    m_client.onCommand = [this] {
        delete m_banner;
        m_banner = nullptr;
    };
    QPointer<QWebEngineView> view(m_banner->viewAt(0));
    m_banner->runJavaScript("location.href = 'poker://on-close'", true);
    ASSERT_TRUE(waitUntil([this] { return m_banner == nullptr; }));
    settle(300);
    EXPECT_TRUE(view.isNull());
}

TEST(WebTrust, PagesAreTrustedAsTheConfigurationSays) {
    Poker::CMiniConfig config;
    configtest::Doc doc("<config><custom-options/><rate-table/>"
                        "<property-str-list name=\"ClientTrustedHosts\"><item value=\"Pay.Example.com\"/>"
                        "</property-str-list></config>");
    config.configure(doc.root, 1);
    const struct {
        const char* url;
        bool trusted;
    } cases[] = {
        {"https://pay.example.com/cashier", true},       {"http://pay.example.com/cashier", false},
        {"https://pay.example.com.evil.example/", false}, {"file:///etc/passwd", false},
        {"https://127.0.0.1/", false},                    {"", false},
    };
    for (const auto& c : cases) EXPECT_FALSE(QtWebHost::isTrustedPage(QUrl(QString::fromUtf8(c.url)))) << c.url;
    QtWebHost::setTrustPolicy(QtWebHost::trustPolicyOf(config));
    for (const auto& c : cases)
        EXPECT_EQ(c.trusted, QtWebHost::isTrustedPage(QUrl(QString::fromUtf8(c.url)))) << c.url;
    QtWebHost::setTrustPolicy(nullptr);
}

TEST(WebTrust, ScriptStringsAreJsonLiterals) {
    const struct {
        const char* text;
        const char* literal;
    } cases[] = {
        {"plain", "\"plain\""},
        {"it's", "\"it's\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines", "\"two\\nlines\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(c.literal), text(QtWebHost::scriptString(c.text))) << c.text;
}

TEST_F(WebHost, WidgetContainerFollowsItsFormAndItsOwnVisibility) {
    load("index.html");
    QWebEngineView* view = m_banner->nativeView();
    ASSERT_NE(nullptr, view);
    ASSERT_TRUE(waitUntil([&] { return view->isVisible(); }));
    EXPECT_EQ(m_banner->size(), view->size());
    m_form.hide();
    EXPECT_FALSE(view->isVisible());
    m_form.show();
    EXPECT_TRUE(view->isVisible());
    m_banner->hideHost();
    EXPECT_TRUE(m_banner->isHostHidden());
    m_form.hide();
    m_form.show();
    EXPECT_FALSE(view->isVisible());
    m_banner->showHost();
    EXPECT_TRUE(view->isVisible());
    m_banner->move(20, 30);
    m_banner->resize(200, 100);
    ASSERT_TRUE(waitUntil([&] { return view->size() == QSize(200, 100); }));
    EXPECT_EQ(QSize(200, 100), m_banner->hostSize());
}

TEST_F(WebHost, OnlyTrustedPagesMayPasteTheClipboard) {
    QApplication::clipboard()->setText(QStringLiteral("secret"));
    const char* paste =
        "(function() { var e = document.createElement('textarea'); document.body.appendChild(e); e.focus();"
        " document.execCommand('paste'); return e.value; })()";
    load("index.html");
    EXPECT_EQ("", text(m_banner->runJavaScript(paste, false)));
    trustLocalServer();
    load("other.html");
    EXPECT_EQ("secret", text(m_banner->runJavaScript(paste, false)));
}
