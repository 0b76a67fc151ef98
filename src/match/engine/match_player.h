#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/dynarray.h"
#include "match/engine/pitch_geometry.h"
#include "match/engine/pitch_object.h"
#include "toolkit/surface.h"

class CMatchView;
class CMatchBall;
class CMatchTeam;
struct CMatchDayPlayer;

// The figures' animations, which are also their action states. Each row
// gives the frames per view, the stored views (1, 5 of eight directions,
// 7 of twelve, 8; -8 the next row's frames mirrored; 0 none of its own) and
// the state entered after the last frame (itself when it loops).
namespace anim {
enum : int32_t {
    PARADOS, ANDAN, TROTAN, CORREN, PASE, TIRO, CAIDA, CAIDA2, ENTRADA, ENTRADA2,
    LEVANTA, CONTROL, GIRO, PECHO, ALEGRIA, ALEGRIA2, ALEGRIA3, ALEGRIA4, ALEGRIA5, BANDA,
    CABEZA, CHILENA, PLANCHA, SALTO, TACON, VOLEAD, VOLEAI, REGATE, BARRERA, SACAR,
    PORPARADO, PORPARADOB, PORAGACHADO, PORAGACHADOB, PORANDA, PORCORRE, PORCHUT, PORPASE,
    PORTIRABAJOI, PORTIRABAJOD, PORTIRABAJOIB, PORTIRABAJODB, PORTIRAALTOI, PORTIRAALTOD,
    PORTIRAALTOIB, PORTIRAALTODB, PORCOGEBAJO, PORCOGEMEDIO, PORCOGEALTO, PORSALEI, PORSALED,
    PORSALEIB, PORSALEDB, PORDESPEJA, PORSACAPIE, PORSACAMANO,
    ARBPARADO, ARBANDANDO, ARBTROTANDO, ARBCORRIENDO, ARBAMARI, ARBROJA, ARBPENALTY,
    ARBIZQUIERDA, ARBDERECHA, ARBPITA,
    LINPARADO, LINCORRIENDO, LINBANDERA, LINIZQUIERDA, LINDERECHA, LINCORNER, LINJUEGO,
    kCount
};
}  // namespace anim

struct CAnimationInfo {
    const char* name;
    int32_t frames;
    int32_t views;
    int32_t next;
    int32_t start;  // sprite number of view 0, frame 0
};

// Shared by every figure: the start indices are filled in when the first
// player figure is built, and SACAR takes on the frames of another row at
// each set piece.
extern std::array<CAnimationInfo, anim::kCount> g_animations;
void PrepareAnimationStarts();
// SACAR (or any row) shows the frames of another row from now on.
void BorrowAnimationFrames(int32_t into, int32_t from);
// The built-in table again (part of the engine's reset).
void ResetAnimationTable();
inline const CAnimationInfo& AnimationInfo(int32_t index) {
    return g_animations[size_t(index >= 0 && index < anim::kCount ? index : 0)];
}

class CMatchPlayer;

// One of the keeper's dives or catches: the animation (-1 the catch is at
// once), the state once the ball is held, the ticks to the contact, where
// his hands meet the ball (distance and bearing from him, height), how far
// he moves the same way, and the distance error allowed at full handling.
struct CKeeperDive {
    int32_t animation;
    int32_t caught;
    int32_t contactTicks;
    int32_t handsDistance;
    int32_t handsBearing;
    int32_t handsHeight;
    int32_t moveDistance;
    int32_t tolerance;
};

// The chosen dive's predicted point, its distance error and the keeper's turn.
struct CKeeperCandidate {
    CVector point;
    int32_t distanceError = 0;
    int32_t turn = 0;
};

