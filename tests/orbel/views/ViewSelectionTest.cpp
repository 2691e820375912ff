#include "harness/views/ViewHarness.h"

#include "model/SelectionBounds.h"
#include "support/PluginDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using orbel::test::MakeSquare;
using orbel::test::PixelOf;
using orbel::test::RefreshMatrices;
using orbel::test::UndoLabels;
using orbel::test::ViewHarness;

namespace {

// A Top view of 160 x 120 pixels: world x grows to the right and z up the
// screen, 16 pixels a unit, the origin at (80, 60); its rays start at y = 9.
class SelectionTools : public testing::Test {
protected:
    void SetUp() override
    {
        view = stage.AddView(ViewKindTop, 160, 120);
        RefreshMatrices(view);
    }

    cObjekt3D* Add(cObjekt3D* object)
    {
        stage.Document().AddObject(object);
        return object;
    }
    cObjekt3D* AddPoints(std::initializer_list<D3DXVECTOR3> points)
    {
        auto* object = new cObjekt3D;
        for (const D3DXVECTOR3& p : points) object->AddVertex(MeshVertex{p.x, p.y, p.z, 0, 1, 0, 0, 0});
        return Add(object);
    }
    cSelection& Selection() { return stage.Document().m_Selection; }
    std::vector<int> SelectedIds()
    {
        std::vector<int> ids;
        for (POSITION pos = Selection().m_Objects.GetHeadPosition(); pos;) ids.push_back(Selection().m_Objects.GetNext(pos)->m_Id);
        return ids;
    }
    std::vector<std::pair<int, int>> Elements(const CList<SelectedElement*, SelectedElement*>& list)
    {
        std::vector<std::pair<int, int>> out;
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            const SelectedElement* e = list.GetNext(pos);
            out.emplace_back(e->object->m_Id, e->index);
        }
        return out;
    }
    void Click(const D3DXVECTOR3& world, int action)
    {
        const CPoint p = PixelOf(view, world);
        view->ClickSelect(p.x, p.y, action);
    }
    // A band over the world rectangle of the two corners, on the ground.
    void Band(const D3DXVECTOR3& from, const D3DXVECTOR3& to, int action)
    {
        view->m_DownPoint = PixelOf(view, from);
        view->m_LastPoint = PixelOf(view, to);
        view->RectangleSelect(action);
    }
    std::vector<std::string> Labels() { return UndoLabels(*stage.Document().m_pUndoManager); }

    ViewHarness stage;
    CMyOrbelView* view = nullptr;
};

cObjekt3D* Flipped(cObjekt3D* square)
{
    for (int f = 0; f < square->GetFaceCount(); ++f) std::swap(square->m_Indices[3 * f + 1], square->m_Indices[3 * f + 2]);
    return square;
}

// What a click picks by the steps of click selection, every face or vertex
// of every object tested: the object and the face or vertex index (-1 in
// object mode); no object when nothing qualifies.
std::pair<const cObjekt3D*, int> ExhaustivePick(CMyOrbelDoc& document, const CMyOrbelView& view, CPoint pixel, int mode)
{
    D3DXVECTOR3 origin, direction;
    if (!view.ScreenToRay(pixel.x, pixel.y, &origin, &direction))
        return {nullptr, -1};
    const D3DXVECTOR3 along = origin + direction;
    std::pair<const cObjekt3D*, int> best{nullptr, -1};
    float bestValue = 0.0f;
    for (POSITION pos = document.m_Objects.GetHeadPosition(); pos;) {
        const cObjekt3D* object = document.m_Objects.GetNext(pos);
        D3DXMATRIX world;
        object->GetWorldMatrix(&world);
        if (mode == SelectVertices) {
            for (int i = 0; i < object->m_Vertices.GetSize(); ++i) {
                const MeshVertex& m = object->m_Vertices[i];
                const D3DXVECTOR3 v = TransformPoint(D3DXVECTOR3(m.x, m.y, m.z), world);
                const float distance = PointLineDistance(origin, along, v);
                const D3DXVECTOR3 fromOrigin = origin - v;
                if (!(0.01f * D3DXVec3Length(&fromOrigin) > distance))
                    continue;
                if (best.first && !(distance < bestValue))
                    continue;
                best = {object, i};
                bestValue = distance;
            }
            continue;
        }
        for (int face = 0; face < object->GetFaceCount(); ++face) {
            WORD corners[3];
            if (!FaceWithinObject(*object, face, corners))
                continue;
            D3DXVECTOR3 placed[3];
            for (int k = 0; k < 3; ++k) {
                const MeshVertex& m = object->m_Vertices[corners[k]];
                placed[k] = TransformPoint(D3DXVECTOR3(m.x, m.y, m.z), world);
            }
            float t = 0, u = 0, v = 0;
            if (!IntersectTriangle(origin, direction, placed[0], placed[1], placed[2], &t, &u, &v))
                continue;
            if (best.first && !(t < bestValue))
                continue;
            best = {object, mode == SelectObjects ? -1 : face};
            bestValue = t;
        }
    }
    return best;
}

