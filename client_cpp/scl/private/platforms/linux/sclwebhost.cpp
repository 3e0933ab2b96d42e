#include "scl/private/platforms/linux/sclwebhost.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWebEngineCore/QWebEngineUrlRequestJob>
#include <QtWebEngineCore/QWebEngineUrlScheme>
#include <QtWebEngineCore/QWebEngineUrlSchemeHandler>
#include <QtWebEngineWidgets/QWebEngineProfile>
#include <QtWebEngineWidgets/QWebEngineSettings>
#include <QtWebEngineWidgets/QWebEngineView>

#include "common/config/MiniConfig.h"
#include "common/config/QtHelpers.h"
#include "common/config/StringBundle.h"
#include "scl/base/sclimage.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace scl {

namespace detail_webhost {

// The script run after every finished load: window.close and the page's
// context menu become command URLs the host understands.
const char kInitScript[] =
    "(function() {"
    "  window.sclInitWebView = function() {"
    "    window.close = function() { window.location.href = 'closewindow://this'; };"
    "    if (document.body) {"
    "      document.body.oncontextmenu = function(e) {"
    "        e.preventDefault();"
    "        window.location.href = 'showcontextmenu://this/' + e.clientX + '/' + e.clientY;"
    "        return false;"
    "      };"
    "    }"
    "    return 'OK!';"
    "  };"
    "  return window.sclInitWebView();"
    "})();";

// The waits of runJavaScript and grabPage: steps of 20 ms.
constexpr int kWaitStepMs = 20;
constexpr int kScriptWaitSteps = 250;
constexpr int kSnapshotWaitSteps = 100;

QtWebHost::TTrustPolicy& trustPolicy() {
    static QtWebHost::TTrustPolicy policy;
    return policy;
}

const CStringBundle*& stringsBundle() {
    static const CStringBundle* bundle = nullptr;
    return bundle;
}

// Pending GUI work runs while we wait for WebEngine's answer; the guard
// tells whether the host survived it.
bool waitFor(const QPointer<QObject>& guard, IWebHostClient* client, int steps, const std::function<bool()>& done) {
    for (int i = 0; i < steps; ++i) {
        if (!guard || !client->webWindowExists() || done()) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, kWaitStepMs);
        if (!guard || done()) break;
        QThread::msleep(kWaitStepMs);
    }
    return guard && done();
}

// The command schemes need a handler in the profile, or WebEngine sends
// their navigations to the desktop without asking the page. The pages
// refuse every such navigation, so a request that still arrives is denied.
class CCommandSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

const char* const kCommandSchemes[] = {"poker", "closewindow", "showcontextmenu"};

void installCommandSchemes(QWebEngineProfile* profile) {
    for (const char* name : kCommandSchemes) {
        const QByteArray scheme(name);
        if (profile->urlSchemeHandler(scheme) == nullptr)
            profile->installUrlSchemeHandler(scheme, new CCommandSchemeHandler(profile));
    }
}

}  // namespace detail_webhost

IWebHostClient::~IWebHostClient() = default;

// --- page ---------------------------------------------------------------------

QtWebPage::QtWebPage(QtWebHost* host, IWebHostClient* client, QObject* parent)
    : QWebEnginePage(parent), m_host(host), m_client(client) {
    connect(this, &QWebEnginePage::loadStarted, this, &QtWebPage::onLoadStarted);
    connect(this, &QWebEnginePage::loadFinished, this, &QtWebPage::onLoadFinished);
    connect(this, &QWebEnginePage::renderProcessTerminated, this, &QtWebPage::onRenderProcessTerminated);
    connect(this, &QWebEnginePage::urlChanged, this, &QtWebPage::onUrlChanged);
}

void QtWebPage::onUrlChanged(const QUrl& url) {
    const bool trusted = QtWebHost::isTrustedPage(url);
    settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, trusted);
    settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste, trusted);
}

QWebEngineView* QtWebPage::ownView() const { return qobject_cast<QWebEngineView*>(view()); }

void QtWebPage::closeLater(bool always) {
    // A page is never deleted inside its own callback: the view goes on the
    // next pass of the event loop.
    QPointer<QtWebPage> self(this);
    QTimer::singleShot(0, this, [self, always]() {
        if (!self || self->m_host == nullptr || !self->m_client->webWindowExists()) return;
        QWebEngineView* view = self->ownView();
        if (always || view != self->m_host->nativeView()) self->m_host->closeWebView(view);
    });
}

