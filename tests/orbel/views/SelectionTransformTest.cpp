/*
 * Checks the functions that turn a drag step into moves, scales and turns of selected objects,
 * faces or vertices. It covers how a step is remapped onto the active axes and that masked axes
 * keep their values. It checks that shared or repeated corners change once, about the right
 * centroid. It also checks that non-finite steps, overflowing results and records past their
 * object's arrays leave the geometry as it was. Each test builds a Scene of unit squares, fills
 * its cSelection and calls one transform function with a selection mode and an AxisMasks. It then
 * reads back positions, scales and rotations.
 */
#include "harness/views/ViewHarness.h"
#include "support/VectorExpect.h"

#include "orbel/views/SelectionTransform.h"
#include "orbel/views/ToolModes.h"


#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using orbel::test::ExpectNear;
using orbel::test::MakeSquare;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();


// Reads a vertex's position in its object's own space, leaving out its normal, so that results
// compare as one vector.
D3DXVECTOR3 PositionOf(const cObjekt3D& object, int vertex)
{
    const MeshVertex& v = object.m_Vertices[vertex];
    return {v.x, v.y, v.z};
}

// A square of half size 1 around (cx, 0, cz) in its own space: corners
// 0 (-,-), 1 (+,-), 2 (+,+), 3 (-,+); faces {0,1,2} and {0,2,3} share the
// edge 0-2.
struct Scene {
    // Each square gets its index as m_Id. DistinctFaceCorners tells corners of different objects
    // apart by that id, so two squares must not share one.
    explicit Scene(int objects = 1)
    {
        for (int i = 0; i < objects; ++i) {
            squares.emplace_back(MakeSquare(1.0f));
            squares.back()->m_Id = i;
        }
    }
    // The destructor body runs before the members are destroyed, so the selection is emptied while
    // the squares its records point to still exist.
    ~Scene() { selection.Clear(); }

    cObjekt3D& Square(int i = 0) { return *squares[static_cast<size_t>(i)]; }
    void SelectFace(int face, int object = 0) { selection.AddFace(new SelectedElement{&Square(object), face}, TRUE); }
    // unique is passed on to AddVertex; FALSE lets the same vertex be listed a second time, as the
    // centroid test needs.
    void SelectVertex(int vertex, int object = 0, BOOL unique = TRUE)
    {
        selection.AddVertex(new SelectedElement{&Square(object), vertex}, unique);
    }

    std::vector<std::unique_ptr<cObjekt3D>> squares;
    cSelection selection;
};

}  // namespace

// What reaches each axis for each drag plane and pair of active masks.
TEST(DragDelta, RemappingPutsTheSecondInPlaneDirectionOnTheActiveAxes)
{
    struct Case {
        D3DXVECTOR3 normal;
        D3DXVECTOR3 planeStep;  // the plane's own component is 0
        AxisMasks masks;
        D3DXVECTOR3 expected;   // on the active axes
    };
    const AxisMasks xy{1, 1, 0}, xz{1, 0, 1}, yz{0, 1, 1};
    // Worked row: Top with yz active puts the first in-plane step dx=2 on z and the second, dz=3,
    // on y, giving (0,3,2). Where both in-plane axes of a row are active, the step passes
    // unchanged.
    const Case cases[] = {
        // Top and Bottom: in-plane dx, dz.
        {{0, 1, 0}, {2, 0, 3}, xy, {2, 3, 0}},
        {{0, 1, 0}, {2, 0, 3}, xz, {2, 0, 3}},
        {{0, 1, 0}, {2, 0, 3}, yz, {0, 3, 2}},
        // Left and Right: in-plane dy, dz.
        {{-1, 0, 0}, {0, 2, 3}, xy, {3, 2, 0}},
        {{-1, 0, 0}, {0, 2, 3}, xz, {3, 0, 2}},
        {{1, 0, 0}, {0, 2, 3}, yz, {0, 2, 3}},
        // Front, Back, User and Perspective: in-plane dx, dy.
        {{0, 0, 1}, {2, 3, 0}, xy, {2, 3, 0}},
        {{0, 0, 1}, {2, 3, 0}, xz, {2, 0, 3}},
        {{0, 0, 1}, {2, 3, 0}, yz, {0, 3, 2}},
    };
    for (const Case& c : cases) {
        const D3DXVECTOR3 d = RemapDragDelta(c.planeStep, c.normal, c.masks);
        // Components on masked axes are zeroed before comparing, so only what reaches the active
        // axes is checked, whatever RemapDragDelta leaves elsewhere.
        const D3DXVECTOR3 reaching(d.x * c.masks.x, d.y * c.masks.y, d.z * c.masks.z);
        EXPECT_EQ(reaching, c.expected) << "normal " << c.normal.x << c.normal.y << c.normal.z << " masks "
                                        << c.masks.x << c.masks.y << c.masks.z;
    }
}

