// The commentary object: random takes, the player-name take lists and their
// scan, the welcome, player names, and cutting a phrase off.
#include "audio/commentary.h"
#include "frame/match_random.h"
#include "frame/package.h"
#include "frame/packagemanager.h"
#include "voice_fixture.h"

namespace {

// Seeds whose first draw is 38 (the first take of every range) and 32767 (the last).
constexpr uint32_t kFirstTakeSeed = 0;
constexpr uint32_t kLastTakeSeed = 4028364353u;

// Tests here make their own CCommentary, because the constructor reads the take lists from the
// folders if they are not loaded yet. Files therefore have to be in place before the object is
// made.
class Commentary : public VoiceTest {
protected:
    void TearDown() override {
        PackageThreadExit();
        VoiceTest::TearDown();
    }
    static std::string SamplePath(CCommentary& c, int32_t id) {
        CLockGuard g(&c.tableLock);
        CVoiceSample* s = c.FindSample(id);
        return s ? s->path : "";
    }
    static std::vector<int32_t> Ids(CCommentary& c, int32_t sequence) {
        CLockGuard g(&c.tableLock);
        CVoiceSequence* s = c.FindSequence(sequence);
        // {-1} marks an id without a sequence, as opposed to an empty sequence.
        return s ? std::vector<int32_t>(s->ids.begin(), s->ids.end()) : std::vector<int32_t>{-1};
    }
    // Sorting keeps the checks independent of the order in which the scan found the takes.
    static std::vector<int32_t> Sorted(const CDynArray<int32_t>& l) {
        std::vector<int32_t> v(l.begin(), l.end());
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(Commentary, RandomInRange) {
    SetMatchRandomSeed(kFirstTakeSeed);
    EXPECT_EQ(RandomInRange(1, 12), 1);
    SetMatchRandomSeed(kLastTakeSeed);
    EXPECT_EQ(RandomInRange(1, 12), 12);
    SetMatchRandomSeed(kLastTakeSeed);
    // 97 to 100 are the character codes of 'a' to 'd', which is how a take letter is drawn.
    EXPECT_EQ(RandomInRange(97, 100), 'd');
    SetMatchRandomSeed(7);
    int low = 99, high = 0, ones = 0, letters[4] = {};
    // Over 20000 draws, a fair 0 or 1 gives about 10000 ones and each of four letters comes about
    // 5000 times. The margins of 400 and 350 are more than five standard deviations, and the fixed
    // seed makes every run the same.
    for (int i = 0; i < 20000; ++i) {
        const int v = RandomInRange(1, 12);
        low = std::min(low, v);
        high = std::max(high, v);
        ones += RandomInRange(0, 1);
        const int c = RandomInRange(97, 100);
        ASSERT_GE(c, 'a');
        ASSERT_LE(c, 'd');
        ++letters[c - 'a'];
        // Ranges of 32768 and more draw in steps of 2 ** 8.
        const int wide = RandomInRange(0, 99999);
        ASSERT_GE(wide, 0);
        ASSERT_LE(wide, 99999);
    }
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 12);
    EXPECT_NEAR(ones, 10000, 400);
    for (int n : letters) EXPECT_NEAR(n, 5000, 350);
    SetMatchRandomSeed(kLastTakeSeed);
    // Even the last draw stops one short of the upper end in a range this wide.
    EXPECT_EQ(RandomInRange(0, 65535), 65534);
}

TEST_F(Commentary, TakeNamesFitTheirPattern) {
    // A name fits only if the pattern would write exactly that name for some number, letter case
    // aside. "X%d" writes 12 as X12, so X012 fails, and "X%5d" pads with spaces, so X00012 fails.
    // JUG-1234 has the right width but a minus sign, and a pattern without a conversion has no
    // number to give. Each failure is -1.
    const struct {
        const char* pattern;
        const char* name;
        int number;
    } cases[] = {
        {"JUG%05d.WAV", "JUG01234.WAV", 1234},
        {"JUG%05d.WAV", "jug01234.wav", 1234},
        {"JUG%05d.WAV", "Jug00007.Wav", 7},
        {"POR%05d.WAV", "POR00000.WAV", 0},
        {"JUG%05d.WAV", "JUG1234.WAV", -1},     // four digits
        {"JUG%05d.WAV", "JUG012345.WAV", -1},   // six
        {"JUG%05d.WAV", "JUG01234.WAVE", -1},
        {"JUG%05d.WAV", "JUG01234.WA", -1},
        {"JUG%05d.WAV", "JUG01234", -1},
        {"JUG%05d.WAV", "POR01234.WAV", -1},
        {"JUG%05d.WAV", "JUG-1234.WAV", -1},
        {"JUG%05d.WAV", "JUG", -1},
        {"JUG%05d.WAV", "", -1},
        {"E_gla%02u.wav", "E_GLA07.WAV", 7},
        {"no conversion", "no conversion", -1},
        {"X%d", "X12", 12},
        {"X%d", "X0", 0},
        {"X%d", "X012", -1},   // a name the pattern never writes
        {"X%5d", "X00012", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchTakeName(c.pattern, c.name), c.number) << c.name;
}

TEST_F(Commentary, TheTakeScanReadsMixedCaseNamesLooseAndPacked) {
    // The folders are written here as Jug and JUGPORTE, and the package below uses JUG, so the
    // scan has to ignore case in folder names as well as in file names.
    const std::string jug = data_ + "/SFX/COMENT/UK/Jug/", por = data_ + "/SFX/COMENT/UK/JUGPORTE/";
    for (const char* n : {"JUG00012.WAV", "jug00345.wav", "Jug01000.Wav", "JUG123.WAV", "JUG0001x.WAV", "readme.txt",
                          "POR00099.WAV"})
        Put(jug + n, "x");
    std::filesystem::create_directories(jug + "JUG00055.WAV");   // a folder, not a take
    for (const char* n : {"por00099.wav", "POR00012.WAV"}) Put(por + n, "x");
    {
        // The package is closed before the scan starts. Take 777 exists only inside it, so finding
        // 777 shows that packed files are read along with loose ones.
        CPackageFile pkg;
        ASSERT_TRUE(pkg.OpenHost((data_ + "/SFX.PKF").c_str(), CPackageFile::kRead | CPackageFile::kWrite | CPackageFile::kCreate,
                                 false));
        ASSERT_TRUE(pkg.Write("SFX\\COMENT\\UK\\JUG\\JUG00777.WAV", "x", 1, 0, 0, false));
        ASSERT_TRUE(pkg.Write("SFX\\COMENT\\UK\\JUG\\OTHER.WAV", "x", 1, 0, 0, false));
        pkg.Close(false);
        PackageThreadExit();
    }
    LoadCommentaryLists();
    // Three loose takes and the packed one. The short number, the letter in the number, the text
    // file, the POR name in the Jug folder and the directory are all left out.
    EXPECT_EQ(Sorted(g_jugTakeList), (std::vector<int32_t>{12, 345, 777, 1000}));
    EXPECT_EQ(Sorted(g_porTakeList), (std::vector<int32_t>{12, 99}));
    // Scanned once: a take added later is known after the lists are freed.
    Put(jug + "JUG00444.WAV", "x");
    // The lists are already loaded, so this constructor does not scan and 444 stays unknown. After
    // FreeCommentaryLists the next constructor scans again and finds it.
    CCommentary c;
    EXPECT_FALSE(IsInCommentaryList(g_jugTakeList, 444));
    FreeCommentaryLists();
    EXPECT_TRUE(g_jugTakeList.IsEmpty());
    CCommentary d;
    EXPECT_TRUE(IsInCommentaryList(g_jugTakeList, 444));
    EXPECT_TRUE(IsInCommentaryList(g_porTakeList, 99));
}

TEST_F(Commentary, MissingFoldersLeaveTheListsEmpty) {
    CCommentary c;
    // Loaded means that the scan has been done, not that it found something, so missing folders
    // still count.
    EXPECT_TRUE(CommentaryListsLoaded());
    EXPECT_TRUE(g_jugTakeList.IsEmpty());
    EXPECT_TRUE(g_porTakeList.IsEmpty());
    c.SayPlayerName(12);
    EXPECT_EQ(SamplePath(c, 290), "");
}

TEST_F(Commentary, TheConstructorDefinesEveryPhraseSequence) {
    CCommentary c;
    EXPECT_EQ(c.enabled, 1);
    // Sequence ids run from 0 to 2201; 2202 is the first one without a sequence.
    EXPECT_EQ(c.sequences.count, 2202);
    EXPECT_EQ(Ids(c, 0), std::vector<int32_t>{});
    EXPECT_EQ(Ids(c, 2201), std::vector<int32_t>{});
    EXPECT_EQ(Ids(c, 2202), std::vector<int32_t>{-1});
}

TEST_F(Commentary, PlayerNamesFromTheJugListFirst) {
    // Number 12 has a take in both folders and 99 only in the second, which shows the order of the
    // search.
    Put(data_ + "/SFX/COMENT/UK/Jug/JUG00012.WAV", "x");
    Put(data_ + "/SFX/COMENT/UK/JugPorte/POR00012.WAV", "x");
    Put(data_ + "/SFX/COMENT/UK/JugPorte/POR00099.WAV", "x");
    CCommentary c;
    c.SayPlayerName(12);
    EXPECT_EQ(SamplePath(c, 290), "SFX\\COMENT\\UK\\Jug\\JUG00012.WAV");
    EXPECT_EQ(Ids(c, 290), std::vector<int32_t>{290});
    EXPECT_TRUE(c.IsSequenceActive());
    EXPECT_EQ(c.stopRequested, 1);   // spoken cutting off what was left
    // Only while silent.
    c.SayPlayerName(99);
    // The first name is still being spoken, so sample 290 keeps its path.
    EXPECT_EQ(SamplePath(c, 290), "SFX\\COMENT\\UK\\Jug\\JUG00012.WAV");
    c.Stop();
    c.SayPlayerName(99);
    EXPECT_EQ(SamplePath(c, 290), "SFX\\COMENT\\UK\\JugPorte\\POR00099.WAV");
    c.Stop();
    c.SayPlayerName(5);   // no take: nothing
    // The unknown number leaves the previous definition of sample 290 alone; the inactive sequence
    // shows that the old name is not repeated.
    EXPECT_EQ(SamplePath(c, 290), "SFX\\COMENT\\UK\\JugPorte\\POR00099.WAV");
    EXPECT_FALSE(c.IsSequenceActive());
}

TEST_F(Commentary, WelcomeTakes) {
    // Writes Bvl10301.wav to Bvl40301.wav: a take digit, then the club in four digits.
    for (int v = 1; v <= 4; ++v) Put(data_ + "/SFX/COMENT/UK/BienVe/Bvl" + std::to_string(v) + "0301.wav", "x");
    for (const char* n : {"Bvl1234.wav", "BVV0302.WAV", "Bvv0301.wav", "Bvl0330.wav", "bvl40320.WAV", "Bvl0321.wav"})
        Put(data_ + "/SFX/COMENT/UK/BienVe/" + n, "x");
    // Clubs 301 and 320 get a name with a take digit, 1 on the first draw and 4 on the last, while
    // 321, 330 and 1234 get the club number alone. The visitors' name is Bvv and their number. A
    // venue other than the home club, or a missing take on either side, leaves the whole welcome
    // out.
    const struct {
        uint16_t home, away, venue;
        uint32_t seed;
        const char *homeTake, *awayTake;
    } cases[] = {
        {301, 302, 301, kFirstTakeSeed, "Bvl10301.wav", "Bvv0302.wav"},
        {301, 302, 301, kLastTakeSeed, "Bvl40301.wav", "Bvv0302.wav"},
        {1234, 301, 1234, kFirstTakeSeed, "Bvl1234.wav", "Bvv0301.wav"},
        {330, 301, 330, kFirstTakeSeed, "Bvl0330.wav", "Bvv0301.wav"},
        {320, 301, 320, kLastTakeSeed, "Bvl40320.wav", "Bvv0301.wav"},
        {321, 301, 321, kLastTakeSeed, "Bvl0321.wav", "Bvv0301.wav"},
        {301, 302, 9956, kFirstTakeSeed, nullptr, nullptr},   // a neutral ground
        {1234, 303, 1234, kFirstTakeSeed, nullptr, nullptr},  // no take of the visitors
        {303, 302, 303, kFirstTakeSeed, nullptr, nullptr},    // none of the home side
    };
    for (const auto& t : cases) {
        // A new object for each case, so no path in 2001 or 2002 is left over from the case
        // before.
        CCommentary c;
        SetMatchRandomSeed(t.seed);
        c.SayWelcome(t.home, t.away, t.venue);
        EXPECT_EQ(GetMatchRandomSeed(), t.seed);
        if (!t.homeTake) {
            EXPECT_EQ(Ids(c, 10), std::vector<int32_t>{}) << t.home << "-" << t.away;
            EXPECT_EQ(SamplePath(c, 2001), "");
            continue;
        }
        // The path is compared as the phrase writes it, not as the file is spelt: BVV0302.WAV is
        // expected as Bvv0302.wav.
        EXPECT_EQ(SamplePath(c, 2001), std::string("SFX\\COMENT\\UK\\BienVe\\") + t.homeTake);
        EXPECT_EQ(SamplePath(c, 2002), std::string("SFX\\COMENT\\UK\\BienVe\\") + t.awayTake);
        EXPECT_EQ(Ids(c, 10), (std::vector<int32_t>{2001, 2002}));
        EXPECT_FALSE(c.IsSequenceActive());   // prepared, not spoken
    }
}

TEST_F(Commentary, TheWelcomeIsSpokenOnce) {
    const auto home = Ramp(2000, 1, 60), away = Ramp(1500, 100, 60);
    PutWave("SFX/COMENT/UK/BienVe/Bvl1234.wav", home);
    PutWave("SFX/COMENT/UK/BienVe/Bvv0302.wav", away);
    CCommentary c;
    c.SayWelcome(1234, 302, 1234);
    // Whichever of the driver and the first kick-off comes first speaks it.
    EXPECT_EQ(c.PlayWelcome(), 1);
    EXPECT_TRUE(c.IsSequenceActive());
    EXPECT_EQ(c.PlayWelcome(), 0);
    AdvanceAudioClock(2000);
    // The clock has moved on since the welcome began, and a further call still must not speak it
    // again.
    EXPECT_EQ(c.PlayWelcome(), 0);
    std::vector<uint8_t> both = home;
    both.insert(both.end(), away.begin(), away.end());
    EXPECT_EQ(HeardBytes(), both);
    // Switched off, nothing is spoken and the welcome stays due.
    CCommentary d;
    // No SayWelcome was called for this object, yet the last call returns 1: the result tells that
    // the welcome was still due, not that takes were prepared.
    d.enabled = 0;
    EXPECT_EQ(d.PlayWelcome(), 0);
    d.enabled = 1;
    EXPECT_EQ(d.PlayWelcome(), 1);
}

TEST_F(Commentary, SpeakWithInterruptCutsThePhrase) {
    const auto a = Ramp(20000, 1, 60), b = Ramp(3000, 150, 60);
    PutWave("SFX/a.wav", a);
    PutWave("SFX/b.wav", b);
    CCommentary c;
    c.SetSample("SFX\\a.wav", 1, 11000, 8, 0, 1);
    c.SetSample("SFX\\b.wav", 2, 11000, 8, 0, 1);
    c.SetSequence(SampleIds({1}), 100, 0, 1);
    c.SetSequence(SampleIds({2}), 101, 0, 1);
    c.Speak(100, 0);
    // Lets part of the first phrase out before it is cut.
    AdvanceAudioClock(500);
    c.Speak(101, 1);
    EXPECT_EQ(c.stopRequested, 1);
    // The blocks waiting in the stream are dropped at once, so the second phrase does not have to
    // wait behind them.
    EXPECT_EQ(c.stream.GetQueuedBlockCount(), 0);
    EXPECT_EQ(c.stream.playing, 1);   // the output keeps running
    AdvanceAudioClock(2000);
    const auto bytes = HeardBytes();
    // A stops partway, B follows whole.
    ASSERT_GT(bytes.size(), b.size());
    // The total includes the 3000 bytes of B and is still below A's 20000, so fewer than 17000
    // bytes of A were heard.
    EXPECT_LT(bytes.size(), a.size());
    EXPECT_TRUE(std::equal(b.begin(), b.end(), bytes.end() - std::ptrdiff_t(b.size())));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 2000, a.begin()));
}

TEST_F(Commentary, SwitchedOffItSaysNothing) {
    // With the take in place, silence can come only from the switch and not from a missing file.
    Put(data_ + "/SFX/COMENT/UK/Spa/E_Spa01.wav", "x");
    CCommentary c;
    c.enabled = 0;
    c.SaySpa();
    c.SayScore(1, 0);
    c.SayEnd(1, 0);
    c.SayFu70(true, 3);
    c.Speak(30, 1);
    // No sample is even defined, and the interrupting Speak requests no stop.
    EXPECT_EQ(c.samples.count, 0);
    EXPECT_FALSE(c.IsBusy());
    EXPECT_EQ(c.stopRequested, 0);
}

TEST_F(Commentary, WithoutSoundPhrasesDoNothing) {
    // Sound goes before the object is made, and the constructor then defines no sequences at all,
    // against 2202 with sound.
    ShutdownDirectSound();
    CCommentary c;
    EXPECT_EQ(c.sequences.count, 0);
    SetMatchRandomSeed(5);
    c.SayGla240();
    c.SayScore(1, 1);
    c.SayWelcome(301, 302, 301);
    EXPECT_EQ(c.PlayWelcome(), 0);
    EXPECT_EQ(GetMatchRandomSeed(), 5u);
}

}  // namespace
