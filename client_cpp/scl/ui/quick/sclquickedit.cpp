#include "scl/ui/quick/sclquickedit.h"

#include <QtCore/QVariant>
#include <QtGui/QValidator>
#include <QtQuick/QQuickItem>

#include "common/config/QtHelpers.h"
#include "common/config/StringBundle.h"
#include "scl/ui/imenu.h"
#include "scl/private/Quick/QtQuickItems.h"


namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_quickedit {

struct CTextMenuEntry {
    int id;
    const char* key;
    const char* fallback;
};

const CTextMenuEntry kTextMenu[] = {
    {tmCopy, "common-string.menu.copy", "Copy"},
    {tmPaste, "common-string.menu.paste", "Paste"},
    {tmDelete, "common-string.menu.delete", "Delete"},
    {tmSelectAll, "common-string.menu.select-all", "Select All"},
};

CStringUtf8 menuText(const CTextMenuEntry& entry) {
    const CStringsBundle& bundle = CStringsBundle::instance();
    const CStringUtf8 key(entry.key);
    return bundle.hasString(key) ? bundle.getString(key) : CStringUtf8(entry.fallback);
}

}  // namespace detail_quickedit

IMenu* sclCreateQuickTextMenu(IMenuEvents* sink) {
    IMenu* menu = IMenu::createInstance(WindowingSubsystem::wsQuick, false);
    if (menu == nullptr) return nullptr;
    menu->setEventProcessor(sink);
    for (const detail_quickedit::CTextMenuEntry& entry : detail_quickedit::kTextMenu) {
        if (entry.id == tmSelectAll) menu->addSeparator();
        menu->addMenuItem(IMenuItem::createInstance(menu->windowingSubsystem(), detail_quickedit::menuText(entry),
                                                    entry.id, CStringUtf8(), false));
    }
    return menu;
}

CQuickEdit::CQuickEdit(IEditEvents* events, bool passwordMode) : CEditImpl<CQuickControl>(events, passwordMode) {}

CQuickEdit::~CQuickEdit() { destroy(); }

void CQuickEdit::destroy() {
    delete m_contextMenu;
    m_contextMenu = nullptr;
    CQuickControl::destroy();
}

void CQuickEdit::setPasswordMode(bool on) {
    IEdit::setPasswordMode(on);
    if (isWindow()) qItem()->setProperty("echoMode", on ? 2 : 0);
}

void CQuickEdit::createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text, const CFont&,
                               std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    if (!createQuickItem(new QtQuickEdit(this), parent, ctrlId, params)) return;
    QQuickItem* item = qItem();
    item->setProperty("horizontalAlignment", static_cast<int>(toQtHorizontalAlignment(position.hAnchor)));
    item->setProperty("verticalAlignment", static_cast<int>(toQtVerticalAlignment(position.vAnchor)));
    if (m_passwordMode) item->setProperty("echoMode", 2);
    item->setProperty("selectByMouse", true);
    if (!text.empty()) onTextStyleChanged(text);
}

void CQuickEdit::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& text, const CFont& font,
                           std::uint32_t flags, int ctrlId) {
    IEdit::applySkin(parent, position, text, font, flags, ctrlId);
    if (isWindow()) applyTextStyle();
}

CStringUtf8 CQuickEdit::getPlaceholderText() const {
    return isWindow() ? Poker::common::fromQString(qItem()->property("placeholderText").toString()) : CStringUtf8();
}

void CQuickEdit::setPlaceholderText(const CStringUtf8& text) {
    if (isWindow()) qItem()->setProperty("placeholderText", Poker::common::toQString(text));
}

bool CQuickEdit::isReadOnly() const { return isWindow() && qItem()->property("readOnly").toBool(); }

void CQuickEdit::setReadOnly(bool readOnly) {
    if (isWindow()) qItem()->setProperty("readOnly", readOnly);
}

void CQuickEdit::setInputMask(const CStringUtf8& mask) {
    onInputMaskChanged(mask.empty());
    if (isWindow()) qItem()->setProperty("inputMask", Poker::common::toQString(mask));
}

int CQuickEdit::getMaxLength() const { return isWindow() ? qItem()->property("maximumLength").toInt() : 32767; }

void CQuickEdit::setMaxLength(int length) {
    if (isWindow()) qItem()->setProperty("maximumLength", length);
}

void CQuickEdit::appendText(const CStringUtf8& text) {
    CStringUtf8 joined = getText();
    joined.append(text);
    onTextStyleChanged(joined);
}

void CQuickEdit::clear() {
    if (isWindow()) QMetaObject::invokeMethod(qItem(), "clear", Qt::DirectConnection);
}

int CQuickEdit::getSelectionStart() const { return isWindow() ? qItem()->property("selectionStart").toInt() : -1; }

