// The commands of the table window's menus: the favourite seat and the
// player's own seat placement, the options block and statistics (read back
// from the settings file with Python's configparser), the backlight colour
// dialog, the statistics page, the transfer page, the arranging hot keys
// and the notes list.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtGui/QColor>
#include <QtGui/QKeySequence>
#include <QtWidgets/QColorDialog>

#include <map>
#include <string>
#include <vector>

#include "client_cpp/common/config/ConfigTestUtil.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "clientcore/app/LocalData.h"
#include "gui/ui/gameoptionsholder.h"

namespace menucommands {

using Poker::forms::ITableDialogCommon;
using tabletest::CCommonWindow;
using tabletest::stateWith;
using tabletest::tableInfo;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kTable = 80;
constexpr std::uint32_t kMe = 4242;

class CMenuWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    std::uint32_t storedFavoriteSeat(std::uint32_t seats) override {
        const auto it = favourites.find(seats);
        return it == favourites.end() ? 255 : it->second;
    }
    void storeFavoriteSeat(std::uint32_t seats, std::uint32_t seat) override {
        stored.emplace_back(seats, seat);
        if (seat == 255)
            favourites.erase(seats);
        else
            favourites[seats] = seat;
    }
    std::uint32_t currentSeatRotation() override { return rotation; }
    void turnSeats(std::uint32_t r) override {
        turns.push_back(r);
        rotation = r;
    }
    void updatePreActionControls() override { ++preActionUpdates; }
    Poker::gui::CGameOptionsHolder* applicationOptions() override { return &options; }
    bool pickColour(const QColor& initial, QColor& chosen) override {
        initials.push_back(initial);
        chosen = answer;
        return answer.isValid();
    }
    CStringUtf8 aboutStatisticsUrl() override { return statisticsUrl.c_str(); }
    void openWebPage(const CStringUtf8& url) override { opened.push_back(url.c_str()); }
    void showCashierPage(int page, const CStringUtf8& argument) override {
        cashier.emplace_back(page, argument.c_str());
    }
    void tileTables() override { arranged.push_back("tile"); }
    void cascadeTables() override { arranged.push_back("cascade"); }

    std::map<std::uint32_t, std::uint32_t> favourites;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stored;
    std::uint32_t rotation = 0;
    std::vector<std::uint32_t> turns;
    int preActionUpdates = 0;
    Poker::gui::CGameOptionsHolder options;
    std::vector<QColor> initials;
    QColor answer;
    std::string statisticsUrl;
    std::vector<std::string> opened;
    std::vector<std::pair<int, std::string>> cashier;
    std::vector<std::string> arranged;
};

Poker::CTableInfo table(std::uint32_t tour, std::uint64_t seats, std::uint32_t flags = 0) {
    Poker::CTableInfo t = tableInfo(kTable, flags, seats);
    t.tour = tour;
    return t;
}

Poker::CClientGameState seatedAt(std::uint64_t seats, std::uint64_t clientSeat) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> list(seats, {0, 0});
    if (clientSeat < seats) list[clientSeat] = {kMe, Poker::SEAT_DEALT};
    return stateWith(kTable, list, clientSeat);
}

// Every "section/key=value" of an INI file as Python's configparser reads it.
std::map<std::string, std::string> readIni(const QString& path) {
    const char* script =
        "import configparser, sys\n"
        "cp = configparser.ConfigParser(interpolation=None)\n"
        "cp.optionxform = str\n"
        "cp.read(sys.argv[1])\n"
        "for section in cp.sections():\n"
        "    for key, value in cp.items(section):\n"
        "        print(section + '/' + key + '=' + value)\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    std::map<std::string, std::string> out;
    if (!python.waitForFinished(30000) || python.exitCode() != 0) return out;
    for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const int eq = line.indexOf('=');
        out[line.left(eq).toStdString()] = line.mid(eq + 1).toStdString();
    }
    return out;
}

std::map<std::string, std::string> settingsFile() {
    QString path;
    {
        Poker::cc::CSettings settings;
        path = settings.fileName();
    }
    return readIni(path);
}

