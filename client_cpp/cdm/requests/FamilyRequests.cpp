// Builders of the request families that do more than fill fields: the club
// and plain forms of tournament and table creation, the table chat lines,
// the lobby chat gate, messages built by the caller, the play-now
// strategy, tournament subscriptions, the replay list, the club list gates and the union updates
// built from the stored union.

#include "cdm/ClientDataModel.h"
#include "cdm/requests/PlayNowStrategy.h"
#include "cdm/requests/RequestHelpers.h"
#include "cdm/requests/RequestSender.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/ClubUnionRecords.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_family_requests {

using requests::CRequestShape;
using requests::EPending;
using requests::EVariant;

tvl::base::logging::CLogger sm_requestsLogger("ClientDM.Requests");

constexpr std::int32_t kChat = 0;
constexpr std::int32_t kGetClubTablesList = 508;
constexpr std::int32_t kGetClubTournamentsList = 560;

const CRequestShape kCreateTournament{"requestCreateTournament", 101, EVariant::untraced, EPending::none, nullptr};
const CRequestShape kCreateTournamentForClub{"requestCreateTournament", 559, EVariant::untraced, EPending::none,
                                            nullptr};
const CRequestShape kCreateTable{"requestCreateTable", 18, EVariant::untraced, EPending::none, nullptr};
const CRequestShape kCreateTableForClub{"requestCreateTable", 505, EVariant::untraced, EPending::none, nullptr};
const CRequestShape kLobbyChat{"requestPostLobbyChat", kChat, EVariant::untraced, EPending::none, nullptr};
const CRequestShape kSubscribe{"requestSubscribeTournament", 184, EVariant::untraced, EPending::none, nullptr};
const CRequestShape kUnsubscribe{"requestUnsubscribeTournament", 185, EVariant::untraced, EPending::none, nullptr};
const CRequestShape kHandsListForReplay{"requestHandsListForReplay", 771, EVariant::guardedBool, EPending::byType,
                                       nullptr};
const CRequestShape kClubTablesList{"requestClubTablesList", kGetClubTablesList, EVariant::untraced, EPending::none,
                                   nullptr};
const CRequestShape kClubUnionUpdate{"requestClubUnionUpdate", 586, EVariant::untraced, EPending::none, nullptr};

// Whether a pending request of the type for the same field value is younger
// than the refresh interval of the option (seconds, with the option
// service's spread). The product with 1000 holds a second list back until the
// first is answered or times out.
bool heldBackByPendingList(CClientDataModel& model, std::int32_t type, std::uint32_t value, const char* field,
                           const char* option) {
    double age = 0.0;
    if (!model.dispatcher().isRequestPending(type, value, field, &age))
        return false;
    const std::int32_t interval = model.miniConfig().getUIntValue(CStringUtf8(option), 30);
    // The product is a 32-bit number; unsigned arithmetic keeps a huge option
    // value from overflowing.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(interval) * 1000u);
    return static_cast<double>(product) > age;
}

}  // namespace detail_family_requests

namespace dfr = detail_family_requests;

// --- creation ------------------------------------------------------------------

void CClientDataModel::requestCreateTournament(const Poker::CTournamentInfoEx& tournament, const CStringUtf8& password,
                                               std::uint64_t requester) {
    if (tournament.club != 0)
        requests::sendRequest(*this, dfr::kCreateTournamentForClub,
                              {{"tournament", requests::recordArg(tournament)},
                               {"password", password},
                               {"clubId", tournament.club},
                               {"creatorPlayerId", m_playerData.getPlayerId()}},
                              {}, requester);
    else
        requests::sendRequest(*this, dfr::kCreateTournament,
                              {{"tournament", requests::recordArg(tournament)}, {"password", password}}, {},
                              requester);
}

void CClientDataModel::requestCreateTable(const Poker::CTableInfo& table, const CStringUtf8& password,
                                          std::uint64_t requester) {
    requestCreateTable(table, password, {}, {}, {}, requester);
}

void CClientDataModel::requestCreateTable(const Poker::CTableInfo& table, const CStringUtf8& password,
                                          const std::vector<std::uint32_t>& mixedGameGameTypes,
                                          const std::vector<std::uint32_t>& mixedGamePotTypes,
                                          const std::vector<std::int64_t>& mixedGameLowBets, std::uint64_t requester) {
    const std::uint32_t clubId = requests::tableClubId(table);
    if (clubId != 0)
        requests::sendRequest(*this, dfr::kCreateTableForClub,
                              {{"clubId", clubId},
                               {"info", requests::recordArg(table)},
                               {"password", password},
                               {"creatorPlayerId", m_playerData.getPlayerId()},
                               {"mixedGameGameTypes", requests::listArg(mixedGameGameTypes)},
                               {"mixedGamePotTypes", requests::listArg(mixedGamePotTypes)},
                               {"mixedGameLowBets", requests::listArg(mixedGameLowBets)}},
                              {}, requester);
    else
        requests::sendRequest(*this, dfr::kCreateTable, {{"info", requests::recordArg(table)}, {"password", password}},
                              {}, requester);
}

