// The figure layer: sprite choice by heading and frame, kit and number
// recolouring, the figures' and the ball's quads with their shadows, and
// the controllers' ground markers.
#include "match/draw/figures.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "frame/packagemanager.h"
#include "match/engine/match_view.h"
#include "render3d/raster.h"

namespace {

constexpr uint16_t kEightBounds[8] = {3584, 13312, 19456, 29184, 36352, 46080, 52224, 61952};
constexpr uint16_t kTwelveBounds[12] = {2730,  8191,  13652, 19113, 24574, 30035,
                                        35501, 40962, 46423, 51884, 57345, 62806};
constexpr int32_t kEightUp[8] = {655, 786, 196, 176, 655, 786, 196, 176};
constexpr int32_t kEightDown[8] = {655, 176, 196, 786, 655, 176, 196, 786};
constexpr int32_t kTwelveUp[12] = {655, 786, 786, 196, 176, 176, 655, 786, 786, 196, 176, 176};
constexpr int32_t kTwelveDown[12] = {655, 176, 176, 196, 786, 786, 655, 176, 176, 196, 786, 786};

// The animations whose eight-direction sprites lean and widen with the
// camera's pitch: falls, slides, celebrations in place and the keeper's
// dives stay as drawn.
bool Widened(int32_t animation) {
    const int a = animation;
    return !((a >= 6 && a <= 9) || a == 16 || a == 17 || (a >= 38 && a <= 45) || (a >= 49 && a <= 52));
}

int Sector(uint16_t angle, const uint16_t* bounds, int n) {
    int d = 0;
    for (int i = 0; i < n; ++i) d += bounds[i] < angle;
    return d % n;
}

// The base set and the animations appended to it when the sprite cache is
// missing, in this order, each with the first animation row its frames
// begin (the rows' sprite numbers follow from the animation table).
constexpr const char* kBaseSprites = "simulador.pgf";
struct CAppendedAnimation {
    const char* name;
    int32_t firstRow;
};
constexpr CAppendedAnimation kAppended[27] = {
    {"porpara.flc", anim::PORPARADO},       {"poragach.flc", anim::PORAGACHADO},   {"porcorr.flc", anim::PORANDA},
    {"porchut.flc", anim::PORCHUT},         {"porbaj4.flc", anim::PORTIRABAJOD},   {"porbaj3.flc", anim::PORTIRABAJODB},
    {"poralt4.flc", anim::PORTIRAALTOD},    {"poralt3.flc", anim::PORTIRAALTODB},  {"porcoge1.flc", anim::PORCOGEBAJO},
    {"porcoge2.flc", anim::PORCOGEMEDIO},   {"porcoge3.flc", anim::PORCOGEALTO},   {"porsale.flc", anim::PORSALED},
    {"porsal2.flc", anim::PORSALEDB},       {"pordesp.flc", anim::PORDESPEJA},     {"porsaca1.flc", anim::PORSACAPIE},
    {"porsaca2.flc", anim::PORSACAMANO},    {"arbcorre.flc", anim::ARBPARADO},     {"arbamari.flc", anim::ARBAMARI},
    {"arbroja.flc", anim::ARBROJA},         {"arbpenal.flc", anim::ARBPENALTY},    {"arbsenal.flc", anim::ARBDERECHA},
    {"arbpita.flc", anim::ARBPITA},         {"lincorre.flc", anim::LINPARADO},     {"linbande.flc", anim::LINBANDERA},
    {"linsenal.flc", anim::LINDERECHA},     {"lincorne.flc", anim::LINCORNER},     {"linjuego.flc", anim::LINJUEGO}};

struct Identity {
    uint8_t t[256];
    constexpr Identity() : t() {
        for (int i = 0; i < 256; ++i) t[i] = uint8_t(i);
    }
};
constexpr Identity kIdentity;

bool Fits(const CSurface& s) { return s.HasPixels() && s.pitch + 8 <= 256 && s.height <= 256; }

bool Overlaps(const CDrawContext3D& ctx, const CGfxPoint* pts) {
    CGfxRect box;
    for (int i = 0; i < 4; ++i) box.ExtendTo(pts[i]);
    return box.Intersects(ctx.clip.Offset(-ctx.origin.x, -ctx.origin.y));
}

}  // namespace

