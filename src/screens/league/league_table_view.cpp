// The divisions' league table view.
#include "screens/league/league_table_view.h"

#include <algorithm>
#include <new>

#include "competitions/cup_common.h"
#include "competitions/cup_european_cup.h"
#include "competitions/cup_fa.h"
#include "competitions/cup_winners.h"
#include "competitions/divisions.h"
#include "competitions/standings.h"
#include "core/exception.h"
#include "core/memory.h"
#include "match/match_record.h"
#include "screens/league/match_popups.h"
#include "toolkit/registries.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// Shows a division's league table as it stood after a chosen round, with the leader's crest, zone
// badges beside the rows and a pop-up of one club's matches. Create builds the controls and calls
// SetRound, which recalculates the table from the matches played up to that round's date, fills
// the rows and then replaces the crest and badges. The badges come from two steps: GatherZoneFacts
// reads the competitions into plain values, and AssignZoneBadges turns those and the club order
// into one badge kind per position. ShowTeamMatches uses the date of the round on show, so its
// list stops at the same round.
const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);

struct BadgeLook {
    const char* text;
    const char* file;
    int x, w;
    uint32_t style;
    const char* font;
};
// SetRound indexes this table directly with the badge kind, so the order must follow the kBadge
// constants. The x and width are inside the table panel; the y comes from the row.
const BadgeLook kBadges[6] = {
    {"EURO. CUP", "img\\clasificacion\\jugara liga camp.bmp", 2, 60, 0, "Calend8"},
    {"WINNER'S", "img\\clasificacion\\jugara recopa.bmp", 2, 60, 0, "Calend8"},
    {"U.E.F.A.", "img\\clasificacion\\jugara uefa.bmp", 2, 60, 0, "Calend8"},
    {"PROMOTION", "img\\clasificacion\\ascendera.bmp", 4, 56, kStyleAlignBottom, "Micro8"},
    {"PLAY-OFFS", "img\\clasificacion\\jugara promocion ascen.bmp", 4, 56, kStyleAlignBottom, "Micro8"},
    {"RELEGATION", "img\\clasificacion\\descendera.bmp", 4, 56, kStyleAlignTop, "Micro8"},
};

// Positions (1-based, inclusive) of the lower divisions' zones; 0 none.
struct Zones {
    int promotionTo, playoffsTo, relegationFrom;
};
// For division 1 this means promotion at positions 1 and 2, play-offs at 3 to 6 and relegation
// from 22 down.
Zones LowerZones(int division) {
    switch (division) {
        case 1: return {2, 6, 22};
        case 2: return {2, 6, 21};
        default: return {3, 7, 0};
    }
}

// Club 0 stands for an unfilled place and never counts as held, even when the list contains zeros.
bool Holds(const std::vector<int>& list, int club) { return club && std::find(list.begin(), list.end(), club) != list.end(); }

}  // namespace

