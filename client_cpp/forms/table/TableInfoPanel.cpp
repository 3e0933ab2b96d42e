#include "forms/table/TableInfoPanel.h"

#include <cstdint>
#include <string>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/config/GameTypeLists.h"
#include "common/config/MiniConfig.h"
#include "common/config/ValueTextConverter.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TablePanelSupport.h"
#include "gui/table/GameDataHelperBase.h"
#include "scl/ui/widgets/scltouchedlistview.h"
#include "tvl/Logging/Logger.h"
#include "utils/PokerFormatter.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

constexpr std::uint32_t kStraddleFlag = 0x20;
constexpr std::uint32_t kRabbitHuntingFlag = 0x20000;
constexpr std::int32_t kMixedGame = CTableInfoPermanent::kMixedGameType;

bool isRummy(std::int32_t gameType) { return gameType == 65 || gameType == 86 || gameType == 87; }

// Games without a second board: draw, stud, razz, badugi and the telesina family.
bool hasNoRunItTwice(std::int32_t gameType) {
    switch (gameType) {
    case 66: case 67: case 68: case 69: case 75: case 81: case 82: case 83: case 84:
    case 92: case 94: case 95: case 96: case 97:
        return true;
    default:
        return false;
    }
}

CStringUtf8 money(std::int64_t amount, std::int32_t moneyType) {
    return PokerFormatter::formatMoney(amount, moneyType, true, true, false);
}

CStringUtf8 gameTypeText(std::int32_t gameType) { return g_gameTypeConverter.findByValue(gameType).text; }
CStringUtf8 potTypeText(std::int32_t potType) { return g_potTypeConverter.findByValue(potType).text; }

void setItem(scl::CTouchedListViewCellData& data, const char* name, const CStringUtf8& text) {
    // A cell description without the item shows nothing for it.
    if (scl::CTouchedListViewCellDataItem* item = data.findItem(CStringUtf8(name))) item->m_text = text;
}

}  // namespace

// --- creation ---------------------------------------------------------------------------------

ITableInfoPanel* ITableInfoPanel::create(gui::ITableDialogBase* tableWindow) {
    switch (tableWindowKind(tableWindow)) {
    case 0:
        return new CTableInfoPanelImpl<gui::CWidgetPokerPanel>(tableWindow);
    case 1:
        return new CTableInfoPanelImpl<gui::CQuickPokerPanel>(tableWindow);
    default:
        return nullptr;
    }
}

ITableInfoPanel::ITableInfoPanel(gui::ITableDialogBase* tableWindow, scl::IStatic* textBackground,
                                 scl::ITouchedListView* list, scl::IButton* closeButton)
    : m_tableDialog(tableWindow), m_stTextBg(textBackground), m_list(list), m_btnClose(closeButton) {}

ITableInfoPanel::~ITableInfoPanel() = default;

// --- the list ---------------------------------------------------------------------------------

int ITableInfoPanel::listViewCellCount(scl::ITouchedListView* list) {
    return list == m_list.get() ? static_cast<int>(m_itemHandlers.size()) : 0;
}

CStringUtf8 ITableInfoPanel::listViewCellDescName(scl::ITouchedListView* list, int row, int) {
    if (list != m_list.get() || row < 0 || static_cast<std::size_t>(row) >= m_itemHandlers.size())
        return CStringUtf8();
    const CStringUtf8& key = m_itemHandlers[static_cast<std::size_t>(row)].key;
    if (list->hasCellDesc(key)) return key;
    return static_cast<const scl::ITouchedListView*>(list)->cellDesc(CStringUtf8()).m_name;
}

void ITableInfoPanel::listViewCellData(scl::ITouchedListView* list, int row, int, bool,
                                       scl::CTouchedListViewCellData& data) {
    if (list != m_list.get() || row < 0 || static_cast<std::size_t>(row) >= m_itemHandlers.size()) return;
    const ItemHandler& handler = m_itemHandlers[static_cast<std::size_t>(row)];
    if (handler.fill) handler.fill(data);
}

