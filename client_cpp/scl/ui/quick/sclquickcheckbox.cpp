#include "scl/ui/quick/sclquickcheckbox.h"

#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include "common/config/QtHelpers.h"
#include "scl/private/Quick/QtQuickItems.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CQuickCheckBox::CQuickCheckBox(ICheckBoxEvents* events) : CCheckBoxImpl<CQuickControl>(events) {}

CQuickCheckBox::~CQuickCheckBox() { destroy(); }

void CQuickCheckBox::createControl(IWindow* parent, const CPosition&, const CStringUtf8&, const CFont&,
                                   std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    QtQuickControl* fresh = nullptr;
    if (m_radioButton) {
        fresh = new QtQuickRadioButton(this, (flags & kNewGroupFlag) != 0);
    } else {
        fresh = new QtQuickCheckBox(this);
    }
    createQuickItem(fresh, parent, ctrlId, params);
}

void CQuickCheckBox::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& caption,
                               const CFont& font, std::uint32_t flags, int ctrlId, const CFont* fontAlt) {
    ICheckBox::applySkin(parent, position, caption, font, flags, ctrlId, fontAlt);
    if (isWindow()) applyTextStyle();
}

bool CQuickCheckBox::isDown() const { return isWindow() && qItem()->property("pressed").toBool(); }

bool CQuickCheckBox::isChecked() const {
    if (!isWindow()) return false;
    if (m_radioButton) return qItem()->property("checked").toBool();
    return qItem()->property("checkState").toInt() == Qt::Checked;
}

void CQuickCheckBox::setChecked(bool checked, bool asClick) {
    if (!isWindow() || isChecked() == checked) return;
    if (asClick && isEnabled()) {
        click();
        applyTextStyle();
        return;
    }
    if (m_radioButton) {
        qItem()->setProperty("checked", checked);
        static_cast<QtQuickRadioButton*>(m_quickControl)->refreshGroup();
    } else {
        qItem()->setProperty("checkState", checked ? static_cast<int>(Qt::Checked) : static_cast<int>(Qt::Unchecked));
    }
    applyTextStyle();
}

void CQuickCheckBox::click() {
    if (!isWindow() || !isEnabled()) return;
    QQuickItem* item = qItem();
    const bool blocked = item->blockSignals(true);
    if (m_radioButton) {
        item->setProperty("checked", !isChecked());
    } else {
        item->setProperty("checkState", isChecked() ? static_cast<int>(Qt::Unchecked) : static_cast<int>(Qt::Checked));
    }
    item->blockSignals(blocked);
    QMetaObject::invokeMethod(item, "clicked", Qt::DirectConnection);
}

bool CQuickCheckBox::isFontAltActive() const {
    return m_quickControl != nullptr && static_cast<QtQuickCheckBox*>(m_quickControl)->imageState() > 0;
}

void CQuickCheckBox::onTextStyleChanged(const CStringUtf8& text) {
    if (!isWindow()) return;
    if (m_radioButton && m_quickControl != nullptr) {
        static_cast<QtQuickRadioButton*>(m_quickControl)->setText(text);
        return;
    }
    qItem()->setProperty("text", Poker::common::toQString(text));
    if (m_quickControl == nullptr) return;
    if (QQuickItem* content = static_cast<QtQuickCheckBox*>(m_quickControl)->contentItem()) {
        QtQuickControl::setItemText(content, text, nullptr, showsAsMarkup(text));
    }
}

void CQuickCheckBox::applyTextStyle() {
    CQuickControl::applyTextStyle();
    if (!isWindow()) return;
    QQuickItem* item = qItem();
    const CPoint offset = getTopLeftTextOffset();
    item->setProperty("leftPadding", offset.x);
    item->setProperty("topPadding", offset.y != 0 ? QVariant(offset.y) : QVariant());
    if (m_quickControl == nullptr) return;
    if (QQuickItem* content = static_cast<QtQuickCheckBox*>(m_quickControl)->contentItem()) {
        content->setProperty("horizontalAlignment", static_cast<int>(Qt::AlignLeft));
        content->setProperty("verticalAlignment", static_cast<int>(Qt::AlignVCenter));
        content->setProperty("color", item->property("color"));
    }
    m_quickControl->updateItem();
}

void CQuickCheckBox::getText(CStringUtf8& out) const {
    out = isWindow() ? Poker::common::fromQString(qItem()->property("text").toString()) : CStringUtf8();
}

}  // namespace scl
}  // namespace Poker