TEST(MoveSelection, MaskedAxesKeepTheirValues)
{
    Scene scene;
    scene.Square().m_Position = D3DXVECTOR3(1, 2, 3);
    scene.selection.AddObject(&scene.Square(), TRUE);
    // With x and y active, x goes 1+0.5 and y goes 2-1, while z stays 3 although the step asks for
    // +7.
    MoveSelection(scene.selection, SelectObjects, D3DXVECTOR3(0.5f, -1, 7), AxisMasks{1, 1, 0});
    EXPECT_EQ(scene.Square().m_Position, D3DXVECTOR3(1.5f, 1, 3));

    scene.SelectVertex(1);
    // The object stays selected, but in SelectVertices mode only the listed vertex moves. Corner 1
    // is (1,0,-1) in its own space; the Y mask takes only the 9 of the step, and the object's
    // position plays no part.
    MoveSelection(scene.selection, SelectVertices, D3DXVECTOR3(9, 9, 9), AxisMasks{0, 1, 0});
    EXPECT_EQ(PositionOf(scene.Square(), 1), D3DXVECTOR3(1, 9, -1));
    EXPECT_EQ(scene.Square().m_Vertices[1].ny, 1.0f) << "only the position changes";
}

TEST(MoveSelection, CornersSharedBySelectedFacesMoveOnce)
{
    Scene scene;
    scene.SelectFace(0);
    scene.SelectFace(1);
    // Corners 0 and 2 lie in both faces. Moved once each they end at x+1; moved twice they would
    // end at x+2.
    MoveSelection(scene.selection, SelectFaces, D3DXVECTOR3(1, 0, 0), AxisMasks{1, 1, 0});
    EXPECT_EQ(PositionOf(scene.Square(), 0), D3DXVECTOR3(0, 0, -1));
    EXPECT_EQ(PositionOf(scene.Square(), 1), D3DXVECTOR3(2, 0, -1));
    EXPECT_EQ(PositionOf(scene.Square(), 2), D3DXVECTOR3(2, 0, 1));
    EXPECT_EQ(PositionOf(scene.Square(), 3), D3DXVECTOR3(0, 0, 1));
}

TEST(MoveSelection, CornersOfDifferentObjectsAreToldApartById)
{
    Scene scene(2);
    scene.SelectFace(0, 0);
    scene.SelectFace(0, 1);
    // Face 0 of both squares has corners with the same indices 0, 1, 2; only the differing m_Id
    // keeps the count at 6 rather than 3.
    const std::vector<VertexRef> corners = DistinctFaceCorners(scene.selection);
    EXPECT_EQ(corners.size(), 6u);
}

