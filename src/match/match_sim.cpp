// The statistical match: cards, goal chances from the sides' ratings, a scorer
// drawn by tactical role and the statistics spread over the line-ups.
#include "match/match_day.h"
#include "platform/rand.h"

namespace {

int Coin() { return plat::Rand() & 1; }

constexpr int kScorerWeights[19] = {0, 0, 3, 3, 3, 7, 7, 12, 10, 35, 10, 12, 15, 18, 15, 3, 18, 18, 10};

int ScorerWeight(int roleCode) { return roleCode >= 0 && roleCode <= 18 ? kScorerWeights[roleCode] : 0; }

// A shoot-out that stays level after this many coin rounds is settled for the
// home side; the coins make that practically unreachable.
constexpr int kShootoutCoinRounds = 10000;

// The scorer draw is made again while it falls past the last player who may
// score; the generator reaches every band long before this.
constexpr int kScorerDrawRounds = 100000;

}  // namespace

int CMatchDay::SideRating(int side) const {
    int sum = 0, n = 0;
    for (const CMatchDayPlayer& e : teams[side].players)
        if (e.Filled()) {
            sum += e.overall;
            ++n;
        }
    return n ? sum / n : 0;
}

void CMatchDay::CardsOfHalf(int firstMinute, int span) {
    auto pick = [&](int& side, int& slot) {
        side = Coin();
        slot = plat::RandBelow(11);
        if (slot == 0) return plat::RandBelow(100) < teams[side].players[0].aggression;
        return true;
    };
    // One sending-off chance: four coins must all come up.
    if (Coin() && Coin() && Coin() && Coin()) {
        int side, slot;
        if (pick(side, slot)) SendOff(side, slot, plat::RandBelow(span) + firstMinute);
    }
    for (int k = 0; k < 2; ++k) {
        if (!Coin()) continue;
        int side, slot;
        if (pick(side, slot)) BookPlayer(side, slot, plat::RandBelow(span) + firstMinute);
    }
}

void CMatchDay::NormalHalfChances(int side, int period, int rating, int against) {
    int n = plat::RandBelow(8) + rating - against - 1;
    if (n < 0) n += plat::RandBelow(rating);
    const int c = 3 - plat::RandBelow(3);
    if (n > c) n = 3 - plat::RandBelow(3);
    for (int k = 0; k < n; ++k) TryScore(side, period, plat::RandBelow(45) + 1);
}

void CMatchDay::ExtraHalfChances(int side, int period, int rating, int against) {
    int n = (rating - against) / 6 + plat::RandBelow(3) - 1;
    if (n < 0) n += plat::RandBelow(rating / 20);
    for (int k = 0; k < n / 2; ++k) TryScore(side, period, plat::RandBelow(15) + 1);
    while (plat::RandBelow(4) == 0) TryScore(side, period, plat::RandBelow(15) + 1);
}

void CMatchDay::ShootOut() {
    int h = plat::RandBelow(6), a = plat::RandBelow(6);
    for (int round = 0; h == a; ++round) {
        if (round == kShootoutCoinRounds) {
            ++h;
            break;
        }
        h += Coin();
        a += Coin();
    }
    for (int side = 0; side < 2; ++side) {
        bool anyPlayer = false;
        for (const CMatchDayPlayer& e : teams[side].players) anyPlayer = anyPlayer || e.Filled();
        const int n = side == 0 ? h : a;
        for (int k = 0; k < n; ++k) {
            uint16_t playerId = 0;  // a side without players still takes its kicks
            if (anyPlayer) {
                int slot;
                do slot = plat::RandBelow(11);
                while (!teams[side].players[slot].Filled());
                playerId = teams[side].players[slot].playerId;
            }
            AddGoal(4, 0, 0, teams[side].teamId, playerId);
        }
    }
    shootoutHeld = 1;
}

