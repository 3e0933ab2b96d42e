#include "scl/base/sclimage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtGui/QBitmap>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QScreen>
#include <QtSvg/QSvgRenderer>

#include "common/config/QtHelpers.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace scl {

namespace detail_image {

struct TextHash {
    std::size_t operator()(const CStringUtf8& text) const noexcept { return static_cast<std::size_t>(text.hash()); }
};

template <typename V>
using TextMap = std::unordered_map<CStringUtf8, V, TextHash>;

struct Caches {
    TextMap<CSize> sizes;
    TextMap<QPixmap> pixmaps;
    TextMap<std::shared_ptr<QSvgRenderer>> renderers;
};

Caches& caches() {
    static Caches instance;
    return instance;
}

// The pixmap cache is emptied whole once it holds this many entries.
constexpr std::size_t kPixmapCacheLimit = 2049;

double s_ratioOverride = 0.0;

enum class EFileKind { Raster, Vector, Animated };

CStringUtf8 suffixOf(const CStringUtf8& path) {
    const char* dot = nullptr;
    for (const char* p = path.begin(); p != path.end(); ++p)
        if (*p == '.') dot = p;
    return dot ? CStringUtf8(dot + 1, path.end()).toUpper() : CStringUtf8();
}

bool isAnimatedFile(const QString& name) {
    QImageReader reader(name, QByteArray());
    return reader.canRead() && reader.supportsAnimation() && reader.imageCount() >= 2;
}

EFileKind kindOf(const CStringUtf8& path) {
    const CStringUtf8 suffix = suffixOf(path);
    if (suffix == CStringUtf8("SVG") || suffix == CStringUtf8("SVGZ")) return EFileKind::Vector;
    if ((suffix == CStringUtf8("GIF") || suffix == CStringUtf8("WEBP")) && isAnimatedFile(common::toQString(path)))
        return EFileKind::Animated;
    return EFileKind::Raster;
}

CSize viewBoxSize(const QSvgRenderer& renderer) {
    const QRect box = renderer.viewBox();
    return CSize(box.width(), box.height());
}

QPixmap canvas(int width, int height, double ratio) {
    QPixmap pixmap(static_cast<int>(width * ratio), static_cast<int>(height * ratio));
    if (pixmap.isNull()) return pixmap;
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

CSize logicalSize(const QPixmap& pixmap) {
    const double ratio = pixmap.devicePixelRatio();
    return CSize(static_cast<int>(pixmap.width() / ratio), static_cast<int>(pixmap.height() / ratio));
}

void setRenderHints(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QRectF toRectF(const CPosition& position) { return QRectF(position.toQRect()); }

std::uint8_t toByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace detail_image

// --- construction ---------------------------------------------------------

CImage::CImage() = default;

CImage::CImage(int width, int height)
    : m_pixmap(detail_image::canvas(width, height, screenPixelRatio())),
      m_position(0, 0, width, height, 0, 0),
      m_size(width, height),
      m_targetSize(width, height) {}

CImage::CImage(int width, int height, std::uint32_t colour)
    : m_position(0, 0, width, height, 0, 0), m_size(width, height), m_targetSize(width, height) {
    if (width > 0 && height > 0) {
        m_pixmap = QPixmap(width, height);
        m_pixmap.fill(QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                             static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 24) & 0xFF)));
    }
}

CImage::CImage(const CImage& other) = default;

CImage& CImage::operator=(const CImage& other) {
    if (this == &other) return *this;
    m_pixmap = other.m_animated ? QPixmap() : other.m_pixmap;
    m_svgRenderer = other.m_svgRenderer;
    m_animated = other.m_animated;
    m_fileName = other.m_fileName;
    m_scale = other.m_scale;
    m_position = other.m_position;
    m_size = other.m_size;
    m_targetSize = other.m_targetSize;
    m_layers = other.m_layers;
    m_brightness = other.m_brightness;
    m_opacity = other.m_opacity;
    m_unloaded = other.m_unloaded;
    m_prerender = other.m_prerender;
    return *this;
}

CImage::~CImage() = default;

void CImage::setPixmap(const QPixmap& pixmap) {
    m_pixmap = pixmap;
    m_fileName.clear();
    m_scale = static_cast<std::int32_t>(std::lround(pixmap.devicePixelRatio()));
    m_svgRenderer.reset();
    m_animated = false;
    m_layers.clear();
    if (pixmap.isNull()) {
        m_position = CPosition();
        m_size = CSize();
        m_targetSize = CSize();
    } else {
        m_size = detail_image::logicalSize(pixmap);
        m_position = CPosition(0, 0, m_size.width, m_size.height, 0, 0);
        m_targetSize = m_size;
    }
    m_brightness = 255;
    m_opacity = 255;
    m_unloaded = false;
}

