// Whether a click's ray can pick anything of an object, decided from a box
// around the object's vertices before its faces or vertices are tested one
// by one.
//
// The tests only ever rule an object out when no face or vertex of it could
// pass the exact test of click selection (IntersectTriangle on the world
// corners, or the vertex tolerance around the ray line): the box is padded
// well beyond the rounding of either test, and an object with a vertex that
// is not a finite number is never ruled out. So a pick with them finds what
// a pick without them finds.
#pragma once

#include <d3dx8/D3DX8.h>

class cObjekt3D;

// The object's vertices boxed in world space (by the same transform as the
// picking tests use); unknown when the object has no vertex or one that is
// not finite, which a click must then test in full.
class PickingBox {
public:
    // With keptBoxIsCurrent the object-space box the scene drawing keeps in
    // the object is taken where it has one: the document says so while no
    // change has come since a paint recomputed every object's box (every
    // change ends with a redraw that clears the flag). Otherwise, and for
    // objects the drawing keeps no box for, the vertices are boxed here.
    PickingBox(const cObjekt3D& object, const D3DXMATRIX& world, bool keptBoxIsCurrent);

    // False when no face of the object can be hit at t >= 0 by the ray.
    bool MayHit(const D3DXVECTOR3& origin, const D3DXVECTOR3& direction) const;
    // False when no vertex of the object can lie within the vertex pick's
    // tolerance of the line through a and b (a 100th of its distance from a).
    bool MayHaveVertexNear(const D3DXVECTOR3& a, const D3DXVECTOR3& b) const;

private:
    bool m_Known = false;
    double m_Low[3] = {0, 0, 0};
    double m_High[3] = {0, 0, 0};
    // How large the numbers in the tests can get, which scales the padding.
    double m_Magnitude = 0.0;
};
