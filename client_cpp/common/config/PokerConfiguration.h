#pragma once

// The product configuration: the settings compiled into this product. The
// program entry creates it, writes the start-up values, switches it to
// read-only mode and validates it; from then on everything reads it.
//
// Every setting is also a named property, readable and writable by name
// (property(), setProperty()) for scripted front ends. A property write that
// changes a value emits configurationChanged; in read-only mode that ends the
// process. The property list itself is data: PokerConfigurationProperties.def.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "common/config/Singleton.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace common {

class CPokerGamesConfiguration;
class CPokerStakesConfiguration;

// One button of the buy-in slider: a point of the slider's range.
struct BuyInSliderButton {
    enum Type : std::int32_t { Min = 0, Max = 1, Percent = 2, BigBlind = 3 };

    Type type = Min;
    double value = 0.0;

    // The key of a type ("Min", "Max", "Percent", "BigBlind"); empty for none.
    static const char* typeKey(std::int32_t type) noexcept;
    // The type of a key, compared byte for byte; false when it is no key.
    static bool typeFromKey(const tvl::base::CStringUtf8& key, Type& type) noexcept;

    friend bool operator==(const BuyInSliderButton& a, const BuyInSliderButton& b) noexcept {
        return a.type == b.type && a.value == b.value;
    }
};

// A scalar inside a map of the property form of a button list.
using CPropertyScalar = std::variant<tvl::base::CStringUtf8, double, std::int64_t>;
// One map of a button list as the property system carries it ("type", "value").
using CPropertyMap = std::map<tvl::base::CStringUtf8, CPropertyScalar>;
using CPropertyMapList = std::vector<CPropertyMap>;

// A value as the property system carries it. A write must use the property's
// own kind: bool, uint32, int32, double, text, integer list, map list (button
// lists) or object pointer.
using CPropertyValue =
    std::variant<std::monostate, bool, std::uint32_t, std::int32_t, double, tvl::base::CStringUtf8, std::vector<int>,
                 CPropertyMapList, CPokerGamesConfiguration*, CPokerStakesConfiguration*>;

// The lobby sections and game types that this product offers.
class CPokerGamesConfiguration {
public:
    CPokerGamesConfiguration();
    virtual ~CPokerGamesConfiguration();

#define TVL_GAME_SWITCH(name, def, gameType) \
    bool name() const noexcept { return m_##name; } \
    void set_##name(bool value) noexcept { m_##name = value; }
#include "common/config/PokerGamesSwitches.def"
#undef TVL_GAME_SWITCH

    // True when any rummy game is switched on; read-only.
    bool enableRummyGames() const noexcept;

    // Property access by name; the properties have no notify signal, so a
    // write never emits anything. enableRummyGames is read-only.
    CPropertyValue property(const char* name) const;
    bool setProperty(const char* name, const CPropertyValue& value);
    // The 48 property names in property order.
    static const std::vector<const char*>& propertyNames();

    // The switch of a game type; false for a game type without a switch.
    bool isGameTypeEnabled(std::int32_t gameType) const noexcept;

private:
    bool* switchByName(const char* name) noexcept;

#define TVL_GAME_SWITCH(name, def, gameType) bool m_##name = def;
#include "common/config/PokerGamesSwitches.def"
#undef TVL_GAME_SWITCH
};

// Thresholds that divide amounts into the stake levels of the lobby's filters.
class CPokerStakesConfiguration {
public:
    CPokerStakesConfiguration();
    virtual ~CPokerStakesConfiguration();

    std::int64_t micro() const noexcept { return m_micro; }
    std::int64_t low() const noexcept { return m_low; }
    std::int64_t medium() const noexcept { return m_medium; }
    std::int64_t high() const noexcept { return m_high; }
    void setMicro(std::int64_t value) noexcept { m_micro = value; }
    void setLow(std::int64_t value) noexcept { m_low = value; }
    void setMedium(std::int64_t value) noexcept { m_medium = value; }
    void setHigh(std::int64_t value) noexcept { m_high = value; }

    // The stake level of an amount: 1 high, 2 medium, 3 low, 4 micro, 5 below.
    int stakeLevel(std::int64_t amount) const noexcept;

    // Property access ("micro", "low", "medium", "high"; int64 carried as
    // int32 or as double is refused: writes take std::int64_t only through
    // the setters). Writes store a different value and emit nothing.
    bool setProperty(const char* name, std::int64_t value);
    bool property(const char* name, std::int64_t& value) const;

private:
    std::int64_t m_micro = 0;
    std::int64_t m_low = 0;
    std::int64_t m_medium = 0;
    std::int64_t m_high = 0;
};

class CPokerConfiguration : public CSingleton<CPokerConfiguration> {
public:
    using ButtonList = std::vector<BuyInSliderButton>;

    CPokerConfiguration();
    virtual ~CPokerConfiguration();

