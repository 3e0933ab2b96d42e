#include "scl/private/Quick/sclquicklistview.h"

#include <algorithm>
#include <climits>

#include <QtCore/QMetaObject>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QFontMetrics>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclposition.h"
#include "scl/private/Quick/QtQuickImageProvider.h"
#include "scl/private/Quick/sclquicklistviewmodel.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/itouchedlistview.h"
#include "scl/ui/iwindow.h"

static void sclQuickItemsInitResources() { Q_INIT_RESOURCE(sclquickitems); }

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_quicklistview {

constexpr int kPressDelayMs = 200;
constexpr int kClickDelayMs = 20;
constexpr int kClearDelayMs = 500;
constexpr int kOrientationHorizontal = 1;
constexpr int kOrientationVertical = 2;

// Depth-first search by object name over child items and plain children
// (animators and repeaters are QObject children, delegates child items).
QObject* findDescendant(QObject* root, const QString& name) {
    if (root == nullptr) return nullptr;
    for (QObject* child : root->children()) {
        if (child->objectName() == name) return child;
    }
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == name) return child;
        }
        for (QQuickItem* child : item->childItems()) {
            if (QObject* found = findDescendant(child, name)) return found;
        }
    }
    for (QObject* child : root->children()) {
        if (qobject_cast<QQuickItem*>(child) != nullptr) continue;
        if (QObject* found = findDescendant(child, name)) return found;
    }
    return nullptr;
}

QQuickItem* repeaterItemAt(QObject* repeater, int index) {
    QQuickItem* result = nullptr;
    if (repeater == nullptr) return nullptr;
    if (!QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem*, result), Q_ARG(int, index))) {
        return nullptr;
    }
    return result;
}

QQuickItem* cellItemAt(QObject* cell, int index) {
    QVariant result;
    if (!QMetaObject::invokeMethod(cell, "cellItemAt", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, index))) {
        return nullptr;
    }
    return qvariant_cast<QQuickItem*>(result);
}

bool callQml(QObject* object, const char* method, const QVariant& first = QVariant(),
             const QVariant& second = QVariant()) {
    if (object == nullptr) return false;
    QVariant result;
    if (!first.isValid()) return QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result));
    if (!second.isValid()) {
        return QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, first));
    }
    return QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, first),
                                     Q_ARG(QVariant, second));
}

int hAlignmentOf(std::uint32_t anchor) { return anchor == 0 ? 1 : anchor == 2 ? 2 : 4; }
int vAlignmentOf(std::uint32_t anchor) { return anchor == 0 ? 32 : anchor == 2 ? 64 : 128; }

void placeItem(QObject* item, const CPosition& rect) {
    item->setProperty("x", rect.left());
    item->setProperty("y", rect.top());
    item->setProperty("width", rect.width);
    item->setProperty("height", rect.height);
}

// A null operand yields the other one.
CPosition unitedRect(const CPosition& a, const CPosition& b) {
    if (a.isNull()) return b;
    if (b.isNull()) return a;
    const int left = std::min(a.left(), b.left());
    const int top = std::min(a.top(), b.top());
    const int right = std::max(a.left() + a.width, b.left() + b.width);
    const int bottom = std::max(a.top() + a.height, b.top() + b.height);
    return CPosition(left, top, right - left, bottom - top, 0, 0);
}

}  // namespace detail_quicklistview

QQmlComponent* QtQuickListView::s_component = nullptr;

QtQuickListView::QtQuickListView(ITouchedListView* listControl)
    : QtQuickControl(dynamic_cast<IControl*>(listControl)), m_list(listControl) {
    // A list that is not also a control cannot be shown.
    Q_ASSERT_X(m_control != nullptr, "QtQuickListView", "the list control must be an IControl");
    if (m_control == nullptr) qFatal("QtQuickListView: the list control is not an IControl");
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QtQuickListView::onTimerFired);
}

QtQuickListView::~QtQuickListView() {
    if (m_timer.isActive()) m_timer.stop();
    delete m_model.data();
}

