#pragma once
#include <functional>

#include "frame/date.h"

// What the top division reads of the cups to hand out the European places.
struct CCupResults {
    bool faCupDone = false;          // final played, Cup Winners' Cup entrant chosen
    int faCupCupWinnersCupEntrant = 0;
    bool leagueCupDone = false;      // final played
    int leagueCupWinner = 0;
    bool europeanFinalsDone = false; // European Cup and Cup Winners' Cup finals played
    int europeanCupWinner = 0;
    int cupWinnersCupWinner = 0;
};
// The cups' state on the date: the FA Cup at its end with the Cup Winners'
// Cup entrant chosen, the League Cup with its final played, the European Cup
// and Cup Winners' Cup finals played (their winners stay out of the UEFA
// places). A cup whose last date has passed and that will not come to its
// end counts as done without a winner, so the waits for it end.
CCupResults GetCupResults(const CDate& date);
// The same on today's date.
CCupResults GetCupResults();
// Replaces where the results come from (tests); an empty function restores it.
void SetCupResultsSource(std::function<CCupResults()> source);
