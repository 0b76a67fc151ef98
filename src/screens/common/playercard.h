#pragma once
// The player card: the pop-up every list of players opens for one of them.
// The base draws the frame, the name strip and the photo; the two data
// panels show personal data and attributes; the read-only variants add the
// contract and an OK button.
#include <cstddef>
#include <cstdint>

#include "screens/common/contractpanels.h"
#include "toolkit/screen.h"
#include "toolkit/surface.h"
#include "toolkit/widgets.h"

class CPlayer;
class CTeam;

// Personal data, club and status of the player in its data word.
class CStatusPanel : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* dialog, const CGfxRect& rect, CPlayer* player);
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }

    CSurface roleIcon;
    CSurface insuranceIcon;
    bool iconsLoaded = false;
};

// The bars, the rating and the six skills as stars.
class CAttributesPanel : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* dialog, const CGfxRect& rect, CPlayer* player);
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }

    CSurface fullStar;
    CSurface halfStar;
    CSurface fullMask;
    CSurface halfMask;
    bool starsLoaded = false;
};

// The card's OK button, on every variant that has one.
enum : int { kIdCardOk = 900 };

// The dialog base every card variant builds on.
class CPlayerCardDlg : public CScreenWnd {
public:
    ~CPlayerCardDlg() override;
    using CScreenWnd::Create;
    // 0 when the player or the club is missing or the window cannot be made.
    virtual int Open(CControlWnd* parent, CPlayer* player, CTeam* club);
    // The read-only card without a contract, for the opponent's squad.
    int OpenCompact(CControlWnd* parent, CPlayer* player, CTeam* club);
    void AddInfoIcon();
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnOk(CControlWnd* control);

    // The banner's caption for the player's transfer-listed flag.
    void UpdateBanner();
    void CreateStatusPanels(const CGfxRect& status, const CGfxRect& attributes);
    void DestroyStatusPanels();

    CTeam* club = nullptr;
    CPlayer* player = nullptr;
    CSurface* photo = nullptr;
    CSurface gradient;
    CTextButtonWnd okButton;
    CTextWnd infoIcon;
    CTextWnd banner;
    CAttributesPanel attributesPanel;
    CStatusPanel statusPanel;
    // Where the status panels stand while shown (they come back after editing).
    CGfxRect statusRect;
    CGfxRect attributesRect;
};

// "PLAYER\nINFORMATION": the card the list screens open.
class CPlayerInfoDlg : public CPlayerCardDlg {
public:
    int Open(CControlWnd* parent, CPlayer* player, CTeam* club) override;
    void Draw(CDrawContext& dc) override;

    CContractPanel contractPanel;
};

// The opponent's player: the compact card.
class COpponentPlayerDlg : public CPlayerCardDlg {
public:
    int Open(CControlWnd* parent, CPlayer* player, CTeam* club) override { return OpenCompact(parent, player, club); }
    void Draw(CDrawContext& dc) override;
};

// The status panel's texts: the contract club's line (its name, the
// outside club's name, "YOUTH PLAYER", "FREE TRANSFER" or nothing), the
// status, the insurance, and whether "ON LOAN" shows.
const char* CardClubText(const CPlayer& player);
char* CardStatusText(const CPlayer& player, char* buffer, size_t size);
char* CardInsuranceText(const CPlayer& player, char* buffer, size_t size);
bool CardShowsOnLoan(const CPlayer& player);

// The title of the information cards, written down the left edge.
void DrawInformationTitle(CDrawContext& dc, int bottom);
// The product caption of the game's message boxes.
int ShowCardMessage(const char* text, uint32_t flags);
