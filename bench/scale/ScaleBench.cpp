// How the edits a user makes on a big scene grow with it: each path at two
// sizes (1,000 and 5,000 spheres of 512 triangles; one object of 10,000
// and of 60,000 vertices), the growth between them, and beside each the
// floor measured in the same run: a plain pass over the same data, or a
// plain write or read of the same bytes. Linear growth is at most 1.2 times
// the growth of the work. Prints figures; judges nothing.
//
// The selection tools run with a tool that keeps its own history, so they
// take no snapshot; snapshots have a row of their own, and the edit
// commands, which always take one, are held against a plain write of the
// same bytes plus their plain pass.
//
//   bench_scale [rounds] [only the paths whose name holds this text]
#include "bench/common/PlainFiles.h"
#include "bench/common/Rounds.h"
#include "harness/views/ViewHarness.h"
#include "support/ScratchFolder.h"

#include "model/MyOrbelDoc.h"
#include "orbel/views/MyOrbelView.h"

#include <d3d8/PlainGlReference.h>
#include <d3d8/PresentTarget.h>
#include <plugins/common/Plugin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each of the four views is 512 by 384 pixels. The stage window is 2 * 512 + 16 = 1040 wide, which
// holds two views side by side with a 4-pixel gap (512 + 4 + 512 = 1028).
constexpr int kWidth = 512;
constexpr int kHeight = 384;
// A path that takes longer than this over its rounds stops early (the
// quadratic paths of older builds take minutes a round).
constexpr double kCapMilliseconds = 30000.0;

// A tool that answers the selection tools' refresh: it keeps its own
// history, so they take no snapshot.
class HistoryKeepingTool final : public cPlugin {
public:
    // Every override except OnEvent is empty or returns zero, null or a fixed name.
    void Release() override {}
    void ShowPanel(CWnd*) override {}
    void HidePanel() override {}
    // Answers true only to PE_REFRESH and declines every other event.
    bool OnEvent(int event) override { return event == PE_REFRESH; }
    int GetRequestCount() override { return 0; }
    int GetRequest(int) override { return 0; }
    const char* GetText(int) override { return nullptr; }
    void SetParam(int, void*) override {}
    int UndoAction(int, int) override { return 0; }
    const char* GetName() override { return "bench"; }
};

// ---- scenes ----

// A ball of 512 triangles: 16 slices around, 17 stacks from pole to pole.
cObjekt3D* MakeSphere(float radius, D3DXVECTOR3 position)
{
    // 1 top pole + 16 rings of 16 + 1 bottom pole = 258 vertices. Each slice gives one top-cap
    // triangle, 15 bands of two triangles and one bottom-cap triangle, so 32 per slice; times 16
    // slices is 512.
    constexpr int kSlices = 16;
    constexpr int kStacks = 17;
    auto* sphere = new cObjekt3D;
    sphere->AddVertex(MeshVertex{0, radius, 0, 0, 1, 0, 0, 0});
    // Stacks 1 to 16 are the rings strictly between the poles, so no ring lands on a pole.
    for (int stack = 1; stack < kStacks; ++stack) {
        // The polar angle runs from 0 at the top pole to pi at the bottom.
        const float polar = 3.1415927f * static_cast<float>(stack) / kStacks;
        for (int slice = 0; slice < kSlices; ++slice) {
            const float around = 6.2831853f * static_cast<float>(slice) / kSlices;
            const float x = std::sin(polar) * std::cos(around), y = std::cos(polar),
                        z = std::sin(polar) * std::sin(around);
            // The unit direction is the normal, and radius times it is the position; texture
            // coordinates stay zero.
            sphere->AddVertex(MeshVertex{radius * x, radius * y, radius * z, x, y, z, 0, 0});
        }
    }
    // AddVertex's return is taken as the bottom pole's index: 257 here, after 257 earlier
    // vertices.
    const WORD bottom = static_cast<WORD>(sphere->AddVertex(MeshVertex{0, -radius, 0, 0, -1, 0, 0, 0}));
    // Index 1 is the first ring vertex, after the top pole at 0. `slice % kSlices` wraps slice 16
    // to 0, so the last quad of a ring closes the seam; for example, ring(2, 16) = 1 + 16 + 0 =
    // 17.
    auto ring = [](int stack, int slice) { return static_cast<WORD>(1 + (stack - 1) * kSlices + slice % kSlices); };
    for (int slice = 0; slice < kSlices; ++slice) {
        // Top cap: the pole, then the next and the current ring vertex, in that winding.
        for (WORD i : {WORD{0}, ring(1, slice + 1), ring(1, slice)})
            sphere->AddIndex(i);
        // Bands between ring `stack` and ring `stack + 1`, 15 of them, each quad split into two
        // triangles.
        for (int stack = 1; stack + 1 < kStacks; ++stack)
            for (WORD i : {ring(stack, slice), ring(stack, slice + 1), ring(stack + 1, slice + 1), ring(stack, slice),
                     ring(stack + 1, slice + 1), ring(stack + 1, slice)})
                sphere->AddIndex(i);
        // Bottom cap, wound the other way round from the top cap.
        for (WORD i : {bottom, ring(kStacks - 1, slice), ring(kStacks - 1, slice + 1)})
            sphere->AddIndex(i);
    }
    sphere->m_Position = position;
    return sphere;
}

