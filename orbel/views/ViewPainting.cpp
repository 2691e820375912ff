/*
 * Paints a view. The scene is rendered through an additional swap chain presented to this window,
 * and a fresh depth surface is created for each paint. GDI then draws the title and the axis triad
 * on top. Only the focused view also gets the rubber band and a frame.
 */
#include "orbel/views/AxisTriad.h"
#include "orbel/views/CameraMatrices.h"
#include "orbel/views/MyOrbelView.h"
#include "orbel/views/PaintTargets.h"

#include "model/MyOrbelDoc.h"

#include <cstdlib>

namespace {

constexpr D3DCOLOR kBackgroundColour = 0xFFBEBEBE;
constexpr COLORREF kFocusedTitleColour = RGB(255, 0, 0);
constexpr COLORREF kTitleColour = RGB(240, 240, 240);
constexpr COLORREF kRubberBandColour = RGB(225, 225, 225);
constexpr COLORREF kFocusFrameColour = RGB(255, 0, 0);

}  // namespace

bool CMyOrbelView::ClientSize(int* width, int* height) const
{
    CRect client;
    GetClientRect(&client);
    *width = client.Width();
    *height = client.Height();
    // False for a zero-width or zero-height client, such as a collapsed pane.
    return *width > 0 && *height > 0;
}

void CMyOrbelView::OnDraw(CDC* pDC)
{
    CMyOrbelDoc* document = GetDocument();
    // Without a device nothing is painted, not even the title.
    if (!document || !document->m_pDevice) return;
    IDirect3DDevice8* device = document->m_pDevice;

    int w = 0;
    int h = 0;
    // A collapsed pane has nothing to render into; it keeps the matrices of
    // its last paint so that picking never sees a division by zero.
    if (ClientSize(&w, &h)) {
        ComputeCameraMatrices(GetCamera(), IsPerspectiveKind(m_Kind), w, h, &m_ViewMatrix, &m_ProjectionMatrix);
        device->SetTransform(D3DTS_VIEW, &m_ViewMatrix);
        device->SetTransform(D3DTS_PROJECTION, &m_ProjectionMatrix);

        D3DPRESENT_PARAMETERS parameters = MakeViewSwapChainParameters(device, 0, 0, m_hWnd, D3DFMT_D32);
        Direct3DHandle<IDirect3DSwapChain8> swapChain;
        // If the swap chain cannot be created, the 3D image is skipped but the GDI overlay below
        // is still drawn.
        if (SUCCEEDED(device->CreateAdditionalSwapChain(&parameters, swapChain.Receive())) && swapChain) {
            Direct3DHandle<IDirect3DSurface8> backBuffer;
            Direct3DHandle<IDirect3DSurface8> depth;
            swapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, backBuffer.Receive());
            // The depth surface matches the client size, so it always fits the back buffer it is
            // paired with.
            device->CreateDepthStencilSurface(static_cast<UINT>(w), static_cast<UINT>(h), D3DFMT_D16,
                                              D3DMULTISAMPLE_NONE, depth.Receive());
            device->SetRenderTarget(backBuffer, depth);

            // Target and depth are cleared before BeginScene; depth is reset to 1.0, the far
            // plane.
            device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackgroundColour, 1.0f, 0);
            device->BeginScene();
            DrawGrid(device);
            // The state setup and teardown bracket only the scene, so the grid is drawn under the
            // states in force before it.
            BeginSceneStates(device, m_CullMode);
            DrawScene(device);
            EndSceneStates(device);
            device->EndScene();
            swapChain->Present(nullptr, nullptr, nullptr, nullptr);
        }
    }

    if (!pDC) return;
    pDC->SetBkMode(TRANSPARENT);
    bool focused = HasKeyboardFocus();
    pDC->SetTextColor(focused ? kFocusedTitleColour : kTitleColour);
    pDC->TextOut(5, 5, m_Title);
    DrawAxisTriad(pDC, device);
    // An unfocused view stops after the title and the triad.
    if (!HasKeyboardFocus()) return;

    // This uses the same more-than-2-pixel test as the band check in OnLButtonUp, so a band is
    // drawn only when releasing the button would select with it.
    if (m_bRubberBand && std::abs(m_LastPoint.x - m_DownPoint.x) > 2 && std::abs(m_LastPoint.y - m_DownPoint.y) > 2) {
        CPen pen(PS_SOLID, 2, kRubberBandColour);
        CPen* previous = pDC->SelectObject(&pen);
        pDC->MoveTo(m_DownPoint.x, m_DownPoint.y);
        // The band runs from the press corner through the two mixed corners to the last captured
        // point, and back.
        pDC->LineTo(m_LastPoint.x, m_DownPoint.y);
        pDC->LineTo(m_LastPoint.x, m_LastPoint.y);
        pDC->LineTo(m_DownPoint.x, m_LastPoint.y);
        pDC->LineTo(m_DownPoint.x, m_DownPoint.y);
        pDC->SelectObject(previous);
    }
    CPen framePen(PS_SOLID, 2, kFocusFrameColour);
    CPen* previous = pDC->SelectObject(&framePen);
    pDC->MoveTo(0, 0);
    // The frame runs along the last pixel row and column, w - 1 and h - 1, which stay inside the
    // client area.
    pDC->LineTo(w - 1, 0);
    pDC->LineTo(w - 1, h - 1);
    pDC->LineTo(0, h - 1);
    pDC->LineTo(0, 0);
    pDC->SelectObject(previous);
}

void CMyOrbelView::DrawAxisTriad(CDC* pDC, IDirect3DDevice8* device)
{
    if (!pDC || !device) return;
    int w = 0;
    int h = 0;
    // The size result is ignored here; LayoutAxisTriad receives whatever width and height were
    // read.
    ClientSize(&w, &h);
    D3DXMATRIX view;
    D3DXMATRIX projection;
    // The matrices are read back from the device, so they are the ones OnDraw set when its client
    // size was valid.
    device->GetTransform(D3DTS_VIEW, &view);
    device->GetTransform(D3DTS_PROJECTION, &projection);
    AxisTriadLayout layout = LayoutAxisTriad(w, h, view, projection);
    for (const AxisTriadAxis& axis : layout.axes) {
        CPen pen(PS_SOLID, 2, axis.colour);
        CPen* previous = pDC->SelectObject(&pen);
        pDC->MoveTo(layout.origin.x, layout.origin.y);
        pDC->LineTo(axis.lineEnd.x, axis.lineEnd.y);
        pDC->SelectObject(previous);
    }
    // Lines are always drawn, but the axis labels only when the layout asks for them.
    if (!layout.labels) return;
    for (const AxisTriadAxis& axis : layout.axes) {
        pDC->SetTextColor(axis.colour);
        pDC->TextOut(axis.label.x, axis.label.y, axis.text);
    }
}
