#pragma once

// The sit-out panel a table window lays over the table while the client's
// seat is away: how the seat is away (sat out, or played automatically),
// the seconds the server still grants the seat, counted down once a second,
// and a sit-in button that brings the player back through the table window.
// The table window decides when the panel exists and gives it the time
// left; the panel reads the seat's status when it lays itself out and sends
// nothing itself. Poker, Chinese-poker, rummy and call-break tables differ
// only by the panel's skin node and text keys. GUI thread only.

#include <QtCore/QPointer>

#include <cstdint>
#include <memory>

#include "forms/table/ITableDialogCommon.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/istatic.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class CResLoader;
}
namespace forms {

class CTableSitOutPanelBase : public ITableSitOutPanel, public scl::IButtonEvents {
public:
    static constexpr int kCountdownTimer = 9301;
    static constexpr unsigned kCountdownMs = 1000;
    static constexpr int kSitInButtonId = 7;
    static constexpr std::size_t kTimeLeftLength = 9;

    ~CTableSitOutPanelBase() override;
    CTableSitOutPanelBase(const CTableSitOutPanelBase&) = delete;
    CTableSitOutPanelBase& operator=(const CTableSitOutPanelBase&) = delete;

    // "chinese", "rummy", "callbreak", or empty for every other game type.
    static const char* gameFamilyOf(std::int32_t gameType);
    // "/table", "_" and the family word when there is one, "_sitout", then
    // "_vertical" in portrait (1) when the skin has that node, then "_xphone"
    // on the phone layout.
    static tvl::base::CStringUtf8 makeFormNodeName(const gui::CResLoader& loader, const char* family, bool phone,
                                                   std::uint32_t orientation);
    // The text key: dlg.table, then "-" and the family word when there is
    // one, then "-sitout." and the text name (dlg.table-rummy-sitout.btn-sitin).
    static tvl::base::CStringUtf8 makeTextKey(const char* family, const char* name);
    // Minutes and seconds, "%02d:%02d", the minutes not folded into hours.
    static tvl::base::CStringUtf8 formatTimeLeft(std::int32_t seconds);

    const char* getGameFamily() const;
    tvl::base::CStringUtf8 makeFormNodeName(const gui::CResLoader& loader, bool phone, std::uint32_t orientation) const {
        return makeFormNodeName(loader, getGameFamily(), phone, orientation);
    }
    tvl::base::CStringUtf8 makeTextKey(const char* name) const { return makeTextKey(getGameFamily(), name); }

    std::uint32_t getTimeLeft() const override { return static_cast<std::uint32_t>(m_timeLeft); }
    void setTimeLeft(std::uint32_t seconds) override { m_timeLeft = static_cast<std::int32_t>(seconds); }
    // The skin holds the sit-in button and the layout loaded it.
    bool hasSitInButton() const;
    bool hidesReturnButton() override { return hasSitInButton(); }
    void buttonClicked(scl::IButton* button) override;
    void updateTimeLeftText();

    scl::IStatic* statusStatic() const { return m_stStatus.get(); }
    scl::IStatic* timeLeftStatic() const { return m_stTimeout.get(); }
    scl::IStatic* timeLeftCaption() const { return m_stTimeoutCap.get(); }
    scl::IStatic* hintStatic() const { return m_stHint.get(); }
    scl::IButton* sitInButton() const { return m_btnSitIn.get(); }
    // The window that made the panel; null once that window is gone.
    ITableDialogCommon* tableDialog() const;

protected:
    explicit CTableSitOutPanelBase(ITableDialogCommon* tableDialog);
    // The controls, for the panel's back end.
    void makeControls(scl::WindowingSubsystem backEnd);
    void releaseControls();
    // The window, while it lives, forgets the panel as its sit-out panel.
    void leaveTableDialog();
    // The controls whose nodes the skin has, in the order of the skin.
    // True when the countdown was started.
    bool loadControls(gui::IPokerDialog& dialog, scl::IWindow* parent, const tvl::base::CStringUtf8& nodeName);
    // One tick of the countdown; false when the tick stopped the timer.
    bool countDown(scl::CTimersHolder& timers);

    ITableDialogCommon* m_tableDialog;
    QPointer<QObject> m_tableAlive;
    std::int32_t m_timeLeft = 0;
    std::unique_ptr<scl::IStatic> m_stStatus;
    std::unique_ptr<scl::IStatic> m_stTimeout;
    std::unique_ptr<scl::IStatic> m_stTimeoutCap;
    std::unique_ptr<scl::IStatic> m_stHint;
    std::unique_ptr<scl::IButton> m_btnSitIn;
};

template <class PanelBase>
class CTableSitOutPanelImpl : public PanelBase, public CTableSitOutPanelBase {
public:
    CTableSitOutPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                          ITableDialogCommon* tableDialog);
    ~CTableSitOutPanelImpl() override;

    tvl::base::CStringUtf8 getFormNodeName() const override;
    tvl::base::CStringUtf8 getFormNodePath() const override { return getFormNodeName(); }
    gui::CResLoader& getResLoader() const override;
    CStringsBundle& getTextTable() const override;
    void LoadSkin() override;
    void onTimerFired(scl::CTimer* timer) override;

    // What the table window asks of its panel.
    bool isPanelHidden() override;
    void showPanel() override { PanelBase::showPanel(); }
    void stackUnder(scl::IWindow* window) override;

private:
    std::uint32_t m_orientation = 0;
};

extern template class CTableSitOutPanelImpl<gui::CWidgetPokerPanel>;
extern template class CTableSitOutPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
