// The settings wrapper over an INI file: typed values written when the
// wrapper goes away, defaults for what is absent, removed keys and groups.

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "AppTestSupport.h"
#include "clientcore/app/LocalData.h"

namespace settingswrappertest {

using Poker::cc::CSettings;
using tvl::base::CStringUtf8;

TEST(SettingsWrapperTest, TypedValuesRoundTripThroughTheIniFile) {
    apptest::app();
    QTemporaryDir dir;
    const CStringUtf8 path((dir.path() + "/Client.ini").toUtf8().constData());
    {
        CSettings ini(path);
        ini.setString("Connection/LobbyAddress", "lobby.example:443");
        ini.setInt("A/int", -7);
        ini.setUInt("A/uint", 4000000000u);
        ini.setInt64("A/int64", -5000000000LL);
        ini.setDouble("A/double", 2.5);
        ini.setBool("A/bool", true);
        ini.setValue("A/variant", QVariant(QStringLiteral("v")));
        ini.setByteArray("B/cut", "ab\0cd", -1);
        ini.setByteArray("B/whole", "ab\0cd", 5);
        ini.setByteArray("B/empty", "xyz", 0);
        ini.setInt("Gone/one", 1);
        ini.setInt("Gone/two", 2);
    }
    QFile file(dir.path() + "/Client.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "written when the wrapper went away";
    EXPECT_TRUE(file.readAll().contains("[Connection]"));

    CSettings ini(path);
    EXPECT_STREQ(ini.getString("Connection/LobbyAddress", "").c_str(), "lobby.example:443");
    EXPECT_EQ(ini.getInt("A/int", 0), -7);
    EXPECT_EQ(ini.getUInt("A/uint", 0), 4000000000u);
    EXPECT_EQ(ini.getInt64("A/int64", 0), -5000000000LL);
    EXPECT_DOUBLE_EQ(ini.getDouble("A/double", 0), 2.5);
    EXPECT_TRUE(ini.getBool("A/bool", false));
    EXPECT_EQ(ini.value("A/variant").toString(), QStringLiteral("v"));
    EXPECT_EQ(ini.getByteArray("B/cut"), QByteArray("ab"));
    EXPECT_EQ(ini.getByteArray("B/whole"), QByteArray("ab\0cd", 5));
    EXPECT_TRUE(ini.getByteArray("B/empty").isEmpty());
    EXPECT_EQ(ini.getInt("Connection/LobbyAddress", 9), 0) << "a text that is no number";

    // Absent keys and sections give the defaults.
    EXPECT_STREQ(ini.getString("Nowhere/Url", "http://").c_str(), "http://");
    EXPECT_EQ(ini.getUInt("Nowhere/u", 17u), 17u);
    EXPECT_EQ(ini.getInt64("Nowhere/i", -3), -3);
    EXPECT_DOUBLE_EQ(ini.getDouble("Nowhere/d", 0.25), 0.25);
    EXPECT_TRUE(ini.getByteArray("Nowhere/b").isEmpty());

    ini.remove("A/int");
    EXPECT_FALSE(ini.contains("A/int"));
    ini.remove("Gone");
    EXPECT_FALSE(ini.contains("Gone/one"));
    EXPECT_FALSE(ini.contains("Gone/two"));
    EXPECT_TRUE(ini.contains("A/uint"));
}

TEST(SettingsWrapperTest, AMissingIniFileReadsAsEmpty) {
    apptest::app();
    QTemporaryDir dir;
    CSettings ini(CStringUtf8((dir.path() + "/none/Loader.ini").toUtf8().constData()));
    EXPECT_FALSE(ini.contains("Version/Number"));
    EXPECT_EQ(ini.getInt("Version/Number", 5), 5);
    EXPECT_FALSE(ini.getBool("Version/Flag", false));
}

}  // namespace settingswrappertest
