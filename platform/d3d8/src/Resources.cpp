/*
 * Implements the Direct3D 8 surfaces, textures, vertex and index buffers and swap chains on the
 * process's GL context. Surfaces take pooled GL textures (colour) or renderbuffers (depth) from
 * the context and give them back when destroyed. Locking a surface reads its whole image into a
 * CPU buffer, and unlocking uploads all of it. Textures and buffers instead keep a lasting CPU
 * copy that locks point into, and unlocking uploads the changed level or byte range. Every object
 * holds its device through a DeviceLink, and destructors call the device's InvalidateGlBindings
 * after giving up their GL name.
 */
#include "Resources.h"

#include "Device.h"
#include "PresentReadBacks.h"
#include "DeviceHookState.h"

#include <algorithm>
#include <cstring>

namespace orbel::d3d8 {
namespace {

// Largest width or height a surface or texture accepts; anything larger makes Create return
// nullptr.
constexpr UINT kMaxDimension = 8192;

// Maps a depth format to its renderbuffer's GL format and returns false for any other format,
// leaving internalFormat untouched. D24S8 gets the combined depth-stencil format, while D24X8 gets
// a depth-only one.
bool DepthInternalFormat(D3DFORMAT format, GLenum& internalFormat) {
    switch (format) {
    case D3DFMT_D16:
    case D3DFMT_D16_LOCKABLE: internalFormat = GL_DEPTH_COMPONENT16; return true;
    case D3DFMT_D24S8: internalFormat = GL_DEPTH24_STENCIL8; return true;
    case D3DFMT_D24X8: internalFormat = GL_DEPTH_COMPONENT24; return true;
    case D3DFMT_D32: internalFormat = GL_DEPTH_COMPONENT32F; return true;
    default: return false;
    }
}

// Halves each dimension separately, clamping at 1, until both reach 1. For example, 8x2 goes 8x2,
// 4x1, 2x1, 1x1, which is 4 levels.
int LevelsFor(UINT width, UINT height) {
    int levels = 1;
    while (width > 1 || height > 1) {
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
        ++levels;
    }
    return levels;
}

// A lock rectangle inside a width x height image; NULL means all of it.
bool ValidRect(const RECT* rect, int width, int height) {
    // Right and bottom are exclusive and may equal the size; an empty or inverted rectangle is
    // refused.
    return !rect || (rect->left >= 0 && rect->top >= 0 && rect->left < rect->right && rect->top < rect->bottom &&
                     rect->right <= width && rect->bottom <= height);
}

// Byte offset of the rectangle's top-left pixel in a packed 4-byte-per-pixel image. For example,
// left 3, top 2 and width 10 give (2*10+3)*4 = 92.
std::size_t RectOffset(const RECT* rect, int width) {
    if (!rect) return 0;
    return (static_cast<std::size_t>(rect->top) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(rect->left)) * 4;
}

}  // namespace

// An internal reference, separate from the public count, keeps the device alive as long as the
// object.
DeviceLink::DeviceLink(Device* device) : m_Device(device) { m_Device->AddInternalRef(); }

DeviceLink::~DeviceLink() { m_Device->ReleaseInternalRef(); }

HRESULT DeviceLink::GetDevice(IDirect3DDevice8** ppDevice) const {
    if (!ppDevice) return D3DERR_INVALIDCALL;
    // The public count rises because the caller receives an interface it must Release.
    m_Device->AddRef();
    *ppDevice = m_Device;
    return D3D_OK;
}

// ---- Surface

Surface* Surface::Create(Device* device, D3DFORMAT format, UINT width, UINT height) {
    // Zero or oversized dimensions fail before any GL work.
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) return nullptr;
    GLenum internalFormat = GL_RGBA8;
    bool depth = false;
    if (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8)
        internalFormat = GL_RGBA8;
    else if (DepthInternalFormat(format, internalFormat))
        depth = true;
    else
        return nullptr;
    return new Surface(device, format, static_cast<int>(width), static_cast<int>(height), internalFormat, depth);
}

Surface::Surface(Device* device, D3DFORMAT format, int width, int height, GLenum internalFormat, bool depth)
    : m_Link(device), m_Format(format), m_Width(width), m_Height(height), m_InternalFormat(internalFormat),
      m_Depth(depth) {
    // Names come from the context's pool, keyed by format and size, so a surface matching a
    // recently freed one reuses its name.
    GlContext& gl = device->Gl();
    m_Name = m_Depth ? gl.AcquireRenderbuffer(m_InternalFormat, m_Width, m_Height)
                   : gl.AcquireTexture(m_InternalFormat, m_Width, m_Height);
}

