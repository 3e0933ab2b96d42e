// The tournament information panel: its rows by tournament (rebuys, add-on,
// registration, prizes, Chinese poker, mixed games), the values of the rows
// from the data model and the clock (place, stacks, levels, countdowns), the
// prize rows it keeps from a reply, the press on the prize picture, and the
// panel drawn from the table skin in the window of either back end.

#include <gtest/gtest.h>

#include <ctime>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "common/protocol/MessageFactory.h"
#include "client_cpp/forms/table/panels/TablePanelSupport.h"
#include "common/config/StringBundle.h"
#include "forms/table/TableTournamentInfoPanel.h"
#include "utils/PokerFormatter.h"

namespace tourinfopaneltest {

using paneltest::CStringUtf8;
using Poker::forms::ITableTournamentInfoPanel;

constexpr std::uint32_t kTable = 2708;
constexpr std::uint32_t kTournament = 880;
constexpr std::uint32_t kPlayer = 4242;

using Keys = std::vector<std::string>;

Keys keysOf(const ITableTournamentInfoPanel& panel) {
    Keys keys;
    for (const auto& row : panel.itemHandlers()) keys.push_back(row.key.c_str());
    return keys;
}

std::map<std::string, std::string> cellOf(const ITableTournamentInfoPanel& panel, const char* key) {
    for (const auto& row : panel.itemHandlers()) {
        if (row.key != CStringUtf8(key)) continue;
        Poker::scl::CTouchedListViewCellData data;
        row.fill(data);
        std::map<std::string, std::string> out;
        for (const auto& item : data.m_items)
            if (!item.m_text.empty()) out[item.m_name.c_str()] = item.m_text.c_str();
        return out;
    }
    return {{"missing", key}};
}
std::string valueOf(const ITableTournamentInfoPanel& panel, const char* key) {
    const auto cell = cellOf(panel, key);
    const auto it = cell.find("rightText");
    return it == cell.end() ? "<" + (cell.count("missing") ? std::string("no row") : std::string("no value")) + ">"
                            : it->second;
}

Poker::CPlayerInTournamentInfo entry(std::uint32_t id, long long cash, std::int32_t place = -1) {
    Poker::CPlayerInTournamentInfo e;
    e.id = id;
    e.cash = cash;
    e.place = place;
    if (place >= 0) e.outLevel = 3;
    e.nick = CStringUtf8(("p" + std::to_string(id)).c_str());
    return e;
}

class TournamentInfoRows : public ::testing::Test {
protected:
    void SetUp() override {
        configtest::builtInTexts();
        // The room's texts, as the server sends them.
        Poker::CStringsBundle::instance().loadFromFile(
            CStringUtf8((QString(TVL_SOURCE_DIR) + "/tools/testroom/http/content/strings.txt").toUtf8().constData()));
        m.model->playerData().setPlayerId(kPlayer);
        {
            const Poker::CTableInfo fresh = wintest::table(kTable, 72, kTournament);
            table = fresh;
        }
        table.name = "Final";
        table.MT = 'T';
        tournament.id = kTournament;
        tournament.state = 'R';
        tournament.numPlayersLeft = 3;
        tournament.numEntries = 9;
    }
    // Stores the records, then builds the panel's rows over a widget window.
    // `texts` changes the skin's texts once the window has loaded them.
    std::unique_ptr<ITableTournamentInfoPanel> panel(bool storeTable = true,
                                                     const std::function<void(Poker::CStringBundle&)>& texts = nullptr) {
        if (storeTable) m.model->tables().updateTable(table);
        m.model->tournaments().updateTournamentInfoEx(tournament);
        host = std::make_unique<paneltest::CHost<wintest::CWidgetWindow>>(m, table);
        if (texts) paneltest::tableTexts(kTable).withBundle(texts);
        std::unique_ptr<ITableTournamentInfoPanel> p(ITableTournamentInfoPanel::create(host->window.get()));
        p->initItemHandlers();
        return p;
    }
    std::string period(std::int32_t seconds) {
        return Poker::PokerFormatter::formatSecondsPeriod(seconds, *host->window).c_str();
    }
    // Whether the shown countdown is what is left of `total` seconds counted
    // from `since`, at some second between `from` (before the panel was
    // built) and now: building the panel may take seconds on a loaded machine.
    bool showsCountdown(const std::string& shown, std::int32_t total, std::time_t since, std::time_t from) {
        for (std::time_t at = from, now = std::time(nullptr); at <= now; ++at) {
            const auto left = static_cast<std::int32_t>(total - (at - since));
            if (shown == period(left < 0 ? 0 : left)) return true;
        }
        return false;
    }
    dlgtest::CModel m;
    Poker::CTableInfo table;
    Poker::CTournamentInfoEx tournament;
    std::unique_ptr<paneltest::CHost<wintest::CWidgetWindow>> host;
};

const Keys kBase = {"table-name", "game-type", "players", "avg-cash", "min-cash", "max-cash", "prize-pool",
                    "pot-type", "level", "blinds", "level-after", "next-blinds", "break-after"};

TEST_F(TournamentInfoRows, ATableTheStoreDoesNotHoldHasNoRows) {
    EXPECT_TRUE(keysOf(*panel(false)).empty());
}

TEST_F(TournamentInfoRows, FollowTheTournament) {
    EXPECT_EQ(keysOf(*panel()), kBase) << "neither rebuys nor an add-on: the break row ends the list";

    tournament.flags = 0x4000;
    tournament.playerRegistered = true;
    Keys addOn = kBase;
    addOn.insert(addOn.begin() + 6, "place");
    addOn.push_back("addon-time-left");
    EXPECT_EQ(keysOf(*panel()), addOn) << "an add-on without rebuys; the skin has no add-on price caption";

    tournament.flags = 0x1000 | 0x4000;
    tournament.playerRegistered = false;
    Keys both = kBase;
    both.insert(both.end(), {"rebuy-time-left", "num-rebuys", "addon-time-left"});
    EXPECT_EQ(keysOf(*panel()), both);

    both = kBase;
    both.insert(both.end(), {"rebuy-time-left", "num-rebuys", "rebuy-price", "addon-time-left", "addon-price"});
    EXPECT_EQ(keysOf(*panel(true,
                            [](Poker::CStringBundle& b) {
                                b.setString("dlg.table-tournament-info-panel.list.hdr.rebuy-price", "Rebuy");
                                b.setString("dlg.table-tournament-info-panel.list.hdr.addon-price", "Add-on");
                            })),
              both)
        << "the price rows come with their captions";
}

TEST_F(TournamentInfoRows, MixedAndChineseTablesNameTheirRows) {
    table.GT = 35;
    table.mixedGameTypeName = "HORSE";
    Keys mixed = kBase;
    mixed.insert(mixed.begin() + 1, "mixed-game");
    auto p = panel();
    EXPECT_EQ(keysOf(*p), mixed);
    EXPECT_EQ(valueOf(*p, "mixed-game"), "HORSE");

    {
        const Poker::CTableInfo fresh = wintest::table(kTable, 70, kTournament);
        table = fresh;
    }
    p = panel();
    EXPECT_EQ(keysOf(*p), kBase);
    EXPECT_EQ(cellOf(*p, "blinds").at("leftText"), "Point value");
    EXPECT_EQ(cellOf(*p, "next-blinds").at("leftText"), "Next point value");
    {
        const Poker::CTableInfo fresh = wintest::table(kTable, 72, kTournament);
        table = fresh;
    }
    p = panel();
    EXPECT_EQ(cellOf(*p, "blinds").at("leftText"), "Blinds");
}

TEST_F(TournamentInfoRows, PlaceAndStacksComeFromThePlayersStillInPlay) {
    tournament.playerRegistered = true;
    m.model->tournaments().updateTournamentInfoEx(tournament);
    m.model->tournaments().setTournamentPlayers(
        kTournament, {entry(1, 3000), entry(kPlayer, 5000), entry(3, 1000), entry(4, 0, 4)});
    auto p = panel();
    auto money = [](long long amount) { return std::string(Poker::PokerFormatter::formatMoney(amount, 'T').c_str()); };
    EXPECT_EQ(valueOf(*p, "place"), "1") << "the largest stack leads";
    EXPECT_EQ(valueOf(*p, "avg-cash"), money(3000));
    EXPECT_EQ(valueOf(*p, "min-cash"), money(1000));
    EXPECT_EQ(valueOf(*p, "max-cash"), money(5000));
    EXPECT_EQ(valueOf(*p, "players"), "3 of 9");

    // The player's entry is not listed: no place rather than 4294967295;
    // nobody in play: every stack is 0.
    m.model->tournaments().setTournamentPlayers(kTournament, {entry(1, 0, 2), entry(3, 0, 3)});
    p = panel();
    EXPECT_EQ(valueOf(*p, "place"), "-");
    EXPECT_EQ(valueOf(*p, "avg-cash"), money(0));
    EXPECT_EQ(valueOf(*p, "min-cash"), money(0));
    EXPECT_EQ(valueOf(*p, "max-cash"), money(0));
}

TEST_F(TournamentInfoRows, LevelsAndCountdownsFollowTheLevelRecordAndTheClock) {
    auto p = panel();
    EXPECT_EQ(valueOf(*p, "level"), "1") << "no level record yet";

    Poker::cdm::CTournamentExtraInfo level;
    level.level = 2;
    level.currentBlind = 50;
    level.currentBigBlind = 100;
    level.nextBlind = 100;
    level.nextBigBlind = 200;
    level.nextAnte = 25;
    level.levelTime = 200;
    level.breakTime = 600;
    const std::time_t levelFrom = std::time(nullptr);
    level.receivedAt = levelFrom - 20;
    m.model->tournaments().setTournamentExtraInfo(kTournament, level);
    p = panel();
    EXPECT_EQ(valueOf(*p, "level"), "3");
    EXPECT_EQ(valueOf(*p, "blinds"), "50/100");
    EXPECT_EQ(valueOf(*p, "next-blinds"), "100/200 (ante 25)");
    const std::string levelAfter = valueOf(*p, "level-after");
    EXPECT_TRUE(showsCountdown(levelAfter, 200, level.receivedAt, levelFrom)) << levelAfter;
    const std::string breakAfter = valueOf(*p, "break-after");
    EXPECT_TRUE(showsCountdown(breakAfter, 600, level.receivedAt, levelFrom)) << breakAfter;

    // Before the tournament seats or runs there is no level clock.
    tournament.state = 'G';
    p = panel();
    EXPECT_EQ(valueOf(*p, "level-after"), "-");

    // On a break: the break text, and the level clock stands.
    tournament.state = 'R';
    tournament.flags = 0x1;
    p = panel();
    EXPECT_EQ(valueOf(*p, "break-after"), "On break");
    EXPECT_EQ(valueOf(*p, "level-after"), period(200));
}

TEST_F(TournamentInfoRows, RebuyAndAddOnPeriodsCountDownUntilTheyAreOver) {
    tournament.flags = 0x1000 | 0x4000;
    auto p = panel();
    EXPECT_EQ(valueOf(*p, "num-rebuys"), "Unlimited");
    tournament.numRebuyAllowed = 3;
    p = panel();
    EXPECT_EQ(valueOf(*p, "num-rebuys"), "1") << "the player state's default before one arrives";

    Poker::cdm::CPlayerInTournamentStatus status;
    status.numberOfRebuyAllowed = 2;
    status.secondsToRebuyPeriodEnd = 100;
    status.secondsToAddonPeriodEnd = 30;
    const std::time_t statusFrom = std::time(nullptr);
    status.receivedAt = statusFrom - 40;
    m.model->tournaments().setPlayerInTournamentStatus(kTournament, 0, status);
    p = panel();
    EXPECT_EQ(valueOf(*p, "num-rebuys"), "2");
    const std::string rebuy = valueOf(*p, "rebuy-time-left");
    EXPECT_TRUE(showsCountdown(rebuy, 100, status.receivedAt, statusFrom)) << rebuy;
    EXPECT_EQ(valueOf(*p, "addon-time-left"), "Over");

    p = panel(true, [](Poker::CStringBundle& b) { b.removeString("dlg.table-tournament-info-panel.list.no-time-left"); });
    EXPECT_EQ(valueOf(*p, "addon-time-left"), period(0));

    // On a break the periods stand at their stored values.
    tournament.flags |= 0x1;
    p = panel();
    EXPECT_EQ(valueOf(*p, "rebuy-time-left"), period(100));
    EXPECT_EQ(valueOf(*p, "addon-time-left"), period(30));
}

TEST_F(TournamentInfoRows, KeepsOnlyPrizeRowsThatCarryAPrize) {
    auto p = panel();
    auto row = [](std::uint32_t place) {
        Poker::CTournamentPrizeDistribution r;
        r.placeFrom = place;
        r.placeTo = place;
        return r;
    };
    std::vector<Poker::CTournamentPrizeDistribution> rows;
    rows.push_back(row(1));
    rows.back().mainPrizeAmount = 500;
    rows.push_back(row(2));
    rows.back().mainPrizePercent = "30";  // a percentage alone
    rows.push_back(row(3));
    rows.back().payed = true;  // paid, without a prize
    rows.push_back(row(4));
    rows.back().fiftyFiftyPrizePer100Chips = 7;
    rows.push_back(row(5));
    rows.back().tokenPrize = true;
    p->setPrizes(rows);
    ASSERT_EQ(p->prizes().size(), 3u);
    EXPECT_EQ(p->prizes()[0].placeFrom, 1u);
    EXPECT_EQ(p->prizes()[1].placeFrom, 4u);
    EXPECT_EQ(p->prizes()[2].placeFrom, 5u);
    p->initItemHandlers();
    Keys keys = kBase;
    keys.insert(keys.begin() + 6, "places-paid");
    EXPECT_EQ(keysOf(*p), keys);
    EXPECT_EQ(valueOf(*p, "places-paid"), "2") << "the fifty-fifty row adds no paid place";
}

template <class TWindow>
class TournamentInfoPanelShown : public ::testing::Test {
protected:
    void SetUp() override {
        configtest::builtInTexts();
        Poker::CStringsBundle::instance().loadFromFile(
            CStringUtf8((QString(TVL_SOURCE_DIR) + "/tools/testroom/http/content/strings.txt").toUtf8().constData()));
        {
            const Poker::CTableInfo fresh = wintest::table(kTable, 72, kTournament);
            table = fresh;
        }
        table.name = "Final";
        tournament.id = kTournament;
        tournament.state = 'R';
        tournament.flags = 0x1000;
        m.model->tables().updateTable(table);
        m.model->tournaments().updateTournamentInfoEx(tournament);
    }
    dlgtest::CModel m;
    Poker::CTableInfo table;
    Poker::CTournamentInfoEx tournament;
};
TYPED_TEST_SUITE(TournamentInfoPanelShown, paneltest::Windows, paneltest::BackendName);

TYPED_TEST(TournamentInfoPanelShown, IsDrawnWithReadableRowsOpensThePrizesAndClosesBesideItsText) {
    paneltest::CHost<TypeParam> host(this->m, this->table);
    host.show();
    ITableTournamentInfoPanel* info = nullptr;
    Poker::gui::IPokerPanel* panel = host.open([&]() -> Poker::gui::IPokerPanel* {
        info = ITableTournamentInfoPanel::create(host.window.get());
        return dynamic_cast<Poker::gui::IPokerPanel*>(info);
    });
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getWindowTitle(), CStringUtf8("Tournament information"));
    EXPECT_EQ(info->listViewCellCount(info->list()), 15);
    EXPECT_EQ(Poker::scl::WIN(info->list())->windowingSubsystem(), paneltest::Backend<TypeParam>::kind);
    ASSERT_NE(panel->dialogWindow()->getTimer(ITableTournamentInfoPanel::kCountdownTimer), nullptr)
        << "the countdowns are redrawn every second";

