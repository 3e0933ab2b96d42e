#include "forms/table/TableChineseResultsPanel.h"

#include <exception>
#include <string>

#include "cdm/ClientDataModel.h"
#include "common/config/GameTypeLists.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "scl/ui/iwindow.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

void setResultText(scl::CTouchedListViewCellData& data, const char* name, const CStringUtf8& text,
                   const std::uint32_t* colour = nullptr) {
    scl::CTouchedListViewCellDataItem* item = data.findItem(CStringUtf8(name));
    if (item == nullptr) return;
    item->m_text = text;
    if (colour != nullptr) item->m_textColor = *colour;
}

// The table skin of the helper's table, the Chinese-poker skin when the
// table has one.
gui::CTableSkinsManager* resultsSkin(const gui::CGameDataHelperBase* helper) {
    if (helper == nullptr) return nullptr;
    const std::uint32_t tableId = helper->tableInfo().tableId;
    gui::CTableSkinsManager* chinese = gui::CClientTableSkinsManager::chineseInstance().getSkinsManager(tableId);
    if (chinese != nullptr && chinese->m_resLoader.hasDocument()) return chinese;
    gui::CTableSkinsManager* skin = gui::CClientTableSkinsManager::instance().getSkinsManager(tableId);
    return skin != nullptr && skin->m_resLoader.hasDocument() ? skin : nullptr;
}

}  // namespace

ITableChineseHandsResultsPanel* ITableChineseHandsResultsPanel::create(gui::IPokerDialog* parent,
                                                                       gui::CGameDataHelperBase* gameDataHelper) {
    auto* window = dynamic_cast<scl::IWindow*>(parent);
    if (window == nullptr) return nullptr;
    switch (window->windowingSubsystem()) {
    case scl::WindowingSubsystem::wsWidgets:
        return new CTableChineseHandsResultsPanelImpl<gui::CWidgetPokerPanel>(parent, gameDataHelper);
    case scl::WindowingSubsystem::wsQuick:
        return new CTableChineseHandsResultsPanelImpl<gui::CQuickPokerPanel>(parent, gameDataHelper);
    default:
        return nullptr;
    }
}

ITableChineseHandsResultsPanel::ITableChineseHandsResultsPanel(gui::CGameDataHelperBase* gameDataHelper)
    : m_gameDataHelper(gameDataHelper) {}

ITableChineseHandsResultsPanel::~ITableChineseHandsResultsPanel() = default;

const CClientGameState* ITableChineseHandsResultsPanel::gameState() const {
    if (m_gameDataHelper == nullptr) return nullptr;
    return dynamic_cast<const CClientGameState*>(&m_gameDataHelper->drawingState());
}

std::int64_t ITableChineseHandsResultsPanel::dealtSeat(const CClientGameState& state, std::int64_t p) const {
    if (p < 0) return -1;
    std::int64_t found = 0;
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        if ((state.seats[i].status & SEAT_DEALT) == 0) continue;
        if (found++ == p) return static_cast<std::int64_t>(i);
    }
    return -1;
}

int ITableChineseHandsResultsPanel::listViewColumnCount(scl::ITouchedListView*) {
    const CClientGameState* state = gameState();
    if (state == nullptr) return m_expanded ? 1 : 0;
    int players = 0;
    for (const CClientSeat& seat : state->seats)
        if ((seat.status & SEAT_DEALT) != 0) ++players;
    return players + (m_expanded ? 1 : 0);
}

int ITableChineseHandsResultsPanel::listViewCellCount(scl::ITouchedListView* list) {
    const CClientGameState* state = gameState();
    if (state == nullptr || isPanelHidden()) return 0;
    const int columns = listViewColumnCount(list);
    if (!m_expanded) return columns;
    const std::int64_t hand = static_cast<std::int64_t>(state->chineseBatchCurrent);
    const std::int64_t finished = hand != 0 && state->tableState < 3 ? hand - 1 : hand;
    return columns * static_cast<int>(finished);
}

