#pragma once

// One HTTP GET made through the client core's HTTP client, into memory or
// into a file, reporting to its owner. The owner (the update worker) starts
// it on its own thread and waits for it or polls it; the events arrive on the
// HTTP client's thread.

#include <atomic>

#include "clientcore/NetworkClient.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

class CFileDownload;

class IDownloadNotifier {
public:
    virtual ~IDownloadNotifier() = default;
    virtual void onDownloadProgress(CFileDownload* download, const tvl::base::CStringUtf8& path, int received,
                                    int total) = 0;
    // `result`: the target path for a download to a file; the body (or the
    // error text) for one into memory.
    virtual void onDownloadFinished(CFileDownload* download, const tvl::base::CStringUtf8& result) = 0;
};

class CFileDownload final : public INetworkClientEvents {
public:
    // An empty target path downloads into memory.
    CFileDownload(CNetworkClient* client, const tvl::base::CStringUtf8& url, const tvl::base::CStringUtf8& targetPath,
                  IDownloadNotifier* notifier);
    // An unfinished download cancels its request first.
    ~CFileDownload();
    CFileDownload(const CFileDownload&) = delete;
    CFileDownload& operator=(const CFileDownload&) = delete;

    // With `wait`, returns once the download has finished or was canceled.
    void start(bool wait);
    // Aborts the request at its next progress event.
    void cancel();
    // Asks the HTTP client at once to drop the request.
    void abort();

    void setErrorText(const tvl::base::CStringUtf8& text) { m_errorText = text; }
    const tvl::base::CStringUtf8& errorText() const { return m_errorText; }
    const tvl::base::CStringUtf8& url() const { return m_url; }
    const tvl::base::CStringUtf8& targetPath() const { return m_targetPath; }
    bool isStarted() const { return m_started; }
    bool isFinished() const { return m_finished.load(std::memory_order_acquire); }
    bool isCancelRequested() const { return m_cancelRequested; }

    void networkRequestProgress(CNetworkClient* client, const CNetworkRequest* request, qint64 done,
                                qint64 total) override;
    void networkRequestComplete(CNetworkClient* client, const CNetworkRequest* request, bool succeeded,
                                const tvl::base::CStringUtf8& text) override;

private:
    CNetworkClient* m_client;
    tvl::base::CStringUtf8 m_url;
    tvl::base::CStringUtf8 m_targetPath;
    IDownloadNotifier* m_notifier;
    bool m_started = false;
    std::atomic<bool> m_finished{false};
    tvl::base::CStringUtf8 m_errorText;
    std::atomic<bool> m_cancelRequested{false};
};

}  // namespace cc
}  // namespace Poker
