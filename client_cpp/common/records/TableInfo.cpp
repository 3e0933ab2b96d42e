#include "common/records/TableInfo.h"

#include "common/datetime/DateTime.h"
#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

const std::uint32_t kAttributesVersion = 217;

void writeId(COutStream& stream, std::uint32_t id) { detail::writeLE(stream, id); }

// Reads the id; a failed read leaves it as it was.
void readId(CInStream& stream, std::uint32_t& id) {
    const std::uint32_t value = detail::readLE<std::uint32_t>(stream);
    if (!stream.hasError()) id = value;
}

void appendTableOpening(CStringUtf8& out, std::uint32_t id) {
    out += "Table[";
    out += CStringUtf8::fromUInt32(id, 10);
    out += "]";
}

}  // namespace

// --- id part ------------------------------------------------------------------

void CTableInfoBase::write(COutStream& stream) const { writeId(stream, tableId); }
void CTableInfoBase::read(CInStream& stream) { readId(stream, tableId); }
std::uint64_t CTableInfoBase::size(std::uint32_t) const { return 4; }

CStringUtf8 CTableInfoBase::toString(std::uint32_t) const {
    CStringUtf8 out;
    appendTableOpening(out, tableId);
    return out;
}

// --- permanent part ---------------------------------------------------------------

