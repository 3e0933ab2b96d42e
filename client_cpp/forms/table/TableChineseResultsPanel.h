#pragma once

// The results grid of a Chinese-poker table: one column per player dealt
// into the hand, one row per finished hand of the batch, each cell the
// points the player won or lost in that hand. Collapsed it shows the latest
// finished hand; expanded it lists every finished hand with its number. The
// grid reads the table's game state through the game data helper and keeps
// no results of its own.

#include <cstdint>
#include <memory>

#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/itouchedlistview.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CClientGameState;
namespace gui {
class CGameDataHelperBase;
}
namespace forms {

class ITableChineseHandsResultsPanel : public scl::ITouchedListViewEvents, public scl::IButtonEvents {
public:
    static constexpr int kResultsListId = 18001;
    static constexpr int kExpandButtonId = 18002;
    static constexpr std::uint32_t kDefaultPositiveColor = 0xFF00FF00;  // opaque green (alpha, blue, green, red)
    static constexpr std::uint32_t kDefaultNegativeColor = 0xFF0000FF;  // opaque red

    // Over the table window's back end (0 widgets, 1 Qt Quick); null for a
    // window of any other kind.
    static ITableChineseHandsResultsPanel* create(gui::IPokerDialog* parent, gui::CGameDataHelperBase* gameDataHelper);
    ~ITableChineseHandsResultsPanel() override;
    ITableChineseHandsResultsPanel(const ITableChineseHandsResultsPanel&) = delete;
    ITableChineseHandsResultsPanel& operator=(const ITableChineseHandsResultsPanel&) = delete;

    int listViewCellCount(scl::ITouchedListView* list) override;
    int listViewColumnCount(scl::ITouchedListView* list) override;
    void listViewCellData(scl::ITouchedListView* list, int row, int column, bool selected,
                          scl::CTouchedListViewCellData& data) override;
    void listViewCellClicked(scl::ITouchedListView* list, int row, int column, const scl::CPoint& point) override;
    bool listViewHasHeader(scl::ITouchedListView* list) override;
    void listViewHeaderCellData(scl::ITouchedListView* list, int index, scl::CTouchedListViewCellData& data) override;
    void buttonClicked(scl::IButton* button) override;

    // The grid reads the game state again.
    void reloadResults();
    virtual void toggleExpanded() = 0;

    bool isExpanded() const { return m_expanded; }
    std::uint32_t positiveColor() const { return m_positiveColor; }
    std::uint32_t negativeColor() const { return m_negativeColor; }
    scl::ITouchedListView* resultsList() const { return m_resultsList.get(); }
    scl::IButton* expandButton() const { return m_btnExpand.get(); }

protected:
    explicit ITableChineseHandsResultsPanel(gui::CGameDataHelperBase* gameDataHelper);
    virtual gui::IPokerDialog& panelDialog() const = 0;
    virtual bool isPanelHidden() const = 0;
    const CClientGameState* gameState() const;
    // The seat of the p-th dealt seat (from 0); -1 when there is none.
    std::int64_t dealtSeat(const CClientGameState& state, std::int64_t p) const;

    gui::CGameDataHelperBase* m_gameDataHelper;
    bool m_expanded = false;
    std::unique_ptr<scl::ITouchedListView> m_resultsList;
    std::unique_ptr<scl::IButton> m_btnExpand;
    std::uint32_t m_positiveColor = kDefaultPositiveColor;
    std::uint32_t m_negativeColor = kDefaultNegativeColor;
};

template <class PanelBase>
class CTableChineseHandsResultsPanelImpl : public PanelBase, public ITableChineseHandsResultsPanel {
public:
    CTableChineseHandsResultsPanelImpl(gui::IPokerDialog* parent, gui::CGameDataHelperBase* gameDataHelper);
    ~CTableChineseHandsResultsPanelImpl() override;

    tvl::base::CStringUtf8 getFormNodeName() const override;
    tvl::base::CStringUtf8 getFormNodePath() const override { return getFormNodeName(); }
    gui::CResLoader& getResLoader() const override;
    CStringsBundle& getTextTable() const override;
    void InitDialog() override;
    void LoadSkin() override;
    void toggleExpanded() override;

protected:
    gui::IPokerDialog& panelDialog() const override {
        return const_cast<CTableChineseHandsResultsPanelImpl&>(*this);
    }
    bool isPanelHidden() const override;

private:
    gui::IPokerDialog* m_parent;
    std::uint32_t m_orientation;
};

extern template class CTableChineseHandsResultsPanelImpl<gui::CWidgetPokerPanel>;
extern template class CTableChineseHandsResultsPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
