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
#include "scl/base/sclposition.h"
#include "scl/ui/itrackbar.h"
#include "tvl/Core/StringUtf8.h"

class QKeySequence;

namespace Poker {
class CTableInfo;
class CClientGameState;
class CClientGameStateBase;
class CInsuranceOffer;
class CRunItTwiceOffer;
class CMessage;
class CAnimationEvent;
namespace cdm {
class CClientDataModel;
class CNotification;
}
namespace cc {
class CNotificationPump;
class CClubPurchasingProduct;
}
namespace gui {
struct CTableHotKeys;
class IPokerDialog;
class ITableDialogBase;
class CGameDataHelper;
class CPokerDialogsHolder;
class CResLoader;
class IActionButton;
class IPokerPanel;
class CTableGraphicsData;
}  // namespace gui

namespace forms {

class ITableDialogCommon;
class ITableStakeControlsPanel;
class CChangeCashButtons;
class CTableStakeControlsContainer;
struct CInsuranceDecision;
class IInsuranceMiniPanel;
class IInsuranceStatusPanel;
class IRunItTwicePanel;
class ITableChineseHandsResultsPanel;
class ITableChineseCombinationsPanel;
class IJackPotContainerPanel;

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
        // The common part's controls the poker window binds.
        Insurance,
        ReturnPoints,
        RabbitHunting,
        // The jackpot display of a skin without a jackpot container.
        JackpotBackground,
        JackpotLabel,
        Count
    };
    // CommonCheckBox, CommonButton: a control the common part owns and the
    // poker window binds.
    enum class EKind { CheckBox, Static, Button, CommonCheckBox, CommonButton };
    // How a missing node is taken: a mandatory one fails the skin load, an
    // optional one's XML error is ignored, a guarded one is looked up first
    // and a control of an earlier load is destroyed when it is gone.
    enum class EBinding { Mandatory, Optional, Guarded, WhenPresent };
    // When the table has the control at all.
    enum class ECondition {
        Always,
        SitOutNextBB,
        NoStraddle,
        PineappleTable,
        BetRaiseAny,
        ChineseGame,
        ChineseAutoConfirm,
        InsuranceTable,
        JackpotStatics,
    };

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
    gui::ITableDialogBase& getTableBase() const { return m_base; }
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
        scl::ICheckBox* shared = nullptr;  // the common part's, not owned
        scl::IButton* sharedButton = nullptr;  // the common part's, not owned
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
    // At most one of: a jackpot won at this table (kind 52) opens a message
    // box with the notification's text; the server's insurance and
    // run-it-twice offers open their panels.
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
        AutoDiscard,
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
        kCommandSitOutNextBBOn = 19,
        kCommandSitOutNextBBOff = 20,
        kCommandStraddle = 26,
        kCommandNoStraddle = 27,
        kCommandStraddleNeither = 28,
        kCommandAutoAnteOn = 29,
        kCommandAutoAnteOff = 30,
        kCommandAutoConfirmOn = 32,
        kCommandAutoConfirmOff = 33,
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
    // A poker check box after `preHandleCheckBox` left it: the sort-order,
    // insurance, straddle and automatic-confirm boxes. True: handled.
    bool onCheckBoxClicked(scl::ICheckBox* box);
    // A sit-out box's state from a click or a rebuild: the next-big-blind
    // box sets its option and tells the server. True: handled.
    bool applyCheckBoxState(scl::ICheckBox* box, bool state);
    // After the common part's return from away: without a return request
    // on its way the player no longer sits out at the next big blind.
    void onImBack(int controlId);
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
    bool isClientSeatedNow() const;
    // The cards the player selected on the table.
    std::uint64_t selectedCardCount() const;
    // Whether an action button for Discard or Stand Pat shows when the two
    // share one place of the table.
    bool sharesPlaceShown(gui::IActionButton& button, std::int32_t action, const CClientGameState& state) const;
    std::vector<std::int64_t> m_gameCardIndexes;
    std::uint32_t m_cardIndexesGameId = 0;
public:
    // ==== option check boxes: their player commands, when each applies, and their refresh ====
    // Player commands of the option check boxes, sent for the client's seat.
    // Where a straddle command takes its state from.
    enum class EStraddleSource { CheckBox, Option };

