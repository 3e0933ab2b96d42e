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
    QWidget* sceneParentWidget() const override;
    QQuickItem* sceneParentItem() const override;
    void onSceneEvent(ITableScene& scene, std::int32_t kind) override;
    void onSceneAnimationStateChanged(ITableScene& scene, std::int32_t kind) override;

private:
    ITableDialogBase& m_table;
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
