#pragma once

// The factory of windows and dialogs that the application manager calls, so
// that the core never depends on the concrete forms. The program supplies
// the implementation; every operation runs on the GUI thread. A window that
// cannot be made yet is answered with null, and every caller copes with that.

#include <cstdint>
#include <functional>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CTableInfo;
class CTableInfoPermanent;
class CTournamentInfoEx;

namespace cdm {
class CClientDataModel;
}

namespace gui {
class CPokerDialogsHolder;
class IPokerDialog;
}  // namespace gui

namespace cc {

class CNotificationPump;

using LoginCallback = std::function<void(int result, bool)>;

// What the application manager needs to know of a registered dialog to
// count, arrange and announce its windows.
struct RegisteredDialogInfo {
    enum EKind { dkOther, dkTable, dkPreview, dkReplay, dkCasino };
    EKind kind = dkOther;
    // A poker or rummy table window (the common table dialog).
    bool commonTable = false;
    std::uint32_t tableId = 0;
    std::uint32_t entryIndex = 0;
    std::uint32_t tournamentId = 0;
    // A table window whose drawn game has a seat of the client.
    bool seated = false;
    // The second at which the window's table was given to it.
    std::int64_t createdAt = 0;
    // A casino window's game title.
    tvl::base::CStringUtf8 title;
};

// The description of a table window (table, preview or replay) from its
// table base; other dialogs are described as "other".
RegisteredDialogInfo describeTableWindow(gui::IPokerDialog* dialog);

class IAppManagerHelper {
public:
    virtual ~IAppManagerHelper() = default;

    // The table window of the table (the rummy window for the rummy game
    // types), or null when none could be made.
    virtual gui::IPokerDialog* createTableDialog(cdm::CClientDataModel* model, CNotificationPump* pump,
                                                 const CTableInfo& table, std::uint32_t entryIndex,
                                                 gui::CPokerDialogsHolder* holder) = 0;
    // The tournament's lobby, brought to the front when it is open already; null when none could be made.
    virtual gui::IPokerDialog* showTournamentLobby(cdm::CClientDataModel* model, CNotificationPump* pump,
                                                   std::uint32_t tournamentId, bool flag,
                                                   gui::CPokerDialogsHolder* holder) = 0;
    // The open lobbies of the tournament (of every tournament for 0).
    virtual std::vector<gui::IPokerDialog*> getTournamentLobbyDialogs(std::uint32_t tournamentId,
                                                                      gui::CPokerDialogsHolder* holder) = 0;
    // Opens the log-in window; the callback gets 1 once the player is in.
    virtual void performLogin(cdm::CClientDataModel* model, CNotificationPump* pump, const LoginCallback& callback,
                              gui::IPokerDialog* parent) = 0;
    // The desktop does not ask: the callback gets (5, false) at once.
    virtual void confirmTournamentRegistration(cdm::CClientDataModel* model, CNotificationPump* pump,
                                               const CTournamentInfoEx& tournament, std::int32_t option,
                                               const LoginCallback& callback) = 0;
    virtual void showActivateAccountDialog(cdm::CClientDataModel* model, CNotificationPump* pump,
                                           gui::IPokerDialog* parent) = 0;
    virtual void showNewAccountDialog(cdm::CClientDataModel* model, CNotificationPump* pump,
                                      gui::IPokerDialog* parent, const tvl::base::CStringUtf8& a,
                                      const tvl::base::CStringUtf8& b, const tvl::base::CStringUtf8& c,
                                      const tvl::base::CStringUtf8& d, const tvl::base::CStringUtf8& e, bool flag) = 0;
    virtual void accountHook(cdm::CClientDataModel*, CNotificationPump*, gui::IPokerDialog*, std::uint32_t) {}
    // True when the skin has no layout for the two-factor code dialog.
    virtual bool isTfaCodeDialogMissing(cdm::CClientDataModel* model, CNotificationPump* pump) = 0;
    virtual void sendTfaCode(cdm::CClientDataModel* model, CNotificationPump* pump, gui::IPokerDialog* parent) = 0;
    virtual bool isMoneyTypeRestricted(cdm::CClientDataModel*, std::uint32_t) { return false; }
    // Whether the account plays for real money in the money type; the
    // desktop knows no money type an account may not play for.
    virtual bool isRealMoneyTypeForAccount(cdm::CClientDataModel*, std::int32_t) { return true; }
    // Opens the restore-password page; the interface's own implementation.
    virtual void showRestorePasswordDialog(cdm::CClientDataModel* model, CNotificationPump* pump,
                                           gui::IPokerDialog* parent, const tvl::base::CStringUtf8& nick, bool mode);
    virtual void showChangePasswordDialog(cdm::CClientDataModel* model, CNotificationPump* pump,
                                          gui::IPokerDialog* parent, const tvl::base::CStringUtf8& loginName) = 0;
    virtual void showRegistrationCompletion(cdm::CClientDataModel* model, CNotificationPump* pump,
                                            gui::IPokerDialog* parent) = 0;
    virtual void showCashier() = 0;
    // The kind of a registered dialog and, for a table window, its table;
    // a program without table windows knows only other dialogs.
    virtual RegisteredDialogInfo describeDialog(gui::IPokerDialog*) { return RegisteredDialogInfo(); }
    virtual void reservedHook1() {}
    virtual void reservedHook2() {}
};

}  // namespace cc
}  // namespace Poker
