#pragma once
// The first screen of every run: the database, the two league games and
// exit. A league button asks for the game level first.
#include "toolkit/gamescreen.h"

// The version the start menu shows as "F<high>.<low>".
constexpr uint32_t kProgramFileVersion = (1u << 16) | 0u;

class CStartMenuScreen : public CGameScreen {
public:
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    const CEventMap* GetEventMap() const override;

    void OnLeague(CControlWnd* control);

    CTextWnd versionLabel;
};

// The start menu's buttons, ended by a row with id 0.
struct CStartMenuButton {
    int id, x, y, width, height;
    const char* image;
    const char* secondImage;
};
extern const CStartMenuButton g_startMenuButtons[];
