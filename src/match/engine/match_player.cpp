// Pitch figures: the animation table, building a figure from its match-day
// entry, stepping animations (the set-piece taker's run-up among them), the
// replay keyframes and the statistics a player writes back.
#include "match/engine/match_player.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/packagemanager.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"

namespace {

// Builds and drives one pitch figure. Build fills it from a match-day entry, Reset then places it
// for the restart, Animate steps its frames and timer, RecordTick stores or takes back its
// replayable state, and WriteStatistics returns minutes, goals and energy to the entry. The
// figures share one mutable animation table: its start indices must be filled before a row's
// frames are borrowed, and SACAR has no frames until it borrows some. What a rebuild must not
// lose, leftover tick counters and the photo, passes through the team and the view.
constexpr std::array<CAnimationInfo, anim::kCount> kAnimationRows = {{
    {"PARADOS", 1, 7, 0, 0},          {"ANDAN", 14, 5, 1, 0},          {"TROTAN", 14, 5, 2, 0},
    {"CORREN", 14, 5, 3, 0},          {"PASE", 8, 8, 0, 0},            {"TIRO", 12, 8, 0, 0},
    {"CAIDA", 12, 5, 10, 0},          {"CAIDA2", 15, 5, 10, 0},        {"ENTRADA", 20, 5, 0, 0},
    {"ENTRADA2", 18, 5, 0, 0},        {"LEVANTA", 12, 5, 0, 0},        {"CONTROL", 9, 5, 0, 0},
    {"GIRO", 1, 8, 12, 0},            {"PECHO", 13, 5, 0, 0},          {"ALEGRIA", 14, 5, 14, 0},
    {"ALEGRIA2", 14, 5, 15, 0},       {"ALEGRIA3", 8, 1, 0, 0},        {"ALEGRIA4", 18, 1, 0, 0},
    {"ALEGRIA5", 1, 7, 18, 0},        {"BANDA", 11, 5, 0, 0},          {"CABEZA", 14, 5, 0, 0},
    {"CHILENA", 14, 5, 0, 0},         {"PLANCHA", 12, 5, 10, 0},       {"SALTO", 8, 5, 0, 0},
    {"TACON", 9, 5, 0, 0},            {"VOLEAD", 15, -8, 0, 0},        {"VOLEAI", 15, 8, 0, 0},
    {"REGATE", 10, 5, 0, 0},          {"BARRERA", 1, 7, 28, 0},        {"SACAR", 0, 0, 5, 0},
    {"PORPARADO", 1, 7, 30, 0},       {"PORPARADOB", 1, 7, 31, 0},     {"PORAGACHADO", 1, 7, 32, 0},
    {"PORAGACHADOB", 1, 7, 33, 0},    {"PORANDA", 14, 5, 34, 0},       {"PORCORRE", 14, 5, 35, 0},
    {"PORCHUT", 12, 8, 30, 0},        {"PORPASE", 0, 0, 30, 0},        {"PORTIRABAJOI", 23, -8, 30, 0},
    {"PORTIRABAJOD", 23, 8, 30, 0},   {"PORTIRABAJOIB", 23, -8, 31, 0}, {"PORTIRABAJODB", 23, 8, 31, 0},
    {"PORTIRAALTOI", 25, -8, 30, 0},  {"PORTIRAALTOD", 25, 8, 30, 0},  {"PORTIRAALTOIB", 25, -8, 31, 0},
    {"PORTIRAALTODB", 25, 8, 31, 0},  {"PORCOGEBAJO", 17, 5, 31, 0},   {"PORCOGEMEDIO", 4, 5, 31, 0},
    {"PORCOGEALTO", 12, 5, 31, 0},    {"PORSALEI", 19, -8, 30, 0},     {"PORSALED", 19, 8, 30, 0},
    {"PORSALEIB", 19, -8, 31, 0},     {"PORSALEDB", 19, 8, 31, 0},     {"PORDESPEJA", 12, 5, 30, 0},
    {"PORSACAPIE", 32, 5, 30, 0},     {"PORSACAMANO", 10, 5, 30, 0},   {"ARBPARADO", 1, 7, 56, 0},
    {"ARBANDANDO", 14, 5, 57, 0},     {"ARBTROTANDO", 14, 5, 58, 0},   {"ARBCORRIENDO", 14, 5, 59, 0},
    {"ARBAMARI", 6, 5, 56, 0},        {"ARBROJA", 6, 5, 56, 0},        {"ARBPENALTY", 1, 5, 62, 0},
    {"ARBIZQUIERDA", 4, -8, 56, 0},   {"ARBDERECHA", 4, 8, 56, 0},     {"ARBPITA", 2, 5, 65, 0},
    {"LINPARADO", 1, 5, 66, 0},       {"LINCORRIENDO", 14, 5, 67, 0},  {"LINBANDERA", 16, 5, 66, 0},
    {"LINIZQUIERDA", 20, -8, 66, 0},  {"LINDERECHA", 20, 8, 66, 0},    {"LINCORNER", 17, 8, 66, 0},
    {"LINJUEGO", 19, 5, 66, 0},
}};

// Guards against a second pass over the table. Once SACAR has borrowed frames and views, summing
// again would count them as its own and shift the start of each later row, by 14 * 5 = 70 if it
// had borrowed ANDAN.
bool g_animationStartsReady = false;

// Palette indices of the skin shades (three skins) and of the hair (six
// colours, then the bald heads of the three skins).
constexpr uint8_t kSkinShades[3][8] = {
    {72, 73, 74, 75, 76, 77, 78, 79}, {88, 89, 90, 91, 92, 93, 94, 95}, {80, 81, 82, 83, 84, 85, 86, 87}};
// Row 1 holds the same shades as row 6; Build replaces row 1 by one of the rows 6 to 8 according
// to the skin.
constexpr uint8_t kHairShades[9][4] = {{238, 239, 240, 241}, {76, 77, 76, 77},     {101, 100, 99, 98},
                                       {113, 111, 109, 106}, {242, 243, 244, 245}, {234, 235, 236, 237},
                                       {76, 77, 76, 77},     {92, 93, 92, 93},     {84, 85, 84, 85}};

}  // namespace

