// Match teams: kits, goalkeeper colour and crests, the figures built from
// the match-day block, the controller's device and keys, the choice of a
// restart's taker and of the controlled figure, and the per-tick tables.
#include "match/engine/match_team.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/packagemanager.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"
#include "platform/joystick.h"
#include "toolkit/input_device.h"

namespace {

// Sets up one side of the match and keeps its figures' shared knowledge up to date. Init loads the
// kit, colours and crests and ends in BuildFigures, which binds the controls and fills figureStore
// from the match-day block; team 0 must be initialised first, because team 1 compares its colours
// with it. During play UpdateDistances refreshes the distance and bearing tables on one call in
// eight, and AssignMarkers reads them to pair figures with opponents. Both teams work through the
// shared view, whose distancesEpoch tells when results derived from the tables are stale. Many
// members point into figureStore, so they are dropped whenever the figures are cleared.
constexpr int32_t kKickOffPriority[19] = {0, 0, 0, 0, 0, 0, 0, 1, 2, 20, 3, 4, 18, 14, 16, 5, 12, 10, 6};

// Widened to 64 bits first, because the absolute value of INT32_MIN does not fit in 32.
int64_t Abs(int32_t v) { return std::llabs(int64_t(v)); }

// Options count joysticks from 1 and the platform from 0. Any value but 1 asks about the second
// stick, so callers check for 1 or 2 first.
bool Attached(int32_t device) { return plat::JoystickAttached(device == 1 ? 0 : 1); }

}  // namespace

CMatchTeam::~CMatchTeam() { DestroyFigures(); }

// Pads on the left and keeps the last four digits: 42 becomes "00042" and then "0042", while 12345
// becomes "2345".
void CMatchTeam::TeamFileNumber(uint16_t teamId, char out[5]) {
    const std::string s = "000" + std::to_string(teamId);
    std::memcpy(out, s.c_str() + s.size() - 4, 4);
    out[4] = 0;
}

CMatchBall* CMatchTeam::GetBall() const { return view ? &view->ball : nullptr; }

// Relies on side being 0 or 1, which Init ensures by masking it.
CMatchTeam* CMatchTeam::GetOpponents() const { return view ? &view->teams[size_t(1 - side)] : nullptr; }

// Goes by the ball's touchSide, so it can be true while no figure holds the ball; IsHoldingBall
// asks the figures themselves.
bool CMatchTeam::HasBall() const { return view && view->ball.touchSide == side; }

bool CMatchTeam::IsHoldingBall() const {
    for (const CMatchPlayer& f : Figures())
        if (f.HoldsBall()) return true;
    return false;
}

// Set-up.

void CMatchTeam::LoadKit(const char* path, const char* fallback) {
    // A kit that is missing or too short takes the default one; the default
    // itself must be there and whole.
    CLoadedFile f;
    if (PackageFileExists(path)) {
        f.Open(path);
        // A longer file is accepted and its extra bytes are ignored. Returning here leaves the
        // fallback unopened.
        if (f.size >= sizeof kit) {
            std::memcpy(kit, f.data, sizeof kit);
            shirtColour = kit[176];
            return;
        }
    }
    f.Open(fallback);
    if (f.size < sizeof kit) {
        const std::string text = std::string(fallback) + " is damaged (shorter than 192 bytes)";
        throw CGFXException(text.c_str(), CGFXException::kGeneral);
    }
    std::memcpy(kit, f.data, sizeof kit);
    shirtColour = kit[176];
}

