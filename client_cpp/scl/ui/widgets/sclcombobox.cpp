#include "scl/ui/widgets/sclcombobox.h"

#include <cmath>

#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QStyledItemDelegate>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/ui/widgets/scledit.h"
#include "scl/ui/widgets/scltextpainter.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CWidgetComboBox::CWidgetComboBox(IComboBoxEvents* events) : CComboBoxImpl<CWidgetControl>(events) {}

CWidgetComboBox::~CWidgetComboBox() {
    if (isWindow()) {
        if (auto* widget = qobject_cast<QtCustomComboBox*>(qObject())) widget->detachOwner();
    }
    destroy();
    m_edit.reset();
}

QComboBox* CWidgetComboBox::combo() const { return qobject_cast<QComboBox*>(qObject()); }

void CWidgetComboBox::createControl(IWindow* parent, const CPosition&, const CFont&, std::uint32_t flags, int ctrlId) {
    m_defaultDrawing = m_images.isEmpty();
    TSavedParams params = saveParams(flags);
    // The old field went with the old widget.
    m_edit.reset();
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* widget = new QtCustomComboBox(this, parentWidget);
    postCreateControlAndRestoreParams(widget, ctrlId, params);
    if (!isWindow()) return;
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setEditable(false);
    widget->setAttribute(Qt::WA_MacSmallSize);
}

int CWidgetComboBox::getCount() const { return combo()->count(); }
int CWidgetComboBox::getCurrentIndex() const { return combo()->currentIndex(); }

void CWidgetComboBox::setCurrentIndex(int index) {
    const QSignalBlocker block(combo());
    combo()->setCurrentIndex(index);
    repaint();
}

CStringUtf8 CWidgetComboBox::getItemText(int index) const {
    return Poker::common::fromQString(combo()->itemText(index));
}

void CWidgetComboBox::setItemText(int index, const CStringUtf8& text) {
    const QSignalBlocker block(combo());
    combo()->setItemText(index, Poker::common::toQString(text));
}

std::int64_t CWidgetComboBox::getItemData(int index) const { return combo()->itemData(index, Qt::UserRole).toLongLong(); }

void CWidgetComboBox::setItemData(int index, std::int64_t data) {
    const QSignalBlocker block(combo());
    combo()->setItemData(index, QVariant(static_cast<qlonglong>(data)), Qt::UserRole);
}

CImage CWidgetComboBox::getItemImage(int index) const {
    CImage image;
    const QIcon icon = combo()->itemIcon(index);
    if (!icon.isNull()) image.setPixmap(icon.pixmap(icon.actualSize(QSize(64, 64))));
    return image;
}

void CWidgetComboBox::setItemImage(int index, const CImage& image) {
    const QSignalBlocker block(combo());
    combo()->setItemIcon(index, image.isNull() ? QIcon(QPixmap()) : QIcon(image.getPixmap()));
}

void CWidgetComboBox::addItem(const CStringUtf8& text, std::int64_t data) {
    const QSignalBlocker block(combo());
    const QVariant value = data == 0 ? QVariant() : QVariant(static_cast<qlonglong>(data));
    combo()->insertItem(combo()->count(), Poker::common::toQString(text), value);
}

void CWidgetComboBox::removeItem(int index) {
    const QSignalBlocker block(combo());
    combo()->removeItem(index);
}

void CWidgetComboBox::setMaxVisibleItems(int count) { combo()->setMaxVisibleItems(count); }

void CWidgetComboBox::clear() {
    const QSignalBlocker block(combo());
    combo()->clear();
}

bool CWidgetComboBox::isEditable() const { return combo()->isEditable(); }

