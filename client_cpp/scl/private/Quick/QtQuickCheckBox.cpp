#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include "scl/base/sclimage.h"
#include "scl/private/Quick/QtQuickItems.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;


QtQuickCheckBox::QtQuickCheckBox(ICheckBox* owner)
    : QtQuickControl(sclCast<IControl>(owner, "icontrol")), m_box(owner) {}

bool QtQuickCheckBox::createWith(QObject* parent, QQmlComponent*& component) {
    if (!QtQuickControl::createItem(parent)) return false;
    return createComponentItem(parent, component);
}

bool QtQuickCheckBox::createItem(QObject* parent) { return createWith(parent, s_component); }

QQuickItem* QtQuickCheckBox::contentItem() const {
    if (m_item.isNull()) return nullptr;
    return m_item->property("contentItem").value<QQuickItem*>();
}

int QtQuickCheckBox::imageState() const {
    if (m_box->m_images.isEmpty()) return 0;
    return (m_control->hitTest() & htPressed) != 0 ? 1 : 0;
}

void QtQuickCheckBox::updateItem() {
    QQuickItem* item = m_item.data();
    if (item == nullptr || m_box->m_images.isEmpty()) return;
    item->setOpacity((m_control->hitTest() & htDisabled) != 0 ? 144.0 / 255.0 : 1.0);
    auto* indicator = item->property("indicator").value<QQuickItem*>();
    if (indicator == nullptr) return;
    const int row = imageState();
    const CImageMatrix& images = m_box->m_images;
    if (row >= images.rows()) return;
    const CImage& image = images.imageAt(0, row);
    setImageSource(indicator, image, CStringUtf8::fromInt32(row, 10));
    IWindow* window = WIN(m_box);
    if (window->getParentForm() != nullptr) {
        const CImageResize resize = m_control->getImageResize();
        indicator->setSize(QSizeF(resize.scaleWidth(image.width()), resize.scaleHeight(image.height())));
    } else if (CImage::isHighDpiScreen()) {
        indicator->setSize(QSizeF(image.width(), image.height()));
    }
}

void QtQuickCheckBox::onClicked() {
    if (m_item.isNull()) return;
    WIN(m_box)->applyTextStyle();
    m_box->notifyClicked();
}

void QtQuickCheckBox::onCanceled() {
    if (!m_item.isNull()) WIN(m_box)->applyTextStyle();
}

QtQuickRadioButton::QtQuickRadioButton(ICheckBox* owner, bool newGroup) : QtQuickCheckBox(owner), m_newGroup(newGroup) {}

bool QtQuickRadioButton::createItem(QObject* parent) { return createWith(parent, s_component); }

int QtQuickRadioButton::imageState() const {
    if (m_box->m_images.isEmpty()) return 0;
    return (m_control->hitTest() & htPressed) != 0 ? 1 : 0;
}

void QtQuickRadioButton::setText(const CStringUtf8& text) {
    if (m_item.isNull()) return;
    m_item->setProperty("text", QString::fromUtf8(text.c_str(), static_cast<int>(text.size())));
    if (QQuickItem* content = contentItem()) setItemText(content, text, nullptr, WIN(m_box)->showsAsMarkup(text));
}

void QtQuickRadioButton::refreshGroup() {
    IWindow* self = WIN(m_box);
    IWindow* parent = self->getParent(false);
    if (parent == nullptr) return;
    for (IWindow* sibling : parent->childWindows()) {
        if (sibling == self) continue;
        auto* box = dynamic_cast<ICheckBox*>(sibling);
        if (box != nullptr && box->m_radioButton) sibling->applyTextStyle();
    }
}

}  // namespace scl
}  // namespace Poker
