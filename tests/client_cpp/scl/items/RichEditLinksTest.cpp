// Links clicked in the QML rich edit (chat) come from other players: those
// that the form does not take reach the desktop only for web and mail.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QtCore/QElapsedTimer>
#include <QtCore/QUrl>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/private/Quick/QtQuickControl.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/quick/sclquickcontrol.h"
#include "scl/ui/quick/sclquickrichedit.h"
#include "scl/ui/quick/sclquickwindow.h"

namespace itemstest {
namespace {

std::vector<QUrl>& openedLinks() {
    static std::vector<QUrl> links;
    return links;
}

struct CLinkOwner : Poker::scl::IRichEditEvents {
    bool take = false;
    int offered = 0;
    bool richEditLinkActivated(Poker::scl::IRichEdit*, const tvl::base::CStringUtf8&) override {
        ++offered;
        return take;
    }
};

TEST(QuickRichEditLinks, OnlyWebAndMailLinksReachTheDesktop) {
    const Poker::common::TUrlOpener previous =
        Poker::common::setUrlOpener([](const QUrl& url) { openedLinks().push_back(url); });
    openedLinks().clear();
    {
        QQuickWindow window;
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto parent = std::make_unique<Poker::scl::CQuickWindow>(&window, false);
        CLinkOwner owner;
        std::unique_ptr<Poker::scl::IRichEdit> rich(
            Poker::scl::IRichEdit::createInstance(Poker::scl::WindowingSubsystem::wsQuick, &owner));
        Poker::scl::CFont font;
        rich->applySkin(parent.get(), Poker::scl::CPosition(0, 0, 200, 80, 0, 0), tvl::base::CStringUtf8(""), font,
                        0, 11);
        auto* quickRich = dynamic_cast<Poker::scl::CQuickRichEdit*>(rich.get());
        ASSERT_NE(quickRich, nullptr);
        quickRich->setOpenLinks(true);
        Poker::scl::QtQuickControl* quick = dynamic_cast<Poker::scl::CQuickControl*>(rich.get())->quickControl();
        ASSERT_NE(quick, nullptr);
        window.requestActivate();
        Poker::scl::WIN(rich.get())->setFocus();
        QElapsedTimer waited;
        waited.start();
        while (!Poker::scl::WIN(rich.get())->hasFocus() && waited.elapsed() < 3000) QTest::qWait(20);
        ASSERT_TRUE(Poker::scl::WIN(rich.get())->hasFocus());

        for (const char* link : {"https://127.0.0.1/promo", "file:///etc/passwd", "mailto:help@127.0.0.1",
                                 "javascript:alert(1)", "http://127.0.0.1/", "smb://127.0.0.1/share"}) {
            ASSERT_TRUE(QMetaObject::invokeMethod(quick, "onLinkActivated", Qt::DirectConnection,
                                                  Q_ARG(QString, QString::fromLatin1(link))));
        }
        EXPECT_EQ(owner.offered, 6) << "the form is asked first about every link";
        ASSERT_EQ(openedLinks().size(), 3u);
        EXPECT_EQ(openedLinks()[0].scheme(), QStringLiteral("https"));
        EXPECT_EQ(openedLinks()[1].scheme(), QStringLiteral("mailto"));
        EXPECT_EQ(openedLinks()[2].scheme(), QStringLiteral("http"));

        // A link the form takes goes nowhere else.
        owner.take = true;
        ASSERT_TRUE(QMetaObject::invokeMethod(quick, "onLinkActivated", Qt::DirectConnection,
                                              Q_ARG(QString, QStringLiteral("https://127.0.0.1/other"))));
        EXPECT_EQ(openedLinks().size(), 3u);
        rich.reset();
        parent.reset();
    }
    Poker::common::setUrlOpener(previous);
}

}  // namespace
}  // namespace itemstest
