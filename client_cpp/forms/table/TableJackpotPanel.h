#pragma once

// The room's jackpots in a panel of a table window: one row per jackpot kind
// the table takes part in, each with the kind's name and the jackpot's
// amount, written again whenever the lobby's figures change. The panel takes
// its skin and texts from the table window that holds it. GUI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {
class CClientDataModel;
struct CLobbyState;
}  // namespace cdm
namespace cc {
class CNotificationPump;
}
namespace gui {
class CGameDataHelper;
class IPokerPanel;
class ITableDialogBase;
}  // namespace gui

namespace forms {

class IJackPotContainerPanel {
public:
    // The panel's node under the table's node of the skin.
    static constexpr const char* kNodeName = "/jackpot-container-panel";
    // Rows of the skin: one per kind a table can have at once.
    static constexpr std::size_t kRows = 3;

    // For UI kind 0 (widgets) or 1 (Qt Quick) the panel at `nodePath` of the
    // skin showing `kinds` in order; null for any other kind. `window` is the
    // table window that keeps the panel.
    static IJackPotContainerPanel* create(int uiKind, cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                          const tvl::base::CStringUtf8& nodePath, gui::CGameDataHelper* helper,
                                          std::vector<std::uint32_t> kinds, gui::ITableDialogBase* window);
    static gui::IPokerPanel* asPanel(IJackPotContainerPanel* panel) {
        return panel != nullptr ? &panel->panelItself() : nullptr;
    }
    virtual ~IJackPotContainerPanel();
    IJackPotContainerPanel(const IJackPotContainerPanel&) = delete;
    IJackPotContainerPanel& operator=(const IJackPotContainerPanel&) = delete;

    virtual gui::IPokerPanel& panelItself() = 0;
    const std::vector<std::uint32_t>& kinds() const { return m_kinds; }
    // The row showing the kind at `index` of the list; null past the rows.
    scl::IStatic* row(std::size_t index) const;
    // Writes each kind's name and amount into its row, from the data model's
    // jackpot figures; rows without a kind are hidden.
    void refresh();

protected:
    IJackPotContainerPanel(cdm::CClientDataModel* model, tvl::base::CStringUtf8 nodePath, gui::CGameDataHelper* helper,
                           std::vector<std::uint32_t> kinds, gui::ITableDialogBase* window);
    void makeControls(scl::WindowingSubsystem backEnd);
    virtual tvl::base::CStringUtf8 text(const char* key) const = 0;

    cdm::CClientDataModel* m_model;
    tvl::base::CStringUtf8 m_nodePath;
    gui::CGameDataHelper* m_helper;
    std::vector<std::uint32_t> m_kinds;
    gui::ITableDialogBase* m_window;
    std::vector<std::unique_ptr<scl::IStatic>> m_rows;
};

// The table option flag of the bad-beat jackpot (kind 0), which also shows
// the jackpot statics of a skin without a container.
constexpr std::uint32_t kTableFlagBadBeatJackpot = 0x8;

// The jackpot kinds of a table by its option flags, in order: 0 for 0x8;
// for 0x800, 2 when 0x400 is also set, else 1; 3 for 0x1000.
std::vector<std::uint32_t> tableJackpotKinds(std::uint32_t tableFlags);
// Whether a table has a jackpot at all: a cash table whose flags meet
// 0x5001808.
bool hasTableJackpot(std::uint32_t tournamentId, std::uint32_t tableFlags);
// The amount of a jackpot kind among the lobby's figures; 0 for an unknown
// kind.
std::int64_t jackpotAmount(const cdm::CLobbyState& figures, std::uint32_t kind);

}  // namespace forms
}  // namespace Poker
