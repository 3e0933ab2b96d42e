// Server texts, countries, player levels, fast messages, lobby chat,
// referrals, permissions, play-now tables, mixed-game blinds, the end of the
// player's tournament and rematch offers.

#include <map>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "common/datetime/DateTime.h"
#include "common/protocol/Message.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/PromotionRecords.h"
#include "common/records/ReferralRecords.h"
#include "common/records/ReplayAndBountyRecords.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "common/records/TournamentPlayerRecords.h"
#include "tinyxml.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_player_handlers {

tvl::base::logging::CLogger s_textLogger("CDM.Handlers");

constexpr std::int32_t kLobbyText = 1911;
constexpr std::int32_t kLobbyAndTableText = 1912;
constexpr std::uint32_t kPlayNowResponse = 268;
constexpr std::uint32_t kChanged = 2;

// The element's own text: its first child when that is a text node.
CStringUtf8 elementText(const TiXmlElement& element) {
    const TiXmlNode* first = element.FirstChild();
    return first && first->ToText() ? CStringUtf8(first->Value()) : CStringUtf8();
}

CStringUtf8 attributeOr(const TiXmlElement& element, const char* name, const char* fallback) {
    const char* value = element.Attribute(name);
    return CStringUtf8(value ? value : fallback);
}

// The text of a lobby message as rich text. Everything the server wrote is
// escaped where it lands in the markup (the link's address parts as
// attribute text, every text piece as element text), so server text can
// never add markup, attributes or links of its own.
CStringUtf8 buildLobbyText(const TiXmlElement& text) {
    CStringUtf8 built;
    for (const TiXmlNode* node = text.FirstChild(); node; node = node->NextSibling()) {
        if (!built.empty() && !built.endsWith(CStringUtf8("\n")) && !built.endsWith(CStringUtf8(" ")))
            built += " ";
        if (const TiXmlText* piece = node->ToText()) {
            built += CStringUtf8::escapeXml(CStringUtf8(piece->Value()));
        } else if (const TiXmlElement* element = node->ToElement()) {
            if (std::string(element->Value()) != "link") {
                built += CStringUtf8::escapeXml(elementText(*element));
                continue;
            }
            const char* type = element->Attribute("type");
            if (!type)
                throw tvl::base::xml::EAttributeNotFound("CXmlElem: Attribute type not found in element link");
            const CStringUtf8 address = CStringUtf8("poker://") + type + "/" + attributeOr(*element, "id", "0") + "/" +
                                        attributeOr(*element, "parentId", "0") + "/" +
                                        attributeOr(*element, "gt", "0");
            built += "<a href=\"";
            built += CStringUtf8::escapeXml(address);
            built += "\">";
            built += CStringUtf8::escapeXml(elementText(*element));
            built += "</a>";
        }
    }
    return built;
}

}  // namespace detail_player_handlers

namespace dph = detail_player_handlers;
using dph::s_textLogger;

void CClientDataModel::handleLobbyCustomTextMessage(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::int32_t type = fieldValue<int>(*message, "type");
    if (type != dph::kLobbyText && type != dph::kLobbyAndTableText) {
        TVL_LOG_ERROR(s_textLogger,
                      CStringUtf8("LobbyCustomText message of unsupported type received: ") + CStringUtf8::fromInt32(type));
        return;
    }
    std::uint32_t objectId = 0;
    std::uint32_t tournamentId = 0;
    std::uint32_t flags = 0;
    CStringUtf8 built;
    try {
        TiXmlDocument document;
        const tvl::base::xml::CXmlElem wrapper = tvl::base::xml::CXmlParser::parseText(
            document, CStringUtf8("<xml>") + fieldValue<CStringUtf8>(*message, "message") + "</xml>");
        tvl::base::xml::CXmlElem holder = wrapper;
        if (!holder.hasChild(CStringUtf8("text")))
            holder = holder.firstChildElement();
        const tvl::base::xml::CXmlElem text = holder.child(CStringUtf8("text"));
        if (const char* id = text->Attribute("objectId"))
            objectId = CStringUtf8(id).toUInt32();
        if (const char* id = text->Attribute("tournamentId"))
            tournamentId = CStringUtf8(id).toUInt32();
        if (const char* timeout = text->Attribute("timeout"))
            flags = static_cast<std::uint32_t>(CStringUtf8(timeout).toInt32()) & 0xFFFFu;
        if (type == dph::kLobbyAndTableText) {
            flags |= 0x60000;
        } else {
            std::uint32_t where = 0;
            if (dph::attributeOr(*text.get(), "lobby", "") == CStringUtf8("true"))
                where |= 0x10000;
            if (dph::attributeOr(*text.get(), "table", "") == CStringUtf8("true"))
                where |= 0x20000;
            flags |= where != 0 ? where : 0x30000;
        }
        built = dph::buildLobbyText(*text.get());
    } catch (const tvl::base::xml::EXmlException& e) {
        TVL_LOG_ERROR(s_textLogger, CStringUtf8("Error parsing XML of LobbyCustomText message: ") + e.what());
        return;
    }
    auto notification = std::make_unique<CNotification>(ntLobbyCustomTextMessage, objectId);
    notification->setUIntProperty("tournamentId", tournamentId);
    notification->setIntParam(static_cast<std::int32_t>(flags));
    notification->setTag(built);
    pushNotification(std::move(notification));
}