void ITableChineseHandsResultsPanel::listViewCellData(scl::ITouchedListView*, int row, int column, bool,
                                                      scl::CTouchedListViewCellData& data) {
    const CClientGameState* state = gameState();
    if (state == nullptr) return;
    const std::int64_t hand = static_cast<std::int64_t>(state->chineseBatchCurrent);
    std::int64_t k = row;
    if (!m_expanded) {
        k = hand - 1;
        if (k > 0) k = state->tableState < 3 ? hand - 2 : hand - 1;
    }
    const CChineseHandResults results = state->getHandResults(static_cast<std::int32_t>(k + 1));
    if (m_expanded && column == 0) {
        setResultText(data, "leftText", tvl::base::formatArg(CStringUtf8("%1"), results.handNumber));
        return;
    }
    if (k <= 0 && k + 1 >= hand && state->tableState <= 2) {
        setResultText(data, "leftText", panelDialog().getText(CStringUtf8("common-string.none-value")));
        return;
    }
    const std::int64_t seat = dealtSeat(*state, m_expanded ? column - 1 : column);
    const std::int32_t points =
        seat >= 0 ? results.getPoints(state->seats[static_cast<std::size_t>(seat)].playerId) : 0;
    const CStringUtf8 text = tvl::base::formatArg(CStringUtf8(points >= 0 ? "+%1" : "%1"), points);
    if (points > 0)
        setResultText(data, "leftText", text, &m_positiveColor);
    else if (points < 0)
        setResultText(data, "leftText", text, &m_negativeColor);
    else
        setResultText(data, "leftText", text);
}

bool ITableChineseHandsResultsPanel::listViewHasHeader(scl::ITouchedListView*) { return true; }

void ITableChineseHandsResultsPanel::listViewHeaderCellData(scl::ITouchedListView*, int index,
                                                            scl::CTouchedListViewCellData& data) {
    scl::CTouchedListViewCellDataItem* item = data.findItem(CStringUtf8("text"));
    if (item == nullptr) return;
    if (m_expanded && index == 0) {
        item->m_text = panelDialog().getText(CStringUtf8("dlg.table-chinese-hands-results.header.hand-number"));
        return;
    }
    const std::int64_t p = m_expanded ? index - 1 : index;
    const CClientGameState* state = gameState();
    const std::int64_t seat = state != nullptr ? dealtSeat(*state, p) : -1;
    if (seat >= 0) {
        const CClientSeat& record = state->seats[static_cast<std::size_t>(seat)];
        cdm::CClientDataModel* model = panelDialog().dataModelPtr();
        const CStringUtf8 name = model != nullptr ? model->chooseDisplayName(record.nick, record.displayName) : record.nick;
        item->m_text = tvl::base::formatArg(panelDialog().getText(CStringUtf8("dlg.table-chinese-hands-results.header.player")),
                                            name);
    }
    if (item->m_text.empty())
        item->m_text = tvl::base::formatArg(
            panelDialog().getText(CStringUtf8("dlg.table-chinese-hands-results.header.anonimus-player")), p);
}

void ITableChineseHandsResultsPanel::listViewCellClicked(scl::ITouchedListView* list, int, int, const scl::CPoint&) {
    // The grid never keeps a selected row.
    if (list != nullptr) list->setCurrentIndex(-1);
}

void ITableChineseHandsResultsPanel::buttonClicked(scl::IButton* button) {
    if (button == nullptr || scl::WIN(button)->getCtrlId() != kExpandButtonId) return;
    panelDialog().invokeLater([this] { toggleExpanded(); }, true);
}

void ITableChineseHandsResultsPanel::reloadResults() {
    if (m_resultsList && scl::WIN(m_resultsList.get())->isWindow()) m_resultsList->reloadData(-1);
}

template <class PanelBase>
CTableChineseHandsResultsPanelImpl<PanelBase>::CTableChineseHandsResultsPanelImpl(gui::IPokerDialog* parent,
                                                                                    gui::CGameDataHelperBase* gameDataHelper)
    : PanelBase(parent->dataModelPtr(), parent->pumpPtr(), nullptr, false),
      ITableChineseHandsResultsPanel(gameDataHelper),
      m_parent(parent),
      m_orientation(gui::ITableDialogBase::kLandscape) {
    if (auto* table = dynamic_cast<gui::ITableDialogBase*>(parent)) m_orientation = table->uiOrientation();
    m_resultsList.reset(scl::ITouchedListView::createInstance(PanelBase::backEnd(), this, true));

    m_btnExpand.reset(scl::IButton::createInstance(PanelBase::backEnd(), this, false, false));
}