TEST(MenuCommands, TheFavouriteSeatIsSetOrClearedAndTheSeatsFollow) {
    struct Case {
        const char* label;
        std::uint32_t tour;
        std::uint64_t seats;
        std::uint32_t before;  // 255: none stored
        std::uint64_t client;
        std::uint64_t chosen;
        std::uint32_t stored;
        std::uint32_t turn;
    } const cases[] = {
        {"a new favourite at a cash table", 0, 6, 255, 1, 4, 4, 3},
        {"the favourite again clears it", 0, 6, 4, 1, 4, 255, 0},
        {"cleared at a 9-seat tournament: seat 4", 3, 9, 6, 7, 6, 255, 6},
        {"cleared at a 6-seat tournament: seat 2", 3, 6, 3, 5, 3, 255, 3},
        {"cleared at an 8-seat tournament: no turn", 3, 8, 1, 5, 1, 255, 0},
    };
    for (const Case& c : cases) {
        dlgtest::CModel m;
        CMenuWindow w(m.model.get(), m.pump.get(), table(c.tour, c.seats));
        if (c.before != 255) w.favourites[static_cast<std::uint32_t>(c.seats)] = c.before;
        w.rotation = 1;
        w.m_seatsPlacedByHand = true;
        w.setState(seatedAt(c.seats, c.client));
        w.favoriteSeatMenuItemClicked(c.chosen);
        ASSERT_EQ(1u, w.stored.size()) << c.label;
        EXPECT_EQ(c.stored, w.stored[0].second) << c.label;
        EXPECT_EQ(c.seats, w.stored[0].first) << c.label;
        EXPECT_EQ(std::vector<std::uint32_t>{c.turn}, w.turns) << c.label;
        EXPECT_EQ(c.stored == 255, w.m_seatsPlacedByHand) << c.label << ": a new favourite ends the own placement";
        EXPECT_EQ(1, w.preActionUpdates) << c.label;
    }

    dlgtest::CModel m;
    CMenuWindow standing(m.model.get(), m.pump.get(), table(0, 6));
    standing.setState(seatedAt(6, 255));
    standing.favoriteSeatMenuItemClicked(2);
    EXPECT_TRUE(standing.stored.empty()) << "not seated: nothing";
    EXPECT_TRUE(standing.turns.empty());
}

TEST(MenuCommands, SittingDownHereTurnsTheSeatsAndTheTurnStays) {
    dlgtest::CModel m;
    CMenuWindow w(m.model.get(), m.pump.get(), table(0, 6));
    w.favourites[6] = 5;
    w.setState(seatedAt(6, 4));
    w.sitDownHereMenuItemClicked(1);
    EXPECT_EQ(std::vector<std::uint32_t>{3}, w.turns) << "the client drawn at seat 1";
    EXPECT_TRUE(w.m_seatsPlacedByHand);
    EXPECT_EQ(1, w.preActionUpdates);
    w.popFromForegroundQueue(false, false);
    EXPECT_EQ(std::vector<std::uint32_t>{3}, w.turns) << "the next state keeps the player's placement";
    w.favoriteSeatMenuItemClicked(0);
    EXPECT_EQ(2u, w.turns.size());
    EXPECT_EQ(2u, w.turns.back()) << "a favourite set wins again";
}