// The state of a figure that a replay keyframe stores and takes back, as
// one block.
struct CFigureState {
    int32_t animation = 0;
    int32_t diveIndex = 0;
    int32_t actionTimer = 0;   // a hold, a wait before a set piece, the run-up phases
    int32_t ballTicks = 0;     // in play as the ball's last holder
    int32_t playTicks = 0;
    int32_t shotPower = 0;     // the two kick counters, 0..16
    int32_t passPower = 0;
    uint8_t controlled = 0;    // the figure its side's controller steers
    uint8_t directionHeld = 0;
    uint8_t lofted = 0;
    uint8_t firstTimePass = 0;
    uint8_t wonBall = 0;
    uint8_t marking = 0;
    uint8_t tackleContact = 0;
    uint8_t autoControl = 0;   // the computer decides even when controlled
    // Cards shown since the figure was built: a replay must see them as
    // they stood at its restart.
    uint8_t sentOff = 0;
    uint8_t booked = 0;
    uint16_t restartHeading = 0;  // direction of movement
    int16_t targetHeading = 0;
    int32_t currentSpeed = 0;  // 16.16 m per tick
    int32_t speedSet = 0;      // wanted; negative walks backwards
    int32_t energy = 0;
    int32_t energyMax = 0;
    int32_t energyDrain = 0;
    int32_t notedTouchCount = 0;
    int32_t moveDelay = 0;     // a scripted move: ticks before it starts
    int32_t moveTicks = 0;     // and ticks left
    int32_t staminaTick = 0;
    int32_t shootoutOrder = 0;
    int32_t backTurns = 0;
    CVector moveTarget;
    CVector targetPoint;
    // Where the ball was to be at the dive's contact, as the keeper chose
    // it: his hands meet it there over the whole contact frame.
    CVector divePoint;
    CMatchPlayer* tackleTarget = nullptr;
    CMatchPlayer* assignedMarking = nullptr;
    CMatchPlayer* passReceiver = nullptr;
    int16_t bearings[22] = {};  // of every figure from this one's heading
    // Written by the team's tick-8 refresh (and keyframes), which raise the
    // view's distancesEpoch.
    int32_t distances[22] = {};
    int32_t intent = 0;
    int32_t defenderPhase = 0;
    int32_t intentTicks = 0;
    int32_t intentLength = 0;
    int32_t possessionTicks = 0;
    CMatchPlayer* markedOpponent = nullptr;
    CMatchPlayer* markedBy = nullptr;
    CVector intentPoint;
    CVector intentPoint2;
    CVector supportPoint;
    int32_t nearestOpponent = 0;
    int32_t nearestOpponentAhead = 0;
    // Pitch points of the tactic for this period; a restart or a goal may
    // move them, so the replay keeps them.
    CVector defencePosition;
    CVector attackPosition;
};

// What a figure is and where it belongs, kept out of the replay.
struct CFigureRecord {
    CMatchTeam* team = nullptr;
    CMatchTeam* opponents = nullptr;
    CMatchView* view = nullptr;
    CMatchBall* ball = nullptr;
    CSurface photo;
    CVector tacticDefence;    // as the tactic gives them
    CVector tacticAttack;
    CBoundingBox zone;
    int32_t tacticZone[4] = {0x70000000, 0x70000000, int32_t(0x90000000u), int32_t(0x90000000u)};
    char name[128] = {};
    int32_t side = 0;
    int32_t slot = 0;  // 0 is the goalkeeper
    int32_t playerId = 0;
    int32_t index = 0;
    int32_t role = 0;
    int32_t markingSlot = -1;
    int32_t shirtNumber = 0;
    uint8_t outfield = 0;
    uint8_t hasSkin = 0;
    uint8_t upForCorners = 0;
    uint8_t steered = 0;
    uint8_t offsideArea = 0;
    uint8_t* kitRemap = nullptr;
    uint8_t numberPatch[128] = {};
    uint8_t skinShades[8] = {};
    uint8_t hairShades[4] = {};
    int32_t hairColour = 0;
    int32_t skinColour = 0;
    int32_t fitness = 0, speed = 0, stamina = 0, aggression = 0, quality = 0;
    int32_t handling = 0, tackling = 0, passing = 0, dribbling = 0, headingSkill = 0, shooting = 0;
    int32_t ownGoalX = 0;
    int32_t baseSpeed = 0;
    int32_t energySpeed = 0;
    CDynArray<CFigureState> history;
    CMatchDayPlayer* entry = nullptr;
};

// A person on the pitch: the players and, derived from it, the officials.
class CMatchPlayer : public CPitchObject, public CFigureState, public CFigureRecord {
public:
    static constexpr int32_t M = 0x10000;
    // A run to a point ends this near it on every axis (0.05 m).
    static constexpr int32_t kArrival = 3276;

    CMatchPlayer() = default;
    // An official: no team, the view's ball, standing.
    explicit CMatchPlayer(CMatchView* view);
    // A player of a line-up slot (see Build).
    CMatchPlayer(int32_t side, int32_t slot, CMatchView* view, CMatchDayPlayer* entry);

    // Everything back to an empty figure; the official's fields for a view.
    void Clear(CMatchView* owner = nullptr);
    // Builds the figure of a line-up slot from its match-day entry, in place.
    void Build(int32_t side, int32_t slot, CMatchView* view, CMatchDayPlayer* entry);

