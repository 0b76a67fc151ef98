// The cup draw page of the screen seam.
#include "screens/cups/register_draw.h"

#include "frame/screen_seam.h"
#include "screens/common/screen_factory.h"
#include "screens/cups/draw_screen.h"

void RegisterDrawScreens() { RegisterScreen(kPageCupDraw, MakeScreenOf<CCupDrawScreen>); }
