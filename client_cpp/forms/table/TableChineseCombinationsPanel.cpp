#include "forms/table/TableChineseCombinationsPanel.h"

#include <algorithm>
#include <set>

#include "common/game/ClientGameState.h"
#include "common/game/HandSearch.h"
#include "common/game/Seat.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/TableSceneInterfaces.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/Exception.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

constexpr std::int32_t kClassicChinese = 78;

bool isOpenFaceChinese(std::int32_t gameType) {
    switch (gameType) {
        case 70: case 73: case 76: case 77: case 85: return true;
        default: return false;
    }
}

bool liveWindow(scl::IWindow* window) { return window != nullptr && window->isWindow(); }

CStringUtf8 kindText(const char* pattern, int kind) {
    return tvl::base::formatArg(CStringUtf8(pattern), static_cast<std::int64_t>(kind));
}

}  // namespace

bool hasChineseCardsToArrange(const gui::CGameDataHelperBase& helper) {
    const auto game = static_cast<std::int32_t>(helper.gameParams().m_gameType);
    if (game == kClassicChinese) return true;
    if (!isOpenFaceChinese(game)) return false;
    const Poker::CClientGameStateBase& state = helper.drawingState();
    return state.clientIdx < state.seats.size() && (state.seats[state.clientIdx].status & Poker::SEAT_L) != 0;
}

ITableChineseCombinationsPanel* ITableChineseCombinationsPanel::create(gui::IPokerDialog* owner,
                                                                       gui::CGameDataHelper* dataHelper,
                                                                       gui::CTableGraphicsData* graphics,
                                                                       gui::ITableScene* scene) {
    auto* window = dynamic_cast<scl::IWindow*>(owner);
    if (window == nullptr) return nullptr;
    switch (window->windowingSubsystem()) {
        case scl::WindowingSubsystem::wsWidgets:
            return new CTableChineseCombinationsPanelImpl<gui::CWidgetPokerPanel>(owner, dataHelper, graphics, scene);
        case scl::WindowingSubsystem::wsQuick:
            return new CTableChineseCombinationsPanelImpl<gui::CQuickPokerPanel>(owner, dataHelper, graphics, scene);
        default:
            return nullptr;
    }
}

ITableChineseCombinationsPanel::ITableChineseCombinationsPanel(gui::CGameDataHelper* dataHelper,
                                                               gui::CTableGraphicsData* graphics,
                                                               gui::ITableScene* scene)
    : m_dataHelper(dataHelper), m_graphics(graphics), m_scene(scene) {
    if (m_dataHelper == nullptr ||
        !gui::CGameDataHelper::isChineseGameType(static_cast<std::int32_t>(m_dataHelper->gameParams().m_gameType)))
        throw tvl::base::ELogicError("The combinations panel is only for Chinese-poker tables.");
}

ITableChineseCombinationsPanel::~ITableChineseCombinationsPanel() = default;

std::uint64_t ITableChineseCombinationsPanel::cardsOfKind(int kind) {
    // Pair, two pairs, three of a kind, straight, flush, full house, four
    // of a kind; the straight and royal flushes take five.
    static constexpr std::uint64_t kCards[] = {2, 4, 3, 5, 5, 5, 4};
    if (kind >= 1 && kind <= 7) return kCards[kind - 1];
    return 5;
}

bool ITableChineseCombinationsPanel::hasCardsToArrange() const {
    return m_dataHelper != nullptr && hasChineseCardsToArrange(*m_dataHelper);
}

scl::IButton* ITableChineseCombinationsPanel::combinationButton(int kind) const {
    const auto it = m_combinationButtons.find(kind);
    return it != m_combinationButtons.end() ? it->second.get() : nullptr;
}

void ITableChineseCombinationsPanel::showCombinationsPanel() {
    gui::IPokerPanel& panel = panelItself();
    scl::IWindow* window = panel.dialogWindow();
    if (!liveWindow(window)) return;
    window->raise();
    if (window->isHidden() || panel.isClosing()) panel.showPanel();
}

