#include "common/records/RecordFields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/game/GameStateWire.h"
#include "common/game/GameKeys.h"
#include "common/game/Money.h"
#include "common/protocol/Serializer.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

template <class T>
T& at(void* record, std::uint32_t offset) {
    return *reinterpret_cast<T*>(static_cast<char*>(record) + offset);
}

template <class T>
const T& at(const void* record, std::uint32_t offset) {
    return *reinterpret_cast<const T*>(static_cast<const char*>(record) + offset);
}

inline void storeNumber(void* record, std::uint32_t offset, EMem mem, std::int64_t v) {
    switch (mem) {
        case EMem::Bool: at<bool>(record, offset) = v != 0; break;
        case EMem::I8: at<char>(record, offset) = static_cast<char>(static_cast<std::uint8_t>(v)); break;
        case EMem::U8: at<std::uint8_t>(record, offset) = static_cast<std::uint8_t>(v); break;
        case EMem::I16: at<std::int16_t>(record, offset) = static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); break;
        case EMem::U16: at<std::uint16_t>(record, offset) = static_cast<std::uint16_t>(v); break;
        case EMem::I32: at<std::int32_t>(record, offset) = static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); break;
        case EMem::U32: at<std::uint32_t>(record, offset) = static_cast<std::uint32_t>(v); break;
        case EMem::I64: at<std::int64_t>(record, offset) = v; break;
        case EMem::U64: at<std::uint64_t>(record, offset) = static_cast<std::uint64_t>(v); break;
        case EMem::F64: std::memcpy(&at<double>(record, offset), &v, sizeof v); break;
        default: break;
    }
}

bool isNumeric(EMem mem) {
    return mem != EMem::Text && mem != EMem::SetU32 && mem != EMem::Attributes && mem != EMem::None;
}

// Encodes a number in a codec's form; `v` holds the member as loaded.
void writeNumber(COutStream& stream, ECodec codec, std::int64_t v) {
    const std::uint64_t u = static_cast<std::uint64_t>(v);
    switch (codec) {
        case ECodec::I8:
        case ECodec::U8: stream.writeByte(static_cast<std::uint8_t>(u)); break;
        case ECodec::I16:
        case ECodec::U16: detail::writeLE(stream, static_cast<std::uint16_t>(u)); break;
        case ECodec::I32:
        case ECodec::U32:
        case ECodec::Zero32: detail::writeLE(stream, static_cast<std::uint32_t>(u)); break;
        case ECodec::F64: detail::writeLE(stream, u); break;
        case ECodec::I64: {
            const long long value = v;
            CSerializer<long long>::instance().write(stream, &value);
            break;
        }
        case ECodec::VarU32: CVarUIntMSBSerializer<unsigned int>::instance().writeValue(stream, static_cast<unsigned int>(u)); break;
        case ECodec::VarU64: CVarUIntMSBSerializer<unsigned long long>::instance().writeValue(stream, u); break;
        case ECodec::VarS32: {
            const int value = static_cast<int>(static_cast<std::uint32_t>(u));
            CVarSignIntMSBSerializer<int, unsigned int>::instance().write(stream, &value);
            break;
        }
        case ECodec::VarS64: {
            const long long value = v;
            CVarSignIntMSBSerializer<long long, unsigned long long>::instance().write(stream, &value);
            break;
        }
        default: break;
    }
}

std::int64_t readNumber(CInStream& stream, ECodec codec) {
    switch (codec) {
        case ECodec::I8: return static_cast<std::int8_t>(detail::readLE<std::uint8_t>(stream));
        case ECodec::U8: return detail::readLE<std::uint8_t>(stream);
        case ECodec::I16: return detail::readLE<std::int16_t>(stream);
        case ECodec::U16: return detail::readLE<std::uint16_t>(stream);
        case ECodec::I32: return detail::readLE<std::int32_t>(stream);
        case ECodec::U32:
        case ECodec::Zero32: return detail::readLE<std::uint32_t>(stream);
        case ECodec::F64: return static_cast<std::int64_t>(detail::readLE<std::uint64_t>(stream));
        case ECodec::I64: {
            long long value = 0;
            CSerializer<long long>::instance().read(stream, &value);
            return value;
        }
        case ECodec::VarU32: return CVarUIntMSBSerializer<unsigned int>::instance().readValue(stream);
        case ECodec::VarU64:
            return static_cast<std::int64_t>(CVarUIntMSBSerializer<unsigned long long>::instance().readValue(stream));
        case ECodec::VarS32: {
            int value = 0;
            CVarSignIntMSBSerializer<int, unsigned int>::instance().read(stream, &value);
            return value;
        }
        case ECodec::VarS64: {
            long long value = 0;
            CVarSignIntMSBSerializer<long long, unsigned long long>::instance().read(stream, &value);
            return value;
        }
        default: return 0;
    }
}

