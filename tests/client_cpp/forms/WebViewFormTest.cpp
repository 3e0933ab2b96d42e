// A web-view form with its page on loopback: a command of a page that is not
// trusted (python3's http.server) never reaches the form; the same command
// of a trusted https page (python3's http.server wrapped in TLS) does, and
// starts the upload it asks for.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QApplication>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/NotificationPump.h"
#include "forms/banneredform.h"
#include "forms/disconnectpanel.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/guifiledialogs.h"
#include "scl/private/platforms/linux/sclwebhost.h"

namespace webviewformtest {

using tvl::base::CStringUtf8;

bool waitUntil(const std::function<bool()>& condition, int milliseconds = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

// python3's http.server on loopback, plain or wrapped in TLS.
class CServer {
public:
    CServer(const QString& folder, bool tls) : m_port(freePort()) {
        QStringList args = {"300", "/usr/bin/python3"};
        if (tls) {
            const QString pem = folder + "/server.pem";
            run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                            "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", folder + "/key.pem", "-out",
                            folder + "/cert.pem"});
            QFile out(pem);
            out.open(QIODevice::WriteOnly);
            for (const char* part : {"/cert.pem", "/key.pem"}) {
                QFile in(folder + part);
                in.open(QIODevice::ReadOnly);
                out.write(in.readAll());
            }
            out.close();
            args << "-c"
                 << "import http.server, ssl, sys\n"
                    "s = http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[1])),"
                    " http.server.SimpleHTTPRequestHandler)\n"
                    "c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
                    "c.load_cert_chain(sys.argv[2])\n"
                    "s.socket = c.wrap_socket(s.socket, server_side=True)\n"
                    "s.serve_forever()\n"
                 << QString::number(m_port) << pem;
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
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool up() const { return m_up; }
    quint16 port() const { return m_port; }

private:
    quint16 m_port;
    QProcess m_process;
    bool m_up = false;
};

struct CRecordingForm : Poker::forms::CWidgetBanneredDialog {
    using Poker::forms::CWidgetBanneredDialog::CWidgetBanneredDialog;
    bool webViewCustomCommandIssued(Poker::scl::IBanner* banner, const CStringUtf8& command) override {
        commands.push_back(command.c_str());
        return Poker::forms::CWidgetBanneredDialog::webViewCustomCommandIssued(banner, command);
    }
    std::vector<std::string> commands;
};

class WebViewFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool skin = [] {
            Poker::gui::skinEnvironment().contentFolder = [] {
                return CStringUtf8((QString(TVL_SOURCE_DIR) + "/").toUtf8().constData());
            };
            Poker::gui::CClientSkinsManager::instance().SetSkinPath(
                CStringUtf8((QString(TVL_SOURCE_DIR) + "/skins/client/base").toUtf8().constData()));
            return true;
        }();
        (void)skin;
        QFile page(dir.path() + "/index.html");
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><head><title>Cashier</title></head><body>cashier</body></html>");
        page.close();
        Poker::gui::openFileDialog() = [this](QWidget* parent, const QString&, const QString&, const QString&,
                                              const QString&) {
            ++dialogs;
            dialogParent = parent;
            return QString();
        };
    }
    void TearDown() override {
        // The web views go with the next pass of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::QtWebHost::setTrustPolicy(nullptr);
        Poker::gui::openFileDialog() = nullptr;
    }