int CQuickEdit::getSelectionLength() const {
    if (!isWindow()) return 0;
    const int length = qItem()->property("selectionEnd").toInt() - getSelectionStart();
    return length > 0 ? length : 0;
}

void CQuickEdit::setSelection(int start, int length) {
    if (!isWindow() || start < 0) return;
    const int textLength = qItem()->property("length").toInt();
    if (start > textLength) start = textLength;
    QMetaObject::invokeMethod(qItem(), "select", Qt::DirectConnection, Q_ARG(int, start), Q_ARG(int, start + length));
}

void CQuickEdit::selectAll() {
    if (isWindow()) QMetaObject::invokeMethod(qItem(), "selectAll", Qt::DirectConnection);
}

void CQuickEdit::deselect() {
    if (isWindow()) QMetaObject::invokeMethod(qItem(), "deselect", Qt::DirectConnection);
}

void CQuickEdit::applyValidator() {
    if (!isWindow()) return;
    QQuickItem* item = qItem();
    item->setProperty("validator", m_validator ? QVariant::fromValue<QValidator*>(m_validator.get()) : QVariant());
    const int anchorAlignment = static_cast<int>(toQtHorizontalAlignment(m_position.hAnchor));
    switch (m_maskKind) {
        case mkDouble:
            item->setProperty("inputMethodHints", static_cast<int>(Qt::ImhFormattedNumbersOnly));
            break;
        case mkInteger:
            item->setProperty("inputMethodHints", static_cast<int>(Qt::ImhPreferNumbers));
            break;
        case mkCurrency:
            item->setProperty("inputMethodHints", 0);
            if (m_position.hAnchor == 1) item->setProperty("horizontalAlignment", static_cast<int>(Qt::AlignRight));
            break;
        default:
            item->setProperty("inputMethodHints", 0);
            if (item->property("horizontalAlignment").toInt() != anchorAlignment) {
                item->setProperty("horizontalAlignment", anchorAlignment);
            }
            break;
    }
}

void CQuickEdit::getText(CStringUtf8& out) const {
    out = isWindow() ? Poker::common::fromQString(qItem()->property("text").toString()) : CStringUtf8();
}

void CQuickEdit::onTextStyleChanged(const CStringUtf8& text) {
    if (isWindow()) qItem()->setProperty("text", Poker::common::toQString(text));
}

void CQuickEdit::applyTextStyle() {
    CQuickControl::applyTextStyle();
    if (!isWindow()) return;
    QQuickItem* item = qItem();
    const CTextOffsets& offsets = getTextOffsets();
    setItemPadding(item, offsets);
    if (m_quickControl != nullptr) m_quickControl->updateItem();
}

void CQuickEdit::updateContextMenu() {
    if (m_contextMenu == nullptr || !isWindow()) return;
    const int selected = getSelectionLength();
    const int length = static_cast<int>(getText().length());
    m_contextMenu->enableMenuItem(tmCopy, selected >= 1);
    m_contextMenu->enableMenuItem(tmPaste, qItem()->property("canPaste").toBool());
    // Delete removes the selection, so it needs one.
    m_contextMenu->enableMenuItem(tmDelete, selected >= 1);
    m_contextMenu->enableMenuItem(tmSelectAll, selected < length);
}

bool CQuickEdit::showContextMenu(const CPoint& global, const CPoint& local) {
    if (!isWindow()) return false;
    CPoint at = global;
    if (!getPosition().contains(local)) at = mapToGlobal(CPoint(0, 0));
    if (m_contextMenu == nullptr) {
        m_contextMenu = sclCreateQuickTextMenu(this);
        if (m_contextMenu == nullptr) return false;
    }
    updateContextMenu();
    m_contextMenu->popupAt(at);
    return true;
}

void CQuickEdit::menuItemClicked(IMenu* menu, IMenuItem*, int commandId) {
    if (menu == nullptr || menu != m_contextMenu || !isWindow()) return;
    QQuickItem* item = qItem();
    switch (commandId) {
        case tmCopy:
            QMetaObject::invokeMethod(item, "copy", Qt::DirectConnection);
            break;
        case tmPaste:
            QMetaObject::invokeMethod(item, "paste", Qt::DirectConnection);
            break;
        case tmDelete: {
            // Only the selected part goes, as in every other editor.
            const int start = item->property("selectionStart").toInt();
            const int end = item->property("selectionEnd").toInt();
            if (end > start) {
                QMetaObject::invokeMethod(item, "remove", Qt::DirectConnection, Q_ARG(int, start), Q_ARG(int, end));
            }
            break;
        }
        case tmSelectAll:
            QMetaObject::invokeMethod(item, "selectAll", Qt::DirectConnection);
            break;
        default:
            break;
    }
}

}  // namespace scl
}  // namespace Poker
