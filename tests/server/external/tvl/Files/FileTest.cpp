#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tvl/Files/File.h"

using tvl::base::CFile;
using tvl::base::CStringUtf8;
using tvl::base::EOSError;
namespace base = tvl::base;

namespace {

std::string str(const CStringUtf8& s) { return std::string(s.c_str(), s.size()); }

// A fresh folder per test, removed afterwards.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/tvlfilesXXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out << bytes;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static unsigned modeOf(const std::string& p) {
        struct stat info;
        EXPECT_EQ(stat(p.c_str(), &info), 0) << p;
        return info.st_mode & 0777;
    }

    std::string dir;
};

// Restores the process umask when it goes out of scope.
struct UmaskGuard {
    explicit UmaskGuard(mode_t mask) : old(umask(mask)) {}
    ~UmaskGuard() { umask(old); }
    mode_t old;
};

// Sets or clears an environment variable for one scope.
struct EnvGuard {
    EnvGuard(const char* name, const char* value) : name(name) {
        if (const char* old = getenv(name)) saved = old, had = true;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~EnvGuard() {
        if (had) setenv(name, saved.c_str(), 1); else unsetenv(name);
    }
    const char* name;
    std::string saved;
    bool had = false;
};

}  // namespace

TEST(FileModes, FlagsMapToStreamModes) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "rb"}, {0x4000, "rt"}, {0x601, "wb"}, {0x201, "wb"}, {0x209, "a+b"}, {0x8, "a+b"}, {0x4209, "a+t"},
    };
    for (const auto& c : cases) EXPECT_STREQ(CFile::modeForFlags(c.first), c.second) << std::hex << c.first;
}

TEST_F(FileTest, AppendCreatesAndWritesAtTheEnd) {
    {
        CFile f(path("log.txt").c_str(), 0x209, 0600);
        f.write("one\n", 4);
    }
    {
        CFile f(path("log.txt").c_str(), 0x209, 0600);
        EXPECT_EQ(f.tell(), 0);  // positioned at the start; writes still go to the end
        f.write("two\n", 4);
    }
    EXPECT_EQ(get("log.txt"), "one\ntwo\n");
}

TEST_F(FileTest, WriteFlagsEmptyAnExistingFile) {
    for (std::int32_t flags : {0x201, 0x601}) {
        put("f", "old content");
        {
            CFile f(path("f").c_str(), flags);
            f.write("new", 3);
        }
        EXPECT_EQ(get("f"), "new") << flags;
    }
}

TEST_F(FileTest, CreatedFilesGetTheirPermissionsAtCreation) {
    // With an empty umask a default-created file would be 0666; the asked
    // mode must hold from the start.
    UmaskGuard guard(0);
    for (std::int32_t flags : {0x601, 0x201, 0x209, 0x4209}) {
        const std::string p = path("secret" + std::to_string(flags));
        {
            CFile f(p.c_str(), flags, 0600);
            EXPECT_EQ(modeOf(p), 0600u) << flags;
        }
        EXPECT_EQ(modeOf(p), 0600u) << flags;
    }
    {
        CFile f(path("plain").c_str(), 0x601, 0);
    }
    EXPECT_EQ(modeOf(path("plain")), 0666u);
}

TEST_F(FileTest, OpenFailureNamesThePathAndTheError) {
    const std::string missing = path("missing.txt");
    try {
        CFile f(missing.c_str(), 0);
        FAIL() << "opened a missing file";
    } catch (const EOSError& e) {
        const std::string expected = "Open file '" + missing + "': [errorCode=2] ";
        EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << e.what();
    }
    EXPECT_THROW(CFile(path("no/such/dir/f").c_str(), 0x601, 0600), EOSError);
}

