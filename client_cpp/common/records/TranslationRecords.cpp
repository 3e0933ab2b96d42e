#include "common/records/TranslationRecords.h"

#include <algorithm>

#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

const CRecordLayout& CTranslation::layout() {
    using C = CTranslation;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::key, ECodec::Text)
        .wire(&C::value, ECodec::Text)
        .lit("CTranslation( ")
        .text("", &C::key)
        .text(" := ", &C::value)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CTournamentPlayerSeatedDown::layout() {
    using C = CTournamentPlayerSeatedDown;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::playerEntryIdx, ECodec::U8)
        .wire(&C::skinId, ECodec::U32)
        .lit("CTournamentPlayerSeatedDown(")
        .text(" tableId=", &C::tableId)
        .text(" playerId=", &C::playerId)
        .text(" playerEntryIdx=", &C::playerEntryIdx)
        .text(" skinId=", &C::skinId)
        .lit(" )")
        .build();
    return s;
}

bool parseMixedGameParameters(const CStringUtf8& text, std::vector<CMixedGameEntry>& entries) {
    entries.clear();
    if (text.empty()) return true;
    const std::vector<CStringUtf8> parts = text.replace(';', ' ').split(CStringUtf8(" "));
    for (std::size_t i = 0; i + 3 <= parts.size(); i += 3) {
        CMixedGameEntry entry;
        try {
            entry.gameType = parts[i].toInt32(10);
            entry.potType = parts[i + 1].toInt32(10);
            entry.lowBet = static_cast<long long>(parts[i + 2].toUInt64(10));
        } catch (const tvl::base::EConversionException&) {
            return false;
        }
        entries.push_back(entry);
    }
    return true;
}

CStringUtf8 formatMixedGameParameters(const std::vector<std::int32_t>& gameTypes,
                                      const std::vector<std::int32_t>& potTypes,
                                      const std::vector<long long>& lowBets) {
    const std::size_t n = std::min({gameTypes.size(), potTypes.size(), lowBets.size()});
    CStringUtf8 out;
    for (std::size_t i = 0; i < n; ++i) {
        if (!out.empty()) out += ";";
        out += CStringUtf8::fromInt32(gameTypes[i], 10);
        out += " ";
        out += CStringUtf8::fromInt32(potTypes[i], 10);
        out += " ";
        out += CStringUtf8::fromInt64(lowBets[i], 10);
    }
    return out;
}

CStringUtf8 formatMixedGameParameters(const CVecHolder<int, CListSpecificSerializer<int>>& gameTypes,
                                      const CVecHolder<int, CListSpecificSerializer<int>>& potTypes,
                                      const CVecHolder<long long, CListSpecificSerializer<long long>>& lowBets) {
    return formatMixedGameParameters(gameTypes.getValue(), potTypes.getValue(), lowBets.getValue());
}

}  // namespace Poker
