// What the window's commands leave for later: the guard every later step
// holds, the log-in that re-runs a command, and the cell template filler.
//
// A step may outlive its window: the player closes the table while a
// question, a log-in or a password form is still open. Each step therefore
// holds a guard (a QPointer to an object the window owns, plus the dialog's
// registration) and does nothing once the window has gone.

#include <string>

#include "clientcore/app/AppManager.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

bool ITableDialogCommon::CStepGuard::exists() const { return m_window != nullptr && !m_token.isNull(); }

bool ITableDialogCommon::CStepGuard::alive() const {
    return exists() && gui::IPokerDialog::isPokerDialog(m_dialog) && m_window->isWindowAlive();
}

ITableDialogCommon::CStepGuard ITableDialogCommon::stepGuard() {
    CStepGuard guard;
    guard.m_token = m_stepToken.get();
    guard.m_window = this;
    guard.m_dialog = dynamic_cast<gui::IPokerDialog*>(this);
    return guard;
}

std::function<void()> ITableDialogCommon::whileAlive(const std::function<void()>& call) {
    const CStepGuard guard = stepGuard();
    return [guard, call] {
        if (guard.alive()) call();
    };
}

void ITableDialogCommon::askForLogIn(const std::function<void(int, bool)>& done) {
    auto* manager = dynamic_cast<cc::CAppManager*>(cc::g_appManager);
    if (manager == nullptr) {
        TVL_LOG_ERROR(tableCommonLogger(), "requestLogin(): no application manager");
        return;
    }
    manager->requestLogin(done, pokerDialog());
}

void ITableDialogCommon::setPendingCall(const std::function<void()>& call) {
    if (gui::IPokerDialog* dialog = pokerDialog()) dialog->setCallback(call);
}

void ITableDialogCommon::requestLogin(const std::function<void()>& again) {
    const CStepGuard guard = stepGuard();
    askForLogIn([guard, again](int answer, bool) {
        // Only a log-in that happened re-runs the command, and only on a
        // window that is still there.
        if (answer != 1 || !guard.alive()) return;
        ITableDialogCommon* window = guard.window();
        window->setPendingCall(window->whileAlive(again));
    });
}

CStringUtf8 ITableDialogCommon::fillCellTemplate(const CStringUtf8& format, const CStringUtf8& cellText) {
    // "%" is a single byte that never occurs inside a longer UTF-8 sequence,
    // so walking the bytes keeps every character whole.
    const std::string in = format.c_str();
    std::string out;
    out.reserve(in.size() + cellText.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        if (i + 1 >= in.size()) break;
        ++i;
        if (in[i] == '1')
            out += cellText.c_str();
        else
            out += in[i];
    }
    return CStringUtf8(out.c_str());
}

void ITableDialogCommon::postPlayTimeLimitNotification(std::uint32_t table) {
    // The lists learn that the table's results are due (notification 100).
    if (cc::g_appManager != nullptr) cc::g_appManager->postTableNotification(table);
}

}  // namespace forms
}  // namespace Poker