void CImage::clear() {
    const bool prerender = m_prerender;
    *this = CImage();
    m_prerender = prerender;
}

bool CImage::isNull() const { return !m_svgRenderer && !m_animated && m_pixmap.isNull() && !m_unloaded; }

// --- screen ------------------------------------------------------------------

double CImage::screenPixelRatio() {
    if (detail_image::s_ratioOverride > 0.0) return detail_image::s_ratioOverride;
    return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
}

void CImage::setScreenPixelRatioOverride(double ratio) { detail_image::s_ratioOverride = ratio; }

bool CImage::isHighDpiScreen() { return screenPixelRatio() > 1.9; }

int CImage::defaultImageWidth() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(static_cast<int>(screen->logicalDotsPerInchX()) * 1.5) : 0;
}

int CImage::defaultImageHeight() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(static_cast<int>(screen->logicalDotsPerInchY()) * 1.5) : 0;
}

std::pair<CStringUtf8, int> CImage::findScaledVariant(const CStringUtf8& path, int scale) {
    const char* dot = path.end();
    for (const char* p = path.begin(); p != path.end(); ++p)
        if (*p == '.') dot = p;
    for (int n = scale; n >= 2; --n) {
        CStringUtf8 candidate(path.begin(), dot);
        candidate += "@";
        candidate += CStringUtf8::fromInt32(n);
        candidate += "x";
        candidate.append(dot, path.end());
        if (QFile::exists(common::toQString(candidate))) return {candidate, n};
    }
    return {path, 1};
}

namespace detail_image {

std::pair<CStringUtf8, int> resolveFileName(const CStringUtf8& path) {
    if (!CImage::isHighDpiScreen()) return {path, 1};
    return CImage::findScaledVariant(path, static_cast<int>(std::lround(CImage::screenPixelRatio())));
}

}  // namespace detail_image

CStringUtf8 CImage::getResolvedFileName() const { return detail_image::resolveFileName(m_fileName).first; }

// --- caches ------------------------------------------------------------------

void CImage::clearCaches() {
    detail_image::Caches& all = detail_image::caches();
    all.sizes.clear();
    all.pixmaps.clear();
    all.renderers.clear();
}

void CImage::removeFromCaches(const CStringUtf8& prefix) {
    detail_image::Caches& all = detail_image::caches();
    auto sweep = [&prefix](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            if (it->first.startsWith(prefix))
                it = map.erase(it);
            else
                ++it;
        }
    };
    sweep(all.sizes);
    sweep(all.pixmaps);
    sweep(all.renderers);
}

std::size_t CImage::pixmapCacheCount() { return detail_image::caches().pixmaps.size(); }

// --- loading -------------------------------------------------------------------

bool CImage::loadPixmap(const CStringUtf8& name) {
    detail_image::Caches& all = detail_image::caches();
    auto cached = all.pixmaps.find(name);
    if (cached != all.pixmaps.end()) {
        m_pixmap = cached->second;
        return true;
    }
    const QString file = common::toQString(name);
    // Read through QImage rather than QPixmap::load, which keeps its own
    // copy in Qt's pixmap cache: this cache alone decides what is shared and
    // what removeFromCaches forgets.
    QImage picture;
    if (!picture.load(file)) {
        if (!QFile::exists(file)) return false;
        // Content detection failed on an existing file: try the formats that
        // are most often misnamed.
        if (!picture.load(file, "JPG") && !picture.load(file, "GIF") && !picture.load(file, "BMP")) return false;
    }
    const QPixmap pixmap = QPixmap::fromImage(picture);
    all.pixmaps[name] = pixmap;
    all.sizes[name] = CSize(pixmap.width(), pixmap.height());
    m_pixmap = pixmap;
    return true;
}

