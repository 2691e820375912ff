/*
 * Creates the device, runs its reference counting and keeps the Direct3D 8 state that its setters
 * and getters share. Create builds the implicit swap chain, takes its first back buffer as render
 * target, adds a depth surface when asked and then sets the default state. The device uses two
 * reference counts plus a flag, so objects bound to it can be released before it deletes itself.
 * Setters store values in member tables and raise the dirty flags (fixed state, uniforms, sampler,
 * targets) that the change touches. Getters copy the stored values out and AddRef any object they
 * return.
 */
#include "Device.h"

#include <d3d8/ComObject.h>
#include "Direct3D.h"
#include "Matrix.h"
#include "Resources.h"
#include "DeviceHookState.h"

#include <bit>
#include <cstring>

namespace orbel::d3d8 {
namespace {

// bit_cast keeps the float's exact bit pattern, so float render states such as fog end or point
// size can sit in the DWORD table.
DWORD FloatBits(float value) { return std::bit_cast<DWORD>(value); }

// Null gives null, and so does an interface of another type, through dynamic_cast. Callers treat a
// null result for a non-null input as a refused object.
template <class T>
T* Adopt(IUnknown* object) {
    return object ? dynamic_cast<T*>(object) : nullptr;
}

// SetLight refuses any type outside these three.
bool ValidLightType(D3DLIGHTTYPE type) {
    return type == D3DLIGHT_POINT || type == D3DLIGHT_SPOT || type == D3DLIGHT_DIRECTIONAL;
}

}  // namespace

// MakeSwapChain fills in zero sizes and an unknown format in presentation, which is passed by
// reference. So the depth surface and viewport below use the derived size: a request of 0 x 0 for
// an 800 x 600 client area gets an 800 x 600 depth buffer. Both failure paths release the
// half-built device and return null.
Device* Device::Create(Direct3D* d3d, const D3DDEVICE_CREATION_PARAMETERS& creation,
                       D3DPRESENT_PARAMETERS& presentation) {
    auto* device = new Device(d3d, creation);
    SwapChain* chain = nullptr;
    if (FAILED(device->MakeSwapChain(presentation, &chain))) {
        device->Release();
        return nullptr;
    }
    device->m_ImplicitChain = chain;
    IDirect3DSurface8* backBuffer = nullptr;
    chain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    device->m_RenderTarget = static_cast<Surface*>(backBuffer);
    if (presentation.EnableAutoDepthStencil) {
        device->m_DepthStencil = Surface::Create(device, presentation.AutoDepthStencilFormat,
                                                presentation.BackBufferWidth, presentation.BackBufferHeight);
        if (!device->m_DepthStencil) {
            device->Release();
            return nullptr;
        }
    }
    // The constructor already ran SetDefaultStates. Running it again here resets everything before
    // the depth and vertex-processing states below override its defaults, so those two lines must
    // stay after this call.
    device->SetDefaultStates();
    device->m_Viewport = D3DVIEWPORT8{0, 0, presentation.BackBufferWidth, presentation.BackBufferHeight, 0.0f, 1.0f};
    device->m_RenderStates[D3DRS_ZENABLE] = presentation.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    device->m_RenderStates[D3DRS_SOFTWAREVERTEXPROCESSING] =
        (creation.BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) ? TRUE : FALSE;
    return device;
}

// Holds a reference on the Direct3D object, which the destructor releases, and counts itself among
// the live objects. The uniform alignment keeps 256 if the query leaves the value untouched, and
// never drops below 16: a reported 4 becomes 16, a reported 256 stays 256.
Device::Device(Direct3D* d3d, const D3DDEVICE_CREATION_PARAMETERS& creation)
    : m_D3d(d3d), m_Creation(creation), m_Gl(GlContext::Get()) {
    ++LiveObjects();
    m_D3d->AddRef();
    glCreateFramebuffers(1, &m_Framebuffer);
    glCreateVertexArrays(1, &m_VertexArray);
    GLint alignment = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    m_UniformAlignment = static_cast<std::size_t>(alignment > 16 ? alignment : 16);
    glCreateSamplers(1, &m_Sampler);
    stream_ring_ = std::make_unique<StreamBuffer>(kStreamRingStartCapacity, kStreamRingMaxCapacity);
    SetDefaultStates();
}

// The stream ring goes first, while the GL objects still exist. The shared context forgets this
// device only if it is the current owner.
Device::~Device() {
    stream_ring_.reset();
    glDeleteSamplers(1, &m_Sampler);
    glDeleteVertexArrays(1, &m_VertexArray);
    glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Gl->owner == this) m_Gl->owner = nullptr;
    m_D3d->Release();
    --LiveObjects();
}

