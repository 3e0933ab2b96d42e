#include "forms/table/TableTournamentInfoPanel.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "common/config/GameTypeLists.h"
#include "common/config/MiniConfig.h"
#include "common/config/ValueTextConverter.h"
#include "common/protocol/Message.h"
#include "forms/table/TablePanelSupport.h"
#include "gui/table/GameDataHelperBase.h"
#include "scl/ui/scltimer.h"
#include "scl/ui/widgets/scltouchedlistview.h"
#include "utils/PokerFormatter.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

constexpr std::uint32_t kNotificationResponse = 10;
constexpr std::uint32_t kNotificationTournamentUpdated = 32;
constexpr std::uint32_t kFlagOnBreak = 0x1;
constexpr std::uint32_t kFlagRebuys = 0x1000;
constexpr std::uint32_t kFlagAddOn = 0x4000;
constexpr std::uint32_t kFlagFundsForShow = 1u << 30;

CStringUtf8 decimalText(std::int64_t value) { return CStringUtf8(std::to_string(value).c_str()); }

void setCellText(scl::CTouchedListViewCellData& data, const char* name, const CStringUtf8& text) {
    if (scl::CTouchedListViewCellDataItem* item = data.findItem(CStringUtf8(name))) item->m_text = text;
}

// The ranking of the entries of a tournament, first place first.
struct CRanking {
    const CTournamentInfoEx& tournament;
    bool displayNames;

    static std::int64_t place(std::int32_t value) { return value < 0 ? -1 : value; }
    std::int64_t amount(const CPlayerInTournamentInfo& entry) const {
        if (entry.outLevel != -1)
            return entry.wonTicket || entry.wonGrantTicket || entry.wonTokenPrize ? tournament.ticketPrice
                                                                                  : entry.mainPrizeAmount;
        const bool forShow = (tournament.flags & kFlagFundsForShow) != 0 &&
                             (tournament.state == 'S' || tournament.state == 'G');
        return forShow ? entry.initialFundsForShow : entry.cash;
    }
    CStringUtf8 name(const CPlayerInTournamentInfo& entry) const {
        const CStringUtf8& shown = displayNames && !entry.displayName.empty() ? entry.displayName : entry.nick;
        return shown.toLower();
    }
    bool operator()(const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b) const {
        if (place(a.place) != place(b.place)) return place(a.place) < place(b.place);
        if (a.expectedPlace != b.expectedPlace) return a.expectedPlace < b.expectedPlace;
        const bool aOut = a.outLevel != -1;
        const bool bOut = b.outLevel != -1;
        if (aOut != bOut) return aOut;
        if (amount(a) != amount(b)) return amount(a) > amount(b);
        return std::string(name(a).c_str()) < std::string(name(b).c_str());
    }
};

}  // namespace

TournamentProgress tournamentProgress(cdm::CClientDataModel& model, std::uint32_t tournamentId,
                                      std::uint32_t playerEntryIdx) {
    TournamentProgress progress;
    const CTournamentInfoEx tournament = model.tournaments().getTournamentInfo(tournamentId);
    if (tournament.id != tournamentId) return progress;
    progress.seatingOrRunning = tournament.state == 'R' || tournament.state == 'S';
    progress.onBreak = (tournament.flags & kFlagOnBreak) != 0;
    if (progress.seatingOrRunning) {
        const cdm::CTournamentExtraInfo level = model.tournaments().getTournamentExtraInfo(tournamentId);
        progress.levelTime = level.levelTime;
        progress.levelReceivedAt = level.receivedAt;
    }
    std::vector<CPlayerInTournamentInfo> entries = model.tournaments().getTournamentPlayers(tournamentId);
    const bool displayNames = model.miniConfig().getBool(EMiniOption::UseDisplayNameInsteadOfNickInClient);
    std::stable_sort(entries.begin(), entries.end(), CRanking{tournament, displayNames});
    std::int64_t sum = 0;
    std::int64_t inPlay = 0;
    for (const CPlayerInTournamentInfo& entry : entries) {
        if (entry.place >= 0) continue;
        ++inPlay;
        sum += entry.cash;
        progress.minStack = std::min<std::int64_t>(progress.minStack, entry.cash);
        progress.maxStack = std::max<std::int64_t>(progress.maxStack, entry.cash);
    }
    progress.avgStack = inPlay != 0 ? sum / inPlay : 0;
    if (inPlay == 0) progress.minStack = 0;
    const std::uint32_t playerId = model.playerData().getPlayerId();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].id == playerId && entries[i].plEntryIdx == playerEntryIdx) {
            progress.place = static_cast<std::uint32_t>(i + 1);
            break;
        }
    }
    return progress;
}

