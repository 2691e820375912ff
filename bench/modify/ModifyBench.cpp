// The three modify tools on one 65,000-vertex object of four materials,
// each through its library's own entry point (the work the frame's run or
// the panel's button starts), beside the plain way of the same work:
//   Optimize Mesh at 50 %   - meshoptimizer's simplify to the same face count
//   Material changes        - faces sorted by material, then meshoptimizer's
//                             vertex-cache and vertex-fetch order
//   Compute Normals         - one pass of area-weighted face normals, and
//                             each step the tool takes beyond it timed
//                             alone, through D3DX as the tool calls it
// For the simplification both results' distance from the true surface is
// printed too. Prints figures; judges nothing.
#include "bench/common/Rounds.h"
#include "harness/plugins/PluginTestHost.h"
#include "support/SceneChecks.h"

#include <meshoptimizer.h>
#include <testsupport/ControlInput.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

using orbel::test::PluginTestHost;

// 260 x 250 gives 65,000 vertices, below 65,536, so WORD indices suffice; the closed torus has 2 x
// 65,000 = 130,000 faces.
constexpr int kRings = 260;     // around the torus' axis
constexpr int kSegments = 250;  // around its tube
constexpr float kMajor = 1.0f;
// The tube radius stays below the ring radius, so the surface never passes through the axis and
// Deviation below has one tube circle to measure against.
constexpr float kMinor = 0.35f;
constexpr int kRounds = 7;
// This is written as text into the panel's percentage field before Optimize is clicked.
constexpr int kPercent = 50;

// A closed torus of kRings x kSegments vertices; each quarter of the rings
// has a material of its own.
cObjekt3D* MakeTorus()
{
    auto* torus = new cObjekt3D;
    const float twoPi = 6.2831853f;
    for (int i = 0; i < kRings; ++i) {
        const float a = twoPi * static_cast<float>(i) / kRings;
        for (int j = 0; j < kSegments; ++j) {
            const float b = twoPi * static_cast<float>(j) / kSegments;
            // (nx, ny, nz) is the unit direction from the tube's centre circle, so the position is
            // the ring point plus kMinor times it, and it doubles as the exact normal.
            const float nx = std::cos(a) * std::cos(b), ny = std::sin(a) * std::cos(b), nz = std::sin(b);
            torus->AddVertex(MeshVertex{std::cos(a) * kMajor + nx * kMinor, std::sin(a) * kMajor + ny * kMinor,
                                        nz * kMinor, nx, ny, nz, static_cast<float>(i) / kRings,
                                        static_cast<float>(j) / kSegments});
        }
    }
    // Both coordinates wrap, so the last ring and the last segment join the first and the torus is
    // closed. For example, at(260, 250) = 0.
    auto at = [](int i, int j) { return static_cast<WORD>((i % kRings) * kSegments + j % kSegments); };
    for (int i = 0; i < kRings; ++i) {
        for (int j = 0; j < kSegments; ++j) {
            // There are two triangles per quad: (i, j), (i, j + 1), (i + 1, j + 1) and (i, j), (i
            // + 1, j + 1), (i + 1, j).
            for (WORD index : {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)})
                torus->AddIndex(index);
        }
    }
    torus->m_Runs.RemoveAll();
    for (int quarter = 0; quarter < 4; ++quarter)
        torus->m_Runs.AddTail(MaterialRun{quarter, quarter * (kRings / 4) * kSegments * 2});
    return torus;
}

// The tools change the object in place; copying vertices, indices and runs back from the pristine
// copy lets a round start from the unchanged torus.
void Restore(cObjekt3D& object, const cObjekt3D& pristine)
{
    object.m_Vertices.Copy(pristine.m_Vertices);
    object.m_Indices.Copy(pristine.m_Indices);
    object.m_Runs.RemoveAll();
    object.m_Runs.AddTail(&pristine.m_Runs);
}

