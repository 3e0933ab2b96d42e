#include "common/records/ReplayAndBountyRecords.h"

#include <utility>

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"

namespace Poker {

using tvl::base::CStringUtf8;

const CRecordLayout& CBountyKnockoutInfo::layout() {
    using C = CBountyKnockoutInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::recordId, ECodec::U32)
        .wire(&C::tournamentId, ECodec::U32)
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::winnerPlayerId, ECodec::U32)
        .wire(&C::winnerPlayerEntryIdx, ECodec::U8)
        .wire(&C::looserPlayerId, ECodec::U32)
        .wire(&C::looserPlayerEntryIdx, ECodec::U8)
        .wire(&C::prizeKind, ECodec::I8)
        .wire(&C::prizeFunds, ECodec::I64)
        .wire(&C::moneyType, ECodec::I8)
        .lit("CBountyKnockoutInfo( ")
        .text("tournamentId=", &C::tournamentId)
        .text(", tableId=", &C::tableId)
        .text(", winnerPlayerId=", &C::winnerPlayerId)
        .text(", winnerPlayerEntryIdx=", &C::winnerPlayerEntryIdx)
        .text(", looserPlayerId=", &C::looserPlayerId)
        .text(", looserPlayerEntryIdx=", &C::looserPlayerEntryIdx)
        .chr(", prizeKind=", &C::prizeKind)
        .text(", prizeFunds=", &C::prizeFunds)
        .chr(", moneyType=", &C::moneyType)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CBountyPlayerInfo::layout() {
    using C = CBountyPlayerInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::recordId, ECodec::U32)
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::tournamentId, ECodec::U32)
        .lit("CBountyPlayerInfo( ")
        .text("playerId=", &C::playerId)
        .text(", tournamentId=", &C::tournamentId)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CTournamentGroupActivityAssignementInfo::layout() {
    using C = CTournamentGroupActivityAssignementInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::tournamentId, ECodec::U32)
        .wire(&C::groupActivityId, ECodec::U32)
        .wire(&C::archived, ECodec::U8)
        .lit("CTournamentGroupActivityAssignementInfo( ")
        .text("id=", &C::id)
        .text(", tournamentId=", &C::tournamentId)
        .text(", groupActivityId=", &C::groupActivityId)
        .text(", archived=", &C::archived)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CNameTranslation::layout() {
    using C = CNameTranslation;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::skin, ECodec::Text)
        .wire(&C::lang, ECodec::Text)
        .wire(&C::text, ECodec::Text)
        .lit("CNameTranslation(")
        .text(" skin = ", &C::skin)
        .text(", lang = ", &C::lang)
        .text(", text = \"", &C::text)
        .lit("\" )")
        .build();
    return s;
}

// The name prints second but travels fourth.
const CRecordLayout& CCountryInfo::layout() {
    using C = CCountryInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::isoCode, ECodec::Text)
        .wire(&C::phoneFormat, ECodec::Text)
        .wire(&C::name, ECodec::Text)
        .wire(&C::registrationEnabled, ECodec::U8)
        .wire(&C::loginEnabled, ECodec::U8)
        .wire(&C::minAgeToPlay, ECodec::U32)
        .wire(&C::dialCode, ECodec::U32)
        .lit("CCountryInfo(")
        .text(" id = ", &C::id)
        .text(", name = ", &C::name)
        .text(", isoCode = ", &C::isoCode)
        .text(", phoneFormat = ", &C::phoneFormat)
        .text(", registrationEnabled = ", &C::registrationEnabled)
        .text(", loginEnabled = ", &C::loginEnabled)
        .text(", minAgeToPlay = ", &C::minAgeToPlay)
        .text(", dialCode = ", &C::dialCode)
        .lit(" )")
        .build();
    return s;
}

// The replay keeps code of its own: nested records whose presence depends on
// the table read before them, and lists of snapshots with their events.

namespace {

// Lower bounds of the bytes of one snapshot (a game state starts with its
// 4-byte flags, then the 4-byte event count) and of one animation event
// (type, action, funds and seat take a byte each at least).
const std::uint64_t kMinSnapshotBytes = 8;
const std::uint64_t kMinEventBytes = 4;

using gswire::countFits;

bool carriesLevel(std::uint32_t version) {
    return version >= CGameReplayInfo::kLevelVersion && version < CGameReplayInfo::kTourInfoVersion;
}

}  // namespace

