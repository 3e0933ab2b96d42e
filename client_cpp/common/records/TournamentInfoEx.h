#pragma once

// The full description of one tournament: the lobby record followed by its
// structure (levels, breaks, starting chips, level rule), re-buy and add-on
// terms, second-prize, spin, owner and rummy data, chip statistics and the
// receiving player's place. Several fields of the lobby record travelled in
// this extension in older protocol versions; at every version each of them
// travels exactly once.

#include <cstdint>

#include "common/records/RecordFields.h"
#include "common/records/TournamentInfo.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CTournamentInfoEx : public CTournamentInfo {
public:
    CTournamentInfoEx() = default;
    // The base part of `base`, every extended field at its default, update
    // kind 1.
    explicit CTournamentInfoEx(const CTournamentInfo& base);
    CTournamentInfoEx(const CTournamentInfoEx&) = default;
    CTournamentInfoEx& operator=(const CTournamentInfoEx&) = default;
    // Replaces the base part (attributes included) and keeps the extension.
    CTournamentInfoEx& operator=(const CTournamentInfo& base);

    std::uint32_t lvl = 0;  // one byte on the wire
    tvl::base::CStringUtf8 le;
    std::uint32_t playTime = 1800;
    std::uint32_t brTime = 240;
    std::uint32_t regPeriod = 0;
    std::uint32_t minPlrs = 2;
    long long startFunds = 100000;
    tvl::base::CStringUtf8 sngCancelDate;
    std::uint32_t extraValue1 = 0;
    std::uint32_t ticketCountParameter = 1;  // two bytes on the wire
    std::uint32_t extraValue2 = 0;
    std::uint32_t extraValue3 = 0;
    std::uint32_t numPrize2Places = 0;
    std::uint32_t prize2TokenDivisor = 0;
    std::uint32_t numGrantTicketPlaces = 0;
    std::uint32_t prize2Ticket = 0;
    long long prize2GrantTicketPrice = 0;
    tvl::base::CStringUtf8 extraText;
    std::int32_t prize2Distribution = 'S';
    bool requirePlayerTag = false;
    tvl::base::CStringUtf8 tag;
    long long levelStartStake = 0;
    std::uint32_t levelStakeFactor = 0;
    std::uint32_t numRebuyAllowed = 0;
    long long rebuyHiChipsAmountThreshold = 0;
    long long rebuyChipsAmount = 0;
    long long rebuyChipsCost = 0;
    std::uint32_t addonTimeLimit = 0;
    long long addonChipsAmount = 0;
    long long addonChipsCost = 0;
    long long extraBuyIn = 0;
    long long virtualPrizePool = 0;
    std::uint32_t numberOfRebuyMade = 0;
    std::uint32_t numberOfAddonMade = 0;
    std::int32_t ticketDistribution = ' ';
    long long ticketPrice = 0;
    tvl::base::CStringUtf8 specialPrizeDescription;
    std::int32_t sharedPrizeType = '_';
    std::int32_t playingTimeoutPrizeType = '_';
    std::uint32_t ownerId = 0;
    std::uint32_t ownerGuaranteedPrizeTransactionId = 0;
    std::uint32_t ownerPrize2TransactionId = 0;
    bool finishLRAfterFPLT = true;
    bool finishLRAfterBubble = false;
    std::uint32_t templateTournamentId = 0;
    tvl::base::CStringUtf8 lstBegDate;
    std::int32_t lstEndDuration = 0;
    std::int32_t lstCancelDuration = 0;
    long long spinTotalPrizeAmount = 0;
    std::int32_t spinSelectedPrizeItemIndex = -1;
    long long rebuyFee = 0;
    long long addonFee = 0;
    tvl::base::CStringUtf8 levelTableName{tvl::base::CStringUtf8::inlineLiteral("Default")};
    std::uint64_t rummyCardsOnHand = 13;
    std::uint64_t rummyNumDeals = 1;
    std::uint64_t numDecks = 1;
    std::uint32_t shootoutRoundNumber = 0;
    long long minCash = 0;
    long long maxCash = 0;
    long long avgCash = 0;
    std::uint32_t numTables = 0;
    std::int32_t playerPlace = -1;    // first place of the receiving player's range
    std::int32_t playerPlaceTo = -1;  // last place of that range
    std::int32_t playerExpectedPlace = -1;
    std::uint32_t playerEntryCnt = 0;

    // Kept in memory only: when set the prize computation pays no ticket
    // leftover.
    bool suppressTicketLeftover = false;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 fieldsToString(std::uint32_t protocolVersion) const override;

    // The base part's equality and every extended field of the wire.
    bool operator==(const CTournamentInfoEx& other) const;
    bool operator!=(const CTournamentInfoEx& other) const { return !(*this == other); }

    long long getPrizePool() const;
    bool isPrizePoolOverGuarantee() const { return getPrizePool() > guaranteedPrize; }
    long long getEffectivePrizePool() const;
    // Whether a sit-and-go cancel date is set: neither empty nor the null date.
    bool hasSngCancelDate() const;
    long long getTotalStartingChips() const;
    // Cost of `chips` re-buy or add-on chips; 0 when the chips bought per
    // purchase are 0.
    long long getRebuyCostForChips(long long chips) const;
    long long getAddonCostForChips(long long chips) const;
    // Purchase kinds: 'R' re-buy, '2' double re-buy, 'A' add-on.
    long long getPurchaseChips(char kind) const;
    long long getPurchaseCost(char kind) const;
    long long getPurchaseFee(char kind) const;

    // The extension's wire fields and the text up to "levelChange".
    static const CRecordLayout& extLayout();
    // The text after "levelChange".
    static const CRecordLayout& extTextTail();

protected:
    void appendExtText(std::uint32_t protocolVersion, tvl::base::CStringUtf8& out) const;
};

// Tournament record of the servers' tournament cache: four more date texts.
class CInterserverTournamentsCacheTournamentInfoEx : public CTournamentInfoEx {
public:
    tvl::base::CStringUtf8 originalStartDate;
    tvl::base::CStringUtf8 originalCreatedStamp;
    tvl::base::CStringUtf8 originalStartedStamp;
    tvl::base::CStringUtf8 originalEndedStamp;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 fieldsToString(std::uint32_t protocolVersion) const override;

    bool operator==(const CInterserverTournamentsCacheTournamentInfoEx& other) const;
    bool operator!=(const CInterserverTournamentsCacheTournamentInfoEx& other) const { return !(*this == other); }

    static const CRecordLayout& cacheLayout();
};

// An extended record with one text that never travels or prints.
class CPersistentLikeTournamentInfoEx : public CTournamentInfoEx {
public:
    tvl::base::CStringUtf8 persistentText;

    bool operator==(const CPersistentLikeTournamentInfoEx& other) const {
        return CTournamentInfoEx::operator==(other) && persistentText == other.persistentText;
    }
    bool operator!=(const CPersistentLikeTournamentInfoEx& other) const { return !(*this == other); }
};

}  // namespace Poker
