// DDS files: the top level of an uncompressed 16-, 24- or 32-bit surface of
// any channel masks, or of a DXT1, DXT3 or DXT5 one (decompressed by
// libsquish). Lower mip levels, other faces of a cube map and other slices of
// a volume follow the top level and are not read.
#include "ImageCodecs.h"

#include <squish.h>

#include <cstdint>
#include <cstring>

namespace orbel::d3dx8 {
namespace {

constexpr std::size_t kHeaderBytes = 4 + 124;  // the magic number and DDS_HEADER
constexpr std::uint32_t kHeaderSize = 124;     // DDS_HEADER's own size field

enum DdsHeaderOffsets : std::size_t {
    kSizeAt = 4,
    kHeightAt = 12,
    kWidthAt = 16,
    kPixelFlagsAt = 80,
    kFourCcAt = 84,
    kBitCountAt = 88,
    kRedMaskAt = 92,
    kGreenMaskAt = 96,
    kBlueMaskAt = 100,
    kAlphaMaskAt = 104,
};

enum DdsPixelFlags : std::uint32_t {
    kAlphaPixels = 0x1,
    kFourCc = 0x4,
    kRgb = 0x40,
};

std::uint32_t U32(FileBytes f, std::size_t at) {
    return static_cast<std::uint32_t>(f[at]) | static_cast<std::uint32_t>(f[at + 1]) << 8 |
           static_cast<std::uint32_t>(f[at + 2]) << 16 | static_cast<std::uint32_t>(f[at + 3]) << 24;
}

constexpr std::uint32_t FourCc(const char (&code)[5]) {
    return static_cast<std::uint32_t>(code[0]) | static_cast<std::uint32_t>(code[1]) << 8 |
           static_cast<std::uint32_t>(code[2]) << 16 | static_cast<std::uint32_t>(code[3]) << 24;
}

// A channel mask is one run of bits inside the pixel.
bool IsChannelMask(std::uint32_t mask, std::uint32_t bits) {
    if (mask == 0) return false;
    if (bits < 32 && (mask >> bits) != 0) return false;
    const std::uint32_t run = mask >> std::countr_zero(mask);
    return (run & (run + 1)) == 0;
}

// Block by block through squish::Decompress: its whole-image call runs an
// OpenMP team, whose threads then spin on after every small texture.
bool DecodeCompressed(FileBytes f, int flags, std::size_t blockBytes, int width, int height, DecodedImage& image) {
    const int across = (width + 3) / 4;
    const int down = (height + 3) / 4;
    if (static_cast<std::size_t>(across) * static_cast<std::size_t>(down) * blockBytes > f.size() - kHeaderBytes)
        return image.Fail(ImageFault::EndsEarly);
    if (!image.Allocate(width, height)) return false;
    const BYTE* block = f.data() + kHeaderBytes;
    bool transparent = false;
    squish::u8 rgba[16 * 4];
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx, block += blockBytes) {
            squish::Decompress(rgba, block, flags);
            // Blocks on the right and bottom edges reach past the image.
            for (int y = 0; y < 4 && by * 4 + y < height; ++y) {
                BYTE* out = image.Row(by * 4 + y) + static_cast<std::size_t>(bx) * 16;
                for (int x = 0; x < 4 && bx * 4 + x < width; ++x, out += 4) {
                    const squish::u8* in = rgba + (y * 4 + x) * 4;
                    out[0] = in[2];
                    out[1] = in[1];
                    out[2] = in[0];
                    out[3] = in[3];
                    transparent = transparent || in[3] != 0xFF;
                }
            }
        }
    }
    // DXT1 has alpha only where a block uses its transparent colour.
    image.hasAlpha = (flags & squish::kDxt1) == 0 || transparent;
    return true;
}

bool DecodeUncompressed(FileBytes f, std::uint32_t pixelFlags, int width, int height, DecodedImage& image) {
    const std::uint32_t bits = U32(f, kBitCountAt);
    if (bits != 16 && bits != 24 && bits != 32) return image.Fail(ImageFault::UnsupportedKind);
    const std::uint32_t masks[3] = {U32(f, kRedMaskAt), U32(f, kGreenMaskAt), U32(f, kBlueMaskAt)};
    for (std::uint32_t mask : masks)
        if (!IsChannelMask(mask, bits)) return image.Fail(ImageFault::Damaged);
    const std::uint32_t alphaMask = (pixelFlags & kAlphaPixels) ? U32(f, kAlphaMaskAt) : 0;
    if (alphaMask != 0 && !IsChannelMask(alphaMask, bits)) return image.Fail(ImageFault::Damaged);

    // Rows are packed: the pitch field is too often wrong to be trusted.
    const std::size_t bytesPerPixel = bits / 8;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel;
    if (bytes > f.size() - kHeaderBytes) return image.Fail(ImageFault::EndsEarly);
    if (!image.Allocate(width, height)) return false;
    image.hasAlpha = alphaMask != 0;

    const TruncatingChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(alphaMask);
    const BYTE* in = f.data() + kHeaderBytes;
    BYTE* out = image.bgra.data();
    for (std::size_t k = 0; k < static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
         ++k, in += bytesPerPixel, out += 4) {
        std::uint32_t pixel = 0;
        for (std::size_t b = 0; b < bytesPerPixel; ++b) pixel |= static_cast<std::uint32_t>(in[b]) << (8 * b);
        out[0] = blue.Extract(pixel);
        out[1] = green.Extract(pixel);
        out[2] = red.Extract(pixel);
        out[3] = alphaMask != 0 ? alpha.Extract(pixel) : 0xFF;
    }
    return true;
}

}  // namespace

bool DecodeDds(FileBytes f, DecodedImage& image) {
    if (f.size() < 4 || std::memcmp(f.data(), "DDS ", 4) != 0) return image.Fail(ImageFault::NotAnImage);
    if (f.size() < kHeaderBytes) return image.Fail(ImageFault::EndsEarly);
    if (U32(f, kSizeAt) != kHeaderSize) return image.Fail(ImageFault::Damaged);
    const std::uint32_t width = U32(f, kWidthAt);
    const std::uint32_t height = U32(f, kHeightAt);
    if (width < 1 || height < 1) return image.Fail(ImageFault::Damaged);
    if (width > kMaxImageDimension || height > kMaxImageDimension) return image.Fail(ImageFault::TooLarge);
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);

    const std::uint32_t pixelFlags = U32(f, kPixelFlagsAt);
    if (pixelFlags & kFourCc) {
        switch (U32(f, kFourCcAt)) {
        case FourCc("DXT1"): return DecodeCompressed(f, squish::kDxt1, 8, w, h, image);
        case FourCc("DXT3"): return DecodeCompressed(f, squish::kDxt3, 16, w, h, image);
        case FourCc("DXT5"): return DecodeCompressed(f, squish::kDxt5, 16, w, h, image);
        default: return image.Fail(ImageFault::UnsupportedKind);  // premultiplied DXT2 and DXT4, DX10, ...
        }
    }
    if (pixelFlags & kRgb) return DecodeUncompressed(f, pixelFlags, w, h, image);
    return image.Fail(ImageFault::UnsupportedKind);  // luminance, alpha only, YUV
}

}  // namespace orbel::d3dx8
