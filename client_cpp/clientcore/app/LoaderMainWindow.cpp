#include "clientcore/app/LoaderMainWindow.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <chrono>
#include <clocale>
#include <thread>

#include <QtCore/QUrl>

#include "clientcore/NetworkClient.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/Relaunch.h"
#include "clientcore/app/Updater.h"
#include "clientcore/app/LoadThread.h"
#include "clientcore/app/LocalData.h"
#include "common/config/StringBundle.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinsmanager.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclprogressbar.h"
#include "scl/ui/widgets/sclstatic.h"
#include "tvl/Logging/Logger.h"
#include "common/config/QtHelpers.h"

namespace Poker {
namespace forms {

namespace detail_loader {

tvl::base::logging::CLogger loaderLogger_instance("Forms.Loader");

tvl::base::logging::CLogger& loaderLogger() {
    return loaderLogger_instance;
}

const char* const kCaption = "tarvoline";

scl::CPosition placed(int x, int y, int width, int height) {
    scl::CPosition position(x, y, width, height);
    position.widthSet = true;
    position.heightSet = true;
    return position;
}

QString qs(const tvl::base::CStringUtf8& text) { return Poker::common::toQString(text); }

tvl::base::CStringUtf8 utf8(const QString& text) {
    return tvl::base::CStringUtf8(text.toUtf8().constData());
}

// "%1", "%2" and "%3" become the arguments (empty when not given); "%"
// before another character gives that character, and a "%" at the very end
// is dropped.
tvl::base::CStringUtf8 fillTemplate(const tvl::base::CStringUtf8& pattern, const tvl::base::CStringUtf8& argument,
                                    const tvl::base::CStringUtf8& second = tvl::base::CStringUtf8(),
                                    const tvl::base::CStringUtf8& third = tvl::base::CStringUtf8()) {
    return tvl::base::formatArg(pattern, argument, second, third);
}

// Whether the loaded client skin has the node; false while no skin is loaded.
bool skinHasNode(const gui::CResLoader& loader, const tvl::base::CStringUtf8& path) {
    if (gui::CClientSkinsManager::instance().getSkinRootPath().empty())
        return false;
    try {
        return loader.hasNode(path);
    } catch (const std::exception&) {
        return false;
    }
}

// Unattended runs (tests, benchmarks) answer the window's questions with
// TARVOLINE_AUTO_ANSWER ("yes" or "no") instead of asking.
bool autoAnswer(int& result) {
    const QByteArray value = qgetenv("TARVOLINE_AUTO_ANSWER");
    if (value.isEmpty())
        return false;
    result = value == "yes" ? 5 : 6;
    return true;
}

// A count in decimal with the C library locale's thousands separator (a blank
// when the locale gives none) between groups of three digits.
tvl::base::CStringUtf8 grouped(std::uint64_t value) {
    const std::lconv* conv = std::localeconv();
    const std::string separator = conv != nullptr && conv->thousands_sep != nullptr && *conv->thousands_sep != '\0'
                                      ? std::string(conv->thousands_sep)
                                      : std::string(" ");
    const std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return tvl::base::CStringUtf8(out.c_str(), out.size());
}

tvl::base::CStringUtf8 number(std::uint64_t value) {
    return tvl::base::CStringUtf8(std::to_string(value).c_str());
}

void* arg(std::size_t value) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
}

std::size_t unarg(const std::vector<void*>& args, std::size_t index) {
    return index < args.size() ? static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(args[index])) : 0;
}

}  // namespace detail_loader

CLoaderMainWindow::CLoaderMainWindow(QEventLoop* loop, const tvl::base::CStringUtf8& contentFolder,
                                     const tvl::base::CStringUtf8& bundleFolder)
    : m_eventLoop(loop),
      m_contentFolder(contentFolder),
      m_bundleFolder(bundleFolder),
      m_marshaller(new cc::CGuiCallMarshaller(this)),
      m_networkClient(new cc::CNetworkClient()) {}

CLoaderMainWindow::CLoaderMainWindow(QEventLoop* loop)
    : CLoaderMainWindow(loop, cc::getContentFolder(), cc::getBundleContentFolder()) {}