// --- creation ----------------------------------------------------------------------------------

ITableTournamentInfoPanel::TPrizesOpener& ITableTournamentInfoPanel::prizesOpener() {
    static TPrizesOpener opener;
    return opener;
}

ITableTournamentInfoPanel* ITableTournamentInfoPanel::create(gui::ITableDialogBase* tableWindow) {
    switch (tableWindowKind(tableWindow)) {
    case 0:
        return new CTableTournamentInfoPanelImpl<gui::CWidgetPokerPanel>(tableWindow);
    case 1:
        return new CTableTournamentInfoPanelImpl<gui::CQuickPokerPanel>(tableWindow);
    default:
        return nullptr;
    }
}

ITableTournamentInfoPanel::ITableTournamentInfoPanel(gui::ITableDialogBase* tableWindow, scl::IStatic* textBackground)
    : m_tableDialog(tableWindow), m_stTextBg(textBackground) {}

ITableTournamentInfoPanel::~ITableTournamentInfoPanel() {
    m_itemHandlers.clear();
    m_btnClose.reset();
    m_list.reset();
    m_stTextBg.reset();
}

// --- the list ----------------------------------------------------------------------------------

int ITableTournamentInfoPanel::listViewCellCount(scl::ITouchedListView* list) {
    return list == m_list.get() ? static_cast<int>(m_itemHandlers.size()) : 0;
}

CStringUtf8 ITableTournamentInfoPanel::listViewCellDescName(scl::ITouchedListView* list, int row, int) {
    if (list != m_list.get() || row < 0 || static_cast<std::size_t>(row) >= m_itemHandlers.size())
        return CStringUtf8();
    const CStringUtf8& key = m_itemHandlers[static_cast<std::size_t>(row)].key;
    if (list->hasCellDesc(key)) return key;
    return static_cast<const scl::ITouchedListView*>(list)->cellDesc(CStringUtf8()).m_name;
}

void ITableTournamentInfoPanel::listViewCellData(scl::ITouchedListView* list, int row, int, bool,
                                                 scl::CTouchedListViewCellData& data) {
    if (list != m_list.get() || row < 0 || static_cast<std::size_t>(row) >= m_itemHandlers.size()) return;
    m_itemHandlers[static_cast<std::size_t>(row)].fill(data);
}

void ITableTournamentInfoPanel::listViewCellClicked(scl::ITouchedListView* list, int, int, const scl::CPoint& point) {
    if (list != m_list.get()) return;
    // Any row: the prize picture stands at the same place in every cell.
    const scl::CListCellDataItemDesc* image =
        static_cast<const scl::ITouchedListView*>(list)->cellDesc(CStringUtf8()).findDataItem(CStringUtf8("rightImage"));
    if (image != nullptr && !m_prizePoolInfoImage.isNull()) {
        scl::CPosition place = image->m_position;
        place.width = m_prizePoolInfoImage.width();
        place.height = m_prizePoolInfoImage.height();
        const bool inside = point.x >= place.left() && point.x < place.left() + place.width &&
                            point.y >= place.top() && point.y < place.top() + place.height;
        if (inside && prizesOpener()) prizesOpener()(m_tableInfo.tour, kPrizesTab);
    }
    list->clearSelection();
}

void ITableTournamentInfoPanel::buttonClicked(scl::IButton* button) {
    panelItself().closePanel(button != nullptr ? scl::WIN(button)->getCtrlId() : 0);
}

