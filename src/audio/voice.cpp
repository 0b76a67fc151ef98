#include "audio/voice.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <utility>

#include "audio/audio_thread.h"
#include "audio/sample_probe.h"
#include "audio/sound_device.h"
#include "core/exception.h"
#include "frame/packagemanager.h"

namespace {

constexpr uint32_t kDefaultRate = 11000;
constexpr uint8_t kDefaultBits = 8;
constexpr size_t kMaxPath = 260;
constexpr uint32_t kReadBlock = 4096;

CLock g_voiceListLock;
CDynArray<CVoiceStreamEntry*> g_voiceList;
int g_listChanged = 0;
int g_stopRequested = 0;
int g_threadEnded = 0;
CAudioThread* g_voiceThread = nullptr;
// Held while the thread is started or ended, so a voice made while the last
// one goes away never finds a thread that is about to end.
std::mutex g_voiceThreadLife;

void StartVoiceThread() {
    auto* t = new CAudioThread();
    CAudioThread::Body b;
    b.pass = VoiceStreamPass;
    // Sample files are found through the thread's own package manager.
    b.onStart = [] { PackageThreadInit(); };
    b.onEnd = [] {
        {
            CLockGuard g(&g_voiceListLock);
            g_threadEnded = 1;
        }
        if (!AudioThreadsManual()) PackageThreadExit();
    };
    b.periodMs = 62;
    b.subtractPassTime = true;
    if (t->Start(std::move(b))) g_voiceThread = t;
    else delete t;
}

bool PathUsable(const char* path) { return path && std::strlen(path) <= kMaxPath; }

template <class T>
void RemoveAt(CDynArray<T>& a, int i) {
    for (int k = i; k + 1 < a.count; ++k) a.data[k] = std::move(a.data[k + 1]);
    a.SetSize(a.count - 1);
}

}  // namespace

CSampleIdList SampleIds(std::initializer_list<int32_t> ids) {
    CSampleIdList l;
    l.Append(ids.begin(), int32_t(ids.size()));
    return l;
}

CVoice::CVoice() {
    entry_ = new CVoiceStreamEntry();
    entry_->voice = this;
    // No other thread sees this voice before it is on the list, so its own
    // lock is not taken here (the thread's order, list then voice, holds).
    std::lock_guard<std::mutex> life(g_voiceThreadLife);
    CLockGuard list(&g_voiceListLock);
    try {
        *g_voiceList.AddSlot() = entry_;
    } catch (...) {
        delete entry_;
        throw;
    }
    g_listChanged = 1;
    if (!g_voiceThread) {
        g_threadEnded = 0;
        g_stopRequested = 0;
        StartVoiceThread();
    }
}

CVoice::~CVoice() {
    // Opening an output only to stop it would be wasted; the tables go last.
    if (outputOpen) Stop();
    {
        std::lock_guard<std::mutex> life(g_voiceThreadLife);
        CAudioThread* ending = nullptr;
        {
            CLockGuard list(&g_voiceListLock);
            for (int i = 0; i < g_voiceList.count; ++i)
                if (g_voiceList[i] == entry_) {
                    RemoveAt(g_voiceList, i);
                    break;
                }
            g_listChanged = 1;
            if (g_voiceList.count == 0) {
                g_voiceList.Free();
                g_stopRequested = 1;
                g_threadEnded = 0;
                ending = g_voiceThread;
            }
        }
        if (ending) {
            ending->Join();
            CLockGuard list(&g_voiceListLock);
            delete g_voiceThread;
            g_voiceThread = nullptr;
        }
    }
    {
        // The thread's visit, if one is under way, ends before the entry goes.
        CLockGuard own(&voiceLock);
        entry_->Close();
    }
    delete entry_;
    CLockGuard tables(&tableLock);
    sequences.Free();
    samples.Free();
}

bool CVoice::EnsureOutput() {
    if (outputOpen) return true;
    return OpenOutput(kDefaultRate, kDefaultBits, 0) != 0;
}

int CVoice::OpenOutput(uint32_t rate, uint8_t bits, int stereo) {
    if (!IsSoundAvailable()) return 0;
    // Set while stopping, so that Stop does not open the default output itself.
    outputOpen = 1;
    Stop();
    outputOpen = 0;
    int result;
    {
        CLockGuard s(&streamLock);
        result = stream.Open(rate, bits, stereo);
    }
    // The voice thread has left this voice once its lock is free.
    { CLockGuard v(&voiceLock); }
    outputOpen = result;
    return result;
}

CVoiceSample* CVoice::FindSample(int32_t id) {
    for (CVoiceSample& s : samples)
        if (s.id == id) return &s;
    return nullptr;
}

CVoiceSequence* CVoice::FindSequence(int32_t id) {
    for (CVoiceSequence& s : sequences)
        if (s.id == id) return &s;
    return nullptr;
}

