#include "scl/ui/widgets/sclgrid.h"

#include <cmath>

#include <QtCore/QSignalBlocker>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QToolTip>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclgradient.h"
#include "scl/base/sclimage.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_grid {

int alignmentFlags(int alignment) {
    if (alignment == 0) return Qt::AlignVCenter | Qt::AlignLeft;
    if (alignment == 2) return Qt::AlignVCenter | Qt::AlignRight;
    return Qt::AlignVCenter | Qt::AlignHCenter;
}

QString toQ(const CStringUtf8& text) { return Poker::common::toQString(text); }

}  // namespace detail_grid

std::uint32_t IGridEvents::gridCellTextColor(CGrid*, int, int, std::uint32_t colour) { return colour; }
std::uint32_t IGridEvents::gridCellBackgroundColor(CGrid*, int, int, std::uint32_t colour) { return colour; }
CFont IGridEvents::gridCellFont(CGrid*, int, int, const CFont& font) { return font; }
bool IGridEvents::gridSortEnabled(CGrid*) { return false; }
void IGridEvents::gridSort(CGrid*, const CStringUtf8&, bool) {}
void IGridEvents::gridSelectionChanged(CGrid*, int, int) {}
void IGridEvents::gridCellClicked(CGrid*, int, int, const CPoint&) {}
void IGridEvents::gridCellDoubleClicked(CGrid*, int, int) {}
std::vector<CGridImageInfo> IGridEvents::gridCellImages(CGrid*, int, const CStringUtf8&) { return {}; }
void IGridEvents::gridAdjustCellImage(CGrid*, int, const CStringUtf8&, CGridImageInfo&) {}
void IGridEvents::gridBeginReload(CGrid*) {}
void IGridEvents::gridEndReload(CGrid*) {}
bool IGridEvents::gridHasRowHeights(CGrid*) { return false; }
int IGridEvents::gridRowHeight(CGrid*, int, int) { return -1; }
CStringUtf8 IGridEvents::gridHeaderToolTip(CGrid* grid, const CStringUtf8& column) {
    return grid->getColumnTitle(column);
}
CStringUtf8 IGridEvents::gridCellToolTip(CGrid* grid, int row, const CStringUtf8& column) {
    return gridRowColData(grid, row, column);
}
bool IGridEvents::gridMouseTracking(CGrid*) { return false; }

CGrid::CGrid(IGridEvents* events) : m_eventProcessor(events) {}

CGrid::~CGrid() {
    if (isWindow()) {
        if (auto* view = qobject_cast<QtCustomTableView*>(qObject())) view->detachGrid();
    }
    CGrid::destroy();
}

void CGrid::destroy() {
    if (isWindow()) {
        if (auto* view = qobject_cast<QtCustomTableView*>(qObject())) {
            view->setModel(nullptr);
            view->detachGrid();
        }
    }
    CWidgetControl::destroy();
    delete m_model;
    m_model = nullptr;
}

QTableView* CGrid::tableView() const { return qobject_cast<QTableView*>(qObject()); }
QHeaderView* CGrid::header() const { return tableView()->horizontalHeader(); }

void CGrid::create(IWindow* parent, const CPosition& position, const CFont& font, const CFont& headerFont,
                   std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* view = new QtCustomTableView(this, parentWidget);
    auto* headerView = new QtCustomHeaderView(this, view);
    view->setHorizontalHeader(headerView);
    { CWidgetWindow naming(headerView, false); }
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows take the height the skin or the font gives, not the style's minimum.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->hide();
    headerView->setHighlightSections(false);
    headerView->setStretchLastSection(true);
    view->setWordWrap(false);
    view->setTabKeyNavigation(false);
    view->setShowGrid(false);
    view->setFrameStyle(0);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    postCreateControlAndRestoreParams(view, ctrlId, params);
    if (!isWindow()) return;
    if (flags & 0x800) view->setFocusPolicy(Qt::NoFocus);
    view->setSizePolicy(QSizePolicy());
    setHeaderFont(headerFont);
    setFont(font);
    IControl::setPosition(position);
    if (m_headerTextPadding != -1) applyHeaderStyle();
    // No rows and no events while the model is attached to a grid in the making.
    IGridEvents* events = m_eventProcessor;
    m_eventProcessor = nullptr;
    m_model = new QtTableDataModel(this);
    view->setModel(m_model);
    view->setItemDelegate(new QtCustomLabelForColumnItemDelegate(this, view));
    m_eventProcessor = events;
}

void CGrid::applyHeaderStyle() {
    if (!isWindow()) return;
    const QString name = header()->objectName();
    // The header's background: the colour in the middle of the skin's header image.
    QString background;
    if (!m_headerBackgroundImage.isNull()) {
        const QImage image = m_headerBackgroundImage.getPixmap().toImage();
        if (!image.isNull()) {
            const QColor colour = image.pixelColor(image.width() / 2, image.height() / 2);
            background = QStringLiteral("*#%1 { background: #%2; }")
                             .arg(name, QString::asprintf("%08X", static_cast<unsigned>(colour.rgba())));
        }
    }
    const unsigned padding = static_cast<unsigned>(m_headerTextPadding);
    header()->setStyleSheet(
        QStringLiteral("*#%1::section { border: default;padding-left: %2px;padding-right: %3px; }%4")
            .arg(name)
            .arg(padding)
            .arg(padding)
            .arg(background));
}