template <class PanelBase>
CTableChineseHandsResultsPanelImpl<PanelBase>::~CTableChineseHandsResultsPanelImpl() {
    m_btnExpand.reset();
    m_resultsList.reset();
}

template <class PanelBase>
bool CTableChineseHandsResultsPanelImpl<PanelBase>::isPanelHidden() const {
    scl::IWindow* window = this->dialogWindow();
    return window == nullptr || !window->isWindow() || window->isHidden();
}

template <class PanelBase>
CStringUtf8 CTableChineseHandsResultsPanelImpl<PanelBase>::getFormNodeName() const {
    const CStringUtf8 base("/table_chinese_hands_results");
    CStringUtf8 suffix(m_expanded ? "_expanded" : "");
    if (m_gameDataHelper != nullptr && m_gameDataHelper->m_isXPhoneLayout) suffix += "_xphone";
    if (m_orientation == gui::ITableDialogBase::kPortrait && getResLoader().hasNode(base + "_vertical" + suffix))
        return base + "_vertical" + suffix;
    return base + suffix;
}

template <class PanelBase>
gui::CResLoader& CTableChineseHandsResultsPanelImpl<PanelBase>::getResLoader() const {
    if (gui::CTableSkinsManager* skin = resultsSkin(m_gameDataHelper)) return skin->m_resLoader;
    return PanelBase::getResLoader();
}

template <class PanelBase>
CStringsBundle& CTableChineseHandsResultsPanelImpl<PanelBase>::getTextTable() const {
    if (gui::CTableSkinsManager* skin = resultsSkin(m_gameDataHelper)) return skin->m_textTable;
    return PanelBase::getTextTable();
}

template <class PanelBase>
void CTableChineseHandsResultsPanelImpl<PanelBase>::InitDialog() {
    try {
        PanelBase::InitDialog();
    } catch (const std::exception& e) {
        this->HandleInitError(this->getText(CStringUtf8(e.what())), true, false);
    }
}

template <class PanelBase>
void CTableChineseHandsResultsPanelImpl<PanelBase>::LoadSkin() {
    PanelBase::LoadSkin();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getFormNodePath();
    loader.loadListView(this, static_cast<std::uint32_t>(kResultsListId), path + "/results-list", 0, *m_resultsList);
    loader.loadButton(this, static_cast<std::uint32_t>(kExpandButtonId), path + "/btn-expand", 11,
                      this->getText(CStringUtf8(m_expanded ? "dlg.table-chinese-hands-results.btn-collapse"
                                                           : "dlg.table-chinese-hands-results.btn-expand")),
                      m_btnExpand.get());
    const struct {
        const char* node;
        std::uint32_t* colour;
    } colours[] = {{"/positive-points", &m_positiveColor}, {"/negative-points", &m_negativeColor}};
    for (const auto& c : colours) {
        CStringUtf8 text;
        if (loader.hasNode(path + c.node) && loader.readAttribute(path + c.node, CStringUtf8("color"), text))
            *c.colour = gui::CResLoader::parseColor(text);
    }
}

template <class PanelBase>
void CTableChineseHandsResultsPanelImpl<PanelBase>::toggleExpanded() {
    m_expanded = !m_expanded;
    scl::IWindow* window = this->dialogWindow();
    scl::IWindow* parentWindow = window != nullptr ? window->getParent(false) : nullptr;
    gui::CResLoader& loader = getResLoader();
    const bool scale = parentWindow != nullptr && !loader.isScalingNeeded();
    bool scaled = false;
    try {
        if (scale) {
            this->setScalingSizesFor(parentWindow);
            scaled = true;
        }
        if (parentWindow != nullptr) loader.loadControl(parentWindow, static_cast<std::uint32_t>(-1), 0, this);
        if (scaled) {
            this->applyScalingFor(parentWindow);
            scaled = false;
        }
        reloadResults();
    } catch (const std::exception& e) {
        if (scaled) this->applyScalingFor(parentWindow);
        this->HandleInitError(this->getText(CStringUtf8(e.what())), false, false);
    }
}

template class CTableChineseHandsResultsPanelImpl<gui::CWidgetPokerPanel>;
template class CTableChineseHandsResultsPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
