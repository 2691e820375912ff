/*
 * Merges the grid's unit cell and axis buffers into one vertex buffer of ready-placed line
 * segments. ReadVertices copies each source out, the cell is repeated over a 20 x 20 block and
 * each axis segment 20 times, and the result goes into a new write-only buffer the caller owns
 * through a Direct3DHandle.
 */
#include "orbel/views/GridLines.h"
#include "orbel/views/LineVertex.h"

#include <cstring>
#include <vector>

namespace {

bool ReadVertices(IDirect3DVertexBuffer8* buffer, UINT count, LineVertex* out)
{
    D3DVERTEXBUFFER_DESC description{};
    // A buffer smaller than the count asked for is refused, so the read-only lock and the copy
    // never run past its end.
    if (!buffer || FAILED(buffer->GetDesc(&description)) || description.Size < count * sizeof(LineVertex))
        return false;
    BYTE* data = nullptr;
    const UINT bytes = count * static_cast<UINT>(sizeof(LineVertex));
    if (FAILED(buffer->Lock(0, bytes, &data, D3DLOCK_READONLY)) || !data) return false;
    std::memcpy(out, data, bytes);
    buffer->Unlock();
    return true;
}

LineVertex Shifted(LineVertex v, float dx, float dz)
{
    v.x += dx;
    v.z += dz;
    return v;
}

}  // namespace

Direct3DHandle<IDirect3DVertexBuffer8> MakePlacedGridLines(IDirect3DDevice8* device, IDirect3DVertexBuffer8* cell,
                                                           IDirect3DVertexBuffer8* axes)
{
    LineVertex outline[5];
    LineVertex axisEnds[4];
    if (!device || !ReadVertices(cell, 5, outline) || !ReadVertices(axes, 4, axisEnds)) return {};

    // The same order as drawing cell by cell: rows of cells, then the axes'
    // segments in turn, so overlapping lines still end up the same way.
    std::vector<LineVertex> lines;
    lines.reserve(2 * kPlacedGridSegments);
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) {
            // Offsets run from -10 to 9 in x and z: cell (i, j) = (0, 0) sits at (-10, -10), and
            // (19, 19) at (9, 9).
            const float dx = static_cast<float>(j - 10);
            const float dz = static_cast<float>(i - 10);
            for (int k = 0; k < 4; ++k) {
                // Vertices k and k + 1 of the five-vertex strip make side k, so the strip becomes
                // four separate segments.
                lines.push_back(Shifted(outline[k], dx, dz));
                lines.push_back(Shifted(outline[k + 1], dx, dz));
            }
        }
    }
    for (int k = 0; k < 20; ++k) {
        const float s = static_cast<float>(k - 10);
        // The first axis segment is repeated along x and the second along z, each at the same 20
        // offsets.
        lines.push_back(Shifted(axisEnds[0], s, 0.0f));
        lines.push_back(Shifted(axisEnds[1], s, 0.0f));
        lines.push_back(Shifted(axisEnds[2], 0.0f, s));
        lines.push_back(Shifted(axisEnds[3], 0.0f, s));
    }

    // 20 * 20 * 8 cell vertices plus 20 * 4 axis vertices gives 3280, matching the reservation.
    const UINT bytes = static_cast<UINT>(lines.size() * sizeof(LineVertex));
    Direct3DHandle<IDirect3DVertexBuffer8> placed;
    if (FAILED(device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, kLineVertexFormat, D3DPOOL_DEFAULT,
                                          placed.Receive())) ||
        !placed)
        return {};
    BYTE* data = nullptr;
    if (FAILED(placed->Lock(0, bytes, &data, 0)) || !data) return {};
    std::memcpy(data, lines.data(), bytes);
    placed->Unlock();
    return placed;
}
