#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <streambuf>

namespace Poker {

// Highest protocol version: opens every version gate. Used to copy an object
// through its own wire form so that every field travels.
constexpr uint32_t kAllProtocolVersions = 0xFFFFFFFFu;

// Output stream buffer over caller memory [p, p + n): never copies, never
// grows, counts the bytes it accepted. Writing past the end is refused
// (the standard stream then sets its bad bit).
class CNonCopyOutStreamBuf : public std::streambuf {
public:
    CNonCopyOutStreamBuf(char* p, std::size_t n);
    ~CNonCopyOutStreamBuf() override;

    uint64_t getCount() const { return m_count; }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    uint64_t m_count = 0;
};

// Serialization output stream: the bytes plus the peer's protocol version.
// Made on the stack for one serialization, never copied. No operation throws;
// failures show through hasError().
class COutStream {
public:
    // Over caller memory; owns its stream buffer and standard stream.
    COutStream(void* data, std::size_t length, uint32_t protocolVersion);
    // Over a caller's standard stream, which stays the caller's.
    COutStream(std::ostream& stream, uint32_t protocolVersion);
    ~COutStream();

    COutStream(const COutStream&) = delete;
    COutStream& operator=(const COutStream&) = delete;

    void writeByte(uint8_t byte);
    void write(const void* data, std::size_t count);

    // Bytes that reached the caller's memory (streams over caller memory
    // only; 0 otherwise).
    uint64_t getWrittenSize() const;
    bool hasError() const;

    uint32_t m_protocolVersion;
    CNonCopyOutStreamBuf* m_streamBuf;
    std::ostream* m_stream;
    bool m_ownsStream;
};

// Serialization input stream: the bytes plus the peer's protocol version.
//
// Over caller memory the stream is a byte span read in place: every read is
// one bounds check and a copy, with no standard stream in between. Over a
// caller's standard stream it goes through that stream. Both keep the same
// rules: a read past the end delivers what remains and fails the stream; once
// failed, reads deliver nothing and leave their targets as they were.
class CInStream {
public:
    // Over caller memory, which must outlive the stream.
    CInStream(const void* data, std::size_t length, uint32_t protocolVersion);
    // Over a caller's standard stream, which stays the caller's.
    CInStream(std::istream& stream, uint32_t protocolVersion);
    ~CInStream();

    CInStream(const CInStream&) = delete;
    CInStream& operator=(const CInStream&) = delete;

    // Reads one byte into *byte; on a failed or exhausted stream *byte is
    // left unchanged.
    void readByte(uint8_t* byte) {
        if (m_cur != m_end) {
            *byte = *m_cur++;
            return;
        }
        readByteSlow(byte);
    }
    void read(void* data, std::size_t count) {
        if (static_cast<std::size_t>(m_end - m_cur) >= count) {
            if (count != 0) {
                std::memcpy(data, m_cur, count);
                m_cur += count;
            }
            return;
        }
        readSlow(data, count);
    }

    // The next count bytes in place, consumed; nullptr (nothing consumed) when
    // they are not all there or the stream is not over memory. A caller that
    // gets nullptr reads through read() to keep the error rules.
    const uint8_t* take(std::size_t count) {
        if (static_cast<std::size_t>(m_end - m_cur) < count || m_cur == nullptr) return nullptr;
        const uint8_t* at = m_cur;
        m_cur += count;
        return at;
    }

    // The next count bytes in place, not consumed; nullptr when they are not
    // all there or the stream is not over memory. Lets a reader look at a
    // length or a leading byte before it decides how much to take.
    const uint8_t* peek(std::size_t count) const {
        if (static_cast<std::size_t>(m_end - m_cur) < count || m_cur == nullptr) return nullptr;
        return m_cur;
    }
    // Bytes that can be taken in place (0 over a standard stream or once
    // failed).
    std::size_t inPlaceCount() const { return static_cast<std::size_t>(m_end - m_cur); }

    // Consumes count bytes without keeping them (they are counted like any
    // other read); asking for more than remains fails the stream.
    void skip(uint64_t count);

    // Bytes delivered so far (streams over caller memory only; 0 otherwise).
    uint64_t getReadSize() const;
    // Upper bound of the bytes still to be read. Exact over caller memory and
    // over seekable standard streams; kUnknownRemaining when the stream cannot
    // tell. Wire readers check every count against it before allocating.
    uint64_t getRemainingSize() const;
    bool hasError() const { return m_stream ? standardStreamFailed() : m_failed; }
    // Marks the stream failed, as a read past the end of the data does.
    void setError();

    static constexpr uint64_t kUnknownRemaining = std::numeric_limits<uint64_t>::max();

    uint32_t m_protocolVersion;

private:
    bool standardStreamFailed() const;
    void readByteSlow(uint8_t* byte);
    void readSlow(void* data, std::size_t count);

    // Over memory: [m_begin, m_dataEnd) is the data and m_cur the next byte;
    // m_end is the end of what may still be read (m_cur once failed, so
    // that a failed stream takes the slow path). Over a standard stream all
    // four are null.
    const uint8_t* m_begin = nullptr;
    const uint8_t* m_cur = nullptr;
    const uint8_t* m_end = nullptr;
    const uint8_t* m_dataEnd = nullptr;
    bool m_failed = false;
    std::istream* m_stream = nullptr;
};

} // namespace Poker
