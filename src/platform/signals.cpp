#include "platform/signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {

void RaiseTerminate(int) { ::raise(SIGTERM); }

std::atomic<int> g_stopSignal{0};

void NoteStop(int signal) {
    int none = 0;
    g_stopSignal.compare_exchange_strong(none, signal);
}

void Install(int signal, void (*handler)(int)) {
    struct sigaction sa = {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(signal, &sa, nullptr);
}

}  // namespace

void TreatHangUpAsTerminate() { Install(SIGHUP, &RaiseTerminate); }

void CatchStopSignals() {
    g_stopSignal.store(0);
    Install(SIGINT, &NoteStop);
    Install(SIGTERM, &NoteStop);
}

int StopRequested() { return g_stopSignal.load(); }

void EndByStopSignal(int signal) {
    // What was printed whole goes out first.
    std::fflush(nullptr);
    Install(signal, SIG_DFL);
    ::raise(signal);
    // Blocked or ignored by whoever started the process: the usual code.
    std::_Exit(128 + signal);
}

}  // namespace plat
