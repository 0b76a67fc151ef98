// The match's clock: a frame of the 3D display turned into whole 16 ms
// steps, one step of play with its stoppages, the whistle with its caption,
// commentary and events, the restart after it, and the events delivered to
// the match day.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/exception.h"
#include "frame/match_random.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"
#include "toolkit/control.h"
#include "toolkit/input_device.h"

namespace {

constexpr int32_t M = kFixedOne;
// Metres to fixed point with 65536 to the metre, halves rounded away from zero: 19.25 gives
// 1261568.
constexpr int32_t Metres(double m) { return int32_t(m * 65536.0 + (m >= 0 ? 0.5 : -0.5)); }

// The restart each stoppage kind leads to.
// The longest a restart or a stoppage's hold may wait, in ticks: twice
// the user's time to take a kick.
constexpr int32_t kRestartWaitLimit = 1800;
// Indexed by the kind given to Whistle: a period's end (1) and a goal (6) both lead to a kick-off.
// StartRestart returns on kind 10 before it reads the table and uses entry 0 for other values
// outside it.
constexpr int32_t kRestartOf[10] = {kPlayOn, kPlayKickOff, kPlayThrowIn, kPlayGoalKick, kPlayCorner, kPlayFreeKick, kPlayKickOff, kPlayPenalty, kPlayGoalKick, kPlayOn};

// This edition's captions are English; every language column reads them.
constexpr const char* kStoppageCaptions[15] = {"",     "TIME",    "THROW IN", "GOAL KICK", "CORNER KICK",
                                               "FREE KICK", "GOAL", "PENALTY",  "OFF-SIDE", "",
                                               "",     "",        "",         "",          ""};
// Indexed by the period that ends; the empty last entry serves the shoot-out and any period out of
// range.
constexpr const char* kPeriodCaptions[5] = {"HALF TIME", "FULL TIME", "HALF TIME", "FULL TIME", ""};
// Not in the order of CardKind's results: the red card is entry 1 and the second yellow entry 2,
// and CardOfFoul maps between them.
constexpr const char* kCardCaptions[3] = {"YELLOW CARD", "RED CARD", "2nd YELLOW"};

int64_t Abs(int32_t v) { return std::llabs(int64_t(v)); }

// strncpy writes no terminator when the text fills the space, hence the last byte set by hand. The
// size must be at least 1.
void SetCaption(char* out, size_t size, const char* text) {
    std::strncpy(out, text, size - 1);
    out[size - 1] = 0;
}

// The card of a foul: 0 none, 1 yellow, 2 second yellow, 3 red.
int CardKind(uint8_t flags) {
    // Both bits together must be tested first: flags 6 mean a second yellow, and either single
    // test would also accept them.
    if ((flags & 6) == 6) return 2;
    if (flags & 4) return 3;
    if (flags & 2) return 1;
    return 0;
}

}  // namespace

void CMatchView::EndModal(int code) {
    if (window) window->EndModal(code);
}

// ---- frame ----

