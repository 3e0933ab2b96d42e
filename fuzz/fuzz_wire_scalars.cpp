// Reads arbitrary bytes as a sequence of scalar, string and listener values.
// Nothing may crash, read outside the input or allocate beyond what the
// input can hold; every value read from an intact stream must survive a
// write and a second read unchanged.

#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "common/protocol/ListenerInfo.h"
#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"

using namespace Poker;

namespace {

template <class S, class T>
void roundTrip(const S& serializer, const T& value) {
    std::vector<uint8_t> area(static_cast<std::size_t>(serializer.size(&value, 0)));
    COutStream out(area.data(), area.size(), 0);
    serializer.write(out, &value);
    if (out.hasError() || out.getWrittenSize() != area.size()) std::abort();
    CInStream in(area.data(), area.size(), 0);
    T back{};
    serializer.read(in, &back);
    if (in.hasError() || in.getReadSize() != area.size() || !(back == value)) std::abort();
}

template <class T, class S>
void step(CInStream& in, const S& serializer) {
    T value{};
    serializer.read(in, &value);
    if (!in.hasError()) roundTrip(serializer, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint32_t version = 240u + data[0] % 16u;
    CInStream in(data + 1, size - 1, version);
    try {
        while (!in.hasError() && in.getRemainingSize() > 0) {
            uint8_t op = 0;
            in.readByte(&op);
            switch (op % 12) {
            case 0: step<int>(in, CSerializer<int>::instance()); break;
            case 1: step<unsigned short>(in, CSerializer<unsigned short>::instance()); break;
            case 2: step<long long>(in, CSerializer<long long>::instance()); break;
            case 3: step<unsigned int>(in, CVarUIntMSBSerializer<unsigned int>::instance()); break;
            case 4: step<unsigned long long>(in, CVarUIntMSBSerializer<unsigned long long>::instance()); break;
            case 5: step<int>(in, CVarSignIntMSBSerializer<int, unsigned int>::instance()); break;
            case 6: step<long long>(in, CVarSignIntMSBSerializer<long long, unsigned long long>::instance()); break;
            case 7: step<int>(in, CAsSerializer<int, char>::instance()); break;
            case 8: step<bool>(in, CAsSerializer<bool, char>::instance()); break;
            case 9: step<tvl::base::CStringUtf8>(in, CSerializer<tvl::base::CStringUtf8>::instance()); break;
            case 10: {
                const uint32_t count = readElementCount(in, 1);
                in.skip(count);
                break;
            }
            default: {
                CListenerInfo info;
                info.read(in);
                if (!in.hasError()) {
                    std::vector<uint8_t> area(static_cast<std::size_t>(info.size(version)));
                    COutStream out(area.data(), area.size(), version);
                    info.write(out);
                    if (out.hasError() || out.getWrittenSize() != area.size()) std::abort();
                    (void)info.toString(version);
                }
                break;
            }
            }
        }
    } catch (const tvl::base::EException&) {
        // Malformed input is reported by exceptions of the family: fine.
    }
    return 0;
}