std::array<CAnimationInfo, anim::kCount> g_animations = kAnimationRows;

// Undoes the borrowing too. The built-in rows have start 0 throughout, so the flag must drop with
// them for the next Build to fill the starts again.
void ResetAnimationTable() {
    g_animations = kAnimationRows;
    g_animationStartsReady = false;
}

// Lays the rows end to end in one run of sprite numbers: PARADOS takes 1 * 7, so ANDAN starts at
// 7, TROTAN at 7 + 14 * 5 = 77 and CORREN at 147.
void PrepareAnimationStarts() {
    if (g_animationStartsReady) return;
    int32_t start = 0;
    for (CAnimationInfo& a : g_animations) {
        a.start = start;
        // A mirrored row (-8) adds nothing, so it gets the same start as the row after it, whose
        // frames it shows: VOLEAD and VOLEAI start at the same sprite.
        if (a.views > 0) start += a.frames * a.views;
    }
    // Has to follow the loop, which gives PORPASE the sprite just past PORCHUT's last one; the
    // borrowing replaces that with PORCHUT's own start.
    BorrowAnimationFrames(anim::PORPASE, anim::PORCHUT);
    g_animationStartsReady = true;
}

// Copies the values as they are now and leaves the name and the next state alone, so SACAR still
// leads to its own successor whatever it shows. An index outside the table changes nothing.
void BorrowAnimationFrames(int32_t into, int32_t from) {
    if (into < 0 || into >= anim::kCount || from < 0 || from >= anim::kCount) return;
    CAnimationInfo& to = g_animations[size_t(into)];
    const CAnimationInfo& of = g_animations[size_t(from)];
    to.frames = of.frames;
    to.views = of.views;
    to.start = of.start;
}

// Construction.

CMatchPlayer::CMatchPlayer(CMatchView* owner) { Clear(owner); }

