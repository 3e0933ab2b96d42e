#include "common/game/AttributesMixin.h"

#include <string>
#include <utility>

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

// Lowers the ASCII letters A-Z only; every other byte stays.
CStringUtf8 lowerName(const CStringUtf8& name) {
    std::string bytes(name.c_str(), name.size());
    for (char& c : bytes) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return CStringUtf8(bytes.data(), bytes.size());
}

const CSerializer<CStringUtf8>& textSerializer() { return CSerializer<CStringUtf8>::instance(); }
const CVarUIntMSBSerializer<unsigned int>& countSerializer() { return CVarUIntMSBSerializer<unsigned int>::instance(); }

// An attribute takes at least its two 2-byte length prefixes on the wire.
const std::uint64_t kMinAttributeBytes = 4;

}  // namespace

void CAttributesMixin::setAttribute(const CStringUtf8& name, const CStringUtf8& value) {
    m_attributes[name] = value;
    m_lowerCaseAttributes[lowerName(name)] = value;
}

bool CAttributesMixin::hasAttribute(const CStringUtf8& name) const {
    return m_lowerCaseAttributes.find(lowerName(name)) != m_lowerCaseAttributes.end();
}

const CStringUtf8& CAttributesMixin::findAttribute(const CStringUtf8& name, const CStringUtf8& defaultValue) const {
    const auto it = m_lowerCaseAttributes.find(lowerName(name));
    return it == m_lowerCaseAttributes.end() ? defaultValue : it->second;
}

std::int32_t CAttributesMixin::getAttributeAsInt(const CStringUtf8& name, std::int32_t defaultValue) const {
    const auto it = m_lowerCaseAttributes.find(lowerName(name));
    if (it == m_lowerCaseAttributes.end()) return defaultValue;
    try {
        return it->second.toInt32(10);
    } catch (const tvl::base::EConversionException&) {
        return defaultValue;
    }
}

void CAttributesMixin::setAttributes(const TAttributes& attributes) {
    m_attributes = attributes;
    rebuildIndex();
}

void CAttributesMixin::clearAttributes() {
    m_attributes.clear();
    m_lowerCaseAttributes.clear();
}

bool CAttributesMixin::attributesEqual(const CAttributesMixin& other) const {
    if (m_lowerCaseAttributes.size() != other.m_lowerCaseAttributes.size()) return false;
    for (const auto& entry : m_lowerCaseAttributes) {
        const auto it = other.m_lowerCaseAttributes.find(entry.first);
        if (it == other.m_lowerCaseAttributes.end() || !(it->second == entry.second)) return false;
    }
    return true;
}

void CAttributesMixin::writeAttributes(COutStream& stream) const {
    const unsigned int count = static_cast<unsigned int>(m_attributes.size());
    countSerializer().write(stream, &count);
    for (const auto& entry : m_attributes) {
        textSerializer().write(stream, &entry.first);
        textSerializer().write(stream, &entry.second);
    }
}

void CAttributesMixin::readAttributes(CInStream& stream) {
    m_attributes.clear();
    unsigned int count = 0;
    countSerializer().read(stream, &count);
    // A count the remaining bytes cannot hold is refused before any entry is
    // read, so a forged count costs neither memory nor time.
    if (gswire::countFits(stream, count, kMinAttributeBytes)) {
        for (unsigned int i = 0; i < count; ++i) {
            CStringUtf8 name;
            CStringUtf8 value;
            textSerializer().read(stream, &name);
            textSerializer().read(stream, &value);
            if (stream.hasError()) break;
            m_attributes[std::move(name)] = std::move(value);
        }
    }
    // Also after a failed read, so that look-ups never see the entries of an
    // earlier read.
    rebuildIndex();
}

std::uint64_t CAttributesMixin::attributesSize() const {
    const unsigned int count = static_cast<unsigned int>(m_attributes.size());
    std::uint64_t total = countSerializer().size(&count, 0);
    for (const auto& entry : m_attributes) {
        total += textSerializer().size(&entry.first, 0) + textSerializer().size(&entry.second, 0);
    }
    return total;
}

CStringUtf8 CAttributesMixin::attributesToString() const {
    CStringUtf8 out("[");
    bool first = true;
    for (const auto& entry : m_attributes) {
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
    m_lowerCaseAttributes.clear();
    for (const auto& entry : m_attributes) m_lowerCaseAttributes[lowerName(entry.first)] = entry.second;
}

bool operator==(const CAttributesMixin& a, const CAttributesMixin& b) { return a.attributesEqual(b); }
bool operator!=(const CAttributesMixin& a, const CAttributesMixin& b) { return !a.attributesEqual(b); }

}  // namespace Poker
