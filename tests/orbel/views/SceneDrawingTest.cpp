/*
 * Checks what stage.Paint draws into a 160 x 120 Top view for each fill mode, for texture alpha,
 * for the grid and for selection highlights, by sorting the returned image's pixels by colour.
 * Every test starts from the fixture's 2-unit square with the grid off and the document's bounds
 * marked invalid. It then changes view fields, the document's selection or the harness's selection
 * mode before painting. Pixel positions come from the Top view mapping of world (x, z) to (80 +
 * 16x, 60 - 16z). Some tests also watch D3D8LiveObjectCount, m_Visible and m_BoundsValid as side
 * effects of a paint.
 */
#include "harness/views/ViewHarness.h"

#include <gtest/gtest.h>

#include "orbel/views/LineVertex.h"

#include <d3d8/TestControl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

using orbel::test::Image;
using orbel::test::ViewHarness;

namespace {

int Red(COLORREF c) { return GetRValue(c); }
int Green(COLORREF c) { return GetGValue(c); }
int Blue(COLORREF c) { return GetBValue(c); }

// The object's own colour (0, 0, 150) unlit.
bool IsFlatBlue(COLORREF c) { return Red(c) < 8 && Green(c) < 8 && std::abs(Blue(c) - 150) <= 2; }
// Lit by light 0: blue clearly above the rest, but not the flat colour.
bool IsLitBlue(COLORREF c) { return Blue(c) > Red(c) + 40 && Blue(c) > Green(c) + 40 && !IsFlatBlue(c); }

// Takes a plain function pointer, so the predicates are free functions rather than capturing
// lambdas.
int CountWhere(const Image& image, bool (*test)(COLORREF))
{
    int n = 0;
    for (COLORREF c : image.pixels)
        if (test(c)) ++n;
    return n;
}

// In the 160 x 120 Top view world (x, z) lies at pixel (80 + 16x, 60 - 16z).
constexpr int kInsideX = 96;  // world (1, -1): inside the lower right face
constexpr int kInsideY = 76;

class SceneDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        if (!stage.HasDevice()) GTEST_SKIP() << "no Direct3D device on this machine";
        top = stage.AddView(ViewKindTop);
        top->m_bGrid = false;
        square = orbel::test::MakeSquare(2.0f);
        stage.Document().AddObject(square);
        // Cleared here so a test can see a paint set it back to 1.
        stage.Document().m_BoundsValid = 0;
    }

    ViewHarness stage;
    CMyOrbelView* top = nullptr;
    cObjekt3D* square = nullptr;
};

}  // namespace

TEST_F(SceneDrawing, PointModeShowsOnlyTheVerticesInTheObjectsColour)
{
    top->m_FillMode = D3DFILL_POINT;
    Image image = stage.Paint(top);
    ASSERT_FALSE(image.Empty());
    int points = CountWhere(image, IsFlatBlue);
    EXPECT_GE(points, 4);
    // At least one pixel and at most a 3 x 3 blot for each of the four corners.
    EXPECT_LE(points, 4 * 9);
    EXPECT_EQ(image.At(kInsideX, kInsideY), orbel::test::kViewGrey);
    // Corner world (-2, -2) maps to (48, 92); the neighbouring pixels are also accepted because
    // the point may rasterise one pixel off.
    EXPECT_TRUE(IsFlatBlue(image.At(48, 91)) || IsFlatBlue(image.At(48, 92)) || IsFlatBlue(image.At(47, 92)));
}

TEST_F(SceneDrawing, WireframeShowsEdgesButNotTheFaces)
{
    top->m_FillMode = D3DFILL_WIREFRAME;
    Image image = stage.Paint(top);
    ASSERT_FALSE(image.Empty());
    int edges = CountWhere(image, IsFlatBlue);
    EXPECT_GT(edges, 4 * 60) << "four sides and the diagonal";
    // Half the square's 64 x 64 pixel area is the ceiling, so filled faces would fail.
    EXPECT_LT(edges, 64 * 64 / 2);
    EXPECT_EQ(image.At(kInsideX, kInsideY), orbel::test::kViewGrey);
}

TEST_F(SceneDrawing, SolidIsLitByLightZeroAndTheOverlayAddsFlatEdges)
{
    top->m_FillMode = D3DFILL_SOLID;
    Image solid = stage.Paint(top);
    ASSERT_FALSE(solid.Empty());
    EXPECT_TRUE(IsLitBlue(solid.At(kInsideX, kInsideY))) << std::hex << solid.At(kInsideX, kInsideY);
    int flatInSolid = CountWhere(solid, IsFlatBlue);

    top->m_bWireOverlay = true;
    Image overlay = stage.Paint(top);
    EXPECT_TRUE(IsLitBlue(overlay.At(kInsideX, kInsideY)));
    // The overlay must add at least four sides' worth of flat-blue edge pixels to what solid mode
    // already showed.
    EXPECT_GT(CountWhere(overlay, IsFlatBlue), flatInSolid + 4 * 60);
    EXPECT_EQ(stage.Document().m_BoundsValid, 1) << "only the overlay pass marks the boxes valid";
}

