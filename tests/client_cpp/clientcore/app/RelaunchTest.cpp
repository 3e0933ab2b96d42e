// The relaunch starts the program again with "-f", the program's path and
// arguments handed over as a list: a path full of shell characters is run as
// the file it names and nothing else.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "AppTestSupport.h"
#include "clientcore/app/Relaunch.h"

namespace relaunchtest {

TEST(RelaunchTest, TheProgramIsStartedAgainWithItsArgumentsAndNoShell) {
    apptest::app();
    QTemporaryDir dir;
    const QString folder = dir.path() + "/odd ; touch INJECTED $(touch INJECTED2) '";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + "/client";
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    ASSERT_TRUE(Poker::cc::relaunchApplication(program));
    QByteArray args;
    EXPECT_TRUE(apptest::waitFor([&] {
        QFile out(folder + "/args.txt");
        args = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
        return !args.isEmpty();
    }));
    EXPECT_EQ(args, "1|-f|");
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/INJECTED"));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/INJECTED2"));
    EXPECT_FALSE(QFile::exists(folder + "/INJECTED2"));

    EXPECT_FALSE(Poker::cc::relaunchApplication(dir.path() + "/missing")) << "a program that is not there";
}

}  // namespace relaunchtest
