#pragma once

// The poker table window: what only poker tables add to the common table
// window. ITableDialog holds the poker controls (option and pre-action check
// boxes, labels and buttons, bound from one table of skin bindings), the
// bet-amount controls and the quick bet-amount buttons, and the logic of a
// player's turn: filling the action buttons, settling a bet's amount,
// confirming and sending the move. It reaches the other parts of the same
// window (common part, table base, poker dialog) through references the
// back-end window (CTableDialogImpl, TableDialogImpl.h) gives it.
// GUI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "scl/ui/ibutton.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/iedit.h"
#include "scl/ui/istatic.h"
#include "scl/ui/itrackbar.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CTableInfo;
class CClientGameState;
namespace cdm {
class CClientDataModel;
class CNotification;
}
namespace cc {
class CNotificationPump;
}
namespace gui {
class IPokerDialog;
class ITableDialogBase;
class CGameDataHelper;
class CPokerDialogsHolder;
class CResLoader;
class IActionButton;
}  // namespace gui

namespace forms {

class ITableDialogCommon;
class ITableStakeControlsPanel;
class CChangeCashButtons;
class CTableStakeControlsContainer;

class ITableDialog : public scl::ITrackBarEvents, public scl::ICheckBoxEvents, public scl::IEditEvents {
public:
    // The poker controls of the window, one per skin binding.
    enum class EControl : int {
        SitOutNextBB,
        Ante,
        Blind,
        WaitBB,
        WaitBBHelp,
        Muck,
        RunItTwice,
        BankUp,
        Straddle,
        NoStraddle,
        CheckFold,
        Fold,
        AutoDiscard,
        CheckCallAny,
        CheckCall,
        BankUpInfo,
        BetRaiseAny,
        BetRaise,
        StandPat,
        BankUpBackground,
        BankUpMultiplier,
        BankUpJackpot,
        DrawsRemained,
        DrawHint,
        SortCardsNone,
        SortCardsSuit,
        SortCardsValue,
        ToggleSortCards,
        ClearFront,
        ClearMiddle,
        ClearBack,
        AutoConfirm,
        Count
    };
    enum class EKind { CheckBox, Static, Button };
    // How a missing node is taken: a mandatory one fails the skin load, an
    // optional one's XML error is ignored, a guarded one is looked up first
    // and a control of an earlier load is destroyed when it is gone.
    enum class EBinding { Mandatory, Optional, Guarded, WhenPresent };
    // When the table has the control at all.
    enum class ECondition { Always, SitOutNextBB, NoStraddle, PineappleTable, BetRaiseAny, ChineseGame, ChineseAutoConfirm };

    struct CControlRow {
        EControl control;
        EKind kind;
        const char* node;
        std::int32_t id;
        const char* textKey;  // null: the control's updates write it
        ECondition when;
        EBinding binding;
        std::uint32_t flags;
    };
    // Every binding, in loading order.
    static const std::vector<CControlRow>& controlRows();

    // Player commands the window sends.
    enum ECommand : std::int32_t { kCommandConfirmPlaying = 14 };
    // Message type of a player command request.
    static constexpr std::int32_t kPlayerCommandRequest = 161;
    static constexpr std::int32_t kPlayActionRequest = 307;

    // The window for a poker table: the widget window when the skin's table
    // node says "widget" in its "windowType", else the Qt Quick one. Never
    // null; construction failures propagate.
    static ITableDialog* create(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                const Poker::CTableInfo& table, std::uint32_t playerEntryIdx,
                                gui::CPokerDialogsHolder* owner);
    // "windowType": "quick" anywhere selects Qt Quick, else "widget" anywhere
    // selects widgets; anything else (and no attribute) Qt Quick.
    static bool selectsWidgets(const tvl::base::CStringUtf8& windowType);

    virtual ~ITableDialog();
    ITableDialog(const ITableDialog&) = delete;
    ITableDialog& operator=(const ITableDialog&) = delete;

    ITableDialogCommon& common() const { return m_common; }
    gui::ITableDialogBase& tableBase() const { return m_base; }
    gui::IPokerDialog& pokerDialog() const { return m_dialog; }
    gui::CGameDataHelper* dataHelper() const;

    scl::IWindow* controlWindow(EControl control) const;
    scl::ICheckBox* checkBox(EControl control) const;
    ITableStakeControlsPanel* stakeControlsPanel() const { return m_stakeControlsPanel.get(); }
    CTableStakeControlsContainer* stakeControls() const;
    CChangeCashButtons* changeCashButtons() const { return m_changeCashButtons.get(); }