void CMatchTeam::ChooseKeeperColour() {
    // Null for team 0, which then has just its own shirt to avoid. Team 1 also avoids team 0's
    // shirt and keeper colours, so those must already be chosen.
    const CMatchTeam* home = side == 1 ? &view->teams[0] : nullptr;
    auto allowed = [&](uint8_t c) {
        if (c == shirtColour) return false;
        return !home || (c != home->shirtColour && c != home->keeperColour);
    };
    int32_t k = -1;
    // Random draws as the match always made them, with an end: at most three
    // of the eight colours are ever ruled out.
    for (int tries = 0; tries < 64 && k < 0; ++tries) {
        // Scales a draw of 0 to 32767 onto 0 to 7: 4095 gives 0, 4096 gives 1 and 32767 gives 7.
        const int32_t draw = MatchRandom() * 8 / 32768;
        if (allowed(kKeeperColours[draw])) k = draw;
    }
    // Runs when all 64 draws were refused and takes the first colour allowed.
    for (int32_t i = 0; i < 8 && k < 0; ++i)
        if (allowed(kKeeperColours[i])) k = i;
    if (k < 0) k = 0;
    keeperColour = kKeeperColours[k];
    char path[48];
    // The colour's index also picks the palette file, so kKeeperColours and the palpor files must
    // keep the same order.
    std::snprintf(path, sizeof path, "DatSim\\paletas\\palpor%d.dat", k);
    CLoadedFile f;
    f.Open(path);
    if (f.size < 256) {
        const std::string text = std::string(path) + " is damaged (shorter than 256 bytes)";
        throw CGFXException(text.c_str(), CGFXException::kGeneral);
    }
    // Each side has two remap pages: side * 2 for the kit and the next one for the keeper, so team
    // 1 uses pages 2 and 3.
    std::memcpy(view->remapPages[side * 2 + 1], f.data, 256);
}

void CMatchTeam::LoadCrest(CSurface& into, const char* folder, const char* number) {
    char path[48];
    std::snprintf(path, sizeof path, "DBDat\\%s\\EQ96%s.BMP", folder, number);
    into.Release();
    // The image must be 8-bit, because RemapRect translates its pixels through the toMatch table.
    // A file that is missing, fails to load or has another format leads to the small surface
    // below.
    if (PackageFileExists(path) && into.LoadImage(path) && into.format == kFormat8) {
        into.RemapRect(CGfxRect(0, 0, into.width, into.height), view->toMatch);
        return;
    }
    // Drops whatever a failed or unsuitable load left behind before the 2 by 2 surface is made, so
    // the crest is still a created surface.
    into.Release();
    into.Create(2, 2, kFormat8, 0, -1);
}

void CMatchTeam::Init(int32_t s, CMatchDayTeam* block, CMatchView* owner) {
    side = s & 1;
    teamData = block;
    view = owner;
    // The side and both pointers are stored even when one is null, but nothing is loaded then.
    if (!view || !block) return;
    char number[5];
    TeamFileNumber(block->teamId, number);
    humanControlled = block->humanManaged != 0;
    static const char kDefaultKit[] = "DatSim\\paletas\\P96A0000.DAT";
    char path[48];
    std::snprintf(path, sizeof path, "DatSim\\paletas\\P96A%s.DAT", number);
    LoadKit(path, kDefaultKit);
    // The second side changes to its P96B kit when both shirts have the same colour. If that file
    // is missing, LoadKit falls back to the default kit.
    if (side == 1 && shirtColour == view->teams[0].shirtColour) {
        std::snprintf(path, sizeof path, "DatSim\\paletas\\P96B%s.DAT", number);
        LoadKit(path, kDefaultKit);
    }
    idleTicks = 0;
    // Picks the number's palette index by the green part of the shirt colour: above 100 gives 103,
    // otherwise 127.
    numberColour = view->matchPalette[shirtColour].green > 100 ? 103 : 127;
    atHome = block->atHome != 0;
    // Bytes 128 to 175 of the kit replace entries 9 to 56 of this side's first page; the other
    // entries stay as they are.
    std::memcpy(view->remapPages[side * 2] + 9, kit + 128, 48);
    // Must follow the kit loading, because it compares candidates with the final shirtColour.
    ChooseKeeperColour();
    LoadCrest(crest, "MiniEsc", number);
    LoadCrest(smallCrest, "RidiEsc", number);
    shotsAtGoal = possessionCount = 0;
    for (Carried& c : carriedCounters) c = Carried{};
    // Comes last, since it reads the side, view and teamData set above.
    BuildFigures();
}

// The pointers into figureStore are dropped together with the figures, so nothing is left pointing
// at a cleared entry.
void CMatchTeam::DestroyFigures() {
    for (int32_t i = figureCount - 1; i >= 0; --i) figureStore[size_t(i)].Clear();
    figureCount = 0;
    for (CMatchPlayer*& p : bySlot) p = nullptr;
    designated = mostAdvanced = deepest = nearestToBall = nullptr;
}