CFigureSprites ChooseFigureSprites(int32_t animation, int32_t frame, int32_t heading, int32_t cameraYaw,
                                   int32_t cameraPitch, int32_t shadowAngle) {
    CFigureSprites out;
    const CAnimationInfo& a = AnimationInfo(animation);
    const int m = std::abs(a.views);
    if (m == 0 || a.frames <= 0) return out;
    const bool twelve = m == 7;
    const int n = twelve ? 12 : 8;
    const uint16_t* bounds = twelve ? kTwelveBounds : kEightBounds;
    const uint16_t J = uint16_t(heading - cameraYaw + 0x4000);
    const uint16_t B = uint16_t(heading - shadowAngle + 0x4000);
    int d = Sector(J, bounds, n), b = Sector(B, bounds, n);
    if ((twelve || Widened(animation)) && d != 0) {
        const int32_t middle = (int32_t(bounds[d - 1]) + bounds[d]) / 2;
        const int64_t L = int64_t(int32_t(J) - middle) * 3 / 2 * (int32_t(int16_t(cameraPitch)) + 0x4000) / 0x4000;
        const int32_t factor = L > 0 ? (twelve ? kTwelveUp : kEightUp)[d] : (twelve ? kTwelveDown : kEightDown)[d];
        out.widen = 0x10000 + factor * int32_t(std::llabs(L) / 256);
        out.turn = int32_t(L);
    }
    const int origin = twelve ? 3 : 2;
    d = (d + origin) % n;
    b = (b + origin) % n;
    bool fm = false, sm = false;
    if (a.views < 0) {
        fm = sm = true;
        d = (m - d) % m;
        b = (m - b) % m;
    }
    // The stored subsets: the directions not stored are mirrors; a mirrored
    // stride swaps the legs, so the cycle is taken half a stride on.
    const bool stride = a.frames == 14 && a.next == animation;
    auto pick = [&](int dir, bool& mirrored) {
        int f = std::clamp(frame, 0, a.frames - 1);
        if (m == 1) {
            dir = 0;
        } else if ((m == 5 && dir > 4) || (m == 7 && dir > 6)) {
            dir = (m == 5 ? 8 : 12) - dir;
            mirrored = !mirrored;
            if (stride) f = (f + 7) % 14;
        }
        return a.start + dir * a.frames + f;
    };
    out.figure = pick(d, fm);
    out.shadow = pick(b, sm);
    out.figureMirrored = fm;
    out.shadowMirrored = sm;
    return out;
}

uint8_t ShirtNumberColour(uint8_t v, int k) {
    static constexpr uint8_t kNavy[6] = {96, 99, 100, 101, 102, 103};
    static constexpr uint8_t kWhite[6] = {113, 115, 119, 122, 124, 127};
    k = std::clamp(k, 0, 5);
    if (v == 103) return kNavy[k];
    if (v == 127) return kWhite[k];
    return uint8_t(v + 5 - k);
}

void PrepareFigureRemap(const CMatchPlayer& f, const uint8_t* table, int32_t size, int32_t row, bool mirrored,
                        uint8_t* remap) {
    if (!remap) return;
    if (f.hasSkin) {
        std::copy_n(f.skinShades, 8, remap + 1);
        std::copy_n(f.hairShades, 4, remap + 21);
    }
    if (!f.outfield || !table || row < 0 || (int64_t(row) + 1) * 768 > size) return;
    const uint8_t* t = table + size_t(row) * 768;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 16; ++c) {
            const uint8_t v = f.numberPatch[r * 16 + c];
            const int cc = mirrored ? (c & 8) + 7 - (c & 7) : c;
            for (int k = 0; k < 6; ++k)
                if (const uint8_t e = t[cc * 48 + r * 6 + k]) remap[e] = ShirtNumberColour(v, k);
        }
}

// A pitch object's place in the frame's scene: ordered as the object, drawn
// by the layer.
struct CFigureLayer::CProxy : CSceneObject {
    CFigureLayer* layer = nullptr;
    CMatchPlayer* figure = nullptr;
    CMatchBall* ball = nullptr;
    void Draw(CDrawContext3D& ctx) override {
        if (figure) layer->DrawFigure(ctx, *figure);
        if (ball) layer->DrawBall(ctx, *ball);
    }
};

CFigureLayer::CFigureLayer(CMatchView& v) : view(v) {}
CFigureLayer::~CFigureLayer() = default;

bool CFigureLayer::LoadSprites() {
    playerSprites.Free();
    if (playerSprites.Load(kSpriteFile)) return true;
    playerSprites.Free();
    if (!playerSprites.Load(kBaseSprites)) {
        playerSprites.Free();
        return false;
    }
    // Each animation starts at its row's sprite number: one that is missing,
    // damaged or cut short (or a base set short of frames) leaves empty
    // frames in its place, so its figures are not drawn and the animations
    // after it keep their numbers.
    PrepareAnimationStarts();
    auto padTo = [&](int32_t n) {
        if (playerSprites.Count() < n) playerSprites.frames.SetSize(n);
    };
    for (const CAppendedAnimation& a : kAppended) {
        padTo(AnimationInfo(a.firstRow).start);
        const std::string path = std::string("FLCs\\") + a.name;
        if (PackageFileExists(path.c_str())) playerSprites.Load(path.c_str());
    }
    const CAnimationInfo& last = AnimationInfo(kAppended[26].firstRow);
    padTo(last.start + last.frames * last.views);
    // Only a cache: a failed write costs a rebuild next time. A set with
    // empty frames cannot be written, so a missing animation is looked for
    // again at the next match.
    playerSprites.SavePgf(kSpriteFile);
    return true;
}

