// Lobby texts with their markup and links, countries, player levels and
// rematch offers.

#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/PromotionRecords.h"
#include "common/records/ReplayAndBountyRecords.h"
#include "common/records/TournamentInfoEx.h"
#include "common/records/TournamentPlayerRecords.h"

namespace {

using Poker::CMessage;
using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::cdm::setField;
using tvl::base::CStringUtf8;

std::shared_ptr<CMessage> make(const char* type) {
    return Poker::CMessageFactory::instance().createInstance(CStringUtf8(type));
}

class TextAndPlayerTest : public ::testing::Test {
protected:
    TextAndPlayerTest() : model(CStringUtf8(), CStringUtf8(), false), log(model) {}

    // The lobby text notification of one message, or null.
    const CNotification* lobbyText(int type, const std::string& markup) {
        auto message = make("LobbyCustomTextMessage");
        setField(*message, "type", type);
        setField(*message, "message", CStringUtf8(markup.c_str()));
        const std::size_t before = log.all().size();
        model.dispatcher().handleMessage(model.lobby(), message);
        log.drain();
        for (std::size_t i = before; i < log.all().size(); ++i)
            if (log.all()[i]->getKind() == Poker::cdm::ntLobbyCustomTextMessage)
                return log.all()[i].get();
        return nullptr;
    }

