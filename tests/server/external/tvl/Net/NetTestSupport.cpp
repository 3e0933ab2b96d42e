#include "NetTestSupport.h"

#include <fcntl.h>
#include <pthread.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace nettest {

bool pollUntil(const std::function<bool()>& step, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        if (step()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

unsigned freeLoopbackPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) {
        throw std::runtime_error("socket");
    }
    sockaddr_in a;
    std::memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t size = sizeof(a);
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
        ::close(s);
        throw std::runtime_error("bind");
    }
    ::close(s);
    return ntohs(a.sin_port);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv)
    : m_pid(-1), m_input(-1), m_output(-1) {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        throw std::runtime_error("pipe");
    }
    m_pid = fork();
    if (m_pid < 0) {
        throw std::runtime_error("fork");
    }
    if (m_pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        ::close(in[0]);
        ::close(in[1]);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    m_input = in[1];
    m_output = out[0];
    fcntl(m_output, F_SETFL, fcntl(m_output, F_GETFL) | O_NONBLOCK);
    fcntl(m_input, F_SETFD, FD_CLOEXEC);
    fcntl(m_output, F_SETFD, FD_CLOEXEC);
}

ChildProcess::~ChildProcess() {
    kill();
    if (m_input >= 0) {
        ::close(m_input);
    }
    if (m_output >= 0) {
        ::close(m_output);
    }
}

void ChildProcess::kill() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }
}

bool ChildProcess::isRunning() {
    if (m_pid <= 0) {
        return false;
    }
    int status = 0;
    const pid_t r = waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

void ChildProcess::writeInput(const std::string& text) {
    // A write to a child that has gone must not end the test program, and
    // SIGPIPE keeps its default action for the socket tests.
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigset_t old;
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(m_input, text.data() + done, text.size() - done);
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE) == 1) {
        timespec zero = {0, 0};
        (void)sigtimedwait(&pipeOnly, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void ChildProcess::drain() {
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(m_output, buffer, sizeof(buffer));
        if (n <= 0) {
            return;
        }
        m_collected.append(buffer, static_cast<std::size_t>(n));
    }
}

bool ChildProcess::waitForOutput(const std::string& text, int timeoutMs) {
    return pollUntil(
        [&] {
            drain();
            return m_collected.find(text) != std::string::npos;
        },
        timeoutMs);
}

const std::string& ChildProcess::output() {
    drain();
    return m_collected;
}

namespace {

void run(const std::string& command) {
    const std::string full = command + " >/dev/null 2>&1";
    if (std::system(full.c_str()) != 0) {
        throw std::runtime_error("command failed: " + command);
    }
}

const char kNewKey[] = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";

// A key and a certificate request, then the certificate issued by the CA.
void issue(const Certificates& c, const std::string& name, const std::string& subject,
           const std::string& altNames, const std::string& days) {
    const std::string base = c.dir + "/" + name;
    run("openssl req -new " + std::string(kNewKey) + " -keyout " + base + ".key -out " + base +
        ".csr -subj '" + subject + "'");
    {
        std::ofstream ext(base + ".ext");
        ext << "subjectAltName=" << altNames << "\n";
    }
    run("openssl x509 -req -in " + base + ".csr -CA " + c.caCert + " -CAkey " + c.caKey +
        " -CAcreateserial -days " + days + " -extfile " + base + ".ext -out " + base + ".pem");
}

struct Owner {
    Certificates certs;

    Owner() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/tvlnetXXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            throw std::runtime_error("mkdtemp");
        }
        Certificates& c = certs;
        c.dir = buffer.data();
        c.caCert = c.dir + "/ca.pem";
        c.caKey = c.dir + "/ca.key";
        run("openssl req -x509 " + std::string(kNewKey) + " -keyout " + c.caKey + " -out " +
            c.caCert + " -days 2 -subj '/CN=Tarvoline Test CA'");
        c.otherCaCert = c.dir + "/otherca.pem";
        run("openssl req -x509 " + std::string(kNewKey) + " -keyout " + c.dir +
            "/otherca.key -out " + c.otherCaCert + " -days 2 -subj '/CN=Other Test CA'");
        issue(c, "localhost", "/CN=localhost", "DNS:localhost,IP:127.0.0.1", "2");
        c.localhostCert = c.dir + "/localhost.pem";
        c.localhostKey = c.dir + "/localhost.key";
        issue(c, "wrong", "/CN=wrong.example", "DNS:wrong.example", "2");
        c.wrongHostCert = c.dir + "/wrong.pem";
        c.wrongHostKey = c.dir + "/wrong.key";
        issue(c, "expired", "/CN=localhost", "DNS:localhost,IP:127.0.0.1", "-1");
        c.expiredCert = c.dir + "/expired.pem";
        c.expiredKey = c.dir + "/expired.key";
        c.selfSignedCert = c.dir + "/self.pem";
        c.selfSignedKey = c.dir + "/self.key";
        run("openssl req -x509 " + std::string(kNewKey) + " -keyout " + c.selfSignedKey +
            " -out " + c.selfSignedCert +
            " -days 2 -subj '/CN=localhost' -addext subjectAltName=DNS:localhost");
    }

    ~Owner() {
        if (!certs.dir.empty()) {
            const std::string command = "rm -rf '" + certs.dir + "'";
            (void)std::system(command.c_str());
        }
    }
};

}  // namespace

const Certificates& Certificates::get() {
    static Owner owner;
    return owner.certs;
}

}  // namespace nettest
