#pragma once

// The panels of the server's offers at a poker table: insurance of a pot
// for the player who is ahead (a small panel, or the full one with the
// chances of every seat), running the rest of the board twice, and the
// status panel that lists the opponents who bought insurance. An offer panel
// counts down the offer's time-out and closes after the player's answer or
// when the time is up; the answer goes to the server from the panel.
// GUI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/records/OfferRecords.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/StringUtf8.h"

class QTimer;

namespace Poker {
namespace gui {
class CResLoader;
class IPokerDialog;
class IPokerPanel;
class ITableDialogBase;
}  // namespace gui
namespace forms {

class ITableDialog;

// What the player chose on an insurance offer so far; an empty decision
// starts a panel for a new offer.
struct CInsuranceDecision {
    std::int64_t amount = 0;
    std::int64_t subAmount = 0;
    bool made = false;
};

class IOfferPanel : public scl::IButtonEvents {
public:
    enum EButton : int { kAcceptButtonId = 11801, kDeclineButtonId = 11802, kMoreButtonId = 11803, kCloseButtonId = 7 };

    virtual ~IOfferPanel();
    IOfferPanel(const IOfferPanel&) = delete;
    IOfferPanel& operator=(const IOfferPanel&) = delete;

    void buttonClicked(scl::IButton* button) override;
    // Counts down again from the seconds given.
    void restartCountdown(std::uint32_t seconds);
    std::uint32_t secondsLeft() const { return m_secondsLeft; }
    scl::IButton* panelButton(EButton id) const;
    scl::IStatic* messageLabel() const { return m_stMessage.get(); }
    scl::IStatic* timerLabel() const { return m_stTimer.get(); }
    // Whether the offer was made to the client's own seat.
    bool isOwnOffer() const { return m_ownOffer; }

protected:
    IOfferPanel(gui::ITableDialogBase* window, ITableDialog* poker, bool ownOffer);
    virtual gui::IPokerPanel& panelItself() = 0;
    virtual gui::IPokerDialog& panelDialog() = 0;

public:
    // The panel's skin node before the orientation and layout suffixes, and
    // its caption's text key.
    virtual tvl::base::CStringUtf8 nodeName() const = 0;
    virtual const char* captionKey() const = 0;

protected:
    // The buttons of the panel, with their text keys, for the node's skin.
    virtual std::vector<std::pair<EButton, const char*>> panelButtons() const = 0;
    virtual tvl::base::CStringUtf8 message() const = 0;
    // The player's answer; the panel closes afterwards.
    virtual void answer(EButton id) = 0;
    void makeControls(scl::WindowingSubsystem backEnd);
    void loadOfferControls(gui::CResLoader& loader, const tvl::base::CStringUtf8& path);
    void refreshTexts();
    tvl::base::CStringUtf8 text(const char* key) const;
    void sendPlayerCommand(std::int32_t command) const;

    gui::ITableDialogBase* m_tableWindow;
    ITableDialog* m_poker;
    bool m_ownOffer;
    std::unique_ptr<scl::IStatic> m_stTextBg;
    std::unique_ptr<scl::IStatic> m_stMessage;
    std::unique_ptr<scl::IStatic> m_stTimer;
    std::map<EButton, std::unique_ptr<scl::IButton>> m_buttons;
    std::unique_ptr<QTimer> m_timer;
    std::uint32_t m_secondsLeft = 0;

private:
    void tick();
};

// Insurance of one pot, offered to the seat ahead. The small panel offers
// to buy, to decline or to see more (the full panel); the full panel shows
// the chances of every seat and, for an offer to another player, only
// closes.
class IInsuranceMiniPanel : public IOfferPanel {
public:
    // For the table window's back end; null for a window of another kind.
    static IInsuranceMiniPanel* create(gui::ITableDialogBase* window, ITableDialog* poker,
                                       const Poker::CInsuranceOffer& offer, bool ownOffer);
    const Poker::CInsuranceOffer& offer() const { return m_offer; }
    // A newer offer for the same pot replaces the one shown.
    void setOffer(const Poker::CInsuranceOffer& offer);
    const CInsuranceDecision& decision() const { return m_decision; }
    void setDecision(const CInsuranceDecision& decision) { m_decision = decision; }
    virtual bool isFull() const { return false; }
    // "/insurance_mini_panel" or "/insurance_full_panel" as the skin names it.
    static tvl::base::CStringUtf8 nodeBase(bool full) {
        return full ? "/insurance_full_panel" : "/insurance_mini_panel";
    }

protected:
    IInsuranceMiniPanel(gui::ITableDialogBase* window, ITableDialog* poker, const Poker::CInsuranceOffer& offer,
                        bool ownOffer);
    std::vector<std::pair<EButton, const char*>> panelButtons() const override;
    tvl::base::CStringUtf8 message() const override;
    void answer(EButton id) override;
    tvl::base::CStringUtf8 nodeName() const override { return nodeBase(isFull()); }
    const char* captionKey() const override { return "dlg.insurance-panel.caption"; }

