// Image elements of the layout document: sources with their rpath prefixes,
// plain boxes, image matrices with cell offsets, icons, character images,
// and the choice of a file from an image set when a form is scaled.

#include <cmath>
#include <cstring>

#include "common/config/StringBundle.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/base/sclimagewithpoint.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

namespace detail_image {

using detail_frame::firstChild;
using detail_frame::parentOf;

const char* attr(const CXmlElem& element, const char* name) {
    return element.isNull() ? nullptr : element->Attribute(name);
}

std::int32_t intAttr(const CXmlElem& element, const char* name, std::int32_t fallback) {
    return attr(element, name) != nullptr ? element.attribute(name).asInt32() : fallback;
}

// Restores an image's drawing mode on every way out of a reader.
class CPrerenderGuard {
public:
    explicit CPrerenderGuard(scl::CImage& image) : m_image(image), m_saved(image.isPrerender()) { image.setPrerender(false); }
    ~CPrerenderGuard() { m_image.setPrerender(m_saved); }
    CPrerenderGuard(const CPrerenderGuard&) = delete;
    CPrerenderGuard& operator=(const CPrerenderGuard&) = delete;

private:
    scl::CImage& m_image;
    bool m_saved;
};

bool findRule(const CResLoader& loader, const CXmlElem& element, scl::CResizeInfo& rule) {
    return loader.parseResizeRule(element, rule, "resize");
}

void resizeImage(scl::CImage& image, const scl::CSize& target) {
    scl::CImage resized;
    image.resize(target.width, target.height, resized);
    image = resized;
}

bool sizeIsLarger(const scl::CSize& size, const scl::CSize& target) {
    return size.width > target.width || size.height > target.height;
}

bool sizeValid(const scl::CSize& size) { return size.width > 0 && size.height > 0; }

}  // namespace detail_image

bool CResLoader::isAbsolutePath(const CStringUtf8& text) {
    return text.startsWith(CStringUtf8("/")) || text.startsWith(CStringUtf8("\\"));
}

CStringUtf8 CResLoader::getFullPath(const CStringUtf8& name) const { return m_dataProvider->getFullPath(name); }

CStringUtf8 CResLoader::resolveImageSource(const CXmlElem& node, bool useOverride) const {
    CStringUtf8 result;
    for (CXmlElem level = node; !level.isNull(); level = detail_image::parentOf(level)) {
        const CXmlElem rpath = detail_image::firstChild(level, "rpath");
        if (rpath.isNull()) continue;
        const char* value = useOverride ? detail_image::attr(rpath, "src-override") : nullptr;
        if (value == nullptr) value = detail_image::attr(rpath, "src");
        const CStringUtf8 prefix(value != nullptr ? value : "");
        result = prefix + result;
        if (isAbsolutePath(prefix)) break;
    }
    return result;
}

CStringUtf8 CResLoader::prefixedSource(const CXmlElem& parent, const CStringUtf8& src) const {
    const CStringUtf8 withOverrides = resolveImageSource(parent, true) + src;
    if (fileExists(getFullPath(withOverrides))) return withOverrides;
    return resolveImageSource(parent, false) + src;
}

CStringUtf8 CResLoader::imageSource(const CXmlElem& element, const CStringUtf8& srcOverride) const {
    if (!srcOverride.empty()) return srcOverride;
    const char* src = detail_image::attr(element, "src");
    if (src == nullptr) return CStringUtf8();
    const CStringUtf8 source(src);
    if (isAbsolutePath(source)) return source;
    return prefixedSource(detail_image::parentOf(element), source);
}

CStringUtf8 CResLoader::getResourcePath(const CXmlElem& node, bool useOverride) const {
    const char* src = detail_image::attr(node, "src");
    const CStringUtf8 source(src != nullptr ? src : "");
    if (useOverride) return getFullPath(imageSource(node, CStringUtf8()));
    if (isAbsolutePath(source)) return getFullPath(source);
    return getFullPath(resolveImageSource(detail_image::parentOf(node), false) + source);
}

bool CResLoader::readPlainImageSize(const CXmlElem& element, scl::CSize& size) {
    if (element.isNull() || detail_image::attr(element, "src") != nullptr) return false;
    if (detail_image::attr(element, "w") == nullptr || detail_image::attr(element, "h") == nullptr) return false;
    const scl::CSize box(element.attribute("w").asInt32(), element.attribute("h").asInt32());
    if (box.width <= 0 || box.height <= 0) return false;
    size = box;
    return true;
}

