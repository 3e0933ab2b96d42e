#include "clientcore/GeoLocationProcessor.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtPositioning/QGeoPositionInfo>
#include <QtPositioning/QGeoPositionInfoSource>

#include <algorithm>
#include <cmath>

#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace cc {

namespace detail_geo {

tvl::base::logging::CLogger& logger() {
    static tvl::base::logging::CLogger instance("CC.GeoLocation");
    return instance;
}

CStringUtf8 decimal(double value) {
    const QByteArray text = QByteArray::number(value, 'g', 17);
    return CStringUtf8(text.constData(), static_cast<std::size_t>(text.size()));
}

// Both coordinates within the distance, compared with their signs, so that
// a position across the equator or the prime meridian is not taken for the
// stored one.
bool within(double lat1, double lon1, double lat2, double lon2, double distance) {
    return std::fabs(lat1 - lat2) <= distance && std::fabs(lon1 - lon2) <= distance;
}

}  // namespace detail_geo

void IGeoLocationProcessorEvents::geoLocationChecked(CGeoLocationProcessor*, double, double, bool, const CStringUtf8&) {}

CGeoLocationProcessor::CGeoLocationProcessor(CWebServicesRequestor* requestor, bool checkForLogin,
                                             const CStringUtf8& clientId)
    : m_requestor(requestor), m_checkForLogin(checkForLogin && requestor != nullptr), m_clientId(clientId) {}

CGeoLocationProcessor::~CGeoLocationProcessor() {
    stopLocationDetection(true);
    m_listeners.clear();
}

QGeoPositionInfoSource* CGeoLocationProcessor::createSource() {
    QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(this);
    if (source != nullptr) return source;
    const QStringList names = QGeoPositionInfoSource::availableSources();
    TVL_LOG_INFO(detail_geo::logger(), "startLocationDetection: no default source, check available (count = " +
                                           CStringUtf8::fromInt32(names.size()) + ")");
    for (const QString& name : names)
        if ((source = QGeoPositionInfoSource::createSource(name, this)) != nullptr) return source;
    return nullptr;
}

void CGeoLocationProcessor::startLocationDetection() {
    stopLocationDetection(true);
    m_hasPosition = false;
    m_checked = false;
    m_mayLogIn = false;
    m_latitude = 0.0;
    m_longitude = 0.0;
    m_region.clear();
    m_message.clear();
    m_stopRequested = false;
    m_lastError = 3;

    m_source = createSource();
    if (m_source == nullptr) {
        TVL_LOG_INFO(detail_geo::logger(), "startLocationDetection: no location sources found");
        m_message = "error-message.geo-location.no-source";
        broadcastError(m_message, false);
        return;
    }
    m_source->setUpdateInterval(10 * std::max(1000, m_source->updateInterval()));
    connect(m_source, QOverload<QGeoPositionInfoSource::Error>::of(&QGeoPositionInfoSource::error), this,
            [this](QGeoPositionInfoSource::Error code) { onError(static_cast<int>(code)); });
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &CGeoLocationProcessor::onPositionUpdated);
    connect(m_source, &QGeoPositionInfoSource::updateTimeout, this, &CGeoLocationProcessor::onUpdateTimeout);
    if (m_checkForLogin) m_requestor->addListener(this);
    m_source->startUpdates();
}

void CGeoLocationProcessor::stopLocationDetection(bool stopUpdates) {
    if (m_checkForLogin) m_requestor->removeListener(this);
    if (m_source == nullptr) return;
    QGeoPositionInfoSource* source = m_source;
    m_source = nullptr;
    disconnect(source, nullptr, this, nullptr);
    if (stopUpdates) source->stopUpdates();
    QTimer::singleShot(1000, source, &QObject::deleteLater);
}

void CGeoLocationProcessor::addListener(IGeoLocationProcessorEvents* listener) {
    if (listener == nullptr) return;
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) removeListener(listener);
    m_listeners.insert(m_listeners.begin(), listener);
    notifyListener(listener);
}

void CGeoLocationProcessor::removeListener(IGeoLocationProcessorEvents* listener) {
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end()) return;
    m_listeners.erase(found);
    if (m_listeners.empty()) stopLocationDetection(true);
}

void CGeoLocationProcessor::notifyListener(IGeoLocationProcessorEvents* listener) {
    if (m_source == nullptr) return;
    if (!m_hasPosition) {
        if (!m_message.empty()) listener->geoLocationError(this, m_message, false);
        return;
    }
    listener->geoLocationUpdated(this, m_latitude, m_longitude);
    if (m_checked) listener->geoLocationChecked(this, m_latitude, m_longitude, m_mayLogIn, m_message);
}

void CGeoLocationProcessor::broadcastError(const CStringUtf8& message, bool accessDenied) {
    const std::vector<IGeoLocationProcessorEvents*> listeners = m_listeners;
    for (IGeoLocationProcessorEvents* listener : listeners) listener->geoLocationError(this, message, accessDenied);
}

