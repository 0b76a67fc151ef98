/*
 * Builds and paints the three pages of the ground screen: improvements to order, match-day prices
 * and works in progress. All of them read the club's stadium, whose works array has one slot each
 * for capacity, car park, facilities and services; in a slot, [0] is the kind of work, [1] its
 * size or option and [2] the weeks left. A slot can hold an order with no weeks yet, which shows
 * as ticked, while a non-zero week count shows as under way and locks that section's choices. The
 * improvements page builds each section's controls on demand into layers of the ground screen, and
 * passes them state through their data words before they draw. The pages only show prices, orders
 * and offers; nothing here changes the stadium.
 */
#include "screens/club/ground_pages.h"

#include <algorithm>
#include <cstdio>

#include "competitions/competition.h"
#include "frame/format.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/club/ground_common.h"
#include "screens/club/ground_screen.h"
#include "world/stadium.h"
#include "world/team.h"
#include "world/world.h"

using namespace groundui;

namespace {

const CGfxColour kPageText(0, 0, 132);

// A control made on the heap for a section, kept in the screen's layer
// (which deletes it) whether or not it could be created.
template <class T>
T* MakeIn(CGroundScreen* screen, int layer) {
    T* c = NewOrThrow<T>();
    // Added before Create is called, so the layer already owns the control if a caller gives up on
    // it after a failed Create. Without a screen nothing owns it.
    if (screen) screen->AddToLayer(c, layer);
    return c;
}

// Joins prefix, number and extension: "equipam_" with 3 loads equipam_3.bmp. The whole path has to
// fit in 80 characters.
void LoadNumbered(CSurface& s, const char* prefix, long n) {
    char path[80];
    std::snprintf(path, sizeof path, "%s%ld.bmp", prefix, n);
    s.LoadImage(path, 0, -1);
}

// Passes a fixed size of 64, so every buffer given to it must hold at least 64 characters.
char* Money(char* out, double amount) { return FormatMoney(out, amount, 64); }

// One total for each slot: capacity, car park, facilities and services.
float WorksTotal(const CStadium& s) { return s.worksTotals[0] + s.worksTotals[1] + s.worksTotals[2] + s.worksTotals[3]; }

void DrawImage(CDrawContext& dc, int x, int y, const CSurface& image) { DrawImageAt(dc, x, y, image); }

// Centring is the absence of both alignment flags. It stays in force for later text in the same
// Draw until a flag is set again.
void Centred(CDrawContext& dc) { dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight); }

void Text(CDrawContext& dc, const char* text, const CGfxRect& r, CGfxColour colour) {
    dc.SetTextColour(colour);
    dc.DrawText(text, r, 256);
}

// A state-changing enable: the toolkit counts nested disables.
void Disable(CControlWnd& c) { SetEnabled(c, false, true); }

}  // namespace

// ---------------------------------------------------------------------------
// IMPROVE

int CImprovementsPage::Open(CGroundScreen* owner, CTeam* club) {
    // Set before anything else because the section builders put their controls in this screen's
    // layers, and ShowSeatsSection runs at the end of this method.
    screen = owner;
    if (!Create(owner, Box(12, 69, 269, 396), "", kStyleAlignLeft | kStyleStyledText, 0, kPageText, CGfxColour::Inherit())) return 0;
    SetFont("Deridu14");
    // The club travels as an integer in the data word. The capacity options are given the same
    // pointer and cast it back when they draw, so the club must outlive the page.
    dataWord = reinterpret_cast<intptr_t>(club);
    heading.LoadImage("recursos\\iconos\\estadio\\Remodelar.bmp", 0, -1);
    worksIcon.LoadImage("recursos\\iconos\\estadio\\Enobras.bmp", 0, -1);
    smallWorksIcon.LoadImage("recursos\\iconos\\estadio\\EnobrasMini.bmp", 0, -1);
    tick.LoadImage("recursos\\iconos\\tacticas\\eqwinx.bmp", 0, -1);
    // The pictures are kept in item order, since ShowLevelOptions picks one with the same index it
    // uses for the item's name and level.
    for (int f = 0; f < 5; ++f) LoadNumbered(facilityPictures[f], "recursos\\iconos\\estadio\\equipam_", f);
    for (int s = 0; s < 4; ++s) LoadNumbered(servicePictures[s], "recursos\\iconos\\estadio\\extras_", s);

    struct Section {
        CButtonWnd* button;
        int id;
        const char* caption;
        const char* image;
        int x, y;
        uint32_t style;
    } sections[] = {
        {&seatsButton, CGroundScreen::kIdSeats, "SEATS", "recursos\\iconos\\estadio\\gradas.bmp", 6, 44, kStyleImageLeft | kStyleHoverFrame | kStyleRadio | kStyleToggle | kStyleAlignLeft},
        {&carParkButton, CGroundScreen::kIdCarPark, "CAR PARK", "recursos\\iconos\\estadio\\parking.bmp", 140, 44, kStyleImageLeft | kStyleHoverFrame | kStyleRadio | kStyleAlignLeft},
        {&facilitiesButton, CGroundScreen::kIdFacilities, "FACILITIES", "recursos\\iconos\\estadio\\equipam.bmp", 6, 70, kStyleImageLeft | kStyleHoverFrame | kStyleRadio | kStyleAlignLeft},
        {&servicesButton, CGroundScreen::kIdServices, "SERVICES", "recursos\\iconos\\estadio\\extras.bmp", 140, 70, kStyleImageLeft | kStyleHoverFrame | kStyleRadio | kStyleAlignLeft},
    };
    // The four buttons are radio buttons for the sections. They belong to the page itself, not to
    // a section layer, so they stay when a section's controls are replaced.
    for (const Section& s : sections) {
        s.button->Create(this, Box(s.x, s.y, 122, 19), s.caption, s.style, s.id, kWhite, kBlack);
        s.button->LoadStateImage(s.image, 0, 0, 50, 0);
        s.button->SetHighlightColour(CGfxColour(255, 0, 0));
        s.button->SetFont("DerIdu8");
        s.button->SetTextMargin(4);
    }
    sectionTitle.Create(this, Box(0, 108, 269, 17), "SEATS", kStyleStyledText, 0, kBlack, kWhite);
    sectionTitle.SetFont("DerIdu14");
    char total[64];
    // A missing club or stadium is allowed here and gives a total of zero; ShowSeatsSection then
    // adds nothing.
    const CStadium* s = club ? club->stadium.get() : nullptr;
    totalLabel.Create(this, Box(160, 382, 91, 14), Money(total, s ? WorksTotal(*s) : 0), kStyleAlignRight, 0,
                      CGfxColour(173, 0, 0), kGrey222);
    totalLabel.SetFont("DerIdu8");
    // Seats is the opening section, so its button, the title above and the controls built below
    // have to agree.
    seatsButton.SetChecked(true);
    ShowSeatsSection();
    return 1;
}

