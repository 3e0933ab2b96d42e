#include "clientcore/app/AppManager.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"
#include "common/config/PokerConfiguration.h"
#include "gui/base/guipokerdialog.h"
#include "gui/base/guiresdataprovider.h"
#include "scl/ui/iform.h"
#include "tvl/Logging/Logger.h"
#include "common/config/QtHelpers.h"

namespace Poker {
namespace cc {

namespace detail_appmanager {

tvl::base::logging::CLogger appLogger_instance("CC.AppManager");

tvl::base::logging::CLogger& appLogger() {
    return appLogger_instance;
}

QString qs(const tvl::base::CStringUtf8& text) { return Poker::common::toQString(text); }

// Unattended runs (tests, benchmarks) answer every box at once with this
// answer ("yes" or "no") instead of showing it.
bool autoAnswer(bool& answer) {
    const QByteArray value = qgetenv("TARVOLINE_AUTO_ANSWER");
    if (value.isEmpty())
        return false;
    answer = value == "yes";
    return true;
}

}  // namespace detail_appmanager

CAppManager::CAppManager(IAppManagerHelper* helper)
    : m_helper(helper), m_arrangement([] { return std::make_unique<CSettings>(); }) {}

CAppManager::~CAppManager() = default;

bool CAppManager::startApp(bool installContent, bool connectNow) {
    if (!CCoreAppManager::startApp(installContent, connectNow))
        return false;
    // The session-duration manager exists only when the product asks for it.
    if (common::CPokerConfiguration::instance()->useResponsibleGaming())
        startSessionLimits();
    return true;
}

void CAppManager::stopApp() {
    if (common::CPokerConfiguration::instance()->useResponsibleGaming())
        m_sessionLimitManager.reset();
    CCoreAppManager::stopApp();
}

CNotificationPumpBase* CAppManager::createNotificationPump() {
    return new CNotificationPump(dataModel());
}

void CAppManager::reloadClientSettings() {
    gui::clearFileSystemCache();
    CCoreAppManager::reloadClientSettings();
}

CNotificationPump* CAppManager::pump() const {
    return static_cast<CNotificationPump*>(notificationPump());
}

void CAppManager::connectToLobby() {
    // The loader may have changed the content; the skins look again.
    gui::clearFileSystemCache();
    CCoreAppManager::connectToLobby();
}

void CAppManager::setMainLobby(gui::IPokerDialog* lobby) {
    m_mainLobby = lobby;
    auto* window = dynamic_cast<scl::IWindow*>(lobby);
    m_mainLobbyWindow = window && window->isWindow() ? window->qObject() : nullptr;
}

gui::IPokerDialog* CAppManager::mainLobby() const {
    return m_mainLobbyWindow.isNull() ? nullptr : m_mainLobby;
}

void CAppManager::requestLogin(const LoginCallback& callback, gui::IPokerDialog* parent) {
    setNewAccount(false);
    if (m_helper)
        m_helper->performLogin(dataModel(), pump(), callback, parent);
}

void CAppManager::showAlert(EAlert kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                            const std::function<void(bool)>& callback, const tvl::base::CStringUtf8& yesText,
                            const tvl::base::CStringUtf8& noText, bool onMainLobby) {
    TVL_LOG_INFO(detail_appmanager::appLogger(), tvl::base::CStringUtf8("Alert: ") + caption + ": " + text);
    bool answer = false;
    // Only a question has an answer: the other boxes report false as they close.
    const bool asked = kind == alQuestion;
    if (detail_appmanager::autoAnswer(answer)) {
        if (callback)
            QTimer::singleShot(0, [callback, answer, asked] { callback(asked && answer); });
        return;
    }
    // On a toolkit form the box is the form's own (the factory's box): the
    // main lobby when asked for and registered, else the active form brought
    // to the front, else the main lobby.
    scl::IForm* form = onMainLobby ? dynamic_cast<scl::IForm*>(mainLobby()) : nullptr;
    if (form == nullptr)
        form = getAlertParent();
    if (form && scl::WIN(*form).isWindow()) {
        static const int kinds[] = {scl::IForm::mkInformation, scl::IForm::mkWarning, scl::IForm::mkCritical,
                                    scl::IForm::mkQuestion};
        const bool question = kind == alQuestion;
        form->showMessageBoxAsync(kinds[kind], text, caption, question, false, tvl::base::CStringUtf8(), false,
                                  [callback, question](int result, bool) {
                                      if (callback)
                                          callback(question && (result == 1 || result == 5));
                                  },
                                  yesText, noText);
        return;
    }
    QWidget* parent = QApplication::activeWindow();
    static const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Question};
    auto* box = new QMessageBox(icons[kind], detail_appmanager::qs(caption), detail_appmanager::qs(text),
                                QMessageBox::NoButton, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QAbstractButton* yes = nullptr;
    if (kind == alQuestion) {
        yes = box->addButton(yesText.empty() ? QMessageBox::tr("Yes") : detail_appmanager::qs(yesText),
                             QMessageBox::YesRole);
        box->addButton(noText.empty() ? QMessageBox::tr("No") : detail_appmanager::qs(noText), QMessageBox::NoRole);
    } else {
        yes = box->addButton(QMessageBox::Ok);
    }
    QObject::connect(box, &QMessageBox::finished, box, [box, yes, callback, asked](int) {
        if (callback)
            callback(asked && box->clickedButton() == yes);
    });
    box->open();
}

void CAppManager::showInfoAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                       const std::function<void(bool)>& callback, bool onMainLobby) {
    showAlert(alInfo, text, caption, callback, {}, {}, onMainLobby);
}

void CAppManager::showWarningAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                          const std::function<void(bool)>& callback, bool onMainLobby) {
    showAlert(alWarning, text, caption, callback, {}, {}, onMainLobby);
}

void CAppManager::showErrorAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                        const std::function<void(bool)>& callback, bool onMainLobby) {
    showAlert(alError, text, caption, callback, {}, {}, onMainLobby);
}

void CAppManager::showYesNoQuestionDialog(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                          const std::function<void(bool)>& callback,
                                          const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText,
                                          bool onMainLobby) {
    showAlert(alQuestion, text, caption, callback, yesText, noText, onMainLobby);
}

void CAppManager::setBusyCursor(IQueuedNotificationSink* owner, bool busy) {
    if (owner && !CNotificationSinkBase::isSinkAlive(owner))
        return;
    auto* form = dynamic_cast<scl::IForm*>(owner);
    if (form && scl::WIN(*form).isWindow()) {
        if (busy)
            scl::WIN(*form).setCursor(QCursor(Qt::BusyCursor));
        else
            scl::WIN(*form).unsetCursor();
        return;
    }
    if (busy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        ++m_busyOverrides;
    } else if (m_busyOverrides > 0) {
        QApplication::restoreOverrideCursor();
        --m_busyOverrides;
    }
}

}  // namespace cc
}  // namespace Poker
