// TGA files: colour-mapped images (8-bit indices into 15-, 16-, 24- or 32-bit
// maps), true colour of 15, 16, 24 or 32 bits and 8-bit grey, each plain or
// run-length, with either origin.
#include "ImageCodecs.h"

#include <cstdint>

namespace orbel::d3dx8 {
namespace {

enum TgaImageType : int {
    kNoImageData = 0,
    kColourMapped = 1,
    kTrueColour = 2,
    kGrey = 3,
    kRunLengthColourMapped = 9,
    kRunLengthTrueColour = 10,
    kRunLengthGrey = 11,
    // Older Huffman and quadtree kinds some documents list; nobody writes them.
    kHuffmanColourMapped = 32,
    kHuffmanQuadtreeColourMapped = 33,
};
constexpr int kRunLengthFlag = 8;

enum TgaDescriptorBits : int {
    kAttributeBitsMask = 0x0F,
    kRightOrigin = 0x10,
    kTopOrigin = 0x20,
};

constexpr std::size_t kHeaderBytes = 18;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

std::uint16_t U16(FileBytes f, std::size_t at) { return static_cast<std::uint16_t>(f[at] | f[at + 1] << 8); }

// One pixel or map entry of `bits` bits as 0xAARRGGBB. Five-bit levels widen
// by truncation, as the common readers do; a 16-bit value's top bit is alpha
// only when the header says so.
std::uint32_t Colour(const BYTE* p, int bits, bool alphaBit) {
    switch (bits) {
    case 15:
    case 16: {
        const std::uint32_t v = static_cast<std::uint32_t>(p[0] | p[1] << 8);
        const TruncatingChannel red(0x7C00), green(0x03E0), blue(0x001F);
        const std::uint32_t alpha = !alphaBit || bits == 15 || (v & 0x8000u) ? 0xFFu : 0u;
        return alpha << 24 | std::uint32_t{red.Extract(v)} << 16 | std::uint32_t{green.Extract(v)} << 8 |
               blue.Extract(v);
    }
    case 24:
        return kOpaqueBlack | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
    default:  // 32
        return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
    }
}

bool IsEntrySize(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

}  // namespace

bool DecodeTga(FileBytes f, DecodedImage& image) {
    // TGA has no signature: a header that fits none of the kinds is taken
    // for some other file.
    if (f.size() < kHeaderBytes) return image.Fail(ImageFault::NotAnImage);
    const std::size_t idLength = f[0];
    const int colourMapType = f[1];
    const int imageType = f[2];
    const std::size_t mapFirst = U16(f, 3);
    const std::size_t mapLength = U16(f, 5);
    const int mapEntryBits = f[7];
    const int width = U16(f, 12);
    const int height = U16(f, 14);
    const int bits = f[16];
    const int descriptor = f[17];
    if (colourMapType > 1) return image.Fail(ImageFault::NotAnImage);

    const int kind = imageType & ~kRunLengthFlag;
    const bool runLength = (imageType & kRunLengthFlag) != 0;
    switch (imageType) {
    case kColourMapped:
    case kRunLengthColourMapped:
        if (colourMapType != 1 || !IsEntrySize(mapEntryBits) || mapLength == 0) return image.Fail(ImageFault::Damaged);
        if (bits != 8) return image.Fail(bits == 16 ? ImageFault::UnsupportedKind : ImageFault::Damaged);
        break;
    case kTrueColour:
    case kRunLengthTrueColour:
        if (!IsEntrySize(bits)) return image.Fail(ImageFault::Damaged);
        break;
    case kGrey:
    case kRunLengthGrey:
        if (bits != 8) return image.Fail(bits == 16 ? ImageFault::UnsupportedKind : ImageFault::Damaged);
        break;
    case kHuffmanColourMapped:
    case kHuffmanQuadtreeColourMapped:
        return image.Fail(ImageFault::UnsupportedKind);
    default:  // kNoImageData and every undefined number
        return image.Fail(ImageFault::NotAnImage);
    }
    if (colourMapType == 1 && !IsEntrySize(mapEntryBits)) return image.Fail(ImageFault::Damaged);
    if (width < 1 || height < 1) return image.Fail(ImageFault::Damaged);
    if (width > kMaxImageDimension || height > kMaxImageDimension) return image.Fail(ImageFault::TooLarge);

    const std::size_t entryBytes = static_cast<std::size_t>((mapEntryBits + 7) / 8);
    const std::size_t mapAt = kHeaderBytes + idLength;
    std::size_t at = mapAt + (colourMapType == 1 ? mapLength * entryBytes : 0);
    if (at > f.size()) return image.Fail(ImageFault::EndsEarly);
    const std::size_t bytesPerPixel = static_cast<std::size_t>((bits + 7) / 8);
    // The pixels must fit in what is left of the file before any memory is
    // taken for them: one packet of a header byte and a pixel holds 128
    // pixels at most.
    const std::size_t total = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t least = runLength ? (total + 127) / 128 * (1 + bytesPerPixel) : total * bytesPerPixel;
    if (least > f.size() - at) return image.Fail(ImageFault::EndsEarly);

    const bool alphaBit = (descriptor & kAttributeBitsMask) == 1;
    std::vector<std::uint32_t> map;
    if (kind == kColourMapped) {
        map.reserve(mapLength);
        for (std::size_t k = 0; k < mapLength; ++k) map.push_back(Colour(&f[mapAt + k * entryBytes], mapEntryBits, alphaBit));
    }
    const int colourBits = kind == kColourMapped ? mapEntryBits : bits;
    image.hasAlpha = kind != kGrey && (colourBits == 32 || (colourBits == 16 && alphaBit));
    if (!image.Allocate(width, height)) return false;

    // An index outside the map shows black, as in BMP palettes.
    auto colourOf = [&](const BYTE* p) -> std::uint32_t {
        if (kind == kGrey) return kOpaqueBlack | std::uint32_t{p[0]} * 0x010101u;
        if (kind == kColourMapped) {
            const std::size_t index = p[0];
            return index >= mapFirst && index - mapFirst < map.size() ? map[index - mapFirst] : kOpaqueBlack;
        }
        return Colour(p, bits, alphaBit);
    };
    const bool topOrigin = (descriptor & kTopOrigin) != 0;
    const bool rightOrigin = (descriptor & kRightOrigin) != 0;
    auto store = [&](std::size_t index, std::uint32_t colour) {
        const int fileRow = static_cast<int>(index / static_cast<std::size_t>(width));
        const int fileColumn = static_cast<int>(index % static_cast<std::size_t>(width));
        const int y = topOrigin ? fileRow : height - 1 - fileRow;
        const int x = rightOrigin ? width - 1 - fileColumn : fileColumn;
        BYTE* out = image.Row(y) + static_cast<std::size_t>(x) * 4;
        out[0] = static_cast<BYTE>(colour);
        out[1] = static_cast<BYTE>(colour >> 8);
        out[2] = static_cast<BYTE>(colour >> 16);
        out[3] = static_cast<BYTE>(colour >> 24);
    };

    if (!runLength) {
        for (std::size_t k = 0; k < total; ++k, at += bytesPerPixel) store(k, colourOf(&f[at]));
        return true;
    }
    // Packets may run across rows but never past the image.
    std::size_t k = 0;
    while (k < total) {
        if (at >= f.size()) return image.Fail(ImageFault::EndsEarly);
        const BYTE packet = f[at++];
        const std::size_t count = static_cast<std::size_t>(packet & 0x7F) + 1;
        if (count > total - k) return image.Fail(ImageFault::Damaged);
        const std::size_t packetBytes = packet & 0x80 ? bytesPerPixel : count * bytesPerPixel;
        if (packetBytes > f.size() - at) return image.Fail(ImageFault::EndsEarly);
        if (packet & 0x80) {
            const std::uint32_t colour = colourOf(&f[at]);
            for (std::size_t n = 0; n < count; ++n) store(k++, colour);
        } else {
            for (std::size_t n = 0; n < count; ++n) store(k++, colourOf(&f[at + n * bytesPerPixel]));
        }
        at += packetBytes;
    }
    return true;
}

}  // namespace orbel::d3dx8
