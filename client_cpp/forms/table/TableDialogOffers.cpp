#include "forms/table/TableDialogOffers.h"

#include <QtCore/QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableDialogGameTypes.h"
#include "forms/table/TablePanelSupport.h"
#include "gui/table/GameDataHelper.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"

namespace Poker {
namespace forms {

using tvl::base::CStringUtf8;

namespace {

// A countdown of whole seconds, shared by the offer panels and the
// insurance status panel: each second of the timer takes one off, the timer
// stops when none is left, and `afterSecond` runs after every second.
template <class TSeconds>
std::unique_ptr<QTimer> makeCountdownTimer(TSeconds& secondsLeft, std::function<void()> afterSecond) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(1000);
    QTimer* running = timer.get();
    QObject::connect(running, &QTimer::timeout, [running, &secondsLeft, afterSecond] {
        if (secondsLeft > 0) --secondsLeft;
        if (!(secondsLeft > 0)) running->stop();
        afterSecond();
    });
    return timer;
}

// The countdown from `seconds`; none runs from no time at all.
template <class TSeconds>
void startCountdownTimer(QTimer& timer, TSeconds& secondsLeft, TSeconds seconds) {
    secondsLeft = seconds;
    if (seconds > 0) timer.start();
}

bool isOfferControlBound(scl::IWindow* window) { return window != nullptr && window->isWindow(); }

CStringUtf8 fundsOf(ITableDialog* poker, std::int64_t amount) {
    gui::CGameDataHelper* helper = poker != nullptr ? poker->dataHelper() : nullptr;
    if (helper == nullptr) return CStringUtf8(std::to_string(amount).c_str());
    return gui::CGameDataHelperBase::formatTableFunds(amount, helper->tableInfo(), helper->getCurrentBigBlind(), true);
}

std::vector<std::uint32_t> outsOf(const Poker::CCards& cards) {
    std::vector<std::uint32_t> outs;
    for (int card : cards) outs.push_back(static_cast<std::uint32_t>(card));
    return outs;
}

// An offer panel over the table window, of one back end. Its skin and texts
// are the table window's; a press outside it never closes it.
template <class PanelBase, class Logic>
class COfferPanelImpl : public PanelBase, public Logic {
public:
    template <class TOffer>
    COfferPanelImpl(gui::ITableDialogBase* window, ITableDialog* poker, const TOffer& offer, bool ownOffer)
        : PanelBase(tableWindowDialog(window)->dataModelPtr(), tableWindowDialog(window)->pumpPtr(),
                    tableWindowHolder(window), false),
          Logic(window, poker, offer, ownOffer) {
        this->makeControls(PanelBase::backEnd());
    }
    ~COfferPanelImpl() override {
        this->m_timer.reset();
        this->m_buttons.clear();
        this->m_stTimer.reset();
        this->m_stMessage.reset();
        this->m_stTextBg.reset();
    }

