#include "TestRoom.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/datetime/DateTime.h"
#include "common/protocol/Distiler.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Stream.h"
#include "common/protocol/WSFrameDistiler.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "common/records/TournamentPlayerRecords.h"
#include "tvl/Core/Exception.h"
#include "tvl/Net/SSLContext.h"
#include "tvl/Net/SSLSocket.h"
#include "tvl/Net/SimpleSocket.h"

extern char** environ;

namespace Poker {
namespace testroom {

using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kProtocolVersion = 308;

std::shared_ptr<CMessage> create(const char* typeName) {
    return CMessageFactory::instance().createInstance(CStringUtf8(typeName));
}

template <class T>
void set(CMessage& message, const char* field, const T& value) {
    message.getHolder<CVHolder<T>>(field).setValue(value);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool fileExists(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw tvl::base::ELogicError(CStringUtf8("testroom: cannot read ") + path.c_str());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A self-signed certificate for localhost and 127.0.0.1, made once with the
// openssl program; the client trusts it as its authority in tests.
void makeCertificate(const std::string& path) {
    const std::string cert = path + ".crt";
    const std::string key = path + ".key";
    const int rc = runProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                               cert, "-days", "2", "-subj", "/CN=localhost", "-addext",
                               "subjectAltName=DNS:localhost,IP:127.0.0.1", "-addext",
                               "basicConstraints=critical,CA:TRUE"});
    if (rc != 0)
        throw tvl::base::ELogicError("testroom: openssl could not make the room's certificate");
    std::ofstream out(path, std::ios::binary);
    out << readAll(cert) << readAll(key);
    std::remove(key.c_str());
}

// A port that the system hands out for loopback at this moment.
std::uint32_t freeLoopbackPort() {
    tvl::base::net::CSimpleSocket probe(false);
    probe.bind(CStringUtf8("127.0.0.1"), 0);
    probe.refreshLocalAddress();
    return probe.getLocalPort();
}

}  // namespace

std::vector<std::shared_ptr<CMessage>> readFramesFile(const std::string& path) {
    const std::string bytes = readAll(path);
    std::vector<std::shared_ptr<CMessage>> messages;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const std::uint32_t length = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        at += 4;
        if (length == 0 || at + length > bytes.size())
            throw tvl::base::ELogicError(CStringUtf8("testroom: broken frames file ") + path.c_str());
        CInStream stream(bytes.data() + at, length, kProtocolVersion);
        messages.push_back(CMessageFactory::instance().readMessage(nullptr, stream));
        at += length;
    }
    return messages;
}

namespace {

void appendFrames(std::ofstream& out, const std::vector<std::shared_ptr<CMessage>>& messages) {
    for (const auto& message : messages) {
        std::ostringstream body;
        {
            COutStream stream(body, kProtocolVersion);
            message->write(stream);
        }
        const std::string b = body.str();
        const std::uint32_t length = static_cast<std::uint32_t>(b.size());
        const unsigned char head[4] = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                                       static_cast<unsigned char>(length >> 16),
                                       static_cast<unsigned char>(length >> 24)};
        out.write(reinterpret_cast<const char*>(head), 4);
        out.write(b.data(), static_cast<std::streamsize>(b.size()));
    }
    out.flush();
}

}  // namespace

void writeFramesFile(const std::string& path, const std::vector<std::shared_ptr<CMessage>>& messages) {
    std::ofstream out(path, std::ios::binary);
    appendFrames(out, messages);
}

CScript CScript::load(const std::string& path) {
    CScript script;
    if (path.empty())
        return script;
    std::istringstream lines(readAll(path));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#')
            continue;
        if (word == "credentials") {
            words >> script.login >> script.password >> script.playerId;
        } else if (word == "auth") {
            words >> script.authToken;
        } else if (word == "lifetime") {
            words >> script.lifetimeSeconds;
        } else if (word == "record") {
            words >> script.recordFile;
        } else if (word == "accepts") {
            words >> script.acceptsFile;
        } else if (word == "close-after") {
            words >> script.closeAfter;
        } else if (word == "refuse") {
            std::string login;
            CScript::CRefusal refusal;
            words >> login >> refusal.code;
            std::getline(words >> std::ws, refusal.text);
            script.refusals[login] = refusal;
        } else if (word == "tfa") {
            std::string login;
            words >> login;
            words >> script.tfaCodes[login];
        } else if (word == "tournament-start") {
            std::string ticket;
            words >> script.tournamentStart.id >> script.tournamentStart.entries >> ticket;
            script.tournamentStart.ticket = ticket == "ticket";
        } else if (word == "jackpots") {
            script.jackpots.assign(4, 0);
            for (long long& amount : script.jackpots) words >> amount;
            words >> script.jackpotStep;
        } else if (word == "after-login") {
            words >> script.afterLoginFrames;
        } else if (word == "on") {
            std::string type, action;
            words >> type >> action;
            CRule rule;
            if (action == "ignore") {
                rule.action = CRule::aIgnore;
            } else if (action == "close") {
                rule.action = CRule::aClose;
            } else if (action == "result") {
                rule.action = CRule::aResult;
                words >> rule.resultCode;
                std::getline(words >> std::ws, rule.text);
            } else if (action == "frames") {
                rule.action = CRule::aFrames;
                words >> rule.framesFile;
            } else {
                throw tvl::base::ELogicError(CStringUtf8("testroom: unknown action ") + action.c_str());
            }
            script.rules[type] = rule;
        } else if (!script.game.parse(word, words)) {
            throw tvl::base::ELogicError(CStringUtf8("testroom: unknown script line ") + line.c_str());
        }
    }
    return script;
}