Surface::~Surface() {
    GlContext& gl = m_Link.device()->Gl();
    // The name goes back under the same key it was acquired with. A colour texture that
    // AdoptReadTexture takes is not pooled.
    if (m_Depth)
        gl.ReturnRenderbuffer(m_Name, m_InternalFormat, m_Width, m_Height);
    else if (!AdoptReadTexture(m_Name))
        gl.ReturnTexture(m_Name, m_InternalFormat, m_Width, m_Height);
    m_Link.device()->InvalidateGlBindings();
}

HRESULT Surface::GetContainer(REFIID, void** ppContainer) {
    if (ppContainer) *ppContainer = nullptr;
    return E_NOINTERFACE;
}

HRESULT Surface::GetDesc(D3DSURFACE_DESC* pDesc) {
    if (!pDesc) return D3DERR_INVALIDCALL;
    // Only the D16 formats report 2 bytes per pixel; the D24 and D32 formats and colour report 4.
    const UINT bytesPerPixel = m_InternalFormat == GL_DEPTH_COMPONENT16 ? 2 : 4;
    *pDesc = D3DSURFACE_DESC{m_Format,
                             D3DRTYPE_SURFACE,
                             m_Depth ? D3DUSAGE_DEPTHSTENCIL : D3DUSAGE_RENDERTARGET,
                             D3DPOOL_DEFAULT,
                             static_cast<UINT>(m_Width) * static_cast<UINT>(m_Height) * bytesPerPixel,
                             D3DMULTISAMPLE_NONE,
                             static_cast<UINT>(m_Width),
                             static_cast<UINT>(m_Height)};
    return D3D_OK;
}

void Surface::ReadPixels(std::vector<BYTE>& bgra) const {
    // Always the whole level-0 image, whatever rectangle a lock asked for; the size given to the
    // GL bounds the write into the vector.
    const std::size_t size = static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) * 4;
    bgra.resize(size);
    // Waiting for the drawing first is much faster on llvmpipe than letting
    // the read itself stall on the unfinished scene.
    glFinish();
    glGetTextureImage(m_Name, 0, GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(size), bgra.data());
}

HRESULT Surface::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
    // Depth surfaces cannot be locked, and a second lock before UnlockRect fails.
    if (!pLockedRect || m_Depth || m_Locked || !ValidRect(pRect, m_Width, m_Height)) return D3DERR_INVALIDCALL;
    ReadPixels(m_LockBuffer);
    m_Locked = true;
    m_LockReadOnly = (Flags & D3DLOCK_READONLY) != 0;
    // The buffer holds the full image, so Pitch is the full row and pBits points inside it at the
    // rectangle's corner.
    pLockedRect->Pitch = m_Width * 4;
    pLockedRect->pBits = m_LockBuffer.data() + RectOffset(pRect, m_Width);
    return D3D_OK;
}

HRESULT Surface::UnlockRect() {
    if (!m_Locked) return D3DERR_INVALIDCALL;
    m_Locked = false;
    // A read-only lock skips the upload, leaving the GL image as it was.
    if (!m_LockReadOnly) {
        // Runs before the upload overwrites the texture.
        LandReadBacksOf(m_Name);
        glTextureSubImage2D(m_Name, 0, 0, 0, m_Width, m_Height, GL_BGRA, GL_UNSIGNED_BYTE, m_LockBuffer.data());
    }
    return D3D_OK;
}

// ---- Texture

Texture* Texture::Create(Device* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                         D3DPOOL pool) {
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) return nullptr;
    // Only the two 8-bit colour formats can be textures.
    if (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) return nullptr;
    if (usage & D3DUSAGE_DEPTHSTENCIL) return nullptr;
    const int fullChain = LevelsFor(width, height);
    // Zero asks for the full chain. For example, 256x64 has 9 levels, so asking for 10 fails.
    const int count = levels == 0 ? fullChain : static_cast<int>(levels);
    if (count > fullChain) return nullptr;
    std::vector<Level> chain;
    UINT w = width, h = height;
    for (int k = 0; k < count; ++k) {
        Level level{static_cast<int>(w), static_cast<int>(h), {}};
        // Levels start as zero bytes; a level that is never locked samples as zeros.
        level.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
        chain.push_back(std::move(level));
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    return new Texture(device, format, usage, pool, std::move(chain));
}

