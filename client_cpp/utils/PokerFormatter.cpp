#include "utils/PokerFormatter.h"

#include <chrono>
#include <cstdlib>
#include <set>

#include "cdm/ClientDataModel.h"
#include "common/config/GameTypeLists.h"
#include "common/config/MoneyFormat.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "common/datetime/DateTime.h"
#include "common/game/CardsSet.h"
#include "common/game/GameParameters.h"
#include "common/game/Money.h"
#include "common/records/AccountRecords.h"
#include "common/records/PrizeCalculation.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "common/records/TournamentPlayerRecords.h"
#include "cdm/stores/TournamentsStore.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "utils/AppModel.h"

namespace Poker {
namespace PokerFormatter {

using tvl::base::CStringUtf8;
using tvl::base::formatArg;

namespace {

const std::uint32_t kPrivateTournament = 1u << 1;
const std::uint32_t kSpecialPrize = 1u << 8;
const std::uint32_t kRapid = 1u << 20;
const std::uint32_t kReEntry = 1u << 21;
const std::uint32_t kFinalFlight = 1u << 30;
const std::uint32_t kPrivateTable = 1u << 0;
const std::uint32_t kJackpotTable = 0x5001808u;
const std::uint32_t kUnlimitedEntries = 9999;

// The client skin's texts, for the functions that are given no text source.
cdm::CClientDataModel* g_appManagerModel() { return utils::appDataModel(); }

const gui::CSkinLS& clientTexts() {
    static gui::CSkinLSImpl texts(&gui::CClientSkinsManager::instance());
    return texts;
}

CStringUtf8 text(const char* key) { return clientTexts().getText(key); }
CStringUtf8 text(const CStringUtf8& key) { return clientTexts().getText(key); }
bool hasText(const CStringUtf8& key) { return clientTexts().hasText(key); }

bool contains(const CStringUtf8& haystack, const char* needle) {
    return std::string(haystack.c_str()).find(needle) != std::string::npos;
}

CStringUtf8 udec(std::uint64_t value) { return CStringUtf8(std::to_string(value).c_str()); }

// The money text of an amount that is never converted into the display type.
CStringUtf8 unconvertedMoney(std::int64_t amount, std::int32_t moneyType) {
    return common::formatMoney(amount, moneyType, '_', true, true, false);
}

void join(CStringUtf8& out, const CStringUtf8& part) {
    if (!out.empty()) out.append(" + ");
    out.append(part);
}

// The product configuration; null before the program has made it.
const common::CPokerConfiguration* configuration() { return common::CPokerConfiguration::instance().get(); }
bool summarizedPrizePool() { return configuration() && configuration()->useTournamentSummarizedPrizePoolDisplay(); }
bool hideNameSuffix() { return configuration() && configuration()->hideNameSuffixInTableAndTournamentLists(); }

CStringUtf8 ticketText(const CTournamentInfoEx& t) {
    if (!t.grantTicketTName.empty()) return t.grantTicketTName;
    return formatArg(text("pokerformatter.ticket"), formatMoney(t.ticketPrice, t.MT));
}

// Steps shared by both prize-pool texts; `withBounty` selects the full text.
CStringUtf8 prizePoolText(const CTournamentInfoEx& t, const std::vector<CTournamentPrizeDistribution>& rows,
                          bool withBounty) {
    CStringUtf8 out;
    const long long pool0 = t.getPrizePool();
    if (t.prizeDistribution == 'P' && pool0 == 0) out.append(text("pokerformatter.spin-and-go-prize-pool-undefined"));
    const bool ticketRows = t.prize2Distribution == 'R';
    long long count = 0;
    if (ticketRows) {
        for (const CTournamentPrizeDistribution& row : rows)
            if (row.secondPrizeHasGrantTicket && row.mainPrizeAmount >= t.prize2GrantTicketPrice) ++count;
    }
    long long pool = pool0;
    if (ticketRows && count != 0) {
        pool -= count * t.prize2GrantTicketPrice;
        if (pool < 0) pool = 0;
    }
    long long second = t.prize2;
    long long bounty = t.bountyPrizePool;
    if (summarizedPrizePool()) {
        if (t.prize2MoneyType == t.MT) {
            pool += second;
            second = 0;
        }
        if (withBounty && t.bnty_useKnockout && t.bnty_MoneyType == t.MT) {
            pool += bounty;
            bounty = 0;
        }
    }
    if (pool > 0) join(out, formatMoney(pool, t.MT));
    if (second > 0) {
        join(out, formatMoney(second, t.prize2MoneyType));
        if (!withBounty) return out;
    } else if (t.prize2Ticket != 0 && (!ticketRows || count >= 2)) {
        CStringUtf8 part;
        if (ticketRows && count >= 2) part.append(formatArg(CStringsBundle::instance().getString(" %1 x "), count));
        if (!t.p2grantTicketTName.empty())
            part.append(t.p2grantTicketTName);
        else
            part.append(formatArg(CStringsBundle::instance().getString("pokerformatter.ticket"), ""));
        join(out, part);
    }
    if (!withBounty) return out;
    if (bounty > 0 && t.bnty_useKnockout) join(out, unconvertedMoney(bounty, t.bnty_MoneyType));
    if (out.empty()) out = "0";
    return out;
}

CStringUtf8 percentOneDecimal(double fraction) { return formatPercentText(fraction); }

CStringUtf8 ratioPercent(std::uint64_t numerator, std::uint64_t divisor) {
    if (divisor == 0) return "0.0";
    return percentOneDecimal(static_cast<double>(numerator) / static_cast<double>(divisor));
}

// The buy-in part of the registration questions.
CStringUtf8 questionBuyInText(const CTournamentInfo& t) {
    const long long commission = t.club != 0 ? t.clubBuyinCommission : 0;
    const bool knockout = t.bnty_useKnockout && t.bnty_knockoutValue > 0;
    bool knockoutInBuyIn = false;
    if (knockout && g_appManagerModel() != nullptr)
        knockoutInBuyIn = g_appManagerModel()->miniConfig().getBool(EMiniOption::ClubEnableKnockoutAsPartOfBuyIn);
    const long long net = t.buyIn - commission - (knockoutInBuyIn ? t.bnty_knockoutValue : 0);
    const long long fee = t.entryFee > 0 ? t.entryFee : 0;
    if (knockout) {
        const CStringUtf8 pattern = text("pokerformatter.ask-tournament-buy-in-entry-fee-knockout");
        if (contains(pattern, "+"))
            return formatArg(pattern, formatMoney(net, t.MT), formatMoney(fee + commission, t.MT),
                             formatMoney(t.bnty_knockoutValue, t.bnty_MoneyType));
        return formatArg(pattern, formatMoney(net + commission + fee + t.bnty_knockoutValue, t.bnty_MoneyType));
    }
    if (commission > 0 || fee > 0) {
        const CStringUtf8 pattern = text("pokerformatter.ask-tournament-buy-in-entry-fee");
        if (contains(pattern, "+"))
            return formatArg(pattern, formatMoney(net, t.MT), formatMoney(fee + commission, t.MT));
        return formatArg(pattern, formatMoney(t.buyIn + fee, t.MT));
    }
    return formatArg(text("pokerformatter.ask-tournament-buy-in"), formatMoney(t.buyIn, t.MT));
}

CStringUtf8 question(const CTournamentInfo& t, std::uint32_t entries, const CStringUtf8& buyIn, bool registering) {
    const bool privateTournament = (t.flags & kPrivateTournament) != 0;
    const char* key;
    if (registering) {
        if (privateTournament)
            key = entries > 1 ? "pokerformatter.ask-tournament-register-multi-entry-private"
                              : "pokerformatter.ask-tournament-register-private";
        else
            key = entries > 1 ? "pokerformatter.ask-tournament-register-multi-entry"
                              : "pokerformatter.ask-tournament-register";
    } else {
        key = entries > 1 ? "pokerformatter.ask-tournament-unregister-multi-entry"
                          : "pokerformatter.ask-tournament-unregister";
    }
    return formatArg(text(key), formatTournamentName(t, false, true), t.id, buyIn, entries);
}

void addRow(std::vector<TableStatisticsRow>& rows, const CStringUtf8& textOfRow, bool caption) {
    rows.push_back(TableStatisticsRow{textOfRow, caption});
}

CStringUtf8 converterText(const CValueTextConverter& converter, std::int32_t value) {
    return converter.findByValue(value).text;
}

bool infoLineHidesPotType(std::int32_t gt) {
    return gt == 35 || gt == 65 || gt == 86 || gt == 87 || (gt != 78 && common::isChineseGameType(gt));
}
bool gameLineHidesPotType(std::int32_t gt) { return gt != 78 && common::isChineseGameType(gt); }

void appendGameExtras(CStringUtf8& out, const CTournamentInfo& t) {
    if (t.flags & kRapid) out.append(text("dlg.tournament-lobby.info-tourn-game.rapid"));
    if (t.maxEntries >= 2 && !(t.flags & kReEntry))
        out.append(formatArg(text("dlg.tournament-lobby.info-tourn-game.multi-entry"), t.maxEntries));
    if (t.flags & kReEntry)
        out.append(formatReEntries(t, clientTexts(), "dlg.tournament-lobby.info-tourn-game.", "re-entry"));
}

CStringUtf8 levelStakes(std::int64_t sb, std::int64_t bb, std::int64_t ante, bool chinese, bool anteOnly,
                        const gui::CSkinLS& texts) {
    const auto chips = [](std::int64_t v) { return formatMoney(v, 'T'); };
    if (ante < 1) {
        if (chinese) return formatArg(texts.getText("common-string.table-stakes-chinese-fmt-ext"), chips(sb));
        if (anteOnly)
            return formatArg(texts.getText("common-string.tournament.stakes-ante-only-no-ante-fmt"), chips(sb));
        return formatArg(texts.getText("common-string.tournament.blinds-no-ante-fmt"), chips(sb), chips(bb));
    }
    if (chinese)
        return formatArg(texts.getText("common-string.tournament.unit-cost-ante-fmt"),
                         formatArg(texts.getText("common-string.table-stakes-chinese-fmt-ext"), chips(sb)),
                         chips(ante));
    if (anteOnly)
        return formatArg(texts.getText("common-string.tournament.stakes-ante-only-fmt"), chips(sb), chips(ante));
    return formatArg(texts.getText("common-string.tournament.blinds-fmt"), chips(sb), chips(bb), chips(ante));
}

// Fills a template and keeps every literal "%3" for the caller.
CStringUtf8 fillKeepingThird(const CStringUtf8& pattern, const CStringUtf8& first, const CStringUtf8& second) {
    std::string raw = pattern.c_str();
    const std::string marker = "\r\r\r";
    for (std::size_t at = raw.find("%3"); at != std::string::npos; at = raw.find("%3", at + marker.size()))
        raw.replace(at, 2, marker);
    std::string filled = formatArg(CStringUtf8(raw.c_str()), first, second).c_str();
    for (std::size_t at = filled.find(marker); at != std::string::npos; at = filled.find(marker, at + 2))
        filled.replace(at, marker.size(), "%3");
    return CStringUtf8(filled.c_str());
}

CStringUtf8 feeTip(bool enabled, std::int64_t cost, std::int64_t fee, std::int32_t moneyType, const char* firstKey,
                   const gui::CSkinLS& texts) {
    if (!enabled) return texts.getText("common-string.none-value");
    const CStringUtf8 costText = formatMoney(cost, moneyType);
    if (fee == 0) return costText;
    if (texts.hasText(firstKey)) {
        const CStringUtf8 pattern = texts.getText(firstKey);
        if (contains(pattern, "%2")) return formatArg(pattern, costText, formatMoney(fee, moneyType));
        return formatArg(pattern, formatMoney(fee + cost, moneyType));
    }
    if (texts.hasText("dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row"))
        return formatArg(texts.getText("dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row"), costText,
                         formatMoney(fee, moneyType));
    return costText;
}

}  // namespace

// --- amounts and prizes ----------------------------------------------------

CStringUtf8 formatMoney(std::int64_t amount, std::int32_t moneyType, bool withTemplate, bool zeroIntegerPart,
                        bool zeroFraction) {
    const cdm::CClientDataModel* model = g_appManagerModel();
    const std::int32_t display = model != nullptr ? model->getSelectedMoneyType() : '_';
    return common::formatMoney(amount, moneyType, display, withTemplate, zeroIntegerPart, zeroFraction);
}

CStringUtf8 formatPrizePool(const CTournamentInfoEx& t, const std::vector<CTournamentPrizeDistribution>& rows) {
    return prizePoolText(t, rows, true);
}

CStringUtf8 formatPrizePoolMoneyAndTickets(const CTournamentInfoEx& t,
                                           const std::vector<CTournamentPrizeDistribution>& rows) {
    return prizePoolText(t, rows, false);
}

CStringUtf8 formatPlayerPrize(const CTournamentInfoEx& t, const CPlayerInTournamentInfo& entry) {
    CStringUtf8 out;
    if (entry.wonTicket || entry.wonGrantTicket)
        out = ticketText(t);
    else if (entry.wonTokenPrize)
        out = formatArg(text("pokerformatter.token"), formatMoney(t.tokenPrizeAmount, t.tokenPrizeMoneyType));
    long long main = entry.mainPrizeAmount;
    long long second = entry.secondPrizeAmount;
    if (summarizedPrizePool() && t.prize2MoneyType == t.MT) {
        main += second;
        second = 0;
    }
    if (main > 0) join(out, formatMoney(main, t.MT));
    if (second > 0) join(out, formatMoney(second, t.prize2MoneyType));
    if ((t.flags & kSpecialPrize) && entry.place == 0) join(out, text("pokerformatter.special-prize"));
    return out;
}

namespace {
struct PlacesPrize {
    bool ticket = false;
    long long main = 0;
    double mainShare = 0;
    long long second = 0;
    double secondShare = 0;
};

PlacesPrize placesPrize(const CPrizeConfig& config, const CTournamentInfoEx& t, std::uint32_t first,
                        std::uint32_t last) {
    PlacesPrize p;
    p.ticket = hasSatelliteTicket(t, first, last);
    p.main = getMainPrize(config, t, CPrizeCalcOptions(), getDistributablePrizePool(t), first, last, p.mainShare, 0,
                          TPrizeStandings());
    CSecondPrizeContext context;
    context.pool = t.getPrizePool();
    p.second = getSecondPrize(config, t, context, first, last, p.secondShare);
    return p;
}
}  // namespace

CStringUtf8 formatPlacesPrize(const CPrizeConfig& config, const CTournamentInfoEx& t, std::uint32_t first,
                              std::uint32_t last) {
    PlacesPrize p = placesPrize(config, t, first, last);
    CStringUtf8 out;
    if (p.ticket) out = ticketText(t);
    if (summarizedPrizePool() && t.prize2MoneyType == t.MT) {
        p.main += p.second;
        p.second = 0;
    }
    if (p.main > 0) join(out, formatMoney(p.main, t.MT));
    if (p.second > 0) join(out, formatMoney(p.second, t.prize2MoneyType));
    if (first == 0 && (t.flags & kSpecialPrize)) join(out, text("pokerformatter.special-prize"));
    return out;
}

CStringUtf8 formatPlacesPrizeWithShares(const CPrizeConfig& config, const CTournamentInfoEx& t, std::uint32_t first,
                                        std::uint32_t last) {
    const PlacesPrize p = placesPrize(config, t, first, last);
    CStringUtf8 out;
    if (p.ticket) out = ticketText(t) + " + ";
    out.append(formatMoney(p.main, t.MT));
    out.append("(");
    out.append(percentOneDecimal(p.mainShare));
    out.append("%)");
    if (p.second > 0) {
        out.append(" + ");
        out.append(formatMoney(p.second, t.prize2MoneyType));
        out.append("(");
        out.append(percentOneDecimal(p.secondShare));
        out.append("%)");
    }
    if (first == 0 && (t.flags & kSpecialPrize)) {
        out.append(" + ");
        out.append(text("pokerformatter.special-prize"));
    }
    return out;
}

CStringUtf8 formatPrizeShares(double mainShare, double secondShare) {
    CStringUtf8 out = CStringUtf8::fromDouble(mainShare) + "%";
    if (secondShare > 0) out = out + " + " + CStringUtf8::fromDouble(secondShare) + "%";
    return out;
}

// --- tournament names and questions --------------------------------------

CStringUtf8 formatMultiFlightTournamentName(const CTournamentInfo& t) {
    if (t.flags & kFinalFlight) {
        const CStringUtf8 key = "common-string.tournament.multi-flight-final";
        return formatArg(hasText(key) ? text(key) : CStringUtf8("%1 - Final"), t.name);
    }
    if (t.mphTemplateTournamentId != 0) {
        const CStringUtf8 key = "common-string.tournament.multi-flight-qualifying";
        return formatArg(hasText(key) ? text(key) : CStringUtf8("%1 - Phase %2 of %3"), t.name, t.mphSubphaseNumber + 1,
                         t.mphNumSubphases);
    }
    return t.name;
}

CStringUtf8 formatTournamentName(const CTournamentInfo& t, bool formatted, bool showGuaranteed) {
    CStringUtf8 out = formatMultiFlightTournamentName(t);
    if (hideNameSuffix()) return out;
    if (t.flags & kPrivateTournament) out.append(text("common-string.private"));
    if (t.guaranteedPrize >= 1 && showGuaranteed) {
        CStringUtf8 key;
        if (t.buyIn <= 0 && t.entryFee <= 0 && t.bnty_knockoutValue <= 0) {
            key = "common-string.freeroll";
            if (formatted && hasText(key + "-formatted")) key.append("-formatted");
        } else {
            key = "common-string.guaranteed";
            if (formatted) key.append("-formatted");
        }
        out.append(formatArg(text(key), formatMoney(t.guaranteedPrize, t.MT)));
    }
    if (t.MT == 'P') out.append(text("common-string.play-money-shortcut"));
    return out;
}

CStringUtf8 formatTournamentRegistrationQuestion(const CTournamentInfo& t, std::uint32_t entries,
                                                 const CGrantTicketInfo& ticket) {
    CStringUtf8 buyIn;
    if (ticket.id != 0) {
        CStringUtf8 ticketName = ticket.name;
        if (CStringsBundle::instance().hasString("dlg.tournament-lobby.buy-in-ticket"))
            ticketName = formatArg("%1 \"%2\"", text("dlg.tournament-lobby.buy-in-ticket"), ticket.name);
        buyIn = formatArg(text("pokerformatter.ask-tournament-buy-in"), ticketName);
    } else {
        buyIn = questionBuyInText(t);
    }
    return question(t, entries, buyIn, true);
}

CStringUtf8 formatTournamentUnregistrationQuestion(const CTournamentInfo& t, std::uint32_t entries) {
    return question(t, entries, questionBuyInText(t), false);
}

CStringUtf8 formatTablePasswordQuestion() { return text("pokerformatter.ask-table-password"); }

// --- statistics ------------------------------------------------------------

void formatTableStreetStatistics(const gui::CSkinLS& texts, std::vector<TableStatisticsRow>& rows, bool holdemFamily,
                                 bool totalOnly, const TableStatisticsCounters& c) {
    rows.clear();
    const auto row = [&](const char* key, std::uint64_t seen, std::uint64_t hands, bool caption) {
        addRow(rows, formatArg(texts.getText(key), seen, hands, ratioPercent(seen, hands)), caption);
    };
    if (holdemFamily) {
        addRow(rows, texts.getText("dlg.table.stat.holdem-family.subcaption"), true);
        if (!totalOnly) {
            row("dlg.table.stat.holdem-family.flops.big-blind", c[4], c[1], false);
            row("dlg.table.stat.holdem-family.flops.small-blind", c[3], c[0], false);
            row("dlg.table.stat.holdem-family.flops.other", c[5], c[2], false);
        }
        row("dlg.table.stat.holdem-family.flops.total", c[3] + c[4] + c[5], c[0] + c[1] + c[2], true);
        return;
    }
    addRow(rows, texts.getText("dlg.table.stat.stud-family.subcaption"), true);
    const char* const keys[] = {"dlg.table.stat.stud-family.street.forth", "dlg.table.stat.stud-family.street.fifth",
                                "dlg.table.stat.stud-family.street.sixth", "dlg.table.stat.stud-family.street.other"};
    for (std::size_t i = 0; i < 4; ++i) addRow(rows, formatArg(texts.getText(keys[i]), c[8 + i]), false);
}

void formatTableWonPotsStatistics(const gui::CSkinLS& texts, std::vector<TableStatisticsRow>& rows,
                                  const TableStatisticsCounters& c) {
    rows.clear();
    addRow(rows, texts.getText("dlg.table.stat.won-pots.subcaption"), true);
    addRow(rows, formatArg(texts.getText("dlg.table.stat.won-pots.shown-cards"), c[7], c[6], ratioPercent(c[7], c[6])),
           false);
    // Shown-card wins never exceed the wins; a counter out of step shows 0.
    const std::uint64_t hidden = c[6] >= c[7] ? c[6] - c[7] : 0;
    addRow(rows,
           formatArg(texts.getText("dlg.table.stat.won-pots.hidden-cards"), hidden, c[6], ratioPercent(hidden, c[6])),
           false);
    const std::uint64_t hands = c[0] + c[1] + c[2];
    addRow(rows, formatArg(texts.getText("dlg.table.stat.won-pots.total"), c[6], hands, ratioPercent(c[6], hands)),
           true);
}

void formatTournamentStatistics(const gui::CSkinLS& texts, std::vector<TableStatisticsRow>& rows,
                                const TournamentStatisticsSummary& s, std::int32_t moneyType, std::int64_t now) {
    rows.clear();
    const auto money = [&](std::int64_t v) { return formatMoney(v, moneyType); };
    const auto add = [&](const CStringUtf8& line) { addRow(rows, line, false); };
    if (!texts.hasText("dlg.tournament.stat.places-paid")) {
        if (s.placed) add(formatArg(texts.getText("dlg.tournament.stat.player-place"), s.place));
        add(formatArg(texts.getText("dlg.tournament.stat.avg-stack"), money(s.avgStack)));
        add(formatArg(texts.getText("dlg.tournament.stat.min-stack"), money(s.minStack)));
        add(formatArg(texts.getText("dlg.tournament.stat.max-stack"), money(s.maxStack)));
        add(formatArg(texts.getText("dlg.tournament.stat.num-players"), s.playersLeft, s.registered));
        return;
    }
    if (s.placed)
        add(formatArg(texts.getText("dlg.tournament.stat.player-place"), s.place, s.playersLeft));
    else
        add(formatArg(texts.getText("dlg.tournament.stat.num-players"), s.playersLeft, s.entries));
    add(formatArg(texts.getText("dlg.tournament.stat.places-paid"),
                  s.placesPaid != 0 ? udec(s.placesPaid) : texts.getText("common-string.none-value")));
    if (!s.levelInfo) return;
    if (s.levelNumber >= 0) {
        const char* suffix = s.unitCost ? "unit-cost" : (s.blinds ? "blinds" : "stakes");
        add(formatArg(texts.getText(CStringUtf8("dlg.tournament.stat.") + suffix), money(s.levelAmount1),
                      money(s.levelAmount2)));
        add(formatArg(texts.getText("dlg.tournament.stat.ante"), money(s.levelAnte)));
        const std::int64_t nextNumber = static_cast<std::int64_t>(s.levelNumber) + 2;
        add(formatArg(texts.getText(CStringUtf8("dlg.tournament.stat.next-level.") + suffix), money(s.nextAmount1),
                      nextNumber));
        add(formatArg(texts.getText("dlg.tournament.stat.next-level.ante"), money(s.nextAnte), nextNumber));
        CStringUtf8 left;
        if (s.secondsLeft < 0) {
            left = texts.getText("common-string.none-value");
        } else {
            std::int64_t seconds = s.secondsLeft;
            if (s.secondsLeft != 0 && !s.clockPaused && s.stamp != 0) {
                if (now < 0)
                    now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
                seconds = s.secondsLeft + s.stamp - now;
                if (seconds < 0) seconds = 0;
            }
            left = formatTimePeriod(texts, static_cast<std::int32_t>(seconds), false);
        }
        add(formatArg(texts.getText("dlg.tournament.stat.next-level.starts"), left));
    }
    add(formatArg(texts.getText("dlg.tournament.stat.max-stack"), money(s.maxStack)));
    add(formatArg(texts.getText("dlg.tournament.stat.min-stack"), money(s.minStack)));
    add(formatArg(texts.getText("dlg.tournament.stat.avg-stack"), money(s.avgStack)));
}

// --- periods, cards, table names, stake cells ----------------------------

CStringUtf8 fillPeriodTemplate(const CStringUtf8& pattern, const std::int32_t* values, std::size_t count) {
    // A line without values shows its template as it is.
    if (count == 0) return pattern;
    const std::string raw = pattern.c_str();
    std::int32_t v[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < count && i < 4; ++i) v[i] = values[i];
    if (raw.find("%1") != std::string::npos || raw.find('%') == std::string::npos)
        return formatArg(pattern, v[0], v[1], v[2], v[3]);
    // A printf-style template (from content that updates replace): only its
    // integer conversions take values, in order; everything else is text.
    std::string numbered;
    std::size_t next = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            numbered += raw[i];
            continue;
        }
        const char c = i + 1 < raw.size() ? raw[i + 1] : '\0';
        if ((c == 'd' || c == 'i' || c == 'u') && next < count && next < 4) {
            numbered += '%';
            numbered += static_cast<char>('1' + next++);
            ++i;
        } else if (c == '%') {
            numbered += "%%";
            ++i;
        } else {
            numbered += "%%";
        }
    }
    return formatArg(CStringUtf8(numbered.c_str()), v[0], v[1], v[2], v[3]);
}

