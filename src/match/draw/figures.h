#pragma once
// The figure layer of the 3D match: players and officials as upright
// sprites recoloured for their kit and shirt number, each with a flat
// shadow, the ball sprite with its shadow, and the ground markers under
// the figures the controllers steer. The figures' sprites are copied into
// texel page 0, the view's scratch page, one at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include "render3d/drawcontext3d.h"
#include "render3d/scene.h"
#include "toolkit/frameset.h"

class CMatchView;
class CMatchPlayer;
class CMatchBall;

// Which sprites a figure shows: its own and its shadow's sprite numbers,
// whether each is mirrored, and how the figure's quad is widened (16.16)
// and turned with the camera's pitch.
struct CFigureSprites {
    int32_t figure = -1;  // -1: the animation has no sprites
    int32_t shadow = -1;
    bool figureMirrored = false;
    bool shadowMirrored = false;
    int32_t widen = 0x10000;
    int32_t turn = 0;
};
CFigureSprites ChooseFigureSprites(int32_t animation, int32_t frame, int32_t heading, int32_t cameraYaw,
                                   int32_t cameraPitch, int32_t shadowAngle);

// The palette index of shirt-number texel value v in shade k (0 the
// darkest, 5 the brightest).
uint8_t ShirtNumberColour(uint8_t v, int k);
// The figure's kit remap for one drawing: skin and hair, and for an
// outfield player its number patch through the number table's direction
// row (columns mirrored within their halves for a mirrored sprite). A row
// the table does not hold leaves the patch as it was.
void PrepareFigureRemap(const CMatchPlayer& figure, const uint8_t* numberTable, int32_t tableSize,
                        int32_t directionRow, bool mirrored, uint8_t* remap);

class CFigureLayer {
public:
    static constexpr const char* kSpriteFile = "DatSim\\jug.pgf";
    // One sprite pixel: 1/26 m across, 111411/48 units high.
    static constexpr int32_t kPixelWidth = 0x10000 / 26;
    static constexpr int32_t kPixelHeight = 111411 / 48;

    explicit CFigureLayer(CMatchView& view);
    ~CFigureLayer();
    CFigureLayer(const CFigureLayer&) = delete;
    CFigureLayer& operator=(const CFigureLayer&) = delete;

    CMatchView& view;
    CFrameSet playerSprites;

    // "DatSim\jug.pgf", or when that fails the base set and the keepers' and
    // officials' animations appended and written back for the next time.
    // False when no sprites could be read (the figures are then not drawn).
    bool LoadSprites();

    // The markers, the figures' view direction and every scene object back
    // to front, the pitch objects drawn here.
    void Draw(CDrawContext3D& ctx);
    void DrawMarkers(CDrawContext3D& ctx);
    void DrawFigure(CDrawContext3D& ctx, CMatchPlayer& figure);
    void DrawBall(CDrawContext3D& ctx, CMatchBall& ball);

private:
    struct CProxy;
    std::vector<std::unique_ptr<CProxy>> proxies_;
    CScene frameScene_;
    bool spritesTried_ = false;  // a missing set is not looked for every frame
};