bool CResLoader::readPlainImageBox(const CXmlElem& element, scl::CSize& size, std::uint32_t& colour) {
    if (!readPlainImageSize(element, size)) return false;
    const char* text = detail_image::attr(element, "color");
    colour = parseColorText(CStringUtf8(text != nullptr ? text : ""));
    return true;
}

bool CResLoader::makePlainImage(const CXmlElem& element, scl::CImage& image) {
    scl::CSize size;
    std::uint32_t colour = 0;
    if (!readPlainImageBox(element, size, colour)) return false;
    image = scl::CImage(size.width, size.height, colour);
    return true;
}

bool CResLoader::loadImageNode(const CXmlElem& element, scl::CImage& image, bool& variantLoaded, scl::CSize& designSize,
                               const CStringUtf8& srcOverride, std::int32_t columns, std::int32_t rows) const {
    variantLoaded = false;
    if (columns < 1 || rows < 1 || element.isNull()) return false;
    scl::CResizeInfo rule;
    if (srcOverride.empty() && makePlainImage(element, image)) {
        designSize = image.size();
        if (!isScalingNeeded()) return true;
        variantLoaded = true;
        if (detail_image::findRule(*this, element, rule)) {
            scl::CImageResize scaler = makeScaler();
            scaler.setResizeInfo(rule);
            scl::CSize cell(designSize.width / columns, designSize.height / rows);
            scaler.scaleSize(cell);
            detail_image::resizeImage(image, scl::CSize(cell.width * columns, cell.height * rows));
        }
        return true;
    }
    const CStringUtf8 source = imageSource(element, srcOverride);
    if (source.empty()) return false;
    bool geometrySteps = true;
    if (!isScalingNeeded()) {
        if (!m_dataProvider->loadImage(source, image)) return false;
        designSize = image.size();
    } else {
        if (!m_dataProvider->getImageSize(source, designSize)) return false;
        const scl::CSize designCell(designSize.width / columns, designSize.height / rows);
        if (!detail_image::findRule(*this, element, rule)) {
            if (!m_dataProvider->loadImage(source, image)) return false;
        } else {
            scl::CImageResize scaler = makeScaler();
            scaler.setResizeInfo(rule);
            bool templateUsable = true;
            const CStringUtf8 chosen = chooseImageVariant(element, source, designCell, scaler, columns, rows,
                                                          rule.m_scalingTemplate, templateUsable);
            if (!chosen.empty()) {
                if (!m_dataProvider->loadImage(chosen, image)) return false;
                variantLoaded = true;
            } else if (!m_dataProvider->loadImage(source, image)) {
                return false;
            }
            geometrySteps = templateUsable;
        }
    }
    if (!geometrySteps || !srcOverride.empty()) return true;
    const scl::CResizeInfo proportional(2, 2, 2, 2);
    const CXmlElem pos = detail_image::firstChild(element, "pos");
    if (!pos.isNull()) {
        scl::CPosition rect = parsePositionNode(pos);
        const scl::CSize previous = designSize;
        designSize = rect.getSize();
        if (variantLoaded) {
            rect.width /= columns;
            rect.height /= rows;
            scl::CImageResize(previous, image.size(), proportional).scalePosition(rect);
            rect.width *= columns;
            rect.height *= rows;
        }
        image.setSourceRect(rect);
    }
    if (detail_image::attr(element, "w") != nullptr && detail_image::attr(element, "h") != nullptr) {
        const scl::CSize previous = designSize;
        designSize = scl::CSize(element.attribute("w").asInt32(), element.attribute("h").asInt32());
        scl::CSize target = designSize;
        if (variantLoaded) {
            scl::CSize cell(target.width / columns, target.height / rows);
            scl::CImageResize(previous, image.size(), proportional).scaleSize(cell);
            target = scl::CSize(cell.width * columns, cell.height * rows);
        }
        detail_image::resizeImage(image, target);
    }
    return true;
}

