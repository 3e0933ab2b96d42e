#pragma once

// The table information panel: a pop-up list of a table window with one row
// per fact about the table (name, game and limit, rake, buy-in range or point
// value, stakes, run it twice, average pot, straddle, rabbit hunting, call
// time and, at a mixed-game table, the games of the rotation). The rows are
// rebuilt from the data model whenever the panel refreshes; each row keeps
// callables that produce its texts when the list asks for the cell.

#include <functional>
#include <memory>
#include <vector>

#include "common/records/TranslationRecords.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/istatic.h"
#include "scl/ui/itouchedlistview.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class ITableDialogBase;
}
namespace forms {

class ITableInfoPanel : public scl::ITouchedListViewEvents, public scl::IButtonEvents {
public:
    struct ItemHandler {
        tvl::base::CStringUtf8 key;
        std::function<void(scl::CTouchedListViewCellData&)> fill;
        std::function<void()> click;
    };

    // Built for the table window's back end (0 widgets, 1 Qt Quick); null
    // for a window of any other kind.
    static ITableInfoPanel* create(gui::ITableDialogBase* tableWindow);
    ~ITableInfoPanel() override;
    ITableInfoPanel(const ITableInfoPanel&) = delete;
    ITableInfoPanel& operator=(const ITableInfoPanel&) = delete;

    int listViewCellCount(scl::ITouchedListView* list) override;
    tvl::base::CStringUtf8 listViewCellDescName(scl::ITouchedListView* list, int row, int column) override;
    void listViewCellData(scl::ITouchedListView* list, int row, int column, bool selected,
                          scl::CTouchedListViewCellData& data) override;
    void listViewCellClicked(scl::ITouchedListView* list, int row, int column, const scl::CPoint& point) override;
    void buttonClicked(scl::IButton* button) override;

    void initItemHandlers();
    const std::vector<ItemHandler>& itemHandlers() const { return m_itemHandlers; }
    scl::ITouchedListView* list() const { return m_list.get(); }
    scl::IStatic* textBackground() const { return m_stTextBg.get(); }
    scl::IButton* closeButton() const { return m_btnClose.get(); }

    // The rake page the rake row opens: the "RakeURL" option resolved as an
    // endpoint URL, kept only when it is an https page of a trusted host
    // (the page is opened with the player's session); empty otherwise.
    tvl::base::CStringUtf8 rakePageUrl() const;

protected:
    ITableInfoPanel(gui::ITableDialogBase* tableWindow, scl::IStatic* textBackground, scl::ITouchedListView* list,
                    scl::IButton* closeButton);
    // The dialog and the panel of the same object.
    virtual gui::IPokerDialog& panelDialog() const = 0;
    virtual gui::IPokerPanel& panelItself() = 0;

    void appendRow(const char* key, std::function<void(scl::CTouchedListViewCellData&)> fill,
                   std::function<void()> click = nullptr);
    void appendCaptionRow(const char* key, const char* captionKey,
                          std::function<tvl::base::CStringUtf8()> value);
    void appendCurrentGameRows();
    void appendMixedGameRows();
    void clearListSelection();
    tvl::base::CStringUtf8 text(const char* key) const;
    bool hasText(const char* key) const;

    gui::ITableDialogBase* m_tableDialog;
    std::unique_ptr<scl::IStatic> m_stTextBg;
    std::unique_ptr<scl::ITouchedListView> m_list;
    std::unique_ptr<scl::IButton> m_btnClose;
    std::vector<CMixedGameEntry> m_mixedGames;
    std::vector<ItemHandler> m_itemHandlers;
};

template <class PanelBase>
class CTableInfoPanelImpl : public PanelBase, public ITableInfoPanel {
public:
    explicit CTableInfoPanelImpl(gui::ITableDialogBase* tableWindow);
    ~CTableInfoPanelImpl() override;

    tvl::base::CStringUtf8 getWindowTitle() const override;
    tvl::base::CStringUtf8 getFormNodeName() const override;
    tvl::base::CStringUtf8 getFormNodePath() const override { return getFormNodeName(); }
    gui::CResLoader& getResLoader() const override;
    CStringsBundle& getTextTable() const override;
    void LoadSkin() override;
    void EnableControls() override;
    void formMouseDown(const QPoint& pos, bool left, bool right) override;

protected:
    gui::IPokerDialog& panelDialog() const override { return const_cast<CTableInfoPanelImpl&>(*this); }
    gui::IPokerPanel& panelItself() override { return *this; }
};

extern template class CTableInfoPanelImpl<gui::CWidgetPokerPanel>;
extern template class CTableInfoPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
