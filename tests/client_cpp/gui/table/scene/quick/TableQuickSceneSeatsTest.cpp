// A seat's marks and texts by its state: badges, the insurance shield, the
// emoji, the stack in big blinds, the opacity of folded and sitting-out
// players and the action balloon.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QQuickItem>

#include <algorithm>
#include <string>
#include <vector>

#include "QuickSceneTestSupport.h"
#include "common/config/StringBundle.h"
#include "gui/base/guiskinls.h"

namespace quickscenetest {
namespace {

using Poker::gui::CTableGraphicsDataBase;
using Poker::gui::PlayerSeatDesc;
using Poker::scl::CImage;
using Poker::scl::CPosition;

CImage tile(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    CImage out;
    out.setPixmap(QPixmap::fromImage(image));
    return out;
}

class TableQuickSceneSeatsTest : public CSceneTest {
protected:
    void SetUp() override {
        CSceneTest::SetUp();
        makeScene(6);
        seatPlayer(m_host->state, 2, "Marked", 300);
    }
    Poker::gui::CTableQuickSceneItemGroup& group() { return *m_scene->seatItemGroup(2); }
    // Gives seat 2's look a picture and its layout a place for the badge.
    void placeBadge(Poker::gui::ESeatBadge badge, int x, int y) {
        auto& seat = m_graphics->m_seats.at(static_cast<std::size_t>(m_graphics->mapSeatIndex(2)));
        seat.m_layout.badgePositions[badge] = CPosition(x, y, 0, 0, 0, 0);
        m_graphics->playerSeatDesc(static_cast<std::int32_t>(seat.m_playerId)).other.badgePictures[badge] =
            tile(16, 16);
    }
};

TEST_F(TableQuickSceneSeatsTest, BadgesFollowTheSeatsFlagsAndInsurance) {
    placeBadge(Poker::gui::kSharePrizeBadge, 100, 100);
    placeBadge(Poker::gui::kProPlayerBadge, 120, 100);
    placeBadge(Poker::gui::kInsuranceShield, 140, 100);
    const struct {
        const char* what;
        std::uint32_t flags;
        std::uint32_t insurance;
        std::vector<const char*> shown;
    } kCases[] = {
        {"plain", 0, 0, {}},
        {"share prize", Poker::SEAT_H, 0, {"seatSharePrizeImage"}},
        {"pro", Poker::SEAT_PRO, 0, {"seatProPlayerImage"}},
        {"deciding on insurance", 0, 1, {}},
        {"insured", 0, 2, {"seatInsuranceShieldImage"}},
    };
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.what);
        Poker::CClientSeat& seat = m_host->state.seats[2];
        seat.status = Poker::SEAT_DEALT | entry.flags;
        seat.setInsuranceState(entry.insurance);
        m_scene->update();
        for (const char* name : {"seatSharePrizeImage", "seatProPlayerImage", "seatInsuranceShieldImage"}) {
            const bool wanted = std::find(entry.shown.begin(), entry.shown.end(), std::string(name)) != entry.shown.end();
            EXPECT_EQ(group().findItem(name) != nullptr, wanted) << name;
        }
    }
}

TEST_F(TableQuickSceneSeatsTest, TheEmojiFillsTheSeatsEmojiPlaceAboveEverything) {
    m_graphics->setSeatPopupImage(2, tile(64, 64));
    m_scene->update();
    auto* emoji = group().findItem("seatEmojiAnimation");
    ASSERT_NE(emoji, nullptr);
    const CPosition place = m_graphics->seatAt(2).layout(false).emojiPos;
    EXPECT_EQ(emoji->qItem()->position(), QPointF(place.left(), place.top()));
    if (place.width > 0 && place.height > 0) EXPECT_EQ(emoji->qItem()->width(), place.width);
    EXPECT_EQ(emoji->qItem()->z(), 2147483647.0);
    m_graphics->setSeatPopupImage(2, CImage());
    m_scene->update();
    EXPECT_EQ(group().findItem("seatEmojiAnimation"), nullptr);
}

