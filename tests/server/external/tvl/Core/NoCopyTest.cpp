#include "tvl/Core/NoCopy.h"

#include <type_traits>

#include <gtest/gtest.h>

namespace {

struct Owner : tvl::base::NoCopy {
    int handle = 7;
};

}  // namespace

TEST(NoCopy, DerivedObjectsCannotBeCopied) {
    static_assert(!std::is_copy_constructible<Owner>::value, "copy construction must be removed");
    static_assert(!std::is_copy_assignable<Owner>::value, "copy assignment must be removed");
    static_assert(std::is_default_constructible<Owner>::value, "derived objects are still constructible");
    // The base is only a base: nobody builds one of its own.
    static_assert(!std::is_default_constructible<tvl::base::NoCopy>::value, "the base has a protected constructor");
    Owner owner;
    EXPECT_EQ(owner.handle, 7);
}
