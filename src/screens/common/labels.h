#pragma once
// The labels of a game screen's top line: the club (crest, manager, name),
// the date, the current match; and the competition banner's record.
#include <cstdint>

#include "toolkit/control.h"
#include "toolkit/surface.h"

// The team id is kept in the data word.
class CTeamLabelWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    // Not made (false) for team id 0.
    bool Create(CControlWnd* parent, uint32_t teamId, int id);
    void Draw(CDrawContext& dc) override;
};

class CDateLabelWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, int x, int id);
    void Draw(CDrawContext& dc) override;
};

class CMatchLabelWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, int id);
    void Draw(CDrawContext& dc) override;
};

// The banner of the club's current competition. Its creation and drawing
// (emblem, competition and stage names) are the league screens'.
class CCompetitionBannerWnd : public CControlWnd {
public:
    ~CCompetitionBannerWnd() override { icon.Release(); }

    uint8_t flags[2] = {0, 0};
    CSurface icon;
};