void ITableInfoPanel::listViewCellClicked(scl::ITouchedListView* list, int row, int, const scl::CPoint&) {
    if (list != m_list.get() || row < 0 || static_cast<std::size_t>(row) >= m_itemHandlers.size()) return;
    // The handler may rebuild the rows: it runs from a copy.
    const std::function<void()> click = m_itemHandlers[static_cast<std::size_t>(row)].click;
    if (click) click();
}

void ITableInfoPanel::clearListSelection() {
    if (m_list) m_list->clearSelection();
}

void ITableInfoPanel::buttonClicked(scl::IButton* button) {
    panelItself().closePanel(button != nullptr ? scl::WIN(button)->getCtrlId() : 0);
}

CStringUtf8 ITableInfoPanel::text(const char* key) const { return panelDialog().getText(CStringUtf8(key)); }
bool ITableInfoPanel::hasText(const char* key) const { return panelDialog().hasText(CStringUtf8(key)); }

CStringUtf8 ITableInfoPanel::rakePageUrl() const {
    cdm::CClientDataModel* model = panelDialog().dataModelPtr();
    if (model == nullptr) return CStringUtf8();
    const CStringUtf8 url = model->miniConfig().getEndpointUrl(CStringUtf8("RakeURL"), false);
    if (url.empty()) return url;
    if (!model->miniConfig().isTrustedUrl(url)) {
        TVL_LOG_WARN(tableCommonLogger(), CStringUtf8("The rake page ") + url + " is not an https page of a trusted host");
        return CStringUtf8();
    }
    return url;
}

// --- the rows ----------------------------------------------------------------------------------

void ITableInfoPanel::appendRow(const char* key, std::function<void(scl::CTouchedListViewCellData&)> fill,
                                std::function<void()> click) {
    if (!click) click = [this] { clearListSelection(); };
    m_itemHandlers.push_back(ItemHandler{CStringUtf8(key), std::move(fill), std::move(click)});
}

void ITableInfoPanel::appendCaptionRow(const char* key, const char* captionKey,
                                       std::function<CStringUtf8()> value) {
    const CStringUtf8 caption(captionKey);
    appendRow(key, [this, caption, value](scl::CTouchedListViewCellData& data) {
        setItem(data, "leftText", panelDialog().getText(caption));
        setItem(data, "rightText", value());
    });
}

