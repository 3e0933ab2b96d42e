#pragma once

// The table window as the application manager commands it: every live
// table window (the common window of either back end, and so the poker
// window over it) answers the manager's window interface, which it finds
// by a cast of the registered dialog. Each command is carried out by the
// window's own operations; what only a poker window has (the sit-out at the
// next big blind, the option boxes of the poker controls) is asked of its
// poker part, and a window without one leaves it. GUI thread only.

#include <cstdint>
#include <vector>

#include "clientcore/app/AppManagerTableWindows.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace forms {

class ITableDialog;
class ITableDialogCommon;

class CTableWindowControl : public cc::ITableWindowControl {
public:
    explicit CTableWindowControl(ITableDialogCommon& common) : m_common(common) {}
    ~CTableWindowControl() override = default;
    CTableWindowControl(const CTableWindowControl&) = delete;
    CTableWindowControl& operator=(const CTableWindowControl&) = delete;

    // Deferred: the seat is taken without the checks of a seat the player
    // picks (the manager's seat is reserved or kept already); 255 takes none.
    void takeSeat(std::uint32_t seatIndex, bool deferred) override;
    void switchPlayerEntry(std::uint32_t entryIndex) override;
    void setPreventLeaveCommand(bool prevent) override;
    void showSpinAndGoSlotMachinePanel(std::int64_t prize, const std::vector<std::int64_t>& prizePools) override;
    // The states of the window's check boxes that have a window, by skin
    // node; applying them sets each box the record names and leaves the
    // others as they are.
    cc::TableOptionStates getOptionStates() const override;
    void updateActionControls(const cc::TableOptionStates& states) override;
    void setDeferSpinAndGoPrize(bool defer) override;
    void setFrameColor(std::uint32_t argb) override;
    void showTournamentEndMessage(const tvl::base::CStringUtf8& text, bool withPrize,
                                  bool proposeRematch) override;
    bool isPokerTable() const override;
    std::int32_t gameType() const override;
    std::int32_t potType() const override;

    bool isSitOutChecked() const override;
    bool isSitOutNextBigBlindChecked() const override;
    void setSitOut(bool sitOut) override;
    void sitOutAtNextBigBlind() override;
    void returnFromSitOut() override;

    // Player commands of the poker window's boxes.
    static constexpr std::int32_t kCommandSitOutNextBigBlind = 19;
    static constexpr std::int32_t kCommandStraddle = 26;
    static constexpr std::int32_t kCommandNoStraddle = 27;
    static constexpr std::int32_t kCommandStraddleOff = 28;

private:
    ITableDialog* poker() const;
    // The straddle commands of the boxes, where the table lets the seat straddle.
    bool canStraddle() const;
    void sendPlayerCommand(std::int32_t command) const;

    ITableDialogCommon& m_common;
};

}  // namespace forms
}  // namespace Poker
