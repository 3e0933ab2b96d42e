#pragma once

// The multi-line formatted text control of the toolkit: chat views and chat
// input, message and note fields, read-only text areas. Named images
// (emoticons) stand in the document as pictures and come back as their names
// when the text is read out.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "scl/base/sclimage.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/sclcontrolbitmap.h"
#include "tvl/Core/StringUtf8.h"

class QObject;
class QTextDocument;

namespace Poker {
namespace scl {

class CFont;
class IRichEdit;

class IRichEditEvents {
public:
    virtual bool richEditLinkActivated(IRichEdit* edit, const tvl::base::CStringUtf8& url);
    virtual void richEditTextChanged(IRichEdit* edit);
    virtual void richEditContextMenuRequested(IRichEdit* edit, const CPoint& globalPos, const CPoint& localPos);

protected:
    ~IRichEditEvents() = default;
};

// One image name found in a text, in code points.
struct CImagePlace {
    std::uint64_t position;
    std::uint64_t length;
    tvl::base::CStringUtf8 name;
};

class IRichEdit : public CControlBitmap {
public:
    std::uint32_t m_backgroundColor = 0;
    std::vector<std::uint32_t> m_textColors;
    std::uint32_t m_oddRowColor = 0;
    std::uint32_t m_evenRowColor = 0;
    bool m_nextRowOdd = true;
    std::int32_t m_scrollX = 0;
    std::int32_t m_scrollY = 0;
    IRichEditEvents* m_eventProcessor;
    std::int32_t m_maxLength = -1;
    bool m_acceptReturn = false;
    std::map<tvl::base::CStringUtf8, CImage> m_namedImages;

    explicit IRichEdit(IRichEditEvents* events);
    ~IRichEdit() override;

    static IRichEdit* createInstance(WindowingSubsystem kind, IRichEditEvents* events);

    virtual void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                           const CFont& font, std::uint32_t flags, int ctrlId);
    virtual void addImage(const tvl::base::CStringUtf8& name, const CImage& image);
    virtual void applyRowBackground();
    virtual std::uint32_t getTextColor() const = 0;
    virtual void setTextColor(std::uint32_t colour) = 0;
    virtual bool isFontBold() const = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual bool isReadOnly() const = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    virtual int getCursorPosition() const = 0;
    virtual void setCursorPosition(int position) = 0;
    virtual tvl::base::CStringUtf8 getFormattedText() const = 0;
    virtual void setFormattedText(const tvl::base::CStringUtf8& html) = 0;
    virtual void setTextColorIndex(int index);
    virtual void setFontSize(bool newTextOnly, double points) = 0;
    virtual void updateImageResources() = 0;
    virtual int getTextLength() const = 0;
    virtual tvl::base::CStringUtf8 getPlainText() const = 0;
    virtual tvl::base::CStringUtf8 getTextRange(int start, int end) const = 0;
    virtual void insertText(int position, const tvl::base::CStringUtf8& text) = 0;
    virtual void appendText(const tvl::base::CStringUtf8& text) = 0;
    virtual void appendHtml(const tvl::base::CStringUtf8& html) = 0;
    virtual void clear() = 0;
    virtual void insertImage(int position, const tvl::base::CStringUtf8& name) = 0;
    virtual void appendImage(const tvl::base::CStringUtf8& name) = 0;
    virtual bool hasSelection() const = 0;
    virtual std::pair<int, int> getSelection() const = 0;
    virtual void selectAll() = 0;
    virtual void select(int start, int end) = 0;
    virtual void onTextChanged();
    virtual void onContextMenuRequested(const CPoint& globalPos, const CPoint& localPos);
    virtual void checkTextColor() = 0;
    virtual void insertTextAndImages(const tvl::base::CStringUtf8& text, const std::vector<CImagePlace>& places) = 0;
    // Text-view operations of the chat and information views; the bodies
    // here are those of a back end without the feature (the widget back end
    // overrides all of them).
    virtual bool isFontItalic() const { return false; }
    virtual void setFontItalic(bool) {}
    virtual bool isFontUnderline() const { return false; }
    virtual void setFontUnderline(bool) {}
    virtual bool getOpenLinks() const { return false; }
    virtual void setOpenLinks(bool) {}
    virtual void setTextSelectable(bool) {}
    // Automatic link detection: without effect in both back ends.
    virtual void setAutoUrl(bool) {}
    // -1 as needed, 0 always off, 1 always on.
    virtual void setVerticalScrollBarPolicy(int) {}
    virtual void setHorizontalScrollBarPolicy(int) {}
    virtual void setDocumentMargin(double) {}
    // true: right clicks go to onContextMenuRequested; false: the default menu.
    virtual void setContextMenuEnabled(bool) {}
    virtual void setBusy(bool) {}
    virtual void clearContents() { clear(); }
    virtual void deselect() {}
    virtual void replaceSelection(const tvl::base::CStringUtf8&) {}
    virtual bool isScrolledToBottom() const { return false; }
    // Stores both scroll values in m_scrollX and m_scrollY (read the vertical
    // one there; the Qt Quick back end declares it without a result).
    virtual void saveScrollPosition() {}
    virtual void restoreScrollPosition() {}
    virtual void scrollToTop() {}
    virtual void scrollToBottom() {}
    // The row of the text-table cell under the point, -1 outside tables.
    virtual int getTableRowAt(const CPoint&) const { return -1; }