CStringUtf8 formatTimePeriod(const gui::CSkinLS& texts, std::int32_t seconds, bool tournamentLabel) {
    const std::int64_t s = std::llabs(static_cast<long long>(seconds));
    std::int32_t days = static_cast<std::int32_t>(s / 86400);
    std::int32_t hours = static_cast<std::int32_t>((s / 3600) % 24);
    const std::int32_t minutes = static_cast<std::int32_t>((s / 60) % 60);
    const std::int32_t secs = static_cast<std::int32_t>(s % 60);
    if (s / 60 >= 1440 && s / 60 <= 2879 && hours == 0 && minutes == 0) {
        days = 0;
        hours = 24;
    }
    struct Line {
        const char* key;
        bool optional;
        std::int32_t values[4];
        std::size_t count;
    };
    const auto has = [&](const char* key) { return texts.hasText(key); };
    Line line{"common-format.date-time-period-no-days", false, {hours, minutes, secs, 0}, 3};
    const std::vector<Line> table = {
        {"common-format.date-time-period-only-days", true, {days}, 1},
        {"common-format.date-time-period-days-no-mins", true, {days, hours}, 2},
        {"common-format.date-time-period-days-no-secs", true, {days, hours, minutes}, 3},
        {"common-format.date-time-period", false, {days, hours, minutes, secs}, 4},
        {"common-format.date-time-period-now", true, {}, 0},
        {"common-format.date-time-period-no-mins", false, {secs}, 1},
        {"common-format.date-time-period-no-hours-only-mins", true, {minutes}, 1},
        {"common-format.date-time-period-no-hours", false, {minutes, secs}, 2},
        {"common-format.date-time-period-no-days-only-hours", true, {hours}, 1},
        {"common-format.date-time-period-no-days-no-secs", true, {hours, minutes}, 2},
        {"common-format.date-time-period-no-days", false, {hours, minutes, secs}, 3},
    };
    const bool conditions[] = {
        days >= 2 || (days == 1 && hours == 0),
        days >= 1,
        days >= 1,
        days >= 1,
        days == 0 && hours == 0 && minutes == 0 && secs == 0,
        days == 0 && hours == 0 && minutes == 0,
        days == 0 && hours == 0 && secs == 0,
        days == 0 && hours == 0,
        days == 0 && minutes == 0 && secs == 0,
        days == 0 && secs == 0,
        days == 0,
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!conditions[i] || (table[i].optional && !has(table[i].key))) continue;
        line = table[i];
        break;
    }
    const CStringUtf8 period = fillPeriodTemplate(texts.getText(line.key), line.values, line.count);
    if (!tournamentLabel) return period;
    return formatArg(texts.getText(seconds < 0 ? "dlg.tournament-lobby.lbl-tournament-time-period-past"
                                               : "dlg.tournament-lobby.lbl-tournament-time-period"),
                     period);
}

