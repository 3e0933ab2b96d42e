#include "common/records/TournamentInfoEx.h"

#include <algorithm>
#include <limits>

#include "common/datetime/DateTime.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

// A member of the lobby record, addressed through the extended record.
template <class M>
constexpr M CTournamentInfoEx::*baseField(M CTournamentInfo::*member) {
    return member;
}

// Amount products wrap instead of overflowing: amounts come from the wire.
long long mulAmount(long long a, long long b) {
    return static_cast<long long>(static_cast<unsigned long long>(a) * static_cast<unsigned long long>(b));
}
long long addAmount(long long a, long long b) {
    return static_cast<long long>(static_cast<unsigned long long>(a) + static_cast<unsigned long long>(b));
}
long long subAmount(long long a, long long b) {
    return static_cast<long long>(static_cast<unsigned long long>(a) - static_cast<unsigned long long>(b));
}

// chips-bought cost scaled to `chips`, truncated toward zero; a purchase of
// 0 chips has no price per chip, so any amount of it costs 0.
// A cost beyond the 64-bit range stops at its end: converting such a double
// to an integer would be undefined.
long long costForChips(long long cost, long long chips, long long perPurchase) {
    if (perPurchase == 0) return 0;
    const double value = static_cast<double>(cost) * static_cast<double>(chips) / static_cast<double>(perPurchase);
    if (value >= 9223372036854775807.0) return std::numeric_limits<long long>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

}  // namespace

