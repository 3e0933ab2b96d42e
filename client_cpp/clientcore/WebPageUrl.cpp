#include "clientcore/WebPageUrl.h"

#include <QtCore/QUrl>

#include "clientcore/WebServicesRequestor.h"
#include "common/config/MiniConfig.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace cc {

namespace detail_webpage {

QUrl parse(const CStringUtf8& url) { return QUrl(QString::fromUtf8(url.c_str(), static_cast<int>(url.size())), QUrl::TolerantMode); }

}  // namespace detail_webpage

bool isOperatorUrl(const Poker::CMiniConfig& config, const CStringUtf8& url) {
    const QUrl parsed = detail_webpage::parse(url);
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("file") || scheme == QLatin1String("poker")) return true;
    const QString host = parsed.host(QUrl::FullyDecoded);
    return !host.isEmpty() && config.isTrustedHost(CStringUtf8(host.toUtf8().constData()));
}

CStringUtf8 buildWebPageUrl(const Poker::CMiniConfig& config, const CWebPageContext& context, const CStringUtf8& url,
                            const CUrlParameters& parameters) {
    CStringUtf8 result = url.empty() ? CStringUtf8("http://localhost") : url;
    const QUrl parsed = detail_webpage::parse(result);
    if (isOperatorUrl(config, result)) {
        if (config.isTrustedUrl(parsed)) result = addUrlParameter(result, CStringUtf8("auth"), context.authorization);
        result = addUrlParameter(result, CStringUtf8("channel"), CStringUtf8("clients"));
        result = addUrlParameter(result, CStringUtf8("tz"), CStringUtf8::fromInt32(context.timeZoneOffsetMinutes));
        result = addUrlParameter(result, CStringUtf8("skin"), context.skin);
        result = addUrlParameter(result, CStringUtf8("locale"), context.locale.empty() ? CStringUtf8("en") : context.locale);
        if (!context.platform.empty()) result = addUrlParameter(result, CStringUtf8("client"), context.platform);
        if (result.find(CStringUtf8("widgetType=")) != result.end()) {
            const CStringUtf8 webApi = config.getEndpointUrl(CStringUtf8("webApiUrl"), false);
            if (!webApi.empty()) result = addUrlParameter(result, CStringUtf8("webApiUrl"), webApi);
        }
        result = addUrlParameter(result, CStringUtf8("design"), context.design);
    }
    if (parsed.scheme() == QLatin1String("file")) {
        result = addUrlParameter(result, CStringUtf8("playerId"), CStringUtf8::fromUInt32(context.playerId));
        const CStringUtf8 services = config.getEndpointUrl(CStringUtf8("ServicesURL"), false);
        if (!services.empty()) result = addUrlParameter(result, CStringUtf8("services-url"), services);
    }
    for (const CUrlParameters* list : {&parameters, &context.extraParameters})
        for (const auto& p : *list)
            if (!p.first.empty() && !p.second.empty()) result = addUrlParameter(result, p.first, p.second);
    const QUrl final = detail_webpage::parse(result);
    if (!final.isValid()) return result;
    const QByteArray encoded = final.toEncoded(QUrl::FullyEncoded).replace('@', "%40");
    return CStringUtf8(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

}  // namespace cc
}  // namespace Poker