CStringUtf8 formatSecondsPeriod(std::int32_t seconds, const gui::CSkinLS& texts) {
    if (seconds == 0) return formatArg(texts.getText("common-string.seconds.short"), 0);
    return formatTimePeriod(texts, seconds, false);
}

void appendCardsText(CStringUtf8& target, const std::vector<int>& cards) {
    for (const int card : cards) {
        if (card == -1) {
            target.append("##");
        } else if (card >= 0) {
            target.append(formatCardValueName(static_cast<std::uint32_t>(card / 4)));
            target.append(formatCardSuitName(static_cast<std::uint32_t>(card % 4)));
        }
    }
}

CStringUtf8 formatCardsSet(const CCardsSet& set) {
    const std::vector<int> cards(set.cards().begin(), set.cards().end());
    CStringUtf8 out;
    if (set.valuesCount() == 0) {
        appendCardsText(out, cards);
        return out;
    }
    std::size_t start = 0;
    for (std::size_t g = 0; g < set.valuesCount(); ++g) {
        if (g > 0) out.append(" | ");
        const std::uint64_t size = set.values()[g];
        std::vector<int> group;
        for (std::uint64_t k = 0; k < size && start + k < cards.size(); ++k) group.push_back(cards[start + k]);
        start += static_cast<std::size_t>(size);
        appendCardsText(out, group);
    }
    return out;
}

