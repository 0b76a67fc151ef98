// The knockout cups' result views: one spec per cup, one view class over
// the domestic and the European round arrays.
#include "screens/cups/knockout_views.h"

#include <algorithm>
#include <vector>

#include "competitions/cup_common.h"
#include "competitions/cup_european.h"
#include "toolkit/gamescreen.h"

namespace {

const CMatch& EmptyMatch() {
    static const CMatch empty;
    return empty;
}

using Page = CKnockoutViewSpec::Page;
constexpr CCupPageKind kList = CCupPageKind::kList, kBoard = CCupPageKind::kBoard, kDetail = CCupPageKind::kDetail,
                       kSemi = CCupPageKind::kSemi, kFinal = CCupPageKind::kFinal;

const char* const kLeagueCupRounds[] = {"ROUND 1", "ROUND 2", "ROUND 3", "ROUND 4", "QTR FINALS", "SEMIFINALS", "FINAL"};
const CKnockoutViewSpec kLeagueCup = {
    "Coca-Cola Cup", "COCA-COLA CUP", "img\\galdern\\copas\\cocacola.bmp", "img\\galdern\\copas\\cocacola big.bmp",
    0, 6, 7, 8, kLeagueCupRounds,
    {{kList, 0, 0}, {kList, 0, 0}, {kList, 1, 0}, {kBoard, 1, 0}, {kDetail, 1, 0}, {kSemi, 0, 0}, {kFinal, 1, 0}},
    0, false, false, false, nullptr, 1};

const char* const kFACupRounds[] = {"ROUND 1", "ROUND 2",    "ROUND 3",    "ROUND 4",
                                    "ROUND 5", "QTR FINALS", "SEMIFINALS", "FINAL"};
const CKnockoutViewSpec kFACup = {
    "FA Cup", "FA CUP", "img\\galdern\\copas\\facup.bmp", "img\\galdern\\copas\\facup big.bmp",
    0, 7, 8, 9, kFACupRounds,
    {{kList, 1, 0}, {kList, 1, 0}, {kList, 1, 0}, {kList, 1, 0}, {kBoard, 1, 0}, {kDetail, 1, 0}, {kSemi, 1, 0},
     {kFinal, 1, 0}},
    0, true, false, false, nullptr, 0};

const char* const kUefaRounds[] = {"1/32 FINALS", "1/16 FINALS", "1/8 FINALS", "QTR FINALS", "SEMIFINALS", "FINAL"};
const CKnockoutViewSpec kUefaCup = {
    "U.E.F.A. Cup", "U.E.F.A. CUP", "img\\copas\\uefa.bmp", "img\\copas\\uefa big.bmp",
    1, 6, 7, 0, kUefaRounds,
    {{kList, 0, 32}, {kList, 0, 16}, {kBoard, 0, 8}, {kDetail, 0, 4}, {kSemi, 0, 2}, {kFinal, 0, 1}},
    1, false, true, true, nullptr, 2};

const char* const kWinnersRounds[] = {"1/16 FINALS", "1/8 FINALS", "QTR FINALS", "SEMIFINALS", "FINAL"};
const CKnockoutViewSpec kWinnersCup = {
    "Cup Winner's Cup", "CUP WINNER'S CUP", "img\\copas\\recopa.bmp", "img\\copas\\recopa big.bmp",
    1, 5, 6, 0, kWinnersRounds,
    {{kList, 0, 16}, {kBoard, 0, 8}, {kDetail, 0, 4}, {kSemi, 0, 2}, {kFinal, 0, 1}},
    1, false, true, true, "RESULT", 0};

}  // namespace

CLeagueCupView::CLeagueCupView() : CKnockoutCupView(kLeagueCup) {}
CFACupView::CFACupView() : CKnockoutCupView(kFACup) {}
CUefaCupView::CUefaCupView() : CKnockoutCupView(kUefaCup) {}
CCupWinnersCupView::CCupWinnersCupView() : CKnockoutCupView(kWinnersCup) {}