TEST(ScaleSelection, AnObjectWhoseFactorWouldReachTheLimitKeepsItsWholeScale)
{
    Scene scene(2);
    scene.Square(0).m_Scale = D3DXVECTOR3(0.5f, 1, 1);
    scene.Square(1).m_Scale = D3DXVECTOR3(2, 1, 1);
    scene.selection.AddObject(&scene.Square(0), TRUE);
    scene.selection.AddObject(&scene.Square(1), TRUE);
    // The step is added to each scale: square 1 goes to 2-0.4995=1.5005 on x and 1+3=4 on y.
    // Square 0 would reach 0.0005 on x, so none of its axes change, not even y.
    ScaleSelection(scene.selection, SelectObjects, D3DXVECTOR3(-0.4995f, 3, 0), AxisMasks{1, 1, 0});
    EXPECT_EQ(scene.Square(0).m_Scale, D3DXVECTOR3(0.5f, 1, 1));
    ExpectNear(scene.Square(1).m_Scale, D3DXVECTOR3(1.5005f, 4, 1));
}

TEST(ScaleSelection, FacesScaleAboutTheCentroidOfTheirCorners)
{
    Scene scene;
    scene.SelectFace(0);  // corners 0, 1, 2: centroid (1/3, 0, -1/3)
    // The factor along x is 1+1=2, about the centroid's x of 1/3: corner 0 goes to
    // 1/3+2(-4/3)=-7/3 and corner 1 to 5/3. z is masked and y is 0 at every corner.
    ScaleSelection(scene.selection, SelectFaces, D3DXVECTOR3(1, 0, 0), AxisMasks{1, 1, 0});
    const float gx = 1.0f / 3.0f;
    ExpectNear(PositionOf(scene.Square(), 0), D3DXVECTOR3(gx + 2 * (-1 - gx), 0, -1));
    ExpectNear(PositionOf(scene.Square(), 1), D3DXVECTOR3(gx + 2 * (1 - gx), 0, -1));
    EXPECT_EQ(PositionOf(scene.Square(), 3), D3DXVECTOR3(-1, 0, 1)) << "not a corner of the face";
}

// Vertices selected one by one turn and scale about their own centroid, each
// once however often it is listed.
TEST(VertexSelection, RotatesAndScalesTheDistinctVerticesAboutTheirCentroid)
{
    Scene scene;
    scene.SelectVertex(0);
    scene.SelectVertex(2);
    scene.SelectVertex(0, 0, FALSE);  // listed twice
    // Distinct vertices 0 and 2 have centroid (0,0,0). Counting the duplicate would shift it to
    // (-1/3,0,-1/3) and move vertex 0 twice. With factor 2 on x, -1 goes to -2 and 1 goes to 2.
    ScaleSelection(scene.selection, SelectVertices, D3DXVECTOR3(1, 0, 0), AxisMasks{1, 0, 0});
    EXPECT_EQ(PositionOf(scene.Square(), 0), D3DXVECTOR3(-2, 0, -1));
    EXPECT_EQ(PositionOf(scene.Square(), 2), D3DXVECTOR3(2, 0, 1));
    EXPECT_EQ(PositionOf(scene.Square(), 1), D3DXVECTOR3(1, 0, -1));

    // Half a turn of yaw about Y swaps the two ends of the diagonal.
    RotateSelection(scene.selection, SelectVertices, D3DXVECTOR3(D3DX_PI, 0, 0), AxisMasks{0, 1, 0});
    // A yaw of pi about the origin centroid maps (x,z) to (-x,-z), so (-2,0,-1) becomes (2,0,1).
    // Corner 3 is not selected and stays.
    ExpectNear(PositionOf(scene.Square(), 0), D3DXVECTOR3(2, 0, 1));
    ExpectNear(PositionOf(scene.Square(), 2), D3DXVECTOR3(-2, 0, -1));
    EXPECT_EQ(PositionOf(scene.Square(), 3), D3DXVECTOR3(-1, 0, 1));
}

