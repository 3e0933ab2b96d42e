#include "gui/table/TableSceneHost.h"

#include <QtQuick/QQuickItem>
#include <QtWidgets/QWidget>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/CountryIcons.h"
#include "common/game/ClientGameState.h"
#include "gui/base/guiavatars.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/TableWindowGraphics.h"
#include "gui/ui/gameoptionsholder.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/quick/sclquickwindow.h"

namespace Poker {
namespace gui {

namespace {

// What a window without a helper (being set up or taken down) draws.
const Poker::CClientGameStateBase& noState() {
    static const Poker::CClientGameState empty(0);
    return empty;
}

}  // namespace

const Poker::CClientGameStateBase& CTableSceneHost::drawingState() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr && helper->m_drawingState ? helper->drawingState() : noState();
}

const Poker::CClientGameStateBase* CTableSceneHost::previousState() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr ? helper->stepStateBefore() : nullptr;
}

const Poker::CClientGameStateBase* CTableSceneHost::stepStartState() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr ? helper->stepStateAction() : nullptr;
}

const Poker::CClientGameStateBase* CTableSceneHost::nextState() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr ? helper->stepStateAfter() : nullptr;
}

bool CTableSceneHost::isReplay() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr && helper->m_isReplay;
}

bool CTableSceneHost::isTournamentTable() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr && helper->isTournamentTable();
}

tvl::base::CStringUtf8 CTableSceneHost::skinText(const CStringUtf8& key) const {
    return m_table.hasTableText(key) ? m_table.tableText(key) : CStringUtf8();
}

std::int32_t CTableSceneHost::turnTimeTotal() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr ? helper->m_actionTimeTotalMs : 0;
}

std::int32_t CTableSceneHost::seatTurnTimeLeft(std::uint64_t seat) const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr && helper->m_drawingState ? helper->getActionTimeLeftMs(seat) : 0;
}

bool CTableSceneHost::isCallTimeRunning(const Poker::CClientSeat& seat) const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr && helper->isCallTimeRunning(seat.playerId, seat.ct, seat.ctp);
}

std::int64_t CTableSceneHost::congratulationAmount() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr ? helper->m_clientWinAmount : 0;
}

bool CTableSceneHost::isSharePrizeAvailable() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr && helper->m_drawingState && helper->isSharedPrizeOfferAvailable();
}

const CSkinLSBase* CTableSceneHost::timeBarSkin() const { return m_table.tableSkin(); }

// --- the seat's player ----------------------------------------------------------------------

const Poker::CClientSeat* CTableSceneHost::occupiedSeat(std::uint64_t seat) const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    if (helper == nullptr || !helper->m_drawingState) return nullptr;
    const Poker::CClientGameStateBase& state = helper->drawingState();
    if (seat >= state.seats.size() || !state.seats[seat].isOccupied()) return nullptr;
    return &state.seats[seat];
}

const CTableSceneHost::CSeatPictures* CTableSceneHost::seatPictures(std::uint64_t seat, bool own) const {
    const auto* graphics = dynamic_cast<const CTableWindowGraphics*>(m_table.tableGraphics());
    const CTableWindowGraphics::CAvatar* found = nullptr;
    if (graphics != nullptr && occupiedSeat(seat) != nullptr) {
        const auto avatar = graphics->m_avatars.find(seat);
        if (avatar != graphics->m_avatars.end()) found = &avatar->second;
    }
    if (found == nullptr) {
        m_seatPictures.erase(seat);
        return nullptr;
    }
    const CTableWindowGraphics::CAvatar& player = *found;
    CSeatPictures& pictures = m_seatPictures[seat];
    // A reloaded skin brings new graphics: the pictures are made again.
    if (pictures.graphics != graphics || pictures.own != own || pictures.avatarId != player.avatarId ||
        pictures.name != player.name || pictures.withFlag != player.withFlag || pictures.countryId != player.countryId) {
        pictures.graphics = graphics;
        pictures.own = own;
        pictures.avatarId = player.avatarId;
        pictures.name = player.name;
        pictures.withFlag = player.withFlag;
        pictures.countryId = player.countryId;
        makeSeatPictures(seat, pictures);
    }
    return &pictures;
}

