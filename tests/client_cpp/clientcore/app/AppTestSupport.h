#pragma once

// Shared helpers of the client application tests: one offscreen QApplication
// per test program with its own temporary home (settings, data and cache
// folders), waiting on the event loop with a bound, and notifications.

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "scl/ui/iwindow.h"
#include "support/TestApplication.h"

namespace apptest {

// The temporary home of this test program: XDG folders point into it.
inline const QString& home() { return tvltest::testHome("tvl-app"); }

inline QApplication* app() {
    tvltest::makeTestApplication("test_poker_clientapp", "tvl-app", "offscreen", true);
    return static_cast<QApplication*>(QCoreApplication::instance());
}

inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
    app();
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

// Shows the top-level form and runs the loop it ends, as the program's entry
// does; false when the form could not be made or the loop did not end within
// the bound.
template <class Form>
bool runFormLoop(Form& form, QEventLoop& loop, int boundMilliseconds) {
    form.createTopLevelForm(nullptr);
    if (!form.isWindow())
        return false;
    form.show(true);
    bool ended = true;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&] {
        ended = false;
        loop.quit();
    });
    bound.start(boundMilliseconds);
    loop.exec(QEventLoop::DialogExec);
    return ended;
}

inline void spin(int milliseconds) {
    waitFor([] { return false; }, milliseconds);
}

inline std::shared_ptr<Poker::CMessage> message(const char* type) {
    return Poker::CMessageFactory::instance().createInstance(tvl::base::CStringUtf8(type));
}

inline std::unique_ptr<Poker::cdm::CNotification> note(std::uint32_t kind, std::uint32_t id = 0) {
    return std::make_unique<Poker::cdm::CNotification>(kind, id);
}

inline bool peersRequired() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// An application manager whose message boxes show nothing, over a data model
// the test hands in.
struct CQuietCore : Poker::cc::CCoreAppManager {
    using Text = tvl::base::CStringUtf8;
    void showInfoAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showWarningAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showErrorAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showYesNoQuestionDialog(const Text&, const Text&, const std::function<void(bool)>&, const Text&, const Text&,
                                 bool) override {}
    void useModel(Poker::cdm::CClientDataModel* model) { m_dataModel.reset(model); }
    Poker::cdm::CClientDataModel* releaseModel() { return m_dataModel.release(); }
};

// The custom-options requests (type 385) the core has sent, oldest first.
inline std::vector<std::shared_ptr<Poker::CMessage>> optionRequests(Poker::cc::CCoreAppManager& core) {
    std::vector<std::shared_ptr<Poker::CMessage>> out;
    core.dataModel()->dispatcher().collectRequestsOfType(385, out);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    return out;
}

// The visible top-level window of the given form class, or null.
template <class Form>
Form* visibleForm() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        if (auto* form = dynamic_cast<Form*>(Poker::scl::IWindow::fromQObject(widget)))
            return form;
    }
    return nullptr;
}

}  // namespace apptest
