// Hand histories of the hands the test room's dealer deals to the logged-in
// player (who lets the clock act for it): a hold'em table gets its file with
// the player's hands, a seven-card stud table none, though the player was
// dealt in from the first card.

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "RoomFixture.h"
#include "cdm/ClientDataModel.h"
#include "cdm/stores/Games.h"
#include "common/game/ClientGameState.h"

namespace handhistoryroomtest {

using tvl::base::CStringUtf8;

constexpr std::uint32_t kTable = 1;

// Every file under the folder and its subfolders, with its text.
void collectFiles(const std::string& dir, std::vector<std::pair<std::string, std::string>>& out) {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = dir + "/" + name;
        if (DIR* sub = opendir(path.c_str())) {
            closedir(sub);
            collectFiles(path, out);
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        out.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    closedir(d);
}

struct DealtHands {
    std::set<std::uint32_t> finished;  // games that reached their results, the player dealt in
    std::size_t cardsDealt = 0;        // the player's largest hand in them
    std::string tableName;             // as the table's record names it, made fit for a file name
};

// The room's table 1 of `kind` with the logged-in player seated, saving hand
// histories into `history`.
class CHistoryRoom {
public:
    CHistoryRoom(const std::string& kind, const std::string& history)
        : room("credentials player secret 4242\nseed 5\ntable 1 " + kind +
               " 3\nseat-at-login 1 0 100000\nhand-pause 50\naction-clock 400\nbot-delay 10\nlifetime 300\n") {
        EXPECT_TRUE(room.started()) << room.error();
        if (!room.started()) return;
        model = std::make_unique<Poker::cdm::CClientDataModel>(
            Poker::cdm::CServerAddress(CStringUtf8("127.0.0.1"), room.tlsPort(), CStringUtf8()), CStringUtf8(),
            CStringUtf8(room.authorityPem().c_str()));
        model->setHandsHistoryOptions(true, CStringUtf8(history.c_str()), 30);
        log = std::make_unique<cdmtest::CNotificationLog>(*model);
        EXPECT_TRUE(log->waitForKind(Poker::cdm::ntReady));
        model->login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', 1);
        EXPECT_TRUE(log->waitFor([](const Poker::cdm::CNotification& n) {
            return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 4;
        }));
    }
    bool started() const { return model != nullptr; }

    // The table list; the newest game of the table once the table is known.
    std::uint32_t listTables() {
        model->requestTablesList(0, true, 1);
        EXPECT_TRUE(cdmtest::eventually([&] { return model->tables().getTableInfo(kTable).tableId == kTable; }));
        return model->tables().findLastTableGameId(kTable, 0, false);
    }

    // Waits for `hands` finished hands after game `after` that the player
    // was dealt into.
    DealtHands play(std::size_t hands, std::uint32_t after);

    cdmtest::CRoom room;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    std::unique_ptr<cdmtest::CNotificationLog> log;
};

DealtHands CHistoryRoom::play(std::size_t hands, std::uint32_t after) {
    DealtHands seen;
    const bool enough = cdmtest::eventually(
        [&] {
            log->drain();
            const std::uint32_t game = model->tables().findLastTableGameId(kTable, 0, false);
            // The game before the newest is over once a newer one began.
            for (std::uint32_t g : {game - 1, game}) {
                if (g == 0 || g <= after) continue;
                const auto state = model->games().getLatestGameState(g, false);
                if (!state || state->tableState != 3) continue;
                const Poker::cdm::CGameSummary summary = model->games().getGameSummary(g);
                if (summary.handCards.count() == 0) continue;
                seen.finished.insert(g);
                seen.cardsDealt = std::max(seen.cardsDealt, summary.handCards.count());
            }
            return seen.finished.size() >= hands;
        },
        std::chrono::milliseconds(120000));
    EXPECT_TRUE(enough) << "hands seen: " << seen.finished.size();
    log->drain();
    seen.tableName = model->tables().getTableInfoPermanent(kTable).name.c_str();
    // As a file name has it.
    for (char& c : seen.tableName)
        if (std::string("\\/:*?'\"<>|").find(c) != std::string::npos) c = '_';
    return seen;
}

// Logs in at a room whose table 1 is of `kind`, saving hand histories, asks
// for the table list and waits for `hands` finished hands dealt after it
// came that the player was dealt into.
DealtHands playAt(const std::string& kind, std::size_t hands, const std::string& history) {
    CHistoryRoom room(kind, history);
    if (!room.started()) return DealtHands();
    const std::uint32_t listed = room.listTables();
    return room.play(hands, listed);
}

}  // namespace handhistoryroomtest

using handhistoryroomtest::DealtHands;
using handhistoryroomtest::collectFiles;
using handhistoryroomtest::playAt;

// The name of a table record with nothing of the table's own.
const std::string kStandInName = Poker::CTableInfoPermanent().name.c_str();

TEST(HandHistoryRoom, HoldemHandsAreWrittenAndStudHandsAreNot) {
    const std::string holdemFolder = cdmtest::makeTempDir();
    const DealtHands holdem = playAt("nl6", 2, holdemFolder);
    EXPECT_EQ(holdem.cardsDealt, 2u);
    std::vector<std::pair<std::string, std::string>> files;
    collectFiles(holdemFolder, files);
    std::string texts;
    for (const auto& file : files) {
        EXPECT_EQ(0u, file.first.rfind("HH", 0)) << file.first;
        EXPECT_NE(std::string::npos, file.first.find(holdem.tableName)) << file.first;
        texts += file.second;
    }
    ASSERT_FALSE(files.empty());
    for (std::uint32_t game : holdem.finished)
        EXPECT_NE(std::string::npos, texts.find("Tarvoline Hand #" + std::to_string(game) + ":")) << texts;
    EXPECT_NE(std::string::npos, texts.find("*** SUMMARY ***"));

    const std::string studFolder = cdmtest::makeTempDir();
    const DealtHands stud = playAt("stud", 2, studFolder);
    EXPECT_GE(stud.cardsDealt, 3u) << "the player was dealt stud hands";
    files.clear();
    collectFiles(studFolder, files);
    EXPECT_TRUE(files.empty()) << files.size() << " files, the first " << (files.empty() ? "" : files[0].first);
}

// Hands dealt while the table is known only by the id its game states carry
// are not written under a made-up table (its default name, game and
// stakes); once the table list has come, the hands are written under the
// table's own name.
TEST(HandHistoryRoom, HandsOfATableNotListedYetAreNotWrittenUnderAMadeUpTable) {
    const std::string folder = cdmtest::makeTempDir();
    handhistoryroomtest::CHistoryRoom room("nl6", folder);
    ASSERT_TRUE(room.started());
    const DealtHands before = room.play(2, 0);
    ASSERT_EQ(2u, before.finished.size());
    EXPECT_EQ(kStandInName, before.tableName) << "the table list has not come";
    std::vector<std::pair<std::string, std::string>> files;
    collectFiles(folder, files);
    EXPECT_TRUE(files.empty()) << files.size() << " files, the first " << (files.empty() ? "" : files[0].first);

    const std::uint32_t listed = room.listTables();
    const DealtHands after = room.play(1, listed);
    ASSERT_EQ(1u, after.finished.size());
    ASSERT_NE(kStandInName, after.tableName);
    files.clear();
    collectFiles(folder, files);
    ASSERT_FALSE(files.empty()) << "a hand dealt after the table list";
    for (const auto& file : files) {
        EXPECT_NE(std::string::npos, file.first.find(after.tableName)) << file.first;
        EXPECT_EQ(std::string::npos, file.first.find(kStandInName)) << file.first;
        for (std::uint32_t game : before.finished)
            EXPECT_EQ(std::string::npos, file.second.find("Tarvoline Hand #" + std::to_string(game) + ":"));
    }
    EXPECT_NE(std::string::npos,
              files.front().second.find("Tarvoline Hand #" + std::to_string(*after.finished.begin()) + ":"));
}
