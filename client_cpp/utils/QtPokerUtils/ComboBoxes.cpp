#include <QComboBox>
#include <QIcon>
#include <QSignalBlocker>
#include <QVariant>

#include <algorithm>
#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/CurrenciesStore.h"
#include "common/config/CashRules.h"
#include "common/config/GameRulesConfig.h"
#include "common/config/GameTypeLists.h"
#include "common/config/MiniConfig.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "common/records/CurrencyInfo.h"
#include "scl/ui/icombobox.h"
#include "utils/AppModel.h"
#include "utils/PokerFormatter.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

namespace Poker {
namespace utils {

using tvl::base::CStringUtf8;

namespace {

const char* const kNotSetKey = "common-string.list.value-not-set";

// One entry: its text and its value (an integer of the filler's own type,
// or a name).
struct Entry {
    CStringUtf8 text;
    QVariant value;
};

bool isPineapple(std::int32_t gameType) { return gameType == 73 || gameType == 76 || gameType == 77; }

CStringUtf8 bundleText(const CStringUtf8& key) { return CStringsBundle::instance().getString(key); }

CStringUtf8 money(std::int64_t amount, std::int32_t moneyType) {
    return PokerFormatter::formatMoney(amount, moneyType == '_' ? -1 : moneyType, true, true, false);
}

// Refills a Qt combo box with no signal reaching the form meanwhile.
void refill(QComboBox* combo, const std::function<void(const std::function<void(const Entry&)>&)>& produce) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    produce([combo](const Entry& e) {
        combo->insertItem(combo->count(), QIcon(), QString::fromUtf8(e.text.c_str()), e.value);
    });
}

void refill(scl::IComboBox* combo, const std::function<void(const std::function<void(const Entry&)>&)>& produce) {
    combo->clear();
    produce([combo](const Entry& e) {
        combo->addItem(e.text, e.value.type() == QVariant::String ? 0 : e.value.toLongLong());
    });
}

template <class Combo>
void gameTypes(Combo* combo, const std::vector<std::int32_t>& list, bool addNotSet, std::int32_t notSetValue) {
    refill(combo, [&](const auto& add) {
        if (addNotSet) add({bundleText(kNotSetKey), QVariant(static_cast<int>(notSetValue))});
        for (const std::int32_t gt : list)
            add({g_gameTypeConverter.findByValue(gt).text, QVariant(static_cast<int>(gt))});
    });
}

CStringUtf8 stakesText(std::int64_t s, std::int32_t moneyType) {
    const CStringUtf8 key = "common-string.table-stakes-fmt";
    const CStringUtf8 pattern = CStringsBundle::instance().hasString(key) ? bundleText(key) : CStringUtf8("%1/%2");
    return tvl::base::formatArg(pattern, money(s, moneyType), money(2 * s, moneyType));
}

template <class Combo>
void stakes(Combo* combo, const std::vector<std::int64_t>& values, bool addNotSet, std::int32_t moneyType,
            const CStringUtf8& notSetKey) {
    refill(combo, [&](const auto& add) {
        if (addNotSet) add({bundleText(notSetKey), QVariant(0)});
        for (const std::int64_t s : values) add({stakesText(s, moneyType), QVariant(static_cast<qlonglong>(s))});
    });
}

std::vector<std::uint32_t> seatCounts(const std::vector<std::uint32_t>& seats, std::int32_t gameType) {
    if (isPineapple(gameType)) return {2, 3};
    if (common::isChineseGameType(gameType)) return {2, 4};
    return seats;
}

template <class Combo>
void seatsFill(Combo* combo, const std::vector<std::uint32_t>& seats, bool addNotSet, std::int32_t gameType) {
    refill(combo, [&](const auto& add) {
        if (addNotSet) add({bundleText(kNotSetKey), QVariant(0)});
        for (const std::uint32_t n : seatCounts(seats, gameType))
            add({CStringUtf8(std::to_string(n).c_str()), QVariant(static_cast<uint>(n))});
    });
}

template <class Combo>
void currencies(Combo* combo, const std::set<std::int32_t>& moneyTypes, bool addNotSet, bool onlyTableCreation) {
    cdm::CClientDataModel* model = appDataModel();
    refill(combo, [&](const auto& add) {
        if (addNotSet) add({bundleText(kNotSetKey), QVariant(0)});
        for (const std::int32_t mt : moneyTypes) {
            if (onlyTableCreation) {
                const CCurrencyInfo info =
                    model != nullptr ? model->currencies().getCurrencyInfoByMoneyType(mt) : CCurrencyInfo();
                if (!(info.flags & CCurrencyInfo::FLAG_ALLOW_TABLE_CREATION)) continue;
            }
            add({g_moneyTypeConverter.findByValue(mt).text, QVariant(static_cast<int>(mt))});
        }
    });
}

template <class Combo>
void potTypes(Combo* combo, const std::vector<std::int32_t>& types, bool addNotSet, std::int32_t notSetValue) {
    refill(combo, [&](const auto& add) {
        if (addNotSet) add({bundleText(kNotSetKey), QVariant(static_cast<int>(notSetValue))});
        for (const std::int32_t pt : types)
            add({g_potTypeConverter.findByValue(pt).text, QVariant(static_cast<int>(pt))});
    });
}

// The rule set without a name, else the one named "Default", else the
// built-in defaults.
template <class TTable, class TItem>
TItem pickRuleSet(const TTable& table) {
    if (table.hasItem(CStringUtf8())) return table.getItem(CStringUtf8());
    if (table.hasItem(CStringUtf8("Default"))) return table.getItem(CStringUtf8("Default"));
    return TItem();
}

std::vector<CStringUtf8> mixedGameNames() {
    std::vector<CStringUtf8> names;
    cdm::CClientDataModel* model = appDataModel();
    if (model == nullptr) return names;
    for (const CMixedGame& game : model->miniConfig().getMixedGames().mixedGames()) names.push_back(game.name);
    return names;
}

}  // namespace

bool selectComboBoxValue(QComboBox* combo, std::int64_t value) {
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant data = combo->itemData(i, Qt::UserRole);
        if (!data.isValid() || data.toLongLong() != value) continue;
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(i);
        return true;
    }
    return false;
}

