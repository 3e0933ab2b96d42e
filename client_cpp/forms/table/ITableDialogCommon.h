#pragma once

// The logic every live table window shares, whatever the game and whatever
// the back end: seating and standing up, the buy-in dialog's outcome, the
// re-entry question and the row of action buttons.
//
// The class is not a dialog itself. The concrete window derives from the
// table dialog base over a poker dialog and from this class; every service
// of the dialog, the form and the table base is reached by a cross-cast of
// the complete object (a failed cast is a build error of the window and
// stops the program). GUI thread only.

#include <QtCore/QPointer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "clientcore/NetworkClient.h"
#include "common/game/ClientGameStateBase.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/TableInfo.h"
#include "forms/table/TableCommonControls.h"
#include "gui/guipokerdialogsholder.h"
#include "gui/ui/iactionbutton.h"
#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"

class QKeySequence;
class QObject;

namespace tvl {
namespace base {
namespace logging {
class CLogger;
}
}  // namespace base
}  // namespace tvl

namespace Poker {
class CCurrencyExchangeRateInfo;
class CMessage;

namespace cdm {
class CClientDataModel;
class CNotification;
}  // namespace cdm
namespace scl {
class CTimer;
class CTimersHolder;
class ICheckBox;
class IForm;
class IMenu;
class IWindow;
}
namespace gui {
struct CTableHotKeys;
class ITableDialogBase;
class IPokerDialog;
class CGameDataHelperBase;
}  // namespace gui

namespace forms {

// The logger of the common table window, "Client.TableCommon".
tvl::base::logging::CLogger& tableCommonLogger();

// The server's answer to the buy-in range request, in the table's money
// units; a negative maximum means none.
struct CTableBuyInRange {
    std::int64_t minBuyIn = 0;
    std::int64_t maxBuyIn = -1;
};

// What the window needs of its buy-in (seat-cash) dialog once it closes.
// The dialog itself is a poker dialog of its own; its creator may give none
// while the form does not exist.
class ISeatCashDialog {
public:
    virtual ~ISeatCashDialog() = default;
    virtual std::int64_t chosenAmount() const = 0;
    virtual bool useCurrencyConversion() const = 0;
    virtual std::uint32_t sourceCurrencyId() const = 0;
    virtual std::int64_t acceptedExchangeRate() const = 0;
    virtual std::uint32_t acceptedPrecision() const = 0;
    virtual bool autoRebuyChecked() const = 0;
    virtual std::int64_t autoRebuyMinLimitInBb() const = 0;
    virtual std::int64_t autoRebuyAmountInBb() const = 0;
};

// What the window needs of its return-cash dialog once it closes.
class ISeatReturnCashDialog {
public:
    virtual ~ISeatReturnCashDialog() = default;
    virtual std::int64_t returnAmount() const = 0;
    virtual bool stayAtTable() const = 0;
};

class ITableDialogCommon : public gui::CPokerDialogsHolder, public cc::INetworkClientEvents {
public:
    // Table flags (bits of the table record) that the common window reads.
    enum ETableFlag : std::uint32_t {
        kTableFlagPassword = 0x1,       // P
        kTableFlagStraddle = 0x20,      // S
        kTableFlagFast = 0x100,         // F
        kTableFlagReturnMoney = 0x400,  // bit 10: money may go back
        kTableFlagTimeBased = 0x200000, // T
        kTableFlagOtherAvatarsOff = 0x40, // bit 6: other players' avatars, notes and colours are off
    };
    // Commands of the player context menu.
    enum EMenuCommand : int {
        kCmdBacklight = 41696,
        kCmdBacklightDisable = 41697,
        kCmdBacklightFirst = 42101,  // to 42112, one per colour
        kCmdBacklightChoose = 41707,
        kCmdHideAvatar = 41695,
        kCmdPlayerNote = 41676,
        kCmdHidePopupChat = 41708,
        kCmdDisableDealerChat = 40174,
        kCmdBlockChat = 41709,
        kCmdReportChat = 41710,
        kCmdAutoStraddle = 41714,
        kCmdGetMoney = 41673,
        kCmdReturnMoney = 41713,
        kCmdRebuy = 41674,
        kCmdRebuy2x = 41720,
        kCmdChangeAvatar = 41675,
        kCmdSitOutNextBbAll = 41711,
        kCmdSitOutAll = 41682,
        kCmdSitInAll = 41683,
        kCmdSitDownHere = 41678,
        kCmdFavoriteSeat = 41679,
        kCmdReplay = 41677,
        kCmdAnimation = 40103,
        kCmdSound = 40104,
        kCmdBetAmounts = 40112,
        kCmdAutoOpenTable = 40117,
        kCmdBetOnEnter = 40145,
        kCmdCountAndExit = 41722,
    };
    static constexpr int kBacklightColours = 12;
    // Player commands of the sit-out check box.
    static constexpr std::int32_t kCommandSitOutNextHand = 47;
    static constexpr std::int32_t kCommandCancelSitOut = 48;
    static constexpr int kBackButtonId = 11613;
    static constexpr std::uint32_t kAttentionSound = 8;
    static constexpr unsigned kReportCoolDownMs = 300000;
    // Timers of the window (see onTableTimerFired).
    enum ETimer : int {
        kTimerTableState = 1079,
        kTimerBlindsAnnouncement = 1081,
        kTimerTimeBank = 1082,
        kTimerPlayTime = 1083,
        kTimerDealerChat = 6354,
        kTimerTournamentTexts = 9079,
        kTimerPopupInfo = 9080,
        kTimerRebuyInfo = 9081,
        kTimerNotes = 9083,
        kTimerChatBubbleFirst = 9085,  // to 9094, by drawn seat
        kTimerSeatEmojiFirst = 9095,   // to 9104, by server seat
        kTimerTableClosed = 10080,
    };
    // The report cool-down of a seat runs on timer kReportTimerBase + seat.
    static constexpr int kReportTimerBase = 10001;
    // Seat flags of the seat records.
    enum ESeatFlag : std::uint32_t {
        kSeatFlagAway = 0x1,       // A
        kSeatFlagReserved = 0x80,  // R
        kSeatFlagT = 0x100,        // T
    };
    // Message types whose pending requests the window checks.
    enum ERequestType : std::int32_t {
        kRequestSitDown = 11,
        kRequestReserveSeat = 162,
        kRequestStandUp = 227,
        kRequestPlayEx = 307,
        kRequestReturnFromAway = 17,
        kRequestRebuy = 176,
        kRequestPlayerInTournamentStatus = 181,
    };

