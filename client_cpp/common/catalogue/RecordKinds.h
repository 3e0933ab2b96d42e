#pragma once

// The makers of record-kind field descriptors, one per record kind. Kept
// apart from the walk over the tables so that only one unit needs the
// record classes.

#include "common/catalogue/Catalogue.h"

namespace Poker {

class CFieldDescriptor;

namespace catalogue {

using CDescriptorMaker = CFieldDescriptor* (*)(const CFieldEntry&);

// The maker of a record kind (kind >= kFirstRecordKind); null for a record
// kind that no field of the catalogue uses.
CDescriptorMaker recordKindMaker(EFieldKind kind);

}  // namespace catalogue
}  // namespace Poker
