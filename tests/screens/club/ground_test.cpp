// The ground screen: its picture, pages and orders, the match-day prices,
// the works in progress and the fines pop-up, driven through the demo game.
#include <cstring>
#include <string>

#include "../../toolkit/golden.h"
#include "frame/format.h"
#include "ground_fixture.h"
#include "screens/club/ground_fines.h"
#include "screens/club/ground_pages.h"
#include "screens/club/ground_screen.h"
#include "screens/club/injuries_screen.h"
#include "screens/club/insurance_screen.h"
#include "screens/club/training_screen.h"
#include "competitions/competition.h"
#include "toolkit/messagebox.h"
#include "world/gameglobals.h"

namespace {

// The screen lives in the fixture, so the plain pointer a test gets from OpenGround is good only
// until the next OpenGround or a reset of screen.
class Ground : public GroundScreensTest {
protected:
    // The cast gives null both for no screen and for a screen of another class, so tests assert
    // the result before they use it.
    CGroundScreen* OpenGround() {
        screen = MakeScreen(CGroundScreen::kId);
        Pump();
        return dynamic_cast<CGroundScreen*>(screen.get());
    }
    // RETURN pressed while the screen runs; the answer and the texts of the
    // message boxes it showed, each closed with OK.
    int ReturnAndRead(CGroundScreen* g, std::string& boxes) {
        return RunScripted(*g, [&](int cycle) {
            if (cycle == 2) PushClick(g->returnButton);
            // The cast is null for any other modal window. The captions are read before EndModal
            // closes the box.
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(g_modalWnd)) {
                boxes += Captions(*box);
                box->EndModal(kMsgOk);
            }
            // If RETURN has not ended the screen by now, -2 comes back instead of the expected
            // 900, so a stuck screen fails the test and does not hang it.
            if (cycle == 300) g->EndModal(-2);
        });
    }
    std::unique_ptr<CGameScreen> screen;
};

}  // namespace

TEST(GroundRules, PictureGrowsWithTheCapacity) {
    // The rows fit capacity x 11 / 130,000 rounded down: 11,818 gives 129,998 and picture 0,
    // 11,819 gives 130,009 and picture 1. From 130,000 up the number stays at 11, even for the
    // largest 32-bit capacity.
    const struct {
        uint32_t capacity, picture;
    } cases[] = {{0, 0}, {11818, 0}, {11819, 1}, {65000, 5}, {129999, 10}, {130000, 11}, {500000, 11},
                 {0xFFFFFFFFu, 11}};
    for (const auto& c : cases) EXPECT_EQ(GetStadiumPictureNumber(c.capacity), c.picture) << c.capacity;
}

TEST(GroundRules, ReturnTellsWhenTheWorksBegin) {
    const char* week = "The works will begin at the end of the week.";
    const char* season = "The works will begin at the end of the season.";
    // One entry for each of the four works slots, holding the kind ordered there, 0 for none. The
    // season message needs heating (kind 8) newly ordered in the third slot and a week other than
    // 0; the other changes give the week message.
    const struct {
        uint8_t before[4], now[4];
        int32_t week;
        const char* message;
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 5, nullptr},
        {{1, 0, 7, 0}, {1, 0, 7, 0}, 5, nullptr},  // a new size of the same kind is no news
        {{0, 0, 0, 0}, {0, 3, 0, 12}, 5, week},    // two orders, one message
        {{0, 0, 0, 0}, {0, 0, 8, 0}, 5, season},   // heating waits for the close season
        {{0, 0, 0, 0}, {0, 0, 8, 0}, 0, week},
        {{0, 0, 8, 0}, {0, 0, 0, 0}, 5, week},     // a cancelled order
        {{0, 0, 7, 0}, {0, 0, 9, 0}, 20, week},
        {{2, 0, 0, 0}, {2, 0, 8, 0}, 51, season},
    };
    for (const auto& c : cases) {
        const char* m = GetWorksStartMessage(c.before, c.now, c.week);
        if (!c.message) EXPECT_EQ(m, nullptr);
        else EXPECT_STREQ(m, c.message);
    }
}