    // Shows the page in a web-view form and has it give an upload command.
    std::unique_ptr<CRecordingForm> showAndCommand(const QString& url) {
        auto form = std::make_unique<CRecordingForm>(model.get(), pump.get(), nullptr, CStringUtf8("/dlg_sample"),
                                                     CStringUtf8("cashier"));
        form->m_deleteOnClose = false;
        form->createTopLevelForm(nullptr);
        EXPECT_TRUE(form->isWindow());
        form->show(true);
        Poker::scl::IBanner* banner = form->banner();
        Poker::scl::CPosition place(0, 0, 400, 300);
        place.widthSet = place.heightSet = true;
        banner->applySkin(form.get(), place, 0, Poker::forms::IBanneredFormBase::kBannerCtrlId);
        banner->m_url = CStringUtf8(url.toUtf8().constData());
        banner->m_events = form.get();
        banner->loadUrl(banner->m_url);
        EXPECT_TRUE(waitUntil([&] { return banner->isPageLoaded(); })) << url.toStdString();
        EXPECT_EQ(banner->runJavaScript(CStringUtf8("document.title"), false), "Cashier");
        banner->runJavaScript(CStringUtf8("location.href = 'poker://select-file?id=5&acceptFormats=image/png'"), true);
        return form;
    }

    QTemporaryDir dir;
    int dialogs = 0;
    QWidget* dialogParent = nullptr;
    std::unique_ptr<Poker::cdm::CClientDataModel> model{
        new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false)};
    std::unique_ptr<Poker::cc::CNotificationPump> pump{new Poker::cc::CNotificationPump(model.get())};
};

TEST_F(WebViewFormTest, ACommandOfAnUntrustedPageNeverReachesTheForm) {
    CServer server(dir.path(), false);
    ASSERT_TRUE(server.up()) << "python3 http.server did not start";
    // The room's trust: https pages of its hosts only.
    Poker::scl::QtWebHost::setTrustPolicy(
        [](const QUrl& url) { return url.scheme() == QLatin1String("https") && url.host() == "127.0.0.1"; });
    auto form = showAndCommand(QString("http://127.0.0.1:%1/index.html").arg(server.port()));
    QElapsedTimer settle;
    settle.start();
    waitUntil([] { return false; }, 1500);
    EXPECT_TRUE(form->commands.empty()) << "refused: " << form->commands.front();
    EXPECT_EQ(dialogs, 0) << "no upload starts";
}

TEST_F(WebViewFormTest, TheSameCommandOfATrustedHttpsPageStartsTheUpload) {
    CServer server(dir.path(), true);
    ASSERT_TRUE(server.up()) << "python3's TLS server did not start";
    Poker::scl::QtWebHost::setTrustPolicy(
        [](const QUrl& url) { return url.scheme() == QLatin1String("https") && url.host() == "127.0.0.1"; });
    auto form = showAndCommand(QString("https://127.0.0.1:%1/index.html").arg(server.port()));
    ASSERT_TRUE(waitUntil([&] { return !form->commands.empty(); })) << "the trusted page's command";
    EXPECT_EQ(form->commands.front(), "select-file?id=5&acceptFormats=image/png");
    ASSERT_TRUE(waitUntil([&] { return dialogs == 1; })) << "the image upload asks for a file";
    EXPECT_EQ(dialogParent, form->qObject()) << "over the form's window";
}

}  // namespace webviewformtest

namespace webviewformtest {

// A popup panel over the page: the web view shows its still picture while
// the popup is up, and its live page again once the last popup is gone.
TEST_F(WebViewFormTest, AWebViewUnderAPopupShowsItsStillPictureWhileThePopupIsUp) {
    CServer server(dir.path(), false);
    ASSERT_TRUE(server.up());
    auto form = showAndCommand(QString("http://127.0.0.1:%1/index.html").arg(server.port()));
    Poker::gui::IPokerDialog::disconnectPanelFactory() = &Poker::forms::IDisconnectPanel::createPanel;
    Poker::gui::IPokerPanel* popup = form->createPanel(
        form.get(),
        [&] {
            return Poker::forms::IDisconnectPanel::createPanel(0, model.get(), pump.get(),
                                                               CStringUtf8("/placeholder_lobby/disconnect_panel"));
        },
        false, false);
    ASSERT_NE(popup, nullptr);
    Poker::scl::IBanner* banner = form->banner();
    EXPECT_FALSE(banner->isSnapshotMode());
    form->WillShowHide(true, false, form.get(), popup);
    EXPECT_TRUE(banner->isSnapshotMode()) << "the popup overlaps the page";
    form->WillShowHide(true, false, form.get(), popup);
    EXPECT_EQ(form->shownPopupCount(popup), 2u);
    form->WillShowHide(false, false, form.get(), popup);
    EXPECT_TRUE(banner->isSnapshotMode()) << "still shown once";
    form->WillShowHide(false, false, form.get(), popup);
    EXPECT_FALSE(banner->isSnapshotMode()) << "the last hide brings the page back";
    form->WillShowHide(true, true, form.get(), popup);
    EXPECT_FALSE(banner->isSnapshotMode()) << "a top-level window is no popup";
    Poker::gui::destroyPanel(popup);
}

}  // namespace webviewformtest