// Extra bytes of the compact signed 64-bit form, by the top two bits of its
// first byte.
constexpr std::size_t kCompactExtraBytes[4] = {0, 2, 4, 8};

// A LEB128 number of at most maxBytes bytes read in place; false (nothing
// consumed) when it does not end within the bytes there.
template <class U>
inline bool readVarInPlace(CInStream& stream, std::size_t maxBytes, std::int64_t& out) {
    const std::size_t there = std::min(stream.inPlaceCount(), maxBytes);
    const std::uint8_t* p = stream.peek(there);
    if (p == nullptr) return false;
    U value = 0;
    for (std::size_t k = 0; k < there; ++k) {
        value = static_cast<U>(value | (static_cast<U>(p[k] & 0x7F) << (7 * k)));
        if ((p[k] & 0x80) == 0) {
            stream.take(k + 1);
            out = static_cast<std::int64_t>(value);
            return true;
        }
    }
    return false;
}

// The number of a codec read in place when all its bytes are there, as
// readNumber would read it. False, with nothing consumed, otherwise: the
// caller then reads through readNumber, which keeps the stream's rules for
// data that ends inside the number and for over-long forms.
inline bool readNumberInPlace(CInStream& stream, ECodec codec, std::int64_t& out) {
    const std::uint8_t* p = nullptr;
    switch (codec) {
        case ECodec::I8:
            if ((p = stream.take(1)) == nullptr) return false;
            out = static_cast<std::int8_t>(p[0]);
            return true;
        case ECodec::U8:
            if ((p = stream.take(1)) == nullptr) return false;
            out = p[0];
            return true;
        case ECodec::I16:
            if ((p = stream.take(2)) == nullptr) return false;
            out = detail::loadLE<std::int16_t>(p);
            return true;
        case ECodec::U16:
            if ((p = stream.take(2)) == nullptr) return false;
            out = detail::loadLE<std::uint16_t>(p);
            return true;
        case ECodec::I32:
            if ((p = stream.take(4)) == nullptr) return false;
            out = detail::loadLE<std::int32_t>(p);
            return true;
        case ECodec::U32:
            if ((p = stream.take(4)) == nullptr) return false;
            out = detail::loadLE<std::uint32_t>(p);
            return true;
        case ECodec::F64:
            if ((p = stream.take(8)) == nullptr) return false;
            out = static_cast<std::int64_t>(detail::loadLE<std::uint64_t>(p));
            return true;
        case ECodec::I64: {
            const std::uint8_t* head = stream.peek(1);
            if (head == nullptr) return false;
            const std::uint8_t first = head[0];
            const std::size_t extra = kCompactExtraBytes[first >> 6];
            if ((p = stream.take(1 + extra)) == nullptr) return false;
            std::uint64_t rest = 0;
            for (std::size_t i = 0; i < extra; ++i) rest |= static_cast<std::uint64_t>(p[1 + i]) << (8 * i);
            const std::uint64_t m = (rest << 5) | (first & 0x1F);
            out = static_cast<std::int64_t>((first & 0x20) ? std::uint64_t{0} - m : m);
            return true;
        }
        case ECodec::VarU32: return readVarInPlace<std::uint32_t>(stream, 5, out);
        case ECodec::VarU64: return readVarInPlace<std::uint64_t>(stream, 10, out);
        default: return false;
    }
}

// One number field read and stored, with its codec and member kind known
// when compiling: the in-place read and the store fold to a few
// instructions. False when the stream failed (the field keeps its value).
template <EMem M, ECodec C>
[[gnu::always_inline]] inline bool readNumberAs(void* record, std::uint32_t offset, CInStream& stream) {
    std::int64_t value = 0;
    if (!readNumberInPlace(stream, C, value)) {
        value = readNumber(stream, C);
        if (stream.hasError()) return false;
    }
    storeNumber(record, offset, M, value);
    return true;
}

