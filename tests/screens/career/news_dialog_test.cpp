// The newspaper: pages of 330 pixels with 55 per item, the front page's
// headlines, the topic, league and week switches and the page buttons.
#include <gtest/gtest.h>

#include "career_fixture.h"
#include "screens/career/news_dialog.h"

namespace {

// Opens the newspaper over a plain 640 by 480 screen and checks how news items turn into headlines
// and pages. Tests fill this week's list before Open, or last week's by calling RotateNews after
// filling it, and read the result from the dialog's layers: item panels in layer 1, headline
// panels in layer 3. News about the manager's club takes height from the front page of his league,
// and the items of the topic share what is left. Topic, league, week and page clicks then select
// what is shown.
class NewsDialog : public CareerTest {
protected:
    void SetUp() override {
        CareerTest::SetUp();
        ASSERT_TRUE(screen.Create(wnd.get(), CGfxRect(0, 0, 640, 480), "", 0x4008, 1, CGfxColour(), CGfxColour(30, 40, 80)));
    }
    void TearDown() override {
        // The dialog was opened on this screen, so it is destroyed before the screen is.
        dlg.reset();
        screen.Destroy();
        CareerTest::TearDown();
    }
    CNewsDlg& Open() {
        // The new dialog is constructed before the assignment destroys the old one, so a test that
        // opens several in turn resets dlg in between.
        dlg = std::make_unique<CNewsDlg>();
        EXPECT_EQ(dlg->Open(&screen, club), 1);
        Pump(4);
        return *dlg;
    }
    // The item panels now shown (layer 1), top to bottom.
    std::vector<CNewsItemWnd*> Items() {
        std::vector<CNewsItemWnd*> out;
        // With fewer than two layers there is no layer 1 to read, and the result is an empty list.
        if (dlg->layers.count > 1)
            for (int i = 0; i < dlg->layers.data[1].count; ++i)
                out.push_back(static_cast<CNewsItemWnd*>(dlg->layers.data[1].data[i].object));
        return out;
    }
    std::vector<size_t> PageSizes(int topic = 1) {
        std::vector<size_t> out;
        // Topics count from 1 but the page table from 0. The league is the tab now selected, so
        // the same call gives other sizes after a league click.
        for (const auto& p : dlg->pages[topic - 1][dlg->leagueTab]) out.push_back(p.size());
        return out;
    }
    // Page numbers start at 1, so page 1 has id 120. The result is null when no such button
    // exists.
    CButtonWnd* PageButton(int number) { return dynamic_cast<CButtonWnd*>(dlg->FindChildById(119 + number)); }

    CScreenWnd screen;
    std::unique_ptr<CNewsDlg> dlg;
};

}  // namespace

TEST_F(NewsDialog, OpensOnThisWeeksMarketOfTheManagersLeague) {
    OtherTransfers(1, 2);
    CNewsDlg& d = Open();
    EXPECT_EQ(d.windowRect, CGfxRect::FromSize(145, 27, 350, 425));
    EXPECT_EQ(d.topic, 1u);
    EXPECT_EQ(d.division, uint32_t(club->competition));
    EXPECT_EQ(d.page, 0u);
    EXPECT_EQ(d.list, g_newsThisWeek.get());
    ASSERT_EQ(d.leagueTabCount, 4u);
    EXPECT_TRUE(d.leagueTabs[d.leagueTab].IsChecked());
    EXPECT_TRUE(d.topicTabs[0].IsChecked());
    EXPECT_TRUE(d.thisWeek.IsChecked());
    // The topic tabs share a column each, from x 2.
    EXPECT_EQ(d.topicTabs[0].windowRect.left, 2);
    EXPECT_EQ(d.topicTabs[1].windowRect.left, d.topicTabs[0].windowRect.right - 1);
    EXPECT_EQ(d.topicTabs[2].windowRect.left, d.topicTabs[1].windowRect.right - 1);
    for (uint32_t k = 0; k < 4; ++k) {
        // The tabs are 57 high but only 56 apart, so neighbours overlap by one pixel.
        EXPECT_EQ(d.leagueTabs[k].windowRect, CGfxRect::FromSize(333, 21 + 56 * int(k), 15, 57)) << k;
        // The division sits in the upper 16 bits and group 0 in the lower: tab 2 carries 131072.
        EXPECT_EQ(d.leagueTabs[k].dataWord, intptr_t(k) * 65536) << "one group a division";
    }
    EXPECT_FALSE(d.lastWeek.IsEnabled()) << "no last week yet";
    // No news in the manager's league: only the masthead and the title.
    EXPECT_EQ(d.shownPageButtons, 0u);
    // An empty headline area is still 53 high for the masthead, so the title runs from 53 + 4 to
    // 53 + 22.
    EXPECT_EQ(d.title.windowRect, CGfxRect(2, 57, 327, 75));
    EXPECT_EQ(d.headlineBlock.windowRect, CGfxRect(2, 2, 327, 55));
    char name[32];
    g_competitions[club->competition]->GetGroupName(0, name, sizeof name);
    EXPECT_EQ(std::string(d.title.Caption()), std::string(name) + " : MARKET");
}

