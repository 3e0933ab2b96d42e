#pragma once

// Scalar serializers: the leaves of the binary protocol. Every serializer
// appends a value's exact byte form to a COutStream, reads it back from a
// CInStream, tells its size without writing, and renders the value as text.
// All multi-byte numbers are little-endian.
//
// Each class has exactly one constant-initialised instance, reached through
// the static instance() (usable during static initialisation, never
// destroyed). Instances hold nothing that changes, so any thread may use them.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "common/protocol/Serializable.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Longest text accepted when reading a string; a longer declared length fails
// the read with kStringTooLongText.
constexpr uint32_t kMaxSerializedStringLength = 2000000;
// Longest list accepted on the wire, in elements, both ways.
constexpr uint32_t kMaxSerializedVectorLength = 10000;

extern const char* const kStringTooLongText;    // "ERROR: The maximum length of serialized string exceed"
extern const char* const kVectorTooLongText;    // "ERROR: The maximum length of serialized vector exceed"
extern const char* const kLeb128TooLongPattern; // "CVarUIntMSBSerializer::read: offset is too large: offset=%1, value=%2"

namespace detail {

// One-letter type codes of the text forms "[<code>] <value>".
template <class T> struct TypeCode;
template <> struct TypeCode<unsigned char> { static constexpr char value = 'h'; };
template <> struct TypeCode<short> { static constexpr char value = 's'; };
template <> struct TypeCode<unsigned short> { static constexpr char value = 't'; };
template <> struct TypeCode<int> { static constexpr char value = 'i'; };
template <> struct TypeCode<unsigned int> { static constexpr char value = 'j'; };
template <> struct TypeCode<double> { static constexpr char value = 'd'; };
template <> struct TypeCode<unsigned long> { static constexpr char value = 'm'; };
template <> struct TypeCode<unsigned long long> { static constexpr char value = 'y'; };

// "[" code "] " and the value: decimal integers, "%0.13g" for double.
tvl::base::CStringUtf8 codedText(char code, int64_t value);
tvl::base::CStringUtf8 codedText(char code, uint64_t value);
tvl::base::CStringUtf8 codedText(char code, double value);

template <class T>
tvl::base::CStringUtf8 codedText(const T& value) {
    constexpr char code = TypeCode<T>::value;
    if constexpr (std::is_floating_point<T>::value) {
        return codedText(code, static_cast<double>(value));
    } else if constexpr (std::is_signed<T>::value) {
        return codedText(code, static_cast<int64_t>(value));
    } else {
        return codedText(code, static_cast<uint64_t>(value));
    }
}

// Little-endian byte images of fixed-width numbers, independent of the host.
template <class T>
inline void storeLE(uint8_t* out, T value) {
    using U = std::conditional_t<sizeof(T) == 1, uint8_t,
              std::conditional_t<sizeof(T) == 2, uint16_t,
              std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    U bits;
    std::memcpy(&bits, &value, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

template <class T>
inline T loadLE(const uint8_t* in) {
    using U = std::conditional_t<sizeof(T) == 1, uint8_t,
              std::conditional_t<sizeof(T) == 2, uint16_t,
              std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bits = static_cast<U>(bits | (static_cast<U>(in[i]) << (8 * i)));
    }
    T value;
    std::memcpy(&value, &bits, sizeof(T));
    return value;
}

// Reads sizeof(T) little-endian bytes. On a short read the missing bytes are
// zero; the stream is then failed and the caller's test of the stream rejects
// the value.
template <class T>
inline T readLE(CInStream& stream) {
    if (const uint8_t* in = stream.take(sizeof(T))) return loadLE<T>(in);
    uint8_t bytes[sizeof(T)] = {};
    stream.read(bytes, sizeof(T));
    return loadLE<T>(bytes);
}

template <class T>
inline void writeLE(COutStream& stream, T value) {
    uint8_t bytes[sizeof(T)];
    storeLE(bytes, value);
    stream.write(bytes, sizeof(T));
}

} // namespace detail

// Fixed-width numbers: unsigned char, short, unsigned short, int,
// unsigned int, double, and the 64-bit unsigned bases unsigned long and
// unsigned long long. The value's bytes, little-endian, nothing else.
template <class T>
class CSerializer {
    static_assert(std::is_arithmetic<T>::value, "fixed-width serializer needs a number type");

public:
    constexpr CSerializer() = default;

