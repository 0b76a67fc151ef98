#pragma once
// The preseason screen's calendar sheet (one friendly date) and friendly
// slot (the rival and the ground of one date).
#include <cstdint>

#include "frame/date.h"
#include "toolkit/control.h"

class CCalendarSheetWnd : public CControlWnd {
public:
    CCalendarSheetWnd() { date = CDate(0, 0, 0); }
    void Draw(CDrawContext& dc) override;
    CDate date;
};

class CFriendlySlotWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    bool IsBooked() const { return opponentId != 0 && venueId != 0; }

    int32_t slotNumber = -1;
    int32_t current = 0;
    uint16_t opponentId = 0;
    uint16_t venueId = 0;
};
