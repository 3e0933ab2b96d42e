#pragma once

// The text logged for an exception caught at the edge of a handler: the
// prefix, the exception's type and message and, for the base library's
// exceptions, the backtrace they carry.

#include <exception>
#include <typeinfo>

#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

// A null exception stands for one of unknown type ("catch (...)"); without
// the backtrace flag the backtrace is left out even when there is one.
inline tvl::base::CStringUtf8 caughtExceptionText(const tvl::base::CStringUtf8& prefix, const std::exception* e,
                                                  bool withBacktrace = true) {
    tvl::base::CStringUtf8 text(prefix);
    if (!e)
        return text + " Unknown exception caught.";
    text += " Exception ";
    text += typeid(*e).name();
    text += " caught. Message: ";
    text += e->what();
    if (withBacktrace) {
        const auto* base = dynamic_cast<const tvl::base::EException*>(e);
        const char* backtrace = base ? base->getBacktrace() : nullptr;
        if (backtrace && *backtrace) {
            text += "\nBacktrace:\n";
            text += backtrace;
        }
    }
    return text;
}

}  // namespace cdm
}  // namespace Poker
