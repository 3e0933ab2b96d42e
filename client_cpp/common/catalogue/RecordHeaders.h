#pragma once

// The headers of the record classes that record fields carry (see
// CatalogueRecords.def). Every class of that list must be complete here for
// the catalogue to build.

#include "common/game/CardsSet.h"
#include "common/game/Seat.h"
#include "common/protocol/ListenerInfo.h"
