#pragma once

// A tab bar or radio group over skinned buttons: at most one pushed button,
// others may be checked (latched independently). The group owns nothing and
// hears no clicks; the owning form calls it from its click handler.

#include <cstdint>
#include <vector>

namespace Poker {
namespace scl {

class IButton;

class CButtonsGroup {
public:
    struct CEntry {
        IButton* pBtn;
        bool bChecked;
        std::uint32_t nFlags;
    };

    CButtonsGroup() = default;

    // Appends the buttons of the null-terminated list.
    void add(IButton* first, ...);
    void clear() { m_btns.clear(); }

    void push(IButton* button);
    void pushByIdx(std::size_t index);
    void pushByDlgCtlId(int ctrlId);
    void check(IButton* button, bool on);
    void checkByIdx(std::size_t index, bool on);
    void checkByDlgCtlId(int ctrlId, bool on);
    void reset();

    IButton* pushedButton() const;
    int pushedButtonIndex() const;
    int pushedButtonDlgCtlId() const;
    bool isPushedByDlgCtlId(int ctrlId) const;
    std::vector<int> checkedIndexes() const;
    std::vector<int> checkedDlgCtlIds() const;
    int buttonIndex(const IButton* button) const;
    int buttonWithDlgCtlIdIndex(int ctrlId) const;
    IButton* buttonWithDlgCtlId(int ctrlId) const;
    IButton* button(std::size_t index) const { return m_btns.at(index).pBtn; }
    std::size_t count() const { return m_btns.size(); }
    bool empty() const { return m_btns.empty(); }
    bool isWindow() const;
    IButton* mostLeftTabButton() const;
    void enableWindow(bool enabled);
    void showWindow(bool visible);

private:
    void latch(CEntry& entry, bool checked);
    void release(CEntry& entry);

    std::vector<CEntry> m_btns;
};

}  // namespace scl
}  // namespace Poker
