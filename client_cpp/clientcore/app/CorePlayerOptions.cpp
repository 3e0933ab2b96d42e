// The player's options: the local per-player copy, the server's list and the
// confirmation of changes sent to the server.

#include <cstring>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/PlayerOptionFields.h"
#include "common/config/PokerConfiguration.h"
#include "common/protocol/Message.h"
#include "common/records/AccountRecords.h"
#include "scl/base/sclcolor.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

using tvl::base::formatArg;

namespace detail_core {
tvl::base::logging::CLogger& coreLogger();
}  // namespace detail_core

namespace detail_options {

// The bool options the server list may carry, applied only when they
// differ, through the holder's own setters (a call through a member pointer
// would reach the core's overrides, which send).
struct CListBool {
    const char* key;
    bool (*get)(const gui::CGameOptionsHolder&);
    void (*set)(gui::CGameOptionsHolder&, bool);
};
#define TVL_LIST_BOOL(setter, getter, key)                                               \
    {key, [](const gui::CGameOptionsHolder& h) { return h.gui::CGameOptionsHolder::getter(); }, \
     [](gui::CGameOptionsHolder& h, bool on) { h.gui::CGameOptionsHolder::setter(on); }},
const CListBool kListBools[] = {
#define TVL_SERVER_BOOL(setter, getter, key) TVL_LIST_BOOL(setter, getter, key)
#include "clientcore/app/ServerBoolOptions.def"
#undef TVL_SERVER_BOOL
    TVL_LIST_BOOL(setAutoStraddle, isAutoStraddle, "AutoStraddle")
    TVL_LIST_BOOL(setNoStraddle, isNoStraddle, "NoStraddle")
};
#undef TVL_LIST_BOOL

// Confirmed options whose old global copy goes once the server has them.
const char* const kGlobalCopies[] = {"ConvertTableFundsToBB", "ConvertTournamentTableFundsToBB", "RunItTwice",
                                     "AutoStraddle", "UseFoldAsFastFold"};
const char* const kChangeCashCopies[] = {"ActivateWheelEventForRatesSlider", "RatesSliderWheelStepEqualBB",
                                         "ShowRatesSliderButtons"};
const char* const kAutoRebuyKeys[] = {"AutoRebuyEnabled", "AutoRebuyMinLimitInBb", "AutoRebuyAmountInBb"};

const char* const kNotePrefix = "player_note_";
const char* const kBacklightPrefix = "player_avatar_backlight_";

bool oneOf(const tvl::base::CStringUtf8& key, const char* const* begin, const char* const* end) {
    for (const char* const* p = begin; p != end; ++p)
        if (key == tvl::base::CStringUtf8(*p))
            return true;
    return false;
}

template <std::size_t N>
bool oneOf(const tvl::base::CStringUtf8& key, const char* const (&list)[N]) {
    return oneOf(key, list, list + N);
}

// A decimal id of a stored list; a part that is no number counts as 0.
std::uint32_t idOrZero(const QString& part) {
    bool ok = false;
    const std::uint32_t id = part.toUInt(&ok, 10);
    return ok ? id : 0u;
}

tvl::base::CStringUtf8 groupKey(std::uint32_t playerId, const char* key) {
    return formatArg("%1/%2/%3", "PlayerSpecificOptions", std::to_string(playerId).c_str(), key);
}

tvl::base::CStringUtf8 subRateKey(std::uint32_t playerId) {
    return formatArg("%1_%2", "PlayerSubRate", std::to_string(playerId).c_str());
}

void warn(const tvl::base::CStringUtf8& text) {
    TVL_LOG_WARN(detail_core::coreLogger(), text);
}

}  // namespace detail_options

