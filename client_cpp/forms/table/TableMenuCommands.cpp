// The commands of the table window's menus: avatars and their backlight,
// seat placement and the favourite seat, the options block, statistics, the
// transfer to a player, the notes list, and the window-arranging hot keys.

#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QKeySequence>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstring>
#include <string>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/LocalData.h"
#include "common/records/PromotionRecords.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/icombobox.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/iwindow.h"
#include "tvl/Logging/Logger.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

// The seat's player id in the current state; 0 for none (or no such seat).
std::uint32_t seatPlayer(ITableDialogCommon& window, std::uint64_t seat) {
    Poker::CClientGameStateBase state;
    if (seat == ITableDialogCommon::kNoSeat || !window.readCurrentState(state) || seat >= state.seats.size())
        return 0;
    return state.seats[seat].playerId;
}

std::uint32_t turnFor(std::int64_t target, std::int64_t clientSeat, std::int64_t seats) {
    if (seats <= 0) return 0;
    std::int64_t turn = (target - clientSeat) % seats;
    if (turn < 0) turn += seats;
    return static_cast<std::uint32_t>(turn);
}

}  // namespace

// --- where the commands reach the application ------------------------------------------------

gui::CGameOptionsHolder* ITableDialogCommon::applicationOptions() { return cc::g_appManager; }

void ITableDialogCommon::storeFavoriteSeat(std::uint32_t seatCount, std::uint32_t seat) {
    if (cc::g_appManager != nullptr) cc::g_appManager->setFavoriteSeat(seatCount, seat);
}

void ITableDialogCommon::writeSetting(const CStringUtf8& key, const QVariant& value) {
    cc::CSettings settings;
    settings.setValue(key, value);
}

bool ITableDialogCommon::pickColour(const QColor& initial, QColor& chosen) {
    QWidget* parent = nullptr;
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog && dialog->hasWindow()) parent = qobject_cast<QWidget*>(dialog->dialogWindow()->qObject());
    chosen = QColorDialog::getColor(initial, parent, QString(), QColorDialog::ColorDialogOptions());
    return chosen.isValid();
}

CStringUtf8 ITableDialogCommon::aboutStatisticsUrl() {
    cdm::CClientDataModel* model = dataModel();
    return model ? model->miniConfig().getEndpointUrl("AboutStatisticsURL", false) : CStringUtf8();
}

void ITableDialogCommon::openWebPage(const CStringUtf8& url) {
    if (cc::g_appManager != nullptr) cc::g_appManager->openWebPage(url);
}

void ITableDialogCommon::showCashierPage(int page, const CStringUtf8& argument) {
    // The web cashier belongs to the cashier forms; its creator opens it on
    // its default page only.
    static_cast<void>(page);
    static_cast<void>(argument);
    TVL_LOG_WARN(tableCommonLogger(), "transferMenuItemClicked(): no cashier page form");
}

void ITableDialogCommon::openAvatarManager() {
    TVL_LOG_WARN(tableCommonLogger(), "avatarMenuItemClicked(): no avatar manager form");
}

void ITableDialogCommon::tileTables() {
    if (auto* manager = dynamic_cast<cc::CAppManager*>(cc::g_appManager)) manager->tileTables();
}

void ITableDialogCommon::cascadeTables() {
    if (auto* manager = dynamic_cast<cc::CAppManager*>(cc::g_appManager)) manager->cascadeTables();
}

// --- avatars ---------------------------------------------------------------------------------

void ITableDialogCommon::avatarMenuItemClicked() {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !model->getCurrentPlayerLevelInfo().allowChangeAvatar()) return;
    openAvatarManager();
}

void ITableDialogCommon::hideAvatarMenuItemClicked(std::uint64_t seat) {
    gui::CGameOptionsHolder* options = applicationOptions();
    if (seat == kNoSeat || options == nullptr) return;
    const std::uint32_t player = seatPlayer(*this, seat);
    options->setHidePlayerAvatar(player, !options->isPlayerAvatarHidden(player));
}

