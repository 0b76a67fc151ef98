/*
 * Runs periodic audio work either on real threads or, in manual mode, on the caller's own thread
 * against a stepped clock. Start picks the mode: a real thread loops over its pass and sleeps in
 * between, while a manual one joins a shared list that AdvanceAudioClock works through. A pass
 * that returns false or throws ends its thread. Join does not stop a pass itself, so the owner
 * must have asked it to finish beforehand.
 */
#include "audio/audio_thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"

struct CAudioThread::State {
    Body body;
    std::thread thread;
    bool started = false;
    // A join cuts the thread's sleep short: its next pass sees the stop.
    std::mutex wakeMutex;
    std::condition_variable wakeSignal;
    bool wake = false;
    // Manual mode.
    bool manual = false;
    bool ended = false;
    uint32_t nextDue = 0;
};

namespace {

std::atomic<bool> g_manual{false};
uint32_t g_manualNow = 0;
std::function<void(uint32_t)> g_listener;
// Manual threads in the order they were started.
std::vector<std::shared_ptr<CAudioThread::State>> g_manualThreads;

// Swallows whatever onFailure throws, so that the failing thread still reaches its onEnd.
void Fail(CAudioThread::State& s) {
    if (s.body.onFailure) {
        try {
            s.body.onFailure();
        } catch (...) {
        }
    }
}

// One pass with the thread's top-level guard; false when the thread ends.
bool RunPass(CAudioThread::State& s) {
    try {
        return s.body.pass();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "audio thread stopped: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "audio thread stopped\n");
    }
    Fail(s);
    return false;
}

void EndManual(CAudioThread::State& s) {
    s.ended = true;
    if (s.body.onEnd) s.body.onEnd();
}

void ThreadMain(std::shared_ptr<CAudioThread::State> s) {
    try {
        if (s->body.onStart) s->body.onStart();
    } catch (...) {
        Fail(*s);
        if (s->body.onEnd) s->body.onEnd();
        return;
    }
    for (;;) {
        const uint32_t t0 = plat::TimeGetTime();
        if (!RunPass(*s)) break;
        uint32_t wait = s->body.periodMs;
        if (s->body.subtractPassTime) {
            const uint32_t took = plat::TimeGetTime() - t0;
            // With a period of 20, a pass that took 5 waits 15; one that took 30 waits 0, where
            // the unsigned subtraction would wrap to a huge sleep.
            wait = took <= wait ? wait - took : 0;
        }
        if (wait) {
            std::unique_lock<std::mutex> lock(s->wakeMutex);
            // The flag is set under this mutex, so a wake sent before the wait begins is not lost,
            // and a spurious wakeup goes back to sleep.
            s->wakeSignal.wait_for(lock, std::chrono::milliseconds(wait), [&] { return s->wake; });
            s->wake = false;
        }
    }
    try {
        if (s->body.onEnd) s->body.onEnd();
    } catch (...) {
    }
}

}  // namespace

CAudioThread::CAudioThread() : state_(std::make_shared<State>()) {}

CAudioThread::~CAudioThread() { Join(); }

bool CAudioThread::Start(Body body) {
    if (state_->started) return false;
    state_->body = std::move(body);
    if (g_manual) {
        // Kept per thread so that Join takes the matching path even if the global mode has changed
        // since.
        state_->manual = true;
        state_->nextDue = g_manualNow;
        state_->started = true;
        g_manualThreads.push_back(state_);
        return true;
    }
    try {
        state_->thread = std::thread(ThreadMain, state_);
    } catch (const std::exception&) {
        return false;
    }
    state_->started = true;
    return true;
}

void CAudioThread::Join() {
    State& s = *state_;
    if (!s.started) return;
    if (s.manual) {
        // The owner has asked the thread to stop: its next pass ends it.
        for (int guard = 0; !s.ended; ++guard) {
            // A body that keeps returning true gets 1001 passes here, guard 0 to 1000, and is then
            // ended anyway.
            if (guard > 1000 || !RunPass(s)) EndManual(s);
        }
        std::erase(g_manualThreads, state_);
    } else if (s.thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(s.wakeMutex);
            s.wake = true;
        }
        s.wakeSignal.notify_all();
        s.thread.join();
    }
    s.started = false;
}

bool CAudioThread::Started() const { return state_->started; }

uint32_t AudioNow() { return g_manual ? g_manualNow : plat::TimeGetTime(); }

void SetAudioThreadsManual(bool manual) {
    g_manual = manual;
    if (!manual) {
        g_listener = nullptr;
        g_manualNow = 0;
    }
}

bool AudioThreadsManual() { return g_manual; }

void SetAudioClockListener(std::function<void(uint32_t)> listener) { g_listener = std::move(listener); }

int ManualAudioThreadCount() {
    int n = 0;
    // An ended thread stays listed until it is joined, so it must be skipped here.
    for (auto& t : g_manualThreads) n += t->ended ? 0 : 1;
    return n;
}

// Advancing by 25 with one thread of period 10 due now runs it at 0, 10 and 20, and the listener
// gets steps of 10, 10 and 5.
void AdvanceAudioClock(uint32_t ms) {
    const uint32_t target = g_manualNow + ms;
    for (;;) {
        // The earliest pass due by the target; the first started wins a tie.
        std::shared_ptr<CAudioThread::State> next;
        // Signed differences keep the order right across a 32-bit wrap: due 0xFFFFFFF0 against
        // target 0x10 gives -32, so the pass is due.
        for (auto& t : g_manualThreads)
            if (!t->ended && int32_t(t->nextDue - target) <= 0 &&
                (!next || int32_t(t->nextDue - next->nextDue) < 0))
                next = t;
        if (!next) break;
        if (int32_t(next->nextDue - g_manualNow) > 0) {
            const uint32_t step = next->nextDue - g_manualNow;
            g_manualNow = next->nextDue;
            if (g_listener) g_listener(step);
        }
        next->nextDue = g_manualNow + next->body.periodMs;
        if (!RunPass(*next)) EndManual(*next);
    }
    if (g_manualNow != target) {
        const uint32_t step = target - g_manualNow;
        g_manualNow = target;
        if (g_listener) g_listener(step);
    }
}
