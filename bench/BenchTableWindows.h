#pragma once

// What the table window benchmarks share: the clocks and figures they
// report with, the stamps of when the notification pump handed each
// notification on, a dealer of one of the test room's tables, and a window
// opened and shown at a table with the shipped skins.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <QtCore/QString>

#include "RoomTables.h"
#include "TestSourceDir.h"
#include "cdm/Notification.h"
#include "clientcore/app/NotificationPump.h"
#include "common/records/TableInfo.h"
#include "dealer/Dealer.h"
#include "gui/base/guiskinsmanager.h"

namespace benchtables {

inline std::int64_t nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

inline double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

inline double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// When the pump handed each notification on (by its address while it lives).
class CPumpStamps : public Poker::cc::INotificationPumpListener {
public:
    void onPumpNotification(const Poker::cdm::CNotification* notification) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stamps[notification] = nowUs();
    }
    std::int64_t stampOf(const Poker::cdm::CNotification* notification) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_stamps.find(notification);
        return it == m_stamps.end() ? 0 : it->second;
    }

private:
    std::mutex m_mutex;
    std::map<const Poker::cdm::CNotification*, std::int64_t> m_stamps;
};

// The dealer of a table of the room's script, dealing games numbered from
// after `firstGameId`.
inline std::unique_ptr<Poker::testroom::CDealerTable> dealerOf(const Poker::testroom::CGameScript& script,
                                                               const Poker::testroom::CTableSetup& setup,
                                                               std::uint64_t seed, std::uint32_t firstGameId) {
    return std::make_unique<Poker::testroom::CDealerTable>(setup, seed, script.timing,
                                                           [n = firstGameId]() mutable { return ++n; });
}

// The shipped base skins of the checkout on the table id.
inline void useShippedTableSkins(std::uint32_t tableId) {
    const tvl::base::CStringUtf8 root((QString(TVL_SOURCE_DIR) + "/skins/").toUtf8().constData());
    using namespace Poker::gui;
    applySkinToTable(CClientTableSkinsManager::instance(), tableId, root + "table/base");
    applySkinToTable(CClientTableBackgroundSkinsManager::instance(), tableId, root + "table_background/base");
    applySkinToTable(CClientFeltSkinsManager::instance(), tableId, root + "felt/base");
    applySkinToTable(CClientCardsSkinsManager::instance(), tableId, root + "cards/base");
    applySkinToTable(CClientCardBackSkinsManager::instance(), tableId, root + "card_back/base");
}

// The window bound to its table, with its form, shown.
template <class TWindow>
TWindow& showAtTable(TWindow& window, const Poker::CTableInfo& table) {
    window.initTable(table, 0, false);
    window.createTopLevelForm(nullptr);
    window.show(true);
    return window;
}

}  // namespace benchtables
