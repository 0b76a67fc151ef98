#pragma once
// The small controls of the cup draw: a tie as a box with crests or as a
// list row, a place of a group with its title, and the striped bar over the
// list of ties. They point at the cup's match records and own nothing of the
// draw.
#include <cstdint>
#include <string>

#include "toolkit/buttons.h"
#include "toolkit/surface.h"

class CMatch;
class CCupDrawScreen;

// A club counts as human-managed when it has a record and a human manager.
bool IsHumanClub(uint32_t teamId);

// A tie on the draw screen, as a box or a row: once shown, the pointer over
// it puts its details on the screen.
class CDrawTieWnd : public CStaticWnd {
public:
    void OnMouseEnter(int x, int y, uint32_t flags) override;
    void OnMouseLeave(int x, int y, uint32_t flags) override;
    void SetShown(int value);

    int shown = 0;
    int hovered = 0;
    CCupDrawScreen* owner = nullptr;
    CMatch* tie = nullptr;
    CMatch* second = nullptr;
    int showHome = 0, showAway = 0;
};

class CDrawTieBox : public CDrawTieWnd {
public:
    using CStaticWnd::Create;
    // crestKind 1: the smallest crests; 0: the tiny ones.
    bool Create(CControlWnd* parent, const CGfxRect& rect, int crestKind, CCupDrawScreen* owner);
    void Draw(CDrawContext& dc) override;

    void SetContent(CMatch* tie, const char* homeLine, const char* awayLine, int leftWidth, int rightWidth,
                    CGfxColour homeArea, CGfxColour awayArea, CGfxColour homeName, CGfxColour awayName,
                    CGfxColour leftCell, CGfxColour rightCell, int showHome, int showAway);
    void SetMatch(CMatch* tie, int showHome, int showAway, CMatch* second);
    void SetHomeSecondLine(const char* text);
    void SetAwaySecondLine(const char* text);
    void SetHomeSecondLineColours(CGfxColour area, CGfxColour text);
    void SetAwaySecondLineColours(CGfxColour area, CGfxColour text);
    void SetNameAreaColours(CGfxColour home, CGfxColour away);
    void SetNameColours(CGfxColour home, CGfxColour away);
    void SetCrestCellColours(CGfxColour left, CGfxColour right);

    CGfxColour homeLineArea, homeLineText, awayLineArea, awayLineText;
    CGfxColour homeArea, awayArea, homeName, awayName, leftCell, rightCell;
    std::string homeLine, awayLine;
    bool hasHomeLine = false, hasAwayLine = false;
    CSurface* homeCrest = nullptr;
    CSurface* awayCrest = nullptr;
    int crestKind = 0;
    int leftWidth = 26, rightWidth = 26;
};

class CDrawPairingRow : public CDrawTieWnd {
public:
    using CStaticWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, CCupDrawScreen* owner);
    void Draw(CDrawContext& dc) override;

    void SetColours(CMatch* tie, CGfxColour background, CGfxColour home, CGfxColour away, CGfxColour dash,
                    int showHome, int showAway, CMatch* second);
    void SetMatch(CMatch* tie, int showHome, int showAway, CMatch* second);
    void SetHomeNameColour(CGfxColour c);
    void SetAwayNameColour(CGfxColour c);

    CGfxColour background, homeName, awayName, dash;
};

class CDrawGroupRow : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, uint16_t teamId);
    void Draw(CDrawContext& dc) override;

    void SetTeam(uint16_t id);
    void SetSecondLine(const char* text);
    void SetColours(CGfxColour faceColour, CGfxColour nameColour);
    void SetCrestCellColour(CGfxColour c);
    void SetSecondLineColours(CGfxColour area, CGfxColour text);

    uint16_t teamId = 0;
    std::string secondLine;
    bool hasSecondLine = false;
    CSurface* crest = nullptr;
    CGfxColour face, name, crestCell, lineArea, lineText;
};

class CDrawGroupHeader : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, CGfxColour first, CGfxColour second,
                CGfxColour captionColour, CGfxColour letterColour, char letter);
    void Draw(CDrawContext& dc) override;

    CGfxColour first, second, captionColour, letterColour;
    char letter = 'A';
};

class CDrawListHeader : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};
