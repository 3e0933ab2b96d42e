// The window caption of a table window and the texts drawn on its table:
// table name, stakes, game type, club, tournament place and restrictions.

#include <algorithm>
#include <string>

#include "cdm/ClientDataModel.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/Money.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "utils/PokerFormatter.h"

namespace Poker {
namespace gui {

namespace {

using tvl::base::CStringUtf8;

constexpr std::int32_t kMixedGameType = 35;

// Game types whose caption names the game alone, without its pot type.
bool isGameOnlyCaption(std::int32_t gameType) {
    switch (gameType) {
    case 35:
    case 65:
    case 70:
    case 73:
    case 76:
    case 77:
    case 85:
    case 86:
    case 87:
        return true;
    default:
        return false;
    }
}

CStringUtf8 replaceAll(const CStringUtf8& text, const char* placeholder, const CStringUtf8& value) {
    const std::string from(placeholder);
    std::string out(text.c_str(), text.size());
    for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + value.size()))
        out.replace(at, from.size(), value.c_str(), value.size());
    return CStringUtf8(out.c_str());
}

CStringUtf8 tournamentChips(std::int64_t amount) {
    return Poker::formatMoney(amount, 'T', true, true, false, Poker::MONEY_TYPE_NONE);
}

CStringUtf8 lineFeedsToBlanks(const CStringUtf8& text) {
    std::string out(text.c_str(), text.size());
    std::replace(out.begin(), out.end(), '\n', ' ');
    return CStringUtf8(out.c_str());
}

}  // namespace

CStringUtf8 ITableDialogBase::formatTwoCounts(const CStringUtf8& format, std::uint32_t first, std::uint64_t second) {
    std::string out;
    const std::string in(format.c_str(), format.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        if (i + 1 == in.size())
            break;  // a trailing '%' is dropped
        const char next = in[++i];
        if (next == '1')
            out += std::to_string(first);
        else if (next == '2')
            out += std::to_string(second);
        else
            out += next;
    }
    return CStringUtf8(out.c_str());
}

CStringUtf8 ITableDialogBase::getCaptionTemplate() {
    const CGameDataHelperBase* helper = gameDataHelper();
    if (helper == nullptr)
        return CStringUtf8();
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const std::int32_t gameType = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    const CStringUtf8 gameText = Poker::g_gameTypeConverter.findByValue(gameType).text;
    const CStringUtf8 potText =
        Poker::g_potTypeConverter.findByValue(static_cast<std::int32_t>(helper->gameParams().m_potType)).text;
    const CStringUtf8 gameName = isGameOnlyCaption(gameType) ? tvl::base::formatArg(CStringUtf8("%1"), gameText)
                                                             : tvl::base::formatArg(CStringUtf8("%1 %2"), gameText, potText);
    const CStringUtf8 tableName = Poker::PokerFormatter::formatTableName(table, false);
    const bool mixed = table.GT == kMixedGameType;
    if (table.tour != 0) {
        if (!mixed)
            return tableName;
        return tvl::base::formatArg(tableText("dlg.table.window-caption.base.mixed-tournament-table"), tableName,
                                    gameName);
    }
    if (mixed && hasTableText("dlg.table.window-caption.base.mixed-cash-table"))
        return tvl::base::formatArg(tableText("dlg.table.window-caption.base.mixed-cash-table"), tableName, gameName);
    if (isPhoneLayout() && hasTableText("dlg.table.window-caption.use-only-mixed-table")) {
        if (!mixed)
            return CStringUtf8();
        return tvl::base::formatArg(tableText("dlg.table.window-caption.use-only-mixed-table"), tableName, gameName);
    }
    return tvl::base::formatArg(tableText("dlg.table.window-caption.base"), tableName, gameName);
}

