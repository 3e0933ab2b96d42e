// The banner controls of both back ends, made by the toolkit's factory, over
// the real WebEngine page: a page of the local server loads through the
// banner's own URL, and its command URLs reach the banner's event processor
// only while the page is trusted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QtQuick/QQuickWindow>
#include <QtWidgets/QWidget>

#include "WebTestServer.h"
#include "scl/ui/ibanner.h"
#include "scl/ui/quick/sclquickwindow.h"
#include "scl/ui/widgets/sclwidgetwindow.h"

namespace {

using Poker::scl::CPosition;
using Poker::scl::IBanner;
using Poker::scl::IBannerEvents;
using Poker::scl::QtWebHost;
using Poker::scl::WindowingSubsystem;
using tvl::base::CStringUtf8;
using webtest::CPageServer;
using webtest::settle;
using webtest::waitUntil;

// The banner's form as its event processor: records the commands it is given.
class CBannerCommands : public IBannerEvents {
public:
    bool webViewCustomCommandIssued(IBanner*, const CStringUtf8& command) override {
        commands.emplace_back(command.c_str());
        return true;
    }
    void bannerCloseRequested(IBanner*) override { ++closeRequests; }

    std::vector<std::string> commands;
    int closeRequests = 0;
};

class BannerPages : public ::testing::TestWithParam<WindowingSubsystem> {
protected:
    static void SetUpTestSuite() {
        CPageServer::start();
        CPageServer::writePage("banner.html",
                               "<html><head><title>Banner</title></head><body>"
                               "<a id=\"command\" href=\"poker://Form-Command/table%2042/\">join</a></body></html>");
    }
    static void TearDownTestSuite() { CPageServer::stop(); }

    void SetUp() override {
        ASSERT_TRUE(CPageServer::running());
        QtWebHost::setTrustPolicy(nullptr);
        if (GetParam() == WindowingSubsystem::wsWidgets) {
            m_widget.resize(400, 300);
            m_parent = std::make_unique<Poker::scl::CWidgetWindow>(&m_widget, false);
            m_widget.show();
        } else {
            m_window.resize(400, 300);
            m_parent = std::make_unique<Poker::scl::CQuickWindow>(&m_window, false);
            m_window.show();
            ASSERT_TRUE(waitUntil([this] { return m_window.isExposed(); }));
        }
        m_banner.reset(IBanner::createInstance(static_cast<int>(GetParam())));
        m_banner->m_events = &m_commands;
        CPosition position(0, 0, 400, 300, 0, 0);
        position.widthSet = position.heightSet = true;
        m_banner->applySkin(m_parent.get(), position, 0, 7);
    }

    void TearDown() override {
        m_banner.reset();
        // The views go with the next pass of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QtWebHost::setTrustPolicy(nullptr);
    }

    // Loads the page through the banner's own URL and its deferred load.
    void loadBannerPage() {
        m_banner->m_url = CPageServer::page("banner.html");
        m_banner->startLoading();
        ASSERT_TRUE(waitUntil([this] { return m_banner->isPageLoaded(); }));
        ASSERT_TRUE(waitUntil([this] { return std::string(title().c_str()) == "Banner"; }));
    }

    CStringUtf8 title() { return m_banner->runJavaScript(CStringUtf8("document.title"), false); }
    void clickCommand() {
        m_banner->runJavaScript(CStringUtf8("document.getElementById('command').click()"), true);
    }

    QWidget m_widget;
    QQuickWindow m_window;
    std::unique_ptr<Poker::scl::IWindow> m_parent;
    CBannerCommands m_commands;
    std::unique_ptr<IBanner> m_banner;
};

TEST_P(BannerPages, LoadsItsPageMarkedAsShownInTheClient) {
    loadBannerPage();
    EXPECT_EQ("?webview=true", std::string(m_banner->runJavaScript(CStringUtf8("location.search"), false).c_str()));
    EXPECT_EQ("OK!", std::string(m_banner->runJavaScript(CStringUtf8("sclInitWebView()"), false).c_str()));
}

TEST_P(BannerPages, CommandsReachTheFormOnlyFromATrustedPage) {
    loadBannerPage();
    clickCommand();
    settle(500);
    EXPECT_TRUE(m_commands.commands.empty());
    EXPECT_EQ("Banner", std::string(title().c_str()));

    CPageServer::trustIt();
    clickCommand();
    ASSERT_TRUE(waitUntil([this] { return !m_commands.commands.empty(); }));
    // Decoded, without the scheme and the trailing slash; the host part
    // comes in lower case.
    EXPECT_EQ("form-command/table 42", m_commands.commands.front());
    // A command is no navigation: the page stays.
    EXPECT_EQ("Banner", std::string(title().c_str()));
}

TEST_P(BannerPages, APageThatClosesItselfAsksTheForm) {
    loadBannerPage();
    m_banner->runJavaScript(CStringUtf8("window.close()"), true);
    EXPECT_TRUE(waitUntil([this] { return m_commands.closeRequests == 1; }));
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, BannerPages,
                         ::testing::Values(WindowingSubsystem::wsWidgets, WindowingSubsystem::wsQuick),
                         [](const ::testing::TestParamInfo<WindowingSubsystem>& info) {
                             return std::string(info.param == WindowingSubsystem::wsWidgets ? "Widgets" : "Quick");
                         });

}  // namespace