bool CMatchView::OnTick() {
    // One frame: the time since the last one becomes whole steps, the controllers are sampled for
    // each, Step runs them, and then the display's timers fall by the same time in milliseconds.
    // The order matters, as the timers read the play state and hold that the steps leave behind.
    const uint32_t now = window->Now();
    if (!frameRateStarted) {
        frameRateStarted = true;
        frameRateBase = now;
        frameCount = 0;
    }
    ++frameCount;
    // The base moves on by exactly a second instead of to the present time, so the part of a frame
    // beyond the second counts towards the next one.
    if (now - frameRateBase >= 1000) {
        shownFrameRate = std::min(frameCount, 99);
        frameCount = 0;
        frameRateBase += 1000;
    }
    // A pause keeps bannerTime above zero, and the countdown below runs only at zero, so a pause
    // left on would hold up the closing.
    if (endCountdown != 0) paused = 0;

    // A backlog beyond sixteen steps is dropped, not caught up: a slow
    // machine plays slower instead of freezing.
    uint32_t n = (now - lastStepTime) / 16u;
    // Advanced by the full count before the limit is applied. After 1000 ms n is 62, the time
    // moves by 992 and 8 ms carry over, while only 16 steps run and frameMs is 256.
    lastStepTime += n * 16u;
    n = std::min<uint32_t>(n, 16);
    frameMs = int32_t(n * 16);

    // The controllers' actions 2, 3, 1, 4, 6 and 5 at the time of each step
    // (entry i belongs to step i), so a press shorter than a frame still
    // reaches its step; the last entry, taken at now, is the frame's.
    static constexpr int kActions[6] = {2, 3, 1, 4, 6, 5};
    // A frame too short for a step still takes one sample, so the actions read below are current
    // even when n is 0.
    const int32_t m = int32_t(std::max<uint32_t>(n, 1));
    uint8_t samples[2][6][16] = {};
    for (int k = 0; k < 2; ++k) {
        for (int a = 0; a < 6; ++a)
            if (inputDevices[k]) inputDevices[k]->GetActionHistory(kActions[a], samples[k][a], m, now, 16);
        for (int a = 0; a < 6; ++a) teams[size_t(k)].actions[a] = samples[k][a][m - 1];
    }

    // When the choice is made, choosingTaker stays set until the confirm action is released.
    // Outside a replay Step does not run in the meantime, so the confirming press is not also
    // taken as a control of the kick.
    if (choosingTaker) {
        CMatchTeam& t = teams[size_t(humanSide & 1)];
        if (t.userPicksTaker)
            SelectPlayerByController();
        else if (!t.actions[5])
            choosingTaker = 0;
    }
    if (!paused)
        for (CGoalNets& net : nets) net.Update(frameMs);

    // Steps skipped here, by a pause, a held caption or the choice of a taker, are not made up
    // later, because lastStepTime has already passed them. The camera keys still work during all
    // three.
    for (uint32_t i = 0; i < n; ++i) {
        for (int k = 0; k < 2; ++k)
            for (int a = 0; a < 6; ++a) teams[size_t(k)].controls[a] = samples[k][a][i];
        if (!paused) {
            if (g_replaying || ((openingTimer == 0 || !holdForCaption) && !choosingTaker)) Step();
            AnimateHoardings();
        }
        CameraKeys();
    }

    // openingTimer starts a pass at 6000. Its first second is the picture opening; between 5000
    // and 0 it stands for a caption being held.
    const bool captionShown = openingTimer > 0 && openingTimer < 5000;
    if (whistleTimer > 0 && !captionShown && !referee.signalling) whistleTimer = std::max(0, whistleTimer - frameMs);

    // The end of the modal pass.
    if (playState == kPlayOn && !g_replaying && openingTimer == 0 && stoppageHold == 0 && endCountdown == 0 &&
        IsHighlightsMode() && Abs(ball.position.x) < 20 * M)
        endCountdown = 1000;
    // Fewer than 60 ticks are 960 ms or less, about the second that the closing takes, so the
    // picture closes as the records run out. Replay re-runs any that are left.
    if (endCountdown == 0 && g_replaying && tickRecords.count - replayPosition < 60) endCountdown = 1000;
    // Above 5000 the timer runs in any case; below, it waits while a taker is chosen. Without
    // holdForCaption it drops straight to 0 on passing 5000, so the held part is left out.
    if (openingTimer > 0 && (openingTimer >= 5000 || !choosingTaker)) {
        openingTimer = std::max(0, openingTimer - frameMs);
        if (openingTimer < 5000 && !holdForCaption) openingTimer = 0;
        if (openingTimer == 0) holdForCaption = 0;
    }
    if (captionTimer > 0 && openingTimer == 0) captionTimer = std::max(0, captionTimer - frameMs);
    // Starts the closing with about a second of the hold to go. A picture that has not finished
    // opening closes from where it stands: at openingTimer 5700 it has been opening for 300 ms and
    // gets 300 ms to close.
    if (endCountdown == 0 && stoppageHold > 0 && stoppageHold <= 60) {
        endCountdown = std::min(1000, 6000 - openingTimer);
        openingTimer = 0;
    }
    // The countdown stops at 1 because 0 means that none is running, and the tests above could
    // then start another. RunModalPass clears endCode beforehand, so the code handed over is
    // normally the stoppage kind, 0 if play goes on.
    if (endCountdown > 0 && bannerTime == 0) {
        endCountdown -= frameMs;
        if (endCountdown <= 0) {
            endCountdown = 1;
            EndModal(endCode != 0 ? endCode : stoppage);
        }
    }

    const bool heldCaption = holdForCaption && openingTimer > 0 && openingTimer < 5000;
    // Counts up while paused or while a caption is held, and from 1500 on shortens a held caption
    // to at most 2 seconds more.
    if ((paused || heldCaption) && !choosingTaker) {
        bannerTime += frameMs;
        if (bannerTime >= 1500) openingTimer = std::min(openingTimer, 2000);
    } else {
        // Turns the time counted up into a time to run down, of at most 1500. Stopping at 3000
        // leaves 1500, while stopping at 5000 leaves 6000 - 5000 = 1000.
        if (bannerTime >= 4500)
            bannerTime = std::max(0, 6000 - bannerTime);
        else if (bannerTime > 1500)
            bannerTime = 1500;
        bannerTime = std::max(0, bannerTime - frameMs);
    }
    keeperHoldMs = std::max(0, keeperHoldMs - frameMs);

    CameraStep();

    const CMatchOptions& o = Options();
    shadows = o.shadows != 0;
    pitchDetail = 3 - o.pitchDetail;
    const uint8_t boards = o.animatedBoards != 0;
    const int32_t detail = 2 - o.stadiumDetail;
    // The scene is rebuilt only when one of these two settings differs from the one in use; the
    // shadows and the pitch detail above are taken over without a rebuild.
    if (boards != animatedHoardings || detail != textureDetail) {
        animatedHoardings = boards;
        textureDetail = detail;
        BuildScene();
    }
    return true;
}

// ---- one tick ----

