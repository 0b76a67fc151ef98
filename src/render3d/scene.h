#pragma once
#include <cstdint>

#include "core/dynarray.h"
#include "render3d/drawcontext3d.h"
#include "render3d/vector.h"

// The scene: everything on and around the pitch painted back to front with
// no depth buffer. Each frame drops the objects behind the eye, builds a
// front/back tree from the objects' planes in the order they were added, and
// walks it. Flat pieces order the others by their own plane; figures and the
// ball (planeTest 0) are points, ordered among themselves by depth.
//
// The scene keeps pointers to its objects; their owner keeps them in storage
// that never moves for as long as the scene lists them.

class CSceneObject {
public:
    CVector centre;   // a point of the object's dividing plane
    CVector normal;   // the plane's normal, any length
    uint8_t planeTest = 0;

    CSceneObject() = default;
    CSceneObject(const CSceneObject&) = delete;
    CSceneObject& operator=(const CSceneObject&) = delete;
    virtual ~CSceneObject() = default;
    virtual void Draw(CDrawContext3D& context);
};

// One entry of a scene. Only the object is the owner's; the rest is scratch
// of one Draw.
struct CSceneNode {
    CSceneObject* object = nullptr;
    int32_t side = 0;    // +1: the eye is on the side the normal points to
    int32_t offset = 0;  // -(centre . normal)
    CSceneNode* back = nullptr;
    CSceneNode* front = nullptr;
    uint8_t culled = 0;

    void Classify(const CVector& eye, const CVector& viewDirection);
    void Insert(CSceneNode* node);
    void DrawTree(CDrawContext3D& context);
};

class CScene {
public:
    CDynArray<CSceneNode> nodes;
    CSceneNode* root = nullptr;

    void Append(CSceneObject* object) { nodes.AddSlot()->object = object; }
    void Clear() {
        nodes.Free();
        root = nullptr;
    }
    int Count() const { return nodes.count; }
    // Back to front for the context's camera (its eye, yaw and pitch).
    void Draw(CDrawContext3D& context);
};

// A textured (or flat) quadrilateral drawn as rows x cols equal cells, every
// cell with the whole texture rectangle.
class CSceneQuad : public CSceneObject {
public:
    CVector corners[4];
    int32_t rows = 0;    // cells along corner 0 -> 1
    int32_t cols = 0;    // cells along corner 0 -> 3
    int32_t levels = 0;  // split depth, as DrawQuad takes it
    int32_t mips = 0;    // texture halvings the page holds
    int32_t mode = 0;    // span mode, 9 flat
    intptr_t texture = 0;  // the texel page, or the palette index when flat
    CGfxRect textureRect = CGfxRect::Empty();

    CSceneQuad() { planeTest = 1; }
    void Draw(CDrawContext3D& context) override;
    // The corners of cell (i, j), i < rows, j < cols.
    void CellCorners(int i, int j, CVector out[4]) const;
};
