#include "common/game/AttributesMixin.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

inline unsigned char lowerByte(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b - 'A' + 'a') : b;
}

// Lowers the ASCII letters A-Z only; every other byte stays. A name without
// capitals (the usual case) is copied as it is.
CStringUtf8 lowerName(const CStringUtf8& name) {
    const char* const first = name.begin();
    const char* const last = name.end();
    const char* p = first;
    while (p != last && !(*p >= 'A' && *p <= 'Z')) ++p;
    if (p == last) return name;
    // Lowering A-Z keeps valid UTF-8 valid: the bytes go in unchecked.
    char shortName[64];
    std::string longName;
    char* bytes = shortName;
    const std::size_t n = name.size();
    if (n > sizeof shortName) {
        longName.resize(n);
        bytes = &longName[0];
    }
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(lowerByte(first[i]));
    CStringUtf8 lowered(n + 1);
    lowered.append(bytes, bytes + n);
    return lowered;
}

// Orders a lower-cased name against another name folded to lower case, byte
// by byte as unsigned values (a shorter prefix first).
int compareFolded(const CStringUtf8& lowered, const CStringUtf8& name) {
    const std::size_t n = std::min(lowered.size(), name.size());
    const char* a = lowered.begin();
    const char* b = name.begin();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = lowerByte(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (lowered.size() == name.size()) return 0;
    return lowered.size() < name.size() ? -1 : 1;
}

const CSerializer<CStringUtf8>& textSerializer() { return CSerializer<CStringUtf8>::instance(); }
const CVarUIntMSBSerializer<unsigned int>& countSerializer() { return CVarUIntMSBSerializer<unsigned int>::instance(); }

// An attribute takes at least its two 2-byte length prefixes on the wire.
const std::uint64_t kMinAttributeBytes = 4;

}  // namespace

namespace {

const CAttributesMixin::TAttributes& noAttributes() {
    static const CAttributesMixin::TAttributes none;
    return none;
}

}  // namespace

CAttributesMixin::CAttributesMixin(const CAttributesMixin& other) {
    if (!other.attributesEmpty()) m_block = std::make_unique<CBlock>(*other.m_block);
}

CAttributesMixin& CAttributesMixin::operator=(const CAttributesMixin& other) {
    if (this == &other) return *this;
    if (other.attributesEmpty()) {
        clearAttributes();
    } else if (m_block) {
        *m_block = *other.m_block;
    } else {
        m_block = std::make_unique<CBlock>(*other.m_block);
    }
    return *this;
}

CAttributesMixin::~CAttributesMixin() = default;

CAttributesMixin::CBlock& CAttributesMixin::block() {
    if (!m_block) m_block = std::make_unique<CBlock>();
    return *m_block;
}

const CAttributesMixin::TAttributes& CAttributesMixin::getAttributes() const {
    return m_block ? m_block->attributes : noAttributes();
}

const CAttributesMixin::TIndex::value_type* CAttributesMixin::findLower(const CStringUtf8& name) const {
    if (!m_block) return nullptr;
    const TIndex& index = m_block->lowerCase;
    const auto it = std::lower_bound(
        index.begin(), index.end(), name,
        [](const TIndex::value_type& entry, const CStringUtf8& key) { return compareFolded(entry.first, key) < 0; });
    if (it != index.end() && compareFolded(it->first, name) == 0) return &*it;
    return nullptr;
}

void CAttributesMixin::setAttribute(const CStringUtf8& name, const CStringUtf8& value) {
    CBlock& b = block();
    b.attributes[name] = value;
    TIndex& index = b.lowerCase;
    const auto it = std::lower_bound(
        index.begin(), index.end(), name,
        [](const TIndex::value_type& entry, const CStringUtf8& key) { return compareFolded(entry.first, key) < 0; });
    if (it != index.end() && compareFolded(it->first, name) == 0) {
        it->second = value;
    } else {
        index.emplace(it, lowerName(name), value);
    }
}

bool CAttributesMixin::hasAttribute(const CStringUtf8& name) const { return findLower(name) != nullptr; }

const CStringUtf8& CAttributesMixin::findAttribute(const CStringUtf8& name, const CStringUtf8& defaultValue) const {
    const TIndex::value_type* entry = findLower(name);
    return entry == nullptr ? defaultValue : entry->second;
}

std::int32_t CAttributesMixin::getAttributeAsInt(const CStringUtf8& name, std::int32_t defaultValue) const {
    const TIndex::value_type* entry = findLower(name);
    if (entry == nullptr) return defaultValue;
    try {
        return entry->second.toInt32(10);
    } catch (const tvl::base::EConversionException&) {
        return defaultValue;
    }
}

