#pragma once

// The product configuration: the settings compiled into this product. The
// program entry creates it, writes the start-up values, switches it to
// read-only mode and validates it; from then on everything reads it.
//
// Every setting is also a Qt property (readable and writable through
// QObject::property/setProperty and so from QML) with the notify signal
// configurationChanged; in read-only mode a change made through the property
// system ends the process. The property list itself is data:
// PokerConfigurationProperties.def, and PokerGamesSwitches.def for the games
// object. moc does not expand the macros built from those tables, so the
// build writes their Q_PROPERTY lines into generated headers that only moc
// reads (Q_PROPERTY means nothing to the compiler).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "common/config/Singleton.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace common {

// One button of the buy-in slider: a point of the slider's range.
struct BuyInSliderButton {
    Q_GADGET

public:
    enum Type : std::int32_t { Min = 0, Max = 1, Percent = 2, BigBlind = 3 };
    Q_ENUM(Type)

    Type type = Min;
    double value = 0.0;

    // The key of a type in the meta-object enumeration ("Min", "Max",
    // "Percent", "BigBlind"); empty for none.
    static const char* typeKey(std::int32_t type) noexcept;
    // The type of a key by Qt's key lookup of the enumeration (case-sensitive);
    // false when it is no key.
    static bool typeFromKey(const char* key, Type& type) noexcept;

    friend bool operator==(const BuyInSliderButton& a, const BuyInSliderButton& b) noexcept {
        return a.type == b.type && a.value == b.value;
    }
};

// The lobby sections and game types that this product offers. Every switch
// is a bool property without a notify signal (a write stores a different
// value and emits nothing); enableRummyGames is read-only.
class CPokerGamesConfiguration : public QObject {
    Q_OBJECT
#ifdef Q_MOC_RUN
#include "common/config/PokerGamesQtProperties.h"
#endif

public:
    CPokerGamesConfiguration();
    ~CPokerGamesConfiguration() override;

#define TVL_GAME_SWITCH(name, def, gameType) \
    bool name() const noexcept { return m_##name; } \
    void set_##name(bool value) noexcept { m_##name = value; }
#include "common/config/PokerGamesSwitches.def"
#undef TVL_GAME_SWITCH

    // True when any rummy game is switched on; read-only.
    bool enableRummyGames() const noexcept;

    // The switch of a game type; false for a game type without a switch.
    bool isGameTypeEnabled(std::int32_t gameType) const noexcept;

private:
#define TVL_GAME_SWITCH(name, def, gameType) bool m_##name = def;
#include "common/config/PokerGamesSwitches.def"
#undef TVL_GAME_SWITCH
};

// Thresholds that divide amounts into the stake levels of the lobby's
// filters. Each is a qlonglong property without a notify signal.
class CPokerStakesConfiguration : public QObject {
    Q_OBJECT
    Q_PROPERTY(qlonglong micro READ micro WRITE setMicro)
    Q_PROPERTY(qlonglong low READ low WRITE setLow)
    Q_PROPERTY(qlonglong medium READ medium WRITE setMedium)
    Q_PROPERTY(qlonglong high READ high WRITE setHigh)

public:
    CPokerStakesConfiguration();
    ~CPokerStakesConfiguration() override;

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

private:
    std::int64_t m_micro = 0;
    std::int64_t m_low = 0;
    std::int64_t m_medium = 0;
    std::int64_t m_high = 0;
};

class CPokerConfiguration : public QObject, public CSingleton<CPokerConfiguration> {
    Q_OBJECT
#ifdef Q_MOC_RUN
#include "common/config/PokerConfigurationQtProperties.h"
#endif

public:
    using ButtonList = std::vector<BuyInSliderButton>;

    CPokerConfiguration();
    ~CPokerConfiguration() override;

    // Getters, one per property; code outside this class reads these.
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

    // Read-only mode: connects configurationChanged to onConfigurationChanged
    // once; a second call does nothing.
    void setReadOnly();
    bool isReadOnly() const noexcept { return m_readOnly; }

    // Raises tvl::base::ELogicError on a contradiction of the geo-location
    // switches; fills an empty clientSkinKey from webApiClientId.
    void validate();

    // Writes the start-up values of this product straight into the members
    // (no signal). initProductConfiguration uses it on the process-wide object.
    void applyStartupValues();

    // Direct write of the client core's connection setting (no signal).
    void setEnableWebSocketFrameDistiler(bool value) noexcept { m_enableWebSocketFrameDistiler = value; }

    // --- buy-in slider buttons --------------------------------------------
    // The property form of a button list: one map {"type": key, "value": double}
    // per button.
    static QVariantList buyInSliderButtonsToVariantList(const ButtonList& buttons);
    // Parses a written list; on the first bad element raises the script error
    // (see setScriptErrorHandler) and returns an empty list.
    ButtonList parseBuyInSliderButtons(const QVariantList& list, const QString& propertyName) const;
    // Replace the stored list by the parsed one, without comparison and
    // without configurationChanged.
    void setBuyInSliderButtons(const QVariantList& list);
    void setBuyInSliderButtonsWithBlinds(const QVariantList& list);

    // Where script errors of property writes go (a scripting engine installs
    // its error function here). Without a handler they are written to the
    // standard error stream.
    void setScriptErrorHandler(std::function<void(const tvl::base::CStringUtf8&)> handler);

signals:
    // Emitted by every property write that changes a value.
    void configurationChanged();

public slots:
    // In read-only mode: logs the critical line and ends the process with 69.
    void onConfigurationChanged();

private:
    void raiseScriptError(const QString& message) const;

    // Stores a changed value and emits configurationChanged; an equal value
    // changes nothing (a NaN never equals, so it always counts as a change).
    template <class T>
    void writeValue(T& member, const T& value) {
        if (member == value) return;
        member = value;
        emit configurationChanged();
    }

    // The accessors of the property system (named in the generated
    // Q_PROPERTY lines); they convert between the members and Qt's types.
#define TVL_PROPERTY(kind, name, ...) TVL_PC_ACCESSORS_##kind(name)
#define TVL_PC_ACCESSORS(name, T) \
    T read_##name() const;        \
    void write_##name(T const& value);
#define TVL_PC_ACCESSORS_Bool(name) TVL_PC_ACCESSORS(name, bool)
#define TVL_PC_ACCESSORS_UInt(name) TVL_PC_ACCESSORS(name, uint)
#define TVL_PC_ACCESSORS_Int(name) TVL_PC_ACCESSORS(name, int)
#define TVL_PC_ACCESSORS_Double(name) TVL_PC_ACCESSORS(name, double)
#define TVL_PC_ACCESSORS_Text(name) TVL_PC_ACCESSORS(name, QString)
#define TVL_PC_ACCESSORS_IntList(name) TVL_PC_ACCESSORS(name, std::vector<int>)
#define TVL_PC_ACCESSORS_Buttons(name) TVL_PC_ACCESSORS(name, QVariantList)
#define TVL_PC_ACCESSORS_Constant(name) TVL_PC_ACCESSORS(name, bool)
#define TVL_PC_ACCESSORS_Games(name) TVL_PC_ACCESSORS(name, CPokerGamesConfiguration*)
#define TVL_PC_ACCESSORS_Stakes(name) TVL_PC_ACCESSORS(name, CPokerStakesConfiguration*)
#include "common/config/PokerConfigurationProperties.def"
#undef TVL_PROPERTY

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
