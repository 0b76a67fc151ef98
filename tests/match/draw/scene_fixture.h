#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "game/game_state.h"
#include "match/draw/match_scene.h"
#include "match/engine/match_view.h"
#include "render3d/raster.h"

// A match view on a 105 x 68 m pitch with its texel pages and the lines'
// texture rectangle, a 640 x 480 8-bit context and a camera set by hand;
// game state reset around each test.
class SceneFixture : public ::testing::Test {
protected:
    static constexpr int32_t M = kFixedOne;

    struct FixedCamera : CCameraBase {
        CVector eye;
        int16_t yaw = 0, pitch = 0;
        void Apply(CDrawContext3D& c) override { c.SetView(eye, yaw, pitch, 0, kFixedOne); }
    };

    void SetUp() override {
        ResetGameState();
        view = std::make_unique<CMatchView>();
        view->SetPitchSize(105 * M, 68 * M);
        view->pitchDetail = 3;
        view->texturePages.SetSize(0x4FFFF);
        std::memset(view->texturePages.data, 0, size_t(view->texturePages.count));
        scene = std::make_unique<CMatchScene>(*view);
        SetMatchLineTexture();  // as the loading of a match does
        MakeContext(640, 480);
    }
    void TearDown() override {
        scene.reset();
        view.reset();
        ResetGameState();
    }

    void MakeContext(int w, int h) {
        ctx.Release();
        ASSERT_TRUE(ctx.Create(w, h, kFormat8));
        ctx.area = CGfxRect(0, 0, w, h);
        ctx.ResetClip();
    }
    // The camera applied as a frame would: the world in world coordinates.
    void Look(const CVector& eye, int16_t yaw, int16_t pitch) {
        camera.eye = eye;
        camera.yaw = yaw;
        camera.pitch = pitch;
        camera.Apply(ctx);
        ctx.ResetModelMatrix();
    }
    void Clear(uint8_t v = 0) {
        for (int y = 0; y < ctx.height; ++y) std::memset(ctx.Row(y), v, size_t(ctx.pitch));
    }
    uint8_t At(int x, int y) const { return ctx.Row(y)[x]; }
    int Count(uint8_t v) const {
        int n = 0;
        for (int y = 0; y < ctx.height; ++y)
            for (int x = 0; x < ctx.width; ++x) n += ctx.Row(y)[x] == v;
        return n;
    }
    // FNV-1a over the visible pixels: a frame compared exactly.
    uint64_t FrameHash() const {
        uint64_t h = 1469598103934665603ull;
        for (int y = 0; y < ctx.height; ++y)
            for (int x = 0; x < ctx.width; ++x) h = (h ^ ctx.Row(y)[x]) * 1099511628211ull;
        return h;
    }
    uint8_t* Page(int i) { return view->TexturePage(i); }

    std::unique_ptr<CMatchView> view;
    std::unique_ptr<CMatchScene> scene;
    CDrawContext3D ctx;
    FixedCamera camera;
};
