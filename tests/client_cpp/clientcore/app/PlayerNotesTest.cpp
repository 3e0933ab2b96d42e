// Notes about other players: the note record and its XML value, the store
// and the local file of older clients, and how the core sends, receives and
// confirms notes so that none is lost on the way to the server.

#include <gtest/gtest.h>

#include <algorithm>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/PlayerNotes.h"
#include "common/records/AccountRecords.h"
#include "tvl/Core/Exception.h"

namespace playernotestest {

using Poker::cc::CPlayerNote;
using Poker::cc::CPlayerNotes;
using tvl::base::CStringUtf8;

QString writeFile(const QString& name, const QByteArray& text) {
    const QString path = apptest::home() + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
}

TEST(PlayerNoteTest, KeysNameOnlyPlainPlayerIds) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"player_note_1234", 1234}, {"player_note_", 0},          {"player_note_x1", 0},
        {"player_note_12a", 0},     {"player_note_-5", 0},        {"player_note_ 7", 0},
        {"other_note_1234", 0},     {"player_note_4294967296", 0}, {"player_note_4294967295", 4294967295u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPlayerNote::idFromKey(c.first), c.second) << c.first;
    EXPECT_EQ(std::string(CPlayerNote(77, "nick").key().c_str()), "player_note_77");
}

TEST(PlayerNoteTest, ChangesAndPendingSavesAreCountedAsTheServerNeedsThem) {
    CPlayerNote note(5, "bob", "tight");
    EXPECT_FALSE(note.isChanged()) << "constructing is no change";
    note.setNote("tight");
    EXPECT_FALSE(note.isChanged()) << "the same text changes nothing";
    note.setNote("loose");
    EXPECT_TRUE(note.isChanged());
    note.clearChanged();
    note.setModified("2026-01-02 03:04:05");
    EXPECT_TRUE(note.isChanged()) << "a new time is a change too";

    EXPECT_EQ(note.releasePendingSave(), 0) << "no saves: stays at 0";
    note.addPendingSave();
    note.addPendingSave();
    EXPECT_EQ(note.releasePendingSave(), 1);
    EXPECT_EQ(note.releasePendingSave(), 0);
    EXPECT_EQ(note.releasePendingSave(), 0);
}

TEST(PlayerNoteTest, TheXmlValueKeepsAnyTextAndHasItsFixedShape) {
    CPlayerNote note(42, "A&B <x>", "said \"hi\" & left <fast>; 'quoted'", "2026-05-06 07:08:09");
    const CStringUtf8 xml = note.toXml();
    const std::string text = xml.c_str();
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<player-note id=\"42\" nick=", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "/>") << "nothing follows the element";
    EXPECT_EQ(text.find("<x>"), std::string::npos) << "values are escaped";

    CPlayerNote back;
    back.fromXml(xml);
    EXPECT_EQ(back.getPlayerId(), 42u);
    EXPECT_EQ(std::string(back.getNick().c_str()), "A&B <x>");
    EXPECT_EQ(std::string(back.getNote().c_str()), "said \"hi\" & left <fast>; 'quoted'");
    EXPECT_EQ(std::string(back.getModified().c_str()), "2026-05-06 07:08:09");
    EXPECT_FALSE(back.isChanged());
}

TEST(PlayerNoteTest, ReadingAValueChecksItsRequiredParts) {
    CPlayerNote note(9, "n", "t");
    note.setNote("changed");
    note.fromXml("<player-note id=\"3\" nick=\"c\" note=\"x\"/>");
    EXPECT_EQ(note.getPlayerId(), 3u);
    EXPECT_TRUE(note.getModified().empty()) << "modified is optional";
    EXPECT_FALSE(note.isChanged());
    note.fromXml("");
    EXPECT_EQ(note.getPlayerId(), 0u) << "an empty value resets the note";

    const char* bad[] = {"<player-note id=\"3\" note=\"x\"/>", "<player-note nick=\"c\" note=\"x\"/>",
                         "<player-note id=\"3\" nick=\"c\"/>", "<player-note id=\"abc\" nick=\"c\" note=\"x\"/>",
                         "<player-note id=\"3\" nick=\"c\" note=\"x\">", "not xml at all"};
    for (const char* text : bad)
        EXPECT_THROW(note.fromXml(text), tvl::base::EException) << text;
}