void CMatchTeam::BuildFigures() {
    BindControls();
    designated = nullptr;
    // Photos already loaded are moved to the view under their player's id before DestroyFigures
    // clears the figures that hold them.
    if (view)
        for (CMatchPlayer& f : Figures())
            if (f.photo.pixels) view->keptPhotos.emplace_back(f.playerId, std::move(f.photo));
    DestroyFigures();
    nearestToKnown = false;
    // The marking masks of both teams were worked out for the old figures. Raising the epoch makes
    // AssignMarkers rebuild them on either side.
    if (view) ++view->distancesEpoch;
    if (!teamData || !view) return;
    tactics[0] = teamData->midfieldLine;
    tactics[1] = teamData->defenceLine;
    for (int i = 0; i < 7; ++i) tactics[2 + i] = teamData->tacticSettings[i];
    // Slots can be empty but figures are packed: with slot 3 empty, slot 4 becomes figure 3 and
    // bySlot[3] stays null.
    for (int32_t s = 0; s < 11; ++s) {
        CMatchDayPlayer& e = teamData->players[s];
        if (e.roleCode == 0) continue;
        CMatchPlayer& f = figureStore[size_t(figureCount++)];
        f.Build(side, s, view, &e);
        bySlot[s] = &f;
    }
    // Looks for the best header among roles 5 and 6 to go up for corners. The comparison is
    // strict, so the first of equals wins and a skill of 0 never qualifies.
    CMatchPlayer* header = nullptr;
    int32_t best = 0;
    for (CMatchPlayer& f : Figures())
        if ((f.role == 5 || f.role == 6) && f.headingSkill > best) {
            best = f.headingSkill;
            header = &f;
        }
    if (header) header->upForCorners = 1;
    // The next UpdateDistances steps this to 0 and fills the tables at once, instead of up to
    // seven calls later.
    tick8 = -1;
    userPicksTaker = 0;
    // The queue holds pointers to figures, so an order made for the old line-up must not survive a
    // rebuild.
    takerQueue.clear();
}

// The side's six keys are copied out in options order even when a joystick is chosen.
int32_t CMatchTeam::ControlsOfSide(const CMatchOptions& o, int32_t s, uint16_t keysOut[6]) {
    const int32_t device = s == 0 ? o.player1Device : o.player2Device;
    std::copy_n(s == 0 ? o.player1Keys : o.player2Keys, 6, keysOut);
    // A joystick that is not plugged in would fail its capture, and a device
    // whose capture failed can never change again: take the keyboard then.
    if ((device == 1 || device == 2) && Attached(device)) return device == 1 ? CInputDevice::kJoystick1 : CInputDevice::kJoystick2;
    return CInputDevice::kKeyboard;
}

void CMatchTeam::BindControls() {
    if (!view) return;
    CInputDevice* device = view->inputDevices[side];
    CMatchOptions defaults;
    // Without a match day the default options supply the device and keys.
    const CMatchOptions& o = view->matchDay ? view->matchDay->options : defaults;
    uint16_t own[6];
    const int32_t type = ControlsOfSide(o, side, own);
    // Two human sides on one keyboard must not share keys. Here the second side checks its own
    // against the first side's.
    if (type == CInputDevice::kKeyboard && side == 1 && view->matchDay && view->matchDay->teams[0].humanManaged &&
        view->matchDay->teams[1].humanManaged) {
        uint16_t first[6];
        // Side 0's device is worked out again from the options, as it may ask for a joystick that
        // is not attached and end up on the keyboard.
        if (ControlsOfSide(o, 0, first) == CInputDevice::kKeyboard) {
            auto clash = [&first](const uint16_t* k) {
                for (int i = 0; i < 6; ++i)
                    if (std::find(first, first + 6, k[i]) != first + 6) return true;
                return false;
            };
            // The whole set is swapped, not just the clashing key, and only if the substitute set
            // is itself free of clashes; otherwise the second side keeps its own keys.
            if (clash(own) && !clash(kSecondSideKeys)) std::copy_n(kSecondSideKeys, 6, own);
        }
    }
    // Options order (up, down, left, right, first, second) to ours (right,
    // up, left, down, first, second), bound to actions 2, 3, 1, 4, 6, 5.
    const uint16_t ordered[6] = {own[3], own[0], own[2], own[1], own[4], own[5]};
    static constexpr int32_t kActions[6] = {2, 3, 1, 4, 6, 5};
    std::copy_n(ordered, 6, keys);
    // The keys are stored before this test, so they can be read even when the side has no input
    // device.
    if (!device) return;
    device->SetType(type);
    if (type == CInputDevice::kKeyboard)
        for (int i = 0; i < 6; ++i) device->BindKey(kActions[i], keys[i]);
}

