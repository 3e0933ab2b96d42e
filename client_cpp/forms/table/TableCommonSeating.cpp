// The answers that follow a seat reservation at a cash table: the time of
// the reservation, the buy-in range asked for, and the money check that
// opens the buy-in dialog or gives the seat back.

#include <cmath>
#include <tuple>
#include <utility>

#include "cdm/ClientDataModel.h"
#include "cdm/CurrenciesStore.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "cdm/stores/ClubsStore.h"
#include "common/config/ClubRules.h"
#include "common/config/MiniConfig.h"
#include "common/datetime/DateTime.h"
#include "common/protocol/Message.h"
#include "forms/table/TableCommonLoader.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "utils/PokerFormatter.h"

namespace Poker {
namespace forms {

namespace {

constexpr std::int32_t kNoMoneyType = '_';
constexpr std::uint32_t kSitDownBuyInRangeResponse = 192;

// The client's balance for a buy-in of the table's money type: the balance
// itself, else what the preferred money would give at the known rate.
std::int64_t buyInBalance(cdm::CClientDataModel& model, std::int32_t moneyType, std::int64_t minimum) {
    std::int64_t balance = model.playerData().getBalance(moneyType);
    const std::int32_t preferred = model.currencies().getMoneyTypeOfCurrency(model.getPreferredCurrencyId());
    if (preferred == kNoMoneyType) return balance;
    const std::int64_t preferredBalance = model.playerData().getBalance(preferred);
    long long rate = 100000;
    std::uint32_t precision = 5;
    bool found = false;
    if (moneyType != preferred) {
        cdm::CCurrencyExchangeRateInfoEx info;
        if (model.exchangeRates().getExchangeRate(model.getPreferredCurrencyId(),
                                                  model.currencies().getCurrencyIdOfMoneyType(moneyType), info)) {
            rate = info.er;
            precision = info.prec;
            found = true;
        }
    }
    if (balance == 0 || (balance < minimum && found)) {
        if (precision > 18)
            balance = 0;
        else
            balance = static_cast<std::int64_t>(static_cast<double>(preferredBalance) * static_cast<double>(rate) /
                                                std::pow(10.0, static_cast<double>(precision)));
    }
    return balance;
}

// Club money is counted in the money type that the club money
// configuration pairs with club money 'X'.
constexpr std::int8_t kClubMoney = 'X';

// A club table's buy-in is paid from the client's balance in the table's
// club: its money type and that balance (none and 0 when unknown).
std::pair<std::int32_t, std::int64_t> clubBuyInBalance(cdm::CClientDataModel& model, std::uint32_t tableId) {
    std::int32_t moneyType = kNoMoneyType;
    // A copy, so that the configuration may change meanwhile.
    const Poker::CClubMoneyTableConfig config = model.miniConfig().getClubMoneyTable();
    for (const Poker::CClubMoneyEntry& entry : config.entries())
        if (entry.clubMoneyType == kClubMoney) {
            moneyType = static_cast<std::int32_t>(entry.moneyType);
            break;
        }
    const std::uint32_t club = model.clubs().getTableClub(tableId);
    const std::int64_t balance = club != 0 && moneyType != kNoMoneyType ? model.clubs().getClubBalance(club, moneyType) : 0;
    return {moneyType, balance};
}

}  // namespace

void CTableSeatReservation::onReserveSeatReply(ITableDialogCommon& common) {
    common.m_seatReservedAt = Poker::utcNowAsString();
}

void CTableSeatReservation::onSeatReserved(ITableDialogCommon& common, gui::IPokerDialog& dialog,
                                           const cdm::CNotification& notification) {
    if (notification.getObjectId() == common.tableId())
        if (cdm::CClientDataModel* model = common.dataModel())
            model->requestTableSitDownBuyInRange(common.tableId(), common.entryIdx(), common.requester());
    dialog.forceEnableControls();
}

void CTableSeatReservation::onSitDownBuyInRange(ITableDialogCommon& common, gui::IPokerDialog& dialog,
                                                scl::IForm& form, const cdm::CNotification& notification) {
    const std::shared_ptr<Poker::CMessage>& reply = notification.getMessage();
    if (!reply || reply->getType().getId() != kSitDownBuyInRangeResponse) return;
    CTableBuyInRange range;
    range.minBuyIn = cdm::fieldValue<long long>(*reply, "minAmount");
    range.maxBuyIn = cdm::fieldValue<long long>(*reply, "maxAmount");
    common.m_buyInRangeValidSeconds = cdm::fieldValue<unsigned int>(*reply, "secondsRangeValid");
    common.m_buyInRangeReceivedAt = Poker::utcNowAsString();
    range.secondsRangeValid = static_cast<std::int32_t>(common.m_buyInRangeValidSeconds);
    range.receivedAt = common.m_buyInRangeReceivedAt;
    const bool returnAfterLeave = cdm::fieldValue<bool>(*reply, "returnAfterLeaveWithoutCalculation");
    cdm::CClientDataModel* model = common.dataModel();
    if (dialog.hasText("dlg.table.reserve-seat.low-money") && model != nullptr) {
        const Poker::CTableInfoPermanent& table = common.commonTableRecord();
        std::int32_t moneyType = table.MT;
        std::int64_t balance = 0;
        if (table.isClubTable && common.isClubMoneyEnabled())
            std::tie(moneyType, balance) = clubBuyInBalance(*model, table.tableId);
        else
            balance = buyInBalance(*model, moneyType, range.minBuyIn);
        if (balance < range.minBuyIn) {
            model->requestUnreserve(common.tableId(), common.requester());
            const tvl::base::CStringUtf8 text =
                tvl::base::formatArg(dialog.getString("dlg.table.reserve-seat.low-money"),
                                     PokerFormatter::formatMoney(range.minBuyIn, moneyType, true, true, false),
                                     PokerFormatter::formatMoney(balance, moneyType, true, true, false));
            form.showErrorMessageAsync(text, dialog.getText("dlg.messagebox-caption.error"), nullptr);
            return;
        }
    }
    common.showSitDownDialog(range, returnAfterLeave);
}

}  // namespace forms
}  // namespace Poker