cObjekt3D* MakeBox(D3DXVECTOR3 position, D3DXVECTOR3 rotation, D3DXVECTOR3 scale)
{
    auto* box = new cObjekt3D;
    for (int i = 0; i < 8; ++i)
        box->AddVertex(
            MeshVertex{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 0, 1, 0, 0, 0});
    for (WORD i :
        {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3})
        box->AddIndex(i);
    box->m_Position = position;
    box->m_Rotation = rotation;
    box->m_Scale = scale;
    return box;
}

}  // namespace

// Clicks leave out the objects whose box the ray misses; over a grid of
// pixels, in every mode and in a flat and a perspective view, with boxes
// made for the click and boxes kept by a paint, they pick what testing
// every face and vertex picks: at the boxes' very edges, on flat and turned
// objects, from inside a box, far from the origin and with a vertex that is
// not a number.
TEST_F(SelectionTools, ClicksPickWhatTestingEveryFaceAndVertexPicks)
{
    Add(MakeSquare(1, D3DXVECTOR3(0, 0, 0)));
    Add(MakeSquare(0.5f, D3DXVECTOR3(1, 2, 1)));
    Add(MakeBox(D3DXVECTOR3(-2.5f, 1, 1), D3DXVECTOR3(0.7f, 0.3f, -0.2f), D3DXVECTOR3(2, 0.5f, 1)));
    Add(MakeBox(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(40, 40, 40)));  // around the cameras
    Add(MakeSquare(0.5f, D3DXVECTOR3(-1, 8.8f, -1)));  // just below the Top view's ray origins
    Add(MakeBox(D3DXVECTOR3(2000, 0, 2000), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 1, 1)));
    AddPoints({{2.5f + 1.0f / 16, 0, -2.5f}});  // a pixel beside a clicked one: within the tolerance
    AddPoints({{-3, -1, -2}, {-3, 1, -2.5f}});
    Add(MakeSquare(0.75f, D3DXVECTOR3(3, -1, 2)))->m_Vertices[2].y = std::nanf("");

    // A tool that keeps its own history: the clicks take no snapshots.
    orbel::test::PluginDouble tool;
    tool.AnswerWithByte(PE_REFRESH, 1);
    stage.currentPlugin = &tool;
    CMyOrbelView* perspective = stage.AddView(ViewKindPerspective, 160, 120);
    RefreshMatrices(perspective);
    perspective->m_Eye = D3DXVECTOR3(1, 3, -7);
    RefreshMatrices(perspective);

    int picked = 0;
    for (const bool painted : {false, true}) {
        if (painted) {
            // A paint with the overlay keeps every object's box, and the clicks
            // take it from there.
            perspective->m_FillMode = D3DFILL_SOLID;
            perspective->m_bWireOverlay = true;
            stage.Paint(perspective);
            ASSERT_EQ(stage.Document().m_BoundsValid, 1);
        }
        for (CMyOrbelView* clicked : {view, perspective}) {
            for (SelectionMode mode : {SelectObjects, SelectFaces, SelectVertices}) {
                stage.selectionMode = mode;
                for (int y = 0; y < 120; y += 4) {
                    for (int x = 0; x < 160; x += 4) {
                        const auto expected = ExhaustivePick(stage.Document(), *clicked, CPoint(x, y), mode);
                        clicked->ClickSelect(x, y, SelectReplace);
                        std::pair<const cObjekt3D*, int> got{nullptr, -1};
                        if (mode == SelectObjects && !Selection().m_Objects.IsEmpty())
                            got = {Selection().m_Objects.GetHead(), -1};
                        const auto& list = mode == SelectFaces ? Selection().m_Faces : Selection().m_Vertices;
                        if (mode != SelectObjects && !list.IsEmpty())
                            got = {list.GetHead()->object, list.GetHead()->index};
                        ASSERT_EQ(got, expected) << "kind " << clicked->GetViewKind() << ", mode " << mode << " at "
                                                 << x << ", " << y << (painted ? ", boxes kept by the paint" : "");
                        picked += got.first != nullptr;
                    }
                }
            }
        }
    }
    EXPECT_GT(picked, 2000);
    EXPECT_TRUE(Labels().empty());
    stage.currentPlugin = nullptr;
}

