#pragma once
// Every screen folder's screens into the factory's table, once at start-up.
void RegisterAllScreens();