// Reads a number field through one switch over its codec and member kind
// together (every pair has its own case).
[[gnu::always_inline]] inline bool readNumberOfKind(void* record, const CFieldDesc& f, CInStream& stream) {
    switch (f.numberKind) {
#define TVL_NUMBER_CASE(C, M) \
    case detail::numberKindOf(EMem::M, ECodec::C): return readNumberAs<EMem::M, ECodec::C>(record, f.offset, stream);
#define TVL_NUMBER_CODEC(C)                                                                                      \
    TVL_NUMBER_CASE(C, Bool) TVL_NUMBER_CASE(C, I8) TVL_NUMBER_CASE(C, U8) TVL_NUMBER_CASE(C, I16)               \
    TVL_NUMBER_CASE(C, U16) TVL_NUMBER_CASE(C, I32) TVL_NUMBER_CASE(C, U32) TVL_NUMBER_CASE(C, I64)              \
    TVL_NUMBER_CASE(C, U64) TVL_NUMBER_CASE(C, F64)
        TVL_NUMBER_CODEC(I8)
        TVL_NUMBER_CODEC(U8)
        TVL_NUMBER_CODEC(I16)
        TVL_NUMBER_CODEC(U16)
        TVL_NUMBER_CODEC(I32)
        TVL_NUMBER_CODEC(U32)
        TVL_NUMBER_CODEC(I64)
        TVL_NUMBER_CODEC(F64)
        TVL_NUMBER_CODEC(VarU32)
        TVL_NUMBER_CODEC(VarU64)
        TVL_NUMBER_CODEC(VarS32)
        TVL_NUMBER_CODEC(VarS64)
#undef TVL_NUMBER_CODEC
#undef TVL_NUMBER_CASE
        default: break;
    }
    // Not a number kind: nothing is read (declarations never make one).
    return true;
}

std::uint64_t numberSize(ECodec codec, std::int64_t v) {
    const std::uint64_t u = static_cast<std::uint64_t>(v);
    switch (codec) {
        case ECodec::I8:
        case ECodec::U8: return 1;
        case ECodec::I16:
        case ECodec::U16: return 2;
        case ECodec::I32:
        case ECodec::U32:
        case ECodec::Zero32: return 4;
        case ECodec::F64: return 8;
        case ECodec::I64: {
            const long long value = v;
            return CSerializer<long long>::instance().size(&value, 0);
        }
        case ECodec::VarU32: return CVarUIntMSBSerializer<unsigned int>::instance().sizeOf(static_cast<unsigned int>(u));
        case ECodec::VarU64: return CVarUIntMSBSerializer<unsigned long long>::instance().sizeOf(u);
        case ECodec::VarS32: {
            const int value = static_cast<int>(static_cast<std::uint32_t>(u));
            return CVarSignIntMSBSerializer<int, unsigned int>::instance().size(&value, 0);
        }
        case ECodec::VarS64: {
            const long long value = v;
            return CVarSignIntMSBSerializer<long long, unsigned long long>::instance().size(&value, 0);
        }
        default: return 0;
    }
}

bool conditionHolds(const void* record, std::int32_t condOffset, EMem condMem, std::uint64_t condMask,
                    bool outside = false) {
    if (condOffset < 0) return true;
    // The controlling value is taken as unsigned: a negative one selects nothing.
    std::uint64_t value = static_cast<std::uint64_t>(detail::loadNumber(record, static_cast<std::uint32_t>(condOffset), condMem));
    if (condMem == EMem::I8) value &= 0xFF;
    if (condMem == EMem::I32) value &= 0xFFFFFFFFu;
    if (value >= 64) return outside;
    return ((condMask >> value) & 1) != 0;
}

// The controlling value as the reader will see it: cut to the bits its codec
// carries and widened as that codec reads.
std::int64_t asTravelled(std::int64_t v, ECodec codec) {
    switch (codec) {
        case ECodec::I8: return static_cast<std::int8_t>(static_cast<std::uint8_t>(v));
        case ECodec::U8: return static_cast<std::uint8_t>(v);
        case ECodec::I16: return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
        case ECodec::U16: return static_cast<std::uint16_t>(v);
        case ECodec::I32:
        case ECodec::VarS32: return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        case ECodec::U32:
        case ECodec::VarU32: return static_cast<std::uint32_t>(v);
        default: return v;
    }
}

bool fieldCondition(const void* record, const CFieldDesc& f) {
    if (f.condOffset < 0) return true;
    const std::int64_t raw = detail::loadNumber(record, static_cast<std::uint32_t>(f.condOffset), f.condMem);
    const std::uint64_t value = static_cast<std::uint64_t>(asTravelled(raw, f.condCodec)) &
                                (f.condMem == EMem::I64 || f.condMem == EMem::U64 ? ~std::uint64_t{0} : 0xFFFFFFFFu);
    if (value >= 64) return f.condOutside;
    return ((f.condMask >> value) & 1) != 0;
}

bool present(const void* record, const CFieldDesc& f, std::uint32_t version) {
    return f.gate.open(version) && fieldCondition(record, f);
}

bool isUnchanged(const void* record, const CFieldDesc& f) {
    return f.stopWhenUnchanged && detail::loadNumber(record, f.offset, f.mem) == 2;
}

