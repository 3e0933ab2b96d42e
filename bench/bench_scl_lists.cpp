// The widget kinetic list scrolling a long list: each step moves the content
// by a wheel notch and paints the view, so every visible cell asks its owner
// for its data and draws its texts. The baseline scrolls and paints a plain
// QListWidget holding the same texts.

#include <benchmark/benchmark.h>

#include "BenchApplication.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <memory>
#include <string>

#include "scl/base/sclfont.h"
#include "scl/private/QtTouchedListView.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/scltouchedlistview.h"

namespace {

using namespace Poker::scl;
using tvl::base::CStringUtf8;

class CBenchOwner : public ITouchedListViewEvents {
public:
    explicit CBenchOwner(int count) : m_count(count) {}
    int listViewCellCount(ITouchedListView*) override { return m_count; }
    void listViewCellData(ITouchedListView*, int row, int, bool, CTouchedListViewCellData& data) override {
        if (CTouchedListViewCellDataItem* text = data.findItem("leftText")) {
            text->m_text = CStringUtf8(("Table " + std::to_string(row)).c_str());
        }
        if (CTouchedListViewCellDataItem* right = data.findItem("rightText")) right->m_text = "6/9";
    }
    int m_count;
};

void wheel(QWidget* viewport, int delta) {
    const QPointF at(100, 100);
    QWheelEvent event(at, viewport->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &event);
}

void BM_KineticListScrollAndPaint(benchmark::State& state) {
    benchApplication("bench_scl_lists");
    const int count = static_cast<int>(state.range(0));
    CBenchOwner owner(count);
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    form.qWidget()->resize(320, 640);
    form.qWidget()->show();
    std::unique_ptr<ITouchedListView> list(
        ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &owner, false));
    CListCellDesc& desc = list->cellDesc(CStringUtf8());
    desc.m_size = CSize(320, 48);
    desc.m_bgColor = 0xff202020u;
    for (CListCellDataItemDesc& item : desc.m_dataItems) {
        if (item.m_name == "leftText") item.m_position = CPosition(10, 0, 200, 48, 0, 1);
        if (item.m_name == "rightText") item.m_position = CPosition(220, 0, 90, 48, 0, 1);
    }
    CPosition position(0, 0, 320, 640, 0, 0);
    position.widthSet = position.heightSet = true;
    list->create(&form, position, CFont(), 0, 1);
    auto* view = static_cast<CWidgetTouchedListView*>(list.get())->graphicsList();
    QImage target(320, 640, QImage::Format_ARGB32_Premultiplied);
    int direction = -120;
    for (auto _ : state) {
        wheel(view->viewport(), direction);
        const double y = view->port()->y();
        if (y <= 640 - view->m_contentHeight || y >= 0) direction = -direction;
        QPainter painter(&target);
        view->render(&painter);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KineticListScrollAndPaint)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_PlainListWidgetScrollAndPaint(benchmark::State& state) {
    benchApplication("bench_scl_lists");
    const int count = static_cast<int>(state.range(0));
    QListWidget widget;
    widget.resize(320, 640);
    for (int row = 0; row < count; ++row) {
        auto* item = new QListWidgetItem(QString("Table %1        6/9").arg(row), &widget);
        item->setSizeHint(QSize(320, 48));
    }
    widget.show();
    QImage target(320, 640, QImage::Format_ARGB32_Premultiplied);
    int direction = -120;
    for (auto _ : state) {
        wheel(widget.viewport(), direction);
        QScrollBar* bar = widget.verticalScrollBar();
        if (bar->value() <= bar->minimum() || bar->value() >= bar->maximum()) direction = -direction;
        QPainter painter(&target);
        widget.render(&painter);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainListWidgetScrollAndPaint)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

// The offscreen platform keeps its screen and fontconfig its caches for the
// life of the process; neither is a leak of the code measured.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:QPlatformScreen::QPlatformScreen\nleak:QScreen::QScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\nleak:libfontconfig\nleak:QScroller::grabGesture\n";
}