    // Sit out at the next big blind (not on tournament tables).
    void setSitOutNextBB(bool on);
    void sendWaitBBCommand();
    void sendAnteCommand();
    void sendAutoBlindsCommand();
    void sendStraddleCommand(EStraddleSource from);
    void sendNoStraddleCommand(EStraddleSource from);
    void sendAutoConfirmCommand();
    void sendInsuranceCommand();
    // The bank-up box has no command of its own.
    void onBankUpClicked() {}
    // Sit out at the next big blind on every qualifying table of the player.
    void onSitOutNextBBRequested();

    bool isSitOutNextBBChecked() const { return isChecked(EControl::SitOutNextBB); }
    bool isAnteChecked() const { return isChecked(EControl::Ante); }
    bool isFoldChecked() const { return isChecked(EControl::Fold); }
    bool isCheckFoldChecked() const { return isChecked(EControl::CheckFold); }
    bool isCheckCallAnyChecked() const { return isChecked(EControl::CheckCallAny); }
    bool isStandPatChecked() const { return isChecked(EControl::StandPat); }
    bool isCheckCallChecked(int mode) const { return isChecked(EControl::CheckCall) && m_checkCallMode == mode; }
    bool isBetRaiseChecked() const;
    bool isWaitBBEffective() const;

    // Whether each option box applies; strict makes the answer depend on the
    // hand in progress.
    bool isBlindOptionAllowed(bool strict) const;
    bool isMuckOptionAllowed(bool strict) const;
    bool isRunItTwiceAllowed() const;
    bool isAnteOptionAllowed(bool strict) const;
    bool isStraddleBaseAllowed() const;
    bool isStraddleAllowed(bool strict) const;
    bool isNoStraddleAllowed(bool strict) const;
    bool isInsuranceOptionAllowed() const;
    bool isAutoDiscardAllowed() const;

    // The states of the option and pre-action boxes across a rebuild of the
    // controls.
    struct COptionBoxStates {
        bool sitOutNextBB = false;
        bool ante = false;
        bool blind = false;
        bool waitBB = false;
        bool muck = false;
        bool runItTwice = false;
        bool bankUp = false;
        bool checkFold = false;
        bool fold = false;
        bool checkCallAny = false;
        bool checkCall = false;
        bool betRaiseAny = false;
        bool betRaise = false;
        bool standPat = false;
        bool straddle = false;
        bool noStraddle = false;
        bool autoDiscard = false;
    };
    void saveOptionBoxes(COptionBoxStates& states) const;
    void restoreOptionBoxes(const COptionBoxStates& states);
    // The seated notification: the commands sent before the common handler
    // runs (for this table and entry only) and after it.
    void beforePlayerSeated(const cdm::CNotification& notification);
    void afterPlayerSeated(const cdm::CNotification& notification);
    // The starting states of the option boxes once the dialog is up.
    void initOptionBoxes();
    // The straddle boxes follow their game options (every control refresh).
    void followStraddleOptions();
    // Shows each option box only while it applies to the client's seat.
    void updateTableOptionCheckBoxes();
    // An away player may still tick the wait box.
    void enableWaitBBWhileAway();
    // How the common part lets the player sit out (0: both boxes, 1: only
    // the sit-out box, 2: only the next-big-blind box) and whether the
    // option queries are strict.
    std::uint32_t m_sitOutMode = 0;
    bool m_strictOptionQueries = false;

