#include "screens/career/register.h"

#include "screens/career/end_of_season.h"
#include "screens/career/manager_history.h"
#include "screens/career/news_dialog.h"
#include "screens/career/sound_options.h"
#include "screens/common/screen_dialogs.h"
#include "screens/common/screen_factory.h"

namespace {

// The manager menu's pop-ups answer kDialogNotOpened when they could not be made.
int NewsPopUp(CControlWnd* parent, CTeam* club) {
    return RunNewsDialog(parent, club) ? 1 : kDialogNotOpened;
}
int SoundOptionsPopUp(CControlWnd* parent) {
    return RunSoundOptionsDialog(parent) ? 1 : kDialogNotOpened;
}

}  // namespace

void RegisterCareerScreens() {
    g_screenDialogs.news = NewsPopUp;
    g_screenDialogs.soundOptions = SoundOptionsPopUp;
    RegisterScreen(935, MakeScreenOf<CManagerHistoryScreen>);
    RegisterScreen(952, MakeScreenOf<CEndOfSeasonScreen>);
    RegisterScreen(954, MakeScreenOf<CEndOfGameScreen>);
}