TEST_F(SelectionTools, TheNearestHitAlongTheRayWinsOnEitherSide)
{
    Add(MakeSquare(1, D3DXVECTOR3(0, 0, 0)));
    cObjekt3D* upper = Add(Flipped(MakeSquare(1, D3DXVECTOR3(0, 2, 0))));  // turned away from the camera
    Add(MakeSquare(1, D3DXVECTOR3(0, 9.5f, 0)));                          // behind the rays' origin
    Click(D3DXVECTOR3(0.3f, 0, 0.2f), SelectReplace);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{upper->m_Id}));

    stage.selectionMode = SelectFaces;
    Click(D3DXVECTOR3(0.5f, 0, -0.2f), SelectReplace);
    ASSERT_EQ(Selection().m_Faces.GetCount(), 1);
    EXPECT_EQ(Selection().m_Faces.GetHead()->object, upper);
    EXPECT_TRUE(Selection().m_Objects.IsEmpty());
}

TEST_F(SelectionTools, CtrlAddsShiftRemovesAndNothingToggles)
{
    cObjekt3D* left = Add(MakeSquare(1, D3DXVECTOR3(-2, 0, 0)));
    cObjekt3D* right = Add(MakeSquare(1, D3DXVECTOR3(2, 0, 0)));
    Click(D3DXVECTOR3(-2, 0, 0), SelectReplace);
    Click(D3DXVECTOR3(2, 0, 0), SelectAdd);
    Click(D3DXVECTOR3(2, 0, 0), SelectAdd);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{right->m_Id, left->m_Id}));
    Click(D3DXVECTOR3(0, 0, 0), SelectRemove);  // nothing there
    EXPECT_EQ(SelectedIds(), (std::vector<int>{right->m_Id, left->m_Id}));
    Click(D3DXVECTOR3(-2, 0, 0), SelectRemove);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{right->m_Id}));

    stage.selectionMode = SelectFaces;
    Click(D3DXVECTOR3(2.5f, 0, -0.5f), SelectAdd);
    Click(D3DXVECTOR3(2.5f, 0, -0.5f), SelectAdd);
    Click(D3DXVECTOR3(-1.5f, 0, 0.5f), SelectRemove);  // a face nobody selected
    EXPECT_EQ(Elements(Selection().m_Faces), (std::vector<std::pair<int, int>>{{right->m_Id, 0}}));
}

// Every call records its step, hit or miss, and a click in line mode only
// empties the selection.
TEST_F(SelectionTools, EveryClickRecordsChangeSelectionAndReplaceFirstEmpties)
{
    cObjekt3D* square = Add(MakeSquare(1));
    Click(D3DXVECTOR3(0, 0, 0), SelectReplace);
    Click(D3DXVECTOR3(4, 0, 3), SelectReplace);
    EXPECT_TRUE(Selection().m_Objects.IsEmpty());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Change Selection", "Change Selection"}));

    Selection().AddObject(square, TRUE);
    stage.selectionMode = SelectLines;
    Click(D3DXVECTOR3(0, 0, 0), SelectAdd);
    EXPECT_EQ(Selection().m_Objects.GetCount(), 1);
    Click(D3DXVECTOR3(0, 0, 0), SelectReplace);
    EXPECT_TRUE(Selection().m_Objects.IsEmpty());
    EXPECT_EQ(Labels().size(), 4u);
}

