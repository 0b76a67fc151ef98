// The crowd and the open-play commentary: the two crowd loops, the
// excitement that follows the danger of the ball, random horns and chants,
// the goal cheer and the goal's phrase, the quarter hours and the balance
// of play. The draws here come from a sequence of the sounds' own, so the
// sounds never steer the match and a replay stays exact.
#include <algorithm>
#include <cstdlib>

#include "frame/match_random.h"
#include "match/engine/match_view.h"

namespace {

constexpr int32_t M = kFixedOne;

int64_t Abs(int32_t v) { return std::llabs(int64_t(v)); }

}  // namespace

int32_t CMatchView::SoundDraw(int32_t n) {
    // The same generator on a sequence of the sounds' own.
    const uint32_t matchSeed = GetMatchRandomSeed();
    SetMatchRandomSeed(soundSeed);
    const int32_t v = int32_t(int64_t(MatchRandom()) * n / 32768);
    soundSeed = GetMatchRandomSeed();
    SetMatchRandomSeed(matchSeed);
    return v;
}

void CMatchView::CrowdLoops() {
    const bool on = Options().crowdSound != 0;
    if (on && !crowdStarted) {
        crowdSounds = 1;
        crowdStarted = 1;
        PlayEffect("FONDO");
        PlayEffect("FONDOA");
    } else if (!on && crowdStarted) {
        crowdStarted = 0;
        if (sound) sound->StopAllEffects();
    }
}

void CMatchView::CrowdAtmosphere() {
    // The danger of the ball for the goal the last touch's side attacks.
    const int side = ball.touchSide;
    const int32_t g = ((1 - side) ^ (period & 1)) == 1 ? halfLength : WrapNeg(halfLength);
    const int64_t d = std::max<int64_t>(Abs(WrapSub(ball.position.x, g)), Abs(ball.position.y) / 3);
    int64_t s = 100 - d * 100 / (40 * M);
    if (s < 0) s = 0;
    if (s < 25)
        s = 0;
    else if (s <= 75)
        s = 2 * s - 50;
    else
        s = 100;
    excitement += s > excitement ? 1 : -1;
    excitement = std::clamp(excitement, 0, 100);
    if (sound && crowdStarted) {
        sound->SetEffectVolume("FONDOA", excitement);
        sound->SetEffectVolume("FONDO", 100 - excitement);
    }

    if (hornTimer-- <= 1) {
        hornTimer = SoundDraw(1800);
        const char* horn = SoundDraw(1000) > 499 ? "BOCINA2" : "BOCINA1";
        const int volume = 50 + SoundDraw(std::max(1, excitement / 2));
        if (crowdSounds) {
            if (sound) sound->SetEffectVolume(horn, volume);
            PlayEffect(horn);
        }
    }
    if (chantTimer-- <= 1) {
        const int w = teams[1].atHome ? 0 : teams[0].goals - teams[1].goals;
        chantTimer = SoundDraw(3600);
        if (w >= -1 && SoundDraw(1000) < 300 * w + 600) {
            static const char* kChants[7] = {"OE1", "OE2", "OE3", "OE4", "OE5", "OELOOP2", "OELOOP3"};
            const char* chant = kChants[SoundDraw(7)];
            if (crowdSounds) PlayEffect(chant);
        }
    }
}

void CMatchView::OpenPlayCommentary() {
    if (!commentaryOn) return;
    const int g0 = teams[0].goals, g1 = teams[1].goals;
    if (period < 2 && ticksPerHalf > 0) {
        const int q = int(int64_t(periodTicks) * 45 / ticksPerHalf) / 15;
        if (q != lastQuarter && q != 3) {
            lastQuarter = q;
            const bool midfield = Abs(ball.position.x) < int64_t(halfLength) - 32 * M;
            // The score as the display shows it: in highlights a goal
            // counts there only once its stretch has been shown.
            if (q < 4 && midfield) Say(Phrase::Minute, 15 * (3 * period + q), shownScore[0], shownScore[1]);
        }
    }
    if ((foulFlags & 0x80) || period == 4 || playState != kPlayOn || ticksPerHalf <= 0) return;
    const int minute = int(int64_t(periodTicks) * 45 / ticksPerHalf);
    if (minute < 6 || minute > 41) return;
    if (formTimer-- > 1) return;
    if (Abs(ball.position.x) >= 14 * M || (sound && sound->VoiceBusy())) return;
    formTimer = SoundDraw(2400) + 900;
    const int32_t p = teams[0].possessionCount - teams[1].possessionCount;
    const int32_t a = teams[0].shotsAtGoal - teams[1].shotsAtGoal;
    const int32_t P = p - (formState[1] - formState[2]);
    const int32_t A = a - (formState[3] - formState[4]);
    const int32_t D = g0 - g1;
    if (D == formState[0]) {
        if ((D == 0 || D == 1) && P > 0 && A > 0) Say(Phrase::Otb);
        if ((D == 0 || D == -1) && P < 0 && A < 0) Say(Phrase::OtbFwd);
    } else if (D > 2) {
        Say(Phrase::Otd460);
    } else if (D < -2) {
        Say(Phrase::Otd450);
    }
    formState[0] = D;
    formState[1] = teams[0].possessionCount;
    formState[2] = teams[1].possessionCount;
    formState[3] = teams[0].shotsAtGoal;
    formState[4] = teams[1].shotsAtGoal;
}

void CMatchView::GoalCheer(int side) {
    if (!crowdSounds) return;
    if (teams[size_t(side & 1)].atHome)
        PlayEffect(SoundDraw(1000) < 500 ? "GOL" : "GOL1");
    else
        PlayEffect("GOLV");
}

void CMatchView::GoalCommentary(int) {
    if (!commentaryOn) return;
    const bool struck = (goalFlags & 0x60) != 0;
    Phrase p;
    if (goalFlags & 4)
        p = struck ? Phrase::Gla180 : (goalFlags & 0x80) ? Phrase::Gla170 : Phrase::Gla160;
    else if ((foulFlags & 0x20) && SoundDraw(1000) < 500)
        p = Phrase::Gle;
    else if (goalFlags & 2)
        p = Phrase::Bar;
    else if (goalFlags & 1)
        p = (goalFlags & 8) ? (struck ? Phrase::Gla210 : Phrase::Gla220) : (struck ? Phrase::Pos190 : Phrase::Pos200);
    else
        p = Phrase::Gla240;
    Say(p);
}
