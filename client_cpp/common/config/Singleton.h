#pragma once

// Base of the process-wide objects of the client: the object is created on
// the first call of instance() (one-time initialisation of a function-local
// static, safe against concurrent first calls) and deleted at program exit.

#include <memory>

namespace Poker {

template <class T>
class CSingleton {
public:
    // The owning pointer of the process-wide object; callers dereference it.
    static std::unique_ptr<T>& instance() {
        static std::unique_ptr<T> object(new T());
        return object;
    }

    CSingleton(const CSingleton&) = delete;
    CSingleton& operator=(const CSingleton&) = delete;

protected:
    CSingleton() = default;
    ~CSingleton() = default;
};

}  // namespace Poker
