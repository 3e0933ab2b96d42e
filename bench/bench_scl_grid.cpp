// The grid control over 50,000 lobby rows: a model reset, a sort by a column,
// scrolling a page (the view scrolls and repaints its viewport), and painting
// one page of cells straight through the cell delegate. Each has a baseline in
// the same run: a plain QTableView over a QStandardItemModel holding the same
// texts, with the same row height and column widths. The grid keeps no data of
// its own, so its sort includes the owner's work (it sorts its rows, then the
// grid reloads). A reset is shown by painting the first page afterwards: the
// grid reloads from its owner, the baseline fills a new standard model with
// the rows and puts it under the view, which is what a full reload costs a
// program that keeps its rows in such a model.

#include <benchmark/benchmark.h>

#include "BenchApplication.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclgrid.h"

namespace {

using namespace Poker::scl;
using tvl::base::CStringUtf8;

constexpr int kGridBenchRows = 50000;
constexpr int kGridBenchWidth = 640;
constexpr int kGridBenchHeight = 480;
const char* const kGridBenchColumns[] = {"name", "game", "stakes", "players"};
constexpr int kGridBenchColumnCount = 4;

// The cell texts of one row, the same for both sides.
std::string gridBenchText(int row, int column) {
    const int mixed = (row * 7919) % kGridBenchRows;
    switch (column) {
        case 0: return "Table " + std::to_string(mixed);
        case 1: return mixed % 3 == 0 ? "Hold'em" : (mixed % 3 == 1 ? "Omaha" : "Stud");
        case 2: return std::to_string(mixed % 50 + 1) + "/" + std::to_string((mixed % 50 + 1) * 2);
        default: return std::to_string(mixed % 10) + "/9";
    }
}

// The lobby owner of the grid: keeps its rows and sorts them when asked.
class CGridBenchOwner : public CWidgetForm, public IGridEvents {
public:
    CGridBenchOwner() {
        for (int row = 0; row < kGridBenchRows; ++row) {
            std::vector<CStringUtf8> cells;
            for (int column = 0; column < kGridBenchColumnCount; ++column) {
                cells.emplace_back(gridBenchText(row, column).c_str());
            }
            m_rows.push_back(std::move(cells));
        }
    }
    int gridRowCount(CGrid*) override { return static_cast<int>(m_rows.size()); }
    CStringUtf8 gridRowColData(CGrid* grid, int row, const CStringUtf8& column) override {
        const int index = grid->columnIndex(column);
        if (row < 0 || row >= static_cast<int>(m_rows.size()) || index < 0) return CStringUtf8();
        return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(index)];
    }
    bool gridSortEnabled(CGrid*) override { return true; }
    void gridSort(CGrid* grid, const CStringUtf8& column, bool ascending) override {
        const auto index = static_cast<std::size_t>(std::max(0, grid->columnIndex(column)));
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const auto& a, const auto& b) {
            const int order = std::strcmp(a[index].c_str(), b[index].c_str());
            return ascending ? order < 0 : order > 0;
        });
    }

private:
    std::vector<std::vector<CStringUtf8>> m_rows;
};

struct CGridBenchSide {
    std::unique_ptr<CGridBenchOwner> owner;
    std::unique_ptr<CGrid> grid;
};

CGridBenchSide makeGridSide() {
    benchApplication("bench_scl_grid");
    CGridBenchSide side;
    side.owner = std::make_unique<CGridBenchOwner>();
    side.owner->createTopLevelForm(nullptr);
    side.owner->qWidget()->resize(kGridBenchWidth, kGridBenchHeight);
    side.owner->qWidget()->show();
    side.grid = std::make_unique<CGrid>(side.owner.get());
    CPosition position(0, 0, kGridBenchWidth, kGridBenchHeight, 0, 0);
    position.widthSet = position.heightSet = true;
    side.grid->create(side.owner.get(), position, CFont(), CFont(), 0, 1);
    const int widths[] = {220, 140, 140, 100};
    for (int column = 0; column < kGridBenchColumnCount; ++column) {
        side.grid->addColumn(CStringUtf8(kGridBenchColumns[column]), CStringUtf8(kGridBenchColumns[column]),
                             widths[column], column == 0 ? 0 : 2, 0, 0xFF000000u, column == 0);
    }
    side.grid->setRowHeight(20);
    side.grid->setOddRowColor(0xFFF0F0F0u);
    side.grid->setEvenRowColor(0xFFFFFFFFu);
    side.grid->applySortOrder();
    QApplication::processEvents();
    return side;
}

struct CTableBenchSide {
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QTableView> view;
};

std::unique_ptr<QStandardItemModel> makeStandardModel() {
    auto model = std::make_unique<QStandardItemModel>(0, kGridBenchColumnCount);
    for (int column = 0; column < kGridBenchColumnCount; ++column) {
        model->setHeaderData(column, Qt::Horizontal, QString::fromLatin1(kGridBenchColumns[column]));
    }
    for (int row = 0; row < kGridBenchRows; ++row) {
        QList<QStandardItem*> items;
        for (int column = 0; column < kGridBenchColumnCount; ++column) {
            items.append(new QStandardItem(QString::fromStdString(gridBenchText(row, column))));
        }
        model->appendRow(items);
    }
    return model;
}

