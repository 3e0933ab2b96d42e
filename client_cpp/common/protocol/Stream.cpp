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

CNonCopyInStreamBuf::CNonCopyInStreamBuf(const char* p, std::size_t n) {
    // The get area is only read from; the standard interface wants char*.
    char* begin = const_cast<char*>(p);
    setg(begin, begin, begin + n);
}

CNonCopyInStreamBuf::~CNonCopyInStreamBuf() = default;

std::streamsize CNonCopyInStreamBuf::xsgetn(char* s, std::streamsize n) {
    const std::streamsize delivered = std::streambuf::xsgetn(s, n);
    if (delivered > 0) m_count += static_cast<uint64_t>(delivered);
    return delivered;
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
    : m_protocolVersion(protocolVersion),
      m_streamBuf(new CNonCopyInStreamBuf(static_cast<const char*>(data), length)),
      m_stream(nullptr),
      m_ownsStream(true) {
    m_stream = new std::istream(m_streamBuf);
}

CInStream::CInStream(std::istream& stream, uint32_t protocolVersion)
    : m_protocolVersion(protocolVersion), m_streamBuf(nullptr), m_stream(&stream), m_ownsStream(false) {}

CInStream::~CInStream() {
    if (m_ownsStream) delete m_stream;
    delete m_streamBuf;
}

void CInStream::readByte(uint8_t* byte) {
    char c;
    m_stream->read(&c, 1);
    if (m_stream->gcount() == 1) *byte = static_cast<uint8_t>(c);
}

void CInStream::read(void* data, std::size_t count) {
    m_stream->read(static_cast<char*>(data), static_cast<std::streamsize>(count));
}

void CInStream::skip(uint64_t count) {
    char scratch[4096];
    while (count > 0 && !hasError()) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<uint64_t>(count, sizeof scratch));
        read(scratch, chunk);
        count -= chunk;
    }
}

uint64_t CInStream::getReadSize() const {
    return m_streamBuf ? m_streamBuf->getCount() : 0;
}

uint64_t CInStream::getRemainingSize() const {
    if (m_streamBuf) return m_streamBuf->getRemaining();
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

bool CInStream::hasError() const {
    return (m_stream->rdstate() & (std::ios::badbit | std::ios::failbit | std::ios::eofbit)) != 0;
}

void CInStream::setError() {
    m_stream->setstate(std::ios::failbit | std::ios::eofbit);
}

} // namespace Poker
