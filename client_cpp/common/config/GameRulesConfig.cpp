#include "common/config/GameRulesConfig.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "common/config/RuleXml.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/GameParameters.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;
using tvl::base::xml::CXmlWriter;
using Poker::rulexml::attrText;
using Poker::rulexml::isNamed;

namespace Poker {

namespace {

tvl::base::logging::CLogger s_mixedLogger("Poker.Config.MixedGames");

bool hasAttr(const CXmlElem& e, const char* name) { return e.hasAttribute(CStringUtf8(name)); }

// Game types that accept each table option in a mixed game.
const std::set<std::int32_t> kAllinOrFoldGames = {54, 71, 72, 79, 80, 88, 89, 90, 91, 93};
const std::set<std::int32_t> kStraddleGames = {54, 66, 67, 68, 69, 71, 72, 74, 75, 79, 80, 81, 88, 89, 90, 91, 93, 94};
const std::set<std::int32_t> kRunItTwiceGames = {54, 71, 72, 74, 79, 80, 88, 89, 90, 91, 93, 95, 97};

void warnMixed(const char* text, const CStringUtf8& type, const CStringUtf8& pot) {
    TVL_LOG_WARN(s_mixedLogger, CStringUtf8(text) + type + ", pot=" + pot);
}

// Builds the game rules of one game of a rotation only for their own report
// of a game type they do not know; reading goes on either way. The big blind
// saturates instead of overflowing for a huge low bet.
void reportUnknownRules(const CMixedGameEntry& entry) {
    const std::int64_t maxAmount = std::numeric_limits<std::int64_t>::max();
    if (entry.lowBet >= 1) {
        const std::int64_t bigBlind = entry.lowBet > maxAmount / 2 ? maxAmount : entry.lowBet * 2;
        CGameParameters rules(static_cast<std::uint32_t>(entry.gameType), static_cast<std::uint32_t>(entry.potType),
                              entry.lowBet, bigBlind, 0);
    } else {
        CGameParameters rules(static_cast<std::uint32_t>(entry.gameType), static_cast<std::uint32_t>(entry.potType));
    }
}

// The odds text rounded to single precision; a finite value beyond the
// range of a float is refused like any other overflow of a number.
double readOdds(const CStringUtf8& text) {
    const double value = text.toFloat();
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX))
        throw tvl::base::EConversionException(CStringUtf8("CStringUtf8 conversion to float: '") + text + "' overflow");
    return static_cast<double>(static_cast<float>(value));
}

}  // namespace

// ---------------------------------------------------------------------------
// Mixed games

void CMixedGamesConfig::configure(const CXmlElem& element) {
    m_mixedGames.clear();
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    for (CXmlElem m = element.firstChildElement(); !m.isNull(); m = m.nextSiblingElement()) {
        if (!isNamed(m, "mixed-game")) continue;
        CMixedGame mixed;
        mixed.name = attrText(m, "name");
        for (CXmlElem g = m.firstChildElement(); !g.isNull(); g = g.nextSiblingElement()) {
            if (!isNamed(g, "game")) continue;
            CMixedGameEntry entry;
            const CStringUtf8 typeText = attrText(g, "type");
            const CStringUtf8 potText = attrText(g, "pot-type");
            entry.gameType = g_gameTypeConverter.findByKey(typeText).value;
            entry.potType = g_potTypeConverter.findByKey(potText).value;
            if (hasAttr(g, "low-bet")) entry.lowBet = attrText(g, "low-bet").toInt64();
            reportUnknownRules(entry);
            if (hasAttr(g, "allin-or-fold")) {
                entry.allinOrFold = g.attribute(CStringUtf8("allin-or-fold")).toBool();
                if (entry.allinOrFold && kAllinOrFoldGames.count(entry.gameType) == 0) {
                    entry.allinOrFold = false;
                    warnMixed("Allin or fold used for unsupported mixed game: type=", typeText, potText);
                }
            }
            if (hasAttr(g, "straddle")) {
                entry.straddle = g.attribute(CStringUtf8("straddle")).toBool();
                if (entry.straddle && kStraddleGames.count(entry.gameType) == 0) {
                    entry.straddle = false;
                    warnMixed("Straddle used for unsupported mixed game: type=", typeText, potText);
                }
            }
            if (hasAttr(g, "num-restraddle")) {
                entry.numRestraddle = attrText(g, "num-restraddle").toUInt32();
                if (!entry.straddle) {
                    entry.numRestraddle = 0;
                    warnMixed("numRestraddle used without straddle: type=", typeText, potText);
                }
            }
            if (hasAttr(g, "run-it-twice")) {
                entry.runItTwiceMode =
                    static_cast<char>(g_runItTwiceModeConverter.findByKey(attrText(g, "run-it-twice")).value);
                if (entry.runItTwiceMode != '_' &&
                    (kRunItTwiceGames.count(entry.gameType) == 0 || (entry.potType != 'P' && entry.potType != 'U'))) {
                    entry.runItTwiceMode = '_';
                    warnMixed("runItTwiceMode used for unsupported mixed game: type=", typeText, potText);
                }
            }
            mixed.games.push_back(entry);
        }
        m_mixedGames.push_back(std::move(mixed));
    }
}