void CImprovementsPage::ShowTotal() {
    // Reads the totals afresh each time, so it has to be called after an order changes them.
    // ShowOrderPrice does so as its last step.
    const CStadium* s = Club() ? Club()->stadium.get() : nullptr;
    char text[64];
    totalLabel.SetCaption(Money(text, s ? WorksTotal(*s) : 0), true);
}

// Builds three options to add places and, if the ground has standing places, three more to turn
// those into seats. Two groups need the room of one, so standing places also switch the layout:
// options 33 high from y 140 and 268, in steps of 36, instead of 46 high from y 168 in steps of
// 60.
void CImprovementsPage::ShowSeatsSection() {
    CStadium* s = Club() ? Club()->stadium.get() : nullptr;
    if (!s) return;
    const bool standing = s->standingPlaces != 0;
    // Increases and conversions share slot 0, so work of either sort disables all the options.
    const bool inProgress = s->works[0][2] != 0;
    const uint32_t capacity = s->seats + s->standingPlaces;
    auto label = [&](const char* text, int y, CGfxColour colour) {
        CTextWnd* l = MakeIn<CTextWnd>(screen, CGroundScreen::kSectionLayer);
        l->Create(this, Box(0, y, 269, 12), text, 0, 0, colour, kWhite);
        l->SetFont("DerIdu10");
    };
    label("INCREASE THE CAPACITY", standing ? 125 : 146, CGfxColour(82, 81, 123));
    if (standing) label("CONVERT TO SEATS", 253, CGfxColour(49, 69, 0));

    auto option = [&](int id, int x, int y, CGfxColour colour, bool checked, bool enabled) {
        auto* o = MakeIn<CCapacityOptionButton>(screen, CGroundScreen::kSectionLayer);
        o->page = this;
        o->compact = standing;
        const int h = standing ? 33 : 46;
        if (!o->Create(this, Box(x, y, 254, h), "", kStyleRadioClears | kStyleRadio | kStyleAlignLeft, id, colour, CGfxColour::Inherit())) return;
        // Only the tick box takes the mouse, not the whole coloured panel. The top edge, 8 or 13,
        // has to match y0 in CCapacityOptionButton::Draw, or the box drawn and the box that reacts
        // drift apart.
        o->hitRect = o->GetLocalRect().Intersect(standing ? CGfxRect(9, 8, 22, 21) : CGfxRect(9, 13, 22, 26));
        o->dataWord = reinterpret_cast<intptr_t>(Club());
        o->SetFont("DerIdu10");
        if (checked) o->SetChecked(true);
        if (!enabled) Disable(*o);
    };
    static const CGfxColour kIncrease[3] = {CGfxColour(214, 223, 255), CGfxColour(181, 203, 222),
                                            CGfxColour(165, 182, 206)};
    static const CGfxColour kConvert[3] = {CGfxColour(222, 251, 214), CGfxColour(198, 227, 198),
                                           CGfxColour(173, 223, 173)};
    for (int i = 0; i < 3; ++i) {
        // The enlarged ground must stay below 150000 places. From 140000, adding 4000 or 8000 is
        // offered, but 12000 would make 152000 and is disabled; reaching exactly 150000 is refused
        // too. The sum is done in 64 bits so that it cannot wrap.
        const bool fits = uint64_t(capacity) + 4000u * uint32_t(i + 1) < 150000u;
        // The tick follows the order in slot 0, whether or not work has begun: kind 1 is an
        // increase, and the stored size is the option's index.
        option(CGroundScreen::kIdFirstCapacityOption + i, 8, standing ? 140 + 36 * i : 168 + 60 * i, kIncrease[i], s->works[0][0] == 1 && s->works[0][1] == i,
               !inProgress && fits);
    }
    // Kind 2 is a conversion. With 9000 standing places the options for 4000 and 8000 are open and
    // the one for 12000 is disabled.
    if (standing)
        for (int j = 0; j < 3; ++j) {
            // The smallest conversion stays on offer: it moves what standing places there are.
            const bool enough = j == 0 || s->standingPlaces >= 4000u * uint32_t(j + 1);
            option(CGroundScreen::kIdFirstConversion + j, 8, 268 + 36 * j, kConvert[j], s->works[0][0] == 2 && s->works[0][1] == j,
                   !inProgress && enough);
        }
}

