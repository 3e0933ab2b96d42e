#include "common/records/ChatMessageInfo.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {
const char* const kUncalledBetMark = "UB";
const char* const kTimedOutMark = "TO";
}  // namespace

const CRecordLayout& CConnectedPlayerInfo::layout() {
    using C = CConnectedPlayerInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::nick, ECodec::Text)
        .wire(&C::ip, ECodec::Text)
        .lit("CConnectedPlayerInfo( ")
        .text("id=", &C::id)
        .text(", nick=", &C::nick)
        .text(", ip=", &C::ip)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CChatMessageInfo::layout() {
    using C = CChatMessageInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::level, ECodec::I32)
        .wire(&C::creationTime, ECodec::Text)
        .wire(&C::authorId, ECodec::U32)
        .wire(&C::author, ECodec::Text)
        .wire(&C::message, ECodec::Text)
        .wire(&C::messageType, ECodec::I8)
        .wire(&C::mColor, ECodec::Text)
        .wire(&C::avatarId, ECodec::U32, Gate::from(283), Closed::value(0))
        .lit("CChatMessageInfo( ")
        .text("level=", &C::level)
        .text(", creationTime=", &C::creationTime)
        .text(", authorId=", &C::authorId)
        .text(", author=", &C::author)
        .dec(", messageType=", &C::messageType)
        .text(", message=", &C::message)
        .text(", m-color=", &C::mColor)
        .text(", avatarId=", &C::avatarId)
        .lit(")")
        .build();
    return s;
}

void CChatMessageInfo::escapeMessage() { message = CStringUtf8::escapeXml(message); }

const CRecordLayout& CAnimationEvent::layout() {
    using C = CAnimationEvent;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::type, ECodec::I8)
        .wire(&C::action, ECodec::I8)
        .wire(&C::funds, ECodec::I64)
        .wire(&C::extraFunds, ECodec::I64, Gate::from(197), Closed::value(0))
        .wire(&C::seatIdx, ECodec::U8)
        .wire(&C::highCMnemoU, ECodec::Text).when(&C::type, kMnemonicTypes)
        .wire(&C::lowCMnemoU, ECodec::Text).when(&C::type, kMnemonicTypes)
        .wire(&C::highCMnemoL, ECodec::Text).when(&C::type, kMnemonicTypes)
        .wire(&C::lowCMnemoL, ECodec::Text).when(&C::type, kMnemonicTypes)
        .wire(&C::tableMessage, ECodec::Text).when(&C::type, kTableMessageTypes)
        .lit("CAnimationEvent( ")
        .key("type=", &C::type, EKeyTable::AnimationType)
        .text(", action=", &C::action)
        .text(", funds=", &C::funds)
        .text(", extraFunds=", &C::extraFunds, Gate::from(197))
        .text(", seatIdx=", &C::seatIdx)
        .text(" highCMnemoU=", &C::highCMnemoU).textWhen(&C::type, kMnemonicTypes)
        .text(" lowCMnemoU=", &C::lowCMnemoU).textWhen(&C::type, kMnemonicTypes)
        .text(" highCMnemoL=", &C::highCMnemoL).textWhen(&C::type, kMnemonicTypes)
        .text(" lowCMnemoL=", &C::lowCMnemoL).textWhen(&C::type, kMnemonicTypes)
        .lit(" highCMnemo= lowCMnemo=").textWhen(&C::type, ~kMnemonicTypes, true)
        .text(" tableMessage=", &C::tableMessage).textWhen(&C::type, kTableMessageTypes)
        .lit(" )")
        .build();
    return s;
}

bool CAnimationEvent::hasCombinationMnemonics() const {
    const std::uint32_t t = static_cast<std::uint32_t>(type);
    return t < 64 && ((kMnemonicTypes >> t) & 1) != 0;
}

bool CAnimationEvent::isUncalledBet() const {
    return (type == AT_POT_TO_PLAYER || type == AT_POT_TO_CASH) && highCMnemoU == CStringUtf8(kUncalledBetMark);
}