void ITableChineseCombinationsPanel::hideCombinationsPanel() {
    gui::IPokerPanel& panel = panelItself();
    scl::IWindow* window = panel.dialogWindow();
    if (!liveWindow(window) || window->isHidden()) return;
    panel.closePanel(0);
}

void ITableChineseCombinationsPanel::rebuildCombinationExamples() {
    if (!hasCardsToArrange() || m_graphics == nullptr) return;
    m_examples.clear();
    const CCards& unplaced = m_graphics->undistributedCards();
    if (unplaced.size() < 2) return;
    const auto gameType = m_dataHelper->gameParams().m_gameType;
    for (const auto& entry : m_combinationButtons) {
        const int kind = entry.first;
        CEvaluationInput input(gameType, unplaced, CCards(), cardsOfKind(kind), 0, 0);
        std::vector<CCombination> found = findAllOfKind(input, static_cast<std::uint32_t>(kind), false);
        if (found.empty()) continue;
        std::stable_sort(found.begin(), found.end(), [](const CCombination& a, const CCombination& b) {
            return CCombination::compare(a, b) > 0;
        });
        m_examples[kind].combinations = std::move(found);
    }
}

void ITableChineseCombinationsPanel::updateCombinationButtons() {
    if (!hasCardsToArrange() || m_graphics == nullptr || !m_graphics->hasUndistributedCards()) return;
    for (const auto& entry : m_combinationButtons) {
        scl::IWindow* window = scl::WIN(entry.second.get());
        if (liveWindow(window)) window->setEnabled(m_examples.count(entry.first) != 0);
    }
}

void ITableChineseCombinationsPanel::showNextCombinationExample(int kind) {
    if (m_graphics == nullptr) return;
    m_graphics->clearSelectedCards();
    const auto it = m_examples.find(kind);
    if (it == m_examples.end() || it->second.combinations.empty()) return;
    CExamples& examples = it->second;
    ++examples.position;
    if (examples.position < 0 || static_cast<std::size_t>(examples.position) >= examples.combinations.size())
        examples.position = 0;
    const CCombination& shown = examples.combinations[static_cast<std::size_t>(examples.position)];
    std::set<std::int32_t> selected;
    for (const int card : shown.m_cards)
        if (card != CCardsSet::HIDDEN_CARD) selected.insert(card);
    m_graphics->setSelectedCards(selected);
    if (m_scene != nullptr) {
        m_scene->redrawPlayersCards();
        m_scene->redrawDiscardedCards();
    }
}

void ITableChineseCombinationsPanel::buttonClicked(scl::IButton* button) {
    scl::IWindow* window = scl::WIN(button);
    if (window == nullptr) return;
    const int id = window->getCtrlId();
    if (button == m_hideButton.get() && id == kHideButtonId) {
        hideCombinationsPanel();
        return;
    }
    if (id >= kCombinationButtonBase && id <= kCombinationButtonBase + 10)
        showNextCombinationExample(id - kCombinationButtonBase);
}

void ITableChineseCombinationsPanel::loadCombinationButtons(gui::IPokerDialog& dialog, scl::IWindow* parent,
                                                            const CStringUtf8& nodeName) {
    gui::CResLoader& loader = dialog.getResLoader();
    const auto backEnd = parent->windowingSubsystem();
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        std::unique_ptr<scl::IButton> button(scl::IButton::createInstance(backEnd, this, false, false));
        try {
            const CStringUtf8 path = nodeName + kindText("/btn-comb[comb=%1]", kind);
            if (loader.hasNode(path))
                loader.loadButton(parent, static_cast<std::uint32_t>(kCombinationButtonBase + kind), path, 1,
                                  dialog.getText(kindText("dlg.table.btn-combination-%1", kind)), button.get());
        } catch (const tvl::base::xml::EXmlException&) {
            // This kind stays without a button; the others load.
            continue;
        }
        if (liveWindow(scl::WIN(button.get())) && m_combinationButtons.count(kind) == 0)
            m_combinationButtons[kind] = std::move(button);
    }
    const CStringUtf8 hidePath = nodeName + "/btn-hide";
    if (m_hideButton && loader.hasNode(hidePath))
        loader.loadButton(parent, static_cast<std::uint32_t>(kHideButtonId), hidePath, 0, CStringUtf8(),
                          m_hideButton.get(), dialog.getText(CStringUtf8("dlg.table-chinese-combinations.btn-hide")));
}

