#pragma once

// Stand-ins for the forms that later come from the forms library: a main
// lobby that lists the notifications it receives and a log-in window, both
// small dialogs laid out from the base client skin; the creators through which the helper makes the other
// windows (null until the forms register theirs); and the helper itself.
//
// For unattended runs the log-in window fills itself from the environment
// variables TARVOLINE_LOGIN and TARVOLINE_PASSWORD and submits at once, and
// with TARVOLINE_QUIT_AFTER_LOGIN=1 the main lobby logs out once it has seen
// the account and ends the program when the log-out has gone through.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "clientcore/app/AppManagerHelper.h"
#include "clientcore/app/ListFilterMoneyType.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iedit.h"

namespace Poker {
namespace scl {
class CWidgetButton;
class CWidgetEdit;
class CWidgetStatic;
}  // namespace scl

namespace cc {

// The main lobby until the forms bring theirs: a small skinned dialog (node
// "/placeholder_lobby") with the player's state, the last notifications and
// a log-out button.
class CPlaceholderMainLobby : public gui::CWidgetPokerDialog, public scl::IButtonEvents {
public:
    CPlaceholderMainLobby(cdm::CClientDataModel* model, CNotificationPump* pump);
    ~CPlaceholderMainLobby() override;

    tvl::base::CStringUtf8 getFormNodeName() const override { return tvl::base::CStringUtf8("/placeholder_lobby"); }
    void InitDialog() override;
    void LoadSkin() override;
    void EnableControls() override;
    void buttonClicked(scl::IButton* button) override;
    void onNotification(const cdm::CNotification* n) override;

    std::size_t received() const { return m_received; }
    tvl::base::CStringUtf8 statusText() const;
    scl::CWidgetStatic* statusStatic() const { return m_status.get(); }
    scl::CWidgetStatic* listStatic() const { return m_list.get(); }
    scl::CWidgetButton* logoutButton() const { return m_logout.get(); }

private:
    cdm::CClientDataModel* m_model;
    std::unique_ptr<scl::CWidgetStatic> m_status;
    std::unique_ptr<scl::CWidgetStatic> m_list;
    std::unique_ptr<scl::CWidgetButton> m_logout;
    std::deque<tvl::base::CStringUtf8> m_lines;
    std::size_t m_received = 0;
    bool m_loginAsked = false;
    bool m_sawAccount = false;
    bool m_loggingOut = false;
};

// The log-in window until the forms bring theirs: a small skinned dialog
// (node "/placeholder_login") that deletes itself once it has closed.
class CPlaceholderLoginDialog : public gui::CWidgetPokerDialog,
                                public scl::IButtonEvents,
                                public scl::IEditEvents {
public:
    CPlaceholderLoginDialog(cdm::CClientDataModel* model, CNotificationPump* pump, const LoginCallback& callback);
    ~CPlaceholderLoginDialog() override;

    tvl::base::CStringUtf8 getFormNodeName() const override { return tvl::base::CStringUtf8("/placeholder_login"); }
    void InitDialog() override;
    void LoadSkin() override;
    void formClosing(int result) override;
    void buttonClicked(scl::IButton* button) override;
    void onNotification(const cdm::CNotification* n) override;

    scl::CWidgetEdit* loginEdit() const { return m_login.get(); }
    scl::CWidgetEdit* passwordEdit() const { return m_password.get(); }

private:
    void submit();
    void finishWith(int result);

    cdm::CClientDataModel* m_model;
    CNotificationPump* m_pump;
    LoginCallback m_callback;
    std::unique_ptr<scl::CWidgetEdit> m_login;
    std::unique_ptr<scl::CWidgetEdit> m_password;
    std::unique_ptr<scl::CWidgetButton> m_ok;
    std::unique_ptr<scl::CWidgetButton> m_cancel;
    bool m_finished = false;
    // Submitted by itself from TARVOLINE_LOGIN and TARVOLINE_PASSWORD.
    bool m_unattended = false;
    bool m_resumedPump = false;
};

}  // namespace cc

namespace main {

// The windows the forms library makes. Each creator is empty until the forms
// register theirs; the helper then answers null or does nothing, as a window
// that cannot be made is answered.
struct CFormCreators {
    using Text = tvl::base::CStringUtf8;
    using Model = cdm::CClientDataModel*;
    using Pump = cc::CNotificationPump*;
    using Parent = gui::IPokerDialog*;