// One half: its cards, then both sides' chances from the ratings as they
// stand after the cards, then the statistics of its minutes.
void CMatchDay::PlayHalf(int period, int firstMinute, int span, ChanceRule chances) {
    CardsOfHalf(firstMinute, span);
    const int rh = SideRating(0), ra = SideRating(1);
    (this->*chances)(0, period, rh, ra);
    (this->*chances)(1, period, ra, rh);
    SimulateStretch(span, 0, 0);
}

void CMatchDay::Simulate() {
    PlayPeriods();
    played = 1;
    EndOfMatch();
}

void CMatchDay::PlayPeriods() {
    PlayHalf(0, 1, 45, &CMatchDay::NormalHalfChances);
    HalfTime();
    PlayHalf(1, 46, 45, &CMatchDay::NormalHalfChances);
    if (GetWinner() == 0 && extraTimeIfLevel) FullTime();
    if (extraTimeIfLevel && GetWinner() == 0) {
        PlayHalf(2, 91, 15, &CMatchDay::ExtraHalfChances);
        ExtraTimeBreak();
        PlayHalf(3, 106, 15, &CMatchDay::ExtraHalfChances);
        extraTimePlayed = 1;
        if (GetWinner() == 0 && shootoutIfLevel) EndOfExtraTime();
    }
    if (shootoutIfLevel && GetWinner() == 0) ShootOut();
}

void CMatchDay::TryScore(int side, int period, int minuteInPeriod) {
    if (side < 0 || side > 1) return;
    const CMatchDayPlayer& keeper = teams[1 - side].players[0];
    if (keeper.Filled() && plat::RandBelow(130) < keeper.handling) return;
    // The draw runs over every filled slot's weight; a player sent off or
    // booked twice passes his share to the next one who may score. A draw
    // past the last of those is made again.
    auto eligible = [](const CMatchDayPlayer& e) { return e.Filled() && !e.sentOff && !e.bookedTwice; };
    CMatchDayTeam& t = teams[side];
    int total = 0, reach = 0, sum = 0;
    for (int s = 0; s <= 10; ++s)
        if (t.players[s].Filled()) total += ScorerWeight(t.players[s].roleCode);
    for (int s = 1; s <= 10; ++s) {
        if (t.players[s].Filled()) sum += ScorerWeight(t.players[s].roleCode);
        if (eligible(t.players[s])) reach = sum;
    }
    // Nobody who may score: no draw can end.
    if (reach <= 0) return;
    for (int round = 0; round < kScorerDrawRounds; ++round) {
        const int d = plat::RandBelow(total);
        if (d >= reach) continue;
        sum = 0;
        for (int s = 1; s <= 10; ++s) {
            const CMatchDayPlayer& e = t.players[s];
            if (e.Filled()) sum += ScorerWeight(e.roleCode);
            if (d < sum && eligible(e)) {
                AddGoal(period, minuteInPeriod, 0, t.teamId, e.playerId);
                return;
            }
        }
    }
}

