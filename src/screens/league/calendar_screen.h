#pragma once
// The calendar screen (922): two month pages of a club's match days
// coloured by competition, the legend, the TODAY and NEXT panels and the
// "MATCH ON DATE" pop-up of a clicked day.
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/date.h"
#include "match/match_record.h"
#include "screens/common/competition_controls.h"
#include "screens/common/labels.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CMatch;
class CCalendarScreen;

// The walk of two month pages: 2 pages x 5 rows x 7 columns (Sunday first)
// for the left page's month M and M + 1; days of M that need a sixth row
// stand in the right page's first row. Empty dates where no day falls.
void CalendarMonthGrid(const CDate& month, CDate grid[2][5][7]);
// The first and last month the left page can show; false when no
// competition has a date.
bool CalendarSeasonRange(CDate& firstMonth, CDate& lastMonth);
// The colour of a day of the club: face and text; true on a match day.
bool CalendarDayColours(const CDate& date, int teamId, CGfxColour& face, CGfxColour& text);

// The pop-up's caption (dark) and button (light) colours from a day's face.
void MatchDayPopupColours(CGfxColour c, CGfxColour& dark, CGfxColour& light);

// A competition's look on the match panels.
struct CCalendarScheme {
    const char* icon;
    CGfxColour band, groupFace, groupText, roundFace, roundText, dateFace, monthText;
};
// Null for the season honours and ids outside the registry.
const CCalendarScheme* CalendarScheme(int competition);

// One of the club's next match days.
struct CNextMatchEntry {
    CDate date;
    CMatch* match = nullptr;
    int competition = 0;
};
// The club's four earliest match days after today, ties in competition
// order; a tie not yet drawn gets a placeholder, which `placeholders` owns.
std::vector<CNextMatchEntry> FindNextMatches(int teamId, const CDate& today,
                                             std::vector<std::unique_ptr<CMatch>>& placeholders);

class CCalendarDayButton : public CButtonWnd {
public:
    using CButtonWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style, int id,
                CGfxColour face, CGfxColour outline, CGfxColour hoverFrame, CGfxColour text, CGfxColour frame);
    void OnMouseEnter(int x, int y, uint32_t flags) override;
    void Draw(CDrawContext& dc) override;

    CDate date;
    uint16_t teamId = 0;
    CGfxColour face, outline, frame, hoverFrame;
    bool hasFrame = false;
    CCalendarScreen* owner = nullptr;
};

// The day name over the day number and month of a NEXT row.
class CDateCaptionWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, const CDate* date, CGfxColour dayName, CGfxColour dayNumber,
                CGfxColour month, CGfxColour face);
    void Draw(CDrawContext& dc) override;

    CGfxColour dayNameColour, dayNumberColour, monthColour, face;
    CDate date;
};

// Vertical caption of the TODAY and NEXT tabs.
class CCalendarTabWnd : public CTextWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// The two lines, flags and crests a match shows in TODAY and the pop-up.
struct CMatchLines {
    // First: the icon controls show it until they are gone.
    CSurface icon;
    CControlWnd line1, line2;
    CTextWnd dash, homeName, awayName, groupLabel, roundLabel;
    CControlWnd leftIcon, rightIcon, homeFlag, awayFlag, homeCrest, awayCrest;
    // Builds them in `box` for the match of the competition on the date;
    // `popup` shows "???" and leaves out the flag and crest of a missing club.
    bool Build(CControlWnd* box, int competition, const CMatch& match, const char* round, int teamId, bool popup,
               bool preseasonPopupIcon);
};

struct CNextMatchRow {
    CControlWnd iconBox, band, dateBox;
    CTextWnd dash, homeName, awayName, roundLabel, groupLabel;
    CControlWnd homeCrestBox, awayCrestBox, homeCrest, awayCrest;
    CDateCaptionWnd dateCaption;
};

class CMatchDayPopup : public CScreenWnd {
public:
    using CScreenWnd::Create;
    int Open(CCalendarScreen* parent, int16_t teamId, const CDate& date, CGfxColour colour);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnOk(CControlWnd*);

    // The match of the first competition that has one for the club on the day.
    CMatchLines lines;
    int competition = -1;
    CTextWnd captionLabel;
    CTextButtonWnd okButton;
    CMatch placeholder;  // a tie not drawn yet: the club at home, no opponent
    CGfxColour dark, light;
};

class CCalendarScreen : public CGameScreen {
public:
    static constexpr int kId = 922;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    const CEventMap* GetEventMap() const override;
    void ShowMonths(const CDate& month);
    int BuildMatchPanels();
    void OnReturn(CControlWnd*);
    void OnResults(CControlWnd*);
    void OnTables(CControlWnd*);
    void OnLeft(CControlWnd*);
    void OnRight(CControlWnd*);
    void OnDay(CControlWnd*);
    // The day button of a date on the pages; null when none stands there.
    CCalendarDayButton* DayButton(const CDate& date);

    CTextWnd legendLabels[10];
    CCalendarDayButton legendSwatches[10];
    CControlWnd pages[2], rings[2];
    CTextWnd monthTitles[2];
    CTextWnd weekdays[14];
    CDate grid[2][5][7];
    CCalendarDayButton days[70];
    CCalendarTabWnd todayTab, nextTab;
    CButtonWnd leftArrow, rightArrow;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CTextButtonWnd resultsButton, tablesButton;
    CReturnButtonWnd returnButton;
    CDateLabelWnd dateLabel;
    CDate firstMonth, lastMonth, shownMonth;
    CFramedBoxWnd todayPanel, nextPanel;
    CMatchLines today;
    CMatch todayPlaceholder;
    CNextMatchRow nextRows[4];
    std::vector<CNextMatchEntry> next;
    std::vector<std::unique_ptr<CMatch>> placeholders;
    CDropShadowWnd shadows[8];
    CDropShadowWnd legendShadows[20];
    CControlWnd* parentWindow = nullptr;
    uint16_t teamId = 0;
    // Clicks on days that opened their pop-up (for the tests).
    int popupsShown = 0;
};
