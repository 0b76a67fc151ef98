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

// The banner at the top right of a game screen: the emblem, the short name
// and the stage (the round of the club's group) of the competition whose day
// is being processed. Outside day processing it stays empty.
class CCompetitionBannerWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    // Always made at (535, 8)-(645, 53); 0 when the competition gives no
    // names (the control exists all the same).
    int Create(CControlWnd* parent, int16_t clubId);
    void Draw(CDrawContext& dc) override;

    char shortName[64] = {};
    char stageName[64] = {};
    CSurface emblem;
    int16_t clubId = 0;
};

// The emblem file of a competition id, as the banner shows it; null for the
// season honours and ids outside the registry.
const char* CompetitionEmblemFile(int competitionId);