void CGrid::setHeaderTextPadding(int padding) {
    if (padding == m_headerTextPadding) return;
    m_headerTextPadding = padding;
    if (!isWindow()) return;
    if (padding != -1) {
        applyHeaderStyle();
    } else {
        header()->setStyleSheet(QString());
    }
    applyTextStyle();
    repaint();
}

void CGrid::addColumn(const CStringUtf8& title, const CStringUtf8& name, int width, int alignment, int iconsAlignment,
                      std::uint32_t textColor, bool bold) {
    m_columns.push_back(CGridColumnInfo{title, name, width, alignment, iconsAlignment, textColor, bold});
    if (m_model != nullptr) {
        m_model->layoutChanged();
        m_model->sizeColumnSection(static_cast<int>(m_columns.size()) - 1);
    }
    if (m_sortColumn.empty()) m_sortColumn = name;
    if (isWindow()) {
        tableView()->setAttribute(Qt::WA_MouseTracking,
                                  m_eventProcessor != nullptr && m_eventProcessor->gridMouseTracking(this));
    }
}

std::vector<CStringUtf8> CGrid::getColumnNames() const {
    std::vector<CStringUtf8> names;
    for (const CGridColumnInfo& column : m_columns) names.push_back(column.name);
    return names;
}

int CGrid::columnIndex(const CStringUtf8& name) const {
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

CStringUtf8 CGrid::getColumnTitle(const CStringUtf8& name) const {
    const int index = columnIndex(name);
    return index < 0 ? CStringUtf8() : m_columns[static_cast<std::size_t>(index)].title;
}

void CGrid::setColumnTitle(const CStringUtf8& name, const CStringUtf8& title) {
    const int index = columnIndex(name);
    if (index < 0) return;
    m_columns[static_cast<std::size_t>(index)].title = title;
    if (m_model != nullptr) m_model->sizeColumnSection(index);
}

int CGrid::getColumnAlignment(const CStringUtf8& name) const {
    const int index = columnIndex(name);
    return index < 0 ? 2 : m_columns[static_cast<std::size_t>(index)].alignment;
}

std::uint32_t CGrid::getColumnTextColor(const CStringUtf8& name) const {
    const int index = columnIndex(name);
    return index < 0 ? getFont().getColor() : m_columns[static_cast<std::size_t>(index)].textColor;
}

int CGrid::getColumnWidth(int index) const {
    // Forms ask for the widths of columns that a skin may not define; such a
    // column gets a default instead of an exception in GUI code.
    if (index < 0 || index >= static_cast<int>(m_columns.size())) return kDefaultColumnWidth;
    return m_columns[static_cast<std::size_t>(index)].width;
}

int CGrid::getColumnWidth(const CStringUtf8& name) const { return getColumnWidth(columnIndex(name)); }

void CGrid::setColumnWidth(int index, int width) {
    if (index < 0 || index >= static_cast<int>(m_columns.size())) return;
    m_columns[static_cast<std::size_t>(index)].width = width;
}

void CGrid::setColumnWidth(const CStringUtf8& name, int width) { setColumnWidth(columnIndex(name), width); }

int CGrid::getSectionSize(int index) const { return isWindow() ? header()->sectionSize(index) : 0; }

int CGrid::getSectionSize(const CStringUtf8& name) const {
    const int index = columnIndex(name);
    return index < 0 ? 0 : getSectionSize(index);
}

void CGrid::resizeSection(int index, int size) {
    if (!isWindow()) return;
    const QSignalBlocker block(tableView());
    header()->resizeSection(index, size);
}

void CGrid::resizeSection(const CStringUtf8& name, int size) {
    const int index = columnIndex(name);
    if (index >= 0) resizeSection(index, size);
}

CGridImageInfo CGrid::findImage(const CStringUtf8& name) const {
    for (const CGridImageInfo& image : m_imageCatalogue) {
        if (image.name == name) return image;
    }
    return CGridImageInfo();
}

std::shared_ptr<CImage> CGrid::getColumnBackgroundImage(int column) const {
    const auto it = m_columnImages.find(column);
    return it == m_columnImages.end() ? nullptr : it->second;
}

void CGrid::setCellTextPadding(int padding) {
    if (padding == m_cellTextPadding) return;
    m_cellTextPadding = padding;
    if (isWindow()) repaint();
}

void CGrid::setHeaderFont(const CFont& font) {
    m_headerFont = font;
    if (!isWindow()) return;
    {
        CWidgetControl wrapper(header(), false);
        wrapper.setFont(m_headerFont);
    }
    applyTextStyle();
}

void CGrid::setRowHeight(int height) {
    m_rowHeight = height;
    if (height >= 1 && isWindow()) tableView()->verticalHeader()->setDefaultSectionSize(height);
}

int CGrid::getRowHeight() const { return isWindow() ? tableView()->verticalHeader()->defaultSectionSize() : 0; }

void CGrid::setHeaderHeight(int height) {
    m_headerHeight = height;
    applyHeaderHeight(height);
}

void CGrid::applyHeaderHeight(int height) {
    if (height >= 1 && isWindow() && getFont().getQFont().pixelSize() <= height) {
        header()->setFixedHeight(height);
        applyTextStyle();
    }
}

int CGrid::getHeaderHeight() const { return isWindow() ? header()->height() : 0; }

void CGrid::applyRowHeight(int height) {
    if (isWindow()) tableView()->verticalHeader()->setDefaultSectionSize(height);
}

void CGrid::setHeaderVisible(bool show) {
    if (!isWindow()) return;
    QHeaderView* headerView = header();
    if (headerView->isHidden() == !show) return;
    if (show) {
        headerView->show();
        headerView->setSectionResizeMode(QHeaderView::Interactive);
    } else {
        headerView->setSectionResizeMode(QHeaderView::Fixed);
        headerView->hide();
    }
    applyTextStyle();
}

bool CGrid::isSortIndicatorShown() const { return isWindow() && header()->isSortIndicatorShown(); }

void CGrid::setSortIndicatorShown(bool shown) {
    if (isWindow()) header()->setSortIndicatorShown(shown);
}

void CGrid::setSpaceBetweenIcons(int space) {
    if (space == m_spaceBetweenIcons) return;
    m_spaceBetweenIcons = space;
    if (isWindow()) repaint();
}

void CGrid::setRowSelectionTextColor(std::uint32_t colour) {
    m_selectionTextColor = colour;
    if (isWindow()) repaint();
}

void CGrid::setHeaderGradient(CGradient* gradient) { m_headerGradient.reset(gradient); }

void CGrid::repaintHeader() {
    if (isWindow()) header()->viewport()->update();
}

void CGrid::setHeaderBackgroundImage(const CImage& image) {
    m_headerBackgroundImage = image;
    repaintHeader();
}

void CGrid::setHeaderFaceImages(const CImageMatrix& images) {
    m_headerFaceImages = images;
    repaintHeader();
}

void CGrid::setSortIndicatorImages(const CImageMatrix& images) {
    m_sortIndicatorImages = images;
    repaintHeader();
}

void CGrid::setSectionSeparatorImages(const CImageMatrix& images) {
    m_sectionSeparatorImages = images;
    repaintHeader();
}

bool CGrid::applyHeaderGradient() {
    if (m_headerGradient == nullptr || m_headerGradient->isEmpty() || !isWindow()) return false;
    QString style = QStringLiteral("*#%1::section { background-color: %2;border: none;%3")
                        .arg(header()->objectName(), detail_grid::toQ(m_headerGradient->toStyleSheet()),
                             m_sectionSeparator ? QStringLiteral("border-left: 1px solid #b9b9b9;") : QString());
    if (m_headerTextPadding != -1) {
        style += QStringLiteral("padding-left: %1px;padding-right: %2px;").arg(m_headerTextPadding).arg(m_headerTextPadding);
    }
    style += QStringLiteral(" }");
    header()->setStyleSheet(style);
    applyTextStyle();
    return true;
}

void CGrid::setRowSelectionColor(std::uint32_t colour) {
    m_selectionColor = colour;
    if (isWindow()) repaint();
}

void CGrid::setRowBorderLineColor(std::uint32_t colour) {
    m_rowBorderLineColor = colour;
    if (isWindow()) repaint();
}

void CGrid::setBackgroundColor(std::uint32_t colour) {
    m_backgroundColor = colour;
    m_backgroundColorSet = true;
    if (isWindow()) applyTextStyle();
}

int CGrid::getRowCount() const {
    return m_eventProcessor != nullptr ? m_eventProcessor->gridRowCount(const_cast<CGrid*>(this)) : 0;
}

int CGrid::getSelectedRow() const {
    if (!isWindow() || tableView()->selectionModel() == nullptr) return -1;
    const QModelIndexList rows = tableView()->selectionModel()->selectedRows(0);
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CGrid::setSelectedRow(int row) {
    if (!isWindow() || row == getSelectedRow()) return;
    QTableView* view = tableView();
    const QSignalBlocker blockView(view);
    QItemSelectionModel* selection = view->selectionModel();
    if (selection == nullptr) return;
    const QSignalBlocker blockSelection(selection);
    if (row < 0) {
        view->clearSelection();
    } else if (m_model != nullptr) {
        selection->select(m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    view->viewport()->update();
}

void CGrid::setSortColumn(const CStringUtf8& name, bool ascending) {
    m_sortColumn = name;
    m_ascending = ascending;
    clearSelection();
    applySortOrder();
}

void CGrid::applySortOrder() {
    if (!isWindow() || m_model == nullptr) return;
    QHeaderView* headerView = header();
    const bool sorting = !m_sortColumn.empty() && m_eventProcessor != nullptr && m_eventProcessor->gridSortEnabled(this) &&
                         headerView != nullptr;
    if (!sorting) {
        m_model->refresh();
        if (headerView != nullptr) headerView->setSortIndicatorShown(false);
        return;
    }
    const Qt::SortOrder order = m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    if (!headerView->isSortIndicatorShown()) {
        const int index = columnIndex(m_sortColumn);
        if (index < 0) return;
        headerView->setSortIndicator(index, order);
        headerView->setSortIndicatorShown(true);
        return;
    }
    m_model->sort(columnIndex(m_sortColumn), order);
}

void CGrid::ensureRowVisible(int row) {
    if (!isWindow() || m_model == nullptr) return;
    const QSignalBlocker block(tableView());
    tableView()->scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
}

CPosition CGrid::getCellTextRect(int row, const CStringUtf8& name) {
    CPosition rect = getPosition();
    for (const CGridColumnInfo& column : m_columns) {
        const int size = getSectionSize(columnIndex(column.name));
        if (column.name == name) {
            rect.width = size;
            break;
        }
        rect.x += size;
    }
    if (!header()->isHidden()) rect.y += header()->frameGeometry().height();
    const int d = tableView()->verticalHeader()->defaultSectionSize();
    if (m_eventProcessor == nullptr || !m_eventProcessor->gridHasRowHeights(this)) {
        rect.y += d * row - 1;
        rect.height = d;
    } else {
        for (int i = 0; i <= row; ++i) {
            int h = m_eventProcessor->gridRowHeight(this, i, d);
            if (h < 0) h = d;
            if (i < row) {
                rect.y += h;
            } else {
                rect.height = h;
            }
        }
    }
    if (m_eventProcessor != nullptr) {
        const CStringUtf8 text = m_eventProcessor->gridRowColData(this, row, name);
        const CFont font = m_eventProcessor->gridCellFont(this, row, columnIndex(name), getFont());
        rect.width = getTextSize(text, rect.width, &font).width;
    }
    const CPosition frame = getFramePosition();
    rect.x += frame.left();
    rect.y += frame.top();
    return rect;
}

void CGrid::setFont(const CFont& font) {
    CWidgetControl::setFont(font);
    if (m_rowHeight < 1 && isWindow()) {
        const CFont& current = getFont();
        tableView()->verticalHeader()->setDefaultSectionSize(
            static_cast<int>(current.getSize() * 0.5 + current.getQFont().pixelSize()));
    }
}

void CGrid::updatePosition() {
    CWidgetControl::updatePosition();
    fitImagesToPosition(m_images, m_position);
}

TSavedParams CGrid::saveParams(std::uint32_t flags) {
    const bool live = isWindow();
    int selected = -1;
    int headerHeight = 24;
    if (live) {
        m_columns.clear();
        m_columnImages.clear();
        m_imageCatalogue.clear();
        selected = getSelectedRow();
        headerHeight = header()->height();
    }
    TSavedParams params = CWidgetControl::saveParams(flags);
    if (params.empty()) return params;
    params.emplace_front(selected);
    params.emplace_front(headerHeight);
    return params;
}

void CGrid::postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) {
    int headerHeight = 24;
    int selected = -1;
    if (!params.empty()) {
        headerHeight = takeFrontSavedParam<int>(params);
        selected = takeFrontSavedParam<int>(params);
    }
    CWidgetControl::postCreateControlAndRestoreParams(object, ctrlId, params);
    if (!isWindow()) return;
    // Inside create the model comes later; a grid given a new table view
    // with its model kept gets its row back.
    if (m_model != nullptr && selected != getSelectedRow()) setSelectedRow(selected);
    // The header keeps the height it had, unless the grid's font no longer fits it.
    if (headerHeight != header()->height() && getFont().getQFont().pixelSize() <= headerHeight) {
        header()->setFixedHeight(headerHeight);
        applyTextStyle();
    }
    if (m_headerFont.getQFont() != header()->font()) setHeaderFont(m_headerFont);
}

CStringUtf8 CGrid::buildStyleSheet() const {
    CStringUtf8 sheet = CWidgetWindow::buildStyleSheet();
    if (m_backgroundColorSet) {
        sheet.append(tvl::base::formatArg(CStringUtf8("background-color: %1; }"),
                                          Poker::utils::colorToCss(m_backgroundColor, true)));
    }
    return sheet;
}

QtTableDataModel::QtTableDataModel(CGrid* grid) : QAbstractTableModel(nullptr), m_grid(grid) {}

int QtTableDataModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || m_grid->eventProcessor() == nullptr) return 0;
    return m_grid->eventProcessor()->gridRowCount(m_grid);
}

int QtTableDataModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_grid->columns().size());
}

