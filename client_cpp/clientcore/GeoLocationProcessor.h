#pragma once

// Finds the machine's position through Qt Positioning and, where the operator
// requires it, asks the web API whether play is allowed from there. Listeners
// learn the position, the web service's verdict and failures. GUI thread only.

#include <QtCore/QObject>

#include <cstdint>
#include <vector>

#include "clientcore/WebServicesRequestor.h"
#include "tvl/Core/StringUtf8.h"

class QGeoPositionInfo;
class QGeoPositionInfoSource;

namespace Poker {
namespace cc {

class CGeoLocationProcessor;

class IGeoLocationProcessorEvents {
public:
    virtual void geoLocationUpdated(CGeoLocationProcessor* processor, double latitude, double longitude) = 0;
    virtual void geoLocationChecked(CGeoLocationProcessor* processor, double latitude, double longitude,
                                    bool canLogin, const tvl::base::CStringUtf8& message);
    // The message is a text key; accessDenied only when the system refused
    // access to the location.
    virtual void geoLocationError(CGeoLocationProcessor* processor, const tvl::base::CStringUtf8& message,
                                  bool accessDenied) = 0;

protected:
    ~IGeoLocationProcessorEvents() = default;
};

class CGeoLocationProcessor : public QObject, public IWebServicesRequestorEvents {
    Q_OBJECT
public:
    // With checkForLogin, every new position is checked through the web API
    // (request kind 12) of the requestor; the client id goes with it when set.
    CGeoLocationProcessor(CWebServicesRequestor* requestor, bool checkForLogin, const tvl::base::CStringUtf8& clientId);
    ~CGeoLocationProcessor() override;

    void startLocationDetection();
    void stopLocationDetection(bool stopUpdates);
    void addListener(IGeoLocationProcessorEvents* listener);
    void removeListener(IGeoLocationProcessorEvents* listener);
    void notifyListener(IGeoLocationProcessorEvents* listener);
    bool hasError() const noexcept { return m_lastError != 3; }
    bool isAccessError() const noexcept { return m_lastError == 0; }

    bool isDetecting() const noexcept { return m_source != nullptr; }
    bool hasPosition() const noexcept { return m_hasPosition; }
    bool isChecked() const noexcept { return m_checked; }
    bool mayLogIn() const noexcept { return m_mayLogIn; }
    const tvl::base::CStringUtf8& region() const noexcept { return m_region; }

    void webServiceRequestDidFinish(CWebServicesRequestor* requestor, WebServiceRequestType type, std::uint32_t id,
                                    bool succeeded, CWebServicesDataItem& result) override;

public slots:
    void onError(int code);
    void onPositionUpdated(const QGeoPositionInfo& position);
    void onUpdateTimeout();

protected:
    // The platform's default position source, else the first named source
    // that can be made; null when the machine has none.
    virtual QGeoPositionInfoSource* createSource();

private:
    void checkByWebService();
    void broadcastError(const tvl::base::CStringUtf8& message, bool accessDenied);

    CWebServicesRequestor* m_requestor;
    bool m_checkForLogin;
    tvl::base::CStringUtf8 m_clientId;
    QGeoPositionInfoSource* m_source = nullptr;
    bool m_hasPosition = false;
    bool m_checked = false;
    bool m_mayLogIn = false;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    tvl::base::CStringUtf8 m_region;
    tvl::base::CStringUtf8 m_message;
    int m_lastError = 3;
    std::uint32_t m_pendingCheck = 0;
    bool m_stopRequested = false;
    std::vector<IGeoLocationProcessorEvents*> m_listeners;
};

}  // namespace cc
}  // namespace Poker