CLoaderMainWindow::~CLoaderMainWindow() {
    m_closing = true;
    stopWorker();
    m_loadThread.reset();
    m_networkClient.reset();
    // Calls the worker left waiting are dropped with the marshaller.
    m_marshaller.reset();
    m_cancelButton.reset();
    m_progressBar.reset();
    m_progressBarBg.reset();
    m_progressImage.reset();
    m_label.reset();
    m_bgLogo.reset();
}

CStringsBundle& CLoaderMainWindow::getTextTable() const {
    return gui::CClientSkinsManager::instance().m_textTable;
}

void CLoaderMainWindow::postCreateWindow(QObject* object, int ctrlId) {
    scl::CWidgetForm::postCreateWindow(object, ctrlId);
    try {
        setBorderless();
        loadSkin();
        centerWindow();
        startCheck();
        updateState();
    } catch (const std::exception& e) {
        TVL_LOG_ERROR(detail_loader::loaderLogger(), tvl::base::CStringUtf8("Loader start failed: ") + e.what());
        showWarningMessage(gui::CSkinLS::getText(tvl::base::CStringUtf8(e.what())), tvl::base::CStringUtf8(detail_loader::kCaption));
        closeForm(-1);
    }
}

void CLoaderMainWindow::loadSkin() {
    using detail_loader::placed;
    gui::CResLoader& loader = gui::CClientSkinsManager::instance().m_resLoader;
    const tvl::base::CStringUtf8 node(cc::isXPhone() ? "/loader_xphone" : "/loader");
    // Without a skin layout the window keeps a plain one of its own.
    const bool skinned = detail_loader::skinHasNode(loader, node);
    const std::uint32_t noId = static_cast<std::uint32_t>(-1);
    if (skinned) {
        loader.loadBackgroundTheme(node, *this, tvl::base::CStringUtf8("img"));
        if (detail_loader::skinHasNode(loader, node + "/bg-logo")) {
            m_bgLogo.reset(new scl::CWidgetStatic());
            loader.loadStatic(this, noId, node + "/bg-logo", 0, tvl::base::CStringUtf8(), m_bgLogo.get());
        }
    } else {
        setFormPosition(0, 0, 400, 120);
    }
    setText(tvl::base::CStringUtf8(detail_loader::kCaption));
    const tvl::base::CStringUtf8 initializing = gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.initializing"));
    m_label.reset(new scl::CWidgetStatic());
    if (skinned && detail_loader::skinHasNode(loader, node + "/label"))
        loader.loadStatic(this, noId, node + "/label", 0, initializing, m_label.get());
    else
        m_label->applySkin(this, placed(16, 14, 368, 40), initializing, scl::CFont(), 0, -1);
    m_label->setWordWrap(true);
    if (skinned && detail_loader::skinHasNode(loader, node + "/progress-image")) {
        m_progressImage.reset(new scl::CWidgetStatic());
        loader.loadStatic(this, noId, node + "/progress-image", 0, tvl::base::CStringUtf8(), m_progressImage.get());
    }
    if (skinned && detail_loader::skinHasNode(loader, node + "/progressbar-bg")) {
        m_progressBarBg.reset(new scl::CWidgetStatic());
        loader.loadStatic(this, noId, node + "/progressbar-bg", 0, tvl::base::CStringUtf8(), m_progressBarBg.get());
    }
    m_progressBar.reset(new scl::CWidgetProgressBar(0));
    if (skinned && detail_loader::skinHasNode(loader, node + "/progressbar"))
        loader.loadProgressBar(this, ctProgressBar, node + "/progressbar", 0, m_progressBar.get());
    else
        m_progressBar->applySkin(this, placed(16, 60, 368, 16), scl::CFont(), 0, ctProgressBar);
    const tvl::base::CStringUtf8 cancel = gui::CSkinLS::getText(tvl::base::CStringUtf8("common-string.button.cancel"));
    m_cancelButton.reset(new scl::CWidgetButton(this, false, false));
    if (skinned && detail_loader::skinHasNode(loader, node + "/button"))
        loader.loadButton(this, ctCancel, node + "/button", 3, cancel, m_cancelButton.get());
    else
        m_cancelButton->applySkin(this, placed(294, 86, 90, 26), cancel, scl::CFont(), 0, ctCancel);
    m_progressBar->stackUnder(m_label.get());
    if (m_progressBarBg && m_progressBarBg->isWindow())
        m_progressBarBg->stackUnder(m_progressBar.get());
}

