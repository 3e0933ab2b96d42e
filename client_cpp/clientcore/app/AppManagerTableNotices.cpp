// The table notices besides the go-to: the player's tables reopened after
// log-in, seats reserved by the waiting list, seats waiting for their table
// to become known, the player's preferences sent after a sit-down, the
// player's own avatar the downloader cannot provide, and table windows whose
// selection the server refused.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/NotificationPump.h"
#include "common/config/TextHelpers.h"
#include "common/protocol/Message.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "gui/guipokerdialogsholder.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace cc {

using tvl::base::CStringUtf8;

namespace detail_tablenotices {

constexpr std::uint32_t kNoNoticeSeat = 255;
constexpr std::int32_t kSelectTable = 9;
constexpr std::int32_t kResult = 1;

ITableWindowControl* windowControl(gui::IPokerDialog* dialog) { return dynamic_cast<ITableWindowControl*>(dialog); }

// The game types with a run-it-twice choice: six-plus hold'em, omaha-5
// hi-lo, hold'em, pineapple hold'em, omaha, omaha hi-lo, omaha-5,
// courchevel, triton hold'em, omaha-6, omaha-6 hi-lo and both telesina vela.
bool offersRunItTwice(std::int32_t gameType) {
    static const std::int32_t kTypes[] = {54, 71, 72, 74, 79, 80, 88, 89, 90, 91, 93, 95, 97};
    for (const std::int32_t type : kTypes)
        if (type == gameType) return true;
    return false;
}

}  // namespace detail_tablenotices

using namespace detail_tablenotices;

void CAppManager::onNTPlayerFoundTablesUpdated(const cdm::CNotification* n) {
    cdm::CClientDataModel* model = dataModel();
    const std::uint32_t requestId = pendingPlayerTablesRequest();
    if (model == nullptr || requestId == 0 || n->getObjectId() != requestId) return;
    const cdm::CPlayerTablesEntry found = model->idLists().getEntry(requestId);
    const CStringUtf8 playerTag = model->playerData().getAccountData().tag;
    std::size_t count = openTableWindowCount();
    for (const cdm::CPlayerTableResult& listed : found.tables) {
        const CTableInfo table = model->tables().getTableInfo(listed.tableId);
        // A table the store does not hold cannot be opened.
        if (table.tableId != listed.tableId || table.tableId == 0) continue;
        if (table.tour == 0) {
            if (findTableWindow(table, 0, true) != nullptr) continue;
            if (!table.isPlayerTagMismatch(playerTag) && count < openTableWindowLimit() &&
                !model->isTableRequestPending(kSelectTable, table.tableId) &&
                requestTableDlgShow(table, 0, mainLobby(), false))
                ++count;
            continue;
        }
        if (m_foundTournamentTables.find(table.tour) == m_foundTournamentTables.end())
            requestTournamentDetails(table.tour, this, true, true, -1);
        const bool fastFold = (table.tableFlags & 0x100u) != 0;
        for (const std::uint32_t entry : listed.playerEntryIdxs)
            m_foundTournamentTables[table.tour][entry] = EntryTable{table.tableId, fastFold};
    }
}

void CAppManager::onNTTournamentUpdated(const cdm::CNotification* n) {
    const std::uint32_t tournamentId = n->getObjectId();
    const auto found = m_foundTournamentTables.find(tournamentId);
    cdm::CClientDataModel* model = dataModel();
    if (found == m_foundTournamentTables.end() || model == nullptr) return;
    const EntryTables tables = found->second;
    m_foundTournamentTables.erase(found);
    const CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    const bool underWay = tournament.state == 'S' || tournament.state == 'R';
    if (underWay && !isDontOpenTournLobbyOnStart() && tournament.prizeDistribution != 'P' && m_helper != nullptr)
        m_helper->showTournamentLobby(model, pump(), tournamentId, tournament.playerRegistered, this);
    for (const auto& row : tables) {
        const CTableInfo table = model->tables().getTableInfo(row.second.tableId);
        if (underWay) requestTableDlgShow(table, row.first, nullptr, true);
    }
}

void CAppManager::onNTTableSeatReserved(const cdm::CNotification* n) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    const std::uint32_t tableId = n->getObjectId();
    const std::int32_t seat = n->getIntParam();
    const std::uint32_t entry = n->getUIntProperty("playerEntryIdx");
    const std::int32_t timeout = n->getIntProperty("timeout");
    m_pendingTableSeats.erase(tableId);
    const CTableInfo table = model->tables().getTableInfo(tableId);
    if (gui::IPokerDialog* window = findTableWindow(table, entry, true)) {
        windowControl(window)->takeSeat(static_cast<std::uint32_t>(seat), true);
        return;
    }
    if ((table.tableFlags & 0x100u) != 0) return;
    if (auto* lobby = dynamic_cast<scl::IForm*>(mainLobby())) {
        if (scl::WIN(*lobby).isWindow() && !lobby->isActiveForm(false)) lobby->requestUserAttention(true);
    }
    if (auto* forms = dynamic_cast<IAppManagerFormsHelper*>(m_helper))
        forms->showSeatReservationQuestion(model, pump(), timeout, tableId, seat);
}