QVariant QtTableDataModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int column = index.column();
    IGridEvents* events = m_grid->eventProcessor();
    if (!index.isValid() || row < 0 || column < 0 || index.model() == nullptr || events == nullptr) return QVariant();
    if (row >= events->gridRowCount(m_grid) || column >= columnCount()) return QVariant();
    const CGridColumnInfo& info = m_grid->columns()[static_cast<std::size_t>(column)];
    switch (role) {
        case Qt::DisplayRole:
            return detail_grid::toQ(events->gridRowColData(m_grid, row, info.name).replace('\n', ' '));
        case Qt::ToolTipRole:
            return detail_grid::toQ(events->gridCellToolTip(m_grid, row, info.name));
        case Qt::FontRole: {
            CFont font(m_grid->getFont());
            font.setBold(info.bold);
            return events->gridCellFont(m_grid, row, column, font).getQFont();
        }
        case Qt::TextAlignmentRole:
            return detail_grid::alignmentFlags(info.alignment);
        case Qt::BackgroundRole: {
            const std::uint32_t colour = events->gridCellBackgroundColor(m_grid, row, column, 0);
            if ((colour >> 24) == 0) return QVariant();
            return QBrush(toQColor(colour), Qt::SolidPattern);
        }
        case Qt::ForegroundRole:
            return QBrush(toQColor(events->gridCellTextColor(m_grid, row, column, info.textColor)), Qt::SolidPattern);
        case Qt::UserRole:
            return info.iconsAlignment;
        case Qt::UserRole + 1: {
            QVariantList list;
            for (const CGridImageInfo& image : events->gridCellImages(m_grid, row, info.name)) {
                list.append(QVariant(QVariantList{detail_grid::toQ(image.name), detail_grid::toQ(image.toolTip)}));
            }
            return list;
        }
        default:
            return QVariant();
    }
}

