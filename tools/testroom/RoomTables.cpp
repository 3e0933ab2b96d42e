#include "RoomTables.h"

#include <chrono>
#include <cstdio>
#include <istream>

#include "cdm/MessageFields.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/OfferRecords.h"
#include "common/records/TablePlayerRecords.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace testroom {

using tvl::base::CStringUtf8;
using cdm::fieldValue;
using cdm::setField;

namespace {

// The twelve default tables: id, kind, bots.
struct CDefaultTable {
    std::uint32_t id;
    const char* kind;
    std::uint32_t bots;
};

const CDefaultTable kDefaultTables[] = {
    {1, "nl6", 5},  {2, "nl9", 5}, {3, "plo", 4},  {4, "stud", 4},  {5, "nl6", 3},  {6, "nl6", 2},
    {7, "nl9", 4},  {8, "plo", 2}, {9, "stud", 3}, {10, "nl6", 4}, {11, "plo", 5}, {12, "stud", 2},
};

// Answer codes of the game requests: 0 taken, 1 refused (the text says why).
constexpr std::int32_t kAccepted = 0;
constexpr std::int32_t kRefused = 1;

std::shared_ptr<CMessage> create(const char* type) {
    return CMessageFactory::instance().createInstance(CStringUtf8(type));
}

}  // namespace

bool CGameScript::parse(const std::string& word, std::istream& rest) {
    if (word == "seed") {
        rest >> seed;
    } else if (word == "table") {
        std::uint32_t id = 0, bots = 0;
        std::string kind;
        rest >> id >> kind >> bots;
        if (id == 0) throw tvl::base::ELogicError("testroom: a table needs an id above 0");
        tables.push_back(CTableSetup::ofKind(kind, id, bots));
    } else if (word == "table-options") {
        // "table-options ID FLAGS RUN-IT-TWICE-MODE": the flags in hex; the
        // mode one character, '_' for none.
        std::uint32_t id = 0;
        std::string flags, mode;
        rest >> id >> flags >> mode;
        for (CTableSetup& table : tables) {
            if (table.id != id) continue;
            table.tableFlags = static_cast<std::uint32_t>(std::stoul(flags, nullptr, 16));
            if (!mode.empty()) table.runItTwiceMode = mode[0];
        }
    } else if (word == "seat-at-login") {
        rest >> seatAtLoginTable >> seatAtLoginSeat;
        if (!(rest >> seatAtLoginChips)) seatAtLoginChips = 0;
    } else if (word == "action-clock") {
        rest >> timing.actionClockMs;
    } else if (word == "hand-pause") {
        rest >> timing.handPauseMs;
    } else if (word == "sit-out-seconds") {
        rest >> timing.sitOutSeconds;
    } else if (word == "bot-delay") {
        rest >> timing.botDelayMs;
    } else if (word == "bot-refill") {
        std::string value;
        rest >> value;
        timing.refillBots = value != "off";
    } else if (word == "offer") {
        std::string kind;
        COfferScript offer;
        rest >> kind >> offer.table >> offer.seat >> offer.delayMs;
        if (kind != "insurance" && kind != "run-it-twice")
            throw tvl::base::ELogicError("testroom: an offer is of insurance or run-it-twice");
        offer.insurance = kind == "insurance";
        std::uint32_t timeout = 0;
        if (rest >> timeout) offer.timeoutSeconds = timeout;
        long long pot = 0;
        if (rest >> pot) offer.pot = pot;
        offers.push_back(offer);
    } else {
        return false;
    }
    return true;
}

void CGameScript::complete() {
    if (!tables.empty()) return;
    for (const CDefaultTable& row : kDefaultTables) tables.push_back(CTableSetup::ofKind(row.kind, row.id, row.bots));
}

CRoomTables::CRoomTables(const CGameScript& script) : m_script(script) {
    m_script.complete();
    // The seat a player is to be given at log-in is not filled with a bot
    // first, or the player would land on another seat than the script says.
    for (CTableSetup& setup : m_script.tables) {
        if (setup.id == m_script.seatAtLoginTable) setup.playerSeat = m_script.seatAtLoginSeat;
    }
    for (const CTableSetup& setup : m_script.tables)
        m_tables[setup.id] = std::make_unique<CDealerTable>(setup, m_script.seed, m_script.timing,
                                                            [this] { return ++m_lastGameId; });
}

CRoomTables::~CRoomTables() = default;

std::int64_t CRoomTables::now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

CDealerTable* CRoomTables::table(std::uint32_t tableId) {
    const auto it = m_tables.find(tableId);
    return it == m_tables.end() ? nullptr : it->second.get();
}

