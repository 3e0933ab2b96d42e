#include "TestCatalogue.h"

#include "common/protocol/Serializer.h"

namespace testcat {

using namespace Poker;
using tvl::base::CStringUtf8;

void CTestRecord::write(COutStream& stream) const {
    CSerializer<int>::instance().write(stream, &m_a);
    if (stream.m_protocolVersion >= 250)
        CSerializer<CStringUtf8>::instance().write(stream, &m_b);
}

void CTestRecord::read(CInStream& stream) {
    CSerializer<int>::instance().read(stream, &m_a);
    if (stream.m_protocolVersion >= 250)
        CSerializer<CStringUtf8>::instance().read(stream, &m_b);
}

uint64_t CTestRecord::size(uint32_t protocolVersion) const {
    return 4 + (protocolVersion >= 250 ? CSerializer<CStringUtf8>::instance().size(&m_b, protocolVersion) : 0);
}

CStringUtf8 CTestRecord::toString(uint32_t) const {
    return CStringUtf8("CTestRecord(a=") + CStringUtf8::fromInt32(m_a) + ", b=" + m_b + ")";
}

const char* const kAllKindsFields[] = {"uintField", "intField", "fundsField", "doubleField", "stringField",
                                       "byteInt",   "flag",     "record",     "records",     "ints",
                                       "uints",     "fundsList", "strings",   "password",    "nested",
                                       "newField",  "oldField"};
const std::size_t kAllKindsFieldCount = sizeof(kAllKindsFields) / sizeof(kAllKindsFields[0]);

CMessageType* makeAllKindsType(uint32_t id, const char* name) {
    const char* const* f = kAllKindsFields;
    CFieldDescriptor* fields[] = {
        new CValueFieldDescriptor<unsigned int>(f[0], "", 0, false, 7),
        new CValueFieldDescriptor<int>(f[1], "", 0, false, -1),
        new CValueFieldDescriptor<long long>(f[2], "", 0, false),
        new CValueFieldDescriptor<double>(f[3], "", 0, false),
        new CValueFieldDescriptor<CStringUtf8>(f[4], "a description", 0, false),
        new CValueAsFieldDescriptor<int, char>(f[5], "", 0, false),
        new CValueAsFieldDescriptor<bool, char>(f[6], "", 0, false),
        new CSelfFieldDescriptor<CTestRecord>(f[7], "", 0, false),
        new CVectorFieldDescriptor<CTestRecord>(f[8], "", 0, false),
        new CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>(f[9], "", 0, false),
        new CSimpleVectorFieldDescriptor<unsigned int, CListSpecificSerializer<unsigned int>>(f[10], "", 0, false),
        new CSimpleVectorFieldDescriptor<long long, CListSpecificSerializer<long long>>(f[11], "", 0, false),
        new CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>(f[12], "", 0, false),
        new CPasswordStringDescriptor(f[13], "", 0, false),
        new CMessageWrapperDescriptor(f[14], "", 0, false),
        new CValueFieldDescriptor<unsigned int>(f[15], "", 250, false, 11),
        new CValueFieldDescriptor<int>(f[16], "", 250, true, -3),
    };
    return new CMessageType(id, name, sizeof(fields) / sizeof(fields[0]), fields);
}

CMessageType* makeEmptyType(uint32_t id, const char* name) {
    return new CMessageType(id, name);
}

CMessageType* makeResultType(uint32_t id, const char* name) {
    CFieldDescriptor* fields[] = {
        new CValueFieldDescriptor<unsigned int>("srcMsgId", "", 0, false, 0),
        new CValueAsFieldDescriptor<int, char>("resultCode", "", 0, false, 0),
        new CValueFieldDescriptor<int>("resultCodeExt", "", 233, false, -1),
        new CValueFieldDescriptor<CStringUtf8>("text", "", 0, false),
    };
    return new CMessageType(id, name, 4, fields);
}

CMessageType* makeOuterType(uint32_t id, const char* name) {
    CFieldDescriptor* fields[] = {
        new CValueFieldDescriptor<unsigned int>("tableId", "", 0, false, 0),
        new CMessageWrapperDescriptor("inner", "", 0, false),
        new CValueFieldDescriptor<CStringUtf8>("after", "", 0, false),
    };
    return new CMessageType(id, name, 3, fields);
}

CMessageFactory& factory() {
    static CMessageFactory& instance = [] () -> CMessageFactory& {
        CMessageFactory& f = CMessageFactory::instance();
        f.registerMessageType(makeAllKindsType());
        f.registerMessageType(makeEmptyType());
        f.registerMessageType(makeResultType());
        f.registerMessageType(makeOuterType());
        return f;
    }();
    return instance;
}

void fillAllKinds(CMessage& m) {
    m.getHolder<CVHolder<unsigned int>>("uintField").setValue(4000000000u);
    m.getHolder<CVHolder<int>>("intField").setValue(-300);
    m.getHolder<CVHolder<long long>>("fundsField").setValue(-3000000);
    m.getHolder<CVHolder<double>>("doubleField").setValue(1.5);
    m.getHolder<CVHolder<CStringUtf8>>("stringField").setValue(CStringUtf8("h\xC3\xA9llo"));
    m.getHolder<CAsHolder<int, char>>("byteInt").setValue(-56);
    m.getHolder<CAsHolder<bool, char>>("flag").setValue(true);
    m.getHolder<CSelfHolder<CTestRecord>>("record").setValue(CTestRecord(42, "rec"));
    auto& records = m.getHolder<CVecHolder<CTestRecord, CSerializer<ISerializable>>>("records");
    records.addValue(CTestRecord(1, "one"));
    records.addValue(CTestRecord(-2, ""));
    auto& ints = m.getHolder<CVecHolder<int, CListSpecificSerializer<int>>>("ints");
    ints.addValue(1);
    ints.addValue(-1);
    m.getHolder<CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>>("uints").addValue(70000);
    auto& funds = m.getHolder<CVecHolder<long long, CListSpecificSerializer<long long>>>("fundsList");
    funds.addValue(31);
    funds.addValue(1LL << 37);
    m.getHolder<CVecHolder<CStringUtf8, CSerializer<CStringUtf8>>>("strings").setValue({CStringUtf8("x"), CStringUtf8()});
    m.getHolder<CPasswordStringHolder>("password").setValue(CStringUtf8("s3cret"));
    auto inner = factory().createInstance(kResult);
    inner->getHolder<CVHolder<CStringUtf8>>("text").setValue(CStringUtf8("inner"));
    m.getHolder<CMessageHolder>("nested").setValue(inner);
    m.getHolder<CVHolder<unsigned int>>("newField").setValue(12);
}

std::string hexOf(const ISerializable& object, uint32_t protocolVersion) {
    return hex(bytesOf(object, protocolVersion));
}

}  // namespace testcat