TEST(GroundRules, NamesOutOfRangeAreEmpty) {
    EXPECT_STREQ(GetFacilityName(1), "UNDER-SOIL HEATING");
    EXPECT_STREQ(GetFacilityShortName(2), "CHANG. ROOMS");
    EXPECT_STREQ(GetServiceShortName(0), "SICKROOM");
    // One past the last index. EXPECT_STREQ tells a null pointer from "", so these checks also
    // hold that a caller gets a printable string for a bad index.
    EXPECT_STREQ(GetFacilityName(5), "");
    EXPECT_STREQ(GetServiceName(4), "");
    EXPECT_STREQ(GetPitchStateName(4), "OPTIMUM");
    EXPECT_STREQ(GetPitchStateName(5), "");
}

TEST_F(Ground, AnAwayDayOpensOnTheWorksAndGreysMatchDay) {
    PlayToday(false);
    CGroundScreen* g = OpenGround();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->matchDayButton.IsEnabled());
    EXPECT_NE(g->worksPage, nullptr);
    EXPECT_EQ(g->matchDayPage, nullptr);
    // Changing page swaps the page objects: the old pointer becomes null and the new one is set.
    // Read the page pointers again after every page click.
    Click(g->improveButton);
    EXPECT_NE(g->improvementsPage, nullptr);
    EXPECT_EQ(g->worksPage, nullptr);
    Click(g->worksButton);
    EXPECT_NE(g->worksPage, nullptr);
    // Seats and standing places count together towards the picture.
    EXPECT_EQ(g->pictureNumber, GetStadiumPictureNumber(stadium->seats + stadium->standingPlaces));
}

TEST_F(Ground, OrdersAStandAndReturnSaysWhenItStarts) {
    // Set before the screen opens, because the options offered depend on these two figures.
    stadium->seats = 20000;
    stadium->standingPlaces = 0;
    CGroundScreen* g = OpenGround();
    ASSERT_NE(g, nullptr);
    Click(g->improveButton);
    ASSERT_NE(g->improvementsPage, nullptr);
    EXPECT_EQ(Find(*g, 405), nullptr) << "no standing places, nothing to convert";
    CButtonWnd* small = Button(*g, 400);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->Height(), 46) << "tall rows without standing places";
    // The third number of a slot is its weeks left; above 0 the works are running and the slot
    // takes no order. The odd total of 123 is there to show that ordering resets it to 0.
    stadium->works[0][2] = 0;
    stadium->worksTotals[0] = 123;
    Click(*Button(*g, 401));
    // The first number is the kind of works and the second the option, here 401 - 400 = 1.
    EXPECT_EQ(stadium->works[0][0], 1);
    EXPECT_EQ(stadium->works[0][1], 1);
    EXPECT_EQ(stadium->worksTotals[0], 0.0f);
    // The same box again takes the order back; another moves it.
    Click(*Button(*g, 401));
    EXPECT_EQ(stadium->works[0][0], 0);
    Click(*Button(*g, 400));
    // Option 0 is a real order, so only the kind tells whether a slot holds one. An index of 0
    // alone says nothing.
    EXPECT_EQ(stadium->works[0][0], 1);
    EXPECT_EQ(stadium->works[0][1], 0);

    std::string boxes;
    EXPECT_EQ(ReturnAndRead(g, boxes), 900);
    EXPECT_NE(boxes.find("The works will begin at the end of the week."), std::string::npos) << boxes;
}

TEST_F(Ground, LeavingWithoutAChangeSaysNothing) {
    CGroundScreen* g = OpenGround();
    ASSERT_NE(g, nullptr);
    Click(g->improveButton);
    Click(*Button(*g, 400));
    Click(*Button(*g, 400));  // ordered and taken back
    std::string boxes;
    EXPECT_EQ(ReturnAndRead(g, boxes), 900);
    // RETURN goes by the orders as they stand and not by the clicks made: an order taken back
    // leaves nothing to tell.
    EXPECT_EQ(boxes, "");
}

