#pragma once
// The ground screen (931): the stadium's picture, which grows with its
// capacity, the info panel (capacity, car park, pitch) and one of three
// pages on the left: MATCH DAY (ticket and board prices), IMPROVE (new
// works) and WORKS (works in progress). Orders go into the stadium's works
// slots at once; the week's update starts them.
#include <cstdint>

#include "screens/common/labels.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CTeam;
struct CStadium;
class CImprovementsPage;
class CMatchDayPage;
class CWorksPage;

// Facility and service names, long and short; out of range gives "".
const char* GetFacilityName(uint32_t facility);
const char* GetFacilityShortName(uint32_t facility);
const char* GetServiceName(uint32_t service);
const char* GetServiceShortName(uint32_t service);
// The stadium picture's number for a capacity: 0..11.
uint32_t GetStadiumPictureNumber(uint32_t capacity);
// The message RETURN shows for the works kinds remembered at opening and
// those now; null when nothing changed.
const char* GetWorksStartMessage(const uint8_t before[4], const uint8_t now[4], int32_t weekOfSeason);
// The pitch's state as the info panel names it; "" for a value it does not know.
const char* GetPitchStateName(uint32_t state);

// The club record is in the data word.
class CGroundInfoPanel : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CGroundScreen : public CGameScreen {
public:
    static constexpr int kId = 931;
    enum : int { kPageLayer = 1, kSectionLayer = 2, kOptionLayer = 3 };
    // Control ids of the screen and its pages: each facility and service
    // has ten level options from its first id on.
    enum : int {
        kIdReturn = 900, kIdImprove = 100, kIdWorks = 101, kIdMatchDay = 102,
        kIdTicketPriceDown = 200, kIdBoardPriceDown = 201, kIdTicketPriceUp = 202, kIdBoardPriceUp = 203,
        kIdAcceptBoards = 204,
        kIdSeats = 300, kIdCarPark = 301, kIdFacilities = 302, kIdServices = 303,
        kIdFirstFacilityItem = 350, kIdFirstServiceItem = 360, kIdLastItem = 369,
        kIdFirstCapacityOption = 400, kIdFirstConversion = 405, kIdFirstCarParkSquare = 410,
        kIdFloodlightsOptions = 420, kIdHeatingOptions = 430, kIdChangingRoomsOptions = 440,
        kIdScoreBoardOptions = 450, kIdAccessOptions = 460, kIdMedicalOptions = 470, kIdClubShopOptions = 480,
        kIdCafesOptions = 490, kIdToiletsOptions = 500,
        kIdFirstCarParkPanel = 550, kIdPriceBox = 700, kIdOrderPrice = 750, kIdOrderWeeks = 751,
    };

    ~CGroundScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    void ShowImprovementsPage();
    void ShowWorksPage();
    void ShowMatchDayPage();

    // Handlers.
    void OnReturn(CControlWnd*);
    void OnImprove(CControlWnd*);
    void OnWorks(CControlWnd*);
    void OnMatchDay(CControlWnd*);
    void OnTicketPriceDown(CControlWnd*);
    void OnTicketPriceUp(CControlWnd*);
    void OnBoardPriceDown(CControlWnd*);
    void OnBoardPriceUp(CControlWnd*);
    void OnAcceptBoardsOffer(CControlWnd*);
    void OnSeatsSection(CControlWnd*);
    void OnCarParkSection(CControlWnd*);
    void OnFacilitiesSection(CControlWnd*);
    void OnServicesSection(CControlWnd*);
    void OnCapacityOption(CControlWnd*);
    void OnCarParkLevel(CControlWnd*);
    void OnFacilityItem(CControlWnd*);
    void OnFloodlightsOption(CControlWnd* c) { OnLevelOption(c, 7, kIdFloodlightsOptions); }
    void OnHeatingOption(CControlWnd* c) { OnLevelOption(c, 8, kIdHeatingOptions); }
    void OnChangingRoomsOption(CControlWnd* c) { OnLevelOption(c, 9, kIdChangingRoomsOptions); }
    void OnScoreBoardOption(CControlWnd* c) { OnLevelOption(c, 10, kIdScoreBoardOptions); }
    void OnAccessOption(CControlWnd* c) { OnLevelOption(c, 11, kIdAccessOptions); }
    void OnMedicalOption(CControlWnd* c) { OnLevelOption(c, 12, kIdMedicalOptions); }
    void OnClubShopOption(CControlWnd* c) { OnLevelOption(c, 13, kIdClubShopOptions); }
    void OnCafesOption(CControlWnd* c) { OnLevelOption(c, 14, kIdCafesOptions); }
    void OnToiletsOption(CControlWnd* c) { OnLevelOption(c, 15, kIdToiletsOptions); }

    CSurface stadiumPicture;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CReturnButtonWnd returnButton;
    CIconButtonWnd matchDayButton, improveButton, worksButton;
    CGroundInfoPanel infoPanel;
    CStadium* stadium = nullptr;
    uint8_t kindsAtOpen[4] = {};
    uint32_t pictureNumber = 0;
    CImprovementsPage* improvementsPage = nullptr;
    CMatchDayPage* matchDayPage = nullptr;
    CWorksPage* worksPage = nullptr;

private:
    void ClearPages();
    void OnLevelOption(CControlWnd* option, uint32_t kind, int firstId);
    void ShowTotal();
};
