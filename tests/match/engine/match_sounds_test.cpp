// The match's sound-effect table against the fake sound device, and the
// crowd the match drives: the two loops, the excitement and its volumes,
// horns and chants, the goal cheer, the quarter hours, and that no sound
// ever changes the match.
#include <map>

#include "audio/audio_state.h"
#include "audio/audio_thread.h"
#include "audio/sound_device.h"
#include "audio/sound_effect.h"
#include "match/engine/match_sounds.h"
#include "match/engine/view_fixture.h"
#include "platform/sound.h"
#include "toolkit/buttons.h"

namespace {

constexpr int32_t M = kFixedOne;

// The demo data's match sounds on a fake device stepped by the test.
class MatchSoundTable : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        ResetAudioState();
        fake = std::make_shared<plat::FakeSoundDevice>(22000);
        plat::SetSoundDevice(fake);
        SetAudioThreadsManual(true);
        ASSERT_EQ(InitDirectSound(nullptr), 1);
    }
    void TearDown() override {
        table.reset();
        ResetAudioState();
        fake.reset();
        ResetGameState();
    }
    CMatchSfx& Row(const char* name) { return table->rows[size_t(CMatchSounds::RowOf(name))]; }
    static uint32_t Status(CMatchSfx& r) { return r.effect->buffer->Status(); }

    std::shared_ptr<plat::FakeSoundDevice> fake;
    std::unique_ptr<CMatchSounds> table = std::make_unique<CMatchSounds>();
};

TEST_F(MatchSoundTable, HoldsTheThirtySixRowsInTheirOrder) {
    const char* names[36] = {"ALIENTO", "AMARIL",   "BALONAZO", "BOCINA1",  "BOCINA2", "BOTE",    "CABEZA",
                             "LEDA",    "CHUT1",    "DERRIBOL", "ENTRADA",  "EXCLAMA1", "EXCLAMA2", "EXCLAMA3",
                             "EXCLAMA4", "EXCLAMA5", "FONDO",   "FONDOA",   "GOL",     "GOLV",    "GOL1",
                             "HDP",     "HUUUY",    "OELOOP2",  "OELOOP3",  "OE1",     "OE2",     "OE3",
                             "OE4",     "OE5",      "POSTE",    "PROTESTV", "ROJAL",   "SILBATO", "SILBATOF",
                             "VALLA"};
    int inMemory = 0, looped = 0;
    for (int i = 0; i < CMatchSounds::kRows; ++i) {
        EXPECT_STREQ(CMatchSounds::NameOf(i), names[i]);
        EXPECT_EQ(CMatchSounds::RowOf(names[i]), i);
        inMemory += table->rows[size_t(i)].inMemory;
        looped += table->rows[size_t(i)].oneShot == 0;
    }
    EXPECT_EQ(inMemory, 18);
    EXPECT_EQ(looped, 3);  // the two crowd loops and ALIENTO
    EXPECT_EQ(CMatchSounds::RowOf("NOSUCH"), -1);
    EXPECT_EQ(CMatchSounds::NameOf(36), nullptr);
}

TEST_F(MatchSoundTable, LoadsEveryRowAndPlaysInEnglishAtThreeQuarters) {
    g_languageIndex = 1;
    table->Load();
    for (CMatchSfx& r : table->rows) {
        EXPECT_TRUE(r.HasSound()) << r.name;
        if (r.inMemory) {
            ASSERT_TRUE(r.effect && r.effect->buffer) << r.name;
            EXPECT_EQ(r.effect->buffer->Volume(), PercentToHundredthsDb(75)) << r.name;
            EXPECT_EQ(r.effect->buffer->Format().rate, 11000u);
            EXPECT_EQ(r.effect->buffer->Format().bits, 8u);
        } else {
            EXPECT_TRUE(r.stream && r.stream->voice) << r.name;
        }
    }
    EXPECT_GE(fake->BufferCount(), 18u);
    Row("FONDOA").SetVolume(60);
    EXPECT_EQ(Row("FONDOA").effect->buffer->Volume(), PercentToHundredthsDb(45));

    // Loops loop, one-shots do not; a row starts again from its beginning.
    table->PlayEffect("FONDO");
    EXPECT_EQ(Status(Row("FONDO")), uint32_t(plat::kSoundPlaying | plat::kSoundLooping));
    table->PlayEffect("BOTE");
    EXPECT_EQ(Status(Row("BOTE")), uint32_t(plat::kSoundPlaying));
    fake->AdvanceMs(40);
    EXPECT_GT(Row("FONDO").effect->buffer->PlayCursor(), 0u);
    table->PlayEffect("FONDO");
    EXPECT_EQ(Row("FONDO").effect->buffer->PlayCursor(), 0u);
    table->StopAllEffects();
    EXPECT_EQ(Status(Row("FONDO")), 0u);

    const size_t buffers = fake->BufferCount();
    table->Unload();
    EXPECT_LT(fake->BufferCount(), buffers);
    for (CMatchSfx& r : table->rows) EXPECT_FALSE(r.HasSound()) << r.name;
}

TEST_F(MatchSoundTable, WithoutADeviceEveryRowIsSilent) {
    ResetAudioState();
    table->Load();
    for (CMatchSfx& r : table->rows) EXPECT_FALSE(r.HasSound()) << r.name;
    table->PlayEffect("GOL");  // harmless
    table->Say(Phrase::Gla160, 0, 0, 0);
}