// How the front page shares its 330 pixels with the headlines, and how the
// other leagues fill theirs.
TEST_F(NewsDialog, PagesByHeadlineHeight) {
    const int division = int(club->competition);
    const std::vector<uint32_t> others = OtherClubs(division);
    struct Case {
        const char* what;
        int headlines;  // news about the manager's club
        int otherItems;
        int height;
        std::vector<size_t> pages;
        bool titleShown;
    };
    // The front page holds (330 - height) / 55 items, rounded down: 53 leaves room for 5, 136 for
    // 3, 215 for 2 and 259 for 1. Later pages hold 330 / 55 = 6. With one headline, 10 items
    // therefore split into 3, 6 and 1. At 338 the headlines fill the whole front page, which gets
    // no items and no title.
    const Case cases[] = {
        {"no headline", 0, 6, 53, {5, 1}, true},
        {"one headline", 1, 9, 136, {3, 6, 1}, true},
        {"two headlines", 2, 4, 215, {2, 4}, true},
        {"three headlines", 3, 3, 259, {1, 5}, true},
        {"four headlines", 4, 2, 338, {0, 6, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list outlives each dialog, so without this a case would also count the news of the
        // cases before it.
        NewsThisWeek().Clear();
        // Transfers in and out, an injury and a ban of the manager's club.
        if (c.headlines > 0) Transfer(division, kHumanClub, others[0], PlayerOf(others[0]));
        if (c.headlines > 1) Transfer(division, others[1], kHumanClub, PlayerOf(kHumanClub, 1));
        if (c.headlines > 2) Injury(division, kHumanClub, PlayerOf(kHumanClub, 2));
        if (c.headlines > 3) Ban(division, kHumanClub, PlayerOf(kHumanClub, 3));
        // Only the transfers of the club count on the MARKET pages; pad with others.
        const int ownTransfers = std::min(c.headlines, 2);
        // The padding makes the market total headlines + otherItems in every case. With three
        // headlines, 2 own transfers and 3 + 1 others make 6, split into 1 and 5.
        OtherTransfers(division, c.otherItems + (c.headlines - ownTransfers));
        CNewsDlg& d = Open();
        EXPECT_EQ(d.headlineHeight, c.height);
        EXPECT_EQ(d.headlineCount, uint32_t(c.headlines));
        EXPECT_EQ(PageSizes(), c.pages);
        // Empty pages get a button too: the last case shows three for its 0, 6 and 0 items.
        EXPECT_EQ(d.shownPageButtons, uint32_t(c.pages.size()));
        const std::vector<CNewsItemWnd*> items = Items();
        ASSERT_EQ(items.size(), c.pages[0]);
        for (size_t j = 0; j < items.size(); ++j) {
            // The 32 pixels hold the title line. With one headline the items start at 136 + 32 =
            // 168, then 223 and 278, each 52 high with a gap of 3.
            const int y = c.height + 32 + 55 * int(j);
            EXPECT_EQ(items[j]->windowRect, CGfxRect(2, y, 327, y + 52)) << j;
            EXPECT_EQ(items[j]->faceColour, j % 2 ? CGfxColour(206, 223, 247) : CGfxColour(255, 255, 255));
        }
        if (c.titleShown) EXPECT_EQ(d.title.windowRect, CGfxRect(2, c.height + 4, 327, c.height + 22));
        else EXPECT_FALSE(d.title.windowRect.IsValid());
        dlg.reset();
    }
}

TEST_F(NewsDialog, HeadlinePanelsStandWhereTheirCountSays) {
    const int division = int(club->competition);
    const std::vector<uint32_t> others = OtherClubs(division);
    Transfer(division, kHumanClub, others[0], PlayerOf(others[0]));
    Transfer(division, others[1], kHumanClub, PlayerOf(kHumanClub, 1));
    Injury(division, kHumanClub, PlayerOf(kHumanClub, 2));
    CNewsDlg& d = Open();
    ASSERT_EQ(d.layers.data[3].count, 3);
    // The main headline spans the block; the other two stand side by side below it, 150 wide each.
    const CGfxRect rects[3] = {CGfxRect(22, 70, 314, 130), CGfxRect(13, 139, 163, 256), CGfxRect(169, 139, 319, 256)};
    const CGfxColour faces[3] = {CGfxColour(255, 255, 255), CGfxColour(222, 223, 222), CGfxColour(206, 223, 247)};
    for (int i = 0; i < 3; ++i) {
        auto* h = static_cast<CHeadlineWnd*>(d.layers.data[3].data[i].object);
        EXPECT_EQ(h->parent, &d.headlineBlock);
        EXPECT_EQ(h->windowRect, rects[i]) << i;
        EXPECT_EQ(h->faceColour, faces[i]) << i;
        EXPECT_EQ(h->main, i == 0 ? 1 : 0);
    }
}

// The best-rated player makes the main headline; equal ranks keep the list's
// order; a player id missing from the index ranks 0.
TEST_F(NewsDialog, HeadlinesRankByTheFourBars) {
    const int division = int(club->competition);
    const std::vector<uint32_t> others = OtherClubs(division);
    CPlayer* a = g_world.GetTeam(kHumanClub)->GetPlayer(0);
    CPlayer* b = g_world.GetTeam(kHumanClub)->GetPlayer(1);
    CPlayer* c = g_world.GetTeam(kHumanClub)->GetPlayer(2);
    ASSERT_TRUE(a && b && c);
    a->speed = a->stamina = a->aggression = a->quality = 50;   // 200
    b->speed = b->stamina = b->aggression = 50;                 // 201 -> 200: a tie
    b->quality = 51;
    c->speed = c->stamina = c->aggression = c->quality = 70;   // 280
    // The call inside the check also adds the item, so b's injury becomes entry 0 of the list,
    // ahead of a's.
    EXPECT_EQ(HeadlineRank(*Injury(division, kHumanClub, b->id)), 200u);
    Injury(division, kHumanClub, a->id);
    CNewsItem* ghost = Ban(division, kHumanClub, 39999);
    // The rank of 0 depends on this id being unknown to the index, so that is made sure of first.
    ASSERT_EQ(g_playerIndex.GetPlayer(39999), nullptr);
    EXPECT_EQ(HeadlineRank(*ghost), 0u);
    Ban(division, kHumanClub, c->id);
    CNewsDlg& d = Open();
    ASSERT_EQ(d.headlineCount, 4u);
    // c first (the main one), then b before a (a tie keeps the earlier), the ghost last.
    const CNewsList& list = *g_newsThisWeek;
    // Items were added in the order b, a, ghost, c, so their list indexes are 0 to 3 and the ranks
    // 200, 200, 0 and 280 give 3, 0, 1, 2.
    const CNewsItem* expected[4] = {&list.items[3], &list.items[0], &list.items[1], &list.items[2]};
    for (int i = 0; i < 4; ++i) {
        auto* h = static_cast<CHeadlineWnd*>(d.layers.data[3].data[i].object);
        char want[256];
        expected[i]->FormatLong(want, sizeof want);
        // Panels are matched to items by their text, which has to be the item's long wording.
        EXPECT_EQ(TextOf(h->page), want) << i;
    }
}

TEST_F(NewsDialog, AnotherLeagueHasSixItemsAPageFromY30) {
    // Picks a division that is never the manager's own, so no headline block takes space from its
    // pages.
    const int other = club->competition == 1 ? 2 : 1;
    OtherTransfers(other, 12);
    CNewsDlg& d = Open();
    Click(d.leagueTabs[other]);
    EXPECT_EQ(d.leagueTab, uint32_t(other));
    EXPECT_EQ(d.division, uint32_t(other));
    EXPECT_EQ(d.topic, 1u) << "switching league keeps the topic";
    EXPECT_EQ(PageSizes(), (std::vector<size_t>{6, 6}));
    const std::vector<CNewsItemWnd*> items = Items();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0]->windowRect.top, 30);
    EXPECT_EQ(items[5]->windowRect.top, 30 + 5 * 55);
    EXPECT_EQ(d.title.windowRect, CGfxRect(2, 2, 327, 20));
    EXPECT_FALSE(d.headlineBlock.windowRect.IsValid());
    // The last page's button stands at x 308, the others to its left.
    ASSERT_NE(PageButton(2), nullptr);
    // Buttons are placed from the right, 15 pixels apart: the last at 308, the one before it at
    // 293.
    EXPECT_EQ(PageButton(2)->windowRect, CGfxRect::FromSize(308, 383, 14, 17));
    EXPECT_EQ(PageButton(1)->windowRect, CGfxRect::FromSize(293, 383, 14, 17));
    EXPECT_TRUE(PageButton(1)->IsChecked());
    Click(*PageButton(2));
    EXPECT_EQ(d.page, 1u);
    EXPECT_TRUE(PageButton(2)->IsChecked());
    EXPECT_FALSE(PageButton(1)->IsChecked());
    // A topic keeps the league and starts at page 1; BOOKINGS is empty here.
    Click(d.topicTabs[2]);
    EXPECT_EQ(d.topic, 3u);
    EXPECT_EQ(d.leagueTab, uint32_t(other));
    EXPECT_EQ(d.page, 0u);
    EXPECT_EQ(d.shownPageButtons, 0u);
    EXPECT_TRUE(Items().empty());
    char name[32];
    g_competitions[other]->GetGroupName(0, name, sizeof name);
    EXPECT_EQ(std::string(d.title.Caption()), std::string(name) + " : BOOKINGS");
}