const std::uint64_t kSetElementMinBytes[] = {4, 1};

void writeSet(COutStream& stream, const std::set<std::uint32_t>& set, bool variable) {
    const std::uint32_t count = static_cast<std::uint32_t>(set.size());
    writeNumber(stream, variable ? ECodec::VarU32 : ECodec::U32, count);
    for (std::uint32_t value : set) writeNumber(stream, variable ? ECodec::VarU32 : ECodec::U32, value);
}

void readSet(CInStream& stream, std::set<std::uint32_t>& set, bool variable) {
    const ECodec codec = variable ? ECodec::VarU32 : ECodec::U32;
    const std::uint64_t count = static_cast<std::uint64_t>(readNumber(stream, codec)) & 0xFFFFFFFFu;
    // A count the remaining bytes cannot hold fails the stream at once.
    if (!gswire::countFits(stream, count, kSetElementMinBytes[variable ? 1 : 0])) return;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint32_t value = static_cast<std::uint32_t>(readNumber(stream, codec));
        if (stream.hasError()) return;
        set.insert(value);
    }
}

std::uint64_t setSize(const std::set<std::uint32_t>& set, bool variable) {
    if (!variable) return 4 + 4 * static_cast<std::uint64_t>(set.size());
    std::uint64_t total = numberSize(ECodec::VarU32, static_cast<std::int64_t>(set.size()));
    for (std::uint32_t value : set) total += numberSize(ECodec::VarU32, value);
    return total;
}

const CSerializer<CStringUtf8>& fieldTextSerializer() { return CSerializer<CStringUtf8>::instance(); }

bool isSigned(EMem mem) {
    return mem == EMem::I8 || mem == EMem::I16 || mem == EMem::I32 || mem == EMem::I64;
}

void appendDecimal(CStringUtf8& out, std::int64_t value, EMem mem) {
    if (isSigned(mem)) {
        out += CStringUtf8::fromInt64(value, 10);
    } else {
        out += CStringUtf8::fromUInt64(static_cast<std::uint64_t>(value), 10);
    }
}

