// ".x" files to meshes and back, through the file-neutral reader and writer.
#include "MeshBuffer.h"
#include "MeshData.h"
#include "SavedFile.h"
#include "WholeFile.h"
#include <d3dx8/XFileData.h>

#include <d3d8/FvfLayout.h>

#include <d3dx8/D3DX8.h>
#include <win32/Paths.h>

#include <cstring>
#include <filesystem>
#include <utility>

namespace orbel::d3dx8 {
namespace {

// Releases a held interface at scope end unless handed out.
template <class T>
struct Held {
    T* p = nullptr;
    ~Held() {
        if (p) p->Release();
    }
    // Hands the interface to the caller, so the destructor no longer releases it.
    T* Take() { return std::exchange(p, nullptr); }
};

// XMaterial keeps three components for specular and emissive, so the caller supplies the alpha.
D3DCOLORVALUE Colour(const float* rgb, float alpha) { return {rgb[0], rgb[1], rgb[2], alpha}; }

// One buffer: the records, then each texture name with its terminator.
ID3DXBuffer* NewMaterialBuffer(const std::vector<XMaterial>& materials) {
    // The records come first, then each non-empty texture name with its terminator. For example,
    // two materials with one texture "a.bmp" need two records plus 6 bytes.
    std::size_t size = materials.size() * sizeof(D3DXMATERIAL);
    for (const XMaterial& m : materials)
        if (!m.texture.empty()) size += m.texture.size() + 1;
    ID3DXBuffer* buffer = nullptr;
    if (FAILED(D3DXCreateBuffer(static_cast<DWORD>(size), &buffer))) return nullptr;
    auto* records = static_cast<D3DXMATERIAL*>(buffer->GetBufferPointer());
    // Name storage begins right after the last record. The record pointers therefore stay valid
    // only as long as the buffer lives.
    char* names = reinterpret_cast<char*>(records + materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const XMaterial& m = materials[i];
        D3DXMATERIAL& record = records[i];
        record.MatD3D.Diffuse = {m.diffuse[0], m.diffuse[1], m.diffuse[2], m.diffuse[3]};
        record.MatD3D.Ambient = {0, 0, 0, 0};
        record.MatD3D.Specular = Colour(m.specular, 1.0f);
        record.MatD3D.Emissive = Colour(m.emissive, 1.0f);
        record.MatD3D.Power = m.power;
        record.pTextureFilename = nullptr;
        if (!m.texture.empty()) {
            std::memcpy(names, m.texture.c_str(), m.texture.size() + 1);
            record.pTextureFilename = names;
            names += m.texture.size() + 1;
        }
    }
    return buffer;
}

// Writes the parsed vertices, indices and attributes into a mesh created with the same counts.
// Only position, normal and the first texture set are written; other components keep the zeros
// from creation.
HRESULT FillMesh(ID3DXMesh* mesh, const XMeshData& data, const d3d8::FvfLayout& layout) {
    BYTE* vertices = nullptr;
    if (FAILED(mesh->LockVertexBuffer(0, &vertices))) return E_FAIL;
    for (std::size_t i = 0; i < data.vertices.size(); ++i) {
        BYTE* v = vertices + i * layout.size;
        const XVertex& from = data.vertices[i];
        std::memcpy(v, from.position, sizeof from.position);
        if (layout.normal >= 0) std::memcpy(v + layout.normal, from.normal, sizeof from.normal);
        if (layout.texCoord0 >= 0) std::memcpy(v + layout.texCoord0, from.uv, sizeof from.uv);
    }
    mesh->UnlockVertexBuffer();

    BYTE* indices = nullptr;
    if (FAILED(mesh->LockIndexBuffer(0, &indices))) return E_FAIL;
    auto* out = reinterpret_cast<WORD*>(indices);
    // Indices are narrowed to the mesh's 16-bit index size.
    for (std::size_t i = 0; i < data.indices.size(); ++i) out[i] = static_cast<WORD>(data.indices[i]);
    mesh->UnlockIndexBuffer();

    DWORD* attributes = nullptr;
    // This writable lock also drops any cached attribute table of the shown Mesh class.
    if (FAILED(mesh->LockAttributeBuffer(0, &attributes))) return E_FAIL;
    std::memcpy(attributes, data.attributes.data(), data.attributes.size() * sizeof(DWORD));
    mesh->UnlockAttributeBuffer();
    return D3D_OK;
}

// The mesh's vertices, faces and attributes in file-neutral form.
HRESULT ReadMesh(ID3DXMesh* mesh, XMeshData& data) {
    const d3d8::FvfLayout layout = d3d8::ParseFvf(mesh->GetFVF());
    if (!layout.valid) return D3DERR_INVALIDCALL;
    const DWORD vertexCount = mesh->GetNumVertices();
    const DWORD faceCount = mesh->GetNumFaces();
    data.hasNormals = layout.normal >= 0;
    // Texture coordinates are taken only when the first set has at least two components.
    data.hasTexCoords = layout.texCoord0 >= 0 && layout.texCoord0Size >= 2;

    BYTE* vertices = nullptr;
    // Read-only locks are used so that reading does not clear the mesh's attribute table.
    if (FAILED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &vertices))) return E_FAIL;
    data.vertices.resize(vertexCount);
    for (DWORD i = 0; i < vertexCount; ++i) {
        const BYTE* v = vertices + std::size_t{i} * layout.size;
        XVertex& to = data.vertices[i];
        std::memcpy(to.position, v, sizeof to.position);
        if (data.hasNormals) std::memcpy(to.normal, v + layout.normal, sizeof to.normal);
        if (data.hasTexCoords) std::memcpy(to.uv, v + layout.texCoord0, sizeof to.uv);
    }
    mesh->UnlockVertexBuffer();

