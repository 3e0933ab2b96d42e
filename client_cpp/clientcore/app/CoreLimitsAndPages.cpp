// The core's web page addresses and the player's responsible-gaming limits.

#include <cstdlib>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/SavedLoginData.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/config/TextHelpers.h"
#include "common/datetime/DateTime.h"
#include "common/protocol/Message.h"

namespace Poker {
namespace cc {

namespace detail_limits {

bool enabled(cdm::CClientDataModel* model) {
    return common::CPokerConfiguration::instance()->useResponsibleGaming() && model &&
           model->credentials().isAuthorised();
}

template <class T>
bool readField(const CMessage& message, const char* name, T& out) {
    try {
        out = cdm::fieldValue<T>(message, name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::int64_t readNumber(const CMessage& message, const char* name) {
    long long wide = 0;
    if (readField(message, name, wide))
        return wide;
    long narrowLong = 0;
    if (readField(message, name, narrowLong))
        return narrowLong;
    int narrow = 0;
    if (readField(message, name, narrow))
        return narrow;
    unsigned int unsignedNarrow = 0;
    if (readField(message, name, unsignedNarrow))
        return unsignedNarrow;
    bool flag = false;
    if (readField(message, name, flag))
        return flag ? 1 : 0;
    return 0;
}

}  // namespace detail_limits

tvl::base::CStringUtf8 CCoreAppManager::buildWebPageUrl(const tvl::base::CStringUtf8& url,
                                                        const CUrlParameters& parameters) {
    CWebPageContext context;
    context.skin = common::CPokerConfiguration::instance()->clientSkinKey();
    context.locale = CStringsBundle::instance().getVariant();
    context.platform = platformName();
    context.timeZoneOffsetMinutes = localTimeZoneOffsetMinutes();
    context.design = isXPhone() ? "phone" : (isTabletIdiom() ? "tablet" : "desktop");
    context.extraParameters = m_extraUrlParameters;
    if (!m_dataModel) {
        CMiniConfig none;
        return cc::buildWebPageUrl(none, context, url, parameters);
    }
    context.authorization = m_dataModel->miniConfig().getSavedAuthorization();
    context.playerId = m_dataModel->credentials().isAuthorised() ? m_dataModel->playerData().getPlayerId() : 0;
    return cc::buildWebPageUrl(m_dataModel->miniConfig(), context, url, parameters);
}

tvl::base::CStringUtf8 CCoreAppManager::getBannerUrl(const tvl::base::CStringUtf8& place,
                                                     const tvl::base::CStringUtf8& url,
                                                     const tvl::base::CStringUtf8& optionName,
                                                     const CUrlParameters& parameters) {
    tvl::base::CStringUtf8 address;
    if (!common::getUrlScheme(place).empty()) {
        address = place;
    } else {
        const tvl::base::CStringUtf8 step = encodePathStep(place);
        if (step.empty())
            return tvl::base::CStringUtf8();
        tvl::base::CStringUtf8 base = url;
        if (base.empty() && m_dataModel)
            base = m_dataModel->miniConfig().getEndpointUrl(
                optionName.empty() ? tvl::base::CStringUtf8("BannerPlaceURL") : optionName, false);
        address = CMiniConfig::buildUrl(base, step);
        if (address.empty())
            return tvl::base::CStringUtf8();
    }
    CUrlParameters withBonus = parameters;
    const tvl::base::CStringUtf8 bonusCode = common::CPokerConfiguration::instance()->bonusCode();
    if (!bonusCode.empty())
        withBonus.emplace_back(tvl::base::CStringUtf8("bonusCode"), bonusCode);
    return buildWebPageUrl(address, withBonus);
}

void CCoreAppManager::openWebPage(const tvl::base::CStringUtf8& url, const CUrlParameters& parameters) {
    // The same builder: a page in the system browser gets the session only
    // when it is an https page of a trusted host.
    openUrlInBrowser(buildWebPageUrl(url, parameters));
}

void CCoreAppManager::openWebPage(const tvl::base::CStringUtf8& url, const tvl::base::CStringUtf8& key,
                                  const tvl::base::CStringUtf8& value) {
    openWebPage(url, CUrlParameters{{key, value}});
}

CPlayerLimitsInfo CCoreAppManager::getPlayerLimits(std::uint32_t moneyType) const {
    auto it = m_playerLimits.find(moneyType);
    if (it != m_playerLimits.end())
        return it->second;
    CPlayerLimitsInfo none;
    none.moneyType = static_cast<std::int32_t>(moneyType);
    return none;
}

bool CCoreAppManager::setAmountLimit(std::uint32_t type, bool active, std::uint32_t moneyType, std::int64_t amount,
                                     IQueuedNotificationSink* requester) {
    if (!detail_limits::enabled(m_dataModel.get()))
        return false;
    auto it = m_playerLimits.find(moneyType);
    if (it != m_playerLimits.end()) {
        const bool has = it->second.hasLimit(type);
        if (has == active && (!active || it->second.getLimit(type).amount == amount))
            return false;
    }
    m_dataModel->requestChangePlayerLimits(static_cast<std::int32_t>(type), active, static_cast<std::int32_t>(moneyType),
                                           amount, requesterOf(requester ? requester : this));
    return true;
}

bool CCoreAppManager::setCashTableLimit(bool active, std::uint32_t moneyType, std::int64_t amount,
                                        IQueuedNotificationSink* requester) {
    return setAmountLimit(CPlayerLimitsInfo::LIMIT_CASH_TABLE, active, moneyType, amount, requester);
}

bool CCoreAppManager::setScheduledTournamentBuyInLimit(bool active, std::uint32_t moneyType, std::int64_t amount,
                                                       IQueuedNotificationSink* requester) {
    return setAmountLimit(CPlayerLimitsInfo::LIMIT_TOURNAMENT_BUY_IN_1, active, moneyType, amount, requester);
}

bool CCoreAppManager::setSngTournamentBuyInLimit(bool active, std::uint32_t moneyType, std::int64_t amount,
                                                 IQueuedNotificationSink* requester) {
    return setAmountLimit(CPlayerLimitsInfo::LIMIT_TOURNAMENT_BUY_IN_2, active, moneyType, amount, requester);
}

bool CCoreAppManager::setDepositLimit(bool active, std::uint32_t moneyType, std::int64_t amount,
                                      IQueuedNotificationSink* requester) {
    return setAmountLimit(CPlayerLimitsInfo::LIMIT_DEPOSIT, active, moneyType, amount, requester);
}

std::int64_t CCoreAppManager::selfRestrictionHours(std::int32_t seconds) {
    if (seconds <= 0)
        return 0;
    return (static_cast<std::int64_t>(seconds) + 3599) / 3600;
}

bool CCoreAppManager::setSelfRestriction(bool active, std::uint32_t moneyType, std::int32_t seconds,
                                         IQueuedNotificationSink* requester) {
    if (!detail_limits::enabled(m_dataModel.get()))
        return false;
    auto it = m_playerLimits.find(moneyType);
    if (it != m_playerLimits.end()) {
        if (!it->second.hasLimit(CPlayerLimitsInfo::LIMIT_SELF_RESTRICTION)) {
            if (!active)
                return false;
        } else {
            const CPlayerLimitsInfo::LimitEntry item = it->second.getLimit(CPlayerLimitsInfo::LIMIT_SELF_RESTRICTION);
            std::int64_t length = 0;
            if (!item.start.empty() && !item.end.empty() && item.start != Poker::nullDateTimeString() &&
                item.end != Poker::nullDateTimeString())
                length = Poker::timeDiff(item.end, item.start);
            // The server keeps whole hours: compare what would be sent.
            if (active && length == selfRestrictionHours(seconds) * 3600)
                return false;
        }
    }
    m_dataModel->requestChangePlayerLimits(CPlayerLimitsInfo::LIMIT_SELF_RESTRICTION, active,
                                           static_cast<std::int32_t>(moneyType), selfRestrictionHours(seconds),
                                           requesterOf(requester ? requester : this));
    return true;
}

void CCoreAppManager::applyPlayerLimitsRequest(const CMessage& request) {
    if (!common::CPokerConfiguration::instance()->useResponsibleGaming())
        return;
    const bool active = detail_limits::readNumber(request, "active") != 0;
    const std::uint32_t moneyType = static_cast<std::uint32_t>(detail_limits::readNumber(request, "moneyType"));
    const std::int64_t value = active ? detail_limits::readNumber(request, "value") : 0;
    const std::uint32_t operation = static_cast<std::uint32_t>(detail_limits::readNumber(request, "operation"));
    auto it = m_playerLimits.find(moneyType);
    if (it == m_playerLimits.end()) {
        CPlayerLimitsInfo fresh;
        fresh.moneyType = static_cast<std::int32_t>(moneyType);
        it = m_playerLimits.emplace(moneyType, fresh).first;
    }
    CPlayerLimitsInfo::TLimits& limits = it->second.limits;
    if (operation >= 2 && operation <= 6) {
        if (!active) {
            limits.erase(operation);
        } else {
            CPlayerLimitsInfo::LimitEntry item;
            item.amount = value;
            limits[operation] = item;
        }
    } else if (operation == 1) {
        if (!active) {
            limits.erase(operation);
        } else {
            CPlayerLimitsInfo::LimitEntry item;
            item.start = Poker::utcNowAsString();
            item.end = Poker::dateTimeAddSeconds(item.start, static_cast<std::int32_t>(value * 3600));
            limits[operation] = item;
        }
    }
}

void CCoreAppManager::onNTResponse(const cdm::CNotification* n) {
    const std::shared_ptr<CMessage>& request = n->getRequest();
    if (!request || !n->getMessage())
        return;
    const std::uint32_t requestType = request->getType().getId();
    const bool ownRequest = n->getRequester() == requesterOf(this);
    // Option lists and limits asked for by a form are the form's business.
    if (requestType == 385 || requestType == 387) {
        if (ownRequest)
            onNTCustomOptionsResponse(n);
        return;
    }
    if (requestType == 413) {
        if (ownRequest)
            onNTPlayerLimitsReply(n);
        return;
    }
    onNTResultReply(n);
}

void CCoreAppManager::onNTPlayerLimitsReply(const cdm::CNotification* n) {
    if (!common::CPokerConfiguration::instance()->useResponsibleGaming() || n->getMessage()->getType().getId() != 414)
        return;
    try {
        setPlayerLimitsRecord(cdm::recordField<CPlayerLimitsInfo>(*n->getMessage(), "playerLimits"));
    } catch (const std::exception&) {
    }
}

void CCoreAppManager::onNTResultReply(const cdm::CNotification* n) {
    const CMessage& reply = *n->getMessage();
    const CMessage& request = *n->getRequest();
    if (reply.getType().getId() != 1)
        return;
    const std::int64_t code = detail_limits::readNumber(reply, "resultCode");
    const std::uint32_t requestType = request.getType().getId();
    const bool marketing = common::CPokerConfiguration::instance()->useWebengage();
    const bool profileEdit = requestType >= 39 && requestType <= 41;
    if (code != 0) {
        if (code == 3 && marketing && request.getType().hasField("login")) {
            tvl::base::CStringUtf8 login;
            if (detail_limits::readField(request, "login", login))
                reportLoginFailureEvent(login);
        }
        if (code == 5)
            m_extraUrlParameters.clear();
        if (profileEdit && marketing && loggedIn())
            reportProfileEditEvent(loggedInPlayerId(), false, n, static_cast<std::int32_t>(requestType));
        return;
    }
    const auto text = [](const char* key) { return CStringsBundle::instance().getString(key); };
    if (profileEdit && marketing && loggedIn())
        reportProfileEditEvent(loggedInPlayerId(), true, n, static_cast<std::int32_t>(requestType));
    switch (requestType) {
        case 11: {
            if (!m_dataModel)
                break;
            const std::uint32_t tableId = static_cast<std::uint32_t>(detail_limits::readNumber(request, "tableId"));
            const CTableInfoPermanent table = m_dataModel->tables().getTableInfoPermanent(tableId);
            const CTableInfoState state = m_dataModel->tables().getTableInfoState(tableId);
            const std::int64_t cash = detail_limits::readNumber(request, "cash");
            if (cash != 0 && marketing && loggedIn())
                reportCashGameRegistration(table, cash, static_cast<std::int32_t>(state.plrs));
            break;
        }
        case 36:
            m_newAccount = true;
            break;
        case 39: {
            // The remembered log-in follows a changed password, when the
            // player chose to keep it.
            CSavedLoginData saved;
            saved.load();
            tvl::base::CStringUtf8 newPassword;
            if (saved.savePassword && detail_limits::readField(request, "newPassword", newPassword)) {
                saved.password = newPassword;
                saved.save();
            }
            showInfoAlertMessage(text("info-message.pwd-changed"), text("common-string.server"), true);
            break;
        }
        case 40:
            showInfoAlertMessage(text("info-message.mailing-address-changed"), text("common-string.server"), true);
            break;
        case 41:
            showInfoAlertMessage(text("info-message.email-address-changed"), text("common-string.server"), true);
            break;
        case 45:
        case 46: {
            const std::uint32_t tournamentId =
                static_cast<std::uint32_t>(detail_limits::readNumber(request, "tournamentId"));
            requestTournamentDetails(tournamentId, this, true, true, -1);
            if (marketing && loggedIn() && m_dataModel)
                reportTournamentRegistration(m_dataModel->tournaments().getTournamentInfo(tournamentId),
                                             static_cast<std::int32_t>(requestType));
            break;
        }
        case 412:
            applyPlayerLimitsRequest(request);
            break;
        default:
            break;
    }
}

void CCoreAppManager::onNTAccountUpdated(const cdm::CNotification*) {
    if (m_dataModel && m_dataModel->credentials().isAuthorised()) {
        const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
        const std::uint32_t preferred = m_dataModel->getPreferredCurrencyId();
        if (config.usePreferredMoneyTypeAsDisplay() && preferred != 0 && (m_newAccount || !m_accountUpdateSeen)) {
            const CCurrencyInfo currency = m_dataModel->currencies().getCurrencyInfo(preferred);
            if (currency.flags & CCurrencyInfo::FLAG_ACTIVE)
                setDisplayMoneyType(static_cast<std::uint32_t>(m_dataModel->currencies().getMoneyTypeOfCurrency(preferred)));
        }
        if (!m_accountUpdateSeen && config.useGoogleAnalytics()) {
            // The analytics user: the player's display name or id.
            m_analyticsUserId =
                config.gaUseNickname()
                    ? m_dataModel->chooseDisplayName(m_dataModel->playerData().getAccountData().nickName,
                                                     m_dataModel->playerData().getAccountData().displayName)
                    : tvl::base::CStringUtf8(std::to_string(m_dataModel->playerData().getPlayerId()).c_str());
            if (m_newAccount)
                reportSignUpToAnalytics();
            reportLoginToAnalytics();
        }
        if (!m_accountUpdateSeen && config.useWebengage()) {
            if (m_newAccount)
                reportRegisteredEvent();
            reportLoginSuccessEvent();
        }
        if (!m_accountUpdateSeen && config.useResponsibleGaming() && !m_dataModel->isRequestPending(5)) {
            for (std::int32_t moneyType : m_dataModel->currencies().getPossibleMoneyTypes()) {
                const CCurrencyInfo info = m_dataModel->currencies().getCurrencyInfoByMoneyType(moneyType);
                const bool real = (info.flags & (1u << 9)) != 0;
                const bool allows = (info.flags & 0xEu) != 0;
                if (info.id != 0 && (info.flags & CCurrencyInfo::FLAG_ACTIVE) && real && allows)
                    m_dataModel->requestPlayerLimits(moneyType, requesterOf(this));
            }
        }
    }
    m_accountUpdateSeen = true;
}

void CCoreAppManager::setDisplayMoneyType(std::uint32_t moneyType) {
    if (!m_dataModel)
        return;
    m_dataModel->setSelectedMoneyType(static_cast<char>(moneyType));
    CSettings().setInt("Lobby/DisplayMoneyType", m_dataModel->getSelectedMoneyType());
    auto n = std::make_unique<cdm::CNotification>(cdm::ntLocaleChanged);
    n->setTag(CStringsBundle::instance().getVariant());
    m_dataModel->notificationQueue().push(std::move(n));
}

void CCoreAppManager::setExtraUrlParameter(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& value) {
    if (key.empty())
        return;
    for (auto& pair : m_extraUrlParameters)
        if (pair.first == key) {
            pair.second = value;
            return;
        }
    m_extraUrlParameters.emplace_back(key, value);
}

}  // namespace cc
}  // namespace Poker
