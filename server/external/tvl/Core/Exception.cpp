#include "tvl/Core/Exception.h"

#include <cerrno>
#include <cstring>
#include <typeinfo>

namespace tvl {
namespace base {

EException::EException(const char* message) : m_message(message) { captureBacktrace(); }

EException::EException(const CStringUtf8& message) : m_message(message) { captureBacktrace(); }

EException::EException(const EException& other)
    : std::exception(other), m_message(other.m_message), m_backtrace(other.m_backtrace) {}

EException& EException::operator=(const EException& other) {
    std::exception::operator=(other);
    m_message = other.m_message;
    m_backtrace = other.m_backtrace;
    return *this;
}

EException::~EException() = default;

const char* EException::what() const noexcept { return m_message.c_str(); }

const CStringUtf8& EException::message() const noexcept { return m_message; }

const char* EException::getBacktrace() const noexcept {
    return m_backtrace.empty() ? nullptr : m_backtrace.c_str();
}

void EException::captureBacktrace() noexcept {
    // No stack capture on this platform: the backtrace stays empty.
}

namespace net {

ENetStatusException::ENetStatusException(const char* text, std::int32_t status)
    : ENetException(CStringUtf8(text) + errorCodeText(status)), m_status(status) {}

ENetStatusException::ENetStatusException(const CStringUtf8& text, std::int32_t status)
    : ENetException(text + errorCodeText(status)), m_status(status) {}

}  // namespace net

#if defined(__GLIBC__)
// The standard-conforming variant, which reports an unknown number as an
// error instead of writing "Unknown error" text.
extern "C" int __xpg_strerror_r(int code, char* buffer, std::size_t size);
#endif

namespace {

int describeErrorCode(int code, char* buffer, std::size_t size) {
#if defined(__GLIBC__)
    return __xpg_strerror_r(code, buffer, size);
#else
    return strerror_r(code, buffer, size);
#endif
}

}  // namespace

CStringUtf8 errorCodeText(std::int32_t code) {
    CStringUtf8 text("[errorCode=");
    text += CStringUtf8::fromInt32(code, 10);
    text += "] ";
    char buffer[1024];
    buffer[0] = '\0';
    const int result = describeErrorCode(code, buffer, sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    const char* description = buffer;
    if (result != 0 || *description == '\0') {
        text += " no description";
    } else if (CStringUtf8::isValidUtf8(description)) {
        text += description;
    } else {
        // Keep only the 7-bit part of a description in another encoding, so
        // the message stays well-formed UTF-8.
        for (const char* p = description; *p != '\0'; ++p) {
            if (static_cast<unsigned char>(*p) < 0x80) text += *p;
        }
    }
    return text;
}

std::int32_t getLastErrorCode() noexcept { return errno; }

void throwOSError(const CStringUtf8& text, std::int32_t code) {
    throw EOSError(text + ": " + errorCodeText(code));
}

void throwOSError(const char* text, std::int32_t code) { throwOSError(CStringUtf8(text), code); }

namespace {

CStringUtf8 typedReport(const CStringUtf8& context, const std::exception& e) {
    CStringUtf8 report(context);
    report += " Exception ";
    report += typeid(e).name();
    report += " caught. Message: ";
    const char* what = e.what();
    if (what != nullptr) report += what;
    return report;
}

}  // namespace

CStringUtf8 exceptionReport(const CStringUtf8& context, const EException& e) {
    CStringUtf8 report = typedReport(context, e);
    const char* backtrace = e.getBacktrace();
    if (backtrace != nullptr && *backtrace != '\0') {
        report += "\nBacktrace:\n";
        report += backtrace;
    }
    return report;
}

CStringUtf8 exceptionReport(const CStringUtf8& context, const std::exception& e) {
    if (const auto* own = dynamic_cast<const EException*>(&e)) return exceptionReport(context, *own);
    return typedReport(context, e);
}

CStringUtf8 exceptionReport(const CStringUtf8& context) {
    return context + " Unknown exception caught.";
}

}  // namespace base
}  // namespace tvl
