#include "common/game/Seat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/game/GameKeys.h"
#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

// --- wire helpers over the shared serializer instances -----------------------

template <class T>
void put(COutStream& stream, T value) {
    CSerializer<T>::instance().write(stream, &value);
}

template <class T>
T take(CInStream& stream) {
    T value{};
    CSerializer<T>::instance().read(stream, &value);
    return value;
}

using gswire::fundsSize;
using gswire::putFunds;
using gswire::putText;
using gswire::putVarUInt;
using gswire::takeFunds;
using gswire::takeText;
using gswire::takeVarUInt;
using gswire::textSize;
using gswire::utf8;
using gswire::varUIntSize;

// --- text helpers --------------------------------------------------------------

// One letter per status flag, in print order.
struct SFlagLetter {
    std::uint32_t mask;
    char letter;
};

const SFlagLetter kStatusLetters[] = {
    {SEAT_AWAY, 'A'}, {SEAT_DEALT, 'D'}, {SEAT_B, 'B'}, {SEAT_P, 'P'},     {SEAT_RESERVED, 'R'}, {SEAT_T, 'T'},
    {SEAT_WAITING, 'W'}, {SEAT_X, 'X'}, {SEAT_S, 'S'}, {SEAT_C, 'C'},     {SEAT_H, 'H'},        {SEAT_PRO, 'O'},
    {SEAT_I, 'I'},    {SEAT_U, 'U'},     {SEAT_Y, 'Y'}, {SEAT_L, 'L'},     {SEAT_FOLDED, 'F'},
};

const SFlagLetter kStatus2Letters[] = {
    {SEAT2_Z, 'Z'}, {SEAT2_A, 'a'}, {SEAT2_P, 'p'}, {SEAT2_SIT_IN, 's'}, {SEAT2_R, 'r'},
};

template <std::size_t N>
void appendFlags(std::string& out, std::uint32_t bits, const SFlagLetter (&letters)[N]) {
    for (const SFlagLetter& flag : letters) out += (bits & flag.mask) != 0 ? flag.letter : '_';
}

// A double from the wire as a float; values beyond the float range become an
// infinity of their sign instead of an undefined conversion.
float narrowToFloat(double value) {
    if (value > static_cast<double>(std::numeric_limits<float>::max())) return std::numeric_limits<float>::infinity();
    if (value < -static_cast<double>(std::numeric_limits<float>::max())) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::int64_t clampNonNegative(std::int64_t amount, std::int64_t limit) { return std::min(std::max<std::int64_t>(amount, 0), limit); }

}  // namespace

// -----------------------------------------------------------------------------
// CBaseSeat

CBaseSeat::CBaseSeat()
    : status(0), status2(0), stack(0), bet(0), ante(0), seatValue(0), handValue(0), level(0),
      moneyType(MONEY_TYPE_NONE) {}

CBaseSeat::~CBaseSeat() = default;

void CBaseSeat::write(COutStream& stream) const {
    const std::uint32_t version = stream.m_protocolVersion;
    put<unsigned int>(stream, status);
    put<unsigned int>(stream, status2);
    putFunds(stream, stack);
    putFunds(stream, bet);
    putFunds(stream, ante);
    put<short>(stream, seatValue);
    put<unsigned short>(stream, handValue);
    putVarUInt(stream, level);
    cards.write(stream);
    if (version >= VERSION_SECOND_CARDS) secondCards.write(stream);
    if (version >= VERSION_MONEY_TYPE) put<unsigned char>(stream, static_cast<unsigned char>(moneyType));
    if (version >= VERSION_ATTRIBUTES) writeAttributes(stream);
}

void CBaseSeat::read(CInStream& stream) {
    const std::uint32_t version = stream.m_protocolVersion;
    status = take<unsigned int>(stream);
    status2 = take<unsigned int>(stream);
    stack = takeFunds(stream);
    bet = takeFunds(stream);
    ante = takeFunds(stream);
    seatValue = take<short>(stream);
    handValue = take<unsigned short>(stream);
    level = takeVarUInt(stream);
    cards.read(stream);
    if (version >= VERSION_SECOND_CARDS) secondCards.read(stream);
    moneyType = version >= VERSION_MONEY_TYPE ? take<unsigned char>(stream) : MONEY_TYPE_NONE;
    if (version >= VERSION_ATTRIBUTES) readAttributes(stream);
}