bool CImage::load(const CStringUtf8& path, const CPosition& sourceRect) {
    clear();
    detail_image::Caches& all = detail_image::caches();
    if (all.pixmaps.size() >= detail_image::kPixmapCacheLimit) all.pixmaps.clear();
    const auto resolved = detail_image::resolveFileName(path);
    m_scale = resolved.second;
    const bool hasRect = sourceRect.width >= 1 && sourceRect.height >= 1;

    switch (detail_image::kindOf(resolved.first)) {
    case detail_image::EFileKind::Vector: {
        auto cached = all.renderers.find(resolved.first);
        if (cached != all.renderers.end()) {
            if (cached->second && cached->second->isValid())
                m_svgRenderer = cached->second;
            else
                all.renderers.erase(cached);
        }
        if (!m_svgRenderer) {
            auto renderer = std::make_shared<QSvgRenderer>();
            if (!renderer->load(common::toQString(resolved.first)) || !renderer->isValid()) return false;
            all.renderers[resolved.first] = renderer;
            all.sizes[resolved.first] = detail_image::viewBoxSize(*renderer);
            m_svgRenderer = renderer;
        }
        m_size = detail_image::viewBoxSize(*m_svgRenderer);
        break;
    }
    case detail_image::EFileKind::Animated: {
        m_animated = true;
        const QSize size = QImageReader(common::toQString(resolved.first), QByteArray()).size();
        m_size = CSize(size.width(), size.height());
        break;
    }
    case detail_image::EFileKind::Raster: {
        if (!loadPixmap(resolved.first)) return false;
        const bool highDpi = isHighDpiScreen();
        if (highDpi && m_pixmap.devicePixelRatio() != m_scale) {
            m_pixmap.setDevicePixelRatio(m_scale);
            // Setting the ratio copies the pixels: the cache keeps the copy
            // with its ratio, so later loads share it as it is.
            all.pixmaps[resolved.first] = m_pixmap;
        }
        if (hasRect) m_pixmap = m_pixmap.copy(sourceRect.scaled(false, m_pixmap.devicePixelRatio()).toQRect());
        if (!highDpi) m_pixmap.setDevicePixelRatio(1.0);
        m_size = detail_image::logicalSize(m_pixmap);
        break;
    }
    }

    if (hasRect) {
        m_position = sourceRect;
    } else {
        m_position = CPosition(0, 0, m_size.width, m_size.height, 0, 0);
    }
    m_targetSize = m_position.getSize();
    m_fileName = path;
    if (m_svgRenderer && m_prerender) renderVector();
    return true;
}

bool CImage::loadFromData(const char* bytes, std::size_t length) {
    clear();
    if (bytes == nullptr || length == 0) return false;
    const QByteArray data = QByteArray::fromRawData(bytes, static_cast<int>(length));
    if (length >= 5 && std::memcmp(bytes, "<?xml", 5) == 0) {
        auto renderer = std::make_shared<QSvgRenderer>();
        if (!renderer->load(data) || !renderer->isValid()) return false;
        m_svgRenderer = renderer;
        m_size = detail_image::viewBoxSize(*renderer);
        m_position = CPosition(0, 0, m_size.width, m_size.height, 0, 0);
        m_targetSize = m_size;
        return true;
    }
    {
        QByteArray copy = data;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, QByteArray());
        if (reader.canRead() && reader.supportsAnimation() && reader.imageCount() >= 2) {
            m_animated = true;
            return true;
        }
    }
    QPixmap pixmap;
    if (!pixmap.loadFromData(data)) return false;
    m_pixmap = pixmap;
    m_size = detail_image::logicalSize(pixmap);
    m_position = CPosition(0, 0, m_size.width, m_size.height, 0, 0);
    m_targetSize = m_size;
    return true;
}

QPixmap& CImage::getPixmap() const {
    if (!m_pixmap.isNull()) return m_pixmap;
    if (m_svgRenderer) {
        renderVector();
    } else if (m_animated) {
        const_cast<CImage*>(this)->loadPixmap(getResolvedFileName());
    }
    return m_pixmap;
}

void CImage::setSourceRect(const CPosition& rect) {
    if (rect == m_position || rect.isNull() || m_fileName.empty()) return;
    m_position = rect;
    m_targetSize = rect.getSize();
    if (isNull() || m_unloaded) return;
    if (m_svgRenderer) {
        if (!m_layers.empty()) {
            unload();
            reload();
        } else if (!m_pixmap.isNull()) {
            renderVector();
        }
    } else if (m_animated) {
        m_pixmap = QPixmap();
    } else if (!m_pixmap.isNull() || !m_layers.empty()) {
        // The pixmap holds only the part chosen before, so the new part is
        // cut from the file's picture again, not from that part.
        unload();
        reload();
    }
}

void CImage::setPrerender(bool on) {
    if (on == m_prerender) return;
    m_prerender = on;
    if (!m_svgRenderer) return;
    if (on) {
        if (m_pixmap.isNull()) renderVector();
    } else {
        m_pixmap = QPixmap();
    }
}

double CImage::getScaleX() const {
    if (m_position.width < 1 || m_position.getSize() == m_targetSize) return 1.0;
    return static_cast<double>(m_targetSize.width) / m_position.width;
}