    // --- the controls of the common window --------------------------------------------------
    // Every table window owns these; the window template makes each one for
    // its back end and binds it to its skin node on every skin load. A
    // control whose node is missing still exists, without a native window.
    // The sit-out box and the wait-list controls are owned by the members
    // with the suffix "Control" and reached through the plain pointers of the
    // same name below.
    std::unique_ptr<scl::IMenu> m_popupMenu;
    std::unique_ptr<scl::IButton> m_btnGoto;
    std::unique_ptr<scl::IButton> m_btnHome;
    std::unique_ptr<scl::IButton> m_btnBack;
    std::unique_ptr<scl::IButton> m_btnBackAnywhere;
    std::unique_ptr<scl::IButton> m_btnStandUp;
    std::unique_ptr<scl::IButton> m_btnConfirmPlaying;
    std::unique_ptr<scl::IButton> m_btnTakeRandomSeat;
    std::unique_ptr<scl::IButton> m_btnSitOut;
    std::unique_ptr<scl::IButton> m_btnMenu;
    std::unique_ptr<scl::IButton> m_btnSettings;
    std::unique_ptr<scl::IButton> m_btnAccount;
    std::unique_ptr<scl::IButton> m_btnWallet;
    std::unique_ptr<scl::IButton> m_btnTournamentInfo;
    std::unique_ptr<scl::IButton> m_btnTableInfo;
    std::unique_ptr<scl::IButton> m_btnCasino;
    std::unique_ptr<scl::IButton> m_btnExpandChat;
    std::unique_ptr<scl::IButton> m_btnExpandChatWithIndicator;
    std::unique_ptr<scl::IButton> m_btnExpandLobbyChat;
    std::unique_ptr<scl::IButton> m_btnExpandTableChat;
    std::unique_ptr<scl::IButton> m_btnRabbitHunting;
    std::unique_ptr<scl::IButton> m_btnReturnPoints;
    std::unique_ptr<scl::IButton> m_btnAddMoney;
    std::unique_ptr<scl::IButton> m_btnReplay;
    std::unique_ptr<scl::IButton> m_btnResumeClub;
    std::unique_ptr<scl::IStatic> m_lblLobbyChatUnread;
    std::unique_ptr<scl::IStatic> m_lblTableChatUnread;
    std::unique_ptr<scl::IRichEdit> m_reLobbyChat;
    std::unique_ptr<scl::IRichEdit> m_reChatEdit;
    std::unique_ptr<scl::IButton> m_btnEmoticons;
    std::unique_ptr<scl::ICheckBox> m_chkDealerChat;
    std::unique_ptr<scl::IButton> m_btnSpecialChatFeatures;
    std::unique_ptr<scl::IButton> m_btnSpecialChatFeaturesSeatedOnly;
    std::unique_ptr<scl::IRichEdit> m_reNotes;
    std::unique_ptr<scl::IComboBox> m_cmbPlayers;
    std::unique_ptr<scl::IRichEdit> m_reStatistics;
    std::unique_ptr<scl::ITouchedListView> m_lvStatistics;
    std::unique_ptr<scl::IButton> m_btnResetStat;
    std::unique_ptr<scl::IRichEdit> m_reInfo;
    std::unique_ptr<CTableLayoutMenuContainer> m_layoutMenuContainer;
    std::unique_ptr<scl::IButton> m_btnRebuyAddon1;
    std::unique_ptr<scl::IButton> m_btnRebuyAddon2;
    std::unique_ptr<scl::IButton> m_btnRebuyAddon3;
    std::unique_ptr<scl::ICheckBox> m_chkSitOutControl;
    std::unique_ptr<scl::IStatic> m_stHintSitDown;
    std::unique_ptr<scl::IStatic> m_stUserBalance;
    std::unique_ptr<scl::IStatic> m_stLevelTitle;
    std::unique_ptr<scl::IStatic> m_stLevel;
    std::unique_ptr<scl::IStatic> m_stCurBlindTitle;
    std::unique_ptr<scl::IStatic> m_stCurBlind;
    std::unique_ptr<scl::IStatic> m_stNextBlindTitle;
    std::unique_ptr<scl::IStatic> m_stNextBlind;
    std::unique_ptr<scl::IStatic> m_stLevelTimeTitle;
    std::unique_ptr<scl::IStatic> m_stLevelTime;
    std::unique_ptr<scl::IStatic> m_stBreakTimeTitle;
    std::unique_ptr<scl::IStatic> m_stBreakTime;
    std::unique_ptr<scl::IStatic> m_stTournamentPlayersNumTitle;
    std::unique_ptr<scl::IStatic> m_stTournamentPlayersNum;
    std::unique_ptr<scl::IStatic> m_stPlayTime;
    std::unique_ptr<scl::IStatic> m_stLateRegistrationTime;
    std::unique_ptr<scl::IStatic> m_stPopupInfo;
    std::unique_ptr<scl::IButton> m_btnTabChat;
    std::unique_ptr<scl::IButton> m_btnTabNotes;
    std::unique_ptr<scl::IButton> m_btnTabStat;
    std::unique_ptr<scl::IButton> m_btnTabInfo;
    std::unique_ptr<scl::IButton> m_btnJoinWaitListControl;
    std::unique_ptr<scl::IButton> m_btnLeaveWaitListControl;
    std::unique_ptr<scl::IStatic> m_lblWaitListStateControl;
    std::unique_ptr<scl::ICheckBox> m_chkAutoRebuy;
    std::unique_ptr<scl::ICheckBox> m_chkAutoRebuy2x;
    std::unique_ptr<scl::ICheckBox> m_chkAutoAddon;
    std::unique_ptr<scl::IStatic> m_lblRebuyTimerTitle;
    std::unique_ptr<scl::IStatic> m_lblRebuyTimer;
    std::unique_ptr<scl::IStatic> m_lblRebuyNumberTitle;
    std::unique_ptr<scl::IStatic> m_lblRebuyNumber;
    std::unique_ptr<scl::ICheckBox> m_chkSound;
    std::unique_ptr<scl::ICheckBox> m_chkSharePrize;
    std::unique_ptr<scl::IStatic> m_lblSharePrizeComment;
    std::unique_ptr<scl::IStatic> m_lblSharePrize;
    std::unique_ptr<scl::IStatic> m_lblReadyToSharePrizeComment;
    std::unique_ptr<scl::IStatic> m_lblReadyToSharePrize;
    std::unique_ptr<scl::ICheckBox> m_chkSharedPrizeNone;
    std::unique_ptr<scl::ICheckBox> m_chkSharedPrizeEqual;
    std::unique_ptr<scl::ICheckBox> m_chkSharedPrizeStake;
    std::unique_ptr<scl::ICheckBox> m_chkSharedPrizeIcm;
    std::unique_ptr<scl::IButton> m_btnTableSkins;
    std::unique_ptr<scl::IStatic> m_stClubAutoResumeTitle;
    std::unique_ptr<scl::IStatic> m_stConnectionState;
    std::unique_ptr<scl::IButton> m_btnAuthorizedToBuyIn;
    std::unique_ptr<scl::IStatic> m_lblAuthorizedToBuyInNotice;
    std::unique_ptr<scl::IStatic> m_lblPrizePool;
    std::unique_ptr<scl::IButton> m_btnGameResults;
    std::unique_ptr<scl::IButton> m_btnRealTimeResults;
    std::unique_ptr<scl::ICheckBox> m_chkInsurance;
    std::unique_ptr<utils::LobbyChatProcessor> m_lobbyChatProcessor;
    std::unique_ptr<scl::IButton> m_btnRebuyThreshold;
    std::unique_ptr<scl::IButton> m_btnShowMiniGames;
    std::unique_ptr<scl::IButton> m_btnHideMiniGames;
    std::unique_ptr<scl::IButton> m_btnCombinationsHelp;
    std::unique_ptr<scl::IButton> m_btnWaitingList;
    // Hears the check boxes, rich edits and combo boxes above.
    std::unique_ptr<CTableControlSinks> m_controlSinks;
    // The side tabs (chat, notes, statistics, information), filled at the
    // first skin load, and the chat tabs (lobby chat, table chat), refilled
    // at every load.
    scl::CButtonsGroup m_tabButtons;
    scl::CButtonsGroup m_chatTabButtons;
    // The pictures of the bank-up characters, by character.
    std::map<tvl::base::CStringUtf8, scl::CImage> m_bankUpCharImages;
    // The skin node of the emoticon pictures of the lobby chat view and of
    // the chat input.
    tvl::base::CStringUtf8 m_lobbyChatEmoticonNode;
    tvl::base::CStringUtf8 m_chatEditEmoticonNode;
    // How the action panel shares the window (attributes of the table form).
    bool m_hideCheckBoxesOnAction = false;
    bool m_hideTabsOnAction = false;
    // Whether the skin has the table chat selector panel for the window's
    // orientation and layout.
    bool m_hasTableChatSelector = false;
    // A command of the window's buttons, links or menus (see
    // runTableCommand); true when the window carried it out itself, false to
    // leave it to the common part.
    virtual bool onTableCommand(ETableCommand command, std::uint64_t value) {
        static_cast<void>(command);
        static_cast<void>(value);
        return false;
    }
    // A notification routed to one of the window's handlers (see
    // findTableNotificationHandler); true when the window handled it here,
    // false to leave it to the window template.
    virtual bool onTableNotification(ETableNotification handler, const cdm::CNotification& notification) {
        static_cast<void>(handler);
        static_cast<void>(notification);
        return false;
    }
    // The chat input gets the focus when the window is next activated.
    scl::IWindow* m_focusTarget = nullptr;
    // The last connection event the window handled was a connection, or a
    // disconnection; and the current disconnection has been reported.
    bool m_tableConnected = false;
    bool m_tableDisconnected = false;
    bool m_disconnectReported = false;
    // How many full passes over the common controls ran (one per 500 ms at
    // most).
    std::uint64_t m_controlPassCount = 0;
    // When the last seat reservation of the window was answered, and the
    // last buy-in range: how long the server keeps it and when it came
    // (UTC, "YYYY-MM-DD HH:MM:SS").
    tvl::base::CStringUtf8 m_seatReservedAt{tvl::base::CStringUtf8::inlineLiteral("0000-00-00 00:00:00")};
    std::uint32_t m_buyInRangeValidSeconds = 0;
    tvl::base::CStringUtf8 m_buyInRangeReceivedAt;
    // A table hot key: the key, its modifiers and text, its virtual-key
    // code, the player's hot-key settings and the composed shortcut; true
    // when the window acted on it. The poker and rummy windows act.
    virtual bool onHotKey(int key, unsigned modifiers, const tvl::base::CStringUtf8& text, int virtualKey,
                          const gui::CTableHotKeys& settings, const QKeySequence& sequence) {
        static_cast<void>(key);
        static_cast<void>(modifiers);
        static_cast<void>(text);
        static_cast<void>(virtualKey);
        static_cast<void>(settings);
        static_cast<void>(sequence);
        return false;
    }
    // What the sinks hand over while the common part has no handler of the
    // control's interface of its own.
    virtual void onCommonCheckBoxClicked(scl::ICheckBox* checkBox) { static_cast<void>(checkBox); }
    virtual void onCommonRichEditChanged(scl::IRichEdit* edit) { static_cast<void>(edit); }
    virtual void onCommonComboBoxChanged(scl::IComboBox* comboBox, int index) {
        static_cast<void>(comboBox);
        static_cast<void>(index);
    }
    using TAnswer = std::function<void(int result)>;
    // Results of a message box or child dialog that mean accepted.
    static bool isAccepted(int result) { return result == 1 || result == 5; }
    static constexpr int kCloseResult = 7;
    static constexpr std::uint64_t kNoSeat = 255;

