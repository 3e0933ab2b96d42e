#pragma once

// The row of quick bet-amount buttons of a poker table: as many as the skin
// lays out, the first four taking the player's presets (one type before the
// flop, one after it). For each bet or raise decision the row works out the
// amount every button stands for (the minimum, the pot, all-in, a multiple of
// the big blind, a fraction or a percentage of the pot), whether the stack
// can pay it, and its caption. What a click does to the amount edit is the
// stake controls' business. GUI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/ui/ichangecashbutton.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CClientGameState;
class CClientSeat;
namespace scl {
class IButtonEvents;
}
namespace gui {
class IPokerDialog;
class CResLoader;
class CGameDataHelper;
struct CChangeCashPresets;
}  // namespace gui

namespace forms {

class CChangeCashButtons {
public:
    // Control id of the first button; button i (from 1) gets 12500 + i.
    static constexpr std::int32_t kFirstButtonId = 12501;
    // Bound hidden; an update shows the buttons that have something to offer.
    static constexpr std::uint32_t kLoadFlags = 0x40;

    // The dialog is the buttons' parent window and the source of their texts;
    // presets and helper are not owned.
    CChangeCashButtons(gui::IPokerDialog* dialog, scl::IButtonEvents* events, gui::CChangeCashPresets* presets,
                       gui::CGameDataHelper* helper);
    ~CChangeCashButtons();
    CChangeCashButtons(const CChangeCashButtons&) = delete;
    CChangeCashButtons& operator=(const CChangeCashButtons&) = delete;

    // Binds "<basePath>/btn_change_cash_1", "_2", … until the skin has no
    // such node; buttons beyond the last node are destroyed.
    void loadButtons(const gui::CResLoader& loader, const tvl::base::CStringUtf8& basePath);
    // Copies the presets into the first four buttons and clears the dirty
    // flag. A preset type the phase does not allow raises ELogicError; the
    // buttons before it keep their new presets.
    void applySettings();
    // Amount, enabled state and caption of every button for the client's
    // current decision. The client's seat must be in the drawing state
    // (std::out_of_range otherwise).
    void updateButtons();
    // Shows the buttons with a type in force when `visible`, hides the rest.
    void setVisible(bool visible);
    void hideAll();

    void markDirty() { m_dirty = true; }
    bool isDirty() const { return m_dirty; }
    bool isVisible() const { return m_visible; }
    const std::vector<std::unique_ptr<gui::IChangeCashButton>>& buttons() const { return m_buttons; }

    // The pot a fraction is taken of: at a pot-limit table what the player
    // may raise beyond the call, elsewhere the pot with every bet of the
    // round and the call.
    static std::int64_t potBase(const CClientGameState& state, std::int32_t potType);
    // The lowest amount to add: the minimum raise when raising is offered,
    // else the bet step.
    static std::int64_t lowerBound(const CClientGameState& state);

private:
    struct CDecision;
    // The amount of the button for its type in force; may turn the button
    // into an all-in button for this decision.
    std::int64_t amountFor(gui::IChangeCashButton& button, const CDecision& d);
    void fallBackToAllIn(gui::IChangeCashButton& button, const CDecision& d, std::int64_t& amount);
    void setCaption(gui::IChangeCashButton& button, std::int64_t amount);
    void removeDuplicateAllIns(bool preFlop);
    tvl::base::CStringUtf8 text(const char* key) const;

    std::vector<std::unique_ptr<gui::IChangeCashButton>> m_buttons;
    gui::IPokerDialog* m_dialog;
    scl::IButtonEvents* m_events;
    gui::CChangeCashPresets* m_presets;
    gui::CGameDataHelper* m_helper;
    bool m_dirty = false;
    bool m_visible = false;
};

}  // namespace forms
}  // namespace Poker