// The smallest side of a square that holds `count` cells: 1000 gives ceil(31.62) = 32, and 5000
// gives ceil(70.71) = 71.
int GridSide(int count)
{
    return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
}

// count spheres a unit apart in a square of the ground around the origin.
void AddSpheres(CMyOrbelDoc& document, int count)
{
    const int side = GridSide(count);
    for (int i = 0; i < count; ++i) {
        // Column is i % side and row is i / side, both shifted so the grid centres on the origin.
        // With side 32, x runs from -15.5 to 15.5. The last row can be partial: 1000 = 31 * 32 +
        // 8.
        const float x = static_cast<float>(i % side) - 0.5f * static_cast<float>(side - 1);
        const float z = static_cast<float>(i / side) - 0.5f * static_cast<float>(side - 1);
        cObjekt3D* sphere = MakeSphere(0.4f, D3DXVECTOR3(x, 0, z));
        // The first colour channel cycles through 0..255 across the spheres; the plain reference
        // below divides it by 255.
        sphere->m_Colour[0] = static_cast<float>(i % 256);
        document.AddObject(sphere);
    }
}

// One triangle each, turned and placed apart, for Join.
void AddTriangles(CMyOrbelDoc& document, int count)
{
    for (int i = 0; i < count; ++i) {
        auto* triangle = new cObjekt3D;
        triangle->AddVertex(MeshVertex{0, 0, 0, 0, 1, 0, 0, 0});
        triangle->AddVertex(MeshVertex{1, 0, 0, 0, 1, 0, 1, 0});
        triangle->AddVertex(MeshVertex{0, 0, 1, 0, 1, 0, 0, 1});
        for (WORD k : {0, 1, 2})
            triangle->AddIndex(k);
        // 100 triangles to a row along x, with rows along z; 1000 triangles make 10 rows.
        triangle->m_Position = D3DXVECTOR3(static_cast<float>(i % 100), 0, static_cast<float>(i / 100));
        // Turns about x take seven values from 0 to 0.06, so the join must carry each triangle
        // into the first one's frame rather than copy its vertices.
        triangle->m_Rotation = D3DXVECTOR3(0.01f * static_cast<float>(i % 7), 0, 0);
        document.AddObject(triangle);
    }
}

// A closed torus of about `vertices` vertices lying on the ground, two
// faces per vertex.
cObjekt3D* MakeTorus(int vertices)
{
    // 10,000 gives 100 rings of 100 segments; 60,000 gives 240 rings of 250. That is exactly
    // `vertices` vertices and 2 * vertices faces. Indices are WORD, so the count must stay below
    // 65,536.
    const int segments = vertices >= 60000 ? 250 : 100;
    const int rings = vertices / segments;
    auto* torus = new cObjekt3D;
    for (int i = 0; i < rings; ++i) {
        // `a` goes around the main circle of radius 1 on the ground; `b` goes around the tube of
        // radius 0.35.
        const float a = 6.2831853f * static_cast<float>(i) / rings;
        for (int j = 0; j < segments; ++j) {
            const float b = 6.2831853f * static_cast<float>(j) / segments;
            const float nx = std::cos(a) * std::cos(b), nz = std::sin(a) * std::cos(b), ny = std::sin(b);
            torus->AddVertex(
                MeshVertex{std::cos(a) + 0.35f * nx, 0.35f * ny, std::sin(a) + 0.35f * nz, nx, ny, nz, 0, 0});
        }
    }
    // Both indices wrap, so the last ring joins the first and the last segment joins the first:
    // the surface is closed.
    auto at = [&](int i, int j) { return static_cast<WORD>((i % rings) * segments + j % segments); };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j)
            for (WORD index : {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)})
                torus->AddIndex(index);
    return torus;
}

// ---- timing ----

struct Sample {
    // Per-round mean times of the path being measured.
    bench::Rounds path;
    // Per-round mean times of its floor, taken in the same rounds.
    bench::Rounds floor;
};

// Short work is repeated within a round until this much of it is timed,
// and the round takes its mean.
constexpr double kRoundMilliseconds = 50.0;
// This caps the repeats for very short work. Work of 0.01 ms would need 5,000 runs to fill 50 ms,
// but stops at 200 runs (2 ms timed).
constexpr int kMaxRepeats = 200;

