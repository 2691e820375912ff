/*
 * Converts between the model's objects and D3DX meshes. A face attribute is its material index
 * plus one, so attribute 0 is the object's own colour, material -1. BuildMeshFromObject copies
 * vertices, 16-bit indices and per-run attributes into a new system-memory mesh, and
 * SortMeshByMaterial reorders its faces by attribute while keeping adjacency in step.
 * CopyMeshGeometry, WriteRunsFromAttributes and WriteMeshToObject carry a mesh's geometry and
 * attributes back into the object's arrays and material runs.
 */
#include "plugins/common/MeshConversion.h"

#include <model/Objekt3D.h>
#include <model/RunFaces.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Attribute 0 gives -1, the colour; attribute 3 gives material 2.
int MaterialOfAttribute(DWORD attribute)
{
    return static_cast<int>(attribute) - 1;
}

void WriteAttributes(const cObjekt3D& object, DWORD* attributes, const std::function<DWORD(int material)>& attributeOf)
{
    ForEachRunFaces(object, [&](const RunFaces& run) {
        // Empty or reversed runs write nothing.
        if (run.first < run.end)
            std::fill(attributes + run.first, attributes + run.end, attributeOf(run.material));
    });
}

}  // namespace

DWORD AttributeOfMaterial(int material)
{
    return static_cast<DWORD>(material + 1);
}

ID3DXMesh* BuildMeshFromObject(
    const cObjekt3D& object, IDirect3DDevice8* device, const std::function<DWORD(int material)>& attributeOf)
{
    const int faces = object.GetFaceCount();
    const int vertices = static_cast<int>(object.m_Vertices.GetSize());
    // An object with no faces or no vertices gets no mesh.
    if (faces <= 0 || vertices <= 0)
        return nullptr;
    ID3DXMesh* mesh = nullptr;
    if (FAILED(D3DXCreateMeshFVF(static_cast<DWORD>(faces), static_cast<DWORD>(vertices), D3DXMESH_SYSTEMMEM,
                                 MESH_VERTEX_FVF, device, &mesh)) ||
        mesh == nullptr)
        return nullptr;

    BYTE* data = nullptr;
    if (SUCCEEDED(mesh->LockVertexBuffer(0, &data)) && data != nullptr) {
        // The object's vertex array is copied byte for byte as MeshVertex records.
        std::memcpy(data, object.m_Vertices.GetData(), sizeof(MeshVertex) * static_cast<std::size_t>(vertices));
        mesh->UnlockVertexBuffer();
    }
    data = nullptr;
    if (SUCCEEDED(mesh->LockIndexBuffer(0, &data)) && data != nullptr) {
        // Three 16-bit indices per face, counted from the mesh's own face count.
        const std::size_t count = static_cast<std::size_t>(mesh->GetNumFaces()) * 3;
        std::memcpy(data, object.m_Indices.GetData(), sizeof(WORD) * count);
        mesh->UnlockIndexBuffer();
    }
    DWORD* attributes = nullptr;
    if (SUCCEEDED(mesh->LockAttributeBuffer(0, &attributes)) && attributes != nullptr) {
        WriteAttributes(object, attributes, attributeOf);
        mesh->UnlockAttributeBuffer();
    }
    return mesh;
}

void SortMeshByMaterial(ID3DXMesh* mesh, std::vector<DWORD>* adjacencyInOut)
{
    if (mesh == nullptr)
        return;
    // Three adjacency entries per face. A given adjacency of any other length is not used, and
    // fresh adjacency is generated instead.
    const std::size_t entries = static_cast<std::size_t>(mesh->GetNumFaces()) * 3;
    std::vector<DWORD> adjacency;
    if (adjacencyInOut != nullptr && adjacencyInOut->size() == entries)
        adjacency = std::move(*adjacencyInOut);
    else {
        adjacency.resize(entries);
        mesh->GenerateAdjacency(0.0f, adjacency.data());
    }
    // D3DXValidMesh is not asked: nothing here would act on its verdict.

    std::vector<DWORD> sortedAdjacency(entries);
    // The second pass reads the adjacency the first one wrote; without it
    // there is nothing sound to read. A failed pass leaves the mesh, and so
    // its adjacency, as they were.
    if (SUCCEEDED(mesh->OptimizeInplace(D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT, adjacency.data(),
                                        sortedAdjacency.data(), nullptr, nullptr))) {
        // If this vertex-cache pass fails, the mesh is as the first pass left it. Its adjacency is
        // then sortedAdjacency, which is swapped in.
        if (FAILED(mesh->OptimizeInplace(D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE,
                                         sortedAdjacency.data(), adjacency.data(), nullptr, nullptr)))
            adjacency.swap(sortedAdjacency);
    }
    // The caller gets the adjacency of the mesh as it now stands.
    if (adjacencyInOut != nullptr)
        *adjacencyInOut = std::move(adjacency);
}