// --- prizes ------------------------------------------------------------------------------------

void ITableTournamentInfoPanel::setPrizes(const std::vector<CTournamentPrizeDistribution>& rows) {
    m_prizes.clear();
    for (const CTournamentPrizeDistribution& row : rows) {
        if (row.mainPrizeAmount > 0 || row.secondPrizeAmount > 0 || row.satteliteTicket ||
            row.secondPrizeHasGrantTicket || row.fiftyFiftyPrizePer100Chips != 0 || row.specialPrize || row.tokenPrize)
            m_prizes.push_back(row);
    }
}

void ITableTournamentInfoPanel::requestPrizes() {
    const std::uint32_t tournament = m_tableDialog != nullptr && m_tableDialog->gameDataHelper() != nullptr
                                         ? m_tableDialog->gameDataHelper()->tableInfo().tour
                                         : 0;
    if (tournament != 0 && cc::g_appManager != nullptr)
        cc::g_appManager->requestTournamentPrizeDistribution(tournament, &panelDialog());
}

void ITableTournamentInfoPanel::handlePrizeReply(const cdm::CNotification& notification) {
    const std::shared_ptr<CMessage>& request = notification.getRequest();
    const std::shared_ptr<CMessage>& reply = notification.getMessage();
    if (!request || !reply || request->getType().getId() != kPrizeDistributionRequest) return;
    if (notification.getRequester() != cc::requesterOf(&panelDialog())) return;
    if (reply->getType().getId() != kPrizeDistributionResponse) return;
    setPrizes(cdm::recordListField<CTournamentPrizeDistribution>(*reply, "distributionTable"));
    if (m_list && scl::WIN(m_list.get())->isWindow()) m_list->reloadData(-1);
}

// --- the rows ----------------------------------------------------------------------------------

CStringUtf8 ITableTournamentInfoPanel::text(const char* key) const { return panelDialog().getText(CStringUtf8(key)); }

CStringUtf8 ITableTournamentInfoPanel::period(std::int64_t seconds) const {
    return PokerFormatter::formatSecondsPeriod(static_cast<std::int32_t>(seconds), panelDialog());
}

CStringUtf8 ITableTournamentInfoPanel::money(std::int64_t amount) const {
    return PokerFormatter::formatMoney(amount, m_tableInfo.MT, true, true, false);
}

bool ITableTournamentInfoPanel::isChineseGame() const {
    return common::isChineseGameType(static_cast<std::int32_t>(m_tableDialog->gameDataHelper()->gameParams().m_gameType));
}

CStringUtf8 ITableTournamentInfoPanel::secondsToNextLevelText() const {
    // Before the tournament seats or runs there is no level clock to show.
    if (!m_progress.seatingOrRunning) return CStringUtf8("-");
    std::int64_t seconds = m_progress.levelTime;
    if (seconds > 0 && !m_progress.onBreak && m_progress.levelReceivedAt != 0)
        seconds = std::max<std::int64_t>(0, seconds - (std::time(nullptr) - m_progress.levelReceivedAt));
    return period(seconds);
}

CStringUtf8 ITableTournamentInfoPanel::timeLeftText(std::int32_t stored) const {
    std::int64_t seconds = stored;
    if (!m_progress.onBreak && m_playerState.receivedAt != 0)
        seconds = std::max<std::int64_t>(0, seconds - (std::time(nullptr) - m_playerState.receivedAt));
    if (seconds < 1 && panelDialog().hasText(CStringUtf8("dlg.table-tournament-info-panel.list.no-time-left")))
        return text("dlg.table-tournament-info-panel.list.no-time-left");
    return period(seconds);
}

void ITableTournamentInfoPanel::appendRow(const char* key, const char* captionKey, std::function<CStringUtf8()> value) {
    const CStringUtf8 caption(captionKey);
    m_itemHandlers.push_back(ItemHandler{CStringUtf8(key), [this, caption, value](scl::CTouchedListViewCellData& data) {
                                             setCellText(data, "leftText", panelDialog().getText(caption));
                                             setCellText(data, "rightText", value());
                                         }});
}