// Up to `rounds` rounds of the path and its floor, taking turns in an order
// that alternates; `prepare` runs untimed before each run. A path that has
// used up the time cap ends after its round.
Sample Measure(int rounds, const std::function<void()>& prepare, const std::function<void()>& path,
    const std::function<void()>& floor)
{
    Sample sample;
    double spent = 0.0;
    // The cap is checked only between rounds, so a round is never cut short and the first round
    // always runs.
    for (int round = 0; round < rounds && spent < kCapMilliseconds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            // Round 0 runs the path first, round 1 runs the floor first, and so on, so neither
            // side always starts with warm caches.
            const bool pathTurn = (round + turn) % 2 == 0;
            double timed = 0.0;
            int runs = 0;
            // The do-while runs at least once, even when one run takes longer than 50 ms.
            do {
                // `prepare` runs before every repeat, but outside the timed span.
                if (prepare)
                    prepare();
                const auto start = bench::Clock::now();
                (pathTurn ? path : floor)();
                timed += bench::MillisecondsSince(start);
                ++runs;
            } while (timed < kRoundMilliseconds && runs < kMaxRepeats);
            (pathTurn ? sample.path : sample.floor).Add(timed / runs);
            // Only the path's time counts toward the cap; prepare and floor time do not.
            if (pathTurn)
                spent += timed;
        }
    }
    return sample;
}

// One printed line of results. `small` and `large` are the size labels; `at[0]` holds the small
// size and `at[1]` the large.
struct Row {
    std::string name;
    const char* unit;
    int small;
    int large;
    Sample at[2];
};

// Only the paths whose name holds this text run (all without one).
std::string g_only;

bool Wanted(const char* name)
{
    // An empty `g_only` is found at position 0 in every name, so all paths run.
    return std::string(name).find(g_only) != std::string::npos;
}

// Finds the row by name or appends it, so rows print in the order first measured. Slot 0 creates a
// row and slot 1 finds it. The reference is used at once, before any later push_back.
Row& RowOf(std::vector<Row>& rows, const char* name, const char* unit, int small, int large)
{
    for (Row& r : rows)
        if (r.name == name)
            return r;
    rows.push_back(Row{name, unit, small, large, {}});
    return rows.back();
}

void Print(const Row& row)
{
    std::printf("%s\n", row.name.c_str());
    const int sizes[2] = {row.small, row.large};
    for (int k = 0; k < 2; ++k)
        std::printf("  %6d %-9s median %9.2f ms (min %9.2f, %zu rounds)   floor median %9.2f ms (min %9.2f)\n",
            sizes[k], row.unit, row.at[k].path.Median(), row.at[k].path.Min(), row.at[k].path.values.size(),
            row.at[k].floor.Median(), row.at[k].floor.Min());
    // The growth in work: 5000 / 1000 = 5 for objects and 60000 / 10000 = 6 for vertices, so
    // linear means at most 6.0x or 7.2x.
    const double work = static_cast<double>(row.large) / row.small;
    // For example, medians of 10 ms and 55 ms give 5.50x, which is within 6.0x for five times the
    // objects.
    const double growth = row.at[1].path.Median() / row.at[0].path.Median();
    const double floorGrowth = row.at[1].floor.Median() / row.at[0].floor.Median();
    // Where the larger scene no longer fits the caches the floor grows
    // faster than the work too; its growth is printed beside the path's.
    std::printf("  growth %.2fx (floor %.2fx) for %.1fx the work (linear: at most %.1fx); %.2fx its floor at %d\n",
        growth, floorGrowth, work, 1.2 * work, row.at[1].path.Median() / row.at[1].floor.Median(), row.large);
}

// ---- plain passes ----

struct Planes {
    float p[6][4];  // a, b, c, d; inside when a x + b y + c z + d >= 0 for all
};

// Turns each frustum face, given as a normal n and a point q, into a plane with d = -(n · q), so
// that n · p + d = n · (p - q). If the frustum cannot be built, every plane stays zero and Inside
// then accepts every point, since 0 is not below 0.
Planes PlanesOf(const CMyOrbelView& view, int x0, int y0, int x1, int y1)
{
    ViewFrustum frustum;
    Planes planes{};
    if (!view.GetPickingCamera().BuildRectangleFrustum(x0, y0, x1, y1, &frustum))
        return planes;
    for (int k = 0; k < 6; ++k) {
        const D3DXVECTOR3& n = frustum.faces[k].normal;
        const D3DXVECTOR3& q = frustum.faces[k].point;
        planes.p[k][0] = n.x;
        planes.p[k][1] = n.y;
        planes.p[k][2] = n.z;
        planes.p[k][3] = -(n.x * q.x + n.y * q.y + n.z * q.z);
    }
    return planes;
}

bool Inside(const Planes& planes, const MeshVertex& v, const D3DXMATRIX& m)
{
    // The point is taken as a row vector times the matrix, with the translation in the fourth row
    // (_41, _42, _43).
    const float x = v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41;
    const float y = v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42;
    const float z = v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43;
    // Stops at the first plane the point lies outside.
    for (const auto& p : planes.p)
        if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0.0f)
            return false;
    return true;
}

