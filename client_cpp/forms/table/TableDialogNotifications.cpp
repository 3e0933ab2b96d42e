// The poker level of the table window's notification chain: what only a
// poker table reacts to, before the common level sees the notification. One
// table keyed by the notification's kind; at most one row applies.

#include "cdm/Notification.h"
#include "common/protocol/Message.h"
#include "forms/table/TableDialog.h"
#include "gui/table/GameDataHelper.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace forms {

namespace {

enum class EPokerRoute { jackpotAwarded, insuranceOffer, runItTwiceOffer };

struct SPokerRoute {
    std::uint32_t kind;
    // The server message's type; 0: no message, the object id names the table.
    std::uint32_t messageType;
    EPokerRoute route;
};

constexpr std::uint32_t kMessageKind = 9;

const SPokerRoute kPokerRoutes[] = {
    {ITableDialog::kJackpotAwardedKind, 0, EPokerRoute::jackpotAwarded},
    {kMessageKind, 604, EPokerRoute::insuranceOffer},   // "InsuranceOffer"
    {kMessageKind, 674, EPokerRoute::runItTwiceOffer},  // "RunItTwiceOffer"
};

}  // namespace

void ITableDialog::onPokerNotification(const cdm::CNotification& notification) {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return;
    const std::shared_ptr<Poker::CMessage>& message = notification.getMessage();
    for (const SPokerRoute& row : kPokerRoutes) {
        if (row.kind != notification.getKind()) continue;
        if (row.messageType == 0 ? notification.getObjectId() != helper->tableInfo().tableId
                                 : !message || message->getType().getId() != row.messageType)
            continue;
        switch (row.route) {
            case EPokerRoute::jackpotAwarded: onJackpotAwarded(notification); break;
            case EPokerRoute::insuranceOffer: onInsuranceOfferMessage(*message); break;
            case EPokerRoute::runItTwiceOffer: onRunItTwiceOfferMessage(*message); break;
        }
        return;
    }
}

void ITableDialog::onJackpotAwarded(const cdm::CNotification& notification) {
    scl::IForm* form = m_dialog.dialogForm();
    if (form == nullptr || !isLiveWindow()) return;
    form->showInformationMessageAsync(notification.getTag(), text("dlg.table.jackpot-awarded-caption"), nullptr);
}

}  // namespace forms
}  // namespace Poker
