// The geo-location processor over a position source of the test's own, with
// the web service's verdicts served by the loopback peer.

#include "clientcore/GeoLocationProcessor.h"

#include <QtPositioning/QGeoCoordinate>
#include <QtPositioning/QGeoPositionInfo>
#include <QtPositioning/QGeoPositionInfoSource>

#include <memory>
#include <string>
#include <vector>

#include "client_cpp/clientcore/CoreTestSupport.h"
#include "client_cpp/clientcore/WebApiTestSupport.h"

using Poker::cc::CGeoLocationProcessor;
using tvl::base::CStringUtf8;

namespace test_geolocationprocessor {

class FakeSource : public QGeoPositionInfoSource {
public:
    explicit FakeSource(QObject* parent) : QGeoPositionInfoSource(parent) {}
    QGeoPositionInfo lastKnownPosition(bool) const override { return QGeoPositionInfo(); }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 100; }
    Error error() const override { return NoError; }
    void startUpdates() override { started = true; }
    void stopUpdates() override { started = false; }
    void requestUpdate(int) override {}
    void push(double lat, double lon) {
        emit positionUpdated(QGeoPositionInfo(QGeoCoordinate(lat, lon), QDateTime::currentDateTimeUtc()));
    }
    void fail(Error code) { emit QGeoPositionInfoSource::error(code); }
    bool started = false;
};

class Processor : public CGeoLocationProcessor {
public:
    using CGeoLocationProcessor::CGeoLocationProcessor;
    QGeoPositionInfoSource* createSource() override {
        if (!haveSource) return nullptr;
        source = new FakeSource(this);
        return source;
    }
    bool haveSource = true;
    FakeSource* source = nullptr;
};

class Listener : public Poker::cc::IGeoLocationProcessorEvents {
public:
    void geoLocationUpdated(CGeoLocationProcessor*, double lat, double lon) override {
        heard.push_back("updated " + QString::number(lat).toStdString() + " " + QString::number(lon).toStdString());
    }
    void geoLocationChecked(CGeoLocationProcessor*, double, double, bool canLogin, const CStringUtf8& message) override {
        heard.push_back(std::string("checked ") + (canLogin ? "yes" : "no") + " " + message.c_str());
    }
    void geoLocationError(CGeoLocationProcessor*, const CStringUtf8& message, bool denied) override {
        heard.push_back(std::string("error ") + message.c_str() + (denied ? " denied" : ""));
    }
    std::vector<std::string> heard;
};

class GeoLocationTest : public ::testing::Test {
protected:
    void SetUp() override { coretest::app(); }
    void TearDown() override { coretest::drainDeferredDeletes(); }

    void answerWith(const std::string& answer, int delayMs = 0) {
        web.endpoints["webApiUrl"] = peer.url("/answer/" + std::to_string(delayMs) + "/" + coretest::cannedAnswer(answer));
        if (!requestor) requestor = std::make_unique<Poker::cc::CWebServicesRequestor>(&web, &client, CStringUtf8("webApiUrl"));
        requestor->updateBaseUrl();
    }

    coretest::HttpPeer peer;
    Poker::cc::CNetworkClient client;
    coretest::FakeWebHost web;
    std::unique_ptr<Poker::cc::CWebServicesRequestor> requestor;
    Listener listener;
};

TEST_F(GeoLocationTest, SourceFailuresReachTheListeners) {
    Processor processor(nullptr, false, CStringUtf8());
    processor.addListener(&listener);
    processor.haveSource = false;
    processor.startLocationDetection();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"error error-message.geo-location.no-source"});

    const struct {
        QGeoPositionInfoSource::Error code;
        const char* heard;
        bool accessError;
    } cases[] = {
        {QGeoPositionInfoSource::AccessError, "error error-message.geo-location.access-error denied", true},
        {QGeoPositionInfoSource::ClosedError, "error error-message.geo-location.closed-error", false},
        {QGeoPositionInfoSource::UnknownSourceError, "error error-message.operation-failed", false},
    };
    processor.haveSource = true;
    for (const auto& c : cases) {
        listener.heard.clear();
        processor.startLocationDetection();
        processor.source->fail(c.code);
        EXPECT_EQ(listener.heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(processor.isAccessError(), c.accessError);
        EXPECT_TRUE(processor.hasError());
        EXPECT_FALSE(processor.isDetecting());
    }

    // After the first position an error is ignored; a time-out before it is
    // reported and detection goes on.
    listener.heard.clear();
    processor.startLocationDetection();
    emit processor.source->updateTimeout();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"error error-message.operation-failed"});
    EXPECT_TRUE(processor.isDetecting());
    processor.source->push(10, 20);
    processor.source->fail(QGeoPositionInfoSource::AccessError);
    EXPECT_TRUE(processor.isDetecting());
    EXPECT_FALSE(processor.hasError());
}

