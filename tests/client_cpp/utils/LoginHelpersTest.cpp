#include <gtest/gtest.h>

#include <QSettings>

#include <memory>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/SavedLoginData.h"
#include "gui/base/guipokerdialog.h"
#include "utils/QtPokerUtils/LoginHelpers.h"
#include "UtilsFixture.h"

using namespace Poker;
using namespace Poker::utils;
using tvl::base::CStringUtf8;

namespace {

class CFakeParent : public gui::IPokerDialog {
public:
    explicit CFakeParent(const char* node) : m_node(node) {}
    CStringUtf8 getFormNodeName() const override { return m_node; }
    CStringUtf8 m_node;
};

class CFakeWindow : public ILoginWindow {
public:
    void fill(const CStringUtf8& u, const CStringUtf8& p, bool s) override {
        user = u;
        password = p;
        savePassword = s;
        filled = true;
    }
    void setSavePassword(bool s) override { savePassword = s; }
    bool typed(CStringUtf8& u, CStringUtf8& p, CStringUtf8& c, bool& s) const override {
        u = user;
        p = password;
        c = code;
        s = savePassword;
        return true;
    }
    void open(gui::IPokerDialog* p, const TLoginCompletion& d) override {
        parent = p;
        done = d;
    }
    CStringUtf8 user, password, code;
    bool savePassword = false;
    bool filled = false;
    gui::IPokerDialog* parent = nullptr;
    TLoginCompletion done;
};

struct Login {
    CStringUtf8 user, password, code;
    std::int32_t type;
};

class CFakeWindows : public ILoginWindows {
public:
    std::shared_ptr<ILoginWindow> createLogin(cdm::CClientDataModel*, cc::CNotificationPump*, bool t,
                                              bool twoFactor) override {
        table = t;
        tfaMode = twoFactor;
        login = std::make_shared<CFakeWindow>();
        open = true;
        return login;
    }
    bool activateOpenLogin() override {
        if (open) ++activations;
        return open;
    }
    void switchOpenLoginToTwoFactor() override { ++switches; }
    std::shared_ptr<ILoginWindow> createTfaCode(cdm::CClientDataModel*, cc::CNotificationPump*, bool t) override {
        table = t;
        if (!codeLayout) return nullptr;
        codeWindow = std::make_shared<CFakeWindow>();
        return codeWindow;
    }
    bool activateOpenTfaCodePanel() override { return false; }
    void startLogin(const CStringUtf8& u, const CStringUtf8& p, const CStringUtf8& c, std::int32_t type,
                    gui::IPokerDialog* requester) override {
        logins.push_back({u, p, c, type});
        lastRequester = requester;
    }
    std::int32_t tfaType() const override { return 'E'; }

    std::shared_ptr<CFakeWindow> login;
    std::shared_ptr<CFakeWindow> codeWindow;
    bool open = false;
    bool table = false;
    bool tfaMode = false;
    bool codeLayout = false;
    int activations = 0;
    int switches = 0;
    std::vector<Login> logins;
    gui::IPokerDialog* lastRequester = nullptr;
};

using test::CQuietCore;

class LoginHelpersTest : public test::CUtilsFixture {
protected:
    void SetUp() override {
        test::CUtilsFixture::SetUp();
        QSettings().clear();
        cc::CSavedLoginData saved;
        saved.nick = "alice";
        saved.password = "old secret";
        saved.saveUser = true;
        saved.savePassword = true;
        saved.save();
        setLoginWindows(&m_windows);
        m_model = std::make_unique<cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
    }
    void TearDown() override {
        setLoginWindows(nullptr);
        QSettings().clear();
        test::CUtilsFixture::TearDown();
    }
    CFakeWindows m_windows;
    std::unique_ptr<cdm::CClientDataModel> m_model;
};

TEST_F(LoginHelpersTest, AcceptedLogInIsRememberedSealedAndStarted) {
    CFakeParent table("/table");
    std::vector<int> results;
    performLogin(m_model.get(), nullptr, &table, [&](int r, bool) { results.push_back(r); });
    ASSERT_TRUE(m_windows.login);
    EXPECT_TRUE(m_windows.table);
    EXPECT_FALSE(m_windows.tfaMode);
    EXPECT_EQ(m_windows.login->user, "alice");
    EXPECT_EQ(m_windows.login->password, "old secret");
    EXPECT_EQ(m_windows.login->parent, &table);
    m_windows.login->user = "bob";
    m_windows.login->password = "new secret";
    m_windows.login->done(1, false);
    EXPECT_EQ(results, std::vector<int>{1});
    ASSERT_EQ(m_windows.logins.size(), 1u);
    EXPECT_EQ(m_windows.logins[0].user, "bob");
    EXPECT_EQ(m_windows.logins[0].code, "");
    EXPECT_EQ(m_windows.logins[0].type, '_');
    EXPECT_EQ(m_windows.lastRequester, &table);
    cc::CSavedLoginData saved;
    saved.load();
    EXPECT_EQ(saved.nick, "bob");
    EXPECT_EQ(saved.password, "new secret");
    // The stored password is sealed, never the plain text.
    const QByteArray stored = QSettings().value("UserPwd").toByteArray();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains("new secret"));
    EXPECT_FALSE(QByteArray::fromBase64(stored).contains("new secret"));
    // Sealed for the nick with this installation's key, and with no other key.
    EXPECT_EQ(cc::CSavedLoginData::openPassword("bob", stored), "new secret");
    EXPECT_EQ(cc::CSavedLoginData::openPassword("alice", stored), "");
    EXPECT_TRUE(cc::CSettingsCipher(QByteArray(32, 'k')).decrypt(stored, "bob").isEmpty());
}