Texture::Texture(Device* device, D3DFORMAT format, DWORD usage, D3DPOOL pool, std::vector<Level> levels)
    : ResourceObject(device), m_Format(format), m_Usage(usage), m_Pool(pool), m_Levels(std::move(levels)) {
    glCreateTextures(GL_TEXTURE_2D, 1, &m_Name);
    // Immutable storage of exactly the chain's level count; data is uploaded as BGRA bytes into
    // RGBA8.
    glTextureStorage2D(m_Name, static_cast<GLsizei>(m_Levels.size()), GL_RGBA8, m_Levels[0].width, m_Levels[0].height);
    // Keeps sampling within the allocated levels when fewer than the full chain were asked for.
    glTextureParameteri(m_Name, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(m_Levels.size()) - 1);
    // Alpha reads as 1 for X8R8G8B8, whatever its fourth byte holds.
    if (m_Format == D3DFMT_X8R8G8B8) glTextureParameteri(m_Name, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    for (std::size_t k = 0; k < m_Levels.size(); ++k)
        glTextureSubImage2D(m_Name, static_cast<GLint>(k), 0, 0, m_Levels[k].width, m_Levels[k].height, GL_BGRA,
                            GL_UNSIGNED_BYTE, m_Levels[k].pixels.data());
}

Texture::~Texture() {
    glDeleteTextures(1, &m_Name);
    device()->InvalidateGlBindings();
}

HRESULT Texture::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) {
    if (!pDesc || Level >= m_Levels.size()) return D3DERR_INVALIDCALL;
    const auto& level = m_Levels[Level];
    *pDesc = D3DSURFACE_DESC{m_Format,
                             D3DRTYPE_SURFACE,
                             m_Usage,
                             m_Pool,
                             static_cast<UINT>(level.pixels.size()),
                             D3DMULTISAMPLE_NONE,
                             static_cast<UINT>(level.width),
                             static_cast<UINT>(level.height)};
    return D3D_OK;
}

HRESULT Texture::GetSurfaceLevel(UINT, IDirect3DSurface8** ppSurfaceLevel) {
    // Levels are not offered as surfaces; the out pointer is still cleared.
    if (ppSurfaceLevel) *ppSurfaceLevel = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT Texture::LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
    if (!pLockedRect || Level >= m_Levels.size()) return D3DERR_INVALIDCALL;
    auto& level = m_Levels[Level];
    // Each level locks on its own, and relocking a locked level fails.
    if (level.locked || !ValidRect(pRect, level.width, level.height)) return D3DERR_INVALIDCALL;
    level.locked = true;
    level.readOnly = (Flags & D3DLOCK_READONLY) != 0;
    pLockedRect->Pitch = level.width * 4;
    // Points into the lasting CPU copy, so no GL read happens and earlier writes are still there.
    pLockedRect->pBits = level.pixels.data() + RectOffset(pRect, level.width);
    return D3D_OK;
}

HRESULT Texture::UnlockRect(UINT Level) {
    if (Level >= m_Levels.size() || !m_Levels[Level].locked) return D3DERR_INVALIDCALL;
    auto& level = m_Levels[Level];
    level.locked = false;
    // Uploads the whole level, not just the locked rectangle.
    if (!level.readOnly)
        glTextureSubImage2D(m_Name, static_cast<GLint>(Level), 0, 0, level.width, level.height, GL_BGRA,
                            GL_UNSIGNED_BYTE, level.pixels.data());
    return D3D_OK;
}

// ---- Vertex and index buffers

template <class Interface, class Desc>
Buffer<Interface, Desc>::Buffer(Device* device, const Desc& desc)
    : ResourceObject<Interface>(device), m_Desc(desc), m_Bytes(desc.Size, 0) {
    glCreateBuffers(1, &m_Name);
    // Dynamic storage allows the glNamedBufferSubData uploads in Unlock.
    glNamedBufferStorage(m_Name, static_cast<GLsizeiptr>(m_Bytes.size()), m_Bytes.data(), GL_DYNAMIC_STORAGE_BIT);
}

template <class Interface, class Desc>
Buffer<Interface, Desc>::~Buffer() {
    glDeleteBuffers(1, &m_Name);
    this->device()->InvalidateGlBindings();
}