void ITableDialogBase::updateCaption() {
    CGameDataHelperBase* helper = gameDataHelper();
    if (helper == nullptr)
        return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    cdm::CClientDataModel* model = helper->m_dataModel;
    const bool hasId = table.tableId != 0;
    const bool tournament = table.tour != 0;
    const bool mixed = table.GT == kMixedGameType;
    const std::uint32_t gameId = helper->drawingState().gameId;
    const std::int32_t gameType = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    const std::int32_t potType = static_cast<std::int32_t>(helper->gameParams().m_potType);
    const Poker::CTournamentInfoEx tournamentInfo =
        tournament && model != nullptr ? model->tournaments().getTournamentInfo(table.tour) : Poker::CTournamentInfoEx();

    CStringUtf8 caption;
    const bool tournamentTemplate = hasTableText("dlg.table.window-caption.tournament-table.new");
    if (tournament && tournamentTemplate) {
        caption = tableText("dlg.table.window-caption.tournament-table.new");
        std::int64_t buyIn = std::max<long long>(tournamentInfo.buyIn, 0) + std::max<long long>(tournamentInfo.entryFee, 0);
        if (tournamentInfo.extraBuyIn > 0)
            buyIn += tournamentInfo.extraBuyIn;
        caption = replaceAll(caption, "{tournament-name}", Poker::PokerFormatter::formatTournamentName(tournamentInfo, true, true));
        caption = replaceAll(caption, "{hand-id}", CStringUtf8::fromUInt32(gameId));
        caption = replaceAll(caption, "{buy-in}",
                             Poker::formatMoney(buyIn, tournamentInfo.MT, true, true, false, Poker::MONEY_TYPE_NONE));
        caption = replaceAll(caption, "{small-blind}", tournamentChips(helper->getCurrentSmallBlind()));
        caption = replaceAll(caption, "{big-blind}", tournamentChips(helper->getCurrentBigBlind()));
        caption = replaceAll(caption, "{ante}", tournamentChips(helper->m_tournamentLevelState.currentAnte));
        caption = replaceAll(caption, "{table-id}", CStringUtf8::fromUInt32(table.tableId));
    } else {
        if (hasId) {
            caption = getCaptionTemplate();
            if (!tournament && mixed && tableSkin() != nullptr)
                caption = helper->adjustWindowCaption(*tableSkin(), caption);
        }
        if (!common::CPokerConfiguration::instance()->useHandNumOnTable() && hasId && gameId != 0 &&
            hasTableText("dlg.table.tablegraphics.hand")) {
            const CStringUtf8 handText = tableText("dlg.table.tablegraphics.hand");
            const CStringUtf8 number = CStringUtf8::fromUInt32(gameId);
            const CStringUtf8 hand = std::string(handText.c_str(), handText.size()).find("%1") != std::string::npos
                                         ? tvl::base::formatArg(handText, number)
                                         : tvl::base::formatArg(CStringUtf8("%1 %2"), handText, number);
            if (hasTableText("dlg.table.window-caption.full.hand-num"))
                caption = tvl::base::formatArg(tableText("dlg.table.window-caption.full.hand-num"), hand);
            else
                caption = tvl::base::formatArg(CStringUtf8("%1\n%2"), caption, hand);
        }
        const CSkinLS* skin = tableSkin();
        if (!tournament && hasId && !mixed && skin != nullptr && hasTableText("dlg.table.window-caption.base.stakes")) {
            caption = tvl::base::formatArg(CStringUtf8("%1\n%2"), caption,
                                           tvl::base::formatArg(tableText("dlg.table.window-caption.base.stakes"),
                                                                helper->formatStakes(*skin)));
            if (table.ante > 0)
                caption = tvl::base::formatArg(
                    CStringUtf8("%1\n%2"), caption,
                    tvl::base::formatArg(tableText("dlg.table.window-caption.base.ante"),
                                         Poker::formatMoney(table.ante, table.MT, true, true, false,
                                                            Poker::MONEY_TYPE_NONE)));
        }
    }

    // The texts drawn on the table.
    setTableGraphicsText("table-info", hasId ? appendGameInfo(caption) : caption);
    setTableGraphicsText("table-info-tournament", caption);
    setTableGraphicsText("table-name", hasId ? table.name : CStringUtf8());
    const bool chinese = CGameDataHelper::isChineseGameType(gameType);
    const auto stakesText = [&](std::int64_t small, std::int64_t big, std::int32_t moneyType) {
        const auto money = [moneyType](std::int64_t amount) {
            return Poker::formatMoney(amount, moneyType, true, true, false, Poker::MONEY_TYPE_NONE);
        };
        return chinese ? tvl::base::formatArg(tableText("common-string.table-stakes-chinese-fmt-ext"), money(small))
                       : tvl::base::formatArg(tableText("dlg.table.label-table-stakes"), money(small), money(big));
    };
    CStringUtf8 stakes;
    if (tournament) {
        const cdm::CTournamentExtraInfo extra =
            model != nullptr ? model->tournaments().getTournamentExtraInfo(table.tour) : cdm::CTournamentExtraInfo();
        stakes = stakesText(extra.currentBlind, extra.currentBigBlind, 'T');
        if (tournamentInfo.club != 0 && model != nullptr)
            setTableGraphicsText("club-name", model->clubs().getClubInfo(tournamentInfo.club).name);
        if (model != nullptr) {
            const cdm::CClientDataModel::CTournamentSummary summary =
                model->getTournamentSummary(table.tour, helper->m_playerEntryIdx);
            // A player without a place (out of the standings) gets no place text.
            setTableGraphicsText("table-place-player",
                                 summary.clientPlace > 0
                                     ? tvl::base::formatArg(tableText("dlg.table.label-table-place-player"),
                                                            CStringUtf8::fromUInt64(
                                                                static_cast<std::uint64_t>(summary.clientPlace)))
                                     : CStringUtf8());
            setTableGraphicsText("table-num-players-and-prizes",
                                 formatTwoCounts(tableText("dlg.table.label-table-num-players-and-prizes"),
                                                 tournamentInfo.numPlayersLeft,
                                                 model->tournaments().getPrizeDistribution(table.tour).size()));
        }
    } else if (hasId) {
        stakes = stakesText(table.blindsSmall, table.blindsBig, table.MT);
    }
    setTableGraphicsText("table-stakes", stakes);

    CStringUtf8 gameTypeText;
    if (hasId) {
        const auto label = [this](const Poker::CValueTextConverter& converter, std::int32_t value) {
            const Poker::CValueTextConverter::CItem item = converter.findByValue(value);
            const CStringUtf8 key = tvl::base::formatArg(CStringUtf8("dlg.table.label-short-enum.%1"), item.key);
            return hasTableText(key) ? tableText(key) : item.text;
        };
        CStringUtf8 gameLabel = label(Poker::g_gameTypeConverter, gameType);
        if (!tournament && mixed && tableSkin() != nullptr)
            gameLabel = helper->adjustGameTypeLabel(*tableSkin(), gameLabel);
        gameTypeText = tvl::base::formatArg(tableText("dlg.table.label-table-game-pot-type"), gameLabel,
                                            label(Poker::g_potTypeConverter, potType));
    }
    setTableGraphicsText("table-game-type", gameTypeText);
    setTableGraphicsText("table-game-type-tournament", gameTypeText);

    if (table.club != 0) {
        const bool ip = table.ipRestrictionMode == 'E';
        const bool gps = table.gpsRestrictionMode == 'E';
        const char* key = ip && gps ? "dlg.table.label-table-gps-ip-restriction"
                          : ip      ? "dlg.table.label-table-ip-restriction"
                          : gps     ? "dlg.table.label-table-gps-restriction"
                                    : "";
        setTableGraphicsText("table-restriction", tableText(CStringUtf8(key)));
        if (model != nullptr)
            setTableGraphicsText("club-name", model->clubs().getClubInfo(table.club).name);
    }
    if (ITableScene* scene = tableScene())
        scene->redrawTexts();

    // The window title.
    if (!ownsWindowTitle())
        return;
    const CStringUtf8 title = lineFeedsToBlanks(caption);
    if (title == windowTitle())
        return;
    if (tournamentTemplate && tournament) {
        setWindowTitle(title);
    } else if (hasTableText("dlg.table.window-caption.table-name-extended")) {
        const CStringUtf8 extended = tableText("dlg.table.window-caption.table-name-extended");
        if (tournament && hasTableText("dlg.table.window-caption.table-current-blind") &&
            hasTableText("dlg.table.window-caption.table-next-blind"))
            setWindowTitle(tvl::base::formatArg(extended, Poker::PokerFormatter::formatTableName(table, false), getExtraCaptionText()));
        else
            setWindowTitle(tvl::base::formatArg(extended, Poker::PokerFormatter::formatTableName(table, false), title));
    } else {
        setWindowTitle(title);
    }
}