// Takers and the controlled figure.

CMatchPlayer* CMatchTeam::ChooseSetPieceTaker() {
    // The old figure's flag is cleared before any new choice, so the change of taker does not
    // leave two figures marked as controlled.
    if (designated) designated->controlled = 0;
    // A replay takes the taker from the view instead of choosing again, and leaves the queue
    // untouched.
    if (g_replaying) {
        designated = view ? view->restartTaker : nullptr;
        if (designated) designated->controlled = 1;
        return designated;
    }
    designated = nullptr;
    const int32_t state = view ? view->playState : 0;
    switch (state) {
        case kPlayKickOff: {
            // Starting at -1 lets a role of priority 0 qualify, and >= gives ties to the later
            // figure. Role 9 ranks highest with 20, followed by role 12 with 18.
            int32_t best = -1;
            for (CMatchPlayer& f : Figures()) {
                if (!f.outfield) continue;
                // The clamp keeps an unexpected role inside the 19 entries.
                const int32_t p = kKickOffPriority[std::clamp(f.role, 0, 18)];
                if (p >= best) {
                    best = p;
                    designated = &f;
                }
            }
            break;
        }
        // The two best headers are left free for the cross and the best passer among the others
        // takes it. With heading 80, 75 and 60 and passing 90, 50 and 70, the third figure is
        // chosen. Fewer than three outfield figures give no taker.
        case kPlayCorner: {
            CMatchPlayer* first = nullptr;
            CMatchPlayer* second = nullptr;
            for (CMatchPlayer& f : Figures())
                if (f.outfield && (!first || f.headingSkill > first->headingSkill)) first = &f;
            for (CMatchPlayer& f : Figures())
                if (f.outfield && &f != first && (!second || f.headingSkill > second->headingSkill)) second = &f;
            for (CMatchPlayer& f : Figures())
                if (f.outfield && &f != first && &f != second && (!designated || f.passing > designated->passing))
                    designated = &f;
            break;
        }
        case kPlayGoalKick:
            designated = Figure(0);
            break;
        case kPlayFreeKick:
        case kPlayPenalty: {
            // An order is worked out just when the queue has run out; otherwise this call serves
            // the next figure of the earlier one.
            if (takerQueue.empty()) {
                bool allOrdered = true;
                for (CMatchPlayer& f : Figures()) {
                    takerQueue.push_back(&f);
                    allOrdered = allOrdered && f.shootoutOrder != 0;
                }
                const bool penalty = state == 7;
                // A penalty adds quality to shooting. Shooting 70 with quality 80 makes 150 and
                // beats 75 with 60, which makes 135, though the second figure would come first for
                // a free kick.
                auto score = [penalty](const CMatchPlayer* f) { return penalty ? f->shooting + f->quality : f->shooting; };
                // Outfield figures come first, best score leading. The stable sort keeps equal
                // scores, and the figures not in the outfield, in their team order.
                std::stable_sort(takerQueue.begin(), takerQueue.end(), [&](const CMatchPlayer* a, const CMatchPlayer* b) {
                    if (a->outfield != b->outfield) return a->outfield > b->outfield;
                    return a->outfield && score(a) > score(b);
                });
                const int32_t mode = view->PresentationMode();
                // With nobody at the controls the order runs as the computer's.
                userPicksTaker = humanControlled && (mode == 0 || mode == 2 || mode == 4) && view->window &&
                                 view->window->UserAtControls();
                // Outside period 4, or when the user picks, just the best figure stays. It is
                // removed below, so the next restart sorts afresh. In period 4 the computer keeps
                // the full order and works through it kick by kick.
                if ((userPicksTaker || view->period != 4) && !takerQueue.empty())
                    takerQueue.erase(takerQueue.begin() + 1, takerQueue.end());
                // In period 4 the numbers are wiped once all figures have one, so a new round can
                // begin; in other periods they are wiped whenever the order is built.
                if (allOrdered || view->period != 4)
                    for (CMatchPlayer& f : Figures()) f.shootoutOrder = 0;
            }
            if (!takerQueue.empty()) {
                designated = takerQueue.front();
                takerQueue.erase(takerQueue.begin());
            }
            break;
        }
        default:
            // designated is already null here, so the previous figure can be kept neither for a
            // held direction nor as the last resort.
            SelectDesignated(false);
            break;
    }
    if (designated) designated->controlled = 1;
    return designated;
}

