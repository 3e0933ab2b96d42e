// The WebSocket distiller against an independent implementation: the Python
// "websockets" module of the system's Python, over real loopback sockets.

#include "FrameFixtures.h"

#include "common/protocol/Distiler.h"
#include "common/protocol/WSFrameDistiler.h"
#include "tvl/Net/SimpleSocket.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

using namespace frametest;
using Poker::CMessage;
using Poker::CRawDistiler;
using Poker::CWSFrameDistiler;
using tvl::base::net::CSimpleSocket;

namespace
{

const char* const kPython = "/usr/bin/python3";
using Clock = std::chrono::steady_clock;

bool pythonHasWebsockets()
{
    const std::string command = std::string(kPython) + " -c 'import websockets' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::string scriptPath()
{
    return std::string(TVL_SOURCE_DIR) + "/tests/client_cpp/common/protocol/frames/ws_peer.py";
}

// A child process whose standard output the test reads; killed if it is
// still running when the object goes.
class CPeerProcess
{
public:
    explicit CPeerProcess(const std::vector<std::string>& args)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_fd = fds[0];
    }

    ~CPeerProcess()
    {
        if (m_pid > 0 && !m_exited)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0)
            close(m_fd);
    }

    bool started() const { return m_pid > 0; }

    // Collects whatever output is waiting, for at most timeoutMs.
    void pump(int timeoutMs)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (m_fd >= 0 && poll(&p, 1, timeoutMs) > 0)
        {
            char buf[4096];
            const ssize_t n = ::read(m_fd, buf, sizeof(buf));
            if (n > 0)
                m_output.append(buf, size_t(n));
        }
    }

    // The first line that begins with the prefix, waiting up to the deadline.
    std::string waitForLine(const std::string& prefix, Clock::time_point deadline)
    {
        while (Clock::now() < deadline)
        {
            // Only whole lines: the peer's output may arrive cut in the middle
            // of one ("port " before its digits).
            const std::size_t complete = m_output.rfind('\n');
            std::istringstream lines(complete == std::string::npos ? std::string() : m_output.substr(0, complete + 1));
            std::string line;
            while (std::getline(lines, line))
            {
                if (line.compare(0, prefix.size(), prefix) == 0)
                    return line;
            }
            pump(50);
        }
        return std::string();
    }

    bool exited()
    {
        if (!m_exited && m_pid > 0)
        {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
                m_exited = true;
        }
        return m_exited;
    }

    // Waits for the end of the process and returns all its output.
    std::string finish(Clock::time_point deadline)
    {
        while (!exited() && Clock::now() < deadline)
            pump(20);
        for (int i = 0; i < 5; ++i)
            pump(10);
        return m_output;
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    bool m_exited = false;
    std::string m_output;
};

// One pass of the loop that the connection runs: read every complete
// message, then send what waits.
std::vector<std::shared_ptr<CMessage>> poll(CWSFrameDistiler& distiler, tvl::base::net::ISocket& socket)
{
    std::vector<std::shared_ptr<CMessage>> received;
    if (socket.isConnected() || socket.isClosing())
    {
        while (std::shared_ptr<CMessage> m = distiler.read(socket, nullptr))
            received.push_back(m);
    }
    if (socket.isConnected())
    {
        while (distiler.hasDataToWrite())
        {
            distiler.flush(socket);
            if (distiler.hasDataToWrite())
                break;
        }
    }
    return received;
}

uint16_t freeLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    uint16_t port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

class WSPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!pythonHasWebsockets())
        {
            // The test command installs the peers: there a missing peer is a
            // broken install, not a reason to skip.
            const char* ci = std::getenv("CI");
            if (ci && std::string(ci) == "true")
                FAIL() << "python3-websockets is not installed";
            GTEST_SKIP() << "python3-websockets is not installed";
        }
        factory();
    }
};

} // namespace

