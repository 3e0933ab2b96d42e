#include "forms/table/TableQuickBetButtons.h"

#include "forms/table/TableDialogGameTypes.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/config/PokerConfiguration.h"
#include "common/game/ClientGameState.h"
#include "gui/base/guiresloader.h"
#include "gui/table/GameDataHelper.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iwindow.h"
#include "utils/PokerFormatter.h"

namespace Poker {
namespace forms {

using gui::ChangeCashButtonType;
using gui::IChangeCashButton;
using tvl::base::CStringUtf8;

namespace {

// What each button type stands for: its caption key and, for the pot
// fractions, the share of the pot.
struct CQuickBetType {
    ChangeCashButtonType type;
    const char* captionKey;
    double potShare;  // 0 for the types that are no fraction of the pot
};

constexpr CQuickBetType kQuickBetTypes[] = {
    {gui::cbtNone, nullptr, 0.0},
    {gui::cbtMin, "dlg.table.btn-change-cash-min", 0.0},
    {gui::cbtBank, "dlg.table.btn-change-cash-bank", 0.0},
    {gui::cbtAllIn, "dlg.table.btn-change-cash-allin", 0.0},
    {gui::cbtBB, "dlg.table.btn-change-cash-bb", 0.0},
    {gui::cbt13, "dlg.table.btn-change-cash-13", 0.3333333333333333},
    {gui::cbt12, "dlg.table.btn-change-cash-12", 0.5},
    {gui::cbt23, "dlg.table.btn-change-cash-23", 0.6666666666666666},
    {gui::cbt34, "dlg.table.btn-change-cash-34", 0.75},
    {gui::cbtPercent, "dlg.table.btn-change-cash-percent", 0.0},
};

const CQuickBetType& typeInfo(ChangeCashButtonType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(sizeof(kQuickBetTypes) / sizeof(kQuickBetTypes[0])))
        return kQuickBetTypes[0];
    return kQuickBetTypes[index];
}

constexpr const char* kAnteCaptionKey = "dlg.table.btn-change-cash-ante";

bool isPotShareType(ChangeCashButtonType type) { return type >= gui::cbt13 && type <= gui::cbtPercent; }

scl::IWindow& windowOf(IChangeCashButton& button) { return *scl::WIN(&button); }

const CClientGameState& currentState(const gui::CGameDataHelper& helper) {
    return dynamic_cast<const CClientGameState&>(helper.drawingState());
}

bool parseTag(const CStringUtf8& tag, std::int64_t& value) {
    if (tag.empty()) return false;
    const std::string text(tag.c_str(), tag.size());
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE) return false;
    value = parsed;
    return true;
}

}  // namespace

// The facts of one decision that every button's amount is built from.
struct CChangeCashButtons::CDecision {
    std::int64_t stack = 0;
    std::int64_t roundBet = 0;
    std::int64_t call = 0;
    std::int64_t minRaise = 0;
    std::int64_t maxRaise = 0;
    std::int64_t pot = 0;
    std::int64_t lower = 0;
    bool allInAllowed = false;
    bool preFlop = true;
    bool advanced = false;
};

CChangeCashButtons::CChangeCashButtons(gui::IPokerDialog* dialog, scl::IButtonEvents* events,
                                       gui::CChangeCashPresets* presets, gui::CGameDataHelper* helper)
    : m_dialog(dialog), m_events(events), m_presets(presets), m_helper(helper) {}

CChangeCashButtons::~CChangeCashButtons() {
    while (!m_buttons.empty()) m_buttons.pop_back();
}

CStringUtf8 CChangeCashButtons::text(const char* key) const { return m_dialog->getString(CStringUtf8(key)); }

std::int64_t CChangeCashButtons::potBase(const CClientGameState& state, std::int32_t potType) {
    if (potType == 'P') return state.maxRaiseFunds - state.callFunds;
    std::int64_t pot = state.desk.m_pot + state.callFunds;
    for (const CClientSeat& seat : state.seats) pot += seat.bet;
    return pot;
}

std::int64_t CChangeCashButtons::lowerBound(const CClientGameState& state) {
    return state.availableActions.count(9) != 0 ? state.minRaiseFunds : state.stepFunds;
}

