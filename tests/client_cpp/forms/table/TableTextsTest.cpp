// The texts of the table windows: every text key that the table window's
// code looks up has an English text in the room's strings bundle (or in the
// table and client skins' own texts), read through the client's own bundle
// loader; the formats fill every placeholder their callers give.

#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <set>
#include <string>

#include "common/config/StringBundle.h"
#include "tvl/Core/StringUtf8.h"

namespace {

using tvl::base::CStringUtf8;

QString sourcePath(const char* relative) { return QString(TVL_SOURCE_DIR) + "/" + relative; }

// The bundles the table window reads its texts from.
struct CTableTexts {
    CTableTexts() {
        room.loadFromFile(sourcePath("tools/testroom/http/content/strings.txt").toUtf8().constData());
        tableSkin.loadFromFile(sourcePath("skins/table/base/strings.txt").toUtf8().constData());
        clientSkin.loadFromFile(sourcePath("skins/client/base/strings.txt").toUtf8().constData());
    }
    bool has(const CStringUtf8& key) const {
        return room.hasString(key) || tableSkin.hasString(key) || clientSkin.hasString(key);
    }
    Poker::CStringsBundle room;
    Poker::CStringsBundle tableSkin;
    Poker::CStringsBundle clientSkin;
};

// Keys whose presence switches the window to another layout of its texts;
// without them the window keeps its plain texts, so they stay absent.
const std::set<std::string> kSwitchKeys = {
    "dlg.table.window-caption.use-only-mixed-table",  // phones: no caption for tables that are not mixed
    "dlg.table.window-caption.tournament-table.new",  // a template that replaces the whole caption
    "dlg.table.window-caption.table-name-extended",   // the extended window title
    "dlg.table.window-caption.table-current-blind",
    "dlg.table.window-caption.table-next-blind",
    "dlg.table.window-caption.full.hand-num",         // replaces the caption by the hand label
    "dlg.table.window-caption.base.mixed-table",
    "dlg.table.label-table-game-type.mixed-game",
    "dlg.table.btn-layout-tables-chinese",            // the Chinese games' own captions
    "dlg.table.btn-tile-tables-chinese",
    "dlg.table.btn-cascade-tables-chinese",
    "dlg.table.btn-replay-chinese",
    "dlg.table.btn-table-skins-chinese",
    "dlg.table.btn-raise-or-bet-format",              // the text between a move and its amount; a line feed without it
    "dlg.table.table-info.mixed-game-type",           // replaces the info panel's built-in row of a mixed game's part
    "dlg.table.rebuy-or-addon-shure",                 // a general question before every rebuy, add-on or leave,
    "dlg.table.title.rebuy-or-addon-shure",           // asked on top of the price question that confirms a purchase
};

// Every string literal of the table window's code that has the form of a
// text key of the families the window shows.
std::set<std::string> keysOfTheTableCode() {
    std::set<std::string> keys;
    const QRegularExpression literal(
        "\"((?:dlg|common-string|confirmation-message|error-message|info-message|table-graphics-loader)"
        "(?:\\.[a-z0-9_-]+)+)\"");
    for (const char* dir : {"client_cpp/gui/table", "client_cpp/forms/table"}) {
        QDirIterator files(sourcePath(dir), {"*.cpp", "*.h", "*.inc", "*.def"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(file.readAll());
            auto it = literal.globalMatch(text);
            while (it.hasNext()) {
                const std::string key = it.next().captured(1).toStdString();
                // A prefix completed at run time ("...color-" + number) is no key.
                if (key.back() == '-' || key.back() == '.') continue;
                keys.insert(key);
            }
        }
    }
    return keys;
}

TEST(TableTexts, EveryKeyOfTheTableCodeHasAText) {
    const CTableTexts texts;
    const std::set<std::string> keys = keysOfTheTableCode();
    ASSERT_GT(keys.size(), 100u) << "the table code was not found under " << TVL_SOURCE_DIR;
    // The keys the brief names as shown raw before.
    for (const char* key : {"dlg.table.window-caption.base", "dlg.table.label-table-stakes",
                            "dlg.table.label-table-game-pot-type"})
        EXPECT_EQ(1u, keys.count(key)) << key;
    std::vector<std::string> missing;
    for (const std::string& key : keys)
        if (kSwitchKeys.count(key) == 0 && !texts.has(key.c_str())) missing.push_back(key);
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string list;
        for (const std::string& key : missing) list += "\n  " + key;
        return "keys without a text:" + list;
    }();
}

TEST(TableTexts, FormatsFillEveryPlaceholderTheirCallersGive) {
    const CTableTexts texts;
    struct Case {
        const char* key;
        int arguments;
    } const cases[] = {
        {"dlg.table.window-caption.base", 2},
        {"dlg.table.label-table-stakes", 2},
        {"dlg.table.label-table-game-pot-type", 2},
        {"dlg.table.label-table-num-players-and-prizes", 2},
        {"dlg.table.waitlist", 2},
        {"dlg.table.waitlist-join", 1},
        {"dlg.table.stat-ready-to-share-prize", 2},
        {"dlg.table.report-player-chat-messages.subject", 1},
        {"dlg.table.report-player-chat-messages.body", 3},
        {"confirmation-message.table.call-time", 1},
        {"common-string.table-players-fmt", 2},
        {"common-string.tournament.next-level-blinds-with-time", 2},
        {"dlg.table.context-menu.rebuy", 1},
        {"dlg.table.tablegraphics.player.turn-seconds", 1},
        {"info-message.table-duration.until-game-finish", 1},
    };
    const char* values[] = {"AAA", "BBB", "CCC"};
    for (const Case& c : cases) {
        const CStringUtf8 format = texts.room.getString(c.key);
        ASSERT_TRUE(texts.room.hasString(c.key)) << c.key;
        const std::string filled =
            tvl::base::formatArg(format, CStringUtf8(values[0]), CStringUtf8(values[1]), CStringUtf8(values[2])).c_str();
        for (int i = 0; i < c.arguments; ++i)
            EXPECT_NE(std::string::npos, filled.find(values[i])) << c.key << ": " << filled;
        EXPECT_EQ(std::string::npos, filled.find("%1")) << c.key;
    }
    EXPECT_NE(std::string::npos,
              std::string(texts.room.getString("dlg.table.report-player-chat-messages.body").c_str()).find('\n'))
        << "the report's chat text starts on a line of its own";
}

}  // namespace