bool CMatchView::Step() {
    // Step returns true while there is more to run, and false once a stoppage's hold is over or a
    // replay has used up its records. Callers loop on that result, so each way out goes through
    // the lambda below.
    if (!g_replaying) ++steps;
    CrowdLoops();
    UpdateSoundSwitches();

    // The hold counts down to 1 and stays there: 1 means that it is over and a restart is due, 0
    // that there is no hold. A hold of 360 takes 359 calls. Flag 0x80 and a signalling referee
    // stop the count until the wait limit is passed.
    auto end = [this] {
        DeliverEvents(false);
        const bool waitOver = restartWait > kRestartWaitLimit;
        if (stoppageHold > 1 && ((!(foulFlags & 0x80) && !referee.signalling) || waitOver)) --stoppageHold;
        return !(stoppageHold == 1 || (g_replaying && replayPosition >= tickRecords.count));
    };

    // The restart takes up a step of its own: no tick is recorded for it and nothing moves until
    // the next call.
    if (restartPending) {
        restartPending = 0;
        StartRestart();
        return end();
    }
    // The hold is over: nothing moves (and nothing draws) until the restart,
    // however long the display takes to get there.
    if (stoppageHold == 1 && !g_replaying) return end();

    // The user picks the taker of a free kick in range or of a penalty.
    CMatchTeam& restartTeam = teams[size_t(restartSide & 1)];
    // Live play only, since the choice is made with a controller. From the next call on,
    // choosingTaker keeps the tick below from running.
    if (!g_replaying && (playState == kPlayPenalty || (playState == kPlayFreeKick && freeKickZone != 0)) && restartTeam.userPicksTaker &&
        !choosingTaker && restartTeam.figureCount > 0) {
        choosingTaker = 1;
        humanSide = restartSide & 1;
        choiceCount = 0;
        const int32_t n = restartTeam.figureCount;
        // Searches from the last figure down for one without a shoot-out number. With 11 figures,
        // 10 and 9 numbered, it finds 8; if all are numbered, the last figure stays.
        int32_t candidate = n - 1;
        for (int32_t k = 0; k < n; ++k)
            if (restartTeam.Figure(n - 1 - k)->shootoutOrder == 0) {
                candidate = n - 1 - k;
                break;
            }
        takerIndex = candidate;
        // Queued before ChooseSetPieceTaker is called. Both teams are then set up before either is
        // positioned, the same order as in StartRestart.
        restartTeam.takerQueue.push_back(restartTeam.Figure(candidate));
        restartTaker = restartTeam.ChooseSetPieceTaker();
        for (CMatchTeam& t : teams) t.SetUpRestart();
        for (CMatchTeam& t : teams) t.PositionForSetPiece();
        return end();
    }
    if (choosingTaker || (g_replaying && replayPosition >= tickRecords.count)) return end();

    // The clock counts open play only, so time spent on whistles and restarts is not part of a
    // period, and the shoot-out has no clock.
    if (playState == kPlayOn && period != 4) {
        ++periodTicks;
        // A replay runs the flush too, booking nothing, so that the figures'
        // counters come out as they were.
        if (periodTicks % 256 == 0) {
            FlushStatistics();
            if (!g_replaying) PostClock();
        }
    }
    // Must come before the record is handled: in live play Save stores this direction, and in a
    // replay Restore replaces it with the stored one, whatever the camera now shows.
    viewAngle = camera.yaw;

    CMatchState& state = *this;
    // Both passes test g_replayFreeze in the same way, so a replay takes back keyframes at the
    // ticks where live play stored them. The clock has moved already, and the keyframe holds the
    // moved value, so taking it back does not count the tick twice.
    if (g_replaying) {
        if (g_replayFreeze == 0) TakeBackKeyframe(keyframes, g_replayTick, state);
        if (replayPosition < tickRecords.count) tickRecords.data[replayPosition].Restore(*this);
    } else {
        if (g_replayFreeze == 0) *keyframes.AddSlot() = state;
        // Saved before anything below draws a random number, so the stored seed is the one that
        // this tick starts from.
        tickRecords.AddSlot()->Save(*this);
    }

    // Has to follow Restore, which puts the recorded controls in place of those from the present
    // frame.
    for (CMatchTeam& t : teams) {
        const bool idle = !t.controls[0] && !t.controls[1] && !t.controls[2] && !t.controls[3];
        t.idleTicks = idle ? t.idleTicks + 1 : 0;
    }

    // The order from here to SelectDesignated is part of the match. Everything is recorded before
    // anything moves, distances and markers are worked out before the figures act, and the ball
    // follows the figures. As the objects share one random sequence, swapping two calls can change
    // the draws that later ones get.
    for (CMatchTeam& t : teams) t.RecordTicks();
    ball.RecordTick();
    linesman1.RecordTick();
    linesman2.RecordTick();
    referee.RecordTick();
    for (CMatchTeam& t : teams) t.UpdateDistances();
    for (CMatchTeam& t : teams) t.AssignMarkers();
    for (CMatchTeam& t : teams) t.UpdateFigures();
    ball.Update();
    linesman1.Update();
    linesman2.Update();
    referee.Update();
    for (CMatchTeam& t : teams) t.SelectDesignated(false);
    BoundRestartWait();

    ReplayClockEndTick();
    // Moved on after the tick, so that Restore above read the record belonging to it.
    if (g_replaying) ++replayPosition;

    // Tested again because the updates or BoundRestartWait may have changed the play state during
    // this tick.
    if (playState == kPlayOn) {
        CheckStoppages();
        CrowdAtmosphere();
        OpenPlayCommentary();
    }
    if (afterStep && !g_replaying) afterStep(*this);
    return end();
}

// A restart is taken once the ball has left its taker, however it left
// (a throw can be knocked out of the thrower's hands); and no restart or
// hold waits for ever: past the limit the taker lets the ball go and play
// is on.
void CMatchView::BoundRestartWait() {
    // Called once a tick by Step. The wait covers everything between leaving open play and
    // returning to it, and the limit of 1800 ticks of 16 ms is 28.8 seconds.
    if (playState == kPlayOn) {
        restartWait = 0;
        return;
    }
    ++restartWait;
    if (playState == kPlayWhistle) return;  // the whistle's hold ends by itself once over the limit
    // Both parts are needed: before the kick or throw is made, the ball may also be away from the
    // taker.
    const bool taken = playState == kPlayRestartTaken && ball.holder != restartTaker;
    if (!taken && restartWait <= kRestartWaitLimit) return;
    // Reached with a taker who has not let go in time. His timers are cleared with the release,
    // and he goes back to a standing animation if he was in a set-piece one or still holds the
    // ball; slot 0 has its own.
    if (restartTaker && !taken) {
        ball.ReleaseHolder(restartTaker);
        CMatchPlayer& f = *restartTaker;
        f.actionTimer = 0;
        f.moveDelay = f.moveTicks = 0;
        if (f.animation == anim::SACAR || f.animation == anim::BANDA || f.HoldsBall())
            f.SetAnimation(f.slot == 0 ? anim::PORPARADO : anim::PARADOS);
        ball.inHands = 0;
    }
    restartTaker = nullptr;
    playState = kPlayOn;
    restartWait = 0;
}

