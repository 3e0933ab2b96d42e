#include "clientcore/NetworkClient.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <algorithm>
#include <exception>
#include "common/config/QtHelpers.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace cc {

namespace detail_netclient {

const char* const kOperationFailed = "error-message.operation-failed";

QString qtext(const CStringUtf8& text) { return Poker::common::toQString(text); }

CStringUtf8 utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A body as text; false when it is not valid UTF-8.
bool bodyText(const QByteArray& body, CStringUtf8& text) {
    if (!CStringUtf8::isValidUtf8(body.constData(), body.size())) return false;
    text = CStringUtf8(body.constData(), static_cast<std::size_t>(body.size()));
    return true;
}

// A form-data field or file name as browsers write it, so that a quote or a
// line break in it cannot end the header or start another one. A backslash
// is an escape inside a quoted header value: it goes doubled, so that the
// receiver reads the name as it was.
QByteArray dispositionName(const CStringUtf8& name) {
    QByteArray out;
    for (const char c : QByteArray(name.c_str(), static_cast<int>(name.size()))) {
        if (c == '"') out += "%22";
        else if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out;
}

QUrl tolerantUrl(const CStringUtf8& url) { return QUrl(qtext(url), QUrl::TolerantMode); }

}  // namespace detail_netclient

// --- CNetworkRequest ----------------------------------------------------------

CNetworkRequest::CNetworkRequest(EMethod method, const CStringUtf8& url) : m_method(method), m_url(url) {}

CNetworkRequest::~CNetworkRequest() { delete m_multiPart; }

QHttpMultiPart* CNetworkRequest::ensureMultiPart() {
    if (m_multiPart == nullptr) m_multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    return m_multiPart;
}

void CNetworkRequest::addFormData(const CStringUtf8& name, const CStringUtf8& value) {
    addFormData(name, QByteArray(value.c_str(), static_cast<int>(value.size())));
}

void CNetworkRequest::addFormData(const CStringUtf8& name, const QByteArray& value) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      "form-data; name=\"" + detail_netclient::dispositionName(name) + "\"");
    part.setBody(value);
    ensureMultiPart()->append(part);
}

bool CNetworkRequest::addFormFile(const CStringUtf8& name, const char* data, std::int64_t size,
                                  const CStringUtf8& fileName, const CStringUtf8& contentType) {
    // A line break would end the part's Content-Type and add a header line.
    const std::string type(contentType.c_str(), contentType.size());
    if (type.find_first_of("\r\n") != std::string::npos) return false;
    QHttpPart part;
    part.setRawHeader("Content-Type", QByteArray(contentType.c_str(), static_cast<int>(contentType.size())));
    part.setRawHeader("Content-Disposition", "form-data; name=\"" + detail_netclient::dispositionName(name) +
                                                 "\"; filename=\"" + detail_netclient::dispositionName(fileName) +
                                                 "\"");
    part.setBody(QByteArray(data, static_cast<int>(size)));
    ensureMultiPart()->append(part);
    return true;
}

void CNetworkRequest::addHeader(const QByteArray& name, const QByteArray& value) {
    m_headers.emplace_back(name, value);
}

QHttpMultiPart* CNetworkRequest::takeMultiPart(QObject* parent) {
    QHttpMultiPart* part = m_multiPart;
    m_multiPart = nullptr;
    if (part != nullptr) part->setParent(parent);
    return part;
}

// --- INetworkClientEvents defaults -------------------------------------------

void INetworkClientEvents::networkRequestStarted(CNetworkClient*, const CNetworkRequest*) {}

void INetworkClientEvents::networkRequestProgress(CNetworkClient*, const CNetworkRequest*, qint64, qint64) {}

bool INetworkClientEvents::networkRequestDataReceived(CNetworkClient*, const CNetworkRequest*, bool, const char*,
                                                      qint64) {
    return false;
}

bool INetworkClientEvents::isSuccessfulResponse(CNetworkClient*, const CNetworkRequest*, const CStringUtf8& text) {
    return text == CStringUtf8("ok:0:success");
}

// Counts a receiver call while it runs and tells afterwards whether the
// client survived it.
class CNetworkCallScope {
public:
    explicit CNetworkCallScope(CNetworkClient* client) : m_client(client) { ++client->m_callDepth; }
    ~CNetworkCallScope() {
        if (!m_client.isNull()) --m_client->m_callDepth;
    }
    CNetworkCallScope(const CNetworkCallScope&) = delete;
    CNetworkCallScope& operator=(const CNetworkCallScope&) = delete;