    virtual void write(COutStream& stream, const T* value) const { detail::writeLE(stream, *value); }
    virtual void read(CInStream& stream, T* value) const { *value = detail::readLE<T>(stream); }
    virtual void writeVersioned(COutStream& stream, const T& value, uint32_t version) const {
        if (stream.m_protocolVersion >= version) write(stream, &value);
    }
    virtual void readVersioned(CInStream& stream, T* value, const T& defaultValue, uint32_t version) const {
        if (stream.m_protocolVersion >= version) {
            read(stream, value);
        } else {
            *value = defaultValue;
        }
    }
    virtual uint64_t size(const T* /*value*/, uint32_t /*protocolVersion*/) const { return sizeof(T); }
    virtual tvl::base::CStringUtf8 toString(const T* value, uint32_t /*protocolVersion*/) const {
        return detail::codedText(*value);
    }

    static const CSerializer& instance() { return sm_instance; }
    // The one instance; its address is a constant expression.
    static const CSerializer sm_instance;
};

template <class T>
const CSerializer<T> CSerializer<T>::sm_instance{};

// One byte, unchanged; its text is the character itself (a byte of 0x80 or
// more prints as "\xNN", since it is no character on its own).
template <>
class CSerializer<char> {
public:
    constexpr CSerializer() = default;

    virtual void write(COutStream& stream, const char* value) const;
    virtual void read(CInStream& stream, char* value) const;
    virtual uint64_t size(const char* value, uint32_t protocolVersion) const;
    virtual tvl::base::CStringUtf8 toString(const char* value, uint32_t protocolVersion) const;
    virtual void writeVersioned(COutStream& stream, char value, uint32_t version) const;
    virtual void readVersioned(CInStream& stream, char* value, char defaultValue, uint32_t version) const;

    static const CSerializer& instance() { return sm_instance; }
    static const CSerializer sm_instance;
};

// One byte, 0 or 1; any non-zero byte reads as true.
template <>
class CSerializer<bool> {
public:
    constexpr CSerializer() = default;

    virtual void write(COutStream& stream, const bool* value) const;
    virtual void read(CInStream& stream, bool* value) const;
    virtual uint64_t size(const bool* value, uint32_t protocolVersion) const;
    virtual tvl::base::CStringUtf8 toString(const bool* value, uint32_t protocolVersion) const;
    virtual void writeVersioned(COutStream& stream, bool value, uint32_t version) const;
    virtual void readVersioned(CInStream& stream, bool* value, bool defaultValue, uint32_t version) const;

    static const CSerializer& instance() { return sm_instance; }
    static const CSerializer sm_instance;
};

// 64-bit signed in the sign-and-length form: a first byte with the low five
// magnitude bits, the sign (0x20) and a length code (bits 6-7) selecting 0, 2,
// 4 or 8 further little-endian bytes holding magnitude >> 5. 1, 3, 5 or 9
// bytes in all. Its text is the decimal value alone.
template <>
class CSerializer<long long> {
public:
    constexpr CSerializer() = default;

    virtual void write(COutStream& stream, const long long* value) const;
    virtual void read(CInStream& stream, long long* value) const;
    virtual uint64_t size(const long long* value, uint32_t protocolVersion) const;
    virtual void writeVersioned(COutStream& stream, long long value, uint32_t version) const;
    virtual void readVersioned(CInStream& stream, long long* value, long long defaultValue, uint32_t version) const;
    virtual tvl::base::CStringUtf8 toString(const long long* value, uint32_t protocolVersion) const;

    static const CSerializer& instance() { return sm_instance; }
    static const CSerializer sm_instance;
};

// Length-prefixed UTF-8: a 16-bit length up to 32767 bytes, else a 32-bit
// word with bit 15 set (bits 0-14 of the length in bits 0-14, bits 15-30 in
// bits 16-31), then the bytes. Reading accepts at most
// kMaxSerializedStringLength bytes and cuts the text at a NUL byte.
template <>
class CSerializer<tvl::base::CStringUtf8> {
public:
    constexpr CSerializer() = default;

    virtual void write(COutStream& stream, const tvl::base::CStringUtf8* value) const;
    virtual void read(CInStream& stream, tvl::base::CStringUtf8* value) const;
    virtual uint64_t size(const tvl::base::CStringUtf8* value, uint32_t protocolVersion) const;
    virtual tvl::base::CStringUtf8 toString(const tvl::base::CStringUtf8* value, uint32_t protocolVersion) const;
    virtual void writeVersioned(COutStream& stream, const tvl::base::CStringUtf8& value, uint32_t version) const;
    virtual void readVersioned(CInStream& stream, tvl::base::CStringUtf8* value,
                               const tvl::base::CStringUtf8& defaultValue, uint32_t version) const;

