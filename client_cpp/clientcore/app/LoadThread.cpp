#include "clientcore/app/LoadThread.h"

#include <chrono>
#include <set>
#include <thread>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>

#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/UpdateSignature.h"
#include "common/config/QtHelpers.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_load {

tvl::base::logging::CLogger loadLogger("CC.LoadThread");

using common::toQString;
using tvl::base::CStringUtf8;

CStringUtf8 fromBytes(const QByteArray& bytes) {
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The first occurrence of `part` removed, so that the update server's address
// stays out of what the player sees.
CStringUtf8 without(const CStringUtf8& text, const CStringUtf8& part) {
    if (part.empty())
        return text;
    std::string out(text.c_str(), text.size());
    const std::size_t at = out.find(part.c_str());
    if (at != std::string::npos)
        out.erase(at, part.size());
    return CStringUtf8(out.c_str(), out.size());
}

CStringUtf8 now() {
    return CStringUtf8(std::to_string(QDateTime::currentSecsSinceEpoch()).c_str());
}

// Only an https address with a host is a source the updater fetches from.
bool isSecureUrl(const CStringUtf8& url) {
    const QUrl parsed(toQString(url), QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == "https" && !parsed.host().isEmpty();
}

bool hasZipSuffix(const CStringUtf8& name) {
    return QFileInfo(toQString(name)).suffix().toLower() == "zip";
}

CStringUtf8 majorOf(const CUpdateSection& section, bool& found) {
    auto it = section.find("Major");
    if (it == section.end())
        it = section.find("major");
    found = it != section.end();
    return found ? it->second : CStringUtf8();
}

const char* const kNotVerified = "dlg.loader-main.update-not-verified";
const char* const kNotSecure = "dlg.loader-main.update-source-not-secure";

// Raised when a release does not verify: nothing is installed and the start
// goes on with the installed version.
TVL_DECLARE_EXCEPTION(EUpdateNotVerified, tvl::base::EException);


}  // namespace detail_load

using common::fromQString;
using common::toQString;
using tvl::base::CStringUtf8;

CLoadThread::CLoadThread(IUpdateProgressNotifier* notifier, CNetworkClient* client)
    : m_client(client), m_notifier(notifier), m_textLookup([](const CStringUtf8& key) { return key; }) {}

CLoadThread::~CLoadThread() = default;

void CLoadThread::setSource(const CStringUtf8& baseUrl, const CStringUtf8& probeUrl) {
    std::lock_guard<std::mutex> lock(m_sourceLock);
    m_baseUrl = baseUrl;
    if (m_baseUrl.empty() || m_baseUrl.c_str()[m_baseUrl.size() - 1] != '/')
        m_baseUrl += "/";
    m_probeUrl = probeUrl;
}

void CLoadThread::cancel() {
    m_cancelRequested = true;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (CFileDownload* download : m_downloads)
        if (!download->isFinished())
            download->cancel();
}

void CLoadThread::checkCanceled() const {
    if (m_cancelRequested)
        throw ECancelUpdate("");
}

CStringUtf8 CLoadThread::text(const char* key) const {
    return m_textLookup(CStringUtf8(key));
}

void CLoadThread::report(unsigned step) {
    if (m_notifier != nullptr)
        m_notifier->notifyProgress(m_state, CStringUtf8(), 0, 0, step, 9);
}

void CLoadThread::addDownload(CFileDownload* download) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_downloads.push_back(download);
}

void CLoadThread::removeDownload(CFileDownload* download) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (auto it = m_downloads.begin(); it != m_downloads.end(); ++it)
        if (*it == download) {
            m_downloads.erase(it);
            return;
        }
}

bool CLoadThread::findDownload(CFileDownload* download, std::size_t& index, std::size_t& count) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    count = m_downloads.size();
    for (index = 0; index < count; ++index)
        if (m_downloads[index] == download)
            return true;
    return false;
}