    // ==== the server's insurance and run-it-twice offers ==========================================
    // Shows the panel for the offer (the full one unless it is the client's
    // own offer, full is false and the skin has the small one); false when
    // the skin has no panel for it.
    bool showInsurancePanel(const Poker::CInsuranceOffer& offer, bool full, const CInsuranceDecision& decision);
    bool showRunItTwicePanel(const Poker::CRunItTwiceOffer& offer);
    // The opponents who bought insurance, from the state shown.
    void updateInsuranceStatusPanel();
    // The offers as the server sends them (InsuranceOffer, RunItTwiceOffer).
    void onInsuranceOfferMessage(const Poker::CMessage& message);
    void onRunItTwiceOfferMessage(const Poker::CMessage& message);
    // The insurance status panel of the skin, made again at each skin load.
    void loadInsuranceStatusPanel();
    IInsuranceStatusPanel* insuranceStatusPanel() const { return m_insuranceStatusPanel; }
    // The open insurance panel (small or full), or null.
    IInsuranceMiniPanel* openInsurancePanel() const;
    IRunItTwicePanel* openRunItTwicePanel() const;
    // Offer panels stay when the player presses beside them.
    static bool isOfferPanel(gui::IPokerPanel* panel);
    // A panel of the window went: it leaves the window's panel list.
    void forgetOfferPanel(gui::IPokerDialog* dialog);

private:
    void destroyInsuranceStatusPanel();
    bool seatOfClient(std::uint64_t seat) const;
    IInsuranceStatusPanel* m_insuranceStatusPanel = nullptr;

    // The table's smallest amount a seat needs to play a hand.
    std::int64_t tableMinimumAmount() const;
    bool sendOptionCommand(std::int32_t command);
    void applyShown(EControl control, bool rule);
    void applyShown(scl::IWindow* window, bool rule);
    void setBoxSilently(scl::ICheckBox* box, bool checked);
    void updateWaitBBBox(bool strict);
    void updateBankUpBoxes();

