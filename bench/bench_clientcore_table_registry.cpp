// The application manager's registry with twelve open table windows (the
// test room's twelve tables): a table option passed on to every window that
// keeps options, the frames of the windows that wait for the player, and the
// queries over the open windows that the lobby and the layouts ask. Each is
// also run with no window, so that the share of the fan-out shows.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QtCore/QTemporaryDir>

#include "AppManagerFakes.h"
#include "BenchApplication.h"

namespace {

using namespace appmgrfakes;

struct CRegistry {
    explicit CRegistry(int windows) : manager(&helper) {
        for (int i = 0; i < windows; ++i) {
            const std::uint32_t tableId = static_cast<std::uint32_t>(i + 1);
            helper.createTableDialog(manager.dataModel(), nullptr, makeTable(tableId), 0, &manager);
        }
    }
    CHelper helper;
    CManager manager;
};

void app() {
    // The options the manager stores go to a home of their own.
    static QTemporaryDir* home = [] {
        auto* dir = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", dir->path().toUtf8());
        qputenv("XDG_DATA_HOME", dir->path().toUtf8());
        return dir;
    }();
    static_cast<void>(home);
    benchApplication("bench_clientcore_table_registry");
}

// A table option changed by the player: stored, then every registered
// dialog that keeps table options takes it.
void BM_OptionChangeToTableWindows(benchmark::State& state) {
    app();
    CRegistry registry(static_cast<int>(state.range(0)));
    bool on = false;
    for (auto _ : state) {
        on = !on;
        registry.manager.setDisplayBetAmounts(on);
    }
    state.counters["windows"] = static_cast<double>(registry.helper.windows.size());
}
BENCHMARK(BM_OptionChangeToTableWindows)->Arg(0)->Arg(12)->Unit(benchmark::kMicrosecond);

// A player's avatar hidden: the per-player list stored, every window told.
void BM_HiddenAvatarToTableWindows(benchmark::State& state) {
    app();
    CRegistry registry(static_cast<int>(state.range(0)));
    bool on = false;
    for (auto _ : state) {
        on = !on;
        registry.manager.setHidePlayerAvatar(4242, on);
    }
}
BENCHMARK(BM_HiddenAvatarToTableWindows)->Arg(0)->Arg(12)->Unit(benchmark::kMicrosecond);

// The coloured frames: every table window told its colour.
void BM_TableFramesOfWindows(benchmark::State& state) {
    app();
    CRegistry registry(static_cast<int>(state.range(0)));
    for (auto _ : state)
        registry.manager.updateTableFrames();
}
BENCHMARK(BM_TableFramesOfWindows)->Arg(0)->Arg(12)->Unit(benchmark::kMicrosecond);

// The open table windows in stacking order, and their count.
void BM_OpenTableQueries(benchmark::State& state) {
    app();
    CRegistry registry(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry.manager.getOpenTableEntries(false));
        benchmark::DoNotOptimize(registry.manager.getTableDialogsCount(true));
    }
}
BENCHMARK(BM_OpenTableQueries)->Arg(0)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