// Every render and stage state is zeroed and then given its default. Stage 0 modulates the texture
// with the current colour and takes alpha from the texture. Later stages are disabled and each
// reads the texture coordinate set of its own number. Clearing the transforms makes GetTransform
// report identity for all of them.
void Device::SetDefaultStates() {
    m_RenderStates.fill(0);
    auto& rs = m_RenderStates;
    rs[D3DRS_ZENABLE] = D3DZB_FALSE;
    rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
    rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    rs[D3DRS_ZWRITEENABLE] = TRUE;
    rs[D3DRS_LASTPIXEL] = TRUE;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_FOGEND] = FloatBits(1.0f);
    rs[D3DRS_FOGDENSITY] = FloatBits(1.0f);
    rs[D3DRS_STENCILFAIL] = 1;
    rs[D3DRS_STENCILZFAIL] = 1;
    rs[D3DRS_STENCILPASS] = 1;
    rs[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_STENCILMASK] = 0xFFFFFFFFu;
    rs[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFFu;
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    rs[D3DRS_CLIPPING] = TRUE;
    rs[D3DRS_LIGHTING] = TRUE;
    rs[D3DRS_COLORVERTEX] = TRUE;
    rs[D3DRS_LOCALVIEWER] = TRUE;
    rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    rs[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_POINTSIZE] = FloatBits(1.0f);
    rs[D3DRS_POINTSCALE_A] = FloatBits(1.0f);
    rs[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
    rs[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFFu;
    rs[D3DRS_PATCHSEGMENTS] = FloatBits(1.0f);
    rs[D3DRS_POINTSIZE_MAX] = FloatBits(64.0f);
    rs[D3DRS_COLORWRITEENABLE] = 0xFu;
    rs[D3DRS_BLENDOP] = 1;
    rs[D3DRS_POSITIONORDER] = 3;
    rs[D3DRS_NORMALORDER] = 1;

    for (int stage = 0; stage < kStages; ++stage) {
        auto& ss = m_StageStates[static_cast<std::size_t>(stage)];
        ss.fill(0);
        ss[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ss[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        ss[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        ss[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ss[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ss[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        ss[D3DTSS_TEXCOORDINDEX] = static_cast<DWORD>(stage);
        ss[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
        ss[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
        ss[D3DTSS_ADDRESSW] = D3DTADDRESS_WRAP;
        ss[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
        ss[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        ss[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
        ss[D3DTSS_MAXANISOTROPY] = 1;
        ss[D3DTSS_COLORARG0] = D3DTA_CURRENT;
        ss[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
        ss[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    }
    m_Transforms.clear();
    m_Material = D3DMATERIAL8{};
    m_FixedStateDirty = m_UniformsDirty = m_SamplerDirty = true;
}

// Every interface is refused, but the out pointer is nulled first so callers never read a stale
// value.
HRESULT Device::QueryInterface(REFIID, void** ppvObj) {
    if (!ppvObj) return E_POINTER;
    *ppvObj = nullptr;
    return E_NOINTERFACE;
}

ULONG Device::AddRef() { return ++m_Refs; }

// Reaching zero public references drops the bindings. Deletion happens only when no internal
// references remain either.
ULONG Device::Release() {
    const ULONG left = --m_Refs;
    if (left == 0) {
        ReleaseBindings();
        DestroyIfUnused();
    }
    return left;
}

// Drops one internal reference. The device is deleted only when this was the last of both counts.
void Device::ReleaseInternalRef() {
    --m_InternalRefs;
    DestroyIfUnused();
}

// While ReleaseBindings runs, releasing a bound object may reach here. The flag keeps the device
// alive until the loop has finished touching its members, and Release then makes the final check.
void Device::DestroyIfUnused() {
    if (m_Refs == 0 && m_InternalRefs == 0 && !m_ReleasingBindings) delete this;
}

void Device::ReleaseBindings() {
    // Bound objects hold the device in turn; drop them all before deciding.
    m_ReleasingBindings = true;
    // After this, the implicit chain, render target and depth surface are all null, so Present and
    // GetBackBuffer refuse from then on.
    for (auto& texture : m_Textures) Assign<Texture>(texture, nullptr);
    Assign<VertexBuffer>(m_Stream, nullptr);
    Assign<IndexBuffer>(m_Indices, nullptr);
    Assign<Surface>(m_RenderTarget, nullptr);
    Assign<Surface>(m_DepthStencil, nullptr);
    Assign<SwapChain>(m_ImplicitChain, nullptr);
    m_ReleasingBindings = false;
}

// Forgets the cached GL bindings so the next use binds again. The vertex offset -1 matches no real
// offset.
void Device::InvalidateGlBindings() {
    m_BoundTexture = 0;
    m_BoundVertexBuffer = 0;
    m_BoundVertexOffset = -1;
    m_BoundElementBuffer = 0;
    m_TargetsDirty = true;
}

// False when there is no window, no registered present target, or the target does not know the
// handle.
bool Device::ClientSize(HWND window, int& width, int& height) {
    IPresentTarget* target = CurrentPresentTarget();
    return window && target && target->GetClientSize(window, width, height);
}

// Changes pp in place so the caller sees the derived values. Multisampling and more than three
// back buffers are refused, and an unknown format takes the display mode's format. When the window
// cannot report a size, each zero dimension becomes 1: 0 x 600 gives 1 x 600. A count of 0 becomes
// 1, and a single back buffer surface is created whatever the count.
HRESULT Device::MakeSwapChain(D3DPRESENT_PARAMETERS& pp, SwapChain** chain) {
    *chain = nullptr;
    if (pp.MultiSampleType != D3DMULTISAMPLE_NONE || pp.BackBufferCount > 3) return D3DERR_INVALIDCALL;
    if (pp.BackBufferFormat == D3DFMT_UNKNOWN) pp.BackBufferFormat = CurrentDisplayMode().Format;
    if (!IsColorFormat(pp.BackBufferFormat)) return D3DERR_INVALIDCALL;
    // The presentation's own window wins, then the focus window given at creation.
    HWND window = pp.hDeviceWindow ? pp.hDeviceWindow : m_Creation.hFocusWindow;
    if (pp.BackBufferWidth == 0 || pp.BackBufferHeight == 0) {
        // The window's client size; a window that cannot tell (or has none)
        // still gets a drawable one-pixel buffer.
        int width = 0, height = 0;
        if (!ClientSize(window, width, height)) width = height = 1;
        if (pp.BackBufferWidth == 0) pp.BackBufferWidth = static_cast<UINT>(width > 0 ? width : 1);
        if (pp.BackBufferHeight == 0) pp.BackBufferHeight = static_cast<UINT>(height > 0 ? height : 1);
    }
    if (pp.BackBufferCount == 0) pp.BackBufferCount = 1;
    Surface* backBuffer = Surface::Create(this, pp.BackBufferFormat, pp.BackBufferWidth, pp.BackBufferHeight);
    if (!backBuffer) return D3DERR_OUTOFVIDEOMEMORY;
    *chain = new SwapChain(this, backBuffer, window);
    return D3D_OK;
}

// Fixed answers: the cooperative level is always fine, 256 MiB of texture memory is reported, and
// discarding does nothing.
HRESULT Device::TestCooperativeLevel() { return D3D_OK; }

UINT Device::GetAvailableTextureMem() { return 256u << 20; }

HRESULT Device::ResourceManagerDiscardBytes(DWORD) { return D3D_OK; }

// The caller receives its own reference and must release it.
HRESULT Device::GetDirect3D(IDirect3D8** ppD3D8) {
    if (!ppD3D8) return D3DERR_INVALIDCALL;
    m_D3d->AddRef();
    *ppD3D8 = m_D3d;
    return D3D_OK;
}

// The shared capability table is filled first. Its device type is then replaced by the one this
// device was created with.
HRESULT Device::GetDeviceCaps(D3DCAPS8* pCaps) {
    if (!pCaps) return D3DERR_INVALIDCALL;
    FillCaps(*pCaps);
    pCaps->DeviceType = m_Creation.DeviceType;
    return D3D_OK;
}

HRESULT Device::GetDisplayMode(D3DDISPLAYMODE* pMode) {
    if (!pMode) return D3DERR_INVALIDCALL;
    *pMode = CurrentDisplayMode();
    return D3D_OK;
}

HRESULT Device::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) {
    if (!pParameters) return D3DERR_INVALIDCALL;
    *pParameters = m_Creation;
    return D3D_OK;
}

// Only windowed chains are made. A test refusal registered for additional chains makes this fail
// with out of video memory before anything is built.
HRESULT Device::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                          IDirect3DSwapChain8** pSwapChain) {
    if (!pSwapChain) return D3DERR_INVALIDCALL;
    *pSwapChain = nullptr;
    if (!pPresentationParameters || !pPresentationParameters->Windowed) return D3DERR_INVALIDCALL;
    if (Refused(D3D8Refusal::AdditionalSwapChain)) return D3DERR_OUTOFVIDEOMEMORY;
    SwapChain* chain = nullptr;
    const HRESULT hr = MakeSwapChain(*pPresentationParameters, &chain);
    if (FAILED(hr)) return hr;
    *pSwapChain = chain;
    return D3D_OK;
}

// Reset is always refused, so the presentation parameters given at creation stay for the device's
// life.
HRESULT Device::Reset(D3DPRESENT_PARAMETERS*) { return D3DERR_INVALIDCALL; }

HRESULT Device::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                        const RGNDATA* pDirtyRegion) {
    if (!m_ImplicitChain) return D3DERR_INVALIDCALL;
    return m_ImplicitChain->Present(pSourceRect, pDestRect, hDestWindowOverride, pDirtyRegion);
}

HRESULT Device::GetBackBuffer(UINT BackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface8** ppBackBuffer) {
    if (!m_ImplicitChain) return D3DERR_INVALIDCALL;
    return m_ImplicitChain->GetBackBuffer(BackBuffer, Type, ppBackBuffer);
}

// Any failure of Texture::Create is reported as an invalid call.
HRESULT Device::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                              IDirect3DTexture8** ppTexture) {
    if (!ppTexture) return D3DERR_INVALIDCALL;
    *ppTexture = nullptr;
    Texture* texture = Texture::Create(this, Width, Height, Levels, Usage, Format, Pool);
    if (!texture) return D3DERR_INVALIDCALL;
    *ppTexture = texture;
    return D3D_OK;
}

// An empty length or a pool past system memory is refused. The FVF code is stored as given,
// without parsing.
HRESULT Device::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                   IDirect3DVertexBuffer8** ppVertexBuffer) {
    if (!ppVertexBuffer) return D3DERR_INVALIDCALL;
    *ppVertexBuffer = nullptr;
    if (Length == 0 || Pool > D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
    D3DVERTEXBUFFER_DESC desc{D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, Usage, Pool, Length, FVF};
    *ppVertexBuffer = new VertexBuffer(this, desc);
    return D3D_OK;
}

HRESULT Device::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                  IDirect3DIndexBuffer8** ppIndexBuffer) {
    if (!ppIndexBuffer) return D3DERR_INVALIDCALL;
    *ppIndexBuffer = nullptr;
    if (Length == 0 || Pool > D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
    if (Format != D3DFMT_INDEX16 && Format != D3DFMT_INDEX32) return D3DERR_INVALIDCALL;
    D3DINDEXBUFFER_DESC desc{Format, D3DRTYPE_INDEXBUFFER, Usage, Pool, Length};
    *ppIndexBuffer = new IndexBuffer(this, desc);
    return D3D_OK;
}

// The lockable flag is ignored, and any failure to build the surface is reported as an invalid
// call.
HRESULT Device::CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                   BOOL, IDirect3DSurface8** ppSurface) {
    if (!ppSurface) return D3DERR_INVALIDCALL;
    *ppSurface = nullptr;
    if (!IsColorFormat(Format) || MultiSample != D3DMULTISAMPLE_NONE) return D3DERR_INVALIDCALL;
    Surface* surface = Surface::Create(this, Format, Width, Height);
    if (!surface) return D3DERR_INVALIDCALL;
    *ppSurface = surface;
    return D3D_OK;
}

HRESULT Device::CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                          IDirect3DSurface8** ppSurface) {
    if (!ppSurface) return D3DERR_INVALIDCALL;
    *ppSurface = nullptr;
    if (!IsDepthFormat(Format) || MultiSample != D3DMULTISAMPLE_NONE) return D3DERR_INVALIDCALL;
    Surface* surface = Surface::Create(this, Format, Width, Height);
    if (!surface) return D3DERR_INVALIDCALL;
    *ppSurface = surface;
    return D3D_OK;
}

// Shares the render-target path, so image surfaces too must use a colour format.
HRESULT Device::CreateImageSurface(UINT Width, UINT Height, D3DFORMAT Format, IDirect3DSurface8** ppSurface) {
    return CreateRenderTarget(Width, Height, Format, D3DMULTISAMPLE_NONE, TRUE, ppSurface);
}

// A colour target must be a non-depth surface of this layer and a depth surface must be a depth
// surface. A pointer of another type is refused before any state changes. Whenever a target
// remains, the viewport goes back to cover all of it.
HRESULT Device::SetRenderTarget(IDirect3DSurface8* pRenderTarget, IDirect3DSurface8* pNewZStencil) {
    Surface* color = Adopt<Surface>(pRenderTarget);
    Surface* depth = Adopt<Surface>(pNewZStencil);
    if ((pRenderTarget && (!color || color->IsDepth())) || (pNewZStencil && (!depth || !depth->IsDepth())))
        return D3DERR_INVALIDCALL;
    // No new colour target keeps the current one; no depth surface draws
    // without depth.
    if (color) Assign(m_RenderTarget, color);
    Assign(m_DepthStencil, depth);
    m_TargetsDirty = true;
    if (m_RenderTarget) {
        m_Viewport = D3DVIEWPORT8{0, 0, static_cast<DWORD>(m_RenderTarget->Width()),
                                 static_cast<DWORD>(m_RenderTarget->Height()), 0.0f, 1.0f};
    }
    m_FixedStateDirty = m_UniformsDirty = true;
    return D3D_OK;
}

// The out pointer is written even when there is no target. NOTFOUND then comes without an AddRef.
HRESULT Device::GetRenderTarget(IDirect3DSurface8** ppRenderTarget) {
    if (!ppRenderTarget) return D3DERR_INVALIDCALL;
    *ppRenderTarget = m_RenderTarget;
    if (!m_RenderTarget) return D3DERR_NOTFOUND;
    m_RenderTarget->AddRef();
    return D3D_OK;
}

HRESULT Device::GetDepthStencilSurface(IDirect3DSurface8** ppZStencilSurface) {
    if (!ppZStencilSurface) return D3DERR_INVALIDCALL;
    *ppZStencilSurface = m_DepthStencil;
    if (!m_DepthStencil) return D3DERR_NOTFOUND;
    m_DepthStencil->AddRef();
    return D3D_OK;
}

// Scenes have no effect: drawing does not depend on being inside one.
HRESULT Device::BeginScene() { return D3D_OK; }

HRESULT Device::EndScene() { return D3D_OK; }

// Any state value is accepted and kept in the map. Only the uniforms are marked dirty.
HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) {
    if (!pMatrix) return D3DERR_INVALIDCALL;
    m_Transforms[State] = *pMatrix;
    m_UniformsDirty = true;
    return D3D_OK;
}

// A transform never set reads as identity.
HRESULT Device::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) {
    if (!pMatrix) return D3DERR_INVALIDCALL;
    auto found = m_Transforms.find(State);
    *pMatrix = found != m_Transforms.end() ? found->second : IdentityMatrix();
    return D3D_OK;
}

// The given matrix is the left operand and the current transform the right one.
HRESULT Device::MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) {
    if (!pMatrix) return D3DERR_INVALIDCALL;
    D3DMATRIX current;
    GetTransform(State, &current);
    m_Transforms[State] = MultiplyMatrices(*pMatrix, current);
    m_UniformsDirty = true;
    return D3D_OK;
}

// A render target must be bound, and the rectangle must fit inside it. On a 640 x 480 target, X
// 600 with Width 64 reaches 664 and is refused. MinZ below 0 or MaxZ above 1 is refused too.
HRESULT Device::SetViewport(const D3DVIEWPORT8* pViewport) {
    if (!pViewport || !m_RenderTarget) return D3DERR_INVALIDCALL;
    const D3DVIEWPORT8& v = *pViewport;
    if (v.Width == 0 || v.Height == 0 || v.X + v.Width > static_cast<DWORD>(m_RenderTarget->Width()) ||
        v.Y + v.Height > static_cast<DWORD>(m_RenderTarget->Height()) || v.MinZ < 0.0f || v.MaxZ > 1.0f)
        return D3DERR_INVALIDCALL;
    m_Viewport = v;
    m_FixedStateDirty = m_UniformsDirty = true;
    return D3D_OK;
}

HRESULT Device::GetViewport(D3DVIEWPORT8* pViewport) {
    if (!pViewport) return D3DERR_INVALIDCALL;
    *pViewport = m_Viewport;
    return D3D_OK;
}

HRESULT Device::SetMaterial(const D3DMATERIAL8* pMaterial) {
    if (!pMaterial) return D3DERR_INVALIDCALL;
    m_Material = *pMaterial;
    m_UniformsDirty = true;
    return D3D_OK;
}

HRESULT Device::GetMaterial(D3DMATERIAL8* pMaterial) {
    if (!pMaterial) return D3DERR_INVALIDCALL;
    *pMaterial = m_Material;
    return D3D_OK;
}

// Any index is accepted. Setting a light keeps the enabled flag of a slot that already exists.
HRESULT Device::SetLight(DWORD Index, const D3DLIGHT8* pLight) {
    if (!pLight || !ValidLightType(pLight->Type)) return D3DERR_INVALIDCALL;
    m_Lights[Index].light = *pLight;
    m_UniformsDirty = true;
    return D3D_OK;
}

// Fails for an index that was never set or enabled.
HRESULT Device::GetLight(DWORD Index, D3DLIGHT8* pLight) {
    auto found = m_Lights.find(Index);
    if (!pLight || found == m_Lights.end()) return D3DERR_INVALIDCALL;
    *pLight = found->second.light;
    return D3D_OK;
}

HRESULT Device::LightEnable(DWORD Index, BOOL Enable) {
    auto found = m_Lights.find(Index);
    if (found == m_Lights.end()) {
        // Enabling a light never set gives the default white light shining
        // along +z.
        LightSlot slot;
        slot.light.Type = D3DLIGHT_DIRECTIONAL;
        slot.light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
        slot.light.Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
        found = m_Lights.emplace(Index, slot).first;
    }
    found->second.enabled = Enable != FALSE;
    m_UniformsDirty = true;
    return D3D_OK;
}

// Fails for an index that was never set or enabled.
HRESULT Device::GetLightEnable(DWORD Index, BOOL* pEnable) {
    auto found = m_Lights.find(Index);
    if (!pEnable || found == m_Lights.end()) return D3DERR_INVALIDCALL;
    *pEnable = found->second.enabled ? TRUE : FALSE;
    return D3D_OK;
}

// Only the index is checked against the table size. Any value is stored.
HRESULT Device::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
    if (State >= m_RenderStates.size()) return D3DERR_INVALIDCALL;
    m_RenderStates[State] = Value;
    m_FixedStateDirty = m_UniformsDirty = true;
    return D3D_OK;
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) {
    if (!pValue || State >= m_RenderStates.size()) return D3DERR_INVALIDCALL;
    *pValue = m_RenderStates[State];
    return D3D_OK;
}

// An empty stage returns null with D3D_OK.
HRESULT Device::GetTexture(DWORD Stage, IDirect3DBaseTexture8** ppTexture) {
    if (!ppTexture || Stage >= kStages) return D3DERR_INVALIDCALL;
    Texture* texture = m_Textures[Stage];
    if (texture) texture->AddRef();
    *ppTexture = texture;
    return D3D_OK;
}

// Only this layer's Texture type is accepted, and null unbinds the stage.
HRESULT Device::SetTexture(DWORD Stage, IDirect3DBaseTexture8* pTexture) {
    if (Stage >= kStages) return D3DERR_INVALIDCALL;
    Texture* texture = Adopt<Texture>(pTexture);
    if (pTexture && !texture) return D3DERR_INVALIDCALL;
    Assign(m_Textures[Stage], texture);
    return D3D_OK;
}

HRESULT Device::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) {
    if (!pValue || Stage >= kStages || Type >= kStageStates) return D3DERR_INVALIDCALL;
    *pValue = m_StageStates[Stage][Type];
    return D3D_OK;
}

// Only the sampler is marked dirty by a stage state change.
HRESULT Device::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
    if (Stage >= kStages || Type >= kStageStates) return D3DERR_INVALIDCALL;
    m_StageStates[Stage][Type] = Value;
    m_SamplerDirty = true;
    return D3D_OK;
}

// The handle is stored as given.
HRESULT Device::SetVertexShader(DWORD Handle) {
    m_VertexShader = Handle;
    return D3D_OK;
}

HRESULT Device::GetVertexShader(DWORD* pHandle) {
    if (!pHandle) return D3DERR_INVALIDCALL;
    *pHandle = m_VertexShader;
    return D3D_OK;
}

// Only stream 0 exists. Null unbinds it, and the stride is stored unchecked.
HRESULT Device::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8* pStreamData, UINT Stride) {
    if (StreamNumber != 0) return D3DERR_INVALIDCALL;
    VertexBuffer* buffer = Adopt<VertexBuffer>(pStreamData);
    if (pStreamData && !buffer) return D3DERR_INVALIDCALL;
    Assign(m_Stream, buffer);
    m_StreamStride = Stride;
    return D3D_OK;
}

HRESULT Device::GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8** ppStreamData, UINT* pStride) {
    if (StreamNumber != 0 || !ppStreamData || !pStride) return D3DERR_INVALIDCALL;
    if (m_Stream) m_Stream->AddRef();
    *ppStreamData = m_Stream;
    *pStride = m_StreamStride;
    return D3D_OK;
}

// Null unbinds the indices. The base vertex index is kept even then.
HRESULT Device::SetIndices(IDirect3DIndexBuffer8* pIndexData, UINT BaseVertexIndex) {
    IndexBuffer* buffer = Adopt<IndexBuffer>(pIndexData);
    if (pIndexData && !buffer) return D3DERR_INVALIDCALL;
    Assign(m_Indices, buffer);
    m_BaseVertexIndex = BaseVertexIndex;
    return D3D_OK;
}

HRESULT Device::GetIndices(IDirect3DIndexBuffer8** ppIndexData, UINT* pBaseVertexIndex) {
    if (!ppIndexData || !pBaseVertexIndex) return D3DERR_INVALIDCALL;
    if (m_Indices) m_Indices->AddRef();
    *ppIndexData = m_Indices;
    *pBaseVertexIndex = m_BaseVertexIndex;
    return D3D_OK;
}

}  // namespace orbel::d3d8
