#include "clientcore/AvatarDownloader.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <exception>

#include "common/config/TextHelpers.h"
#include "common/config/QtHelpers.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace cc {

namespace detail_avatar {

QString q(const CStringUtf8& text) { return Poker::common::toQString(text); }

}  // namespace detail_avatar

CAvatarDownloader::CAvatarDownloader(IAvatarHost* host, CNetworkClient* client, const CStringUtf8* avatarFolder)
    : m_host(host), m_client(client), m_folder(avatarFolder) {
    m_pending.max_load_factor(1.0f);
}

CAvatarDownloader::~CAvatarDownloader() {
    // The client would otherwise complete into a receiver that is gone.
    if (m_client != nullptr) m_client->cancelRequests(this);
}

CStringUtf8 CAvatarDownloader::imagePath(const CStringUtf8& folder, std::uint32_t avatarId) {
    CStringUtf8 path(folder);
    if (!path.empty() && !path.endsWith(CStringUtf8("/"))) path += "/";
    return path + Poker::common::getAvatarFileName(avatarId);
}

CStringUtf8 CAvatarDownloader::imageUrl(const CStringUtf8& baseUrl, std::uint32_t avatarId) {
    return Poker::common::getAvatarFilePath(baseUrl, avatarId);
}

void CAvatarDownloader::onNotification(std::int32_t kind, const CStringUtf8& objectId) {
    if (kind != kAvatarWanted) return;
    std::uint32_t id = 0;
    try {
        id = objectId.toUInt32();
    } catch (const std::exception&) {
        id = 0;
    }
    requestAvatar(id);
}

void CAvatarDownloader::requestAvatar(std::uint32_t avatarId) {
    if (avatarId == 0) return;
    const CStringUtf8 path = imagePath(*m_folder, avatarId);
    const QFileInfo file(detail_avatar::q(path));
    if (!QDir().mkpath(file.absolutePath())) {
        // Reported like a failed download; the next request tries again.
        m_host->postAvatarFailed(avatarId, "Cannot create directory - " + CStringUtf8(file.absolutePath().toUtf8().constData()));
        return;
    }
    if (file.exists()) {
        m_host->postAvatarReady(avatarId);
        return;
    }
    const CStringUtf8 base = m_host->getAvatarBaseUrl();
    if (base.empty()) {
        const QString text = detail_avatar::q(m_host->getDisplayText(CStringUtf8("error-message.url-not-configured")))
                                 .replace(QLatin1String("%1"), QLatin1String("AvatarUrl"));
        m_host->postAvatarFailed(avatarId, CStringUtf8(text.toUtf8().constData()));
        return;
    }
    if (!m_pending.insert(avatarId).second) return;
    auto* request = new CNetworkRequest(CNetworkRequest::GET, imageUrl(base, avatarId));
    request->m_tag = static_cast<std::int32_t>(avatarId);
    request->m_checkModified = true;
    request->m_handleResponse = true;
    request->m_filePath = path;
    m_client->executeRequest(request, this, true, false);
}

void CAvatarDownloader::networkRequestComplete(CNetworkClient* client, const CNetworkRequest* request, bool succeeded,
                                               const CStringUtf8& text) {
    if (client != m_client) return;
    const auto avatarId = static_cast<std::uint32_t>(request->m_tag);
    m_pending.erase(avatarId);
    if (succeeded && request->m_handleResponse) {
        m_host->dropCachedImages(request->m_filePath);
        m_host->postAvatarReady(avatarId);
    } else {
        m_host->postAvatarFailed(avatarId, text);
    }
}

}  // namespace cc
}  // namespace Poker