TEST_F(FileTest, ReadSeekTellAndWriteErrors) {
    put("data", "0123456789");
    CFile f(path("data").c_str(), 0);
    char buffer[16] = {};
    EXPECT_EQ(f.read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(f.tell(), 4);
    f.seek(-2, SEEK_END);
    EXPECT_EQ(f.read(buffer, sizeof buffer), 2u);  // short read at the end is no failure
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(f.read(buffer, sizeof buffer), 0u);
    EXPECT_THROW(f.seek(-100, SEEK_SET), EOSError);
    try {
        f.write("x", 1);  // the stream is read-only
        FAIL() << "wrote to a read-only stream";
    } catch (const EOSError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Write to file: [errorCode=", 0), 0u) << e.what();
    }
}

TEST_F(FileTest, ReadLineSplitsAndDropsCarriageReturns) {
    const struct Case {
        std::string bytes;
        std::vector<std::string> lines;  // what successive calls return
    } cases[] = {
        {"ab\r\ncd", {"ab", "cd", ""}},
        {"a\rb\n\nc\n", {"ab", "", "c", ""}},
        {std::string("x\0y", 3), {"x", "y", ""}},
        {"caf\xC3\xA9\n\xE2\x82\xAC\xF0\x9F\x98\x80", {"caf\xC3\xA9", "\xE2\x82\xAC\xF0\x9F\x98\x80", ""}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        put("lines", c.bytes);
        CFile f(path("lines").c_str(), 0);
        for (const std::string& expected : c.lines) EXPECT_EQ(str(base::readLine(f)), expected) << c.bytes;
        EXPECT_TRUE(base::isEofOrError(f));
    }
}

TEST_F(FileTest, ReadLineRaisesOnBadUtf8) {
    for (const std::string bytes : {"ok\n\x80x", "ok\n\xC3", "ok\n\xC3(x"}) {
        put("bad", bytes);
        CFile f(path("bad").c_str(), 0);
        EXPECT_EQ(str(base::readLine(f)), "ok");
        EXPECT_THROW(base::readLine(f), tvl::base::EUtf8EncodingException) << bytes;
    }
}

TEST_F(FileTest, ReadLinesTable) {
    const struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {std::string("a\0b", 3), {"a", "b"}},
        {"a\n\xE2\x82", {"a"}},  // a character cut by the end of the file is dropped
        {"a\n\xE2\x82\xAC", {"a", "\xE2\x82\xAC"}},
    };
    for (const Case& c : cases) {
        put("lines", c.bytes);
        CFile f(path("lines").c_str(), 0);
        std::vector<CStringUtf8> lines{CStringUtf8("stale")};
        EXPECT_EQ(base::readLines(f, lines), c.lines.size()) << c.bytes;
        std::vector<std::string> got;
        for (const auto& l : lines) got.push_back(str(l));
        EXPECT_EQ(got, c.lines) << c.bytes;
    }
}

TEST_F(FileTest, ReadLinesHandlesManyLinesAndBlockBoundaries) {
    std::string many;
    for (int i = 0; i < 100000; ++i) many += "line " + std::to_string(i) + "\n";
    put("many", many);
    CFile f(path("many").c_str(), 0);
    std::vector<CStringUtf8> lines;
    ASSERT_EQ(base::readLines(f, lines), 100000u);
    EXPECT_EQ(str(lines[99999]), "line 99999");
    EXPECT_EQ(lines.capacity() % 100, 0u);

    // A three-byte character across the 16384-byte block boundary, at each offset.
    for (std::size_t before : {16382u, 16383u}) {
        std::string bytes(before, 'x');
        bytes += "\xE2\x82\xAC\nend";
        put("straddle", bytes);
        CFile g(path("straddle").c_str(), 0);
        ASSERT_EQ(base::readLines(g, lines), 2u);
        EXPECT_EQ(str(lines[0]), std::string(before, 'x') + "\xE2\x82\xAC");
        EXPECT_EQ(str(lines[1]), "end");
    }
}

TEST_F(FileTest, ReadLinesRaisesOnBadUtf8) {
    put("bad", "good\nb\xFF" "d\n");
    CFile f(path("bad").c_str(), 0);
    std::vector<CStringUtf8> lines;
    EXPECT_THROW(base::readLines(f, lines), tvl::base::EUtf8EncodingException);
}

TEST_F(FileTest, WriteLineRoundTrips) {
    {
        CFile f(path("out").c_str(), 0x601, 0600);
        base::writeLine(f, "first");
        base::writeLine(f, "");
        base::writeLine(f, "dritte Zeile \xC3\xA4");
    }
    EXPECT_EQ(get("out"), "first\n\ndritte Zeile \xC3\xA4\n");
    CFile f(path("out").c_str(), 0);
    std::vector<CStringUtf8> lines;
    EXPECT_EQ(base::readLines(f, lines), 3u);
}

TEST_F(FileTest, DirectoryIterationListsEveryEntry) {
    put("a.txt", "");
    put("b.log", "");
    ASSERT_TRUE(base::createDirectories(path("sub").c_str()));
    std::set<std::string> names;
    for (base::CDirectoryIterator it(dir.c_str()), end; it != end; ++it) names.insert(str(*it));
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "a.txt", "b.log", "sub"}));

    EXPECT_TRUE(base::CDirectoryIterator(path("missing").c_str()) == base::CDirectoryIterator());
    EXPECT_TRUE(base::CDirectoryIterator(path("a.txt").c_str()).atEnd());

    // Copies share the open directory: together they see each entry once.
    base::CDirectoryIterator first(dir.c_str());
    base::CDirectoryIterator second = first;
    std::multiset<std::string> seen{str(*first)};
    while (true) {
        ++second;
        if (second.atEnd()) break;
        seen.insert(str(*second));
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 5u);
}