void ITableTournamentInfoPanel::initItemHandlers() {
    m_itemHandlers.clear();
    gui::CGameDataHelperBase* helper = m_tableDialog != nullptr ? m_tableDialog->gameDataHelper() : nullptr;
    cdm::CClientDataModel* model = panelDialog().dataModelPtr();
    if (helper == nullptr || model == nullptr) return;
    const std::uint32_t tableId = helper->tableInfo().tableId;
    const std::uint32_t tournamentId = helper->tableInfo().tour;
    const CTableInfo table = model->tables().getTableInfo(tableId);
    m_tableInfo = table;
    if (m_tableInfo.tableId != tableId) return;
    m_tournament = model->tournaments().getTournamentInfo(tournamentId);
    if (m_tournament.id != tournamentId) return;
    m_levelInfo = model->tournaments().getTournamentExtraInfo(tournamentId);
    m_progress = tournamentProgress(*model, tournamentId, helper->m_playerEntryIdx);

    const char* const hdr = "dlg.table-tournament-info-panel.list.hdr.";
    auto caption = [hdr](const char* rest) { return std::string(hdr) + rest; };
    auto row = [&](const char* key, const std::string& captionKey, std::function<CStringUtf8()> value) {
        appendRow(key, captionKey.c_str(), std::move(value));
    };

    row("table-name", caption("table-name"), [this] { return m_tableInfo.name; });
    if (helper->tableInfo().GT == CTableInfoPermanent::kMixedGameType && !m_tableInfo.mixedGameTypeName.empty())
        row("mixed-game", caption("mixed-game"), [this] { return m_tableInfo.mixedGameTypeName; });
    row("game-type", caption("game-type"), [this] { return g_gameTypeConverter.findByValue(m_tableInfo.GT).text; });
    row("players", caption("players"), [this] {
        return tvl::base::formatArg(text("common-string.table-players-fmt"), decimalText(m_tournament.numPlayersLeft),
                                    decimalText(m_tournament.numEntries));
    });
    row("avg-cash", caption("avg-cash"), [this] { return money(m_progress.avgStack); });
    row("min-cash", caption("min-cash"), [this] { return money(m_progress.minStack); });
    row("max-cash", caption("max-cash"), [this] { return money(m_progress.maxStack); });
    if (m_tournament.playerRegistered) {
        // An entry missing from the players' list has no place yet.
        row("place", caption("place"), [this] {
            return m_progress.place == TournamentProgress::kNoPlace ? CStringUtf8("-") : decimalText(m_progress.place);
        });
    }
    if (!m_prizes.empty()) {
        const CStringUtf8 captionKey(caption("places-paid").c_str());
        m_itemHandlers.push_back(ItemHandler{CStringUtf8("places-paid"), [this, captionKey](scl::CTouchedListViewCellData& data) {
                                                 setCellText(data, "leftText", panelDialog().getText(captionKey));
                                                 setCellText(data, "rightText",
                                                         PokerFormatter::formatPlacesPaid(m_prizes, panelDialog()));
                                                 if (!m_prizePoolInfoImage.isNull())
                                                     if (auto* item = data.findItem(CStringUtf8("rightImage")))
                                                         item->m_image = m_prizePoolInfoImage;
                                             }});
    }
    row("prize-pool", caption("prize-pool"), [this] { return PokerFormatter::formatPrizePool(m_tournament, {}); });
    row("pot-type", caption("pot-type"), [this] { return g_potTypeConverter.findByValue(m_tableInfo.PType).text; });
    row("level", caption("level"), [this] { return decimalText(static_cast<std::int64_t>(m_levelInfo.level) + 1); });

    const bool chinese = isChineseGame();
    const std::int32_t currentGame = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    const bool anteOnly = currentGame == 75 || m_tableInfo.gameAnteType == 68;
    auto stakes = [this, chinese, anteOnly](bool next) {
        const TournamentLevelStakes s = {0,
                                                         m_levelInfo.currentBlind,
                                                         m_levelInfo.currentBigBlind,
                                                         m_levelInfo.currentAnte,
                                                         m_levelInfo.nextBlind,
                                                         m_levelInfo.nextBigBlind,
                                                         m_levelInfo.nextAnte};
        return next ? PokerFormatter::formatNextLevelStakes(s, chinese, anteOnly, panelDialog())
                    : PokerFormatter::formatLevelStakes(s, chinese, anteOnly, panelDialog());
    };
    row("blinds", caption(chinese ? "unit-cost" : "blinds"), [stakes] { return stakes(false); });
    row("level-after", caption("level-after"), [this] { return secondsToNextLevelText(); });
    row("next-blinds", caption(chinese ? "next-unit-cost" : "next-blinds"), [stakes] { return stakes(true); });
    row("break-after", caption("break-after"), [this] {
        if (m_progress.onBreak) return text("dlg.table-tournament-info-panel.list.hdr.break-after.is-on-break");
        std::int64_t seconds = m_levelInfo.breakTime;
        if (m_levelInfo.receivedAt != 0) seconds -= std::time(nullptr) - m_levelInfo.receivedAt;
        return period(std::max<std::int64_t>(0, seconds));
    });

    const bool rebuys = (m_tournament.flags & kFlagRebuys) != 0;
    const bool addOn = (m_tournament.flags & kFlagAddOn) != 0;
    if (!rebuys && !addOn) return;
    m_playerState = model->tournaments().getPlayerInTournamentStatus(tournamentId, helper->m_playerEntryIdx);
    if (rebuys) {
        row("rebuy-time-left", caption("rebuy-time-left"),
            [this] { return timeLeftText(m_playerState.secondsToRebuyPeriodEnd); });
        row("num-rebuys", caption("num-rebuys"), [this] {
            if (m_tournament.numRebuyAllowed == 0) return text("dlg.table-tournament-info-panel.list.hdr.num-rebuys.unlimited");
            return decimalText(m_playerState.numberOfRebuyAllowed);
        });
        if (panelDialog().hasText(CStringUtf8(caption("rebuy-price").c_str()))) {
            row("rebuy-price", caption("rebuy-price"), [this] {
                return PokerFormatter::formatRebuyTooltip(
                    m_tournament, CStringUtf8("dlg.table-tournament-info-panel.lbl-rebuy-price-value"), panelDialog(), 1);
            });
        }
    }
    if (addOn) {
        row("addon-time-left", caption("addon-time-left"),
            [this] { return timeLeftText(m_playerState.secondsToAddonPeriodEnd); });
        if (panelDialog().hasText(CStringUtf8(caption("addon-price").c_str()))) {
            row("addon-price", caption("addon-price"), [this] {
                return PokerFormatter::formatAddonTooltip(
                    m_tournament, CStringUtf8("dlg.table-tournament-info-panel.lbl-addon-price-value"), panelDialog());
            });
        }
    }
}