CTestRoom::CTestRoom(const COptions& options) : m_options(options) {
    m_script = CScript::load(options.scriptFile);
    m_scriptDir = folderOf(options.scriptFile);
    if (!options.recordFile.empty())
        m_script.recordFile = options.recordFile;
    else if (!m_script.recordFile.empty() && m_script.recordFile[0] != '/')
        m_script.recordFile = m_scriptDir + "/" + m_script.recordFile;
    if (!m_script.acceptsFile.empty() && m_script.acceptsFile[0] != '/')
        m_script.acceptsFile = m_scriptDir + "/" + m_script.acceptsFile;
    m_tables = std::make_unique<CRoomTables>(m_script.game);
}

void CTestRoom::record(const CMessage& message) {
    if (m_script.recordFile.empty())
        return;
    std::ofstream out(m_script.recordFile, std::ios::binary | std::ios::app);
    appendFrames(out, {message.clone()});
}

CTestRoom::~CTestRoom() = default;

void CTestRoom::start() {
    if (!fileExists(m_options.certificateFile))
        makeCertificate(m_options.certificateFile);
    m_context = std::make_unique<tvl::base::net::CSSLContext>(true, CStringUtf8("TLSv1_2"));
    m_context->setCertificateAndKeyFile(CStringUtf8(m_options.certificateFile.c_str()));
    auto listen = [&](std::uint32_t port, std::uint32_t& chosen) {
        if (port == 0)
            port = freeLoopbackPort();
        auto socket = std::make_shared<tvl::base::net::CSSLSocket>(false, m_context.get());
        socket->setNonBlockMode(true);
        socket->bind(CStringUtf8("127.0.0.1"), port);
        socket->listen();
        chosen = port;
        return socket;
    };
    m_tlsListener = listen(m_options.tlsPort, m_tlsPort);
    m_wsListener = listen(m_options.wsPort, m_wsPort);
    if (!m_options.portFile.empty()) {
        const std::string temporary = m_options.portFile + ".tmp";
        {
            std::ofstream out(temporary);
            out << "tls=" << m_tlsPort << "\nws=" << m_wsPort << "\n";
        }
        std::rename(temporary.c_str(), m_options.portFile.c_str());
    }
}

void CTestRoom::accept(tvl::base::net::ISocket& listener, bool webSocket) {
    while (std::shared_ptr<tvl::base::net::ISocket> socket = listener.accept()) {
        auto client = std::make_unique<CClient>();
        client->socket = socket;
        client->first = m_accepted++ == 0;
        if (!m_script.acceptsFile.empty()) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            char line[64];
            std::snprintf(line, sizeof line, "%lld.%03ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000000);
            std::ofstream out(m_script.acceptsFile, std::ios::app);
            out << line;
        }
        IDistiler* raw = new CRawDistiler();
        if (webSocket)
            client->distiller.reset(new CWSFrameDistiler(CWSFrameDistiler::roleServer, raw,
                                                         CStringUtf8(m_options.wsPath.c_str())));
        else
            client->distiller.reset(raw);
        client->distiller->setProtocolVersion(kProtocolVersion);
        m_tables->addClient(client.get(), &client->out);
        m_clients.push_back(std::move(client));
    }
}

void CTestRoom::pollOnce() {
    accept(*m_tlsListener, false);
    accept(*m_wsListener, true);
    m_tables->poll();
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        bool keep = false;
        try {
            keep = serve(**it);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "testroom: client dropped: %s\n", e.what());
        }
        if (!keep) {
            (*it)->socket->disconnect();
            m_tables->removeClient(it->get());
            it = m_clients.erase(it);
        } else {
            ++it;
        }
    }
}

