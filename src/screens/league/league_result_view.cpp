// A division's round results in the results browser.
#include "screens/league/league_result_view.h"

#include <new>
#include <vector>

#include "competitions/division.h"
#include "core/exception.h"
#include "match/match_record.h"
#include "toolkit/gamescreen.h"

// Lists the matches a division plays on one round's date, under a title banner and a round
// selector. Create builds the banner and the selector, hands the view itself to the selector, then
// opens on the latest played round through SetRound. SetRound turns the round into a snapshot
// date, gathers the matches with that date and rebuilds the list.
const CGfxColour kRoundListColours[13] = {
    {120, 140, 160}, {100, 120, 140}, {40, 40, 80},    {200, 220, 240}, {160, 180, 200}, {100, 120, 140}, {120, 140, 160},
    {60, 60, 100},   {255, 255, 85},  {140, 140, 180}, {180, 200, 220}, {140, 160, 180}, {40, 40, 80},
};

CLeagueResultView::CLeagueResultView(int id) : divisionId(id) {}

CLeagueResultView::~CLeagueResultView() {
    if (screen) screen->ClearLayer(layer);
}

const char* CLeagueResultView::Title() const {
    static const char* const kTitles[4] = {"GALDERN LEAGUE", "FIRST DIVISION", "SECOND DIVISION", "THIRD DIVISION"};
    return divisionId >= 0 && divisionId < 4 ? kTitles[divisionId] : "";
}

CCompetition* CLeagueResultView::GetCompetition() { return division; }

int CLeagueResultView::Create(CGameScreen* host, CCompetition* competition, int layerNumber, int16_t club) {
    division = dynamic_cast<CDivision*>(competition);
    clubId = club;
    if (!division || !host) return 0;
    banner = new (std::nothrow) CTitleBannerWnd;
    if (!banner) throw CGFXException("", CGFXException::kOutOfMemory);
    host->AddToLayer(banner, layerNumber);
    banner->Create(host, CGfxRect(86, 84, 425, 111), Title(), 0, CGfxColour(42, 95, 170), CGfxColour(255, 255, 255),
                   CGfxColour(0, 0, 0), "img\\galdern\\copas\\league.bmp", 1);
    banner->SetFont("Deridu18");
    if (!selector.Create(host, 14, 125, this, 1, division->GetNumSnapshots())) return 0;
    // SetRound does nothing to the list while screen is null, so this must come before the call
    // below.
    screen = host;
    layer = int16_t(layerNumber);
    // Snapshots count from 0 and rounds from 1, so last played snapshot 4 opens round 5. Before a
    // round has been played the result is raised to 1.
    int first = division->GetLastPlayedSnapshot() + 1;
    if (first < 1) first = 1;
    // SetRound ignores the round it already holds, and the member starts at 1; without this reset,
    // opening on round 1 would show no list.
    currentRound = 0;
    SetRound(first);
    return 1;
}

CDate* CLeagueResultView::GetRoundDate(CDate* out, int round) {
    if (!division) {
        *out = CDate();
        return out;
    }
    return division->GetSnapshotDate(out, round - 1);
}

void CLeagueResultView::SetRound(int round) {
    const int before = currentRound;
    currentRound = round;
    if (GetRound() == before || !division || !screen) return;
    CDate day;
    division->GetSnapshotDate(&day, round - 1);
    std::vector<CMatch*> list;
    const int n = division->GetNumMatches();
    // Matches and dates run in parallel, so the loop stops at the shortest of the three counts.
    for (int i = 0; i < n && i < division->matches.count && i < division->matchDates.count; ++i)
        if (division->matchDates[i].IsEqual(day)) list.push_back(&division->matches[i]);
    if (list.empty()) return;
    // The list is made anew because its height follows the number of matches, 23 pixels each plus
    // 3: ten matches make it 233 high.
    results.Destroy();
    results.Create(screen, CGfxRect(14, 152, 486, 155 + 23 * int(list.size())), clubId, kRoundListColours, list.data(),
                   int(list.size()), 1);
    // With last played snapshot 4 the flag is true for rounds 1 to 5 and false from 6 on.
    results.SetMatches(list.data(), round <= division->GetLastPlayedSnapshot() + 1);
    selector.ShowRound(round);
}
