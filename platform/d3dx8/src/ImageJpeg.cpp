// JPEG files through libjpeg. libjpeg reports errors by calling error_exit,
// which must not return; it long-jumps back to DecodeJpeg. Nothing with a
// destructor lives in the frames jumped over: only libjpeg's own C frames
// and the plain locals of ReadScanlines.
#include "ImageCodecs.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace orbel::d3dx8 {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool endedEarly = false;  // libjpeg met the end of the data and made up the rest
};

[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Counts warnings, silently, noting the one that means the file was cut.
void OnMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    ++errors->base.num_warnings;
    if (errors->base.msg_code == JWRN_JPEG_EOF) errors->endedEarly = true;
}

ImageFault FaultOf(const ErrorManager& errors) {
    if (errors.endedEarly) return ImageFault::EndsEarly;
    switch (errors.base.msg_code) {
    case JERR_INPUT_EMPTY:
    case JERR_INPUT_EOF:
        return ImageFault::EndsEarly;
    case JERR_ARITH_NOTIMPL:
    case JERR_BAD_PRECISION:
    case JERR_CONVERSION_NOTIMPL:
    case JERR_NOT_COMPILED:
        return ImageFault::UnsupportedKind;
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
        return ImageFault::TooLarge;
    default:
        return ImageFault::Damaged;
    }
}

// Whether the file is long enough for the blocks its header promises, so
// that no memory is taken for an image the data cannot fill. Huffman codes
// spend at least one bit on every block's DC value; arithmetic coding has
// no such floor.
bool CanHoldBlocks(const jpeg_decompress_struct& info, std::size_t fileSize) {
    if (info.arith_code) return true;
    std::uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += std::uint64_t{info.comp_info[c].width_in_blocks} * info.comp_info[c].height_in_blocks;
    return blocks / 8 <= fileSize;
}

// Ink amounts to light: each of red, green and blue is what its ink and the
// black leave of white, (255 - ink) * (255 - black) / 255, rounded. Adobe's
// files store 255 - ink, which is the paper left already.
BYTE Mix(unsigned paper, unsigned paperUnderBlack) { return static_cast<BYTE>((paper * paperUnderBlack + 127) / 255); }

void StoreInks(const BYTE* inks, JDIMENSION width, bool inverted, BYTE* out) {
    for (JDIMENSION x = 0; x < width; ++x, inks += 4, out += 4) {
        const unsigned flip = inverted ? 0 : 255;
        const unsigned black = flip ^ inks[3];
        out[0] = Mix(flip ^ inks[2], black);
        out[1] = Mix(flip ^ inks[1], black);
        out[2] = Mix(flip ^ inks[0], black);
        out[3] = 0xFF;
    }
}

void StoreRgb(const BYTE* rgb, JDIMENSION width, BYTE* out) {
    for (JDIMENSION x = 0; x < width; ++x, rgb += 3, out += 4) {
        out[0] = rgb[2];
        out[1] = rgb[1];
        out[2] = rgb[0];
        out[3] = 0xFF;
    }
}

// Header, size check, then the scanlines into `image`, whose pixels were
// allocated before any jump could happen past them. CMYK and YCCK files are
// read as CMYK (libjpeg turns YCCK into CMYK itself) and mixed here, since
// libjpeg has no conversion from inks to RGB.
bool ReadScanlines(jpeg_decompress_struct& info, std::size_t fileSize, DecodedImage& image, std::vector<BYTE>& row) {
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return image.Fail(ImageFault::Damaged);
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inks ? JCS_CMYK : JCS_RGB;
    if (info.image_width < 1 || info.image_height < 1) return image.Fail(ImageFault::Damaged);
    if (info.image_width > kMaxImageDimension || info.image_height > kMaxImageDimension)
        return image.Fail(ImageFault::TooLarge);
    if (!CanHoldBlocks(info, fileSize)) return image.Fail(ImageFault::EndsEarly);
    jpeg_start_decompress(&info);
    const int components = inks ? 4 : 3;
    if (info.output_components != components) return image.Fail(ImageFault::UnsupportedKind);
    if (!image.Allocate(info.output_width, info.output_height)) return false;
    row.resize(static_cast<std::size_t>(info.output_width) * static_cast<std::size_t>(components));
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) return image.Fail(ImageFault::Damaged);
        if (inks)
            StoreInks(row.data(), info.output_width, inverted, image.Row(y));
        else
            StoreRgb(row.data(), info.output_width, image.Row(y));
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool DecodeJpeg(FileBytes f, DecodedImage& image) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    // Buffers owned out here survive a jump from inside the decoder.
    std::vector<BYTE> row;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return image.Fail(FaultOf(errors));
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, f.data(), static_cast<unsigned long>(f.size()));
    bool ok = ReadScanlines(info, f.size(), image, row);
    // Damaged data only warns (and is filled in grey); such a file is not
    // the picture it claims to be.
    if (ok && errors.base.num_warnings != 0) ok = image.Fail(errors.endedEarly ? ImageFault::EndsEarly : ImageFault::Damaged);
    jpeg_destroy_decompress(&info);
    image.hasAlpha = false;
    return ok;
}

}  // namespace orbel::d3dx8
