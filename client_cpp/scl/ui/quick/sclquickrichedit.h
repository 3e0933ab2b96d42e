#pragma once

// The QML rich edit: a QtQuickRichEdit item whose TextArea's document holds
// the text; formatted insertion, named images and selections go through
// QTextCursor on that document, everything else through the item's
// properties and functions.

#include <QtGui/QTextCharFormat>

#include "scl/ui/imenuevents.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/quick/sclquickcontrol.h"

class QTextCursor;
class QTextDocument;

namespace Poker {
namespace scl {

class IMenu;
class QtQuickRichEdit;

class CQuickRichEdit : public CRichEditImpl<CQuickControl>, public IMenuEvents {
public:
    explicit CQuickRichEdit(IRichEditEvents* events);
    ~CQuickRichEdit() override;

    void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                   const CFont& font, std::uint32_t flags, int ctrlId) override;
    void addImage(const tvl::base::CStringUtf8& name, const CImage& image) override;
    void applyRowBackground() override;
    std::uint32_t getTextColor() const override { return m_textColor; }
    void setTextColor(std::uint32_t colour) override { m_textColor = colour; }
    bool isFontBold() const override;
    void setFontBold(bool bold) override;
    // The text-view operations below override those the interface is being
    // given; written without "override" so that they build with it and before it.
    bool isFontItalic() const override;
    void setFontItalic(bool italic) override;
    bool isFontUnderline() const override;
    void setFontUnderline(bool underline) override;
    bool isReadOnly() const override;
    void setReadOnly(bool readOnly) override;
    bool getOpenLinks() const override;
    void setOpenLinks(bool open) override;
    int getCursorPosition() const override;
    void setCursorPosition(int position) override;
    tvl::base::CStringUtf8 getFormattedText() const override;
    void setFormattedText(const tvl::base::CStringUtf8& html) override;
    void setTextSelectable(bool on) override;
    void setTextInteraction(bool on) { setTextSelectable(on); }
    // 1 shows the bar always, any other policy when needed.
    void setVerticalScrollBarPolicy(int policy) override;
    void setHorizontalScrollBarPolicy(int policy) override;
    void setFontSize(bool newTextOnly, double points) override;
    void updateImageResources() override;
    void setDocumentMargin(double margin) override;
    void setContextMenuEnabled(bool ownerMenu) override { m_ownerMenu = ownerMenu; }
    void setBusy(bool busy) override;
    int getTextLength() const override;
    tvl::base::CStringUtf8 getPlainText() const override;
    tvl::base::CStringUtf8 getTextRange(int start, int end) const override;
    void insertText(int position, const tvl::base::CStringUtf8& text) override;
    void appendText(const tvl::base::CStringUtf8& text) override;
    void appendHtml(const tvl::base::CStringUtf8& html) override;
    void clear() override;
    void insertImage(int position, const tvl::base::CStringUtf8& name) override;
    void appendImage(const tvl::base::CStringUtf8& name) override;
    bool hasSelection() const override;
    std::pair<int, int> getSelection() const override;
    void selectAll() override;
    void deselect() override;
    void replaceSelection(const tvl::base::CStringUtf8& text) override;
    int getTableRowAt(const CPoint& point) const override;
    void select(int start, int end) override;
    bool isScrolledToBottom() const override;
    void saveScrollPosition() override;
    void restoreScrollPosition() override;
    void scrollToTop() override;
    void scrollToBottom() override;
    void onTextChanged() override;
    void checkTextColor() override;
    void insertTextAndImages(const tvl::base::CStringUtf8& text, const std::vector<CImagePlace>& places) override;

    void getText(tvl::base::CStringUtf8& out) const override;
    void setText(const tvl::base::CStringUtf8& text) override;
    using CControlText::getText;
    void onTextStyleChanged(const tvl::base::CStringUtf8& text) override;
    void destroy() override;
    bool hasFocus() const override;
    bool isTabStop() const override;
    void setTabStop(bool tabStop) override;
    void setFocus() override;
    void setQFont(const QFont& font) override;
    void applyTextStyle() override;
    void menuItemClicked(IMenu* menu, IMenuItem* item, int commandId) override;

    bool showContextMenu(const CPoint& global, const CPoint& local);
    IMenu* contextMenu() const { return m_contextMenu; }
    void updateContextMenu();
    QQuickItem* qRichEditItem() const;
    QTextDocument* document() const;

protected:
    void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                       const CFont& font, std::uint32_t flags, int ctrlId) override;
    QTextDocument* editDocument() const override { return isWindow() ? document() : nullptr; }
    QObject* textChangeSource() const override;

private:
    QtQuickRichEdit* richControl() const;
    QTextCharFormat appendFormat() const;
    void placeImage(QTextCursor& cursor, const tvl::base::CStringUtf8& name);
    void moveCursorTo(const QTextCursor& cursor);
    void refreshContent();

    std::uint32_t m_textColor = 0;
    bool m_ownerMenu = false;
    IMenu* m_contextMenu = nullptr;
};

}  // namespace scl
}  // namespace Poker
