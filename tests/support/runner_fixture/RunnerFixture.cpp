// A test program whose cases misbehave on purpose, for the tests of the test
// runner (tests/support/run_gtest.py). It is no test of its own: CTest never
// runs it, the runner's tests pick its cases with --gtest_filter.

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/stat.h>

namespace {

TEST(Fixture, Passes) { EXPECT_EQ(2, 1 + 1); }

TEST(Fixture, Fails) { EXPECT_EQ(3, 1 + 1) << "meant to fail"; }

TEST(Fixture, Skips) { GTEST_SKIP() << "meant to skip"; }

TEST(Fixture, Crashes) {
    std::fflush(stdout);
    std::raise(SIGSEGV);
}

TEST(Fixture, UsesFreedMemory) {
    int* values = new int[4];
    delete[] values;
    volatile int* stale = values;
    EXPECT_EQ(0, stale[1]);
}

int overflowing(volatile int value) { return value + 1; }

TEST(Fixture, OverflowsASignedInt) { EXPECT_NE(0, overflowing(INT_MAX)); }

TEST(Fixture, Hangs) {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

int* g_kept = nullptr;

TEST(Fixture, Leaks) {
    // Held until the case ends, then dropped: unreachable at exit.
    g_kept = new int[16];
    g_kept[0] = 1;
    g_kept = nullptr;
}

// Fails its first run only: with --gtest_repeat a flaky case.
TEST(Fixture, FailsOnce) {
    static int runs = 0;
    EXPECT_GT(++runs, 1) << "meant to fail the first time";
}

TEST(Fixture, AlsoPasses) { EXPECT_TRUE(true); }

// A suite whose tear-down never ends: a hang outside any case.
class HangingTearDown : public ::testing::Test {
public:
    static void TearDownTestSuite() {
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
};

TEST_F(HangingTearDown, Passes) { EXPECT_TRUE(true); }

// Set by a case, seen by a later death test only if its child is a fork of
// this process rather than a new run of the program.
bool g_leftBehind = false;

TEST(Fixture, LeavesStateBehind) { g_leftBehind = true; }

TEST(FixtureDeathTest, ChildStartsClean) { EXPECT_EXIT(std::_Exit(g_leftBehind ? 1 : 0), ::testing::ExitedWithCode(0), ""); }

TEST(FixtureDeathTest, DiesAsExpected) { EXPECT_DEATH(std::abort(), ""); }

TEST(FixtureDeathTest, ExitsAsExpected) { EXPECT_EXIT(std::_Exit(3), ::testing::ExitedWithCode(3), ""); }

}  // namespace

// With TVL_FIXTURE_REFUSE_ONCE naming a file that does not exist yet, the
// first start makes the file and fails the way Qt does when the X server
// refuses its connection; the next start runs normally.
int main(int argc, char** argv) {
    const char* flag = std::getenv("TVL_FIXTURE_REFUSE_ONCE");
    struct stat info {};
    if (flag != nullptr && *flag != '\0' && stat(flag, &info) != 0) {
        if (std::FILE* file = std::fopen(flag, "w")) std::fclose(file);
        std::fprintf(stderr, "qt.qpa.xcb: could not connect to display :99\n");
        std::abort();
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // With TVL_FIXTURE_LEAK_CHECK_FAILS naming a file that does not exist
    // yet (or "always"), the program ends the way it does when the leak
    // checker's own tracer crashes at exit: its cases done, no leak reported.
    const char* leakCheck = std::getenv("TVL_FIXTURE_LEAK_CHECK_FAILS");
    if (result == 0 && leakCheck != nullptr && *leakCheck != '\0' &&
        (std::string(leakCheck) == "always" || stat(leakCheck, &info) != 0)) {
        if (std::string(leakCheck) != "always")
            if (std::FILE* file = std::fopen(leakCheck, "w")) std::fclose(file);
        std::fprintf(stderr, "Tracer caught signal 11: addr=0x90b0 pc=0x55acbd72cefa sp=0x7f9fd12a0d40\n"
                             "==1365==LeakSanitizer has encountered a fatal error.\n");
        return 1;
    }
    return result;
}
