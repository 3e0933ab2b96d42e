#include "RoomFixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "cdm/ClientDataModel.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Stream.h"

extern char** environ;

namespace cdmtest {

bool peersRequired() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

std::string makeTempDir() {
    std::string pattern = "/tmp/tvl-cdm-XXXXXX";
    char* made = mkdtemp(&pattern[0]);
    return made ? std::string(made) : std::string();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void writeFrames(const std::string& path, const std::vector<std::shared_ptr<Poker::CMessage>>& messages) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& message : messages) {
        std::ostringstream body;
        {
            Poker::COutStream stream(body, 308);
            message->write(stream);
        }
        const std::string b = body.str();
        const std::uint32_t n = static_cast<std::uint32_t>(b.size());
        const char head[4] = {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                              static_cast<char>((n >> 16) & 0xFF), static_cast<char>((n >> 24) & 0xFF)};
        out.write(head, 4);
        out.write(b.data(), static_cast<std::streamsize>(b.size()));
    }
}

std::vector<std::shared_ptr<Poker::CMessage>> readFrames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::shared_ptr<Poker::CMessage>> messages;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const std::uint32_t n = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        at += 4;
        if (at + n > bytes.size())
            break;
        Poker::CInStream stream(bytes.data() + at, n, 308);
        messages.push_back(Poker::CMessageFactory::instance().readMessage(nullptr, stream));
        at += n;
    }
    return messages;
}

namespace {

// One certificate for the whole test program, made by the first room.
const std::string& certificatePath() {
    static const std::string path = makeTempDir() + "/room.pem";
    return path;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

CRoom::CRoom(const std::string& script, const std::function<void(const std::string&)>& prepare) {
    m_dir = makeTempDir();
    if (prepare)
        prepare(m_dir);
    const std::string scriptPath = m_dir + "/script.txt";
    const std::string portFile = m_dir + "/ports.txt";
    writeText(scriptPath, script);
    std::vector<std::string> args = {TVL_TESTROOM, "--cert", certificatePath(), "--script", scriptPath,
                                     "--port-file", portFile, "--lifetime", "90"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        m_pid = 0;
        m_error = "cannot start the test room";
        return;
    }
    const bool ready = eventually([&] { return access(portFile.c_str(), R_OK) == 0; }, std::chrono::seconds(30));
    if (!ready) {
        m_error = "the test room wrote no port file";
        return;
    }
    std::istringstream ports(readFile(portFile));
    std::string line;
    while (std::getline(ports, line)) {
        if (line.rfind("tls=", 0) == 0)
            m_tlsPort = static_cast<std::uint32_t>(std::stoul(line.substr(4)));
        else if (line.rfind("ws=", 0) == 0)
            m_wsPort = static_cast<std::uint32_t>(std::stoul(line.substr(3)));
    }
}

CRoom::~CRoom() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

std::string CRoom::authorityPem() const {
    const std::string pem = readFile(certificatePath());
    const std::string end = "-----END CERTIFICATE-----";
    const std::size_t at = pem.find(end);
    return at == std::string::npos ? std::string() : pem.substr(0, at + end.size()) + "\n";
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

void CNotificationLog::drain() {
    while (std::unique_ptr<Poker::cdm::CNotification> n = m_model.notificationQueue().pop())
        m_seen.push_back(std::move(n));
}

bool CNotificationLog::waitFor(const std::function<bool(const Poker::cdm::CNotification&)>& test,
                               std::chrono::milliseconds timeout) {
    std::size_t checked = 0;
    return eventually(
        [&] {
            drain();
            for (; checked < m_seen.size(); ++checked)
                if (test(*m_seen[checked])) {
                    ++checked;
                    return true;
                }
            return false;
        },
        timeout);
}

bool CNotificationLog::waitForKind(std::uint32_t kind, std::chrono::milliseconds timeout) {
    return waitFor([kind](const Poker::cdm::CNotification& n) { return n.getKind() == kind; }, timeout);
}

std::size_t CNotificationLog::count(std::uint32_t kind) const {
    std::size_t n = 0;
    for (const auto& seen : m_seen)
        n += seen->getKind() == kind ? 1 : 0;
    return n;
}

}  // namespace cdmtest
