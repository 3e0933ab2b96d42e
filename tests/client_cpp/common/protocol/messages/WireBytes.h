#pragma once

// Byte helpers shared by the message tests and the catalogue tests: the
// bytes an object writes at a protocol version, and those bytes as hex text
// ("05 00 00 00") and back. Header only, so that a test program uses it
// without linking anything beyond the protocol library.

#include "support/WireBytes.h"

namespace wirebytes {

using testbytes::bytesOf;
using testbytes::hex;
using testbytes::unhex;

}  // namespace wirebytes
