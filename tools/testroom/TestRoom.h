#pragma once

// The local test room: a scripted lobby server on loopback for the client's
// tests. It speaks the real protocol over TLS (binary frames) and over a
// WebSocket inside TLS, answers the log-in road itself, plays scripted
// sequences of messages read from files and deals real hands at its tables
// (CRoomTables); a script rule for a message type wins over both.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RoomTables.h"

namespace tvl {
namespace base {
namespace net {
class CSSLContext;
class ISocket;
}  // namespace net
}  // namespace base
}  // namespace tvl

namespace Poker {
class CMessage;
class IDistiler;

namespace testroom {

// One frames file: binary frames (u32 little-endian length, then the message
// body) one after the other, as they travel on a binary connection.
std::vector<std::shared_ptr<CMessage>> readFramesFile(const std::string& path);
void writeFramesFile(const std::string& path, const std::vector<std::shared_ptr<CMessage>>& messages);

struct CRule {
    enum EAction { aIgnore, aResult, aFrames, aClose };
    EAction action = aIgnore;
    std::int32_t resultCode = 0;
    std::string text;
    std::string framesFile;
};

// The script:
//   credentials <login> <password> <player id>
//   auth <session token>
//   after-login <frames file>
//   on <message type name> ignore | close | result <code> [text] | frames <file>
//   lifetime <seconds>  how long the room runs, for tests that play long
//   record <file>   every message received is appended to the file as a frame
//                   (flushed at once), for tests that check what the client sent
//   accepts <file>  a line "<seconds since the epoch, with milliseconds>" is
//                   appended for every connection accepted, for tests that
//                   count the client's connections and their pauses
//   close-after <n> the first connection is closed once it has received n
//                   messages (later connections are served as usual)
//   refuse <login> <code> [text]  a log-in of that name is answered with a
//                   Result of the code and text, whatever its password: 3 wrong
//                   password, 7 activation required, 14 password reset
//                   required, 15 password expired, 16 registration required
//   tfa <login> <code>  that name logs in (with the script's password) only
//                   with the two-factor code: without one the room answers
//                   Result 10 with an empty text, with another one Result 10
//                   "wrong code"
//   tournament-start <id> <entries> [ticket]  after log-in the account is
//                   registered in tournament <id> with that many entries (the
//                   tournament's players, on a ticket with the word "ticket")
//                   and the tournament starts (TournamentStarted); the room
//                   confirms each entry the client confirms (TournamentConfirm)
// and the game words of CGameScript (tables, seats at log-in, timing).
// Blank lines and lines starting with '#' are skipped. Relative paths are
// taken from the script's folder.
struct CScript {
    std::string login = "player";
    std::string password = "secret";
    std::uint32_t playerId = 12345;
    std::string authToken = "token-1";
    std::string afterLoginFrames;
    std::string recordFile;
    std::string acceptsFile;
    std::uint32_t closeAfter = 0;
    std::map<std::string, CRule> rules;
    struct CRefusal {
        std::int32_t code = 3;
        std::string text;
    };
    std::map<std::string, CRefusal> refusals;  // by login name
    std::map<std::string, std::string> tfaCodes;  // by login name
    CGameScript game;  // the tables and their dealers
    struct CTournamentStart {
        std::uint32_t id = 0;  // 0: none
        std::uint32_t entries = 1;
        bool ticket = false;
    };
    CTournamentStart tournamentStart;
    std::uint32_t lifetimeSeconds = 0;  // lifetime <seconds>: replaces the command line's
    // "jackpots BAD-BEAT BOARD ALL-IN-BOARD SMART [STEP]": the lobby's
    // jackpot amounts, sent after the log-in and in answer to GetLobbyState;
    // each amount grows by STEP after every state sent.
    std::vector<long long> jackpots;
    long long jackpotStep = 0;

    static CScript load(const std::string& path);
};

struct COptions {
    std::uint32_t tlsPort = 0;   // 0: any free port
    std::uint32_t wsPort = 0;
    std::string certificateFile;  // PEM certificate and key of the room
    std::string scriptFile;
    std::string portFile;         // where the chosen ports are written
    std::string wsPath = "/lobby";
    std::uint32_t lifetimeSeconds = 60;
    std::string recordFile;       // overrides the script's record line
};

class CTestRoom {
public:
    explicit CTestRoom(const COptions& options);
    ~CTestRoom();

    // Binds both listeners on 127.0.0.1 and writes the port file.
    void start();
    // One pass over the listeners and every client; never blocks.
    void pollOnce();
    // Polls until the lifetime ends.
    void run();

    std::uint32_t tlsPort() const { return m_tlsPort; }
    std::uint32_t wsPort() const { return m_wsPort; }

private:
    struct CClient {
        std::shared_ptr<tvl::base::net::ISocket> socket;
        std::unique_ptr<IDistiler> distiller;
        std::deque<std::shared_ptr<CMessage>> out;
        bool closeAfterFlush = false;
        bool loggedIn = false;
        bool first = false;
        std::uint32_t received = 0;
    };

    void accept(tvl::base::net::ISocket& listener, bool webSocket);
    bool serve(CClient& client);
    void answer(CClient& client, const CMessage& message);
    void reply(CClient& client, const std::shared_ptr<CMessage>& message, std::uint32_t srcMsgId);
    void sendResult(CClient& client, std::uint32_t srcMsgId, std::int32_t code, const std::string& text);
    void sendFrames(CClient& client, const std::string& file, std::uint32_t srcMsgId);
    void sendLogInRoad(CClient& client, const CMessage& login);
    void sendTournamentStart(CClient& client);
    // The lobby's state with the script's jackpot amounts (which then grow).
    std::shared_ptr<CMessage> lobbyState();
    void record(const CMessage& message);

    COptions m_options;
    CScript m_script;
    std::string m_scriptDir;
    std::unique_ptr<tvl::base::net::CSSLContext> m_context;
    std::shared_ptr<tvl::base::net::ISocket> m_tlsListener;
    std::shared_ptr<tvl::base::net::ISocket> m_wsListener;
    std::uint32_t m_tlsPort = 0;
    std::uint32_t m_wsPort = 0;
    std::vector<std::unique_ptr<CClient>> m_clients;
    std::uint32_t m_accepted = 0;
    std::unique_ptr<CRoomTables> m_tables;
};

}  // namespace testroom
}  // namespace Poker
