#pragma once
#include <functional>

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
// The cups' state today: the FA Cup at its end with the Cup Winners' Cup
// entrant chosen, the League Cup with its final played, the European Cup
// and Cup Winners' Cup finals played (their winners stay out of the UEFA places).
CCupResults GetCupResults();
// Replaces where the results come from (tests); an empty function restores it.
void SetCupResultsSource(std::function<CCupResults()> source);