const CRecordLayout& CTableInfoPermanent::layout() {
    using C = CTableInfoPermanent;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tour, ECodec::U32)
        .wire(&C::GT, ECodec::I8)
        .wire(&C::name, ECodec::Text)
        .wire(&C::blindsSmall, ECodec::I64)
        .wire(&C::blindsBig, ECodec::I64)
        .wire(&C::ante, ECodec::I64)
        .wire(&C::PType, ECodec::I8)
        .wire(&C::MT, ECodec::I8)
        .wire(&C::speed, ECodec::U8)
        .wire(&C::seats, ECodec::U8)
        .wire(&C::tableFlags, ECodec::U32)
        .wire(&C::tag, ECodec::Text)
        .wire(&C::requirePlayerTag, ECodec::U8)
        .wire(&C::templateTableId, ECodec::U32)
        .wire(&C::numRestraddleAllowed, ECodec::U32)
        .wire(&C::creatorId, ECodec::U32)
        .wire(&C::rakeTN, ECodec::Text)
        .wire(&C::decks, ECodec::U8)
        .wire(&C::ffMaxEntries, ECodec::U8)
        .wire(&C::ffOccupancy, ECodec::U8)
        .wire(&C::ffMinPlayers, ECodec::U32)
        .wire(&C::useGroupActivityFilter, ECodec::U8)
        .wire(&C::style, ECodec::Text)
        .wire(&C::isClubTable, ECodec::U8)
        .wire(&C::needClubOwnerConfirm, ECodec::U8)
        .wire(&C::club, ECodec::U32)
        .wire(&C::playTimeLimit, ECodec::U32)
        .wire(&C::minBuyinAmount, ECodec::I64)
        .wire(&C::maxBuyinAmount, ECodec::I64)
        .wire(&C::mixedGameTypeName, ECodec::Text)
        .wire(&C::cashTableName, ECodec::Text)
        .wire(&C::ipRestrictionMode, ECodec::I8)
        .wire(&C::gpsRestrictionMode, ECodec::I8)
        .wire(&C::watchersWriteToChatMode, ECodec::I8, Gate::from(204), Closed::value('_'))
        .wire(&C::useFixedRake, ECodec::U8)
        .wire(&C::fixedRakePart, ECodec::F64)
        .wire(&C::fixedRakeCap, ECodec::I64)
        .wire(&C::useFixedRakePerHand, ECodec::I8, Gate::from(282), Closed::value('_'))
        .wire(&C::fixedRakePerHandValue, ECodec::I64, Gate::from(273), Closed::value(0))
        .wire(&C::chineseContinuousPlay, ECodec::I8)
        .wire(&C::expectingStopStamp, ECodec::Text)
        .wire(&C::isAutoResumedByNumPlayers, ECodec::U8)
        .wire(&C::autoResumedNumPlayers, ECodec::U8)
        .wire(&C::runItTwiceMode, ECodec::I8)
        .wire(&C::balancedMode, ECodec::I8)
        .wire(&C::rummyCardsOnHand, ECodec::VarU32)
        .wire(&C::rummyNumDeals, ECodec::VarU32)
        .wire(&C::rabbitHuntingPrice, ECodec::I64)
        .wire(&C::rummyPoolType, ECodec::I8)
        .wire(&C::tbtRakeSchema, ECodec::I8)
        .wire(&C::gameAnteType, ECodec::I8)
        .wire(&C::prizeDealJackpotType, ECodec::I8)
        .wire(&C::jackpotBankId, ECodec::U32)
        .wire(&C::vpipMinValue, ECodec::F64, Gate::from(186), Closed::value(0))
        .wire(&C::vpipMinHands, ECodec::VarU32, Gate::from(186), Closed::value(0))
        .wire(&C::numOfTables, ECodec::VarU32, Gate::from(206), Closed::value(1))
        .wire(&C::callTimeSec, ECodec::VarU32, Gate::from(258), Closed::value(0))
        .wire(&C::freezeCallTimeSec, ECodec::VarU32, Gate::from(258), Closed::value(0))
        .wire(&C::freezeCallTimeThresholdSec, ECodec::VarU32, Gate::from(259), Closed::value(0))
        .wire(&C::callBreakNumRounds, ECodec::VarU32, Gate::from(262), Closed::value(0))
        .wire(&C::callBreakSecondWinnerPrizePart, ECodec::F64, Gate::from(281), Closed::value(0))
        .text(", tour=", &C::tour)
        .text(", name=", &C::name)
        .key(", GT=", &C::GT, EKeyTable::GameType)
        .key(", PType=", &C::PType, EKeyTable::PotType)
        .key(", MT=", &C::MT, EKeyTable::MoneyType)
        .money(", blinds=", &C::blindsSmall, &C::MT)
        .money("/", &C::blindsBig, &C::MT)
        .key(", speed=", &C::speed, EKeyTable::GameSpeed)
        .text(", seats=", &C::seats)
        .text(" ante=", &C::ante)
        .text(" decks=", &C::decks)
        .text(" tag=", &C::tag)
        .text(" requirePlayerTag=", &C::requirePlayerTag)
        .text(" templateTableId=", &C::templateTableId)
        .text(" numRestraddleAllowed=", &C::numRestraddleAllowed)
        .text(" creatorId=", &C::creatorId)
        .text(" rakeTN=", &C::rakeTN)
        .text(" ffMaxEntries=", &C::ffMaxEntries)
        .text(" ffOccupancy=", &C::ffOccupancy)
        .text(" ffMinPlayers=", &C::ffMinPlayers)
        .text(" useGroupActivityFilter=", &C::useGroupActivityFilter)
        .text(" style=", &C::style)
        .text(" isClubTable=", &C::isClubTable)
        .text(" needClubOwnerConfirm=", &C::needClubOwnerConfirm)
        .text(" club=", &C::club)
        .text(" playTimeLimit=", &C::playTimeLimit)
        .text(" minBuyinAmount=", &C::minBuyinAmount)
        .text(" maxBuyinAmount=", &C::maxBuyinAmount)
        .text(" mixedGameTypeName=", &C::mixedGameTypeName)
        .text(" cashTableName=", &C::cashTableName)
        .chr(" ipRestrictionMode=", &C::ipRestrictionMode)
        .chr(" gpsRestrictionMode=", &C::gpsRestrictionMode)
        .chr(" chineseContinuousPlay=", &C::chineseContinuousPlay)
        .chr(" watchersWriteToChatMode=", &C::watchersWriteToChatMode)
        .text(" useFixedRake=", &C::useFixedRake)
        .text(" fixedRakePart=", &C::fixedRakePart)
        .text(" fixedRakeCap=", &C::fixedRakeCap)
        .chr(" useFixedRakePerHand=", &C::useFixedRakePerHand, Gate::from(282))
        .text(" fixedRakePerHandValue=", &C::fixedRakePerHandValue, Gate::from(273))
        .text(" expectingStopStamp=", &C::expectingStopStamp)
        .text(" isAutoResumedByNumPlayers=", &C::isAutoResumedByNumPlayers)
        .text(" autoResumedNumPlayers=", &C::autoResumedNumPlayers)
        .chr(" runItTwiceMode=", &C::runItTwiceMode)
        .chr(" balancedMode=", &C::balancedMode)
        .text(" rummyCardsOnHand=", &C::rummyCardsOnHand)
        .text(" rummyNumDeals=", &C::rummyNumDeals)
        .text(" rummyPoolType=", &C::rummyPoolType)
        .text(" rabbitHuntingPrice=", &C::rabbitHuntingPrice)
        .chr(" tbtRakeSchema=", &C::tbtRakeSchema)
        .chr(" gameAnteType=", &C::gameAnteType)
        .chr(" prizeDealJackpotType=", &C::prizeDealJackpotType)
        .text(" jackpotBankId=", &C::jackpotBankId)
        .text(" vpipMinValue=", &C::vpipMinValue, Gate::from(186))
        .text(" vpipMinHands=", &C::vpipMinHands, Gate::from(186))
        .text(" numOfTables=", &C::numOfTables, Gate::from(206))
        .text(" callTimeSec=", &C::callTimeSec, Gate::from(258))
        .text(" freezeCallTimeSec=", &C::freezeCallTimeSec, Gate::from(258))
        .text(" freezeCallTimeThresholdSec=", &C::freezeCallTimeThresholdSec, Gate::from(259))
        .text(" callBreakNumRounds=", &C::callBreakNumRounds, Gate::from(262))
        .text(" callBreakSecondWinnerPrizePart=", &C::callBreakSecondWinnerPrizePart, Gate::from(281))
        .lit(" [")
        .flag("P", &C::tableFlags, 0x1)
        .flag("M", &C::tableFlags, 0x2)
        .flag("J", &C::tableFlags, 0x5001808)
        .flag("S", &C::tableFlags, 0x20)
        .flag("F", &C::tableFlags, 0x100)
        .flag("Rj", &C::tableFlags, 0x40000)
        .flag("T", &C::tableFlags, 0x200000)
        .flag("V", &C::tableFlags, 0x8000000)
        .flag("Sa", &C::tableFlags, 0x10000000)
        .flag("Cp", &C::tableFlags, 0x20000000)
        .lit("]")
        .build();
    return s;
}