void WriteRunsFromAttributes(cObjekt3D& object, const DWORD* attributes, int meshFaces)
{
    object.m_Runs.RemoveAll();
    for (int face = 0; face < meshFaces; ++face) {
        const int material = MaterialOfAttribute(attributes[face]);
        // A run starts at face 0 and wherever the material changes; attributes 1,1,0,2 give runs
        // of material 0 from face 0, -1 from face 2 and 1 from face 3.
        if (face == 0 || object.m_Runs.GetTail().material != material)
            object.m_Runs.AddTail(MaterialRun{material, face});
    }
    // With meshFaces 0 the object gets one colour run from face 0.
    if (object.m_Runs.IsEmpty()) {
        object.m_Runs.AddTail(MaterialRun{-1, 0});
        return;
    }
    // The faces past the mesh's keep the colour run that SetFaceMaterial
    // face by face would have left behind them, even after a colour run.
    if (object.GetFaceCount() > meshFaces)
        object.m_Runs.AddTail(MaterialRun{-1, meshFaces});
}

void CopyMeshGeometry(ID3DXMesh* mesh, cObjekt3D& object, bool shorten)
{
    // Another vertex format is left alone, since the copy reads raw MeshVertex records.
    if (mesh == nullptr || mesh->GetFVF() != MESH_VERTEX_FVF)
        return;
    const INT_PTR vertices = static_cast<INT_PTR>(mesh->GetNumVertices());
    const INT_PTR indices = static_cast<INT_PTR>(mesh->GetNumFaces()) * 3;
    // Both arrays or neither: indices without their vertices would name
    // vertices the object does not have.
    BYTE* vertexData = nullptr;
    BYTE* indexData = nullptr;
    const bool vertexLocked = SUCCEEDED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &vertexData)) && vertexData != nullptr;
    const bool indexLocked = SUCCEEDED(mesh->LockIndexBuffer(D3DLOCK_READONLY, &indexData)) && indexData != nullptr;
    if (vertexLocked && indexLocked) {
        // Shortened arrays are made anew, so that they hold no more memory
        // than the mesh needs.
        if (shorten) {
            // Emptying first makes SetSize below allocate just the mesh's size. Without it the
            // arrays only grow, and entries past the mesh's stay.
            object.m_Vertices.SetSize(0);
            object.m_Indices.SetSize(0);
        }
        if (object.m_Vertices.GetSize() < vertices)
            object.m_Vertices.SetSize(vertices);
        if (object.m_Indices.GetSize() < indices)
            object.m_Indices.SetSize(indices);
        if (vertices > 0)
            std::memcpy(
                object.m_Vertices.GetData(), vertexData, sizeof(MeshVertex) * static_cast<std::size_t>(vertices));
        if (indices > 0)
            std::memcpy(object.m_Indices.GetData(), indexData, sizeof(WORD) * static_cast<std::size_t>(indices));
    }
    if (vertexLocked)
        mesh->UnlockVertexBuffer();
    if (indexLocked)
        mesh->UnlockIndexBuffer();
}

void WriteMeshToObject(ID3DXMesh* mesh, cObjekt3D& object, bool shorten)
{
    if (mesh == nullptr || mesh->GetFVF() != MESH_VERTEX_FVF)
        return;
    CopyMeshGeometry(mesh, object, shorten);

    object.m_Runs.RemoveAll();
    // A single colour run is set first, so a failed attribute lock still leaves the object with
    // runs.
    object.m_Runs.AddTail(MaterialRun{-1, 0});
    DWORD* attributes = nullptr;
    if (SUCCEEDED(mesh->LockAttributeBuffer(D3DLOCK_READONLY, &attributes)) && attributes != nullptr) {
        // The face count SetFaceMaterial would honour: the object's.
        const int meshFaces = static_cast<int>(mesh->GetNumFaces());
        // Only faces the object holds are read; if the geometry copy failed and the object has
        // fewer faces, the rest of the attributes are skipped.
        WriteRunsFromAttributes(object, attributes, std::min(meshFaces, object.GetFaceCount()));
        mesh->UnlockAttributeBuffer();
    }
}
