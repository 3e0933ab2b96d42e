// The commands that web pages give the client ("poker://<command>"): the
// toolkit's web host passes on only those of trusted https pages (popups
// included), and what a web-view form does not handle itself comes here.
// Replies go back to the page as scripts whose values are JSON literals; the
// page storage is kept per origin of the page, a protected item enciphered
// with the installation's key.

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/Placeholders.h"
#include "common/config/MiniConfig.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/QtHelpers.h"
#include "common/config/TextHelpers.h"
#include "forms/banneredform.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "gui/base/guiresloader.h"
#include "scl/private/platforms/linux/sclwebhost.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

using tvl::base::CStringUtf8;

namespace detail_appmanager {
tvl::base::logging::CLogger& appLogger();
}

namespace detail_pages {


bool startsWith(const CStringUtf8& text, const char* prefix) {
    return std::string(text.c_str()).rfind(prefix, 0) == 0;
}

// The query after the first "?" (empty without one).
QUrlQuery queryOf(const CStringUtf8& command) {
    const QString text = common::toQString(command);
    const int mark = text.indexOf(QLatin1Char('?'));
    return QUrlQuery(mark < 0 ? QString() : text.mid(mark + 1));
}

// Pieces of the text split at "/", trimmed, empty ones dropped.
std::vector<CStringUtf8> pieces(const CStringUtf8& command) {
    std::vector<CStringUtf8> out;
    for (const QString& piece : common::toQString(command).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            out.push_back(common::fromQString(trimmed));
    }
    return out;
}

bool readBool(const QString& text) {
    const QString lower = text.toLower();
    return !(lower.isEmpty() || lower == QLatin1String("0") || lower == QLatin1String("false"));
}

bool isYes(int result) { return result == 1 || result == 5; }

// The main page of the web view: its origin keys the page storage.
QUrl pageUrl(scl::IBanner* banner) {
    // Both back ends carry their pages in a container that is the web host.
    auto* window = dynamic_cast<scl::IWindow*>(banner);
    if (window != nullptr && window->isWindow())
        if (auto* host = dynamic_cast<scl::QtWebHost*>(window->qObject()))
            if (host->mainUrl().isValid() && !host->mainUrl().isEmpty())
                return host->mainUrl();
    return banner != nullptr ? QUrl(common::toQString(banner->m_url)) : QUrl();
}

CStringUtf8 originOf(scl::IBanner* banner) {
    const QUrl url = pageUrl(banner);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return CStringUtf8();
    QString origin = url.scheme().toLower() + QStringLiteral("://") + url.host().toLower();
    if (url.port() != -1)
        origin += QLatin1Char(':') + QString::number(url.port());
    return common::fromQString(origin);
}

// The window object of the web view, to know later whether it still lives.
QPointer<QObject> viewGuard(scl::IBanner* banner) {
    auto* window = dynamic_cast<scl::IWindow*>(banner);
    return window != nullptr && window->isWindow() ? QPointer<QObject>(window->qObject()) : QPointer<QObject>();
}

bool hadWindow(scl::IBanner* banner) {
    auto* window = dynamic_cast<scl::IWindow*>(banner);
    return window != nullptr && window->isWindow();
}

bool dialogAlive(gui::IPokerDialog* dialog) {
    return dialog != nullptr && gui::IPokerDialog::isPokerDialog(dialog) && dialog->dialogWindow() != nullptr &&
           dialog->dialogWindow()->isWindow();
}

}  // namespace detail_pages

CAppManager::CPageCommandReceiver::CPageCommandReceiver(CAppManager* manager) : m_manager(manager) {
    scl::IBanner::setDefaultEventsReceiver(this);
}

CAppManager::CPageCommandReceiver::~CPageCommandReceiver() {
    if (scl::IBanner::defaultEventsReceiver() == this)
        scl::IBanner::setDefaultEventsReceiver(nullptr);
}

bool CAppManager::CPageCommandReceiver::webViewCustomCommandIssued(scl::IBanner* banner, const CStringUtf8& command) {
    return m_manager->webViewCustomCommandIssued(banner, command);
}

CStringUtf8 CAppManager::webStorageKey(const CStringUtf8& origin, const CStringUtf8& key, const char* leaf) {
    using namespace detail_pages;
    // Each part is one settings key segment: a "/" in an origin or an item
    // key cannot reach another page's items.
    const QByteArray o = QUrl::toPercentEncoding(common::toQString(origin));
    const QByteArray k = QUrl::toPercentEncoding(common::toQString(key));
    return CStringUtf8("WebStorage/") + CStringUtf8(o.constData()) + "/" + CStringUtf8(k.constData()) + "/" + leaf;
}

