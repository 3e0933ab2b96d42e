#include "common/records/TournamentInfo.h"

#include <algorithm>

#include "common/datetime/DateTime.h"

namespace Poker {

using tvl::base::CStringUtf8;

const CRecordLayout& CTournamentInfo::layout() {
    using C = CTournamentInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::updateKind, ECodec::I8).stopWhenUnchanged()
        .wire(&C::name, ECodec::Text)
        .wire(&C::state, ECodec::I8)
        .wire(&C::start, ECodec::Text)
        .wire(&C::regDate, ECodec::Text, Gate::from(293), Closed::textValue(""))
        .wire(&C::seatTime, ECodec::U32, Gate::from(293), Closed::value(0))
        .wire(&C::lateRegistrationTimeLimit, ECodec::U32, Gate::from(293), Closed::value(0))
        .wire(&C::rebuyTimeLimit, ECodec::U32, Gate::from(293), Closed::value(0))
        .wire(&C::buyIn, ECodec::I64)
        .wire(&C::entryFee, ECodec::I64)
        .wire(&C::numEntries, ECodec::U32)
        .wire(&C::numReEntries, ECodec::U32, Gate::from(224), Closed::value(0))
        .wire(&C::numPlayersLeft, ECodec::U32)
        .wire(&C::GT, ECodec::I8)
        .wire(&C::MT, ECodec::I8)
        .wire(&C::speed, ECodec::U8)
        .wire(&C::PT, ECodec::I8)
        .wire(&C::TT, ECodec::I8)
        .wire(&C::maxPl, ECodec::U32)
        .wire(&C::flags, ECodec::U32)
        .wire(&C::flags2, ECodec::U32, Gate::from(245), Closed::value(0))
        .wire(&C::guaranteedPrize, ECodec::I64)
        .wire(&C::tblSize, ECodec::U32)
        .wire(&C::numPlayersWithTickets, ECodec::U32)
        .wire(&C::numPlayersNotParticipated, ECodec::U32)
        .wire(&C::numPlayersKicked, ECodec::U32)
        .wire(&C::prizeDistribution, ECodec::I8)
        .wire(&C::auxiliaryCode, ECodec::I8)
        .wire(&C::entryFeeSharePercent, ECodec::U32)
        .wire(&C::playerRegistered, ECodec::U8)
        .wire(&C::playerReEntryPossible, ECodec::U8)
        .wire(&C::grantTicketTName, ECodec::Text)
        .wire(&C::p2grantTicketTName, ECodec::Text, Gate::from(253), Closed::textValue(""))
        .wire(&C::entryMethod, ECodec::I8)
        .wire(&C::colorMark, ECodec::Text)
        .wire(&C::grantTicketTId, ECodec::U32)
        .wire(&C::lvlTime, ECodec::U32)
        .wire(&C::postAddonLvlTime, ECodec::U32, Gate::from(192), Closed::value(0))
        .wire(&C::style, ECodec::Text)
        .wire(&C::bnty_useKnockout, ECodec::U8)
        .wire(&C::bnty_knockoutValue, ECodec::I64)
        .wire(&C::bnty_useProgressiveKnockout, ECodec::U8)
        .wire(&C::bnty_progressiveKnockoutPart, ECodec::F64)
        .wire(&C::bnty_useBounty, ECodec::U8)
        .wire(&C::bnty_bountyValue, ECodec::I64)
        .wire(&C::bnty_useBountyPro, ECodec::U8)
        .wire(&C::bnty_bountyProValue, ECodec::I64)
        .wire(&C::bnty_MoneyType, ECodec::I8)
        .wire(&C::maxEntries, ECodec::U32)
        .wire(&C::entryUnionNumPlayers, ECodec::U32)
        .wire(&C::fastFoldOccupancy, ECodec::U32)
        .wire(&C::fastFoldMinPlayers, ECodec::U32)
        .wire(&C::fastFoldFinalStageNumPlayers, ECodec::U32)
        .wire(&C::reEntryTimeLimit, ECodec::U32)
        .wire(&C::useSeparateBuyInForReEntry, ECodec::U8, Gate::from(221), Closed::value(0))
        .wire(&C::reEntryBuyIn, ECodec::I64, Gate::from(221), Closed::value(0))
        .wire(&C::useSeparateEntryFeeForReEntry, ECodec::U8, Gate::from(221), Closed::value(0))
        .wire(&C::reEntryEntryFee, ECodec::I64, Gate::from(221), Closed::value(0))
        .wire(&C::gameServerId, ECodec::U32)
        .wire(&C::groupActivities, ECodec::SetVarU32)
        .wire(&C::mixedGameTypeName, ECodec::Text)
        .wire(&C::ipRestrictionMode, ECodec::I8)
        .wire(&C::gpsRestrictionMode, ECodec::I8)
        .wire(&C::chineseContinuousPlay, ECodec::I8)
        .wire(&C::handForHandMode, ECodec::I8, Gate::from(239), Closed::value('_'))
        .wire(&C::needClubOwnerConfirm, ECodec::U8)
        .wire(&C::club, ECodec::U32)
        .wire(&C::clubBuyinCommission, ECodec::I64)
        .retired(Gate::below(249))
        .wire(&C::playingTimeLimitInLevels, ECodec::U32, Gate::from(249), Closed::value(0))
        .wire(&C::gameAnteType, ECodec::I8)
        .wire(&C::mphTemplateTournamentId, ECodec::U32, Gate::from(194), Closed::value(0))
        .retired(Gate::between(194, 233))
        .wire(&C::mphPeriodBetweenSubphases, ECodec::U32, Gate::from(194), Closed::value(0))
        .wire(&C::mphPhaseNumber, ECodec::U32, Gate::from(194), Closed::value(0))
        .wire(&C::mphSubphaseNumber, ECodec::U32, Gate::from(194), Closed::value(0))
        .wire(&C::mphNumSubphases, ECodec::U32, Gate::from(194), Closed::value(0))
        .retired(Gate::between(194, 248))
        .retired(Gate::between(194, 233))
        .wire(&C::mphFinalTournamentId, ECodec::U32, Gate::from(234), Closed::value(0))
        .wire(&C::mphSubphasesFinalDate, ECodec::Text, Gate::from(234), Closed::textValue(""))
        .wire(&C::prizeTableName, ECodec::Text, Gate::from(215), Closed::textValue("Default"))
        .wire(&C::tokenPrizeMoneyType, ECodec::I8, Gate::from(242), Closed::value('_'))
        .wire(&C::tokenPrizeAmount, ECodec::I64, Gate::from(242), Closed::value(0))
        .wire(&C::tokenPrizeTicketPrice, ECodec::I64, Gate::from(242), Closed::value(0))
        .attributes(Gate::from(217))
        .wire(&C::rabbitHuntingAllowed, ECodec::U8, Gate::from(250), Closed::value(0))
        .wire(&C::rabbitHuntingPrice, ECodec::I64, Gate::from(250), Closed::value(0))
        .wire(&C::shadowCopyPrizePool, ECodec::I64, Gate::from(264), Closed::value(0))
        .wire(&C::prize2MoneyType, ECodec::I8, Gate::from(266), Closed::value('_'))
        .wire(&C::prize2, ECodec::I64, Gate::from(266), Closed::value(0))
        .wire(&C::bountyPrizePool, ECodec::I64, Gate::from(270), Closed::value(0))
        .wire(&C::unregisterDisabledPeriod, ECodec::VarU32, Gate::from(290), Closed::value(0))
        // Text of the fields (toString wraps it); the protocol version plays no part.
        .text("id=", &C::id)
        .unchangedMark()
        .text(" name=", &C::name)
        .chr(" state=", &C::state)
        .text(" plrs=", &C::numPlayersLeft)
        .text("/", &C::numEntries)
        .text("/", &C::numReEntries)
        .text(" gameServerId=", &C::gameServerId)
        .text(" numPlayersWithTickets=", &C::numPlayersWithTickets)
        .text(" numPlayersNotParticipated=", &C::numPlayersNotParticipated)
        .text(" numPlayersKicked=", &C::numPlayersKicked)
        .chr(" TT=", &C::TT)
        .chr(" GT=", &C::GT)
        .chr(" PT=", &C::PT)
        .chr(" MT=", &C::MT)
        .text(" maxPl=", &C::maxPl)
        .text(" start=", &C::start)
        .text(" regDate=", &C::regDate)
        .text(" seatTime=", &C::seatTime)
        .text(" lateRegistrationTimeLimit=", &C::lateRegistrationTimeLimit)
        .text(" rebuyTimeLimit=", &C::rebuyTimeLimit)
        .text(" tblSize=", &C::tblSize)
        .dec(" prizeDistribution=", &C::prizeDistribution)
        .text(" playerRegistered=", &C::playerRegistered)
        .text(" playerReEntryPossible=", &C::playerReEntryPossible)
        .text(" grantTicketTName=", &C::grantTicketTName)
        .text(" p2grantTicketTName=", &C::p2grantTicketTName)
        .dec(" entryMethod=", &C::entryMethod)
        .text(" colorMark=", &C::colorMark)
        .text(" grantTicketTId=", &C::grantTicketTId)
        .text(" lvlTime=", &C::lvlTime)
        .text(" postAddonLvlTime=", &C::postAddonLvlTime)
        .text(" style=", &C::style)
        .text(" bnty_useKnockout=", &C::bnty_useKnockout)
        .text(" bnty_knockoutValue=", &C::bnty_knockoutValue)
        .text(" bnty_useProgressiveKnockout=", &C::bnty_useProgressiveKnockout)
        .text(" bnty_progressiveKnockoutPart=", &C::bnty_progressiveKnockoutPart)
        .text(" bnty_useBounty=", &C::bnty_useBounty)
        .text(" bnty_bountyValue=", &C::bnty_bountyValue)
        .text(" bnty_useBountyPro=", &C::bnty_useBountyPro)
        .text(" bnty_bountyProValue=", &C::bnty_bountyProValue)
        .chr(" bnty_MoneyType=", &C::bnty_MoneyType)
        .text(" bountyPrizePool=", &C::bountyPrizePool)
        .text(" maxEntries=", &C::maxEntries)
        .text(" entryUnionNumPlayers=", &C::entryUnionNumPlayers)
        .text(" fastFoldOccupancy=", &C::fastFoldOccupancy)
        .text(" fastFoldMinPlayers=", &C::fastFoldMinPlayers)
        .text(" fastFoldFinalStageNumPlayers=", &C::fastFoldFinalStageNumPlayers)
        .text(" reEntryTimeLimit=", &C::reEntryTimeLimit)
        .text(" useSeparateBuyInForReEntry=", &C::useSeparateBuyInForReEntry)
        .text(" reEntryBuyIn=", &C::reEntryBuyIn)
        .text(" useSeparateEntryFeeForReEntry=", &C::useSeparateEntryFeeForReEntry)
        .text(" reEntryEntryFee=", &C::reEntryEntryFee)
        .text(" mixedGameTypeName=", &C::mixedGameTypeName)
        .chr(" ipRestrictionMode=", &C::ipRestrictionMode)
        .chr(" gpsRestrictionMode=", &C::gpsRestrictionMode)
        .chr(" chineseContinuousPlay=", &C::chineseContinuousPlay)
        .chr(" handForHandMode=", &C::handForHandMode)
        .text(" needClubOwnerConfirm=", &C::needClubOwnerConfirm)
        .text(" club=", &C::club)
        .text(" clubBuyinCommission=", &C::clubBuyinCommission)
        .text(" playingTimeLimitInLevels=", &C::playingTimeLimitInLevels)
        .chr(" gameAnteType=", &C::gameAnteType)
        .text(" mphTemplateTournamentId=", &C::mphTemplateTournamentId)
        .text(" mphPeriodBetweenSubphases=", &C::mphPeriodBetweenSubphases)
        .text(" mphPhaseNumber=", &C::mphPhaseNumber)
        .text(" mphSubphaseNumber=", &C::mphSubphaseNumber)
        .text(" mphNumSubphases=", &C::mphNumSubphases)
        .text(" mphFinalTournamentId=", &C::mphFinalTournamentId)
        .text(" mphSubphasesFinalDate=", &C::mphSubphasesFinalDate)
        .text(" prizeTableName=", &C::prizeTableName)
        .chr(" tokenPrizeMoneyType=", &C::tokenPrizeMoneyType)
        .text(" tokenPrizeAmount=", &C::tokenPrizeAmount)
        .text(" tokenPrizeTicketPrice=", &C::tokenPrizeTicketPrice)
        .text(" rabbitHuntingAllowed=", &C::rabbitHuntingAllowed)
        .text(" rabbitHuntingPrice=", &C::rabbitHuntingPrice)
        .text(" shadowCopyPrizePool=", &C::shadowCopyPrizePool)
        .text(" prize2=", &C::prize2)
        .chr(" prize2MoneyType=", &C::prize2MoneyType)
        .text(" unregisterDisabledPeriod=", &C::unregisterDisabledPeriod)
        .text(" groupActivities=", &C::groupActivities)
        .attributesText(" attributes=")
        .lit(" [")
        .flag("Pr", &C::flags, 1u << 1)
        .flag("Br", &C::flags, 1u << 0)
        .flag("Ba", &C::flags, 1u << 3)
        .flag("Re", &C::flags, 1u << 2)
        .flag("Ac", &C::flags, 1u << 4)
        .flag("Ap", &C::flags, 1u << 5)
        .flag("Sa", &C::flags, 1u << 6)
        .flag("Pa", &C::flags, 1u << 7)
        .flag("So", &C::flags, 1u << 10)
        .flag("Rb", &C::flags, 1u << 12)
        .flag("R2", &C::flags, 1u << 13)
        .flag("Ad", &C::flags, 1u << 14)
        .flag("Lr", &C::flags, 1u << 9)
        .flag("Tc", &C::flags, 1u << 29)
        .flag("Fm", &C::flags, 1u << 30)
        .flag("Fr", &C::flags, 1u << 31)
        .flag("Cp", &C::flags2, 1u << 0)
        .lit("]")
        .build();
    return s;
}

