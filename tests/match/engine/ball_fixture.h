#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/engine/match_view.h"
#include "match/match_day.h"

// A viewer on a 105 x 68 m pitch with its scene built, a shooter of side 0
// (attacking +x in period 0) and a sink that writes down every sound and
// phrase the match asks for. Engine globals are reset around each test.
class BallFixture : public ::testing::Test {
protected:
    static constexpr int32_t M = kFixedOne;

    struct Cues : CMatchSoundOut {
        std::vector<std::string> log;
        void PlayEffect(const char* row) override { log.push_back(row); }
        void Say(Phrase p, int a, int b, int) override {
            log.push_back("say" + std::to_string(int(p)) + ":" + std::to_string(a) + "," + std::to_string(b));
        }
        bool Has(const std::string& s) const {
            for (const std::string& e : log)
                if (e == s) return true;
            return false;
        }
    };

    void SetUp() override {
        ResetMatchEngineState();
        view = std::make_unique<CMatchView>();
        view->SetPitchSize(105 * M, 68 * M);
        view->whistleSounds = view->crowdSounds = view->commentaryOn = 1;
        view->sound = &cues;
        view->BuildScene();
        shooter.view = view.get();
        shooter.ball = &view->ball;
        shooter.side = 0;
        shooter.playerId = 7;
        shooter.entry = &entry;
    }
    void TearDown() override {
        view.reset();
        ResetMatchEngineState();
    }

    static CVector Metres(double x, double y, double z) {
        return {int32_t(x * M), int32_t(y * M), int32_t(z * M)};
    }
    CMatchBall& Ball() { return view->ball; }

    // The shooter strikes the ball from where he stands.
    void Shoot(const CVector& from, const CVector& velocity) {
        shooter.position = from;
        CMatchBall& b = Ball();
        b.position = from;
        b.SetHolder(&shooter);
        b.ReleaseHolder(&shooter);
        b.shooter = &shooter;
        b.velocity = velocity;
    }
    // One tick of the ball and the stoppage checks in play's order; the name
    // of the stoppage found, or "".
    std::string Tick() {
        CMatchBall& b = Ball();
        b.RecordTick();
        b.Update();
        ReplayClockEndTick();
        for (CGoalNets& n : view->nets) n.Update(16);
        if (b.CheckGoal()) return "goal";
        if (b.CheckCorner()) return "corner";
        if (b.CheckGoalKick()) return "goal kick";
        if (b.CheckTouchline()) return "throw-in";
        return "";
    }
    std::string RunToStoppage(int maxTicks = 600) {
        for (int i = 0; i < maxTicks; ++i) {
            const std::string s = Tick();
            if (!s.empty()) return s;
        }
        return "";
    }
    std::vector<int> EventCodes() const {
        std::vector<int> codes;
        for (const CMatchEvent& e : view->events) codes.push_back(e.code);
        return codes;
    }

    Cues cues;
    std::unique_ptr<CMatchView> view;
    CMatchPlayer shooter;
    CMatchDayPlayer entry;
};
