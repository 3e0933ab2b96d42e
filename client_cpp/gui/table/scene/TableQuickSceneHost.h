#pragma once

// What the table scene needs of its table window beyond the table graphics:
// the game states it draws and animates, a few table facts and texts, where
// it is shown, and whom to tell when an animation starts and ends. The
// table window implements it and outlives its scene.

#include <cstdint>
#include <vector>

#include "scl/base/sclimagewithpoint.h"

#include "tvl/Core/StringUtf8.h"

class QQuickItem;
class QWidget;

namespace Poker {
class CClientGameStateBase;
class CClientSeat;

namespace gui {
class CSkinLSBase;
class ITableScene;

class ITableQuickSceneHost {
public:
    using CStringUtf8 = tvl::base::CStringUtf8;

    virtual ~ITableQuickSceneHost() = default;

    // The state the scene draws.
    virtual const Poker::CClientGameStateBase& drawingState() const = 0;
    // The states of the step being animated: before it, at its start and
    // after it. Null means the drawing state.
    virtual const Poker::CClientGameStateBase* previousState() const { return nullptr; }
    virtual const Poker::CClientGameStateBase* stepStartState() const { return nullptr; }
    virtual const Poker::CClientGameStateBase* nextState() const { return nullptr; }
    virtual bool isReplay() const { return false; }
    // A hand runs, the client's seat acts, may act and has time left.
    virtual bool isClientTurnWithTimeLeft() const { return false; }
    // The option byte of the table record: 0x10 a practice table, 0x04 wild
    // jokers marked in the card pictures (rummy).
    virtual std::uint32_t tableOptions() const { return 0; }
    virtual bool isTournamentTable() const { return false; }
    // Player names and notes are not shown (anonymous tables).
    virtual bool hidePlayerNames() const { return false; }
    virtual std::uint32_t cardsPerHand() const { return 2; }
    // A text of the table window's skin, or empty when the skin has none.
    virtual CStringUtf8 skinText(const CStringUtf8& key) const { return CStringUtf8(); }
    virtual CStringUtf8 countryName(std::uint32_t countryId) const { return CStringUtf8(); }
    // The player's own note about another player, empty when none.
    virtual CStringUtf8 playerNote(std::uint32_t playerId) const { return CStringUtf8(); }
    // The running turn in milliseconds: its length (0 when no turn time
    // applies) and what is left of it for a seat.
    virtual std::int32_t turnTimeTotal() const { return 0; }
    virtual std::int32_t seatTurnTimeLeft(std::uint64_t seat) const { return 0; }
    // Whether the seat's player bought call time that runs now, and the tip
    // its call-time marks carry.
    virtual bool isCallTimeRunning(const Poker::CClientSeat& seat) const { return false; }
    virtual CStringUtf8 callTimeTooltip(std::uint32_t playerId) const { return CStringUtf8(); }
    // What the player won at the end of a tournament; below 1 none.
    virtual std::int64_t congratulationAmount() const { return 0; }
    virtual bool isSharePrizeAvailable() const { return false; }
    // The room shows no rake information (a switch of the data model).
    virtual bool hidesRakeInfo() const { return false; }
    // The player's avatar and country flag at a seat, each at its point in
    // the scene (the client's own picture at its own seat); null for none.
    virtual scl::CImageWithPoint seatAvatar(std::uint64_t seat, bool own) const { return scl::CImageWithPoint(); }
    virtual scl::CImageWithPoint seatFlag(std::uint64_t seat, bool own) const { return scl::CImageWithPoint(); }
    // The seat player's pro rating (below 1 none) and the code text of the
    // player's level (empty when the level is unknown).
    virtual std::int64_t seatRating(std::uint64_t seat) const { return 0; }
    virtual CStringUtf8 seatLevelCode(std::uint64_t seat) const { return CStringUtf8(); }
    // The stickers of the seat's player as the table's player list holds
    // them: false when the player is not listed; a null picture for a
    // sticker whose picture is not known.
    virtual bool seatStickers(std::uint64_t seat, std::vector<scl::CImage>& stickers) const { return false; }
    // Whether the player carries a bounty, with the bounty's tip text.
    virtual bool playerBounty(std::uint32_t playerId, CStringUtf8& tooltip) const { return false; }
    // Whether the table's options let a player's chat show as a bubble:
    // pop-ups are not switched off and the player is neither blocked nor
    // hidden.
    virtual bool showsPopupChat(std::uint32_t playerId) const { return true; }
    // The skin the time bars draw their texts with; null draws no time bar.
    virtual const CSkinLSBase* timeBarSkin() const { return nullptr; }
    // The window's skin texts (the rummy groups' validity labels); null
    // leaves the labels empty.
    virtual const CSkinLSBase* skinTexts() const { return nullptr; }
    // Where the scene is shown: with the widget back end a widget that gets
    // the scene's QQuickWidget as a child; with the Qt Quick back end the
    // item the scene's items go into (it then wins over the widget).
    virtual QWidget* sceneParentWidget() const { return nullptr; }
    virtual QQuickItem* sceneParentItem() const { return nullptr; }

    // An animation of `kind` (0 an event, 1 a seat rotation) is about to
    // start, and an animation has ended.
    virtual void onSceneEvent(ITableScene& scene, std::int32_t kind) {}
    virtual void onSceneAnimationStateChanged(ITableScene& scene, std::int32_t kind) = 0;
};

}  // namespace gui
}  // namespace Poker
