#pragma once

// A rummy table for the rummy graphics data to ask about, and hands written
// as text: "7h 8h 9h | Ks" is two groups; "*" after a card marks it selected.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "gui/table/scene/TableGraphicsDataRummy.h"
#include "tvl/Core/StringUtf8.h"

namespace rummytest {

using Poker::gui::CTableGraphicsDataRummy;
constexpr std::uint64_t kNone = CTableGraphicsDataRummy::kNone;

class CFakeRummyTable : public Poker::gui::IRummyTableGraphicsHelper {
public:
    std::uint32_t client = kNoSeat;
    std::int32_t joker = -1;
    std::map<std::uint32_t, Poker::CCardsSet> cards;

    std::uint32_t maxPlayers() const override { return 6; }
    std::uint32_t gameType() const override { return 65; }
    std::uint32_t clientSeat() const override { return client; }
    bool seatHasCards(std::uint32_t seat) const override { return cards.count(seat) != 0; }
    Poker::CCardsSet playerCards(std::uint32_t seat) const override {
        const auto it = cards.find(seat);
        return it == cards.end() ? Poker::CCardsSet() : it->second;
    }
    tvl::base::CStringUtf8 formatTableFunds(std::int64_t amount) const override {
        return tvl::base::formatArg("%1", amount);
    }
    std::int32_t wildJoker() const override { return joker; }
};

// A rummy table that answers as another fake table does, for the tests that
// load a rummy skin with the poker fixtures' table.
class CRummyTableOf : public Poker::gui::IRummyTableGraphicsHelper {
public:
    explicit CRummyTableOf(const Poker::gui::ITableGraphicsHelper& table) : m_table(table) {}
    std::int32_t joker = -1;

    std::uint32_t maxPlayers() const override { return m_table.maxPlayers(); }
    std::uint32_t gameType() const override { return m_table.gameType(); }
    std::uint32_t tableFlags() const override { return m_table.tableFlags(); }
    std::uint64_t tournamentId() const override { return m_table.tournamentId(); }
    std::uint32_t moneyType() const override { return m_table.moneyType(); }
    std::int64_t smallBlind() const override { return m_table.smallBlind(); }
    std::uint32_t clientSeat() const override { return m_table.clientSeat(); }
    bool seatHasCards(std::uint32_t seat) const override { return m_table.seatHasCards(seat); }
    Poker::CCardsSet playerCards(std::uint32_t seat) const override { return m_table.playerCards(seat); }
    std::uint32_t playerCardsCount() const override { return m_table.playerCardsCount(); }
    tvl::base::CStringUtf8 formatTableFunds(std::int64_t amount) const override {
        return m_table.formatTableFunds(amount);
    }
    std::int32_t wildJoker() const override { return joker; }

private:
    const Poker::gui::ITableGraphicsHelper& m_table;
};

// The card codes of "2c 3c Joker" (blanks and "|" separate; "*" ignored).
inline Poker::CCardsSet cardsOf(const std::string& text) {
    std::string names;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        if (token == "|") continue;
        if (!token.empty() && token.back() == '*') token.pop_back();
        names += token + ";";
    }
    Poker::CCardsSet set;
    Poker::parseCardNames(tvl::base::CStringUtf8(names.c_str()), set);
    return set;
}

// The server's card list of the hand with its grouping, as a game state
// that carries group sizes brings it.
inline Poker::CCardsSet groupedCardsOf(const std::string& text) {
    Poker::CCardsSet set = cardsOf(text);
    std::vector<std::uint64_t> sizes(1, 0);
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        if (token == "|")
            sizes.push_back(0);
        else
            ++sizes.back();
    }
    set.setValues(sizes);
    return set;
}

// Sets up the hand: server order as written, groups as written, and the
// cards marked "*" selected.
inline void setHand(CTableGraphicsDataRummy& data, const std::string& text) {
    data.clearClientCards();
    data.updateClientCards(groupedCardsOf(text));
    std::istringstream in(text);
    std::uint64_t index = 0;
    for (std::string token; in >> token;) {
        if (token == "|") continue;
        if (token.back() == '*') data.selectCard(index);
        ++index;
    }
}

// The invariants every edit keeps: groups contiguous and in order, each
// card's group index naming the group that counts it, no empty group.
inline ::testing::AssertionResult groupsConsistent(const CTableGraphicsDataRummy& data) {
    const auto& cards = data.clientCards();
    const auto& sizes = data.groupSizes();
    std::size_t pos = 0;
    for (std::size_t g = 0; g < sizes.size(); ++g) {
        if (sizes[g] == 0) return ::testing::AssertionFailure() << "group " << g << " is empty";
        for (std::uint64_t k = 0; k < sizes[g]; ++k, ++pos) {
            if (pos >= cards.size()) return ::testing::AssertionFailure() << "sizes exceed the cards";
            if (cards[pos].groupIndex != g)
                return ::testing::AssertionFailure() << "card " << pos << " has group " << cards[pos].groupIndex
                                                     << ", counted in " << g;
        }
    }
    if (pos != cards.size()) return ::testing::AssertionFailure() << "sizes add up to " << pos << " of " << cards.size();
    return ::testing::AssertionSuccess();
}

// The hand as text in the form setHand takes.
inline std::string handOf(const CTableGraphicsDataRummy& data) {
    std::string out;
    const auto& cards = data.clientCards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) out += cards[i].groupIndex != cards[i - 1].groupIndex ? " | " : " ";
        out += Poker::cardToString(cards[i].card).c_str();
        if (cards[i].selected) out += "*";
    }
    return out;
}

inline std::vector<std::uint64_t> serverIndexesOf(const CTableGraphicsDataRummy& data) {
    std::vector<std::uint64_t> out;
    for (const auto& card : data.clientCards()) out.push_back(card.serverIndex);
    return out;
}

}  // namespace rummytest
