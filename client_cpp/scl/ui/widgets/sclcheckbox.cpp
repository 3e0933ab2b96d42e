#include "scl/ui/widgets/sclcheckbox.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/ui/widgets/scltextpainter.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_checkbox {

// The group the next radio buttons of the same parent join.
QPointer<QButtonGroup>& currentRadioGroup() {
    static QPointer<QButtonGroup> group;
    return group;
}

void setupIcon(QAbstractButton* button, ICheckBox* owner) {
    if (owner == nullptr || owner->m_images.isEmpty() || CTRL(*owner).m_defaultDrawing) return;
    button->setIcon(QIcon(owner->m_images.imageAt(0, 0).getPixmap()));
    button->setIconSize(QSize(owner->m_images.cellWidth(), owner->m_images.cellHeight()));
}

bool skinPainted(ICheckBox* owner) {
    return owner != nullptr && !owner->m_images.isEmpty() && !CTRL(*owner).m_defaultDrawing;
}

}  // namespace detail_checkbox

CWidgetCheckBox::CWidgetCheckBox(ICheckBoxEvents* events) : CCheckBoxImpl<CWidgetControl>(events) {}

CWidgetCheckBox::~CWidgetCheckBox() {
    if (!isWindow()) return;
    if (auto* box = qobject_cast<QtCustomCheckBox*>(qObject())) box->detachOwner();
    if (auto* radio = qobject_cast<QtCustomRadioButton*>(qObject())) radio->detachOwner();
}

void CWidgetCheckBox::createControl(IWindow* parent, const CPosition&, const CStringUtf8&, const CFont&,
                                    std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    QAbstractButton* button = nullptr;
    if (m_radioButton) {
        button = new QtCustomRadioButton(this, parentWidget, (flags & kNewGroupFlag) != 0);
    } else {
        button = new QtCustomCheckBox(this, parentWidget);
    }
    postCreateControlAndRestoreParams(button, ctrlId, params);
    if (isWindow()) button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool CWidgetCheckBox::isDown() const { return isWindow() && qobject_cast<QAbstractButton*>(qObject())->isDown(); }

bool CWidgetCheckBox::isChecked() const {
    if (!isWindow()) return false;
    if (auto* box = qobject_cast<QCheckBox*>(qObject())) return box->checkState() == Qt::Checked;
    return qobject_cast<QAbstractButton*>(qObject())->isChecked();
}

void CWidgetCheckBox::setChecked(bool checked, bool asClick) {
    if (isChecked() == checked) return;
    auto* button = qobject_cast<QAbstractButton*>(qObject());
    if (asClick && isEnabled()) {
        button->click();
        repaint();
        return;
    }
    const bool blocked = button->blockSignals(true);
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
        box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    } else {
        button->setChecked(checked);
    }
    button->blockSignals(blocked);
    repaint();
}

void CWidgetCheckBox::click() {
    if (isWindow() && isEnabled()) qobject_cast<QAbstractButton*>(qObject())->click();
}

void CWidgetCheckBox::getText(CStringUtf8& out) const {
    out = isWindow() ? Poker::common::fromQString(qobject_cast<QAbstractButton*>(qObject())->text()) : CStringUtf8();
}

void CWidgetCheckBox::onTextStyleChanged(const CStringUtf8& text) {
    if (isWindow()) qobject_cast<QAbstractButton*>(qObject())->setText(Poker::common::toQString(text));
}

CStringUtf8 CWidgetCheckBox::buildStyleSheet() const {
    CStringUtf8 sheet = CWidgetWindow::buildStyleSheet();
    sheet.append("background-color: transparent; }");
    return sheet;
}

