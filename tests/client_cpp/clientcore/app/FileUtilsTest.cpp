// The local cache folders: spread folders by CRC-32, paths that stay below
// their base folder, copies and deletions with their error texts.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include "clientcore/app/FileUtils.h"
#include "tvl/Core/Exception.h"

namespace fileutilstest {

using tvl::base::CStringUtf8;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { base = CStringUtf8((dir.path() + "/cache/").toUtf8().constData()); }
    static std::string message(const std::function<void()>& call) {
        try {
            call();
        } catch (const tvl::base::EOSError& e) {
            return e.what();
        }
        return "<none>";
    }
    static bool write(const QString& path, const QByteArray& data) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    }
    QTemporaryDir dir;
    CStringUtf8 base;
};

TEST_F(FileUtilsTest, BareNamesLieInSpreadFoldersAndPathsWithAFolderDirectly) {
    const struct {
        const char* relative;
        bool spread;
    } cases[] = {{"avatar.png", true}, {"./x.png", true}, {"12/34012.png", false}, {"a/./b.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        const std::string full = Poker::cc::makeFullPath(base, CStringUtf8(c.relative), false).c_str();
        if (c.spread) {
            const unsigned crc = static_cast<unsigned>(
                crc32(0L, reinterpret_cast<const Bytef*>(c.relative), static_cast<uInt>(strlen(c.relative))));
            char digits[8];
            std::snprintf(digits, sizeof digits, "%03u", crc >> 26);
            EXPECT_EQ(full, std::string(base.c_str()) + digits + "/" + c.relative);
            EXPECT_TRUE(QFileInfo(QString(base.c_str()) + digits).isDir()) << "the spread folder is made";
        } else {
            EXPECT_EQ(full, std::string(base.c_str()) + c.relative);
        }
    }
    EXPECT_EQ(Poker::cc::makeFullPath(base, CStringUtf8("avatar.png"), false),
              Poker::cc::makeFullPath(base, CStringUtf8("avatar.png"), false));
    EXPECT_TRUE(Poker::cc::makeFullPath(base, CStringUtf8("avatar.png"), true).empty()) << "no file there";
    EXPECT_TRUE(Poker::cc::makeFileUrl(base, CStringUtf8("avatar.png")).empty());
    ASSERT_TRUE(write(Poker::cc::makeFullPath(base, CStringUtf8("avatar.png"), false).c_str(), "png"));
    EXPECT_EQ(Poker::cc::makeFileUrl(base, CStringUtf8("avatar.png")),
              CStringUtf8("file://") + Poker::cc::makeFullPath(base, CStringUtf8("avatar.png"), false));
    EXPECT_TRUE(Poker::cc::cachedFileExists(base, CStringUtf8("avatar.png")));
}

TEST_F(FileUtilsTest, PathsThatLeaveTheBaseFolderAreRefused) {
    for (const char* relative : {"../x.png", "a/../../x.png", "/etc/passwd", "..", ""}) {
        SCOPED_TRACE(relative);
        EXPECT_EQ(message([&] { Poker::cc::makeFullPath(base, CStringUtf8(relative), false); }),
                  std::string("Invalid cache file name - '") + relative + "'");
        EXPECT_EQ(message([&] { Poker::cc::deleteCachedFile(base, CStringUtf8(relative)); }),
                  std::string("Invalid cache file name - '") + relative + "'");
    }
    EXPECT_FALSE(QFileInfo(dir.path() + "/x.png").exists());
}

TEST_F(FileUtilsTest, FoldersCopiesAndDeletionsTellWhatFailed) {
    const std::string missing = dir.path().toStdString() + "/none";
    EXPECT_EQ(message([&] { Poker::cc::makeDirectoryPath(CStringUtf8(missing.c_str())); }),
              "Directory doesn't exist - '" + missing + "'");
    const CStringUtf8 existing((dir.path() + "/").toUtf8().constData());
    EXPECT_EQ(Poker::cc::makeDirectoryPath(existing), existing);
    EXPECT_EQ(Poker::cc::makeDirectoryPath(CStringUtf8(dir.path().toUtf8().constData())), existing);

    EXPECT_EQ(message([&] { Poker::cc::copyFileToCache(base, CStringUtf8(missing.c_str()), CStringUtf8()); }),
              "File doesn't exist - '" + missing + "'");
    const QString source = dir.path() + "/pic.png";
    ASSERT_TRUE(write(source, "picture"));
    Poker::cc::copyFileToCache(base, CStringUtf8(source.toUtf8().constData()), CStringUtf8());
    const std::string target = Poker::cc::makeFullPath(base, CStringUtf8("pic.png"), true).c_str();
    ASSERT_FALSE(target.empty());
    EXPECT_EQ(message([&] { Poker::cc::copyFileToCache(base, CStringUtf8(source.toUtf8().constData()), CStringUtf8()); }),
              "Cannot copy file from - '" + source.toStdString() + "' to '" + target + "'")
        << "an existing target is not replaced";

    // A read-only file is deleted without ever being writable by others.
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    ASSERT_EQ(::chmod((QFileInfo(target.c_str()).absolutePath()).toUtf8().constData(), 0700), 0);
    Poker::cc::deleteCachedFile(base, CStringUtf8("pic.png"));
    EXPECT_FALSE(QFile::exists(target.c_str()));
    Poker::cc::deleteCachedFile(base, CStringUtf8("pic.png"));  // nothing there: nothing to do

    // A file that cannot go says so.
    ASSERT_TRUE(write((std::string(base.c_str()) + "12/stuck.png").c_str(), "x"));
    ASSERT_EQ(::chmod((std::string(base.c_str()) + "12").c_str(), 0500), 0);
    if (::geteuid() != 0) {
        EXPECT_EQ(message([&] { Poker::cc::deleteCachedFile(base, CStringUtf8("12/stuck.png")); }),
                  "Cannot delete - '" + std::string(base.c_str()) + "12/stuck.png'");
    }
    ::chmod((std::string(base.c_str()) + "12").c_str(), 0700);
}

}  // namespace fileutilstest
