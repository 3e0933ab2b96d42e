// Decoding a TablesList of 10,000 tables from its frame bytes and applying it
// to the tables store, beside protobuf decoding the same tables (a proto2
// message of the same fields), a memcpy of the same bytes and the making and
// dropping of as many empty records, in one run.
// Argument 0: sparse tables (a few fields away from their defaults, protobuf
// sends only those); 1: dense tables (every field set).

#include <benchmark/benchmark.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cdm/MessageFields.h"
#include "cdm/NotificationQueue.h"
#include "cdm/stores/TablesStore.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Stream.h"
#include "common/records/TableInfo.h"
#include "lobby_tables.pb.h"

using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kVersion = 308;
constexpr int kTables = 10000;

std::vector<Poker::CTableInfo> tablesOf(bool dense) {
    std::vector<Poker::CTableInfo> tables(kTables);
    for (int i = 0; i < kTables; ++i) {
        Poker::CTableInfo& table = tables[static_cast<std::size_t>(i)];
        if (dense) {
            Poker::CTableInfoPermanent::layout().fillSample(static_cast<Poker::CTableInfoPermanent*>(&table),
                                                            static_cast<std::uint32_t>(i));
            Poker::CTableInfoState::layout().fillSample(static_cast<Poker::CTableInfoState*>(&table),
                                                        static_cast<std::uint32_t>(i));
            table.gaFlags = 0x12;
            table.gactivities = {1, 4, 9};
            table.setAttribute("MixedGameParameters", "H:F,O:P");
            table.setAttribute("pinToTop", "1");
        } else {
            table.GT = 'H';
            table.name = CStringUtf8(("Table " + std::to_string(i)).c_str());
            table.plrs = static_cast<std::uint64_t>(i % 10);
            table.cash1 = 100 * (i % 7);
        }
        table.tableId = static_cast<std::uint32_t>(1000 + i);
    }
    return tables;
}

const std::string& listBytes(bool dense) {
    static std::string bytes[2];
    std::string& cached = bytes[dense ? 1 : 0];
    if (cached.empty()) {
        auto message = Poker::CMessageFactory::instance().createInstance(CStringUtf8("TablesList"));
        for (const Poker::CTableInfo& table : tablesOf(dense)) Poker::cdm::addRecordListItem(*message, "tables", table);
        std::ostringstream out;
        Poker::COutStream stream(out, kVersion);
        message->write(stream);
        cached = out.str();
    }
    return cached;
}

