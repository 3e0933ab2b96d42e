#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/game/CardsSetDescriptor.h"
#include "WireHelpers.h"

using Poker::CCards;
using Poker::CCardsSet;
using Poker::CClientSeat;
using gametest::Bytes;
using gametest::hex;

namespace {

using gametest::text;

}  // namespace

TEST(CardsSetField, GateWireAndText) {
    const Poker::CCardsSetDescriptor descriptor("boardCards", nullptr, 233, false);
    EXPECT_STREQ(descriptor.getTypeName(), "CCardsSet");
    std::unique_ptr<Poker::CHolder> holder(descriptor.createHolder());
    auto* cards = dynamic_cast<Poker::CSelfHolder<CCardsSet>*>(holder.get());
    ASSERT_NE(cards, nullptr);
    EXPECT_FALSE(holder->isEmpty());
    EXPECT_FALSE(holder->isSet());
    cards->setValue(CCardsSet(CCards{50, 45}));

    EXPECT_EQ(holder->size(232), 0u);
    EXPECT_EQ(hex(gametest::writeExact(*holder, 232)), "");
    EXPECT_EQ(hex(gametest::writeExact(*holder, 233)), "02 32 2D 00");
    EXPECT_EQ(text(holder->toString(233)), "CCardsSet( {Ah Kd})");

    std::unique_ptr<Poker::CHolder> back(descriptor.createHolder());
    gametest::readFrom(*back, gametest::writeExact(*holder, 300), 300);
    EXPECT_TRUE(back->isSet());
    EXPECT_EQ(static_cast<Poker::CSelfHolder<CCardsSet>&>(*back).getValue(), CCardsSet(CCards{50, 45}));
}

TEST(SeatListField, EachSeatInItsCompactForm) {
    const Poker::CClientSeatListDescriptor descriptor("seats", nullptr, 0, false);
    EXPECT_STREQ(descriptor.getTypeName(), "CClientSeatList");
    std::unique_ptr<Poker::CHolder> holder(descriptor.createHolder());
    auto& seats = static_cast<Poker::CClientSeatListDescriptor::HolderType&>(*holder);

    CClientSeat changed;
    changed.playerId = 4;
    changed.addCard(50);
    CClientSeat unchanged = changed;
    unchanged.status = 0;
    seats.addValue(CClientSeat());
    seats.addValue(changed);
    seats.addValue(unchanged);

    const Bytes bytes = gametest::writeExact(*holder, 308);
    const Bytes changedBytes = gametest::writeExact(changed, 308);
    ASSERT_EQ(bytes.size(), 2 + 1 + changedBytes.size() + 1);
    EXPECT_EQ(hex(Bytes(bytes.begin(), bytes.begin() + 3)), "03 00 00");
    EXPECT_EQ(Bytes(bytes.begin() + 3, bytes.end() - 1), changedBytes);
    EXPECT_EQ(bytes.back(), 0x02);

    const std::string printed = text(holder->toString(308));
    EXPECT_EQ(printed.rfind("array[ 3 ]\n      [0] => --EMPTY--\n      [1] => [", 0), 0u) << printed;
    EXPECT_NE(printed.find("\n      [2] => --UNCHANGED--"), std::string::npos) << printed;

    // A receiver that already holds the previous state keeps the unchanged
    // seat's content, marked as a place holder.
    std::unique_ptr<Poker::CHolder> back(descriptor.createHolder());
    auto& received = static_cast<Poker::CClientSeatListDescriptor::HolderType&>(*back);
    CClientSeat previous;
    previous.playerId = 9;
    previous.nick = "prev";
    previous.markChanged();
    received.setValue({previous, previous, previous, previous});
    const gametest::ReadResult r = gametest::readFrom(*back, bytes, 308);
    ASSERT_FALSE(r.failed);
    ASSERT_EQ(received.getValue().size(), 3u);
    EXPECT_TRUE(received.getValue()[0].isFree());
    EXPECT_TRUE(received.getValue()[1] == changed);
    EXPECT_EQ(received.getValue()[2].playerId, CClientSeat::PLACE_HOLDER_PLAYER);
    EXPECT_EQ(text(received.getValue()[2].nick), "prev");
}
