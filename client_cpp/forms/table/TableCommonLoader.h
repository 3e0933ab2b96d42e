#pragma once

// What the window template does with the common part's controls, written
// once for both back ends: making them, and binding them to the table skin.

#include <cstdint>
#include <memory>
#include <variant>

#include "forms/table/ITableDialogCommon.h"

namespace tvl {
namespace base {
namespace logging {
class CLogger;
}
}  // namespace base
}  // namespace tvl

namespace Poker {
class CMessage;
namespace scl {
class IButtonEvents;
class IForm;
class IMenuItem;
class IWindow;
}  // namespace scl
namespace gui {
class IPokerDialog;
class ITableDialogBase;
}  // namespace gui

namespace forms {

// A control member of the common part, by its kind.
using TCommonControlMember =
    std::variant<std::unique_ptr<scl::IButton> ITableDialogCommon::*, std::unique_ptr<scl::IStatic> ITableDialogCommon::*,
                 std::unique_ptr<scl::ICheckBox> ITableDialogCommon::*,
                 std::unique_ptr<scl::IRichEdit> ITableDialogCommon::*,
                 std::unique_ptr<scl::IComboBox> ITableDialogCommon::*,
                 std::unique_ptr<scl::ITouchedListView> ITableDialogCommon::*>;

// The control a member holds, as a toolkit window (null when it holds none).
scl::IWindow* commonControlWindow(ITableDialogCommon& common, const TCommonControlMember& member);

// Makes every control of the common part for the back end of `window`, in
// the order of their declaration, then the lobby chat processor. Buttons
// report to `buttons`; check boxes, rich edits and combo boxes to the common
// part. Controls are made without native windows.
void makeTableCommonControls(ITableDialogCommon& common, gui::IPokerDialog& dialog, scl::IWindow& window,
                             scl::IButtonEvents* buttons);

// A click of a button of the common part, by its control id: the action
// buttons (11801 to 11839) and the replay button run their command from
// the event loop, the others at once. False for an id that is none of them.
bool dispatchTableButton(ITableDialogCommon& common, gui::IPokerDialog& dialog, scl::IButton& button);
// The previous-hand links of the table base open the hand replay; false for
// any other link.
bool dispatchTableLink(ITableDialogCommon& common, int linkId);
// A menu choice by command id; ids of no command do nothing. A backlight
// colour (42101 to 42112) must name a seat of the current game state
// (std::out_of_range otherwise); its command id is passed in the high half
// of the value, the seat in the low half.
void dispatchTableMenu(ITableDialogCommon& common, scl::IMenuItem* item, int commandId);
// Carries out a command: ITableDialogCommon::onTableCommand first, then
// what the common part does itself.
void runTableCommand(ITableDialogCommon& common, ETableCommand command, std::uint64_t value);

// The handler of the window that a notification goes to (none when no row
// of the routing table matches).
ETableNotification findTableNotificationHandler(ITableDialogCommon& common, const cdm::CNotification& notification);
// Small handlers of the routing: the chat reply (the input emptied after a
// sent line and given the focus), a club table's participation request, and
// new stored steps of the game the window plays.
void onTableChatReply(ITableDialogCommon& common, gui::IPokerDialog& dialog, scl::IForm& form,
                      const cdm::CNotification& notification);
void onTableClubParticipationRequest(ITableDialogCommon& common, gui::IPokerDialog& dialog,
                                     const cdm::CNotification& notification);
void onTableGameStepsStored(ITableDialogCommon& common, const cdm::CNotification& notification);
// The account button's caption by the log-in state: "log in", or the
// account with the player's shown name; then a full control pass.
void onTableAuthorizationState(ITableDialogCommon& common, gui::IPokerDialog& dialog);
// A club table the window asked to disband is gone: out of the tables store,
// the club's table list told; true when the window is to close.
bool onTableDestroyClubReply(ITableDialogCommon& common, const cdm::CNotification& notification);

// The logger of the window template, "Client.TableCommonImpl".
tvl::base::logging::CLogger& tableCommonImplLogger();

// The window's record of its connection (m_tableConnected,
// m_tableDisconnected): set by the connection notifications and by the
// watch step that timer 8364 runs every second.
struct CTableConnectionWatch {
    static constexpr int kTimerId = 8364;
    static constexpr unsigned kIntervalMs = 1000;
    // The lobby server's connection is up and has configured the client.
    static bool isServerConnected(ITableDialogCommon& common);
    static void step(ITableDialogCommon& common, gui::IPokerDialog& dialog, gui::ITableDialogBase& base,
                     scl::IForm& form);
    // Re-subscribes the table (and tournament) and takes the tip away.
    static void onConnected(ITableDialogCommon& common, gui::IPokerDialog& dialog, gui::ITableDialogBase& base,
                            const cdm::CNotification& notification);
    // Stops the action clock, drops the client's seat from the shown state,
    // leaves the foreground queue and shows the "disconnected" tip.
    static void onDisconnected(ITableDialogCommon& common, gui::IPokerDialog& dialog, gui::ITableDialogBase& base,
                               scl::IForm& form, const cdm::CNotification& notification);
};

// The control pass of the common controls (stand-up, waiting list, random
// seat, add money, account, connection quality, chat buttons).
struct CTableControlPass {
    static constexpr std::int32_t kMinIntervalMs = 500;
    // True, with the dialog's stamp renewed, when the last pass lies at
    // least 500 ms back.
    static bool due(gui::IPokerDialog& dialog);
    static void run(ITableDialogCommon& common, gui::ITableDialogBase& base);
    // The skin made the take-random-seat button (a Chinese cash table with
    // the client's seat fixed).
    static bool takeRandomSeatMode(ITableDialogCommon& common);
};

// Failed and pending requests: the boxes the player sees, the silent
// failures, the buy-in offered again after a refused sit-down, the sit-out
// box after a failed away request, and the reports (the request's type
// only, sent only where the services are switched on).
struct CTableRequestFailures {
    static constexpr std::uint32_t kHandlerMask = 0x228;
    static bool isAuthorizationRequired(ITableDialogCommon& common, const cdm::CNotification& n);
    static void onRequestPending(gui::IPokerDialog& dialog, scl::IForm& form, const cdm::CNotification& n);
    static void onRequestFailed(ITableDialogCommon& common, gui::IPokerDialog& dialog, gui::ITableDialogBase& base,
                                scl::IForm& form, const cdm::CNotification& n);
    // What a report says of a failed request.
    static tvl::base::CStringUtf8 reportText(const std::shared_ptr<Poker::CMessage>& request);
    static void report(std::uint32_t requestType, const std::shared_ptr<Poker::CMessage>& request);
};

// The answers after a seat reservation: its time, the buy-in range asked
// for, and the money check that opens the buy-in dialog or gives the seat
// back with the low-money message.
struct CTableSeatReservation {
    static void onReserveSeatReply(ITableDialogCommon& common);
    static void onSeatReserved(ITableDialogCommon& common, gui::IPokerDialog& dialog,
                               const cdm::CNotification& notification);
    static void onSitDownBuyInRange(ITableDialogCommon& common, gui::IPokerDialog& dialog, scl::IForm& form,
                                    const cdm::CNotification& notification);
};

// Keys of the table window: with the table hot keys on, a key that is not
// typing into an edit goes to ITableDialogCommon::onHotKey with its
// composed shortcut ("Shift+", "Ctrl+", "Alt+", "Meta+", then the key's
// name) as a key sequence.
struct CTableHotKeyInput {
    static tvl::base::CStringUtf8 shortcutText(int key, unsigned modifiers);
    static bool keyPressed(ITableDialogCommon& common, gui::ITableDialogBase& base, int key, unsigned modifiers,
                           const tvl::base::CStringUtf8& text);
    // The Windows virtual-key code of a Qt key (0 for keys without one).
    static std::uint32_t virtualKeyOf(int key);
};

// A new hand: the seats redrawn, "LastGameID" written, the client's game
// noted, the waiting-list polling (timer 1079) kept or stopped. A new
// round: the seats and the bet controls.
struct CTableGameStart {
    static constexpr const char* kLastGameIdKey = "LastGameID";
    static constexpr unsigned kTableStatePollMs = 15000;
    static void onGameNew(ITableDialogCommon& common, gui::ITableDialogBase& base);
    static void onGameNewRound(ITableDialogCommon& common, gui::ITableDialogBase& base);
};

// Binds the common part's controls to the table skin, in the order of the
// skin. The window's skin load runs beforeBase, then the table base's own
// load, then afterBase.
class CTableCommonSkinLoader {
public:
    static constexpr int kMaxActionButtons = 39;
    static constexpr int kFirstActionButtonId = 11800;

    CTableCommonSkinLoader(ITableDialogCommon& common, gui::IPokerDialog& dialog, gui::ITableDialogBase& base,
                           scl::IWindow& window, scl::IButtonEvents* buttons);
    // Remembers which side tab is pushed, to push it again at the end.
    void beforeBase();
    // The player context menu, then every control of the common part.
    void afterBase();

    // The player's setting "Settings/Chat/UseEmoticons" (on by default).
    static bool isEmoticonsEnabled();

private:
    class CPass;
    void loadActionButtons();

    ITableDialogCommon& m_common;
    gui::IPokerDialog& m_dialog;
    gui::ITableDialogBase& m_base;
    scl::IWindow& m_window;
    scl::IButtonEvents* m_buttons;
    int m_pushedTab = -1;
};

}  // namespace forms
}  // namespace Poker