namespace webviewformtest {

// Popup pages get a skin path of their own per URL: the node name, "/" and
// the decimal CRC-32 of the URL's UTF-8 bytes (values from Python's zlib);
// other forms, and popups without a URL, keep their node name.
TEST(WebViewFormPathTest, PopupPagesGetTheCrcOfTheirUrlAndOtherFormsTheirName) {
    struct Case {
        const char* node;
        const char* url;
        const char* path;
    };
    const Case cases[] = {
        {"/popup_banner_dialog", "https://promo.example/p?x=1", "/popup_banner_dialog/3030215298"},
        {"/popup_banner_window", "http://127.0.0.1/index.html", "/popup_banner_window/947508485"},
        {"/popup_banner_window_xphone", "https://h/\xC3\xBC", "/popup_banner_window_xphone/1616240029"},
        {"/popup_banner_dialog", "", "/popup_banner_dialog"},
        {"/casino-mini-games", "https://promo.example/p?x=1", "/casino-mini-games"},
        {"/dlg_popup_banner_dialog", "https://promo.example/p?x=1", "/dlg_popup_banner_dialog"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Poker::forms::IBanneredFormBase::formNodePathFor(CStringUtf8(c.node), CStringUtf8(c.url)),
                  CStringUtf8(c.path))
            << c.node << " " << c.url;
    }
}

TEST_F(WebViewFormTest, APopupFormsNodePathFollowsItsConfiguredUrl) {
    CRecordingForm popup(model.get(), pump.get(), nullptr, CStringUtf8("/popup_banner_dialog"), CStringUtf8());
    EXPECT_EQ(popup.getFormNodePath(), CStringUtf8("/popup_banner_dialog"));
    popup.banner()->m_url = CStringUtf8("https://promo.example/p?x=1");
    EXPECT_EQ(popup.getFormNodePath(), CStringUtf8("/popup_banner_dialog/3030215298"));
    EXPECT_EQ(popup.getFormNodeName(), CStringUtf8("/popup_banner_dialog"));
}

}  // namespace webviewformtest

#include <QtGui/QMouseEvent>

#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/guipokerdialogsholder.h"

namespace webviewformtest {

struct CIgnoredClicks final : Poker::scl::IButtonEvents {
    void buttonClicked(Poker::scl::IButton*) override {}
};

// A web-view form over the test's own skin; with `ownButton` it loads a
// close button of its own (id 7) after the common controls, as forms do.
struct CCloseButtonForm : Poker::forms::CWidgetBanneredDialog {
    CCloseButtonForm(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump,
                     Poker::gui::CPokerDialogsHolder* owner, Poker::gui::CResLoader& loader, bool ownButton,
                     const char* widgetType = "")
        : Poker::forms::CWidgetBanneredDialog(model, pump, owner, CStringUtf8("/web_close"), CStringUtf8(widgetType)),
          m_loader(loader),
          m_ownButton(ownButton) {}
    Poker::gui::CResLoader& getResLoader() const override { return m_loader; }
    void LoadCommonControls() override {
        Poker::forms::CWidgetBanneredDialog::LoadCommonControls();
        if (!m_ownButton) return;
        own.reset(Poker::scl::IButton::createInstance(Poker::scl::WindowingSubsystem::wsWidgets, &clicks));
        m_loader.loadButton(this, 7, CStringUtf8("/web_close/btn-own"), 0, CStringUtf8("Own"), own.get());
    }
    ~CCloseButtonForm() override { own.reset(); }

