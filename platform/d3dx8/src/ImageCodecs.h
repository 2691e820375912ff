// What the D3DX texture and surface file functions use of the image
// codecs beyond the decoders (<d3dx8/ImageDecoders.h>): the decoder picked
// by signature, the BMP encoder, and channel masks shared by the readers of
// bit-field pixels.
#pragma once

#include <d3dx8/ImageDecoders.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace orbel::d3dx8 {

// Picks the decoder by the file's signature (TGA has none and comes last).
// A failure always names its fault.
bool DecodeImage(FileBytes file, DecodedImage& image);

// A bottom-up BMP file: 32 bits per pixel with alpha, else 24. `bgra` as in
// DecodedImage but with `pitch` bytes between rows.
std::vector<BYTE> EncodeBmp(const BYTE* bgra, int width, int height, int pitch, bool withAlpha);

// One channel of a bit-field pixel widened to 0..255 by truncation
// (v * 255 / max), as the common readers of 16-bit TGA and DDS files do.
struct TruncatingChannel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;
    constexpr explicit TruncatingChannel(std::uint32_t m = 0) : mask(m) {
        if (!m) return;
        shift = std::countr_zero(m);
        const int bits = std::popcount(m);
        max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
    }
    constexpr BYTE Extract(std::uint32_t pixel) const {
        if (!mask) return 0;
        const std::uint64_t value = (pixel & mask) >> shift;
        return static_cast<BYTE>(value * 255u / max);
    }
};

}  // namespace orbel::d3dx8