CStringUtf8 CAppManager::scriptLiteral(const CStringUtf8& text) {
    using namespace detail_pages;
    const QByteArray array = QJsonDocument(QJsonArray{common::toQString(text)}).toJson(QJsonDocument::Compact);
    // ["..."] without its brackets; the line and paragraph separators, which
    // older script engines end a line at, escaped as well.
    QString literal = QString::fromUtf8(array.mid(1, array.size() - 2));
    literal.replace(QChar(0x2028), QStringLiteral("\\u2028")).replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return common::fromQString(literal);
}

bool CAppManager::isBrowserAddress(const CStringUtf8& address) {
    using namespace detail_pages;
    const QUrl url(common::toQString(address));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return true;
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

void CAppManager::openPageInBrowser(const CStringUtf8& address, const CUrlParameters& parameters) {
    if (!isBrowserAddress(address)) {
        TVL_LOG_WARN(detail_appmanager::appLogger(), CStringUtf8("A page asked to open a refused address: ") + address);
        return;
    }
    openWebPage(address, parameters);
}

void CAppManager::openWebDialog(const CStringUtf8& node, const CStringUtf8& address, gui::IPokerDialog* parent) {
    auto* dialog = new forms::CWidgetBanneredDialog(dataModel(), pump(), nullptr, node, CStringUtf8());
    dialog->banner()->m_url = address;
    dialog->createTopLevelForm(parent != nullptr ? parent->dialogForm() : nullptr);
    if (!dialog->isWindow()) {
        delete dialog;
        return;
    }
    dialog->showModal();
}

void CAppManager::loadBanner(scl::IBanner* banner) {
    if (banner == nullptr || !scl::WIN(banner)->isWindow())
        return;
    // A place id is one step of the place endpoint's path: the query items
    // the form added to it stay query items instead of being encoded into
    // that step.
    CStringUtf8 place = banner->m_sourceUrl;
    QString placeQuery;
    if (common::getUrlScheme(place).empty()) {
        const QString text = QString::fromUtf8(place.c_str(), static_cast<int>(place.size()));
        const int mark = text.indexOf(QLatin1Char('?'));
        if (mark >= 0) {
            placeQuery = text.mid(mark + 1);
            place = CStringUtf8(text.left(mark).toUtf8().constData());
        }
    }
    CStringUtf8 url = getBannerUrl(place, banner->m_baseUrl, banner->m_urlOptionsKey, banner->m_params);
    if (!url.empty() && !placeQuery.isEmpty()) {
        for (const auto& item : QUrlQuery(placeQuery).queryItems(QUrl::FullyDecoded))
            url = addUrlParameter(url, CStringUtf8(item.first.toUtf8().constData()),
                                  CStringUtf8(item.second.toUtf8().constData()));
    }
    if (url != banner->m_url)
        banner->m_url = url;
    if (!common::getUrlScheme(banner->m_url).empty())
        banner->startLoading();
    else if (!banner->m_defaultPageShown)
        banner->loadDefaultPage();
}

bool CAppManager::webViewCustomCommandIssued(scl::IBanner* banner, const CStringUtf8& command) {
    using namespace detail_pages;
    if (startsWith(command, "open-link")) {
        const CStringUtf8 text = command;
        const int mark = common::toQString(text).indexOf(QLatin1Char('?'));
        if (mark < 0)
            return true;
        QUrlQuery query(common::toQString(text).mid(mark + 1));
        QString address = query.queryItemValue(QStringLiteral("url"), QUrl::PrettyDecoded);
        CUrlParameters parameters;
        const int own = address.indexOf(QLatin1Char('?'));
        if (own >= 0) {
            for (const auto& item : QUrlQuery(address.mid(own + 1)).queryItems(QUrl::FullyDecoded))
                parameters.emplace_back(common::fromQString(item.first), common::fromQString(item.second));
            address = address.left(own);
        }
        query.removeAllQueryItems(QStringLiteral("url"));
        if (address.isEmpty())
            return true;
        query.removeAllQueryItems(QStringLiteral("target"));
        for (const auto& item : query.queryItems(QUrl::FullyDecoded))
            parameters.emplace_back(common::fromQString(item.first), common::fromQString(item.second));
        // A scheme-relative address is opened over TLS.
        if (address.startsWith(QLatin1String("//")))
            address.prepend(QLatin1String("https:"));
        openPageInBrowser(common::fromQString(address), parameters);
        return true;
    }

    // The web-view form that carries the view, and the dialog to open over.
    auto* bannerWindow = dynamic_cast<scl::IWindow*>(banner);
    scl::IWindow* parentWindow = bannerWindow != nullptr ? bannerWindow->getParentForm() : nullptr;
    auto* hosting = dynamic_cast<forms::IBanneredFormBase*>(parentWindow);
    auto* hostingDialog = dynamic_cast<gui::IPokerDialog*>(hosting);
    gui::IPokerDialog* anchor =
        bannerWindow != nullptr ? dynamic_cast<gui::IPokerDialog*>(bannerWindow->getTopParent(false)) : nullptr;
    if (anchor == nullptr || anchor == hostingDialog)
        anchor = mainLobby();
    auto closeHosting = [&] {
        if (hosting != nullptr && hostingDialog != mainLobby())
            hosting->bannerCloseRequested(banner);
    };
    gui::IPokerDialog* over = hostingDialog != nullptr ? hostingDialog : anchor;
    const main::CFormCreators& creators = main::formCreators();

    if (command == "open-luckyspin" || command == "open-luckyspin-lite") {
        if (creators.luckySpin)
            creators.luckySpin(dataModel(), pump(), anchor, command == "open-luckyspin-lite");
        closeHosting();
        return true;
    }
    if (command == "open-client-support") {
        if (creators.supportDialog)
            creators.supportDialog(dataModel(), pump(), over);
        return true;
    }
    if (command == "close-app") {
        QCoreApplication::quit();
        return true;
    }
    if (command == "open-superprobattle") {
        if (dataModel() != nullptr)
            openWebDialog(CStringUtf8("/super-pro-battle"),
                          buildWebPageUrl(dataModel()->miniConfig().getEndpointUrl(CStringUtf8("SuperProBattleURL"),
                                                                                   false)),
                          anchor);
        closeHosting();
        return false;
    }
    if (command == "open-tickets") {
        if (creators.tournamentTickets)
            creators.tournamentTickets(dataModel(), pump(), anchor);
        closeHosting();
        return false;
    }
    if (startsWith(command, "open_confirmation?")) {
        if (dataModel() != nullptr) {
            const CStringUtf8 rest(command.c_str() + std::string("open_confirmation?").size());
            openWebDialog(CStringUtf8("/cash-out-confirmation"),
                          buildWebPageUrl(dataModel()->miniConfig().getEndpointUrl(CStringUtf8("WithdrawalURL"), false)) +
                              "&" + rest,
                          hostingDialog);
        }
        return false;
    }
    if (command == "close_parent") {
        if (hosting != nullptr && hostingDialog != mainLobby() && parentWindow != nullptr) {
            scl::IWindow* owner = parentWindow->getTopLevelParent(true);
            auto* dialog = owner != parentWindow ? dynamic_cast<gui::IPokerDialog*>(owner) : nullptr;
            if (dialog != nullptr)
                dialog->closeDialog(0);
        }
        return false;
    }
    if (startsWith(command, "open-in-browser")) {
        const std::vector<CStringUtf8> parts = pieces(command);
        if (parts.size() == 3) {
            openPageInBrowser(parts[2], CUrlParameters());
            if (parts[1] == "1")
                closeHosting();
        }
        return false;
    }
    if (startsWith(command, "storage-set")) {
        const QUrlQuery query = queryOf(command);
        const CStringUtf8 key = common::fromQString(query.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded));
        const CStringUtf8 origin = originOf(banner);
        if (key.empty() || origin.empty() || !query.hasQueryItem(QStringLiteral("value")))
            return false;
        const bool protect = query.hasQueryItem(QStringLiteral("protect")) &&
                             readBool(query.queryItemValue(QStringLiteral("protect"), QUrl::FullyDecoded));
        const QString value = query.queryItemValue(QStringLiteral("value"), QUrl::FullyDecoded);
        CSettings settings;
        settings.setBool(webStorageKey(origin, key, "protect"), protect);
        if (!protect) {
            settings.setString(webStorageKey(origin, key, "value"), common::fromQString(value));
        } else {
            const QByteArray sealed = CSettingsCipher().encrypt(value.toUtf8());
            if (!sealed.isEmpty())
                settings.setValue(webStorageKey(origin, key, "value"), sealed);
        }
        return true;
    }
    if (startsWith(command, "storage-get")) {
        const CStringUtf8 key = common::fromQString(queryOf(command).queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded));
        const CStringUtf8 origin = originOf(banner);
        if (key.empty() || origin.empty() || banner == nullptr)
            return false;
        const CSettings settings;
        if (!settings.contains(webStorageKey(origin, key, "value")))
            return false;
        CStringUtf8 value;
        if (!settings.getBool(webStorageKey(origin, key, "protect"), false)) {
            value = settings.getString(webStorageKey(origin, key, "value"), CStringUtf8());
        } else {
            const QByteArray plain = CSettingsCipher().decrypt(settings.getByteArray(webStorageKey(origin, key, "value")));
            value = CStringUtf8(plain.constData(), static_cast<std::size_t>(plain.size()));
        }
        const CStringUtf8 script = CStringUtf8("pokerWidgets.send( 'storage-item', { key: ") + scriptLiteral(key) +
                                   ", value: " + scriptLiteral(value) + " } );";
        const QPointer<QObject> guard = viewGuard(banner);
        const bool guarded = hadWindow(banner);
        QTimer::singleShot(0, [banner, guard, guarded, script] {
            if (guarded && guard.isNull())
                return;
            banner->runJavaScript(script, true);
        });
        return true;
    }
    if (startsWith(command, "show-confirm")) {
        const int mark = common::toQString(command).indexOf(QLatin1Char('?'));
        if (mark < 0)
            return true;
        const QUrlQuery query = queryOf(command);
        const CStringUtf8 id = common::fromQString(query.queryItemValue(QStringLiteral("id"), QUrl::PrettyDecoded));
        const CStringUtf8 title = common::fromQString(query.queryItemValue(QStringLiteral("title"), QUrl::PrettyDecoded));
        const CStringUtf8 content = common::fromQString(query.queryItemValue(QStringLiteral("content"), QUrl::FullyDecoded));
        if (id.empty())
            return true;
        const QPointer<QObject> guard = viewGuard(banner);
        const bool guarded = hadWindow(banner);
        gui::IPokerDialog* asked = over;
        // The id goes back as a string literal: a page's text never becomes script.
        const CStringUtf8 idLiteral = scriptLiteral(id);
        showBox(asked != nullptr ? asked->dialogForm() : nullptr, bkQuestion, content, title,
                [asked, banner, guard, guarded, idLiteral](int result) {
                    if (asked != nullptr && !dialogAlive(asked))
                        return;
                    if ((guarded && guard.isNull()) || banner == nullptr)
                        return;
                    banner->runJavaScript(CStringUtf8("pokerWidgets.send( 'confirm', { id: ") + idLiteral +
                                              ", value: " + (isYes(result) ? "1" : "2") + "} );",
                                          true);
                });
        return true;
    }
    if (startsWith(command, "alert")) {
        const std::vector<CStringUtf8> parts = pieces(command);
        if (parts.size() < 2)
            return false;
        const CStringUtf8 text = parts[1];
        const CStringUtf8 caption = parts.size() > 2 ? parts[2] : CStringUtf8("tarvoline");
        const CStringUtf8 kind = parts.size() > 3 ? parts[3] : CStringUtf8("info");
        scl::IForm* form = over != nullptr ? over->dialogForm() : nullptr;
        if (kind == "warning") {
            showBox(form, bkWarning, text, caption, nullptr);
        } else if (kind == "error") {
            const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
            if (config.useGoogleAnalytics())
                reportException(text, false);
            if (config.useWebengage())
                sendApplicationFailureEvent(text);
            showBox(form, bkError, text, caption, nullptr);
        } else if (kind == "question") {
            const QPointer<QObject> guard = viewGuard(banner);
            const bool guarded = hadWindow(banner);
            gui::IPokerDialog* asked = over;
            showBox(form, bkQuestion, text, caption, [asked, banner, guard, guarded](int result) {
                if (asked == nullptr || !dialogAlive(asked) || (guarded && guard.isNull()) || banner == nullptr)
                    return;
                banner->runJavaScript(CStringUtf8("window.processYesNoAlertResult( ") +
                                          (isYes(result) ? "true" : "false") + " );",
                                      true);
            });
        } else {
            showBox(form, bkInformation, text, caption, nullptr);
        }
        return false;
    }
    if (startsWith(command, "open-new-view")) {
        const std::string text = command.c_str();
        const QString rest = text.size() > 14 ? QString::fromUtf8(text.c_str() + 14) : QString();
        bool asDialog = false;
        QString address = rest;
        const int slash = rest.indexOf(QLatin1Char('/'));
        if (slash >= 0) {
            const QString kind = rest.left(slash);
            if (kind == QLatin1String("dialog") || kind == QLatin1String("window")) {
                address = rest.mid(slash + 1);
                asDialog = kind == QLatin1String("dialog");
            }
        }
        if (address.isEmpty())
            return true;
        const CStringUtf8 url = common::fromQString(address);
        CStringUtf8 node(asDialog ? "/popup_banner_dialog" : "/popup_banner_window");
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (findPokerDialog(forms::IBanneredFormBase::formNodePathFor(node, url), true) != nullptr)
                return true;
            auto* popup = new forms::CWidgetBanneredDialog(dataModel(), pump(), this, node, CStringUtf8());
            popup->banner()->m_url = url;
            if (!popup->getResLoader().hasNode(node)) {
                delete popup;
                node = CStringUtf8(asDialog ? "/popup_banner_window" : "/popup_banner_dialog");
                continue;
            }
            scl::IForm* parent = asDialog && hostingDialog != nullptr ? hostingDialog->dialogForm() : nullptr;
            popup->createTopLevelForm(parent);
            if (!popup->isWindow()) {
                delete popup;
                return false;
            }
            if (asDialog)
                popup->showModal();
            else
                popup->show(true);
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace cc
}  // namespace Poker
