#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/private/Quick/QtQuickItems.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;


QtQuickButton::QtQuickButton(IButton* owner) : QtQuickControl(sclCast<IControl>(owner, "icontrol")), m_button(owner) {}

bool QtQuickButton::createItem(QObject* parent) {
    if (!QtQuickControl::createItem(parent)) return false;
    return createComponentItem(parent, s_component);
}

void QtQuickButton::setText(const CStringUtf8& text) {
    QQuickItem* item = m_item.data();
    if (item == nullptr) return;
    item->setProperty("text", Poker::common::toQString(text));
    auto* content = item->property("contentItem").value<QQuickItem*>();
    if (content == nullptr) return;
    const IWindow* window = WIN(m_button);
    const CFont* font = nullptr;
    if (window->isWindow()) {
        font = window->isFontAltActive() ? &window->getFontAlt()
                                         : (window->isFontHoverActive() ? &window->getFontHover() : &window->getFont());
    }
    setItemText(content, text, font, window->showsAsMarkup(text));
}

void QtQuickButton::updateItem() {
    QQuickItem* item = m_item.data();
    if (item == nullptr || m_button->m_images.isEmpty()) return;
    double opacity = 1.0;
    const int row = m_button->imageState(&opacity);
    item->setOpacity(opacity);
    QQuickItem* background = backgroundItem();
    if (background == nullptr) return;
    const CImageMatrix& images = m_button->m_images;
    if (row < images.rows()) {
        setImageSource(background, fitImageToControl(images.imageAt(0, row)), CStringUtf8::fromInt32(row, 10));
    }
    const CImageMatrix& icons = m_button->m_icon.m_images;
    auto* indicator = item->property("indicator").value<QQuickItem*>();
    if (icons.isEmpty() || indicator == nullptr) return;
    const int iconRow = row < icons.rows() ? row : 0;
    const CImage& icon = icons.imageAt(0, iconRow);
    CStringUtf8 id("i_");
    id.append(CStringUtf8::fromInt32(row, 10));
    setImageSource(indicator, icon, id);
    const CPosition& place = m_button->m_icon.m_position;
    const CPoint topLeft = place.topLeft();
    const QRectF bounds = item->boundingRect();
    indicator->setPosition(QPointF(topLeft.x + bounds.x(), topLeft.y + bounds.y()));
    indicator->setSize(QSizeF(place.widthSet ? place.width : icon.width(), place.heightSet ? place.height : icon.height()));
}

void QtQuickButton::restyle() { WIN(m_button)->applyTextStyle(); }

bool QtQuickButton::closeDialogWithButtonId() {
    IWindow* window = WIN(m_button);
    auto* form = dynamic_cast<IForm*>(window->getParent(true));
    if (form == nullptr || !WIN(form)->isWindow() || !form->m_isDialog) return false;
    const int id = window->getCtrlId();
    if (id != 0 && id != 1 && id != 5 && id != 6) return false;
    QPointer<QObject> guard(WIN(form)->qObject());
    QTimer::singleShot(0, [form, id, guard]() {
        if (!guard.isNull()) form->endModal(id);
    });
    return true;
}

void QtQuickButton::reportClick() {
    if (closeDialogWithButtonId()) return;
    m_button->notifyClicked();
}

void QtQuickButton::onPressed() {
    if (m_item.isNull()) return;
    // A click-on-press button keeps its normal look through the delay.
    if (m_button->m_clickOnPress) m_item->setProperty("down", false);
    m_button->onNativePressed();
}

void QtQuickButton::onClicked() {
    if (!m_item.isNull()) m_button->onNativeClicked();
}

void QtQuickButton::onCanceled() {
    if (!m_item.isNull()) m_button->onNativeCanceled();
}

void QtQuickButton::onReleased() {
    if (!m_item.isNull()) restyle();
}

void QtQuickButton::onMouseEnter() {
    if (!m_item.isNull()) restyle();
}

void QtQuickButton::onMouseLeave() {
    if (!m_item.isNull()) restyle();
}

}  // namespace scl
}  // namespace Poker