bool CTestRoom::serve(CClient& client) {
    tvl::base::net::ISocket& socket = *client.socket;
    if (socket.isConnecting()) {
        socket.checkAccept();
        return !socket.isDisconnected();
    }
    if (!socket.isConnected())
        return false;
    while (!client.closeAfterFlush) {
        std::shared_ptr<CMessage> message = client.distiller->read(socket, nullptr);
        if (!message)
            break;
        answer(client, *message);
    }
    for (;;) {
        if (client.distiller->hasDataToWrite()) {
            client.distiller->flush(socket);
            if (client.distiller->hasDataToWrite())
                return socket.isConnected();
            continue;
        }
        if (client.out.empty())
            break;
        client.distiller->write(socket, client.out.front());
        client.out.pop_front();
    }
    if (client.closeAfterFlush || client.distiller->isClosed())
        return false;
    return socket.isConnected();
}

void CTestRoom::reply(CClient& client, const std::shared_ptr<CMessage>& message, std::uint32_t srcMsgId) {
    if (message->getType().hasField("srcMsgId")) {
        auto& src = message->getHolder<CVHolder<unsigned int>>("srcMsgId");
        if (src.getValue() == 0)
            src.setValue(srcMsgId);
    }
    client.out.push_back(message);
}

void CTestRoom::sendResult(CClient& client, std::uint32_t srcMsgId, std::int32_t code, const std::string& text) {
    std::shared_ptr<CMessage> result = create("Result");
    set(*result, "resultCode", static_cast<int>(code));
    set(*result, "text", CStringUtf8(text.c_str()));
    reply(client, result, srcMsgId);
}

void CTestRoom::sendFrames(CClient& client, const std::string& file, std::uint32_t srcMsgId) {
    const std::string path = !file.empty() && file[0] == '/' ? file : m_scriptDir + "/" + file;
    for (const auto& message : readFramesFile(path))
        reply(client, message, srcMsgId);
}

void CTestRoom::sendLogInRoad(CClient& client, const CMessage& login) {
    const std::string name = login.getHolder<CVHolder<CStringUtf8>>("login").getValue().c_str();
    const std::string password = login.getHolder<CVHolder<CStringUtf8>>("password").getValue().c_str();
    const auto refusal = m_script.refusals.find(name);
    if (refusal != m_script.refusals.end()) {
        sendResult(client, login.getId(), refusal->second.code, refusal->second.text);
        return;
    }
    const auto tfa = m_script.tfaCodes.find(name);
    if (tfa != m_script.tfaCodes.end() && password == m_script.password) {
        const std::string code = login.getHolder<CVHolder<CStringUtf8>>("tfaAuth").getValue().c_str();
        if (code != tfa->second) {
            sendResult(client, login.getId(), 10, code.empty() ? "" : "wrong code");
            return;
        }
    } else if (name != m_script.login || password != m_script.password) {
        sendResult(client, login.getId(), 3, "wrong login or password");
        return;
    }
    client.loggedIn = true;
    sendResult(client, login.getId(), 2, std::to_string(m_script.playerId));
    std::shared_ptr<CMessage> auth = create("AuthState");
    set(*auth, "auth", CStringUtf8(m_script.authToken.c_str()));
    client.out.push_back(auth);
    std::shared_ptr<CMessage> details = create("UserDetails");
    set(*details, "nickName", CStringUtf8(m_script.login.c_str()));
    details->getHolder<CVecHolder<CCashInfo, CSerializer<ISerializable>>>("cashInfoList").addValue(CCashInfo('R', 100000));
    client.out.push_back(details);
    m_tables->loggedIn(&client, m_script.playerId, m_script.login);
    if (!m_script.afterLoginFrames.empty())
        sendFrames(client, m_script.afterLoginFrames, 0);
    if (!m_script.jackpots.empty())
        client.out.push_back(lobbyState());
    if (m_script.tournamentStart.id != 0)
        sendTournamentStart(client);
}

void CTestRoom::sendTournamentStart(CClient& client) {
    const CScript::CTournamentStart& start = m_script.tournamentStart;
    std::shared_ptr<CMessage> players = create("TournamentPlayers");
    set(*players, "tournamentId", static_cast<unsigned int>(start.id));
    set(*players, "totalAmount", static_cast<int>(start.entries));
    set(*players, "offset", 0);
    for (std::uint32_t entry = 0; entry < start.entries; ++entry) {
        CPlayerInTournamentInfo player;
        player.id = m_script.playerId;
        player.tournamentId = start.id;
        player.plEntryIdx = entry;
        player.entryCnt = start.entries;
        player.nick = CStringUtf8(m_script.login.c_str());
        player.withTicket = start.ticket;
        players->getHolder<CVecHolder<CPlayerInTournamentInfo, CSerializer<ISerializable>>>("players").addValue(player);
    }
    client.out.push_back(players);
    std::shared_ptr<CMessage> started = create("TournamentStarted");
    CTournamentInfoEx info;
    info.id = start.id;
    info.name = CStringUtf8("Room Freeroll");
    info.MT = 'R';
    info.buyIn = 500;
    info.state = 'S';
    started->getHolder<CSelfHolder<CTournamentInfoEx>>("info").setValue(info);
    client.out.push_back(started);
}

