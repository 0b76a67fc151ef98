#pragma once
#include <cstdint>
#include <functional>
#include <memory>

// The audio threads' bodies are passes repeated with a period. On a real
// thread a pass is followed by a sleep; in manual mode (tests) no thread is
// made and the passes run when the test moves the audio clock on, so a test
// steps players, the jukebox and the feeder without real time.
//
// An exception that leaves a pass ends the thread there: its failure hook
// silences what it drove, its end hook still runs, and the game goes on.
class CAudioThread {
public:
    struct Body {
        std::function<bool()> pass;          // false: the thread ends after this pass
        std::function<void()> onStart;       // first act on the thread (real threads only)
        std::function<void()> onEnd;         // last act, always
        std::function<void()> onFailure;     // a pass threw
        uint32_t periodMs = 50;
        bool subtractPassTime = false;       // sleep the period minus the pass's time
    };

    CAudioThread();
    ~CAudioThread();
    CAudioThread(const CAudioThread&) = delete;
    CAudioThread& operator=(const CAudioThread&) = delete;

    // False when the thread could not be made (or one runs already).
    bool Start(Body body);
    // Waits until the thread has ended (its pass must see a stop request).
    void Join();
    bool Started() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// The clock of every audio thread: the platform's millisecond timer, or the
// manual clock in manual mode.
uint32_t AudioNow();
void SetAudioThreadsManual(bool manual);
bool AudioThreadsManual();
// Manual mode: moves the clock on by ms, running every pass as it falls due
// (a new thread's first pass is due at once). The listener hears of each
// step of the clock before the passes due then (tests move the fake device).
void AdvanceAudioClock(uint32_t ms);
void SetAudioClockListener(std::function<void(uint32_t elapsedMs)> listener);
// Manual threads not yet ended.
int ManualAudioThreadCount();
