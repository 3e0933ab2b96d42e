#pragma once

// The toolkit's picture: a raster pixmap, an animated GIF or WEBP (played by
// the back ends from its file), or an SVG/SVGZ drawing, with a logical size
// that does not change with the screen's density. Sharper variants of files
// ("name@2x.png") are used on high-density screens; decoded pixmaps, SVG
// renderers and file sizes are shared through process-wide caches. An image
// can release its pixels and read them again from its file, and it can be a
// composite: what was drawn into it is kept as layers so the composition can
// be redone at another size. GUI thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <QtGui/QPixmap>

#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"

class QPainter;
class QPaintDevice;
class QRegion;
class QSvgRenderer;

namespace Poker {
namespace scl {

class CImage {
public:
    using CLayer = std::pair<CPoint, CImage>;

    CImage();
    // A transparent canvas at the screen's density.
    CImage(int width, int height);
    // A canvas of width x height pixels (density 1) filled with the colour word.
    CImage(int width, int height, std::uint32_t colour);
    CImage(const CImage& other);
    // As the copy, except that an animated source leaves the pixmap null.
    CImage& operator=(const CImage& other);
    virtual ~CImage();

    void setPixmap(const QPixmap& pixmap);
    // Back to the defaults; the prerender switch stays.
    void clear();

    // Reads a file; a source rectangle of at least 1 x 1 keeps that part of
    // the picture (logical units of the whole picture), otherwise the whole.
    bool load(const tvl::base::CStringUtf8& path, const CPosition& sourceRect = CPosition());
    bool loadFromData(const char* bytes, std::size_t length);
    void unload();
    void reload();
    void setSourceRect(const CPosition& rect);

    // The pixels, produced first when absent (vector rendering, the first
    // frame of an animation). Never reloads an unloaded image.
    QPixmap& getPixmap() const;

    int width() const { return m_targetSize.width; }
    int height() const { return m_targetSize.height; }
    const CSize& size() const { return m_targetSize; }
    CPosition getRect() const { return CPosition(0, 0, m_targetSize.width, m_targetSize.height, 0, 0); }
    const CPosition& getPosition() const { return m_position; }
    const CSize& getNaturalSize() const { return m_size; }
    double getScaleX() const;
    double getScaleY() const;
    bool isResized() const { return m_position.getSize() != m_targetSize; }
    bool isNull() const;
    bool isVector() const { return m_svgRenderer != nullptr; }
    bool isAnimated() const { return m_animated; }
    bool isUnloaded() const { return m_unloaded; }
    bool isPrerender() const { return m_prerender; }
    void setPrerender(bool on);
    const tvl::base::CStringUtf8& getFileName() const { return m_fileName; }
    tvl::base::CStringUtf8 getResolvedFileName() const;
    int getScale() const { return m_scale; }
    std::uint8_t getBrightness() const { return m_brightness; }
    std::uint8_t getOpacity() const { return m_opacity; }
    const std::vector<CLayer>& getLayers() const { return m_layers; }
    const std::shared_ptr<QSvgRenderer>& getSvgRenderer() const { return m_svgRenderer; }

    // PNG (default quality) or JPEG (quality 75) bytes in a new[] array the
    // caller deletes; 0 and nothing allocated for an empty or unloaded image.
    std::size_t saveToMemory(char** out, bool png) const;

    // --- scaling, drawing and composition --------------------------------
    void resize(int width, int height, CImage& out) const;
    void resizeToMatch(const CImage& other, CImage& out) const;
    void drawTo(int x, int y, CImage& destination, std::uint8_t opacity = 255) const;
    void drawShadedTo(int x, int y, CImage& destination, std::uint8_t brightness) const;
    // The point (-1, -1) empties the destination first and copies to (0, 0).
    void copyTo(const CPosition& sourceRect, CImage& destination, const CPoint& point = CPoint(-1, -1)) const;
    void drawInto(const CPosition& sourceRect, int x, int y, CImage& destination, std::uint8_t value,
                  bool shade) const;
    void placeOnCanvas(int x, int width, int y, int height, CImage& out) const;
    void draw(QPainter& painter);
    void draw(QPainter& painter, const CPoint& point);
    void draw(QPainter& painter, const CPosition& target);
    void combine(const CImage& mask, CImage& out) const;
    void setMaskFrom(const CImage& other);
    static CImage recolor(CImage& source, std::uint32_t keyColour, std::uint32_t newColour, bool exactOnly);
    QRegion getRegion() const;
    static QRegion regionFromPixmap(const QPixmap& pixmap);
    // Paint a vector image, or a pixmap with the effects, on any paint device.
    static void paintVectorOn(QPaintDevice* device, const CPoint& point, const CImage& image, const CSize& size);
    static void paintPixmapOn(QPaintDevice* device, const QPixmap& pixmap, const CPosition& sourceRect,
                              const CPosition& targetRect, std::uint8_t brightness, std::uint8_t opacity);

    // --- process-wide -----------------------------------------------------
    static CSize imageFileSize(const tvl::base::CStringUtf8& path);
    static void clearCaches();
    static void removeFromCaches(const tvl::base::CStringUtf8& prefix);
    static std::size_t pixmapCacheCount();
    static bool isHighDpiScreen();
    static double screenPixelRatio();
    // Tools and tests that must act as on a screen of another density set
    // the ratio here; 0 goes back to the application's own.
    static void setScreenPixelRatioOverride(double ratio);
    static int defaultImageWidth();
    static int defaultImageHeight();
    // The variant file "<name>@<N>x.<suffix>" with the highest N from scale
    // down to 2 that exists, with N; else (path, 1).
    static std::pair<tvl::base::CStringUtf8, int> findScaledVariant(const tvl::base::CStringUtf8& path, int scale);

private:
    bool loadPixmap(const tvl::base::CStringUtf8& name);
    void renderVector() const;
    void composeLayers() const;
    tvl::base::CStringUtf8 renderingKey() const;
    static void paintVector(QPainter& painter, const CPoint& point, const CImage& image, const CSize& size);
    static void paintPixmap(const QPixmap& pixmap, QPainter& painter, const CPosition& sourceRect,
                            const CPosition& targetRect, std::uint8_t brightness, std::uint8_t opacity);
    static void paintBrightness(QPainter& painter, const QRectF& target, std::uint8_t brightness);

    mutable QPixmap m_pixmap;
    std::shared_ptr<QSvgRenderer> m_svgRenderer;
    bool m_animated = false;
    tvl::base::CStringUtf8 m_fileName;
    std::int32_t m_scale = 1;
    CPosition m_position;
    CSize m_size;
    CSize m_targetSize;
    mutable std::vector<CLayer> m_layers;
    std::uint8_t m_brightness = 255;
    std::uint8_t m_opacity = 255;
    bool m_unloaded = false;
    bool m_prerender = true;
};

}  // namespace scl
}  // namespace Poker