void CChangeCashButtons::loadButtons(const gui::CResLoader& loader, const CStringUtf8& basePath) {
    scl::IWindow* parent = m_dialog->dialogWindow();
    for (std::size_t i = 1;; ++i) {
        const CStringUtf8 path = basePath + tvl::base::formatArg(CStringUtf8("/btn_change_cash_%1"),
                                                                 static_cast<std::uint64_t>(i));
        if (!loader.hasNode(path)) {
            while (m_buttons.size() > i - 1) m_buttons.pop_back();
            return;
        }
        if (m_buttons.size() < i) {
            const int kind = parent != nullptr ? static_cast<int>(parent->windowingSubsystem()) : 0;
            std::unique_ptr<IChangeCashButton> button(IChangeCashButton::createInstance(kind, m_events));
            if (!button) return;
            m_buttons.push_back(std::move(button));
        }
        IChangeCashButton* button = m_buttons[i - 1].get();
        loader.loadButton(parent, static_cast<std::uint32_t>(kFirstButtonId - 1 + static_cast<std::int32_t>(i)),
                          path, kLoadFlags, CStringUtf8(), dynamic_cast<scl::IButton*>(button), CStringUtf8());
    }
}

void CChangeCashButtons::applySettings() {
    const std::size_t count = std::min<std::size_t>(gui::CChangeCashPresets::kButtons, m_buttons.size());
    for (std::size_t k = 0; k < count; ++k) {
        IChangeCashButton& button = *m_buttons[k];
        const auto& preset = m_presets->m_buttons[k];
        button.setPreFlopTypeName(preset.m_preFlopKey);
        button.setPostFlopTypeName(preset.m_postFlopKey);
        button.setPreFlopType(IChangeCashButton::typeFromName(preset.m_preFlopKey));
        button.setPostFlopType(IChangeCashButton::typeFromName(preset.m_postFlopKey));
        if (button.getPreFlopType() == gui::cbtBB) button.m_bigBlinds = m_presets->m_bbValues[k];
        if (button.getPostFlopType() == gui::cbtPercent)
            button.m_percent = static_cast<std::uint32_t>(m_presets->m_percents[k]);
    }
    m_dirty = false;
}

void CChangeCashButtons::fallBackToAllIn(IChangeCashButton& button, const CDecision& d, std::int64_t& amount) {
    if (!d.advanced) {
        windowOf(button).setEnabled(false);
        return;
    }
    if (d.preFlop) {
        button.setPreFlopType(gui::cbtAllIn);
        button.switchToPreFlop();
    } else {
        button.setPostFlopType(gui::cbtAllIn);
        button.switchToPostFlop();
    }
    // The presets come back at the next decision.
    m_dirty = true;
    amount = d.maxRaise;
    windowOf(button).setEnabled(d.allInAllowed);
}

std::int64_t CChangeCashButtons::amountFor(IChangeCashButton& button, const CDecision& d) {
    scl::IWindow& window = windowOf(button);
    const auto potShare = [&](ChangeCashButtonType type) -> std::int64_t {
        if (type == gui::cbtPercent)
            return static_cast<std::int64_t>(button.m_percent / 100.0 * static_cast<double>(d.pot)) + d.call;
        return static_cast<std::int64_t>(typeInfo(type).potShare * static_cast<double>(d.pot)) + d.call;
    };
    std::int64_t amount = 0;
    switch (button.getType()) {
        case gui::cbtAllIn:
            amount = d.maxRaise;
            window.setEnabled(d.allInAllowed);
            break;
        case gui::cbtBank:
        case gui::cbtMin:
            amount = button.getType() == gui::cbtBank ? d.pot + d.call : d.lower;
            window.setEnabled(true);
            if (d.stack < amount) fallBackToAllIn(button, d, amount);
            break;
        case gui::cbt13:
        case gui::cbt12:
        case gui::cbt23:
        case gui::cbt34:
        case gui::cbtPercent:
            amount = potShare(button.getType());
            window.setEnabled(d.stack >= amount);
            if (d.stack < amount) fallBackToAllIn(button, d, amount);
            break;
        case gui::cbtBB: {
            const double bigBlind = static_cast<double>(m_helper->getCurrentBigBlind());
            amount = static_cast<std::int64_t>(bigBlind * button.m_bigBlinds - static_cast<double>(d.roundBet));
            if (d.minRaise <= amount && amount <= d.maxRaise && d.stack >= amount) {
                window.setEnabled(true);
            } else if (!d.advanced) {
                window.setEnabled(false);
            } else if (d.stack >= amount) {
                // Affordable but outside the raise range: the after-flop
                // preset stands in when it is a share of the pot.
                if (isPotShareType(button.getPostFlopType())) {
                    button.switchToPostFlop();
                    amount = potShare(button.getType());
                    window.setEnabled(d.stack >= amount);
                    if (d.stack < amount) {
                        button.switchToPreFlop();
                        fallBackToAllIn(button, d, amount);
                    }
                } else {
                    window.setEnabled(false);
                }
            } else {
                fallBackToAllIn(button, d, amount);
            }
            break;
        }
        default:
            break;
    }
    return amount;
}

