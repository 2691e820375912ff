/*
 * Turns a ViewBlock into its fixed-size file form and back: BlockWriter and BlockReader walk a
 * byte array from offset 0, storing each 32-bit value low byte first and floats by their bit
 * pattern. Encode and Decode must visit the fields in the same order, since nothing in the bytes
 * marks where a field begins; ReadViewBlock adds the checks a file read needs.
 */
#include "model/ViewBlock.h"

#include "model/SelectionMode.h"
#include "model/ViewKinds.h"

#include <framework/Archive.h>

#include <bit>
#include <cstdint>

namespace {

class BlockWriter {
public:
    explicit BlockWriter(ViewBlockBytes& bytes) : m_Bytes(bytes) {}
    // Low byte first: 0x01020304 is stored as 04 03 02 01.
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) m_Bytes[m_Pos++] = static_cast<BYTE>(v >> (8 * i));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void Flag(bool v) { m_Bytes[m_Pos++] = v ? 1 : 0; }
    void Vec(const D3DXVECTOR3& v)
    {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }

private:
    ViewBlockBytes& m_Bytes;
    std::size_t m_Pos = 0;
};

class BlockReader {
public:
    explicit BlockReader(const ViewBlockBytes& bytes) : m_Bytes(bytes) {}
    std::uint32_t U32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{m_Bytes[m_Pos++]} << (8 * i);
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // Turns the stored bits straight back into a float, so every value reads back with exactly the
    // bits it was written with.
    float F32() { return std::bit_cast<float>(U32()); }
    bool Flag() { return m_Bytes[m_Pos++] != 0; }
    D3DXVECTOR3 Vec()
    {
        float x = F32();
        float y = F32();
        float z = F32();
        return D3DXVECTOR3(x, y, z);
    }

private:
    const ViewBlockBytes& m_Bytes;
    std::size_t m_Pos = 0;
};

}  // namespace

ViewBlockBytes EncodeViewBlock(const ViewBlock& block)
{
    // The calls below fill exactly 58 bytes: kind 4, zoom 4, field of view 4, grid 1, fill mode 4,
    // overlay 1, three vectors 36, selection mode 4; the writer checks no bounds, so a new field
    // needs a larger kViewBlockSize.
    ViewBlockBytes bytes{};
    BlockWriter out(bytes);
    out.I32(block.kind);
    out.F32(block.zoom);
    out.F32(block.fieldOfView);
    out.Flag(block.grid);
    out.I32(block.fillMode);
    out.Flag(block.wireOverlay);
    out.Vec(block.up);
    out.Vec(block.eye);
    out.Vec(block.target);
    out.I32(block.selectionMode);
    return bytes;
}

ViewBlock DecodeViewBlock(const ViewBlockBytes& bytes)
{
    BlockReader in(bytes);
    ViewBlock block;
    block.kind = in.I32();
    block.zoom = in.F32();
    block.fieldOfView = in.F32();
    block.grid = in.Flag();
    block.fillMode = in.I32();
    block.wireOverlay = in.Flag();
    block.up = in.Vec();
    block.eye = in.Vec();
    block.target = in.Vec();
    block.selectionMode = in.I32();
    return block;
}

bool IsReadableViewBlock(const ViewBlock& block)
{
    // Only kind, fill mode and selection mode are checked; zoom, field of view and the three
    // vectors pass whatever they hold.
    return IsValidViewKind(block.kind) && block.fillMode >= static_cast<INT>(D3DFILL_POINT) &&
        block.fillMode <= static_cast<INT>(D3DFILL_SOLID) && block.selectionMode >= SelectObjects &&
        block.selectionMode <= SelectLines;
}

void WriteViewBlock(CArchive& ar, const ViewBlock& block)
{
    const ViewBlockBytes bytes = EncodeViewBlock(block);
    ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

ViewBlock ReadViewBlock(CArchive& ar)
{
    ViewBlockBytes bytes{};
    // A file that ends inside the block yields fewer than 58 bytes and raises endOfFile before any
    // field is decoded.
    if (ar.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const ViewBlock block = DecodeViewBlock(bytes);
    if (!IsReadableViewBlock(block))
        AfxThrowArchiveException(CArchiveException::badIndex);
    return block;
}