void CTableSceneHost::makeSeatPictures(std::uint64_t seat, CSeatPictures& pictures) const {
    pictures.avatar = scl::CImageWithPoint();
    pictures.flag = scl::CImageWithPoint();
    const auto* graphics = static_cast<const CTableWindowGraphics*>(pictures.graphics);
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    IPokerDialog* dialog = m_table.tablePokerDialog();
    const std::int32_t drawn = graphics->mapSeatIndex(static_cast<std::int32_t>(seat));
    if (helper == nullptr || dialog == nullptr || drawn < 0 || static_cast<std::size_t>(drawn) >= graphics->m_seats.size())
        return;
    const CResLoader& client = CClientSkinsManager::instance().m_resLoader;
    const CTableSkinsManager* tableSkin = CClientTableSkinsManager::instance().getSkinsManager(helper->tableInfo().tableId);
    if (!client.hasDocument() || tableSkin == nullptr || !tableSkin->m_resLoader.hasDocument()) return;
    const CStringUtf8 sizes = dialog->getFormNodePath() + "/tablegraphics";
    const CStringUtf8 sizeNode = sizes + "/avatars/" + (pictures.own ? "own-avatar-min-size" : "avatar-min-size");
    scl::CImage avatar;
    bool playerPicture = false;
    try {
        if (pictures.avatarId != 0) {
            playerPicture = loadPlayerAvatar(pictures.avatarId, avatar, client);
        } else {
            loadDefaultAvatar(avatar, client);
        }
        fitAvatarImage(avatar, pictures.own, sizes, tableSkin->m_resLoader);
        // Without the player's own picture the default one carries the
        // first letter of the name.
        if (!playerPicture) drawNickAbbreviation(avatar, pictures.name, sizeNode, client);
    } catch (const tvl::base::EException&) {
        return;
    }
    if (avatar.isNull()) return;
    const scl::CPoint at = graphics->m_seats[static_cast<std::size_t>(drawn)].layout(pictures.own).avatarPoint;
    pictures.avatar = scl::CImageWithPoint(at, avatar);

    if (!pictures.withFlag || helper->m_dataModel == nullptr) return;
    auto* app = dynamic_cast<cc::CAppManager*>(cc::g_appManager);
    const cc::CCountryIcons* icons = app != nullptr ? app->getCountryIcons() : nullptr;
    if (icons == nullptr) return;
    const Poker::CCountryInfo country = helper->m_dataModel->countries().getCountryInfo(pictures.countryId);
    const auto icon = country.isoCode.empty() ? icons->getIcons().end() : icons->getIcons().find(country.isoCode);
    if (icon == icons->getIcons().end() || !icon->second || icon->second->isNull()) return;
    // The flag lies on a clear canvas of the avatar's size, where the
    // avatar's flag place puts it.
    QPixmap canvas(avatar.width(), avatar.height());
    canvas.fill(Qt::transparent);
    scl::CImage flag;
    flag.setPixmap(canvas);
    try {
        drawFlagOnAvatar(flag, *icon->second, sizeNode, client);
    } catch (const tvl::base::EException&) {
        return;
    }
    pictures.flag = scl::CImageWithPoint(at, flag);
}

scl::CImageWithPoint CTableSceneHost::seatAvatar(std::uint64_t seat, bool own) const {
    const CSeatPictures* pictures = seatPictures(seat, own);
    return pictures != nullptr ? pictures->avatar : scl::CImageWithPoint();
}

scl::CImageWithPoint CTableSceneHost::seatFlag(std::uint64_t seat, bool own) const {
    const CSeatPictures* pictures = seatPictures(seat, own);
    return pictures != nullptr ? pictures->flag : scl::CImageWithPoint();
}

