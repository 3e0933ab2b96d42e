#include "scl/ui/quick/sclquickcontrol.h"

#include <QtGui/QPalette>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QToolTip>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/private/Quick/QtQuickControl.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_quickcontrol {

// Clears the focus that a control's component declares on its items (the
// rich edit's text area, the touched list's list), down to the control's
// own focus scopes: an item declared focused would take the keys of the
// window it is put in at once. A control gets the keyboard only when it is
// asked to (setFocus) or clicked, as a widget control does.
void dropDeclaredFocus(QQuickItem* item) {
    if (item->hasFocus()) item->setFocus(false);
    // A scope inside the control keeps which of its items takes the keys
    // once the scope itself has the focus.
    if (item->isFocusScope()) return;
    for (QQuickItem* child : item->childItems()) dropDeclaredFocus(child);
}

}  // namespace detail_quickcontrol

void CQuickControl::setItemPadding(QObject* item, const CTextOffsets& offsets) {
    item->setProperty("leftPadding", static_cast<qreal>(offsets.left));
    item->setProperty("topPadding", static_cast<qreal>(offsets.top));
    item->setProperty("rightPadding", static_cast<qreal>(offsets.right));
    item->setProperty("bottomPadding", static_cast<qreal>(offsets.bottom));
}

CQuickControl::CQuickControl() = default;
CQuickControl::CQuickControl(QObject* object, bool owns) : CControlImpl<CQuickWindow>(object, owns) {}

CQuickControl::~CQuickControl() {
    delete m_quickControl;
    m_quickControl = nullptr;
}

CStringUtf8 CQuickControl::getToolTip() const {
    if (!isWindow()) return CStringUtf8();
    QObject* tip = qItem()->findChild<QObject*>(QStringLiteral("toolTip"));
    if (tip == nullptr) return CStringUtf8();
    return Poker::common::fromQString(tip->property("text").toString());
}

void CQuickControl::setToolTip(const CStringUtf8& text) {
    if (!isWindow()) return;
    if (text.empty()) {
        qItem()->setProperty("toolTip", QString());
        return;
    }
    const QColor colour = QToolTip::palette().brush(QPalette::Current, QPalette::ToolTipText).color();
    const CStringUtf8 css = Poker::utils::colorToCss(fromQColor(colour), true);
    const CStringUtf8 shown = isOwnRichText() ? text : CStringUtf8::escapeXml(text);
    const CStringUtf8 wrapped = tvl::base::formatArg(CStringUtf8("<font color=\"%1\">%2</font>"), css, shown);
    qItem()->setProperty("toolTip", Poker::common::toQString(wrapped));
}

void CQuickControl::postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) {
    CControlImpl<CQuickWindow>::postCreateControlAndRestoreParams(object, ctrlId, params);
    if (isWindow()) qItem()->setZ(0);
}

void CQuickControl::destroy() {
    CQuickWindow::destroy();
    delete m_quickControl;
    m_quickControl = nullptr;
}

void CQuickControl::invalidate() {
    if (isWindow() && m_quickControl != nullptr) m_quickControl->updateItem();
}

void CQuickControl::setWindowPosition(const CPosition& frame) { CQuickWindow::setWindowPosition(frame); }

bool CQuickControl::createQuickItem(QtQuickControl* fresh, IWindow* parent, int ctrlId, TSavedParams& params) {
    delete m_quickControl;
    m_quickControl = fresh;
    QObject* parentObject = parent != nullptr && parent->isWindow() ? parent->qObject() : nullptr;
    if (fresh->createItem(parentObject)) {
        if (QQuickItem* item = fresh->item()) detail_quickcontrol::dropDeclaredFocus(item);
        postCreateControlAndRestoreParams(fresh->item(), ctrlId, params);
    } else {
        m_quickControl = nullptr;
        delete fresh;
    }
    return isWindow();
}

void CQuickControl::releaseQuickControl() {
    if (m_quickControl == nullptr) return;
    m_quickControl->releaseItem();
    delete m_quickControl;
    m_quickControl = nullptr;
}

}  // namespace scl
}  // namespace Poker