CMatchPlayer::CMatchPlayer(int32_t s, int32_t sl, CMatchView* owner, CMatchDayPlayer* e) { Build(s, sl, owner, e); }

// The two figure blocks are replaced whole, while the fields inherited from the pitch object are
// reset one by one. The two speeds at the end are what Build's formulas give for a speed rating of
// 0: 4915 / 2 = 2457 and 3167 / 2 = 1583.
void CMatchPlayer::Clear(CMatchView* owner) {
    static_cast<CFigureState&>(*this) = CFigureState{};
    static_cast<CFigureRecord&>(*this) = CFigureRecord{};
    position = velocity = CVector();
    frame = framePhase = 0;
    heading = 0;
    baseHistory.Free();
    view = owner;
    ball = owner ? &owner->ball : nullptr;
    baseSpeed = 2457;
    energySpeed = 1583;
}

// Without a view or an entry the figure stays as Clear left it. The order of the rating steps
// below matters, since several of them rework the result of an earlier one.
void CMatchPlayer::Build(int32_t s, int32_t sl, CMatchView* owner, CMatchDayPlayer* e) {
    Clear(owner);
    if (!owner || !e) return;
    CMatchView& v = *owner;
    side = s & 1;
    slot = std::clamp(sl, 0, 10);
    entry = e;
    team = &v.teams[size_t(side)];
    opponents = &v.teams[size_t(1 - side)];

    playerId = e->playerId;
    std::snprintf(name, sizeof name, "%s", e->name.c_str());
    markingSlot = e->markingSlot;
    tacticDefence.Set(e->defencePosition[0], e->defencePosition[1], 0);
    tacticAttack.Set(e->attackPosition[0], e->attackPosition[1], 0);
    std::copy(std::begin(e->zone), std::end(e->zone), tacticZone);
    booked = e->booked != 0;
    sentOff = 0;

    PrepareAnimationStarts();

    // The index is the figure's place in the team's store, worked out from its address. A figure
    // built outside that store gets 0. The comparison is done on integers because ordering
    // pointers into unrelated objects has no defined result.
    const uintptr_t first = reinterpret_cast<uintptr_t>(team->figureStore.data());
    const uintptr_t me = reinterpret_cast<uintptr_t>(this);
    index = me >= first && me < first + sizeof team->figureStore ? int32_t((me - first) / sizeof(CMatchPlayer)) : 0;
    outfield = slot != 0;
    hasSkin = 1;
    // Two pages per side, outfield first: side 1's goalkeeper uses page 1 * 2 + 1 = 3.
    kitRemap = v.remapPages[side * 2 + (slot == 0 ? 1 : 0)];

    // Outside data: a colour outside the tables takes the first row.
    hairColour = e->hairColour - 1;
    // The entry counts its colours from 1, the tables from 0.
    skinColour = e->skinColour - 1;
    if (skinColour < 0 || skinColour > 2) skinColour = 0;
    if (hairColour < 0 || hairColour > 5) hairColour = 0;
    std::memcpy(skinShades, kSkinShades[skinColour], sizeof skinShades);
    // The bald case takes its head shades from the skin, so the skin must already be in range
    // here. With skin 1 the last two skin shades, 94 and 95, become 93, and the hair row is 1 + 6
    // = 7.
    if (hairColour == 1) {
        skinShades[6] = skinShades[7] = skinShades[5];
        hairColour = skinColour + 6;
    }
    std::memcpy(hairShades, kHairShades[hairColour], sizeof hairShades);

    shirtNumber = std::clamp(int32_t(e->shirtNumber), 1, 60);
    StampShirtNumber();

    ownGoalX = v.OwnGoalX(side);
    animation = slot == 0 ? anim::PORPARADO : anim::PARADOS;
    framePhase = 0;
    frame = slot;

    fitness = e->energy;
    // A goalkeeper's speed is drawn two thirds of the way to 100: 70 becomes (70 + 200) / 3 = 90.
    speed = slot == 0 ? (e->speed + 200) / 3 : e->speed;
    stamina = e->stamina;
    const int32_t tacklingSetting = team->tactics[8];
    // The team's setting scales aggression to 60, 80 or 100 per cent: a rating of 70 gives 42, 56
    // or 70.
    const int32_t tenths = tacklingSetting == 0 ? 6 : tacklingSetting == 1 ? 8 : 10;
    aggression = e->aggression * tenths / 10;
    quality = e->quality;
    handling = e->handling;
    tackling = e->tackling;
    passing = slot == 0 ? 100 : e->passing;
    dribbling = e->dribbling;
    headingSkill = e->headingSkill;
    shooting = e->shooting;

    // Half of each speed is fixed and half follows the rating, so 80 gives (3932 + 4915) / 2 =
    // 4423. Both are taken before the match-length step below raises the speed rating, and so do
    // not depend on the length of a half.
    baseSpeed = (4915 * speed / 100 + 4915) / 2;
    energySpeed = (3167 * speed / 100 + 3167) / 2;
    // WriteStatistics divides by the same 140 to put energy back into the entry; the two factors
    // must stay equal.
    energy = energyMax = fitness * 140;
    energyDrain = 120 - stamina / 3;

    // Handling is raised less in period 4: 70 becomes 85 there and 90 otherwise.
    handling = v.period == 4 ? (handling + 100) / 2 : (handling + 200) / 3;

    // Shorter halves pull these ratings toward 100. At 36000 ticks nothing changes; at 7200 the
    // shortfall is 28800, half of 57600, so 60 moves half of its missing 40 and becomes 80.
    const int64_t shortBy = 36000 - int64_t(v.ticksPerHalf);
    for (int32_t* r : {&shooting, &headingSkill, &quality, &speed}) *r = int32_t(*r + shortBy * (100 - *r) / 57600);

    // The side away from home loses a twentieth, on top of the adjustments above: the 80 of a
    // shortened match becomes 76. Speed is not cut.
    if (!team->atHome)
        for (int32_t* r : {&handling, &shooting, &headingSkill, &passing, &quality}) *r = *r * 95 / 100;

    LoadPhoto();

    // Role 1 is kept for slot 0; an outfield entry that carries code 1 gets 2 instead.
    role = slot == 0 ? 1 : (e->roleCode == 1 ? 2 : e->roleCode);

    // Takes over the ticks WriteStatistics left behind. The search goes by player and not by slot,
    // so a changed line-up still finds them, and the id is blanked so that the same ticks are not
    // taken twice.
    for (CMatchTeam::Carried& c : team->carriedCounters)
        if (c.playerId == playerId) {
            ballTicks = c.ballTicks;
            playTicks = c.playTicks;
            c.playerId = -1;
            break;
        }
}

