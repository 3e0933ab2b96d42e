// Messages of the catalogue on the wire: exact bytes of the main-road
// messages, the version gates of every type, defaults of fields that a
// peer's version leaves out, masked passwords and nested messages.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CatalogueSupport.h"
#include "common/catalogue/Catalogue.h"
#include "common/protocol/Holder.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace catalogue_wire_test {

using namespace Poker;
using cattest::bytesOf;
using cattest::catalogueFactory;
using cattest::hex;
using cattest::unhex;
using tvl::base::CStringUtf8;

namespace {

std::string text(const CStringUtf8& s) {
    return std::string(s.c_str(), s.size());
}

template <class T>
void set(CMessage& message, const char* field, const T& value) {
    message.getHolder<CVHolder<T>>(field).setValue(value);
}

// Reads a whole message body (type identifier first) through the catalogue.
std::shared_ptr<CMessage> readBack(const std::string& wire, uint32_t version, uint64_t* left = nullptr) {
    CInStream in(wire.data(), wire.size(), version);
    auto message = catalogueFactory().readMessage(nullptr, in);
    EXPECT_FALSE(in.hasError());
    if (left)
        *left = in.getRemainingSize();
    return message;
}

}  // namespace

TEST(CatalogueWire, MainRoadMessagesHaveTheirExactBytes) {
    struct Case {
        const char* what;
        int32_t type;
        uint32_t version;
        std::function<void(CMessage&)> fill;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"Login", 4, 308,
         [](CMessage& m) {
             set(m, "login", CStringUtf8("bob"));
             set(m, "password", CStringUtf8("pw"));
             set(m, "tfaType", 2);
         },
         "04 00 07 00 00 00 03 00 62 6F 62 02 00 70 77 00 00 00 00 02"},
        {"Result before the extended code", 1, 232,
         [](CMessage& m) {
             set(m, "srcMsgId", 5u);
             set(m, "resultCode", 2);
             set(m, "text", CStringUtf8("42"));
         },
         "01 00 07 00 00 00 05 00 00 00 02 02 00 34 32"},
        {"Result with the extended code at its default", 1, 233,
         [](CMessage& m) {
             set(m, "srcMsgId", 5u);
             set(m, "resultCode", 2);
             set(m, "text", CStringUtf8("42"));
         },
         "01 00 07 00 00 00 05 00 00 00 02 FF FF FF FF 02 00 34 32"},
        {"Result with a negative one-byte code", 1, 308,
         [](CMessage& m) {
             set(m, "resultCode", -3);
             set(m, "resultCodeExt", 258);
         },
         "01 00 07 00 00 00 00 00 00 00 FD 02 01 00 00 00 00"},
        {"ServerVersion", 669, 0,
         [](CMessage& m) {
             set(m, "version", CStringUtf8("1.2"));
             set(m, "protocolVersion", 308u);
         },
         "9D 02 07 00 00 00 03 00 31 2E 32 34 01 00 00"},
        {"ClientVersion", 6, 0,
         [](CMessage& m) {
             set(m, "clientVersion", CStringUtf8("9"));
             set(m, "protocolVersion", 308u);
         },
         "06 00 07 00 00 00 01 00 39 00 00 34 01 00 00 00 00"},
        {"TablesList with no tables", 24, 308, [](CMessage& m) { set(m, "srcMsgId", 0x01020304u); },
         "18 00 07 00 00 00 04 03 02 01 00 00"},
        {"Logout", 5, 308, [](CMessage&) {}, "05 00 07 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto message = catalogueFactory().createInstance(c.type);
        message->setId(7);
        c.fill(*message);
        const std::string wire = bytesOf(*message, c.version);
        EXPECT_EQ(hex(wire), c.bytes);
        EXPECT_EQ(message->size(c.version), wire.size());
        uint64_t left = 1;
        auto back = readBack(unhex(c.bytes), c.version, &left);
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(hex(bytesOf(*back, c.version)), c.bytes);
    }
}

TEST(CatalogueWire, GameStateWithEmptyListsIsItsStateThenTheRest) {
    auto message = catalogueFactory().createInstance(22);
    message->setId(0x0A0B0C0D);
    set(*message, "fastFoldRealTableId", 9u);
    // The game state writes itself; around it the layout is fixed.
    const std::string state = bytesOf(message->getHolderAt(0), 308);
    const std::string wire = bytesOf(*message, 308);
    EXPECT_EQ(hex(wire), hex(unhex("16 00 0D 0C 0B 0A") + state + unhex("00 00 09 00 00 00")));
    EXPECT_EQ(message->size(308), wire.size());
}

