#include "scl/ui/widgets/sclbutton.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QDialog>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/ui/widgets/scltextpainter.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CWidgetButton::CWidgetButton(IButtonEvents* events, bool clickOnPress, bool adjustWidth)
    : CButtonImpl<CWidgetControl>(events, clickOnPress, adjustWidth) {}

CWidgetButton::~CWidgetButton() {
    if (isWindow()) {
        if (auto* button = qobject_cast<QtImageButton*>(qObject())) button->detachOwner();
    }
}

void CWidgetButton::createControl(IWindow* parent, const CPosition&, const CStringUtf8& caption, const CFont&,
                                  std::uint32_t flags, int ctrlId) {
    m_defaultDrawing = m_images.isEmpty();
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* button =
        new QtImageButton(this, Poker::common::toQString(getDisplayText(caption)), ctrlId, parentWidget);
    postCreateControlAndRestoreParams(button, ctrlId, params);
    if (isWindow()) button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool CWidgetButton::isDown() const { return isWindow() && qobject_cast<QAbstractButton*>(qObject())->isDown(); }
void CWidgetButton::setDown(bool down) { qobject_cast<QAbstractButton*>(qObject())->setDown(down); }
bool CWidgetButton::isCheckable() const {
    return isWindow() && qobject_cast<QAbstractButton*>(qObject())->isCheckable();
}
void CWidgetButton::setCheckable(bool checkable) { qobject_cast<QAbstractButton*>(qObject())->setCheckable(checkable); }
bool CWidgetButton::isChecked() const {
    return isWindow() && qobject_cast<QAbstractButton*>(qObject())->isChecked();
}

void CWidgetButton::setChecked(bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(qObject());
    const bool blocked = button->blockSignals(true);
    button->setChecked(checked);
    button->blockSignals(blocked);
}

bool CWidgetButton::isAutoRepeat() const {
    return isWindow() && qobject_cast<QAbstractButton*>(qObject())->autoRepeat();
}
void CWidgetButton::setAutoRepeat(bool repeat) { qobject_cast<QAbstractButton*>(qObject())->setAutoRepeat(repeat); }

void CWidgetButton::click() {
    if (isWindow() && isEnabled()) qobject_cast<QAbstractButton*>(qObject())->click();
}

void CWidgetButton::getText(CStringUtf8& out) const {
    out = isWindow() ? Poker::common::fromQString(qobject_cast<QAbstractButton*>(qObject())->text()) : CStringUtf8();
}

void CWidgetButton::setTabStop(bool tabStop) { qWidget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus); }

void CWidgetButton::onTextStyleChanged(const CStringUtf8& text) {
    if (isWindow()) qobject_cast<QAbstractButton*>(qObject())->setText(Poker::common::toQString(text));
}

void CWidgetButton::refreshState() {
    if (isWindow()) qWidget()->update();
}

CStringUtf8 CWidgetButton::buildStyleSheet() const {
    CStringUtf8 sheet = CWidgetWindow::buildStyleSheet();
    sheet.append("background-color: transparent; }");
    return sheet;
}

QtImageButton::QtImageButton(IButton* owner, const QString& caption, int ctrlId, QWidget* parent)
    : QPushButton(caption, parent), m_owner(owner) {
    if (ctrlId == 1 || ctrlId == 5) setDefault(true);
    auto* dialog = qobject_cast<QDialog*>(parent);
    if (ctrlId == 0 && dialog != nullptr) {
        connect(this, SIGNAL(clicked(bool)), dialog, SLOT(reject()));
        return;
    }
    if (ctrlId == 1 && dialog != nullptr) {
        connect(this, SIGNAL(clicked(bool)), dialog, SLOT(accept()));
        return;
    }
    connect(this, SIGNAL(clicked(bool)), this, SLOT(onClick(bool)));
    if (owner != nullptr && owner->m_clickOnPress) connect(this, SIGNAL(pressed()), this, SLOT(onPress()));
}

QtImageButton::~QtImageButton() { disconnect(this, nullptr, this, nullptr); }

void QtImageButton::setTotalOpacity(double opacity) {
    m_totalOpacity = opacity;
    repaint();
}

void QtImageButton::onClick(bool) {
    if (m_owner != nullptr) m_owner->onNativeClicked();
}

void QtImageButton::onPress() {
    if (m_owner != nullptr) m_owner->onNativePressed();
}

void QtImageButton::mousePressEvent(QMouseEvent* event) {
    const bool timerMode = m_owner != nullptr && m_owner->m_clickOnPress;
    if (timerMode) setUpdatesEnabled(false);
    QAbstractButton::mousePressEvent(event);
    if (timerMode) setUpdatesEnabled(true);
    if (QWidget::mouseGrabber() == nullptr) {
        grabMouse();
        m_grabbed = true;
    }
}

void QtImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (m_grabbed) {
        m_grabbed = false;
        if (QWidget::mouseGrabber() == this) releaseMouse();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

bool QtImageButton::event(QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        if (m_owner != nullptr && WIN(*m_owner).isWindow()) {
            WIN(*m_owner).repaint();
        } else if (isVisible() && updatesEnabled()) {
            update();
        }
        return QPushButton::event(event);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) return false;
    }
    return QPushButton::event(event);
}

void QtImageButton::paintEvent(QPaintEvent* event) {
    if (m_owner == nullptr || m_owner->m_images.isEmpty() || CTRL(*m_owner).m_defaultDrawing) {
        QPushButton::paintEvent(event);
        return;
    }
    const std::uint32_t flags = CTRL(*m_owner).m_flags;
    IWindow& window = WIN(*m_owner);
    double factor = 1.0;
    int row = m_owner->imageState(&factor);
    if (row >= m_owner->m_images.rows()) row = 0;
    QPainter painter(this);
    painter.setOpacity(factor * painter.opacity() * m_totalOpacity);
    const CImage& image = m_owner->m_images.imageAt(0, row);
    painter.drawPixmap(rect(), image.getPixmap());
    if (!m_owner->m_icon.m_images.isEmpty()) {
        const int iconRow = row < m_owner->m_icon.m_images.rows() ? row : 0;
        const CImage& icon = m_owner->m_icon.m_images.imageAt(0, iconRow);
        const CPosition& position = m_owner->m_icon.m_position;
        QRect iconRect(position.left() + rect().left(), position.top() + rect().top(),
                       position.widthSet ? position.width : icon.width(),
                       position.heightSet ? position.height : icon.height());
        painter.drawPixmap(iconRect, icon.getPixmap());
    }
    if (!text().isEmpty()) {
        const CPosition textRect = m_owner->getTextRect(CPosition(0, 0, width(), height(), 0, 0));
        const CFont& font = (row == 2 && (flags & cfHasHot2)) ? window.getFontHover()
                            : row == 0                        ? window.getFont()
                                                              : window.getFontAlt();
        drawControlText(text(), font, QPoint(textRect.left(), textRect.top()),
                        QPoint(textRect.right() - 1, textRect.bottom() - 1), static_cast<int>(m_owner->m_textAlign),
                        static_cast<int>(m_owner->m_textVAlign), window, painter, window.isAdjustFont());
    }
    QWidget::paintEvent(event);
}

}  // namespace scl
}  // namespace Poker
