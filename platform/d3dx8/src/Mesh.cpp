// Plain meshes: creation, the attribute lock and the shared array helpers.
#include "MeshBase.h"
#include "MeshOptimize.h"

#include <d3d8/FvfLayout.h>

#include <algorithm>
#include <new>

namespace orbel::d3dx8 {
namespace {

// The plain mesh adds the attribute lock and in-place optimization to what MeshBase shares.
class Mesh final : public MeshBase<ID3DXMesh> {
public:
    using MeshBase::MeshBase;

    HRESULT LockAttributeBuffer(DWORD Flags, DWORD** ppData) override {
        if (!ppData) return D3DERR_INVALIDCALL;
        // A writable lock may change face attributes, so the cached attribute table is dropped. A
        // read-only lock keeps it.
        if (!(Flags & D3DLOCK_READONLY)) m_Data.table.clear();
        // The count feeds Locked(), so optimization is refused until every attribute lock is
        // matched by an unlock.
        ++m_AttributeLocks;
        *ppData = m_Data.attributes.data();
        return D3D_OK;
    }
    HRESULT UnlockAttributeBuffer() override { return Unlock(m_AttributeLocks); }

    HRESULT OptimizeInplace(DWORD Flags, const DWORD* pAdjacencyIn, DWORD* pAdjacencyOut, DWORD* pFaceRemap,
                            ID3DXBuffer** ppVertexRemap) override {
        // Optimization rewrites the mesh arrays, so it is refused while any vertex, index or
        // attribute lock is outstanding.
        if (Locked()) return D3DERR_INVALIDCALL;
        try {
            return OptimizeMeshInPlace(m_Data, Flags, pAdjacencyIn, pAdjacencyOut, pFaceRemap, ppVertexRemap);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }
};

}  // namespace

// Requires exactly three indices per face, each naming an existing vertex. Drawing and adjacency
// index the vertex array with these values.
bool IndicesInRange(const MeshData& mesh) {
    const DWORD count = mesh.NumVertices();
    if (mesh.indices.size() != std::size_t{mesh.NumFaces()} * 3) return false;
    return std::all_of(mesh.indices.begin(), mesh.indices.end(), [count](WORD i) { return i < count; });
}

// Reads NumFaces x 3 entries, so the array must be at least that long. Each entry must be a face
// number or kNoFace.
bool AdjacencyInRange(const MeshData& mesh, const DWORD* adjacency) {
    const DWORD faces = mesh.NumFaces();
    return std::all_of(adjacency, adjacency + std::size_t{faces} * 3,
                       [faces](DWORD f) { return f < faces || f == kNoFace; });
}

// Returns 0 for an FVF the layout parser rejects, and callers treat 0 as an invalid format.
UINT VertexStride(DWORD fvf) {
    const d3d8::FvfLayout layout = d3d8::ParseFvf(fvf);
    return layout.valid ? layout.size : 0;
}

// Indices are stored as 16-bit WORDs, so a 32-bit index option is refused.
bool OptionsSupported(DWORD options) { return !(options & D3DXMESH_32BIT); }

// Each run of consecutive faces with one attribute becomes a range with its vertex span. For
// example, attributes 2,2,5 over faces (0,1,2),(2,3,4),(4,5,6) give {2, start 0, 2 faces, vertices
// 0..4} and {5, start 2, 1 face, vertices 4..6}. An attribute that reappears later gets a second
// entry.
std::vector<D3DXATTRIBUTERANGE> BuildAttributeTable(const MeshData& mesh) {
    std::vector<D3DXATTRIBUTERANGE> table;
    const DWORD faces = mesh.NumFaces();
    for (DWORD f = 0; f < faces;) {
        DWORD end = f;
        DWORD low = 0xFFFF, high = 0;
        while (end < faces && mesh.attributes[end] == mesh.attributes[f]) {
            for (int c = 0; c < 3; ++c) {
                const DWORD i = mesh.indices[std::size_t{end} * 3 + c];
                low = std::min(low, i);
                high = std::max(high, i);
            }
            ++end;
        }
        table.push_back({mesh.attributes[f], f, end - f, low, high - low + 1});
        f = end;
    }
    return table;
}

void ConvertVertices(const MeshData& from, DWORD toFvf, UINT toStride, std::vector<BYTE>& out) {
    const d3d8::FvfLayout src = d3d8::ParseFvf(from.fvf);
    const d3d8::FvfLayout dst = d3d8::ParseFvf(toFvf);
    struct Span {
        int from, to, bytes;
    };
    // Position is three floats at offset 0 in every layout, so it is always copied.
    std::vector<Span> spans{{0, 0, 12}};
    auto add = [&](int a, int b, int bytes) {
        if (a >= 0 && b >= 0) spans.push_back({a, b, bytes});
    };
    add(src.normal, dst.normal, 12);
    add(src.pointSize, dst.pointSize, 4);
    add(src.diffuse, dst.diffuse, 4);
    add(src.specular, dst.specular, 4);
    // Texture sets pair by number. Only the smaller component count is copied, at 4 bytes each, so
    // a 3D set copied into a 2D set moves 8 bytes.
    for (int set = 0; set < std::min(src.texCount, dst.texCount); ++set)
        add(src.texCoord[set], dst.texCoord[set], 4 * std::min(src.texCoordSize[set], dst.texCoordSize[set]));

    const DWORD count = from.NumVertices();
    // The output starts zeroed, so components the source lacks read as zero.
    out.assign(std::size_t{count} * toStride, 0);
    for (DWORD v = 0; v < count; ++v) {
        const BYTE* a = from.vertices.data() + std::size_t{v} * from.stride;
        BYTE* b = out.data() + std::size_t{v} * toStride;
        for (const Span& s : spans) std::memcpy(b + s.to, a + s.from, static_cast<std::size_t>(s.bytes));
    }
}

HRESULT DrawMeshSubset(IDirect3DDevice8* device, const MeshData& mesh, DWORD attribute) {
    // Ranges are checked first so that no index reaches past the vertex array handed to the
    // device.
    if (!device || !IndicesInRange(mesh)) return D3DERR_INVALIDCALL;
    HRESULT result = device->SetVertexShader(mesh.fvf);
    if (FAILED(result)) return result;
    // Each stretch of faces with the attribute is one draw over the vertices
    // it actually uses, so a stale table can never send vertices that are gone.
    const DWORD faces = mesh.NumFaces();
    for (DWORD f = 0; f < faces;) {
        if (mesh.attributes[f] != attribute) {
            ++f;
            continue;
        }
        DWORD end = f;
        // low and high bound this run's indices, and the draw covers exactly that span. For
        // example, indices 4..9 give a minimum of 4 and a count of 6.
        WORD low = 0xFFFF, high = 0;
        for (; end < faces && mesh.attributes[end] == attribute; ++end) {
            for (int c = 0; c < 3; ++c) {
                const WORD i = mesh.indices[std::size_t{end} * 3 + c];
                low = std::min(low, i);
                high = std::max(high, i);
            }
        }
        result = device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, low, UINT{high} - low + 1u, end - f,
                                                mesh.indices.data() + std::size_t{f} * 3, D3DFMT_INDEX16,
                                                mesh.vertices.data(), mesh.stride);
        if (FAILED(result)) return result;
        f = end;
    }
    return D3D_OK;
}

// Gives null for a null mesh, or for an object whose class does not derive from MeshAccess.
MeshAccess* AccessOf(ID3DXBaseMesh* mesh) { return mesh ? dynamic_cast<MeshAccess*>(mesh) : nullptr; }

// Takes ownership of data. Returns null on allocation failure, which callers report as
// E_OUTOFMEMORY.
ID3DXMesh* NewMesh(IDirect3DDevice8* device, MeshData&& data) {
    try {
        return new Mesh(device, std::move(data));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace orbel::d3dx8

using namespace orbel::d3dx8;

HRESULT D3DXCreateMeshFVF(DWORD NumFaces, DWORD NumVertices, DWORD Options, DWORD FVF, IDirect3DDevice8* pDevice,
                          ID3DXMesh** ppMesh) {
    if (!ppMesh) return D3DERR_INVALIDCALL;
    *ppMesh = nullptr;
    const UINT stride = VertexStride(FVF);
    // A face count whose index buffer would not fit in 32 bits of bytes is as
    // unusable as no face at all.
    constexpr DWORD kMaxFaces = 0x7FFFFFFFu / 6;
    // A zero stride means VertexStride rejected the FVF.
    if (NumFaces == 0 || NumFaces > kMaxFaces || NumVertices == 0 || NumVertices > kMaxMeshVertices || !stride ||
        !OptionsSupported(Options))
        return D3DERR_INVALIDCALL;
    MeshData data;
    data.fvf = FVF;
    data.stride = stride;
    data.options = Options;
    try {
        // Every array starts zeroed, so an unfilled mesh has all faces on vertex 0 and attribute
        // 0.
        data.vertices.assign(std::size_t{NumVertices} * stride, 0);
        data.indices.assign(std::size_t{NumFaces} * 3, 0);
        data.attributes.assign(NumFaces, 0);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    *ppMesh = NewMesh(pDevice, std::move(data));
    return *ppMesh ? D3D_OK : E_OUTOFMEMORY;
}