    CClientDataModel model;
    cdmtest::CNotificationLog log;
};

TEST_F(TextAndPlayerTest, LobbyTextFlagsFollowTypeAndPlacement) {
    struct Case {
        int type;
        const char* attributes;
        std::int32_t flags;
    };
    const Case cases[] = {
        {1911, "", 0x30000},
        {1911, " lobby=\"true\" timeout=\"9\"", 0x10009},
        {1911, " table=\"true\"", 0x20000},
        {1911, " lobby=\"TRUE\" table=\"1\"", 0x30000},
        {1912, " lobby=\"true\" timeout=\"70000\"", 0x60000 | 4464},
        {1911, " timeout=\"-1\"", 0x3FFFF},
    };
    for (const Case& c : cases) {
        const CNotification* n = lobbyText(c.type, std::string("<text") + c.attributes + ">x</text>");
        ASSERT_NE(nullptr, n) << c.attributes;
        EXPECT_EQ(c.flags, n->getIntParam()) << c.attributes;
    }
    EXPECT_EQ(nullptr, lobbyText(1913, "<text>x</text>"));
}

TEST_F(TextAndPlayerTest, LobbyTextBuildsLinksAndEscapesServerText) {
    const CNotification* n = lobbyText(
        1911, "<text objectId=\"4\" tournamentId=\"6\">Hello<link type=\"t\" id=\"5\">here</link>now</text>");
    ASSERT_NE(nullptr, n);
    EXPECT_EQ(4u, n->getObjectId());
    EXPECT_EQ(6u, n->getUIntProperty("tournamentId"));
    EXPECT_EQ(std::string("Hello <a href=\"poker://t/5/0/0\">here</a> now"), n->getTag().c_str());

    // Markup inside the server's text and quotes in a link's attributes stay text.
    n = lobbyText(1911,
                  "<root><text>&lt;img src=x&gt;<link type='t\" onclick=\"evil' id='1'>&lt;b&gt;</link></text></root>");
    ASSERT_NE(nullptr, n);
    const std::string tag = n->getTag().c_str();
    EXPECT_EQ(std::string::npos, tag.find("<img"));
    EXPECT_EQ(std::string::npos, tag.find("<b>"));
    EXPECT_EQ(std::string::npos, tag.find("\" onclick"));
    EXPECT_NE(std::string::npos, tag.find("<a href=\"poker://t&quot; onclick=&quot;evil/1/0/0\">"));

    // Broken markup, a deeper text element and a link without type raise nothing.
    EXPECT_EQ(nullptr, lobbyText(1911, "<text>unclosed"));
    EXPECT_EQ(nullptr, lobbyText(1911, "<a><b><text>deep</text></b></a>"));
    EXPECT_EQ(nullptr, lobbyText(1911, "<text><link id=\"1\">x</link></text>"));
}

TEST_F(TextAndPlayerTest, CountriesApplyOnlyNewerVersions) {
    auto countries = [&](long long version, std::uint32_t id) {
        auto message = make("Countries");
        setField(*message, "version", version);
        Poker::CCountryInfo country;
        country.id = id;
        Poker::cdm::addRecordListItem(*message, "countries", country);
        model.dispatcher().handleMessage(model.lobby(), message);
        log.drain();
    };
    countries(3, 1);
    countries(3, 2);
    EXPECT_EQ(1u, log.count(Poker::cdm::ntCountryListUpdated));
    EXPECT_EQ(3, model.countries().getVersion());
    countries(4, 2);
    EXPECT_EQ(2u, log.count(Poker::cdm::ntCountryListUpdated));
}

TEST_F(TextAndPlayerTest, LevelsAreReplacedAndLaterDuplicatesWin) {
    auto levels = make("PlayerLevels");
    for (const auto& l : {std::make_pair(1u, "bronze"), std::make_pair(5u, "gold"), std::make_pair(1u, "silver")}) {
        Poker::CPlayerLevelInfo level;
        level.id = l.first;
        level.name = CStringUtf8(l.second);
        Poker::cdm::addRecordListItem(*levels, "levels", level);
    }
    model.dispatcher().handleMessage(model.lobby(), levels);
    EXPECT_EQ(CStringUtf8("silver"), model.getPlayerLevelInfo(1).name);
    EXPECT_EQ(0u, model.getPlayerLevelInfo(3).id);
    EXPECT_EQ(2u, model.getPlayerLevels().size());
    model.dispatcher().handleMessage(model.lobby(), make("PlayerLevels"));
    EXPECT_TRUE(model.getPlayerLevels().empty());
}

TEST_F(TextAndPlayerTest, TheFirstRematchOfferWaitsUntilTaken) {
    auto offer = [&](std::uint32_t timeout) {
        auto message = make("SngRematchInitial");
        setField(*message, "tournamentId", 44u);
        setField(*message, "timeoutInSeconds", timeout);
        model.dispatcher().handleMessage(model.lobby(), message);
    };
    offer(30);
    offer(60);
    EXPECT_TRUE(model.hasRematchOffer(44));
    EXPECT_EQ(30u, model.takeRematchOffer(44).timeoutInSeconds);
    EXPECT_EQ(0u, model.takeRematchOffer(44).tournamentId);
    offer(90);
    EXPECT_EQ(90u, model.takeRematchOffer(44).timeoutInSeconds);
}

TEST_F(TextAndPlayerTest, EndOfTournamentWithUnchangedRecordsRaisesOnlyTheEnd) {
    auto end = make("PlayerEndTournamentNotification");
    Poker::CTournamentInfoEx tournament;
    tournament.id = 8;
    tournament.updateKind = 2;
    Poker::cdm::setRecordField(*end, "tournament", tournament);
    Poker::CPlayerInTournamentInfo player;
    player.updateKind = 2;
    player.plEntryIdx = 1;
    Poker::cdm::setRecordField(*end, "playerInTournament", player);
    setField(*end, "text", CStringUtf8("well played"));
    model.dispatcher().handleMessage(model.lobby(), end);
    log.drain();
    EXPECT_EQ(0u, log.count(Poker::cdm::ntTournamentUpdated));
    EXPECT_EQ(0u, log.count(Poker::cdm::ntTournamentPlayersUpdated));
    ASSERT_EQ(1u, log.count(Poker::cdm::ntPlayerEndTournament));
    for (const auto& n : log.all())
        if (n->getKind() == Poker::cdm::ntPlayerEndTournament) {
            EXPECT_EQ(8u, n->getObjectId());
            EXPECT_EQ(1u, n->getUIntProperty("playerEntryIdx"));
            EXPECT_EQ(0, n->getIntProperty("proposeRematch"));
            EXPECT_EQ(CStringUtf8("well played"), n->getProperty("text"));
        }
}

}  // namespace
