// The test runner (tests/support/run_gtest.py) on a program whose cases pass,
// fail, crash, trip the sanitizers, hang and leak on purpose: what it counts,
// which case it blames, and that it runs the cases left after a crash.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string programDir() {
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    std::string exe(path.data(), length > 0 ? static_cast<size_t>(length) : 0);
    return exe.substr(0, exe.rfind('/'));
}

std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The runner's output indented, so that the program's own progress lines
// inside a failure message are not read as this program's by the runner
// that runs it.
std::string indented(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) out += "  | " + line + "\n";
    return out;
}

struct Outcome {
    int status = -1;
    std::string output;
    std::string counts;  // first line of the results file
    std::vector<std::string> failures;  // "case\twhy" lines
};

class RunGtestTest : public ::testing::Test {
protected:
    // Runs the fixture program through the runner with `environment`
    // ("NAME=value ...") and `runnerFlags` before the program's `programFlags`.
    Outcome run(const std::string& environment, const std::string& runnerFlags, const std::string& programFlags) {
        const std::string runner = std::string(TVL_SOURCE_DIR) + "/tests/support/run_gtest.py";
        const std::string fixture = programDir() + "/runner_fixture";
        const std::string results = m_dir.path().toStdString() + "/results";
        // The sanitizer options are the test command's, whatever this
        // program was started with; GoogleTest's own variables are cleared.
        const std::string command =
            "env -u GTEST_FILTER -u GTEST_SHUFFLE -u GTEST_REPEAT -u GTEST_OUTPUT -u GTEST_DEATH_TEST_STYLE "
            "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 "
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 " +
            environment + " " + quoted(TVL_PYTHON) + " " + quoted(runner) + " --name fixture --results " + quoted(results) + " " + runnerFlags +
            " -- " + quoted(fixture) + " " + programFlags + " 2>&1";
        Outcome outcome;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "cannot start " << command;
            return outcome;
        }
        std::array<char, 4096> buffer{};
        size_t got = 0;
        while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.output.append(buffer.data(), got);
        const int status = pclose(pipe);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream file(results + "/fixture.txt");
        std::getline(file, outcome.counts);
        std::string line;
        while (std::getline(file, line)) outcome.failures.push_back(line);
        return outcome;
    }

    QTemporaryDir m_dir;
};

bool blames(const Outcome& outcome, const std::string& testCase, const std::string& why) {
    for (const std::string& line : outcome.failures)
        if (line.rfind(testCase + "\t", 0) == 0 && line.find(why) != std::string::npos) return true;
    return false;
}

TEST_F(RunGtestTest, CountsCasesThatPassFailAndSkip) {
    const Outcome outcome = run("", "", "--gtest_filter=Fixture.Passes:Fixture.Fails:Fixture.Skips");
    EXPECT_EQ(1, outcome.status) << indented(outcome.output);
    EXPECT_EQ("1 1 1", outcome.counts);
    EXPECT_TRUE(blames(outcome, "Fixture.Fails", "failed")) << indented(outcome.output);
    // GoogleTest's own report of the failing case reaches the log.
    EXPECT_NE(std::string::npos, outcome.output.find("[  FAILED  ] Fixture.Fails")) << indented(outcome.output);
}

TEST_F(RunGtestTest, ACaseRunTwiceCountsOnceAndAsFailedIfEitherRunFailed) {
    const Outcome outcome = run("", "", "--gtest_repeat=2 --gtest_filter=Fixture.Passes:Fixture.FailsOnce");
    EXPECT_EQ(1, outcome.status) << indented(outcome.output);
    EXPECT_EQ("1 1 0", outcome.counts) << indented(outcome.output);
    EXPECT_TRUE(blames(outcome, "Fixture.FailsOnce", "failed")) << indented(outcome.output);
}

TEST_F(RunGtestTest, AProgramWhoseCasesAllPassSucceeds) {
    const Outcome outcome = run("", "",
                                "--gtest_filter=Fixture.Passes:Fixture.AlsoPasses:"
                                "FixtureDeathTest.DiesAsExpected:FixtureDeathTest.ExitsAsExpected");
    EXPECT_EQ(0, outcome.status) << indented(outcome.output);
    EXPECT_EQ("4 0 0", outcome.counts) << indented(outcome.output);
    EXPECT_TRUE(outcome.failures.empty());
}

// A case that ends the program fails alone, is named with what ended it, and
// the cases after it still run (also in a shuffled order, and with the
// filter given in the environment).
struct EndingCase {
    const char* name;
    const char* testCase;
    const char* why;
    bool needsSanitizers;
    const char* environment;
    const char* runnerFlags;
};