CStringUtf8 CLoadThread::fetch(const CStringUtf8& url, const CStringUtf8& target, const CStringUtf8& hide,
                               CStringUtf8* body) {
    std::unique_ptr<CFileDownload> download(new CFileDownload(m_client, url, target, this));
    addDownload(download.get());
    struct CRemove {
        CLoadThread* owner;
        CFileDownload* download;
        ~CRemove() { owner->removeDownload(download); }
    } remove{this, download.get()};
    if (!m_cancelRequested)
        download->start(true);
    checkCanceled();
    if (body != nullptr)
        *body = m_statusResponse;
    return detail_load::without(download->errorText(), hide);
}

CStringUtf8 CLoadThread::statusUrl() const {
    CSettings ini(getContentFolder() + "Client.ini");
    const CStringUtf8 host = ini.getString("Update/StatusHost", CStringUtf8());
    if (host.empty())
        return CStringUtf8();
    const CStringUtf8 lobby = ini.getString("Connection/LobbyAddress", CStringUtf8("lobby.tarvoline.example"));
    // The lobby address is one path element: whatever it holds stays inside it.
    const QByteArray element = QUrl::toPercentEncoding(toQString(lobby));
    return CStringUtf8("https://") + host + "/" + detail_load::fromBytes(element) + "/status.json?anticache=" + detail_load::now();
}

void CLoadThread::checkServerStatus() {
    const CStringUtf8 url = statusUrl();
    checkCanceled();
    m_state = usCheckingStatus;
    report(0);
    m_statusResponse.clear();
    // No status service configured, or one that is not https: nothing to ask.
    if (url.empty())
        return;
    if (!detail_load::isSecureUrl(url)) {
        TVL_LOG_WARN(detail_load::loadLogger, CStringUtf8("Status service is not an https address, not asked: ") + url);
        return;
    }
    CStringUtf8 response;
    const CStringUtf8 error = fetch(url, CStringUtf8(), CStringUtf8(), &response);
    if (!error.empty() || response.empty())
        return;
    TVL_LOG_DEBUG(detail_load::loadLogger, CStringUtf8("Server status: ") + response);
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(response.c_str(), static_cast<int>(response.size())));
    if (!document.isObject() || !document.object().contains("status"))
        return;
    const QJsonObject object = document.object();
    const QJsonValue value = object.value("status");
    int status = 0;
    if (value.isString()) {
        bool ok = false;
        status = value.toString().toInt(&ok, 10);
        if (!ok)
            status = 0;
    } else {
        status = value.toInt(0);
    }
    if (status == 0)
        return;
    const CStringUtf8 message = fromQString(object.value("message").toString());
    if (status == 2) {
        const CStringUtf8 redirect = fromQString(object.value("redirect-url").toString());
        if (!redirect.empty() && detail_load::isSecureUrl(redirect))
            openUrlInBrowser(redirect);
    }
    throw EServerMaintenance(message);
}

void CLoadThread::probeSource() {
    CStringUtf8 probe;
    {
        std::lock_guard<std::mutex> lock(m_sourceLock);
        probe = m_probeUrl;
    }
    if (probe.empty())
        return;
    checkCanceled();
    m_state = usProbing;
    report(1);
    if (!detail_load::isSecureUrl(probe))
        throw tvl::base::ELogicError(detail_load::kNotSecure);
    const CStringUtf8 error = fetch(probe, CStringUtf8(), probe, nullptr);
    if (!error.empty())
        throw tvl::base::ELogicError(error);
    if (m_notifier != nullptr)
        m_notifier->notifyFinished(usProbing, CStringUtf8());
}

void CLoadThread::onDownloadFinished(CFileDownload* download, const CStringUtf8& result) {
    const int state = m_state;
    if (state != usCheckingStatus && state != usProbing)
        return;
    const QString answer = toQString(result).trimmed().toLower();
    if (state == usCheckingStatus) {
        m_statusResponse = result;
        if (!(answer.startsWith('{') && answer.endsWith('}')))
            download->setErrorText(CStringUtf8("error-message.operation-failed"));
        return;
    }
    const bool answered = answer == "ok" || answer == "ok:0:success" ||
                          (answer.startsWith('{') && answer.endsWith('}') && answer.contains("\"code\":0"));
    if (!answered)
        download->setErrorText(CStringUtf8("error-message.operation-failed"));
}