    Poker::gui::CResLoader& m_loader;
    bool m_ownButton;
    CIgnoredClicks clicks;
    std::unique_ptr<Poker::scl::IButton> own;
};

struct CResultsHolder : Poker::gui::CPokerDialogsHolder {
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id, int result) override {
        results.push_back(result);
        Poker::gui::CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }
    std::vector<int> results;
};

class WebViewCloseButtonTest : public WebViewFormTest {
protected:
    void SetUp() override {
        WebViewFormTest::SetUp();
        QFile res(dir.path() + "/res.xml");
        ASSERT_TRUE(res.open(QIODevice::WriteOnly));
        res.write("<res><web_close pos='0,0,320,240'><btn-close pos='280,8,32,24'/>"
                  "<btn-own pos='8,8,60,24'/><banner pos='0,40,320,200'/></web_close></res>");
        res.close();
        loader.loadDocument(CStringUtf8((dir.path() + "/res.xml").toUtf8().constData()));
    }
    Poker::gui::CResFSDataProvider provider;
    Poker::gui::CResLoader loader{&provider, nullptr};
};

TEST_F(WebViewCloseButtonTest, TheGeneratedButtonIsShownOnTopAndClosesTheDialogWith67) {
    CResultsHolder holder;
    auto* form = new CCloseButtonForm(model.get(), pump.get(), &holder, loader, false);
    form->createTopLevelForm(nullptr);
    ASSERT_TRUE(form->isWindow());
    form->show(true);
    Poker::scl::IButton* button = form->closeButton();
    ASSERT_NE(button, nullptr);
    Poker::scl::IWindow* window = Poker::scl::WIN(button);
    EXPECT_EQ(window->getCtrlId(), 67);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }, 5000)) << "shown once the skin is loaded";

    auto* widget = qobject_cast<QWidget*>(window->qObject());
    ASSERT_NE(widget, nullptr);
    const QPointF centre = QRectF(widget->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
    const void* address = static_cast<Poker::gui::IPokerDialog*>(form);
    ASSERT_TRUE(waitUntil([&] { return !Poker::gui::IPokerDialog::isPokerDialog(address); }, 10000));
    ASSERT_FALSE(holder.results.empty());
    EXPECT_EQ(holder.results.front(), 67);
}

TEST_F(WebViewCloseButtonTest, AFormWithACloseButtonOfItsOwnDropsTheGeneratedOne) {
    CCloseButtonForm form(model.get(), pump.get(), nullptr, loader, true);
    form.m_deleteOnClose = false;
    form.createTopLevelForm(nullptr);
    ASSERT_TRUE(form.isWindow());
    form.show(true);
    ASSERT_NE(form.own, nullptr);
    EXPECT_TRUE(waitUntil([&] { return form.closeButton() == nullptr; }, 5000));
    EXPECT_EQ(form.getChildWindowById(7), Poker::scl::WIN(form.own.get()));
    EXPECT_EQ(form.getChildWindowById(67), nullptr);
}

}  // namespace webviewformtest

