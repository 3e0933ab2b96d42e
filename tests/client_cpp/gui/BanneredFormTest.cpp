// The web-view form base without a web engine: the page's commands as the
// form reads them, the page scripts with their arguments as script
// literals, and the uploads read with a hard size cap.

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "DialogTestSupport.h"
#include "common/config/StringBundle.h"
#include "forms/banneredform.h"
#include "gui/guifiledialogs.h"

namespace banneredformtest {

using Poker::forms::IBanneredFormBase;
using tvl::base::CStringUtf8;

// A banner that records the scripts run in it.
struct CFakeBanner : Poker::scl::IBanner {
    void loadHtml(const CStringUtf8&, const CStringUtf8&) override {}
    CStringUtf8 runJavaScript(const CStringUtf8& script, bool) override {
        scripts.push_back(script.c_str());
        return CStringUtf8("done");
    }
    void loadUrl(const CStringUtf8&) override {}
    void grabPage(Poker::scl::CImage&) override {}
    void baseShowWindowImmediately(bool) override {}
    std::vector<std::string> scripts;
};

// The form part, its deferred calls run by the test.
struct CForm : IBanneredFormBase {
    CForm() : IBanneredFormBase(CStringUtf8("/web"), CStringUtf8("cashier"), new CFakeBanner) {
        for (const char* id : {"sendFile", "errorSendFile", "sendImage", "errorSendImage"})
            m_bannerScripts[CStringUtf8(id)] = CStringUtf8(id) + "(%1, %2, %3);";
    }
    void bannerCloseRequested(Poker::scl::IBanner*) override { ++closes; }
    void deferBannerCall(const std::function<void()>& call) override { deferred.push_back(call); }
    void showBannerError(const CStringUtf8& key) override { errors.push_back(key.c_str()); }
    CStringUtf8 bannerText(const CStringUtf8& key) const override { return key; }
    void runDeferred() {
        auto calls = std::move(deferred);
        deferred.clear();
        for (auto& call : calls) call();
    }
    CFakeBanner& fake() { return static_cast<CFakeBanner&>(*banner()); }

    int closes = 0;
    std::vector<std::function<void()>> deferred;
    std::vector<std::string> errors;
};

class BanneredFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        dlgtest::app();
        Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& bundle) {
            bundle.setString("dlg.file-dialog.media-files-filter", "Media files (%1)");
        });
        Poker::gui::openFileDialog() = [this](QWidget*, const QString&, const QString&, const QString& list,
                                              const QString& opensOn) {
            filters.push_back(list.toStdString());
            EXPECT_TRUE(list.startsWith(opensOn)) << "the dialog opens on the first filter";
            return chosen;
        };
    }
    void TearDown() override {
        Poker::gui::openFileDialog() = nullptr;
        Poker::CStringsBundle::instance().withBundle(
            [](Poker::CStringBundle& bundle) { bundle.removeString("dlg.file-dialog.media-files-filter"); });
    }

    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    QString chosen;
    std::vector<std::string> filters;
    CForm form;
};

TEST_F(BanneredFormTest, CommandsOfTheFormsOwnBannerAreReadAsThePageGivesThem) {
    EXPECT_TRUE(form.webViewCustomCommandIssued(form.banner(), CStringUtf8("on-close")));
    EXPECT_EQ(form.closes, 1);
    EXPECT_FALSE(form.webViewCustomCommandIssued(form.banner(), CStringUtf8("on-closed")));
    CFakeBanner other;
    EXPECT_FALSE(form.webViewCustomCommandIssued(&other, CStringUtf8("on-close"))) << "another banner's command";
    EXPECT_EQ(form.closes, 1);

    struct Case {
        const char* command;
        bool upload;
        const char* filter;  // empty: the image dialog
    };
    for (const Case& c : {Case{"select-file?id=7&acceptFormats=video/mp4,video/quicktime&maxSize=1048576", true,
                               "Media files (*.mp4;*.quicktime)"},
                          Case{"select-file?id=3&acceptFormats=image/png,video/mp4", true,
                               "Media files (image/png;*.mp4)"},
                          Case{"select-file?acceptFormats=video/mp4&id=9", true, "Media files (*.mp4)"},
                          Case{"select-file?id=3", true, ""}, Case{"select-file?id=3&acceptFormats=image/*", true, ""},
                          Case{"select-file?acceptFormats=text/plain", false, ""}}) {
        filters.clear();
        EXPECT_FALSE(form.webViewCustomCommandIssued(form.banner(), CStringUtf8(c.command)))
            << "an upload counts as not handled: " << c.command;
        ASSERT_EQ(form.deferred.size(), c.upload ? 1u : 0u) << c.command;
        form.runDeferred();
        if (!c.upload) continue;
        ASSERT_EQ(filters.size(), 1u);
        // The page's types, then every file.
        if (*c.filter != '\0')
            EXPECT_EQ(filters.front(), std::string(c.filter) + "dlg.verification.file-dialog.all-files-filter")
                << c.command;
        else
            EXPECT_EQ(filters.front(), "dlg.avatar-mngr.file-dialog.image-files-filter"
                                       "dlg.avatar-mngr.file-dialog.all-files-filter")
                << c.command;
    }
}

