#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "core/exception.h"
#include "frame/lock.h"

namespace {

// True when another thread can take the lock and leave it again. A lock that
// stays held would block that thread for ever, so the test stops hard then.
bool FreeForOthers(CLock& lock) {
    std::atomic<bool> got{false};
    std::thread t([&] {
        lock.Lock(-1);
        got = true;
        lock.Unlock();
    });
    for (int i = 0; i < 20000 && !got; ++i) std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (!got) {
        std::fprintf(stderr, "lock still held by the test thread\n");
        std::abort();
    }
    t.join();
    return true;
}

}  // namespace

TEST(Lock, BlockingLockIsRecursiveOtherTimeoutsRefuse) {
    CLock lock;
    EXPECT_EQ(lock.Lock(0), 0);
    EXPECT_EQ(lock.Lock(100), 0);
    EXPECT_TRUE(FreeForOthers(lock));  // the refused calls did not lock
    EXPECT_EQ(lock.Lock(-1), 1);
    EXPECT_EQ(lock.Lock(-1), 1);
    EXPECT_EQ(lock.Unlock(), 1);
    EXPECT_EQ(lock.Unlock(), 1);
    EXPECT_TRUE(FreeForOthers(lock));
}

TEST(Lock, GuardReleasesOnScopeExitAndOnException) {
    CLock lock;
    {
        CLockGuard g(&lock);
        EXPECT_EQ(g.held, 1);
        g.Acquire();  // a second acquire does not nest a second lock
    }
    EXPECT_TRUE(FreeForOthers(lock));
    try {
        CLockGuard g(&lock);
        throw CGFXException("x", CGFXException::kGeneral);
    } catch (const CGFXException&) {
    }
    EXPECT_TRUE(FreeForOthers(lock));

    CLockGuard manual(&lock, false);
    EXPECT_EQ(manual.held, 0);
    manual.Acquire();
    EXPECT_EQ(manual.held, 1);
    manual.Release();
    EXPECT_EQ(manual.held, 0);
    manual.Release();  // releasing twice does not unlock twice
    EXPECT_TRUE(FreeForOthers(lock));
}

TEST(Lock, GuardWithoutLockOrNeverAcquired) {
    {
        CLockGuard g(nullptr);
        EXPECT_EQ(g.held, 1);
    }  // no lock to touch
    CLock lock;
    lock.Lock(-1);
    {
        CLockGuard g(&lock, false);
    }  // held 0: must not unlock the lock this thread holds
    // Still locked once by this thread: one unlock balances it.
    EXPECT_EQ(lock.Unlock(), 1);
    EXPECT_TRUE(FreeForOthers(lock));
}

TEST(Exception, CaughtByValueKeepsCodeAndText) {
    try {
        throw CGFXException("DBDAT\\EQUIPOS\\EQ000001.DBC", CGFXException::kFileNotFound);
    } catch (CGFXException e) {
        EXPECT_EQ(e.code, -0xffff);
        EXPECT_STREQ(e.text, "DBDAT\\EQUIPOS\\EQ000001.DBC");
    }
    std::string longText(700, 'a');
    CGFXException e(longText.c_str(), 20030);
    EXPECT_EQ(std::strlen(e.text), 511u);
    EXPECT_EQ(e.code, CGFXException::kLeaveGame);
}