CVoiceSequence* CVoice::ActiveSequence() {
    for (CVoiceSequence& s : sequences)
        if (s.active) return &s;
    return nullptr;
}

int CVoice::AddSample(const char* path, int32_t id, uint32_t rate, uint8_t bits, int stereo) {
    if (!EnsureOutput() || !PathUsable(path)) return 0;
    CLockGuard tables(&tableLock);
    if (FindSample(id)) return 0;
    CVoiceSample* s = samples.AddSlot();
    s->id = id;
    std::snprintf(s->path, sizeof s->path, "%s", path);
    s->rate = rate;
    s->bits = bits;
    s->stereo = stereo;
    return 1;
}

int CVoice::SetSample(const char* path, int32_t id, uint32_t rate, uint8_t bits, int stereo, int addIfMissing) {
    if (!EnsureOutput() || !PathUsable(path)) return 0;
    {
        CLockGuard tables(&tableLock);
        if (CVoiceSample* s = FindSample(id)) {
            std::snprintf(s->path, sizeof s->path, "%s", path);
            s->rate = rate;
            s->bits = bits;
            s->stereo = stereo;
            return 1;
        }
    }
    return addIfMissing ? AddSample(path, id, rate, bits, stereo) : 0;
}

int CVoice::AddSequence(CSampleIdList list, int32_t id) {
    if (!EnsureOutput()) return 0;
    CLockGuard tables(&tableLock);
    if (FindSequence(id)) return 0;
    CVoiceSequence* s = sequences.AddSlot();
    s->id = id;
    s->ids = std::move(list);
    s->loop = 0;
    s->active = 0;
    s->current = -1;
    return 1;
}

int CVoice::SetSequence(CSampleIdList list, int32_t id, int keepState, int addIfMissing) {
    if (!EnsureOutput()) return 0;
    {
        CLockGuard tables(&tableLock);
        if (CVoiceSequence* s = FindSequence(id)) {
            s->ids = std::move(list);
            if (!keepState) {
                s->active = 0;
                s->loop = 0;
            }
            s->current = -1;
            return 1;
        }
    }
    return addIfMissing ? AddSequence(std::move(list), id) : 0;
}

int CVoice::AppendToSequence(CSampleIdList list, int32_t id) {
    if (!EnsureOutput()) return 0;
    {
        CLockGuard tables(&tableLock);
        if (CVoiceSequence* s = ActiveSequence()) {
            s->ids.Append(list.data, list.count);
            return 1;
        }
    }
    return SetSequence(std::move(list), id, 0, 1);
}

void CVoice::ClearAll() {
    if (!EnsureOutput()) return;
    CLockGuard tables(&tableLock);
    sequences.Free();
    samples.Free();
}

bool CVoice::IsSequenceActive() {
    if (!EnsureOutput()) return false;
    CLockGuard tables(&tableLock);
    return ActiveSequence() != nullptr;
}

bool CVoice::IsBusy() {
    if (!EnsureOutput()) return false;
    {
        CLockGuard tables(&tableLock);
        if (ActiveSequence()) return true;
    }
    // In this order: the thread queues a file's last block before it lets go
    // of the file.
    if (fileInHand_) return true;
    return stream.GetQueuedBlockCount() > 0;
}

int CVoice::PlaySequence(int32_t id, int loop) {
    if (!IsSoundAvailable() || !EnsureOutput()) return 0;
    {
        // Before the id is looked up: a missing id still plays silence.
        CLockGuard g(&stream.lock);
        if (!stream.playing) {
            g.Release();
            stream.Play();
        }
    }
    {
        CLockGuard tables(&tableLock);
        CVoiceSequence* found = FindSequence(id);
        if (!found) return 0;
        for (CVoiceSequence& s : sequences) {
            s.active = 0;
            s.current = -1;
            s.loop = 0;
        }
        found->active = 1;
        found->current = -1;
        found->loop = loop;
    }
    // The voice thread finishes the read it may be doing.
    { CLockGuard s(&streamLock); }
    return 1;
}

void CVoice::Stop() {
    if (!EnsureOutput()) return;
    {
        CLockGuard v(&voiceLock);
        int playing;
        {
            CLockGuard g(&stream.lock);
            playing = stream.playing;
        }
        if (!playing) return;
        stopRequested = 1;
    }
    {
        CLockGuard s(&streamLock);
        stream.StopOutput();
        stream.Flush();
        // The thread drops the file at its next visit; nothing of it plays.
        fileInHand_ = false;
    }
    CLockGuard tables(&tableLock);
    for (CVoiceSequence& s : sequences) {
        s.active = 0;
        s.current = -1;
        s.loop = 0;
    }
}

