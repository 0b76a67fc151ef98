#pragma once
#include <atomic>
#include <cstdint>
#include <initializer_list>

#include "audio/stream_buffer.h"
#include "core/dynarray.h"
#include "frame/lock.h"
#include "platform/files.h"

// Voices: sound files spoken one after another. A voice keeps a table of
// samples (an id and a WAV or raw file) and a table of sequences (an id and a
// list of sample ids) and plays one sequence at a time through its own
// stream buffer. One voice thread for the whole process opens the next file
// of each voice's active sequence and reads it in parts, just fast enough to
// keep a quarter of a second queued, so long phrases cost little memory and
// can be cut off at once.

struct CVoiceSample {
    int32_t id = 0;
    char path[264] = {};
    // The format the caller gave; playback queues the file's bytes as they
    // are, in the output's format.
    uint32_t rate = 0;
    uint8_t bits = 0;
    int stereo = 0;
};

// Sample ids in speaking order; passed by value, each operation keeps its own copy.
using CSampleIdList = CDynArray<int32_t>;
CSampleIdList SampleIds(std::initializer_list<int32_t> ids);

struct CVoiceSequence {
    int32_t id = 0;
    CSampleIdList ids;
    int loop = 0;
    int active = 0;
    int32_t current = -1;   // next position to open; -1 from the start
};

class CVoice;

// What the voice thread keeps for one voice: the file it is reading.
struct CVoiceStreamEntry {
    plat::File file;
    CVoice* voice = nullptr;
    uint32_t size = 0;   // sample bytes in the file
    uint32_t read = 0;   // of them read so far
    void Close() {
        file.Close();
        size = read = 0;
    }
};

class CVoice {
public:
    // Held by the voice thread while it serves this voice; guards stopRequested.
    CLock voiceLock;
    // Held while files are read into the stream and while the output opens or stops.
    CLock streamLock;
    CStreamBuffer stream;
    int outputOpen = 0;
    CLock tableLock;
    int stopRequested = 0;
    CDynArray<CVoiceSample> samples;
    CDynArray<CVoiceSequence> sequences;

    CVoice();
    virtual ~CVoice();
    CVoice(const CVoice&) = delete;
    CVoice& operator=(const CVoice&) = delete;

    // The output's format; every operation below opens 11000 Hz, 8-bit mono
    // first when no output is open, and answers 0 (or does nothing) when
    // that fails.
    int OpenOutput(uint32_t rate, uint8_t bits, int stereo);

    // 0 for a missing path, one longer than 260 characters or an id in the table.
    int AddSample(const char* path, int32_t id, uint32_t rate, uint8_t bits, int stereo);
    int SetSample(const char* path, int32_t id, uint32_t rate, uint8_t bits, int stereo, int addIfMissing);
    int AddSequence(CSampleIdList list, int32_t id);
    // Replaces the list; unless keepState, the sequence stops being active.
    // It starts again from its first sample either way.
    int SetSequence(CSampleIdList list, int32_t id, int keepState, int addIfMissing);
    // Extends the active sequence, whatever its id; with none active,
    // redefines sequence id as exactly the list (not active).
    int AppendToSequence(CSampleIdList list, int32_t id);
    void ClearAll();

    // A sequence is active or the stream still has queued blocks.
    bool IsBusy();
    bool IsSequenceActive();
    // Starts the output (silence for a missing id) and the sequence.
    int PlaySequence(int32_t id, int loop);
    // Drops the file being read, the queue and every active sequence.
    void Stop();

    // The sequence of that id, or null (tests and the commentary; tableLock held).
    CVoiceSequence* FindSequence(int32_t id);
    CVoiceSample* FindSample(int32_t id);

    // The voice thread's visit (voiceLock held), and what it does when the
    // visit fails: this voice falls silent, the others go on.
    void Serve(CVoiceStreamEntry& entry);
    void Silence(CVoiceStreamEntry& entry);

protected:
    // Opens the default output when none is open; false when it cannot.
    bool EnsureOutput();

private:
    CVoiceSequence* ActiveSequence();
    void ChooseNextSample(CVoiceStreamEntry& entry);
    bool OpenSampleFile(const char* path, CVoiceStreamEntry& entry);

    CVoiceStreamEntry* entry_ = nullptr;
    // The voice thread holds an open file whose bytes are not all queued:
    // set with the sequence's last step (under tableLock), cleared only once
    // the last block is queued, so IsBusy never falls between the two.
    std::atomic<bool> fileInHand_{false};
};

// One pass of the voice thread over every voice; false once it is asked to stop.
bool VoiceStreamPass();
// Voices alive and whether the voice thread runs (tests).
int VoiceCount();
bool VoiceThreadRunning();