void CRoomTables::addClient(ClientKey key, std::deque<std::shared_ptr<CMessage>>* out) {
    m_viewers[key].out = out;
}

void CRoomTables::removeClient(ClientKey key) { m_viewers.erase(key); }

void CRoomTables::loggedIn(ClientKey key, std::uint32_t playerId, const std::string& nick) {
    CViewer& viewer = m_viewers[key];
    viewer.playerId = playerId;
    viewer.nick = nick;
    if (m_script.seatAtLoginTable == 0) return;
    CDealerTable* t = table(m_script.seatAtLoginTable);
    if (!t) {
        std::fprintf(stderr, "testroom: seat-at-login names no table %u\n", m_script.seatAtLoginTable);
        return;
    }
    if (t->seatOf(playerId) < 0) {
        const std::int64_t chips = m_script.seatAtLoginChips > 0 ? m_script.seatAtLoginChips : t->setup().buyIn;
        std::string why = t->sitDown(playerId, nick, m_script.seatAtLoginSeat, chips, now());
        if (!why.empty()) why = t->sitDown(playerId, nick, -1, chips, now());  // the seat named was taken
        if (!why.empty()) {
            std::fprintf(stderr, "testroom: seat-at-login refused: %s\n", why.c_str());
            return;
        }
    }
    watch(viewer, t->setup().id);
}

void CRoomTables::reply(CViewer& viewer, const std::shared_ptr<CMessage>& message, std::uint32_t srcMsgId) {
    if (message->getType().hasField("srcMsgId")) setField(*message, "srcMsgId", static_cast<unsigned int>(srcMsgId));
    viewer.out->push_back(message);
}

void CRoomTables::result(CViewer& viewer, std::uint32_t srcMsgId, std::int32_t code, const std::string& text) {
    std::shared_ptr<CMessage> answer = create("Result");
    setField(*answer, "resultCode", static_cast<int>(code));
    setField(*answer, "text", CStringUtf8(text.c_str()));
    reply(viewer, answer, srcMsgId);
}

void CRoomTables::watch(CViewer& viewer, std::uint32_t tableId) {
    if (viewer.tables.insert(tableId).second) {
        viewer.opened.insert(tableId);
        viewer.watchingSince[tableId] = now();
    }
}

void CRoomTables::sendDueOffers(CViewer& viewer, std::int64_t at) {
    for (std::size_t i = 0; i < m_script.offers.size(); ++i) {
        const COfferScript& offer = m_script.offers[i];
        const auto since = viewer.watchingSince.find(offer.table);
        if (viewer.offersSent.count(i) || !viewer.tables.count(offer.table) || since == viewer.watchingSince.end() ||
            at - since->second < offer.delayMs)
            continue;
        viewer.offersSent.insert(i);
        // The offer shows the seat ahead with the two cards that beat it.
        CCards outs;
        outs.push_back(12);
        outs.push_back(25);
        std::shared_ptr<CMessage> message;
        if (offer.insurance) {
            CInsuranceOffer record(offer.seat, 0, offer.pot, outs, offer.pot / 5, 0.5);
            record.timeout = offer.timeoutSeconds;
            record.bet = offer.pot / 5;
            message = create("InsuranceOffer");
            cdm::setRecordField(*message, "offer", record);
        } else {
            CRunItTwiceOffer record(offer.seat, offer.pot, outs);
            record.timeout = offer.timeoutSeconds;
            message = create("RunItTwiceOffer");
            cdm::setRecordField(*message, "offer", record);
        }
        setField(*message, "tableId", static_cast<unsigned int>(offer.table));
        viewer.out->push_back(message);
    }
}

void CRoomTables::sendState(CViewer& viewer, const CDealerTable& /*table*/, const CDealerUpdate& update) {
    std::shared_ptr<CMessage> message = create("GameState");
    cdm::setRecordField(*message, "gameState", viewOf(update, viewer.playerId));
    for (const CAnimationEvent& e : update.events) cdm::addRecordListItem(*message, "events", e);
    viewer.out->push_back(message);
}

std::shared_ptr<CMessage> CRoomTables::tableState(const CDealerTable& table, std::uint32_t srcMsgId) const {
    std::shared_ptr<CMessage> message = create("TableState");
    setField(*message, "srcMsgId", static_cast<unsigned int>(srcMsgId));
    setField(*message, "tableId", static_cast<unsigned int>(table.setup().id));
    setField(*message, "isRealTable", true);
    for (const CTablePlayerInfo& p : table.players()) cdm::addRecordListItem(*message, "seats", p);
    return message;
}