    // ==== Chinese poker: the rows, card selection, sort order and hand results ====================
public:
    // Player command carrying card indexes: the Chinese arrangement (-1
    // between rows), the selected cards or the chosen discard.
    static constexpr std::int32_t kCommandCardIndexes = 34;
    enum EChineseControlId : int {
        kSortCardsNoneId = 11699,
        kSortCardsSuitId = 11700,
        kSortCardsValueId = 11701,
        kClearFrontId = 11702,
        kClearMiddleId = 11703,
        kClearBackId = 11704,
        kToggleSortCardsId = 11726,
        kShowChineseCombId = 11762,
        kHideChineseCombId = 11763,
    };
    // A row button: its row's movable cards go back to the hand; the rest
    // of the arrangement is sent when it changed.
    void updateChineseCards(scl::IButton* clicked);
    // The sort button: suit, value, suit, ... once used.
    void toggleCardsOrder();
    void setCardsOrderFromButton(scl::ICheckBox* box);
    // The combinations panel shown (its hide button kept above it) or
    // hidden; the controls follow.
    void showChineseCombinationsPanel(bool show);
    // A shown combinations panel finds the combinations of the unplaced
    // cards again.
    void refreshChineseCombinationsPanel();
    // Player command 34 with the rows' card indexes (front, -1, middle, -1,
    // back), or with the selected cards; only when the list changed.
    void sendChineseArrangement();
    void sendSelectedCards();
    // Pineapple hold'em: the chosen discard, sent every time.
    void sendDiscardSelection();
    // The pointer over the table: a release ends a drag or puts the hand's
    // (selected) cards into the row under it, a double click places a card
    // automatically or takes it back, a move with the button held drags a
    // card, a click on a card of the client selects it.
    void onChinesePointerReleased(const scl::CPoint& point);
    void onChineseTableClicked(const scl::CPoint& point);
    void onChinesePointerMoved(const scl::CPoint& point, const scl::CPoint& pressPoint);
    void onClientCardClicked(const scl::CPoint& point);
    // Whether the point lies on a card of the client (hand or rows).
    bool isOnClientCard(const scl::CPoint& point) const;
    // On the client's turn at a Chinese table: the sort boxes, the sort
    // button and the row buttons (the play controls' hiding hides them).
    void showChineseArrangementControls();
    // The row buttons, the results panel and the confirm box's caption,
    // with the window's control refresh.
    void enableChineseControls();
    // The card order and the discarded-cards display, after the options
    // holder stored them.
    void applyChinesePocketCardsSortOrder(std::uint32_t order);
    void applyChineseLeavedCardsDisplayOption(std::uint32_t option);
    // The confirm-playing, stand-up and sit-out buttons of a Chinese table;
    // false at any other table (the common buttons stay as they are).
    bool updateChineseSeatStateButtons();
    // A Chinese play whose rows the rules refuse asks first; true when the
    // question was opened (its answer sends the move).
    bool askInvalidChineseHand(std::int32_t action, std::int64_t amount);
    // The hand results panel of a Chinese table, made again at each skin
    // load (none in a replay or without its skin node).
    void loadChineseResultsPanel();
    ITableChineseHandsResultsPanel* chineseHandsResultsPanel() const { return m_chineseHandsResultsPanel; }
    void destroyChineseResultsPanel();
    bool isChineseTable() const;
    // After the window is bound to its table, before its skin loads: a
    // Chinese table takes the Chinese form of the table node when the skin
    // has one, and on a phone the phone form of it. Flags are only set.
    void initChineseForms();
    bool isChineseForm() const { return m_chineseForm; }
    // Set while arrangement input must not change the rows.
    bool m_chineseInputBlocked = false;
    bool chineseArrangementChanged() const { return m_chineseArrangementChanged; }

private:
    bool clientTakesPartInChineseHand() const;
    bool isChineseSeatReady() const;
    gui::CTableGraphicsData* pokerGraphics() const;
    void redrawPlayersCards();
    // Sends player command 34 with the list; `always` sends an unchanged
    // list too.
    void sendCardIndexes(const std::vector<std::int64_t>& indexes, bool always);
    // After the client changed the rows: redraw, send, refresh the moves.
    void afterChineseRowsChanged();
    // Whether another card may go into the rows on this street.
    bool streetLimitReached() const;
    // Owned: destroyed with destroyChineseResultsPanel().
    ITableChineseHandsResultsPanel* m_chineseHandsResultsPanel = nullptr;
    bool m_chineseArrangementChanged = false;
    bool m_chineseForm = false;
    // ==== combination texts, the mixed-game switch, window events, the add-money prompt ====
public:
    // How the graphics lay out the seats' hand names.
    enum ECombinationLayout : std::int32_t {
        kNoCombination = 0,
        kOneHand = 1,
        kHighLowHand = 2,
        kOneHandTwoBoards = 3,
        kHighLowTwoBoards = 4,
    };
    // At a showdown each seat whose cards are all open gets the names of its
    // hands (high and low in split-pot games, one per board when the board
    // ran twice); the graphics learn the layout and whether names show.
    void updatePlayerCombinations();
    // A mixed-game table whose game moved on loads its skin again for the
    // new game, after the current handler.
    void updateMixedGameType();
    // True when the state names another game than the one the helper of a
    // mixed-game table holds; the helper then holds the new game's rules.
    static bool takeMixedGameChange(gui::CGameDataHelper& helper, const Poker::CClientGameStateBase& state);

    // --- the add-money prompt ----------------------------------------------------------------
    // The chips at or below which a seated player of a cash table is
    // offered to add money: the table's smallest amount less one, or more
    // than the fixed rake of a hand at a table that takes one.
    std::int64_t addMoneyThreshold() const;
    // Opens the add-money dialog (after the current handler) once per game
    // when the client's chips between hands are at or below the threshold.
    void checkToShowAddMoneyDlg(std::int64_t threshold);
    // The game in which the prompt was last opened; 0 while none stands.
    std::uint32_t addMoneyPromptGameId() const { return m_addMoneyPromptGameId; }