void ITableDialogBase::updateHandAndTableIdLabels() {
    if (!m_gameDataHelper)
        return;
    CGameDataHelperBase& helper = *m_gameDataHelper;
    if (common::CPokerConfiguration::instance()->useHandNumOnTable()) {
        // A caption label with an optional value label beside it; without
        // the value label the caption carries the number itself.
        const auto fill = [this](ETableLabel captionId, ETableLabel valueId, std::uint32_t gameId, const char* captionKey,
                                 const char* soloKey, const std::function<CStringUtf8()>& value) {
            ITableLabel* caption = tableLabel(captionId);
            if (caption == nullptr || caption->hasControlTag())
                return;
            ITableLabel* valueLabel = tableLabel(valueId);
            if (gameId == 0) {
                caption->setVisible(false);
                if (valueLabel != nullptr)
                    valueLabel->setVisible(false);
                return;
            }
            if (valueLabel != nullptr) {
                caption->setText(bundleText(CStringUtf8(captionKey)));
                valueLabel->setText(value());
                if (!valueLabel->isVisible())
                    valueLabel->setVisible(true);
            } else {
                caption->setText(tvl::base::formatArg(bundleText(CStringUtf8(soloKey)), CStringUtf8::fromUInt32(gameId)));
            }
            if (!caption->isVisible())
                caption->setVisible(true);
        };
        const std::uint32_t current = helper.drawingState().gameId;
        fill(kCurrentHandLabel, kCurrentHandValueLabel, current, "dlg.table.tablegraphics.hand-current-cap",
             "dlg.table.tablegraphics.hand-current", [this, &helper, current] {
                 const CSkinLS* skin = tableSkin();
                 return skin != nullptr ? helper.formatHandNumber(*skin) : CStringUtf8::fromUInt32(current);
             });
        const std::uint32_t previous = helper.getPreviousGameId();
        fill(kPreviousHandLabel, kPreviousHandValueLabel, previous, "dlg.table.tablegraphics.hand-prev-cap",
             "dlg.table.tablegraphics.hand-prev", [this, previous] {
                 return tvl::base::formatArg(bundleText(CStringUtf8("dlg.table.tablegraphics.hand-prev-val")),
                                             CStringUtf8::fromUInt32(previous));
             });
    }
    if (ITableLabel* tableId = tableLabel(kTableIdLabel)) {
        tableId->setText(tvl::base::formatArg(bundleText(CStringUtf8("dlg.table.tablegraphics.tableid-current")),
                                              CStringUtf8::fromUInt32(helper.tableInfo().tableId)));
        if (!tableId->isVisible())
            tableId->setVisible(true);
    }
}

