#pragma once

// Base of objects that must never be duplicated: process-wide objects and
// objects that own a connection, a thread or an operating-system handle.
// Deriving from it removes copy construction and copy assignment.

namespace tvl {
namespace base {

class NoCopy {
public:
    NoCopy(const NoCopy&) = delete;
    NoCopy& operator=(const NoCopy&) = delete;

protected:
    NoCopy() = default;
    ~NoCopy() = default;
};

}  // namespace base
}  // namespace tvl