// Four zeros are enough padding for a one-digit id, so there are always five characters to cut: 42
// gives 00042, and 123456 keeps only 23456.
std::string CMatchPlayer::PhotoPath(int32_t id) {
    const std::string digits = "0000" + std::to_string(id);
    return "DBDat\\MiniFoto\\J96" + digits.substr(digits.size() - 5) + ".BMP";
}

void CMatchPlayer::LoadPhoto() {
    // The same player's photo from a rebuild at a restart.
    std::vector<std::pair<int32_t, CSurface>>& kept = view->keptPhotos;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].first != playerId) continue;
        // The surface moves to this figure and the emptied list entry goes. It is used as it is,
        // without the colour remap a freshly loaded file gets below.
        photo = std::move(kept[i].second);
        kept.erase(kept.begin() + std::ptrdiff_t(i));
        return;
    }
    const std::string file = PhotoPath(playerId);
    const char* path = file.c_str();
    // A missing or unreadable file is no error; the figure simply has no photo.
    if (!PackageFileExists(path)) return;
    if (!photo.LoadImage(path)) {
        photo.Release();
        return;
    }
    photo.RemapRect(CGfxRect(0, 0, photo.width, photo.height), view->toMatch);
}

// The patch is 16 columns by 8 rows, begun as a copy of the kit, with the number in columns 8 to
// 15. If there is no glyph for the number the plain kit remains.
void CMatchPlayer::StampShirtNumber() {
    std::memcpy(numberPatch, team->kit, sizeof numberPatch);
    uint8_t glyph[64];
    if (!view->ShirtNumberGlyph(shirtNumber, glyph)) return;
    auto at = [this](int col, int row) -> uint8_t& { return numberPatch[row * 16 + col]; };
    // Outlines the digits in the shirt colour. Staying within 1 to 6 keeps the four neighbours
    // inside the 8 by 8 cell: a pixel at row 3, column 2 colours columns 9 and 11 of row 3 and
    // rows 2 and 4 of column 10.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c) {
            if (!glyph[r * 8 + c]) continue;
            at(8 + c - 1, r) = at(8 + c + 1, r) = team->shirtColour;
            at(8 + c, r - 1) = at(8 + c, r + 1) = team->shirtColour;
        }
    // Drawn after the outline, which has also fallen on neighbouring pixels of the digits
    // themselves.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (glyph[r * 8 + c]) at(8 + c, r) = team->numberColour;
}

