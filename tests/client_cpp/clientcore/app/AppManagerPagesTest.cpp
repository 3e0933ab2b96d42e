// The page commands the application manager answers, given by a web view
// that records the scripts sent back to its page: links for the system
// browser, the page storage per origin (plain and enciphered), questions
// and alerts, and the commands that do nothing.

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QSettings>

#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/Placeholders.h"
#include "scl/ui/ibanner.h"

namespace apppagestest {

using namespace Poker;
using tvl::base::CStringUtf8;

// A web view without a window: its page is m_url, its scripts are kept.
class CRecordingBanner : public scl::IBanner {
public:
    explicit CRecordingBanner(const char* url) { m_url = CStringUtf8(url); }
    void loadHtml(const CStringUtf8&, const CStringUtf8&) override {}
    CStringUtf8 runJavaScript(const CStringUtf8& script, bool) override {
        scripts.push_back(script.c_str());
        return CStringUtf8();
    }
    void loadUrl(const CStringUtf8&) override {}
    void grabPage(scl::CImage&) override {}
    std::vector<std::string> scripts;

protected:
    void baseShowWindowImmediately(bool) override {}
};

class CPagesManager : public cc::CAppManager {
public:
    explicit CPagesManager(cc::IAppManagerHelper* helper) : CAppManager(helper) {
        m_dataModel = std::make_unique<cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
    }
    struct COpened {
        std::string address;
        cc::CUrlParameters parameters;
    };
    std::vector<COpened> opened;
    struct CBox {
        int kind;
        std::string text;
        std::string caption;
    };
    std::vector<CBox> boxes;
    int answer = 5;

    void openPageInBrowser(const CStringUtf8& address, const cc::CUrlParameters& parameters) override {
        opened.push_back({address.c_str(), parameters});
    }
    void showBox(scl::IForm*, EBoxKind kind, const CStringUtf8& text, const CStringUtf8& caption,
                 const std::function<void(int)>& done) override {
        boxes.push_back({kind, text.c_str(), caption.c_str()});
        if (done)
            done(answer);
    }
};

// The value of a JavaScript string literal as the page reads it.
std::string literalValue(const std::string& literal) {
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + literal.c_str() + "]");
    return doc.isArray() ? doc.array().at(0).toString().toStdString() : std::string("<not a literal>");
}

class AppManagerPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        QSettings(cc::CSettings().fileName(), QSettings::IniFormat).remove("WebStorage");
        manager = std::make_unique<CPagesManager>(&helper);
    }
    bool command(const char* text, scl::IBanner* from = nullptr) {
        return manager->webViewCustomCommandIssued(from != nullptr ? from : &page, CStringUtf8(text));
    }

    main::CAppManagerHelper helper;
    std::unique_ptr<CPagesManager> manager;
    CRecordingBanner page{"https://rooms.example:8443/promo/index.html"};
};

TEST_F(AppManagerPagesTest, TheManagerIsTheReceiverOfEveryWebViewForItsLifetime) {
    EXPECT_NE(scl::IBanner::defaultEventsReceiver(), nullptr);
    manager.reset();
    EXPECT_EQ(scl::IBanner::defaultEventsReceiver(), nullptr);
}

TEST_F(AppManagerPagesTest, LinksOpenTheAddressWithItsOwnQueryFirstAndWithoutTheTarget) {
    // Commands come decoded once by the web view.
    EXPECT_TRUE(command("open-link?url=https://a.example/p?x=1&y=2&target=_blank&z=3"));
    ASSERT_EQ(manager->opened.size(), 1u);
    EXPECT_EQ(manager->opened[0].address, "https://a.example/p");
    const cc::CUrlParameters expected{{"x", "1"}, {"y", "2"}, {"z", "3"}};
    EXPECT_EQ(manager->opened[0].parameters, expected);
    // A scheme-relative address is opened over TLS.
    EXPECT_TRUE(command("open-link?url=//b.example/q"));
    ASSERT_EQ(manager->opened.size(), 2u);
    EXPECT_EQ(manager->opened[1].address, "https://b.example/q");
    // Without an address nothing opens, and the command is still taken.
    EXPECT_TRUE(command("open-link?z=1"));
    EXPECT_TRUE(command("open-link"));
    EXPECT_EQ(manager->opened.size(), 2u);

    // open-in-browser takes exactly three pieces: word, close flag, address.
    EXPECT_FALSE(command("open-in-browser/0/mailto:help@rooms.example"));
    EXPECT_FALSE(command("open-in-browser/1"));
    EXPECT_FALSE(command("open-in-browser/1/https:/x/y"));
    ASSERT_EQ(manager->opened.size(), 3u);
    EXPECT_EQ(manager->opened[2].address, "mailto:help@rooms.example");
}