std::uint64_t CBaseSeat::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = 4 + 4 + fundsSize(stack) + fundsSize(bet) + fundsSize(ante) + 2 + 2 + varUIntSize(level) +
                          cards.size(protocolVersion);
    if (protocolVersion >= VERSION_SECOND_CARDS) total += secondCards.size(protocolVersion);
    if (protocolVersion >= VERSION_MONEY_TYPE) total += 1;
    if (protocolVersion >= VERSION_ATTRIBUTES) total += attributesSize();
    return total;
}

CStringUtf8 CBaseSeat::toString(std::uint32_t /*protocolVersion*/) const {
    std::string out = "[";
    appendFlags(out, status, kStatusLetters);
    appendFlags(out, status2, kStatus2Letters);
    out += " " + std::to_string(level);
    out += " ";
    out += formatMoneyPadded(stack, -1, 7).c_str();
    out += " ";
    out += formatMoneyPadded(bet, -1, 7).c_str();
    out += " ";
    out += formatMoney(ante, -1, true, true, false, MONEY_TYPE_NONE).c_str();
    out += " ";
    out += cardsSetToText(cards).c_str();
    if (!secondCards.empty()) {
        out += " *";
        out += cardsSetToText(secondCards).c_str();
    }
    out += " " + codeCharText(static_cast<std::uint32_t>(moneyType));
    out += " " + std::to_string(seatValue);
    out += " " + std::to_string(handValue) + "]";
    return utf8(out);
}

void CBaseSeat::clear() {
    status = 0;
    status2 = 0;
    stack = 0;
    bet = 0;
    ante = 0;
    seatValue = 0;
    handValue = 0;
    cards.clear();
    secondCards.clear();
    moneyType = MONEY_TYPE_NONE;
}

bool CBaseSeat::canBeDealtIn(bool includeAway, std::int64_t minimumStack) const {
    if (!isOccupied()) return false;
    if (stack < minimumStack && bet < 1 && ante < 1 && cards.empty()) return false;
    if ((status & SEAT_WAITING) != 0) return false;
    if ((status & SEAT_AWAY) == 0 || includeAway || (status2 & SEAT2_SIT_IN) != 0) {
        return (status & SEAT_RESERVED) == 0;
    }
    return false;
}

void CBaseSeat::resetSeat() {
    status = 0;
    status2 = 0;
    stack = 0;
    seatValue = 0;
    cards.clear();
    secondCards.clear();
    moneyType = MONEY_TYPE_NONE;
}

void CBaseSeat::initSeat(std::int64_t initialStack, std::int64_t minimumStack, bool deal) {
    status2 = 0;
    status = (deal && initialStack >= minimumStack) ? (SEAT_CHANGED | SEAT_DEALT) : SEAT_CHANGED;
    stack = initialStack;
    bet = 0;
    ante = 0;
    seatValue = 0;
    handValue = 0;
    cards.clear();
    secondCards.clear();
    moneyType = MONEY_TYPE_NONE;
}

void CBaseSeat::startHand(bool includeAway, std::int64_t minimumStack) {
    ante = 0;
    status &= ~static_cast<std::uint32_t>(SEAT_B);
    const bool inHand = stack >= minimumStack && stack <= MAX_DEALT_STACK && isOccupied() &&
                        ((status & SEAT_AWAY) == 0 || includeAway) && (status & SEAT_RESERVED) == 0;
    if (inHand) {
        status |= SEAT_DEALT;
    } else {
        status &= ~static_cast<std::uint32_t>(SEAT_DEALT);
    }
    stack += bet;
    bet = 0;
    handValue = 0;
    cards.clear();
    secondCards.clear();
    status &= ~static_cast<std::uint32_t>(SEAT_HAND_FLAGS);
    status2 &= ~static_cast<std::uint32_t>(SEAT2_HAND_FLAGS);
    markChanged();
}

namespace {

// The edits a seat offers on either of its card sets; each marks the seat
// changed once it has held (an index out of range throws and leaves the seat
// as it was).
void addTo(CBaseSeat& seat, CCardsSet& set, int card) {
    set.addCard(card);
    seat.markChanged();
}

void removeFrom(CBaseSeat& seat, CCardsSet& set, std::size_t index) {
    set.removeAt(index);
    seat.markChanged();
}

void replaceWith(CBaseSeat& seat, CCardsSet& set, const CCardsSet& with) {
    set = with;
    seat.markChanged();
}

void setAt(CBaseSeat& seat, CCardsSet& set, std::size_t index, int card) {
    set.at(index) = card;
    seat.markChanged();
}

}  // namespace

