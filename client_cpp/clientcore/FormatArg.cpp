#include "clientcore/FormatArg.h"

#include <string>

using tvl::base::CStringUtf8;

namespace Poker {
namespace cc {

namespace detail_formatarg {

CStringUtf8 fill(const CStringUtf8& pattern, const CStringUtf8* args, int count) {
    const std::string text(pattern.c_str(), pattern.size());
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] < '1' + count) {
            const CStringUtf8& arg = args[text[i + 1] - '1'];
            out.append(arg.c_str(), arg.size());
            ++i;
        } else {
            out += text[i];
        }
    }
    return CStringUtf8(out.c_str(), out.size());
}

}  // namespace detail_formatarg

CStringUtf8 formatArg(const CStringUtf8& pattern, const CStringUtf8& arg1) {
    return detail_formatarg::fill(pattern, &arg1, 1);
}

CStringUtf8 formatArg(const CStringUtf8& pattern, const CStringUtf8& arg1, const CStringUtf8& arg2) {
    const CStringUtf8 args[2] = {arg1, arg2};
    return detail_formatarg::fill(pattern, args, 2);
}

}  // namespace cc
}  // namespace Poker
