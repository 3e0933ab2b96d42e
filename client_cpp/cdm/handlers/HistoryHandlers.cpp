// The player's hand history and the replays of past hands.

#include <map>
#include <memory>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "common/game/CardsSet.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "common/records/GameSummaryRecords.h"
#include "common/records/HistoryRecords.h"
#include "common/records/ParticipationRecords.h"
#include "common/records/ReplayAndBountyRecords.h"
#include "common/records/TableInfo.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_history_handlers {

// A table known only from history: its id, game type 0 and a name when one is known.
Poker::CTableInfo placeholderTable(std::uint32_t tableId, const CStringUtf8* name) {
    Poker::CTableInfo table;
    table.tableId = tableId;
    table.GT = 0;
    if (name)
        table.name = *name;
    return table;
}

}  // namespace detail_history_handlers

namespace dhh = detail_history_handlers;

void CClientDataModel::handleHandsHistory(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    for (const Poker::CHandHistoryRec& record : recordListField<Poker::CHandHistoryRec>(*message, "recs")) {
        m_tables.addHistoryTable(record.gameId, dhh::placeholderTable(record.tableId, &record.tableName));
        m_games.applyHandHistoryRec(record);
    }
}

void CClientDataModel::handleGameReplay(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const Poker::CGameReplayInfo& replay = recordField<Poker::CGameReplayInfo>(*message, "replay");
    if (replay.snapshots.empty())
        return;
    m_tables.addHistoryTable(replay.gameId, replay.tableInfo);
    std::vector<CGames::ReplayEntry> entries;
    for (const Poker::CGameReplayInfo::TSnapshot& snapshot : replay.snapshots)
        entries.emplace_back(std::make_shared<Poker::CClientGameState>(snapshot.first), snapshot.second);
    m_games.loadReplay(replay.gameId, entries);
    auto received = std::make_unique<CNotification>(ntGameReplayReceived, replay.gameId);
    received->setTag(CStringUtf8::fromUInt32(replay.tableInfo.tableId));
    pushNotification(std::move(received));
}

void CClientDataModel::handleHandsListForReplay(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const auto& games = recordListField<Poker::CGameInfo>(*message, "games");
    const auto& pots = listField<long long>(*message, "gamePots");
    if (games.size() != pots.size())
        return;
    std::map<std::uint32_t, std::pair<const Poker::CGameInfo*, long long>> byId;
    for (std::size_t i = 0; i < games.size(); ++i)
        byId[games[i].id] = std::make_pair(&games[i], pots[i]);
    std::map<std::uint32_t, CStringUtf8> names;
    const auto& tableNames =
        message->getHolder<CVecHolder<CStringUtf8, CSerializer<CStringUtf8>>>("tableNames").getValue();
    for (const CStringUtf8& text : tableNames) {
        const std::string whole = text.c_str();
        const std::size_t space = whole.find(' ');
        if (space == std::string::npos)
            continue;
        const std::uint32_t id = static_cast<std::uint32_t>(CStringUtf8(whole.substr(0, space).c_str()).toInt64());
        names[id] = CStringUtf8(whole.substr(space + 1).c_str());
    }
    for (const Poker::CParticipationInfoDataBase& participation :
         recordListField<Poker::CParticipationInfoDataBase>(*message, "participations")) {
        const auto game = byId.find(participation.gId);
        if (game == byId.end())
            continue;
        const Poker::CGameInfo& info = *game->second.first;
        const auto name = names.find(info.tabId);
        m_tables.addHistoryTable(info.id,
                                 dhh::placeholderTable(info.tabId, name == names.end() ? nullptr : &name->second));
        Poker::CHandHistoryRec record;
        record.gameId = info.id;
        record.tableId = info.tabId;
        record.gameType = info.gameType;
        record.gameStart = info.gameStart;
        record.gameEnd = info.gameEnd;
        for (const int card : info.tableCards)
            record.tableCards.addCard(card);
        Poker::parseCardCodes(participation.cards, record.handCards);
        record.playerPot = participation.pot;
        record.tablePot = game->second.second;
        record.replayReady = true;
        m_games.applyHandHistoryRec(record);
    }
}

}  // namespace cdm
}  // namespace Poker