TEST(CatalogueWire, GatesDecideWhichFieldsTravel) {
    struct Case {
        int32_t type;
        uint32_t version;
        std::vector<const char*> onWire;  // the fields on the wire, in order
    };
    const Case cases[] = {
        {1, 0, {"srcMsgId", "resultCode", "text"}},
        {1, 232, {"srcMsgId", "resultCode", "text"}},
        {1, 233, {"srcMsgId", "resultCode", "resultCodeExt", "text"}},
        {61, 217, {"tableId", "returnFunds", "moneyType", "playerId", "reasonType", "playerEntryIdx",
                   "tbtLeaveMethod", "recoveryServerId"}},
        {61, 218, {"tableId", "returnFunds", "moneyType", "playerId", "reasonType", "playerEntryIdx",
                   "tbtLeaveMethod", "recoveryServerId", "recoverySlotId"}},
        {61, 227, {"tableId", "returnFunds", "moneyType", "playerId", "reasonType", "playerEntryIdx",
                   "tbtLeaveMethod", "recoveryServerId", "recoverySlotId", "sumBetAmount"}},
        // A deleted field travels only to peers older than its version.
        {415, 303, {"playerId", "playerLimits", "moneyType"}},
        {415, 304, {"playerLimits"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.version));
        auto message = catalogueFactory().createInstance(c.type);
        std::vector<std::string> travelling;
        for (std::size_t i = 0; i < message->getHolderCount(); ++i)
            if (message->getHolderAt(i).isPresent(c.version))
                travelling.push_back(message->getType().getField(i).getName());
        EXPECT_EQ(travelling, std::vector<std::string>(c.onWire.begin(), c.onWire.end()));
    }
}

TEST(CatalogueWire, RegisterCarriesItsDefaultsAndItsRetiredField) {
    auto message = catalogueFactory().createInstance(36);
    const CMessageType& type = message->getType();
    const auto gender = static_cast<std::size_t>(type.getFieldIndex("gender"));
    const auto tfaType = static_cast<std::size_t>(type.getFieldIndex("tfaType"));
    EXPECT_EQ(hex(bytesOf(message->getHolderAt(gender), 308)), "20");
    EXPECT_EQ(hex(bytesOf(message->getHolderAt(tfaType), 308)), "5F");

    // tag2 (an empty text, two bytes) goes to peers below 299; attributes
    // only from 299 on.
    const CHolder& tag2 = message->getHolderAt(24);
    const auto attributes = static_cast<std::size_t>(type.getFieldIndex("attributes"));
    EXPECT_EQ(tag2.size(298), 2u);
    EXPECT_EQ(tag2.size(299), 0u);
    EXPECT_EQ(message->getHolderAt(attributes).size(298), 0u);
    EXPECT_EQ(message->size(298) - 2, message->size(299) - message->getHolderAt(attributes).size(299));
}

TEST(CatalogueWire, AFieldLeftOutByTheVersionKeepsItsDefault) {
    auto sent = catalogueFactory().createInstance(1);
    set(*sent, "resultCodeExt", 77);
    set(*sent, "text", CStringUtf8("x"));
    auto back = readBack(bytesOf(*sent, 232), 232);
    EXPECT_EQ(back->getHolder<CVHolder<int>>("resultCodeExt").getValue(), -1);
    EXPECT_TRUE(back->getField("resultCodeExt").isSet());
    EXPECT_EQ(text(back->getHolder<CVHolder<CStringUtf8>>("text").getValue()), "x");
}

