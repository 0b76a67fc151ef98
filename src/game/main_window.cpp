#include "game/main_window.h"

#include <cstdio>
#include <ctime>

#include "core/exception.h"
#include "frame/screen_seam.h"
#include "game/game.h"
#include "game/game_audio.h"
#include "platform/rand.h"
#include "screens/common/screen_dialogs.h"
#include "screens/common/screen_factory.h"
#include "screens/matchday/highlights.h"
#include "screens/menus/option_bar.h"
#include "toolkit/buttons.h"
#include "toolkit/control.h"
#include "toolkit/display_state.h"
#include "toolkit/messagebox.h"
#include "toolkit/palette.h"
#include "toolkit/registries.h"
#include "world/countries.h"
#include "world/gameglobals.h"
#include "world/team.h"

CMainWnd* g_mainWnd = nullptr;

namespace {

const char* const kPaletteNames[3] = {nullptr, "MANAGER", "MENU"};

// The country table and the name lists live from start-up to shutdown; a
// finished game's reset drops them, so they are read again when missing.
void LoadSharedLists() {
    if (g_countries.GetCount() == 0) g_countries.Load();
    if (g_nameGen.firstNames.count == 0 || g_nameGen.surnames.count == 0) g_nameGen.Load();
}

}  // namespace

CMainWnd::CMainWnd() { g_mainWnd = this; }

CMainWnd::~CMainWnd() {
    // A failure left the loop early: the music stops, the settings stay unsaved.
    if (!shutDown) ShutDownGameAudio(config);
    DropMatchScreen();
    if (!shutDown && IsAlive()) Destroy();
    if (g_mainWnd == this) g_mainWnd = nullptr;
}

bool CMainWnd::Init() {
    LoadConfigFile(config);
    g_fullScreenSetting = config.fullScreen ? 1 : 0;
    windowX = config.windowX;
    windowY = config.windowY;
    g_transitionsOn = config.transitionsOn ? 1 : 0;
    g_soundOn = config.soundOn ? 1 : 0;
    g_soundVolume = config.effectsVolume > 100 ? 100 : config.effectsVolume;
    StartUpGameAudio(config);
    g_displayCaption = "VARDOLIN 98";
    const bool opened = OpenDisplay();
    if (!opened) return false;
    // Loaded, yet none set: the first screen loads its own without a fade.
    LoadPalette("MENU");
    SetCursorName("Wait");
    SetTooltipFont("Micro8");
    g_interactive = 1;
    return true;
}

std::unique_ptr<CGameScreen> CMainWnd::CreateScreen(int id, void* data, int32_t argument) {
    std::unique_ptr<CGameScreen> screen = MakeFactoryScreen(id);
    if (!screen) return nullptr;
    if (!screen->Open(this, data, argument)) return nullptr;
    screen->Show();
    return screen;
}

int CMainWnd::RunStartMenu() {
    // The music fades out while the menu is built.
    const MusicFade fade = StartMusicFade();
    std::unique_ptr<CGameScreen> screen = CreateScreen(kScreenStartMenu, nullptr, 0);
    if (!screen) {
        EndMusicFade(fade);
        return 20026;
    }
    PlayStartMenuMusic(fade);
    const int answer = screen->RunModal(0);
    screen.reset();
    return answer;
}

int CMainWnd::RunScreen(int id) {
    // As the start menu: the music fades out while the screen is built, then
    // a selection from all tracks starts.
    const MusicFade fade = StartMusicFade();
    std::unique_ptr<CGameScreen> screen = IsRegisteredScreen(id) ? CreateScreen(id, nullptr, 0) : nullptr;
    if (!screen) {
        SetScreenFailureReason("This screen could not be opened.");
        EndMusicFade(fade);
        return 0;
    }
    PlayScreenMusic(fade);
    return screen->RunModal(0);
}

int CMainWnd::SetPalette(int index) {
    if (index <= 0 || index > 2 || index == currentPalette) return 0;
    const bool fade = g_fullScreen && currentPalette != 0;
    if (fade) FadePaletteOut();
    LoadPalette(kPaletteNames[index]);
    Present();
    if (fade) FadePaletteIn();
    currentPalette = index;
    return 1;
}

int CMainWnd::Run() {
    // The runtime's generator, seeded as the game always has.
    plat::SRand(uint32_t(std::time(nullptr)) * 123u);
    int answer = 0;
    try {
        for (;;) {
            g_gameLoaded = 0;
            // A game loaded from the start menu's dialogs needs them too.
            LoadSharedLists();
            answer = RunStartMenu();
            if (answer == 20002) {
                // No database program comes with the game: back to the menu.
                ShowMessageBox(this, g_displayCaption, "The database program is not part of this game.", 0x1001);
                continue;
            }
            if (answer != 20021 && answer != 20022) break;
            g_dedArudoviLeague = answer == 20022 ? 1 : 0;
            g_friendlyMode = 0;
            CGameWnd game;
            game.fixedSeed = gameSeed;
            game.RunGame();
        }
    } catch (const CGFXException& e) {
        // The system's quit (or the close box) ends the loops: the game
        // ends as after EXIT, whatever screen it was on.
        if (!g_quitRequested || e.code != CGFXException::kModalFailed) throw;
    }
    ShutDown();
    return 1;
}

