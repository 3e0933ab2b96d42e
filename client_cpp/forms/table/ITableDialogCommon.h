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

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "cdm/stores/TournamentExtraInfo.h"
#include "clientcore/NetworkClient.h"
#include "common/game/ClientGameStateBase.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/TableInfo.h"
#include "common/records/TablePlayerRecords.h"
#include "forms/table/TableCommonControls.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/guipokerdialogsholder.h"
#include "gui/ui/iactionbutton.h"
#include "scl/base/sclposition.h"
#include "scl/sclbuttonsgroup.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/icombobox.h"
#include "scl/ui/iedit.h"
#include "scl/ui/irichedit.h"
#include "forms/table/TableInfoTextBuilder.h"
#include "forms/table/TableStatProcessor.h"
#include "tvl/Core/StringUtf8.h"

class QColor;
class QKeySequence;
class QObject;
class QVariant;

namespace tvl {
namespace base {
namespace logging {
class CLogger;
}
}  // namespace base
}  // namespace tvl

namespace Poker {
class CCurrencyExchangeRateInfo;
class CTournamentInfoEx;
class CMessage;

namespace cdm {
class CClientDataModel;
class CNotification;
}  // namespace cdm
namespace scl {
class CTimer;
class CTimersHolder;
class ICheckBox;
class IComboBox;
class IControl;
class IRichEdit;
class IForm;
class IMenu;
class IWindow;
}
namespace gui {
class CGameOptionsHolder;
class IPokerPanel;
struct CTableHotKeys;
class ITableDialogBase;
class IPokerDialog;
class IPokerPanel;
class CGameDataHelperBase;
}  // namespace gui

namespace forms {

// The logger of the common table window, "Client.TableCommon".
tvl::base::logging::CLogger& tableCommonLogger();

// The server's answer to the buy-in range request, in the table's money
// units; a negative maximum means none.
struct CTableBuyInRange {
    CTableBuyInRange(std::int64_t minimum = 0, std::int64_t maximum = -1) : minBuyIn(minimum), maxBuyIn(maximum) {}
    std::int64_t minBuyIn = 0;
    std::int64_t maxBuyIn = -1;
    // How long the range holds (0: not in force at all) and when it came
    // (UTC, "YYYY-MM-DD HH:MM:SS"); read by the seat cash dialog.
    std::int32_t secondsRangeValid = 0;
    tvl::base::CStringUtf8 receivedAt;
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

// What the window needs of the panel it shows while the player is away.
class ITableSitOutPanel {
public:
    virtual ~ITableSitOutPanel() = default;
    // The panel's own query: it takes the place of the return button.
    virtual bool hidesReturnButton() = 0;
    virtual bool isPanelHidden() = 0;
    virtual void showPanel() = 0;
    // Stacked under the floating panels of the window.
    virtual void stackUnder(scl::IWindow* window) = 0;