bool QtQuickListView::createItem(QObject* parent) {
    sclQuickItemsInitResources();
    const bool hadSelection = m_selectedIndex >= 0;
    QtQuickControl::createItem(parent);
    if (!createComponentItem(parent, s_component)) return false;
    QQuickItem* list = listView();
    if (list == nullptr) {
        QQuickItem* created = m_item.data();
        m_item.clear();
        delete created;
        return false;
    }
    applyBackground();
    // A new object starts without a selection; a dropped one is reported.
    if (hadSelection) {
        setSelectedIndex(-1);
    } else {
        m_selectedIndex = -1;
    }
    list->setClip(true);
    if (m_list->m_eventProcessor->listViewHasHeader(m_list)) detail_quicklistview::callQml(list, "createHeader");
    detail_quicklistview::callQml(list, "updateScrollBarsInteractivity", true);
    const QVariant maxVelocity = list->property("maximumFlickVelocity");
    const QVariant factor = list->property("sclVelocityFactor");
    if (maxVelocity.isValid() && factor.isValid()) {
        list->setProperty("maximumFlickVelocity", maxVelocity.toDouble() * factor.toDouble());
    }
    list->setProperty("usePullToRefresh", m_list->m_usePullToRefresh);
    return true;
}

void QtQuickListView::updateItem() { refreshVisibleCells(); }

QQuickItem* QtQuickListView::listView() const {
    if (m_item.isNull()) return nullptr;
    return qobject_cast<QQuickItem*>(detail_quicklistview::findDescendant(m_item.data(), QStringLiteral("listView")));
}

QObject* QtQuickListView::model() {
    if (m_model.isNull()) {
        auto* created = new QtQuickListViewModel(m_list);
        QQmlEngine::setObjectOwnership(created, QQmlEngine::CppOwnership);
        m_model = created;
    }
    return m_model.data();
}

int QtQuickListView::columns() const {
    int result = m_list->m_eventProcessor != nullptr ? m_list->m_eventProcessor->listViewColumnCount(m_list) : 1;
    return result < 1 ? 1 : result;
}

int QtQuickListView::cellCount() const { return m_model.isNull() ? -1 : m_model->m_count; }

int QtQuickListView::cellsInRow(int row) const {
    const int cols = columns();
    const int count = cellCount();
    if (row < 0 || count <= 0) return 0;
    const int remaining = count - cols * row;
    if (remaining <= 0) return 0;
    return std::min(cols, remaining);
}

QQuickItem* QtQuickListView::headerItem() const {
    QQuickItem* list = listView();
    if (list == nullptr) return nullptr;
    return qvariant_cast<QQuickItem*>(list->property("headerItem"));
}

void QtQuickListView::reloadData() {
    QQuickItem* list = listView();
    ITouchedListViewEvents* events = m_list->m_eventProcessor;
    events->listViewWillReloadData(m_list);
    const int count = events->listViewCellCount(m_list);
    const int wanted = m_list->m_isHorizontal ? detail_quicklistview::kOrientationHorizontal
                                              : detail_quicklistview::kOrientationVertical;
    const QVariant current = list->property("orientation");
    const bool orientationChanges = !current.isValid() || current.toInt() != wanted;
    model();
    if (count == m_model->m_count && !orientationChanges) {
        refreshVisibleCells();
    } else {
        const double oldX = list->property("contentX").toDouble();
        const double oldY = list->property("contentY").toDouble();
        m_model->beginResetModel();
        m_model->m_count = count;
        if (orientationChanges) list->setProperty("orientation", wanted);
        m_model->endResetModel();
        if (!orientationChanges) {
            // A list that became shorter than the old position allows ends at its new end.
            auto restore = [list](double saved, const char* posName, double size, double content) {
                const double limit = std::max(size, content);
                const double wantedPos = limit < saved + size ? limit - size : saved;
                if (list->property(posName).toDouble() != wantedPos) list->setProperty(posName, wantedPos);
            };
            restore(oldX, "contentX", list->width(), list->property("contentWidth").toDouble());
            restore(oldY, "contentY", list->height(), list->property("contentHeight").toDouble());
        }
    }
    if (events->listViewHasHeader(m_list)) detail_quicklistview::callQml(list, "updateHeader");
    const bool vertical = !m_list->m_isHorizontal;
    const bool vOverflow = vertical && list->property("contentHeight").toDouble() > list->height();
    const bool hOverflow = !vertical && list->property("contentWidth").toDouble() > list->width();
    detail_quicklistview::callQml(list, "updateScrollBarsPolicy", vOverflow, hOverflow);
    int bounds = 3;
    if (m_list->m_bounceMode == 0) {
        bounds = (vOverflow || hOverflow) ? 3 : 0;
    } else if (m_list->m_bounceMode == 1) {
        bounds = 0;
    }
    int movement = 1;
    if (bounds == 0 && m_list->m_usePullToRefresh) {
        // The list can be pulled (the overshoot is reported) while its content stays put.
        bounds = 3;
        movement = 0;
    }
    list->setProperty("boundsBehavior", bounds);
    list->setProperty("boundsMovement", movement);
    events->listViewDidReloadData(m_list);
}

