/*
 * Wraps a byte vector as a reference-counted ID3DXBuffer. NewBuffer makes one and optionally
 * copies caller bytes into it; D3DXCreateBuffer is the public entry and leaves the contents
 * zeroed. Sizes above a DWORD are refused because GetBufferSize reports a DWORD. A failed
 * allocation gives null instead of throwing.
 */
#include "MeshBuffer.h"

#include <d3d8/ComObject.h>

#include <cstring>
#include <limits>
#include <new>

namespace orbel::d3dx8 {
namespace {

class Buffer final : public d3d8::ComObject<ID3DXBuffer> {
public:
    explicit Buffer(std::size_t size) : m_Bytes(size) {}
    // An empty buffer reports a null pointer rather than the empty vector's data pointer.
    void* GetBufferPointer() override { return m_Bytes.empty() ? nullptr : m_Bytes.data(); }
    DWORD GetBufferSize() override { return static_cast<DWORD>(m_Bytes.size()); }
    BYTE* Bytes() { return m_Bytes.data(); }

private:
    std::vector<BYTE> m_Bytes;
};

}  // namespace

ID3DXBuffer* NewBuffer(const void* bytes, std::size_t size) {
    if (size > std::numeric_limits<DWORD>::max()) return nullptr;
    try {
        Buffer* buffer = new Buffer(size);
        // A null source or zero size leaves the value-initialised, all-zero bytes as they are.
        if (bytes && size) std::memcpy(buffer->Bytes(), bytes, size);
        return buffer;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace orbel::d3dx8

using namespace orbel::d3dx8;

HRESULT D3DXCreateBuffer(DWORD NumBytes, ID3DXBuffer** ppBuffer) {
    if (!ppBuffer) return D3DERR_INVALIDCALL;
    *ppBuffer = NewBuffer(nullptr, NumBytes);
    return *ppBuffer ? D3D_OK : E_OUTOFMEMORY;
}
