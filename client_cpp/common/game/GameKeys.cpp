#include "common/game/GameKeys.h"

#include <cstddef>
#include <cstdio>

namespace Poker {

namespace {

struct SKey {
    std::int64_t value;
    const char* key;
};

const SKey kGameTypes[] = {
    {72, "gt.holdem"},         {79, "gt.omaha"},          {80, "gt.omaha-hl"},
    {88, "gt.omaha-5"},        {71, "gt.omaha-5-hl"},     {91, "gt.omaha-6"},
    {93, "gt.omaha-6-hl"},     {89, "gt.courchevel"},     {83, "gt.stud"},
    {84, "gt.stud-hl"},        {82, "gt.razz"},           {68, "gt.27td"},
    {94, "gt.27sd"},           {66, "gt.badugi"},         {69, "gt.badeucy"},
    {67, "gt.badacey"},        {78, "gt.chinese"},        {70, "gt.chinese-of"},
    {85, "gt.chinese-of-turbo"}, {73, "gt.chinese-of-pineapple"}, {76, "gt.chinese-of-27-pineapple"},
    {77, "gt.chinese-of-progr-pineapple"}, {74, "gt.pineapple-holdem"}, {54, "gt.sixplus-holdem"},
    {90, "gt.triton-holdem"},  {35, "gt.mixed"},          {75, "gt.turkish"},
    {81, "gt.7A-draw"},        {65, "gt.rummy.points"},   {86, "gt.rummy.deals"},
    {87, "gt.rummy.pool"},     {92, "gt.telesina"},       {95, "gt.telesina-vela"},
    {96, "gt.7A-telesina"},    {97, "gt.7A-telesina-vela"}, {98, "gt.callbreak"},
    {99, "gt.big2"},
};

const SKey kPotTypes[] = {
    {0, "pt.none"},          {70, "pt.fixed"},        {80, "pt.pot-limit"},    {85, "pt.unlimited"},
    {79, "pt.scoring-1-6"},  {84, "pt.scoring-2-4"},  {87, "pt.scoring-2-6"},
};

// Indexed by the action code 0..37.
const char* const kPlayerActions[] = {
    "pa.none",          "pa.fold",           "pa.check",              "pa.call",
    "pa.ante",          "pa.bring-in",       "pa.small-blind",        "pa.big-blind",
    "pa.bet",           "pa.raise",          "pa.show-cards",         "pa.muck",
    "pa.wait",          "pa.sit-out",        "pa.wait-bb",            "pa.time",
    "pa.hide-winning",  "pa.fold-show",      "pa.draw-cards",         "pa.stand-pat",
    "pa.extra-blind",   "pa.chinese-play",   "pa.chinese-natural",    "pa.chinese-surrender",
    "pa.double-bet",    "pa.straddle",       "pa.decline-straddle",   "pa.fast-fold",
    "pa.all-in",        "pa.pass",           "pa.rummy.declare",      "pa.rummy.discard",
    "pa.rummy.drop",    "pa.rummy.draw-from-opened", "pa.rummy.draw-from-closed", "pa.rummy.finish",
    "pa.callbreak.bid", "pa.callbreak.play",
};

// Indexed by the event kind 0..43; 34 has no key.
const char* const kAnimationTypes[] = {
    "at.none",                      "at.card-to-player",           "at.card-to-table",
    "at.bets-to-pot",               "at.change-bet",               "at.change-dealer",
    "at.change-active",             "at.pot-to-player",            "at.pot-to-rake",
    "at.player-action",             "at.player-win",               "at.single-bet-to-pot",
    "at.pot-to-cash",               "at.end-state",                "at.end-data",
    "at.table-message",             "at.card-to-widow",            "at.dealer-selected",
    "at.pause",                     "at.bet-to-winner",            "at.highlight-seat",
    "at.mark-seat",                 "at.bet-to-rake",              "at.ante-to-pot",
    "at.change-ante",               "at.player-show-cards",        "at.rummy.card-to-wild-joker",
    "at.rummy.card-to-open-deck",   "at.rummy.card-from-open-deck", "at.rummy.card-to-finish-slot",
    "at.rummy.discard-finish-slot", "at.pot-to-winning-bet",       "at.winning-bet-to-cash",
    "at.extra-time-bank",           nullptr,                       "at.insurance.offer",
    "at.insurance.decision",        "at.insurance.fee",            "at.insurance.claim",
    "at.insurance.lost-favor",      "at.callbreak.bid",            "at.callbreak.play",
    "at.callbreak.trick-to-player", "at.big2.play",
};

const char* const kDefaultKey = "default";

template <std::size_t N>
const char* findKey(const SKey (&table)[N], std::int64_t value) {
    for (const SKey& entry : table) {
        if (entry.value == value) return entry.key;
    }
    return kDefaultKey;
}

template <std::size_t N>
const char* indexedKey(const char* const (&table)[N], std::int64_t value) {
    if (value < 0 || value >= static_cast<std::int64_t>(N) || table[value] == nullptr) return kDefaultKey;
    return table[value];
}

}  // namespace

const char* gameTypeKey(std::int64_t gameType) { return findKey(kGameTypes, gameType); }
const char* potTypeKey(std::int64_t potType) { return findKey(kPotTypes, potType); }
const char* playerActionKey(std::int64_t action) { return indexedKey(kPlayerActions, action); }
const char* animationTypeKey(std::int64_t type) { return indexedKey(kAnimationTypes, type); }

std::string codeCharText(std::uint32_t code) {
    if (code == 0) return "\\0";
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", code & 0xFFu);
    return buffer;
}

}  // namespace Poker
