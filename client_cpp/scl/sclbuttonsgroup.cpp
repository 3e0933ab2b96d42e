#include "scl/sclbuttonsgroup.h"

#include <cstdarg>

#include "scl/ui/ibutton.h"

namespace Poker {
namespace scl {

namespace detail_buttonsgroup {

// Bits the group clears while it latches a button.
const std::uint32_t kLatchedClearedFlags = 0x2 | 0x4;

bool isLive(const CButtonsGroup::CEntry& entry) {
    SCL_ASSERT(entry.pBtn != nullptr, "CButtonsGroup", "m_btns[i].pBtn");
    return WIN(*entry.pBtn).isWindow();
}

}  // namespace detail_buttonsgroup

void CButtonsGroup::add(IButton* first, ...) {
    SCL_ASSERT(first != nullptr, "add", "btn != 0");
    va_list args;
    va_start(args, first);
    for (IButton* button = first; button != nullptr; button = va_arg(args, IButton*)) {
        m_btns.push_back(CEntry{button, false, CTRL(*button).m_flags});
    }
    va_end(args);
}

void CButtonsGroup::latch(CEntry& entry, bool checked) {
    entry.bChecked = checked;
    CTRL(*entry.pBtn).m_flags &= ~detail_buttonsgroup::kLatchedClearedFlags;
    entry.pBtn->setPushed(true);
}

void CButtonsGroup::release(CEntry& entry) {
    entry.bChecked = false;
    CTRL(*entry.pBtn).m_flags = entry.nFlags;
    entry.pBtn->setPushed(false);
}

void CButtonsGroup::push(IButton* target) {
    for (CEntry& entry : m_btns) {
        if (!detail_buttonsgroup::isLive(entry)) continue;
        if (entry.pBtn->isPushed()) {
            if (entry.pBtn != target && !entry.bChecked) {
                release(entry);
            } else if (entry.pBtn == target && entry.bChecked) {
                latch(entry, false);
            }
        } else if (entry.pBtn == target) {
            latch(entry, false);
        }
    }
}

void CButtonsGroup::pushByIdx(std::size_t index) {
    SCL_ASSERT(index < m_btns.size(), "pushByIdx", "ctlIdx < m_btns.size()");
    push(m_btns[index].pBtn);
}

void CButtonsGroup::pushByDlgCtlId(int ctrlId) {
    if (IButton* button = buttonWithDlgCtlId(ctrlId)) push(button);
}

void CButtonsGroup::check(IButton* button, bool on) {
    for (CEntry& entry : m_btns) {
        if (entry.pBtn != button || !detail_buttonsgroup::isLive(entry)) continue;
        if (entry.bChecked && !on) {
            release(entry);
        } else if (!entry.bChecked && !entry.pBtn->isPushed() && on) {
            latch(entry, true);
        }
        return;
    }
}

void CButtonsGroup::checkByIdx(std::size_t index, bool on) {
    SCL_ASSERT(index < m_btns.size(), "checkByIdx", "ctlIdx < m_btns.size()");
    check(m_btns[index].pBtn, on);
}

void CButtonsGroup::checkByDlgCtlId(int ctrlId, bool on) {
    if (IButton* button = buttonWithDlgCtlId(ctrlId)) check(button, on);
}

void CButtonsGroup::reset() {
    for (CEntry& entry : m_btns) {
        if (!detail_buttonsgroup::isLive(entry)) continue;
        if (entry.pBtn->isPushed() || entry.bChecked) release(entry);
    }
}

int CButtonsGroup::pushedButtonIndex() const {
    for (std::size_t i = 0; i < m_btns.size(); ++i) {
        const CEntry& entry = m_btns[i];
        if (detail_buttonsgroup::isLive(entry) && entry.pBtn->isPushed() && !entry.bChecked) return static_cast<int>(i);
    }
    return -1;
}

IButton* CButtonsGroup::pushedButton() const {
    const int index = pushedButtonIndex();
    return index < 0 ? nullptr : m_btns[static_cast<std::size_t>(index)].pBtn;
}

int CButtonsGroup::pushedButtonDlgCtlId() const {
    IButton* button = pushedButton();
    return button != nullptr ? WIN(*button).getCtrlId() : -1;
}

bool CButtonsGroup::isPushedByDlgCtlId(int ctrlId) const {
    IButton* button = buttonWithDlgCtlId(ctrlId);
    return button != nullptr && button->isPushed();
}

std::vector<int> CButtonsGroup::checkedIndexes() const {
    std::vector<int> result;
    for (std::size_t i = 0; i < m_btns.size(); ++i) {
        if (detail_buttonsgroup::isLive(m_btns[i]) && m_btns[i].bChecked) result.push_back(static_cast<int>(i));
    }
    return result;
}

std::vector<int> CButtonsGroup::checkedDlgCtlIds() const {
    std::vector<int> result;
    for (int index : checkedIndexes()) result.push_back(WIN(*m_btns[static_cast<std::size_t>(index)].pBtn).getCtrlId());
    return result;
}

int CButtonsGroup::buttonIndex(const IButton* button) const {
    for (std::size_t i = 0; i < m_btns.size(); ++i) {
        if (m_btns[i].pBtn == button) return static_cast<int>(i);
    }
    return -1;
}

int CButtonsGroup::buttonWithDlgCtlIdIndex(int ctrlId) const {
    for (std::size_t i = 0; i < m_btns.size(); ++i) {
        if (detail_buttonsgroup::isLive(m_btns[i]) && WIN(*m_btns[i].pBtn).getCtrlId() == ctrlId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

IButton* CButtonsGroup::buttonWithDlgCtlId(int ctrlId) const {
    const int index = buttonWithDlgCtlIdIndex(ctrlId);
    return index < 0 ? nullptr : m_btns[static_cast<std::size_t>(index)].pBtn;
}

bool CButtonsGroup::isWindow() const {
    for (const CEntry& entry : m_btns) {
        if (detail_buttonsgroup::isLive(entry)) return true;
    }
    return false;
}

IButton* CButtonsGroup::mostLeftTabButton() const {
    IButton* best = nullptr;
    int bestLeft = 0;
    for (const CEntry& entry : m_btns) {
        if (!detail_buttonsgroup::isLive(entry) || !WIN(*entry.pBtn).isEnabled()) continue;
        const int left = CTRL(*entry.pBtn).m_position.left();
        if (best == nullptr || left < bestLeft) {
            best = entry.pBtn;
            bestLeft = left;
        }
    }
    return best;
}

void CButtonsGroup::enableWindow(bool enabled) {
    for (CEntry& entry : m_btns) {
        if (detail_buttonsgroup::isLive(entry)) WIN(*entry.pBtn).setEnabled(enabled);
    }
}

void CButtonsGroup::showWindow(bool visible) {
    for (CEntry& entry : m_btns) {
        if (detail_buttonsgroup::isLive(entry)) WIN(*entry.pBtn).show(visible);
    }
}

}  // namespace scl
}  // namespace Poker
