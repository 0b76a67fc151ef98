/*
 * Keeps the map from screen ids to maker functions. Folders fill it through RegisterScreen,
 * MakeFactoryScreen looks an id up and calls its maker, and ClearScreenRegistry empties it
 * together with the pop-up table.
 */
#include "screens/common/screen_factory.h"

#include "screens/common/screen_dialogs.h"

#include <map>

namespace {
std::map<int, ScreenMaker>& Table() {
    // Built on the first call, so a registration made while other files' statics are still being
    // initialised finds a ready map.
    static std::map<int, ScreenMaker> table;
    return table;
}
}  // namespace

void RegisterScreen(int id, ScreenMaker make) {
    if (make)
        Table()[id] = make;
    else
        Table().erase(id);
}

bool IsRegisteredScreen(int id) { return Table().count(id) != 0; }

std::unique_ptr<CGameScreen> MakeFactoryScreen(int id) {
    auto it = Table().find(id);
    return it == Table().end() ? nullptr : it->second();
}

void ClearScreenRegistry() {
    Table().clear();
    // The folders install their pop-ups where they register their screens.
    g_screenDialogs = CScreenDialogs{};
}
