/*
 * Builds the present parameters for a view's extra swap chain, and sets and clears the render
 * states a scene is drawn with. BeginSceneStates sets the cull mode and then calls
 * LeaveOutClearTexels for the alpha test. EndSceneStates undoes only the alpha test and leaves the
 * cull mode as it was set.
 */
#include "orbel/views/PaintTargets.h"

#include <cstring>

D3DPRESENT_PARAMETERS MakeViewSwapChainParameters(IDirect3DDevice8* device, UINT width, UINT height, HWND window,
                                                  D3DFORMAT depthFormat)
{
    D3DDISPLAYMODE mode{};
    device->GetDisplayMode(&mode);
    D3DPRESENT_PARAMETERS parameters;
    // Zeroing first leaves every field not set below at 0, such as the refresh rate and
    // presentation interval.
    std::memset(&parameters, 0, sizeof parameters);
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = mode.Format;
    parameters.BackBufferCount = 0;
    parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = window;
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = depthFormat;
    return parameters;
}

void BeginSceneStates(IDirect3DDevice8* device, int cullMode)
{
    device->SetRenderState(D3DRS_CULLMODE, static_cast<DWORD>(cullMode));
    LeaveOutClearTexels(device);
}

void LeaveOutClearTexels(IDirect3DDevice8* device)
{
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, 0xFF000000);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
}

void EndSceneStates(IDirect3DDevice8* device)
{
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
}
