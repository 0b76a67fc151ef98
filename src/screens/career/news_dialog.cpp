// The newspaper: topics, league tabs, pages and the front page's headlines.
#include "screens/career/news_dialog.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "competitions/competition.h"
#include "core/exception.h"
#include "frame/screen_seam.h"
#include "toolkit/drawcontext.h"
#include "world/news.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"

namespace {
// Lays out a week's news as a newspaper that can be browsed by topic, league and page. Open
// creates the tabs and buttons, Paginate sorts the items of the current list into pages for each
// topic and league tab, and ShowPage builds the panels of the page in view. Paginate runs
// BuildHeadlines first, because the height of the headlines decides how many items fit below them.
// The handlers change the topic, tab or page and call ShowPage; a change of week has to paginate
// again before that. Layer 1 holds the item panels, layer 2 the page buttons and layer 3 the
// headlines.
const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);
const CGfxColour kTabText(99, 101, 99);
const char* const kTopicLabels[3] = {"MARKET", "INJURIES", "BOOKINGS"};

[[noreturn]] void OutOfMemory() { throw CGFXException("", CGFXException::kOutOfMemory); }

// Uses the new that returns null, so that a failed allocation raises CGFXException and not
// std::bad_alloc.
template <class T>
T* NewControl() {
    T* p = new (std::nothrow) T();
    if (!p) OutOfMemory();
    return p;
}

// Where each headline of h stands in the headline block, its face and the
// block's height once it is there.
struct HeadlinePlace {
    CGfxRect rect;
    CGfxColour face;
    int height;
};
// h is the number of headlines and i the index of this one. The lead always runs across the top; a
// second one takes the full width when there are two, or the left half when there are more, with
// the third on its right and the fourth across the bottom. The height covers the whole arrangement
// except for the lead, which always reports 136.
HeadlinePlace PlaceOfHeadline(uint32_t h, uint32_t i) {
    if (i == 0) return {CGfxRect(22, 70, 314, 130), kWhite, 136};
    if (h == 2) return {CGfxRect(13, 139, 319, 212), CGfxColour(222, 223, 222), 215};
    const int height = h == 3 ? 259 : 338;
    if (i == 1) return {CGfxRect(13, 139, 163, 256), CGfxColour(222, 223, 222), height};
    if (i == 2) return {CGfxRect(169, 139, 319, 256), CGfxColour(206, 223, 247), height};
    return {CGfxRect(13, 262, 319, 335), CGfxColour(247, 243, 247), height};
}

// Control ids.
enum : int {
    // Page and league handlers subtract the first id of their range to get an index, so the ids
    // within a range must be consecutive. ShowPage also writes the page ids as 119 plus the page
    // number counted from 1.
    kIdClose = 900, kIdFirstKindTab = 100, kIdLastKindTab = 102, kIdFirstGroupTab = 110, kIdLastGroupTab = 117,
    kIdFirstPage = 120, kIdLastPage = 130, kIdThisWeek = 200, kIdLastWeek = 201,
};

