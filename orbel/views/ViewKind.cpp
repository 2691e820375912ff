/*
 * Holds a table of start values with one row per view kind. From it the code derives each kind's
 * start camera, the rotation that stands the grid up for that kind, and the kind a menu command
 * selects.
 */
#include "orbel/views/ViewKind.h"

#include "orbel/resources/Resource.h"

namespace {

constexpr float kHalfPi = 1.5707964f;

// Row i holds kind i + 1, as the kind - 1 lookup below requires, so the row order must match the
// kind numbering.
const ViewKindDefaults kKinds[8] = {
    {"Top", {0, 10, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}},
    {"Bottom", {0, -10, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}},
    {"Left", {-10, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    {"Right", {10, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    {"Front", {0, 0, -10}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}},
    {"Back", {0, 0, 10}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}},
    {"User", {0, 0, -10}, {0, 1, 0}, {1, 1, 1}, {0, 1, 0}},
    {"Perspective", {0, 0, -10}, {0, 1, 0}, {1, 1, 1}, {0, 1, 0}},
};

}  // namespace

const ViewKindDefaults* FindViewKindDefaults(int kind)
{
    return IsValidViewKind(kind) ? &kKinds[kind - 1] : nullptr;
}

ViewCamera StartCameraOf(int kind)
{
    // Falling back to Front keeps the dereference from ever meeting the null an invalid kind
    // returns.
    const ViewKindDefaults& row = *FindViewKindDefaults(IsValidViewKind(kind) ? kind : ViewKindFront);
    ViewCamera camera;
    camera.eye = row.eye;
    camera.target = D3DXVECTOR3(0, 0, 0);
    camera.up = row.up;
    camera.zoom = kDefaultZoom;
    camera.fieldOfView = kDefaultFieldOfView;
    // The check uses the original kind, so an invalid kind gets the Front camera without the start
    // orbit.
    if (IsOrbitingKind(kind)) OrbitCamera(camera, row.planeNormal, POINT{0, 0}, POINT{-30, 50});
    return camera;
}

bool IsOrbitingKind(int kind) { return kind == ViewKindUser || kind == ViewKindPerspective; }

D3DXMATRIX GridTurnOf(int kind)
{
    D3DXMATRIX turn;
    // Left and Right stand the x-z grid up about z, and Front and Back about x, each by a quarter
    // turn.
    if (kind == ViewKindLeft || kind == ViewKindRight)
        D3DXMatrixRotationZ(&turn, kHalfPi);
    else if (kind == ViewKindFront || kind == ViewKindBack)
        D3DXMatrixRotationX(&turn, kHalfPi);
    else
        D3DXMatrixIdentity(&turn);
    return turn;
}

int ViewKindFromCommand(UINT commandId)
{
    switch (commandId) {
    case ID_VIEW_KIND_TOP: return ViewKindTop;
    case ID_VIEW_KIND_BOTTOM: return ViewKindBottom;
    case ID_VIEW_KIND_LEFT: return ViewKindLeft;
    case ID_VIEW_KIND_RIGHT: return ViewKindRight;
    case ID_VIEW_KIND_FRONT: return ViewKindFront;
    case ID_VIEW_KIND_BACK: return ViewKindBack;
    case ID_VIEW_KIND_USER: return ViewKindUser;
    case ID_VIEW_KIND_PERSPECTIVE: return ViewKindPerspective;
    // 0 is outside 1..8, so it names no kind.
    default: return 0;
    }
}
