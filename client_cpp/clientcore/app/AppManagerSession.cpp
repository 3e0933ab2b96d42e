// The session-duration limit of responsible gaming as the application
// manager offers it, and what the session-duration manager asks of the
// application: the time, the player's stored options, the open tables and
// the log-out at the limit.

#include "cdm/ClientDataModel.h"
#include "clientcore/app/AppManager.h"
#include "common/config/StringBundle.h"
#include "common/datetime/DateTime.h"
#include "common/records/PlayerRecords.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "utils/PokerFormatter.h"

namespace Poker {
namespace cc {

using tvl::base::CStringUtf8;

void CAppManager::startSessionLimits() {
    m_sessionLimitManager = std::make_unique<CSessionDurationManager>(&m_sessionHost);
}

bool CAppManager::hasSessionLimit() const {
    return m_sessionLimitManager != nullptr && m_sessionLimitManager->getMaxSessionSeconds() > 0;
}

bool CAppManager::isSessionLimitReached() const {
    return hasSessionLimit() && m_sessionLimitManager->isLimitReached();
}

std::int32_t CAppManager::getSessionLimit() const {
    return m_sessionLimitManager != nullptr ? m_sessionLimitManager->getMaxSessionSeconds() : -1;
}

std::int64_t CAppManager::setSessionLimit(std::int32_t seconds) {
    CSessionDurationManager* manager = m_sessionLimitManager.get();
    if (manager == nullptr || seconds == manager->getMaxSessionSeconds() || !loggedIn())
        return 0;
    const std::int32_t current = manager->getMaxSessionSeconds();
    if (current > 0 && (seconds < 1 || seconds > current)) {
        // Lifting or raising a limit waits: a week after the last change,
        // then a day.
        const std::int64_t since = manager->getSecondsSinceLimitChange();
        if (since >= 0 && since <= 604800)
            return since - 604800;
        if (manager->hasScheduledChange())
            return 86400 + 3276700;
        manager->scheduleMaxSessionSeconds(seconds);
        return 86400;
    }
    const std::int32_t limit = seconds < 1 ? -1 : seconds < 300 ? 300 : seconds;
    if (manager->hasScheduledChange())
        manager->setScheduledMaxSessionSeconds(limit);
    else
        manager->setMaxSessionSeconds(seconds);
    manager->applyMaxSessionSeconds();
    return 0;
}

CStringUtf8 CAppManager::CSessionHost::now() { return Poker::utcNowAsString(); }

void CAppManager::CSessionHost::storePlayerOptions(const Options& options, bool withRequester) {
    cdm::CClientDataModel* model = m_manager->dataModel();
    if (model == nullptr)
        return;
    std::vector<CPlayerOptionInfo> records;
    for (const auto& option : options)
        records.emplace_back(option.first, option.second);
    model->requestSetCustomOptions(records, withRequester ? requesterOf(m_manager) : 0);
}

void CAppManager::CSessionHost::removePlayerOptions(const std::vector<CStringUtf8>& names) {
    if (cdm::CClientDataModel* model = m_manager->dataModel())
        model->requestRemoveCustomOptions(names, requesterOf(m_manager));
}

std::vector<ISessionDurationHost::CTableWindow> CAppManager::CSessionHost::getOpenTableWindows() {
    std::vector<CTableWindow> windows;
    for (gui::IPokerDialog* dialog : m_manager->collectTableDialogs({false, 0, true, false})) {
        const RegisteredDialogInfo info = m_manager->describe(dialog);
        windows.push_back({info.tableId, info.seated ? ETableState::InHand : ETableState::Idle});
    }
    return windows;
}

void CAppManager::CSessionHost::closeTableWindow(std::uint32_t tableId) {
    for (gui::IPokerDialog* dialog : m_manager->collectTableDialogs({false, 0, true, false}))
        if (m_manager->describe(dialog).tableId == tableId)
            dialog->closeDialog(7);
}

void CAppManager::CSessionHost::autoLogOut(std::int32_t limitSeconds) {
    cdm::CClientDataModel* model = m_manager->dataModel();
    gui::IPokerDialog* lobby = m_manager->mainLobby();
    if (lobby != nullptr && model != nullptr) {
        CStringUtf8 name = model->playerData().getAccountData().nickName;
        if (name.empty())
            name = model->credentials().getLogin();
        const CStringUtf8 text =
            tvl::base::formatArg(lobby->getText("dlg.responsible-gaming.session-duration-limit.auto-logged-out"), name,
                                 PokerFormatter::formatSecondsPeriod(limitSeconds, *lobby));
        m_manager->showBox(lobby->dialogForm(), bkInformation, text, CStringUtf8("tarvoline"), nullptr);
    }
    if (model != nullptr) {
        auto* sink = dynamic_cast<IQueuedNotificationSink*>(lobby);
        model->logout(sink != nullptr ? requesterOf(sink) : 0);
    }
}

}  // namespace cc
}  // namespace Poker