CStringUtf8 formatTableName(const CTableInfoPermanent& table, bool formatted) {
    CStringUtf8 out = table.name;
    if (hideNameSuffix()) return out;
    const auto marker = [&](const char* key) {
        const CStringUtf8 formattedKey = CStringUtf8(key) + ".formatted";
        out.append(formatted && hasText(formattedKey) ? text(formattedKey) : text(key));
    };
    if (table.tableFlags & kPrivateTable) marker("common-string.private");
    if (table.tableFlags & kJackpotTable) marker("common-string.jackpot");
    if (table.MT == 'P') marker("common-string.play-money-shortcut");
    return out;
}

CStringUtf8 formatTiledTableStakes(const CTableInfoPermanent& table, const gui::CSkinLS& texts) {
    // The game type that the rules of the table's game type record decides.
    if (common::isChineseGameType(
            static_cast<std::int32_t>(CGameParameters(static_cast<std::uint32_t>(table.GT)).m_gameType)))
        return formatArg(texts.getText("dlg.mainlobby.tiled-game-tables-list.cell.unit-cost"),
                         formatArg(texts.getText("common-string.table-stakes-chinese-fmt-ext"),
                                   formatMoney(table.blindsSmall, table.MT)));
    const CStringUtf8 playNow = "dlg.mainlobby.tiled-game-tables-list.cell.playnow-stakes";
    const CStringUtf8 cellKey = table.balancedMode == 'P' && texts.hasText(playNow)
                                    ? playNow
                                    : CStringUtf8("dlg.mainlobby.tiled-game-tables-list.cell.stakes");
    const char* stakesKey = table.gameAnteType == 'D' || table.GT == 75 ? "common-string.table-stakes-ante-only-fmt"
                                                                        : "common-string.table-stakes-fmt";
    const CStringUtf8 stakes = formatArg(texts.getText(stakesKey), formatMoney(table.blindsSmall, table.MT),
                                         formatMoney(table.blindsBig, table.MT));
    return formatArg(texts.getText(cellKey), stakes);
}

