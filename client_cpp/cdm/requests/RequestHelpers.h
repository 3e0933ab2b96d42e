#pragma once

// Values that the lines of RequestTable.def compute from their arguments.

#include <cstdint>
#include <vector>

#include "common/records/AccountRecords.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/TableHistoryRecords.h"
#include "common/records/TableInfo.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {
namespace requests {

// Option records with the names and empty values, in order.
std::vector<Poker::CPlayerOptionInfo> optionRecords(const std::vector<tvl::base::CStringUtf8>& names);
std::vector<Poker::CPlayerOptionInfo> optionRecords(const tvl::base::CStringUtf8& name,
                                                    const tvl::base::CStringUtf8& value);
// Texts of option values: "1"/"0", decimal numbers, doubles as "%0.13g".
tvl::base::CStringUtf8 optionText(bool value);
tvl::base::CStringUtf8 optionText(std::int32_t value);
tvl::base::CStringUtf8 optionText(std::uint32_t value);
tvl::base::CStringUtf8 optionText(std::int64_t value);
tvl::base::CStringUtf8 optionText(double value);

// A chat record with the defaults of a new line and the given text and colour.
Poker::CChatMessageInfo chatRecord(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& colour,
                                   std::int8_t messageType = Poker::CChatMessageInfo::TYPE_ORDINARY);

// The text, or the fallback when the text has no characters.
tvl::base::CStringUtf8 textOr(const tvl::base::CStringUtf8& text, const char* fallback);

std::vector<std::uint32_t> historyPlayerIds(const std::vector<Poker::CPlayerInfoForTableHistory>& rows);
std::vector<std::uint32_t> historyPlayerOnTableIds(const std::vector<Poker::CPlayerInfoForTableHistory>& rows);

std::uint32_t tableClubId(const Poker::CTableInfo& table);
std::uint32_t tableIdOf(const Poker::CTableInfo& table);

// The amount, negated when asked. The most negative amount has no negation
// in 64 bits: asking for it raises ELogicError before anything is built.
std::int64_t signedAmount(std::int64_t amount, bool negate);

}  // namespace requests
}  // namespace cdm
}  // namespace Poker
