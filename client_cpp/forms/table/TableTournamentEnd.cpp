// The tournament's messages at the table window: the end with or without a
// prize (with the rematch offer), a won shoot-out round, the prizes for
// pocket-card combinations, and the re-entry registration.

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/AppManager.h"
#include "common/config/StringBundle.h"
#include "common/records/TournamentInfoEx.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/base/guiresloader.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "utils/PokerFormatter.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

// The whole text as a decimal number within the type's range.
template <class T>
bool readNumber(const CStringUtf8& text, T& out) {
    const std::string digits = text.c_str();
    if (digits.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') return false;
    if (value < static_cast<long long>(std::numeric_limits<T>::min()) ||
        value > static_cast<long long>(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(value);
    return true;
}

}  // namespace

// --- where the messages are shown --------------------------------------------------------------

bool ITableDialogCommon::hasDialogNode(const CStringUtf8& node) {
    gui::IPokerDialog* dialog = pokerDialog();
    // The application's own skin holds these dialogs, not the table's.
    return dialog != nullptr && dialog->gui::IPokerDialog::getResLoader().hasNode(node);
}

void ITableDialogCommon::showRematchDialog(const CStringUtf8& node, const CStringUtf8& text, const CStringUtf8& caption,
                                           std::uint32_t tournamentId, const TAnswer& done) {
    // The rematch form belongs to the tournament dialogs; without it the
    // message is shown as a plain box, which still ends with its answer.
    static_cast<void>(node);
    static_cast<void>(tournamentId);
    showServerBox(EBoxKind::information, text, caption, done);
}

void ITableDialogCommon::showSkinnedMessageBox(const CStringUtf8& node, const CStringUtf8& text,
                                               const CStringUtf8& caption, const TAnswer& done, bool modal) {
    static_cast<void>(node);
    static_cast<void>(modal);
    showServerBox(EBoxKind::information, text, caption, done);
}

bool ITableDialogCommon::hasRematchOffer(std::uint32_t tournamentId) {
    cdm::CClientDataModel* model = dataModel();
    return model != nullptr && model->hasRematchOffer(tournamentId);
}

bool ITableDialogCommon::isPhoneLayoutWindow() {
    gui::ITableDialogBase* base = getTableBase();
    return base != nullptr && base->isPhoneLayout();
}

CStringUtf8 ITableDialogCommon::textLanguage() {
    gui::IPokerDialog* dialog = pokerDialog();
    return dialog ? dialog->getTextTable().getVariant() : CStringUtf8();
}

Poker::CTournamentInfoEx ITableDialogCommon::tableTournament() {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    return data ? data->getTournamentInfo() : Poker::CTournamentInfoEx();
}

bool ITableDialogCommon::isSpinAndGoTable() {
    const Poker::CTournamentInfoEx tournament = tableTournament();
    return tournament.TT == 'G' && tournament.prizeDistribution == 'P';
}

void ITableDialogCommon::registerNextEntry() {
    const std::uint32_t tournamentId = commonTableRecord().tour;
    cdm::CClientDataModel* model = dataModel();
    auto* manager = dynamic_cast<cc::CAppManager*>(cc::g_appManager);
    if (tournamentId == 0 || model == nullptr || manager == nullptr) return;
    manager->registerNextTournamentEntry(tournamentId, model->playerData().getPlayerId(), pokerDialog());
}

// --- the end of the tournament -------------------------------------------------------------

void ITableDialogCommon::showTournamentEndMessage(CStringUtf8& text, bool rematchAlways) {
    stopCommonTimer(kTimerTableClosed);
    updateTournamentTexts();
    closeAllMessageBoxes();
    m_tournamentMessageShown = true;
    const bool spinAndGo = isSpinAndGoTable();
    const Poker::CTournamentInfoEx tournament = tableTournament();
    const CStringUtf8 suffix = isPhoneLayoutWindow() ? "_xphone" : "";
    CStringUtf8 node = CStringUtf8("/tourskinmsgbox") + suffix;
    if (rematchAlways || hasRematchOffer(tournament.id)) {
        const CStringUtf8 rematch = CStringUtf8("/rematch-dialog") + suffix;
        if (hasDialogNode(rematch)) node = rematch;
    }
    const CStepGuard guard = stepGuard();
    showRematchDialog(node, text, commonText("dlg.tourskinmsgbox.caption"), tournament.id, [this, guard, spinAndGo](int) {
        if (!guard.exists()) return;
        // A spin-and-go table has nothing left to show once its end is read.
        if (spinAndGo)
            queueCall([this, guard] {
                if (!guard.exists()) return;
                if (gui::ITableDialogBase* base = getTableBase()) base->closeTableDialog(-1);
            });
        m_tournamentMessageShown = false;
    });
    text = CStringUtf8();
    bringWindowToFront();
}

void ITableDialogCommon::showTournamentEndWithPrizeMessage(bool rematchAlways) {
    showTournamentEndMessage(m_prizeMessageText, rematchAlways);
}

void ITableDialogCommon::showTournamentEndWOPrizeMessage(bool rematchAlways) {
    showTournamentEndMessage(m_noPrizeMessageText, rematchAlways);
}

void ITableDialogCommon::showTournamentShoutoutRoundEndAsWinner() {
    stopCommonTimer(kTimerTableClosed);
    updateTournamentTexts();
    closeAllMessageBoxes();
    m_tournamentMessageShown = true;
    const CStringUtf8 node = isPhoneLayoutWindow() ? "/tourskinmsgbox_xphone" : "/tourskinmsgbox";
    const CStepGuard guard = stepGuard();
    showSkinnedMessageBox(node, commonText("dlg.tour.shootout.round-winner"),
                          commonText("dlg.tour.shootout.round-winner.caption"),
                          [this, guard](int) {
                              if (!guard.exists()) return;
                              queueCall([this, guard] {
                                  if (!guard.exists()) return;
                                  if (gui::ITableDialogBase* base = getTableBase()) base->closeTableDialog(-1);
                              });
                              m_tournamentMessageShown = false;
                          },
                          true);
}

// --- prizes for pocket cards ---------------------------------------------------------------

void ITableDialogCommon::showPocketCardsPrizeMessage(const CStringUtf8& value) {
    const CStringUtf8 trimmed = value.trimmed();
    if (trimmed.empty()) return;
    std::int32_t count = 0;
    CStringUtf8 amount;
    if (readNumber(trimmed, count)) {
        const CStringUtf8 key =
            PokerFormatter::getPluralFormKey("common-string.number-of-additional-keys", textLanguage(), count);
        amount = tvl::base::formatArg(commonText(key), count);
    } else {
        amount = tvl::base::formatArg(commonText("common-string.pocket-cards-combination-prize.keys"), trimmed);
    }
    const CStringUtf8 text = tvl::base::formatArg(commonText("common-string.pocket-cards-combination-prize.text"), amount);
    const CStringUtf8 caption = commonText("common-string.pocket-cards-combination-prize.caption");
    const CStringUtf8 node("/pocket_cards_prize_msgbox");
    if (hasDialogNode(node))
        showSkinnedMessageBox(node, text, caption, nullptr, false);
    else
        showServerBox(EBoxKind::information, text, caption, nullptr);
}

void ITableDialogCommon::showTournamentPocketCardsPrizeMessage(const CStringUtf8& value) {
    const CStringUtf8 trimmed = value.trimmed();
    if (trimmed.empty()) return;
    CStringUtf8 name = trimmed;
    std::uint32_t playerId = 0;
    Poker::CClientGameStateBase state;
    if ((commonTableRecord().tableFlags & kTableFlagOtherAvatarsOff) == 0 && readNumber(trimmed, playerId) &&
        playerId != 0 && readCurrentState(state)) {
        const std::uint64_t seat = state.getSeatIndexByPlayerId(playerId);
        if (seat < state.seats.size()) {
            const CStringUtf8 shown = utils::nickOrDisplayName(state.seats[seat].nick, state.seats[seat].displayName);
            if (!shown.empty()) name = shown;
        }
    }
    const CStringUtf8 text =
        tvl::base::formatArg(commonText("common-string.tournament-pocket-cards-combination-prize.text"), name);
    const CStringUtf8 caption = commonText("common-string.tournament-pocket-cards-combination-prize.caption");
    const CStringUtf8 node("/tournament_pocket_cards_prize_msgbox");
    if (hasDialogNode(node))
        showSkinnedMessageBox(node, text, caption, nullptr, false);
    else
        showServerBox(EBoxKind::information, text, caption, nullptr);
}

}  // namespace forms
}  // namespace Poker