// The extension has code of its own: four groups of lobby-record fields sit
// at older places of its wire form below the versions that moved them.
const CRecordLayout& CTournamentInfoEx::extLayout() {
    using C = CTournamentInfoEx;
    using B = CTournamentInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::lvl, ECodec::U8)
        .wire(&C::le, ECodec::Text)
        .wire(baseField(&B::seatTime), ECodec::U32, Gate::below(293), Closed::keep()).notCompared()
        .wire(&C::playTime, ECodec::U32)
        .wire(&C::brTime, ECodec::U32)
        .wire(&C::regPeriod, ECodec::U32)
        .wire(&C::minPlrs, ECodec::U32)
        .wire(&C::startFunds, ECodec::I64)
        .wire(baseField(&B::regDate), ECodec::Text, Gate::below(293), Closed::keep()).notCompared()
        .wire(&C::sngCancelDate, ECodec::Text, Gate::from(244), Closed::textValue(""))
        .wire(&C::extraValue1, ECodec::U32)
        .wire(&C::ticketCountParameter, ECodec::U16)
        .wire(&C::extraValue2, ECodec::U32)
        .wire(&C::extraValue3, ECodec::VarU32)
        .wire(baseField(&B::prize2MoneyType), ECodec::I8, Gate::below(266), Closed::keep()).notCompared()
        .wire(baseField(&B::prize2), ECodec::I64, Gate::below(266), Closed::keep()).notCompared()
        .wire(&C::numPrize2Places, ECodec::U32)
        .wire(&C::prize2TokenDivisor, ECodec::U32, Gate::from(237), Closed::value(0))
        .wire(&C::numGrantTicketPlaces, ECodec::U32, Gate::from(252), Closed::value(0))
        .wire(&C::prize2Ticket, ECodec::U32, Gate::from(252), Closed::value(0))
        .wire(&C::prize2GrantTicketPrice, ECodec::I64, Gate::from(298), Closed::value(0))
        .wire(&C::extraText, ECodec::Text)
        .wire(&C::prize2Distribution, ECodec::I8)
        .wire(&C::requirePlayerTag, ECodec::U8)
        .wire(&C::tag, ECodec::Text)
        .wire(&C::levelStartStake, ECodec::I64)
        .wire(&C::levelStakeFactor, ECodec::U32)
        .wire(&C::numRebuyAllowed, ECodec::U32)
        .wire(baseField(&B::rebuyTimeLimit), ECodec::U32, Gate::below(293), Closed::keep()).notCompared()
        .wire(&C::rebuyHiChipsAmountThreshold, ECodec::I64)
        .wire(&C::rebuyChipsAmount, ECodec::I64)
        .wire(&C::rebuyChipsCost, ECodec::I64)
        .wire(&C::addonTimeLimit, ECodec::U32)
        .wire(&C::addonChipsAmount, ECodec::I64)
        .wire(&C::addonChipsCost, ECodec::I64)
        .wire(&C::extraBuyIn, ECodec::I64)
        .wire(&C::virtualPrizePool, ECodec::I64)
        .wire(&C::numberOfRebuyMade, ECodec::U32)
        .wire(&C::numberOfAddonMade, ECodec::U32)
        .wire(baseField(&B::lateRegistrationTimeLimit), ECodec::U32, Gate::below(293), Closed::keep()).notCompared()
        .wire(&C::ticketDistribution, ECodec::I8)
        .wire(&C::ticketPrice, ECodec::I64)
        .wire(baseField(&B::prizeTableName), ECodec::Text, Gate::below(215), Closed::keep()).notCompared()
        .wire(&C::specialPrizeDescription, ECodec::Text)
        .wire(&C::sharedPrizeType, ECodec::I8)
        .wire(&C::playingTimeoutPrizeType, ECodec::I8)
        .wire(&C::ownerId, ECodec::U32)
        .wire(&C::ownerGuaranteedPrizeTransactionId, ECodec::U32)
        .wire(&C::ownerPrize2TransactionId, ECodec::U32)
        .wire(&C::finishLRAfterFPLT, ECodec::U8)
        .wire(&C::finishLRAfterBubble, ECodec::U8)
        .wire(&C::templateTournamentId, ECodec::U32)
        .wire(&C::lstBegDate, ECodec::Text)
        .wire(&C::lstEndDuration, ECodec::I32)
        .wire(&C::lstCancelDuration, ECodec::I32)
        .wire(baseField(&B::shadowCopyPrizePool), ECodec::I64, Gate::below(264), Closed::keep()).notCompared()
        .wire(&C::spinTotalPrizeAmount, ECodec::I64)
        .wire(&C::spinSelectedPrizeItemIndex, ECodec::I32)
        .wire(&C::rebuyFee, ECodec::I64)
        .wire(&C::addonFee, ECodec::I64)
        .wire(&C::levelTableName, ECodec::Text)
        .wire(baseField(&B::bountyPrizePool), ECodec::I64, Gate::below(270), Closed::keep()).notCompared()
        .wire(&C::rummyCardsOnHand, ECodec::U32)
        .wire(&C::rummyNumDeals, ECodec::U32)
        .wire(&C::numDecks, ECodec::U32)
        .wire(&C::shootoutRoundNumber, ECodec::VarU32)
        .wire(&C::minCash, ECodec::I64, Gate::from(223), Closed::value(0))
        .wire(&C::maxCash, ECodec::I64, Gate::from(223), Closed::value(0))
        .wire(&C::avgCash, ECodec::I64, Gate::from(223), Closed::value(0))
        .wire(&C::numTables, ECodec::VarU32, Gate::from(223), Closed::value(0))
        .wire(&C::playerPlace, ECodec::VarS32, Gate::from(223), Closed::value(-1))
        .wire(&C::playerPlaceTo, ECodec::VarS32, Gate::from(223), Closed::value(-1))
        .wire(&C::playerExpectedPlace, ECodec::VarS32, Gate::from(223), Closed::value(-1))
        .wire(&C::playerEntryCnt, ECodec::VarU32, Gate::from(223), Closed::value(0))
        .text(" lvl=", &C::lvl)
        .text(" le=", &C::le)
        .text(" playTime=", &C::playTime)
        .text(" brTime=", &C::brTime)
        .text(" regPeriod=", &C::regPeriod)
        .text(" minPlrs=", &C::minPlrs)
        .text(" startFunds=", &C::startFunds)
        .text(" sngCancelDate=", &C::sngCancelDate)
        .text(" lstBegDate=", &C::lstBegDate)
        .text(" lstEndDuration=", &C::lstEndDuration)
        .text(" lstCancelDuration=", &C::lstCancelDuration)
        .text(" tag=", &C::tag)
        .text(" requirePlayerTag=", &C::requirePlayerTag)
        .build();
    return s;
}

