#pragma once

// The text of the exception a call raises, for the tests that check messages.
// Header only, like the other shared test helpers.

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// what() of the E that `call` raises. A call that raises nothing fails the
// test and gives the empty text; an exception of another kind passes through.
template <class E, class F>
std::string whatOf(F&& call) {
    try {
        call();
    } catch (const E& e) {
        return e.what();
    }
    ADD_FAILURE() << "expected exception not raised";
    return std::string();
}

}  // namespace testsupport