// Shows four car parks in a two by two grid, each with four level squares, above a line with the
// spaces, price and weeks of one level.
void CImprovementsPage::ShowCarParkSection() {
    CStadium* s = Club() ? Club()->stadium.get() : nullptr;
    if (!s) return;
    const uint8_t* slot = s->works[1];
    // The four car parks share this slot, so work on one of them disables the next level of the
    // other three as well.
    const bool inProgress = slot[2] != 0 && slot[0] != 0;
    // Kind 3 is the first car park, and its price at size 0 stands for a level of any of the four.
    // The stadium's own level also enters into the price.
    const CWorksCost perLevel = GetWorksCostAndWeeks(s->level, 3, 0);
    char price[64], weeks[32], spaces[300];
    CFixedString sp;
    sp.FormatInteger(int32_t(CStadium::kCarsPerParkLevel));
    std::snprintf(spaces, sizeof spaces, "%s", sp.c_str());
    Money(price, perLevel.cost);
    FormatUnsigned(weeks, perLevel.weeks);
    const CGfxColour blue(41, 60, 173);
    struct Label {
        const char* text;
        int x, y, w, h;
        CGfxColour text_, face;
        bool vertical;
        int id;
    } labels[] = {
        {"NORTH-EAST", 1, 129, 13, 89, blue, kWhite, true, 0},
        {"SOUTH-EAST", 1, 226, 13, 89, blue, kWhite, true, 0},
        {"NORTH-WEST", 253, 129, 13, 89, blue, kWhite, true, 0},
        {"SOUTH-WEST", 253, 226, 13, 89, blue, kWhite, true, 0},
        {"PER LEVEL", 95, 324, 88, 11, CGfxColour(57, 81, 99), kWhite, false, 0},
        {"SPACES", 3, 337, 90, 11, blue, kGrey222, false, 0},
        {"PRICE", 95, 337, 86, 11, CGfxColour(173, 0, 0), kGrey222, false, 0},
        {"WEEKS", 183, 337, 82, 11, CGfxColour(82, 109, 0), kGrey222, false, 0},
        {spaces, 3, 349, 90, 11, blue, CGfxColour(206, 223, 247), false, 603},
        {price, 95, 349, 86, 11, CGfxColour(165, 32, 33), CGfxColour(214, 190, 173), false, 604},
        {weeks, 183, 349, 82, 11, CGfxColour(82, 109, 0), CGfxColour(198, 227, 198), false, 605},
    };
    // The names beside the grid are only 13 wide, so they are the ones given the other text
    // layout. A label that cannot be created is skipped and the rest still appear.
    for (const Label& l : labels) {
        CTextWnd* t = MakeIn<CTextWnd>(screen, CGroundScreen::kSectionLayer);
        if (!t->Create(this, Box(l.x, l.y, l.w, l.h), l.text, 0, l.id, l.text_, l.face)) continue;
        t->SetFont("DerIdu8");
        if (l.vertical) t->textLayoutFlags = 1;
    }
    // The remainder of k by 2 picks the column and the quotient the row: car park 3 goes to x 139,
    // y 226.
    for (int k = 0; k < 4; ++k) {
        auto* panel = MakeIn<CCarParkPanel>(screen, CGroundScreen::kSectionLayer);
        panel->page = this;
        panel->index = k;
        if (!panel->Create(this, Box(14 + 125 * (k % 2), 129 + 97 * (k / 2), 114, 89), "", 0, CGroundScreen::kIdFirstCarParkPanel + k,
                           CGfxColour::Inherit(), CGfxColour::Inherit()))
            continue;
        panel->SetFont("DerIdu8");
        panel->plan.LoadImage("recursos\\iconos\\estadio\\parkingtotal.bmp", 0, -1);
        LoadNumbered(panel->part, "recursos\\iconos\\estadio\\parking_", k);
        // Kinds 3 to 6 are car parks 0 to 3, so kind 5 marks the panel with index 2. The flag
        // makes the panel draw the works icon, and is set only while work is under way.
        panel->dataWord = inProgress && slot[0] == k + 3 ? 1 : 0;
        const uint32_t level = s->GetCarParkSize(uint32_t(k));
        for (int l = 0; l < 4; ++l) {
            auto* square = MakeIn<CCarParkLevelButton>(screen, CGroundScreen::kSectionLayer);
            // Levels count from the left. At level 2 the first two squares are filled as built,
            // the third is the one that can be ordered and the fourth is disabled. At level 4 no
            // square is next, so all four are disabled.
            const bool next = uint32_t(l) == level;
            // Only the next square gets the car park's own id; the others get 0. The square is a
            // child of the panel, so its position is relative to it, and the 14 step matches the
            // numbers the panel draws underneath.
            if (!square->Create(panel, Box(57 + 14 * l, 4, 11, 11), "", kStyleToggle, next ? CGroundScreen::kIdFirstCarParkSquare + k : 0,
                                CGfxColour::Inherit(), CGfxColour::Inherit()))
                continue;
            square->dataWord = uint32_t(l) < level ? 1 : 0;
            // An order that has not started still shows as checked, and its square stays enabled.
            if (next && slot[0] == k + 3) square->SetChecked(true);
            if (!next || inProgress) Disable(*square);
        }
    }
}

void CImprovementsPage::ShowFacilitiesSection() { ShowItems(false); }
void CImprovementsPage::ShowServicesSection() { ShowItems(true); }

