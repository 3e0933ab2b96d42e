// The client program from its start to a logged-in player against the local
// test room (content installation, logging, data model, pump, connection and
// log-in through the placeholder windows), headless. Reported per run: the
// time to the core's "Logged in" and the client's peak resident memory.

#include "TestSourceDir.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
        envText.emplace_back(*e);
    envText.insert(envText.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> env, argv;
    for (auto& e : envText)
        env.push_back(&e[0]);
    env.push_back(nullptr);
    std::vector<std::string> a = args;
    for (auto& s : a)
        argv.push_back(&s[0]);
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) == 0 ? pid : 0;
}

bool sh(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

void BM_StartUpToLoggedIn(benchmark::State& state) {
    char pattern[] = "/tmp/tvl-bench-start-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string c = dir + "/";
    std::ofstream(c + "room.ext") << "subjectAltName=IP:127.0.0.1\n";
    if (!sh("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=ca -keyout " + c + "ca.key -out " + c +
            "ca.pem") ||
        !sh("openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout " + c + "room.key -out " + c +
            "room.csr") ||
        !sh("openssl x509 -req -in " + c + "room.csr -CA " + c + "ca.pem -CAkey " + c + "ca.key -CAcreateserial -days 2 "
            "-extfile " + c + "room.ext -out " + c + "room.crt") ||
        !(std::ofstream(c + "room.pem") << readText(c + "room.crt") << readText(c + "room.key"))) {
        state.SkipWithError("openssl could not make the certificates");
        return;
    }
    std::ofstream(c + "script.txt") << "credentials player secret 4242\n";
    const pid_t room = spawn({TVL_TESTROOM, "--cert", c + "room.pem", "--script", c + "script.txt", "--port-file",
                              c + "ports.txt", "--lifetime", "300"},
                             {});
    std::string ports;
    for (int i = 0; i < 300 && ports.find("tls=") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ports = readText(c + "ports.txt");
    }
    const std::size_t at = ports.find("tls=");
    if (room == 0 || at == std::string::npos) {
        state.SkipWithError("the test room did not start");
        return;
    }
    const std::string port = ports.substr(at + 4, ports.find('\n', at) - at - 4);
    sh("mkdir -p " + c + "bundle/content");
    sh("cp " + std::string(TVL_SOURCE_DIR) + "/tools/testroom/http/content/strings.txt " +
       std::string(TVL_SOURCE_DIR) + "/tools/testroom/http/content/Loader.ini " + c + "bundle/content/");
    // The skins shipped with the program, as an installation has them.
    sh("ln -s " + std::string(TVL_SOURCE_DIR) + "/skins " + c + "bundle/content/skins");
    std::ofstream(c + "bundle/content/Client.ini")
        << "[Connection]\nEnableWebSockets=false\nLobbyAddress=127.0.0.1\nLobbyClientPort=" << port
        << "\nCAFile=" << c << "ca.pem\n";

    int run = 0;
    for (auto _ : state) {
        const std::string home = c + "home" + std::to_string(run++);
        const std::string log = home + "/data/tarvoline/logs/log.txt";
        const pid_t client = spawn({TVL_CLIENT},
                                   {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config", "XDG_DATA_HOME=" + home + "/data",
                                    "XDG_CACHE_HOME=" + home + "/cache", "XDG_RUNTIME_DIR=" + dir,
                                    "QT_QPA_PLATFORM=offscreen", "TARVOLINE_AUTO_ANSWER=no",
                                    "TARVOLINE_RESOURCES=" + c + "bundle", "TARVOLINE_LOGIN=player",
                                    "TARVOLINE_PASSWORD=secret", "TARVOLINE_QUIT_AFTER_LOGIN=1"});
        int status = 0;
        rusage usage{};
        wait4(client, &status, 0, &usage);
        // The placeholder lobby writes when it shows the logged-in player,
        // counted from the program's start.
        double loginMs = -1;
        const std::string text = readText(log);
        const std::string mark = "Lobby shows the logged-in player ";
        const std::size_t found = text.find(mark);
        if (found != std::string::npos)
            loginMs = std::atof(text.c_str() + found + mark.size());
        if (loginMs < 0) {
            state.SkipWithError("the client did not log in");
            break;
        }
        state.SetIterationTime(loginMs / 1000.0);
        state.counters["login_ms"] = loginMs;
        state.counters["peak_rss_mb"] = usage.ru_maxrss / 1024.0;
        state.counters["exit_code"] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    kill(room, SIGTERM);
    waitpid(room, nullptr, 0);
    if (!std::getenv("TVL_KEEP"))
        sh("rm -rf " + dir);
}
BENCHMARK(BM_StartUpToLoggedIn)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