    explicit ITableDialogCommon(const Poker::CTableInfoPermanent& table);
    ~ITableDialogCommon() override;
    ITableDialogCommon(const ITableDialogCommon&) = delete;
    ITableDialogCommon& operator=(const ITableDialogCommon&) = delete;

    // --- virtual operations, in the class's order -----------------------------------------
    void unregisterPokerDialog(gui::IPokerDialog* dialog, const tvl::base::CStringUtf8& id, int result) override;
    virtual tvl::base::CStringUtf8 getLeaveConfirmationText(gui::IPokerDialog* parent);
    virtual void setSitOutNextHand(bool sitOut);
    virtual void cancelSitOut();
    virtual void onSeatStateChanged() {}
    virtual void onCardSelected(bool end, const scl::CPoint& point);
    virtual void updatePreActionControls() = 0;
    virtual bool isActionPanelVisible() = 0;
    virtual void onActionTimer() = 0;
    virtual void checkForReentry();
    virtual void checkSeatReconnect();
    virtual void updateChildPanels();
    virtual void updatePlayerContextMenu(const scl::CPoint& point);
    virtual void updateBetControls() = 0;
    virtual void updateActionButtons(bool silent);
    virtual void updateStakeControls() = 0;
    // The side tabs belong to the side-panel part of the window; nothing here.
    virtual void selectSideTab(int controlId) { static_cast<void>(controlId); }
    virtual void sendSitDownRequest(bool useCurrencyConversion, const Poker::CCurrencyExchangeRateInfo& rate,
                                    std::uint32_t entryCount, std::int64_t amount,
                                    const tvl::base::CStringUtf8& password, bool returnAfterLeave);
    virtual bool isHandRunning();
    virtual bool isTournamentRunning();
    // The player commands sent with sit-down and re-connection requests.
    virtual std::vector<std::uint32_t> getChildPanels() { return {}; }
    virtual bool isQuietActionButton(gui::IActionButton* button) {
        static_cast<void>(button);
        return false;
    }
    // The first seat kept for the player, else the first free one.
    virtual void takeRandomSeatButtonClicked(int attempt);
    virtual void showBuyInForSeat(std::uint64_t seat) = 0;
    virtual void requestSitDown() = 0;
    virtual void showActionControls(int mode) = 0;
    virtual void onChildPanelEvent(int event) = 0;

