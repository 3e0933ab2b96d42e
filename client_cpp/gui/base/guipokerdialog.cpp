#include "gui/base/guipokerdialog.h"

#include "gui/base/guiskinsmanager.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace gui {

IPokerDialog::~IPokerDialog() = default;

CStringsBundle& IPokerDialog::getTextTable() const { return CClientSkinsManager::instance().m_textTable; }

CResLoader& IPokerDialog::getResLoader() const { return CClientSkinsManager::instance().m_resLoader; }

IPokerPanel::~IPokerPanel() = default;

void IPokerPanel::saveVisibility(std::vector<bool>& stack) const {
    const auto* window = dynamic_cast<const scl::IWindow*>(this);
    stack.push_back(window != nullptr && window->isWindow() && window->isVisible());
}

void IPokerPanel::restoreVisibility(std::vector<bool>& stack) {
    if (stack.empty()) return;
    const bool visible = stack.back();
    stack.pop_back();
    auto* window = dynamic_cast<scl::IWindow*>(this);
    if (window != nullptr && window->isWindow() && window->isVisible() != visible) window->showWindowImmediately(visible);
}

void IPokerPanel::positionMoveWindow(int x, int y, int width, int height) {
    auto* window = dynamic_cast<scl::IWindow*>(this);
    if (window != nullptr && window->isWindow()) window->setGeometry(x, y, width, height);
}

}  // namespace gui
}  // namespace Poker