void QtQuickListView::refreshVisibleCells() {
    QQuickItem* list = listView();
    if (list == nullptr || m_model.isNull()) return;
    const int rows = m_model->rowCount();
    const bool horizontal = m_list->m_isHorizontal;
    QPointF point(list->property("contentX").toDouble() + 1, list->property("contentY").toDouble() + 1);
    if (QQuickItem* header = headerItem()) {
        if (horizontal) {
            point.rx() += header->width();
        } else {
            point.ry() += header->height();
        }
    }
    int first = -1;
    int visited = 0;
    for (;;) {
        QQuickItem* rowItem = nullptr;
        int index = -1;
        if (!QMetaObject::invokeMethod(list, "itemAt", Q_RETURN_ARG(QQuickItem*, rowItem), Q_ARG(qreal, point.x()),
                                       Q_ARG(qreal, point.y())) ||
            !QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, point.x()),
                                       Q_ARG(qreal, point.y())) ||
            rowItem == nullptr || index < 0) {
            break;
        }
        if (first < 0) first = index;
        refreshRowCells(index, rowItem);
        ++visited;
        if (index >= rows - 1) break;
        const double step = horizontal ? rowItem->width() : rowItem->height();
        if (step <= 0) break;
        if (horizontal) {
            point.rx() += step;
        } else {
            point.ry() += step;
        }
    }
    if (first > 0) {
        for (int row = std::max(0, first - visited - visited / 2); row < first; ++row) {
            QQuickItem* rowItem = nullptr;
            if (!QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, rowItem), Q_ARG(int, row)) ||
                rowItem == nullptr) {
                continue;
            }
            refreshRowCells(row, rowItem);
        }
    }
}

void QtQuickListView::refreshRowCells(int row, QQuickItem* rowItem) {
    QObject* colRepeater = detail_quicklistview::findDescendant(rowItem, QStringLiteral("colRepeater"));
    if (colRepeater == nullptr) return;
    const int colCount = colRepeater->property("count").toInt();
    for (int col = 0; col < colCount; ++col) {
        QQuickItem* column = detail_quicklistview::repeaterItemAt(colRepeater, col);
        if (column == nullptr) return;
        QObject* rowRepeater = detail_quicklistview::findDescendant(column, QStringLiteral("rowRepeater"));
        if (rowRepeater == nullptr) return;
        const int cellsCount = rowRepeater->property("count").toInt();
        for (int i = 0; i < cellsCount; ++i) {
            QQuickItem* cell = detail_quicklistview::repeaterItemAt(rowRepeater, i);
            if (cell == nullptr) break;
            if (cell->objectName() == QLatin1String("cell")) prepareCell(cell, row, std::max(col, i));
        }
    }
}

void QtQuickListView::scrollToTop() {
    QQuickItem* list = listView();
    if (list == nullptr) return;
    QQuickItem* header = headerItem();
    const bool horizontal = m_list->m_isHorizontal;
    // The overlay header lies before the content's origin.
    list->setProperty("contentX", header != nullptr && horizontal ? -header->width() : 0.0);
    list->setProperty("contentY", header != nullptr && !horizontal ? -header->height() : 0.0);
}

