// A view's block of the scene file: 58 bytes, little-endian, packed. The
// document reads and writes one per view; the views check and apply the
// camera it carries.
#pragma once

#include <d3dx8/D3DX8.h>
#include <win32/Types.h>

class CArchive;

#include <array>
#include <cstddef>

inline constexpr std::size_t kViewBlockSize = 58;

struct ViewBlock {
    INT kind = 0;
    FLOAT zoom = 0.0f;
    FLOAT fieldOfView = 0.0f;
    bool grid = false;
    INT fillMode = 0;
    bool wireOverlay = false;
    D3DXVECTOR3 up{0, 0, 0};
    D3DXVECTOR3 eye{0, 0, 0};
    D3DXVECTOR3 target{0, 0, 0};
    INT selectionMode = 0;  // the frame's selection mode, the same in every block
};

using ViewBlockBytes = std::array<BYTE, kViewBlockSize>;

// Flags are written as 1 or 0; any non-zero flag byte reads as true.
ViewBlockBytes EncodeViewBlock(const ViewBlock& block);
ViewBlock DecodeViewBlock(const ViewBlockBytes& bytes);

// A block a file can be opened with: a kind in 1..8, a fill mode in 1..3
// and a selection mode in 0..3, whatever its camera.
bool IsReadableViewBlock(const ViewBlock& block);

void WriteViewBlock(CArchive& ar, const ViewBlock& block);
// The next view block of a scene file being read: a block that is cut
// short or not readable raises the framework's archive exception. Its
// camera is as the file has it.
ViewBlock ReadViewBlock(CArchive& ar);