std::int64_t CTableSceneHost::seatRating(std::uint64_t seat) const {
    const Poker::CClientSeat* entry = occupiedSeat(seat);
    return entry != nullptr ? static_cast<std::int64_t>(entry->rate) : 0;
}

tvl::base::CStringUtf8 CTableSceneHost::seatLevelCode(std::uint64_t seat) const {
    const Poker::CClientSeat* entry = occupiedSeat(seat);
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    if (entry == nullptr || helper == nullptr || helper->m_dataModel == nullptr) return CStringUtf8();
    return helper->m_dataModel->getPlayerLevelInfo(entry->level).name;
}

bool CTableSceneHost::seatStickers(std::uint64_t seat, std::vector<scl::CImage>& stickers) const {
    stickers.clear();
    const Poker::CClientSeat* entry = occupiedSeat(seat);
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    if (entry == nullptr || helper == nullptr) return false;
    const Poker::CTablePlayerInfo player = helper->findTablePlayer(entry->playerId);
    if (player.playerId == 0) return false;
    // The room sends the stickers' ids only; their pictures are not known
    // here, so each is drawn with the table's default sticker.
    stickers.resize(player.stickers.size());
    return true;
}

bool CTableSceneHost::playerBounty(std::uint32_t playerId, CStringUtf8& tooltip) const {
    tooltip = CStringUtf8();
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    if (helper == nullptr || !helper->m_drawingState || !helper->hasPlayerBounty(playerId)) return false;
    tooltip = helper->getPlayerBountyInfo(playerId);
    return true;
}

bool CTableSceneHost::showsPopupChat(std::uint32_t playerId) const {
    const CGameOptionsHolder* options = m_table.masterOptions();
    if (options == nullptr) return true;
    return !options->isDisablePopUpChatMessages() && !options->isPlayerChatMessagesBlocked(playerId) &&
           !options->isPlayerPopupChatMessagesHidden(playerId);
}

QWidget* CTableSceneHost::sceneParentWidget() const {
    IPokerDialog* dialog = m_table.tablePokerDialog();
    scl::IWindow* window = dialog != nullptr ? dialog->dialogWindow() : nullptr;
    if (window == nullptr || !window->isWindow() || window->windowingSubsystem() != scl::WindowingSubsystem::wsWidgets)
        return nullptr;
    return qobject_cast<QWidget*>(window->qObject());
}

QQuickItem* CTableSceneHost::sceneParentItem() const {
    IPokerDialog* dialog = m_table.tablePokerDialog();
    scl::IWindow* window = dialog != nullptr ? dialog->dialogWindow() : nullptr;
    if (window == nullptr || !window->isWindow() || window->windowingSubsystem() != scl::WindowingSubsystem::wsQuick)
        return nullptr;
    // A top-level form's items go into its window's content item, a form
    // shown inside another window holds them itself.
    auto* quick = dynamic_cast<scl::CQuickWindow*>(window);
    return quick != nullptr ? quick->styleItem() : nullptr;
}

void CTableSceneHost::onSceneEvent(ITableScene& scene, std::int32_t kind) {
    static_cast<void>(scene);
    static_cast<void>(kind);
    m_table.onSceneEvent();
}

void CTableSceneHost::onSceneAnimationStateChanged(ITableScene& scene, std::int32_t kind) {
    m_table.onSceneAnimationStateChanged(&scene, kind);
}

ITableScene* createTableWindowScene(CTableSceneHost& host, ITableGraphics* graphics) {
    host.forgetSeatPictures();
    auto* poker = dynamic_cast<CTableGraphicsData*>(graphics);
    return poker != nullptr ? new CTableWindowScene(host, *poker) : nullptr;
}

void buildSceneInForm(ITableScene* scene) {
    if (auto* quick = dynamic_cast<CTableQuickSceneBase*>(scene))
        quick->initialize();
}

}  // namespace gui
}  // namespace Poker