void QtQuickListView::applyBackground() {
    if (m_item.isNull()) return;
    m_item->setProperty("source", QUrl());
    const CImageMatrix& images = m_list->m_images;
    if (images.isEmpty()) return;
    if (m_list->m_bitmapColumn < 0 || m_list->m_bitmapColumn >= images.cols() || m_list->m_bitmapRow < 0 ||
        m_list->m_bitmapRow >= images.rows()) {
        return;
    }
    const CImage image = fitImageToControl(images.imageAt(m_list->m_bitmapColumn, m_list->m_bitmapRow));
    if (image.isNull()) return;
    m_imageProvider->setImage("bg", image);
    m_item->setProperty("source", m_imageProvider->imageUrl("bg"));
}

void QtQuickListView::clearBackground() {
    if (m_item.isNull()) return;
    m_item->setProperty("source", QUrl());
}

void QtQuickListView::setSelectedIndex(int cellIndex) {
    if (cellIndex == m_selectedIndex) return;
    m_selectedIndex = cellIndex;
    if (QQuickItem* list = listView()) list->setProperty("currentIndex", cellIndex < 0 ? -1 : cellIndex / columns());
    if (cellIndex < 0) m_list->m_eventProcessor->listViewSelectionChanged(m_list, -1, -1);
    refreshVisibleCells();
}

void QtQuickListView::clearSelection() { setSelectedIndex(-1); }

QObject* QtQuickListView::selectedCellAnimator() const {
    QQuickItem* list = listView();
    if (list == nullptr || m_selectedIndex < 0) return nullptr;
    auto* current = qvariant_cast<QQuickItem*>(list->property("currentItem"));
    if (current == nullptr) return nullptr;
    const int position = m_selectedIndex % columns();
    const bool horizontal = m_list->m_isHorizontal;
    QObject* colRepeater = detail_quicklistview::findDescendant(current, QStringLiteral("colRepeater"));
    QQuickItem* column = detail_quicklistview::repeaterItemAt(colRepeater, horizontal ? 0 : position);
    if (column == nullptr) return nullptr;
    QObject* rowRepeater = detail_quicklistview::findDescendant(column, QStringLiteral("rowRepeater"));
    QQuickItem* cell = detail_quicklistview::repeaterItemAt(rowRepeater, horizontal ? position : 0);
    if (cell == nullptr || cell->objectName() != QLatin1String("cell")) return nullptr;
    return detail_quicklistview::findDescendant(cell, QStringLiteral("opacityAnimator"));
}

void QtQuickListView::clearSelectionAnimated(int postSelectedIndex) {
    QObject* animator = selectedCellAnimator();
    if (animator == nullptr) {
        setSelectedIndex(postSelectedIndex);
        return;
    }
    animator->setProperty("sclPostAniSelectedIndex", postSelectedIndex);
    animator->setProperty("running", true);
}

void QtQuickListView::armTimer(int type, int intervalMs) {
    if (m_timer.isActive()) m_timer.stop();
    m_timer.setProperty("sclType", type);
    m_timer.setInterval(intervalMs);
    m_timer.start();
}

int QtQuickListView::pendingEventType() const {
    return m_timer.isActive() ? m_timer.property("sclType").toInt() : 0;
}

void QtQuickListView::clearSelectionDelayed() { armTimer(deClearSelection, detail_quicklistview::kClearDelayMs); }

int QtQuickListView::rowSubCellsCount(int modelIndex) {
    if (m_list->m_isHorizontal) return 1;
    return cellsInRow(modelIndex);
}

int QtQuickListView::colSubCellsCount(int modelIndex) {
    if (!m_list->m_isHorizontal) return 1;
    return cellsInRow(modelIndex);
}

