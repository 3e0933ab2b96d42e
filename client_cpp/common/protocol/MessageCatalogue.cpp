#include "common/protocol/MessageFactory.h"

namespace Poker {

// The protocol's message types are declared here, one registerMessageType
// call per type. Until the catalogue is filled in the factory starts empty.
void declareMessageCatalogue(CMessageFactory& factory) {
    (void)factory;
}

}  // namespace Poker
