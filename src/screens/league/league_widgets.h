#pragma once
// The pieces of the divisions' table and round views: a table row with its
// clickable counts and trend arrow, a round's list of matches with crests
// and scores, and the two round selectors ("MATCHES ON" and the titled
// "Date" one) that step through their owner's rounds.
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/date.h"
#include "screens/common/competition_controls.h"
#include "toolkit/buttons.h"
#include "toolkit/screen.h"
#include "toolkit/surface.h"

class CMatch;

// What a selector needs of the view whose rounds it steps through.
class CRoundOwner {
public:
    virtual ~CRoundOwner() = default;
    virtual CDate* GetRoundDate(CDate* out, int round) = 0;
    virtual void SetRound(int round) = 0;
};

// What a table row tells its view when a count is clicked.
class CTeamMatchesOwner {
public:
    virtual ~CTeamMatchesOwner() = default;
    virtual void ShowTeamMatches(uint16_t clubId, int column) = 0;
};

struct CTableRowValues {
    uint16_t clubId = 0;
    int32_t trend = 1;  // 0 up, 1 level, 2 down
    uint16_t points = 0, played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
};

// The trend icon's file; null for a trend outside 0..2.
const char* TrendImageFile(int trend);

class CLeagueTableRowWnd : public CStaticWnd {
public:
    using CStaticWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, int position, int highlight);
    void SetValues(const CTableRowValues& values);
    void OnMouseMove(int x, int y, uint32_t flags) override;
    void OnLButtonDown(int x, int y, uint32_t flags) override;
    void OnMouseEnter(int x, int y, uint32_t flags) override;
    void Draw(CDrawContext& dc) override;
    // The count column (0 played .. 5 goals against) under x, -1 for none.
    int ColumnAt(int x) const;
    int CountOf(int column) const;

    int32_t pointerX = -1, pointerY = -1;
    uint16_t position = 0;
    CTableRowValues values;
    CSurface trendImage;
    int32_t highlight = 0;
    CTeamMatchesOwner* owner = nullptr;
};

class CMatchListWnd;

class CMatchRowWnd : public CStaticWnd {
public:
    using CStaticWnd::Create;
    bool Create(CMatchListWnd* list, const CGfxRect& rect, int crestWidth, int scoreWidth, int flag);
    void SetCrests(CSurface* home, CSurface* away);
    void OnMouseEnter(int x, int y, uint32_t flags) override;
    void Draw(CDrawContext& dc) override;

    CMatchListWnd* owner = nullptr;
    int index = 0;
    int32_t flag = 1;
    int32_t crestWidth = 28, scoreWidth = 33;
    CSurface* homeCrest = nullptr;
    CSurface* awayCrest = nullptr;
    CSurface homeAlpha, awayAlpha;
};

class CMatchListWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, int16_t clubId, const CGfxColour colours[13],
                CMatch* const* matches, int count, int flag);
    void SetMatches(CMatch* const* matches, int showScores);
    void Destroy() override;
    void Draw(CDrawContext& dc) override;
    int Count() const { return count; }
    CMatchRowWnd* Row(int i) { return i >= 0 && i < int(rows.size()) ? rows[size_t(i)].get() : nullptr; }

    CGfxColour colours[13];
    uint16_t count = 0;
    std::vector<CMatch*> matches;
    int32_t showScores = 0;
    std::vector<std::unique_ptr<CMatchRowWnd>> rows;
    uint16_t clubId = 0;
};

// The "MATCHES ON" strip of the divisions' round results.
class CRoundSelectorWnd : public CScreenWnd {
public:
    using CScreenWnd::Create;
    bool Create(CControlWnd* screen, int x, int y, CRoundOwner* owner, int firstRound, int rounds);
    void ShowRound(int round);
    const CEventMap* GetEventMap() const override;
    void OnPrevious(CControlWnd*);
    void OnNext(CControlWnd*);

    CValueWnd strip;
    CTextWnd label;
    CTextWnd dateDisplay;
    CButtonWnd previous, next;
    int32_t round = 0;
    int32_t rounds = 0;
    CRoundOwner* owner = nullptr;
    CShadowImageWnd ball;
};

// The titled "Date" selector of the league tables.
class CDateSelectorWnd : public CScreenWnd {
public:
    using CScreenWnd::Create;
    bool Create(CControlWnd* screen, int x, int y, const char* title, CRoundOwner* owner, int firstRound, int rounds);
    void ShowIndex(int round);
    void SetCount(int count);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnPrevious(CControlWnd*);
    void OnNext(CControlWnd*);

    CTextWnd title;
    CTextWnd dateLabel;
    CTextWnd dateDisplay;
    CButtonWnd previous, next;
    int32_t round = 0;
    int32_t rounds = 0;
    CRoundOwner* owner = nullptr;
};

// The date of a round as the selectors write it, "day/month/year".
void FormatRoundDate(const CDate& date, char* out, size_t size);
