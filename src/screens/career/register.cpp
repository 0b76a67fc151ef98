/*
 * Plugs the career screens into the shared lookup points: two pop-ups as function pointers in
 * g_screenDialogs, and three screens by number, of which 935 is also the board room's MANAGER INFO
 * id.
 */
#include "screens/career/register.h"

#include "screens/career/end_of_season.h"
#include "screens/career/manager_history.h"
#include "screens/career/news_dialog.h"
#include "screens/career/sound_options.h"
#include "screens/common/screen_dialogs.h"
#include "screens/common/screen_factory.h"

void RegisterCareerScreens() {
    g_screenDialogs.news = PopUpAnswer<RunNewsDialog>;
    g_screenDialogs.soundOptions = PopUpAnswer<RunSoundOptionsDialog>;
    RegisterScreen(935, MakeScreenOf<CManagerHistoryScreen>);
    RegisterScreen(952, MakeScreenOf<CEndOfSeasonScreen>);
    RegisterScreen(954, MakeScreenOf<CEndOfGameScreen>);
}
