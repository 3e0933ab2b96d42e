// Record-kind descriptors: one single-record and one record-vector member per
// record class of CatalogueRecords.def, instantiated only where the
// catalogue uses them.

#include "common/catalogue/RecordKinds.h"

#include "common/catalogue/RecordHeaders.h"
#include "common/protocol/FieldDescriptor.h"

namespace Poker {

// Type names of the record members.
#define POKER_CATALOGUE_RECORD(cls, recName, vecName)         \
    POKER_FIELD_TYPE_NAME(recName, CSelfFieldDescriptor<cls>); \
    POKER_FIELD_TYPE_NAME(vecName, CVectorFieldDescriptor<cls>);
#include "common/catalogue/CatalogueRecords.def"
#undef POKER_CATALOGUE_RECORD

// The prize and level configurations are built with the constructor
// argument 1 in every holder.
template <>
struct CRecordHolderMaker<CPrizeConfig> {
    static CSelfHolder<CPrizeConfig>* create(bool deleted, uint32_t version) {
        return new CSelfHolder<CPrizeConfig>(deleted, version, 1);
    }
};
template <>
struct CRecordHolderMaker<CLevelsConfig> {
    static CSelfHolder<CLevelsConfig>* create(bool deleted, uint32_t version) {
        return new CSelfHolder<CLevelsConfig>(deleted, version, 1);
    }
};

namespace catalogue {
namespace {

template <class R>
CFieldDescriptor* makeRecordField(const CFieldEntry& field) {
    return new CSelfFieldDescriptor<R>(field.name, field.description, field.version, field.deleted);
}

template <class R>
CFieldDescriptor* makeRecordVectorField(const CFieldEntry& field) {
    return new CVectorFieldDescriptor<R>(field.name, field.description, field.version, field.deleted);
}

// Unused members get no maker, so their templates are never instantiated.
template <class R, bool used>
constexpr CDescriptorMaker recordMaker() {
    if constexpr (used)
        return &makeRecordField<R>;
    else
        return nullptr;
}

template <class R, bool used>
constexpr CDescriptorMaker recordVectorMaker() {
    if constexpr (used)
        return &makeRecordVectorField<R>;
    else
        return nullptr;
}

// In EFieldKind order: Rec_ then Vec_ of each class. A type name of one
// character (the terminating NUL) marks a member the catalogue lacks.
constexpr CDescriptorMaker kMakers[] = {
#define POKER_CATALOGUE_RECORD(cls, recName, vecName) \
    recordMaker<cls, (sizeof(recName) > 1)>(), recordVectorMaker<cls, (sizeof(vecName) > 1)>(),
#include "common/catalogue/CatalogueRecords.def"
#undef POKER_CATALOGUE_RECORD
};

static_assert(sizeof(kMakers) / sizeof(kMakers[0]) ==
                  static_cast<std::size_t>(EFieldKind::Count) - kFirstRecordKind,
              "one maker per record kind");

}  // namespace

CDescriptorMaker recordKindMaker(EFieldKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    if (index < kFirstRecordKind || index >= static_cast<std::size_t>(EFieldKind::Count))
        return nullptr;
    return kMakers[index - kFirstRecordKind];
}

}  // namespace catalogue
}  // namespace Poker