void CGameReplayInfo::write(COutStream& stream) const {
    const std::uint32_t version = stream.m_protocolVersion;
    detail::writeLE(stream, gameId);
    tableInfo.write(stream);
    if (isTournamentTable() && version >= kTourInfoVersion) {
        tourInfo.write(stream);
        CSerializer<long long>::instance().write(stream, &playerExpectedPrize);
    }
    detail::writeLE(stream, static_cast<std::uint32_t>(snapshots.size()));
    for (const TSnapshot& snapshot : snapshots) {
        snapshot.first.write(stream);
        detail::writeLE(stream, static_cast<std::uint32_t>(snapshot.second.size()));
        for (const CAnimationEvent& event : snapshot.second) event.write(stream);
    }
    if (carriesLevel(version)) CVarUIntMSBSerializer<unsigned int>::instance().writeValue(stream, tourInfo.lvl);
}

void CGameReplayInfo::read(CInStream& stream) {
    const std::uint32_t version = stream.m_protocolVersion;
    const std::uint32_t id = detail::readLE<std::uint32_t>(stream);
    if (stream.hasError()) return;
    gameId = id;
    tableInfo.read(stream);
    if (stream.hasError()) return;
    if (isTournamentTable()) {
        if (version >= kTourInfoVersion) {
            tourInfo.read(stream);
            if (stream.hasError()) return;
            long long prize = 0;
            CSerializer<long long>::instance().read(stream, &prize);
            if (stream.hasError()) return;
            playerExpectedPrize = prize;
        } else {
            playerExpectedPrize = 0;
        }
    }
    const std::uint32_t count = detail::readLE<std::uint32_t>(stream);
    if (!countFits(stream, count, kMinSnapshotBytes)) return;
    for (std::uint32_t i = 0; i < count; ++i) {
        TSnapshot snapshot;
        snapshot.first.read(stream);
        if (stream.hasError()) return;
        const std::uint32_t events = detail::readLE<std::uint32_t>(stream);
        if (!countFits(stream, events, kMinEventBytes)) return;
        for (std::uint32_t j = 0; j < events; ++j) {
            CAnimationEvent event;
            event.read(stream);
            if (stream.hasError()) return;
            snapshot.second.push_back(std::move(event));
        }
        snapshots.push_back(std::move(snapshot));
    }
    if (carriesLevel(version)) {
        const std::uint32_t level = CVarUIntMSBSerializer<unsigned int>::instance().readValue(stream);
        if (stream.hasError()) return;
        tourInfo.lvl = level;
    } else if (version < kLevelVersion) {
        tourInfo.lvl = 0;
    }
}

std::uint64_t CGameReplayInfo::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = 4 + tableInfo.size(protocolVersion) + 4;
    if (isTournamentTable() && protocolVersion >= kTourInfoVersion) {
        total += tourInfo.size(protocolVersion) + CSerializer<long long>::instance().size(&playerExpectedPrize, protocolVersion);
    }
    for (const TSnapshot& snapshot : snapshots) {
        total += snapshot.first.size(protocolVersion) + 4;
        for (const CAnimationEvent& event : snapshot.second) total += event.size(protocolVersion);
    }
    if (carriesLevel(protocolVersion)) total += CVarUIntMSBSerializer<unsigned int>::instance().sizeOf(tourInfo.lvl);
    return total;
}

CStringUtf8 CGameReplayInfo::toString(std::uint32_t protocolVersion) const {
    const CStringUtf8& lf = CStringUtf8::sm_newLine;
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CGameReplayInfo( gameId=";
    out += CStringUtf8::fromUInt32(gameId, 10);
    out += lf;
    out += "  tableInfo = ";
    out += tableInfo.toString(protocolVersion);
    out += lf;
    if (isTournamentTable()) {
        out += "  tourInfo = ";
        out += tourInfo.toString(protocolVersion);
        out += lf;
        out += "  playerExpectedPrize=";
        out += CStringUtf8::fromInt64(playerExpectedPrize, 10);
        out += lf;
    }
    out += "snapshots = array of ";
    out += CStringUtf8::fromUInt64(snapshots.size(), 10);
    out += lf;
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        out += "[";
        out += CStringUtf8::fromUInt64(i, 10);
        out += "] ======================>";
        out += lf;
        out += snapshots[i].first.toString(protocolVersion);
        out += lf;
        out += "animations = array of ";
        out += CStringUtf8::fromUInt64(snapshots[i].second.size(), 10);
        out += lf;
        for (std::size_t j = 0; j < snapshots[i].second.size(); ++j) {
            out += "    [";
            out += CStringUtf8::fromUInt64(j, 10);
            out += "] => ";
            out += snapshots[i].second[j].toString(protocolVersion);
            out += lf;
        }
    }
    return out;
}

}  // namespace Poker