bool CResLoader::parseImageAttribute(const CXmlElem& element, scl::CImage& image, const CStringUtf8& srcOverride) const {
    detail_image::CPrerenderGuard guard(image);
    bool variantLoaded = false;
    scl::CSize designSize;
    if (!loadImageNode(element, image, variantLoaded, designSize, srcOverride, 1, 1)) return false;
    if (!isScalingNeeded()) return true;
    scl::CResizeInfo rule;
    if (detail_image::findRule(*this, element, rule) && rule.m_applyToScaled) {
        scl::CImageResize scaler = makeScaler();
        scaler.setResizeInfo(rule);
        const scl::CSize current = image.size();
        if (variantLoaded) {
            scl::CSize scaledDesign = designSize;
            scaler.scaleSize(scaledDesign);
            scaler.setSizes(current, scaledDesign);
        }
        scl::CSize target = current;
        scaler.scaleSize(target);
        if (target != current) detail_image::resizeImage(image, target);
    }
    return true;
}

bool CResLoader::readImage(const CStringUtf8& path, scl::CImage& image, const CStringUtf8& childName,
                           const CStringUtf8& srcOverride) const {
    const CXmlElem child = detail_image::firstChild(getNode(path), childName.c_str());
    if (child.isNull()) return false;
    return parseImageAttribute(child, image, srcOverride);
}

void CResLoader::applyCellOffsets(const CXmlElem& imageElement, scl::CImageMatrix& matrix) const {
    const CXmlElem offsets = detail_image::firstChild(detail_image::parentOf(imageElement), "offsets");
    if (offsets.isNull()) return;
    for (CXmlElem o = detail_image::firstChild(offsets, "offset"); !o.isNull(); o = CXmlElem(o->NextSiblingElement("offset"))) {
        const std::int32_t row = detail_image::intAttr(o, "row", 0);
        const std::int32_t col = detail_image::intAttr(o, "col", 0);
        const std::int32_t l = detail_image::intAttr(o, "l", 0);
        const std::int32_t t = detail_image::intAttr(o, "t", 0);
        const std::int32_t r = detail_image::intAttr(o, "r", 0);
        const std::int32_t b = detail_image::intAttr(o, "b", 0);
        if (row < 0 || row >= matrix.rows() || col < 0 || col >= matrix.cols()) continue;
        if (l == 0 && t == 0 && r == 0 && b == 0) continue;
        matrix.trimCell(col, row, l, t, r, b);
    }
    matrix.updateCellSize();
}

bool CResLoader::buildImageMatrix(const CXmlElem& element, scl::CImageMatrix& matrix, std::int32_t columns,
                                  std::int32_t rows, const CStringUtf8& srcOverride) const {
    if (element.isNull() || columns < 1 || rows < 1) return false;
    scl::CImage picture;
    picture.setPrerender(false);
    bool variantLoaded = false;
    scl::CSize designSize;
    if (!loadImageNode(element, picture, variantLoaded, designSize, srcOverride, columns, rows)) return false;
    if (picture.isNull() || !matrix.loadImage(picture, columns, rows)) return false;
    applyCellOffsets(element, matrix);
    scl::CResizeInfo rule;
    if (isScalingNeeded() && detail_image::findRule(*this, element, rule) && rule.m_applyToScaled) {
        scl::CImageResize scaler = makeScaler();
        scaler.setResizeInfo(rule);
        if (variantLoaded) {
            scl::CSize scaledDesign = designSize;
            scaler.scaleSize(scaledDesign);
            scaler.setSizes(picture.size(), scaledDesign);
        }
        matrix.resize(scaler.scaleWidth(matrix.cellWidth()), scaler.scaleHeight(matrix.cellHeight()));
    }
    matrix.prepareImages();
    return true;
}

bool CResLoader::parseImageMatrix(const CXmlElem& element, scl::CImageMatrix& matrix, const CStringUtf8& srcOverride) const {
    if (element.isNull()) return false;
    const char* cols = detail_image::attr(element, "cols");
    const char* rows = detail_image::attr(element, "rows");
    const CXmlElem img = detail_image::firstChild(element, "img");
    if (cols == nullptr || rows == nullptr || img.isNull()) return false;
    return buildImageMatrix(img, matrix, CStringUtf8(cols).toInt32(), CStringUtf8(rows).toInt32(), srcOverride);
}

bool CResLoader::readImageMatrix(const CStringUtf8& path, scl::CImageMatrix& matrix, const CStringUtf8& childName,
                                 const CStringUtf8& srcOverride) const {
    const CXmlElem child = detail_image::firstChild(getNode(path), childName.c_str());
    if (child.isNull()) return false;
    return parseImageMatrix(child, matrix, srcOverride);
}

bool CResLoader::readImageSize(const CXmlElem& element, scl::CSize& size) const {
    return readImageSize(element, size, CStringUtf8());
}

