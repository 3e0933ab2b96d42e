#include "common/protocol/Serializer.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace Poker {

using tvl::base::CStringUtf8;
using tvl::base::ELogicError;

const char* const kStringTooLongText = "ERROR: The maximum length of serialized string exceed";
const char* const kVectorTooLongText = "ERROR: The maximum length of serialized vector exceed";
const char* const kLeb128TooLongPattern = "CVarUIntMSBSerializer::read: offset is too large: offset=%1, value=%2";

namespace {

const char* const kStringNoFormText = "ERROR: The string is too long to be serialized";

inline bool gateOpen(uint32_t streamVersion, uint32_t fieldVersion) {
    return streamVersion >= fieldVersion;
}

} // namespace

namespace detail {

CStringUtf8 codedText(char code, int64_t value) {
    const char head[] = {'[', code, ']', ' ', '\0'};
    CStringUtf8 text(head);
    text += CStringUtf8::fromInt64(value, 10);
    return text;
}

CStringUtf8 codedText(char code, uint64_t value) {
    const char head[] = {'[', code, ']', ' ', '\0'};
    CStringUtf8 text(head);
    text += CStringUtf8::fromUInt64(value, 10);
    return text;
}

CStringUtf8 codedText(char code, double value) {
    const char head[] = {'[', code, ']', ' ', '\0'};
    CStringUtf8 text(head);
    text += CStringUtf8::fromDouble(value);
    return text;
}

} // namespace detail

// --- char ------------------------------------------------------------------

const CSerializer<char> CSerializer<char>::sm_instance{};

void CSerializer<char>::write(COutStream& stream, const char* value) const {
    stream.write(value, 1);
}

void CSerializer<char>::read(CInStream& stream, char* value) const {
    uint8_t byte = 0;
    stream.read(&byte, 1);
    *value = static_cast<char>(byte);
}

uint64_t CSerializer<char>::size(const char*, uint32_t) const {
    return 1;
}

CStringUtf8 CSerializer<char>::toString(const char* value, uint32_t) const {
    const unsigned char byte = static_cast<unsigned char>(*value);
    if (byte >= 0x80) {
        // A lone byte of 0x80 or more is no UTF-8 character: show its code.
        static const char digits[] = "0123456789ABCDEF";
        const char text[] = {'\\', 'x', digits[byte >> 4], digits[byte & 0x0F], '\0'};
        return CStringUtf8(text);
    }
    const char text[] = {static_cast<char>(byte), '\0'};
    return CStringUtf8(text);
}

void CSerializer<char>::writeVersioned(COutStream& stream, char value, uint32_t version) const {
    if (gateOpen(stream.m_protocolVersion, version)) write(stream, &value);
}

void CSerializer<char>::readVersioned(CInStream& stream, char* value, char defaultValue, uint32_t version) const {
    if (gateOpen(stream.m_protocolVersion, version)) {
        read(stream, value);
    } else {
        *value = defaultValue;
    }
}

// --- bool ------------------------------------------------------------------

const CSerializer<bool> CSerializer<bool>::sm_instance{};

void CSerializer<bool>::write(COutStream& stream, const bool* value) const {
    stream.writeByte(*value ? 1 : 0);
}

void CSerializer<bool>::read(CInStream& stream, bool* value) const {
    uint8_t byte = 0;
    stream.read(&byte, 1);
    *value = byte != 0;
}

uint64_t CSerializer<bool>::size(const bool*, uint32_t) const {
    return 1;
}

CStringUtf8 CSerializer<bool>::toString(const bool* value, uint32_t) const {
    return CStringUtf8(*value ? "true" : "false");
}

void CSerializer<bool>::writeVersioned(COutStream& stream, bool value, uint32_t version) const {
    if (gateOpen(stream.m_protocolVersion, version)) write(stream, &value);
}

void CSerializer<bool>::readVersioned(CInStream& stream, bool* value, bool defaultValue, uint32_t version) const {
    if (gateOpen(stream.m_protocolVersion, version)) {
        read(stream, value);
    } else {
        *value = defaultValue;
    }
}

// --- long long: sign and length ---------------------------------------------

