#pragma once
// The 3D match's picture: the frame sequence (the world behind the figures,
// then the figures), the sky panorama above the horizon, the pitch with its
// line markings and the stands. Drawn for a match view, which keeps the match state;
// the picture's own state (the sky surfaces, the grass grid) lives here.
#include <cstdint>
#include <vector>

#include "match/draw/figures.h"
#include "render3d/drawcontext3d.h"
#include "toolkit/surface.h"
#include "match/draw/osd.h"

class CCamera;
class CMatchView;

// A stand texture: a rectangle of a texel page with its reduced copies.
struct CStadiumTexture {
    CGfxRect rect;
    int32_t mips;
    int32_t page;  // the palette index for the flat mode 9
    int32_t mode;
};
extern const CStadiumTexture g_stadiumTextures[7];

// One flat piece of the stands: a grid of along x across cells, each with
// the whole texture. Corner 0 takes the rectangle's (left, top), 1 (right,
// top), 2 (right, bottom), 3 (left, bottom).
struct CStadiumPiece {
    static constexpr int16_t kAllBearings = 182;
    int16_t bearing = kAllBearings;  // from the centre spot toward the piece
    int32_t texture = 0;
    int32_t along = 1, across = 1;
    CVector corners[4];

    // Drawn unless it lies more than about 110 degrees off the heading.
    static bool Faces(int16_t bearing, int16_t yaw);
    // The corners of cell (r, c), r < along, c < across.
    void Cell(int r, int c, CVector out[4]) const;
};
constexpr int kStadiumPieces = 36;
// The stands around a pitch of these half sizes, in drawing order.
void BuildStadiumPieces(int32_t halfLength, int32_t halfWidth, int32_t standHeight,
                        CStadiumPiece out[kStadiumPieces]);
// The texture's rectangle, mip count and split depth at a stadium detail
// (0 the lowest, 2 the highest).
void StadiumTextureAtDetail(int texture, int detail, CGfxRect& rect, int32_t& mips, int32_t& levels);

// What a frame draws, in this order: slot 0 the world behind the figures,
// slot 1 the figures. The frame brackets are the context's.
class CSceneDrawer {
public:
    virtual ~CSceneDrawer() = default;
    virtual void RenderScene(CDrawContext3D& ctx) = 0;
    virtual void RenderFigures(CDrawContext3D& ctx) = 0;
    void DrawFrame(CDrawContext3D& ctx, CCameraBase& camera);
};

class CMatchScene : public CSceneDrawer {
public:
    static constexpr const char* kSkyFile = "DatSim\\cielo1.bmp";
    static constexpr int kPanoramaColumns = 640;  // one full turn of the heading
    static constexpr int32_t kStandHeight = 25 * kFixedOne;
    // Grids beyond this many tens of metres each way are cut to it: a pitch
    // from damaged data must not make the grid eat the memory.
    static constexpr int kMaxGridTens = 40;

    explicit CMatchScene(CMatchView& view) : view(view) {}

    CMatchView& view;
    int32_t standHeight = kStandHeight;
    CSurface skyPicture;
    CSurface skyStrip;  // the panorama stretched for the current heading
    int32_t skyCacheOffset = -1;  // heading column of the strip, -1: rebuild
    int32_t skyCacheHeight = 0;   // strip rows built
    CGfxColour skyColour{20, 107, 198};
    CFigureLayer figures{view};

    void RenderScene(CDrawContext3D& ctx) override;
    // The markers under the steered figures, then the scene's objects back
    // to front (hoardings, goal frames, nets, figures and ball).
    void RenderFigures(CDrawContext3D& ctx) override;

    // The horizon row the sky is drawn down to, clamped to the upper two
    // thirds of the view.
    int32_t HorizonRow(const CDrawContext3D& ctx) const;
    void DrawSky(CDrawContext3D& ctx);
    void DrawPitch(CDrawContext3D& ctx);
    void DrawStadium(CDrawContext3D& ctx);

    // The grass grid of the current pitch: lines each way and its points.
    struct CGrassGrid {
        int xLines = 0, yLines = 0;
        int32_t xFirst = 0, yFirst = 0;  // whole metres of line 0
    };
    CGrassGrid GrassGrid() const;
    // The distance scale of the grass levels for the context's width and
    // the view's pitch detail (16.16).
    int32_t GrassDistanceScale(const CDrawContext3D& ctx) const;

    // The on-screen display, and the view's whole frame as its window shows
    // it: the curtain bars while a pass opens or closes, the 3D picture,
    // then the display over it.
    CMatchOverlay overlay{view};
    void DrawView(CDrawContext3D& ctx);

private:
    // Grid work arrays, grown with the pitch and kept between frames.
    std::vector<CVector> xContrib_, yContrib_, camera_;
    std::vector<CGfxPoint> screen_;

    void DrawGrass(CDrawContext3D& ctx);
    void DrawMarkings(CDrawContext3D& ctx);
};

// Copies the first 64 KB of the pitch, ball and corner texture files into
// texel pages 1, 2 and 3 of the view (page 0 stays the scratch page). A
// missing file throws the file-not-found exception; a short one throws as
// damaged.
void LoadMatchTexturePages(CMatchView& view);

// Gives the engine the drawing's loaders (the texel pages, the display's
// pictures), which each view then runs as it loads its data.
void InstallMatchDrawing();