bool CResLoader::readImageSize(const CXmlElem& element, scl::CSize& size, const CStringUtf8& srcOverride) const {
    if (readPlainImageSize(element, size)) return true;
    if (!srcOverride.empty()) return m_dataProvider->getImageSize(srcOverride, size);
    if (detail_image::attr(element, "src") == nullptr) return false;
    if (detail_image::attr(element, "w") != nullptr && detail_image::attr(element, "h") != nullptr) {
        size = scl::CSize(element.attribute("w").asInt32(), element.attribute("h").asInt32());
        return true;
    }
    const CXmlElem pos = detail_image::firstChild(element, "pos");
    if (!pos.isNull()) {
        size = parsePositionNode(pos).getSize();
        return true;
    }
    return m_dataProvider->getImageSize(imageSource(element, CStringUtf8()), size);
}

void CResLoader::readIconList(const CXmlElem& node, std::vector<CSkinIcon>& icons) const {
    icons.clear();
    const CXmlElem list = detail_image::firstChild(node, "icons");
    for (CXmlElem icon = detail_image::firstChild(list, "icon"); !icon.isNull();
         icon = CXmlElem(icon->NextSiblingElement("icon"))) {
        CSkinIcon entry;
        if (const char* id = detail_image::attr(icon, "id")) entry.m_id = CStringUtf8(id);
        if (const char* tip = detail_image::attr(icon, "tooltip")) entry.m_toolTip = CStringsBundle::instance().getString(CStringUtf8(tip));
        entry.m_image = std::make_shared<scl::CImage>();
        if (!parseImageAttribute(icon, *entry.m_image)) continue;
        icons.push_back(entry);
    }
}

void CResLoader::readIconMatrix(const CXmlElem& element, std::vector<CSkinIcon>& icons) const {
    icons.clear();
    scl::CImageMatrix matrix;
    if (!parseImageMatrix(element, matrix)) return;
    for (CXmlElem child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const char* id = detail_image::attr(child, "id");
        if (id == nullptr || detail_image::attr(child, "imgIndex") == nullptr) continue;
        const std::int32_t index = child.attribute("imgIndex").asInt32();
        // An index outside the matrix names no cell: the entry is skipped.
        if (index < 0 || index >= matrix.rows() || matrix.cols() < 1) continue;
        CSkinIcon entry;
        entry.m_id = CStringUtf8(id);
        entry.m_image = std::make_shared<scl::CImage>(matrix.imageAt(0, index));
        icons.push_back(entry);
    }
}

bool CResLoader::readCharImages(const CStringUtf8& path, std::map<CStringUtf8, scl::CImage>& images) const {
    images.clear();
    const CXmlElem node = getNode(path);
    for (CXmlElem img = detail_image::firstChild(node, "img"); !img.isNull(); img = CXmlElem(img->NextSiblingElement("img"))) {
        const char* character = detail_image::attr(img, "char");
        if (character == nullptr) continue;
        scl::CImage image;
        if (parseImageAttribute(img, image)) images[CStringUtf8(character)] = image;
    }
    return true;
}

void CResLoader::applyAnchorOffset(scl::CPosition& position) {
    if (position.widthSet) {
        if (position.hAnchor == 2) position.x += position.width;
        if (position.hAnchor == 1) position.x += position.width / 2;
    }
    if (position.heightSet) {
        if (position.vAnchor == 2) position.y += position.height;
        if (position.vAnchor == 1) position.y += position.height / 2;
    }
}

bool CResLoader::readImageWithPoint(const CStringUtf8& path, scl::CImageWithPoint& out) const {
    const CXmlElem node = getNode(path);
    const CXmlElem img = detail_image::firstChild(node, "img");
    if (img.isNull() || !parseImageAttribute(img, out)) return false;
    scl::CPosition place;
    if (!readPosition(path, place, "pos")) return false;
    place.width = out.width();
    place.height = out.height();
    out.setPoint(place.topLeft());
    return true;
}

bool CResLoader::parseImageWithPoint(const CXmlElem& node, scl::CImageWithPoint& out) const {
    const CXmlElem img = detail_image::firstChild(node, "img");
    if (!img.isNull()) parseImageAttribute(img, out);
    const CXmlElem pos = detail_image::firstChild(node, "pos");
    scl::CPosition place;
    if (pos.isNull() || !parsePosition(pos, place, "pos")) return false;
    place.width = out.width();
    place.height = out.height();
    out.setPoint(place.topLeft());
    return true;
}

