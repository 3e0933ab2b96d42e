#include "utils/QtPokerUtils/LoginHelpers.h"

#include <QPointer>
#include <QWidget>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/Placeholders.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "clientcore/app/SavedLoginData.h"
#include "gui/base/guipokerdialog.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace utils {

using tvl::base::CStringUtf8;

namespace {

// The client core's placeholder log-in: it logs in by itself and keeps what
// was typed.
class CPlaceholderLoginWindow : public ILoginWindow {
public:
    CPlaceholderLoginWindow(cdm::CClientDataModel* model, cc::CNotificationPump* pump) : m_model(model), m_pump(pump) {}
    void fill(const CStringUtf8&, const CStringUtf8&, bool) override {}
    void setSavePassword(bool) override {}
    bool typed(CStringUtf8&, CStringUtf8&, CStringUtf8&, bool&) const override { return false; }
    void open(gui::IPokerDialog*, const TLoginCompletion& done) override {
        auto* dialog = new cc::CPlaceholderLoginDialog(m_model, m_pump, done);
        dialog->createTopLevelForm(nullptr);
        if (!dialog->isWindow()) {
            delete dialog;
            return;
        }
        s_open = dialog->qWidget();
        dialog->show(true);
        dialog->bringToFront();
    }
    static QPointer<QWidget> s_open;

private:
    cdm::CClientDataModel* m_model;
    cc::CNotificationPump* m_pump;
};

QPointer<QWidget> CPlaceholderLoginWindow::s_open;

class CPlaceholderLoginWindows : public ILoginWindows {
public:
    std::shared_ptr<ILoginWindow> createLogin(cdm::CClientDataModel* model, cc::CNotificationPump* pump, bool,
                                              bool) override {
        return std::make_shared<CPlaceholderLoginWindow>(model, pump);
    }
    bool activateOpenLogin() override {
        if (CPlaceholderLoginWindow::s_open.isNull()) return false;
        CPlaceholderLoginWindow::s_open->raise();
        CPlaceholderLoginWindow::s_open->activateWindow();
        return true;
    }
    void switchOpenLoginToTwoFactor() override {}
    std::shared_ptr<ILoginWindow> createTfaCode(cdm::CClientDataModel*, cc::CNotificationPump*, bool) override {
        return nullptr;
    }
    bool activateOpenTfaCodePanel() override { return false; }
    void startLogin(const CStringUtf8& user, const CStringUtf8& password, const CStringUtf8& code, std::int32_t type,
                    gui::IPokerDialog* requester) override {
        if (cc::g_appManager != nullptr)
            cc::g_appManager->login(user, password, code, type, dynamic_cast<cc::IQueuedNotificationSink*>(requester));
    }
    std::int32_t tfaType() const override { return cc::g_appManager != nullptr ? cc::g_appManager->tfaType() : '_'; }
};

ILoginWindows* g_loginWindows = nullptr;

ILoginWindows& windows() {
    static CPlaceholderLoginWindows placeholder;
    return g_loginWindows != nullptr ? *g_loginWindows : placeholder;
}

gui::IPokerDialog* parentOrMainLobby(gui::IPokerDialog* parent) {
    if (parent != nullptr) return parent;
    const auto* manager = dynamic_cast<const cc::CAppManager*>(cc::g_appManager);
    return manager != nullptr ? manager->mainLobby() : nullptr;
}

bool isTableParent(const gui::IPokerDialog* parent) {
    if (parent == nullptr) return false;
    const CStringUtf8 node = parent->getFormNodeName();
    return node == CStringUtf8("/table") || node == CStringUtf8("/table_xphone");
}

// Remembers what was typed and starts the log-in unless the player is in.
void remember(cdm::CClientDataModel* model, gui::IPokerDialog* parent, cc::CSavedLoginData saved,
              const ILoginWindow& window, bool withCode) {
    CStringUtf8 user;
    CStringUtf8 password;
    CStringUtf8 code;
    bool savePassword = false;
    if (!window.typed(user, password, code, savePassword)) return;
    saved.nick = user;
    saved.password = password;
    saved.savePassword = savePassword;
    saved.saveUser = true;
    saved.save();
    if (model != nullptr && model->credentials().isAuthorised()) return;
    if (withCode)
        windows().startLogin(user, password, code, windows().tfaType(), parent);
    else
        windows().startLogin(user, password, CStringUtf8(), '_', parent);
}

void markLoginOffered() {
    if (cc::g_appManager != nullptr) cc::g_appManager->setLoginOffered();
}

}  // namespace

void setLoginWindows(ILoginWindows* installed) { g_loginWindows = installed; }

void performLogin(cdm::CClientDataModel* model, cc::CNotificationPump* pump, gui::IPokerDialog* parent,
                  const TLoginCompletion& done) {
    parent = parentOrMainLobby(parent);
    cc::CSavedLoginData saved;
    saved.load();
    if (windows().activateOpenLogin()) return;
    const std::shared_ptr<ILoginWindow> window = windows().createLogin(model, pump, isTableParent(parent), false);
    if (!window) return;
    window->fill(saved.nick, saved.password, saved.savePassword);
    markLoginOffered();
    const std::weak_ptr<ILoginWindow> held = window;
    window->open(parent, [model, parent, done, saved, held](int result, bool flag) {
        const std::shared_ptr<ILoginWindow> ended = held.lock();
        if (result == 1 && ended) remember(model, parent, saved, *ended, false);
        if (done) done(result, flag);
    });
}

void sendTfaCode(cdm::CClientDataModel* model, cc::CNotificationPump* pump, gui::IPokerDialog* parent) {
    parent = parentOrMainLobby(parent);
    const bool table = isTableParent(parent);
    if (windows().activateOpenTfaCodePanel()) return;
    if (const std::shared_ptr<ILoginWindow> codeWindow = windows().createTfaCode(model, pump, table)) {
        codeWindow->open(parent, [](int, bool) {});
        return;
    }
    cc::CSavedLoginData saved;
    saved.load();
    if (windows().activateOpenLogin()) {
        windows().switchOpenLoginToTwoFactor();
        return;
    }
    const std::shared_ptr<ILoginWindow> window = windows().createLogin(model, pump, table, true);
    if (!window) return;
    window->setSavePassword(saved.savePassword);
    markLoginOffered();
    const std::weak_ptr<ILoginWindow> held = window;
    window->open(parent, [model, parent, saved, held](int result, bool) {
        const std::shared_ptr<ILoginWindow> ended = held.lock();
        if (result == 1 && ended) remember(model, parent, saved, *ended, true);
    });
}

}  // namespace utils
}  // namespace Poker
