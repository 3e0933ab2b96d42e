#include "gui/base/guiresloader.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/config/StringBundle.h"
#include "gui/base/guipokerdialog.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiskinenvironment.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

namespace detail_resloader {

tvl::base::logging::CLogger& resLoaderLogger() {
    static tvl::base::logging::CLogger logger("ResLoader");
    return logger;
}
// Created at start-up like the other loggers of the client.
const bool sm_loggerCreated = (resLoaderLogger(), true);

bool isValidSize(const scl::CSize& size) { return size.width >= 1 && size.height >= 1; }

scl::CSize availablePrimaryScreenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return scl::CSize();
    const QSize size = screen->availableSize();
    return scl::CSize(size.width(), size.height());
}

scl::CSize screenSizeOf(scl::IWindow* window) {
    QScreen* screen = window != nullptr ? window->getOwnerScreen() : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return scl::CSize();
    const QSize size = screen->size();
    return scl::CSize(size.width(), size.height());
}

// The part of a path component before its predicate.
std::pair<CStringUtf8, CStringUtf8> splitPredicate(const CStringUtf8& component) {
    const char* bracket = component.find(static_cast<CStringUtf8::CodePoint>('['));
    return {CStringUtf8(component.begin(), bracket), CStringUtf8(bracket, component.end())};
}

// The [first, last) offsets of the components of a path.
std::vector<std::pair<std::size_t, std::size_t>> componentRanges(const CStringUtf8& path) {
    // Slashes inside a quoted predicate value belong to the value.
    std::vector<std::pair<std::size_t, std::size_t>> out;
    const char* start = path.begin();
    bool inBrackets = false;
    bool inQuotes = false;
    for (const char* p = path.begin(); p <= path.end(); ++p) {
        const bool atEnd = p == path.end();
        if (!atEnd) {
            if (inQuotes) {
                if (*p == '\\' && p + 1 < path.end()) {
                    ++p;
                } else if (*p == '"') {
                    inQuotes = false;
                }
                continue;
            }
            if (*p == '"' && inBrackets) {
                inQuotes = true;
                continue;
            }
            if (*p == '[') inBrackets = true;
            if (*p == ']') inBrackets = false;
        }
        if (atEnd || (*p == '/' && !inBrackets)) {
            if (p > start) out.emplace_back(start - path.begin(), p - path.begin());
            start = p + 1;
        }
    }
    return out;
}

std::vector<CStringUtf8> pathComponents(const CStringUtf8& path) {
    std::vector<CStringUtf8> out;
    for (const auto& range : componentRanges(path)) out.emplace_back(path.begin() + range.first, path.begin() + range.second);
    return out;
}

// The leading decimal integer the way atoi reads it.
std::int32_t leadingInt(const CStringUtf8& text) { return static_cast<std::int32_t>(std::atoi(text.c_str())); }

const double kRatioTable[] = {2436.0 / 1125.0, 37.0 / 18.0, 2.0, 16.0 / 9.0, 17.0 / 10.0, 5.0 / 3.0, 8.0 / 5.0, 3.0 / 2.0, 4.0 / 3.0};

double ratioOfClass(std::int32_t ratioClass) {
    if (ratioClass < 1 || ratioClass > 9) return 4.0 / 3.0;
    if (ratioClass == 4) return isXPhone() ? 71.0 / 40.0 : 16.0 / 9.0;
    return kRatioTable[ratioClass - 1];
}

}  // namespace detail_resloader

const scl::CPosition& defaultSkinPosition() {
    static const scl::CPosition position(0, 0, 100, 20, 0, 0);
    return position;
}

CResLoader::CResLoader(IResDataProvider* dataProvider, INLSTagProvider* nlsTagProvider)
    : m_dataProvider(dataProvider), m_nlsTagProvider(nlsTagProvider) {}

CResLoader::~CResLoader() = default;

std::unique_ptr<TiXmlDocument> CResLoader::parseDocument(const CStringUtf8& fullPath) {
    auto document = std::make_unique<TiXmlDocument>();
    tvl::base::xml::CXmlParser::loadFile(*document, fullPath);
    return document;
}

void CResLoader::loadDocument(const CStringUtf8& fullPath) { adoptDocument(parseDocument(fullPath)); }

void CResLoader::adoptDocument(std::unique_ptr<TiXmlDocument> document) {
    // The kept answers point into the document being replaced.
    m_lookupCache.clear();
    m_prefixCache.clear();
    m_document = std::move(document);
}

