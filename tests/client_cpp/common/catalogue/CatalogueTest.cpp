// The catalogue as a whole: every type with its fields as declared, the
// counts the catalogue is known by, names and the two shared names,
// registration and the errors of lookups.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CatalogueSupport.h"
#include "common/catalogue/Catalogue.h"
#include "common/protocol/Holder.h"
#include "common/protocol/MessageFactory.h"
#include "tvl/Core/Exception.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace catalogue_test {

using namespace Poker;
using cattest::catalogueFactory;
using tvl::base::CStringUtf8;

namespace {

struct CExpectedType {
    int32_t id;
    const char* name;
    const char* fields;
};

const CExpectedType kExpected[] = {
#include "ExpectedCatalogue.inc"
};

std::string text(const CStringUtf8& s) {
    return std::string(s.c_str(), s.size());
}

// Every registered type, in identifier order.
std::vector<const CMessageType*> allTypes() {
    std::vector<const CMessageType*> types;
    for (int32_t id = 0; id <= 0xFFFF; ++id)
        if (const CMessageType* type = catalogueFactory().findType(id))
            types.push_back(type);
    return types;
}

template <class F>
std::string errorOf(F&& call) {
    try {
        call();
    } catch (const tvl::base::ELogicError& e) {
        return e.what();
    }
    return "<no error>";
}

}  // namespace

TEST(CatalogueTypes, EveryTypeIsDeclaredWithItsFieldsInOrder) {
    std::set<int32_t> expectedIds;
    for (const CExpectedType& expected : kExpected) {
        SCOPED_TRACE(std::to_string(expected.id) + " " + expected.name);
        expectedIds.insert(expected.id);
        const CMessageType* type = catalogueFactory().findType(expected.id);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(text(type->getName()), expected.name);
        EXPECT_EQ(cattest::typeSignature(*type), expected.fields);

        auto byId = catalogueFactory().createInstance(expected.id);
        EXPECT_EQ(&byId->getType(), type);
        EXPECT_EQ(byId->getHolderCount(), type->getFieldCount());
        for (std::size_t i = 0; i < type->getFieldCount(); ++i) {
            const CFieldDescriptor& field = type->getField(i);
            EXPECT_EQ(byId->getHolderAt(i).isDeleted(), field.isDeleted());
            EXPECT_EQ(byId->getHolderAt(i).getVersion(), field.getVersion());
            // Nothing stored yet: only lists count as set (an empty list is).
            const bool list = dynamic_cast<const CVecHolderBase*>(&byId->getHolderAt(i)) != nullptr;
            EXPECT_EQ(byId->getHolderAt(i).isSet(), list) << field.getName();
            if (!field.isDeleted()) {
                EXPECT_EQ(type->getFieldIndex(field.getName()), static_cast<int32_t>(i));
            }
        }

        // By name: the type itself, except where a later type took the name.
        auto byName = catalogueFactory().createInstance(CStringUtf8(expected.name));
        const int32_t owner = expected.id == 210 ? 371 : expected.id == 568 ? 569 : expected.id;
        EXPECT_EQ(static_cast<int32_t>(byName->getType().getId()), owner);
    }
    std::set<int32_t> registeredIds;
    for (const CMessageType* type : allTypes())
        registeredIds.insert(static_cast<int32_t>(type->getId()));
    EXPECT_EQ(registeredIds, expectedIds);
}

TEST(CatalogueTypes, TheTableAgreesWithTheFactory) {
    ASSERT_EQ(catalogue::typeEntryCount(), 726u);
    ASSERT_EQ(catalogue::fieldEntryCount(), 2595u);
    const catalogue::CFieldEntry* field = catalogue::fieldEntries();
    for (std::size_t t = 0; t < catalogue::typeEntryCount(); ++t) {
        const catalogue::CTypeEntry& entry = catalogue::typeEntries()[t];
        const CMessageType* type = catalogueFactory().findType(static_cast<int32_t>(entry.id));
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(type->getFieldCount(), entry.fieldCount) << entry.name;
        for (uint32_t i = 0; i < entry.fieldCount; ++i, ++field)
            EXPECT_STREQ(type->getField(i).getName(), field->name) << entry.name;
    }
}