    static const CSerializer& instance() { return sm_instance; }
    static const CSerializer sm_instance;

    // Size of the wire form of a text of byteCount bytes.
    static constexpr uint64_t sizeForLength(uint64_t byteCount) {
        return byteCount + (byteCount > 32767 ? 4 : 2);
    }
};

// A whole record through its own operations: the element serializer of
// record lists and the gate around records read or written directly.
template <>
class CSerializer<ISerializable> {
public:
    constexpr CSerializer() = default;

    virtual void write(COutStream& stream, const ISerializable* value) const;
    virtual void read(CInStream& stream, ISerializable* value) const;
    virtual void writeVersioned(COutStream& stream, const ISerializable& value, uint32_t version) const;
    // Gate shut: the record is left untouched.
    virtual void readVersioned(CInStream& stream, ISerializable* value, uint32_t version) const;
    // Gate shut: the default (a record of the same class) is copied into the
    // target through its wire form at the highest protocol version, so every
    // field of the default travels.
    virtual void readVersioned(CInStream& stream, ISerializable* value, const ISerializable& defaultValue,
                               uint32_t version) const;
    virtual uint64_t size(const ISerializable* value, uint32_t protocolVersion) const;
    virtual tvl::base::CStringUtf8 toString(const ISerializable* value, uint32_t protocolVersion) const;

    static const CSerializer& instance() { return sm_instance; }
    static const CSerializer sm_instance;
};

// Copies source into target through the wire form at the highest protocol
// version (a string stream in between). Both must be of the same class.
void copyThroughWire(const ISerializable& source, ISerializable* target);

// Element serializer of the list of client seats; exactly the record
// serializer's behaviour under a type of its own.
class CSerializerAsNonObject : public CSerializer<ISerializable> {
public:
    constexpr CSerializerAsNonObject() = default;
    static const CSerializerAsNonObject& instance() { return sm_instance; }
    static const CSerializerAsNonObject sm_instance;
};

// Unsigned LEB128: seven bits per byte, least significant group first, bit 7
// set on every byte but the last. 1 to 5 bytes for 32 bits, 1 to 10 for 64.
template <class U>
class CVarUIntMSBSerializer : public CSerializer<U> {
    static_assert(std::is_same<U, unsigned int>::value || std::is_same<U, unsigned long long>::value,
                  "LEB128 serializers exist for unsigned int and unsigned long long");

public:
    constexpr CVarUIntMSBSerializer() = default;

    void write(COutStream& stream, const U* value) const override { writeValue(stream, *value); }
    void read(CInStream& stream, U* value) const override { *value = readValue(stream); }
    uint64_t size(const U* value, uint32_t /*protocolVersion*/) const override { return sizeOf(*value); }

    void writeValue(COutStream& stream, U value) const {
        uint8_t bytes[10];
        std::size_t n = 0;
        while (value >= m_msbMask) {
            bytes[n++] = static_cast<uint8_t>((value | m_msbMask) & 0xFF);
            value = static_cast<U>(value >> 7);
        }
        bytes[n++] = static_cast<uint8_t>(value);
        stream.write(bytes, n);
    }

    // A value longer than the type's width throws tvl::base::ELogicError. When
    // the data ends inside a value, the last byte read is seen again on every
    // step (a failed read leaves it in place), so that ends in the same
    // exception; a missing first byte reads as 0.
    U readValue(CInStream& stream) const {
        constexpr uint32_t width = sizeof(U) * 8;
        U value = 0;
        uint32_t shift = 0;
        uint8_t byte = 0;
        do {
            if (shift >= width) {
                throw tvl::base::ELogicError(tvl::base::formatArg(kLeb128TooLongPattern, shift, value));
            }
            stream.readByte(&byte);
            value = static_cast<U>(value | (static_cast<U>(byte & 0x7F) << shift));
            shift += 7;
        } while (byte & m_msbMask);
        return value;
    }

    uint64_t sizeOf(U value) const {
        uint64_t n = 1;
        while (value >= m_msbMask) {
            value = static_cast<U>(value >> 7);
            ++n;
        }
        return n;
    }

    static const CVarUIntMSBSerializer& instance() { return sm_instance; }

    uint8_t m_msbMask = 0x80;
    // The one instance; its address is a constant expression.
    static const CVarUIntMSBSerializer sm_instance;
};

template <class U>
const CVarUIntMSBSerializer<U> CVarUIntMSBSerializer<U>::sm_instance{};

// Zig-zag signed numbers: v becomes (v << 1) XOR (v >> width-1), written as
// unsigned LEB128. 0, -1, 1, -2 ... map to 0, 1, 2, 3 ...
template <class S, class U>
class CVarSignIntMSBSerializer : public CSerializer<S> {
    static_assert(sizeof(S) == sizeof(U) && std::is_signed<S>::value && std::is_unsigned<U>::value,
                  "zig-zag pairs a signed type with its unsigned twin");

public:
    constexpr CVarSignIntMSBSerializer() = default;

