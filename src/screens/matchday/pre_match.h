#pragma once
// The presentation before a match a human manager watches: the two starting
// elevens one player after the other (a photo flying up and shrinking, then
// a strip with number and name sliding in), then the title bar with the
// clubs, their managers and crests, over a music module. A click or a
// character key skips to the end; the next one, or a minute, closes it.
#include <cstdint>

#include "audio/modplayer.h"
#include "match/match_day.h"
#include "toolkit/buttons.h"
#include "toolkit/gamescreen.h"

class CPreMatchPhotoWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, uint16_t playerId, int width, int height, CSurface* photo);
    void Draw(CDrawContext& dc) override;

    uint16_t playerId = 0;
    CSurface scaling;
    CSurface* photo = nullptr;  // the screen's
};

class CPreMatchNameWnd : public CControlWnd {
public:
    static constexpr int kWidth = 283, kHeight = 32;
    using CControlWnd::Create;
    using CControlWnd::MoveTo;
    bool Create(CControlWnd* parent, int x, int y, uint16_t playerId, int side);
    void MoveTo(int x, int y, bool now);
    void Draw(CDrawContext& dc) override;

    uint16_t playerId = 0;
    uint8_t side = 0;  // 1 home, 0 away
};

// Made by the factory for the match day's pre-match page (the page is the
// data it opens with), so the game's screen runner shows it.
class CPreMatchScreen : public CGameScreen {
public:
    static constexpr int kSlots = 22, kSlotSteps = 52, kTitleSteps = 86;
    CPreMatchScreen();
    ~CPreMatchScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Show() override;
    void Draw(CDrawContext& dc) override;
    void OnLButtonDown(int x, int y, uint32_t flags) override;
    void OnTimer(uint32_t id, int periods) override;
    void OnKeyDown(int scanCode, int repeat) override;
    void OnChar(int character, int repeat) override;
    const CEventMap* GetEventMap() const override;
    void OnMouseEvent(CControlWnd*) { OnLButtonDown(0, 0, 0); }

    // One animation step; shown: its moves and redraws are made.
    void Step(bool shown);
    bool Finished() const { return titleStep > 85; }

    CPreMatchPhotoWnd photos[22];
    CPreMatchNameWnd strips[22];
    int32_t slotStep = 0, slot = 0, titleStep = -1;
    uint16_t playerIds[22] = {};
    CSurface* photoSurfaces[22] = {};
    CTextWnd crests[2], titleBar, arrows;
    CTextWnd clubNames[2], managerNames[2];
    CSurface crestCopies[2];
    CModPlayer music;
    bool musicLoaded = false;
    uint8_t started = 0, skip = 0;
    CSurface picture;
    CPreMatchPage* page = nullptr;

private:
    void SkipOrEnd();
    void CreateTitle();
    void MoveTitle();
};
