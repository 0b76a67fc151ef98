// The match-day driver: how a match is presented and driven to its end. Two
// computer clubs, or a human manager who chose results only, get the
// statistical match; otherwise the pre-match screen, the match screen with
// its sub-screens and the view of the match run through the screen seam,
// with the music set aside, and the break and report screens follow.
#include "core/exception.h"
#include "frame/screen_seam.h"
#include "match/match_day.h"
#include "match/match_links.h"
#include "match/match_music.h"
#include "match/match_view.h"

CMatch* g_currentMatch = nullptr;
CMatchOptions* g_currentMatchOptions = nullptr;
int g_matchRunning = 0;

namespace {
constexpr int kResultsOnly = 5;

// The screen seam's answer, or the given one when the page could not be made.
int Show(int id, void* data, int32_t& argument, int whenNone) {
    const int answer = RunScreen(id, data, argument, kNoScreen);
    return answer == kNoScreen ? whenNone : answer;
}
}  // namespace

void CMatchDay::Run() {
    matchScreen = nullptr;
    screensRunning = 0;
    g_matchRunning = 0;
    g_currentMatchOptions = nullptr;
    LoadFromMatch();
    winterCondition = Match().winterCondition;
    venueCondition = Match().venueCondition;

    if (!GetMatchGameLink()->IsInteractive() || !AnyHumanClub()) {
        PlayWithoutScreens();
        return;
    }
    LoadOptions();
    CMatchMusic* music = GetMatchMusic();
    int volume = 0;
    if (music) {
        CLockGuard guard(&music->Lock());
        volume = music->GetVolume();
    }

    if (options.showPreMatch) {
        // The music fades out once the pre-match screen is up.
        struct Fade {
            CMatchMusic* music;
            int volume;
        } fade{music, volume};
        CPreMatchPage page;
        page.day = this;
        page.context = &fade;
        page.opened = [](void* context) {
            auto* f = static_cast<Fade*>(context);
            if (!f->music) return;
            {
                CLockGuard guard(&f->music->Lock());
                f->music->FadeModule(0, 3000);
            }
            WaitForMusicFade(*f->music);
            CLockGuard guard(&f->music->Lock());
            f->music->DiscardModule();
            f->music->SetVolume(f->volume);
        };
        int32_t argument = 0;
        RunScreen(kPagePreMatch, &page, argument, kNoScreen);
    }

    if (options.mode == kResultsOnly) {
        if (music) {
            CLockGuard guard(&music->Lock());
            music->SetVolume(volume);
            if (music->HasModule()) music->SetModuleVolume(volume);
            if (!music->IsModulePlaying()) music->PlayCategory(1, 0, 0, 0, 1);
        }
        PlayWithoutScreens();
        return;
    }
    RunScreens();
}

void CMatchDay::PlayWithoutScreens() {
    struct Reset {
        CMatchDay& day;
        ~Reset() {
            day.screensRunning = 0;
            g_matchRunning = 0;
            g_currentMatchOptions = nullptr;
        }
    } reset{*this};
    g_currentMatchOptions = &options;
    screensRunning = 0;
    g_matchRunning = 1;
    Simulate();
    // Leaving the game from a break or report screen.
    if (quitRequested) throw CGFXException("", CGFXException::kLeaveGame);
}

