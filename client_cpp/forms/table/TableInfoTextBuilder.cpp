// The information text of a table window's information view.

#include "forms/table/TableInfoTextBuilder.h"

#include <chrono>
#include <exception>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "common/config/GameTypeLists.h"
#include "common/config/MiniConfig.h"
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
using tvl::base::formatArg;

namespace detail_infotext {

constexpr std::int32_t kStateSeating = 'S';
constexpr std::int32_t kStateRunning = 'R';
constexpr std::int32_t kTurkish = 75;
constexpr std::int32_t kAnteOnlyTable = 'D';
constexpr std::int32_t kTournamentChips = 84;

// Tournament chips as the table shows them.
CStringUtf8 chips(std::int64_t amount) { return PokerFormatter::formatMoney(amount, kTournamentChips, true, true, false); }

// The period formatter reads its texts through a skin text table; this
// lends it the builder's text source.
class CTextSourceView : public gui::CSkinLS {
public:
    explicit CTextSourceView(const gui::CSkinLSBase& source) : m_source(source) {}
    CStringsBundle& getTextTable() const override { return m_source.getTextTable(); }

private:
    const gui::CSkinLSBase& m_source;
};

}  // namespace detail_infotext

CTableInfoTextBuilder::CTableInfoTextBuilder(gui::CGameDataHelperBase* helper, const gui::CResLoader* loader,
                                             const gui::CSkinLSBase* texts, scl::IRichEdit* window)
    : m_helper(helper), m_loader(loader), m_texts(texts), m_window(window) {}

CTableInfoTextBuilder::~CTableInfoTextBuilder() = default;

std::int64_t CTableInfoTextBuilder::nowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

CStringUtf8 CTableInfoTextBuilder::string(const char* key) const {
    return m_texts != nullptr ? m_texts->getString(CStringUtf8(key)) : CStringUtf8();
}

void CTableInfoTextBuilder::appendLine(const CStringUtf8& text) { m_window->appendText(text + "\n"); }

std::uint32_t CTableInfoTextBuilder::disconnectTimeout() const {
    cdm::CClientDataModel* model = m_helper != nullptr ? m_helper->m_dataModel : nullptr;
    return model != nullptr ? model->miniConfig().getUInt(EMiniOption::TmpDisconnectTimeout) : 0;
}

void CTableInfoTextBuilder::buildTableInfoText() {
    scl::IWindow* window = scl::WIN(m_window);
    if (window == nullptr || !window->isWindow()) return;
    m_window->saveScrollPosition();
    m_window->clear();
    CStringUtf8 mixedGameName;
    if (m_helper != nullptr) {
        if (m_helper->tableInfo().tour != 0) {
            if (!writeTournamentLines(mixedGameName)) {
                m_window->restoreScrollPosition();
                return;
            }
        } else {
            mixedGameName = m_helper->tableInfo().mixedGameTypeName;
            writeCashLines(disconnectTimeout());
        }
    }
    if (!mixedGameName.empty()) writeMixedGameLines(mixedGameName);
    m_window->restoreScrollPosition();
}

CStringUtf8 CTableInfoTextBuilder::stakesText(bool chinese, bool anteOnly, std::int64_t blind, std::int64_t bigBlind,
                                              std::int64_t ante) const {
    using detail_infotext::chips;
    if (chinese) {
        const CStringUtf8 unitCost = formatArg(string("common-string.table-stakes-chinese-fmt-ext"), chips(blind));
        if (ante < 1) return unitCost;
        return formatArg(string("common-string.tournament.unit-cost-ante-fmt"), unitCost, chips(ante));
    }
    if (ante < 1) {
        if (anteOnly) return formatArg(string("common-string.tournament.stakes-ante-only-no-ante-fmt"), chips(blind));
        return formatArg(string("common-string.tournament.blinds-no-ante-fmt"), chips(blind), chips(bigBlind));
    }
    if (anteOnly)
        return formatArg(string("common-string.tournament.stakes-ante-only-fmt"), chips(blind), chips(ante));
    return formatArg(string("common-string.tournament.blinds-fmt"), chips(blind), chips(bigBlind), chips(ante));
}