// Both sections have the same shape: a list of item names, then a box with the chosen item's
// options, price and weeks. Facilities have five items and services four.
void CImprovementsPage::ShowItems(bool services) {
    const int count = services ? 4 : 5;
    for (int i = 0; i < count; ++i) {
        auto* item = MakeIn<CFacilityItemButton>(screen, CGroundScreen::kSectionLayer);
        const char* name = services ? GetServiceName(uint32_t(i)) : GetFacilityName(uint32_t(i));
        if (!item->Create(this, Box(12, 114 + 18 * i, 242, 17), name, kStyleHoverColours, (services ? CGroundScreen::kIdFirstServiceItem : CGroundScreen::kIdFirstFacilityItem) + i, kWhite,
                          kBlack))
            continue;
        item->hitRect = item->GetLocalRect().Intersect(CGfxRect(2, 2, 240, 15));
        item->SetHighlightColour(CGfxColour(214, 158, 0));
        item->SetFont("DerIdu8");
    }
    auto* box = MakeIn<CWorksPriceBox>(screen, CGroundScreen::kSectionLayer);
    box->page = this;
    // The box has to exist before ShowLevelOptions runs, since that method finds it by id and
    // gives up if it is not there. The price and weeks are made empty and filled in through their
    // ids.
    if (box->Create(this, Box(3, 212, 263, 156), "", 0, CGroundScreen::kIdPriceBox, kWhite, CGfxColour::Inherit())) {
        box->SetFont("DerIdu10");
        box->worksPicture.LoadImage("recursos\\iconos\\estadio\\obras.bmp", 0, -1);
        auto* price = MakeIn<CTextWnd>(screen, CGroundScreen::kSectionLayer);
        if (price->Create(box, Box(69, 36, 90, 11), "", kStyleAlignLeft, CGroundScreen::kIdOrderPrice, CGfxColour(165, 32, 33), kGrey222))
            price->SetFont("DerIdu8");
        auto* weeks = MakeIn<CTextWnd>(screen, CGroundScreen::kSectionLayer);
        if (weeks->Create(box, Box(86, 49, 90, 11), "", kStyleAlignLeft, CGroundScreen::kIdOrderWeeks, CGfxColour(82, 109, 0), kGrey222))
            weeks->SetFont("DerIdu8");
    }
    // The section opens on its first item, so the box is never left without a picture and options
    // when it could be created.
    ShowLevelOptions(services ? CGroundScreen::kIdFirstServiceItem : CGroundScreen::kIdFirstFacilityItem);
}

// Fills the price box for one item of either list, identified by its control id. It adds a button
// for each option but removes none, so the options of an item shown earlier must be out of
// kOptionLayer before it is called again. They have a layer apart from the box so that they can be
// replaced without it.
void CImprovementsPage::ShowLevelOptions(int itemId) {
    CStadium* s = Club() ? Club()->stadium.get() : nullptr;
    auto* box = static_cast<CWorksPriceBox*>(FindChildById(CGroundScreen::kIdPriceBox));
    if (!s || !box) return;
    // Telling the lists apart this way needs every service item id to be higher than the facility
    // item ids.
    const bool service = itemId >= CGroundScreen::kIdFirstServiceItem;
    const uint32_t index = uint32_t(service ? itemId - CGroundScreen::kIdFirstServiceItem : itemId - CGroundScreen::kIdFirstFacilityItem);
    // An id below the first facility wraps to a huge unsigned index, so this one test turns away
    // ids on both sides of the range.
    if (index >= (service ? 4u : 5u)) return;
    const uint8_t* slot = s->works[service ? 3 : 2];
    // Facilities are kinds 7 to 11 and services 12 to 15, the same numbers CWorksPage::Draw tests
    // for its rows.
    const uint32_t kind = service ? 12 + index : 7 + index;
    box->dataWord = 0;
    CWorksCost cw{0, 0};
    // Each slot is shared by all the items of its list, so the price is filled in only if the
    // order is for this very item. Otherwise the box shows zero money and 0 weeks.
    const bool ordered = slot[0] == kind;
    if (ordered) cw = GetWorksCostAndWeeks(s->level, slot[0], slot[1]);
    const uint32_t count = service ? GetServiceOptionCount(index) : GetFacilityOptionCount(index);
    const uint32_t current = service ? s->GetServiceLevel(index) : s->GetFacilityLevel(index);
    const bool inProgress = slot[2] != 0 && slot[0] != 0;
    for (uint32_t j = 0; j < count; ++j) {
        auto* o = MakeIn<CLevelOptionButton>(screen, CGroundScreen::kOptionLayer);
        const char* name = service ? GetServiceOptionName(index, j) : GetFacilityOptionName(index, j);
        // Each item has a block of ten ids: option 1 of item 2 is the base plus 21. An item with
        // more than ten options would run into the next item's block.
        const int id = int(service ? CGroundScreen::kIdMedicalOptions + 10 * index + j : CGroundScreen::kIdFloodlightsOptions + 10 * index + j);
        if (!o->Create(box, Box(25, 73 + 18 * int(j), 233, 14), name, kStyleRadioClears | kStyleRadio | kStyleAlignLeft, id, CGfxColour::Inherit(),
                       CGfxColour::Inherit()))
            continue;
        o->SetFont("DerIdu8");
        o->dataWord = j == current ? 1 : 0;
        // Levels are bought one at a time. With option 1 in place only option 2 is enabled, and at
        // the highest option none is. Work on any item in the list disables them all.
        if (j != current + 1 || inProgress) Disable(*o);
        if (ordered && j == slot[1]) {
            o->SetChecked(true);
            // Stored plus one, so that 0 can mean no work on this item. The box uses the number to
            // place its works picture beside the right option.
            if (inProgress) box->dataWord = intptr_t(j + 1);
        }
    }
    // The box borrows the page's picture and does not own it, so the page's pictures have to last
    // as long as the box can draw.
    box->picture = service ? &servicePictures[index] : &facilityPictures[index];
    box->SetText(service ? GetServiceName(index) : GetFacilityName(index));
    box->Redraw(false);
    char price[64], weeks[32];
    Money(price, cw.cost);
    std::snprintf(weeks, sizeof weeks, "%u weeks", unsigned(cw.weeks));
    if (CControlWnd* p = box->FindChildById(CGroundScreen::kIdOrderPrice)) p->SetCaption(price, false);
    if (CControlWnd* w = box->FindChildById(CGroundScreen::kIdOrderWeeks)) w->SetCaption(weeks, false);
}

// Shows what an order would cost; kind 0 stands for no order and gives zero money and weeks. The
// seats and car park sections have no price box, so the box may be absent, but the total is
// refreshed all the same.
void CImprovementsPage::ShowOrderPrice(uint32_t kind, uint32_t size) {
    const CStadium* s = Club() ? Club()->stadium.get() : nullptr;
    CWorksCost cw{0, 0};
    if (kind != 0 && s) cw = GetWorksCostAndWeeks(s->level, kind, size);
    char price[64], weeks[32];
    Money(price, cw.cost);
    std::snprintf(weeks, sizeof weeks, "%u weeks", unsigned(cw.weeks));
    if (CControlWnd* box = FindChildById(CGroundScreen::kIdPriceBox)) {
        if (CControlWnd* p = box->FindChildById(CGroundScreen::kIdOrderPrice)) p->SetCaption(price, false);
        if (CControlWnd* w = box->FindChildById(CGroundScreen::kIdOrderWeeks)) w->SetCaption(weeks, false);
    }
    ShowTotal();
}

