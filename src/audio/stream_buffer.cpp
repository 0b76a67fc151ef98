/*
 * Streams queued blocks of sound through looping device buffers of about one second, refilled a
 * quarter at a time by one feeder thread that the stream buffers share. Open makes the device
 * buffer, QueueBlock adds copied data, and Play just marks the stream as playing; the feeder's
 * next Feed writes the first quarter and starts the device. The first buffer made starts the
 * feeder and the last one destroyed joins it. Locks are taken in the order g_feederLife, list,
 * buffer.
 */
#include "audio/stream_buffer.h"

#include <cstring>
#include <mutex>
#include <new>

#include "audio/audio_thread.h"
#include "audio/sound_device.h"
#include "core/exception.h"

namespace {

CLock g_streamBufferLock;
CDynArray<CStreamBuffer*> g_streamBufferList;
// Set under the list's lock when a buffer joins or leaves; it makes a running pass start over,
// since its index may no longer fit.
int g_listChanged = 0;
int g_stopRequested = 0;
int g_threadEnded = 0;
CAudioThread* g_feeder = nullptr;
// Held while the feeder is started or ended, so a buffer made while the last
// one is going away never finds a thread that is about to end.
std::mutex g_feederLife;

void StartFeeder() {
    auto* t = new CAudioThread();
    CAudioThread::Body b;
    b.pass = StreamBufferPass;
    b.onEnd = [] {
        CLockGuard g(&g_streamBufferLock);
        g_threadEnded = 1;
    };
    // A quarter of a one-second buffer lasts 250 ms, so a 62 ms period looks at each quarter about
    // four times before it is due.
    b.periodMs = 62;
    b.subtractPassTime = true;
    // After a failed start g_feeder stays null, and the next buffer made tries again.
    if (t->Start(std::move(b))) g_feeder = t;
    else delete t;
}

}  // namespace

CStreamBuffer::CStreamBuffer() {
    // No other thread sees this buffer before it is on the list, so its own
    // lock is not needed here (and the feeder's order, list then buffer, holds).
    std::lock_guard<std::mutex> life(g_feederLife);
    CLockGuard list(&g_streamBufferLock);
    *g_streamBufferList.AddSlot() = this;
    g_listChanged = 1;
    if (!g_feeder) {
        g_threadEnded = 0;
        g_stopRequested = 0;
        StartFeeder();
    }
}

CStreamBuffer::~CStreamBuffer() {
    // With playing cleared, a pass that still reaches this buffer turns back at the top of Feed.
    StopOutput();
    Flush();
    {
        std::lock_guard<std::mutex> life(g_feederLife);
        CAudioThread* ending = nullptr;
        {
            CLockGuard list(&g_streamBufferLock);
            for (int i = 0; i < g_streamBufferList.count; ++i)
                if (g_streamBufferList[i] == this) {
                    // Closes the gap: taking index 1 out of 3 moves one pointer down.
                    std::memmove(&g_streamBufferList.data[i], &g_streamBufferList.data[i + 1],
                                 sizeof(CStreamBuffer*) * size_t(g_streamBufferList.count - i - 1));
                    g_streamBufferList.SetSize(g_streamBufferList.count - 1);
                    break;
                }
            g_listChanged = 1;
            if (g_streamBufferList.count == 0) {
                g_streamBufferList.Free();
                g_stopRequested = 1;
                g_threadEnded = 0;
                ending = g_feeder;
            }
        }
        if (ending) {
            // Joined without the list's lock, because the feeder's pass and its onEnd both take it
            // and would wait forever. g_feederLife stays held, so a new buffer's constructor waits
            // until the old thread is gone.
            ending->Join();
            CLockGuard list(&g_streamBufferLock);
            delete g_feeder;
            g_feeder = nullptr;
        }
    }
    // Waits for a Feed that was already under way on this buffer before its memory goes.
    CLockGuard own(&lock);
    buffer.reset();
    queue.Free();
}