void CWidgetComboBox::setEditable(bool editable) {
    QComboBox* box = combo();
    const QSignalBlocker block(box);
    if (box->isEditable()) {
        // The combo box deletes its line edit; the control object goes too.
        box->setEditable(false);
        if (m_edit) m_edit->detach();
        m_edit.reset();
    }
    if (!editable) return;
    m_edit = std::make_unique<CWidgetEdit>(this, false);
    m_edit->applySkin(this, CPosition(), CStringUtf8(), getFont(), 0, -1);
    m_edit->setTextOffsets(getTextOffsets());
    auto* line = qobject_cast<QLineEdit*>(m_edit->qObject());
    const Qt::Alignment h = m_horizontalAlignment == 1 ? Qt::AlignHCenter
                            : m_horizontalAlignment == 2 ? Qt::AlignRight
                                                         : Qt::AlignLeft;
    const Qt::Alignment v = m_verticalAlignment == 1 ? Qt::AlignVCenter
                            : m_verticalAlignment == 2 ? Qt::AlignBottom
                                                       : Qt::AlignTop;
    line->setAlignment(h | v);
    box->setEditable(true);
    box->setLineEdit(line);
}

void CWidgetComboBox::setComboStyleSheet(const CStringUtf8& styleSheet) { m_styleSheetText = styleSheet; }

void CWidgetComboBox::getText(CStringUtf8& out) const {
    out = isWindow() ? Poker::common::fromQString(combo()->currentText()) : CStringUtf8();
}

void CWidgetComboBox::setText(const CStringUtf8& text) {
    QComboBox* box = combo();
    const QString qtext = Poker::common::toQString(text);
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == qtext) {
            setCurrentIndex(i);
            return;
        }
    }
    if (box->isEditable() && box->lineEdit() != nullptr) {
        const QSignalBlocker block(box->lineEdit());
        box->lineEdit()->setText(qtext);
    }
}

CStringUtf8 CWidgetComboBox::buildStyleSheet() const {
    if (!m_styleSheetText.empty()) return m_styleSheetText;
    CStringUtf8 collected;
    const std::pair<std::uint32_t, const char*> parts[] = {
        {m_popupListBgColor, "background-color: %1; "},
        {m_popupListBorderColor, "border: 1px solid %1; "},
        {m_popupListTextColor, "color: %1; "},
        {m_popupListSelectionColor, "selection-background-color: %1; "},
        {m_popupListSelectionTextColor, "selection-color: %1; "},
    };
    for (const auto& part : parts) {
        if (part.first != 0) {
            collected.append(tvl::base::formatArg(CStringUtf8(part.second), Poker::utils::colorToCss(part.first, false)));
        }
    }
    CStringUtf8 sheet;
    if (!collected.empty()) {
        sheet = tvl::base::formatArg(CStringUtf8("%1 } QAbstractItemView { %2outline: none; } "),
                                     CWidgetWindow::buildStyleSheet(), collected);
    }
    const int pixels = static_cast<int>(getFont().getSize() * 96 / 72);
    sheet.append(tvl::base::formatArg(CStringUtf8("QAbstractItemView::item { height: %1px; } "),
                                      static_cast<int>(std::lround(1.75 * pixels))));
    if (m_popupListSelectionColor != 0) {
        sheet.append(tvl::base::formatArg(CStringUtf8("QAbstractItemView::item:selected { background-color: %1; } "),
                                          Poker::utils::colorToCss(m_popupListSelectionColor, false)));
    }
    return sheet;
}

void CWidgetComboBox::applyTextStyle() {
    CWidgetControl::applyTextStyle();
    if (m_popupListBgColor == 0 || !isWindow()) return;
    QAbstractItemView* view = combo()->view();
    if (view == nullptr || view->parentWidget() == nullptr) return;
    QPalette palette = view->parentWidget()->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(toQColor(m_popupListBgColor)));
    view->parentWidget()->setPalette(palette);
}

QtCustomComboBox::QtCustomComboBox(IComboBox* owner, QWidget* parent) : QComboBox(parent), m_owner(owner) {
    if (view() != nullptr) setItemDelegate(new QStyledItemDelegate(this));
    connect(this, SIGNAL(activated(int)), this, SLOT(onActivated(int)));
    connect(this, SIGNAL(currentIndexChanged(int)), this, SLOT(onSelChanged(int)));
}