double asDouble(std::int64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace

namespace detail {

std::int64_t loadNumber(const void* record, std::uint32_t offset, EMem mem) {
    switch (mem) {
        case EMem::Bool: return at<bool>(record, offset) ? 1 : 0;
        case EMem::I8: return static_cast<signed char>(at<char>(record, offset));
        case EMem::U8: return at<std::uint8_t>(record, offset);
        case EMem::I16: return at<std::int16_t>(record, offset);
        case EMem::U16: return at<std::uint16_t>(record, offset);
        case EMem::I32: return at<std::int32_t>(record, offset);
        case EMem::U32: return at<std::uint32_t>(record, offset);
        case EMem::I64: return at<std::int64_t>(record, offset);
        case EMem::U64: return static_cast<std::int64_t>(at<std::uint64_t>(record, offset));
        case EMem::F64: {
            std::int64_t bits;
            std::memcpy(&bits, &at<double>(record, offset), sizeof bits);
            return bits;
        }
        default: return 0;
    }
}

void checkCodec(EMem mem, ECodec codec) {
    bool ok;
    switch (codec) {
        case ECodec::Text: ok = mem == EMem::Text; break;
        case ECodec::SetU32:
        case ECodec::SetVarU32: ok = mem == EMem::SetU32; break;
        case ECodec::Attributes: ok = mem == EMem::Attributes; break;
        case ECodec::F64: ok = mem == EMem::F64; break;
        case ECodec::Zero32: ok = mem == EMem::None; break;
        default: ok = isNumeric(mem) && mem != EMem::F64; break;
    }
    if (!ok) throw tvl::base::ELogicError("record declaration: codec does not fit the member type");
}

}  // namespace detail

void CRecordLayout::write(const void* record, COutStream& stream) const {
    const std::uint32_t version = stream.m_protocolVersion;
    for (const CFieldDesc& f : m_fields) {
        if (!present(record, f, version)) continue;
        switch (f.codec) {
            case ECodec::Text: fieldTextSerializer().write(stream, &at<CStringUtf8>(record, f.offset)); break;
            case ECodec::SetU32: writeSet(stream, at<std::set<std::uint32_t>>(record, f.offset), false); break;
            case ECodec::SetVarU32: writeSet(stream, at<std::set<std::uint32_t>>(record, f.offset), true); break;
            case ECodec::Attributes: at<CAttributesMixin>(record, f.offset).writeAttributes(stream); break;
            case ECodec::Zero32: writeNumber(stream, f.codec, 0); break;
            default: writeNumber(stream, f.codec, detail::loadNumber(record, f.offset, f.mem)); break;
        }
        if (isUnchanged(record, f)) return;
    }
}

namespace {

// Stores the value that a field left out by the version takes (nothing for
// a kept one).
void storeClosed(void* record, const CFieldDesc& f) {
    if (f.closedKind == Closed::Keep || f.codec == ECodec::Zero32) return;
    if (f.mem == EMem::Text) {
        at<CStringUtf8>(record, f.offset) = f.closedText;
    } else if (isNumeric(f.mem)) {
        storeNumber(record, f.offset, f.mem, f.closedNumber);
    }
}

// Reads one field that the version carries; false when reading ends here
// (a failed stream, or the update kind "unchanged"). Inlined into both
// readers: a call per field is a good part of a field's cost.
[[gnu::always_inline]] inline bool readOpenField(void* record, const CFieldDesc& f, CInStream& stream) {
    if (f.condOffset >= 0 && !fieldCondition(record, f)) return true;
    if (f.numberKind != CFieldDesc::kNotNumber) {
        if (!readNumberOfKind(record, f, stream)) return false;
        return !(f.stopWhenUnchanged && isUnchanged(record, f));
    }
    switch (f.codec) {
        case ECodec::Text: {
            // An empty text (most of a sparse record) needs no look at
            // its bytes: the target is emptied, nothing is validated.
            CStringUtf8& text = at<CStringUtf8>(record, f.offset);
            const std::uint8_t* length = stream.peek(2);
            if (length != nullptr && length[0] == 0 && length[1] == 0) {
                stream.take(2);
                if (!text.empty()) text.clear();
            } else {
                fieldTextSerializer().read(stream, &text);
            }
            break;
        }
        case ECodec::SetU32: readSet(stream, at<std::set<std::uint32_t>>(record, f.offset), false); break;
        case ECodec::SetVarU32: readSet(stream, at<std::set<std::uint32_t>>(record, f.offset), true); break;
        case ECodec::Attributes: at<CAttributesMixin>(record, f.offset).readAttributes(stream); break;
        case ECodec::Zero32: readNumber(stream, f.codec); break;
        default: {
            std::int64_t value = 0;
            if (readNumberInPlace(stream, f.codec, value)) {
                storeNumber(record, f.offset, f.mem, value);
                break;
            }
            value = readNumber(stream, f.codec);
            // After a failed read the fields keep what they held.
            if (!stream.hasError()) storeNumber(record, f.offset, f.mem, value);
            break;
        }
    }
    if (stream.hasError()) return false;
    return !isUnchanged(record, f);
}

// readOpenField for a field read alone (not in the hot loop of a record).
[[gnu::noinline]] bool readOneField(void* record, const CFieldDesc& f, CInStream& stream) {
    return readOpenField(record, f, stream);
}

// How many leading bytes of a and b agree (at most n).
inline std::size_t matchingBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & 0xFFFFu;
        if (differ != 0) return i + static_cast<std::size_t>(__builtin_ctz(differ));
    }
#endif
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return i + static_cast<std::size_t>(__builtin_ctzll(x ^ y) >> 3);
    }
#endif
    for (; i < n; ++i)
        if (a[i] != b[i]) return i;
    return n;
}

// Image comparisons in a row that find a field away from its default before
// a record stops comparing (a dense record then reads as read() does).
constexpr int kFreshMissesBeforeGivingUp = 3;

}  // namespace

void CRecordLayout::read(void* record, CInStream& stream) const { readFrom(record, stream, 0); }

void CRecordLayout::readFrom(void* record, CInStream& stream, std::size_t first) const {
    const std::uint32_t version = stream.m_protocolVersion;
    // Bounds held in locals: stores through the record may alias the vector.
    const CFieldDesc* const end = m_fields.data() + m_fields.size();
    for (const CFieldDesc* field = m_fields.data() + first; field < end; ++field) {
        const CFieldDesc& f = *field;
        if (!f.gate.open(version)) {
            storeClosed(record, f);
            continue;
        }
        if (!readOpenField(record, f, stream)) return;
    }
}