int CStreamBuffer::Open(uint32_t rate, uint8_t newBits, int newStereo) {
    if (!IsSoundAvailable()) return 0;
    // Output and queue are dropped before the format is checked, so a refused Open loses the
    // queued blocks too.
    StopOutput();
    Flush();
    CLockGuard guard(&lock);
    if (rate < 1000 || (newBits != 8 && newBits != 16)) return 0;
    playing = 0;
    consumed = 0;
    nextQuarter = 0;
    buffer.reset();
    std::shared_ptr<plat::SoundDevice> device;
    if (GetDirectSound(&device) != 0 || !device) return 0;
    plat::SoundFormat f;
    f.rate = rate;
    f.bits = newBits;
    f.channels = newStereo ? 2 : 1;
    // One second of sound: 22050 Hz in 16-bit stereo asks for 22050 * 4 = 88200 bytes.
    buffer = device->CreateBuffer(f, rate * f.BlockAlign());
    if (!buffer) return 0;
    size = buffer->Size();
    bits = newBits;
    stereo = newStereo;
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    if (buffer->Lock(0, size, &p1, &n1, &p2, &n2)) {
        std::memset(p1, Silence(), n1);
        if (p2) std::memset(p2, Silence(), n2);
        buffer->Unlock();
    }
    buffer->SetFrequency(rate);
    ApplyVolume();
    return 1;
}

int CStreamBuffer::QueueBlock(const void* data, uint32_t length) {
    CLockGuard guard(&lock);
    if (!IsSoundAvailable()) return 0;
    // The block is copied, so the caller may reuse its own memory at once. An empty block still
    // gets one byte.
    uint8_t* copy = new (std::nothrow) uint8_t[length ? length : 1];
    if (!copy) throw CGFXException("", CGFXException::kOutOfMemory);
    if (length) std::memcpy(copy, data, length);
    try {
        *queue.AddSlot() = CStreamBlock{copy, length};
    } catch (...) {
        // The queue couldn't grow, so nothing else owns the copy yet.
        delete[] copy;
        throw;
    }
    return 1;
}

void CStreamBuffer::ApplyVolume() {
    if (buffer) buffer->SetVolume(PercentToHundredthsDb(volume));
}

void CStreamBuffer::SetVolume(uint16_t percent) {
    CLockGuard guard(&lock);
    // A value over 100 is not cut to 100 but becomes 0, which is silence.
    volume = uint8_t(percent > 100 ? 0 : percent);
    ApplyVolume();
}

void CStreamBuffer::Play() {
    if (!IsSoundAvailable()) return;
    StopOutput();
    CLockGuard guard(&lock);
    // StopOutput has let go of the lock by now, so another thread may have started the stream in
    // between.
    if (!buffer || playing) return;
    // consumed is the read position in the front block. Setting it to 0 means a block that was
    // half played is heard again from its start.
    consumed = 0;
    nextQuarter = 0;
    playing = 1;
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    // Wipes what an earlier run left, so quarters not yet refilled are silent.
    if (buffer->Lock(0, size, &p1, &n1, &p2, &n2)) {
        std::memset(p1, Silence(), n1);
        if (p2) std::memset(p2, Silence(), n2);
        buffer->Unlock();
    }
}

// Leaves the queue as it is; Flush is what empties it.
void CStreamBuffer::StopOutput() {
    CLockGuard guard(&lock);
    if (buffer) buffer->Stop();
    playing = 0;
}

void CStreamBuffer::Flush() {
    CLockGuard guard(&lock);
    for (CStreamBlock& b : queue) delete[] b.data;
    queue.Free();
    consumed = 0;
}

int CStreamBuffer::GetQueuedBlockCount() {
    CLockGuard guard(&lock);
    return queue.count;
}

bool CStreamBuffer::HasEnoughQueued() {
    CLockGuard guard(&lock);
    uint64_t left = 0;
    for (int i = 0; i < queue.count; ++i) left += queue[i].length;
    // The front block may be partly played. Blocks of 30000 and 10000 with 15000 consumed leave
    // 25000, enough for a buffer of 88200, whose quarter is 22050.
    if (queue.count) left -= consumed;
    return left >= size / 4;
}