    const QImage shot = host.grab();
    const Poker::scl::CPosition frame = panel->dialogWindow()->getFramePosition();
    EXPECT_TRUE(paneltest::near(shot.pixel(frame.x + 4, frame.y + frame.height / 2), paneltest::kPanelBackground));
    const Poker::scl::CPosition list = paneltest::placeInWindow(*panel, Poker::scl::WIN(info->list()));
    const double rows = paneltest::shareDiffering(shot, list, paneltest::kTextBackground);
    EXPECT_GT(rows, 0.01) << "the rows' texts are drawn";
    EXPECT_LT(rows, 0.6);

    // The prize picture stands at the right of every cell.
    std::vector<std::pair<std::uint32_t, int>> opened;
    ITableTournamentInfoPanel::prizesOpener() = [&](std::uint32_t tournamentId, int tab) {
        opened.emplace_back(tournamentId, tab);
    };
    const Poker::scl::CListCellDataItemDesc* image =
        static_cast<const Poker::scl::ITouchedListView*>(info->list())->cellDesc(CStringUtf8()).findDataItem(
            CStringUtf8("rightImage"));
    ASSERT_NE(image, nullptr);
    info->listViewCellClicked(info->list(), 3, 0, Poker::scl::CPoint(image->m_position.left() + 4, image->m_position.top() + 4));
    info->listViewCellClicked(info->list(), 3, 0, Poker::scl::CPoint(2, 2));
    EXPECT_EQ(opened, (std::vector<std::pair<std::uint32_t, int>>{{kTournament, 19003}}));
    ITableTournamentInfoPanel::prizesOpener() = nullptr;

