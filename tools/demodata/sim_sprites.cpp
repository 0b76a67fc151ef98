// The match figures' sprite set "DatSim\jug.pgf": every frame of every
// animation in each of its stored views, drawn from a small jointed figure
// of capsules (legs, arms, torso, head) posed per animation and seen
// side-on. Sprites are in the figures' colour slots (see kits.cpp): skin,
// hair, kit shades, and over the torso the shirt patch slots 57-120 where
// the number table's direction row shows that texel. Each frame's hot spot
// is the point between the feet; its extra word is the direction row.
//
// Views: five or eight of eight directions (45 degrees apart) and seven of
// twelve (30 degrees), view d seen from azimuth -d steps round the figure
// (0 its front, counted toward its right); one view is its front.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "demodata.h"
#include "frame/packagemanager.h"
#include "match/engine/match_player.h"
#include "toolkit/frameset.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The canvas gives 64 pixels either side of the feet, 104 rows above them and 24 below. Parts
// posed beyond it are cut off by the clipping in Render.
constexpr int kCanvas = 128, kHotX = 64, kHotY = 104;
// Height has its own scale, about 28.2 pixels per metre against 26 across, so a sphere of radius
// 0.115 comes out about 3.0 pixels wide and 3.2 high from its centre.
constexpr double kPxPerMetreX = 26.0, kPxPerMetreZ = 48.0 * 65536.0 / 111411.0;

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Colour classes of the figure's parts, by their first slot and shades.
enum Part { kSkin, kHair, kShirt, kTrim, kShorts, kSocks, kBoots, kFlag, kBall, kCard };

// A segment from a to b swept by radius r, in metres; with a equal to b it is a sphere. Only the
// capsule marked torso takes texels from the number table.
struct Capsule {
    V3 a, b;
    double r;
    Part part;
    bool torso = false;
};

// The pose: angles in radians, 0 = left, 1 = right.
struct Pose {
    double lean = 0.04;   // torso forward
    double side = 0;      // torso to the figure's left
    double fall = 0;      // whole figure tipped forward about the feet
    double roll = 0;      // whole figure tipped to its left
    double rise = 0;      // metres off the ground
    double crouch = 0;    // hips lowered, metres
    // A positive hip swings the thigh forward. The knee angle is taken off the hip angle, so a
    // positive knee folds the shin backward.
    double hip[2] = {0, 0}, knee[2] = {0.08, 0.08}, hipOut[2] = {0.06, 0.06};
    // Arm angles start from hanging down and turn forward: about 1.57 points ahead, 2.9 nearly
    // overhead. The elbow adds to the arm's angle; a negative armOut brings the hands together.
    double arm[2] = {0, 0}, armOut[2] = {0.14, 0.14}, elbow[2] = {0.25, 0.25};
    bool gloves = false, ball = false, flag = false;
    Part card = kSkin;  // kCard: a card held up in the right hand
};

// Eases from 0 to 1 with no slope at either end. The clamp lets callers schedule a phase as (t -
// start) / length: it gives 0 before the phase and 1 after it. A quarter of the way in gives about
// 0.16.
double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
// Half a sine wave: 0 at both ends, 1 in the middle. Beyond 0..1 it rests at 0, so a movement
// scaled by it comes back to where it began.
double Bump(double t) { return std::sin(kPi * std::clamp(t, 0.0, 1.0)); }

// One full cycle of two steps for t from 0 to 1. The legs run half a cycle apart, and t = 1 gives
// the pose of t = 0, so the animation loops.
void Stride(Pose& p, double t, double amp, double knee, double arm, double lean, double elbow) {
    const double ph = 2 * kPi * t;
    p.lean = lean;
    for (int i = 0; i < 2; ++i) {
        const double s = std::sin(ph + i * kPi);
        p.hip[i] = amp * s;
        // The leg swinging forward folds at the knee.
        p.knee[i] = 0.1 + knee * std::max(0.0, std::cos(ph + i * kPi));
        // Each arm swings against the leg on its own side.
        p.arm[i] = -arm * s;
        p.elbow[i] = elbow;
    }
    // The body is highest when the legs are widest apart, twice a cycle: an amp of 0.8 lifts it
    // 0.032 m.
    p.rise = amp * 0.04 * std::fabs(std::sin(ph));
}