    bool clientAlive() const noexcept { return !m_client.isNull(); }

private:
    QPointer<CNetworkClient> m_client;
};

// --- CNetworkRequestWatcher ----------------------------------------------------

CNetworkRequestWatcher::CNetworkRequestWatcher(CNetworkClient* client, CNetworkRequest* request,
                                               QNetworkReply* reply, INetworkClientEvents* events)
    : m_client(client), m_request(request), m_reply(reply), m_events(events), m_rejected(reply == nullptr) {
    if (m_rejected) {
        QTimer::singleShot(0, this, &CNetworkRequestWatcher::abortRequest);
        return;
    }
    const bool toFile = m_request->m_method == CNetworkRequest::GET && !m_request->m_filePath.empty();
    if (toFile) {
        m_file = new QFile(detail_netclient::qtext(m_request->m_filePath + ".downloading"));
        if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            delete m_file;
            m_file = nullptr;
        }
    }
    QTimer::singleShot(0, this, &CNetworkRequestWatcher::onStarted);
    connectReply();
    if (toFile && m_file == nullptr) QTimer::singleShot(0, this, &CNetworkRequestWatcher::abortRequest);
}

CNetworkRequestWatcher::~CNetworkRequestWatcher() {
    m_client->forgetEnded(this);
    delete m_request;
    if (m_reply != nullptr) {
        disconnectReply();
        m_reply->deleteLater();
    }
    delete m_file;
}

void CNetworkRequestWatcher::discard() {
    m_finished = true;
    disconnectReply();
    m_reply = nullptr;
    dropTemporaryFile();
}

void CNetworkRequestWatcher::connectReply() {
    connect(m_reply, &QNetworkReply::downloadProgress, this, &CNetworkRequestWatcher::onDownloadProgress);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &CNetworkRequestWatcher::onUploadProgress);
    connect(m_reply, &QNetworkReply::readyRead, this, &CNetworkRequestWatcher::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &CNetworkRequestWatcher::onFinished);
}

void CNetworkRequestWatcher::disconnectReply() {
    if (m_reply != nullptr) disconnect(m_reply, nullptr, this, nullptr);
}

void CNetworkRequestWatcher::dropTemporaryFile() {
    if (m_file == nullptr) return;
    m_file->close();
    m_file->remove();
    delete m_file;
    m_file = nullptr;
}

void CNetworkRequestWatcher::onStarted() {
    if (m_finished || m_reply == nullptr) return;
    const CNetworkCallScope scope(m_client);
    m_events->networkRequestStarted(m_client, m_request);
}

namespace detail_netclient {

// Qt reports -1 for a body without a stated length; a receiver never sees a
// total of 0 or below, nor one smaller than what is done.
qint64 reportedTotal(qint64 done, qint64 total) {
    if (done < total) return total;
    return done == 0 ? 2147483647 : done;
}

}  // namespace detail_netclient

void CNetworkRequestWatcher::onDownloadProgress(qint64 done, qint64 total) {
    if (m_finished || m_request->m_method != CNetworkRequest::GET) return;
    const CNetworkCallScope scope(m_client);
    m_events->networkRequestProgress(m_client, m_request, done, detail_netclient::reportedTotal(done, total));
}

void CNetworkRequestWatcher::onUploadProgress(qint64 done, qint64 total) {
    if (m_finished || m_request->m_method != CNetworkRequest::POST) return;
    const CNetworkCallScope scope(m_client);
    m_events->networkRequestProgress(m_client, m_request, done, detail_netclient::reportedTotal(done, total));
}

void CNetworkRequestWatcher::onReadyRead() {
    if (m_file == nullptr || m_reply == nullptr) return;
    const QByteArray data = m_reply->readAll();
    if (m_file->write(data) < data.size()) {
        dropTemporaryFile();
        QTimer::singleShot(0, this, &CNetworkRequestWatcher::abortRequest);
    }
}

void CNetworkRequestWatcher::abortRequest() {
    if (m_finished) return;
    disconnectReply();
    if (m_reply != nullptr) m_reply->abort();
    onFinished();
}

