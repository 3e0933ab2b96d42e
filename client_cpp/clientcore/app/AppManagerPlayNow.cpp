// The answers to two of the manager's own requests: the play-now answer,
// which opens the tables where seats were found or explains the failure, and
// the player's options list, whose session values of responsible gaming go
// to the session-duration manager.

#include <ctime>
#include <exception>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/SessionDurationManager.h"
#include "clientcore/app/AppManager.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "common/datetime/DateTime.h"
#include "common/protocol/Message.h"
#include "common/records/AccountRecords.h"
#include "common/records/TableInfo.h"
#include "common/records/TablePlayerRecords.h"
#include "gui/ui/dialogs/ipokerdialog.h"

namespace Poker {
namespace cc {

using tvl::base::CStringUtf8;

namespace detail_playnow {

constexpr std::uint32_t kNoPlayNowSeat = 255;

CStringUtf8 playNowText(const char* key) { return CStringsBundle::instance().getString(CStringUtf8(key)); }

// The value of the first part of a play-now strategy that begins with
// "GameTypes=", or empty.
CStringUtf8 strategyGameTypes(const CStringUtf8& strategy) {
    static const CStringUtf8 kPrefix("GameTypes=");
    for (const CStringUtf8& part : strategy.split(";")) {
        const CStringUtf8 trimmed = part.trimmed();
        if (trimmed.startsWith(kPrefix)) return trimmed.substr(kPrefix.size()).trimmed();
    }
    return CStringUtf8();
}

bool isDateTime(const CStringUtf8& value) {
    try {
        std::tm parsed{};
        dateTimeStringToTm(parsed, value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace detail_playnow

using namespace detail_playnow;

void CAppManager::requestTablesForStrategy(const CStringUtf8& strategy) {
    cdm::CClientDataModel* model = dataModel();
    const std::uint64_t self = requesterOf(this);
    bool requested = false;
    const CStringUtf8 list = strategyGameTypes(strategy);
    if (!list.empty()) {
        for (const CStringUtf8& key : list.split(",")) {
            const std::int32_t gameType = g_gameTypeConverter.findByKey(key.trimmed()).value;
            if (gameType == 0) continue;
            model->requestTablesList(gameType, true, self);
            requested = true;
        }
    }
    if (!requested) model->requestTablesList(0, true, self);
}

void CAppManager::onNTPlayNowResponse(const cdm::CNotification* n) {
    const std::shared_ptr<CMessage>& reply = n->getMessage();
    const std::shared_ptr<CMessage>& request = n->getRequest();
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !reply || !request || reply->getType().getId() != 268) return;
    if (!cdm::fieldValue<bool>(*reply, "success")) {
        const CStringUtf8 message = cdm::fieldValue<CStringUtf8>(*reply, "text");
        const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
        if (config.useGoogleAnalytics()) reportException(message, false);
        if (config.useWebengage()) sendApplicationFailureEvent(message);
        if (!cdm::fieldValue<bool>(*reply, "isLowCash")) {
            showWarningAlertMessage(message, playNowText("common-string.server"), std::function<void(bool)>(), true);
            return;
        }
        IAppManagerHelper* helper = m_helper;
        showYesNoQuestionDialog(
            message, playNowText("common-string.server"),
            [helper](bool addCash) {
                if (addCash && helper != nullptr) helper->showCashier();
            },
            playNowText("dlg.play-now.add-cash"), playNowText("common-string.button.close"), true);
        return;
    }
    const bool withSitdown = cdm::fieldValue<bool>(*request, "withSitdown");
    const auto& seats = cdm::recordListField<CTableSeat>(*reply, "tableSeats");
    for (const CTableSeat& found : seats) {
        const auto seatIdx = static_cast<std::uint32_t>(found.seatIdx);
        const std::uint32_t remembered = withSitdown ? kNoPlayNowSeat : seatIdx;
        const CTableInfo table = model->tables().getTableInfo(found.tableId);
        if (table.tableId == found.tableId && found.tableId != 0) {
            if (gui::IPokerDialog* window = findTableWindow(table, 0, true)) {
                dynamic_cast<ITableWindowControl*>(window)->takeSeat(seatIdx, false);
            } else {
                m_pendingTableSeats[table.tableId] = remembered;
                requestTableDlgShow(table, 0, mainLobby(), true);
                reportCashGameRegistration(table, found.buyInAmount,
                                           static_cast<std::int32_t>(model->tables().getTableInfoState(table.tableId).plrs));
            }
            continue;
        }
        m_pendingTableSeats[found.tableId] = remembered;
        requestTablesForStrategy(cdm::fieldValue<CStringUtf8>(*request, "strategy"));
    }
}

void CAppManager::onCustomOptionsResponse(const cdm::CNotification* n) {
    const std::shared_ptr<CMessage>& reply = n->getMessage();
    const std::shared_ptr<CMessage>& request = n->getRequest();
    if (!reply || !request || reply->getType().getId() != 386) return;
    const std::uint32_t requestType = request->getType().getId();
    if (!(requestType == 387 || (requestType == 385 && cdm::fieldValue<unsigned int>(*request, "operation") == 71u)))
        return;
    const bool responsibleGaming = common::CPokerConfiguration::instance()->useResponsibleGaming();
    CSessionDurationManager* session = sessionDurationManager();
    if (!responsibleGaming || session == nullptr) return;
    const CStringUtf8 zero = zeroDateTime();
    CStringUtf8 start = zero;
    for (const CPlayerOptionInfo& option : cdm::recordListField<CPlayerOptionInfo>(*reply, "optionsList")) {
        const CStringUtf8 value = option.value.trimmed();
        const auto number = [&value](std::int32_t& out) {
            try {
                out = value.toInt32();
                return true;
            } catch (const std::exception&) {
                return false;
            }
        };
        std::int32_t seconds = 0;
        if (option.key == "MaxSessionSeconds") {
            if (number(seconds) && seconds > 0) session->setMaxSessionSeconds(seconds);
        } else if (option.key == "ScheduledMaxSessionSeconds") {
            if (number(seconds) && seconds > 0) session->setScheduledMaxSessionSeconds(seconds);
        } else if (option.key == "ScheduledMaxSessionSecondsChangeTime") {
            if (isDateTime(value)) session->setScheduledChangeTime(value);
        } else if (option.key == "MaxSessionSecondsChangeTime") {
            if (isDateTime(value))
                session->setMaxSessionChangeTime(value);
            else
                start = zero;
        } else if (option.key == "SessionSeconds") {
            if (!number(seconds))
                session->setSessionSeconds(0);
            else if (seconds >= 0)
                session->setSessionSeconds(static_cast<std::uint32_t>(seconds));
        } else if (option.key == "SessionStartingTime") {
            start = value;
            if (!value.empty()) {
                if (isDateTime(value))
                    session->setSessionStartingTime(value);
                else
                    start = zero;
            }
        }
    }
    if (start == zero) {
        CStringUtf8 stored = session->getSessionStartingTime();
        if (stored.empty() || stored == zero) {
            stored = utcNowAsString();
            session->setSessionStartingTime(stored);
        }
        if (dataModel() != nullptr)
            dataModel()->requestCustomOptionsQuery(CStringUtf8("SessionStartingTime"), stored, requesterOf(this));
    }
    session->start();
}

}  // namespace cc
}  // namespace Poker
