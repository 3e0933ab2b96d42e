#pragma once

// How the update worker reports to whoever shows its progress, and the store
// through which the reports cross from the worker thread to the GUI thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

// Update states (1 to 5) and the results of a pass (6 to 9).
enum EUpdateState {
    usNone = 0,
    usCheckingStatus = 1,
    usProbing = 2,
    usChecking = 3,
    usDownloading = 4,
    usInstalling = 5,
    usDone = 6,
    usFailed = 7,       // the text is a text key naming the failure
    usCanceled = 8,     // also a major version mismatch: then the text is a question
    usMaintenance = 9,  // the text, when present, is the operator's message
};

class IUpdateProgressNotifier {
public:
    virtual ~IUpdateProgressNotifier() = default;
    // Check phases: empty name, slot and slot count 0, a step out of 9. A
    // download: its display name, its index among the running downloads,
    // their number, bytes received and bytes expected.
    virtual void notifyProgress(int state, const tvl::base::CStringUtf8& fileName, std::size_t slot,
                                std::size_t slotCount, unsigned value, unsigned maximum) = 0;
    // The end of a pass (6 to 9), or a probe's outcome (2 answered, 7 failed);
    // a probe outcome returns only after the receiver has acted on it.
    virtual void notifyFinished(int state, const tvl::base::CStringUtf8& text) = 0;
    // The current source failed after the probe; returns after the receiver
    // has decided (another source, a retry or a cancel).
    virtual void notifySourceFailed() = 0;
    virtual void notifyFileCount(std::size_t count) = 0;
    virtual void notifyFileProgress(const tvl::base::CStringUtf8& fileName, std::size_t filesDone,
                                    std::size_t fileCount) = 0;
};

struct CProgressState {
    int state = 0;
    tvl::base::CStringUtf8 fileName;
    std::uint32_t maximum = 0;
    std::uint32_t value = 0;
    tvl::base::CStringUtf8 text;
};

// One record per reporting slot (slot 0 is the worker's main line, further
// slots are parallel downloads), guarded by a mutex; the file counts are
// atomic so that the GUI thread may read them at any time.
class CProgressStateHolder {
public:
    CProgressState getState(std::size_t index) const {
        std::lock_guard<std::mutex> lock(m_lock);
        return index < m_states.size() ? m_states[index] : CProgressState();
    }
    void setState(const CProgressState& state, std::size_t index) {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_states.size() <= index)
            m_states.resize(index + 1);
        if (state.state == usDownloading) {
            const CProgressState& old = m_states[index];
            if (old.fileName == state.fileName && state.value >= old.value)
                m_downloadedBytes += state.value - old.value;
            else if (old.fileName != state.fileName)
                m_downloadedBytes += state.value;
        }
        m_states[index] = state;
    }
    void clearStates() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_states.clear();
        m_fileIndex = 0;
        m_fileCount = 0;
        m_downloadedBytes = 0;
    }
    std::uint64_t downloadedBytes() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_downloadedBytes;
    }

    std::atomic<std::uint64_t> m_fileIndex{0};
    std::atomic<std::uint64_t> m_fileCount{0};

private:
    mutable std::mutex m_lock;
    std::vector<CProgressState> m_states;
    std::uint64_t m_downloadedBytes = 0;
};

}  // namespace cc
}  // namespace Poker