TEST_F(Ground, SeatOptionsKeepTheGroundBelow150000) {
    // Option 400 adds 4,000 seats: from 144,000 it makes 148,000 and is offered, from 146,000 it
    // would make exactly 150,000 and is not. The conversions 405 to 407 depend on the standing
    // places: 5,000 leave just the first open, 12,000 all three. Flags left out of a row are
    // false.
    const struct {
        uint32_t seats, standing;
        bool works;
        bool enabled[6];  // 400..402, 405..407
    } cases[] = {
        {140000, 0, false, {true, true, false}},
        {144000, 0, false, {true, false, false}},
        {146000, 0, false, {false, false, false}},
        {30000, 5000, false, {true, true, true, true, false, false}},
        {30000, 3000, false, {true, true, true, true, false, false}},
        {30000, 12000, false, {true, true, true, true, true, true}},
        {30000, 12000, true, {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        stadium->seats = c.seats;
        stadium->standingPlaces = c.standing;
        // Kind 2 with option 0 is the conversion shown at 405. Its 3 weeks left make it running
        // works, which lock the new stands as well, since both kinds share slot 0.
        stadium->works[0][0] = c.works ? 2 : 0;
        stadium->works[0][1] = 0;
        stadium->works[0][2] = c.works ? 3 : 0;
        CGroundScreen* g = OpenGround();
        ASSERT_NE(g, nullptr);
        Click(g->improveButton);
        const int ids[6] = {400, 401, 402, 405, 406, 407};
        // Without standing places the conversion buttons do not exist, so only the first three are
        // looked up.
        for (int k = 0; k < (c.standing ? 6 : 3); ++k) {
            CButtonWnd* o = Button(*g, ids[k]);
            ASSERT_NE(o, nullptr) << ids[k];
            EXPECT_EQ(o->IsEnabled(), c.enabled[k]) << c.seats << " " << c.standing << " option " << ids[k];
        }
        if (c.works) {
            EXPECT_TRUE(Button(*g, 405)->IsChecked()) << "the works running are shown";
        }
        // OpenGround makes the new screen before it drops the one held, so without this reset two
        // would exist for a moment, the old one over figures already changed.
        screen.reset();
    }
}

TEST_F(Ground, OneCarParkOrderAtATime) {
    // Three different cases: a park at level 1, one not built and one at the top level. The order
    // buttons are 410 plus the park's index.
    stadium->carParks[0] = 1;
    stadium->carParks[1] = 0;
    stadium->carParks[2] = 4;
    CGroundScreen* g = OpenGround();
    ASSERT_NE(g, nullptr);
    Click(g->improveButton);
    Click(g->improvementsPage->carParkButton);
    EXPECT_STREQ(g->improvementsPage->sectionTitle.Caption(), "CAR PARK");
    EXPECT_EQ(Find(*g, 412), nullptr) << "a full car park takes no order";
    CControlWnd* panel0 = Find(*g, 550);
    ASSERT_NE(panel0, nullptr);
    int built = 0, enabled = 0;
    // A dataWord of 1 marks a level already built. Each comparison adds 0 or 1, so the sums count
    // the built levels and those open to an order.
    for (CControlWnd* c = panel0->firstChild; c; c = c->nextSibling) {
        built += c->dataWord == 1;
        enabled += c->IsEnabled();
    }
    EXPECT_EQ(built, 1);
    EXPECT_EQ(enabled, 1) << "only the next level can be ordered";
    Click(*Button(*g, 410));
    // The kind is 3 plus the park's index and the second number is the level to build. Park 0 at
    // level 1 gives 3 and 2; park 1, not built, gives 4 and 1.
    EXPECT_EQ(stadium->works[1][0], 3);
    EXPECT_EQ(stadium->works[1][1], 2);
    Click(*Button(*g, 411));
    EXPECT_EQ(stadium->works[1][0], 4);
    EXPECT_EQ(stadium->works[1][1], 1);
    // The parks share slot 1, so ordering the second one has replaced the first, and its box must
    // lose its mark.
    EXPECT_FALSE(Button(*g, 410)->IsChecked());
    Click(*Button(*g, 411));
    EXPECT_EQ(stadium->works[1][0], 0);
    // The price line serves every level.
    const CWorksCost cw = GetWorksCostAndWeeks(stadium->level, 3, 0);
    char price[64];
    FormatMoney(price, cw.cost, sizeof price);
    // No order is left at this point, yet the price is still shown.
    EXPECT_STREQ(Find(*g, 604)->Caption(), price);
}

TEST_F(Ground, FacilitiesOfferTheNextLevelOnly) {
    stadium->facilities[0] = 0;
    stadium->facilities[3] = 0;
    CGroundScreen* g = OpenGround();
    ASSERT_NE(g, nullptr);
    Click(g->improveButton);
    Click(g->improvementsPage->facilitiesButton);
    // Facility 0 is at level 0, so level 1 is the only one open. Option buttons are numbered 420 +
    // 10 x facility + level, which makes 451 level 1 of facility 3.
    for (int j = 0; j < 4; ++j) EXPECT_EQ(Button(*g, 420 + j)->IsEnabled(), j == 1) << j;
    Click(*Button(*g, 421));
    // Facilities are kinds 7 plus their index, so facility 0 is 7 and facility 3 is 10.
    EXPECT_EQ(stadium->works[2][0], 7);
    EXPECT_EQ(stadium->works[2][1], 1);
    // Another facility shows its own levels, priced at nothing until ordered.
    Click(*Find(*g, 353));
    // The literal is split after the pound sign because a hex escape takes in every hex digit that
    // follows it; joined, the 0 would become part of the escape.
    EXPECT_STREQ(Find(*g, 750)->Caption(), "\xA3" "0");
    Click(*Button(*g, 451));
    EXPECT_EQ(stadium->works[2][0], 10) << "one facility slot: the score board replaces the floodlights";
    EXPECT_STREQ(Find(*g, 750)->Caption(), "\xA3" "100,000");  // 20,000,000 units
    EXPECT_STREQ(Find(*g, 751)->Caption(), "1 weeks");
    Click(*Find(*g, 350));
    EXPECT_FALSE(Button(*g, 421)->IsChecked());
    // The services keep their own slot.
    Click(g->improvementsPage->servicesButton);
    EXPECT_STREQ(g->improvementsPage->sectionTitle.Caption(), "EXTRAS");
    stadium->services[1] = 3;  // the club shop at its top level
    Click(*Find(*g, 361));
    // At the top level there is no next one, so all four buttons are grey. Services are numbered
    // like the facilities, from 470 in steps of 10.
    for (int j = 0; j < 4; ++j) EXPECT_FALSE(Button(*g, 480 + j)->IsEnabled()) << j;
    EXPECT_EQ(stadium->works[2][0], 10);
}

TEST_F(Ground, RunningWorksLockTheirSlot) {
    stadium->facilities[2] = 0;
    // Kind 9 is facility 2 (7 + 2), being built to level 1 with 2 weeks left.
    stadium->works[2][0] = 9;
    stadium->works[2][1] = 1;
    stadium->works[2][2] = 2;
    CGroundScreen* g = OpenGround();
    ASSERT_NE(g, nullptr);
    Click(g->improveButton);
    Click(g->improvementsPage->facilitiesButton);
    // These buttons belong to facility 0, not to the one being built: running works lock the whole
    // slot.
    for (int id = 420; id < 424; ++id) EXPECT_FALSE(Button(*g, id)->IsEnabled()) << id;
    Click(*Find(*g, 352));
    EXPECT_TRUE(Button(*g, 441)->IsChecked());
    EXPECT_EQ(Find(*g, 700)->dataWord, 2) << "the works icon beside the level being built";
    Click(g->improvementsPage->servicesButton);
    // The services have a slot of their own and stay open. A service may have fewer than four
    // options, so a missing button is passed over.
    int enabled = 0;
    for (int id = 470; id < 474; ++id)
        if (CControlWnd* o = Find(*g, id)) enabled += o->IsEnabled();
    // The demo game's level is not fixed here, so the expected count is worked out. With four
    // options, level 2 leaves one to order and level 3 none.
    EXPECT_EQ(enabled, stadium->services[0] + 1u < GetServiceOptionCount(0) ? 1 : 0);
}

TEST_F(Ground, TicketAndBoardPricesStepWithinTheirLimits) {
    PlayToday(true);
    CGroundScreen* g = OpenGround();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->matchDayPage, nullptr);
    CMatchDayPage* p = g->matchDayPage;
    // The arrows change the club's own field, so the test can set a starting price while the page
    // is open. The clicks are enough to reach each limit, 500 and 5,000, where the price must
    // stop.
    club->ticketPrice = 1500;
    for (int i = 0; i < 3; ++i) Click(p->ticketDown);
    EXPECT_EQ(club->ticketPrice, 500);
    for (int i = 0; i < 10; ++i) Click(p->ticketUp);
    EXPECT_EQ(club->ticketPrice, 5000);
    // Prices are held in units of 200 to the pound: 5,000 units are 25 pounds, and the boards'
    // 300,000 are 1,500.
    EXPECT_STREQ(p->ticketPrice.Caption(), "\xA3" "25");
    club->sponsorBoardPrice = 150000;
    for (int i = 0; i < 6; ++i) Click(p->boardDown);
    EXPECT_EQ(club->sponsorBoardPrice, 100000u);
    club->sponsorBoardPrice = 150000;
    for (int i = 0; i < 16; ++i) Click(p->boardUp);
    EXPECT_EQ(club->sponsorBoardPrice, 300000u);
    EXPECT_STREQ(p->boardPrice.Caption(), "\xA3" "1,500");
}

TEST_F(Ground, AcceptingTheBoardsOfferBooksItAsPublicity) {
    PlayToday(true);
    stadium->boardsSold = 0;
    stadium->boardOffer = 200;
    // Both figures are read before the offer is accepted and compared as differences, so money the
    // demo club already has does not matter.
    const float before = club->GetWeekPublicityIncome(uint32_t(g_weekOfSeason), club->competition);
    const float cash = club->cash;
    CGroundScreen* g = OpenGround();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->matchDayPage->acceptButton.IsAlive());
    Click(g->matchDayPage->acceptButton);
    // An offer of 200 books 200,000,000 units, which is 1,000,000 pounds. The same sum goes into
    // the week's publicity income and into the cash.
    EXPECT_EQ(club->GetWeekPublicityIncome(uint32_t(g_weekOfSeason), club->competition) - before, 200000000.0f);
    EXPECT_EQ(club->cash - cash, 200000000.0f);
    EXPECT_EQ(club->sponsorBoardPrice, 0u);
    EXPECT_EQ(stadium->boardsSold, 1u);
    EXPECT_FALSE(g->matchDayPage->boardUp.IsEnabled());
    // Shown again: no price, no arrows, no offer to accept.
    Click(g->improveButton);
    Click(g->matchDayButton);
    EXPECT_STREQ(g->matchDayPage->boardPrice.Caption(), "");
    EXPECT_FALSE(g->matchDayPage->acceptButton.IsAlive());
    EXPECT_FALSE(g->matchDayPage->boardDown.IsEnabled());
}

