#pragma once
// A player's contract on his card, and the editors of a contract offer: the
// renewal editor and the bid editor with the amount offered to the selling
// club. The editors hold their own copy of the offer; the owning dialog's
// event map calls their steps.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "toolkit/buttons.h"
#include "toolkit/surface.h"
#include "toolkit/widgets.h"
#include "world/contract.h"

class CPlayer;
class CTeam;

// Control ids of the editors' rows.
enum : int {
    kIdWageUp = 202, kIdWageDown = 203, kIdYearsUp = 204, kIdYearsDown = 205,
    kIdMatchesUp = 206, kIdMatchesDown = 207, kIdBonusUp = 208, kIdBonusDown = 209,
    kIdOfferCancel = 210, kIdOfferMake = 211,
    kIdBoxRelegation = 212, kIdBoxMatches = 213, kIdBoxBonus = 214, kIdBoxHouse = 215,
    kIdAmountUp = 216, kIdAmountDown = 217, kIdLoanPlayer = 221,
};

// The money step of the arrows for a value: 1,000,000 below 10,000,000,
// 2,000,000 below 50,000,000, else 5,000,000.
float ContractMoneyStep(float value);

// The YEARS and LEFT cells of a contract: "-" without a length, "%u + %u"
// with a loan agreement beside the contract, else the numbers.
void ContractYearsTexts(const CPlayer& player, char* years, char* left, size_t size);

// The player's contract, read-only (the data word is the player).
class CContractPanel : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, CPlayer* player);
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
};

// The renewal editor.
class CContractOfferPanel : public CControlWnd {
public:
    ~CContractOfferPanel() override;
    using CControlWnd::Create;
    virtual int Create(CControlWnd* dialog, const CGfxRect& rect, CPlayer* player, CTeam* club);
    void Destroy() override;
    void Draw(CDrawContext& dc) override;

    // The editing steps; each updates its label. False when at a bound.
    bool WageUp();
    bool WageDown();
    bool YearsUp();
    bool YearsDown();
    bool MatchesUp();
    bool MatchesDown();
    bool BonusUp();
    bool BonusDown();
    bool AmountUp();
    bool AmountDown();
    // A clause box was clicked (212-215): the clause follows its checked state.
    void ClauseClicked(int id);

    // The offer record is handed over (the panel forgets it) or freed.
    COffer* TakeOffer() { return offer.release(); }
    void FreeOffer() { offer.reset(); }
    COffer* Offer() const { return offer.get(); }

    std::unique_ptr<COffer> offer;
    CSurface rightArrow;
    CSurface leftArrow;
    CSurface checkMark;
    CTextButtonWnd cancelButton;
    CTextButtonWnd offerButton;
    CRepeatButtonWnd wageUp, wageDown, bonusUp, bonusDown, amountUp, amountDown;
    CButtonWnd yearsUp, yearsDown, matchesUp, matchesDown;
    CButtonWnd boxes[4];  // relegation, matches, bonus, house and car
    CTextWnd feeLabel, wageLabel, yearsLabel, matchesLabel, bonusLabel, amountLabel;

protected:
    // Where the editor's parts stand; the bid editor moves them down a row.
    struct Layout {
        int rowShift;       // added to every y of the renewal layout
        bool withAmount;    // the offered-amount row
        bool yearsArrows;   // years can be changed
    };
    bool MakeOffer(CPlayer* player, CTeam* club, bool foreign);
    void Build(const Layout& layout);
    void SetMoneyLabel(CTextWnd& label, float value);
    void SetNumberLabel(CTextWnd& label, uint32_t value);
    void ApplyClauseStates(CPlayer* player, bool bonusOnlyForForwards);
    void DrawFrames(CDrawContext& dc, int shift, int height, bool withAmount);

    int shift_ = 0;
};

// The bid editor: one more row for the amount offered to the selling club,
// and LOAN PLAYER while the club has fewer than 3 players out on loan.
class CTransferOfferPanel : public CContractOfferPanel {
public:
    using CContractOfferPanel::Create;
    int Create(CControlWnd* dialog, const CGfxRect& rect, CPlayer* player, CTeam* club, int foreign);
    void Destroy() override;
    void Draw(CDrawContext& dc) override;

    CTextButtonWnd loanButton;
};
