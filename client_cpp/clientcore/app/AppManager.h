#pragma once

// The GUI side of the application manager, the one layer that is
// instantiated: alerts as non-blocking message boxes, the busy cursor, the
// main lobby's registration and the log-in through the helper. Until the
// toolkit's forms exist its windows are plain Qt widgets.

#include <functional>

#include <QtCore/QPointer>

#include "clientcore/app/AppManagerHelper.h"
#include "clientcore/app/CoreAppManager.h"

class QWidget;

namespace Poker {
namespace cc {

class CNotificationPump;

class CAppManager : public CCoreAppManager {
public:
    explicit CAppManager(IAppManagerHelper* helper);
    ~CAppManager() override;

    bool startApp(bool installContent, bool connectNow) override;
    void stopApp() override;
    CNotificationPumpBase* createNotificationPump() override;
    void connectToLobby() override;

    void showInfoAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                              const std::function<void(bool)>& callback, bool onMainLobby) override;
    void showWarningAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                 const std::function<void(bool)>& callback, bool onMainLobby) override;
    void showErrorAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                               const std::function<void(bool)>& callback, bool onMainLobby) override;
    void showYesNoQuestionDialog(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                 const std::function<void(bool)>& callback, const tvl::base::CStringUtf8& yesText,
                                 const tvl::base::CStringUtf8& noText, bool onMainLobby) override;
    void setBusyCursor(IQueuedNotificationSink* owner, bool busy) override;

    void setMainLobby(QWidget* lobby) { m_mainLobby = lobby; }
    QWidget* mainLobby() const { return m_mainLobby.data(); }
    void requestLogin(const LoginCallback& callback, QWidget* parent);
    CNotificationPump* pump() const;
    IAppManagerHelper* helper() const { return m_helper; }

private:
    enum EAlert { alInfo, alWarning, alError, alQuestion };
    void showAlert(EAlert kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                   const std::function<void(bool)>& callback, const tvl::base::CStringUtf8& yesText,
                   const tvl::base::CStringUtf8& noText, bool onMainLobby);

    IAppManagerHelper* m_helper;
    QPointer<QWidget> m_mainLobby;
    int m_busyOverrides = 0;
};

}  // namespace cc
}  // namespace Poker