// Every field of the record; a sparse table sends only the fields away from
// their defaults, as proto2 does for fields never set.
void fillProto(tvlbench::Table& m, const Poker::CTableInfo& t, bool all) {
    const Poker::CTableInfo d;
    if (all || !(t.tableId == d.tableId)) m.set_tableid(t.tableId);
    if (all || !(t.updateKind == d.updateKind)) m.set_updatekind(t.updateKind);
    if (all || !(t.tour == d.tour)) m.set_tour(static_cast<decltype(m.tour())>(t.tour));
    if (all || !(t.GT == d.GT)) m.set_gt(static_cast<decltype(m.gt())>(t.GT));
    if (all || !(t.name == d.name)) m.set_name(t.name.c_str(), t.name.size());
    if (all || !(t.blindsSmall == d.blindsSmall)) m.set_blindssmall(static_cast<decltype(m.blindssmall())>(t.blindsSmall));
    if (all || !(t.blindsBig == d.blindsBig)) m.set_blindsbig(static_cast<decltype(m.blindsbig())>(t.blindsBig));
    if (all || !(t.ante == d.ante)) m.set_ante(static_cast<decltype(m.ante())>(t.ante));
    if (all || !(t.PType == d.PType)) m.set_ptype(static_cast<decltype(m.ptype())>(t.PType));
    if (all || !(t.MT == d.MT)) m.set_mt(static_cast<decltype(m.mt())>(t.MT));
    if (all || !(t.speed == d.speed)) m.set_speed(static_cast<decltype(m.speed())>(t.speed));
    if (all || !(t.seats == d.seats)) m.set_seats(static_cast<decltype(m.seats())>(t.seats));
    if (all || !(t.tableFlags == d.tableFlags)) m.set_tableflags(static_cast<decltype(m.tableflags())>(t.tableFlags));
    if (all || !(t.tag == d.tag)) m.set_tag(t.tag.c_str(), t.tag.size());
    if (all || !(t.requirePlayerTag == d.requirePlayerTag)) m.set_requireplayertag(static_cast<decltype(m.requireplayertag())>(t.requirePlayerTag));
    if (all || !(t.templateTableId == d.templateTableId)) m.set_templatetableid(static_cast<decltype(m.templatetableid())>(t.templateTableId));
    if (all || !(t.numRestraddleAllowed == d.numRestraddleAllowed)) m.set_numrestraddleallowed(static_cast<decltype(m.numrestraddleallowed())>(t.numRestraddleAllowed));
    if (all || !(t.creatorId == d.creatorId)) m.set_creatorid(static_cast<decltype(m.creatorid())>(t.creatorId));
    if (all || !(t.rakeTN == d.rakeTN)) m.set_raketn(t.rakeTN.c_str(), t.rakeTN.size());
    if (all || !(t.decks == d.decks)) m.set_decks(static_cast<decltype(m.decks())>(t.decks));
    if (all || !(t.ffMaxEntries == d.ffMaxEntries)) m.set_ffmaxentries(static_cast<decltype(m.ffmaxentries())>(t.ffMaxEntries));
    if (all || !(t.ffOccupancy == d.ffOccupancy)) m.set_ffoccupancy(static_cast<decltype(m.ffoccupancy())>(t.ffOccupancy));
    if (all || !(t.ffMinPlayers == d.ffMinPlayers)) m.set_ffminplayers(static_cast<decltype(m.ffminplayers())>(t.ffMinPlayers));
    if (all || !(t.useGroupActivityFilter == d.useGroupActivityFilter)) m.set_usegroupactivityfilter(static_cast<decltype(m.usegroupactivityfilter())>(t.useGroupActivityFilter));
    if (all || !(t.style == d.style)) m.set_style(t.style.c_str(), t.style.size());
    if (all || !(t.isClubTable == d.isClubTable)) m.set_isclubtable(static_cast<decltype(m.isclubtable())>(t.isClubTable));
    if (all || !(t.needClubOwnerConfirm == d.needClubOwnerConfirm)) m.set_needclubownerconfirm(static_cast<decltype(m.needclubownerconfirm())>(t.needClubOwnerConfirm));
    if (all || !(t.club == d.club)) m.set_club(static_cast<decltype(m.club())>(t.club));
    if (all || !(t.playTimeLimit == d.playTimeLimit)) m.set_playtimelimit(static_cast<decltype(m.playtimelimit())>(t.playTimeLimit));
    if (all || !(t.minBuyinAmount == d.minBuyinAmount)) m.set_minbuyinamount(static_cast<decltype(m.minbuyinamount())>(t.minBuyinAmount));
    if (all || !(t.maxBuyinAmount == d.maxBuyinAmount)) m.set_maxbuyinamount(static_cast<decltype(m.maxbuyinamount())>(t.maxBuyinAmount));
    if (all || !(t.mixedGameTypeName == d.mixedGameTypeName)) m.set_mixedgametypename(t.mixedGameTypeName.c_str(), t.mixedGameTypeName.size());
    if (all || !(t.cashTableName == d.cashTableName)) m.set_cashtablename(t.cashTableName.c_str(), t.cashTableName.size());
    if (all || !(t.ipRestrictionMode == d.ipRestrictionMode)) m.set_iprestrictionmode(static_cast<decltype(m.iprestrictionmode())>(t.ipRestrictionMode));
    if (all || !(t.gpsRestrictionMode == d.gpsRestrictionMode)) m.set_gpsrestrictionmode(static_cast<decltype(m.gpsrestrictionmode())>(t.gpsRestrictionMode));
    if (all || !(t.watchersWriteToChatMode == d.watchersWriteToChatMode)) m.set_watcherswritetochatmode(static_cast<decltype(m.watcherswritetochatmode())>(t.watchersWriteToChatMode));
    if (all || !(t.useFixedRake == d.useFixedRake)) m.set_usefixedrake(static_cast<decltype(m.usefixedrake())>(t.useFixedRake));
    if (all || !(t.fixedRakePart == d.fixedRakePart)) m.set_fixedrakepart(static_cast<decltype(m.fixedrakepart())>(t.fixedRakePart));
    if (all || !(t.fixedRakeCap == d.fixedRakeCap)) m.set_fixedrakecap(static_cast<decltype(m.fixedrakecap())>(t.fixedRakeCap));
    if (all || !(t.useFixedRakePerHand == d.useFixedRakePerHand)) m.set_usefixedrakeperhand(static_cast<decltype(m.usefixedrakeperhand())>(t.useFixedRakePerHand));
    if (all || !(t.fixedRakePerHandValue == d.fixedRakePerHandValue)) m.set_fixedrakeperhandvalue(static_cast<decltype(m.fixedrakeperhandvalue())>(t.fixedRakePerHandValue));
    if (all || !(t.chineseContinuousPlay == d.chineseContinuousPlay)) m.set_chinesecontinuousplay(static_cast<decltype(m.chinesecontinuousplay())>(t.chineseContinuousPlay));
    if (all || !(t.expectingStopStamp == d.expectingStopStamp)) m.set_expectingstopstamp(t.expectingStopStamp.c_str(), t.expectingStopStamp.size());
    if (all || !(t.isAutoResumedByNumPlayers == d.isAutoResumedByNumPlayers)) m.set_isautoresumedbynumplayers(static_cast<decltype(m.isautoresumedbynumplayers())>(t.isAutoResumedByNumPlayers));
    if (all || !(t.autoResumedNumPlayers == d.autoResumedNumPlayers)) m.set_autoresumednumplayers(static_cast<decltype(m.autoresumednumplayers())>(t.autoResumedNumPlayers));
    if (all || !(t.runItTwiceMode == d.runItTwiceMode)) m.set_runittwicemode(static_cast<decltype(m.runittwicemode())>(t.runItTwiceMode));
    if (all || !(t.balancedMode == d.balancedMode)) m.set_balancedmode(static_cast<decltype(m.balancedmode())>(t.balancedMode));
    if (all || !(t.rummyCardsOnHand == d.rummyCardsOnHand)) m.set_rummycardsonhand(static_cast<decltype(m.rummycardsonhand())>(t.rummyCardsOnHand));
    if (all || !(t.rummyNumDeals == d.rummyNumDeals)) m.set_rummynumdeals(static_cast<decltype(m.rummynumdeals())>(t.rummyNumDeals));
    if (all || !(t.rabbitHuntingPrice == d.rabbitHuntingPrice)) m.set_rabbithuntingprice(static_cast<decltype(m.rabbithuntingprice())>(t.rabbitHuntingPrice));
    if (all || !(t.rummyPoolType == d.rummyPoolType)) m.set_rummypooltype(static_cast<decltype(m.rummypooltype())>(t.rummyPoolType));
    if (all || !(t.tbtRakeSchema == d.tbtRakeSchema)) m.set_tbtrakeschema(static_cast<decltype(m.tbtrakeschema())>(t.tbtRakeSchema));
    if (all || !(t.gameAnteType == d.gameAnteType)) m.set_gameantetype(static_cast<decltype(m.gameantetype())>(t.gameAnteType));
    if (all || !(t.prizeDealJackpotType == d.prizeDealJackpotType)) m.set_prizedealjackpottype(static_cast<decltype(m.prizedealjackpottype())>(t.prizeDealJackpotType));
    if (all || !(t.jackpotBankId == d.jackpotBankId)) m.set_jackpotbankid(static_cast<decltype(m.jackpotbankid())>(t.jackpotBankId));
    if (all || !(t.vpipMinValue == d.vpipMinValue)) m.set_vpipminvalue(static_cast<decltype(m.vpipminvalue())>(t.vpipMinValue));
    if (all || !(t.vpipMinHands == d.vpipMinHands)) m.set_vpipminhands(static_cast<decltype(m.vpipminhands())>(t.vpipMinHands));
    if (all || !(t.numOfTables == d.numOfTables)) m.set_numoftables(static_cast<decltype(m.numoftables())>(t.numOfTables));
    if (all || !(t.callTimeSec == d.callTimeSec)) m.set_calltimesec(static_cast<decltype(m.calltimesec())>(t.callTimeSec));
    if (all || !(t.freezeCallTimeSec == d.freezeCallTimeSec)) m.set_freezecalltimesec(static_cast<decltype(m.freezecalltimesec())>(t.freezeCallTimeSec));
    if (all || !(t.freezeCallTimeThresholdSec == d.freezeCallTimeThresholdSec)) m.set_freezecalltimethresholdsec(static_cast<decltype(m.freezecalltimethresholdsec())>(t.freezeCallTimeThresholdSec));
    if (all || !(t.callBreakNumRounds == d.callBreakNumRounds)) m.set_callbreaknumrounds(static_cast<decltype(m.callbreaknumrounds())>(t.callBreakNumRounds));
    if (all || !(t.callBreakSecondWinnerPrizePart == d.callBreakSecondWinnerPrizePart)) m.set_callbreaksecondwinnerprizepart(static_cast<decltype(m.callbreaksecondwinnerprizepart())>(t.callBreakSecondWinnerPrizePart));
    if (all || !(t.plrs == d.plrs)) m.set_plrs(static_cast<decltype(m.plrs())>(t.plrs));
    if (all || !(t.cash1 == d.cash1)) m.set_cash1(static_cast<decltype(m.cash1())>(t.cash1));
    if (all || !(t.cash2 == d.cash2)) m.set_cash2(static_cast<decltype(m.cash2())>(t.cash2));
    if (all || !(t.cash3 == d.cash3)) m.set_cash3(static_cast<decltype(m.cash3())>(t.cash3));
    if (all || !(t.chDisabled == d.chDisabled)) m.set_chdisabled(static_cast<decltype(m.chdisabled())>(t.chDisabled));
    if (all || !(t.paused == d.paused)) m.set_paused(static_cast<decltype(m.paused())>(t.paused));
    if (all || !(t.adminPaused == d.adminPaused)) m.set_adminpaused(static_cast<decltype(m.adminpaused())>(t.adminPaused));
    if (all || !(t.handsPerHour == d.handsPerHour)) m.set_handsperhour(static_cast<decltype(m.handsperhour())>(t.handsPerHour));
    if (all || !(t.avgPot == d.avgPot)) m.set_avgpot(static_cast<decltype(m.avgpot())>(t.avgPot));
    if (all || !(t.numAwaitingPlrs == d.numAwaitingPlrs)) m.set_numawaitingplrs(static_cast<decltype(m.numawaitingplrs())>(t.numAwaitingPlrs));
    if (all || !(t.gameServerId == d.gameServerId)) m.set_gameserverid(static_cast<decltype(m.gameserverid())>(t.gameServerId));
    if (all || !(t.doneAutoResumeByNumPlayers == d.doneAutoResumeByNumPlayers)) m.set_doneautoresumebynumplayers(static_cast<decltype(m.doneautoresumebynumplayers())>(t.doneAutoResumeByNumPlayers));
    if (all || !(t.doneManualResume == d.doneManualResume)) m.set_donemanualresume(static_cast<decltype(m.donemanualresume())>(t.doneManualResume));
    if (all || !(t.resumeStamp == d.resumeStamp)) m.set_resumestamp(t.resumeStamp.c_str(), t.resumeStamp.size());
    if (all || !(t.rummyPrizePool == d.rummyPrizePool)) m.set_rummyprizepool(static_cast<decltype(m.rummyprizepool())>(t.rummyPrizePool));
    if (all || !(t.tableState == d.tableState)) m.set_tablestate(static_cast<decltype(m.tablestate())>(t.tableState));
    if (all || !(t.numRemainingBatch == d.numRemainingBatch)) m.set_numremainingbatch(static_cast<decltype(m.numremainingbatch())>(t.numRemainingBatch));
    if (all || !(t.secPerMove == d.secPerMove)) m.set_secpermove(static_cast<decltype(m.secpermove())>(t.secPerMove));
    if (all || !(t.secTimeBank == d.secTimeBank)) m.set_sectimebank(static_cast<decltype(m.sectimebank())>(t.secTimeBank));
    if (all || !(t.gaFlags == d.gaFlags)) m.set_gaflags(static_cast<decltype(m.gaflags())>(t.gaFlags));
    for (const std::uint32_t activity : t.gactivities) m.add_gactivities(activity);
    for (const auto& attribute : t.getAttributes()) {
        tvlbench::Attribute* a = m.add_attributes();
        a->set_name(attribute.first.c_str(), attribute.first.size());
        a->set_value(attribute.second.c_str(), attribute.second.size());
    }
}