// --- the panel over a back end -----------------------------------------------------------------

template <class PanelBase>
CTableTournamentInfoPanelImpl<PanelBase>::CTableTournamentInfoPanelImpl(gui::ITableDialogBase* tableWindow)
    : PanelBase(tableWindowDialog(tableWindow)->dataModelPtr(), tableWindowDialog(tableWindow)->pumpPtr(),
                tableWindowHolder(tableWindow), true),
      ITableTournamentInfoPanel(tableWindow, scl::IStatic::createInstance(PanelBase::backEnd())) {
    m_list.reset(scl::ITouchedListView::createInstance(PanelBase::backEnd(), this, false));
    m_btnClose.reset(scl::IButton::createInstance(PanelBase::backEnd(), this, false, false));
    if (auto* widgetList = dynamic_cast<scl::CWidgetTouchedListView*>(m_list.get()))
        widgetList->setUseQuickListView(true);
}

template <class PanelBase>
CTableTournamentInfoPanelImpl<PanelBase>::~CTableTournamentInfoPanelImpl() {
    m_itemHandlers.clear();
    m_btnClose.reset();
    m_list.reset();
    m_stTextBg.reset();
}

template <class PanelBase>
CStringUtf8 CTableTournamentInfoPanelImpl<PanelBase>::getWindowTitle() const {
    return this->getText(CStringUtf8("dlg.table-tournament-info-panel.caption"));
}

