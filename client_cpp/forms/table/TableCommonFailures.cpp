// Failed and pending requests of the table window: which failures the
// player sees, which pass in silence, what a failed sit-down or away
// request leads to, and what goes to the analytics and marketing services.
//
// A report carries the failed request's type only: never the server's text
// (free text the player saw) nor anything beyond what the reporters add
// themselves; the application manager sends it only when the service is
// switched on and configured.

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/protocol/Message.h"
#include "common/records/TournamentInfoEx.h"
#include "forms/table/TableCommonLoader.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace forms {

namespace {

constexpr std::uint32_t kChatRequest = 0;
constexpr std::uint32_t kResultReply = 1;
constexpr std::uint32_t kSitDownRequest = 11;
constexpr std::uint32_t kTableStateRequest = 14;
constexpr std::uint32_t kGoToAwayRequest = 16;
constexpr std::uint32_t kPlayerCommandRequest = 161;
constexpr unsigned kSitOutCommand = 47;
// Player commands whose failure the player is not shown.
constexpr unsigned kSilentCommands[] = {3, 4, 10, 11, 12, 13, 26, 27, 28, 29, 30, 32, 33};

std::uint32_t typeIdOf(const std::shared_ptr<Poker::CMessage>& message) {
    return message ? message->getType().getId() : 0xFFFFFFFFu;
}

bool isSilentCommand(unsigned command) {
    for (unsigned silent : kSilentCommands)
        if (silent == command) return true;
    return false;
}

}  // namespace

bool CTableRequestFailures::isAuthorizationRequired(ITableDialogCommon& common, const cdm::CNotification& n) {
    const std::shared_ptr<Poker::CMessage>& reply = n.getMessage();
    return n.getKind() == cdm::ntResponse && n.getRequester() == common.requester() &&
           typeIdOf(reply) == kResultReply && cdm::fieldValue<int>(*reply, "resultCode") == 4;
}

void CTableRequestFailures::onRequestPending(gui::IPokerDialog& dialog, scl::IForm& form,
                                             const cdm::CNotification& n) {
    const std::shared_ptr<Poker::CMessage>& reply = n.getMessage();
    if (typeIdOf(reply) != kResultReply) return;
    form.showInformationMessageAsync(cdm::fieldValue<tvl::base::CStringUtf8>(*reply, "text"),
                                     dialog.getText("common-string.server"), nullptr);
}

void CTableRequestFailures::onRequestFailed(ITableDialogCommon& common, gui::IPokerDialog& dialog,
                                            gui::ITableDialogBase& base, scl::IForm& form,
                                            const cdm::CNotification& n) {
    const std::shared_ptr<Poker::CMessage>& reply = n.getMessage();
    const std::shared_ptr<Poker::CMessage>& request = n.getRequest();
    const bool result = typeIdOf(reply) == kResultReply;
    const tvl::base::CStringUtf8 text = result ? cdm::fieldValue<tvl::base::CStringUtf8>(*reply, "text")
                                               : tvl::base::CStringUtf8();
    const tvl::base::CStringUtf8 caption = dialog.getText("common-string.server");
    const std::uint32_t requestType = typeIdOf(request);
    const unsigned command =
        requestType == kPlayerCommandRequest ? static_cast<unsigned>(cdm::fieldValue<int>(*request, "command")) : 0u;

    // A refused sit-down offers the buy-in again once the box is closed.
    if (n.getRequester() == common.requester() && requestType == kSitDownRequest && result) {
        const int code = cdm::fieldValue<int>(*reply, "resultCode");
        if (code == 6 || code == 1) {
            common.m_sitDownFailed = true;
            // The box may outlive the window: the answer holds a guard, not
            // the window itself.
            const ITableDialogCommon::CStepGuard guard = common.stepGuard();
            const bool cash = common.commonTableRecord().tour == 0;
            form.showErrorMessageAsync(text, caption, [guard, cash](int, bool) {
                if (!cash || !guard.alive()) return;
                ITableDialogCommon* target = guard.window();
                if (cdm::CClientDataModel* model = target->dataModel())
                    model->requestTableSitDownBuyInRange(target->tableId(), target->entryIdx(), target->requester());
            });
            return;
        }
    }
    if (requestType == kChatRequest) {
        form.showErrorMessageAsync(text, caption, nullptr);
    } else {
        bool silent = false;
        const Poker::CTableInfoPermanent& table = common.commonTableRecord();
        gui::CGameDataHelperBase* helper = base.gameDataHelper();
        if (table.tour != 0 && helper != nullptr &&
            (requestType == kTableStateRequest || requestType == kPlayerCommandRequest)) {
            const Poker::CTournamentInfoEx t = helper->getTournamentInfo();
            silent = (t.flags & 0x100000u) != 0 || (t.maxEntries >= 2 && (t.flags & 0x200000u) == 0);
        }
        if (requestType == kPlayerCommandRequest && isSilentCommand(command)) silent = true;
        if (!silent) form.showErrorMessageAsync(text, caption, nullptr);
    }
    report(requestType, request);
    // A failed away request leaves the sit-out box as it was before.
    if (requestType == kGoToAwayRequest || (requestType == kPlayerCommandRequest && command == kSitOutCommand))
        if (scl::ICheckBox* box = common.m_chkSitOutControl.get(); box != nullptr && scl::WIN(box)->isWindow())
            box->setChecked(false, false);  // not as a click: no change event
}

tvl::base::CStringUtf8 CTableRequestFailures::reportText(const std::shared_ptr<Poker::CMessage>& request) {
    return tvl::base::CStringUtf8("requestMessage->type - ") +
           (request ? request->getType().getName() : tvl::base::CStringUtf8("unknown"));
}

void CTableRequestFailures::report(std::uint32_t requestType, const std::shared_ptr<Poker::CMessage>& request) {
    if (requestType == kChatRequest || cc::g_appManager == nullptr) return;
    const tvl::base::CStringUtf8 description = reportText(request);
    cc::g_appManager->reportException(description, false);
    cc::g_appManager->sendApplicationFailureEvent(description);
}

}  // namespace forms
}  // namespace Poker