void CNetworkRequestWatcher::onFinished() {
    if (m_finished) return;
    m_finished = true;
    const CStringUtf8& target = m_request->m_filePath;
    if (m_reply != nullptr && m_file != nullptr) {
        if (m_reply->error() == QNetworkReply::NoError) onReadyRead();
    }
    if (m_reply != nullptr && m_file != nullptr) {
        m_file->close();
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (m_reply->error() != QNetworkReply::NoError || status >= 300) {
            m_file->remove();
        } else {
            const QString targetPath = detail_netclient::qtext(target);
            if (QFile::exists(targetPath)) QFile::remove(targetPath);
            if (m_file->rename(targetPath)) {
                const QDateTime modified = m_reply->header(QNetworkRequest::LastModifiedHeader).toDateTime();
                if (modified.isValid()) {
                    QFile stamped(targetPath);
                    if (stamped.open(QIODevice::ReadOnly)) {
                        stamped.setFileTime(modified.toUTC(), QFileDevice::FileAccessTime);
                        stamped.setFileTime(modified.toUTC(), QFileDevice::FileModificationTime);
                    }
                }
            }
        }
        delete m_file;
        m_file = nullptr;
    } else if (m_reply != nullptr && m_request->m_method == CNetworkRequest::GET && !target.empty()) {
        // The download could not be kept: an older copy must not pass for it.
        const QString targetPath = detail_netclient::qtext(target);
        if (QFile::exists(targetPath)) QFile::remove(targetPath);
    }
    disconnectReply();
    m_client->requestFinished(this, m_reply);
}

// --- CNetworkClient ------------------------------------------------------------

CNetworkClient::CNetworkClient() : m_manager(new QNetworkAccessManager()), m_ownerThread(QThread::currentThread()) {}

CNetworkClient::~CNetworkClient() {
    std::vector<CNetworkRequestWatcher*> watchers;
    watchers.swap(m_running);
    watchers.insert(watchers.end(), m_ended.begin(), m_ended.end());
    m_ended.clear();
    for (CNetworkRequestWatcher* watcher : watchers) {
        watcher->discard();
        delete watcher;
    }
    if (m_callDepth == 0) {
        // Deletes the replies first, then stops the network thread.
        delete m_manager;
    } else {
        // Deleted from a receiver's call, which one of the replies is
        // signalling: they all go with the manager once that call is over.
        m_manager->deleteLater();
    }
}

void CNetworkClient::forgetEnded(CNetworkRequestWatcher* watcher) noexcept {
    const auto found = std::find(m_ended.begin(), m_ended.end(), watcher);
    if (found != m_ended.end()) m_ended.erase(found);
}

std::size_t CNetworkClient::runningCountOf(const INetworkClientEvents* events) const noexcept {
    return static_cast<std::size_t>(std::count_if(m_running.begin(), m_running.end(), [events](CNetworkRequestWatcher* w) {
        return w->events() == events && !w->isRejected();
    }));
}

QByteArray CNetworkClient::httpDate(const QDateTime& time) {
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1() + " GMT";
}

void CNetworkClient::executeRequest(CNetworkRequest* request, INetworkClientEvents* events, bool multipart,
                                    bool usePreparedRequest) {
    if (isOwnerThread()) {
        executeOnOwnerThread(request, events, multipart, usePreparedRequest);
        return;
    }
    const bool invoked = QMetaObject::invokeMethod(
        this, "executeRequestSlot", Qt::BlockingQueuedConnection,
        Q_ARG(QVariant, QVariant::fromValue(static_cast<void*>(request))),
        Q_ARG(QVariant, QVariant::fromValue(static_cast<void*>(events))), Q_ARG(bool, multipart),
        Q_ARG(bool, usePreparedRequest));
    if (!invoked) {
        if (events != nullptr && request != nullptr)
            events->networkRequestComplete(this, request, false, CStringUtf8(detail_netclient::kOperationFailed));
        delete request;
    }
}

void CNetworkClient::cancelRequests(INetworkClientEvents* events) {
    if (isOwnerThread()) {
        cancelOnOwnerThread(events);
        return;
    }
    QMetaObject::invokeMethod(this, "cancelRequestsSlot", Qt::BlockingQueuedConnection,
                              Q_ARG(QVariant, QVariant::fromValue(static_cast<void*>(events))));
}