// The kept answers are those of the language set when they were walked: the
// language, like the document, stays as it is while a scope is open.
CResLoader::CNodeLookupScope::CNodeLookupScope(const CResLoader& loader) : m_loader(loader) {
    ++m_loader.m_lookupScopes;
}

CResLoader::CNodeLookupScope::~CNodeLookupScope() {
    if (--m_loader.m_lookupScopes == 0) {
        m_loader.m_lookupCache.clear();
        m_loader.m_prefixCache.clear();
    }
}

bool CResLoader::hasDocument() const { return m_document != nullptr && m_document->RootElement() != nullptr; }

CXmlElem CResLoader::root() const {
    if (!m_document) return CXmlElem();
    return CXmlElem(m_document->RootElement());
}

std::vector<CStringUtf8> CResLoader::pathVariants(const CStringUtf8& path) const {
    std::vector<CStringUtf8> variants;
    if (m_nlsTagProvider == nullptr) return variants;
    const std::vector<CStringUtf8> components = detail_resloader::pathComponents(path);
    for (std::size_t i = 0; i < components.size(); ++i) {
        CStringUtf8 variant;
        for (std::size_t j = 0; j < components.size(); ++j) {
            variant += "/";
            if (j == i) {
                const auto parts = detail_resloader::splitPredicate(components[j]);
                variant += m_nlsTagProvider->getTaggedName(parts.first);
                variant += parts.second;
            } else {
                variant += components[j];
            }
        }
        variants.push_back(variant);
    }
    return variants;
}

CXmlElem CResLoader::walk(const CXmlElem& start, const CStringUtf8& path, bool raise) const {
    if (m_nlsTagProvider != nullptr) {
        // The variants of pathVariants in the same order, without building
        // the ones that cannot answer: a component whose tagged name is its
        // own name gives the path rebuilt from its components, which is the
        // plain path (answered below) or is walked once.
        const char* text = path.begin();
        const auto ranges = detail_resloader::componentRanges(path);
        std::string rebuilt;
        for (const auto& range : ranges) {
            rebuilt += '/';
            rebuilt.append(text + range.first, range.second - range.first);
        }
        bool rebuiltTried = rebuilt.size() == path.size() && rebuilt.compare(0, rebuilt.size(), text, path.size()) == 0;
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            // The component's name is what comes before its predicate.
            const char* first = text + ranges[i].first;
            const char* last = text + ranges[i].second;
            const char* bracket = std::find(first, last, '[');
            const CStringUtf8 name(first, bracket);
            const CStringUtf8 tagged = m_nlsTagProvider->getTaggedName(name);
            CStringUtf8 variant;
            if (tagged == name) {
                if (rebuiltTried) continue;
                rebuiltTried = true;
                variant = CStringUtf8(rebuilt.c_str());
            } else {
                for (std::size_t j = 0; j < ranges.size(); ++j) {
                    variant += "/";
                    if (j == i) {
                        variant += tagged;
                        variant += CStringUtf8(bracket, last);
                    } else {
                        variant += CStringUtf8(text + ranges[j].first, text + ranges[j].second);
                    }
                }
                if (variant == path) continue;  // the plain lookup below answers
            }
            try {
                CXmlElem found = walkPath(start, variant);
                if (!found.isNull()) return found;
            } catch (const tvl::base::xml::EXmlException&) {
            }
        }
    }
    if (raise) {
        const CXmlElem found = walkPath(start, path);
        return found.isNull() ? start.childByPath(path) : found;
    }
    return walkPath(start, path);
}

