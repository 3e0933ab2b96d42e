#include "scl/ui/ibanner.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/private/platforms/linux/sclwebhost.h"
#include "scl/ui/widgets/sclbanner.h"
#include "scl/ui/quick/sclquickbanner.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

const char* const IBanner::kWebViewMarker = "webview=true";

namespace detail_banner {

IBannerEvents*& defaultReceiver() {
    static IBannerEvents* receiver = nullptr;
    return receiver;
}

// The scheme as the toolkit reads it: letters only, else none.
QString schemeOf(const CStringUtf8& url) {
    const QString text = Poker::common::toQString(url);
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon <= 0) return QString();
    const QString scheme = text.left(colon);
    for (const QChar c : scheme) {
        if (!c.isLetter()) return QString();
    }
    return scheme.toLower();
}

bool startsWithLower(const QString& text, const char* prefix) {
    return text.toLower().startsWith(QLatin1String(prefix));
}

}  // namespace detail_banner

void IBannerEvents::bannerCloseRequested(IBanner*) {}
bool IBannerEvents::webViewCustomCommandIssued(IBanner*, const CStringUtf8&) { return false; }
void IBannerEvents::webViewContextMenuRequested(IBanner*, const CPoint&) {}

IBanner::IBanner()
    : m_notFoundPage(CStringUtf8("<html><head/><body style = \"background: #000; color: #fff; margin: 0px; width: "
                                 "100%; height: 100%; font-family: arial; font-size: 12px;\"><table width = \"100%\" "
                                 "height = \"100%\"><tr><td align = \"center\">404 Not found. Press ESC to close this "
                                 "window"),
                     CStringUtf8("</td></tr></table></body></html>")) {}

IBanner::~IBanner() = default;

IBanner* IBanner::createInstance(int kind) {
    if (kind == 0) return new CWidgetBanner();
    if (kind == 1) return new CQuickBanner();
    return nullptr;
}

void IBanner::setDefaultEventsReceiver(IBannerEvents* receiver) { detail_banner::defaultReceiver() = receiver; }
IBannerEvents* IBanner::defaultEventsReceiver() { return detail_banner::defaultReceiver(); }

IWindow& IBanner::bannerWindow() const { return WIN(*const_cast<IBanner*>(this)); }
IControl& IBanner::bannerControl() const { return CTRL(*const_cast<IBanner*>(this)); }

void IBanner::applySkin(IWindow*, const CPosition& position, std::uint32_t flags, int) {
    m_scrollBars = (flags & 0x400) != 0;
    if (bannerWindow().isWindow()) bannerControl().setPosition(position);
}

bool IBanner::isPageLoaded() const {
    return !m_defaultPageShown && !m_errorPageShown && bannerWindow().getTimer(kLoadTimerId) == nullptr;
}

CStringUtf8 IBanner::pageUrl(const CStringUtf8& page) {
    if (!detail_banner::schemeOf(page).isEmpty()) return page;
    CStringUtf8 url("file://");
    if (!page.startsWith(CStringUtf8("/"))) url.append("/");
    url.append(page);
    return url;
}

void IBanner::loadPage(const CStringUtf8& page) {
    m_requestedUrl.clear();
    m_requestedUrl = pageUrl(page);
    loadUrl(m_requestedUrl);
}

void IBanner::setDefaultPage(const CStringUtf8& page) {
    m_defaultPage = page;
    loadDefaultPage();
}

void IBanner::setErrorPage(const CStringUtf8& page) {
    if (page == m_errorPage) return;
    m_errorPage = page;
    if (m_errorPageShown) loadErrorPage();
}

void IBanner::loadDefaultPage() {
    m_defaultPageShown = true;
    m_errorPageShown = false;
    if (!m_url.empty()) bannerWindow().startTimer(kLoadTimerId, 60000, false);
    if (!m_defaultPage.empty()) loadPage(m_defaultPage);
}

void IBanner::loadErrorPage() {
    if (m_errorPage.empty()) {
        showNotFoundPage();
        return;
    }
    m_defaultPageShown = false;
    m_errorPageShown = true;
    loadPage(m_errorPage);
}

void IBanner::showNotFoundPage() {
    CStringUtf8 html = m_notFoundPage.first;
    html.append(m_notFoundPage.second);
    loadHtml(html, CStringUtf8());
}

void IBanner::startLoading() {
    if (detail_banner::schemeOf(m_url).isEmpty()) return;
    if (m_url.find(CStringUtf8(kWebViewMarker)) == m_url.end()) {
        m_url.append(m_url.find(CStringUtf8::CodePoint('?')) == m_url.end() ? "?" : "&");
        m_url.append(kWebViewMarker);
    }
    const unsigned delay = m_defaultPageShown ? 500u : (m_loadedOnce ? 2000u : 100u);
    bannerWindow().startTimer(kLoadTimerId, delay, false);
}

void IBanner::loadStep() {
    m_defaultPageShown = false;
    m_errorPageShown = false;
    bannerWindow().stopTimer(kLoadTimerId);
    m_requestedUrl = m_url;
    m_loadedOnce = true;
    loadUrl(m_url);
}

