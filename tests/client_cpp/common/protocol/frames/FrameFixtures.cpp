#include "FrameFixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "common/protocol/FieldDescriptor.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Stream.h"
#include "tvl/Logging/LoggingManager.h"
#include "tvl/Net/BigBuffersPool.h"

namespace frametest
{

using namespace Poker;
using tvl::base::CStringUtf8;

CMessageFactory& factory()
{
    static CMessageFactory& instance = [] () -> CMessageFactory& {
        CMessageFactory& f = CMessageFactory::instance();
        CFieldDescriptor* chat[] = {
            new CValueFieldDescriptor<unsigned int>("seat", "", 0, false, 0),
            new CValueFieldDescriptor<CStringUtf8>("text", "", 0, false),
        };
        f.registerMessageType(new CMessageType(kChat, "TestChat", 2, chat));
        f.registerMessageType(new CMessageType(kBlank, "TestBlank"));
        CFieldDescriptor* bulk[] = {
            new CValueFieldDescriptor<CStringUtf8>("a", "", 0, false),
            new CValueFieldDescriptor<CStringUtf8>("b", "", 0, false),
            new CValueFieldDescriptor<CStringUtf8>("c", "", 0, false),
        };
        f.registerMessageType(new CMessageType(kBulk, "TestBulk", 3, bulk));
        return f;
    }();
    return instance;
}

std::shared_ptr<CMessage> makeChat(uint32_t id, uint32_t seat, const char* text)
{
    std::shared_ptr<CMessage> message = factory().createInstance(kChat);
    message->setId(id);
    message->getHolder<CVHolder<unsigned int>>("seat").setValue(seat);
    message->getHolder<CVHolder<CStringUtf8>>("text").setValue(CStringUtf8(text));
    return message;
}

namespace
{

// Bytes of a string field holding n bytes.
uint64_t stringSize(uint64_t n)
{
    return n + (n > 32767 ? 4 : 2);
}

} // namespace

std::shared_ptr<CMessage> makeBulk(uint32_t id, uint64_t size)
{
    std::shared_ptr<CMessage> message = factory().createInstance(kBulk);
    message->setId(id);
    // Pick lengths for "a" and "b" from a few sizes and let "c" take the rest;
    // a string's length prefix grows from 2 to 4 bytes past 32767, so not
    // every rest fits one string, and the next pair is tried then.
    const uint64_t total = size - 6;
    uint64_t lengths[3] = {0, 0, 0};
    bool found = false;
    const uint64_t choices[] = {2000000, 1000000, 40000, 0};
    for (uint64_t la : choices)
    {
        for (uint64_t lb : choices)
        {
            if (found || stringSize(la) + stringSize(lb) + 2 > total)
                continue;
            const uint64_t rest = total - stringSize(la) - stringSize(lb);
            for (uint64_t lc : {rest - 2, rest >= 4 ? rest - 4 : rest - 2})
            {
                if (!found && lc <= 2000000 && stringSize(lc) == rest)
                {
                    lengths[0] = la;
                    lengths[1] = lb;
                    lengths[2] = lc;
                    found = true;
                }
            }
        }
    }
    if (!found)
        throw std::logic_error("makeBulk: no field lengths for this size");
    const char* names[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i)
    {
        message->getHolder<CVHolder<CStringUtf8>>(names[i])
            .setValue(CStringUtf8(std::string(size_t(lengths[i]), char('a' + i)).c_str()));
    }
    return message;
}

uint32_t chatSeat(const CMessage& message)
{
    return message.getHolder<CVHolder<unsigned int>>("seat").getValue();
}

std::string chatText(const CMessage& message)
{
    return message.getHolder<CVHolder<CStringUtf8>>("text").getValue().c_str();
}

std::string le32(uint32_t value)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = char((value >> (8 * i)) & 0xFF);
    return s;
}

std::string frameOf(const CMessage& message)
{
    std::ostringstream body;
    {
        COutStream stream(body, kVersion);
        message.write(stream);
    }
    const std::string bytes = body.str();
    return le32(uint32_t(bytes.size())) + bytes;
}

std::string hex(const std::string& bytes)
{
    std::string out;
    char cell[4];
    for (unsigned char c : bytes)
    {
        std::snprintf(cell, sizeof(cell), "%02x", c);
        out += cell;
    }
    return out;
}

std::uint64_t CScriptSocket::send(const void* bytes, std::uint64_t length)
{
    const uint64_t n = std::min(length, sendChunk);
    std::string& target = peer ? peer->input : output;
    target.append(static_cast<const char*>(bytes), size_t(n));
    return n;
}

std::uint64_t CScriptSocket::recv(void* bytes, std::uint64_t length)
{
    ++recvCalls;
    const uint64_t n = std::min<uint64_t>({length, recvChunk, uint64_t(input.size() - readPos)});
    std::memcpy(bytes, input.data() + readPos, size_t(n));
    readPos += size_t(n);
    return n;
}

size_t countInLog(const std::string& text)
{
    const std::string log = tvl::base::logging::CLoggingManager::instance().getStartupBufferText().c_str();
    size_t count = 0;
    for (size_t pos = log.find(text); pos != std::string::npos; pos = log.find(text, pos + 1))
        ++count;
    return count;
}

uint64_t bigBuffersInUse()
{
    uint64_t allocated = 0;
    uint64_t inUse = 0;
    tvl::base::net::CBigBuffersPool::instance().getCounters(allocated, inUse);
    return inUse;
}

} // namespace frametest
