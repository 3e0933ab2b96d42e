// Moving the player to a table window: the server's go-to-table and
// tournament sit-down notices, the record of the tournament table each entry
// of the player sits at, and the opening of a table's window within the
// limit of open windows.

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/NotificationPump.h"
#include "common/config/StringBundle.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_appmanager {
tvl::base::logging::CLogger& appLogger();
}

using tvl::base::CStringUtf8;

namespace detail_gototable {

constexpr std::uint32_t kNoSeat = 255;
// The go-to notice the manager builds for a table it opens itself.
constexpr std::int32_t kOwnGoTo = -666;
constexpr std::uint32_t kFastFoldFlag = 0x100;
constexpr std::uint32_t kReEntryTournamentFlag = 0x200000;
constexpr std::uint16_t kSeatTemporarilyDisconnected = 0x100;  // 'T'
constexpr std::uint16_t kSeatAway = 0x1;                        // 'A'

bool isFastFold(const CTableInfoPermanent& table) { return (table.tableFlags & kFastFoldFlag) != 0; }

// The id a table window registers under: "%1_e", with the entry index at a
// fast-fold table ("%1_e_%2").
CStringUtf8 tableWindowId(const CTableInfoPermanent& table, std::uint32_t entryIndex) {
    CStringUtf8 id = CStringUtf8::fromUInt32(table.tableId) + "_e";
    if (isFastFold(table)) id += CStringUtf8("_") + CStringUtf8::fromUInt32(entryIndex);
    return id;
}

CStringUtf8 tableWindowId(std::uint32_t tableId, bool fastFold, std::uint32_t entryIndex) {
    CStringUtf8 id = CStringUtf8::fromUInt32(tableId) + "_e";
    if (fastFold) id += CStringUtf8("_") + CStringUtf8::fromUInt32(entryIndex);
    return id;
}

ITableWindowControl* control(gui::IPokerDialog* dialog) { return dynamic_cast<ITableWindowControl*>(dialog); }

}  // namespace detail_gototable

using namespace detail_gototable;

CTableInfo CAppManager::findTableRecord(std::uint32_t tableId) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return CTableInfo();
    const CTableInfo table = model->tables().getTableInfo(tableId);
    if (table.tableId == tableId) return table;
    return model->tables().takePendingTableInfo(tableId);
}

gui::IPokerDialog* CAppManager::findTableWindow(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                                                bool activate) {
    gui::IPokerDialog* dialog = findPokerDialog(tableWindowId(table, entryIndex), activate);
    return control(dialog) != nullptr ? dialog : nullptr;
}

std::size_t CAppManager::openTableWindowCount() const {
    return getCashTableDialogsCount() + getCasinoDialogsCount();
}

std::size_t CAppManager::openTableWindowLimit() const {
    const int limit = getMaxTableDialogsNumber();
    return limit > 0 ? static_cast<std::size_t>(limit) : 0;
}

void CAppManager::showTooManyTablesMessage(const CTableInfoPermanent& table) {
    const CStringsBundle& strings = CStringsBundle::instance();
    const CStringUtf8 limit = CStringUtf8::fromUInt64(openTableWindowLimit());
    CStringUtf8 text;
    const CStringUtf8 tournamentKey("error-message.too-many-open-tables-tournament");
    if (table.tour != 0 && strings.hasString(tournamentKey) && dataModel() != nullptr) {
        const CTournamentInfoEx tournament = dataModel()->tournaments().getTournamentInfo(table.tour);
        if (tournament.id == table.tour) text = tvl::base::formatArg(strings.getString(tournamentKey), tournament.name, limit);
    }
    if (text.empty())
        text = tvl::base::formatArg(strings.getString(CStringUtf8("error-message.too-many-open-tables")), limit);
    showErrorAlertMessage(text, CStringUtf8("tarvoline"), std::function<void(bool)>(), true);
}