    // --- window events -----------------------------------------------------------------------
    // The controls refresh at most every 500 ms unless forced.
    static constexpr std::int32_t kEnableControlsIntervalMs = 500;
    bool isEnableControlsDue() const;
    // After the common refresh: the return-points button.
    void afterEnableControls();
    // The window closes: its insurance status panel goes, open stake
    // controls close.
    void onFormClosing();
    // The form is moved or resized: panels that belong to the moment close
    // (not server messages, offers, the chat selector; on a resize not the
    // slot machine either).
    void closeTransientPanels(bool resize);
    void onFormActivated(bool active);
    // Closes the newest panel that may close, or offers the way out; true.
    bool onCancelRequest();
    // A wheel step moves the bet amount while the slider shows.
    bool onWheelStep(int delta);
    // Digits typed at the table go into the bet amount; Enter bets or
    // raises (with the option on); Escape drops a dragged card or cancels.
    // True when the key was taken.
    bool onTableKeyPress(int key, unsigned modifiers, const tvl::base::CStringUtf8& text);
    // The action and bet-amount hot keys, after the common ones; true when
    // one acted.
    bool onPokerHotKey(const QKeySequence& pressed, const gui::CTableHotKeys& keys);
    // A press while the stake controls' own panel is open closes it when
    // outside it; true when the panel was open (the press goes no further).
    bool onStakeControlsPress(const scl::CPoint& point);
    // The text key of the question before leaving: a running Chinese-poker
    // batch, or a call time under way; empty for the common question.
    tvl::base::CStringUtf8 pokerLeaveConfirmationKey() const;
    bool isStakePanelOpen() const;

    // --- skin loading: what follows the binding rows ---------------------------------------------
    // The rabbit-hunting button's caption (with its price where the table
    // sells it), and whether the skin has the table chat selector.
    void afterPokerControlsBound();
    // The store's rabbit-hunting product, kept from load to load (replaced
    // only when the store has one).
    void setRabbitHuntingProduct(const std::shared_ptr<cc::CClubPurchasingProduct>& product) {
        if (product) m_rabbitHuntingProduct = product;
    }
    const std::shared_ptr<cc::CClubPurchasingProduct>& rabbitHuntingProduct() const { return m_rabbitHuntingProduct; }

private:
    void updateRabbitHuntingCaption();
    std::shared_ptr<cc::CClubPurchasingProduct> m_rabbitHuntingProduct;
    scl::IWindow* stakePanelWindow() const;
    gui::IActionButton* actionButtonFor(std::int32_t action) const;
    // Clicks the button when it is live, enabled and shown.
    bool clickActionButton(gui::IActionButton* button);
    std::uint32_t m_addMoneyPromptGameId = 0;
    // Digits typed at the table go on adding to the amount.
    bool m_stakeTyping = false;
    // ==== jackpot displays, the bank-up display's hold of the tournament's end, usage events ====
public:
    // The jackpot container for the table's jackpot kinds under the table's
    // node of the skin; null when the skin has no node for it or the
    // window's back end has no panel.
    gui::IPokerPanel* createJackpotContainerPanel();
    // The jackpot part of a skin load: the container at a table with a
    // jackpot, else (bad-beat flag) the jackpot statics, else neither.
    void loadJackpotDisplays();
    IJackPotContainerPanel* jackpotContainerPanel() const { return m_jackpotContainerPanel; }
    // A panel of the window went: the container is forgotten with it.
    void forgetJackpotPanel(gui::IPokerDialog* dialog);
    // The jackpot label shows the first of the data model's jackpot amounts.
    void updateJackpotLabel();
    // The usage event of a click on an action button showing the move.
    void reportActionEvent(std::int32_t action);
    // While the bank-up display's timer runs the end-of-tournament message
    // waits; true when it was held back.
    bool holdTournamentEndMessage(bool proposeRematch);
    // The timer ran out: the bank-up display goes and a message that waited
    // is shown.
    void hideBankUpDisplay();
    bool isBankUpDisplayShown() const;

    // ==== further operations over the table base's ================================================
    // After the table base wrote the caption: the insurance note of a table
    // that offers insurance.
    void afterCaptionUpdate();
    // At a table that offers insurance no event is animated while an
    // insurance panel (small or full) is open.
    bool isAnimationHeldByInsurance() const;

private:
    void destroyJackpotContainerPanel();
    IJackPotContainerPanel* m_jackpotContainerPanel = nullptr;
    bool m_heldTournamentEndRematch = false;