void CGeoLocationProcessor::onPositionUpdated(const QGeoPositionInfo& position) {
    if (sender() != nullptr && sender() != m_source) return;
    if (m_source == nullptr || !position.isValid() || !position.coordinate().isValid()) return;
    const double latitude = position.coordinate().latitude();
    const double longitude = position.coordinate().longitude();
    if (m_hasPosition) {
        if (m_checkForLogin && detail_geo::within(latitude, longitude, m_latitude, m_longitude, 0.001)) {
            if (m_pendingCheck == 0 && m_checked) {
                // Only this run stops: a start in the meantime has its own source.
                QPointer<QGeoPositionInfoSource> run(m_source);
                QTimer::singleShot(10, this, [this, run] {
                    if (run && run == m_source) stopLocationDetection(true);
                });
            } else {
                m_stopRequested = true;
            }
            return;
        }
        if (detail_geo::within(latitude, longitude, m_latitude, m_longitude, 0.01) &&
            !(m_checkForLogin && !m_checked && m_pendingCheck == 0))
            return;
    }
    m_hasPosition = true;
    m_latitude = latitude;
    m_longitude = longitude;
    m_region.clear();
    m_message.clear();
    m_lastError = 3;
    TVL_LOG_INFO(detail_geo::logger(), "onPositionUpdated: " + detail_geo::decimal(latitude) + ", " +
                                           detail_geo::decimal(longitude));
    const std::vector<IGeoLocationProcessorEvents*> listeners = m_listeners;
    for (IGeoLocationProcessorEvents* listener : listeners) listener->geoLocationUpdated(this, latitude, longitude);
    checkByWebService();
}

void CGeoLocationProcessor::checkByWebService() {
    if (!m_checkForLogin) return;
    CWebServicesDataItem parameters;
    parameters.set(CStringUtf8("latitude"), detail_geo::decimal(m_latitude));
    parameters.set(CStringUtf8("longitude"), detail_geo::decimal(m_longitude));
    if (!m_clientId.empty()) parameters.set(CStringUtf8("clientId"), m_clientId);
    const CWebServicesRequestor::SendResult sent = m_requestor->sendRequest(wsrtCheckLocation, parameters, 0, 0);
    if (sent.requestId == 0) {
        broadcastError(sent.errorText, false);
        return;
    }
    m_pendingCheck = sent.requestId;
}

void CGeoLocationProcessor::webServiceRequestDidFinish(CWebServicesRequestor*, WebServiceRequestType type,
                                                       std::uint32_t id, bool succeeded, CWebServicesDataItem& result) {
    if (type != wsrtCheckLocation || id != m_pendingCheck || id == 0) return;
    TVL_LOG_INFO(detail_geo::logger(), CStringUtf8("webServiceRequestDidFinish: succeded = ") + (succeeded ? "1" : "0"));
    m_pendingCheck = 0;
    const CWebServicesDataItem& data = result[CStringUtf8("data")];
    if (succeeded) {
        m_mayLogIn = data.getBool(CStringUtf8("canLogin"));
        m_region = data.getValue(CStringUtf8("region"));
        m_message = m_mayLogIn ? CStringUtf8() : data.getValue(CStringUtf8("error"));
        m_checked = true;
        TVL_LOG_INFO(detail_geo::logger(), CStringUtf8("isValidRegion: ") + (m_mayLogIn ? "1" : "0") + ", region: " +
                                               m_region + ", error: " + m_message);
        const std::vector<IGeoLocationProcessorEvents*> listeners = m_listeners;
        for (IGeoLocationProcessorEvents* listener : listeners)
            listener->geoLocationChecked(this, m_latitude, m_longitude, m_mayLogIn, m_message);
    } else {
        // A check that could not be made is no verdict; the listeners hear
        // why, and the next position is checked again.
        CStringUtf8 message = data.getValue(CStringUtf8("error"));
        if (message.empty()) message = result.getValue(CStringUtf8("error"));
        if (message.empty()) message = "error-message.operation-failed";
        broadcastError(message, false);
    }
    if (m_stopRequested && m_checked) stopLocationDetection(true);
}

void CGeoLocationProcessor::onError(int code) {
    if (code == 3 || m_source == nullptr || m_hasPosition) return;
    TVL_LOG_ERROR(detail_geo::logger(), "an error occurred: " + CStringUtf8::fromInt32(code));
    m_lastError = code;
    m_message = code == 1   ? CStringUtf8("error-message.geo-location.closed-error")
                : code == 0 ? CStringUtf8("error-message.geo-location.access-error")
                            : CStringUtf8("error-message.operation-failed");
    stopLocationDetection(true);
    broadcastError(m_message, code == 0);
}

void CGeoLocationProcessor::onUpdateTimeout() {
    if (m_source == nullptr || m_hasPosition) return;
    TVL_LOG_INFO(detail_geo::logger(), "position update timeout!");
    broadcastError(CStringUtf8("error-message.operation-failed"), false);
}

}  // namespace cc
}  // namespace Poker