const CEventMapEntry kNewsEntries[] = {
    {kEventClick, kIdClose, kIdClose, VD_EVENT_HANDLER(CNewsDlg::OnClose), 0},
    {kEventClick, kIdFirstKindTab, kIdLastKindTab, VD_EVENT_HANDLER(CNewsDlg::OnKindTab), 0},
    {kEventClick, kIdFirstGroupTab, kIdLastGroupTab, VD_EVENT_HANDLER(CNewsDlg::OnGroupTab), 0},
    {kEventClick, kIdFirstPage, kIdLastPage, VD_EVENT_HANDLER(CNewsDlg::OnPageButton), 0},
    {kEventClick, kIdThisWeek, kIdThisWeek, VD_EVENT_HANDLER(CNewsDlg::OnThisWeek), 0},
    {kEventClick, kIdLastWeek, kIdLastWeek, VD_EVENT_HANDLER(CNewsDlg::OnLastWeek), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kNewsMap = {CScreenWnd::RootEventMap(), kNewsEntries};
}  // namespace

// The integer division makes near equals tie: sums of 300 and 303 both rank 300.
uint32_t HeadlineRank(const CNewsItem& item) {
    const CPlayer* p = g_playerIndex.GetPlayer(item.player);
    if (!p) return 0;
    return uint32_t(p->GetQualitySum()) / 4 * 4;
}

CNewsDlg::~CNewsDlg() {
    // The panels on the layers go before the controls they stand in.
    for (int l = 0; l < layers.count; ++l) ClearLayer(l);
    FreePages();
}

const CEventMap* CNewsDlg::GetEventMap() const { return &kNewsMap; }

// Only the first page of the league group in which the club plays counts as the front page. The
// topic does not matter, so the headlines appear under all three.
bool CNewsDlg::IsFrontPage(uint32_t p, uint32_t d, uint32_t g) const {
    if (p != 0 || d > 3) return false;
    CCompetition* c = g_competitions[d];
    return c && c->IsTeamInGroup(int(g), int(club));
}

// Topics count from 1 while the array counts from 0. The result is null for a tab without an
// entry, as after FreePages, and callers must allow for that.
const CNewsDlg::Pages* CNewsDlg::CurrentPages() const {
    if (topic < 1 || topic > 3) return nullptr;
    const std::vector<Pages>& byTab = pages[topic - 1];
    return leagueTab < byTab.size() ? &byTab[leagueTab] : nullptr;
}

// The order matters: Paginate reads the league from each tab's dataWord and BuildHeadlines puts
// its panels into headlineBlock, so both must exist before Paginate is called. Without a club
// record the id is 0.
int CNewsDlg::Open(CControlWnd* parentWnd, CTeam* clubRecord) {
    if (!CScreenWnd::Create(parentWnd, CGfxRect::FromSize(145, 27, 350, 425), "", kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, kBlack, kWhite))
        return 0;
    page = 0;
    club = clubRecord ? clubRecord->teamId : 0;
    list = g_newsThisWeek.get();
    tabOff.LoadImage("recursos\\iconos\\noticias\\lefttaboff.bmp");
    tabOn.LoadImage("recursos\\iconos\\noticias\\lefttabon.bmp");
    tabOver.LoadImage("recursos\\iconos\\noticias\\lefttabover.bmp");
    corner.LoadImage("recursos\\iconos\\noticias\\esquina.bmp");
    SetFont("DerIdu10");
    RedrawWithTransition(6);
    topic = 1;

    int x = 2;
    for (int k = 0; k < 3; ++k) {
        // Without a font each letter counts as 8 pixels, so MARKET gets 6 * 8 + 8 = 56.
        const int width = (font ? MeasureText(font, kTopicLabels[k]).x : 8 * int(std::char_traits<char>::length(kTopicLabels[k]))) + 8;
        CNewsTabWnd& tab = topicTabs[k];
        tab.Create(this, CGfxRect::FromSize(x, 408, width, 15), kTopicLabels[k], kStyleHoverColours | kStyleRadio, kIdFirstKindTab + k,
                   CGfxColour::Inherit(), CGfxColour::Inherit());
        // OnKindTab takes this as the topic number, which counts from 1.
        tab.dataWord = k + 1;
        // Neighbouring tabs share one border column: a tab 56 wide at x 2 puts the next at 57.
        x += width - 1;
    }
    topicTabs[0].SetChecked(true);

    leagueTabCount = 0;
    // One tab for each group of competitions 0 to 3; a negative group count adds nothing.
    for (int c = 0; c <= 3; ++c)
        if (g_competitions[c]) leagueTabCount += uint32_t(std::max(0, g_competitions[c]->GetNumGroups()));
    leagueTabs.reset(new (std::nothrow) CButtonWnd[leagueTabCount ? leagueTabCount : 1]);
    if (!leagueTabs) OutOfMemory();
    uint32_t k = 0;
    for (int c = 0; c <= 3; ++c) {
        CCompetition* comp = g_competitions[c];
        if (!comp) continue;
        const int groups = comp->GetNumGroups();
        // k runs on across the competitions, and its bound keeps the loop inside the array
        // allocated above.
        for (int g = 0; g < groups && k < leagueTabCount; ++g, ++k) {
            char name[32] = {};
            if (groups == 1) comp->GetShortName(name, sizeof name);
            else comp->GetGroupName(g, name, sizeof name);
            CButtonWnd& tab = leagueTabs[k];
            // Tabs are 57 high but stand 56 apart, so they overlap by one line: 21, 77, 133.
            tab.Create(this, CGfxRect::FromSize(333, 21 + 56 * int(k), 15, 57), name, k == 0 ? kStyleHoverColours | kStyleRadio | kStyleToggle : kStyleHoverColours | kStyleRadio,
                       int(kIdFirstGroupTab + k), kTabText, CGfxColour::Inherit());
            tab.SetTextMargin(0);
            tab.textLayoutFlags = 3;  // the name runs up the tab
            tab.hoverTextColour = kTabText;
            tab.SetStateImage(&tabOff, 0, 0, 50, 0);
            tab.SetStateImage(&tabOver, 1, 0, 50, 0);
            tab.SetStateImage(&tabOn, 2, 0, 50, 0);
            tab.SetStateImage(&tabOn, 3, 0, 50, 0);
            // The paper opens at the club's own league. If the club is in none of these groups,
            // tab, division and group keep their initial 0 and no tab is checked here.
            if (comp->IsTeamInGroup(g, int(club))) {
                leagueTab = k;
                division = uint32_t(c);
                group = uint32_t(g);
                tab.SetChecked(true);
            }
            // Packs competition and group into one number: group 1 of competition 2 is 131073,
            // which / 65536 and % 65536 split into 2 and 1 again.
            tab.dataWord = intptr_t(c) * 65536 + g;
        }
    }

    lastWeek.Create(this, CGfxRect::FromSize(54, 385, 42, 14), "LAST", kStyleRadio | kStyleToggle, kIdLastWeek, CGfxColour::Inherit(),
                    CGfxColour::Inherit());
    lastWeek.SetFont("calend8");
    // Last week's list can be missing, and then there is nothing to switch to.
    if (!g_newsLastWeek) lastWeek.Enable(false, false);
    thisWeek.Create(this, CGfxRect::FromSize(96, 385, 42, 14), "ACTUAL", kStyleRadio, kIdThisWeek, CGfxColour::Inherit(),
                    CGfxColour::Inherit());
    thisWeek.SetFont("calend8");
    thisWeek.SetChecked(true);

    closeButton.Create(this, CGfxRect::FromSize(333, 2, 15, 18), "", kStyleHoverColours, kIdClose, CGfxColour::Inherit(),
                       CGfxColour::Inherit());
    closeButton.LoadStateImage("recursos\\iconos\\noticias\\cerrarOff.bmp", 0, 0, 50, 0);
    closeButton.LoadStateImage("recursos\\iconos\\noticias\\cerrarOver.bmp", 1, 0, 50, 0);
    closeButton.LoadStateImage("recursos\\iconos\\noticias\\cerrarOn.bmp", 3, 0, 50, 0);

    // The title and the headline block get their real places from ShowPage, which moves them
    // according to the page.
    title.Create(this, RectFromHalfSize(0), "", 0, 0, CGfxColour(41, 60, 173), kWhite);
    headlineBlock.Create(this, RectFromHalfSize(0), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    headlineBlock.LoadStateImage("recursos\\iconos\\noticias\\newsextra.bmp", 0, 0, 50, 0);

    Paginate();
    ShowPage(false);
    return 1;
}

// Picks up to four news items about the club, best ranked first, and builds a panel for each. The
// old panels go first, and the height falls back to the masthead alone, so a week without a list
// or without club news still leaves valid values for Paginate.
void CNewsDlg::BuildHeadlines() {
    ClearLayer(3);
    headlineHeight = kMastheadHeight;
    headlineCount = 0;
    if (!list) return;
    std::vector<const CNewsItem*> pool;
    auto collect = [&](int kindGroup, uint32_t first, uint32_t second) {
        const uint32_t n = list->CountMatching(kindGroup, first, second);
        for (uint32_t i = 0; i < n; ++i)
            if (const CNewsItem* it = list->GetNthMatching(kindGroup, first, second, i)) pool.push_back(it);
    };
    // Transfers are asked for twice, with the club in the first and then in the second place. The
    // order of these calls also settles ties: transfers come before injuries, and injuries before
    // bans.
    collect(CNewsItem::kTransfers, club, 0);
    collect(CNewsItem::kTransfers, 0, club);
    collect(CNewsItem::kInjuries, club, 0);
    collect(CNewsItem::kBans, club, 0);
    if (pool.empty()) return;
    std::vector<const CNewsItem*> picked;
    // Takes the best of the pool each round and stops at four, the number of places
    // PlaceOfHeadline knows. The strict comparison keeps the earlier item when ranks are equal.
    while (picked.size() < 4 && !pool.empty()) {
        size_t best = 0;
        uint32_t bestRank = HeadlineRank(*pool[0]);
        for (size_t i = 1; i < pool.size(); ++i) {
            const uint32_t r = HeadlineRank(*pool[i]);
            if (r > bestRank) {
                best = i;
                bestRank = r;
            }
        }
        picked.push_back(pool[best]);
        pool.erase(pool.begin() + std::ptrdiff_t(best));
    }
    const uint32_t h = uint32_t(picked.size());
    for (uint32_t i = 0; i < h; ++i) {
        const HeadlinePlace place = PlaceOfHeadline(h, i);
        char text[256];
        picked[i]->FormatLong(text, sizeof text);
        CHeadlineWnd* panel = NewControl<CHeadlineWnd>();
        AddToLayer(panel, 3);
        panel->Create(&headlineBlock, place.rect, text, place.face, picked[i]->player, i == 0 ? 1 : 0);
        // The last headline's height stands: three headlines give 136, then 259 twice.
        headlineHeight = place.height;
    }
    headlineCount = h;
}

// Rebuilds every page from the current list. Without a list each tab keeps an entry with no pages.
void CNewsDlg::Paginate() {
    for (auto& byTopic : pages) byTopic.assign(leagueTabCount, Pages());
    BuildHeadlines();
    if (!list) return;
    for (uint32_t k = 0; k < leagueTabCount; ++k) {
        const uint32_t c = uint32_t(leagueTabs[k].dataWord / 65536);
        const uint32_t g = uint32_t(leagueTabs[k].dataWord % 65536);
        for (int t = 1; t <= 3; ++t) {
            const uint32_t n = list->CountMatchingInCompetition(t, int32_t(c), int(g), 0, 0);
            // A topic without items gets no page, but ShowPage still puts the headlines on the
            // club's league tab.
            if (n == 0) continue;
            const int top = IsFrontPage(0, c, g) ? headlineHeight : 0;
            // Rounds up to whole pages, counting the headlines as used space. With one headline
            // and four items, 136 + 220 = 356 needs two pages: three items fit in the 194 left on
            // the first, and one goes on the second.
            const uint32_t count = uint32_t((top + kItemHeight * int(n) + kPageHeight - 1) / kPageHeight);
            Pages& tab = pages[t - 1][k];
            tab.resize(count);
            uint32_t next = 0;
            for (uint32_t p = 0; p < count; ++p) {
                int room = kPageHeight;
                // Four headlines are 338 high, more than the 330 of a page, so the front page then
                // holds no items. Two headlines leave 330 - 215 = 115, room for two items.
                if (IsFrontPage(p, c, g)) room = top >= kPageHeight ? 0 : kPageHeight - top;
                const uint32_t fits = std::min(uint32_t(room / kItemHeight), n - next);
                // next moves on even when the list returns null, so a missing item is passed over
                // and not asked for again.
                for (uint32_t i = 0; i < fits; ++i, ++next)
                    if (const CNewsItem* it = list->GetNthMatchingInCompetition(t, int32_t(c), int(g), 0, 0, next))
                        tab[p].push_back(it);
            }
        }
    }
}

// The pages hold plain pointers to items, so clearing them deletes no news.
void CNewsDlg::FreePages() {
    for (auto& byTopic : pages) byTopic.clear();
}

// Brings the controls in line with topic, tab and page. It copes with a tab that has no pages,
// where only the title and perhaps the headlines remain.
void CNewsDlg::ShowPage(bool redraw) {
    const Pages* current = CurrentPages();
    const uint32_t n = current ? uint32_t(current->size()) : 0;
    // The page buttons are rebuilt only when their number changes; otherwise the button of the
    // current page is just checked.
    if (n != shownPageButtons) {
        ClearLayer(2);
        for (uint32_t i = n; i >= 1; --i) {
            char number[16];
            std::snprintf(number, sizeof number, "%u", i);
            CNewsPageButtonWnd* b = NewControl<CNewsPageButtonWnd>();
            AddToLayer(b, 2);
            // Laid out from the right edge: with three pages, button 3 stands at 308, 2 at 293 and
            // 1 at 278.
            b->Create(this, CGfxRect::FromSize(308 - 15 * int(n - i), 383, 14, 17), number, kStyleHoverColours | kStyleRadio, int(119 + i),
                      kTabText, CGfxColour::Inherit());
            b->SetFont("DerIdu8");
            if (i - 1 == page) b->SetChecked(true);
        }
        shownPageButtons = n;
    } else if (n != 0) {
        if (auto* b = dynamic_cast<CButtonWnd*>(FindChildById(int(120 + page)))) b->SetChecked(true);
    }
    ClearLayer(1);
    int y = 30;
    if (IsFrontPage(page, division, group)) {
        const int top = headlineHeight;
        headlineBlock.MoveTo(CGfxRect(2, 2, 327, top + 2), true);
        y = top + 32;
        // Of the heights BuildHeadlines sets, only the 338 of four headlines gets here. No items
        // follow on such a page, so the title line is put away.
        if (top + 4 > 277) title.MoveTo(RectFromHalfSize(0), true);
        else title.MoveTo(CGfxRect(2, top + 4, 327, top + 22), true);
    } else {
        title.MoveTo(CGfxRect(2, 2, 327, 20), true);
        headlineBlock.MoveTo(RectFromHalfSize(0), true);
    }
    if (current && page < n) {
        const auto& items = (*current)[page];
        for (size_t j = 0; j < items.size(); ++j) {
            char text[256];
            items[j]->FormatShort(text, sizeof text);
            CNewsItemWnd* panel = NewControl<CNewsItemWnd>();
            AddToLayer(panel, 1);
            // Panels are 52 high in steps of 55, which leaves a gap of 3 pixels. Six of them
            // starting at 30 end at 357, above the page buttons at 383.
            panel->Create(this, CGfxRect(2, y, 327, y + 52), text, j % 2 ? CGfxColour(206, 223, 247) : kWhite,
                          items[j]->club, items[j]->player);
            y += kItemHeight;
        }
    }
    char name[32] = {};
    if (division <= 3 && g_competitions[division]) g_competitions[division]->GetGroupName(int(group), name, sizeof name);
    char caption[80];
    // A division without a competition leaves the name empty, and a topic out of range falls back
    // to the first label.
    std::snprintf(caption, sizeof caption, "%s : %s", name, kTopicLabels[topic >= 1 && topic <= 3 ? topic - 1 : 0]);
    title.SetCaption(caption, false);
    if (redraw) Redraw(true);
}

void CNewsDlg::OnClose(CControlWnd*) { EndModal(1); }

// Starts at page 0, since the new topic may have fewer pages than the old one.
void CNewsDlg::OnKindTab(CControlWnd* tab) {
    page = 0;
    topic = uint32_t(tab->dataWord);
    ShowPage(true);
}

// These fields must change together: leagueTab selects the pages, while division and group decide
// the title and whether this is the front page.
void CNewsDlg::OnGroupTab(CControlWnd* tab) {
    leagueTab = uint32_t(tab->controlId - kIdFirstGroupTab);
    division = uint32_t(tab->dataWord / 65536);
    group = uint32_t(tab->dataWord % 65536);
    page = 0;
    ShowPage(true);
}

void CNewsDlg::OnPageButton(CControlWnd* button) {
    page = uint32_t(button->controlId - kIdFirstPage);
    ShowPage(true);
}

// Both the pages and the headlines come from the list, so everything is laid out again. The chosen
// topic and league tab stay.
void CNewsDlg::OnThisWeek(CControlWnd*) {
    page = 0;
    list = g_newsThisWeek.get();
    FreePages();
    Paginate();
    ShowPage(true);
}

void CNewsDlg::OnLastWeek(CControlWnd*) {
    page = 0;
    list = g_newsLastWeek.get();
    FreePages();
    Paginate();
    ShowPage(true);
}

void CNewsDlg::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    dc.DrawFrame(GetLocalRect(), 17, kBlack);
    if (corner.HasPixels()) dc.BlitLevel(CGfxRect::FromPointSize({228, 359}, corner.Size()), corner, {0, 0}, 256);
    dc.FillRectSize({2, 2}, {w - 19, h - 19}, kWhite);
    // Surrounds the two week buttons, 84 pixels wide together, with one pixel to spare on each
    // side.
    dc.DrawRectOutline(CGfxRect::FromSize(53, 384, 86, 16), kBlack);
    dc.SelectFont("calend8");
    dc.SetTextColour(kBlack);
    const uint32_t flags = dc.flags;
    dc.flags = (dc.flags & ~0x360u) | kStyleAlignRight;
    dc.DrawText("WEEKS:", CGfxRect(2, 385, 49, 399), 256);
    dc.flags = flags;
}

// The unique_ptr frees the dialog on every way out, including a failed Open. After a normal run
// the window is destroyed before its object is deleted.
int RunNewsDialog(CControlWnd* parent, CTeam* club) {
    if (!g_interactive) return 1;
    std::unique_ptr<CNewsDlg> dlg(NewControl<CNewsDlg>());
    if (!dlg->Open(parent, club)) return 0;
    const int answer = dlg->RunModal(0);
    dlg->Destroy();
    return answer;
}