    std::function<gui::IPokerDialog*(Model, Pump, const CTableInfo&, std::uint32_t entryIndex,
                                     gui::CPokerDialogsHolder*)>
        pokerTable;
    // Creates the rummy table window and initialises it with the entry.
    std::function<gui::IPokerDialog*(Model, Pump, const CTableInfo&, std::uint32_t entryIndex,
                                     gui::CPokerDialogsHolder*)>
        rummyTable;
    // The open lobby of the tournament brought to the front, else a new one
    // (combined, or classic when the skin has no combined layout) registered
    // in the holder under the tournament id.
    std::function<gui::IPokerDialog*(Model, Pump, std::uint32_t tournamentId, gui::CPokerDialogsHolder*)>
        tournamentLobby;
    std::function<std::vector<gui::IPokerDialog*>(std::uint32_t tournamentId, gui::CPokerDialogsHolder*)>
        tournamentLobbies;
    // The log-in window; the placeholder until the forms register theirs.
    std::function<void(Model, Pump, Parent, const cc::LoginCallback&)> login;
    std::function<void(Model, Pump, const Text& login, const Text& password, Parent)> activateAccount;
    std::function<void(Model, Pump, Parent, const Text&, const Text&, const Text&, const Text&, const Text&, bool)>
        newAccount;
    // Whether the skin has the two-factor code dialog's layout.
    std::function<bool(Model, Pump)> tfaCodeLayout;
    std::function<void(Model, Pump, Parent)> tfaCode;
    // Runs the change-password dialog; on 1 it gives the old and new passwords.
    std::function<int(Model, Pump, Parent, const Text& login, Text& oldPassword, Text& newPassword)> changePassword;
    // Runs the registration-completion dialog; -1 when the skin has none.
    std::function<int(Model, Pump, Parent)> registrationCompletion;
    std::function<void(Model, Pump, Parent, const Text& url)> restorePassword;
    // The single web cashier: open it on its default page, and close it.
    std::function<void()> showCashier;
    std::function<void()> closeCashier;
    // The windows of tables, replays and casino games, and the questions of
    // opening a table and of registering in a tournament.
    std::function<gui::IPokerDialog*(Model, Pump, const CTableInfo&, std::uint32_t entryIndex,
                                     gui::CPokerDialogsHolder*)>
        replayTable;
    std::function<void(Parent replay, std::uint32_t gameId)> replayShowGame;
    std::function<gui::IPokerDialog*(Model, Pump, gui::CPokerDialogsHolder*, const Text& key, const Text& title,
                                     bool flag, const Text& extra)>
        casinoGame;
    std::function<void(Parent casino, bool flag)> casinoSetFlag;
    using PasswordDone = std::function<void(bool accepted, const Text& password)>;
    std::function<void(Model, Pump, const CTableInfoPermanent&, Parent, const PasswordDone&)> playNowConfirm;
    std::function<void(Model, Pump, const CTableInfoPermanent&, Parent, const PasswordDone&)> tablePassword;
    std::function<void(Model, Pump, const CTournamentInfoEx&, Parent, const PasswordDone&)> tournamentPassword;
    // The single browser sign-in dialog ("/oauth-login") with the provider
    // and the access token.
    std::function<void(Model, Pump, Parent, const Text& provider, const Text& token)> oauthSignIn;
    // The forms that page commands open: the lucky spin (light or not), the
    // support dialog and the tournament tickets.
    std::function<void(Model, Pump, Parent, bool lite)> luckySpin;
    std::function<void(Model, Pump, Parent)> supportDialog;
    std::function<void(Model, Pump, Parent)> tournamentTickets;
    // The single context banner dialog, opened modally over the parent for
    // the address (brought to the front when open).
    std::function<void(Model, Pump, Parent, const Text& address)> contextBanner;
    // Gives a global list filter ("Tables", "Tournaments" ...) the money type;
    // true when the filter changed.
    std::function<bool(const char* filter, std::int32_t moneyType)> filterMoneyType;
    // The global list filter of that name ("Tables", "ChineseTables",
    // "ChineseOFTables", "Tournaments", "SitAndGoTournaments",
    // "SpinAndGoTournaments", "PlayerTournaments"), or null; the money types
    // of the filters follow the currencies the server lists.
    std::function<cc::IListFilterMoneyType*(const char* filter)> listFilter;
};

CFormCreators& formCreators();

class CAppManagerHelper : public cc::IAppManagerHelper {
public:
    gui::IPokerDialog* createTableDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                         const CTableInfo& table, std::uint32_t entryIndex,
                                         gui::CPokerDialogsHolder* holder) override;
    gui::IPokerDialog* showTournamentLobby(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                           std::uint32_t tournamentId, bool flag,
                                           gui::CPokerDialogsHolder* holder) override;
    std::vector<gui::IPokerDialog*> getTournamentLobbyDialogs(std::uint32_t tournamentId,
                                                              gui::CPokerDialogsHolder* holder) override;
    void performLogin(cdm::CClientDataModel* model, cc::CNotificationPump* pump, const cc::LoginCallback& callback,
                      gui::IPokerDialog* parent) override;
    void confirmTournamentRegistration(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                       const CTournamentInfoEx& tournament, std::int32_t option,
                                       const cc::LoginCallback& callback) override;
    void showActivateAccountDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                   gui::IPokerDialog* parent) override;
    void showNewAccountDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump, gui::IPokerDialog* parent,
                              const tvl::base::CStringUtf8& a, const tvl::base::CStringUtf8& b,
                              const tvl::base::CStringUtf8& c, const tvl::base::CStringUtf8& d,
                              const tvl::base::CStringUtf8& e, bool flag) override;
    bool isTfaCodeDialogMissing(cdm::CClientDataModel* model, cc::CNotificationPump* pump) override;
    void sendTfaCode(cdm::CClientDataModel* model, cc::CNotificationPump* pump, gui::IPokerDialog* parent) override;
    void showChangePasswordDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                  gui::IPokerDialog* parent, const tvl::base::CStringUtf8& loginName) override;
    void showRegistrationCompletion(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                    gui::IPokerDialog* parent) override;
    void showCashier() override;
    cc::RegisteredDialogInfo describeDialog(gui::IPokerDialog* dialog) override { return cc::describeTableWindow(dialog); }
};

// Closes the single cashier window, if the forms made one.
void closeCashier();

// The whole start-up, run and shut-down; the result is the exit code.
int mainWrapped(int argc, char** argv);

}  // namespace main
}  // namespace Poker
