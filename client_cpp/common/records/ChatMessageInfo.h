#pragma once

// Records of table and lobby traffic: a chat line, an online player, and one
// animated step of a hand.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CConnectedPlayerInfo : public CDeclaredRecord<CConnectedPlayerInfo> {
public:
    std::uint32_t id = 0;
    tvl::base::CStringUtf8 nick;
    tvl::base::CStringUtf8 ip;

    static const CRecordLayout& layout();
};

class CChatMessageInfo : public CDeclaredRecord<CChatMessageInfo> {
public:
    // Kinds of line the client sets itself.
    enum : std::int8_t { TYPE_ORDINARY = 1, TYPE_FAST_MESSAGE = 28, TYPE_SEAT_EMOJI = 29, TYPE_BOT_ANSWER = 30 };

    std::int32_t level = 0;
    tvl::base::CStringUtf8 creationTime;
    std::uint32_t authorId = 0;
    tvl::base::CStringUtf8 author;
    tvl::base::CStringUtf8 message;
    std::int8_t messageType = TYPE_ORDINARY;
    tvl::base::CStringUtf8 mColor;
    std::uint32_t avatarId = 0;

    static const CRecordLayout& layout();

    // Replaces the line by its XML-escaped form.
    void escapeMessage();

    bool operator==(const CChatMessageInfo& other) const { return declaredEquals(other); }
    bool operator!=(const CChatMessageInfo& other) const { return !declaredEquals(other); }
};

class CAnimationEvent : public CDeclaredRecord<CAnimationEvent> {
public:
    enum EType : std::int32_t {
        AT_NONE = 0, AT_CARD_TO_PLAYER = 1, AT_CARD_TO_TABLE = 2, AT_BETS_TO_POT = 3, AT_CHANGE_BET = 4,
        AT_CHANGE_DEALER = 5, AT_CHANGE_ACTIVE = 6, AT_POT_TO_PLAYER = 7, AT_POT_TO_RAKE = 8,
        AT_PLAYER_ACTION = 9, AT_PLAYER_WIN = 10, AT_SINGLE_BET_TO_POT = 11, AT_POT_TO_CASH = 12,
        AT_END_STATE = 13, AT_END_DATA = 14, AT_TABLE_MESSAGE = 15, AT_CARD_TO_WIDOW = 16,
        AT_DEALER_SELECTED = 17, AT_PAUSE = 18, AT_BET_TO_WINNER = 19, AT_HIGHLIGHT_SEAT = 20,
        AT_MARK_SEAT = 21, AT_BET_TO_RAKE = 22, AT_ANTE_TO_POT = 23, AT_CHANGE_ANTE = 24,
        AT_PLAYER_SHOW_CARDS = 25, AT_RUMMY_CARD_TO_WILD_JOKER = 26, AT_RUMMY_CARD_TO_OPEN_DECK = 27,
        AT_RUMMY_CARD_FROM_OPEN_DECK = 28, AT_RUMMY_CARD_TO_FINISH_SLOT = 29, AT_RUMMY_DISCARD_FINISH_SLOT = 30,
        AT_POT_TO_WINNING_BET = 31, AT_WINNING_BET_TO_CASH = 32, AT_EXTRA_TIME_BANK = 33,
        AT_INSURANCE_OFFER = 35, AT_INSURANCE_DECISION = 36, AT_INSURANCE_FEE = 37, AT_INSURANCE_CLAIM = 38,
        AT_INSURANCE_LOST_FAVOR = 39, AT_CALLBREAK_BID = 40, AT_CALLBREAK_PLAY = 41,
        AT_CALLBREAK_TRICK_TO_PLAYER = 42, AT_BIG2_PLAY = 43,
    };
    // Types that carry the four combination mnemonics: 7, 9, 10, 12.
    static const std::uint64_t kMnemonicTypes = 0x1680;
    static const std::uint64_t kTableMessageTypes = 1u << AT_TABLE_MESSAGE;
    static const std::uint64_t kNoSeat = 255;

    CAnimationEvent() = default;
    explicit CAnimationEvent(std::int32_t eventType) : type(eventType) {}

    std::int32_t type = AT_NONE;
    std::int32_t action = 0;
    long long funds = 0;
    long long extraFunds = 0;
    std::uint64_t seatIdx = kNoSeat;
    tvl::base::CStringUtf8 highCMnemoU;
    tvl::base::CStringUtf8 lowCMnemoU;
    tvl::base::CStringUtf8 highCMnemoL;
    tvl::base::CStringUtf8 lowCMnemoL;
    tvl::base::CStringUtf8 tableMessage;
    // In memory only: values of later like events merged into this one, one
    // group per merged event.
    std::vector<std::int64_t> mergedValues;
    // In memory only: the table message a table-message event refers to.
    std::shared_ptr<const void> messageRef;

    static const CRecordLayout& layout();

    bool hasCombinationMnemonics() const;
    bool isUncalledBet() const;
    bool isTimedOut() const;

    // Creation of events by the fields their type sets; the other fields
    // keep their defaults.
    static std::unique_ptr<CAnimationEvent> create(std::int32_t type);
    static std::unique_ptr<CAnimationEvent> createForSeat(std::int32_t type, std::uint64_t seatIdx);
    static std::unique_ptr<CAnimationEvent> createSeatFunds(std::int32_t type, std::uint64_t seatIdx, long long funds);
    static std::unique_ptr<CAnimationEvent> createSeatAction(std::int32_t type, std::uint64_t seatIdx,
                                                             std::int32_t action);
    static std::unique_ptr<CAnimationEvent> createSeatActionFunds(std::int32_t type, std::uint64_t seatIdx,
                                                                  std::int32_t action, long long funds);
    static std::unique_ptr<CAnimationEvent> createSeatFundsExtra(std::int32_t type, std::uint64_t seatIdx,
                                                                 long long funds, long long extraFunds);
    static std::unique_ptr<CAnimationEvent> createFundsAction(std::int32_t type, long long funds,
                                                              std::int32_t action);
    static std::unique_ptr<CAnimationEvent> createPause(long long funds);
    static std::unique_ptr<CAnimationEvent> createCardToTable(std::int32_t action);
    static std::unique_ptr<CAnimationEvent> createPotToPlayer(std::uint64_t seatIdx, long long funds,
                                                              std::int32_t action, bool uncalledBet);
    static std::unique_ptr<CAnimationEvent> createPlayerAction(std::uint64_t seatIdx, std::int32_t action,
                                                               long long funds, bool timedOut);
    static std::unique_ptr<CAnimationEvent> createPlayerWin(std::uint64_t seatIdx, long long funds);
    static std::unique_ptr<CAnimationEvent> createPlayerWin(std::uint64_t seatIdx, long long funds,
                                                            const tvl::base::CStringUtf8& highU,
                                                            const tvl::base::CStringUtf8& lowU,
                                                            const tvl::base::CStringUtf8& highL,
                                                            const tvl::base::CStringUtf8& lowL);
    static std::unique_ptr<CAnimationEvent> createPotToCash(std::uint64_t seatIdx, long long funds,
                                                            long long extraFunds, std::int32_t action,
                                                            bool uncalledBet);
    static std::unique_ptr<CAnimationEvent> createTableMessage(std::uint64_t seatIdx,
                                                               std::shared_ptr<const void> messageRef);
};

}  // namespace Poker
