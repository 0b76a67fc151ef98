#pragma once
// The ground screen's three pages: IMPROVE with its SEATS, CAR PARK,
// FACILITIES and SERVICES sections, MATCH DAY with the ticket and board
// prices and the boards offer, and WORKS with the works in progress.
#include <cstdint>

#include "toolkit/buttons.h"
#include "toolkit/widgets.h"

class CTeam;
class CGroundScreen;
struct CStadium;

class CImprovementsPage : public CControlWnd {
public:
    int Open(CGroundScreen* screen, CTeam* club);
    void Draw(CDrawContext& dc) override;
    CTeam* Club() const { return reinterpret_cast<CTeam*>(dataWord); }

    void ShowSeatsSection();
    void ShowCarParkSection();
    void ShowFacilitiesSection();
    void ShowServicesSection();
    // Item 350..354 (facilities) or 360..363 (services).
    void ShowLevelOptions(int itemId);
    void ShowOrderPrice(uint32_t kind, uint32_t size);
    void ShowTotal();

    CGroundScreen* screen = nullptr;
    CSurface heading, worksIcon, smallWorksIcon, tick;
    CSurface facilityPictures[5];
    CSurface servicePictures[4];
    CButtonWnd seatsButton, carParkButton, facilitiesButton, servicesButton;
    CTextWnd sectionTitle;
    CTextWnd totalLabel;

private:
    void ShowItems(bool services);
};

// One option of the SEATS section: kind 1 (ids 400..402) or 2 (405..407).
class CCapacityOptionButton : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CImprovementsPage* page = nullptr;
    bool compact = true;
};

// One car park; the data word is 1 while works on it are in progress.
class CCarParkPanel : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    CImprovementsPage* page = nullptr;
    CSurface plan, part;
    int index = 0;
};

// A level square of a car park; the data word is 1 for a built level.
class CCarParkLevelButton : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CFacilityItemButton : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// The price box (700); the data word is n + 1 while works for level n of
// the item shown are in progress, else 0.
class CWorksPriceBox : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    CImprovementsPage* page = nullptr;
    CSurface* picture = nullptr;
    CSurface worksPicture;
};

// One level of a facility or service; the data word is 1 for the level
// installed.
class CLevelOptionButton : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CMatchDayPage : public CControlWnd {
public:
    int Open(CGroundScreen* screen, CTeam* club);
    void Draw(CDrawContext& dc) override;
    CTeam* Club() const { return reinterpret_cast<CTeam*>(dataWord); }
    // The boards were sold: no board price, no arrows, no ACCEPT.
    void ShowBoardsSold();

    CSurface ball, entrance, leftArrow, rightArrow;
    CButtonWnd ticketDown, boardDown, ticketUp, boardUp;
    CTextWnd ticketPrice, boardPrice;
    CGradientButtonWnd acceptButton;
};

class CWorksPage : public CControlWnd {
public:
    int Open(CGroundScreen* screen, CTeam* club);
    void Draw(CDrawContext& dc) override;
    CStadium* Stadium() const { return reinterpret_cast<CStadium*>(dataWord); }

    CSurface worksIcon, smallWorksIcon, seats, carPark, facilities, services;
};