CXmlElem CResLoader::walkPath(const CXmlElem& start, const CStringUtf8& path) const {
    if (m_lookupScopes == 0) return tvl::base::xml::CXmlParser::path(start, path);
    // The steps are cut the way CXmlParser::path cuts them; a path it would
    // refuse is left to it, so it raises its own error.
    struct CStep {
        std::size_t end;  // of the prefix ending with this step
        std::string name;
        std::string attrName;
        std::string attrValue;
        bool hasPredicate;
    };
    std::vector<CStep> steps;
    const char* s = path.c_str();
    const std::size_t n = path.size();
    std::size_t pos = 0;
    while (pos < n) {
        if (s[pos] != '/') return tvl::base::xml::CXmlParser::path(start, path);
        ++pos;
        if (pos == n) break;
        CStep step{0, std::string(), std::string(), std::string(), false};
        std::size_t from = pos;
        while (pos < n && s[pos] != '[' && s[pos] != '/') ++pos;
        if (pos == from) return tvl::base::xml::CXmlParser::path(start, path);
        step.name.assign(s + from, pos - from);
        if (pos < n && s[pos] == '[') {
            from = ++pos;
            while (pos < n && s[pos] != '=') ++pos;
            if (pos == n || pos == from) return tvl::base::xml::CXmlParser::path(start, path);
            step.attrName.assign(s + from, pos - from);
            ++pos;
            bool quoted = false;
            for (;;) {
                if (pos == n) return tvl::base::xml::CXmlParser::path(start, path);
                const char c = s[pos++];
                if (c == '"') {
                    quoted = !quoted;
                } else if (c == ']' && !quoted) {
                    break;
                } else {
                    step.attrValue.push_back(c);
                }
            }
            step.hasPredicate = true;
        }
        step.end = pos;
        steps.push_back(std::move(step));
    }
    // The deepest prefix already walked, then the steps after it.
    std::size_t done = steps.size();
    TiXmlElement* current = start.get();
    while (done > 0) {
        const auto kept = m_prefixCache.find(std::string(s, steps[done - 1].end));
        if (kept != m_prefixCache.end()) {
            current = kept->second;
            break;
        }
        --done;
    }
    for (std::size_t i = done; i < steps.size() && current != nullptr; ++i) {
        const CStep& step = steps[i];
        TiXmlElement* next = current->FirstChildElement(step.name.c_str());
        while (next != nullptr && step.hasPredicate) {
            const char* value = next->Attribute(step.attrName.c_str());
            if (value != nullptr && step.attrValue == value) break;
            next = next->NextSiblingElement(step.name.c_str());
        }
        current = next;
        m_prefixCache.emplace(std::string(s, step.end), current);
    }
    return CXmlElem(current);
}

CXmlElem CResLoader::lookup(const CStringUtf8& path, bool raise) const {
    const CXmlElem start = root();
    if (start.isNull()) throw tvl::base::xml::EXmlNullNode();
    if (m_lookupScopes == 0) return walk(start, path, raise);
    const std::string key(path.c_str(), path.size());
    auto kept = m_lookupCache.find(key);
    // A malformed path raises here and is not kept.
    if (kept == m_lookupCache.end()) kept = m_lookupCache.emplace(key, walk(start, path, false).get()).first;
    // A missing node is reported by the walk that raises it.
    if (kept->second == nullptr && raise) return walk(start, path, true);
    return CXmlElem(kept->second);
}

CXmlElem CResLoader::getNode(const CStringUtf8& path) const {
    if (path.empty()) {
        const CXmlElem start = root();
        if (start.isNull()) throw tvl::base::xml::EXmlNullNode();
        return start;
    }
    return lookup(path, true);
}

bool CResLoader::hasNode(const CStringUtf8& path) const {
    if (path.empty()) return false;
    return !lookup(path, false).isNull();
}

CStringUtf8 CResLoader::getAttribute(const CStringUtf8& path, const CStringUtf8& name) const {
    const CXmlElem node = getNode(path);
    return node.hasAttribute(name) ? node.attribute(name).text() : CStringUtf8();
}

bool CResLoader::readAttribute(const CStringUtf8& path, const CStringUtf8& name, CStringUtf8& value) const {
    if (!hasNode(path)) return false;
    const CXmlElem node = getNode(path);
    if (!node.hasAttribute(name)) return false;
    value = node.attribute(name).text();
    return true;
}

bool CResLoader::readIntAttribute(const CStringUtf8& path, const CStringUtf8& name, std::int32_t& value) const {
    CStringUtf8 text;
    if (!readAttribute(path, name, text)) return false;
    value = detail_resloader::leadingInt(text);
    return true;
}

bool CResLoader::readBoolAttribute(const CStringUtf8& path, const CStringUtf8& name, bool& value) const {
    CStringUtf8 text;
    if (!readAttribute(path, name, text)) return false;
    const CStringUtf8 lower = text.toLower();
    if (lower == CStringUtf8("true")) {
        value = true;
        return true;
    }
    if (lower == CStringUtf8("false")) {
        value = false;
        return true;
    }
    return false;
}

