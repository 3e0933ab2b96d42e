#include "common/records/ShootoutRecords.h"

#include "common/game/GameStateWire.h"
#include "common/datetime/DateTime.h"
#include "common/protocol/Serializer.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

// Fewest bytes of one element on the wire: a player is an id, an index byte,
// a one-byte amount and a status byte; a table two counters of one byte, two
// empty texts and an empty player count besides its id.
constexpr std::uint64_t kPlayerMinBytes = 7;
constexpr std::uint64_t kTableMinBytes = 11;

const CVarUIntMSBSerializer<unsigned int>& shootoutVarSerializer() { return CVarUIntMSBSerializer<unsigned int>::instance(); }

// Reads a variable-length count, resizes `items` to it and reads each element
// in place. A count the remaining bytes cannot hold fails the stream before
// the vector changes.
template <class T>
void readVector(CInStream& stream, std::vector<T>& items, std::uint64_t minBytes) {
    const std::uint32_t count = shootoutVarSerializer().readValue(stream);
    if (!gswire::countFits(stream, count, minBytes)) return;
    items.resize(count);
    for (T& item : items) {
        item.read(stream);
        if (stream.hasError()) return;
    }
}

template <class T>
void writeVector(COutStream& stream, const std::vector<T>& items) {
    shootoutVarSerializer().writeValue(stream, static_cast<unsigned int>(items.size()));
    for (const T& item : items) item.write(stream);
}

template <class T>
std::uint64_t vectorSize(const std::vector<T>& items, std::uint32_t version) {
    std::uint64_t total = shootoutVarSerializer().sizeOf(static_cast<unsigned int>(items.size()));
    for (const T& item : items) total += item.size(version);
    return total;
}

const char kIndent[] = "        ";

}  // namespace

const CRecordLayout& CTournamentShootoutRoundPlayerInfo::layout() {
    using C = CTournamentShootoutRoundPlayerInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::pid, ECodec::U32)
        .wire(&C::idx, ECodec::U8)
        .wire(&C::cash, ECodec::I64)
        .wire(&C::status, ECodec::U8)
        .lit("Player {")
        .text("pid=", &C::pid)
        .text(",idx=", &C::idx)
        .text(",cash=", &C::cash)
        .text(",status=", &C::status)
        .lit("}")
        .build();
    return s;
}

// Tables and rounds keep code of their own for their vectors of nested records.

CTournamentShootoutRoundTableInfo::CTournamentShootoutRoundTableInfo(std::uint32_t tableId_, std::uint32_t batch_,
                                                                     std::uint32_t batchCount_)
    : tableId(tableId_), batch(batch_), batchCount(batchCount_), started(nullDateTimeString()),
      ended(nullDateTimeString()) {}

const CRecordLayout& CTournamentShootoutRoundTableInfo::layout() {
    using C = CTournamentShootoutRoundTableInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::batch, ECodec::VarU32)
        .wire(&C::batchCount, ECodec::VarU32)
        .wire(&C::started, ECodec::Text)
        .wire(&C::ended, ECodec::Text)
        .lit("Table {")
        .text("tableId=", &C::tableId)
        .text(", batch=", &C::batch)
        .text("/", &C::batchCount)
        .text(", started=", &C::started)
        .text(", ended=", &C::ended)
        .build();
    return s;
}

void CTournamentShootoutRoundTableInfo::write(COutStream& stream) const {
    layout().write(this, stream);
    writeVector(stream, players);
}

void CTournamentShootoutRoundTableInfo::read(CInStream& stream) {
    layout().read(this, stream);
    if (stream.hasError()) return;
    readVector(stream, players, kPlayerMinBytes);
}

std::uint64_t CTournamentShootoutRoundTableInfo::size(std::uint32_t protocolVersion) const {
    return layout().size(this, protocolVersion) + vectorSize(players, protocolVersion);
}

CStringUtf8 CTournamentShootoutRoundTableInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out = layout().toString(this, protocolVersion);
    out += ", players=[";
    for (const CTournamentShootoutRoundPlayerInfo& player : players) {
        out += player.toString(protocolVersion);
        out += " ";
    }
    out += "]}";
    return out;
}

const CRecordLayout& CTournamentShootoutRoundInfo::keyLayout() {
    using C = CTournamentShootoutRoundInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::updateKind, ECodec::I8)
        .wire(&C::roundId, ECodec::U32)
        .lit("CTournamentShootoutRoundInfo(")
        .text("roundId=", &C::roundId)
        .build();
    return s;
}

const CRecordLayout& CTournamentShootoutRoundInfo::bodyLayout() {
    using C = CTournamentShootoutRoundInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tournamentId, ECodec::U32)
        .wire(&C::roundNum, ECodec::VarU32)
        .wire(&C::roundTime, ECodec::VarU32)
        .wire(&C::numPlayers, ECodec::VarU32)
        .wire(&C::numTables, ECodec::VarU32)
        .wire(&C::numWinners, ECodec::VarU32)
        .text(" tournamentId=", &C::tournamentId)
        .text(" roundNum=", &C::roundNum)
        .text(" roundTime=", &C::roundTime)
        .text(", numPlayers=", &C::numPlayers)
        .text(", numTables=", &C::numTables)
        .text(", numWinners=", &C::numWinners)
        .build();
    return s;
}

void CTournamentShootoutRoundInfo::write(COutStream& stream) const {
    keyLayout().write(this, stream);
    if (isUnchanged()) return;
    bodyLayout().write(this, stream);
    writeVector(stream, tables);
}

void CTournamentShootoutRoundInfo::read(CInStream& stream) {
    keyLayout().read(this, stream);
    if (stream.hasError() || isUnchanged()) return;
    bodyLayout().read(this, stream);
    if (stream.hasError()) return;
    readVector(stream, tables, kTableMinBytes);
}

std::uint64_t CTournamentShootoutRoundInfo::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = keyLayout().size(this, protocolVersion);
    if (isUnchanged()) return total;
    return total + bodyLayout().size(this, protocolVersion) + vectorSize(tables, protocolVersion);
}

CStringUtf8 CTournamentShootoutRoundInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out = keyLayout().toString(this, protocolVersion);
    if (isUnchanged()) {
        out += " [UNCHANGED])";
        return out;
    }
    bodyLayout().appendText(this, protocolVersion, out);
    out += CStringUtf8::sm_newLine;
    out += kIndent;
    out += "tables=[";
    out += CStringUtf8::sm_newLine;
    std::uint64_t number = 1;
    for (const CTournamentShootoutRoundTableInfo& table : tables) {
        out += kIndent;
        out += "[";
        out += CStringUtf8::fromUInt64(number++, 10);
        out += "] ";
        out += table.toString(protocolVersion);
        out += CStringUtf8::sm_newLine;
    }
    out += "])";
    return out;
}

}  // namespace Poker
