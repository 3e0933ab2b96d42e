// The table's chat log and the report of a player's chat to the room's
// support: a multipart form posted to the server-named support address.

#include <QtCore/QUrl>
#include <QtGui/QCursor>

#include <stdexcept>
#include <string>

#include "cdm/ClientDataModel.h"
#include "clientcore/NetworkClient.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/config/MiniConfig.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/scltimer.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

// --- the chat log ------------------------------------------------------------------------

void ITableDialogCommon::addChatLogLine(const Poker::CChatMessageInfo& record) {
    if (record.authorId == 0) return;
    m_chatLog.push_back({chatClock(), record});
    trimChatLog();
}

void ITableDialogCommon::trimChatLog() {
    // Only what a report may carry is kept: a long session's chat would
    // otherwise grow without end.
    const auto limit = std::chrono::seconds(chatHistoryLastSeconds());
    const auto now = chatClock();
    while (!m_chatLog.empty() && now - m_chatLog.front().at >= limit) m_chatLog.pop_front();
}

CStringUtf8 ITableDialogCommon::formatChatLog() {
    const CStringUtf8 format = chatHistoryFormat();
    if (format.empty()) throw std::logic_error("Chat history message format is empty!");
    const auto limit = std::chrono::seconds(chatHistoryLastSeconds());
    const auto now = chatClock();
    std::string text;
    for (auto it = m_chatLog.rbegin(); it != m_chatLog.rend(); ++it) {
        if (now - it->at >= limit) break;
        text += tvl::base::formatArg(format, it->record.creationTime, it->record.author, it->record.message).c_str();
        text += '\n';
    }
    return CStringUtf8(text.c_str());
}

std::chrono::system_clock::time_point ITableDialogCommon::chatClock() { return std::chrono::system_clock::now(); }

std::uint32_t ITableDialogCommon::chatHistoryLastSeconds() {
    cdm::CClientDataModel* model = dataModel();
    return model ? model->miniConfig().getUInt(EMiniOption::TableChatHistoryLastSeconds) : 1800;
}

// --- the report ---------------------------------------------------------------------------

CStringUtf8 ITableDialogCommon::supportMessageUrl() {
    cdm::CClientDataModel* model = dataModel();
    return model ? model->miniConfig().getEndpointUrl("SupportMessageURL", false) : CStringUtf8();
}

bool ITableDialogCommon::isTrustedReportUrl(const CStringUtf8& url) {
    // The report carries the session's authentication: only to a trusted
    // host, and never in the clear.
    const QUrl parsed(QString::fromUtf8(url.c_str()));
    if (!parsed.isValid() || parsed.scheme() != "https" || parsed.host().isEmpty()) return false;
    cdm::CClientDataModel* model = dataModel();
    return model != nullptr && model->miniConfig().isTrustedHost(CStringUtf8(parsed.host().toUtf8().constData()));
}

CStringUtf8 ITableDialogCommon::webAuthText() {
    cdm::CClientDataModel* model = dataModel();
    return model ? model->getSessionToken() : CStringUtf8();
}

CStringUtf8 ITableDialogCommon::reportingPlayerName() {
    cdm::CClientDataModel* model = dataModel();
    // The first text field of the account record: the nick.
    return model ? model->playerData().getAccountData().nickName : CStringUtf8();
}

cc::CNetworkClient* ITableDialogCommon::reportNetworkClient() {
    return cc::g_appManager ? cc::g_appManager->getNetworkClient() : nullptr;
}

void ITableDialogCommon::setBusyCursor(bool busy) {
    gui::IPokerDialog* dialog = pokerDialog();
    if (!dialog || !dialog->hasWindow()) return;
    if (busy)
        dialog->dialogWindow()->setCursor(QCursor(Qt::BusyCursor));
    else
        dialog->dialogWindow()->unsetCursor();
}

void ITableDialogCommon::showTableInformation(const CStringUtf8& text, const CStringUtf8& caption) {
    if (scl::IForm* form = tableForm()) form->showInformationMessageAsync(text, caption, scl::IForm::noCompletion);
}

void ITableDialogCommon::startReportCoolDown(std::uint64_t seat, bool start) {
    const int id = kReportTimerBase + static_cast<int>(seat);
    if (start)
        startCommonTimer(id, kReportCoolDownMs, true);
    else
        stopCommonTimer(id);
}

void ITableDialogCommon::reportPlayerChat(std::uint64_t seat) {
    if (seat == kNoSeat) return;
    Poker::CClientGameStateBase state;
    readCurrentState(state);
    const Poker::CClientSeat& record = state.seats.at(seat);

    const CStringUtf8 subject =
        tvl::base::formatArg(commonText("dlg.table.report-player-chat-messages.subject"), record.nick);
    const CStringUtf8 body = tvl::base::formatArg(commonText("dlg.table.report-player-chat-messages.body"),
                                                  reportingPlayerName(), record.nick, formatChatLog());
    const CStringUtf8 message = subject + CStringUtf8("\n") + body;

    const CStringUtf8 url = supportMessageUrl();
    cc::CNetworkClient* client = reportNetworkClient();
    if (!isTrustedReportUrl(url) || client == nullptr) {
        TVL_LOG_ERROR(tableCommonLogger(), CStringUtf8(("reportPlayerChat(): refused support address \"" +
                                                        std::string(url.c_str()) + "\"")
                                                           .c_str()));
        showTableError(commonText("error-message.operation-failed"));
        return;
    }
    auto* request = new cc::CNetworkRequest(cc::CNetworkRequest::POST, url);
    request->addFormData(CStringUtf8("message"), message);
    request->addFormData(CStringUtf8("auth"), webAuthText());
    request->addFormData(CStringUtf8("channel"), CStringUtf8("clients"));
    m_reportRequests[request] = seat;
    m_reportClient = client;
    setBusyCursor(true);
    startReportCoolDown(seat, true);
    client->executeRequest(request, this, true, false);
}

void ITableDialogCommon::networkRequestComplete(cc::CNetworkClient* client, const cc::CNetworkRequest* request,
                                                bool succeeded, const CStringUtf8& text) {
    static_cast<void>(client);
    const auto it = m_reportRequests.find(request);
    if (it == m_reportRequests.end()) return;
    const std::uint64_t seat = it->second;
    m_reportRequests.erase(it);
    if (m_closing) return;
    setBusyCursor(false);
    if (succeeded) {
        showTableInformation(commonText("dlg.table.report-player-chat-messages.msgbox-message"),
                             commonText("dlg.table.report-player-chat-messages.msgbox-caption"));
        return;
    }
    // Not delivered: the player may try again at once.
    TVL_LOG_ERROR(tableCommonLogger(), CStringUtf8(("reportPlayerChat(): " + std::string(text.c_str())).c_str()));
    startReportCoolDown(seat, false);
    showTableError(commonText("error-message.operation-failed"));
}

void ITableDialogCommon::cancelChatReports() {
    m_closing = true;
    if (m_reportClient && !m_reportRequests.empty()) m_reportClient->cancelRequests(this);
    m_reportRequests.clear();
}

}  // namespace forms
}  // namespace Poker