TEST_F(NewsDialog, OnlyTheFirstElevenPageButtonsRespond) {
    const int other = club->competition == 1 ? 2 : 1;
    // At six items a page, 78 transfers fill exactly thirteen pages.
    OtherTransfers(other, 6 * 13);   // thirteen pages
    CNewsDlg& d = Open();
    Click(d.leagueTabs[other]);
    ASSERT_EQ(d.shownPageButtons, 13u);
    // Button 11 has id 119 + 11 = 130, the last that responds; d.page counts from 0 and becomes
    // 10.
    Click(*PageButton(11));
    EXPECT_EQ(d.page, 10u);
    Click(*PageButton(12));
    EXPECT_EQ(d.page, 10u) << "id 131 is not in the map";
}

TEST_F(NewsDialog, TheWeekButtonsRebuildFromTheirList) {
    const int division = int(club->competition);
    const std::vector<uint32_t> others = OtherClubs(division);
    // Last week: a headline and two items; this week: three items, no headline.
    Transfer(division, kHumanClub, others[0], PlayerOf(others[0]));
    OtherTransfers(division, 2);
    // What was added so far becomes last week's news; items added after this call go into a new
    // list for this week.
    RotateNews();
    OtherTransfers(division, 3);
    ASSERT_NE(g_newsLastWeek, nullptr);
    CNewsDlg& d = Open();
    EXPECT_TRUE(d.lastWeek.IsEnabled());
    EXPECT_EQ(d.headlineHeight, 53);
    EXPECT_EQ(PageSizes(), (std::vector<size_t>{3}));
    Click(d.topicTabs[1]);
    Click(d.lastWeek);
    EXPECT_EQ(d.list, g_newsLastWeek.get());
    EXPECT_EQ(d.topic, 2u) << "the topic is kept";
    EXPECT_TRUE(d.lastWeek.IsChecked());
    EXPECT_FALSE(d.thisWeek.IsChecked());
    EXPECT_EQ(d.headlineHeight, 136);
    // Topic 2 is on show, yet the market pages have changed as well, so a week click rebuilds more
    // than the visible topic. The club's own transfer and the two others make 3, just what fits
    // beside one headline.
    EXPECT_EQ(PageSizes(1), (std::vector<size_t>{3}));
    Click(d.thisWeek);
    EXPECT_EQ(d.list, g_newsThisWeek.get());
    EXPECT_EQ(d.headlineHeight, 53);
}