void ITableDialogCommon::disableBacklightMenuItemClicked(std::uint64_t seat) {
    gui::CGameOptionsHolder* options = applicationOptions();
    if (seat == kNoSeat || options == nullptr) return;
    const std::uint32_t player = seatPlayer(*this, seat);
    if (player != 0) options->removePlayerAvatarBacklight(player);
}

void ITableDialogCommon::chooseCustomColor(std::uint64_t seat) {
    if (seat == kNoSeat) return;
    const std::uint32_t player = seatPlayer(*this, seat);
    gui::CGameOptionsHolder* options = applicationOptions();
    std::uint32_t colour = kDefaultBacklight;
    if (options == nullptr || !options->getPlayerAvatarBacklight(player, colour)) colour = kDefaultBacklight;
    // 0xAABBGGRR.
    const QColor initial(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                         static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 24) & 0xFF));
    QColor chosen;
    if (pickColour(initial, chosen) && chosen.isValid() && options != nullptr) {
        const std::uint32_t stored = 0xFF000000u | static_cast<std::uint32_t>(chosen.blue()) << 16 |
                                     static_cast<std::uint32_t>(chosen.green()) << 8 |
                                     static_cast<std::uint32_t>(chosen.red());
        options->setPlayerAvatarBacklight(player, stored);
    }
    // The dialog's custom colours are kept whatever the answer.
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        writeSetting(CStringUtf8(("CustomColors/Color" + std::to_string(slot)).c_str()),
                     QColorDialog::customColor(slot).name());
}

// --- seats -----------------------------------------------------------------------------------

void ITableDialogCommon::sitDownHereMenuItemClicked(std::uint64_t seat) {
    m_seatsPlacedByHand = true;
    Poker::CClientGameStateBase state;
    if (readCurrentState(state) && state.clientIdx != kNoSeat && !isClientSeatPlaceFixed())
        turnSeats(turnFor(static_cast<std::int64_t>(seat), static_cast<std::int64_t>(state.clientIdx),
                          static_cast<std::int64_t>(state.seats.size())));
    updatePreActionControls();
}

void ITableDialogCommon::favoriteSeatMenuItemClicked(std::uint64_t seat) {
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state) || state.clientIdx == kNoSeat) return;
    const std::uint32_t seats = static_cast<std::uint32_t>(state.seats.size());
    const std::uint32_t stored = storedFavoriteSeat(seats);
    std::uint32_t favourite = stored == seat ? static_cast<std::uint32_t>(kNoSeat) : static_cast<std::uint32_t>(seat);
    if (favourite != kNoSeat) m_seatsPlacedByHand = false;
    storeFavoriteSeat(static_cast<std::uint32_t>(commonTableRecord().seats), favourite);
    if (favourite == kNoSeat && commonTableRecord().tour != 0) {
        if (seats == 6) favourite = 2;
        if (seats == 9) favourite = 4;
    }
    const std::uint32_t turn = favourite == kNoSeat
                                   ? 0
                                   : turnFor(favourite, static_cast<std::int64_t>(state.clientIdx), seats);
    if (!isClientSeatPlaceFixed()) turnSeats(turn);
    updatePreActionControls();
}

// --- options and statistics ------------------------------------------------------------------

void ITableDialogCommon::optionMenuItemClicked(int commandId) {
    gui::ITableDialogBase* base = getTableBase();
    if (base == nullptr) return;
    switch (commandId) {
        case kCmdAutoOpenTable: {
            const bool on = !base->isAutoOpenTable();
            writeSetting("AutoOpenTable", on);
            if (gui::CGameOptionsHolder* options = applicationOptions()) options->setAutoOpenTable(on);
            break;
        }
        // The stored options flip: the window's own answers also depend on
        // whether it is active or minimised at that moment.
        case kCmdSound:
            base->setSound(!base->gui::CGameOptionsHolder::isSound());
            break;
        case kCmdAnimation:
            base->setAnimation(!base->gui::CGameOptionsHolder::isAnimation());
            break;
        default:
            break;
    }
}

void ITableDialogCommon::aboutStatisticsMenuItemClicked() {
    // The page is the room's own: opened only over TLS on a host the room
    // trusts, so a changed option cannot send the player elsewhere.
    const CStringUtf8 url = aboutStatisticsUrl();
    cdm::CClientDataModel* model = dataModel();
    if (url.empty() || model == nullptr || !model->miniConfig().isTrustedUrl(url)) {
        TVL_LOG_WARN(tableCommonLogger(), CStringUtf8("aboutStatisticsMenuItemClicked(): not a trusted https page: ") + url);
        return;
    }
    openWebPage(url);
}