// The baseline's look follows the grid's: row height and column widths.
CTableBenchSide makeTableSide(const CGridBenchSide& like) {
    CTableBenchSide side;
    side.model = makeStandardModel();
    side.view = std::make_unique<QTableView>();
    side.view->setModel(side.model.get());
    side.view->setAlternatingRowColors(true);
    side.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    side.view->verticalHeader()->hide();
    QTableView* grid = like.grid->tableView();
    side.view->verticalHeader()->setMinimumSectionSize(1);
    side.view->verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    for (int column = 0; column < kGridBenchColumnCount; ++column) {
        side.view->setColumnWidth(column, grid->columnWidth(column));
    }
    side.view->resize(grid->size());
    side.view->show();
    QApplication::processEvents();
    return side;
}

// Scrolls the view down by one page (back to the top at the end) and paints
// the viewport as the window would.
void scrollPage(QTableView* view, QImage& target) {
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
    target.fill(Qt::white);
    view->viewport()->render(&target);
}

// Paints every cell of the visible page straight through the view's delegate.
int paintPage(QTableView* view, QImage& target) {
    QAbstractItemModel* model = view->model();
    QAbstractItemDelegate* delegate = view->itemDelegate();
    const int first = std::max(0, view->rowAt(0));
    const int last = std::max(first, view->rowAt(view->viewport()->height() - 1));
    QPainter painter(&target);
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.font = view->font();
    option.state |= QStyle::State_Enabled;
    int painted = 0;
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            option.rect = view->visualRect(index);
            delegate->paint(&painter, option, index);
            ++painted;
        }
    }
    return painted;
}

void BM_GridModelReset(benchmark::State& state) {
    CGridBenchSide side = makeGridSide();
    QImage target(side.grid->tableView()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        side.grid->model()->refresh();
        side.grid->tableView()->viewport()->render(&target);
    }
}
BENCHMARK(BM_GridModelReset)->Unit(benchmark::kMillisecond);

void BM_TableViewModelReset(benchmark::State& state) {
    CGridBenchSide grid = makeGridSide();
    CTableBenchSide side = makeTableSide(grid);
    QImage target(side.view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        std::unique_ptr<QStandardItemModel> fresh = makeStandardModel();
        // The view makes a new selection model and leaves the old one to us.
        std::unique_ptr<QItemSelectionModel> oldSelection(side.view->selectionModel());
        side.view->setModel(fresh.get());
        side.model = std::move(fresh);
        side.view->viewport()->render(&target);
    }
}
BENCHMARK(BM_TableViewModelReset)->Unit(benchmark::kMillisecond);

void BM_GridSort(benchmark::State& state) {
    CGridBenchSide side = makeGridSide();
    bool ascending = false;
    for (auto _ : state) {
        side.grid->setSortColumn(CStringUtf8("name"), ascending);
        ascending = !ascending;
    }
}
BENCHMARK(BM_GridSort)->Unit(benchmark::kMillisecond);

void BM_TableViewSort(benchmark::State& state) {
    CGridBenchSide grid = makeGridSide();
    CTableBenchSide side = makeTableSide(grid);
    side.view->setSortingEnabled(true);
    bool ascending = false;
    for (auto _ : state) {
        side.view->sortByColumn(0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
}
BENCHMARK(BM_TableViewSort)->Unit(benchmark::kMillisecond);

void BM_GridScrollPage(benchmark::State& state) {
    CGridBenchSide side = makeGridSide();
    QImage target(side.grid->tableView()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) scrollPage(side.grid->tableView(), target);
}
BENCHMARK(BM_GridScrollPage)->Unit(benchmark::kMicrosecond);

void BM_TableViewScrollPage(benchmark::State& state) {
    CGridBenchSide grid = makeGridSide();
    CTableBenchSide side = makeTableSide(grid);
    QImage target(side.view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) scrollPage(side.view.get(), target);
}
BENCHMARK(BM_TableViewScrollPage)->Unit(benchmark::kMicrosecond);

void BM_GridPaintPageOfCells(benchmark::State& state) {
    CGridBenchSide side = makeGridSide();
    QImage target(side.grid->tableView()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    int cells = 0;
    for (auto _ : state) cells = paintPage(side.grid->tableView(), target);
    state.counters["cells"] = cells;
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_GridPaintPageOfCells)->Unit(benchmark::kMicrosecond);

void BM_TableViewPaintPageOfCells(benchmark::State& state) {
    CGridBenchSide grid = makeGridSide();
    CTableBenchSide side = makeTableSide(grid);
    QImage target(side.view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    int cells = 0;
    for (auto _ : state) cells = paintPage(side.view.get(), target);
    state.counters["cells"] = cells;
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_TableViewPaintPageOfCells)->Unit(benchmark::kMicrosecond);

}  // namespace

// The offscreen platform keeps its screen and fontconfig its caches for the
// life of the process; neither is a leak of the code measured.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:QPlatformScreen::QPlatformScreen\nleak:QScreen::QScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\nleak:libfontconfig\n";
}