TEST(MenuCommands, OptionsAndStatisticsReachTheSettingsFile) {
    dlgtest::CModel m;
    CMenuWindow w(m.model.get(), m.pump.get(), table(0, 6));
    const bool autoOpen = w.isAutoOpenTable();
    w.optionMenuItemClicked(ITableDialogCommon::kCmdAutoOpenTable);
    EXPECT_EQ(!autoOpen, w.options.isAutoOpenTable()) << "handed to the application";
    auto file = settingsFile();
    EXPECT_EQ(!autoOpen ? "true" : "false", file["General/AutoOpenTable"]);

    const bool sound = w.Poker::gui::CGameOptionsHolder::isSound();
    const bool animation = w.Poker::gui::CGameOptionsHolder::isAnimation();
    w.optionMenuItemClicked(ITableDialogCommon::kCmdSound);
    EXPECT_EQ(!sound, w.Poker::gui::CGameOptionsHolder::isSound());
    EXPECT_EQ(animation, w.Poker::gui::CGameOptionsHolder::isAnimation());
    w.optionMenuItemClicked(ITableDialogCommon::kCmdAnimation);
    EXPECT_EQ(!animation, w.Poker::gui::CGameOptionsHolder::isAnimation());
    w.optionMenuItemClicked(ITableDialogCommon::kCmdBetAmounts);
    EXPECT_EQ(!sound, w.Poker::gui::CGameOptionsHolder::isSound());
    EXPECT_EQ(!animation, w.Poker::gui::CGameOptionsHolder::isAnimation());

    EXPECT_FALSE(w.options.isDisableStatistics());
    w.disableStatisticsMenuItemClicked();
    EXPECT_TRUE(w.options.isDisableStatistics());
    file = settingsFile();
    EXPECT_EQ("true", file["General/DisableStatistics"]);
}

TEST(MenuCommands, TheBacklightColourAndTheCustomColours) {
    dlgtest::CModel m;
    CMenuWindow w(m.model.get(), m.pump.get(), table(0, 6));
    w.setState(stateWith(kTable, {{0, 0}, {777, 0}, {kMe, 0}}, 2));
    QColorDialog::setCustomColor(0, QColor(1, 2, 3));
    QColorDialog::setCustomColor(1, QColor(0xAB, 0xCD, 0xEF));

    w.answer = QColor(0x11, 0x22, 0x33);
    w.chooseCustomColor(1);
    ASSERT_EQ(1u, w.initials.size());
    EXPECT_EQ(QColor(0, 128, 0, 255), w.initials[0]) << "no backlight yet: green";
    std::uint32_t colour = 0;
    ASSERT_TRUE(w.options.getPlayerAvatarBacklight(777, colour));
    EXPECT_EQ(0xFF332211u, colour) << "stored as alpha, blue, green, red";
    auto file = settingsFile();
    EXPECT_EQ("#010203", file["CustomColors/Color0"]);
    EXPECT_EQ("#abcdef", file["CustomColors/Color1"]);

    // Cancelled: the backlight stays, the custom colours are saved anyway.
    QColorDialog::setCustomColor(0, QColor(0x44, 0x55, 0x66));
    w.answer = QColor();
    w.chooseCustomColor(1);
    ASSERT_EQ(2u, w.initials.size());
    EXPECT_EQ(QColor(0x11, 0x22, 0x33, 255), w.initials[1]) << "opens on the stored colour";
    ASSERT_TRUE(w.options.getPlayerAvatarBacklight(777, colour));
    EXPECT_EQ(0xFF332211u, colour);
    EXPECT_EQ("#445566", settingsFile()["CustomColors/Color0"]);

    w.chooseCustomColor(255);
    EXPECT_EQ(2u, w.initials.size()) << "no seat, no dialog";

    // Removing the backlight and hiding the avatar act on the seat's player.
    w.disableBacklightMenuItemClicked(1);
    EXPECT_FALSE(w.options.getPlayerAvatarBacklight(777, colour));
    w.hideAvatarMenuItemClicked(1);
    EXPECT_TRUE(w.options.isPlayerAvatarHidden(777));
    w.hideAvatarMenuItemClicked(1);
    EXPECT_FALSE(w.options.isPlayerAvatarHidden(777));
}

