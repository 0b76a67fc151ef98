// The jukebox: choosing tracks by category, enabling and disabling.
#include "audio/jukebox.h"
#include "audio_fixture.h"
#include "frame/packagemanager.h"

namespace {

// Runs a CJukebox on a hand-advanced audio clock and checks which playlist entry it has chosen and
// whether a player is sounding. The fixture writes six short modules as files, and most tests
// enter some of them into the playlist under two categories. PlayCategory only selects; loading,
// and the choice of a follow-up track, happen in thread passes that run as the clock advances. A
// test therefore selects, advances and then looks, and the helpers that look take the jukebox's
// lock.
class JukeboxTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        jukebox = std::make_unique<CJukebox>();
        // Short modules that end within a second of playing.
        for (int i = 0; i <= 5; ++i) {
            S3MSong s = SquareSong(2000, true, 0, 2000);
            // With speed 1 and tempo 255 the 64 rows take 64 ticks of 216 frames, which is 13,824
            // frames or about 0.63 seconds at 22,000 Hz.
            s.speed = 1;
            s.tempo = 255;
            s.title = "track " + std::to_string(i);
            s.patterns[0].rows[0] = {Note(0, 4, i)};
            const std::vector<uint8_t> b = WriteS3M(s);
            Put(data_ + "/musicas/quorvel" + std::to_string(i) + ".s3m", std::string(b.begin(), b.end()));
        }
        PackageThreadExit();
    }
    void TearDown() override {
        // Destroying the jukebox ends its threads, so this comes before the base fixture is torn
        // down.
        jukebox.reset();
        PackageThreadExit();
        AudioTest::TearDown();
    }
    // Indexes 0 to 4 hold quorvel0, 1, 2, 3 and 5 in category 0, and index 5 holds quorvel5 again
    // in category 1. Index 5 is the one entry of category 1, and the tests that expect it depend
    // on this order.
    void FillGamePlaylist() {
        for (int i : {0, 1, 2, 3, 5}) jukebox->AddTrack(("musicas\\quorvel" + std::to_string(i) + ".s3m").c_str(), 0);
        jukebox->AddTrack("musicas\\quorvel5.s3m", 1);
    }
    // Gives an empty string while no track is chosen, as -1 must not index the names. The copy is
    // made before the guard releases the lock.
    std::string CurrentName() {
        CLockGuard g(&jukebox->lock);
        return jukebox->currentTrack >= 0 ? jukebox->trackNames[jukebox->currentTrack].text : "";
    }
    // One lock covers both the null check and the call, so the player cannot be exchanged between
    // them by a thread that takes the lock.
    bool Playing() {
        CLockGuard g(&jukebox->lock);
        return jukebox->currentPlayer && jukebox->currentPlayer->IsPlaying();
    }
    std::unique_ptr<CJukebox> jukebox;
};

TEST_F(JukeboxTest, AddTrackKeepsNamesAndCategories) {
    FillGamePlaylist();
    std::string longName(300, 'x');
    jukebox->AddTrack(longName.c_str(), 7);
    ASSERT_EQ(jukebox->trackNames.count, 7);
    ASSERT_EQ(jukebox->trackCategories.count, 7);
    EXPECT_STREQ(jukebox->trackNames[4].text, "musicas\\quorvel5.s3m");
    EXPECT_EQ(jukebox->trackCategories[5], 1);
    // A name of 300 characters is cut to 255, and the track is still added.
    EXPECT_EQ(std::strlen(jukebox->trackNames[6].text), 255u);
    EXPECT_EQ(jukebox->enabled, 1);
    EXPECT_EQ(jukebox->musicVolume, 100);
    EXPECT_EQ(jukebox->currentTrack, -1);
}

TEST_F(JukeboxTest, TheMenuCategoryPlaysItsTrackAgainAndAgain) {
    FillGamePlaylist();
    jukebox->PlayCategory(1, 1, 1, 1, 1);
    EXPECT_EQ(jukebox->currentTrack, 5);
    EXPECT_EQ(jukebox->currentPlayer, nullptr);   // nothing loads before the thread's pass
    AdvanceAudioClock(1);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(CurrentName(), "musicas\\quorvel5.s3m");
    // The module plays once, then the thread chooses from range 1-1 again
    // (each new player makes its own output buffer).
    EXPECT_EQ(fake->created, 1);
    // The index stays 5 on a replay, so the count of created buffers is what shows a second
    // player. The limit of ten steps turns a jukebox that never goes on into a failed check.
    for (int s = 0; s < 10 && fake->created < 2; ++s) AdvanceAudioClock(1000);
    EXPECT_EQ(fake->created, 2);
    EXPECT_EQ(jukebox->currentTrack, 5);
    AdvanceAudioClock(1000);
    EXPECT_TRUE(Playing());
}

TEST_F(JukeboxTest, AnyCategoryPicksFromTheWholePlaylist) {
    FillGamePlaylist();
    std::set<int> seen;
    for (int round = 0; round < 40; ++round) {
        jukebox->PlayCategory(1, 0, 0, 0, 1);
        seen.insert(jukebox->currentTrack);
    }
    // With even picks among six entries, 40 draws give fewer than four different ones with a
    // chance of about 20 in 2^40, so luck does not fail this.
    EXPECT_GE(seen.size(), 4u);
    for (int t : seen) {
        EXPECT_GE(t, 0);
        EXPECT_LT(t, 6);
    }
    // The thread goes on choosing at random from all of them.
    std::set<int> tracks;
    for (int s = 0; s < 20; ++s) {
        AdvanceAudioClock(1000);
        tracks.insert(jukebox->currentTrack);
    }
    EXPECT_GE(fake->created, 5);
    EXPECT_GE(tracks.size(), 3u);
    EXPECT_EQ(jukebox->savedSelection[1], 1);
}

