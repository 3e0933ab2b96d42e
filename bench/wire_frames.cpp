// Frame throughput: cutting binary frames into messages (small and large
// frames) beside a plain memcpy of the same bytes in the same run, and
// WebSocket unmasking.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/protocol/Distiler.h"
#include "common/protocol/FieldDescriptor.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Stream.h"
#include "common/protocol/WSFrame.h"
#include "tvl/Net/Socket.h"

using namespace Poker;
using tvl::base::CStringUtf8;

namespace {

const uint32_t kVersion = 308;
const int32_t kBenchChat = 3501;

CMessageFactory& factory() {
    static CMessageFactory& f = []() -> CMessageFactory& {
        CMessageFactory& instance = CMessageFactory::instance();
        CFieldDescriptor* fields[] = {
            new CValueFieldDescriptor<unsigned int>("seat", "", 0, false, 0),
            new CValueFieldDescriptor<CStringUtf8>("text", "", 0, false),
        };
        instance.registerMessageType(new CMessageType(kBenchChat, "BenchChat", 2, fields));
        return instance;
    }();
    return f;
}

std::string frameOf(const CMessage& message) {
    std::ostringstream body;
    {
        COutStream stream(body, kVersion);
        message.write(stream);
    }
    const std::string bytes = body.str();
    std::string frame(4, '\0');
    const uint32_t n = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i)
        frame[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return frame + bytes;
}

// Frames of messages whose text has textBytes bytes, about totalBytes in all.
std::string framesOf(size_t textBytes, size_t totalBytes) {
    std::shared_ptr<CMessage> message = factory().createInstance(kBenchChat);
    message->getHolder<CVHolder<unsigned int>>("seat").setValue(3);
    message->getHolder<CVHolder<CStringUtf8>>("text").setValue(CStringUtf8(std::string(textBytes, 'x').c_str()));
    const std::string one = frameOf(*message);
    std::string all;
    while (all.size() + one.size() <= totalBytes)
        all += one;
    return all;
}

// Hands out a fixed byte string, as a socket with everything already arrived.
class CBytesSocket : public tvl::base::net::ISocket {
public:
    explicit CBytesSocket(const std::string& bytes) : m_bytes(bytes) {}
    void rewind() { m_pos = 0; }

    std::uint64_t recv(void* bytes, std::uint64_t length) override {
        const size_t n = std::min<size_t>(static_cast<size_t>(length), m_bytes.size() - m_pos);
        std::memcpy(bytes, m_bytes.data() + m_pos, n);
        m_pos += n;
        return n;
    }
    std::uint64_t send(const void*, std::uint64_t length) override { return length; }

    std::int32_t getHandle() const override { return 0; }
    const CStringUtf8& getRemoteAddress() override { return m_empty; }
    std::uint32_t getRemotePort() override { return 0; }
    const CStringUtf8& getLocalAddress() override { return m_empty; }
    std::uint32_t getLocalPort() override { return 0; }
    bool isBound() const override { return false; }
    void bind(const CStringUtf8&, std::uint32_t) override {}
    std::int32_t setLinger(bool, std::int32_t) override { return 0; }
    void setNonBlockMode(bool) override {}
    bool connect(const CStringUtf8&, std::uint32_t) override { return true; }
    bool checkConnect() override { return true; }
    void disconnect() override {}
    std::int32_t getLastIOReturnCode() const override { return 0; }
    std::int32_t getLastResultCode() const override { return 0; }
    void listen() override {}
    std::shared_ptr<tvl::base::net::ISocket> accept() override { return nullptr; }
    bool checkAccept() override { return true; }
    tvl::base::net::ESocketState getState() const override { return tvl::base::net::ssConnected; }
    bool isDisconnected() const override { return false; }
    bool isClosing() const override { return false; }
    bool isConnected() const override { return true; }
    bool isConnecting() const override { return false; }
    bool isIPv6() const override { return false; }
    CStringUtf8 getCompressionName() const override { return CStringUtf8(); }
    bool isDataToReadAvailable() override { return m_pos < m_bytes.size(); }

private:
    const std::string& m_bytes;
    size_t m_pos = 0;
    CStringUtf8 m_empty;
};

// state.range(0): text bytes per message.
void BM_BinaryFrameCutting(benchmark::State& state) {
    const std::string bytes = framesOf(static_cast<size_t>(state.range(0)), 1 << 20);
    CBytesSocket socket(bytes);
    CRawDistiler distiler;
    distiler.setProtocolVersion(kVersion);
    size_t messages = 0;
    for (auto _ : state) {
        socket.rewind();
        while (std::shared_ptr<CMessage> m = distiler.read(socket, nullptr)) {
            benchmark::DoNotOptimize(m.get());
            ++messages;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["messages/s"] = benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BinaryFrameCutting)->Arg(16)->Arg(1000)->Arg(60000);

// The same bytes copied with memcpy: the ceiling the cutting is measured against.
void BM_MemcpySameBytes(benchmark::State& state) {
    const std::string bytes = framesOf(static_cast<size_t>(state.range(0)), 1 << 20);
    std::vector<char> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpySameBytes)->Arg(16)->Arg(1000)->Arg(60000);

// state.range(0): payload bytes.
void BM_WebSocketUnmask(benchmark::State& state) {
    std::vector<uint8_t> payload(static_cast<size_t>(state.range(0)), 0x5A);
    const uint8_t key[4] = {0x37, 0xFA, 0x21, 0x3D};
    for (auto _ : state) {
        ws::applyMask(payload.data(), payload.size(), key);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_WebSocketUnmask)->Arg(125)->Arg(4096)->Arg(1 << 20);

}  // namespace