    // A prize reply to the panel's own request adds the paid places; replies
    // to others, to other requests or of another type change nothing.
    auto reply = [&](const char* requestType, const char* replyType, const void* requester) {
        auto n = std::make_unique<Poker::cdm::CNotification>(10);
        n->setRequest(Poker::CMessageFactory::instance().createInstance(CStringUtf8(requestType)));
        auto answer = Poker::CMessageFactory::instance().createInstance(CStringUtf8(replyType));
        Poker::CTournamentPrizeDistribution paid;
        paid.placeFrom = 1;
        paid.placeTo = 3;
        paid.mainPrizeAmount = 100;
        if (std::string(replyType) == "TournamentPrizeDistributionResponse")
            Poker::cdm::addRecordListItem(*answer, "distributionTable", paid);
        n->setMessage(answer);
        n->setRequester(Poker::cc::requesterOf(static_cast<const Poker::cc::IQueuedNotificationSink*>(requester)));
        panel->deliverNotification(n.get());
    };
    const Poker::cc::IQueuedNotificationSink* self = panel;
    const Poker::cc::IQueuedNotificationSink* other = host.window.get();
    reply("TournamentPrizeDistributionRequest", "TournamentPrizeDistributionResponse", other);
    reply("TournamentPrizeDistributionRequest", "CustomOptionsList", self);
    EXPECT_TRUE(info->prizes().empty());
    reply("TournamentPrizeDistributionRequest", "TournamentPrizeDistributionResponse", self);
    ASSERT_EQ(info->prizes().size(), 1u);
    EXPECT_EQ(info->listViewCellCount(info->list()), 16) << "the paid places row joins on the rebuild";

    const Poker::scl::CPosition text = Poker::scl::WIN(info->textBackground())->getFramePosition();
    panel->dialogForm()->formMouseDown(QPoint(text.x + 5, text.y + 5), true, false);
    EXPECT_FALSE(panel->isClosing());
    panel->dialogForm()->formMouseDown(QPoint(text.x + 5, text.y + text.height + 3), true, false);
    EXPECT_TRUE(panel->isClosing());
    EXPECT_EQ(panel->dialogForm()->getModalResult(), 0);
    const void* address = static_cast<Poker::gui::IPokerDialog*>(panel);
    EXPECT_TRUE(dlgtest::waitFor([&] { return !Poker::gui::IPokerDialog::isPokerDialog(address); }, 5000));
}

}  // namespace tourinfopaneltest
