// The builders of RequestTable.def, each one call of the common sender, and
// the small value helpers that their lines use.

#include <cinttypes>
#include <cstdio>
#include <limits>

#include "cdm/ClientDataModel.h"
#include "cdm/requests/RequestHelpers.h"
#include "cdm/requests/RequestSender.h"
#include "common/config/PokerConfiguration.h"
#include "common/records/ClubUnionRecords.h"
#include "common/records/TournamentInfoEx.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace requests {

std::vector<Poker::CPlayerOptionInfo> optionRecords(const std::vector<CStringUtf8>& names) {
    std::vector<Poker::CPlayerOptionInfo> records;
    records.reserve(names.size());
    for (const CStringUtf8& name : names)
        records.emplace_back(name, CStringUtf8());
    return records;
}

std::vector<Poker::CPlayerOptionInfo> optionRecords(const CStringUtf8& name, const CStringUtf8& value) {
    return {Poker::CPlayerOptionInfo(name, value)};
}

CStringUtf8 optionText(bool value) {
    return CStringUtf8(value ? "1" : "0");
}

CStringUtf8 optionText(std::int32_t value) {
    return CStringUtf8::fromInt32(value);
}

CStringUtf8 optionText(std::uint32_t value) {
    return CStringUtf8::fromUInt32(value);
}

CStringUtf8 optionText(std::int64_t value) {
    return CStringUtf8::fromInt64(value);
}

CStringUtf8 optionText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.13g", value);
    return CStringUtf8(text);
}

Poker::CChatMessageInfo chatRecord(const CStringUtf8& text, const CStringUtf8& colour, std::int8_t messageType) {
    Poker::CChatMessageInfo record;
    record.message = text;
    record.mColor = colour;
    record.messageType = messageType;
    return record;
}

CStringUtf8 textOr(const CStringUtf8& text, const char* fallback) {
    return text.empty() ? CStringUtf8(fallback) : text;
}

std::vector<std::uint32_t> historyPlayerIds(const std::vector<Poker::CPlayerInfoForTableHistory>& rows) {
    std::vector<std::uint32_t> ids;
    for (const Poker::CPlayerInfoForTableHistory& row : rows)
        ids.push_back(row.playerId);
    return ids;
}

std::vector<std::uint32_t> historyPlayerOnTableIds(const std::vector<Poker::CPlayerInfoForTableHistory>& rows) {
    std::vector<std::uint32_t> ids;
    for (const Poker::CPlayerInfoForTableHistory& row : rows)
        ids.push_back(row.playerOnTableId);
    return ids;
}

std::uint32_t tableClubId(const Poker::CTableInfo& table) {
    return static_cast<const Poker::CTableInfoPermanent&>(table).club;
}

std::uint32_t tableIdOf(const Poker::CTableInfo& table) {
    return static_cast<const Poker::CTableInfoBase&>(table).tableId;
}

std::int64_t signedAmount(std::int64_t amount, bool negate) {
    if (!negate)
        return amount;
    if (amount == std::numeric_limits<std::int64_t>::min())
        throw tvl::base::ELogicError(CStringUtf8("The amount ") + CStringUtf8::fromInt64(amount) +
                                     " has no negation in 64 bits");
    return -amount;
}

}  // namespace requests

#define TVL_REQUEST_UNPAREN(...) __VA_ARGS__
#define TVL_REQUEST(ret, builder, params, type, name, variant, pending, pendingField, skip, requester, fields, trace) \
    ret CClientDataModel::builder params {                                                                              \
        static const requests::CRequestShape shape{#builder, type, requests::EVariant::variant,                          \
                                                 requests::EPending::pending, pendingField};                           \
        return static_cast<ret>(requests::sendRequest(*this, shape, {TVL_REQUEST_UNPAREN fields},                       \
                                                      {TVL_REQUEST_UNPAREN trace}, requester, skip));                  \
    }
#include "cdm/requests/RequestTable.def"
#undef TVL_REQUEST
#undef TVL_REQUEST_UNPAREN

namespace requests {

const CTableEntry* tableEntries(std::size_t& count) {
    static const CTableEntry entries[] = {
#define TVL_REQUEST(ret, builder, params, type, name, variant, pending, pendingField, skip, requester, fields, trace) \
    {#builder, type, name},
#include "cdm/requests/RequestTable.def"
#undef TVL_REQUEST
    };
    count = sizeof entries / sizeof entries[0];
    return entries;
}

}  // namespace requests
}  // namespace cdm
}  // namespace Poker
