// The current offers screen and its offer panels.
#include "screens/transfers/currentoffers.h"

#include <cstdio>

#include "screens/common/carddraw.h"
#include "screens/transfers/market.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

using namespace carddraw;

namespace {
// Control ids.
enum : int { kIdReturn = 900 };

// The event map receives only this table's address and no length, so the all-zero row has to stay
// last.
const CEventMapEntry kOffersEntries[] = {
    {kEventClick, kIdReturn, kIdReturn, VD_EVENT_HANDLER(CCurrentOffersScreen::OnReturn), 0},
    {0, 0, 0, nullptr, 0},
};

const CGfxColour kSeparator(132, 130, 132);
// Four entries, one for each value that positionGroup & 3 can give in the panel's Draw.
const char* const kGroupShort[4] = {"GOAL", "DEF", "MID", "FOR"};

}  // namespace

// Builds the panel window first and returns false on failure, before player and offer are stored.
// Either pointer may be null: Draw then leaves out whatever depends on it. The panel keeps the
// plain pointers and never deletes them.
bool COfferPanelWnd::Create(CControlWnd* parentWnd, CGfxPoint corner, CPlayer* p, COffer* o) {
    if (!CStaticWnd::Create(parentWnd, CGfxRect::FromSize(corner.x, corner.y, 564, 48), "", 0, 0, kBlack, kWhite))
        return false;
    player = p;
    offer = o;
    // Picture numbers start at one while roles start at zero: role 0 loads camrol01.bmp and role
    // 17 loads camrol18.bmp. A role above 17 loads no picture.
    if (p && p->currentRole <= 17) {
        char path[64];
        std::snprintf(path, sizeof path, "recursos\\iconos\\camrol%02u.bmp", unsigned(p->currentRole + 1));
        rolePicture.LoadImage(path, 0, -1);
    }
    // The clause icons are loaded only with an offer, because Draw reaches them only inside its
    // offer branch.
    if (o) {
        relegationPicture.LoadImage("recursos\\iconos\\descenso.bmp", 0, -1);
        matchesPicture.LoadImage("recursos\\iconos\\partidos.bmp", 0, -1);
        bonusPicture.LoadImage("recursos\\iconos\\primasgol.bmp", 0, -1);
        housePicture.LoadImage("recursos\\iconos\\casacoche.bmp", 0, -1);
    }
    SetFont("DerIdu8");
    return true;
}

