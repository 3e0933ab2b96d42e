#pragma once

// The drop-down list of the toolkit: items with a text, a 64-bit value and an
// optional image, a current index, an optional editable field and a popup
// coloured from the skin. Each user choice is reported once.

#include <cstdint>
#include <utility>
#include <vector>

#include "scl/ui/icontrol.h"
#include "scl/ui/sclcontrolbitmap.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {

class CFont;
class CImage;
class IComboBox;

class IComboBoxEvents {
public:
    virtual void comboBoxSelectionChanged(IComboBox* comboBox, int index);
    virtual void comboBoxPopupWillShow(IComboBox* comboBox);

protected:
    ~IComboBoxEvents() = default;
};

class IComboBox : public CControlBitmap {
public:
    typedef std::vector<std::pair<tvl::base::CStringUtf8, std::int64_t>> TItems;

    std::int32_t m_horizontalAlignment = 1;
    std::int32_t m_verticalAlignment = 1;
    std::uint32_t m_popupListBgColor = 0;
    std::uint32_t m_popupListBorderColor = 0;
    std::uint32_t m_popupListTextColor = 0;
    std::uint32_t m_popupListSelectionColor = 0;
    std::uint32_t m_popupListSelectionTextColor = 0;
    std::uint32_t m_popupListPressedColor = 0;
    bool m_pressed = false;
    IComboBoxEvents* m_eventProcessor;

    explicit IComboBox(IComboBoxEvents* events) : m_eventProcessor(events) {}
    ~IComboBox() override;

    static IComboBox* createInstance(WindowingSubsystem kind, IComboBoxEvents* events);
    static int getImageCount(std::uint32_t flags) {
        return 2 + ((flags & 0x8) ? 1 : 0) + ((flags & 0x20) ? 1 : 0);
    }

    virtual void applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                           int ctrlId);
    virtual int getCount() const = 0;
    virtual int getCurrentIndex() const = 0;
    virtual void setCurrentIndex(int index) = 0;
    virtual tvl::base::CStringUtf8 getItemText(int index) const = 0;
    virtual void setItemText(int index, const tvl::base::CStringUtf8& text) = 0;
    virtual std::int64_t getItemData(int index) const = 0;
    virtual void setItemData(int index, std::int64_t data) = 0;
    virtual CImage getItemImage(int index) const = 0;
    virtual void setItemImage(int index, const CImage& image) = 0;
    virtual void addItem(const tvl::base::CStringUtf8& text, std::int64_t data = 0) = 0;
    virtual void removeItem(int index) = 0;
    virtual void setMaxVisibleItems(int count) = 0;
    virtual void clear() = 0;
    virtual bool isEditable() const = 0;
    virtual void setEditable(bool editable) = 0;
    virtual void setComboStyleSheet(const tvl::base::CStringUtf8& styleSheet) = 0;

    void setHorizontalAlignment(std::int32_t value) { setField(m_horizontalAlignment, value); }
    void setVerticalAlignment(std::int32_t value) { setField(m_verticalAlignment, value); }
    void setPopupListBgColor(std::uint32_t value) { setField(m_popupListBgColor, value); }
    void setPopupListBorderColor(std::uint32_t value) { setField(m_popupListBorderColor, value); }
    void setPopupListTextColor(std::uint32_t value) { setField(m_popupListTextColor, value); }
    void setPopupListSelectionColor(std::uint32_t value) { setField(m_popupListSelectionColor, value); }
    void setPopupListSelectionTextColor(std::uint32_t value) { setField(m_popupListSelectionTextColor, value); }
    void setPopupListPressedColor(std::uint32_t value) { setField(m_popupListPressedColor, value); }
    void setPressed(bool pressed);
    void resetPopupColors();

    // Called by the back ends.
    void notifySelectionChanged(int index);
    void notifyPopupWillShow();

protected:
    virtual void createControl(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                               int ctrlId) = 0;
    IControl& comboControl() const;
    void restyle();
    template <class T>
    void setField(T& field, T value) {
        if (field == value) return;
        field = value;
        restyle();
    }
    bool comboGetControlSize(CSize& size);
    TItems items() const;
    void restoreItems(bool saved, const TItems& items, int index, bool editable);
};

template <class B>
class CComboBoxImpl : public IComboBox, public B {
public:
    explicit CComboBoxImpl(IComboBoxEvents* events) : IComboBox(events) {}
    ~CComboBoxImpl() override { B::destroy(); }

    unsigned hitTest() const override {
        unsigned result = B::hitTest();
        if (m_pressed) result |= htPressed;
        return result;
    }
    TSavedParams saveParams(std::uint32_t flags) override {
        const bool live = B::isWindow();
        const int index = live ? getCurrentIndex() : -1;
        const TItems list = live ? items() : TItems();
        const bool editable = live ? isEditable() : false;
        TSavedParams params = B::saveParams(flags);
        if (params.empty()) return params;
        params.emplace_back(list);
        params.emplace_back(index);
        params.emplace_back(editable);
        return params;
    }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        const bool saved = !params.empty();
        bool editable = false;
        int index = -1;
        TItems list;
        if (saved) {
            editable = std::any_cast<bool>(params.back());
            params.pop_back();
            index = std::any_cast<int>(params.back());
            params.pop_back();
            list = std::any_cast<TItems>(params.back());
            params.pop_back();
        }
        B::postCreateControlAndRestoreParams(object, ctrlId, params);
        if (B::isWindow()) restoreItems(saved, list, index, editable);
    }
    bool getControlSize(CSize& size) override { return comboGetControlSize(size); }
    void updatePosition() override {
        B::updatePosition();
        fitImagesToPosition(m_images, B::m_position);
    }
};

}  // namespace scl
}  // namespace Poker
