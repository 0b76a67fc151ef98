#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "match/engine/match_player.h"
#include "toolkit/surface.h"

class CMatchView;
class CMatchBall;
class CInputDevice;
struct CMatchDayTeam;
struct CMatchOptions;

// One side of the 3D match: its figures, kit colours and crests, its
// controller, the figure it designates (restart taker or the one the human
// steers), and the side-wide decisions: takers, set-piece positions,
// markers and the distance tables the figures read.
class CMatchTeam {
public:
    static constexpr int32_t M = 0x10000;

    struct Carried {
        int32_t playerId = 0;
        int32_t ballTicks = 0;
        int32_t playTicks = 0;
    };

    // The figures live in fixed storage so that every pointer to them
    // (ball, scene, markers) stays good across rebuilds.
    std::array<CMatchPlayer, 11> figureStore;
    int32_t figureCount = 0;
    int32_t side = 0;
    Carried carriedCounters[11];
    CMatchDayTeam* teamData = nullptr;
    CSurface crest;
    CSurface smallCrest;
    CMatchView* view = nullptr;
    CMatchPlayer* bySlot[11] = {};
    CMatchPlayer* designated = nullptr;
    CMatchPlayer* mostAdvanced = nullptr;
    CMatchPlayer* deepest = nullptr;
    CMatchPlayer* nearestToBall = nullptr;
    std::vector<CMatchPlayer*> takerQueue;
    uint8_t controls[6] = {};  // right, up, left, down, first action, second action
    uint8_t actions[6] = {};   // the same, as the controller stood at this frame's time
    uint8_t kit[192] = {};
    uint8_t shirtColour = 0;
    uint8_t keeperColour = 0;
    uint8_t numberColour = 0;
    int32_t idleTicks = 0;
    int32_t tick8 = -1;
    int32_t shotsAtGoal = 0;
    int32_t possessionCount = 0;
    // The side's goals, shoot-out goals and corners of this match.
    int32_t goals = 0;
    int32_t shootoutGoals = 0;
    int32_t corners = 0;
    uint8_t atHome = 0;
    uint8_t userPicksTaker = 0;
    uint8_t humanControlled = 0;
    uint16_t keys[6] = {};  // in the order of controls
    int32_t tactics[9] = {};
    // While this side's figures take their tick the other side stands
    // still: the second smallest distance of theirs from their own goal line
    // answers every figure's offside question (see UpdateFigures).
    const CMatchTeam* lineOf = nullptr;
    int32_t secondOpponentLine = 0;
    // By this side's figure index, the other side's figures (bits of their
    // index) to whom it is the nearest outfield figure; found from the
    // distance tables, kept while the view's distancesEpoch stays.
    // The distance refresh's last measure of each pair: the difference of
    // their positions with its angle and ground length, kept for a pair that
    // has not moved apart since (figures stand still at restarts). The empty
    // difference's angle and length are 0. Own pairs [i][j] with i < j; the
    // other side's figures [own i][their j], measured by side 0.
    struct PairMeasure {
        int32_t x = 0, y = 0, angle = 0, length = 0;
    };
    PairMeasure ownPairs[11][11];
    PairMeasure crossPairs[11][11];
    uint32_t nearestTo[11] = {};
    uint32_t nearestToEpoch = 0;
    bool nearestToKnown = false;

    // The eight goalkeeper colours (palette indices), by remap file number.
    static constexpr uint8_t kKeeperColours[8] = {101, 146, 140, 188, 176, 170, 128, 134};
    // A second human side whose keys clash with the first gets these
    // (up, down, left, right, first action, second action): W, S, A, D,
    // left Shift, left Ctrl.
    static constexpr uint16_t kSecondSideKeys[6] = {17, 31, 30, 32, 42, 29};

    CMatchTeam() = default;
    ~CMatchTeam();
    CMatchTeam(const CMatchTeam&) = delete;
    CMatchTeam& operator=(const CMatchTeam&) = delete;

    std::span<CMatchPlayer> Figures() { return {figureStore.data(), size_t(figureCount)}; }
    std::span<const CMatchPlayer> Figures() const { return {figureStore.data(), size_t(figureCount)}; }
    CMatchPlayer* Figure(int32_t i) { return i >= 0 && i < figureCount ? &figureStore[size_t(i)] : nullptr; }

    void Init(int32_t side, CMatchDayTeam* block, CMatchView* owner);
    void BuildFigures();
    void BindControls();
    CMatchPlayer* ChooseSetPieceTaker();
    void SelectDesignated(bool inFrontOnly);
    void SetUpRestart();
    void PositionForSetPiece();
    void UpdateDistances();
    void UpdateKeyFigures();
    void AssignMarkers();
    void RecordTicks();
    void UpdateFigures();
    void SetViewDirection(const CVector& direction);
    void WriteStatistics();
    bool HasBall() const;
    bool IsHoldingBall() const;
    CMatchBall* GetBall() const;
    CMatchTeam* GetOpponents() const;

    // The four-digit number of the club's data files.
    static void TeamFileNumber(uint16_t teamId, char out[5]);
    // The device type and the six keys (options order) a side would be bound
    // with, before the clash with the other side is looked at.
    static int32_t ControlsOfSide(const CMatchOptions& options, int32_t side, uint16_t keysOut[6]);

private:
    void LoadKit(const char* path, const char* fallback);
    void ChooseKeeperColour();
    void LoadCrest(CSurface& into, const char* folder, const char* number);
    void DestroyFigures();
    // Set pieces.
    void PlaceMarkers();
    void PlacePenaltyLineUp();
    void PlaceShootoutWait();
    void PlaceThrowIn();
    void PlaceFreeKick();
    void StandGoalSide(CMatchPlayer& f, const CVector& p) const;
};
