/*
 * Lets the player pick one of four game levels or load a saved game. Open builds the window and
 * the caller then runs it modally; the answer is 1 after a level or a successful load and 0 after
 * CANCEL. Level buttons go through ChooseLevel, which writes the level globals, and the age box
 * writes g_playersDontAge at once, so its state at the click decides whether a level is accepted.
 */
#include "screens/menus/level_dlg.h"

#include "screens/common/screen_dialogs.h"
#include "screens/menus/save_dialog.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "world/gameglobals.h"
#include "world/player.h"

namespace {
const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0);

// Control ids: the four levels, then the other buttons.
enum : int {
    kIdTrainer = 100, kIdManager = 101, kIdAccountant = 102, kIdTotal = 103, kIdCancel = 902, kIdLoadGame = 916,
    kIdPlayersAge = 200,
};

struct LevelButton {
    int id, x, y, w, h;
    const char* normal;
    const char* over;
};
// Row i builds levels[i], and the ids repeat the enum above as plain numbers, so a change there
// must be made here too.
constexpr LevelButton kLevelButtons[4] = {
    {100, 30, 55, 120, 105, "recursos\\iconos\\NIVELES\\Entrenador0.bmp", "recursos\\iconos\\NIVELES\\Entrenador1.bmp"},
    {101, 279, 56, 149, 104, "recursos\\iconos\\NIVELES\\Manager0.bmp", "recursos\\iconos\\NIVELES\\Manager1.bmp"},
    {102, 28, 209, 132, 124, "RECURSOS\\GALDERN\\ICONOS\\NIVELES\\Presidente0.bmp",
     "RECURSOS\\GALDERN\\ICONOS\\NIVELES\\Presidente1.bmp"},
    {103, 272, 206, 153, 128, "RECURSOS\\GALDERN\\ICONOS\\NIVELES\\total0.bmp",
     "RECURSOS\\GALDERN\\ICONOS\\NIVELES\\total1.bmp"},
};
}  // namespace

// The values stand in the order trainer, contract renewal, accountant. Trainer sets the first two,
// Manager the second and Accountant the third; Total, like an id that is not listed, clears all
// three.
CLevelFlags LevelFlagsOf(int buttonId) {
    switch (buttonId) {
        case kIdTrainer: return {1, 1, 0};
        case kIdManager: return {0, 1, 0};
        case kIdAccountant: return {0, 0, 1};
        default: return {0, 0, 0};
    }
}

// The test comes before the globals are written, so a refusal leaves the earlier level in place.
// It names the two ids for which LevelFlagsOf turns contract renewal on; another level with that
// flag would have to be added here. For example (101, 0) is refused, while (101, 1) sets the flags
// to 0, 1, 0.
bool ChooseLevel(int buttonId, int playersDontAge) {
    // Renewing contracts by itself does not go with players who grow old.
    if ((buttonId == 100 || buttonId == 101) && !playersDontAge) return false;
    const CLevelFlags f = LevelFlagsOf(buttonId);
    g_trainerLevel = f.trainer;
    g_autoContractRenewal = f.autoContractRenewal;
    g_accountantLevel = f.accountant;
    return true;
}

CLevelDlg::~CLevelDlg() { Destroy(); }

// Builds the dialog without entering the modal loop, so true means it is ready to run, not that a
// level was chosen.
bool CLevelDlg::Open(CControlWnd* parentWnd) {
    if (!Create(parentWnd, CGfxRect::FromSize(93, 32, 453, 415), "", kStyleDraggable | kStyleStyledText | kStyleSaveUnder, 0, kWhite, kBlack)) return false;
    SetFont("DerIdu12");
    LoadStateImage("recursos\\iconos\\NIVELES\\fondo.bmp", 0, 0, 50, 0);
    loadGame.Create(this, CGfxRect::FromSize(6, 385, 132, 25), "LOAD GAME", 0, kIdLoadGame, CGfxColour(123, 223, 82),
                    CGfxColour(160, 160, 200));
    loadGame.LoadStateImage("recursos\\iconos\\carga.bmp", 0, 0, 50, 0);
    loadGame.SetFont("DerIdu8");
    cancel.Create(this, CGfxRect::FromSize(143, 385, 103, 25), "CANCEL", 0, kIdCancel, CGfxColour(255, 223, 0),
                  CGfxColour(255, 0, 0));
    cancel.SetFont("DerIdu8");
    for (int i = 0; i < 4; ++i) {
        const LevelButton& b = kLevelButtons[i];
        levels[i].Create(this, CGfxRect::FromSize(b.x, b.y, b.w, b.h), "", kStyleBackground, b.id,
                         CGfxColour::Inherit(), CGfxColour::Inherit());
        // Image 0 is the normal picture and image 1 the highlighted one.
        levels[i].LoadStateImage(b.normal, 0, 0, 50, 0);
        levels[i].LoadStateImage(b.over, 1, 0, 50, 0);
    }
    playersAge.Create(this, CGfxRect::FromSize(14, 364, 14, 14), "", kStyleToggle | kStyleTransparent, kIdPlayersAge, CGfxColour::Inherit(),
                      CGfxColour::Inherit());
    playersAge.LoadStateImage("recursos\\iconos\\NIVELES\\ok.bmp", 2, 16, 50, 0);
    // Each opening starts again from 1, the value OnPlayersAge stores for an unticked box, so an
    // answer from an earlier opening does not carry over.
    g_playersDontAge = 1;
    RedrawWithTransition(6);
    TraceShown("level");
    return true;
}