TEST(MenuCommands, TheStatisticsPageOpensOnlyOverHttpsOnATrustedHost) {
    dlgtest::CModel m;
    configtest::Doc doc(R"(<config><custom-options/><rate-table/>
        <property-str-list name="ClientTrustedHosts"><item value="room.example"/></property-str-list></config>)");
    m.model->miniConfig().configure(doc.root, 1);
    struct Case {
        const char* url;
        bool opened;
    } const cases[] = {
        {"https://room.example/stats/about", true},
        {"https://ROOM.example/stats", true},
        {"http://room.example/stats/about", false},
        {"https://elsewhere.example/stats", false},
        {"https://elsewhere.example\\@room.example/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://127.0.0.1/stats", false},
        {"", false},
    };
    for (const Case& c : cases) {
        CMenuWindow w(m.model.get(), m.pump.get(), table(0, 6));
        w.statisticsUrl = c.url;
        w.aboutStatisticsMenuItemClicked();
        EXPECT_EQ(c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{}, w.opened) << c.url;
    }
}

TEST(MenuCommands, TheTransferPageGetsTheNickPercentEncoded) {
    dlgtest::CModel m;
    CMenuWindow w(m.model.get(), m.pump.get(), table(0, 6));
    Poker::CClientGameState s = stateWith(kTable, {{0, 0}, {777, 0}, {778, 0}});
    s.seats[1].nick = "a&b=c d/é#?";
    w.setState(s);
    w.transferMenuItemClicked(1);
    w.transferMenuItemClicked(2);
    w.transferMenuItemClicked(255);
    w.transferMenuItemClicked(7);
    ASSERT_EQ(2u, w.cashier.size());
    EXPECT_EQ(4, w.cashier[0].first);
    EXPECT_EQ("a%26b%3Dc%20d%2F%C3%A9%23%3F", w.cashier[0].second);
    EXPECT_EQ("P3", w.cashier[1].second);
}

TEST(MenuCommands, HotKeysTileOrCascadeTheTables) {
    dlgtest::CModel m;
    CMenuWindow w(m.model.get(), m.pump.get(), table(0, 6));
    Poker::gui::CTableHotKeys keys;
    keys.m_tableTileHotKeySequence = "Ctrl+Shift+T";
    keys.m_tableCascadeHotKeySequence = "Q";
    EXPECT_TRUE(w.onTableHotKey(keys, QKeySequence("Ctrl+Shift+T")));
    EXPECT_TRUE(w.onTableHotKey(keys, QKeySequence(Qt::Key_Q)));
    EXPECT_FALSE(w.onTableHotKey(keys, QKeySequence("T")));
    keys.m_tableCascadeHotKeySequence = "";
    EXPECT_FALSE(w.onTableHotKey(keys, QKeySequence()));
    EXPECT_FALSE(w.onTableHotKey(keys, QKeySequence("Q")));
    EXPECT_EQ((std::vector<std::string>{"tile", "cascade"}), w.arranged);
}

TEST(MenuCommands, TheNotesListHoldsTheOtherPlayersInNameOrder) {
    dlgtest::CModel m;
    CMenuWindow w(m.model.get(), m.pump.get(), table(0, 6));
    Poker::CClientGameState s = stateWith(kTable, {{30, 0}, {kMe, 0}, {20, 0}, {0, 0}, {10, 0}, {40, 0}}, 1);
    s.seats[0].nick = "bob";
    s.seats[1].nick = "me";
    s.seats[2].nick = "Zed";
    s.seats[4].nick = "bob";
    s.seats[5].nick = "Ärger";
    w.setState(s);
    const auto entries = w.notesPlayerEntries();
    std::vector<std::pair<std::string, std::uint32_t>> got;
    for (const auto& e : entries) got.emplace_back(e.name.c_str(), e.playerId);
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {
        {"Zed", 20}, {"bob", 10}, {"bob", 30}, {"Ärger", 40}};
    EXPECT_EQ(expected, got) << "byte order, equal names by id, not the client";

    EXPECT_EQ(3, ITableDialogCommon::notesSelection(entries, "Ärger")) << "the chosen player stays chosen";
    EXPECT_EQ(0, ITableDialogCommon::notesSelection(entries, "gone")) << "left: the first";
    EXPECT_EQ(-1, ITableDialogCommon::notesSelection({}, "gone"));

    CMenuWindow hidden(m.model.get(), m.pump.get(), table(0, 6, 0x40));
    hidden.setState(s);
    EXPECT_TRUE(hidden.notesPlayerEntries().empty()) << "no notes at such a table";
}


