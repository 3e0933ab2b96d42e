// Finishing a pending content update: the list format, what is installed
// from the temporary files, what stays pending, and archives unpacked in
// place without any entry leaving the content folder.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include "AppTestSupport.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/Updater.h"
#include "tvl/Core/Exception.h"

namespace updatertest {

using Poker::cc::CUpdateFileMap;
using tvl::base::CStringUtf8;

QString content() {
    return QString::fromUtf8(Poker::cc::getContentFolder().c_str());
}

QString listPath() {
    return QString::fromUtf8(Poker::cc::getUpdateListPath().c_str());
}

void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text);
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

std::string value(const CUpdateFileMap& map, const char* section, const char* key) {
    const auto s = map.find(section);
    if (s == map.end())
        return "<no section>";
    const auto e = s->second.find(key);
    return e == s->second.end() ? "<none>" : e->second.c_str();
}

class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        QDir(appFolder()).removeRecursively();
        Poker::cc::setApplicationFolder(appFolder().toUtf8().constData());
        QDir(content() + "upd").removeRecursively();
        QFile::remove(listPath());
    }
    void TearDown() override {
        SetUp();
        Poker::cc::setApplicationFolder(CStringUtf8());
    }
    // Stands for the program's own folder.
    static QString appFolder() { return apptest::home() + "/program/"; }
};

TEST_F(UpdaterTest, TheListFormatIsReadAsItsWritersMeanIt) {
    const QString path = apptest::home() + "/format.filelist";
    write(path,
          "stray=before any section\r\n"
          "; a comment\n"
          "[Content]   \r\n"
          "  \"a b.txt\" = \"1.2\"  \n"
          "dir\\sub\\file.png=3\n"
          "\"\"=ignored\n"
          "no equals sign\n"
          "twice=1\n"
          "twice=2\n"
          "empty=\n"
          "[content]\n"
          "lower=1\n"
          "[App]\n"
          "../escape.bin=1\n"
          "/abs.bin=1\n"
          "ok/app.bin=5\n"
          "[Version]\n"
          "Major=7\n"
          "[Content]\n"
          "second=1\n");
    CUpdateFileMap files;
    CUpdateFileMap versions;
    Poker::cc::readUpdateList(path.toUtf8().constData(), files, versions);
    EXPECT_EQ(value(files, "Content", "a b.txt"), "1.2");
    EXPECT_EQ(value(files, "Content", "dir/sub/file.png"), "3") << "backslashes become slashes";
    EXPECT_EQ(value(files, "Content", "twice"), "2") << "the last value of a key wins";
    EXPECT_EQ(value(files, "Content", "empty"), "");
    EXPECT_EQ(value(files, "Content", "lower"), "<none>") << "another letter case ends the section";
    EXPECT_EQ(value(files, "Content", "second"), "<none>") << "only the first section of a name is read";
    EXPECT_EQ(value(files, "Content", "stray"), "<none>");
    EXPECT_EQ(files.at("Content").size(), 4u);
    EXPECT_EQ(value(files, "App", "ok/app.bin"), "5");
    EXPECT_EQ(files.at("App").size(), 1u) << "names outside their folder are dropped";
    EXPECT_TRUE(files.at("App-MacOSX").empty());
    EXPECT_EQ(value(versions, "Version", "Major"), "7");
    EXPECT_TRUE(versions.at("Version-MacOSX").empty());

    CUpdateFileMap none;
    Poker::cc::readUpdateList((apptest::home() + "/missing.filelist").toUtf8().constData(), none, versions);
    EXPECT_TRUE(none.empty()) << "a missing list is no list";
}