TEST_F(SceneDrawing, TexelsOfAlphaZeroLeaveHoles)
{
    ASSERT_TRUE(orbel::test::GiveHalfTransparentTexture(stage.Document(), stage.Device(), square));

    top->m_FillMode = D3DFILL_SOLID;
    Image image = stage.Paint(top);
    ASSERT_FALSE(image.Empty());
    // (64, 44) is world (-1, 1), where the texture's alpha is 0, so the background shows through.
    EXPECT_EQ(image.At(64, 44), orbel::test::kViewGrey) << "world (-1, 1): alpha 0";
    COLORREF textured = image.At(kInsideX, kInsideY);
    EXPECT_GT(Red(textured), Green(textured) + 30) << std::hex << textured;
    EXPECT_GT(Red(textured), Blue(textured) + 30);
}

TEST_F(SceneDrawing, GridAndAxisLinesOnlyWhileTheGridIsOn)
{
    top->m_FillMode = D3DFILL_POINT;
    Image without = stage.Paint(top);
    EXPECT_EQ(without.Count(orbel::test::kGridGrey), 0);
    EXPECT_EQ(without.Count(orbel::test::kAxisBlack), 0);
    top->m_bGrid = true;
    Image with = stage.Paint(top);
    EXPECT_GT(with.Count(orbel::test::kGridGrey), 500);
    EXPECT_GT(with.Count(orbel::test::kAxisBlack), 100);
}

TEST_F(SceneDrawing, SelectedObjectsAreBoxedOnlyInViewsThatSeeThem)
{
    CMyOrbelView* front = stage.AddView(ViewKindFront);
    front->m_bGrid = false;
    // In the Top view, z = 30 would land at row 60 - 480, far outside the 120 rows.
    cObjekt3D* far = orbel::test::MakeSquare(1.0f, D3DXVECTOR3(0, 2, 30));  // above the near square
    stage.Document().AddObject(far);
    stage.Document().m_Selection.AddObject(far, TRUE);
    stage.selectionMode = SelectObjects;

    Image fromTop = stage.Paint(top);
    // m_Visible is set by each paint for the painted view, so it changes between the two paints.
    EXPECT_EQ(far->m_Visible, 0);
    EXPECT_EQ(fromTop.Count(orbel::test::kWhite), 0);
    Image fromFront = stage.Paint(front);
    EXPECT_EQ(far->m_Visible, 1);
    EXPECT_GT(fromFront.Count(orbel::test::kWhite), 10);
}

TEST_F(SceneDrawing, LinesSelectionModeHighlightsNothing)
{
    stage.Document().m_Selection.AddObject(square, TRUE);
    auto* face = new SelectedElement{square, 0};
    stage.Document().m_Selection.AddFace(face, TRUE);
    stage.selectionMode = SelectObjects;
    EXPECT_GT(stage.Paint(top).Count(orbel::test::kWhite), 100);
    stage.selectionMode = SelectFaces;
    EXPECT_GT(stage.Paint(top).Count(orbel::test::kWhite), 50);
    stage.selectionMode = SelectLines;
    EXPECT_EQ(stage.Paint(top).Count(orbel::test::kWhite), 0);
}

TEST_F(SceneDrawing, SelectedVerticesAreFivePixelPoints)
{
    stage.Document().m_Selection.AddVertex(new SelectedElement{square, 0}, TRUE);
    stage.selectionMode = SelectVertices;
    int white = stage.Paint(top).Count(orbel::test::kWhite);
    // The range allows for how the device rasterises one large point, with slack on both sides.
    EXPECT_GE(white, 9);
    EXPECT_LE(white, 36);
}

