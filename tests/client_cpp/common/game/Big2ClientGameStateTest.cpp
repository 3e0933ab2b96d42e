#include <gtest/gtest.h>

#include <istream>
#include <memory>
#include <streambuf>
#include <stdexcept>
#include <string>

#include "common/game/Big2ClientGameState.h"
#include "tvl/Core/Exception.h"
#include "WireHelpers.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace big2_client_game_state_test {

using namespace Poker;
using namespace gametest;

namespace {

const std::uint32_t kVersion = 308;

Bytes tailAfterBase(const CBig2ClientGameState& state, std::uint32_t version) {
    const Bytes all = writeExact(state, version);
    const Bytes base = writeExact(static_cast<const CClientGameStateBase&>(CClientGameStateBase(state)), version);
    EXPECT_TRUE(std::equal(base.begin(), base.end(), all.begin())) << "the shared fields come first";
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(base.size()), all.end());
}

CBig2ClientGameState populated() {
    CBig2ClientGameState state(4);
    state.gameType = 99;
    state.secSitOut = 2;
    state.fastFoldRealTableId = 1;
    state.secFromStart = 3.75;
    state.seats[0].playerId = 3;
    state.seats[0].stack = 100;
    state.seats[0].status = SEAT_DEALT | SEAT_CHANGED;
    state.gameTableState = 2;
    state.lastPlayedIdx = 3;
    state.addPossibleCombination("I.4;5.c.H");
    state.addPossibleCombination("X.1;2.B.H");
    state.handResults = {-30, 0, 2097152, 9000000000000000000LL};
    return state;
}

}  // namespace

TEST(Big2ClientGameState, DefaultTailBytes) {
    EXPECT_EQ(hex(tailAfterBase(CBig2ClientGameState(), kVersion)), "00 FF 00 00");
    EXPECT_EQ(hex(tailAfterBase(CBig2ClientGameState(3), kVersion)), "00 FF 00 00");

    CBig2ClientGameState back;
    back.lastPlayedIdx = 1;
    EXPECT_FALSE(readFrom(back, writeExact(CBig2ClientGameState(), kVersion), kVersion).failed);
    EXPECT_EQ(back, CBig2ClientGameState());
}

TEST(Big2ClientGameState, TailBytesOfAPopulatedState) {
    CBig2ClientGameState state;
    state.gameTableState = 1;
    state.lastPlayedIdx = 2;
    state.addPossibleCombination("J..H.H");
    state.handResults = {-1, 40};
    EXPECT_EQ(hex(tailAfterBase(state, kVersion)), "01 02 01 06 00 4A 2E 2E 48 2E 48 02 21 48 01 00");
}

TEST(Big2ClientGameState, CountsInTheVariableLengthForm) {
    CBig2ClientGameState state;
    for (int i = 0; i < 200; ++i) state.addPossibleCombination("G.8;9;10.c.H");
    const Bytes tail = tailAfterBase(state, kVersion);
    EXPECT_EQ(hex(Bytes(tail.begin(), tail.begin() + 4)), "00 FF C8 01");
    CBig2ClientGameState back;
    EXPECT_FALSE(readFrom(back, writeExact(state, kVersion), kVersion).failed);
    EXPECT_EQ(back.possibleCombinations.size(), 200u);
}

TEST(Big2ClientGameState, RoundTripAroundTheSharedGates) {
    const CBig2ClientGameState state = populated();
    for (std::uint32_t version : {0u, 273u, 274u, 283u, 284u, 296u, 297u, kVersion, 0xFFFFFFFFu}) {
        SCOPED_TRACE(version);
        const Bytes bytes = writeExact(state, version);
        CBig2ClientGameState back;
        const ReadResult read = readFrom(back, bytes, version);
        ASSERT_FALSE(read.failed);
        EXPECT_EQ(read.consumed, bytes.size());
        EXPECT_EQ(back, state);
        EXPECT_EQ(back.fastFoldRealTableId, version >= 284 ? 1u : 0u);
        EXPECT_EQ(writeExact(back, version), bytes);
    }
}

