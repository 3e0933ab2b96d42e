#pragma once

// The exception family of the library. Every failure is thrown as a class
// derived from tvl::base::EException, which carries a UTF-8 message.

#include <cstdint>
#include <exception>

#include "tvl/Core/StringUtf8.h"

namespace tvl {
namespace base {

class EException : public std::exception {
public:
    explicit EException(const char* message);
    explicit EException(const CStringUtf8& message);
    EException(const EException& other);
    EException& operator=(const EException& other);
    ~EException() override;

    const char* what() const noexcept override;
    virtual const CStringUtf8& message() const noexcept;
    // The call stack captured at construction; this platform captures none,
    // so the result is null.
    const char* getBacktrace() const noexcept;

private:
    void captureBacktrace() noexcept;

    CStringUtf8 m_message;
    CStringUtf8 m_backtrace;
};

// Declares a class of the family that adds nothing but its own type.
#define TVL_DECLARE_EXCEPTION(Name, Base)                                  \
    class Name : public Base {                                             \
    public:                                                                \
        explicit Name(const char* message) : Base(message) {}              \
        explicit Name(const ::tvl::base::CStringUtf8& message) : Base(message) {} \
    }

TVL_DECLARE_EXCEPTION(ELogicError, EException);
TVL_DECLARE_EXCEPTION(EInvalidArgument, ELogicError);
TVL_DECLARE_EXCEPTION(EConversionException, EException);
TVL_DECLARE_EXCEPTION(EEncodingException, EException);
TVL_DECLARE_EXCEPTION(EOSError, EException);
TVL_DECLARE_EXCEPTION(EIncorrectVersionError, EException);

// Encoding errors of CStringUtf8; each always carries its fixed text.
#define TVL_DECLARE_ENCODING_EXCEPTION(Name, Text)          \
    class Name : public EEncodingException {                \
    public:                                                 \
        Name() : EEncodingException(Text) {}                \
    }

TVL_DECLARE_ENCODING_EXCEPTION(EAnsiEncodingException, "CStringUtf8: ANSI encoding error.");
TVL_DECLARE_ENCODING_EXCEPTION(EUtf8EncodingException, "CStringUtf8: UTF-8 encoding error.");
TVL_DECLARE_ENCODING_EXCEPTION(EInternalEncodingException, "CStringUtf8: Internal encoding error.");
TVL_DECLARE_ENCODING_EXCEPTION(EUcs2EncodingException, "CStringUtf8: UCS-2 encoding error.");
TVL_DECLARE_ENCODING_EXCEPTION(EUcs4EncodingException, "CStringUtf8: UCS-4 encoding error.");

#undef TVL_DECLARE_ENCODING_EXCEPTION

namespace xml {
TVL_DECLARE_EXCEPTION(EXmlException, ::tvl::base::EException);
TVL_DECLARE_EXCEPTION(EElementNotFound, EXmlException);
TVL_DECLARE_EXCEPTION(EAttributeNotFound, EXmlException);
TVL_DECLARE_EXCEPTION(EXmlPathError, EXmlException);

// Raised by any operation on an empty XML handle.
class EXmlNullNode : public EXmlException {
public:
    EXmlNullNode() : EXmlException("Access to Null Xml Node") {}
};
}  // namespace xml

namespace net {
TVL_DECLARE_EXCEPTION(ENetException, ::tvl::base::EOSError);

// A socket call that failed with a system error: the text is followed
// directly by the error-code suffix of the status, which is kept.
class ENetStatusException : public ENetException {
public:
    ENetStatusException(const char* text, std::int32_t status);
    ENetStatusException(const CStringUtf8& text, std::int32_t status);
    std::int32_t getStatus() const noexcept { return m_status; }

private:
    std::int32_t m_status;
};
}  // namespace net

namespace logging {
TVL_DECLARE_EXCEPTION(ELoggingException, ::tvl::base::EException);
}  // namespace logging

namespace config {
TVL_DECLARE_EXCEPTION(EConfigException, ::tvl::base::EException);
}  // namespace config

// "[errorCode=<code>] " followed by the system's description of the code.
CStringUtf8 errorCodeText(std::int32_t code);
// The calling thread's last system error number (errno).
std::int32_t getLastErrorCode() noexcept;
// Throws EOSError with "<text>: " and errorCodeText(code).
[[noreturn]] void throwOSError(const CStringUtf8& text, std::int32_t code);
[[noreturn]] void throwOSError(const char* text, std::int32_t code);

// The text that catch-all handlers log for a caught exception; `context`
// names where it was caught.
CStringUtf8 exceptionReport(const CStringUtf8& context, const EException& e);
CStringUtf8 exceptionReport(const CStringUtf8& context, const std::exception& e);
// For anything that is not a std::exception.
CStringUtf8 exceptionReport(const CStringUtf8& context);

}  // namespace base
}  // namespace tvl