const std::string& protoBytes(bool dense) {
    static std::string bytes[2];
    std::string& cached = bytes[dense ? 1 : 0];
    if (cached.empty()) {
        tvlbench::TablesList list;
        for (const Poker::CTableInfo& table : tablesOf(dense)) fillProto(*list.add_tables(), table, dense);
        list.SerializeToString(&cached);
    }
    return cached;
}

std::shared_ptr<Poker::CMessage> decode(const std::string& bytes) {
    Poker::CInStream stream(bytes.data(), bytes.size(), kVersion);
    auto message = Poker::CMessageFactory::instance().readMessage(nullptr, stream);
    if (stream.hasError()) throw std::runtime_error("TablesList did not decode");
    return message;
}

void countBytes(benchmark::State& state, const std::string& bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
    state.counters["tables"] = kTables;
    state.counters["wire bytes"] = static_cast<double>(bytes.size());
}

void BM_MemcpyBaseline(benchmark::State& state) {
    const std::string& bytes = listBytes(state.range(0) != 0);
    std::vector<char> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    countBytes(state, bytes);
}
BENCHMARK(BM_MemcpyBaseline)->Arg(0)->Arg(1);

void BM_DecodeTablesList(benchmark::State& state) {
    const std::string& bytes = listBytes(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(decode(bytes));
    countBytes(state, bytes);
}
BENCHMARK(BM_DecodeTablesList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The list moved from the message into the store, as a caller that owns the
// message does.
void BM_DecodeAndApplyTablesList(benchmark::State& state) {
    const std::string& bytes = listBytes(state.range(0) != 0);
    Poker::cdm::CTablesStore store(nullptr);
    for (auto _ : state) {
        const auto message = decode(bytes);
        auto& tables =
            message->getHolder<Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>>("tables")
                .getValue();
        store.applyTables(std::move(tables), 'H', false);
    }
    countBytes(state, bytes);
}
BENCHMARK(BM_DecodeAndApplyTablesList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The path the lobby handler takes: the message is shared with the window's
// notifications, so the store shares the records it keeps with it, reading
// the digests the list's reader gathered rather than the entries (the
// previous list's message goes when its last record is replaced). In this
// steady stream each list is read into the storage of the list freed while
// the one before it was applied.
void BM_DecodeAndApplyTablesListShared(benchmark::State& state) {
    const std::string& bytes = listBytes(state.range(0) != 0);
    Poker::cdm::CTablesStore store(nullptr);
    for (auto _ : state) {
        const std::shared_ptr<const Poker::CMessage> message = decode(bytes);
        const auto& tables = Poker::cdm::recordListField<Poker::CTableInfo>(*message, "tables");
        store.applySharedTables(std::shared_ptr<const std::vector<Poker::CTableInfo>>(message, &tables), 'H', false,
                                Poker::cdm::recordListDigests<Poker::CTableInfo>(*message, "tables"));
    }
    countBytes(state, bytes);
}
BENCHMARK(BM_DecodeAndApplyTablesListShared)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The apply of the path above alone: each list is decoded with the clock
// stopped (into the storage the list before the last one left, as above),
// then applied, which frees the list it replaces.
void BM_ApplySharedTablesList(benchmark::State& state) {
    const std::string& bytes = listBytes(state.range(0) != 0);
    Poker::cdm::CTablesStore store(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<const Poker::CMessage> message = decode(bytes);
        const auto& tables = Poker::cdm::recordListField<Poker::CTableInfo>(*message, "tables");
        const auto* digests = Poker::cdm::recordListDigests<Poker::CTableInfo>(*message, "tables");
        std::shared_ptr<const std::vector<Poker::CTableInfo>> list(std::move(message), &tables);
        state.ResumeTiming();
        store.applySharedTables(list, 'H', false, digests);
    }
    countBytes(state, bytes);
}
BENCHMARK(BM_ApplySharedTablesList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The store copying the records it keeps out of a list it must leave whole
// (the form before records were shared).
void BM_DecodeAndApplyTablesListCopied(benchmark::State& state) {
    const std::string& bytes = listBytes(state.range(0) != 0);
    Poker::cdm::CTablesStore store(nullptr);
    for (auto _ : state) {
        const auto message = decode(bytes);
        store.applyTables(Poker::cdm::recordListField<Poker::CTableInfo>(*message, "tables"), 'H', false);
    }
    countBytes(state, bytes);
}
BENCHMARK(BM_DecodeAndApplyTablesListCopied)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 10,000 records made with their defaults in a reserved vector and dropped,
// reading no byte (beside the bytes of one record and of protobuf's message
// for a table): what a decode into new storage pays before any field.
void BM_TableRecordsMadeAndDropped(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Poker::CTableInfo> tables;
        tables.reserve(kTables);
        for (int i = 0; i < kTables; ++i) tables.emplace_back();
        benchmark::DoNotOptimize(tables.data());
    }
    state.counters["record bytes"] = sizeof(Poker::CTableInfo);
    state.counters["protobuf message bytes"] = sizeof(tvlbench::Table);
}
BENCHMARK(BM_TableRecordsMadeAndDropped)->Unit(benchmark::kMillisecond);

// The same tables as a proto2 message, parsed into a fresh message each time
// (its 10,000 table messages made and freed each time, in memory the
// allocator hands back warm from the last round).
void BM_ProtobufDecodeTablesList(benchmark::State& state) {
    const std::string& bytes = protoBytes(state.range(0) != 0);
    for (auto _ : state) {
        tvlbench::TablesList list;
        if (!list.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(list.tables_size());
    }
    countBytes(state, bytes);
}
BENCHMARK(BM_ProtobufDecodeTablesList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same, parsed into one message kept across rounds, as a lobby that
// keeps its list message would: ParseFromArray clears it first, and the
// cleared table messages of the last round are parsed over again (protobuf
// keeps them for reuse), so nothing is allocated in the steady state and the
// storage read into is the one the last round wrote.
void BM_ProtobufDecodeTablesListReused(benchmark::State& state) {
    const std::string& bytes = protoBytes(state.range(0) != 0);
    tvlbench::TablesList list;
    for (auto _ : state) {
        if (!list.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(list.tables_size());
    }
    countBytes(state, bytes);
}
BENCHMARK(BM_ProtobufDecodeTablesListReused)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