bool CTableInfoTextBuilder::writeTournamentLines(CStringUtf8& mixedGameName) {
    cdm::CClientDataModel* model = m_helper->m_dataModel;
    if (model == nullptr) return false;
    const std::uint32_t tournamentId = m_helper->tableInfo().tour;
    const CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    if (tournament.id == 0) return false;

    if (tournament.state == detail_infotext::kStateSeating) {
        appendLine(m_texts != nullptr ? m_texts->getText(CStringUtf8("dlg.table.info.tourn-seating")) : CStringUtf8());
    } else if (tournament.state == detail_infotext::kStateRunning) {
        const cdm::CTournamentExtraInfo level = model->tournaments().getTournamentExtraInfo(tournamentId);
        const std::int32_t gameType = static_cast<std::int32_t>(m_helper->gameParams().m_gameType);
        const bool chinese = common::isChineseGameType(gameType);
        const bool anteOnly =
            gameType == detail_infotext::kTurkish || m_helper->tableInfo().gameAnteType == detail_infotext::kAnteOnlyTable;

        const CStringUtf8 current =
            stakesText(chinese, anteOnly, level.currentBlind, level.currentBigBlind, level.currentAnte);
        appendLine(formatArg(string(chinese ? "dlg.table.info.tourn-curr-unit-cost" : "dlg.table.info.tourn-curr-stakes"),
                             current));

        Poker::CClientGameStateBase state;
        m_helper->getCurrentGameState(state);
        if (state.clientIdx != Poker::CClientGameStateBase::NO_SEAT) {
            const cdm::CClientDataModel::CTournamentSummary statistics =
                model->getTournamentSummary(tournamentId, m_helper->m_playerEntryIdx);
            // Before the tournament's player list names the client's entry
            // there is no place to show (not "-1 of 0").
            if (statistics.clientPlace > 0)
                appendLine(formatArg(string("dlg.table.info.tourn-curr-place"),
                                     CStringUtf8::fromInt64(statistics.clientPlace),
                                     CStringUtf8::fromUInt64(statistics.playersLeft)));
        }

        const std::uint32_t timeout = disconnectTimeout();
        if (timeout != 0)
            appendLine(formatArg(string("common-string.table.additional-time"), CStringUtf8::fromUInt32(timeout)));

        // The level's remaining seconds as the update gave them, less the
        // time since it arrived, in 32-bit arithmetic; never below 0.
        const std::uint32_t elapsed = static_cast<std::uint32_t>(nowSeconds() - level.receivedAt);
        std::int32_t secondsLeft = static_cast<std::int32_t>(static_cast<std::uint32_t>(level.levelTime) - elapsed);
        if (secondsLeft < 0) secondsLeft = 0;
        const CStringUtf8 time = m_texts != nullptr
                                     ? PokerFormatter::formatSecondsPeriod(
                                           secondsLeft, detail_infotext::CTextSourceView(*m_texts))
                                     : CStringUtf8();
        const CStringUtf8 next = stakesText(chinese, anteOnly, level.nextBlind, level.nextBigBlind, level.nextAnte);
        appendLine(formatArg(string(chinese ? "dlg.table.info.tourn-next-level-unit-cost"
                                            : "dlg.table.info.tourn-next-level-blinds"),
                             time, next));
    }

    appendLine(m_texts != nullptr ? m_texts->getText(CStringUtf8("dlg.table.info.tourn-additional-info-is-in-lobby"))
                                  : CStringUtf8());
    mixedGameName = tournament.mixedGameTypeName;
    return true;
}

void CTableInfoTextBuilder::writeCashLines(std::uint32_t timeout) {
    if (m_loader == nullptr) return;
    // A skin whose text is missing or broken gives the lines read so far.
    try {
        CStringUtf8 placeholder;
        const std::vector<CStringUtf8> lines = m_loader->readTextResource(CStringUtf8(kTextNode), placeholder);
        for (const CStringUtf8& read : lines) {
            CStringUtf8 line = read + "\n";
            const char* at = placeholder.empty() ? line.end() : line.find(placeholder);
            if (at != line.end()) {
                if (timeout == 0) continue;
                CStringUtf8 filled;
                filled.append(line.begin(), at);
                filled.append(CStringUtf8::fromUInt32(timeout));
                filled.append(at + placeholder.size(), line.end());
                line = filled;
            }
            m_window->appendText(line);
        }
    } catch (const std::exception&) {
    }
}

void CTableInfoTextBuilder::writeMixedGameLines(const CStringUtf8& mixedGameName) {
    cdm::CClientDataModel* model = m_helper != nullptr ? m_helper->m_dataModel : nullptr;
    const std::vector<CMixedGameEntry> games =
        model != nullptr ? model->miniConfig().getMixedGames().getGames(mixedGameName) : std::vector<CMixedGameEntry>();
    appendLine(formatArg(string("dlg.table.info.mixed-game-type-list-title"), mixedGameName));

    const char* const ownPattern = "dlg.table.info.mixed-game-type";
    const CStringUtf8 pattern =
        m_texts != nullptr && m_texts->hasText(CStringUtf8(ownPattern)) ? string(ownPattern) : CStringUtf8("  - %1 %2");
    m_window->setFontItalic(true);
    for (const CMixedGameEntry& game : games) {
        appendLine(formatArg(pattern, g_gameTypeConverter.findByValue(game.gameType).text,
                             g_potTypeConverter.findByValue(game.potType).text));
    }
    m_window->setFontItalic(false);
}

}  // namespace utils
}  // namespace Poker
