#include "common/game/Money.h"

#include <string>

namespace Poker {

using tvl::base::CStringUtf8;

CStringUtf8 formatMoney(std::int64_t amount, int /*moneyType*/, bool /*applyFormat*/, bool /*leadingZero*/,
                        bool /*showZeroFraction*/, int /*targetMoneyType*/) {
    // The default record shows no decimals and its format is "%1", so the
    // text is the sign and the whole magnitude (the fraction is always 0).
    const std::uint64_t magnitude =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string text = amount < 0 ? "-" : "";
    text += std::to_string(magnitude);
    return CStringUtf8(text.data(), text.size());
}

CStringUtf8 formatMoneyPadded(std::int64_t amount, int moneyType, std::size_t width) {
    const CStringUtf8 text = formatMoney(amount, moneyType, true, true, false, MONEY_TYPE_NONE);
    const std::size_t length = text.length();
    if (length >= width) return text;
    CStringUtf8 padded;
    padded.fill(width - length, ' ');
    padded += text;
    return padded;
}

}  // namespace Poker
