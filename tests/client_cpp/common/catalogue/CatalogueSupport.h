#pragma once

// Helpers shared by the catalogue tests: one factory holding the whole
// catalogue, the kind code and signature of a declared field as the
// expectation file writes them, byte helpers and a filler that gives every
// field of a message a value other than its default.

#include <cstdint>
#include <string>

#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "client_cpp/common/protocol/messages/WireBytes.h"

namespace cattest {

// A factory with the catalogue registered, built on first use.
Poker::CMessageFactory& catalogueFactory();

// Nested message fields are read through the process-wide factory: this
// makes sure it knows the catalogue too (it may already, when the program
// declares the catalogue at start-up).
void ensureProcessFactoryHasCatalogue();

// "u32", "list<str>", "vec<CTableInfo>"...: the kind of a field as the
// catalogue tables name it, worked out from the descriptor class and the
// holder it makes.
std::string kindCode(const Poker::CFieldDescriptor& descriptor);

// "name kind [from V|until V] [default X] [\"desc\"]" for one field, and
// those joined by "; " for a whole type.
std::string fieldSignature(const Poker::CFieldDescriptor& descriptor);
std::string typeSignature(const Poker::CMessageType& type);

using wirebytes::bytesOf;
using wirebytes::hex;
using wirebytes::unhex;

// Gives every holder a value other than its default that depends on the
// field's position and on seed; record fields stay as built, nested
// messages get a fieldless message of this factory.
void fillMessage(Poker::CMessage& message, uint32_t seed);

// The bytes of one holder at a version at which it is on the wire.
std::string holderBytes(const Poker::CHolder& holder);

}  // namespace cattest