// The notes tab over recorded controls.
class CNotesWindow : public CMenuWindow {
public:
    using CMenuWindow::CMenuWindow;
    bool isNotesEditLive() override { return notesLive; }
    void pushNotesTab() override { steps.push_back("tab"); }
    CStringUtf8 notesListCurrentText() override {
        return current >= 0 && current < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(current)].name
                                                                        : CStringUtf8();
    }
    void setNotesList(const std::vector<SNotesEntry>& entries, int index) override {
        list = entries;
        current = index;
    }
    std::uint32_t notesListPlayerAt(int index) override { return list.at(static_cast<std::size_t>(index)).playerId; }
    void setNotesEditText(const CStringUtf8& text) override { noteText = text.c_str(); }
    void focusNotesEdit() override { steps.push_back("focus"); }
    bool storedPlayerNote(std::uint32_t id, CStringUtf8& text) override {
        const auto it = notes.find(id);
        if (it == notes.end()) return false;
        text = it->second.c_str();
        return true;
    }
    void playerMenuButtonClicked(std::uint64_t seat) override { menus.push_back(seat); }
    std::uint64_t seatAtPoint(const Poker::scl::CPoint& p) override { return static_cast<std::uint64_t>(p.x); }

    bool notesLive = true;
    std::vector<std::string> steps;
    std::vector<SNotesEntry> list;
    int current = -1;
    std::string noteText = "untouched";
    std::map<std::uint32_t, std::string> notes{{10, "plays tight"}, {30, "bluffs"}};
    std::vector<std::uint64_t> menus;
};

class CPlayerPanel : public Poker::gui::IPokerPanel {
public:
    CStringUtf8 getFormNodeName() const override { return "/player-menu"; }
};

Poker::CClientGameState notesTable() {
    Poker::CClientGameState s = stateWith(kTable, {{30, 0}, {kMe, 0}, {20, 0}, {0, 0}, {10, 0}}, 1);
    s.seats[0].nick = "carl";
    s.seats[2].nick = "bea";
    s.seats[4].nick = "adam";
    return s;
}

TEST(MenuCommands, ThePlayerNoteOpensTheNotesTabOnThePlayer) {
    dlgtest::CModel m;
    CNotesWindow w(m.model.get(), m.pump.get(), table(0, 6));
    w.setState(notesTable());
    w.playerNoteMenuItemClicked(0);
    EXPECT_EQ(std::vector<std::uint64_t>{0}, w.menus) << "the player menu first";
    EXPECT_EQ((std::vector<std::string>{"tab", "focus"}), w.steps);
    ASSERT_EQ(3u, w.list.size());
    EXPECT_EQ(2, w.current) << "carl, the last by name";
    EXPECT_EQ("bluffs", w.noteText);

    // Nothing more where a player panel shows the player, the seat is empty
    // or the notes tab has no controls.
    CPlayerPanel panel;
    struct Case {
        const char* label;
        std::uint64_t seat;
        bool live;
        bool playerPanel;
    } const cases[] = {
        {"player menu panel open", 0, true, true},
        {"empty seat", 3, true, false},
        {"no notes controls", 0, false, false},
    };
    for (const Case& c : cases) {
        CNotesWindow n(m.model.get(), m.pump.get(), table(0, 6));
        n.setState(notesTable());
        n.notesLive = c.live;
        if (c.playerPanel) n.m_childPanelList.push_back({ITableDialogCommon::EChildPanel::playerMenu, &panel});
        n.playerNoteMenuItemClicked(c.seat);
        EXPECT_TRUE(n.steps.empty()) << c.label;
        EXPECT_EQ("untouched", n.noteText) << c.label;
        EXPECT_EQ(1u, n.menus.size()) << c.label;
    }
}