double CImage::getScaleY() const {
    if (m_position.height < 1 || m_position.getSize() == m_targetSize) return 1.0;
    return static_cast<double>(m_targetSize.height) / m_position.height;
}

void CImage::unload() {
    if (isNull()) return;
    if (m_svgRenderer || m_animated) {
        m_pixmap = QPixmap();
    } else if (!m_fileName.empty() && !m_unloaded) {
        m_unloaded = true;
        m_pixmap = QPixmap();
    }
    for (CLayer& layer : m_layers) layer.second.unload();
}

void CImage::reload() {
    if (!m_unloaded) {
        for (CLayer& layer : m_layers)
            if (!layer.second.m_svgRenderer && layer.second.m_unloaded) layer.second.reload();
        return;
    }
    if (m_fileName.empty()) return;
    CImage fresh;
    if (!fresh.load(m_fileName, CPosition())) return;
    if (fresh.m_position != m_position) {
        CImage part;
        fresh.copyTo(m_position, part, CPoint(-1, -1));
        fresh = part;
    }
    if (m_position.getSize() != m_targetSize) {
        CImage stretched;
        fresh.resize(m_targetSize.width, m_targetSize.height, stretched);
        fresh = stretched;
    }
    if (m_brightness < 255) {
        CImage shaded;
        fresh.drawShadedTo(0, 0, shaded, m_brightness);
        fresh = shaded;
    }
    if (m_opacity < 255) {
        CImage faded;
        fresh.drawTo(0, 0, faded, m_opacity);
        fresh = faded;
    }
    m_pixmap = fresh.getPixmap();
    m_unloaded = false;
    composeLayers();
}

std::size_t CImage::saveToMemory(char** out, bool png) const {
    if (isNull() || m_unloaded) return 0;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!getPixmap().save(&buffer, png ? "PNG" : "JPEG", png ? -1 : 75) || bytes.isEmpty()) return 0;
    if (out != nullptr) {
        *out = new char[static_cast<std::size_t>(bytes.size())];
        std::memcpy(*out, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return static_cast<std::size_t>(bytes.size());
}

CSize CImage::imageFileSize(const CStringUtf8& path) {
    detail_image::Caches& all = detail_image::caches();
    auto cached = all.sizes.find(path);
    if (cached != all.sizes.end()) return cached->second;
    const QString file = common::toQString(path);
    if (!QFile::exists(file)) return CSize();
    const detail_image::EFileKind kind = detail_image::kindOf(path);
    QSize size;
    if (kind == detail_image::EFileKind::Vector) {
        QImageReader reader(file, "SVG");
        reader.setAutoDetectImageFormat(false);
        size = reader.size();
    } else if (kind == detail_image::EFileKind::Animated) {
        size = QImageReader(file, QByteArray()).size();
    } else {
        for (const char* format : {"PNG", "JPG", "GIF", "WEBP", "BMP"}) {
            QImageReader reader(file, format);
            reader.setAutoDetectImageFormat(false);
            size = reader.size();
            if (size.width() >= 1 && size.height() >= 1) break;
        }
    }
    CSize result(size.width(), size.height());
    if (kind == detail_image::EFileKind::Vector && (result.width < 1 || result.height < 1)) {
        auto renderer = std::make_shared<QSvgRenderer>();
        if (renderer->load(file) && renderer->isValid()) {
            all.renderers[path] = renderer;
            result = detail_image::viewBoxSize(*renderer);
        }
    }
    if (result.width >= 1 && result.height >= 1) all.sizes[path] = result;
    return result;
}

// --- painting primitives -------------------------------------------------------

void CImage::paintBrightness(QPainter& painter, const QRectF& target, std::uint8_t brightness) {
    if (brightness >= 255) return;
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Pixmap) return;
    // The overlay darkens only what is opaque on the picture being painted on.
    const QRegion opaque = regionFromPixmap(*static_cast<QPixmap*>(device));
    const QTransform transform = painter.transform();
    painter.resetTransform();
    painter.setClipRegion(opaque, Qt::IntersectClip);
    painter.setTransform(transform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 64, 64, 255 - brightness));
    painter.drawRect(target);
}

void CImage::paintVector(QPainter& painter, const CPoint& point, const CImage& image, const CSize& size) {
    if (!image.m_svgRenderer) return;
    painter.save();
    if (image.m_opacity < 255) painter.setOpacity(image.m_opacity / 255.0);
    const CSize extent = (size.width < 1 || size.height < 1) ? image.m_targetSize : size;
    const QRectF target(point.x, point.y, extent.width, extent.height);
    painter.setClipRect(target, Qt::ReplaceClip);
    QSvgRenderer& renderer = *image.m_svgRenderer;
    const QRect wanted = image.m_position.toQRect();
    const QRectF saved = renderer.viewBoxF();
    const bool switchBox = QRectF(wanted) != saved;
    if (switchBox) renderer.setViewBox(wanted);
    renderer.render(&painter, target);
    if (switchBox) renderer.setViewBox(saved);
    paintBrightness(painter, target, image.m_brightness);
    painter.restore();
}