class RunGtestEndingTest : public RunGtestTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RunGtestEndingTest, BlamesTheCaseAndRunsTheRest) {
    const EndingCase& c = GetParam();
    if (c.needsSanitizers && !kSanitized) GTEST_SKIP() << "needs the sanitizer build";
    const std::string filter = std::string("Fixture.Passes:") + c.testCase + ":Fixture.AlsoPasses:Fixture.Fails";
    const bool inEnvironment = std::string(c.environment).find("GTEST_FILTER") != std::string::npos;
    const Outcome outcome = run(std::string(c.environment) + (inEnvironment ? filter : ""), c.runnerFlags,
                                inEnvironment ? "" : "--gtest_filter=" + filter);
    EXPECT_EQ(1, outcome.status) << indented(outcome.output);
    EXPECT_EQ("2 2 0", outcome.counts) << indented(outcome.output);
    EXPECT_TRUE(blames(outcome, c.testCase, c.why)) << indented(outcome.output);
    EXPECT_TRUE(blames(outcome, "Fixture.Fails", "failed")) << indented(outcome.output);
    EXPECT_NE(std::string::npos, outcome.output.find(std::string("case ") + c.testCase + " ended the program"))
        << indented(outcome.output);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunGtestEndingTest,
    ::testing::Values(EndingCase{"Crash", "Fixture.Crashes", "SEGV", false, "", ""},
                      EndingCase{"UseAfterFree", "Fixture.UsesFreedMemory", "AddressSanitizer: heap-use-after-free",
                                 true, "", ""},
                      EndingCase{"SignedOverflow", "Fixture.OverflowsASignedInt", "runtime error: signed integer overflow",
                                 true, "", ""},
                      EndingCase{"Hang", "Fixture.Hangs", "timed out", false, "", "--case-timeout 2"},
                      EndingCase{"Shuffled", "Fixture.Crashes", "SEGV", false, "GTEST_SHUFFLE=1", ""},
                      EndingCase{"FilterInEnvironment", "Fixture.Crashes", "SEGV", false, "GTEST_FILTER=", ""}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// Death tests run first in each round: in the second round the state the
// first left behind is in the process, not in a death test's child.
TEST_F(RunGtestTest, ADeathTestsChildHoldsNothingEarlierCasesLeft) {
    const Outcome outcome =
        run("", "", "--gtest_repeat=2 --gtest_filter=Fixture.LeavesStateBehind:FixtureDeathTest.ChildStartsClean");
    EXPECT_EQ(0, outcome.status) << indented(outcome.output);
    EXPECT_EQ("2 0 0", outcome.counts) << indented(outcome.output);
}

TEST_F(RunGtestTest, ALeakFoundAtExitIsPutOnTheCaseThatMadeIt) {
    if (!kSanitized) GTEST_SKIP() << "needs the sanitizer build";
    const Outcome outcome = run("", "", "--gtest_filter=Fixture.Passes:Fixture.Leaks:Fixture.AlsoPasses");
    EXPECT_EQ(1, outcome.status) << indented(outcome.output);
    EXPECT_EQ("2 1 0", outcome.counts) << indented(outcome.output);
    EXPECT_TRUE(blames(outcome, "Fixture.Leaks", "at exit: ")) << indented(outcome.output);
    EXPECT_TRUE(blames(outcome, "Fixture.Leaks", "LeakSanitizer")) << indented(outcome.output);
}

TEST_F(RunGtestTest, AHangOutsideTheCasesFailsTheProgram) {
    const Outcome outcome = run("", "--case-timeout 2", "--gtest_filter=Fixture.Passes:HangingTearDown.*");
    EXPECT_EQ(1, outcome.status) << indented(outcome.output);
    EXPECT_EQ("2 1 0", outcome.counts) << indented(outcome.output);
    EXPECT_TRUE(blames(outcome, "(fixture)", "outside the cases: timed out")) << indented(outcome.output);
}

TEST_F(RunGtestTest, ARefusedDisplayRunsTheProgramAgainWhenAllowed) {
    const std::string flag = m_dir.filePath("refused").toStdString();
    const Outcome retried =
        run("TVL_FIXTURE_REFUSE_ONCE=" + quoted(flag), "--display-retries 2", "--gtest_filter=Fixture.Passes");
    EXPECT_EQ(0, retried.status) << indented(retried.output);
    EXPECT_EQ("1 0 0", retried.counts);
    EXPECT_NE(std::string::npos, retried.output.find("refused the connection")) << indented(retried.output);

    QDir().remove(QString::fromStdString(flag));
    const Outcome notRetried = run("TVL_FIXTURE_REFUSE_ONCE=" + quoted(flag), "", "--gtest_filter=Fixture.Passes");
    EXPECT_EQ(1, notRetried.status) << indented(notRetried.output);
    EXPECT_EQ("0 1 0", notRetried.counts);
    EXPECT_NE(std::string::npos, notRetried.output.find("failed before its cases ran")) << indented(notRetried.output);
}

TEST_F(RunGtestTest, ALeakCheckThatItselfFailedAtExitRunsTheProgramOnceMore) {
    const std::string flag = m_dir.filePath("leak-check").toStdString();
    const Outcome retried = run("TVL_FIXTURE_LEAK_CHECK_FAILS=" + quoted(flag), "", "--gtest_filter=Fixture.Passes");
    EXPECT_EQ(0, retried.status) << indented(retried.output);
    EXPECT_EQ("1 0 0", retried.counts);
    EXPECT_NE(std::string::npos, retried.output.find("the leak checker itself failed")) << indented(retried.output);

    // Once more only: a checker that fails again fails the program.
    const Outcome failing = run("TVL_FIXTURE_LEAK_CHECK_FAILS=always", "", "--gtest_filter=Fixture.Passes");
    EXPECT_EQ(1, failing.status) << indented(failing.output);
    EXPECT_EQ("1 1 0", failing.counts) << indented(failing.output);
    EXPECT_TRUE(blames(failing, "(fixture)", "outside the cases")) << indented(failing.output);
}

}  // namespace