void ITableChineseCombinationsPanel::followCards(gui::IPokerDialog* parent) {
    updateCombinationButtons();
    if (hasCardsToArrange() && m_graphics != nullptr && m_graphics->hasUndistributedCards()) return;
    if (isPanelHidden() || isPanelClosing()) return;
    hideCombinationsPanel();
    if (parent != nullptr) parent->forceEnableControls();
}

// --- the panel over one back end ------------------------------------------------------------------

template <class PanelBase>
CTableChineseCombinationsPanelImpl<PanelBase>::CTableChineseCombinationsPanelImpl(gui::IPokerDialog* owner,
                                                                                  gui::CGameDataHelper* dataHelper,
                                                                                  gui::CTableGraphicsData* graphics,
                                                                                  gui::ITableScene* scene)
    : PanelBase(owner->dataModelPtr(), owner->pumpPtr(), nullptr, false),
      ITableChineseCombinationsPanel(dataHelper, graphics, scene),
      m_owner(owner) {
    if (scl::IForm* ownerForm = owner->dialogForm()) this->setOrientation(ownerForm->getOrientation());
    m_hideButton.reset(scl::IButton::createInstance(PanelBase::backEnd(), this, false, false));
}

template <class PanelBase>
CTableChineseCombinationsPanelImpl<PanelBase>::~CTableChineseCombinationsPanelImpl() {
    m_combinationButtons.clear();
    m_hideButton.reset();
}

template <class PanelBase>
CStringUtf8 CTableChineseCombinationsPanelImpl<PanelBase>::getFormNodeName() const {
    const CStringUtf8 base("/table_chinese_combinations_panel");
    const CStringUtf8 idiom(gui::isXPhone() ? "_xphone" : "");
    if (this->getOrientation() == 1 && getResLoader().hasNode(base + "_vertical" + idiom))
        return base + "_vertical" + idiom;
    return base + idiom;
}

template <class PanelBase>
CStringUtf8 CTableChineseCombinationsPanelImpl<PanelBase>::getWindowTitle() const {
    return this->getText(CStringUtf8("dlg.table-chinese-combinations.caption"));
}

template <class PanelBase>
gui::CResLoader& CTableChineseCombinationsPanelImpl<PanelBase>::getResLoader() const {
    return m_owner != nullptr ? m_owner->getResLoader() : PanelBase::getResLoader();
}

template <class PanelBase>
CStringsBundle& CTableChineseCombinationsPanelImpl<PanelBase>::getTextTable() const {
    return m_owner != nullptr ? m_owner->getTextTable() : PanelBase::getTextTable();
}

template <class PanelBase>
void CTableChineseCombinationsPanelImpl<PanelBase>::LoadSkin() {
    PanelBase::LoadSkin();
    loadCombinationButtons(*this, this, getFormNodeName());
}

template <class PanelBase>
void CTableChineseCombinationsPanelImpl<PanelBase>::EnableControls() {
    PanelBase::EnableControls();
    followCards(m_owner);
}

template <class PanelBase>
void CTableChineseCombinationsPanelImpl<PanelBase>::viewStackDidHideView(scl::CViewStackController* controller,
                                                                        scl::IWindow* view, bool animated) {
    static_cast<void>(controller);
    static_cast<void>(view);
    static_cast<void>(animated);
    if (m_owner != nullptr) m_owner->forceEnableControls();
}

template <class PanelBase>
bool CTableChineseCombinationsPanelImpl<PanelBase>::isPanelHidden() const {
    scl::IWindow* window = this->dialogWindow();
    return !liveWindow(window) || window->isHidden();
}

template class CTableChineseCombinationsPanelImpl<gui::CWidgetPokerPanel>;
template class CTableChineseCombinationsPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
