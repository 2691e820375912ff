// A device for loading textures, a scratch folder, and builders for small
// BMP and TGA files.
#pragma once

#include "harness/d3d8/Presentation.h"
#include "support/ScratchFolder.h"

#include <d3d8/D3D8.h>
#include <d3dx8/D3DX8.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace orbel::test {

// Appends the low byte first, then the next, so 0x1234 becomes 0x34 0x12, the little-endian order
// that BMP headers use; bits above 16 are dropped.
inline void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
// Writes the low 16 bits and then the high 16 bits, giving four little-endian bytes.
inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFFu);
    Put16(b, v >> 16);
}

// A BMP with an info header; `palette` as 0x00RRGGBB, `rows` already in file
// order and padded.
inline Bytes MakeBmp(int width, int height, int bpp, std::uint32_t compression,
                     const std::vector<std::uint32_t>& palette, const Bytes& rows) {
    Bytes b{'B', 'M'};
    // Pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
    // palette entry, so a four-colour palette gives 14 + 40 + 16 = 70.
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size()) * 4;
    // The file-size field is that offset plus the pixel bytes; the zero after it fills both
    // reserved 16-bit fields.
    Put32(b, offset + static_cast<std::uint32_t>(rows.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, static_cast<std::uint32_t>(bpp));
    Put32(b, compression);
    // The image-size field is whatever `rows` holds, so RLE data is counted as given and not as
    // width times height.
    Put32(b, static_cast<std::uint32_t>(rows.size()));
    Put32(b, 2835);
    Put32(b, 2835);
    // The colours-used field counts every entry passed in `palette`, including masks that a caller
    // places there.
    Put32(b, static_cast<std::uint32_t>(palette.size()));
    Put32(b, 0);
    for (std::uint32_t c : palette) Put32(b, c);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// A true-colour TGA; `pixels` as B, G, R(, A) bytes in file order.
inline Bytes MakeTga(int width, int height, int bpp, bool rle, bool topOrigin, const Bytes& pixels) {
    // An 18-byte header that starts as zeros, so the ID length, the colour-map fields and the x/y
    // origin all stay zero.
    Bytes b(18, 0);
    // Image type 10 is run-length true colour and 2 is uncompressed true colour.
    b[2] = rle ? 10 : 2;
    b[12] = static_cast<unsigned char>(width);
    b[13] = static_cast<unsigned char>(width >> 8);
    b[14] = static_cast<unsigned char>(height);
    b[15] = static_cast<unsigned char>(height >> 8);
    b[16] = static_cast<unsigned char>(bpp);
    // Descriptor byte: the low bits declare 8 alpha bits for 32 bpp, and 0x20 puts row 0 at the
    // top.
    b[17] = static_cast<unsigned char>((bpp == 32 ? 8 : 0) | (topOrigin ? 0x20 : 0));
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

class ImageTest : public ::testing::Test {
protected:
    // Skips the test when Direct3DCreate8 returns null; the window handle 1 is only a non-null
    // placeholder handed to CreateDevice.
    void SetUp() override {
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        if (!d3d) GTEST_SKIP() << "no OpenGL device";
        D3DPRESENT_PARAMETERS pp = DevicePresentation();
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, reinterpret_cast<HWND>(1),
                                    D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device),
                  D3D_OK);
    }
    // Each pointer is checked because SetUp may have skipped or failed before either object was
    // made; the device is released before the object that created it.
    void TearDown() override {
        if (device) device->Release();
        if (d3d) d3d->Release();
    }

    // Writes the bytes into the scratch folder; returns the program path
    // with a backslash separator.
    std::string Write(const std::string& name, const Bytes& bytes) {
        // The bytes are written through the host path with '/', while the returned path uses '\\'
        // so that loads exercise backslash paths.
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return folder + "\\" + name;
    }

    // Texels of a loaded texture as 0xAARRGGBB, rows top first; empty when
    // loading failed.
    std::vector<std::uint32_t> Load(const std::string& path, UINT* width = nullptr, UINT* height = nullptr,
                                    D3DFORMAT* format = nullptr) {
        IDirect3DTexture8* texture = nullptr;
        // A failed load must leave the out-pointer null; callers read the empty vector as the
        // failure.
        if (FAILED(D3DXCreateTextureFromFileA(device, path.c_str(), &texture))) {
            EXPECT_EQ(texture, nullptr);
            return {};
        }
        D3DSURFACE_DESC desc{};
        texture->GetLevelDesc(0, &desc);
        if (width) *width = desc.Width;
        if (height) *height = desc.Height;
        if (format) *format = desc.Format;
        // The copy assumes 4 bytes per texel and goes row by row, because Pitch may be wider than
        // Width * 4.
        std::vector<std::uint32_t> texels(static_cast<std::size_t>(desc.Width) * desc.Height);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        for (UINT y = 0; y < desc.Height; ++y)
            std::memcpy(&texels[y * desc.Width], static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, desc.Width * 4);
        texture->UnlockRect(0);
        texture->Release();
        return texels;
    }

    // Declared before `folder`, because members initialise in declaration order and `folder` is
    // read from `scratch`.
    ScratchFolder scratch{"orbel-image-"};
    const std::string folder = scratch.Path().string();
    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
};

}  // namespace orbel::test