TEST(PlayerNotesStoreTest, TheLocalFileIsReadAsAWholeOrNotAttached) {
    const QString good = writeFile("notes-good.xml",
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<notes>\n"
                                   "  <player-note id=\"1\" nick=\"a\" note=\"first\" modified=\"m1\"/>\n"
                                   "  <n id=\"2\" nick=\"b\" note=\"second\"/>\n"
                                   "  <player-note id=\"1\" nick=\"a\" note=\"later\" modified=\"m2\"/>\n"
                                   "</notes>\n");
    CPlayerNotes store;
    store.load(good.toUtf8().constData());
    EXPECT_TRUE(store.hasFile());
    EXPECT_EQ(store.values().size(), 2u);
    ASSERT_NE(store.get(1), nullptr);
    EXPECT_EQ(std::string(store.get(1)->getNote().c_str()), "later") << "a later element of an id replaces it";
    EXPECT_FALSE(store.isModified());

    const QString damaged = writeFile("notes-damaged.xml",
                                      "<notes><player-note id=\"7\" nick=\"a\" note=\"kept\"/>"
                                      "<player-note id=\"8\" note=\"no nick\"/></notes>");
    EXPECT_THROW(store.load(damaged.toUtf8().constData()), tvl::base::EException);
    EXPECT_FALSE(store.hasFile()) << "a file read in part is not attached";
    EXPECT_NE(store.get(7), nullptr) << "the notes read before the error stay";
    EXPECT_EQ(store.get(1), nullptr) << "the earlier notes went with the new load";

    EXPECT_THROW(store.load((apptest::home() + "/no-such-notes.xml").toUtf8().constData()), tvl::base::EException);
    EXPECT_TRUE(store.isEmpty());
}

TEST(PlayerNotesStoreTest, OwnersAndTheFileDecideWhatIsForgotten) {
    const QString path = writeFile("notes-owner.xml", "<notes><player-note id=\"1\" nick=\"a\" note=\"x\"/></notes>");
    CPlayerNotes store;
    store.put(std::unique_ptr<CPlayerNote>(new CPlayerNote(5, "e", "five")));
    store.put(nullptr);
    store.setOwner(100);
    EXPECT_TRUE(store.isEmpty()) << "another player's notes are forgotten";
    store.put(std::unique_ptr<CPlayerNote>(new CPlayerNote(5, "e", "five")));
    store.setOwner(100);
    EXPECT_FALSE(store.isEmpty()) << "the same owner again keeps them";

    store.load(path.toUtf8().constData());
    store.setOwner(200);
    EXPECT_NE(store.get(1), nullptr) << "notes of the local file still have to reach the account";
    EXPECT_TRUE(store.remove(1));
    EXPECT_FALSE(store.remove(1));

    store.deleteFile();
    EXPECT_FALSE(store.hasFile());
    EXPECT_FALSE(QFile::exists(path));
}

// --- the core's notes ----------------------------------------------------

struct CNotesCore : apptest::CQuietCore {
    using CCoreAppManager::onNTCustomOptionsResponse;
};

class CoreNotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
        core.dataModel()->playerData().setPlayerId(500);
        core.dataModel()->credentials().markLoggedIn();
    }
    void TearDown() override { QFile::remove(legacyPath()); }

    static QString legacyPath() { return QString::fromUtf8((Poker::cc::getAppSupportFolder() + "PlayerNotes.xml").c_str()); }

    std::vector<std::shared_ptr<Poker::CMessage>> requests() { return apptest::optionRequests(core); }
    // "I key" or "R key" per request, oldest first.
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        for (const auto& r : requests()) {
            const char op = static_cast<char>(Poker::cdm::fieldValue<unsigned int>(*r, "operation"));
            for (const auto& o : Poker::cdm::recordListField<Poker::CPlayerOptionInfo>(*r, "optionsList"))
                out.push_back(std::string(1, op) + " " + o.key.c_str());
        }
        return out;
    }
    // The server answers a request with this result code.
    void confirm(const std::shared_ptr<Poker::CMessage>& request, std::int32_t code) {
        auto n = apptest::note(Poker::cdm::ntResponse);
        auto result = apptest::message("Result");
        Poker::cdm::setField(*result, "resultCode", code);
        n->setMessage(result);
        n->setRequest(request);
        core.onNTCustomOptionsResponse(n.get());
    }
    std::size_t noteChanges(std::uint32_t id) {
        std::size_t count = 0;
        while (auto n = core.dataModel()->notificationQueue().pop())
            count += n->getKind() == 61 && n->getObjectId() == id ? 1 : 0;
        return count;
    }

    CNotesCore core;
};

TEST_F(CoreNotesTest, ANoteIsSentOnlyWhenItsTextChanges) {
    EXPECT_TRUE(core.setPlayerNote(7, "seven", "calls too much"));
    EXPECT_FALSE(core.setPlayerNote(7, "seven", "calls too much")) << "the same text again";
    EXPECT_FALSE(core.setPlayerNote(7, "renamed", "calls too much")) << "another nick alone is no change";
    EXPECT_EQ(std::string(core.getPlayerNote(7)->getNick().c_str()), "seven") << "the nick stays";
    EXPECT_TRUE(core.setPlayerNote(7, "renamed", "folds"));
    EXPECT_EQ(std::string(core.getPlayerNote(7)->getNick().c_str()), "seven");
    EXPECT_EQ(sent(), (std::vector<std::string>{"I player_note_7", "I player_note_7"}));
    EXPECT_EQ(core.getPlayerNote(7)->getPendingSaves(), 2);
    EXPECT_FALSE(core.getPlayerNote(7)->getModified().empty());

    CPlayerNote value;
    value.fromXml(Poker::cdm::recordListField<Poker::CPlayerOptionInfo>(*requests().back(), "optionsList")[0].value);
    EXPECT_EQ(std::string(value.getNote().c_str()), "folds") << "the value is the note's XML";

    core.removePlayerNote(8);
    EXPECT_EQ(sent().size(), 2u) << "no note, nothing to remove";
    core.removePlayerNote(7);
    EXPECT_EQ(sent().back(), "R player_note_7");
    EXPECT_EQ(core.getPlayerNote(7), nullptr);
}

