#include "tvl/Core/Exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <typeinfo>

using namespace tvl::base;

namespace {

std::string systemText(int code) { return std::strerror(code); }

}  // namespace

TEST(Exception, ErrorCodeText) {
    EXPECT_EQ(std::string(errorCodeText(2).c_str()), "[errorCode=2] " + systemText(2));
    EXPECT_EQ(std::string(errorCodeText(-5).c_str()).rfind("[errorCode=-5] ", 0), 0u);
    const std::string unknown = errorCodeText(987654).c_str();
    EXPECT_EQ(unknown, "[errorCode=987654]  no description");
}

TEST(Exception, ThrowOSError) {
    try {
        throwOSError("lock mutex", 22);
        FAIL();
    } catch (const EOSError& e) {
        EXPECT_EQ(std::string(e.what()), "lock mutex: [errorCode=22] " + systemText(22));
        EXPECT_STREQ(e.message().c_str(), e.what());
    }
    errno = 13;
    EXPECT_EQ(getLastErrorCode(), 13);
}

TEST(Exception, NetStatusKeepsStatusAndAppendsSuffixDirectly) {
    const net::ENetStatusException e("CSimpleSocket::init failed", 24);
    EXPECT_EQ(std::string(e.what()), "CSimpleSocket::init failed[errorCode=24] " + systemText(24));
    EXPECT_EQ(e.getStatus(), 24);
    const net::ENetStatusException copy(e);
    EXPECT_EQ(copy.getStatus(), 24);
    EXPECT_STREQ(copy.what(), e.what());
}

TEST(Exception, FamilyTree) {
    // Each class is caught through its documented base.
    auto caughtAs = [](auto thrower, auto* base) {
        using Base = std::remove_pointer_t<decltype(base)>;
        try {
            thrower();
        } catch (const Base&) {
            return true;
        } catch (...) {
        }
        return false;
    };
    EXPECT_TRUE(caughtAs([] { throw EInvalidArgument("x"); }, static_cast<ELogicError*>(nullptr)));
    EXPECT_TRUE(caughtAs([] { throw ELogicError("x"); }, static_cast<EException*>(nullptr)));
    EXPECT_TRUE(caughtAs([] { throw EConversionException("x"); }, static_cast<EException*>(nullptr)));
    EXPECT_TRUE(caughtAs([] { throw EUtf8EncodingException(); }, static_cast<EEncodingException*>(nullptr)));
    EXPECT_TRUE(caughtAs([] { throw EUcs2EncodingException(); }, static_cast<EEncodingException*>(nullptr)));
    EXPECT_TRUE(caughtAs([] { throw EIncorrectVersionError("x"); }, static_cast<EException*>(nullptr)));
    EXPECT_TRUE(caughtAs([] { throw xml::EXmlNullNode(); }, static_cast<xml::EXmlException*>(nullptr)));
    EXPECT_TRUE(caughtAs([] { throw xml::EElementNotFound("x"); }, static_cast<xml::EXmlException*>(nullptr)));
    EXPECT_TRUE(caughtAs([] { throw xml::EAttributeNotFound("x"); }, static_cast<xml::EXmlException*>(nullptr)));
    EXPECT_TRUE(caughtAs([] { throw xml::EXmlPathError("x"); }, static_cast<xml::EXmlException*>(nullptr)));
    EXPECT_TRUE(caughtAs([] { throw net::ENetStatusException("x", 1); }, static_cast<EOSError*>(nullptr)));
    EXPECT_TRUE(caughtAs([] { throw logging::ELoggingException("x"); }, static_cast<EException*>(nullptr)));
    EXPECT_TRUE(caughtAs([] { throw config::EConfigException("x"); }, static_cast<std::exception*>(nullptr)));
    EXPECT_FALSE(caughtAs([] { throw EConversionException("x"); }, static_cast<ELogicError*>(nullptr)));

    EXPECT_STREQ(xml::EXmlNullNode().what(), "Access to Null Xml Node");
    EXPECT_STREQ(EAnsiEncodingException().what(), "CStringUtf8: ANSI encoding error.");
    EXPECT_STREQ(EUtf8EncodingException().what(), "CStringUtf8: UTF-8 encoding error.");
    EXPECT_STREQ(EInternalEncodingException().what(), "CStringUtf8: Internal encoding error.");
    EXPECT_STREQ(EUcs2EncodingException().what(), "CStringUtf8: UCS-2 encoding error.");
    EXPECT_STREQ(EUcs4EncodingException().what(), "CStringUtf8: UCS-4 encoding error.");
    EXPECT_EQ(ELogicError("given").getBacktrace(), nullptr);
}

TEST(Exception, CopiesCopyTheMessage) {
    ELogicError a(CStringUtf8("first message that is longer than the inline store"));
    ELogicError b("second");
    b = a;
    EXPECT_STREQ(b.what(), "first message that is longer than the inline store");
    EXPECT_NE(b.what(), a.what());
}

TEST(Exception, Reports) {
    const ELogicError logic("bad field");
    EXPECT_EQ(std::string(exceptionReport("Handler", logic).c_str()),
              std::string("Handler Exception ") + typeid(ELogicError).name() + " caught. Message: bad field");

    const std::runtime_error runtime("boom");
    EXPECT_EQ(std::string(exceptionReport("Loop", runtime).c_str()),
              std::string("Loop Exception ") + typeid(std::runtime_error).name() + " caught. Message: boom");

    // Caught as std::exception, the report still names the real class.
    const std::exception& asStd = logic;
    EXPECT_EQ(exceptionReport("Handler", asStd), exceptionReport("Handler", logic));

    EXPECT_EQ(exceptionReport("Thread"), CStringUtf8("Thread Unknown exception caught."));
    EXPECT_EQ(std::string(exceptionReport("X", logic).c_str()).find("\nBacktrace:\n"), std::string::npos);
}
