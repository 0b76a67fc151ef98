#pragma once
#include <cstdint>

#include "toolkit/geometry.h"

// The display window's mouse and key messages, routed to the window-less
// control that should get them. Points are in the display window's client
// coordinates; flags are the mouse key-state word (bit 0 left button).
void RouteLButtonDown(CGfxPoint p, uint32_t flags);
void RouteLButtonUp(CGfxPoint p, uint32_t flags);
void RouteLButtonDblClk(CGfxPoint p, uint32_t flags);
void RouteRButtonDown(CGfxPoint p, uint32_t flags);
void RouteRButtonUp(CGfxPoint p, uint32_t flags);
void RouteRButtonDblClk(CGfxPoint p, uint32_t flags);
// keyFlags: the key event's state word (kMk* bits, NumLock included); the
// focus control reads it in g_keyDownFlags while the key is routed.
void RouteKeyDown(int scanCode, int repeat, uint32_t keyFlags = 0);
void RouteKeyUp(int scanCode);
void RouteChar(int character, int repeat);
