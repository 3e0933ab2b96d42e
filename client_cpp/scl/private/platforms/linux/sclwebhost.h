#pragma once

// The web view host behind every banner on Linux: Qt WebEngine views and
// pages in place of the platform's native web view. The host owns the
// banner's web views (the main one and those that pages open as new
// windows), decides which one is shown, loads URLs and HTML, runs scripts
// with bounded waits and takes snapshots. Pages talk to the client only by
// navigating to command URLs ("poker://", and "closewindow://this" and
// "showcontextmenu://this/x/y" from the script injected after every load);
// the client talks to pages only by running scripts in them.
//
// Page commands are honoured only while the main frame shows a trusted page
// (see setTrustPolicy); the host is unaware of how its view is placed on
// screen, which the containers (sclwebcontainers.h) do. GUI thread only.

#include <functional>
#include <memory>
#include <vector>

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWebEngineWidgets/QWebEnginePage>

#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"

class QWebEngineView;

namespace Poker {
class CStringBundle;
class CMiniConfig;

namespace scl {

class CImage;
class QtWebHost;

// What the host needs of the banner it serves; the banner implements it.
class IWebHostClient {
public:
    virtual ~IWebHostClient();
    // The page may navigate inside the banner and replace itself by pages it opens.
    virtual bool webNavigationEnabled() const = 0;
    // The banner has a URL of its own (navigations are refused without one).
    virtual bool webHasOwnUrl() const = 0;
    // The banner has a receiver for its events.
    virtual bool webHasEventReceiver() const = 0;
    virtual bool webWindowExists() const = 0;
    virtual bool webSnapshotMode() const = 0;
    virtual bool webErrorPageShown() const = 0;
    // The page asked to close its window.
    virtual void webCloseRequested() = 0;
    virtual void webContextMenuRequested(const CPoint& point) = 0;
    // A "poker://" command URL of a trusted page: true when it was a command
    // that has been dealt with.
    virtual bool webHandleCustomUrl(const tvl::base::CStringUtf8& url) = 0;
    // A navigation failed (not a cancellation): show the error page.
    virtual void webLoadFailed() = 0;
    // The page's alert and confirm panels; they return when the box closes.
    virtual void webAlert(const tvl::base::CStringUtf8& message) = 0;
    virtual bool webConfirm(const tvl::base::CStringUtf8& message) = 0;
};

// The page of one web view, with the load state of that view.
class QtWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    QtWebPage(QtWebHost* host, IWebHostClient* client, QObject* parent);

    bool wasNavigationRequest = false;
    bool wasOpenWindowRequested = false;
    bool wasSetHtmlTextRequested = false;
    bool wasReload = false;
    bool webContentLoaded = false;
    // Asked for by a page's window.open: "window" or "dialog".
    tvl::base::CStringUtf8 openedAs;

    bool isLoading() const { return m_loading; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;

private slots:
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onRenderProcessTerminated(RenderProcessTerminationStatus status, int exitCode);
    // Scripts may read the clipboard only on trusted pages.
    void onUrlChanged(const QUrl& url);

private:
    QWebEngineView* ownView() const;
    void closeLater(bool always);

    friend class QtWebHost;

    QtWebHost* m_host;
    IWebHostClient* m_client;
    // The first navigation of a window that a trusted page opened may become
    // an "open-new-view" command instead.
    bool m_offerNewView = false;
    // This page refused the navigation in progress: its failed end is a cancellation.
    bool m_refused = false;
    bool m_loading = false;
    bool m_documentLoaded = false;
};

class QtWebHost {
public:
    // Whether the page at a URL may issue page commands. The default policy
    // trusts nothing; the client installs one that asks its configuration.
    using TTrustPolicy = std::function<bool(const QUrl& url)>;

    explicit QtWebHost(IWebHostClient* client);
    virtual ~QtWebHost();
    QtWebHost(const QtWebHost&) = delete;
    QtWebHost& operator=(const QtWebHost&) = delete;

    // --- what the containers implement ---------------------------------------
    virtual QSize hostSize() const = 0;
    virtual bool isHostHidden() const = 0;
    virtual void showHost() = 0;
    virtual void hideHost() = 0;
    virtual QWebEngineView* nativeView() const = 0;
    // Shows the view in place of the old one; true when it changed.
    virtual bool setNativeView(QWebEngineView* view) = 0;
    // The widget the web views are made under.
    virtual QWidget* viewParent() const = 0;

    // --- host operations --------------------------------------------------------
    // Called by the containers once they exist.
    void createMainView();
    QWebEngineView* createWebView(QtWebPage* page = nullptr);
    void setActiveView(QWebEngineView* view);
    void closePopups();
    void closeWebView(QWebEngineView* view);
    void loadHtml(const tvl::base::CStringUtf8& html, const tvl::base::CStringUtf8& baseUrl);
    void loadUrl(const tvl::base::CStringUtf8& url);
    // Waits up to about 5 s for the result unless async; the empty text when
    // the result is not a text or does not come in time.
    tvl::base::CStringUtf8 runJavaScript(const tvl::base::CStringUtf8& script, bool async);
    // The visible page as a picture; the image is unchanged when none comes.
    void grabPage(CImage& image);
    bool webContentLoaded() const;

    IWebHostClient* client() const { return m_client; }
    std::size_t viewCount() const { return m_views.size(); }
    QWebEngineView* viewAt(std::size_t index) const;
    QtWebPage* pageOf(QWebEngineView* view) const;
    // The main frame's URL of the first web view (empty when none).
    QUrl mainUrl() const;

    static void setTrustPolicy(TTrustPolicy policy);
    static bool isTrustedPage(const QUrl& url);
    // A policy that trusts what the configuration trusts: https pages of the
    // room's trusted hosts. The configuration must outlive the policy.
    static TTrustPolicy trustPolicyOf(const CMiniConfig& config);
    // Texts of scripts and HTML that are keys of the bundle are replaced by
    // its text; null switches the look-up off.
    static void setStringsBundle(const CStringBundle* bundle);
    // The client's URL schemes, made known to WebEngine so that navigations
    // to them reach the pages; must run before the application object exists.
    static void registerUrlSchemes();
    // A text as a script literal (JSON encoding), for building script calls
    // with outside text as an argument.
    static tvl::base::CStringUtf8 scriptString(const tvl::base::CStringUtf8& text);

protected:
    // Deletes every web view; containers call it first in their destructors
    // when the views are children of an object of theirs.
    void destroyViews();

private:
    friend class QtWebPage;
    struct CEntry {
        QWebEngineView* view;
        QtWebPage* page;
    };

    void replaceMainView(bool evenIfLoading);
    void onReshow();
    static tvl::base::CStringUtf8 lookUp(const tvl::base::CStringUtf8& text);

    IWebHostClient* m_client;
    std::vector<CEntry> m_views;
    // Context of the deferred re-show; deleting it cancels the pending call.
    std::unique_ptr<QObject> m_reshow;
    // Lives as long as the host: the waits check it after processing events.
    std::unique_ptr<QObject> m_life;
};

}  // namespace scl
}  // namespace Poker