    BYTE* indices = nullptr;
    if (FAILED(mesh->LockIndexBuffer(D3DLOCK_READONLY, &indices))) return E_FAIL;
    const auto* in = reinterpret_cast<const WORD*>(indices);
    // Indices are read as 16-bit values, three per face.
    data.indices.assign(in, in + std::size_t{faceCount} * 3);
    mesh->UnlockIndexBuffer();

    DWORD* attributes = nullptr;
    if (FAILED(mesh->LockAttributeBuffer(D3DLOCK_READONLY, &attributes))) return E_FAIL;
    data.attributes.assign(attributes, attributes + faceCount);
    mesh->UnlockAttributeBuffer();
    return D3D_OK;
}

XMaterial FromD3DXMaterial(const D3DXMATERIAL& m) {
    XMaterial out;
    const D3DMATERIAL8& c = m.MatD3D;
    const float diffuse[4] = {c.Diffuse.r, c.Diffuse.g, c.Diffuse.b, c.Diffuse.a};
    std::memcpy(out.diffuse, diffuse, sizeof diffuse);
    out.power = c.Power;
    const float specular[3] = {c.Specular.r, c.Specular.g, c.Specular.b};
    const float emissive[3] = {c.Emissive.r, c.Emissive.g, c.Emissive.b};
    std::memcpy(out.specular, specular, sizeof specular);
    std::memcpy(out.emissive, emissive, sizeof emissive);
    if (m.pTextureFilename) out.texture = m.pTextureFilename;
    return out;
}

XFileFailure& LoadFailure() {
    // The value is thread_local, so each thread sees the result of its own last load.
    static thread_local XFileFailure failure = XFileFailure::None;
    return failure;
}

// Why ReadWholeFile gave nothing for a file.
XFileFailure WhyUnread(const char* programPath) {
    std::error_code error;
    const std::filesystem::path native = orbel::ToNativePath(programPath);
    if (!std::filesystem::is_regular_file(native, error)) return XFileFailure::NotFound;
    const std::uintmax_t size = std::filesystem::file_size(native, error);
    if (error) return XFileFailure::Unreadable;
    if (size == 0) return XFileFailure::Empty;
    return size > kMaxFileBytes ? XFileFailure::TooLarge : XFileFailure::Unreadable;
}

}  // namespace

// Gives the reason the calling thread's last D3DXLoadMeshFromX failed, or None after a success.
XFileFailure LastXFileLoadFailure() { return LoadFailure(); }

}  // namespace orbel::d3dx8

using namespace orbel::d3dx8;