void CAppManager::onSeatReservationAnswer(const cdm::CNotification* n) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    const std::uint32_t tableId = n->getObjectId();
    const CTableInfo table = model->tables().getTableInfo(tableId);
    if (n->getTag() == "OK") {
        if (gui::IPokerDialog* window = findTableWindow(table, 0, true))
            windowControl(window)->takeSeat(static_cast<std::uint32_t>(n->getIntParam()), false);
        else
            model->requestSelectTable(tableId, 0, model->tables().getTableText(tableId), requesterOf(this));
        return;
    }
    model->requestLeaveWaitList(tableId, requesterOf(this));
}

void CAppManager::onNTTablesListUpdated(const cdm::CNotification*) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    auto row = m_pendingTableSeats.begin();
    while (row != m_pendingTableSeats.end()) {
        const std::uint32_t tableId = row->first;
        const std::uint32_t seat = row->second;
        // The next row is found before anything can change the map.
        auto next = std::next(row);
        const std::uint32_t nextId = next != m_pendingTableSeats.end() ? next->first : 0;
        const CTableInfo table = model->tables().getTableInfo(tableId);
        if (table.tableId == tableId && tableId != 0) {
            if (gui::IPokerDialog* window = findTableWindow(table, 0, true)) {
                m_pendingTableSeats.erase(tableId);
                if (seat != kNoNoticeSeat) windowControl(window)->takeSeat(seat, false);
            } else {
                requestTableDlgShow(table, 0, mainLobby(), true);
            }
        }
        row = nextId != 0 ? m_pendingTableSeats.lower_bound(nextId) : m_pendingTableSeats.end();
    }
}

void CAppManager::onNTClientSatDown(const cdm::CNotification* n) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    const CTableInfo table = model->tables().getTableInfo(n->getObjectId());
    gui::IPokerDialog* window = findTableWindow(table, 0, false);
    ITableWindowControl* poker = windowControl(window);
    auto* options = dynamic_cast<gui::CGameOptionsHolder*>(window);
    if (poker == nullptr || !poker->isPokerTable() || options == nullptr) return;
    const std::uint32_t entry = n->getUIntParam();
    const std::uint64_t self = requesterOf(this);
    const bool muck = options->isMuckLosingHand();
    model->requestPlayerGameCommand(table.tableId, entry, muck ? 12 : 13, self);
    model->requestPlayerGameCommand(table.tableId, entry, muck ? 3 : 4, self);
    const std::int32_t potType = poker->potType();
    if (offersRunItTwice(poker->gameType()) && (potType == 'U' || potType == 'P') && table.runItTwiceMode != '_')
        model->requestPlayerGameCommand(table.tableId, entry, options->isRunItTwice() ? 17 : 18, self);
}

void CAppManager::onNTAvatarUnavailable(const cdm::CNotification* n) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !loggedIn()) return;
    const std::uint32_t avatarId = model->playerData().getAccountData().avatar;
    if (avatarId == 0 || n->getObjectId() != avatarId || avatarFolder().empty()) return;
    const QString folder = QString::fromUtf8(avatarFolder().c_str());
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QString::fromUtf8(common::getAvatarFileName(avatarId).c_str()));
    QFile::remove(file);
}

void CAppManager::onTableSelectResponse(const cdm::CNotification* n) {
    const std::shared_ptr<CMessage>& request = n->getRequest();
    const std::shared_ptr<CMessage>& reply = n->getMessage();
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !request || !reply || request->getType().getId() != kSelectTable ||
        reply->getType().getId() != kResult || cdm::fieldValue<int>(*reply, "resultCode") == 0)
        return;
    const std::uint32_t tableId = cdm::fieldValue<unsigned int>(*request, "tableId");
    const std::uint32_t entry = cdm::fieldValue<unsigned int>(*request, "playerEntryIdx");
    const CTableInfo table = model->tables().getTableInfo(tableId);
    if (gui::IPokerDialog* window = findTableWindow(table, entry, false)) window->closeDialog(-1);
    gui::IPokerDialog* plain = findPokerDialog(gui::toDecimalString(tableId), false);
    if (windowControl(plain) != nullptr) plain->closeDialog(7);
}

}  // namespace cc
}  // namespace Poker