std::size_t CRecordLayout::readFresh(void* record, CInStream& stream) const {
    if (m_freshPlans.empty() || stream.peek(0) == nullptr) {
        read(record, stream);
        return 0;
    }
    const std::uint32_t version = stream.m_protocolVersion;
    // Streams of the current protocol use the last plan: no search for them.
    auto plan = m_freshPlans.end() - 1;
    if (version < plan->fromVersion) {
        plan = std::upper_bound(m_freshPlans.begin(), m_freshPlans.end(), version,
                                [](std::uint32_t v, const CFreshPlan& p) { return v < p.fromVersion; });
        --plan;  // the first plan starts at version 0
    }
    const CFreshStep* steps = plan->steps.data();
    const std::size_t count = plan->steps.size();
    const std::uint8_t* image = plan->image.data();
    int misses = 0;
    std::size_t passed = 0;
    std::size_t i = 0;
    while (i < count) {
        const CFreshStep& step = steps[i];
        if (step.storeClosed) {
            storeClosed(record, m_fields[step.field]);
            ++i;
            continue;
        }
        if (misses == kFreshMissesBeforeGivingUp) {
            // Fields away from their defaults one after the other: the rest
            // of the record is read field by field, as read() does.
            readFrom(record, stream, step.field);
            return passed;
        }
        if (step.passable) {
            // The bytes that agree with the defaults' image: every field
            // wholly inside them reads as its default, which the record holds.
            const std::uint8_t* bytes = stream.peek(0);
            const std::size_t there = stream.inPlaceCount();
            const std::size_t run = step.runEnd - step.imageBegin;
            const std::size_t agreed = matchingBytes(bytes, image + step.imageBegin, there < run ? there : run);
            // The first step not wholly agreed: the one whose image holds
            // the first byte that differs (or is not there), else the run's end.
            const std::size_t j = agreed == run ? step.runEndStep : plan->stepAt[step.imageBegin + agreed];
            if (j > i) {
                stream.take(j == step.runEndStep ? run : steps[j].imageBegin - step.imageBegin);
                passed += j - i;
                i = j;
                misses = 0;
                continue;
            }
            ++misses;
        }
        if (!readOneField(record, m_fields[step.field], stream)) return passed;
        ++i;
    }
    return passed;
}

