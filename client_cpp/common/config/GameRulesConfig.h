#pragma once

// Server-sent rules that depend on the game type: the mixed games (which
// games rotate at a table of game type 35 and with which options) and the
// three insurance rule sets.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "common/config/CustomOptionsConfig.h"
#include "common/records/TranslationRecords.h"  // CMixedGameEntry, shared with the table records

namespace Poker {

struct CMixedGame {
    tvl::base::CStringUtf8 name;
    std::vector<CMixedGameEntry> games;
};

class CMixedGamesConfig : public CRuleSet {
public:
    // Empties the list, then fills it: a failure keeps the mixed games
    // completed before it. Options the game type does not support are
    // cleared with a warning.
    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override { m_mixedGames.clear(); }
    void save(tvl::base::xml::CXmlWriter& writer) override;
    tvl::base::CStringUtf8 toXmlText();

    std::vector<CMixedGameEntry> getGames(const tvl::base::CStringUtf8& name) const;
    bool containsGameTypes(const tvl::base::CStringUtf8& name, const std::set<std::int32_t>& gameTypes) const;
    void setMixedGames(const std::vector<CMixedGame>& games) { m_mixedGames = games; }

    const std::vector<CMixedGame>& mixedGames() const noexcept { return m_mixedGames; }

private:
    std::vector<CMixedGame> m_mixedGames;
};

class CInsuranceOdds : public CRuleSet {
public:
    struct CKey {
        std::int32_t gameType = 0;
        bool allinOrFold = false;
        friend bool operator<(const CKey& a, const CKey& b) noexcept {
            return a.gameType != b.gameType ? a.gameType < b.gameType : (!a.allinOrFold && b.allinOrFold);
        }
    };
    using COddsTable = std::map<std::uint32_t, double>;

    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override { m_odds.clear(); }
    void save(tvl::base::xml::CXmlWriter& writer) override;
    void saveWithRoot(tvl::base::xml::CXmlWriter& writer);

    // The odds at the largest outs from 1 up to `outs`; -1.0 when none.
    double getOdds(std::int32_t gameType, std::uint32_t outs, bool allinOrFold) const;
    bool hasOdds(std::int32_t gameType, bool allinOrFold) const;
    void setOdds(std::int32_t gameType, bool allinOrFold, const COddsTable& table);

private:
    std::map<CKey, COddsTable> m_odds;
};

class CInsuranceSliderStepsConfig : public CRuleSet {
public:
    struct CStep {
        std::int64_t min = 0;
        std::int64_t max = 0;
        std::int64_t step = 0;
    };

    // Appends the ranges of the element to those already held.
    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override { m_steps.clear(); }
    void save(tvl::base::xml::CXmlWriter& writer) override;
    void saveWithRoot(tvl::base::xml::CXmlWriter& writer);
    std::int64_t getStep(std::int64_t amount) const;

private:
    std::vector<CStep> m_steps;
};

class CInsurancePlayersConfig : public CRuleSet {
public:
    struct CPlayers {
        std::uint32_t num = 0;
        std::uint32_t maxUsedOuts = 14;
        std::uint32_t maxAllowedPots = 1;
    };

    CInsurancePlayersConfig();
    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override;
    void save(tvl::base::xml::CXmlWriter& writer) override;
    void saveWithRoot(tvl::base::xml::CXmlWriter& writer);

    std::uint32_t getMaxUsedOuts(std::uint32_t num) const;
    std::uint32_t getMaxAllowedPots(std::uint32_t num) const;
    void setMaxUsedOuts(std::uint32_t value, std::uint32_t num);
    void setMaxAllowedPots(std::uint32_t value, std::uint32_t num);

private:
    std::vector<CPlayers> m_players;
};

}  // namespace Poker