void CCoreAppManager::loadPlayerSpecificOptions() {
    if (!m_dataModel)
        return;
    using detail_options::groupKey;
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    const std::uint32_t me = m_dataModel->playerData().getPlayerId();
    CSettings settings;
    if (settings.contains(groupKey(me, "QuickSeatingEnabled")))
        gui::CGameOptionsHolder::setQuickSeatingEnabled(settings.value(groupKey(me, "QuickSeatingEnabled")).toBool());
    if (settings.contains(groupKey(me, "QuickSeatingAmountInBb")))
        gui::CGameOptionsHolder::setQuickSeatingAmountInBb(settings.getInt(groupKey(me, "QuickSeatingAmountInBb"), 0));

    // Auto re-buy values that an older client kept here go to the server.
    const std::uint64_t requester = requesterOf(this);
    if (settings.contains(groupKey(me, "AutoRebuyEnabled"))) {
        setAutoRebuyEnabled(settings.value(groupKey(me, "AutoRebuyEnabled")).toBool());
        m_dataModel->requestCustomOptionsQuery("AutoRebuyEnabled", isAutoRebuyEnabled(), requester);
    }
    if (settings.contains(groupKey(me, "AutoRebuyMinLimitInBb"))) {
        setAutoRebuyMinLimitInBb(settings.value(groupKey(me, "AutoRebuyMinLimitInBb")).toLongLong());
        m_dataModel->requestCustomOptionsQuery("AutoRebuyMinLimitInBb", getAutoRebuyMinLimitInBb(), requester);
    }
    if (settings.contains(groupKey(me, "AutoRebuyAmountInBb"))) {
        setAutoRebuyAmountInBb(settings.value(groupKey(me, "AutoRebuyAmountInBb")).toLongLong());
        m_dataModel->requestCustomOptionsQuery("AutoRebuyAmountInBb", getAutoRebuyAmountInBb(), requester);
    }
    if (settings.contains(groupKey(me, "FastTournamentRegistration")))
        m_fastTournamentRegistration = settings.value(groupKey(me, "FastTournamentRegistration")).toBool();

    std::vector<const char*> lists = {"HidePlayerAvatar"};
    if (config.useChatMessagePopups()) {
        lists.push_back("HidePlayerPopupChatMessages");
        lists.push_back("BlockPlayerChatMessages");
    }
    for (const char* list : lists) {
        const QString text = settings.value(groupKey(me, list)).toString();
        if (text.isEmpty())
            continue;
        // The holder's own setters: the list is already stored.
        const std::string name = list;
        for (const QString& part : text.split(',')) {
            const std::uint32_t id = detail_options::idOrZero(part);
            if (name == "HidePlayerAvatar")
                gui::CGameOptionsHolder::setHidePlayerAvatar(id, true);
            else if (name == "HidePlayerPopupChatMessages")
                gui::CGameOptionsHolder::setHidePlayerPopupChatMessages(id, true);
            else
                gui::CGameOptionsHolder::setBlockPlayerChatMessages(id, true);
        }
    }

    if (config.useChangeCashButtons()) {
        // Through the core's setters, which send a value whose old global
        // key is still held.
        for (const char* key : detail_options::kChangeCashCopies) {
            if (!settings.contains(key))
                continue;
            const bool value = settings.value(key).toBool();
            const std::string k = key;
            if (k == "ActivateWheelEventForRatesSlider")
                setActivateWheelEventForRatesSlider(value);
            else if (k == "RatesSliderWheelStepEqualBB")
                setRatesSliderWheelStepEqualBB(value);
            else
                setShowRatesSliderButtons(value);
        }
        gui::CChangeCashPresets presets = getChangeCashButtons();
        bool present = false;
        for (const bool preFlop : {true, false}) {
            for (int i = 0; i < gui::CChangeCashPresets::kButtons; ++i) {
                const std::string n = std::to_string(i + 1);
                const tvl::base::CStringUtf8 typeKey =
                    formatArg(preFlop ? "ChangeCashBtn%1PreKey" : "ChangeCashBtn%1PostKey", n.c_str());
                if (!settings.contains(typeKey))
                    continue;
                present = true;
                const tvl::base::CStringUtf8 type = settings.getString(typeKey, tvl::base::CStringUtf8());
                (preFlop ? presets.m_buttons[i].m_preFlopKey : presets.m_buttons[i].m_postFlopKey) = type;
                if (preFlop && type == tvl::base::CStringUtf8("cbt.bb")) {
                    const tvl::base::CStringUtf8 bbKey = formatArg("ChangeCashBBValue%1", n.c_str());
                    if (settings.contains(bbKey))
                        presets.m_bbValues[i] = settings.value(bbKey).toDouble();
                } else if (!preFlop && type == tvl::base::CStringUtf8("cbt.percent")) {
                    const tvl::base::CStringUtf8 percentKey = formatArg("ChangeCashPercent%1", n.c_str());
                    if (settings.contains(percentKey))
                        presets.m_percents[i] = static_cast<std::int32_t>(settings.value(percentKey).toUInt());
                }
            }
        }
        if (present)
            setChangeCashButtons(presets);
    }

    gui::CTableHotKeys hotKeys = m_tableHotKeys;
    bool hotKeysPresent = false;
    for (const playeroptions::CHotKeyField& field : playeroptions::hotKeyFields()) {
        if (!settings.contains(field.key))
            continue;
        hotKeysPresent = true;
        const QVariant value = settings.value(field.key);
        if (field.kind == playeroptions::FieldKind::Bool)
            hotKeys.*field.flag = value.toBool();
        else if (field.kind == playeroptions::FieldKind::Colour)
            hotKeys.*field.colour = value.toUInt();
        else
            hotKeys.*field.text = value.toString().toUtf8().constData();
    }
    if (hotKeysPresent)
        setTableHotKeys(hotKeys);

    if (config.savePlayerChatColorOnServer())
        gui::CGameOptionsHolder::setPlayerChatColor(0);

    if (config.useTableFundsToBbConversion()) {
        if (settings.contains("ConvertTableFundsToBB"))
            setConvertTableFundsToBBOption(settings.value("ConvertTableFundsToBB").toBool());
        if (settings.contains("ConvertTournamentTableFundsToBB"))
            setConvertTournamentTableFundsToBBOption(settings.value("ConvertTournamentTableFundsToBB").toBool());
    }
}

