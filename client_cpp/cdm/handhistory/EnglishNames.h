#pragma once

// The English names of money types, player actions, game types and pot
// types for hand-history text: four converters of the writer's own, never
// the server-configured ones. A value without a row reads as "unknown".

#include <cstdint>
#include <memory>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CValueTextConverter;

namespace cdm {

class CEnglishNames {
public:
    enum ETable { MoneyType = 0, PlayerAction = 1, GameType = 2, PotType = 3, TableCount = 4 };

    // Builds the four converters and fills them from the fixed tables.
    CEnglishNames();
    ~CEnglishNames();
    CEnglishNames(const CEnglishNames&) = delete;
    CEnglishNames& operator=(const CEnglishNames&) = delete;

    tvl::base::CStringUtf8 name(ETable table, std::int32_t value) const;
    tvl::base::CStringUtf8 moneyType(std::int32_t value) const { return name(MoneyType, value); }
    tvl::base::CStringUtf8 playerAction(std::int32_t value) const { return name(PlayerAction, value); }
    tvl::base::CStringUtf8 gameType(std::int32_t value) const { return name(GameType, value); }
    tvl::base::CStringUtf8 potType(std::int32_t value) const { return name(PotType, value); }

private:
    std::unique_ptr<Poker::CValueTextConverter> m_converters[TableCount];
};

}  // namespace cdm
}  // namespace Poker
