#pragma once
// The small controls of the newspaper: the topic tabs, the week buttons, the
// page numbers, the page's title line, and the panels of one news item and
// of one headline.
#include <cstdint>
#include <memory>

#include "toolkit/buttons.h"
#include "toolkit/surface.h"
#include "toolkit/textview.h"

// The tab of a topic (MARKET, INJURIES, BOOKINGS) under the page.
class CNewsTabWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// LAST and ACTUAL.
class CNewsWeekButtonWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// A page number.
class CNewsPageButtonWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// The page's title: its caption over a light band.
class CNewsTitleWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// One item of the list: the player's photo and the club's crest beside the
// item's text.
class CNewsItemWnd : public CControlWnd {
public:
    ~CNewsItemWnd() override;
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* text, CGfxColour face, uint32_t club,
                uint32_t player);
    void Draw(CDrawContext& dc) override;

    uint32_t club = 0;
    std::unique_ptr<CSurface> photo;
    CTextPageWnd page;
};

// One headline of the front page; the main one has the large font.
class CHeadlineWnd : public CControlWnd {
public:
    ~CHeadlineWnd() override;
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* text, CGfxColour face, uint32_t player,
                int main);
    void Draw(CDrawContext& dc) override;

    int main = 0;
    std::unique_ptr<CSurface> photo;
    CTextPageWnd page;
};

// The zero-size rectangle (-n, -n)-(n, n) with which controls placed later
// are made.
inline CGfxRect RectFromHalfSize(int n) { return CGfxRect(-n, -n, n, n); }