// Tries the ball's holder, then the receiver of a pass, then the present figure while its
// direction is held, and last the nearest outfield figure. With inFrontOnly the present figure
// gets no such preference.
void CMatchTeam::SelectDesignated(bool inFrontOnly) {
    if (!view) return;
    const CMatchBall& ball = view->ball;
    CMatchPlayer* candidate = nullptr;
    bool found = false;
    if (ball.holder && ball.touchSide == side) {
        candidate = ball.holder;
        found = true;
    } else if (ball.passReceiver && ball.passReceiver->side == side && ball.passReceiver->team == this) {
        candidate = ball.passReceiver;
        found = true;
    }
    if (!found) {
        // Keeps control from jumping to another figure while the present one is being steered.
        if (designated && designated->directionHeld && !inFrontOnly) {
            candidate = designated;
            found = true;
        } else {
            int32_t best = 300 * M;
            for (CMatchPlayer& f : Figures()) {
                if (!f.outfield) continue;
                const CVector d = f.position - ball.position;
                // The distance is at least as long as its longest component, so a figure too far
                // off on one axis is dropped before Length is worked out.
                if (Abs(d.x) >= best || Abs(d.y) >= best || Abs(d.z) >= best) continue;
                // A full turn is 65536, so 0x3555 is about 75 degrees to either side of the ball's
                // heading. Angle16 wraps the difference, which keeps directions on both sides of
                // zero close together.
                if (inFrontOnly && std::abs(int32_t(Angle16(PitchAngle(d.x, d.y) - ball.heading))) > 0x3555) continue;
                const int32_t dist = d.Length();
                if (dist < best) {
                    best = dist;
                    candidate = &f;
                    found = true;
                }
            }
            // Nobody within range: the present figure, which may be null, stays in place.
            if (!found && !inFrontOnly) {
                candidate = designated;
                found = true;
            }
        }
    }
    // A search in front of the ball that finds nobody changes nothing, not even the controlled
    // flag.
    if (inFrontOnly && !found) return;
    CMatchPlayer* old = designated;
    if (old) old->controlled = 0;
    designated = candidate;
    if (designated) {
        designated->controlled = 1;
        // Power built up earlier must not carry over to a newly selected figure; reselecting the
        // same figure keeps it.
        if (designated != old && humanControlled && view->PresentationMode() == 0)
            designated->shotPower = designated->passPower = 0;
    }
}

// Per-tick work.

void CMatchTeam::RecordTicks() {
    // The figures store or take back their state on keyframe ticks only.
    if (g_replayFreeze != 0) return;
    for (CMatchPlayer& f : Figures()) f.RecordTick();
}

void CMatchTeam::UpdateFigures() {
    const CMatchTeam* other = view ? &view->teams[size_t(1 - side)] : nullptr;
    if (other) {
        // Finds the second smallest distance of the opponents to their own goal line, counting all
        // their figures. Distances 2, 30 and 18 give 18, and 5 and 5 give 5. With a single
        // opponent it stays at INT32_MAX.
        int32_t first = INT32_MAX, second = INT32_MAX;
        for (const CMatchPlayer& o : other->Figures()) {
            const int32_t d = CMatchPlayer::DistanceToOwnGoalLine(&o);
            if (d < first) {
                second = first;
                first = d;
            } else if (d < second) {
                second = d;
            }
        }
        secondOpponentLine = second;
        // Marks secondOpponentLine as valid for this opponent while the figures update. It is
        // cleared afterwards, because the opponents' later movement would make the value stale.
        lineOf = other;
    }
    for (CMatchPlayer& f : Figures()) f.Update();
    lineOf = nullptr;
}

void CMatchTeam::SetViewDirection(const CVector& direction) {
    for (CMatchPlayer& f : Figures()) f.normal = direction;
}

void CMatchTeam::WriteStatistics() {
    for (CMatchPlayer& f : Figures()) f.WriteStatistics();
}