    // Getters, one per property.
#define TVL_PROPERTY(kind, name, ...) TVL_PC_GETTER_##kind(name)
#define TVL_PC_GETTER_Bool(name) bool name() const noexcept { return m_##name; }
#define TVL_PC_GETTER_UInt(name) std::uint32_t name() const noexcept { return m_##name; }
#define TVL_PC_GETTER_Int(name) std::int32_t name() const noexcept { return m_##name; }
#define TVL_PC_GETTER_Double(name) double name() const noexcept { return m_##name; }
#define TVL_PC_GETTER_Text(name) const tvl::base::CStringUtf8& name() const noexcept { return m_##name; }
#define TVL_PC_GETTER_IntList(name) const std::vector<int>& name() const noexcept { return m_##name; }
#define TVL_PC_GETTER_Buttons(name) const ButtonList& name() const noexcept { return m_##name; }
#define TVL_PC_GETTER_Constant(name) bool name() const noexcept { return false; }
#define TVL_PC_GETTER_Games(name) CPokerGamesConfiguration* name() const noexcept { return m_##name.get(); }
#define TVL_PC_GETTER_Stakes(name) CPokerStakesConfiguration* name() const noexcept { return m_##name.get(); }
#include "common/config/PokerConfigurationProperties.def"
#undef TVL_PROPERTY

    // --- property system -------------------------------------------------
    // The property names in property order (142, indexes from 0).
    static const std::vector<const char*>& propertyNames();
    // The value of a property; monostate for an unknown name. Button lists
    // come as map lists, objects as pointers.
    CPropertyValue property(const char* name) const;
    // Writes a property. Returns false (and changes nothing) for an unknown
    // name or a value of another kind. An equal value changes nothing; a
    // different one is stored and configurationChanged is emitted. Button
    // lists are parsed and stored without comparison and without the signal.
    bool setProperty(const char* name, const CPropertyValue& value);

    // The change signal: every connected slot runs on each emission.
    void connectConfigurationChanged(std::function<void()> slot);
    void emitConfigurationChanged();

    // Read-only mode: connects onConfigurationChanged once.
    void setReadOnly();
    bool isReadOnly() const noexcept { return m_readOnly; }
    // In read-only mode: logs the critical line and ends the process with 69.
    void onConfigurationChanged();

    // Raises tvl::base::ELogicError on a contradiction of the geo-location
    // switches; fills an empty clientSkinKey from webApiClientId.
    void validate();

    // Writes the start-up values of this product straight into the members
    // (no signal). initProductConfiguration uses it on the process-wide object.
    void applyStartupValues();

    // Direct write of the client core's connection setting (no signal).
    void setEnableWebSocketFrameDistiler(bool value) noexcept { m_enableWebSocketFrameDistiler = value; }

    // --- buy-in slider buttons --------------------------------------------
    static CPropertyMapList buyInSliderButtonsToVariantList(const ButtonList& buttons);
    // Parses a written list; on the first bad element raises the script error
    // (see setScriptErrorHandler) and returns an empty list.
    ButtonList parseBuyInSliderButtons(const CPropertyMapList& list, const tvl::base::CStringUtf8& propertyName) const;
    void setBuyInSliderButtons(const CPropertyMapList& list);
    void setBuyInSliderButtonsWithBlinds(const CPropertyMapList& list);

    // Where script errors of property writes go (a scripting engine installs
    // its error function here). Without a handler they are written to the
    // standard error stream.
    void setScriptErrorHandler(std::function<void(const tvl::base::CStringUtf8&)> handler);

private:
    friend struct CPokerConfigurationAccess;

    void raiseScriptError(const tvl::base::CStringUtf8& message) const;

#define TVL_PROPERTY(kind, name, ...) TVL_PC_MEMBER_##kind(name, __VA_ARGS__)
#define TVL_PC_MEMBER_Bool(name, ...) bool m_##name = __VA_ARGS__;
#define TVL_PC_MEMBER_UInt(name, ...) std::uint32_t m_##name = __VA_ARGS__;
#define TVL_PC_MEMBER_Int(name, ...) std::int32_t m_##name = __VA_ARGS__;
#define TVL_PC_MEMBER_Double(name, ...) double m_##name = __VA_ARGS__;
#define TVL_PC_MEMBER_Text(name, ...) tvl::base::CStringUtf8 m_##name = __VA_ARGS__;
#define TVL_PC_MEMBER_IntList(name, ...) std::vector<int> m_##name = {__VA_ARGS__};
#define TVL_PC_MEMBER_Buttons(name, ...) ButtonList m_##name = {__VA_ARGS__};
#define TVL_PC_MEMBER_Constant(name, ...)
#define TVL_PC_MEMBER_Games(name, ...) std::unique_ptr<CPokerGamesConfiguration> m_##name;
#define TVL_PC_MEMBER_Stakes(name, ...) std::unique_ptr<CPokerStakesConfiguration> m_##name;
#include "common/config/PokerConfigurationProperties.def"
#undef TVL_PROPERTY

    bool m_readOnly = false;
    bool m_readOnlySlotConnected = false;
    std::vector<std::function<void()>> m_changedSlots;
    std::function<void(const tvl::base::CStringUtf8&)> m_scriptErrorHandler;
};

}  // namespace common

namespace main {
// Creates the process-wide product configuration, writes the start-up values
// and switches it to read-only mode.
void initProductConfiguration();
// Validates the process-wide product configuration (ELogicError propagates).
void checkProductConfiguration();
}  // namespace main

}  // namespace Poker