bool QtWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // A host that went away (its banner was destroyed, perhaps by the very
    // command being handled) leaves its pages refusing everything until they
    // are deleted; every call out to the banner is followed by this check.
    if (m_host == nullptr) return false;
    const QString scheme = url.scheme().toLower();
    const CStringUtf8 target = common::fromQString(url.toString(QUrl::FullyEncoded));

    if (m_offerNewView) {
        // The first navigation of a window that a trusted page opened: a
        // receiver may open the target as a view of its own instead.
        m_offerNewView = false;
        if (scheme != QLatin1String("poker")) {
            const QByteArray encoded = QUrl::toPercentEncoding(url.toString(QUrl::FullyEncoded));
            const CStringUtf8 command =
                tvl::base::formatArg(CStringUtf8("poker://%1/%2/%3"), "open-new-view", openedAs,
                                     CStringUtf8(encoded.constData(), static_cast<std::size_t>(encoded.size())));
            const bool taken = m_client->webHandleCustomUrl(command);
            if (m_host == nullptr) return false;
            if (taken) {
                m_refused = isMainFrame;
                closeLater(true);
                return false;
            }
        }
    }

    wasNavigationRequest = true;
    if (wasSetHtmlTextRequested) {
        wasSetHtmlTextRequested = false;
        if (m_client->webNavigationEnabled()) m_host->setActiveView(ownView());
        return true;
    }
    const bool openMark = wasOpenWindowRequested;
    wasOpenWindowRequested = false;

    if (m_client->webHasEventReceiver()) {
        if (scheme == QLatin1String("closewindow")) {
            m_refused = isMainFrame;
            if (m_host->viewCount() < 2)
                m_client->webCloseRequested();  // may destroy the host: nothing follows
            else
                closeLater(true);
            return false;
        }
        if (scheme == QLatin1String("showcontextmenu")) {
            m_refused = isMainFrame;
            const QStringList pieces = url.toString().split(QLatin1Char('/'), Qt::SkipEmptyParts);
            QStringList trimmed;
            for (const QString& piece : pieces)
                if (!piece.trimmed().isEmpty()) trimmed << piece.trimmed();
            if (trimmed.size() == 4) {
                bool okX = false;
                bool okY = false;
                const int x = trimmed.at(2).toInt(&okX, 10);
                const int y = trimmed.at(3).toInt(&okY, 10);
                if (okX && okY) m_client->webContextMenuRequested(CPoint(x, y));
            }
            return false;
        }
    }

    if (m_client->webHasOwnUrl()) {
        bool handled = false;
        if (scheme == QLatin1String("poker")) {
            // Commands move money pages, clipboards and forms: only a page of
            // the room's own trusted hosts may give them.
            handled = true;
            if (QtWebHost::isTrustedPage(this->url())) m_client->webHandleCustomUrl(target);
        } else {
            handled = m_client->webHandleCustomUrl(target);
        }
        if (m_host == nullptr) return false;
        if (!handled) {
            if (!isMainFrame) return true;
            if (openMark) {
                common::openUrl(url);
                m_refused = isMainFrame;
                closeLater(true);
                return false;
            }
            if (m_client->webNavigationEnabled()) {
                m_host->setActiveView(ownView());
                return true;
            }
            if (type == NavigationTypeLinkClicked) {
                common::openUrl(url);
                m_refused = isMainFrame;
                return false;
            }
            return true;
        }
    }
    m_refused = isMainFrame;
    if (m_client->webWindowExists() && (openMark || ownView() != m_host->nativeView())) closeLater(false);
    return false;
}

QWebEnginePage* QtWebPage::createWindow(WebWindowType type) {
    if (m_host == nullptr) return nullptr;
    auto* page = new QtWebPage(m_host, m_client, nullptr);
    page->wasOpenWindowRequested = !m_client->webNavigationEnabled();
    page->openedAs = type == WebDialog ? CStringUtf8("dialog") : CStringUtf8("window");
    page->m_offerNewView = wasNavigationRequest && QtWebHost::isTrustedPage(url());
    wasNavigationRequest = true;
    m_host->createWebView(page);
    // Windows that pages open draw their own background.
    page->setBackgroundColor(Qt::white);
    return page;
}

void QtWebPage::javaScriptAlert(const QUrl&, const QString& message) {
    if (m_client != nullptr) m_client->webAlert(common::fromQString(message));
}

bool QtWebPage::javaScriptConfirm(const QUrl&, const QString& message) {
    return m_client != nullptr && m_client->webConfirm(common::fromQString(message));
}

void QtWebPage::onLoadStarted() {
    m_loading = true;
    wasNavigationRequest = true;
    webContentLoaded = false;
}

