#pragma once
// The newspaper the manager menu opens: the week's transfers, injuries and
// bans of each league in pages, with headlines about the manager's own club
// on his league's front page.
#include <cstdint>
#include <memory>
#include <vector>

#include "screens/career/news_panels.h"
#include "toolkit/screen.h"
#include "toolkit/surface.h"

class CNewsList;
struct CNewsItem;
class CTeam;

class CNewsDlg : public CScreenWnd {
public:
    static constexpr int kItemHeight = 55;
    static constexpr int kPageHeight = 330;
    static constexpr int kMastheadHeight = 53;

    ~CNewsDlg() override;
    // Builds the dialog over parent for the club; 0 when it cannot be made.
    int Open(CControlWnd* parent, CTeam* club);
    const CEventMap* GetEventMap() const override;
    void Draw(CDrawContext& dc) override;

    bool IsFrontPage(uint32_t page, uint32_t division, uint32_t group) const;
    void Paginate();
    void FreePages();
    void BuildHeadlines();
    void ShowPage(bool redraw);

    void OnClose(CControlWnd*);
    void OnKindTab(CControlWnd* tab);
    void OnGroupTab(CControlWnd* tab);
    void OnPageButton(CControlWnd* button);
    void OnThisWeek(CControlWnd*);
    void OnLastWeek(CControlWnd*);

    // The pages of one topic in one league tab: the items of each page.
    using Pages = std::vector<std::vector<const CNewsItem*>>;
    // By topic (0 MARKET, 1 INJURIES, 2 BOOKINGS), then by league tab.
    std::vector<Pages> pages[3];
    const Pages* CurrentPages() const;

    uint32_t club = 0;
    const CNewsList* list = nullptr;
    CSurface tabOff, tabOn, tabOver, corner;
    uint32_t shownPageButtons = 0;
    uint32_t page = 0;
    uint32_t topic = 1;
    uint32_t division = 0;
    uint32_t group = 0;
    uint32_t leagueTab = 0;
    uint32_t leagueTabCount = 0;
    CNewsTitleWnd title;
    CControlWnd headlineBlock;
    int headlineHeight = kMastheadHeight;
    uint32_t headlineCount = 0;
    std::unique_ptr<CButtonWnd[]> leagueTabs;
    CButtonWnd closeButton;
    CNewsWeekButtonWnd thisWeek, lastWeek;
    CNewsTabWnd topicTabs[3];
};

// The item's player ranks by the sum of his four bars, rounded down to a
// multiple of 4; a player id that is not in the index ranks 0.
uint32_t HeadlineRank(const CNewsItem& item);

// Opens the newspaper over parent and runs it; its answer (1), or 0 when it
// could not be made. Without a display it is not shown and answers 1.
int RunNewsDialog(CControlWnd* parent, CTeam* club);