// Every type, filled with values other than its defaults, written and read
// back at every version around each of its gates: the size matches the
// bytes, the reader takes exactly those bytes, fields on the wire come back
// and fields off the wire keep their defaults.
TEST(CatalogueWire, EveryTypeRoundTripsAroundItsGates) {
    cattest::ensureProcessFactoryHasCatalogue();
    const catalogue::CTypeEntry* types = catalogue::typeEntries();
    for (std::size_t t = 0; t < catalogue::typeEntryCount(); ++t) {
        const int32_t id = static_cast<int32_t>(types[t].id);
        auto sent = catalogueFactory().createInstance(id);
        cattest::fillMessage(*sent, static_cast<uint32_t>(t));
        auto fresh = catalogueFactory().createInstance(id);

        std::set<uint32_t> versions = {0u, 308u, 0xFFFFFFFFu};
        for (std::size_t i = 0; i < sent->getHolderCount(); ++i) {
            const uint32_t v = sent->getType().getField(i).getVersion();
            if (v != 0)
                versions.insert({v - 1, v, v + 1});
        }
        for (uint32_t version : versions) {
            SCOPED_TRACE(text(sent->getType().getName()) + " at " + std::to_string(version));
            const std::string wire = bytesOf(*sent, version);
            ASSERT_EQ(sent->size(version), wire.size());
            uint64_t left = 1;
            auto back = readBack(wire, version, &left);
            ASSERT_EQ(left, 0u);
            EXPECT_EQ(back->getId(), sent->getId());
            EXPECT_EQ(bytesOf(*back, version), wire);
            for (std::size_t i = 0; i < sent->getHolderCount(); ++i) {
                const CFieldDescriptor& field = sent->getType().getField(i);
                const bool onWire = field.isDeleted() ? field.getVersion() > version : field.getVersion() <= version;
                // A field on the wire is compared in its form at this version
                // (records may carry versioned parts of their own); one off
                // the wire must be untouched, in its full form.
                if (onWire) {
                    EXPECT_EQ(bytesOf(back->getHolderAt(i), version), bytesOf(sent->getHolderAt(i), version))
                        << field.getName() << " on the wire";
                } else {
                    EXPECT_EQ(cattest::holderBytes(back->getHolderAt(i)), cattest::holderBytes(fresh->getHolderAt(i)))
                        << field.getName() << " off the wire";
                }
            }
        }
    }
}

TEST(CatalogueWire, PasswordsPrintMasked) {
    auto login = catalogueFactory().createInstance(4);
    set(*login, "login", CStringUtf8("bob"));
    set(*login, "password", CStringUtf8("hunter2"));
    set(*login, "tfaAuth", CStringUtf8("x"));
    const std::string printed = text(login->toString(308));
    EXPECT_NE(printed.find("\n  password=***"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\n  oldAuth=\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\n  tfaAuth=***"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("hunter2"), std::string::npos) << printed;

    // Every password field of the catalogue hides whatever it holds.
    int passwords = 0;
    for (std::size_t t = 0; t < catalogue::typeEntryCount(); ++t) {
        auto message = catalogueFactory().createInstance(static_cast<int32_t>(catalogue::typeEntries()[t].id));
        cattest::fillMessage(*message, 1);
        for (std::size_t i = 0; i < message->getHolderCount(); ++i) {
            if (cattest::kindCode(message->getType().getField(i)) != "pwd")
                continue;
            ++passwords;
            EXPECT_EQ(text(message->getHolderAt(i).toString(308)), "***")
                << text(message->getType().getName()) << "." << message->getType().getField(i).getName();
        }
    }
    EXPECT_EQ(passwords, 53);
}

TEST(CatalogueWire, ANestedMessageIsNeededToWriteOrSize) {
    cattest::ensureProcessFactoryHasCatalogue();
    for (int32_t type : {721, 722}) {
        SCOPED_TRACE(type);
        auto wrapper = catalogueFactory().createInstance(type);
        EXPECT_THROW(bytesOf(*wrapper, 308), tvl::base::ELogicError);
        EXPECT_THROW(wrapper->size(308), tvl::base::ELogicError);
    }

    auto inner = catalogueFactory().createInstance(1);
    inner->setId(3);
    set(*inner, "text", CStringUtf8("ok"));
    auto wrapper = catalogueFactory().createInstance(721);
    wrapper->setId(2);
    set(*wrapper, "frontEndClientSessionId", 6u);
    wrapper->getHolder<CMessageHolder>("payload").setValue(inner);
    const std::string wire = bytesOf(*wrapper, 232);
    EXPECT_EQ(hex(wire), "D1 02 02 00 00 00 06 00 00 00 01 00 03 00 00 00 00 00 00 00 00 02 00 6F 6B");
    EXPECT_EQ(wrapper->size(232), wire.size());
    auto back = readBack(wire, 232);
    auto payload = back->getHolder<CMessageHolder>("payload").getValue();
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(text(payload->getType().getName()), "Result");
    EXPECT_EQ(text(payload->getHolder<CVHolder<CStringUtf8>>("text").getValue()), "ok");
}

}  // namespace catalogue_wire_test
