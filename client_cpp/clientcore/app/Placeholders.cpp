#include "clientcore/app/Placeholders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"
#include "common/protocol/Message.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/scledit.h"
#include "scl/ui/widgets/sclstatic.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_placeholders {

tvl::base::logging::CLogger lobbyLogger_instance("CC.MainLobby");

tvl::base::logging::CLogger& lobbyLogger() {
    return lobbyLogger_instance;
}

CAppManager* appManager() {
    return dynamic_cast<CAppManager*>(g_appManager);
}

scl::CPosition placed(int x, int y, int width, int height) {
    scl::CPosition position(x, y, width, height);
    position.widthSet = true;
    position.heightSet = true;
    return position;
}

const std::size_t kShownLines = 14;

}  // namespace detail_placeholders

CPlaceholderMainLobby::CPlaceholderMainLobby(cdm::CClientDataModel* model, CNotificationPump* pump)
    : m_model(model), m_sink(new CNotificationSink(model, pump, true)) {
    m_sink->attachNotifications(this);
}

CPlaceholderMainLobby::~CPlaceholderMainLobby() {
    m_sink.reset();
    m_logout.reset();
    m_list.reset();
    m_status.reset();
}

void CPlaceholderMainLobby::postCreateWindow(QObject* object, int ctrlId) {
    scl::CWidgetForm::postCreateWindow(object, ctrlId);
    using detail_placeholders::placed;
    setText(tvl::base::CStringUtf8("Tarvoline"));
    m_status.reset(new scl::CWidgetStatic());
    m_status->applySkin(this, placed(12, 10, 456, 20), tvl::base::CStringUtf8(), scl::CFont(), 0, ctStatus);
    m_list.reset(new scl::CWidgetStatic());
    m_list->applySkin(this, placed(12, 36, 456, 270), tvl::base::CStringUtf8(), scl::CFont(), 0, ctList);
    m_list->setWordWrap(true);
    m_logout.reset(new scl::CWidgetButton(this, false, false));
    m_logout->applySkin(this, placed(378, 316, 90, 26), getString(tvl::base::CStringUtf8("Log out")), scl::CFont(), 0,
                        ctLogout);
    setFormPosition(0, 0, 480, 354);
    centerWindow();
    updateStatus();
}

tvl::base::CStringUtf8 CPlaceholderMainLobby::statusText() const {
    const bool in = m_model && m_model->credentials().isAuthorised();
    return in ? tvl::base::CStringUtf8("Logged in as ") + m_model->credentials().getLogin()
              : tvl::base::CStringUtf8("Not logged in");
}

void CPlaceholderMainLobby::updateStatus() {
    if (!m_status || !m_list)
        return;
    m_status->setText(statusText());
    tvl::base::CStringUtf8 lines;
    for (const tvl::base::CStringUtf8& line : m_lines)
        lines += line + "\n";
    m_list->setText(lines);
}

void CPlaceholderMainLobby::buttonClicked(scl::IButton* button) {
    if (scl::WIN(*button).getCtrlId() == ctLogout && g_appManager)
        g_appManager->logout(this);
}

void CPlaceholderMainLobby::onNotification(const cdm::CNotification* n) {
    ++m_received;
    const std::uint32_t kind = n->getKind();
    if (kind != cdm::ntBeginRequest && kind != cdm::ntEndRequest) {
        m_lines.push_back(CNotificationPumpBase::getNotificationTypeName(kind));
        if (m_lines.size() > detail_placeholders::kShownLines)
            m_lines.pop_front();
    }
    updateStatus();
    const bool in = m_model->credentials().isAuthorised();
    if (kind == cdm::ntReady && !in && !m_loginAsked) {
        m_loginAsked = true;
        if (detail_placeholders::appManager())
            detail_placeholders::appManager()->requestLogin([](int, bool) {}, this);
    }
    if (kind == cdm::ntAccountUpdated && in && !m_sawAccount) {
        m_sawAccount = true;
        TVL_LOG_INFO(detail_placeholders::lobbyLogger(),
                     tvl::base::CStringUtf8("Lobby shows the logged-in player ") +
                         std::to_string(processUptimeMs()).c_str() + " ms after start");
        TVL_LOG_INFO(detail_placeholders::lobbyLogger(),
                     QThread::currentThread() == QCoreApplication::instance()->thread()
                         ? "Lobby notifications arrive on the GUI thread"
                         : "Lobby notifications arrive on another thread");
        if (qgetenv("TARVOLINE_QUIT_AFTER_LOGIN") == "1" && g_appManager) {
            m_loggingOut = true;
            g_appManager->logout(this);
        }
    }
    // The log-out is through when the player is no longer authorised or the
    // server has answered the Logout request of this window.
    const bool logoutAnswered = kind == cdm::ntResponse && n->getRequester() == requesterOf(this) &&
                                n->getRequest() && n->getRequest()->getType().getId() == 5;
    if (m_loggingOut && ((kind == cdm::ntAuthorizationStateUpdated && !in) || logoutAnswered)) {
        m_loggingOut = false;
        TVL_LOG_INFO(detail_placeholders::lobbyLogger(), "Logged out, closing");
        QCoreApplication::quit();
    }
}