// Replay and statistics.

void CMatchPlayer::RecordTick() {
    CPitchObject::RecordTick();
    if (g_replayFreeze != 0) return;
    CFigureState& state = *this;
    if (g_replaying) {
        // Overwrites the whole state block, distances included, so the view's epoch must rise for
        // anything derived from the old distances to be dropped.
        TakeBackKeyframe(history, g_replayTick, state);
        if (view) ++view->distancesEpoch;
    } else if (g_recording) {
        *history.AddSlot() = state;
    }
}

void CMatchPlayer::WriteStatistics() {
    if (!entry || !view) return;
    const int32_t T = view->ticksPerHalf;
    if (view->period != 4 && T > 0) {
        // Whole minutes are booked and the remainder stays in the counter. With 7200 ticks a half,
        // a minute is 160 ticks: 1000 ticks book 6 minutes, 960 are taken off and 40 wait for the
        // next call.
        const int32_t onBall = int32_t(int64_t(ballTicks) * 45 / T);
        const int32_t played = int32_t(int64_t(playTicks) * 45 / T);
        // A replay takes the figure's counters through the same steps but
        // books nothing: the minutes were booked when the ticks were played.
        if (!g_replaying) {
            entry->stats.minutesOnBall += onBall;
            entry->stats.minutesPlayed += played;
        }
        ballTicks -= int32_t(int64_t(onBall) * T / 45);
        playTicks -= int32_t(int64_t(played) * T / 45);
    }
    if (g_replaying) return;
    if (view->matchDay) entry->stats.goals = view->matchDay->CountPlayerGoals(uint16_t(playerId));
    entry->energy = uint8_t(std::clamp(energy / 140, 0, 255));
    // Leaves the remainders where Build looks for them when the figures are made again.
    if (team && slot >= 0 && slot < 11) team->carriedCounters[slot] = {playerId, ballTicks, playTicks};
}

// Animation.

void CMatchPlayer::Animate() {
    if (animation == anim::SACAR) {
        AnimateSetPiece();
        return;
    }
    // A frame lasts four ticks. The phase runs on while a timer holds the figure, but the frame
    // does not.
    framePhase = (framePhase + 1) & 3;
    if (actionTimer > 0) {
        --actionTimer;
        return;
    }
    // Only the run-up leaves a negative timer, and it clears it itself.
    actionTimer = 0;
    if (framePhase != 0) return;
    const CAnimationInfo& a = AnimationInfo(animation);
    const int32_t frames = std::max(a.frames, 1);
    const int32_t current = std::max(frame, 0);
    // Walking backwards plays the standing and running rows in reverse; frame 0 of 14 is followed
    // by 13.
    if (animation <= anim::CORREN && currentSpeed < 0) {
        frame = (current + frames - 1) % frames;
        return;
    }
    frame = (current + 1) % frames;
    if (frame != 0 || a.next == animation) return;
    // Bypasses the table's next state. The fields are set directly because SetAnimation would
    // start LEVANTA at frame 0, not 5.
    if (animation == anim::CHILENA) {
        heading = Angle16(heading + 0xC000);
        animation = anim::LEVANTA;
        frame = 5;
        return;
    }
    SetAnimation(a.next);
}