    // --- events ------------------------------------------------------------------------------
    void trackBarChanged(scl::ITrackBar*, std::int32_t) override {}
    // With the advanced bet slider: a release above the minimum bets or
    // raises, one at the minimum hides the controls.
    void trackBarReleased(scl::ITrackBar* trackBar) override;
    void checkBoxClicked(scl::ICheckBox* checkBox) override;
    // Sends "confirm playing" unless one is on its way.
    virtual void sendCommand();

    // --- skin ------------------------------------------------------------------------------------
    // Binds the poker controls and rebuilds the bet-amount controls, keeping
    // an amount the player had typed.
    void afterLoadSkin();

    // --- the player's turn ------------------------------------------------------------------------
    // Gives each offered move a button with its caption and amount, prepares
    // the bet-amount controls, hides the rest; asks for attention (with sound
    // unless quiet) when the buttons changed.
    void setupActionControls(bool quiet);
    // Checks, confirms and sends a move. False when a bet's amount was
    // refused; true otherwise, also when nothing was sent.
    bool performPlayerAction(std::int32_t action, bool confirm, bool automatic);
    void hidePlayControls();
    // The state on the screen changed: the client's turn shows the action
    // controls, anything else hides them.
    void onGameStateShown();
    // A click on an action button or a poker button; false when the button
    // is none of them.
    bool onPokerButtonClicked(scl::IButton* button);

    // --- pre-actions ------------------------------------------------------------------------------
    // Shows the pre-action boxes (only while no action button is shown) or
    // hides them all.
    void showPreActionGroup(bool show);
    // The move ticked in advance, performed when the turn comes; true when a
    // move was made.
    bool performTickedPreAction();
    // Captions and visibility of the pre-action boxes for the state shown;
    // ticks that no longer fit are cleared.
    void updateAutoActionCheckboxes();
    void resetPreActionBoxes();
    // Whether choosing a move in advance makes sense now.
    bool canArmPreAction() const;
    bool isChecked(EControl control) const;
    // The call box shows a check (1), a call of an amount (2) or an all-in
    // call (3).
    int checkCallMode() const { return m_checkCallMode; }

    // Settings key of the all-in question's "do not show again".
    static constexpr const char* kAllInMessageBoxKey = "AllInMsgBox";

protected:
    ITableDialog(ITableDialogCommon& common, gui::ITableDialogBase& base, gui::IPokerDialog& dialog);
    // Makes the poker controls (without native windows) for the back end.
    void createControls(scl::WindowingSubsystem kind, scl::IButtonEvents* buttons);

private:
    struct CControl {
        std::unique_ptr<scl::ICheckBox> box;
        std::unique_ptr<scl::IStatic> label;
        std::unique_ptr<scl::IButton> button;
    };
    bool isConditionMet(ECondition condition) const;
    void bindControl(const CControlRow& row, gui::CResLoader& loader, const tvl::base::CStringUtf8& base);
    void destroyControlWindow(EControl control);
    void rebuildStakeControls(gui::CResLoader& loader, const tvl::base::CStringUtf8& base);
    const Poker::CClientGameState* gameState() const;
    tvl::base::CStringUtf8 text(const char* key) const;
    tvl::base::CStringUtf8 fundsText(std::int64_t amount, bool currency) const;
    bool isLiveWindow() const;
    // Sends the move (after any question was answered yes).
    void sendMove(std::int32_t action, std::int64_t amount);
    void askAllIn(std::int32_t action, std::int64_t amount);
    void warnOutOfRange(std::int64_t amount, std::int64_t lower, std::int64_t upper, std::int64_t correction);
    void onStakePanelShown(bool shown);

    void showControl(EControl control, bool shown);
    void setControlText(EControl control, const tvl::base::CStringUtf8& text);

    ITableDialogCommon& m_common;
    gui::ITableDialogBase& m_base;
    gui::IPokerDialog& m_dialog;
    std::vector<CControl> m_controls;
    std::unique_ptr<ITableStakeControlsPanel> m_stakeControlsPanel;
    std::unique_ptr<CChangeCashButtons> m_changeCashButtons;
    int m_checkCallMode = 1;
    // The highest bet of the table when a pre-action box was ticked.
    std::int64_t m_preActionMaxBet = 0;

    // ==== Notifications, table options, game-state controls, buttons ====
public:
    // --- the poker level of the notification chain, before the common level --------------
    // A jackpot won at this table (kind 52) opens a message box with the
    // notification's text.
    void onPokerNotification(const cdm::CNotification& notification);
    void onJackpotAwarded(const cdm::CNotification& notification);
    static constexpr std::uint32_t kJackpotAwardedKind = 52;