CPlaceholderLoginDialog::CPlaceholderLoginDialog(cdm::CClientDataModel* model, CNotificationPump* pump,
                                                 const LoginCallback& callback)
    : m_model(model), m_pump(pump), m_callback(callback), m_sink(new CNotificationSink(model, pump, true)) {
    m_sink->attachNotifications(this);
    // A log-in before the main lobby exists receives its answers although the
    // pump is still held; it holds the pump again when it closes. Opened later,
    // it leaves the pump alone.
    if (m_pump && m_pump->isHeld()) {
        m_resumedPump = true;
        m_pump->resume();
    }
}

CPlaceholderLoginDialog::~CPlaceholderLoginDialog() {
    m_sink.reset();
    if (m_pump && m_resumedPump)
        m_pump->hold();
    if (!m_finished && m_callback)
        m_callback(0, false);
    m_cancel.reset();
    m_ok.reset();
    m_password.reset();
    m_login.reset();
}

void CPlaceholderLoginDialog::postCreateWindow(QObject* object, int ctrlId) {
    scl::CWidgetForm::postCreateWindow(object, ctrlId);
    using detail_placeholders::placed;
    setText(tvl::base::CStringUtf8("Log in"));
    m_login.reset(new scl::CWidgetEdit(this, false));
    m_login->applySkin(this, placed(12, 12, 276, 24), tvl::base::CStringUtf8(qgetenv("TARVOLINE_LOGIN").constData()),
                       scl::CFont(), 0, ctLogin);
    m_login->setPlaceholderText(tvl::base::CStringUtf8("Login"));
    m_password.reset(new scl::CWidgetEdit(this, true));
    m_password->applySkin(this, placed(12, 44, 276, 24),
                          tvl::base::CStringUtf8(qgetenv("TARVOLINE_PASSWORD").constData()), scl::CFont(), 0,
                          ctPassword);
    m_password->setPlaceholderText(tvl::base::CStringUtf8("Password"));
    m_ok.reset(new scl::CWidgetButton(this, false, false));
    m_ok->applySkin(this, placed(100, 80, 90, 26), getString(tvl::base::CStringUtf8("common-string.button.ok")),
                    scl::CFont(), 0, ctOk);
    m_cancel.reset(new scl::CWidgetButton(this, false, false));
    m_cancel->applySkin(this, placed(198, 80, 90, 26),
                        getString(tvl::base::CStringUtf8("common-string.button.cancel")), scl::CFont(), 0, ctCancel);
    setFormPosition(0, 0, 300, 118);
    centerWindow();
    if (!m_login->getText().empty() && !m_password->getText().empty()) {
        m_unattended = true;
        QPointer<QObject> guard = qObject();
        QTimer::singleShot(0, [this, guard] {
            if (!guard.isNull())
                submit();
        });
    }
}

void CPlaceholderLoginDialog::formClosing(int result) {
    scl::CWidgetForm::formClosing(result);
    if (!m_finished) {
        m_finished = true;
        if (m_callback)
            m_callback(0, false);
    }
    // The window goes now; the object after the close has unwound.
    QTimer::singleShot(0, [this] { delete this; });
}

void CPlaceholderLoginDialog::buttonClicked(scl::IButton* button) {
    const int id = scl::WIN(*button).getCtrlId();
    if (id == ctOk)
        submit();
    else if (id == ctCancel)
        finishWith(0);
}

void CPlaceholderLoginDialog::submit() {
    if (g_appManager)
        g_appManager->login(m_login->getText(), m_password->getText(), tvl::base::CStringUtf8(), '_', this);
}

void CPlaceholderLoginDialog::finishWith(int result) {
    if (m_finished)
        return;
    m_finished = true;
    if (m_callback)
        m_callback(result, false);
    closeForm(result);
}

void CPlaceholderLoginDialog::onNotification(const cdm::CNotification* n) {
    if (n->getKind() == cdm::ntAuthorizationStateUpdated && m_model->credentials().isAuthorised()) {
        finishWith(1);
        return;
    }
    // Unattended, nobody can type again: a refused log-in ends the run as a
    // failed one.
    const bool loginAnswer = n->getKind() == cdm::ntResponse && n->getRequester() == requesterOf(this) &&
                             n->getRequest() && n->getRequest()->getType().getId() == 4 && n->getMessage() &&
                             n->getMessage()->getType().getId() == 1;
    if (!m_unattended || !loginAnswer || cdm::fieldValue<int>(*n->getMessage(), "resultCode") == 2)
        return;
    TVL_LOG_ERROR(detail_placeholders::lobbyLogger(),
                  tvl::base::CStringUtf8("The log-in was refused (") +
                      cdm::fieldValue<tvl::base::CStringUtf8>(*n->getMessage(), "text") +
                      "); an unattended run ends with exit code 1");
    finishWith(0);
    QCoreApplication::exit(1);
}

}  // namespace cc
}  // namespace Poker
