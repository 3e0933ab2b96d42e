#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QPalette>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QToolTip>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/private/Quick/QtQuickItems.h"
#include "scl/ui/ihyperlink.h"
#include "scl/ui/iinfotip.h"
#include "scl/ui/istatic.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;


QtQuickLabel::QtQuickLabel(IStatic* owner)
    : QtQuickControl(sclCast<IControl>(owner, "icontrol")), m_static(owner),
      m_isHyperLink(dynamic_cast<IHyperLink*>(owner) != nullptr) {}

bool QtQuickLabel::createItem(QObject* parent) {
    if (!QtQuickControl::createItem(parent)) return false;
    if (!createComponentItem(parent, s_component)) return false;
    QQuickItem* item = m_item.data();
    auto* coloured = item->property("coloredBackground").value<QQuickItem*>();
    if (dynamic_cast<IInfoTip*>(m_static) != nullptr) {
        delete item->property("background").value<QQuickItem*>();
        delete item->property("animatedBackground").value<QQuickItem*>();
        if (coloured != nullptr) {
            coloured->setParentItem(item);
            coloured->setZ(-10);
            coloured->setVisible(true);
        }
    } else {
        delete coloured;
    }
    return true;
}

void QtQuickLabel::updateItem() {
    QQuickItem* item = m_item.data();
    if (item == nullptr) return;
    const unsigned state = m_control->hitTest();
    item->setOpacity((state & htDisabled) != 0 ? 144.0 / 255.0 : 1.0);
    if (dynamic_cast<IInfoTip*>(m_static) != nullptr) {
        auto* coloured = item->property("coloredBackground").value<QQuickItem*>();
        if (coloured == nullptr) return;
        coloured->setProperty("color", QToolTip::palette().brush(QPalette::Current, QPalette::ToolTipBase).color());
        if (QObject* border = coloured->property("border").value<QObject*>()) {
            border->setProperty("color", toQColor(WIN(m_static)->getFont().getColor()));
        }
        return;
    }
    if (m_static->m_images.isEmpty()) return;
    auto* background = item->property("background").value<QQuickItem*>();
    auto* animated = item->property("animatedBackground").value<QQuickItem*>();
    const CImage* current = m_static->currentImage();
    const CImage image = current != nullptr ? fitImageToControl(*current) : CImage();
    if (image.isNull()) {
        if (background != nullptr) {
            background->setVisible(false);
            setImageSource(background, CImage(), CStringUtf8("bg"));
        }
        if (animated != nullptr) {
            animated->setVisible(false);
            animated->setProperty("source", QUrl());
        }
        return;
    }
    if (image.isAnimated()) {
        if (background != nullptr) {
            background->setVisible(false);
            background->setProperty("source", QUrl());
        }
        if (animated == nullptr) return;
        const QUrl url(QStringLiteral("file:///") + Poker::common::toQString(image.getResolvedFileName()));
        const QUrl shown = animated->property("source").toUrl();
        if (shown.isValid() && shown.path() == url.path()) return;
        animated->setProperty("source", QUrl());
        animated->setParentItem(item);
        animated->setZ(-10);
        animated->setProperty("source", url);
        animated->setVisible(true);
        return;
    }
    if (animated != nullptr) {
        animated->setVisible(false);
        animated->setProperty("source", QUrl());
        animated->setParentItem(nullptr);
    }
    if (background == nullptr) return;
    setImageSource(background, image, CStringUtf8("bg"));
    background->setVisible(true);
}

void QtQuickLabel::onLinkClicked(const QString& link) {
    if (m_item.isNull()) return;
    if (m_isHyperLink) {
        dynamic_cast<IHyperLink*>(m_static)->activateLink();
        return;
    }
    const CStringUtf8 text = Poker::common::fromQString(link);
    if (m_static->m_eventProcessor != nullptr && m_static->m_eventProcessor->linkActivated(m_static, text)) return;
    // Only web and mail links reach the desktop.
    Poker::common::openUrl(text);
}

void QtQuickLabel::onMouseEnter() {
    if (m_item.isNull() || !m_isHyperLink) return;
    dynamic_cast<IHyperLink*>(m_static)->refreshLinkStyle();
    if (QObject* area = m_item->findChild<QObject*>(QStringLiteral("mouseArea"))) area->setProperty("cursorShape", 13);
}

void QtQuickLabel::onMouseLeave() {
    if (m_item.isNull() || !m_isHyperLink) return;
    dynamic_cast<IHyperLink*>(m_static)->refreshLinkStyle();
    if (QObject* area = m_item->findChild<QObject*>(QStringLiteral("mouseArea"))) area->setProperty("cursorShape", 0);
}

void QtQuickLabel::onMousePress() {
    if (m_item.isNull()) return;
    m_static->notifyClicked();
}

void QtQuickLabel::onMouseRelease() {}

}  // namespace scl
}  // namespace Poker