    CStringUtf8 getWindowTitle() const override { return this->getText(CStringUtf8(this->captionKey())); }
    CStringUtf8 getFormNodeName() const override {
        const std::uint32_t orientation = this->m_tableWindow != nullptr ? this->m_tableWindow->uiOrientation() : 0;
        return tablePanelNodeName(this->nodeName().c_str(), getResLoader(), orientation, gui::isXPhone());
    }
    CStringUtf8 getFormNodePath() const override { return getFormNodeName(); }
    gui::CResLoader& getResLoader() const override {
        if (gui::IPokerDialog* window = tableWindowDialog(this->m_tableWindow)) return window->getResLoader();
        return PanelBase::getResLoader();
    }
    CStringsBundle& getTextTable() const override {
        if (gui::IPokerDialog* window = tableWindowDialog(this->m_tableWindow)) return window->getTextTable();
        return PanelBase::getTextTable();
    }
    void LoadSkin() override {
        PanelBase::LoadSkin();
        gui::CResLoader& loader = getResLoader();
        const CStringUtf8 path = getFormNodePath();
        loadTextBackground(loader, this, path, this->m_stTextBg.get(), this->captionStatic());
        this->loadOfferControls(loader, path);
    }
    // The player answers an offer; a press beside the panel does not.
    void formMouseDown(const QPoint&, bool, bool) override {}

protected:
    gui::IPokerDialog& panelDialog() override { return *this; }
    gui::IPokerPanel& panelItself() override { return *this; }
};

template <class Logic, class TOffer>
Logic* makeOfferPanel(gui::ITableDialogBase* window, ITableDialog* poker, const TOffer& offer, bool ownOffer) {
    switch (tableWindowKind(window)) {
        case 0:
            return new COfferPanelImpl<gui::CWidgetPokerPanel, Logic>(window, poker, offer, ownOffer);
        case 1:
            return new COfferPanelImpl<gui::CQuickPokerPanel, Logic>(window, poker, offer, ownOffer);
        default:
            return nullptr;
    }
}

}  // namespace

// --- the offer panels' common part ----------------------------------------------------------------

IOfferPanel::IOfferPanel(gui::ITableDialogBase* window, ITableDialog* poker, bool ownOffer)
    : m_tableWindow(window), m_poker(poker), m_ownOffer(ownOffer) {}

IOfferPanel::~IOfferPanel() = default;

void IOfferPanel::makeControls(scl::WindowingSubsystem backEnd) {
    m_stTextBg.reset(scl::IStatic::createInstance(backEnd));
    m_stMessage.reset(scl::IStatic::createInstance(backEnd));
    m_stTimer.reset(scl::IStatic::createInstance(backEnd));
    for (EButton id : {kAcceptButtonId, kDeclineButtonId, kMoreButtonId, kCloseButtonId})
        m_buttons[id].reset(scl::IButton::createInstance(backEnd, this, false, false));
    m_timer = makeCountdownTimer(m_secondsLeft, [this] { tick(); });
}

scl::IButton* IOfferPanel::panelButton(EButton id) const {
    const auto it = m_buttons.find(id);
    return it != m_buttons.end() ? it->second.get() : nullptr;
}

CStringUtf8 IOfferPanel::text(const char* key) const {
    gui::IPokerDialog* window = tableWindowDialog(m_tableWindow);
    return window != nullptr ? window->getText(CStringUtf8(key)) : CStringUtf8(key);
}

void IOfferPanel::loadOfferControls(gui::CResLoader& loader, const CStringUtf8& path) {
    gui::IPokerDialog& dialog = panelDialog();
    auto* parent = dynamic_cast<scl::IWindow*>(&dialog);
    loader.loadStatic(parent, static_cast<std::uint32_t>(-1), path + "/st_message", 0, message(), m_stMessage.get());
    if (loader.hasNode(path + "/st_timer"))
        loader.loadStatic(parent, static_cast<std::uint32_t>(-1), path + "/st_timer", 0, CStringUtf8(),
                          m_stTimer.get());
    const auto nodeOf = [](EButton id) {
        switch (id) {
            case kAcceptButtonId: return "/btn_accept";
            case kDeclineButtonId: return "/btn_decline";
            case kMoreButtonId: return "/btn_more";
            case kCloseButtonId: break;
        }
        return "/btn_close";
    };
    for (const auto& button : panelButtons())
        loader.loadButton(parent, static_cast<std::uint32_t>(button.first), path + nodeOf(button.first), 11,
                          text(button.second), m_buttons[button.first].get());
    refreshTexts();
}

void IOfferPanel::refreshTexts() {
    if (isOfferControlBound(scl::WIN(m_stMessage.get()))) scl::WIN(m_stMessage.get())->setText(message());
    if (isOfferControlBound(scl::WIN(m_stTimer.get())))
        scl::WIN(m_stTimer.get())
            ->setText(tvl::base::formatArg(text("dlg.insurance-panel.seconds-left"),
                                           static_cast<std::uint64_t>(m_secondsLeft)));
}

void IOfferPanel::restartCountdown(std::uint32_t seconds) {
    startCountdownTimer(*m_timer, m_secondsLeft, seconds);
    refreshTexts();
}

// A second of the countdown has gone.
void IOfferPanel::tick() {
    refreshTexts();
    if (m_secondsLeft > 0) return;
    // Time is up: the server takes the offer as declined. The panel goes
    // after the timer's signal has returned.
    gui::IPokerPanel* panel = &panelItself();
    panelDialog().invokeLater([panel] { panel->closePanel(0); }, true);
}

void IOfferPanel::buttonClicked(scl::IButton* button) {
    if (button == nullptr) return;
    const int id = scl::WIN(button)->getCtrlId();
    for (const auto& entry : m_buttons) {
        if (entry.second.get() != button) continue;
        m_timer->stop();
        answer(static_cast<EButton>(id));
        panelItself().closePanel(0);
        return;
    }
}

void IOfferPanel::sendPlayerCommand(std::int32_t command) const {
    gui::CGameDataHelper* helper = m_poker != nullptr ? m_poker->dataHelper() : nullptr;
    gui::IPokerDialog* window = tableWindowDialog(m_tableWindow);
    if (helper == nullptr || window == nullptr || window->dataModelPtr() == nullptr) return;
    window->dataModelPtr()->requestPlayerGameCommand(helper->tableInfo().tableId, helper->m_playerEntryIdx, command,
                                                     static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(window)));
}