QVariant QtTableDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return QVariant();
    const CGridColumnInfo& info = m_grid->columns()[static_cast<std::size_t>(section)];
    switch (role) {
        case Qt::DisplayRole:
            return detail_grid::toQ(info.title);
        case Qt::ToolTipRole:
            return m_grid->eventProcessor() != nullptr
                       ? detail_grid::toQ(m_grid->eventProcessor()->gridHeaderToolTip(m_grid, info.name))
                       : QVariant();
        case Qt::TextAlignmentRole:
            return detail_grid::alignmentFlags(info.alignment);
        case Qt::ForegroundRole:
            return QBrush(toQColor(m_grid->getHeaderFont().getColor()), Qt::SolidPattern);
        case Qt::SizeHintRole:
            return QSize(info.width, 2 * m_grid->getHeaderFont().getQFont().pixelSize());
        default:
            return QVariant();
    }
}

void QtTableDataModel::sort(int, Qt::SortOrder) {
    if (m_grid->eventProcessor() != nullptr) {
        m_grid->eventProcessor()->gridSort(m_grid, m_grid->getSortColumn(), m_grid->isAscending());
    }
    refresh();
}

void QtTableDataModel::refresh() {
    IGridEvents* events = m_grid->eventProcessor();
    if (events != nullptr) events->gridBeginReload(m_grid);
    // Read from the selection itself: when the rows shrank before the reload,
    // the selected row may already lie beyond the model's row count.
    int remembered = -1;
    QItemSelectionModel* selection = m_grid->isWindow() ? m_grid->tableView()->selectionModel() : nullptr;
    if (selection != nullptr && !selection->selection().isEmpty()) remembered = selection->selection().first().top();
    beginResetModel();
    endResetModel();
    if (!m_sectionsSized) {
        for (int i = 0; i < columnCount(); ++i) sizeColumnSection(i);
        m_sectionsSized = true;
    }
    const int count = rowCount();
    if (events != nullptr && events->gridHasRowHeights(m_grid) && count >= 1) {
        QHeaderView* vertical = m_grid->tableView()->verticalHeader();
        for (int i = 0; i < count; ++i) {
            const int height = events->gridRowHeight(m_grid, i, vertical->defaultSectionSize());
            if (height >= 0) vertical->resizeSection(i, height);
        }
    }
    const int row = remembered < count ? remembered : count - 1;
    if (row >= 0) m_grid->setSelectedRow(row);
    if (events != nullptr) {
        events->gridSelectionChanged(m_grid, row, -1);
        events->gridEndReload(m_grid);
    }
}