void CAppManager::onNTGoToTable(const cdm::CNotification* n) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    const std::int32_t requested = n->getIntParam();
    const std::uint32_t entry = n->getUIntParam();
    const std::uint32_t tableId = n->getObjectId();
    const CTableInfo table = findTableRecord(tableId);
    if (table.tableId != tableId || tableId == 0) {
        TVL_LOG_ERROR(detail_appmanager::appLogger(),
                      CStringUtf8("onNTGoToTable: the table ") + CStringUtf8::fromUInt32(tableId) + " not found!");
        return;
    }
    const std::uint32_t playerId = model->playerData().getPlayerId();
    if (table.tour != 0 && playerId != 0) {
        for (const cdm::CPlayerTableResult& listed : model->idLists().getEntriesOfPlayer(playerId).tables) {
            if (model->tables().getTableInfoPermanent(listed.tableId).tableId != table.tableId) continue;
            m_playerTournamentTables[table.tour][entry] = EntryTable{table.tableId, isFastFold(table)};
            break;
        }
    }
    std::uint32_t seat = kNoSeat;
    if (requested >= 0 && static_cast<std::uint64_t>(requested) < table.seats) {
        seat = static_cast<std::uint32_t>(requested);
    } else if (requested != static_cast<std::int32_t>(kNoSeat) && requested != kOwnGoTo) {
        TVL_LOG_ERROR(detail_appmanager::appLogger(),
                      CStringUtf8("seatIdx is wrong: ") + CStringUtf8::fromInt32(requested));
    }
    gui::IPokerDialog* window = nullptr;
    if (openTableWindowCount() < openTableWindowLimit() || findTableWindow(table, entry, false) != nullptr)
        window = showTableDialog(table, entry, requested == kOwnGoTo, seat, nullptr, nullptr, false);
    else
        showTooManyTablesMessage(table);
    if (requested == kOwnGoTo) return;
    const auto pending = m_pendingTableSeats.find(table.tableId);
    if (pending == m_pendingTableSeats.end()) return;
    const std::uint32_t pendingSeat = pending->second;
    m_pendingTableSeats.erase(pending);
    if (pendingSeat == kNoSeat) return;
    if (ITableWindowControl* seatTaker = control(window)) seatTaker->takeSeat(pendingSeat, true);
}