    void setMaxLength(int length) { m_maxLength = length; }
    void setAcceptReturn(bool accept) { m_acceptReturn = accept; }
    bool isAcceptReturn() const { return m_acceptReturn; }
    void setBackgroundColor(std::uint32_t colour);
    void addTextColor(std::uint32_t colour) { m_textColors.push_back(colour); }
    // Empties the colour set, so that a skin read again replaces it.
    void clearColors() { m_textColors.clear(); }
    void setTextColorAt(int index, std::uint32_t colour);
    std::uint32_t getTextColorAt(int index) const;
    void setOddRowColor(std::uint32_t colour) { m_oddRowColor = colour; }
    void setEvenRowColor(std::uint32_t colour) { m_evenRowColor = colour; }
    void setNextRowOdd(bool odd) { m_nextRowOdd = odd; }
    bool hasText() const { return getTextLength() != 0; }
    // The text of a (start, length) pair as getSelection gives it.
    tvl::base::CStringUtf8 getTextOf(const std::pair<int, int>& range) const {
        return getTextRange(range.first, range.first + range.second);
    }
    void notifyLinkActivated(const tvl::base::CStringUtf8& url);
    void insertTextWithImages(const tvl::base::CStringUtf8& text);
    std::vector<CImagePlace> findImagePlaces(const tvl::base::CStringUtf8& text) const;

    // The document's HTML back as plain text with every image as its name;
    // entities are decoded in one pass, so a typed "&amp;apos;" stays as typed.
    static tvl::base::CStringUtf8 extractPlainText(const QString& html);
    static void removeTags(QString& html, const QString& open, const QString& close, bool removeImages);
    // The first `count` UTF-16 units of a text, one less when the cut would
    // split a surrogate pair.
    static int safeCutLength(const QString& text, int count);

protected:
    virtual void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                               const CFont& font, std::uint32_t flags, int ctrlId) = 0;
    // The back end's document and the object whose text-changed signal leads
    // to onTextChanged; both null while the control has no object.
    virtual QTextDocument* editDocument() const = 0;
    virtual QObject* textChangeSource() const = 0;
    // The cut of both back ends: a text longer than m_maxLength (when above 0)
    // becomes its first m_maxLength characters (one less rather than half a
    // surrogate pair) as plain text, formatting and images dropped, with the
    // cursor after the last kept character; the owner then hears of the cut
    // text as of any other change.
    void cutToMaxLength();
    IControl& editControl() const;
    bool richGetControlSize(CSize& size);
    // The bold state a re-creation carried over (-1: none), kept through the
    // skin's font.
    int m_restoredBold = -1;
};

template <class B>
class CRichEditImpl : public IRichEdit, public B {
public:
    explicit CRichEditImpl(IRichEditEvents* events) : IRichEdit(events) {}

    void setFont(const CFont& font) override {
        if (!B::isWindow()) {
            B::setFont(font);
            return;
        }
        const std::pair<int, int> selection = getSelection();
        selectAll();
        B::setFont(font);
        select(selection.first, selection.first + selection.second);
    }
    TSavedParams saveParams(std::uint32_t flags) override {
        const bool live = B::isWindow();
        const bool bold = live ? isFontBold() : false;
        const bool readOnly = live ? isReadOnly() : false;
        const int cursor = live ? getCursorPosition() : 0;
        const tvl::base::CStringUtf8 html = live && !readOnly ? getFormattedText() : tvl::base::CStringUtf8();
        TSavedParams params = B::saveParams(flags);
        if (params.empty()) return params;
        params.emplace_front(bold);
        params.emplace_front(readOnly);
        params.emplace_front(cursor);
        params.emplace_front(html);
        return params;
    }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        tvl::base::CStringUtf8 html;
        int cursor = 0;
        bool readOnly = false;
        bool bold = false;
        if (!params.empty()) {
            html = B::template takeFrontSavedParam<tvl::base::CStringUtf8>(params);
            cursor = B::template takeFrontSavedParam<int>(params);
            readOnly = B::template takeFrontSavedParam<bool>(params);
            bold = B::template takeFrontSavedParam<bool>(params);
        }
        const bool saved = !params.empty();
        B::postCreateControlAndRestoreParams(object, ctrlId, params);
        m_restoredBold = -1;
        if (!B::isWindow()) return;
        // Read-only views are refilled by their owners; the plain text the
        // control layer carried over is not theirs to keep.
        if (saved && readOnly) this->setText(tvl::base::CStringUtf8());
        if (saved) m_restoredBold = bold ? 1 : 0;
        if (isReadOnly() != readOnly) setReadOnly(readOnly);
        if (!html.empty()) setFormattedText(html);
        if (getCursorPosition() != cursor) setCursorPosition(cursor);
        if (isFontBold() != bold) setFontBold(bold);
    }
    bool getControlSize(CSize& size) override { return richGetControlSize(size); }
    void updatePosition() override {
        B::updatePosition();
        fitImagesToPosition(m_images, B::m_position);
    }
};

}  // namespace scl
}  // namespace Poker