// The tolerance is 1 % of the distance from the ray origin, and the vertex
// nearest to the ray line wins, however deep it lies.
TEST_F(SelectionTools, VertexModePicksTheVertexNearestTheRayLine)
{
    stage.selectionMode = SelectVertices;
    cObjekt3D* near = AddPoints({{0.4f, -41, 0}, {0.5f, 8, 0}});       // 50 and 1 unit from the origin
    cObjekt3D* deep = AddPoints({{1.1f, -91, 0}, {0.2f, -91, 0}, {0, -91, 0.9f}});
    Click(D3DXVECTOR3(0, 0, 0), SelectReplace);
    EXPECT_EQ(Elements(Selection().m_Vertices), (std::vector<std::pair<int, int>>{{deep->m_Id, 1}}));

    deep->m_Vertices[1].x = 5;
    Click(D3DXVECTOR3(0, 0, 0), SelectReplace);
    EXPECT_EQ(Elements(Selection().m_Vertices), (std::vector<std::pair<int, int>>{{near->m_Id, 0}}));
    deep->m_Vertices[2].z = 1.01f;
    near->m_Vertices[0].x = 0.51f;
    Click(D3DXVECTOR3(0, 0, 0), SelectReplace);
    EXPECT_TRUE(Selection().m_Vertices.IsEmpty()) << "all outside their tolerance";
}

TEST_F(SelectionTools, RectanglesCountOnlyVerticesAndTakeFacesWhole)
{
    // Its only corner inside the band is corner 1, a corner of face 0 alone.
    cObjekt3D* corner = Add(MakeSquare(1, D3DXVECTOR3(-1.2f, 0, 1.2f)));
    cObjekt3D* large = Add(MakeSquare(10));  // covers the band, no corner inside
    stage.selectionMode = SelectFaces;
    Band(D3DXVECTOR3(-0.5f, 0, 0.5f), D3DXVECTOR3(0.5f, 0, -0.5f), SelectReplace);
    EXPECT_EQ(Elements(Selection().m_Faces), (std::vector<std::pair<int, int>>{{corner->m_Id, 0}}));

    stage.selectionMode = SelectObjects;
    Band(D3DXVECTOR3(-0.5f, 0, 0.5f), D3DXVECTOR3(0.5f, 0, -0.5f), SelectReplace);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{corner->m_Id}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Change Selection", "Change Selection"}));
    (void)large;
}

// Additions go to the head, so the head is the qualifying item met last:
// the last object in document order, its highest vertex.
TEST_F(SelectionTools, AfterARectangleTheHeadIsTheLastQualifiedItem)
{
    cObjekt3D* older = Add(MakeSquare(0.25f, D3DXVECTOR3(-0.5f, 0, 0)));
    cObjekt3D* newer = Add(MakeSquare(0.25f, D3DXVECTOR3(0.5f, 0, 0)));
    older->m_Name = "Older";
    Band(D3DXVECTOR3(-2, 0, 1), D3DXVECTOR3(2, 0, -1), SelectReplace);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{older->m_Id, newer->m_Id}));

    stage.selectionMode = SelectVertices;
    Band(D3DXVECTOR3(-2, 0, 1), D3DXVECTOR3(2, 0, -1), SelectReplace);
    ASSERT_EQ(Selection().m_Vertices.GetCount(), 8);
    EXPECT_EQ(Elements(Selection().m_Vertices).front(), std::make_pair(older->m_Id, 3));

    Band(D3DXVECTOR3(-2, 0, 1), D3DXVECTOR3(0, 0, -1), SelectRemove);
    EXPECT_EQ(Selection().m_Vertices.GetCount(), 4);
    EXPECT_EQ(Elements(Selection().m_Vertices).front(), std::make_pair(newer->m_Id, 3));
}