void CMainWnd::ShutDown() {
    if (shutDown) return;
    shutDown = true;
    config.fullScreen = g_fullScreen;
    config.windowX = windowX;
    config.windowY = windowY;
    config.transitionsOn = g_transitionsOn != 0;
    config.soundOn = g_soundOn != 0;
    config.effectsVolume = g_soundVolume;
    // The palette fades out with the music, not after it.
    ShutDownGameAudio(config, [this] {
        SaveConfigFile(config);
        if (g_fullScreen) FadePaletteOut();
    });
    CGameWnd::FreeGame();
    g_countries.Clear();
    g_nameGen.Clear();
    style &= ~uint32_t(kStyleBackground);
    Destroy();
}

// ---- the navigator's runner ----

namespace {

// The match screen stays up for the passes of one match between two
// stretches of play: making it anew for each pass (its controls, their
// pictures) cost more than the play itself. It goes when the match leaves
// it (any answer but play on or replay, another page, a new match's page),
// when the 3D view takes the display (its window is gone then) and on the
// game's reset.
struct CKeptMatchScreen {
    CHighlightsScreen* screen = nullptr;
    void* page = nullptr;
};
CKeptMatchScreen g_keptMatchScreen;

int RunMatchScreen(void* data, int32_t& argument) {
    auto* page = static_cast<CMatchScreenPage*>(data);
    CKeptMatchScreen& kept = g_keptMatchScreen;
    if (kept.screen && (kept.page != data || !kept.screen->IsAlive() || !page || !kept.screen->state ||
                        page->sink != kept.screen->state))
        DropMatchScreen();
    if (kept.screen) {
        kept.screen->Resume();
    } else {
        std::unique_ptr<CGameScreen> made = g_mainWnd->CreateScreen(kScreenMatch, data, argument);
        if (!made) {
            SetScreenFailureReason("This screen could not be opened.");
            return kNoScreen;
        }
        auto* highlights = dynamic_cast<CHighlightsScreen*>(made.get());
        if (!highlights) {
            // Another page under the id: run once, as any screen.
            const int answer = made->RunModal(0);
            argument = made->nextArgument;
            return answer;
        }
        made.release();
        kept.screen = highlights;
        kept.page = data;
    }
    int answer = 0;
    try {
        // A pass between two stretches is one cycle of the loop, the screen
        // taking input all through it.
        answer = kept.screen->RunModal(page && page->roundLimit ? 1 : 0);
    } catch (...) {
        DropMatchScreen();
        throw;
    }
    argument = kept.screen->nextArgument;
    if (answer != 0 && answer != 1) DropMatchScreen();
    return answer;
}

}  // namespace

void DropMatchScreen() {
    CHighlightsScreen* screen = g_keptMatchScreen.screen;
    g_keptMatchScreen = {};
    delete screen;
}

bool MatchScreenKept() { return g_keptMatchScreen.screen != nullptr; }

bool MainWindowShowsPages() { return g_mainWnd != nullptr; }

int RunMainWindowScreen(int id, void* data, int32_t& argument) {
    if (!g_mainWnd) return kNoScreen;
    if (id == kScreenMatch && IsRegisteredScreen(id)) return RunMatchScreen(data, argument);
    DropMatchScreen();
    // The game's set-up screens and the offers at a season's start: with
    // the music of the screens, 0 when they cannot be made.
    if ((id == kScreenTeamSelection || id == kScreenOffersSelection) && !data) return g_mainWnd->RunScreen(id);
    if (!IsRegisteredScreen(id)) {
        SetScreenFailureReason("This screen is not part of the game yet.");
        return kNoScreen;
    }
    std::unique_ptr<CGameScreen> screen = g_mainWnd->CreateScreen(id, data, argument);
    if (!screen) {
        SetScreenFailureReason("This screen could not be opened.");
        return kNoScreen;
    }
    // A manager sacked as his screen opened sees it, but it does not run.
    CTeam* club = CGameWnd::ChainClub();
    if (club && data == club && !club->HasHumanManager()) return kScreenContinue;
    const int answer = screen->RunModal(0);
    argument = screen->nextArgument;
    return answer;
}

int SetMainWindowPalette(int index) { return g_mainWnd ? g_mainWnd->SetPalette(index) : 0; }

std::unique_ptr<CGameScreenPanel> MakeMainWindowPanel() {
    return g_mainWnd ? MakeOptionBar() : nullptr;
}