    // ==== the Chinese combinations panel and its show and hide buttons ================================
public:
    // At each skin load of a Chinese table (not in a replay): the panel is
    // made again from the skin, shown at once when it was shown before or
    // the hand has cards to arrange, and the show and hide buttons bound
    // in opposite visibility.
    void loadChineseCombinationsPanel();
    ITableChineseCombinationsPanel* chineseCombinationsPanel() const { return m_chineseCombinationsPanel; }
    void destroyChineseCombinationsPanel();
    // The show and hide buttons follow the panel; a skin without a show
    // button shows the panel whenever there are combinations to pick.
    void updateChineseCombinationButtons();
    scl::IButton* showChineseCombButton() const { return m_btnShowChineseComb.get(); }
    scl::IButton* hideChineseCombButton() const { return m_btnHideChineseComb.get(); }

private:
    // Whether the hand has combinations the panel can pick from.
    bool chineseCombinationsApply() const;
    bool isCombinationsPanelHidden() const;
    ITableChineseCombinationsPanel* m_chineseCombinationsPanel = nullptr;
    std::unique_ptr<scl::IButton> m_btnShowChineseComb;
    std::unique_ptr<scl::IButton> m_btnHideChineseComb;
    // ==== child panels placed again, the fast-fold re-entry, the client's funds ===================
public:
    // A skin load shows an open insurance panel (small or full) anew for
    // its offer, with the time left and the decision so far; false for any
    // other panel.
    bool showInsurancePanelAgain(gui::IPokerPanel* panel);
    // After the common part's re-entry: at a fast-fold cash table the
    // client's next entry (the lowest one it left, else its record's extra
    // entry) opens the table again while it is below the table's entry
    // limit. Nothing is sent without the client's record at the table.
    void reenterFastFoldTable();
    // A funds event of the client's own seat (other than a table message)
    // drops the amount the stake controls kept.
    void onOwnFundsEvent(const Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event);
    static constexpr std::int32_t kTableMessageEvent = 15;
    // ==== end of child panels placed again, the re-entry and the client's funds ===================
    // ==== the pointer over the client's seat, the keyboard focus of a turn, the side tabs ========
public:
    // The seat under the pointer changed: the helper's client-turn flag is
    // set over the client's own seat while that seat can act and cleared
    // over another seat that cannot; the table is redrawn when it changed.
    void onPointerSeatChanged(std::uint64_t seat);
    // A new game starts with the flag clear.
    void onGameStartedForPointer();
    // With the skin's "hide-tabs-on-action", the side tabs' pages give way
    // to the play controls while the player acts and come back after.
    void hideSideTabPagesForAction();
    void showSideTabPageAfterAction();
    // The common part's refresh of its panels shows the pushed tab's page;
    // during the player's turn the pages stay hidden.
    void afterChildPanelsUpdate();
    // ==== the Chinese panels over the table after a (re)initialisation ==========================
public:
    // The hand results panel and then the combinations panel, where they
    // exist, go above everything the load put on the table.
    void raiseChinesePanels();
    // ==== end of the Chinese panels over the table ================================================

    // ==== the keyboard focus of a turn and the answered turn =====================================
    // Where the keyboard goes when the play controls offer an amount: the
    // slider of an active window (not while the player types in the chat or
    // plays by hot keys); an inactive window keeps the amount edit for its
    // activation.
    void focusAmountControls(bool editing);
    // The window became active: the amount edit kept for it takes the focus.
    void focusKeptControlOnActivation();

    // The answered turn: once a move of the turn on the screen is sent, the
    // turn's play controls stay hidden until another game state is drawn or
    // the server refuses the move. The reply to a move comes before the
    // state that ends the turn, and the turn it answered must not be
    // offered again in between (a second move would go out for it).
    bool isTurnAnswered() const;
    // A reply to this window's move: a refused move offers the turn again.
    void onPlayActionReplied(const cdm::CNotification& notification);

private:
    bool m_focusAmountOnActivation = false;
    // The drawing state the last move answered; expired or another state:
    // no turn answered.
    std::weak_ptr<const Poker::CClientGameStateBase> m_answeredState;
    // ==== end of the keyboard focus of a turn and the answered turn ==============================
};

// Installs the poker table window's creator in the application's form
// creators, for the application manager's tables of non-rummy games.
void registerPokerTableCreator();

}  // namespace forms
}  // namespace Poker