namespace detail_netclient {

void* pointerOf(const QVariant& value) {
    return value.userType() == QMetaType::VoidStar ? value.value<void*>() : nullptr;
}

}  // namespace detail_netclient

void CNetworkClient::executeRequestSlot(QVariant request, QVariant events, bool multipart, bool usePreparedRequest) {
    executeOnOwnerThread(static_cast<CNetworkRequest*>(detail_netclient::pointerOf(request)),
                         static_cast<INetworkClientEvents*>(detail_netclient::pointerOf(events)), multipart,
                         usePreparedRequest);
}

void CNetworkClient::cancelRequestsSlot(QVariant events) {
    cancelOnOwnerThread(static_cast<INetworkClientEvents*>(detail_netclient::pointerOf(events)));
}

QNetworkRequest CNetworkClient::buildRequest(const CNetworkRequest& request) const {
    QNetworkRequest built(detail_netclient::tolerantUrl(request.m_url));
    if (m_transferTimeout > 0) built.setTransferTimeout(m_transferTimeout);
    return built;
}

void CNetworkClient::executeOnOwnerThread(CNetworkRequest* request, INetworkClientEvents* events, bool multipart,
                                          bool usePreparedRequest) {
    if (request == nullptr) return;
    if (events == nullptr) {
        qDebug().noquote() << "CNetworkClient::executeRequest: no receiver for" << detail_netclient::qtext(request->m_url);
        delete request;
        return;
    }
    for (CNetworkRequestWatcher* watcher : m_running) {
        if (watcher->request() == request) {
            qDebug().noquote() << QStringLiteral("CNetworkClient::executeRequest: duplicate request instance for ") +
                                      detail_netclient::qtext(request->m_url);
            qFatal("!\"CNetworkClient::executeRequest: duplicate request instance! Check your code logic!\"");
        }
    }
    if (request->m_method == CNetworkRequest::GET) {
        for (CNetworkRequestWatcher* watcher : m_running) {
            const CNetworkRequest* other = watcher->request();
            if (watcher->isRejected() || watcher->events() != events || other->m_method != request->m_method)
                continue;
            const bool same = !other->m_filePath.empty() ? other->m_filePath == request->m_filePath
                                                         : other->m_url == request->m_url;
            if (!same) continue;
            qDebug().noquote() << QStringLiteral("CNetworkClient::executeRequest: duplicate request for ") +
                                      detail_netclient::qtext(request->m_url);
            // Not sent, but answered: a caller waiting for its completion
            // must not wait for ever.
            m_running.push_back(new CNetworkRequestWatcher(this, request, nullptr, events));
            return;
        }
    }

    QNetworkReply* reply = nullptr;
    if (request->m_method == CNetworkRequest::GET) {
        QNetworkRequest built = buildRequest(*request);
        const QFileInfo target(detail_netclient::qtext(request->m_filePath));
        if (request->m_checkModified && !request->m_filePath.empty() && target.exists() &&
            target.lastModified().isValid()) {
            built.setRawHeader("If-Modified-Since", httpDate(target.lastModified()));
        } else {
            built.setRawHeader("Cache-Control", "max-age=0");
        }
        reply = m_manager->get(built);
    } else if (usePreparedRequest) {
        reply = m_manager->post(request->getRequest(), request->getBody());
    } else if (multipart) {
        QHttpMultiPart* parts = request->takeMultiPart(nullptr);
        if (parts == nullptr) parts = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        reply = m_manager->post(buildRequest(*request), parts);
        parts->setParent(reply);
    } else {
        QNetworkRequest built = buildRequest(*request);
        built.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
        for (const auto& header : request->getHeaders()) built.setRawHeader(header.first, header.second);
        reply = m_manager->post(built, request->getBody());
    }
    m_running.push_back(new CNetworkRequestWatcher(this, request, reply, events));
}

void CNetworkClient::cancelOnOwnerThread(INetworkClientEvents* events) {
    for (;;) {
        const auto found = std::find_if(m_running.begin(), m_running.end(),
                                        [events](CNetworkRequestWatcher* w) { return w->events() == events; });
        if (found == m_running.end()) return;
        const CNetworkCallScope scope(this);
        (*found)->abortRequest();
        if (!scope.clientAlive()) return;
    }
}