// The first case that applies ends the check, so the order sets the priority: a due foul comes
// before a goal, a goal before a ball out of play, and the end of the period last.
void CMatchView::CheckStoppages() {
    // Counts down to 1 and not to 0: Whistle tells an offside from a foul by offsideDelay still
    // being non-zero. StartRestart clears it.
    if (offsideDelay > 1) --offsideDelay;
    // A foul has no delay and is due at once, while an offside waits until its count reaches 1.
    if (fouler && offsideDelay <= 1) {
        FoulDue();
        return;
    }
    const bool held = ball.IsHeld();
    if (!held && ball.CheckGoal()) {
        GoalScored();
        return;
    }
    if (period == 4) {
        // A kick from the shoot-out has failed when the ball is out, held, at rest, or moving
        // towards the goal of the kicking side. That last test compares signs through a 64-bit
        // product, which two 32-bit values cannot overflow.
        const int32_t own = OwnGoalX(restartSide);
        const bool back = int64_t(ball.velocity.x) * own > 0;
        const bool still = ball.velocity == CVector() && !ball.holder;
        if (ball.CheckTouchline() || held || back || still) ShootoutKickFailed();
        return;
    }
    // Falls back on the side of the last restart when no side is recorded as having touched the
    // ball, so the index and the 1 - touch below stay 0 or 1.
    const int touch = ball.touchSide == 0 || ball.touchSide == 1 ? ball.touchSide : restartSide & 1;
    if (ball.CheckCorner()) {
        restartSide = 1 - touch;
        if (!g_replaying) ++teams[size_t(restartSide)].corners;
        if (whistleSounds) PlayEffect("SILBATO");
        Whistle(4);
    } else if (held && ball.holder && ball.holder->animation == anim::PORPARADOB) {
        // There is no whistle and no hold here: the state goes straight to a goal kick for the
        // side holding the ball. A human-controlled taker gets 900 ticks, 14.4 seconds, and
        // another 180, just under 3.
        restartSide = touch;
        SetPlayState(kPlayGoalKick);
        keeperHoldMs = 1700;
        restartTaker = teams[size_t(touch)].Figure(0);
        if (restartTaker) restartTaker->actionTimer = restartTaker->IsHumanControlled() ? 900 : 180;
    } else if (ball.CheckGoalKick()) {
        restartSide = 1 - touch;
        Whistle(3);
    } else if (ball.CheckTouchline()) {
        restartSide = 1 - touch;
        Whistle(2);
    } else if (period < 4) {
        PeriodEnd();
    }
}

void CMatchView::FoulDue() {
    CMatchPlayer& f = *fouler;
    if ((foulFlags & 2) && !g_replaying) ++bookings;
    // A player already sent off gets the red bit too; together with the yellow bit, CardKind then
    // reads a second yellow.
    if (f.sentOff) foulFlags |= 4;
    restartSide = 1 - (f.side & 1);
    // For a penalty the spot is 11 metres from the goal line of the fouler's own side, otherwise
    // it is where he stands. The zone below is taken from his position, not from this spot.
    const CVector spot = (foulFlags & 1) ? f.ToWorld({WrapSub(11 * M, halfLength), 0, 0}) : f.position;
    ball.restartSpot = f.LimitSpot(spot, 95);
    freeKickZone = FreeKickZoneAt(f.position, f.side);
    if (whistleSounds) PlayEffect("SILBATO");
    if (f.team && f.team->atHome && crowdSounds) {
        if (foulFlags & 4)
            PlayEffect("ROJAL");
        else if (foulFlags & 2)
            PlayEffect("AMARIL");
    }
    Whistle((foulFlags & 1) ? 7 : 5);
}

int32_t CMatchView::FreeKickZoneAt(const CVector& p, int side) const {
    // A foul in the fouler's own penalty area has no zone. Step offers the choice of a taker for a
    // free kick only when the zone is not 0.
    if (InPenaltyArea(p) && (p.x < 0) == (OwnGoalX(side) < 0)) return 0;
    // Tests a box centred d metres from the goal line, reaching a metres either way along the
    // pitch and b metres across it, edges excluded.
    auto in = [&](double d, double a, double b) {
        const CVector c = ToPitch(side, {WrapSub(Metres(d), halfLength), 0, 0});
        return Abs(WrapSub(p.x, c.x)) < Metres(a) && Abs(WrapSub(p.y, c.y)) < Metres(b) &&
               Abs(WrapSub(p.z, c.z)) < 100 * M;
    };
    // This box runs from 14 to 24.5 metres out and the next from 14 to 30.5. So a central foul at
    // 20 metres gives 6 and one at 27 gives 2. Nearer the line, outside the area, 7 to 14 metres
    // gives 2 and less than 7 gives 1.
    const bool front = in(19.25, 5.25, 26.16);
    if (!front && in(22.25, 8.25, 32.16)) return 2;
    if (front) return 6;
    if (in(10.5, 3.5, 100)) return 2;
    if (in(3.5, 3.5, 100)) return 1;
    return 0;
}

