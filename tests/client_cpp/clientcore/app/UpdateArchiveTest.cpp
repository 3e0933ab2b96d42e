// The updater's zip reader against archives written by Info-ZIP's zip: entry
// names, counts, Unix modes and contents as zip stored them, and every
// failure as an exception that names the file concerned.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "clientcore/app/UpdateArchive.h"

namespace updatearchivetest {

using Poker::cc::CArchive;
using Poker::cc::CArchiveException;
using tvl::base::CStringUtf8;

CStringUtf8 utf8(const QString& text) { return CStringUtf8(text.toUtf8().constData()); }

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The message a call raises; "<nothing raised>" when it returns.
std::string raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const CArchiveException& e) {
        return e.what();
    }
    return "<nothing raised>";
}

class UpdateArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        zip = QStandardPaths::findExecutable("zip");
        if (zip.isEmpty()) {
            if (apptest::peersRequired()) FAIL() << "zip is needed to write the test archives";
            GTEST_SKIP() << "no zip";
        }
        ASSERT_TRUE(folder.isValid());
    }
    // Runs zip in the source folder: the archive gets the given paths.
    void makeArchive(const QString& archive, const QStringList& paths) {
        QProcess zipper;
        zipper.setWorkingDirectory(source());
        zipper.start(zip, QStringList{"-q", "-r", archive} + paths);
        ASSERT_TRUE(zipper.waitForFinished(10000));
        ASSERT_EQ(zipper.exitCode(), 0) << zipper.readAllStandardError().toStdString();
    }
    QString source() const { return folder.path() + "/src"; }
    QString out() const { return folder.path() + "/out/"; }

    QString zip;
    QTemporaryDir folder;
};

TEST_F(UpdateArchiveTest, EntriesAreReadAsZipStoredThemAndWrittenIntoFoldersMadeForThem) {
    QByteArray big;
    for (int i = 0; i < 50000; ++i) big += static_cast<char>('a' + i % 23);  // more than one read buffer
    ASSERT_TRUE(writeFile(source() + "/app/run.sh", "#!/bin/sh\necho two\n"));
    ASSERT_TRUE(writeFile(source() + "/app/data/big.txt", big));
    ASSERT_TRUE(QFile::setPermissions(source() + "/app/run.sh", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                                    QFileDevice::ExeGroup));
    const QString archive = folder.path() + "/release.zip";
    makeArchive(archive, {"app"});

    CArchive reader(CArchive::kRead, utf8(archive));
    ASSERT_TRUE(reader.isOpen());
    std::map<std::string, std::int32_t> index;  // zip stores entries in the order it walked the folders
    for (std::int32_t i = 0; i < reader.getFileCount(); ++i) index[reader.getFileName(i).c_str()] = i;
    ASSERT_EQ(index.size(), 4u);
    for (const char* name : {"app/", "app/data/", "app/data/big.txt", "app/run.sh"})
        ASSERT_EQ(index.count(name), 1u) << name;
    EXPECT_EQ(reader.getUnixMode(index["app/run.sh"]) & 0777, 0750u);
    EXPECT_NE(reader.getUnixMode(index["app/data/"]) & 0040000, 0u) << "a folder entry is stored as a folder";

    // The destination's folders do not exist yet.
    reader.extractFile(index["app/data/big.txt"], utf8(out() + "deep/er/big.txt"));
    reader.extractFile(index["app/run.sh"], utf8(out() + "run.sh"));
    EXPECT_EQ(readFile(out() + "deep/er/big.txt"), big);
    EXPECT_EQ(readFile(out() + "run.sh"), "#!/bin/sh\necho two\n");

    // A second open lets the first archive go; close leaves nothing open.
    const QString other = folder.path() + "/other.zip";
    makeArchive(other, {"app/run.sh"});
    reader.open(utf8(other));
    EXPECT_EQ(reader.getFileCount(), 1);
    reader.close();
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.getFileCount(), 0);
}

TEST_F(UpdateArchiveTest, AnArchiveWithoutEntriesCountsNone) {
    // The end record alone: what zip leaves after its last entry was deleted.
    const QString archive = folder.path() + "/empty.zip";
    ASSERT_TRUE(writeFile(archive, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')));
    CArchive reader(CArchive::kRead, utf8(archive));
    EXPECT_EQ(reader.getFileCount(), 0);
}

TEST_F(UpdateArchiveTest, EveryFailureNamesTheFileConcerned) {
    ASSERT_TRUE(writeFile(source() + "/app/a.txt", "a"));
    const QString archive = folder.path() + "/release.zip";
    makeArchive(archive, {"app"});
    const QString notZip = folder.path() + "/plain.txt";
    ASSERT_TRUE(writeFile(notZip, "not an archive at all, but long enough to be looked at"));
    const CStringUtf8 missing = utf8(folder.path() + "/missing.zip");
    CArchive reader(CArchive::kRead, utf8(archive));
    ASSERT_EQ(reader.getFileCount(), 2);
    const std::int32_t folderEntry = reader.getFileName(0) == "app/" ? 0 : 1;
    const std::int32_t fileEntry = 1 - folderEntry;
    const CStringUtf8 folderEntryTarget = utf8(out() + "app");
    ASSERT_TRUE(QDir().mkpath(out() + "app"));

    struct Case {
        const char* what;
        std::function<void()> call;
        std::string expected;
    };
    const std::string kFull = "Error writing file. Try to free some disk space or re-install the application.";
    const Case cases[] = {
        {"a mode other than reading", [] { CArchive(0, CStringUtf8("/nowhere.zip")); },
         "Archive mode not implemented for target platform"},
        {"no such file", [&] { CArchive(CArchive::kRead, missing); }, std::string(missing.c_str()) + ": No such file"},
        {"not a zip archive", [&] { CArchive(CArchive::kRead, utf8(notZip)); },
         notZip.toStdString() + ": Not a zip archive"},
        // A full disk: the device that takes no byte.
        {"a full disk", [&] { reader.extractFile(fileEntry, CStringUtf8("/dev/full")); }, "/dev/full: " + kFull},
        {"a folder entry written as a file", [&] { reader.extractFile(folderEntry, folderEntryTarget); },
         std::string(folderEntryTarget.c_str()) + ": "},
        {"an entry that is not there", [&] { reader.getFileName(7); }, "Invalid argument"},
        {"writing an archive", [&] { reader.zipSingleFile(CStringUtf8("x.zip")); },
         "x.zip: CArchive::zipSingleFile() not implemented for target platform!"},
        {"adding to an archive", [&] { reader.addFile(CStringUtf8("y.zip")); },
         "y.zip: CArchive::addFile() not implemented for target platform!"},
    };
    for (const Case& c : cases) {
        const std::string message = raised(c.call);
        if (c.expected.back() == ' ')
            EXPECT_EQ(message.rfind(c.expected, 0), 0u) << c.what << ": " << message;
        else
            EXPECT_EQ(message, c.expected) << c.what;
    }
    EXPECT_GT(raised([&] { reader.extractFile(folderEntry, folderEntryTarget); }).size(),
              std::string(folderEntryTarget.c_str()).size() + 2)
        << "the open error follows the path";
}

}  // namespace updatearchivetest
