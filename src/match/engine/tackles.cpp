// Tackles: whether one starts and where it slides, and at contact whether
// the opponent jumps it, goes down or is hurt, whether the referee gives a
// foul and a card, and the ball knocked loose.
#include <algorithm>
#include <cstdlib>

#include "match/engine/match_view.h"
#include "match/match_day.h"

namespace {

// A tackle runs in two parts: TryTackle decides whether a slide starts, aims it and sets its
// length, and UpdateTackle judges it while the contact frames play. They share tackleTarget,
// tackleContact and wonBall on the tackler, set anew at each start, and UpdateTackle leaves its
// verdict in the view's fouler, injured and foulFlags. The order within an update matters: the
// opponent's jump comes first, then body contact with its foul and cards, and last the ball.
bool Busy(int32_t a) {
    return a == anim::ENTRADA || a == anim::ENTRADA2 || a == anim::CAIDA || a == anim::CAIDA2 ||
           a == anim::CABEZA || a == anim::CHILENA;
}

// A null team counts as 0, so an opponent without a team fails the nine-player test for going
// down.
int32_t OnPitch(const CMatchTeam* t) {
    if (!t) return 0;
    int32_t n = 0;
    for (const CMatchPlayer& f : t->Figures()) n += f.sentOff ? 0 : 1;
    return n;
}

}  // namespace

bool CMatchPlayer::TryTackle(bool longReach) {
    if (!ball || !view || !team) return false;
    CMatchBall& b = *ball;
    CMatchPlayer* holder = b.holder;
    CMatchPlayer* target = nullptr;
    CVector point = b.path[1];
    if (holder && holder->side != side && holder->slot != 0 && !Busy(holder->animation)) {
        // Aims where the opponent will be after 24 ticks. Otherwise the aim stays on the ball's
        // predicted path and the tackle has no target, so it cannot foul.
        point = holder->position + holder->velocity.TimesInt(24);
        target = holder;
    }
    const CVector d = point - position;
    const int32_t f = PitchAngle(d.x, d.y);
    int32_t t = d.Length();
    const int32_t setting = team->tactics[8];
    // Tactic 0 cuts aggression to two thirds, 1 keeps it, and other values move it halfway to 100:
    // 60 becomes 40, 60 or 80.
    const int32_t u = setting == 0 ? aggression * 2 / 3 : setting == 1 ? aggression : (aggression + 100) / 2;

    // These refusals come before any field is written, so a false return leaves the figure as he
    // was. The heading limit of 5461 is 30 degrees to either side, with 65536 units to the full
    // turn.
    if (b.position.z >= 13107) return false;
    if (holder && holder->slot == 0) return false;
    if (b.passReceiver == this) return false;
    if (AbsI(Angle16(f - heading)) >= 5461) return false;
    if (t >= (longReach ? 0x38000 : 0x18000)) return false;

    // A spot within this drawn reach is slid to exactly. Beyond it, the slide falls back to the
    // reach if a stride drawn from running speed is shorter, or else to a second stride draw,
    // capped at the distance.
    const int32_t w = 3 * M / 2 + MatchRandomBelow(u * 55705 / 100);
    if (w < t) {
        const int32_t s = std::max(currentSpeed, 0);
        const int32_t stride1 = 32 * (s + MatchRandomBelow(int32_t(int64_t(u) * s / 200)));
        const int32_t C = stride1 < t ? stride1 : t;
        if (C < w) {
            t = w;
        } else {
            const int32_t stride2 = 32 * (s + MatchRandomBelow(int32_t(int64_t(u) * s / 200)));
            if (stride2 < t) t = stride2;
        }
    }
    // The largest aiming error, 15 degrees when tackling and u are both 0 and none when either is
    // 100. Tackling 60 with u 50 gives 546 units, about 3 degrees either way.
    const int32_t A = (100 - tackling) * (100 - u) * 2731 / 10000;
    const int32_t dir = f + MatchRandomBelow(2 * A + 1) - A;
    // Counted as lost from the start; UpdateTackle moves it to the won column if the ball is
    // reached.
    if (!g_replaying && entry) ++entry->stats.tacklesLost;
    SetAnimation(t > 0x28000 && MatchChance(7 * u) ? anim::ENTRADA2 : anim::ENTRADA);
    view->PlayEffect("ENTRADA");
    // The distance t is covered in 32 ticks but the move lasts 44, so the slide ends at 1.375
    // times t.
    velocity = Along(t / 32, dir);
    StartScriptedMove(1, 44, position + velocity.TimesInt(44), dir);
    tackleTarget = target;
    wonBall = tackleContact = 0;
    return true;
}

