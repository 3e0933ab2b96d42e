// The row of action buttons of the common table window: the offered actions
// given to the buttons, the rows packed, the keys read from the skin, the
// time-bank caption and the amount snapping.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "cdm/ClientDataModel.h"
#include "common/config/ValueTextConverter.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/iform.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/Exception.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

std::string lower(const CStringUtf8& text) {
    std::string s = text.c_str();
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// --- the back end's view of a button ----------------------------------------------------

bool ITableDialogCommon::isActionButtonHidden(gui::IActionButton& button) {
    auto* window = dynamic_cast<scl::IWindow*>(&button);
    return window == nullptr || window->isHidden();
}

void ITableDialogCommon::showActionButton(gui::IActionButton& button, bool shown) {
    if (auto* window = dynamic_cast<scl::IWindow*>(&button)) window->show(shown);
}

CStringUtf8 ITableDialogCommon::actionButtonText(gui::IActionButton& button) {
    auto* window = dynamic_cast<scl::IWindow*>(&button);
    return window ? window->getText() : CStringUtf8();
}

void ITableDialogCommon::setActionButtonText(gui::IActionButton& button, const CStringUtf8& text) {
    if (auto* window = dynamic_cast<scl::IWindow*>(&button)) window->setText(text);
}

void ITableDialogCommon::clearActionButtonTag(gui::IActionButton& button) {
    if (auto* window = dynamic_cast<scl::IWindow*>(&button)) window->setCtrlTag("");
}

scl::CPosition ITableDialogCommon::actionButtonSkinRect(gui::IActionButton& button) {
    auto* control = dynamic_cast<scl::IControl*>(&button);
    return control ? control->m_originalPosition : scl::CPosition();
}

scl::CPosition ITableDialogCommon::actionButtonRect(gui::IActionButton& button) {
    auto* control = dynamic_cast<scl::IControl*>(&button);
    return control ? control->m_position : scl::CPosition();
}

void ITableDialogCommon::moveActionButton(gui::IActionButton& button, const scl::CPosition& rect) {
    if (auto* control = dynamic_cast<scl::IControl*>(&button)) {
        control->m_position = rect;
        control->updatePosition();
    }
}

bool ITableDialogCommon::isFormEventProcessingSuspended() {
    scl::IForm* form = dynamic_cast<scl::IForm*>(this);
    return form != nullptr && form->isEventProcessingSuspended();
}

// --- giving the offered actions to the buttons ----------------------------------------------

void ITableDialogCommon::updateActionButtons(bool silent) {
    cdm::CClientDataModel* model = dataModel();
    // The row keeps what it shows until the server answered the last action.
    if (model && model->isTableEntryRequestPending(kRequestPlayEx, tableId(), entryIdx())) return;
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state)) return;

    std::vector<gui::IActionButton*> candidates;
    for (const auto& button : m_actionButtons) {
        candidates.push_back(button.get());
        clearActionButtonTag(*button);
    }
    const std::size_t all = candidates.size();
    bool changed = false;
    for (const std::int32_t action : state.availableActions) {
        // A free button that can show the action comes first; only without
        // one does the action take a button an earlier action holds, so that
        // two offered actions never fight over the first capable button
        // while a second one stays idle.
        gui::IActionButton* target = nullptr;
        for (gui::IActionButton* candidate : candidates)
            if (candidate->hasAction(action)) {
                target = candidate;
                break;
            }
        if (target == nullptr)
            for (const auto& button : m_actionButtons)
                if (button->hasAction(action)) {
                    target = button.get();
                    break;
                }
        if (target == nullptr) continue;
        candidates.erase(std::remove(candidates.begin(), candidates.end(), target), candidates.end());

        CStringUtf8 caption = scl::IStatic::escapeAmpersands(Poker::g_playerActionConverter.findByValue(action).text);
        if (std::string(caption.c_str()).find('\n') == std::string::npos) caption = caption + CStringUtf8("\n");
        if (!changed) changed = target->getAction() != action;
        target->setAction(action);
        if (!changed) changed = lower(actionButtonText(*target)) != lower(caption);
        setActionButtonText(*target, caption);
        if (!changed) changed = isActionButtonHidden(*target);
        if (isQuietActionButton(target)) changed = false;
        showActionButton(*target, true);
        if (m_sideTabsInUse) selectSideTab(-1);
    }
    if (changed) requestAttention(!silent);
    for (gui::IActionButton* idle : candidates) {
        showActionButton(*idle, false);
        // No action, no caption.
        idle->m_action = 0;
        setActionButtonText(*idle, CStringUtf8());
    }
    if (candidates.size() == all) return;
    showActionControls(0);
    if (isFormEventProcessingSuspended())
        queueCall([this] { packActionButtons(); });
    else
        packActionButtons();
}

