// The money types of the lobby's global list filters when the server's list
// of currencies changes (notification kind 79): a filter keeps a money type
// the player may still use for its kind of list, else it takes the default
// money type of that kind; club rooms select the club money type.

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/ListFilterMoneyType.h"
#include "clientcore/app/Placeholders.h"
#include "common/config/ClubRules.h"
#include "common/config/PokerConfiguration.h"
#include "common/records/CurrencyInfo.h"

namespace Poker {
namespace cc {

namespace detail_filters {

constexpr std::int32_t kNoMoneyType = '_';
constexpr std::int8_t kClubMoneyType = 'C';
constexpr std::uint32_t kUsableAtTables = 0x2;
constexpr std::uint32_t kUsableInTournaments = 0x4;

IListFilterMoneyType* filterNamed(const char* name) {
    const main::CFormCreators& creators = main::formCreators();
    return creators.listFilter ? creators.listFilter(name) : nullptr;
}

}  // namespace detail_filters

using namespace detail_filters;

void CAppManager::updateListFilterMoneyTypes() {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr)
        return;
    MoneyTypeUpdate update;
    update.possible = model->currencies().getPossibleMoneyTypes();
    if (update.possible.empty())
        return;
    update.tableDefault = model->currencies().getFirstCreatableMoneyType(true);
    update.tournamentDefault = model->currencies().getFirstCreatableMoneyType(false);
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (config.useClubsParadigm()) {
        const std::int32_t clubMoneyType =
            static_cast<std::int32_t>(model->miniConfig().getClubMoneyTable().getMoneyType(kClubMoneyType));
        for (const char* name : {"Tables", "ChineseTables", "ChineseOFTables", "Tournaments", "SitAndGoTournaments",
                                 "PlayerTournaments"}) {
            IListFilterMoneyType* filter = filterNamed(name);
            if (filter == nullptr || filter->moneyType() == clubMoneyType)
                continue;
            filter->setMoneyType(clubMoneyType);
            filter->setUseMoneyType(clubMoneyType != kNoMoneyType);
            update.changed = true;
        }
        applyDefaultMoneyType(update, filterNamed("SpinAndGoTournaments"), false);
    } else {
        for (const char* name : {"Tables", "ChineseTables", "ChineseOFTables"})
            applyDefaultMoneyType(update, filterNamed(name), true);
        for (const char* name : {"Tournaments", "SitAndGoTournaments", "SpinAndGoTournaments", "PlayerTournaments"})
            applyDefaultMoneyType(update, filterNamed(name), false);
    }
    if (update.changed)
        for (std::uint32_t kind : {63u, 64u, 65u})
            model->notificationQueue().push(std::make_unique<cdm::CNotification>(kind));
}

void CAppManager::applyDefaultMoneyType(MoneyTypeUpdate& update, IListFilterMoneyType* filter, bool tableList) {
    if (filter == nullptr)
        return;
    const std::int32_t target = tableList ? update.tableDefault : update.tournamentDefault;
    if (common::CPokerConfiguration::instance()->dontUseMoneyTypeSelector() && filter->moneyType() != target) {
        filter->setMoneyType(target);
        filter->setUseMoneyType(target != kNoMoneyType);
        update.changed = true;
    }
    const std::int32_t moneyType = filter->moneyType();
    if (moneyType == kNoMoneyType)
        return;
    if (update.possible.count(moneyType) != 0) {
        const CCurrencyInfo currency = dataModel()->currencies().getCurrencyInfoByMoneyType(moneyType);
        if ((currency.flags & (tableList ? kUsableAtTables : kUsableInTournaments)) != 0)
            return;
    }
    filter->setMoneyType(target);
    if (!update.changed && filter->useMoneyType())
        update.changed = true;
    if (target == kNoMoneyType && filter->useMoneyType()) {
        filter->setUseMoneyType(false);
        update.changed = true;
    }
    filter->save();
}

}  // namespace cc
}  // namespace Poker
