// What plain and progressive meshes share: the counts, the locks, cloning,
// the attribute table, adjacency and drawing.
#pragma once

#include "MeshData.h"
#include <d3d8/ComObject.h>

#include <algorithm>
#include <new>

namespace orbel::d3dx8 {

// Copies every vertex from one format into another: components both formats
// have are copied (texture sets up to the smaller size), the others are zero.
void ConvertVertices(const MeshData& from, DWORD toFvf, UINT toStride, std::vector<BYTE>& out);

// Fills `out` (NumFaces x 3 entries) with the adjacency of `mesh`; reads the
// mesh only, so `out` may be any array. Indices must be in range.
void ComputeAdjacency(const MeshData& mesh, float epsilon, DWORD* out);

// Draws the faces carrying `attribute` with the device.
HRESULT DrawMeshSubset(IDirect3DDevice8* device, const MeshData& mesh, DWORD attribute);

template <class Interface>
class MeshBase : public d3d8::ComObject<Interface>, public MeshAccess {
public:
    MeshBase(IDirect3DDevice8* device, MeshData&& data) : m_Device(device), m_Data(std::move(data)) {
        if (m_Device) m_Device->AddRef();
    }

    MeshData& Data() override { return m_Data; }
    IDirect3DDevice8* Device() override { return m_Device; }
    bool Locked() const override { return m_VertexLocks > 0 || m_IndexLocks > 0 || m_AttributeLocks > 0; }

    HRESULT DrawSubset(DWORD AttribId) override { return DrawMeshSubset(m_Device, m_Data, AttribId); }
    DWORD GetNumFaces() override { return m_Data.NumFaces(); }
    DWORD GetNumVertices() override { return m_Data.NumVertices(); }
    DWORD GetFVF() override { return m_Data.fvf; }
    DWORD GetOptions() override { return m_Data.options; }

    HRESULT GetDevice(IDirect3DDevice8** ppDevice) override {
        if (!ppDevice) return D3DERR_INVALIDCALL;
        if (m_Device) m_Device->AddRef();
        *ppDevice = m_Device;
        return D3D_OK;
    }

    HRESULT CloneMeshFVF(DWORD Options, DWORD FVF, IDirect3DDevice8* pDevice, ID3DXMesh** ppCloneMesh) override {
        if (!ppCloneMesh) return D3DERR_INVALIDCALL;
        *ppCloneMesh = nullptr;
        const UINT stride = VertexStride(FVF);
        if (!stride || !OptionsSupported(Options)) return D3DERR_INVALIDCALL;
        MeshData copy;
        copy.fvf = FVF;
        copy.stride = stride;
        copy.options = Options;
        ConvertVertices(m_Data, FVF, stride, copy.vertices);
        copy.indices = m_Data.indices;
        copy.attributes = m_Data.attributes;
        copy.table = m_Data.table;
        *ppCloneMesh = NewMesh(pDevice, std::move(copy));
        return *ppCloneMesh ? D3D_OK : E_OUTOFMEMORY;
    }

    HRESULT LockVertexBuffer(DWORD Flags, BYTE** ppData) override {
        return Lock(m_VertexLocks, m_Data.vertices.data(), ppData);
    }
    HRESULT UnlockVertexBuffer() override { return Unlock(m_VertexLocks); }
    HRESULT LockIndexBuffer(DWORD Flags, BYTE** ppData) override {
        return Lock(m_IndexLocks, reinterpret_cast<BYTE*>(m_Data.indices.data()), ppData);
    }
    HRESULT UnlockIndexBuffer() override { return Unlock(m_IndexLocks); }

    HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* pAttribTable, DWORD* pAttribTableSize) override {
        if (!pAttribTableSize) return D3DERR_INVALIDCALL;
        if (!pAttribTable) {
            *pAttribTableSize = static_cast<DWORD>(m_Data.table.size());
            return D3D_OK;
        }
        // The caller's array holds *pAttribTableSize entries; never write past it.
        if (*pAttribTableSize < m_Data.table.size()) return D3DERR_INVALIDCALL;
        std::copy(m_Data.table.begin(), m_Data.table.end(), pAttribTable);
        *pAttribTableSize = static_cast<DWORD>(m_Data.table.size());
        return D3D_OK;
    }

    HRESULT GenerateAdjacency(float Epsilon, DWORD* pAdjacency) override {
        if (!pAdjacency || !(Epsilon >= 0.0f) || !IndicesInRange(m_Data)) return D3DERR_INVALIDCALL;
        try {
            ComputeAdjacency(m_Data, Epsilon, pAdjacency);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return D3D_OK;
    }

protected:
    ~MeshBase() override {
        if (m_Device) m_Device->Release();
    }

    static HRESULT Lock(int& locks, BYTE* memory, BYTE** ppData) {
        if (!ppData) return D3DERR_INVALIDCALL;
        ++locks;
        *ppData = memory;
        return D3D_OK;
    }
    static HRESULT Unlock(int& locks) {
        if (locks == 0) return D3DERR_INVALIDCALL;
        --locks;
        return D3D_OK;
    }

    IDirect3DDevice8* m_Device;
    MeshData m_Data;
    int m_VertexLocks = 0;
    int m_IndexLocks = 0;
    int m_AttributeLocks = 0;
};

}  // namespace orbel::d3dx8
