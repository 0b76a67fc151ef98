#pragma once
// Allocations that fail as on an exhausted heap, for the tests of what a
// screen does then. The test program's operator new (and its nothrow form)
// passes through here to the one it stands in front of (the sanitizers' or
// the C++ library's), so every other allocation is what it was.
//
// Include in one file of a test program only: it defines the program's
// operator new.
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <new>

#include "core/exception.h"

namespace failing_allocations {

// Set on the thread of the test only: the audio threads allocate on.
inline thread_local bool t_armed = false;
inline thread_local size_t t_size = 0;  // 0: every size
inline thread_local int t_failed = 0;

inline bool FailsHere(size_t n) {
    if (!t_armed || (t_size != 0 && n != t_size)) return false;
    ++t_failed;
    return true;
}

template <class F>
F Next(const char* symbol) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, symbol));
}

using New = void* (*)(size_t);
using NewNoThrow = void* (*)(size_t, const std::nothrow_t&) noexcept;

}  // namespace failing_allocations

void* operator new(size_t n) {
    if (failing_allocations::FailsHere(n)) throw std::bad_alloc();
    static const auto next = failing_allocations::Next<failing_allocations::New>("_Znwm");
    return next(n);
}

void* operator new[](size_t n) {
    if (failing_allocations::FailsHere(n)) throw std::bad_alloc();
    static const auto next = failing_allocations::Next<failing_allocations::New>("_Znam");
    return next(n);
}

void* operator new(size_t n, const std::nothrow_t& t) noexcept {
    if (failing_allocations::FailsHere(n)) return nullptr;
    static const auto next = failing_allocations::Next<failing_allocations::NewNoThrow>("_ZnwmRKSt9nothrow_t");
    return next(n, t);
}

void* operator new[](size_t n, const std::nothrow_t& t) noexcept {
    if (failing_allocations::FailsHere(n)) return nullptr;
    static const auto next = failing_allocations::Next<failing_allocations::NewNoThrow>("_ZnamRKSt9nothrow_t");
    return next(n, t);
}

// How an operation ended while this thread's allocations of one size (every
// size for 0) failed.
struct AllocationFailure {
    static constexpr int32_t kReturned = 0;
    static constexpr int32_t kBadAlloc = 1;  // the standard library's own, not the game's
    int32_t code = kReturned;                // else the game's exception code
    int failed = 0;                          // allocations refused
};

template <class F>
AllocationFailure WithFailingAllocations(size_t size, F&& f) {
    AllocationFailure out;
    failing_allocations::t_size = size;
    failing_allocations::t_failed = 0;
    failing_allocations::t_armed = true;
    try {
        f();
    } catch (const CGFXException& e) {
        out.code = e.code;
    } catch (const std::bad_alloc&) {
        out.code = AllocationFailure::kBadAlloc;
    }
    failing_allocations::t_armed = false;
    out.failed = failing_allocations::t_failed;
    return out;
}