// --- insurance ----------------------------------------------------------------------------------

IInsuranceMiniPanel* IInsuranceMiniPanel::create(gui::ITableDialogBase* window, ITableDialog* poker,
                                                 const Poker::CInsuranceOffer& offer, bool ownOffer) {
    return makeOfferPanel<IInsuranceMiniPanel>(window, poker, offer, ownOffer);
}

IInsuranceFullPanel* IInsuranceFullPanel::create(gui::ITableDialogBase* window, ITableDialog* poker,
                                                 const Poker::CInsuranceOffer& offer, bool ownOffer) {
    return makeOfferPanel<IInsuranceFullPanel>(window, poker, offer, ownOffer);
}

IInsuranceMiniPanel::IInsuranceMiniPanel(gui::ITableDialogBase* window, ITableDialog* poker,
                                         const Poker::CInsuranceOffer& offer, bool ownOffer)
    : IOfferPanel(window, poker, ownOffer), m_offer(offer) {}

void IInsuranceMiniPanel::setOffer(const Poker::CInsuranceOffer& offer) {
    m_offer = offer;
    refreshTexts();
}

std::vector<std::pair<IOfferPanel::EButton, const char*>> IInsuranceMiniPanel::panelButtons() const {
    return {{kAcceptButtonId, "dlg.insurance-panel.btn-buy"},
            {kDeclineButtonId, "dlg.insurance-panel.btn-decline"},
            {kMoreButtonId, "dlg.insurance-panel.btn-more"}};
}

CStringUtf8 IInsuranceMiniPanel::message() const {
    return tvl::base::formatArg(text("dlg.insurance-panel.message"), fundsOf(m_poker, m_offer.bet),
                                fundsOf(m_poker, m_offer.pot), static_cast<std::uint64_t>(m_offer.outs.size()));
}

void IInsuranceMiniPanel::answer(EButton id) {
    if (id == kMoreButtonId) {
        // The full panel takes over with what was chosen so far.
        ITableDialog* poker = m_poker;
        const Poker::CInsuranceOffer offer = m_offer;
        const CInsuranceDecision decision = m_decision;
        if (gui::IPokerDialog* window = tableWindowDialog(m_tableWindow))
            window->invokeLater([poker, offer, decision] { poker->showInsurancePanel(offer, true, decision); }, true);
        return;
    }
    if (!m_ownOffer || (id != kAcceptButtonId && id != kDeclineButtonId)) return;
    gui::CGameDataHelper* helper = m_poker != nullptr ? m_poker->dataHelper() : nullptr;
    gui::IPokerDialog* window = tableWindowDialog(m_tableWindow);
    if (helper == nullptr || window == nullptr || window->dataModelPtr() == nullptr) return;
    m_decision.made = true;
    m_decision.amount = id == kAcceptButtonId ? m_offer.bet : 0;
    window->dataModelPtr()->requestInsuranceDecision(
        helper->tableInfo().tableId, static_cast<std::uint32_t>(m_offer.potIdx), m_decision.amount,
        m_decision.subAmount, outsOf(m_offer.outs), static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(window)));
}

std::vector<std::pair<IOfferPanel::EButton, const char*>> IInsuranceFullPanel::panelButtons() const {
    if (!m_ownOffer) return {{kCloseButtonId, "dlg.insurance-panel.btn-close"}};
    return {{kAcceptButtonId, "dlg.insurance-panel.btn-buy"}, {kDeclineButtonId, "dlg.insurance-panel.btn-decline"}};
}

