#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "audio/wave_file.h"
#include "audio_fixture.h"

// Voices on the fake device: sample files in the data folder, and what the
// device plays kept as the 8-bit samples of an 11,000 Hz stream.
class VoiceTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The fake device runs at 22,000 Hz: two output frames per stream byte.
        SetAudioClockListener([this](uint32_t ms) {
            const std::vector<int16_t> out = fake->Render(ms * 22);
            for (size_t i = 0; i < out.size(); i += 2) heard.push_back(out[i]);
        });
    }

    // Writes a WAVE file of 8-bit mono samples at 11,000 Hz under the data folder.
    std::string PutWave(const std::string& relative, const std::vector<uint8_t>& bytes) {
        CWaveFormat f;
        std::vector<uint8_t> w = BuildWaveFile(f, bytes.data(), uint32_t(bytes.size()));
        const std::string host = data_ + "/" + relative;
        Put(host, std::string(w.begin(), w.end()));
        return host;
    }
    static std::vector<uint8_t> Ramp(size_t n, uint8_t from, uint8_t span) {
        std::vector<uint8_t> v(n);
        for (size_t i = 0; i < n; ++i) v[i] = uint8_t(from + i % span);
        return v;
    }

    // The stream bytes heard, one per pair of equal output frames, from the
    // first sound on; empty when the pairs disagree (not an 11,000 Hz stream).
    std::vector<uint8_t> HeardBytes() const {
        size_t i = 0;
        while (i < heard.size() && heard[i] == 0) ++i;
        std::vector<uint8_t> bytes;
        for (; i + 1 < heard.size(); i += 2) {
            if (heard[i] != heard[i + 1]) return {};
            bytes.push_back(uint8_t((heard[i] >> 8) + 128));
        }
        while (!bytes.empty() && bytes.back() == 0x80) bytes.pop_back();
        return bytes;
    }

    std::vector<int16_t> heard;   // left channel of the device, 22,000 Hz
};
