/*
 * Builds the heap-allocated cObjekt3D meshes the tests use, each by adding its vertices and then
 * three indices per face. The two grid builders share GridVertex and GridCorners and differ only
 * in whether corners index a shared lattice or each get a vertex of their own; both then give
 * every face a material through GiveMaterials. MakeSphere copies the geometry out of a D3DX mesh
 * and releases that mesh.
 */
#include "SceneBuilders.h"

#include <d3dx8/D3DX8.h>

#include <array>
#include <stdexcept>

namespace orbel::test {

cObjekt3D* MakeStrip(int faces, const char* name)
{
    auto* object = new cObjekt3D;
    object->m_Name = name;
    // Vertex i sits at x = i / 2, y = i % 2, zig-zagging between y = 0 and y = 1; for two faces
    // the vertices are (0,0), (0,1), (1,0), (1,1).
    for (int i = 0; i < faces + 2; ++i) {
        const float x = static_cast<float>(i / 2);
        const float y = static_cast<float>(i % 2);
        object->AddVertex(MeshVertex{x, y, 0.0f, 0.0f, 0.0f, -1.0f, x, y});
    }
    for (int f = 0; f < faces; ++f) {
        // Face f uses vertices f, f+1 and f+2, so neighbouring faces share two vertices, and with
        // the same index order on every face the winding alternates along the strip.
        object->AddIndex(static_cast<WORD>(f));
        object->AddIndex(static_cast<WORD>(f + 1));
        object->AddIndex(static_cast<WORD>(f + 2));
    }
    return object;
}

cObjekt3D* MakeCube()
{
    auto* cube = new cObjekt3D;
    cube->m_Name = "Cube";
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the signs of x, y and z, so vertex 5 (binary 101) is (0.5,
        // -0.5, 0.5); the normal equals the position and points out from the centre.
        const float x = (i & 1) ? 0.5f : -0.5f;
        const float y = (i & 2) ? 0.5f : -0.5f;
        const float z = (i & 4) ? 0.5f : -0.5f;
        cube->AddVertex(MeshVertex{x, y, z, x, y, z, 0.0f, 0.0f});
    }
    // Two triangles for each of the six sides, indexing those bit-coded corners.
    const WORD faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                               {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& face : faces) {
        for (WORD index : face)
            cube->AddIndex(index);
    }
    return cube;
}

cObjekt3D* MakeSquare(float half, D3DXVECTOR3 position)
{
    auto* object = new cObjekt3D;
    const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (const auto& c : corners) {
        // Corners run (-h,-h), (h,-h), (h,h), (-h,h) in x and z; u is 1 on the positive-x side and
        // v is 0 on the positive-z side.
        MeshVertex v{c[0], 0.0f, c[1], 0.0f, 1.0f, 0.0f, c[0] > 0 ? 1.0f : 0.0f, c[1] > 0 ? 0.0f : 1.0f};
        object->AddVertex(v);
    }
    // The two faces 0-1-2 and 0-2-3 share the diagonal from corner 0 to corner 2.
    for (WORD i : {0, 1, 2, 0, 2, 3})
        object->AddIndex(i);
    object->m_Position = position;
    return object;
}

namespace {

MeshVertex GridVertex(int n, int x, int y)
{
    // Texture coordinates x / n and y / n spread the lattice over 0..1; n must not be zero.
    return MeshVertex{static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f, 0.0f, -1.0f,
                      static_cast<float>(x) / static_cast<float>(n), static_cast<float>(y) / static_cast<float>(n)};
}

// The corners of the grid's faces, two per quad, clockwise seen from -z.
std::vector<std::array<int, 2>> GridCorners(int n)
{
    std::vector<std::array<int, 2>> corners;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Each quad gives (x,y), (x,y+1), (x+1,y+1) and then (x,y), (x+1,y+1), (x+1,y), both
            // faces sharing that diagonal.
            for (auto c : {std::array<int, 2>{x, y}, {x, y + 1}, {x + 1, y + 1}, {x, y}, {x + 1, y + 1}, {x + 1, y}})
                corners.push_back(c);
        }
    }
    return corners;
}

void GiveMaterials(cObjekt3D& object, const std::vector<int>& materials)
{
    // Face f gets materials[f % size]: with {4, 7} the faces alternate 4, 7, 4, ...; materials
    // must not be empty.
    for (int face = 0; face < object.GetFaceCount(); ++face)
        object.SetFaceMaterial(face, materials[static_cast<std::size_t>(face) % materials.size()]);
}

}  // namespace

cObjekt3D* MakeGrid(int n, const std::vector<int>& materials)
{
    auto* object = new cObjekt3D;
    // Vertices are added row by row, n + 1 per row, which is why corner (x, y) is index y * (n +
    // 1) + x; for n = 2, corner (1, 2) is vertex 7.
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x)
            object->AddVertex(GridVertex(n, x, y));
    for (const auto& c : GridCorners(n))
        object->AddIndex(static_cast<WORD>(c[1] * (n + 1) + c[0]));
    GiveMaterials(*object, materials);
    return object;
}

cObjekt3D* MakeSoupGrid(int n, const std::vector<int>& materials)
{
    auto* object = new cObjekt3D;
    for (const auto& c : GridCorners(n))
        object->AddIndex(static_cast<WORD>(object->AddVertex(GridVertex(n, c[0], c[1]))));
    GiveMaterials(*object, materials);
    return object;
}

void SetRuns(cObjekt3D& object, const std::vector<MaterialRun>& runs)
{
    // Existing runs are cleared first, so the object ends with exactly these runs in this order.
    object.m_Runs.RemoveAll();
    for (const MaterialRun& run : runs)
        object.m_Runs.AddTail(run);
}

cObjekt3D* MakeSphere(IDirect3DDevice8* device, int slices, int stacks)
{
    ID3DXMesh* sphere = nullptr;
    // A failing call and a null mesh both throw before any object is allocated.
    if (FAILED(D3DXCreateSphere(device, 1.0f, slices, stacks, &sphere, nullptr)) || sphere == nullptr)
        throw std::runtime_error("the device makes no D3DX sphere");
    auto* object = new cObjekt3D;
    // Each D3DX vertex is read as a packed position followed by its normal, through a read-only
    // lock.
    struct Point {
        float x, y, z, nx, ny, nz;
    };
    BYTE* vertices = nullptr;
    sphere->LockVertexBuffer(D3DLOCK_READONLY, &vertices);
    const auto* points = reinterpret_cast<const Point*>(vertices);
    for (DWORD i = 0; i < sphere->GetNumVertices(); ++i)
        object->AddVertex(MeshVertex{points[i].x, points[i].y, points[i].z, points[i].nx, points[i].ny, points[i].nz,
                                     0.0f, 0.0f});
    sphere->UnlockVertexBuffer();
    BYTE* indices = nullptr;
    sphere->LockIndexBuffer(D3DLOCK_READONLY, &indices);
    const auto* words = reinterpret_cast<const WORD*>(indices);
    // Three 16-bit indices per face are copied as they stand.
    for (DWORD i = 0; i < sphere->GetNumFaces() * 3; ++i)
        object->AddIndex(words[i]);
    sphere->UnlockIndexBuffer();
    // Once copied, the D3DX mesh is released; the new object holds its own vertices and indices.
    sphere->Release();
    return object;
}

}  // namespace orbel::test