void ITableDialogCommon::packActionButtons() {
    if (m_actionButtonPackingMode != 0 && m_actionButtonPackingMode != 2) return;
    for (const auto& button : m_actionButtons) moveActionButton(*button, actionButtonSkinRect(*button));
    // Rows by the vertical centre of the skin rectangle, columns by its left edge.
    std::map<int, std::map<int, std::vector<gui::IActionButton*>>> rows;
    for (const auto& button : m_actionButtons) {
        if (button->getAction() == 0) continue;
        const scl::CPosition rect = actionButtonSkinRect(*button);
        rows[rect.y + rect.height / 2][std::max(0, rect.x)].push_back(button.get());
    }
    auto columnHidden = [this](const std::vector<gui::IActionButton*>& column) {
        return std::all_of(column.begin(), column.end(),
                           [this](gui::IActionButton* b) { return isActionButtonHidden(*b); });
    };
    auto shift = [this](gui::IActionButton* b, int dx) {
        scl::CPosition rect = actionButtonRect(*b);
        rect.x += dx;
        moveActionButton(*b, rect);
    };
    for (auto& row : rows) {
        auto& columns = row.second;
        if (m_actionButtonPackingMode == 0) {
            for (auto it = columns.begin(); it != columns.end(); ++it) {
                auto next = std::next(it);
                if (next == columns.end() || !columnHidden(it->second)) continue;
                const int distance = next->first - it->first;
                for (auto later = next; later != columns.end(); ++later)
                    for (gui::IActionButton* b : later->second) shift(b, -distance);
            }
        } else {
            for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
                auto left = std::next(it);
                if (left == columns.rend() || !columnHidden(it->second)) continue;
                const int distance = it->first - left->first;
                for (auto earlier = left; earlier != columns.rend(); ++earlier)
                    for (gui::IActionButton* b : earlier->second) shift(b, distance);
            }
        }
    }
}

void ITableDialogCommon::updateChildPanels() {
    for (const auto& button : m_actionButtons) showActionButton(*button, false);
    if (m_sideTabsInUse) selectSideTab(-1);
}

void ITableDialogCommon::onCardSelected(bool end, const scl::CPoint& point) {
    // The card drag of the table graphics belongs to the card-placing
    // windows; here the selection ends and the buttons follow.
    static_cast<void>(end);
    static_cast<void>(point);
    m_selectedCardIndex = -1;
    updateActionButtons(true);
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog && dialog->hasWindow()) dialog->forceEnableControls();
}

void ITableDialogCommon::addActionButtonKeys(gui::IActionButton& button) {
    for (const CStringUtf8& key : button.getActionKeys()) {
        const std::int32_t action = Poker::g_playerActionConverter.findByKey(key).value;
        if (action == 0)
            throw tvl::base::EInvalidArgument(tvl::base::formatArg(
                CStringUtf8("An invalid player action key: %1. Please check action button nodes in the resource file!"),
                key));
        button.addAction(action);
    }
}

bool ITableDialogCommon::isBettingAction(PlayerAction action) {
    switch (action) {
        case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 24: case 25:
            return true;
        default:
            return false;
    }
}

CStringUtf8 ITableDialogCommon::fillTimeBankFormat(const CStringUtf8& format, int seconds) {
    const std::string f = format.c_str();
    const bool twoValues = std::count(f.begin(), f.end(), '%') >= 2;
    const int values[2] = {twoValues ? seconds / 60 : seconds, twoValues ? seconds % 60 : 0};
    std::string out;
    std::size_t nextValue = 0;
    auto valueText = [&](std::size_t index, int width) {
        if (index >= (twoValues ? 2u : 1u)) return std::string();
        std::string digits = std::to_string(values[index]);
        if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
        return digits;
    };
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            out += f[i];
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // "%1" and "%2" name a value.
        if (i + 1 < f.size() && (f[i + 1] == '1' || f[i + 1] == '2')) {
            const std::size_t index = static_cast<std::size_t>(f[i + 1] - '1');
            out += valueText(index, twoValues && index == 1 ? 2 : 0);
            ++i;
            continue;
        }
        // An integer field of an older caption ("%d", "%02d", "%i", "%u")
        // takes the next value; its width is honoured, nothing else of it.
        std::size_t j = i + 1;
        int width = 0;
        while (j < f.size() && j - i <= 3 && std::isdigit(static_cast<unsigned char>(f[j]))) {
            width = width * 10 + (f[j] - '0');
            ++j;
        }
        if (j < f.size() && (f[j] == 'd' || f[j] == 'i' || f[j] == 'u')) {
            out += valueText(nextValue++, width);
            i = j;
            continue;
        }
        // Any other "%" is plain text.
        out += '%';
    }
    return CStringUtf8(out.c_str());
}

CStringUtf8 ITableDialogCommon::formatTimeBankText(int seconds) {
    return fillTimeBankFormat(commonText("dlg.table.btn-time-bank-format"), seconds);
}

bool ITableDialogCommon::snapAmountToRange(std::int64_t& amount, std::int64_t minimum, std::int64_t maximum) {
    if (amount >= minimum && amount <= maximum) return true;
    const std::int64_t unit = std::max<std::int64_t>(1, smallestShownAmount());
    if (amount < minimum) {
        if ((minimum - amount) / unit != 0) return false;
        amount = minimum;
        return true;
    }
    if ((amount - maximum) / unit != 0) return false;
    amount = maximum;
    return true;
}

}  // namespace forms
}  // namespace Poker