    // --- calls of the application manager ------------------------------------------------
    // Keep the text, then show the end-of-tournament message.
    void showTournamentEndWithPrize(const tvl::base::CStringUtf8& text, bool proposeRematch);
    void showTournamentEndWithoutPrize(const tvl::base::CStringUtf8& text, bool proposeRematch);
    virtual void showTournamentEndWithPrizeMessage(bool proposeRematch) { static_cast<void>(proposeRematch); }
    virtual void showTournamentEndWOPrizeMessage(bool proposeRematch) { static_cast<void>(proposeRematch); }
    // The window now serves another entry of the player in the tournament.
    void bindTournamentEntry(std::uint32_t entryIdx);
    void setKeepSubscription(bool keep) { m_keepSubscription = keep; }

    // --- taking a seat -------------------------------------------------------------------
    // 255 asks for any free seat; force skips the checks of a given seat.
    void takeSeat(std::uint64_t seat, bool force);
    void showSitDownDialog(const CTableBuyInRange& range, bool returnAfterLeave);
    void sitDownWithBuyIn(std::int64_t amount, bool returnAfterLeave, const tvl::base::CStringUtf8& password);
    void showReentryDlg();
    void standUpFromTable(char leaveMethod);
    // The automatic buy-in: the larger of the range minimum and the
    // option's big blinds, lowered to a range maximum that is not negative.
    static std::int64_t autoBuyInAmount(const CTableBuyInRange& range, std::int64_t bigBlinds,
                                        std::int64_t bigBlind);
    // Hours, minutes and seconds without leading zero groups and without a
    // leading zero ("1:30", "45", "1:00:05").
    static tvl::base::CStringUtf8 formatCallTime(std::uint64_t seconds);
    bool isCallTimeTable() const;
    bool canAddMoney();
    bool canReturnMoney();
    bool isClientAway();

