#include "common/protocol/Stream.h"

#include <algorithm>

namespace Poker {

CNonCopyOutStreamBuf::CNonCopyOutStreamBuf(char* p, std::size_t n) {
    setp(p, p + n);
}

CNonCopyOutStreamBuf::~CNonCopyOutStreamBuf() = default;

std::streamsize CNonCopyOutStreamBuf::xsputn(const char* s, std::streamsize n) {
    const std::streamsize taken = std::streambuf::xsputn(s, n);
    if (taken > 0) m_count += static_cast<uint64_t>(taken);
    return taken;
}

// ---------------------------------------------------------------------------

COutStream::COutStream(void* data, std::size_t length, uint32_t protocolVersion)
    : m_protocolVersion(protocolVersion),
      m_streamBuf(new CNonCopyOutStreamBuf(static_cast<char*>(data), length)),
      m_stream(nullptr),
      m_ownsStream(true) {
    m_stream = new std::ostream(m_streamBuf);
}

COutStream::COutStream(std::ostream& stream, uint32_t protocolVersion)
    : m_protocolVersion(protocolVersion), m_streamBuf(nullptr), m_stream(&stream), m_ownsStream(false) {}

COutStream::~COutStream() {
    if (m_ownsStream) delete m_stream;
    delete m_streamBuf;
}

void COutStream::writeByte(uint8_t byte) {
    const char c = static_cast<char>(byte);
    m_stream->write(&c, 1);
}

void COutStream::write(const void* data, std::size_t count) {
    m_stream->write(static_cast<const char*>(data), static_cast<std::streamsize>(count));
}

uint64_t COutStream::getWrittenSize() const {
    return m_streamBuf ? m_streamBuf->getCount() : 0;
}

bool COutStream::hasError() const {
    return (m_stream->rdstate() & (std::ios::badbit | std::ios::failbit | std::ios::eofbit)) != 0;
}

// ---------------------------------------------------------------------------

CInStream::CInStream(const void* data, std::size_t length, uint32_t protocolVersion)
    : m_protocolVersion(protocolVersion) {
    // An empty span still gets a non-null position, so that take() can tell
    // memory from a standard stream.
    static const uint8_t kNoData = 0;
    m_begin = length == 0 || data == nullptr ? &kNoData : static_cast<const uint8_t*>(data);
    m_cur = m_begin;
    m_end = m_begin + (data == nullptr ? 0 : length);
    m_dataEnd = m_end;
}

CInStream::CInStream(std::istream& stream, uint32_t protocolVersion)
    : m_protocolVersion(protocolVersion), m_stream(&stream) {}

CInStream::~CInStream() = default;

void CInStream::readByteSlow(uint8_t* byte) {
    if (m_stream) {
        char c;
        m_stream->read(&c, 1);
        if (m_stream->gcount() == 1) *byte = static_cast<uint8_t>(c);
        return;
    }
    // Over memory the fast path only misses at the end or once failed.
    setError();
}

void CInStream::readSlow(void* data, std::size_t count) {
    if (m_stream) {
        m_stream->read(static_cast<char*>(data), static_cast<std::streamsize>(count));
        return;
    }
    if (m_failed) return;
    // A short read delivers what remains, then fails.
    const std::size_t available = static_cast<std::size_t>(m_dataEnd - m_cur);
    if (available != 0) std::memcpy(data, m_cur, available);
    m_cur = m_dataEnd;
    setError();
}

void CInStream::skip(uint64_t count) {
    if (m_stream) {
        char scratch[4096];
        while (count > 0 && !hasError()) {
            const std::size_t chunk = static_cast<std::size_t>(std::min<uint64_t>(count, sizeof scratch));
            read(scratch, chunk);
            count -= chunk;
        }
        return;
    }
    if (m_failed) return;
    const uint64_t available = static_cast<uint64_t>(m_dataEnd - m_cur);
    if (count <= available) {
        m_cur += count;
        return;
    }
    m_cur = m_dataEnd;
    setError();
}

uint64_t CInStream::getReadSize() const {
    return m_stream ? 0 : static_cast<uint64_t>(m_cur - m_begin);
}

uint64_t CInStream::getRemainingSize() const {
    if (!m_stream) return static_cast<uint64_t>(m_dataEnd - m_cur);
    if (!*m_stream) return 0;
    std::streambuf* buf = m_stream->rdbuf();
    if (!buf) return 0;
    const std::streampos here = buf->pubseekoff(0, std::ios::cur, std::ios::in);
    if (here == std::streampos(-1)) return kUnknownRemaining;
    const std::streampos end = buf->pubseekoff(0, std::ios::end, std::ios::in);
    buf->pubseekpos(here, std::ios::in);
    if (end == std::streampos(-1) || end < here) return kUnknownRemaining;
    return static_cast<uint64_t>(end - here);
}

bool CInStream::standardStreamFailed() const {
    return (m_stream->rdstate() & (std::ios::badbit | std::ios::failbit | std::ios::eofbit)) != 0;
}

void CInStream::setError() {
    if (m_stream) {
        m_stream->setstate(std::ios::failbit | std::ios::eofbit);
        return;
    }
    m_failed = true;
    m_end = m_cur;
}

} // namespace Poker
