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
#include "gui/base/guiresloader.h"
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

const std::size_t kShownLines = 14;

}  // namespace detail_placeholders

CPlaceholderMainLobby::CPlaceholderMainLobby(cdm::CClientDataModel* model, CNotificationPump* pump)
    : gui::CWidgetPokerDialog(model, pump, nullptr, true),
      m_model(model),
      m_status(new scl::CWidgetStatic()),
      m_list(new scl::CWidgetStatic()),
      m_logout(new scl::CWidgetButton(this, false, false)) {
    // The program entry owns the main lobby.
    m_deleteOnClose = false;
}

void CPlaceholderMainLobby::InitDialog() {
    setText(getText(tvl::base::CStringUtf8("dlg.placeholder-lobby.title")));
    gui::CWidgetPokerDialog::InitDialog();
}

CPlaceholderMainLobby::~CPlaceholderMainLobby() {
    // The controls go before the form's window that holds them.
    m_logout.reset();
    m_list.reset();
    m_status.reset();
}

void CPlaceholderMainLobby::LoadSkin() {
    gui::CWidgetPokerDialog::LoadSkin();
    const tvl::base::CStringUtf8 node = getFormNodeName();
    const std::uint32_t noId = static_cast<std::uint32_t>(-1);
    getResLoader().loadStatic(this, noId, node + "/st_status", 0, statusText(), m_status.get());
    getResLoader().loadStatic(this, noId, node + "/st_list", 0, tvl::base::CStringUtf8(), m_list.get());
    m_list->setWordWrap(true);
    getResLoader().loadButton(this, noId, node + "/btn_logout", 0x0B,
                              getText(tvl::base::CStringUtf8("dlg.placeholder-lobby.logout")),
                              static_cast<scl::IButton*>(m_logout.get()));
}

tvl::base::CStringUtf8 CPlaceholderMainLobby::statusText() const {
    const bool in = m_model && m_model->credentials().isAuthorised();
    return in ? tvl::base::formatArg(getText(tvl::base::CStringUtf8("dlg.placeholder-lobby.logged-in")),
                                     m_model->credentials().getLogin())
              : getText(tvl::base::CStringUtf8("dlg.placeholder-lobby.not-logged-in"));
}

void CPlaceholderMainLobby::EnableControls() {
    gui::CWidgetPokerDialog::EnableControls();
    if (!m_status->isWindow() || !m_list->isWindow())
        return;
    const tvl::base::CStringUtf8 status = statusText();
    if (status != m_status->getText())
        m_status->setText(status);
    tvl::base::CStringUtf8 lines;
    for (const tvl::base::CStringUtf8& line : m_lines)
        lines += line + "\n";
    if (lines != m_list->getText())
        m_list->setText(lines);
}

void CPlaceholderMainLobby::buttonClicked(scl::IButton* button) {
    if (button == m_logout.get() && g_appManager)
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
    // The dialog base: connection strip, locale and skin changes, controls.
    gui::CWidgetPokerDialog::onNotification(n);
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
    : gui::CWidgetPokerDialog(model, pump, nullptr, true),
      m_model(model),
      m_pump(pump),
      m_callback(callback),
      m_login(new scl::CWidgetEdit(this, false)),
      m_password(new scl::CWidgetEdit(this, true)),
      m_ok(new scl::CWidgetButton(this, false, false)),
      m_cancel(new scl::CWidgetButton(this, false, false)) {
    // A log-in before the main lobby exists receives its answers although the
    // pump is still held; it holds the pump again when it closes. Opened later,
    // it leaves the pump alone.
    if (m_pump && m_pump->isHeld()) {
        m_resumedPump = true;
        m_pump->resume();
    }
}

CPlaceholderLoginDialog::~CPlaceholderLoginDialog() {
    if (m_pump && m_resumedPump)
        m_pump->hold();
    if (!m_finished && m_callback)
        m_callback(0, false);
    m_cancel.reset();
    m_ok.reset();
    m_password.reset();
    m_login.reset();
}

void CPlaceholderLoginDialog::LoadSkin() {
    gui::CWidgetPokerDialog::LoadSkin();
    const tvl::base::CStringUtf8 node = getFormNodeName();
    const std::uint32_t noId = static_cast<std::uint32_t>(-1);
    // A re-layout keeps what was typed.
    const bool first = !m_login->isWindow();
    const tvl::base::CStringUtf8 login =
        first ? tvl::base::CStringUtf8(qgetenv("TARVOLINE_LOGIN").constData()) : m_login->getText();
    const tvl::base::CStringUtf8 password =
        first ? tvl::base::CStringUtf8(qgetenv("TARVOLINE_PASSWORD").constData()) : m_password->getText();
    getResLoader().loadEdit(this, noId, node + "/ed_login", 0, login, m_login.get());
    m_login->setPlaceholderText(getText(tvl::base::CStringUtf8("dlg.placeholder-login.login")));
    getResLoader().loadEdit(this, noId, node + "/ed_password", 0, password, m_password.get());
    m_password->setPlaceholderText(getText(tvl::base::CStringUtf8("dlg.placeholder-login.password")));
    getResLoader().loadButton(this, noId, node + "/btn_ok", 0x0B, getText(tvl::base::CStringUtf8("common-string.button.ok")),
                              static_cast<scl::IButton*>(m_ok.get()));
    getResLoader().loadButton(this, noId, node + "/btn_cancel", 0x0B,
                              getText(tvl::base::CStringUtf8("common-string.button.cancel")),
                              static_cast<scl::IButton*>(m_cancel.get()));
}

void CPlaceholderLoginDialog::InitDialog() {
    setText(getText(tvl::base::CStringUtf8("dlg.placeholder-login.title")));
    gui::CWidgetPokerDialog::InitDialog();
    if (!m_login->getText().empty() && !m_password->getText().empty()) {
        m_unattended = true;
        invokeLater([this] { submit(); }, true);
    }
}

void CPlaceholderLoginDialog::formClosing(int result) {
    if (!m_finished) {
        m_finished = true;
        if (m_callback)
            m_callback(0, false);
    }
    // The dialog base deletes the dialog once the close has unwound.
    gui::CWidgetPokerDialog::formClosing(result);
}

void CPlaceholderLoginDialog::buttonClicked(scl::IButton* button) {
    if (button == m_ok.get())
        submit();
    else if (button == m_cancel.get())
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
    gui::CWidgetPokerDialog::onNotification(n);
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
