#pragma once

// What a table window needs of its table graphics (the geometry and texts of
// the table as drawn) and of its table scene (which draws and animates
// them). The table windows create both; the base only uses these calls. A
// scene that draws nothing is a valid scene.

#include <cstdint>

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

    // Server seat to drawn seat: add the rotation, wrap by the seat count.
    std::uint64_t mapSeatIndex(std::uint64_t serverSeat) const {
        const std::size_t seats = seatCount();
        return seats == 0 ? serverSeat : (serverSeat + seatRotation()) % seats;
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
    // Starts the animation of one event of the game.
    virtual void animateEvent(const Poker::CAnimationEvent& event) = 0;
};

}  // namespace gui
}  // namespace Poker