bool IBanner::checkLocalFile(const CStringUtf8& url) {
    const QUrl parsed(Poker::common::toQString(url));
    if (!parsed.isLocalFile()) return true;
    if (QFileInfo::exists(parsed.toLocalFile())) return true;
    if (!m_errorPageShown && !m_errorPage.empty()) {
        loadErrorPage();
    } else {
        showNotFoundPage();
    }
    return false;
}

CStringUtf8 IBanner::clipboardScript(const CStringUtf8& text) {
    // The text is outside input: it reaches the page as a JSON literal.
    return tvl::base::formatArg(CStringUtf8("pokerWidgets.send( 'clipboard-text', { text: %1 } );"),
                                QtWebHost::scriptString(text));
}

bool IBanner::handleCustomUrl(const CStringUtf8& url, IBannerEvents* receiver) {
    if (detail_banner::schemeOf(url) != QLatin1String("poker")) return false;
    QString command = QUrl::fromPercentEncoding(QByteArray(url.c_str(), static_cast<int>(url.size()))).mid(8);
    while (command.endsWith(QLatin1Char('/'))) command.chop(1);
    if (detail_banner::startsWithLower(command, "copy-to-clipboard")) {
        const int slash = command.indexOf(QLatin1Char('/'));
        if (slash >= 0 && slash + 1 < command.size()) QGuiApplication::clipboard()->setText(command.mid(slash + 1));
        return true;
    }
    if (detail_banner::startsWithLower(command, "paste-from-clipboard") ||
        detail_banner::startsWithLower(command, "get-clipboard-text")) {
        if (QGuiApplication::clipboard()->text().isEmpty()) return true;
        const bool paste = detail_banner::startsWithLower(command, "paste-from-clipboard");
        QPointer<QObject> guard = bannerWindow().isWindow() ? bannerWindow().qObject() : nullptr;
        QTimer::singleShot(0, [this, guard, paste]() {
            if (guard.isNull()) return;
            if (paste) {
                runJavaScript(CStringUtf8("document.execCommand( \"paste\" );"), false);
            } else {
                runJavaScript(clipboardScript(Poker::common::fromQString(QGuiApplication::clipboard()->text())),
                              false);
            }
        });
        return true;
    }
    const CStringUtf8 text = Poker::common::fromQString(command);
    if (receiver != nullptr && receiver->webViewCustomCommandIssued(this, text)) return true;
    IBannerEvents* fallback = defaultEventsReceiver();
    if (fallback == nullptr) return true;
    if (fallback->webViewCustomCommandIssued(this, text)) return true;
    return !command.startsWith(QLatin1String("open-new-view"));
}

void IBanner::setSnapshotMode(bool on) {
    if (on == m_snapshotMode) return;
    m_snapshotMode = on;
    IWindow& window = bannerWindow();
    if (!window.isWindow()) return;
    if (on) {
        CImage image;
        if (!WIN(*m_snapshotStatic).isWindow()) grabPage(image);
        if (window.isWindow() && m_snapshotMode) showSnapshot(image);
        return;
    }
    QPointer<QObject> guard = window.qObject();
    QTimer::singleShot(100, [this, guard]() {
        if (guard.isNull() || m_snapshotMode) return;
        IWindow& staticWindow = WIN(*m_snapshotStatic);
        IWindow& self = bannerWindow();
        if (self.isHidden()) {
            if (staticWindow.isWindow()) self.stackUnder(&staticWindow);
            baseShowWindowImmediately(!staticWindow.isWindow() || !staticWindow.isHidden());
            if (staticWindow.isWindow()) staticWindow.showWindowImmediately(false);
        }
        if (staticWindow.isWindow()) staticWindow.destroy();
    });
}

void IBanner::showSnapshot(const CImage& image) {
    IWindow& self = bannerWindow();
    IWindow& staticWindow = WIN(*m_snapshotStatic);
    const bool hidden = staticWindow.isWindow() ? staticWindow.isHidden() : self.isHidden();
    if (!staticWindow.isWindow()) {
        IControl& staticControl = CTRL(*m_snapshotStatic);
        staticControl.setResizeInfo(bannerControl().m_resizeInfo);
        staticControl.setResizeInfoAlt(bannerControl().m_resizeInfoAlt);
        CPosition position = bannerControl().m_position;
        m_snapshotStatic->m_images.clear();
        if (image.isNull()) {
            position.widthSet = true;
            position.heightSet = true;
        } else {
            CImage picture = image;
            if (picture.width() != position.width || picture.height() != position.height) {
                CImage stretched;
                picture.resize(position.width, position.height, stretched);
                picture = stretched;
            }
            m_snapshotStatic->m_images.loadImage(picture, 1, 1);
        }
        m_snapshotStatic->applySkin(self.getParent(true), position, CStringUtf8(), self.getFont(),
                                    hidden ? 0x40u : 0u, -777);
    }
    if (staticWindow.isWindow()) staticWindow.stackUnder(&self);
    if (hidden) return;
    if (staticWindow.isWindow()) {
        QPointer<QObject> guard = self.qObject();
        QTimer::singleShot(0, [this, guard]() {
            if (guard.isNull() || !m_snapshotMode) return;
            baseShowWindowImmediately(false);
        });
    } else {
        baseShowWindowImmediately(false);
    }
}

}  // namespace scl
}  // namespace Poker