TEST_F(TableQuickSceneSeatsTest, TheStackInBlindsIsShownWhileTheTableGivesIt) {
    m_graphics->setSeatText(CTableGraphicsDataBase::kStackInBlindsText, 2, "15 BB");
    m_scene->update();
    auto* blinds = group().findItem("stackInBlinds");
    ASSERT_NE(blinds, nullptr);
    CStringUtf8 shown;
    blinds->getText(shown);
    EXPECT_EQ(shown, CStringUtf8("15 BB"));
    m_graphics->setSeatText(CTableGraphicsDataBase::kStackInBlindsText, 2, "");
    m_scene->update();
    EXPECT_EQ(group().findItem("stackInBlinds"), nullptr);
}

TEST_F(TableQuickSceneSeatsTest, OpacityFollowsTheSeatsStateButNeverDimsTheClient) {
    auto& opacities = m_graphics->m_opacities;
    opacities[CTableGraphicsDataBase::kFoldedOpacity] = 0.5;
    opacities[CTableGraphicsDataBase::kSittingOutOpacity] = 0.4;
    opacities[CTableGraphicsDataBase::kDisconnectedOpacity] = 0.3;
    m_host->state.activeIdx = 2;
    const struct {
        const char* what;
        std::uint32_t status;
        bool own;
        double opacity;
    } kCases[] = {
        {"in hand", Poker::SEAT_DEALT, false, 1.0},
        {"folded", Poker::SEAT_DEALT | Poker::SEAT_FOLDED, false, 0.5},
        {"sitting out", Poker::SEAT_AWAY, false, 0.4},
        {"disconnected though dealt", Poker::SEAT_DEALT | Poker::SEAT_T | Poker::SEAT_I, false, 0.3},
        {"the client folded", Poker::SEAT_DEALT | Poker::SEAT_FOLDED, true, 1.0},
    };
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.what);
        m_host->state.seats[2].status = entry.status;
        m_host->state.clientIdx = entry.own ? 2 : 255;
        m_scene->update();
        auto* nick = group().findItem("seatMoneyText");
        ASSERT_NE(nick, nullptr);
        EXPECT_DOUBLE_EQ(nick->qItem()->opacity(), entry.opacity);
        EXPECT_EQ(group().findItem("seatTurnMarkImage") != nullptr && (entry.status & Poker::SEAT_T) != 0, false)
            << "a disconnected seat shows no turn mark";
    }
}

TEST_F(TableQuickSceneSeatsTest, AnActionShowsItsBalloonAndTextAndReplacesTheSittingOutText) {
    Poker::common::CPokerConfiguration::instance()->setProperty("useActionInfoBalloons", true);
    Poker::common::CPokerConfiguration::instance()->setProperty("useSittingOutText", true);
    m_graphics->m_infoBalloons[0] = tile(40, 20);
    m_graphics->setSeatText(CTableGraphicsDataBase::kStatusText, 2, "Sitting out");
    m_scene->update();
    EXPECT_NE(group().findItem("seatSittingOutText"), nullptr);
    EXPECT_EQ(group().findItem("seatActionText"), nullptr);
    m_graphics->setSeatActionText(2, 5, "raise");
    m_scene->update();
    auto* action = group().findItem("seatActionText");
    ASSERT_NE(action, nullptr);
    CStringUtf8 shown;
    action->getText(shown);
    EXPECT_EQ(shown, CStringUtf8("RAISE")) << "the skin capitalises action texts";
    EXPECT_NE(group().findItem("seatActionImage"), nullptr) << "the balloon of kind 0 stands in";
    EXPECT_EQ(group().findItem("seatSittingOutText"), nullptr);
    m_graphics->setSeatActionText(2, 0, "");
    m_scene->update();
    EXPECT_EQ(group().findItem("seatActionImage"), nullptr);
    EXPECT_EQ(group().findItem("seatActionText"), nullptr);
    Poker::common::CPokerConfiguration::instance()->setProperty("useActionInfoBalloons", false);
    Poker::common::CPokerConfiguration::instance()->setProperty("useSittingOutText", false);
}

