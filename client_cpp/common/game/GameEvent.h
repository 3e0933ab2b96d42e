#pragma once

// The fields of an animation event that the client game states apply when a
// stored game is stepped toward the state the server sent next.
//
// The animation event record itself (with its wire and text forms) lives
// with the other protocol records, above this library; CGameEvent::from
// copies what the game states need out of it, or out of any record with
// fields of the same names. The merged values of later events of the same
// kind are taken from `parallelItems`, or from `mergedValues` when the record
// names them so.

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Event kinds the game states act on.
enum EGameEventKind : std::uint32_t {
    EVENT_CARD_TO_PLAYER = 1,
    EVENT_CARD_TO_TABLE = 2,
    EVENT_BETS_TO_POT = 3,
    EVENT_CHANGE_BET = 4,
    EVENT_CHANGE_DEALER = 5,
    EVENT_CHANGE_ACTIVE = 6,
    EVENT_POT_TO_PLAYER = 7,
    EVENT_POT_TO_RAKE = 8,
    EVENT_PLAYER_ACTION = 9,
    EVENT_PLAYER_WIN = 10,
    EVENT_SINGLE_BET_TO_POT = 11,
    EVENT_POT_TO_CASH = 12,
    EVENT_TABLE_MESSAGE = 15,
    EVENT_CARD_TO_WIDOW = 16,
    EVENT_BET_TO_WINNER = 19,
    EVENT_BET_TO_RAKE = 22,
    EVENT_ANTE_TO_POT = 23,
    EVENT_CHANGE_ANTE = 24,
    EVENT_PLAYER_SHOW_CARDS = 25,
};

// Player actions the game states look at.
enum EGamePlayerAction : std::int32_t {
    ACTION_SHOW_CARDS = 10,
    ACTION_CHINESE_PLAY = 21,
};

struct CGameEvent {
    static constexpr std::uint64_t NO_SEAT = 255;

    std::uint32_t type = 0;
    std::uint64_t seatIdx = NO_SEAT;
    std::int32_t action = 0;
    std::int64_t funds = 0;
    std::int64_t extraFunds = 0;
    tvl::base::CStringUtf8 tableMessage;
    // Filled by the game-state store when it merges events of one kind shown
    // at the same time; the layout depends on the kind.
    std::vector<std::uint64_t> parallelItems;

    CGameEvent() = default;
    explicit CGameEvent(std::uint32_t kind) : type(kind) {}

    template <class TEvent>
    static CGameEvent from(const TEvent& event);
};

namespace detail {

template <class T, class = void>
struct HasParallelItems : std::false_type {};
template <class T>
struct HasParallelItems<T, std::void_t<decltype(std::declval<const T&>().parallelItems)>> : std::true_type {};

template <class T, class = void>
struct HasMergedValues : std::false_type {};
template <class T>
struct HasMergedValues<T, std::void_t<decltype(std::declval<const T&>().mergedValues)>> : std::true_type {};

template <class T, class = void>
struct HasTableMessage : std::false_type {};
template <class T>
struct HasTableMessage<T, std::void_t<decltype(std::declval<const T&>().tableMessage)>> : std::true_type {};

template <class TList>
std::vector<std::uint64_t> toItems(const TList& list) {
    std::vector<std::uint64_t> items;
    items.reserve(list.size());
    for (const auto& value : list) items.push_back(static_cast<std::uint64_t>(value));
    return items;
}

}  // namespace detail

template <class TEvent>
CGameEvent CGameEvent::from(const TEvent& event) {
    if constexpr (std::is_base_of<CGameEvent, TEvent>::value) {
        return static_cast<const CGameEvent&>(event);
    } else {
        CGameEvent out;
        out.type = static_cast<std::uint32_t>(event.type);
        out.seatIdx = static_cast<std::uint64_t>(event.seatIdx);
        out.action = static_cast<std::int32_t>(event.action);
        out.funds = static_cast<std::int64_t>(event.funds);
        out.extraFunds = static_cast<std::int64_t>(event.extraFunds);
        if constexpr (detail::HasTableMessage<TEvent>::value) out.tableMessage = event.tableMessage;
        if constexpr (detail::HasParallelItems<TEvent>::value) {
            out.parallelItems = detail::toItems(event.parallelItems);
        } else if constexpr (detail::HasMergedValues<TEvent>::value) {
            out.parallelItems = detail::toItems(event.mergedValues);
        }
        return out;
    }
}

}  // namespace Poker
