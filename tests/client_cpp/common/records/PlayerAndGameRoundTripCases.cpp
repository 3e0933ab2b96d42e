// Players, table players and seats, table events, servers, participations,
// games and their end callbacks, tickets, options, lobby statistics and
// player limits.

#include "RoundTripSupport.h"
#include "common/records/AccountRecords.h"
#include "common/records/GameSummaryRecords.h"
#include "common/records/ParticipationRecords.h"
#include "common/records/PlayerRecords.h"
#include "common/records/TableEventRecords.h"
#include "common/records/TablePlayerRecords.h"

using namespace Poker;

namespace rectest {

namespace {

// One attribute only: several would travel in the hash map's own order.
void setOneAttribute(CAttributesMixin& attributes, std::uint32_t seed) {
    attributes.clearAttributes();
    attributes.setAttribute("tag2", tvl::base::CStringUtf8::fromUInt32(seed * 11, 10));
}

void fillTablePlayer(CTablePlayerInfo& p, std::uint32_t seed) {
    CTablePlayerInfo::headLayout().fillSample(&p, seed);
    CTablePlayerInfo::tailLayout().fillSample(&p, seed + 7);
    p.stickers = {seed, 70000 + seed, seed};  // a vector: order and repeats kept
    setOneAttribute(p, seed);
}

void fillCards(CCardsSet& set, std::uint32_t seed) {
    set = CCards{static_cast<int>(seed), -1, 51, 52};
    set.setValues({1, 2});
}

void fillCallbackParticipation(CGameDoneCallbackParticipation& p, std::uint32_t seed) {
    CGameDoneCallbackParticipation::headLayout().fillSample(&p, seed);
    CGameDoneCallbackParticipation::middleLayout().fillSample(&p, seed + 1);
    CGameDoneCallbackParticipation::tailLayout().fillSample(&p, seed + 2);
    fillCards(p.highComb, seed);
    p.cards = CCards{static_cast<int>(seed) + 4, 8};
}

}  // namespace

std::vector<RecordCase> playerAndGameRecordCases() {
    std::vector<RecordCase> cases;

    RecordCase light = declared<CPlayerInfoLight>("CPlayerInfoLight");
    cases.push_back(light);

    RecordCase player = make<CPlayerInfo>(
        "CPlayerInfo",
        [](CPlayerInfo& p, std::uint32_t seed) {
            CPlayerInfo::headLayout().fillSample(&p, seed);
            CPlayerInfo::tailLayout().fillSample(&p, seed + 3);
            setOneAttribute(p, seed);
        },
        gatesOf({&CPlayerInfo::headLayout(), &CPlayerInfo::tailLayout()}, {299}));
    player.equal = equality<CPlayerInfo>();
    cases.push_back(player);

    cases.push_back(declared<CPlayerGroupAssignment>("CPlayerGroupAssignment"));
    cases.push_back(declared<CPersonalJackpot>("CPersonalJackpot"));
    cases.push_back(declared<CTableSeat>("CTableSeat"));

    const std::vector<std::uint32_t> tablePlayerGates =
        gatesOf({&CTablePlayerInfo::headLayout(), &CTablePlayerInfo::tailLayout()}, {243, 299});
    cases.push_back(make<CTablePlayerInfo>("CTablePlayerInfo", fillTablePlayer, tablePlayerGates));
    cases.push_back(make<CTablePlayerInfoEx>(
        "CTablePlayerInfoEx",
        [](CTablePlayerInfoEx& p, std::uint32_t seed) {
            fillTablePlayer(p, seed);
            CTablePlayerInfoEx::layout().fillSample(&p, seed);
        },
        tablePlayerGates));
    std::vector<std::uint32_t> clubGates = tablePlayerGates;
    for (std::uint32_t v : CClubTablePlayerInfoEx::layout().gateVersions()) clubGates.push_back(v);
    cases.push_back(make<CClubTablePlayerInfoEx>(
        "CClubTablePlayerInfoEx",
        [](CClubTablePlayerInfoEx& p, std::uint32_t seed) {
            fillTablePlayer(p, seed);
            CTablePlayerInfoEx::layout().fillSample(&p, seed);
            CClubTablePlayerInfoEx::layout().fillSample(&p, seed + 2);
            // One balance: several would travel in the hash map's own order.
            p.clearBalances();
            p.setBalance('R', -3000000000LL - seed);
        },
        clubGates));

    RecordCase event = declared<CTableEvent>("CTableEvent");
    event.equal = equality<CTableEvent>();
    cases.push_back(event);

    RecordCase server = make<CServerInfo>(
        "CServerInfo",
        [](CServerInfo& s, std::uint32_t seed) {
            CServerInfo::layout().fillSample(&s, seed);
            s.gameTypes = {72, 79, -56, static_cast<std::int32_t>(seed)};
        },
        CServerInfo::layout().gateVersions());
    server.equal = equality<CServerInfo>();
    cases.push_back(server);

    cases.push_back(make<CRndBlock>(
        "CRndBlock",
        [](CRndBlock& b, std::uint32_t seed) {
            CRndBlock::TBlock bytes;
            for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * seed + 1);
            b = CRndBlock(bytes);
        },
        {}));

