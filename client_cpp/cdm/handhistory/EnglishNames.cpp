#include "cdm/handhistory/EnglishNames.h"

#include <vector>

#include "common/config/ValueTextConverter.h"

namespace Poker {
namespace cdm {

namespace detail_english_names {

struct Row {
    CEnglishNames::ETable table;
    std::int32_t value;
    const char* key;
    const char* name;
    const char* format;
};

const Row kRows[] = {
#define TVL_HH_NAME(table, value, key, name, format) {CEnglishNames::table, value, key, name, format},
#include "cdm/handhistory/EnglishNames.def"
#undef TVL_HH_NAME
};

// Filled once per run, on first use.
const std::vector<Poker::CValueTextConverter::CItem>& itemsOf(CEnglishNames::ETable table) {
    static const std::vector<std::vector<Poker::CValueTextConverter::CItem>> tables = [] {
        std::vector<std::vector<Poker::CValueTextConverter::CItem>> all(CEnglishNames::TableCount);
        for (const Row& row : kRows) all[row.table].emplace_back(row.value, row.key, row.name, row.format);
        return all;
    }();
    return tables[table];
}

}  // namespace detail_english_names

CEnglishNames::CEnglishNames() {
    static const char* const kFallbacks[TableCount][2] = {
        {"unknown MT", "MoneyType"}, {"unknown PA", "PlayerAction"}, {"unknown GT", "GameType"}, {"unknown PT", "PotType"}};
    for (int t = 0; t < TableCount; ++t) {
        m_converters[t] = std::make_unique<Poker::CValueTextConverter>(kFallbacks[t][0], kFallbacks[t][1]);
        m_converters[t]->setItems(detail_english_names::itemsOf(static_cast<ETable>(t)));
    }
}

CEnglishNames::~CEnglishNames() = default;

tvl::base::CStringUtf8 CEnglishNames::name(ETable table, std::int32_t value) const {
    return m_converters[table]->findByValue(value).text;
}

}  // namespace cdm
}  // namespace Poker