// A right-footed kick in three phases: back until 0.4, through until 0.65, home from 0.7 to 1.
// With power 1 and height 0.5 the right hip goes 0, -0.7, 0.5 and back to 0. Power sets only the
// backswing, since its two terms cancel once the leg is through.
void Kick(Pose& p, double t, double power, double height) {
    const double back = Smooth(t / 0.4), through = Smooth((t - 0.4) / 0.25), home = Smooth((t - 0.7) / 0.3);
    p.hip[1] = -0.7 * power * back + (0.7 * power + height) * through - height * home;
    p.knee[1] = 0.1 + 1.3 * back * (1 - through);
    p.hip[0] = 0.15 * back * (1 - home);
    p.knee[0] = 0.25 * back * (1 - home);
    p.armOut[0] = p.armOut[1] = 0.14 + 0.7 * Bump(t);
    p.arm[0] = 0.5 * through * (1 - home);
    p.lean = 0.1 + 0.15 * back - 0.25 * through * (1 - home);
}

Pose PoseOf(int a, int f, int frames) {
    using namespace anim;
    Pose p;
    // For loops: it stops one step short of 1, so the last frame does not repeat the first. With 8
    // frames it runs from 0 to 0.875.
    const double t = frames > 1 ? double(f) / frames : 0.0;
    // A single-frame animation gets u = 1 and so shows the end of its movement; anything driven by
    // Bump(u) is then back at rest.
    const double u = frames > 1 ? double(f) / (frames - 1) : 1.0;  // 0..1 inclusive, one-shot
    // This and the >= tests below depend on the order of the animation constants; moving one
    // changes its gloves, stance or flag.
    const bool keeper = a >= PORPARADO && a <= PORSACAMANO;
    p.gloves = keeper;
    switch (a) {
        case ANDAN: case ARBANDANDO: case PORANDA: Stride(p, t, 0.35, 0.45, 0.3, 0.03, 0.3); break;
        case TROTAN: case ARBTROTANDO: Stride(p, t, 0.55, 0.9, 0.5, 0.1, 0.9); break;
        case CORREN: case ARBCORRIENDO: case PORCORRE: case LINCORRIENDO: Stride(p, t, 0.8, 1.3, 0.8, 0.2, 1.3); break;
        // Stride overwrites lean, hips, knees, arms, elbows and rise, so a case sets its own
        // changes after the call.
        case REGATE: Stride(p, t, 0.5, 0.9, 0.4, 0.15, 0.9); p.side = 0.25 * std::sin(2 * kPi * t); break;
        case PASE: Kick(p, u, 0.7, 0.1); break;
        case TIRO: case PORCHUT: case PORDESPEJA: Kick(p, u, 1.0, 0.5); break;
        case PORSACAPIE:
            // The first half is a run-up of one whole stride, the second a complete kick; each
            // half is stretched to its own 0 to 1.
            if (u < 0.5) Stride(p, u * 2, 0.6, 1.0, 0.5, 0.12, 1.0); else Kick(p, (u - 0.5) * 2, 1.0, 0.6);
            break;
        case VOLEAI: Kick(p, u, 1.0, 1.0); p.side = -0.45 * Bump(u); p.armOut[1] = 1.2; break;
        case CAIDA: case CAIDA2: case PLANCHA:
            // A positive fall tips the figure forward, a negative one backward. It is down at 1.45
            // radians, about 83 degrees, by u = 0.6 and stays there.
            p.fall = (a == PLANCHA ? -1.0 : 1.0) * 1.45 * Smooth(u / 0.6);
            p.arm[0] = p.arm[1] = 2.4 * Smooth(u / 0.5);
            p.hip[0] = -0.3 * Bump(u);
            break;
        case ENTRADA: case ENTRADA2:
            // Leaning back by u = 0.3, held until 0.75, then upright again at the end.
            p.fall = -1.15 * Smooth(u / 0.3) * (1 - Smooth((u - 0.75) / 0.25));
            p.hip[1] = 1.4 * Smooth(u / 0.3);
            p.knee[0] = 1.2 * Smooth(u / 0.3);
            p.armOut[0] = p.armOut[1] = 0.9;
            p.roll = a == ENTRADA2 ? 0.35 * Bump(u) : 0.0;
            break;
        case LEVANTA:
            // Starts at the same 1.45 where CAIDA and CAIDA2 end, so getting up continues from
            // lying forward.
            p.fall = 1.45 * (1 - Smooth(u));
            p.knee[0] = p.knee[1] = 1.4 * Bump(u);
            p.arm[0] = p.arm[1] = 1.0 * Bump(u);
            break;
        case CONTROL: p.hip[1] = 0.7 * Bump(u); p.knee[1] = 0.9 * Bump(u); p.armOut[0] = p.armOut[1] = 0.5; break;
        case PECHO: p.lean = -0.4 * Bump(u); p.armOut[0] = p.armOut[1] = 0.9 * Bump(u); break;
        case ALEGRIA: case ALEGRIA4:
            // The absolute sine gives two hops per loop, with the knees bending in time with them.
            p.rise = 0.3 * std::fabs(std::sin(2 * kPi * t));
            p.arm[0] = p.arm[1] = 2.9;
            p.armOut[0] = p.armOut[1] = 0.35;
            p.elbow[0] = p.elbow[1] = 0.1;
            p.knee[0] = p.knee[1] = 0.5 * std::fabs(std::sin(2 * kPi * t));
            break;
        case ALEGRIA2: Stride(p, t, 0.7, 1.1, 0.0, 0.12, 0.2); p.armOut[0] = p.armOut[1] = 1.45; break;
        case ALEGRIA3:  // on the knees, fists up
            // The lowered hips and the knees bent by 1.55 lay the shins almost flat; Build then
            // lifts the figure until its lowest point is on the ground.
            p.crouch = 0.42;
            p.hip[0] = p.hip[1] = 0.1;
            p.knee[0] = p.knee[1] = 1.55;
            p.arm[0] = p.arm[1] = 2.7 + 0.2 * std::sin(2 * kPi * t);
            p.elbow[0] = p.elbow[1] = 0.6;
            break;
        case ALEGRIA5: case BARRERA:
            p.arm[0] = p.arm[1] = a == BARRERA ? 0.35 : 2.8;
            p.elbow[0] = p.elbow[1] = a == BARRERA ? 1.7 : 0.1;
            p.armOut[0] = p.armOut[1] = a == BARRERA ? -0.1 : 0.4;
            break;
        case BANDA: case PORSACAMANO:
            // The arms wait overhead at 3.0 and come down to 1.4 between u = 0.45 and 0.8, while
            // the torso goes from arched back to leaning forward.
            p.arm[0] = p.arm[1] = 3.0 - 1.6 * Smooth((u - 0.45) / 0.35);
            p.elbow[0] = p.elbow[1] = 1.2 * (1 - Smooth((u - 0.4) / 0.3));
            p.lean = -0.35 * Smooth(u / 0.45) + 0.5 * Smooth((u - 0.45) / 0.35);
            p.hip[1] = -0.3 * Smooth(u / 0.45);
            p.ball = a == PORSACAMANO && u < 0.6;
            if (a == PORSACAMANO) p.armOut[0] = 0.5;
            break;
        case CABEZA: case SALTO:
            p.rise = 0.5 * Bump(u);
            p.knee[0] = p.knee[1] = 0.3 + 0.6 * Bump(u);
            p.armOut[0] = p.armOut[1] = 0.4 + 0.6 * Bump(u);
            p.lean = a == CABEZA ? -0.3 + 0.7 * Smooth(u) : 0.05;
            break;
        case CHILENA:
            p.rise = 0.7 * Bump(u);
            // The figure turns back by about 137 degrees, which would put parts below the ground;
            // Build lifts it clear afterwards.
            p.fall = -2.4 * Smooth(u);
            p.hip[1] = 1.8 * Smooth(u / 0.6);
            p.armOut[0] = p.armOut[1] = 1.0;
            break;
        case TACON: p.hip[1] = -0.9 * Bump(u); p.knee[1] = 1.1 * Bump(u); break;
        case GIRO: p.side = 0.1; break;
        case PORPARADO: case PORPARADOB: case PORAGACHADO: case PORAGACHADOB:
            p.crouch = a >= PORAGACHADO ? 0.25 : 0.08;
            p.knee[0] = p.knee[1] = a >= PORAGACHADO ? 1.2 : 0.5;
            p.hip[0] = p.hip[1] = a >= PORAGACHADO ? 0.7 : 0.25;
            p.lean = a >= PORAGACHADO ? 0.55 : 0.3;
            p.hipOut[0] = p.hipOut[1] = 0.2;
            p.ball = a == PORPARADOB || a == PORAGACHADOB;
            p.arm[0] = p.arm[1] = p.ball ? 0.9 : 0.55;
            p.elbow[0] = p.elbow[1] = p.ball ? 1.5 : 0.7;
            p.armOut[0] = p.armOut[1] = p.ball ? -0.15 : 0.45;
            break;
        case PORTIRABAJOD: case PORTIRABAJODB: case PORTIRAALTOD: case PORTIRAALTODB: {
            const bool high = a >= PORTIRAALTOD;
            // Sideways to the right, arms reaching, then down on the grass.
            p.roll = -(high ? 1.3 : 1.45) * Smooth(u / 0.45);
            // The leap ends at u = 0.7, and Bump's clamp keeps the figure down after that.
            p.rise = (high ? 0.9 : 0.3) * Bump(u / 0.7);
            p.arm[0] = p.arm[1] = 2.9;
            p.armOut[0] = p.armOut[1] = 0.3;
            p.elbow[0] = p.elbow[1] = 0.1;
            p.hipOut[1] = 0.4;
            // The condition groups as (one of the two B animations) ? u > 0.4 : false, so the
            // other two never show a ball.
            p.ball = a == PORTIRABAJODB || a == PORTIRAALTODB ? u > 0.4 : false;
            break;
        }
        case PORCOGEBAJO: case PORCOGEMEDIO: case PORCOGEALTO: {
            // The reach peaks at u = 0.3125 and is over at 0.625; the ball appears at 0.35, just
            // after the peak.
            const double b = Bump(std::min(u * 1.6, 1.0));
            if (a == PORCOGEBAJO) {
                p.lean = 1.1 * b;
                p.knee[0] = p.knee[1] = 0.5 * b;
                p.arm[0] = p.arm[1] = 0.6 + 0.4 * b;
            } else if (a == PORCOGEMEDIO) {
                p.arm[0] = p.arm[1] = 1.0;
                p.elbow[0] = p.elbow[1] = 1.3;
            } else {
                p.rise = 0.45 * Bump(u);
                p.arm[0] = p.arm[1] = 2.8 - 1.6 * Smooth((u - 0.6) / 0.4);
                p.elbow[0] = p.elbow[1] = 0.2 + 1.1 * Smooth((u - 0.6) / 0.4);
            }
            p.armOut[0] = p.armOut[1] = -0.1;
            p.ball = u > 0.35;
            break;
        }
        case PORSALED: case PORSALEDB:
            p.fall = 1.4 * Smooth(u / 0.5);
            p.roll = -0.5 * Smooth(u / 0.5);
            p.arm[0] = p.arm[1] = 2.6;
            p.ball = a == PORSALEDB && u > 0.5;
            break;
        case ARBAMARI: case ARBROJA:
            // Both animations share one pose and one card: Render draws a card in a single colour.
            p.arm[1] = 2.9 * Smooth(u / 0.5);
            p.elbow[1] = 0.1;
            p.card = kCard;
            break;
        case ARBPENALTY: p.arm[1] = 1.3; p.elbow[1] = 0; break;
        case ARBDERECHA: p.armOut[1] = 1.5 * Smooth(u / 0.5); p.elbow[1] = 0; break;
        case ARBPITA: p.arm[1] = 0.6; p.elbow[1] = 2.3; break;
        case LINPARADO: p.flag = true; break;
        case LINBANDERA: case LINJUEGO:
            p.flag = true;
            p.arm[1] = (a == LINBANDERA ? 2.9 * Smooth(u / 0.3) : 2.6 + 0.35 * std::sin(4 * kPi * u));
            p.elbow[1] = 0;
            break;
        case LINDERECHA: p.flag = true; p.armOut[1] = 1.5 * Smooth(u / 0.3); p.elbow[1] = 0; break;
        case LINCORNER: p.flag = true; p.arm[1] = 0.9 * Smooth(u / 0.3); p.armOut[1] = 0.5; p.elbow[1] = 0; break;
        default: break;
    }
    // Every animation from LINPARADO upward carries the flag, even where its case does not set it.
    if (a >= LINPARADO) p.flag = true;
    return p;
}