    // The restart position for the view's restart kind.
    void Reset() override;
    void RecordTick() override;
    // One tick (figure_update.cpp).
    void Update() override;
    // The throw-in's wait and release; a fall's hold.
    void UpdateThrowIn();
    void UpdateFall();
    // Its side's controller steers it now (the controller's figure in an
    // interactive match).
    bool IsUserSteered() const { return IsHumanControlled(); }

    // Keeping, taking, striking and deflecting the ball (ball_contact.cpp).
    void UpdateBallContact();

    // The kick from the figure's target, receiver, counters and ratings
    // (strike.cpp); then what every kick sets off.
    void StrikeBall();
    void OnBallKicked();
    // Whether this team-mate is caught offside by a kick from start along
    // angle, capped at length, by a kicker c from the attacked goal line.
    bool IsInvolvedOffside(const CVector& start, int32_t angle, int32_t length, int32_t c, bool isReceiver,
                           bool pass);

    // Kicks, shots, volleys, headers and the keeper's distribution (kicks.cpp).
    void ShootAtGoal(bool setUpOnly);
    void StartKeeperKick();
    void StartKeeperThrow();
    CMatchPlayer* FindTeammateAhead() const;
    void UpdatePass();
    void UpdateKick();
    // 0 volley, 1 header, 2 bicycle kick.
    void UpdateFirstTime(int kind);
    void ChooseKeeperRelease();
    void UpdateKeeperKick();
    void UpdateKeeperThrow();
    // The aim at the attacked goal, away from its keeper, as a bearing.
    int32_t GoalAimBearing() const;
    int32_t NearestOpponentBearing() const;

    // The goalkeeper (keeper.cpp).
    static const CKeeperDive kKeeperDives[9];
    void ThinkKeeper();
    void UpdateKeeperPosition();
    // The ball comes near his goal with no team-mate in the way: he goes for it.
    bool KeeperGoesForBall() const;
    // Otherwise he stands here, on the line from his goal to the ball's course.
    CVector KeeperSpot() const;
    // The dive (from index first on) whose hands point fits a 16-point path
    // of the ball best, or -1.
    int32_t ChooseDive(const CVector* path, int first, CKeeperCandidate* chosen) const;
    void StartDive(int32_t index, const CKeeperCandidate& c);
    // One tick of the dive's contact frame, at divePoint: catch, parry or miss.
    void KeeperContact();
    // Per mille, for a ball inside the catch or parry band.
    static int32_t KeeperCatchChance(int32_t handling, int32_t ballSpeed);
    static int32_t KeeperParryChance(int32_t handling, int32_t ballSpeed);

    // Tackles, fouls, cards and injuries (tackles.cpp).
    bool TryTackle(bool longReach);
    void UpdateTackle();

    // One tick of the figure its side's controller steers (human_control.cpp).
    void ThinkHuman();

    // The computer's decisions (think.cpp).
    void ThinkComputer(bool urgent);
    void PassTo(CMatchPlayer* receiver, bool lofted, bool firstTime);
    void Pass();
    // The figure's own intent in open play; true when it acted.
    bool DecideIntent();
    void RunToIntercept();

    // Out of possession (off_ball.cpp): marking, closing down, covering.
    bool DecideDefending();
    CVector GetTacticalPosition() const;
    void DefendSweeper();
    // How far in front of an opponent his marker stands: less the longer
    // he has the ball and the nearer he is to goal.
    int32_t MarkingDistance(const CMatchPlayer& opponent) const;

    // In possession (on_ball.cpp).
    bool DecideAttacking();
    // 0 any, 1 only in their attacking half, 2 at most 4 m deeper than the
    // passer, 3 at least 3 m further forward.
    CMatchPlayer* ChoosePassReceiver(int kind = 0) const;
    void PassToTeammate(CMatchPlayer* receiver, bool lofted, bool firstTime);
    CMatchPlayer* FindTeammateInPenaltyArea() const;
    bool TryDribblePast();
    bool ShakeOffMarker();
    bool CarryForward();
    bool PlayLongBall();
    void ChooseSupportPoint();
    bool ActCentreBack();
    bool ActSweeper();
    bool ActCentralMidfielder();
    bool ActCentreForward();
    bool ActStriker();
    bool ActWidePlayer();

    // The small photo's file: "DBDat\MiniFoto\J96" and the last five
    // digits of the zero-padded id.
    static std::string PhotoPath(int32_t playerId);

    void WriteStatistics();
    void SetAnimation(int32_t index) {
        if (index < 0 || index >= anim::kCount) index = anim::PARADOS;
        const bool loops = AnimationInfo(index).next == index;
        animation = index;
        if (!loops) frame = framePhase = 0;
    }
    void Animate();

