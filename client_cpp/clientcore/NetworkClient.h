#pragma once

// The one HTTP client of the program (not the game-server link). Requests are
// plain records handed over with `new`; the client owns them from then on and
// reports every outcome through INetworkClientEvents on the thread that
// created the client. executeRequest and cancelRequests may be called from any
// thread: off the owner thread they block until the owner thread has run them,
// so the owner thread must run an event loop and must never wait for them.
// The client may be deleted at any moment on its owner thread, a receiver's
// call included: what is running ends without completing.

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QVariant>
#include <QtNetwork/QNetworkRequest>

#include <cstdint>
#include <utility>
#include <vector>

#include "tvl/Core/StringUtf8.h"

class QFile;
class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

namespace Poker {
namespace cc {

class CNetworkClient;

class CNetworkRequest {
public:
    enum EMethod : std::int32_t { GET = 0, POST = 1 };

    CNetworkRequest(EMethod method, const tvl::base::CStringUtf8& url);
    ~CNetworkRequest();

    CNetworkRequest(const CNetworkRequest&) = delete;
    CNetworkRequest& operator=(const CNetworkRequest&) = delete;

    // One form-data part: Content-Disposition form-data; name="<name>".
    void addFormData(const tvl::base::CStringUtf8& name, const tvl::base::CStringUtf8& value);
    void addFormData(const tvl::base::CStringUtf8& name, const QByteArray& value);
    // One file part with its own Content-Type and file name; a content type
    // with a carriage return or line feed is refused (false, nothing added).
    bool addFormFile(const tvl::base::CStringUtf8& name, const char* data, std::int64_t size,
                     const tvl::base::CStringUtf8& fileName, const tvl::base::CStringUtf8& contentType);
    // An extra raw header of a plain POST, sent in the order added.
    void addHeader(const QByteArray& name, const QByteArray& value);
    void setBody(const QByteArray& body) { m_body = body; }
    void setRequest(const QNetworkRequest& request) { m_request = request; }
    // Gives the multipart object to the new parent and forgets it.
    QHttpMultiPart* takeMultiPart(QObject* parent);

    QHttpMultiPart* getMultiPart() const noexcept { return m_multiPart; }
    const QNetworkRequest& getRequest() const noexcept { return m_request; }
    const QByteArray& getBody() const noexcept { return m_body; }
    const std::vector<std::pair<QByteArray, QByteArray>>& getHeaders() const noexcept { return m_headers; }

    EMethod m_method;
    tvl::base::CStringUtf8 m_url;
    tvl::base::CStringUtf8 m_filePath;
    bool m_checkModified = false;
    std::int32_t m_tag = 0;
    bool m_handleResponse = true;

private:
    QHttpMultiPart* ensureMultiPart();

    QHttpMultiPart* m_multiPart = nullptr;
    QNetworkRequest m_request;
    QByteArray m_body;
    std::vector<std::pair<QByteArray, QByteArray>> m_headers;
};

// Receivers of the client. The pointers passed are valid only during the call.
class INetworkClientEvents {
public:
    virtual void networkRequestStarted(CNetworkClient* client, const CNetworkRequest* request);
    virtual void networkRequestProgress(CNetworkClient* client, const CNetworkRequest* request, qint64 done,
                                        qint64 total);
    // The body of a successful GET without target file; true when consumed.
    virtual bool networkRequestDataReceived(CNetworkClient* client, const CNetworkRequest* request, bool succeeded,
                                            const char* data, qint64 size);
    // Exactly one per request: the response text, an error text or a text key.
    virtual void networkRequestComplete(CNetworkClient* client, const CNetworkRequest* request, bool succeeded,
                                        const tvl::base::CStringUtf8& text) = 0;
    // Judges the response text of a POST.
    virtual bool isSuccessfulResponse(CNetworkClient* client, const CNetworkRequest* request,
                                      const tvl::base::CStringUtf8& text);

protected:
    ~INetworkClientEvents() = default;
};

// One running request; lives on the client's thread.
class CNetworkRequestWatcher : public QObject {
    Q_OBJECT
public:
    // A null reply makes a watcher that only reports the rejection of a
    // duplicate GET (a failure, delivered from the event loop).
    CNetworkRequestWatcher(CNetworkClient* client, CNetworkRequest* request, QNetworkReply* reply,
                           INetworkClientEvents* events);
    ~CNetworkRequestWatcher() override;

