#pragma once

// A global list filter of the lobby ("Tables", "Tournaments" ...) as the
// application manager's money-type updates see it: the money type it selects
// and whether that selection is in use. The lobby lists hand their filters to
// the manager through the form creators' listFilter hook; a filter the hook
// does not know is left out.

#include <cstdint>

namespace Poker {
namespace cc {

class IListFilterMoneyType {
public:
    virtual ~IListFilterMoneyType() = default;
    // A money-type code ('_' for none).
    virtual std::int32_t moneyType() const = 0;
    virtual void setMoneyType(std::int32_t moneyType) = 0;
    virtual bool useMoneyType() const = 0;
    virtual void setUseMoneyType(bool use) = 0;
    // Writes the filter to the settings store (its keys under "Filters/").
    virtual void save() = 0;
};

}  // namespace cc
}  // namespace Poker