TEST_F(Ground, NoOfferNoAccept) {
    PlayToday(true);
    stadium->boardsSold = 0;
    stadium->boardOffer = 0;
    CGroundScreen* g = OpenGround();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->matchDayPage->acceptButton.IsAlive());
    // The arrows depend on the boards being unsold, not on an offer being there.
    EXPECT_TRUE(g->matchDayPage->boardUp.IsEnabled());
}

TEST_F(Ground, WorksStillToPay) {
    // A car park of 7 weeks at club level 0, 3 weeks left.
    stadium->level = 0;
    const CWorksCost cw = GetWorksCostAndWeeks(0, 3, 1);
    EXPECT_EQ(cw.cost, 595000000.0f);
    EXPECT_EQ(cw.weeks, 7u);
    stadium->works[1][0] = 3;
    stadium->works[1][1] = 1;
    stadium->works[1][2] = 3;
    // The weekly cost comes from this total: 595,000,000 over 7 weeks is 85,000,000, and the 3
    // weeks left cost 255,000,000.
    stadium->worksTotals[1] = cw.cost;
    EXPECT_EQ(stadium->GetWorksWeeklyCost2() * 3, 255000000.0f);
}

TEST_F(Ground, GoldenGroundWithWorksInProgress) {
    // The size, the level and the running works are fixed here so that the pictures do not follow
    // the demo game's own values. Slot 2 is not set.
    stadium->level = 0;
    stadium->seats = 32000;
    stadium->standingPlaces = 8000;
    stadium->works[0][0] = 1;
    stadium->works[0][1] = 1;
    stadium->works[0][2] = 4;
    stadium->worksTotals[0] = GetWorksCostAndWeeks(0, 1, 1).cost;
    stadium->works[1][0] = 3;
    stadium->works[1][1] = 1;
    stadium->works[1][2] = 3;
    stadium->worksTotals[1] = GetWorksCostAndWeeks(0, 3, 1).cost;
    stadium->works[3][0] = 14;
    stadium->works[3][1] = 2;
    stadium->works[3][2] = 1;
    stadium->worksTotals[3] = GetWorksCostAndWeeks(0, 14, 2).cost;
    CGroundScreen* g = OpenGround();
    ASSERT_NE(g, nullptr);
    Pump();
    CompareWithGolden(*wnd->canvas, "ground_works", "screens/club");
    Click(g->improveButton);
    Pump();
    CompareWithGolden(*wnd->canvas, "ground_improve", "screens/club");
}