// Moves the stream on by at most one quarter. The caller must hold this buffer's lock, as
// StreamBufferPass does.
void CStreamBuffer::Feed() {
    if (!playing || !buffer) return;
    const uint32_t status = buffer->Status();
    const bool running = (status & (plat::kSoundPlaying | plat::kSoundLooping)) != 0;
    const uint32_t quarter = Quarter();
    if (quarter == 0) return;
    // A device that isn't running starts at quarter 0. Otherwise the target is the quarter after
    // the one being played: with quarters of 22050 bytes, a cursor at 50000 is in quarter 2 and
    // the target is 3.
    uint32_t target = 0;
    if (running) {
        uint32_t q = buffer->PlayCursor() / quarter;
        // When the size doesn't divide by four, the cursor can stand in the bytes left over, which
        // belong to the last quarter.
        if (q > 3) q = 3;
        target = (q + 1) % 4;
    }
    // nextQuarter moves on after each fill, so a quarter is written once and the next one waits
    // until the cursor has advanced. If the lock fails it stays, and the next pass tries again.
    if (target == nextQuarter) {
        const uint32_t offset = nextQuarter * quarter;
        const uint32_t length = nextQuarter == 3 ? size - offset : quarter;
        void* parts[2] = {};
        uint32_t lengths[2] = {};
        if (buffer->Lock(offset, length, &parts[0], &lengths[0], &parts[1], &lengths[1])) {
            int finished = 0;
            for (int r = 0; r < 2; ++r) {
                uint8_t* out = static_cast<uint8_t*>(parts[r]);
                uint32_t room = parts[r] ? lengths[r] : 0;
                while (room > 0 && finished < queue.count) {
                    CStreamBlock& b = queue[finished];
                    // Takes the smaller of what the block still has and what fits. A block of
                    // 30000 gives 22050 to one quarter and its last 7950 to the next, with
                    // consumed keeping the place between passes.
                    const uint32_t take = b.length - consumed < room ? b.length - consumed : room;
                    std::memcpy(out, b.data + consumed, take);
                    out += take;
                    room -= take;
                    consumed += take;
                    // An empty block passes this test at once, so it can't hold up the loop.
                    if (consumed >= b.length) {
                        consumed = 0;
                        ++finished;
                    }
                }
                // When the queue runs dry the rest is silenced; otherwise the sound from the last
                // time round would be heard again.
                if (room) std::memset(out, Silence(), room);
            }
            buffer->Unlock();
            // Read blocks are freed and shifted out together after the copying, so the indexes
            // used in the loop stay true.
            for (int i = 0; i < finished; ++i) delete[] queue[i].data;
            if (finished) {
                const int left = queue.count - finished;
                std::memmove(queue.data, queue.data + finished, sizeof(CStreamBlock) * size_t(left));
                queue.SetSize(left);
            }
            nextQuarter = uint16_t((nextQuarter + 1) % 4);
        }
    }
    // Started after the fill, so the first quarter is in place when the device begins to play.
    if (!running) buffer->Play(plat::kSoundPlayLooping);
}

bool StreamBufferPass() {
    CLockGuard list(&g_streamBufferLock);
    for (int i = 0; i < g_streamBufferList.count && !g_stopRequested; ++i) {
        if (g_listChanged) {
            g_listChanged = 0;
            // The loop's increment turns -1 into 0, so the pass begins again at the first buffer.
            i = -1;
            continue;
        }
        CStreamBuffer* s = g_streamBufferList[i];
        // Locked while the list is still held: a buffer can't leave the list, and so can't be
        // destroyed, between being found and being locked. The list is then let go, so other
        // buffers can come and go during Feed.
        s->lock.Lock(-1);
        list.Release();
        // The buffer's lock goes before the list's is taken again: one order
        // only (list, then buffer). Once unlocked the buffer is not touched;
        // its destructor waits for that lock and leaves the list first.
        CLockGuard own(&s->lock, false);
        own.held = 1;
        s->Feed();
        own.Release();
        list.Acquire();
    }
    return !g_stopRequested;
}

int StreamBufferCount() {
    CLockGuard list(&g_streamBufferLock);
    return g_streamBufferList.count;
}

bool StreamFeederRunning() {
    CLockGuard list(&g_streamBufferLock);
    // Stays true while the last buffer's destructor waits for the thread, since the pointer is
    // cleared after the join.
    return g_feeder != nullptr;
}
