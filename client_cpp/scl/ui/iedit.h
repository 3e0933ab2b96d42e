#pragma once

// The single-line text field of the toolkit: password echo, placeholder,
// read-only state, input mask, maximum length, selection, background colour
// and input restrictions ("masks") built on a validator; text and focus
// changes go to the owner.

#include <cstdint>
#include <memory>

#include "scl/ui/icontrol.h"
#include "scl/ui/sclcontrolbitmap.h"
#include "tvl/Core/StringUtf8.h"

class QValidator;

namespace Poker {
namespace scl {

class CFont;
class CImage;
class IEdit;

class IEditEvents {
public:
    virtual void editTextChanged(IEdit* edit);
    virtual void editFocusIn(IEdit* edit);
    virtual void editFocusOut(IEdit* edit);

protected:
    ~IEditEvents() = default;
};

class IEditCurrencyFormatter {
public:
    virtual tvl::base::CStringUtf8 getGroupSeparator() const = 0;
    virtual tvl::base::CStringUtf8 getDecimalSeparator() const = 0;
    virtual tvl::base::CStringUtf8 normalizeAmountText(const tvl::base::CStringUtf8& text) const = 0;
    virtual tvl::base::CStringUtf8 formatAmountText(const tvl::base::CStringUtf8& text) const = 0;

protected:
    ~IEditCurrencyFormatter() = default;
};

class IEdit : public CControlBitmap {
public:
    enum EMaskKind {
        mkNone = 0,
        mkDouble = 1,
        mkInteger = 2,
        mkCurrency = 3,
        mkEmail = 4,
        mkDashedNumber = 5,
        mkAsciiText = 6,
        mkHotKey = 7,
        mkInputMask = 8
    };

    bool m_passwordMode;
    bool m_hotKeyMode = false;
    std::uint32_t m_hotKeyFlags = 1;
    bool m_swapPlaceholderOnFocus = false;
    std::uint32_t m_backgroundColor = 0;
    IEditEvents* m_eventProcessor;
    std::int32_t m_maskKind = mkNone;
    tvl::base::CStringUtf8 m_localeName;
    std::int32_t m_decimals = 0;
    std::int32_t m_minValue = -2147483647 - 1;
    std::int32_t m_maxValue = 2147483647;
    IEditCurrencyFormatter* m_currencyFormatter = nullptr;
    tvl::base::CStringUtf8 m_savedPlaceholder;
    std::unique_ptr<QValidator> m_validator;

    IEdit(IEditEvents* events, bool passwordMode);
    ~IEdit() override;

    static IEdit* createInstance(WindowingSubsystem kind, IEditEvents* events, bool passwordMode = false);

    virtual void setPasswordMode(bool on) { m_passwordMode = on; }
    virtual void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                           const CFont& font, std::uint32_t flags, int ctrlId);
    virtual tvl::base::CStringUtf8 getPlaceholderText() const = 0;
    virtual void setPlaceholderText(const tvl::base::CStringUtf8& text) = 0;
    virtual bool isReadOnly() const = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    virtual void setInputMask(const tvl::base::CStringUtf8& mask) = 0;
    virtual int getMaxLength() const = 0;
    virtual void setMaxLength(int length) = 0;
    virtual void appendText(const tvl::base::CStringUtf8& text) = 0;
    virtual void clear() = 0;
    virtual int getSelectionStart() const = 0;
    virtual int getSelectionLength() const = 0;
    virtual void setSelection(int start, int length) = 0;
    virtual void selectAll() = 0;
    virtual void deselect() = 0;
    virtual void applyValidator() = 0;

    void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text, const CFont& font,
                   const CImage& background, std::uint32_t flags, int ctrlId);
    void setNumberMaskAsDouble(bool enable, const tvl::base::CStringUtf8& localeName, int decimals);
    void setNumberMaskAsInteger(bool enable, const tvl::base::CStringUtf8& localeName, std::int32_t minValue,
                                std::int32_t maxValue);
    void setNumberMaskAsCurrency(bool enable, const tvl::base::CStringUtf8& localeName,
                                 IEditCurrencyFormatter* formatter, int decimals);
    void setEmailMask(bool enable, const tvl::base::CStringUtf8& localeName);
    void setDashedNumberMask(bool enable, const tvl::base::CStringUtf8& localeName);
    void setAsciiTextMask(bool enable);
    void setHotKeyMode(bool enable, std::uint32_t keyClassFlags);
    void setBackgroundColor(std::uint32_t colour);
    void notifyTextChanged();
    void onFocusIn();
    void onFocusOut();
    // The currency pattern for the formatter's separators.
    static QString currencyPattern(const tvl::base::CStringUtf8& groupSeparator,
                                   const tvl::base::CStringUtf8& decimalSeparator, int decimals);
    static const char* const kHotKeyPattern;

protected:
    virtual void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                               const CFont& font, std::uint32_t flags, int ctrlId) = 0;
    void onInputMaskChanged(bool empty);
    IWindow& editWindow() const;
    IControl& editControl() const;
    tvl::base::CStringUtf8 fixDecimalPoint(const tvl::base::CStringUtf8& text) const;
    bool editGetControlSize(CSize& size);
    void editAfterRestore(int start, int length, int maxLength);
};

template <class B>
class CEditImpl : public IEdit, public B {
public:
    CEditImpl(IEditEvents* events, bool passwordMode) : IEdit(events, passwordMode) {}

    void setText(const tvl::base::CStringUtf8& text) override {
        if (!B::isWindow()) return;
        this->onTextStyleChanged(fixDecimalPoint(text));
        B::repaint();
        this->updatePosition();
    }
    TSavedParams saveParams(std::uint32_t flags) override {
        const bool live = B::isWindow();
        const int maxLength = live ? getMaxLength() : 32767;
        const int start = live ? getSelectionStart() : -1;
        const int length = live ? getSelectionLength() : 0;
        TSavedParams params = B::saveParams(flags);
        if (params.empty()) return params;
        params.emplace_front(maxLength);
        params.emplace_front(start);
        params.emplace_front(length);
        return params;
    }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        int length = 0;
        int start = -1;
        int maxLength = 32767;
        if (!params.empty()) {
            length = B::template takeFrontSavedParam<int>(params);
            start = B::template takeFrontSavedParam<int>(params);
            maxLength = B::template takeFrontSavedParam<int>(params);
        }
        B::postCreateControlAndRestoreParams(object, ctrlId, params);
        editAfterRestore(start, length, maxLength);
    }
    bool getControlSize(CSize& size) override { return editGetControlSize(size); }
    void updatePosition() override {
        B::updatePosition();
        fitImagesToPosition(m_images, B::m_position);
    }
};

}  // namespace scl
}  // namespace Poker
