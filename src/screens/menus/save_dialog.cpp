#include "screens/menus/save_dialog.h"

#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"

// Saved games come with their own file; until then the dialog says so.
int RunSaveGameDialog(CControlWnd* parent, CTeam*, int) {
    ShowMessageBox(parent, g_displayCaption, "Saved games are not available in this build.", 0x1001);
    return 0;
}