// Paints in panel coordinates, in three bands: ratings in rows 1 to 13, captions from 14, terms
// from 27. The fills come first, then the separators, then pictures and text, as later painting
// covers earlier painting.
void COfferPanelWnd::Draw(CDrawContext& dc) {
    const int w = 564, h = 48;
    dc.FillRectColour(CGfxRect(0, 0, 27, 48), kWhite, 256);
    dc.DrawRectOutline(CGfxRect(27, 0, w, h), kBlack, 256);
    dc.FillRectColour(CGfxRect(28, 1, 301, 13), CGfxColour(41, 93, 173), 256);
    dc.FillRectColour(CGfxRect(28, 14, w - 1, h - 1), CGfxColour(165, 182, 206), 256);
    for (const int x : {301, 326, 351, 376, 401, 426, 451, 476}) dc.DrawVLine({x, 1}, 12, kSeparator, 256);
    dc.FillRectColour(CGfxRect(28, 13, w - 1, 14), kBlack, 256);
    dc.DrawRectOutline(CGfxRect(30, 26, 561, 40), kBlack, 256);
    dc.FillRectColour(CGfxRect(31, 27, 139, 39), CGfxColour(206, 223, 247), 256);
    dc.FillRectColour(CGfxRect(140, 27, 255, 39), CGfxColour(41, 60, 173), 256);
    dc.FillRectColour(CGfxRect(256, 27, 371, 39), CGfxColour(74, 109, 173), 256);
    dc.FillRectColour(CGfxRect(372, 27, 408, 39), CGfxColour(24, 52, 99), 256);
    dc.FillRectColour(CGfxRect(409, 27, 560, 39), CGfxColour(206, 223, 247), 256);
    for (const int x : {139, 255, 371, 408, 428, 458, 540}) dc.DrawVLine({x, 27}, 12, kBlack, 256);
    if (player) {
        const CPlayer& p = *player;
        // A crest needs a club id within the database range, a team handle and a tiny crest; if
        // one is missing the white strip stays bare. The crest is centred vertically: one 20
        // pixels high starts at (48 - 20) / 2 = 14.
        if (p.contract.club <= kLastDatabaseTeam)
            if (CTeamHandle* t = g_world.GetTeamHandle(p.contract.club))
                if (const CSurface* crest = t->GetTinyCrest()) Crest(dc, crest, 0, (h - crest->height) / 2, 64, 128);
        Picture(dc, &rolePicture, 501, 0);
        // Neighbouring rating cells overlap by one pixel, so that both take in the separator
        // between them: 301 to 327 and 326 to 352 meet at the line drawn at x 326.
        auto top = [](int l, int r) { return CGfxRect(l, 1, r, 13); };
        const CGfxColour bars(99, 101, 140);
        Number(dc, p.freshness, top(301, 327), CGfxColour(148, 0, 0));
        Number(dc, p.speed, top(326, 352), bars);
        Number(dc, p.stamina, top(351, 377), bars);
        Number(dc, p.aggression, top(376, 402), bars);
        Number(dc, p.quality, top(401, 427), bars);
        Number(dc, p.fitness, top(426, 452), CGfxColour(41, 93, 173));
        Number(dc, p.GetCurrentForm(), top(451, 477), CGfxColour(99, 130, 8));
        Number(dc, p.GetOverall(), top(477, 503), CGfxColour(214, 0, 0));
        Text(dc, kGroupShort[p.positionGroup & 3], CGfxRect(528, 1, w, 13), kBlack);
        Text(dc, p.shortName ? p.shortName : "", CGfxRect(50, 1, 271, 13), kWhite, kStyleAlignLeft);
        if (offer) {
            const COffer& o = *offer;
            auto low = [](int l, int r) { return CGfxRect(l, 27, r, 39); };
            // The club named here is the one the player is under contract with, not the bidder,
            // whose id served to find the offer in Open.
            const char* clubName = g_world.GetTeamName(p.contract.club);
            Text(dc, clubName ? clubName : "", low(31, 139), CGfxColour(24, 52, 99));
            Money(dc, o.amount, low(140, 255), CGfxColour(165, 203, 247));
            Money(dc, o.contract.yearlyWage, low(256, 371), CGfxColour(181, 203, 222));
            Number(dc, o.contract.seasons, low(372, 408), CGfxColour(165, 203, 247));
            // Each clause has a fixed slot, divided by the lines at 428 and 458, so an absent
            // clause leaves its slot blank and the others do not move.
            if (o.contract.freeIfRelegated) Picture(dc, &relegationPicture, 415, 29);
            if (o.contract.matchesToRenew) {
                Picture(dc, &matchesPicture, 431, 29);
                Number(dc, o.contract.matchesToRenew, low(439, 458), kBlack, "Micro8");
            }
            if (o.contract.scoringBonus != 0.0f) {
                Picture(dc, &bonusPicture, 460, 28);
                Money(dc, o.contract.scoringBonus, low(468, 540), kBlack, "Micro8");
            }
            if (o.contract.houseAndCar) Picture(dc, &housePicture, 543, 29);
        }
    }
    // The captions lie outside the player test, so an empty panel still shows its column titles.
    const CGfxColour label(24, 52, 99);
    Text(dc, "CLUB", CGfxRect(31, 14, 139, 26), label, 0, "Micro8");
    Text(dc, "CLUB OFFER", CGfxRect(140, 14, 255, 26), label, 0, "Micro8");
    Text(dc, "YEARLY WAGE", CGfxRect(256, 14, 371, 26), label, 0, "Micro8");
    Text(dc, "YEARS", CGfxRect(372, 14, 408, 26), label, 0, "Micro8");
    Text(dc, "CLAUSES", CGfxRect(409, 14, 560, 26), label, 0, "Micro8");
}

// Takes the windows down in the reverse of the order in which Open makes them, while the member
// objects still exist.
CCurrentOffersScreen::~CCurrentOffersScreen() {
    for (int n = 4; n >= 0; --n) panels[n].Destroy();
    dateLabel.Destroy();
    banner.Destroy();
    teamLabel.Destroy();
    returnButton.Destroy();
}