void CMixedGamesConfig::save(CXmlWriter& writer) {
    for (const CMixedGame& mixed : m_mixedGames) {
        writer.writeStartElement("mixed-game");
        writer.writeAttribute("name", mixed.name);
        for (const CMixedGameEntry& e : mixed.games) {
            writer.writeStartElement("game");
            writer.writeAttribute("type", g_gameTypeConverter.findByValue(e.gameType).key);
            writer.writeAttribute("pot-type", g_potTypeConverter.findByValue(e.potType).key);
            if (e.lowBet > 0) writer.writeAttribute("low-bet", CStringUtf8::fromInt64(e.lowBet));
            if (e.allinOrFold) writer.writeAttribute("allin-or-fold", "true");
            if (e.straddle) writer.writeAttribute("straddle", "true");
            if (e.numRestraddle != 0) writer.writeAttribute("num-restraddle", CStringUtf8::fromUInt32(e.numRestraddle));
            if (e.runItTwiceMode != '_')
                writer.writeAttribute("run-it-twice", g_runItTwiceModeConverter.findByValue(e.runItTwiceMode).key);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeComment(
        "<mixed-game name=\"Example\">\n"
        "      <game type=\"gt.holdem\" pot-type=\"pt.pot-limit\" low-bet=\"100\" allin-or-fold=\"false\" "
        "straddle=\"true\" num-restraddle=\"1\" run-it-twice=\"rit.always-on\"/>\n"
        "    </mixed-game>\n");
}

CStringUtf8 CMixedGamesConfig::toXmlText() {
    CXmlWriter writer;
    writer.writeStartElement("mixed-games");
    save(writer);
    writer.writeEndElement();
    return writer.output();
}

std::vector<CMixedGameEntry> CMixedGamesConfig::getGames(const CStringUtf8& name) const {
    for (const CMixedGame& mixed : m_mixedGames)
        if (mixed.name == name) return mixed.games;
    return {};
}

bool CMixedGamesConfig::containsGameTypes(const CStringUtf8& name, const std::set<std::int32_t>& gameTypes) const {
    for (const CMixedGame& mixed : m_mixedGames) {
        if (mixed.name != name) continue;
        for (const CMixedGameEntry& e : mixed.games)
            if (gameTypes.count(e.gameType) != 0) return true;
        return false;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Insurance odds

void CInsuranceOdds::configure(const CXmlElem& element) {
    m_odds.clear();
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    for (CXmlElem o = element.firstChildElement(); !o.isNull(); o = o.nextSiblingElement()) {
        if (!isNamed(o, "odds")) continue;
        const CStringUtf8 typeText = attrText(o, "game-type");
        CKey key;
        key.gameType = g_gameTypeConverter.findByKey(typeText).value;
        if (key.gameType == 0)
            throw tvl::base::ELogicError(tvl::base::formatArg("Unknown game type '%1' in odds", typeText));
        key.allinOrFold = hasAttr(o, "allin-or-fold") && o.attribute(CStringUtf8("allin-or-fold")).toBool();
        COddsTable table;
        for (CXmlElem i = o.firstChildElement(); !i.isNull(); i = i.nextSiblingElement()) {
            if (!isNamed(i, "item")) continue;
            const std::uint32_t outs = i.attribute(CStringUtf8("outs")).asUInt32();
            table[outs] = readOdds(attrText(i, "odds"));
        }
        m_odds[key] = std::move(table);
    }
}

void CInsuranceOdds::save(CXmlWriter& writer) {
    for (const auto& entry : m_odds) {
        writer.writeStartElement("odds");
        writer.writeAttribute("game-type", g_gameTypeConverter.findByValue(entry.first.gameType).key);
        if (entry.first.allinOrFold) writer.writeAttribute("allin-or-fold", "true");
        for (const auto& item : entry.second) {
            writer.writeStartElement("item");
            writer.writeAttribute("outs", CStringUtf8::fromUInt32(item.first));
            writer.writeAttribute("odds", CStringUtf8::fromDouble(item.second, -1));
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
}

void CInsuranceOdds::saveWithRoot(CXmlWriter& writer) {
    writer.writeStartElement("insurance-odds");
    save(writer);
    writer.writeEndElement();
}

double CInsuranceOdds::getOdds(std::int32_t gameType, std::uint32_t outs, bool allinOrFold) const {
    const auto it = m_odds.find(CKey{gameType, allinOrFold});
    if (it == m_odds.end() || outs == 0) return -1.0;
    // The entry with the largest outs from 1 up to `outs`, found in one
    // ordered lookup rather than by counting down from a possibly huge number.
    auto found = it->second.upper_bound(outs);
    if (found == it->second.begin()) return -1.0;
    --found;
    return found->first >= 1 ? found->second : -1.0;
}

bool CInsuranceOdds::hasOdds(std::int32_t gameType, bool allinOrFold) const {
    return m_odds.count(CKey{gameType, allinOrFold}) != 0;
}

void CInsuranceOdds::setOdds(std::int32_t gameType, bool allinOrFold, const COddsTable& table) {
    m_odds[CKey{gameType, allinOrFold}] = table;
}

// ---------------------------------------------------------------------------
// Insurance slider steps

void CInsuranceSliderStepsConfig::configure(const CXmlElem& element) {
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    for (CXmlElem i = element.firstChildElement(); !i.isNull(); i = i.nextSiblingElement()) {
        if (!isNamed(i, "item")) continue;
        CStep step;
        step.min = attrText(i, "min").toInt64();
        step.max = attrText(i, "max").toInt64();
        step.step = attrText(i, "step").toInt64();
        m_steps.push_back(step);
    }
}

void CInsuranceSliderStepsConfig::save(CXmlWriter& writer) {
    for (const CStep& s : m_steps) {
        writer.writeStartElement("item");
        writer.writeAttribute("min", CStringUtf8::fromInt64(s.min));
        writer.writeAttribute("max", CStringUtf8::fromInt64(s.max));
        writer.writeAttribute("step", CStringUtf8::fromInt64(s.step));
        writer.writeEndElement();
    }
}

void CInsuranceSliderStepsConfig::saveWithRoot(CXmlWriter& writer) {
    writer.writeStartElement("insurance-slider-steps");
    save(writer);
    writer.writeEndElement();
}

std::int64_t CInsuranceSliderStepsConfig::getStep(std::int64_t amount) const {
    for (const CStep& s : m_steps)
        if (s.min <= amount && amount <= s.max) return s.step;
    return 0;
}

// ---------------------------------------------------------------------------
// Insurance limits per number of players

CInsurancePlayersConfig::CInsurancePlayersConfig() = default;

void CInsurancePlayersConfig::reset() { m_players = {{2, 14, 1}, {3, 14, 1}}; }

void CInsurancePlayersConfig::configure(const CXmlElem& element) {
    m_players.clear();
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    for (CXmlElem p = element.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
        if (!isNamed(p, "players")) continue;
        CPlayers players;
        players.num = p.attribute(CStringUtf8("num")).asUInt32();
        try {
            players.maxUsedOuts = p.child(CStringUtf8("property-uint"), CStringUtf8("name"), CStringUtf8("MaxUsedOuts"))
                                      .attribute(CStringUtf8("value"))
                                      .asUInt32();
            players.maxAllowedPots =
                p.child(CStringUtf8("property-uint"), CStringUtf8("name"), CStringUtf8("MaxAllowedPots"))
                    .attribute(CStringUtf8("value"))
                    .asUInt32();
        } catch (const tvl::base::EException&) {
            // The limits are optional: what could not be read keeps its default.
        }
        m_players.push_back(players);
    }
}

void CInsurancePlayersConfig::save(CXmlWriter& writer) {
    for (const CPlayers& p : m_players) {
        writer.writeStartElement("players");
        writer.writeAttribute("num", CStringUtf8::fromUInt32(p.num));
        writer.writeStartElement("property-uint");
        writer.writeAttribute("name", "MaxUsedOuts");
        writer.writeAttribute("value", CStringUtf8::fromUInt32(p.maxUsedOuts));
        writer.writeEndElement();
        writer.writeStartElement("property-uint");
        writer.writeAttribute("name", "MaxAllowedPots");
        writer.writeAttribute("value", CStringUtf8::fromUInt32(p.maxAllowedPots));
        writer.writeEndElement();
        writer.writeEndElement();
    }
}

void CInsurancePlayersConfig::saveWithRoot(CXmlWriter& writer) {
    writer.writeStartElement("insurance-players");
    save(writer);
    writer.writeEndElement();
}

std::uint32_t CInsurancePlayersConfig::getMaxUsedOuts(std::uint32_t num) const {
    for (const CPlayers& p : m_players)
        if (p.num == num) return p.maxUsedOuts;
    return 0;
}

std::uint32_t CInsurancePlayersConfig::getMaxAllowedPots(std::uint32_t num) const {
    for (const CPlayers& p : m_players)
        if (p.num == num) return p.maxAllowedPots;
    return 0;
}

void CInsurancePlayersConfig::setMaxUsedOuts(std::uint32_t value, std::uint32_t num) {
    for (CPlayers& p : m_players) {
        if (p.num == num) {
            p.maxUsedOuts = value;
            return;
        }
    }
    m_players.push_back(CPlayers{num, value, 1});
}

void CInsurancePlayersConfig::setMaxAllowedPots(std::uint32_t value, std::uint32_t num) {
    for (CPlayers& p : m_players) {
        if (p.num == num) {
            p.maxAllowedPots = value;
            return;
        }
    }
    m_players.push_back(CPlayers{num, 14, value});
}

}  // namespace Poker
