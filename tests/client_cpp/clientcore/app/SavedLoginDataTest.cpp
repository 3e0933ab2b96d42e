// The remembered log-in: what is kept of it under which keys, the sealed
// passwords bound to their nicks, and the core's updates of it (the one-step
// save and an accepted change of password).

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/SavedLoginData.h"
#include "server/external/tvl/Logging/LoggingTestSupport.h"

namespace savedlogintest {

using Poker::cc::CSavedLoginData;
using tvl::base::CStringUtf8;

const char* const kKeys[] = {"UserAlphaCode", "UserNumericCode", "UserNick",     "UserPwd",      "SaveAlphaCode",
                             "SaveNumericCode", "SavePwd",       "SaveUser",     "GuestUserNick", "GuestUserPwd"};

class SavedLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        for (const char* key : kKeys)
            QSettings().remove(key);
    }
    void TearDown() override { SetUp(); }

    static CSavedLoginData full() {
        CSavedLoginData data;
        data.nick = "Alice";
        data.password = "pa\xc3\xa9ss w0rd";
        data.saveUser = true;
        data.savePassword = true;
        data.alphaCode = "AB12";
        data.numericCode = "9876";
        data.saveAlphaCode = true;
        data.saveNumericCode = true;
        data.guestNick = "guest42";
        data.guestPassword = "g-secret";
        return data;
    }
};

TEST_F(SavedLoginTest, WhatIsKeptComesBackAndTheSecretsAreNotStoredInTheClear) {
    full().save();
    QSettings settings;
    EXPECT_EQ(settings.value("UserNick").toString(), "Alice");
    for (const char* key : {"UserPwd", "GuestUserPwd"}) {
        const QByteArray stored = settings.value(key).toByteArray();
        EXPECT_FALSE(stored.isEmpty()) << key;
        EXPECT_EQ(stored.indexOf("w0rd"), -1) << key;
        EXPECT_EQ(stored.indexOf("g-secret"), -1) << key;
    }
    CSavedLoginData back;
    back.load();
    EXPECT_EQ(back.nick, "Alice");
    EXPECT_EQ(back.password, "pa\xc3\xa9ss w0rd");
    EXPECT_EQ(back.alphaCode, "AB12");
    EXPECT_EQ(back.numericCode, "9876");
    EXPECT_EQ(back.guestNick, "guest42");
    EXPECT_EQ(back.guestPassword, "g-secret");
    EXPECT_TRUE(back.saveUser && back.savePassword && back.saveAlphaCode && back.saveNumericCode);
}

TEST_F(SavedLoginTest, ClearedFlagsRemoveTheirValues) {
    full().save();
    CSavedLoginData data = full();
    data.saveAlphaCode = false;
    data.saveNumericCode = false;
    data.saveUser = false;  // "save password" stays on
    data.guestNick = CStringUtf8();
    data.save();
    QSettings settings;
    for (const char* key : {"UserAlphaCode", "UserNumericCode", "UserNick", "GuestUserNick", "GuestUserPwd"})
        EXPECT_FALSE(settings.contains(key)) << key;
    EXPECT_FALSE(settings.contains("UserPwd")) << "a password without its nick is deleted, not kept unreadable";
    CSavedLoginData back;
    back.load();
    EXPECT_TRUE(back.nick.empty());
    EXPECT_TRUE(back.password.empty()) << "no nick read, so no password";

    data.savePassword = false;
    data.save();
    EXPECT_FALSE(QSettings().contains("UserPwd"));
}

TEST_F(SavedLoginTest, APasswordOpensOnlyForTheNickItWasSavedWith) {
    full().save();
    QSettings().setValue("UserNick", "Mallory");
    CSavedLoginData data;
    data.load();
    EXPECT_EQ(data.nick, "Mallory");
    EXPECT_TRUE(data.password.empty()) << "a password sealed for Alice does not open for Mallory";

    // A change of nick followed by a save seals the password anew.
    data.password = "again";
    data.save();
    CSavedLoginData back;
    back.load();
    EXPECT_EQ(back.password, "again");

    QSettings().setValue("UserPwd", QByteArray("damaged bytes of no use at all, long enough"));
    back.load();
    EXPECT_TRUE(back.password.empty());
}

TEST_F(SavedLoginTest, AnEmptyPasswordIsAnEmptyByteArray) {
    CSavedLoginData data = full();
    data.password = CStringUtf8();
    data.save();
    EXPECT_TRUE(QSettings().contains("UserPwd"));
    EXPECT_TRUE(QSettings().value("UserPwd").toByteArray().isEmpty());
    CSavedLoginData back;
    back.load();
    EXPECT_TRUE(back.password.empty());
    EXPECT_EQ(back.nick, "Alice");
}