namespace webviewformtest {

// The query items the page gets: always the widget type, the web API address
// when known, the currency's ISO code when one is shown or no money type is
// selected; a second completion replaces the items instead of adding copies.
TEST(WebViewFormUrlTest, ThePageUrlGetsItsQueryItemsInOrderAndOnlyOnce) {
    struct Case {
        const char* url;
        const char* widgetType;
        const char* webApi;
        char moneyType;
        const char* iso;
        const char* expected;
    };
    const Case cases[] = {
        {"https://cash.example/p", "cashier", "https://api.example/v1", 'R', "EUR",
         "https://cash.example/p?widgetType=cashier&webApiUrl=https%3A%2F%2Fapi.example%2Fv1&currencyForShow=EUR"},
        {"https://cash.example/p?a=1", "cashier", "", 'R', "", "https://cash.example/p?a=1&widgetType=cashier"},
        {"https://cash.example/p", "promo", "", '_', "", "https://cash.example/p?widgetType=promo&currencyForShow="},
        {"https://cash.example/p?widgetType=old&b=2", "new", "", 'R', "USD",
         "https://cash.example/p?b=2&widgetType=new&currencyForShow=USD"},
        {"https://cash.example/p", "a&b=c", "", 'R', "", "https://cash.example/p?widgetType=a%26b%3Dc"},
    };
    for (const Case& c : cases) {
        const CStringUtf8 once = Poker::forms::IBanneredFormBase::completeBannerUrl(
            CStringUtf8(c.url), CStringUtf8(c.widgetType), CStringUtf8(c.webApi), c.moneyType, CStringUtf8(c.iso));
        EXPECT_EQ(once, CStringUtf8(c.expected)) << c.url;
        EXPECT_EQ(Poker::forms::IBanneredFormBase::completeBannerUrl(once, CStringUtf8(c.widgetType),
                                                                     CStringUtf8(c.webApi), c.moneyType,
                                                                     CStringUtf8(c.iso)),
                  once)
            << "twice: " << c.url;
    }
}

}  // namespace webviewformtest

namespace webviewformtest {

// Loading the skin completes the page URL: the URL's own widget type wins
// over the constructor's and stays; a form without a widget type keeps its
// URL as it is. A fresh data model has no money type selected and no web API
// address, so the currency item comes empty and the address item not at all.
TEST_F(WebViewCloseButtonTest, LoadingTheSkinCompletesThePageUrlOnlyForFormsWithAWidgetType) {
    const CStringUtf8 page((QUrl::fromLocalFile(dir.path() + "/index.html").toString()).toUtf8().constData());
    CCloseButtonForm typed(model.get(), pump.get(), nullptr, loader, false, "cashier");
    typed.m_deleteOnClose = false;
    typed.banner()->m_url = page + "?widgetType=fromUrl";
    typed.createTopLevelForm(nullptr);
    ASSERT_TRUE(typed.isWindow());
    EXPECT_EQ(typed.widgetType(), CStringUtf8("fromUrl"));
    EXPECT_EQ(typed.banner()->m_url, page + "?widgetType=fromUrl&currencyForShow=");

    CCloseButtonForm untyped(model.get(), pump.get(), nullptr, loader, false);
    untyped.m_deleteOnClose = false;
    untyped.banner()->m_url = page + "?a=1";
    untyped.createTopLevelForm(nullptr);
    ASSERT_TRUE(untyped.isWindow());
    EXPECT_EQ(untyped.banner()->m_url, page + "?a=1");
}

}  // namespace webviewformtest

