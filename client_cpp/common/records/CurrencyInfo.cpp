#include "common/records/CurrencyInfo.h"

#include "common/records/Money.h"

#include <cstddef>
#include <string>

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

// Money text is written by Poker::formatMoney of the game library, which sits
// below the records and cannot see the currencies; it forwards to a backend
// that this library supplies. The backend is installed from this file because
// every program that can hold a currency record links it, so whenever a
// currency source can be installed, money is formatted through it.
struct CMoneyBackendInstaller {
    CMoneyBackendInstaller() { setMoneyBackend(&detail::currencyMoneyBackend()); }
} s_moneyBackendInstaller;

// 10^n for an exponent given as a signed difference; outside 0-18 it is 1.
std::uint64_t powerOfTenSigned(std::int64_t n) {
    return n >= 0 && n <= 18 ? static_cast<std::uint64_t>(powerOfTen(static_cast<std::uint32_t>(n))) : 1;
}

std::uint32_t digitCount(std::uint64_t v) {
    std::uint32_t n = 0;
    while (v != 0) {
        v /= 10;
        ++n;
    }
    return n;
}

void appendText(std::string& out, const CStringUtf8& text) { out.append(text.begin(), text.end()); }

}  // namespace

const CRecordLayout& CCurrencyInfo::layout() {
    using C = CCurrencyInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::alias, ECodec::Text)
        .wire(&C::mt, ECodec::I8)
        .wire(&C::name, ECodec::Text)
        .wire(&C::isoCode, ECodec::Text)
        .wire(&C::flags, ECodec::U32).notCompared()  // compared on bits 0-20 only
        .wire(&C::activateDate, ECodec::Text)
        .wire(&C::prec, ECodec::I32)
        .wire(&C::precShow, ECodec::I32)
        .wire(&C::extPrec, ECodec::I32, Gate::from(280), Closed::value(0))
        .wire(&C::round, ECodec::I32)
        .wire(&C::fullName, ECodec::Text)
        .wire(&C::format, ECodec::Text)
        .wire(&C::decimalSep, ECodec::Text)
        .wire(&C::digitGroupSep, ECodec::Text)
        .wire(&C::digitGroupType, ECodec::I8)
        .lit("CurrencyInfo( ")
        .text("id=", &C::id)
        .text(", alias=", &C::alias)
        .chr(", mt=", &C::mt)
        .text(", name=", &C::name)
        .text(", fullName=", &C::fullName)
        .text(", iso-code=", &C::isoCode)
        .text(", format=", &C::format)
        .bit(", active-flag=", &C::flags, 0x1)
        .bit(", default=", &C::flags, 0x20000)
        .text(", activate-date=", &C::activateDate)
        .text(", prec=", &C::prec)
        .text(", prec-show=", &C::precShow)
        .text(", ext-prec=", &C::extPrec, Gate::from(280))
        .text(", round=", &C::round)
        .bit(", allw-tbl-crtn=", &C::flags, 0x2)
        .bit(", allw-trn-crtn=", &C::flags, 0x4)
        .bit(", allw-deposit=", &C::flags, 0x8)
        .bit(", allw-p2p=", &C::flags, 0x10)
        .bit(", use-rake=", &C::flags, 0x20)
        .bit(", use-ratepoint=", &C::flags, 0x40)
        .bit(", use-casino=", &C::flags, 0x80)
        .bit(", act-afflt=", &C::flags, 0x100)
        .bit(", real-mt=", &C::flags, 0x200)
        .bit(", allowed-mt=", &C::flags, 0x400)
        .bit(", play-mt=", &C::flags, 0x800)
        .bit(", custom-mt=", &C::flags, 0x1000)
        .bit(", allw-cnv-pref=", &C::flags, 0x2000)
        .bit(", allw-pl-rej-lim=", &C::flags, 0x4000)
        .bit(", scnd-prz-mt=", &C::flags, 0x8000)
        .bit(", use-sys-locale=", &C::flags, 0x10000)
        .text(", decimal-sep=", &C::decimalSep)
        .text(", digit-group-sep=", &C::digitGroupSep)
        .chr(", digit-group-type=", &C::digitGroupType)
        .bit(", only-for-exchange=", &C::flags, 0x80000)
        .bit(", display-money-type=", &C::flags, 0x100000)
        .lit(" )")
        .build();
    return s;
}

bool CCurrencyInfo::operator==(const CCurrencyInfo& other) const {
    return declaredEquals(other) && (flags & FLAGS_COMPARED) == (other.flags & FLAGS_COMPARED);
}

std::int64_t CCurrencyInfo::getMultiplier() const { return powerOfTen(static_cast<std::uint32_t>(prec)); }

