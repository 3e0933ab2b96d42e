#include "clientcore/app/Placeholders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "common/protocol/Message.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_placeholders {

tvl::base::logging::CLogger lobbyLogger_instance("CC.MainLobby");

tvl::base::logging::CLogger& lobbyLogger() {
    return lobbyLogger_instance;
}

CAppManager* appManager() {
    return static_cast<CAppManager*>(g_appManager);
}

}  // namespace detail_placeholders

CPlaceholderMainLobby::CPlaceholderMainLobby(cdm::CClientDataModel* model, CNotificationPump* pump)
    : m_model(model), m_sink(new CNotificationSink(model, pump, true)) {
    setWindowTitle("Tarvoline");
    auto* layout = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_list = new QListWidget(this);
    auto* logout = new QPushButton("Log out", this);
    layout->addWidget(m_status);
    layout->addWidget(m_list);
    layout->addWidget(logout);
    connect(logout, &QPushButton::clicked, this, [this] {
        if (g_appManager)
            g_appManager->logout(this);
    });
    resize(480, 360);
    m_sink->setOwnerWindow(this);
    m_sink->attachNotifications(this);
    updateStatus();
}

CPlaceholderMainLobby::~CPlaceholderMainLobby() {
    m_sink.reset();
}

void CPlaceholderMainLobby::updateStatus() {
    const bool in = m_model && m_model->credentials().isAuthorised();
    m_status->setText(in ? QString("Logged in as %1").arg(QString::fromUtf8(m_model->credentials().getLogin().c_str()))
                         : QString("Not logged in"));
}

void CPlaceholderMainLobby::onNotification(const cdm::CNotification* n) {
    ++m_received;
    const std::uint32_t kind = n->getKind();
    if (kind != cdm::ntBeginRequest && kind != cdm::ntEndRequest) {
        m_list->addItem(QString::fromUtf8(CNotificationPumpBase::getNotificationTypeName(kind).c_str()));
        if (m_list->count() > 500)
            delete m_list->takeItem(0);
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
                                                 const LoginCallback& callback, QWidget* parent)
    : QDialog(parent), m_model(model), m_pump(pump), m_callback(callback), m_sink(new CNotificationSink(model, pump, true)) {
    setWindowTitle("Log in");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new QFormLayout(this);
    m_login = new QLineEdit(QString::fromUtf8(qgetenv("TARVOLINE_LOGIN")), this);
    m_password = new QLineEdit(QString::fromUtf8(qgetenv("TARVOLINE_PASSWORD")), this);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow("Login", m_login);
    form->addRow("Password", m_password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPlaceholderLoginDialog::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { finishWith(0); });
    m_sink->setOwnerWindow(this);
    m_sink->attachNotifications(this);
    // A log-in before the main lobby exists receives its answers although the
    // pump is still held; it holds the pump again when it closes. Opened later,
    // it leaves the pump alone.
    if (m_pump && m_pump->isHeld()) {
        m_resumedPump = true;
        m_pump->resume();
    }
    if (!m_login->text().isEmpty() && !m_password->text().isEmpty())
        QTimer::singleShot(0, this, &CPlaceholderLoginDialog::submit);
}

CPlaceholderLoginDialog::~CPlaceholderLoginDialog() {
    m_sink.reset();
    if (m_pump && m_resumedPump)
        m_pump->hold();
    if (!m_finished && m_callback)
        m_callback(0, false);
}

void CPlaceholderLoginDialog::submit() {
    if (g_appManager)
        g_appManager->login(tvl::base::CStringUtf8(m_login->text().toUtf8().constData()),
                            tvl::base::CStringUtf8(m_password->text().toUtf8().constData()), tvl::base::CStringUtf8(),
                            '_', this);
}

void CPlaceholderLoginDialog::finishWith(int result) {
    if (m_finished)
        return;
    m_finished = true;
    if (m_callback)
        m_callback(result, false);
    close();
}

void CPlaceholderLoginDialog::onNotification(const cdm::CNotification* n) {
    if (n->getKind() == cdm::ntAuthorizationStateUpdated && m_model->credentials().isAuthorised())
        finishWith(1);
}

}  // namespace cc

namespace main {

void CAppManagerHelper::performLogin(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                     const cc::LoginCallback& callback, QWidget* parent) {
    auto* dialog = new cc::CPlaceholderLoginDialog(model, pump, callback, parent);
    dialog->show();
}

}  // namespace main
}  // namespace Poker