    // --- the panel of the program (TableSitOutPanel.h) ---
    // The seconds the server still grants the away seat; set before the
    // panel is laid out and carried over when the skin is loaded again.
    virtual std::uint32_t getTimeLeft() const { return 0; }
    virtual void setTimeLeft(std::uint32_t seconds) { static_cast<void>(seconds); }
    // The panel for the window's back end (0 widgets, 1 Qt Quick); null for
    // any other kind. The caller owns it until it hands it to the window's
    // panel creation.
    static ITableSitOutPanel* create(int uiKind, cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                     ITableDialogCommon* tableDialog);
};

class ITableDialogCommon : public gui::CPokerDialogsHolder,
                           public scl::ICheckBoxEvents,
                           public scl::IEditEvents,
                           public scl::IRichEditEvents,
                           public scl::IComboBoxEvents,
                           public cc::INetworkClientEvents {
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
    // Shows the controls of a side tab (-1: the pushed one) and hides the others'.
    virtual void selectSideTab(int controlId);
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
    virtual void showTournamentEndWithPrizeMessage(bool proposeRematch);
    virtual void showTournamentEndWOPrizeMessage(bool proposeRematch);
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
    virtual void requestLogin(const std::function<void()>& again);
    virtual void sitInOnAllTablesMenuItemClicked();
    virtual bool isStandUpButtonEnabled() { return true; }
    void forceControlsUpdate();
    static constexpr int kBackAnywhereButtonId = 11724;
    static constexpr int kRandomSeatAttempts = 100;
    // The server seat drawn at a point of the window, 255 for none.
    virtual std::uint64_t seatAtPoint(const scl::CPoint& point);
    virtual std::uint64_t unmapSeat(std::uint64_t drawnSeat);
    // The drawn seat of a server seat (the seat rotation of the graphics).
    virtual std::uint64_t mapSeat(std::uint64_t seat);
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
    virtual void stopCommonTimer(int id);
    // What the pop-ups and the tournament texts do on their timers.
    virtual void showSystemChatMessage(const tvl::base::CStringUtf8& text);
    virtual void hideDealerChatPopup();
    // The level, blinds, clocks and player counts of a tournament table.
    virtual void updateTournamentTexts();
    // The pop-up information line for a while (0: until hidden), with
    // nothing remembered.
    virtual void showPopupInfo(const tvl::base::CStringUtf8& text, unsigned milliseconds) {
        showPopupInfo(text, milliseconds, tvl::base::CStringUtf8());
    }
    // The same, remembering a text that a later hidePopupInfo must name.
    virtual void showPopupInfo(const tvl::base::CStringUtf8& text, unsigned milliseconds,
                               const tvl::base::CStringUtf8& remembered);
    // Hides the line when it shows the remembered text, or any text when
    // the given one is empty.
    virtual void hidePopupInfo(const tvl::base::CStringUtf8& text = tvl::base::CStringUtf8());
    virtual void savePlayerNote() { stopCommonTimer(kTimerNotes); }
    virtual void hidePlayerChatPopup(int timerId, std::uint64_t drawnSeat);
    virtual void hideSeatEmoji(int timerId, std::uint64_t seat);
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
    // A lobby-wide chat line: read at once while the lobby chat shows.
    virtual void onLobbyChatMessage();
    // The lobby chat view takes the new lines.
    virtual void updateLobbyChatMessages();
    virtual bool showSeatEmoji(const Poker::CChatMessageInfo& record) {
        static_cast<void>(record);
        return false;
    }
    virtual bool isLobbyChatTabPushed();
    virtual bool isPlayerChatBlocked(std::uint32_t playerId);
    virtual void showChatLine(const Poker::CChatMessageInfo& record, bool history) {
        static_cast<void>(record);
        static_cast<void>(history);
    }
    virtual void updateUnreadChatLabels();
    virtual void showBountyMessageBox(const tvl::base::CStringUtf8& text) { static_cast<void>(text); }
    virtual void showTournamentShoutoutRoundEndAsWinner();
    // The application manager learns that the table's play-time limit closed it.
    virtual void postPlayTimeLimitNotification(std::uint32_t tableId);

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
    virtual void reenterTournament() { registerNextEntry(); }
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

    // --- side tabs, chat areas and pop-ups ------------------------------------------------
    static constexpr int kTabChat = 11648;
    static constexpr int kTabNotes = 11718;
    static constexpr int kTabStat = 11649;
    static constexpr int kTabInfo = 11654;
    static constexpr int kChatTabTable = 11765;
    static constexpr int kChatTabLobby = 11766;
    static constexpr std::uint32_t kMiniGamesPermission = 104;
    static constexpr std::uint32_t kLobbyChatReadNotification = 95;
    static constexpr unsigned kSystemChatPopupMs = 10000;
    // Switches the chat area between the table chat and the lobby chat.
    void selectChatTab(int controlId);
    // Refreshes the controls after a game state change; the keyboard focus
    // stays where it was.
    virtual void updateChatPanels();
    virtual void updateMiniGamesButtons();
    // Whether the player's chat setting shows the emoticons button.
    virtual bool useEmoticons();
    // The table chat view's turn to show (the table chat is the source).
    virtual void setTableChatViewActive(bool active) { m_tableChatViewActive = active; }
    // The open mini-games dialog wants its show button (its state flag).
    virtual bool isMiniGamesDialogShown() { return false; }
    // The chat lines of this table kept for the chat view.
    const std::vector<Poker::CChatMessageInfo>& chatHistory() const { return m_chatHistory; }
    // Expand-chat buttons after a chat panel changed or a tab was chosen.
    void updateExpandChatButtons();
    bool isChatAreaExpanded();
    bool m_lobbyChatInSideArea = false;
    bool m_tableChatViewActive = false;
    gui::IPokerDialog* m_miniGamesPanel = nullptr;
    tvl::base::CStringUtf8 m_popupInfoText;
    // The table chat lines the chat view shows (system lines included).
    std::vector<Poker::CChatMessageInfo> m_chatHistory;
    // Lines added to the chat view since it was last rebuilt; at 1,500 (one
    // and a half times the view's 1,000 lines) the view is rebuilt from the
    // history, between hands only.
    static constexpr std::size_t kChatViewRebuildAt = 1500;
    std::size_t m_chatViewCount = 0;
    bool m_chatViewRebuildPending = false;
    static constexpr std::size_t kChatViewLines = 1000;
    // Rebuilds the chat view from the history, which keeps the lines the
    // view can show; the count starts again.
    virtual void rebuildChatView() {
        if (m_chatHistory.size() > kChatViewLines)
            m_chatHistory.erase(m_chatHistory.begin(),
                                m_chatHistory.end() - static_cast<std::ptrdiff_t>(kChatViewLines));
        m_chatViewCount = 0;
        m_chatViewRebuildPending = false;
    }

    // --- away controls ---------------------------------------------------------------------
    // Shows the return buttons and the sit-out panel while the player is
    // away, and hides them otherwise.
    virtual void checkAwayControlsVisibility();
    // Makes the sit-out panel for the away seat; null when the seat has no
    // sit-out time or the window has no panel. Destroyed through
    // destroySitOutPanel.
    virtual ITableSitOutPanel* createSitOutPanel(const Poker::CClientSeat& seat) {
        static_cast<void>(seat);
        return nullptr;
    }
    virtual void destroySitOutPanel();
    // The product always brings tables forward, or the player wants them
    // forward (the auto-open option).
    bool bringsTablesForward();
    // The window waits in the foreground queue of the table windows.
    void queueForForeground();
    // The player's table windows: those its owner keeps, this one included.
    std::vector<ITableDialogCommon*> playerTableWindows();
    bool isClientSeated();
    // How many of the player's table windows show the player away.
    virtual int tablesWherePlayerIsAway();
    // Sits the player out at the next hand (sitOut), or back in (the box
    // cleared, an away seat returned), on every open table window where the
    // player is seated; the menu's all-tables entries and the back-anywhere
    // button act through it.
    void setSitOutOnAllTables(bool sitOut);
    void sitOutOnAllTables() { setSitOutOnAllTables(true); }
    void sitInOnAllTables() { setSitOutOnAllTables(false); }
    // The poker window's sit-out at the next big blind.
    virtual bool isSitOutNextBigBlindChecked() { return false; }
    // Whether the player's level lets the player change the avatar.
    virtual bool canChangeAvatar();
    static constexpr std::uint32_t kSitOutSound = 4;
    ITableSitOutPanel* m_sitOutPanel = nullptr;
    // The floating child panels, newest first (not owned); the sit-out
    // panel stays under them.
    std::vector<gui::IPokerPanel*> m_floatingPanels;

    // --- chat bubbles, the new-message mark and the other message slots -----------------
    static constexpr unsigned kChatPopupMs = 5000;
    // The bubble of a new chat line over its author's seat, or the dealer's.
    void showChatPopup(const Poker::CChatMessageInfo& record);
    // The text a chat line shows in its bubble.
    virtual tvl::base::CStringUtf8 chatPopupText(const Poker::CChatMessageInfo& record) { return record.message; }
    // Marks the expand-chat button when a line arrives that the player has
    // not seen.
    void markNewChatLine(const Poker::CChatMessageInfo& record);
    // The chat panel of the side area among the floating panels, or null.
    gui::IPokerPanel* floatingChatPanel();
    // "GoToTable" for this table: the chat view reloads and the table's
    // information tip closes.
    virtual void onInfoMessage(const Poker::CMessage& message);
    virtual void reloadChatView() {}
    virtual void refreshStatistics();
    // Whether the statistics panel is shown, and its views' refresh.
    virtual bool isStatisticsPanelShown() { return false; }
    virtual void updateStatisticsViews() {}
    // The tournament's details, asked for by the statistics refresh.
    virtual void requestTournamentDetails(std::uint32_t tournamentId) { static_cast<void>(tournamentId); }
    virtual void onTableMessage();
    virtual void onPlayerAction();
    // The responsible-gaming session limit of the application manager is set
    // and reached.
    virtual bool isSessionTimeLimitReached() { return false; }
    virtual void onMessageHook() {}
    virtual void onMessageHook2() {}
    // Hooks of the pointer for the poker and rummy windows; empty here: a
    // move with the left button held, and a left press while seated.
    virtual void onTableHook3(const scl::CPoint& point) { static_cast<void>(point); }
    virtual void onTableHook4(const scl::CPoint& point, bool left, bool right) {
        static_cast<void>(point);
        static_cast<void>(left);
        static_cast<void>(right);
    }
    // Non-zero: the sit-down of the value; zero: the pre-action controls and
    // the child panels are refreshed and the hook answers false.
    virtual bool onButtonHook(int value);

    // --- rebuy, add-on, prize sharing and the anti-bot question ------------------------
    // Tournament flags of the rebuy controls.
    static constexpr std::uint32_t kTournamentRebuys = 0x10;
    static constexpr std::uint32_t kTournamentDoubleRebuys = 0x20;
    static constexpr std::uint32_t kTournamentAddon = 0x40;
    static constexpr int kRebuyTimerShownSeconds = 300;
    static constexpr unsigned kRebuyInfoTimerMs = 60000;
    static constexpr std::uint32_t kSeatFlagReadyToShare = 0x8000000;  // H
    static constexpr std::uint32_t kSeatFlagDealt = 0x2;  // D
    // The rebuy and add-on state of the player's entry in its controls.
    virtual void updateRebuyInfo();
    // Brings the window forward once when the entry's countdown ran out.
    virtual void checkAddonPrompt();
    bool canRebuyOrAddon();
    // The prize-sharing controls and their texts.
    void refreshSharePrizeControls();
    // Whether the table offers a prize split now (the game data's test).
    virtual bool isSharePrizeOffered();
    // The anti-bot code question; runs the code dialog modally and answers
    // its result.
    void showAntiBotCodeDialog(std::uint32_t attemptsLeft);
    // The code form belongs to the side dialogs; without it the check ends
    // as one not passed, and the next waiting period starts.
    virtual int runAntiBotCodeDialog(std::uint32_t attempt);
    // The application manager stops the questions at every table window.
    virtual void setAntiBotBlocked() {}
    void clearAntiBotStamp() { m_antiBotCheckTime = 0; }

    // --- tournament countdowns -------------------------------------------------------------
    // The play time, and one of the rebuy, break and late-registration
    // countdowns in the shared area.
    void updateTournamentCountdowns();
    // The key's text with the period in place of "%1", or after it.
    void setCountdownText(scl::IWindow* label, const tvl::base::CStringUtf8& key, std::int64_t seconds);
    tvl::base::CStringUtf8 periodText(std::int64_t seconds);
    // The table's information text in the side area's information view
    // (see the table information text below).
    virtual void buildTableInfoText();
    // Seconds since the epoch; tests fix the clock.
    virtual std::int64_t nowSeconds();
    static constexpr unsigned kTournamentTextsMs = 1000;

    // --- the other table buttons and the money items --------------------------------------
    static constexpr std::int32_t kRequestGoToAway = 16;
    static constexpr std::int32_t kRequestActivateRabbitHunting = 637;
    static constexpr std::uint32_t kSeatFlagRabbitBought = 0x10;
    // Goes away from the table; once while the request is pending.
    virtual void sendSitOutCommand();
    // A side tab button was pushed.
    virtual void sideTabButtonPushed(scl::IButton* button);
    virtual void addMoneyButtonClicked();
    virtual void addMoneyMenuItemClicked();
    virtual void returnMoneyMenuItemClicked();
    virtual void rebuyMenuItemClicked();
    virtual void rebuy2xMenuItemClicked();
    virtual void resumeClubTableButtonClicked();
    virtual void rabbitHuntingButtonClicked();
    virtual void notImplementedButtonClicked();
    // Closes the floating panels a click outside them reaches; handled is
    // set when the click was inside one (or an insurance panel stays).
    virtual void closeChildPanelsOutside(const scl::CPoint& point, int, int, bool& handled);
    // The seat-cash dialog in add-money mode and the return-cash dialog over
    // this window; null when the window cannot show them.
    virtual gui::IPokerDialog* createAddMoneyDialog() { return nullptr; }
    virtual gui::IPokerDialog* createReturnCashDialog() { return nullptr; }
    // The game data's rebuy tests.
    virtual bool isRebuyAvailableNow();
    virtual bool isDoubleRebuyAvailableNow();
    // The data model sells the rabbit hunt at once, at this window's price
    // (0 for none).
    virtual bool isFastRabbitHuntPurchase() { return false; }
    virtual std::uint32_t rabbitHuntPrice() { return 0; }
    // A warning box of the window with its caption.
    virtual void showTableWarning(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption);
    // Whether the panel at the click stays open (the insurance mini panel).
    virtual bool isInsuranceMiniPanel(gui::IPokerPanel* panel) {
        static_cast<void>(panel);
        return false;
    }

    // --- a player's chat bubbles and chat ------------------------------------------------
    // Hides or shows the chat bubbles of the player at the seat, or blocks
    // or unblocks the player's chat; a seat without a player does nothing.
    virtual void togglePlayerPopupChat(std::uint64_t seat);
    virtual void togglePlayerChatBlock(std::uint64_t seat);

    // --- child panels ------------------------------------------------------------------------
    // Shows the spin-and-go prize slot machine rolling through the values.
    void showSpinAndGoSlotMachinePanel(std::int64_t prize, const std::vector<std::int64_t>& values);
    // Makes the slot-machine panel over this window, loaded and scaled; null
    // when the window cannot show one.
    virtual gui::IPokerPanel* createSpinAndGoSlotMachinePanel(std::int64_t prize,
                                                              const std::vector<std::int64_t>& values) {
        static_cast<void>(prize);
        static_cast<void>(values);
        return nullptr;
    }
    // Takes only custom text message panels: their controls are loaded and
    // they join the floating panels. False for any other panel.
    virtual bool createChildPanel(gui::IPokerPanel* panel);
    virtual void loadChildPanelControls(gui::IPokerPanel* panel) { static_cast<void>(panel); }
    // The table's spin-and-go background comes back once the slot machine
    // closes; true when the graphics data then holds a prize image.
    virtual bool restoreSpinAndGoBackground() { return false; }
    void addFloatingPanel(gui::IPokerPanel* panel);
    // The floating-panel, slot-machine, chat-panel and mini-games steps of a
    // child's closing.
    void onChildPanelClosed(gui::IPokerDialog* dialog, int result);
    void removeFloatingPanel(const gui::IPokerPanel* panel);

    // --- check-box states across a rebuild of the controls -------------------------------
    struct SCheckBoxStates {
        bool dealerChat = false;
        bool sitOutNextHand = false;
        bool autoRebuy = false;
        bool autoRebuy2x = false;
        bool autoAddon = false;
        bool sound = false;
        bool sharePrize = false;
        int sharedPrizeChoice = 0;  // the control id of a prize-sharing box, 0 for none
    };
    virtual void getCheckBoxStates(SCheckBoxStates& states);
    virtual void setCheckBoxStates(const SCheckBoxStates& states);

    // --- check boxes ----------------------------------------------------------------------
    void checkBoxClicked(scl::ICheckBox* checkBox) override;
    // The window template's own check boxes; true when it took the box.
    virtual bool templateCheckBoxClicked(scl::ICheckBox* checkBox) {
        static_cast<void>(checkBox);
        return false;
    }
    virtual void commonCheckBoxClicked(scl::ICheckBox* checkBox);
    virtual void sitOutCheckBoxClicked(scl::ICheckBox* checkBox, bool checked);
    virtual void dealerChatCheckBoxClicked();
    virtual void sharePrizeCheckBoxClicked();
    virtual void autoRebuyCheckBoxClicked();
    virtual void autoRebuy2xCheckBoxClicked();
    virtual void autoAddonCheckBoxClicked();
    virtual void sharedPrizeCheckBoxClicked(scl::ICheckBox* checkBox);
    virtual void sharedPrizeNoneClicked() { sendSharedPrizeChoice(m_chkSharedPrizeNone.get(), 44); }
    virtual void sharedPrizeEqualClicked() { sendSharedPrizeChoice(m_chkSharedPrizeEqual.get(), 41); }
    virtual void sharedPrizeStakeClicked() { sendSharedPrizeChoice(m_chkSharedPrizeStake.get(), 42); }
    virtual void sharedPrizeIcmClicked() { sendSharedPrizeChoice(m_chkSharedPrizeIcm.get(), 43); }
    void sendSharedPrizeChoice(scl::ICheckBox* box, std::int32_t command);
    // The type letter of the table's tournament ('P' spin-and-go); 0 at a
    // cash table or while the tournament is not known.
    virtual char tournamentTypeLetter();
    static constexpr int kSitOutBoxId = 11602;
    static constexpr int kSitOutNextBbBoxId = 11725;
    static constexpr int kDealerChatBoxId = 11631;
    static constexpr int kSharePrizeBoxId = 11711;
    static constexpr int kAutoRebuyBoxId = 11660;
    static constexpr int kAutoRebuy2xBoxId = 11661;
    static constexpr int kAutoAddonBoxId = 11662;
    static constexpr int kSoundBoxId = 11681;
    static constexpr int kSharedPrizeNoneId = 11779;
    static constexpr int kSharedPrizeIcmId = 11782;

    // --- cross-casts of the complete object ------------------------------------------------
    gui::ITableDialogBase* getTableBase();
    gui::IPokerDialog* pokerDialog();
    scl::IForm* tableForm();
    cdm::CClientDataModel* dataModel();
    gui::CGameDataHelperBase* getGameDataHelper();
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

    // ==== deferred steps of the window's commands =========================================
    // A step that runs later (an answer, a log-in, a password, a deferred
    // call) holds one of these instead of a bare pointer to the window, so
    // that an answer arriving after the window went is dropped.
    class CStepGuard {
    public:
        // The window object still exists.
        bool exists() const;
        // It exists, is still a registered poker dialog and has its window.
        bool alive() const;
        // The window while it exists, else null.
        ITableDialogCommon* window() const { return exists() ? m_window : nullptr; }

    private:
        friend class ITableDialogCommon;
        QPointer<QObject> m_token;
        ITableDialogCommon* m_window = nullptr;
        const void* m_dialog = nullptr;
    };
    CStepGuard stepGuard();
    // The call, run only while the window is alive.
    std::function<void()> whileAlive(const std::function<void()>& call);
    // Asks the application manager for a log-in; done gets 1 when the player
    // is logged in, anything else when not.
    virtual void askForLogIn(const std::function<void(int, bool)>& done);
    // The dialog's pending call after a log-in (replacing an earlier one).
    virtual void setPendingCall(const std::function<void()>& call);
    // A text template with every "%1" replaced by the cell text; "%" before
    // any other character gives that character, a trailing "%" is dropped.
    static tvl::base::CStringUtf8 fillCellTemplate(const tvl::base::CStringUtf8& format,
                                                   const tvl::base::CStringUtf8& cellText);
    // ==== end of deferred steps =================================================================

    // ==== game-state follow-up and window helpers ==========================================
    // After each drawn game state (forward: hand it on to the table base) and
    // when the connection is lost: seats turned to the favourite place, the
    // seat and stake controls, the foreground queue, the human check and the
    // rabbit-hunting button.
    virtual void popFromForegroundQueue(bool forward, bool flag);
    // Logged in, seated and at a cash table: the stand-up button shows.
    virtual void updateStandUpButton();
    // The sit-out check box (11602) sends its player command.
    virtual void checkBoxStateChanged(int controlId, bool checked);
    static constexpr int kSitOutCheckBoxId = 11602;
    virtual bool isHandOver();
    // More than a pixel away from the last press in either direction.
    bool isAwayFromPressPoint(const scl::CPoint& point) const;
    void setPressPoint(const scl::CPoint& point) { m_pressPoint = point; }
    gui::IActionButton* findActionButton(PlayerAction action);
    // The client's record among the table's players.
    bool getClientTablePlayerInfo(Poker::CTablePlayerInfo& out);
    bool getClientExtraEntryIndex(std::uint64_t& out);
    // The lowest entry the client left (the mask holds entries 0 to 7).
    bool getClientFirstLeftEntryIndex(std::uint64_t& out);
    // The key's ".info-tip" text, when the skin has one, as the tool tip.
    void setInfoTip(scl::IControl& button, const tvl::base::CStringUtf8& key);
    void updateUserBalanceLabel();

    // The turn of the seats that draws the client at the favourite place,
    // 0..seats-1; the player's own placement is kept while it holds.
    std::uint32_t wantedSeatRotation(const Poker::CClientGameStateBase& state);
    // Where the favourite seat is stored and how the seats turn; the
    // defaults reach the application manager and the table base.
    virtual std::uint32_t storedFavoriteSeat(std::uint32_t seatCount);
    virtual bool isClientSeatPlaceFixed();
    virtual std::uint32_t currentSeatRotation();
    virtual void turnSeats(std::uint32_t rotation);
    // Whether the rabbit-hunting button belongs on the table in this state.
    bool isRabbitHuntingWanted(const Poker::CClientGameStateBase& state);
    virtual bool hasRabbitHuntingProduct() { return false; }
    virtual void sendPlayerGameCommand(bool sitOut) { setSitOutNextHand(sitOut); }
    // The human check: shows the code form with the attempt number; the
    // form lives with the side dialogs.
    virtual void runAntiBotCheck(std::int32_t attemptsLeft);
    // No code form is open and the player has not passed a check yet.
    virtual bool isAntiBotCheckDue() { return true; }
    // The data model's switch for human checks.
    virtual bool isHumanCheckEnabled() { return false; }
    virtual std::int64_t nowMicros();
    virtual void leaveForegroundQueue();
    // The selected cards of the table graphics: emptied, or thinned to the
    // cards the client's seat still holds.
    virtual void clearSelectedCards();
    virtual void dropUnheldSelectedCards(const Poker::CClientGameStateBase& state);
    // Whether the client may select cards at the seat now; the poker window
    // answers by its own rules, the common window never.
    virtual bool canSelectCardsAt(std::uint64_t seat) {
        static_cast<void>(seat);
        return false;
    }
    static std::set<std::int32_t> heldCards(const std::set<std::int32_t>& selected,
                                            const Poker::CClientGameStateBase& state);
    // The controls this part follows; the window template supplies them.
    enum class EFollowedControl { standUp, rabbitHunting, userBalance };
    virtual scl::IWindow* followedControl(EFollowedControl which) {
        static_cast<void>(which);
        return nullptr;
    }
    virtual bool isFollowedControlLive(EFollowedControl which);
    virtual bool isFollowedControlHidden(EFollowedControl which);
    virtual void showFollowedControl(EFollowedControl which, bool shown);
    virtual void setFollowedControlText(EFollowedControl which, const tvl::base::CStringUtf8& text);
    scl::CPoint m_pressPoint;
    // Set when the player turned the seats by hand.
    bool m_seatsPlacedByHand = false;
    static constexpr std::uint32_t kTableFlagRabbitHunting = 0x20000;
    // ==== end of game-state follow-up ==========================================================

    // ==== table menu commands ==================================================================
    // Seat and player menu; the seat is the server seat the menu was opened on.
    virtual void avatarMenuItemClicked();
    virtual void hideAvatarMenuItemClicked(std::uint64_t seat);
    virtual void disableBacklightMenuItemClicked(std::uint64_t seat);
    virtual void chooseCustomColor(std::uint64_t seat);
    virtual void sitOutOnAllTablesMenuItemClicked();
    // The open table windows of the application (this one among them).
    virtual std::vector<ITableDialogCommon*> openTableWindows();
    virtual void sitDownHereMenuItemClicked(std::uint64_t seat);
    virtual void favoriteSeatMenuItemClicked(std::uint64_t seat);
    // 40103 animation, 40104 sound, 40117 automatic opening of tables;
    // other ids belong to the game's own window.
    virtual void optionMenuItemClicked(int commandId);
    virtual void aboutStatisticsMenuItemClicked();
    virtual void disableStatisticsMenuItemClicked();
    virtual void transferMenuItemClicked(std::uint64_t seat);
    // Tiles or cascades the table windows on their hot keys; true when taken.
    virtual bool onTableHotKey(const gui::CTableHotKeys& hotKeys, const QKeySequence& pressed);
    virtual void onMenuHook1() {}
    virtual void onMenuHook2() {}
    virtual void onMenuHook3() {}
    // After a left release on the table (empty here).
    virtual void onTableHook1(const scl::CPoint& point) { static_cast<void>(point); }
    static constexpr int kCmdAboutStatistics = 41684;
    static constexpr int kCmdDisableStatistics = 41685;
    static constexpr int kCmdTransfer = 40211;
    static constexpr std::uint32_t kDefaultBacklight = 0xFF008000u;
    static constexpr int kCashierTransferPage = 4;
    // The notes list: every other seated player by shown name (byte order),
    // equal names by player id.
    struct SNotesEntry {
        tvl::base::CStringUtf8 name;
        std::uint32_t playerId = 0;
    };
    std::vector<SNotesEntry> notesPlayerEntries();
    // The entry to select after a refill: the one named as before, else the
    // first; -1 for an empty list.
    static int notesSelection(const std::vector<SNotesEntry>& entries, const tvl::base::CStringUtf8& before);
    // Where the commands reach the rest of the application; the defaults go
    // to the application manager, the settings store and the forms.
    virtual gui::CGameOptionsHolder* applicationOptions();
    virtual void storeFavoriteSeat(std::uint32_t seatCount, std::uint32_t seat);
    virtual void writeSetting(const tvl::base::CStringUtf8& key, const QVariant& value);
    virtual bool pickColour(const QColor& initial, QColor& chosen);
    virtual tvl::base::CStringUtf8 aboutStatisticsUrl();
    virtual void openWebPage(const tvl::base::CStringUtf8& url);
    virtual void showCashierPage(int page, const tvl::base::CStringUtf8& argument);
    virtual void openAvatarManager();
    virtual void tileTables();
    virtual void cascadeTables();
    // The player-notes tab: the player's note from the menu, from a click on
    // a seat, and the list of players kept in step with the table.
    virtual void playerNoteMenuItemClicked(std::uint64_t seat);
    virtual void onSeatAreaClicked(const scl::CPoint& point, bool left, bool right);
    void fillNotesPlayerList();
    virtual void showPlayerNote(int index);
    void notesListPopupWillShow() { fillNotesPlayerList(); }
    virtual void playerMenuButtonClicked(std::uint64_t seat);
    bool m_seatAreaClicked = false;
    static constexpr int kNotesTabId = 11718;
    // The notes tab's controls; the window template supplies them.
    virtual scl::IComboBox* notesPlayerList() { return nullptr; }
    virtual scl::IRichEdit* notesEdit() { return nullptr; }
    virtual bool isNotesEditLive();
    virtual void pushNotesTab() { selectSideTab(kNotesTabId); }
    virtual tvl::base::CStringUtf8 notesListCurrentText();
    virtual void setNotesList(const std::vector<SNotesEntry>& entries, int current);
    virtual std::uint32_t notesListPlayerAt(int index);
    virtual void setNotesEditText(const tvl::base::CStringUtf8& text);
    virtual void focusNotesEdit();
    // The stored note of a player; false when there is none.
    virtual bool storedPlayerNote(std::uint32_t playerId, tvl::base::CStringUtf8& text);
    // ==== end of table menu commands =========================================================

    // ==== rebuy, double rebuy and add-on confirmation ========================================
    // A click on a rebuy/add-on button with its tag ("rebuy", "rebuy2x",
    // "addon", "leave") and caption: the general question where the skin has
    // one, then the price question, then the purchase.
    void confirmRebuyOrAddon(const tvl::base::CStringUtf8& tag, const tvl::base::CStringUtf8& caption);
    // The menu's rebuy (twice: the double rebuy) after its own question.
    void confirmMenuRebuy(bool twice);
    enum class EPurchase { rebuy, rebuy2x, addon };
    // Sends the purchase when it is still possible; false when not.
    bool buyRebuyOrAddon(EPurchase kind);
    // The add-on check: a seated tournament player allowed a personal add-on,
    // no reservation, no sit-down pending; between hands, or not dealt in.
    virtual bool canAddonNow();
    // The price text with its %1 and %2 still open and %3 for the balance.
    virtual tvl::base::CStringUtf8 priceQuestionText(const Poker::CTournamentInfoEx& tournament, EPurchase kind);
    // Whether the data model keeps the players' club balances.
    virtual bool keepsClubBalances() { return false; }
    std::int64_t tournamentBalance(const Poker::CTournamentInfoEx& tournament);
    bool m_rebuyOfferOpen = false;
    bool m_addonOfferOpen = false;
    static constexpr std::uint32_t kTournamentCommandLeave = 7;
    // ==== end of rebuy confirmation ==========================================================

    // ==== club table owner commands ===========================================================
    // Toggles whether a buy-in needs the club owner's confirmation.
    virtual void buyInConfirmationMenuItemClicked();
    // Toggles the table's club option (bit 15) with its menu item 41721.
    virtual void clubTableOptionMenuItemClicked();
    // Asks, then disbands the table, or deletes the template it was made from.
    virtual void disbandTableMenuItemClicked();
    static constexpr int kCmdClubTableOption = 41721;
    static constexpr std::uint32_t kTableFlagClubOption = 0x8000;
    // The table record as the store holds it, with the changes this window
    // sent and the server has not confirmed yet laid over it; a table the
    // store does not know comes back with another table id.
    Poker::CTableInfo clubTableRecord();
    // ==== end of club table owner commands ======================================================

    // ==== tournament end, prize, shout-out and re-entry messages ============================
    virtual bool isSpinAndGoTable();
    // A further entry of the player in the table's tournament.
    virtual void registerNextEntry();
    void showPocketCardsPrizeMessage(const tvl::base::CStringUtf8& value);
    void showTournamentPocketCardsPrizeMessage(const tvl::base::CStringUtf8& value);
    // The message boxes these use; the defaults show a plain information
    // box where the skinned dialogs are not available.
    virtual bool hasDialogNode(const tvl::base::CStringUtf8& node);
    virtual void showRematchDialog(const tvl::base::CStringUtf8& node, const tvl::base::CStringUtf8& text,
                                   const tvl::base::CStringUtf8& caption, std::uint32_t tournamentId,
                                   const TAnswer& done);
    virtual void showSkinnedMessageBox(const tvl::base::CStringUtf8& node, const tvl::base::CStringUtf8& text,
                                       const tvl::base::CStringUtf8& caption, const TAnswer& done, bool modal);
    virtual bool hasRematchOffer(std::uint32_t tournamentId);
    virtual bool isPhoneLayoutWindow();
    virtual tvl::base::CStringUtf8 textLanguage();
    virtual Poker::CTournamentInfoEx tableTournament();
    // ==== end of tournament end messages ========================================================

    // ==== child panels and the mini-games window ===============================================
    // The panels that slide over the window, newest first, by kind.
    enum class EChildPanel { realTimeResults, waitingList, tableInfo, playerMenu, playerInfo, other };
    struct SChildPanel {
        EChildPanel kind;
        gui::IPokerPanel* panel;
    };
    // Shows the panel of the kind, or closes it when it is shown and still.
    void showRealTimeResultsPanel();
    void showWaitingListPanel();
    // Closes an open table information panel whatever its state, else
    // opens one.
    virtual void tableInfoButtonClicked();
    // 11771 shows the mini games (after a log-in when needed), any other id
    // hides them.
    void showHideMiniGamesButtonClicked(int controlId);
    static constexpr int kShowMiniGamesButtonId = 11771;
    static constexpr int kGameResultsButtonId = 11768;
    void gameResultsButtonClicked() {}
    // Whether the point (and with alsoPressPoint the last press) lies over
    // a shown panel or the place its animation covers.
    bool hitTestChildPanels(const scl::CPoint& point, bool alsoPressPoint);
    gui::IPokerPanel* findChildPanel(EChildPanel kind);
    // The window's child-window handling forgets a panel that closed.
    void forgetChildPanel(gui::IPokerPanel* panel);
    // The panel forms by kind; null where the form is not available.
    virtual gui::IPokerPanel* makeChildPanel(EChildPanel kind);
    // A panel's state and its show and close, through its toolkit window.
    virtual bool isChildPanelShown(gui::IPokerPanel& panel);
    virtual bool isChildPanelAnimating(gui::IPokerPanel& panel);
    virtual void showChildPanel(gui::IPokerPanel& panel);
    virtual void closeChildPanel(gui::IPokerPanel& panel);
    virtual scl::CPosition childPanelFrame(gui::IPokerPanel& panel);
    virtual scl::CPosition childPanelAnimationRect(gui::IPokerPanel& panel);
    // Creates the panel through the dialog's panel host.
    virtual gui::IPokerPanel* hostChildPanel(const std::function<gui::IPokerPanel*()>& factory);
    // The mini-games window over the table in the money type; null when it
    // could not be made.
    virtual gui::IPokerDialog* openMiniGamesWindow(std::int32_t moneyType);
    virtual void closeMiniGamesWindow(gui::IPokerDialog* window);
    std::int32_t miniGamesMoneyType();
    std::vector<SChildPanel> m_childPanelList;
    gui::IPokerDialog* m_miniGamesWindow = nullptr;
    // ==== end of child panels =================================================================

    // ==== tournament notices, server messages and the welcome panel ===========================
    // The level block of the window's tournament as the window last copied
    // it, and the last level the window has seen (-1 until the first copy):
    // a level above it is announced, any level is recorded.
    cdm::CTournamentExtraInfo m_tournamentLevelBlock;
    bool m_tournamentLevelCopied = false;
    std::int32_t m_lastAnnouncedLevel = -1;
    // Copies the tournament's level block when not copied yet or when forced.
    void refreshTournamentExtraInfo(bool force);
    // The tournament's notifications (the router passes only this table's
    // tournament; the command answers count only for this window's requests).
    void onTournamentUpdated(const cdm::CNotification& notification);
    void onTournamentLevelUpdate(const cdm::CNotification& notification);
    void onPlayerTournamentStatus(const cdm::CNotification& notification);
    void onTournamentCommandDone(const cdm::CNotification& notification);
    void onTournamentCommandFailed(const cdm::CNotification& notification);
    void onRebuyNotification(const cdm::CNotification& notification);
    // The chat notice of a raised level, shown three seconds later.
    tvl::base::CStringUtf8 levelRaisedNotice(const cdm::CTournamentExtraInfo& block);
    static constexpr unsigned kLevelNoticeDelayMs = 3000;
    // The window comes forward for a rebuy or add-on result: raised, out of
    // the foreground queue, its call for attention withdrawn.
    virtual void bringForwardForRebuyResult();
    // The add-on question for a player without the money for it, over this
    // window; the tournament dialogs supply the form.
    virtual void openAddonQuestion(std::uint32_t tournamentId, std::uint32_t entry);

    // Server messages that concern the table (table events, server texts,
    // go-to-table, chat, table closed, server down).
    void onNTMessage(const cdm::CNotification& notification);
    // The operator's custom text for table windows: replaces the one shown.
    void onNTLobbyCustomTextMessage(const cdm::CNotification& notification);
    // The pocket-cards prize texts of this table.
    void onPocketCardsPrizeText(const cdm::CNotification& notification);
    // A real sit-down of this window's entry at a cash table: the welcome
    // panel, once.
    void onOwnPlayerSeated(const cdm::CNotification& notification);
    // A server closing of this table (once); the window closes after the box
    // unless the tournament's end message does it.
    void onTableClosedMessage(const Poker::CMessage& message);
    // The custom text panel over this window (text, low 16 bits of the type,
    // the panel's flag); null when no such panel can be made. Its skin node
    // decides whether it is kept.
    virtual gui::IPokerPanel* makeCustomTextMessagePanel(const tvl::base::CStringUtf8& text, std::int32_t type,
                                                         bool flag);
    virtual tvl::base::CStringUtf8 customTextMessagePanelNode(gui::IPokerPanel* panel);
    // The welcome panel for the window's back end, and its skin node.
    virtual gui::IPokerPanel* makeWelcomePanel();
    virtual tvl::base::CStringUtf8 welcomePanelNode(gui::IPokerPanel* panel);
    // Whether the window's skin has the node.
    virtual bool skinHasNode(const tvl::base::CStringUtf8& node);
    // Hands a made panel to the dialog's panel host, loaded over the window;
    // null when it could not be loaded (the host deleted it).
    virtual gui::IPokerPanel* hostMadePanel(gui::IPokerPanel* panel);
    // The usage report of a sit-down (sent only where the product reports).
    virtual void reportSitToTable();
    // The server is going down: the window closes at once.
    virtual void closeForServerDown();
    // ==== end of tournament notices, server messages and the welcome panel ====================

    // ==== game information, pause texts and table options ======================================
    // The tournament lines appended to the game information (a tournament
    // table whose level title shows); other tables leave the text as it is.
    tvl::base::CStringUtf8 appendTournamentGameInfo(const tvl::base::CStringUtf8& text);
    // The blinds line: "%1" current title, "%2" current blinds, "%3" next
    // title, "%4" next blinds.
    virtual tvl::base::CStringUtf8 formatBlindsInfo(const tvl::base::CStringUtf8& format,
                                                    const tvl::base::CStringUtf8& currentTitle,
                                                    const tvl::base::CStringUtf8& nextTitle);
    // The club and timed pause texts; false hides the pause information.
    // An empty text leaves the choice to the table base.
    bool clubPauseInfo(const Poker::CClientGameStateBase& state, tvl::base::CStringUtf8& text);
    // The common part marks the player as a plain member of the table's club.
    virtual bool isPlainClubMember() { return false; }
    // The automatic top-up in big blinds, bounded by the table's buy-in
    // range and the player's balance; false when the table has no stake to
    // count in (nothing is stored then).
    struct SAutoTopUp {
        bool enabled = false;
        std::int64_t threshold = 0;
        std::int64_t target = 0;
        // One big blind (else the other stake) in the money's smallest units.
        std::int64_t unit = 0;
    };
    bool boundAutoTopUp(SAutoTopUp& topUp);
    // Tells the server the bounded setting (player command 39 with the
    // threshold and the target in chips, or 40 to switch it off) while the
    // client is seated, or while no current game state can be read.
    void sendAutoTopUp(const SAutoTopUp& topUp);
    static constexpr std::int32_t kCommandAutoTopUpOn = 39;
    static constexpr std::int32_t kCommandAutoTopUpOff = 40;
    // The balance the player could bring to the table: the table's money,
    // else what the preferred money converts into.
    std::int64_t topUpBalance(std::int64_t minimum);
    // After each drawn game state (the table base's own redraw included):
    // the foreground queue, the away controls, a chat view rebuild held back
    // during the hand, the other windows told when the back button changed,
    // and the no-funds check.
    void followDrawingGameState(bool flag);
    // The chips at or under which the client counts as without funds, in
    // the money's smallest units: the table's smallest amount less one,
    // raised to a fixed rake per hand plus one where the table charges one.
    std::int64_t noFundsThreshold();
    // The poker and rummy windows compare the client seat's chips with it.
    virtual void checkNoFunds(std::int64_t threshold) { static_cast<void>(threshold); }
    // Table flag bit 14: the table plays with insurance.
    static constexpr std::uint32_t kTableFlagInsurance = 0x4000;
    static constexpr std::uint32_t kBackButtonChangedNotification = 74;
    // An insurance mini panel is among the child panels.
    bool hasInsuranceChildPanel() const;
    // The player's balance in a money type.
    virtual std::int64_t playerBalance(std::int32_t moneyType);
    // The sound box follows the option, without its click.
    void followSoundOption(bool on);
    // The dealer chat box and the chat view follow the option.
    void followDealerChatOption(bool disabledBefore);
    // A player's chat bubble goes when the player's chat is hidden or blocked.
    void hidePlayerBubble(std::uint32_t playerId);
    // The seat of a player at this table redrawn (avatar, backlight).
    void redrawPlayerSeat(std::uint32_t playerId);
    // ==== end of game information, pause texts and table options ================================

    // ==== pointer and context-menu input =========================================================
    // Where the last right press was; the cursor the window shows (0 the
    // default, 1 the hand over a takeable seat); a click the poker window
    // consumed (a double click near it is not a new click); a sit-down
    // started by a right-button release (no popup menu while it runs).
    scl::CPoint m_rightPressPoint;
    int m_cursorKind = 0;
    bool m_clickConsumed = false;
    bool m_rightClickSitDown = false;
    static constexpr int kConsumedClickSlack = 10;
    void onPointerDown(const scl::CPoint& point, bool left, bool right);
    void onPointerMove(const scl::CPoint& point, bool leftDown, bool rightDown);
    void onPointerUp(const scl::CPoint& point, bool left, bool right);
    // False when the double click is taken as the second half of a consumed click.
    bool onPointerDoubleClick(const scl::CPoint& point, bool left, bool right);
    // Pops up the table's popup menu; false when it has none or a
    // right-click sit-down runs. A chat web view with the focus keeps its
    // own menu (by mouse: only a click inside it).
    bool onTableContextMenu(const scl::CPoint& globalPoint, const scl::CPoint& point, bool byMouse);
    // A right click at a point of the window.
    bool onTableContextMenu(const scl::CPoint& point) { return onTableContextMenu(point, point, true); }
    // The chat web view's toolkit window, null while there is none.
    virtual scl::IWindow* chatWebViewWindow() { return nullptr; }
    // The add-chips spot: the table's rake information picture, over which a
    // seated player (at a tournament only one allowed rebuys) adds chips.
    virtual bool isOnAddChipsSpot(const scl::CPoint& point);
    bool addChipsSpotCounts();
    // Add money at a cash table, a rebuy at a tournament table.
    virtual void addChipsClicked();
    // The tournament flag "Rb": rebuys are allowed.
    static constexpr std::uint32_t kTournamentFlagRebuys = 0x1000;
    // With the option on, the table under the pointer becomes the active
    // window unless another window of the player's attention is active
    // over it.
    void activateUnderPointer();
    virtual void activateTableWindow(bool moveCursor);
    // The toolkit's active top-level windows other than this one, each with
    // whether it belongs to this window.
    struct SActiveWindow {
        QObject* window = nullptr;
        bool ownedByTable = false;
    };
    virtual std::vector<SActiveWindow> otherActiveWindows();
    // Whether a key reaches the table at all: an open panel other than the
    // custom texts and a hidden chat panel takes the keys.
    bool keysReachTable();
    // The seat clicks of the pointer; the defaults sit down and open the
    // player menu.
    virtual void setTableCursor(int kind);
    virtual bool canTakeSeatAt(std::uint64_t seat);
    virtual void showPlayerContextMenu(const scl::CPoint& point);
    // The pointer's hooks for the poker and rummy windows.
    virtual void onTableHook2(int key, unsigned modifiers, const tvl::base::CStringUtf8& text, int virtualKey) {
        static_cast<void>(key);
        static_cast<void>(modifiers);
        static_cast<void>(text);
        static_cast<void>(virtualKey);
    }
    // ==== end of pointer and context-menu input ==================================================
    // ==== side panels of the table buttons ======================================================
    // The panels the table's buttons open and close; each kind is found
    // among the floating panels by its interface.
    enum class ESidePanel {
        account,
        wallet,
        tournamentInfo,
        tableMenu,
        chat,
        chatSelector,
        emoticons,
        specialChatFeatures,
        combinationsHelp,
        playerMenu,
        exit,
    };
    // The newest floating panel of the kind; null when none is open.
    gui::IPokerPanel* findSidePanel(ESidePanel kind);
    // Closes an open panel of the kind (and answers null); otherwise makes it
    // through the dialog's panel host, which places it from the skin, puts
    // it at the front of the floating panels and shows it. Null when no
    // panel came.
    gui::IPokerPanel* toggleSidePanel(ESidePanel kind, const std::function<gui::IPokerPanel*()>& factory);
    // What a factory needs besides the window: the menu's or the wallet's
    // skin node, the player menu's seat and player, the two values the chat
    // panels keep.
    struct SSidePanelRequest {
        tvl::base::CStringUtf8 node;
        std::uint64_t seat = kNoSeat;
        std::uint32_t playerId = 0;
        bool keepValue = false;
        int extraValue = 0;
    };
    // The panel of the kind for this window, from the panel's factory. Null
    // where the panel's form does not exist (said once per kind in the log).
    virtual gui::IPokerPanel* makeSidePanel(ESidePanel kind, const SSidePanelRequest& request);
    // Places a panel made beforehand when the window's skin has its node,
    // else destroys it; null when it did not come up.
    gui::IPokerPanel* placeSidePanel(gui::IPokerPanel* panel);
    // What a side panel's factory is given.
    CSidePanelHost sidePanelHost();
    // The table chat's view, made on first use; null while it does not exist.
    ITableChatViewProvider* chatViewProvider();
    virtual void accountButtonClicked();
    virtual void walletButtonClicked();
    virtual void tournamentInfoButtonClicked();
    virtual void emoticonsButtonClicked();
    virtual void specialChatFeaturesButtonClicked();
    virtual void combinationsHelpButtonClicked();
    // The in-table menu of the skin node, toggled.
    virtual void openTableMenuForNode(const tvl::base::CStringUtf8& node);
    virtual void showPopupMenu();
    virtual void showPopupSettingsMenu();
    // Opens, shows or closes the chat panel of the side area.
    virtual void expandChatButtonClicked(bool closeIfOpen, bool showThroughPanel, bool keepValue, int extraValue);
    // The exit panel, or (once it is open, or at once) the lobby.
    virtual void lobbyButtonClicked(bool goAtOnce);
    // Where the lobby button leads: the tournament's lobby, or the main lobby
    // brought forward.
    virtual void openTournamentLobby(std::uint32_t tournamentId, bool seated);
    virtual void bringMainLobbyToFront();
    // A rebuy or add-on button: its tag names the purchase ("rebuy",
    // "rebuy2x", "addon", "leave"), its text is the question's caption.
    virtual void rebuyAddonButtonClicked(scl::IButton* button);
    // The replay of the table's last finished hand: the game selector when
    // there is none, the server's replay when the game store does not hold
    // the hand yet, else the table's replay window.
    virtual void replayButtonClicked();
    virtual void openGameSelector(std::uint32_t seatRotation);
    virtual void openTableReplay(std::uint32_t gameId, std::uint32_t seatRotation);
    // The options of this table, brought forward.
    virtual void optionsButtonClicked();
    // Hands the graphics data the state flags of the current game state
    // (before the action buttons are refreshed).
    virtual void setGraphicsGameStateFlags(std::uint32_t flags);
    // The dialog's click sound, when the player has sounds on.
    virtual void playClickSound();
    // The commands of the buttons that open these panels (the lobby and home
    // buttons, the menus, the table information) and of the replay and
    // options buttons; false for any other.
    bool runSidePanelCommand(ETableCommand command, std::uint64_t value);
    std::unique_ptr<ITableChatViewProvider> m_chatViewProvider;
    bool m_chatViewProviderAsked = false;
    // ==== end of side panels ====================================================================

    // ==== the table statistics, the small panels and closing ==================================
    // The table's statistics in the window's statistics views; made anew
    // for each table the window is set up for.
    std::unique_ptr<utils::CTableStatProcessor> m_statProcessor;
    void renewStatProcessor();
    // The small panels (table menus, emoticons) that any button click
    // closes.
    void closeSmallPanels();
    // A lobby-state update; the poker window shows the lobby-state amount.
    virtual void onLobbyStateUpdated(const cdm::CNotification& notification) { static_cast<void>(notification); }
    // Whether the data model keeps club-money balances: a club table then
    // counts the club balance for a buy-in.
    virtual bool isClubMoneyEnabled();
    // The clean-up of a closing window: the table-closed marks cleared;
    // the mini-games window, the child panels and a tournament table's
    // companion dialog closed; the table left and the window's subscription
    // of its tournament withdrawn, unless the window keeps its
    // subscription; the chat input emptied, the sit-out panel destroyed,
    // and the lobby (the tournament's when open) brought forward after the
    // last table window unless this one is minimised.
    void onTableWindowClosing(bool minimised);
    bool keepsSubscription() const { return m_keepSubscription; }
    // ==== end of the table statistics, the small panels and closing ==========================

    // ==== the windows beside a table, the log-in state and the resynchronisation =============
    // A tournament table's companion dialog, the one the application
    // manager keeps under the table id in decimal, closes with its table
    // window.
    void closeTableCompanionDialog();
    // The open lobby of this table's tournament (kept by the application
    // manager under the tournament id in decimal); null at a cash table or
    // when none is open.
    gui::IPokerDialog* openTournamentLobbyDialog();
    // After the last table window closes (unless it was minimised): the
    // tournament's lobby when one is open, else the main lobby, forward.
    void bringLobbyForwardAfterLastTable(bool minimised);
    // The log-in state changed: after a log-out the human check starts
    // afresh (no waiting period, all its attempts); after a log-in the
    // game state is resynchronised.
    void followLogInState(bool loggedIn);
    // The window's game state is brought back in step with the server: a
    // seat the server still holds for the player is taken back.
    virtual void resyncGameState();
    // The game-state update of the table: the tournament's texts, the
    // resynchronisation, then the animation steps.
    void onTableGameUpdated();
    // ==== end of the windows beside a table, the log-in state and the resynchronisation ======
    // ==== child panels placed again, the sit-out panel rebuilt, the accepted re-entry ==========
    // Places a child panel again from the current skin. A custom text panel
    // is loaded from its own node and kept among the child panels (true);
    // any other panel answers false, and the skin load then destroys it.
    // The poker window shows an insurance panel anew instead.
    virtual bool layoutChildPanel(gui::IPokerPanel* panel);
    // Loads the panel's window from its own skin node over the window; an
    // XML error leaves the panel as it was.
    virtual void placeChildPanelFromSkin(gui::IPokerPanel* panel);
    // The end of a skin load: each child panel of a copy of the list placed
    // again; one that cannot be is destroyed and leaves the list.
    void relayoutChildPanels();
    // The player accepted the re-entry offer (or pressed the extra-entry
    // hot key): at a tournament table the application manager registers a
    // further entry. The poker window adds the re-entry at a fast-fold
    // cash table.
    virtual void onReentryAccepted() { reenterTournament(); }
    // ==== end of child panels placed again and the accepted re-entry ============================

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
    void showTournamentEndMessage(tvl::base::CStringUtf8& text, bool rematchAlways);
    // Club table changes sent and not yet seen in the tables store.
    struct SClubTableChange {
        bool sent = false;
        bool storeValue = false;  // the store's value when the change was sent
        bool value = false;
    };
    SClubTableChange m_sentOwnerConfirm;
    SClubTableChange m_sentClubOption;
    void sendClubTableUpdate(Poker::CTableInfo table);
    // Lives exactly as long as the window object; the steps' guards watch it.
    std::unique_ptr<QObject> m_stepToken = std::make_unique<QObject>();

    // ==== the sit-out panel ========================================================================
public:
    // The panel's sit-in button: the sit-out box is cleared and an away
    // seat asks to return, as the back button does.
    void sitInButtonClicked(scl::IButton* button) {
        static_cast<void>(button);
        cancelSitOut();
    }
    // After a skin load: a sit-out panel that exists is made again from the
    // new skin, with the seconds it had left.
    void rebuildSitOutPanel();
    // An object that lives exactly as long as the window: a panel that may
    // outlive the window watches it.
    QObject* lifetimeToken() const { return m_stepToken.get(); }

    // ==== the window's set-up: table known, dialog initialised =================================
public:
    // The table is known: the human check's waiting period starts with the
    // first hand the client plays here, not with the window, and the chat
    // history takes the skin's one-line format.
    void setUpForTable();
    // The application's table options as a new window takes them over,
    // each through the window's own setter (so that its controls follow),
    // in the order the options page lists them. The top-up options go
    // through their single setters: taking them over sends nothing.
    void takeOverTableOptions(const gui::CGameOptionsHolder& application);
    // The rest of the dialog's initialisation after the table base's:
    // the options, the tournament's subscriptions or the table's
    // information text, the first drawing of a running game, the chat
    // area, the hand history of a replay and a club owner's participation
    // requests.
    void initTableDialog();
    // Runs after the dialog's own initialisation, before the first drawing;
    // the poker and rummy windows may add to it.
    virtual void afterTableDialogInitialised() {}
    // Whether the player may see the participation requests of this club
    // table: a club manager, or the owner of a table of a club outside any
    // union, or a manager of the union's owner club.
    bool mayManageClubTable();
    // ==== end of the window's set-up ===========================================================

    // ==== the table information text ==========================================================
public:
    // Writes the information view ("/infowindow"); made anew for each table
    // the window is set up for, from the game data helper, the table skin's
    // loader, the window's texts and the view.
    std::unique_ptr<utils::CTableInfoTextBuilder> m_infoTextBuilder;
    void renewInfoTextBuilder();
    // ==== end of the table information text ===================================================
    // ==== the window rebuilt (skin or layout changed) ==========================================
public:
    // Whether the side area's chat panel (the selector or the plain chat
    // panel, whichever the window uses) is shown and not collapsed; false
    // for a skin without "/btnexpandchat".
    bool isChatPanelExpanded();
    // The rest of a rebuild after the table base's: a scene that was not
    // animating leaves the human check's waiting state as at a log-out;
    // the statistics, the table's information text and the chat panels
    // follow the new skin; the chat keeps its expansion; the lobby chat,
    // the shown child panels and the chat view are laid out again; a
    // tournament table's caption and rebuy texts are rebuilt; the pushed
    // side tab shows.
    void reinitTableDialog(bool sceneWasAnimating, bool chatWasExpanded);
    // ==== end of the window rebuilt =============================================================
    // ==== the closing question, activation, front and the windows beside the table =============
public:
    // Whether the window may close for the reason (7: the application
    // quits, -1: the program closes it). A seated player is asked whether
    // to leave, over the window with its caption as title and its close
    // button off while the question is open. With "alwaysConfirmClosingApp"
    // the application manager counts the open question and its quit-pending
    // flag decides: no question while the quit is pending, No cancels the
    // quit, Yes of the last asking window closes the main lobby. `baseAnswer`
    // is the dialog's own answer where the window has nothing against
    // closing. When the window closed while its question was open the answer
    // is no; the window object then stays until the event loop is back, so
    // that whoever asked does not hold a dangling window.
    bool mayCloseTableWindow(int reason, const std::function<bool()>& baseAnswer);
    // The modal leave question over the window's form: true on Yes.
    virtual bool askLeaveQuestion(const tvl::base::CStringUtf8& caption);
    // The window became active or inactive; `second` is the form's own
    // activation (the chat input that waited for it takes the focus, and
    // the form shows with activation again). An active window raises its
    // mini-games window and tells the application manager it is the active
    // table and whether the client may act; a window left for another one
    // (no modal dialog open) closes its popup panels.
    void onTableWindowActivated(bool active, bool second);
    // The popup panels of the window: table menus, fast messages,
    // emoticons and the chat panels.
    void closePopupPanels();
    // After the window was brought to the front: a window that is not the
    // active one, with the move-pointer option on, brings the pointer to its
    // centre when the pointer lies outside its frame.
    void movePointerIntoWindow();
    // The open mini-games window is placed beside the table again (after a
    // move, a resize or a show of the table window), raised when asked.
    void followMiniGamesWindow(bool raise);
    // Places the mini-games window beside the table window's frame: at its
    // right edge, top aligned.
    virtual void placeMiniGamesWindow(gui::IPokerDialog& window, bool raise);
    // The open buy-in dialog takes the window's new orientation too.
    void applyOrientationToBuyInDialog(std::uint32_t orientation);
    // The close button of the form's title bar, on or off, without hiding
    // the window (the window system is told; the form's flags follow).
    static void setCloseButtonEnabled(scl::IForm& form, bool enabled);
    static bool isCloseButtonEnabled(const scl::IForm& form);
    // The form shows again with activation (undoes a show without it).
    static void showWithActivation(scl::IForm& form);
    // ==== end of the closing question, activation, front and the windows beside the table ======
};

// ==== the fast-messages panel =================================================================
// The panel of ready-made chat lines; any click of the table window closes
// it, as it closes the table menus and the emoticons.
class IFastMessagesPanel {
public:
    virtual ~IFastMessagesPanel() = default;
};
// ==== end of the fast-messages panel ==========================================================

}  // namespace forms
}  // namespace Poker