void CMatchView::GoalScored() {
    // May still be null when nobody is on record; the tests below allow for that, and such a goal
    // is not counted as an own goal.
    scorer = ball.lastPlayer ? ball.lastPlayer : ball.lastTouch;
    if (scorer) {
        const int32_t sx = scorer->position.x < 0 ? -1 : 1, sy = scorer->position.y < 0 ? -1 : 1;
        // Sends the scorer to a point 5 metres inside both lines, at the end where he is but on
        // the opposite flank.
        scorer->defencePosition.Set(sx * WrapSub(halfLength, 5 * M), -sy * WrapSub(halfWidth, 5 * M), 0);
    }
    const int i = ball.InAttackedHalfOf(0) ? 0 : 1;
    const bool ownGoal = scorer && scorer->side != i;
    // Flag 0x80 keeps Step from counting down the hold. It is set for a scorer who is free to act,
    // and cleared for an own goal, an unknown scorer or one still busy.
    if (!ownGoal && scorer && scorer->actionTimer == 0)
        foulFlags |= 0xC0;
    else
        foulFlags &= uint8_t(~0xC0);
    if (!g_replaying && matchDay) {
        const uint16_t team = scorer && scorer->team && scorer->team->teamData ? scorer->team->teamData->teamId
                                                                               : matchDay->teams[i].teamId;
        // At the minute the clock shows as the goal is told; the shoot-out's
        // clock stands still.
        static constexpr int kPeriodStart[4] = {0, 45, 90, 105};
        // The match day gets minutes within the period: with the clock at 50 in period 1, this is
        // 50 - 45 = 5.
        const int inPeriod = period >= 0 && period < 4 ? MatchMinute() - kPeriodStart[period]
                                                       : int(int64_t(periodTicks) * 45 / ticksPerHalf);
        matchDay->AddGoal(period, inPeriod, ownGoal ? 1 : 0, team, scorer ? uint16_t(scorer->playerId) : 0);
    }
    restartSide = 1 - i;
    if (period == 4) {
        if (!g_replaying) {
            ++teams[size_t(i)].shootoutGoals;
            ++shootoutKicks;
            shootoutResults[shootoutRing] = 1;
            shootoutRing = (shootoutRing + 1) % 10;
        }
        ShootoutDecision(6);
        return;
    }
    // A replay runs through here again, so the score and the other counters change in live play
    // only. In highlights mode the shown score waits for Run to copy it.
    if (!g_replaying) {
        ++teams[size_t(i)].goals;
        if (!IsHighlightsMode()) {
            shownScore[0] = teams[0].goals;
            shownScore[1] = teams[1].goals;
        }
    }
    GoalCheer(i);
    Whistle(6);
}

void CMatchView::ShootoutKickFailed() {
    restartSide = 1 - (restartSide & 1);
    if (!g_replaying) {
        ++shootoutKicks;
        shootoutResults[shootoutRing] = 0;
        shootoutRing = (shootoutRing + 1) % 10;
    }
    ShootoutDecision(3);
}

void CMatchView::ShootoutDecision(int whistleKind) {
    // Uses the counts that the caller has just updated, so the kick in question is already
    // included.
    if (ShootoutDecided(shootoutKicks, teams[0].shootoutGoals, teams[1].shootoutGoals)) {
        if (matchDay) matchDay->shootoutHeld = 1;
        // The deciding kick ends the match: its whistle is the final one,
        // with no goal of its own on the match screen.
        Whistle(1);
        Say(Phrase::End, teams[0].goals, teams[1].goals);
        return;
    }
    // Flag 0x80 set by GoalScored would hold up the countdown, so it is dropped and the next kick
    // follows after the plain hold.
    if (whistleKind == 6) foulFlags &= uint8_t(~0xC0);
    Whistle(whistleKind);
}

bool CMatchView::ShootoutDecided(int n, int g0, int g1) {
    // Up to ten kicks, a side has won when its lead is more than the other can still make up. Side
    // 0 kicks first, so after 7 kicks side 1 has taken 3 and has 2 left: at 4 to 1, 4 > 1 - 3 + 5
    // = 3 decides it. Later the scores are compared after complete pairs only.
    if (n <= 10) return g0 > g1 - n / 2 + 5 || g1 > g0 - (n + 1) / 2 + 5;
    return n % 2 == 0 && g0 != g1;
}

void CMatchView::PeriodEnd() {
    const int32_t over = periodTicks - PeriodLength();
    if (over < 0) return;
    // Once time is up, play goes on while the ball is within 30 metres of a goal line, but for no
    // more than a ninth of a half, which is five minutes on the match clock.
    if (!(Abs(ball.position.x) < int64_t(halfLength) - 30 * M || over > ticksPerHalf / 9)) return;
    if (period == 2 && matchDay) matchDay->extraTimePlayed = 1;
    // The kick-off changes sides with each period: with kickOffSide 0, side 1 starts after period
    // 0 and side 0 after period 1.
    restartSide = (1 - kickOffSide) ^ (period & 1);
    const int ended = period;
    Whistle(1);
    if (whistleSounds) PlayEffect("SILBATOF");
    const int g0 = teams[0].goals, g1 = teams[1].goals;
    if (ended == 0) Say(Phrase::Minute, 45, g0, g1);
    if (ended == 1 || ended == 3) Say(Phrase::End, g0, g1);
    if (ended == 2) Say(Phrase::Minute, 15, g0, g1);
}

// ---- the whistle ----

