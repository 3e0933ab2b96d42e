// The base table skin's seat layouts as the scene draws them: for every table
// size, every seat's panel, avatar, nick, stack, action label (with its
// balloon), time bar, card rows and dealer button lie inside the window and
// none covers another, of the same seat or of another; the turn mark leaves
// the cards free. And the window backgrounds a tournament table asks for are there.

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "ShippedSkinsFixture.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/SeatGraphicsData.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableGraphicsLoader.h"
#include "gui/table/scene/TimeBar.h"
#include "scl/base/sclfont.h"

using namespace Poker::gui;
using Poker::scl::CPosition;
using scenetest::CFakeTable;

namespace seatlayouttest {

// A drawn rectangle with what it is, for the messages.
struct Part {
    std::string name;
    int left, top, width, height;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool covers(const Part& other) const {
        return left < other.right() && other.left < right() && top < other.bottom() && other.top < bottom();
    }
    bool holds(const Part& other) const {
        return other.left >= left && other.top >= top && other.right() <= right() && other.bottom() <= bottom();
    }
};

std::ostream& operator<<(std::ostream& out, const Part& p) {
    return out << p.name << " (" << p.left << "," << p.top << " " << p.width << "x" << p.height << ")";
}

Part boxOf(const std::string& name, const CPosition& place) {
    return {name, place.left(), place.top(), place.width, place.height};
}

Part pictureAt(const std::string& name, const CPosition& place, const Poker::scl::CImage& picture) {
    return {name, place.left(), place.top(), picture.width(), picture.height()};
}

using ShippedSeatLayoutTest = scenetest::CShippedSkinsTest;

// The card rows a seat shows, of two and of four cards: another player's
// face-down cards and its shown ones, or the client's own.
std::vector<Part> cardRows(const CTableGraphicsData& data, const SeatLayout& layout, bool own) {
    std::vector<Part> rows;
    const Poker::scl::CSize face = data.cardSize(own);
    const int faceHeight = data.m_drawFullHeight ? face.height : face.height / 2;
    for (int n : {2, 4}) {
        const std::string count = std::to_string(n);
        const int upSpace = data.m_upCardSpace[own ? 1 : 0];
        rows.push_back({(own ? "own cards x" : "shown cards x") + count, layout.shownCardsPos.topLeft().x,
                        layout.shownCardsPos.topLeft().y, upSpace * (n - 1) + face.width, faceHeight});
        if (!own) {
            const Poker::scl::CImage& back = data.cardBack();
            rows.push_back({"face-down cards x" + count, layout.hiddenCardsPos.topLeft().x,
                            layout.hiddenCardsPos.topLeft().y, data.m_downCardSpace * (n - 1) + back.width(),
                            back.height()});
        }
    }
    return rows;
}

// Everything of one seat as drawn for another player or for the client: the
// panel (the seat's picture), the parts that must not cover each other
// (avatar, nick, stack, action label, time bar and its seconds), the card
// rows and the turn mark.
struct SeatParts {
    Part panel;
    std::vector<Part> parts;
    std::vector<Part> cards;
    Part turnMark;
    // A round time bar holds its seconds.
    bool secondsInRing = false;
};

const Part& named(const SeatParts& seat, const std::string& name) {
    for (const Part& part : seat.parts)
        if (part.name == name) return part;
    throw std::logic_error("no part " + name);
}

SeatParts seatParts(const CTableGraphicsData& data, const CSeatGraphicsData& seat, bool own) {
    const SeatLayout& layout = seat.layout(own);
    const auto look = data.m_playerSeats.find(static_cast<std::int32_t>(seat.m_playerId));
    EXPECT_NE(look, data.m_playerSeats.end()) << "seat " << seat.m_id;
    const PlayerSeatDesc::Appearance& variant = look->second.appearance(own);
    SeatParts parts;
    parts.panel = pictureAt("seat panel", layout.infoPos, variant.pictures[PlayerSeatDesc::kActive]);
    parts.turnMark = pictureAt("turn mark", layout.turnMarkPos, variant.pictures[PlayerSeatDesc::kTurnMark]);
    parts.parts.push_back(boxOf("avatar", layout.avatarPos));
    parts.parts.push_back(boxOf("nick", layout.textPositions[PlayerSeatDesc::kNickText]));
    parts.parts.push_back(boxOf("stack", layout.textPositions[PlayerSeatDesc::kMoneyText]));
    // The action label and the balloon drawn behind it from its corner.
    Part action = boxOf("action label", layout.textPositions[PlayerSeatDesc::kActionText]);
    for (const auto& balloon : data.m_infoBalloons) {
        action.width = std::max(action.width, balloon.second.width());
        action.height = std::max(action.height, balloon.second.height());
    }
    parts.parts.push_back(action);
    const CTimeBar& bar = own ? *seat.m_ownTimeBar : *seat.m_timeBar;
    // The bar's picture: its background and the bar, as one.
    const Poker::scl::CPoint back = bar.backgroundPos.topLeft();
    const Poker::scl::CPoint front = bar.barPos.topLeft();
    const int left = std::min(back.x, front.x), top = std::min(back.y, front.y);
    const int right = std::max(back.x + bar.background.width(), front.x + bar.barImages.cellWidth());
    const int bottom = std::max(back.y + bar.background.height(), front.y + bar.barImages.cellHeight());
    parts.parts.push_back({"time bar", left, top, right - left, bottom - top});
    parts.parts.push_back(boxOf("time bar seconds", bar.textPos));
    parts.secondsInRing = dynamic_cast<const CRoundedTimeBar*>(&bar) != nullptr;
    parts.cards = cardRows(data, layout, own);
    return parts;
}

TEST_F(ShippedSeatLayoutTest, EverySeatLiesInsideTheWindowAndNothingOfItCoversAnother) {
    for (std::uint32_t seats = 2; seats <= 10; ++seats) {
        auto data = load(seats);
        const Part window{"window", 0, 0, data->width(), data->height()};
        ASSERT_EQ(data->m_seats.size(), seats);
        std::vector<std::pair<std::string, Part>> drawn;  // every seat's outer parts, by seat
        for (std::size_t slot = 0; slot < data->m_seats.size(); ++slot) {
            const CSeatGraphicsData& seat = data->m_seats[slot];
            const std::string who = std::to_string(seat.m_id);
            // The client's slot is drawn for the client and, while the
            // client has no seat, for another player.
            const bool clientSlot = static_cast<std::int32_t>(slot) == data->m_clientSeatSlot;
            for (bool own : {false, true}) {
                if (own && !clientSlot) continue;
                SCOPED_TRACE(std::to_string(seats) + " seats, seat " + who + (own ? " (the client's)" : ""));
                const SeatParts seatParts = ::seatlayouttest::seatParts(*data, seat, own);
                std::vector<Part> outer = {seatParts.panel, seatParts.turnMark};
                for (const Part& part : seatParts.parts) outer.push_back(part);
                for (const Part& part : seatParts.cards) outer.push_back(part);
                for (const Part& part : outer) EXPECT_TRUE(window.holds(part)) << part << " leaves the window";

                // The seat's own parts: the texts and the bar on the panel,
                // the avatar beside it, none over another.
                for (const char* name : {"nick", "stack", "action label", "time bar"})
                    EXPECT_TRUE(seatParts.panel.holds(named(seatParts, name)))
                        << named(seatParts, name) << " leaves " << seatParts.panel;
                EXPECT_FALSE(named(seatParts, "avatar").covers(seatParts.panel)) << "the avatar on the panel";
                const std::vector<Part>& parts = seatParts.parts;
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    for (std::size_t j = i + 1; j < parts.size(); ++j) {
                        if (seatParts.secondsInRing && parts[i].name == "time bar" &&
                            parts[j].name == "time bar seconds") {
                            EXPECT_TRUE(parts[i].holds(parts[j])) << "the ring " << parts[i] << " round " << parts[j];
                            continue;
                        }
                        EXPECT_FALSE(parts[i].covers(parts[j])) << parts[i] << " covers " << parts[j];
                    }
                }
                for (const Part& row : seatParts.cards) {
                    EXPECT_FALSE(row.covers(seatParts.panel)) << row << " on " << seatParts.panel;
                    for (const Part& part : parts) EXPECT_FALSE(row.covers(part)) << row << " on " << part;
                    // The turn mark is drawn above the cards: it must leave them free.
                    EXPECT_FALSE(seatParts.turnMark.covers(row)) << seatParts.turnMark << " hides " << row;
                }
                // The dealer button beside the seat, clear of it and its cards.
                const Part dealer = pictureAt("dealer button", seat.layout(own).dealerButtonActivePos,
                                              data->m_dealerButton);
                EXPECT_TRUE(window.holds(dealer)) << dealer;
                EXPECT_FALSE(dealer.covers(seatParts.turnMark)) << dealer << " on " << seatParts.turnMark;
                for (const Part& row : seatParts.cards) EXPECT_FALSE(dealer.covers(row)) << dealer << " on " << row;
                // Other seats see the frame round the seat and its cards.
                if (!own) {
                    drawn.emplace_back(who, seatParts.turnMark);
                    for (const Part& row : seatParts.cards) drawn.emplace_back(who, row);
                } else {
                    for (const Part& row : seatParts.cards) drawn.emplace_back(who, row);
                }
            }
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j)
                if (drawn[i].first != drawn[j].first)
                    EXPECT_FALSE(drawn[i].second.covers(drawn[j].second))
                        << seats << " seats: seat " << drawn[i].first << " " << drawn[i].second << " covers seat "
                        << drawn[j].first << " " << drawn[j].second;
    }
}