TEST_F(WSPeerTest, OurClientAgainstAPythonServer)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    CPeerProcess peer({kPython, scriptPath(), "server"});
    ASSERT_TRUE(peer.started());
    const std::string portLine = peer.waitForLine("port ", deadline);
    ASSERT_FALSE(portLine.empty()) << peer.finish(deadline);
    const uint32_t port = uint32_t(std::stoul(portLine.substr(5)));

    std::unique_ptr<CSimpleSocket> owned(new CSimpleSocket(false));
    CSimpleSocket& socket = *owned;
    socket.setNonBlockMode(true);
    bool connected = socket.connect("127.0.0.1", port);
    while (!connected && Clock::now() < deadline)
        connected = socket.checkConnect();
    ASSERT_TRUE(connected);

    CWSFrameDistiler client(CWSFrameDistiler::roleClient, new CRawDistiler, "lobby");
    client.setProtocolVersion(kVersion);
    const std::shared_ptr<CMessage> sent = makeChat(4242, 7, "hello python");
    bool written = false;
    std::vector<std::shared_ptr<CMessage>> received;
    while (Clock::now() < deadline && !socket.isDisconnected() && !client.isClosed())
    {
        for (const std::shared_ptr<CMessage>& m : poll(client, socket))
            received.push_back(m);
        if (!written && client.getState() == CWSFrameDistiler::stOpen)
        {
            client.write(socket, sent);
            written = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A finished connection's socket is destroyed, which closes it.
    owned.reset();
    const std::string output = peer.finish(deadline);

    EXPECT_NE(output.find("path /lobby\n"), std::string::npos) << output;
    EXPECT_NE(output.find("got " + hex(frameOf(*sent)) + "\n"), std::string::npos) << output;
    // Whole, fragmented, and two binary frames in one message: four copies.
    ASSERT_EQ(received.size(), 4u) << output;
    for (const std::shared_ptr<CMessage>& m : received)
    {
        EXPECT_EQ(m->getId(), 4242u);
        EXPECT_EQ(chatSeat(*m), 7u);
        EXPECT_EQ(chatText(*m), "hello python");
    }
    EXPECT_NE(output.find("pong\n"), std::string::npos) << output;
    EXPECT_NE(output.find("close 1001 bye\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
}

TEST_F(WSPeerTest, APythonClientAgainstOurServer)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    const uint16_t port = freeLoopbackPort();
    ASSERT_NE(port, 0);
    CSimpleSocket listener(false);
    listener.setNonBlockMode(true);
    listener.bind("127.0.0.1", port);
    listener.listen();

    const std::shared_ptr<CMessage> message = makeChat(99, 3, "echo me");
    const std::string frame = frameOf(*message);
    CPeerProcess peer({kPython, scriptPath(), "client", std::to_string(port), hex(frame)});
    ASSERT_TRUE(peer.started());

    std::shared_ptr<tvl::base::net::ISocket> socket;
    while (!socket && Clock::now() < deadline && !peer.exited())
    {
        socket = listener.accept();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(socket) << peer.finish(deadline);

    CWSFrameDistiler server(CWSFrameDistiler::roleServer, new CRawDistiler, "");
    server.setProtocolVersion(kVersion);
    int echoed = 0;
    while (Clock::now() < deadline && !peer.exited() && !socket->isDisconnected())
    {
        for (const std::shared_ptr<CMessage>& m : poll(server, *socket))
        {
            EXPECT_EQ(chatText(*m), "echo me");
            server.write(*socket, m);
            ++echoed;
        }
        // The server ends the TCP connection once the close exchange is done.
        if (server.getState() == CWSFrameDistiler::stClosing && socket->isConnected())
        {
            server.flush(*socket);
            socket->disconnect();
        }
        peer.pump(1);
    }
    const std::string output = peer.finish(deadline);

    EXPECT_EQ(echoed, 2) << output;
    const std::string echo = "echo " + hex(frame) + "\n";
    const size_t first = output.find(echo);
    ASSERT_NE(first, std::string::npos) << output;
    EXPECT_NE(output.find(echo, first + 1), std::string::npos) << output;
    EXPECT_NE(output.find("pong\n"), std::string::npos) << output;
    EXPECT_NE(output.find("close 1000\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
}
