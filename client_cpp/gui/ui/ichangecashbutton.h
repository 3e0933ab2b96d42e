#pragma once

// A bet-size button of the table window: it presets the amount of the
// player's next bet. It carries one type for the pre-flop round and one for
// the later rounds and knows which of the two is in force; the table's stake
// controls work out the amount and write the caption.

#include <cstdint>
#include <map>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {
class IButtonEvents;
}  // namespace scl

namespace gui {

// The amount a bet-size button offers; the keys under which the player's
// presets store each type are given by IChangeCashButton::getTypeNames.
enum ChangeCashButtonType : std::int32_t {
    cbtNone = 0,     // no amount, no text
    cbtMin = 1,      // the minimum bet or raise
    cbtBank = 2,     // the pot
    cbtAllIn = 3,    // all-in
    cbtBB = 4,       // m_bigBlinds big blinds (pre-flop only)
    cbt13 = 5,       // a third of the pot (post-flop only, as the rest)
    cbt12 = 6,       // half the pot
    cbt23 = 7,       // two thirds of the pot
    cbt34 = 8,       // three quarters of the pot
    cbtPercent = 9,  // m_percent per cent of the pot
};

class IChangeCashButton {
public:
    IChangeCashButton();
    virtual ~IChangeCashButton();
    IChangeCashButton(const IChangeCashButton&) = delete;
    IChangeCashButton& operator=(const IChangeCashButton&) = delete;

    // Kind 0 gives the widget button, kind 1 the Qt Quick button, any other
    // kind null. The event processor must not be null. The caller owns the button.
    static IChangeCashButton* createInstance(int kind, scl::IButtonEvents* eventProcessor);

    ChangeCashButtonType getType() const { return m_type; }
    ChangeCashButtonType getPreFlopType() const { return m_preFlopType; }
    ChangeCashButtonType getPostFlopType() const { return m_postFlopType; }
    const tvl::base::CStringUtf8& getPreFlopTypeName() const { return m_preFlopTypeName; }
    const tvl::base::CStringUtf8& getPostFlopTypeName() const { return m_postFlopTypeName; }
    bool isPreFlop() const { return m_isPreFlop; }

    // Only the types allowed in the phase are accepted (ELogicError
    // otherwise); the type in force does not change.
    void setPreFlopType(ChangeCashButtonType type);
    void setPostFlopType(ChangeCashButtonType type);
    // The keys are stored as given; they do not change the types.
    void setPreFlopTypeName(const tvl::base::CStringUtf8& name) { m_preFlopTypeName = name; }
    void setPostFlopTypeName(const tvl::base::CStringUtf8& name) { m_postFlopTypeName = name; }
    // Makes the phase's type current; cbtNone empties the text. Always true.
    bool switchToPreFlop();
    bool switchToPostFlop();
    // Makes the type current when it is one of the two phase types; false
    // and nothing changed otherwise.
    bool selectType(ChangeCashButtonType type);

    // Every type to its key, "cbt.none" to "cbt.percent", in value order.
    static std::map<ChangeCashButtonType, tvl::base::CStringUtf8> getTypeNames();
    // The type of one of the keys "cbt.min" to "cbt.percent" (byte for byte);
    // any other text, "cbt.none" included, gives cbtNone.
    static ChangeCashButtonType typeFromName(const tvl::base::CStringUtf8& name);
    // The key of types 1 to 9; cbtNone and values outside give the empty text.
    static tvl::base::CStringUtf8 typeToName(ChangeCashButtonType type);
    static bool isPreFlopType(ChangeCashButtonType type) { return type < cbt13; }
    static bool isPostFlopType(ChangeCashButtonType type) { return type != cbtBB; }
    static bool isBigBlindsType(ChangeCashButtonType type) { return type == cbtBB; }

    ChangeCashButtonType m_type = cbtNone;
    ChangeCashButtonType m_preFlopType = cbtNone;
    ChangeCashButtonType m_postFlopType = cbtNone;
    tvl::base::CStringUtf8 m_preFlopTypeName;
    tvl::base::CStringUtf8 m_postFlopTypeName;
    bool m_isPreFlop = true;
    double m_bigBlinds = 0.0;
    std::uint32_t m_percent = 0;

private:
    // Empties the button's text when no type is in force.
    void clearTextWhenNone();
};

// The bet-size button over one back end's toolkit button (CWidgetButton or
// CQuickButton), built as the action button.
template <class B>
class CChangeCashButtonImpl : public IChangeCashButton, public B {
public:
    explicit CChangeCashButtonImpl(scl::IButtonEvents* eventProcessor)
        : IChangeCashButton(), B(eventProcessor, false, false) {}
};

}  // namespace gui
}  // namespace Poker
