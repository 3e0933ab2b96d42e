// The table window's information text follows the table skin the window
// shows now: when the table's own skin is dropped (as the options' reset
// drops every table's skin) and another one applied, the next information
// text comes from the new skin, never from the loader that went with the old
// one.

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QString>

#include <string>

#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "gui/base/guiskinsmanager.h"

namespace infotextskin {

constexpr std::uint32_t kTable = 9262;

std::string shownText(wintest::CWidgetWindow& window) { return window.m_reInfo->getPlainText().c_str(); }

TEST(CommonWindowInfoTextSkin, TheTextComesFromTheSkinTheWindowShowsNow) {
    dlgtest::CModel m;
    wintest::useCheckoutSkins(kTable);
    auto window = wintest::openWindow<wintest::CWidgetWindow>(m, wintest::table(kTable, 72));
    ASSERT_TRUE(window->waitShown());
    // A data model without a server's configuration keeps 30 seconds.
    EXPECT_EQ(shownText(*window),
              "Welcome! Good luck.\nA disconnected player keeps the seat 30 s.\nKeep the chat friendly.");

    wintest::CSkinCopy other([](QString&) {});
    {
        QFile lines(QString(other.path().c_str()) + "/table_info.txt");
        ASSERT_TRUE(lines.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lines.write("Another skin\nReconnect within {seconds} s\n");
    }
    auto& tableSkins = Poker::gui::CClientTableSkinsManager::instance();
    tableSkins.removeSkinsManager(kTable);
    Poker::gui::applySkinToTable(tableSkins, kTable, other.path());

    window->buildTableInfoText();
    EXPECT_EQ(shownText(*window), "Another skin\nReconnect within 30 s");

    window->destroy();
    window.reset();
    tableSkins.removeSkinsManager(kTable);
}

}  // namespace infotextskin