    // --- the player context menu and sitting out -----------------------------------------
    // Empties the menu and fills it for this table; once, at skin load.
    void buildPlayerContextMenu();
    bool isSitOutNextHandChecked();
    // --- seat and wait-list buttons ------------------------------------------------------
    // Back from away; the back-anywhere button returns on every table.
    virtual void backButtonClicked(int controlId);
    virtual void sitDownButtonClicked(std::uint64_t seat);
    virtual void standUpButtonClicked(char leaveMethod);
    virtual void joinWaitListButtonClicked();
    virtual void leaveWaitList();
    void joinWaitList(const tvl::base::CStringUtf8& password);
    virtual bool isLoggedIn();
    // Asks the application manager for a log-in; again runs after a
    // successful one.
    virtual void requestLogin(const std::function<void()>& again) { static_cast<void>(again); }
    virtual void sitInOnAllTablesMenuItemClicked() {}
    virtual bool isStandUpButtonEnabled() { return true; }
    void forceControlsUpdate();
    static constexpr int kBackAnywhereButtonId = 11724;
    static constexpr int kRandomSeatAttempts = 100;
    // The server seat drawn at a point of the window, 255 for none.
    virtual std::uint64_t seatAtPoint(const scl::CPoint& point);
    virtual std::uint64_t unmapSeat(std::uint64_t drawnSeat);
    // The drawn seat the skin fixes for the client, negative for none.
    virtual std::int32_t fixedClientSeat();
    virtual bool hasCommonText(const tvl::base::CStringUtf8& key);
    virtual bool isPlayerPopupChatEnabled() { return false; }
    virtual bool isFeatureSupported(int feature) {
        static_cast<void>(feature);
        return false;
    }
    virtual bool isFavoriteSeat(std::uint64_t drawnSeat) {
        static_cast<void>(drawnSeat);
        return false;
    }
    virtual bool isReportCoolDownRunning(std::uint64_t seat);

    // --- timers ----------------------------------------------------------------------------
    // A fired timer of the window; true when it is handled here alone, false
    // when the table base is to see it as well (or it is none of these).
    virtual bool onTableTimerFired(scl::CTimer* timer);
    // The time-bank button's countdown; false when the button is gone.
    bool updateTimeBankCountdown();
    void onPlayTimeTimer();
    // Seconds of play left at a time-limited table.
    virtual std::int64_t playTimeRemainingSeconds();
    virtual tvl::base::CStringUtf8 playTimeToEndText();
    virtual scl::CTimersHolder* commonTimers();
    virtual void startCommonTimer(int id, unsigned milliseconds, bool repeat);
    void stopCommonTimer(int id);
    // What the side panels, the chat areas and the tournament texts do on
    // their timers; those parts of the window supply them.
    virtual void showSystemChatMessage(const tvl::base::CStringUtf8& text) { static_cast<void>(text); }
    virtual void hideDealerChatPopup() { stopCommonTimer(kTimerDealerChat); }
    virtual void updateTournamentTexts() {}
    virtual void showPopupInfo(const tvl::base::CStringUtf8& text, unsigned milliseconds) {
        static_cast<void>(text);
        static_cast<void>(milliseconds);
    }
    virtual void hidePopupInfo() { stopCommonTimer(kTimerPopupInfo); }
    virtual void savePlayerNote() { stopCommonTimer(kTimerNotes); }
    virtual void hidePlayerChatPopup(int timerId, std::uint64_t drawnSeat) {
        static_cast<void>(drawnSeat);
        stopCommonTimer(timerId);
    }
    virtual void hideSeatEmoji(int timerId, std::uint64_t seat) {
        static_cast<void>(seat);
        stopCommonTimer(timerId);
    }
    // Closes the first open message box of the window; false when none is open.
    virtual bool closeFirstMessageBox() { return false; }