    CNetworkRequest* request() const noexcept { return m_request; }
    INetworkClientEvents* events() const noexcept { return m_events; }
    bool isRejected() const noexcept { return m_rejected; }
    // Ends the request without completing it and lets go of its reply, which
    // stays with the access manager (the client is going away).
    void discard();

public slots:
    void onFinished();
    void onStarted();
    void onDownloadProgress(qint64 done, qint64 total);
    void onUploadProgress(qint64 done, qint64 total);
    void onReadyRead();
    void abortRequest();

private:
    void connectReply();
    void disconnectReply();
    void dropTemporaryFile();

    CNetworkClient* m_client;
    CNetworkRequest* m_request;
    // A child of the access manager, as Qt's replies are: the manager then
    // deletes whatever reply is left before its network thread goes, which a
    // reply outliving it does not survive.
    QPointer<QNetworkReply> m_reply;
    QFile* m_file = nullptr;
    INetworkClientEvents* m_events;
    bool m_finished = false;
    bool m_rejected;
};

class CNetworkClient : public QObject {
    Q_OBJECT
public:
    CNetworkClient();
    ~CNetworkClient() override;

    // Starts the request; the client owns it in every outcome. The receiver
    // must not be null. A GET that duplicates a running one of the same
    // receiver (same target file, or same URL without one) is not sent and
    // completes with failure and "error-message.operation-failed".
    void executeRequest(CNetworkRequest* request, INetworkClientEvents* events, bool multipart,
                        bool usePreparedRequest);
    // Aborts every running request of the receiver; each completes with
    // failure before this returns.
    void cancelRequests(INetworkClientEvents* events);

    // A limit on how long a transfer may stall (no bytes in either direction)
    // before it is aborted and completes with failure; 0 (the default) sets
    // none.
    void setTransferTimeout(int milliseconds) noexcept { m_transferTimeout = milliseconds; }
    int transferTimeout() const noexcept { return m_transferTimeout; }

    std::size_t runningCount() const noexcept { return m_running.size(); }
    // The requests of one receiver that are sent and not yet ended.
    std::size_t runningCountOf(const INetworkClientEvents* events) const noexcept;

    // The date format of If-Modified-Since (C locale, GMT).
    static QByteArray httpDate(const QDateTime& time);

public slots:
    void executeRequestSlot(QVariant request, QVariant events, bool multipart, bool usePreparedRequest);
    void cancelRequestsSlot(QVariant events);

private:
    friend class CNetworkRequestWatcher;
    friend class CNetworkCallScope;

    bool isOwnerThread() const noexcept { return QThread::currentThread() == m_ownerThread; }
    void executeOnOwnerThread(CNetworkRequest* request, INetworkClientEvents* events, bool multipart,
                              bool usePreparedRequest);
    void cancelOnOwnerThread(INetworkClientEvents* events);
    QNetworkRequest buildRequest(const CNetworkRequest& request) const;
    void requestFinished(CNetworkRequestWatcher* watcher, QNetworkReply* reply);
    void processGETCompletion(CNetworkRequestWatcher* watcher, QNetworkReply* reply);
    void processPOSTCompletion(CNetworkRequestWatcher* watcher, QNetworkReply* reply);
    void complete(CNetworkRequestWatcher* watcher, bool succeeded, tvl::base::CStringUtf8 text);

    void forgetEnded(CNetworkRequestWatcher* watcher) noexcept;

    QNetworkAccessManager* m_manager;
    std::vector<CNetworkRequestWatcher*> m_running;
    // Ended and waiting for deferred deletion; deleted with the client at the
    // latest, so none of them outlives it.
    std::vector<CNetworkRequestWatcher*> m_ended;
    // How many receiver calls are under way; the client deleted in one of
    // them must not delete the reply that is signalling.
    int m_callDepth = 0;
    QThread* m_ownerThread;
    int m_transferTimeout = 0;
};

}  // namespace cc
}  // namespace Poker