void ITableDialogCommon::disableStatisticsMenuItemClicked() {
    writeSetting("DisableStatistics", true);
    if (gui::CGameOptionsHolder* options = applicationOptions()) options->setDisableStatistics(true);
}

void ITableDialogCommon::transferMenuItemClicked(std::uint64_t seat) {
    Poker::CClientGameStateBase state;
    if (seat == kNoSeat || !readCurrentState(state) || seat >= state.seats.size()) return;
    // The nick becomes part of the page's address: every character that
    // could end or extend the argument is percent-encoded.
    const QByteArray nick = QString::fromUtf8(state.seats[seat].nick.c_str()).toUtf8().toPercentEncoding();
    showCashierPage(kCashierTransferPage, CStringUtf8(nick.constData()));
}

bool ITableDialogCommon::onTableHotKey(const gui::CTableHotKeys& hotKeys, const QKeySequence& pressed) {
    if (pressed.isEmpty()) return false;
    if (pressed == QKeySequence(QString::fromUtf8(hotKeys.m_tableTileHotKeySequence.c_str()))) {
        tileTables();
        return true;
    }
    if (pressed == QKeySequence(QString::fromUtf8(hotKeys.m_tableCascadeHotKeySequence.c_str()))) {
        cascadeTables();
        return true;
    }
    return false;
}

// --- the notes list ---------------------------------------------------------------------------

std::vector<ITableDialogCommon::SNotesEntry> ITableDialogCommon::notesPlayerEntries() {
    std::vector<SNotesEntry> entries;
    Poker::CClientGameStateBase state;
    if ((commonTableRecord().tableFlags & kTableFlagOtherAvatarsOff) != 0 || !readCurrentState(state)) return entries;
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        const Poker::CClientSeat& seat = state.seats[i];
        if (seat.playerId == 0 || i == state.clientIdx) continue;
        entries.push_back({utils::nickOrDisplayName(seat.nick, seat.displayName), seat.playerId});
    }
    std::sort(entries.begin(), entries.end(), [](const SNotesEntry& a, const SNotesEntry& b) {
        const int order = std::strcmp(a.name.c_str(), b.name.c_str());
        return order != 0 ? order < 0 : a.playerId < b.playerId;
    });
    return entries;
}

int ITableDialogCommon::notesSelection(const std::vector<SNotesEntry>& entries, const CStringUtf8& before) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == before) return static_cast<int>(i);
    return entries.empty() ? -1 : 0;
}

// --- the notes tab -------------------------------------------------------------------------

bool ITableDialogCommon::isNotesEditLive() {
    scl::IRichEdit* edit = notesEdit();
    return edit != nullptr && scl::WIN(edit)->isWindow();
}

CStringUtf8 ITableDialogCommon::notesListCurrentText() {
    scl::IComboBox* list = notesPlayerList();
    if (list == nullptr || list->getCurrentIndex() < 0) return CStringUtf8();
    return list->getItemText(list->getCurrentIndex());
}

void ITableDialogCommon::setNotesList(const std::vector<SNotesEntry>& entries, int current) {
    scl::IComboBox* list = notesPlayerList();
    if (list == nullptr) return;
    list->clear();
    for (const SNotesEntry& entry : entries) list->addItem(entry.name, entry.playerId);
    if (current >= 0) list->setCurrentIndex(current);
}

std::uint32_t ITableDialogCommon::notesListPlayerAt(int index) {
    scl::IComboBox* list = notesPlayerList();
    return list != nullptr && index >= 0 && index < list->getCount() ? static_cast<std::uint32_t>(list->getItemData(index))
                                                                      : 0;
}

void ITableDialogCommon::setNotesEditText(const CStringUtf8& text) {
    scl::IRichEdit* edit = notesEdit();
    if (edit == nullptr) return;
    // The reader's place in the notes stays where it was.
    edit->saveScrollPosition();
    edit->clear();
    if (!text.empty()) edit->appendText(text);
    edit->restoreScrollPosition();
}