void CImprovementsPage::Draw(CDrawContext& dc) {
    dc.FillRectColour(Box(0, 0, 269, 381), kWhite, 256);
    dc.DrawHLine({0, 382}, 269, kBlack);
    dc.FillRectColour(Box(0, 382, 269, 17), kGrey222, 256);
    DrawImage(dc, 18, 1, heading);
    dc.DrawText("IMPROVEMENTS", CGfxRect(42, 14, 211, 39), 256);
    // The heading above is drawn with styled text; the flag is dropped so that the small footer
    // text is plain.
    dc.flags &= ~uint32_t(kStyleStyledText);
    dc.SelectFont("DerIdu8");
    Text(dc, "TOTAL IMPROVEMENTS", CGfxRect(9, 381, 164, 397), kBlack);
}

// The button holds no price of its own: it works out kind and size from its control id and asks
// for the cost on each draw. Without a stadium or a page it draws nothing.
void CCapacityOptionButton::Draw(CDrawContext& dc) {
    const CTeam* club = reinterpret_cast<const CTeam*>(dataWord);
    const CStadium* s = club ? club->stadium.get() : nullptr;
    if (!s || !page) return;
    const int a = Height();
    // Relies on the conversion ids coming after the increase ids. The size is the distance from
    // the first id of the group, and size 2 means 12000 places.
    const uint32_t kind = controlId < CGroundScreen::kIdFirstConversion ? 1 : 2;
    const uint32_t size = uint32_t(kind == 1 ? controlId - CGroundScreen::kIdFirstCapacityOption : controlId - CGroundScreen::kIdFirstConversion);
    const CWorksCost cw = GetWorksCostAndWeeks(s->level, kind, size);
    dc.DrawRectOutline(Box(0, 0, 251, a - 3), kBlack);
    // The colour given to Create as the text colour is used as the panel's fill; the texts set
    // their own.
    dc.FillRectColour(Box(1, 1, 249, a - 5), textColour, 256);
    dc.FillRectColour(Box(4, a - 3, 250, 3), kGrey222, 256);
    dc.FillRectColour(Box(251, 3, 3, a - 6), kGrey222, 256);
    // The layout follows the height, not the compact flag: 33 is small and 46 is not, to match the
    // two heights ShowSeatsSection makes.
    const bool small = a <= 43;
    const int y0 = small ? 8 : 13;
    dc.DrawRectOutline(Box(9, y0, 15, 13), CGfxColour(100, 101, 100));
    dc.DrawRectOutline(Box(8, y0 - 1, 15, 13), kBlack);
    dc.FillRectColour(Box(9, y0, 13, 11), kWhite, 256);

    CFixedString n;
    n.FormatInteger(int32_t(4000 * (size + 1)));
    char places[300], cost[64], weeks[32];
    std::snprintf(places, sizeof places, "%s seats", n.c_str());
    Money(cost, cw.cost);
    std::snprintf(weeks, sizeof weeks, "%u weeks", unsigned(cw.weeks));
    Centred(dc);
    if (!small) {
        // The tall panel gives each text its own line, 14 high for a height of 46. The small one
        // has two lines of 15, with cost and weeks side by side on the second.
        const int t = (a - 3) / 3;
        Text(dc, places, CGfxRect(40, 1, 210, 1 + t), CGfxColour(49, 69, 0));
        Text(dc, cost, CGfxRect(40, 1 + t, 230, 1 + 2 * t), CGfxColour(148, 0, 0));
        Text(dc, weeks, CGfxRect(40, 1 + 2 * t, 210, 1 + 3 * t), CGfxColour(57, 85, 132));
    } else {
        const int h = (a - 3) / 2;
        Text(dc, places, CGfxRect(40, 1, 210, 1 + h), CGfxColour(57, 81, 99));
        Text(dc, cost, CGfxRect(40, 1 + h, 230, 1 + 2 * h), CGfxColour(148, 0, 0));
        Text(dc, weeks, CGfxRect(145, 1 + h, 251, 1 + 2 * h), CGfxColour(49, 69, 0));
    }
    // The ticked option is never dimmed, even though running work disables it too, so the order
    // stands out. The works icon joins the tick only once there are weeks left to run.
    if (IsChecked()) {
        DrawImage(dc, 11, small ? 10 : 15, page->tick);
        if (s->works[0][2] != 0) {
            if (small) DrawSpriteAt(dc, 216, 4, page->smallWorksIcon, 48, 255);
            else DrawSpriteAt(dc, 210, 5, page->worksIcon, 32, 255);
        }
    } else if (!IsEnabled()) {
        dc.FillRectColour(GetLocalRect(), kWhite, 128);
    }
}

void CCarParkPanel::Draw(CDrawContext& dc) {
    dc.DrawFrame(GetLocalRect(), 2, CGfxColour(132, 130, 132));
    dc.FillRectColour(GetLocalRect().Deflate(2), kWhite, 256);
    Centred(dc);
    dc.DrawText("Level", CGfxRect(2, 2, 59, 15), 256);
    static const char* const kNumbers[4] = {"1", "2", "3", "4"};
    for (int l = 0; l < 4; ++l) dc.DrawText(kNumbers[l], Box(57 + 14 * l, 15, 11, 11), 256);
    DrawImage(dc, 5, 24, plan);
    // The offsets lay each car park's picture over its own quarter of the plan, whose corner is at
    // 5, 24. The mask keeps the index inside the table.
    static const CGfxPoint kPartAt[4] = {{5, 24}, {36, 24}, {5, 58}, {36, 58}};
    DrawImage(dc, kPartAt[index & 3].x, kPartAt[index & 3].y, part);
    // The icon belongs to the page, so the panel needs its page pointer as well as the flag.
    if (dataWord && page) DrawSpriteAt(dc, 65, 29, page->worksIcon, 32, 255);
}

