#pragma once

// The bet-amount controls of a poker table: the amount edit with its money
// mask, the label naming the unit, the slider over the legal amounts, the
// plus and minus buttons and the quick bet-amount buttons. The container
// keeps edit, slider and the bet or raise button's caption in step, turns
// the edit's text into chips and back, and tells the table window about the
// player's changes.
//
// The edit holds the total the player will have in front of him after the
// move (his bet of this round included); the slider and the quick buttons
// work with the amount added to that round bet. GUI thread only; the game
// state is read from the helper at each call.

#include <cstdint>
#include <memory>
#include <utility>

#include "scl/ui/ibutton.h"
#include "scl/ui/iedit.h"
#include "scl/ui/itrackbar.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CClientGameState;
class CClientSeat;
namespace scl {
class IStatic;
class IWindow;
}  // namespace scl
namespace gui {
class IPokerDialog;
class CResLoader;
class CGameDataHelper;
class CGameOptionsHolder;
}  // namespace gui
namespace utils {
class CEditControlCurrencyFormatter;
}

namespace forms {

class CChangeCashButtons;

class CTableStakeControlsContainer : public scl::IEditEvents, public scl::ITrackBarEvents, public scl::IButtonEvents {
public:
    enum : std::int32_t {
        kLabelId = 11635,
        kEditId = 11606,
        kSliderId = 11607,
        kPlusId = 12511,
        kMinusId = 12512,
    };
    static constexpr std::uint32_t kHiddenUntilShown = 0x40;
    static constexpr int kEditMaxLength = 13;

    // Controls are created for the back end of the dialog's window; the
    // quick buttons only when the product uses them.
    CTableStakeControlsContainer(bool inPanel, gui::IPokerDialog* dialog, gui::CGameOptionsHolder* options,
                                 gui::CGameDataHelper* helper, scl::IEditEvents* ownerEdit,
                                 scl::ITrackBarEvents* ownerTrackBar, scl::IButtonEvents* ownerButtons);
    virtual ~CTableStakeControlsContainer();
    CTableStakeControlsContainer(const CTableStakeControlsContainer&) = delete;
    CTableStakeControlsContainer& operator=(const CTableStakeControlsContainer&) = delete;

    // Binds the controls under the dialog's window from the skin.
    void loadControls(gui::CResLoader& loader, const tvl::base::CStringUtf8& basePath);

    // --- amount ------------------------------------------------------------------------------
    // The total in the edit in chips, rounded half up; a text that is no
    // number reads 0, and a huge one is held inside the 64-bit range.
    std::int64_t getAmount();
    // Writes a + b; the owner is not told.
    void setAmount(std::int64_t a, std::int64_t b);
    void setAmountText(const tvl::base::CStringUtf8& text);
    void setPotFraction(double fraction);
    void setBigBlinds(double count);
    void updateAmountLabel();

    // --- slider ------------------------------------------------------------------------------
    // The range for a new decision; only while the controls are hidden.
    void setupSlider(std::int64_t amount);
    std::int64_t sliderPositionToAmount(std::int32_t position);
    void updateSliderFromAmount();
    // Minimum in the low 32 bits, maximum in the high 32 bits.
    std::uint64_t getSliderRange() const;
    void setSliderRange(std::pair<std::uint32_t, std::uint32_t> range);
    void stepUp(std::int32_t n);
    void stepDown(std::int32_t n);

    // --- visibility and focus ------------------------------------------------------------------
    bool isShown() const;
    void setVisible(bool visible);
    void hide();
    void setFocus(bool editFirst);
    void moveCursorToEnd();
    void resetActionButtonCaption();

    // --- saved amount ----------------------------------------------------------------------------
    void saveAmount();
    void restoreSavedAmount();
    void clearSavedAmount();
    std::uint32_t savedGameId() const { return m_savedGameId; }
    std::uint32_t savedRound() const { return m_savedRound; }

    // --- quick buttons ---------------------------------------------------------------------------
    void markQuickButtonsDirty();
    void applyQuickButtonSettings();

    // --- events --------------------------------------------------------------------------------
    void editTextChanged(scl::IEdit* edit) override;
    void editFocusIn(scl::IEdit* edit) override;
    void trackBarChanged(scl::ITrackBar* trackBar, std::int32_t value) override;
    void trackBarReleased(scl::ITrackBar* trackBar) override;
    void buttonClicked(scl::IButton* button) override;

    // --- for the table window ------------------------------------------------------------------
    void setActionButton(scl::IButton* button) { m_actionButton = button; }
    scl::IButton* actionButton() const { return m_actionButton; }
    void setAmountEditingEnabled(bool on) { m_amountEditingEnabled = on; }
    bool isAmountEditingEnabled() const { return m_amountEditingEnabled; }
    scl::IEdit* edit() const { return m_edit.get(); }
    scl::ITrackBar* slider() const { return m_slider.get(); }
    scl::IStatic* label() const { return m_label.get(); }
    scl::IButton* plusButton() const { return m_plus.get(); }
    scl::IButton* minusButton() const { return m_minus.get(); }
    CChangeCashButtons* quickButtons() const { return m_quickButtons.get(); }
    bool isInPanel() const { return m_inPanel; }

    // The amount in a typed text, read as the player types it in the
    // language of the client: group separators allowed, the language's
    // decimal mark (a comma in German) and, failing that, a point. False for
    // a text that is no number.
    static bool parseTypedAmount(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& localeName,
                                 double& value);
    // A chip amount from a double: rounded half up, held inside the 64-bit
    // range (NaN gives 0).
    static std::int64_t roundToChips(double value);

private:
    const CClientGameState& state() const;
    const CClientSeat& clientSeat() const;
    // The small and big blind steps of the slider (see setupSlider).
    std::pair<std::int64_t, std::int64_t> blindUnits(bool forSliderRange) const;
    std::int64_t stepUnit(bool forSliderRange) const;
    bool showsBigBlinds() const;
    tvl::base::CStringUtf8 tableFundsText(std::int64_t amount, bool currency) const;
    void setActionCaption(std::int64_t total);
    void setSliderValue(std::int32_t value);
    bool controlsWindowHidden() const;
    tvl::base::CStringUtf8 localeName() const;

    bool m_inPanel;
    gui::IPokerDialog* m_dialog;
    gui::CGameOptionsHolder* m_options;
    gui::CGameDataHelper* m_helper;
    scl::IEditEvents* m_ownerEdit;
    scl::ITrackBarEvents* m_ownerTrackBar;
    scl::IButtonEvents* m_ownerButtons;
    scl::IButton* m_actionButton = nullptr;
    std::unique_ptr<scl::IStatic> m_label;
    std::unique_ptr<scl::IEdit> m_edit;
    std::unique_ptr<scl::ITrackBar> m_slider;
    std::unique_ptr<scl::IButton> m_plus;
    std::unique_ptr<scl::IButton> m_minus;
    bool m_amountEditingEnabled = false;
    std::unique_ptr<utils::CEditControlCurrencyFormatter> m_formatter;
    std::unique_ptr<CChangeCashButtons> m_quickButtons;
    std::uint32_t m_savedGameId = 0;
    std::uint32_t m_savedRound = 0;
    std::int64_t m_savedAmount = 0;
    std::uint32_t m_savedSliderPosition = 0;
    // Set while the container itself writes the edit or moves the slider:
    // the controls' change signals must not come back as the player's.
    bool m_writing = false;
};

}  // namespace forms
}  // namespace Poker