void CNetworkClient::requestFinished(CNetworkRequestWatcher* watcher, QNetworkReply* reply) {
    const auto found = std::find(m_running.begin(), m_running.end(), watcher);
    if (found == m_running.end()) return;
    m_running.erase(found);
    // Scheduled before the receiver hears of it, which may delete the client.
    m_ended.push_back(watcher);
    watcher->deleteLater();
    try {
        if (reply == nullptr)
            complete(watcher, false, CStringUtf8());
        else if (watcher->request()->m_method == CNetworkRequest::GET)
            processGETCompletion(watcher, reply);
        else
            processPOSTCompletion(watcher, reply);
    } catch (const std::exception& e) {
        // Nothing may leave a Qt slot; the receiver's own failure is its to report.
        qWarning("CNetworkClient: a receiver failed on completion: %s", e.what());
    }
}

void CNetworkClient::complete(CNetworkRequestWatcher* watcher, bool succeeded, CStringUtf8 text) {
    if (!succeeded && text.empty()) text = detail_netclient::kOperationFailed;
    const CNetworkCallScope scope(this);
    watcher->events()->networkRequestComplete(this, watcher->request(), succeeded, text);
}

void CNetworkClient::processGETCompletion(CNetworkRequestWatcher* watcher, QNetworkReply* reply) {
    CNetworkRequest* request = watcher->request();
    CStringUtf8 text;
    bool succeeded = false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        text = detail_netclient::utf8(reply->errorString());
    } else if (status == 304) {
        request->m_checkModified = false;
        succeeded = true;
    } else if (status >= 300) {
        text = "HTTP " + CStringUtf8::fromInt32(status);
    } else if (!request->m_filePath.empty()) {
        if (QFile::exists(detail_netclient::qtext(request->m_filePath)))
            succeeded = true;
        else
            text = "Error writing " + request->m_filePath + ".downloading";
    } else {
        const QByteArray body = reply->readAll();
        succeeded = true;
        const CNetworkCallScope scope(this);
        if (!watcher->events()->networkRequestDataReceived(this, request, true, body.constData(), body.size())) {
            if (!detail_netclient::bodyText(body, text)) succeeded = false;
        }
        if (!scope.clientAlive()) return;
    }
    complete(watcher, succeeded, text);
}

void CNetworkClient::processPOSTCompletion(CNetworkRequestWatcher* watcher, QNetworkReply* reply) {
    const CNetworkRequest* request = watcher->request();
    INetworkClientEvents* events = watcher->events();
    const CNetworkCallScope scope(this);
    bool networkError = reply->error() != QNetworkReply::NoError;
    const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    int status = statusValue.isValid() ? statusValue.toInt() : 200;
    qDebug().noquote().nospace() << "CNetworkClient::processPOSTCompletion. Succeeded: "
                                 << (networkError ? "false" : "true") << ", HTTP code: " << status;
    if (status == 422 && networkError) {
        networkError = false;
        status = 200;
    }
    CStringUtf8 text;
    bool succeeded = false;
    if (networkError && status == 404) {
        if (detail_netclient::bodyText(reply->readAll(), text))
            succeeded = events->isSuccessfulResponse(this, request, text) &&
                        text.find(CStringUtf8("User is not registered")) != text.end();
    } else if (networkError) {
        text = detail_netclient::utf8(reply->errorString());
    } else if (status != 200 && status != 302) {
        text = "HTTP " + CStringUtf8::fromInt32(status);
    } else if (reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower().startsWith(QLatin1String("image"))) {
        succeeded = true;
    } else if (detail_netclient::bodyText(reply->readAll(), text)) {
        if (status == 302) {
            // Built as JSON so that a quote in the Location value stays inside its string.
            QJsonObject data;
            data.insert(QStringLiteral("http_code"), QString::number(status));
            data.insert(QStringLiteral("location"), QString::fromUtf8(reply->rawHeader("Location")));
            QJsonObject wrapper;
            wrapper.insert(QStringLiteral("data"), data);
            const QByteArray json = QJsonDocument(wrapper).toJson(QJsonDocument::Compact);
            text = CStringUtf8(json.constData(), static_cast<std::size_t>(json.size()));
        }
        succeeded = events->isSuccessfulResponse(this, request, text);
    }
    if (!scope.clientAlive()) return;
    complete(watcher, succeeded, text);
}

}  // namespace cc
}  // namespace Poker
