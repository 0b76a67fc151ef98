#pragma once
// The results browser's views. Each competition kind has a view class that
// builds its controls on the browser's screen; the browser makes them by
// view number from the table below, which each screen folder fills for the
// views it owns (a number nobody registered has no view, and the browser
// treats it as one that refuses to show).
//
// View numbers: 0-2 the First, Second and Third Division play-offs, 4 FA
// Cup, 5 Coca-Cola Cup, 6 Charity Shield, 7 European Cup, 8 Cup Winners'
// Cup, 9 UEFA Cup, 10 European Supercup, 11 Intercontinental Cup, 12-15 the
// four divisions' round results (3 is never used).
#include <cstdint>
#include <memory>

class CCompetition;
class CControlWnd;
class CGameScreen;

class CResultView {
public:
    // Whether there is anything to show for the competition. A refusal with
    // a screen says so in a message box over it; with none it is silent.
    // Called also on views that are never created.
    virtual int CanShow(CControlWnd* screen, CCompetition* competition);
    // Builds the view's controls on the screen (screen coordinates); the
    // panels it makes on the heap go into the screen's object layer, which
    // the view's destructor clears once Create has stored the screen. The
    // club is the one the browser was opened for. 0 at the first control
    // that cannot be made (what was made stays).
    virtual int Create(CGameScreen* screen, CCompetition* competition, int layer, int16_t clubId) = 0;
    virtual CCompetition* GetCompetition() = 0;
    virtual ~CResultView() = default;
};

// A refusal: the message box (one OK) when a screen is given; answers 0.
int RefuseResultView(CControlWnd* screen, const char* caption, const char* text);

using ResultViewMaker = std::unique_ptr<CResultView> (*)();
constexpr int kNumResultViews = 16;

// A later registration of the same number replaces the earlier one; a null
// maker removes it.
void RegisterResultView(int viewNumber, ResultViewMaker make);
// A new view of the number; null when none is registered.
std::unique_ptr<CResultView> MakeResultView(int viewNumber);
void ClearResultViews();

template <class T>
std::unique_ptr<CResultView> MakeResultViewOf() {
    return std::make_unique<T>();
}
