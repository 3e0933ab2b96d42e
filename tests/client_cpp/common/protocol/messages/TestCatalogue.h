#pragma once

// A small catalogue of test message types with every kind of field, and the
// helpers the message tests share. Type identifiers start at 1000 so that
// they never meet the protocol's own types in the process-wide factory.

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/protocol/FieldDescriptor.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Stream.h"
#include "WireBytes.h"

namespace testcat {

// A record with a field that only exists from protocol 250 on, so that its
// size depends on the version like real records do.
class CTestRecord : public Poker::ISerializable {
public:
    CTestRecord() = default;
    CTestRecord(int a, const char* b) : m_a(a), m_b(b) {}

    void write(Poker::COutStream& stream) const override;
    void read(Poker::CInStream& stream) override;
    uint64_t size(uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(uint32_t protocolVersion) const override;

    int m_a = 0;
    tvl::base::CStringUtf8 m_b;
};

enum TestTypeId : int32_t {
    kAllKinds = 1001,
    kEmpty = 1002,
    kResult = 1003,
    kOuter = 1004,
};

// Field names of kAllKinds, in field order.
extern const char* const kAllKindsFields[];
extern const std::size_t kAllKindsFieldCount;

// Builders of fresh types (the caller, usually a factory, takes ownership).
Poker::CMessageType* makeAllKindsType(uint32_t id = kAllKinds, const char* name = "TestAllKinds");
Poker::CMessageType* makeEmptyType(uint32_t id = kEmpty, const char* name = "TestEmpty");
Poker::CMessageType* makeResultType(uint32_t id = kResult, const char* name = "TestResult");
Poker::CMessageType* makeOuterType(uint32_t id = kOuter, const char* name = "TestOuter");

// The process-wide factory with the test types registered (once).
Poker::CMessageFactory& factory();

// Sets every live field of a kAllKinds message to a value other than its
// default; the nested field gets a kResult message.
void fillAllKinds(Poker::CMessage& message);

// The bytes that an object writes at a protocol version, and hex texts.
using wirebytes::bytesOf;
using wirebytes::hex;
using wirebytes::unhex;
std::string hexOf(const Poker::ISerializable& object, uint32_t protocolVersion);

class CTestSession : public Poker::IMessageSession {
public:
    CTestSession(uint32_t sessionId, uint32_t srid) : m_srid(srid) { sid = sessionId; }
    uint32_t getSrid() const override { return m_srid; }

private:
    uint32_t m_srid;
};

}  // namespace testcat

namespace Poker {
POKER_FIELD_TYPE_NAME("CTestRecord", CSelfFieldDescriptor<testcat::CTestRecord>);
POKER_FIELD_TYPE_NAME("CTestRecordList", CVectorFieldDescriptor<testcat::CTestRecord>);
}  // namespace Poker
