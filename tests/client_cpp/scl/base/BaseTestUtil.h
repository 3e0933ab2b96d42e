#pragma once

// Shared helpers of the toolkit base tests: readable texts in failure
// messages, a scratch folder, and pictures made at test time.

#include <ostream>

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include "tvl/Core/StringUtf8.h"

namespace tvl {
namespace base {
inline void PrintTo(const CStringUtf8& text, std::ostream* os) { *os << '"' << text.c_str() << '"'; }
}  // namespace base
}  // namespace tvl

namespace scltest {

inline tvl::base::CStringUtf8 utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return tvl::base::CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace scltest