void CLoadThread::onDownloadProgress(CFileDownload* download, const CStringUtf8& path, int received, int total) {
    if (m_state != usDownloading || m_notifier == nullptr)
        return;
    std::size_t index = 0;
    std::size_t count = 0;
    if (findDownload(download, index, count))
        m_notifier->notifyProgress(usDownloading, getDisplayName(path), index, count,
                                   static_cast<unsigned>(received < 0 ? 0 : received),
                                   static_cast<unsigned>(total < 0 ? 0 : total));
}

CStringUtf8 CLoadThread::getDisplayName(const CStringUtf8& path) const {
    QString name = toQString(path);
    const int tmp = name.indexOf(".tmp");
    if (tmp >= 0)
        name.truncate(tmp);
    const QString content = toQString(getContentFolder());
    if (name.size() > content.size() && name.startsWith(content))
        name = name.mid(content.size());
    return fromQString(name);
}

void CLoadThread::verifyVersionList(const CStringUtf8& listPath) {
    if (m_publicKey.size() != 32) {
        TVL_LOG_ERROR(detail_load::loadLogger,
                      "No update signing key is configured (Update/PublicKey of Client.ini): nothing is installed");
        throw detail_load::EUpdateNotVerified(detail_load::kNotVerified);
    }
    CStringUtf8 base;
    {
        std::lock_guard<std::mutex> lock(m_sourceLock);
        base = m_baseUrl;
    }
    const CStringUtf8 signatureUrl = base + "content/Loader.ini.sig?version=" + detail_load::now();
    // The signature is read from the download's own end report.
    struct CCapture : IDownloadNotifier {
        CStringUtf8 body;
        void onDownloadProgress(CFileDownload*, const CStringUtf8&, int, int) override {}
        void onDownloadFinished(CFileDownload*, const CStringUtf8& result) override { body = result; }
    } capture;
    std::unique_ptr<CFileDownload> download(new CFileDownload(m_client, signatureUrl, CStringUtf8(), &capture));
    addDownload(download.get());
    download->start(true);
    removeDownload(download.get());
    checkCanceled();
    QFile list(toQString(listPath));
    const QByteArray listBytes = list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
    const QByteArray signature =
        QByteArray::fromBase64(QByteArray(capture.body.c_str(), static_cast<int>(capture.body.size())).trimmed());
    if (!download->errorText().empty() || listBytes.isEmpty() || !verifyEd25519(listBytes, signature, m_publicKey)) {
        TVL_LOG_ERROR(detail_load::loadLogger, "The published version list does not verify: nothing is installed");
        throw detail_load::EUpdateNotVerified(detail_load::kNotVerified);
    }
    m_verifiedList = listBytes;
}

void CLoadThread::checkMajorVersion(const CStringUtf8& section, CUpdateFileMap& local, CUpdateFileMap& remote) {
    const auto remoteSection = remote.find(section);
    if (remoteSection == remote.end())
        return;
    bool found = false;
    const CStringUtf8 remoteMajor = detail_load::majorOf(remoteSection->second, found);
    const auto localSection = local.find(section);
    bool passes = false;
    if (localSection != local.end()) {
        if (!found)
            return;
        bool localFound = false;
        const CStringUtf8 localMajor = detail_load::majorOf(localSection->second, localFound);
        passes = localFound && localMajor == remoteMajor;
    }
    if (!passes)
        throw tvl::base::EIncorrectVersionError(
            tvl::base::formatArg(text("common-string.ask-install-new-version"), CStringUtf8("tarvoline")));
}

