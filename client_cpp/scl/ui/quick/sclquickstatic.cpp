#include "scl/ui/quick/sclquickstatic.h"

#include <QtCore/QVariant>
#include <QtGui/QFontMetrics>
#include <QtGui/QPalette>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QToolTip>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"
#include "scl/private/Quick/QtQuickItems.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CQuickStatic::CQuickStatic(CCharImageSet* charImages) : CStaticImpl<CQuickControl>(charImages) {}
CQuickStatic::~CQuickStatic() = default;

bool CQuickStatic::isHelpHint() const { return isWindow() && qItem()->property("isHelpHint").toBool(); }

void CQuickStatic::setHelpHint(bool hint) {
    if (isWindow()) qItem()->setProperty("isHelpHint", hint);
}

bool CQuickStatic::isRichText() const {
    if (isWindow() && qItem()->property("textFormat").toInt() == 1) return true;
    return IStatic::isRichText();
}

bool CQuickStatic::isWordWrap() const { return isWindow() && qItem()->property("wrapMode").toInt() != 0; }

void CQuickStatic::setWordWrap(bool wrap) {
    if (isWindow()) qItem()->setProperty("wrapMode", wrap ? 1 : 0);
}

void CQuickStatic::createControl(IWindow* parent, const CPosition&, const CStringUtf8&, const CFont&,
                                 std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    createQuickItem(new QtQuickLabel(this), parent, ctrlId, params);
}

void CQuickStatic::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& text, const CFont& font,
                             std::uint32_t flags, int ctrlId) {
    IStatic::applySkin(parent, position, text, font, flags, ctrlId);
    if (!isWindow()) return;
    applyTextStyle();
    onTextStyleChanged(CStringUtf8());
}

void CQuickStatic::updateBitmap(int column, int row) {
    IStatic::updateBitmap(column, row);
    if (isWindow() && m_quickControl != nullptr) m_quickControl->updateItem();
}

void CQuickStatic::detach() {
    if (isWindow()) releaseQuickControl();
    CQuickControl::detach();
}

QString CQuickStatic::shownText() const {
    const QString text = Poker::common::toQString(m_text);
    if (!isWindow() || isWordWrap() || isRichText() || isAdjustFont()) return text;
    const QFontMetrics metrics(getFont().getQFont());
    return metrics.elidedText(text, Qt::ElideRight, static_cast<int>(qItem()->width()), Qt::TextShowMnemonic);
}

void CQuickStatic::onTextStyleChanged(const CStringUtf8&) {
    if (!isWindow()) return;
    QQuickItem* item = qItem();
    const bool blocked = item->blockSignals(true);
    if (m_charImages != nullptr) {
        QtQuickControl::setItemText(item, CStringUtf8(), nullptr);
    } else {
        // Text of the server or of other players stays plain; only the
        // client's own marked rich text is rendered as markup.
        if (item->property("textFormat").toInt() != 1) {
            item->setProperty("textFormat", showsAsMarkup(m_text) ? 1 : 0);
        }
        QtQuickControl::setItemText(item, Poker::common::fromQString(shownText()), nullptr,
                                    item->property("textFormat").toInt() == 1);
    }
    item->blockSignals(blocked);
}

void CQuickStatic::applyTextStyle() {
    CQuickControl::applyTextStyle();
    if (!isWindow()) return;
    QQuickItem* item = qItem();
    const CTextOffsets& offsets = getTextOffsets();
    setItemPadding(item, offsets);
    item->setProperty("horizontalAlignment", static_cast<int>(toQtHorizontalAlignment(m_position.hAnchor)));
    item->setProperty("verticalAlignment", static_cast<int>(toQtVerticalAlignment(m_position.vAnchor)));
    item->setProperty("capitalize", isUpperCase());
}

void CQuickStatic::setWindowPosition(const CPosition& frame) {
    CQuickControl::setWindowPosition(frame);
    onTextStyleChanged(CStringUtf8());
}

CQuickHyperLink::CQuickHyperLink(IHyperLinkEvents* events) : CHyperLinkImpl<CQuickStatic>(events) {}

void CQuickHyperLink::createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                                    const CFont& font, std::uint32_t flags, int ctrlId) {
    CQuickStatic::createControl(parent, position, text, font, flags | 0x4, ctrlId);
    if (isWindow()) qItem()->setProperty("textFormat", 1);
}

void CQuickHyperLink::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                                const CStringUtf8& url, const CFont& font, const CFont& hoverFont,
                                std::uint32_t flags, int ctrlId) {
    CHyperLinkImpl<CQuickStatic>::applySkin(parent, position, text, url, font, hoverFont, flags, ctrlId);
    if (!isWindow()) return;
    applyTextStyle();
    onTextStyleChanged(CStringUtf8());
}

CStringUtf8 CQuickHyperLink::getStyleSheet() const {
    const CFont& font = isHover() ? getFontHover() : getFont();
    CStringUtf8 style = tvl::base::formatArg(CStringUtf8("color: %1;"), Poker::utils::colorToCss(font.getColor(), true));
    if (!font.isUnderline()) style.append("text-decoration: none;");
    return style;
}

CQuickInfoTip::CQuickInfoTip() = default;

void CQuickInfoTip::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& text, const CFont& font,
                              std::uint32_t flags, int ctrlId) {
    CFont tipFont = font;
    tipFont.setColor(fromQColor(QToolTip::palette().brush(QPalette::Current, QPalette::ToolTipText).color()));
    CInfoTipImpl<CQuickStatic>::applySkin(parent, position, text, tipFont, flags, ctrlId);
    setTextOffsets(9, 5, 5, 5);
}

}  // namespace scl
}  // namespace Poker
