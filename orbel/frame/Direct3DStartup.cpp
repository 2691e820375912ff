/*
 * Holds the separate Direct3D start-up steps the frame calls in turn: the depth and
 * vertex-processing choices, which also append their lines to the mode text, the starting render
 * states and light, and the two line buffers. The grid and axes vertices live in static arrays and
 * are copied once into device buffers; a failed creation or lock gives back an empty handle
 * instead of throwing.
 */
#include "orbel/frame/Direct3DStartup.h"

#include "orbel/views/LineVertex.h"

#include <cstring>

namespace {

constexpr D3DCOLOR kGridColour = 0xFF969696;
constexpr D3DCOLOR kAxisColour = 0xFF000000;

// One unit cell in the XZ plane as a closed strip of four lines.
const LineVertex kGridCell[5] = {
    {0, 0, 0, kGridColour},
    {1, 0, 0, kGridColour},
    {1, 0, 1, kGridColour},
    {0, 0, 1, kGridColour},
    {0, 0, 0, kGridColour},
};
// Unit lines along X and Z.
const LineVertex kAxisLines[4] = {
    {0, 0, 0, kAxisColour}, {1, 0, 0, kAxisColour}, {0, 0, 0, kAxisColour}, {0, 0, 1, kAxisColour}};

// The byte size is count times the vertex size, so count must match the array passed: the grid's 5
// vertices give 5 * sizeof(LineVertex) bytes.
Direct3DHandle<IDirect3DVertexBuffer8> MakeLineBuffer(IDirect3DDevice8* device, const LineVertex* vertices, UINT count)
{
    const UINT bytes = count * sizeof(LineVertex);
    Direct3DHandle<IDirect3DVertexBuffer8> buffer;
    if (FAILED(device->CreateVertexBuffer(bytes, 0, kLineVertexFormat, D3DPOOL_DEFAULT, buffer.Receive())) || !buffer)
        return {};
    BYTE* data = nullptr;
    // When the lock fails an empty handle is returned in place of the unfilled buffer, so callers
    // see one kind of failure.
    if (FAILED(buffer->Lock(0, bytes, &data, 0)))
        return {};
    std::memcpy(data, vertices, bytes);
    buffer->Unlock();
    return buffer;
}

// Render states take DWORDs; a float state such as point size must get its bit pattern, not a
// conversion, so 2.0f is not sent as the integer 2.
DWORD FloatBits(float value)
{
    DWORD bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

}  // namespace

BOOL DepthFormatAccepted(IDirect3D8* direct3D, UINT adapter, D3DFORMAT displayFormat, D3DFORMAT depthFormat)
{
    // Both checks use the HAL device and the display format as adapter and render-target format,
    // which matches the windowed back buffer ChoosePresentParameters sets up.
    if (FAILED(direct3D->CheckDeviceFormat(
            adapter, D3DDEVTYPE_HAL, displayFormat, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, depthFormat)))
        return FALSE;
    if (FAILED(direct3D->CheckDepthStencilMatch(adapter, D3DDEVTYPE_HAL, displayFormat, displayFormat, depthFormat)))
        return FALSE;
    return TRUE;
}

D3DPRESENT_PARAMETERS ChoosePresentParameters(
    IDirect3D8* direct3D, UINT adapter, D3DFORMAT displayFormat, CString& modeText)
{
    D3DPRESENT_PARAMETERS present{};
    present.Windowed = TRUE;
    present.SwapEffect = D3DSWAPEFFECT_DISCARD;
    present.BackBufferFormat = displayFormat;
    present.EnableAutoDepthStencil = TRUE;
    if (DepthFormatAccepted(direct3D, adapter, displayFormat, D3DFMT_D32)) {
        present.AutoDepthStencilFormat = D3DFMT_D32;
        modeText += "32-bit z-buffer \n";
    } else if (DepthFormatAccepted(direct3D, adapter, displayFormat, D3DFMT_D24S8)) {
        present.AutoDepthStencilFormat = D3DFMT_D24S8;
        modeText += "24-bit z-buffer and 8 bits stencil buffer\n";
    } else {
        present.AutoDepthStencilFormat = D3DFMT_D16;
        modeText += "16-bit z-buffer \n";
    }
    return present;
}

DWORD ChooseVertexProcessing(IDirect3D8* direct3D, UINT adapter, CString& modeText)
{
    D3DCAPS8 caps{};
    // caps starts zeroed, so if the query fills nothing, DevCaps stays 0 and software processing
    // is chosen.
    direct3D->GetDeviceCaps(adapter, D3DDEVTYPE_HAL, &caps);
    if (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
        modeText += "Hardware vertexprocessing";
        return D3DCREATE_HARDWARE_VERTEXPROCESSING;
    }
    modeText += "Software vertexprocessing";
    return D3DCREATE_SOFTWARE_VERTEXPROCESSING;
}

void SetStartRenderStates(IDirect3DDevice8* device)
{
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    device->SetRenderState(D3DRS_AMBIENT, 0xFF323232);
    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    device->SetRenderState(D3DRS_POINTSIZE, FloatBits(2.0f));
}

void SetStartLight(IDirect3DDevice8* device)
{
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Specular = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Ambient = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Direction = {-1.0f, -1.0f, 1.0f};
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
}

Direct3DHandle<IDirect3DVertexBuffer8> MakeGridBuffer(IDirect3DDevice8* device)
{
    // Five vertices drawn as a strip give the cell's four edges; the count must stay equal to
    // kGridCell's length.
    return MakeLineBuffer(device, kGridCell, 5);
}

Direct3DHandle<IDirect3DVertexBuffer8> MakeAxesBuffer(IDirect3DDevice8* device)
{
    // Four vertices form two separate segments from the origin.
    return MakeLineBuffer(device, kAxisLines, 4);
}