const CRecordLayout& CTournamentInfoEx::extTextTail() {
    using C = CTournamentInfoEx;
    using B = CTournamentInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .text(" numRebuyAllowed=", &C::numRebuyAllowed)
        .text(" rebuyHiChipsAmountThreshold=", &C::rebuyHiChipsAmountThreshold)
        .text(" rebuyChipsAmount=", &C::rebuyChipsAmount)
        .text(" rebuyChipsCost=", &C::rebuyChipsCost)
        .text(" addonTimeLimit=", &C::addonTimeLimit)
        .text(" addonChipsAmount=", &C::addonChipsAmount)
        .text(" addonChipsCost=", &C::addonChipsCost)
        .text(" extraBuyIn=", &C::extraBuyIn)
        .text(" virtualPrizePool=", &C::virtualPrizePool)
        .text(" numberOfRebuyMade=", &C::numberOfRebuyMade)
        .text(" numberOfAddonMade=", &C::numberOfAddonMade)
        .dec(" ticketDistribution=", &C::ticketDistribution)
        .text(" ticketPrice=", &C::ticketPrice)
        .text(" levelTableName=", &C::levelTableName)
        .text(" specialPrizeDescription=", &C::specialPrizeDescription)
        .chr(" sharedPrizeType=", &C::sharedPrizeType)
        .chr(" playingTimeoutPrizeType=", &C::playingTimeoutPrizeType)
        .text(" ownerId=", &C::ownerId)
        .text(" ownerGuaranteedPrizeTransactionId=", &C::ownerGuaranteedPrizeTransactionId)
        .text(" ownerPrize2TransactionId=", &C::ownerPrize2TransactionId)
        .text(" finishLRAfterFPLT=", &C::finishLRAfterFPLT)
        .text(" finishLRAfterBubble=", &C::finishLRAfterBubble)
        .text(" templateTournamentId=", &C::templateTournamentId)
        .text(" spinTotalPrizeAmount=", &C::spinTotalPrizeAmount)
        .text(" spinSelectedPrizeItemIndex=", &C::spinSelectedPrizeItemIndex)
        .text(" rebuyFee=", &C::rebuyFee)
        .text(" addonFee=", &C::addonFee)
        .text(" bountyPrizePool=", baseField(&B::bountyPrizePool))
        .text(" numDecks=", &C::numDecks)
        .text(" rummyCardsOnHand=", &C::rummyCardsOnHand)
        .text(" rummyNumDeals=", &C::rummyNumDeals)
        .text(" shootoutRoundNumber=", &C::shootoutRoundNumber)
        .text(" minCash=", &C::minCash)
        .text(" maxCash=", &C::maxCash)
        .text(" avgCash=", &C::avgCash)
        .text(" numTables=", &C::numTables)
        .text(" playerPlace=", &C::playerPlace)
        .text("/", &C::playerPlaceTo)
        .text(" playerExpectedPlace=", &C::playerExpectedPlace)
        .text(" playerEntryCnt=", &C::playerEntryCnt)
        .text(" prize2GrantTicketPrice=", &C::prize2GrantTicketPrice)
        .build();
    return s;
}

CTournamentInfoEx::CTournamentInfoEx(const CTournamentInfo& base) : CTournamentInfo(base) {
    updateKind = 1;
}

CTournamentInfoEx& CTournamentInfoEx::operator=(const CTournamentInfo& base) {
    CTournamentInfo::operator=(base);
    return *this;
}

void CTournamentInfoEx::write(COutStream& stream) const {
    CTournamentInfo::write(stream);
    if (isUnchanged()) return;
    extLayout().write(this, stream);
}

void CTournamentInfoEx::read(CInStream& stream) {
    CTournamentInfo::read(stream);
    if (isUnchanged() || stream.hasError()) return;
    extLayout().read(this, stream);
}

std::uint64_t CTournamentInfoEx::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = CTournamentInfo::size(protocolVersion);
    if (!isUnchanged()) total += extLayout().size(this, protocolVersion);
    return total;
}

void CTournamentInfoEx::appendExtText(std::uint32_t protocolVersion, CStringUtf8& out) const {
    extLayout().appendText(this, protocolVersion, out);
    // 'C' computed levels, 'T' levels from a table.
    out += " levelChange=";
    out += CStringUtf8::fromInt32((levelStartStake != 0 || levelStakeFactor != 0) ? 'C' : 'T', 10);
    extTextTail().appendText(this, protocolVersion, out);
}

CStringUtf8 CTournamentInfoEx::fieldsToString(std::uint32_t protocolVersion) const {
    CStringUtf8 out = CTournamentInfo::fieldsToString(protocolVersion);
    if (!isUnchanged()) appendExtText(protocolVersion, out);
    return out;
}

CStringUtf8 CTournamentInfoEx::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CTournamentInfoEx( ";
    out += CTournamentInfoEx::fieldsToString(protocolVersion);
    out += " )";
    return out;
}

bool CTournamentInfoEx::operator==(const CTournamentInfoEx& other) const {
    return CTournamentInfo::operator==(other) && extLayout().equals(this, &other);
}

long long CTournamentInfoEx::getPrizePool() const {
    if (prizeDistribution == 'P') return spinTotalPrizeAmount;
    const std::int64_t entries = TT == 'G' ? maxPl : numEntries;
    long long buyInPart = buyIn;
    long long reEntryPart = reEntryBuyIn;
    if (club != 0) {
        buyInPart = subAmount(buyInPart, clubBuyinCommission);
        reEntryPart = subAmount(reEntryPart, clubBuyinCommission);
    }
    // Paying entries, in signed arithmetic and never below 0, so that more
    // excluded entries than entries cannot wrap into a huge count.
    const std::int64_t paying = std::max<std::int64_t>(
        0, entries - static_cast<std::int64_t>(numPlayersNotParticipated) -
               static_cast<std::int64_t>(numPlayersKicked) - static_cast<std::int64_t>(numPlayersWithTickets));
    long long pool = mulAmount(paying, buyInPart);
    if ((flags & FLAG_REENTRY_PAYS_REENTRY_BUYIN) != 0 && useSeparateBuyInForReEntry) {
        const std::int64_t firstEntries = std::max<std::int64_t>(0, paying - static_cast<std::int64_t>(numReEntries));
        pool = addAmount(mulAmount(reEntryPart, numReEntries), mulAmount(firstEntries, buyInPart));
    }
    if ((flags & FLAG_PRIZE_POOL_IS_SHADOW_COPY) != 0) {
        pool = shadowCopyPrizePool;
    } else if (ticketDistribution == 'G' && (TT != 'G' || numEntries >= maxPl)) {
        pool = shadowCopyPrizePool;
    }
    pool = addAmount(std::max(pool, 0LL), extraBuyIn);
    return applyGuarantee(pool);
}