CKnockoutCupView::CKnockoutCupView(const CKnockoutViewSpec& s) : spec(s), shownRound(s.first - 1) {}

CKnockoutCupView::~CKnockoutCupView() {
    TearDown();
    title.Destroy();
    if (screen) screen->ClearLayer(layer);
}

int CKnockoutCupView::CanShow(CControlWnd* host, CCompetition* c) {
    const bool known = dynamic_cast<CKnockoutCup*>(c) || dynamic_cast<CEuropeanKnockoutCup*>(c);
    int state = spec.notStarted;
    if (auto* d = dynamic_cast<CKnockoutCup*>(c)) state = d->state;
    if (auto* e = dynamic_cast<CEuropeanKnockoutCup*>(c)) state = e->state;
    if (known && state != spec.notStarted) return 1;
    return RefuseResultView(host, spec.caption, "This championship hasn't started");
}

int CKnockoutCupView::Create(CGameScreen* host, CCompetition* c, int layerNumber, int16_t club) {
    competition = c;
    domestic = dynamic_cast<CKnockoutCup*>(c);
    european = dynamic_cast<CEuropeanKnockoutCup*>(c);
    layer = layerNumber;
    clubId = club;
    if (!host || (!domestic && !european)) return 0;
    screen = host;
    const CCupRoundNames names{spec.first, spec.last, spec.finished, spec.names};
    if (!title.Create(host, 65, 85, this, spec.title, spec.emblem, names)) return 0;
    shownRound = spec.first - 1;
    title.ShowRound(RoundState());
    return 1;
}

int CKnockoutCupView::RoundState() {
    if (domestic) return domestic->state;
    if (european) return european->state;
    return spec.notStarted;
}

int CKnockoutCupView::TieCount(int round) {
    if (round < spec.first || round > spec.last) return 0;
    const int d = round - spec.dataOffset;
    int n = domestic ? domestic->Ties(d) : european ? european->Ties(d) : 0;
    const int fixed = spec.pages[round - spec.first].fixedTies;
    if (fixed) n = std::min(n, fixed);
    return std::max(n, 0);
}

const CMatch* CKnockoutCupView::FirstMatch(int round, int tie) {
    if (tie < 0 || tie >= TieCount(round)) return nullptr;
    const int d = round - spec.dataOffset;
    if (domestic) return tie < domestic->firstMatches[d].count ? &domestic->firstMatches[d][tie] : nullptr;
    return tie < european->roundMatches[d].count ? &european->roundMatches[d][tie] : nullptr;
}

const CMatch* CKnockoutCupView::SecondMatch(int round, int tie) {
    if (tie < 0 || tie >= TieCount(round)) return nullptr;
    const int d = round - spec.dataOffset;
    if (domestic) return tie < domestic->secondMatches[d].count ? &domestic->secondMatches[d][tie] : nullptr;
    if (d == european->FinalRound()) return nullptr;
    const int k = european->Ties(d) + tie;
    return k < european->roundMatches[d].count ? &european->roundMatches[d][k] : nullptr;
}

uint16_t CKnockoutCupView::Finalist(int k) {
    const int d = spec.last - spec.dataOffset;
    const CDynArray<int16_t>* teams = domestic ? &domestic->roundTeams[d] : european ? &european->roundTeams[d] : nullptr;
    return teams && k >= 0 && k < teams->count ? uint16_t((*teams)[k]) : 0;
}

uint16_t CKnockoutCupView::Winner() { return competition ? uint16_t(competition->GetWinner()) : 0; }

bool CKnockoutCupView::Shown(int round, bool second, int count) {
    std::vector<const CMatch*> matches;
    for (int i = 0; i < count; ++i) matches.push_back(second ? SecondMatch(round, i) : FirstMatch(round, i));
    // The domestic cups' replays count only where they were set up.
    return CupResultsShown(matches.data(), count, domestic != nullptr);
}

