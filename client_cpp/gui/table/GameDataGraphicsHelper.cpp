#include "gui/table/GameDataGraphicsHelper.h"

#include "common/game/Seat.h"
#include "gui/table/scene/TableGraphicsDataBase.h"

namespace Poker {
namespace gui {

std::uint32_t CGameDataGraphicsHelper::maxPlayers() const {
    return static_cast<std::uint32_t>(m_helper.tableInfo().seats);
}

std::uint32_t CGameDataGraphicsHelper::gameType() const {
    return static_cast<std::uint32_t>(m_helper.tableInfo().GT);
}

std::uint32_t CGameDataGraphicsHelper::tableFlags() const { return m_helper.tableInfo().tableFlags; }

std::uint64_t CGameDataGraphicsHelper::tournamentId() const { return m_helper.tableInfo().tour; }

std::uint32_t CGameDataGraphicsHelper::moneyType() const {
    return static_cast<std::uint32_t>(m_helper.tableInfo().MT);
}

bool CGameDataGraphicsHelper::usesSpinAndGoLook() const { return m_helper.hasSpinAndGoBackground(); }

void CGameDataGraphicsHelper::loadSpinAndGoTableBackground(const tvl::base::CStringUtf8& nodePath,
                                                           CTableGraphicsDataBase& data, const CResLoader& tableLoader,
                                                           const tvl::base::CStringUtf8& backgroundRoot) const {
    m_helper.loadSpinAndGoBackground(nodePath, data, tableLoader, backgroundRoot);
}

void CGameDataGraphicsHelper::loadSpinAndGoTableInfo(const tvl::base::CStringUtf8& nodePath,
                                                     CTableGraphicsDataBase& data, const CResLoader& tableLoader,
                                                     const CSkinLSBase& texts) const {
    m_helper.loadTableInfoImage(nodePath, data, tableLoader, texts);
}

std::int64_t CGameDataGraphicsHelper::smallBlind() const { return m_helper.getCurrentSmallBlind(); }

const Poker::CClientSeat* CGameDataGraphicsHelper::seatEntry(std::uint32_t seat) const {
    const Poker::CClientGameStateBase& state = m_helper.drawingState();
    if (seat == kNoSeat || seat >= state.seats.size()) return nullptr;
    return &state.seats[seat];
}

std::uint32_t CGameDataGraphicsHelper::clientSeat() const {
    const std::uint64_t seat = m_helper.drawingState().clientIdx;
    // A client index the state does not hold (including the state's own
    // no-seat value) is no seat for the drawing.
    if (seat >= m_helper.drawingState().seats.size() || seat >= kNoSeat) return kNoSeat;
    return static_cast<std::uint32_t>(seat);
}

bool CGameDataGraphicsHelper::seatHasCards(std::uint32_t seat) const {
    const Poker::CClientSeat* entry = seatEntry(seat);
    return entry != nullptr && (entry->status & Poker::SEAT_DEALT) != 0;
}

CCardsSet CGameDataGraphicsHelper::playerCards(std::uint32_t seat) const {
    const Poker::CClientSeat* entry = seatEntry(seat);
    return entry == nullptr ? CCardsSet() : entry->cards;
}

std::uint32_t CGameDataGraphicsHelper::boardCardsCount(bool secondRun) const {
    return static_cast<std::uint32_t>(m_helper.drawingState().desk.getBoard(secondRun ? 1 : 0).size());
}

CCards CGameDataGraphicsHelper::boardCards() const {
    const std::vector<int>& board = m_helper.drawingState().desk.getBoard(0);
    return CCards(board.begin(), board.end());
}

CCards CGameDataGraphicsHelper::secondBoardCards() const {
    const std::vector<int>& board = m_helper.drawingState().desk.getBoard(1);
    return CCards(board.begin(), board.end());
}

char CGameDataGraphicsHelper::runItTwiceMode() const { return m_helper.tableInfo().runItTwiceMode; }

std::uint32_t CGameDataGraphicsHelper::potType() const { return m_helper.gameParams().m_potType; }

tvl::base::CStringUtf8 CGameDataGraphicsHelper::formatTableFunds(std::int64_t amount) const {
    return CGameDataHelperBase::formatTableFunds(amount, m_helper.tableInfo(), m_helper.getCurrentBigBlind(), true);
}

}  // namespace gui
}  // namespace Poker