void CTableInfoPermanent::write(COutStream& stream) const {
    writeId(stream, tableId);
    layout().write(static_cast<const CTableInfoPermanent*>(this), stream);
}

void CTableInfoPermanent::read(CInStream& stream) {
    readId(stream, tableId);
    if (!stream.hasError()) layout().read(static_cast<CTableInfoPermanent*>(this), stream);
}

std::uint64_t CTableInfoPermanent::size(std::uint32_t protocolVersion) const {
    return 4 + layout().size(static_cast<const CTableInfoPermanent*>(this), protocolVersion);
}

CStringUtf8 CTableInfoPermanent::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    appendTableOpening(out, tableId);
    layout().appendText(static_cast<const CTableInfoPermanent*>(this), protocolVersion, out);
    return out;
}

void CTableInfoPermanent::normalizeMixedGameType() {
    if (mixedGameTypeName.empty()) return;
    GT = kMixedGameType;
    PType = 'F';
}

bool CTableInfoPermanent::isPlayerTagMismatch(const CStringUtf8& playerTag) const {
    if (!requirePlayerTag) return false;
    const CStringUtf8 tableTag = tag.trimmed();
    if (tableTag.empty()) return false;
    return !(tableTag.toLower() == playerTag.trimmed().toLower());
}

bool CTableInfoPermanent::operator==(const CTableInfoPermanent& other) const {
    return tableId == other.tableId &&
           layout().equals(static_cast<const CTableInfoPermanent*>(this), static_cast<const CTableInfoPermanent*>(&other));
}

