#pragma once

// A tournament as the lobby lists it: identity, state, dates, buy-in terms,
// entry counts, bounty, re-entry, fast-fold, club and multi-phase data, prizes
// and an attribute set. An update kind of 2 means "unchanged since the last
// report": only the id and the kind travel.

#include <cstdint>
#include <set>

#include "common/game/AttributesMixin.h"
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CTournamentInfo : public CDeclaredRecord<CTournamentInfo>, public CAttributesMixin {
public:
    enum : std::uint32_t {
        FLAG_SPECIAL_PRIZE = 1u << 8,
        FLAG_LATE_REGISTRATION = 1u << 9,
        FLAG_REENTRY_PAYS_REENTRY_BUYIN = 1u << 21,
        FLAG_PRIZE_POOL_IS_SHADOW_COPY = 1u << 30,
        FLAG2_GUARANTEE_COUNTS_BOUNTY = 1u << 2,
    };
    static const char kUnchanged = 2;

    CTournamentInfo() = default;

    std::uint32_t id = 0;
    char updateKind = 1;
    tvl::base::CStringUtf8 name;
    std::int32_t state = 'A';
    tvl::base::CStringUtf8 start;
    tvl::base::CStringUtf8 regDate;
    std::uint32_t seatTime = 90;
    std::uint32_t lateRegistrationTimeLimit = 0;
    std::uint32_t rebuyTimeLimit = 0;
    long long buyIn = 0;
    long long entryFee = -1;
    std::uint32_t numEntries = 0;
    std::uint32_t numReEntries = 0;
    std::uint32_t numPlayersLeft = 0;
    std::int32_t GT = 'H';
    std::int32_t MT = 'P';
    std::uint8_t speed = 5;
    std::int32_t PT = 'F';
    std::int32_t TT = 'S';
    std::uint32_t maxPl = 0;
    std::uint32_t flags = 0;
    std::uint32_t flags2 = 0;
    long long guaranteedPrize = 0;
    std::uint32_t tblSize = 6;
    std::uint32_t numPlayersWithTickets = 0;
    std::uint32_t numPlayersNotParticipated = 0;
    std::uint32_t numPlayersKicked = 0;
    std::int32_t prizeDistribution = 'T';
    std::int32_t auxiliaryCode = 'P';
    std::uint32_t entryFeeSharePercent = 0;
    bool playerRegistered = false;
    bool playerReEntryPossible = false;
    tvl::base::CStringUtf8 grantTicketTName;
    tvl::base::CStringUtf8 p2grantTicketTName;
    std::int32_t entryMethod = 'M';
    tvl::base::CStringUtf8 colorMark;
    std::uint32_t grantTicketTId = 0;
    std::uint32_t lvlTime = 300;
    std::uint32_t postAddonLvlTime = 0;
    tvl::base::CStringUtf8 style;
    bool bnty_useKnockout = false;
    long long bnty_knockoutValue = 0;
    bool bnty_useProgressiveKnockout = false;
    double bnty_progressiveKnockoutPart = 0.0;
    bool bnty_useBounty = false;
    long long bnty_bountyValue = 0;
    bool bnty_useBountyPro = false;
    long long bnty_bountyProValue = 0;
    std::int32_t bnty_MoneyType = 'P';
    std::uint32_t maxEntries = 1;
    std::uint32_t entryUnionNumPlayers = 18;
    std::uint32_t fastFoldOccupancy = 10;
    std::uint32_t fastFoldMinPlayers = 2;
    std::uint32_t fastFoldFinalStageNumPlayers = 18;
    std::uint32_t reEntryTimeLimit = 0;
    bool useSeparateBuyInForReEntry = false;
    long long reEntryBuyIn = 0;
    bool useSeparateEntryFeeForReEntry = false;
    long long reEntryEntryFee = 0;
    std::uint32_t gameServerId = 0;
    std::set<std::uint32_t> groupActivities;
    tvl::base::CStringUtf8 mixedGameTypeName;
    char ipRestrictionMode = '_';
    char gpsRestrictionMode = '_';
    char chineseContinuousPlay = '_';
    char handForHandMode = '_';
    bool needClubOwnerConfirm = false;
    std::uint32_t club = 0;
    long long clubBuyinCommission = 0;
    std::uint32_t playingTimeLimitInLevels = 0;
    std::int32_t gameAnteType = '_';
    std::uint32_t mphTemplateTournamentId = 0;
    std::uint32_t mphPeriodBetweenSubphases = 0;
    std::uint32_t mphPhaseNumber = 0;
    std::uint32_t mphSubphaseNumber = 0;
    std::uint32_t mphNumSubphases = 0;
    std::uint32_t mphFinalTournamentId = 0;
    tvl::base::CStringUtf8 mphSubphasesFinalDate;
    tvl::base::CStringUtf8 prizeTableName{tvl::base::CStringUtf8::inlineLiteral("Default")};
    std::int32_t tokenPrizeMoneyType = '_';
    long long tokenPrizeAmount = 0;
    long long tokenPrizeTicketPrice = 0;
    bool rabbitHuntingAllowed = false;
    long long rabbitHuntingPrice = 0;
    long long shadowCopyPrizePool = 0;
    std::int32_t prize2MoneyType = 'P';  // the money type at construction
    long long prize2 = 0;
    long long bountyPrizePool = 0;
    std::uint32_t unregisterDisabledPeriod = 0;

    static const CRecordLayout& layout();

    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    // The fields' text without the class-name wrapper.
    virtual tvl::base::CStringUtf8 fieldsToString(std::uint32_t protocolVersion) const;

    bool isUnchanged() const { return updateKind == kUnchanged; }

    // Whether a registered player may not leave the tournament now.
    static bool isUnregisterDisabled(std::int32_t tournamentType, std::int32_t state,
                                     const tvl::base::CStringUtf8& start, std::int32_t periodSeconds);
    bool usesSitAndGoLateRegistration() const;
    bool isLateRegistrationAllowed() const;
    long long getBuyIn(bool reEntry) const;
    long long getEntryFee(bool reEntry) const;
    long long getEntryFeeShare(bool reEntry) const;
    long long getEntryFeeWithoutShare(bool reEntry) const;
    long long applyGuarantee(long long amount) const;
    long long estimatePrizePool() const;
    long long getSitAndGoKnockoutPool() const;

    // Every field but the update kind.
    bool operator==(const CTournamentInfo& other) const { return declaredEquals(other); }
    bool operator!=(const CTournamentInfo& other) const { return !declaredEquals(other); }
};

}  // namespace Poker