// How far a point lies from the true torus.
double Deviation(double x, double y, double z)
{
    // ring is the signed distance from the centre circle's radius in the xy plane. sqrt(ring² +
    // z²) is the distance to that circle, so subtracting kMinor gives the distance to the surface.
    // For example, (1.35, 0, 0) gives 0.
    const double ring = std::sqrt(x * x + y * y) - kMajor;
    return std::fabs(std::sqrt(ring * ring + z * z) - kMinor);
}

struct SurfaceError {
    double max = 0.0;
    double mean = 0.0;
};

// Deviation of each face's corners, edge midpoints and centre, relative to
// the torus' extent (as meshoptimizer reports its error).
SurfaceError ErrorOf(const std::vector<float>& positions, std::size_t stride, const std::vector<unsigned>& indices)
{
    SurfaceError error;
    std::size_t samples = 0;
    // These are barycentric weights for three corners, three edge midpoints and the centre, so
    // seven samples per face.
    const double weights[7][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {.5, .5, 0}, {0, .5, .5}, {.5, 0, .5},
                                  {1. / 3, 1. / 3, 1. / 3}};
    // f + 2 < size skips a trailing partial face.
    for (std::size_t f = 0; f + 2 < indices.size(); f += 3) {
        const float* p[3] = {&positions[indices[f] * stride], &positions[indices[f + 1] * stride],
                             &positions[indices[f + 2] * stride]};
        for (const auto& w : weights) {
            double q[3];
            for (int k = 0; k < 3; ++k)
                q[k] = w[0] * p[0][k] + w[1] * p[1][k] + w[2] * p[2][k];
            const double d = Deviation(q[0], q[1], q[2]);
            error.max = std::max(error.max, d);
            error.mean += d;
            ++samples;
        }
    }
    // The extent 2.7 is the torus' full width across, so a deviation of 0.027 prints as 1 %.
    const double extent = 2.0 * (kMajor + kMinor);
    error.max /= extent;
    // The divisor is at least 1, so an empty index list gives a mean of 0 instead of dividing by
    // zero.
    error.mean /= static_cast<double>(std::max<std::size_t>(samples, 1)) * extent;
    return error;
}

// This flattens the object's vertices into packed xyz triples with stride 3 and widens its WORD
// indices, so both results are measured by the same sampling.
SurfaceError ErrorOf(const cObjekt3D& object)
{
    std::vector<float> positions;
    for (INT_PTR i = 0; i < object.m_Vertices.GetSize(); ++i) {
        const MeshVertex& v = object.m_Vertices[i];
        positions.insert(positions.end(), {v.x, v.y, v.z});
    }
    std::vector<unsigned> indices(object.m_Indices.GetData(), object.m_Indices.GetData() + object.m_Indices.GetSize());
    return ErrorOf(positions, 3, indices);
}

void PrintError(const char* label, const SurfaceError& error, std::size_t faces)
{
    std::printf("  %-34s faces %7zu  max %.4f %%  mean %.5f %% of extent\n", label, faces, 100.0 * error.max,
                100.0 * error.mean);
}

// Each of kRounds rounds first runs before, untimed, then times only work; the rounds are returned
// for printing.
template <class Work>
bench::Rounds Time(Work&& work, const std::function<void()>& before = {})
{
    bench::Rounds rounds;
    for (int round = 0; round < kRounds; ++round) {
        if (before)
            before();
        const auto start = bench::Clock::now();
        work();
        rounds.Add(bench::MillisecondsSince(start));
    }
    return rounds;
}

