/*
 * Draws the view's scene into an off-screen swap chain of a chosen size and saves its back buffer
 * as a BMP file. The camera matrices come from the window's client size, so the image keeps the
 * window's aspect ratio whatever its own size. Each failure returns false with a short reason.
 */
#include "orbel/views/CameraMatrices.h"
#include "orbel/views/MyOrbelView.h"
#include "orbel/views/PaintTargets.h"

#include "model/MyOrbelDoc.h"

namespace {

// Opaque white in the ARGB layout of D3DCOLOR; the image is cleared to it before drawing.
constexpr D3DCOLOR kImageBackground = 0xFFFFFFFF;

}  // namespace

bool CMyOrbelView::RenderToFile(CString fileName, int width, int height, CString* failure)
{
    // Writes the reason only when the caller passed somewhere to put it, and always yields false,
    // so each check below can end with return fail(...).
    auto fail = [failure](const CString& why) {
        if (failure) *failure = why;
        return false;
    };
    // A size of 0 would make the swap chain take the window's size instead;
    // negative sizes would wrap to huge unsigned ones.
    if (width <= 0 || height <= 0) return fail("the width and height must be at least 1");
    if (fileName.IsEmpty()) return fail("no file name was given");
    CMyOrbelDoc* document = GetDocument();
    if (!document || !document->m_pDevice) return fail("there is no Direct3D device to draw with");
    IDirect3DDevice8* device = document->m_pDevice;

    // The picture is the view's own: its window, not the image, gives the
    // aspect ratio. A collapsed pane keeps the matrices of its last paint.
    int clientWidth = 0;
    int clientHeight = 0;
    if (ClientSize(&clientWidth, &clientHeight))
        ComputeCameraMatrices(GetCamera(), IsPerspectiveKind(m_Kind), clientWidth, clientHeight, &m_ViewMatrix,
                              &m_ProjectionMatrix);
    // Set in both cases, so drawing uses m_ViewMatrix and m_ProjectionMatrix whether or not they
    // were just recomputed.
    device->SetTransform(D3DTS_VIEW, &m_ViewMatrix);
    device->SetTransform(D3DTS_PROJECTION, &m_ProjectionMatrix);

    // Sized to the image rather than the window; D3DFMT_D16 matches the depth surface created
    // below.
    D3DPRESENT_PARAMETERS parameters = MakeViewSwapChainParameters(
        device, static_cast<UINT>(width), static_cast<UINT>(height), nullptr, D3DFMT_D16);
    Direct3DHandle<IDirect3DSwapChain8> swapChain;
    if (FAILED(device->CreateAdditionalSwapChain(&parameters, swapChain.Receive())) || !swapChain)
        return fail("the view cannot be drawn at that size");
    Direct3DHandle<IDirect3DSurface8> backBuffer;
    if (FAILED(swapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, backBuffer.Receive())) || !backBuffer)
        return fail("the view cannot be drawn at that size");
    Direct3DHandle<IDirect3DSurface8> depth;
    device->CreateDepthStencilSurface(static_cast<UINT>(width), static_cast<UINT>(height), D3DFMT_D16,
                                      D3DMULTISAMPLE_NONE, depth.Receive());
    device->SetRenderTarget(backBuffer, depth);

    // Depth is cleared to 1.0, the far end of the range, so anything drawn lies in front of it.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kImageBackground, 1.0f, 0);
    device->BeginScene();
    BeginSceneStates(device, m_CullMode);
    DrawScene(device);
    EndSceneStates(device);
    device->EndScene();
    swapChain->Present(nullptr, nullptr, nullptr, nullptr);

    // Cleared first so that a nonzero GetLastError afterwards comes from the save; if it stays
    // ERROR_SUCCESS, the generic message is given instead.
    SetLastError(ERROR_SUCCESS);
    if (SUCCEEDED(D3DXSaveSurfaceToFileA(fileName, D3DXIFF_BMP, backBuffer, nullptr, nullptr))) return true;
    const DWORD error = GetLastError();
    return fail(error != ERROR_SUCCESS ? orbel::FailureCauseOfError(error) : CString("the image could not be saved"));
}
