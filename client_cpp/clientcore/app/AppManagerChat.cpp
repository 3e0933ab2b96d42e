// The single lobby chat dialog and the sound settings at start-up.

#include "clientcore/app/AppManager.h"
#include "clientcore/app/SoundProvider.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace cc {

gui::IPokerDialog* CAppManager::lobbyChatDialog() const {
    // The dialog may have gone without the manager hearing of it.
    return gui::IPokerDialog::isPokerDialog(m_lobbyChatDialog) ? m_lobbyChatDialog : nullptr;
}

void CAppManager::showLobbyChatDialog(gui::IPokerDialog* dialog) {
    if (dialog != nullptr) m_lobbyChatDialog = dialog;
    gui::IPokerDialog* chat = lobbyChatDialog();
    if (chat == nullptr) return;
    auto* form = dynamic_cast<scl::IForm*>(chat);
    if (form == nullptr) return;
    if (!scl::WIN(*form).isWindow()) form->createTopLevelForm(nullptr);
    form->bringToFront();
    form->activate();
}

void CAppManager::loadSounds() { CSoundProvider::loadGlobalSettings(); }

}  // namespace cc
}  // namespace Poker
