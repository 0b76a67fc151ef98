#pragma once
// The fines pop-up the manager menu shows at the start of a turn: one row
// per facility fine the club paid on a match day, each named with its
// amount. Opening it clears the pending fines, so each is told once.
#include <cstdint>

#include "toolkit/buttons.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

class CTeam;

class CFinesPopup : public CScreenWnd {
public:
    ~CFinesPopup() override;
    // 0 when the pop-up cannot be made (the fines stay for the next turn).
    int Open(CControlWnd* parent, CTeam* club);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnOk(CControlWnd*) { EndModal(1); }
    void AddFineRow(int y, uint32_t amount, const char* picture, const char* format);

    CSurface background;
    CTextWnd picture;
    CTextButtonWnd okButton;
    // The rows' pictures and messages, in the order added.
    int rows = 0;
};

// The message of a fine: the format's "%s" becomes the amount as money.
void FormatFineMessage(char* out, size_t size, const char* format, uint32_t amount);

// Shows the pop-up for the club modally; its answer, or 0 when it could not open.
int RunFinesPopup(CControlWnd* parent, CTeam* club);
