// Small services of the core: alerts without an answer, the waiting
// question, the tables that want the player's attention and the refresh of a
// tournament's details.

#include <algorithm>
#include <memory>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/CoreAppManager.h"

namespace Poker {
namespace cc {

namespace detail_services {

const std::function<void(bool)>& ignoreAnswer() {
    static const std::function<void(bool)> callback = [](bool) {};
    return callback;
}

}  // namespace detail_services

void CCoreAppManager::showInfoAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                           bool onMainLobby) {
    showInfoAlertMessage(text, caption, detail_services::ignoreAnswer(), onMainLobby);
}

void CCoreAppManager::showWarningAlertMessage(const tvl::base::CStringUtf8& text,
                                              const tvl::base::CStringUtf8& caption, bool onMainLobby) {
    showWarningAlertMessage(text, caption, detail_services::ignoreAnswer(), onMainLobby);
}

void CCoreAppManager::showErrorAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                            bool onMainLobby) {
    showErrorAlertMessage(text, caption, detail_services::ignoreAnswer(), onMainLobby);
}

bool CCoreAppManager::showYesNoQuestionDialog(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                              const tvl::base::CStringUtf8& yesText,
                                              const tvl::base::CStringUtf8& noText, bool onMainLobby) {
    auto answered = std::make_shared<bool>(false);
    auto answer = std::make_shared<bool>(false);
    showYesNoQuestionDialog(text, caption,
                            [answered, answer](bool yes) {
                                *answer = yes;
                                *answered = true;
                            },
                            yesText, noText, onMainLobby);
    while (!*answered) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(20);
    }
    return *answer;
}

void CCoreAppManager::setTableAttention(std::uint32_t tableId, std::int32_t count) {
    if (tableId == 0)
        return;
    auto it = std::find_if(m_tableAttention.begin(), m_tableAttention.end(),
                           [tableId](const auto& entry) { return entry.first == tableId; });
    if (it != m_tableAttention.end()) {
        if (count < 1)
            m_tableAttention.erase(it);
        else
            it->second = count;
    } else if (count > 0) {
        m_tableAttention.emplace_back(tableId, count);
    }
    updateTableHotKeys();
}

void CCoreAppManager::setActingTable(std::uint32_t tableId, bool acting) {
    if (m_actingTableId != tableId) {
        if (!acting)
            return;
        m_actingTableId = tableId;
    } else {
        if (acting)
            return;
        m_actingTableId = 0;
    }
    updateTableHotKeys();
}

void CCoreAppManager::requestTournamentDetails(std::uint32_t tournamentId, IQueuedNotificationSink* requester,
                                               bool includeTables, bool includePlayers, std::int32_t playersCount) {
    if (!m_dataModel)
        return;
    const bool pending = m_dataModel->isTournamentRequestPending(48, tournamentId);
    // The periodic update of a tournament already being fetched brings the data.
    if ((!m_dataModel->isConfiguredOnce() || pending) &&
        m_dataModel->miniConfig().getUIntValue("TournamentTablesUpdateInterval", 30) > 0)
        return;
    const std::uint64_t id = requesterOf(requester);
    m_dataModel->requestLobbyTournamentInfo(tournamentId, id);
    if (includePlayers)
        m_dataModel->requestTournamentPlayers(tournamentId, 0, playersCount,
                                              playersCount >= 1 ? "rank" : "", id, false);
    if (includeTables)
        m_dataModel->requestTournamentTables(tournamentId, id);
}

void CCoreAppManager::requestTournamentPrizeDistribution(std::uint32_t tournamentId,
                                                         IQueuedNotificationSink* requester) {
    if (m_dataModel && !m_dataModel->isTournamentRequestPending(195, tournamentId))
        m_dataModel->requestTournamentPrizeDistribution(tournamentId, requesterOf(requester));
}

void CCoreAppManager::getTournamentItems(std::uint32_t tournamentId, std::uint32_t playerId,
                                         std::vector<CPlayerInTournamentInfo>& out) {
    if (m_dataModel)
        m_dataModel->tournaments().getTournamentItems(tournamentId, playerId, out);
}

}  // namespace cc
}  // namespace Poker
