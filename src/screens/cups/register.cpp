/*
 * Fills the results browser's registry, pairing an index with a function that makes the view. The
 * functions are passed on and not called, so registering builds no view. Indexes 0 to 2 take the
 * play-offs, 4 to 11 the cups, and 3 is left unset here.
 */
#include "screens/cups/register.h"

#include "screens/common/result_view.h"
#include "screens/cups/european_cup_view.h"
#include "screens/cups/knockout_views.h"
#include "screens/cups/one_match_views.h"

void RegisterCupsScreens() {
    RegisterResultView(0, MakeResultViewOf<CFirstDivisionPlayoffView>);
    RegisterResultView(1, MakeResultViewOf<CSecondDivisionPlayoffView>);
    RegisterResultView(2, MakeResultViewOf<CThirdDivisionPlayoffView>);
    RegisterResultView(4, MakeResultViewOf<CFACupView>);
    RegisterResultView(5, MakeResultViewOf<CLeagueCupView>);
    RegisterResultView(6, MakeResultViewOf<CCharityShieldView>);
    RegisterResultView(7, MakeResultViewOf<CEuropeanCupView>);
    RegisterResultView(8, MakeResultViewOf<CCupWinnersCupView>);
    RegisterResultView(9, MakeResultViewOf<CUefaCupView>);
    RegisterResultView(10, MakeResultViewOf<CSuperCupView>);
    RegisterResultView(11, MakeResultViewOf<CIntercontinentalView>);
}