void CAppManager::onNTTournamentSitDown(const cdm::CNotification* n) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    tvl::base::logging::CLogger& log = detail_appmanager::appLogger();
    const std::uint32_t entry = n->getUIntParam();
    const std::uint32_t tableId = n->getObjectId();
    const CTableInfo table = findTableRecord(tableId);
    if (table.tableId != tableId || tableId == 0) {
        TVL_LOG_ERROR(log, CStringUtf8("onNTTournamentSitDown: the table ") + CStringUtf8::fromUInt32(tableId) +
                               " not found!");
        return;
    }
    const std::uint32_t tournamentId = table.tour;
    const CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    const bool reEntryTournament = (tournament.flags & kReEntryTournamentFlag) != 0;

    // The table this entry (or, at a re-entry, the entry before) sat at.
    EntryTable previous;
    std::uint32_t previousEntry = entry;
    bool reEntry = false;
    auto rows = m_playerTournamentTables.find(tournamentId);
    if (rows != m_playerTournamentTables.end()) {
        const auto own = rows->second.find(entry);
        if (own != rows->second.end()) {
            previous = own->second;
            TVL_LOG_INFO(log, CStringUtf8("onNTTournamentSitDown: previous table exist ") +
                                  CStringUtf8::fromUInt32(previous.tableId));
        } else if (reEntryTournament && entry != 0 && tournament.reEntryTimeLimit != 0) {
            const auto before = rows->second.find(entry - 1);
            if (before != rows->second.end()) {
                previous = before->second;
                previousEntry = entry - 1;
                if (previous.tableId == table.tableId) {
                    reEntry = true;
                    TVL_LOG_INFO(log, CStringUtf8("onNTTournamentSitDown: previous table exist ") +
                                          CStringUtf8::fromUInt32(table.tableId) + " [reentry same table]");
                }
            }
        }
    }
    const auto dropPreviousRow = [&] {
        auto inner = m_playerTournamentTables.find(tournamentId);
        if (inner == m_playerTournamentTables.end()) return;
        inner->second.erase(previousEntry);
        if (inner->second.empty()) m_playerTournamentTables.erase(inner);
    };

    gui::IPokerDialog* previousWindow = nullptr;
    CStringUtf8 previousId;
    scl::CPosition previousPosition;
    TableOptionStates previousStates;
    if (previous.tableId != 0) {
        previousId = tableWindowId(previous.tableId, previous.fastFold, previousEntry);
        gui::IPokerDialog* found = findPokerDialog(previousId, false);
        if (control(found) != nullptr) {
            previousWindow = found;
            if (scl::IWindow* native = found->dialogWindow()) previousPosition = native->getFramePosition();
            previousStates = control(found)->getOptionStates();
            dropPreviousRow();
            TVL_LOG_INFO(log, CStringUtf8("onNTTournamentSitDown: previous table dialog exist ") +
                                  CStringUtf8::fromUInt32(previous.tableId) + ", " + previousId);
        } else if (!reEntry) {
            previous = EntryTable();
        } else {
            dropPreviousRow();
            TVL_LOG_INFO(log, CStringUtf8("onNTTournamentSitDown: previous table dialog not exist, reentry same "
                                          "table from the lobby of the tournament ") +
                                  CStringUtf8::fromUInt32(tournamentId));
        }
    }

    // Subscription, and the way back of a seat left disconnected or away.
    const CStringUtf8 password = model->tables().getTableText(table.tableId);
    const std::uint64_t self = requesterOf(this);
    model->requestSubscribeTable(table.tableId, entry, password, self);
    bool reconnected = false;
    const std::uint32_t gameId = model->tables().findLastTableGameId(table.tableId, entry, false);
    if (gameId != 0) {
        std::shared_ptr<CClientGameStateBase> state;
        {
            tvl::base::CMutexLocker lock(model->games().mutex());
            cdm::CGameRecord* record = model->games().findGame(gameId);
            if (record != nullptr && record->getLatestState(false))
                state.reset(record->getLatestState(false)->clone());
        }
        const std::uint32_t me = model->playerData().getPlayerId();
        if (state) {
            for (std::size_t i = 0; i < state->seats.size(); ++i) {
                const CClientSeat& seat = state->seats[i];
                if (me == 0 || seat.playerId != me) continue;
                const auto entryIdx = static_cast<std::uint32_t>(state->playerEntryIdx);
                if ((seat.status & kSeatTemporarilyDisconnected) != 0) {
                    model->requestSeatReconnect(table.tableId, entryIdx, static_cast<std::int32_t>(i), password,
                                                self);
                    if (previousId.empty() || previousWindow == nullptr) {
                        TVL_LOG_INFO(log, "onNTTournamentSitDown: first sitdown ");
                    } else {
                        reconnected = true;
                        TVL_LOG_INFO(log, CStringUtf8("onNTTournamentSitDown: reconnect after tmpDisconnected, "
                                                      "prevent leave table command ") +
                                              previousId);
                    }
                } else if ((seat.status & kSeatAway) != 0) {
                    model->requestReturnFromAway(table.tableId, entryIdx, self);
                    TVL_LOG_INFO(log, CStringUtf8("onNTTournamentSitDown: return from away ") + previousId);
                }
                break;
            }
        }
    }

    if (!(previousWindow != nullptr && reEntry)) {
        m_playerTournamentTables[tournamentId][entry] = EntryTable{table.tableId, isFastFold(table)};
        gui::IPokerDialog* running = nullptr;
        if (reEntryTournament && entry != 0 && !reEntry && tournament.reEntryTimeLimit != 0)
            running = findTableWindow(table, entry, true);
        if (running != nullptr) {
            control(running)->switchPlayerEntry(entry);
        } else {
            const std::size_t limit = openTableWindowLimit() + (previousWindow != nullptr ? 1 : 0);
            if (openTableWindowCount() < limit) {
                if (previousWindow != nullptr) {
                    showTableDialog(table, entry, true, kNoSeat, &previousPosition, &previousStates, false);
                    TVL_LOG_INFO(log, "onNTTournamentSitDown: showTableDlg [1]");
                } else {
                    const CTournamentInfoEx again = model->tournaments().getTournamentInfo(tournamentId);
                    const bool spin = again.id == tournamentId && again.prizeDistribution == 'P' &&
                                      (m_helper == nullptr ||
                                       m_helper->getTournamentLobbyDialogs(tournamentId, this).empty());
                    gui::IPokerDialog* window = showTableDialog(table, entry, true, kNoSeat, nullptr, nullptr, spin);
                    if (ITableWindowControl* slot = spin ? control(window) : nullptr)
                        slot->showSpinAndGoSlotMachinePanel(again.spinTotalPrizeAmount,
                                                                       m_spinPrizePools[tournamentId]);
                    TVL_LOG_INFO(log, "onNTTournamentSitDown: showTableDlg [2]");
                }
            } else {
                showTooManyTablesMessage(table);
            }
        }
    }

    if (previousWindow != nullptr && !reEntry) {
        control(previousWindow)->setPreventLeaveCommand(reconnected);
        if (scl::IForm* form = previousWindow->dialogForm()) form->closeForm(-1);
        TVL_LOG_INFO(log, CStringUtf8(reconnected ? "onNTTournamentSitDown: previous table close [prevent leave "
                                                    "table command] "
                                                  : "onNTTournamentSitDown: previous table close [need leave table "
                                                    "command] ") +
                              previousId);
    } else if (previousWindow != nullptr && reEntry) {
        control(previousWindow)->switchPlayerEntry(entry);
        m_playerTournamentTables[tournamentId][entry] = EntryTable{table.tableId, isFastFold(table)};
        changePokerDialogId(previousId, tableWindowId(table, entry));
        TVL_LOG_INFO(log, CStringUtf8("onNTTournamentSitDown: previous table reentry ") + previousId);
    }
}

}  // namespace cc
}  // namespace Poker