CStringUtf8 CTournamentInfo::fieldsToString(std::uint32_t protocolVersion) const {
    return layout().toString(this, protocolVersion);
}

CStringUtf8 CTournamentInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CTournamentInfo( ";
    out += fieldsToString(protocolVersion);
    out += " )";
    return out;
}

bool CTournamentInfo::isUnregisterDisabled(std::int32_t tournamentType, std::int32_t tournamentState,
                                           const CStringUtf8& startTime, std::int32_t periodSeconds) {
    if (tournamentState != 'G') return true;
    if (tournamentType != 'S') return false;
    if (startTime == nullDateTimeString()) return false;
    return timeDiff(startTime, utcNowAsString()) < periodSeconds;
}

bool CTournamentInfo::usesSitAndGoLateRegistration() const {
    return TT == 'G' && getAttributeAsInt("UseLateRegisteringForSitAndGo", 0) == 1;
}

bool CTournamentInfo::isLateRegistrationAllowed() const {
    if (TT == 'S') return lateRegistrationTimeLimit != 0;
    if (TT == 'G') return usesSitAndGoLateRegistration() && lateRegistrationTimeLimit != 0;
    return false;
}

long long CTournamentInfo::getBuyIn(bool reEntry) const {
    return reEntry && useSeparateBuyInForReEntry ? reEntryBuyIn : buyIn;
}