void CMatchView::Whistle(int kind) {
    // A second whistle during a hold is ignored, so the first stoppage keeps its kind, caption and
    // events until StartRestart clears the hold.
    if (stoppageHold != 0) return;
    stoppageHold = 360;
    if (whistleTimer == 0) whistleTimer = 5500;
    SetCaption(caption, sizeof caption, kStoppageCaptions[kind >= 1 && kind < 15 ? kind : 0]);
    captionTimer = 5000;
    captionKind = -1;
    captionAnimationPhase = 0;
    captionPlayer = nullptr;
    holdForCaption = 0;
    if (injured) {
        PostEvent(6, injured, 2);
        Say(Phrase::Fug);
    }
    // Without a match day this is false, so the match ends after the second period.
    const bool noWinner = matchDay && matchDay->GetWinner() == 0;
    const bool extraTime = matchDay && matchDay->extraTimeIfLevel;
    const bool penalties = matchDay && matchDay->shootoutIfLevel;
    bool over = false;
    switch (kind) {
        case 1:
            captionKind = 4;
            SetCaption(caption, sizeof caption, kPeriodCaptions[period >= 0 && period < 5 ? period : 4]);
            holdForCaption = period != 4;
            stoppageHold = 720;
            if (period == 0) {
                PostEvent(28, nullptr, 0);
            } else if (period == 1) {
                // A level match goes on if extra time or a shoot-out is arranged; event 31 is
                // posted here only if extra time is not coming first.
                if (noWinner && (extraTime || penalties)) {
                    PostEvent(29, nullptr, 0);
                    if (!extraTime) PostEvent(31, nullptr, 0);
                } else {
                    over = true;
                }
            } else if (period == 2) {
                PostEvent(30, nullptr, 0);
            } else if (period == 3) {
                if (!noWinner || !penalties)
                    over = true;
                else
                    PostEvent(31, nullptr, 0);
            } else {
                over = true;
            }
            if (over) {
                FlushStatistics();
                PostEvent(32, nullptr, 0);
            }
            break;
        case 2:
            captionKind = 5;
            if (!injured && commentaryOn) {
                const bool moving = ball.velocity.x != 0 || ball.velocity.y != 0;
                const bool afterPass = moving && ball.passReceiver && SoundDraw(500) != 0;
                Say(afterPass ? Phrase::Spc720 : Phrase::Spc950);
            }
            PostEvent(0, nullptr, 0);
            break;
        case 3:
            captionKind = 5;
            // A failed shoot-out kick comes in as kind 3, so the goal-kick caption set above is
            // blanked.
            if (period == 4) {
                holdForCaption = 1;
                caption[0] = 0;
            }
            PostEvent(0, nullptr, 0);
            break;
        case 4:
            captionKind = 4;
            Say(Phrase::SpaFwd, teams[size_t(restartSide & 1)].corners);
            PostEvent(12, teams[size_t(restartSide & 1)].Figure(0), 0);
            break;
        case 5:
            captionPlayer = fouler;
            captionKind = 4;
            if (offsideDelay != 0) {
                SetCaption(caption, sizeof caption, kStoppageCaptions[8]);
                Say(Phrase::Ofs);
                PostEvent(11, fouler, 0);
            } else {
                const int card = CardKind(foulFlags);
                const Phrase p = injured ? Phrase::Fu130 : (foulFlags & 8) ? Phrase::Fu100 : Phrase::Fu70;
                Say(p, freeKickZone != 0, card, bookings);
                if (card == 0)
                    PostEvent(1, fouler, 2);
                else
                    CardOfFoul(0, true);
            }
            break;
        case 6: {
            // restartSide is the side that conceded, so a scorer belonging to it has put the ball
            // into his own goal.
            const bool ownGoal = scorer && (restartSide & 1) == scorer->side;
            PostEvent(ownGoal ? 8 : 7, scorer, 2);
            captionKind = matchDay && matchDay->viewFlag ? 6 : 7;
            if (period == 4)
                Say(Phrase::Gla250);
            else if (!ownGoal)
                GoalCommentary(1 - (restartSide & 1));
            holdForCaption = 1;
            captionPlayer = scorer;
            break;
        }
        case 7:
            captionPlayer = fouler;
            PostEvent(9, fouler, 2);
            captionKind = 4;
            // Passing false leaves the penalty's caption text in place, while captionKind still
            // changes to that of the card.
            if (CardKind(foulFlags) != 0) CardOfFoul(0, false);
            Say(Phrase::Spd);
            break;
        default: break;
    }
    // Set after the events are posted, because PostEvent drops whatever comes while a stoppage is
    // set. The value 10 marks the end of the match, and StartRestart does nothing for it.
    stoppage = over ? 10 : kind;
    SetPlayState(kPlayWhistle);
}

void CMatchView::CardOfFoul(int, bool copyCaption) {
    // Turns the card into its captionKind, caption and event: yellow gives 1, entry 0 and 3; red
    // gives 2, entry 1 and 4; second yellow gives 3, entry 2 and 5.
    const int card = CardKind(foulFlags);
    int caption_ = -1, event = 0;
    if (card == 2) {
        captionKind = 3;
        caption_ = 2;
        event = 5;
    } else if (card == 3) {
        captionKind = 2;
        caption_ = 1;
        event = 4;
    } else if (card == 1) {
        captionKind = 1;
        caption_ = 0;
        event = 3;
    } else {
        return;
    }
    if (copyCaption) SetCaption(caption, sizeof caption, kCardCaptions[caption_]);
    PostEvent(event, fouler, 2);
}

// ---- the restart ----

