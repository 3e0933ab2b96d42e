#include <QLocale>

#include <algorithm>
#include <string>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/LocalData.h"
#include "common/config/GameTypeLists.h"
#include "common/config/MoneyFormat.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/GameParameters.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TableInfo.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iwindow.h"
#include "utils/AppModel.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"
#include "utils/UtilsLocale.h"

namespace Poker {
namespace utils {

using tvl::base::CStringUtf8;

namespace {

const std::size_t kMixedGameSlots = 4;

std::int32_t selectedMoneyType() {
    const cdm::CClientDataModel* model = appDataModel();
    return model != nullptr ? model->getSelectedMoneyType() : '_';
}

CStringUtf8 slotKey(std::size_t slot, const char* part) {
    return CStringUtf8(("SaveMixedGameSlot" + std::to_string(slot + 1) + part).c_str());
}

}  // namespace

const CStringUtf8& nickOrDisplayName(const CStringUtf8& nick, const CStringUtf8& displayName) {
    cdm::CClientDataModel* model = appDataModel();
    if (model == nullptr) return nick;
    return model->chooseDisplayName(nick, displayName);
}

std::int64_t convertToSelectedMoneyType(std::int64_t amount, std::int32_t moneyType, CCurrencyInfo& info) {
    return common::toDisplayMoney(amount, moneyType, info, selectedMoneyType());
}

std::int64_t convertFromSelectedMoneyType(std::int64_t amount, std::int32_t moneyType) {
    return common::fromDisplayMoney(amount, moneyType, selectedMoneyType());
}

std::int64_t doubleToFunds(std::int32_t moneyType, double value) {
    return common::decimalToFunds(moneyType, selectedMoneyType(), value);
}

bool hasVisibleFunds(std::int64_t amount, std::int32_t moneyType) {
    return common::isShownAsNonZero(amount, moneyType, selectedMoneyType());
}

CStringUtf8 formatMoneyPlain(std::int64_t amount, std::int32_t moneyType) {
    CCurrencyInfo info;
    const std::int64_t shown = convertToSelectedMoneyType(amount, moneyType, info);
    info.digitGroupType = '_';
    if (moneyType != 'T' && (info.flags & detail::kUseSystemLocale))
        info.decimalSep = detail::charText(detail::languageLocale().decimalPoint());
    return info.formatAmount(shown, false, true, false);
}

CStringUtf8 formatMoneyGrouped(std::int64_t amount, std::int32_t moneyType) {
    CCurrencyInfo info;
    const std::int64_t shown = convertToSelectedMoneyType(amount, moneyType, info);
    if (info.flags & detail::kUseSystemLocale) {
        const QLocale locale = detail::languageLocale();
        info.decimalSep = detail::charText(locale.decimalPoint());
        info.digitGroupSep = detail::charText(locale.groupSeparator());
    }
    return info.formatAmount(shown, false, true, false);
}

namespace {

// The games whose amounts can be shown in big blinds: those played with
// blinds (by the game type of their evaluation defaults).
const std::int32_t kBigBlindGames[] = {54, 66, 67, 68, 69, 71, 72, 74, 75, 79, 80, 81, 88, 89, 90, 91, 93, 94};

}  // namespace

bool tableShowsBigBlinds(const CTableInfoPermanent& table) {
    const gui::CGameOptionsHolder* options = cc::g_appManager;
    if (options == nullptr) return false;
    const bool tournamentChips = table.MT == 'T';
    const bool wanted = (options->isConvertTableFundsToBB() && (tournamentChips || table.tour == 0)) ||
                        (options->isConvertTournamentTableFundsToBB() && tournamentChips && table.tour != 0);
    // Ante-only games and tables with a dealer's ante have no big blind to count in.
    if (!wanted || table.gameAnteType == 'D' || table.GT == 75) return false;
    const CGameParameters* defaults = CGameParameters::findEvaluationDefaults(static_cast<std::uint32_t>(table.GT));
    if (defaults == nullptr) return false;
    const std::int32_t game = static_cast<std::int32_t>(defaults->m_gameType);
    return std::find(std::begin(kBigBlindGames), std::end(kBigBlindGames), game) != std::end(kBigBlindGames);
}

CStringUtf8 formatFundsInBigBlinds(std::int64_t amount, std::int64_t bigBlind, bool useFormat) {
    // Tenths of a big blind, cut towards zero.
    const std::int64_t tenths = 10 * amount / (bigBlind < 1 ? 1 : bigBlind);
    const std::uint64_t magnitude =
        tenths < 0 ? 0 - static_cast<std::uint64_t>(tenths) : static_cast<std::uint64_t>(tenths);
    CStringUtf8 number(tenths < 0 ? "-" : "");
    number += CStringUtf8::fromUInt64(magnitude / 10);
    if (magnitude % 10 != 0) {
        number += ".";
        number += CStringUtf8::fromUInt64(magnitude % 10);
    }
    const CStringsBundle& bundle = CStringsBundle::instance();
    const CStringUtf8 key("dlg.table.funds-in-bb-format");
    if (useFormat && bundle.hasString(key)) return tvl::base::formatArg(bundle.getString(key), number);
    return number;
}

namespace {

CStringUtf8 formatTableAmount(std::int64_t amount, const CTableInfoPermanent& table, std::int64_t bigBlind,
                              CStringUtf8 (*asMoney)(std::int64_t, std::int32_t)) {
    if (!tableShowsBigBlinds(table)) return asMoney(amount, table.MT);
    const std::int64_t divisor = bigBlind >= 1 ? bigBlind : table.blindsBig;
    return formatFundsInBigBlinds(amount, divisor < 1 ? 1 : divisor, false);
}

}  // namespace

CStringUtf8 formatTableAmountPlain(std::int64_t amount, const CTableInfoPermanent& table, std::int64_t bigBlind) {
    return formatTableAmount(amount, table, bigBlind, &formatMoneyPlain);
}

CStringUtf8 formatTableAmountGrouped(std::int64_t amount, const CTableInfoPermanent& table, std::int64_t bigBlind) {
    return formatTableAmount(amount, table, bigBlind, &formatMoneyGrouped);
}

const std::vector<char>& runItTwiceModes() {
    static const std::vector<char> modes = {'_', 'P', 'A', 'S'};
    return modes;
}

std::size_t runItTwiceModeIndex(char mode) {
    const std::vector<char>& modes = runItTwiceModes();
    const auto it = std::find(modes.begin(), modes.end(), mode);
    return it != modes.end() ? static_cast<std::size_t>(it - modes.begin()) : 0;
}

CStringUtf8 runItTwiceModeText(char mode) {
    const CValueTextConverter::CItem item = g_runItTwiceModeConverter.findByValue(mode);
    CStringUtf8 key = item.key;
    if (key.startsWith(CStringUtf8("rit."))) key = key.substr(4, key.length() - 4);
    const CStringUtf8 textKey = "common-string.run-it-twice-mode." + key;
    if (CStringsBundle::instance().hasString(textKey)) return CStringsBundle::instance().getString(textKey);
    return item.text;
}

std::int32_t& tablesGameTypeFilter() {
    static std::int32_t filter = 0;
    static bool read = false;
    const common::CPokerConfiguration* config = common::CPokerConfiguration::instance().get();
    const bool allByDefault = config != nullptr && config->enableAllGamesInTablesListByDefault();
    if (!read || (filter == 0 && !allByDefault)) {
        filter = cc::CSettings().getInt("Filters/TablesGameType", allByDefault ? 0 : 72);
        read = true;
    }
    return filter;
}

namespace {
bool filtered(const std::vector<std::int32_t>& family) {
    const std::int32_t gameType = tablesGameTypeFilter();
    return std::find(family.begin(), family.end(), gameType) != family.end();
}
}  // namespace

bool isHoldemGameTypeFiltered() { return filtered(common::getEnabledHoldemGameTypes()); }
bool isOmahaGameTypeFiltered() { return filtered(common::getEnabledOmahaGameTypes()); }
bool isStudGameTypeFiltered() { return filtered(common::getEnabledStudGameTypes()); }
bool isDrawGameTypeFiltered() { return filtered(common::getEnabledDrawGameTypes()); }
bool isRummyGameTypeFiltered() { return filtered(common::getEnabledRummyGameTypes()); }
bool isOtherGameTypeFiltered() {
    return tablesGameTypeFilter() == 0 || filtered(common::getEnabledStudDrawAndVariantGameTypes());
}
bool isChineseGameTypeFiltered() {
    const std::int32_t gameType = tablesGameTypeFilter();
    if (gameType == 0) return false;
    return common::isChineseGameType(
        static_cast<std::int32_t>(CGameParameters(static_cast<std::uint32_t>(gameType)).m_gameType));
}

CStringUtf8 getMixedGameSlotName(std::size_t slot) {
    if (slot >= kMixedGameSlots) return CStringUtf8();
    return cc::CSettings().getString(slotKey(slot, "Name"), CStringUtf8());
}

CStringUtf8 getMixedGameSlotValue(std::size_t slot) {
    if (slot >= kMixedGameSlots) return CStringUtf8();
    return cc::CSettings().getString(slotKey(slot, "Value"), CStringUtf8());
}

void setMixedGameSlot(std::size_t slot, const CStringUtf8& name, const CStringUtf8& value) {
    if (slot >= kMixedGameSlots) return;
    cc::CSettings settings;
    settings.setString(slotKey(slot, "Name"), name);
    settings.setString(slotKey(slot, "Value"), value);
}

void showOnlyButton(bool enable, std::int32_t index, const std::vector<scl::IButton*>& buttons) {
    for (std::size_t i = 0; i < buttons.size() && buttons[i] != nullptr; ++i) {
        scl::IWindow* window = dynamic_cast<scl::IWindow*>(buttons[i]);
        if (window == nullptr || !window->isWindow()) continue;
        const bool chosen = index >= 0 && static_cast<std::size_t>(index) == i;
        window->show(chosen);
        window->setEnabled(chosen && enable);
    }
}

}  // namespace utils
}  // namespace Poker
