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

#include "clientcore/app/CoreHelpers.h"
#include "common/config/StringBundle.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinsmanager.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclprogressbar.h"
#include "scl/ui/widgets/sclstatic.h"
#include "tvl/Logging/Logger.h"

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

QString qs(const tvl::base::CStringUtf8& text) {
    return QString::fromUtf8(text.c_str());
}

tvl::base::CStringUtf8 utf8(const QString& text) {
    return tvl::base::CStringUtf8(text.toUtf8().constData());
}

// "%1" becomes the argument; "%" before another character gives that
// character, and a "%" at the very end is dropped.
tvl::base::CStringUtf8 fillTemplate(const tvl::base::CStringUtf8& pattern, const tvl::base::CStringUtf8& argument) {
    const std::string text(pattern.c_str(), pattern.size());
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (++i >= text.size())
            break;
        if (text[i] == '1')
            out.append(argument.c_str(), argument.size());
        else
            out += text[i];
    }
    return tvl::base::CStringUtf8(out.c_str(), out.size());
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

}  // namespace detail_loader

CLoaderMainWindow::CLoaderMainWindow(QEventLoop* loop, const tvl::base::CStringUtf8& contentFolder,
                                     const tvl::base::CStringUtf8& bundleFolder)
    : m_eventLoop(loop),
      m_contentFolder(contentFolder),
      m_bundleFolder(bundleFolder),
      m_marshaller(new cc::CGuiCallMarshaller(this)) {}

CLoaderMainWindow::CLoaderMainWindow(QEventLoop* loop)
    : CLoaderMainWindow(loop, cc::getContentFolder(), cc::getBundleContentFolder()) {}

CLoaderMainWindow::~CLoaderMainWindow() {
    stopWorker();
    // Calls the worker left waiting are dropped with the marshaller.
    m_marshaller.reset();
    m_cancelButton.reset();
    m_progressBar.reset();
    m_progressBarBg.reset();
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
    m_cancel = false;
    m_state = stChecking;
    m_value = 0;
    m_maximum = 0;
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        m_failure.clear();
    }
    m_worker = std::thread([this] { runCheck(); });
}

void CLoaderMainWindow::stopWorker() {
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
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
    report(stDone, count, count, mtFinished);
}

tvl::base::CStringUtf8 CLoaderMainWindow::stateText() const {
    switch (state()) {
        case stChecking:
            return gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.checking-for-updates"));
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

int CLoaderMainWindow::invokeMarshalledCall(int methodId, const std::vector<void*>&) {
    if (!isWindow())
        return 0;
    if (methodId == mtProgress)
        updateState();
    else if (methodId == mtFinished)
        onFinished();
    return 0;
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
    if (state() == stDone)
        m_continueStart = true;
    closeForm(-1);
}

bool CLoaderMainWindow::formMayClose(int result) {
    if (result == -1)
        return true;
    ask(gui::CSkinLS::getText(tvl::base::CStringUtf8("dlg.loader-main.confirm-cancel")), [this](int answer) {
        if (answer != 5)
            return;
        m_cancel = true;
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