void CImage::paintPixmap(const QPixmap& pixmap, QPainter& painter, const CPosition& sourceRect,
                         const CPosition& targetRect, std::uint8_t brightness, std::uint8_t opacity) {
    if (pixmap.isNull()) return;
    painter.save();
    if (opacity < 255) painter.setOpacity(opacity / 255.0);
    CPosition source = sourceRect.scaled(false, pixmap.devicePixelRatio());
    if (source.width == 0) source.width = pixmap.width();
    if (source.height == 0) source.height = pixmap.height();
    const QRectF target = detail_image::toRectF(targetRect);
    painter.drawPixmap(target, pixmap, detail_image::toRectF(source));
    paintBrightness(painter, target, brightness);
    painter.restore();
}

void CImage::paintVectorOn(QPaintDevice* device, const CPoint& point, const CImage& image, const CSize& size) {
    QPainter painter(device);
    detail_image::setRenderHints(painter);
    paintVector(painter, point, image, size);
}

void CImage::paintPixmapOn(QPaintDevice* device, const QPixmap& pixmap, const CPosition& sourceRect,
                           const CPosition& targetRect, std::uint8_t brightness, std::uint8_t opacity) {
    QPainter painter(device);
    paintPixmap(pixmap, painter, sourceRect, targetRect, brightness, opacity);
}

CStringUtf8 CImage::renderingKey() const {
    CStringUtf8 key = m_fileName;
    key += tvl::base::formatArg(CStringUtf8(" (%1,%2 %3x%4) (%5x%6) %7"), m_position.left(), m_position.top(),
                                m_position.width, m_position.height, m_targetSize.width, m_targetSize.height,
                                m_scale);
    return key;
}

void CImage::renderVector() const {
    // Renderings of pictures read from memory have no file name to key them
    // by, so two different ones would share an entry: they are not cached.
    const bool cacheable = m_layers.empty() && m_brightness == 255 && m_opacity == 255 && !m_fileName.empty();
    detail_image::Caches& all = detail_image::caches();
    CStringUtf8 key;
    if (cacheable) {
        key = renderingKey();
        auto cached = all.pixmaps.find(key);
        if (cached != all.pixmaps.end()) {
            m_pixmap = cached->second;
            return;
        }
    }
    m_pixmap = detail_image::canvas(m_targetSize.width, m_targetSize.height, screenPixelRatio());
    if (m_pixmap.isNull()) return;
    {
        QPainter painter(&m_pixmap);
        detail_image::setRenderHints(painter);
        paintVector(painter, CPoint(0, 0), *this, CSize(0, 0));
    }
    composeLayers();
    if (cacheable) all.pixmaps[key] = m_pixmap;
}

void CImage::composeLayers() const {
    if (m_pixmap.isNull()) return;
    for (CLayer& layer : m_layers) {
        CImage& image = layer.second;
        if (image.m_svgRenderer) {
            QPainter painter(&m_pixmap);
            detail_image::setRenderHints(painter);
            paintVector(painter, layer.first, image, image.m_targetSize);
            continue;
        }
        if (image.m_unloaded) image.reload();
        if (image.m_unloaded || image.isNull()) continue;
        QPainter painter(&m_pixmap);
        paintPixmap(image.getPixmap(), painter, CPosition(),
                    CPosition(layer.first.x, layer.first.y, image.m_targetSize.width, image.m_targetSize.height, 0, 0),
                    image.m_brightness, image.m_opacity);
    }
}

// --- scaling -------------------------------------------------------------------

