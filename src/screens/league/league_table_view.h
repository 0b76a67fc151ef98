#pragma once
// A division's league table as the league tables screen shows it: the
// "Date" selector over the rounds, one row per club with its trend and
// counts, the leader's crest and the zone badges. A round r is the table
// snapshot r - 1, counted only up to the last fully played one.
#include <cstdint>
#include <memory>
#include <vector>

#include "screens/common/competition_controls.h"
#include "screens/league/league_widgets.h"
#include "toolkit/widgets.h"

class CDivision;
class CScreenWnd;

// The badges of the table's zones.
enum EZoneBadge : int {
    kBadgeNone = -1, kBadgeEuropeanCup, kBadgeCupWinners, kBadgeUefa, kBadgePromotion, kBadgePlayoffs, kBadgeRelegation,
};

// What decides a division's badges besides its table order.
struct CZoneFacts {
    int division = 0;  // 0..3
    // Lower divisions: the stored outcome once the season is decided.
    bool decided = false;
    std::vector<int> promoted, relegated;
    // European places by club (0 matches nobody).
    int europeanCupWinner = 0;   // the holder
    int champion = 0;            // the top division's winner
    int cupWinnersPlace = 0;     // the league's Cup Winners' Cup entrant
    int cupWinnersWinner = 0;    // the holder
    int leagueEuropeanEntrant1 = 0;
    int uefa[4] = {};
    // Top division: the cups' results once they have finished (0 before).
    int finishedEuropeanCupWinner = 0;
    int faCupWinner = 0, faCupRunnerUp = 0;
    int finishedCupWinnersWinner = 0;
};

// The badge of each table position (order[p] the club at p).
std::vector<int> AssignZoneBadges(const CZoneFacts& facts, const std::vector<int>& order);
// The facts of a division as the game has them now.
CZoneFacts GatherZoneFacts(CDivision& division, int divisionId);

// The white framed area of the table.
class CTablePanelWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CLeagueTableView : public CRoundOwner, public CTeamMatchesOwner {
public:
    explicit CLeagueTableView(int divisionId);
    ~CLeagueTableView() override;

    int Create(CScreenWnd* screen, CDivision* division, int layer, uint16_t clubId);
    CDivision* GetCompetition() { return division; }
    CDate* GetRoundDate(CDate* out, int round) override;
    void SetRound(int round) override;
    int GetRound() const { return currentRound; }
    CDate* GetSnapshotDate(CDate* out, int index);
    void ShowTeamMatches(uint16_t clubId, int column) override;

    int Rows() const { return divisionId == 0 ? 20 : 24; }
    int Pitch() const { return divisionId == 0 ? 16 : 15; }
    const char* Title() const;
    // The badge at a table position, or kBadgeNone.
    int BadgeAt(int position) const;

    int divisionId;
    int32_t currentRound = 1;
    uint16_t clubId = 0;
    CDivision* division = nullptr;
    CDateSelectorWnd dateSelector;
    CTablePanelWnd tablePanel;
    std::vector<std::unique_ptr<CButtonWnd>> badges;
    std::vector<int> badgePositions;  // parallel to badges
    std::vector<int> badgeKinds;
    CSurface gradient;
    CControlWnd leaderBar;
    COutlinedBoxWnd crestBox;
    CControlWnd leaderCrest;
    CTextWnd leaderCaption;
    CLeagueTableRowWnd rows[24];
    CTextWnd headers[9];
    CScreenWnd* screen = nullptr;
    uint16_t layer = 0;
    CDropShadowWnd shadows[4];
    int leader = 0;
    // What the last popup showed, for the tests: its match count.
    int lastPopupCount = 0;
};
