// The module player: play, stop, volume and fades, and its two threads
// (the stream thread keeps the output buffer a quarter ahead, the fader
// moves volume and balance towards their targets).
#include <cstring>

#include "audio/modplayer.h"
#include "audio/sound_device.h"

// Keeps a looping one-second buffer filled from the sequencer and shapes its loudness over time.
// Play resets the song and clears the buffer; after that the stream pass alternates between
// copying the quarter mixed earlier and mixing the next, while the fader pass turns left and right
// percentages into device volume and pan. Calls from outside and both passes meet only in the
// player's fields, under its lock, so a request such as a fade is a field change that a later pass
// carries out.
CModPlayer::~CModPlayer() {
    {
        // The scope ends before the joins because each pass takes this lock; joining while holding
        // it would wait for ever.
        CLockGuard guard(&lock);
        playing = 0;
        stopRequest = 1;
    }
    // Each thread's last pass sees the request.
    streamThread.Join();
    faderThread.Join();
    CLockGuard guard(&lock);
    FreeModule();
    outputBuffer.reset();
}

// Starts only what is not yet started, so loading another module into the same player keeps its
// threads. The bodies capture this, which is why the destructor joins before anything is freed.
bool CModPlayer::StartThreads() {
    if (!streamThread.Started()) {
        CAudioThread::Body b;
        b.pass = [this] { return StreamPass(); };
        b.onEnd = [this] {
            CLockGuard g(&lock);
            streamThreadFinished = 1;
        };
        b.onFailure = [this] {
            // The music falls silent; the game goes on.
            CLockGuard g(&lock);
            playing = 0;
            if (outputBuffer) outputBuffer->Stop();
        };
        // A quarter lasts 250 ms, so about five passes fall within each one.
        b.periodMs = 50;
        streamThread.Start(std::move(b));
    }
    if (!faderThread.Started()) {
        CAudioThread::Body b;
        b.pass = [this] { return FaderPass(); };
        b.onEnd = [this] {
            CLockGuard g(&lock);
            faderThreadFinished = 1;
        };
        b.periodMs = 100;
        faderThread.Start(std::move(b));
    }
    return streamThread.Started() && faderThread.Started();
}

int CModPlayer::Play(int loop) {
    CLockGuard guard(&lock);
    if (!loaded || !outputBuffer) return 0;
    ResetPlayback(loop);
    // What an earlier run left in the buffer must not be heard again.
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    if (outputBuffer->Lock(0, kBufferBytes, &p1, &n1, &p2, &n2)) {
        std::memset(p1, 0, n1);
        outputBuffer->Unlock();
    }
    outputBuffer->Play(plat::kSoundPlayLooping);
    return (outputBuffer->Status() & plat::kSoundPlaying) ? 1 : 0;
}

int CModPlayer::Stop() {
    CLockGuard guard(&lock);
    if (!outputBuffer) return 0;
    const int was = playing;
    playing = 0;
    outputBuffer->Stop();
    return was;
}

int CModPlayer::IsPlaying() {
    CLockGuard guard(&lock);
    return playing;
}

// Equal start, current and target levels also cancel a running fade. The device hears of it at the
// fader's next pass.
int CModPlayer::SetVolume(uint8_t percent) {
    CLockGuard guard(&lock);
    currentLeft = currentRight = startLeft = startRight = targetLeft = targetRight = percent;
    volumeChanged = 1;
    return 1;
}

int CModPlayer::FadeVolume(uint8_t percent, int durationMs) {
    CLockGuard guard(&lock);
    if (durationMs <= 0) {
        // No time to fade in: the volume is set at once.
        currentLeft = currentRight = startLeft = startRight = targetLeft = targetRight = percent;
        volumeChanged = 1;
        fadeDuration = 0;
        return 1;
    }
    // Starting from the current level lets a new fade take over from an unfinished one without a
    // jump.
    startLeft = currentLeft;
    startRight = currentRight;
    targetLeft = targetRight = percent;
    fadeDuration = durationMs;
    fadeStart = AudioNow();
    return 1;
}

