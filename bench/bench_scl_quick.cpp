// A QML form with a few hundred controls: creating them from the module's
// components (labels, buttons and edits in equal parts) and laying the form
// out at a new size, beside a baseline that makes and places the same number
// of plain QQuickItems. Run under xvfb-run on xcb: Qt Quick needs OpenGL.

#include <benchmark/benchmark.h>

#include "BenchApplication.h"

#include <memory>
#include <vector>

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>

#include "scl/base/sclfont.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iedit.h"
#include "scl/ui/istatic.h"
#include "scl/ui/quick/sclquickform.h"

namespace {

using namespace Poker::scl;
using tvl::base::CStringUtf8;

class CBenchEvents : public IButtonEvents, public IEditEvents {
public:
    void buttonClicked(IButton*) override {}
};

struct CQuickFormFixture {
    std::unique_ptr<CQuickForm> form;
    std::vector<std::unique_ptr<IStatic>> labels;
    std::vector<std::unique_ptr<IButton>> buttons;
    std::vector<std::unique_ptr<IEdit>> edits;
    CBenchEvents events;

    void build(int count) {
        form = std::make_unique<CQuickForm>();
        form->createTopLevelForm(nullptr);
        form->setClientSize(1280, 800);
        CFont font;
        font.setSize(10);
        for (int i = 0; i < count; ++i) {
            const CPosition position((i % 20) * 60, (i / 20) * 24, 56, 20, 0, 0);
            switch (i % 3) {
                case 0:
                    labels.emplace_back(IStatic::createInstance(WindowingSubsystem::wsQuick));
                    labels.back()->applySkin(form.get(), position, CStringUtf8("Label"), font, 0, i);
                    break;
                case 1:
                    buttons.emplace_back(IButton::createInstance(WindowingSubsystem::wsQuick, &events));
                    buttons.back()->applySkin(form.get(), position, CStringUtf8("OK"), font, 0, i);
                    break;
                default:
                    edits.emplace_back(IEdit::createInstance(WindowingSubsystem::wsQuick, &events));
                    edits.back()->applySkin(form.get(), position, CStringUtf8("text"), font, 0, i);
                    break;
            }
        }
    }
    void layOut(double factor) {
        auto place = [&](IControl& control) {
            const CPosition& p = control.m_originalPosition;
            control.setPosition(CPosition(static_cast<int>(p.x * factor), static_cast<int>(p.y * factor),
                                          static_cast<int>(p.width * factor), static_cast<int>(p.height * factor), 0,
                                          0));
        };
        for (auto& label : labels) place(*CTRL(label.get()));
        for (auto& button : buttons) place(*CTRL(button.get()));
        for (auto& edit : edits) place(*CTRL(edit.get()));
    }
};

void BM_QuickFormCreate(benchmark::State& state) {
    benchApplication("bench_scl_quick", "xcb");
    for (auto _ : state) {
        CQuickFormFixture fixture;
        fixture.build(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(fixture.form->qObject());
        state.PauseTiming();
        fixture.labels.clear();
        fixture.buttons.clear();
        fixture.edits.clear();
        fixture.form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QuickFormCreate)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_QuickFormLayout(benchmark::State& state) {
    benchApplication("bench_scl_quick", "xcb");
    CQuickFormFixture fixture;
    fixture.build(static_cast<int>(state.range(0)));
    bool grow = true;
    for (auto _ : state) {
        fixture.layOut(grow ? 1.25 : 1.0);
        grow = !grow;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QuickFormLayout)->Arg(300)->Unit(benchmark::kMicrosecond);

// Baseline: plain items made and placed, without components or the toolkit.
void BM_PlainItemsCreateAndPlace(benchmark::State& state) {
    benchApplication("bench_scl_quick", "xcb");
    QQuickWindow window;
    for (auto _ : state) {
        std::vector<QQuickItem*> items;
        for (int i = 0; i < state.range(0); ++i) {
            auto* item = new QQuickItem(window.contentItem());
            item->setPosition(QPointF((i % 20) * 60, (i / 20) * 24));
            item->setSize(QSizeF(56, 20));
            items.push_back(item);
        }
        benchmark::DoNotOptimize(items.data());
        state.PauseTiming();
        qDeleteAll(items);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainItemsCreateAndPlace)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
