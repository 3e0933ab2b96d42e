#pragma once

#include <cstddef>
#include <cstdint>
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

// Input stream buffer over caller memory [p, p + n): never copies, never
// refills, counts the bytes it delivered.
class CNonCopyInStreamBuf : public std::streambuf {
public:
    CNonCopyInStreamBuf(const char* p, std::size_t n);
    ~CNonCopyInStreamBuf() override;

    uint64_t getCount() const { return m_count; }
    // Bytes not yet delivered.
    uint64_t getRemaining() const { return static_cast<uint64_t>(egptr() - gptr()); }

protected:
    std::streamsize xsgetn(char* s, std::streamsize n) override;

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
class CInStream {
public:
    // Over caller memory; owns its stream buffer and standard stream.
    CInStream(const void* data, std::size_t length, uint32_t protocolVersion);
    // Over a caller's standard stream, which stays the caller's.
    CInStream(std::istream& stream, uint32_t protocolVersion);
    ~CInStream();

    CInStream(const CInStream&) = delete;
    CInStream& operator=(const CInStream&) = delete;

    // Reads one byte into *byte; on a failed or exhausted stream *byte is
    // left unchanged.
    void readByte(uint8_t* byte);
    void read(void* data, std::size_t count);

    // Consumes count bytes without keeping them (they are counted like any
    // other read); asking for more than remains fails the stream.
    void skip(uint64_t count);

    // Bytes delivered so far (streams over caller memory only; 0 otherwise).
    uint64_t getReadSize() const;
    // Upper bound of the bytes still to be read. Exact over caller memory and
    // over seekable standard streams; kUnknownRemaining when the stream cannot
    // tell. Wire readers check every count against it before allocating.
    uint64_t getRemainingSize() const;
    bool hasError() const;
    // Marks the stream failed, as a read past the end of the data does.
    void setError();

    static constexpr uint64_t kUnknownRemaining = std::numeric_limits<uint64_t>::max();

    uint32_t m_protocolVersion;
    CNonCopyInStreamBuf* m_streamBuf;
    std::istream* m_stream;
    bool m_ownsStream;
};

} // namespace Poker