namespace webviewformtest {

// Hears what the banner of a form asks for.
struct CRecordingEvents final : Poker::scl::IBannerEvents {
    void bannerCloseRequested(Poker::scl::IBanner* banner) override { closes.push_back(banner); }
    bool webViewCustomCommandIssued(Poker::scl::IBanner*, const CStringUtf8&) override { return false; }
    void webViewContextMenuRequested(Poker::scl::IBanner*, const Poker::scl::CPoint&) override {}
    std::vector<Poker::scl::IBanner*> closes;
};

// The factories build the back end the node asks for; a form whose skin
// gives it no size takes its page's; closing tells the events receiver
// first; the small banner operations wait for or lay out the banner.
TEST_F(WebViewFormTest, TheFactoriesBuildTheNodesBackEndAndAFormWithoutASizeTakesItsPages) {
    using Poker::forms::IBanneredFormBase;
    const CStringUtf8 page((QUrl::fromLocalFile(dir.path() + "/index.html").toString()).toUtf8().constData());
    EXPECT_EQ(IBanneredFormBase::createBanneredPanel(2, model.get(), pump.get(), CStringUtf8("/web_sample_auto"), true,
                                                     nullptr, page, nullptr, CStringUtf8()),
              nullptr);
    std::unique_ptr<IBanneredFormBase> quick(IBanneredFormBase::createBanneredDialog(
        model.get(), pump.get(), CStringUtf8("/web_sample_quick"), page, nullptr, CStringUtf8(), nullptr));
    EXPECT_NE(dynamic_cast<Poker::forms::CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>*>(quick.get()), nullptr);
    EXPECT_EQ(quick->banner()->m_url, page);

    CRecordingEvents events;
    std::unique_ptr<IBanneredFormBase> made(IBanneredFormBase::createBanneredDialog(
        model.get(), pump.get(), CStringUtf8("/web_sample_auto"), page, &events, CStringUtf8(), nullptr));
    auto* dialog = dynamic_cast<Poker::forms::CWidgetBanneredDialog*>(made.get());
    ASSERT_NE(dialog, nullptr);
    dialog->m_deleteOnClose = false;
    EXPECT_FALSE(made->isBannerLoaded()) << "no banner window yet";
    made->setBannerFlag(true);
    EXPECT_FALSE(made->banner()->isSnapshotMode()) << "nothing to switch without a window";
    dialog->createTopLevelForm(nullptr);
    ASSERT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->getOriginalDialogSize(), Poker::scl::CSize(300, 200));
    const Poker::scl::CPosition client = dialog->getPosition();
    EXPECT_EQ(client.width, 300 + dialog->getExtraWidth());
    EXPECT_EQ(client.height, 200 + dialog->getExtraHeight());
    made->setBannerCtrlId(4242);
    EXPECT_EQ(Poker::scl::WIN(made->banner())->getCtrlId(), 4242);
    made->setBannerFlag(true);
    EXPECT_TRUE(made->banner()->isSnapshotMode());
    made->setBannerFlag(false);
    EXPECT_TRUE(waitUntil([&] { return made->isBannerLoaded(); })) << "the page loads";

    dialog->closeForm(3);
    ASSERT_EQ(events.closes.size(), 1u) << "the receiver hears of the closing";
    EXPECT_EQ(events.closes.front(), made->banner());
}

TEST_F(WebViewFormTest, APanelClosesOnItsPagesRequestOnlyWhenAskedTo) {
    using Poker::forms::IBanneredFormBase;
    CRecordingForm parent(model.get(), pump.get(), nullptr, CStringUtf8("/dlg_sample"), CStringUtf8());
    parent.m_deleteOnClose = false;
    parent.createTopLevelForm(nullptr);
    ASSERT_TRUE(parent.isWindow());
    for (bool closeOnRequest : {false, true}) {
        IBanneredFormBase* made = nullptr;
        Poker::gui::IPokerPanel* panel = parent.createPanel(
            &parent,
            [&]() -> Poker::gui::IPokerPanel* {
                made = IBanneredFormBase::createBanneredPanel(0, model.get(), pump.get(),
                                                              CStringUtf8("/dlg_sample/pnl_info"), closeOnRequest,
                                                              nullptr, CStringUtf8(), nullptr, CStringUtf8());
                return dynamic_cast<Poker::gui::IPokerPanel*>(made);
            },
            false, false);
        ASSERT_NE(panel, nullptr);
        panel->showPanel();
        made->bannerCloseRequested(made->banner());
        EXPECT_EQ(panel->isClosing(), closeOnRequest);
        Poker::gui::destroyPanel(panel);
    }
}

TEST_F(WebViewFormTest, APageNodeThatCannotBeReadIsShownAndLeavesTheFormWithoutItsPage) {
    CRecordingForm form(model.get(), pump.get(), nullptr, CStringUtf8("/web_sample_broken"), CStringUtf8());
    form.m_deleteOnClose = false;
    form.createTopLevelForm(nullptr);
    ASSERT_TRUE(form.isWindow()) << "the form stays open";
    EXPECT_FALSE(Poker::scl::WIN(form.banner())->isWindow());
    EXPECT_TRUE(waitUntil([&] { return form.hasMessageBoxes(); }, 3000)) << "the error is shown";
    form.closeMessageBoxes();
}

}  // namespace webviewformtest