std::shared_ptr<CMessage> CTestRoom::lobbyState() {
    std::shared_ptr<CMessage> state = create("LobbyState");
    const char* const fields[] = {"badBeatJackpot", "monteCarloBoardJackpot", "monteCarloBoardJackpotAllInOrFold",
                                  "smartJackpot"};
    for (std::size_t i = 0; i < m_script.jackpots.size() && i < 4; ++i) {
        set(*state, fields[i], m_script.jackpots[i]);
        m_script.jackpots[i] += m_script.jackpotStep;
    }
    return state;
}

void CTestRoom::answer(CClient& client, const CMessage& message) {
    record(message);
    ++client.received;
    if (client.first && m_script.closeAfter != 0 && client.received >= m_script.closeAfter) {
        client.closeAfterFlush = true;
        return;
    }
    const std::string type = message.getType().getName().c_str();
    const std::uint32_t id = message.getId();
    const auto rule = m_script.rules.find(type);
    if (rule != m_script.rules.end()) {
        switch (rule->second.action) {
            case CRule::aIgnore:
                return;
            case CRule::aClose:
                client.closeAfterFlush = true;
                return;
            case CRule::aResult:
                sendResult(client, id, rule->second.resultCode, rule->second.text);
                return;
            case CRule::aFrames:
                sendFrames(client, rule->second.framesFile, id);
                return;
        }
    }
    if (m_tables->answer(&client, message))
        return;
    if (type == "ClientVersion") {
        std::shared_ptr<CMessage> version = create("ServerVersion");
        set(*version, "version", CStringUtf8("testroom"));
        set(*version, "protocolVersion", static_cast<unsigned int>(kProtocolVersion));
        client.out.push_back(version);
        std::shared_ptr<CMessage> configure = create("ConfigureClient");
        set(*configure, "serverUTCTime", Poker::utcNowAsString());
        client.out.push_back(configure);
    } else if (type == "Login") {
        sendLogInRoad(client, message);
    } else if (type == "GetCurrencyList") {
        std::shared_ptr<CMessage> list = create("CurrencyList");
        set(*list, "version", 1LL);
        CCurrencyInfo dollar;
        dollar.id = 1;
        dollar.mt = 'R';
        dollar.alias = CStringUtf8("mt.real");
        dollar.name = CStringUtf8("Dollar");
        dollar.isoCode = CStringUtf8("USD");
        dollar.flags = CCurrencyInfo::FLAG_ACTIVE | CCurrencyInfo::FLAG_DEFAULT | (1u << 9);
        dollar.prec = 2;
        dollar.precShow = 2;
        list->getHolder<CVecHolder<CCurrencyInfo, CSerializer<ISerializable>>>("currencies").addValue(dollar);
        reply(client, list, id);
    } else if (type == "GetCurrencyExchangeRateList") {
        reply(client, create("CurrencyExchangeRateList"), id);
    } else if (type == "TournamentConfirm" && m_script.tournamentStart.id != 0 &&
               message.getHolder<CVHolder<unsigned int>>("tournamentId").getValue() == m_script.tournamentStart.id) {
        sendResult(client, id, 0, "");
    } else if (type == "ClientPing" || type == "Logout" || type == "PlayerCommand") {
        sendResult(client, id, 0, "");
    } else if (type == "GetLobbyState" && !m_script.jackpots.empty()) {
        reply(client, lobbyState(), id);
    } else if (type == "GetPlayerBalanceWithTableStacks") {
        std::shared_ptr<CMessage> balance = create("PlayerBalanceWithTableStacks");
        set(*balance, "balance", 100000LL);
        set(*balance, "tableStacks", 2500LL);
        reply(client, balance, id);
    }
}

void CTestRoom::run() {
    const std::uint32_t lifetime = m_script.lifetimeSeconds != 0 ? m_script.lifetimeSeconds : m_options.lifetimeSeconds;
    const std::time_t end = std::time(nullptr) + static_cast<std::time_t>(lifetime);
    while (std::time(nullptr) < end) {
        pollOnce();
        usleep(5000);
    }
}

}  // namespace testroom
}  // namespace Poker
