#pragma once

// Stand-ins for the forms that the toolkit will provide: a main lobby that
// lists the notifications it receives, a log-in window, and the helper that
// opens them. They are plain Qt widgets and go away when the real forms come.
//
// For unattended runs the log-in window fills itself from the environment
// variables TARVOLINE_LOGIN and TARVOLINE_PASSWORD and submits at once, and
// with TARVOLINE_QUIT_AFTER_LOGIN=1 the main lobby logs out once it has seen
// the account and ends the program when the log-out has gone through.

#include <cstdint>
#include <memory>

#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include "clientcore/app/AppManagerHelper.h"
#include "clientcore/app/QueuedNotificationSink.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace Poker {
namespace cc {

class CNotificationSink;

class CPlaceholderMainLobby : public QWidget, public IQueuedNotificationSink {
public:
    CPlaceholderMainLobby(cdm::CClientDataModel* model, CNotificationPump* pump);
    ~CPlaceholderMainLobby() override;

    void onNotification(const cdm::CNotification* n) override;
    std::uint32_t getHandlerOverrideMask() override { return 0; }

    std::size_t received() const { return m_received; }

private:
    void updateStatus();

    cdm::CClientDataModel* m_model;
    std::unique_ptr<CNotificationSink> m_sink;
    QLabel* m_status;
    QListWidget* m_list;
    std::size_t m_received = 0;
    bool m_loginAsked = false;
    bool m_sawAccount = false;
    bool m_loggingOut = false;
};

class CPlaceholderLoginDialog : public QDialog, public IQueuedNotificationSink {
public:
    CPlaceholderLoginDialog(cdm::CClientDataModel* model, CNotificationPump* pump, const LoginCallback& callback,
                            QWidget* parent);
    ~CPlaceholderLoginDialog() override;

    void onNotification(const cdm::CNotification* n) override;
    std::uint32_t getHandlerOverrideMask() override { return 0; }

private:
    void submit();
    void finishWith(int result);

    cdm::CClientDataModel* m_model;
    CNotificationPump* m_pump;
    LoginCallback m_callback;
    std::unique_ptr<CNotificationSink> m_sink;
    QLineEdit* m_login;
    QLineEdit* m_password;
    bool m_finished = false;
    bool m_resumedPump = false;
};

}  // namespace cc

namespace main {

class CAppManagerHelper : public cc::IAppManagerHelper {
public:
    void performLogin(cdm::CClientDataModel* model, cc::CNotificationPump* pump, const cc::LoginCallback& callback,
                      QWidget* parent) override;
    void confirmTournamentRegistration(cdm::CClientDataModel*, cc::CNotificationPump*, std::uint32_t,
                                       const cc::LoginCallback& callback) override {
        callback(5, false);
    }
    void showCashier() override {}
};

// The whole start-up, run and shut-down; the result is the exit code.
int mainWrapped(int argc, char** argv);

}  // namespace main
}  // namespace Poker