CStringUtf8 formatTiledTableBuyIn(const CTableInfoPermanent& table, std::int64_t minBuyIn, std::int64_t maxBuyIn,
                                  const gui::CSkinLS& texts) {
    const CStringUtf8 playNow = "dlg.mainlobby.tiled-game-tables-list.cell.playnow-buy-in";
    const CStringUtf8 key = table.balancedMode == 'P' && texts.hasText(playNow)
                                ? playNow
                                : CStringUtf8("dlg.mainlobby.tiled-game-tables-list.cell.buy-in");
    return formatArg(texts.getText(key), formatMoney(minBuyIn, table.MT), formatMoney(maxBuyIn, table.MT));
}

CStringUtf8 formatTiledTableCell(const CTableInfoPermanent& table, std::int64_t minBuyIn, std::int64_t maxBuyIn,
                                 const gui::CSkinLS& texts) {
    return formatArg(texts.getText("dlg.mainlobby.tiled-game-tables-list.cell.buy-in-stakes-fmt"),
                     formatTiledTableStakes(table, texts), formatTiledTableBuyIn(table, minBuyIn, maxBuyIn, texts));
}

// --- tournament information ------------------------------------------------

CStringUtf8 formatBuyIn(const CTournamentInfo& t, const gui::CSkinLS& texts, const CStringUtf8& prefix) {
    const long long b = t.buyIn;
    const long long f = t.entryFee;
    const long long k = t.bnty_knockoutValue;
    const auto fill = [&](const CStringUtf8& amount) { return formatArg(texts.getText(prefix + "buy-in"), amount); };
    if (t.entryMethod == 'T') return texts.getText(prefix + "buy-in-ticket");
    if (b == 0 && f == 0 && !(t.bnty_useKnockout && k != 0)) return texts.getText(prefix + "freeroll");
    if (configuration() && configuration()->useTournamentSummarizedBuyInDisplay()) {
        if (t.bnty_useKnockout && k > 0) return fill(formatMoney(b + f + k, t.MT));
        if (b == 0 && f == 0) return CStringUtf8();
        return fill(formatMoney(b + f, t.MT));
    }
    if (t.bnty_useKnockout && k > 0) {
        const CStringUtf8 feeKey = prefix + "buy-in-entry-fee";
        if (texts.hasText(feeKey) && !contains(texts.getText(feeKey), "+")) return fill(formatMoney(b + f + k, t.MT));
        CStringUtf8 amount = formatMoney(b, t.MT) + " + ";
        if (f > 0) amount = amount + formatMoney(f, t.MT) + " + ";
        amount.append(formatMoney(k, t.bnty_MoneyType));
        return fill(amount);
    }
    if (b == 0) {
        if (f <= 0) return CStringUtf8();
        return fill(formatMoney(0, t.MT) + " + " + formatMoney(f, t.MT));
    }
    if (f == 0) return fill(formatMoney(b, t.MT));
    const CStringUtf8 feeKey = prefix + "buy-in-entry-fee";
    const CStringUtf8 pattern = texts.hasText(feeKey)
                                    ? texts.getText(feeKey)
                                    : texts.getText("dlg.tournament-lobby.info-tourn-buy-in-entry-fee");
    if (contains(pattern, "+")) return fill(formatMoney(b, t.MT) + " + " + formatMoney(f, t.MT));
    return fill(formatMoney(b + f, t.MT));
}

