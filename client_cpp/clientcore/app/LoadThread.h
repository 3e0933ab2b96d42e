#pragma once

// The self-updater's worker. One pass checks the operator's status service,
// probes the update source, fetches the published version list and its
// signature, downloads what changed (at most five files at once), checks
// every file against the SHA-256 that the signed list gives, installs them,
// and deletes content files that the list no longer names. After a failure
// the worker waits for its owner's decision: another source, a retry or a
// cancel.
//
// Only https sources are used, and nothing is installed unless the version
// list verifies against the operator's public key ("Update/PublicKey" of
// Client.ini, Base64 of the raw 32-byte Ed25519 key) and every downloaded
// file has the hash the list gives it.

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "clientcore/app/FileDownload.h"
#include "clientcore/app/UpdateProgressNotifier.h"
#include "clientcore/app/Updater.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

TVL_DECLARE_EXCEPTION(ECancelUpdate, tvl::base::EException);
TVL_DECLARE_EXCEPTION(EServerMaintenance, tvl::base::EException);

class CLoadThread : private CUpdater, public IDownloadNotifier {
public:
    // The downloads run over `client`, which lives on the GUI thread.
    CLoadThread(IUpdateProgressNotifier* notifier, CNetworkClient* client);
    ~CLoadThread() override;

    // The base URL gets a trailing "/".
    void setSource(const tvl::base::CStringUtf8& baseUrl, const tvl::base::CStringUtf8& probeUrl);
    void resume() { m_waiting = false; }
    void cancel();
    // The worker loop; returns when a pass ended with 6, 8 or 9, or when it
    // was canceled while waiting.
    int run();
    void checkCanceled() const;
    void deleteOutdatedFiles(const CUpdateFileMap& remote);

    bool isRunning() const { return m_running; }
    bool isWaiting() const { return m_waiting; }
    bool relaunchPending() const { return m_relaunchPending; }
    int state() const { return m_state; }
    // Display texts for the texts shown as they are (the version question).
    void setTextLookup(std::function<tvl::base::CStringUtf8(const tvl::base::CStringUtf8&)> lookup) {
        m_textLookup = std::move(lookup);
    }
    // The status service's address, built from Client.ini.
    tvl::base::CStringUtf8 statusUrl() const;

    void onDownloadProgress(CFileDownload* download, const tvl::base::CStringUtf8& path, int received,
                            int total) override;
    void onDownloadFinished(CFileDownload* download, const tvl::base::CStringUtf8& result) override;

private:
    void checkServerStatus();
    void probeSource();
    void checkForUpdates(CUpdateFileMap& fetch, CUpdateFileMap& remote);
    void verifyVersionList(const tvl::base::CStringUtf8& listPath);
    void checkMajorVersion(const tvl::base::CStringUtf8& section, CUpdateFileMap& local, CUpdateFileMap& remote);
    void collectChangedFiles(const CUpdateFileMap& local, const CUpdateFileMap& remote, CUpdateFileMap& result);
    void downloadFiles(const CUpdateFileMap& fetch);
    void verifyFiles(const CUpdateFileMap& fetch);
    void deleteTemporaryFiles(const CUpdateFileMap& fetch);
    tvl::base::CStringUtf8 getDisplayName(const tvl::base::CStringUtf8& path) const;
    // A download waited for to its end; its error text (the source's
    // address removed), or empty. The body of an in-memory one goes to `body`.
    tvl::base::CStringUtf8 fetch(const tvl::base::CStringUtf8& url, const tvl::base::CStringUtf8& target,
                                 const tvl::base::CStringUtf8& hide, tvl::base::CStringUtf8* body);
    bool findDownload(CFileDownload* download, std::size_t& index, std::size_t& count);
    void addDownload(CFileDownload* download);
    void removeDownload(CFileDownload* download);
    void report(unsigned step);
    tvl::base::CStringUtf8 text(const char* key) const;

    std::vector<CFileDownload*> m_downloads;
    std::recursive_mutex m_mutex;
    CNetworkClient* m_client;
    std::atomic<bool> m_cancelRequested{false};
    std::atomic<bool> m_running{false};
    std::mutex m_sourceLock;
    tvl::base::CStringUtf8 m_baseUrl;
    tvl::base::CStringUtf8 m_probeUrl;
    tvl::base::CStringUtf8 m_statusResponse;
    QByteArray m_publicKey;
    QByteArray m_verifiedList;  // the version list as it verified
    IUpdateProgressNotifier* m_notifier;
    std::atomic<int> m_state{0};
    std::atomic<bool> m_waiting{false};
    std::atomic<bool> m_relaunchPending{false};
    std::function<tvl::base::CStringUtf8(const tvl::base::CStringUtf8&)> m_textLookup;
};

// Adds the certificate authority named by "Connection/CAFile" of Client.ini
// (the one the room's connection trusts) to what https requests trust;
// the system's authorities stay. Call on the GUI thread before downloading.
void trustConfiguredAuthority();

// The product's configuration: at most this many downloads run at once.
const std::size_t kMaxLoaderParallelDownloads = 5;

}  // namespace cc
}  // namespace Poker
