// tarvoline-testroom: the scripted loopback lobby for the client's tests.
// Usage: tarvoline-testroom --cert <pem> [--script <file>] [--port-file <file>]
//        [--tls-port <n>] [--ws-port <n>] [--ws-path <path>] [--lifetime <seconds>]
//        [--record <file>]
// It ends by itself when its lifetime (60 seconds by default) is over.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestRoom.h"

int main(int argc, char** argv) {
    Poker::testroom::COptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--cert")
            options.certificateFile = value;
        else if (name == "--script")
            options.scriptFile = value;
        else if (name == "--port-file")
            options.portFile = value;
        else if (name == "--tls-port")
            options.tlsPort = static_cast<std::uint32_t>(std::stoul(value));
        else if (name == "--ws-port")
            options.wsPort = static_cast<std::uint32_t>(std::stoul(value));
        else if (name == "--ws-path")
            options.wsPath = value;
        else if (name == "--record")
            options.recordFile = value;
        else if (name == "--lifetime")
            options.lifetimeSeconds = static_cast<std::uint32_t>(std::stoul(value));
        else {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (options.certificateFile.empty()) {
        std::fprintf(stderr, "--cert is required\n");
        return 2;
    }
    try {
        Poker::testroom::CTestRoom room(options);
        room.start();
        room.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "testroom: %s\n", e.what());
        return 1;
    }
    return 0;
}