TEST_F(UpdaterTest, APendingUpdateIsInstalledAndWhatFailsStaysPending) {
    write(content() + "upd/a.txt", "old");
    write(content() + "upd/a.txt.tmp", "new");
    write(content() + "upd/kept.txt", "installed");
    write(content() + "upd/deep/b.txt.tmp", "made");
    write(listPath(),
          "[Content]\nupd/a.txt=2\nupd/deep/b.txt=1\nupd/missing.txt=4\n../outside.txt=1\n"
          "upd/kept.txt=3\n"
          "[App]\nupd/app.bin=9\n");
    QDir().mkpath(appFolder() + "upd");
    write(content() + "outside.txt.tmp", "x");
    Poker::cc::finishPendingUpdate();
    EXPECT_EQ(read(content() + "upd/a.txt"), "new");
    EXPECT_FALSE(QFile::exists(content() + "upd/a.txt.tmp"));
    EXPECT_EQ(read(content() + "upd/deep/b.txt"), "made");
    EXPECT_EQ(read(content() + "upd/kept.txt"), "installed") << "a file whose new copy is missing stays installed";
    CUpdateFileMap left;
    CUpdateFileMap leftVersions;
    Poker::cc::readUpdateList(Poker::cc::getUpdateListPath(), left, leftVersions);
    EXPECT_EQ(left.at("Content").size(), 2u);
    EXPECT_EQ(value(left, "Content", "upd/missing.txt"), "4") << "the files that could not be moved stay pending";
    EXPECT_EQ(value(left, "Content", "upd/kept.txt"), "3");
    EXPECT_EQ(value(left, "App", "upd/app.bin"), "9") << "the program's file without its new copy stays pending";
    EXPECT_FALSE(QFile::exists(content() + "../outside.txt"));
    QFile::remove(content() + "outside.txt.tmp");

    write(content() + "upd/missing.txt.tmp", "late");
    write(content() + "upd/kept.txt.tmp", "replaced");
    write(appFolder() + "upd/app.bin.tmp", "program");
    CUpdateFileMap files;
    CUpdateFileMap versions;
    Poker::cc::readUpdateList(Poker::cc::getUpdateListPath(), files, versions);
    EXPECT_TRUE(Poker::cc::applyUpdateList(files, false)) << "a file of the program changed";
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(read(appFolder() + "upd/app.bin"), "program");
    EXPECT_FALSE(QFile::exists(listPath())) << "nothing left pending: the list goes";
    EXPECT_EQ(read(content() + "upd/missing.txt"), "late");
    EXPECT_EQ(read(content() + "upd/kept.txt"), "replaced");

    CUpdateFileMap empty;
    write(listPath(), "[Content]\n");
    Poker::cc::applyUpdateList(empty, false);
    EXPECT_FALSE(QFile::exists(listPath()));
}

TEST_F(UpdaterTest, TheProgramsOwnFilesGoToItsFolderAndKeepTheirModeBits) {
    write(appFolder() + "tarvoline", "old program");
    ASSERT_TRUE(QFile::setPermissions(appFolder() + "tarvoline", QFile::ReadOwner | QFile::WriteOwner |
                                                                    QFile::ExeOwner | QFile::ReadGroup |
                                                                    QFile::ExeGroup));
    write(appFolder() + "tarvoline.tmp", "new program");
    ASSERT_TRUE(QFile::setPermissions(appFolder() + "tarvoline.tmp", QFile::ReadOwner | QFile::WriteOwner));
    write(content() + "upd/c.txt.tmp", "content");
    CUpdateFileMap files;
    files["App"]["tarvoline"] = "2";
    files["App-MacOSX"]["Tarvoline.app/x"] = "2";
    files["Content"]["upd/c.txt"] = "2";
    EXPECT_TRUE(Poker::cc::applyUpdateList(files, false));
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(read(appFolder() + "tarvoline"), "new program");
    // Owner, group and others (Qt's "user" bits only mirror the owner's here).
    EXPECT_EQ(QFile::permissions(appFolder() + "tarvoline") & 0x7077,
              (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup) & 0x7077)
        << "the replaced program stays executable";
    EXPECT_FALSE(QFile::exists(appFolder() + "Tarvoline.app/x")) << "the other platform's files are left alone";

    // Content alone needs no new start.
    write(content() + "upd/c.txt.tmp", "content 2");
    CUpdateFileMap contentOnly;
    contentOnly["Content"]["upd/c.txt"] = "3";
    EXPECT_FALSE(Poker::cc::applyUpdateList(contentOnly, false));
    EXPECT_EQ(read(content() + "upd/c.txt"), "content 2");
}

