#pragma once
#include <cstdint>
#include <mutex>

// The program's critical section: recursive for the owning thread, so a thread
// holding it may lock again and must unlock as often.
class CLock {
public:
    CLock() = default;
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

    // Only the infinite timeout (-1) waits and answers 1; any other timeout
    // answers 0 at once without locking. Callers repeat while it answers 0.
    int Lock(int timeout = -1);
    int Unlock();  // answers 1

private:
    std::recursive_mutex mutex_;
};

// Scope guard over a CLock (which may be null).
class CLockGuard {
public:
    CLock* lock = nullptr;
    int32_t held = 0;

    CLockGuard() = default;
    // Takes the lock at once unless told not to.
    explicit CLockGuard(CLock* l, bool acquire = true) : lock(l) {
        if (acquire) Acquire();
    }
    CLockGuard(const CLockGuard&) = delete;
    CLockGuard& operator=(const CLockGuard&) = delete;
    ~CLockGuard() { Release(); }

    // Locks the lock when there is one and marks the guard as holding it.
    // A guard that already holds does not lock a second time.
    void Acquire();
    // Unlocks when held and clears held.
    void Release();
};
