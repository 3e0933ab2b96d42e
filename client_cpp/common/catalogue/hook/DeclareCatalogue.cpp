// Compiled into every program that links the catalogue (an interface source of
// the catalogue library), so the single factory starts with every type.
#include "common/catalogue/Catalogue.h"
#include "common/protocol/MessageFactory.h"

namespace Poker {

void declareMessageCatalogue(CMessageFactory& factory) {
    registerCatalogue(factory);
}

}  // namespace Poker