bool CVoice::OpenSampleFile(const char* path, CVoiceStreamEntry& entry) {
    CSampleFileInfo info;
    if (ProbeWaveFile(path, &info) != 0 && ProbeRawFile(path, &info, 11000, 8, 0) != 0) return false;
    if (!entry.file.OpenHost(info.path, plat::kFileRead)) return false;
    if (entry.file.Seek(info.dataOffset, plat::kSeekBegin) < 0) {
        entry.file.Close();
        return false;
    }
    entry.size = info.dataSize;
    return true;
}

void CVoice::ChooseNextSample(CVoiceStreamEntry& entry) {
    CLockGuard tables(&tableLock);
    CVoiceSequence* seq = ActiveSequence();
    if (!seq) return;
    if (seq->current == -1) seq->current = 0;
    if (seq->current >= seq->ids.count) {
        seq->active = 0;
        seq->current = -1;
        seq->loop = 0;
        return;
    }
    // Samples that cannot be opened are skipped; a looping sequence is tried
    // once round per pass, so one whose samples are all missing cannot spin.
    for (int tries = 0; tries < seq->ids.count && !entry.file.IsOpen() && seq->active; ++tries) {
        entry.size = 0;
        if (CVoiceSample* smp = FindSample(seq->ids[seq->current])) OpenSampleFile(smp->path, entry);
        entry.read = 0;
        if (entry.file.IsOpen() && entry.size == 0) entry.Close();
        if (++seq->current >= seq->ids.count) {
            if (seq->loop) {
                seq->current = 0;
            } else {
                seq->active = 0;
                seq->current = -1;
            }
        }
    }
    fileInHand_ = entry.file.IsOpen();
}

void CVoice::Serve(CVoiceStreamEntry& entry) {
    int playing;
    {
        CLockGuard s(&streamLock);
        CLockGuard g(&stream.lock);
        playing = stream.playing;
    }
    if (!playing) {
        entry.Close();
        fileInHand_ = false;
        return;
    }
    CLockGuard s(&streamLock);
    if (stopRequested) {
        entry.Close();
        stopRequested = 0;
    }
    uint8_t block[kReadBlock];
    while (!stream.HasEnoughQueued()) {
        if (!entry.file.IsOpen()) {
            s.Release();
            ChooseNextSample(entry);
            s.Acquire();
        }
        if (!entry.file.IsOpen()) break;
        const uint32_t n = entry.size - entry.read < kReadBlock ? entry.size - entry.read : kReadBlock;
        // What a short read does not deliver is heard as silence.
        std::memset(block, stream.Silence(), sizeof block);
        entry.file.Read(block, n);
        entry.read += n;
        if (entry.read >= entry.size) entry.Close();
        // Without a device nothing is queued: reading on would never end.
        if (!stream.QueueBlock(block, n)) break;
    }
    // Every byte of a closed file is queued by now.
    if (!entry.file.IsOpen()) fileInHand_ = false;
}

void CVoice::Silence(CVoiceStreamEntry& entry) {
    entry.Close();
    fileInHand_ = false;
    {
        CLockGuard s(&streamLock);
        stream.StopOutput();
        stream.Flush();
    }
    CLockGuard tables(&tableLock);
    for (CVoiceSequence& s : sequences) {
        s.active = 0;
        s.current = -1;
        s.loop = 0;
    }
}

bool VoiceStreamPass() {
    CLockGuard list(&g_voiceListLock);
    for (int i = 0; i < g_voiceList.count && !g_stopRequested; ++i) {
        if (g_listChanged) {
            g_listChanged = 0;
            i = -1;
            continue;
        }
        CVoiceStreamEntry* e = g_voiceList[i];
        CVoice* v = e->voice;
        v->voiceLock.Lock(-1);
        list.Release();
        // The voice's lock goes before the list's is taken again: one order
        // only (list, then voice). Once unlocked the voice is not touched.
        {
            CLockGuard own(&v->voiceLock, false);
            own.held = 1;
            try {
                v->Serve(*e);
            } catch (const CGFXException& x) {
                // A failure silences this voice; the thread serves the others.
                std::fprintf(stderr, "voice silenced: %s\n", x.text[0] ? x.text : "out of memory");
                v->Silence(*e);
            } catch (const std::exception& x) {
                std::fprintf(stderr, "voice silenced: %s\n", x.what());
                v->Silence(*e);
            } catch (...) {
                std::fprintf(stderr, "voice silenced\n");
                v->Silence(*e);
            }
        }
        list.Acquire();
    }
    return !g_stopRequested;
}

int VoiceCount() {
    CLockGuard list(&g_voiceListLock);
    return g_voiceList.count;
}

bool VoiceThreadRunning() {
    CLockGuard list(&g_voiceListLock);
    return g_voiceThread != nullptr;
}