bool CResLoader::readIntList(const CStringUtf8& path, const CStringUtf8& childName, const CStringUtf8& attrName,
                             std::vector<std::int32_t>& list) const {
    const CXmlElem node = getNode(path);
    if (node.isNull()) return false;
    list.clear();
    std::vector<CXmlElem> children;
    node.children(childName, children);
    for (const CXmlElem& child : children) {
        if (child.hasAttribute(attrName)) list.push_back(detail_resloader::leadingInt(child.attribute(attrName).text()));
    }
    return true;
}

bool CResLoader::readIntAttributes(const CStringUtf8& path, std::map<CStringUtf8, std::int32_t>& values) const {
    const CXmlElem node = getNode(path);
    if (node.isNull()) return false;
    values.clear();
    for (const TiXmlAttribute* a = node->FirstAttribute(); a != nullptr; a = a->Next()) {
        values[CStringUtf8(a->Name())] = static_cast<std::int32_t>(std::atoi(a->Value()));
    }
    return true;
}

std::uint32_t CResLoader::parseColor(CStringUtf8& text) {
    text = text.trimmed();
    if (text.empty()) return 0;
    // "#RRGGBB" (opaque) or "#AARRGGBB"; packed with red in the low byte.
    const std::size_t n = text.size();
    if ((n != 7 && n != 9) || text.c_str()[0] != '#') return 0;
    std::uint32_t digits = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const char c = text.c_str()[i];
        std::uint32_t v;
        if (c >= '0' && c <= '9') {
            v = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            v = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            v = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return 0;
        }
        digits = (digits << 4) | v;
    }
    const std::uint32_t alpha = n == 7 ? 0xFFu : (digits >> 24) & 0xFFu;
    const std::uint32_t red = (digits >> 16) & 0xFFu;
    const std::uint32_t green = (digits >> 8) & 0xFFu;
    const std::uint32_t blue = digits & 0xFFu;
    return (alpha << 24) | (blue << 16) | (green << 8) | red;
}

std::vector<CStringUtf8> CResLoader::readTextResource(const CStringUtf8& path, CStringUtf8& main) const {
    std::vector<CStringUtf8> lines;
    main.clear();
    const CXmlElem node = getNode(path);
    if (node.hasAttribute(CStringUtf8("main"))) main = node.attribute(CStringUtf8("main")).text();
    CStringUtf8 fileName = node.attribute(CStringUtf8("text")).text();
    if (!isAbsolutePath(fileName)) {
        const CStringUtf8 folder = getResourceFolder(path);
        if (!folder.empty()) {
            fileName = (isAbsolutePath(folder) ? CStringUtf8(".") + folder : CStringUtf8("./") + folder) + fileName;
        }
    }
    std::unique_ptr<char[]> buffer;
    const std::int32_t size = loadResToBuffer(buffer, fileName);
    const char* p = buffer.get();
    const char* end = p + size;
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
        const char* pieceEnd = lineEnd;
        while (pieceEnd > p && pieceEnd[-1] == '\r') --pieceEnd;
        const char* pieceStart = p;
        // A byte-order mark goes; the text behind it on that line stays.
        if (pieceEnd - pieceStart >= 3 && static_cast<unsigned char>(pieceStart[0]) == 0xEF &&
            static_cast<unsigned char>(pieceStart[1]) == 0xBB && static_cast<unsigned char>(pieceStart[2]) == 0xBF) {
            pieceStart += 3;
        }
        if (pieceEnd > pieceStart) {
            lines.emplace_back(pieceStart, static_cast<std::size_t>(pieceEnd - pieceStart));
        }
        p = lineEnd < end ? lineEnd + 1 : end;
    }
    return lines;
}

CStringUtf8 CResLoader::getResourceFolder(const CStringUtf8& path) const {
    if (!hasNode(path) && !path.empty()) return CStringUtf8();
    const CXmlElem node = getNode(path);
    if (node.isNull()) return CStringUtf8();
    return resolveImageSource(node, false);
}

std::int32_t CResLoader::loadResToBuffer(std::unique_ptr<char[]>& buffer, const CStringUtf8& name) const {
    const std::int32_t size = m_dataProvider->getFileSize(name);
    auto notFound = [&name] {
        return tvl::base::EOSError(CStringsBundle::instance().getString(CStringUtf8("res-loader.error.resource-file-not-found")) + name);
    };
    if (size == -1) throw notFound();
    buffer.reset(new char[static_cast<std::size_t>(size)]);
    if (!m_dataProvider->readFile(name, buffer.get(), size)) throw notFound();
    return size;
}