TEST(RotateSelection, TenPixelsLeftWithOnlyYActiveYawFiveDegrees)
{
    Scene scene;
    scene.selection.AddObject(&scene.Square(), TRUE);
    const AxisMasks onlyY{0, 1, 0};
    // Each call spans 5 pixels to the left. The second also moves 7 down, which adds no pitch with
    // only Y active. Ten pixels at half a degree each give 5 degrees, stored in the x component.
    RotateSelection(scene.selection, SelectObjects, RotationAngles({50, 40}, {45, 40}, 0, onlyY), onlyY);
    RotateSelection(scene.selection, SelectObjects, RotationAngles({45, 40}, {40, 47}, 0, onlyY), onlyY);
    EXPECT_FLOAT_EQ(scene.Square().m_Rotation.x, 10 * 0.5f * 0.017453292f);
    EXPECT_EQ(scene.Square().m_Rotation.y, 0.0f) << "pitch needs the X mask";
    EXPECT_EQ(scene.Square().m_Rotation.z, 0.0f) << "roll needs the Z mask";
}

TEST(TransformSelection, NonFiniteStepsChangeNothing)
{
    Scene scene;
    cObjekt3D& square = scene.Square();
    scene.selection.AddObject(&square, TRUE);
    scene.SelectFace(0);
    scene.SelectVertex(3);
    const AxisMasks all{1, 1, 1};
    // The object, face 0 and vertex 3 are all selected, so each mode has something it could
    // change. Every pairing of a NaN or infinite step with move, scale and rotate must leave the
    // square unchanged.
    for (const D3DXVECTOR3& bad : {D3DXVECTOR3(kNaN, 0, 0), D3DXVECTOR3(0, kInfinity, 0)}) {
        for (int mode : {SelectObjects, SelectFaces, SelectVertices}) {
            MoveSelection(scene.selection, mode, bad, all);
            ScaleSelection(scene.selection, mode, bad, all);
            RotateSelection(scene.selection, mode, bad, all);
        }
    }
    // A finite step whose result overflows is not written either.
    ScaleSelection(scene.selection, SelectObjects, D3DXVECTOR3(std::numeric_limits<float>::max(), 0, 0), all);
    // 1 plus the float maximum still rounds to a finite float, so the first call may be written.
    // The second sum would overflow and must not be stored, which keeps scale.x finite.
    ScaleSelection(scene.selection, SelectObjects, D3DXVECTOR3(std::numeric_limits<float>::max(), 0, 0), all);
    EXPECT_EQ(square.m_Position, D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(square.m_Rotation, D3DXVECTOR3(0, 0, 0));
    EXPECT_TRUE(std::isfinite(square.m_Scale.x));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsFiniteVector(PositionOf(square, i)));
}

TEST(TransformSelection, RecordsOutsideTheirObjectAreSkipped)
{
    Scene scene;
    // The square has two faces and four vertices, so face 7 and vertex 40 lie outside it and are
    // skipped, while face 1 and vertex 3 take part.
    scene.SelectFace(7);
    scene.SelectFace(1);
    scene.SelectVertex(40);
    scene.SelectVertex(3);
    MoveSelection(scene.selection, SelectFaces, D3DXVECTOR3(0, 1, 0), AxisMasks{1, 1, 0});
    MoveSelection(scene.selection, SelectVertices, D3DXVECTOR3(0, 1, 0), AxisMasks{1, 1, 0});
    // A single vertex is its own centroid, so turning it leaves it in place; the call must still
    // pass over vertex 40.
    RotateSelection(scene.selection, SelectVertices, D3DXVECTOR3(1, 0, 0), AxisMasks{0, 1, 0});
    // Vertex 1 is no corner of face 1. Vertex 2 is one and moves once. Vertex 3 is both a corner
    // and a selected vertex, so the two moves add up to 2.
    EXPECT_EQ(PositionOf(scene.Square(), 1).y, 0.0f);
    EXPECT_EQ(PositionOf(scene.Square(), 2).y, 1.0f);
    EXPECT_EQ(PositionOf(scene.Square(), 3).y, 2.0f) << "a corner of face 1 and a selected vertex";
    EXPECT_EQ(DistinctFaceCorners(scene.selection).size(), 3u);
    EXPECT_EQ(DistinctSelectedVertices(scene.selection).size(), 1u);
}
