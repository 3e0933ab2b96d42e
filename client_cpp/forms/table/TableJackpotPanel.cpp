#include "forms/table/TableJackpotPanel.h"

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TablePanelSupport.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "gui/table/GameDataHelper.h"
#include "utils/PokerFormatter.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

struct SJackpotKind {
    std::uint32_t kind;
    const char* nameKey;
    std::int64_t cdm::CLobbyState::*amount;
};

// The kinds a table can take part in, with the lobby's figure of each.
const SJackpotKind kJackpotKinds[] = {
    {0, "dlg.jackpot-container-panel.bad-beat", &cdm::CLobbyState::badBeatJackpot},
    {1, "dlg.jackpot-container-panel.board", &cdm::CLobbyState::monteCarloBoardJackpot},
    {2, "dlg.jackpot-container-panel.board-all-in-or-fold", &cdm::CLobbyState::monteCarloBoardJackpotAllInOrFold},
    {3, "dlg.jackpot-container-panel.smart", &cdm::CLobbyState::smartJackpot},
};

const SJackpotKind* findKind(std::uint32_t kind) {
    for (const SJackpotKind& row : kJackpotKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

constexpr std::uint32_t kBoardFlag = 0x800;
constexpr std::uint32_t kAllInOrFoldFlag = 0x400;
constexpr std::uint32_t kSmartFlag = 0x1000;
constexpr std::uint32_t kJackpotMask = 0x5001808;

template <class PanelBase>
class CJackPotContainerPanelImpl : public PanelBase, public IJackPotContainerPanel {
public:
    CJackPotContainerPanelImpl(cdm::CClientDataModel* model, cc::CNotificationPump* pump, const CStringUtf8& nodePath,
                               gui::CGameDataHelper* helper, std::vector<std::uint32_t> kinds,
                               gui::ITableDialogBase* window)
        : PanelBase(model, pump, tableWindowHolder(window), false),
          IJackPotContainerPanel(model, nodePath, helper, std::move(kinds), window) {
        makeControls(PanelBase::backEnd());
    }
    ~CJackPotContainerPanelImpl() override { m_rows.clear(); }
    CJackPotContainerPanelImpl(const CJackPotContainerPanelImpl&) = delete;
    CJackPotContainerPanelImpl& operator=(const CJackPotContainerPanelImpl&) = delete;

    CStringUtf8 getWindowTitle() const override {
        return this->getText(CStringUtf8("dlg.jackpot-container-panel.caption"));
    }
    CStringUtf8 getFormNodeName() const override { return m_nodePath; }
    CStringUtf8 getFormNodePath() const override { return m_nodePath; }
    gui::CResLoader& getResLoader() const override {
        if (gui::IPokerDialog* window = tableWindowDialog(m_window)) return window->getResLoader();
        return PanelBase::getResLoader();
    }
    CStringsBundle& getTextTable() const override {
        if (gui::IPokerDialog* window = tableWindowDialog(m_window)) return window->getTextTable();
        return PanelBase::getTextTable();
    }
    void LoadSkin() override {
        PanelBase::LoadSkin();
        gui::CResLoader& loader = getResLoader();
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            const CStringUtf8 path = m_nodePath + "/st_jackpot" + CStringUtf8(std::to_string(i + 1).c_str());
            if (loader.hasNode(path))
                loader.loadStatic(this, static_cast<std::uint32_t>(-1), path, 0, CStringUtf8(), m_rows[i].get());
        }
        refresh();
    }
    // The amounts follow the lobby's figures.
    void onNotification(const cdm::CNotification* notification) override {
        if (notification == nullptr || !this->hasWindow()) return;
        if (notification->getKind() == cdm::ntLobbyStateUpdated) refresh();
        if (this->hasWindow()) PanelBase::onNotification(notification);
    }
    // A display: a press on it closes nothing.
    void formMouseDown(const QPoint&, bool, bool) override {}
    gui::IPokerPanel& panelItself() override { return *this; }

protected:
    CStringUtf8 text(const char* key) const override { return this->getText(CStringUtf8(key)); }
};

}  // namespace

std::vector<std::uint32_t> tableJackpotKinds(std::uint32_t tableFlags) {
    std::vector<std::uint32_t> kinds;
    if ((tableFlags & kTableFlagBadBeatJackpot) != 0) kinds.push_back(0);
    if ((tableFlags & kBoardFlag) != 0) kinds.push_back((tableFlags & kAllInOrFoldFlag) != 0 ? 2 : 1);
    if ((tableFlags & kSmartFlag) != 0) kinds.push_back(3);
    return kinds;
}

bool hasTableJackpot(std::uint32_t tournamentId, std::uint32_t tableFlags) {
    return tournamentId == 0 && (tableFlags & kJackpotMask) != 0;
}

std::int64_t jackpotAmount(const cdm::CLobbyState& figures, std::uint32_t kind) {
    const SJackpotKind* row = findKind(kind);
    return row != nullptr ? figures.*(row->amount) : 0;
}