void CLoadThread::collectChangedFiles(const CUpdateFileMap& local, const CUpdateFileMap& remote,
                                      CUpdateFileMap& result) {
    for (const auto& section : remote) {
        CUpdateSection& out = result[section.first];
        const auto localSection = local.find(section.first);
        if (localSection == local.end()) {
            out = section.second;
            continue;
        }
        const CStringUtf8 folder = getSectionFolder(section.first);
        for (const auto& entry : section.second) {
            const auto installed = localSection->second.find(entry.first);
            if (installed == localSection->second.end() || installed->second != entry.second) {
                out[entry.first] = entry.second;
                continue;
            }
            QString path = toQString(folder + entry.first);
            if (detail_load::hasZipSuffix(entry.first))
                path.chop(4);
            if (!folder.empty() && !QFileInfo::exists(path))
                out[entry.first] = entry.second;
        }
    }
}

void CLoadThread::checkForUpdates(CUpdateFileMap& fetchList, CUpdateFileMap& remote) {
    checkCanceled();
    m_state = usChecking;
    report(2);
    CUpdateFileMap localFiles;
    CUpdateFileMap localVersions;
    readUpdateList(getContentFolder() + "Loader.ini", localFiles, localVersions);
    report(3);
    checkCanceled();
    CStringUtf8 base;
    {
        std::lock_guard<std::mutex> lock(m_sourceLock);
        base = m_baseUrl;
    }
    if (!detail_load::isSecureUrl(base))
        throw tvl::base::ELogicError(detail_load::kNotSecure);
    const CStringUtf8 listPath = getContentFolder() + "Loader.ini.tmp";
    QDir().mkpath(toQString(getContentFolder()));
    const CStringUtf8 error =
        fetch(base + "content/Loader.ini?version=" + detail_load::now(), listPath, base, nullptr);
    if (!error.empty())
        throw tvl::base::ELogicError(error);
    report(4);
    verifyVersionList(listPath);
    remote.clear();
    CUpdateFileMap remoteVersions;
    readUpdateList(listPath, remote, remoteVersions);
    const auto content = remote.find("Content");
    if (content == remote.end() || content->second.empty())
        throw tvl::base::ELogicError(text("common-string.incorrect-update-server-response"));
    report(5);
    checkCanceled();
    checkMajorVersion(CStringUtf8("Version"), localVersions, remoteVersions);
    checkCanceled();
    checkMajorVersion(CStringUtf8("Version-MacOSX"), localVersions, remoteVersions);
    checkCanceled();
    collectChangedFiles(localFiles, remote, fetchList);
    checkCanceled();
    report(6);
}