void ITableInfoPanel::initItemHandlers() {
    m_itemHandlers.clear();
    gui::CGameDataHelperBase* helper = m_tableDialog != nullptr ? m_tableDialog->gameDataHelper() : nullptr;
    if (helper == nullptr) return;
    // The rows read the helper's own record when the list asks for a cell.
    const CTableInfoPermanent* table = &helper->tableInfo();
    const std::int32_t currentGame = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    const bool chinese = common::isChineseGameType(currentGame);
    const bool rummy = isRummy(currentGame);

    if (!table->name.empty())
        appendCaptionRow("table-name", "dlg.table.table-info.table-name", [table] { return table->name; });

    if (table->GT == kMixedGame && !table->mixedGameTypeName.empty()) {
        const CStringUtf8 mixedName = table->mixedGameTypeName;
        appendRow("mixed-games-title", [this, mixedName](scl::CTouchedListViewCellData& data) {
            const char* own = "dlg.table.table-info.mixed-game-type-list-title";
            setItem(data, "leftText",
                    hasText(own) ? text(own)
                                 : tvl::base::formatArg(text("dlg.table.info.mixed-game-type-list-title"),
                                                        CStringUtf8()));
            setItem(data, "rightText", mixedName);
        });
        cdm::CClientDataModel* model = panelDialog().dataModelPtr();
        const std::vector<CMixedGameEntry> games =
            model != nullptr ? model->miniConfig().getMixedGames().getGames(mixedName) : std::vector<CMixedGameEntry>();
        for (std::size_t i = 0; i < games.size(); ++i) {
            const CMixedGameEntry entry = games[i];
            const std::string key = "mixed-game-" + std::to_string(i + 1);
            appendRow(key.c_str(), [this, entry](scl::CTouchedListViewCellData& data) {
                const char* own = "dlg.table.table-info.mixed-game-type";
                const CStringUtf8 pattern = hasText(own) ? text(own) : CStringUtf8("       - %1 %2");
                setItem(data, "leftText",
                        tvl::base::formatArg(pattern, gameTypeText(entry.gameType), potTypeText(entry.potType)));
            });
        }
    }

    appendCaptionRow("game-type", "dlg.table.table-info.game-type", [table] { return gameTypeText(table->GT); });
    if (table->GT != kMixedGame && !rummy && !chinese)
        appendCaptionRow("pot-limit", "dlg.table.table-info.pot-limit", [table] { return potTypeText(table->PType); });
    if (!rummy && hasText("dlg.table.table-info.rake")) {
        appendRow(
            "rake",
            [this](scl::CTouchedListViewCellData& data) {
                setItem(data, "leftText", text("dlg.table.table-info.rake"));
                setItem(data, "rightText", text("dlg.table.table-info.rake-text"));
            },
            [this] {
                const CStringUtf8 url = rakePageUrl();
                if (!url.empty() && cc::g_appManager != nullptr) cc::g_appManager->openWebPage(url);
                if (m_list) m_list->clearSelectionAnimated(-1);
            });
    }

    appendCurrentGameRows();

    if (hasText("dlg.table.table-info.avg-pot")) {
        cdm::CClientDataModel* model = panelDialog().dataModelPtr();
        const std::uint32_t tableId = table->tableId;
        appendCaptionRow("avg-pot", "dlg.table.table-info.avg-pot", [model, table, tableId] {
            const std::int64_t pot = model != nullptr ? model->tables().getTableInfoState(tableId).avgPot : 0;
            return money(pot, table->MT);
        });
    }
    if (hasText("dlg.table.table-info.straddle")) {
        appendCaptionRow("straddle", "dlg.table.table-info.straddle", [this, table] {
            return text((table->tableFlags & kStraddleFlag) != 0 ? "dlg.table.table-info.straddle.yes"
                                                                 : "dlg.table.table-info.straddle.no");
        });
    }
    if (hasText("dlg.table.table-info.rabbit-hunting")) {
        appendCaptionRow("rabbit-nuting", "dlg.table.table-info.rabbit-hunting", [this, table] {
            return text((table->tableFlags & kRabbitHuntingFlag) != 0 ? "dlg.table.table-info.rabbit-hunting.enabled"
                                                                      : "dlg.table.table-info.rabbit-hunting.disabled");
        });
    }
    if (hasText("dlg.table.table-info.call-time") && table->callTimeSec != 0 &&
        (table->tableFlags & (0x100u | 0x400u)) == 0 && !rummy && !chinese) {
        appendCaptionRow("call-time", "dlg.table.table-info.call-time",
                         [table] { return ITableDialogCommon::formatCallTime(table->callTimeSec); });
    }
    appendMixedGameRows();
}