void CBaseSeat::addCard(int card) { addTo(*this, cards, card); }
void CBaseSeat::removeCardAt(std::size_t index) { removeFrom(*this, cards, index); }
void CBaseSeat::setCards(const CCardsSet& set) { replaceWith(*this, cards, set); }
void CBaseSeat::setCardAt(std::size_t index, int card) { setAt(*this, cards, index, card); }
void CBaseSeat::addSecondCard(int card) { addTo(*this, secondCards, card); }
void CBaseSeat::removeSecondCardAt(std::size_t index) { removeFrom(*this, secondCards, index); }
void CBaseSeat::setSecondCards(const CCardsSet& set) { replaceWith(*this, secondCards, set); }
void CBaseSeat::setSecondCardAt(std::size_t index, int card) { setAt(*this, secondCards, index, card); }

void CBaseSeat::clearCards() {
    cards.clear();
    secondCards.clear();
    markChanged();
}

void CBaseSeat::setWaitFlags(bool wait, bool other) {
    if (other) {
        status2 |= SEAT2_OTHER_WAIT;
        status &= ~static_cast<std::uint32_t>(SEAT_WAITING);
    } else {
        status2 &= ~static_cast<std::uint32_t>(SEAT2_OTHER_WAIT);
        if (wait) {
            status |= SEAT_WAITING;
        } else {
            status &= ~static_cast<std::uint32_t>(SEAT_WAITING);
        }
    }
    markChanged();
}

void CBaseSeat::clearHandFlags() {
    status &= ~static_cast<std::uint32_t>(SEAT_HAND_FLAGS);
    markChanged();
}

std::int64_t CBaseSeat::moveBetToStack() {
    const std::int64_t moved = bet;
    stack += bet;
    bet = 0;
    markChanged();
    return moved;
}

namespace {

// Moves as much of the amount as `from` holds (nothing for a negative
// amount) to `to`; returns what moved.
std::int64_t moveHeld(CBaseSeat& seat, std::int64_t& from, std::int64_t& to, std::int64_t amount) {
    const std::int64_t moved = clampNonNegative(amount, from);
    from -= moved;
    to += moved;
    seat.markChanged();
    return moved;
}

}  // namespace

std::int64_t CBaseSeat::betFromStack(std::int64_t amount) { return moveHeld(*this, stack, bet, amount); }
std::int64_t CBaseSeat::anteFromStack(std::int64_t amount) { return moveHeld(*this, stack, ante, amount); }
std::int64_t CBaseSeat::returnBetToStack(std::int64_t amount) { return moveHeld(*this, bet, stack, amount); }

void CBaseSeat::takeFromStack(std::int64_t amount) {
    stack -= amount;
    markChanged();
}

void CBaseSeat::addToBet(std::int64_t amount) {
    bet += amount;
    markChanged();
}

void CBaseSeat::addToAnte(std::int64_t amount) {
    ante += amount;
    markChanged();
}

void CBaseSeat::addToStack(std::int64_t amount) {
    stack += std::max<std::int64_t>(amount, 0);
    markChanged();
}

void CBaseSeat::clearBet() {
    bet = 0;
    markChanged();
}

void CBaseSeat::clearAnte() {
    ante = 0;
    markChanged();
}

void CBaseSeat::reduceBet(std::int64_t amount) {
    bet -= std::min(amount, bet);
    markChanged();
}

bool CBaseSeat::baseEquals(const CBaseSeat& other) const {
    return cards == other.cards && secondCards == other.secondCards && status == other.status &&
           status2 == other.status2 && stack == other.stack && bet == other.bet && ante == other.ante &&
           seatValue == other.seatValue && handValue == other.handValue && level == other.level &&
           moneyType == other.moneyType && attributesEqual(other);
}

// -----------------------------------------------------------------------------
// CClientSeat

CClientSeat::CClientSeat()
    : infoMask(0), playerId(0), playerEntryIdx(0), entryCount(0), avatar(0), rate(0), countryId(0), insuranceFee(0),
      insuranceClaim(0), ct(-1), ctp(0), ctf(false), winChance(-1.0f), winChanceLow(-1.0f) {}

CClientSeat::~CClientSeat() = default;

