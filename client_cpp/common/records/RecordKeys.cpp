#include "common/records/RecordKeys.h"

#include <atomic>
#include <cstddef>
#include <cstdio>

#include "common/game/GameKeys.h"
#include "common/records/Money.h"

namespace Poker {

namespace {

struct KeyRow {
    std::int32_t code;
    const char* key;
};

const KeyRow kGameSpeeds[] = {
    {2, "gs.very-fast"}, {3, "gs.fast"}, {5, "gs.normal"}, {8, "gs.slow"}, {12, "gs.very-slow"},
};

const KeyRow kTournamentTypes[] = {{'S', "tt.scheduled"}, {'G', "tt.sit-and-go"}, {'M', "tt.manual"}};

const KeyRow kTournamentStates[] = {
    {'A', "ts.announced"}, {'G', "ts.registering"}, {'S', "ts.seating"}, {'R', "ts.running"},
    {'C', "ts.cancelled"}, {'D', "ts.done"}, {'U', "ts.unfinished"},
};

const KeyRow kPrizeDistributions[] = {
    {'T', "td.table"}, {'S', "td.simple"}, {'W', "td.winner-takes-all"},
    {'F', "td.fifty-fifty"}, {'P', "td.spin"}, {'D', "td.double-or-nothing"},
};

// The keys of the money-transaction types, as the room's converter lists
// them: character codes and numbers above 255.
const KeyRow kMoneyTransactionTypes[] = {
    {'_', "mtt.unknown"},
    {'T', "mtt.to-table"},
    {'F', "mtt.from-table"},
    {'H', "mtt.unclaimed-money"},
    {'I', "mtt.internal-deposit"},
    {'J', "mtt.internal-deposit-rev"},
    {'D', "mtt.deposit"},
    {605, "mtt.deposit"},
    {'W', "mtt.withdrawal"},
    {'B', "mtt.tournament-bye-in"},
    {584, "mtt.tournament-rebye-fee"},
    {586, "mtt.tournament-addon-fee"},
    {'C', "mtt.tournament-bye-in-rev"},
    {'E', "mtt.tournament-entry-fee"},
    {606, "mtt.tournament-entry-fee"},
    {614, "mtt.pended-tournament-prize"},
    {'G', "mtt.tournament-entry-fee-rev"},
    {'R', "mtt.tournament-rebuy"},
    {'1', "mtt.tournament-rebuy-rev"},
    {'P', "mtt.tournament-prize"},
    {'A', "mtt.affiliate-payment"},
    {'M', "mtt.to-player"},
    {604, "mtt.to-player"},
    {'O', "mtt.from-player"},
    {'K', "mtt.rake"},
    {'U', "mtt.convert-out"},
    {'N', "mtt.convert-in"},
    {'V', "mtt.convert-rake"},
    {'Z', "mtt.jackpot"},
    {'X', "mtt.crash-recovery-refund"},
    {611, "mtt.crash-recovery-refund"},
    {'Q', "mtt.jackpot-room-fee"},
    {'2', "mtt.custom"},
    {607, "mtt.custom"},
    {'3', "mtt.custom-rev"},
    {608, "mtt.custom-rev"},
    {520, "mtt.ticket-to-money"},
    {521, "mtt.ticket-to-money-rev"},
    {530, "mtt.affiliate-benefit"},
    {531, "mtt.affiliate-benefit-rev"},
    {540, "mtt.player-rakeback"},
    {541, "mtt.player-rakeback-rev"},
    {550, "mtt.system-adjustment"},
    {551, "mtt.system-adjustment-rev"},
    {602, "mtt.declined-from-player"},
    {603, "mtt.declined-withdrawal"},
    {590, "mtt.tournament-bounty-knockout-deposit"},
    {591, "mtt.tournament-bounty-knockout-deposit-return"},
    {593, "mtt.bnty-prize-from-casino"},
    {592, "mtt.bnty-knockout-prize-to-winner"},
    {594, "mtt.bnty-bounty-prize-to-winner"},
    {595, "mtt.bnty-bounty-pro-prize-to-winner"},
    {'5', "mtt.insurance-commission"},
    {'6', "mtt.insurance-payment"},
    {'\\', "mtt.tournament-player-entry-fee"},
    {']', "mtt.tournament-player-entry-fee-rev"},
    {670, "mtt.tournament-token-prize"},
};

const KeyRow kClubTransferOptions[] = {
    {'X', "cto.unknown"},    {'A', "cto.option-01"}, {'B', "cto.option-02"}, {'C', "cto.option-03"},
    {'D', "cto.option-04"},  {'E', "cto.option-05"}, {'F', "cto.option-06"}, {'G', "cto.option-07"},
    {'H', "cto.option-08"},  {'I', "cto.option-09"}, {'J', "cto.option-10"}, {'K', "cto.option-11"},
    {'L', "cto.option-12"},  {'M', "cto.option-13"}, {'N', "cto.option-14"}, {'O', "cto.option-15"},
    {'P', "cto.option-16"},  {'Q', "cto.option-17"}, {'R', "cto.option-18"}, {'S', "cto.option-19"},
    {'T', "cto.option-20"},
};

const KeyRow kPlayerFeatureTypes[] = {{'X', "pft.unknown"}, {'R', "pft.rabbit-hunting"}};
const KeyRow kClubFeatureTypes[] = {{'X', "cft.unknown"}, {'L', "cft.level"}};

// "mt.money-01" .. "mt.money-59", built once: the keys of the currency codes
// in the order of kCurrencyMoneyTypeCodes.
struct MoneyKeys {
    char keys[59][12];
    MoneyKeys() {
        for (int i = 0; i < 59; ++i) std::snprintf(keys[i], sizeof keys[i], "mt.money-%02d", i + 1);
    }
};

const char* moneyKey(std::int32_t code) {
    if (code == '_') return "mt.unknown";
    if (code == 'T') return "mt.tour";
    static const MoneyKeys keys;
    for (int i = 0; i < 59; ++i) {
        if (static_cast<unsigned char>(kCurrencyMoneyTypeCodes[i]) == code) return keys.keys[i];
    }
    return nullptr;
}

template <std::size_t N>
const char* findRow(const KeyRow (&rows)[N], std::int32_t code) {
    for (const KeyRow& row : rows) {
        if (row.code == code) return row.key;
    }
    return nullptr;
}

std::atomic<TRecordKeyResolver> g_resolver{nullptr};

}  // namespace

const char* builtInRecordKey(EKeyTable table, std::int32_t code) {
    const char* key = nullptr;
    switch (table) {
        case EKeyTable::MoneyType: key = moneyKey(code); break;
        case EKeyTable::GameType: key = gameTypeKey(code); break;
        case EKeyTable::PotType: key = potTypeKey(code); break;
        case EKeyTable::GameSpeed: key = findRow(kGameSpeeds, code); break;
        case EKeyTable::TournamentType: key = findRow(kTournamentTypes, code); break;
        case EKeyTable::TournamentState: key = findRow(kTournamentStates, code); break;
        case EKeyTable::PrizeDistribution: key = findRow(kPrizeDistributions, code); break;
        case EKeyTable::AnimationType: key = animationTypeKey(code); break;
        case EKeyTable::PlayerAction: key = playerActionKey(code); break;
        case EKeyTable::MoneyTransactionType: key = findRow(kMoneyTransactionTypes, code); break;
        case EKeyTable::ClubTransferOption: key = findRow(kClubTransferOptions, code); break;
        case EKeyTable::PlayerFeatureType: key = findRow(kPlayerFeatureTypes, code); break;
        case EKeyTable::ClubFeatureType: key = findRow(kClubFeatureTypes, code); break;
    }
    return key ? key : "default";
}

void setRecordKeyResolver(TRecordKeyResolver resolver) { g_resolver.store(resolver); }

tvl::base::CStringUtf8 recordKey(EKeyTable table, std::int32_t code) {
    const TRecordKeyResolver resolver = g_resolver.load();
    if (resolver) return resolver(table, code);
    return tvl::base::CStringUtf8(builtInRecordKey(table, code));
}

}  // namespace Poker
