#pragma once

// The language locale that money texts for edit fields follow.

#include <QChar>
#include <QLocale>
#include <QString>

#include <cstdint>

#include "common/config/StringBundle.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace utils {
namespace detail {

// The currency flag that takes the separators from the language's locale.
const std::uint32_t kUseSystemLocale = 0x10000;

// The locale of the player's language ("en" when none is chosen).
inline QLocale languageLocale() {
    const tvl::base::CStringUtf8 variant = CStringsBundle::instance().getVariant();
    return QLocale(QString::fromUtf8(variant.empty() ? "en" : variant.c_str()));
}

inline tvl::base::CStringUtf8 charText(const QChar c) {
    return tvl::base::CStringUtf8(QString(c).toUtf8().constData());
}

}  // namespace detail
}  // namespace utils
}  // namespace Poker