void CLoadThread::downloadFiles(const CUpdateFileMap& fetchList) {
    m_state = usDownloading;
    report(7);
    CStringUtf8 base;
    {
        std::lock_guard<std::mutex> lock(m_sourceLock);
        base = m_baseUrl;
    }
    struct CJob {
        CStringUtf8 target;
        CStringUtf8 url;
    };
    std::vector<CJob> jobs;
    for (const auto& section : fetchList) {
        const CStringUtf8 folder = getSectionFolder(section.first);
        const CStringUtf8 urlFolder(section.first == "Content" ? "content/" : "");
        for (const auto& entry : section.second) {
            if (folder.empty())
                continue;  // not this client's to install (see getSectionFolder)
            jobs.push_back({folder + entry.first + ".tmp",
                            base + urlFolder + entry.first.replace('\\', '/') + "?version=" + entry.second});
        }
    }
    for (const CJob& job : jobs)
        if (toQString(job.target).toLower().endsWith(".app.zip.tmp")) {
            const CJob only = job;
            jobs.assign(1, only);
            break;
        }
    if (jobs.empty())
        return;
    std::vector<std::unique_ptr<CFileDownload>> owned;
    const auto dropAll = [&] {
        std::vector<CFileDownload*> copy;
        {
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            copy.swap(m_downloads);
        }
        owned.clear();
    };
    try {
        bool counted = false;
        std::size_t taken = 0;
        while (taken < jobs.size()) {
            checkCanceled();
            const CJob& job = jobs[taken];
            QDir().mkpath(QFileInfo(toQString(job.target)).absolutePath());
            if (!(QFileInfo(toQString(job.target)).fileName() == "Loader.ini.tmp" && QFileInfo::exists(toQString(job.target)))) {
                if (!counted && m_notifier != nullptr)
                    m_notifier->notifyFileCount(jobs.size());
                counted = true;
                owned.emplace_back(new CFileDownload(m_client, job.url, job.target, this));
                addDownload(owned.back().get());
            }
            ++taken;
            std::size_t listed = 0;
            {
                std::lock_guard<std::recursive_mutex> lock(m_mutex);
                listed = m_downloads.size();
            }
            if (taken < jobs.size() && listed < kMaxLoaderParallelDownloads)
                continue;
            bool full = listed >= kMaxLoaderParallelDownloads;
            for (;;) {
                std::vector<CFileDownload*> running;
                {
                    std::lock_guard<std::recursive_mutex> lock(m_mutex);
                    running = m_downloads;
                }
                if (running.empty())
                    break;
                for (auto it = running.rbegin(); it != running.rend(); ++it)
                    if (!(*it)->isStarted())
                        (*it)->start(false);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                checkCanceled();
                for (auto it = running.rbegin(); it != running.rend(); ++it) {
                    CFileDownload* download = *it;
                    if (!download->isFinished())
                        continue;
                    if (!download->errorText().empty())
                        throw tvl::base::ELogicError(detail_load::without(download->errorText(), base));
                    const CStringUtf8 name = getDisplayName(download->targetPath());
                    removeDownload(download);
                    for (auto own = owned.begin(); own != owned.end(); ++own)
                        if (own->get() == download) {
                            owned.erase(own);
                            break;
                        }
                    std::size_t still = 0;
                    {
                        std::lock_guard<std::recursive_mutex> lock(m_mutex);
                        still = m_downloads.size();
                    }
                    if (m_notifier != nullptr)
                        m_notifier->notifyFileProgress(name, taken - still, jobs.size());
                    full = false;
                }
                if (taken < jobs.size() && !full)
                    break;
            }
        }
    } catch (...) {
        dropAll();
        throw;
    }
}

// Every file of this pass must have the hash that the signed list gives it
// before anything is moved into place.
void CLoadThread::verifyFiles(const CUpdateFileMap& fetchList) {
    QFile list(toQString(getContentFolder() + "Loader.ini.tmp"));
    if (!list.open(QIODevice::ReadOnly) || list.readAll() != m_verifiedList)
        throw detail_load::EUpdateNotVerified(detail_load::kNotVerified);
    CUpdateSection hashes;
    readIniSection(list, CStringUtf8("SHA256"), hashes);
    for (const auto& section : fetchList) {
        const CStringUtf8 folder = getSectionFolder(section.first);
        if (folder.empty())
            continue;
        for (const auto& entry : section.second) {
            if (section.first == "Content" && entry.first == "Loader.ini")
                continue;  // the signature covers it
            const auto expected = hashes.find(section.first + "/" + entry.first);
            const QByteArray actual = sha256OfFile(toQString(folder + entry.first + ".tmp"));
            if (expected == hashes.end() || actual.isEmpty() ||
                actual != QByteArray(expected->second.c_str()).toLower()) {
                TVL_LOG_ERROR(detail_load::loadLogger,
                              CStringUtf8("Downloaded file does not match the signed list: ") + section.first + "/" +
                                  entry.first);
                throw detail_load::EUpdateNotVerified(detail_load::kNotVerified);
            }
        }
    }
}

void CLoadThread::deleteTemporaryFiles(const CUpdateFileMap& fetchList) {
    for (const auto& section : fetchList) {
        const CStringUtf8 folder = getSectionFolder(section.first);
        if (folder.empty())
            continue;
        for (const auto& entry : section.second) {
            const QString path = toQString(folder + entry.first + ".tmp");
            if (QFileInfo::exists(path))
                QFile::remove(path);
        }
    }
    QFile::remove(toQString(getContentFolder() + "Loader.ini.tmp"));
}