int QtQuickListView::cellDataItemsCount(int modelIndex, int subIndex) {
    if (modelIndex < 0 || subIndex < 0 || columns() * modelIndex + subIndex >= cellCount()) return 0;
    return static_cast<int>(m_list->cellDescFor(modelIndex, subIndex).m_dataItems.size());
}

int QtQuickListView::headerCellsCount() { return columns(); }

int QtQuickListView::headerCellDataItemsCount(int modelIndex) {
    return static_cast<int>(m_list->headerCellDescFor(modelIndex).m_dataItems.size());
}

CPosition QtQuickListView::prepareImageItem(const QString& baseId, int row, int column, const CImage& image,
                                            const CPosition& position, QObject* imageItem) {
    const CStringUtf8 id = Poker::common::fromQString(QStringLiteral("%1-%2-%3").arg(baseId).arg(row).arg(column));
    if (imageItem != nullptr && !image.isNull()) {
        m_imageProvider->setImage(id, image);
        CPosition rect = position;
        auto* window = dynamic_cast<IWindow*>(m_control);
        const bool scale =
            (!rect.widthSet || !rect.heightSet) && window != nullptr && window->isWindow() && m_control->needsStretch();
        const CImageResize resize = scale ? m_control->getImageResize() : CImageResize(CSize(), CSize());
        if (!rect.widthSet) rect.width = scale ? resize.scaleX(image.width()) : image.width();
        if (!rect.heightSet) rect.height = scale ? resize.scaleY(image.height()) : image.height();
        detail_quicklistview::placeItem(imageItem, rect);
        imageItem->setProperty("source", QUrl());
        imageItem->setProperty("source", m_imageProvider->imageUrl(id));
        imageItem->setProperty("visible", true);
        return rect;
    }
    if (imageItem != nullptr) {
        imageItem->setProperty("visible", false);
        imageItem->setProperty("source", QUrl());
    }
    m_imageProvider->setImage(id, CImage());
    return CPosition();
}