    // --- tournament rebuys and blinds ---------------------------------------------------------
    // Fills in the missing blind levels of a tournament table's game data.
    void updateTournamentBlinds(bool force);
    // Brings the window forward once when the chips are gone and a rebuy is
    // allowed; re-armed by the rebuy controls.
    virtual void checkRebuyPrompt();
    // The game data's rebuy test and the auto-rebuy boxes (either checked).
    virtual bool isRebuyAllowed() { return false; }
    virtual bool isAutoRebuyChecked() { return false; }
    // The table's blind-structure letter ('D': the levels are not completed).
    virtual char blindStructureLetter() { return '_'; }

    // --- tournament and wait-list texts -----------------------------------------------------
    // A level's stakes as the text rules of the tournament texts show them;
    // the amounts come formatted as tournament chips.
    struct SLevelStakes {
        std::int32_t gameType = 0;
        char anteType = '_';
        bool hasAnte = false;
        tvl::base::CStringUtf8 unit;   // the unit text of Chinese poker
        tvl::base::CStringUtf8 first;  // the one amount of an ante-only game
        tvl::base::CStringUtf8 smallBlind;
        tvl::base::CStringUtf8 bigBlind;
        tvl::base::CStringUtf8 ante;
    };
    tvl::base::CStringUtf8 levelStakesText(const SLevelStakes& level);
    // Within the last five minutes, and not after either other countdown
    // (a limit of 0 is none).
    static bool isCountdownShown(std::int64_t left, std::int64_t limitA, std::int64_t limitB);
    // The period in place of "%1", or after the text when it has none.
    static tvl::base::CStringUtf8 countdownText(const tvl::base::CStringUtf8& format,
                                                const tvl::base::CStringUtf8& period);
    // The player's place on the wait list, in its label while it shows.
    void updateWaitListState();
    enum class EWaitListControl { label, join, leave };
    virtual bool isWaitListControlShown(EWaitListControl control);
    virtual void setWaitListLabel(const tvl::base::CStringUtf8& text);
    virtual std::uint32_t ownPlayerId();
    virtual void onSitOut() {}

    // --- server messages of the table -----------------------------------------------------
    // Each handler takes only what is addressed to this table and entry.
    virtual void handleTableEventMessage(const Poker::CMessage& message);
    virtual void handleTableClosedMessage();
    virtual void onServerTextMessage(const Poker::CMessage& message);
    virtual void onChatMessage(const Poker::CMessage& message);
    enum class EBoxKind { information, warning };
    // A non-blocking box; done (may be empty) gets the result.
    virtual void showServerBox(EBoxKind kind, const tvl::base::CStringUtf8& text,
                                const tvl::base::CStringUtf8& caption, const TAnswer& done);
    virtual void playTableSound(std::uint32_t sound);
    virtual void bringToFrontForServer();
    virtual void closeAllMessageBoxes() {
        while (closeFirstMessageBox()) {
        }
    }
    void closeWindowAfterBox();
    static constexpr std::uint32_t kSoundTableWarning1 = 6;
    static constexpr std::uint32_t kSoundTableWarning2 = 7;
    static constexpr std::uint32_t kSoundGameChange = 11;
    // What the chat areas, the scene and the application manager do with a
    // message; those parts of the window supply them.
    virtual void onLobbyChatMessage() {}
    virtual bool showSeatEmoji(const Poker::CChatMessageInfo& record) {
        static_cast<void>(record);
        return false;
    }
    virtual bool isLobbyChatTabPushed() { return false; }
    virtual bool isPlayerChatBlocked(std::uint32_t playerId) {
        static_cast<void>(playerId);
        return false;
    }
    virtual void showChatLine(const Poker::CChatMessageInfo& record, bool history) {
        static_cast<void>(record);
        static_cast<void>(history);
    }
    virtual void updateUnreadChatLabels() {}
    virtual void showBountyMessageBox(const tvl::base::CStringUtf8& text) { static_cast<void>(text); }
    virtual void showTournamentShoutoutRoundEndAsWinner() {}
    // The application manager learns that the table's play-time limit closed it.
    virtual void postPlayTimeLimitNotification(std::uint32_t tableId) { static_cast<void>(tableId); }