void CCarParkLevelButton::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.DrawRectOutline(r, kBlack);
    dc.DrawRectOutline(r.Deflate(1), kWhite);
    // A built level wins over a checked one: blue is built, red is ordered and white is neither.
    const CGfxColour inside = dataWord ? CGfxColour(57, 85, 132) : IsChecked() ? CGfxColour(214, 0, 0) : kWhite;
    dc.FillRectColour(r.Deflate(2), inside, 256);
}

void CFacilityItemButton::Draw(CDrawContext& dc) {
    dc.FillRectColour(hitRect, faceColour, 256);
    Centred(dc);
    dc.SetTextColour(textColour);
    if (dc.flags & kStyleStyledText) dc.DrawTextStyled(Caption(), hitRect, 256, true);
    else dc.DrawTextPlain(Caption(), hitRect, 256);
    // The frame is always drawn, in white when the mouse is elsewhere, so hovering changes its
    // colour and not the item's size.
    dc.DrawFrame(GetLocalRect(), 2, (state & kStateHover) ? hoverFaceColour : kWhite);
}

void CWorksPriceBox::Draw(CDrawContext& dc) {
    dc.DrawRectOutline(GetLocalRect(), kBlack);
    dc.DrawHLine({1, 29}, 261, kBlack);
    dc.DrawRectOutline(Box(1, 1, 261, 28), kGrey222);
    dc.DrawVLine({42, 2}, 26, kGrey222);
    dc.FillRectColour(Box(1, 30, 261, 125), kGrey222, 256);
    dc.FillRectColour(Box(43, 2, 218, 26), CGfxColour(82, 101, 123), 256);
    // The item's name is drawn before the flags change below, because the price and weeks captions
    // need left-aligned plain text and the name keeps the box's own style.
    dc.DrawText(Caption(), Box(43, 2, 218, 26), 256);
    dc.flags = (dc.flags & ~uint32_t(kStyleStyledText | kStyleAlignRight)) | kStyleAlignLeft;
    dc.SelectFont("DerIdu8");
    Text(dc, "PRICE:", CGfxRect(10, 36, 70, 47), kBlack);
    Text(dc, "WEEKS:", CGfxRect(10, 49, 86, 60), kBlack);
    if (picture) DrawImage(dc, 2, 2, *picture);
    // Keeps the works picture level with its option. Option 2 stores 3, which gives y 106, just
    // above its button at y 109.
    if (dataWord) DrawSpriteAt(dc, 4, 18 * int(dataWord) + 52, worksPicture, 64, 255);
}

void CLevelOptionButton::Draw(CDrawContext& dc) {
    dc.FillWithColour(kGrey222);
    dc.DrawRectOutline(Box(0, 1, 11, 11), kBlack);
    dc.DrawRectOutline(Box(1, 2, 9, 9), kWhite);
    // Four looks share the square: black with a blue bar for the option in place, red for the one
    // ordered, white for one that can be ordered and grey for the rest.
    CGfxColour text = kBlack;
    if (dataWord) {
        dc.FillRectColour(Box(2, 3, 7, 7), kBlack, 256);
        dc.FillRectColour(Box(15, 0, 218, 14), CGfxColour(57, 85, 132), 256);
        text = kWhite;
    } else {
        const CGfxColour square = IsChecked() ? CGfxColour(214, 0, 0) : IsEnabled() ? kWhite : CGfxColour(128, 128, 128);
        dc.FillRectColour(Box(2, 3, 7, 7), square, 256);
    }
    Text(dc, Caption(), CGfxRect(18, 0, 233, 14), text);
}

// ---------------------------------------------------------------------------
// MATCH DAY

int CMatchDayPage::Open(CGroundScreen* owner, CTeam* club) {
    // The club must not be null, as its prices and stadium are read directly below. The stadium
    // itself may be missing.
    if (!Create(owner, Box(12, 69, 269, 396), "", kStyleAlignLeft | kStyleStyledText, 0, kPageText, CGfxColour::Inherit())) return 0;
    SetFont("Deridu14");
    dataWord = reinterpret_cast<intptr_t>(club);
    ball.LoadImage("recursos\\iconos\\estadio\\balon.bmp", 0, -1);
    entrance.LoadImage("recursos\\iconos\\estadio\\entrada.bmp", 0, -1);
    leftArrow.LoadImage("recursos\\iconos\\estadio\\flechal.bmp", 0, -1);
    rightArrow.LoadImage("recursos\\iconos\\estadio\\flechar.bmp", 0, -1);
    const CGfxColour ticketFace(123, 142, 165), boardFace(165, 190, 41);
    struct Arrow {
        CButtonWnd* button;
        int id, x, y;
        CGfxColour face;
        CSurface* image;
    } arrows[] = {
        {&ticketDown, CGroundScreen::kIdTicketPriceDown, 89, 168, ticketFace, &leftArrow},
        {&boardDown, CGroundScreen::kIdBoardPriceDown, 46, 265, boardFace, &leftArrow},
        {&ticketUp, CGroundScreen::kIdTicketPriceUp, 208, 168, ticketFace, &rightArrow},
        {&boardUp, CGroundScreen::kIdBoardPriceUp, 197, 265, boardFace, &rightArrow},
    };
    // Each price has an arrow on either side, left to lower it and right to raise it. The arrows
    // share the page's two images, so those must be loaded first.
    for (const Arrow& a : arrows) {
        a.button->Create(this, Box(a.x, a.y, 17, 14), "", 0, a.id, kBlack, a.face);
        a.button->SetStateImage(a.image, 0, 0, 50, 0);
        a.button->stateLevels[3] = 128;
    }
    char text[64];
    ticketPrice.Create(this, Box(106, 168, 102, 14), Money(text, club->ticketPrice), kStyleTransparent, 0, kBlack,
                       CGfxColour::Inherit());
    ticketPrice.SetFont("Deridu10");
    boardPrice.Create(this, Box(63, 265, 134, 14), Money(text, club->sponsorBoardPrice), 0, 0, kBlack, boardFace);
    boardPrice.SetFont("Deridu10");
    acceptButton.Create(this, Box(76, 354, 106, 23), "ACCEPT", 0, CGroundScreen::kIdAcceptBoards, CGfxColour(255, 233, 0), kButtonFace);
    // Three cases. Once the boards are sold for the season, their price is blanked, its arrows are
    // disabled and the accept button goes. With no offer only the button goes, and the price can
    // still be set. With an offer open everything stays.
    const CStadium* s = club->stadium.get();
    if (s && s->boardsSold) {
        boardPrice.SetCaption("", false);
        boardPrice.Enable(false, true);
        boardDown.Enable(false, true);
        boardUp.Enable(false, true);
        acceptButton.Destroy();
    } else if (!s || s->boardOffer == 0) {
        acceptButton.Destroy();
    }
    return 1;
}