void CResLoader::setWindowSizes(const scl::CSize& designSize, const scl::CSize& windowSize) {
    m_designWindowSize = designSize;
    m_windowSize = windowSize;
}

void CResLoader::clearWindowSizes() {
    m_designWindowSize = scl::CSize();
    m_windowSize = scl::CSize();
}

void CResLoader::setSafeAreaInsets(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    m_safeAreaInsets = CSafeAreaInsets{left, top, right, bottom};
}

void CResLoader::clearSafeAreaInsets() { m_safeAreaInsets = CSafeAreaInsets(); }

void CResLoader::restoreScalingContext(const CScalingContext& context) {
    m_designWindowSize = context.design;
    m_windowSize = context.window;
    m_safeAreaInsets = context.insets;
}

bool CResLoader::isScalingNeeded() const {
    if (!m_safeAreaInsets.isZero()) return true;
    return detail_resloader::isValidSize(m_designWindowSize) && detail_resloader::isValidSize(m_windowSize) &&
           m_designWindowSize != m_windowSize;
}

scl::CImageResize CResLoader::makeScaler() const {
    if (m_safeAreaInsets.isZero()) return scl::CImageResize(m_designWindowSize, m_windowSize);
    scl::CSize design = m_designWindowSize;
    scl::CSize window = m_windowSize;
    if (!detail_resloader::isValidSize(design) && !detail_resloader::isValidSize(window)) {
        design = window = detail_resloader::availablePrimaryScreenSize();
    }
    const scl::CSize target(window.width - (m_safeAreaInsets.left + m_safeAreaInsets.right),
                            window.height - (m_safeAreaInsets.top + m_safeAreaInsets.bottom));
    return scl::CImageResize(design, target);
}

bool CResLoader::applySafeAreaOffset(scl::IWindow* parent, scl::CPoint& point) const {
    bool applies = parent == nullptr || parent->isTopLevel();
    if (!applies) {
        auto* form = dynamic_cast<scl::IForm*>(parent);
        if (form == nullptr || !parent->isWindow() || !form->isPanel()) return false;
        auto* panel = dynamic_cast<IPokerPanel*>(parent);
        SCL_ASSERT(panel != nullptr, "applySafeAreaOffset", "a panel form must be a poker panel");
        applies = panel->isIgnoreSafeArea();
    }
    if (!applies) return false;
    point.x += m_safeAreaInsets.left;
    point.y += m_safeAreaInsets.top;
    return m_safeAreaInsets.left != 0 || m_safeAreaInsets.top != 0;
}

void CResLoader::detectAspectRatio(scl::IWindow* window) {
    if (m_defaultAspectRatio == 0) m_defaultAspectRatio = isXPhone() ? 4 : 9;
    if (m_safeAreaInsets.isZero()) {
        m_aspectRatio = m_defaultAspectRatio;
        return;
    }
    const scl::CSize screen = detail_resloader::screenSizeOf(window);
    const std::int32_t w = screen.width - (m_safeAreaInsets.left + m_safeAreaInsets.right);
    const std::int32_t h = screen.height - (m_safeAreaInsets.top + m_safeAreaInsets.bottom);
    if (w < 1 || h < 1) {
        m_aspectRatio = 9;
        return;
    }
    const double r = static_cast<double>(std::max(w, h)) / static_cast<double>(std::min(w, h));
    std::int32_t best = 1;
    double bestDistance = std::fabs(detail_resloader::ratioOfClass(1) - r);
    for (std::int32_t c = 2; c <= 9; ++c) {
        const double distance = std::fabs(detail_resloader::ratioOfClass(c) - r);
        if (distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    m_aspectRatio = best;
}

void CResLoader::setAspectRatio(std::int32_t ratioClass) {
    m_aspectRatio = ratioClass;
    m_defaultAspectRatio = ratioClass;
}

double CResLoader::aspectRatioValue(std::int32_t ratioClass) { return detail_resloader::ratioOfClass(ratioClass); }

const char* CResLoader::aspectRatioName(std::int32_t ratioClass) {
    static const char* const names[] = {"13x6", "185x9", "2x1", "16x9", "17x10", "5x3", "16x10", "3x2", "4x3"};
    if (ratioClass < 1 || ratioClass > 9) return "4x3";
    return names[ratioClass - 1];
}

}  // namespace gui
}  // namespace Poker