    void write(COutStream& stream, const S* value) const override {
        m_uintSerializer.writeValue(stream, encode(*value));
    }
    void read(CInStream& stream, S* value) const override { *value = decode(m_uintSerializer.readValue(stream)); }
    uint64_t size(const S* value, uint32_t /*protocolVersion*/) const override {
        return m_uintSerializer.sizeOf(encode(*value));
    }

    static constexpr U encode(S v) {
        // Shift in the unsigned type; the right shift of a negative signed
        // value is arithmetic (all ones).
        return static_cast<U>(static_cast<U>(v) << 1) ^ static_cast<U>(v >> (sizeof(S) * 8 - 1));
    }
    static constexpr S decode(U z) {
        return static_cast<S>(static_cast<U>(z >> 1) ^ static_cast<U>(U(0) - (z & 1)));
    }

    static const CVarSignIntMSBSerializer& instance() { return sm_instance; }

    CVarUIntMSBSerializer<U> m_uintSerializer;
    // The one instance; its address is a constant expression.
    static const CVarSignIntMSBSerializer sm_instance;
};

template <class S, class U>
const CVarSignIntMSBSerializer<S, U> CVarSignIntMSBSerializer<S, U>::sm_instance{};

// A wide value sent through a narrower type's serializer: writing keeps the
// low bits (no range check), reading widens (sign extension for signed narrow
// types, zero extension for unsigned ones; bool from a non-zero char). The
// text form is the wide type's.
template <class W, class N>
class CAsSerializer : public CSerializer<W> {
public:
    constexpr CAsSerializer() = default;

    void write(COutStream& stream, const W* value) const override {
        N narrow = narrowOf(*value);
        sm_serializer->write(stream, &narrow);
    }
    void read(CInStream& stream, W* value) const override {
        N narrow{};
        sm_serializer->read(stream, &narrow);
        if constexpr (std::is_same<W, bool>::value) {
            *value = narrow != 0;
        } else {
            *value = static_cast<W>(narrow);
        }
    }
    uint64_t size(const W* value, uint32_t protocolVersion) const override {
        N narrow = narrowOf(*value);
        return sm_serializer->size(&narrow, protocolVersion);
    }

    static const CAsSerializer& instance() { return sm_instance; }

    // The narrow type's one instance, through which every value travels.
    static constexpr const CSerializer<N>* sm_serializer = &CSerializer<N>::sm_instance;

private:
    static N narrowOf(W value) {
        if constexpr (std::is_same<W, bool>::value) {
            return static_cast<N>(value ? 1 : 0);
        } else {
            using UW = std::make_unsigned_t<W>;
            using UN = std::make_unsigned_t<N>;
            return static_cast<N>(static_cast<UN>(static_cast<UW>(value)));
        }
    }

public:
    static const CAsSerializer sm_instance;
};

template <class W, class N>
const CAsSerializer<W, N> CAsSerializer<W, N>::sm_instance{};

// Element serializers of scalar lists: the base's behaviour under a type of
// their own (int, unsigned int, long long).
template <class T>
class CListSpecificSerializer : public CSerializer<T> {
public:
    constexpr CListSpecificSerializer() = default;
    static const CListSpecificSerializer& instance() { return sm_instance; }
    // The one instance; its address is a constant expression.
    static const CListSpecificSerializer sm_instance;
};

template <class T>
const CListSpecificSerializer<T> CListSpecificSerializer<T>::sm_instance{};

// Element counts of lists: an unsigned 16-bit number on the wire.
// writeElementCount refuses a count above kMaxSerializedVectorLength with
// tvl::base::ELogicError(kVectorTooLongText) before writing anything, since
// the peer would refuse the list anyway and a larger count has no form.
void writeElementCount(COutStream& stream, uint64_t count);
// Reads the count; above kMaxSerializedVectorLength it throws
// tvl::base::ELogicError(kVectorTooLongText). When count elements of at least
// minElementBytes each cannot fit in the bytes left in the stream, the stream
// is marked failed and 0 is returned, so no caller allocates for a count the
// data cannot hold.
uint32_t readElementCount(CInStream& stream, uint64_t minElementBytes);

} // namespace Poker