void CMatchDayPage::Draw(CDrawContext& dc) {
    const CTeam* club = Club();
    dc.FillWithColour(kWhite);
    dc.FillRectColour(Box(9, 57, 251, 19), kBlack, 256);
    dc.FillRectColour(Box(9, 218, 251, 19), kBlack, 256);
    dc.FillRectColour(Box(45, 264, 170, 16), CGfxColour(165, 190, 41), 256);
    DrawImage(dc, 4, 7, ball);
    DrawImage(dc, 6, 84, entrance);
    dc.DrawText("MATCH DAY", CGfxRect(42, 14, 211, 39), 256);
    dc.SelectFont("DerIdu10");
    Text(dc, "PRICE", CGfxRect(17, 166, 89, 184), CGfxColour(255, 233, 0));
    // From here the captions are centred in their boxes; the price label above was the last one
    // aligned left.
    dc.flags &= ~uint32_t(kStyleAlignLeft);
    Text(dc, "PRICE OF BOARD", CGfxRect(45, 246, 215, 266), CGfxColour(214, 60, 0));
    Text(dc, "TICKET PRICE", CGfxRect(9, 57, 260, 76), kWhite);
    Text(dc, "SPONSOR BOARDS", CGfxRect(9, 218, 260, 237), kWhite);
    dc.flags &= ~uint32_t(kStyleStyledText);
    dc.SetTextColour(kBlack);
    if (g_currentMatch) {
        // The home side comes first, above the short line drawn at y 138, and the away side below
        // it. A team without a handle or name leaves its line empty.
        for (int side = 0; side < 2; ++side) {
            CTeamHandle* h = g_world.GetTeamHandle(side ? g_currentMatch->awayTeamId : g_currentMatch->homeTeamId);
            const char* name = h ? h->GetName() : nullptr;
            dc.DrawTextPlain(name ? name : "", CGfxRect(11, side ? 140 : 122, 222, side ? 154 : 136), 256);
        }
    }
    dc.SelectFont("DerIdu8");
    Text(dc, club && club->name ? club->name : "", CGfxRect(30, 85, 227, 96), CGfxColour(57, 81, 99));
    char competition[64] = "";
    if (g_currentCompetition) g_currentCompetition->GetName(competition, sizeof competition);
    Text(dc, competition, CGfxRect(30, 98, 227, 109), CGfxColour(99, 121, 140));
    const CStadium* s = club ? club->stadium.get() : nullptr;
    // The same test that keeps the accept button in Open, so the offer's text and the button
    // belong together.
    if (s && !s->boardsSold && s->boardOffer) {
        char offer[64];
        // The offer is held in millions: 2 is shown as the money text for 2000000.
        Money(offer, double(s->boardOffer) * 1000000.0);
        Text(dc, offer, CGfxRect(0, 332, 269, 349), CGfxColour(41, 60, 173));
        dc.SelectFont("euro8");
        Text(dc, "You have an offer to sell\nall the sponsor boards\nfor the whole of the season for:",
             CGfxRect(0, 290, 269, 335), kBlack);
    }
    dc.DrawHLine({90, 138}, 53, kBlack);
}

// ---------------------------------------------------------------------------
// WORKS

int CWorksPage::Open(CGroundScreen* owner, CTeam* club) {
    if (!Create(owner, Box(12, 69, 269, 396), "", kStyleAlignLeft | kStyleStyledText, 0, kPageText, CGfxColour::Inherit())) return 0;
    SetFont("Deridu14");
    // Unlike the other two pages, this one keeps the stadium in its data word, not the club. It
    // may be null, but the club may not.
    dataWord = reinterpret_cast<intptr_t>(club->stadium.get());
    worksIcon.LoadImage("recursos\\iconos\\estadio\\Enobras.bmp", 0, -1);
    smallWorksIcon.LoadImage("recursos\\iconos\\estadio\\EnobrasMini.bmp", 0, -1);
    seats.LoadImage("recursos\\iconos\\estadio\\gradas.bmp", 0, -1);
    carPark.LoadImage("recursos\\iconos\\estadio\\parking.bmp", 0, -1);
    facilities.LoadImage("recursos\\iconos\\estadio\\equipam.bmp", 0, -1);
    services.LoadImage("recursos\\iconos\\estadio\\extras.bmp", 0, -1);
    return 1;
}