// The pose's capsules in the figure's frame (x forward, y left, z up,
// metres; the feet on the ground at the origin).
std::vector<Capsule> Build(const Pose& p) {
    std::vector<Capsule> c;
    // The torso's axis, from which the shoulders, neck and head are placed; fwd is what "ahead"
    // means for the arms and the ball, so they follow the lean while the legs do not.
    const V3 up{std::sin(p.lean), std::sin(p.side), std::cos(p.lean) * std::cos(p.side)};
    const V3 fwd{std::cos(p.lean), 0, -std::sin(p.lean)};
    const V3 pelvis{0, 0, 0.95 - p.crouch};
    c.push_back({pelvis + V3{0, 0.1, 0}, pelvis + V3{0, -0.1, 0}, 0.12, kShorts});
    for (int i = 0; i < 2; ++i) {
        const double s = i == 0 ? 1 : -1;
        const V3 hip = pelvis + V3{0, 0.1 * s, -0.02};
        // The sideways part is added without rescaling, so a leg set wide also becomes slightly
        // longer.
        const V3 thigh{std::sin(p.hip[i]), s * std::sin(p.hipOut[i]), -std::cos(p.hip[i])};
        const V3 knee = hip + thigh * 0.45;
        // A hip of 0.7 with a knee of 1.2 puts the shin at -0.5: the foot trails behind the knee.
        const double ka = p.hip[i] - p.knee[i];
        const V3 shin{std::sin(ka), s * std::sin(p.hipOut[i]) * 0.6, -std::cos(ka)};
        const V3 ankle = knee + shin * 0.42;
        // The foot is at right angles to the shin, so it points ahead when the shin is upright.
        const V3 toe = ankle + V3{std::cos(ka), 0, std::sin(ka)} * 0.13;
        c.push_back({hip, hip + thigh * 0.22, 0.085, kShorts});
        c.push_back({hip + thigh * 0.22, knee, 0.065, kSkin});
        c.push_back({knee, ankle, 0.057, kSocks});
        // Slightly thicker than the sock it overlaps, so that the depth test in Render lets it
        // show.
        c.push_back({knee, knee + shin * 0.07, 0.06, kTrim});
        c.push_back({ankle, toe, 0.048, kBoots});
    }
    const V3 neck = pelvis + up * 0.5;
    // Its caps stay below the chin, or they would hide the face.
    c.push_back({pelvis + up * 0.1, pelvis + up * 0.37, 0.155, kShirt, true});
    const V3 lateral{0, 1, 0};
    for (int i = 0; i < 2; ++i) {
        const double s = i == 0 ? 1 : -1;
        const V3 shoulder = pelvis + up * 0.46 + lateral * (0.2 * s);
        auto dir = [&](double swing) {
            // A swing of 0 points down along the torso, a quarter turn ahead, a half turn up along
            // it; armOut then turns the result outward.
            const V3 down = up * -1;
            return (down * std::cos(swing) + fwd * std::sin(swing)) * std::cos(p.armOut[i]) +
                   lateral * (s * std::sin(p.armOut[i]));
        };
        const V3 elbow = shoulder + dir(p.arm[i]) * 0.3;
        const V3 hand = elbow + dir(p.arm[i] + p.elbow[i]) * 0.27;
        c.push_back({shoulder, shoulder + dir(p.arm[i]) * 0.14, 0.062, kShirt});
        c.push_back({shoulder + dir(p.arm[i]) * 0.14, elbow, 0.048, kSkin});
        c.push_back({elbow, hand, 0.042, p.gloves ? kTrim : kSkin});
        // The right hand holds a stick of 0.55 m with the cloth on its last 0.2 m, both in line
        // with the forearm.
        if (i == 1 && p.flag) {
            const V3 d = dir(p.arm[i] + p.elbow[i]);
            c.push_back({hand, hand + d * 0.55, 0.015, kBoots});
            c.push_back({hand + d * 0.35, hand + d * 0.55, 0.075, kFlag});
        }
        if (i == 1 && p.card == kCard) c.push_back({hand, hand + dir(p.arm[i]) * 0.08, 0.05, kCard});
    }
    // The shoulders are shirt but not marked torso, so no number texels land on them.
    c.push_back({pelvis + up * 0.46 + lateral * 0.2, pelvis + up * 0.46 + lateral * -0.2, 0.075, kShirt});
    c.push_back({neck, neck + up * 0.06, 0.05, kSkin});
    const V3 head = neck + up * 0.17;
    // Both ends must stay equal: Render finds the head, and so the hair, by its ends coinciding in
    // x and y and its radius exceeding 0.1.
    c.push_back({head, head, 0.115, kSkin});
    if (p.ball) {
        // The ball sits at a fixed place before the chest, whatever the arms do, so a pose with a
        // ball has to bring the hands to it.
        const V3 hands = pelvis + up * 0.35 + fwd * 0.3;
        c.push_back({hands, hands, 0.13, kBall});
    }
    // Tipped as a whole about the feet, then lifted clear of the grass.
    double lowest = 0;
    // Fall is applied before roll, and rise last. Both ends of a capsule get the same turn, so a
    // sphere stays a sphere.
    for (Capsule& k : c) {
        for (V3* q : {&k.a, &k.b}) {
            V3 v = *q;
            const double cf = std::cos(p.fall), sf = std::sin(p.fall);
            v = {v.x * cf + v.z * sf, v.y, -v.x * sf + v.z * cf};
            const double cr = std::cos(p.roll), sr = std::sin(p.roll);
            v = {v.x, v.y * cr - v.z * sr, v.y * sr + v.z * cr};
            v.z += p.rise;
            *q = v;
            // It starts from 0, so the correction can only lift. A jump, whose lowest point is
            // above the ground, keeps its height.
            lowest = std::min(lowest, v.z - k.r);
        }
    }
    // A second pass, because the lowest point is known only once every capsule has been turned.
    for (Capsule& k : c) {
        k.a.z -= lowest;
        k.b.z -= lowest;
    }
    return c;
}

