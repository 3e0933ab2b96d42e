#pragma once

// The short greeting a cash table window shows when the player has just sat
// down: his name in the skin's message, closed after a few seconds, on a
// press beside its text or on its close button.

#include <cstdint>
#include <memory>

#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/istatic.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class ITableDialogBase;
}
namespace forms {

class ITableWelcomePanel : public scl::IButtonEvents {
public:
    static constexpr int kCloseTimer = 6398;
    static constexpr std::uint32_t kDefaultTimeoutMs = 3000;

    // Built for the table window's back end (0 widgets, 1 Qt Quick); null
    // for a window of any other kind.
    static ITableWelcomePanel* create(gui::ITableDialogBase* owner);
    virtual ~ITableWelcomePanel();
    ITableWelcomePanel(const ITableWelcomePanel&) = delete;
    ITableWelcomePanel& operator=(const ITableWelcomePanel&) = delete;

    void buttonClicked(scl::IButton* button) override;

    std::uint32_t timeoutMs() const { return m_timeout; }
    scl::IStatic* textBackground() const { return m_stTextBg.get(); }
    scl::IStatic* message() const { return m_stMessage.get(); }
    scl::IButton* closeButton() const { return m_btnClose.get(); }

protected:
    explicit ITableWelcomePanel(gui::ITableDialogBase* owner);
    virtual gui::IPokerPanel& panelItself() = 0;

    gui::ITableDialogBase* m_owner;
    std::uint32_t m_timeout = kDefaultTimeoutMs;
    std::unique_ptr<scl::IStatic> m_stTextBg;
    std::unique_ptr<scl::IStatic> m_stMessage;
    std::unique_ptr<scl::IButton> m_btnClose;
};

template <class PanelBase>
class CTableWelcomePanelImpl : public PanelBase, public ITableWelcomePanel {
public:
    explicit CTableWelcomePanelImpl(gui::ITableDialogBase* owner);
    ~CTableWelcomePanelImpl() override;

    tvl::base::CStringUtf8 getWindowTitle() const override;
    tvl::base::CStringUtf8 getFormNodeName() const override;
    tvl::base::CStringUtf8 getFormNodePath() const override { return getFormNodeName(); }
    gui::CResLoader& getResLoader() const override;
    CStringsBundle& getTextTable() const override;
    void LoadSkin() override;
    void InitDialog() override;
    void onTimerFired(scl::CTimer* timer) override;
    void formMouseDown(const QPoint& pos, bool left, bool right) override;

protected:
    gui::IPokerPanel& panelItself() override { return *this; }
};

extern template class CTableWelcomePanelImpl<gui::CWidgetPokerPanel>;
extern template class CTableWelcomePanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