void CMatchDay::RunScreens() {
    CMatchMusic* music = GetMatchMusic();
    int volume = 0;
    if (music) {
        {
            CLockGuard guard(&music->Lock());
            volume = music->GetVolume();
            music->SetVolume(0);
            music->FadeModule(0, 2000);
        }
        WaitForMusicFade(*music);
        CLockGuard guard(&music->Lock());
        music->DiscardModule();
    }
    CMatchMusic* const aside = SetMatchMusicAside();
    std::unique_ptr<CMatchCommentary> commentary;

    // Whatever ends the screens (the loop, a failure), the music comes back.
    struct CleanUp {
        CMatchDay& day;
        std::unique_ptr<CMatchCommentary>& commentary;
        CMatchMusic* aside;
        int volume;
        bool done = false;
        void operator()() {
            if (done) return;
            done = true;
            commentary.reset();
            day.commentaryVoice = nullptr;
            day.matchScreen = nullptr;
            day.screensRunning = 0;
            g_matchRunning = 0;
            g_currentMatchOptions = nullptr;
            PutMatchMusicBack();
            if (!aside) return;
            CLockGuard guard(&aside->Lock());
            aside->SetVolume(volume);
            if (aside->HasModule()) aside->FadeModule(volume, 1000);
        }
        ~CleanUp() { (*this)(); }
    } cleanUp{*this, commentary, aside, volume};

    commentary = aside ? aside->NewCommentary() : nullptr;
    if (aside && !commentary) throw CGFXException("", CGFXException::kOutOfMemory);
    commentaryVoice = commentary ? commentary->Voice() : nullptr;
    Competition().QueueWelcomeCommentary(commentary ? commentary->Voice() : nullptr, Match());
    // Switched on whatever the options say now: the view's own switch (the
    // options' commentary, which the in-match options may turn on) gates
    // every phrase.
    if (commentary) commentary->SetEnabled(true);

    screensRunning = 1;
    g_matchRunning = 1;
    g_currentMatchOptions = &options;
    bool welcomePending = false;
    if (options.mode == 2 || options.mode == 3) {
        options.matchLength = 1;
        welcomePending = options.commentary != 0;
    }

    std::unique_ptr<CMatchViewHost> view = CreateMatchViewHost(*this);
    CMatchWorldLink* world = GetMatchWorldLink();
    CMatchScreenPage page;
    page.day = this;
    int answer = kScreenMatch;
    bool stillPlaying = false;   // the last run of the view
    bool screenMade = false, screenHidden = false;
    int side = 0;
    void* club = nullptr;
    while (answer != kScreenContinue) {
        if (!screenMade) {
            screenMade = true;
            matchScreen = &page;
        } else if (answer != kScreenMatch) {
            screenHidden = true;
            StoreResult();
            int32_t argument = answer == kScreenStatistics ? side + 1 : 1;
            answer = Show(answer, club, argument, kScreenMatch);
            LoadFromMatch();
        } else {
            page.reopen = screenHidden ? 1 : 0;
            page.show = stillPlaying ? 0 : 1;
            page.roundLimit = stillPlaying ? 1 : 0;
            screenHidden = false;
            int32_t argument = side;
            answer = Show(kScreenMatch, &page, argument, kScreenContinue);
            side = argument == 1 ? 1 : 0;
            page.afterView = 0;
        }
        switch (answer) {
            case 0:
                stillPlaying = view->Run();
                // Still pending while the commentary is off: turned on later,
                // the welcome is said then.
                if (welcomePending && commentary && options.commentary) {
                    commentary->PlaySequence(10, true);
                    welcomePending = false;
                }
                answer = quitRequested ? kScreenContinue : kScreenMatch;
                if (!stillPlaying) page.afterView = 1;
                break;
            case 1:
                view->Replay();
                answer = quitRequested ? kScreenContinue : kScreenMatch;
                break;
            case kScreenLineUp:
            case kScreenTactics:
            case kScreenMarkings:
            case kScreenStatistics:
                if (!stillPlaying)
                    club = world->GetClubRecord(teams[side].teamId);
                else
                    answer = kScreenMatch;
                break;
            case kScreenStartMenu:
                quitRequested = 1;
                answer = kScreenContinue;
                break;
            case kScreenContinue: break;
            default: answer = kScreenMatch; break;
        }
    }

    cleanUp();
    if (quitRequested) throw CGFXException("", CGFXException::kLeaveGame);
    if (CMatchMusic* back = GetMatchMusic()) {
        CLockGuard guard(&back->Lock());
        back->PlayCategory(1, 0, 0, 0, 1);
    }
    // A match the screens left unplayed (no match screen, or continued
    // before kick-off) is played out, so every match has a result.
    if (!played) {
        PlayPeriods();
        played = 1;
    }
    EndOfMatch();
}

void CMatchDay::ShowBreakScreens(int kind) {
    if (kind != 6 && !(kind == 1 && options.mode == kResultsOnly)) return;
    if (quitRequested) return;   // the user is leaving the game
    CMatchMusic* music = GetMatchMusic();
    if (screensRunning && music) {
        CLockGuard guard(&music->Lock());
        music->PlayCategory(1, 0, 0, 0, 1);
    }
    CMatchWorldLink* world = GetMatchWorldLink();
    int answer = kScreenMatchReport;
    void* club = nullptr;
    int32_t result = 0;
    // A screen that cannot be made, or an answer the loop does not know,
    // ends it as a continue.
    while (answer != kScreenContinue) {
        if (answer == kScreenMatchReport || answer == kScreenManagerMenu) {
            int32_t argument = kind;
            answer = Show(kScreenMatchReport, club, argument, kScreenContinue);
            result = argument;
            club = result == 1 ? world->GetClubRecord(teams[0].teamId)
                   : result == 2 ? world->GetClubRecord(teams[1].teamId)
                                 : nullptr;
        } else if (answer == kScreenLineUp || answer == kScreenTactics || answer == kScreenOpponent ||
                   answer == kScreenStatistics) {
            int32_t argument = result;
            answer = Show(answer, club, argument, kScreenContinue);
            result = argument;
        } else {
            if (answer == kScreenStartMenu) quitRequested = 1;
            answer = kScreenContinue;
        }
    }
    if (screensRunning && music) {
        CLockGuard guard(&music->Lock());
        music->DiscardModule();
    }
}

void CMatchDay::LoadOptions() {
    // The managers' records keep their own options: a copy plays this match.
    CMatchWorldLink* world = GetMatchWorldLink();
    const bool homeHuman = teams[0].humanManaged != 0, awayHuman = teams[1].humanManaged != 0;
    CMatchOptions home, away;
    const bool haveHome = homeHuman && world->GetManagerOptions(teams[0].teamId, home);
    const bool haveAway = awayHuman && world->GetManagerOptions(teams[1].teamId, away);
    auto secondPlayerFrom = [&](const CMatchOptions& o) {
        for (int i = 0; i < 6; ++i) options.player2Keys[i] = o.player1Keys[i];
        options.player2Device = o.player1Device;
    };
    if (homeHuman && awayHuman) {
        if (haveHome && haveAway) {
            options = home;
            secondPlayerFrom(away);
        }
    } else if (homeHuman) {
        if (haveHome) options = home;
    } else if (awayHuman && haveAway) {
        options = away;
        secondPlayerFrom(away);
    }
    if (!IsMatchSoundAvailable()) options.effectsSound = options.crowdSound = options.commentary = 0;
}
