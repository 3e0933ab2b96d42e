#pragma once

// The geometry of one seat of a table layout: where the seat, its cards,
// chips, avatar and marks lie, once for another player sitting there and once
// for the client.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "scl/base/sclimagewithpoint.h"
#include "scl/base/sclposition.h"

namespace Poker {
namespace gui {
class CTimeBar;

// A position the skin did not give has both x and y at this value.
constexpr std::int32_t kPositionNotGiven = INT32_MIN;
// Where a bar the skin does not place is kept: far off the table, no size.
constexpr std::int32_t kBarNotPlaced = -10000;

// The badges and markers placed around a seat, each with a place in both
// seat layouts and a picture or a font in both appearances of a look.
enum ESeatBadge : std::size_t {
    kNoteBadge,
    kSharePrizeBadge,
    kProPlayerBadge,
    kRunItTwiceBadge,
    kCallTimeBadge,
    kCallTimeBackground,
    kCallTimeText,
    kBountyBadge,
    kBountyBackground,
    kBountyRewardText,
    kInsuranceShield,
    kSharePrizeTypeText,
    kInsuranceClaimText,
    // Places only: their pictures are the rating and level pictures of a look.
    kRatingBadge,
    kLevelBadge,
    kSeatBadgeCount
};

struct SeatLayout {
    scl::CPosition infoPos;
    scl::CPosition avatarPos;
    scl::CPoint avatarPoint;
    scl::CPosition hiddenCardsPos;
    scl::CPosition shownCardsPos;
    scl::CPosition chipsPos;
    std::uint32_t chipsTextPlacement = 1;
    scl::CPosition anteChipsPos;
    std::uint32_t anteTextPlacement = 1;
    scl::CPosition emojiPos;
    scl::CPosition dealerButtonPos;
    scl::CPosition dealerButtonActivePos;
    scl::CPosition turnMarkPos;
    scl::CPosition winnerPopupPos;
    std::int32_t upCardAngle = -90;
    // The places of the seat texts in table coordinates, in the order of the
    // player looks' texts (nick, money, stack in blinds, action, persistent
    // action, sitting out); a text the skin removed has the not-given place.
    std::array<scl::CPosition, 6> textPositions;
    std::array<scl::CPosition, kSeatBadgeCount> badgePositions;
    scl::CPosition winAnimationStart;
    scl::CPosition winAnimationEnd;
    // Where the info balloon of a player action is shown, by action number;
    // action 0 is the balloon of every action without a place of its own.
    std::unordered_map<std::uint32_t, scl::CPosition> infoBalloons;
    // The background of the stack-in-blinds text, placed from the seat.
    scl::CPosition stackBackgroundPos;
    // Open-face Chinese poker: the row grid, the results panel, the extra
    // points and, per row (front, middle, back), the hand and bonus points.
    scl::CPosition chineseGridPos;
    scl::CPosition chineseResultsPos;
    scl::CPosition chineseExtraPointsPos;
    std::array<scl::CPosition, 3> chineseHandPointsPos;
    std::array<scl::CPosition, 3> chineseBonusPointsPos;
    // The points text of an open-face Chinese seat.
    scl::CPosition chinesePointsPos{kPositionNotGiven, kPositionNotGiven, 0, 0};
    // The bar of the player's chance to win and its text.
    scl::CPosition winChanceBarPos{kBarNotPlaced, kBarNotPlaced, 0, 0};
    scl::CPosition winChanceTextPos{kBarNotPlaced, kBarNotPlaced, 0, 0};
    // The combination bars for one, two and four combinations and their texts.
    std::array<scl::CPosition, 3> combinationBarPos{{{kBarNotPlaced, kBarNotPlaced, 0, 0},
                                                     {kBarNotPlaced, kBarNotPlaced, 0, 0},
                                                     {kBarNotPlaced, kBarNotPlaced, 0, 0}}};
    std::array<scl::CPosition, 3> combinationTextPos{{{kBarNotPlaced, kBarNotPlaced, 0, 0},
                                                      {kBarNotPlaced, kBarNotPlaced, 0, 0},
                                                      {kBarNotPlaced, kBarNotPlaced, 0, 0}}};
};

class CSeatGraphicsData {
public:
    CSeatGraphicsData();

    scl::CPosition position() const { return m_pos; }
    scl::CPosition chatTextPosition(std::size_t k) const;
    scl::CPosition chatImagePosition(std::size_t k) const;
    const SeatLayout& layout(bool own) const { return own ? m_ownLayout : m_layout; }
    SeatLayout& layout(bool own) { return own ? m_ownLayout : m_layout; }

    std::uint32_t m_id = 0;
    std::uint32_t m_playerId = 0;
    scl::CPosition m_pos;
    scl::CPosition m_emptySeatPos;
    scl::CPosition m_emptySeatAltPos;
    scl::CPosition m_emptySeatAvatarPos;
    scl::CPosition m_emptySeatAvatarAltPos;
    scl::CPosition m_ownSubChipsPos;
    scl::CPosition m_rummyUnitsPos{kBarNotPlaced, kBarNotPlaced, 0, 0};
    // Open-face Chinese poker: the seat's cards, its discarded cards and the
    // buttons that clear the front, middle and back rows.
    scl::CPosition m_cardsOpenFacePos;
    scl::CPosition m_discardCardsPos;
    std::array<scl::CPosition, 3> m_clearRowButtonPos;
    scl::CPosition m_rummyUnitsTextPos{kBarNotPlaced, kBarNotPlaced, 0, 0};
    bool m_hasOwnSubChips = false;
    std::vector<scl::CPosition> m_chatTextPositions;
    std::vector<scl::CPosition> m_chatImagePositions;
    // The places of the player's stickers, in table coordinates.
    std::vector<scl::CPosition> m_stickerPositions;
    SeatLayout m_layout;
    SeatLayout m_ownLayout;
    std::int32_t m_downCardAngle = 0;
    bool m_highlightAllowed = false;
    bool m_turnMarkShown = false;
    // The seat's time bars: for another player and for the client, and the
    // same bars drawn with their own pictures while the player is
    // disconnected.
    std::shared_ptr<CTimeBar> m_timeBar;
    std::shared_ptr<CTimeBar> m_ownTimeBar;
    std::shared_ptr<CTimeBar> m_disconnectedTimeBar;
    std::shared_ptr<CTimeBar> m_ownDisconnectedTimeBar;
};

}  // namespace gui
}  // namespace Poker