void CLoaderMainWindow::startCheck() {
    stopWorker();
    m_loadThread.reset(new cc::CLoadThread(this, m_networkClient.get()));
    m_loadThread->setTextLookup(
        [this](const tvl::base::CStringUtf8& key) { return gui::CSkinLS::getText(key); });
    loadUpdateSources();
    m_sourceIndex = 0;
    if (!m_sources.empty() && !isUsableSource(m_sources[0]))
        nextUsableSource();
    m_downloadStarted = false;
    m_updating = false;
    clearStates();
    m_cancel = false;
    m_state = stChecking;
    m_value = 0;
    m_maximum = 0;
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        m_failure.clear();
    }
    if (m_sourceIndex < m_sources.size()) {
        cc::trustConfiguredAuthority();
        handSource();
    }
    m_workerRunning = true;
    m_worker = std::thread([this] {
        runCheck();
        m_workerRunning = false;
    });
}

// The worker may wait in a call that the GUI thread must serve (a question
// after a failure, a download being dropped): events keep flowing until it
// has ended.
void CLoaderMainWindow::stopWorker() {
    m_cancel = true;
    if (m_loadThread)
        m_loadThread->cancel();
    while (m_workerRunning) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (m_worker.joinable())
        m_worker.join();
}

void CLoaderMainWindow::loadUpdateSources() {
    m_sources.clear();
    {
        cc::CSettings loader(m_contentFolder + "Loader.ini");
        m_sources.push_back({loader.getString("Update-Linux/URL", tvl::base::CStringUtf8("http://")),
                             tvl::base::CStringUtf8()});
    }
    const QString list = detail_loader::qs(cc::CSettings().getProtected("InfoData"));
    if (list.isEmpty())
        return;
    QStringList entries = list.split('|');
    if (entries.last().isEmpty())
        entries.removeLast();
    for (const QString& entry : entries) {
        const int feed = entry.indexOf('\n');
        m_sources.push_back({detail_loader::utf8(feed < 0 ? entry : entry.left(feed)),
                             detail_loader::utf8(feed < 0 ? QString() : entry.mid(feed + 1))});
    }
}

bool CLoaderMainWindow::isUsableSource(const CSource& source) {
    const QUrl url(detail_loader::qs(source.baseUrl), QUrl::StrictMode);
    return url.isValid() && url.scheme() == "https" && !url.host().isEmpty();
}

void CLoaderMainWindow::nextUsableSource() {
    do
        ++m_sourceIndex;
    while (m_sourceIndex < m_sources.size() && !isUsableSource(m_sources[m_sourceIndex]));
}

void CLoaderMainWindow::handSource() {
    const CSource& source = m_sources[m_sourceIndex];
    m_loadThread->setSource(source.baseUrl, source.probeUrl);
}

void CLoaderMainWindow::report(EState state, std::uint32_t value, std::uint32_t maximum, EMethod method) {
    m_value = value;
    m_maximum = maximum;
    m_state = state;
    m_marshaller->marshal(method, false, nullptr);
}

// Worker thread: every file shipped with the program must be installed; one
// that is missing, or older than the shipped one, is copied again. A newer
// installed file is the updater's and stays.
void CLoaderMainWindow::runCheck() {
    using detail_loader::qs;
    const QString bundle = qs(m_bundleFolder);
    const QString content = qs(m_contentFolder);
    std::vector<QString> files;
    if (QFileInfo(bundle).isDir()) {
        QDirIterator it(bundle, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            files.push_back(QDir(bundle).relativeFilePath(it.next()));
    }
    const auto count = static_cast<std::uint32_t>(files.size());
    report(stChecking, 0, count, mtProgress);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (m_cancel) {
            report(stCanceled, i, count, mtFinished);
            return;
        }
        const QString from = bundle + files[i];
        const QString to = content + files[i];
        const QFileInfo installed(to);
        const QFileInfo shipped(from);
        if (!installed.isFile() ||
            shipped.lastModified().toSecsSinceEpoch() > installed.lastModified().toSecsSinceEpoch()) {
            report(stInstalling, i, count, mtProgress);
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::remove(to);
            if (!QFile::copy(from, to)) {
                std::lock_guard<std::mutex> lock(m_textLock);
                m_failure = detail_loader::utf8("Cannot copy " + from + " to\n" + to);
                m_state = stFailed;
                m_marshaller->marshal(mtFinished, false, nullptr);
                return;
            }
        }
        report(stChecking, i + 1, count, mtProgress);
    }
    runUpdate();
}