TEST_F(CoreNotesTest, ANoteIsCleanOnlyOnceEveryPendingSaveIsAccepted) {
    core.setPlayerNote(3, "c", "one");
    core.setPlayerNote(3, "c", "two");
    const auto sentRequests = requests();
    ASSERT_EQ(sentRequests.size(), 2u);
    confirm(sentRequests[0], 0);
    EXPECT_TRUE(core.getPlayerNote(3)->isChanged()) << "one save is still on its way";
    EXPECT_EQ(noteChanges(3), 1u);
    confirm(sentRequests[1], 2);
    EXPECT_TRUE(core.getPlayerNote(3)->isChanged()) << "a refused save leaves the note changed";
    EXPECT_EQ(core.getPlayerNote(3)->getPendingSaves(), 0);
}

TEST_F(CoreNotesTest, ReceivedNotesReplaceLocalOnesAndDamagedOnesAreSkipped) {
    auto request = apptest::message("GetFullPlayerOptionsList");
    auto reply = apptest::message("CustomOptionsList");
    auto option = [](const char* key, const CStringUtf8& value) {
        Poker::CPlayerOptionInfo o;
        o.key = key;
        o.value = value;
        return o;
    };
    Poker::cdm::addRecordListItem(*reply, "optionsList", option("player_note_11", CPlayerNote(11, "k", "from server").toXml()));
    Poker::cdm::addRecordListItem(*reply, "optionsList", option("player_note_12", "<player-note id=\"12\"/>"));
    auto n = apptest::note(Poker::cdm::ntResponse);
    n->setMessage(reply);
    n->setRequest(request);
    core.setPlayerNote(11, "k", "local");
    core.onNTCustomOptionsResponse(n.get());
    ASSERT_NE(core.getPlayerNote(11), nullptr);
    EXPECT_EQ(std::string(core.getPlayerNote(11)->getNote().c_str()), "from server");
    EXPECT_EQ(core.getPlayerNote(12), nullptr);
    EXPECT_EQ(noteChanges(11), 1u);
}

TEST_F(CoreNotesTest, TheLocalFileGoesOnlyAfterAllItsNotesReachedTheServer) {
    QDir().mkpath(QFileInfo(legacyPath()).absolutePath());
    {
        QFile file(legacyPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<notes><player-note id=\"1\" nick=\"a\" note=\"x\"/><player-note id=\"2\" nick=\"b\" note=\"y\"/></notes>");
    }
    core.loadLegacyPlayerNotes();
    ASSERT_TRUE(core.playerNotes().hasFile());
    core.uploadPlayerNotesAtLogin();
    auto sentRequests = requests();
    ASSERT_EQ(sentRequests.size(), 2u) << "every note of the file goes up, changed or not";
    confirm(sentRequests[0], 0);
    EXPECT_TRUE(QFile::exists(legacyPath())) << "the other note is still on its way";
    confirm(sentRequests[1], 0);
    EXPECT_FALSE(QFile::exists(legacyPath()));
    EXPECT_FALSE(core.playerNotes().hasFile());

    // The next log-in sends only what changed since.
    core.setPlayerNote(2, "b", "z");
    const std::size_t before = requests().size();
    core.uploadPlayerNotesAtLogin();
    EXPECT_EQ(requests().size(), before + 1);
}

TEST_F(CoreNotesTest, ADamagedOrEmptyLocalFileIsHandledWithoutLosingTheStart) {
    QDir().mkpath(QFileInfo(legacyPath()).absolutePath());
    {
        QFile file(legacyPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<notes><player-note id=\"1\"");
    }
    EXPECT_NO_THROW(core.loadLegacyPlayerNotes());
    EXPECT_FALSE(core.playerNotes().hasFile());
    EXPECT_TRUE(QFile::exists(legacyPath())) << "a damaged file is left alone";

    {
        QFile file(legacyPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<notes/>");
    }
    core.loadLegacyPlayerNotes();
    ASSERT_TRUE(core.playerNotes().hasFile());
    core.uploadPlayerNotesAtLogin();
    EXPECT_TRUE(requests().empty());
    EXPECT_FALSE(QFile::exists(legacyPath())) << "an empty file has nothing to move";
}

}  // namespace playernotestest
