#pragma once

// The table window as the host of its Qt Quick scene: the scene reads the
// game states, table facts and texts through it from the window's game data
// helper and skin, is shown in the window's form (a QQuickWidget child of a
// widget form, the form's own items over Qt Quick), and reports the start
// and end of its animations back to the window's step run.
//
// A table window owns one host for its whole life; every scene it makes
// refers to it, and the window deletes its scene before the host goes.
// GUI thread only.

#include <map>
#include <memory>

#include "gui/table/scene/TableQuickScene.h"
#include "gui/table/scene/TableQuickSceneHost.h"

namespace Poker {
namespace gui {

class ITableDialogBase;

class CTableSceneHost : public ITableQuickSceneHost {
public:
    explicit CTableSceneHost(ITableDialogBase& table) : m_table(table) {}

    const Poker::CClientGameStateBase& drawingState() const override;
    const Poker::CClientGameStateBase* previousState() const override;
    const Poker::CClientGameStateBase* stepStartState() const override;
    const Poker::CClientGameStateBase* nextState() const override;
    bool isReplay() const override;
    bool isTournamentTable() const override;
    CStringUtf8 skinText(const CStringUtf8& key) const override;
    std::int32_t turnTimeTotal() const override;
    std::int32_t seatTurnTimeLeft(std::uint64_t seat) const override;
    bool isCallTimeRunning(const Poker::CClientSeat& seat) const override;
    std::int64_t congratulationAmount() const override;
    bool isSharePrizeAvailable() const override;
    const CSkinLSBase* timeBarSkin() const override;
    // The seat's player as the window's graphics hold it (avatar id, name,
    // country) drawn from the skins: the player's picture or the default
    // one with the name's letter, fitted to the table's avatar size; the
    // flag, when the player shows flags, on a canvas of the avatar's size.
    // Each picture is made once and kept while the seat's player and the
    // graphics stay the same.
    scl::CImageWithPoint seatAvatar(std::uint64_t seat, bool own) const override;
    scl::CImageWithPoint seatFlag(std::uint64_t seat, bool own) const override;
    std::int64_t seatRating(std::uint64_t seat) const override;
    CStringUtf8 seatLevelCode(std::uint64_t seat) const override;
    bool seatStickers(std::uint64_t seat, std::vector<scl::CImage>& stickers) const override;
    bool playerBounty(std::uint32_t playerId, CStringUtf8& tooltip) const override;
    bool showsPopupChat(std::uint32_t playerId) const override;
    QWidget* sceneParentWidget() const override;
    QQuickItem* sceneParentItem() const override;
    // A new scene over new graphics (a reloaded skin): the seats' pictures
    // are made again.
    void forgetSeatPictures() { m_seatPictures.clear(); }
    void onSceneEvent(ITableScene& scene, std::int32_t kind) override;
    void onSceneAnimationStateChanged(ITableScene& scene, std::int32_t kind) override;

private:
    // The pictures made for one seat and what they were made from.
    struct CSeatPictures {
        const void* graphics = nullptr;
        bool own = false;
        std::uint32_t avatarId = 0;
        CStringUtf8 name;
        bool withFlag = false;
        std::uint32_t countryId = 0;
        scl::CImageWithPoint avatar;
        scl::CImageWithPoint flag;
    };
    // The seat's pictures, made afresh when its player changed; null when
    // the graphics hold no avatar for the seat.
    const CSeatPictures* seatPictures(std::uint64_t seat, bool own) const;
    void makeSeatPictures(std::uint64_t seat, CSeatPictures& pictures) const;
    // The drawing state's entry of an occupied seat; null otherwise.
    const Poker::CClientSeat* occupiedSeat(std::uint64_t seat) const;

    ITableDialogBase& m_table;
    mutable std::map<std::uint64_t, CSeatPictures> m_seatPictures;
};

// The poker scene of a table window: the scene's own drawing, with the
// window's resizing, point mapping and table-image rebuilds reaching it.
class CTableWindowScene : public CTableQuickScene {
public:
    CTableWindowScene(ITableQuickSceneHost& host, CTableGraphicsData& graphics) : CTableQuickScene(host, graphics) {}

    void resizeTo(const scl::CSize& size) override { setSceneScale(size); }
    scl::CPoint toScenePoint(const scl::CPoint& point) const override { return mapFromParent(point); }
    void redrawTableImages() override {
        reloadBackground();
        updateScene(true);
    }
    void refreshEverySeat() override { refreshSeats(true); }
};

// The scene a table window makes for its graphics: the poker scene over
// poker graphics, none over other graphics (or none).
ITableScene* createTableWindowScene(CTableSceneHost& host, ITableGraphics* graphics);

// Builds a scene just made in its form (once); a scene that is not a Qt
// Quick scene needs nothing. Throws tvl::base::xml::EXmlException when the
// scene's document cannot be made.
void buildSceneInForm(ITableScene* scene);

}  // namespace gui
}  // namespace Poker
