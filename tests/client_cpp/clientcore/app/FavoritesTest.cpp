// Favourite seats and tables: their texts as the server keeps them, what a
// damaged text gives, and the local settings key read only as a fallback.

#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include "AppTestSupport.h"
#include "clientcore/app/Favorites.h"

namespace favoritestest {

using Poker::cc::CFavoriteSeats;
using Poker::cc::CFavoriteTables;

TEST(FavoritesTest, SeatTextsAreReadPieceByPieceAndWrittenInOrder) {
    apptest::app();
    const std::pair<const char*, const char*> cases[] = {
        {"6:2 9:4", "6:2 9:4"},   {"9:4 6:2", "6:2 9:4"},   {"6:2 6:5", "6:5"},      {"6:2  9:4", "6:2 9:4"},
        {"6 9:4", "9:4"},         {"a:2 6:b 7:1", "7:1"},   {"-3:1", "-3:1"},        {"6:-1", ""},
        {"6:2:7", "6:2"},         {"6:255 9:4", "9:4"},
    };
    for (const auto& c : cases) {
        CFavoriteSeats seats;
        seats.load(c.first);
        EXPECT_EQ(std::string(seats.toString().c_str()), c.second) << c.first;
    }
    CFavoriteSeats seats;
    seats.load("6:2 9:4");
    EXPECT_EQ(seats.getSeat(6), 2u);
    EXPECT_EQ(seats.getSeat(10), 255u) << "no favourite";
    seats.setSeat(6, 255);
    EXPECT_EQ(std::string(seats.toString().c_str()), "9:4");
}

TEST(FavoritesTest, TableTextsSkipBadPiecesAndKeepEachIdOnce) {
    apptest::app();
    CFavoriteTables tables;
    tables.load("12;;7;abc;12;-4;0");
    EXPECT_EQ(std::string(tables.toString().c_str()), "7;12");
    tables.add(0);
    tables.add(7);
    tables.add(3);
    EXPECT_EQ(std::string(tables.toString().c_str()), "3;7;12");
    tables.remove(12);
    tables.remove(99);
    EXPECT_TRUE(tables.contains(3));
    EXPECT_FALSE(tables.contains(12));
}

TEST(FavoritesTest, TheLocalKeysAreOnlyAFallbackForAnEmptyServerValue) {
    apptest::app();
    QSettings().setValue("FavoriteSeat", "4:1");
    QSettings().setValue("FavoriteTable", "88");
    CFavoriteSeats seats;
    seats.load("");
    EXPECT_EQ(seats.getSeat(4), 1u);
    seats.load("6:3");
    EXPECT_EQ(std::string(seats.toString().c_str()), "6:3") << "a server value ignores the local key";
    CFavoriteTables tables;
    tables.load("");
    EXPECT_EQ(std::string(tables.toString().c_str()), "88");
    tables.load("5");
    EXPECT_EQ(std::string(tables.toString().c_str()), "5");
    EXPECT_EQ(QSettings().value("FavoriteTable").toString(), "88") << "loading writes nothing";
    QSettings().remove("FavoriteSeat");
    QSettings().remove("FavoriteTable");
}

}  // namespace favoritestest