QtCustomComboBox::~QtCustomComboBox() { disconnect(this, nullptr, this, nullptr); }

void QtCustomComboBox::mousePressEvent(QMouseEvent* event) {
    if (m_owner != nullptr) m_owner->setPressed(true);
    QComboBox::mousePressEvent(event);
}

void QtCustomComboBox::showPopup() {
    if (m_owner != nullptr) m_owner->notifyPopupWillShow();
    QComboBox::showPopup();
}

void QtCustomComboBox::hidePopup() {
    if (m_owner != nullptr) m_owner->setPressed(false);
    QComboBox::hidePopup();
}

void QtCustomComboBox::onSelChanged(int index) {
    m_reported = true;
    if (m_owner != nullptr) m_owner->notifySelectionChanged(index);
}

void QtCustomComboBox::onActivated(int index) {
    if (m_owner != nullptr) m_owner->setPressed(false);
    if (m_reported) {
        m_reported = false;
        return;
    }
    if (index == currentIndex() && m_owner != nullptr) m_owner->notifySelectionChanged(index);
}

void QtCustomComboBox::paintEvent(QPaintEvent* event) {
    if (m_owner == nullptr || CTRL(*m_owner).m_defaultDrawing || m_owner->m_images.isEmpty()) {
        QComboBox::paintEvent(event);
        return;
    }
    IControl& control = CTRL(*m_owner);
    IWindow& window = WIN(*m_owner);
    const unsigned hit = control.hitTest();
    const std::uint32_t flags = control.m_flags;
    int row = 0;
    double factor = 1.0;
    if (hit & htDisabled) {
        if (flags & 0x20) {
            row = (flags & 0x8) ? 3 : 2;
        } else {
            factor = 144.0 / 255.0;
        }
    } else if (hit & htPressed) {
        row = 1;
    } else if ((hit & htHover) && (flags & 0x8)) {
        row = 2;
    }
    if (row >= m_owner->m_images.rows()) row = 0;
    QPainter painter(this);
    painter.setOpacity(painter.opacity() * factor);
    QRect area(QPoint(0, 0), QPoint(width() - 1, height() - 1));
    painter.drawPixmap(area, m_owner->m_images.imageAt(0, row).getPixmap());
    if (currentIndex() >= 0) {
        const QIcon icon = itemIcon(currentIndex());
        if (!icon.isNull()) {
            QSize size = icon.actualSize(QSize(64, 64));
            if (width() < size.width() + 10) {
                const double ratio = static_cast<double>(size.width()) / size.height();
                size.setWidth(width() - 10);
                size.setHeight(static_cast<int>(std::lround(size.width() / ratio)));
            } else if (height() < size.height() + 4) {
                const double ratio = static_cast<double>(size.width()) / size.height();
                size.setHeight(height() - 4);
                size.setWidth(static_cast<int>(std::lround(ratio * size.height())));
            }
            int top = area.top();
            if (m_owner->m_verticalAlignment == 1) top = (area.height() - size.height()) / 2 + area.top();
            if (m_owner->m_verticalAlignment == 2) top = area.bottom() - size.height();
            if (size.width() > 0 && size.height() > 0) {
                painter.drawPixmap(QRect(QPoint(5, top), size), icon.pixmap(size));
                area.setLeft(area.left() + size.width() + 10);
            }
        }
    }
    const QString text = currentText();
    if (!text.isEmpty() && !isEditable()) {
        const CTextOffsets& o = window.getTextOffsets();
        QRect rect = area;
        if (o.left > 0 || o.top > 0 || o.right > 0 || o.bottom > 0) {
            rect.adjust(o.left, o.top, -o.right, -o.bottom);
        } else if (rect.width() > 10) {
            rect.adjust(5, 0, -5, 0);
        }
        drawControlText(text, window.getFont(), rect.topLeft(), rect.bottomRight(), m_owner->m_horizontalAlignment,
                        m_owner->m_verticalAlignment, window, painter, false, false);
    }
}

}  // namespace scl
}  // namespace Poker