// The number table's direction row for a viewer at azimuth alpha (degrees,
// 0 the front, negative toward the figure's right): row 0 sees the back,
// then round by its right.
int TableRow(double alpha) {
    // The 720 keeps the sum positive for negative angles, and the 22.5 centres each row on its
    // direction. Angle 0 gives 202.5, row 4; -90 gives 112.5, row 2; -180 gives 22.5, row 0. Views
    // 30 degrees apart share the eight rows, so -30 falls in row 3.
    const double k = std::fmod(alpha - 180.0 + 720.0 + 22.5, 360.0);
    return int(k / 45.0) % 8;
}

// One sprite: the figure seen from azimuth alpha, cut to its pixels.
CSurface Render(const std::vector<Capsule>& caps, double alpha, const std::vector<uint8_t>& table) {
    const double ar = alpha * kPi / 180;
    const V3 toward{std::cos(ar), std::sin(ar), 0};  // figure -> viewer
    // From the front this is +y, the figure's left, which a viewer facing it sees on the right.
    const V3 right{-std::sin(ar), std::cos(ar), 0};  // the viewer's right
    const int row = TableRow(alpha);
    // Distance toward the viewer, larger being nearer; the low start lets the first capsule at a
    // pixel win.
    std::vector<double> depth(size_t(kCanvas * kCanvas), -1e9);
    std::vector<uint8_t> px(size_t(kCanvas * kCanvas), 0);
    std::vector<int8_t> shadeOf(size_t(kCanvas * kCanvas), -1);
    std::vector<uint8_t> baseOf(size_t(kCanvas * kCanvas), 0);
    // Light from above, the viewer's left and in front.
    const V3 light = V3{-0.45, 0.7, 0.55} * (1 / std::sqrt(0.45 * 0.45 + 0.7 * 0.7 + 0.55 * 0.55));
    for (const Capsule& k : caps) {
        // The ends are scaled to pixels for the bounding box, but distances are measured in metres
        // below, so the unequal scales do not distort the shading.
        const double ax = Dot(k.a, right) * kPxPerMetreX, az = k.a.z * kPxPerMetreZ;
        const double bx = Dot(k.b, right) * kPxPerMetreX, bz = k.b.z * kPxPerMetreZ;
        const double an = Dot(k.a, toward), bn = Dot(k.b, toward);
        const double rx = k.r * kPxPerMetreX, rz = k.r * kPxPerMetreZ;
        const int x0 = int(std::floor(std::min(ax, bx) - rx)) + kHotX, x1 = int(std::ceil(std::max(ax, bx) + rx)) + kHotX;
        // Rows count downward while height counts up, so the top row comes from the greatest
        // height.
        const int y0 = kHotY - int(std::ceil(std::max(az, bz) + rz)), y1 = kHotY - int(std::floor(std::min(az, bz) - rz));
        for (int y = std::max(0, y0); y <= std::min(kCanvas - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(kCanvas - 1, x1); ++x) {
                // The pixel's centre in metres on the view plane.
                const double sx = (x + 0.5 - kHotX) / kPxPerMetreX, sz = (kHotY - y - 0.5) / kPxPerMetreZ;
                const double dx = (bx - ax) / kPxPerMetreX, dz = (bz - az) / kPxPerMetreZ;
                const double l2 = dx * dx + dz * dz;
                // The nearest point along the axis as seen by the viewer. A sphere, or a capsule
                // pointing straight at the viewer, has no length here, and the test avoids
                // dividing by zero.
                double t = l2 > 1e-12 ? ((sx - ax / kPxPerMetreX) * dx + (sz - az / kPxPerMetreZ) * dz) / l2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                const double ox = sx - (ax / kPxPerMetreX + dx * t), oz = sz - (az / kPxPerMetreZ + dz * t);
                const double d2 = ox * ox + oz * oz;
                if (d2 >= k.r * k.r) continue;
                const double on = std::sqrt(k.r * k.r - d2);
                // The surface is taken as a sphere of radius r centred on that point of the axis.
                const double near = an + (bn - an) * t + on;
                const size_t i = size_t(y * kCanvas + x);
                // At equal depth the capsule drawn earlier keeps the pixel, so the order in Build
                // decides ties.
                if (near <= depth[i]) continue;
                depth[i] = near;
                // The normal in the view (right, up, toward) and in the figure's frame.
                const V3 nv{ox / k.r, oz / k.r, on / k.r};
                // Light is judged in the view's frame, so it comes from the same side in every
                // view; hair and shirt texels need the figure's own frame to stay put on the body.
                const V3 nf = right * nv.x + V3{0, 0, nv.y} + toward * nv.z;
                const double lambert = std::max(0.0, Dot(nv, light));
                // From 1 in the dark to 5 in full light. Slots run from light to dark, so the
                // shade is subtracted below.
                const int k6 = std::clamp(int(std::lround(0.6 + lambert * 4.6)), 0, 5);
                shadeOf[i] = int8_t(k6);
                px[i] = 0;
                switch (k.part) {
                    case kSkin: case kHair: {
                        // On the head, hair covers the top and reaches further down at the back;
                        // the rest is face and neck skin.
                        const bool hair = k.a.x == k.b.x && k.a.y == k.b.y && k.r > 0.1 &&
                                          (nf.z > 0.25 || (Dot(nf, V3{1, 0, 0}) < -0.2 && nf.z > -0.35));
                        if (hair) {
                            baseOf[i] = 21;
                            px[i] = uint8_t(21 + 3 - std::min(3, k6 * 4 / 6));
                        } else {
                            baseOf[i] = 1;
                            px[i] = uint8_t(1 + 7 - std::min(7, k6 * 8 / 6));
                        }
                        break;
                    }
                    case kShirt: case kTrim: case kShorts: case kSocks: case kBoots: case kFlag: {
                        // Indexed by Part, so the two orders must match; the first two entries are
                        // fillers for skin and hair, handled above.
                        static constexpr uint8_t kBase[] = {0, 0, 9, 15, 25, 31, 43, 49};
                        baseOf[i] = kBase[k.part];
                        // Shades 1 to 5 use offsets 4 to 0, leaving the ramp's darkest slot for
                        // the rim pass.
                        px[i] = uint8_t(kBase[k.part] + 5 - k6);
                        if (k.torso) {
                            // Which shirt texel lies here: the front's 8 columns
                            // from its right side, the back's from its left.
                            const double phi = std::atan2(nf.y, nf.x) * 180 / kPi;  // 0 front, 90 left
                            int c;
                            // The figure's right side is column 0, its front centre 4, its left
                            // side 7; the back goes on from 8 at the left through 12 at the spine
                            // to 15.
                            if (std::fabs(phi) <= 90)
                                c = std::clamp(int((phi + 90) / 180 * 8), 0, 7);
                            else
                                c = 8 + std::clamp(int((phi < 0 ? phi + 360 : phi) - 90) * 8 / 180, 0, 7);
                            // t runs up the torso from waist to chest: the top gives row 1, and
                            // everything below t = 0.2 falls in row 7.
                            const int r = std::clamp(int((1.2 - t) * 7), 0, 7);
                            // A direction holds 16 columns of 8 rows with 6 entries each, 768
                            // bytes. The last non-zero entry wins; if all are zero the plain shirt
                            // shade stays.
                            for (int s = 0; s < 6; ++s)
                                if (const uint8_t e = table[size_t(row * 768 + c * 48 + r * 6 + s)]) {
                                    px[i] = e;
                                    // A base of 0 keeps the rim pass off this pixel, since its
                                    // slot is not part of a shading ramp.
                                    baseOf[i] = 0;
                                }
                        }
                        break;
                    }
                    case kBall: baseOf[i] = 0; px[i] = k6 >= 2 ? 164 : 199; break;
                    case kCard: baseOf[i] = 0; px[i] = 134; break;
                }
                // Zero means empty in the passes below, so a drawn pixel must not keep it.
                if (px[i] == 0) px[i] = 246;
            }
    }
    // A darker rim where the figure meets the grass reads better when small.
    std::vector<uint8_t> out = px;
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x) {
            const size_t i = size_t(y * kCanvas + x);
            if (!px[i] || !baseOf[i] || shadeOf[i] <= 0) continue;
            // The border tests come first, so the neighbour reads do not leave the array or wrap
            // to another row. Neighbours are read from px, not out, so darkened pixels do not
            // affect later ones.
            const bool edge = x == 0 || y == 0 || x == kCanvas - 1 || y == kCanvas - 1 || !px[i - 1] || !px[i + 1] ||
                              !px[i - kCanvas] || !px[i + kCanvas];
            // One slot darker, but not past the end of the ramp (8 slots for skin, 4 for hair, 6
            // for the others), where the next part's colours begin.
            if (edge && px[i] < uint8_t(baseOf[i] + (baseOf[i] == 1 ? 7 : baseOf[i] == 21 ? 3 : 5))) ++out[i];
        }
    int l = kCanvas, t = kCanvas, r = -1, b = -1;
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x)
            if (out[size_t(y * kCanvas + x)]) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    // An empty canvas becomes a single blank pixel instead of a picture of negative size.
    if (r < 0) l = t = r = b = kHotX;
    CSurface s;
    if (!s.Create(r - l + 1, b - t + 1, kFormat8)) throw std::runtime_error("cannot make a figure sprite");
    // Rows are stepped by the surface's pitch, which need not equal the width.
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) s.pixels[(y - t) * s.pitch + (x - l)] = out[size_t(y * kCanvas + x)];
    // The feet relative to the cropped corner. In a jump this point can lie below the picture's
    // last row.
    s.origin = {kHotX - l, kHotY - t};
    s.extra = row;
    return s;
}

}  // namespace

