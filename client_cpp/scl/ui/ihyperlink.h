#pragma once

// A label that shows one clickable link: a visible text and a URL rendered as
// the client's own rich text; a click goes to the owner or, when the owner
// does not take it, to the desktop (web and mail links only).

#include "scl/ui/istatic.h"

class QPoint;

namespace Poker {
namespace scl {

class IHyperLink;

// Opens a link that no owner took: web and mail links only.
void openHyperLinkUrl(const tvl::base::CStringUtf8& url);

class IHyperLinkEvents : public IStaticEvents {
public:
    virtual bool hyperLinkClicked(IHyperLink* link);

protected:
    ~IHyperLinkEvents() = default;
};

class IHyperLink {
public:
    virtual ~IHyperLink();
    virtual tvl::base::CStringUtf8 getUrl() const = 0;
    virtual void setUrl(const tvl::base::CStringUtf8& url) = 0;
    virtual void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                           const tvl::base::CStringUtf8& url, const CFont& font, const CFont& hoverFont,
                           std::uint32_t flags, int ctrlId) = 0;
    virtual void setLink(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& url) = 0;
    virtual void activateLink() = 0;
    virtual void refreshLinkStyle() = 0;

    static IHyperLink* createInstance(WindowingSubsystem kind, IHyperLinkEvents* events);
    // The visible text and the href of the first anchor of an HTML text.
    static void parseLink(const tvl::base::CStringUtf8& html, tvl::base::CStringUtf8& text,
                          tvl::base::CStringUtf8& href);
    // The label text of a link: the anchor style, then the anchor.
    static tvl::base::CStringUtf8 buildLinkHtml(const tvl::base::CStringUtf8& style, const tvl::base::CStringUtf8& text,
                                               const tvl::base::CStringUtf8& url);
    // Used for URLs that do not parse.
    static const char* const kDefaultUrl;
};

// S is a label back end (a CStaticImpl).
template <class S>
class CHyperLinkImpl : public IHyperLink, public S {
public:
    explicit CHyperLinkImpl(IHyperLinkEvents* events) : S(nullptr) {
        SCL_ASSERT(events != nullptr, "CHyperLinkImpl", "eventProcessor != nullptr");
        S::m_eventProcessor = events;
        // The label's HTML is built here from escaped parts: the client's own.
        S::setOwnRichText(true);
    }

    tvl::base::CStringUtf8 getUrl() const override {
        tvl::base::CStringUtf8 text;
        tvl::base::CStringUtf8 href;
        parseLink(S::m_text, text, href);
        return href;
    }
    void setUrl(const tvl::base::CStringUtf8& url) override { setLink(visibleText(), url); }
    void getText(tvl::base::CStringUtf8& out) const override { out = visibleText(); }
    void setText(const tvl::base::CStringUtf8& text) override { setLink(text, getUrl()); }
    using CControlText::getText;

    void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                   const tvl::base::CStringUtf8& url, const CFont& font, const CFont& hoverFont,
                   std::uint32_t flags, int ctrlId) override {
        this->createControl(parent, position, text, font, flags | 0x4, ctrlId);
        if (!S::isWindow()) return;
        S::setFont(font);
        S::setFontHover(hoverFont);
        if (!(text.empty() && url.empty())) setLink(text, url);
        IControl::setPosition(position);
    }
    void setLink(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& url) override {
        S::staticSetText(buildLinkHtml(S::getStyleSheet(), text, url));
    }
    void activateLink() override {
        auto* events = static_cast<IHyperLinkEvents*>(S::m_eventProcessor);
        if (events != nullptr && events->hyperLinkClicked(this)) return;
        openLinkInDesktop(getUrl());
    }
    void refreshLinkStyle() override {
        if (!S::isWindow()) return;
        m_hover = (S::hitTest() & htHover) != 0;
        S::setQFont((m_hover ? S::getFontHover() : S::getFont()).getQFont());
        S::applyTextStyle();
        setLink(visibleText(), getUrl());
    }
    bool getControlSize(CSize& size) override {
        const int limit = S::m_position.widthSet ? S::m_position.width : 0;
        const tvl::base::CStringUtf8 text = visibleText();
        const CSize normal = S::getTextSize(text, limit, &S::getActiveFont());
        const CSize hover = S::getTextSize(text, limit, &S::getFontHover());
        size = CSize(normal.width > hover.width ? normal.width : hover.width,
                     normal.height > hover.height ? normal.height : hover.height);
        return true;
    }
    TSavedParams saveParams(std::uint32_t flags) override {
        const tvl::base::CStringUtf8 url = S::isWindow() ? getUrl() : tvl::base::CStringUtf8();
        TSavedParams params = S::saveParams(flags);
        if (!params.empty()) params.emplace_front(url);
        return params;
    }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        const tvl::base::CStringUtf8 url = params.empty()
                                               ? tvl::base::CStringUtf8()
                                               : S::template takeFrontSavedParam<tvl::base::CStringUtf8>(params);
        S::postCreateControlAndRestoreParams(object, ctrlId, params);
        if (!url.empty()) setUrl(url);
    }
    bool isHover() const { return m_hover; }

protected:
    tvl::base::CStringUtf8 visibleText() const {
        tvl::base::CStringUtf8 text;
        tvl::base::CStringUtf8 href;
        parseLink(S::m_text, text, href);
        return href.empty() ? S::m_text : text;
    }
    static void openLinkInDesktop(const tvl::base::CStringUtf8& url) { openHyperLinkUrl(url); }
    // A link is skinned through its own applySkin.
    void applySkin(IWindow*, const CPosition&, const tvl::base::CStringUtf8&, const CFont&, std::uint32_t,
                   int) override {}

private:
    bool m_hover = false;
};

}  // namespace scl
}  // namespace Poker