bool CAnimationEvent::isTimedOut() const {
    return type == AT_PLAYER_ACTION && highCMnemoU == CStringUtf8(kTimedOutMark);
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::create(std::int32_t eventType) {
    return std::make_unique<CAnimationEvent>(eventType);
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createForSeat(std::int32_t eventType, std::uint64_t seat) {
    auto e = create(eventType);
    e->seatIdx = seat;
    return e;
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createSeatFunds(std::int32_t eventType, std::uint64_t seat,
                                                                  long long amount) {
    auto e = createForSeat(eventType, seat);
    e->funds = amount;
    return e;
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createSeatAction(std::int32_t eventType, std::uint64_t seat,
                                                                   std::int32_t code) {
    auto e = createForSeat(eventType, seat);
    // Highlight and mark events keep only the low byte of their on/off code.
    e->action = (eventType == AT_HIGHLIGHT_SEAT || eventType == AT_MARK_SEAT)
                    ? static_cast<std::int32_t>(static_cast<std::uint8_t>(code))
                    : code;
    return e;
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createSeatActionFunds(std::int32_t eventType, std::uint64_t seat,
                                                                        std::int32_t code, long long amount) {
    auto e = createSeatAction(eventType, seat, code);
    e->funds = amount;
    return e;
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createSeatFundsExtra(std::int32_t eventType, std::uint64_t seat,
                                                                       long long amount, long long extra) {
    auto e = createSeatFunds(eventType, seat, amount);
    e->extraFunds = extra;
    return e;
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createFundsAction(std::int32_t eventType, long long amount,
                                                                    std::int32_t code) {
    auto e = create(eventType);
    e->funds = amount;
    e->action = code;
    return e;
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createPause(long long amount) {
    auto e = create(AT_PAUSE);
    e->funds = amount;
    return e;
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createCardToTable(std::int32_t code) {
    auto e = create(AT_CARD_TO_TABLE);
    e->action = static_cast<std::int32_t>(static_cast<std::uint8_t>(code));
    return e;
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createPotToPlayer(std::uint64_t seat, long long amount,
                                                                    std::int32_t potIndex, bool uncalledBet) {
    auto e = createSeatActionFunds(AT_POT_TO_PLAYER, seat, potIndex, amount);
    if (uncalledBet) e->highCMnemoU = kUncalledBetMark;
    return e;
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createPlayerAction(std::uint64_t seat, std::int32_t code,
                                                                     long long amount, bool timedOut) {
    auto e = createSeatActionFunds(AT_PLAYER_ACTION, seat, code, amount);
    if (timedOut) e->highCMnemoU = kTimedOutMark;
    return e;
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createPlayerWin(std::uint64_t seat, long long amount) {
    return createSeatFunds(AT_PLAYER_WIN, seat, amount);
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createPlayerWin(std::uint64_t seat, long long amount,
                                                                  const CStringUtf8& highU, const CStringUtf8& lowU,
                                                                  const CStringUtf8& highL, const CStringUtf8& lowL) {
    auto e = createSeatFunds(AT_PLAYER_WIN, seat, amount);
    e->highCMnemoU = highU;
    e->lowCMnemoU = lowU;
    e->highCMnemoL = highL;
    e->lowCMnemoL = lowL;
    return e;
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createPotToCash(std::uint64_t seat, long long amount,
                                                                  long long extra, std::int32_t potIndex,
                                                                  bool uncalledBet) {
    auto e = createSeatFundsExtra(AT_POT_TO_CASH, seat, amount, extra);
    e->action = potIndex;
    if (uncalledBet) e->highCMnemoU = kUncalledBetMark;
    return e;
}

std::unique_ptr<CAnimationEvent> CAnimationEvent::createTableMessage(std::uint64_t seat,
                                                                     std::shared_ptr<const void> ref) {
    auto e = createForSeat(AT_TABLE_MESSAGE, seat);
    e->messageRef = std::move(ref);
    return e;
}

}  // namespace Poker
