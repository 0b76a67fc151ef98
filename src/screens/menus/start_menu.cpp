/*
 * Builds the start menu from a table of buttons and answers its modal loop with the control id of
 * the button chosen. The database and exit buttons end the loop at once with their own ids. The
 * two league buttons go through OnLeague, which records the chosen game in g_dedArudoviLeague and
 * lets the menu end when the level dialog gives a non-zero result.
 */
#include "screens/menus/start_menu.h"

#include <cstdio>
#include <memory>
#include <new>

#include "core/exception.h"
#include "screens/common/screen_dialogs.h"
#include "screens/menus/level_dlg.h"
#include "toolkit/registries.h"
#include "world/gameglobals.h"

namespace {
// Control ids, which are also the menu's answers.
enum : int { kIdDatabase = 20002, kIdZurorivIvized = 20021, kIdDedarudoviLeague = 20022, kIdExit = 20026 };
}  // namespace

// The ids must also appear in the event map below, or a click on the button does nothing here. The
// loop in Open stops at the row with id 0, so new rows go before it.
const CStartMenuButton g_startMenuButtons[] = {
    {kIdDatabase, 20, 217, 332, 45, "base_datos.bmp", nullptr},
    {kIdZurorivIvized, 20, 275, 332, 45, "liga_manager.bmp", nullptr},
    {kIdDedarudoviLeague, 20, 334, 332, 45, "liga_dedarudovi.bmp", nullptr},
    {kIdExit, 552, 431, 73, 35, "salir.bmp", nullptr},
    {0, 0, 0, 0, 0, nullptr, nullptr},
};

namespace {
[[noreturn]] void OutOfMemory() { throw CGFXException("", CGFXException::kOutOfMemory); }
}  // namespace

int CStartMenuScreen::Open(CControlWnd* parentWnd, void*, int32_t) {
    if (!Create(parentWnd, kScreenStartMenu, nullptr)) return 0;
    // Cleared whenever the menu opens; a game loaded from the team selection sets it to 1.
    g_matchOptionsShown = 0;
    char version[32];
    // High word first, then low word: (1 << 16) | 0 is shown as "F1.0".
    std::snprintf(version, sizeof version, "F%u.%u", kProgramFileVersion >> 16, kProgramFileVersion & 0xFFFF);
    versionLabel.Create(this, CGfxRect(0, 460, 40, 480), version, kStyleTransparent | kStyleAlignLeft, 0, CGfxColour::Inherit(),
                        CGfxColour::Inherit());
    versionLabel.SetFont("Micro8");
    versionLabel.SetTextColour(CGfxColour(0, 0, 0));
    SetHelpPage("KALDEXA\\kx5mepri.htm");
    for (const CStartMenuButton* row = g_startMenuButtons; row->id != 0; ++row) {
        CButtonWnd* button = new (std::nothrow) CButtonWnd();
        if (!button) OutOfMemory();
        // Ids from 20000 to 20022 take their picture from SININFO; the exit button, 20026, falls
        // outside and takes it from ICONOS.
        const bool info = row->id >= 20000 && row->id <= kIdDedarudoviLeague;
        char path[160];
        std::snprintf(path, sizeof path, info ? "RECURSOS\\GALDERN\\SININFO\\%s" : "RECURSOS\\GALDERN\\ICONOS\\%s",
                      row->image);
        // The first group also stands 20 pixels higher than its row says: the database button's
        // 217 becomes 197, while exit stays at 431.
        const int top = info ? row->y - 20 : row->y;
        button->Create(this, CGfxRect::FromSize(row->x, top, row->width, row->height), "", kStyleTransparent, row->id,
                       CGfxColour::Inherit(), CGfxColour::Inherit());
        button->LoadStateImage(path, 1, 0, 50, 0);
        if (row->secondImage) {
            std::snprintf(path, sizeof path, "RECURSOS\\GALDERN\\ICONOS\\%s", row->secondImage);
            button->LoadStateImage(path, 0, 0, 50, 0);
            button->style &= ~uint32_t(kStyleTransparent);
        }
        button->SetCursorName("curbot1");
        button->SetPressedCursorName("curbot2");
        button->sounds[kSoundEnter] = FindSoundEffect("Pasa8");
        button->sounds[kSoundLDown] = FindSoundEffect("Selec8");
        AddToLayer(button, 0);
    }
    TraceShown(kScreenStartMenu);
    return 1;
}

// The league flag is written before the level dialog opens and stays as set when that dialog is
// cancelled; the next league click overwrites it. A null control counts as kIdZurorivIvized.
void CStartMenuScreen::OnLeague(CControlWnd* control) {
    const int id = control ? control->controlId : kIdZurorivIvized;
    g_dedArudoviLeague = id == kIdDedarudoviLeague ? 1 : 0;
    // Owned: a quit from the system leaves the dialog's loop by an exception.
    std::unique_ptr<CLevelDlg> dialog(new (std::nothrow) CLevelDlg());
    if (!dialog) OutOfMemory();
    int result = 0;
    if (dialog->Open(this)) result = dialog->RunModal(0);
    dialog.reset();
    // A result of 0, from a failed Open or from the dialog itself, leaves the menu running.
    if (result) EndModal(id);
}

const CEventMap* CStartMenuScreen::GetEventMap() const {
    static const CEventMapEntry entries[] = {
        {kEventClick, kIdZurorivIvized, kIdZurorivIvized, VD_EVENT_HANDLER(CStartMenuScreen::OnLeague), 0},
        {kEventClick, kIdDedarudoviLeague, kIdDedarudoviLeague, VD_EVENT_HANDLER(CStartMenuScreen::OnLeague), 0},
        {kEventClick, kIdDatabase, kIdDatabase, VD_EVENT_HANDLER(CScreenWnd::EndModalWithControlId), 0},
        {kEventClick, kIdExit, kIdExit, VD_EVENT_HANDLER(CScreenWnd::EndModalWithControlId), 0},
        {0, 0, 0, nullptr, 0},
    };
    static const CEventMap map = {CScreenWnd::RootEventMap(), entries};
    return &map;
}
