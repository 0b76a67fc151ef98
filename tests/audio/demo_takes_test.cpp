// The demo data's commentary takes: every take a phrase can name is there as
// an 11,000 Hz 8-bit mono WAVE file, and the commentator says them.
#include "audio/commentary.h"
#include "audio/sample_probe.h"
#include "frame/datafile.h"
#include "frame/packagemanager.h"
#include "phrase_table.h"
#include "platform/files.h"
#include "voice_fixture.h"

namespace {

// Checks that the file behind each take number a phrase can ask for exists and has the right
// format, then lets a commentator speak a few of them. The paths come from the phrase table, from
// fixed numbering patterns and from the two lists of player names. Check collects failing paths in
// one list, which a test inspects after its loops, so one run counts all the bad takes and names
// the first. The speaking tests queue phrases and then advance the audio clock by hand before they
// look at what was heard.
class DemoTakes : public VoiceTest {
protected:
    void SetUp() override {
        VoiceTest::SetUp();
        // Set after the base set-up, so that nothing done there can replace this root.
        plat::SetDataRoot("");   // the demo data
        // One directory stands for the whole set. A skip here keeps the test body from running,
        // but TearDown still runs.
        if (!plat::DirectoryExists("SFX\\COMENT\\UK\\Gla"))
            GTEST_SKIP() << "the demo data has no spoken takes (built without espeak-ng)";
    }
    void TearDown() override {
        PackageThreadExit();
        VoiceTest::TearDown();
    }
    // Missing or unusable takes, each with its path.
    std::vector<std::string> bad;
    void Check(const std::string& path) {
        CSampleFileInfo info;
        // The probe's result is tested first, so info is read only after a probe that succeeded.
        // At 11,000 bytes a second, 500 bytes are about 45 ms of sound.
        if (ProbeWaveFile(path.c_str(), &info) != 0 || info.rate != 11000 || info.bits != 8 || info.stereo != 0 ||
            info.dataSize < 500)
            bad.push_back(path);
    }
    // The format must hold exactly one unsigned conversion. Both ends of the range are included.
    void Check(const char* format, int first, int last) {
        for (int n = first; n <= last; ++n) {
            char path[96];
            std::snprintf(path, sizeof path, format, unsigned(n));
            Check(path);
        }
    }
};

TEST_F(DemoTakes, EveryTakeAPhraseCanNameIsThere) {
    for (const PhraseRow& r : kPhraseRows) Check(r.format, r.first, r.last);
    Check(UK "Pmd\\E_Pmd%u.wav", 1, 30);
    Check(UK "Fub\\E_Fub01.wav");
    Check(UK "Fua\\E_Fua%02u.wav", 1, 17);
    Check(UK "Fub\\E_Fub%02u.wav", 1, 25);
    Check(UK "Fuc\\E_Fuc%02u.wav", 1, 30);
    Check(UK "Fue\\E_fue%02u.wav", 1, 13);
    Check(UK "Fuf\\E_fuf%02u.wav", 1, 23);
    Check(UK "End\\E_end%02u.wav", 1, 13);
    // The grid gives 8 x 6 = 48 stems, "00" to "75", and each asks for 2 + 4 x 3 = 14 files.
    for (unsigned h = 0; h <= 7; ++h)
        for (unsigned a = 0; a <= 5; ++a) {
            char stem[16];
            std::snprintf(stem, sizeof stem, "%u%u", h, a);
            Check(std::string(UK "Sco\\E_sco") + stem + ".wav");
            Check(std::string(UK "Hlf\\E_hlf") + stem + ".wav");
            for (char letter : {'a', 'b', 'c', 'd'}) {
                for (const char* kind : {"Sco\\E_sco", "Lat\\E_lat", "Fll\\E_fll"})
                    Check(std::string(UK) + kind + stem + letter + ".wav");
            }
        }
    for (const char* stem : {"00", "55", "70"}) Check(std::string(UK "Hlf\\E_hlf") + stem + "a.wav");
    // The welcomes of the clubs 301 to 320, in four variants, and as visitors.
    for (unsigned team = 301; team <= 320; ++team) {
        for (unsigned v = 1; v <= 4; ++v) {
            char path[64];
            // Variant 1 of club 301 gives Bvl10301.wav.
            std::snprintf(path, sizeof path, UK "BienVe\\Bvl%u%04u.wav", v, team);
            Check(path);
        }
        char path[64];
        std::snprintf(path, sizeof path, UK "BienVe\\Bvv%04u.wav", team);
        Check(path);
    }
    // The message is built only when the check fails, so bad[0] is not read from an empty list.
    EXPECT_TRUE(bad.empty()) << bad.size() << " takes, the first " << bad[0];
}

TEST_F(DemoTakes, ThePlayersNamesAreListedAndSpoken) {
    CCommentary c;
    // These stop the test at once, since short lists would make the loops prove little and
    // g_porTakeList[0] below needs an entry.
    ASSERT_GE(g_jugTakeList.count, 300);
    ASSERT_GE(g_porTakeList.count, 20);
    for (int32_t id : g_jugTakeList) {
        char path[64];
        std::snprintf(path, sizeof path, UK "Jug\\JUG%05d.WAV", id);
        Check(path);
    }
    for (int32_t id : g_porTakeList) {
        char path[64];
        std::snprintf(path, sizeof path, UK "JugPorte\\POR%05d.WAV", id);
        Check(path);
    }
    EXPECT_TRUE(bad.empty()) << bad.size() << " takes, the first " << bad[0];
    c.SayPlayerName(g_porTakeList[0]);
    AdvanceAudioClock(3000);
    EXPECT_GT(HeardBytes().size(), 1000u);
}

TEST_F(DemoTakes, AWelcomeAndAGoalAreHeard) {
    CCommentary c;
    c.SayWelcome(301, 302, 301);
    ASSERT_EQ(c.PlayWelcome(), 1);
    c.SayGla240();
    c.SayScore(1, 0);
    EXPECT_EQ(c.FindSequence(10)->ids.count, 4);   // the goal and the score joined the welcome
    AdvanceAudioClock(15000);
    EXPECT_FALSE(c.IsBusy());
    // 33,000 bytes are three seconds of sound in the takes' own format.
    EXPECT_GT(HeardBytes().size(), 11000u * 3);
}

}  // namespace
