// Textures from image files, surfaces to BMP files.
#include "ImageCodecs.h"
#include "SavedFile.h"

#include <d3dx8/Texture.h>
#include <win32/Paths.h>

#include <cstring>

using namespace orbel::d3dx8;

HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice8* pDevice, const char* pSrcFile, IDirect3DTexture8** ppTexture) {
    // Cleared first, so the caller sees null on every failure.
    if (ppTexture) *ppTexture = nullptr;
    if (!pDevice || !pSrcFile || !ppTexture) return D3DERR_INVALIDCALL;
    DecodedImage image;
    if (!DecodeImageFile(pSrcFile, image))
        return image.fault == ImageFault::Unreadable ? D3DERR_NOTFOUND : D3DXERR_INVALIDDATA;

    IDirect3DTexture8* texture = nullptr;
    const D3DFORMAT format = image.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    // One mip level in the managed pool, in a 32-bit format with or without alpha.
    HRESULT hr = pDevice->CreateTexture(static_cast<UINT>(image.width), static_cast<UINT>(image.height), 1, 0, format,
                                        D3DPOOL_MANAGED, &texture);
    if (FAILED(hr)) return hr;
    // A successful call that returns no texture is still treated as a failure.
    if (!texture) return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked{};
    hr = texture->LockRect(0, &locked, nullptr, 0);
    // Each locked row must hold `width` 4-byte pixels. The texture is unlocked only when the lock
    // succeeded, then released.
    if (FAILED(hr) || !locked.pBits || locked.Pitch < image.width * 4) {
        if (SUCCEEDED(hr)) texture->UnlockRect(0);
        texture->Release();
        return FAILED(hr) ? hr : D3DERR_INVALIDCALL;
    }
    // Copied row by row because the pitch may be wider than width * 4.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<BYTE*>(locked.pBits) + static_cast<std::ptrdiff_t>(y) * locked.Pitch, image.Row(y),
                    static_cast<std::size_t>(image.width) * 4);
    texture->UnlockRect(0);
    *ppTexture = texture;
    return D3D_OK;
}

HRESULT D3DXSaveSurfaceToFileA(const char* pDestFile, D3DXIMAGE_FILEFORMAT DestFormat, IDirect3DSurface8* pSrcSurface,
                               const PALETTEENTRY*, const RECT* pSrcRect) {
    if (!pDestFile || !pSrcSurface) return D3DERR_INVALIDCALL;
    // Only BMP output is written, whether asked for as BMP or as DIB.
    if (DestFormat != D3DXIFF_BMP && DestFormat != D3DXIFF_DIB) return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc{};
    if (FAILED(pSrcSurface->GetDesc(&desc))) return D3DERR_INVALIDCALL;
    // EncodeBmp receives raw rows, so only 32-bit formats with or without alpha are accepted.
    if (desc.Format != D3DFMT_A8R8G8B8 && desc.Format != D3DFMT_X8R8G8B8) return D3DERR_INVALIDCALL;
    RECT whole{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    const RECT& area = pSrcRect ? *pSrcRect : whole;
    // The area must lie inside the surface and be non-empty. The palette argument is ignored.
    if (area.left < 0 || area.top < 0 || area.right > whole.right || area.bottom > whole.bottom ||
        area.left >= area.right || area.top >= area.bottom)
        return D3DERR_INVALIDCALL;

    D3DLOCKED_RECT locked{};
    // Locking just `area` makes pBits start at its top-left pixel.
    if (FAILED(pSrcSurface->LockRect(&locked, &area, D3DLOCK_READONLY)) || !locked.pBits) return D3DERR_INVALIDCALL;
    const std::vector<BYTE> bmp = EncodeBmp(static_cast<const BYTE*>(locked.pBits), area.right - area.left,
                                            area.bottom - area.top, locked.Pitch, desc.Format == D3DFMT_A8R8G8B8);
    // The surface is unlocked once encoding is done, before the disk write.
    pSrcSurface->UnlockRect();

    // Any failure to write the file, such as a full disk or no access, is reported as E_FAIL.
    return SaveWholeFile(pDestFile, bmp.data(), bmp.size()) ? D3D_OK : E_FAIL;
}
