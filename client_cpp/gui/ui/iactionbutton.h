#pragma once

// An action button of the table window: a toolkit button that stands for the
// player actions the table skin assigns to it (fold, check, call and the
// like) and knows which of them it performs at the moment. The skin names
// the actions by key; the table window turns the keys into actions.
//
// The action lists are kept inline here so that the skin loader can fill the
// keys of a button without linking the table controls.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {

// A player action as the server numbers it; 0 is none.
using PlayerAction = std::int32_t;

namespace scl {
class IButtonEvents;
}  // namespace scl

namespace gui {

class IActionButton {
public:
    IActionButton() = default;
    virtual ~IActionButton() = default;
    IActionButton(const IActionButton&) = delete;
    IActionButton& operator=(const IActionButton&) = delete;

    // Kind 0 gives the widget button, kind 1 the Qt Quick button, any other
    // kind null. The event processor receives the clicks and must not be
    // null. The caller owns the button.
    static IActionButton* createInstance(int kind, scl::IButtonEvents* eventProcessor);

    PlayerAction getAction() const { return m_action; }
    bool hasAction(PlayerAction action) const {
        return std::find(m_actions.begin(), m_actions.end(), action) != m_actions.end();
    }
    // Makes the action current when the button can perform it (the caption
    // is the caller's); otherwise the button is left without an action and
    // without text, and the answer is false.
    bool setAction(PlayerAction action);
    void addAction(PlayerAction action) {
        if (!hasAction(action)) m_actions.push_back(action);
    }
    // Keys compare byte for byte.
    bool hasActionKey(const tvl::base::CStringUtf8& key) const {
        return std::find(m_actionKeys.begin(), m_actionKeys.end(), key) != m_actionKeys.end();
    }
    void addActionKey(const tvl::base::CStringUtf8& key) {
        if (!hasActionKey(key)) m_actionKeys.push_back(key);
    }
    // Empties the actions and keys; the current action stays.
    void clearActions() {
        m_actions.clear();
        m_actionKeys.clear();
    }
    const std::vector<PlayerAction>& getActions() const { return m_actions; }
    const std::vector<tvl::base::CStringUtf8>& getActionKeys() const { return m_actionKeys; }

    PlayerAction m_action = 0;
    std::vector<PlayerAction> m_actions;
    std::vector<tvl::base::CStringUtf8> m_actionKeys;
};

// The action button over one back end's toolkit button (CWidgetButton or
// CQuickButton), built from the event processor with neither click-on-press
// nor adjust-width.
template <class B>
class CActionButtonImpl : public IActionButton, public B {
public:
    explicit CActionButtonImpl(scl::IButtonEvents* eventProcessor) : IActionButton(), B(eventProcessor, false, false) {}
};

}  // namespace gui
}  // namespace Poker
