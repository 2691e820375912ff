// Emulates: nothing; the layer's own image decoders behind the D3DX file functions, open to tests.
// Leaves out: every image kind the list below does not name.
// Refuses: damaged or unknown files, checked against the file before any pixel memory is taken.
//
// The image file decoders behind the D3DX texture and surface file
// functions, open to the fuzzers and tests that feed them damaged files, and
// to the program where it must tell the user why an image cannot be used.
// Not part of D3DX: its own readers are reached only through the file
// functions (<d3dx8/Texture.h>), which say no more than that a file failed.
//
// Decoders take the whole file in memory, check every header field and size
// against it before taking memory for pixels, and fail (false, with the
// fault noted in the image) on anything they cannot read; they never print.
//
// Read: BMP (1 to 32 bits, run-length too); TGA (colour-mapped with 8-bit
// indices into 15-, 16-, 24- or 32-bit maps, true colour of 16, 24 or 32
// bits, 8-bit grey; each plain or run-length, either origin); PNG; JPEG
// (grey, colour, CMYK and YCCK); DDS (the top level of an uncompressed 16-,
// 24- or 32-bit surface or of DXT1, DXT3 or DXT5).
// Alpha: 32-bit TGA pixels and map entries always carry it; 16-bit ones only
// where the header's attribute bits number 1; DDS surfaces where the pixel
// format says so, DXT3 and DXT5 always, DXT1 where a block is transparent.
#pragma once

#include <win32/Types.h>

#include <cstddef>
#include <span>
#include <vector>

namespace orbel::d3dx8 {

// Largest width or height accepted: the device's texture limit.
constexpr int kMaxImageDimension = 8192;

// Why a file was refused.
enum class ImageFault {
    None,
    Unreadable,       // the file could not be opened or read
    NotAnImage,       // no image format's signature or header
    UnsupportedKind,  // a format, or a kind within one, that is not read
    EndsEarly,        // the file stops before the data its header promises
    Damaged,          // contradictory header fields or undecodable data
    TooLarge,         // wider or taller than kMaxImageDimension
};

struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<BYTE> bgra;  // B, G, R, A bytes, rows top first, no padding
    ImageFault fault = ImageFault::None;  // set when decoding failed

    // Allocates the pixels; false (and the fault) for sizes outside
    // 1..kMaxImageDimension.
    bool Allocate(long long w, long long h);
    BYTE* Row(int y) { return bgra.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4; }
    // Notes the fault; false, for the decoder to return.
    bool Fail(ImageFault why) {
        fault = why;
        return false;
    }
};

using FileBytes = std::span<const BYTE>;

ORBEL_API bool DecodeBmp(FileBytes file, DecodedImage& image);
ORBEL_API bool DecodeTga(FileBytes file, DecodedImage& image);
ORBEL_API bool DecodePng(FileBytes file, DecodedImage& image);
ORBEL_API bool DecodeJpeg(FileBytes file, DecodedImage& image);
ORBEL_API bool DecodeDds(FileBytes file, DecodedImage& image);

// Reads a file (program path, `\` or `/` separators) and decodes it with the
// decoder its signature picks, as D3DXCreateTextureFromFileA does.
ORBEL_API bool DecodeImageFile(const char* path, DecodedImage& image);

}  // namespace orbel::d3dx8