template <class Interface, class Desc>
HRESULT Buffer<Interface, Desc>::Lock(UINT OffsetToLock, UINT SizeToLock, BYTE** ppbData, DWORD Flags) {
    if (!ppbData) return D3DERR_INVALIDCALL;
    *ppbData = nullptr;
    const UINT size = m_Desc.Size;
    // An offset at or past the end fails, so a zero-size buffer can never be locked, and the
    // subtraction below cannot underflow.
    if (OffsetToLock >= size) return D3DERR_INVALIDCALL;
    // For example, with size 100 and offset 40, SizeToLock 0 gives length 60, while 70 exceeds the
    // 60 left and fails.
    const UINT length = SizeToLock == 0 ? size - OffsetToLock : SizeToLock;
    if (length > size - OffsetToLock) return D3DERR_INVALIDCALL;
    if (!(Flags & D3DLOCK_READONLY)) {
        // An empty range starts fresh; otherwise ranges merge into one span, gaps included. For
        // example, [10,20) and [50,60) give [10,60).
        if (m_DirtyBegin == m_DirtyEnd) {
            m_DirtyBegin = OffsetToLock;
            m_DirtyEnd = OffsetToLock + length;
        } else {
            m_DirtyBegin = std::min(m_DirtyBegin, OffsetToLock);
            m_DirtyEnd = std::max(m_DirtyEnd, OffsetToLock + length);
        }
    }
    // Nested locks are counted, and only the last Unlock uploads.
    ++m_Locks;
    *ppbData = m_Bytes.data() + OffsetToLock;
    return D3D_OK;
}

template <class Interface, class Desc>
HRESULT Buffer<Interface, Desc>::Unlock() {
    if (m_Locks == 0) return D3DERR_INVALIDCALL;
    // Read-only locks leave the range empty, so they upload nothing. The range resets only after
    // an upload.
    if (--m_Locks == 0 && m_DirtyEnd > m_DirtyBegin) {
        glNamedBufferSubData(m_Name, m_DirtyBegin, m_DirtyEnd - m_DirtyBegin, m_Bytes.data() + m_DirtyBegin);
        m_DirtyBegin = m_DirtyEnd = 0;
    }
    return D3D_OK;
}

template <class Interface, class Desc>
HRESULT Buffer<Interface, Desc>::GetDesc(Desc* pDesc) {
    if (!pDesc) return D3DERR_INVALIDCALL;
    *pDesc = m_Desc;
    return D3D_OK;
}

// Explicit instantiations, because the member definitions exist only in this file.
template class Buffer<IDirect3DVertexBuffer8, D3DVERTEXBUFFER_DESC>;
template class Buffer<IDirect3DIndexBuffer8, D3DINDEXBUFFER_DESC>;

D3DFORMAT IndexBuffer::IndexFormat() const {
    D3DINDEXBUFFER_DESC desc;
    // The cast allows calling GetDesc, which is not const, and it only copies m_Desc.
    const_cast<IndexBuffer*>(this)->GetDesc(&desc);
    return desc.Format;
}

// ---- Swap chain

SwapChain::SwapChain(Device* device, Surface* backBuffer, HWND window)
    : m_Link(device), m_BackBuffer(backBuffer), m_Window(window) {}

// Drops the back-buffer reference that the constructor took over.
SwapChain::~SwapChain() { m_BackBuffer->Release(); }

HRESULT SwapChain::Present(const RECT*, const RECT*, HWND hDestWindowOverride, const RGNDATA*) {
    // The back buffer keeps its pixels: callers save it after presenting.
    const HWND window = hDestWindowOverride ? hDestWindowOverride : m_Window;
    const int width = m_BackBuffer->Width(), height = m_BackBuffer->Height();
    IPresentTarget* target = CurrentPresentTarget();
    // With no target, or one taking late images, a read-back starts and Present returns without
    // waiting for the pixels.
    if (!target || target->TakesLateImages()) {
        BeginReadBack(m_Link.device()->Gl(), m_BackBuffer->Name(), width, height, window, target);
        return D3D_OK;
    }
    // Otherwise the pixels are read at once into the device's scratch vector and handed over with
    // a pitch of width*4.
    std::vector<BYTE>& pixels = m_Link.device()->PresentScratch();
    m_BackBuffer->ReadPixels(pixels);
    target->PresentImage(window, pixels.data(), width, height, width * 4);
    return D3D_OK;
}

HRESULT SwapChain::GetBackBuffer(UINT BackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface8** ppBackBuffer) {
    if (!ppBackBuffer) return D3DERR_INVALIDCALL;
    *ppBackBuffer = nullptr;
    // Only back buffer 0 of mono type exists. The AddRef below gives the caller its own reference.
    if (BackBuffer != 0 || Type != D3DBACKBUFFER_TYPE_MONO) return D3DERR_INVALIDCALL;
    m_BackBuffer->AddRef();
    *ppBackBuffer = m_BackBuffer;
    return D3D_OK;
}

}  // namespace orbel::d3d8
