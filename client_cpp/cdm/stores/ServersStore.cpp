#include "cdm/stores/ServersStore.h"

#include "common/datetime/DateTime.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

namespace detail_servers_store {
const char* const kLobbyServerName = "lobby";
}  // namespace detail_servers_store

using detail_servers_store::kLobbyServerName;

void CServersStore::updateServer(const Poker::CServerInfo& server, const CStringUtf8& name,
                                 const CServerAddress& address) {
    CMutexLocker lock(m_mutex);
    CServerEntry* found = nullptr;
    for (const auto& entry : m_entries) {
        if (entry->server.id == server.id) {
            found = entry.get();
            break;
        }
    }
    if (!found) {
        m_entries.push_back(std::make_unique<CServerEntry>());
        found = m_entries.back().get();
    }
    found->server = server;
    found->updateTime = Poker::nowDateTime();
    found->name = name;
    found->address = address;
}

CServerEntry CServersStore::findServerByName(const CStringUtf8& name) {
    CMutexLocker lock(m_mutex);
    for (const auto& entry : m_entries)
        if (entry->name == name) return *entry;
    return CServerEntry();
}

CServerEntry CServersStore::getLobbyServer() { return findServerByName(kLobbyServerName); }

CServerEntry CServersStore::findServerById(std::uint32_t id) {
    CMutexLocker lock(m_mutex);
    for (const auto& entry : m_entries)
        if (entry->server.id == id) return *entry;
    return CServerEntry();
}

CServerEntry CServersStore::findServerByAddress(const CServerAddress& address) {
    CMutexLocker lock(m_mutex);
    for (const auto& entry : m_entries)
        if (entry->address == address) return *entry;
    return CServerEntry();
}

void CServersStore::setConnectionState(const CServerAddress& address, std::int32_t state) {
    CMutexLocker lock(m_mutex);
    for (const auto& entry : m_entries) {
        if (entry->address == address) {
            entry->connectionState = state;
            return;
        }
    }
}

void CServersStore::removeAllButLobby() {
    CMutexLocker lock(m_mutex);
    std::unique_ptr<CServerEntry> lobby;
    for (auto& entry : m_entries)
        if (entry->name == kLobbyServerName) lobby = std::move(entry);
    m_entries.clear();
    if (lobby) m_entries.push_back(std::move(lobby));
}

void CServersStore::clearAppServerFlags() {
    CMutexLocker lock(m_mutex);
    for (const auto& entry : m_entries) entry->server.isAppServer = false;
}

}  // namespace cdm
}  // namespace Poker
