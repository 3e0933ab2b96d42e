// The banner's page logic (URL marker, load timer, page URLs, command URLs,
// error and not-found pages, snapshot mode) over a recording page back end;
// the WebEngine page itself is tested with the web host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>

#include "UiTestSupport.h"
#include "scl/ui/ibanner.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;
using test::waitFor;

// A banner whose page operations are recorded instead of shown.
class CRecordingBanner : public CBannerImpl<CWidgetControl> {
public:
    void create(IWindow* parent, const CPosition& position, std::uint32_t flags) {
        TSavedParams params = saveParams(flags);
        auto* label = new QLabel(qobject_cast<QWidget*>(parent->qObject()));
        postCreateControlAndRestoreParams(label, 9, params);
        IBanner::applySkin(parent, position, flags, 9);
    }
    void loadHtml(const CStringUtf8& html, const CStringUtf8&) override { htmls.push_back(html); }
    CStringUtf8 runJavaScript(const CStringUtf8& script, bool) override {
        scripts.push_back(script);
        return CStringUtf8();
    }
    void loadUrl(const CStringUtf8& url) override {
        if (checkLocalFile(url)) urls.push_back(url);
    }
    void grabPage(CImage& image) override {
        ++grabs;
        image = test::makeStrip(200, 100, 1);
    }
    std::vector<CStringUtf8> htmls;
    std::vector<CStringUtf8> scripts;
    std::vector<CStringUtf8> urls;
    int grabs = 0;
};

class CReceiver : public IBannerEvents {
public:
    bool webViewCustomCommandIssued(IBanner*, const CStringUtf8& command) override {
        commands.push_back(command);
        return take;
    }
    std::vector<CStringUtf8> commands;
    bool take = false;
};

class CBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_form.createTopLevelForm(nullptr);
        m_form.qWidget()->resize(400, 300);
        m_form.qWidget()->show();
        CPosition position(0, 0, 200, 100, 0, 0);
        position.widthSet = position.heightSet = true;
        m_banner.create(&m_form, position, 0x400);
        m_banner.m_events = &m_receiver;
    }
    void TearDown() override { IBanner::setDefaultEventsReceiver(nullptr); }
    CWidgetForm m_form;
    CRecordingBanner m_banner;
    CReceiver m_receiver;
};

TEST(Banner, FactoryAndPageUrls) {
    EXPECT_EQ(nullptr, IBanner::createInstance(7));
    struct {
        const char* page;
        const char* url;
    } const cases[] = {{"skins/promo.html", "file:///skins/promo.html"},
                       {"/opt/promo.html", "file:///opt/promo.html"},
                       {"https://127.0.0.1/p", "https://127.0.0.1/p"},
                       {"c1:/x", "file:///c1:/x"}};
    for (const auto& c : cases) EXPECT_EQ(CStringUtf8(c.url), IBanner::pageUrl(CStringUtf8(c.page))) << c.page;
}

TEST_F(CBannerTest, StartLoadingMarksTheUrlOnceAndLoadsLater) {
    EXPECT_TRUE(m_banner.m_scrollBars);
    struct {
        const char* url;
        const char* marked;
    } const cases[] = {{"https://127.0.0.1/cashier", "https://127.0.0.1/cashier?webview=true"},
                       {"https://127.0.0.1/c?a=1", "https://127.0.0.1/c?a=1&webview=true"},
                       {"https://127.0.0.1/c?webview=true&a=1", "https://127.0.0.1/c?webview=true&a=1"},
                       {"promo.html", "promo.html"}};
    for (const auto& c : cases) {
        m_banner.m_url = CStringUtf8(c.url);
        m_banner.startLoading();
        EXPECT_EQ(CStringUtf8(c.marked), m_banner.m_url);
        m_banner.stopTimer(IBanner::kLoadTimerId);
    }
    m_banner.m_url = CStringUtf8("https://127.0.0.1/cashier");
    m_banner.startLoading();
    EXPECT_FALSE(m_banner.isPageLoaded());
    ASSERT_TRUE(waitFor([&] { return !m_banner.urls.empty(); }, 2000));
    EXPECT_EQ(CStringUtf8("https://127.0.0.1/cashier?webview=true"), m_banner.urls.back());
    EXPECT_TRUE(m_banner.m_loadedOnce);
    EXPECT_TRUE(m_banner.isPageLoaded());
}

