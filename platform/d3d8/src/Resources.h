// The objects a device makes: surfaces, textures, vertex and index buffers
// and swap chains. Each keeps its device alive (an internal reference) so
// it may outlive the device's last public Release.
#pragma once

#include <d3d8/ComObject.h>
#include "Gl.h"

#include <vector>

namespace orbel::d3d8 {

class Device;

// Holds the device for the object's whole life.
class DeviceLink {
public:
    explicit DeviceLink(Device* device);
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;
    ~DeviceLink();
    Device* device() const { return m_Device; }
    HRESULT GetDevice(IDirect3DDevice8** ppDevice) const;

private:
    Device* m_Device;
};

// Private data and priorities are accepted and ignored: nothing the program
// does depends on them.
template <class Interface>
class ResourceObject : public ComObject<Interface> {
public:
    explicit ResourceObject(Device* device) : m_Link(device) {}
    HRESULT GetDevice(IDirect3DDevice8** ppDevice) override { return m_Link.GetDevice(ppDevice); }
    HRESULT SetPrivateData(REFGUID, const void*, DWORD, DWORD) override { return D3DERR_INVALIDCALL; }
    HRESULT GetPrivateData(REFGUID, void*, DWORD*) override { return D3DERR_NOTFOUND; }
    HRESULT FreePrivateData(REFGUID) override { return D3DERR_NOTFOUND; }
    DWORD SetPriority(DWORD) override { return 0; }
    DWORD GetPriority() override { return 0; }
    void PreLoad() override {}

protected:
    Device* device() const { return m_Link.device(); }

private:
    DeviceLink m_Link;
};

class Surface final : public ComObject<IDirect3DSurface8> {
public:
    // nullptr when the format cannot be drawn into.
    static Surface* Create(Device* device, D3DFORMAT format, UINT width, UINT height);

    HRESULT GetDevice(IDirect3DDevice8** ppDevice) override { return m_Link.GetDevice(ppDevice); }
    HRESULT SetPrivateData(REFGUID, const void*, DWORD, DWORD) override { return D3DERR_INVALIDCALL; }
    HRESULT GetPrivateData(REFGUID, void*, DWORD*) override { return D3DERR_NOTFOUND; }
    HRESULT FreePrivateData(REFGUID) override { return D3DERR_NOTFOUND; }
    HRESULT GetContainer(REFIID riid, void** ppContainer) override;
    HRESULT GetDesc(D3DSURFACE_DESC* pDesc) override;
    HRESULT LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
    HRESULT UnlockRect() override;

    bool IsDepth() const { return m_Depth; }
    D3DFORMAT Format() const { return m_Format; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    GLuint Name() const { return m_Name; }
    bool HasStencil() const { return m_Format == D3DFMT_D24S8; }
    // The whole colour image as B, G, R, A bytes, rows top first.
    void ReadPixels(std::vector<BYTE>& bgra) const;

private:
    Surface(Device* device, D3DFORMAT format, int width, int height, GLenum internalFormat, bool depth);
    ~Surface() override;

    DeviceLink m_Link;
    D3DFORMAT m_Format;
    int m_Width;
    int m_Height;
    GLenum m_InternalFormat;
    bool m_Depth;
    GLuint m_Name = 0;
    std::vector<BYTE> m_LockBuffer;
    bool m_Locked = false;
    bool m_LockReadOnly = false;
};

class Texture final : public ResourceObject<IDirect3DTexture8> {
public:
    static Texture* Create(Device* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                           D3DPOOL pool);

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    DWORD SetLOD(DWORD) override { return 0; }
    DWORD GetLOD() override { return 0; }
    DWORD GetLevelCount() override { return static_cast<DWORD>(m_Levels.size()); }
    HRESULT GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
    HRESULT GetSurfaceLevel(UINT Level, IDirect3DSurface8** ppSurfaceLevel) override;
    HRESULT LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
    HRESULT UnlockRect(UINT Level) override;
    HRESULT AddDirtyRect(const RECT*) override { return D3D_OK; }

    GLuint Name() const { return m_Name; }

private:
    struct Level {
        int width;
        int height;
        std::vector<BYTE> pixels;  // B, G, R, A bytes, rows top first
        bool locked = false;
        bool readOnly = false;
    };
    Texture(Device* device, D3DFORMAT format, DWORD usage, D3DPOOL pool, std::vector<Level> levels);
    ~Texture() override;

    D3DFORMAT m_Format;
    DWORD m_Usage;
    D3DPOOL m_Pool;
    std::vector<Level> m_Levels;
    GLuint m_Name = 0;
};

// Vertex and index buffers keep their bytes in memory; Unlock copies what
// was locked to the GL buffer drawn from.
template <class Interface, class Desc>
class Buffer : public ResourceObject<Interface> {
public:
    Buffer(Device* device, const Desc& desc);
    ~Buffer() override;
    HRESULT Lock(UINT OffsetToLock, UINT SizeToLock, BYTE** ppbData, DWORD Flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(Desc* pDesc) override;

    GLuint Name() const { return m_Name; }
    UINT Size() const { return m_Desc.Size; }
    const BYTE* Bytes() const { return m_Bytes.data(); }

private:
    Desc m_Desc;
    std::vector<BYTE> m_Bytes;
    GLuint m_Name = 0;
    int m_Locks = 0;
    UINT m_DirtyBegin = 0;
    UINT m_DirtyEnd = 0;
};

class VertexBuffer final : public Buffer<IDirect3DVertexBuffer8, D3DVERTEXBUFFER_DESC> {
public:
    using Buffer::Buffer;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
};

class IndexBuffer final : public Buffer<IDirect3DIndexBuffer8, D3DINDEXBUFFER_DESC> {
public:
    using Buffer::Buffer;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
    D3DFORMAT IndexFormat() const;
};

class SwapChain final : public ComObject<IDirect3DSwapChain8> {
public:
    // Takes over the reference of backBuffer.
    SwapChain(Device* device, Surface* backBuffer, HWND window);

    HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                    const RGNDATA* pDirtyRegion) override;
    HRESULT GetBackBuffer(UINT BackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface8** ppBackBuffer) override;

private:
    ~SwapChain() override;

    DeviceLink m_Link;
    Surface* m_BackBuffer;
    HWND m_Window;
};

}  // namespace orbel::d3d8