TEST_F(FileTest, DirectoryIteratorOfTheCurrentFolder) {
    char cwd[1024];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    put("only", "");
    std::set<std::string> names;
    for (base::CDirectoryIterator it(""); !it.atEnd(); ++it) names.insert(str(it.name()));
    EXPECT_EQ(chdir(cwd), 0);
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "only"}));
}

TEST_F(FileTest, DirectoriesAreCreatedWithTheirParents) {
    EXPECT_TRUE(base::isDirectory(""));
    EXPECT_TRUE(base::isDirectory(dir.c_str()));
    EXPECT_FALSE(base::isDirectory(path("nothing").c_str()));

    EXPECT_TRUE(base::createDirectories(""));
    EXPECT_TRUE(base::createDirectories(path("x/y/").c_str()));
    EXPECT_TRUE(base::isDirectory((dir + "/x/").c_str(), "y"));
    EXPECT_TRUE(base::createDirectories(path("x/y").c_str()));
    EXPECT_TRUE(base::createDirectories(path("x/z/w").c_str()));
    EXPECT_TRUE(base::isDirectory(path("x/z/w").c_str()));

    put("file", "");
    EXPECT_FALSE(base::isDirectory((dir + "/").c_str(), "file"));
    EXPECT_FALSE(base::createDirectories(path("file/y/").c_str()));
}

TEST_F(FileTest, RemoveFileIgnoresFailures) {
    put("gone", "x");
    base::removeFile(dir.c_str(), "gone");
    EXPECT_NE(access(path("gone").c_str(), F_OK), 0);
    base::removeFile(dir.c_str(), "gone");  // no error

    char cwd[1024];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    put("local", "x");
    base::removeFile("", "local");
    EXPECT_NE(access(path("local").c_str(), F_OK), 0);
    EXPECT_EQ(chdir(cwd), 0);
}

TEST(FilePaths, SplitPath) {
    const struct Case {
        const char* path;
        const char* folder;
        const char* fileName;  // "?" when left as it was
    } cases[] = {
        {"/a/b/log.txt", "/a/b", "log.txt"},
        {"/a/b/logs", "/a/b/logs", "?"},
        {"log.txt", "", "log.txt"},
        {"logs", "", "logs"},
        {"~", "~", "?"},
        {".", ".", "?"},
        {"./logs", "./logs", "?"},
        {"c:\\logs\\log%1.txt", "c:\\logs", "log%1.txt"},
        {"/log.txt", "", "log.txt"},
        {"/\xC3\xA4/\xC3\xB6.txt", "/\xC3\xA4", "\xC3\xB6.txt"},
    };
    for (const Case& c : cases) {
        CStringUtf8 fileName("?");
        EXPECT_EQ(str(base::splitPath(c.path, fileName)), c.folder) << c.path;
        EXPECT_EQ(str(fileName), c.fileName) << c.path;
    }
}

