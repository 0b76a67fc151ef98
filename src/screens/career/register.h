#pragma once
// The career screens: manager history, end of season and end of game, and
// the news and sound options pop-ups.
void RegisterCareerScreens();