// The timer is the script: it counts the wait down to 0, then runs on below it. At 0 he steps back
// 3 m, at -80 he stands, at -100 he runs forward and at -120 he shoots. While it is positive the
// frame is held.
void CMatchPlayer::AnimateSetPiece() {
    const bool keeper = slot == 0;
    const int32_t row[3] = {keeper ? anim::PORPARADO : anim::PARADOS, keeper ? anim::PORANDA : anim::ANDAN,
                            keeper ? anim::PORCORRE : anim::CORREN};
    --actionTimer;
    const int32_t t = actionTimer;
    if (t > 0) return;
    framePhase = (framePhase + 1) & 3;
    if (t == 0) {
        BorrowAnimationFrames(anim::SACAR, row[1]);
        StartScriptedMove(1, 80, position - Along(3 * M, heading), heading);
        frame = framePhase = 0;
        switch (view->lastRestartKind) {
            case 4: view->PostEvent(13, this, 0); break;
            case 5:
                if (view->whistleSounds && view->freeKickZone) view->PlayEffect("SILBATO");
                view->PostEvent(2, this, 0);
                break;
            case 7:
                if (view->whistleSounds) view->PlayEffect("SILBATO");
                view->PostEvent(10, this, 0);
                break;
            default: break;
        }
        // Play counts as restarted when he begins to step back, 120 ticks before the shot.
        view->SetPlayState(kPlayRestartTaken);
        return;
    }
    if (t == -80) BorrowAnimationFrames(anim::SACAR, row[0]);
    if (t == -100) {
        BorrowAnimationFrames(anim::SACAR, row[2]);
        StartScriptedMove(1, 40, position + Along(3 * M, heading), heading);
        velocity = Along(4915, heading);
    }
    if (t <= -120) {
        // Must come before the shot, since ShootStraight refuses while the animation is still
        // SACAR. Clearing the timer afterwards also covers a shot that was refused.
        SetAnimation(row[0]);
        ShootStraight();
        actionTimer = 0;
        return;
    }
    if (framePhase != 0) return;
    const int32_t frames = std::max(AnimationInfo(anim::SACAR).frames, 1);
    const int32_t current = std::max(frame, 0);
    // The steps back show the walking frames in reverse; from -100 on the run plays forward.
    frame = t > -100 ? (current + frames - 1) % frames : (current + 1) % frames;
}

void CMatchPlayer::ShootStraight() {
    if (!IsBallHolder() || animation == anim::BANDA || animation == anim::SACAR) return;
    targetPoint = position + Along(54 * M, heading);
    SetAnimation(slot == 0 ? anim::PORCHUT : anim::TIRO);
    // Lets him follow through for 12 ticks at his present velocity; at 4915 a tick that is about
    // 0.9 m.
    StartScriptedMove(1, 12, position + velocity.TimesInt(12), heading);
    actionTimer = 0;
}

// Restart positions.

