#pragma once

// Base of the process-wide objects of the client: the object is created on
// the first call of instance() (one-time initialisation of a function-local
// static, safe against concurrent first calls) and deleted at program exit.

#include <memory>

#include "tvl/Core/NoCopy.h"

namespace Poker {

template <class T>
class CSingleton : public tvl::base::NoCopy {
public:
    // The owning pointer of the process-wide object; callers dereference it.
    static std::unique_ptr<T>& instance() {
        static std::unique_ptr<T> object(new T());
        return object;
    }

protected:
    CSingleton() = default;
    ~CSingleton() = default;
};

}  // namespace Poker