// Worker thread, after the content check: the self-updater, when a source
// that it may use is configured; without one the installed content stands.
void CLoaderMainWindow::runUpdate() {
    if (m_cancel) {
        report(stCanceled, m_value, m_maximum, mtFinished);
        return;
    }
    bool usable = false;
    for (const CSource& source : m_sources)
        usable = usable || isUsableSource(source);
    if (!usable) {
        report(stDone, m_maximum, m_maximum, mtFinished);
        return;
    }
    m_updating = true;
    m_loadThread->run();
}

void CLoaderMainWindow::notifyProgress(int state, const tvl::base::CStringUtf8& fileName, std::size_t slot,
                                       std::size_t slotCount, unsigned value, unsigned maximum) {
    cc::CProgressState record;
    record.state = state;
    record.fileName = fileName;
    record.value = value;
    record.maximum = maximum;
    setState(record, slot);
    if (slot == 0 && slotCount == 0) {
        m_value = value;
        m_maximum = maximum;
        m_state = state;
    }
    m_marshaller->marshal(mtProgress, false, detail_loader::arg(slot + 1), detail_loader::arg(slotCount + 1), nullptr);
}

void CLoaderMainWindow::notifyFinished(int state, const tvl::base::CStringUtf8& text) {
    if (m_state == stProbing) {
        if (state != stProbing) {
            {
                std::lock_guard<std::mutex> lock(m_textLock);
                m_failure = text;
            }
            m_state = state;
        }
        m_marshaller->marshal(mtProbeResult, true, detail_loader::arg(state == stProbing ? 2 : 1), nullptr);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        if (state == stFailed)
            m_failure = text;
        else
            m_resultText = text;
    }
    clearStates();
    m_state = state;
    m_marshaller->marshal(mtFinished, false, nullptr);
}

void CLoaderMainWindow::notifySourceFailed() {
    m_marshaller->marshal(mtSourceFailed, true, nullptr);
}

void CLoaderMainWindow::notifyFileCount(std::size_t count) {
    m_fileCount = count;
    m_marshaller->marshal(mtFileCount, false, nullptr);
}

void CLoaderMainWindow::notifyFileProgress(const tvl::base::CStringUtf8&, std::size_t filesDone,
                                           std::size_t fileCount) {
    m_fileIndex = filesDone;
    m_fileCount = fileCount;
    m_marshaller->marshal(mtFileProgress, false, nullptr);
}

tvl::base::CStringUtf8 CLoaderMainWindow::stateText() const {
    switch (state()) {
        case stProbing:
            return gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.pinging-server"));
        case stChecking:
            return gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.checking-for-updates"));
        case stDownloading:
            return detail_loader::fillTemplate(
                gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.downloading-file")),
                tvl::base::CStringUtf8("\n"));
        case stInstalling:
            return gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.installing-updates"));
        case stDone:
            return gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.successfully-done"));
        case stFailed: {
            std::lock_guard<std::mutex> lock(m_textLock);
            return detail_loader::fillTemplate(gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.failed")),
                                               gui::CSkinLS::getText(m_failure) + "\n");
        }
        case stCanceled:
        case stMaintenance:
            return gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.canceled"));
        default:
            return gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.initializing"));
    }
}

void CLoaderMainWindow::updateState() {
    if (!isWindow())
        return;
    if (m_label)
        m_label->setText(stateText());
    if (m_progressBar && m_progressBar->isWindow()) {
        m_progressBar->setMinimum(0);
        m_progressBar->setMaximum(static_cast<int>(m_maximum.load()));
        m_progressBar->setValue(static_cast<int>(m_value.load()));
    }
}

