// The steps of the program's Direct3D start-up (CMainFrame::InitDirect3D):
// choosing the depth buffer and the vertex processing, which also make the
// About box's mode text, the states and the light every view starts from,
// and the grid and axes line buffers every view draws from. Every step that
// can fail says so; none reports anything to the user.
#pragma once

#include "orbel/views/Direct3DHandle.h"

#include <d3d8/D3D8.h>
#include <framework/Core.h>

// The program uses the first adapter only.
inline constexpr UINT kProgramAdapter = 0;

// TRUE when the adapter takes depthFormat as a depth-stencil surface with
// the display format, and as its match.
BOOL DepthFormatAccepted(IDirect3D8* direct3D, UINT adapter, D3DFORMAT displayFormat, D3DFORMAT depthFormat);

// A windowed, discarding device with a back buffer in the display format
// and the deepest depth buffer the adapter accepts: D32, else D24S8, else
// D16 untested. The depth line of the mode text is appended to modeText.
D3DPRESENT_PARAMETERS ChoosePresentParameters(
    IDirect3D8* direct3D, UINT adapter, D3DFORMAT displayFormat, CString& modeText);

// Hardware vertex processing when the adapter transforms and lights, else
// software; its words are appended to modeText.
DWORD ChooseVertexProcessing(IDirect3D8* direct3D, UINT adapter, CString& modeText);

// No culling, depth test, solid Gouraud fill, dim ambient, specular, and
// two-pixel points; the views change some while they draw and restore them.
void SetStartRenderStates(IDirect3DDevice8* device);
// Light 0: white and directional, enabled; lighting on.
void SetStartLight(IDirect3DDevice8* device);

// One unit cell of the grid (a closed strip of four lines) and the unit
// axes along X and Z (two lines); empty when the buffer cannot be made or
// filled.
Direct3DHandle<IDirect3DVertexBuffer8> MakeGridBuffer(IDirect3DDevice8* device);
Direct3DHandle<IDirect3DVertexBuffer8> MakeAxesBuffer(IDirect3DDevice8* device);