bool CRoomTables::answer(ClientKey key, const CMessage& message) {
    const auto found = m_viewers.find(key);
    if (found == m_viewers.end()) return false;
    CViewer& viewer = found->second;
    const std::string type = message.getType().getName().c_str();
    const std::uint32_t id = message.getId();
    const auto tableOf = [&]() { return table(fieldValue<unsigned int>(message, "tableId")); };

    if (type == "GetTablesList") {
        const int gameType = fieldValue<int>(message, "gameType");
        std::shared_ptr<CMessage> list = create("TablesList");
        for (const auto& entry : m_tables) {
            const CTableInfo info = entry.second->tableInfo();
            if (gameType == 0 || info.GT == gameType) cdm::addRecordListItem(*list, "tables", info);
        }
        reply(viewer, list, id);
        return true;
    }
    if (type == "GetPlayerTablesByPlayerId" || type == "GetPlayerTables") {
        const std::uint32_t playerId = fieldValue<unsigned int>(message, "playerId");
        std::shared_ptr<CMessage> list = create("PlayerTables");
        setField(*list, "playerId", static_cast<unsigned int>(playerId));
        for (const auto& entry : m_tables) {
            if (entry.second->seatOf(playerId) < 0) continue;
            cdm::addRecordListItem(*list, "tables", entry.second->tableInfo());
            cdm::addListItem(*list, "playerEntryIdxs", 0u);
        }
        reply(viewer, list, id);
        return true;
    }
    if (type == "ClientPlayNowRequest") {
        // Play now: the first table where the player does not sit and a seat
        // is free; the client opens it and takes the seat itself.
        std::shared_ptr<CMessage> found = create("ClientPlayNowResponse");
        bool seated = false;
        for (const auto& entry : m_tables) {
            const CDealerTable& t = *entry.second;
            const std::int32_t seat = t.firstFreeSeat();
            if (seat < 0 || t.seatOf(viewer.playerId) >= 0) continue;
            CTableSeat place;
            place.tableId = t.setup().id;
            place.seatIdx = static_cast<std::uint64_t>(seat);
            place.buyInAmount = t.setup().buyIn;
            cdm::addRecordListItem(*found, "tableSeats", place);
            seated = true;
            break;
        }
        setField(*found, "success", seated);
        if (!seated) setField(*found, "text", CStringUtf8("no free seat"));
        reply(viewer, found, id);
        return true;
    }
    if (type == "SelectTable" || type == "SubscribeTable" || type == "GetTableState") {
        CDealerTable* t = tableOf();
        if (!t) {
            result(viewer, id, kRefused, "no such table");
            return true;
        }
        if (type == "GetTableState") {
            reply(viewer, tableState(*t, id), id);
            return true;
        }
        if (type == "SelectTable") {
            std::shared_ptr<CMessage> go = create("GoToTable");
            cdm::setRecordField(*go, "info", t->tableInfo());
            setField(*go, "seatIdx", static_cast<int>(t->seatOf(viewer.playerId)));
            // The entry the player opens the table with (a further entry at
            // a fast-fold table re-enters with its own index).
            setField(*go, "playerEntryIdx", fieldValue<unsigned int>(message, "playerEntryIdx"));
            reply(viewer, go, id);
        } else {
            result(viewer, id, kAccepted, "");
        }
        watch(viewer, t->setup().id);
        return true;
    }
    if (type == "LeaveTable" || type == "LeaveTableWithoutUnsubsribe") {
        CDealerTable* t = tableOf();
        if (t) {
            t->standUp(viewer.playerId, now());
            if (type == "LeaveTable") viewer.tables.erase(t->setup().id);
        }
        result(viewer, id, kAccepted, "");
        return true;
    }
    // A seat is kept for the player while he buys in: accepted while the
    // table has the seat free; the buy-in range is the table's buy-in up to
    // four times it, kept for a minute.
    if (type == "ReserveSeat") {
        CDealerTable* t = tableOf();
        const int seat = fieldValue<int>(message, "seatIdx");
        const bool free = t != nullptr && seat >= 0 && t->firstFreeSeat() >= 0 && t->seatOf(viewer.playerId) < 0;
        result(viewer, id, free ? kAccepted : kRefused, free ? "" : "seat not free");
        return true;
    }
    if (type == "UnreserveSeat") {
        result(viewer, id, kAccepted, "");
        return true;
    }
    if (type == "TableSitDownBuyInRangeRequest") {
        CDealerTable* t = tableOf();
        if (!t) {
            result(viewer, id, kRefused, "no such table");
            return true;
        }
        std::shared_ptr<CMessage> range = create("SitDownBuyInRangeResponse");
        setField(*range, "minAmount", static_cast<long long>(t->setup().buyIn));
        setField(*range, "maxAmount", static_cast<long long>(t->setup().buyIn * 4));
        setField(*range, "secondsRangeValid", 60u);
        reply(viewer, range, id);
        return true;
    }
    if (type == "SitDown") {
        CDealerTable* t = tableOf();
        if (!t) {
            result(viewer, id, kRefused, "no such table");
            return true;
        }
        if (viewer.playerId == 0) {
            result(viewer, id, kRefused, "not logged in");
            return true;
        }
        // A sit-down of a player who holds a seat there adds money to it.
        if (t->seatOf(viewer.playerId) >= 0) {
            const std::string why = t->addCash(viewer.playerId, fieldValue<long long>(message, "cash"));
            result(viewer, id, why.empty() ? kAccepted : kRefused, why);
            return true;
        }
        std::int64_t cash = fieldValue<long long>(message, "cash");
        if (cash == 0) cash = t->setup().buyIn;
        watch(viewer, t->setup().id);
        const std::string why =
            t->sitDown(viewer.playerId, viewer.nick, fieldValue<int>(message, "seatIdx"), cash, now());
        result(viewer, id, why.empty() ? kAccepted : kRefused, why);
        return true;
    }
    if (type == "PlayEx" || type == "Play") {
        CDealerTable* t = tableOf();
        const std::string why = !t ? std::string("no such table")
                                   : viewer.playerId == 0
                                         ? std::string("not logged in")
                                         : fieldValue<int>(message, "action") == CDealerTable::kChinesePlay
                                               ? t->playCards(viewer.playerId, CDealerTable::kChinesePlay,
                                                              cdm::listField<int>(message, "cardIndexes"), now())
                                               : t->play(viewer.playerId, fieldValue<int>(message, "action"),
                                                         fieldValue<long long>(message, "funds"), now());
        if (!why.empty() && t)
            std::fprintf(stderr, "testroom: table %u game %u: action %d (%lld) of player %u refused: %s\n",
                         t->setup().id, t->gameId(), fieldValue<int>(message, "action"),
                         static_cast<long long>(fieldValue<long long>(message, "funds")), viewer.playerId, why.c_str());
        result(viewer, id, why.empty() ? kAccepted : kRefused, why);
        return true;
    }
    // Player commands and insurance decisions are taken at a known table;
    // sitting out at the next hand (47) and taking it back (48) change the
    // seat of a player seated there.
    if (type == "PlayerCommand" || type == "InsuranceDecision") {
        CDealerTable* t = tableOf();
        if (t && type == "PlayerCommand" && viewer.playerId != 0) {
            const int command = fieldValue<int>(message, "command");
            if (command == 47 || command == 48) t->sitOutNextHand(viewer.playerId, command == 47, now());
        }
        result(viewer, id, t ? kAccepted : kRefused, t ? "" : "no such table");
        return true;
    }
    if (type == "GoToAway" || type == "ReturnFromAway") {
        CDealerTable* t = tableOf();
        // The seated player's seat follows; anyone else is only answered.
        if (t) t->setAway(viewer.playerId, type == "GoToAway", now());
        result(viewer, id, t ? kAccepted : kRefused, t ? "" : "no such table");
        return true;
    }
    return false;
}