long long CTournamentInfoEx::getEffectivePrizePool() const {
    if (virtualPrizePool != 0) return virtualPrizePool;
    return extraBuyIn == 0 ? getPrizePool() : 0;
}

bool CTournamentInfoEx::hasSngCancelDate() const {
    return !sngCancelDate.empty() && !(sngCancelDate == nullDateTimeString());
}

long long CTournamentInfoEx::getTotalStartingChips() const {
    const long long entries = TT == 'G' ? maxPl : numEntries;
    return mulAmount(entries, startFunds);
}

long long CTournamentInfoEx::getRebuyCostForChips(long long chips) const {
    return costForChips(rebuyChipsCost, chips, rebuyChipsAmount);
}

long long CTournamentInfoEx::getAddonCostForChips(long long chips) const {
    return costForChips(addonChipsCost, chips, addonChipsAmount);
}

long long CTournamentInfoEx::getPurchaseChips(char kind) const {
    switch (kind) {
        case 'R': return rebuyChipsAmount;
        case '2': return mulAmount(2, rebuyChipsAmount);
        case 'A': return addonChipsAmount;
        default: return 0;
    }
}

long long CTournamentInfoEx::getPurchaseCost(char kind) const {
    switch (kind) {
        case 'R':
        case '2': return getRebuyCostForChips(getPurchaseChips(kind));
        default: return getAddonCostForChips(getPurchaseChips(kind));
    }
}

long long CTournamentInfoEx::getPurchaseFee(char kind) const {
    switch (kind) {
        case 'R': return rebuyFee;
        case '2': return mulAmount(2, rebuyFee);
        case 'A': return addonFee;
        default: return 0;
    }
}

// --- the servers' cache record ---

const CRecordLayout& CInterserverTournamentsCacheTournamentInfoEx::cacheLayout() {
    using C = CInterserverTournamentsCacheTournamentInfoEx;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::originalStartDate, ECodec::Text)
        .wire(&C::originalCreatedStamp, ECodec::Text)
        .wire(&C::originalStartedStamp, ECodec::Text)
        .wire(&C::originalEndedStamp, ECodec::Text)
        .text(" originalStartDate =", &C::originalStartDate)
        .text(" originalCreatedStamp =", &C::originalCreatedStamp)
        .text(" originalStartedStamp =", &C::originalStartedStamp)
        .text(" originalEndedStamp =", &C::originalEndedStamp)
        .build();
    return s;
}

void CInterserverTournamentsCacheTournamentInfoEx::write(COutStream& stream) const {
    CTournamentInfoEx::write(stream);
    if (!isUnchanged()) cacheLayout().write(this, stream);
}

void CInterserverTournamentsCacheTournamentInfoEx::read(CInStream& stream) {
    CTournamentInfoEx::read(stream);
    if (!isUnchanged() && !stream.hasError()) cacheLayout().read(this, stream);
}

std::uint64_t CInterserverTournamentsCacheTournamentInfoEx::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = CTournamentInfoEx::size(protocolVersion);
    if (!isUnchanged()) total += cacheLayout().size(this, protocolVersion);
    return total;
}

CStringUtf8 CInterserverTournamentsCacheTournamentInfoEx::fieldsToString(std::uint32_t protocolVersion) const {
    CStringUtf8 out = CTournamentInfoEx::fieldsToString(protocolVersion);
    if (!isUnchanged()) cacheLayout().appendText(this, protocolVersion, out);
    return out;
}

CStringUtf8 CInterserverTournamentsCacheTournamentInfoEx::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CInterserverTournamentsCacheTournamentInfoEx( ";
    out += fieldsToString(protocolVersion);
    out += " )";
    return out;
}

bool CInterserverTournamentsCacheTournamentInfoEx::operator==(
    const CInterserverTournamentsCacheTournamentInfoEx& other) const {
    return CTournamentInfoEx::operator==(other) && cacheLayout().equals(this, &other);
}

}  // namespace Poker
