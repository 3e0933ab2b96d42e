// Registration of the whole catalogue: one walk over the type and field
// tables, one descriptor per field, one message type per entry.

#include <memory>
#include <vector>

#include "common/catalogue/Catalogue.h"
#include "common/catalogue/RecordKinds.h"
#include "common/game/CardsSetDescriptor.h"
#include "common/protocol/FieldDescriptor.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace catalogue {
namespace {

CFieldDescriptor* makeDescriptor(const CFieldEntry& f) {
    switch (f.kind) {
        case EFieldKind::U32:
            return new CValueFieldDescriptor<unsigned int>(f.name, f.description, f.version, f.deleted,
                                                           static_cast<unsigned int>(f.defaultValue));
        case EFieldKind::I32:
            return new CValueFieldDescriptor<int>(f.name, f.description, f.version, f.deleted,
                                                  static_cast<int>(f.defaultValue));
        case EFieldKind::I64:
            return new CValueFieldDescriptor<long long>(f.name, f.description, f.version, f.deleted,
                                                        f.defaultValue);
        case EFieldKind::F64:
            return new CValueFieldDescriptor<double>(f.name, f.description, f.version, f.deleted,
                                                     static_cast<double>(f.defaultValue));
        case EFieldKind::Str:
            return new CValueFieldDescriptor<CStringUtf8>(f.name, f.description, f.version, f.deleted,
                                                          CStringUtf8());
        case EFieldKind::Pwd:
            return new CPasswordStringDescriptor(f.name, f.description, f.version, f.deleted);
        case EFieldKind::I8:
            return new CValueAsFieldDescriptor<int, char>(f.name, f.description, f.version, f.deleted,
                                                          static_cast<int>(f.defaultValue));
        case EFieldKind::Bool:
            return new CValueAsFieldDescriptor<bool, char>(f.name, f.description, f.version, f.deleted,
                                                           f.defaultValue != 0);
        case EFieldKind::ListU32:
            return new CSimpleVectorFieldDescriptor<unsigned int, CListSpecificSerializer<unsigned int>>(
                f.name, f.description, f.version, f.deleted);
        case EFieldKind::ListI32:
            return new CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>(f.name, f.description,
                                                                                      f.version, f.deleted);
        case EFieldKind::ListI64:
            return new CSimpleVectorFieldDescriptor<long long, CListSpecificSerializer<long long>>(
                f.name, f.description, f.version, f.deleted);
        case EFieldKind::ListStr:
            return new CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>(
                f.name, f.description, f.version, f.deleted);
        case EFieldKind::ListSeat:
            return new CClientSeatListDescriptor(f.name, f.description, f.version, f.deleted);
        case EFieldKind::Cards:
            return new CCardsSetDescriptor(f.name, f.description, f.version, f.deleted);
        case EFieldKind::Msg:
            return new CMessageWrapperDescriptor(f.name, f.description, f.version, f.deleted);
        default:
            break;
    }
    const CDescriptorMaker maker = recordKindMaker(f.kind);
    if (!maker)
        throw tvl::base::ELogicError(tvl::base::formatArg("ERROR: catalogue field of unknown kind: %1", f.name));
    return maker(f);
}

}  // namespace
}  // namespace catalogue

void registerCatalogue(CMessageFactory& factory) {
    using namespace catalogue;
    const CTypeEntry* const types = typeEntries();
    const std::size_t typeCount = typeEntryCount();
    const CFieldEntry* field = fieldEntries();

    // Descriptors stay owned here until their type has taken them over, so
    // a failure part-way leaks nothing.
    std::vector<std::unique_ptr<CFieldDescriptor>> owned;
    std::vector<CFieldDescriptor*> raw;
    for (std::size_t t = 0; t < typeCount; ++t) {
        const CTypeEntry& type = types[t];
        std::unique_ptr<CMessageType> built;
        if (type.fieldCount == 0) {
            built.reset(new CMessageType(type.id, type.name));
        } else {
            owned.clear();
            raw.clear();
            owned.reserve(type.fieldCount);
            raw.reserve(type.fieldCount);
            for (uint32_t i = 0; i < type.fieldCount; ++i, ++field) {
                owned.emplace_back(makeDescriptor(*field));
                raw.push_back(owned.back().get());
            }
            built.reset(new CMessageType(type.id, type.name, raw.size(), raw.data()));
            for (auto& descriptor : owned)
                descriptor.release();
        }
        factory.registerMessageType(built.release());
    }
}

}  // namespace Poker
