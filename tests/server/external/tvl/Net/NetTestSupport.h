#pragma once

// Helpers for the network tests: polling with a bound, free loopback ports,
// child processes (openssl s_server / s_client) that are always killed, and
// certificates generated for the test run.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace nettest {

// Calls step until it returns true or the time runs out; sleeps briefly
// between calls. Returns the last result.
bool pollUntil(const std::function<bool()>& step, int timeoutMs = 5000);

// A TCP port on 127.0.0.1 that nothing listens on right now.
unsigned freeLoopbackPort();

std::string readFile(const std::string& path);

// A child process with its standard input on a pipe and its standard output
// and error collected; killed and reaped when the object goes.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void writeInput(const std::string& text);
    // Collects output until it contains the text or the time runs out.
    bool waitForOutput(const std::string& text, int timeoutMs = 5000);
    const std::string& output();
    bool isRunning();
    void kill();

private:
    void drain();

    pid_t m_pid;
    int m_input;
    int m_output;
    std::string m_collected;
};

// Certificates made once per test program with the openssl command in a
// private temporary folder, removed at exit.
struct Certificates {
    std::string dir;
    std::string caCert;            // the trusted authority
    std::string caKey;
    std::string localhostCert;     // CN and SAN localhost, SAN IP 127.0.0.1, issued by the CA
    std::string localhostKey;
    std::string wrongHostCert;     // CN and SAN wrong.example, issued by the CA
    std::string wrongHostKey;
    std::string expiredCert;       // localhost, issued by the CA, already expired
    std::string expiredKey;
    std::string selfSignedCert;    // localhost, signed by itself
    std::string selfSignedKey;
    std::string otherCaCert;       // a second authority, for a two-certificate bundle

    static const Certificates& get();
};

}  // namespace nettest
