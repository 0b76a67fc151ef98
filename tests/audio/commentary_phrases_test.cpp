// The phrases by match event: each one's takes, sample, sequence and way of
// being spoken; fouls, scores, minutes and the end of the match.
#include <functional>

#include "audio/commentary.h"
#include "frame/match_random.h"
#include "phrase_table.h"
#include "voice_fixture.h"

namespace {

// Draw 38 is low enough to give the first take of every range tested here and 32767 gives the
// last, so the two seeds reach both ends. For takes 1 to 17 they pick 1 and 17.
constexpr uint32_t kFirstTakeSeed = 0;            // first draw 38
constexpr uint32_t kLastTakeSeed = 4028364353u;   // first draw 32767

// Seeds far apart (neighbouring seeds draw nearly the same first number).
uint32_t Spread(uint32_t i) { return i * 0x9E3779B9u; }

constexpr int32_t kOther = 2100;   // a sequence being spoken when the phrase comes

// Gives each test a fresh CCommentary and reads its sample and sequence tables directly. A test
// normally calls Quiet or Busy to set the starting state, then Call to run the phrase with a known
// seed, and then compares paths and ids.
class Phrases : public VoiceTest {
protected:
    void SetUp() override {
        VoiceTest::SetUp();
        c = std::make_unique<CCommentary>();
    }
    void TearDown() override {
        // The commentary goes before the base tears down the audio, the reverse of SetUp.
        c.reset();
        VoiceTest::TearDown();
    }
    std::string Path(int32_t id) {
        CLockGuard g(&c->tableLock);
        CVoiceSample* s = c->FindSample(id);
        // The path is copied into the returned string before the guard lets go of the lock, so the
        // caller holds nothing that points into the table. An unknown id gives an empty string.
        return s ? s->path : "";
    }
    std::vector<int32_t> Ids(int32_t sequence) {
        CLockGuard g(&c->tableLock);
        CVoiceSequence* s = c->FindSequence(sequence);
        // {-1} means there is no such sequence, while an empty list means the sequence exists but
        // holds nothing. The checks depend on that difference.
        return s ? std::vector<int32_t>(s->ids.begin(), s->ids.end()) : std::vector<int32_t>{-1};
    }
    bool Active(int32_t sequence) {
        CLockGuard g(&c->tableLock);
        CVoiceSequence* s = c->FindSequence(sequence);
        return s && s->active;
    }
    // Silent, nothing queued, no stop pending, every sequence empty again.
    void Quiet() {
        c->Stop();
        // Cleared after Stop, so a 1 found later was set by the phrase under test.
        c->stopRequested = 0;
        CLockGuard g(&c->tableLock);
        for (CVoiceSequence& s : c->sequences) {
            s.ids.Free();
            s.active = 0;
        }
    }
    // Something else is being said.
    void Busy() {
        Quiet();
        // The sequence being spoken has no ids of its own, so whatever Ids(kOther) shows
        // afterwards was added by the phrase under test.
        c->SetSequence(SampleIds({}), kOther, 0, 1);
        c->PlaySequence(kOther, 0);
    }
    // Calls the phrase with the seed and checks it comes back unchanged.
    void Call(const std::function<void(CCommentary&)>& phrase, uint32_t seed) {
        // Drawing a number moves the match's random seed on, so a phrase has to put it back.
        // Setting it before each call also makes the chosen take depend on this seed alone.
        SetMatchRandomSeed(seed);
        phrase(*c);
        EXPECT_EQ(GetMatchRandomSeed(), seed);
    }
    static std::string Take(const char* format, int n) {
        char b[96];
        // A format without a conversion ignores the number, so rows with a single fixed take can
        // use the same helper.
        std::snprintf(b, sizeof b, format, unsigned(n));
        return b;
    }
    // The take of the path among first..last of the format; 0 when none.
    static int TakeOf(const char* format, int first, int last, const std::string& path) {
        // Writes out each candidate name and compares it, so the format's zero padding and letter
        // case are checked too. Callers start from take 1, which leaves 0 free to mean no match.
        for (int n = first; n <= last; ++n)
            if (Take(format, n) == path) return n;
        return 0;
    }
    static std::vector<std::string> Letters(const std::string& stem) {
        return {stem + "a.wav", stem + "b.wav", stem + "c.wav", stem + "d.wav"};
    }
    static bool In(const std::string& s, const std::vector<std::string>& set) {
        return std::find(set.begin(), set.end(), s) != set.end();
    }
    std::unique_ptr<CCommentary> c;
};


TEST_F(Phrases, EveryPhraseTakesSampleSequenceAndMode) {
    for (const PhraseRow& r : kPhraseRows) {
        SCOPED_TRACE(r.name);
        // Silent: the first and the last take of the range, in the phrase's own sequence.
        for (const auto& [seed, take] : {std::pair{kFirstTakeSeed, r.first}, std::pair{kLastTakeSeed, r.last}}) {
            Quiet();
            Call(r.say, seed);
            EXPECT_EQ(Path(r.sample), Take(r.format, take));
            EXPECT_EQ(Ids(r.sequence), std::vector<int32_t>{r.sample});
            EXPECT_TRUE(Active(r.sequence));
            // Only the interrupting phrases cut off what is left.
            EXPECT_EQ(c->stopRequested, r.mode == kSI ? 1 : 0);
        }
        // While something else is said: queued phrases join it, the silent ones keep quiet.
        Busy();
        // The marker sits on the sample the phrase would define. A phrase that must keep quiet has
        // to leave it there, and a queued one has to replace it with its take.
        c->SetSample("marker", r.sample, 11000, 8, 0, 1);
        Call(r.say, kFirstTakeSeed);
        EXPECT_TRUE(Active(kOther));
        if (r.mode == kQ) {
            EXPECT_EQ(Path(r.sample), Take(r.format, r.first));
            EXPECT_EQ(Ids(kOther), std::vector<int32_t>{r.sample});
        } else {
            EXPECT_EQ(Path(r.sample), "marker");
            EXPECT_EQ(Ids(kOther), std::vector<int32_t>{});
        }
        // A queued phrase goes into the sequence already being spoken, so its own stays empty as
        // Quiet left it.
        EXPECT_EQ(Ids(r.sequence), std::vector<int32_t>{});
    }
}

TEST_F(Phrases, TheTwoNameFormsOfTheWideShots) {
    // Looks for a seed whose first draw from 1 to 30 is 5. The draw itself moves the seed on, so
    // the loop variable keeps the starting value for Call to set again.
    uint32_t seed = 0;
    for (;; ++seed) {
        SetMatchRandomSeed(seed);
        if (RandomInRange(1, 30) == 5) break;
    }
    Quiet();
    Call(&CCommentary::SayPmd790, seed);
    // The two phrases write the same take number differently, one as a bare 5 and the other as 05.
    // Only a take below 10 shows this.
    EXPECT_EQ(Path(790), UK "Pmd\\E_Pmd5.wav");
    Quiet();
    Call(&CCommentary::SayPmd840, seed);
    EXPECT_EQ(Path(840), UK "Pmd\\E_pmd05.wav");
}

TEST_F(Phrases, Fouls) {
    // In these cases a true first argument takes the foul from Fub, and false takes it from Fua,
    // or from Fuc for 130. The second argument picks the card: 1 and 2 add a Fue take, 3 and 4 a
    // Fuf take, and 0 and 5 none.
    const struct {
        const char* what;
        std::function<void(CCommentary&)> say;
        int32_t s;
        const char* foul;
        int first, last;
        const char* card;   // null: no card take
        int cardLast;
    } cases[] = {
        {"70 in range", [](CCommentary& c) { c.SayFu70(true, 0); }, 70, UK "Fub\\E_Fub01.wav", 1, 1, nullptr, 0},
        {"70 yellow", [](CCommentary& c) { c.SayFu70(false, 1); }, 70, UK "Fua\\E_Fua%02u.wav", 1, 17, UK "Fue\\E_fue%02u.wav", 13},
        {"100 second yellow", [](CCommentary& c) { c.SayFu100(true, 2); }, 100, UK "Fub\\E_Fub%02u.wav", 1, 25, UK "Fue\\E_fue%02u.wav", 13},
        {"100 red", [](CCommentary& c) { c.SayFu100(false, 3); }, 100, UK "Fua\\E_Fua%02u.wav", 1, 17, UK "Fuf\\E_fuf%02u.wav", 23},
        {"130 kind 4", [](CCommentary& c) { c.SayFu130(false, 4); }, 130, UK "Fuc\\E_Fuc%02u.wav", 1, 30, UK "Fuf\\E_fuf%02u.wav", 23},
        {"130 in range", [](CCommentary& c) { c.SayFu130(true, 0); }, 130, UK "Fub\\E_Fub%02u.wav", 1, 25, nullptr, 0},
        {"130 kind 5", [](CCommentary& c) { c.SayFu130(true, 5); }, 130, UK "Fub\\E_Fub%02u.wav", 1, 25, nullptr, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        for (uint32_t seed : {kFirstTakeSeed, kLastTakeSeed, 77u}) {
            Quiet();
            Call(t.say, seed);
            EXPECT_NE(TakeOf(t.foul, t.first, t.last, Path(t.s)), 0) << Path(t.s);
            // The card's sample id follows from the foul's: 10 more for a Fue take and 20 more for
            // a Fuf take. A yellow on 100 is sample 110 and a red is 120. Without a card the value
            // is not used.
            const int32_t card = t.card && std::string(t.card).find("Fue") != std::string::npos ? t.s + 10 : t.s + 20;
            if (t.card) {
                EXPECT_NE(TakeOf(t.card, 1, t.cardLast, Path(card)), 0) << Path(card);
                // Foul and card share one sequence, foul first, so they are spoken in that order.
                EXPECT_EQ(Ids(t.s), (std::vector<int32_t>{t.s, card}));
            } else {
                EXPECT_EQ(Ids(t.s), std::vector<int32_t>{t.s});
            }
            EXPECT_TRUE(Active(t.s));
            // A foul starts only in silence and does not ask for what is left to be cut off.
            EXPECT_EQ(c->stopRequested, 0);
        }
        // Only while silent.
        Busy();
        t.say(*c);
        EXPECT_EQ(Ids(kOther), std::vector<int32_t>{});
    }
    Quiet();
    // The loop above accepts any take in the range; this pins the upper end, where the last draw
    // must give 17.
    SetMatchRandomSeed(kLastTakeSeed);
    c->SayFu70(false, 2);
    EXPECT_EQ(Path(70), UK "Fua\\E_Fua17.wav");
}

TEST_F(Phrases, TheScore) {
    // The cases lie on both sides of the limit: 7-5 still has takes, while 8-0 and 2-6 have none.
    const struct {
        unsigned home, away;
        const char* stem;   // null: no take
    } cases[] = {{2, 1, UK "Sco\\E_sco21"}, {7, 5, UK "Sco\\E_sco75"}, {0, 0, UK "Sco\\E_sco00"},
                 {8, 0, nullptr},          {2, 6, nullptr}};
    for (const auto& t : cases) {
        SCOPED_TRACE(std::to_string(t.home) + "-" + std::to_string(t.away));
        for (uint32_t seed : {kFirstTakeSeed, kLastTakeSeed, 3u, 11u}) {
            Quiet();
            // Shows whether sample 270 was redefined; for a score without a take the marker must
            // survive.
            c->SetSample("marker", 270, 11000, 8, 0, 1);
            Call([&](CCommentary& x) { x.SayScore(t.home, t.away); }, seed);
            if (!t.stem) {
                EXPECT_EQ(Path(270), "marker");
                EXPECT_EQ(Ids(30), std::vector<int32_t>{});   // redefined empty: nothing said
                continue;
            }
            // A score has five forms, the four letters and the plain name.
            std::vector<std::string> takes = Letters(t.stem);
            takes.push_back(std::string(t.stem) + ".wav");
            EXPECT_TRUE(In(Path(270), takes)) << Path(270);
            EXPECT_EQ(Ids(30), std::vector<int32_t>{270});
            EXPECT_TRUE(Active(30));
        }
    }
    // v = 0 is the form without a letter, 1 to 4 the letters a to d.
    Quiet();
    Call([](CCommentary& x) { x.SayScore(2, 1); }, kFirstTakeSeed);
    EXPECT_EQ(Path(270), UK "Sco\\E_sco21.wav");
    Quiet();
    Call([](CCommentary& x) { x.SayScore(2, 1); }, kLastTakeSeed);
    EXPECT_EQ(Path(270), UK "Sco\\E_sco21d.wav");
    // Queued after what is being said.
    Busy();
    c->SayScore(1, 0);
    EXPECT_EQ(Ids(kOther), std::vector<int32_t>{270});
}

TEST_F(Phrases, HalfTimeAndTheStateOfTheScore) {
    // Minute 45 uses sample 780 and the Hlf takes, the quarter hours 15, 30, 60 and 75 use sample
    // 785 and the Lat takes. The half-time forms differ by score: 0-0, 5-5 and 7-0 have two, 2-1
    // has one.
    const struct {
        int minute;
        unsigned home, away;
        int32_t sample;
        std::vector<std::string> takes;   // empty: no take
    } cases[] = {
        {45, 0, 0, 780, {UK "Hlf\\E_hlf00a.wav", UK "Hlf\\E_hlf00.wav"}},
        {45, 5, 5, 780, {UK "Hlf\\E_hlf55a.wav", UK "Hlf\\E_hlf55.wav"}},
        {45, 7, 0, 780, {UK "Hlf\\E_hlf70a.wav", UK "Hlf\\E_hlf70.wav"}},
        {45, 2, 1, 780, {UK "Hlf\\E_hlf21.wav"}},
        {45, 8, 0, 780, {}},
        {45, 2, 6, 780, {}},
        {15, 2, 1, 785, Letters(UK "Lat\\E_lat21")},
        {30, 0, 0, 785, Letters(UK "Lat\\E_lat00")},
        {60, 7, 5, 785, Letters(UK "Lat\\E_lat75")},
        {75, 8, 0, 785, {}},
        {75, 2, 6, 785, {}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::to_string(t.minute) + ": " + std::to_string(t.home) + "-" + std::to_string(t.away));
        std::set<std::string> said;
        // One seed shows one take only, so forty spread seeds are tried and the distinct paths
        // collected. A score without takes collects nothing, and the size check after the loop
        // then compares 0 with 0.
        for (uint32_t i = 0; i < 40; ++i) {
            const uint32_t seed = Spread(i);
            Quiet();
            c->SetSample("marker", t.sample, 11000, 8, 0, 1);
            Call([&](CCommentary& x) { x.SayMinute(t.minute, t.home, t.away); }, seed);
            // Spoken cutting off what was left, even with nothing to say.
            EXPECT_EQ(c->stopRequested, 1);
            EXPECT_TRUE(Active(t.sample));
            if (t.takes.empty()) {
                EXPECT_EQ(Ids(t.sample), std::vector<int32_t>{});
                EXPECT_EQ(Path(t.sample), "marker");
                continue;
            }
            EXPECT_EQ(Ids(t.sample), std::vector<int32_t>{t.sample});
            EXPECT_TRUE(In(Path(t.sample), t.takes)) << Path(t.sample);
            said.insert(Path(t.sample));
        }
        EXPECT_EQ(said.size(), t.takes.size());   // every form is reached
        // Only while silent.
        Busy();
        c->SayMinute(t.minute, t.home, t.away);
        // Quiet cleared the sequence inside Busy, so it would be active only if the phrase had
        // started it.
        EXPECT_FALSE(Active(t.sample));
    }
    // The key that shows the score says the same as the quarter hours.
    Quiet();
    Call([](CCommentary& x) { x.SayLat(3, 2); }, kLastTakeSeed);
    EXPECT_EQ(Path(785), UK "Lat\\E_lat32d.wav");
    // Other minutes say nothing.
    Quiet();
    c->SayMinute(50, 1, 0);
    EXPECT_FALSE(c->IsSequenceActive());
    // This differs from a quarter hour whose score has no take: there the stop is still requested,
    // here nothing is touched.
    EXPECT_EQ(c->stopRequested, 0);
}

TEST_F(Phrases, TheEndOfTheMatch) {
    const std::vector<std::string> drawEnds = {UK "End\\E_end10.wav", UK "End\\E_end11.wav", UK "End\\E_end12.wav",
                                               UK "End\\E_end13.wav"};
    // TakeOf gives 0 for no match, so this is true only for End takes 1 to 9.
    auto winEnd = [](const std::string& p) { return TakeOf(UK "End\\E_end%02u.wav", 1, 9, p) != 0; };
    std::set<std::string> goallessDraw;
    for (uint32_t i = 0; i < 40; ++i) {
        const uint32_t seed = Spread(i);
        SCOPED_TRACE(seed);
        // 0-0: an End take 10 to 13, or the final score with a letter.
        Quiet();
        Call([](CCommentary& x) { x.SayEnd(0, 0); }, seed);
        // Both kinds of ending use sample 1000 here, so the sequence has one id whichever is
        // drawn.
        EXPECT_EQ(Ids(20), std::vector<int32_t>{1000});
        EXPECT_TRUE(In(Path(1000), drawEnds) || In(Path(1000), Letters(UK "Fll\\E_fll00"))) << Path(1000);
        goallessDraw.insert(Path(1000));
        EXPECT_EQ(c->stopRequested, 1);
        // 6-6: always an End take 10 to 13.
        Quiet();
        Call([](CCommentary& x) { x.SayEnd(6, 6); }, seed);
        EXPECT_TRUE(In(Path(1000), drawEnds)) << Path(1000);
        // 2-1: an End take 1 to 9, then the final score.
        Quiet();
        Call([](CCommentary& x) { x.SayEnd(2, 1); }, seed);
        // Sample 1000 holds the End take and 1001 the final score, spoken in that order.
        EXPECT_EQ(Ids(20), (std::vector<int32_t>{1000, 1001}));
        EXPECT_TRUE(winEnd(Path(1000))) << Path(1000);
        EXPECT_TRUE(In(Path(1001), Letters(UK "Fll\\E_fll21"))) << Path(1001);
        // 9-1, 8-0 and 2-6: only the End take.
        for (auto [h, a] : {std::pair{9u, 1u}, std::pair{8u, 0u}, std::pair{2u, 6u}}) {
            Quiet();
            // Sample 1001 would carry the final score, so an untouched marker proves that none was
            // prepared.
            c->SetSample("marker", 1001, 11000, 8, 0, 1);
            Call([&](CCommentary& x) { x.SayEnd(h, a); }, seed);
            EXPECT_EQ(Ids(20), std::vector<int32_t>{1000});
            EXPECT_TRUE(winEnd(Path(1000))) << Path(1000);
            EXPECT_EQ(Path(1001), "marker");
        }
    }
    // Eight paths are possible, four End takes and four letters. Six different ones cannot come
    // from one kind alone, so both kinds were drawn.
    EXPECT_GE(goallessDraw.size(), 6u);
    Busy();
    c->SayEnd(2, 1);
    EXPECT_FALSE(Active(20));
}

TEST_F(Phrases, AMissingTakeIsSkippedAndTheRestIsSaid) {
    const auto corner = Ramp(2500, 1, 60), offside = Ramp(1800, 150, 60);
    PutWave("SFX/COMENT/UK/Spa/E_Spa01.wav", corner);
    PutWave("SFX/COMENT/UK/Ofs/E_ofs01.wav", offside);
    // The first-take seed makes the phrases ask for the 01 files, the ones written above.
    SetMatchRandomSeed(kFirstTakeSeed);
    // The clock does not move between the three calls, so the second and third find the first
    // still being said and join its sequence, 30.
    c->SaySpa();
    c->SayGla240();   // E_gla01.wav is not there
    c->SayOfs();
    EXPECT_EQ(Ids(30), (std::vector<int32_t>{40, 240, 60}));
    AdvanceAudioClock(2500);
    std::vector<uint8_t> both = corner;
    both.insert(both.end(), offside.begin(), offside.end());
    // An exact match means the offside bytes follow the corner bytes directly: the missing take
    // leaves no gap and does not end the sequence.
    EXPECT_EQ(HeardBytes(), both);
}

}  // namespace
