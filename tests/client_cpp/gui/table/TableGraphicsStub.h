#pragma once

// Table graphics that draw nothing: six seats, no rotation, no client seat,
// no animated turn, no time bar. A test derives from it and overrides what
// it watches.

#include <cstddef>
#include <cstdint>

#include "gui/table/TableSceneInterfaces.h"

namespace tabletest {

struct CStubTableGraphics : Poker::gui::ITableGraphics {
    std::size_t seatCount() const override { return 6; }
    std::uint32_t seatRotation() const override { return 0; }
    void setSeatRotation(std::uint32_t) override {}
    std::int32_t clientSeatPosition() const override { return -1; }
    bool allowsAnimatedTurn() const override { return false; }
    void setDisplayBetAmounts(bool) override {}
    void refreshItems() override {}
    void refreshFromState(const Poker::CClientGameStateBase&) override {}
    void setSeatHighlighted(std::uint64_t, bool) override {}
    void setSeatMarked(std::uint64_t, bool) override {}
    void setSeatWinner(std::uint64_t) override {}
    bool isTimeBarVisible() const override { return false; }
    void setTimeBarVisible(bool) override {}
};

}  // namespace tabletest