void QtTableDataModel::sizeColumnSection(int column) {
    if (!m_grid->isWindow()) return;
    m_grid->header()->resizeSection(column, m_grid->getColumnWidth(column));
}

QtCustomTableView::QtCustomTableView(CGrid* grid, QWidget* parent) : QTableView(parent), m_grid(grid) {}

QtCustomTableView::~QtCustomTableView() { disconnect(this, nullptr, this, nullptr); }

void QtCustomTableView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    if (model == nullptr) return;
    connect(horizontalHeader(), SIGNAL(sortIndicatorChanged(int, Qt::SortOrder)), this,
            SLOT(onSortIndicatorChanged(int, Qt::SortOrder)));
    connect(selectionModel(), SIGNAL(selectionChanged(QItemSelection, QItemSelection)), this,
            SLOT(onSelectionChanged(QItemSelection, QItemSelection)));
    connect(this, SIGNAL(clicked(QModelIndex)), this, SLOT(onClicked(QModelIndex)));
    connect(this, SIGNAL(doubleClicked(QModelIndex)), this, SLOT(onDoubleClicked(QModelIndex)));
}

void QtCustomTableView::mouseMoveEvent(QMouseEvent* event) {
    QAbstractItemView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->localPos().toPoint());
    if (index.isValid()) update(index);
}

