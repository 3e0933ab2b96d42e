// The club table owner's commands at the table window: the buy-in
// confirmation and the club option (quick repeated toggles each send the new
// value), and disbanding the table or its template after one or two
// questions; checked on the wire of the test room.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_cpp/forms/table/TableRoomFixture.h"
#include "common/records/ClubInfo.h"
#include "scl/ui/imenu.h"

namespace clubcommands {

using Poker::cdm::fieldValue;
using Poker::cdm::recordField;
using Poker::forms::ITableDialogCommon;
using tabletest::CCommonWindow;
using tabletest::tableInfo;
using tvl::base::CStringUtf8;
using Names = std::vector<std::string>;

constexpr std::uint32_t kTable = 9080;
constexpr std::uint32_t kClub = 31;
const std::set<std::string> kRequests = {"updateTableForClub", "destroyTableForClub", "DeleteTable"};

class ClubCommands : public tabletest::CRoomTest {
protected:
    void SetUp() override {
        CRoomTest::SetUp();
        Poker::CClubInfo club;
        club.id = kClub;
        club.name = "Night Owls";
        model->clubs().setClub(club);
        model->tables().updateTable(record());
    }
    Poker::CTableInfo record(std::uint32_t templateId = 0) {
        Poker::CTableInfo t = tableInfo(kTable);
        t.club = kClub;
        t.name = "Blue Room";
        t.templateTableId = templateId;
        return t;
    }
    std::unique_ptr<CCommonWindow> window(std::uint32_t templateId = 0) {
        auto w = std::make_unique<CCommonWindow>(model.get(), pump.get(), record(templateId));
        w->alive = true;
        return w;
    }
    Names sent() { return sentSinceLastLook(kRequests); }
    // The table records of the updates sent since the last look, in order.
    std::vector<Poker::CTableInfo> updates() {
        std::vector<Poker::CTableInfo> out;
        const auto all = received();
        for (std::size_t i = seen; i < all.size(); ++i)
            if (std::string(all[i]->getType().getName().c_str()) == "updateTableForClub")
                out.push_back(recordField<Poker::CTableInfo>(*all[i], "info"));
        return out;
    }
    std::vector<Poker::CTableInfo> waitForUpdates(std::size_t count) {
        std::vector<Poker::CTableInfo> out;
        cdmtest::eventually([&] {
            out = updates();
            return out.size() >= count;
        });
        sent();
        return out;
    }
};

TEST_F(ClubCommands, QuickTogglesOfTheBuyInConfirmationEachSendTheNewValue) {
    auto w = window();
    w->buyInConfirmationMenuItemClicked();
    w->buyInConfirmationMenuItemClicked();
    w->buyInConfirmationMenuItemClicked();
    auto sentRecords = waitForUpdates(3);
    ASSERT_EQ(3u, sentRecords.size());
    EXPECT_TRUE(sentRecords[0].needClubOwnerConfirm);
    EXPECT_FALSE(sentRecords[1].needClubOwnerConfirm) << "not the stale value again";
    EXPECT_TRUE(sentRecords[2].needClubOwnerConfirm);
    EXPECT_EQ(kTable, sentRecords[0].tableId);

    // The server's update arrives: the store is right again.
    Poker::CTableInfo confirmed = record();
    confirmed.needClubOwnerConfirm = true;
    model->tables().updateTable(confirmed);
    w->buyInConfirmationMenuItemClicked();
    sentRecords = waitForUpdates(1);
    ASSERT_EQ(1u, sentRecords.size());
    EXPECT_FALSE(sentRecords[0].needClubOwnerConfirm);

    // A table the store does not know is left alone.
    Poker::CTableInfo unknown = tableInfo(kTable + 1);
    CCommonWindow other(model.get(), pump.get(), unknown);
    other.buyInConfirmationMenuItemClicked();
    EXPECT_EQ(Names{}, sent());
}

TEST_F(ClubCommands, TheClubOptionFollowsItsMenuItem) {
    auto w = window();
    w->clubTableOptionMenuItemClicked();
    EXPECT_EQ(Names{}, sent()) << "no menu item: nothing";

    w->m_playerContextMenu.reset(Poker::scl::IMenu::createInstance(Poker::scl::WindowingSubsystem::wsWidgets, false));
    w->m_playerContextMenu->addMenuItem(Poker::scl::IMenuItem::createInstance(
        Poker::scl::WindowingSubsystem::wsWidgets, "Club option", ITableDialogCommon::kCmdClubTableOption));
    Poker::scl::IMenuItem* item = w->m_playerContextMenu->itemByCommandId(ITableDialogCommon::kCmdClubTableOption);
    w->clubTableOptionMenuItemClicked();
    w->buyInConfirmationMenuItemClicked();
    w->clubTableOptionMenuItemClicked();
    const auto sentRecords = waitForUpdates(3);
    ASSERT_EQ(3u, sentRecords.size());
    EXPECT_NE(0u, sentRecords[0].tableFlags & 0x8000);
    EXPECT_NE(0u, sentRecords[1].tableFlags & 0x8000) << "the option sent before is kept";
    EXPECT_TRUE(sentRecords[1].needClubOwnerConfirm);
    EXPECT_EQ(0u, sentRecords[2].tableFlags & 0x8000);
    EXPECT_TRUE(sentRecords[2].needClubOwnerConfirm) << "the confirmation sent before is kept";
    EXPECT_FALSE(item->isChecked());
}

TEST_F(ClubCommands, DisbandingAsksOnceOrTwiceAndOnlyAPressedButtonActs) {
    // Without a template: one question, then the table goes.
    auto w = window();
    w->texts["confirmation-message.clubs.disband-table"] = "Disband %2 of %1?";
    w->disbandTableMenuItemClicked();
    ASSERT_EQ(1u, w->questions.size());
    EXPECT_EQ("tarvoline", w->questions[0].caption);
    EXPECT_NE(std::string::npos, w->questions[0].text.find("of Night Owls?")) << w->questions[0].text;
    EXPECT_NE(std::string::npos, w->questions[0].text.find("Blue Room")) << w->questions[0].text;
    w->questions[0].answer(6);
    EXPECT_EQ(Names{}, sent()) << "cancelled";
    w->disbandTableMenuItemClicked();
    w->questions[1].answer(5);
    const auto destroy = lastOf("destroyTableForClub");
    ASSERT_TRUE(destroy);
    EXPECT_EQ(kClub, fieldValue<unsigned int>(*destroy, "clubId"));
    EXPECT_EQ(kTable, fieldValue<unsigned int>(*destroy, "tableId"));
    EXPECT_EQ(Names{"destroyTableForClub"}, sent());

    // From a template: the second question chooses; a box closed without an
    // answer chooses nothing.
    struct Case {
        int answer;
        Names sent;
    } const cases[] = {{1, {"destroyTableForClub"}}, {5, {"destroyTableForClub"}}, {6, {"DeleteTable"}}, {0, {}}};
    for (const Case& c : cases) {
        auto t = window(4711);
        t->texts["confirmation-message.clubs.disband-table-template.current"] = "This table";
        t->texts["confirmation-message.clubs.disband-table-template.template"] = "The template";
        t->disbandTableMenuItemClicked();
        t->questions[0].answer(1);
        ASSERT_EQ(2u, t->questions.size()) << c.answer;
        EXPECT_EQ("confirmation-message.clubs.disband-table-template", t->questions[1].text);
        EXPECT_EQ("This table", t->questions[1].yes);
        EXPECT_EQ("The template", t->questions[1].no);
        EXPECT_EQ(Names{}, sent()) << "nothing between the questions";
        if (c.answer == 6) {
            t->questions[1].answer(6);
            const auto del = lastOf("DeleteTable");
            ASSERT_TRUE(del);
            EXPECT_EQ(4711u, fieldValue<unsigned int>(*del, "tableId"));
        } else {
            t->questions[1].answer(c.answer);
        }
        EXPECT_EQ(c.sent, sent()) << c.answer;
    }

    // Answers after the window went are dropped, at either question.
    auto closed = window(4711);
    closed->disbandTableMenuItemClicked();
    closed->questions[0].answer(1);
    closed->alive = false;
    closed->questions[1].answer(6);
    auto gone = window();
    gone->disbandTableMenuItemClicked();
    const auto answer = gone->questions[0].answer;
    gone.reset();
    answer(1);
    EXPECT_EQ(Names{}, sent());
}

}  // namespace clubcommands
