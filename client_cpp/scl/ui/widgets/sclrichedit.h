#pragma once

// The widget rich edit: a QtCustomRichEdit (QTextBrowser) that never follows
// links itself, copies named images as their names and keeps Return for its
// owner unless told otherwise.

#include <QtWidgets/QTextBrowser>

#include "scl/ui/irichedit.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class CWidgetRichEdit : public CRichEditImpl<CWidgetControl> {
public:
    explicit CWidgetRichEdit(IRichEditEvents* events);
    ~CWidgetRichEdit() override;

    void addImage(const tvl::base::CStringUtf8& name, const CImage& image) override;
    void applyRowBackground() override;
    std::uint32_t getTextColor() const override;
    void setTextColor(std::uint32_t colour) override;
    bool isFontBold() const override;
    void setFontBold(bool bold) override;
    bool isReadOnly() const override;
    void setReadOnly(bool readOnly) override;
    int getCursorPosition() const override;
    void setCursorPosition(int position) override;
    tvl::base::CStringUtf8 getFormattedText() const override;
    void setFormattedText(const tvl::base::CStringUtf8& html) override;
    void setFontSize(bool newTextOnly, double points) override;
    void updateImageResources() override;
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
    void select(int start, int end) override;
    void checkTextColor() override;
    void insertTextAndImages(const tvl::base::CStringUtf8& text, const std::vector<CImagePlace>& places) override;
    bool isFontItalic() const override;
    void setFontItalic(bool italic) override;
    bool isFontUnderline() const override;
    void setFontUnderline(bool underline) override;
    bool getOpenLinks() const override;
    void setOpenLinks(bool open) override;
    void setTextSelectable(bool selectable) override;
    void setVerticalScrollBarPolicy(int mode) override;
    void setHorizontalScrollBarPolicy(int mode) override;
    void setDocumentMargin(double margin) override;
    void setContextMenuEnabled(bool enabled) override;
    void setBusy(bool busy) override;
    void clearContents() override;
    void deselect() override;
    void replaceSelection(const tvl::base::CStringUtf8& text) override;
    bool isScrolledToBottom() const override;
    void saveScrollPosition() override;
    void restoreScrollPosition() override;
    void scrollToTop() override;
    void scrollToBottom() override;
    int getTableRowAt(const CPoint& point) const override;
    void getText(tvl::base::CStringUtf8& out) const override;
    void setText(const tvl::base::CStringUtf8& text) override;
    using CControlText::getText;
    tvl::base::CStringUtf8 buildStyleSheet() const override;

    // The plain text of what the cursor selects (all without a selection).
    tvl::base::CStringUtf8 selectionToText() const;

protected:
    void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                       const CFont& font, std::uint32_t flags, int ctrlId) override;
    QTextDocument* editDocument() const override;
    QObject* textChangeSource() const override;

private:
    QTextBrowser* browser() const;
    void placeImage(QTextCursor& cursor, const tvl::base::CStringUtf8& name);
    QTextCharFormat appendFormat() const;
};

class QtCustomRichEdit : public QTextBrowser {
    Q_OBJECT
public:
    QtCustomRichEdit(CWidgetRichEdit* owner, QWidget* parent);
    ~QtCustomRichEdit() override;
    void detachOwner() { m_owner = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private slots:
    void onTextChanged();
    void onAnchorClicked(const QUrl& url);
    void onCustomContextMenuRequested(const QPoint& pos);

private:
    CWidgetRichEdit* m_owner;
};

}  // namespace scl
}  // namespace Poker