TEST_F(ShippedSeatLayoutTest, ClientsCardsLieAboveItsSeatAndClearOfItsTurnMark) {
    // The case of the reported window: six seats, the client at the bottom.
    auto data = load(6);
    ASSERT_GE(data->m_clientSeatSlot, 0);
    const CSeatGraphicsData& seat = data->m_seats[static_cast<std::size_t>(data->m_clientSeatSlot)];
    const SeatParts parts = seatParts(*data, seat, true);
    ASSERT_FALSE(parts.cards.empty());
    for (const Part& row : parts.cards) {
        EXPECT_LE(row.bottom(), parts.panel.top) << row << " above " << parts.panel;
        EXPECT_LE(row.bottom(), parts.turnMark.top) << row << " above " << parts.turnMark;
    }
    EXPECT_LE(parts.turnMark.bottom(), data->height());
}

TEST_F(ShippedSeatLayoutTest, TournamentTablesHaveTheirWindowBackgrounds) {
    // The names the table window asks for: a tournament table, its final
    // table and a spin-and-go table.
    for (const char* name : {"background_tournament", "background_final_tournament", "background_spin_and_go"}) {
        auto data = load(6, name);
        SCOPED_TRACE(name);
        EXPECT_EQ(data->width(), 800);
        EXPECT_EQ(data->height(), 560);
        ASSERT_FALSE(data->isNull());
        // Not a black window: the picture has the felt's surround colour.
        const QImage picture = data->getPixmap().toImage();
        const QColor corner = picture.pixelColor(4, 4);
        EXPECT_GT(corner.red() + corner.green() + corner.blue(), 60) << corner.name().toStdString();
    }
}

