#pragma once
// The league screens' registrations: screens 920, 921 and 938 with the
// screen factory, the divisions' round results with the results browser.
void RegisterLeagueScreens();