D3DXMATRIX WorldOf(const cObjekt3D& object)
{
    D3DXMATRIX world;
    object.GetWorldMatrix(&world);
    return world;
}

// ---- the stage ----

class Stage {
public:
    // The window holds the four views in two rows of two.
    Stage()
        : harness(2 * kWidth + 16, 2 * kHeight + 16)
    {
        // Kinds in the order top, front, left, perspective; `views[0]` is therefore the top view
        // that Band drags across.
        const int kinds[4] = {ViewKindTop, ViewKindFront, ViewKindLeft, ViewKindPerspective};
        for (int i = 0; i < 4; ++i) {
            // Column is i % 2 and row is i / 2, each step 516 or 388 pixels.
            CRect rect((i % 2) * (kWidth + 4), (i / 2) * (kHeight + 4), (i % 2) * (kWidth + 4) + kWidth,
                (i / 2) * (kHeight + 4) + kHeight);
            views.push_back(harness.AddView(kinds[i], rect));
        }
        // The harness keeps a pointer to `tool`; the destructor clears it before the members are
        // destroyed.
        harness.currentPlugin = &tool;
        // SnapshotBytes and DropSnapshots list this Temp folder, so it must exist before either
        // runs.
        fs::create_directories(folder / "Temp");
        model.m_ProgramDir = scratch.ProgramDirectory().c_str();
    }
    ~Stage()
    {
        // Cleared first, so the harness never holds a pointer to the tool once it is destroyed.
        harness.currentPlugin = nullptr;
        model.ClearScene(TRUE);
        model.m_ProgramDir = "";
    }

    CMyOrbelDoc& Viewed() { return harness.Document(); }
    CMyOrbelView* Top() { return views[0]; }

    // Every view sees the whole square of `extent` units around the origin.
    void Frame(float extent)
    {
        for (CMyOrbelView* view : views) {
            // Solid fill with a wire overlay, so every repaint draws both passes.
            view->m_FillMode = D3DFILL_SOLID;
            view->m_bWireOverlay = true;
            if (view->GetViewKind() == ViewKindPerspective) {
                view->m_Eye = D3DXVECTOR3(0, 1.3f * extent, -1.3f * extent);
                view->m_Target = D3DXVECTOR3(0, 0, 0);
            } else {
                view->m_Zoom = 1.1f * extent * kWidth / kHeight;
            }
        }
        // Repaints once so the views show the new framing before anything is timed.
        Repaint();
    }
    void Repaint()
    {
        Viewed().RedrawViews(nullptr);
        // Lands the presents inside the call, so a timed repaint includes delivering its images.
        D3D8LandPresents();
    }
    void Band(SelectionMode mode)
    {
        harness.selectionMode = mode;
        // Drags from the top view's first pixel to its last, so the band covers the whole view and
        // replaces the selection.
        Top()->m_DownPoint = CPoint(0, 0);
        Top()->m_LastPoint = CPoint(kWidth - 1, kHeight - 1);
        Top()->RectangleSelect(SelectReplace);
    }
    // The same rectangle as Band, so the floor tests the same volume the tool selects in.
    Planes BandPlanes() const { return PlanesOf(*views[0], 0, 0, kWidth - 1, kHeight - 1); }

    // The snapshot the model document would write now, as bytes.
    std::vector<char> SnapshotBytes()
    {
        // Starts from an empty Temp folder, so the files read afterwards hold only this snapshot.
        DropSnapshots();
        model.SaveUndoState("Measure");
        std::vector<char> bytes;
        for (const auto& entry : fs::directory_iterator(folder / "Temp"))
            bench::PlainRead(entry.path(), bytes);
        // Drops again, so taking the copy leaves neither history nor files behind.
        DropSnapshots();
        return bytes;
    }
    // A fresh history, and no snapshot files left behind.
    void DropSnapshots()
    {
        // Replacing the undo manager throws away every step it held.
        delete model.m_pUndoManager;
        model.m_pUndoManager = new cUndoManager;
        for (const auto& entry : fs::directory_iterator(folder / "Temp"))
            fs::remove(entry.path());
    }
    fs::path Scratch(const char* name) { return folder / name; }

    orbel::test::ViewHarness harness;
    std::vector<CMyOrbelView*> views;
    HistoryKeepingTool tool;
    orbel::test::ScratchFolder scratch{"orbel-bench-scale-"};
    // Must be declared after `scratch`, which it refers to, so that `scratch` is initialised
    // first.
    const fs::path& folder = scratch.Path();
    CMyOrbelDoc model;  // without views: the commands repaint nothing
};

// ---- the paths ----

