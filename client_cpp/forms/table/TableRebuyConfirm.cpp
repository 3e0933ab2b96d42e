// The rebuy, double rebuy and add-on purchases of a tournament table: the
// general question, the price question with the player's balance, and the
// purchase itself, checked again when it is finally sent.

#include "cdm/ClientDataModel.h"
#include "common/game/Seat.h"
#include "common/records/TournamentInfoEx.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "utils/PokerFormatter.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

const char kGeneralText[] = "dlg.table.rebuy-or-addon-shure";
const char kGeneralCaption[] = "dlg.table.title.rebuy-or-addon-shure";
const char kRebuyPrice[] = "confirmation-message.table.make-rebuy.price";
const char kAddonPrice[] = "confirmation-message.table.make-addon.price";

}  // namespace

bool ITableDialogCommon::canAddonNow() {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    cdm::CClientDataModel* model = dataModel();
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    Poker::CClientGameStateBase state;
    if (data == nullptr || model == nullptr || table.tour == 0 || !readCurrentState(state) ||
        state.clientIdx >= state.seats.size())
        return false;
    if (!model->tournaments().getPlayerInTournamentStatus(table.tour, entryIdx()).addonAllowedPersonal) return false;
    const std::uint32_t status = state.seats[state.clientIdx].status;
    if ((status & Poker::SEAT_RESERVED) != 0 || model->isTableEntryRequestPending(kRequestSitDown, tableId(), entryIdx()))
        return false;
    if (state.tableState == 0 || state.tableState == 3) return true;
    return (status & Poker::SEAT_DEALT) == 0;
}

std::int64_t ITableDialogCommon::tournamentBalance(const Poker::CTournamentInfoEx& tournament) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return 0;
    if (tournament.club != 0 && keepsClubBalances()) return model->clubs().getClubBalance(tournament.club, tournament.MT);
    return model->playerData().getBalance(tournament.MT);
}

CStringUtf8 ITableDialogCommon::priceQuestionText(const Poker::CTournamentInfoEx& tournament, EPurchase kind) {
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog == nullptr) return CStringUtf8();
    switch (kind) {
        case EPurchase::rebuy:
            return PokerFormatter::formatRebuyTooltip(tournament, kRebuyPrice, *dialog, 1);
        case EPurchase::rebuy2x:
            return PokerFormatter::formatRebuyTooltip(tournament, kRebuyPrice, *dialog, 2);
        case EPurchase::addon:
            break;
    }
    return PokerFormatter::formatAddonTooltip(tournament, kAddonPrice, *dialog);
}

bool ITableDialogCommon::buyRebuyOrAddon(EPurchase kind) {
    cdm::CClientDataModel* model = dataModel();
    gui::CGameDataHelperBase* data = getGameDataHelper();
    if (model == nullptr || data == nullptr) return false;
    char type = 'A';
    switch (kind) {
        case EPurchase::rebuy:
            if (!data->isRebuyAvailable()) return false;
            m_rebuyOfferOpen = false;
            type = 'R';
            break;
        case EPurchase::rebuy2x:
            if (!data->isDoubleRebuyAvailable()) return false;
            m_rebuyOfferOpen = false;
            type = '2';
            break;
        case EPurchase::addon:
            if (!canAddonNow()) return false;
            m_addonOfferOpen = false;
            type = 'A';
            break;
    }
    model->requestRebuy(commonTableRecord().tour, entryIdx(), type, requester());
    return true;
}

void ITableDialogCommon::confirmRebuyOrAddon(const CStringUtf8& tag, const CStringUtf8& caption) {
    const CStepGuard guard = stepGuard();
    // What runs once the general question is answered (or at once).
    auto firstStep = [this, guard, tag, caption](int answer) {
        if (!isAccepted(answer) || !guard.alive()) return;
        cdm::CClientDataModel* model = dataModel();
        if (model == nullptr) return;
        const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(commonTableRecord().tour);
        const std::int64_t balance = tournamentBalance(tournament);
        auto askPrice = [this, guard, &tournament, balance, caption](EPurchase kind) {
            const bool addon = kind == EPurchase::addon;
            const CStringUtf8 text =
                tvl::base::formatArg(priceQuestionText(tournament, kind), CStringUtf8(), CStringUtf8(),
                                     PokerFormatter::formatMoney(balance, tournament.MT));
            const char* yes = addon ? "confirmation-message.table.make-addon.yes" : "confirmation-message.table.make-rebuy.yes";
            const char* no = addon ? "confirmation-message.table.make-addon.no" : "confirmation-message.table.make-rebuy.no";
            askTableQuestion(text, utils::removeAmpersand(caption), hasCommonText(yes) ? commonText(yes) : CStringUtf8(),
                             hasCommonText(no) ? commonText(no) : CStringUtf8(), [this, guard, kind](int price) {
                                 if (isAccepted(price) && guard.alive()) buyRebuyOrAddon(kind);
                             });
        };
        const CStringUtf8 rebuy("rebuy");
        const CStringUtf8 rebuy2x("rebuy2x");
        const CStringUtf8 addon("addon");
        const CStringUtf8 leave("leave");
        if (tag == rebuy || tag == rebuy2x) {
            const EPurchase kind = tag == rebuy ? EPurchase::rebuy : EPurchase::rebuy2x;
            if (hasCommonText(kRebuyPrice))
                askPrice(kind);
            else
                buyRebuyOrAddon(kind);
        } else if (tag == addon) {
            if (hasCommonText(kAddonPrice))
                askPrice(EPurchase::addon);
            else
                buyRebuyOrAddon(EPurchase::addon);
        } else if (tag == leave) {
            m_rebuyOfferOpen = false;
            m_addonOfferOpen = false;
            model->requestTournamentPlayerCommand(commonTableRecord().tour, entryIdx(), kTournamentCommandLeave,
                                                  requester());
        }
        forceControlsUpdate();
    };
    if (hasCommonText(kGeneralText) && hasCommonText(kGeneralCaption))
        askTableQuestion(commonText(kGeneralText), commonText(kGeneralCaption), CStringUtf8(), CStringUtf8(), firstStep);
    else
        firstStep(5);
}

void ITableDialogCommon::confirmMenuRebuy(bool twice) {
    const char* key = "confirmation-message.tournament.rebuy";
    if (twice && hasCommonText("confirmation-message.tournament.rebuy-2x")) key = "confirmation-message.tournament.rebuy-2x";
    const CStepGuard guard = stepGuard();
    askTableQuestion(commonText(key), windowCaption(), CStringUtf8(), CStringUtf8(), [this, guard, twice](int answer) {
        if (!isAccepted(answer) || !guard.alive()) return;
        m_rebuyOfferOpen = false;
        if (cdm::CClientDataModel* model = dataModel())
            model->requestRebuy(commonTableRecord().tour, entryIdx(), twice ? '2' : 'R', requester());
    });
}

}  // namespace forms
}  // namespace Poker
