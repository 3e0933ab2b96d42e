// The loader window: it puts back installed content that is missing or
// differs from what the program ships, shows the progress, closes itself and
// quits its loop; after a failure the player's answer to the retry question
// decides whether the start goes on.

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <memory>
#include <QtWidgets/QApplication>

#include "AppTestSupport.h"
#include "clientcore/app/LoaderMainWindow.h"
#include "clientcore/app/MessageBoxForm.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclprogressbar.h"
#include "scl/ui/widgets/sclstatic.h"

namespace loaderwindowtest {

using Poker::cc::CMessageBoxForm;
using Poker::forms::CLoaderMainWindow;
using tvl::base::CStringUtf8;

bool writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the file an hour older.
bool age(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite) &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

class LoaderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        // The questions are answered here through the boxes themselves.
        autoAnswer = qgetenv("TARVOLINE_AUTO_ANSWER");
        qunsetenv("TARVOLINE_AUTO_ANSWER");
        Poker::scl::IForm::messageBoxFactory = Poker::cc::createMessageBoxForm;
        ASSERT_TRUE(dir.isValid());
        bundle = dir.path() + "/bundle/";
        content = dir.path() + "/content/";
        ASSERT_TRUE(writeFile(bundle + "Client.ini", "[Connection]\nLobbyAddress=127.0.0.1\n"));
        ASSERT_TRUE(writeFile(bundle + "skins/client/base/res.xml", "<res/>"));
        ASSERT_TRUE(writeFile(bundle + "strings.txt", "a=b\n"));
        // Installed: one file as shipped, one older than shipped and cut
        // short, one missing.
        ASSERT_TRUE(writeFile(content + "strings.txt", "a=b\n"));
        ASSERT_TRUE(writeFile(content + "Client.ini", "[Conn"));
        ASSERT_TRUE(age(content + "Client.ini"));
    }
    void TearDown() override {
        *answering = false;
        Poker::scl::IForm::messageBoxFactory = nullptr;
        qputenv("TARVOLINE_AUTO_ANSWER", autoAnswer);
    }

    // Runs the window in its loop as the entry does; false when the loop did
    // not end within the bound.
    bool run(CLoaderMainWindow& window, QEventLoop& loop) { return apptest::runFormLoop(window, loop, 15000); }

    // Answers the next box that opens within about five seconds with the button.
    void answerNextBox(CMessageBoxForm::EControl button, std::function<void()> before = {}, int tries = 250) {
        std::shared_ptr<bool> live = answering;
        QTimer::singleShot(20, [this, button, before, tries, live] {
            if (!*live)
                return;
            if (CMessageBoxForm* box = apptest::visibleForm<CMessageBoxForm>()) {
                if (before)
                    before();
                ++answered;
                box->button(button)->click();
                return;
            }
            if (tries > 0)
                answerNextBox(button, before, tries - 1);
        });
    }

    CStringUtf8 utf8(const QString& text) { return CStringUtf8(text.toUtf8().constData()); }

    QTemporaryDir dir{QDir::tempPath() + "/tvl-loader-XXXXXX"};
    QString bundle;
    QString content;
    int answered = 0;
    QByteArray autoAnswer;
    // Cleared when the test ends: a pending answer never reaches another test.
    std::shared_ptr<bool> answering = std::make_shared<bool>(true);
};

TEST_F(LoaderWindowTest, PutsBackMissingAndDifferingFilesShowsTheProgressAndLetsTheStartGoOn) {
    QEventLoop loop;
    CLoaderMainWindow window(&loop, utf8(content), utf8(bundle));
    ASSERT_TRUE(run(window, loop)) << "the window did not close by itself";
    EXPECT_TRUE(window.continueStart());
    EXPECT_EQ(CLoaderMainWindow::stDone, window.state());
    EXPECT_EQ(readFile(bundle + "Client.ini"), readFile(content + "Client.ini"));
    EXPECT_EQ(QByteArray("<res/>"), readFile(content + "skins/client/base/res.xml"));
    EXPECT_EQ(QByteArray("a=b\n"), readFile(content + "strings.txt"));
    EXPECT_EQ(3u, window.progressMaximum());
    EXPECT_EQ(3u, window.progressValue());
    EXPECT_FALSE(window.isWindow());
    EXPECT_EQ(0, answered);
}