CStringUtf8 IInsuranceFullPanel::message() const {
    CStringUtf8 body = m_ownOffer
                           ? tvl::base::formatArg(text("dlg.insurance-panel.full-message"),
                                                  fundsOf(m_poker, m_offer.pot),
                                                  static_cast<std::uint64_t>(m_offer.outs.size()),
                                                  fundsOf(m_poker, m_offer.bet))
                           : tvl::base::formatArg(text("dlg.insurance-panel.other-message"),
                                                  static_cast<std::uint64_t>(m_offer.favSeatIdx + 1),
                                                  fundsOf(m_poker, m_offer.pot));
    for (const Poker::COfferSeatInfo& seat : m_offer.seats)
        body = body + "\n" +
               tvl::base::formatArg(text("dlg.insurance-panel.seat-chance"), static_cast<std::uint64_t>(seat.idx + 1),
                                    static_cast<std::uint64_t>(std::lround(seat.win * 100.0f)));
    return body;
}

// --- run it twice -------------------------------------------------------------------------------

IRunItTwicePanel* IRunItTwicePanel::create(gui::ITableDialogBase* window, ITableDialog* poker,
                                           const Poker::CRunItTwiceOffer& offer, bool ownOffer) {
    return makeOfferPanel<IRunItTwicePanel>(window, poker, offer, ownOffer);
}

IRunItTwicePanel::IRunItTwicePanel(gui::ITableDialogBase* window, ITableDialog* poker,
                                   const Poker::CRunItTwiceOffer& offer, bool ownOffer)
    : IOfferPanel(window, poker, ownOffer), m_offer(offer) {}

std::vector<std::pair<IOfferPanel::EButton, const char*>> IRunItTwicePanel::panelButtons() const {
    if (!m_ownOffer) return {{kCloseButtonId, "dlg.insurance-panel.btn-close"}};
    return {{kAcceptButtonId, "dlg.run-it-twice-panel.btn-yes"}, {kDeclineButtonId, "dlg.run-it-twice-panel.btn-no"}};
}

CStringUtf8 IRunItTwicePanel::message() const {
    return tvl::base::formatArg(text("dlg.run-it-twice-panel.message"), fundsOf(m_poker, m_offer.pot),
                                static_cast<std::uint64_t>(m_offer.outs.size()));
}

void IRunItTwicePanel::answer(EButton id) {
    if (!m_ownOffer) return;
    if (id == kAcceptButtonId) sendPlayerCommand(ITableDialog::kCommandRunItTwiceOn);
    if (id == kDeclineButtonId) sendPlayerCommand(ITableDialog::kCommandRunItTwiceOff);
}

// --- insurance status -----------------------------------------------------------------------------

namespace {

template <class PanelBase>
class CInsuranceStatusPanelImpl : public PanelBase, public IInsuranceStatusPanel {
public:
    explicit CInsuranceStatusPanelImpl(gui::ITableDialogBase* window)
        : PanelBase(tableWindowDialog(window)->dataModelPtr(), tableWindowDialog(window)->pumpPtr(),
                    tableWindowHolder(window), false),
          IInsuranceStatusPanel(window) {
        makeControls(PanelBase::backEnd());
    }
    ~CInsuranceStatusPanelImpl() override {
        m_timer.reset();
        m_stList.reset();
    }
    CStringUtf8 getWindowTitle() const override {
        return this->getText(CStringUtf8("dlg.insurance-status-panel.caption"));
    }
    CStringUtf8 getFormNodeName() const override {
        const std::uint32_t orientation = m_tableWindow != nullptr ? m_tableWindow->uiOrientation() : 0;
        return tablePanelNodeName(nodeBase().c_str(), getResLoader(), orientation, gui::isXPhone());
    }
    CStringUtf8 getFormNodePath() const override { return getFormNodeName(); }
    gui::CResLoader& getResLoader() const override {
        if (gui::IPokerDialog* window = tableWindowDialog(m_tableWindow)) return window->getResLoader();
        return PanelBase::getResLoader();
    }
    CStringsBundle& getTextTable() const override {
        if (gui::IPokerDialog* window = tableWindowDialog(m_tableWindow)) return window->getTextTable();
        return PanelBase::getTextTable();
    }
    void LoadSkin() override {
        PanelBase::LoadSkin();
        getResLoader().loadStatic(this, static_cast<std::uint32_t>(-1), getFormNodePath() + "/st_list", 0,
                                  CStringUtf8(), m_stList.get());
        refresh();
    }
    void formMouseDown(const QPoint&, bool, bool) override {}
    gui::IPokerPanel& panelItself() override { return *this; }
};

}  // namespace

