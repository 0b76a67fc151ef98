#pragma once
// Synthetic SDL input for the tests: pushed on SDL's queue as the window
// system would deliver it.
#include <SDL2/SDL.h>

inline void PushButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The pointer moved to the point, the left button held down or not.
inline void PushMotion(int x, int y, bool held = false) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = x;
    m.motion.y = y;
    m.motion.state = held ? SDL_BUTTON_LMASK : 0;
    SDL_PushEvent(&m);
}

// The pointer moved there first, so that hover states follow as for a user.
inline void Click(int x, int y) {
    PushMotion(x, y);
    PushButton(SDL_MOUSEBUTTONDOWN, x, y);
    PushButton(SDL_MOUSEBUTTONUP, x, y);
}

// The pointer warped there by SDL itself, then the click.
inline void WarpClick(int x, int y) {
    SDL_WarpMouseInWindow(nullptr, x, y);
    PushButton(SDL_MOUSEBUTTONDOWN, x, y);
    PushButton(SDL_MOUSEBUTTONUP, x, y);
}

inline void PushKey(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

// Ctrl+Shift+Insert: the game's screenshot.
inline void Screenshot() {
    for (SDL_Scancode c : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_INSERT}) PushKey(SDL_KEYDOWN, c);
    for (SDL_Scancode c : {SDL_SCANCODE_INSERT, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LCTRL}) PushKey(SDL_KEYUP, c);
}