TEST_F(UpdaterTest, ArchivesAreUnpackedInPlaceAndNoEntryLeavesTheFolder) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) {
        if (apptest::peersRequired())
            FAIL() << "python3 is needed to write the test archives";
        GTEST_SKIP() << "no python3";
    }
    const QString archive = content() + "upd/pack.zip";
    QDir().mkpath(content() + "upd");
    const QString script =
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    z.writestr('inner/x.txt', 'unpacked')\n"
        "    z.writestr('../escape.txt', 'bad')\n"
        "    z.writestr('/abs-escape.txt', 'bad')\n"
        "    z.writestr('inner/empty/', '')\n";
    QProcess zipper;
    zipper.start(python, {"-c", script, archive + ".tmp"});
    ASSERT_TRUE(zipper.waitForFinished(10000));
    ASSERT_EQ(zipper.exitCode(), 0) << zipper.readAllStandardError().toStdString();

    CUpdateFileMap files;
    files["Content"]["upd/pack.zip"] = "1";
    Poker::cc::applyUpdateList(files, false);
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(read(content() + "upd/inner/x.txt"), "unpacked");
    EXPECT_TRUE(QFileInfo(content() + "upd/inner/empty").isDir());
    EXPECT_FALSE(QFile::exists(content() + "escape.txt"));
    EXPECT_FALSE(QFile::exists("/abs-escape.txt"));
    EXPECT_FALSE(QFile::exists(archive)) << "an unpacked archive is deleted";

    // A damaged archive stays, and the list is left exactly as it was.
    write(archive + ".tmp", "this is no zip archive");
    write(listPath(), "[Content]\nupd/pack.zip=2\n; left by the last run\n");
    files.clear();
    files["Content"]["upd/pack.zip"] = "2";
    Poker::cc::applyUpdateList(files, false);
    EXPECT_EQ(value(files, "Content", "upd/pack.zip"), "2");
    EXPECT_TRUE(QFile::exists(archive));
    EXPECT_EQ(read(listPath()), "[Content]\nupd/pack.zip=2\n; left by the last run\n");
}

