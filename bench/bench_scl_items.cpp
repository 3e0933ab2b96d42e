// The QML touch list's cell preparation: re-preparing the visible cells (what
// every selection change and update does) and a reload with an unchanged
// count, beside setting the same number of properties on plain items.
// Run under xvfb-run on xcb: Qt Quick needs OpenGL.

#include <benchmark/benchmark.h>

#include "BenchApplication.h"

#include <memory>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>

#include "scl/base/sclimage.h"
#include "scl/private/Quick/sclquicklistview.h"
#include "scl/ui/itouchedlistview.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace {

class CBenchList : public Poker::scl::ITouchedListView, public Poker::scl::CWidgetControl {
public:
    explicit CBenchList(Poker::scl::ITouchedListViewEvents* events) : ITouchedListView(events) {}
};

// A lobby-like list: three cells a row, six data items each, one picture.
class CBenchOwner : public Poker::scl::ITouchedListViewEvents {
public:
    Poker::scl::CImage picture{16, 16, 0xFF3080C0};
    int listViewCellCount(Poker::scl::ITouchedListView*) override { return 3000; }
    int listViewColumnCount(Poker::scl::ITouchedListView*) override { return 3; }
    void listViewCellData(Poker::scl::ITouchedListView*, int row, int column, bool,
                          Poker::scl::CTouchedListViewCellData& data) override {
        data.findItem("leftImage")->m_image = picture;
        data.findItem("leftText")->m_text = ("Table " + std::to_string(row * 3 + column)).c_str();
        data.findItem("rightText")->m_text = "6/9";
    }
};

struct CItemsAppFirst {
    CItemsAppFirst() { benchApplication("bench_scl_items", "xcb"); }
};

struct CBenchListFixture {
    CItemsAppFirst app;  // pictures need the application
    CBenchOwner owner;
    CBenchList list{&owner};
    QQuickWindow window;
    std::unique_ptr<Poker::scl::QtQuickListView> item;

    CBenchListFixture() {
        Poker::scl::CListCellDesc& desc = list.cellDesc("");
        desc.m_size = Poker::scl::CSize(120, 40);
        for (auto& dataItem : desc.m_dataItems) {
            dataItem.m_position = Poker::scl::CPosition(4, 4, 100, 16);
            dataItem.m_position.widthSet = dataItem.m_position.heightSet = true;
        }
        window.resize(360, 600);
        item = std::make_unique<Poker::scl::QtQuickListView>(&list);
        if (!item->createItem(window.contentItem())) return;
        item->item()->setSize(QSizeF(360, 600));
        window.show();
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        item->reloadData();
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    }
};

void BM_RefreshVisibleCells(benchmark::State& state) {
    CBenchListFixture fixture;
    if (fixture.item->item() == nullptr) {
        state.SkipWithError("the list's component did not load");
        return;
    }
    for (auto _ : state) fixture.item->refreshVisibleCells();
}
BENCHMARK(BM_RefreshVisibleCells)->Unit(benchmark::kMicrosecond);

void BM_ReloadSameCount(benchmark::State& state) {
    CBenchListFixture fixture;
    if (fixture.item->item() == nullptr) {
        state.SkipWithError("the list's component did not load");
        return;
    }
    for (auto _ : state) fixture.item->reloadData();
}
BENCHMARK(BM_ReloadSameCount)->Unit(benchmark::kMicrosecond);

// Baseline: the same order of property writes (45 visible cells, about ten
// writes each) on plain items, without looking anything up.
void BM_BaselinePlainPropertyWrites(benchmark::State& state) {
    benchApplication("bench_scl_items", "xcb");
    std::vector<std::unique_ptr<QQuickItem>> items;
    for (int i = 0; i < 45 * 4; ++i) items.push_back(std::make_unique<QQuickItem>());
    for (auto _ : state) {
        for (auto& plain : items) {
            plain->setProperty("x", 4);
            plain->setProperty("y", 4);
            plain->setProperty("width", 100);
            plain->setProperty("height", 16);
            plain->setProperty("visible", true);
        }
    }
}
BENCHMARK(BM_BaselinePlainPropertyWrites)->Unit(benchmark::kMicrosecond);

}  // namespace