void CWorksPage::Draw(CDrawContext& dc) {
    const CStadium* s = Stadium();
    dc.FillRectColour(Box(0, 0, 269, 381), kWhite, 256);
    dc.DrawHLine({0, 382}, 269, kBlack);
    dc.FillRectColour(Box(0, 382, 269, 17), kGrey222, 256);
    // One black title bar for each section. The heights are repeated in the section texts and the
    // headings table, so a section has to be moved in all of them, along with its rows.
    for (const int y : {46, 96, 146, 276}) dc.FillRectColour(Box(5, y, 127, 19), kBlack, 256);
    DrawSpriteAt(dc, 35, 6, worksIcon, 32, 255);
    DrawImage(dc, 6, 47, seats);
    DrawImage(dc, 6, 97, carPark);
    DrawImage(dc, 6, 147, facilities);
    DrawImage(dc, 6, 277, services);
    dc.DrawText("WORK IN", CGfxRect(73, 4, 208, 24), 256);
    dc.DrawText("PROGRESS", CGfxRect(73, 20, 208, 40), 256);
    dc.flags &= ~uint32_t(kStyleStyledText);
    dc.SelectFont("DerIdu8");
    Text(dc, "SEATS", CGfxRect(26, 46, 131, 65), kWhite);
    Text(dc, "CAR PARK", CGfxRect(26, 96, 131, 115), kWhite);
    Text(dc, "FACILITIES", CGfxRect(26, 146, 131, 165), kWhite);
    Text(dc, "SERVICES", CGfxRect(26, 276, 131, 295), kWhite);
    Text(dc, "TOTAL IMPROVEMENTS", CGfxRect(9, 381, 164, 397), kBlack);
    dc.flags &= ~uint32_t(kStyleAlignLeft);
    struct Heading {
        int y;
        CGfxColour colour;
    } headings[] = {{46, CGfxColour(57, 60, 99)}, {96, CGfxColour(0, 0, 132)}, {146, CGfxColour(57, 89, 0)},
                    {276, CGfxColour(82, 0, 0)}};
    for (const Heading& h : headings) {
        Text(dc, "TO BE PAID", CGfxRect(132, h.y, 220, h.y + 19), h.colour);
        Text(dc, "WEEK", CGfxRect(221, h.y, 264, h.y + 19), h.colour);
    }
    // Without a stadium the page keeps its titles and headings but has no rows and no total.
    if (!s) return;
    const CGfxColour grey(132, 130, 132);
    // One row: its slot, whether it is in progress, its fill and section colour and label.
    auto row = [&](int y, int slot, bool inProgress, CGfxColour fill, CGfxColour colour, const char* label) {
        const CGfxColour lines = inProgress ? kBlack : grey;
        // Only a row under way gets a fill, the icon and its figures. An idle one is just a grey
        // grid, with its label in grey if it has one.
        if (inProgress) {
            dc.FillRectColour(Box(6, y, 258, 17), fill, 256);
            DrawSpriteAt(dc, 6, y + 2, smallWorksIcon, 48, 255);
            char paid[64], weeks[32];
            // What is still to be paid is the weekly cost times the weeks left: 50000 a week with
            // 6 weeks to go gives 300000. The product is taken as a double so that a large sum
            // cannot overflow an integer.
            Money(paid, double(s->GetWorksWeeklyCost(uint32_t(slot))) * s->works[slot][2]);
            FormatUnsigned(weeks, s->works[slot][2]);
            Centred(dc);
            Text(dc, paid, CGfxRect(132, y, 220, y + 17), colour);
            Text(dc, weeks, CGfxRect(221, y, 264, y + 17), colour);
        }
        dc.DrawRectOutline(CGfxRect(5, y - 1, 265, y + 18), lines);
        for (const int x : {23, 131, 220}) dc.DrawVLine({x, y}, 17, lines);
        if (label) {
            // Left alignment is set for the label alone and taken off again, so the figures of the
            // next row stay centred.
            dc.flags |= kStyleAlignLeft;
            Text(dc, label, CGfxRect(26, y, 133, y + 17), inProgress ? colour : grey);
            dc.flags &= ~uint32_t(kStyleAlignLeft);
        }
    };
    char places[300] = "";
    // Increases and conversions share this row and read alike: a stored size of 1 gives 8000 seats
    // in both cases. When idle, the row has no label.
    const bool capacity = s->works[0][2] != 0;
    if (capacity) {
        CFixedString n;
        n.FormatInteger(int32_t(4000u * (uint32_t(s->works[0][1]) + 1)));
        std::snprintf(places, sizeof places, "%s seats", n.c_str());
    }
    row(67, 0, capacity, CGfxColour(206, 203, 247), CGfxColour(57, 60, 99), capacity ? places : nullptr);
    char spaces[300] = "";
    const bool park = s->works[1][2] != 0;
    if (park) {
        CFixedString n;
        n.FormatInteger(int32_t(CStadium::kCarsPerParkLevel));
        std::snprintf(spaces, sizeof spaces, "%s spaces", n.c_str());
    }
    row(117, 1, park, CGfxColour(206, 223, 247), CGfxColour(0, 0, 132), park ? spaces : nullptr);
    // Facilities always show all five rows, but they share one slot, so at most one is under way.
    // Kind 9 lights the third row, at y 207.
    for (int i = 0; i < 5; ++i)
        row(167 + 20 * i, 2, s->works[2][2] != 0 && s->works[2][0] == 7 + i, CGfxColour(198, 227, 198),
            CGfxColour(57, 89, 0), GetFacilityShortName(uint32_t(i)));
    // The same scheme for the services, with kinds 12 to 15 and rows from y 297.
    for (int i = 0; i < 4; ++i)
        row(297 + 20 * i, 3, s->works[3][2] != 0 && s->works[3][0] == 12 + i, CGfxColour(255, 255, 173),
            CGfxColour(132, 0, 0), GetServiceShortName(uint32_t(i)));
    // The total goes in the same place, and aligned the same way, as the total label of the
    // improvements page.
    dc.flags = (dc.flags & ~uint32_t(kStyleAlignLeft)) | kStyleAlignRight;
    char total[64];
    Text(dc, Money(total, WorksTotal(*s)), Box(160, 382, 91, 14), CGfxColour(173, 0, 0));
}