long long CTournamentInfo::getEntryFee(bool reEntry) const {
    return reEntry && useSeparateEntryFeeForReEntry ? reEntryEntryFee : entryFee;
}

long long CTournamentInfo::getEntryFeeShare(bool reEntry) const {
    // The product wraps in 64 bits rather than overflowing a signed type.
    const long long product = static_cast<long long>(static_cast<unsigned long long>(getEntryFee(reEntry)) *
                                                     entryFeeSharePercent);
    return product / 100;
}

long long CTournamentInfo::getEntryFeeWithoutShare(bool reEntry) const {
    return getEntryFee(reEntry) - getEntryFeeShare(reEntry);
}

long long CTournamentInfo::applyGuarantee(long long amount) const {
    const long long guarantee = guaranteedPrize;
    if (guarantee <= 0) return amount;
    long long bounty = 0;
    if ((flags2 & FLAG2_GUARANTEE_COUNTS_BOUNTY) != 0 && bountyPrizePool > 0 && MT == bnty_MoneyType) {
        bounty = bountyPrizePool;
    }
    // amount + bounty < guarantee, compared without forming a sum that could
    // overflow (guarantee and bounty are both positive here).
    if (amount < guarantee - bounty) return guarantee - bounty;
    return amount;
}

long long CTournamentInfo::estimatePrizePool() const {
    if (prizeDistribution == 'P') return 0;
    const std::int64_t entries = TT == 'G' ? maxPl : numEntries;
    // Products and sums wrap in 64 bits rather than overflowing a signed type.
    using U = unsigned long long;
    U pool = static_cast<U>(buyIn) * static_cast<U>(entries);
    if ((flags & FLAG_REENTRY_PAYS_REENTRY_BUYIN) != 0 && useSeparateBuyInForReEntry) {
        // First entries in signed arithmetic, never below 0: more re-entries
        // than entries must not wrap into a count of four billion.
        const std::int64_t firstEntries = std::max<std::int64_t>(0, entries - static_cast<std::int64_t>(numReEntries));
        pool = static_cast<U>(numReEntries) * static_cast<U>(reEntryBuyIn) +
               static_cast<U>(buyIn) * static_cast<U>(firstEntries);
    }
    return applyGuarantee(static_cast<long long>(pool));
}

long long CTournamentInfo::getSitAndGoKnockoutPool() const {
    if (!bnty_useKnockout || TT != 'G') return 0;
    return static_cast<long long>(static_cast<unsigned long long>(maxPl) *
                                  static_cast<unsigned long long>(bnty_knockoutValue));
}

}  // namespace Poker