// --- state part ---------------------------------------------------------------------

const CRecordLayout& CTableInfoState::layout() {
    using C = CTableInfoState;
    static const CRecordLayout s = CRecordDecl<C>()
        // The player count changed its encoding at 241: one byte before, a
        // variable-length number after. Each form keeps the value otherwise.
        .wire(&C::plrs, ECodec::U8, Gate::below(241), Closed::keep())
        .wire(&C::plrs, ECodec::VarU32, Gate::from(241), Closed::keep())
        .wire(&C::cash1, ECodec::I64)
        .wire(&C::cash2, ECodec::I64)
        .wire(&C::cash3, ECodec::I64)
        .wire(&C::chDisabled, ECodec::U8)
        .wire(&C::paused, ECodec::U8)
        .wire(&C::adminPaused, ECodec::U8)
        .wire(&C::handsPerHour, ECodec::U8)
        .wire(&C::avgPot, ECodec::I64)
        .wire(&C::numAwaitingPlrs, ECodec::U32)
        .wire(&C::gameServerId, ECodec::U32)
        .wire(&C::doneAutoResumeByNumPlayers, ECodec::U8)
        .wire(&C::doneManualResume, ECodec::U8)
        .wire(&C::resumeStamp, ECodec::Text)
        .wire(&C::rummyPrizePool, ECodec::I64)
        .wire(&C::tableState, ECodec::U8, Gate::from(187), Closed::value(0))
        .wire(&C::numRemainingBatch, ECodec::U8, Gate::from(187), Closed::value(0))
        .wire(&C::secPerMove, ECodec::VarU32, Gate::from(300), Closed::value(0))
        .wire(&C::secTimeBank, ECodec::VarU32, Gate::from(300), Closed::value(0))
        .text(", plrs=", &C::plrs)
        .money(", cash=", &C::cash1)
        .money("-", &C::cash2)
        .money("-", &C::cash3)
        .boolWord(", chDisabled=", &C::chDisabled)
        .boolWord(", paused=", &C::paused)
        .boolWord(", adminPaused=", &C::adminPaused)
        .text(", H/hr=", &C::handsPerHour)
        .money(", avgPot=", &C::avgPot)
        .text(", numAwaitingPlrs=", &C::numAwaitingPlrs)
        .text(", gameServerId=", &C::gameServerId)
        .text(", doneAutoResumeByNumPlayers=", &C::doneAutoResumeByNumPlayers)
        .text(", doneManualResume=", &C::doneManualResume)
        .text(", resumeStamp=", &C::resumeStamp)
        .text(", rummyPrizePool=", &C::rummyPrizePool)
        .text(", tableState=", &C::tableState, Gate::from(187))
        .text(", numRemainingBatch=", &C::numRemainingBatch, Gate::from(187))
        .text(", secPerMove=", &C::secPerMove, Gate::from(300))
        .text(", secTimeBank=", &C::secTimeBank, Gate::from(300))
        .build();
    return s;
}

void CTableInfoState::write(COutStream& stream) const {
    writeId(stream, tableId);
    layout().write(static_cast<const CTableInfoState*>(this), stream);
}

void CTableInfoState::read(CInStream& stream) {
    readId(stream, tableId);
    if (!stream.hasError()) layout().read(static_cast<CTableInfoState*>(this), stream);
}

std::uint64_t CTableInfoState::size(std::uint32_t protocolVersion) const {
    return 4 + layout().size(static_cast<const CTableInfoState*>(this), protocolVersion);
}

CStringUtf8 CTableInfoState::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    appendTableOpening(out, tableId);
    layout().appendText(static_cast<const CTableInfoState*>(this), protocolVersion, out);
    return out;
}

