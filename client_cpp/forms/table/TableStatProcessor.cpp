// The table statistics of the table window's statistics views.

#include "forms/table/TableStatProcessor.h"

#include <cstdint>
#include <stdexcept>

#include "cdm/ClientDataModel.h"
#include "cdm/stores/Games.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/ClientGameStateBase.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinls.h"
#include "gui/table/GameDataHelperBase.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/iwindow.h"
#include "utils/PokerFormatter.h"

namespace Poker {
namespace utils {

using tvl::base::CStringUtf8;

namespace {

const char* const kColourKeys[] = {"caption", "flop", "pot"};

// Badugi, badacey, 2-7 triple draw, badeucy, the Chinese games, turkish,
// 7-A draw and 2-7 single draw keep no table statistics.
bool isGameWithoutStatistics(std::int32_t gameType) {
    switch (gameType) {
        case 66: case 67: case 68: case 69: case 70: case 73: case 75: case 76: case 77: case 78: case 81:
        case 85: case 94:
            return true;
        default:
            return false;
    }
}

// The games counted by flops (blinds) rather than by streets.
bool isBlindGame(std::int32_t gameType) {
    switch (gameType) {
        case 54: case 66: case 67: case 68: case 69: case 71: case 72: case 74: case 75: case 79: case 80: case 81:
        case 88: case 89: case 90: case 91: case 93: case 94:
            return true;
        default:
            return false;
    }
}

bool live(scl::IWindow* window) { return window != nullptr && window->isWindow(); }

std::int32_t currentGameType(const gui::CGameDataHelperBase& helper) {
    return static_cast<std::int32_t>(helper.gameParams().m_gameType);
}

TableStatisticsCounters countersOf(const cdm::CGameStatistics& s) {
    return {s.handsSmallBlind, s.handsBigBlind, s.handsOther, s.flopsSmallBlind, s.flopsBigBlind, s.flopsOther,
            s.potsWon, s.potsWonShown, s.reachedFourthStreet, s.reachedFifthStreet, s.reachedSixthStreet,
            s.reachedSeventhStreet, static_cast<std::uint64_t>(s.balance)};
}

bool isEmpty(const cdm::CGameStatistics& s) {
    return s.handsSmallBlind + s.handsBigBlind + s.handsOther == 0 &&
           s.reachedFourthStreet + s.reachedFifthStreet + s.reachedSixthStreet + s.reachedSeventhStreet == 0;
}

cdm::CGameStatistics tableStatistics(const gui::CGameDataHelperBase& helper, std::uint32_t filter) {
    if (helper.m_dataModel == nullptr) return {};
    return helper.m_dataModel->getTableStatistics(helper.tableInfo().tableId, filter);
}

TournamentStatisticsSummary tournamentStatistics(const gui::CGameDataHelperBase& helper) {
    TournamentStatisticsSummary s;
    if (helper.m_dataModel == nullptr) return s;
    const cdm::CClientDataModel::CTournamentSummary t =
        helper.m_dataModel->getTournamentSummary(helper.tableInfo().tour, helper.m_playerEntryIdx);
    s.blinds = t.blindsGame;
    s.placed = t.clientPlace > 0;
    s.place = t.clientPlace > 0 ? static_cast<std::uint64_t>(t.clientPlace) : 0;
    s.playersLeft = t.playersLeft;
    s.entries = t.playersCount;
    s.registered = t.registeredCount;
    s.placesPaid = t.placesPaid;
    s.avgStack = t.averageCash;
    // A tournament without stacks yet has no smallest one.
    s.minStack = t.minCash == INT64_MAX ? 0 : t.minCash;
    s.maxStack = t.maxCash;
    return s;
}

bool endsWithTab(const CStringUtf8& text) { return text.endsWith("\t"); }

}  // namespace

CTableStatProcessor::CTableStatProcessor(gui::CGameDataHelperBase* helper, const gui::CSkinLS* texts,
                                         scl::IRichEdit* window, scl::ITouchedListView* list)
    : m_helper(helper), m_texts(texts), m_window(window), m_list(list) {
    m_colours.max_load_factor(1.0f);
    if (m_list != nullptr) m_list->m_eventProcessor = this;
}

CTableStatProcessor::~CTableStatProcessor() {
    // The list outlives the processor when the window replaces it.
    if (m_list != nullptr && m_list->m_eventProcessor == this) m_list->m_eventProcessor = nullptr;
}

bool CTableStatProcessor::gameHasStatistics(std::int32_t gameType) { return !isGameWithoutStatistics(gameType); }

bool CTableStatProcessor::hasStatistics(const gui::CGameDataHelperBase* helper) {
    return helper == nullptr || gameHasStatistics(currentGameType(*helper));
}

bool CTableStatProcessor::hasStatistics() const { return hasStatistics(m_helper); }

void CTableStatProcessor::resetColorSet() {
    m_colours.clear();
    for (const char* key : kColourKeys) m_colours[key] = kDefaultColour;
}

void CTableStatProcessor::loadColorSet(const gui::CResLoader& loader, const CStringUtf8& nodePath) {
    resetColorSet();
    if (!loader.hasNode(nodePath)) return;
    const tvl::base::xml::CXmlElem node = loader.getNode(nodePath);
    if (!node.hasChild("colorset")) return;
    const tvl::base::xml::CXmlElem set = node.findChild("colorset");
    for (const char* key : kColourKeys)
        if (set.hasAttribute(key)) m_colours[key] = gui::CResLoader::parseColorText(set.attribute(key).text());
}

std::uint32_t CTableStatProcessor::colourOf(const CStringUtf8& key) const {
    const auto it = m_colours.find(key);
    return it != m_colours.end() ? it->second : kDefaultColour;
}

void CTableStatProcessor::update() {
    if (m_helper == nullptr || m_texts == nullptr || !hasStatistics()) return;
    if (m_window != nullptr && live(scl::WIN(m_window))) rebuildWindow();
    if (m_list != nullptr && live(scl::WIN(m_list))) rebuildList();
}

void CTableStatProcessor::resetToCurrentGame() {
    // Without a game under way the statistics count from the next one.
    if (m_helper != nullptr) m_gameFilter = m_helper->drawingState().gameId;
    update();
}

void CTableStatProcessor::appendStyledText(int colourIndex, bool bold, const CStringUtf8& text) {
    m_window->setTextColorIndex(colourIndex);
    m_window->setFontBold(bold);
    m_window->appendText(text);
}

CStringUtf8 CTableStatProcessor::cashCaption() const {
    const CStringUtf8 game = g_gameTypeConverter.findByValue(m_helper->tableInfo().GT).text;
    return tvl::base::formatArg(m_texts->getString("dlg.table.stat.caption"), game);
}

void CTableStatProcessor::appendWindowLines(const std::vector<TableStatisticsRow>& lines, int colourIndex,
                                            bool trailingBreak) {
    // A first line ending with a tab shares its line with the second.
    const bool joined = !lines.empty() && endsWithTab(lines.front().text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool newline = !(i == 0 && joined) && (trailingBreak || i + 1 < lines.size());
        appendStyledText(colourIndex, lines[i].caption, newline ? lines[i].text + "\n" : lines[i].text);
    }
    if (trailingBreak && !joined) appendStyledText(colourIndex, false, "\n");
}

void CTableStatProcessor::rebuildWindow() {
    scl::IWindow* window = scl::WIN(m_window);
    m_window->saveScrollPosition();
    m_window->clear();
    const gui::CGameDataHelperBase& helper = *m_helper;
    const CTableInfoPermanent& table = helper.tableInfo();
    if (table.tour != 0) {
        writeTournamentText();
    } else {
        const cdm::CGameStatistics stats = tableStatistics(helper, m_gameFilter);
        if (isEmpty(stats)) {
            appendStyledText(kFlopColour, false, m_texts->getText("dlg.table.stat.still-collecting"));
        } else {
            const CStringUtf8 caption = cashCaption();
            if (!caption.empty()) appendStyledText(kCaptionColour, true, caption + "\n");
            const TableStatisticsCounters counters = countersOf(stats);
            if (m_texts->hasText("dlg.table.stat.total-hands.subcaption")) {
                CStringUtf8 sub = m_texts->getText("dlg.table.stat.total-hands.subcaption");
                const bool tab = endsWithTab(sub);
                if (!tab) sub += "\n";
                appendStyledText(kCaptionColour, true, sub);
                appendStyledText(kFlopColour, false,
                                 tvl::base::formatArg(m_texts->getString("dlg.table.stat.total-hands"),
                                                      counters[0] + counters[1] + counters[2]) +
                                     "\n");
                if (!tab) appendStyledText(kFlopColour, false, "\n");
            }
            std::vector<TableStatisticsRow> lines;
            PokerFormatter::formatTableStreetStatistics(*m_texts, lines, isBlindGame(currentGameType(helper)),
                                                        table.gameAnteType == 'D', counters);
            appendWindowLines(lines, kFlopColour, true);
            PokerFormatter::formatTableWonPotsStatistics(*m_texts, lines, counters);
            appendWindowLines(lines, kPotColour, false);
            if (m_texts->hasText("dlg.table.stat.balance")) {
                appendStyledText(kFlopColour, false, "\n");
                CStringUtf8 balance = m_texts->getText("dlg.table.stat.balance");
                if (!endsWithTab(balance)) balance += "\n";
                appendStyledText(kFlopColour, true,
                                 tvl::base::formatArg(balance, PokerFormatter::formatMoney(stats.balance, table.MT,
                                                                                           true, true, false)));
            }
        }
    }
    if (live(window)) m_window->restoreScrollPosition();
}

void CTableStatProcessor::writeTournamentText() {
    const CStringUtf8 caption = m_texts->getText("dlg.tournament.stat.caption");
    if (!caption.empty()) appendStyledText(kCaptionColour, true, caption + "\n");
    std::vector<TableStatisticsRow> lines;
    PokerFormatter::formatTournamentStatistics(*m_texts, lines, tournamentStatistics(*m_helper),
                                               m_helper->tableInfo().MT);
    for (const TableStatisticsRow& line : lines) appendStyledText(kFlopColour, line.caption, line.text + "\n");
    appendStyledText(kFlopColour, false, "\n");
}

void CTableStatProcessor::appendLineGroup(const std::vector<TableStatisticsRow>& lines, const char* colourKey) {
    const auto style = [](const TableStatisticsRow& line) { return line.caption ? "value-bold" : "value"; };
    std::size_t first = 0;
    if (lines.size() >= 2) {
        m_rows.emplace_back("subcaption", colourKey, lines[0].text, lines[1].text);
        first = 2;
    }
    for (std::size_t i = first; i < lines.size(); ++i) m_rows.emplace_back(style(lines[i]), colourKey, "", lines[i].text);
    m_rows.emplace_back("break", "flop", "", "");
}

void CTableStatProcessor::rebuildList() {
    if (m_colours.empty()) resetColorSet();
    m_rows.clear();
    const gui::CGameDataHelperBase& helper = *m_helper;
    const CTableInfoPermanent& table = helper.tableInfo();
    if (table.tour != 0) {
        const CStringUtf8 caption = m_texts->getText("dlg.tournament.stat.caption");
        if (!caption.empty()) m_rows.emplace_back("tourn-caption", "caption", caption, "");
        std::vector<TableStatisticsRow> lines;
        PokerFormatter::formatTournamentStatistics(*m_texts, lines, tournamentStatistics(helper), table.MT);
        for (const TableStatisticsRow& line : lines) {
            const char* style = line.caption ? "tourn-value-bold" : "tourn-value";
            const std::string text = line.text.c_str();
            const std::size_t tab = text.find('\t');
            if (tab != std::string::npos)
                m_rows.emplace_back(style, "flop", CStringUtf8(text.substr(0, tab).c_str()),
                                    CStringUtf8(text.substr(tab + 1).c_str()));
            else
                m_rows.emplace_back(style, "flop", "", line.text);
        }
        m_rows.emplace_back("break", "flop", "", "");
    } else {
        const cdm::CGameStatistics stats = tableStatistics(helper, m_gameFilter);
        if (isEmpty(stats)) {
            m_rows.emplace_back("collecting", "flop", m_texts->getText("dlg.table.stat.still-collecting"), "");
        } else {
            const CStringUtf8 caption = cashCaption();
            if (!caption.empty()) m_rows.emplace_back("caption", "caption", caption, "");
            const TableStatisticsCounters counters = countersOf(stats);
            if (m_texts->hasText("dlg.table.stat.total-hands.subcaption")) {
                m_rows.emplace_back("subcaption", "flop", m_texts->getText("dlg.table.stat.total-hands.subcaption"),
                                    tvl::base::formatArg(m_texts->getString("dlg.table.stat.total-hands"),
                                                         counters[0] + counters[1] + counters[2]));
                m_rows.emplace_back("break", "flop", "", "");
            }
            std::vector<TableStatisticsRow> lines;
            PokerFormatter::formatTableStreetStatistics(*m_texts, lines, isBlindGame(currentGameType(helper)),
                                                        table.gameAnteType == 'D', counters);
            appendLineGroup(lines, "flop");
            PokerFormatter::formatTableWonPotsStatistics(*m_texts, lines, counters);
            appendLineGroup(lines, "pot");
        }
    }
    m_list->reloadData();
}

CStringUtf8 CTableStatProcessor::cellDescFor(const CStringUtf8& style, const std::vector<CStringUtf8>& names) {
    const auto has = [&names](const CStringUtf8& name) {
        for (const CStringUtf8& n : names)
            if (n == name) return true;
        return false;
    };
    const std::string s = style.c_str();
    const auto withoutBold = [](const std::string& text) -> std::string {
        const std::string bold = "-bold";
        if (text.size() >= bold.size() && text.compare(text.size() - bold.size(), bold.size(), bold) == 0)
            return text.substr(0, text.size() - bold.size());
        return std::string();
    };
    if (has(style)) return style;
    const std::string plain = withoutBold(s);
    if (!plain.empty() && has(plain.c_str())) return CStringUtf8(plain.c_str());
    if (s.rfind("tourn-", 0) == 0) {
        const std::string shorter = s.substr(6);
        if (has(shorter.c_str())) return CStringUtf8(shorter.c_str());
        const std::string shorterPlain = withoutBold(shorter);
        if (!shorterPlain.empty() && has(shorterPlain.c_str())) return CStringUtf8(shorterPlain.c_str());
    }
    if (has("value")) return "value";
    return CStringUtf8();
}

const CTableStatRow& CTableStatProcessor::rowAt(int row) const {
    if (row < 0) throw std::out_of_range("CTableStatProcessor: row index");
    return m_rows.at(static_cast<std::size_t>(row));
}

int CTableStatProcessor::listViewCellCount(scl::ITouchedListView* list) {
    return list == m_list ? static_cast<int>(m_rows.size()) : 0;
}

CStringUtf8 CTableStatProcessor::listViewCellDescName(scl::ITouchedListView* list, int row, int column) {
    static_cast<void>(column);
    if (list != m_list || list == nullptr) return CStringUtf8();
    return cellDescFor(rowAt(row).style, list->cellDescNames());
}

void CTableStatProcessor::listViewCellData(scl::ITouchedListView* list, int row, int column, bool selected,
                                           scl::CTouchedListViewCellData& data) {
    static_cast<void>(column);
    static_cast<void>(selected);
    if (list != m_list || list == nullptr) return;
    const CTableStatRow& r = rowAt(row);
    const std::uint32_t colour = colourOf(r.colourKey);
    // A cell description without a text item simply shows less.
    if (scl::CTouchedListViewCellDataItem* left = data.findItem("leftText")) {
        left->m_text = r.left;
        left->m_textColor = colour;
    }
    if (scl::CTouchedListViewCellDataItem* right = data.findItem("rightText")) {
        right->m_text = r.right;
        right->m_textColor = colour;
    }
}

void CTableStatProcessor::listViewCellClicked(scl::ITouchedListView* list, int row, int column,
                                              const scl::CPoint& point) {
    static_cast<void>(row);
    static_cast<void>(column);
    static_cast<void>(point);
    // No row stays highlighted.
    if (list == m_list && list != nullptr) list->clearSelection();
}

}  // namespace utils
}  // namespace Poker
