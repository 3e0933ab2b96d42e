#include "scl/ui/widgets/scltrackbar.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionSlider>

#include "scl/base/sclimage.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CWidgetTrackBar::CWidgetTrackBar(ITrackBarEvents* events) : CTrackBarImpl<CWidgetControl>(events) {}

CWidgetTrackBar::~CWidgetTrackBar() {
    if (isWindow()) {
        if (auto* widget = qobject_cast<QtCustomSlider*>(qObject())) widget->detachOwner();
    }
}

QSlider* CWidgetTrackBar::slider() const { return qobject_cast<QSlider*>(qObject()); }

void CWidgetTrackBar::createControl(IWindow* parent, const CPosition&, std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* widget = new QtCustomSlider(this, parentWidget);
    postCreateControlAndRestoreParams(widget, ctrlId, params);
    if (isWindow()) widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int CWidgetTrackBar::getMinimum() const { return slider()->minimum(); }
void CWidgetTrackBar::setMinimum(int value) {
    const QSignalBlocker block(slider());
    slider()->setMinimum(value);
}
int CWidgetTrackBar::getMaximum() const { return slider()->maximum(); }
void CWidgetTrackBar::setMaximum(int value) {
    const QSignalBlocker block(slider());
    slider()->setMaximum(value);
}
int CWidgetTrackBar::getSingleStep() const { return slider()->singleStep(); }
void CWidgetTrackBar::setSingleStep(int value) {
    const QSignalBlocker block(slider());
    slider()->setSingleStep(value);
}
int CWidgetTrackBar::getPageStep() const { return slider()->pageStep(); }
void CWidgetTrackBar::setPageStep(int value) {
    const QSignalBlocker block(slider());
    slider()->setPageStep(value);
}
int CWidgetTrackBar::getValue() const { return slider()->value(); }
void CWidgetTrackBar::setValue(int value) {
    const QSignalBlocker block(slider());
    slider()->setValue(value);
}
bool CWidgetTrackBar::isSliderDown() const { return isWindow() && slider()->isSliderDown(); }
void CWidgetTrackBar::setSliderDown(bool down) {
    const QSignalBlocker block(slider());
    slider()->setSliderDown(down);
}

CStringUtf8 CWidgetTrackBar::buildStyleSheet() const {
    if (m_thumbImages.isEmpty()) return CStringUtf8();
    const CTextOffsets& o = getTextOffsets();
    if (m_vertical) {
        return tvl::base::formatArg(
            CStringUtf8("QSlider::groove:vertical { border: 1px solid #808080; } QSlider::handle:vertical { border: 1px "
                        "solid #808080; height: %1px; margin-left: %2px; margin-top: %3px; margin-right: %4px; "
                        "margin-bottom: %5px; }"),
            m_thumbImages.cellHeight(), o.left, o.top, o.right, o.bottom);
    }
    return tvl::base::formatArg(
        CStringUtf8("QSlider::groove:horizontal { border: 1px solid #808080; } QSlider::handle:horizontal {  border: "
                    "1px solid #808080;  width: %1px;  margin-left: %2px;  margin-top: %3px;  margin-right: %4px;  "
                    "margin-bottom: %5px; }"),
        m_thumbImages.cellWidth(), o.left, o.top, o.right, o.bottom);
}

CWidgetTrackBarProxyStyle::CWidgetTrackBarProxyStyle() : QProxyStyle() {}

int CWidgetTrackBarProxyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                         QStyleHintReturn* returnData) const {
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons) return 0;
    if (hint == QStyle::SH_Slider_PageSetButtons) return Qt::LeftButton | Qt::MiddleButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

CWidgetTrackBarProxyStyle* CWidgetTrackBarProxyStyle::instance() {
    // Lives until the program exits; every slider uses it.
    static CWidgetTrackBarProxyStyle* style = new CWidgetTrackBarProxyStyle();
    return style;
}

QtCustomSlider::QtCustomSlider(ITrackBar* owner, QWidget* parent)
    : QSlider(owner != nullptr && owner->m_vertical ? Qt::Vertical : Qt::Horizontal, parent), m_owner(owner) {
    setStyle(CWidgetTrackBarProxyStyle::instance());
    setTracking(true);
    connect(this, SIGNAL(valueChanged(int)), this, SLOT(onValueChanged(int)));
    connect(this, SIGNAL(sliderReleased()), this, SLOT(onSliderReleased()));
}

QtCustomSlider::~QtCustomSlider() { disconnect(this, nullptr, this, nullptr); }

void QtCustomSlider::onValueChanged(int value) {
    if (m_owner != nullptr) m_owner->notifyChanged(value);
}

void QtCustomSlider::onSliderReleased() {
    if (m_owner != nullptr) m_owner->notifyReleased();
}

void QtCustomSlider::paintEvent(QPaintEvent* event) {
    if (m_owner == nullptr || CTRL(*m_owner).m_defaultDrawing || m_owner->m_images.isEmpty() ||
        m_owner->m_thumbImages.isEmpty()) {
        QSlider::paintEvent(event);
        return;
    }
    IControl& control = CTRL(*m_owner);
    const unsigned hit = control.hitTest();
    QPainter painter(this);
    if (hit & htDisabled) painter.setOpacity(painter.opacity() * (144.0 / 255.0));
    painter.drawPixmap(rect(), m_owner->m_images.imageAt(0, 0).getPixmap());
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (!m_owner->m_progressImages.isEmpty()) {
        const QRect fill = orientation() == Qt::Horizontal
                               ? QRect(QPoint(0, 0), QPoint((handle.left() + handle.right()) / 2, height() - 1))
                               : QRect(QPoint(0, (handle.top() + handle.bottom()) / 2), QPoint(width() - 1, height() - 1));
        const QPixmap& pixmap = m_owner->m_progressImages.imageAt(0, 0).getPixmap();
        const qreal ratio = pixmap.devicePixelRatio();
        painter.drawPixmap(fill, pixmap, QRect(fill.topLeft() * ratio, fill.size() * ratio));
    }
    const int row = ((hit & htHover) && (control.m_flags & 0x8) && m_owner->m_thumbImages.rows() > 1) ? 1 : 0;
    const CImage& thumb = m_owner->m_thumbImages.imageAt(0, row);
    painter.drawPixmap(QRect(handle.topLeft(), QSize(thumb.width(), thumb.height())), thumb.getPixmap());
    QWidget::paintEvent(event);
}

}  // namespace scl
}  // namespace Poker