// The controls of the poker table's window that may show while a hand is
// played, whatever the table's size: the window's buttons and boxes at the
// top left, the option boxes and the chat at the bottom left, the moves
// chosen in advance, the action buttons and the bet controls at the bottom
// right, the labels at the top right and beside the lower right seat. (The
// sit-down hint shows only to a player without a seat, over the client's
// seat's cards.)
const char* const kPlayControls[] = {
    "btngoto", "btnmenu", "btnsettings", "btn_table_skins", "chk-sound", "btn-standup", "btn-sit-out",
    "btn_tables_layout", "chksitout", "chk-share-prize", "btn-table-info", "btnreplay",
    "st_connection_state",
    "label-wait-bb-help", "chksitoutnextbb", "chkante", "chkblind", "chkwaitbb", "chkmuck", "chk-run-it-twice",
    "chk-bank-up", "chk-straddle", "chk-no-straddle", "chk-auto-discard", "chk-insurance", "chk-auto-rebuy",
    "chk-auto-rebuy2x", "chk-auto-addon", "chatedit", "btn_emoticons",
    "chkcheckfold", "chkfold", "chkcheckcallany", "chkcheckcall", "chkbetraiseany", "chkbetraise", "chkstandpat",
    "btnaction1", "btnaction2", "btnaction3", "cashslider", "cash_edit", "cashlabel", "btn_change_cash_minus",
    "btn_change_cash_plus", "btn_change_cash_1", "btn_change_cash_2", "btn_change_cash_3", "btn_change_cash_4",
    "level_title", "level", "cur_blind_title", "cur_blind", "next_blind_title", "next_blind", "level_time_title",
    "level_time", "break_time_title", "break_time", "btn-join-wait-list", "label-wait-list-state",
    "lbl-rebuy-timer-title", "lbl-rebuy-timer", "lbl-rebuy-number-title", "lbl-rebuy-number", "lbl-draw-hint",
    "lbl-draws-remained",
};