TEST_F(Ground, FinesAreToldOnceWithTheirRows) {
    club->pendingFines[1] = 5000000;  // changing rooms
    club->pendingFines[4] = 10000000; // medical equipment
    {
        CFinesPopup popup;
        ASSERT_TRUE(popup.Open(wnd.get(), club));
        for (uint32_t f : club->pendingFines) EXPECT_EQ(f, 0u) << "cleared as soon as it opens";
        EXPECT_EQ(popup.rows, 2);
        std::vector<int> tops;
        for (CControlWnd* c = popup.firstChild; c; c = c->nextSibling)
            if (std::strncmp(c->Caption(), "You have been fined", 19) == 0) tops.push_back(c->windowRect.top + 8);
        // Rows are 44 apart and filled without gaps: fines 1 and 4 take the first two rows, not
        // the second and fifth. The text starts 8 above its row, hence the 8 added.
        EXPECT_EQ(tops, (std::vector<int>{78, 122}));
        EXPECT_EQ(RunScripted(popup, [&](int cycle) { if (cycle == 2) PushClick(popup.okButton); }), 1);
        popup.Destroy();
    }
    CFinesPopup again;
    ASSERT_TRUE(again.Open(wnd.get(), club));
    // With nothing pending the pop-up still opens, so rows is what tells whether there is a fine
    // to show.
    EXPECT_EQ(again.rows, 0);
}