CClientSeat::EMarker CClientSeat::marker() const {
    if (isFree()) return MARKER_EMPTY;
    return isChanged() ? MARKER_CHANGED : MARKER_UNCHANGED;
}

void CClientSeat::write(COutStream& stream) const {
    const EMarker m = marker();
    stream.writeByte(m);
    if (m == MARKER_CHANGED) writeWhole(stream);
}

void CClientSeat::writeWhole(COutStream& stream) const {
    const std::uint32_t version = stream.m_protocolVersion;
    CBaseSeat::write(stream);
    put<unsigned int>(stream, infoMask);
    put<unsigned int>(stream, playerId);
    putText(stream, nick);
    putVarUInt(stream, avatar);
    put<unsigned int>(stream, rate);
    putText(stream, displayName);
    put<unsigned char>(stream, static_cast<unsigned char>(playerEntryIdx));
    put<unsigned char>(stream, static_cast<unsigned char>(entryCount));
    put<double>(stream, winChance);
    if (version >= VERSION_WIN_CHANCE_LOW) put<double>(stream, winChanceLow);
    if ((infoMask & SEAT_INFO_HIGH_UPPER) != 0) putText(stream, highCombinationNameUpper);
    if ((infoMask & SEAT_INFO_LOW_UPPER) != 0) putText(stream, lowCombinationNameUpper);
    if ((infoMask & SEAT_INFO_HIGH_LOWER) != 0) putText(stream, highCombinationNameLower);
    if ((infoMask & SEAT_INFO_LOW_LOWER) != 0) putText(stream, lowCombinationNameLower);
    putFunds(stream, insuranceFee);
    putFunds(stream, insuranceClaim);
    put<unsigned int>(stream, countryId);
    if (version >= VERSION_CALL_TIME) {
        const int callTime = ct;
        CVarSignIntMSBSerializer<int, unsigned int>::instance().write(stream, &callTime);
        putFunds(stream, ctp);
    }
    if (version >= VERSION_CALL_TIME_FLAG) put<bool>(stream, ctf);
}

void CClientSeat::read(CInStream& stream) {
    std::uint8_t m = MARKER_EMPTY;
    stream.readByte(&m);
    if (m == MARKER_EMPTY) {
        readEmpty();
        return;
    }
    if (m != MARKER_CHANGED) {
        playerId = PLACE_HOLDER_PLAYER;
        return;
    }
    const std::uint32_t version = stream.m_protocolVersion;
    CBaseSeat::read(stream);
    infoMask = take<unsigned int>(stream);
    playerId = take<unsigned int>(stream);
    takeText(stream, nick);
    avatar = takeVarUInt(stream);
    rate = take<unsigned int>(stream);
    takeText(stream, displayName);
    playerEntryIdx = take<unsigned char>(stream);
    entryCount = take<unsigned char>(stream);
    winChance = narrowToFloat(take<double>(stream));
    winChanceLow = version >= VERSION_WIN_CHANCE_LOW ? narrowToFloat(take<double>(stream)) : -1.0f;
    if ((infoMask & SEAT_INFO_HIGH_UPPER) != 0) takeText(stream, highCombinationNameUpper);
    if ((infoMask & SEAT_INFO_LOW_UPPER) != 0) takeText(stream, lowCombinationNameUpper);
    if ((infoMask & SEAT_INFO_HIGH_LOWER) != 0) takeText(stream, highCombinationNameLower);
    if ((infoMask & SEAT_INFO_LOW_LOWER) != 0) takeText(stream, lowCombinationNameLower);
    insuranceFee = takeFunds(stream);
    insuranceClaim = takeFunds(stream);
    countryId = take<unsigned int>(stream);
    if (version >= VERSION_CALL_TIME) {
        int callTime = -1;
        CVarSignIntMSBSerializer<int, unsigned int>::instance().read(stream, &callTime);
        ct = callTime;
        ctp = takeFunds(stream);
    } else {
        ct = -1;
        ctp = 0;
    }
    ctf = version >= VERSION_CALL_TIME_FLAG ? take<bool>(stream) : false;
}

void CClientSeat::readEmpty() {
    CBaseSeat::clear();
    infoMask = 0;
    playerId = 0;
    playerEntryIdx = 0;
    entryCount = 0;
    avatar = 0;
    rate = 0;
    insuranceFee = 0;
    insuranceClaim = 0;
    ctp = 0;
    ct = -1;
    ctf = false;
    nick.clear();
    displayName.clear();
    highCombinationNameUpper.clear();
    lowCombinationNameUpper.clear();
    highCombinationNameLower.clear();
    lowCombinationNameLower.clear();
}