void CLevelDlg::Draw(CDrawContext& dc) {
    if (CSurface* picture = GetStateImage(currentRow)) dc.Blit(CGfxRect(0, 0, picture->width, picture->height), *picture, 0, 0);
    dc.DrawFrame(CGfxRect::FromSize(0, 383, 453, 32), 2, kBlack);
    dc.FillRectColour(CGfxRect::FromSize(2, 383, 449, 30), CGfxColour(0, 0, 49), 256);
    // This outline has the same rectangle as the transparent playersAge button, so the two must
    // move together.
    dc.DrawRectOutline(CGfxRect::FromSize(14, 364, 14, 14), kWhite, 256);
    dc.DrawText("SELECT LEVEL OF THE GAME", CGfxRect(0, 0, 453, 23), 256);
    dc.SelectFont("DerIdu10");
    dc.textColour = kBlack;
    // Set after the title has been drawn, and kept for all the texts that follow.
    dc.flags |= kStyleAlignLeft;
    dc.DrawText("TRAINER", CGfxRect(25, 32, 185, 53), 256);
    dc.DrawText("MANAGER", CGfxRect(327, 32, 451, 53), 256);
    dc.DrawText("ACCOUNTANT", CGfxRect(23, 184, 183, 205), 256);
    dc.DrawText("TOTAL", CGfxRect(346, 184, 451, 205), 256);
    dc.SelectFont("Micro8");
    dc.flags &= ~uint32_t(kStyleStyledText);
    dc.textColour = kWhite;
    dc.DrawText("- Automatic finances", CGfxRect::FromSize(39, 159, 170, 10), 256);
    dc.DrawText("- Automatic contract renewal", CGfxRect::FromSize(39, 170, 170, 10), 256);
    dc.DrawText("- Automatic contract renewal", CGfxRect::FromSize(261, 161, 180, 10), 256);
    dc.DrawText("- Automatic tactics and squad", CGfxRect::FromSize(15, 335, 180, 10), 256);
    dc.DrawText("- Total control", CGfxRect::FromSize(323, 335, 70, 10), 256);
    dc.SelectFont("DerIdu8");
    dc.DrawText("Players age ?", CGfxRect::FromSize(34, 364, 160, 14), 256);
}

// The box asks the opposite of what the global holds: ticked means that players age, so it stores
// 0.
void CLevelDlg::OnPlayersAge(CControlWnd*) { g_playersDontAge = playersAge.IsChecked() ? 0 : 1; }

namespace {
// The dialog stays open after this message, so the player can untick the box or take another
// level.
void Refuse(CControlWnd* dialog) {
    ShowMessageBox(dialog, g_displayCaption,
                   "Options \"Automatic contract renewal\"\nand \"Players age\" are not compatible.", kMsgOk);
}
}  // namespace

void CLevelDlg::OnTrainer(CControlWnd*) {
    if (ChooseLevel(kIdTrainer, g_playersDontAge)) EndModal(1);
    else Refuse(this);
}
void CLevelDlg::OnManager(CControlWnd*) {
    if (ChooseLevel(kIdManager, g_playersDontAge)) EndModal(1);
    else Refuse(this);
}
// The result can be ignored here and in OnTotal, because ChooseLevel refuses just the Trainer and
// Manager ids.
void CLevelDlg::OnAccountant(CControlWnd*) {
    ChooseLevel(kIdAccountant, g_playersDontAge);
    EndModal(1);
}
void CLevelDlg::OnTotal(CControlWnd*) {
    ChooseLevel(kIdTotal, g_playersDontAge);
    EndModal(1);
}

// Closes the dialog when the save dialog gives a non-zero answer and g_gameLoaded is set as well;
// otherwise the player stays here. The final 0 asks for loading, where the manager menu passes 1
// to save.
void CLevelDlg::OnLoadGame(CControlWnd*) {
    // A load that fails leaves the running game (none) as it was.
    if (RunSaveGameDialog(GetDisplayWnd(), nullptr, 0) && g_gameLoaded) {
        // With this set, the manager menu's CONTINUE does not open the match options. The answer 1
        // below equals that of a chosen level, but the level globals are not touched here.
        g_matchOptionsShown = 1;
        EndModal(1);
    }
}

const CEventMap* CLevelDlg::GetEventMap() const {
    static const CEventMapEntry entries[] = {
        {kEventClick, kIdCancel, kIdCancel, VD_EVENT_HANDLER(CLevelDlg::OnCancel), 0},
        {kEventClick, kIdTrainer, kIdTrainer, VD_EVENT_HANDLER(CLevelDlg::OnTrainer), 0},
        {kEventClick, kIdManager, kIdManager, VD_EVENT_HANDLER(CLevelDlg::OnManager), 0},
        {kEventClick, kIdAccountant, kIdAccountant, VD_EVENT_HANDLER(CLevelDlg::OnAccountant), 0},
        {kEventClick, kIdTotal, kIdTotal, VD_EVENT_HANDLER(CLevelDlg::OnTotal), 0},
        {kEventClick, kIdLoadGame, kIdLoadGame, VD_EVENT_HANDLER(CLevelDlg::OnLoadGame), 0},
        {kEventClick, kIdPlayersAge, kIdPlayersAge, VD_EVENT_HANDLER(CLevelDlg::OnPlayersAge), 0},
        {0, 0, 0, nullptr, 0},
    };
    static const CEventMap map = {CScreenWnd::RootEventMap(), entries};
    return &map;
}
