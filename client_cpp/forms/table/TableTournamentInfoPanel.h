#pragma once

// The tournament information panel: a pop-up list of a tournament table
// window with one row per fact about the table's tournament (table, game,
// players, stacks, the player's place, paid places, prize pool, levels and
// their stakes, countdowns to the next level and the break, rebuys and
// add-ons). The rows are rebuilt from the data model on every notification
// that reaches the panel; a timer redraws the countdowns once a second.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "cdm/stores/TournamentExtraInfo.h"
#include "cdm/stores/TournamentsStore.h"
#include "common/records/PrizeDistribution.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/base/sclimage.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/istatic.h"
#include "scl/ui/itouchedlistview.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {
class CClientDataModel;
}
namespace gui {
class ITableDialogBase;
}
namespace forms {

// A tournament as the logged-in player sees it from one of his entries.
struct TournamentProgress {
    static constexpr std::uint32_t kNoPlace = std::numeric_limits<std::uint32_t>::max();
    bool seatingOrRunning = false;
    bool onBreak = false;
    std::uint32_t place = kNoPlace;  // 1-based rank of the entry; kNoPlace when it is not listed
    std::int64_t avgStack = 0;
    std::int64_t minStack = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxStack = 0;
    std::int32_t levelTime = 0;  // seconds left in the level when the level record arrived
    std::int64_t levelReceivedAt = 0;
};

// From the tournaments store: the state, the level record while the
// tournament seats or runs, the stacks of the entries still in play, and the
// entry's place in the ranking (in play first, then by place, expected
// place, amount and name).
TournamentProgress tournamentProgress(cdm::CClientDataModel& model, std::uint32_t tournamentId,
                                      std::uint32_t playerEntryIdx);

class ITableTournamentInfoPanel : public scl::ITouchedListViewEvents, public scl::IButtonEvents {
public:
    struct ItemHandler {
        tvl::base::CStringUtf8 key;
        std::function<void(scl::CTouchedListViewCellData&)> fill;
    };
    // The request and reply of a tournament's prize distribution.
    static constexpr std::int32_t kPrizeDistributionRequest = 195;
    static constexpr std::int32_t kPrizeDistributionResponse = 196;
    static constexpr int kCountdownTimer = 9253;
    // The prizes tab of the tournament lobby.
    static constexpr int kPrizesTab = 19003;

    // Opens the lobby of a tournament on its prizes tab; the application
    // installs it (without one a press on the prize picture opens nothing).
    using TPrizesOpener = std::function<void(std::uint32_t tournamentId, int tab)>;
    static TPrizesOpener& prizesOpener();

    // Built for the table window's back end (0 widgets, 1 Qt Quick); null
    // for a window of any other kind.
    static ITableTournamentInfoPanel* create(gui::ITableDialogBase* tableWindow);
    ~ITableTournamentInfoPanel() override;
    ITableTournamentInfoPanel(const ITableTournamentInfoPanel&) = delete;
    ITableTournamentInfoPanel& operator=(const ITableTournamentInfoPanel&) = delete;

    int listViewCellCount(scl::ITouchedListView* list) override;
    tvl::base::CStringUtf8 listViewCellDescName(scl::ITouchedListView* list, int row, int column) override;
    void listViewCellData(scl::ITouchedListView* list, int row, int column, bool selected,
                          scl::CTouchedListViewCellData& data) override;
    void listViewCellClicked(scl::ITouchedListView* list, int row, int column, const scl::CPoint& point) override;
    void buttonClicked(scl::IButton* button) override;

    void initItemHandlers();
    // The prize rows of a reply: only those that carry a prize are kept.
    void setPrizes(const std::vector<CTournamentPrizeDistribution>& rows);
    const std::vector<CTournamentPrizeDistribution>& prizes() const { return m_prizes; }
    const std::vector<ItemHandler>& itemHandlers() const { return m_itemHandlers; }
    scl::ITouchedListView* list() const { return m_list.get(); }
    scl::IStatic* textBackground() const { return m_stTextBg.get(); }
    scl::IButton* closeButton() const { return m_btnClose.get(); }

protected:
    ITableTournamentInfoPanel(gui::ITableDialogBase* tableWindow, scl::IStatic* textBackground);
    virtual gui::IPokerDialog& panelDialog() const = 0;
    virtual gui::IPokerPanel& panelItself() = 0;

    void appendRow(const char* key, const char* captionKey, std::function<tvl::base::CStringUtf8()> value);
    void requestPrizes();
    void handlePrizeReply(const cdm::CNotification& notification);
    tvl::base::CStringUtf8 text(const char* key) const;
    tvl::base::CStringUtf8 period(std::int64_t seconds) const;
    tvl::base::CStringUtf8 money(std::int64_t amount) const;
    tvl::base::CStringUtf8 secondsToNextLevelText() const;
    tvl::base::CStringUtf8 timeLeftText(std::int32_t stored) const;
    bool isChineseGame() const;

    gui::ITableDialogBase* m_tableDialog;
    CTableInfo m_tableInfo;
    CTournamentInfoEx m_tournament;
    cdm::CTournamentExtraInfo m_levelInfo;
    cdm::CPlayerInTournamentStatus m_playerState;
    TournamentProgress m_progress;
    std::vector<CTournamentPrizeDistribution> m_prizes;
    scl::CImage m_prizePoolInfoImage;
    std::unique_ptr<scl::IStatic> m_stTextBg;
    std::unique_ptr<scl::ITouchedListView> m_list;
    std::unique_ptr<scl::IButton> m_btnClose;
    std::vector<ItemHandler> m_itemHandlers;
};

template <class PanelBase>
class CTableTournamentInfoPanelImpl : public PanelBase, public ITableTournamentInfoPanel {
public:
    explicit CTableTournamentInfoPanelImpl(gui::ITableDialogBase* tableWindow);
    ~CTableTournamentInfoPanelImpl() override;

    tvl::base::CStringUtf8 getWindowTitle() const override;
    tvl::base::CStringUtf8 getFormNodeName() const override;
    tvl::base::CStringUtf8 getFormNodePath() const override { return getFormNodeName(); }
    gui::CResLoader& getResLoader() const override;
    CStringsBundle& getTextTable() const override;
    void InitDialog() override;
    void LoadSkin() override;
    void EnableControls() override;
    void onNotification(const cdm::CNotification* notification) override;
    void formMouseDown(const QPoint& pos, bool left, bool right) override;
    void onTimerFired(scl::CTimer* timer) override;

protected:
    gui::IPokerDialog& panelDialog() const override { return const_cast<CTableTournamentInfoPanelImpl&>(*this); }
    gui::IPokerPanel& panelItself() override { return *this; }
};

extern template class CTableTournamentInfoPanelImpl<gui::CWidgetPokerPanel>;
extern template class CTableTournamentInfoPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
