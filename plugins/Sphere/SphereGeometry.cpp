/*
 * Makes sphere geometry. WriteSphere asks D3DX for a sphere, clones it into the mesh vertex
 * format, sets each vertex's texture coordinates with SphereTextureCoordinates and copies vertices
 * and indices into the object, shortening its arrays.
 */
#include "plugins/Sphere/SphereGeometry.h"

#include <model/Objekt3D.h>
#include <plugins/common/MeshConversion.h>

#include <d3dx8/D3DX8.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kInverseTwoPi = 0.15915494f;
constexpr float kInversePi = 0.31830987f;

// Keeps the argument of acos and asin within [-1, 1].
double ClampedRatio(double numerator, double denominator)
{
    return std::clamp(numerator / denominator, -1.0, 1.0);
}

}  // namespace

void SphereTextureCoordinates(float x, float y, float z, float radius, float& u, float& v)
{
    if (y != 0.0f) {
        const float r = std::sqrt(x * x + y * y);
        // acos(x/r) gives the angle from +x in 0..π, which is scaled to 0..0.5; the negative-y
        // half mirrors it to 1 - turn. For x = 0, y = 1, acos(0) is π/2, giving u = 0.25.
        const float turn = static_cast<float>(std::acos(ClampedRatio(x, r))) * kInverseTwoPi;
        u = y < 0.0f ? 1.0f - turn : turn;
    }
    // For z = radius, asin(1) is π/2, times 1/π plus 0.5 gives v = 1.
    v = radius == 0.0f ? 0.5f : static_cast<float>(std::asin(ClampedRatio(z, radius))) * kInversePi + 0.5f;
}

void ClearGeometry(cObjekt3D& object)
{
    object.m_Vertices.RemoveAll();
    object.m_Vertices.FreeExtra();
    object.m_Indices.RemoveAll();
    object.m_Indices.FreeExtra();
}

void WriteSphere(cObjekt3D& object, IDirect3DDevice8* device, float radius, int slices, int stacks)
{
    ID3DXMesh* sphere = nullptr;
    if (FAILED(D3DXCreateSphere(device, radius, static_cast<UINT>(slices), static_cast<UINT>(stacks), &sphere,
                                nullptr)) ||
        sphere == nullptr)
        return;
    ID3DXMesh* mesh = nullptr;
    const HRESULT cloned = sphere->CloneMeshFVF(D3DXMESH_SYSTEMMEM, MESH_VERTEX_FVF, device, &mesh);
    // The D3DX sphere is released right after cloning; only the clone is read from here on.
    sphere->Release();
    if (FAILED(cloned) || mesh == nullptr)
        return;

    BYTE* data = nullptr;
    if (SUCCEEDED(mesh->LockVertexBuffer(0, &data)) && data != nullptr) {
        auto* vertices = reinterpret_cast<MeshVertex*>(data);
        for (DWORD i = 0; i < mesh->GetNumVertices(); ++i) {
            MeshVertex& vertex = vertices[i];
            SphereTextureCoordinates(vertex.x, vertex.y, vertex.z, radius, vertex.u, vertex.v);
        }
        mesh->UnlockVertexBuffer();
        // The texture coordinates are set in the clone before the copy, so the object receives
        // them with the positions.
        CopyMeshGeometry(mesh, object, true);
    }
    mesh->Release();
}