IInsuranceStatusPanel* IInsuranceStatusPanel::create(gui::ITableDialogBase* window) {
    switch (tableWindowKind(window)) {
        case 0:
            return new CInsuranceStatusPanelImpl<gui::CWidgetPokerPanel>(window);
        case 1:
            return new CInsuranceStatusPanelImpl<gui::CQuickPokerPanel>(window);
        default:
            return nullptr;
    }
}

IInsuranceStatusPanel::IInsuranceStatusPanel(gui::ITableDialogBase* window) : m_tableWindow(window) {}

IInsuranceStatusPanel::~IInsuranceStatusPanel() = default;

void IInsuranceStatusPanel::makeControls(scl::WindowingSubsystem backEnd) {
    m_stList.reset(scl::IStatic::createInstance(backEnd));
    m_timer = makeCountdownTimer(m_secondsLeft, [this] { refresh(); });
}

CStringUtf8 IInsuranceStatusPanel::text(const char* key) const {
    gui::IPokerDialog* window = tableWindowDialog(m_tableWindow);
    return window != nullptr ? window->getText(CStringUtf8(key)) : CStringUtf8(key);
}

void IInsuranceStatusPanel::clearRows() {
    m_rows.clear();
    refresh();
}

void IInsuranceStatusPanel::addRow(const CStringUtf8& name, std::uint32_t insuranceState) {
    m_rows.emplace_back(name, insuranceState);
    refresh();
}

void IInsuranceStatusPanel::startCountdown(std::int32_t seconds) {
    startCountdownTimer(*m_timer, m_secondsLeft, seconds);
    refresh();
}

void IInsuranceStatusPanel::stopCountdown() {
    m_timer->stop();
    m_secondsLeft = -1;
    refresh();
}

bool IInsuranceStatusPanel::isCountingDown() const { return m_timer->isActive(); }

void IInsuranceStatusPanel::refresh() {
    scl::IWindow* list = scl::WIN(m_stList.get());
    if (!isOfferControlBound(list)) return;
    CStringUtf8 body;
    for (const auto& row : m_rows)
        body = body + tvl::base::formatArg(text("dlg.insurance-status-panel.row"), row.first,
                                           static_cast<std::uint64_t>(row.second)) +
               "\n";
    if (m_timer->isActive())
        body = body + tvl::base::formatArg(text("dlg.insurance-status-panel.countdown"),
                                           static_cast<std::uint64_t>(m_secondsLeft));
    list->setText(body);
}

// --- the window's side --------------------------------------------------------------------------

namespace {

using EOfferChildPanel = ITableDialogCommon::EChildPanel;

// Takes the first entry of the kind out of the window's child panels; the
// panel itself stays (it closes on its own).
template <class TPanel>
void forgetFirst(ITableDialogCommon& common) {
    auto& list = common.m_childPanelList;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (dynamic_cast<TPanel*>(it->panel) != nullptr) {
            list.erase(it);
            return;
        }
}

template <class TPanel>
TPanel* findFirst(const ITableDialogCommon& common) {
    for (const auto& entry : common.m_childPanelList)
        if (auto* panel = dynamic_cast<TPanel*>(entry.panel)) return panel;
    return nullptr;
}

constexpr std::int32_t kInsurancePause = 'I';
constexpr std::int32_t kNoPause = 'N';

}  // namespace

bool ITableDialog::isOfferPanel(gui::IPokerPanel* panel) { return dynamic_cast<IOfferPanel*>(panel) != nullptr; }

void ITableDialog::forgetOfferPanel(gui::IPokerDialog* dialog) {
    auto* panel = dynamic_cast<gui::IPokerPanel*>(dialog);
    if (panel == nullptr) return;
    // Any closing panel: the list never keeps a panel that is gone.
    m_common.forgetChildPanel(panel);
    if (m_insuranceStatusPanel != nullptr && &m_insuranceStatusPanel->panelItself() == panel)
        m_insuranceStatusPanel = nullptr;
}