void CCoreAppManager::uploadLegacyPlayerOptions() {
    if (!m_dataModel)
        return;
    const std::uint64_t requester = requesterOf(this);
    const std::uint32_t me = m_dataModel->playerData().getPlayerId();
    CSettings settings;
    const tvl::base::CStringUtf8 subRate = detail_options::subRateKey(me);
    if (settings.contains(subRate)) {
        const std::int32_t rate = settings.getInt(subRate, 0);
        if (common::CPokerConfiguration::instance()->useCustomPlayerSubrate() && rate != m_playerCustomSubRate) {
            m_playerCustomSubRate = rate;
            m_dataModel->requestCustomOptionsQuery("PlayerCustomSubRate", rate, requester);
        }
    }

    // "id,colour;id,colour…" of older clients; the holder learns the colours
    // from the server's list afterwards.
    const tvl::base::CStringUtf8 backlights = detail_options::groupKey(me, "AvatarsBacklight");
    if (settings.contains(backlights)) {
        for (const QString& entry : settings.value(backlights).toString().split(';')) {
            const QStringList parts = entry.split(',');
            if (parts.size() != 2)
                continue;
            const std::uint32_t id = detail_options::idOrZero(parts[0]);
            const std::uint32_t colour = detail_options::idOrZero(parts[1]);
            m_dataModel->requestCustomOptionsQuery(
                tvl::base::CStringUtf8(detail_options::kBacklightPrefix) + tvl::base::CStringUtf8::fromUInt32(id),
                utils::colorToHexString(colour, true), requester);
        }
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
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    using tvl::base::CStringUtf8;
    // A received list (GetFullPlayerOptionsList, or a get): the structured
    // options are rebuilt from their defaults and the received fields.
    if ((requestType == 387 || operation == 'G') && reply.getType().getId() == 386) {
        gui::CChangeCashPresets presets;
        gui::CTableHotKeys hotKeys;
        bool presetsReceived = false;
        bool hotKeysReceived = false;
        for (const CPlayerOptionInfo& option : cdm::recordListField<CPlayerOptionInfo>(reply, "optionsList")) {
            const CStringUtf8& key = option.key;
            const CStringUtf8& value = option.value;
            if (key.startsWith(detail_options::kNotePrefix)) {
                applyReceivedPlayerNote(key, value);
            } else if (key.startsWith(detail_options::kBacklightPrefix)) {
                try {
                    const std::uint32_t id =
                        key.substr(std::strlen(detail_options::kBacklightPrefix))
                            .toUInt32();
                    std::uint32_t colour = 0;
                    if (!playeroptions::readColour(value.trimmed(), colour))
                        throw tvl::base::EConversionException(CStringUtf8("Invalid colour: ") + value);
                    gui::CGameOptionsHolder::setPlayerAvatarBacklight(id, colour);
                } catch (const std::exception& e) {
                    detail_options::warn(CStringUtf8("Unable to load received player avatar backlight color: ") +
                                         e.what());
                }
            } else if (key == CStringUtf8("ConsiderReRegisterInSpin")) {
                m_considerReRegisterInSpin = playeroptions::boolFromText(value);
            } else if (key == CStringUtf8("DailyResetStatistics")) {
                m_dailyResetStatistics = playeroptions::boolFromText(value);
            } else if (key == CStringUtf8("PlayerCustomSubRate")) {
                try {
                    m_playerCustomSubRate = value.toInt32();
                } catch (const std::exception&) {
                }
            } else if (key == CStringUtf8("HideLoginMessage")) {
                m_showLoginMessage = !playeroptions::boolFromText(value);
            } else if (key == CStringUtf8("AutoRebuyEnabled")) {
                gui::CGameOptionsHolder::setAutoRebuyEnabled(playeroptions::boolFromText(value));
            } else if (key == CStringUtf8("AutoRebuyMinLimitInBb") || key == CStringUtf8("AutoRebuyAmountInBb")) {
                try {
                    const std::int64_t amount = value.toInt64();
                    if (key == CStringUtf8("AutoRebuyMinLimitInBb"))
                        gui::CGameOptionsHolder::setAutoRebuyMinLimitInBb(amount);
                    else
                        gui::CGameOptionsHolder::setAutoRebuyAmountInBb(amount);
                } catch (const std::exception&) {
                }
            } else if (const detail_options::CListBool* b = [&key]() -> const detail_options::CListBool* {
                           for (const auto& candidate : detail_options::kListBools)
                               if (key == CStringUtf8(candidate.key))
                                   return &candidate;
                           return nullptr;
                       }()) {
                const bool on = playeroptions::boolFromText(value);
                if (on != b->get(*this))
                    b->set(*this, on);
            } else if (const playeroptions::CChangeCashField* field = playeroptions::findChangeCashField(key)) {
                if (playeroptions::readField(presets, *field, value))
                    presetsReceived = true;
            } else if (const playeroptions::CHotKeyField* hotKey = playeroptions::findHotKeyField(key)) {
                playeroptions::readField(hotKeys, *hotKey, value);
                hotKeysReceived = true;
            } else if (key == CStringUtf8("FavoriteSeat")) {
                m_favoriteSeats.fromText(value);
            } else if (key == CStringUtf8("FavoriteTable")) {
                m_favoriteTables.fromText(value);
            } else if (key == CStringUtf8("PlayerChatColor")) {
                std::uint32_t colour = 0;
                playeroptions::readColour(value, colour);
                if (colour != getPlayerChatColor())
                    gui::CGameOptionsHolder::setPlayerChatColor(colour);
            } else {
                detail_options::warn(CStringUtf8("Unknown user options key received: ") + key);
            }
        }
        // The holder's own setters: nothing is sent back.
        if (presetsReceived && config.useChangeCashButtons())
            gui::CGameOptionsHolder::setChangeCashButtons(presets);
        if (hotKeysReceived)
            gui::CGameOptionsHolder::setTableHotKeys(hotKeys);
        m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(75));
        return;
    }
    // A confirmed set or remove: the local copy that an older client kept of
    // the option goes once the server has it.
    if ((operation == 'I' || operation == 'R') && reply.getType().getId() == 1) {
        std::int32_t code = -1;
        try {
            code = cdm::fieldValue<int>(reply, "resultCode");
        } catch (const std::exception&) {
        }
        const bool accepted = code == 0;
        const std::uint32_t me = m_dataModel->playerData().getPlayerId();
        CSettings settings;
        bool backlights = false;
        auto removeHeld = [&settings](const CStringUtf8& key) {
            if (settings.contains(key))
                settings.remove(key);
        };
        for (const CPlayerOptionInfo& option : cdm::recordListField<CPlayerOptionInfo>(request, "optionsList")) {
            const CStringUtf8& key = option.key;
            if (key.startsWith(detail_options::kNotePrefix)) {
                confirmPlayerNoteSave(key, accepted);
                continue;
            }
            if (key.startsWith(detail_options::kBacklightPrefix)) {
                backlights = true;
                continue;
            }
            if (!accepted)
                continue;
            if (key == CStringUtf8("PlayerCustomSubRate"))
                removeHeld(detail_options::subRateKey(me));
            else if (detail_options::oneOf(key, detail_options::kAutoRebuyKeys))
                removeHeld(detail_options::groupKey(me, key.c_str()));
            else if (detail_options::oneOf(key, detail_options::kChangeCashCopies) ||
                     playeroptions::findChangeCashField(key))
                config.useChangeCashButtons() ? removeHeld(key) : void();
            else if (detail_options::oneOf(key, detail_options::kGlobalCopies) || playeroptions::findHotKeyField(key))
                removeHeld(key);
        }
        finishPlayerNoteConfirmations(accepted);
        if (backlights && accepted)
            removeHeld(detail_options::groupKey(me, "AvatarsBacklight"));
        if (accepted)
            m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(75));
    }
}

}  // namespace cc
}  // namespace Poker