void CResLoader::readWindowIcon(scl::CImage& image) const {
    if (hasNode("/icon")) {
        const CXmlElem img = detail_image::firstChild(getNode("/icon"), "img");
        if (!img.isNull() && parseImageAttribute(img, image)) return;
    }
    image = scl::CImage();
}

CStringUtf8 CResLoader::insertNameSuffix(const CStringUtf8& name, const CStringUtf8& suffix, bool withDot) {
    const char* lastDot = nullptr;
    for (const char* p = name.begin(); p < name.end(); p = CStringUtf8::nextChar(p)) {
        if (*p == '.') lastDot = p;
    }
    const char* split = lastDot != nullptr ? lastDot : name.end();
    CStringUtf8 out(name.begin(), split);
    if (withDot) out += ".";
    out += suffix;
    out.append(split, name.end());
    return out;
}

CStringUtf8 CResLoader::insertNameSuffix(const CStringUtf8& name, std::int32_t number, bool withDot) {
    return insertNameSuffix(name, CStringUtf8::fromInt32(number), withDot);
}

bool CResLoader::loadImageFile(const CStringUtf8& path, scl::CImage& image, const CStringUtf8& filePath) const {
    try {
        if (!isScalingNeeded()) return image.load(filePath, scl::CPosition());
        scl::CResizeInfo rule;
        if (!readResizeRule(path, rule, "resize")) return image.load(filePath, scl::CPosition());
        scl::CImage loaded;
        if (!loaded.load(filePath, scl::CPosition())) return false;
        scl::CImageResize scaler = makeScaler();
        scaler.setResizeInfo(rule);
        scl::CSize target = loaded.size();
        scaler.scaleSize(target);
        loaded.resize(target.width, target.height, image);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// --- image sets ----------------------------------------------------------------------

bool CResLoader::measure(const CStringUtf8& name, std::int32_t columns, std::int32_t rows, scl::CSize& size) const {
    scl::CSize whole;
    if (!m_dataProvider->getImageSize(name, whole)) return false;
    size = scl::CSize(whole.width / columns, whole.height / rows);
    return true;
}

CStringUtf8 CResLoader::resolveTemplate(const CStringUtf8& scalingTemplate, const CXmlElem& element) const {
    if (scalingTemplate.find(CStringUtf8("minicard.png")) != scalingTemplate.end()) {
        CStringUtf8 name("base");
        // Without a card-back manager the default card back serves.
        if (CCardBackSkinsManager* cardBack = CClientCardBackSkinsManager::instance().getSkinsManager(0)) {
            CStringUtf8 root = cardBack->getSkinRootPath();
            while (root.endsWith(CStringUtf8("/"))) root = root.substr(0, root.length() - 1);
            const char* slash = nullptr;
            for (const char* p = root.begin(); p < root.end(); ++p) {
                if (*p == '/') slash = p;
            }
            const CStringUtf8 last = slash != nullptr ? CStringUtf8(slash + 1, root.end()) : root;
            if (!last.empty()) name = last;
        }
        const CStringUtf8 cardsFolder =
            directoryExists(getFullPath(CStringUtf8("../../../cards"))) ? CStringUtf8("../../../cards") : CStringUtf8("/Cards");
        if (name != CStringUtf8("base") && !directoryExists(getFullPath(cardsFolder + "/back/" + name))) name = "base";
        return cardsFolder + "/back/" + name + "/minicard.png";
    }
    if (isAbsolutePath(scalingTemplate)) return scalingTemplate;
    return prefixedSource(detail_image::parentOf(element), scalingTemplate);
}

CStringUtf8 CResLoader::chooseImageVariant(const CXmlElem& element, const CStringUtf8& source, const scl::CSize& designCell,
                                           const scl::CImageResize& scaler, std::int32_t columns, std::int32_t rows,
                                           const CStringUtf8& scalingTemplate, bool& templateUsable) const {
    using detail_image::sizeIsLarger;
    using detail_image::sizeValid;
    templateUsable = true;
    const bool withTemplate = !scalingTemplate.empty();
    CStringUtf8 tmpl;
    scl::CSize templateSize;
    scl::CSize target;
    if (withTemplate) {
        tmpl = resolveTemplate(scalingTemplate, element);
        if (!m_dataProvider->getImageSize(tmpl, templateSize)) {
            templateUsable = false;
            return CStringUtf8();
        }
        target = templateSize;
    } else {
        target = designCell;
    }
    scaler.scaleSize(target);

    // Aspect-ratio step.
    CStringUtf8 base = source;
    std::int32_t start = 1;
    auto exists = [this](const CStringUtf8& name) { return fileExists(getFullPath(name)); };
    auto takeSuffix = [&](const char* suffix) {
        const CStringUtf8 candidate = insertNameSuffix(base, CStringUtf8(suffix), true);
        if (!exists(candidate)) return false;
        base = candidate;
        if (withTemplate) tmpl = insertNameSuffix(tmpl, CStringUtf8(suffix), true);
        start = 0;
        return true;
    };
    if (!takeSuffix(aspectRatioName())) {
        const char* first = nullptr;
        const char* second = nullptr;
        switch (m_aspectRatio) {
            case 1: case 2: case 3: case 5: first = "16x9"; break;
            case 4: first = "17x10"; second = "16x10"; break;
            case 7: first = "5x3"; second = "16x9"; break;
            default: break;
        }
        if (first != nullptr) {
            const char* taken = exists(insertNameSuffix(base, CStringUtf8(first), true)) ? first : second;
            if (taken != nullptr) takeSuffix(taken);
        }
    }

    // Size steps.
    scl::CSize bestSize;
    CStringUtf8 bestName;
    scl::CSize bestTemplateSize;
    for (std::int32_t n = start; n <= 10; ++n) {
        const CStringUtf8 name = n == 0 ? base : insertNameSuffix(base, n, true);
        scl::CSize size;
        if (!measure(name, columns, rows, size)) break;
        scl::CSize compared = size;
        if (withTemplate) {
            const CStringUtf8 templateName = n == 0 ? tmpl : insertNameSuffix(tmpl, n, true);
            if (!m_dataProvider->getImageSize(templateName, compared)) break;
        }
        const bool larger = sizeIsLarger(compared, target);
        if (n >= 1 && larger) break;
        bestSize = size;
        bestName = name;
        bestTemplateSize = compared;
        if (compared == target) break;
        if (n == 0 && larger) break;
    }

    // Density steps: the double and triple density files of the same names.
    if (!scl::CImage::isHighDpiScreen()) {
        bool final = false;
        for (std::int32_t density = 2; density <= 3 && !final; ++density) {
            const CStringUtf8 densitySuffix = CStringUtf8("@") + CStringUtf8::fromInt32(density) + "x";
            scl::CSize candidateSize;
            scl::CSize candidateTemplateSize;
            CStringUtf8 candidateName;
            for (std::int32_t m = 0; m <= 10; ++m) {
                const CStringUtf8 name = insertNameSuffix(m == 0 ? base : insertNameSuffix(base, m, true), densitySuffix, false);
                scl::CSize size;
                if (!measure(name, columns, rows, size)) break;
                scl::CSize compared = size;
                if (withTemplate) {
                    const CStringUtf8 templateName =
                        insertNameSuffix(m == 0 ? tmpl : insertNameSuffix(tmpl, m, true), densitySuffix, false);
                    if (!m_dataProvider->getImageSize(templateName, compared)) break;
                }
                const bool larger = sizeIsLarger(compared, target);
                if (m >= 1 && larger) {
                    final = true;
                    break;
                }
                candidateSize = size;
                candidateName = name;
                candidateTemplateSize = compared;
                if (compared == target || (m == 0 && larger)) {
                    final = true;
                    break;
                }
            }
            if (!sizeValid(candidateSize) || !sizeValid(candidateTemplateSize)) continue;
            const scl::CSize reference = withTemplate ? (sizeValid(bestTemplateSize) ? bestTemplateSize : templateSize)
                                                      : (sizeValid(bestSize) ? bestSize : designCell);
            const double candidateDistance = std::fabs(1.0 - static_cast<double>(target.width) / candidateTemplateSize.width);
            const double referenceDistance = reference.width > 0
                                                 ? std::fabs(1.0 - static_cast<double>(target.width) / reference.width)
                                                 : INFINITY;
            if (candidateDistance < referenceDistance) {
                bestSize = candidateSize;
                bestName = candidateName;
                if (!withTemplate) bestTemplateSize = candidateTemplateSize;
                if (!final) final = !sizeIsLarger(target, candidateTemplateSize);
            } else if (!final) {
                final = !sizeIsLarger(target, withTemplate ? candidateTemplateSize : bestSize);
            }
        }
    }
    return sizeValid(bestSize) ? bestName : CStringUtf8();
}

}  // namespace gui
}  // namespace Poker
