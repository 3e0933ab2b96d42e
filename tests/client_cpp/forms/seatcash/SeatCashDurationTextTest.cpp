// The duration text of the seat dialogs' countdowns: whole days as "Nd ",
// then hours, minutes and seconds of two digits each; a negative value keeps
// its sign instead of reading as no time at all.

#include <gtest/gtest.h>

#include <string>

#include "common/game/TextUtils.h"

TEST(DurationText, DaysThenTwoDigitFieldsAndASignForNegativeValues) {
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {3599, "00:59:59"},
        {86399, "23:59:59"},
        {86400, "1d 00:00:00"},
        {90061, "1d 01:01:01"},
        {-1, "-00:00:01"},
        {-65, "-00:01:05"},
        {-90061, "-1d 01:01:01"},
        {2147483647, "24855d 03:14:07"},
        {-2147483647 - 1, "-24855d 03:14:08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(Poker::secondsToDurationText(c.seconds).c_str()), c.text) << c.seconds;
}