TEST_F(LoaderWindowTest, AnInstalledFileNewerThanTheShippedOneIsTheUpdatersAndStays) {
    ASSERT_TRUE(age(bundle + "strings.txt"));
    ASSERT_TRUE(writeFile(content + "strings.txt", "a=updated\n"));
    QEventLoop loop;
    CLoaderMainWindow window(&loop, utf8(content), utf8(bundle));
    ASSERT_TRUE(run(window, loop));
    EXPECT_TRUE(window.continueStart());
    EXPECT_EQ(QByteArray("a=updated\n"), readFile(content + "strings.txt"));
    EXPECT_EQ(readFile(bundle + "Client.ini"), readFile(content + "Client.ini"));
}

TEST_F(LoaderWindowTest, AFailedCheckAsksToRetryAndOnlyASuccessfulRetryLetsTheStartGoOn) {
    const struct {
        CMessageBoxForm::EControl answer;
        bool removeObstacle;
        bool expected;
    } cases[] = {
        {CMessageBoxForm::ctNo, false, false},
        {CMessageBoxForm::ctYes, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A file where the skins folder must go: nothing can be put below it.
        QDir(content + "skins").removeRecursively();
        QFile::remove(content + "skins");
        ASSERT_TRUE(writeFile(content + "skins", "not a folder"));
        answered = 0;
        answerNextBox(c.answer, [&] {
            if (c.removeObstacle)
                QFile::remove(content + "skins");
        });
        QEventLoop loop;
        CLoaderMainWindow window(&loop, utf8(content), utf8(bundle));
        ASSERT_TRUE(run(window, loop)) << "the window did not close";
        EXPECT_EQ(1, answered);
        EXPECT_EQ(c.expected, window.continueStart());
        EXPECT_EQ(c.expected, QFile::exists(content + "skins/client/base/res.xml"));
    }
}

TEST_F(LoaderWindowTest, WithNothingShippedTheCheckPassesAtOnce) {
    QEventLoop loop;
    CLoaderMainWindow window(&loop, utf8(content), utf8(dir.path() + "/missing/"));
    ASSERT_TRUE(run(window, loop));
    EXPECT_TRUE(window.continueStart());
    EXPECT_EQ(0u, window.progressMaximum());
}

TEST_F(LoaderWindowTest, CancelAsksFirstAndANoLeavesTheCheckRunning) {
    QEventLoop loop;
    CLoaderMainWindow window(&loop, utf8(content), utf8(bundle));
    window.createTopLevelForm(nullptr);
    ASSERT_TRUE(window.isWindow());
    window.show(true);
    window.cancelButton()->click();
    EXPECT_TRUE(window.isWindow()) << "the cancel must be confirmed first";
    // Answered before the check can report: the cancel is forgotten.
    CMessageBoxForm* box = apptest::visibleForm<CMessageBoxForm>();
    ASSERT_NE(nullptr, box);
    box->button(CMessageBoxForm::ctNo)->click();
    bool ended = true;
    QTimer::singleShot(15000, &loop, [&] {
        ended = false;
        loop.quit();
    });
    loop.exec(QEventLoop::DialogExec);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(window.continueStart());
    EXPECT_EQ(CLoaderMainWindow::stDone, window.state());
}

TEST_F(LoaderWindowTest, TheClientSkinsLoaderNodeLaysTheWindowOut) {
    // A client skin with a loader layout, inside the content folder.
    const QString skin = content + "skins/client/test/";
    ASSERT_TRUE(writeFile(skin + "res.xml",
                          "<res><font face=\"Arial\" size=\"10\" color=\"#202020\"/>"
                          "<loader><pos w=\"320\" h=\"110\"/>"
                          "<label><pos x=\"12\" y=\"8\" w=\"296\" h=\"30\"/></label>"
                          "<progressbar><pos x=\"12\" y=\"44\" w=\"296\" h=\"12\"/></progressbar>"
                          "<button><pos x=\"218\" y=\"70\" w=\"90\" h=\"26\"/></button>"
                          "</loader></res>"));
    Poker::gui::skinEnvironment().contentFolder = [this] { return utf8(content); };
    Poker::gui::CClientSkinsManager::instance().SetSkinPath(utf8(skin));
    QEventLoop loop;
    CLoaderMainWindow window(&loop, utf8(content), utf8(bundle));
    window.createTopLevelForm(nullptr);
    ASSERT_TRUE(window.isWindow());
    // The sizes of the skin's nodes, not those of the plain layout.
    auto size = [](const Poker::scl::CPosition& p) { return std::vector<int>{p.width, p.height}; };
    EXPECT_EQ((std::vector<int>{296, 30}), size(window.label()->getPosition()));
    EXPECT_EQ((std::vector<int>{296, 12}), size(window.progressBar()->getPosition()));
    window.show(true);
    bool ended = true;
    QTimer::singleShot(15000, &loop, [&] {
        ended = false;
        loop.quit();
    });
    loop.exec(QEventLoop::DialogExec);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(window.continueStart());
    Poker::gui::resetSkinEnvironment();
}

TEST_F(LoaderWindowTest, TheProgressPictureTextShowsTheDownloadStepOutOfSixty) {
    const QString skin = content + "skins/client/picture/";
    ASSERT_TRUE(writeFile(skin + "res.xml",
                          "<res><font face=\"Arial\" size=\"10\" color=\"#202020\"/>"
                          "<loader><pos w=\"320\" h=\"110\"/>"
                          "<label><pos x=\"12\" y=\"8\" w=\"296\" h=\"30\"/></label>"
                          "<progress-image><pos x=\"12\" y=\"40\" w=\"20\" h=\"20\"/></progress-image>"
                          "<progressbar><pos x=\"40\" y=\"44\" w=\"260\" h=\"12\"/></progressbar>"
                          "</loader></res>"));
    ASSERT_TRUE(writeFile(skin + "strings.txt", "dlg.loader-main.progress:=step %1\n"));
    Poker::gui::skinEnvironment().contentFolder = [this] { return utf8(content); };
    Poker::gui::CClientSkinsManager::instance().SetSkinPath(utf8(skin));
    QEventLoop loop;
    CLoaderMainWindow window(&loop, utf8(content), utf8(bundle));
    window.createTopLevelForm(nullptr);
    ASSERT_TRUE(window.isWindow());
    // Each call sets the text at once; the window's own check may change it
    // again later, so every value is read right after its call.
    auto step = [&window](int state, std::uint64_t value, std::uint64_t maximum) {
        if (!window.showProgressImage(state, value, maximum))
            return std::string("<not shown>");
        return std::string(window.label()->getText().c_str());
    };
    EXPECT_EQ("step 0", step(CLoaderMainWindow::stDownloading, 0, 4));
    EXPECT_EQ("step 30", step(CLoaderMainWindow::stDownloading, 2, 4));
    EXPECT_EQ("step 20", step(CLoaderMainWindow::stDownloading, 1, 3)) << "truncated";
    EXPECT_EQ("step 60", step(CLoaderMainWindow::stDownloading, 7, 7));
    EXPECT_EQ("step 0", step(CLoaderMainWindow::stDownloading, 5, 0)) << "nothing expected yet";
    EXPECT_EQ("<not shown>", step(CLoaderMainWindow::stChecking, 1, 2)) << "only while files download";
    window.show(true);
    bool ended = true;
    QTimer::singleShot(15000, &loop, [&] {
        ended = false;
        loop.quit();
    });
    loop.exec(QEventLoop::DialogExec);
    EXPECT_TRUE(ended);
    Poker::gui::resetSkinEnvironment();
}

}  // namespace loaderwindowtest