TEST(MenuCommands, AClickOnAnotherPlayersSeatOpensHisNotes) {
    dlgtest::CModel m;
    struct Case {
        const char* label;
        std::uint32_t flags;
        int seat;
        bool opens;
    } const cases[] = {
        {"another player", 0, 4, true},
        {"the client's own seat", 0, 1, false},
        {"an empty seat", 0, 3, false},
        {"no seat there", 0, 255, false},
        {"notes are off at this table", 0x40, 4, false},
    };
    for (const Case& c : cases) {
        CNotesWindow w(m.model.get(), m.pump.get(), table(0, 6, c.flags));
        w.setState(notesTable());
        w.onSeatAreaClicked(Poker::scl::CPoint(c.seat, 0), true, false);
        EXPECT_TRUE(w.m_seatAreaClicked) << c.label;
        const std::vector<std::string> expected =
            c.opens ? std::vector<std::string>{"tab", "focus"} : std::vector<std::string>{};
        EXPECT_EQ(expected, w.steps) << c.label;
        if (c.opens) EXPECT_EQ("plays tight", w.noteText) << c.label;
    }
}

TEST(MenuCommands, RefillingTheNotesListKeepsThePlayerWhileHeSits) {
    dlgtest::CModel m;
    CNotesWindow w(m.model.get(), m.pump.get(), table(0, 6));
    w.setState(notesTable());
    w.fillNotesPlayerList();
    EXPECT_EQ(0, w.current) << "the first player";
    EXPECT_EQ("plays tight", w.noteText) << "and his note";
    w.current = 1;  // bea chosen
    w.noteText = "bea's note on screen";
    w.notesListPopupWillShow();
    EXPECT_EQ(1, w.current);
    EXPECT_EQ("bea's note on screen", w.noteText) << "kept as it was";

    Poker::CClientGameState left = notesTable();
    left.seats[2] = Poker::CClientSeat();
    left.seats[2].playerId = 0;
    w.setState(left);
    w.fillNotesPlayerList();
    EXPECT_EQ(0, w.current) << "bea left: the first one";
    EXPECT_EQ(2u, w.list.size());
    EXPECT_EQ("plays tight", w.noteText);

    w.showPlayerNote(1);
    EXPECT_EQ("bluffs", w.noteText);
    w.notes.clear();
    w.showPlayerNote(1);
    EXPECT_EQ("", w.noteText) << "no note: an empty page";
    w.noteText = "x";
    w.showPlayerNote(-1);
    EXPECT_EQ("", w.noteText);
}


// The real colour dialog: it opens on the backlight's colour, shows it, and
// its choice becomes the backlight.
class CColourWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    Poker::gui::CGameOptionsHolder* applicationOptions() override { return &options; }
    Poker::gui::CGameOptionsHolder options;
};

TEST(MenuCommands, TheColourDialogOpensOnTheBacklightAndItsChoiceIsKept) {
    dlgtest::CModel m;
    CColourWindow w(m.model.get(), m.pump.get(), table(0, 6));
    w.setState(stateWith(kTable, {{0, 0}, {777, 0}, {kMe, 0}}, 2));
    QColor shown;
    QImage shot;
    bool seen = false;
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        seen = true;
        shown = dialog->currentColor();
        dlgtest::waitFor([&] { return dialog->isVisible(); }, 2000);
        dlgtest::spin(200);
        shot = dialog->grab().toImage();
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    w.chooseCustomColor(1);
    ASSERT_TRUE(seen) << "no colour dialog came up";
    EXPECT_EQ(QColor(0, 128, 0), shown) << "a player without a backlight starts from green";
    ASSERT_FALSE(shot.isNull());
    shot.save(QDir::tempPath() + "/tvl-table-colour-dialog.png");
    int green = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == qRgb(0, 128, 0)) ++green;
    EXPECT_GT(green, 100) << "the dialog shows the starting colour";
    std::uint32_t colour = 0;
    ASSERT_TRUE(w.options.getPlayerAvatarBacklight(777, colour));
    EXPECT_EQ(0xFF563412u, colour);
}

}  // namespace menucommands
