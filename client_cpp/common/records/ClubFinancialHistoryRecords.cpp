#include "common/records/ClubFinancialHistoryRecords.h"

#include "common/records/RecordKeys.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

struct TransactionTypeKey {
    std::int32_t code;
    const char* key;
};

// The keys of the money-transaction types, as the room's converter lists
// them: character codes and numbers above 255.
const TransactionTypeKey kTransactionTypeKeys[] = {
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

void appendTransactionType(CStringUtf8& out, std::int32_t code) {
    out += ", transactionType=";
    out += moneyTransactionTypeKey(code);
}

}  // namespace

const char* moneyTransactionTypeKey(std::int32_t code) {
    for (const TransactionTypeKey& row : kTransactionTypeKeys) {
        if (row.code == code) return row.key;
    }
    return "default";
}

// Both rows print the transaction type's key, which the shared key tables do
// not hold, between two declared runs of text.

const CRecordLayout& CClubFinancialHistoryInfo::layout() {
    using C = CClubFinancialHistoryInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::transactionStamp, ECodec::Text)
        .wire(&C::amount, ECodec::I64)
        .wire(&C::commission, ECodec::I64)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::transactionType, ECodec::I8)
        .wire(&C::transactionSubtype, ECodec::I32)
        .wire(&C::transferOption, ECodec::I8)
        .wire(&C::fromPlayerId, ECodec::U32)
        .wire(&C::fromPlayerNick, ECodec::Text)
        .wire(&C::fromPlayerAvatarId, ECodec::U32)
        .wire(&C::fromPlayerDisplayName, ECodec::Text)
        .wire(&C::toPlayerId, ECodec::U32)
        .wire(&C::toPlayerNick, ECodec::Text)
        .wire(&C::toPlayerAvatarId, ECodec::U32)
        .wire(&C::toPlayerDisplayName, ECodec::Text)
        .wire(&C::initPlayerId, ECodec::U32)
        .wire(&C::initPlayerNick, ECodec::Text)
        .wire(&C::initPlayerAvatarId, ECodec::U32)
        .wire(&C::initPlayerDisplayName, ECodec::Text)
        .lit("CClubFinancialHistoryInfo( ")
        .text("transactionStamp=", &C::transactionStamp)
        .text(", amount=", &C::amount)
        .text(", commission=", &C::commission)
        .key(", moneyType=", &C::moneyType, EKeyTable::MoneyType)
        .build();
    return s;
}

const CRecordLayout& CClubFinancialHistoryInfo::textTail() {
    using C = CClubFinancialHistoryInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .text(", transactionSubtype=", &C::transactionSubtype)
        .chr(", transferOption=", &C::transferOption)
        .text(", fromPlayerId=", &C::fromPlayerId)
        .text(", fromPlayerNick=", &C::fromPlayerNick)
        .text(", fromPlayerAvatarId=", &C::fromPlayerAvatarId)
        .text(", fromPlayerDisplayName=", &C::fromPlayerDisplayName)
        .text(", toPlayerId=", &C::toPlayerId)
        .text(", toPlayerNick=", &C::toPlayerNick)
        .text(", toPlayerAvatarId=", &C::toPlayerAvatarId)
        .text(", toPlayerDisplayName=", &C::toPlayerDisplayName)
        .text(", initPlayerId=", &C::initPlayerId)
        .text(", initPlayerNick=", &C::initPlayerNick)
        .text(", initPlayerAvatarId=", &C::initPlayerAvatarId)
        .text(", initPlayerDisplayName=", &C::initPlayerDisplayName)
        .build();
    return s;
}

CStringUtf8 CClubFinancialHistoryInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    layout().appendText(this, protocolVersion, out);
    appendTransactionType(out, transactionType);
    textTail().appendText(this, protocolVersion, out);
    return out;
}

// Opens with the club row's class name, as the servers' logs have it.
const CRecordLayout& CClubUnionFinancialHistoryInfo::layout() {
    using C = CClubUnionFinancialHistoryInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::transactionStamp, ECodec::Text)
        .wire(&C::amount, ECodec::I64)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::transactionType, ECodec::I8)
        .wire(&C::transactionSubtype, ECodec::I32)
        .wire(&C::toClubId, ECodec::U32)
        .wire(&C::toClubName, ECodec::Text)
        .wire(&C::initPlayerId, ECodec::U32)
        .wire(&C::initPlayerNick, ECodec::Text)
        .wire(&C::initPlayerAvatarId, ECodec::U32)
        .wire(&C::initPlayerDisplayName, ECodec::Text)
        .lit("CClubFinancialHistoryInfo( ")
        .text("transactionStamp=", &C::transactionStamp)
        .text(", amount=", &C::amount)
        .key(", moneyType=", &C::moneyType, EKeyTable::MoneyType)
        .build();
    return s;
}

const CRecordLayout& CClubUnionFinancialHistoryInfo::textTail() {
    using C = CClubUnionFinancialHistoryInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .text(", transactionSubtype=", &C::transactionSubtype)
        .text(", toClubId=", &C::toClubId)
        .text(", toClubName=", &C::toClubName)
        .text(", initPlayerId=", &C::initPlayerId)
        .text(", initPlayerNick=", &C::initPlayerNick)
        .text(", initPlayerAvatarId=", &C::initPlayerAvatarId)
        .text(", initPlayerDisplayName=", &C::initPlayerDisplayName)
        .build();
    return s;
}

CStringUtf8 CClubUnionFinancialHistoryInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    layout().appendText(this, protocolVersion, out);
    appendTransactionType(out, transactionType);
    textTail().appendText(this, protocolVersion, out);
    return out;
}

}  // namespace Poker