namespace {

constexpr uint64_t kOneByteLimit = 32;                       // m < 2^5
constexpr uint64_t kThreeByteLimit = uint64_t(1) << 21;      // m < 2^21
constexpr uint64_t kFiveByteLimit = uint64_t(1) << 37;       // m < 2^37

inline uint64_t magnitudeOf(long long v) {
    // Two's complement negation in unsigned arithmetic: -2^63 gives 2^63.
    return v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

} // namespace

const CSerializer<long long> CSerializer<long long>::sm_instance{};

void CSerializer<long long>::write(COutStream& stream, const long long* value) const {
    const uint64_t m = magnitudeOf(*value);
    const uint64_t rest = m >> 5;
    uint8_t bytes[9];
    bytes[0] = static_cast<uint8_t>((m & 0x1F) | (*value < 0 ? 0x20 : 0x00));
    std::size_t extra;
    if (rest == 0) {
        extra = 0;
    } else if (m < kThreeByteLimit) {
        bytes[0] |= 0x40;
        extra = 2;
    } else if (m < kFiveByteLimit) {
        bytes[0] |= 0x80;
        extra = 4;
    } else {
        bytes[0] |= 0xC0;
        extra = 8;
    }
    for (std::size_t i = 0; i < extra; ++i) {
        bytes[1 + i] = static_cast<uint8_t>(rest >> (8 * i));
    }
    stream.write(bytes, 1 + extra);
}

void CSerializer<long long>::read(CInStream& stream, long long* value) const {
    // In place when the bytes are there; otherwise through read(), which
    // leaves the missing bytes zero and fails the stream.
    uint8_t first = 0;
    if (const uint8_t* head = stream.take(1)) {
        first = head[0];
    } else {
        stream.read(&first, 1);
    }
    static const std::size_t extraBytes[4] = {0, 2, 4, 8};
    const std::size_t extra = extraBytes[first >> 6];
    uint8_t copied[8] = {};
    const uint8_t* bytes = stream.take(extra);
    if (!bytes) {
        if (extra > 0) stream.read(copied, extra);
        bytes = copied;
    }
    uint64_t rest = 0;
    for (std::size_t i = 0; i < extra; ++i) {
        rest |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    const uint64_t m = (rest << 5) | (first & 0x1F);
    const uint64_t bits = (first & 0x20) ? uint64_t(0) - m : m;
    *value = static_cast<long long>(bits);
}

uint64_t CSerializer<long long>::size(const long long* value, uint32_t) const {
    const uint64_t m = magnitudeOf(*value);
    if (m < kOneByteLimit) return 1;
    if (m < kThreeByteLimit) return 3;
    if (m < kFiveByteLimit) return 5;
    return 9;
}

void CSerializer<long long>::writeVersioned(COutStream& stream, long long value, uint32_t version) const {
    if (gateOpen(stream.m_protocolVersion, version)) write(stream, &value);
}

void CSerializer<long long>::readVersioned(CInStream& stream, long long* value, long long defaultValue,
                                           uint32_t version) const {
    if (gateOpen(stream.m_protocolVersion, version)) {
        read(stream, value);
    } else {
        *value = defaultValue;
    }
}

CStringUtf8 CSerializer<long long>::toString(const long long* value, uint32_t) const {
    return CStringUtf8::fromInt64(*value, 10);
}

// --- strings -----------------------------------------------------------------

const CSerializer<CStringUtf8> CSerializer<CStringUtf8>::sm_instance{};

void CSerializer<CStringUtf8>::write(COutStream& stream, const CStringUtf8* value) const {
    const uint64_t n = value->size();
    if (n <= 32767) {
        detail::writeLE(stream, static_cast<uint16_t>(n));
    } else {
        if (n > 0x7FFFFFFFu) {
            // Bits 31 and up have no place in the length word; writing the
            // rest would desynchronise every later field.
            throw ELogicError(kStringNoFormText);
        }
        const uint32_t word = static_cast<uint32_t>((n & 0x7FFF) | 0x8000 | ((n >> 15) << 16));
        detail::writeLE(stream, word);
    }
    stream.write(value->c_str(), static_cast<std::size_t>(n));
}

void CSerializer<CStringUtf8>::read(CInStream& stream, CStringUtf8* value) const {
    const uint16_t a = detail::readLE<uint16_t>(stream);
    uint32_t n = a;
    if (a & 0x8000) {
        const uint16_t b = detail::readLE<uint16_t>(stream);
        n = static_cast<uint32_t>(a & 0x7FFF) | (static_cast<uint32_t>(b) << 15);
    }
    if (n > kMaxSerializedStringLength) {
        // Keeping a prefix would leave the surplus to be taken for the next
        // fields; the whole read fails instead.
        throw ELogicError(kStringTooLongText);
    }
    if (n > stream.getRemainingSize()) {
        // The data cannot hold the text: consume what is left, which fails the
        // stream as any read past the end does, without allocating for n.
        stream.skip(n);
        return;
    }
    if (const uint8_t* bytes = stream.take(n)) {
        // Read in place: taken as a C string (cut at the first NUL),
        // validated as UTF-8 before the target changes, in one pass over
        // the bytes.
        const char* text = reinterpret_cast<const char*>(bytes);
        std::size_t length = 0;
        if (CStringUtf8::isValidUtf8BeforeNul(text, n, length)) {
            value->clear();
            value->append(text, text + length);
            return;
        }
        // Not valid: the checked assignment raises the encoding error.
        const void* nul = std::memchr(text, 0, n);
        value->assign(text, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : n);
        return;
    }
    // Most texts are short: they are read on the stack, longer ones on the
    // heap. Zero-filled, so that bytes a failed read leaves out end the text.
    char shortText[256];
    std::vector<char> longText;
    char* buffer = shortText;
    if (n < sizeof shortText) {
        std::memset(shortText, 0, static_cast<std::size_t>(n) + 1);
    } else {
        longText.assign(static_cast<std::size_t>(n) + 1, '\0');
        buffer = longText.data();
    }
    stream.read(buffer, n);
    // Taken as a C string: cut at the first NUL, validated as UTF-8 before the
    // target changes.
    value->assign(buffer);
}

uint64_t CSerializer<CStringUtf8>::size(const CStringUtf8* value, uint32_t) const {
    return sizeForLength(value->size());
}

CStringUtf8 CSerializer<CStringUtf8>::toString(const CStringUtf8* value, uint32_t) const {
    return *value;
}

void CSerializer<CStringUtf8>::writeVersioned(COutStream& stream, const CStringUtf8& value, uint32_t version) const {
    if (gateOpen(stream.m_protocolVersion, version)) write(stream, &value);
}

void CSerializer<CStringUtf8>::readVersioned(CInStream& stream, CStringUtf8* value, const CStringUtf8& defaultValue,
                                             uint32_t version) const {
    if (gateOpen(stream.m_protocolVersion, version)) {
        read(stream, value);
    } else {
        *value = defaultValue;
    }
}

// --- records -------------------------------------------------------------------

const CSerializer<ISerializable> CSerializer<ISerializable>::sm_instance{};
const CSerializerAsNonObject CSerializerAsNonObject::sm_instance{};

void copyThroughWire(const ISerializable& source, ISerializable* target) {
    std::stringstream buffer(std::ios::in | std::ios::out | std::ios::binary);
    COutStream out(buffer, kAllProtocolVersions);
    source.write(out);
    CInStream in(buffer, kAllProtocolVersions);
    target->read(in);
}

void CSerializer<ISerializable>::write(COutStream& stream, const ISerializable* value) const {
    value->write(stream);
}

void CSerializer<ISerializable>::read(CInStream& stream, ISerializable* value) const {
    value->read(stream);
}

void CSerializer<ISerializable>::writeVersioned(COutStream& stream, const ISerializable& value,
                                                uint32_t version) const {
    if (gateOpen(stream.m_protocolVersion, version)) write(stream, &value);
}

void CSerializer<ISerializable>::readVersioned(CInStream& stream, ISerializable* value, uint32_t version) const {
    if (gateOpen(stream.m_protocolVersion, version)) read(stream, value);
}

void CSerializer<ISerializable>::readVersioned(CInStream& stream, ISerializable* value,
                                               const ISerializable& defaultValue, uint32_t version) const {
    if (gateOpen(stream.m_protocolVersion, version)) {
        read(stream, value);
    } else {
        copyThroughWire(defaultValue, value);
    }
}

uint64_t CSerializer<ISerializable>::size(const ISerializable* value, uint32_t protocolVersion) const {
    return value->size(protocolVersion);
}

CStringUtf8 CSerializer<ISerializable>::toString(const ISerializable* value, uint32_t protocolVersion) const {
    return value->toString(protocolVersion);
}

// --- element counts -----------------------------------------------------------

void writeElementCount(COutStream& stream, uint64_t count) {
    if (count > kMaxSerializedVectorLength) throw ELogicError(kVectorTooLongText);
    detail::writeLE(stream, static_cast<uint16_t>(count));
}

uint32_t readElementCount(CInStream& stream, uint64_t minElementBytes) {
    const uint16_t count = detail::readLE<uint16_t>(stream);
    if (count > kMaxSerializedVectorLength) throw ELogicError(kVectorTooLongText);
    if (minElementBytes > 0 && count > stream.getRemainingSize() / minElementBytes) {
        stream.setError();
        return 0;
    }
    return count;
}

} // namespace Poker