void CMatchView::StartRestart() {
    if (period == 0 && previousTicks + periodTicks == 0) Say(Phrase::Welcome);

    // Skipped at the first kick-off, which StartMatch has prepared, and in a replay, where moving
    // on the period or telling the match day again would be wrong.
    if (stoppage != 0 && !g_replaying) {
        if (stoppage == 10) return;  // the match is over: nothing restarts
        const int kind = stoppage;
        playState = lastRestartKind = kRestartOf[kind >= 0 && kind < 10 ? kind : 0];
        FlushStatistics();
        if (kind == 1) {
            // Added up before periodTicks is cleared, so that MatchMinute carries on from the end
            // of the last period.
            previousTicks += periodTicks;
            teamChangeRequested = 0;
            periodTicks = 0;
            lastQuarter = 0;
            if (matchDay) {
                if (period == 0) matchDay->HalfTime();
                if (period == 1) matchDay->FullTime();
                if (period == 2) matchDay->ExtraTimeBreak();
                if (period == 3) matchDay->EndOfExtraTime();
            }
            // Without extra time the second period leads to the shoot-out: 1 + 2 + 1 = 4. With it,
            // only the step below applies and period 2 follows.
            if (period == 1 && !(matchDay && matchDay->extraTimeIfLevel)) period += 2;
            // Side 0 kicks first in every shoot-out, as its decision counts.
            if (period == 3) restartSide = 0;
            period += 1;
        } else {
            const bool sentOff = fouler && fouler->sentOff;
            if ((teamChangeRequested || sentOff || injured) && matchDay) {
                matchDay->ApplyDismissalsAndInjuries(0);
                matchDay->ApplyDismissalsAndInjuries(1);
            }
        }
        // Between shoot-out kicks the figures are kept; they are rebuilt before the first one,
        // while shootoutKicks is still 0.
        if (!(period == 4 && shootoutKicks > 0)) {
            for (CMatchTeam& t : teams) t.BuildFigures();
            BuildScene();
        }
    }
    if (period == 4) {
        playState = lastRestartKind = kPlayPenalty;
        const int32_t x = WrapSub(halfLength, 11 * M);
        ball.restartSpot.Set((restartSide & 1) == 0 ? x : WrapNeg(x), 0, 0);
    }

    offsideDelay = 0;
    restartWait = 0;
    // Bits 16 and 32 are kept until after BuildScene and cleared below; bit 8 outlasts the
    // restart.
    foulFlags &= uint8_t(8 | 16 | 32);
    bannerTime = whistleTimer = stoppageHold = keeperHoldMs = 0;
    // A fouler left set would make CheckStoppages whistle again as soon as play is on.
    captionPlayer = fouler = injured = restartTaker = scorer = nullptr;
    BuildScene();

    // Time spent on the restart is thus not turned into steps by the next frame.
    lastStepTime = window->Now();
    stoppage = 0;
    foulFlags &= uint8_t(~(16 | 32));
    teamChangeRequested = 0;
    ReplayClockRestart();
    replayPosition = 0;
    // Live play starts its records afresh, so a replay reaches back to the latest restart and no
    // further. A replay takes back the first keyframe and record instead, after the clearing
    // above, which would otherwise undo them.
    if (!g_replaying) {
        keyframes.Free();
        tickRecords.Free();
    } else {
        CMatchState& state = *this;
        TakeBackKeyframe(keyframes, 0, state);
        if (tickRecords.count > 0) tickRecords.data[0].Restore(*this);
    }

    ball.Reset();
    // The taker is chosen after the ball is reset and before the teams are set up and positioned.
    restartTaker = teams[size_t(restartSide & 1)].ChooseSetPieceTaker();
    for (CMatchTeam& t : teams) t.SetUpRestart();
    for (CMatchTeam& t : teams) t.PositionForSetPiece();
    linesman1.Reset();
    linesman2.Reset();
    referee.Reset();
    possessionChanges = 0;

    camera.SetPosition(ball.position + CVector(0, 0, 80 * M));
    camera.SetLookAt(ball.position + CVector(0, 10 * M, 0));
    camera.SetDistance(60 * M);

    // periodTicks is 0 after a change of period, so this is spoken at a kick-off that follows a
    // goal.
    if (playState == kPlayKickOff && periodTicks > 0) Say(Phrase::Score, teams[0].goals, teams[1].goals);
}

bool CMatchView::StartMatch() {
    crowdStarted = 0;
    const uint8_t sky[4] = {20, 107, 198, 0};
    std::memcpy(clearColour, sky, 4);
    const CMatchOptions& o = Options();
    animatedHoardings = o.animatedBoards != 0;
    shadows = o.shadows != 0;
    pitchDetail = 3 - o.pitchDetail;
    textureDetail = 2 - o.stadiumDetail;
    if (matchDay) SetPitchSize(matchDay->pitchLength, matchDay->pitchWidth);
    shadowAngle = 0x2000;
    shadowScale = 52429;
    ticksPerHalf = CMatchOptions::HalfTicks(o.matchLength);
    period = lastQuarter = periodTicks = previousTicks = 0;
    paused = quit = 0;
    autoCamera = 1;
    cameraDistance = 30 * M;
    freeCameraPos.Set(0, WrapNeg(WrapAdd(halfWidth, 35 * M)), 15 * M);
    camera.eyeMode = 0;
    camera.SetDistance(30 * M);
    camera.SetPosition({WrapAdd(halfLength, 35 * M), 0, 25 * M});
    camera.SetLookAt({0, 0, 0});
    bookings = shootoutRing = shootoutKicks = 0;
    choosingTaker = 0;
    takerIndex = 0;
    holdForCaption = 1;
    playState = lastRestartKind = kPlayKickOff;
    // Scales a draw from 0 to 32767 down to 0 or 1: 16383 gives side 0 and 16384 side 1.
    kickOffSide = restartSide = MatchRandom() * 2 / 32768;
    for (CMatchTeam& t : teams) {
        t.BuildFigures();
        t.goals = t.shootoutGoals = t.corners = 0;
    }
    // The first Step then runs StartRestart, which places the ball and the players.
    restartPending = 1;
    endCode = stoppage = endCountdown = openingTimer = captionTimer = stoppageHold = 0;
    pendingImportance = eventHold = 0;
    shownScore[0] = shownScore[1] = 0;
    soundAllowed = 1;
    UpdateSoundSwitches();
    excitement = 0;
    hornTimer = MatchRandom() * 900 / 32768;
    chantTimer = MatchRandom() * 3600 / 32768;
    formTimer = MatchRandom() * 2400 / 32768 + 900;
    for (int32_t& v : formState) v = 0;
    // Taken after the last draw here, so equal match seeds also give equal sounds, while later
    // sound draws leave the match's sequence alone.
    soundSeed = GetMatchRandomSeed() ^ 0x5A17u;
    return true;
}

