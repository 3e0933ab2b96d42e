#include "clientcore/GoogleAnalytics.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSysInfo>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <exception>
#include <string>

using tvl::base::CStringUtf8;

namespace Poker {
namespace cc {

namespace detail_analytics {

CStringUtf8 fromQ(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool isHttps(const CStringUtf8& url) {
    const QUrl parsed(QString::fromUtf8(url.c_str()), QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == QLatin1String("https") && !parsed.host().isEmpty();
}

// Every "?" goes; the rest is percent-encoded as UTF-8 except the characters
// that carry no meaning in a query, so "&" and "=" in a value cannot start
// another parameter and "/" becomes "%2F".
QByteArray encodePart(const CStringUtf8& text) {
    QString value = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
    value.remove(QLatin1Char('?'));
    return QUrl::toPercentEncoding(value, QByteArray("!$'()*,;:@"));
}

}  // namespace detail_analytics

CGoogleAnalytics::CGoogleAnalytics(CNetworkClient* client, const CAnalyticsConfig& config)
    : m_client(client),
      m_config(config),
      m_enabled(client != nullptr && !config.trackingId.empty() && detail_analytics::isHttps(config.batchEndpoint)) {
    m_timer.setInterval(kSendIntervalMs);
    m_timer.setSingleShot(false);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { onTimerFired(); });
    m_timer.start();
}

CGoogleAnalytics::~CGoogleAnalytics() {
    m_timer.stop();
    // Posts still running must not report to a receiver that is gone.
    if (m_client != nullptr) m_client->cancelRequests(this);
}

CStringUtf8 CGoogleAnalytics::systemText() {
    return detail_analytics::fromQ(QSysInfo::productType() + QLatin1Char(' ') + QSysInfo::productVersion());
}

CGoogleAnalytics::Params CGoogleAnalytics::deviceParams() const {
    CStringUtf8 screen;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (QScreen* primary = QGuiApplication::primaryScreen()) {
            const QSize size = primary->size();
            screen = CStringUtf8::fromInt32(size.width()) + "x" + CStringUtf8::fromInt32(size.height());
        }
    }
    return {{"sr", screen},
            {"ul", m_config.language.empty() ? CStringUtf8("en-us") : m_config.language},
            {"ua", systemText()}};
}

void CGoogleAnalytics::addHit(const char* hitType, const CStringUtf8& uid, const Params& extra) {
    if (!m_enabled) return;
    try {
        Params all = {{"v", CStringUtf8("1")},
                      {"t", CStringUtf8(hitType)},
                      {"tid", m_config.trackingId},
                      {"uid", uid},
                      {"av", m_config.appVersion + " (" + systemText() + ")"},
                      {"an", CStringUtf8("Tarvoline")}};
        for (const auto& p : extra)
            if (p.first[0] != '\0' && !p.second.empty()) all.push_back(p);
        // A key given twice keeps only its last value, placed last.
        QByteArray hit;
        for (std::size_t i = 0; i < all.size(); ++i) {
            bool later = false;
            for (std::size_t j = i + 1; j < all.size(); ++j) later = later || std::string(all[j].first) == all[i].first;
            if (later) continue;
            if (!hit.isEmpty()) hit += '&';
            hit += detail_analytics::encodePart(CStringUtf8(all[i].first)) + '=' + detail_analytics::encodePart(all[i].second);
        }
        while (m_hits.size() >= kMaxQueued) m_hits.pop_front();
        m_hits.push_back(CStringUtf8(hit.constData(), static_cast<std::size_t>(hit.size())));
    } catch (const std::exception&) {
        // A report that cannot be built is dropped.
    }
}

void CGoogleAnalytics::reportSignUp(const CStringUtf8& uid) {
    addHit("event", uid, {{"ec", CStringUtf8("signup")}, {"ea", CStringUtf8("complete")}});
}

void CGoogleAnalytics::reportLogin(const CStringUtf8& uid) {
    Params extra = {{"ec", CStringUtf8("Authentication")}, {"ea", CStringUtf8("Login")}};
    for (const auto& p : deviceParams()) extra.push_back(p);
    addHit("event", uid, extra);
}

void CGoogleAnalytics::reportScreenView(const CStringUtf8& uid, const CStringUtf8& screenName) {
    addHit("screenview", uid, {{"cd", screenName}});
}

void CGoogleAnalytics::reportSessionEnd(const CStringUtf8& uid) {
    addHit("event", uid, {{"sc", CStringUtf8("end")}});
    m_chatPending = true;
}

void CGoogleAnalytics::reportChatSent(const CStringUtf8& uid) {
    if (!m_chatPending) return;
    m_chatPending = false;
    addHit("event", uid, {{"ec", CStringUtf8("chat")}, {"ea", CStringUtf8("sent")}});
}

void CGoogleAnalytics::reportCashierClick(const CStringUtf8& uid) {
    addHit("event", uid, {{"ec", CStringUtf8("cashier")}, {"ea", CStringUtf8("click")}});
}

void CGoogleAnalytics::reportOpenAccountClick(const CStringUtf8& uid) {
    addHit("event", uid, {{"ec", CStringUtf8("openaccount")}, {"ea", CStringUtf8("click")}});
}

void CGoogleAnalytics::reportSitToTableClick(const CStringUtf8& uid) {
    addHit("event", uid, {{"ec", CStringUtf8("sit2table")}, {"ea", CStringUtf8("click")}});
}

void CGoogleAnalytics::reportException(const CStringUtf8& uid, const CStringUtf8& description, bool fatal) {
    Params extra = {{"exd", description}, {"exf", CStringUtf8(fatal ? "1" : "0")}};
    for (const auto& p : deviceParams()) extra.push_back(p);
    addHit("exception", uid, extra);
}

void CGoogleAnalytics::sendBatch() {
    if (m_hits.empty() || !m_enabled) return;
    try {
        while (!m_hits.empty()) {
            QByteArray body;
            for (std::size_t i = 0; i < kBatchSize && !m_hits.empty(); ++i) {
                if (i != 0) body += '\n';
                body += QByteArray(m_hits.front().c_str(), static_cast<int>(m_hits.front().size()));
                m_hits.pop_front();
            }
            auto* request = new CNetworkRequest(CNetworkRequest::POST, m_config.batchEndpoint);
            request->setBody(body);
            m_client->executeRequest(request, this, false, false);
        }
    } catch (const std::exception&) {
        // The hits taken are lost; the rest wait for the next tick.
    }
}

void CGoogleAnalytics::networkRequestComplete(CNetworkClient*, const CNetworkRequest*, bool, const CStringUtf8&) {}

}  // namespace cc
}  // namespace Poker
