#include "cdm/stores/CountriesStore.h"

#include <string>

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

namespace detail_countries_store {

// Raises a to z only.
CStringUtf8 asciiUpper(const CStringUtf8& text) {
    std::string bytes(text.c_str(), text.size());
    for (char& c : bytes)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return CStringUtf8(bytes.data(), bytes.size());
}

// Cuts the first part from `open` to the next `close` (to the end when none
// follows) out of `text`; gives the text between them. False when `open`
// does not occur.
bool cutPart(std::string& text, char open, char close, std::string& inner) {
    const std::size_t start = text.find(open);
    if (start == std::string::npos) return false;
    const std::size_t end = text.find(close, start + 1);
    if (end == std::string::npos) {
        inner = text.substr(start + 1);
        text.erase(start);
    } else {
        inner = text.substr(start + 1, end - start - 1);
        text.erase(start, end - start + 1);
    }
    return true;
}

}  // namespace detail_countries_store

namespace cstore = detail_countries_store;

bool CCountriesStore::isEmpty() {
    CMutexLocker lock(m_mutex);
    return m_byId.empty();
}

std::vector<Poker::CCountryInfo> CCountriesStore::getCountries() {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CCountryInfo> result;
    for (const auto& entry : m_byId) result.push_back(entry.second.info);
    return result;
}

Poker::CCountryInfo CCountriesStore::getCountryInfo(std::uint32_t id) {
    CMutexLocker lock(m_mutex);
    auto it = m_byId.find(id);
    return it == m_byId.end() ? Poker::CCountryInfo() : it->second.info;
}

Poker::CCountryInfo CCountriesStore::byKeyLocked(const std::map<CStringUtf8, std::uint32_t>& index,
                                                 const CStringUtf8& key) {
    auto it = index.find(cstore::asciiUpper(key));
    if (it == index.end()) return Poker::CCountryInfo();
    auto country = m_byId.find(it->second);
    return country == m_byId.end() ? Poker::CCountryInfo() : country->second.info;
}

Poker::CCountryInfo CCountriesStore::getCountryByKey(const CStringUtf8& isoCode) {
    CMutexLocker lock(m_mutex);
    return byKeyLocked(m_idByIsoCode, isoCode);
}

Poker::CCountryInfo CCountriesStore::getCountryByName(const CStringUtf8& name) {
    CMutexLocker lock(m_mutex);
    return byKeyLocked(m_idByName, name);
}

CStringUtf8 CCountriesStore::getIsoCodeByName(const CStringUtf8& name) {
    CMutexLocker lock(m_mutex);
    return byKeyLocked(m_idByName, name).isoCode;
}

bool CCountriesStore::compareByName(std::uint32_t id1, std::uint32_t id2) {
    if (id1 == id2) return false;
    if (id1 == 0) return true;
    if (id2 == 0) return false;
    CMutexLocker lock(m_mutex);
    auto a = m_byId.find(id1), b = m_byId.find(id2);
    if (a == m_byId.end()) return b != m_byId.end() ? true : id1 < id2;
    if (b == m_byId.end()) return false;
    return a->second.info.name < b->second.info.name;
}

void CCountriesStore::clearLocked() {
    m_byId.clear();
    m_idByIsoCode.clear();
    m_idByName.clear();
    m_selectedIsoCode.clear();
    m_selectedName.clear();
}

void CCountriesStore::addLocked(const Entry& entry, const CStringUtf8& selection) {
    const Poker::CCountryInfo& info = entry.info;
    if (info.name.empty()) return;
    if (!info.isoCode.empty()) {
        m_idByIsoCode[cstore::asciiUpper(info.isoCode)] = info.id;
        m_idByName[cstore::asciiUpper(info.name)] = info.id;
    }
    m_byId[info.id] = entry;
    if (!selection.empty() && selection == entry.selectionKey) {
        m_selectedIsoCode = info.isoCode;
        m_selectedName = info.name;
    }
}

void CCountriesStore::setCountries(const std::vector<Poker::CCountryInfo>& countries) {
    CMutexLocker lock(m_mutex);
    clearLocked();
    for (const Poker::CCountryInfo& info : countries) addLocked(Entry{info, CStringUtf8()}, CStringUtf8());
}

void CCountriesStore::loadFromLines(const std::vector<CStringUtf8>& lines, const CStringUtf8& selection) {
    CMutexLocker lock(m_mutex);
    clearLocked();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Entry entry;
        entry.info.id = static_cast<std::uint32_t>(i + 1);
        std::string name(lines[i].c_str(), lines[i].size());
        std::string inner;
        if (cstore::cutPart(name, '[', ']', inner)) {
            entry.info.isoCode = cstore::asciiUpper(CStringUtf8(inner.data(), inner.size()));
            if (entry.info.isoCode == "??") entry.info.isoCode.clear();
        }
        if (cstore::cutPart(name, '_', '_', inner)) entry.selectionKey = CStringUtf8(inner.data(), inner.size());
        if (cstore::cutPart(name, '|', '|', inner) && !inner.empty())
            entry.info.minAgeToPlay = CStringUtf8(inner.data(), inner.size()).toUInt32();
        entry.info.name = CStringUtf8(name.data(), name.size());
        addLocked(entry, selection);
    }
}

CStringUtf8 CCountriesStore::getSelectedIsoCode() {
    CMutexLocker lock(m_mutex);
    return m_selectedIsoCode;
}

CStringUtf8 CCountriesStore::getSelectedName() {
    CMutexLocker lock(m_mutex);
    return m_selectedName;
}

std::int64_t CCountriesStore::getVersion() {
    CMutexLocker lock(m_mutex);
    return m_version;
}

void CCountriesStore::setVersion(std::int64_t version) {
    CMutexLocker lock(m_mutex);
    m_version = version;
}

}  // namespace cdm
}  // namespace Poker