TEST_F(CBannerTest, DefaultErrorAndNotFoundPages) {
    m_banner.setDefaultPage(CStringUtf8("https://127.0.0.1/default"));
    EXPECT_TRUE(m_banner.m_defaultPageShown);
    EXPECT_EQ(CStringUtf8("https://127.0.0.1/default"), m_banner.urls.back());
    // A missing local error page gives the not-found page, once.
    m_banner.setErrorPage(CStringUtf8("/nonexistent/error.html"));
    m_banner.loadErrorPage();
    EXPECT_TRUE(m_banner.m_errorPageShown);
    ASSERT_EQ(1u, m_banner.htmls.size());
    EXPECT_TRUE(m_banner.htmls[0].startsWith(CStringUtf8("<html><head/><body style = \"background: #000;")));
    EXPECT_TRUE(m_banner.htmls[0].endsWith(CStringUtf8("</td></tr></table></body></html>")));
}

TEST_F(CBannerTest, CommandUrls) {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_TRUE(m_banner.handleCustomUrl(CStringUtf8("poker://Copy-To-Clipboard/Table%20Oslo/")));
    EXPECT_EQ(QStringLiteral("Table Oslo"), QGuiApplication::clipboard()->text());
    EXPECT_TRUE(m_banner.handleCustomUrl(CStringUtf8("poker://copy-to-clipboard/")));
    EXPECT_EQ(QStringLiteral("Table Oslo"), QGuiApplication::clipboard()->text());
    EXPECT_FALSE(m_banner.handleCustomUrl(CStringUtf8("https://127.0.0.1/x")));
    // Declined by the banner's receiver, no default receiver: handled.
    EXPECT_TRUE(m_banner.handleCustomUrl(CStringUtf8("poker://on-close")));
    EXPECT_EQ(CStringUtf8("on-close"), m_receiver.commands.back());
    CReceiver fallback;
    IBanner::setDefaultEventsReceiver(&fallback);
    EXPECT_FALSE(m_banner.handleCustomUrl(CStringUtf8("poker://open-new-view/window/https%3A%2F%2F127.0.0.1")));
    EXPECT_TRUE(m_banner.handleCustomUrl(CStringUtf8("poker://select-file")));
    EXPECT_EQ(CStringUtf8("select-file"), fallback.commands.back());
}

// Command addresses carry what the page copies to the clipboard: none of it
// reaches the program's messages.
TEST_F(CBannerTest, CommandUrlsAreNotPrinted) {
    static std::vector<std::string> messages;
    messages.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            messages.push_back(text.toStdString());
        });
    m_banner.handleCustomUrl(CStringUtf8("poker://copy-to-clipboard/one-time-code-7731"));
    m_banner.handleCustomUrl(CStringUtf8("poker://on-close/one-time-code-7731"));
    qInstallMessageHandler(previous);
    for (const std::string& text : messages)
        EXPECT_EQ(text.find("one-time-code-7731"), std::string::npos) << text;
    EXPECT_EQ(QStringLiteral("one-time-code-7731"), QGuiApplication::clipboard()->text());
}

TEST_F(CBannerTest, ClipboardTextReachesThePageAsAJsonLiteral) {
    QGuiApplication::clipboard()->setText(QStringLiteral("it's \"all in\"\\"));
    EXPECT_TRUE(m_banner.handleCustomUrl(CStringUtf8("poker://get-clipboard-text")));
    ASSERT_TRUE(waitFor([&] { return !m_banner.scripts.empty(); }, 1000));
    EXPECT_EQ(CStringUtf8("pokerWidgets.send( 'clipboard-text', { text: \"it's \\\"all in\\\"\\\\\" } );"),
              m_banner.scripts.back());
}

TEST_F(CBannerTest, SnapshotShowsAStillPictureAndComesBack) {
    m_banner.setSnapshotMode(true);
    m_banner.setSnapshotMode(true);
    EXPECT_EQ(1, m_banner.grabs);
    IWindow& still = WIN(*m_banner.m_snapshotStatic);
    ASSERT_TRUE(still.isWindow());
    EXPECT_EQ(-777, still.getCtrlId());
    EXPECT_EQ(200, m_banner.m_snapshotStatic->m_images.cellWidth());
    ASSERT_TRUE(waitFor([&] { return m_banner.qWidget()->isHidden(); }, 1000));
    m_banner.setSnapshotMode(false);
    ASSERT_TRUE(waitFor([&] { return !still.isWindow(); }, 2000));
    EXPECT_FALSE(m_banner.qWidget()->isHidden());
}

}  // namespace
}  // namespace scl
}  // namespace Poker