void CMatchTeam::UpdateDistances() {
    // The count starts at -1 after a build, so the work falls on the first call and then on each
    // eighth one.
    tick8 = (tick8 + 1) % 8;
    if (tick8 != 0 || !view) return;
    ++view->distancesEpoch;
    CMatchTeam& other = view->teams[1];
    // Side 0 measures the pairs between the teams for both of them, so it also resets the
    // opponents' nearest distances before taking minimums.
    if (side == 0)
        for (CMatchPlayer& o : other.Figures()) o.nearestOpponent = o.nearestOpponentAhead = 1000 * M;
    // Tables hold 22 places: 0 to 10 for side 0 and 11 to 21 for side 1, by position in Figures().
    const int32_t base = side * 11;
    auto pair = [](CMatchPlayer& a, CMatchPlayer& b, int32_t slotOfB, int32_t slotOfA, PairMeasure& m) {
        const CVector d = b.position - a.position;
        // The angle and length depend on the x and y offset alone, so an unchanged offset reuses
        // them, whichever figures now stand at these positions.
        if (d.x != m.x || d.y != m.y) {
            m.x = d.x;
            m.y = d.y;
            m.angle = PitchAngle(d.x, d.y);
            // Projects the offset on its own direction, which gives the flat length without a
            // square root: for 3 and 4 the cosine is 0.6 and the sine 0.8, so 1.8 + 3.2 = 5.
            // Height is left out.
            m.length = FixedMulAdd(d.x, FixedCos(m.angle), d.y, FixedSin(m.angle));
        }
        const int32_t angle = m.angle;
        // Bearings are relative to each figure's heading and so are renewed even when the offset
        // is reused.
        a.bearings[slotOfB] = Angle16(angle - a.heading);
        // Seen from b, a lies the opposite way, hence the half turn of 0x8000. With both headings
        // 0 and b at 45 degrees from a, b sees a at -135.
        b.bearings[slotOfA] = Angle16(angle - b.heading - 0x8000);
        const int32_t length = m.length;
        a.distances[slotOfB] = b.distances[slotOfA] = length;
        return length;
    };
    const std::span<CMatchPlayer> own = Figures();
    for (size_t i = 0; i < own.size(); ++i) {
        CMatchPlayer& a = own[i];
        // Starting at i + 1 measures each pair of team-mates once; pair writes the result into
        // both figures' tables.
        for (size_t j = i + 1; j < own.size(); ++j)
            pair(a, own[j], base + int32_t(j), base + int32_t(i), ownPairs[i][j]);
        // Side 1 stops here, as the pairs between the teams are measured in side 0's call. Both
        // teams must therefore be updated for the tables to be complete.
        if (side != 0) continue;
        a.nearestOpponent = a.nearestOpponentAhead = 1000 * M;
        const std::span<CMatchPlayer> theirs = other.Figures();
        for (size_t j = 0; j < theirs.size(); ++j) {
            CMatchPlayer& b = theirs[j];
            const int32_t length = pair(a, b, 11 + int32_t(j), int32_t(i), crossPairs[i][j]);
            a.nearestOpponent = std::min(a.nearestOpponent, length);
            b.nearestOpponent = std::min(b.nearestOpponent, length);
            // 11833 of 65536 is about 65 degrees, so an opponent counts as ahead within that angle
            // to either side of the heading.
            if (std::abs(int32_t(a.bearings[11 + j])) <= 11833)
                a.nearestOpponentAhead = std::min(a.nearestOpponentAhead, length);
            if (std::abs(int32_t(b.bearings[i])) <= 11833)
                b.nearestOpponentAhead = std::min(b.nearestOpponentAhead, length);
        }
    }
    UpdateKeyFigures();
}

