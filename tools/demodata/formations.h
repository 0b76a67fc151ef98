#pragma once
// The demo clubs' formations: the roles their eleven play in each of the
// game's ten ready-made tactics, and how often clubs play each one.
#include <cstdint>

namespace demo {

// Roles 0..17 as the players' files number them.
namespace role {
constexpr uint8_t GK = 0, RB = 1, LB = 2, SW = 3, ICL = 4, ICR = 5, RM = 6, IR = 7, CF = 8, CM = 9, LM = 10,
                  RW = 11, CS = 12, LW = 13, DM = 14, RF = 15, LF = 16, IL = 17;
}

// By formation, in the order of the ready-made list (3-4-3, 3-5-2, 4-3-3,
// 4-4-2, 5-3-2, 5-4-1, 4-2-4, 5-2-3, 4-5-1, 3-3-3-1), the role of squad
// numbers 1 to 11. Each role fits its place: the point the role is judged by
// (the defence point, or the attack point for the forward roles) lies in
// the role's own area of the tactic grid, so no starter loses form to his
// place. Every formation has a centre forward, who goes for a loose ball.
constexpr int kFormationCount = 10;
constexpr int kFourFourTwo = 3;
constexpr uint8_t kFormationRoles[kFormationCount][11] = {
    {role::GK, role::RB, role::LB, role::ICL, role::IL, role::LM, role::RW, role::RM, role::CF, role::IR, role::LW},
    {role::GK, role::RB, role::LB, role::SW, role::IL, role::LM, role::RM, role::IR, role::CF, role::DM, role::CF},
    {role::GK, role::RB, role::LB, role::ICR, role::ICL, role::LM, role::RW, role::RM, role::CF, role::DM, role::LW},
    {role::GK, role::RB, role::LB, role::ICR, role::ICL, role::LM, role::IR, role::RM, role::CF, role::IL, role::CF},
    {role::GK, role::RB, role::LB, role::SW, role::ICR, role::ICL, role::LM, role::RM, role::CF, role::CM, role::CF},
    {role::GK, role::RB, role::LB, role::SW, role::ICR, role::ICL, role::RM, role::LM, role::CF, role::IR, role::IL},
    {role::GK, role::RB, role::LB, role::ICR, role::ICL, role::CF, role::IR, role::RW, role::CF, role::IL, role::LW},
    {role::GK, role::RB, role::LB, role::SW, role::ICR, role::ICL, role::LW, role::IR, role::CF, role::IL, role::RW},
    {role::GK, role::RB, role::LB, role::ICR, role::ICL, role::LM, role::IR, role::RM, role::CF, role::IL, role::DM},
    {role::GK, role::RB, role::LB, role::SW, role::LB, role::LM, role::RB, role::RM, role::CF, role::DM, role::CM},
};

// Chances in 100 of each formation, in the same order: the English clubs
// mostly play 4-4-2; the others spread wider, with more back threes and
// fives. The attacking oddities (4-2-4, 5-2-3, 3-3-3-1) are rare everywhere.
constexpr int kFormationChances[2][kFormationCount] = {
    {3, 10, 6, 50, 8, 4, 2, 2, 12, 3},   // English clubs
    {6, 18, 14, 24, 12, 6, 3, 4, 10, 3},  // the rest of the world
};

}  // namespace demo