bool Simplification(PluginTestHost& host, cObjekt3D& torus, const cObjekt3D& pristine)
{
    cPlugin* tool = host.Load("Pemmit.dlm");
    if (tool == nullptr)
        return false;
    host.Activate(tool);
    orbel::test::SelectOnly(host, {&torus});
    // The user's percentage, read by the panel as "Optimize" reads it.
    ::SetDlgItemTextA(host.Panel(), 14002, std::to_string(kPercent).c_str());
    orbel::test::ClickButton(::GetDlgItem(host.Panel(), 14000));
    host.DeliverPosted();

    // A new selection: the base mesh is built again from the object.
    const bench::Rounds first = Time([&] { tool->SetParam(PR_EXECUTE, nullptr); },
                                     [&] {
                                         // The restore and refresh run before the clock starts, so
                                         // only the execute is timed.
                                         Restore(torus, pristine);
                                         host.Notify(tool, PE_REFRESH);
                                     });
    // The tool's face count becomes meshopt's target below, so both simplifications aim at the
    // same size.
    const std::size_t faces = static_cast<std::size_t>(torus.GetFaceCount());
    const SurfaceError toolError = ErrorOf(torus);
    // The same selection again: the kept base mesh at another level.
    const bench::Rounds again = Time([&] { tool->SetParam(PR_EXECUTE, nullptr); });

    std::vector<float> positions;
    for (INT_PTR i = 0; i < pristine.m_Vertices.GetSize(); ++i) {
        const MeshVertex& v = pristine.m_Vertices[i];
        positions.insert(positions.end(), {v.x, v.y, v.z});
    }
    const std::vector<unsigned> indices(pristine.m_Indices.GetData(),
                                        pristine.m_Indices.GetData() + pristine.m_Indices.GetSize());
    // The output is sized to the full index count, the most meshopt_simplify can return.
    std::vector<unsigned> simplified(indices.size());
    std::size_t plainCount = 0;
    float plainReported = 0.0f;
    const bench::Rounds plain = Time([&] {
        // The target is faces * 3 indices with a target error of FLT_MAX, so only the count limits
        // the reduction; plainReported receives meshopt's own relative error estimate.
        plainCount = meshopt_simplify(simplified.data(), indices.data(), indices.size(), positions.data(),
                                      positions.size() / 3, sizeof(float) * 3, faces * 3, FLT_MAX, 0, &plainReported);
    });
    // plainCount is an index count, so the face count printed below is plainCount / 3.
    simplified.resize(plainCount);

    std::printf("Optimize Mesh, %d %% of %lld vertices (%d faces)\n", kPercent,
                static_cast<long long>(pristine.m_Vertices.GetSize()), pristine.GetFaceCount());
    bench::PrintRounds("Pemmit, new selection", first, "ms");
    bench::PrintRounds("Pemmit, same selection again", again, "ms");
    bench::PrintRounds("meshopt_simplify", plain, "ms");
    PrintError("Pemmit result", toolError, faces);
    PrintError("meshopt_simplify result", ErrorOf(positions, 3, simplified), plainCount / 3);
    std::printf("  %-34s %.4f %% of extent\n", "meshopt_simplify's own estimate", 100.0 * plainReported);
    host.Deactivate();
    return true;
}

bool MaterialOrder(PluginTestHost& host, cObjekt3D& torus, const cObjekt3D& pristine)
{
    cPlugin* tool = host.Load("Corrobin.dlm");
    if (tool == nullptr)
        return false;
    host.Activate(tool);
    orbel::test::SelectOnly(host, {&torus});
    // The restore before each round puts back the unsorted mesh and its runs, so every round sorts
    // the same input.
    const bench::Rounds rounds =
        Time([&] { tool->SetParam(PR_PANEL_ACTION, nullptr); }, [&] { Restore(torus, pristine); });

    const std::vector<int> materials = orbel::test::FaceMaterials(pristine);
    const std::size_t faceCount = materials.size();
    std::vector<MeshVertex> vertices(pristine.m_Vertices.GetData(),
                                     pristine.m_Vertices.GetData() + pristine.m_Vertices.GetSize());
    std::vector<unsigned> indices(pristine.m_Indices.GetData(), pristine.m_Indices.GetData() + pristine.m_Indices.GetSize());
    const bench::Rounds plain = Time([&] {
        std::vector<unsigned> order(faceCount);
        std::iota(order.begin(), order.end(), 0u);
        // stable_sort keeps faces of one material in their original order. The torus' materials
        // are already contiguous per quarter, so the order does not change.
        std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return materials[a] < materials[b]; });
        std::vector<unsigned> sorted(indices.size());
        for (std::size_t f = 0; f < faceCount; ++f)
            std::copy_n(&indices[order[f] * 3], 3, &sorted[f * 3]);
        // Each material's span is optimised on its own, so the vertex-cache order never mixes
        // materials. Here that is four calls of 32,500 faces each.
        for (std::size_t begin = 0; begin < faceCount;) {
            std::size_t end = begin;
            while (end < faceCount && materials[order[end]] == materials[order[begin]])
                ++end;
            meshopt_optimizeVertexCache(&sorted[begin * 3], &sorted[begin * 3], (end - begin) * 3, vertices.size());
            begin = end;
        }
        std::vector<MeshVertex> fetched(vertices.size());
        // The fetch step reorders vertices into first-use order and rewrites sorted to the new
        // vertex numbers; the result only counts for its time.
        meshopt_optimizeVertexFetch(fetched.data(), sorted.data(), sorted.size(), vertices.data(), vertices.size(),
                                    sizeof(MeshVertex));
    });
    std::printf("Optimize Material Changes\n");
    bench::PrintRounds("Corrobin", rounds, "ms");
    bench::PrintRounds("sort + meshopt cache and fetch", plain, "ms");
    host.Deactivate();
    return true;
}

