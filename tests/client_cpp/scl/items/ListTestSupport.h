#pragma once

// A touch-list control over a widget window and an owner that answers from
// plain fields and records every event, for the QML list item tests.

#include <functional>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "scl/ui/itouchedlistview.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

class QObject;
class QQuickItem;

namespace itemstest {

class CTestList : public Poker::scl::ITouchedListView, public Poker::scl::CWidgetControl {
public:
    explicit CTestList(Poker::scl::ITouchedListViewEvents* events) : ITouchedListView(events) {}
};

class CListOwner : public Poker::scl::ITouchedListViewEvents {
public:
    int cells = 0;
    int columns = 1;
    bool header = false;
    bool holdAnswer = false;
    std::vector<std::string> log;
    // Lets a test change the cell data the way a form does.
    std::function<void(int, int, bool, Poker::scl::CTouchedListViewCellData&)> fill;

    int listViewCellCount(Poker::scl::ITouchedListView*) override { return cells; }
    int listViewColumnCount(Poker::scl::ITouchedListView*) override { return columns; }
    void listViewCellData(Poker::scl::ITouchedListView*, int row, int column, bool selected,
                          Poker::scl::CTouchedListViewCellData& data) override {
        if (fill) fill(row, column, selected, data);
    }
    void listViewSelectionChanged(Poker::scl::ITouchedListView*, int row, int column) override {
        log.push_back("selection " + std::to_string(row) + "," + std::to_string(column));
    }
    void listViewCellClicked(Poker::scl::ITouchedListView*, int row, int column,
                             const Poker::scl::CPoint& point) override {
        log.push_back("click " + std::to_string(row) + "," + std::to_string(column) + " at " +
                      std::to_string(point.x) + "," + std::to_string(point.y));
    }
    bool listViewCellTapAndHold(Poker::scl::ITouchedListView*, int row, int column,
                                const Poker::scl::CPoint&) override {
        log.push_back("hold " + std::to_string(row) + "," + std::to_string(column));
        return holdAnswer;
    }
    bool listViewHasHeader(Poker::scl::ITouchedListView*) override { return header; }
    void listViewHeaderCellClicked(Poker::scl::ITouchedListView*, int index) override {
        log.push_back("header " + std::to_string(index));
    }
    void listViewRefreshRequested(Poker::scl::ITouchedListView*) override { log.push_back("refresh"); }
};

// Depth-first search by object name over child items and plain children.
QObject* findNamed(QObject* root, const QString& name);
// The cell (or header cell) object of a row delegate, by its position in the row.
QQuickItem* cellOfRow(QQuickItem* rowItem, int position, const QString& name = QStringLiteral("cell"));
// Lets the scene graph and the event loop settle.
void settle(int ms = 50);

}  // namespace itemstest