void QtCustomTableView::onSortIndicatorChanged(int section, Qt::SortOrder order) {
    if (m_grid == nullptr || section < 0 || section >= static_cast<int>(m_grid->columns().size())) return;
    const CGridColumnInfo& column = m_grid->columns()[static_cast<std::size_t>(section)];
    if (!column.title.empty()) {
        m_grid->setSortState(column.name, order == Qt::AscendingOrder);
        m_grid->clearSelection();
        if (m_grid->model() != nullptr) m_grid->model()->sort(section, order);
        return;
    }
    const int index = m_grid->columnIndex(m_grid->getSortColumn());
    if (index >= 0) {
        horizontalHeader()->setSortIndicator(index, m_grid->isAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

void QtCustomTableView::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (m_grid == nullptr || m_grid->eventProcessor() == nullptr) return;
    const int newRow = selected.isEmpty() ? -1 : selected.first().topLeft().row();
    const int oldRow = deselected.isEmpty() ? -1 : deselected.first().topLeft().row();
    if (newRow != oldRow) m_grid->eventProcessor()->gridSelectionChanged(m_grid, newRow, oldRow);
}

void QtCustomTableView::onClicked(const QModelIndex& index) {
    if (m_grid == nullptr || m_grid->eventProcessor() == nullptr) return;
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    const QRect rect = visualRect(index);
    const QPoint offset = rect.contains(cursor) ? cursor - rect.topLeft() : QPoint(0, 0);
    m_grid->eventProcessor()->gridCellClicked(m_grid, index.row(), index.column(), CPoint(offset.x(), offset.y()));
}

void QtCustomTableView::onDoubleClicked(const QModelIndex& index) {
    if (m_grid == nullptr || m_grid->eventProcessor() == nullptr) return;
    m_grid->eventProcessor()->gridCellDoubleClicked(m_grid, index.row(), index.column());
}

QtCustomHeaderView::QtCustomHeaderView(CGrid* grid, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_grid(grid) {}

int QtCustomHeaderView::positionOf(const QMouseEvent* event) const {
    return static_cast<int>(std::lround(orientation() == Qt::Horizontal ? event->localPos().x() : event->localPos().y()));
}

void QtCustomHeaderView::mousePressEvent(QMouseEvent* event) {
    if (event == nullptr) return;
    m_pressed = logicalIndexAt(positionOf(event));
    QHeaderView::mousePressEvent(event);
    updateSection(m_pressed);
    if (QWidget::mouseGrabber() == nullptr && viewport() != nullptr) {
        viewport()->grabMouse();
        m_grabbed = true;
    }
}

void QtCustomHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    if (event == nullptr) return;
    if (m_grabbed) {
        m_grabbed = false;
        if (QWidget::mouseGrabber() == viewport()) viewport()->releaseMouse();
    }
    const int pressed = m_pressed;
    if (pressed >= 0) {
        const int section = logicalIndexAt(positionOf(event));
        if (section == pressed && event->button() == Qt::LeftButton && isSortIndicatorShown()) {
            const int x = static_cast<int>(std::lround(event->localPos().x()));
            const int left = sectionPosition(section);
            const int size = sectionSize(section);
            // Clicks within 4 pixels of an edge belong to resizing.
            if (x > left + 4 && x < left + size - 4) {
                const Qt::SortOrder order =
                    sortIndicatorSection() == section && sortIndicatorOrder() == Qt::AscendingOrder
                        ? Qt::DescendingOrder
                        : Qt::AscendingOrder;
                setSortIndicator(section, order);
                if (model() != nullptr) model()->sort(section, order);
            }
        }
    }
    QHeaderView::mouseReleaseEvent(event);
    if (pressed >= 0) {
        m_pressed = -1;
        updateSection(pressed);
    }
}

void QtCustomHeaderView::mouseMoveEvent(QMouseEvent* event) {
    if (event == nullptr) return;
    m_hovered = logicalIndexAt(positionOf(event));
    QHeaderView::mouseMoveEvent(event);
}

void QtCustomHeaderView::leaveEvent(QEvent* event) {
    if (event == nullptr) return;
    m_hovered = -1;
    QWidget::leaveEvent(event);
}

void QtCustomHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const CImage& background = m_grid->m_headerBackgroundImage;
    if (background.isNull() || m_grid->m_headerFaceImages.isEmpty() || m_grid->m_sortIndicatorImages.isEmpty() ||
        m_grid->m_sectionSeparatorImages.isEmpty()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->setFont(font());
    painter->setPen(toQColor(m_grid->getHeaderFont().getColor()));
    const QString text =
        model() != nullptr ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    QRect textRect = rect;
    const int padding = m_grid->getHeaderTextPadding();
    if (padding != -1) textRect.adjust(padding, 0, -padding, 0);
    const std::vector<CGridColumnInfo>& columns = m_grid->columns();
    const int alignment = logicalIndex >= 0 && logicalIndex < static_cast<int>(columns.size())
                              ? columns[static_cast<std::size_t>(logicalIndex)].alignment
                              : 1;
    int flags;
    if (alignment == 0) {
        flags = Qt::AlignLeft | Qt::AlignVCenter;
        if (padding == -1) textRect.setLeft(textRect.left() + 4);
    } else if (alignment == 2) {
        flags = Qt::AlignRight | Qt::AlignVCenter;
    } else {
        flags = Qt::AlignHCenter | Qt::AlignVCenter;
    }
    const CImageMatrix& faces = m_grid->m_headerFaceImages;
    const int faceColumn = faces.cols() >= 2 ? logicalIndex : 0;
    const CImage* face = &background;
    if (isSortIndicatorShown() && logicalIndex == m_pressed && faces.rows() > 0 && faceColumn < faces.cols()) {
        face = &faces.imageAt(faceColumn, 0);
    } else if (isSortIndicatorShown() && logicalIndex == m_hovered && faces.rows() > 1 && faceColumn < faces.cols()) {
        face = &faces.imageAt(faceColumn, 1);
    }
    if (!face->isNull()) painter->drawPixmap(rect, face->getPixmap());

    const QFontMetrics metrics(font());
    int w = metrics.horizontalAdvance(text) + metrics.horizontalAdvance(QLatin1Char(' '));
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        const CImageMatrix& sorts = m_grid->m_sortIndicatorImages;
        const int row = sortIndicatorOrder() == Qt::DescendingOrder && sorts.rows() > 1 ? 1 : 0;
        const CImage& indicator = sorts.imageAt(0, row);
        const int iw = indicator.width();
        const int ih = indicator.height();
        const int W = textRect.right() + 1 - textRect.left();
        if (w > W - 2 * iw) w = W - 2 * iw;
        int x;
        if (alignment == 0) {
            x = textRect.left() + w + iw;
            textRect.setRight(textRect.left() + w - 1);
        } else if (alignment == 1) {
            x = textRect.left() + (w + W) / 2 + iw;
        } else {
            x = textRect.right() + 1 - w - 2 * iw;
            textRect.setLeft(textRect.right() + 1 - w);
        }
        const int y = rect.top() + (rect.height() - ih) / 2;
        if (!indicator.isNull()) painter->drawPixmap(QRect(x, y, iw, ih), indicator.getPixmap());
    }
    painter->drawText(textRect, flags, metrics.elidedText(text, Qt::ElideRight, w));

    if (count() < 1) return;
    const CImage& separator = m_grid->m_sectionSeparatorImages.imageAt(0, 0);
    if (separator.isNull()) return;
    const int sw = separator.width();
    const int sh = separator.height();
    const int y = rect.top() + (rect.height() - sh) / 2;
    const bool last = visualIndex(logicalIndex) == count() - 1;
    const bool first = visualIndex(logicalIndex) == 0;
    const QPixmap pixmap = separator.getPixmap();
    const qreal ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
    auto part = [&](int x, int width) {
        return pixmap.copy(QRect(QPointF(x * ratio, 0).toPoint(), QSizeF(width * ratio, sh * ratio).toSize()));
    };
    if (sw < 2) {
        if (!last) painter->drawPixmap(QRect(rect.right() - sw, y, sw, sh), pixmap);
    } else {
        if (!last) painter->drawPixmap(QRect(rect.right() - sw / 2, y, sw / 2, sh), part(0, sw / 2 - 1));
        if (!first) painter->drawPixmap(QRect(rect.left(), y, sw / 2 + 1, sh), part(sw / 2, sw / 2));
    }
}

QtCustomLabelForColumnItemDelegate::QtCustomLabelForColumnItemDelegate(CGrid* grid, QObject* parent)
    : QItemDelegate(parent), m_grid(grid) {}

std::vector<CGridImageInfo> QtCustomLabelForColumnItemDelegate::cellImages(const QModelIndex& index) const {
    std::vector<CGridImageInfo> result;
    if (index.model() == nullptr) return result;
    const QVariantList list = index.data(Qt::UserRole + 1).toList();
    const std::vector<CStringUtf8> names = m_grid->getColumnNames();
    const CStringUtf8 column =
        index.column() >= 0 && index.column() < static_cast<int>(names.size()) ? names[index.column()] : CStringUtf8();
    for (const QVariant& element : list) {
        const QStringList pair = element.toStringList();
        const CStringUtf8 name = Poker::common::fromQString(pair.value(0));
        if (name.empty()) continue;
        CGridImageInfo entry = m_grid->findImage(name);
        entry.name = name;
        if (m_grid->eventProcessor() != nullptr) {
            m_grid->eventProcessor()->gridAdjustCellImage(m_grid, index.row(), column, entry);
        }
        const QString toolTip = pair.value(1);
        if (!toolTip.isEmpty()) entry.toolTip = Poker::common::fromQString(toolTip);
        result.push_back(entry);
    }
    return result;
}

std::vector<QRect> QtCustomLabelForColumnItemDelegate::layoutCellImages(const std::vector<CGridImageInfo>& entries,
                                                                        const QRect& cell,
                                                                        const QModelIndex& index) const {
    std::vector<QRect> result;
    const unsigned alignment = index.model() != nullptr ? index.data(Qt::UserRole).toUInt() : 0;
    const int gap = m_grid->m_spaceBetweenIcons;
    int offset = 0;
    for (const CGridImageInfo& entry : entries) {
        if (entry.image == nullptr || entry.image->isNull()) {
            result.emplace_back();
            continue;
        }
        const int iw = entry.image->width();
        const int ih = entry.image->height();
        int x;
        if (alignment == 1) {
            x = cell.left() + (cell.right() + 1 - cell.left() - iw) / 2;
        } else if (alignment == 0) {
            x = cell.left() + offset + gap;
        } else {
            x = cell.right() - (iw + offset) - gap;
        }
        const int y = (cell.top() + cell.bottom()) / 2 - ih / 2;
        result.emplace_back(x, y, iw, ih);
        offset += iw + gap;
    }
    return result;
}

bool QtCustomLabelForColumnItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (m_grid->isWindow()) {
        const std::vector<CGridImageInfo> entries = cellImages(index);
        const std::vector<QRect> places = layoutCellImages(entries, option.rect, index);
        if (!entries.empty() && entries.size() == places.size()) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].image == nullptr || entries[i].image->isNull() || !places[i].contains(event->pos())) {
                    continue;
                }
                if (entries[i].toolTip.empty()) break;
                // Shown as plain text unless the grid shows the client's own rich text.
                QString tip = Poker::common::toQString(entries[i].toolTip);
                if (!m_grid->isOwnRichText()) {
                    tip = QStringLiteral("<p style='white-space:pre'>%1</p>").arg(tip.toHtmlEscaped());
                }
                QToolTip::showText(event->globalPos(), tip, nullptr);
                event->ignore();
                return true;
            }
        }
    }
    event->ignore();
    return QAbstractItemDelegate::helpEvent(event, view, option, index);
}

