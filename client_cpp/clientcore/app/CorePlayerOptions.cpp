// The player's options: the local per-player copy, the server's list and the
// confirmation of changes sent to the server.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/LocalData.h"
#include "common/config/PokerConfiguration.h"
#include "common/protocol/Message.h"
#include "common/records/AccountRecords.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

using tvl::base::formatArg;

namespace detail_core {
tvl::base::logging::CLogger& coreLogger();
}  // namespace detail_core

namespace detail_options {

// The bool options the server list may carry, applied only when they differ.
const char* const kListBools[] = {"ActivateWheelEventForRatesSlider", "RatesSliderWheelStepEqualBB",
                                  "ShowRatesSliderButtons", "ConvertTableFundsToBB",
                                  "ConvertTournamentTableFundsToBB", "RunItTwice"};

// Confirmed options whose old global copy goes once the server has them.
const char* const kGlobalCopies[] = {"ConvertTableFundsToBB", "ConvertTournamentTableFundsToBB", "RunItTwice",
                                     "AutoStraddle", "UseFoldAsFastFold"};
const char* const kChangeCashCopies[] = {"ActivateWheelEventForRatesSlider", "RatesSliderWheelStepEqualBB",
                                         "ShowRatesSliderButtons"};

bool boolText(const tvl::base::CStringUtf8& text) {
    return QString::fromUtf8(text.c_str()).trimmed() == "1";
}

bool oneOf(const std::string& key, const char* const* begin, const char* const* end) {
    for (const char* const* p = begin; p != end; ++p)
        if (key == *p)
            return true;
    return false;
}

}  // namespace detail_options

void CCoreAppManager::loadPlayerSpecificOptions() {
    if (!m_dataModel)
        return;
    CSettings settings;
    const tvl::base::CStringUtf8 group =
        formatArg("%1/%2/", "PlayerSpecificOptions", std::to_string(m_dataModel->playerData().getPlayerId()).c_str());
    if (settings.contains(group + "FastTournamentRegistration"))
        m_fastTournamentRegistration = settings.value(group + "FastTournamentRegistration").toBool();
    std::vector<const char*> lists = {"HidePlayerAvatar"};
    if (common::CPokerConfiguration::instance()->useChatMessagePopups()) {
        lists.push_back("HidePlayerPopupChatMessages");
        lists.push_back("BlockPlayerChatMessages");
    }
    for (const char* list : lists) {
        const QString text = settings.value(group + list).toString();
        if (text.isEmpty())
            continue;
        for (const QString& part : text.split(','))
            m_gameOptions.setPlayerFlag(list, part.toUInt(), true);
    }
}

void CCoreAppManager::onNTCustomOptionsResponse(const cdm::CNotification* n) {
    const CMessage& request = *n->getRequest();
    const CMessage& reply = *n->getMessage();
    const std::uint32_t requestType = request.getType().getId();
    std::uint32_t operation = 0;
    if (requestType == 385) {
        try {
            operation = cdm::fieldValue<unsigned int>(request, "operation");
        } catch (const std::exception&) {
            return;
        }
    }
    // B: a received list (GetFullPlayerOptionsList, or a get).
    if ((requestType == 387 || operation == 'G') && reply.getType().getId() == 386) {
        for (const CPlayerOptionInfo& option : cdm::recordListField<CPlayerOptionInfo>(reply, "optionsList")) {
            const std::string key = option.key.c_str();
            if (key.rfind("player_note_", 0) == 0) {
                applyReceivedPlayerNote(option.key, option.value);
            } else if (key.rfind("player_avatar_backlight_", 0) == 0) {
                continue;  // the backlights are kept by the table options
            } else if (key == "ConsiderReRegisterInSpin") {
                m_considerReRegisterInSpin = detail_options::boolText(option.value);
            } else if (key == "DailyResetStatistics") {
                m_dailyResetStatistics = detail_options::boolText(option.value);
            } else if (key == "PlayerCustomSubRate") {
                m_playerCustomSubRate = QString::fromUtf8(option.value.c_str()).toInt();
            } else if (key == "HideLoginMessage") {
                m_showLoginMessage = !detail_options::boolText(option.value);
            } else if (detail_options::oneOf(key, std::begin(detail_options::kListBools),
                                             std::end(detail_options::kListBools))) {
                const bool value = detail_options::boolText(option.value);
                if (value != m_gameOptions.getBool(key))
                    m_gameOptions.setBool(key, value);
            } else if (key == "AutoStraddle") {
                const bool value = detail_options::boolText(option.value);
                if (value != m_gameOptions.getAutoStraddle())
                    m_gameOptions.setAutoStraddle(value);
            } else if (key == "NoStraddle") {
                const bool value = detail_options::boolText(option.value);
                if (value != m_gameOptions.getNoStraddle())
                    m_gameOptions.setNoStraddle(value);
            } else if (key == "FavoriteSeat") {
                m_favoriteSeats.fromText(option.value);
            } else if (key == "FavoriteTable") {
                m_favoriteTables.fromText(option.value);
            } else {
                TVL_LOG_WARN(detail_core::coreLogger(),
                             tvl::base::CStringUtf8("Unknown user options key received: ") + option.key);
            }
        }
        m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(75));
        return;
    }
    // C: a confirmed set or remove.
    if ((operation == 'I' || operation == 'R') && reply.getType().getId() == 1) {
        std::int32_t code = -1;
        try {
            code = cdm::fieldValue<int>(reply, "resultCode");
        } catch (const std::exception&) {
        }
        const bool accepted = code == 0;
        CSettings settings;
        const bool changeCash = common::CPokerConfiguration::instance()->useChangeCashButtons();
        for (const CPlayerOptionInfo& option : cdm::recordListField<CPlayerOptionInfo>(request, "optionsList")) {
            const std::string key = option.key.c_str();
            if (key.rfind("player_note_", 0) == 0) {
                confirmPlayerNoteSave(option.key, accepted);
                continue;
            }
            if (!accepted)
                continue;
            const bool global =
                detail_options::oneOf(key, std::begin(detail_options::kGlobalCopies), std::end(detail_options::kGlobalCopies)) ||
                (changeCash && detail_options::oneOf(key, std::begin(detail_options::kChangeCashCopies),
                                                     std::end(detail_options::kChangeCashCopies)));
            if (global && settings.contains(option.key))
                settings.remove(option.key);
        }
        finishPlayerNoteConfirmations(accepted);
        if (accepted)
            m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(75));
    }
}

}  // namespace cc
}  // namespace Poker