void QtWebPage::onLoadFinished(bool ok) {
    m_loading = false;
    if (m_host == nullptr) return;
    if (!ok) {
        // A navigation this page refused ends as a failed load too: that is
        // a cancellation, and the document shown before stays.
        if (m_refused) {
            m_refused = false;
            webContentLoaded = m_documentLoaded;
            return;
        }
        if (!m_client->webErrorPageShown()) m_client->webLoadFailed();
        return;
    }
    m_refused = false;
    runJavaScript(QString::fromLatin1(detail_webhost::kInitScript), [](const QVariant&) {});
    webContentLoaded = true;
    m_documentLoaded = true;
}

void QtWebPage::onRenderProcessTerminated(RenderProcessTerminationStatus, int) {
    if (wasReload) return;
    wasReload = true;
    QPointer<QtWebPage> self(this);
    QTimer::singleShot(0, this, [self]() {
        if (self) self->triggerAction(QWebEnginePage::Reload);
    });
}

// --- host -----------------------------------------------------------------------

QtWebHost::QtWebHost(IWebHostClient* client) : m_client(client), m_life(new QObject) {}

QtWebHost::~QtWebHost() { destroyViews(); }

void QtWebHost::destroyViews() {
    m_reshow.reset();
    // The banner may be destroyed from inside a page's own callback (a
    // command that closes the form): the pages are cut off from the host and
    // deleted with their views on the next pass of the event loop.
    for (CEntry& entry : m_views) {
        entry.page->m_host = nullptr;
        entry.page->m_client = nullptr;
        entry.view->hide();
        entry.view->setParent(nullptr);
        entry.view->deleteLater();
    }
    m_views.clear();
}

void QtWebHost::createMainView() { setActiveView(createWebView()); }

QWebEngineView* QtWebHost::createWebView(QtWebPage* page) {
    auto* view = new QWebEngineView(viewParent());
    if (page == nullptr) {
        page = new QtWebPage(this, m_client, view);
        // The banner shows what is under it where the page has no background.
        page->setBackgroundColor(Qt::transparent);
    } else {
        page->setParent(view);
    }
    detail_webhost::installCommandSchemes(page->profile());
    view->setPage(page);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    // Until a trusted page shows, scripts cannot read the clipboard (onUrlChanged).
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    view->resize(hostSize());
    view->hide();
    m_views.push_back(CEntry{view, page});
    return view;
}

QWebEngineView* QtWebHost::viewAt(std::size_t index) const {
    return index < m_views.size() ? m_views[index].view : nullptr;
}

QtWebPage* QtWebHost::pageOf(QWebEngineView* view) const {
    for (const CEntry& entry : m_views)
        if (entry.view == view) return entry.page;
    return nullptr;
}

QUrl QtWebHost::mainUrl() const { return m_views.empty() ? QUrl() : m_views.front().page->url(); }

void QtWebHost::setActiveView(QWebEngineView* view) {
    if (!setNativeView(view)) return;
    if (m_client->webSnapshotMode() || isHostHidden()) return;
    // Changing the shown view hides the container for one pass of the event
    // loop, so the old page is never seen over the new one.
    hideHost();
    if (m_reshow) return;
    m_reshow.reset(new QObject);
    QTimer::singleShot(0, m_reshow.get(), [this]() { onReshow(); });
}

void QtWebHost::onReshow() {
    m_reshow.release()->deleteLater();
    if (m_client->webWindowExists() && !m_client->webSnapshotMode()) showHost();
}

void QtWebHost::closeWebView(QWebEngineView* view) {
    for (auto it = m_views.begin(); it != m_views.end(); ++it) {
        if (it->view != view) continue;
        const bool wasShown = view == nativeView();
        view->hide();
        m_views.erase(it);
        if (wasShown) setActiveView(m_views.empty() ? nullptr : m_views.front().view);
        view->deleteLater();
        return;
    }
}

void QtWebHost::closePopups() {
    while (m_views.size() > 1) {
        CEntry entry = m_views.back();
        m_views.pop_back();
        entry.view->hide();
        if (entry.view == nativeView()) setNativeView(nullptr);
        entry.view->deleteLater();
    }
    if (!m_views.empty() && nativeView() != m_views.front().view) setActiveView(m_views.front().view);
}

void QtWebHost::replaceMainView(bool evenIfLoading) {
    if (m_views.empty()) {
        createMainView();
        return;
    }
    CEntry& first = m_views.front();
    if (!first.page->wasNavigationRequest && !(evenIfLoading && first.page->isLoading())) return;
    CEntry old = first;
    m_views.erase(m_views.begin());
    if (old.page->isLoading()) old.page->triggerAction(QWebEnginePage::Stop);
    QWebEngineView* fresh = createWebView();
    // The fresh view goes first in the list.
    CEntry made = m_views.back();
    m_views.pop_back();
    m_views.insert(m_views.begin(), made);
    setActiveView(fresh);
    old.view->hide();
    old.view->deleteLater();
}

