#pragma once

// What a table window needs of its table graphics (the geometry and texts of
// the table as drawn) and of its table scene (which draws and animates
// them). The table windows create both; the base only uses these calls. A
// scene that draws nothing is a valid scene.

#include <cstddef>
#include <cstdint>

#include "scl/base/sclimagewithpoint.h"
#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CAnimationEvent;
class CClientGameStateBase;

namespace gui {

class ITableGraphics {
public:
    virtual ~ITableGraphics() = default;

    virtual std::size_t seatCount() const = 0;
    // The turn that maps a server seat to the seat as drawn.
    virtual std::uint32_t seatRotation() const = 0;
    virtual void setSeatRotation(std::uint32_t rotation) = 0;
    // The drawn seat at which the skin puts the client, or negative when the
    // skin fixes none.
    virtual std::int32_t clientSeatPosition() const = 0;
    // Whether the skin lets the seats turn with an animation.
    virtual bool allowsAnimatedTurn() const = 0;
    virtual void setDisplayBetAmounts(bool on) = 0;
    // Rebuilds the drawn items from the held values.
    virtual void refreshItems() = 0;
    // Takes the seats, cards and money of the state to draw.
    virtual void refreshFromState(const Poker::CClientGameStateBase& state) = 0;
    // Per drawn seat: the highlight and mark flags, the winner mark.
    virtual void setSeatHighlighted(std::uint64_t drawnSeat, bool on) = 0;
    virtual void setSeatMarked(std::uint64_t drawnSeat, bool on) = 0;
    virtual void setSeatWinner(std::uint64_t drawnSeat) = 0;
    // The action time bar of the acting seat.
    virtual bool isTimeBarVisible() const = 0;
    virtual void setTimeBarVisible(bool visible) = 0;

    // The texts and colours below have defaults that keep nothing, so that a
    // graphics data without such an item (or a scene that draws nothing)
    // stays valid.

    // A text item of the table: "table-info", "table-info-tournament",
    // "table-name", "club-name", "table-game-type",
    // "table-game-type-tournament", "table-place-player",
    // "table-num-players-and-prizes", "table-restriction", "table-stakes".
    // Kept only where the skin placed that item.
    virtual void setTableText(const char* item, const tvl::base::CStringUtf8& text) {
        static_cast<void>(item);
        static_cast<void>(text);
    }
    virtual void setPotText(const tvl::base::CStringUtf8& text) { static_cast<void>(text); }

    // Per server seat (the graphics draw it at the seat's drawn place).
    virtual void setSeatLabel(std::uint64_t seat, const tvl::base::CStringUtf8& text) {
        static_cast<void>(seat);
        static_cast<void>(text);
    }
    // The action label; a non-empty text clears the seat's status text.
    virtual void setSeatAction(std::uint64_t seat, std::uint32_t action, const tvl::base::CStringUtf8& text) {
        static_cast<void>(seat);
        static_cast<void>(action);
        static_cast<void>(text);
    }
    // The balloon of a betting action; action 0 with an empty text clears it.
    virtual void setSeatBalloon(std::uint64_t seat, std::uint32_t action, const tvl::base::CStringUtf8& text) {
        static_cast<void>(seat);
        static_cast<void>(action);
        static_cast<void>(text);
    }
    // The action the seat's balloon shows, 0 for none.
    virtual std::uint32_t seatBalloonAction(std::uint64_t seat) const {
        static_cast<void>(seat);
        return 0;
    }
    virtual void setSeatStatusText(std::uint64_t seat, const tvl::base::CStringUtf8& text) {
        static_cast<void>(seat);
        static_cast<void>(text);
    }
    virtual void setSeatStack(std::uint64_t seat, const tvl::base::CStringUtf8& text, std::uint32_t colour) {
        static_cast<void>(seat);
        static_cast<void>(text);
        static_cast<void>(colour);
    }
    virtual void setSeatStackInBlinds(std::uint64_t seat, const tvl::base::CStringUtf8& text, std::uint32_t colour) {
        static_cast<void>(seat);
        static_cast<void>(text);
        static_cast<void>(colour);
    }
    virtual void setSeatBounty(std::uint64_t seat, const tvl::base::CStringUtf8& text) {
        static_cast<void>(seat);
        static_cast<void>(text);
    }
    virtual void setSeatCallTime(std::uint64_t seat, const tvl::base::CStringUtf8& text) {
        static_cast<void>(seat);
        static_cast<void>(text);
    }
    // The avatar's backlight in the colour the player chose for that
    // player (an index of the player's colours); off for none.
    virtual void setSeatBacklight(std::uint64_t seat, bool on, std::uint32_t colourIndex) {
        static_cast<void>(seat);
        static_cast<void>(on);
        static_cast<void>(colourIndex);
    }
    virtual void setSeatPoints(std::uint64_t seat, const tvl::base::CStringUtf8& text, std::uint32_t colour) {
        static_cast<void>(seat);
        static_cast<void>(text);
        static_cast<void>(colour);
    }