class CCallTimeHost : public CSceneHost {
public:
    CCallTimeHost() : CSceneHost(6) {}
    bool isCallTimeRunning(const Poker::CClientSeat& seat) const override { return running && seat.playerId != 0; }
    CStringUtf8 callTimeTooltip(std::uint32_t) const override { return "Call time <until 12:00>"; }

    bool running = false;
};

TEST_F(TableQuickSceneSeatsTest, CallTimeMarksShowWhileItRunsAndKeepTheirOwnTip) {
    auto host = std::make_unique<CCallTimeHost>();
    CCallTimeHost& callHost = *host;
    m_scene.reset();
    m_graphics.reset();
    m_host = std::move(host);
    m_graphics = m_skins.load(*m_host, 6);
    m_host->widget.show();
    m_scene = std::make_unique<Poker::gui::CTableQuickScene>(*m_host, *m_graphics);
    m_scene->initialize();
    seatPlayer(m_host->state, 2, "Caller", 300);
    placeBadge(Poker::gui::kCallTimeBadge, 60, 60);
    placeBadge(Poker::gui::kCallTimeBackground, 56, 56);
    auto& seat = m_graphics->m_seats.at(static_cast<std::size_t>(m_graphics->mapSeatIndex(2)));
    CPosition textPlace(60, 80, 60, 14, 0, 0);
    textPlace.widthSet = textPlace.heightSet = true;
    seat.m_layout.badgePositions[Poker::gui::kCallTimeText] = textPlace;
    m_graphics->setSeatText(CTableGraphicsDataBase::kTimerText, 2, "4:59");
    m_scene->update();
    EXPECT_EQ(group().findItem("seatCallTimeImage"), nullptr) << "not running";
    callHost.running = true;
    m_scene->update();
    auto* mark = group().findItem("seatCallTimeImage");
    ASSERT_NE(mark, nullptr);
    EXPECT_NE(group().findItem("seatCallTimeBgImage"), nullptr);
    ASSERT_NE(group().findItem("seatCallTimeText"), nullptr);
    EXPECT_EQ(mark->qItem()->property("toolTip").toString(), QStringLiteral("Call time &lt;until 12:00&gt;"));
    callHost.running = false;
    m_scene->update();
    for (const char* name : {"seatCallTimeBgImage", "seatCallTimeImage", "seatCallTimeText"}) {
        EXPECT_EQ(group().findItem(name), nullptr) << name;
    }
}

class CBarTexts : public Poker::gui::CSkinLS {
public:
    Poker::CStringsBundle& getTextTable() const override { return m_table; }
    mutable Poker::CStringsBundle m_table;
};

TEST_F(TableQuickSceneSeatsTest, TheActingSeatShowsItsTurnTimeBarAndLosesItWhenTheTurnEnds) {
    CBarTexts texts;
    m_host->timeTexts = &texts;
    seatPlayer(m_host->state, 3, "Waiting", 300);
    m_host->state.activeIdx = 2;
    m_host->turnTotal = 20000;
    m_host->turnLeft = 10000;
    m_scene->update();
    auto* bar = group().findItem("seatTimeBarImage");
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->qItem()->width(), 0);
    EXPECT_EQ(m_scene->seatItemGroup(3)->findItem("seatTimeBarImage"), nullptr) << "only the acting seat";

    Poker::common::CPokerConfiguration::instance()->setProperty("hideNickTextWhileTurnTimeBar", true);
    m_scene->update();
    EXPECT_EQ(group().findItem("seatNickText"), nullptr) << "the bar takes the nick's place";
    m_host->turnTotal = 0;
    m_scene->update();
    EXPECT_EQ(group().findItem("seatTimeBarImage"), nullptr);
    EXPECT_NE(group().findItem("seatNickText"), nullptr) << "and gives it back";
    Poker::common::CPokerConfiguration::instance()->setProperty("hideNickTextWhileTurnTimeBar", false);
}