TEST_F(BanneredFormTest, ScriptArgumentsAreScriptLiteralsWhateverTheyHold) {
    EXPECT_EQ(IBanneredFormBase::buildScript(CStringUtf8("f(%1, %2);"), {CStringUtf8("a"), CStringUtf8("b")}),
              "f(\"a\", \"b\");");
    // A text that tries to end the literal and run code of its own stays text.
    EXPECT_EQ(IBanneredFormBase::buildScript(CStringUtf8("f(%1);"), {CStringUtf8("x'); steal(); ('\" \\ \n")}),
              "f(\"x'); steal(); ('\\\" \\\\ \\n\");");
    EXPECT_EQ(IBanneredFormBase::buildScript(CStringUtf8("g(%1) 100%% %"), {CStringUtf8("7")}), "g(\"7\") 100% ");
    EXPECT_EQ(IBanneredFormBase::buildScript(CStringUtf8("keep %1 %"), {}), "keep %1 %") << "no arguments: unchanged";
    std::vector<CStringUtf8> eight(8, CStringUtf8("x"));
    EXPECT_EQ(form.runBannerScript(CStringUtf8("f()"), eight, false), "error-message.operation-failed");
    EXPECT_TRUE(form.fake().scripts.empty()) << "eight arguments run nothing";
    EXPECT_EQ(form.callBannerScript(CStringUtf8("missing"), {}), "");
    EXPECT_TRUE(form.fake().scripts.empty());
}

TEST_F(BanneredFormTest, AMediaUploadIsReadUpToItsCapAndSentAsADataUrl) {
    // Above the page's limit: an error box, the page is not told.
    chosen = write("big.mp4", QByteArray(2 * 1024 * 1024, 'x'));
    form.sendFileToBanner(CStringUtf8("7"), CStringUtf8("video"), CStringUtf8("*.mp4"), 1048576);
    EXPECT_EQ(form.errors, std::vector<std::string>{"dlg.mngr.file-err.file-very-big"});
    EXPECT_TRUE(form.fake().scripts.empty());
    // Without a limit of the page the client's own cap holds.
    form.errors.clear();
    chosen = write("huge.mp4", QByteArray(static_cast<int>(Poker::gui::kUploadClientCap) + 1, 'x'));
    form.sendFileToBanner(CStringUtf8("7"), CStringUtf8("video"), CStringUtf8("*.mp4"), 0);
    EXPECT_EQ(form.errors, std::vector<std::string>{"dlg.mngr.file-err.file-very-big"});
    // Cancelled, empty or unreadable: the player is told, the page is not.
    for (const QString& none : {QString(), write("empty.mp4", QByteArray()), dir.path() + "/missing.mp4"}) {
        form.errors.clear();
        chosen = none;
        form.sendFileToBanner(CStringUtf8("7"), CStringUtf8("video"), CStringUtf8("*.mp4"), 0);
        EXPECT_EQ(form.errors, std::vector<std::string>{"dlg.mngr.file-err.no-file-selected"}) << none.toStdString();
    }
    EXPECT_TRUE(form.fake().scripts.empty());
    // A file within the limit, its suffix lowered.
    chosen = write("clip.MP4", QByteArray("abc"));
    form.sendFileToBanner(CStringUtf8("7"), CStringUtf8("video"), CStringUtf8("*.mp4"), 1048576);
    EXPECT_EQ(form.fake().scripts.back(), "sendFile(\"7\", \"video.mp4\", \"data:video/mp4;base64,YWJj\");");
}

TEST_F(BanneredFormTest, AnImageUploadIsSentAsJpeg) {
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 30));
    chosen = dir.path() + "/pic.png";
    ASSERT_TRUE(picture.save(chosen, "PNG"));
    form.sendImageToBanner(CStringUtf8("3"));
    ASSERT_EQ(form.fake().scripts.size(), 1u);
    const std::string script = form.fake().scripts.back();
    const std::string head = "sendImage(\"3\", \"image.jpg\", \"data:image/jpeg;base64,";
    ASSERT_EQ(script.substr(0, head.size()), head);
    const std::string base64 = script.substr(head.size(), script.size() - head.size() - 3);
    QImage back;
    ASSERT_TRUE(back.loadFromData(QByteArray::fromBase64(QByteArray(base64.c_str())), "JPEG"));
    EXPECT_EQ(back.size(), QSize(16, 8));
    // A file that is no image: an error box; a cancelled dialog: the page is told.
    chosen = write("not.png", QByteArray("text"));
    form.sendImageToBanner(CStringUtf8("3"));
    EXPECT_EQ(form.errors, std::vector<std::string>{"dlg.avatar-mngr.err.wrong-image"});
    chosen.clear();
    form.sendImageToBanner(CStringUtf8("3"));
    EXPECT_EQ(form.fake().scripts.back(), "errorSendImage(\"3\", \"dlg.avatar-mngr.err.no-image-selected\", );");
}

TEST_F(BanneredFormTest, TheWidgetTypeOfTheUrlWinsAndThePlayerIdIsANumber) {
    form.banner()->m_url = CStringUtf8("https://pay.example.com/page?x=1&widgetType=lucky%20spin");
    form.takeWidgetTypeFromUrl();
    EXPECT_EQ(form.widgetType(), "lucky spin");
    form.banner()->m_url = CStringUtf8("https://pay.example.com/page");
    form.takeWidgetTypeFromUrl();
    EXPECT_EQ(form.widgetType(), "lucky spin") << "a URL without the item keeps the type";
    EXPECT_EQ(IBanneredFormBase::playerIdScript(4242), "pokerWidgets.send('change-player-id', {playerId: 4242});");
    EXPECT_EQ(IBanneredFormBase::playerIdScript(0), "pokerWidgets.send('change-player-id', {playerId: 0});");
}

}  // namespace banneredformtest
