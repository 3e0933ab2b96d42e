// Feeds arbitrary bytes to the WebSocket distiller in both roles: once as the
// peer's handshake and frames, and once as frames after a valid handshake.
// Nothing may crash, read outside the input or grow beyond the pooled
// buffers; whatever the distiller sends must parse as WebSocket frames.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzFrameTypes.h"
#include "common/protocol/Distiler.h"
#include "common/protocol/MemoryBufferedFakeSocket.h"
#include "common/protocol/WSFrame.h"
#include "common/protocol/WSFrameDistiler.h"
#include "tvl/Core/Exception.h"

using namespace Poker;
using tvl::base::net::CMemoryBuffer;

namespace {

// The bytes the distiller sent after its handshake must be whole frames.
void checkFrames(const uint8_t* p, size_t n) {
    while (n > 0) {
        ws::SFrameHeader header;
        if (!ws::parseFrameHeader(p, n, header) || !ws::isFrameComplete(header, n))
            std::abort();
        const size_t total = header.headerSize + static_cast<size_t>(header.payloadLength);
        p += total;
        n -= total;
    }
}

void drive(CWSFrameDistiler& distiler, CMemoryBufferedFakeSocket& socket, const uint8_t* data, size_t size,
           size_t chunk) {
    size_t fed = 0;
    while (fed < size) {
        const size_t n = size - fed < chunk ? size - fed : chunk;
        socket.getInBuffer().compact();
        socket.appendInput(data + fed, n);
        fed += n;
        for (int guard = 0; guard < 64; ++guard) {
            std::shared_ptr<CMessage> message;
            try {
                message = distiler.read(socket, nullptr);
                if (message)
                    distiler.write(socket, message);
                if (distiler.hasDataToWrite())
                    distiler.flush(socket);
            } catch (const tvl::base::EException&) {
                // The connection resets after any failure; so do we, and stop.
                distiler.resetRead();
                return;
            }
            if (!message && !socket.isDataToReadAvailable())
                break;
        }
    }
}

std::string headerBlock(const CMemoryBuffer& out, size_t& end) {
    const std::string text(reinterpret_cast<const char*>(out.getData() + out.getReadPosition()),
                           static_cast<size_t>(out.getDataSize()));
    end = text.find("\r\n\r\n");
    end = end == std::string::npos ? 0 : end + 4;
    return text.substr(0, end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    fuzzframes::factory();
    const bool serverRole = data[0] & 1;
    const bool handshakeFirst = data[0] & 2;
    const size_t chunk = 1 + data[1] % 200u;
    data += 2;
    size -= 2;

    CWSFrameDistiler distiler(serverRole ? CWSFrameDistiler::roleServer : CWSFrameDistiler::roleClient,
                              new CRawDistiler, "fuzz");
    distiler.setProtocolVersion(308);
    CMemoryBufferedFakeSocket socket;

    if (handshakeFirst) {
        // Open the connection properly, then hand the input over as frames.
        std::string peer;
        if (serverRole) {
            peer = "GET / HTTP/1.1\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
        } else {
            distiler.flush(socket);
            size_t end = 0;
            const std::string request = headerBlock(socket.getOutBuffer(), end);
            peer = "HTTP/1.1 101 OK\r\nSec-WebSocket-Accept: " +
                   ws::computeAccept(ws::findHeader(request, "Sec-Websocket-Key")) + "\r\n\r\n";
        }
        socket.appendInput(peer.data(), peer.size());
        distiler.read(socket, nullptr);
        if (distiler.getState() != CWSFrameDistiler::stOpen)
            std::abort();
        socket.getOutBuffer().reset();
        drive(distiler, socket, data, size, chunk);
        CMemoryBuffer& out = socket.getOutBuffer();
        if (distiler.getState() == CWSFrameDistiler::stOpen || distiler.getState() == CWSFrameDistiler::stClosing)
            checkFrames(out.getData() + out.getReadPosition(), static_cast<size_t>(out.getDataSize()));
    } else {
        if (!serverRole)
            distiler.flush(socket);
        drive(distiler, socket, data, size, chunk);
    }
    return 0;
}