bool CTableInfoState::operator==(const CTableInfoState& other) const {
    return tableId == other.tableId &&
           layout().equals(static_cast<const CTableInfoState*>(this), static_cast<const CTableInfoState*>(&other));
}

// --- group-activity part ------------------------------------------------------------

namespace {

const CRecordLayout& groupActivityLayout() {
    using C = CTableInfoGroupActivity;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::gaFlags, ECodec::U32)
        .wire(&C::gactivities, ECodec::SetU32)
        .build();
    return s;
}

}  // namespace

void CTableInfoGroupActivity::write(COutStream& stream) const {
    groupActivityLayout().write(static_cast<const CTableInfoGroupActivity*>(this), stream);
}

void CTableInfoGroupActivity::read(CInStream& stream) {
    groupActivityLayout().read(static_cast<CTableInfoGroupActivity*>(this), stream);
}

std::uint64_t CTableInfoGroupActivity::size(std::uint32_t protocolVersion) const {
    return groupActivityLayout().size(static_cast<const CTableInfoGroupActivity*>(this), protocolVersion);
}

// One line per activity after the count, so this text is not declared.
CStringUtf8 CTableInfoGroupActivity::toString(std::uint32_t) const {
    CStringUtf8 out(", gaFlags=");
    out += CStringUtf8::fromUInt32(gaFlags, 10);
    out += ", gactivities=";
    out += CStringUtf8::fromUInt64(gactivities.size(), 10);
    if (!gactivities.empty()) {
        out += "\n";
        std::uint32_t position = 0;
        for (std::uint32_t value : gactivities) {
            out += "[";
            out += CStringUtf8::fromUInt32(position++, 10);
            out += "] (";
            out += CStringUtf8::fromUInt32(value, 10);
            out += ")\n";
        }
    }
    return out;
}

std::uint32_t CTableInfoGroupActivity::setGroupActivity(std::uint32_t value) {
    if (value > kFlagBits) throw tvl::base::ELogicError("Wrong group activity value");
    const std::uint32_t mask = 1u << (value % kFlagBits);
    gaFlags |= mask;
    return mask;
}

bool CTableInfoGroupActivity::hasGroupActivity(std::uint32_t value) const {
    return (gaFlags & (1u << (value % kFlagBits))) != 0;
}

// --- whole record -------------------------------------------------------------------

// The parts share one id and one update kind, so the whole record has code of
// its own around the parts' layouts.
void CTableInfo::write(COutStream& stream) const {
    writeId(stream, tableId);
    stream.writeByte(static_cast<std::uint8_t>(updateKind));
    if (updateKind == kUnchanged) return;
    CTableInfoPermanent::layout().write(static_cast<const CTableInfoPermanent*>(this), stream);
    CTableInfoState::layout().write(static_cast<const CTableInfoState*>(this), stream);
    CTableInfoGroupActivity::write(stream);
    if (stream.m_protocolVersion >= kAttributesVersion) writeAttributes(stream);
}

void CTableInfo::read(CInStream& stream) { readParts(stream, false); }

bool CTableInfo::readFresh(CInStream& stream) {
    // Worth it while a quarter of the fields or more travel at their defaults.
    static const std::size_t fields = CTableInfoPermanent::layout().m_fields.size() +
                                      CTableInfoState::layout().m_fields.size() +
                                      groupActivityLayout().m_fields.size();
    const std::size_t passed = readParts(stream, true);
    return isUnchanged() || passed * 4 >= fields;
}

void CTableInfo::resetForReuse() {
    static const CTableInfo defaults;
    // The parts' own assignments copy the numbers and texts (the shared id
    // with them); the set and the attributes, empty by default, are only
    // cleared when they hold something.
    static_cast<CTableInfoPermanent&>(*this) = defaults;
    static_cast<CTableInfoState&>(*this) = defaults;
    gaFlags = defaults.gaFlags;
    if (!gactivities.empty()) gactivities.clear();
    if (!attributesEmpty()) clearAttributes();
    updateKind = defaults.updateKind;
}