void CFigureLayer::Draw(CDrawContext3D& ctx) {
    if (!spritesTried_) {
        spritesTried_ = true;
        if (playerSprites.Count() == 0) LoadSprites();
    }
    CVector d(kFixedOne, 0, 0);
    d.RotateX(ctx.cameraRoll);
    d.RotateY(ctx.cameraPitch);
    d.RotateZ(ctx.cameraYaw);
    if (view.IsInteractive()) DrawMarkers(ctx);
    for (CMatchTeam& t : view.teams) t.SetViewDirection(d);
    view.linesman1.normal = view.linesman2.normal = view.referee.normal = view.ball.normal = d;

    const int n = view.drawList.Count();
    if (frameScene_.nodes.count != n) frameScene_.nodes.SetSize(n);
    size_t used = 0;
    for (int i = 0; i < n; ++i) {
        CSceneObject* o = view.drawList.nodes[i].object;
        auto* figure = dynamic_cast<CMatchPlayer*>(o);
        auto* ball = figure ? nullptr : dynamic_cast<CMatchBall*>(o);
        if (figure || ball) {
            if (used == proxies_.size()) proxies_.push_back(std::make_unique<CProxy>());
            CProxy& p = *proxies_[used++];
            p.layer = this;
            p.figure = figure;
            p.ball = ball;
            p.centre = o->centre;
            p.normal = o->normal;
            p.planeTest = o->planeTest;
            o = &p;
        }
        frameScene_.nodes[i] = CSceneNode{};
        frameScene_.nodes[i].object = o;
    }
    frameScene_.Draw(ctx);
}

void CFigureLayer::DrawMarkers(CDrawContext3D& ctx) {
    uint8_t* page = view.TexturePage(2);
    if (!page) return;
    ctx.ResetModelMatrix();
    constexpr int32_t h = 52428;  // 0.8 m
    for (int i = 0; i < 2; ++i) {
        const CMatchTeam& t = view.teams[size_t(i)];
        // The computer's side shows whom it steers as well.
        if (!t.designated) continue;
        const CVector& p = t.designated->position;
        // Mirrored by side and half, so the arrow points the way the side plays.
        const int32_t g = (view.period & 1) == i ? -h : h;
        const CVector c[4] = {{WrapSub(p.x, g), WrapSub(p.y, h), 0},
                              {WrapAdd(p.x, g), WrapSub(p.y, h), 0},
                              {WrapAdd(p.x, g), WrapAdd(p.y, h), 0},
                              {WrapSub(p.x, g), WrapAdd(p.y, h), 0}};
        ctx.DrawQuad(c, reinterpret_cast<intptr_t>(page), CGfxRect(216, 0, 248, 32), kSpanHighlight, 0, 3);
    }
}

