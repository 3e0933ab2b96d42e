#include "common/records/BalanceList.h"

#include "common/game/GameStateWire.h"
#include "common/game/Money.h"
#include "common/protocol/Serializer.h"
#include "common/records/RecordKeys.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

constexpr std::uint64_t kBalanceEntryMinBytes = 2;  // money type byte, one-byte amount

}  // namespace

namespace balancelist {

void write(COutStream& stream, const TBalanceList& list) {
    detail::writeLE(stream, static_cast<std::uint32_t>(list.size()));
    for (const auto& entry : list) {
        stream.writeByte(static_cast<std::uint8_t>(entry.first));
        CSerializer<long long>::instance().write(stream, &entry.second);
    }
}

void read(CInStream& stream, TBalanceList& list) {
    list.clear();
    const std::uint32_t count = detail::readLE<std::uint32_t>(stream);
    if (!gswire::countFits(stream, count, kBalanceEntryMinBytes)) return;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int32_t moneyType = detail::readLE<std::int8_t>(stream);
        long long amount = 0;
        CSerializer<long long>::instance().read(stream, &amount);
        if (stream.hasError()) return;
        list[moneyType] = amount;
    }
}

std::uint64_t size(const TBalanceList& list) {
    std::uint64_t total = 4;
    for (const auto& entry : list) total += 1 + CSerializer<long long>::instance().size(&entry.second, 0);
    return total;
}

void appendText(CStringUtf8& out, const char* label, const TBalanceList& list) {
    out += label;
    out += CStringUtf8::fromUInt64(list.size(), 10);
    if (list.empty()) return;
    out += CStringUtf8::sm_newLine;
    std::uint64_t position = 0;
    for (const auto& entry : list) {
        out += "[";
        out += CStringUtf8::fromUInt64(position++, 10);
        out += "] (";
        out += recordKey(EKeyTable::MoneyType, entry.first);
        out += ", ";
        out += formatMoney(entry.second, entry.first, true, true, false, MONEY_TYPE_NONE);
        out += ")";
        out += CStringUtf8::sm_newLine;
    }
}

}  // namespace balancelist

}  // namespace Poker