TEST_F(GeoLocationTest, WithoutCheckSmallMovesAreIgnored) {
    Processor processor(nullptr, false, CStringUtf8());
    processor.addListener(&listener);
    processor.startLocationDetection();
    processor.source->push(10, 20);
    processor.source->push(10.005, 20);
    processor.source->push(10.02, 20);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"updated 10 20", "updated 10.02 20"}));
}

TEST_F(GeoLocationTest, CheckedPositionSettlesAndStops) {
    CORETEST_REQUIRE_PEER(peer);
    answerWith(R"({"data":{"attributes":{"success":true,"region":"EU","message":""}}})");
    Processor processor(requestor.get(), true, CStringUtf8("tarvoline"));
    processor.addListener(&listener);
    processor.startLocationDetection();
    processor.source->push(51.5, -0.1);
    ASSERT_TRUE(coretest::waitFor([&] { return processor.isChecked(); }));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"updated 51.5 -0.1", "checked yes "}));
    EXPECT_STREQ(processor.region().c_str(), "EU");

    // A listener that comes later hears the whole state.
    Listener late;
    processor.addListener(&late);
    EXPECT_EQ(late.heard, (std::vector<std::string>{"updated 51.5 -0.1", "checked yes "}));

    // Still checked and 0.005 away: dropped; 0.0005 away: settled, stops 10 ms later.
    processor.source->push(51.505, -0.1);
    processor.source->push(51.5005, -0.1);
    EXPECT_TRUE(processor.isDetecting());
    ASSERT_TRUE(coretest::waitFor([&] { return !processor.isDetecting(); }, 2000));
    EXPECT_EQ(listener.heard.size(), 2u);
    processor.removeListener(&late);
}

TEST_F(GeoLocationTest, SameSizeOtherSignIsAnotherPlace) {
    CORETEST_REQUIRE_PEER(peer);
    answerWith(R"({"data":{"attributes":{"success":false,"region":"X","message":"Not here"}}})");
    Processor processor(requestor.get(), true, CStringUtf8());
    processor.addListener(&listener);
    processor.startLocationDetection();
    processor.source->push(0.0003, 30);
    ASSERT_TRUE(coretest::waitFor([&] { return processor.isChecked(); }));
    // Across the equator: 0.0006 degrees apart, the same place.
    processor.source->push(-0.0003, 30);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"updated 0.0003 30", "checked no Not here"}));
    listener.heard.clear();
    processor.startLocationDetection();
    processor.source->push(0.03, 30);
    ASSERT_TRUE(coretest::waitFor([&] { return processor.isChecked(); }));
    // 0.06 degrees apart though the sizes are equal: a new place, checked again.
    processor.source->push(-0.03, 30);
    ASSERT_TRUE(coretest::waitFor([&] { return listener.heard.size() == 4; }));
    EXPECT_EQ(listener.heard[2], "updated -0.03 30");
    EXPECT_EQ(listener.heard[3], "checked no Not here");
}

TEST_F(GeoLocationTest, FailedCheckIsReported) {
    CORETEST_REQUIRE_PEER(peer);
    answerWith("<html>gateway</html>");
    Processor processor(requestor.get(), true, CStringUtf8());
    processor.addListener(&listener);
    processor.startLocationDetection();
    processor.source->push(1, 2);
    ASSERT_TRUE(coretest::waitFor([&] { return listener.heard.size() == 2; }));
    EXPECT_EQ(listener.heard[1], "error <html>gateway</html>");
    EXPECT_FALSE(processor.isChecked());

    // A check that cannot be sent is reported with the requestor's text.
    listener.heard.clear();
    web.endpoints.clear();
    requestor->updateBaseUrl();
    processor.startLocationDetection();
    processor.source->push(3, 4);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"updated 3 4", "error Address webApiUrl is not configured"}));
}

}  // namespace
