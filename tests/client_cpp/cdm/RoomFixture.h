#pragma once

// Test aids for the data model: the local test room as a child process on
// loopback (bounded in time, ended by the test) and a reader of the model's
// notification queue standing in for the notification pump.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cdm/Notification.h"

namespace Poker {
class CMessage;
namespace cdm {
class CClientDataModel;
}  // namespace cdm
}  // namespace Poker

namespace cdmtest {

// True when the environment says peers are installed (CI=true): a missing
// peer is then a failure, not a skip.
bool peersRequired();

// A fresh folder under the system's temporary folder.
std::string makeTempDir();
void writeText(const std::string& path, const std::string& text);
// Binary frames, as the room plays them.
void writeFrames(const std::string& path, const std::vector<std::shared_ptr<Poker::CMessage>>& messages);
std::vector<std::shared_ptr<Poker::CMessage>> readFrames(const std::string& path);

class CRoom {
public:
    // Starts the room with the script text (may name frames files written
    // into dir() beforehand through the prepare callback).
    explicit CRoom(const std::string& script,
                   const std::function<void(const std::string& dir)>& prepare = nullptr);
    ~CRoom();

    bool started() const { return m_tlsPort != 0; }
    const std::string& dir() const { return m_dir; }
    std::uint32_t tlsPort() const { return m_tlsPort; }
    std::uint32_t wsPort() const { return m_wsPort; }
    // The room's certificate, which the client trusts as its authority.
    std::string authorityPem() const;
    const std::string& error() const { return m_error; }

private:
    std::string m_dir;
    pid_t m_pid = 0;
    std::uint32_t m_tlsPort = 0;
    std::uint32_t m_wsPort = 0;
    std::string m_error;
};

// Pops the model's notifications (as the pump would) and keeps them.
class CNotificationLog {
public:
    explicit CNotificationLog(Poker::cdm::CClientDataModel& model) : m_model(model) {}

    // Pops until a notification satisfies the test or the time runs out.
    bool waitFor(const std::function<bool(const Poker::cdm::CNotification&)>& test,
                 std::chrono::milliseconds timeout = std::chrono::milliseconds(15000));
    bool waitForKind(std::uint32_t kind, std::chrono::milliseconds timeout = std::chrono::milliseconds(15000));
    // Pops what is queued now.
    void drain();
    std::size_t count(std::uint32_t kind) const;
    const std::vector<std::unique_ptr<Poker::cdm::CNotification>>& all() const { return m_seen; }

private:
    Poker::cdm::CClientDataModel& m_model;
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> m_seen;
};

// Polls a condition every 10 ms until it holds or the time runs out.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::milliseconds(15000));

}  // namespace cdmtest