// The result runs parallel to order, with kBadgeNone where nothing applies. The tests go from the
// strongest claim to the weakest and the first that fits wins, so their order decides what a club
// with two claims shows.
std::vector<int> AssignZoneBadges(const CZoneFacts& f, const std::vector<int>& order) {
    std::vector<int> badge(order.size(), kBadgeNone);
    if (f.division == 0) {
        // Three UEFA places go to the highest clubs from third place down that have no better
        // claim. If the FA Cup winner is third and nobody else has a claim, it gets the Cup
        // Winners' badge and places 4, 5 and 6 get the UEFA ones. After that a club needs to be
        // among the named UEFA entrants.
        int uefaFree = 3;
        const int first = order.empty() ? 0 : order[0];
        for (size_t p = 0; p < order.size(); ++p) {
            const int c = order[p];
            if (p < 2) {
                badge[p] = kBadgeEuropeanCup;
                continue;
            }
            if (!c) continue;
            const int F = f.faCupWinner, R = f.faCupRunnerUp, H = f.finishedCupWinnersWinner;
            // The FA Cup runner-up counts only when the cup winner leads the table, since the
            // leader already has a European Cup badge. The F, R and H tests keep a cup that is not
            // finished, held as 0, from matching.
            if (f.finishedEuropeanCupWinner && c == f.finishedEuropeanCupWinner) badge[p] = kBadgeEuropeanCup;
            else if ((F && c == F) || (R && c == R && first == F)) badge[p] = kBadgeCupWinners;
            else if (H && c == H) badge[p] = kBadgeCupWinners;
            else if (uefaFree > 0) {
                badge[p] = kBadgeUefa;
                --uefaFree;
            } else if (std::find(std::begin(f.uefa), std::end(f.uefa), c) != std::end(f.uefa)) badge[p] = kBadgeUefa;
            else if (p >= 17 && p <= 19) badge[p] = kBadgeRelegation;
        }
        return badge;
    }
    // The Cup Winners' Cup holder stays out when it already has a European
    // Cup place or is the league's own Cup Winners' Cup entrant.
    int holder = f.cupWinnersWinner;
    if (holder && (holder == f.europeanCupWinner || holder == f.leagueEuropeanEntrant1 || holder == f.cupWinnersPlace))
        holder = 0;
    const int champion = f.champion == f.europeanCupWinner ? 0 : f.champion;
    const Zones z = LowerZones(f.division);
    for (size_t p = 0; p < order.size(); ++p) {
        const int c = order[p], pos = int(p) + 1;
        // Skipping empty places here also protects the comparisons below: facts that are still
        // unknown are 0 and can then match no club.
        if (!c) continue;
        if (c == f.europeanCupWinner || c == champion) badge[p] = kBadgeEuropeanCup;
        else if (c == f.cupWinnersPlace || c == holder) badge[p] = kBadgeCupWinners;
        else if (std::find(std::begin(f.uefa), std::end(f.uefa), c) != std::end(f.uefa)) badge[p] = kBadgeUefa;
        else if (f.decided) {
            if (Holds(f.promoted, c)) badge[p] = kBadgePromotion;
            else if (Holds(f.relegated, c)) badge[p] = kBadgeRelegation;
        } else if (pos <= z.promotionTo) badge[p] = kBadgePromotion;
        else if (pos <= z.playoffsTo) badge[p] = kBadgePlayoffs;
        else if (z.relegationFrom && pos >= z.relegationFrom) badge[p] = kBadgeRelegation;
    }
    return badge;
}

// A competition that is absent gives 0 or leaves its facts at their defaults, as a dynamic_cast of
// null is null.
CZoneFacts GatherZoneFacts(CDivision& d, int id) {
    CZoneFacts f;
    f.division = id;
    auto winner = [](int c) { return g_competitions[c] ? g_competitions[c]->GetWinner() : 0; };
    f.europeanCupWinner = winner(kCompEuropeanCup);
    f.champion = winner(kCompGaldernLeague);
    f.cupWinnersWinner = winner(kCompCupWinnersCup);
    if (auto* top = dynamic_cast<CGaldernLeague*>(g_competitions[kCompGaldernLeague])) {
        f.cupWinnersPlace = top->GetCupWinnersCupEntrant();
        f.leagueEuropeanEntrant1 = top->GetEuropeanCupEntrant1();
        for (int i = 0; i < 4; ++i) f.uefa[i] = top->GetUEFACupEntrant(i);
    }
    // The top division uses cup results only once the cup is finished, so a badge does not appear
    // early. It returns before the promotion lists, which AssignZoneBadges does not read for
    // division 0.
    if (id == 0) {
        if (auto* ec = dynamic_cast<CEuropeanCup*>(g_competitions[kCompEuropeanCup]); ec && ec->state == CEuropeanCup::kFinished)
            f.finishedEuropeanCupWinner = ec->winner;
        if (auto* fa = dynamic_cast<CFACup*>(g_competitions[kCompFACup]); fa && fa->state == CFACup::kFinished) {
            f.faCupWinner = fa->winner;
            f.faCupRunnerUp = fa->runnerUp;
        }
        if (auto* cwc = dynamic_cast<CCupWinnersCup*>(g_competitions[kCompCupWinnersCup]);
            cwc && cwc->GetCurrentRound() == 6)
            f.finishedCupWinnersWinner = cwc->winner;
        return f;
    }
    f.decided = d.IsSeasonDecided() != 0;
    if (f.decided) {
        if (auto* first = dynamic_cast<CFirstDivision*>(&d)) {
            f.promoted = {first->first, first->second, first->playoffWinner};
            f.relegated.assign(std::begin(first->relegated), std::end(first->relegated));
        } else if (auto* lower = dynamic_cast<CLowerDivision*>(&d)) {
            // One id more than directCount is taken, so a directCount of 2 gives three promoted
            // clubs.
            f.promoted.assign(lower->promoted, lower->promoted + lower->directCount + 1);
            f.relegated.assign(lower->relegated, lower->relegated + lower->relegatedCount);
        }
    }
    return f;
}