bool Normals(PluginTestHost& host, cObjekt3D& torus, const cObjekt3D& pristine)
{
    // The torus is restored first because the earlier tool left it changed.
    Restore(torus, pristine);
    cPlugin* tool = host.Load("Lufftar.dlm");
    if (tool == nullptr)
        return false;
    host.Activate(tool);
    orbel::test::SelectOnly(host, {&torus});
    // No restore runs between rounds; each round recomputes normals over the same positions and
    // indices.
    const bench::Rounds rounds = Time([&] { tool->SetParam(PR_EXECUTE, nullptr); });

    std::vector<MeshVertex> vertices(pristine.m_Vertices.GetData(),
                                     pristine.m_Vertices.GetData() + pristine.m_Vertices.GetSize());
    const WORD* indices = pristine.m_Indices.GetData();
    const std::size_t indexCount = static_cast<std::size_t>(pristine.m_Indices.GetSize());
    const bench::Rounds plain = Time([&] {
        std::vector<D3DXVECTOR3> sums(vertices.size(), D3DXVECTOR3(0, 0, 0));
        for (std::size_t f = 0; f + 2 < indexCount; f += 3) {
            const MeshVertex &a = vertices[indices[f]], &b = vertices[indices[f + 1]], &c = vertices[indices[f + 2]];
            const D3DXVECTOR3 e1(b.x - a.x, b.y - a.y, b.z - a.z), e2(c.x - a.x, c.y - a.y, c.z - a.z);
            D3DXVECTOR3 n;
            // The cross product's length is twice the face's area, so adding it unnormalised
            // weights each face by its area.
            D3DXVec3Cross(&n, &e1, &e2);
            for (int k = 0; k < 3; ++k)
                sums[indices[f + k]] += n;
        }
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            // Normalising the sum gives the area-weighted mean direction of the faces around the
            // vertex.
            D3DXVec3Normalize(&sums[v], &sums[v]);
            vertices[v].nx = sums[v].x;
            vertices[v].ny = sums[v].y;
            vertices[v].nz = sums[v].z;
        }
    });
    // The tool's steps one after the other, as it takes them, each timed:
    // its mesh made from the object, the adjacency it asks for, the
    // normals, the mesh copied back and released.
    const DWORD faceCount = static_cast<DWORD>(pristine.GetFaceCount());
    const DWORD vertexCount = static_cast<DWORD>(pristine.m_Vertices.GetSize());
    const std::vector<int> materials = orbel::test::FaceMaterials(pristine);
    // The copy gives vertex and index arrays of the right size to copy the mesh back into, so the
    // pristine copy is left untouched.
    cObjekt3D copy(pristine);
    enum Step { Build, Adjacency, ComputeNormals, CopyBack, kSteps };
    bench::Rounds steps[kSteps];
    for (int round = 0; round < kRounds; ++round) {
        auto start = bench::Clock::now();
        // Each lap records the time since the previous lap and restarts the clock, so the four
        // steps split each round between them.
        auto lap = [&](Step step) {
            steps[step].Add(bench::MillisecondsSince(start));
            start = bench::Clock::now();
        };
        ID3DXMesh* mesh = nullptr;
        // If the mesh cannot be made, the loop stops, and no further step times are recorded.
        if (FAILED(D3DXCreateMeshFVF(faceCount, vertexCount, D3DXMESH_SYSTEMMEM, MESH_VERTEX_FVF, nullptr, &mesh)))
            break;
        BYTE* bytes = nullptr;
        if (SUCCEEDED(mesh->LockVertexBuffer(0, &bytes))) {
            std::memcpy(bytes, pristine.m_Vertices.GetData(), std::size_t{vertexCount} * sizeof(MeshVertex));
            mesh->UnlockVertexBuffer();
        }
        if (SUCCEEDED(mesh->LockIndexBuffer(0, &bytes))) {
            std::memcpy(bytes, pristine.m_Indices.GetData(), std::size_t{faceCount} * 3 * sizeof(WORD));
            mesh->UnlockIndexBuffer();
        }
        DWORD* attributes = nullptr;
        if (SUCCEEDED(mesh->LockAttributeBuffer(0, &attributes))) {
            for (DWORD f = 0; f < faceCount; ++f)
                attributes[f] = static_cast<DWORD>(materials[f] + 1);
            mesh->UnlockAttributeBuffer();
        }
        lap(Build);
        // The adjacency needs three DWORDs per face, one for each edge's neighbouring face.
        std::vector<DWORD> adjacency(std::size_t{faceCount} * 3);
        mesh->GenerateAdjacency(0.0f, adjacency.data());
        lap(Adjacency);
        D3DXComputeNormals(mesh, adjacency.data());
        lap(ComputeNormals);
        if (SUCCEEDED(mesh->LockVertexBuffer(0, &bytes))) {
            // The results go into the copy, not the pristine mesh, so later rounds still build
            // from the original.
            std::memcpy(copy.m_Vertices.GetData(), bytes, std::size_t{vertexCount} * sizeof(MeshVertex));
            mesh->UnlockVertexBuffer();
        }
        if (SUCCEEDED(mesh->LockIndexBuffer(0, &bytes))) {
            std::memcpy(copy.m_Indices.GetData(), bytes, std::size_t{faceCount} * 3 * sizeof(WORD));
            mesh->UnlockIndexBuffer();
        }
        mesh->Release();
        lap(CopyBack);
    }
    std::printf("Compute Normals\n");
    bench::PrintRounds("Lufftar", rounds, "ms");
    bench::PrintRounds("one pass of face normals", plain, "ms");
    std::printf("  what Lufftar does beyond the pass, step by step as it takes them:\n");
    bench::PrintRounds("  a D3DX mesh made of the object", steps[Build], "ms");
    bench::PrintRounds("  GenerateAdjacency (epsilon 0)", steps[Adjacency], "ms");
    bench::PrintRounds("  D3DXComputeNormals", steps[ComputeNormals], "ms");
    bench::PrintRounds("  copied back, mesh released", steps[CopyBack], "ms");
    host.Deactivate();
    return true;
}

}  // namespace

int main()
{
    PluginTestHost host;
    // The pristine copy is taken before any tool runs and is what every Restore returns to.
    cObjekt3D* torus = orbel::test::AddObject(host, MakeTorus());
    const cObjekt3D pristine(*torus);
    std::printf("%d rounds each, one object of %lld vertices and four materials\n", kRounds,
                static_cast<long long>(pristine.m_Vertices.GetSize()));
    // A tool whose library does not load ends the run with a failure.
    const bool measured = MaterialOrder(host, *torus, pristine) && Normals(host, *torus, pristine) &&
                          Simplification(host, *torus, pristine);
    return measured ? 0 : 1;
}