// --- chat --------------------------------------------------------------------

void CClientDataModel::requestPostTableChat(std::uint32_t tableId, std::uint32_t playerEntryIdx, const CStringUtf8& text,
                                            const CStringUtf8& colour, std::uint64_t requester) {
    requests::runTraced("requestPostTableChat", dfr::kChat, {tableId},
                        [&] { requestChat(tableId, playerEntryIdx, requests::chatRecord(text, colour), requester); });
}

void CClientDataModel::requestPostFastMessage(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                              std::uint32_t fastMessageId, std::uint64_t requester) {
    requests::runTraced("requestPostFastMessage", dfr::kChat, {tableId}, [&] {
        requestChat(tableId, playerEntryIdx,
                    requests::chatRecord(CStringUtf8::fromUInt32(fastMessageId), CStringUtf8(),
                                         Poker::CChatMessageInfo::TYPE_FAST_MESSAGE),
                    requester);
    });
}

void CClientDataModel::requestPostSeatEmoji(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::uint32_t emojiId,
                                            std::uint64_t requester) {
    requests::runTraced("requestPostSeatEmoji", dfr::kChat, {tableId}, [&] {
        requestChat(tableId, playerEntryIdx,
                    requests::chatRecord(CStringUtf8::fromUInt32(emojiId), CStringUtf8(),
                                         Poker::CChatMessageInfo::TYPE_SEAT_EMOJI),
                    requester);
    });
}

void CClientDataModel::requestPostLobbyChat(const CStringUtf8& text, const CStringUtf8& colour,
                                            std::uint64_t requester) {
    if (!chat().canSendChat())
        return;
    const Poker::CChatMessageInfo record = requests::chatRecord(text, colour);
    requests::sendRequest(*this, dfr::kLobbyChat,
                          {{"tableId", 0u},
                           {"history", false},
                           {"chatMessage", requests::appendedRecordArg(record)},
                           {"playerEntryIdx", 0u}},
                          {}, requester);
    chat().noteChatSent();
}

// --- messages built by the caller --------------------------------------------

void CClientDataModel::sendRawMessage(const std::shared_ptr<CMessage>& message, std::uint64_t requester) {
    m_dispatcher->registerRequest(m_lobby, message, requester);
    m_lobby.send(message);
}

void CClientDataModel::sendRawGameMessage(const std::shared_ptr<CMessage>& message, std::uint64_t requester) {
    try {
        sendRawMessage(message, requester);
    } catch (const tvl::base::ELogicError& e) {
        CStringUtf8 line = CStringUtf8("CClientDataModel::sendRawGameMessage(): ") + e.what();
        if (message)
            line += CStringUtf8(" [request type ") + CStringUtf8::fromUInt32(message->getType().getId()) + ", id " +
                    CStringUtf8::fromUInt32(message->getId()) + "]";
        TVL_LOG_WARN(dfr::sm_requestsLogger, line);
    }
}

CStringUtf8 CClientDataModel::buildPlayNowStrategy(std::uint32_t templateTableId, std::int32_t moneyType,
                                                   const CStringUtf8& sortBy, const CStringUtf8& password) {
    CStringUtf8 text = CStringUtf8("TemplateTableId=") + CStringUtf8::fromUInt32(templateTableId) +
                       ";PossibleMoneyTypes=" + CStringUtf8::fromInt32(moneyType) +
                       ";PlayerCash=" + CStringUtf8::fromInt64(m_playerData.getBalance(moneyType)) +
                       ";SortBy=" + encodePlayNowStrategyValue(sortBy);
    if (!password.empty())
        text += CStringUtf8(";Password=") + encodePlayNowStrategyValue(password);
    return text;
}

// --- tournament subscriptions --------------------------------------------------

void CClientDataModel::requestSubscribeTournament(std::uint32_t tournamentId, std::uint64_t requester, bool force) {
    {
        // The look-up and the add are one step for the answer handler, which
        // adds under the same mutex. The mutex is not held while sending: the
        // dispatcher holds its own while that handler runs.
        tvl::base::CMutexLocker lock(m_mutex);
        const auto entry = m_tournamentSubscriptions.find(tournamentId);
        if (entry != m_tournamentSubscriptions.end() && !force) {
            entry->second.insert(requester);
            return;
        }
    }
    requests::sendRequest(*this, dfr::kSubscribe, {{"tournamentId", tournamentId}}, {}, requester);
}

