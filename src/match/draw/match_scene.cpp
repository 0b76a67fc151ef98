// The frame sequence, the sky above the horizon and the texel pages.
#include "match/draw/match_scene.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/exception.h"
#include "frame/packagemanager.h"
#include "match/engine/match_view.h"
#include "render3d/raster.h"

void CSceneDrawer::DrawFrame(CDrawContext3D& ctx, CCameraBase& camera) {
    ctx.BeginFrame(camera);
    RenderScene(ctx);
    RenderFigures(ctx);
    ctx.EndFrame();
}

void CMatchScene::RenderScene(CDrawContext3D& ctx) {
    ctx.ResetModelMatrix();
    DrawSky(ctx);
    DrawPitch(ctx);
    DrawStadium(ctx);
}

void CMatchScene::RenderFigures(CDrawContext3D& ctx) { figures.Draw(ctx); }

int32_t CMatchScene::HorizonRow(const CDrawContext3D& ctx) const {
    // Two ground points in the heading, seen from the centre spot: the
    // nearer one alone once the eye is up in the stands looking out.
    CVector pts[2] = {{70 * kFixedOne, 0, 0}, {30 * kFixedOne, 0, 0}};
    CGfxPoint out[2];
    for (int i = 0; i < 2; ++i) {
        pts[i].RotateZ(ctx.cameraYaw);
        ctx.combinedMatrix.ProjectPoints(ctx.Centre(), 1, &pts[i], &out[i]);
    }
    int32_t h = std::min(out[0].y, out[1].y);
    if (ctx.eye.z >= standHeight && ctx.cameraPitch > -1820) h = out[1].y;
    const int32_t hmax = int32_t((int64_t(ctx.area.bottom) - ctx.area.top) * 320 / 480);
    return std::clamp(h, 0, std::max(hmax, 0));
}

void CMatchScene::DrawSky(CDrawContext3D& ctx) {
    const int32_t h = HorizonRow(ctx);
    const int32_t w = ctx.area.Width();
    if (!view.Options().showSky) {
        skyPicture.Release();
        skyStrip.Release();
        ctx.FillRectColour(CGfxRect(0, 0, w, h), skyColour, 256);
        return;
    }
    if (!skyPicture.HasPixels()) {
        // A missing file leaves the loader's one-pixel picture; a damaged one
        // (no pixels at all among them) throws naming the file.
        skyPicture.LoadImage(kSkyFile, 0, -1);
        skyCacheOffset = -1;
    }
    if (!skyStrip.HasPixels() || skyStrip.width != w) {
        skyStrip.Release();
        const int64_t rows = int64_t(w) * skyPicture.height / kPanoramaColumns;
        // A strip of no rows is no strip: the sky is left out this frame.
        if (w > 0 && rows > 0) skyStrip.Create(w, int(rows), kFormat8, 0, -1);
        skyCacheOffset = -1;
        skyCacheHeight = 0;
    }
    if (!skyStrip.HasPixels() || h == 0) return;
    const int32_t off = int32_t((uint32_t(uint16_t(ctx.cameraYaw)) * kPanoramaColumns) >> 16);
    if (off != skyCacheOffset || h > skyCacheHeight) {
        const int32_t W = skyStrip.width;
        const int32_t s = int32_t(int64_t(off) * W / kPanoramaColumns);
        const int32_t srcH = int32_t(int64_t(skyPicture.height) * h / skyStrip.height);
        // Each piece is clipped to the strip while its source keeps its
        // size, so both land at the scale W / 640.
        skyStrip.StretchBlit(CGfxRect(s, 0, s + W, h), skyPicture, CGfxRect(0, 0, kPanoramaColumns - off, srcH));
        skyStrip.StretchBlit(CGfxRect(s - W, 0, s, h), skyPicture,
                             CGfxRect(kPanoramaColumns - off, 0, kPanoramaColumns, srcH));
        skyCacheHeight = h;
        skyCacheOffset = off;
    }
    ctx.Blit(CGfxRect(0, 0, skyStrip.width, h), skyStrip, 0, 0);
}

void InstallMatchDrawing() {
    CMatchDrawLoaders loaders;
    loaders.texturePages = LoadMatchTexturePages;
    loaders.overlayPictures = LoadOverlayPictures;
    SetMatchDrawLoaders(loaders);
}

void LoadMatchTexturePages(CMatchView& view) {
    view.texturePages.Free();
    // Four pages at a 64 KB boundary inside the block.
    view.texturePages.SetSize(0x4FFFF);
    std::memset(view.texturePages.data, 0, size_t(view.texturePages.count));
    static const char* const kFiles[3] = {"DatSim\\hierba.raw", "DatSim\\balon.raw", "DatSim\\campina.raw"};
    for (int i = 0; i < 3; ++i) {
        CLoadedFile f;
        f.Open(kFiles[i]);
        if (f.size < uint32_t(kTexelPageSize)) {
            const std::string text = std::string(kFiles[i]) + " is damaged (shorter than 65536 bytes)";
            throw CGFXException(text.c_str(), CGFXException::kGeneral);
        }
        std::memcpy(view.TexturePage(i + 1), f.data, size_t(kTexelPageSize));
    }
}
