#include "common/game/Desk.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/game/CardsSet.h"
#include "common/game/GameStateWire.h"
#include "common/game/Money.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;
using namespace gswire;

namespace {

const std::size_t kBoardRoom = 5;
std::string deskMoneyText(std::int64_t amount) { return str(formatMoney(amount, -1, true, true, false, MONEY_TYPE_NONE)); }

}  // namespace

CDesk::CDesk() : m_pot(0), m_rake(0), m_rh(false) {
    m_boardCards.reserve(kBoardRoom);
    m_secondBoardCards.reserve(kBoardRoom);
}

CDesk::~CDesk() = default;

void CDesk::write(COutStream& stream) const {
    putCodes8(stream, m_boardCards);
    putCodes8(stream, m_secondBoardCards);
    putFunds(stream, m_pot);
    putFunds(stream, m_rake);
    putBool(stream, m_rh);
}

void CDesk::read(CInStream& stream) {
    takeCodes8(stream, m_boardCards);
    takeCodes8(stream, m_secondBoardCards);
    if (stream.hasError()) return;
    m_pot = takeFunds(stream);
    m_rake = takeFunds(stream);
    m_rh = takeBool(stream);
}

std::uint64_t CDesk::size(std::uint32_t /*protocolVersion*/) const {
    return 2 + m_boardCards.size() + m_secondBoardCards.size() + fundsSize(m_pot) + fundsSize(m_rake) + 1;
}

CStringUtf8 CDesk::toString(std::uint32_t /*protocolVersion*/) const {
    std::string out = "CDesk(";
    out += str(cardsToText(m_boardCards));
    out += ", ";
    out += str(cardsToText(m_secondBoardCards));
    out += " pot = " + deskMoneyText(m_pot);
    out += ", rake = " + deskMoneyText(m_rake);
    out += ", rh = ";
    out += m_rh ? "1" : "0";
    out += ")";
    return utf8(out);
}

void CDesk::addFundsToPot(std::int64_t amount) {
    if (amount < 0) throw tvl::base::ELogicError("CDesk::addFundsToPot funds < 0");
    m_pot += amount;
}

void CDesk::moveFundsFromPot(std::int64_t amount) {
    if (amount < 0) throw tvl::base::ELogicError("CDesk::moveFundsFromPot funds < 0");
    if (amount > m_pot) throw tvl::base::ELogicError("CDesk::moveFundsFromPot funds > m_pot");
    m_pot -= amount;
}

std::int64_t CDesk::moveFundsFromPotToRake(std::int64_t amount) {
    if (m_pot < amount) throw tvl::base::ELogicError("CDesk::moveFundsFromPotToRake funds > m_pot");
    m_pot -= amount;
    m_rake += amount;
    return m_pot;
}

void CDesk::clear() {
    m_boardCards.clear();
    m_secondBoardCards.clear();
    m_pot = 0;
    m_rake = 0;
}

bool CDesk::operator==(const CDesk& other) const {
    return m_boardCards == other.m_boardCards && m_secondBoardCards == other.m_secondBoardCards &&
           m_pot == other.m_pot && m_rake == other.m_rake && m_rh == other.m_rh;
}

CStringUtf8 formatPercent(double fraction) {
    // The scaled value is clamped to the 32-bit range (and NaN taken as 0),
    // so an absurd fraction prints a bounded number instead of overflowing.
    const double scaled = std::trunc(fraction * 1000.0);
    std::int32_t n = 0;
    if (scaled >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        n = std::numeric_limits<std::int32_t>::max();
    } else if (scaled <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        n = std::numeric_limits<std::int32_t>::min();
    } else if (scaled == scaled) {
        n = static_cast<std::int32_t>(scaled);
    }
    std::string out = n < 0 ? "-" : "";
    const std::int64_t wide = n;
    out += std::to_string(std::llabs(wide / 10));
    out += ".";
    out += std::to_string(std::llabs(wide % 10));
    return utf8(out);
}

CStringUtf8 formatPercentOf(std::uint64_t part, std::uint64_t whole) {
    if (whole == 0) return CStringUtf8("0.0");
    return formatPercent(static_cast<double>(part) / static_cast<double>(whole));
}

}  // namespace Poker