TEST_F(NewsDialog, CloseEndsItWithOne) {
    OtherTransfers(int(club->competition), 3);
    CNewsDlg& d = Open();
    const CGfxRect r = d.closeButton.GetScreenRect();
    display->MovePointer(r.left + 7, r.top + 9);
    // The click has to be waiting before RunModal starts, as nothing else here would end the loop.
    display->PushClick(r.left + 7, r.top + 9);
    EXPECT_EQ(d.RunModal(0), 1);
    // Without a display the newspaper is not shown.
    g_interactive = 0;
    // The answer is the same 1 that CLOSE gives, and no click is queued for it.
    EXPECT_EQ(RunNewsDialog(&screen, club), 1);
}

using GoldenNews = NewsDialog;

TEST_F(GoldenNews, TheFrontPageWithTwoHeadlines) {
    const int division = int(club->competition);
    const std::vector<uint32_t> others = OtherClubs(division);
    Transfer(division, kHumanClub, others[0], PlayerOf(others[0]));
    Injury(division, kHumanClub, PlayerOf(kHumanClub, 2));
    // With the club's own transfer the market has 5 items. Two headlines leave room for 2 of them
    // on the front page, so the picture also shows page buttons.
    OtherTransfers(division, 4);
    CNewsDlg& d = Open();
    Pump(10);
    CSurface shot;
    // The parent screen starts at 0, 0, so the dialog's rectangle can be used directly as canvas
    // coordinates.
    CropTo(shot, *wnd->canvas, d.windowRect);
    CompareWithGolden(shot, "news_front_page", "screens/career");
}