void CMatchTeam::UpdateKeyFigures() {
    if (!view) return;
    const CMatchBall& ball = view->ball;
    int32_t bestBall = 10000 * M;
    bool holderFixed = false;
    // The holder counts as nearest without measuring, and the loop then looks only for the
    // foremost and rearmost figures.
    if (ball.holder && ball.touchSide == side) {
        nearestToBall = ball.holder;
        holderFixed = true;
    }
    int32_t bestFar = 0, bestNear = 10000 * M;
    for (CMatchPlayer& f : Figures()) {
        if (!f.outfield) continue;
        // Measured along the pitch from the figure's own goal, so the same comparison works
        // whichever end the side defends.
        const int32_t g = int32_t(Abs(WrapSub(f.position.x, f.ownGoalX)));
        if (g > bestFar) {
            bestFar = g;
            mostAdvanced = &f;
        }
        if (g < bestNear) {
            bestNear = g;
            deepest = &f;
        }
        if (holderFixed) continue;
        const CVector d = f.position - ball.position;
        if (Abs(d.x) >= bestBall || Abs(d.y) >= bestBall || Abs(d.z) >= bestBall) continue;
        const int32_t dist = d.Length();
        if (dist < bestBall) {
            bestBall = dist;
            nearestToBall = &f;
        }
    }
}

void CMatchTeam::AssignMarkers() {
    if (!view) return;
    const CMatchBall& ball = view->ball;
    // Done before the check on possession, so the side that won the ball and the side that lost it
    // both drop their old intentions.
    if (ball.touchSide != ball.prevTouchSide)
        for (CMatchPlayer& f : Figures()) f.ClearIntent();
    if (HasBall()) return;
    // Marking is rebuilt from nothing on each call while the side is without the ball, on both
    // teams' figures.
    for (CMatchPlayer& f : Figures()) f.markedOpponent = f.markedBy = nullptr;
    CMatchTeam& other = view->teams[size_t(1 - side)];
    for (CMatchPlayer& o : other.Figures()) {
        o.markedOpponent = o.markedBy = nullptr;
        // The ball's holder and the receiver of a pass are given a marker here; the other
        // opponents wait for the choice further down.
        if (&o != ball.holder && &o != ball.passReceiver) continue;
        CMatchPlayer* marker = nullptr;
        int64_t best = 1000 * M;
        for (CMatchPlayer& q : Figures()) {
            if (!q.outfield) continue;
            const int64_t theirs = Abs(WrapSub(o.position.x, q.ownGoalX));
            // A marker must be nearer his own goal line than the opponent is, so figures already
            // passed are left out.
            if (CMatchPlayer::DistanceToOwnGoalLine(&q) >= theirs) continue;
            // A sideways gap adds a third of its size to the cost. A figure 10 away with a gap of
            // 9 costs 13 and loses to one 12 away with no gap. The sum is 64-bit, so it cannot
            // overflow.
            const int64_t cost = int64_t(q.distances[o.side * 11 + o.index]) + Abs(WrapSub(q.position.y, o.position.y)) / 3;
            if (cost < best) {
                best = cost;
                marker = &q;
            }
        }
        if (marker) {
            marker->markedOpponent = &o;
            o.markedBy = marker;
        }
    }
    // Each opponent's nearest outfield figures of this side (ties all
    // count): the opponents each figure may choose from. They change only
    // with the distance tables.
    if (!nearestToKnown || nearestToEpoch != view->distancesEpoch) {
        // Lists the outfield figures once, so the loops over the opponents need not test for them
        // again.
        int32_t mates[11];
        int mateCount = 0;
        for (const CMatchPlayer& q : Figures())
            if (q.outfield) mates[mateCount++] = q.index;
        for (uint32_t& bits : nearestTo) bits = 0;
        for (const CMatchPlayer& o : other.Figures()) {
            const int32_t* d = o.distances + side * 11;
            int32_t nearest = INT32_MAX;
            for (int k = 0; k < mateCount; ++k) nearest = std::min(nearest, d[mates[k]]);
            // Bit o.index is set in the mask of each figure at the smallest distance: with 5, 5
            // and 9 the first two may choose this opponent and the third may not.
            for (int k = 0; k < mateCount; ++k)
                if (d[mates[k]] <= nearest) nearestTo[mates[k]] |= 1u << o.index;
        }
        nearestToEpoch = view->distancesEpoch;
        nearestToKnown = true;
    }
    for (CMatchPlayer& f : Figures()) {
        // Figures already marking the holder or receiver keep that task.
        if (!f.outfield || f.markedOpponent) continue;
        CMatchPlayer* target = f.ChooseMarkedAmong(nearestTo[f.index]);
        f.markedOpponent = target;
        // Two figures may choose the same opponent, but markedBy keeps the first of them,
        // including a marker set above.
        if (target && !target->markedBy) target->markedBy = &f;
    }
}
