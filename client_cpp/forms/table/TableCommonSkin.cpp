// The skin load of the common table window: one table of every control the
// window binds to the table skin, in the order of the skin, read by one
// loader. A row says which member it fills, from which node, with which id,
// style, caption and tool tip, under which table condition and which guard,
// and which small step of its own runs before or after it; a few rows are
// steps without a control (the action buttons, the tab group and so on).

#include <QtCore/QSettings>

#include <set>

#include "cdm/ClientDataModel.h"
#include "common/config/MiniConfig.h"
#include "common/game/ClientGameStateBase.h"
#include "common/records/ClubInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "forms/table/TableCommonLoader.h"
#include "gui/base/guiresloader.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/Exception.h"
#include "tvl/Xml/Xml.h"
#include "utils/PokerFormatter.h"

namespace Poker {
namespace forms {

namespace {

using tvl::base::CStringUtf8;
using C = ITableDialogCommon;

// Which controls a table of the given game has no statistics for.
bool gameHasStatistics(std::int32_t gameType) {
    switch (gameType) {
        case 66: case 67: case 68: case 69: case 70: case 73: case 75: case 76: case 77: case 78: case 81:
        case 85: case 94:
            return false;
        default:
            return true;
    }
}

bool isChineseFamilyGame(std::int32_t gameType) {
    switch (gameType) {
        case 70: case 73: case 76: case 77: case 78: case 85:
            return true;
        default:
            return false;
    }
}

// How a control is looked up once its table condition holds.
enum class EGuard {
    required,              // the loader is called; a missing node fails the load
    ifNode,                // a missing node leaves the control as it is
    ifNodeElseDestroy,     // a missing node destroys the control's native window
};

// The table condition of a row; when it fails the control is left alone,
// or destroyed where the row says so.
enum class EWhen {
    always,
    tournament,
    cash,
    chineseCashFixedSeat,  // a cash table of the Chinese games whose skin fixes the client's seat
    chatInputLive,
    notesLoaded,           // the note window was loaded in this pass
    statistics,
    statisticsWithoutList, // the game has statistics and the list view is not live
    statisticsViewLive,
    expandChatNode,        // the node "/btnexpandchat" exists
    previousLoaded,        // the row before was loaded in this pass
    sharePrizeLabels,
    sharePrizeChoice,
    clubAutoResume,
    club,
    clubAuthorizer,
    notTbt,
    tbt,
    prizePool,
    sixPlusHoldem,
};

// Where the caption comes from.
enum class EText {
    none,
    caption,          // the key's text as the caption
    altCaption,       // the key's text as the alternative caption
    captionIfKey,     // the same, empty when no table has the key
    altCaptionIfKey,
    literal,          // the key itself
    standUp,
    curBlindTitle,
    nextBlindTitle,
    popupInfo,        // the text the label had before the load
    clubAutoResume,
    prizePool,
    rebuyThreshold,
};

// The tool tip a loaded control gets.
enum class ETip {
    none,
    infoTip,  // the text of the key followed by ".info-tip", when that key exists
    text,     // the key's text
};

// What runs around a row besides the load itself; the steps without a
// control are rows of their own.
enum class EStep {
    none,
    // steps without a control
    bankUpCharacters,
    clearChatTabs,
    actionButtons,
    sharePrizeChoiceFromSeat,
    layoutMenu,
    fillTabGroup,
    removeStatisticsTab,
    actionPanelAttributes,
    pushTab,
    chatSelector,
    refresh,
    sitOutPanel,      // the sit-out panel made anew with its state
    takeRandomSeatSwitch,  // the graphics data learns whether the button is there
    renewChatView,    // the web chat view made anew below the sit-out button
    childPanels,      // the open child panels placed again
    // steps around a control
    connectionMatrix,
    replayText,
    lobbyChatView,
    chatInput,
    emoticonsButton,
    seatedOnlyChatFeatures,
    notesView,
    notesPlayers,
    userBalance,
    statisticsList,
    readOnlyView,
    chatTab,
    sharePrizeConsent,
    sharePrizeNoneChecked,
    tableSkinsButton,
};

struct SSkinRow {
    const char* node;
    TCommonControlMember member;
    std::int32_t id;
    std::uint32_t style;
    EWhen when;
    bool destroyWhenOff;  // a failed condition destroys a live control
    EGuard guard;
    EText text;
    const char* key;
    ETip tip;
    const char* tipKey;
    EStep step;
    // Colour names of a rich edit's colour table, in order.
    std::vector<const char*> colours;
};

// A row that is only a step.
SSkinRow step(EStep what) {
    return {nullptr, TCommonControlMember{}, 0, 0, EWhen::always, false, EGuard::ifNode, EText::none, nullptr,
            ETip::none, nullptr, what, {}};
}

const std::vector<SSkinRow>& skinRows() {
    using W = EWhen;
    using G = EGuard;
    using T = EText;
    using S = EStep;
    constexpr bool D = true;   // destroyed when the condition fails
    constexpr bool K = false;  // kept when the condition fails
    static const std::vector<SSkinRow> rows = {
        step(S::bankUpCharacters),
        {"/btngoto", &C::m_btnGoto, 11612, 0, W::always, K, G::required, T::caption, "dlg.table.btn-view-lobby", ETip::none, nullptr, S::none, {}},
        {"/btnhome", &C::m_btnHome, 11614, 0, W::tournament, K, G::ifNode, T::caption, "dlg.table.btn-home", ETip::none, nullptr, S::none, {}},
        {"/btnmenu", &C::m_btnMenu, 11707, 0, W::always, K, G::ifNode, T::altCaption, "dlg.table.btn-menu", ETip::infoTip, "dlg.table.btn-menu", S::none, {}},
        {"/btnsettings", &C::m_btnSettings, 11783, 0, W::always, K, G::ifNode, T::altCaption, "dlg.table.btn-settings", ETip::infoTip, "dlg.table.btn-settings", S::none, {}},
        {"/btnaccount", &C::m_btnAccount, 11754, 0, W::always, K, G::ifNode, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/btnwallet", &C::m_btnWallet, 11755, 0, W::always, K, G::ifNode, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/btn-add-money", &C::m_btnAddMoney, 41673, 0x40, W::cash, K, G::ifNodeElseDestroy, T::altCaptionIfKey, "dlg.table.btn-add-money", ETip::none, nullptr, S::none, {}},
        {"/btn-tournament-info", &C::m_btnTournamentInfo, 11757, 0, W::tournament, K, G::ifNode, T::altCaption, "dlg.table.btn-tournament-info", ETip::none, nullptr, S::none, {}},
        {"/btn-table-info", &C::m_btnTableInfo, 11774, 0, W::cash, K, G::ifNodeElseDestroy, T::altCaption, "dlg.table.btn-table-info", ETip::none, nullptr, S::none, {}},
        {"/btn-casino", &C::m_btnCasino, 11779, 0, W::always, K, G::ifNodeElseDestroy, T::altCaption, "dlg.table.btn-casino", ETip::none, nullptr, S::none, {}},
        {"/st_connection_state", &C::m_stConnectionState, -1, 0, W::always, K, G::ifNode, T::captionIfKey, "dlg.mainlobby.lblconnection", ETip::none, nullptr, S::connectionMatrix, {}},
        {"/btnreplay", &C::m_btnReplay, 11652, 0, W::always, K, G::required, T::none, nullptr, ETip::infoTip, "dlg.table.btn-replay", S::replayText, {}},
        {"/btnback", &C::m_btnBack, 11613, 0x40, W::always, K, G::required, T::caption, "dlg.table.btnback", ETip::none, nullptr, S::none, {}},
        {"/btnbackanywhere", &C::m_btnBackAnywhere, 11724, 0x40, W::always, K, G::ifNode, T::caption, "dlg.table.btnback-anywhere", ETip::text, "dlg.table.btnback-anywhere-tip", S::none, {}},
        {"/btn-standup", &C::m_btnStandUp, 11680, 0x40, W::always, K, G::required, T::standUp, nullptr, ETip::none, nullptr, S::none, {}},
        {"/btn-confirm-playing", &C::m_btnConfirmPlaying, 11705, 0x40, W::always, K, G::required, T::caption, "dlg.table.btn-confirm-playing", ETip::none, nullptr, S::none, {}},
        {"/btn-take-random-seat", &C::m_btnTakeRandomSeat, 11729, 0x40, W::chineseCashFixedSeat, D, G::ifNodeElseDestroy, T::caption, "dlg.table.btn-take-random-seat", ETip::none, nullptr, S::none, {}},
        step(S::takeRandomSeatSwitch),
        {"/btn-sit-out", &C::m_btnSitOut, 11706, 0x40, W::always, K, G::required, T::caption, "dlg.table.btn-sit-out", ETip::none, nullptr, S::none, {}},
        step(S::renewChatView),
        // chat, notes, statistics and information
        {"/lobbychatwindow", &C::m_reLobbyChat, 11769, 0x40, W::always, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::lobbyChatView, {"player", "admin", "system"}},
        {"/chatedit", &C::m_reChatEdit, 11604, 0, W::always, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::chatInput, {}},
        {"/chkdealerchat", &C::m_chkDealerChat, 11631, 0, W::always, K, G::ifNodeElseDestroy, T::caption, "dlg.table.chkdealerchat", ETip::none, nullptr, S::none, {}},
        {"/btn_emoticons", &C::m_btnEmoticons, 11719, 0, W::chatInputLive, D, G::required, T::none, nullptr, ETip::none, nullptr, S::emoticonsButton, {}},
        {"/btn-special-chat-features", &C::m_btnSpecialChatFeatures, 11720, 0, W::always, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/btn-special-chat-features-seated-only", &C::m_btnSpecialChatFeaturesSeatedOnly, 11720, 0, W::always, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::seatedOnlyChatFeatures, {}},
        {"/note_window", &C::m_reNotes, 11759, 0, W::always, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::notesView, {"text"}},
        {"/cmb_players", &C::m_cmbPlayers, 11758, 0, W::notesLoaded, D, G::required, T::none, nullptr, ETip::none, nullptr, S::notesPlayers, {}},
        {"/statlistview", &C::m_lvStatistics, 11776, 0, W::statistics, D, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::statisticsList, {}},
        {"/statwindow", &C::m_reStatistics, 11650, 0, W::statisticsWithoutList, D, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::readOnlyView, {"caption", "flop", "pot"}},
        {"/btnresetstat", &C::m_btnResetStat, 11651, 0, W::statisticsViewLive, D, G::required, T::caption, "dlg.table.btn-reset", ETip::none, nullptr, S::none, {}},
        {"/infowindow", &C::m_reInfo, 11655, 0, W::always, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::readOnlyView, {}},
        {"/btnexpandchat", &C::m_btnExpandChat, 11710, 0, W::always, K, G::ifNodeElseDestroy, T::altCaption, "dlg.table.btn-expand-chat", ETip::none, nullptr, S::none, {}},
        {"/btnexpandchat-with-indicator", &C::m_btnExpandChatWithIndicator, 11710, 0x40, W::expandChatNode, D, G::ifNodeElseDestroy, T::altCaption, "dlg.table.btn-expand-chat", ETip::none, nullptr, S::none, {}},
        step(S::clearChatTabs),
        {"/btnexpandlobbychat", &C::m_btnExpandLobbyChat, 11766, 0, W::always, K, G::ifNodeElseDestroy, T::altCaption, "dlg.table.btn-expand-lobby-chat", ETip::none, nullptr, S::chatTab, {}},
        {"/btnexpandtablechat", &C::m_btnExpandTableChat, 11765, 0, W::always, K, G::ifNodeElseDestroy, T::altCaption, "dlg.table.btn-expand-table-chat", ETip::none, nullptr, S::chatTab, {}},
        {"/lbl-lobbychat-unread", &C::m_lblLobbyChatUnread, -1, 0x40, W::always, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/lbl-tablechat-unread", &C::m_lblTableChatUnread, -1, 0x40, W::always, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        // action buttons, rebuy and sit-out controls
        step(S::actionButtons),
        {"/btn_rebuy_addon_1", &C::m_btnRebuyAddon1, 11721, 0x4b, W::always, K, G::required, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/btn_rebuy_addon_2", &C::m_btnRebuyAddon2, 11722, 0x4b, W::always, K, G::required, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/btn_rebuy_addon_3", &C::m_btnRebuyAddon3, 11723, 0x4b, W::always, K, G::required, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/chksitout", &C::m_chkSitOutControl, 11602, 0x40, W::always, K, G::required, T::caption, "dlg.table.chksitout", ETip::none, nullptr, S::none, {}},
        // prize sharing
        {"/chk-share-prize", &C::m_chkSharePrize, 11711, 0x40, W::always, K, G::required, T::caption, "dlg.table.chk-share-prize", ETip::none, nullptr, S::sharePrizeConsent, {}},
        {"/lbl-share-prize-comment", &C::m_lblSharePrizeComment, 11712, 0x40, W::sharePrizeLabels, K, G::ifNodeElseDestroy, T::caption, "dlg.table.stat-share-prize-comment", ETip::none, nullptr, S::none, {}},
        {"/lbl-share-prize", &C::m_lblSharePrize, 11713, 0x40, W::sharePrizeLabels, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/lbl-ready-to-share-prize-comment", &C::m_lblReadyToSharePrizeComment, 11714, 0x40, W::sharePrizeLabels, K, G::ifNodeElseDestroy, T::caption, "dlg.table.stat-ready-to-share-prize-comment", ETip::none, nullptr, S::none, {}},
        {"/lbl-ready-to-share-prize", &C::m_lblReadyToSharePrize, 11715, 0x40, W::sharePrizeLabels, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/chk-shared-prize-none", &C::m_chkSharedPrizeNone, 11779, 0x2040, W::sharePrizeChoice, K, G::ifNodeElseDestroy, T::caption, "dlg.table.chk-shared-prize-none", ETip::none, nullptr, S::sharePrizeNoneChecked, {}},
        {"/chk-shared-prize-equal", &C::m_chkSharedPrizeEqual, 11780, 0x140, W::sharePrizeChoice, K, G::ifNodeElseDestroy, T::caption, "dlg.table.chk-shared-prize-equal", ETip::none, nullptr, S::none, {}},
        {"/chk-shared-prize-stake", &C::m_chkSharedPrizeStake, 11781, 0x140, W::sharePrizeChoice, K, G::ifNodeElseDestroy, T::caption, "dlg.table.chk-shared-prize-stake", ETip::none, nullptr, S::none, {}},
        {"/chk-shared-prize-icm", &C::m_chkSharedPrizeIcm, 11782, 0x140, W::sharePrizeChoice, K, G::ifNodeElseDestroy, T::caption, "dlg.table.chk-shared-prize-icm", ETip::none, nullptr, S::none, {}},
        step(S::sharePrizeChoiceFromSeat),
        {"/btn_table_skins", &C::m_btnTableSkins, 11716, 0xa, W::always, K, G::required, T::none, nullptr, ETip::infoTip, "dlg.table.btn-table-skins", S::tableSkinsButton, {}},
        // information labels and the waiting list
        {"/hint_sitdown", &C::m_stHintSitDown, 11628, 0, W::cash, K, G::required, T::caption, "dlg.table.hint_sitdown", ETip::none, nullptr, S::none, {}},
        {"/user-balance", &C::m_stUserBalance, -1, 0, W::cash, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::userBalance, {}},
        {"/level_title", &C::m_stLevelTitle, 11636, 0x40, W::always, K, G::required, T::caption, "dlg.table.level-title", ETip::none, nullptr, S::none, {}},
        {"/level", &C::m_stLevel, 11637, 0x40, W::always, K, G::required, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/cur_blind_title", &C::m_stCurBlindTitle, 11638, 0x40, W::always, K, G::required, T::curBlindTitle, nullptr, ETip::none, nullptr, S::none, {}},
        {"/cur_blind", &C::m_stCurBlind, 11639, 0x40, W::always, K, G::required, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/next_blind_title", &C::m_stNextBlindTitle, 11640, 0x40, W::always, K, G::required, T::nextBlindTitle, nullptr, ETip::none, nullptr, S::none, {}},
        {"/next_blind", &C::m_stNextBlind, 11641, 0x40, W::always, K, G::required, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/level_time_title", &C::m_stLevelTimeTitle, 11642, 0x40, W::always, K, G::required, T::caption, "dlg.table.level-time-title", ETip::none, nullptr, S::none, {}},
        {"/level_time", &C::m_stLevelTime, 11643, 0x40, W::always, K, G::required, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/break_time_title", &C::m_stBreakTimeTitle, 11644, 0x40, W::always, K, G::required, T::caption, "dlg.table.break-time-title", ETip::none, nullptr, S::none, {}},
        {"/break_time", &C::m_stBreakTime, 11645, 0x40, W::always, K, G::required, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/play_time", &C::m_stPlayTime, -1, 0x40, W::tournament, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/late_registration_time", &C::m_stLateRegistrationTime, -1, 0x40, W::tournament, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/tournament_players_num_title", &C::m_stTournamentPlayersNumTitle, -1, 0x40, W::tournament, K, G::ifNodeElseDestroy, T::caption, "dlg.table.tournament-players-num-title", ETip::none, nullptr, S::none, {}},
        {"/tournament_players_num", &C::m_stTournamentPlayersNum, -1, 0x40, W::tournament, K, G::ifNodeElseDestroy, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/btn-join-wait-list", &C::m_btnJoinWaitListControl, 11657, 0x4b, W::always, K, G::required, T::caption, "dlg.table.btn-join-wait-list", ETip::none, nullptr, S::none, {}},
        {"/btn-leave-wait-list", &C::m_btnLeaveWaitListControl, 11658, 0x4b, W::always, K, G::required, T::caption, "dlg.table.btn-leave-wait-list", ETip::none, nullptr, S::none, {}},
        {"/label-wait-list-state", &C::m_lblWaitListStateControl, 11659, 0x40, W::always, K, G::required, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/popup-info", &C::m_stPopupInfo, 11656, 0x40, W::always, K, G::required, T::popupInfo, nullptr, ETip::none, nullptr, S::none, {}},
        // automatic rebuy, rebuy labels and sound
        {"/chk-auto-rebuy", &C::m_chkAutoRebuy, 11660, 0x40, W::always, K, G::required, T::caption, "dlg.table.chk-auto-rebuy", ETip::none, nullptr, S::none, {}},
        {"/chk-auto-rebuy2x", &C::m_chkAutoRebuy2x, 11661, 0x40, W::always, K, G::required, T::caption, "dlg.table.chk-auto-rebuy2x", ETip::none, nullptr, S::none, {}},
        {"/chk-auto-addon", &C::m_chkAutoAddon, 11662, 0x40, W::always, K, G::required, T::caption, "dlg.table.chk-auto-addon", ETip::none, nullptr, S::none, {}},
        {"/lbl-rebuy-timer-title", &C::m_lblRebuyTimerTitle, 11663, 0x40, W::always, K, G::required, T::caption, "dlg.table.lbl-rebuy-time-left", ETip::none, nullptr, S::none, {}},
        {"/lbl-rebuy-timer", &C::m_lblRebuyTimer, 11664, 0x40, W::always, K, G::required, T::literal, "Timer", ETip::none, nullptr, S::none, {}},
        {"/lbl-rebuy-number-title", &C::m_lblRebuyNumberTitle, 11665, 0x40, W::always, K, G::required, T::caption, "dlg.tournament-lobby.lbl-rebuy-number", ETip::none, nullptr, S::none, {}},
        {"/lbl-rebuy-number", &C::m_lblRebuyNumber, 11666, 0x40, W::always, K, G::required, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/chk-sound", &C::m_chkSound, 11681, 0, W::always, K, G::required, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        step(S::layoutMenu),
        // side tabs, club, results and the end of the load
        {"/btntabchat", &C::m_btnTabChat, 11648, 0, W::always, K, G::ifNodeElseDestroy, T::caption, "dlg.table.btn-chat", ETip::infoTip, "dlg.table.btn-chat", S::none, {}},
        {"/btntabnotes", &C::m_btnTabNotes, 11718, 0, W::always, K, G::ifNodeElseDestroy, T::caption, "dlg.table.btn-notes", ETip::infoTip, "dlg.table.btn-notes", S::none, {}},
        {"/btntabstat", &C::m_btnTabStat, 11649, 0, W::always, K, G::ifNodeElseDestroy, T::caption, "dlg.table.btn-stat", ETip::infoTip, "dlg.table.btn-stat", S::none, {}},
        {"/btntabinfo", &C::m_btnTabInfo, 11654, 0, W::always, K, G::ifNodeElseDestroy, T::caption, "dlg.table.btn-info", ETip::infoTip, "dlg.table.btn-info", S::none, {}},
        step(S::fillTabGroup),
        step(S::removeStatisticsTab),
        step(S::actionPanelAttributes),
        {"/club_auto_resume_title", &C::m_stClubAutoResumeTitle, 11668, 0, W::clubAutoResume, K, G::ifNode, T::clubAutoResume, nullptr, ETip::none, nullptr, S::none, {}},
        step(S::pushTab),
        {"/btn-resume-club", &C::m_btnResumeClub, 11760, 0x40, W::club, K, G::required, T::caption, "dlg.table.btn-resume-club", ETip::none, nullptr, S::none, {}},
        {"/btn-authorized-to-buyin", &C::m_btnAuthorizedToBuyIn, 11767, 1, W::clubAuthorizer, K, G::ifNode, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/lbl-authorized-to-buyin-notice", &C::m_lblAuthorizedToBuyInNotice, -1, 0x40, W::previousLoaded, K, G::required, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/btn-game-results", &C::m_btnGameResults, 11768, 1, W::club, K, G::ifNode, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/btn-real-time-results", &C::m_btnRealTimeResults, 11775, 1, W::notTbt, K, G::ifNode, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/btn-tbt-score-board", &C::m_btnRealTimeResults, 11775, 1, W::tbt, K, G::ifNode, T::none, nullptr, ETip::none, nullptr, S::none, {}},
        {"/btn-waiting-list", &C::m_btnWaitingList, 11784, 1, W::cash, K, G::ifNode, T::caption, "dlg.table.btn-waiting-list", ETip::none, nullptr, S::none, {}},
        {"/lbl-prize-pool", &C::m_lblPrizePool, -1, 0, W::prizePool, K, G::ifNode, T::prizePool, nullptr, ETip::none, nullptr, S::none, {}},
        {"/btn-show-mini-games", &C::m_btnShowMiniGames, 11771, 0x49, W::always, K, G::ifNodeElseDestroy, T::altCaption, "dlg.casino-mini-games.btn-show", ETip::none, nullptr, S::none, {}},
        {"/btn-hide-mini-games", &C::m_btnHideMiniGames, 11772, 0x49, W::previousLoaded, D, G::required, T::altCaption, "dlg.casino-mini-games.btn-hide", ETip::none, nullptr, S::none, {}},
        {"/btn-combinations-help", &C::m_btnCombinationsHelp, 11684, 0xb, W::sixPlusHoldem, D, G::ifNodeElseDestroy, T::altCaption, "dlg.table.btn-combinations-help", ETip::none, nullptr, S::none, {}},
        step(S::chatSelector),
        {"/btn-rebuy-threashold", &C::m_btnRebuyThreshold, 41674, 0x40, W::tournament, K, G::ifNode, T::rebuyThreshold, nullptr, ETip::none, nullptr, S::none, {}},
        step(S::sitOutPanel),
        step(S::refresh),
        step(S::childPanels),
    };
    return rows;
}

}  // namespace

// The state of one skin load.
class CTableCommonSkinLoader::CPass {
public:
    CPass(CTableCommonSkinLoader& owner) : o(owner) {}

    void run() {
        const SSkinRow* previous = nullptr;
        for (const SSkinRow& row : skinRows()) {
            if (row.node == nullptr)
                runStep(row.step);
            else
                loadRow(row, previous);
            previous = &row;
        }
    }

private:
    CTableCommonSkinLoader& o;
    std::set<scl::IWindow*> m_loaded;

    gui::CResLoader& loader() { return o.m_dialog.getResLoader(); }
    CStringUtf8 nodePath() { return o.m_dialog.getFormNodePath(); }
    CStringUtf8 text(const char* key) { return o.m_dialog.getText(key); }
    bool hasText(const char* key) { return o.m_dialog.hasText(key); }
    const Poker::CTableInfoPermanent& table() { return o.m_common.commonTableRecord(); }
    bool isTournament() { return table().tour != 0; }
    std::int32_t gameType() { return table().GT; }
    static bool live(scl::IWindow* window) { return window != nullptr && window->isWindow(); }
    static void destroyLive(scl::IWindow* window) {
        if (live(window)) window->destroy();
    }
    scl::IWindow* win(const TCommonControlMember& member) { return commonControlWindow(o.m_common, member); }

    Poker::CTournamentInfoEx tournament() {
        gui::CGameDataHelperBase* helper = o.m_base.gameDataHelper();
        return helper != nullptr && isTournament() ? helper->getTournamentInfo() : Poker::CTournamentInfoEx();
    }

    bool clientMayAuthorize() {
        const Poker::CTableInfoPermanent& record = table();
        gui::CGameDataHelperBase* helper = o.m_base.gameDataHelper();
        if (!record.needClubOwnerConfirm || helper == nullptr) return false;
        if (helper->m_clubInfo.unionId == 0) return helper->isClientTableOwner();
        if ((record.tableFlags & (1u << 16)) != 0) return helper->isClubManagerOrOwner(true);
        return helper->isClientTableOwner() || helper->isClubManagerOrOwner(true);
    }

    bool holds(const SSkinRow& row, const SSkinRow* previous) {
        const Poker::CTableInfoPermanent& record = table();
        const bool tbt = (record.tableFlags & C::kTableFlagTimeBased) != 0;
        switch (row.when) {
            case EWhen::always: return true;
            case EWhen::tournament: return isTournament();
            case EWhen::cash: return !isTournament();
            case EWhen::chineseCashFixedSeat:
                return isChineseFamilyGame(gameType()) && o.m_common.fixedClientSeat() >= 0 && !isTournament();
            case EWhen::chatInputLive: return live(scl::WIN(o.m_common.m_reChatEdit.get()));
            case EWhen::notesLoaded: return m_loaded.count(scl::WIN(o.m_common.m_reNotes.get())) != 0;
            case EWhen::statistics: return gameHasStatistics(gameType());
            case EWhen::statisticsWithoutList:
                return gameHasStatistics(gameType()) && !live(scl::WIN(o.m_common.m_lvStatistics.get()));
            case EWhen::statisticsViewLive:
                return gameHasStatistics(gameType()) && (live(scl::WIN(o.m_common.m_lvStatistics.get())) ||
                                                         live(scl::WIN(o.m_common.m_reStatistics.get())));
            case EWhen::expandChatNode: return loader().hasNode(nodePath() + "/btnexpandchat");
            case EWhen::previousLoaded: return previous != nullptr && m_loaded.count(win(previous->member)) != 0;
            case EWhen::sharePrizeLabels:
                return (isTournament() && tournament().sharedPrizeType == 'P') ||
                       live(scl::WIN(o.m_common.m_chkSharePrize.get()));
            case EWhen::sharePrizeChoice: return isTournament() && tournament().sharedPrizeType == 'P';
            case EWhen::clubAutoResume: return (record.isClubTable || tbt) && record.isAutoResumedByNumPlayers;
            case EWhen::club: return record.club != 0;
            case EWhen::clubAuthorizer: return record.club != 0 && clientMayAuthorize();
            case EWhen::notTbt: return !tbt;
            case EWhen::tbt: return tbt;
            // The window's graphics compose no extra background layer, so
            // the prize pool label stands alone on every spin table.
            case EWhen::prizePool: return tournament().prizeDistribution == 'P';
            case EWhen::sixPlusHoldem: return gameType() == 54;
        }
        return false;
    }

    CStringUtf8 captionOf(const SSkinRow& row) {
        switch (row.text) {
            case EText::none: case EText::altCaption: case EText::altCaptionIfKey: return {};
            case EText::caption: return text(row.key);
            case EText::captionIfKey: return hasText(row.key) ? text(row.key) : CStringUtf8();
            case EText::literal: return row.key;
            case EText::standUp: return {};
            case EText::curBlindTitle:
            case EText::nextBlindTitle: {
                const bool current = row.text == EText::curBlindTitle;
                if (isChineseFamilyGame(gameType()))
                    return text(current ? "dlg.table.cur-unit-cost-title" : "dlg.table.next-unit-cost-title");
                const std::int32_t type = gameType();
                if (table().gameAnteType == 'D' || type == 75 || type == 82 || type == 83 || type == 84)
                    return text(current ? "dlg.table.cur-blind-title-stakes" : "dlg.table.next-blind-title-stakes");
                return text(current ? "dlg.table.cur-blind-title" : "dlg.table.next-blind-title");
            }
            case EText::popupInfo: return m_popupText;
            case EText::clubAutoResume:
                return tvl::base::formatArg(o.m_dialog.getString("dlg.table.club-auto-resume-title"),
                                            static_cast<std::int64_t>(table().autoResumedNumPlayers));
            case EText::prizePool: {
                const Poker::CTournamentInfoEx t = tournament();
                CStringUtf8 amount = PokerFormatter::formatMoney(t.spinTotalPrizeAmount, t.MT, true, true, false);
                if (amount.startsWith(CStringUtf8("$")))
                    amount = CStringUtf8("$ ") + CStringUtf8(amount.c_str() + 1);
                return tvl::base::formatArg(o.m_dialog.getString("dlg.table.tablegraphics.prize-pool"), amount);
            }
            case EText::rebuyThreshold:
                return tvl::base::formatArg(o.m_dialog.getString("dlg.table.btn-rebuy"),
                                            PokerFormatter::formatRebuyFeeTip(tournament(), o.m_dialog, 1));
        }
        return {};
    }

    CStringUtf8 altCaptionOf(const SSkinRow& row) {
        switch (row.text) {
            case EText::altCaption: return text(row.key);
            case EText::altCaptionIfKey: return hasText(row.key) ? text(row.key) : CStringUtf8();
            case EText::standUp:
                return text(hasText("dlg.table.btn-stand-up.common") && !isChineseFamilyGame(gameType())
                                ? "dlg.table.btn-stand-up.common"
                                : "dlg.table.btn-stand-up");
            default: return {};
        }
    }

    std::uint32_t styleOf(const SSkinRow& row) {
        if (row.text == EText::popupInfo) return m_popupVisible ? 0 : 0x40;
        return row.style;
    }

    void beforeLoad(const SSkinRow& row, const CStringUtf8& path) {
        switch (row.step) {
            case EStep::lobbyChatView: o.m_common.m_lobbyChatEmoticonNode = "emoticons"; break;
            case EStep::chatInput:
                o.m_common.m_chatEditEmoticonNode = loader().hasNode(nodePath() + "/special-chat-features-panel/emoticons")
                                                        ? "special-chat-features-panel/emoticons"
                                                        : "emoticons";
                break;
            case EStep::seatedOnlyChatFeatures:
                destroyLive(scl::WIN(o.m_common.m_btnSpecialChatFeatures.get()));
                break;
            case EStep::statisticsList: destroyLive(scl::WIN(o.m_common.m_reStatistics.get())); break;
            default: break;
        }
        static_cast<void>(path);
    }

    void afterLoad(const SSkinRow& row, const CStringUtf8& path, scl::IWindow* window) {
        switch (row.step) {
            case EStep::connectionMatrix: {
                std::int32_t rows = 0;
                auto* control = dynamic_cast<scl::CControlBitmap*>(o.m_common.m_stConnectionState.get());
                if (control != nullptr) rows = control->m_images.rows();
                if (rows != 5)
                    throw tvl::base::xml::EXmlException(CStringUtf8("Node ") + nodePath() +
                                                        "/st_connection_state must contain 5-rows Image Matrix!");
                break;
            }
            case EStep::replayText:
                window->setText(isChineseFamilyGame(gameType()) && hasText("dlg.table.btn-replay-chinese")
                                    ? text("dlg.table.btn-replay-chinese")
                                    : text("dlg.table.btn-replay"));
                break;
            case EStep::lobbyChatView:
                readOnlyView(*o.m_common.m_reLobbyChat);
                o.m_common.m_reLobbyChat->setDocumentMargin(0);
                if (o.m_common.m_lobbyChatProcessor) o.m_common.m_lobbyChatProcessor->loadColumns(loader(), path + "/columns");
                break;
            case EStep::chatInput:
                if (cdm::CClientDataModel* model = o.m_common.dataModel())
                    o.m_common.m_reChatEdit->setMaxLength(
                        static_cast<int>(model->miniConfig().getUInt(EMiniOption::MaxChatStringLength)));
                break;
            case EStep::emoticonsButton:
                if (!CTableCommonSkinLoader::isEmoticonsEnabled()) window->show(false);
                break;
            case EStep::notesView:
                o.m_common.m_reNotes->setTextColorIndex(0);
                o.m_common.m_reNotes->setVerticalScrollBarPolicy(1);
                break;
            case EStep::userBalance: o.m_common.updateUserBalanceLabel(); break;
            case EStep::notesPlayers:
                // The note of the player the list shows, as the list is now.
                o.m_common.showPlayerNote(o.m_common.m_cmbPlayers->getCurrentIndex());
                break;
            case EStep::readOnlyView:
                if (auto* edit = dynamic_cast<scl::IRichEdit*>(window)) readOnlyView(*edit);
                break;
            case EStep::chatTab:
                o.m_common.m_chatTabButtons.add(dynamic_cast<scl::IButton*>(window), nullptr);
                break;
            case EStep::sharePrizeConsent: {
                Poker::CClientGameStateBase state;
                gui::CGameDataHelperBase* helper = o.m_base.gameDataHelper();
                if (helper != nullptr && helper->getCurrentGameState(state) && state.clientIdx != C::kNoSeat &&
                    state.clientIdx < state.seats.size())
                    checkSilently(*o.m_common.m_chkSharePrize,
                                  (state.seats[state.clientIdx].status & kSeatSharesPrize) != 0);
                break;
            }
            case EStep::sharePrizeNoneChecked: checkSilently(*o.m_common.m_chkSharedPrizeNone, true); break;
            case EStep::tableSkinsButton:
                if (isChineseFamilyGame(gameType()) && hasText("dlg.table.btn-table-skins-chinese"))
                    window->setText(text("dlg.table.btn-table-skins-chinese"));
                break;
            default: break;
        }
    }

    static void readOnlyView(scl::IRichEdit& edit) {
        edit.setReadOnly(true);
        edit.setVerticalScrollBarPolicy(1);
    }

    // Set from the model: the box's own handler hears nothing.
    static void checkSilently(scl::ICheckBox& box, bool checked) {
        if (!scl::WIN(box).isWindow()) return;
        scl::ICheckBoxEvents* events = box.m_eventProcessor;
        box.m_eventProcessor = &s_silent;
        box.setChecked(checked, false);
        box.m_eventProcessor = events;
    }
    struct CSilent : scl::ICheckBoxEvents {
        void checkBoxClicked(scl::ICheckBox*) override {}
    };
    static CSilent s_silent;

    void loadControl(const SSkinRow& row, const CStringUtf8& path) {
        gui::CResLoader& res = loader();
        scl::IWindow* parent = &o.m_window;
        const std::uint32_t id = static_cast<std::uint32_t>(row.id);
        const std::uint32_t style = styleOf(row);
        const CStringUtf8 caption = captionOf(row);
        std::visit(
            [&](auto pointer) {
                auto* control = (o.m_common.*pointer).get();
                using T = std::remove_pointer_t<decltype(control)>;
                if constexpr (std::is_same_v<T, scl::IButton>)
                    res.loadButton(parent, id, path, style, caption, control, altCaptionOf(row), true);
                else if constexpr (std::is_same_v<T, scl::IStatic>)
                    res.loadStatic(parent, id, path, style, caption, control);
                else if constexpr (std::is_same_v<T, scl::ICheckBox>)
                    res.loadCheckBox(parent, id, path, style, caption, control);
                else if constexpr (std::is_same_v<T, scl::IRichEdit>)
                    res.loadTextView(parent, id, path, style, control, row.colours);
                else if constexpr (std::is_same_v<T, scl::IComboBox>)
                    res.loadComboBox(parent, id, path, style, control);
                else
                    res.loadListView(parent, id, path, style, *control);
            },
            row.member);
    }

    void applyTip(const SSkinRow& row, scl::IWindow* window) {
        auto* control = dynamic_cast<scl::IControl*>(window);
        if (control == nullptr) return;
        if (row.tip == ETip::infoTip) {
            const CStringUtf8 key = CStringUtf8(row.tipKey) + ".info-tip";
            if (o.m_dialog.hasText(key)) control->setToolTip(o.m_dialog.getText(key));
        } else if (row.tip == ETip::text) {
            control->setToolTip(text(row.tipKey));
        }
    }

    void loadRow(const SSkinRow& row, const SSkinRow* previous) {
        scl::IWindow* window = win(row.member);
        const CStringUtf8 path = nodePath() + row.node;
        if (!holds(row, previous)) {
            if (row.destroyWhenOff) destroyLive(window);
            return;
        }
        // Only the consent box and the pop-up label stand under a guard of
        // XML errors of their own; the rest of a failed step is skipped.
        const bool xmlGuarded = row.step == EStep::sharePrizeConsent || row.text == EText::popupInfo;
        try {
            if (row.guard != EGuard::required && !loader().hasNode(path)) {
                if (row.guard == EGuard::ifNodeElseDestroy) destroyLive(window);
                return;
            }
            if (row.text == EText::popupInfo) {
                m_popupText = CStringUtf8();
                m_popupVisible = false;
                if (live(window)) {
                    m_popupText = window->getText();
                    m_popupVisible = !window->isHidden();
                }
            }
            beforeLoad(row, path);
            loadControl(row, path);
            m_loaded.insert(window);
            applyTip(row, window);
            afterLoad(row, path, window);
        } catch (const tvl::base::xml::EXmlException&) {
            if (!xmlGuarded) throw;
        }
    }

    void runStep(EStep what) {
        switch (what) {
            case EStep::bankUpCharacters:
                try {
                    o.m_common.m_bankUpCharImages.clear();
                    loader().readCharImages(nodePath() + "/bank_up_characters", o.m_common.m_bankUpCharImages);
                } catch (const tvl::base::xml::EXmlException&) {
                    // Bank-up characters are optional in every skin.
                }
                break;
            case EStep::clearChatTabs: o.m_common.m_chatTabButtons.clear(); break;
            case EStep::actionButtons: o.loadActionButtons(); break;
            case EStep::sharePrizeChoiceFromSeat: break;
            case EStep::layoutMenu:
                if (o.m_common.m_layoutMenuContainer) o.m_common.m_layoutMenuContainer->LoadSkin(isChineseFamilyGame(gameType()));
                break;
            case EStep::fillTabGroup:
                if (o.m_common.m_tabButtons.empty())
                    o.m_common.m_tabButtons.add(o.m_common.m_btnTabChat.get(), o.m_common.m_btnTabNotes.get(),
                                                o.m_common.m_btnTabStat.get(), o.m_common.m_btnTabInfo.get(), nullptr);
                break;
            case EStep::removeStatisticsTab: removeStatisticsTab(); break;
            case EStep::actionPanelAttributes: readActionPanelAttributes(); break;
            case EStep::pushTab:
                if (o.m_pushedTab >= 0 && static_cast<std::size_t>(o.m_pushedTab) < o.m_common.m_tabButtons.count())
                    o.m_common.m_tabButtons.pushByIdx(static_cast<std::size_t>(o.m_pushedTab));
                else
                    o.m_common.m_tabButtons.pushByDlgCtlId(11648);
                break;
            case EStep::chatSelector: {
                CStringUtf8 path = nodePath() + "/tablechatselectorpanel";
                gui::CGameDataHelperBase* helper = o.m_base.gameDataHelper();
                if (o.m_base.uiOrientation() == 1 && loader().hasNode(path + "_vertical")) path += "_vertical";
                if (helper != nullptr && helper->m_isXPhoneLayout) path += "_xphone";
                o.m_common.m_hasTableChatSelector = loader().hasNode(path);
                break;
            }
            case EStep::refresh:
                o.m_common.onSeatStateChanged();
                o.m_common.updatePreActionControls();
                o.m_common.buildTableInfoText();
                break;
            case EStep::sitOutPanel: o.m_common.rebuildSitOutPanel(); break;
            case EStep::takeRandomSeatSwitch:
                if (auto* graphics = dynamic_cast<gui::CTableGraphicsDataBase*>(o.m_base.tableGraphics()))
                    graphics->m_takeRandomSeat = live(scl::WIN(o.m_common.m_btnTakeRandomSeat.get()));
                break;
            case EStep::childPanels: o.m_common.relayoutChildPanels(); break;
            case EStep::renewChatView:
                if (ITableChatViewProvider* chat = o.m_common.chatViewProvider())
                    chat->renewChatView(scl::WIN(o.m_common.m_btnSitOut.get()));
                break;
            default: break;
        }
    }

    // A game without statistics loses its statistics tab; the tabs after
    // it in its row (or column) close the gap.
    void removeStatisticsTab() {
        scl::IWindow* stat = scl::WIN(o.m_common.m_btnTabStat.get());
        if (gameHasStatistics(gameType()) || !live(stat)) return;
        scl::CPosition gap = scl::CTRL(o.m_common.m_btnTabStat.get())->m_position;
        for (std::size_t i = 0; i < o.m_common.m_tabButtons.count(); ++i) {
            scl::IButton* button = o.m_common.m_tabButtons.button(i);
            scl::IWindow* tab = scl::WIN(button);
            if (tab == stat || !live(tab)) continue;
            const scl::CPosition at = scl::CTRL(button)->m_position;
            if ((at.top() == gap.top() && at.left() > gap.left()) ||
                (at.left() == gap.left() && at.top() > gap.top())) {
                scl::CTRL(*button).setPosition(gap);
                gap = at;
            }
        }
        stat->destroy();
    }

    void readActionPanelAttributes() {
        const CStringUtf8 node = nodePath();
        try {
            o.m_common.m_hideCheckBoxesOnAction = loader().getAttribute(node, "hide-checkboxes-on-action") == "true";
        } catch (const tvl::base::xml::EXmlException&) {
        }
        try {
            o.m_common.m_hideTabsOnAction = loader().getAttribute(node, "hide-tabs-on-action") == "true";
        } catch (const tvl::base::xml::EXmlException&) {
        }
        try {
            const CStringUtf8 alignment = loader().getAttribute(node, "action-buttons-alignment");
            if (alignment == "right") o.m_common.m_actionButtonPackingMode = 2;
            else if (alignment == "left") o.m_common.m_actionButtonPackingMode = 0;
        } catch (const tvl::base::xml::EXmlException&) {
        }
    }

    static constexpr std::uint32_t kSeatSharesPrize = 0x8000000;
    CStringUtf8 m_popupText;
    bool m_popupVisible = false;
};

CTableCommonSkinLoader::CPass::CSilent CTableCommonSkinLoader::CPass::s_silent;

CTableCommonSkinLoader::CTableCommonSkinLoader(ITableDialogCommon& common, gui::IPokerDialog& dialog,
                                               gui::ITableDialogBase& base, scl::IWindow& window,
                                               scl::IButtonEvents* buttons)
    : m_common(common), m_dialog(dialog), m_base(base), m_window(window), m_buttons(buttons) {}

void CTableCommonSkinLoader::beforeBase() {
    scl::CButtonsGroup& tabs = m_common.m_tabButtons;
    m_pushedTab = tabs.isWindow() ? tabs.pushedButtonIndex() : -1;
}

void CTableCommonSkinLoader::afterBase() {
    m_common.buildPlayerContextMenu();
    CPass(*this).run();
}

void CTableCommonSkinLoader::loadActionButtons() {
    std::vector<std::unique_ptr<gui::IActionButton>>& buttons = m_common.m_actionButtons;
    while (!buttons.empty()) buttons.pop_back();
    gui::CResLoader& loader = m_dialog.getResLoader();
    const CStringUtf8 node = m_dialog.getFormNodePath();
    const int kind = m_window.windowingSubsystem() == scl::WindowingSubsystem::wsQuick ? 1 : 0;
    for (int n = 1; n <= kMaxActionButtons; ++n) {
        const CStringUtf8 path = node + tvl::base::formatArg(CStringUtf8("/btnaction%1"), static_cast<std::int64_t>(n));
        if (!loader.hasNode(path)) break;
        std::unique_ptr<gui::IActionButton> button(gui::IActionButton::createInstance(kind, m_buttons));
        loader.loadActionButton(&m_window, static_cast<std::uint32_t>(kFirstActionButtonId + n), path, 0x40,
                                button.get());
        m_common.addActionButtonKeys(*button);
        buttons.push_back(std::move(button));
    }
    if (buttons.empty()) throw tvl::base::ELogicError("Table: action buttons not configured!");
}

bool CTableCommonSkinLoader::isEmoticonsEnabled() {
    return QSettings().value(QStringLiteral("Settings/Chat/UseEmoticons"), true).toBool();
}

}  // namespace forms
}  // namespace Poker