void CMatchDay::SimulateStretch(int m, int homeShotsWanted, int awayShotsWanted) {
    for (CMatchDayTeam& t : teams) {
        const int add = m / 40 + plat::RandBelow(m / 8);
        t.fouls = uint16_t(t.fouls + add > 0xffff ? 0xffff : t.fouls + add);
    }

    // Hand out m actions, slot by slot across both sides, to players who win
    // a draw against their level. Skip it when nobody can win one.
    int actions[2][11] = {};
    auto threshold = [](const CMatchDayPlayer& e) {
        return e.positionClass == 0 ? e.overall / 2 : int(e.overall);
    };
    bool anyone = false;
    for (const CMatchDayTeam& t : teams)
        for (const CMatchDayPlayer& e : t.players)
            if (e.Filled() && threshold(e) > 0) anyone = true;
    for (int given = 0; anyone && given < m;) {
        for (int s = 0; s < 11 && given < m; ++s)
            for (int side = 0; side < 2 && given < m; ++side) {
                const CMatchDayPlayer& e = teams[side].players[s];
                if (!e.Filled()) continue;
                if (plat::RandBelow(200) < threshold(e)) {
                    ++actions[side][s];
                    ++given;
                }
            }
    }

    for (int side = 0; side < 2; ++side) {
        const int wanted = side == 0 ? homeShotsWanted : awayShotsWanted;
        for (int s = 0; s < 11; ++s) {
            CMatchDayPlayer& e = teams[side].players[s];
            if (!e.Filled()) continue;
            CMatchPlayerStats& st = e.stats;
            st.appearances = 0;
            st.manOfTheMatch = 0;
            st.minutesOnBall += actions[side][s];
            if (e.bookedTwice)
                st.minutesPlayed = e.bookedTwiceMinute;
            else if (e.sentOff)
                st.minutesPlayed = e.sentOffMinute;
            else
                st.minutesPlayed += m;
            st.goals = CountPlayerGoals(e.playerId);
            if (s > 0 && (e.positionClass == 2 || e.positionClass == 3)) {
                const int wide = plat::RandBelow(wanted);  // drawn first
                st.shotsOffTarget += wide + plat::RandBelow(2);
            }
            const int p = e.passing;
            if (e.positionClass == 2) {
                st.passesCompleted += plat::RandBelow(10) * p / 100;
                st.passesMissed += plat::RandBelow(25) * (99 - p) / 100;
            } else {
                st.passesCompleted += plat::RandBelow(8) * p / 100;
                st.passesMissed += plat::RandBelow(15) * (99 - p) / 100;
            }
            if (s > 0) {
                st.tacklesWon += plat::RandBelow(5) * p / 100;
                st.tacklesLost += plat::RandBelow(5);
            } else {
                st.tacklesWon += plat::RandBelow(2) * p / 100;
                st.tacklesLost += plat::RandBelow(2);
            }
            st.bookings = e.booked + e.bookedTwice;
            st.sentOffDirect = e.sentOff;
            st.dismissals = (st.bookings > 1 ? 1 : 0) + st.sentOffDirect;
            st.injured = 0;
        }
    }

    // Shots: enough for each player's goals, then more until the wanted totals.
    int shots[2][11] = {};
    for (int side = 0; side < 2; ++side)
        for (int s = 0; s < 11; ++s) {
            const CMatchDayPlayer& e = teams[side].players[s];
            if (!e.Filled()) continue;
            while (shots[side][s] < e.stats.goals) shots[side][s] += plat::RandBelow(3);
        }
    auto total = [&](int side) {
        int n = 0;
        for (int s = 0; s < 11; ++s) n += shots[side][s];
        return n;
    };
    for (int pass = 0; pass < 1000; ++pass) {
        for (int s = 0; s < 11; ++s)
            for (int side = 0; side < 2; ++side) {
                const CMatchDayPlayer& e = teams[side].players[s];
                if (!e.Filled()) continue;
                if (e.positionClass == 2 || e.positionClass == 3)
                    shots[side][s] += plat::RandBelow(2);
                else if (e.positionClass == 1 && Coin() == 0)
                    shots[side][s] += plat::RandBelow(2);
            }
        if (total(0) >= homeShotsWanted && total(1) >= awayShotsWanted) break;
    }
    int onTarget[2] = {0, 0};
    for (int side = 0; side < 2; ++side)
        for (int s = 1; s <= 10; ++s) {
            CMatchDayPlayer& e = teams[side].players[s];
            if (!e.Filled()) continue;
            e.stats.shotsOnTarget += shots[side][s];
            onTarget[side] += shots[side][s];
        }
    for (int side = 0; side < 2; ++side) {
        const int otherWanted = side == 0 ? awayShotsWanted : homeShotsWanted;
        for (CMatchDayPlayer& e : teams[side].players)
            if (e.Filled() && e.positionClass == 0) e.stats.saves += onTarget[1 - side] - otherWanted;
    }
}