void CRecordLayout::prepareFresh(const void* probe) {
    m_freshPlans.clear();
    // A plan for each range of versions in which the same fields travel.
    std::vector<std::uint32_t> starts = {0u};
    for (const CFieldDesc& f : m_fields) {
        if (f.gate.min > 0) starts.push_back(f.gate.min);
        if (f.gate.max < 0xFFFFFFFFu) starts.push_back(f.gate.max + 1);
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    // One field at a time, into one stream a plan.
    CRecordLayout single;
    single.m_fields.resize(1);
    try {
        for (const std::uint32_t version : starts) {
            CFreshPlan plan;
            plan.fromVersion = version;
            std::ostringstream out;
            COutStream stream(out, version);
            std::vector<std::uint32_t> written;
            auto wasWritten = [&written](std::uint32_t offset) {
                return std::find(written.begin(), written.end(), offset) != written.end();
            };
            for (std::size_t k = 0; k < m_fields.size(); ++k) {
                const CFieldDesc& f = m_fields[k];
                CFreshStep step;
                step.field = static_cast<std::uint16_t>(k);
                if (!f.gate.open(version)) {
                    if (f.closedKind == Closed::Keep || f.codec == ECodec::Zero32) continue;
                    // A closed value equal to the default of a member that
                    // nothing read before needs no store.
                    if (!wasWritten(f.offset)) {
                        if (f.mem == EMem::Text && f.closedText == at<CStringUtf8>(probe, f.offset)) continue;
                        if (f.mem != EMem::Text && isNumeric(f.mem) &&
                            f.closedNumber == detail::loadNumber(probe, f.offset, f.mem))
                            continue;
                    }
                    step.storeClosed = true;
                    written.push_back(f.offset);
                    plan.steps.push_back(step);
                    continue;
                }
                // A field whose presence or effect depends on what was read
                // before it is always decoded.
                step.passable = f.condOffset < 0 && !f.stopWhenUnchanged && (f.mem == EMem::None || !wasWritten(f.offset));
                if (step.passable) {
                    single.m_fields[0] = f;
                    const std::streamoff before = out.tellp();
                    single.write(probe, stream);
                    const std::streamoff after = out.tellp();
                    if (stream.hasError() || before < 0 || after <= before) {
                        throw tvl::base::ELogicError("record declaration: a default has no wire image");
                    }
                    const std::string bytes = out.str().substr(static_cast<std::size_t>(before));
                    step.imageBegin = static_cast<std::uint32_t>(plan.image.size());
                    plan.image.insert(plan.image.end(), bytes.begin(), bytes.end());
                    step.imageEnd = static_cast<std::uint32_t>(plan.image.size());
                }
                if (f.mem != EMem::None) written.push_back(f.offset);
                plan.steps.push_back(step);
            }
            for (std::size_t k = plan.steps.size(); k-- > 0;) {
                CFreshStep& step = plan.steps[k];
                if (!step.passable) continue;
                const bool joined = k + 1 < plan.steps.size() && plan.steps[k + 1].passable;
                step.runEnd = joined ? plan.steps[k + 1].runEnd : step.imageEnd;
                step.runEndStep = joined ? plan.steps[k + 1].runEndStep : static_cast<std::uint32_t>(k + 1);
                for (std::uint32_t b = step.imageBegin; b < step.imageEnd; ++b) {
                    if (plan.stepAt.size() <= b) plan.stepAt.resize(b + 1);
                    plan.stepAt[b] = static_cast<std::uint32_t>(k);
                }
            }
            m_freshPlans.push_back(std::move(plan));
        }
    } catch (const std::exception&) {
        // A default that cannot be written: such a record is always decoded.
        m_freshPlans.clear();
    }
}

std::uint64_t CRecordLayout::size(const void* record, std::uint32_t version) const {
    std::uint64_t total = 0;
    for (const CFieldDesc& f : m_fields) {
        if (!present(record, f, version)) continue;
        switch (f.codec) {
            case ECodec::Text: total += fieldTextSerializer().size(&at<CStringUtf8>(record, f.offset), version); break;
            case ECodec::SetU32: total += setSize(at<std::set<std::uint32_t>>(record, f.offset), false); break;
            case ECodec::SetVarU32: total += setSize(at<std::set<std::uint32_t>>(record, f.offset), true); break;
            case ECodec::Attributes: total += at<CAttributesMixin>(record, f.offset).attributesSize(); break;
            default: total += numberSize(f.codec, detail::loadNumber(record, f.offset, f.mem)); break;
        }
        if (isUnchanged(record, f)) break;
    }
    return total;
}

void CRecordLayout::appendText(const void* record, std::uint32_t version, CStringUtf8& out) const {
    for (const CTextItem& t : m_text) {
        if (!t.gate.open(version) || !conditionHolds(record, t.condOffset, t.condMem, t.condMask, t.condOutside)) continue;
        if (t.style == ETextStyle::UnchangedMark) {
            if (m_unchangedOffset >= 0 &&
                detail::loadNumber(record, static_cast<std::uint32_t>(m_unchangedOffset), m_unchangedMem) == 2) {
                out += " [UNCHANGED]";
                return;
            }
            continue;
        }
        out += t.label;
        switch (t.style) {
            case ETextStyle::Literal: break;
            case ETextStyle::Text: out += at<CStringUtf8>(record, t.offset); break;
            case ETextStyle::SetList: {
                bool first = true;
                for (std::uint32_t value : at<std::set<std::uint32_t>>(record, t.offset)) {
                    if (!first) out += ",";
                    first = false;
                    out += CStringUtf8::fromUInt32(value, 10);
                }
                break;
            }
            case ETextStyle::Attributes: out += at<CAttributesMixin>(record, t.offset).attributesToString(); break;
            default: {
                const std::int64_t v = detail::loadNumber(record, t.offset, t.mem);
                switch (t.style) {
                    case ETextStyle::Dec: appendDecimal(out, v, t.mem); break;
                    case ETextStyle::Bool01: rectext::appendBool01(out, v != 0); break;
                    case ETextStyle::BoolWord: rectext::appendBoolWord(out, v != 0); break;
                    case ETextStyle::Char: rectext::appendCode(out, v); break;
                    case ETextStyle::Double: rectext::appendDouble(out, asDouble(v)); break;
                    case ETextStyle::Key: out += recordKey(t.keyTable, static_cast<std::int32_t>(v)); break;
                    case ETextStyle::Money: {
                        const int mt = t.moneyTypeOffset < 0
                                           ? -1
                                           : static_cast<int>(detail::loadNumber(
                                                 record, static_cast<std::uint32_t>(t.moneyTypeOffset), t.moneyTypeMem));
                        out += formatMoney(v, mt, true, true, false, MONEY_TYPE_NONE);
                        break;
                    }
                    case ETextStyle::Bit: rectext::appendBool01(out, (static_cast<std::uint64_t>(v) & t.mask) != 0); break;
                    case ETextStyle::Flag: out += (static_cast<std::uint64_t>(v) & t.mask) ? t.letter : "_"; break;
                    default: break;
                }
                break;
            }
        }
    }
}

CStringUtf8 CRecordLayout::toString(const void* record, std::uint32_t version) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    appendText(record, version, out);
    return out;
}

