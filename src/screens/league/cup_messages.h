#pragma once
// The messages a club's manager gets as his club goes through a cup round,
// is in the final or is knocked out. The cups send them through the screen
// seam; the game installs SendCupNotice as its handler at start-up.
#include <cstdint>

void SendCupNextRoundMessage(uint16_t team);
void SendCupFinalMessage(uint16_t team);
void SendCupEliminatedMessage(uint16_t team);
// The seam's cup notice (kCupNotice...) as the message of one of the three.
void SendCupNotice(int notice, uint16_t team);