void CImage::resize(int width, int height, CImage& out) const {
    CImage result(*this);
    if (result.m_animated) result.m_pixmap = QPixmap();
    if (m_targetSize == CSize(width, height)) {
        out = result;
        return;
    }
    result.m_pixmap = QPixmap();
    result.m_targetSize = CSize(width, height);
    if (!result.m_layers.empty()) {
        const double rx = static_cast<double>(width) / m_targetSize.width;
        const double ry = static_cast<double>(height) / m_targetSize.height;
        for (CLayer& layer : result.m_layers) {
            layer.first = CPoint(static_cast<int>(layer.first.x * rx), static_cast<int>(layer.first.y * ry));
            CImage stretched;
            layer.second.resize(static_cast<int>(layer.second.m_targetSize.width * rx),
                                static_cast<int>(layer.second.m_targetSize.height * ry), stretched);
            layer.second = stretched;
        }
    }
    if (m_svgRenderer) {
        if (result.m_prerender) result.getPixmap();
        out = result;
        return;
    }
    if (m_animated || width < 1 || height < 1 || isNull() || m_unloaded) {
        out = result;
        return;
    }
    const double ratio = screenPixelRatio();
    if (ratio <= 1.9 && !m_fileName.empty()) {
        // Large enlargements on ordinary screens start from a sharper file.
        const double pixmapRatio = m_pixmap.devicePixelRatio();
        const double f = std::min(width * ratio / (pixmapRatio * m_targetSize.width),
                                  height * ratio / (pixmapRatio * m_targetSize.height));
        if (f > 1.5) {
            const auto variant = findScaledVariant(m_fileName, static_cast<int>(std::lround(f)));
            if (variant.second >= 2) {
                CImage sharp;
                sharp.m_fileName = variant.first;
                sharp.m_position = m_position.scaled(false, variant.second);
                sharp.m_targetSize = sharp.m_position.getSize();
                sharp.m_unloaded = true;
                sharp.reload();
                if (!sharp.m_unloaded && !sharp.m_pixmap.isNull())
                    result.m_pixmap =
                        sharp.m_pixmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
        }
    }
    if (result.m_pixmap.isNull()) {
        QPixmap source = m_pixmap;
        if (isResized() && !m_fileName.empty()) {
            // Stretch from the file, not from pixels that were stretched already.
            CImage original;
            if (original.load(m_fileName, CPosition())) {
                const QPixmap& pixels = original.getPixmap();
                source = pixels.copy(m_position.scaled(false, pixels.devicePixelRatio()).toQRect());
            }
        }
        double s = ratio;
        if (width >= 320 && height >= 320 && s >= 1.9 && source.devicePixelRatio() < s) s = source.devicePixelRatio();
        result.m_pixmap = source.scaled(static_cast<int>(width * s), static_cast<int>(height * s),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        result.m_pixmap.setDevicePixelRatio(s);
    }
    if (m_brightness < 255) {
        CImage shaded;
        result.drawInto(result.getRect(), 0, 0, shaded, m_brightness, true);
        result = shaded;
    }
    if (m_opacity < 255) {
        CImage faded;
        result.drawInto(result.getRect(), 0, 0, faded, m_opacity, false);
        result = faded;
    }
    result.composeLayers();
    out = result;
}

void CImage::resizeToMatch(const CImage& other, CImage& out) const {
    float factor = 1.0f;
    if (m_targetSize.width >= m_targetSize.height) {
        if (m_targetSize.width != 0) factor = static_cast<float>(other.m_targetSize.width) / m_targetSize.width;
    } else if (m_targetSize.height != 0) {
        factor = static_cast<float>(other.m_targetSize.height) / m_targetSize.height;
    }
    resize(static_cast<int>(m_targetSize.width * factor), static_cast<int>(m_targetSize.height * factor), out);
}

// --- drawing into images -----------------------------------------------------

void CImage::drawTo(int x, int y, CImage& destination, std::uint8_t opacity) const {
    drawInto(getRect(), x, y, destination, opacity, false);
}

void CImage::drawShadedTo(int x, int y, CImage& destination, std::uint8_t brightness) const {
    drawInto(getRect(), x, y, destination, brightness, true);
}

void CImage::drawInto(const CPosition& sourceRect, int x, int y, CImage& destination, std::uint8_t value,
                      bool shade) const {
    if (isNull()) return;
    if (&destination == this) {
        const CImage self(*this);
        self.drawInto(sourceRect, x, y, destination, value, shade);
        return;
    }
    const CPosition target(std::max(x, 0), std::max(y, 0), sourceRect.width + std::min(x, 0),
                           sourceRect.height + std::min(y, 0), 0, 0);
    if (target.width <= 0 || target.height <= 0) return;

    CImage* layer = nullptr;
    if (!destination.isNull() || x > 0 || y > 0) {
        if (destination.isNull()) destination = CImage(target.width, target.height);
        destination.m_layers.emplace_back(CPoint(target.x, target.y), *this);
        layer = &destination.m_layers.back().second;
    } else {
        destination = *this;
        layer = &destination;
        if (!m_unloaded && !(destination.m_svgRenderer && !destination.m_prerender))
            destination.m_pixmap = detail_image::canvas(target.width, target.height, screenPixelRatio());
        // A part of a composite keeps only the layers that fall into the part,
        // placed relative to it: a layer left at its place in the whole would be
        // drawn over the part when the part is stretched or reloaded later.
        std::vector<CLayer> kept;
        for (CLayer& part : destination.m_layers) {
            const CPoint at(part.first.x - sourceRect.x, part.first.y - sourceRect.y);
            const CSize& size = part.second.m_targetSize;
            if (at.x >= target.width || at.y >= target.height || at.x + size.width <= 0 || at.y + size.height <= 0)
                continue;
            kept.emplace_back(at, std::move(part.second));
        }
        destination.m_layers.swap(kept);
    }
    if (shade)
        layer->m_brightness = value;
    else
        layer->m_opacity = value;

    const double fx = m_targetSize.width != 0 ? static_cast<double>(m_position.width) / m_targetSize.width : 1.0;
    const double fy = m_targetSize.height != 0 ? static_cast<double>(m_position.height) / m_targetSize.height : 1.0;
    const CPosition sx = sourceRect.scaled(true, fx);
    const CPosition sy = sourceRect.scaled(true, fy);
    layer->m_position.x += sx.x;
    layer->m_position.width = sx.width;
    layer->m_position.y += sy.y;
    layer->m_position.height = sy.height;
    layer->m_targetSize = CSize(target.width, target.height);

    if (destination.m_svgRenderer && !destination.m_prerender && !destination.m_pixmap.isNull())
        destination.m_pixmap = QPixmap();
    if (!m_unloaded && !destination.m_pixmap.isNull()) {
        QPainter painter(&destination.m_pixmap);
        paintPixmap(getPixmap(), painter, sourceRect, target, shade ? value : 255, shade ? 255 : value);
    }
    if (layer->m_svgRenderer && !layer->m_prerender && !layer->m_pixmap.isNull()) layer->m_pixmap = QPixmap();
}

void CImage::copyTo(const CPosition& sourceRect, CImage& destination, const CPoint& point) const {
    if (isNull() || sourceRect.isNull()) return;
    if (&destination == this) {
        const CImage self(*this);
        self.copyTo(sourceRect, destination, point);
        return;
    }
    CPoint at = point;
    if (point == CPoint(-1, -1)) {
        destination.clear();
        at = CPoint(0, 0);
    }
    if (sourceRect.left() == 0 && sourceRect.top() == 0 && sourceRect.getSize() == m_targetSize &&
        destination.isNull() && at == CPoint(0, 0)) {
        destination = *this;
        return;
    }
    drawInto(sourceRect, at.x, at.y, destination, 255, false);
}

void CImage::placeOnCanvas(int x, int width, int y, int height, CImage& out) const {
    CImage board(width, height);
    QPixmap pixels;
    if (m_unloaded) {
        CImage reloaded(*this);
        reloaded.reload();
        pixels = reloaded.getPixmap();
    } else {
        pixels = getPixmap();
    }
    if (!board.m_pixmap.isNull() && !pixels.isNull()) {
        QPainter painter(&board.m_pixmap);
        painter.drawPixmap(QPointF(x, y), pixels);
    }
    out.setPixmap(board.m_pixmap);
}

// --- painting on painters --------------------------------------------------------

void CImage::draw(QPainter& painter) { draw(painter, CPosition()); }

void CImage::draw(QPainter& painter, const CPoint& point) { draw(painter, CPosition(point, CSize(0, 0), 0, 0)); }

void CImage::draw(QPainter& painter, const CPosition& target) {
    if (isNull()) return;
    painter.save();
    if (m_svgRenderer) {
        paintVector(painter, target.topLeft(), *this, target.getSize());
    } else {
        if (m_unloaded) reload();
        if (!m_unloaded && !getPixmap().isNull()) {
            const bool sized = target.width >= 1 && target.height >= 1;
            const CSize extent = sized ? target.getSize() : m_targetSize;
            paintPixmap(getPixmap(), painter, CPosition(),
                        CPosition(target.left(), target.top(), extent.width, extent.height, 0, 0), m_brightness,
                        m_opacity);
        }
    }
    for (CLayer& layer : m_layers) {
        CImage& image = layer.second;
        const CPoint at(layer.first.x + target.left(), layer.first.y + target.top());
        if (image.m_svgRenderer) {
            paintVector(painter, at, image, image.m_targetSize);
            continue;
        }
        if (image.m_unloaded) image.reload();
        if (image.m_unloaded || image.getPixmap().isNull()) continue;
        paintPixmap(image.getPixmap(), painter, CPosition(),
                    CPosition(at.x, at.y, image.m_targetSize.width, image.m_targetSize.height, 0, 0),
                    image.m_brightness, image.m_opacity);
    }
    painter.restore();
}

// --- pixel operations --------------------------------------------------------------

void CImage::combine(const CImage& mask, CImage& out) const {
    CImage sized;
    if (m_unloaded) {
        CImage reloaded(*this);
        reloaded.reload();
        if (reloaded.m_targetSize == mask.m_targetSize)
            sized = reloaded;
        else
            reloaded.resize(mask.m_targetSize.width, mask.m_targetSize.height, sized);
    } else if (m_targetSize == mask.m_targetSize) {
        sized = *this;
    } else {
        resize(mask.m_targetSize.width, mask.m_targetSize.height, sized);
    }
    QImage image = sized.getPixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawPixmap(QRectF(0, 0, mask.m_targetSize.width, mask.m_targetSize.height), mask.getPixmap(),
                           QRectF());
    }
    out.setPixmap(QPixmap::fromImage(image));
}

void CImage::setMaskFrom(const CImage& other) {
    if (isNull() || other.isNull() || other.m_unloaded) return;
    if (m_unloaded) reload();
    if (m_pixmap.isNull() && getPixmap().isNull()) return;
    CImage shape(other);
    if (shape.m_targetSize != m_targetSize) other.resize(m_targetSize.width, m_targetSize.height, shape);
    const QImage alpha = shape.getPixmap().toImage();
    if (alpha.isNull()) return;
    m_pixmap.setMask(QBitmap::fromImage(alpha.createAlphaMask()));
}

CImage CImage::recolor(CImage& source, std::uint32_t keyColour, std::uint32_t newColour, bool exactOnly) {
    CImage result;
    if (source.isNull()) return result;
    if (source.m_unloaded) source.reload();
    QImage image = source.getPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const int kr = keyColour & 0xFF, kg = (keyColour >> 8) & 0xFF, kb = (keyColour >> 16) & 0xFF;
    const int nr = newColour & 0xFF, ng = (newColour >> 8) & 0xFF, nb = (newColour >> 16) & 0xFF;
    auto level = [](int c) { return c == 0 ? 0.000001 : c / 255.0; };
    auto nonZero = [](double c) { return c == 0.0 ? 0.000001 : c; };
    bool changed = false;
    for (int row = 0; row < image.height(); ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column) {
            const QRgb pixel = line[column];
            const int pr = qRed(pixel), pg = qGreen(pixel), pb = qBlue(pixel), pa = qAlpha(pixel);
            if (pr == kr && pg == kg && pb == kb) {
                line[column] = qRgba(nr, ng, nb, pa);
                changed = true;
                continue;
            }
            if (exactOnly) continue;
            double q = 1.0;
            if (kr != 0)
                q = level(pr) / level(kr);
            else if (kg != 0)
                q = level(pg) / level(kg);
            else if (kb != 0)
                q = level(pb) / level(kb);
            if (q < 0.5 || q > 2.0) continue;
            const double sr = q == 1.0 ? pr : pr / q;
            const double sg = q == 1.0 ? pg : pg / q;
            const double sb = q == 1.0 ? pb : pb / q;
            if (!(kr / nonZero(sr) < 1.2 && kg / nonZero(sg) < 1.2 && kb / nonZero(sb) < 1.2)) continue;
            if (q == 1.0) {
                line[column] = qRgba(nr, ng, nb, pa);
            } else {
                line[column] = qRgba(detail_image::toByte(static_cast<int>(std::round(q * nr))),
                                     detail_image::toByte(static_cast<int>(std::round(q * ng))),
                                     detail_image::toByte(static_cast<int>(std::round(q * nb))), pa);
            }
            changed = true;
        }
    }
    if (changed)
        result.setPixmap(QPixmap::fromImage(image));
    else
        result = source;
    return result;
}

QRegion CImage::getRegion() const {
    if (isNull() || m_unloaded) return QRegion();
    return regionFromPixmap(getPixmap());
}

QRegion CImage::regionFromPixmap(const QPixmap& pixmap) {
    if (pixmap.isNull()) return QRegion();
    QPixmap copy = pixmap;
    const double ratio = pixmap.devicePixelRatio();
    if (ratio > 1.0) {
        copy = pixmap.scaled(static_cast<int>(pixmap.width() / ratio), static_cast<int>(pixmap.height() / ratio),
                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
        copy.setDevicePixelRatio(1.0);
    }
    return QRegion(QBitmap::fromImage(copy.toImage().createAlphaMask()));
}

}  // namespace scl
}  // namespace Poker