TEST(CatalogueCounts, TheKnownCountsHold) {
    const std::vector<const CMessageType*> types = allTypes();
    std::map<std::string, int> perKind;
    std::set<std::string> recClasses, vecClasses;
    int fields = 0, fieldless = 0, from = 0, until = 0, recFields = 0, vecFields = 0;
    uint32_t lowest = 0xFFFFFFFFu, highest = 0;
    std::size_t widest = 0;
    for (const CMessageType* type : types) {
        if (type->getFieldCount() == 0)
            ++fieldless;
        widest = std::max(widest, type->getFieldCount());
        std::set<std::string> names;
        for (std::size_t i = 0; i < type->getFieldCount(); ++i) {
            const CFieldDescriptor& field = type->getField(i);
            ++fields;
            EXPECT_TRUE(names.insert(field.getName()).second)
                << text(type->getName()) << " declares " << field.getName() << " twice";
            const std::string kind = cattest::kindCode(field);
            if (kind.compare(0, 4, "rec<") == 0) {
                ++recFields;
                recClasses.insert(kind);
            } else if (kind.compare(0, 4, "vec<") == 0) {
                ++vecFields;
                vecClasses.insert(kind);
            } else {
                ++perKind[kind];
            }
            if (field.isDeleted()) {
                ++until;
                EXPECT_NE(field.getVersion(), 0u) << field.getName();
            } else if (field.getVersion() != 0) {
                ++from;
            }
            if (field.getVersion() != 0) {
                lowest = std::min(lowest, field.getVersion());
                highest = std::max(highest, field.getVersion());
            }
        }
    }
    EXPECT_EQ(types.size(), 726u);
    EXPECT_EQ(types.back()->getId(), 776u);
    EXPECT_EQ(fieldless, 39);
    EXPECT_EQ(fields, 2595);
    EXPECT_EQ(from, 131);
    EXPECT_EQ(until, 15);
    EXPECT_EQ(lowest, 186u);
    EXPECT_EQ(highest, 308u);
    EXPECT_EQ(widest, 71u);
    EXPECT_EQ(recFields, 77);
    EXPECT_EQ(recClasses.size(), 37u);
    EXPECT_EQ(vecFields, 158);
    EXPECT_EQ(vecClasses.size(), 81u);
    const std::map<std::string, int> expectedKinds = {
        {"u32", 1149},      {"i32", 144},      {"i64", 147},      {"f64", 24},       {"str", 430},
        {"pwd", 53},        {"i8", 125},       {"bool", 209},     {"list<u32>", 37}, {"list<i32>", 27},
        {"list<i64>", 4},   {"list<str>", 4},  {"list<CClientSeat>", 1},              {"cards", 4},
        {"msg", 2},
    };
    EXPECT_EQ(perKind, expectedKinds);
}

TEST(CatalogueCounts, UnusedIdentifiersAreUnknown) {
    const std::vector<int32_t> unused = {35,  47,  56,  70,  74,  77,  147, 148, 149, 150, 208, 209, 220,
                                         221, 222, 223, 226, 233, 238, 239, 240, 241, 242, 243, 272, 273,
                                         301, 302, 303, 305, 306, 372, 373, 374, 375, 376, 377, 378, 379,
                                         380, 392, 393, 396, 404, 405, 406, 407, 408, 409, 712, 713};
    std::vector<int32_t> missing;
    for (int32_t id = 0; id <= 776; ++id)
        if (!catalogueFactory().findType(id))
            missing.push_back(id);
    EXPECT_EQ(missing, unused);
    for (int32_t id : {35, 409, 713, 777, 65535, -1}) {
        EXPECT_EQ(errorOf([&] { catalogueFactory().createInstance(id); }),
                  "CMessageFactory::createInstance. Trying create message of unknown type " + std::to_string(id));
    }
}