CPosition QtQuickListView::prepareTextItem(QObject* textItem, const QString& text, const CFont& font,
                                           std::uint32_t colour, const CPosition& position) {
    if (textItem == nullptr) return CPosition();
    textItem->setProperty("font", font.getQFont());
    textItem->setProperty("color", toQColor(colour));
    QString shown = text;
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    CPosition rect;
    bool rich = false;
    if (!shown.isEmpty()) {
        const bool hasBreak = shown.contains(QLatin1Char('\n'));
        if (hasBreak && shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
        rich = m_list->isItemTextRich(shown);
        if (rich && hasBreak) shown.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        rect = position;
        if (!rich && (!rect.widthSet || !rect.heightSet)) {
            const int limit = rect.widthSet ? rect.width : INT_MAX;
            const QRect measured = QFontMetrics(font.getQFont()).boundingRect(QRect(0, 0, limit, INT_MAX),
                                                                               Qt::TextWordWrap, shown);
            if (!rect.widthSet) rect.width = measured.width();
            if (!rect.heightSet) rect.height = measured.height();
        }
        detail_quicklistview::placeItem(textItem, rect);
        textItem->setProperty("horizontalAlignment", detail_quicklistview::hAlignmentOf(rect.hAnchor));
        textItem->setProperty("verticalAlignment", detail_quicklistview::vAlignmentOf(rect.vAnchor));
        setEnumProperty(textItem, "wrapMode", "WrapMode", hasBreak ? "Wrap" : "NoWrap");
    }
    // Plain while the text changes, so that a reused cell never lays out its
    // old text, or the new one, as markup unless the new one is rich.
    setEnumProperty(textItem, "textFormat", "TextFormat", "PlainText");
    textItem->setProperty("text", shown);
    if (rich) setEnumProperty(textItem, "textFormat", "TextFormat", "RichText");
    return rect;
}

QString QtQuickListView::prepareCell(QObject* cellObject, int modelIndex, int subIndex) {
    const int cols = columns();
    if (modelIndex < 0 || subIndex < 0 || cols * modelIndex + subIndex >= cellCount() || cellObject == nullptr ||
        cellObject->objectName() != QLatin1String("cell")) {
        return QString();
    }
    auto* cell = qobject_cast<QQuickItem*>(cellObject);
    if (cell == nullptr) return QString();
    const CListCellDesc& desc = m_list->cellDescFor(modelIndex, subIndex);
    cell->setWidth(desc.m_size.width);
    cell->setHeight(desc.m_size.height);
    const bool selected = cols * modelIndex + subIndex == m_selectedIndex;
    CTouchedListViewCellData data;
    m_list->fetchCellData(desc, modelIndex, subIndex, selected, data);

    prepareCellBackground(cell, QStringLiteral("cell-bg"), modelIndex, modelIndex, desc.m_bgImages, selected,
                          desc.m_size, data);
    prepareDataItems(cell, data, desc.m_dataItems, QStringLiteral("cell-item-%1"), modelIndex, subIndex);
    return QString();
}

void QtQuickListView::prepareCellBackground(QQuickItem* cell, const QString& baseId, int row, int line,
                                            const CImageMatrix& bgImages, bool highlighted, const CSize& size,
                                            CTouchedListViewCellData& data) {
    const CImage highlightedBg = ITouchedListView::applyBackground(bgImages, line, highlighted, data);
    if (QObject* fill = detail_quicklistview::findDescendant(cell, QStringLiteral("bg-fill"))) {
        fill->setProperty("color", toQColor(data.m_backgroundColor));
        fill->setProperty("visible", data.m_background.isNull());
    }
    CPosition whole(0, 0, size.width, size.height, 0, 0);
    whole.widthSet = true;
    whole.heightSet = true;
    prepareImageItem(baseId, row, 0, data.m_background, whole,
                     detail_quicklistview::findDescendant(cell, QStringLiteral("bg")));
    prepareImageItem(baseId + QStringLiteral("-sel"), row, 0, highlightedBg, whole,
                     detail_quicklistview::findDescendant(cell, QStringLiteral("bg-sel")));
}

void QtQuickListView::prepareDataItems(QObject* cell, const CTouchedListViewCellData& data,
                                       const std::vector<CListCellDataItemDesc>& descs, const QString& idPattern,
                                       int row, int column) {
    static const CListCellDataItemDesc kNoDesc;
    for (std::size_t i = 0; i < data.m_items.size(); ++i) {
        const CTouchedListViewCellDataItem& item = data.m_items[i];
        const CListCellDataItemDesc* desc = &kNoDesc;
        for (const auto& candidate : descs) {
            if (candidate.m_name == item.m_name) {
                desc = &candidate;
                break;
            }
        }
        QQuickItem* container = detail_quicklistview::cellItemAt(cell, static_cast<int>(i));
        if (container == nullptr) continue;
        const int z = static_cast<int>(i);
        QObject* imageObject = detail_quicklistview::findDescendant(container, QStringLiteral("image"));
        QObject* textObject = detail_quicklistview::findDescendant(container, QStringLiteral("text"));
        // Both parts are written every time, so a re-prepared cell whose data
        // lost its image or text stops showing the old one.
        const CPosition imageRect =
            prepareImageItem(idPattern.arg(i), row, column, item.m_image, desc->m_position, imageObject);
        if (!item.m_image.isNull() && imageObject != nullptr) imageObject->setProperty("z", z);
        const QString text = ITouchedListView::itemText(*desc, item);
        const CPosition textRect = prepareTextItem(textObject, text, desc->m_font, item.m_textColor, desc->m_position);
        if (!text.isEmpty() && textObject != nullptr) textObject->setProperty("z", z);
        const CPosition united = detail_quicklistview::unitedRect(imageRect, textRect);
        container->setX(united.left());
        container->setY(united.top());
        container->setWidth(united.width);
        container->setHeight(united.height);
        if (!imageRect.isNull()) {
            imageObject->setProperty("x", imageRect.left() - united.left());
            imageObject->setProperty("y", imageRect.top() - united.top());
        }
        if (!textRect.isNull()) {
            textObject->setProperty("x", textRect.left() - united.left());
            textObject->setProperty("y", textRect.top() - united.top());
        }
    }
}

QString QtQuickListView::prepareHeaderCell(QObject* cellObject, int modelIndex, bool isPressed) {
    if (modelIndex < 0 || modelIndex >= columns() || cellObject == nullptr ||
        cellObject->objectName() != QLatin1String("headerCell")) {
        return QString();
    }
    auto* cell = qobject_cast<QQuickItem*>(cellObject);
    if (cell == nullptr) return QString();
    const CListHeaderCellDesc& desc = m_list->headerCellDescFor(modelIndex);
    cell->setWidth(desc.m_size.width);
    cell->setHeight(desc.m_size.height);
    CTouchedListViewCellData data;
    m_list->fetchHeaderCellData(desc, modelIndex, isPressed, data);

    // The header is one line: column 0 of its pictures for every header cell.
    prepareCellBackground(cell, QStringLiteral("header-cell-bg"), modelIndex, 0, desc.m_bgImages, isPressed, desc.m_size,
                          data);
    prepareDataItems(cell, data, desc.m_dataItems, QStringLiteral("header-cell-item-%1"), modelIndex, 0);
    return QString();
}

void QtQuickListView::generateRefreshEvent() { m_list->m_eventProcessor->listViewRefreshRequested(m_list); }

void QtQuickListView::onCellPressed(QObject*, double, double, int modelIndex, int subIndex) {
    if (modelIndex < 0 || subIndex < 0) return;
    m_timer.setProperty("cellIndex", modelIndex * columns() + subIndex);
    armTimer(dePressHighlight, detail_quicklistview::kPressDelayMs);
}

void QtQuickListView::onCellClicked(QObject*, double x, double y, int modelIndex, int subIndex) {
    if (modelIndex < 0 || subIndex < 0) return;
    if (m_timer.isActive()) m_timer.stop();
    const int index = modelIndex * columns() + subIndex;
    if (index != m_selectedIndex) {
        setSelectedIndex(index);
        m_list->m_eventProcessor->listViewSelectionChanged(m_list, modelIndex, subIndex);
    }
    m_timer.setProperty("row", modelIndex);
    m_timer.setProperty("col", subIndex);
    m_timer.setProperty("x", x);
    m_timer.setProperty("y", y);
    armTimer(deCellClick, detail_quicklistview::kClickDelayMs);
}

bool QtQuickListView::onCellTapAndHold(QObject*, double x, double y, int modelIndex, int subIndex) {
    CPoint point;
    point.x = static_cast<int>(x);
    point.y = static_cast<int>(y);
    return m_list->m_eventProcessor->listViewCellTapAndHold(m_list, modelIndex, subIndex, point);
}

void QtQuickListView::onHeaderCellClicked(QObject*, int modelIndex) {
    m_timer.setProperty("col", modelIndex);
    armTimer(deHeaderClick, detail_quicklistview::kClickDelayMs);
}

void QtQuickListView::onScrollingStarted() {
    if (m_timer.isActive()) m_timer.stop();
    setSelectedIndex(-1);
}

void QtQuickListView::onScrollingEnded() { setSelectedIndex(-1); }

void QtQuickListView::onTimerFired() {
    if (sender() != &m_timer) return;
    const QVariant type = m_timer.property("sclType");
    if (!type.isValid()) return;
    switch (type.toInt()) {
        case deClearSelection:
            setSelectedIndex(-1);
            break;
        case dePressHighlight:
            setSelectedIndex(m_timer.property("cellIndex").toInt());
            break;
        case deCellClick: {
            CPoint point;
            point.x = static_cast<int>(m_timer.property("x").toDouble());
            point.y = static_cast<int>(m_timer.property("y").toDouble());
            m_list->m_eventProcessor->listViewCellClicked(m_list, m_timer.property("row").toInt(),
                                                          m_timer.property("col").toInt(), point);
            break;
        }
        case deHeaderClick:
            m_list->m_eventProcessor->listViewHeaderCellClicked(m_list, m_timer.property("col").toInt());
            break;
        default:
            break;
    }
}

}  // namespace scl
}  // namespace Poker