// A download's own report (several slots) names the file and the bytes; the
// check phases show the state's text and the step.
void CLoaderMainWindow::updateSlot(std::size_t slot, std::size_t slotCount) {
    const cc::CProgressState record = getState(slot);
    if (record.state == stDownloading || record.state == stInstalling || record.state == stDone)
        m_downloadStarted = true;
    if (record.state != stDownloading || slotCount == 0) {
        updateState();
        return;
    }
    // With the progress picture its text stands for the file texts.
    if (showProgressImage(record.state, m_fileIndex + 1, m_fileCount)) {
        // the picture's text stands; only the bar follows below
    } else if (slotCount >= 2) {
        m_label->setText(detail_loader::fillTemplate(
            gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.downloading-updates")),
            detail_loader::number(m_fileIndex + 1), detail_loader::number(m_fileCount),
            detail_loader::grouped(downloadedBytes() / 1024)));
        return;
    } else {
        m_label->setText(detail_loader::fillTemplate(
            gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.downloading-file")), record.fileName + "\n"));
    }
    if (slotCount >= 2)
        return;
    if (m_progressBar && m_progressBar->isWindow()) {
        m_progressBar->setMinimum(0);
        m_progressBar->setMaximum(static_cast<int>(record.maximum));
        m_progressBar->setValue(static_cast<int>(record.value));
    }
    showProgressImage(record.state, record.value, record.maximum);
}

void CLoaderMainWindow::showFileProgress() {
    if (m_progressBar && m_progressBar->isWindow()) {
        m_progressBar->setMinimum(0);
        m_progressBar->setMaximum(static_cast<int>(m_fileCount.load()));
        m_progressBar->setValue(static_cast<int>(m_fileIndex.load()));
    }
    showProgressImage(stDownloading, m_fileIndex, m_fileCount);
}

bool CLoaderMainWindow::showProgressImage(int state, std::uint64_t value, std::uint64_t maximum) {
    const tvl::base::CStringUtf8 key("dlg.loader-main.progress");
    if (state != stDownloading || !m_progressImage || !m_progressImage->isWindow() || !gui::CSkinLS::hasText(key))
        return false;
    const std::int64_t step =
        maximum == 0 ? 0 : static_cast<std::int64_t>(static_cast<double>(value) * 60.0 / static_cast<double>(maximum));
    m_label->setText(detail_loader::fillTemplate(gui::CSkinLS::getText(key), detail_loader::number(static_cast<std::uint64_t>(step))));
    return true;
}

int CLoaderMainWindow::invokeMarshalledCall(int methodId, const std::vector<void*>& args) {
    // While the window goes away the worker's calls only return.
    if (m_closing || !isWindow())
        return 0;
    switch (methodId) {
        case mtProgress:
            updateSlot(detail_loader::unarg(args, 0) - 1, detail_loader::unarg(args, 1) - 1);
            break;
        case mtFinished:
            if (m_updating)
                onUpdateFinished();
            else
                onFinished();
            break;
        case mtSourceFailed:
            onSourceFailed();
            break;
        case mtFileCount:
        case mtFileProgress:
            showFileProgress();
            break;
        case mtProbeResult:
            onProbeResult(detail_loader::unarg(args, 0) == 2);
            break;
        default:
            break;
    }
    return 0;
}

void CLoaderMainWindow::onUpdateFinished() {
    updateState();
    closeMessageBoxes();
    tvl::base::CStringUtf8 text;
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        text = m_resultText;
    }
    const EState finished = state();
    // A failure waits for the worker's source failure (or the player's cancel).
    if (finished == stFailed)
        return;
    QPointer<QObject> guard = qObject();
    if (finished == stCanceled && !text.empty()) {
        ask(text, [this](int answer) {
            if (answer == 5)
                cc::openUrlInBrowser(tvl::base::CStringUtf8(cc::kProductWebSite));
            startCloseTimer();
        });
        return;
    }
    // The operator's message, or why a release was not installed.
    if ((finished == stMaintenance || finished == stDone) && !text.empty()) {
        const tvl::base::CStringUtf8 shown = gui::CSkinLS::getText(text);
        TVL_LOG_WARN(detail_loader::loaderLogger(), tvl::base::CStringUtf8("Update: ") + shown);
        int ignored = 0;
        if (detail_loader::autoAnswer(ignored)) {
            startCloseTimer();
            return;
        }
        showWarningMessageAsync(shown, tvl::base::CStringUtf8(detail_loader::kCaption), [this, guard](int, bool) {
            if (!guard.isNull())
                startCloseTimer();
        });
        return;
    }
    startCloseTimer();
}

// Moves to the next usable source and resumes the load from it; false, with
// the list rewound, when no source is left.
bool CLoaderMainWindow::resumeWithNextSource() {
    nextUsableSource();
    if (m_sourceIndex < m_sources.size()) {
        handSource();
        m_loadThread->resume();
        return true;
    }
    m_sourceIndex = 0;
    return false;
}

void CLoaderMainWindow::onSourceFailed() {
    if (!m_downloadStarted) {
        if (resumeWithNextSource()) return;
    } else {
        m_downloadStarted = false;
    }
    askRetry();
}

void CLoaderMainWindow::onProbeResult(bool answered) {
    if (answered || resumeWithNextSource())
        return;
    updateState();
    askRetry();
}

// Yes runs the update again from the current source (the first one after the
// list was tried through); No ends the start.
void CLoaderMainWindow::askRetry() {
    ask(gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.retry")), [this](int answer) {
        if (answer == 5) {
            const std::size_t current = m_sourceIndex;
            loadUpdateSources();
            m_sourceIndex = current;
            if (m_sourceIndex >= m_sources.size() || !isUsableSource(m_sources[m_sourceIndex])) {
                m_sourceIndex = 0;
                if (!isUsableSource(m_sources[0]))
                    nextUsableSource();
            }
            if (m_sourceIndex < m_sources.size()) {
                handSource();
                m_loadThread->resume();
                return;
            }
        }
        m_loadThread->cancel();
        startCloseTimer();
    });
}

