#pragma once

// The combinations panel of a Chinese-poker table: one button per poker
// combination kind (pair up to royal flush). A button is enabled while the
// player's unplaced cards hold that combination; a click selects the cards
// of one such combination among them, strongest first, and every further
// click the next one, wrapping around. The selection is the table's own card
// selection, so a click on a row then moves those cards there. The panel
// sends nothing to the server. The table window creates it after each skin
// load, shows and hides it with its own buttons and refreshes it whenever
// the player's Chinese cards change. GUI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/game/Combination.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/ibutton.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class CGameDataHelper;
class CGameDataHelperBase;
class CTableGraphicsData;
class ITableScene;
}  // namespace gui
namespace forms {

// Whether the player has Chinese cards to arrange: always at classic
// Chinese poker (78); at the open-face games (70, 73, 76, 77, 85) only while
// seated on a seat that carries one of the "L" flags; never at other games.
bool hasChineseCardsToArrange(const gui::CGameDataHelperBase& helper);

class ITableChineseCombinationsPanel : public scl::IButtonEvents {
public:
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 9;
    static constexpr int kCombinationButtonBase = 12100;
    static constexpr int kHideButtonId = 0;

    // One list of examples: the combinations of a kind among the unplaced
    // cards, strongest first, and the one shown last (-1: none yet).
    struct CExamples {
        std::vector<CCombination> combinations;
        int position = -1;
    };

    // Over the owner's back end (0 widgets, 1 Qt Quick); null for an owner
    // of any other kind. The owner keeps the panel and destroys it through
    // the panel base.
    static ITableChineseCombinationsPanel* create(gui::IPokerDialog* owner, gui::CGameDataHelper* dataHelper,
                                                  gui::CTableGraphicsData* graphics, gui::ITableScene* scene);
    virtual ~ITableChineseCombinationsPanel();
    ITableChineseCombinationsPanel(const ITableChineseCombinationsPanel&) = delete;
    ITableChineseCombinationsPanel& operator=(const ITableChineseCombinationsPanel&) = delete;

    // The number of cards a combination of the kind is made of.
    static std::uint64_t cardsOfKind(int kind);

    void showCombinationsPanel();
    void hideCombinationsPanel();
    // The refresh pair, in this order, after the player's Chinese cards
    // changed: the examples found again (every position back to -1), then
    // each button enabled exactly when its kind has examples.
    void rebuildCombinationExamples();
    void updateCombinationButtons();
    // Selects the next example of the kind among the unplaced cards.
    void showNextCombinationExample(int kind);
    void buttonClicked(scl::IButton* button) override;

    // The panel's window exists and is hidden (or has no window at all).
    virtual bool isPanelHidden() const = 0;
    // Set while the panel closes itself; the window keeps its show button
    // up meanwhile.
    virtual bool isPanelClosing() const = 0;
    virtual gui::IPokerPanel& panelItself() = 0;

    scl::IButton* combinationButton(int kind) const;
    scl::IButton* hideButton() const { return m_hideButton.get(); }
    const std::map<int, CExamples>& combinationExamples() const { return m_examples; }

protected:
    ITableChineseCombinationsPanel(gui::CGameDataHelper* dataHelper, gui::CTableGraphicsData* graphics,
                                   gui::ITableScene* scene);
    bool hasCardsToArrange() const;
    // The buttons of the kinds the skin has, and the hide button.
    void loadCombinationButtons(gui::IPokerDialog& dialog, scl::IWindow* parent,
                                const tvl::base::CStringUtf8& nodeName);
    // The part of the panel's EnableControls after the base's.
    void followCards(gui::IPokerDialog* parent);

    gui::CGameDataHelper* m_dataHelper;
    gui::CTableGraphicsData* m_graphics;
    gui::ITableScene* m_scene;
    std::unique_ptr<scl::IButton> m_hideButton;
    std::map<int, CExamples> m_examples;
    std::map<int, std::unique_ptr<scl::IButton>> m_combinationButtons;
};

template <class PanelBase>
class CTableChineseCombinationsPanelImpl : public PanelBase, public ITableChineseCombinationsPanel {
public:
    CTableChineseCombinationsPanelImpl(gui::IPokerDialog* owner, gui::CGameDataHelper* dataHelper,
                                       gui::CTableGraphicsData* graphics, gui::ITableScene* scene);
    ~CTableChineseCombinationsPanelImpl() override;

    tvl::base::CStringUtf8 getFormNodeName() const override;
    tvl::base::CStringUtf8 getFormNodePath() const override { return getFormNodeName(); }
    tvl::base::CStringUtf8 getWindowTitle() const override;
    gui::CResLoader& getResLoader() const override;
    CStringsBundle& getTextTable() const override;
    void LoadSkin() override;
    void EnableControls() override;
    // The end of the panel's own hiding keeps the panel (it only hides);
    // the table window's buttons follow.
    void viewStackDidHideView(scl::CViewStackController* controller, scl::IWindow* view, bool animated) override;

    bool isPanelHidden() const override;
    bool isPanelClosing() const override { return this->isClosing(); }
    gui::IPokerPanel& panelItself() override { return *this; }

private:
    gui::IPokerDialog* m_owner;
};

extern template class CTableChineseCombinationsPanelImpl<gui::CWidgetPokerPanel>;
extern template class CTableChineseCombinationsPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