TEST(FilePaths, MakeAbsolutePathPrefixesDotPaths) {
    char cwd[1024];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(str(base::makeAbsolutePath("logs")), "logs");
    EXPECT_EQ(str(base::makeAbsolutePath("/var/logs")), "/var/logs");
    EXPECT_EQ(str(base::makeAbsolutePath("./logs")), std::string(cwd) + "/./logs");
    EXPECT_EQ(str(base::makeAbsolutePath("..")), std::string(cwd) + "/..");
    EXPECT_EQ(str(base::getPathSeparator()), "/");
}

TEST(FileTemp, TempFolderComesFromTmpdir) {
    {
        EnvGuard env("TMPDIR", nullptr);
        EXPECT_EQ(str(base::getTempFolder()), "/var/tmp");
        EXPECT_EQ(str(base::getTempFilePath("a")), "/var/tmp/a");
    }
    {
        EnvGuard env("TMPDIR", "/some/where");
        EXPECT_EQ(str(base::getTempFolder()), "/some/where");
        EXPECT_EQ(str(base::getTempFilePath("a")), "/some/where/a");
    }
    {
        EnvGuard env("TMPDIR", "");
        EXPECT_EQ(str(base::getTempFolder()), "/var/tmp");
    }
}

TEST_F(FileTest, TempFilesGetUniqueNamesAndPrivateMode) {
    EnvGuard env("TMPDIR", dir.c_str());
    UmaskGuard guard(0);
    std::set<std::string> paths;
    for (int i = 0; i < 5; ++i) {
        CStringUtf8 p;
        auto file = base::createTempFile("upd", p);
        ASSERT_TRUE(file);
        const std::string s = str(p);
        EXPECT_EQ(s.rfind(dir + "/upd", 0), 0u) << s;
        EXPECT_EQ(s.size(), dir.size() + 4 + 6) << s;
        EXPECT_EQ(modeOf(s), 0600u);
        file->write("x", 1);
        paths.insert(s);
    }
    EXPECT_EQ(paths.size(), 5u);
    for (const auto& p : paths) EXPECT_EQ(get(p.substr(dir.size() + 1)), "x");

    EnvGuard missing("TMPDIR", path("absent").c_str());
    CStringUtf8 p;
    EXPECT_THROW(base::createTempFile("upd", p), EOSError);
}

TEST(FileCrc, StandardCrc32) {
    const std::pair<std::string, std::uint32_t> cases[] = {
        {"", 0x00000000u}, {"abc", 0x352441C2u}, {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const auto& c : cases) {
        std::uint32_t state = 0xFFFFFFFFu;
        const std::uint32_t result = base::crc32(state, c.first.data(), c.first.size());
        EXPECT_EQ(result, c.second) << c.first;
        EXPECT_EQ(base::crc32Finish(state), c.second) << c.first;
    }
    // Continuing the state over pieces gives the same result.
    std::uint32_t state = 0xFFFFFFFFu;
    base::crc32(state, "1234", 4);
    EXPECT_EQ(base::crc32(state, "56789", 5), 0xCBF43926u);
}

TEST_F(FileTest, LoadFileToString) {
    put("empty", "");
    EXPECT_EQ(str(base::loadFileToString(path("empty").c_str())), "");
    put("text", "<config>\n  \xC3\xA9\n</config>\n");
    EXPECT_EQ(str(base::loadFileToString(path("text").c_str())), "<config>\n  \xC3\xA9\n</config>\n");
    put("bad", "a\xFF");
    EXPECT_THROW(base::loadFileToString(path("bad").c_str()), tvl::base::EUtf8EncodingException);
    EXPECT_THROW(base::loadFileToString(path("missing").c_str()), EOSError);
}

TEST_F(FileTest, ClosedFilesRefuseFurtherUse) {
    put("data", "abc");
    CFile f(path("data").c_str(), 0);
    f.close();
    f.close();  // closing twice is harmless
    char buffer[4];
    EXPECT_FALSE(f.isOpen());
    EXPECT_THROW(f.read(buffer, 1), tvl::base::ELogicError);
    EXPECT_THROW(f.write("x", 1), tvl::base::ELogicError);
    EXPECT_THROW(f.tell(), tvl::base::ELogicError);
    EXPECT_TRUE(base::isEofOrError(f));
    EXPECT_EQ(str(base::readLine(f)), "");
}