void QtWebHost::loadHtml(const CStringUtf8& html, const CStringUtf8& baseUrl) {
    closePopups();
    replaceMainView(true);
    if (m_views.empty()) return;
    QtWebPage* page = m_views.front().page;
    page->wasReload = false;
    page->wasSetHtmlTextRequested = true;
    page->setHtml(common::toQString(lookUp(html)), QUrl(common::toQString(lookUp(baseUrl))));
}

void QtWebHost::loadUrl(const CStringUtf8& url) {
    closePopups();
    replaceMainView(false);
    if (m_views.empty()) return;
    QtWebPage* page = m_views.front().page;
    page->wasReload = false;
    page->wasSetHtmlTextRequested = false;
    page->load(QUrl(common::toQString(url)));
}

CStringUtf8 QtWebHost::runJavaScript(const CStringUtf8& script, bool async) {
    if (m_views.empty()) return CStringUtf8();
    struct CAnswer {
        bool done = false;
        QString text;
    };
    // Shared with the completion, so an answer after the wait harms nothing.
    auto answer = std::make_shared<CAnswer>();
    m_views.front().page->runJavaScript(common::toQString(lookUp(script)), [answer](const QVariant& result) {
        answer->done = true;
        if (result.type() == QVariant::String) answer->text = result.toString();
    });
    if (async) return CStringUtf8();
    const QPointer<QObject> guard(m_life.get());
    if (!detail_webhost::waitFor(guard, m_client, detail_webhost::kScriptWaitSteps,
                                 [answer]() { return answer->done; }))
        return CStringUtf8();
    return common::fromQString(answer->text);
}

void QtWebHost::grabPage(CImage& image) {
    if (m_views.empty()) return;
    QPointer<QWebEngineView> view(m_views.front().view);
    // The compositor may not have produced a frame yet: ask again while the
    // view is young, within the same bound as a platform snapshot.
    QPixmap shot;
    const QPointer<QObject> guard(m_life.get());
    detail_webhost::waitFor(guard, m_client, detail_webhost::kSnapshotWaitSteps, [&]() {
        if (!view) return true;
        shot = view->grab();
        return !shot.isNull();
    });
    if (!guard || shot.isNull()) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!shot.save(&buffer, "PNG")) return;
    image.loadFromData(png.constData(), static_cast<std::size_t>(png.size()));
}

bool QtWebHost::webContentLoaded() const { return !m_views.empty() && m_views.front().page->webContentLoaded; }

// --- process-wide ----------------------------------------------------------------

void QtWebHost::setTrustPolicy(TTrustPolicy policy) { detail_webhost::trustPolicy() = std::move(policy); }

bool QtWebHost::isTrustedPage(const QUrl& url) {
    const TTrustPolicy& policy = detail_webhost::trustPolicy();
    return policy && url.isValid() && policy(url);
}

QtWebHost::TTrustPolicy QtWebHost::trustPolicyOf(const CMiniConfig& config) {
    return [&config](const QUrl& url) { return config.isTrustedUrl(url); };
}

void QtWebHost::setStringsBundle(const CStringBundle* bundle) { detail_webhost::stringsBundle() = bundle; }

CStringUtf8 QtWebHost::lookUp(const CStringUtf8& text) {
    const CStringBundle* bundle = detail_webhost::stringsBundle();
    if (bundle == nullptr || !bundle->hasString(text, CStringUtf8())) return text;
    return bundle->getString(text, CStringUtf8());
}

void QtWebHost::registerUrlSchemes() {
    for (const char* name : detail_webhost::kCommandSchemes) {
        if (QWebEngineUrlScheme::schemeByName(name).name().isEmpty()) {
            QWebEngineUrlScheme scheme(name);
            // Path syntax keeps the command's letter case (hosts are lowered).
            scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
            QWebEngineUrlScheme::registerScheme(scheme);
        }
    }
}

CStringUtf8 QtWebHost::scriptString(const CStringUtf8& text) {
    QByteArray json = QJsonDocument(QJsonArray{common::toQString(text)}).toJson(QJsonDocument::Compact);
    // "[...]" around the one string.
    json = json.mid(1, json.size() - 2);
    return CStringUtf8(json.constData(), static_cast<std::size_t>(json.size()));
}

}  // namespace scl
}  // namespace Poker
