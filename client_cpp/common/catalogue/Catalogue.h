#pragma once

// The protocol's message catalogue: every message type with its identifier,
// name and fields, kept as data (the .def files of this folder, one per
// family of messages) and entered into a message factory by one walk over
// that data.

#include <cstddef>
#include <cstdint>

namespace Poker {

class CMessageFactory;

// Declares and registers every catalogue type with the factory, in
// declaration order. An identifier that the factory already holds raises
// ELogicError "ERROR: Message type already exists!!!".
void registerCatalogue(CMessageFactory& factory);

namespace catalogue {

// The kind of a field: which descriptor (and so which holder and wire form)
// it gets. Record kinds come in pairs per record class: the record held
// whole (Rec_) and a counted vector of it (Vec_).
enum class EFieldKind : uint16_t {
    U32,       // unsigned 32-bit
    I32,       // signed 32-bit
    I64,       // signed 64-bit, variable length
    F64,       // 64-bit floating point
    Str,       // UTF-8 text
    Pwd,       // UTF-8 text printed masked
    I8,        // signed 32-bit sent as one byte
    Bool,      // truth value sent as one byte
    ListU32,   // vector of unsigned 32-bit
    ListI32,   // vector of signed 32-bit
    ListI64,   // vector of signed 64-bit
    ListStr,   // vector of texts
    ListSeat,  // vector of client seats
    Cards,     // one card set
    Msg,       // one nested message
#define POKER_CATALOGUE_RECORD(cls, recName, vecName) Rec_##cls, Vec_##cls,
#include "common/catalogue/CatalogueRecords.def"
#undef POKER_CATALOGUE_RECORD
    Count
};

constexpr uint16_t kFirstRecordKind = static_cast<uint16_t>(EFieldKind::Msg) + 1;

// One field declaration. Texts are literals that live as long as the program.
struct CFieldEntry {
    EFieldKind kind;
    const char* name;
    uint32_t version;        // 0 for an ungated field
    bool deleted;            // absent from `version` on
    long long defaultValue;  // numeric kinds only; texts, lists and records start empty
    const char* description;
};

// One message type; its fields are the next fieldCount entries of the field
// table, which lists the fields of all types in declaration order.
struct CTypeEntry {
    uint32_t id;
    const char* name;
    uint32_t fieldCount;
};

const CTypeEntry* typeEntries();
std::size_t typeEntryCount();
const CFieldEntry* fieldEntries();
std::size_t fieldEntryCount();

}  // namespace catalogue
}  // namespace Poker