// An archive made by zip on Unix: its folder entries become folders, the mode
// bits come back (a program stays executable, set-id bits never), and a
// link entry is never made.
TEST_F(UpdaterTest, ArchivesMadeWithZipKeepTheirModesAndNeverMakeLinks) {
    const QString zip = QStandardPaths::findExecutable("zip");
    if (zip.isEmpty()) {
        if (apptest::peersRequired())
            FAIL() << "zip is needed to write the test archives";
        GTEST_SKIP() << "no zip";
    }
    QTemporaryDir source;
    const QString root = source.path() + "/";
    write(root + "bin/run.sh", "#!/bin/sh\necho new\n");
    write(root + "bin/data.txt", "plain");
    write(root + "bin/setid", "x");
    QDir().mkpath(root + "bin/empty");
    QFile::setPermissions(root + "bin/run.sh", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                   QFileDevice::ExeGroup);
    QFile::setPermissions(root + "bin/data.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(::chmod((root + "bin/setid").toUtf8().constData(), 04755), 0);
    ASSERT_TRUE(QFile::link("/etc/passwd", root + "bin/link"));
    QDir().mkpath(content() + "upd");
    const QString archive = content() + "upd/modes.zip";
    QProcess zipper;
    zipper.setWorkingDirectory(source.path());
    zipper.start(zip, {"-q", "-r", "-y", archive + ".tmp", "bin"});
    ASSERT_TRUE(zipper.waitForFinished(10000));
    ASSERT_EQ(zipper.exitCode(), 0) << zipper.readAllStandardError().toStdString();

    CUpdateFileMap files;
    files["Content"]["upd/modes.zip"] = "1";
    Poker::cc::applyUpdateList(files, false);
    EXPECT_TRUE(files.empty());
    const QString out = content() + "upd/bin/";
    EXPECT_TRUE(QFileInfo(out + "empty").isDir());
    EXPECT_EQ(read(out + "run.sh"), "#!/bin/sh\necho new\n");
    struct stat status {};
    ASSERT_EQ(::stat((out + "run.sh").toUtf8().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0750u);
    ASSERT_EQ(::stat((out + "data.txt").toUtf8().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat((out + "setid").toUtf8().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0755u) << "no set-id bit is restored";
    EXPECT_FALSE(QFileInfo(out + "link").exists() || QFileInfo(out + "link").isSymLink()) << "links are refused";
    QDir(content() + "upd").removeRecursively();
}

// A link at any step of a destination's folder must not carry the install
// out of the content folder; a link that stays inside is followed.
TEST_F(UpdaterTest, NoLinkOnTheWayLeadsAnInstallOutOfTheContentFolder) {
    const QString outside = apptest::home() + "/elsewhere";
    const QString inside = content() + "upd-other";
    const struct {
        const char* linkAt;  // relative to the content folder
        bool dangling;
        bool staysInside;
    } cases[] = {{"upd", false, false},       {"upd/a", false, false},  {"upd/a/b", false, false},
                 {"upd/a", true, false},      {"upd/a/b", true, false}, {"upd/a", false, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.linkAt) + (k.dangling ? " dangling" : "") + (k.staysInside ? " inside" : ""));
        QDir(content() + "upd").removeRecursively();
        QFile::remove(content() + "upd");
        QDir(outside).removeRecursively();
        QDir(inside).removeRecursively();
        const QString linkPath = content() + k.linkAt;
        QDir().mkpath(QFileInfo(linkPath).absolutePath());
        const QString target = k.staysInside ? inside : outside;
        // What the destination's path names behind the link.
        const QString rest = QString("upd/a/b/f.txt").mid(QString(k.linkAt).size() + 1);
        if (!k.dangling) {
            write(target + "/" + rest, "old");
            write(target + "/" + rest + ".tmp", "new");
        }
        ASSERT_TRUE(QFile::link(target, linkPath));

        CUpdateFileMap files;
        files["Content"]["upd/a/b/f.txt"] = "1";
        Poker::cc::applyUpdateList(files, false);
        if (k.staysInside) {
            EXPECT_EQ(read(inside + "/" + rest), "new");
            continue;
        }
        EXPECT_TRUE(files.empty()) << "an entry that can never be installed is not kept";
        if (k.dangling) {
            EXPECT_FALSE(QFileInfo::exists(outside)) << "nothing is made through a dangling link";
        } else {
            EXPECT_EQ(read(outside + "/" + rest), "old");
            EXPECT_EQ(read(outside + "/" + rest + ".tmp"), "new");
        }
    }
    QFile::remove(content() + "upd/a");
    QDir(outside).removeRecursively();
    QDir(inside).removeRecursively();
}

TEST_F(UpdaterTest, ArchiveEntriesBehindALinkAreSkipped) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) {
        if (apptest::peersRequired())
            FAIL() << "python3 is needed to write the test archives";
        GTEST_SKIP() << "no python3";
    }
    const QString outside = apptest::home() + "/elsewhere-zip";
    QDir(outside).removeRecursively();
    QDir().mkpath(outside + "/deep");
    QDir().mkpath(content() + "upd");
    ASSERT_TRUE(QFile::link(outside, content() + "upd/linked"));
    const QString script =
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    z.writestr('linked/x.txt', 'bad')\n"
        "    z.writestr('linked/deep/y.txt', 'bad')\n"
        "    z.writestr('linked/made/', '')\n"
        "    z.writestr('good/z.txt', 'unpacked')\n";
    QProcess zipper;
    zipper.start(python, {"-c", script, content() + "upd/pack.zip.tmp"});
    ASSERT_TRUE(zipper.waitForFinished(10000));
    ASSERT_EQ(zipper.exitCode(), 0) << zipper.readAllStandardError().toStdString();

    CUpdateFileMap files;
    files["Content"]["upd/pack.zip"] = "1";
    Poker::cc::applyUpdateList(files, false);
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(read(content() + "upd/good/z.txt"), "unpacked");
    EXPECT_FALSE(QFile::exists(outside + "/x.txt"));
    EXPECT_FALSE(QFile::exists(outside + "/deep/y.txt"));
    EXPECT_FALSE(QFile::exists(outside + "/made"));
    QFile::remove(content() + "upd/linked");
    QDir(outside).removeRecursively();
}

TEST_F(UpdaterTest, ForcingTheVersionListInstallsItAlone) {
    const QString loaderIni = content() + "Loader.ini";
    const QByteArray before = read(loaderIni);
    write(loaderIni + ".tmp", "[Version]\nMajor=99\n");
    CUpdateFileMap files;
    Poker::cc::applyUpdateList(files, true);
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(read(loaderIni), "[Version]\nMajor=99\n");
    if (before == "<missing>")
        QFile::remove(loaderIni);
    else
        write(loaderIni, before);
}

TEST_F(UpdaterTest, TheVersionListIsInstalledOnlyAfterEveryOtherEntry) {
    const QString loaderIni = content() + "Loader.ini";
    const QByteArray before = read(loaderIni);
    write(loaderIni, "[Content]\nupd/v.txt=1\n");
    write(loaderIni + ".tmp", "[Content]\nupd/v.txt=2\nupd/w.txt=2\n");
    write(content() + "upd/v.txt.tmp", "two");
    CUpdateFileMap files;
    files["Content"]["upd/v.txt"] = "2";
    files["Content"]["upd/w.txt"] = "2";  // its new file never arrived
    Poker::cc::applyUpdateList(files, true);
    EXPECT_EQ(read(content() + "upd/v.txt"), "two");
    EXPECT_EQ(read(loaderIni), "[Content]\nupd/v.txt=1\n") << "a list naming what is not installed stays out";
    EXPECT_EQ(value(files, "Content", "Loader.ini"), "") << "the list stays pending";
    EXPECT_EQ(value(files, "Content", "upd/w.txt"), "2");

    write(content() + "upd/w.txt.tmp", "late");
    Poker::cc::applyUpdateList(files, false);
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(read(loaderIni), "[Content]\nupd/v.txt=2\nupd/w.txt=2\n") << "installed once all went in";
    EXPECT_FALSE(QFile::exists(listPath()));
    if (before == "<missing>")
        QFile::remove(loaderIni);
    else
        write(loaderIni, before);
}

TEST_F(UpdaterTest, TheCoresInstallationCheckFinishesAPendingUpdateOfAnInstalledClient) {
    apptest::CQuietCore core;
    const QString loaderIni = content() + "Loader.ini";
    const QByteArray before = read(loaderIni);
    QFile::remove(loaderIni);
    write(content() + "upd/c.txt.tmp", "fresh");
    write(listPath(), "[Content]\nupd/c.txt=1\n");
    EXPECT_THROW(core.checkInstallation(), tvl::base::EException) << "no installed version list";
    EXPECT_FALSE(QFile::exists(content() + "upd/c.txt")) << "nothing is installed into a client that is not there";

    write(loaderIni, "[Version]\nMajor=1\n");
    core.checkInstallation();
    EXPECT_EQ(read(content() + "upd/c.txt"), "fresh");
    EXPECT_FALSE(QFile::exists(listPath()));
    if (before == "<missing>")
        QFile::remove(loaderIni);
    else
        write(loaderIni, before);
}

}  // namespace updatertest
