/*
 * Ties the format decoders together: DecodeImageFile reads the whole file, DecodeImage hands it to
 * the BMP, PNG, JPEG or DDS decoder by its leading bytes and to TGA when none match, and Allocate
 * gives every decoder the same size checks and zero-filled BGRA buffer.
 */
#include "ImageCodecs.h"
#include "WholeFile.h"

#include <cstring>

namespace orbel::d3dx8 {

bool DecodedImage::Allocate(long long w, long long h) {
    if (w < 1 || h < 1) return Fail(ImageFault::Damaged);
    if (w > kMaxImageDimension || h > kMaxImageDimension) return Fail(ImageFault::TooLarge);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    // Zero-filled, four bytes per pixel; the product is formed only after both sides are within
    // kMaxImageDimension.
    bgra.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    return true;
}

bool DecodeImage(FileBytes file, DecodedImage& image) {
    static constexpr BYTE kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr BYTE kDds[4] = {'D', 'D', 'S', ' '};
    bool decoded = false;
    if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M')
        decoded = DecodeBmp(file, image);
    else if (file.size() >= 8 && std::memcmp(file.data(), kPng, 8) == 0)
        decoded = DecodePng(file, image);
    else if (file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF)
        decoded = DecodeJpeg(file, image);
    else if (file.size() >= 4 && std::memcmp(file.data(), kDds, 4) == 0)
        decoded = DecodeDds(file, image);
    else
        decoded = DecodeTga(file, image);
    // A decoder may fail without naming a fault; Damaged then stands in, so every failure names
    // one.
    if (!decoded && image.fault == ImageFault::None) image.fault = ImageFault::Damaged;
    return decoded;
}

bool DecodeImageFile(const char* path, DecodedImage& image) {
    std::vector<BYTE> file;
    // A null path or an unread file gives Unreadable.
    if (!path || !ReadWholeFile(path, file)) return image.Fail(ImageFault::Unreadable);
    return DecodeImage(file, image);
}

}  // namespace orbel::d3dx8