bool CRecordLayout::equals(const void* a, const void* b) const {
    for (const CFieldDesc& f : m_fields) {
        if (!f.compared) continue;
        switch (f.mem) {
            case EMem::Text:
                if (!(at<CStringUtf8>(a, f.offset) == at<CStringUtf8>(b, f.offset))) return false;
                break;
            case EMem::SetU32:
                if (at<std::set<std::uint32_t>>(a, f.offset) != at<std::set<std::uint32_t>>(b, f.offset)) return false;
                break;
            case EMem::Attributes:
                if (!at<CAttributesMixin>(a, f.offset).attributesEqual(at<CAttributesMixin>(b, f.offset))) return false;
                break;
            case EMem::F64:
                if (!(at<double>(a, f.offset) == at<double>(b, f.offset))) return false;
                break;
            case EMem::None: break;
            default:
                if (detail::loadNumber(a, f.offset, f.mem) != detail::loadNumber(b, f.offset, f.mem)) return false;
                break;
        }
    }
    return true;
}

void CRecordLayout::fillSample(void* record, std::uint32_t seed) const {
    std::uint32_t k = seed * 31;
    for (const CFieldDesc& f : m_fields) {
        ++k;
        if (f.stopWhenUnchanged) continue;
        switch (f.codec) {
            case ECodec::Text: {
                char text[48];
                std::snprintf(text, sizeof text, "t%u-\xC3\xA9-%u", seed, k);
                at<CStringUtf8>(record, f.offset) = CStringUtf8(text);
                break;
            }
            case ECodec::SetU32:
            case ECodec::SetVarU32: {
                auto& set = at<std::set<std::uint32_t>>(record, f.offset);
                set.clear();
                set.insert({k, k + 200, k + 70000});
                break;
            }
            case ECodec::Attributes: {
                auto& attributes = at<CAttributesMixin>(record, f.offset);
                attributes.clearAttributes();
                // One entry: the order of several is the hash map's own.
                attributes.setAttribute(CStringUtf8::fromUInt32(k, 10), "v");
                break;
            }
            case ECodec::Zero32: break;
            default: {
                std::int64_t v = 0;
                if (f.mem == EMem::Bool) {
                    v = detail::loadNumber(record, f.offset, f.mem) ? 0 : 1;
                } else {
                    switch (f.codec) {
                        case ECodec::I8: v = 'a' + static_cast<std::int64_t>(k % 26); break;
                        case ECodec::U8: v = 100 + k % 100; break;
                        case ECodec::I16:
                        case ECodec::U16: v = 1000 + k; break;
                        case ECodec::I32: v = -100000 - static_cast<std::int64_t>(k); break;
                        case ECodec::U32: v = 100000 + k; break;
                        case ECodec::F64: {
                            const double d = 0.25 + k;
                            std::memcpy(&v, &d, sizeof v);
                            break;
                        }
                        case ECodec::I64: {
                            // Walks the four lengths of the compact form.
                            const std::int64_t choices[] = {-5 - static_cast<std::int64_t>(k % 20), 40000 + k,
                                                            -(std::int64_t{1} << 33) - k, (std::int64_t{1} << 50) + k};
                            v = choices[k % 4];
                            break;
                        }
                        case ECodec::VarU32: v = 300 + 1000 * static_cast<std::int64_t>(k); break;
                        case ECodec::VarU64: v = (std::int64_t{1} << 40) + k; break;
                        case ECodec::VarS32: v = -1000 - static_cast<std::int64_t>(k); break;
                        case ECodec::VarS64: v = -(std::int64_t{1} << 35) - k; break;
                        default: break;
                    }
                    if (f.mem == EMem::I32 && f.codec == ECodec::I32) v = -100000 - static_cast<std::int64_t>(k);
                    if ((f.mem == EMem::U32 || f.mem == EMem::U64) && f.codec == ECodec::VarS32) v = 1000 + k;
                }
                storeNumber(record, f.offset, f.mem, v);
                break;
            }
        }
    }
}

std::vector<std::uint32_t> CRecordLayout::gateVersions() const {
    std::vector<std::uint32_t> versions;
    auto add = [&versions](const Gate& g) {
        if (g.min > 0) versions.push_back(g.min);
        if (g.max < 0xFFFFFFFFu) versions.push_back(g.max + 1);
    };
    for (const CFieldDesc& f : m_fields) add(f.gate);
    for (const CTextItem& t : m_text) add(t.gate);
    std::sort(versions.begin(), versions.end());
    versions.erase(std::unique(versions.begin(), versions.end()), versions.end());
    return versions;
}

namespace rectext {

void appendCode(CStringUtf8& out, std::int64_t code) {
    out += codeCharText(static_cast<std::uint8_t>(code)).c_str();
}

void appendBool01(CStringUtf8& out, bool value) { out += value ? "1" : "0"; }
void appendBoolWord(CStringUtf8& out, bool value) { out += value ? "true" : "false"; }
void appendDouble(CStringUtf8& out, double value) { out += CStringUtf8::fromDouble(value); }

}  // namespace rectext

}  // namespace Poker