TEST_F(LoginHelpersTest, CancelledLogInWritesNothing) {
    std::vector<int> results;
    performLogin(m_model.get(), nullptr, nullptr, [&](int r, bool) { results.push_back(r); });
    EXPECT_FALSE(m_windows.table);
    m_windows.login->user = "mallory";
    m_windows.login->done(2, false);
    EXPECT_EQ(results, std::vector<int>{2});
    EXPECT_TRUE(m_windows.logins.empty());
    cc::CSavedLoginData saved;
    saved.load();
    EXPECT_EQ(saved.nick, "alice");
}

TEST_F(LoginHelpersTest, SecondCallOnlyBringsTheOpenWindowForward) {
    CFakeParent almost("/table-like");
    int calls = 0;
    performLogin(m_model.get(), nullptr, &almost, [&](int, bool) { ++calls; });
    EXPECT_FALSE(m_windows.table);
    const auto first = m_windows.login;
    performLogin(m_model.get(), nullptr, &almost, [&](int, bool) { calls += 100; });
    EXPECT_EQ(m_windows.activations, 1);
    EXPECT_EQ(m_windows.login, first);
    first->done(1, false);
    EXPECT_EQ(calls, 1);
}

TEST_F(LoginHelpersTest, TwoFactorCodeInTheLogInWindow) {
    CFakeParent phone("/table_xphone");
    sendTfaCode(m_model.get(), nullptr, &phone);
    ASSERT_TRUE(m_windows.login);
    EXPECT_TRUE(m_windows.tfaMode);
    EXPECT_TRUE(m_windows.table);
    EXPECT_FALSE(m_windows.login->filled);  // the user name and password are not filled in
    EXPECT_TRUE(m_windows.login->savePassword);
    m_windows.login->user = "alice";
    m_windows.login->password = "pw";
    m_windows.login->code = "123456";
    m_windows.login->done(1, false);
    ASSERT_EQ(m_windows.logins.size(), 1u);
    EXPECT_EQ(m_windows.logins[0].code, "123456");
    EXPECT_EQ(m_windows.logins[0].type, 'E');
    // An open log-in window is switched to the code instead of a second one.
    sendTfaCode(m_model.get(), nullptr, nullptr);
    EXPECT_EQ(m_windows.switches, 1);
}

TEST_F(LoginHelpersTest, OpeningALogInWindowMarksTheLogInAsOffered) {
    {
        CQuietCore core;
        EXPECT_FALSE(core.isLoginOffered());
        performLogin(m_model.get(), nullptr, nullptr, [](int, bool) {});
        EXPECT_TRUE(core.isLoginOffered());
    }
    {
        // A two-factor code window of its own is no log-in window.
        CQuietCore core;
        m_windows.open = false;
        m_windows.codeLayout = true;
        sendTfaCode(m_model.get(), nullptr, nullptr);
        EXPECT_FALSE(core.isLoginOffered());
        m_windows.codeLayout = false;
        sendTfaCode(m_model.get(), nullptr, nullptr);
        EXPECT_TRUE(m_windows.tfaMode);
        EXPECT_TRUE(core.isLoginOffered()) << "the log-in window asking for the code";
    }
    {
        // Bringing an open window forward offers nothing new.
        CQuietCore core;
        performLogin(m_model.get(), nullptr, nullptr, [](int, bool) {});
        EXPECT_EQ(m_windows.activations, 1);
        EXPECT_FALSE(core.isLoginOffered());
    }
}

TEST_F(LoginHelpersTest, TwoFactorCodeWindowWhenTheSkinHasOne) {
    m_windows.codeLayout = true;
    sendTfaCode(m_model.get(), nullptr, nullptr);
    ASSERT_TRUE(m_windows.codeWindow);
    EXPECT_FALSE(m_windows.login);
    EXPECT_EQ(m_windows.codeWindow->parent, nullptr);
}

}  // namespace