CStringUtf8 formatTournamentInfoBuyIn(const CTournamentInfo& t) {
    return formatBuyIn(t, clientTexts(), "dlg.tournament-info.");
}

CStringUtf8 formatTournamentInfoLine(const CTournamentInfo& t) {
    CStringUtf8 out = formatMultiFlightTournamentName(t);
    if (t.MT == 'P') out.append(text("common-string.play-money-shortcut"));
    if (!out.empty()) out.append(": ");
    const long long b = t.buyIn;
    const long long f = t.entryFee;
    const long long k = t.bnty_useKnockout ? t.bnty_knockoutValue : 0;
    if (b == 0 && f == 0 && k == 0) {
        out.append(text("common-string.freeroll-for-tournament-lobby"));
    } else if (hasText("dlg.tournament-lobby.info-tourn-buy-in-entry-fee.short")) {
        out.append(formatArg(text("dlg.tournament-lobby.info-tourn-buy-in-entry-fee.short"), formatMoney(b, t.MT),
                             formatMoney(f, t.MT), formatMoney(b + k + f, t.MT)));
    } else if (b == 0) {
        if (f != 0) out.append(formatMoney(f, t.MT));
    } else if (f != 0) {
        if (contains(text("dlg.tournament-lobby.info-tourn-buy-in-entry-fee"), "+"))
            out.append(formatMoney(b, t.MT) + " + " + formatMoney(f, t.MT));
        else
            out.append(formatMoney(b + f, t.MT));
    } else {
        out.append(formatMoney(b, t.MT));
    }
    out.append(" ");
    if (!infoLineHidesPotType(t.GT)) out.append(converterText(g_potTypeConverter, t.PT) + " ");
    out.append(converterText(g_gameTypeConverter, t.GT));
    appendGameExtras(out, t);
    if (t.guaranteedPrize > 0)
        out.append(", " + formatArg(text("common-string.guaranteed-for-tournament-lobby"),
                                    formatMoney(t.guaranteedPrize, t.MT)));
    return out;
}

CStringUtf8 formatTournamentGameLine(const CTournamentInfo& t) {
    CStringUtf8 out;
    if (!gameLineHidesPotType(t.GT)) out.append(converterText(g_potTypeConverter, t.PT) + " ");
    out.append(converterText(g_gameTypeConverter, t.GT));
    appendGameExtras(out, t);
    return out;
}

CStringUtf8 formatKnockoutRewards(const CTournamentInfo& t, bool caption) {
    if (!t.bnty_useKnockout && !t.bnty_useBounty && !t.bnty_useBountyPro) return "\n";
    CStringUtf8 out;
    if (caption) out.append(text("dlg.tournament-lobby.info-tourn-knockout-reward-common"));
    bool appended = false;
    if (t.bnty_useKnockout) {
        out.append(" ");
        const CStringUtf8 amount = formatMoney(t.bnty_knockoutValue, t.bnty_MoneyType);
        if (t.bnty_useProgressiveKnockout)
            out.append(formatArg(text("dlg.tournament-lobby.info-tourn-knockout-prog-any-reward"), amount,
                                 CStringUtf8::fromDouble(t.bnty_progressiveKnockoutPart * 100)));
        else
            out.append(formatArg(text("dlg.tournament-lobby.info-tourn-knockout-any-reward"), amount));
        appended = true;
    }
    if (t.bnty_useBounty) {
        out.append(appended ? ", " : " ");
        out.append(formatArg(text("dlg.tournament-lobby.info-tourn-knockout-bounty-reward"),
                             formatMoney(t.bnty_bountyValue, t.bnty_MoneyType)));
        appended = true;
    }
    if (t.bnty_useBountyPro) {
        out.append(appended ? ", " : " ");
        out.append(formatArg(text("dlg.tournament-lobby.info-tourn-knockout-bounty-pro-reward"),
                             formatMoney(t.bnty_bountyProValue, t.bnty_MoneyType)));
    }
    out.append("\n");
    return out;
}

CStringUtf8 formatReEntries(const CTournamentInfo& t, const gui::CSkinLS& texts, const CStringUtf8& prefix,
                            const CStringUtf8& name) {
    const CStringUtf8 unlimited = prefix + name + "-unlimited";
    if (t.maxEntries == kUnlimitedEntries && texts.hasText(unlimited)) return texts.getText(unlimited);
    // Zero entries allowed has no re-entry left: show none rather than the
    // unsigned wrap-around of 0 - 1.
    if (t.maxEntries == 0) return formatArg(texts.getText(prefix + name), texts.getText("common-string.none-value"));
    return formatArg(texts.getText(prefix + name), t.maxEntries - 1);
}

// --- tournament buy-in, speed, stakes, rebuys ----------------------------