    // The avatar of a seat: the player's picture (the default one for id 0,
    // the letter avatar from the name when no picture loads), fitted,
    // overlaid by the seat style and, with withFlag, the country's flag;
    // the own-player image for the client's seat, the other one cleared.
    virtual void setSeatAvatar(std::uint64_t seat, bool ownSeat, std::uint32_t avatarId,
                               const tvl::base::CStringUtf8& name, bool withFlag, std::uint32_t countryId) {
        static_cast<void>(seat);
        static_cast<void>(ownSeat);
        static_cast<void>(avatarId);
        static_cast<void>(name);
        static_cast<void>(withFlag);
        static_cast<void>(countryId);
    }
    virtual void clearSeatAvatar(std::uint64_t seat) { static_cast<void>(seat); }

    // Colours of the seat style of a drawn seat, own-player or other variant.
    enum ESeatColour : std::uint32_t {
        kStackColour,
        kStackInBlindsColour,
        kPositivePointsColour,
        kNegativePointsColour,
        kZeroPointsColour,
    };
    virtual std::uint32_t seatColour(std::uint64_t drawnSeat, ESeatColour which, bool ownSeat) const {
        static_cast<void>(drawnSeat);
        static_cast<void>(which);
        static_cast<void>(ownSeat);
        return 0;
    }
    // The skin text keys of the stack text of a dealt seat without chips
    // (all-in) and of an occupied seat without chips, with their colours.
    virtual tvl::base::CStringUtf8 allInTextKey() const { return tvl::base::CStringUtf8(); }
    virtual std::uint32_t allInColour() const { return 0; }
    virtual tvl::base::CStringUtf8 emptyStackTextKey() const { return tvl::base::CStringUtf8(); }
    virtual std::uint32_t emptyStackColour() const { return 0; }

    // Chinese poker: the client's arrangement in three rows follows the
    // state (true when it changed), may hold cards, and is cleared; the
    // open-face discarded cards follow the game (0 resets them), true when
    // they changed.
    virtual bool updateChineseRows() { return false; }
    virtual bool hasChineseRowCards() const { return false; }
    virtual void clearChineseRowCards() {}
    virtual bool refreshDiscardedCards(std::uint32_t gameId) {
        static_cast<void>(gameId);
        return false;
    }

    // The client's cards moved to the widow.
    virtual void addWidowCard(std::int32_t card) { static_cast<void>(card); }
    virtual std::size_t widowCardsCount() const { return 0; }

