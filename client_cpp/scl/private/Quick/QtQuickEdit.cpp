#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include "scl/base/sclimage.h"
#include "scl/private/Quick/QtQuickItems.h"
#include "scl/ui/iedit.h"
#include "scl/ui/iprogressbar.h"
#include "scl/ui/itrackbar.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;


namespace detail_quickedititem {

// Publishes the first cell of a matrix to an image item, stretched to the control.
void publishCell(QtQuickControl& control, QQuickItem* target, const CImageMatrix& images, int row, const char* id) {
    if (target == nullptr) return;
    if (images.isEmpty() || row >= images.rows()) {
        control.setImageSource(target, CImage(), CStringUtf8(id));
        return;
    }
    control.setImageSource(target, control.fitImageToControl(images.imageAt(0, row)), CStringUtf8(id));
}

double disabledOpacity(const IControl* control) {
    return (control->hitTest() & htDisabled) != 0 ? 144.0 / 255.0 : 1.0;
}

}  // namespace detail_quickedititem

QtQuickEdit::QtQuickEdit(IEdit* owner) : QtQuickControl(sclCast<IControl>(owner, "icontrol")), m_edit(owner) {}

bool QtQuickEdit::createItem(QObject* parent) {
    if (!QtQuickControl::createItem(parent)) return false;
    return createComponentItem(parent, s_component);
}

void QtQuickEdit::updateItem() {
    QQuickItem* item = m_item.data();
    if (item == nullptr) return;
    item->setOpacity(detail_quickedititem::disabledOpacity(m_control));
    detail_quickedititem::publishCell(*this, backgroundItem(), m_edit->m_images, 0, "bg");
}

void QtQuickEdit::onTextChanged() {
    if (!m_item.isNull()) m_edit->notifyTextChanged();
}

void QtQuickEdit::onFocusChanged(bool focused) {
    if (m_item.isNull()) return;
    if (focused) {
        m_edit->onFocusIn();
    } else {
        m_edit->onFocusOut();
    }
}

bool QtQuickEdit::onKeyPressed(int, int, const QString&) { return false; }

QtQuickSlider::QtQuickSlider(ITrackBar* owner) : QtQuickControl(sclCast<IControl>(owner, "icontrol")), m_trackBar(owner) {}

bool QtQuickSlider::createItem(QObject* parent) {
    if (!QtQuickControl::createItem(parent)) return false;
    return createComponentItem(parent, s_component);
}

void QtQuickSlider::updateItem() {
    QQuickItem* item = m_item.data();
    if (item == nullptr) return;
    item->setOpacity(detail_quickedititem::disabledOpacity(m_control));
    detail_quickedititem::publishCell(*this, backgroundItem(), m_trackBar->m_images, 0, "bg");
    auto* handle = item->property("handle").value<QQuickItem*>();
    if (handle == nullptr || m_trackBar->m_thumbImages.isEmpty()) return;
    const bool pressed = item->property("pressed").toBool() && m_trackBar->m_thumbImages.rows() > 1;
    const CImage& thumb = m_trackBar->m_thumbImages.imageAt(0, pressed ? 1 : 0);
    setImageSource(handle, thumb, CStringUtf8(pressed ? "h1" : "h0"));
    handle->setSize(QSizeF(thumb.width(), thumb.height()));
}

void QtQuickSlider::onMoved() {
    if (m_item.isNull()) return;
    m_trackBar->notifyChanged(static_cast<std::int32_t>(qRound(m_item->property("value").toReal())));
}

QtQuickProgressBar::QtQuickProgressBar(IProgressBar* owner)
    : QtQuickControl(sclCast<IControl>(owner, "icontrol")), m_bar(owner) {}

bool QtQuickProgressBar::createItem(QObject* parent) {
    if (!QtQuickControl::createItem(parent)) return false;
    return createComponentItem(parent, s_component);
}

QQuickItem* QtQuickProgressBar::textItem() const {
    if (m_item.isNull()) return nullptr;
    return m_item->property("textItem").value<QQuickItem*>();
}

void QtQuickProgressBar::updateItem() {
    QQuickItem* item = m_item.data();
    if (item == nullptr) return;
    item->setOpacity(detail_quickedititem::disabledOpacity(m_control));
    const CImageMatrix& images = m_bar->m_images;
    if (images.isEmpty()) return;
    // Row 0 is the empty bar, row 1 (when there is one) the fill.
    detail_quickedititem::publishCell(*this, backgroundItem(), images, 0, "bg");
    // The fill is the full-size picture of row 1 shown from the left as far
    // as the value reaches; the component sizes it from the bar's position.
    auto* content = item->property("contentItem").value<QQuickItem*>();
    QQuickItem* fill = content != nullptr ? content->findChild<QQuickItem*>(QStringLiteral("fillImage")) : nullptr;
    if (fill == nullptr) return;
    const CImage& picture = images.imageAt(0, images.rows() > 1 ? 1 : 0);
    setImageSource(fill, fitImageToControl(picture), CStringUtf8("fill"));
}

}  // namespace scl
}  // namespace Poker
