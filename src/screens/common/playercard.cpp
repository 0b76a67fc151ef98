// The player card base, its status and attributes panels, and the
// read-only cards.
#include "screens/common/playercard.h"

#include <cstdio>

#include "frame/format.h"
#include "screens/common/carddraw.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

using namespace carddraw;

namespace {

// Ranges of control ids map to handlers, and the row of zeros ends the table. Cards that add
// buttons chain their own tables to this one through CPlayerCardDlg::GetEventMap, so a click on
// kIdCardOk reaches OnOk there too.
const CEventMapEntry kCardEntries[] = {
    {kEventClick, kIdCardOk, kIdCardOk, VD_EVENT_HANDLER(CPlayerCardDlg::OnOk), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kCardMap = {CScreenWnd::RootEventMap(), kCardEntries};

const CGfxColour kOkText(255, 223, 0);

}  // namespace

// The result is the message box's own, so a caller that offers a choice compares it with the
// button flag, as COwnPlayerDlg::OnSack does with kMsgYes.
int ShowCardMessage(const char* text, uint32_t flags) {
    return ShowMessageBox(GetDisplayWnd(), g_displayCaption, text, flags);
}

// The strip's lower edge comes from the caller because the cards differ in height: 361 on a card
// 363 high, 237 on the compact one of 238.
void DrawInformationTitle(CDrawContext& dc, int bottom) {
    VerticalTitle(dc, "PLAYER\nINFORMATION", CGfxRect(2, 55, 60, bottom), CGfxColour(148, 0, 0), "DerIdu14");
}

// ---- status panel ----

const char* CardClubText(const CPlayer& p) {
    // Codes up to kLastDatabaseTeam are real teams and get a name lookup; the special codes are
    // tested after that. A missing name gives an empty string, so the result is never null and can
    // go straight to Text.
    const uint16_t c = p.contract.club;
    if (c <= kLastDatabaseTeam) {
        const char* name = g_world.GetTeamName(c);
        return name ? name : "";
    }
    if (c == kTeamOutside) return p.outsideClubName ? p.outsideClubName : "";
    if (c == kTeamYouth) return "YOUTH PLAYER";
    if (c == kTeamFreeAgents) return "FREE TRANSFER";
    return "";
}

// Only an injury shows here; a player who is not injured reads FIT. The plural follows the length:
// 1 gives "INJURED: 1 week", 3 gives "INJURED: 3 weeks". The caller's buffer is returned, and a
// longer text would be cut to its size.
char* CardStatusText(const CPlayer& p, char* buffer, size_t size) {
    if (p.IsInjured()) {
        const int weeks = p.GetStatusLength();
        std::snprintf(buffer, size, "INJURED: %d%s", weeks, weeks == 1 ? " week" : " weeks");
    } else {
        std::snprintf(buffer, size, "FIT");
    }
    return buffer;
}

// Group 0 stands for no insurance, so the numbered groups start at 1: 2 reads "GROUP 2".
char* CardInsuranceText(const CPlayer& p, char* buffer, size_t size) {
    if (p.insuranceGroup == 0) std::snprintf(buffer, size, "NONE");
    else std::snprintf(buffer, size, "GROUP %u", unsigned(p.insuranceGroup));
    return buffer;
}

// Compares the club holding the contract with the player's present club. With contract club 12 and
// club 30 he shows as on loan; with 12 in both he does not.
bool CardShowsOnLoan(const CPlayer& p) { return p.contract.club != p.club; }

bool CStatusPanel::Create(CControlWnd* dialog, const CGfxRect& rect, CPlayer* p) {
    if (!CControlWnd::Create(dialog, rect, "", kStyleTransparent, 0, kBlack, kBlack)) return false;
    // The pictures stay loaded when the panel's window is destroyed, so a card can take the panel
    // down and create it again without reading the files twice. The flag also means the role icon
    // is that of the first player given to this object.
    if (!iconsLoaded) {
        iconsLoaded = true;
        // The role he plays now, as the lists show him.
        if (p && p->currentRole <= 17) {
            char path[64];
            // Roles count from 0 but the files from 1: role 0 loads camrol01.bmp and role 17 loads
            // camrol18.bmp.
            std::snprintf(path, sizeof path, "RECURSOS\\iconos\\camrol%02u.bmp", unsigned(p->currentRole + 1));
            roleIcon.LoadImage(path, 0, -1);
        }
        insuranceIcon.LoadImage("recursos\\iconos\\seguros\\miniseguro.bmp", 0, -1);
    }
    SetFont("DerIdu10");
    // The panel borrows the player through its data word and reads him again at each Draw. He must
    // outlive the panel's window, and changes to him show at the next repaint.
    dataWord = reinterpret_cast<intptr_t>(p);
    return true;
}

void CStatusPanel::Draw(CDrawContext& dc) {
    const CPlayer* p = Player();
    if (!p) return;
    // One buffer serves the position, weight, height, status and insurance in turn, so each text
    // has to be drawn before the next is formatted.
    char buffer[256];
    // The heading is white: a band of the name strip's blue carries it.
    dc.FillRectColour(CGfxRect(0, 2, 212, 19), CGfxColour(0, 0, 132), 256);
    Text(dc, p->GetPositionName(buffer), CGfxRect(0, 0, 212, 21), kWhite);
    // A label box over a value box, texts clipped to their boxes.
    auto item = [&dc](const char* label, CGfxRect labelBox, CGfxColour labelColour, CGfxRect valueBox,
                      CGfxColour valueColour) {
        dc.FillRectColour(labelBox, labelColour, 256);
        // An empty value rectangle leaves out the second box; the club and loan lines use this to
        // get a single band.
        if (valueBox.IsValid()) dc.FillRectColour(valueBox, valueColour, 256);
        if (label) Text(dc, label, labelBox, kBlack, 0, "DerIdu8");
    };
    const CGfxColour valueText = kWhite;
    item("AGE", CGfxRect::FromSize(0, 21, 62, 11), CGfxColour(206, 231, 57), CGfxRect::FromSize(0, 32, 62, 12),
         CGfxColour(99, 130, 8));
    Number(dc, p->GetAge(), CGfxRect::FromSize(0, 32, 62, 12), valueText, "DerIdu8");
    item("WEIGHT", CGfxRect::FromSize(65, 21, 62, 11), CGfxColour(181, 203, 222), CGfxRect::FromSize(65, 32, 62, 12),
         CGfxColour(57, 85, 132));
    Text(dc, FormatWeight(buffer, p->weight), CGfxRect::FromSize(65, 32, 62, 12), valueText, 0, "DerIdu8");
    item("HEIGHT", CGfxRect::FromSize(130, 21, 82, 11), CGfxColour(214, 190, 173), CGfxRect::FromSize(130, 32, 82, 12),
         CGfxColour(132, 73, 16));
    Text(dc, FormatHeight(buffer, p->height), CGfxRect::FromSize(130, 32, 82, 12), valueText, 0, "DerIdu8");
    item("NATIONALITY", CGfxRect::FromSize(0, 48, 112, 11), CGfxColour(222, 223, 222),
         CGfxRect::FromSize(0, 59, 112, 12), CGfxColour(132, 130, 132));
    // The flag keeps to its box, whatever its picture's size.
    PictureIn(dc, g_countries.GetFlag(p->nationality), CGfxRect(1, 60, 15, 71));
    // The name may be null for a nationality, in which case the line below draws an empty text
    // beside the flag.
    const char* country = g_countries.GetName(p->nationality);
    Text(dc, country ? country : "", CGfxRect(16, 59, 112, 71), valueText, 0, "DerIdu8");
    item("KIND", CGfxRect::FromSize(117, 48, 95, 11), CGfxColour(222, 223, 222), CGfxRect::FromSize(117, 59, 95, 12),
         CGfxColour(132, 130, 132));
    Text(dc, p->IsNonEu() ? "FOREIGNER" : "NATIONAL", CGfxRect::FromSize(117, 59, 95, 12), valueText, 0, "DerIdu8");
    item("ROLE", CGfxRect::FromSize(0, 75, 41, 14), CGfxColour(198, 227, 198), CGfxRect::FromSize(66, 75, 146, 14),
         CGfxColour(41, 93, 82));
    Picture(dc, &roleIcon, 42, 75);
    // The same bound as in Create: a role above 17 gets neither an icon nor a name, and the table
    // is not indexed with it.
    if (p->currentRole <= 17)
        Text(dc, g_positionNamesShort[p->currentRole], CGfxRect::FromSize(66, 75, 146, 14), valueText, 0, "DerIdu8");
    item("STATUS", CGfxRect::FromSize(0, 95, 121, 11), CGfxColour(206, 203, 247), CGfxRect::FromSize(0, 106, 121, 12),
         CGfxColour(99, 101, 140));
    CardStatusText(*p, buffer, sizeof buffer);
    Text(dc, buffer, CGfxRect::FromSize(0, 106, 121, 12), valueText, 0, "DerIdu8");
    item("INSURANCE", CGfxRect::FromSize(124, 95, 88, 11), CGfxColour(181, 203, 222),
         CGfxRect::FromSize(124, 106, 88, 12), CGfxColour(57, 85, 132));
    Picture(dc, &insuranceIcon, 124, 95);
    CardInsuranceText(*p, buffer, sizeof buffer);
    Text(dc, buffer, CGfxRect::FromSize(124, 106, 88, 12), valueText, 0, "DerIdu8");

    item(nullptr, CGfxRect::FromSize(0, 123, 212, 12), CGfxColour(222, 223, 222), CGfxRect(), CGfxColour());
    // Only database teams have a crest to look up, and the handle may still be null. The text
    // starts at x 22 either way, so the special codes' lines align with the club names.
    if (p->contract.club <= kLastDatabaseTeam)
        if (CTeamHandle* h = g_world.GetTeamHandle(p->contract.club)) Crest(dc, h->GetSmallestCrest(), 1, 120, 50, 100);
    Text(dc, CardClubText(*p), CGfxRect(22, 123, 211, 135), kBlack, 0, "DerIdu8");
    // The band is painted for every player; only the words depend on the loan, so the panel keeps
    // its shape.
    item(nullptr, CGfxRect::FromSize(0, 142, 212, 12), CGfxColour(99, 121, 140), CGfxRect(), CGfxColour());
    if (CardShowsOnLoan(*p)) Text(dc, "ON LOAN", CGfxRect::FromSize(0, 142, 212, 12), kWhite, 0, "DerIdu8");
}

// ---- attributes panel ----

bool CAttributesPanel::Create(CControlWnd* dialog, const CGfxRect& rect, CPlayer* p) {
    if (!CControlWnd::Create(dialog, rect, "", 0, 0, CGfxColour(24, 52, 99), kWhite)) return false;
    // Like the status panel's icons, the stars are loaded once per object and survive the window
    // being destroyed and created again. The masks are derived from the loaded pictures, so they
    // must be made after them.
    if (!starsLoaded) {
        starsLoaded = true;
        fullStar.LoadImage("RECURSOS\\iconos\\starparon.bmp", 0, -1);
        halfStar.LoadImage("RECURSOS\\iconos\\starparon-off.bmp", 0, -1);
        fullMask.MakeMask(fullStar, 256);
        halfMask.MakeMask(halfStar, 256);
    }
    SetFont("DerIdu10");
    dataWord = reinterpret_cast<intptr_t>(p);
    return true;
}

void CAttributesPanel::Draw(CDrawContext& dc) {
    const CPlayer* p = Player();
    if (!p) return;
    const CGfxColour labelText(24, 52, 99);
    dc.FillRectColour(CGfxRect(0, 0, Width(), 67), CGfxColour(198, 195, 198), 256);
    static const char* const kBars[6] = {"SPEED", "STAMINA", "AGGRESSION", "QUALITY", "FITNESS", "MORAL"};
    // The order must match kBars, since the loop pairs label and value by index. MORAL shows the
    // result of GetCurrentForm, not a stored field.
    const int values[6] = {p->speed, p->stamina, p->aggression, p->quality, p->fitness, p->GetCurrentForm()};
    for (int i = 0; i < 6; ++i) {
        // Rows stand 10 pixels apart from y 4. The sixth starts at 54 and ends at 63, inside the
        // grey band of 67.
        const CGfxRect label = CGfxRect::FromSize(5, 4 + 10 * i, 102, 9);
        const CGfxRect value = CGfxRect::FromSize(110, 4 + 10 * i, 24, 9);
        dc.FillRectColour(label, CGfxColour(206, 223, 247), 256);
        dc.FillRectColour(value, CGfxColour(198, 227, 198), 256);
        Text(dc, kBars[i], CGfxRect(5, 4 + 10 * i, 105, 13 + 10 * i), labelText, 0, "DerIdu8");
        Number(dc, values[i], value, labelText, "DerIdu8");
    }
    Text(dc, "RATING", CGfxRect(134, 14, 194, 26), labelText, 0, "DerIdu8");
    dc.FillRectColour(CGfxRect::FromSize(143, 28, 42, 19), CGfxColour(222, 223, 222), 256);
    Number(dc, p->GetOverall(), CGfxRect::FromSize(143, 28, 42, 19), CGfxColour(214, 0, 0), "DerIdu12");
    static const char* const kSkills[6] = {"HANDLING", "PASSING", "DRIBBLING", "HEADING", "TACKLING", "SHOOTING"};
    // Paired by index with kSkills, so both arrays have to change together.
    const int skills[6] = {p->handling, p->passing, p->dribbling, p->heading, p->tackling, p->shooting};
    for (int i = 0; i < 6; ++i) {
        // The sixth row starts at 72 + 13 * 5 = 137 and ends at 148, exactly the height of the
        // panel the cards ask for (43 to 191). Another row would need a taller panel.
        const int y = 72 + 13 * i;
        Text(dc, kSkills[i], CGfxRect::FromSize(0, y, 83, 11), labelText, 0, "DerIdu8");
        dc.FillRectColour(CGfxRect::FromSize(86, y, 74, 11), kBlack, 256);
        // Without both star pictures the black strip stays empty, but the number beside it is
        // still drawn. The stars are centred in the row of 11: one 9 pixels high starts 1 pixel
        // down.
        if (fullStar.HasPixels() && halfStar.HasPixels())
            DrawRatingIcons(dc, CGfxRect::FromSize(89, y + (11 - fullStar.height) / 2, fullStar.width, fullStar.height),
                            {14, 0}, fullStar, fullMask, halfStar, halfMask, CGfxRect(), skills[i]);
        Number(dc, skills[i], CGfxRect(160, y, 186, y + 11), labelText, "DerIdu8");
    }
}

// ---- the card base ----

CPlayerCardDlg::~CPlayerCardDlg() {
    // The card owns the photo that LoadPlayerPhoto returned. The child windows go next and the
    // card's own window last; a derived card's destructor has already run by now, so its children
    // are gone before their parent.
    delete photo;
    photo = nullptr;
    statusPanel.Destroy();
    attributesPanel.Destroy();
    banner.Destroy();
    infoIcon.Destroy();
    okButton.Destroy();
    Destroy();
}

const CEventMap* CPlayerCardDlg::GetEventMap() const { return &kCardMap; }

// The value given to EndModal is what RunModal returns to the opener.
void CPlayerCardDlg::OnOk(CControlWnd*) { EndModal(1); }

int CPlayerCardDlg::Open(CControlWnd* parentWnd, CPlayer* p, CTeam* team) {
    // Derived cards call this Open first and stop when it returns 0. Past that point they use the
    // player and the club without testing them again.
    if (!p || !team) return 0;
    if (!CScreenWnd::Create(parentWnd, CGfxRect::FromSize(76, 58, 488, 363), "", kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, kWhite, kWhite)) return 0;
    // Both are set before the banner is filled in, because UpdateBanner reads the player.
    club = team;
    player = p;
    SetFont("DerIdu12");
    RedrawWithTransition(6);
    gradient.LoadImage("RECURSOS\\ICONOS\\bluegrad.bmp", 0, -1);
    // The surface belongs to the card until its destructor. Draw copes with a null pointer and
    // with a picture that has no pixels.
    photo = LoadPlayerPhoto(p->id);
    // The banner takes y 306 to 320, just under the contract panel that ends at 303 on the full
    // cards. Variants with another layout move or destroy it after this Open.
    banner.Create(this, CGfxRect::FromSize(60, 306, 421, 14), "", 0, 0, CGfxColour(82, 109, 0), kWhite);
    banner.SetFont("DerIdu10");
    UpdateBanner();
    return 1;
}

void CPlayerCardDlg::UpdateBanner() {
    // A player who is not listed gets an empty caption; the banner's window stays, so it can be
    // switched back later.
    banner.SetCaption(player && player->transferListed ? "PLAYER PLACED ON TRANSFER MARKET" : "", false);
}

void CPlayerCardDlg::AddInfoIcon() {
    // This is a separate step because the bid card leaves the icon out and draws a club crest in
    // the same corner.
    infoIcon.Create(this, CGfxRect::FromSize(7, 7, 40, 40), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    infoIcon.LoadStateImage("RECURSOS\\ICONOS\\info.gif", 0, 0, 50, 0);
}

void CPlayerCardDlg::CreateStatusPanels(const CGfxRect& status, const CGfxRect& attributes) {
    // The rectangles are kept so that COwnPlayerDlg can put the panels back in place once its
    // renewal editor closes.
    statusRect = status;
    attributesRect = attributes;
    statusPanel.Create(this, status, player);
    attributesPanel.Create(this, attributes, player);
}

void CPlayerCardDlg::DestroyStatusPanels() {
    statusPanel.Destroy();
    attributesPanel.Destroy();
}

int CPlayerCardDlg::OpenCompact(CControlWnd* parentWnd, CPlayer* p, CTeam* team) {
    // The qualified call is needed: COpponentPlayerDlg::Open comes here, so a virtual call to Open
    // would go round without end.
    if (!CPlayerCardDlg::Open(parentWnd, p, team)) return 0;
    // Shrinks the card to 488 by 238. The banner made at y 306 then lies below the lower edge, and
    // the OK button goes to 206 instead of the full card's 329.
    MoveTo(CGfxRect(76, 121, 564, 359), true);
    AddInfoIcon();
    CreateStatusPanels(CGfxRect(64, 36, 276, 199), CGfxRect(286, 43, 481, 191));
    okButton.Create(this, CGfxRect::FromSize(216, 206, 74, 25), "OK", 0, kIdCardOk, kOkText, kWhite);
    return 1;
}

void CPlayerCardDlg::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.DrawFrame(r, 2, kBlack);
    // The fill covers the whole inside of the card, so derived cards call this Draw first and add
    // their titles and crests afterwards.
    dc.FillRectColour(r.Deflate(2), kWhite, 256);
    dc.FillRectColour(CGfxRect::FromSize(70, 17, 381, 19), CGfxColour(0, 0, 132), 256);
    Picture(dc, &gradient, 451, 17);
    if (photo && photo->HasPixels()) {
        Picture(dc, photo, 54, 10);
        dc.DrawDropShadow(CGfxRect(54, 10, 86, 42), 33, 99);
    }
    if (player && player->fullName) {
        const uint32_t flags = dc.flags;
        // The name is drawn without the styled-text flag unless the window has that style itself.
        // The flags are put back because the same context goes on to draw the derived card's
        // parts.
        if (!(style & kStyleStyledText)) dc.flags &= ~uint32_t(kStyleStyledText);
        ShadowedText(dc, player->fullName, CGfxRect(95, 17, 445, 36), kWhite);
        dc.flags = flags;
    }
}

// ---- read-only cards ----

int CPlayerInfoDlg::Open(CControlWnd* parentWnd, CPlayer* p, CTeam* team) {
    if (!CPlayerCardDlg::Open(parentWnd, p, team)) return 0;
    AddInfoIcon();
    CreateStatusPanels(CGfxRect(64, 36, 276, 199), CGfxRect(286, 43, 481, 191));
    // The contract fills y 199 to 303, between the two data panels and the banner.
    contractPanel.Create(this, CGfxRect::FromSize(60, 199, 421, 104), p);
    okButton.Create(this, CGfxRect::FromSize(216, 329, 74, 25), "OK", 0, kIdCardOk, kOkText, kWhite);
    return 1;
}

void CPlayerInfoDlg::Draw(CDrawContext& dc) {
    // Drawn before the title, which the base's white fill would otherwise cover.
    CPlayerCardDlg::Draw(dc);
    DrawInformationTitle(dc, 361);
}

void COpponentPlayerDlg::Draw(CDrawContext& dc) {
    CPlayerCardDlg::Draw(dc);
    DrawInformationTitle(dc, 237);
}
