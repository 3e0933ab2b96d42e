// The dialog bases on both back ends: creating, showing and closing 20
// dialogs and 30 panels (time, and resident memory per form), and one
// notification fanned out to 30 live dialogs. Run under xvfb-run on xcb:
// Qt Quick needs OpenGL.

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <memory>
#include <vector>

#include "BenchApplication.h"
#include "TestSourceDir.h"
#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/NotificationPump.h"
#include "forms/disconnectpanel.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"

namespace {

using tvl::base::CStringUtf8;

void setUp() {
    benchApplication("bench_guidialogs", "xcb");
    static bool skin = [] {
        Poker::gui::skinEnvironment().contentFolder = [] { return CStringUtf8((QString(TVL_SOURCE_DIR) + "/").toUtf8().constData()); };
        Poker::gui::CClientSkinsManager::instance().SetSkinPath(
            CStringUtf8((QString(TVL_SOURCE_DIR) + "/skins/client/base").toUtf8().constData()));
        Poker::gui::IPokerDialog::disconnectPanelFactory() = &Poker::forms::IDisconnectPanel::createPanel;
        return true;
    }();
    (void)skin;
}

// Resident memory in kilobytes.
long residentKb() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

template <class Base>
struct CDialog : Base {
    CDialog(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump) : Base(model, pump, nullptr, false) {
        this->m_deleteOnClose = false;
    }
    CStringUtf8 getFormNodeName() const override { return CStringUtf8("/placeholder_lobby"); }
    void onNotification(const Poker::cdm::CNotification* n) override {
        ++received;
        Base::onNotification(n);
    }
    int received = 0;
};

struct CModel {
    std::unique_ptr<Poker::cdm::CClientDataModel> model{
        new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false)};
    std::unique_ptr<Poker::cc::CNotificationPump> pump{new Poker::cc::CNotificationPump(model.get())};
};

template <class Base>
void BM_Dialogs20(benchmark::State& state) {
    setUp();
    CModel m;
    long perForm = 0;
    for (auto _ : state) {
        const long before = residentKb();
        std::vector<std::unique_ptr<CDialog<Base>>> dialogs;
        for (int i = 0; i < 20; ++i) {
            dialogs.emplace_back(new CDialog<Base>(m.model.get(), m.pump.get()));
            dialogs.back()->createTopLevelForm(nullptr);
            dialogs.back()->show(true);
        }
        QCoreApplication::processEvents();
        perForm = (residentKb() - before) / 20;
        for (auto& dialog : dialogs) dialog->closeForm(0);
        dialogs.clear();
        QCoreApplication::processEvents();
    }
    state.counters["kB_per_form"] = static_cast<double>(perForm);
    state.counters["forms"] = benchmark::Counter(20.0 * state.iterations(), benchmark::Counter::kIsRate);
}

template <class Base>
void BM_Panels30(benchmark::State& state) {
    setUp();
    CModel m;
    CDialog<Base> host(m.model.get(), m.pump.get());
    host.createTopLevelForm(nullptr);
    host.show(true);
    const int kind = host.windowingSubsystem() == Poker::scl::WindowingSubsystem::wsQuick ? 1 : 0;
    long perForm = 0;
    for (auto _ : state) {
        const long before = residentKb();
        std::vector<Poker::gui::IPokerPanel*> panels;
        for (int i = 0; i < 30; ++i) {
            Poker::gui::IPokerPanel* panel = host.createPanel(
                &host,
                [&] {
                    return Poker::forms::IDisconnectPanel::createPanel(kind, m.model.get(), m.pump.get(),
                                                                       CStringUtf8("/placeholder_lobby/disconnect_panel"));
                },
                true, false);
            if (panel != nullptr) panel->showPanel();
            panels.push_back(panel);
        }
        QCoreApplication::processEvents();
        perForm = (residentKb() - before) / 30;
        for (Poker::gui::IPokerPanel*& panel : panels) Poker::gui::destroyPanel(panel);
        QCoreApplication::processEvents();
    }
    state.counters["kB_per_form"] = static_cast<double>(perForm);
    state.counters["panels"] = benchmark::Counter(30.0 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_NotificationTo30Dialogs(benchmark::State& state) {
    setUp();
    CModel m;
    m.pump->resume();
    std::vector<std::unique_ptr<CDialog<Poker::gui::CWidgetPokerDialog>>> dialogs;
    for (int i = 0; i < 30; ++i) {
        dialogs.emplace_back(new CDialog<Poker::gui::CWidgetPokerDialog>(m.model.get(), m.pump.get()));
        dialogs.back()->createTopLevelForm(nullptr);
    }
    int round = 0;
    for (auto _ : state) {
        m.model->notificationQueue().push(std::make_unique<Poker::cdm::CNotification>(75));
        m.pump->pumpNotifications();
        // Until every dialog has it.
        ++round;
        auto behind = [&] {
            for (const auto& dialog : dialogs)
                if (dialog->received < round) return true;
            return false;
        };
        while (behind()) QCoreApplication::processEvents();
    }
    state.counters["dialogs"] = 30;
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Dialogs20, Poker::gui::CWidgetPokerDialog)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Dialogs20, Poker::gui::CQuickPokerDialog)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Panels30, Poker::gui::CWidgetPokerDialog)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Panels30, Poker::gui::CQuickPokerDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotificationTo30Dialogs)->Unit(benchmark::kMicrosecond);
