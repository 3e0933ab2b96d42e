// The notification pump as the client runs it: the data model's thread runs
// the pump once per 20 ms pass, a producer raises 1,000 notifications a
// second, and 50 sinks on the GUI thread take each one. Reported per second
// of traffic: the latency from raising to the sink's handler (median, 99th
// percentile, worst) and the process's CPU use.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"

namespace {

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct CLatencyOwner : Poker::cc::IQueuedNotificationSink {
    std::vector<std::int64_t>* latencies = nullptr;
    void onNotification(N n) override { latencies->push_back(nowNs() - n->getInt64Property("raised")); }
    std::uint32_t getHandlerOverrideMask() override { return 0; }
};

void BM_PumpFiftySinksThousandPerSecond(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_clientcore_pump";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    constexpr int kSinks = 50;
    constexpr int kPerSecond = 1000;

    // The model without a server: its thread only runs its passes.
    Poker::cdm::CClientDataModel model{tvl::base::CStringUtf8(), tvl::base::CStringUtf8()};
    Poker::cc::CNotificationPump pump(&model);
    pump.resume();
    std::vector<std::int64_t> latencies;
    latencies.reserve(kSinks * kPerSecond * 2);
    std::vector<CLatencyOwner> owners(kSinks);
    std::vector<std::unique_ptr<Poker::cc::CNotificationSinkBase>> sinks;
    for (auto& owner : owners) {
        owner.latencies = &latencies;
        sinks.emplace_back(new Poker::cc::CNotificationSinkBase(&model, &pump, false));
        sinks.back()->attachNotifications(&owner);
    }

    for (auto _ : state) {
        latencies.clear();
        std::atomic<bool> done{false};
        const double cpuStart = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        std::thread producer([&] {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kPerSecond; ++i) {
                std::this_thread::sleep_until(start + std::chrono::microseconds(1000 * i));
                auto n = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntTableUpdated, i);
                n->setInt64Property("raised", nowNs());
                model.notificationQueue().push(std::move(n));
            }
            done = true;
        });
        // The GUI thread sleeps in its event loop until the last delivery.
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if ((done && latencies.size() >= static_cast<std::size_t>(kSinks * kPerSecond)) || wall.elapsed() > 10000)
                loop.quit();
        });
        check.start(50);
        loop.exec();
        producer.join();
        const double cpu = cpuSeconds() - cpuStart;
        const double seconds = wall.elapsed() / 1000.0;
        std::sort(latencies.begin(), latencies.end());
        auto at = [&](double q) {
            return latencies.empty() ? 0.0 : latencies[static_cast<std::size_t>(q * (latencies.size() - 1))] / 1e6;
        };
        state.counters["delivered"] = static_cast<double>(latencies.size());
        state.counters["latency_p50_ms"] = at(0.5);
        state.counters["latency_p99_ms"] = at(0.99);
        state.counters["latency_max_ms"] = at(1.0);
        state.counters["cpu_percent"] = 100.0 * cpu / seconds;
    }
    for (auto& sink : sinks)
        sink->detachNotifications();
}
BENCHMARK(BM_PumpFiftySinksThousandPerSecond)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
