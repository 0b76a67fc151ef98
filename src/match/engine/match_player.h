#pragma once
#include <cstdint>

#include "match/engine/pitch_object.h"

class CMatchView;
class CMatchBall;
struct CMatchDayPlayer;

// A figure on the pitch: the players, and the officials derived from it. So
// far it holds what the ball reads and writes of its figures; the figures'
// own record, construction and behaviour extend it.
class CMatchPlayer : public CPitchObject {
public:
    int32_t shotPower = 0;  // the two kick counters
    int32_t passPower = 0;
    CMatchView* view = nullptr;
    CMatchBall* ball = nullptr;
    int32_t side = 0;      // 0 home, 1 away (officials 0)
    int32_t playerId = 0;
    int32_t ownGoalX = 0;  // the goal line it defends
    CMatchDayPlayer* entry = nullptr;  // statistics go here; none for officials
};