CStringUtf8 formatBuyInWithChips(const CTournamentInfoEx& t, const gui::CSkinLS& texts, const CStringUtf8& prefix) {
    const CStringUtf8 buyIn = formatBuyIn(t, texts, prefix);
    const CStringUtf8 key = prefix + "buy-in-with-chips";
    if (!texts.hasText(key)) return buyIn;
    return formatArg(texts.getText(key), buyIn, formatMoney(t.startFunds, 'T'));
}

CStringUtf8 formatTournamentGameAndBuyIn(const CTournamentInfo& t) {
    return formatTournamentGameLine(t) + "; " + formatTournamentInfoBuyIn(t);
}

CStringUtf8 formatTournamentSpeedIndex(const CTournamentInfo& t) {
    if (!configuration()) return CStringUtf8();
    const std::vector<int>& speeds = configuration()->tournamentSpeeds();
    for (std::size_t i = 0; i < speeds.size(); ++i)
        if (static_cast<std::uint32_t>(speeds[i]) >= t.lvlTime) return udec(i + 1);
    return CStringUtf8();
}

CStringUtf8 formatTournamentSpeed(const CTournamentInfo& t) {
    const CStringUtf8 index = formatTournamentSpeedIndex(t);
    if (index.empty()) return text("common-string.none-value");
    return text("common-string.tournament-speed-" + index);
}

namespace {

bool isSet(const CStringUtf8& dateTime) { return !dateTime.empty() && dateTime != nullDateTimeString(); }

// The period of a number of seconds cut to whole minutes.
CStringUtf8 minutesPeriod(const gui::CSkinLS& texts, std::int32_t seconds) {
    return formatTimePeriod(texts, seconds / 60 * 60, false);
}

}  // namespace

CStringUtf8 formatTournamentStatusTime(const CTournamentInfo& t, const gui::CSkinLS& texts) {
    cdm::CClientDataModel* model = g_appManagerModel();
    const std::int32_t offset = model != nullptr ? model->miniConfig().getServerClockOffset() : 0;
    const CStringUtf8 serverNow = dateTimeAddSeconds(utcNowAsString(), -offset);
    // The extended record: the given one, else the store's copy.
    const auto extended = [&]() {
        if (const auto* ex = dynamic_cast<const CTournamentInfoEx*>(&t)) return *ex;
        return model != nullptr ? model->tournaments().getTournamentInfo(t.id) : CTournamentInfoEx();
    };
    CStringUtf8 out;
    if (t.TT == 'S' && (t.state == 'G' || t.state == 'A') && isSet(t.start)) {
        const std::int32_t d = timeDiff(t.start, serverNow);
        if (d > 0) {
            if (d >= 3600 && texts.hasText("dlg.tournament-lobby.start-date"))
                out = formatArg(texts.getText("dlg.tournament-lobby.start-date"), texts.formatSpecialDateTime(t.start));
            else
                out = formatArg(texts.getText("dlg.tournament-lobby.starts-in"), minutesPeriod(texts, d));
        }
    }
    if (t.state == 'R') {
        if (t.flags & CTournamentInfo::FLAG_LATE_REGISTRATION) {
            const CTournamentInfoEx ex = extended();
            if (ex.id == t.id) {
                const std::int32_t limit = static_cast<std::int32_t>(ex.lateRegistrationTimeLimit);
                if (configuration() && configuration()->useTournamentStatusLateRegEndTime()) {
                    if (isSet(t.start) && limit > 0)
                        out = formatArg(texts.getText("dlg.tournament-lobby.late-reg-ends-in"),
                                        texts.formatDateTime(dateTimeAddSeconds(t.start, limit), "HH:mm tt"));
                    else
                        out = texts.getText("pokerformatter.late-registration");
                } else {
                    // The store keeps no level records: the level clock counts as run out.
                    std::int32_t s = 0;
                    if (isSet(t.start)) s = limit - timeDiff(serverNow, t.start);
                    if (s > 0)
                        out =
                            formatArg(texts.getText("dlg.tournament-lobby.late-reg-ends-in"), minutesPeriod(texts, s));
                    else
                        out = texts.getText("pokerformatter.late-registration");
                }
            }
        }
        if (out.empty() && isSet(t.start)) {
            const std::int32_t e = timeDiff(serverNow, t.start);
            if (e > 0) out = formatArg(texts.getText("dlg.tournament-lobby.running-since"), minutesPeriod(texts, e));
        }
    }
    if (t.state == 'D') {
        const CTournamentInfoEx ex = extended();
        if (ex.id == t.id && isSet(ex.le)) {
            const std::int32_t c = timeDiff(serverNow, ex.le);
            if (c > 0) out = formatArg(texts.getText("dlg.tournament-lobby.completed-ago"), minutesPeriod(texts, c));
        }
    }
    if (out.empty()) out = converterText(g_tournamentStateConverter, t.state);
    return out;
}

CStringUtf8 formatLevelStakes(const TournamentLevelStakes& s, bool chinese, bool anteOnly, const gui::CSkinLS& texts) {
    return levelStakes(s[1], s[2], s[3], chinese, anteOnly, texts);
}

CStringUtf8 formatNextLevelStakes(const TournamentLevelStakes& s, bool chinese, bool anteOnly,
                                  const gui::CSkinLS& texts) {
    return levelStakes(s[4], s[5], s[6], chinese, anteOnly, texts);
}

CStringUtf8 formatPlacesPaid(const std::vector<CTournamentPrizeDistribution>& rows, const gui::CSkinLS& texts) {
    std::set<std::uint32_t> places;
    for (const CTournamentPrizeDistribution& r : rows) {
        const bool counts = r.mainPrizeAmount > 0 || r.secondPrizeAmount > 0 || r.secondPrizeHasGrantTicket ||
                            r.satteliteTicket || r.specialPrize || r.tokenPrize ||
                            std::atof(r.mainPrizePercent.c_str()) > 0 || std::atof(r.secondPrizePercent.c_str()) > 0;
        if (!counts) continue;
        for (std::uint64_t p = r.placeFrom; p <= r.placeTo; ++p) places.insert(static_cast<std::uint32_t>(p));
    }
    if (places.empty()) return texts.getText("common-string.none-value");
    return udec(places.size());
}

CStringUtf8 formatRebuyFeeTip(const CTournamentInfoEx& t, const gui::CSkinLS& texts, std::int64_t count) {
    return feeTip((t.flags & (1u << 12)) != 0, t.rebuyChipsCost * count, t.rebuyFee * count, t.MT,
                  "dlg.tournament-lobby.lbl-rebuy-fee-tip-row", texts);
}

CStringUtf8 formatAddonFeeTip(const CTournamentInfoEx& t, const gui::CSkinLS& texts) {
    return feeTip((t.flags & (1u << 14)) != 0, t.addonChipsCost, t.addonFee, t.MT,
                  "dlg.tournament-lobby.lbl-addon-fee-tip-row", texts);
}