void CMatchPlayer::Reset() {
    CPitchObject::Reset();
    if (!view) return;
    CMatchView& v = *view;
    // The ends depend on the period, so the goal line and the points derived from it are worked
    // out again at each restart.
    ownGoalX = v.OwnGoalX(side);
    if (slot == 0) {
        defencePosition = attackPosition = CVector(ownGoalX, 0, 0);
        // The goalkeeper's zone reaches 16.5 m out from his line and 20.16 m to either side of the
        // goal's centre.
        const int32_t front = ownGoalX < 0 ? ownGoalX + 1081344 : ownGoalX - 1081344;
        zone = CBoundingBox::FromCorners({ownGoalX, -1321205, 0}, {front, 1321205, 0});
    } else {
        defencePosition = v.ToPitch(side, tacticDefence);
        attackPosition = v.ToPitch(side, tacticAttack);
        zone = CBoundingBox::FromCorners(v.ToPitch(side, {tacticZone[0], tacticZone[1], 0}),
                                         v.ToPitch(side, {tacticZone[2], tacticZone[3], 0}));
    }
    // The height range is wide enough that the zone is in effect a ground area. It is then
    // stretched to contain both tactical positions, even if the tactic drew it elsewhere.
    zone.min.z = -M;
    zone.max.z = 300 * M;
    zone.AddPoint(defencePosition).AddPoint(attackPosition);

    // A replay takes the restart from keyframe 0 rather than computing it, and must leave before
    // the history is freed. The team's designated figure, the restart side and SACAR's borrowed
    // frames lie outside the keyframe, so they are set again here.
    if (g_replaying) {
        CFigureState& state = *this;
        TakeBackKeyframe(history, 0, state);
        ++v.distancesEpoch;
        if (controlled && team) {
            if (team->designated && team->designated != this) team->designated->controlled = 0;
            team->designated = this;
        }
        if (v.restartTaker == this) {
            v.restartSide = side;
            BorrowAnimationFrames(anim::SACAR, slot == 0 ? anim::PORPARADO : anim::PARADOS);
        }
        return;
    }

    history.Free();
    actionTimer = shotPower = passPower = backTurns = 0;
    // A move begun before the stoppage must not carry the figure off its place.
    moveDelay = moveTicks = 0;
    // Side 0 faces heading 0 in even periods and 0x8000 in odd ones; side 1 does the opposite.
    heading = Angle16(side == (v.period & 1) ? 0 : 0x8000);
    restartHeading = uint16_t(heading);
    assignedMarking = (opponents && markingSlot >= 0 && markingSlot < 11) ? opponents->bySlot[markingSlot] : nullptr;
    marking = assignedMarking != nullptr;
    currentSpeed = speedSet = 0;
    velocity = position = CVector();
    animation = slot == 0 ? anim::PORPARADO : anim::PARADOS;
    frame = framePhase = 0;
    PlaceForRestart();
}