TEST_F(AppManagerPagesTest, OnlyWebAndMailAddressesGoToTheSystemBrowser) {
    struct Case {
        const char* address;
        bool allowed;
    } const cases[] = {
        {"https://rooms.example/help", true}, {"http://rooms.example/", true},
        {"mailto:help@rooms.example", true},  {"HTTPS://ROOMS.EXAMPLE/", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
        {"smb://share/x", false},             {"https:///nohost", false},
        {"rooms.example/help", false},        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cc::CAppManager::isBrowserAddress(CStringUtf8(c.address)), c.allowed) << c.address;
}

TEST_F(AppManagerPagesTest, StoredItemsComeBackOnTheNextTurnForTheSameOriginOnly) {
    const std::string value = "it's \\ \"quoted\"\nline two";
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromStdString(value));
    const std::string set = "storage-set?key=note&value=" + std::string(encoded.constData());
    EXPECT_TRUE(command(set.c_str()));
    EXPECT_TRUE(command("storage-get?key=note"));
    EXPECT_TRUE(page.scripts.empty()) << "the reply waits for the next turn of the event loop";
    apptest::spin(30);
    ASSERT_EQ(page.scripts.size(), 1u);
    const std::string& script = page.scripts[0];
    const std::string head = "pokerWidgets.send( 'storage-item', { key: \"note\", value: ";
    ASSERT_EQ(script.compare(0, head.size(), head), 0) << script;
    const std::string literal = script.substr(head.size(), script.size() - head.size() - std::string(" } );").size());
    EXPECT_EQ(literalValue(literal), value);

    // Another page, even of the same host on another port, has its own items.
    CRecordingBanner other("https://rooms.example/other");
    EXPECT_FALSE(command("storage-get?key=note", &other));
    EXPECT_FALSE(command("storage-get?key=never"));
    EXPECT_FALSE(command("storage-set?key=novalue"));
    EXPECT_FALSE(command("storage-set?value=nokey"));
    apptest::spin(30);
    EXPECT_TRUE(other.scripts.empty());
    EXPECT_EQ(page.scripts.size(), 1u);
}

TEST_F(AppManagerPagesTest, ProtectedItemsAreStoredEncipheredAndComeBackAlike) {
    struct Case {
        const char* protect;
        bool enciphered;
    } const cases[] = {{"", false}, {"0", false}, {"FaLsE", false}, {"1", true}, {"yes", true}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string key = "k" + std::to_string(++n);
        const std::string set = "storage-set?key=" + key + "&value=Secret%20" + key + "&protect=" + c.protect;
        ASSERT_TRUE(command(set.c_str())) << c.protect;
        const QSettings raw(cc::CSettings().fileName(), QSettings::IniFormat);
        const QString valueKey = QString::fromUtf8(
            cc::CAppManager::webStorageKey("https://rooms.example:8443", CStringUtf8(key.c_str()), "value").c_str());
        ASSERT_TRUE(raw.contains(valueKey)) << valueKey.toStdString();
        const bool plain = raw.value(valueKey).toString() == QString::fromStdString("Secret " + key);
        EXPECT_EQ(plain, !c.enciphered) << c.protect;
        const std::string get = "storage-get?key=" + key;
        ASSERT_TRUE(command(get.c_str()));
    }
    apptest::spin(30);
    ASSERT_EQ(page.scripts.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(page.scripts[i].find("value: \"Secret k" + std::to_string(i + 1) + "\""), std::string::npos)
            << page.scripts[i];
}

TEST_F(AppManagerPagesTest, TheQuestionsIdGoesBackAsAStringLiteral) {
    manager->answer = 1;
    EXPECT_TRUE(command("show-confirm?id=7&title=Leave&content=Sure%3F"));
    ASSERT_EQ(manager->boxes.size(), 1u);
    EXPECT_EQ(manager->boxes[0].kind, 4);
    EXPECT_EQ(manager->boxes[0].text, "Sure?");
    EXPECT_EQ(manager->boxes[0].caption, "Leave");
    ASSERT_EQ(page.scripts.size(), 1u);
    EXPECT_EQ(page.scripts[0], "pokerWidgets.send( 'confirm', { id: \"7\", value: 1} );");

    // An id that tries to close the object and run its own script stays text.
    manager->answer = 2;
    EXPECT_TRUE(command("show-confirm?id=1});alert(document.cookie);({&content=x"));
    ASSERT_EQ(page.scripts.size(), 2u);
    EXPECT_EQ(page.scripts[1], "pokerWidgets.send( 'confirm', { id: \"1});alert(document.cookie);({\", value: 2} );");

    // Without an id, or without a query, nothing is asked.
    EXPECT_TRUE(command("show-confirm?title=x"));
    EXPECT_TRUE(command("show-confirm"));
    EXPECT_EQ(manager->boxes.size(), 2u);
}

TEST_F(AppManagerPagesTest, AlertsShowTheirKindOfBoxAndUnknownCommandsNothing) {
    EXPECT_FALSE(command("alert/Hello"));
    EXPECT_FALSE(command("alert/Careful/Note/warning"));
    EXPECT_FALSE(command("alert/Broken/Oops/error"));
    EXPECT_FALSE(command("alert"));
    ASSERT_EQ(manager->boxes.size(), 3u);
    EXPECT_EQ(manager->boxes[0].kind, 1);
    EXPECT_EQ(manager->boxes[0].caption, "tarvoline");
    EXPECT_EQ(manager->boxes[0].text, "Hello");
    EXPECT_EQ(manager->boxes[1].kind, 2);
    EXPECT_EQ(manager->boxes[2].kind, 3);
    EXPECT_EQ(manager->boxes[2].caption, "Oops");

    // A question alert answers the page.
    manager->answer = 5;
    command("alert/Go on/Q/question");
    ASSERT_EQ(page.scripts.size(), 0u) << "without a dialog to ask over, nothing is sent back";

    EXPECT_FALSE(command("no-such-command"));
    EXPECT_FALSE(command("open-luckyspin-extra"));
    // A popup without an address asks nothing and is taken.
    EXPECT_TRUE(command("open-new-view/dialog/"));
    EXPECT_TRUE(manager->opened.empty());
}

}  // namespace apppagestest
