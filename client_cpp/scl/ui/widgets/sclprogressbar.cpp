#include "scl/ui/widgets/sclprogressbar.h"

#include <QtGui/QPainter>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/ui/widgets/scltextpainter.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CWidgetProgressBar::CWidgetProgressBar(int orientation) : CProgressBarImpl<CWidgetControl>(orientation) {}

CWidgetProgressBar::~CWidgetProgressBar() = default;

QProgressBar* CWidgetProgressBar::bar() const { return qobject_cast<QProgressBar*>(qObject()); }

void CWidgetProgressBar::createControl(IWindow* parent, const CPosition& position, const CFont&, std::uint32_t flags,
                                       int ctrlId) {
    m_defaultDrawing = m_images.isEmpty();
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* widget = new QtCustomProgressBar(this, parentWidget);
    postCreateControlAndRestoreParams(widget, ctrlId, params);
    if (!isWindow()) return;
    widget->setAlignment(toQtAlignment(position.hAnchor, position.vAnchor));
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CWidgetProgressBar::setOrientation(int orientation) {
    IProgressBar::setOrientation(orientation);
    if (isWindow()) bar()->setOrientation(orientation == 1 ? Qt::Horizontal : Qt::Vertical);
}

void CWidgetProgressBar::setTextFormat(const CStringUtf8& format) {
    IProgressBar::setTextFormat(format);
    if (isWindow()) bar()->setFormat(Poker::common::toQString(format));
}

int CWidgetProgressBar::getMinimum() const { return bar()->minimum(); }
void CWidgetProgressBar::setMinimum(int value) {
    bar()->setMinimum(value);
    repaint();
}
int CWidgetProgressBar::getMaximum() const { return bar()->maximum(); }
void CWidgetProgressBar::setMaximum(int value) {
    bar()->setMaximum(value);
    repaint();
}
int CWidgetProgressBar::getValue() const { return bar()->value(); }
void CWidgetProgressBar::setValue(int value) {
    bar()->setValue(value);
    repaint();
}
bool CWidgetProgressBar::isTextVisible() const { return bar()->isTextVisible(); }
void CWidgetProgressBar::setTextVisible(bool visible) { bar()->setTextVisible(visible); }

QtCustomProgressBar::QtCustomProgressBar(IProgressBar* owner, QWidget* parent) : QProgressBar(parent), m_owner(owner) {}

QRect QtCustomProgressBar::filledRect() const {
    const QRect area(QPoint(0, 0), QPoint(width() - 1, height() - 1));
    if (orientation() == Qt::Horizontal) {
        const int length = IProgressBar::filledLength(minimum(), maximum(), value(), width());
        return QRect(area.left(), area.top(), length, area.height());
    }
    const int length = IProgressBar::filledLength(minimum(), maximum(), value(), height());
    return QRect(area.left(), area.top(), area.width(), length);
}

void QtCustomProgressBar::paintEvent(QPaintEvent* event) {
    if (m_owner == nullptr || CTRL(*m_owner).m_defaultDrawing || m_owner->m_images.isEmpty()) {
        QProgressBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area(QPoint(0, 0), QPoint(width() - 1, height() - 1));
    int fillRow = 0;
    if (m_owner->m_images.rows() >= 2) {
        painter.drawPixmap(area, m_owner->m_images.imageAt(0, 0).getPixmap());
        fillRow = 1;
    }
    const QRect filled = filledRect();
    if (!filled.isEmpty()) {
        const QPixmap& fill = m_owner->m_images.imageAt(0, fillRow).getPixmap();
        const qreal ratio = fill.devicePixelRatio();
        painter.drawPixmap(filled, fill, QRect(filled.topLeft() * ratio, filled.size() * ratio));
    }
    if (isTextVisible()) {
        IWindow& window = WIN(*m_owner);
        const CFont& font = window.isFontAltActive() ? window.getFontAlt() : window.getFont();
        drawControlText(Poker::common::toQString(m_owner->captionText()), font, area.topLeft(), area.bottomRight(), 1,
                        1, window, painter, window.isAdjustFont());
    }
}

}  // namespace scl
}  // namespace Poker
