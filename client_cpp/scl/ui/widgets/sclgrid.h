#pragma once

// The table control of the widget back end. The grid keeps no cell data: its
// event processor is asked for the rows and every cell, and hears about
// selection, clicks and sort requests. The grid keeps the columns, a
// catalogue of named cell images, the header's look, row colours and the
// sort state.

#include <map>
#include <memory>
#include <vector>

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QItemDelegate>
#include <QtWidgets/QTableView>

#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/sclcontrolbitmap.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class CGrid;
class CGradient;
class CImage;
class QtTableDataModel;

struct CGridColumnInfo {
    tvl::base::CStringUtf8 title;
    tvl::base::CStringUtf8 name;
    int width = 0;
    int alignment = 1;
    int iconsAlignment = 1;
    std::uint32_t textColor = 0xFF000000u;
    bool bold = false;
};

struct CGridImageInfo {
    tvl::base::CStringUtf8 name;
    std::shared_ptr<CImage> image;
    tvl::base::CStringUtf8 toolTip;
};

class IGridEvents {
public:
    virtual int gridRowCount(CGrid* grid) = 0;
    virtual tvl::base::CStringUtf8 gridRowColData(CGrid* grid, int row, const tvl::base::CStringUtf8& column) = 0;
    virtual std::uint32_t gridCellTextColor(CGrid* grid, int row, int column, std::uint32_t defaultColour);
    virtual std::uint32_t gridCellBackgroundColor(CGrid* grid, int row, int column, std::uint32_t defaultColour);
    virtual CFont gridCellFont(CGrid* grid, int row, int column, const CFont& defaultFont);
    virtual bool gridSortEnabled(CGrid* grid);
    virtual void gridSort(CGrid* grid, const tvl::base::CStringUtf8& column, bool ascending);
    virtual void gridSelectionChanged(CGrid* grid, int newRow, int oldRow);
    virtual void gridCellClicked(CGrid* grid, int row, int column, const CPoint& point);
    virtual void gridCellDoubleClicked(CGrid* grid, int row, int column);
    virtual std::vector<CGridImageInfo> gridCellImages(CGrid* grid, int row, const tvl::base::CStringUtf8& column);
    virtual void gridAdjustCellImage(CGrid* grid, int row, const tvl::base::CStringUtf8& column, CGridImageInfo& image);
    virtual void gridBeginReload(CGrid* grid);
    virtual void gridEndReload(CGrid* grid);
    virtual bool gridHasRowHeights(CGrid* grid);
    virtual int gridRowHeight(CGrid* grid, int row, int defaultHeight);
    virtual tvl::base::CStringUtf8 gridHeaderToolTip(CGrid* grid, const tvl::base::CStringUtf8& column);
    virtual tvl::base::CStringUtf8 gridCellToolTip(CGrid* grid, int row, const tvl::base::CStringUtf8& column);
    virtual bool gridMouseTracking(CGrid* grid);

protected:
    ~IGridEvents() = default;
};

class CGrid : public CWidgetControl, public CControlBitmap {
public:
    // The width a column that does not exist is taken to have.
    static constexpr int kDefaultColumnWidth = 100;

    explicit CGrid(IGridEvents* events);
    ~CGrid() override;

    void create(IWindow* parent, const CPosition& position, const CFont& font, const CFont& headerFont,
                std::uint32_t flags, int ctrlId);
    void destroy() override;