// ---- one pass of the 3D display ----

void CMatchView::RunModalPass() {
    const bool opened = EnterDisplay();
    soundAllowed = 1;
    endCountdown = 0;
    openingTimer = 6000;
    // Carries out a pending restart before the first frame, so the display opens on players
    // already in place. endCode is cleared afterwards, ready for OnTick to choose the result.
    Step();
    endCode = 0;
    const int result = window->RunModal(*this);
    endCode = result == -1 ? 10 : result;
    if (opened) window->Close(*this);
    if (endCode == 10) {
        stoppage = 10;
        return;
    }
    // Steps on until Step reports the end. If play was simply interrupted and the code is 0,
    // nothing is run and the next pass continues from here. The limit turns a hold that does not
    // end into an exception.
    if (g_replaying || endCode != 0) {
        // The rest of the hold, or of the replay, without frames.
        for (int n = 0; Step(); ++n)
            if (n >= kMaxHoldSteps) throw CGFXException("The match did not come to its restart.", CGFXException::kGeneral);
        if (stoppage != 0) restartPending = 1;
    }
}

// ---- events ----

void CMatchView::PostEvent(int code, CMatchPlayer* figure, int importance) {
    if (g_replaying || stoppage != 0) return;
    CMatchEvent* e = events.AddSlot();
    *e = {code, figure ? figure->side : 0, figure ? figure->playerId : 0, 360};
    // Holds back WantsHighlight for 300 calls of DeliverEvents, unless a flush clears it sooner.
    if (importance == 1) eventHold = 300;
    const bool shown = IsWatchMode() || IsInteractive();
    // With the match on display, these lesser events are queued but do not raise the importance
    // that Run acts on.
    if (shown && (code == 1 || importance == 1)) return;
    if (importance > pendingImportance) pendingImportance = importance;
}

void CMatchView::DeliverEvents(bool flush) {
    if (g_replaying) return;
    const bool shown = IsWatchMode() || IsInteractive();
    for (int32_t i = 0; i < events.count;) {
        CMatchEvent& e = events.data[i];
        bool due = flush || shown;
        // In the modes that show nothing live, an event waits for up to 360 steps of open play,
        // unless a flush delivers it earlier.
        if (!due && playState == kPlayOn) due = --e.time <= 0;
        if (!due) {
            ++i;
            continue;
        }
        // Copied because e refers to the slot that the move below overwrites. The index stays
        // where it is, since the next event slides into its place.
        const CMatchEvent copy = e;
        PostClock();
        if (matchDay) matchDay->PostEvent(copy.code, copy.side, copy.player);
        std::memmove(static_cast<void*>(events.data + i), events.data + i + 1,
                     size_t(events.count - i - 1) * sizeof(CMatchEvent));
        events.SetSize(events.count - 1);
    }
    if (flush) {
        pendingImportance = eventHold = 0;
    } else if (eventHold > 0) {
        --eventHold;
    }
}

void CMatchView::PostClock() {
    if (!matchDay || ticksPerHalf <= 0) return;
    const int64_t home = teams[0].possessionCount, away = teams[1].possessionCount;
    // With no possession counted yet the share is an even 50; counts of 30 and 20 give 60.
    const int percent = home + away == 0 ? 50 : int(home * 100 / (home + away));
    matchDay->UpdateClock(MatchMinute(), int(int64_t(periodTicks) * 45 / ticksPerHalf), percent);
}

int32_t CMatchView::MatchMinute() const {
    // For a half of 5400 ticks, 5400 earlier ones and 1200 in this period give 6600 * 45 / 5400 =
    // 55.
    return ticksPerHalf > 0 ? int32_t(int64_t(previousTicks + periodTicks) * 45 / ticksPerHalf) : 0;
}

void CMatchView::FlushStatistics() {
    for (CMatchTeam& t : teams) t.WriteStatistics();
}

void CMatchView::UpdateSoundSwitches() {
    const CMatchOptions& o = Options();
    // Worked out again on each Step, so a changed option takes effect at the next one, and
    // soundAllowed at 0 silences the steps run without display.
    whistleSounds = soundAllowed && o.effectsSound;
    crowdSounds = soundAllowed && o.crowdSound;
    commentaryOn = soundAllowed && o.commentary;
}

// ---- the replay's tick record ----

void CReplayTickRecord::Save(const CMatchView& v) {
    // Together with the keyframes, these are what a tick depends on from outside: six controls a
    // side, the seed and the view direction. Restore must put back the same set.
    for (int s = 0; s < 2; ++s) std::memcpy(controls[s], v.teams[size_t(s)].controls, 6);
    seed = GetMatchRandomSeed();
    viewAngle = v.viewAngle;
}

void CReplayTickRecord::Restore(CMatchView& v) const {
    for (int s = 0; s < 2; ++s) std::memcpy(v.teams[size_t(s)].controls, controls[s], 6);
    SetMatchRandomSeed(seed);
    v.viewAngle = viewAngle;
}