IInsuranceMiniPanel* ITableDialog::openInsurancePanel() const { return findFirst<IInsuranceMiniPanel>(m_common); }

IRunItTwicePanel* ITableDialog::openRunItTwicePanel() const { return findFirst<IRunItTwicePanel>(m_common); }

bool ITableDialog::seatOfClient(std::uint64_t seat) const {
    const CClientGameState* state = gameState();
    return state != nullptr && state->clientIdx != 255 && state->clientIdx == seat;
}

bool ITableDialog::showInsurancePanel(const Poker::CInsuranceOffer& offer, bool full,
                                      const CInsuranceDecision& decision) {
    forgetFirst<IInsuranceMiniPanel>(m_common);
    gui::CResLoader& loader = m_dialog.getResLoader();
    const std::uint32_t orientation = m_base.uiOrientation();
    const bool own = seatOfClient(offer.favSeatIdx);
    const bool mini = own && !full &&
                      loader.hasNode(tablePanelNodeName(IInsuranceMiniPanel::nodeBase(false).c_str(), loader,
                                                        orientation, gui::isXPhone()));
    if (!loader.hasNode(tablePanelNodeName(IInsuranceMiniPanel::nodeBase(true).c_str(), loader, orientation,
                                           gui::isXPhone())))
        return false;
    if (!m_dialog.hasWindow()) return false;
    gui::ITableDialogBase* window = &m_base;
    gui::IPokerPanel* panel = m_dialog.createPanel(
        m_dialog.dialogWindow(),
        [window, this, &offer, own, mini, &decision]() -> gui::IPokerPanel* {
            IInsuranceMiniPanel* created = mini ? IInsuranceMiniPanel::create(window, this, offer, own)
                                                : IInsuranceFullPanel::create(window, this, offer, own);
            if (created == nullptr) return nullptr;
            created->setDecision(decision);
            return dynamic_cast<gui::IPokerPanel*>(created);
        },
        true, true);
    if (panel == nullptr) return false;
    m_common.m_childPanelList.push_back({EOfferChildPanel::other, panel});
    if (auto* shown = dynamic_cast<IOfferPanel*>(panel)) shown->restartCountdown(offer.timeout);
    panel->showPanel();
    return true;
}

bool ITableDialog::showRunItTwicePanel(const Poker::CRunItTwiceOffer& offer) {
    forgetFirst<IRunItTwicePanel>(m_common);
    gui::CResLoader& loader = m_dialog.getResLoader();
    if (!loader.hasNode(tablePanelNodeName(IRunItTwicePanel::nodeBase().c_str(), loader, m_base.uiOrientation(),
                                           gui::isXPhone())))
        return false;
    if (!m_dialog.hasWindow()) return false;
    gui::ITableDialogBase* window = &m_base;
    const bool own = seatOfClient(offer.favSeatIdx);
    gui::IPokerPanel* panel = m_dialog.createPanel(
        m_dialog.dialogWindow(),
        [window, this, &offer, own]() -> gui::IPokerPanel* {
            return dynamic_cast<gui::IPokerPanel*>(IRunItTwicePanel::create(window, this, offer, own));
        },
        true, true);
    if (panel == nullptr) return false;
    m_common.m_childPanelList.push_back({EOfferChildPanel::other, panel});
    if (auto* shown = dynamic_cast<IOfferPanel*>(panel)) shown->restartCountdown(offer.timeout);
    panel->showPanel();
    return true;
}

void ITableDialog::onInsuranceOfferMessage(const Poker::CMessage& message) {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || cdm::fieldValue<unsigned int>(message, "tableId") != helper->tableInfo().tableId) return;
    const Poker::CInsuranceOffer offer = cdm::recordField<Poker::CInsuranceOffer>(message, "offer");
    if (IInsuranceMiniPanel* open = openInsurancePanel()) {
        // The newer offer replaces the one shown, and its time counts.
        open->setOffer(offer);
        open->restartCountdown(offer.timeout);
        return;
    }
    if (showInsurancePanel(offer, false, CInsuranceDecision())) {
        m_common.bringWindowToFront();
    } else if (seatOfClient(offer.favSeatIdx)) {
        // Not left unanswered: the client's own offer is declined.
        if (cdm::CClientDataModel* model = m_dialog.dataModelPtr())
            model->requestInsuranceDecision(helper->tableInfo().tableId, static_cast<std::uint32_t>(offer.potIdx), 0, 0,
                                            outsOf(offer.outs),
                                            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&m_dialog)));
    }
    m_base.CheckAnimationNeeded(false);
}

