// The match day's commentary with the game's jukebox: the real commentary,
// switched by the options, its welcome said once.
#include "audio/audio_fixture.h"
#include "audio/commentary.h"
#include "audio/jukebox.h"
#include "match/match_music.h"

namespace {

class MatchCommentary : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        ResetMatchMusic();
        g_jukebox = new CJukebox();
    }
    void TearDown() override {
        ResetMatchMusic();
        AudioTest::TearDown();   // ends the jukebox
    }
};

TEST_F(MatchCommentary, TheGamesJukeboxGivesTheSpokenCommentary) {
    for (const char* n : {"Bvl0330.wav", "Bvv0331.wav"}) Put(data_ + "/SFX/COMENT/UK/BienVe/" + n, "x");
    CMatchMusic* music = GetMatchMusic();
    ASSERT_NE(music, nullptr);
    std::unique_ptr<CMatchCommentary> c = music->NewCommentary();
    ASSERT_NE(c, nullptr);
    CCommentary* voice = c->Voice();
    ASSERT_NE(voice, nullptr);
    voice->SayWelcome(330, 331, 330);
    c->SetEnabled(false);
    EXPECT_EQ(voice->enabled, 0);
    EXPECT_FALSE(c->PlaySequence(10, true));
    c->SetEnabled(true);
    // The driver and the first kick-off both ask; only the first is heard.
    EXPECT_TRUE(c->PlaySequence(10, true));
    EXPECT_FALSE(c->PlaySequence(10, true));
    EXPECT_EQ(voice->PlayWelcome(), 0);
    EXPECT_TRUE(c->PlaySequence(30, false));
}

TEST_F(MatchCommentary, WithoutTheJukeboxItIsSilent) {
    delete g_jukebox;
    g_jukebox = nullptr;
    std::unique_ptr<CMatchCommentary> c = GetMatchMusic()->NewCommentary();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Voice(), nullptr);
    EXPECT_FALSE(c->PlaySequence(10, true));
}

}  // namespace
