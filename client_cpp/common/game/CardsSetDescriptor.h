#pragma once

// Message-field members that hold game records: a card set held whole
// ("CCardsSet") and the vector of client seats ("CClientSeatList"), each seat
// written through its own compact form.

#include "common/game/CardsSet.h"
#include "common/game/Seat.h"
#include "common/protocol/FieldDescriptor.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Serializer.h"

namespace Poker {

// A card set held whole; its holder writes, reads and sizes the field
// through the card set's own operations.
class CCardsSetDescriptor : public CFieldDescriptor {
public:
    typedef CSelfHolder<CCardsSet> HolderType;

    CCardsSetDescriptor(const char* name, const char* description, uint32_t version, bool deleted)
        : CFieldDescriptor(name, description, version, deleted) {}

    const char* getTypeName() const override { return "CCardsSet"; }
    CHolder* createHolder() const override { return new HolderType(m_deleted, m_version); }
};

typedef CSimpleVectorFieldDescriptor<CClientSeat, CSerializerAsNonObject> CClientSeatListDescriptor;

POKER_FIELD_TYPE_NAME("CClientSeatList", CSimpleVectorFieldDescriptor<CClientSeat, CSerializerAsNonObject>);

}  // namespace Poker
