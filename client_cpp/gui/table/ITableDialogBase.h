#pragma once

// The logic every table window shares (the poker and rummy table windows,
// the hand replay window and the table preview): it binds one table of the
// data model to its game data helper, its table graphics and its table
// scene, owns all three, chooses the window's orientation, builds the
// window's registration id, maps server seats to drawn seats and re-creates
// its helper when the seat count of the game changes.
//
// It is not a form: the back-end layer puts it beside a widget or Qt Quick
// dialog or panel of the same object and routes the form's events to it.
// The dialog services it needs (deferred calls, closing, re-initialising,
// the timers, the registry of open windows) go through the virtual calls
// below, whose defaults reach the dialog of the same object.
// GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/game/ClientGameStateBase.h"
#include "common/records/TableInfo.h"
#include "gui/guipokerdialogsholder.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/TableSceneInterfaces.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/ihyperlink.h"
#include "tvl/Core/StringUtf8.h"

namespace tvl {
namespace base {
namespace logging {
class CLogger;
}
}  // namespace base
}  // namespace tvl

namespace Poker {
namespace scl {
class CTimersHolder;
class IInfoTip;
class IStatic;
}

namespace gui {

class IPokerDialog;

// A text control of the table window's skin as the table logic uses it:
// the back-end layer hands out the statics and links it created.
class ITableLabel {
public:
    virtual ~ITableLabel() = default;
    virtual tvl::base::CStringUtf8 text() const = 0;
    virtual void setText(const tvl::base::CStringUtf8& text) = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    // A control tagged by the back-end layer (a replay's control without a
    // node of its own) is left alone.
    virtual bool hasControlTag() const { return false; }
};

// The logger of the table window logic, "Client.ITableBase".
tvl::base::logging::CLogger& tableBaseLogger();

// The table scene's calls into its window.
class ITableQuickSceneEvents {
public:
    virtual void onSceneEvent() = 0;
    virtual void onSceneAnimationStateChanged(ITableScene* scene, std::int32_t state) = 0;

protected:
    ~ITableQuickSceneEvents() = default;
};

class ITableDialogBase : public CGameOptionsHolder,
                         public CBannerContainer,
                         public ITableQuickSceneEvents,
                         public scl::IButtonEvents,
                         public scl::IHyperLinkEvents {
public:
    // Timer ids on the window's timer holder (all repeating).
    enum ETimerId : std::uint32_t {
        kTimerPlayerTexts = 76934,     // 1000 ms
        kTimerActionLabels = 76935,    // 500 ms
        kTimerPauseCountdown = 76936,  // 1000 ms
        kTimerOwnWin = 76937,          // 4000 ms
        kTimerActionTimeBar = 76938,   // 500 ms
        kTimerTimeBarTick = 76939,     // 50 ms
        kTimerRebuySeats = 76940,      // 500 ms
    };
    enum EControlId : int {
        kLeaveButtonId = 7,
        kToggleOrientationButtonId = 11777,
        kInfoTipId = 11697,
    };
    enum EOrientation : std::uint32_t { kPortrait = 1, kLandscape = 2 };
    // Table flag: every entry of the player has a window of its own.
    static constexpr std::uint32_t kPerEntryTableFlag = 0x100;
    // Table flag: the other players' avatars are off.
    static constexpr std::uint32_t kOtherAvatarsOffFlag = 0x40;
    static constexpr std::uint64_t kNoSeat = 255;

    ITableDialogBase();
    ~ITableDialogBase() override;
    ITableDialogBase(const ITableDialogBase&) = delete;
    ITableDialogBase& operator=(const ITableDialogBase&) = delete;

    // "%1_e", or "%1_e_%2" with the entry index when perEntry is set; %1 is
    // the table id, followed by "_p" for a replay window.
    static tvl::base::CStringUtf8 makeTableDialogId(bool perEntry, std::uint32_t tableId, bool withP,
                                                    std::uint32_t playerEntryIdx);
    static bool isPerEntryTable(const Poker::CTableInfoPermanent& table) {
        return (table.tableFlags & kPerEntryTableFlag) != 0;
    }

    // --- set-up ------------------------------------------------------------------------
    virtual void initTable(const Poker::CTableInfo& table, std::uint32_t playerEntryIdx, bool isReplay);
    virtual CGameDataHelperBase* createGameDataHelper(const Poker::CTableInfo& table, std::uint32_t playerEntryIdx,
                                                      bool isReplay);
    virtual ITableGraphics* createTableGraphicsData() = 0;
    virtual ITableScene* createTableScene() = 0;

    // --- drawing -----------------------------------------------------------------------
    // Copies the drawing state into the table graphics; false (and an
    // ERROR line) when their seat counts differ.
    virtual bool parseGraphicData(bool updateScene);
    // Applies an event that needs no animation; false when it needs one.
    virtual bool handleAnimationEvent(const Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event);
    // The sound and the scene animation of one event.
    virtual void prepareAnimation(const Poker::CAnimationEvent& event);
    // The game sound of an event, 0 for none.
    virtual std::uint32_t getAnimationKind(const Poker::CAnimationEvent& event);
    virtual bool isEventAnimated(const Poker::CAnimationEvent& event) const;
    virtual void onPlayerActionEvent(const Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event);
    // Plays one of the table's game sounds (1 error … 11 gamechange).
    virtual void playGameSound(std::uint32_t sound);
    // Re-creates the helper when the seat count changed; the drawing windows
    // add their redraw.
    virtual void onDrawingGameStateChanged(bool gameStarted);
    // Walks the stored steps of the table's game until one needs the scene
    // to animate or none is left. honourPause: the replay's play command,
    // which stops at a paused table.
    virtual void CheckAnimationNeeded(bool honourPause);
    // Every occupied seat's avatar, with the dialog's scaling set up around
    // them when scale is set.
    virtual void updateAvatars(bool scale);
    // The avatar of one seat; redraw asks the scene to redraw the avatars.
    virtual void updateSeatAvatar(std::uint64_t seat, bool redraw);
    // The avatar shown for a seat: 0 (the default) while avatars are hidden.
    std::uint32_t seatAvatarId(const Poker::CClientSeat& record, bool ownSeat) const;
    // A player's avatar changed; the data model's sinks learn the avatar id.
    void onAvatarChanged(std::uint64_t seat, bool flag);
    // A downloaded avatar arrived: every seat showing it is redrawn.
    void onAvatarDownloaded(std::uint32_t avatarId);
    // The player hid every avatar (settings "HideAvatars").
    virtual bool areAvatarsHidden() const;
    // The dialog's resource-loader scaling around a redraw of avatars; the
    // back end that scales its images adds it.
    virtual void beginAvatarScaling() {}
    virtual void endAvatarScaling() {}
    // The caption and the texts drawn on the table (the text items of the
    // graphics through setTableGraphicsText), then the window title.
    virtual void updateCaption();
    // The caption of the table and its game, before the hand number, the
    // stakes and the ante are added; the replay and the preview have their own.
    virtual tvl::base::CStringUtf8 getCaptionTemplate();
    // The blind part of the extended window title; none in the base.
    virtual tvl::base::CStringUtf8 getExtraCaptionText() { return tvl::base::CStringUtf8(); }
    // The text of the "table-info" item; the caption itself in the base.
    virtual tvl::base::CStringUtf8 appendGameInfo(const tvl::base::CStringUtf8& caption) { return caption; }
    // A text item of the table graphics ("table-info", "table-stakes" …); the
    // drawing windows hand it to their graphics, which keep it only where
    // the skin placed that item.
    virtual void setTableGraphicsText(const char* item, const tvl::base::CStringUtf8& text);
    // The window title, and whether the window lets the table set it (not a
    // panel inside another window).
    virtual tvl::base::CStringUtf8 windowTitle() const;
    virtual void setWindowTitle(const tvl::base::CStringUtf8& title);
    virtual bool ownsWindowTitle() const;
    // The skin node of the table's background: spin-and-go, final table,
    // tournament or cash.
    virtual tvl::base::CStringUtf8 getBackgroundName() const;
    // The stack of a seat in big blinds beside its stack text, on the
    // tournament tables of the blind games while stacks are not already
    // shown in big blinds; empty otherwise.
    tvl::base::CStringUtf8 stackInBlindsText(std::int64_t stack);
    // Blind games whose tournament stacks also show in big blinds.
    static bool isStackInBlindsGameType(std::int32_t gameType);
    // The skin texts of the window (the dialog of the same object); null
    // without a dialog.
    virtual const CSkinLS* tableSkin() const;
    // "%1" the first count, "%2" the second, "%x" gives x, a trailing "%"
    // is dropped.
    static tvl::base::CStringUtf8 formatTwoCounts(const tvl::base::CStringUtf8& format, std::uint32_t first,
                                                  std::uint64_t second);
    // The window's text controls; each may be missing.
    enum ETableLabel : std::uint32_t {
        kHighCombinationLabel,
        kLowCombinationLabel,
        kCurrentHandLabel,
        kCurrentHandValueLabel,
        kPreviousHandLabel,
        kPreviousHandValueLabel,
        kTableIdLabel,
    };
    // The control of the window's own statics and links; null when the
    // window has none or its window is gone.
    virtual ITableLabel* tableLabel(ETableLabel which) const;
    // The hand number labels and the table id label.
    void updateHandAndTableIdLabels();
    // The strings bundle's text of a key (the hand and table id labels read
    // the bundle, not the skin).
    virtual tvl::base::CStringUtf8 bundleText(const tvl::base::CStringUtf8& key) const;

    // The client's cards that the event moves to the widow.
    void markWidowCards(const Poker::CAnimationEvent& event);
    // The pot shown: the bets still before the seats and the pot.
    std::int64_t potToShow() const;
    // The high and low combination texts into their statics.
    void updateCombinationLabels();
    // The application manager learns whether this table needs the player
    // now (the active window of a hand the client plays), and that its
    // action time stopped (the table no longer waits for the player).
    virtual void reportTableNeedsPlayer(bool needsPlayer);
    virtual void reportActionTimeStopped();
    // The window closes: its table waits no more and is no longer the
    // active table.
    virtual void reportTableClosing();
    // The table became or stopped being its tournament's final table: the
    // background image is read again and the prize distribution asked for.
    virtual void onFinalTableChanged() {}
    // The player changed the custom sounds.
    virtual void onSoundSettingsChanged() {}
    // The mouse moved over the table without a button held: the seat under
    // it becomes the active seat; off the seats the show-cards hint goes.
    void onMouseOverTable(const scl::CPoint& point);
    // The drawn seat under a point of the window, 255 for none.
    std::uint64_t seatIndexAtPoint(const scl::CPoint& point) const;
    bool isPointInTableArea(const scl::CPoint& point) const;
    // The seat under the mouse (server seat index) and the point.
    virtual void onActiveSeatChanged(std::uint64_t seat, const scl::CPoint& point) {
        static_cast<void>(seat);
        static_cast<void>(point);
    }
    // The size of the table image the graphics were loaded with.
    virtual scl::CSize tableImageSize() const;
    // The tip over the table: shown again from scratch with a new text,
    // centred over the table image.
    void showInfoTip(const tvl::base::CStringUtf8& text);
    void hideInfoTip();
    virtual void placeInfoTip();
    // The skin path of a node of this window; a replay looks under its
    // "/replay" node first and tells through foundUnderReplay.
    tvl::base::CStringUtf8 getNodePath(const tvl::base::CStringUtf8& node, bool* foundUnderReplay) const;
    // Whether the window's skin has the node; the node name of the form.
    virtual bool hasSkinNode(const tvl::base::CStringUtf8& path) const;
    virtual tvl::base::CStringUtf8 formNodeName() const;
    // The play-action request of this table and entry waits for its answer.
    virtual bool isPlayActionPending() const;

    // --- seat texts -----------------------------------------------------------------
    // The name written at a seat: empty for an empty seat and while an
    // action balloon covers it.
    tvl::base::CStringUtf8 seatLabel(const Poker::CClientGameStateBase& state, std::uint64_t seat) const;
    // Writes the seat's name again where a balloon had hidden it.
    void restoreSeatName(std::uint64_t seat);
    // The display text of a player action; empty for none (0).
    virtual tvl::base::CStringUtf8 getPlayerActionText(std::uint32_t action) const;
    // The action label of a seat, its sitting-out or disconnected fallback
    // and, for betting actions, its balloon.
    void setSeatActionText(std::uint64_t seat, std::uint32_t action);
    // Clears a seat's last action; true when it cleared one.
    bool resetSeatAction(const Poker::CClientGameStateBase& state, std::uint64_t seat, bool force);
    void updateSeats(bool force, bool clearBalloons);
    // Every 500 ms while action labels show: they age and expire.
    virtual void onActionLabelsTimer();
    virtual void updatePlayerStatus(std::uint64_t seat);
    // Stack, stack in big blinds, bounty and Chinese points of a seat.
    virtual void formatPlayerStack(std::uint64_t seat, const Poker::CClientSeat& record, bool isOwnSeat);
    // Below this stack a dealt seat is all-in.
    std::int64_t getNoFundsThreshold() const;
    // Call-time texts: every second on timer 76934.
    virtual void updatePlayerTexts();
    void updatePlayTimeTexts();
    void updateSeatPlayTime(std::uint64_t seat, const Poker::CClientSeat& record);
    // The data model's two silences of all-in actions: of an all-in seat,
    // and of the seats that are left when fewer than two can still bet. The
    // server plays those seats itself ("AutoplayForAllinPlayers",
    // "AutoplayForLastNotAllinPlayer" of its options); false without a model.
    virtual bool isAllInActionSilenced() const;
    virtual bool isLastBettorActionSilenced() const;
    // The application manager's master copy of the player's options (avatar
    // backlights, hidden avatars); null without one.
    virtual const CGameOptionsHolder* masterOptions() const;
    // --- the paused table's message -----------------------------------------------
    // A derived window may supply the text itself; false hides the message.
    virtual bool showPauseInfo(const Poker::CClientGameStateBase& state, tvl::base::CStringUtf8& text);
    // Shows the drawing state's pause message where the player is to see it;
    // never in a replay.
    void updatePauseInfoVisibility();
    // The message for the state's pause, with its countdown started when the
    // pause has a length.
    void updatePauseInfo(const Poker::CClientGameStateBase& state);
    // The countdown text of a pause of the type with the seconds left.
    tvl::base::CStringUtf8 getPausedMessage(std::int32_t pauseType, std::int32_t seconds) const;
    // Every second of a pause: the countdown, stopped at zero.
    virtual void onPauseTimer();
    // The window's text of a key, and whether the skin has one.
    virtual tvl::base::CStringUtf8 tableText(const tvl::base::CStringUtf8& key) const;
    virtual bool hasTableText(const tvl::base::CStringUtf8& key) const;
    // The pause-info static: its text and whether it shows.
    virtual void setPauseInfo(const tvl::base::CStringUtf8& text, bool shown);

    // Every 500 ms while a turn runs: the time left, the bar blinking, the
    // switch to the acting seat's time bank, the end of the turn.
    virtual void onTimeBarTimer();
    // Every 50 ms while a turn runs: the time left and the bars redrawn.
    virtual void onTimeBarTickTimer();
    virtual bool isPlaybackStopped() const { return false; }
    virtual bool continueAfterAnimation() const { return true; }
    virtual void onActionTimeExpired() {}
    virtual void onPreviewUpdated() {}

    void onSceneEvent() override {}
    void onSceneAnimationStateChanged(ITableScene* scene, std::int32_t state) override;
    void buttonClicked(scl::IButton* button) override;
    // The base's own buttons by control id: leave, orientation toggle.
    virtual void controlClicked(int controlId);

    // --- options -----------------------------------------------------------------------
    bool isAnimation() const override;
    bool isSound() const override;
    void setDisplayBetAmounts(bool on) override;
    void setConvertTableFundsToBBOption(bool on) override;
    void setConvertTournamentTableFundsToBBOption(bool on) override;

    // --- seats -------------------------------------------------------------------------
    bool isClientSeated() const;
    // The player's own turn of the seats; false on a skin that fixes the
    // client's seat.
    bool setSeatsRotation(std::uint32_t rotation, bool animate);
    // Turns the seats so that the client sits where the skin wants him.
    bool applyClientSeatRotation(const Poker::CClientGameStateBase& state, bool animate);

    // Game sounds of the table.
    enum EGameSound : std::uint32_t {
        kSoundMoveCard = 2,
        kSoundMoveMoney = 3,
        kSoundCongratulation = 5,
        kSoundPotToPlayer = 9,
        kSoundChangeActive = 10,
    };

    // Stops a running scene animation and shows the step's final state.
    void finishAnimations(bool applyState);

    // --- services of the dialog of the same object ----------------------------------------
    virtual IPokerDialog* tablePokerDialog() const;
    // Runs the call after the current handler, only while the dialog lives.
    virtual void queueDialogCall(const std::function<void()>& call);
    virtual void reinitDialog();
    virtual void closeTableDialog(int result);
    virtual scl::CTimersHolder* tableTimers() const;
    // The open table window registered under the id, or null.
    virtual ITableDialogBase* findRegisteredTableDialog(const tvl::base::CStringUtf8& id) const;
    // The main lobby's orientation, else the screen's.
    virtual std::uint32_t defaultOrientation() const;
    // Whether the skin has the table node for the portrait layout.
    virtual bool hasPortraitTableNode() const;
    virtual bool isPhoneLayout() const { return false; }
    virtual bool hasXPhoneTableNode() const { return false; }
    virtual bool isFormMinimized() const;
    virtual bool isFormActive() const;
    std::uint32_t uiOrientation() const { return m_uiOrientation; }
    void setUiOrientation(std::uint32_t orientation) { m_uiOrientation = orientation; }
    // Portrait only where the skin has a portrait table; false when the
    // window already has the orientation. Lays the dialog out again.
    virtual bool ApplyDeviceOrientation(std::uint32_t orientation);
    // The device turned: followed only by the active window and while the
    // player has not locked the table orientation.
    virtual bool DeviceOrientationDidChange(std::uint32_t orientation);

    CGameDataHelperBase* gameDataHelper() const { return m_gameDataHelper.get(); }
    ITableGraphics* tableGraphics() const { return m_tableGraphicsData.get(); }
    ITableScene* tableScene() const { return m_tableScene.get(); }
    // For the back-end layer, which creates both while it loads the skin.
    void setTableGraphics(ITableGraphics* graphics) { m_tableGraphicsData.reset(graphics); }
    void setTableScene(ITableScene* scene) { m_tableScene.reset(scene); }

    // ==== the game state a step run applied =======================================================
    // Called by the step run once it has applied at least one stored step
    // to the drawing state, before onDrawingGameStateChanged. Empty here;
    // the common table window brings its child panels up to date.
    virtual void onGameStateApplied() {}
    // ==== end of the game state a step run applied ================================================
    // ==== the funds of a step ===================================================================
    // A stepped event's outcome (its money moved) is in the drawing state;
    // the windows follow it. Empty here.
    virtual void onPlayerFundsEvent(const Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event) {
        static_cast<void>(state);
        static_cast<void>(event);
    }
    // ==== end of the funds of a step ============================================================

protected:
    // A drawing state with another seat count than the window's layout: a
    // new helper now, the dialog laid out again after the current handler.
    void recreateHelperForSeatCount();
    // The running turn's time from the new drawing state, with the time bar
    // and its two timers; true when the time bar appeared or went.
    bool restartActionTime(const Poker::CClientGameStateBase& state);
    // Chinese poker: the client's rows and the open-face discarded cards
    // follow the new drawing state; the scene redraws unless it animates.
    void updateChineseCards(const Poker::CClientGameStateBase& state, bool animating);

    // The helper goes last: members are destroyed in reverse order.
    std::unique_ptr<CGameDataHelperBase> m_gameDataHelper;
    std::unique_ptr<ITableGraphics> m_tableGraphicsData;
    std::unique_ptr<ITableScene> m_tableScene;
    bool m_actionLabelsShown = false;
    // The window's own controls; the back-end layer creates and lays them
    // out, the base fills, shows and hides them. Each may lack a window.
    std::unique_ptr<scl::IButton> m_btnToggleOrientation;
    std::unique_ptr<scl::IButton> m_btnLeave;
    std::unique_ptr<scl::IStatic> m_lblHighCombination;
    std::unique_ptr<scl::IStatic> m_lblLowCombination;
    std::unique_ptr<scl::IInfoTip> m_infoTip;
    std::unique_ptr<scl::IStatic> m_lblCurHand;
    std::unique_ptr<scl::IStatic> m_lblCurHandVal;
    std::unique_ptr<scl::IHyperLink> m_lblPrevHand;
    std::unique_ptr<scl::IHyperLink> m_lblPrevHandVal;
    std::unique_ptr<scl::IStatic> m_lblCurTableId;
    std::unique_ptr<scl::IStatic> m_lblPauseInfo;
    std::unique_ptr<scl::IStatic> m_lblTableDuration;
    std::uint32_t m_uiOrientation = kLandscape;

private:
    mutable std::vector<std::unique_ptr<ITableLabel>> m_labelViews;
};

}  // namespace gui
}  // namespace Poker