    // --- the chat log and the chat report ------------------------------------------------
    // A player's chat line of this table (author not 0) joins the log, which
    // keeps only the lines a report may carry.
    void addChatLogLine(const Poker::CChatMessageInfo& record);
    // The logged lines younger than the age limit, newest first, one a line.
    tvl::base::CStringUtf8 formatChatLog();
    std::size_t chatLogSize() const { return m_chatLog.size(); }
    // Posts the report about the player at the seat; 255 does nothing.
    void reportPlayerChat(std::uint64_t seat);
    void networkRequestComplete(cc::CNetworkClient* client, const cc::CNetworkRequest* request, bool succeeded,
                                const tvl::base::CStringUtf8& text) override;
    // The window closes: running reports end without a word.
    void cancelChatReports();
    virtual std::chrono::system_clock::time_point chatClock();
    virtual std::uint32_t chatHistoryLastSeconds();
    // "%1" the line's time, "%2" its author, "%3" the text.
    virtual tvl::base::CStringUtf8 chatHistoryFormat() { return m_chatHistoryFormat; }
    virtual tvl::base::CStringUtf8 supportMessageUrl();
    virtual bool isTrustedReportUrl(const tvl::base::CStringUtf8& url);
    virtual tvl::base::CStringUtf8 webAuthText();
    virtual tvl::base::CStringUtf8 reportingPlayerName();
    virtual cc::CNetworkClient* reportNetworkClient();
    virtual void setBusyCursor(bool busy);
    virtual void showTableInformation(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption);
    void startReportCoolDown(std::uint64_t seat, bool start);

    // --- action buttons -------------------------------------------------------------------
    void packActionButtons();
    // Turns the button's keys into actions; an unknown key throws
    // tvl::base::EInvalidArgument.
    void addActionButtonKeys(gui::IActionButton& button);
    static bool isBettingAction(PlayerAction action);
    tvl::base::CStringUtf8 formatTimeBankText(int seconds);
    // Fills a time-bank caption: "%1"/"%2" or "%d"-style integer fields take
    // the values in order, "%%" is a percent sign; nothing else of the text
    // is interpreted. With two or more "%" the values are the minutes and
    // the seconds (two digits), else the seconds.
    static tvl::base::CStringUtf8 fillTimeBankFormat(const tvl::base::CStringUtf8& format, int seconds);
    // Pulls an amount that misses its range by less than the smallest shown
    // unit of the table's money back into it.
    bool snapAmountToRange(std::int64_t& amount, std::int64_t minimum, std::int64_t maximum);
    // The smallest amount the table's money shows, in its units.
    virtual std::int64_t smallestShownAmount() { return 1; }

    // --- the back end's view of an action button ------------------------------------------
    // Defaults reach the button's toolkit window; a window built without
    // one (tests, a back end still missing) supplies its own.
    virtual bool isActionButtonHidden(gui::IActionButton& button);
    virtual void showActionButton(gui::IActionButton& button, bool shown);
    virtual tvl::base::CStringUtf8 actionButtonText(gui::IActionButton& button);
    virtual void setActionButtonText(gui::IActionButton& button, const tvl::base::CStringUtf8& text);
    virtual void clearActionButtonTag(gui::IActionButton& button);
    virtual scl::CPosition actionButtonSkinRect(gui::IActionButton& button);
    virtual scl::CPosition actionButtonRect(gui::IActionButton& button);
    virtual void moveActionButton(gui::IActionButton& button, const scl::CPosition& rect);
    virtual bool isFormEventProcessingSuspended();

    // --- services of the rest of the window -------------------------------------------------
    // Each default reaches the dialog, the form or the table base of the
    // same object.
    virtual void askTableQuestion(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                  const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText,
                                  const TAnswer& answer);
    virtual void showTableError(const tvl::base::CStringUtf8& text);
    virtual void requestTablePassword(const std::function<void(const tvl::base::CStringUtf8&)>& given);
    virtual void requestAttention(bool withSound);
    virtual void bringWindowToFront();
    // The window's text of a key.
    virtual tvl::base::CStringUtf8 commonText(const tvl::base::CStringUtf8& key);
    virtual tvl::base::CStringUtf8 windowCaption();
    // Opens the buy-in dialog over this window; null when the form does not
    // exist (the sit-down is then given up and the seat released).
    virtual gui::IPokerDialog* createSeatCashDialog(const CTableBuyInRange& range);
    // The automatic buy-in option of the table base: on, and its big blinds.
    virtual bool isAutoBuyInEnabled() { return false; }
    virtual std::int64_t autoBuyInBigBlinds() { return 0; }
    // Whether the player may re-enter the table's tournament now.
    virtual bool canReenterTournament(std::uint32_t tournamentId);
    // The pending tournament sit-down of the data model for this table and
    // entry; consumed when it names them.
    virtual bool takePendingTournamentSitDown(std::uint32_t tableId, std::uint32_t entryIdx);
    // The application manager's part of a tournament re-entry.
    virtual void reenterTournament() {}
    // Whether an amount of this table needs a currency conversion, with the
    // rate to offer.
    virtual bool needsCurrencyConversion(std::int64_t amount, Poker::CCurrencyExchangeRateInfo& rate) {
        static_cast<void>(amount);
        static_cast<void>(rate);
        return false;
    }
    // The table-closed handling held back while the re-entry question was open.
    virtual void handleTableClosed();
    // The payment club of a club table, 0 for none.
    virtual std::uint32_t paymentClubId() { return 0; }
    // The auto-rebuy settings handed over after a sit-down or an add-money.
    virtual void applyAutoRebuySettings(bool enabled, std::int64_t minLimitInBb, std::int64_t amountInBb);
    // The two seat-money buttons the window template creates; the defaults
    // have none.
    virtual void hideSeatMoneyButtons() {}
    // Runs the call after the current handler while the window lives.
    virtual void queueCall(const std::function<void()>& call);

