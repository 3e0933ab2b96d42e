#pragma once

// The label of the toolkit: a text (plain, or the client's own rich text,
// optionally drawn with character images) or one cell of a matrix of state
// images, reporting clicks and activated links to its owner.

#include <cstdint>

#include "scl/ui/icontrol.h"
#include "scl/ui/sclcontrolbitmap.h"
#include "tvl/Core/StringUtf8.h"

class QPoint;

namespace Poker {
namespace scl {

class CCharImageSet;
class CFont;
class CImage;
class IStatic;

class IStaticEvents {
public:
    virtual void staticClicked(IStatic* label);
    // True when the owner handled the link; otherwise a web or mail link is
    // opened by the desktop.
    virtual bool linkActivated(IStatic* label, const tvl::base::CStringUtf8& link);
    // True when the hint (whose text the owner may change) is to be shown.
    virtual bool helpHintRequested(IStatic* label, const QPoint& globalPos, tvl::base::CStringUtf8& text);

protected:
    ~IStaticEvents() = default;
};

class IStatic : public CControlBitmap {
public:
    CCharImageSet* m_charImages;
    IStaticEvents* m_eventProcessor = nullptr;
    tvl::base::CStringUtf8 m_text;
    std::int32_t m_imageColumn = 0;
    std::int32_t m_imageRow = 0;
    bool m_keepAspectRatio = false;
    bool m_cropToFill = false;

    explicit IStatic(CCharImageSet* charImages = nullptr) : m_charImages(charImages) {}
    ~IStatic() override;

    // 0 widgets, 1 Qt Quick; the caller owns the label.
    static IStatic* createInstance(WindowingSubsystem kind, CCharImageSet* charImages = nullptr);

    virtual bool isHelpHint() const = 0;
    virtual void setHelpHint(bool hint) = 0;
    virtual bool isRichText() const;
    virtual void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                           const CFont& font, std::uint32_t flags, int ctrlId);
    virtual void updateBitmap(int column, int row);
    virtual bool isWordWrap() const = 0;
    virtual void setWordWrap(bool wrap) = 0;

    void applySkin(const CImage& image, IWindow* parent, const CPosition& position,
                   const tvl::base::CStringUtf8& text, const CFont& font, std::uint32_t flags, int ctrlId);
    void refresh() { updateBitmap(m_imageColumn, m_imageRow); }
    void setKeepAspectRatio(bool keep);
    // Fill the label by cropping the image (clears keep-aspect-ratio).
    void setCropToFill(bool crop);
    CPosition getImageRect() const;
    CPosition getImageRectInParent() const;
    void notifyClicked();
    void setCharImages(CCharImageSet* charImages);
    // The shown cell, or null without images.
    const CImage* currentImage() const;

    static tvl::base::CStringUtf8 escapeAmpersands(const tvl::base::CStringUtf8& text);
    static tvl::base::CStringUtf8 removeFirstAmpersand(const tvl::base::CStringUtf8& text);

protected:
    // The back end (re)creates its object; then the interface's steps run.
    virtual void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                               const CFont& font, std::uint32_t flags, int ctrlId) = 0;
    IWindow& labelWindow() const;
    IControl& labelControl() const;
    // The shared parts of the template's overrides.
    void staticSetText(const tvl::base::CStringUtf8& text);
    void staticSetEnabled(bool enabled);
    bool staticGetControlSize(CSize& size);
    void staticKeepInsideParent();
    virtual void updateLayout() = 0;
    // The window's own enabled setter, below the label's override.
    virtual void baseSetEnabled(bool enabled) = 0;
};

template <class From>
IStatic* STAT(From* object) {
    return sclCast<IStatic>(object, "STAT");
}

template <class B>
class CStaticImpl : public IStatic, public B {
public:
    explicit CStaticImpl(CCharImageSet* charImages = nullptr) : IStatic(charImages) {}

    void updateLayout() override {
        B::updatePosition();
        fitImagesToPosition(m_images, B::m_position);
    }
    void updatePosition() override { updateLayout(); }
    void setEnabled(bool enabled) override { staticSetEnabled(enabled); }
    void getText(tvl::base::CStringUtf8& out) const override { out = m_text; }
    void setText(const tvl::base::CStringUtf8& text) override { staticSetText(text); }
    using CControlText::getText;
    TSavedParams saveParams(std::uint32_t flags) override {
        const bool wrap = B::isWindow() ? isWordWrap() : false;
        TSavedParams params = B::saveParams(flags);
        if (!params.empty()) params.emplace_front(wrap);
        return params;
    }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        const bool wrap = params.empty() ? false : B::template takeFrontSavedParam<bool>(params);
        B::postCreateControlAndRestoreParams(object, ctrlId, params);
        if (wrap != isWordWrap()) setWordWrap(wrap);
    }
    bool getControlSize(CSize& size) override { return staticGetControlSize(size); }
    void onPositionChanged() override { staticKeepInsideParent(); }

protected:
    void baseSetEnabled(bool enabled) override { B::setEnabled(enabled); }
};

}  // namespace scl
}  // namespace Poker