TEST_F(Ground, EveryFineHasItsRow) {
    for (uint32_t& f : club->pendingFines) f = 3000000;
    CFinesPopup popup;
    ASSERT_TRUE(popup.Open(wnd.get(), club));
    std::vector<int> tops;
    // The left edge of 19 picks out one child in each row. The fifth row is at 78 + 4 x 44 = 254.
    for (CControlWnd* c = popup.firstChild; c; c = c->nextSibling)
        if (c->windowRect.left == 19) tops.push_back(c->windowRect.top);
    EXPECT_EQ(tops, (std::vector<int>{78, 122, 166, 210, 254}));
}

TEST(GroundFines, TheMessageNamesTheMoney) {
    // The separators are a global setting, and the comma in the expected text depends on it.
    // 5,000,000 units at 200 to the pound are 25,000.
    SetSeparatorsForLanguage(1);
    char text[256];
    FormatFineMessage(text, sizeof text, "You have been fined %s because", 5000000);
    EXPECT_STREQ(text, "You have been fined \xA3" "25,000 because");
    // A format without its place keeps its text, and % signs around it stay text.
    FormatFineMessage(text, sizeof text, "100% %d fined", 1);
    EXPECT_STREQ(text, "100% %d fined");
}

// The ground, training, injuries and insurance screens carry the competition banner of the day.
TEST_F(GroundScreensTest, TheirBannersNameTheCompetitionOfTheDay) {
    CCompetition* first = g_competitions[kCompFirstDivision];
    ASSERT_NE(first, nullptr);
    // Set before the screens are made, because their banners are read straight after, with no pump
    // between.
    SetCurrentCompetition(kCompFirstDivision);
    for (int id : {CGroundScreen::kId, CTrainingScreen::kId, CInjuriesScreen::kId, CInsuranceScreen::kId}) {
        std::unique_ptr<CGameScreen> s = MakeScreen(id);
        ASSERT_NE(s, nullptr) << id;
        const CCompetitionBannerWnd* banner = nullptr;
        // Each screen class has its own banner member, so every class is tried. If none fits, the
        // pointer stays null and the assertion names the id.
        if (auto* g = dynamic_cast<CGroundScreen*>(s.get())) banner = &g->banner;
        if (auto* t = dynamic_cast<CTrainingScreen*>(s.get())) banner = &t->banner;
        if (auto* j = dynamic_cast<CInjuriesScreen*>(s.get())) banner = &j->banner;
        if (auto* i = dynamic_cast<CInsuranceScreen*>(s.get())) banner = &i->banner;
        ASSERT_NE(banner, nullptr) << id;
        EXPECT_EQ(banner->windowRect, CGfxRect(535, 8, 645, 53)) << id;
        EXPECT_STREQ(banner->shortName, first->GetShortName()) << id;
    }
    // The current competition is global and would otherwise carry over into later tests.
    ClearCurrentCompetition();
}
