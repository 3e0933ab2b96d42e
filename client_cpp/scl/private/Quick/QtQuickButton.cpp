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

QtQuickButton::~QtQuickButton() {
    delete m_pressTimer;
    m_pressTimer = nullptr;
}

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

int QtQuickButton::imageState() const {
    const std::uint32_t flags = m_control->m_flags;
    if (m_button->m_images.isEmpty() || (flags & cfSingleImage) != 0) return 0;
    const unsigned state = m_control->hitTest();
    if ((state & htDisabled) != 0) {
        if ((flags & cfHasDisabled) != 0) return (flags & cfHasHot2) != 0 ? 3 : 2;
        return 0;
    }
    if ((state & htPressed) != 0 && !(m_button->m_clickOnPress && m_pressTimer != nullptr)) {
        return ((flags & cfHasPressedHot) != 0 && (state & htHover) != 0) ? 4 : 1;
    }
    return ((state & htHover) != 0 && (flags & cfHasHot2) != 0) ? 2 : 0;
}

void QtQuickButton::updateItem() {
    QQuickItem* item = m_item.data();
    if (item == nullptr || m_button->m_images.isEmpty()) return;
    const std::uint32_t flags = m_control->m_flags;
    const unsigned state = m_control->hitTest();
    if ((state & htDisabled) != 0) {
        item->setOpacity((flags & (cfHasDisabled | cfSingleImage)) != 0 ? 1.0 : 144.0 / 255.0);
    } else {
        item->setOpacity(1.0);
    }
    QQuickItem* background = backgroundItem();
    if (background == nullptr) return;
    const int row = imageState();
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

void QtQuickButton::dropPressTimer() {
    if (m_pressTimer == nullptr) return;
    m_pressTimer->stop();
    m_pressTimer->deleteLater();
    m_pressTimer = nullptr;
}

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
    if (m_button->m_clickOnPress) {
        delete m_pressTimer;
        m_pressTimer = new QTimer();
        connect(m_pressTimer, SIGNAL(timeout()), this, SLOT(onPressTimerFired()));
        m_pressTimer->start(kPressTimerMs);
        m_item->setProperty("down", false);
    }
    restyle();
}

void QtQuickButton::onPressTimerFired() {
    if (m_pressTimer == nullptr) return;
    dropPressTimer();
    if (m_button->isDown()) {
        reportClick();
        restyle();
    }
}

void QtQuickButton::onClicked() {
    if (m_item.isNull()) return;
    if (m_button->m_clickOnPress) {
        if (m_pressTimer == nullptr) return;
        dropPressTimer();
        reportClick();
        restyle();
        return;
    }
    reportClick();
}

void QtQuickButton::onCanceled() {
    if (m_item.isNull()) return;
    dropPressTimer();
    restyle();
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
