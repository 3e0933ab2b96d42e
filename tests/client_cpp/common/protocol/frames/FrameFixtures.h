#pragma once

// Shared helpers of the frame tests: a scripted in-memory socket, a pair of
// connected ones, and a few message types registered with the process-wide
// factory (identifiers from 2001 on, clear of the protocol's own).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Net/Socket.h"

namespace frametest
{

enum TypeId : int32_t
{
    kChat = 2001,  // uint "seat", string "text"
    kBlank = 2002, // no fields
    kBulk = 2003,  // three strings "a", "b", "c" (for messages of any size)
};

const uint32_t kVersion = 308;

// Registers the test types once and returns the factory.
Poker::CMessageFactory& factory();

std::shared_ptr<Poker::CMessage> makeChat(uint32_t id, uint32_t seat, const char* text);
// A kBulk message whose size at kVersion is exactly `size` (at least 12).
std::shared_ptr<Poker::CMessage> makeBulk(uint32_t id, uint64_t size);
uint32_t chatSeat(const Poker::CMessage& message);
std::string chatText(const Poker::CMessage& message);

// The bytes of a message framed with its 4-byte little-endian length.
std::string frameOf(const Poker::CMessage& message);
std::string le32(uint32_t value);
std::string hex(const std::string& bytes);

// A socket over strings: recv hands out `input` in pieces of at most
// `recvChunk` bytes, send keeps at most `sendChunk` bytes per call in
// `output`.
class CScriptSocket : public tvl::base::net::ISocket
{
public:
    std::string input;
    std::string output;
    size_t readPos = 0;
    uint64_t recvChunk = UINT64_MAX;
    uint64_t sendChunk = UINT64_MAX;
    uint64_t recvCalls = 0;
    tvl::base::CStringUtf8 remoteAddress = "example.com";
    uint32_t remotePort = 8080;
    int32_t handle = 17;
    // When set, sends go to this socket's input instead of `output`.
    CScriptSocket* peer = nullptr;

    std::string unread() const { return input.substr(readPos); }

    std::int32_t getHandle() const override { return handle; }
    const tvl::base::CStringUtf8& getRemoteAddress() override { return remoteAddress; }
    std::uint32_t getRemotePort() override { return remotePort; }
    const tvl::base::CStringUtf8& getLocalAddress() override { return remoteAddress; }
    std::uint32_t getLocalPort() override { return 0; }
    bool isBound() const override { return false; }
    void bind(const tvl::base::CStringUtf8&, std::uint32_t) override {}
    std::int32_t setLinger(bool, std::int32_t) override { return 0; }
    void setNonBlockMode(bool) override {}
    bool connect(const tvl::base::CStringUtf8&, std::uint32_t) override { return true; }
    bool checkConnect() override { return true; }
    void disconnect() override {}
    std::uint64_t send(const void* bytes, std::uint64_t length) override;
    std::uint64_t recv(void* bytes, std::uint64_t length) override;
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
    tvl::base::CStringUtf8 getCompressionName() const override { return tvl::base::CStringUtf8(); }
    bool isDataToReadAvailable() override { return readPos < input.size(); }
};

// How often the text occurs in the log lines written so far (no logging
// configuration is loaded in the tests, so every line stays in the logging
// manager's start-up buffer).
size_t countInLog(const std::string& text);

// Big buffers currently taken from the pool.
uint64_t bigBuffersInUse();

} // namespace frametest