void ITableInfoPanel::appendCurrentGameRows() {
    gui::CGameDataHelperBase* helper = m_tableDialog->gameDataHelper();
    const CTableInfoPermanent* table = &helper->tableInfo();
    const std::int32_t currentGame = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    cdm::CClientDataModel* model = panelDialog().dataModelPtr();
    const std::uint32_t tableId = table->tableId;
    auto buyIn = [model, tableId] {
        return model != nullptr ? model->tables().getTableBuyInRange(tableId) : std::pair<std::int64_t, std::int64_t>();
    };
    auto minBuyIn = [buyIn, table] { return money(buyIn().first, table->MT); };

    if (currentGame == 65 || currentGame == 86 || currentGame == 87) {
        if (currentGame == 65)
            appendCaptionRow("point-cost", "dlg.table.table-info.point-cost",
                             [table] { return money(table->blindsSmall, table->MT); });
        appendCaptionRow("point-limit", "dlg.table.table-info.point-limit", minBuyIn);
        return;
    }
    if (common::isChineseGameType(currentGame)) {
        appendCaptionRow("point-cost", "dlg.table.table-info.point-cost", [this, table] {
            return tvl::base::formatArg(text("common-string.table-stakes-chinese-fmt-ext"),
                                        money(table->blindsSmall, table->MT));
        });
        appendCaptionRow("point-limit", "dlg.table.table-info.point-limit", [buyIn, table] {
            // A table without a point value has no limit in points to show.
            const std::int64_t point = table->blindsSmall;
            if (point == 0) return CStringUtf8("-");
            return CStringUtf8(std::to_string(buyIn().first / point).c_str());
        });
        return;
    }
    appendCaptionRow("min-buyin", "dlg.table.table-info.min-buyin", minBuyIn);
    appendCaptionRow("max-buyin", "dlg.table.table-info.max-buyin",
                     [buyIn, table] { return money(buyIn().second, table->MT); });
    const bool mixed = table->GT == kMixedGame;
    if (mixed) {
        appendCaptionRow("game-change-rounds", "dlg.table.table-info.game-change-rounds", [this, table] {
            return tvl::base::formatArg(text("dlg.table.table-info.game-change-rounds-value"),
                                        CStringUtf8(std::to_string(table->seats).c_str()));
        });
    }
    const bool configurable =
        model != nullptr && model->miniConfig().getBool(EMiniOption::AllowConfigureMixedGames);
    if (!(mixed && configurable)) {
        appendCaptionRow("stakes", "dlg.table.table-info.stakes", [table] {
            return tvl::base::formatArg(CStringUtf8("%1/%2"), money(table->blindsSmall, table->MT),
                                        money(table->blindsBig, table->MT));
        });
    }
    if (!mixed && !hasNoRunItTwice(currentGame)) {
        appendCaptionRow("run-it-twice", "dlg.table.table-info.run-it-twice", [this, table] {
            return text(table->runItTwiceMode != '_' ? "dlg.table.table-info.run-it-twice.yes"
                                                     : "dlg.table.table-info.run-it-twice.no");
        });
    }
}

void ITableInfoPanel::appendMixedGameRows() {
    const CTableInfoPermanent* table = &m_tableDialog->gameDataHelper()->tableInfo();
    cdm::CClientDataModel* model = panelDialog().dataModelPtr();
    if (table->GT != kMixedGame || model == nullptr ||
        !model->miniConfig().getBool(EMiniOption::AllowConfigureMixedGames))
        return;
    appendRow("mixed-games-list", [this](scl::CTouchedListViewCellData& data) {
        setItem(data, "leftSubText", text("dlg.table.table-info.mixed-games-list"));
    });
    if (table->mixedGameTypeName.empty()) {
        const CStringUtf8 parameters =
            model->tables().getTableAttributes(table->tableId).findAttribute(CStringUtf8("MixedGameParameters"),
                                                                              CStringUtf8());
        // A text that stops at a bad number keeps the games read before it.
        parseMixedGameParameters(parameters, m_mixedGames);
    } else {
        m_mixedGames = model->miniConfig().getMixedGames().getGames(table->mixedGameTypeName);
    }
    for (std::size_t i = 0; i < m_mixedGames.size(); ++i) {
        const std::string key = "mixed-game-params-" + std::to_string(i);
        appendRow(key.c_str(), [this, i, table](scl::CTouchedListViewCellData& data) {
            if (i >= m_mixedGames.size()) return;
            const CMixedGameEntry& entry = m_mixedGames[i];
            setItem(data, "leftText", gameTypeText(entry.gameType));
            setItem(data, "rightSubText", potTypeText(entry.potType));
            setItem(data, "rightText",
                    tvl::base::formatArg(CStringUtf8("%1/%2"), money(entry.lowBet, table->MT),
                                         money(entry.lowBet * 2, table->MT)));
        });
    }
}

