// The catalogue tables, built by the preprocessor from the family files.
// Everything here is constant data: nothing runs at start-up to build it.

#include "common/catalogue/Catalogue.h"

namespace Poker {
namespace catalogue {
namespace {

// First pass: the fields of every type, one after another.
#define POKER_MSG(id, name)
#define POKER_FIELD(kind, name, version, deleted, defaultValue, description) \
    {EFieldKind::kind, name, version, deleted, defaultValue, description},
#define POKER_END_MSG()
constexpr CFieldEntry kFields[] = {
#include "common/catalogue/Families.inc"
};
#undef POKER_MSG
#undef POKER_FIELD
#undef POKER_END_MSG

// Second pass: the types, each counting its own field lines.
#define POKER_MSG(id, name) {id, name, 0
#define POKER_FIELD(kind, name, version, deleted, defaultValue, description) +1
#define POKER_END_MSG() },
constexpr CTypeEntry kTypes[] = {
#include "common/catalogue/Families.inc"
};
#undef POKER_MSG
#undef POKER_FIELD
#undef POKER_END_MSG

constexpr std::size_t countedFields() {
    std::size_t total = 0;
    for (const CTypeEntry& type : kTypes)
        total += type.fieldCount;
    return total;
}
static_assert(countedFields() == sizeof(kFields) / sizeof(kFields[0]),
              "every field line must sit between a POKER_MSG and its POKER_END_MSG");

}  // namespace

const CTypeEntry* typeEntries() {
    return kTypes;
}

std::size_t typeEntryCount() {
    return sizeof(kTypes) / sizeof(kTypes[0]);
}

const CFieldEntry* fieldEntries() {
    return kFields;
}

std::size_t fieldEntryCount() {
    return sizeof(kFields) / sizeof(kFields[0]);
}

}  // namespace catalogue
}  // namespace Poker