// Highlights of one object that follow each other in the selection are
// drawn together; interleaved with another object's, repeated, or with an
// unseen object's between them, every one still shows, and nothing else.
TEST_F(SceneDrawing, EverySelectedFaceAndVertexShowsWhateverTheOrder)
{
    cObjekt3D* other = orbel::test::MakeSquare(0.5f, D3DXVECTOR3(3.5f, 0, 2));
    // Placed far outside the view, so selecting it between visible elements must add nothing.
    cObjekt3D* unseen = orbel::test::MakeSquare(0.5f, D3DXVECTOR3(40, 0, 40));
    // 4 x 8 cells left of the square: enough faces in a row for the device
    // to draw their shared edges once.
    auto* grid = new cObjekt3D;
    // A 5 x 9 lattice spanning world x -4.8 to -2.4 and z -3.5 to 2.9, which is pixels 3 to 41
    // across, clear of the square at 48 to 112.
    for (int row = 0; row <= 8; ++row)
        for (int column = 0; column <= 4; ++column)
            grid->AddVertex(MeshVertex{-4.8f + 0.6f * column, 0, -3.5f + 0.8f * row, 0, 1, 0, 0, 0});
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 4; ++column) {
            // The cell's top-left vertex, with rows 5 vertices apart; for row 1, column 2, a = 7
            // gives the triangles (7, 12, 8) and (8, 12, 13).
            const WORD a = static_cast<WORD>(row * 5 + column);
            for (WORD corner : {a, WORD(a + 5), WORD(a + 1), WORD(a + 1), WORD(a + 5), WORD(a + 6)})
                grid->AddIndex(corner);
        }
    for (cObjekt3D* object : {other, unseen, grid})
        stage.Document().AddObject(object);
    cSelection& selection = stage.Document().m_Selection;
    std::vector<SelectedElement> elements = {
        {square, 1}, {unseen, 0}, {other, 0}, {square, 0}, {other, 1}, {square, 1}};
    for (int face = 0; face < grid->GetFaceCount(); ++face) {
        elements.push_back({grid, face});
        // Inserting a square face after grid face 40 splits the run of 64 grid faces in two.
        if (face == 40)
            elements.push_back({square, 0});
    }
    auto whiteOf = [](const Image& image) {
        std::vector<bool> white(image.pixels.size());
        for (std::size_t i = 0; i < white.size(); ++i)
            white[i] = image.pixels[i] == orbel::test::kWhite;
        return white;
    };
    for (const SelectionMode mode : {SelectFaces, SelectVertices}) {
        stage.selectionMode = mode;
        auto select = [&](const SelectedElement& e) {
            if (mode == SelectFaces)
                selection.AddFace(new SelectedElement(e), FALSE);
            else
                selection.AddVertex(new SelectedElement(e), FALSE);
        };
        // The union of the white masks from painting each element alone; the paint with every
        // element selected must equal it exactly.
        std::vector<bool> expected;
        for (const SelectedElement& e : elements) {
            selection.Clear();
            select(e);
            const std::vector<bool> one = whiteOf(stage.Paint(top));
            // Only the first pass grows the vector; after that the sizes already agree.
            expected.resize(one.size());
            for (std::size_t i = 0; i < one.size(); ++i)
                expected[i] = expected[i] || one[i];
        }
        selection.Clear();
        for (const SelectedElement& e : elements)
            select(e);
        EXPECT_EQ(whiteOf(stage.Paint(top)), expected) << "mode " << mode;
        // Guards against the equality holding because nothing was drawn at all.
        EXPECT_GT(std::count(expected.begin(), expected.end(), true), 30) << "mode " << mode;
    }
    selection.Clear();
}

// Plug-ins and edits can leave such records in memory; they are skipped.
TEST_F(SceneDrawing, ElementsAndRunsOutsideTheObjectAreSkipped)
{
    top->m_FillMode = D3DFILL_SOLID;
    Image reference = stage.Paint(top);

    square->m_Runs.RemoveAll();
    // The image must still equal the reference, so neither record may change what is drawn.
    square->m_Runs.AddTail(MaterialRun{7, 0});   // no material 7 in the table
    square->m_Runs.AddTail(MaterialRun{-1, 5});  // beyond the two faces
    Image odd = stage.Paint(top);
    EXPECT_EQ(odd.pixels, reference.pixels) << "drawn with the colour material";

    // Face 99 and vertex 1000 lie past the square's elements, so neither mode may draw any white.
    stage.Document().m_Selection.AddFace(new SelectedElement{square, 99}, TRUE);
    stage.Document().m_Selection.AddVertex(new SelectedElement{square, 1000}, TRUE);
    stage.selectionMode = SelectFaces;
    EXPECT_EQ(stage.Paint(top).Count(orbel::test::kWhite), 0);
    stage.selectionMode = SelectVertices;
    EXPECT_EQ(stage.Paint(top).Count(orbel::test::kWhite), 0);

    // Only a non-empty image is required; the out-of-range corner must not stop the paint.
    square->m_Indices.SetAt(5, 40);  // a corner that names no vertex
    Image broken = stage.Paint(top);
    EXPECT_FALSE(broken.Empty());
}