// --- the panel over a back end ---------------------------------------------------------------

template <class PanelBase>
CTableInfoPanelImpl<PanelBase>::CTableInfoPanelImpl(gui::ITableDialogBase* tableWindow)
    : PanelBase(tableWindowDialog(tableWindow)->dataModelPtr(), tableWindowDialog(tableWindow)->pumpPtr(),
                tableWindowHolder(tableWindow), true),
      ITableInfoPanel(tableWindow, scl::IStatic::createInstance(PanelBase::backEnd()), nullptr, nullptr) {
    m_list.reset(scl::ITouchedListView::createInstance(PanelBase::backEnd(), this, false));
    m_btnClose.reset(scl::IButton::createInstance(PanelBase::backEnd(), this, false, false));
    // Both back ends show the rows through the Qt Quick list.
    if (auto* widgetList = dynamic_cast<scl::CWidgetTouchedListView*>(m_list.get()))
        widgetList->setUseQuickListView(true);
}

template <class PanelBase>
CTableInfoPanelImpl<PanelBase>::~CTableInfoPanelImpl() {
    // The controls go before the panel's window that holds them.
    m_btnClose.reset();
    m_list.reset();
    m_stTextBg.reset();
}

template <class PanelBase>
CStringUtf8 CTableInfoPanelImpl<PanelBase>::getWindowTitle() const {
    return this->getText(CStringUtf8("dlg.table.table-info.label-text"));
}

template <class PanelBase>
CStringUtf8 CTableInfoPanelImpl<PanelBase>::getFormNodeName() const {
    std::uint32_t orientation = m_tableDialog != nullptr ? m_tableDialog->uiOrientation() : 0;
    return tablePanelNodeName("/table_info_panel", getResLoader(), orientation, gui::isXPhone());
}

template <class PanelBase>
gui::CResLoader& CTableInfoPanelImpl<PanelBase>::getResLoader() const {
    if (gui::IPokerDialog* window = tableWindowDialog(m_tableDialog)) return window->getResLoader();
    return PanelBase::getResLoader();
}

template <class PanelBase>
CStringsBundle& CTableInfoPanelImpl<PanelBase>::getTextTable() const {
    if (gui::IPokerDialog* window = tableWindowDialog(m_tableDialog)) return window->getTextTable();
    return PanelBase::getTextTable();
}

template <class PanelBase>
void CTableInfoPanelImpl<PanelBase>::LoadSkin() {
    PanelBase::LoadSkin();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getFormNodePath();
    const std::uint32_t none = static_cast<std::uint32_t>(-1);
    loadTextBackground(loader, this, path, m_stTextBg.get(), this->captionStatic());
    loader.loadListView(this, none, path + "/list", 0, *m_list);
    if (this->hasControlNode(CStringUtf8("/btn_close"), scl::WIN(m_btnClose.get())))
        loader.loadButton(this, none, path + "/btn_close", 11, this->getText(CStringUtf8("common-string.button.close")),
                          m_btnClose.get());
}

template <class PanelBase>
void CTableInfoPanelImpl<PanelBase>::EnableControls() {
    PanelBase::EnableControls();
    initItemHandlers();
    if (m_list && scl::WIN(m_list.get())->isWindow()) m_list->reloadData(-1);
}

template <class PanelBase>
void CTableInfoPanelImpl<PanelBase>::formMouseDown(const QPoint& pos, bool left, bool right) {
    if (isPressOnTextBackground(m_stTextBg.get(), pos.x(), pos.y())) return;
    static_cast<void>(left);
    static_cast<void>(right);
    this->closePanel(0);
}

template class CTableInfoPanelImpl<gui::CWidgetPokerPanel>;
template class CTableInfoPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