// Loads the number table, then for each animation, view and frame poses the figure, builds its
// capsules and renders them into the next slot of the set. The table file must exist beforehand,
// because the torso's texels are copied from it.
DEMODATA_GENERATOR(sim_sprites) {
    // The number table the kits generator wrote: the torso's texels follow it.
    std::vector<uint8_t> table;
    {
        FILE* f = std::fopen(ctx.PathFor("datsim\\jugcam.ind").c_str(), "rb");
        if (!f) throw std::runtime_error("the shirt-number table must be written before the sprites");
        table.resize(8 * 768);
        // The file is closed before the result is tested, so the error path does not leave it
        // open.
        const bool ok = std::fread(table.data(), 1, table.size(), f) == table.size();
        std::fclose(f);
        if (!ok) throw std::runtime_error("the shirt-number table is short");
    }
    ResetAnimationTable();
    // Frame and view counts come from this copy, taken before the starts are worked out; only
    // start is read from g_animations.
    const std::array<CAnimationInfo, anim::kCount> rows = g_animations;
    PrepareAnimationStarts();
    CFrameSet set;
    int count = 0;
    // Animations without views are left out here and in the drawing loop alike; the two must
    // agree, as the set is sized once and then filled by index.
    for (int a = 0; a < anim::kCount; ++a)
        if (rows[size_t(a)].views > 0) count += rows[size_t(a)].frames * rows[size_t(a)].views;
    set.frames.SetSize(count);
    int n = 0;
    for (int a = 0; a < anim::kCount; ++a) {
        const CAnimationInfo& info = rows[size_t(a)];
        if (info.views <= 0) continue;
        // Each animation must begin at the frame index the table gives it, or lookups by start
        // would show another animation's frames.
        if (g_animations[size_t(a)].start != n) throw std::runtime_error("sprite order differs from the animation table");
        // Seven views at 30 degrees run from the front to the back; five at 45 degrees do the
        // same, and eight go all the way round.
        const bool twelve = info.views == 7;
        for (int v = 0; v < info.views; ++v) {
            const double alpha = -v * (twelve ? 30.0 : 45.0);
            // Frames vary fastest, then views, then animations.
            for (int f = 0; f < info.frames; ++f) set[n++] = Render(Build(PoseOf(a, f, info.frames)), alpha, table);
        }
    }
    // Puts the global table back to its reset state, dropping the starts worked out above.
    ResetAnimationTable();
    const std::vector<uint8_t> bytes = set.EncodePgf();
    FILE* f = std::fopen(ctx.PathFor("DatSim\\jug.pgf").c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write DatSim\\jug.pgf");
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered data may only reach the disk on closing, so a failed close counts as a failed
    // write.
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write DatSim\\jug.pgf");
}