    // --- cross-casts of the complete object ------------------------------------------------
    gui::ITableDialogBase* tableBase();
    gui::IPokerDialog* pokerDialog();
    scl::IForm* tableForm();
    cdm::CClientDataModel* dataModel();
    gui::CGameDataHelperBase* gameData();
    std::uint32_t tableId();
    std::uint32_t entryIdx();
    const Poker::CTableInfoPermanent& commonTableRecord();
    // The current game state of the data model, else the drawing state.
    bool readCurrentState(Poker::CClientGameStateBase& out);
    std::uint64_t requester();
    // A live dialog with a live window.
    virtual bool isWindowAlive();

    // --- members ---------------------------------------------------------------------------
    bool m_flag1 = false;
    bool m_flag2 = false;
    bool m_tableClosedHandled = false;
    bool m_flag4 = false;
    bool m_sideTabsInUse = false;
    int m_actionButtonPackingMode = 1;
    bool m_seatCashDialogOpen = false;
    bool m_returnCashDialogOpen = false;
    bool m_tournamentMessageShown = false;
    bool m_sittingDown = false;
    bool m_sitDownDialogPending = false;
    bool m_addonPromptArmed = true;
    bool m_rebuyPromptArmed = true;
    bool m_seatsRotated = false;
    std::uint64_t m_seatIndex = kNoSeat;
    QPointer<QObject> m_windowGuard;
    bool m_reentryQuestionOpen = false;
    bool m_tableClosedDuringReentry = false;
    std::uint32_t m_antiBotAttemptsLeft = 3;
    std::int64_t m_antiBotCheckTime = 0;
    bool m_rebuyTimerRunning = false;
    bool m_moneyRuleFlag1 = false;
    bool m_moneyRuleFlag2 = false;
    tvl::base::CStringUtf8 m_dateTimeText{tvl::base::CStringUtf8::inlineLiteral("0000-00-00 00:00:00")};
    int m_selectedCardIndex = -1;
    std::vector<std::unique_ptr<gui::IActionButton>> m_actionButtons;
    bool m_keepSubscription = false;
    char m_leaveMethod = 'C';
    bool m_closedByPlayTimeLimit = false;
    gui::IPokerDialog* m_seatCashDialog = nullptr;
    bool m_rabbitHuntingRequested = false;
    gui::IActionButton* m_timeBankButton = nullptr;
    tvl::base::CStringUtf8 m_prizeMessageText;
    tvl::base::CStringUtf8 m_noPrizeMessageText;
    std::uint32_t m_unreadTableChat = 0;
    // The wait-list controls "/label-wait-list-state", "/btn-join-wait-list"
    // and "/btn-leave-wait-list", filled by the window's skin loader.
    scl::IWindow* m_lblWaitListState = nullptr;
    scl::IWindow* m_btnJoinWaitList = nullptr;
    scl::IWindow* m_btnLeaveWaitList = nullptr;
    tvl::base::CStringUtf8 m_chatHistoryFormat{tvl::base::CStringUtf8::inlineLiteral("%1 %2: %3")};
    std::unique_ptr<scl::IMenu> m_playerContextMenu;
    scl::ICheckBox* m_chkSitOut = nullptr;
    bool m_sitOutNextHand = false;
    // Set by the request-failure handler when a sit-down was refused, and by
    // the sit-down button when the player asks explicitly.
    bool m_sitDownFailed = false;
    bool m_sitDownButtonPressed = false;

private:
    bool isMenuRowShown(int shown);
    void setSitOutBoxChecked(bool checked);
    void sitDownAfterReservation();
    // The flags and requests of a closed seat-cash or return-cash dialog.
    void onSeatCashDialogClosed(ISeatCashDialog& dialog, int result);
    void onReturnCashDialogClosed(ISeatReturnCashDialog& dialog, int result);
    std::uint32_t clientSeatFlags(const Poker::CClientGameStateBase& state) const;

    Poker::CTableInfoPermanent m_tableAtConstruction;
    struct SChatLogLine {
        std::chrono::system_clock::time_point at;
        Poker::CChatMessageInfo record;
    };
    std::deque<SChatLogLine> m_chatLog;
    void trimChatLog();
    std::map<const cc::CNetworkRequest*, std::uint64_t> m_reportRequests;
    QPointer<cc::CNetworkClient> m_reportClient;
    bool m_closing = false;
};

}  // namespace forms
}  // namespace Poker
