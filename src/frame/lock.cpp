/*
 * Wraps a recursive mutex, and a guard that takes it at most once however often Acquire() is
 * called before Release().
 */
#include "frame/lock.h"

int CLock::Lock(int timeout) {
    if (timeout != -1) return 0;
    mutex_.lock();
    return 1;
}

int CLock::Unlock() {
    mutex_.unlock();
    return 1;
}

void CLockGuard::Acquire() {
    if (held) return;
    if (lock)
        while (lock->Lock(-1) != 1) {
        }
    held = 1;
}

void CLockGuard::Release() {
    if (!held) return;
    if (lock) lock->Unlock();
    held = 0;
}