void CClientDataModel::handleCustomTextMessage(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    auto notification =
        std::make_unique<CNotification>(ntTableCustomTextMessage, fieldValue<unsigned int>(*message, "tableId"));
    notification->setIntParam(fieldValue<int>(*message, "type"));
    notification->setTag(fieldValue<CStringUtf8>(*message, "message"));
    pushNotification(std::move(notification));
}

void CClientDataModel::handleCountries(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::int64_t version = fieldValue<long long>(*message, "version");
    const std::int64_t held = m_countries.getVersion();
    if (held != 0 && version <= held)
        return;
    m_countries.setCountries(recordListField<Poker::CCountryInfo>(*message, "countries"));
    m_countries.setVersion(version);
    pushNotification(std::make_unique<CNotification>(ntCountryListUpdated));
}

void CClientDataModel::handlePlayerLevels(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const auto& levels = recordListField<Poker::CPlayerLevelInfo>(*message, "levels");
    tvl::base::CMutexLocker lock(m_mutex);
    m_playerLevels.clear();
    for (const Poker::CPlayerLevelInfo& level : levels)
        m_playerLevels[level.id] = level;
}

void CClientDataModel::handleFastMessages(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const auto& messages = recordListField<Poker::CFastMessageInfo>(*message, "messages");
    tvl::base::CMutexLocker lock(m_mutex);
    m_fastMessages.clear();
    for (const Poker::CFastMessageInfo& fast : messages)
        m_fastMessages[fast.id] = fast;
}

void CClientDataModel::handleChat(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    if (fieldValue<unsigned int>(*message, "tableId") != 0)
        return;
    for (const Poker::CChatMessageInfo& line : recordListField<Poker::CChatMessageInfo>(*message, "chatMessage"))
        m_chat.addMessage(line);
}

void CClientDataModel::handleReferalsList(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t playerId = fieldValue<unsigned int>(*message, "playerId");
    if (playerId == 0)
        return;
    m_clubs.clearReferals(playerId);
    for (const Poker::CReferalInfo& referal : recordListField<Poker::CReferalInfo>(*message, "referals"))
        m_clubs.addReferal(playerId, referal);
    m_clubs.clearReferrers(playerId);
    for (const Poker::CReferalInfo& referrer : recordListField<Poker::CReferalInfo>(*message, "referrers"))
        m_clubs.addReferrer(playerId, referrer);
    pushNotification(std::make_unique<CNotification>(ntReferralsUpdated, playerId));
}

void CClientDataModel::handlePlayerSecurityPermissions(CServerCB& /*server*/,
                                                       const std::shared_ptr<CMessage>& message) {
    const auto& permissions = listField<unsigned int>(*message, "permissions");
    m_playerData.setPermissions(std::vector<std::uint32_t>(permissions.begin(), permissions.end()));
    pushNotification(std::make_unique<CNotification>(ntSecurityPermissionsUpdated));
}

void CClientDataModel::handleClientPlayNowResponse(CServerCB& /*server*/, const std::shared_ptr<CMessage>& request,
                                                   const std::shared_ptr<CMessage>& reply,
                                                   std::uint64_t /*requester*/) {
    if (reply->getType().getId() != dph::kPlayNowResponse)
        return;
    const bool fromTemplate =
        std::string(fieldValue<CStringUtf8>(*request, "strategy").c_str()).find("TemplateTableId") != std::string::npos;
    for (const Poker::CTableInfo& table : recordListField<Poker::CTableInfo>(*reply, "tables"))
        m_tables.updateTableSetClosed(table, fromTemplate);
}