void ITableDialogCommon::focusNotesEdit() {
    if (scl::IRichEdit* edit = notesEdit()) scl::WIN(edit)->setFocus();
}

bool ITableDialogCommon::storedPlayerNote(std::uint32_t playerId, CStringUtf8& text) {
    if (cc::g_appManager == nullptr) return false;
    const cc::CPlayerNote* note = cc::g_appManager->getPlayerNote(playerId);
    if (note == nullptr) return false;
    text = note->getNote();
    return true;
}

void ITableDialogCommon::fillNotesPlayerList() {
    if ((commonTableRecord().tableFlags & kTableFlagOtherAvatarsOff) != 0 || !isNotesEditLive()) return;
    const CStringUtf8 before = notesListCurrentText();
    const std::vector<SNotesEntry> entries = notesPlayerEntries();
    int current = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == before) current = static_cast<int>(i);
    if (current >= 0) {
        setNotesList(entries, current);
        return;
    }
    setNotesList(entries, entries.empty() ? -1 : 0);
    if (!entries.empty()) showPlayerNote(0);
}

void ITableDialogCommon::showPlayerNote(int index) {
    if (!isNotesEditLive()) return;
    setNotesEditText(CStringUtf8());
    if (index < 0) return;
    CStringUtf8 note;
    if (storedPlayerNote(notesListPlayerAt(index), note)) setNotesEditText(note);
}

namespace {

// Opens the notes tab on the player: the tab, the list, the player's note
// and the focus.
void openNotesOn(ITableDialogCommon& window, std::uint32_t playerId) {
    window.pushNotesTab();
    window.fillNotesPlayerList();
    const std::vector<ITableDialogCommon::SNotesEntry> entries = window.notesPlayerEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].playerId == playerId) {
            window.setNotesList(entries, static_cast<int>(i));
            window.showPlayerNote(static_cast<int>(i));
            break;
        }
    window.focusNotesEdit();
}

}  // namespace

void ITableDialogCommon::playerNoteMenuItemClicked(std::uint64_t seat) {
    playerMenuButtonClicked(seat);
    // A player menu or player information panel already shows the player.
    if (findChildPanel(EChildPanel::playerMenu) != nullptr || findChildPanel(EChildPanel::playerInfo) != nullptr)
        return;
    const std::uint32_t player = seatPlayer(*this, seat);
    if (player == 0 || !isNotesEditLive()) return;
    openNotesOn(*this, player);
}

void ITableDialogCommon::onSeatAreaClicked(const scl::CPoint& point, bool left, bool right) {
    static_cast<void>(left);
    static_cast<void>(right);
    m_seatAreaClicked = true;
    if ((commonTableRecord().tableFlags & kTableFlagOtherAvatarsOff) != 0) return;
    const std::uint64_t seat = seatAtPoint(point);
    Poker::CClientGameStateBase state;
    if (seat == kNoSeat || !readCurrentState(state) || seat >= state.seats.size() || seat == state.clientIdx) return;
    const std::uint32_t player = state.seats[seat].playerId;
    if (player == 0 || !isNotesEditLive()) return;
    openNotesOn(*this, player);
}

// --- every table at once -----------------------------------------------------------------------

std::vector<ITableDialogCommon*> ITableDialogCommon::openTableWindows() {
    std::vector<ITableDialogCommon*> windows;
    auto* manager = dynamic_cast<cc::CAppManager*>(cc::g_appManager);
    // Without the application manager the open table windows are those of
    // the window's owner.
    if (manager == nullptr) return playerTableWindows();
    for (gui::IPokerDialog* dialog : manager->collectTableDialogs(cc::TableDialogFilter()))
        if (auto* window = dynamic_cast<ITableDialogCommon*>(dialog)) windows.push_back(window);
    return windows;
}

void ITableDialogCommon::sitOutOnAllTablesMenuItemClicked() { setSitOutOnAllTables(true); }

void ITableDialogCommon::sitInOnAllTablesMenuItemClicked() { setSitOutOnAllTables(false); }

}  // namespace forms
}  // namespace Poker