std::uint64_t CClientSeat::size(std::uint32_t protocolVersion) const {
    return marker() == MARKER_CHANGED ? 1 + wholeSize(protocolVersion) : 1;
}

std::uint64_t CClientSeat::wholeSize(std::uint32_t protocolVersion) const {
    std::uint64_t total = CBaseSeat::size(protocolVersion);
    total += 4 + 4 + textSize(nick) + varUIntSize(avatar) + 4 + textSize(displayName) + 1 + 1 + 8;
    if (protocolVersion >= VERSION_WIN_CHANCE_LOW) total += 8;
    if ((infoMask & SEAT_INFO_HIGH_UPPER) != 0) total += textSize(highCombinationNameUpper);
    if ((infoMask & SEAT_INFO_LOW_UPPER) != 0) total += textSize(lowCombinationNameUpper);
    if ((infoMask & SEAT_INFO_HIGH_LOWER) != 0) total += textSize(highCombinationNameLower);
    if ((infoMask & SEAT_INFO_LOW_LOWER) != 0) total += textSize(lowCombinationNameLower);
    total += fundsSize(insuranceFee) + fundsSize(insuranceClaim) + 4;
    if (protocolVersion >= VERSION_CALL_TIME) {
        const int callTime = ct;
        total += CVarSignIntMSBSerializer<int, unsigned int>::instance().size(&callTime, protocolVersion);
        total += fundsSize(ctp);
    }
    if (protocolVersion >= VERSION_CALL_TIME_FLAG) total += 1;
    return total;
}

CStringUtf8 CClientSeat::toString(std::uint32_t protocolVersion) const {
    if (isFree()) return CStringUtf8("--EMPTY--");
    if (!isChanged()) return CStringUtf8("--UNCHANGED--");
    CStringUtf8 out = CBaseSeat::toString(protocolVersion);
    std::string tail = " id=" + std::to_string(playerId);
    out += utf8(tail);
    out += " nk=";
    out += nick;
    tail = std::string(" gnd=") + ((status & SEAT_FEMALE) != 0 ? "F" : "M");
    tail += " avt=" + std::to_string(avatar);
    tail += " lvl=" + std::to_string(level);
    tail += " pr=" + std::to_string(rate);
    out += utf8(tail);
    out += " dn=";
    out += displayName;
    tail = " pei=" + std::to_string(playerEntryIdx);
    tail += " ec=" + std::to_string(entryCount);
    out += utf8(tail);

    struct SNamedCombination {
        std::uint32_t bit;
        const char* label;
        const CStringUtf8* name;
    };
    const SNamedCombination combinations[] = {
        {SEAT_INFO_HIGH_UPPER, " hcnu='", &highCombinationNameUpper},
        {SEAT_INFO_LOW_UPPER, " lcnu='", &lowCombinationNameUpper},
        {SEAT_INFO_HIGH_LOWER, " hcnl='", &highCombinationNameLower},
        {SEAT_INFO_LOW_LOWER, " lcnl='", &lowCombinationNameLower},
    };
    for (const SNamedCombination& combination : combinations) {
        if ((infoMask & combination.bit) == 0) continue;
        out += combination.label;
        out += *combination.name;
        out += "'";
    }
    if (winChance >= 0) {
        out += " wc=";
        out += CStringUtf8::fromDouble(static_cast<double>(winChance));
    }
    if (winChanceLow >= 0) {
        out += " wcLow=";
        out += CStringUtf8::fromDouble(static_cast<double>(winChanceLow));
    }
    tail = " insFee=" + std::to_string(insuranceFee);
    tail += " insClaim=" + std::to_string(insuranceClaim);
    tail += " playerCountryId=" + std::to_string(countryId);
    if (protocolVersion >= VERSION_CALL_TIME) {
        tail += " ct=" + std::to_string(ct);
        tail += " ctp=" + std::to_string(ctp);
    }
    if (protocolVersion >= VERSION_CALL_TIME_FLAG) tail += std::string(" ctf=") + (ctf ? "1" : "0");
    tail += std::string(" [") + ((infoMask & SEAT_INFO_R) != 0 ? "R" : "_") + std::to_string(getInsuranceState()) + "]";
    out += utf8(tail);
    if (!attributesEmpty()) {
        out += " attrs=";
        out += attributesToString();
    }
    return out;
}

