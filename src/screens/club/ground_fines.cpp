/*
 * Builds and runs the pop-up that tells a manager which facility fines the club has paid.
 * RunFinesPopup makes it on the stack, opens it, waits for the answer and destroys it. Opening
 * turns each non-zero pending fine into an icon and message row, then zeroes that fine in the
 * club, so the rows are the only place the amounts remain. Drawing covers just the background, the
 * heading, the teams and the competition; the rows are child controls.
 */
#include "screens/club/ground_fines.h"

#include <cstdio>
#include <cstring>

#include "competitions/competition.h"
#include "frame/format.h"
#include "frame/screen_seam.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/club/ground_common.h"
#include "world/team.h"
#include "world/world.h"

using namespace groundui;

namespace {

// Control ids.
enum : int { kIdOk = 900 };

// The OK id is given as both ends of the range, so the handler answers that one button. The
// all-zero entry ends the table.
const CEventMapEntry kFinesEntries[] = {
    {kEventClick, kIdOk, kIdOk, VD_EVENT_HANDLER(CFinesPopup::OnOk), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kFinesMap = {CScreenWnd::RootEventMap(), kFinesEntries};

struct Fine {
    const char* picture;
    const char* format;
};
// In the order of the club's pending fines.
const Fine kFines[5] = {
    {"recursos\\iconos\\estadio\\equipam_0.bmp",
     "You have been fined %s because you don\xB4t have\nthe floodlights needed to play\nin this competition."},
    {"recursos\\iconos\\estadio\\equipam_2.bmp",
     "You have been fined %s because you don\xB4t have\nthe changing rooms needed to play\nin this competition."},
    {"recursos\\iconos\\estadio\\equipam_3.bmp",
     "You have been fined %s because you don\xB4t have\nthe score board needed to play\nin this competition."},
    {"recursos\\iconos\\estadio\\equipam_4.bmp",
     "You have been fined %s because you don\xB4t have\nthe access needed to play\nin this competition."},
    {"recursos\\iconos\\estadio\\extras_0.bmp",
     "You have been fined %s because you don\xB4t have\nthe medical equipment needed to play\nin this competition."},
};

// Rows own their controls: deleted with the pop-up's layer 0.
template <class T>
T* MakeInLayer(CScreenWnd& owner) {
    // The layer takes the control before anyone calls Create on it, so a row whose Create fails is
    // still deleted with the others.
    T* c = NewOrThrow<T>();
    owner.AddToLayer(c, 0);
    return c;
}

}  // namespace

// The format is cut at its first "%s" instead of being handed to snprintf as a format. With "fined
// %s because" the result is "fined ", the money, then " because". Other percent signs come out as
// written, and a text too long for the buffer is cut short.
void FormatFineMessage(char* out, size_t size, const char* format, uint32_t amount) {
    char money[64];
    FormatMoney(money, amount, sizeof money);
    // The formats are the game's own; only the money is put in.
    const char* at = std::strstr(format, "%s");
    if (!at) {
        std::snprintf(out, size, "%s", format);
        return;
    }
    std::snprintf(out, size, "%.*s%s%s", int(at - format), format, money, at + 2);
}

CFinesPopup::~CFinesPopup() { Destroy(); }

const CEventMap* CFinesPopup::GetEventMap() const { return &kFinesMap; }

// A null club or a failed Create returns 0 before the loop below, which is what keeps the pending
// fines for another try.
int CFinesPopup::Open(CControlWnd* parentWnd, CTeam* club) {
    if (!club) return 0;
    char title[256] = "";
    if (g_currentMatch) {
        const char* home = g_world.GetTeamName(g_currentMatch->homeTeamId);
        const char* away = g_world.GetTeamName(g_currentMatch->awayTeamId);
        std::snprintf(title, sizeof title, "%s - %s", home ? home : "", away ? away : "");
    } else {
        std::snprintf(title, sizeof title, " - ");
    }
    if (!CScreenWnd::Create(parentWnd, Box(111, 82, 418, 316), title, kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, CGfxColour(255, 223, 0), kBlack))
        return 0;
    SetFont("DerIdu14");
    transitionType = 6;
    background.LoadImage("recursos\\iconos\\multas\\fondo.bmp", 0, -1);
    picture.Create(this, Box(12, 6, 54, 58), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    picture.LoadStateImage("recursos\\iconos\\multas\\multa.gif", 0, 0, 50, 0);
    okButton.Create(this, Box(336, 284, 74, 25), "OK", 0, kIdOk, CGfxColour(255, 223, 0), CGfxColour(255, 0, 0));
    // Rows start at 78 and step by 44, and only for fines that exist: if just the second and fifth
    // are pending, they stand at 78 and 122 with no gaps.
    int y = 78;
    for (int k = 0; k < 5; ++k) {
        if (club->pendingFines[k] == 0) continue;
        AddFineRow(y, club->pendingFines[k], kFines[k].picture, kFines[k].format);
        // Cleared only once its row has been added, because the amount is read from here.
        club->pendingFines[k] = 0;
        y += 44;
    }
    RedrawWithTransition(6);
    Activate();
    return 1;
}

void CFinesPopup::AddFineRow(int y, uint32_t amount, const char* image, const char* format) {
    CTextWnd* icon = MakeInLayer<CTextWnd>(*this);
    if (icon->Create(this, Box(19, y, 40, 26), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit()))
        icon->LoadStateImage(image, 0, 0, 50, 0);
    char message[512];
    FormatFineMessage(message, sizeof message, format, amount);
    CTextWnd* text = MakeInLayer<CTextWnd>(*this);
    // The text box starts 8 above the icon so both share a middle line: 26 high from y and 42 high
    // from y - 8 both centre on y + 13.
    if (text->Create(this, Box(71, y - 8, 345, 42), message, kStyleTransparent | kStyleAlignLeft, 0, kWhite, CGfxColour::Inherit())) {
        text->SetFont("DerIdu8");
        text->SetTextMargin(0);
    }
    ++rows;
}

void CFinesPopup::Draw(CDrawContext& dc) {
    const int w = Width();
    if (background.HasPixels()) dc.Blit(CGfxRect::FromPointSize({0, 0}, background.Size()), background, 0, 0);
    // With neither alignment flag set, the lines below are centred across the full width.
    dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight);
    dc.DrawText("FINES", CGfxRect(0, 5, w, 23), 256);
    dc.SelectFont("DerIdu12");
    dc.SetTextColour(kWhite);
    dc.DrawText(Caption(), CGfxRect(0, 27, w, 43), 256);
    dc.SelectFont("DerIdu10");
    dc.SetTextColour(CGfxColour(206, 223, 247));
    char competition[64] = "";
    if (g_currentCompetition) g_currentCompetition->GetName(competition, sizeof competition);
    dc.DrawText(competition, Box(0, 42, w, 13), 256);
    dc.SelectFont("DerIdu8");
}

int RunFinesPopup(CControlWnd* parent, CTeam* club) {
    CFinesPopup popup;
    if (!popup.Open(parent, club)) return 0;
    // Without an interactive session there is nobody to press OK, so the answer is 1 at once, the
    // same value OnOk gives. The fines are cleared either way.
    const int answer = g_interactive ? popup.RunModal(0) : 1;
    popup.Destroy();
    return answer;
}