void CMatchPlayer::UpdateTackle() {
    if (!ball || !view) return;
    CMatchView& v = *view;
    CMatchBall& b = *ball;
    if (v.playState != kPlayOn) return;
    CMatchPlayer* tgt = tackleTarget;

    // Frame 3 with phase 0 gives the opponent a single moment to jump. It must precede the contact
    // test, which spares a target already in SALTO.
    if (tgt && frame == 3 && framePhase == 0 && tgt->animation <= anim::CORREN && tgt->currentSpeed > 4914) {
        const CVector mine = position + velocity.TimesInt(8);
        const CVector theirs = tgt->position + tgt->velocity.TimesInt(8);
        const int32_t dr = tgt->dribbling;
        // Dribbling above 54 pays off sharply: 54 gives 18 * 9 = 162, 55 gives 270 and 80 gives
        // 495.
        if (mine.IsNear(theirs, M, M, M) && MatchChance((dr > 54 ? dr - 25 : dr / 3) * 9)) {
            const int32_t V = 4 * std::max(AnimationInfo(anim::SALTO).frames, 1);
            tgt->SetAnimation(anim::SALTO);
            tgt->StartScriptedMove(0, V, tgt->position + tgt->velocity.TimesInt(V), tgt->heading);
            if (b.holder == tgt) {
                // The ball gets the same displacement and duration as the jump, so it travels
                // along with its holder.
                b.moveDelay = 1;
                b.moveTicks = V;
                b.moveTarget = b.position + tgt->velocity.TimesInt(V);
            }
            v.Say(MatchChance(600) ? Phrase::Hde370 : Phrase::Hde390);
        }
    }

    if (frame < 3 || frame > 8) return;
    int32_t Q = 0xC000;
    bool foulGiven = false;
    const bool easy = v.fouler || tackleContact || !tgt || tgt->slot == 0 || Busy(tgt->animation) ||
                      tgt->animation == anim::SALTO;
    if (!easy) {
        // A better opponent is harder to hit: quality 80 gives a box of 0.25 to 0.49 M, quality 0
        // up to 1.45 M. The ball test below reuses this Q.
        Q = MatchRandomBelow((100 - tgt->quality) * 78643 / 100) + 0x4000;
        const CVector ahead = position + Along(19660, heading);
        if (tgt->position.IsNear(ahead, Q, Q, Q) || tgt->position.IsNear(position, Q, Q, Q)) {
            const int32_t Y = AbsI(Angle16(heading - tgt->heading));
            // The tackle counts as from behind when the headings differ by less than this draw,
            // whose limit grows from 10 degrees at aggression 0 to 20 at 100.
            const int32_t P = MatchRandomBelow(aggression * 1820 / 100 + 1820);
            tackleContact = 1;
            const bool behind = Y < P;
            bool down = false;
            // A side with fewer than nine left has nobody brought down, which also rules out an
            // injury here.
            if (OnPitch(tgt->team) >= 9 && MatchChance(behind ? 700 : 400)) {
                down = true;
                const bool hard = Y < 0x4000;
                tgt->SetAnimation(hard ? anim::CAIDA2 : anim::CAIDA);
                tgt->StartScriptedMove(0, 48, tgt->position + Along(2 * M, tgt->heading), tgt->heading);
                b.ReleaseHolder(tgt);
                if (MatchChance(hard ? 100 : 50)) {
                    v.injured = tgt;
                    if (!g_replaying && tgt->entry) tgt->entry->stats.injured = 1;
                }
                v.foulFlags |= 8;
                static const char* const kExclaim[5] = {"EXCLAMA1", "EXCLAMA2", "EXCLAMA3", "EXCLAMA4", "EXCLAMA5"};
                v.PlayEffect(kExclaim[MatchRandomBelow(5)]);
                if (tgt->team && tgt->team->atHome && v.crowdSounds) v.PlayEffect("DERRIBOL");
            }
            const int32_t k = down ? 1 : 0;
            const int32_t s = animation == anim::ENTRADA2 ? 1 : 0;
            const int32_t nb = wonBall ? 0 : 1;
            bool foul = false, yellow = false, red = false;
            // This draw lets the contact go unpunished whatever happened, yet a ball already won
            // still posts its event below.
            if (MatchChance(100)) {
            } else if (behind) {
                // Cards need a fallen opponent. With aggression 50, ENTRADA2 and the ball not won,
                // the arguments are 300 for red, 300 for yellow and 550 for a plain foul.
                red = k && MatchChance(nb * 100 + (aggression + s * 50) * 2);
                yellow = !red && k && MatchChance((nb + s) * 100 + aggression * 2);
                foul = red || yellow || MatchChance(k ? (aggression + s * 20) * 5 + nb * 200 : aggression * 2);
            } else if (wonBall) {
                foul = MatchChance(k ? aggression + s * 100 : aggression / 2);
                yellow = foul && k && MatchChance(aggression / 2);
            } else {
                foul = MatchChance(k ? (aggression + s * 100) * 2 : aggression);
                yellow = foul && k && MatchChance(aggression * 3 + s * 100);
            }
            if (foul) {
                foulGiven = true;
                // A side down to eight loses nobody more through tackles: red is dropped, and so
                // is a yellow that would be the second.
                if (OnPitch(team) <= 8) {
                    red = false;
                    if (booked) yellow = false;
                }
                v.fouler = this;
                const bool penalty = InOwnPenaltyArea(position) || InOwnPenaltyArea(tgt->position);
                v.foulFlags |= uint8_t((penalty ? 1 : 0) | (yellow ? 2 : 0) | (red ? 4 : 0));
                // Must be read before booked is set below, or every first yellow would count as a
                // second.
                const bool second = yellow && booked;
                if (!g_replaying) {
                    const int32_t minute = v.MatchMinute();
                    if (yellow) {
                        if (entry) ++entry->stats.bookings;
                        if (v.matchDay) v.matchDay->BookPlayer(side, slot, minute);
                    }
                    if (red) {
                        if (entry) ++entry->stats.sentOffDirect;
                        if (v.matchDay) v.matchDay->SendOff(side, slot, minute);
                    }
                    // The ball was won in an earlier update, so the foul moves that tackle back to
                    // the lost column.
                    if (wonBall && entry && entry->stats.tacklesWon > 0) {
                        --entry->stats.tacklesWon;
                        ++entry->stats.tacklesLost;
                    }
                    if ((red || second) && entry) ++entry->stats.dismissals;
                    if (!yellow && !red && v.matchDay) ++v.matchDay->teams[side & 1].fouls;
                }
                if (yellow) booked = 1;
                if (red || second) sentOff = 1;
            } else if (wonBall) {
                if (down) {
                    if (MatchChance(1000 - 10 * aggression)) v.PostEvent(20, this, 0);
                } else
                    v.PostEvent(MatchChance(500) ? 19 : 20, this, 0);
            }
        }
    }

    // The whistle has gone on a foul: the tackle does not reach the ball.
    if (!wonBall && !foulGiven) {
        const bool jumping = tgt && tgt->animation == anim::SALTO;
        const bool free = !b.holder || (b.holder != this && b.holder->slot != 0);
        // Probing 0.6 M ahead, 0.3 M ahead and at the body stretches the reach forward along the
        // slide.
        if (b.timerB == 0 && free && !jumping &&
            (b.position.IsNear(position + Along(39320, heading), Q, Q, Q) ||
             b.position.IsNear(position + Along(19660, heading), Q, Q, Q) || b.position.IsNear(position, Q, Q, Q))) {
            if (v.fouler != this && !g_replaying && entry) {
                if (entry->stats.tacklesLost > 0) --entry->stats.tacklesLost;
                ++entry->stats.tacklesWon;
            }
            wonBall = 1;
            b.SetHolder(this);
            b.ClearHolder();
            // As the ball test needs timerB at 0, this keeps another tackle from knocking the ball
            // at once.
            b.timerB = std::max(b.timerB, 12);
            // Weak tackling and high aggression knock the ball harder and wider. Tackling 70 with
            // aggression 50 scales the slide's velocity by 2 to 3.3 and turns it up to 13.5
            // degrees; a sixteenth of the ball's old velocity is added.
            const int32_t U = (100 - tackling) * M / 100 + aggression * 2 * M / 100;
            const int32_t O = 2 * M + MatchRandomBelow(U);
            const int32_t X = (100 - tackling) * 8192 / 100;
            CVector push = velocity;
            push.Scale(O);
            push.RotateZ(MatchRandomBelow(2 * X + 1) - X);
            CVector slow;
            b.velocity.DividedBy(slow, 16);
            b.velocity = slow + push;
        }
    }
    passPower = shotPower = 0;
}