    void addColumn(const tvl::base::CStringUtf8& title, const tvl::base::CStringUtf8& name, int width, int alignment,
                   int iconsAlignment, std::uint32_t textColor, bool bold);
    const std::vector<CGridColumnInfo>& columns() const { return m_columns; }
    std::vector<tvl::base::CStringUtf8> getColumnNames() const;
    int columnIndex(const tvl::base::CStringUtf8& name) const;
    tvl::base::CStringUtf8 getColumnTitle(const tvl::base::CStringUtf8& name) const;
    void setColumnTitle(const tvl::base::CStringUtf8& name, const tvl::base::CStringUtf8& title);
    int getColumnAlignment(const tvl::base::CStringUtf8& name) const;
    std::uint32_t getColumnTextColor(const tvl::base::CStringUtf8& name) const;
    // The design width; a column that does not exist has the default width.
    int getColumnWidth(int index) const;
    int getColumnWidth(const tvl::base::CStringUtf8& name) const;
    void setColumnWidth(int index, int width);
    void setColumnWidth(const tvl::base::CStringUtf8& name, int width);
    int getSectionSize(int index) const;
    int getSectionSize(const tvl::base::CStringUtf8& name) const;
    void resizeSection(int index, int size);
    void resizeSection(const tvl::base::CStringUtf8& name, int size);
    void addImage(const CGridImageInfo& image) { m_imageCatalogue.push_back(image); }
    void clearImages() { m_imageCatalogue.clear(); }
    CGridImageInfo findImage(const tvl::base::CStringUtf8& name) const;
    void setColumnBackgroundImage(int column, const std::shared_ptr<CImage>& image) { m_columnImages[column] = image; }
    std::shared_ptr<CImage> getColumnBackgroundImage(int column) const;
    bool hasColumnBackgroundImages() const { return !m_columnImages.empty(); }
    void setCellTextPadding(int padding);
    int getCellTextPadding() const { return m_cellTextPadding; }
    void setHeaderFont(const CFont& font);
    const CFont& getHeaderFont() const { return m_headerFont; }
    void setRowHeight(int height);
    int getRowHeight() const;
    int getDesignRowHeight() const { return m_rowHeight; }
    void setHeaderHeight(int height);
    // As setHeaderHeight / setRowHeight without storing the height.
    void applyHeaderHeight(int height);
    void applyRowHeight(int height);
    int getHeaderHeight() const;
    void setHeaderVisible(bool show);
    bool isSortIndicatorShown() const;
    void setSortIndicatorShown(bool shown);
    void setSpaceBetweenIcons(int space);
    void setRowSelectionTextColor(std::uint32_t colour);
    // Takes ownership; applyHeaderGradient (called last by the resource
    // loader) replaces the header style with it when it has colour stops.
    void setHeaderGradient(CGradient* gradient);
    bool applyHeaderGradient();
    // Adds the separator border to the gradient style.
    bool m_sectionSeparator = true;
    void setSectionSeparator(bool separator) { m_sectionSeparator = separator; }
    bool hasSectionSeparator() const { return m_sectionSeparator; }
    // The header's pictures. With all four set the header paints its
    // sections itself; the background's middle colour also becomes the
    // header's background when the header style is built (at creation and
    // when the header padding changes). A live header is repainted.
    void setHeaderBackgroundImage(const CImage& image);
    void setHeaderFaceImages(const CImageMatrix& images);
    void setSortIndicatorImages(const CImageMatrix& images);
    void setSectionSeparatorImages(const CImageMatrix& images);
    const CGradient* getHeaderGradient() const { return m_headerGradient.get(); }
    int getDesignHeaderHeight() const { return m_headerHeight; }
    void setOddRowColor(std::uint32_t colour) { m_oddRowColor = colour; m_oddRowColorSet = true; }
    void setEvenRowColor(std::uint32_t colour) { m_evenRowColor = colour; m_evenRowColorSet = true; }
    void setRowSelectionColor(std::uint32_t colour);
    void setRowBorderLineColor(std::uint32_t colour);
    void setBackgroundColor(std::uint32_t colour);

    int getRowCount() const;
    int getSelectedRow() const;
    void setSelectedRow(int row);
    void clearSelection() { setSelectedRow(-1); }
    void setSortColumn(const tvl::base::CStringUtf8& name, bool ascending);
    const tvl::base::CStringUtf8& getSortColumn() const { return m_sortColumn; }
    void setSortState(const tvl::base::CStringUtf8& name, bool ascending) {
        m_sortColumn = name;
        m_ascending = ascending;
    }
    bool isAscending() const { return m_ascending; }
    void applySortOrder();
    void ensureRowVisible(int row);
    CPosition getCellTextRect(int row, const tvl::base::CStringUtf8& name);

    IGridEvents* eventProcessor() const { return m_eventProcessor; }
    QTableView* tableView() const;
    QHeaderView* header() const;
    QtTableDataModel* model() const { return m_model; }

