#pragma once
// The cup draw page, which the cups ask for through the screen seam.
void RegisterDrawScreens();
