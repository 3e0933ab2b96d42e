#include "scl/ui/quick/sclquickbutton.h"

#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include "common/config/QtHelpers.h"
#include "scl/private/Quick/QtQuickItems.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CQuickButton::CQuickButton(IButtonEvents* events, bool clickOnPress, bool adjustWidth)
    : CButtonImpl<CQuickControl>(events, clickOnPress, adjustWidth) {}

CQuickButton::~CQuickButton() { destroy(); }

void CQuickButton::createControl(IWindow* parent, const CPosition&, const CStringUtf8&, const CFont&,
                                 std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    createQuickItem(new QtQuickButton(this), parent, ctrlId, params);
}

void CQuickButton::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& caption,
                             const CFont& font, std::uint32_t flags, int ctrlId, const CFont* fontAlt,
                             const CFont* fontHover) {
    IButton::applySkin(parent, position, caption, font, flags, ctrlId, fontAlt, fontHover);
    if (!isWindow()) return;
    if (!caption.empty()) static_cast<QtQuickButton*>(m_quickControl)->setText(getDisplayText(caption));
    applyTextStyle();
}

bool CQuickButton::isDown() const { return isWindow() && qItem()->property("pressed").toBool(); }

void CQuickButton::setDown(bool down) {
    if (!isWindow()) return;
    qItem()->setProperty("down", down);
    applyTextStyle();
}

bool CQuickButton::isCheckable() const { return isWindow() && qItem()->property("checkable").toBool(); }

void CQuickButton::setCheckable(bool checkable) {
    if (isWindow()) qItem()->setProperty("checkable", checkable);
}

bool CQuickButton::isChecked() const { return isWindow() && qItem()->property("checked").toBool(); }

void CQuickButton::setChecked(bool checked) {
    if (!isWindow()) return;
    qItem()->setProperty("checked", checked);
    applyTextStyle();
}

bool CQuickButton::isAutoRepeat() const { return isWindow() && qItem()->property("autoRepeat").toBool(); }

void CQuickButton::setAutoRepeat(bool repeat) {
    if (isWindow()) qItem()->setProperty("autoRepeat", repeat);
}

void CQuickButton::click() {
    if (!isWindow() || !isEnabled()) return;
    QMetaObject::invokeMethod(qItem(), "clicked", Qt::DirectConnection);
}

void CQuickButton::reportClick() {
    if (m_quickControl != nullptr) {
        static_cast<QtQuickButton*>(m_quickControl)->reportClick();
    } else {
        notifyClicked();
    }
}

bool CQuickButton::isFontAltActive() const { return !isFontHoverActive() && imageState() > 0; }

bool CQuickButton::isFontHoverActive() const { return (m_flags & cfHasHot2) != 0 && imageState() == 2; }

void CQuickButton::setTabStop(bool tabStop) {
    CQuickControl::setTabStop(tabStop);
    if (isWindow()) qItem()->setProperty("focusPolicy", tabStop ? 3 : 0);
}

void CQuickButton::onTextStyleChanged(const CStringUtf8& text) {
    if (m_quickControl != nullptr) static_cast<QtQuickButton*>(m_quickControl)->setText(text);
}

void CQuickButton::applyTextStyle() {
    CQuickControl::applyTextStyle();
    if (!isWindow()) return;
    QQuickItem* item = qItem();
    const CTextOffsets& offsets = getTextOffsets();
    if (offsets.left == 0 && offsets.top == 0 && offsets.right == 0 && offsets.bottom == 0) {
        const int side = getPosition().width >= 11 ? 5 : 0;
        item->setProperty("leftPadding", side);
        item->setProperty("rightPadding", side);
        item->setProperty("topPadding", 0);
        item->setProperty("bottomPadding", 0);
    } else {
        setItemPadding(item, offsets);
    }
    item->setProperty("capitalize", isUpperCase());
    if (auto* content = item->property("contentItem").value<QQuickItem*>()) {
        content->setProperty("horizontalAlignment", static_cast<int>(toQtHorizontalAlignment(m_textAlign)));
        content->setProperty("verticalAlignment", static_cast<int>(toQtVerticalAlignment(m_textVAlign)));
        content->setProperty("color", item->property("color"));
    }
    if (m_quickControl != nullptr) m_quickControl->updateItem();
}

void CQuickButton::getText(CStringUtf8& out) const {
    out = isWindow() ? Poker::common::fromQString(qItem()->property("text").toString()) : CStringUtf8();
}

}  // namespace scl
}  // namespace Poker
