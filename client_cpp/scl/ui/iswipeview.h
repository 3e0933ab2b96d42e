#pragma once

// A paged container for Qt Quick forms: each page is another toolkit window,
// the user swipes between pages and an indicator shows the current one.
// CSwipeViewImpl joins it with the Qt Quick control base; there is no widget
// implementation.

#include <cstdint>
#include <vector>

#include "scl/ui/icontrol.h"
#include "scl/ui/sclcontrolbitmap.h"

namespace Poker {
namespace scl {

class CImage;

class ISwipeView : public CControlBitmap {
public:
    std::int32_t m_imageColumn = 0;
    std::int32_t m_imageRow = 0;
    CImageMatrix m_indicatorImages;

    ISwipeView() = default;
    ~ISwipeView() override;

    // wsQuick gives the Qt Quick swipe view; every other kind null.
    static ISwipeView* createInstance(WindowingSubsystem kind);

    virtual void applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId);
    virtual void setImageCell(int column, int row);
    virtual int getCount() const = 0;
    virtual int getCurrentIndex() const = 0;
    virtual IWindow* getCurrentItem() const = 0;
    virtual std::vector<IWindow*> getItems() const = 0;
    virtual void addItem(IWindow* window) = 0;
    virtual void decrementCurrentIndex() = 0;
    virtual void incrementCurrentIndex() = 0;
    virtual void insertItem(int index, IWindow* window) = 0;
    virtual IWindow* itemAt(int index) const = 0;
    virtual void takeItem(IWindow* window);
    virtual IWindow* takeItem(int index) = 0;
    virtual void setCurrentIndex(int index) = 0;

    void updateImageCell() { setImageCell(m_imageColumn, m_imageRow); }
    void applySkin(IWindow* parent, const CPosition& position, const CImage& background);

protected:
    IControl& viewControl() const;
    // The shared parts of the template's overrides.
    void swipeAfterEnable(bool enabled);
    bool swipeGetControlSize(CSize& size);
};

template <class B>
class CSwipeViewImpl : public ISwipeView, public B {
public:
    CSwipeViewImpl() = default;
    ~CSwipeViewImpl() override { B::destroy(); }

    void setEnabled(bool enabled) override {
        B::setEnabled(enabled);
        swipeAfterEnable(enabled);
    }
    TSavedParams saveParams(std::uint32_t flags) override {
        const int index = B::isWindow() ? getCurrentIndex() : -1;
        TSavedParams params = B::saveParams(flags);
        if (!params.empty()) params.emplace_back(index);
        return params;
    }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        bool saved = false;
        int index = -1;
        if (!params.empty()) {
            index = std::any_cast<int>(params.back());
            params.pop_back();
            saved = true;
        }
        B::postCreateControlAndRestoreParams(object, ctrlId, params);
        if (saved && B::isWindow() && index != getCurrentIndex()) setCurrentIndex(index);
    }
    bool getControlSize(CSize& size) override { return swipeGetControlSize(size); }
    void updatePosition() override {
        B::updatePosition();
        fitImagesToPosition(m_images, B::m_position);
    }
};

}  // namespace scl
}  // namespace Poker
