// Scene order: classification, the front/back tree and its walk; scene quads.
#include "render3d/scene.h"

// Paints a scene from far to near without a depth buffer. CScene::Draw classifies each node
// against the eye, threads those ahead of it into a tree and walks that tree. Insert reads the
// side and offset left by Classify, so classification has to finish first.
void CSceneObject::Draw(CDrawContext3D&) {}

void CSceneNode::Classify(const CVector& eye, const CVector& f) {
    back = front = nullptr;
    culled = 0;
    CVector d;
    object->centre.Difference(d, eye);
    if (d.Dot(f) <= 0) {
        // side and offset keep old values here; a culled node never enters the tree, so they go
        // unread.
        culled = 1;
        return;
    }
    const int32_t c = object->centre.Dot(object->normal);
    offset = WrapNeg(c);
    side = int64_t(eye.Dot(object->normal)) - c >= 0 ? 1 : -1;
}

void CSceneNode::Insert(CSceneNode* n) {
    CSceneNode* t = this;
    for (;;) {
        bool inFront;
        if (t->object->planeTest) {
            const int s = int64_t(n->object->centre.Dot(t->object->normal)) + t->offset >= 0 ? 1 : -1;
            inFront = s == t->side;
        } else {
            // t has no plane to test against, so n's plane decides and the answer turns round: t
            // on the eye's side puts n behind.
            const int s = int64_t(t->object->centre.Dot(n->object->normal)) + n->offset >= 0 ? 1 : -1;
            inFront = s != n->side;
        }
        CSceneNode*& child = inFront ? t->front : t->back;
        if (!child) {
            child = n;
            return;
        }
        t = child;
    }
}

void CSceneNode::DrawTree(CDrawContext3D& context) {
    // Only back subtrees recurse; the front chain is a loop.
    for (CSceneNode* n = this; n; n = n->front) {
        if (n->back) n->back->DrawTree(context);
        context.Unlock();
        n->object->Draw(context);
    }
}

void CScene::Draw(CDrawContext3D& context) {
    // Pitch comes before yaw, the reverse of the order in which CMatrix::SetView undoes them.
    CVector f(kFixedOne, 0, 0);
    f.RotateY(context.cameraPitch);
    f.RotateZ(context.cameraYaw);
    for (CSceneNode& n : nodes) n.Classify(context.eye, f);
    root = nullptr;
    for (CSceneNode& n : nodes) {
        if (n.culled) continue;
        if (!root)
            root = &n;
        else
            root->Insert(&n);
    }
    if (root) root->DrawTree(context);
}

// Neighbouring cells compute a shared corner from the same r and c, so they meet exactly. In a 2 x
// 2 quad, out[2] of cell (0, 0) is point (1, 1), the middle.
void CSceneQuad::CellCorners(int i, int j, CVector out[4]) const {
    auto point = [&](int r, int c, CVector& p) {
        CVector a, b;
        corners[0].Lerp(a, corners[1], r, rows);
        corners[3].Lerp(b, corners[2], r, rows);
        a.Lerp(p, b, c, cols);
    };
    point(i, j, out[0]);
    point(i + 1, j, out[1]);
    point(i + 1, j + 1, out[2]);
    point(i, j + 1, out[3]);
}

void CSceneQuad::Draw(CDrawContext3D& context) {
    context.ResetModelMatrix();
    // A textured quad whose page was never loaded has nothing to sample.
    if (mode != 9 && texture == 0) return;
    CVector cell[4];
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            CellCorners(i, j, cell);
            context.DrawQuad(cell, texture, textureRect, mode, levels, mips);
        }
}
