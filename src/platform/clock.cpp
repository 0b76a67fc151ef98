/*
 * Supplies a wrapping millisecond counter, local calendar time and its packing into DOS date and
 * time words. The counter comes from an installed source when there is one, otherwise from the
 * monotonic clock plus an offset, which an installed source does not receive.
 */
#include "platform/clock.h"

#include <atomic>
#include <ctime>

namespace plat {
namespace {
std::atomic<TimeSource> g_source{nullptr};
std::atomic<uint32_t> g_offset{0};

uint32_t MonotonicMs() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Unsigned arithmetic: the reading wraps at 2^32 ms (about 49.7 days).
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    // The 32-bit sum wraps too: with an offset of 0xFFFFFF00 the reading passes through 0 when the
    // raw count reaches 256.
    return static_cast<uint32_t>(ms) + g_offset.load(std::memory_order_relaxed);
}

LocalTime FromTm(const std::tm& tm, int ms) {
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.weekday = tm.tm_wday;
    t.millisecond = ms;
    return t;
}
}  // namespace

uint32_t TimeGetTime() {
    // Loaded once, so a reset to null by another thread cannot fall between the test and the call.
    TimeSource s = g_source.load(std::memory_order_acquire);
    return s ? s() : MonotonicMs();
}

void SetTimeSource(TimeSource source) { g_source.store(source, std::memory_order_release); }
void SetTimeOffset(uint32_t offset) { g_offset.store(offset, std::memory_order_relaxed); }

LocalTime ToLocalTime(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // A value the library cannot convert becomes 1 January 1970, a Thursday (weekday 4).
    if (!localtime_r(&t, &tm)) return LocalTime{1970, 1, 1, 0, 0, 0, 4, 0};
    return FromTm(tm, 0);
}

LocalTime GetLocalTime() {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    std::time_t t = ts.tv_sec;
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm, static_cast<int>(ts.tv_nsec / 1000000));
}

void ToDosDateTime(const LocalTime& t, uint16_t& dosDate, uint16_t& dosTime) {
    if (t.year < 1980) {
        dosDate = (1 << 5) | 1;
        dosTime = 0;
        return;
    }
    if (t.year > 2107) {   // the last date the 7-bit year holds
        dosDate = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
        dosTime = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
        return;
    }
    // 15 August 1997 packs as 17 << 9 | 8 << 5 | 15 = 0x230F.
    dosDate = static_cast<uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
    // A leap second of 60 is stored like 59, as 29.
    int sec = t.second > 59 ? 59 : t.second;
    dosTime = static_cast<uint16_t>((t.hour << 11) | (t.minute << 5) | (sec / 2));
}

}  // namespace plat
