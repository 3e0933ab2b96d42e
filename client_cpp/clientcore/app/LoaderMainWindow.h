#pragma once

// The small window the program shows at start, before the main lobby: it
// checks the installed content against the content shipped with the program
// on a worker thread, puts back what is missing or older, then lets the
// self-updater (CLoadThread) bring the content up to date from the update
// sources (the "Update-Linux" URL of the installed Loader.ini, then the
// sources the server gave, kept enciphered as "InfoData"); only https sources
// are used, and without one the update is skipped. It shows the progress,
// switches sources, asks to retry after a failure and to confirm a cancel,
// and closes itself, quitting the entry's event loop. Afterwards
// continueStart() tells whether the start may go on. The window is a toolkit
// widget form laid out from the client skin's "/loader" node when the skin
// has one.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "clientcore/GuiCallMarshaller.h"
#include "clientcore/app/UpdateProgressNotifier.h"
#include "gui/base/guiskinls.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/widgets/sclform.h"
#include "tvl/Core/StringUtf8.h"

class QEventLoop;

namespace Poker {
namespace scl {
class CWidgetButton;
class CWidgetProgressBar;
class CWidgetStatic;
}  // namespace scl

namespace cc {
class CLoadThread;
class CNetworkClient;
}  // namespace cc

namespace forms {

class CLoaderMainWindow : public scl::CWidgetForm,
                          public gui::CSkinLS,
                          public cc::CProgressStateHolder,
                          public cc::IUpdateProgressNotifier,
                          public cc::IGuiCallMarshaller,
                          public scl::IButtonEvents {
public:
    // The states of the check, as the label shows them.
    // The states of the check and the update, as the label shows them.
    enum EState {
        stNone = 0,
        stCheckingStatus = 1,
        stProbing = 2,
        stChecking = 3,
        stDownloading = 4,
        stInstalling = 5,
        stDone = 6,
        stFailed = 7,
        stCanceled = 8,
        stMaintenance = 9,
    };
    struct CSource {
        tvl::base::CStringUtf8 baseUrl;
        tvl::base::CStringUtf8 probeUrl;
    };
    enum EControl { ctCancel = 7, ctProgressBar = 11801 };
    static const int kCloseTimer = 1000;

    // The window quits `loop` when it closes, or the application without one.
    // The installed content is `contentFolder`; `bundleFolder` is what the
    // program ships (both end with "/").
    CLoaderMainWindow(QEventLoop* loop, const tvl::base::CStringUtf8& contentFolder,
                      const tvl::base::CStringUtf8& bundleFolder);
    explicit CLoaderMainWindow(QEventLoop* loop);
    // Waits for the worker to stop.
    ~CLoaderMainWindow() override;

    bool continueStart() const { return m_continueStart; }
    // The update sources in trial order: the installed Loader.ini's first,
    // then those of "InfoData" ("base\nprobe" entries separated by "|").
    const std::vector<CSource>& sources() const { return m_sources; }
    void loadUpdateSources();
    // The sources the updater may use: https addresses with a host.
    static bool isUsableSource(const CSource& source);

    // The update worker's reports (worker thread; downloads on the GUI thread).
    void notifyProgress(int state, const tvl::base::CStringUtf8& fileName, std::size_t slot, std::size_t slotCount,
                        unsigned value, unsigned maximum) override;
    void notifyFinished(int state, const tvl::base::CStringUtf8& text) override;
    void notifySourceFailed() override;
    void notifyFileCount(std::size_t count) override;
    void notifyFileProgress(const tvl::base::CStringUtf8& fileName, std::size_t filesDone,
                            std::size_t fileCount) override;

    // The label's text for the current state.
    tvl::base::CStringUtf8 stateText() const;
    EState state() const { return static_cast<EState>(m_state.load()); }
    // The progress last reported: files checked of all files shipped.
    std::uint32_t progressValue() const { return m_value; }
    std::uint32_t progressMaximum() const { return m_maximum; }
    scl::CWidgetStatic* label() const { return m_label.get(); }
    // The animated progress picture's text: the step (0 to 60) of value out
    // of maximum, when the skin has the picture and its text and a download
    // runs. False when it does not apply.
    bool showProgressImage(int state, std::uint64_t value, std::uint64_t maximum);
    scl::CWidgetProgressBar* progressBar() const { return m_progressBar.get(); }
    scl::CWidgetButton* cancelButton() const { return m_cancelButton.get(); }

    CStringsBundle& getTextTable() const override;
    void postCreateWindow(QObject* object, int ctrlId) override;
    bool formMayClose(int result) override;
    void formClosing(int result) override;
    void onTimerFired(scl::CTimer* timer) override;
    int invokeMarshalledCall(int methodId, const std::vector<void*>& args) override;
    void buttonClicked(scl::IButton* button) override;

private:
    enum EMethod {
        mtFinished = 0,
        mtProgress = 1,
        mtSourceFailed = 2,
        mtFileCount = 3,
        mtFileProgress = 4,
        mtProbeResult = 5,
    };

    void loadSkin();
    void startCheck();
    void stopWorker();
    void runCheck();
    void report(EState state, std::uint32_t value, std::uint32_t maximum, EMethod method);
    void updateState();
    void updateSlot(std::size_t slot, std::size_t slotCount);
    void showFileProgress();
    // Starts the newly installed program; false when it could not be started.
    bool relaunchInstalledProgram();
    void onFinished();
    void onUpdateFinished();
    void onSourceFailed();
    void onProbeResult(bool answered);
    bool resumeWithNextSource();
    void nextUsableSource();
    void handSource();
    void askRetry();
    // Runs on the worker thread after the content check went through.
    void runUpdate();
    void startCloseTimer();
    // A Yes/No question titled "tarvoline"; the answer is 5 for Yes.
    void ask(const tvl::base::CStringUtf8& question, const std::function<void(int)>& onAnswer);

    QEventLoop* m_eventLoop;
    tvl::base::CStringUtf8 m_contentFolder;
    tvl::base::CStringUtf8 m_bundleFolder;
    std::unique_ptr<cc::CGuiCallMarshaller> m_marshaller;
    std::thread m_worker;
    std::atomic<bool> m_workerRunning{false};
    std::atomic<bool> m_closing{false};
    std::atomic<bool> m_updating{false};
    std::atomic<bool> m_cancel{false};
    std::unique_ptr<cc::CNetworkClient> m_networkClient;
    std::unique_ptr<cc::CLoadThread> m_loadThread;
    std::vector<CSource> m_sources;
    std::size_t m_sourceIndex = 0;
    bool m_downloadStarted = false;
    std::atomic<int> m_state{stNone};
    std::atomic<std::uint32_t> m_value{0};
    std::atomic<std::uint32_t> m_maximum{0};
    mutable std::mutex m_textLock;
    tvl::base::CStringUtf8 m_failure;  // the failure's text, under m_textLock
    tvl::base::CStringUtf8 m_resultText;  // the text of the last result 6, 8 or 9, under m_textLock
    bool m_continueStart = false;
    std::unique_ptr<scl::CWidgetStatic> m_bgLogo;
    std::unique_ptr<scl::CWidgetStatic> m_label;
    std::unique_ptr<scl::CWidgetStatic> m_progressBarBg;
    std::unique_ptr<scl::CWidgetStatic> m_progressImage;
    std::unique_ptr<scl::CWidgetProgressBar> m_progressBar;
    std::unique_ptr<scl::CWidgetButton> m_cancelButton;
};

}  // namespace forms
}  // namespace Poker
