#pragma once

// Fetches player avatars on demand into the local avatar folder. A form asks
// for an avatar id (notification kind 57); the downloader answers avatar-ready
// (58) once the image file is on disk, or avatar-failed (59) with a message.
// A file that is present is used as it is. GUI thread only.

#include <cstdint>
#include <unordered_set>

#include "clientcore/NetworkClient.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

// What the downloader needs of the application; the core implements it over
// the data model's notification queue, its options and the toolkit.
class IAvatarHost {
public:
    // The avatar base URL: the server option resolved as an endpoint, or the
    // configuration's default; empty when neither is set.
    virtual tvl::base::CStringUtf8 getAvatarBaseUrl() = 0;
    virtual tvl::base::CStringUtf8 getDisplayText(const tvl::base::CStringUtf8& key) = 0;
    // Pushes kind 58 ("objectId" = id) or kind 59 (with "tag" = text).
    virtual void postAvatarReady(std::uint32_t avatarId) = 0;
    virtual void postAvatarFailed(std::uint32_t avatarId, const tvl::base::CStringUtf8& text) = 0;
    // Drops every cached image whose key begins with the path.
    virtual void dropCachedImages(const tvl::base::CStringUtf8& pathPrefix) = 0;

protected:
    ~IAvatarHost() = default;
};

class CAvatarDownloader : public INetworkClientEvents {
public:
    enum : std::int32_t { kAvatarWanted = 57, kAvatarReady = 58, kAvatarFailed = 59 };

    // The folder string belongs to the application manager and outlives this.
    CAvatarDownloader(IAvatarHost* host, CNetworkClient* client, const tvl::base::CStringUtf8* avatarFolder);
    virtual ~CAvatarDownloader();

    // Every notification of the sink; only kind 57 is handled, its
    // "objectId" text giving the avatar id.
    void onNotification(std::int32_t kind, const tvl::base::CStringUtf8& objectId);
    void requestAvatar(std::uint32_t avatarId);

    // The file of an avatar in the folder, and its address under a base URL.
    static tvl::base::CStringUtf8 imagePath(const tvl::base::CStringUtf8& folder, std::uint32_t avatarId);
    static tvl::base::CStringUtf8 imageUrl(const tvl::base::CStringUtf8& baseUrl, std::uint32_t avatarId);

    bool isPending(std::uint32_t avatarId) const { return m_pending.count(avatarId) != 0; }

    void networkRequestComplete(CNetworkClient* client, const CNetworkRequest* request, bool succeeded,
                                const tvl::base::CStringUtf8& text) override;

private:
    IAvatarHost* m_host;
    CNetworkClient* m_client;
    const tvl::base::CStringUtf8* m_folder;
    std::unordered_set<std::uint32_t> m_pending;
};

}  // namespace cc
}  // namespace Poker