CStringUtf8 ITableDialogBase::bundleText(const CStringUtf8& key) const {
    return Poker::CStringsBundle::instance().getString(key);
}

void ITableDialogBase::setTableGraphicsText(const char* item, const CStringUtf8& text) {
    if (ITableGraphics* graphics = tableGraphics())
        graphics->setTableText(item, text);
}

const CSkinLS* ITableDialogBase::tableSkin() const { return tablePokerDialog(); }

CStringUtf8 ITableDialogBase::windowTitle() const {
    CStringUtf8 text;
    if (IPokerDialog* dialog = tablePokerDialog())
        if (scl::IForm* form = dialog->dialogForm())
            scl::WIN(*form).getText(text);
    return text;
}

void ITableDialogBase::setWindowTitle(const CStringUtf8& title) {
    if (IPokerDialog* dialog = tablePokerDialog())
        if (scl::IForm* form = dialog->dialogForm())
            scl::WIN(*form).setText(title);
}

bool ITableDialogBase::ownsWindowTitle() const {
    IPokerDialog* dialog = tablePokerDialog();
    scl::IForm* form = dialog != nullptr ? dialog->dialogForm() : nullptr;
    return form == nullptr || !scl::WIN(*form).isWindow() || !form->isPanel();
}

}  // namespace gui
}  // namespace Poker