TEST_F(JukeboxTest, AnUnknownCategoryFallsBackOnTheRange) {
    FillGamePlaylist();
    jukebox->PlayCategory(1, 9, 1, 1, 1);
    ASSERT_NE(jukebox->currentPlayer, nullptr);   // an empty player, stopped
    EXPECT_EQ(jukebox->currentPlayer->loaded, 0);
    AdvanceAudioClock(1);
    EXPECT_EQ(jukebox->currentTrack, 5);
    EXPECT_TRUE(Playing());
    // A range that holds no track leaves the music off.
    jukebox->PlayCategory(1, 9, 7, 8, 1);
    AdvanceAudioClock(1000);
    EXPECT_EQ(jukebox->currentTrack, -1);
    EXPECT_EQ(jukebox->currentPlayer, nullptr);
    // A further three seconds show that the thread does not start a player later.
    AdvanceAudioClock(3000);
    EXPECT_EQ(jukebox->currentPlayer, nullptr);
}

TEST_F(JukeboxTest, EnableStopsAndRestartsTheSelection) {
    FillGamePlaylist();
    jukebox->PlayCategory(1, 1, 1, 1, 1);
    AdvanceAudioClock(1);
    ASSERT_TRUE(Playing());
    // Enable answers the setting it replaces, so the four calls in this test give 1, 0, 0 and 1.
    EXPECT_EQ(jukebox->Enable(0), 1);
    EXPECT_EQ(jukebox->currentPlayer, nullptr);
    EXPECT_EQ(jukebox->currentTrack, -1);
    EXPECT_EQ(jukebox->IsEnabled(), 0);
    AdvanceAudioClock(2000);
    EXPECT_EQ(jukebox->currentPlayer, nullptr);
    // Disabled, a new selection is kept but nothing plays.
    jukebox->PlayCategory(1, 1, 1, 1, 1);
    EXPECT_EQ(jukebox->currentTrack, -1);
    EXPECT_EQ(jukebox->Enable(0), 0);   // the same value changes nothing
    EXPECT_EQ(jukebox->Enable(1), 0);
    // Enabling chooses from the kept selection at once, but the sound needs a pass of the thread.
    EXPECT_EQ(jukebox->currentTrack, 5);
    AdvanceAudioClock(1000);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(jukebox->Enable(1), 1);
    EXPECT_TRUE(Playing());
}

TEST_F(JukeboxTest, AnEmptyPlaylistSavesNoSelection) {
    jukebox->PlayCategory(1, 1, 1, 1, 1);
    EXPECT_EQ(jukebox->selectionSaved, 0);
    EXPECT_EQ(jukebox->currentTrack, -1);
    AdvanceAudioClock(2000);
    EXPECT_EQ(jukebox->currentPlayer, nullptr);
}

TEST_F(JukeboxTest, ATrackThatDoesNotLoadEndsTheMusic) {
    jukebox->AddTrack("musicas\\missing.s3m", 1);
    jukebox->PlayCategory(1, 1, 1, 1, 1);
    // The choice uses the playlist alone. The file is first needed in the pass below, and its
    // failure takes the choice back.
    EXPECT_EQ(jukebox->currentTrack, 0);
    AdvanceAudioClock(1);
    EXPECT_EQ(jukebox->currentTrack, -1);
    EXPECT_EQ(jukebox->currentPlayer, nullptr);
}

TEST_F(JukeboxTest, WithoutShuffleTheRangeTakesItsSecondMatch) {
    FillGamePlaylist();
    // Category 1 gives index 5 first. The range 0 to 1 then covers all six entries, and its second
    // match is index 1.
    jukebox->PlayCategory(0, 1, 0, 1, 1);
    AdvanceAudioClock(1);
    ASSERT_TRUE(Playing());
    bool moved = false;
    for (int s = 0; s < 10 && !moved; ++s) {
        AdvanceAudioClock(1000);
        moved = jukebox->currentTrack != 5;
    }
    EXPECT_EQ(jukebox->currentTrack, 1);
}

TEST_F(JukeboxTest, NewPlayersTakeTheMusicVolume) {
    FillGamePlaylist();
    {
        CLockGuard g(&jukebox->lock);
        // Set before the player exists, so the level of 40 checked below must come from the
        // jukebox.
        jukebox->musicVolume = 40;
    }
    jukebox->PlayCategory(1, 1, 1, 1, 1);
    AdvanceAudioClock(1);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(jukebox->currentPlayer->currentLeft, 40);
}

TEST_F(JukeboxTest, DestroyingEndsEveryThread) {
    FillGamePlaylist();
    jukebox->PlayCategory(1, 0, 0, 0, 1);
    AdvanceAudioClock(1500);
    // The jukebox's own thread and the stream and fader threads of its player.
    EXPECT_EQ(ManualAudioThreadCount(), 3);
    jukebox.reset();
    EXPECT_EQ(ManualAudioThreadCount(), 0);
}

}  // namespace