// The match's side of the crowd, recorded.
class MatchCrowd : public ViewFixture {
protected:
    void Start(bool crowd, bool commentary = false) {
        Load(4);
        day->options.crowdSound = crowd;
        day->options.commentary = commentary;
        BallInPlay();
        view->soundAllowed = 1;
    }
};

TEST_F(MatchCrowd, TheLoopsStartWithTheSwitchAndStopWithIt) {
    Start(false);
    for (int i = 0; i < 50; ++i) view->Step();
    EXPECT_EQ(cues.Count("FONDO"), 0);
    EXPECT_TRUE(cues.volumes.empty());
    day->options.crowdSound = 1;
    view->Step();
    EXPECT_EQ(cues.Count("FONDO"), 1);
    EXPECT_EQ(cues.Count("FONDOA"), 1);
    EXPECT_EQ(view->crowdSounds, 1);
    for (int i = 0; i < 50; ++i) view->Step();
    EXPECT_EQ(cues.Count("FONDO"), 1);  // started once
    day->options.crowdSound = 0;
    view->Step();
    EXPECT_EQ(cues.Count("stop all"), 1);
    EXPECT_EQ(view->crowdSounds, 0);
}

TEST_F(MatchCrowd, ExcitementFollowsTheDangerOfTheBall) {
    Start(true);
    view->ball.touchSide = 0;  // side 0 attacks the goal at +x in the first half
    view->Step();
    EXPECT_EQ(view->excitement, 0);
    EXPECT_EQ(cues.volumes["FONDO"], 100);
    EXPECT_EQ(cues.volumes["FONDOA"], 0);
    view->ball.position.Set(view->halfLength - 2 * M, 0, 0);
    for (int i = 0; i < 99; ++i) view->Step();
    EXPECT_EQ(view->excitement, 99);
    view->Step();
    EXPECT_EQ(view->excitement, 100);
    EXPECT_EQ(cues.volumes["FONDOA"], 100);
    EXPECT_EQ(cues.volumes["FONDO"], 0);
    // Danger 25 m out is scaled (S = 100 - 25 x 100 / 40 = 38 -> 26).
    view->ball.position.Set(view->halfLength - 25 * M, 0, 0);
    for (int i = 0; i < 200; ++i) view->Step();
    EXPECT_NEAR(view->excitement, 26, 1);
    // The other side's last touch: the goal it attacks is far away.
    view->ball.touchSide = 1;
    for (int i = 0; i < 100; ++i) view->Step();
    EXPECT_EQ(view->excitement, 0);
}

TEST_F(MatchCrowd, HornsAndChantsComeAtRandomTimes) {
    Start(true);
    std::map<std::string, int> played;
    for (int i = 0; i < 20000; ++i) {
        view->periodTicks = 100;  // the half does not end
        view->Step();
    }
    for (const std::string& e : cues.log) ++played[e];
    const int horns = played["BOCINA1"] + played["BOCINA2"];
    EXPECT_GT(horns, 10);
    EXPECT_LT(horns, 50);
    EXPECT_GE(cues.volumes["BOCINA1"] + cues.volumes["BOCINA2"], 50);
    int chants = 0;
    for (const char* c : {"OE1", "OE2", "OE3", "OE4", "OE5", "OELOOP2", "OELOOP3"}) chants += played[c];
    EXPECT_GT(chants, 2);
    EXPECT_LT(chants, 25);
}

TEST_F(MatchCrowd, TheGoalCheerIsTheHomeCrowdsOrTheVisitors) {
    Start(true);
    view->crowdSounds = 1;
    view->GoalCheer(0);  // the home side has the crowd
    EXPECT_EQ(cues.Count("GOL") + cues.Count("GOL1"), 1);
    view->GoalCheer(1);
    EXPECT_EQ(cues.Count("GOLV"), 1);
    view->crowdSounds = 0;
    view->GoalCheer(0);
    EXPECT_EQ(cues.log.size(), 2u + 2u);  // the loops and two cheers
}

TEST_F(MatchCrowd, TheCommentaryCallsTheQuarterHoursFromMidfield) {
    Start(false, true);
    const int32_t quarter = view->ticksPerHalf / 3;
    view->periodTicks = quarter - 1;
    // The score said is the one shown: in highlights a goal not yet shown
    // is not told.
    view->teams[0].goals = 2;
    view->teams[1].goals = 1;
    view->shownScore[0] = 1;
    view->shownScore[1] = 0;
    view->Step();
    EXPECT_EQ(cues.Count("say Minute 15 1 0"), 1);
    EXPECT_EQ(view->lastQuarter, 1);
    cues.log.clear();
    // Near a goal the half hour passes unsaid.
    view->ball.position.Set(view->halfLength - 10 * M, 0, 0);
    view->periodTicks = 2 * quarter - 1;
    view->Step();
    EXPECT_FALSE(cues.Said("Minute"));
    EXPECT_EQ(view->lastQuarter, 2);
}

// The sounds and the commentary draw from their own sequence: the same
// match with them on and off ends in the same state.
TEST_F(MatchCrowd, NoSoundChangesTheMatch) {
    uint64_t hashes[2] = {};
    for (int on = 0; on < 2; ++on) {
        TearDown();
        SetUp();
        Load(3, true, true, 777);
        day->options.crowdSound = day->options.commentary = day->options.effectsSound = on;
        for (int guard = 0; guard < 400000 && !view->Over(); ++guard) {
            view->soundAllowed = 1;
            view->Step();
            if (view->stoppageHold == 1) view->restartPending = 1;
        }
        EXPECT_TRUE(view->Over());
        hashes[on] = view->StateHash();
        if (on) {
            EXPECT_GT(cues.log.size(), 100u);
        }
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