// A lone point and a pair of points are objects like any other: they get
// their box at the paint and show their vertices in point mode.
TEST_F(SceneDrawing, ObjectsOfOneOrTwoVerticesShowTheirVerticesInPointMode)
{
    auto* pair = new cObjekt3D;
    pair->AddVertex(MeshVertex{3, 0, 3, 0, 1, 0, 0, 0});
    pair->AddVertex(MeshVertex{4, 0, 3, 0, 1, 0, 0, 0});
    auto* lone = new cObjekt3D;
    lone->AddVertex(MeshVertex{-3, 0, -3, 0, 1, 0, 0, 0});
    // A box whose minimum exceeds its maximum counts as empty until a paint computes it.
    EXPECT_GT(pair->m_BoundMin.x, pair->m_BoundMax.x) << "a new object starts with an empty box";
    stage.Document().AddObject(pair);
    stage.Document().AddObject(lone);
    stage.Document().m_Selection.AddObject(pair, TRUE);
    stage.selectionMode = SelectObjects;
    top->m_FillMode = D3DFILL_POINT;
    Image image = stage.Paint(top);
    EXPECT_EQ(pair->m_Visible, 1);
    EXPECT_EQ(lone->m_Visible, 1);
    EXPECT_EQ(square->m_Visible, 1);
    // In the Top view world (x, z) lies at pixel (80 + 16x, 60 - 16z).
    auto shownNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (IsFlatBlue(image.At(x + dx, y + dy))) return true;
        return false;
    };
    // The pair at world (3, 3) and (4, 3) maps to (128, 12) and (144, 12); the lone point at (-3,
    // -3) maps to (32, 108).
    EXPECT_TRUE(shownNear(128, 12));
    EXPECT_TRUE(shownNear(144, 12));
    EXPECT_TRUE(shownNear(32, 108));
    EXPECT_GT(image.Count(orbel::test::kWhite), 0) << "the selected pair is boxed";
}

TEST_F(SceneDrawing, EveryPaintReleasesWhatItMade)
{
    top->m_FillMode = D3DFILL_SOLID;
    top->m_bWireOverlay = true;
    // Painted once before the count so the buffer this paint creates is part of the baseline.
    stage.Paint(top);  // the first paint makes the view's box buffer
    long live = D3D8LiveObjectCount();
    for (int i = 0; i < 3; ++i) stage.Paint(top);
    EXPECT_EQ(D3D8LiveObjectCount(), live);
}

// The grid is drawn from a copy placed in one buffer; new buffers from the
// frame must replace that copy, not leave the old lines on screen.
TEST_F(SceneDrawing, GridFollowsTheLineBuffersTheFrameHandsOver)
{
    top->m_FillMode = D3DFILL_POINT;
    top->m_bGrid = true;
    EXPECT_GT(stage.Paint(top).Count(orbel::test::kGridGrey), 500);

    // ARGB with green at 0xC8, which the check below reads as RGB(0, 200, 0).
    constexpr DWORD kGreen = 0xFF00C800;
    // The cell is a closed loop of five vertices; the axes are two segments from the origin.
    const LineVertex cell[5] = {{0, 0, 0, kGreen}, {1, 0, 0, kGreen}, {1, 0, 1, kGreen}, {0, 0, 1, kGreen}, {0, 0, 0, kGreen}};
    const LineVertex axes[4] = {{0, 0, 0, kGreen}, {1, 0, 0, kGreen}, {0, 0, 0, kGreen}, {0, 0, 1, kGreen}};
    IDirect3DVertexBuffer8* cellBuffer = nullptr;
    IDirect3DVertexBuffer8* axesBuffer = nullptr;
    ASSERT_EQ(stage.Device()->CreateVertexBuffer(sizeof cell, 0, kLineVertexFormat, D3DPOOL_DEFAULT, &cellBuffer), D3D_OK);
    ASSERT_EQ(stage.Device()->CreateVertexBuffer(sizeof axes, 0, kLineVertexFormat, D3DPOOL_DEFAULT, &axesBuffer), D3D_OK);
    for (auto [buffer, data, bytes] : {std::tuple{cellBuffer, static_cast<const void*>(cell), UINT{sizeof cell}},
                                       std::tuple{axesBuffer, static_cast<const void*>(axes), UINT{sizeof axes}}}) {
        BYTE* target = nullptr;
        ASSERT_EQ(buffer->Lock(0, bytes, &target, 0), D3D_OK);
        std::memcpy(target, data, bytes);
        buffer->Unlock();
    }
    // Hands the view the new buffers along with the harness's other frame pointers; from then on
    // the grid must come from these buffers only.
    top->SetFrameState(cellBuffer, axesBuffer, &stage.viewMode, &stage.selectionMode, &stage.transformMode,
                       &stage.pivot, stage.axisMasks, &stage.currentPlugin);
    Image green = stage.Paint(top);
    EXPECT_EQ(green.Count(orbel::test::kGridGrey), 0);
    EXPECT_EQ(green.Count(orbel::test::kAxisBlack), 0);
    EXPECT_GT(green.Count(RGB(0, 200, 0)), 600);
    // The test created these buffers, so it releases them after the paint.
    cellBuffer->Release();
    axesBuffer->Release();
}