    void setFont(const CFont& font) override;
    void updatePosition() override;
    TSavedParams saveParams(std::uint32_t flags) override;
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override;
    tvl::base::CStringUtf8 buildStyleSheet() const override;
    void getText(tvl::base::CStringUtf8& out) const override { out.clear(); }
    void setText(const tvl::base::CStringUtf8&) override {}
    using CControlText::getText;

    // Grid look, read by the cell delegate.
    std::uint32_t m_oddRowColor = 0;
    std::uint32_t m_evenRowColor = 0;
    bool m_oddRowColorSet = false;
    bool m_evenRowColorSet = false;
    std::uint32_t m_selectionColor = 0;
    std::uint32_t m_selectionTextColor = 0;
    std::uint32_t m_rowBorderLineColor = 0;
    int m_spaceBetweenIcons = 0;
    bool m_drawFocus = true;
    // Header look, read by the header view: with all four set it paints the
    // sections itself.
    CImage m_headerBackgroundImage;
    CImageMatrix m_headerFaceImages;        // row 0 pressed, row 1 hovered
    CImageMatrix m_sortIndicatorImages;     // (0, 0) ascending, (0, 1) descending
    CImageMatrix m_sectionSeparatorImages;  // (0, 0)
    int getHeaderTextPadding() const { return m_headerTextPadding; }
    // -1: no header style sheet; else the sections' left and right padding.
    void setHeaderTextPadding(int padding);

private:
    void applyHeaderStyle();
    void repaintHeader();

    std::vector<CGridColumnInfo> m_columns;
    CFont m_headerFont;
    tvl::base::CStringUtf8 m_sortColumn;
    bool m_ascending = true;
    std::map<int, std::shared_ptr<CImage>> m_columnImages;
    std::unique_ptr<CGradient> m_headerGradient;
    std::vector<CGridImageInfo> m_imageCatalogue;
    int m_headerTextPadding = 5;
    int m_cellTextPadding = 5;
    std::uint32_t m_backgroundColor = 0;
    bool m_backgroundColorSet = false;
    IGridEvents* m_eventProcessor;
    int m_headerHeight = 0;
    int m_rowHeight = 0;
    QtTableDataModel* m_model = nullptr;
};

class QtTableDataModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QtTableDataModel(CGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void refresh();
    void sizeColumnSection(int column);

private:
    CGrid* m_grid;
    bool m_sectionsSized = false;
};

class QtCustomTableView : public QTableView {
    Q_OBJECT
public:
    QtCustomTableView(CGrid* grid, QWidget* parent);
    ~QtCustomTableView() override;
    void setModel(QAbstractItemModel* model) override;
    void detachGrid() { m_grid = nullptr; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void onSortIndicatorChanged(int section, Qt::SortOrder order);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onClicked(const QModelIndex& index);
    void onDoubleClicked(const QModelIndex& index);

private:
    CGrid* m_grid;
};

class QtCustomHeaderView : public QHeaderView {
    Q_OBJECT
public:
    QtCustomHeaderView(CGrid* grid, QWidget* parent);
    int hoveredSection() const { return m_hovered; }
    int pressedSection() const { return m_pressed; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int positionOf(const QMouseEvent* event) const;

    CGrid* m_grid;
    int m_hovered = -1;
    int m_pressed = -1;
    bool m_grabbed = false;
};

class QtCustomLabelForColumnItemDelegate : public QItemDelegate {
    Q_OBJECT
public:
    QtCustomLabelForColumnItemDelegate(CGrid* grid, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Shows the tool tip of the cell image under the pointer, else the cell's.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The cell's image entries, adjusted by the grid's event processor.
    std::vector<CGridImageInfo> cellImages(const QModelIndex& index) const;
    // One rectangle per entry (empty for an entry without image) by the
    // column's icons alignment (0 left, 1 centred, else right).
    std::vector<QRect> layoutCellImages(const std::vector<CGridImageInfo>& entries, const QRect& cell,
                                        const QModelIndex& index) const;

protected:
    void drawFocus(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect) const override;

private:
    CGrid* m_grid;
};

}  // namespace scl
}  // namespace Poker