void CLoadThread::deleteOutdatedFiles(const CUpdateFileMap& remote) {
    const auto content = remote.find("Content");
    const QString folder = toQString(getContentFolder());
    if (content == remote.end() || !QFileInfo(folder).isDir())
        return;
    std::set<QString> listed;
    for (const auto& entry : content->second)
        listed.insert(toQString(entry.first).replace('\\', '/'));
    // Links are never followed: only what lies in the content folder itself.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    std::vector<QString> outdated;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(folder.size());
        if (relative == "Loader.ini" || listed.count(relative) != 0)
            continue;
        outdated.push_back(path);
    }
    for (const QString& path : outdated)
        QFile::remove(path);
}

void trustConfiguredAuthority() {
    CSettings ini(getContentFolder() + "Client.ini");
    const CStringUtf8 file = ini.getString("Connection/CAFile", CStringUtf8());
    if (file.empty())
        return;
    const QList<QSslCertificate> authorities = QSslCertificate::fromPath(toQString(file), QSsl::Pem);
    if (authorities.isEmpty()) {
        TVL_LOG_WARN(detail_load::loadLogger, CStringUtf8("No certificate authority could be read from ") + file);
        return;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

int CLoadThread::run() {
    m_running = true;
    m_waiting = false;
    CStringUtf8 resultText;
    for (;;) {
        CUpdateFileMap fetchList;
        CUpdateFileMap remote;
        int result = usDone;
        if (m_cancelRequested) {
            result = usCanceled;
        } else if (m_waiting) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        } else {
            try {
                {
                    CSettings ini(getContentFolder() + "Client.ini");
                    m_publicKey = QByteArray::fromBase64(
                        QByteArray(ini.getString("Update/PublicKey", CStringUtf8()).c_str()).trimmed());
                }
                m_verifiedList.clear();
                checkServerStatus();
                probeSource();
                checkForUpdates(fetchList, remote);
                downloadFiles(fetchList);
                verifyFiles(fetchList);
                CUpdateFileMap scratch;
                readUpdateList(getUpdateListPath(), fetchList, scratch);
                m_state = usInstalling;
                report(8);
                m_relaunchPending = applyUpdateList(fetchList, true);
                deleteOutdatedFiles(remote);
                resultText.clear();
                report(9);
                result = usDone;
            } catch (const ECancelUpdate&) {
                deleteTemporaryFiles(fetchList);
                resultText.clear();
                report(9);
                result = usCanceled;
            } catch (const EServerMaintenance& e) {
                resultText = e.message();
                report(9);
                result = usMaintenance;
            } catch (const tvl::base::EIncorrectVersionError& e) {
                resultText = e.message();
                report(9);
                result = usCanceled;  // never repeated: the loop ends below
            } catch (const detail_load::EUpdateNotVerified& e) {
                // The running version stays; the player is told, and the
                // start goes on with it.
                deleteTemporaryFiles(fetchList);
                resultText = e.message();
                report(9);
                result = usDone;
            } catch (const std::exception& e) {
                deleteTemporaryFiles(fetchList);
                resultText = CStringUtf8(e.what());
                report(9);
                result = usFailed;
            }
        }
        // Without a receiver one pass runs; a cancel while waiting ends the
        // loop without a report (the owner is closing already).
        if (m_notifier == nullptr || m_waiting)
            break;
        if (result == usFailed && m_state == usProbing) {
            m_waiting = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            m_notifier->notifyFinished(usFailed, resultText);
            continue;
        }
        if (result == usFailed) {
            m_notifier->notifyFinished(usFailed, resultText);
            m_waiting = true;
            m_notifier->notifySourceFailed();
            continue;
        }
        m_notifier->notifyFinished(result, resultText);
        break;
    }
    m_running = false;
    return 0;
}

}  // namespace cc
}  // namespace Poker