void CLoaderMainWindow::onFinished() {
    updateState();
    closeMessageBoxes();
    if (state() != stFailed) {
        startCloseTimer();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        TVL_LOG_ERROR(detail_loader::loaderLogger(), tvl::base::CStringUtf8("Content check failed: ") + m_failure);
    }
    ask(gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.retry")), [this](int result) {
        if (result == 5)
            startCheck();
        else
            startCloseTimer();
    });
}

void CLoaderMainWindow::ask(const tvl::base::CStringUtf8& question, const std::function<void(int)>& onAnswer) {
    // The answer comes when the window may be gone already.
    QPointer<QObject> guard = qObject();
    int result = 0;
    if (detail_loader::autoAnswer(result)) {
        QTimer::singleShot(0, [guard, onAnswer, result] {
            if (!guard.isNull())
                onAnswer(result);
        });
        return;
    }
    askQuestionAsync(question, tvl::base::CStringUtf8(detail_loader::kCaption),
                     [guard, onAnswer](int answer, bool) {
                         if (!guard.isNull())
                             onAnswer(answer);
                     });
}

void CLoaderMainWindow::startCloseTimer() {
    startTimer(kCloseTimer, 100, true);
}

void CLoaderMainWindow::onTimerFired(scl::CTimer* timer) {
    if (timer->getId() != static_cast<std::uint32_t>(kCloseTimer)) {
        scl::CWidgetForm::onTimerFired(timer);
        return;
    }
    stopTimer(kCloseTimer);
    // Only a check that went through lets the start go on; a cancel that
    // came after it does not take that back.
    // When the program's own files were replaced, the new program takes
    // over; should it not start, this one goes on (it still runs whole).
    if (state() == stDone)
        m_continueStart = !(m_loadThread && m_loadThread->relaunchPending() && relaunchInstalledProgram());
    closeForm(-1);
}

bool CLoaderMainWindow::relaunchInstalledProgram() {
    // The program file of the folder the update wrote, by the running program's name.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return cc::relaunchApplication(QString::fromUtf8(cc::getApplicationFolder().c_str()) + name);
}

bool CLoaderMainWindow::formMayClose(int result) {
    if (result == -1)
        return true;
    ask(gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.confirm-cancel")), [this](int answer) {
        if (answer != 5)
            return;
        m_cancel = true;
        if (m_loadThread)
            m_loadThread->cancel();
        startCloseTimer();
    });
    return false;
}

void CLoaderMainWindow::formClosing(int result) {
    scl::CWidgetForm::formClosing(result);
    if (m_eventLoop)
        m_eventLoop->quit();
    else
        QCoreApplication::quit();
}

void CLoaderMainWindow::buttonClicked(scl::IButton* button) {
    if (scl::WIN(*button).getCtrlId() == ctCancel)
        closeForm(ctCancel);
}

}  // namespace forms
}  // namespace Poker