void CFigureLayer::DrawFigure(CDrawContext3D& ctx, CMatchPlayer& f) {
    const CFigureSprites s =
        ChooseFigureSprites(f.animation, f.frame, f.heading, ctx.cameraYaw, ctx.cameraPitch, view.shadowAngle);
    const int count = playerSprites.Count();
    uint8_t* page = view.TexturePage(0);
    if (!page || s.figure < 0 || s.figure >= count || s.shadow < 0 || s.shadow >= count) return;
    CSurface& fig = playerSprites[s.figure];
    CSurface& sh = playerSprites[s.shadow];
    if (!Fits(fig)) return;
    ctx.ResetModelMatrix();
    const CVector& p = f.position;

    // The figure stands across the view, turned about the upright toward
    // its true heading and widened for the turn.
    const int32_t across = ctx.cameraYaw + s.turn;
    const int64_t fx = FixedSin(across), fy = WrapNeg(FixedCos(across));  // screen right
    const int64_t hs = int64_t(FixedMul(kPixelWidth, s.widen)) * (s.figureMirrored ? -1 : 1);
    auto stand = [&](int u, int v) {
        const int64_t a = (u - fig.origin.x) * hs, h = int64_t(fig.origin.y - v) * kPixelHeight;
        return CVector(Low32(p.x + ((a * fx) >> 16)), Low32(p.y + ((a * fy) >> 16)), Low32(p.z + h));
    };
    // The shadow lies along the light, as long as 0.8 of the figure's height.
    const int32_t sa = view.shadowAngle;
    const int64_t sx = FixedCos(sa), sy = FixedSin(sa);
    const int64_t ss = int64_t(kPixelWidth) * (s.shadowMirrored ? -1 : 1);
    const int64_t sl = FixedMul(kPixelHeight, view.shadowScale);
    auto lie = [&](int u, int v) {
        const int64_t along = int64_t(sh.origin.y - v) * sl, across = (u - sh.origin.x) * ss;
        return CVector(Low32(p.x + ((along * sx + across * sy) >> 16)), Low32(p.y + ((along * sy - across * sx) >> 16)),
                       0);
    };
    const CVector corners[8] = {stand(0, 0),          stand(fig.width, 0),        stand(fig.width, fig.height),
                                stand(0, fig.height), lie(0, 0),                  lie(sh.width, 0),
                                lie(sh.width, sh.height), lie(0, sh.height)};
    CGfxPoint pts[8];
    // Any corner behind the eye or far off the view: none of it is drawn.
    if (ctx.combinedMatrix.ProjectPoints(ctx.Centre(), 8, corners, pts) != 0) return;

    if (view.shadows && Fits(sh) && Overlaps(ctx, pts + 4)) {
        CopyToTexturePage(sh, page, 0, 0);
        DrawTexturedQuad(ctx, pts + 4, page, 0, 0, sh.width, sh.height, kSpanShade, nullptr);
    }
    if (!Overlaps(ctx, pts)) return;
    uint8_t* remap = f.kitRemap;
    PrepareFigureRemap(f, view.figureColours.data, view.figureColours.count, fig.extra, s.figureMirrored, remap);
    CopyToTexturePageRemapped(fig, page, 0, 0, remap ? remap : kIdentity.t);
    DrawTexturedQuad(ctx, pts, page, 0, 0, fig.width, fig.height, kSpanTransparent, nullptr);
}

void CFigureLayer::DrawBall(CDrawContext3D& ctx, CMatchBall& ball) {
    uint8_t* page = view.TexturePage(2);
    // Held in a keeper's hands, it is part of his sprite.
    if (!page || !ball.visible || ball.inHands) return;
    ctx.ResetModelMatrix();
    const int32_t turn = int32_t((uint32_t(uint16_t(ctx.cameraYaw)) * 32) >> 16);
    const int s = (((ball.frame - turn) % 16) + 16) % 16;
    const int col = s % 8, row = s / 8 + 4 + (ball.bright ? 0 : 2);

    CVector centre = ball.position;
    centre.z = WrapAdd(centre.z, CMatchBall::kRadius);
    const CVector c = ctx.combinedMatrix.Map(centre);
    if (c.x < 256) return;  // less than 1/256 m in front of the eye
    const int64_t d = c.x >> 8;
    const int64_t px = ctx.centreX - c.y / d, py = ctx.centreY - c.z / d;
    if (px < -8192 || px > 8192 || py < -8192 || py > 8192) return;
    const int64_t eighths = int64_t(CMatchBall::kRadius) * ctx.scaleY / 0x10000 * 16 / d;  // diameter
    const int level = eighths <= 24 ? 3 : eighths <= 48 ? 2 : eighths <= 96 ? 1 : 0;
    auto cell = [level](int l, int t) {
        return CGfxRect(l >> level, t >> level, (l + 24) >> level, (t + 24) >> level);
    };

    if (view.shadows) {
        const int32_t sa = view.shadowAngle, z = ball.position.z;
        const int32_t gx = WrapAdd(ball.position.x, FixedMul(z, FixedCos(sa)));
        const int32_t gy = WrapAdd(ball.position.y, FixedMul(z, FixedSin(sa)));
        const int32_t r = FixedMul(CMatchBall::kRadius, view.shadowScale);
        const CVector q[4] = {{WrapSub(gx, r), WrapAdd(gy, r), 0},
                              {WrapSub(gx, r), WrapSub(gy, r), 0},
                              {WrapAdd(gx, r), WrapSub(gy, r), 0},
                              {WrapAdd(gx, r), WrapAdd(gy, r), 0}};
        ctx.DrawQuad(q, reinterpret_cast<intptr_t>(page), cell(176, 0), kSpanShade, 0, 1);
    }
    const int32_t r = int32_t(std::max<int64_t>(1, (eighths + 8) / 16));
    const int32_t x = int32_t(px), y = int32_t(py);
    const CGfxPoint q[4] = {{x - r, y - r}, {x + r, y - r}, {x + r, y + r}, {x - r, y + r}};
    DrawSpriteQuad(ctx, q, page, cell(col * 32, row * 32));
}