CStringUtf8 CCurrencyInfo::formatAmount(std::int64_t amount, bool applyTemplate, bool showZeroInteger,
                                        bool forceFraction) const {
    std::string text;
    // The magnitude in unsigned arithmetic: the lowest 64-bit value has no
    // positive counterpart in int64_t.
    std::uint64_t magnitude = static_cast<std::uint64_t>(amount);
    if (amount < 0) {
        text += '-';
        magnitude = 0 - magnitude;
    }
    const std::uint64_t unit = static_cast<std::uint64_t>(powerOfTen(static_cast<std::uint32_t>(prec)));
    const std::uint64_t integerPart = magnitude / unit;
    std::uint64_t fraction = magnitude % unit;

    const std::int64_t shift = static_cast<std::int64_t>(prec) - static_cast<std::int64_t>(precShow);
    if (shift < 0) fraction *= powerOfTenSigned(-shift);
    if (shift > 0) fraction /= powerOfTenSigned(shift);

    // Only the integer part is grouped: a fraction shown without its integer
    // part keeps its digits together.
    const std::string integerDigits = std::to_string(integerPart);
    const CStringUtf8 integerText =
        groupDigits(CStringUtf8(integerDigits.data(), integerDigits.size()), digitGroupSep, digitGroupType);
    // Zeros that pad a fraction to `precShow` digits; never more than 18.
    const std::uint32_t shown = static_cast<std::uint32_t>(precShow) > 18 ? 0 : static_cast<std::uint32_t>(precShow);

    if (fraction == 0) {
        appendText(text, integerText);
        if (forceFraction) {
            appendText(text, decimalSep);
            text.append(shown, '0');
        }
    } else {
        if (integerPart != 0 || showZeroInteger) appendText(text, integerText);
        appendText(text, decimalSep);
        const std::uint32_t digits = digitCount(fraction);
        if (digits < shown) text.append(shown - digits, '0');
        text += std::to_string(fraction);
    }
    const CStringUtf8 result(text.data(), text.size());
    if (!applyTemplate) return result;
    return tvl::base::formatArg(format, result);
}

std::int64_t CCurrencyInfo::toDisplayPrecision(std::int64_t amount) const {
    const std::int64_t shift = static_cast<std::int64_t>(prec) - static_cast<std::int64_t>(precShow);
    if (shift < 0) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(amount) * powerOfTenSigned(-shift));
    }
    if (shift > 0) return amount / static_cast<std::int64_t>(powerOfTenSigned(shift));
    return amount;
}

CStringUtf8 CCurrencyInfo::fractionLeadingZeros(std::int64_t fraction) const {
    const std::uint32_t shown = static_cast<std::uint32_t>(clampPrecision(precShow));
    const std::uint32_t digits = digitCount(fraction < 0 ? 0 - static_cast<std::uint64_t>(fraction)
                                                         : static_cast<std::uint64_t>(fraction));
    CStringUtf8 zeros;
    if (digits < shown) zeros.fill(shown - digits, '0');
    return zeros;
}

const CRecordLayout& CCurrencyExchangeRateInfo::layout() {
    using C = CCurrencyExchangeRateInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::cf, ECodec::U32)
        .wire(&C::ct, ECodec::U32)
        .wire(&C::mtf, ECodec::I8)
        .wire(&C::mtt, ECodec::I8)
        .wire(&C::er, ECodec::I64)
        .wire(&C::cdt, ECodec::Text)
        .wire(&C::prec, ECodec::U32)
        .lit("CurrencyExchangeRateInfo( ")
        .text("id=", &C::id)
        .text(", cf=", &C::cf)
        .text(", ct=", &C::ct)
        .key(", mtf=", &C::mtf, EKeyTable::MoneyType)
        .key(", mtt=", &C::mtt, EKeyTable::MoneyType)
        .money(", er=", &C::er, &C::mtf)
        .text(", cdt=", &C::cdt)
        .text(", prec=", &C::prec)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CCashInfo::layout() {
    using C = CCashInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::mt, ECodec::I8)
        .wire(&C::ma, ECodec::I64)
        .lit("cashInfo( ")
        .key("mt=", &C::mt, EKeyTable::MoneyType)
        .text(", ma=", &C::ma)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CFinancialLimitsInfo::layout() {
    using C = CFinancialLimitsInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::mt, ECodec::I8)
        .wire(&C::lcsh, ECodec::I64)
        .wire(&C::lsng, ECodec::I64)
        .wire(&C::lmtt, ECodec::I64)
        .wire(&C::lp2p, ECodec::I64)
        .wire(&C::lwd, ECodec::I64)
        .wire(&C::la, ECodec::I64)
        .wire(&C::tranml, ECodec::I64)
        .wire(&C::tournml, ECodec::I64)
        .wire(&C::isBonusBalanceLimit, ECodec::U8, Gate::from(305), Closed::value(0))
        .lit("finLimInfo( ")
        .key("mt=", &C::mt, EKeyTable::MoneyType)
        .money(", lcsh=", &C::lcsh, &C::mt)
        .money(", lsng=", &C::lsng, &C::mt)
        .money(", lmtt=", &C::lmtt, &C::mt)
        .money(", lp2p=", &C::lp2p, &C::mt)
        .money(", lwd=", &C::lwd, &C::mt)
        .money(", la=", &C::la, &C::mt)
        .money(", tranml=", &C::tranml, &C::mt)
        .money(", tournml=", &C::tournml, &C::mt)
        .text(", isBonusBalanceLimit=", &C::isBonusBalanceLimit, Gate::from(305))
        .lit(" )")
        .build();
    return s;
}

}  // namespace Poker