IJackPotContainerPanel* IJackPotContainerPanel::create(int uiKind, cdm::CClientDataModel* model,
                                                       cc::CNotificationPump* pump, const CStringUtf8& nodePath,
                                                       gui::CGameDataHelper* helper, std::vector<std::uint32_t> kinds,
                                                       gui::ITableDialogBase* window) {
    switch (uiKind) {
        case 0:
            return new CJackPotContainerPanelImpl<gui::CWidgetPokerPanel>(model, pump, nodePath, helper,
                                                                         std::move(kinds), window);
        case 1:
            return new CJackPotContainerPanelImpl<gui::CQuickPokerPanel>(model, pump, nodePath, helper,
                                                                        std::move(kinds), window);
        default:
            return nullptr;
    }
}

IJackPotContainerPanel::IJackPotContainerPanel(cdm::CClientDataModel* model, CStringUtf8 nodePath,
                                               gui::CGameDataHelper* helper, std::vector<std::uint32_t> kinds,
                                               gui::ITableDialogBase* window)
    : m_model(model), m_nodePath(std::move(nodePath)), m_helper(helper), m_kinds(std::move(kinds)), m_window(window) {}

IJackPotContainerPanel::~IJackPotContainerPanel() = default;

void IJackPotContainerPanel::makeControls(scl::WindowingSubsystem backEnd) {
    for (std::size_t i = 0; i < kRows; ++i) m_rows.emplace_back(scl::IStatic::createInstance(backEnd));
}

scl::IStatic* IJackPotContainerPanel::row(std::size_t index) const {
    return index < m_rows.size() ? m_rows[index].get() : nullptr;
}

void IJackPotContainerPanel::refresh() {
    const cdm::CLobbyState figures = m_model != nullptr ? m_model->credentials().getLobbyState() : cdm::CLobbyState();
    const std::int32_t moneyType = m_helper != nullptr ? m_helper->tableInfo().MT : 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        scl::IWindow* window = scl::WIN(m_rows[i].get());
        if (window == nullptr || !window->isWindow()) continue;
        const SJackpotKind* kind = i < m_kinds.size() ? findKind(m_kinds[i]) : nullptr;
        window->show(kind != nullptr);
        if (kind == nullptr) continue;
        window->setText(tvl::base::formatArg(text("dlg.jackpot-container-panel.row"), text(kind->nameKey),
                                             PokerFormatter::formatMoney(figures.*(kind->amount), moneyType)));
    }
}

// --- the table window's side --------------------------------------------------------------------

gui::IPokerPanel* ITableDialog::createJackpotContainerPanel() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return nullptr;
    IJackPotContainerPanel* panel = IJackPotContainerPanel::create(
        tableWindowKind(&m_base), m_dialog.dataModelPtr(), m_dialog.pumpPtr(),
        m_dialog.getFormNodePath() + IJackPotContainerPanel::kNodeName, helper,
        tableJackpotKinds(helper->tableInfo().tableFlags), &m_base);
    if (panel == nullptr) return nullptr;
    gui::IPokerPanel* made = &panel->panelItself();
    // A skin without the node has no container: nothing is reported, the
    // statics may stand in.
    if (!made->getResLoader().hasNode(made->getFormNodeName())) {
        delete made;
        return nullptr;
    }
    return made;
}

void ITableDialog::destroyJackpotContainerPanel() {
    if (m_jackpotContainerPanel == nullptr) return;
    gui::IPokerPanel* panel = &m_jackpotContainerPanel->panelItself();
    m_jackpotContainerPanel = nullptr;
    gui::destroyPanel(panel);
}

void ITableDialog::loadJackpotDisplays() {
    destroyJackpotContainerPanel();
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || !m_dialog.hasWindow()) return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    if (!hasTableJackpot(table.tour, table.tableFlags)) return;
    IJackPotContainerPanel* created = nullptr;
    gui::IPokerPanel* panel = m_dialog.createPanel(
        m_dialog.dialogWindow(),
        [this, &created]() -> gui::IPokerPanel* {
            gui::IPokerPanel* made = createJackpotContainerPanel();
            created = dynamic_cast<IJackPotContainerPanel*>(made);
            return made;
        },
        false, true);
    m_jackpotContainerPanel = panel != nullptr ? created : nullptr;
    // A display on the table: shown in its place, without sliding in.
    if (m_jackpotContainerPanel != nullptr && panel->hasWindow()) {
        panel->dialogWindow()->show(true);
        panel->dialogWindow()->raise();
    }
}

void ITableDialog::forgetJackpotPanel(gui::IPokerDialog* dialog) {
    if (m_jackpotContainerPanel != nullptr && dialog == &m_jackpotContainerPanel->panelItself())
        m_jackpotContainerPanel = nullptr;
}

}  // namespace forms
}  // namespace Poker