void ITableDialog::onRunItTwiceOfferMessage(const Poker::CMessage& message) {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || cdm::fieldValue<unsigned int>(message, "tableId") != helper->tableInfo().tableId) return;
    const Poker::CRunItTwiceOffer offer = cdm::recordField<Poker::CRunItTwiceOffer>(message, "offer");
    if (showRunItTwicePanel(offer)) {
        m_common.bringWindowToFront();
    } else if (seatOfClient(offer.favSeatIdx)) {
        // Refused only for the client's own offer: another player's answer
        // is not the client's to give.
        sendOptionCommand(kCommandRunItTwiceOff);
    }
    m_base.CheckAnimationNeeded(false);
}

void ITableDialog::destroyInsuranceStatusPanel() {
    if (m_insuranceStatusPanel == nullptr) return;
    gui::IPokerPanel* panel = &m_insuranceStatusPanel->panelItself();
    m_insuranceStatusPanel = nullptr;
    gui::destroyPanel(panel);
}

void ITableDialog::loadInsuranceStatusPanel() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || (helper->tableInfo().tableFlags & kTableFlagInsurance) == 0) return;
    destroyInsuranceStatusPanel();
    gui::CResLoader& loader = m_dialog.getResLoader();
    if (!loader.hasNode(tablePanelNodeName(IInsuranceStatusPanel::nodeBase().c_str(), loader, m_base.uiOrientation(),
                                           gui::isXPhone())) ||
        !m_dialog.hasWindow())
        return;
    gui::ITableDialogBase* window = &m_base;
    IInsuranceStatusPanel* created = nullptr;
    m_dialog.createPanel(
        m_dialog.dialogWindow(),
        [window, &created]() -> gui::IPokerPanel* {
            created = IInsuranceStatusPanel::create(window);
            return IInsuranceStatusPanel::asPanel(created);
        },
        true, true);
    m_insuranceStatusPanel = created;
    if (m_insuranceStatusPanel != nullptr && m_insuranceStatusPanel->panelItself().hasWindow())
        m_insuranceStatusPanel->panelItself().dialogWindow()->show(false);
}

void ITableDialog::updateInsuranceStatusPanel() {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr || m_insuranceStatusPanel == nullptr ||
        (helper->tableInfo().tableFlags & kTableFlagInsurance) == 0)
        return;
    gui::IPokerPanel& panel = m_insuranceStatusPanel->panelItself();
    if (!panel.hasWindow()) return;
    std::vector<std::size_t> insured;
    for (std::size_t i = 0; i < state->seats.size(); ++i)
        if (i != state->clientIdx && state->seats[i].getInsuranceState() != 0) insured.push_back(i);
    const bool clientUninsured = state->clientIdx < state->seats.size() &&
                                 state->seats[state->clientIdx].getInsuranceState() == 0;
    const bool shown = state->tableState == 1 && !insured.empty() &&
                       (state->tablePauseType == kInsurancePause || (state->tablePauseType == kNoPause && clientUninsured));
    scl::IWindow* window = panel.dialogWindow();
    window->show(shown);
    if (state->tablePauseType == kInsurancePause && shown)
        m_insuranceStatusPanel->startCountdown(state->pausedSec);
    else
        m_insuranceStatusPanel->stopCountdown();
    if (insured.empty()) return;
    m_insuranceStatusPanel->clearRows();
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    for (std::size_t i : insured) {
        const Poker::CClientSeat& seat = state->seats[i];
        const CStringUtf8 name = model != nullptr ? model->chooseDisplayName(seat.nick, seat.displayName) : seat.nick;
        m_insuranceStatusPanel->addRow(name, seat.getInsuranceState());
    }
}

}  // namespace forms
}  // namespace Poker