int CModPlayer::IsFadeDone() {
    CLockGuard guard(&lock);
    return currentLeft == targetLeft && currentRight == targetRight;
}

bool CModPlayer::StreamPass() {
    CLockGuard guard(&lock);
    const bool stop = stopRequest != 0;
    if (!outputBuffer) return !stop;
    if (playing) {
        if (songEnded) playing = 0;
        const uint32_t cursor = outputBuffer->PlayCursor();
        int q = nextQuarter;
        // The quarter before q: 3 for q = 0, 0 for q = 1. While the cursor is there, q is the next
        // to be heard and can still be overwritten.
        const uint32_t p = uint32_t(q + 3) % 4;
        const bool inBefore = cursor >= p * kQuarterBytes && cursor < (p + 1) * kQuarterBytes;
        if (inBefore || !quarterReady) {
            const bool wasReady = quarterReady != 0;
            if (wasReady) {
                void *p1 = nullptr, *p2 = nullptr;
                uint32_t n1 = 0, n2 = 0;
                if (outputBuffer->Lock(uint32_t(q) * kQuarterBytes, kQuarterBytes, &p1, &n1, &p2, &n2)) {
                    std::memcpy(p1, preMixQuarter, n1);
                    // The run's first copy fills quarter 0 while the cursor is in quarter 3;
                    // rewinding makes it heard at once.
                    if (streamFirstCopy_) outputBuffer->SetPlayCursor(0);
                    outputBuffer->Unlock();
                }
            }
            if (songEnded) {
                outputBuffer->Stop();
            } else {
                MixQuarter();
                streamFirstCopy_ = 0;
                // Nothing was waiting, so this mix is only stored; q stays 0 and the next copy
                // counts as the first.
                if (!wasReady) {
                    q = 0;
                    streamFirstCopy_ = 1;
                } else {
                    q = (q + 1) % 4;
                }
                quarterReady = 1;
            }
            nextQuarter = q;
        }
    } else {
        outputBuffer->Stop();
    }
    return !stop;
}

bool CModPlayer::FaderPass() {
    CLockGuard guard(&lock);
    const bool stop = stopRequest != 0;
    const uint32_t now = AudioNow();
    if (currentLeft != targetLeft || currentRight != targetRight || volumeChanged) {
        volumeChanged = 0;
        if (fadeDuration <= 0) {
            currentLeft = targetLeft;
            currentRight = targetRight;
        } else {
            // Unsigned subtraction stays right when the clock wraps. From 100 to 40 over 1000 ms,
            // t = 250 gives 100 - 15 = 85; capping t makes the fade land exactly on its target.
            uint32_t t = now - fadeStart;
            if (t > uint32_t(fadeDuration)) t = uint32_t(fadeDuration);
            currentLeft = uint8_t(startLeft + int64_t(targetLeft - startLeft) * t / fadeDuration);
            currentRight = uint8_t(startRight + int64_t(targetRight - startRight) * t / fadeDuration);
        }
    }
    const int l = currentLeft, r = currentRight;
    const int loud = l > r ? l : r;
    const int quiet = l > r ? r : l;
    // The louder side sets the volume, the quieter one the pan: 80 and 40 give volume 80 and ratio
    // 50. Two silent sides count as balanced.
    const int ratio = l != r && loud > 0 ? 100 * quiet / loud : 100;
    const int32_t volume = PercentToHundredthsDb(unsigned(loud));
    int32_t pan = 0;
    if (l > r) pan = ratio == 0 ? plat::kSoundPanLeft : PercentToHundredthsDb(unsigned(ratio));
    else if (r > l) pan = ratio == 0 ? plat::kSoundPanRight : -PercentToHundredthsDb(unsigned(ratio));
    if (outputBuffer) {
        outputBuffer->SetVolume(volume);
        outputBuffer->SetPan(pan);
    }
    return !stop;
}
