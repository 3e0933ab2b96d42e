#pragma once

// The state of a big-two table (players play card combinations in turn) as
// the client sees it: the shared game state plus the seat that played last,
// the combinations that may be played and the results of the hand.

#include <cstdint>
#include <vector>

#include "common/game/ClientGameStateBase.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

enum EBig2EventKind : std::uint32_t {
    EVENT_BIG2_PLAY = 43,
};

class CBig2ClientGameState : public CClientGameStateBase {
public:
    // The code of the empty hold'em combination, which stands for a text that
    // is no valid combination code.
    static const char* const EMPTY_COMBINATION_CODE;

    CBig2ClientGameState();
    explicit CBig2ClientGameState(std::size_t seatCount);
    CBig2ClientGameState(const CBig2ClientGameState&) = default;
    CBig2ClientGameState& operator=(const CBig2ClientGameState&) = default;
    ~CBig2ClientGameState() override;

    // The shared fields, then gameTableState and lastPlayedIdx (1 byte each),
    // the combination count (variable-length) and each combination code as a
    // length-prefixed string, the result count (variable-length) and each
    // result in the sign-and-length form.
    void write(COutStream& stream) const override;
    // A code text that is no valid combination code is kept as the code of
    // the empty combination.
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    CClientGameStateBase* clone() const override;

    // A valid code has at least 6 characters, "." as its second and a kind
    // code character as its first.
    static bool isValidCombinationCode(const tvl::base::CStringUtf8& code);
    // Appends a combination by its code (an invalid code gives the empty one).
    void addPossibleCombination(const tvl::base::CStringUtf8& code);

    bool operator==(const CBig2ClientGameState& other) const;
    bool operator!=(const CBig2ClientGameState& other) const { return !(*this == other); }

    std::int32_t gameTableState;  // the big-two phase of the table
    std::uint64_t lastPlayedIdx;  // the seat that played last
    // The combinations that may be played, each held as its combination code.
    std::vector<tvl::base::CStringUtf8> possibleCombinations;
    std::vector<std::int64_t> handResults;
};

}  // namespace Poker