TEST(CatalogueNames, SharedNamesBelongToTheLaterType) {
    auto nick = catalogueFactory().createInstance(CStringUtf8("GetPlayerIdByNick"));
    EXPECT_EQ(nick->getType().getId(), 371u);
    EXPECT_TRUE(nick->getType().hasField("email"));
    auto requests = catalogueFactory().createInstance(CStringUtf8("ClubTournamentRegistrationRequestList"));
    EXPECT_EQ(requests->getType().getId(), 569u);
    EXPECT_TRUE(requests->getType().hasField("srcMsgId"));

    // The earlier types stay reachable by identifier, with their own fields.
    auto oldNick = catalogueFactory().createInstance(210);
    EXPECT_EQ(text(oldNick->getType().getName()), "GetPlayerIdByNick");
    EXPECT_TRUE(oldNick->getType().hasField("playerNick"));
    auto oldRequests = catalogueFactory().createInstance(568);
    EXPECT_EQ(text(oldRequests->getType().getName()), "ClubTournamentRegistrationRequestList");
    EXPECT_FALSE(oldRequests->getType().hasField("srcMsgId"));
}

TEST(CatalogueNames, NamesAreTakenByteForByte) {
    struct Case {
        const char* name;
        bool known;
    };
    const Case cases[] = {
        {"Start Table", true},  {"StartTable", false},    {"Server Result", true},
        {"ServerResult", false}, {"result", false},       {"Result ", false},
        {"LeaveTableWithoutUnsubsribe", true},             {"LeaveTableWithoutUnsubscribe", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CStringUtf8 name(c.name);
        EXPECT_EQ(catalogueFactory().findType(name) != nullptr, c.known);
        if (!c.known) {
            EXPECT_EQ(errorOf([&] { catalogueFactory().createInstance(name); }),
                      std::string("CMessageFactory::createInstance. Unknown message type name '") + c.name + "'");
        }
    }
    // A field name that begins with a digit is a name like any other.
    bool found = false;
    for (const CMessageType* type : allTypes())
        if (type->hasField("3bet")) {
            found = true;
            EXPECT_NO_THROW(type->getFieldIndex("3bet"));
        }
    EXPECT_TRUE(found);
}

TEST(CatalogueFields, UnknownAndDeletedFieldsRaise) {
    struct Case {
        int32_t type;
        const char* field;
        const char* error;
    };
    const Case cases[] = {
        {1, "srcmsgid", "ERROR: unknown field: Result.srcmsgid"},
        {1, "resultCodeExt ", "ERROR: unknown field: Result.resultCodeExt "},
        {2, "anything", "ERROR: unknown field: ConnectionClosed.anything"},
        {36, "tag2", "ERROR: deleted field: Register.tag2"},
        {116, "id", "ERROR: deleted field: GetUsersMoneyBalance.id"},
        {415, "moneyType", "ERROR: deleted field: SetPlayerLimits.moneyType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto message = catalogueFactory().createInstance(c.type);
        EXPECT_EQ(errorOf([&] { message->getType().getFieldIndex(c.field); }), c.error);
        EXPECT_EQ(errorOf([&] { message->getField(c.field); }), c.error);
    }
    // A deleted field is still declared, in its place.
    const CMessageType& reg = catalogueFactory().createInstance(36)->getType();
    EXPECT_TRUE(reg.hasField("tag2"));
    EXPECT_STREQ(reg.getField(24).getName(), "tag2");
}

TEST(CatalogueRegistration, AFreshFactoryStartsNumberingAtOne) {
    CMessageFactory factory;
    registerCatalogue(factory);
    EXPECT_EQ(factory.createInstance(4)->getId(), 1u);
    EXPECT_EQ(factory.createInstance(CStringUtf8("Login"))->getId(), 2u);
}

TEST(CatalogueRegistration, ADuplicateIdentifierChangesNothing) {
    CMessageFactory factory;
    registerCatalogue(factory);
    EXPECT_EQ(errorOf([&] { factory.registerMessageType(new CMessageType(1, "Duplicate")); }),
              "ERROR: Message type already exists!!!");
    EXPECT_EQ(factory.findType(CStringUtf8("Duplicate")), nullptr);
    EXPECT_EQ(text(factory.findType(1)->getName()), "Result");
    EXPECT_EQ(factory.findType(CStringUtf8("Result")), factory.findType(1));

    // The whole catalogue a second time stops at its first type.
    EXPECT_EQ(errorOf([&] { registerCatalogue(factory); }), "ERROR: Message type already exists!!!");
    EXPECT_EQ(factory.findType(CStringUtf8("Login")), factory.findType(4));
}

}  // namespace catalogue_test