CStringUtf8 formatRebuyTooltip(const CTournamentInfoEx& t, const CStringUtf8& key, const gui::CSkinLS& texts,
                               std::int64_t count) {
    const CStringUtf8 tip = formatRebuyFeeTip(t, texts, count);
    if (!(t.flags & (1u << 12))) return tip;
    return fillKeepingThird(texts.getText(key), formatMoney(t.rebuyChipsAmount * count, 'T'), tip);
}

CStringUtf8 formatAddonTooltip(const CTournamentInfoEx& t, const CStringUtf8& key, const gui::CSkinLS& texts) {
    const CStringUtf8 tip = formatAddonFeeTip(t, texts);
    if (!(t.flags & (1u << 14))) return tip;
    return fillKeepingThird(texts.getText(key), formatMoney(t.addonChipsAmount, 'T'), tip);
}

CStringUtf8 formatReEntryInfo(const CTournamentInfoEx& t, const gui::CSkinLS& texts, const CStringUtf8& prefix) {
    if (!(t.flags & kReEntry)) return texts.getText("common-string.none-value");
    return formatArg(texts.getText(prefix + "re-entry-info-value"),
                     formatMoney(t.reEntryBuyIn + t.reEntryEntryFee, t.MT), formatMoney(t.startFunds, 'T'),
                     formatReEntries(t, texts, prefix, "re-entry-value"));
}

// --- cards, plurals, prize cells, periods ---------------------------------

CStringUtf8 getPluralFormKey(const CStringUtf8& key, const CStringUtf8& language, std::int32_t count) {
    const std::int64_t a = std::llabs(static_cast<long long>(count));
    const std::string lang = language.c_str();
    char digit;
    if (lang.empty() || lang == "en") {
        digit = a == 1 ? '1' : '0';
    } else if (lang == "ru") {
        if (a % 100 >= 11 && a % 100 <= 19)
            digit = '0';
        else if (a % 10 >= 2 && a % 10 <= 4)
            digit = '2';
        else if (a % 10 == 1)
            digit = '1';
        else
            digit = '0';
    } else {
        return key;
    }
    const char suffix[] = {'-', 'e', 'n', 'd', 'i', 'n', 'g', digit, '\0'};
    return key + suffix;
}

namespace {
struct CombinationKey {
    std::int32_t code;
    const char* key;
};
// The name key of every combination code.
const CombinationKey kCombinationKeys[] = {
    {-111, "card.comb.27td.seven-perfect"},
    {-110, "card.comb.27td.noname2"},
    {-109, "card.comb.27td.noname3"},
    {-108, "card.comb.27td.noname4"},
    {-107, "card.comb.27td.eight-perfect"},
    {-106, "card.comb.27td.noname6"},
    {-105, "card.comb.27td.noname7"},
    {-104, "card.comb.27td.noname8"},
    {-103, "card.comb.27td.rough-eighty-six"},
    {-102, "card.comb.27td.seven-smooth"},
    {-101, "card.comb.27td.noname11"},
    {-100, "card.comb.27td.average-eight"},
    {-99, "card.comb.27td.noname13"},
    {-98, "card.comb.27td.noname14"},
    {-97, "card.comb.27td.noname15"},
    {-96, "card.comb.27td.noname16"},
    {-95, "card.comb.27td.noname17"},
    {-94, "card.comb.27td.rough-eighty-seven"},
    {-93, "card.comb.27td.nine-perfect"},
    {-89, "card.comb.badugi.badugi"},
    {-88, "card.comb.badugi.three-card"},
    {-87, "card.comb.badugi.two-card"},
    {-86, "card.comb.badugi.one-card"},
    {-79, "card.comb.razz.wheel"},
    {-4, "card.comb.five-high"},
    {-3, "card.comb.six-high"},
    {-2, "card.comb.seven-high"},
    {-1, "card.comb.eight-high"},
    {0, "card.comb.none"},
    {1, "card.comb.pair"},
    {2, "card.comb.two-pairs"},
    {3, "card.comb.three-of-kind"},
    {4, "card.comb.straight"},
    {5, "card.comb.flush"},
    {6, "card.comb.full-house"},
    {7, "card.comb.four-of-kind"},
    {8, "card.comb.straight-flush"},
    {9, "card.comb.royal-flush"},
};

std::uint32_t handPartGameType(std::uint32_t gameType, std::uint8_t part) {
    if (gameType == 67) return part == 0 ? 66 : 82;
    if (gameType == 69) return part == 0 ? 66 : 68;
    return gameType;
}
}  // namespace

CStringUtf8 formatCombinationName(std::uint32_t gameType, std::int32_t code, std::uint8_t part) {
    const bool pairLike = code == 1 || code == 2 || code == 3 || code == 6 || code == 7;
    if (pairLike && handPartGameType(gameType, part) == 82) return CStringUtf8();
    for (const CombinationKey& entry : kCombinationKeys)
        if (entry.code == code) return text(entry.key);
    return text("card.comb.unknown");
}

CStringUtf8 formatCardValueName(std::uint32_t value) {
    static const char* const kMnemonics[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "Joker"};
    if (value > 13) return CStringUtf8();
    return text(CStringUtf8("card.value.") + kMnemonics[value]);
}

CStringUtf8 formatCardSuitName(std::uint32_t suit) {
    static const char* const kSuits[] = {"clubs", "diamonds", "hearts", "spades"};
    if (suit > 3) return CStringUtf8();
    return text(CStringUtf8("card.suit.") + kSuits[suit]);
}

CStringUtf8 formatPrizeCell(const CTournamentInfoEx& t, const CTournamentPrizeDistribution& row) {
    long long amount = row.mainPrizeAmount;
    if (t.prize2Distribution == 'R' && row.secondPrizeHasGrantTicket && amount >= t.prize2GrantTicketPrice)
        amount -= t.prize2GrantTicketPrice;
    const CStringUtf8 money = formatMoney(amount, t.MT);
    if (t.prizeDistribution == 'T') {
        if (amount != 0 && row.mainPrizePercent == CStringUtf8("0.0")) return formatArg("%1", money);
        return formatArg("%1 (%2%%)", money, row.mainPrizePercent);
    }
    return money;
}

std::int32_t roundTimePeriod(std::int32_t seconds) {
    const std::int64_t a = std::llabs(static_cast<long long>(seconds));
    std::int64_t unit;
    if (a >= 604800)
        unit = 86400;
    else if (a >= 86400)
        unit = 3600;
    else if (a >= 3600)
        unit = 60;
    else
        return seconds;
    const std::int64_t r = a - a % unit;
    return static_cast<std::int32_t>(seconds < 0 ? -r : r);
}

}  // namespace PokerFormatter
}  // namespace Poker
