#pragma once

// The servers the client talks to, each with the server's record, the
// client's name for it, the address by which it is reached and the last
// connection state reported for that address. Every operation takes the
// store's mutex; look-ups hand out copies, a default entry when nothing
// matches.

#include <cstdint>
#include <memory>
#include <vector>

#include "cdm/stores/ServerAddress.h"
#include "common/records/TableEventRecords.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

struct CServerEntry {
    Poker::CServerInfo server;
    tvl::base::CStringUtf8 updateTime{"0000-00-00 00:00:00"};
    tvl::base::CStringUtf8 name;
    CServerAddress address;
    std::int32_t connectionState = 0;
};

class CServersStore {
public:
    CServersStore() = default;
    CServersStore(const CServersStore&) = delete;
    CServersStore& operator=(const CServersStore&) = delete;

    // Finds the entry by the record's id (creating it when absent), copies
    // the record in, stamps it and sets name and address; the connection
    // state stays.
    void updateServer(const Poker::CServerInfo& server, const tvl::base::CStringUtf8& name,
                      const CServerAddress& address);
    CServerEntry findServerByName(const tvl::base::CStringUtf8& name);
    CServerEntry getLobbyServer();
    CServerEntry findServerById(std::uint32_t id);
    CServerEntry findServerByAddress(const CServerAddress& address);
    // Nothing when no entry has the address.
    void setConnectionState(const CServerAddress& address, std::int32_t state);
    // Keeps only the last entry named "lobby".
    void removeAllButLobby();
    void clearAppServerFlags();

private:
    tvl::base::CRecursiveMutex m_mutex;
    std::vector<std::unique_ptr<CServerEntry>> m_entries;
};

}  // namespace cdm
}  // namespace Poker