void ObjectPaths(Stage& stage, int rounds, std::vector<Row>& rows, int slot, int count)
{
    auto measure = [&](const char* name, const char* unit, const std::function<void()>& prepare,
                       const std::function<void()>& path, const std::function<void()>& floor) {
        // Only wanted paths run. The sizes label the row, and `slot` picks the small or large
        // half.
        if (Wanted(name))
            RowOf(rows, name, unit, 1000, 5000).at[slot] = Measure(rounds, prepare, path, floor);
    };
    CMyOrbelDoc& viewed = stage.Viewed();
    // The extent is the grid side (32 or 71), so every view frames the whole square of spheres.
    viewed.ClearScene(TRUE);
    AddSpheres(viewed, count);
    stage.Frame(static_cast<float>(GridSide(count)));

    // Rubber band in object mode over every object.
    const Planes band = stage.BandPlanes();
    std::vector<const cObjekt3D*> picked;
    // Each run starts from an empty selection.
    measure(
        "rubber band, object mode, every object", "objects", [&] { viewed.m_Selection.Clear(); },
        [&] { stage.Band(SelectObjects); },
        [&] {
            // The floor takes an object at its first vertex inside the band and stops looking at
            // that object.
            picked.clear();
            for (POSITION pos = viewed.m_Objects.GetHeadPosition(); pos;) {
                const cObjekt3D* object = viewed.m_Objects.GetNext(pos);
                const D3DXMATRIX world = WorldOf(*object);
                for (INT_PTR i = 0; i < object->m_Vertices.GetSize(); ++i)
                    if (Inside(band, object->m_Vertices[i], world)) {
                        picked.push_back(object);
                        break;
                    }
            }
        });

    // A click on one sphere in object mode.
    const cObjekt3D* middle = nullptr;
    POSITION pos = viewed.m_Objects.GetHeadPosition();
    // The loop takes count / 2 + 1 steps, so `middle` is the object at index count / 2, for
    // example the 501st of 1000.
    for (int i = 0; i <= count / 2 && pos; ++i)
        middle = viewed.m_Objects.GetNext(pos);
    const CPoint pixel = orbel::test::PixelOf(stage.Top(), middle->m_Position);
    // Summed so the floor's reads have a result that is kept.
    float sink = 0;
    measure(
        "click pick, object mode", "objects", [&] { viewed.m_Selection.Clear(); },
        [&] {
            stage.harness.selectionMode = SelectObjects;
            stage.Top()->ClickSelect(pixel.x, pixel.y, SelectReplace);
        },
        [&] {
            // What any pick does for every object: its world matrix, and a
            // look at its box.
            for (POSITION at = viewed.m_Objects.GetHeadPosition(); at;) {
                const cObjekt3D* object = viewed.m_Objects.GetNext(at);
                const D3DXMATRIX world = WorldOf(*object);
                sink += world._41 * object->m_BoundMin.x + world._43 * object->m_BoundMax.z;
            }
        });
    // Clicks once more outside the timing and checks that exactly the middle sphere was picked; a
    // mismatch is printed but ends nothing.
    viewed.m_Selection.Clear();
    stage.Top()->ClickSelect(pixel.x, pixel.y, SelectReplace);
    if (viewed.m_Selection.m_Objects.GetCount() != 1 || viewed.m_Selection.m_Objects.GetHead() != middle)
        std::printf("bench_scale: the click did not pick the sphere under it\n");

    // The four views, against plain OpenGL drawing the objects one by one.
    viewed.m_Selection.Clear();
    std::vector<PlainGlReference::Object> plain;
    for (POSITION at = viewed.m_Objects.GetHeadPosition(); at;) {
        cObjekt3D* object = viewed.m_Objects.GetNext(at);
        PlainGlReference::Object o;
        // Points at the first float of the vertex array and copies the 16 floats of the world
        // matrix; the colour is scaled to 0..1.
        o.vertices = &object->m_Vertices.GetData()->x;
        o.vertexCount = static_cast<std::size_t>(object->m_Vertices.GetSize());
        o.indices = object->m_Indices.GetData();
        o.indexCount = static_cast<std::size_t>(object->m_Indices.GetSize());
        const D3DXMATRIX world = WorldOf(*object);
        std::memcpy(o.world, &world._11, sizeof o.world);
        for (int k = 0; k < 3; ++k)
            o.colour[k] = object->m_Colour[k] / 255.0f;
        plain.push_back(o);
    }
    // Can come back empty; the floor checks for that and then draws nothing.
    auto reference = PlainGlReference::CreateObjects(plain);
    D3DXMATRIX scene[4], grid[4];
    const float* scenes[4];
    const float* grids[4];
    for (int v = 0; v < 4; ++v) {
        // Per view, scene is view times projection, and grid puts the view kind's grid turn before
        // that.
        D3DXMatrixMultiply(&scene[v], &stage.views[static_cast<std::size_t>(v)]->m_ViewMatrix,
            &stage.views[static_cast<std::size_t>(v)]->m_ProjectionMatrix);
        const D3DXMATRIX turn = GridTurnOf(stage.views[static_cast<std::size_t>(v)]->GetViewKind());
        D3DXMatrixMultiply(&grid[v], &turn, &scene[v]);
        scenes[v] = &scene[v]._11;
        grids[v] = &grid[v]._11;
    }
    std::vector<std::uint8_t> pixels;
    // No prepare: each repaint draws the same unchanged scene.
    measure(
        "four-view repaint", "objects", nullptr, [&] { stage.Repaint(); },
        [&] {
            if (reference)
                reference->DrawFourViews(scenes, grids, PlainGlReference::Passes{}, kWidth, kHeight, pixels);
        });
    // Released before the scene is cleared, since the plain objects point into the objects' own
    // arrays.
    reference.reset();
    viewed.ClearScene(TRUE);

    // The model's own paths, on a document without views.
    CMyOrbelDoc& model = stage.model;
    model.ClearScene(TRUE);
    AddSpheres(model, count);
    // The snapshot bytes of this scene, written plainly by the floors of the edit commands.
    const std::vector<char> snapshot = stage.SnapshotBytes();
    std::vector<char> bytes;
    int file = 0;
    const fs::path scene0 = stage.Scratch("scene.f3D");
    auto save = [&](const fs::path& path) {
        CFile out(path.string().c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        // The archive buffers 4096 bytes; closing it before the file writes out what is left.
        CArchive ar(&out, CArchive::store, 4096);
        model.Serialize(ar);
        ar.Close();
        out.Close();
    };
    // Saved once outside the timing; `saved` holds its bytes, so the floor writes exactly as many.
    save(scene0);
    std::vector<char> saved;
    bench::PlainRead(scene0, saved);
    // Every save and every plain write goes to a new file.
    auto dropFiles = [&] {
        // The directory iterator does not recurse and only regular files go, so scene0 and the
        // Temp folder stay.
        for (const auto& entry : fs::directory_iterator(stage.folder))
            if (entry.path() != scene0 && entry.is_regular_file())
                fs::remove(entry.path());
    };
    measure(
        "save", "objects",
        [&] {
            // Each run clears the last run's files and bumps the number, so the first run writes
            // save1 or plain1, the next save2 or plain2.
            dropFiles();
            ++file;
        },
        [&] { save(stage.Scratch(("save" + std::to_string(file)).c_str())); },
        [&] { bench::PlainWrite(stage.Scratch(("plain" + std::to_string(file)).c_str()), saved); });
    dropFiles();
    // Loads the saved scene into the model document each run; the floor reads the same file's
    // bytes.
    measure(
        "open", "objects", nullptr,
        [&] {
            CFile in(scene0.string().c_str(), CFile::modeRead | CFile::typeBinary);
            CArchive ar(&in, CArchive::load, 4096);
            model.Serialize(ar);
            ar.Close();
        },
        [&] { bench::PlainRead(scene0, bytes); });
    measure(
        "undo snapshot", "objects",
        [&] {
            // A fresh history and an empty Temp folder for each snapshot.
            stage.DropSnapshots();
            ++file;
        },
        [&] { model.SaveUndoState("Move"); },
        [&] { bench::PlainWrite(stage.Scratch(("Temp/plain" + std::to_string(file)).c_str()), snapshot); });
    // Undo: the step's file copied to the swap file, the swap file read, the
    // scene written into the step's file.
    const fs::path step = stage.Scratch("step.bin");
    bench::PlainWrite(step, snapshot);
    measure(
        "undo", "objects",
        [&] {
            // Each run undoes a history of exactly one step, taken untimed here.
            stage.DropSnapshots();
            model.SaveUndoState("Move");
        },
        [&] { model.m_pUndoManager->Undo(); },
        [&] {
            // The floor does the four file moves the comment above lists, as plain reads and
            // writes.
            bench::PlainRead(step, bytes);
            bench::PlainWrite(stage.Scratch("Temp/plain-swap"), bytes);
            bench::PlainRead(stage.Scratch("Temp/plain-swap"), bytes);
            bench::PlainWrite(stage.Scratch("Temp/plain-step"), snapshot);
        });
    // Clears what the last undo run left in Temp and in the folder.
    stage.DropSnapshots();
    dropFiles();

    // Delete in object mode with every object selected (as Select All leaves it).
    std::vector<cObjekt3D*> copies;
    measure(
        "delete, object mode, every object", "objects",
        [&] {
            // Rebuilds the spheres every run, because deleting consumes them. Every sphere is
            // selected, and a copy of each is made so the floor frees as many objects as the
            // delete.
            stage.DropSnapshots();
            for (cObjekt3D* copy : copies)
                delete copy;
            copies.clear();
            model.ClearScene(TRUE);
            AddSpheres(model, count);
            for (POSITION at = model.m_Objects.GetHeadPosition(); at;) {
                cObjekt3D* object = model.m_Objects.GetNext(at);
                model.m_Selection.AddObject(object, FALSE);
                copies.push_back(new cObjekt3D(*object));
            }
        },
        [&] { model.DeleteSelection(SelectObjects); },
        [&] {
            // Copies left by a path turn are freed by the next prepare, outside the timing.
            bench::PlainWrite(stage.Scratch("Temp/plain-delete"), snapshot);
            for (cObjekt3D* copy : copies)
                delete copy;
            copies.clear();
        });
    // Frees the copies made by the last prepare.
    for (cObjekt3D* copy : copies)
        delete copy;
    copies.clear();

    // Join of one-triangle objects, every object selected.
    model.ClearScene(TRUE);
    AddTriangles(model, count);
    // The snapshot bytes of the triangle scene, for the join's floor.
    const std::vector<char> triangles = stage.SnapshotBytes();
    std::vector<MeshVertex> joinedVertices;
    std::vector<WORD> joinedIndices;
    measure(
        "join of one-triangle objects", "objects",
        [&] {
            // Join consumes the selected objects, so each run rebuilds and reselects them all.
            stage.DropSnapshots();
            model.ClearScene(TRUE);
            AddTriangles(model, count);
            for (POSITION at = model.m_Objects.GetHeadPosition(); at;)
                model.m_Selection.AddObject(model.m_Objects.GetNext(at), FALSE);
        },
        [&] { model.JoinObjects(); },
        [&] {
            bench::PlainWrite(stage.Scratch("Temp/plain-join"), triangles);
            joinedVertices.clear();
            joinedIndices.clear();
            D3DXMATRIX toBase;
            // Every vertex is carried by its object's world matrix times the inverse of the head
            // object's, into the head object's frame.
            D3DXMATRIX base = WorldOf(*model.m_Objects.GetHead());
            D3DXMatrixInverse(&toBase, nullptr, &base);
            for (POSITION at = model.m_Objects.GetHeadPosition(); at;) {
                const cObjekt3D* object = model.m_Objects.GetNext(at);
                D3DXMATRIX placed;
                const D3DXMATRIX world = WorldOf(*object);
                D3DXMatrixMultiply(&placed, &world, &toBase);
                // Indices are offset by the vertices already joined: the third triangle's become
                // 6, 7 and 8. 5,000 triangles make 15,000 vertices, which fit in a WORD.
                const WORD first = static_cast<WORD>(joinedVertices.size());
                for (INT_PTR i = 0; i < object->m_Vertices.GetSize(); ++i) {
                    MeshVertex v = object->m_Vertices[i];
                    D3DXVECTOR3 p(v.x, v.y, v.z), q;
                    D3DXVec3TransformCoord(&q, &p, &placed);
                    v.x = q.x;
                    v.y = q.y;
                    v.z = q.z;
                    joinedVertices.push_back(v);
                }
                for (INT_PTR i = 0; i < object->m_Indices.GetSize(); ++i)
                    joinedIndices.push_back(static_cast<WORD>(first + object->m_Indices[i]));
            }
        });
    model.ClearScene(TRUE);
    stage.DropSnapshots();
    (void)sink;
}

void VertexPaths(Stage& stage, int rounds, std::vector<Row>& rows, int slot, int vertices)
{
    auto measure = [&](const char* name, const char* unit, const std::function<void()>& prepare,
                       const std::function<void()>& path, const std::function<void()>& floor) {
        if (Wanted(name))
            RowOf(rows, name, unit, 10000, 60000).at[slot] = Measure(rounds, prepare, path, floor);
    };
    CMyOrbelDoc& viewed = stage.Viewed();
    viewed.ClearScene(TRUE);
    // The torus reaches 1.35 from the origin, so an extent of 3 frames it in every view.
    cObjekt3D* torus = MakeTorus(vertices);
    viewed.AddObject(torus);
    stage.Frame(3.0f);
    const Planes band = stage.BandPlanes();
    const D3DXMATRIX world = WorldOf(*torus);
    // The floors allocate a record per picked element, as the tool does; each prepare frees them.
    std::vector<SelectedElement*> records;
    auto freeRecords = [&records] {
        for (SelectedElement* record : records)
            delete record;
        records.clear();
    };
    std::printf("(one object of %lld vertices and %d faces)\n", static_cast<long long>(torus->m_Vertices.GetSize()),
        torus->GetFaceCount());

    measure(
        "rubber band, face mode, every face", "vertices",
        [&] {
            viewed.m_Selection.Clear();
            freeRecords();
        },
        [&] { stage.Band(SelectFaces); },
        [&] {
            // A face counts as picked when any of its three corners is inside; `corner` steps
            // three indices per face.
            const WORD* corner = torus->m_Indices.GetData();
            const MeshVertex* v = torus->m_Vertices.GetData();
            for (int face = 0; face < torus->GetFaceCount(); ++face, corner += 3)
                if (Inside(band, v[corner[0]], world) || Inside(band, v[corner[1]], world) ||
                    Inside(band, v[corner[2]], world))
                    records.push_back(new SelectedElement{torus, face});
        });
    measure(
        "rubber band, vertex mode, every vertex", "vertices",
        [&] {
            viewed.m_Selection.Clear();
            freeRecords();
        },
        [&] { stage.Band(SelectVertices); },
        [&] {
            for (INT_PTR i = 0; i < torus->m_Vertices.GetSize(); ++i)
                if (Inside(band, torus->m_Vertices[i], world))
                    records.push_back(new SelectedElement{torus, static_cast<int>(i)});
        });
    viewed.m_Selection.Clear();
    freeRecords();
    viewed.ClearScene(TRUE);

    // Delete with every face (vertex) selected as the band leaves them.
    CMyOrbelDoc& model = stage.model;
    model.ClearScene(TRUE);
    // The snapshot bytes are taken of the same torus the deletes start from.
    model.AddObject(MakeTorus(vertices));
    const std::vector<char> snapshot = stage.SnapshotBytes();
    std::vector<char> marked;
    std::vector<WORD> kept;
    // The same loop makes two rows: faces first, then vertices.
    for (const bool faces : {true, false}) {
        measure(
            faces ? "delete, face mode, every face" : "delete, vertex mode, every vertex", "vertices",
            [&] {
                stage.DropSnapshots();
                model.ClearScene(TRUE);
                cObjekt3D* object = MakeTorus(vertices);
                model.AddObject(object);
                const int count = faces ? object->GetFaceCount() : static_cast<int>(object->m_Vertices.GetSize());
                for (int i = 0; i < count; ++i) {
                    if (faces)
                        model.m_Selection.AddFace(new SelectedElement{object, i}, FALSE);
                    else
                        model.m_Selection.AddVertex(new SelectedElement{object, i}, FALSE);
                }
            },
            [&] { model.DeleteSelection(faces ? SelectFaces : SelectVertices); },
            [&] {
                // The snapshot's bytes, every record read and its element
                // marked, the faces left copied.
                bench::PlainWrite(stage.Scratch("Temp/plain-delete"), snapshot);
                const cObjekt3D* object = model.m_Objects.GetHead();
                const auto& list = faces ? model.m_Selection.m_Faces : model.m_Selection.m_Vertices;
                marked.assign(
                    static_cast<std::size_t>(faces ? object->GetFaceCount() : object->m_Vertices.GetSize()), 0);
                for (POSITION at = list.GetHeadPosition(); at;)
                    marked[static_cast<std::size_t>(list.GetNext(at)->index)] = 1;
                // With every element marked, `kept` ends empty, but the walk still covers every
                // face.
                kept.clear();
                const WORD* corner = object->m_Indices.GetData();
                for (int face = 0; face < object->GetFaceCount(); ++face, corner += 3) {
                    // In vertex mode a face goes when any of its corners goes.
                    const bool goes = faces ? marked[static_cast<std::size_t>(face)] != 0
                                            : marked[corner[0]] || marked[corner[1]] || marked[corner[2]];
                    if (!goes)
                        kept.insert(kept.end(), corner, corner + 3);
                }
            });
    }
    model.ClearScene(TRUE);
    stage.DropSnapshots();
}

int Run(int rounds)
{
    // One stage serves every path, and both sizes share its window and views.
    Stage stage;
    if (!stage.harness.HasDevice()) {
        std::printf("bench_scale: no window or Direct3D device available\n");
        return 1;
    }
    std::printf("up to %d rounds per path (fewer once one has taken %.0f s), path and floor in alternating order\n",
        rounds, kCapMilliseconds / 1000.0);
    std::vector<Row> rows;
    const int objects[2] = {1000, 5000};
    const int vertices[2] = {10000, 60000};
    // Both paths run at the small size first, then at the large; the rows print only after both,
    // when each row holds both halves.
    for (int slot = 0; slot < 2; ++slot) {
        ObjectPaths(stage, rounds, rows, slot, objects[slot]);
        VertexPaths(stage, rounds, rows, slot, vertices[slot]);
    }
    std::printf("scenes of spheres of 512 triangles; one torus-shaped object\n");
    for (const Row& row : rows)
        Print(row);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Defaults to 5 rounds. Text that is not a number reads as 0 and is raised to 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (argc > 2)
        g_only = argv[2];
    try {
        return Run(rounds);
    } catch (const std::exception& e) {
        std::printf("bench_scale: %s\n", e.what());
        return 1;
    } catch (CException* e) {
        e->Delete();
        std::printf("bench_scale: the framework raised an exception\n");
        return 1;
    }
}
