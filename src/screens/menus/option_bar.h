#pragma once
// The option bar at the top edge of every game screen: a 3-pixel strip
// that, when the pointer rests on it, slides down with the sound options,
// the help page and (on a club's screens) the match options, and slides up
// again when the pointer leaves it.
#include "toolkit/buttons.h"
#include "toolkit/gamescreen.h"

class COptionBar : public CGameScreenPanel {
public:
    static constexpr uint32_t kTimerBar = 100;

    bool Create(CGameScreen* screen, int fullHeight, int visibleHeight, bool withMatchOptions) override;
    void OnTimer(uint32_t id, int count) override;
    const CEventMap* GetEventMap() const override;

    void SlideIn();
    void SlideOut();
    void SlideTo(const CGfxRect& target, int positions);

    void OnSoundOptions(CControlWnd*);
    void OnHelp(CControlWnd*);
    void OnMatchOptions(CControlWnd*);

    CButtonWnd soundButton, helpButton, matchButton;
    bool hasMatchOptions = false;
};

// One position of a slide: move k of n - 1 from start to target.
CGfxRect SlidePosition(const CGfxRect& start, const CGfxRect& target, int k, int positions);

// The full bar, as the main window gives its game screens
// (g_gameScreenLinks.makePanel).
std::unique_ptr<CGameScreenPanel> MakeOptionBar();
