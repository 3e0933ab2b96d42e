#include "clientcore/app/FileDownload.h"

#include <chrono>
#include <limits>
#include <thread>

namespace Poker {
namespace cc {

namespace detail_download {

int clamp32(qint64 value) {
    if (value < 0)
        return 0;
    return value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(value);
}

}  // namespace detail_download

CFileDownload::CFileDownload(CNetworkClient* client, const tvl::base::CStringUtf8& url,
                             const tvl::base::CStringUtf8& targetPath, IDownloadNotifier* notifier)
    : m_client(client), m_url(url), m_targetPath(targetPath), m_notifier(notifier) {}

CFileDownload::~CFileDownload() {
    // No event may reach a deleted download: the client ends the request
    // before cancelRequests returns.
    if (m_started && !isFinished() && m_client != nullptr) {
        m_cancelRequested = true;
        m_client->cancelRequests(this);
    }
}

void CFileDownload::start(bool wait) {
    m_started = true;
    m_finished.store(false, std::memory_order_release);
    m_errorText.clear();
    m_cancelRequested = false;
    if (m_notifier != nullptr)
        m_notifier->onDownloadProgress(this, m_targetPath, 0, std::numeric_limits<int>::max());
    auto* request = new CNetworkRequest(CNetworkRequest::GET, m_url);
    request->m_filePath = m_targetPath;
    request->m_checkModified = false;
    m_client->executeRequest(request, this, false, false);
    while (wait && !isFinished() && !m_cancelRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void CFileDownload::cancel() {
    if (!isFinished())
        m_cancelRequested = true;
}

void CFileDownload::abort() {
    if (!isFinished() && m_client != nullptr)
        m_client->cancelRequests(this);
}

void CFileDownload::networkRequestProgress(CNetworkClient*, const CNetworkRequest*, qint64 done, qint64 total) {
    if (isFinished())
        return;
    if (m_notifier != nullptr)
        m_notifier->onDownloadProgress(this, m_targetPath, detail_download::clamp32(done),
                                       detail_download::clamp32(total < done ? done : total));
    if (m_cancelRequested && !isFinished())
        abort();
}

void CFileDownload::networkRequestComplete(CNetworkClient*, const CNetworkRequest*, bool succeeded,
                                           const tvl::base::CStringUtf8& text) {
    if (isFinished())
        return;
    // An aborted request gets no end: it was canceled.
    if (m_cancelRequested)
        return;
    if (!succeeded)
        m_errorText = text.empty() ? tvl::base::CStringUtf8("error-message.operation-failed") : text;
    if (m_notifier != nullptr)
        m_notifier->onDownloadFinished(this, m_targetPath.empty() ? text : m_targetPath);
    m_finished.store(true, std::memory_order_release);
}

}  // namespace cc
}  // namespace Poker
