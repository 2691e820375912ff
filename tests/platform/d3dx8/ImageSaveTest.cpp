/*
 * Tests of D3DXSaveSurfaceToFileA on the back buffer of an additional swap chain.
 * PaintedBackBuffer creates the chain, makes its back buffer the render target and paints it with
 * three rectangle clears. The tests save that surface, inspect the file's bytes and decode it back
 * through Load. They then reset the render target and release the surface and chain.
 */
#include "ImageTestSupport.h"

namespace orbel::test {
namespace {

// A target cleared in two colours: the left half red, the right half blue,
// with one green pixel at (1, 0).
IDirect3DSurface8* PaintedBackBuffer(IDirect3DDevice8* device, IDirect3DSwapChain8** chain, UINT width,
                                     UINT height) {
    D3DPRESENT_PARAMETERS pp = ChainPresentation(width, height);
    EXPECT_EQ(device->CreateAdditionalSwapChain(&pp, chain), D3D_OK);
    IDirect3DSurface8* backBuffer = nullptr;
    (*chain)->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    device->SetRenderTarget(backBuffer, nullptr);
    // With width 7, width / 2 is 3. The x2 edge of D3DRECT is exclusive, so columns 0 to 2 are red
    // and 3 to 6 blue.
    const D3DRECT left{0, 0, static_cast<LONG>(width / 2), static_cast<LONG>(height)};
    const D3DRECT right{static_cast<LONG>(width / 2), 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    const D3DRECT dot{1, 0, 2, 1};
    device->Clear(1, &left, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    device->Clear(1, &right, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    // Cleared last, so the green pixel at (1,0) overwrites the red half.
    device->Clear(1, &dot, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    return backBuffer;
}

TEST_F(ImageTest, SavedBmpReadsBackWithTheSizeAndPixelsAfterPresent) {
    IDirect3DSwapChain8* chain = nullptr;
    IDirect3DSurface8* backBuffer = PaintedBackBuffer(device, &chain, 7, 5);
    // Saving after Present checks that the back buffer still holds the painted pixels then.
    ASSERT_EQ(chain->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    const std::string path = folder + "\\render.bmp";
    ASSERT_EQ(D3DXSaveSurfaceToFileA(path.c_str(), D3DXIFF_BMP, backBuffer, nullptr, nullptr), D3D_OK);

    const Bytes file = ReadBytes(folder + "/render.bmp");
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(file[28], 24);  // bits per pixel
    EXPECT_EQ(file.size(), 54u + 5u * 24u);  // 7 * 3 = 21 bytes padded to 24 per row

    UINT width = 0, height = 0;
    const std::vector<std::uint32_t> texels = Load(path, &width, &height);
    ASSERT_EQ(width, 7u);
    ASSERT_EQ(height, 5u);
    // Texels are 0xAARRGGBB, row by row from the top. Index 1 is the green dot. 4 * 7 + 2 and 4 *
    // 7 + 6 are the bottom row's red and blue halves.
    EXPECT_EQ(texels[0], 0xFFFF0000u);
    EXPECT_EQ(texels[1], 0xFF00FF00u);
    EXPECT_EQ(texels[4 * 7 + 2], 0xFFFF0000u);
    EXPECT_EQ(texels[4 * 7 + 6], 0xFF0000FFu);

    // The target is reset before the back buffer is released, so the device no longer refers to
    // it.
    device->SetRenderTarget(nullptr, nullptr);
    backBuffer->Release();
    chain->Release();
}

TEST_F(ImageTest, SavingRefusesWhatItCannotWrite) {
    IDirect3DSwapChain8* chain = nullptr;
    IDirect3DSurface8* backBuffer = PaintedBackBuffer(device, &chain, 4, 4);
    // PNG output must fail, as must a null path, a null surface and a missing folder below.
    EXPECT_TRUE(FAILED(D3DXSaveSurfaceToFileA((folder + "\\x.png").c_str(), D3DXIFF_PNG, backBuffer, nullptr, nullptr)));
    EXPECT_TRUE(FAILED(D3DXSaveSurfaceToFileA(nullptr, D3DXIFF_BMP, backBuffer, nullptr, nullptr)));
    EXPECT_TRUE(FAILED(D3DXSaveSurfaceToFileA((folder + "\\x.bmp").c_str(), D3DXIFF_BMP, nullptr, nullptr, nullptr)));
    EXPECT_TRUE(
        FAILED(D3DXSaveSurfaceToFileA((folder + "\\no\\such\\folder.bmp").c_str(), D3DXIFF_BMP, backBuffer, nullptr, nullptr)));
    // Right edge 5 exceeds the 4-pixel width, so the source rectangle lies partly outside the
    // surface.
    const RECT outside{0, 0, 5, 4};
    EXPECT_TRUE(FAILED(D3DXSaveSurfaceToFileA((folder + "\\x.bmp").c_str(), D3DXIFF_BMP, backBuffer, nullptr, &outside)));
    backBuffer->Release();
    chain->Release();
}

}  // namespace
}  // namespace orbel::test