void CTablePanelWnd::Draw(CDrawContext& dc) {
    dc.FillRectColour(GetLocalRect(), kWhite, 256);
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
}

CLeagueTableView::CLeagueTableView(int id) : divisionId(id) {}

CLeagueTableView::~CLeagueTableView() {
    crestBox.Destroy();
    leaderBar.Destroy();
    tablePanel.Destroy();
    dateSelector.Destroy();
    // The screen is stored at the end of Create, so a view whose Create failed leaves the layer
    // alone.
    if (screen) screen->ClearLayer(layer);
    badges.clear();
}

const char* CLeagueTableView::Title() const {
    static const char* const kTitles[4] = {"GALDERN LEAGUE", "FIRST DIVISION", "SECOND DIVISION", "THIRD DIVISION"};
    return divisionId >= 0 && divisionId < 4 ? kTitles[divisionId] : "";
}

// Returns 0 at the first control that matters and cannot be made; the shadows are optional.
// Parents are created before their children, and the selector and rows must exist before SetRound,
// which writes to them.
int CLeagueTableView::Create(CScreenWnd* host, CDivision* d, int layerNumber, uint16_t club) {
    division = d;
    if (!division || !host) return 0;
    const bool top = divisionId == 0;
    // The top division's panel is shorter, and the shadow strips are placed from the same value so
    // that they stay at its edge.
    const int panelBottom = top ? 439 : 477;
    const CGfxRect strips[4][2] = {
        {CGfxRect(8, 95, 501, 100), CGfxRect(496, 68, 501, 100)},
        {CGfxRect(8, panelBottom, 501, panelBottom + 5), CGfxRect(496, 97, 501, panelBottom + 5)},
        {CGfxRect(532, 166, 557, 171), CGfxRect(552, 94, 557, 171)},
        {CGfxRect(554, 166, 609, 171), CGfxRect(604, 94, 609, 171)},
    };
    for (int i = 0; i < 4; ++i)
        if (shadows[i].Create(host, strips[i][0], 128, 5)) shadows[i].side.Create(host, strips[i][1], 128, 5);
    clubId = club;
    if (!crestBox.CControlWnd::Create(host, CGfxRect::FromSize(554, 94, 50, 72), "", 0, 0, kBlack, kWhite)) return 0;
    {
        // The ramp is made 72 wide and 20 high, then transformed into the picture for the leader
        // bar, which is 20 wide and 72 high.
        CSurface ramp;
        if (!ramp.Create(72, 20, kFormat8) || !ramp.GradientFill(kBlack, CGfxColour(0, 0, 128)) ||
            !gradient.CopyTransformed(ramp, 1))
            return 0;
    }
    if (!leaderBar.Create(host, CGfxRect::FromSize(532, 94, 20, 72), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit()))
        return 0;
    leaderBar.SetStateImage(&gradient, 0, 0, 50, 0);
    if (!leaderCaption.Create(&leaderBar, CGfxRect(0, 0, 20, 72), "LEADER", kStyleTransparent, 0, CGfxColour(166, 202, 240),
                              CGfxColour::Inherit()))
        return 0;
    leaderCaption.SetTextMargin(0);
    leaderCaption.textLayoutFlags = 1;
    leaderCaption.style |= kStyleStyledText;
    leaderCaption.SetFont("Deridu12");
    if (!tablePanel.Create(host, CGfxRect(8, 97, 496, panelBottom), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit()))
        return 0;
    tablePanel.SetFont("Deridu10");
    // The x values are inside the panel. The headings start at 65, where the rows start too, which
    // leaves the space to the left for the zone badges; the widest of those ends at 62.
    const struct {
        const char* text;
        int x, w;
        uint32_t style;
        CGfxColour colour;
    } heads[9] = {
        {"POS", 65, 50, kStyleTransparent | kStyleAlignLeft, {0, 0, 160}}, {"TEAM", 116, 148, kStyleTransparent, {0, 0, 0}},    {"PTS", 437, 41, kStyleTransparent, {170, 0, 0}},
        {"P", 264, 26, kStyleTransparent, {128, 128, 128}}, {"W", 289, 26, kStyleTransparent, {100, 120, 140}}, {"D", 314, 26, kStyleTransparent, {60, 90, 0}},
        {"L", 339, 26, kStyleTransparent, {170, 0, 0}},   {"GF", 364, 37, kStyleTransparent, {140, 160, 180}}, {"GA", 400, 37, kStyleTransparent, {170, 0, 0}},
    };
    for (int i = 0; i < 9; ++i) {
        if (!headers[i].Create(&tablePanel, CGfxRect::FromSize(heads[i].x, 0, heads[i].w, 17), heads[i].text,
                               heads[i].style, 0, heads[i].colour, CGfxColour::Inherit()))
            return 0;
        headers[i].SetTextMargin(i == 0 ? 4 : 0);
    }
    // The selector offers rounds up to the last played one, and round 1 even when none has been
    // played.
    const int n = std::max(1, division->GetLastPlayedSnapshot() + 1);
    if (!dateSelector.Create(host, 8, 68, Title(), this, 1, n)) return 0;
    dateSelector.SetCount(n);
    for (int i = 0; i < Rows(); ++i) {
        // The 17 is the height of the headings. The badges use the same formula for their y, so
        // both must change together.
        const int y = Pitch() * i + 17;
        rows[i].Create(&tablePanel, CGfxRect(65, y, 475, y + 14), i + 1, 0);
        rows[i].sounds[kSoundEnter] = FindSoundEffect("pasa8");
        rows[i].owner = this;
    }
    // No real round is 0, so the SetRound below cannot be taken for a repeat and skipped.
    currentRound = 0;
    SetRound(n);
    layer = uint16_t(layerNumber);
    screen = host;
    return 1;
}

