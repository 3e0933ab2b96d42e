#pragma once

// The middle of the table in a game state: the board cards, the pot and the
// rake. The board can be run twice, so the desk holds a first board and a
// second board that fills only when the remaining cards are dealt again.

#include <cstdint>
#include <vector>

#include "common/protocol/Serializable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CDesk : public ISerializable {
public:
    CDesk();
    CDesk(const CDesk&) = default;
    CDesk& operator=(const CDesk&) = default;
    ~CDesk() override;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // Each throws tvl::base::ELogicError and changes nothing when refused.
    void addFundsToPot(std::int64_t amount);
    void moveFundsFromPot(std::int64_t amount);
    // Returns the pot left; a negative amount moves chips back from the rake.
    std::int64_t moveFundsFromPotToRake(std::int64_t amount);
    void addRake(std::int64_t amount) { m_rake += amount; }

    // Both boards emptied, pot and rake zeroed; m_rh stays.
    void clear();
    void copyFirstBoardToSecond() { m_secondBoardCards = m_boardCards; }
    // The second board for index 1, the first for any other index.
    const std::vector<int>& getBoard(int index) const { return index == 1 ? m_secondBoardCards : m_boardCards; }
    std::vector<int>& getBoard(int index) { return index == 1 ? m_secondBoardCards : m_boardCards; }
    bool hasSecondBoard() const { return !m_secondBoardCards.empty(); }

    bool operator==(const CDesk& other) const;
    bool operator!=(const CDesk& other) const { return !(*this == other); }

    std::vector<int> m_boardCards;
    std::vector<int> m_secondBoardCards;
    std::int64_t m_pot;
    std::int64_t m_rake;
    bool m_rh;
};

// The fraction times 100 with one decimal, truncated toward zero: 0.1234
// gives "12.3", -0.005 gives "-0.5".
tvl::base::CStringUtf8 formatPercent(double fraction);
// "0.0" when whole is 0, else formatPercent(part / whole).
tvl::base::CStringUtf8 formatPercentOf(std::uint64_t part, std::uint64_t whole);

}  // namespace Poker