    // --- table options --------------------------------------------------------------------------
    // The options whose change the window follows (after the options holder
    // stored the new value).
    enum class ETableOption {
        MuckLosingHand,
        AutoPostBlinds,
        AutoPostAnte,
        RunItTwice,
        BankUp,
        RatesSliderWheelStep,
        ChangeCashButtons,
        UseFoldAsFastFold,
        AutoStraddle,
        NoStraddle,
        TableFundsInBigBlinds,
        TournamentFundsInBigBlinds,
    };
    void onTableOptionChanged(ETableOption option);
    // Player commands of the options.
    enum EOptionCommand : std::int32_t {
        kCommandWaitBBOff = 1,
        kCommandWaitBBOn = 2,
        kCommandMuckOn = 3,
        kCommandMuckOff = 4,
        kCommandAutoBlindsOn = 10,
        kCommandAutoBlindsOff = 11,
        kCommandMuckOnFirst = 12,
        kCommandMuckOffFirst = 13,
        kCommandRunItTwiceOn = 17,
        kCommandRunItTwiceOff = 18,
        kCommandStraddle = 26,
        kCommandNoStraddle = 27,
        kCommandStraddleNeither = 28,
        kCommandAutoAnteOn = 29,
        kCommandAutoAnteOff = 30,
        kCommandInsuranceOn = 35,
        kCommandInsuranceOff = 36,
    };
    // The option commands of the table menu.
    enum ETableMenuCommand : int {
        kMenuBetAmounts = 40112,
        kMenuAutoMuck = 40113,
        kMenuAutoBlinds = 40116,
        kMenuBetOnEnter = 40145,
        kMenuRunItTwice = 40152,
        kMenuBankUp = 40153,
        kMenuAutoAnte = 40209,
        kMenuSitOutNextBBAll = 41711,
        kMenuAutoStraddle = 41714,
    };
    // Check marks and enabled states of the table menu from the options.
    void updateTableMenu();
    // Flips the option of a table menu command; false for a command that
    // is no option of the poker window.
    bool onOptionMenuItem(int commandId);
    // A command of the window's menus: the option commands flip their
    // option and refresh the menu; false leaves the command to the common
    // part.
    bool onPokerMenuCommand(int commandId);
    // The first look at a clicked poker check box: the option boxes flip
    // their option, the pre-action boxes remember the bet they were ticked
    // against, the wait-for-big-blind box tells the server. True: handled.
    bool preHandleCheckBox(scl::ICheckBox* box);
    // The player commands that go with a sit-down request.
    std::vector<std::uint32_t> getSitDownCommands() const;
    // The highest bet a ticked pre-action box was chosen against; -1 for
    // "any".
    std::int64_t preActionMaxBet() const { return m_preActionMaxBet; }
    // Whether the rates-slider and preset options may change at all.
    static bool storesQuickBetOptions();

    // --- game-state controls ---------------------------------------------------------------------
    // Whether an action button may be pressed now (draw games and Chinese
    // poker have rules of their own); a "pa.time" button keeps its state.
    void updateActionButtonState(gui::IActionButton& button);
    // After the common part followed a game-state change: the stand-pat box
    // and the draws label of draw games, the Chinese results, and the
    // card indexes kept for one game.
    void onGameStateChanged();
    // Poker's answer to whether the table is at rest; `commonAtRest` is the
    // common part's.
    bool isTableAtRest(bool commonAtRest) const;
    // The draws left to the client in the current hand.
    std::uint64_t drawsRemaining() const;
    // The card indexes chosen in the current game (cleared once a new game
    // begins, not on every state of the same game).
    std::vector<std::int64_t>& gameCardIndexes() { return m_gameCardIndexes; }
    std::uint32_t cardIndexesGameId() const { return m_cardIndexesGameId; }

    // --- button handling ---------------------------------------------------------------------------
    // After the common part: the poker window's own buttons and the quick
    // bet-amount buttons, which set the amount and bet or raise at once.
    void onButtonAfterCommon(scl::IButton* button);
    // Opens the "BankUpInfoURL" page, only an https page of a trusted host.
    void openBankUpInfo();
    // The bank-up display runs on this timer; the end-of-tournament message
    // waits for it.
    static constexpr int kBankUpDisplayTimer = 1080;

    // --- the move's place in the foreground queue and its cards -------------------------------
    // A move was sent or could not be made: the window no longer waits for
    // the player in the foreground queue.
    void leaveForegroundQueueAfterMove();
    // The card indexes a move carries: the positions of the selected cards
    // in the client's hand for showing or discarding them, the Chinese
    // rows' arrangement for a Chinese play; none for other moves.
    std::vector<std::uint64_t> moveCardIndexes(std::int32_t action);

private:
    void sendOptionCommand(std::int32_t command);
    bool isClientSeatedNow() const;
    std::vector<std::int64_t> m_gameCardIndexes;
    std::uint32_t m_cardIndexesGameId = 0;
};

// Installs the poker table window's creator in the application's form
// creators, for the application manager's tables of non-rummy games.
void registerPokerTableCreator();

}  // namespace forms
}  // namespace Poker