CDate* CLeagueTableView::GetRoundDate(CDate* out, int round) {
    if (!division) {
        *out = CDate();
        return out;
    }
    return division->GetSnapshotDate(out, round - 1);
}

// Takes a zero-based snapshot and gives a default date outside the range, whereas GetRoundDate
// takes a round counted from 1 and checks only that there is a division.
CDate* CLeagueTableView::GetSnapshotDate(CDate* out, int index) {
    if (division && index >= 0 && index < division->GetNumSnapshots()) return division->GetSnapshotDate(out, index);
    *out = CDate();
    return out;
}

// The position is zero-based, as SetRound stores it: 0 asks for the leader's badge.
int CLeagueTableView::BadgeAt(int position) const {
    for (size_t i = 0; i < badgePositions.size(); ++i)
        if (badgePositions[i] == position) return badgeKinds[i];
    return kBadgeNone;
}

void CLeagueTableView::SetRound(int r) {
    if (!division || r < 1 || r > division->GetNumSnapshots()) return;
    const int before = currentRound;
    currentRound = r;
    if (r == before) return;
    dateSelector.ShowIndex(r);
    // A round beyond the last played one shows the latest table, though the selector shows the
    // round asked for. With last played snapshot 4, round 8 gives b = 5. When no snapshot has been
    // played b is 0 or less.
    const int b = std::min(r, division->GetLastPlayedSnapshot() + 1);
    const int n = Rows();
    std::vector<int> clubs(size_t(n), 0);
    for (int i = 0; i < n; ++i) clubs[size_t(i)] = division->GetTeam(i);
    std::vector<int> order;
    leader = 0;
    // Before any play the clubs come from snapshot 0 with a level trend and no leader, so the
    // crest box stays empty. Rows past the end of that table get club 0.
    if (b <= 0) {
        CIdList table;
        division->GetTableAtSnapshot(&table, 0);
        for (int i = 0; i < n; ++i) {
            CTableRowValues v;
            v.clubId = uint16_t(i < table.count ? table[i] : 0);
            v.trend = 1;
            rows[i].SetValues(v);
            order.push_back(v.clubId);
        }
    } else {
        std::vector<int> previous;
        if (b == 1) previous = clubs;
        else {
            CIdList table;
            // Round b is snapshot b - 1, so the round before it is b - 2: for b = 5 the date comes
            // from snapshot 4 and the old order from 3.
            division->GetTableAtSnapshot(&table, b - 2);
            previous.assign(table.data, table.data + table.count);
        }
        CDate cutoff;
        division->GetSnapshotDate(&cutoff, b - 1);
        std::vector<CMatch*> played;
        // The table is worked out from the start of the season, so this takes every played match
        // up to and including the cut-off date, not just the round's own.
        for (int i = 0; i < division->GetNumMatches() && i < division->matches.count && i < division->matchDates.count; ++i)
            if (division->matches[i].played && !cutoff.IsBefore(division->matchDates[i]))
                played.push_back(&division->matches[i]);
        if (played.empty()) return;
        const int teams = division->teamIds.count;
        std::vector<uint16_t> keys(size_t(teams), 0);
        // Keys run parallel to the team ids; a team without a draw number keeps 0.
        for (int i = 0; i < teams && i < division->drawNumbers.count; ++i) keys[size_t(i)] = uint16_t(division->drawNumbers[i]);
        CLeagueTable table(uint16_t(teams), uint16_t(played.size()));
        table.SetData(division->teamIds.data, keys.data(), played.data());
        std::vector<int16_t> ids(size_t(teams), 0);
        table.GetOrder(ids.data());
        for (int j = 0; j < n && j < teams; ++j) {
            const int c = ids[size_t(j)];
            CTableRowValues v;
            v.clubId = uint16_t(c);
            // A club missing from the round before counts as level: the
            // table goes on rather than stopping half rebuilt.
            v.trend = 1;
            if (b > 1) {
                auto k = std::find(previous.begin(), previous.end(), c);
                if (k != previous.end()) {
                    const int at = int(k - previous.begin());
                    // The trend is 0 for a climb, 1 for level and 2 for a drop: a club now at
                    // index 2 that was at 4 gets 0.
                    v.trend = j < at ? 0 : j == at ? 1 : 2;
                }
            }
            v.points = uint16_t(table.GetPoints(c));
            v.played = uint16_t(table.GetPlayed(c));
            v.won = uint16_t(table.GetWon(c));
            v.drawn = uint16_t(table.GetDrawn(c));
            v.lost = uint16_t(table.GetLost(c));
            v.goalsFor = uint16_t(table.GetGoalsFor(c));
            v.goalsAgainst = uint16_t(table.GetGoalsAgainst(c));
            rows[j].SetValues(v);
            order.push_back(c);
        }
        leader = order.empty() ? 0 : order[0];
    }
    for (int i = 0; i < n; ++i) {
        // With clubId 0 no row is marked. Only rows whose mark changes are redrawn.
        const bool mine = clubId && rows[i].values.clubId == clubId;
        if (mine && rows[i].highlight != 1) {
            rows[i].highlight = 1;
            rows[i].Redraw(false);
        } else if (!mine && rows[i].highlight) {
            rows[i].highlight = 0;
            rows[i].Redraw(false);
        }
    }
    // The old crest goes first, so that a table without a leader, or a leader without a picture,
    // does not keep the previous club's.
    leaderCrest.Destroy();
    leaderCrest.ClearStateImage(0, -1);
    if (leader) {
        CTeamHandle* h = g_world.GetTeamHandle(uint32_t(leader));
        CSurface* crest = h ? h->GetSmallCrest() : nullptr;
        if (crest && crest->HasPixels()) {
            // Centres the crest: in a box of 50 by 72, one of 30 by 40 goes at (10, 16).
            const CGfxRect at = CGfxRect::FromSize(crestBox.Width() / 2 - crest->width / 2,
                                                   crestBox.Height() / 2 - crest->height / 2, crest->width, crest->height);
            if (leaderCrest.Create(&crestBox, at, "", kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) {
                leaderCrest.SetStateImage(crest, 0, 32, 50, 0);
                leaderCrest.SetImageEffect(16);
                leaderCrest.SetImageEffectParam(128);
            }
        }
    }
    // These three lists run in parallel and must be cleared, added to and erased from together,
    // because BadgeAt finds the kind by the index of the position.
    badges.clear();
    badgePositions.clear();
    badgeKinds.clear();
    const std::vector<int> zone = AssignZoneBadges(GatherZoneFacts(*division, divisionId), order);
    int extraUefa = -1;
    for (size_t p = 0; p < zone.size(); ++p) {
        if (zone[p] == kBadgeNone) continue;
        // The top division's fourth UEFA place has one badge of its own:
        // a later club there takes it over.
        if (divisionId == 0 && zone[p] == kBadgeUefa &&
            std::count(badgeKinds.begin(), badgeKinds.end(), int(kBadgeUefa)) >= 3) {
            if (extraUefa >= 0) {
                badges.erase(badges.begin() + extraUefa);
                badgePositions.erase(badgePositions.begin() + extraUefa);
                badgeKinds.erase(badgeKinds.begin() + extraUefa);
            }
            // This is the index the next badge will get, as it is added at the end. If six badges
            // precede the fourth UEFA one, it is number 6; when a fifth club qualifies, number 6
            // is erased, the UEFA count is back to 3 and the new badge joins the end.
            extraUefa = int(badges.size());
        }
        const BadgeLook& look = kBadges[zone[p]];
        auto badge = std::make_unique<CButtonWnd>();
        // A badge that cannot be made is skipped before anything is added, which keeps the three
        // lists in step.
        if (!badge->Create(&tablePanel, CGfxRect::FromSize(look.x, Pitch() * int(p) + 17, look.w, 14), look.text,
                           look.style, 0, kBlack, CGfxColour::Inherit()))
            continue;
        badge->LoadStateImage(look.file, 0, 0, 50, 0);
        badge->SetFont(look.font);
        badge->SetTextMargin(0);
        badges.push_back(std::move(badge));
        badgePositions.push_back(int(p));
        badgeKinds.push_back(zone[p]);
    }
}

// The column picks both the title and the filter: 0 played, 1 won, 2 drawn, 3 lost, 4 goals for, 5
// goals against. Other columns are ignored, as is a call before Create has finished.
void CLeagueTableView::ShowTeamMatches(uint16_t c, int column) {
    if (!division || !screen || column < 0 || column > 5) return;
    static const char* const kTitles[6] = {"MATCHES PLAYED", "MATCHES WON", "MATCHES DRAW",
                                           "MATCHES LOST",   "GOALS FOR",   "GOALS AGAINST"};
    CDate cutoff;
    GetRoundDate(&cutoff, currentRound);
    std::vector<CMatch*> list;
    std::vector<int32_t> weeks;
    std::unique_ptr<CTeamMatchesPopup> popup;
    // The lists and the popup that cannot be had are the game's out of memory.
    OrOutOfMemory([&] {
        for (int i = 0; i < division->GetNumMatches() && i < division->matches.count && i < division->matchDates.count;
             ++i) {
            CMatch& m = division->matches[i];
            if (!m.played || cutoff.IsBefore(division->matchDates[i])) continue;
            if (m.homeTeamId != c && m.awayTeamId != c) continue;
            const int own = m.homeTeamId == c ? m.homeGoals : m.awayGoals;
            const int other = m.homeTeamId == c ? m.awayGoals : m.homeGoals;
            // The goal columns list the matches in which the club scored or conceded. A 2-2 draw
            // therefore appears under columns 0, 2, 4 and 5.
            const bool take = column == 0 || (column == 1 && own > other) || (column == 2 && own == other) ||
                              (column == 3 && own < other) || (column == 4 && own > 0) || (column == 5 && other > 0);
            if (!take) continue;
            list.push_back(&m);
            // The round of a date counts from 0 and the weeks shown from 1. One week is added per
            // match, so both arrays have the length passed to SetMatches.
            weeks.push_back(division->GetRoundOfDate(division->matchDates[i]) + 1);
        }
        if (!list.empty()) popup = std::make_unique<CTeamMatchesPopup>();
    });
    // The pop-up is made only for a list with matches, so this return must come before its first
    // use.
    if (list.empty()) return;
    lastPopupCount = int(list.size());
    if (popup->Create(screen, c, kTitles[column], CGfxColour(192, 227, 192), CGfxColour(0, 95, 0), currentRound, cutoff)) {
        popup->SetMatches(list.data(), weeks.data(), int(list.size()));
        popup->RedrawWithTransition(11);
        // The pop-up and both lists are locals and are destroyed on return, so they last for as
        // long as this call runs.
        popup->RunModal(0);
    }
}