void paintCheckBoxSkin(QWidget* widget, ICheckBox* owner, int row, double factor) {
    IWindow& window = WIN(*owner);
    IControl& control = CTRL(*owner);
    QPainter painter(widget);
    painter.setOpacity(painter.opacity() * factor);
    if (row >= owner->m_images.rows()) row = 0;
    const CImage& image = owner->m_images.imageAt(0, row);
    const CSize size = control.stretchedSize(CSize(image.width(), image.height()));
    const int width = size.width;
    const int height = size.height;
    painter.drawPixmap(QRect(0, (widget->height() - height) / 2, width, height), image.getPixmap());
    const CStringUtf8 caption = window.getText();
    if (caption.empty()) return;
    const CPoint offset = window.getTopLeftTextOffset();
    const CFont& font = row == 0 ? window.getFont() : window.getFontAlt();
    drawControlText(Poker::common::toQString(caption), font, QPoint(offset.x, offset.y),
                    QPoint(widget->width() - 1, widget->height() - 1), 0, 1, window, painter, window.isAdjustFont());
}

QtCustomCheckBox::QtCustomCheckBox(ICheckBox* owner, QWidget* parent) : QCheckBox(parent), m_owner(owner) {
    detail_checkbox::setupIcon(this, owner);
    connect(this, SIGNAL(stateChanged(int)), this, SLOT(onStateChanged(int)));
}

QtCustomCheckBox::~QtCustomCheckBox() { disconnect(this, nullptr, this, nullptr); }

void QtCustomCheckBox::onStateChanged(int) {
    if (m_owner != nullptr) m_owner->notifyClicked();
}

bool QtCustomCheckBox::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) return false;
    }
    return QCheckBox::event(event);
}

void QtCustomCheckBox::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    grabMouse();
    m_grabbed = true;
}

void QtCustomCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    if (m_grabbed) {
        m_grabbed = false;
        releaseMouse();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void QtCustomCheckBox::paintEvent(QPaintEvent* event) {
    if (!detail_checkbox::skinPainted(m_owner)) {
        QCheckBox::paintEvent(event);
        return;
    }
    const unsigned hit = CTRL(*m_owner).hitTest();
    paintCheckBoxSkin(this, m_owner, (hit & htPressed) ? 1 : 0, (hit & htDisabled) ? 144.0 / 255.0 : 1.0);
    QWidget::paintEvent(event);
}

QtCustomRadioButton::QtCustomRadioButton(ICheckBox* owner, QWidget* parent, bool newGroup)
    : QRadioButton(parent), m_owner(owner) {
    detail_checkbox::setupIcon(this, owner);
    QPointer<QButtonGroup>& group = detail_checkbox::currentRadioGroup();
    if (!group.isNull() && group->parent() != parent) group.clear();
    if (newGroup) group = new QButtonGroup(parent);
    if (!group.isNull()) group->addButton(this);
    connect(this, SIGNAL(toggled(bool)), this, SLOT(onStateChanged(bool)));
}

QtCustomRadioButton::~QtCustomRadioButton() { disconnect(this, nullptr, this, nullptr); }

void QtCustomRadioButton::onStateChanged(bool checked) {
    if (checked && m_owner != nullptr) m_owner->notifyClicked();
}

bool QtCustomRadioButton::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) return false;
    }
    return QRadioButton::event(event);
}

void QtCustomRadioButton::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    grabMouse();
    m_grabbed = true;
}

void QtCustomRadioButton::mouseReleaseEvent(QMouseEvent* event) {
    if (m_grabbed) {
        m_grabbed = false;
        releaseMouse();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void QtCustomRadioButton::paintEvent(QPaintEvent* event) {
    if (!detail_checkbox::skinPainted(m_owner)) {
        QRadioButton::paintEvent(event);
        return;
    }
    const unsigned hit = CTRL(*m_owner).hitTest();
    const std::uint32_t flags = CTRL(*m_owner).m_flags;
    int row = 0;
    double factor = 1.0;
    if (hit & htDisabled) {
        if (flags & cfHasDisabled) {
            row = (flags & cfHasHot2) ? 3 : 2;
        } else {
            factor = 144.0 / 255.0;
        }
    } else if (hit & htPressed) {
        row = 1;
    } else if ((hit & htHover) && (flags & cfHasHot2)) {
        row = 2;
    }
    paintCheckBoxSkin(this, m_owner, row, factor);
    QWidget::paintEvent(event);
}

}  // namespace scl
}  // namespace Poker