bool selectComboBoxValue(scl::IComboBox* combo, std::int64_t value) {
    for (int i = 0; i < combo->getCount(); ++i) {
        if (combo->getItemData(i) != value) continue;
        combo->setCurrentIndex(i);
        return true;
    }
    return false;
}

void selectComboBoxValue(scl::IComboBox& combo, std::uint32_t value) {
    selectComboBoxValue(&combo, static_cast<std::int64_t>(value));
}

void selectComboBoxValue(scl::IComboBox& combo, std::int64_t value) { selectComboBoxValue(&combo, value); }

void selectComboBoxValueOr(QComboBox* combo, std::int64_t value, std::int64_t fallback) {
    if (!selectComboBoxValue(combo, value)) selectComboBoxValue(combo, fallback);
}

void selectComboBoxValueOr(scl::IComboBox* combo, std::int64_t value, std::int64_t fallback) {
    if (!selectComboBoxValue(combo, value)) selectComboBoxValue(combo, fallback);
}

std::int64_t currentComboBoxValue(QComboBox* combo) {
    const int index = combo->currentIndex();
    if (index < 0) return -1;
    const QVariant data = combo->itemData(index, Qt::UserRole);
    return data.isValid() ? data.toLongLong() : -1;
}

std::int64_t currentComboBoxValue(scl::IComboBox* combo) {
    const int index = combo->getCurrentIndex();
    return index < 0 ? -1 : combo->getItemData(index);
}

void fillGameTypeComboBox(QComboBox* combo, bool addNotSet, std::int32_t notSetValue) {
    gameTypes(combo, common::getEnabledGameTypes(), addNotSet, notSetValue);
}
void fillGameTypeComboBox(scl::IComboBox* combo, bool addNotSet, std::int32_t notSetValue) {
    gameTypes(combo, common::getEnabledGameTypes(), addNotSet, notSetValue);
}
void fillShortGameTypeComboBox(scl::IComboBox* combo, bool addNotSet, std::int32_t notSetValue) {
    gameTypes(combo, common::getEnabledSelectableGameTypes(), addNotSet, notSetValue);
}

void fillGameSpeedComboBox(QComboBox* combo, const std::vector<std::uint32_t>& speeds, bool addNotSet) {
    refill(combo, [&](const auto& add) {
        if (addNotSet) add({bundleText(kNotSetKey), QVariant(0)});
        for (const std::uint32_t speed : speeds)
            add({g_gameSpeedConverter.findByValue(static_cast<std::int32_t>(speed)).text,
                 QVariant(static_cast<uint>(speed))});
    });
}

void fillStakesComboBox(QComboBox* combo, const std::vector<std::int64_t>& smallBlinds, bool addNotSet,
                        std::int32_t moneyType, const CStringUtf8& notSetKey) {
    stakes(combo, smallBlinds, addNotSet, moneyType, notSetKey);
}
void fillStakesComboBox(scl::IComboBox* combo, const std::vector<std::int64_t>& smallBlinds, bool addNotSet,
                        std::int32_t moneyType, const CStringUtf8& notSetKey) {
    stakes(combo, smallBlinds, addNotSet, moneyType, notSetKey);
}