void CRoomTables::poll() {
    const std::int64_t at = now();
    for (auto& entry : m_tables) {
        CDealerTable& t = *entry.second;
        try {
            t.tick(at);
        } catch (const std::exception& e) {
            // One table's fault stops neither the room nor the other tables.
            std::fprintf(stderr, "testroom: table %u: %s\n", entry.first, e.what());
        }
        const std::vector<CDealerUpdate> updates = t.takeUpdates();
        for (auto& v : m_viewers) {
            CViewer& viewer = v.second;
            if (!viewer.tables.count(entry.first)) continue;
            if (viewer.opened.erase(entry.first) && updates.empty() && t.current().state.gameId != 0) {
                // A viewer arriving in the middle of a hand gets the table as
                // it is, without the events that led there.
                CDealerUpdate now = t.current();
                now.events.clear();
                sendState(viewer, t, now);
            }
            for (const CDealerUpdate& update : updates) sendState(viewer, t, update);
        }
        t.takeFinishedHands();
        for (auto& v : m_viewers) sendDueOffers(v.second, at);
        if (t.takeSeatingChanged()) {
            // Every logged-in connection's lobby follows the seats taken.
            for (auto& v : m_viewers)
                if (v.second.playerId != 0) v.second.out->push_back(tableState(t, 0));
        }
    }
}

}  // namespace testroom
}  // namespace Poker
