// Layout of a skinned form with hundreds of controls at a scaled size: every
// control is mapped by its stretch rule and moved, as a resize of the window
// does. The baseline moves the same number of plain widgets to precomputed
// rectangles with QWidget::setGeometry, the bare cost of placing them.

#include <benchmark/benchmark.h>

#include "BenchApplication.h"

#include <memory>
#include <vector>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclstatic.h"

namespace {

using namespace Poker::scl;
using tvl::base::CStringUtf8;

class CBenchForm : public CWidgetForm, public IButtonEvents {
public:
    void buttonClicked(IButton*) override {}
};

// A form designed at 1280 x 800 holding `count` controls, half labels and half
// buttons, on a grid, each stretched proportionally.
struct CScaledForm {
    explicit CScaledForm(int count) {
        benchApplication("bench_scl_ui_layout");
        form.m_originalSize = CSize(1280, 800);
        form.createTopLevelForm(nullptr);
        form.qWidget()->resize(1280, 800);
        const CResizeInfo rule(2, 2, 2, 2);
        for (int i = 0; i < count; ++i) {
            CPosition position(10 + (i % 20) * 63, 10 + (i / 20) * 26, 60, 22, 0, 0);
            position.widthSet = position.heightSet = true;
            if (i % 2 == 0) {
                auto* label = new CWidgetStatic();
                label->applySkin(&form, position, CStringUtf8("Seat"), CFont(), 0, 1000 + i);
                label->setResizeInfo(rule);
                labels.emplace_back(label);
            } else {
                auto* button = new CWidgetButton(&form, false, false);
                button->applySkin(&form, position, CStringUtf8("Sit"), CFont(), 0, 1000 + i);
                button->setResizeInfo(rule);
                buttons.emplace_back(button);
            }
        }
    }
    CBenchForm form;
    std::vector<std::unique_ptr<CWidgetStatic>> labels;
    std::vector<std::unique_ptr<CWidgetButton>> buttons;
};

void BM_ScaleFormLayout(benchmark::State& state) {
    CScaledForm scaled(static_cast<int>(state.range(0)));
    const QSize sizes[] = {QSize(1920, 1200), QSize(1600, 1000)};
    int turn = 0;
    for (auto _ : state) {
        const QSize from = sizes[turn % 2];
        const QSize to = sizes[(turn + 1) % 2];
        scaled.form.formResized(from, to);
        ++turn;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_QtSetGeometryBaseline(benchmark::State& state) {
    benchApplication("bench_scl_ui_layout");
    QWidget parent;
    parent.resize(1920, 1200);
    std::vector<QWidget*> children;
    std::vector<QRect> first;
    std::vector<QRect> second;
    for (int i = 0; i < state.range(0); ++i) {
        children.push_back(new QWidget(&parent));
        first.emplace_back(15 + (i % 20) * 94, 15 + (i / 20) * 39, 90, 33);
        second.emplace_back(12 + (i % 20) * 78, 12 + (i / 20) * 32, 75, 27);
    }
    int turn = 0;
    for (auto _ : state) {
        const std::vector<QRect>& rects = turn % 2 == 0 ? first : second;
        for (std::size_t i = 0; i < children.size(); ++i) children[i]->setGeometry(rects[i]);
        ++turn;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ScaleFormLayout)->Arg(100)->Arg(300)->Arg(600);
BENCHMARK(BM_QtSetGeometryBaseline)->Arg(100)->Arg(300)->Arg(600);

// Qt's offscreen platform never frees its screen, and fontconfig keeps its
// caches for the life of the process (for runs with AddressSanitizer).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:QPlatformScreen::QPlatformScreen\nleak:QScreen::QScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\nleak:libfontconfig\n";
}