void CAttributesMixin::setAttributes(const TAttributes& attributes) {
    if (attributes.empty() && !m_block) return;
    block().attributes = attributes;
    rebuildIndex();
}

void CAttributesMixin::clearBlock() {
    m_block->attributes.clear();
    m_block->lowerCase.clear();
}

bool CAttributesMixin::attributesEqual(const CAttributesMixin& other) const {
    // Both views are sorted by name with one entry per name.
    static const TIndex kNone;
    const TIndex& mine = m_block ? m_block->lowerCase : kNone;
    const TIndex& theirs = other.m_block ? other.m_block->lowerCase : kNone;
    if (mine.size() != theirs.size()) return false;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (compareFolded(mine[i].first, theirs[i].first) != 0 || !(mine[i].second == theirs[i].second)) return false;
    }
    return true;
}

void CAttributesMixin::writeAttributes(COutStream& stream) const {
    const TAttributes& attributes = getAttributes();
    const unsigned int count = static_cast<unsigned int>(attributes.size());
    countSerializer().write(stream, &count);
    for (const auto& entry : attributes) {
        textSerializer().write(stream, &entry.first);
        textSerializer().write(stream, &entry.second);
    }
}

void CAttributesMixin::readAttributes(CInStream& stream) {
    clearAttributes();
    unsigned int count = 0;
    countSerializer().read(stream, &count);
    // Most records carry none: nothing to read, sort or allocate.
    if (count == 0) return;
    // A count the remaining bytes cannot hold is refused before any entry is
    // read, so a forged count costs neither memory nor time.
    if (gswire::countFits(stream, count, kMinAttributeBytes)) {
        TAttributes& attributes = block().attributes;
        for (unsigned int i = 0; i < count; ++i) {
            CStringUtf8 name;
            CStringUtf8 value;
            textSerializer().read(stream, &name);
            textSerializer().read(stream, &value);
            if (stream.hasError()) break;
            attributes[std::move(name)] = std::move(value);
        }
    }
    // Also after a failed read, so that look-ups never see the entries of an
    // earlier read.
    if (m_block) rebuildIndex();
}

std::uint64_t CAttributesMixin::attributesSize() const {
    const TAttributes& attributes = getAttributes();
    const unsigned int count = static_cast<unsigned int>(attributes.size());
    std::uint64_t total = countSerializer().size(&count, 0);
    for (const auto& entry : attributes) {
        total += textSerializer().size(&entry.first, 0) + textSerializer().size(&entry.second, 0);
    }
    return total;
}

CStringUtf8 CAttributesMixin::attributesToString() const {
    CStringUtf8 out("[");
    bool first = true;
    for (const auto& entry : getAttributes()) {
        if (!first) out += ", ";
        first = false;
        out += "'";
        out += entry.first;
        out += "':'";
        out += entry.second;
        out += "'";
    }
    out += "]";
    return out;
}

void CAttributesMixin::rebuildIndex() {
    TIndex& index = m_block->lowerCase;
    index.clear();
    index.reserve(m_block->attributes.size());
    for (const auto& entry : m_block->attributes) index.emplace_back(lowerName(entry.first), entry.second);
    // Names that differ only in case keep the value met last in the map's
    // order, as assigning them one after the other did: the sort is stable.
    // A record holds a handful of attributes, sorted in place by insertion
    // (a library stable sort takes a buffer from the heap each time).
    const auto before = [](const TIndex::value_type& a, const TIndex::value_type& b) {
        return compareFolded(a.first, b.first) < 0;
    };
    if (index.size() > 16) {
        std::stable_sort(index.begin(), index.end(), before);
    } else {
        for (auto it = index.begin(); it != index.end(); ++it) {
            if (it == index.begin() || !before(*it, *(it - 1))) continue;
            TIndex::value_type moving = std::move(*it);
            auto hole = it;
            do {
                *hole = std::move(*(hole - 1));
                --hole;
            } while (hole != index.begin() && before(moving, *(hole - 1)));
            *hole = std::move(moving);
        }
    }
    auto out = index.begin();
    for (auto it = index.begin(); it != index.end();) {
        auto next = it + 1;
        while (next != index.end() && compareFolded(next->first, it->first) == 0) ++next;
        if (out != next - 1) *out = std::move(*(next - 1));
        ++out;
        it = next;
    }
    index.erase(out, index.end());
}

bool operator==(const CAttributesMixin& a, const CAttributesMixin& b) { return a.attributesEqual(b); }
bool operator!=(const CAttributesMixin& a, const CAttributesMixin& b) { return !a.attributesEqual(b); }

}  // namespace Poker
