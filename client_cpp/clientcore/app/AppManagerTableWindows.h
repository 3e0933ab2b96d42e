#pragma once

// What the application manager asks of the windows it finds in its registry
// beyond the poker dialog itself: the table windows take seats, switch
// entries, hand their check-box states to a successor and show their end of
// tournament; a replay window turns its seats. The forms implement these
// interfaces; the manager reaches them with a cast and leaves any registered
// dialog that lacks them alone.
//
// The forms it cannot make itself (the seat-reservation question, the game
// report) come from the program's helper when it also implements
// IAppManagerFormsHelper; without one they are not shown, as for every form
// that does not exist yet.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CMessage;
namespace cdm {
class CClientDataModel;
}
namespace gui {
class IPokerDialog;
}
namespace cc {

class CNotificationPump;

// The check-box states of a table window by control path ("/chksitout" ...).
using TableOptionStates = std::map<tvl::base::CStringUtf8, bool>;

class ITableWindowControl {
public:
    virtual ~ITableWindowControl() = default;

    // Deferred: the seat is remembered and taken when the window can; 255
    // takes none.
    virtual void takeSeat(std::uint32_t seatIndex, bool deferred) = 0;
    virtual void switchPlayerEntry(std::uint32_t entryIndex) = 0;
    // While set, closing the window sends no leave-table command.
    virtual void setPreventLeaveCommand(bool prevent) = 0;
    virtual void showSpinAndGoSlotMachinePanel(std::int64_t prize, const std::vector<std::int64_t>& prizePools) = 0;
    virtual TableOptionStates getOptionStates() const = 0;
    virtual void updateActionControls(const TableOptionStates& states) = 0;
    virtual void setDeferSpinAndGoPrize(bool defer) = 0;
    // ARGB; 0 draws no frame.
    virtual void setFrameColor(std::uint32_t argb) = 0;
    virtual void showTournamentEndMessage(const tvl::base::CStringUtf8& text, bool withPrize,
                                          bool proposeRematch) = 0;
    // A poker table window (not a rummy one), with its table's game and pot type.
    virtual bool isPokerTable() const = 0;
    virtual std::int32_t gameType() const = 0;
    virtual std::int32_t potType() const = 0;

    // Sitting out, as the operations over every seated table ask it. A
    // window that does not take part answers false and does nothing.
    // The "/chksitout" and (poker tables) "/chksitoutnextbb" check boxes.
    virtual bool isSitOutChecked() const { return false; }
    virtual bool isSitOutNextBigBlindChecked() const { return false; }
    // Checks or unchecks "/chksitout" and sends the player game command 47
    // (sit out) or 48 (cancel).
    virtual void setSitOut(bool /*sitOut*/) {}
    // Checks "/chksitoutnextbb" and sends the player game command 19.
    virtual void sitOutAtNextBigBlind() {}
    // Unchecks "/chksitout" and, when the client's seat is away, sends its
    // play action with the code 11613 (back).
    virtual void returnFromSitOut() {}
};

class ITableReplayControl {
public:
    virtual ~ITableReplayControl() = default;
    virtual void setSeatsRotation(std::int32_t rotation, bool animate) = 0;
};

class IAppManagerFormsHelper {
public:
    virtual ~IAppManagerFormsHelper() = default;
    // The self-owned seat-reservation question; it queues kind 62 when it
    // closes. False when there is no such form.
    virtual bool showSeatReservationQuestion(cdm::CClientDataModel*, CNotificationPump*, std::int32_t /*timeout*/,
                                             std::uint32_t /*tableId*/, std::int32_t /*seatIndex*/) {
        return false;
    }
    virtual bool showGameReport(cdm::CClientDataModel*, CNotificationPump*, const std::shared_ptr<CMessage>&) {
        return false;
    }
    // The skinned end-of-tournament box over the parent.
    virtual bool showTournamentEndBox(cdm::CClientDataModel*, CNotificationPump*, gui::IPokerDialog* /*parent*/,
                                      const tvl::base::CStringUtf8& /*text*/, const tvl::base::CStringUtf8& /*caption*/) {
        return false;
    }
};

}  // namespace cc
}  // namespace Poker
