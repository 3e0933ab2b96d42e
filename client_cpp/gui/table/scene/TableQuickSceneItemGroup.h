#pragma once

// The named items of one part of the table scene (the table, one seat, the
// items of a running animation): static toolkit controls whose Qt Quick
// items lie in the scene's root item, kept under "<name>\r<index>" so that a
// redraw finds, updates or removes each one. A picture is reloaded only when
// it changed, so redrawing an unchanged table creates and loads nothing.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "scl/base/sclimagewithpoint.h"
#include "scl/base/sclposition.h"
#include "scl/ui/sclgraphicstext.h"
#include "tvl/Core/StringUtf8.h"

class QObject;
class QQuickItem;

namespace Poker {
namespace scl {
class CQuickStatic;
class CQuickWindow;
}  // namespace scl

namespace gui {

class CTableQuickSceneItemGroup {
public:
    using CStringUtf8 = tvl::base::CStringUtf8;
    // A z of this value leaves the item's z as it is.
    static constexpr std::int32_t kKeepZ = INT32_MIN;

    struct CEntry {
        CStringUtf8 name;
        CStringUtf8 index;
        scl::CQuickStatic* control;
    };

    // `parent` is the scene control every item is made in; `scene` the root
    // item whose functions make the scaling transforms (may be the same).
    CTableQuickSceneItemGroup(scl::CQuickWindow* parent, QObject* scene);
    ~CTableQuickSceneItemGroup();
    CTableQuickSceneItemGroup(const CTableQuickSceneItemGroup&) = delete;
    CTableQuickSceneItemGroup& operator=(const CTableQuickSceneItemGroup&) = delete;

    static CStringUtf8 makeKey(const CStringUtf8& name, const CStringUtf8& index);
    static CStringUtf8 indexText(std::uint64_t index) { return CStringUtf8::fromUInt64(index); }
    static CStringUtf8 indexText(std::int32_t index) { return CStringUtf8::fromInt64(index); }
    static CStringUtf8 indexText(const CStringUtf8& index) { return index; }

    template <class TIndex>
    scl::CQuickStatic* findItem(const CStringUtf8& name, const TIndex& index) const {
        return find(makeKey(name, indexText(index)));
    }
    scl::CQuickStatic* findItem(const CStringUtf8& name) const { return find(makeKey(name, CStringUtf8())); }

    template <class TIndex>
    scl::CQuickStatic* createTextItem(const CStringUtf8& name, const TIndex& index, const scl::CGraphicsText& text) {
        return createText(makeKey(name, indexText(index)), text);
    }
    template <class TIndex>
    scl::CQuickStatic* createImageItem(const CStringUtf8& name, const TIndex& index,
                                       const scl::CImageWithPoint& image, std::uint8_t opacity) {
        return createImage(makeKey(name, indexText(index)), image, opacity);
    }
    // An empty text or a place narrower than 1 or not higher than 0 removes
    // the item; else it is updated in place or made.
    template <class TIndex>
    scl::CQuickStatic* updateTextItem(const CStringUtf8& name, const TIndex& index, const scl::CGraphicsText& text,
                                      std::int32_t z) {
        return updateText(makeKey(name, indexText(index)), text, z);
    }
    scl::CQuickStatic* updateTextItem(const CStringUtf8& name, const scl::CGraphicsText& text, std::int32_t z) {
        return updateTextItem(name, CStringUtf8(), text, z);
    }
    template <class TIndex>
    scl::CQuickStatic* updateTextItemAt(const CStringUtf8& name, const TIndex& index, const scl::CPoint& offset,
                                        const scl::CGraphicsText& text, std::int32_t z) {
        return updateText(makeKey(name, indexText(index)), moved(text, offset), z);
    }
    // A null picture removes the item. An item of the same tag is moved and
    // reloads its picture only when the picture changed; another tag gets a
    // new item.
    template <class TIndex>
    scl::CQuickStatic* updateImageItem(const CStringUtf8& name, const TIndex& index,
                                       const scl::CImageWithPoint& image, const CStringUtf8& tag, std::int32_t z,
                                       std::uint8_t opacity) {
        return updateImage(makeKey(name, indexText(index)), image, tag, z, opacity);
    }
    template <class TIndex>
    scl::CQuickStatic* updateImageItem(const CStringUtf8& name, const TIndex& index, const scl::CImage& image,
                                       const scl::CPoint& point, std::int32_t z, std::uint8_t opacity) {
        return updateImage(makeKey(name, indexText(index)), scl::CImageWithPoint(point, image), CStringUtf8(), z,
                           opacity);
    }
    scl::CQuickStatic* updateImageItem(const CStringUtf8& name, const scl::CImageWithPoint& image, std::int32_t z,
                                       std::uint8_t opacity) {
        return updateImage(makeKey(name, CStringUtf8()), image, CStringUtf8(), z, opacity);
    }

    template <class TIndex>
    void removeItem(const CStringUtf8& name, const TIndex& index) {
        remove(makeKey(name, indexText(index)));
    }
    void removeItem(const CStringUtf8& name) { remove(makeKey(name, CStringUtf8())); }

    void clearItems();
    std::vector<CEntry> itemList() const;
    std::vector<scl::CQuickStatic*> itemsWithName(const CStringUtf8& name) const;
    void removeItemsWithName(const CStringUtf8& name);
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

    // The opacity an item was given by the image operations (0 to 1), or
    // negative when it has none of its own.
    double itemOpacity(const scl::CQuickStatic* control) const;

    // Scales `control` to follow the form's size: uniformly when both
    // factors are within 0.01, else with a Scale transform of both.
    void applyItemScaling(scl::CQuickWindow* control, const scl::CSize& referenceSize, const scl::CSize& targetSize);
    void resetItemScaling(scl::CQuickWindow* control);

    // Counters of what the group made: controls created and pictures loaded
    // (created or reloaded); a redraw of an unchanged table adds nothing.
    std::uint64_t createdCount() const { return m_created; }
    std::uint64_t loadedPictureCount() const { return m_loadedPictures; }

    static QQuickItem* itemOf(const scl::CQuickWindow* control);

private:
    struct CItem {
        std::unique_ptr<scl::CQuickStatic> control;
        CStringUtf8 tag;
        double opacity = -1.0;
    };

    static scl::CGraphicsText moved(const scl::CGraphicsText& text, const scl::CPoint& offset);
    scl::CQuickStatic* find(const CStringUtf8& key) const;
    scl::CQuickStatic* createText(const CStringUtf8& key, const scl::CGraphicsText& text);
    scl::CQuickStatic* createImage(const CStringUtf8& key, const scl::CImageWithPoint& image, std::uint8_t opacity);
    scl::CQuickStatic* updateText(const CStringUtf8& key, const scl::CGraphicsText& text, std::int32_t z);
    scl::CQuickStatic* updateImage(const CStringUtf8& key, const scl::CImageWithPoint& image, const CStringUtf8& tag,
                                   std::int32_t z, std::uint8_t opacity);
    void remove(const CStringUtf8& key);

    scl::CQuickWindow* m_parent;
    QObject* m_scene;
    std::unordered_map<CStringUtf8, CItem> m_items;
    std::uint64_t m_created = 0;
    std::uint64_t m_loadedPictures = 0;
};

}  // namespace gui
}  // namespace Poker