const CEventMap* CCurrentOffersScreen::GetEventMap() const {
    static const CEventMap map = {CScreenWnd::RootEventMap(), kOffersEntries};
    return &map;
}

void CCurrentOffersScreen::OnReturn(CControlWnd*) { EndModal(kScreenTransferMarket); }

// Returns 0 without a club or when the window cannot be made, otherwise 1. The club is read back
// from screenData, so Create has to come first.
int CCurrentOffersScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!data || !Create(parentWnd, kScreenCurrentOffers, data)) return 0;
    CTeam* club = static_cast<CTeam*>(screenData);
    SetTextColour(kWhite);
    SetFont("DerIdu10");
    SetHelpPage("KALDEXA\\manestof.htm");
    caption.Create(this, CGfxRect::FromSize(150, 16, 297, 27), "CURRENT OFFERS", kStyleTransparent | kStyleStyledText, 0, kWhite, kBlack);
    caption.SetFont("DerIdu14");
    caption.effectParams[1] = 32;
    returnButton.Create(this, CGfxRect(494, 442, 606, 467), "RETURN", 0, kIdReturn, CGfxColour(140, 140, 180),
                        CGfxColour(160, 160, 200));
    teamLabel.Create(this, club->teamId, 0);
    banner.Create(this, club->teamId);
    dateLabel.Create(this, 447, 0);
    // All five panels are made whatever the number of bids. With two bids, panels 0 and 1 get
    // players and panels 2 to 4 get null pointers and show only their frame and captions.
    for (int n = 0; n < 5; ++n) {
        const uint32_t id = n < int(club->bidCount) ? club->bids[n] : 0;
        // Id 0 means no player and is never looked up. A player found without an offer from this
        // club still gets a panel, with ratings but no terms.
        CPlayer* p = id ? g_playerIndex.GetPlayer(id) : nullptr;
        COffer* o = p ? p->FindOffer(club->teamId) : nullptr;
        // The tops fall at 98, 165, 232, 299 and 366; the last panel ends at 414, inside the white
        // box that ends at 436.
        panels[n].Create(this, {36, 98 + 67 * n}, p, o);
    }
    // The white box behind the panels, drawn once into the background.
    if (background.HasPixels()) {
        // This context writes straight into the background's own pixels, so Draw need not paint
        // the box again.
        CDrawContext dc;
        if (dc.CreateOverMemory(background.pixels, background.width, background.height, background.format, -1,
                                background.pitch)) {
            dc.area = CGfxRect(0, 0, background.width, background.height);
            dc.DrawFrame(CGfxRect(31, 78, 606, 438), 2, kBlack);
            dc.FillRectColour(CGfxRect(33, 80, 604, 436), kWhite, 256);
            dc.DrawDropShadow(CGfxRect(31, 78, 606, 438), 33, 99);
        }
    }
    return 1;
}

void CCurrentOffersScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    Text(dc, "NAME", CGfxRect(86, 82, 186, 96), CGfxColour(0, 0, 132), kStyleAlignLeft);
    // The styled text bit is cleared for the headings only; the saved flags go back at the end so
    // that later drawing with this context is unaffected.
    const uint32_t flags = dc.flags;
    dc.flags &= ~uint32_t(kStyleStyledText);
    struct Heading {
        const char* text;
        int l, r;
        CGfxColour colour;
    };
    const CGfxColour bars(99, 101, 140);
    // The headings use screen coordinates, the panels their own, which start at x 36. EN at 337 is
    // therefore the freshness cell at 301 + 36; moving a column means changing both places.
    for (const Heading& hd : {Heading{"EN", 337, 362, CGfxColour(148, 0, 0)}, Heading{"SP", 362, 387, bars},
                              Heading{"ST", 387, 412, bars}, Heading{"AG", 412, 437, bars}, Heading{"QU", 437, 462, bars},
                              Heading{"FI", 462, 487, CGfxColour(41, 93, 173)},
                              Heading{"MO", 487, 512, CGfxColour(82, 109, 0)}, Heading{"AV", 512, 537, CGfxColour(214, 93, 0)},
                              Heading{"ROLE", 535, 565, kBlack}, Heading{"POS", 561, 600, CGfxColour(132, 130, 132)}})
        Text(dc, hd.text, CGfxRect(hd.l, 82, hd.r, 96), hd.colour, 0, "DerIdu8");
    dc.flags = flags;
}