    // Hit tests in scene coordinates. A drawn seat, occupied or not, with
    // the own-player variants for the client's seat and the empty-seat
    // variant for whether the client is seated.
    virtual bool seatContains(std::uint64_t drawnSeat, const scl::CPoint& point, bool occupied, bool ownSeat,
                              bool clientSeated) const {
        static_cast<void>(drawnSeat);
        static_cast<void>(point);
        static_cast<void>(occupied);
        static_cast<void>(ownSeat);
        static_cast<void>(clientSeated);
        return false;
    }
    virtual bool tableAreaContains(const scl::CPoint& point) const {
        static_cast<void>(point);
        return false;
    }
    // The table-info image (the spin-and-go prize pool drawn from character
    // images) and the point the skin gives for it.
    virtual void setTableInfoImage(const scl::CImageWithPoint& image) { static_cast<void>(image); }
    virtual scl::CPoint tableInfoPoint() const { return scl::CPoint(); }

    // The table image's size and the reference point of the table.
    virtual scl::CSize tableImageSize() const { return scl::CSize(); }
    virtual scl::CPoint referencePoint() const { return scl::CPoint(); }

    // The state flags of the game state the window's controls follow; the
    // window hands them over before it refreshes its action buttons.
    virtual void setGameStateFlags(std::uint32_t flags) { static_cast<void>(flags); }
    virtual std::uint32_t gameStateFlags() const { return 0; }

    // Server seat to drawn seat: add the rotation, wrap by the seat count.
    std::uint64_t mapSeatIndex(std::uint64_t serverSeat) const {
        const std::size_t seats = seatCount();
        return seats == 0 ? serverSeat : (serverSeat + seatRotation()) % seats;
    }
    // Drawn seat to server seat: subtract the rotation, wrap by the seat count.
    std::uint64_t unmapSeatIndex(std::uint64_t drawnSeat) const {
        const std::size_t seats = seatCount();
        if (seats == 0)
            return drawnSeat;
        const std::uint64_t turn = seatRotation() % seats;
        return (drawnSeat % seats + seats - turn) % seats;
    }
};

class ITableScene {
public:
    virtual ~ITableScene() = default;

    virtual bool isAnimating() const = 0;
    virtual void stopAnimation() = 0;
    // Starts an animated turn of the seats; false when it cannot.
    virtual bool turnSeats(std::uint32_t rotation) = 0;
    virtual void update() = 0;
    // The update after a game step; `replay` is set in the hand replay
    // window, whose scene may draw a replayed hand differently. By default
    // the plain update.
    virtual void updateScene(bool replay) {
        static_cast<void>(replay);
        update();
    }
    // Starts the animation of one event of the game.
    virtual void animateEvent(const Poker::CAnimationEvent& event) = 0;

    // Redraws of parts of the scene. By default each redraws the whole
    // scene, so that a scene that draws these parts in its update keeps
    // them current; a scene may redraw just the part.
    // The texts of the table (caption, stakes, game type ...).
    virtual void redrawTexts() { update(); }
    // One server seat, or all seats; force redraws unchanged items too.
    virtual void redrawSeat(std::uint64_t seat, bool force) {
        static_cast<void>(seat);
        static_cast<void>(force);
        update();
    }
    virtual void redrawSeats(bool force) {
        static_cast<void>(force);
        update();
    }
    // The seats' call-time texts.
    virtual void redrawCallTimeTexts() { update(); }
    virtual void redrawAvatars(bool force) {
        static_cast<void>(force);
        update();
    }
    virtual void redrawSeatTimeBars(bool force) {
        static_cast<void>(force);
        update();
    }
    virtual void redrawCommonTimeBar() { update(); }
    virtual void refreshEverySeat() { update(); }
    // The congratulation images and texts of the client's win.
    virtual void removeClientWinDisplay() { update(); }
    virtual void redrawTableImages() { update(); }
    virtual void resizeTo(const scl::CSize& size) { static_cast<void>(size); }
    // The players' cards, the open-face discarded cards and the seats'
    // discarded card images.
    virtual void redrawPlayersCards() { update(); }
    virtual void redrawDiscardedCards() { update(); }
    virtual void redrawSeatDiscardedCardImages() { update(); }
    // A point of the window in scene coordinates.
    virtual scl::CPoint toScenePoint(const scl::CPoint& point) const { return point; }
};

}  // namespace gui
}  // namespace Poker