void CChangeCashButtons::setCaption(IChangeCashButton& button, std::int64_t amount) {
    const Poker::CTableInfoPermanent& table = m_helper->tableInfo();
    const CStringUtf8 money = PokerFormatter::formatMoney(amount, table.MT, false, true, false);
    CStringUtf8 caption;
    const ChangeCashButtonType type = button.getType();
    switch (type) {
        case gui::cbtMin:
        case gui::cbtBank:
        case gui::cbtAllIn:
        case gui::cbt13:
        case gui::cbt12:
        case gui::cbt23:
        case gui::cbt34:
            caption = tvl::base::formatArg(text(typeInfo(type).captionKey), money);
            break;
        case gui::cbtBB: {
            const bool ante = table.gameAnteType == kAnteOnlyTable ||
                              static_cast<std::int32_t>(m_helper->gameParams().m_gameType) == kTurkishGameType;
            char count[64];
            std::snprintf(count, sizeof(count), "%0.13g", button.m_bigBlinds);
            caption = tvl::base::formatArg(text(ante ? kAnteCaptionKey : typeInfo(type).captionKey),
                                           CStringUtf8(count), money);
            break;
        }
        case gui::cbtPercent:
            caption = tvl::base::formatArg(text(typeInfo(type).captionKey),
                                           static_cast<std::uint64_t>(button.m_percent), money);
            break;
        default:
            break;
    }
    scl::IWindow& window = windowOf(button);
    window.setText(caption);
    window.setCtrlTag(caption.empty() ? "" : std::to_string(amount).c_str());
}

void CChangeCashButtons::removeDuplicateAllIns(bool preFlop) {
    const auto clear = [&](IChangeCashButton& button) {
        if (preFlop) {
            button.setPreFlopType(gui::cbtNone);
            button.switchToPreFlop();
        } else {
            button.setPostFlopType(gui::cbtNone);
            button.switchToPostFlop();
        }
        windowOf(button).setText(CStringUtf8());
        windowOf(button).setCtrlTag("");
        // An emptied preset comes back at the next decision, like the
        // fall-backs; otherwise one decision would lose it for good.
        m_dirty = true;
    };
    IChangeCashButton* allIn = nullptr;
    for (const auto& button : m_buttons) {
        if (button->getType() != gui::cbtAllIn) continue;
        if (allIn == nullptr)
            allIn = button.get();
        else
            clear(*button);
    }
    if (allIn == nullptr) return;
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
    for (const auto& button : m_buttons) {
        if (button.get() == allIn) continue;
        std::int64_t value = 0;
        if (parseTag(windowOf(*button).getCtrlTag(), value)) highest = std::max(highest, value);
    }
    std::int64_t own = 0;
    if (!parseTag(windowOf(*allIn).getCtrlTag(), own) || own <= highest) clear(*allIn);
}

void CChangeCashButtons::updateButtons() {
    if (m_dirty) applySettings();
    const CClientGameState& state = currentState(*m_helper);
    const CClientSeat& seat = state.seats.at(state.clientIdx);
    const Poker::CTableInfoPermanent& table = m_helper->tableInfo();
    const Poker::CGameParameters& rules = m_helper->gameParams();

    CDecision d;
    d.stack = seat.stack;
    d.roundBet = seat.bet;
    d.call = state.callFunds;
    d.minRaise = state.minRaiseFunds;
    d.maxRaise = state.maxRaiseFunds;
    d.pot = potBase(state, table.PType);
    d.lower = lowerBound(state);
    d.allInAllowed = table.PType == 'P' || (table.PType == 'U' && d.stack <= d.maxRaise);
    d.preFlop = rules.m_boardCards == 0 || state.desk.m_boardCards.size() <= rules.m_preDealtBoardCards;
    d.advanced = common::CPokerConfiguration::instance()->useChangeCashButtonsAdvancedBehavior();

    for (const auto& held : m_buttons) {
        IChangeCashButton& button = *held;
        if (d.preFlop)
            button.switchToPreFlop();
        else
            button.switchToPostFlop();
        if (button.getType() == gui::cbtNone) {
            setCaption(button, 0);
            continue;
        }
        const std::int64_t amount = amountFor(button, d);
        setCaption(button, std::min(d.stack, std::max(amount, d.lower)));
    }
    if (d.advanced) removeDuplicateAllIns(d.preFlop);
}

void CChangeCashButtons::setVisible(bool visible) {
    m_visible = visible;
    for (const auto& button : m_buttons) windowOf(*button).show(visible && button->getType() != gui::cbtNone);
}

void CChangeCashButtons::hideAll() {
    for (const auto& button : m_buttons) windowOf(*button).show(false);
}

}  // namespace forms
}  // namespace Poker