void CKnockoutCupView::TearDown() {
    headerBar.Destroy();
    list.Destroy();
    board.Destroy();
    for (CMatchDetailPanel& d : details) d.Destroy();
    for (CCupLegBox& b : legs) b.Destroy();
    for (CCupTieBox& b : finalists) b.Destroy();
    for (CTextWnd& c : semiCaptions) c.Destroy();
    winnerBox.Destroy();
    emblem.Destroy();
    emblemImage.Release();
    finalCaption.Destroy();
    finalPanel.Destroy();
    resultPanel.Destroy();
}

void CKnockoutCupView::SetRound(int r) {
    if (r == shownRound) return;
    TearDown();
    shownRound = r;
    if (r < spec.first || r > spec.last || !screen) return;
    if (!CupRoundReached(r, RoundState(), spec.last, spec.finished)) return;
    const Page& page = spec.pages[r - spec.first];
    switch (page.kind) {
        case CCupPageKind::kList: BuildList(r, page.mode); break;
        case CCupPageKind::kBoard: BuildBoard(r, page.mode); break;
        case CCupPageKind::kDetail: BuildDetail(r, page.mode); break;
        case CCupPageKind::kSemi: BuildSemis(r); break;
        case CCupPageKind::kFinal: BuildFinal(r); break;
        case CCupPageKind::kNone: break;
    }
}

void CKnockoutCupView::BuildList(int r, int mode) {
    title.MoveTo(65, 85);
    CreateCupHeader(headerBar, headerCaptions, screen, mode == 0 ? CCupHeader::kListLegs : CCupHeader::kListReplay);
    const int n = TieCount(r);
    if (!list.Create(screen, CGfxRect(6, 154, 478, 411), uint16_t(clubId), 16, n, mode)) return;
    std::vector<const CMatch*> firsts, seconds;
    for (int i = 0; i < n; ++i) {
        firsts.push_back(FirstMatch(r, i));
        seconds.push_back(SecondMatch(r, i));
    }
    list.SetMatches(firsts.data(), seconds.data());
}

void CKnockoutCupView::BuildBoard(int r, int mode) {
    title.MoveTo(65, 85);
    CreateCupHeader(headerBar, headerCaptions, screen, mode == 0 ? CCupHeader::kBoardLegs : CCupHeader::kBoardReplay);
    if (!board.Create(screen, 6, 142, mode)) return;
    const int n = TieCount(r);
    if (domestic ? n != 8 : n == 0) return;
    const CMatch* firsts[8] = {};
    const CMatch* seconds[8] = {};
    for (int i = 0; i < n; ++i) {
        firsts[i] = FirstMatch(r, i);
        seconds[i] = SecondMatch(r, i);
    }
    board.SetMatches(firsts, seconds);
}

void CKnockoutCupView::BuildDetail(int r, int mode) {
    title.MoveTo(65, 75);
    const int n = TieCount(r);
    if (domestic && n != 4) return;
    const bool showFirst = Shown(r, false, n), showSecond = Shown(r, true, n);
    for (int i = 0; i < n && i < 4; ++i) {
        const CMatch* a = FirstMatch(r, i);
        const CMatch* b = SecondMatch(r, i);
        if (a) details[i].Create(screen, 20, 113 + 80 * i, *a, b ? *b : EmptyMatch(), showFirst, showSecond, mode);
    }
}

void CKnockoutCupView::BuildSemis(int r) {
    title.MoveTo(86, 84);
    const int n = std::min(TieCount(r), 2);
    const CMatch* matches[4] = {FirstMatch(r, 0), FirstMatch(r, 1), SecondMatch(r, 0), SecondMatch(r, 1)};
    if (spec.replaySemis) {
        matches[2] = CupSecondOf(matches[2]);
        matches[3] = CupSecondOf(matches[3]);
    }
    static const char* const kLegHeaders[4] = {"1ST LEG", "1ST LEG", "2ND LEG", "2ND LEG"};
    static const char* const kReplayHeaders[4] = {"RESULT", "RESULT", "REPLAY", "REPLAY"};
    const uint16_t ids[2] = {Finalist(0), Finalist(1)};
    BuildCupSemiPage(screen, legs, finalists, semiCaptions, matches, spec.replaySemis ? kReplayHeaders : kLegHeaders,
                     Shown(r, false, n), Shown(r, true, n), spec.semiHomeStadium, ids);
}