    Poker::CInsuranceOffer m_offer;
    CInsuranceDecision m_decision;
};

class IInsuranceFullPanel : public IInsuranceMiniPanel {
public:
    static IInsuranceFullPanel* create(gui::ITableDialogBase* window, ITableDialog* poker,
                                       const Poker::CInsuranceOffer& offer, bool ownOffer);
    bool isFull() const override { return true; }

protected:
    using IInsuranceMiniPanel::IInsuranceMiniPanel;
    std::vector<std::pair<EButton, const char*>> panelButtons() const override;
    tvl::base::CStringUtf8 message() const override;
};

// Running the rest of the board twice: yes sends player command 17, no 18.
class IRunItTwicePanel : public IOfferPanel {
public:
    static IRunItTwicePanel* create(gui::ITableDialogBase* window, ITableDialog* poker,
                                    const Poker::CRunItTwiceOffer& offer, bool ownOffer);
    const Poker::CRunItTwiceOffer& offer() const { return m_offer; }
    static tvl::base::CStringUtf8 nodeBase() { return "/runittwice_panel"; }

protected:
    IRunItTwicePanel(gui::ITableDialogBase* window, ITableDialog* poker, const Poker::CRunItTwiceOffer& offer,
                     bool ownOffer);
    std::vector<std::pair<EButton, const char*>> panelButtons() const override;
    tvl::base::CStringUtf8 message() const override;
    void answer(EButton id) override;
    tvl::base::CStringUtf8 nodeName() const override { return nodeBase(); }
    const char* captionKey() const override { return "dlg.run-it-twice-panel.caption"; }

    Poker::CRunItTwiceOffer m_offer;
};

// The opponents who bought insurance in the hand, one row each, with the
// countdown of the insurance pause.
class IInsuranceStatusPanel {
public:
    static IInsuranceStatusPanel* create(gui::ITableDialogBase* window);
    static gui::IPokerPanel* asPanel(IInsuranceStatusPanel* panel) { return panel ? &panel->panelItself() : nullptr; }
    static tvl::base::CStringUtf8 nodeBase() { return "/insurance_status_panel"; }
    virtual ~IInsuranceStatusPanel();
    IInsuranceStatusPanel(const IInsuranceStatusPanel&) = delete;
    IInsuranceStatusPanel& operator=(const IInsuranceStatusPanel&) = delete;

    void clearRows();
    void addRow(const tvl::base::CStringUtf8& name, std::uint32_t insuranceState);
    void startCountdown(std::int32_t seconds);
    void stopCountdown();
    std::size_t rowCount() const { return m_rows.size(); }
    bool isCountingDown() const;
    scl::IStatic* listLabel() const { return m_stList.get(); }
    virtual gui::IPokerPanel& panelItself() = 0;

protected:
    explicit IInsuranceStatusPanel(gui::ITableDialogBase* window);
    void makeControls(scl::WindowingSubsystem backEnd);
    void refresh();
    tvl::base::CStringUtf8 text(const char* key) const;

    gui::ITableDialogBase* m_tableWindow;
    std::vector<std::pair<tvl::base::CStringUtf8, std::uint32_t>> m_rows;
    std::unique_ptr<scl::IStatic> m_stList;
    std::unique_ptr<QTimer> m_timer;
    std::int32_t m_secondsLeft = -1;
};

}  // namespace forms
}  // namespace Poker