void CClientDataModel::requestUnsubscribeTournament(std::uint32_t tournamentId, std::uint64_t requester) {
    {
        tvl::base::CMutexLocker lock(m_mutex);
        const auto entry = m_tournamentSubscriptions.find(tournamentId);
        if (entry == m_tournamentSubscriptions.end())
            return;
        entry->second.erase(requester);
        if (!entry->second.empty())
            return;
        m_tournamentSubscriptions.erase(entry);
    }
    if (m_lobby.isConnected())
        requests::sendRequest(*this, dfr::kUnsubscribe, {{"tournamentId", tournamentId}}, {}, requester);
}

// --- replay list ---------------------------------------------------------------

bool CClientDataModel::requestHandsListForReplay(std::uint32_t tableId, std::int32_t recordsLimit,
                                                 std::int32_t recordsOffset, std::uint64_t requester) {
    TVL_LOG_INFO(dfr::sm_requestsLogger,
                 CStringUtf8("CClientDataModel::requestHandsListForReplay : ") + CStringUtf8::fromUInt32(tableId));
    return requests::sendRequest(*this, dfr::kHandsListForReplay,
                                 {{"tableId", tableId},
                                  {"playerId", m_playerData.getPlayerId()},
                                  {"recordsLimit", recordsLimit},
                                  {"recordsOffset", recordsOffset}},
                                 {}, requester) != 0;
}

// --- clubs and unions ------------------------------------------------------------

void CClientDataModel::requestClubTablesList(std::uint32_t clubId, bool force, std::uint64_t requester) {
    if (!force &&
        dfr::heldBackByPendingList(*this, dfr::kGetClubTablesList, clubId, "clubId", "TablesListUpdateInterval"))
        return;
    requests::sendRequest(*this, dfr::kClubTablesList, {{"clubId", clubId}, {"playerId", 0u}}, {}, requester);
}

void CClientDataModel::requestClubTournamentsList(std::uint32_t clubId, std::uint64_t requester) {
    // The message exists (and has taken its id) before the checks.
    std::shared_ptr<CMessage> message = CMessageFactory::instance().createInstance(dfr::kGetClubTournamentsList);
    message->getHolder<CVHolder<unsigned int>>("clubId").setValue(clubId);
    if (dfr::heldBackByPendingList(*this, dfr::kGetClubTournamentsList, clubId, "clubId",
                                   "TournamentsListUpdateInterval"))
        return;
    if (!m_lobby.isConnected())
        return;
    m_dispatcher->registerRequest(m_lobby, message, requester);
    m_lobby.send(message);
}

void CClientDataModel::requestClubUnionUpdateName(std::uint32_t unionId, const CStringUtf8& name,
                                                  std::uint64_t requester) {
    Poker::CClubUnionInfo info = clubs().getClubUnionInfo(unionId);
    if (info.id != unionId)
        return;
    info.name = name;
    requests::sendRequest(*this, dfr::kClubUnionUpdate,
                          {{"unionOwnerPlayerId", 0u}, {"union", requests::recordArg(info)}}, {}, requester);
}

void CClientDataModel::requestClubUnionUpdateGamePermissionSchema(std::uint32_t unionId, std::uint8_t schema,
                                                                  std::uint64_t requester) {
    Poker::CClubUnionInfo info = clubs().getClubUnionInfo(unionId);
    if (info.id != unionId)
        return;
    info.gamePermissionSchema = static_cast<char>(schema);
    requests::sendRequest(*this, dfr::kClubUnionUpdate,
                          {{"unionOwnerPlayerId", 0u}, {"union", requests::recordArg(info)}}, {}, requester);
}

void CClientDataModel::requestClubUnionUpdateJackpotOptions(std::uint32_t unionId, bool useSeparateJackpotBank,
                                                            bool jackpotAutoTopUp, std::uint64_t requester) {
    Poker::CClubUnionInfo info = clubs().getClubUnionInfo(unionId);
    if (info.id != unionId)
        return;
    info.useSeparateJackpotBank = useSeparateJackpotBank;
    info.jackpotAutoTopUp = jackpotAutoTopUp;
    requests::sendRequest(*this, dfr::kClubUnionUpdate,
                          {{"unionOwnerPlayerId", 0u}, {"union", requests::recordArg(info)}}, {}, requester);
}

}  // namespace cdm
}  // namespace Poker
