#include "common/protocol/MessageFactory.h"

namespace Poker {

// The factory's hook for the protocol's message types. The catalogue library
// compiles its own definition into every program that links it; this empty,
// weak one serves the programs of the wire layer alone (its tests and tools),
// whose factory then starts empty. It stays alone in its file so that the
// archive member is only taken when no catalogue was linked.
__attribute__((weak)) void declareMessageCatalogue(CMessageFactory& factory) {
    (void)factory;
}

}  // namespace Poker