HRESULT D3DXLoadMeshFromX(const char* pFilename, DWORD Options, IDirect3DDevice8* pDevice, ID3DXBuffer** ppAdjacency,
                          ID3DXBuffer** ppMaterials, DWORD* pNumMaterials, ID3DXMesh** ppMesh) {
    // Outputs are cleared first, so a failing call leaves them null or zero.
    if (ppAdjacency) *ppAdjacency = nullptr;
    if (ppMaterials) *ppMaterials = nullptr;
    if (pNumMaterials) *pNumMaterials = 0;
    if (ppMesh) *ppMesh = nullptr;
    XFileFailure& failure = LoadFailure();
    // Unreadable is the default, so any exit that sets no specific reason still reports one.
    failure = XFileFailure::Unreadable;
    if (!pFilename || !ppMesh) return D3DERR_INVALIDCALL;

    std::vector<BYTE> file;
    if (!ReadWholeFile(pFilename, file)) {
        failure = WhyUnread(pFilename);
        return D3DERR_NOTFOUND;
    }
    XMeshData data;
    // ReadXFile records its own failure reason on this path.
    if (!ReadXFile(file, data, &failure)) return D3DXERR_INVALIDDATA;
    // Frees the file bytes before the mesh arrays are allocated.
    file = {};
    if (data.vertices.size() > kMaxMeshVertices) return failure = XFileFailure::TooManyVertices, D3DXERR_INVALIDDATA;
    if (data.FaceCount() == 0) return failure = XFileFailure::NoFaces, D3DXERR_INVALIDDATA;
    failure = XFileFailure::Unreadable;  // until the mesh is made

    const DWORD fvf = D3DFVF_XYZ | (data.hasNormals ? D3DFVF_NORMAL : 0) | (data.hasTexCoords ? D3DFVF_TEX1 : 0);
    // Held releases the partly built mesh and buffers on every early return.
    Held<ID3DXMesh> mesh;
    HRESULT hr = D3DXCreateMeshFVF(static_cast<DWORD>(data.FaceCount()), static_cast<DWORD>(data.vertices.size()),
                                   Options, fvf, pDevice, &mesh.p);
    if (FAILED(hr)) return hr;
    if (FAILED(hr = FillMesh(mesh.p, data, orbel::d3d8::ParseFvf(fvf)))) return hr;

    Held<ID3DXBuffer> adjacency, materials;
    if (ppAdjacency) {
        // The adjacency buffer holds three DWORDs per face.
        if (FAILED(hr = D3DXCreateBuffer(static_cast<DWORD>(data.FaceCount() * 3 * sizeof(DWORD)), &adjacency.p)))
            return hr;
        // Adjacency is computed with an epsilon of zero.
        if (FAILED(hr = mesh.p->GenerateAdjacency(0.0f, static_cast<DWORD*>(adjacency.p->GetBufferPointer()))))
            return hr;
    }
    // The materials buffer is built only when requested and the file has materials. Otherwise
    // *ppMaterials stays null while the count reports zero.
    if (ppMaterials && !data.materials.empty() && !(materials.p = NewMaterialBuffer(data.materials)))
        return E_OUTOFMEMORY;

    // Outputs are handed out only after every step has succeeded.
    if (ppAdjacency) *ppAdjacency = adjacency.Take();
    if (ppMaterials) *ppMaterials = materials.Take();
    if (pNumMaterials) *pNumMaterials = static_cast<DWORD>(data.materials.size());
    *ppMesh = mesh.Take();
    failure = XFileFailure::None;
    return D3D_OK;
}

// The adjacency argument is ignored, and only the text format is written.
HRESULT D3DXSaveMeshToX(const char* pFilename, ID3DXMesh* pMesh, const DWORD*, const D3DXMATERIAL* pMaterials,
                        DWORD NumMaterials, DWORD Format) {
    if (!pFilename || !pMesh || (NumMaterials > 0 && !pMaterials) || Format != DXFILEFORMAT_TEXT)
        return D3DERR_INVALIDCALL;
    XMeshData data;
    HRESULT hr = ReadMesh(pMesh, data);
    if (FAILED(hr)) return hr;
    if (NumMaterials > 0) {
        // With materials given, every face attribute must index one of them. For example, with two
        // materials an attribute of 2 is refused.
        for (DWORD attribute : data.attributes)
            if (attribute >= NumMaterials) return D3DERR_INVALIDCALL;
        for (DWORD i = 0; i < NumMaterials; ++i) data.materials.push_back(FromD3DXMaterial(pMaterials[i]));
    }
    const std::string text = WriteXFileText(data);
    // The whole text is built in memory, then written in one call; a failed write gives E_FAIL.
    return SaveWholeFile(pFilename, text.data(), text.size()) ? D3D_OK : E_FAIL;
}