void fillStakesAndBuyInComboBox(QComboBox* combo, const std::vector<std::int64_t>& values, bool addNotSet,
                                std::int32_t gameType, std::int32_t moneyType, std::int32_t potType) {
    const bool chinese = common::isChineseGameType(gameType);
    const CStringsBundle& bundle = CStringsBundle::instance();
    const bool withBuyIn = bundle.hasString("common-string.table-buyin-fmt");
    // The rules are copied once, under the options' lock, and read from the copy.
    cdm::CClientDataModel* model = appDataModel();
    CTableCashConfig cash;
    CChineseTableCashConfig chineseCash;
    if (withBuyIn && model != nullptr) {
        if (chinese)
            chineseCash = pickRuleSet<CChineseTableCashTableConfig, CChineseTableCashConfig>(
                model->miniConfig().getChineseTableCashTable());
        else
            cash = pickRuleSet<CTableCashTableConfig, CTableCashConfig>(model->miniConfig().getTableCashTable());
    }
    refill(combo, [&](const auto& add) {
        if (addNotSet) add({bundleText(kNotSetKey), QVariant(0)});
        for (const std::int64_t s : values) {
            CStringUtf8 textOfEntry;
            if (chinese) {
                const CStringUtf8 key = "common-string.table-stakes-chinese-fmt-ext";
                textOfEntry = tvl::base::formatArg(bundle.hasString(key) ? bundleText(key) : CStringUtf8("%1"),
                                                   money(s, moneyType), money(2 * s, moneyType));
            } else {
                textOfEntry = stakesText(s, moneyType);
            }
            if (withBuyIn) {
                std::int64_t minimum;
                std::int64_t maximum;
                if (chinese) {
                    const std::pair<double, double> units = chineseCash.getUnits(s);
                    minimum = static_cast<std::int64_t>(std::max(0.0, units.first) * static_cast<double>(s));
                    maximum = static_cast<std::int64_t>(units.second * static_cast<double>(s));
                } else {
                    const std::pair<double, double> rates = cash.getRates(potType, 2 * s);
                    minimum = static_cast<std::int64_t>(std::max(0.0, rates.first) * static_cast<double>(s) * 2);
                    maximum = static_cast<std::int64_t>(rates.second * static_cast<double>(s) * 2);
                }
                textOfEntry.append("\n");
                textOfEntry.append(tvl::base::formatArg(bundleText("common-string.table-buyin-fmt"),
                                                        money(minimum, moneyType), money(maximum, moneyType)));
            }
            add({textOfEntry, QVariant(static_cast<qlonglong>(s))});
        }
    });
}

void fillSeatCountComboBox(QComboBox* combo, const std::vector<std::uint32_t>& seats, bool addNotSet,
                           std::int32_t gameType) {
    seatsFill(combo, seats, addNotSet, gameType);
}
void fillSeatCountComboBox(scl::IComboBox* combo, const std::vector<std::uint32_t>& seats, bool addNotSet,
                           std::int32_t gameType) {
    seatsFill(combo, seats, addNotSet, gameType);
}

void fillCurrencyComboBox(QComboBox* combo, const std::set<std::int32_t>& moneyTypes, bool addNotSet,
                          bool onlyTableCreation) {
    currencies(combo, moneyTypes, addNotSet, onlyTableCreation);
}
void fillCurrencyComboBox(scl::IComboBox* combo, const std::set<std::int32_t>& moneyTypes, bool addNotSet,
                          bool onlyTableCreation) {
    currencies(combo, moneyTypes, addNotSet, onlyTableCreation);
}

void fillNumberComboBox(QComboBox* combo, const std::vector<std::uint32_t>& numbers, bool addNotSet) {
    refill(combo, [&](const auto& add) {
        if (addNotSet) add({bundleText(kNotSetKey), QVariant(0)});
        for (const std::uint32_t n : numbers)
            add({CStringUtf8(std::to_string(n).c_str()), QVariant(static_cast<uint>(n))});
    });
}

void fillPotTypeComboBox(QComboBox* combo, bool addNotSet, std::int32_t notSetValue) {
    potTypes(combo, {'F', 'P', 'U'}, addNotSet, notSetValue);
}
void fillPotTypeComboBox(scl::IComboBox* combo, bool addNotSet, std::int32_t notSetValue) {
    potTypes(combo, {'F', 'P', 'U'}, addNotSet, notSetValue);
}
void fillChineseScoringComboBox(QComboBox* combo, bool addNotSet) { potTypes(combo, {'O', 'T', 'W'}, addNotSet, -1); }

void fillMixedGamesComboBox(QComboBox* combo, bool addNotSet, const CStringUtf8& notSetKey) {
    const std::vector<CStringUtf8> names = mixedGameNames();
    refill(combo, [&](const auto& add) {
        if (addNotSet) add({bundleText(notSetKey), QVariant(-1)});
        for (const CStringUtf8& name : names) add({name, QVariant(QString::fromUtf8(name.c_str()))});
    });
}
void fillMixedGamesComboBox(scl::IComboBox* combo, bool addNotSet, const CStringUtf8& notSetKey) {
    const std::vector<CStringUtf8> names = mixedGameNames();
    refill(combo, [&](const auto& add) {
        if (addNotSet) add({bundleText(notSetKey), QVariant(-1)});
        for (const CStringUtf8& name : names) add({name, QVariant(QString::fromUtf8(name.c_str()))});
    });
}

}  // namespace utils
}  // namespace Poker