void QtCustomLabelForColumnItemDelegate::drawFocus(QPainter* painter, const QStyleOptionViewItem& option,
                                                   const QRect& rect) const {
    if (m_grid->m_drawFocus) QItemDelegate::drawFocus(painter, option, rect);
}

void QtCustomLabelForColumnItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const {
    if (!m_grid->isWindow()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem working(option);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    if (selected && m_grid->m_selectionColor != 0) {
        working.palette.setBrush(QPalette::All, QPalette::Highlight, QBrush(toQColor(m_grid->m_selectionColor)));
    }
    if (selected && m_grid->m_selectionTextColor != 0) {
        working.palette.setBrush(QPalette::All, QPalette::HighlightedText,
                                 QBrush(toQColor(m_grid->m_selectionTextColor)));
    }
    const int row = index.row();
    if (!m_grid->hasColumnBackgroundImages()) {
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.isValid() && !background.isNull()) {
            painter->fillRect(working.rect, background.value<QBrush>());
        } else if (m_grid->m_oddRowColorSet && (row % 2) == 1) {
            painter->fillRect(working.rect, toQColor(m_grid->m_oddRowColor));
        } else if (m_grid->m_evenRowColorSet && (row % 2) == 0) {
            painter->fillRect(working.rect, toQColor(m_grid->m_evenRowColor));
        }
    } else if (selected) {
        painter->fillRect(working.rect, working.palette.brush(QPalette::Current, QPalette::Highlight));
    } else if (std::shared_ptr<CImage> image = m_grid->getColumnBackgroundImage(index.column())) {
        painter->drawPixmap(working.rect, image->getPixmap());
    } else {
        painter->fillRect(working.rect, Qt::white);
    }
    QStyleOptionViewItem text(working);
    const int padding = m_grid->getCellTextPadding();
    if (padding != -1) {
        if (selected) painter->fillRect(working.rect, working.palette.brush(QPalette::Current, QPalette::Highlight));
        text.rect.adjust(padding, 0, -padding, 0);
    }
    text.state &= ~QStyle::State_HasFocus;
    const QString display = index.data(Qt::DisplayRole).toString();
    // Cells show the server's data (table and player names): only a grid
    // marked as showing the client's own rich text renders markup.
    if (m_grid->isOwnRichText() && CControlText::isMarkup(display)) {
        QTextDocument document;
        document.setHtml(display);
        if (selected) document.setPlainText(document.toPlainText());
        document.setDefaultFont(index.data(Qt::FontRole).value<QFont>());
        QColor colour = selected ? working.palette.color(QPalette::Current, (option.state & QStyle::State_Active)
                                                                                ? QPalette::HighlightedText
                                                                                : QPalette::WindowText)
                                 : index.data(Qt::ForegroundRole).value<QBrush>().color();
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setBrush(QPalette::All, QPalette::Text, QBrush(colour, Qt::SolidPattern));
        painter->save();
        QRectF bounds;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            bounds = bounds.united(document.documentLayout()->blockBoundingRect(block));
        }
        const int w = static_cast<int>(std::round(bounds.width()));
        const int h = static_cast<int>(std::round(bounds.height()));
        QRect target = text.rect.translated(0, -static_cast<int>(document.documentMargin()));
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        if (alignment.isValid()) {
            const int a = alignment.toInt();
            if (!(a & Qt::AlignTop)) {
                target.setTop((a & Qt::AlignVCenter) ? target.top() + (target.bottom() + 1 - target.top() - h) / 2
                                                     : target.bottom() + 1 - h);
            }
            if (!(a & Qt::AlignLeft)) {
                target.setLeft((a & Qt::AlignHCenter) ? target.left() + (target.right() + 1 - target.left() - w) / 2
                                                      : target.right() + 1 - w);
            }
        }
        painter->translate(target.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), QPoint(target.right() - target.left(), target.bottom() - target.top())),
                             Qt::ReplaceClip);
        document.documentLayout()->draw(painter, context);
        painter->restore();
    } else {
        QItemDelegate::paint(painter, text, index);
    }
    const std::vector<CGridImageInfo> entries = cellImages(index);
    const std::vector<QRect> places = layoutCellImages(entries, working.rect, index);
    if (!entries.empty() && entries.size() == places.size()) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].image != nullptr && !entries[i].image->isNull()) {
                painter->drawPixmap(places[i], entries[i].image->getPixmap());
            }
        }
    }
    if (row != 0 && m_grid->m_rowBorderLineColor != 0) {
        painter->setPen(toQColor(m_grid->m_rowBorderLineColor));
        painter->drawLine(working.rect.topLeft(), working.rect.topRight());
    }
}

}  // namespace scl
}  // namespace Poker