TEST(Big2ClientGameState, CombinationCodes) {
    struct Case {
        const char* code;
        bool valid;
    };
    const Case cases[] = {
        {"X.1;2.B.H", true}, {"J..H.H", true},  {"I.51;50;47;30;8.H.H", true}, {"@.1;2.c.L", true},
        {"I.", false},       {"I;51;50", false}, {"0.1;2.H.H", false},         {"a.1;2.H.H", false},
        {"", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        EXPECT_EQ(CBig2ClientGameState::isValidCombinationCode(k.code), k.valid);
        // A text that is no valid code is read as the empty combination.
        CBig2ClientGameState state;
        state.possibleCombinations.push_back(k.code);
        CBig2ClientGameState back;
        EXPECT_FALSE(readFrom(back, writeExact(state, kVersion), kVersion).failed);
        ASSERT_EQ(back.possibleCombinations.size(), 1u);
        EXPECT_EQ(std::string(back.possibleCombinations[0].c_str()), k.valid ? k.code : "J..H.H");
    }
}

TEST(Big2ClientGameState, ReadReplacesTheLists) {
    CBig2ClientGameState state = populated();
    CBig2ClientGameState sent;
    sent.addPossibleCombination("J..H.H");
    readFrom(state, writeExact(sent, kVersion), kVersion);
    EXPECT_EQ(state, sent);
}

TEST(Big2ClientGameState, CloneKeepsTheClass) {
    const CBig2ClientGameState state = populated();
    std::unique_ptr<CClientGameStateBase> copy(state.clone());
    const auto* big2 = dynamic_cast<const CBig2ClientGameState*>(copy.get());
    ASSERT_NE(big2, nullptr);
    EXPECT_EQ(*big2, state);
}

TEST(Big2ClientGameState, TextForm) {
    CBig2ClientGameState state(1);
    state.gameType = 99;
    state.gameTableState = -1;
    state.dealerIdx = 0;
    state.lastPlayedIdx = 0;
    state.playerEntryIdx = 2;
    state.gameId = 1;
    state.roundN = 3;
    state.secTimeBank = 30;
    state.secSitOut = 5;
    state.flags = 4 | 8;
    state.seatRakes = {1, 2};
    state.addPossibleCombination("X.1;2.B.H");
    state.addPossibleCombination("J..H.H");
    state.handResults = {-30, 30};
    const std::string seat = state.seats[0].toString(kVersion).c_str();
    EXPECT_EQ(std::string(state.toString(kVersion).c_str()),
              "CBig2ClientGameState( tableState=-1 gameType=gt.big2\n"
              "  0. " + seat + "\n"
              "Available[] )\n"
              "dealerIdx=0   activeIdx=255   clientIdx=255   lastPlayedIdx=0   playerEntryIdx=2\n"
              "gameId=1   tableId=0   tournId=0\n"
              "tournLevel=0   roundN=3\n"
              "tablePauseType=78   pausedSec=-1   secPerMove=0   secRemains=0   secTimeBank=30\n"
              "Flags=[AF]\n"
              "Seat rakes [ 1 2 ]\n"
              "Possible combinations [X.1;2.B.H J..H.H ]\n"
              "Hand results [-30 30 ]");
}

TEST(Big2ClientGameState, TextFormOfAnEmptyState) {
    const std::string text = CBig2ClientGameState().toString(kVersion).c_str();
    EXPECT_EQ(text.substr(text.size() - 24), "Possible combinations []");
    EXPECT_EQ(text.find("Hand results"), std::string::npos);
    EXPECT_EQ(text.find("secSit"), std::string::npos);
}

TEST(Big2ClientGameStateEvents, TheSharedSteps) {
    CBig2ClientGameState state(2);
    CBig2ClientGameState next(2);
    CGameEvent play(EVENT_BIG2_PLAY);
    play.seatIdx = 1;
    const CBig2ClientGameState before = state;
    state.processEvent(play, next, false, true);
    state.processEventFunds(play, next, false, false);
    EXPECT_EQ(state, before);

    CGameEvent active(EVENT_CHANGE_ACTIVE);
    active.seatIdx = 1;
    state.processEventFunds(active, next, false, false);
    EXPECT_EQ(state.activeIdx, 1u);

    CBig2ClientGameState empty;
    EXPECT_THROW(empty.processEvent(play, next, false, true), std::out_of_range);
}

TEST(Big2ClientGameState, MalformedInput) {
    const Bytes good = writeExact(populated(), kVersion);
    for (std::size_t cut : {good.size() - 1, good.size() - 12, good.size() / 2}) {
        SCOPED_TRACE(cut);
        CBig2ClientGameState back;
        EXPECT_TRUE(readFrom(back, Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)), kVersion).failed);
    }
    const Bytes base = writeExact(CClientGameStateBase(), kVersion);
    auto withTail = [&base](const char* tail) {
        Bytes bytes = base;
        const Bytes extra = fromHex(tail);
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        return bytes;
    };
    // Counts far beyond the bytes left fail the stream before anything is sized.
    for (const char* tail : {"00 FF FF FF FF FF 0F 00", "00 FF 00 FF FF FF FF 0F 00 00"}) {
        SCOPED_TRACE(tail);
        CBig2ClientGameState back;
        EXPECT_TRUE(readFrom(back, withTail(tail), kVersion).failed);
        EXPECT_TRUE(back.possibleCombinations.empty());
        EXPECT_TRUE(back.handResults.empty());
    }
    // A count running past 32 bits is refused by its reader.
    CBig2ClientGameState back;
    EXPECT_THROW(readFrom(back, withTail("00 FF FF FF FF FF FF 01"), kVersion), tvl::base::EException);
}

namespace {

// A byte source that cannot seek, so the stream cannot tell how much is left.
class CForwardOnlyBuf : public std::streambuf {
public:
    explicit CForwardOnlyBuf(Bytes bytes) : m_bytes(std::move(bytes)) {
        char* begin = reinterpret_cast<char*>(m_bytes.data());
        setg(begin, begin, begin + m_bytes.size());
    }

private:
    Bytes m_bytes;
};

}  // namespace

TEST(Big2ClientGameState, HugeCountOnAStreamOfUnknownLength) {
    Bytes bytes = writeExact(CClientGameStateBase(), kVersion);
    const Bytes tail = fromHex("00 FF 00 FF FF FF FF 0F 21");  // 4,294,967,295 results, one present
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    CForwardOnlyBuf buffer(bytes);
    std::istream source(&buffer);
    Poker::CInStream in(source, kVersion);
    ASSERT_EQ(in.getRemainingSize(), Poker::CInStream::kUnknownRemaining);
    CBig2ClientGameState back;
    back.read(in);
    EXPECT_TRUE(in.hasError());
    EXPECT_EQ(back.handResults, (std::vector<std::int64_t>{-1}));
}

}  // namespace big2_client_game_state_test