// Takers return early with the ball, a wait and mostly a heading of their own; the others get a
// position and turn to the ball at the end. Reset has already cleared position and animation, so a
// play state not handled here leaves the figure at the origin.
void CMatchPlayer::PlaceForRestart() {
    CMatchView& v = *view;
    CMatchPlayer* taker = v.restartTaker;
    const CVector spot = ball ? ball->restartSpot : CVector();
    const CVector goal = AttackedGoalCentre();
    const bool isTaker = taker == this;
    const int32_t takingSide = taker ? taker->side : v.restartSide;
    const bool mate = side == takingSide;
    const bool keeper = slot == 0;
    // Ticks until the taker's timer runs out: a person at the controls gets five times as long as
    // the computer.
    const int32_t wait = IsHumanControlled() ? 900 : 180;
    auto takeBall = [&] {
        if (ball) ball->SetHolder(this);
        actionTimer = wait;
    };
    // Behind the spot on the line from the attacked goal's centre, facing it.
    auto standBehindSpot = [&] {
        const int32_t toGoal = PitchAngle(WrapSub(goal.x, spot.x), WrapSub(goal.y, spot.y));
        position = spot - Along(26214, toGoal);
        heading = Angle16(toGoal);
        restartHeading = uint16_t(heading);
    };
    switch (v.playState) {
        case kPlayKickOff:
            if (isTaker) {
                takeBall();
                animation = anim::PARADOS;
                standBehindSpot();
                return;
            }
            {
                CVector p = defencePosition;
                // Keeps him between his own goal line and halfway, whichever end that is, before
                // he is moved 9 m clear of the spot.
                const int32_t lo = std::min(ownGoalX, 0), hi = std::max(ownGoalX, 0);
                p.x = std::clamp(p.x, lo, hi);
                p.y = std::clamp(p.y, -v.halfWidth, v.halfWidth);
                p.KeepAway(spot, 9 * M);
                position = p;
            }
            break;
        case kPlayThrowIn:
            if (isTaker) {
                takeBall();
                animation = anim::BANDA;
                heading = Angle16(spot.y < 1 ? 0x4000 : 0xC000);
                restartHeading = uint16_t(heading);
                position = spot - Along(26214, heading);
                return;
            }
            position = mate ? attackPosition : defencePosition;
            break;
        case kPlayCorner:
        case kPlayFreeKick:
            if (isTaker) {
                // SACAR needs the standing frames from the start, as it is shown through the whole
                // wait before the run-up borrows others.
                BorrowAnimationFrames(anim::SACAR, keeper ? anim::PORPARADO : anim::PARADOS);
                takeBall();
                animation = anim::SACAR;
                standBehindSpot();
                return;
            }
            if (mate) {
                position = attackPosition;
                const int32_t r = std::clamp(role, 0, 18);
                // By role: distance from the attacked goal line, then sideways offset, mirrored so
                // that a negative one lies on the kick's side. Role 8 stands 12 m out and 8.5 m
                // across: y is -8.5 m for a spot at negative y, +8.5 m for one at positive y.
                static constexpr int32_t kSetPiece[19][2] = {
                    {0, 0},          {0, 0},          {0, 0},         {0, 0},         {0, 0},
                    {720896, 0},     {720896, 0},     {131072, -600309}, {786432, -557056}, {458752, 196608},
                    {1212416, 0},    {589824, -720896}, {655360, 720896}, {524288, 131072}, {425984, 720896},
                    {0, 0},          {524288, -327680}, {524288, 393216}, {720896, 360448}};
                // A pair of zeros means the role keeps its attacking position, as does everyone at
                // a free kick in zone 0. Roles 5 and 6 go forward only when marked as up for
                // corners.
                const bool tableUsed = !(v.playState == kPlayFreeKick && v.freeKickZone == 0) &&
                                       (kSetPiece[r][0] != 0 || kSetPiece[r][1] != 0) &&
                                       ((role != 5 && role != 6) || upForCorners);
                if (tableUsed) {
                    const int32_t distance = kSetPiece[r][0];
                    const int32_t y = spot.y > 0 ? -kSetPiece[r][1] : kSetPiece[r][1];
                    position.Set(goal.x < 0 ? goal.x + distance : goal.x - distance, y, 0);
                }
                if (outfield) position.KeepAway(spot, 688128);
            } else if (keeper) {
                animation = anim::PORAGACHADO;
                position = defencePosition;
                // He waits 0.3 m in front of his line and 2 m toward the side away from the kick.
                position.x += ownGoalX < 0 ? 19660 : -19660;
                position.y += spot.y >= 0 ? -2 * M : 2 * M;
            } else {
                position = defencePosition;
                position.KeepAway(spot, 688128);
            }
            break;
        case kPlayGoalKick:
            if (isTaker) {
                BorrowAnimationFrames(anim::SACAR, anim::PORPARADO);
                takeBall();
                if (v.commentaryOn) v.Say(Phrase::PlayerName, playerId);
                animation = anim::SACAR;
                position = spot;
                return;
            }
            if (mate) {
                // Team-mates of the taker stand midway between their defending and attacking
                // positions.
                CVector sum;
                defencePosition.Sum(sum, attackPosition);
                sum.DividedBy(position, 2);
            } else {
                position = defencePosition;
            }
            break;
        case kPlayPenalty:
            if (isTaker) {
                BorrowAnimationFrames(anim::SACAR, keeper ? anim::PORPARADO : anim::PARADOS);
                takeBall();
                animation = anim::SACAR;
                standBehindSpot();
                return;
            }
            if (mate) {
                position = attackPosition;
            } else if (keeper) {
                animation = anim::PORAGACHADO;
                position = defencePosition;
                position.x += spot.x < 0 ? 22937 : -22937;
            } else {
                position = defencePosition;
            }
            break;
        default:
            return;
    }
    TurnToBall();
}