std::size_t CTableInfo::readParts(CInStream& stream, bool fresh) {
    readId(stream, tableId);
    const std::int8_t kind = static_cast<std::int8_t>(detail::readLE<std::uint8_t>(stream));
    if (stream.hasError()) return 0;
    updateKind = kind;
    if (updateKind == kUnchanged) return 0;
    auto* permanent = static_cast<CTableInfoPermanent*>(this);
    auto* state = static_cast<CTableInfoState*>(this);
    auto* activity = static_cast<CTableInfoGroupActivity*>(this);
    std::size_t passed = 0;
    if (fresh) {
        passed += CTableInfoPermanent::layout().readFresh(permanent, stream);
        if (stream.hasError()) return passed;
        passed += CTableInfoState::layout().readFresh(state, stream);
        if (stream.hasError()) return passed;
        passed += groupActivityLayout().readFresh(activity, stream);
    } else {
        CTableInfoPermanent::layout().read(permanent, stream);
        if (stream.hasError()) return 0;
        CTableInfoState::layout().read(state, stream);
        if (stream.hasError()) return 0;
        CTableInfoGroupActivity::read(stream);
    }
    if (stream.hasError()) return passed;
    if (stream.m_protocolVersion >= kAttributesVersion) readAttributes(stream);
    return passed;
}

std::uint64_t CTableInfo::size(std::uint32_t protocolVersion) const {
    if (updateKind == kUnchanged) return 5;
    std::uint64_t total = 5;
    total += CTableInfoPermanent::layout().size(static_cast<const CTableInfoPermanent*>(this), protocolVersion);
    total += CTableInfoState::layout().size(static_cast<const CTableInfoState*>(this), protocolVersion);
    total += CTableInfoGroupActivity::size(protocolVersion);
    if (protocolVersion >= kAttributesVersion) total += attributesSize();
    return total;
}

CStringUtf8 CTableInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    appendTableOpening(out, tableId);
    if (updateKind == kUnchanged) {
        out += " [UNCHANGED]";
        return out;
    }
    CTableInfoPermanent::layout().appendText(static_cast<const CTableInfoPermanent*>(this), protocolVersion, out);
    CTableInfoState::layout().appendText(static_cast<const CTableInfoState*>(this), protocolVersion, out);
    out += CTableInfoGroupActivity::toString(protocolVersion);
    out += ", attributes=";
    out += attributesToString();
    return out;
}

std::int32_t CTableInfo::getRemainingPlayTime() const {
    if ((tableFlags & FLAG_PLAY_TIME_LIMIT) == 0 || playTimeLimit == 0) return -1;
    const std::int32_t limit = static_cast<std::int32_t>(static_cast<std::uint32_t>(playTimeLimit));
    if (resumeStamp == nullDateTimeString()) return limit;
    const std::int32_t elapsed = timeDiff(utcNowAsString(), resumeStamp);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(limit) - static_cast<std::uint32_t>(elapsed));
}

bool CTableInfo::isFixedRakePerHandUsed(bool whenUnset) const {
    if ((tableFlags & FLAG_FIXED_RAKE_PER_HAND) == 0 || fixedRakePerHandValue <= 0) return false;
    return useFixedRakePerHand == 'E' || (useFixedRakePerHand == '_' && whenUnset);
}

void CTableInfo::resetClubData() {
    isClubTable = false;
    needClubOwnerConfirm = false;
    club = 0;
    doneAutoResumeByNumPlayers = false;
    doneManualResume = false;
    resumeStamp = nullDateTimeString();
}

bool CTableInfo::operator==(const CTableInfo& other) const {
    return static_cast<const CTableInfoPermanent&>(*this) == static_cast<const CTableInfoPermanent&>(other) &&
           static_cast<const CTableInfoState&>(*this) == static_cast<const CTableInfoState&>(other) &&
           static_cast<const CTableInfoGroupActivity&>(*this) == static_cast<const CTableInfoGroupActivity&>(other) &&
           attributesEqual(other);
}

}  // namespace Poker