    cases.push_back(make<CParticipationInfo>(
        "CParticipationInfo",
        [](CParticipationInfo& p, std::uint32_t seed) {
            CParticipationInfo::headLayout().fillSample(&p, seed);
            CParticipationInfo::tailLayout().fillSample(&p, seed + 1);
            p.jackpotRakeAmountX100 = -5;  // ten bytes in the variable form
            fillCards(p.cards, seed);
            p.callbreak.resize(2);
            p.callbreak[0].pointsX10 = -45;
            p.callbreak[1].winAmount = 1LL << 40;
            p.callbreak[1].rank = -static_cast<std::int32_t>(seed);
        },
        gatesOf({&CParticipationInfo::headLayout(), &CParticipationInfo::tailLayout()},
                {CallBreakGameResults::VERSION_SEAT_RANK})));

    RecordCase database = declared<CParticipationInfoDataBase>("CParticipationInfoDataBase");
    database.equal = equality<CParticipationInfoDataBase>();
    cases.push_back(database);

    RecordCase game = make<CGameInfo>(
        "CGameInfo",
        [](CGameInfo& g, std::uint32_t seed) {
            CGameInfo::headLayout().fillSample(&g, seed);
            CGameInfo::tailLayout().fillSample(&g, seed + 1);
            g.tableCards = {static_cast<int>(seed), -1, 51};
            g.cardList2 = {52};
            g.cardList3 = std::vector<int>(255, 7);
        },
        gatesOf({&CGameInfo::headLayout(), &CGameInfo::tailLayout()}));
    game.equal = equality<CGameInfo>();
    cases.push_back(game);

    RecordCase callbackParticipation = make<CGameDoneCallbackParticipation>(
        "CGameDoneCallbackParticipation", fillCallbackParticipation,
        gatesOf({&CGameDoneCallbackParticipation::headLayout(), &CGameDoneCallbackParticipation::middleLayout(),
                 &CGameDoneCallbackParticipation::tailLayout()}));
    callbackParticipation.equal = equality<CGameDoneCallbackParticipation>();
    cases.push_back(callbackParticipation);

    RecordCase callback = make<CGameDoneCallback>(
        "CGameDoneCallback",
        [](CGameDoneCallback& c, std::uint32_t seed) {
            CGameDoneCallback::headLayout().fillSample(&c, seed);
            CGameDoneCallback::tailLayout().fillSample(&c, seed + 1);
            fillCards(c.cards, seed);
            c.cardList2 = CCards{-1};
            c.participations.resize(2);
            fillCallbackParticipation(c.participations[0], seed);
            fillCallbackParticipation(c.participations[1], seed + 9);
        },
        gatesOf({&CGameDoneCallback::headLayout(), &CGameDoneCallback::tailLayout(),
                 &CGameDoneCallbackParticipation::tailLayout()}));
    callback.equal = equality<CGameDoneCallback>();
    cases.push_back(callback);

    RecordCase ticket = make<CGrantTicketInfo>(
        "CGrantTicketInfo",
        [](CGrantTicketInfo& t, std::uint32_t seed) {
            CGrantTicketInfo::layout().fillSample(&t, seed);
            t.flags = seed % 2 ? 0x7Fu : 0x2u;
        },
        CGrantTicketInfo::layout().gateVersions());
    ticket.equal = equality<CGrantTicketInfo>();
    cases.push_back(ticket);

    cases.push_back(declared<CHistoryPlayerInTournamentRec>("CHistoryPlayerInTournamentRec"));
    cases.push_back(declared<CPlayerOptionInfo>("CPlayerOptionInfo"));
    cases.push_back(declared<CLobbyStatDetail>("CLobbyStatDetail"));

    RecordCase limits = make<CPlayerLimitsInfo>(
        "CPlayerLimitsInfo",
        [](CPlayerLimitsInfo& l, std::uint32_t seed) {
            l.playerId = 1000 + seed;
            l.moneyType = 'R';
            // Only what the older layout carries, so that equality holds at
            // every version: start and end of type 1, amount and start of the
            // others.
            l.limits[1].start = "2026-01-01 00:00:00";
            l.limits[1].end = "2026-02-01 00:00:00";
            l.limits[6].amount = 100000 + seed;
            l.limits[3].amount = -1;
            l.limits[3].start = "2026-03-01 00:00:00";
        },
        {CPlayerLimitsInfo::kListVersion});
    limits.equal = equality<CPlayerLimitsInfo>();
    cases.push_back(limits);

    RecordCase limitsWide = make<CPlayerLimitsInfo>(
        "CPlayerLimitsInfo list only",
        [](CPlayerLimitsInfo& l, std::uint32_t seed) {
            l.playerId = seed;
            l.limits[7].param = 1LL << 40;  // a type and a member that only the list carries
            l.limits[7].end = "x";
        },
        {});
    cases.push_back(limitsWide);
    return cases;
}

}  // namespace rectest