void CKnockoutCupView::BuildFinal(int r) {
    title.MoveTo(86, 84);
    if (spec.finalCaption) CreateCupCaption(finalCaption, screen, CGfxRect::FromSize(165, 127, 180, 20), spec.finalCaption);
    const CMatch* final = FirstMatch(r, 0);
    const CMatch* replay = spec.oneMatchFinal ? nullptr : CupSecondOf(SecondMatch(r, 0));
    uint16_t winner = 0;
    int penalties = 0;
    if (spec.oneMatchFinal) {
        if (final && final->played) {
            winner = Winner();
            penalties = spec.penalties == 2 ? final->shootoutHeld != 0 : 0;
        }
    } else {
        winner = Winner();
        penalties = spec.penalties == 1 && winner && replay ? replay->shootoutHeld != 0 : 0;
    }
    CreateCupWinnerBox(winnerBox, screen, winner, penalties);
    CreateCupEmblem(emblem, emblemImage, screen, 68, 233, spec.bigEmblem, 16);
    if (spec.oneMatchFinal) {
        BuildCupResultPanel(resultPanel, screen, final);
        return;
    }
    if (!finalPanel.Create(screen, CGfxRect::FromSize(137, 124, 227, 216), "", 0, 0, CGfxColour::Inherit(),
                           CGfxColour::Inherit()))
        return;
    finalPanel.mode = 1;
    finalPanel.firstMatch = final;
    finalPanel.secondMatch = replay;
    finalPanel.firstStadium = final ? CupStadiumName(final->venueTeamId) : nullptr;
    finalPanel.secondStadium =
        replay ? (replay->venueTeamId ? CupStadiumName(replay->venueTeamId) : finalPanel.firstStadium) : nullptr;
    finalPanel.showFirst = final && final->played;
    finalPanel.showSecond = replay && replay->played;
    finalPanel.Redraw(false);
    finalPanel.SetColours(kFinalPanelColours);
}

void BuildCupSemiPage(CControlWnd* host, CCupLegBox legs[4], CCupTieBox finalists[2], CTextWnd captions[2],
                      const CMatch* const matches[4], const char* const headers[4], bool showA, bool showB,
                      bool homeStadium, const uint16_t finalistIds[2]) {
    static const CGfxPoint kAt[4] = {{10, 171}, {268, 171}, {10, 263}, {268, 263}};
    for (int k = 0; k < 4; ++k) {
        const CMatch* m = matches[k];
        if (!m || !legs[k].Create(host, kAt[k].x, kAt[k].y)) continue;
        legs[k].SetColours(k % 2 ? kCupGreenBox : kCupBlueBox);
        legs[k].Fill(m, headers[k], CupStadiumName(homeStadium ? m->homeTeamId : m->venueTeamId), k < 2 ? showA : showB);
    }
    static const char* const kFinalist[2] = {"FINALIST 1", "FINALIST 2"};
    for (int k = 0; k < 2; ++k) {
        if (!finalists[k].Create(host, k ? 279 : 18, 361, k ? CGfxColour(80, 110, 5) : CGfxColour(42, 95, 170))) continue;
        finalists[k].Fill(kFinalist[k], showA && showB ? finalistIds[k] : 0);
    }
    CreateCupCaption(captions[0], host, CGfxRect::FromSize(30, 139, 180, 20), "SEMIFINAL 1");
    CreateCupCaption(captions[1], host, CGfxRect::FromSize(290, 139, 175, 20), "SEMIFINAL 2");
}

void BuildCupResultPanel(CMatchResultPanel& panel, CControlWnd* host, const CMatch* match, int x, int y) {
    if (!panel.Create(host, CGfxRect::FromSize(x, y, 227, 181), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit()))
        return;
    panel.showResult = match && match->played;
    panel.match = match;
    panel.stadium = match ? CupStadiumName(match->venueTeamId) : nullptr;
    panel.Redraw(false);
    panel.SetValues(kResultPanelColours);
}
