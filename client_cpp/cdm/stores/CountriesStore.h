#pragma once

// The countries the room knows, with the version of the list, found by id,
// by ISO code and by name (both keys without regard to the case of a to z).
// Every operation takes the store's mutex; records go out as copies, a
// default record for an absent id or key.

#include <cstdint>
#include <map>
#include <vector>

#include "common/records/ReplayAndBountyRecords.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

class CCountriesStore {
public:
    CCountriesStore() = default;
    CCountriesStore(const CCountriesStore&) = delete;
    CCountriesStore& operator=(const CCountriesStore&) = delete;

    bool isEmpty();
    // In ascending id order.
    std::vector<Poker::CCountryInfo> getCountries();
    Poker::CCountryInfo getCountryInfo(std::uint32_t id);
    Poker::CCountryInfo getCountryByKey(const tvl::base::CStringUtf8& isoCode);
    Poker::CCountryInfo getCountryByName(const tvl::base::CStringUtf8& name);
    tvl::base::CStringUtf8 getIsoCodeByName(const tvl::base::CStringUtf8& name);
    // Strict order for pickers: id 0, then ids not stored (by id), then
    // stored countries by name.
    bool compareByName(std::uint32_t id1, std::uint32_t id2);
    // Replaces the whole list.
    void setCountries(const std::vector<Poker::CCountryInfo>& countries);
    // Replaces the whole list by one country per line: "Name [iso] _key_ |age|";
    // the country whose key equals `selection` becomes the selected one.
    void loadFromLines(const std::vector<tvl::base::CStringUtf8>& lines, const tvl::base::CStringUtf8& selection);
    tvl::base::CStringUtf8 getSelectedIsoCode();
    tvl::base::CStringUtf8 getSelectedName();
    std::int64_t getVersion();
    void setVersion(std::int64_t version);

private:
    struct Entry {
        Poker::CCountryInfo info;
        // Only the line loader fills it; never on the wire.
        tvl::base::CStringUtf8 selectionKey;
    };

    void clearLocked();
    void addLocked(const Entry& entry, const tvl::base::CStringUtf8& selection);
    Poker::CCountryInfo byKeyLocked(const std::map<tvl::base::CStringUtf8, std::uint32_t>& index,
                                    const tvl::base::CStringUtf8& key);

    tvl::base::CRecursiveMutex m_mutex;
    std::map<std::uint32_t, Entry> m_byId;
    std::map<tvl::base::CStringUtf8, std::uint32_t> m_idByIsoCode;
    std::map<tvl::base::CStringUtf8, std::uint32_t> m_idByName;
    tvl::base::CStringUtf8 m_selectedIsoCode;
    tvl::base::CStringUtf8 m_selectedName;
    std::int64_t m_version = 0;
};

}  // namespace cdm
}  // namespace Poker
