#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame/match_random.h"
#include "game/game_state.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"
#include "match/match_test_world.h"
#include "toolkit/control.h"
#include "toolkit/input_device.h"

// A 3D match between two generated clubs in a 4-4-2 on a 105 x 68 m pitch,
// loaded with the demo data's tables: the match day is real (its period
// ends, goals and team changes run against the test world), the sounds are
// recorded, the display is the headless one.
class ViewFixture : public ::testing::Test {
protected:
    static constexpr int32_t M = kFixedOne;

    // The generated clubs' line-ups with positions of their own.
    class ShapedWorld : public CTestWorld {
    public:
        bool GetClubSheet(uint16_t teamId, uint16_t venue, CMatchClubSheet& out) override {
            if (!CTestWorld::GetClubSheet(teamId, venue, out)) return false;
            static const double kShape[11][4] = {{-50, 0, -50, 0},   {-35, -22, -10, -28}, {-35, 22, -10, 28},
                                                 {-38, 7, -20, 7},   {-38, -7, -20, -7},   {-20, -25, 15, -28},
                                                 {-18, 0, 10, 0},    {-25, 0, 0, 0},       {-20, 25, 15, 28},
                                                 {-5, -4, 30, -5},   {-4, 5, 32, 5}};
            for (int s = 0; s < 11; ++s) {
                CMatchTacticSlot& slot = out.slots[s];
                slot.defencePosition[0] = int(kShape[s][0] * M);
                slot.defencePosition[1] = int(kShape[s][1] * M);
                slot.attackPosition[0] = int(kShape[s][2] * M);
                slot.attackPosition[1] = int(kShape[s][3] * M);
                slot.zone[0] = int((kShape[s][0] - 12) * M);
                slot.zone[1] = int((kShape[s][1] - 15) * M);
                slot.zone[2] = int((kShape[s][2] + 12) * M);
                slot.zone[3] = int((kShape[s][1] + 15) * M);
            }
            out.defenceLine = -26 * M;
            return true;
        }
    };

    struct Cues : CMatchSoundOut {
        std::vector<std::string> log;
        void PlayEffect(const char* row) override { log.push_back(row); }
        void SetEffectVolume(const char* row, int percent) override {
            volumes[std::string(row)] = percent;
        }
        void StopAllEffects() override { log.push_back("stop all"); }
        void Say(Phrase p, int a, int b, int c) override {
            log.push_back(std::string("say ") + PhraseName(p) + " " + std::to_string(a) + " " + std::to_string(b) +
                          " " + std::to_string(c));
        }
        int Count(const std::string& s) const {
            int n = 0;
            for (const std::string& e : log) n += e == s;
            return n;
        }
        bool Said(const char* phrase) const {
            const std::string p = std::string("say ") + phrase + " ";
            for (const std::string& e : log)
                if (e.rfind(p, 0) == 0) return true;
            return false;
        }
        std::map<std::string, int> volumes;
    };

    // What the match screen would show.
    struct Screen : CMatchScreenSink {
        std::vector<int> events, eventMinutes;  // each event with the clock it came with
        int clockMinute = -1, possession = -1, hides = 0, reopens = 0;
        void SetClock(int m, int) override { clockMinute = m; }
        void SetScore(int, int) override {}
        void SetPossession(int p) override { possession = p; }
        void AddEvent(int code, int, int) override {
            events.push_back(code);
            eventMinutes.push_back(clockMinute);
        }
        void Hide() override { ++hides; }
        void Reopen() override { ++reopens; }
    };

    void SetUp() override { ResetGameState(); }
    void TearDown() override {
        view.reset();
        day.reset();
        g_currentMatch = nullptr;
        for (uint8_t& k : g_keyDown) k = 0;
        ResetGameState();
    }

    // Builds the match: mode, tie rules and seed first.
    void Load(int mode = 3, bool extraTime = false, bool penalties = false, uint32_t seed = 4242) {
        std::mt19937 rng(7);
        world_.reset();  // the old world takes its links with it
        world_ = std::make_unique<ShapedWorld>();
        world_->AddClub(1, 60, rng);
        world_->AddClub(2, 60, rng);
        match_ = std::make_unique<CMatch>();
        SetFixture(*match_, 1, 2);
        match_->extraTimeIfLevel = extraTime;
        match_->needsWinner = penalties;
        day = std::make_unique<CMatchDay>();
        day->match = match_.get();
        day->LoadFromMatch();
        day->options.mode = mode;
        day->options.effectsSound = day->options.crowdSound = day->options.commentary = 0;
        day->matchScreen = &page_;
        page_.sink = &screen;
        SetMatchRandomSeed(seed);
        view = std::make_unique<CMatchView>();
        view->sound = &cues;
        ASSERT_NO_THROW(view->LoadData(day.get()));
    }

    CHeadlessMatchWindow& Window() { return *static_cast<CHeadlessMatchWindow*>(view->window.get()); }

    // The kick-off is set up, then the ball is simply in play at the centre
    // spot, at rest, with nobody on it.
    // Tests of the tick, the ball and the crowd keep the players out of
    // play: each stands off the pitch behind a scripted move that never ends.
    void HoldFigures() {
        for (CMatchTeam& t : view->teams)
            for (CMatchPlayer& f : t.Figures()) {
                f.position.Set((f.index - 5) * 8 * M, (t.side ? 1 : -1) * (view->halfWidth + 4 * M), 0);
                f.velocity = CVector();
                f.StartScriptedMove(0, 1 << 30, f.position, f.heading);
            }
    }

    void ReleaseFigures() {
        for (CMatchTeam& t : view->teams)
            for (CMatchPlayer& f : t.Figures()) f.moveTicks = 0;
    }

    void BallInPlay(const CVector& at = {}) {
        if (view->restartPending) view->Step();
        HoldFigures();
        view->playState = 0;
        view->restartTaker = nullptr;
        view->ball.holder = nullptr;
        view->ball.position = at;
        view->ball.velocity = CVector();
    }

    // Steps until the predicate holds; false when it did not within n.
    template <class Pred>
    bool StepUntil(Pred pred, int n) {
        for (int i = 0; i < n; ++i) {
            if (pred()) return true;
            view->Step();
        }
        return pred();
    }

    std::vector<int> EventCodes() const {
        std::vector<int> codes;
        for (const CMatchEvent& e : view->events) codes.push_back(e.code);
        return codes;
    }

    Cues cues;
    Screen screen;
    std::unique_ptr<CMatchDay> day;
    std::unique_ptr<CMatchView> view;
    std::unique_ptr<ShapedWorld> world_;
    std::unique_ptr<CMatch> match_;
    CMatchScreenPage page_;
};