// The bar's layer comes from its own top-on-seat flag first; only a bar that
// is not on top follows the avatar's layer (it used to follow the avatar's
// flag alone, so a bar on top of the seat went above the avatar, at 7100),
// and that layer follows the skin's card switches.
TEST_F(TableQuickSceneSeatsTest, TheTurnTimeBarsLayerFollowsItsOwnTopOnSeatFlag) {
    CBarTexts texts;
    m_host->timeTexts = &texts;
    m_host->state.activeIdx = 2;
    m_host->turnTotal = 20000;
    m_host->turnLeft = 10000;
    auto& seat = m_graphics->m_seats.at(static_cast<std::size_t>(m_graphics->mapSeatIndex(2)));
    PlayerSeatDesc::Appearance& variant = m_graphics->playerSeatDesc(static_cast<std::int32_t>(seat.m_playerId)).other;
    const struct {
        const char* what;
        bool barOnTop;
        bool avatarOnTop;
        bool divideHidden;
        bool cardsOnTop;
        bool shownCardsOnTop;
        double z;
    } kCases[] = {
        {"bar and avatar on top", true, true, false, false, false, 7001},
        {"bar on top only", true, false, true, false, false, 7001},
        {"avatar on top only", false, true, false, false, false, 7100},
        // Below the avatar's layer, which lies 110 under the seat's cards.
        {"neither, hidden cards divided", false, false, true, false, false, 5401},
        {"neither, hidden cards not divided", false, false, false, false, false, 6401},
        {"neither, cards on top of the seat", false, false, false, true, false, 7001},
        {"neither, shown cards on top, hidden divided", false, false, true, false, true, 7001},
        {"neither, shown cards on top, hidden not divided", false, false, false, false, true, 6401},
    };
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.what);
        variant.timeBarTopOnSeat = entry.barOnTop;
        variant.topOnSeat = entry.avatarOnTop;
        m_graphics->m_divideHidden = entry.divideHidden;
        m_graphics->m_topOnSeat = entry.cardsOnTop;
        m_graphics->m_shownTopOnSeat = entry.shownCardsOnTop;
        m_scene->update();
        for (const char* name : {"seatTimeBarImage", "seatTimeBarText"}) {
            SCOPED_TRACE(name);
            auto* item = group().findItem(name);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->qItem()->z(), entry.z);
        }
    }
}

TEST_F(TableQuickSceneSeatsTest, TheInsuranceTheClientPaidIsShownAtItsSeatOnly) {
    m_graphics->m_insuranceBackground = Poker::scl::CImageWithPoint(Poker::scl::CPoint(500, 420), tile(80, 30));
    CPosition label(500, 420, 80, 14, 0, 0);
    label.widthSet = label.heightSet = true;
    m_graphics->m_insuranceLabel = Poker::scl::CGraphicsText(CStringUtf8("Insured"), label);
    CPosition value(500, 436, 80, 14, 0, 0);
    value.widthSet = value.heightSet = true;
    m_graphics->m_insuranceValue = Poker::scl::CGraphicsText(CStringUtf8(""), value);
    m_host->state.clientIdx = 2;
    m_host->state.seats[2].setInsuranceFee(35);
    m_scene->update();
    auto* amount = group().findItem("insuranceSizeText");
    ASSERT_NE(amount, nullptr);
    CStringUtf8 shown;
    amount->getText(shown);
    EXPECT_EQ(shown, CStringUtf8("$35"));
    EXPECT_NE(group().findItem("insuranceBgImage"), nullptr);
    EXPECT_NE(group().findItem("insuranceSizeCaptionText"), nullptr);
    m_host->state.seats[2].setInsuranceFee(0);
    m_scene->update();
    for (const char* name : {"insuranceBgImage", "insuranceSizeCaptionText", "insuranceSizeText"}) {
        EXPECT_EQ(group().findItem(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace quickscenetest