bool CClientSeat::isOccupied() const { return playerId != 0; }

bool CClientSeat::isFree() const {
    return (status & ~static_cast<std::uint32_t>(SEAT_CHANGED)) == 0 && !isOccupied() && bet == 0 && stack == 0 &&
           cards.empty();
}

bool CClientSeat::allCardsKnown() const {
    return (status & SEAT_DEALT) != 0 && !cards.empty() && !cards.contains(CCardsSet::HIDDEN_CARD);
}

std::uint32_t CClientSeat::getInsuranceState() const {
    return (infoMask & SEAT_INFO_INSURANCE) >> SEAT_INFO_INSURANCE_SHIFT;
}

void CClientSeat::setInsuranceState(std::uint32_t state) {
    infoMask = (infoMask & ~static_cast<std::uint32_t>(SEAT_INFO_INSURANCE)) |
               ((state << SEAT_INFO_INSURANCE_SHIFT) & SEAT_INFO_INSURANCE);
    markChanged();
}

void CClientSeat::setHighCombinationName(int board, const CStringUtf8& name) {
    if (board == 0) {
        highCombinationNameUpper = name;
        infoMask |= SEAT_INFO_HIGH_UPPER;
    } else if (board == 1) {
        highCombinationNameLower = name;
        infoMask |= SEAT_INFO_HIGH_LOWER;
    }
    markChanged();
}

void CClientSeat::setLowCombinationName(int board, const CStringUtf8& name) {
    if (board == 0) {
        lowCombinationNameUpper = name;
        infoMask |= SEAT_INFO_LOW_UPPER;
    } else if (board == 1) {
        lowCombinationNameLower = name;
        infoMask |= SEAT_INFO_LOW_LOWER;
    }
    markChanged();
}

void CClientSeat::clearCombinationNames() {
    const bool hadNames = (infoMask & SEAT_INFO_COMBINATIONS) != 0;
    highCombinationNameUpper.clear();
    lowCombinationNameUpper.clear();
    highCombinationNameLower.clear();
    lowCombinationNameLower.clear();
    infoMask &= ~static_cast<std::uint32_t>(SEAT_INFO_COMBINATIONS);
    if (hadNames) markChanged();
}

namespace {

template <class T>
void storeMarking(CClientSeat& seat, T& field, T value) {
    if (field == value) return;
    field = value;
    seat.markChanged();
}

// Win chances change the seat only by a visible step.
void storeChance(CClientSeat& seat, float& field, float value) {
    const bool visible = std::fabs(static_cast<double>(value) - static_cast<double>(field)) >= 0.005;
    field = value;
    if (visible) seat.markChanged();
}

}  // namespace

void CClientSeat::setInsuranceFee(std::int64_t value) { storeMarking(*this, insuranceFee, value); }
void CClientSeat::setInsuranceClaim(std::int64_t value) { storeMarking(*this, insuranceClaim, value); }
void CClientSeat::setCt(std::int32_t value) { storeMarking(*this, ct, value); }
void CClientSeat::setCtp(std::int64_t value) { storeMarking(*this, ctp, value); }
void CClientSeat::setCtf(bool value) { storeMarking(*this, ctf, value); }
void CClientSeat::setWinChance(float value) { storeChance(*this, winChance, value); }
void CClientSeat::setWinChanceLow(float value) { storeChance(*this, winChanceLow, value); }

bool CClientSeat::operator==(const CClientSeat& other) const {
    return baseEquals(other) && infoMask == other.infoMask && playerId == other.playerId &&
           playerEntryIdx == other.playerEntryIdx && entryCount == other.entryCount && nick == other.nick &&
           avatar == other.avatar && rate == other.rate && displayName == other.displayName &&
           countryId == other.countryId && insuranceFee == other.insuranceFee &&
           insuranceClaim == other.insuranceClaim && ct == other.ct && ctp == other.ctp && ctf == other.ctf &&
           highCombinationNameUpper == other.highCombinationNameUpper &&
           lowCombinationNameUpper == other.lowCombinationNameUpper &&
           highCombinationNameLower == other.highCombinationNameLower &&
           lowCombinationNameLower == other.lowCombinationNameLower && winChance == other.winChance &&
           winChanceLow == other.winChanceLow;
}

}  // namespace Poker