void CClientDataModel::handleMixedGameTypeChanged(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t tableId = fieldValue<unsigned int>(*message, "tableId");
    m_tables.setTableBlinds(tableId, fieldValue<int>(*message, "gameType"), fieldValue<int>(*message, "potType"),
                            fieldValue<long long>(*message, "smallBlind"), fieldValue<long long>(*message, "bigBlind"));
    pushNotification(std::make_unique<CNotification>(ntMixedGameTypeChanged, tableId));
}

void CClientDataModel::handlePlayerEndTournamentNotification(CServerCB& /*server*/,
                                                             const std::shared_ptr<CMessage>& message) {
    const std::uint32_t tableId = fieldValue<unsigned int>(*message, "tableId");
    const CStringUtf8 text = fieldValue<CStringUtf8>(*message, "text");
    const bool withPrize = fieldValue<bool>(*message, "withPrize");
    const Poker::CTournamentInfoEx tournament = recordField<Poker::CTournamentInfoEx>(*message, "tournament");
    const Poker::CPlayerInTournamentInfo player = recordField<Poker::CPlayerInTournamentInfo>(*message, "playerInTournament");
    const bool proposeRematch = fieldValue<bool>(*message, "proposeRematch");
    if (static_cast<std::uint32_t>(tournament.updateKind) != dph::kChanged) {
        m_tournaments.updateTournamentInfoEx(tournament);
        pushNotification(std::make_unique<CNotification>(ntTournamentUpdated, tournament.id));
    }
    if (static_cast<std::uint32_t>(player.updateKind) != dph::kChanged) {
        m_tournaments.updateTournamentPlayer(tournament.id, player);
        pushNotification(std::make_unique<CNotification>(ntTournamentPlayersUpdated, tournament.id));
    }
    auto end = std::make_unique<CNotification>(ntPlayerEndTournament, tournament.id);
    end->setUIntProperty("tableId", tableId);
    end->setUIntProperty("playerEntryIdx", static_cast<std::uint32_t>(player.plEntryIdx));
    end->setIntProperty("withPrize", withPrize ? 1 : 0);
    end->setIntProperty("proposeRematch", proposeRematch ? 1 : 0);
    end->setProperty("text", text);
    pushNotification(std::move(end));
}

void CClientDataModel::handleSngRematchInitial(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    CRematchOffer offer;
    offer.tournamentId = fieldValue<unsigned int>(*message, "tournamentId");
    offer.isRematchStarted = fieldValue<bool>(*message, "isRematchStarted");
    offer.timeoutInSeconds = fieldValue<unsigned int>(*message, "timeoutInSeconds");
    tvl::base::CMutexLocker lock(m_mutex);
    offer.receivedAt = Poker::dateTimeAddSeconds(Poker::utcNowAsString(), -2);
    m_rematchOffers.emplace(offer.tournamentId, offer);
}

// --- the model's lists ------------------------------------------------------------

Poker::CPlayerLevelInfo CClientDataModel::getPlayerLevelInfo(std::uint32_t levelId) {
    tvl::base::CMutexLocker lock(m_mutex);
    const auto it = m_playerLevels.find(levelId);
    return it == m_playerLevels.end() ? Poker::CPlayerLevelInfo() : it->second;
}

Poker::CPlayerLevelInfo CClientDataModel::getCurrentPlayerLevelInfo() {
    return getPlayerLevelInfo(static_cast<std::uint32_t>(m_playerData.getAccountData().playerLevel));
}

std::map<std::uint32_t, Poker::CPlayerLevelInfo> CClientDataModel::getPlayerLevels() {
    tvl::base::CMutexLocker lock(m_mutex);
    return m_playerLevels;
}

std::map<std::uint32_t, Poker::CFastMessageInfo> CClientDataModel::getFastMessages() {
    tvl::base::CMutexLocker lock(m_mutex);
    return m_fastMessages;
}

bool CClientDataModel::hasRematchOffer(std::uint32_t tournamentId) {
    tvl::base::CMutexLocker lock(m_mutex);
    return m_rematchOffers.count(tournamentId) != 0;
}

CClientDataModel::CRematchOffer CClientDataModel::takeRematchOffer(std::uint32_t tournamentId) {
    tvl::base::CMutexLocker lock(m_mutex);
    const auto it = m_rematchOffers.find(tournamentId);
    if (it == m_rematchOffers.end())
        return CRematchOffer();
    const CRematchOffer offer = it->second;
    m_rematchOffers.erase(it);
    return offer;
}

}  // namespace cdm
}  // namespace Poker