// The controls that show together and so must not cover each other: the
// corners' buttons and boxes (the moves chosen in advance take the place of
// the action buttons and the bet controls, which never show with them).
const char* const kSideBySide[] = {
    "btngoto", "btnmenu", "btnsettings", "btn_table_skins", "chk-sound", "btn-standup", "btn-sit-out",
    "btn_tables_layout", "chksitout", "chk-share-prize", "label-wait-bb-help", "chksitoutnextbb",
    "chkante", "chkblind", "chkwaitbb", "chkmuck", "chk-run-it-twice", "chk-bank-up", "chk-straddle",
    "chk-no-straddle", "chk-auto-discard", "chk-insurance", "chk-auto-rebuy", "chk-auto-rebuy2x", "chk-auto-addon",
    "chatedit", "btn_emoticons", "chkcheckfold", "chkfold", "chkcheckcallany", "chkcheckcall", "chkbetraiseany",
    "chkbetraise", "chkstandpat", "level_title", "level", "cur_blind_title", "cur_blind", "next_blind_title",
    "next_blind", "level_time_title", "level_time", "break_time_title", "break_time", "lbl-rebuy-timer-title",
    "lbl-rebuy-timer", "lbl-rebuy-number-title", "lbl-rebuy-number", "lbl-draw-hint", "lbl-draws-remained",
};

TEST_F(ShippedSeatLayoutTest, TheWindowsControlsLieClearOfEverySeatAtEveryTableSize) {
    const auto control = [this](const std::string& name) {
        CPosition place;
        EXPECT_TRUE(m_skin.m_resLoader.readPosition(tvl::base::CStringUtf8(("/table/" + name).c_str()), place, "pos")) << name;
        return boxOf(name, place);
    };
    for (std::uint32_t seats = 2; seats <= 10; ++seats) {
        auto data = load(seats);
        const Part window{"window", 0, 0, data->width(), data->height()};
        for (const char* name : kPlayControls) {
            const Part shown = control(name);
            EXPECT_TRUE(window.holds(shown)) << shown << " leaves the window";
            for (std::size_t slot = 0; slot < data->m_seats.size(); ++slot) {
                const CSeatGraphicsData& seat = data->m_seats[slot];
                const bool own = static_cast<std::int32_t>(slot) == data->m_clientSeatSlot;
                const SeatParts parts = seatParts(*data, seat, own);
                std::vector<Part> outer = {parts.panel, parts.turnMark,
                                           pictureAt("dealer button", seat.layout(own).dealerButtonActivePos,
                                                     data->m_dealerButton)};
                for (const Part& part : parts.parts) outer.push_back(part);
                for (const Part& part : parts.cards) outer.push_back(part);
                for (const Part& part : outer)
                    EXPECT_FALSE(shown.covers(part))
                        << seats << " seats: " << shown << " covers the " << part << " of seat " << seat.m_id;
            }
        }
    }
    for (std::size_t i = 0; i < std::size(kSideBySide); ++i)
        for (std::size_t j = i + 1; j < std::size(kSideBySide); ++j) {
            const Part one = control(kSideBySide[i]), other = control(kSideBySide[j]);
            EXPECT_FALSE(one.covers(other)) << one << " covers " << other;
        }
}

// The action labels of a seat, other players' and the client's, hold the
// longer texts of the moves whole ("SHOW CARDS" was cut short).
TEST_F(ShippedSeatLayoutTest, ActionLabelsHoldTheLongerMovesWhole) {
    auto data = load(10);
    const CSeatGraphicsData& seat = data->m_seats[static_cast<std::size_t>(data->m_clientSeatSlot)];
    for (bool own : {false, true}) {
        SCOPED_TRACE(own ? "the client's look" : "another player's look");
        const auto look = data->m_playerSeats.find(static_cast<std::int32_t>(seat.m_playerId));
        ASSERT_NE(look, data->m_playerSeats.end());
        const PlayerSeatDesc::Appearance& variant = look->second.appearance(own);
        const int width = seat.layout(own).textPositions[PlayerSeatDesc::kActionText].width;
        ASSERT_TRUE(variant.capitalize[PlayerSeatDesc::kActionText]);
        const QFontMetrics metrics(variant.fonts[PlayerSeatDesc::kActionText].getQFont());
        for (const char* text : {"SHOW CARDS", "SMALL BLIND", "WAIT FOR BB", "TIME BANK", "FOLD&SHOW", "STAND PAT",
                                 "BIG BLIND", "STRADDLE"}) {
            const int needed = metrics.horizontalAdvance(QString::fromLatin1(text));
            EXPECT_LE(needed, width) << text << " in the label (the balloon takes its size)";
        }
    }
}

}  // namespace seatlayouttest