template <class PanelBase>
CStringUtf8 CTableTournamentInfoPanelImpl<PanelBase>::getFormNodeName() const {
    const std::uint32_t orientation = m_tableDialog != nullptr ? m_tableDialog->uiOrientation() : 0;
    return tablePanelNodeName("/table_tournament_info_panel", getResLoader(), orientation, gui::isXPhone());
}

template <class PanelBase>
gui::CResLoader& CTableTournamentInfoPanelImpl<PanelBase>::getResLoader() const {
    if (gui::IPokerDialog* window = tableWindowDialog(m_tableDialog)) return window->getResLoader();
    return PanelBase::getResLoader();
}

template <class PanelBase>
CStringsBundle& CTableTournamentInfoPanelImpl<PanelBase>::getTextTable() const {
    if (gui::IPokerDialog* window = tableWindowDialog(m_tableDialog)) return window->getTextTable();
    return PanelBase::getTextTable();
}

template <class PanelBase>
void CTableTournamentInfoPanelImpl<PanelBase>::InitDialog() {
    PanelBase::InitDialog();
    requestPrizes();
    this->startTimer(kCountdownTimer, 1000, true);
}

template <class PanelBase>
void CTableTournamentInfoPanelImpl<PanelBase>::LoadSkin() {
    PanelBase::LoadSkin();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getFormNodePath();
    const std::uint32_t none = static_cast<std::uint32_t>(-1);
    loadTextBackground(loader, this, path, m_stTextBg.get(), this->captionStatic());
    loader.loadListView(this, none, path + "/list", 0, *m_list);
    loader.loadButton(this, none, path + "/btn_close", 11, this->getText(CStringUtf8("common-string.button.close")),
                      m_btnClose.get());
    m_prizePoolInfoImage = scl::CImage();
    CStringUtf8 image;
    if (loader.hasNode(path + "/prize_pool_info") &&
        loader.readAttribute(path + "/prize_pool_info", CStringUtf8("img"), image))
        loader.parseImageAttribute(loader.getNode(path + "/prize_pool_info"), m_prizePoolInfoImage, image);
}

template <class PanelBase>
void CTableTournamentInfoPanelImpl<PanelBase>::EnableControls() {
    PanelBase::EnableControls();
    initItemHandlers();
    if (m_list && scl::WIN(m_list.get())->isWindow()) m_list->reloadData(-1);
}

template <class PanelBase>
void CTableTournamentInfoPanelImpl<PanelBase>::onNotification(const cdm::CNotification* notification) {
    if (!this->isWindow()) return;
    if (notification->getKind() == kNotificationTournamentUpdated &&
        notification->getObjectId() == m_tableInfo.tour && m_tableInfo.tour != 0)
        requestPrizes();
    if (notification->getKind() == kNotificationResponse) handlePrizeReply(*notification);
    if (this->isWindow()) PanelBase::onNotification(notification);
}

template <class PanelBase>
void CTableTournamentInfoPanelImpl<PanelBase>::formMouseDown(const QPoint& pos, bool, bool) {
    if (isPressOnTextBackground(m_stTextBg.get(), pos.x(), pos.y())) return;
    this->closePanel(0);
}

template <class PanelBase>
void CTableTournamentInfoPanelImpl<PanelBase>::onTimerFired(scl::CTimer* timer) {
    // The countdown rows compute their texts again from the copies.
    if (timer != nullptr && timer->getId() == static_cast<std::uint32_t>(kCountdownTimer) && m_list &&
        scl::WIN(m_list.get())->isWindow())
        m_list->reloadData(-1);
    PanelBase::onTimerFired(timer);
}

template class CTableTournamentInfoPanelImpl<gui::CWidgetPokerPanel>;
template class CTableTournamentInfoPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