    // Running and steering.
    int32_t WantedSpeed(int32_t effort) const;
    bool RunTo(const CVector& target, int32_t effort);
    bool RunInDirection(int32_t heading, int32_t effort);
    // True when the figure stopped on the target this tick.
    bool SteerTo(const CVector& target);
    bool Steer(int32_t wanted);
    void StartScriptedMove(int32_t delay, int32_t ticks, const CVector& target, int32_t finalHeading);
    // One tick of a running scripted move; false when none ran.
    bool StepScriptedMove();

    // The set-piece taker's straight shot at the end of his run-up.
    void ShootStraight();

    // Figure queries.
    bool InPenaltyArea(const CVector& p) const;
    // In the penalty area at this figure's own end.
    bool InOwnPenaltyArea(const CVector& p) const;
    // A point of the side defending -x in period 0 at this figure's end.
    CVector ToWorld(const CVector& p) const;
    // The point kept within p % of the way from this figure's own goal line
    // to the far one (p = 100 the far line itself).
    CVector LimitSpot(const CVector& point, int32_t percent) const;
    bool InCornerZone(const CVector& p) const;
    bool InAttackingCornerZone(const CVector& p) const;
    bool InGoalArea(const CVector& p) const;
    bool InAttackedPenaltyArea(const CVector& p) const;
    bool InAttackingHalf(const CVector& p) const;
    bool InOwnHalf(const CVector& p) const;
    bool OnBallSide() const;
    // 200 m for no figure.
    static int32_t DistanceToOwnGoalLine(const CMatchPlayer* f) {
        return f ? int32_t(std::llabs(int64_t(WrapSub(f->position.x, f->ownGoalX)))) : 200 * M;
    }
    static int32_t DistanceToAttackedGoalLine(const CMatchPlayer* f) {
        return f ? int32_t(std::llabs(int64_t(WrapAdd(f->position.x, f->ownGoalX)))) : 200 * M;
    }
    CVector OwnGoalCentre() const { return {ownGoalX, 0, 0}; }
    CVector AttackedGoalCentre() const { return {WrapNeg(ownGoalX), 0, 0}; }
    int16_t BearingTo(const CVector& p) const;
    int32_t CountOpponentsNearerGoalLine(int32_t margin) const;
    // CountOpponentsNearerGoalLine(margin) <= 1, from the team's table while
    // it holds.
    bool AtMostOneOpponentNearerGoalLine(int32_t margin) const;
    int32_t DistanceFromLane(const CVector& start, int32_t angle, int32_t length, int32_t halfWidth) const;
    int32_t NearestToLane(const CMatchTeam* team, int32_t angle, int32_t length, int32_t halfWidth) const;
    int32_t LaneClearance(const CMatchTeam* team, const CVector& point, int32_t halfWidth) const;
    CMatchPlayer* FindReceiverInLane(const CMatchTeam* team, int32_t angle, int32_t length, int32_t halfWidth) const;
    bool HoldsBall() const;
    void ClearIntent();
    int32_t RandomFrom(int32_t a, int32_t b) const;
    bool ChanceByPlayStyle(int32_t a, int32_t b, int32_t c) const;
    // The opponent to mark when the side has no marking duty for it yet.
    // nearestMate, when given, holds per opponent figure the distance of its
    // nearest outfield figure of this side (the same answer, found once).
    CMatchPlayer* ChooseMarkedOpponent(const int32_t* nearestMate = nullptr) const;
    // The same, with the opponents to whom this figure is the nearest
    // outfield team-mate given as bits of their index.
    CMatchPlayer* ChooseMarkedAmong(uint32_t nearestTo) const;

    // Its side's controller steers it in an interactive match.
    bool IsHumanControlled() const;
    bool IsBallHolder() const;
    // Heading and direction of movement toward the ball, or a point.
    void TurnToBall();
    void TurnToPoint(const CVector& p);

private:
    void AnimateSetPiece();
    void LoadPhoto();
    void StampShirtNumber();
    void PlaceForRestart();
};

// The engine's scaled draw, below n.
inline int32_t MatchRandomBelow(int32_t n) {
    const int64_t r = MatchRandom();
    if (n < 32768) return int32_t(r * n / 32768);
    return int32_t(r * (n / 256) / 128);
}
// A chance of p per mille.
inline bool MatchChance(int32_t perMille) { return int64_t(MatchRandom()) * 1000 / 32768 < perMille; }

inline int32_t CMatchPlayer::RandomFrom(int32_t a, int32_t b) const { return a + MatchRandomBelow(b); }

// Ground distance the engine's way.
inline int32_t HorizontalDistance(const CVector& a, const CVector& b) { return GroundDistance(a, b); }