TEST_F(SavedLoginTest, WithoutAKeyThePasswordIsNeitherWrittenNorReadAndNothingThrows) {
    full().save();
    const QByteArray stored = QSettings().value("UserPwd").toByteArray();
    const QString keyPath = Poker::cc::CSettingsCipher::installationKeyPath();
    ASSERT_TRUE(QFile::rename(keyPath, keyPath + ".aside"));
    ASSERT_TRUE(QDir().mkpath(keyPath)) << "a folder where the key should be: no key can be kept";
    CSavedLoginData data = full();
    data.password = "changed";
    EXPECT_NO_THROW(data.save());
    EXPECT_EQ(QSettings().value("UserPwd").toByteArray(), stored) << "the earlier password stays";
    CSavedLoginData back;
    EXPECT_NO_THROW(back.load());
    EXPECT_TRUE(back.password.empty());
    EXPECT_EQ(back.nick, "Alice");
    QDir(keyPath).removeRecursively();
    QFile::remove(keyPath + ".new");
    ASSERT_TRUE(QFile::rename(keyPath + ".aside", keyPath));
    back.load();
    EXPECT_EQ(back.password, "pa\xc3\xa9ss w0rd");
}

// The lobby grants a session while no key can be kept in the settings
// folder: the handler logs that the session is not remembered and the
// program goes on; the earlier remembered session stays.
TEST_F(SavedLoginTest, ASessionThatCannotBeStoredIsLoggedNotThrown) {
    logtest::configureLogging(
        "<logging appenders=\"cap\" level=\"info\"><appender name=\"cap\" type=\"capture\"/></logging>");
    logtest::clearReceived();
    apptest::CQuietCore core;
    Poker::cc::CSettings().setProtected("LastSessionAuth", "earlier-session");
    const QString keyPath = Poker::cc::CSettingsCipher::installationKeyPath();
    ASSERT_TRUE(QFile::rename(keyPath, keyPath + ".aside"));
    ASSERT_TRUE(QDir().mkpath(keyPath)) << "a folder where the key should be: no key can be kept";

    auto granted = apptest::note(Poker::cdm::ntMessage);
    auto state = apptest::message("AuthState");
    Poker::cdm::setField(*state, "auth", CStringUtf8("granted-session"));
    granted->setMessage(state);
    EXPECT_NO_THROW(core.onNotification(granted.get()));

    std::vector<std::string> lines;
    for (const std::string& line : logtest::textsOf("cap"))
        if (line.find("The session is not remembered: Cannot write the installation key") != std::string::npos)
            lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("WARN"), std::string::npos);
    EXPECT_EQ(lines[0].find("granted-session"), std::string::npos);

    QDir(keyPath).removeRecursively();
    QFile::remove(keyPath + ".new");
    ASSERT_TRUE(QFile::rename(keyPath + ".aside", keyPath));
    EXPECT_EQ(core.getLastSessionAuth(), "earlier-session");
    Poker::cc::CSettings().remove("LastSessionAuth");
    TiXmlDocument document;
    tvl::base::logging::CLoggingManager::instance().configure(
        logtest::parse(document, tvl::base::logging::CLoggingManager::kDefaultConfiguration));
}

struct CAlertCore : apptest::CQuietCore {
    void showInfoAlertMessage(const Text& text, const Text&, const std::function<void(bool)>&, bool) override {
        alerts.push_back(text.c_str());
    }
    std::vector<std::string> alerts;
};

TEST_F(SavedLoginTest, TheCoreSavesInOneStepAndFollowsAnAcceptedPasswordChange) {
    CAlertCore core;
    core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
    core.dataModel()->credentials().markLoggedIn();
    core.saveLoginData("Bob", "old-pass", true, false, "", "", "", "", false, false);
    EXPECT_TRUE(QSettings().value("SaveUser").toBool());
    EXPECT_FALSE(QSettings().value("SavePwd").toBool()) << "save user comes before save password";

    const auto changePassword = [&core](const char* newPassword) {
        auto request = apptest::message("ChangePassword");
        Poker::cdm::setField(*request, "oldPassword", CStringUtf8("old-pass"));
        Poker::cdm::setField(*request, "newPassword", CStringUtf8(newPassword));
        auto result = apptest::message("Result");
        Poker::cdm::setField(*result, "resultCode", 0);
        auto n = apptest::note(Poker::cdm::ntResponse);
        n->setRequest(request);
        n->setMessage(result);
        core.onNotification(n.get());
    };
    changePassword("new-pass");
    CSavedLoginData data;
    data.load();
    EXPECT_TRUE(data.password.empty()) << "the password was not being kept";
    ASSERT_EQ(core.alerts.size(), 1u) << "the change is still confirmed";

    core.saveLoginData("Bob", "old-pass", true, true, "", "", "", "", false, false);
    changePassword("newer-pass");
    data.load();
    EXPECT_EQ(data.password, "newer-pass");
    EXPECT_EQ(core.alerts.size(), 2u);
}

}  // namespace savedlogintest
