/*
 * Checks whether a picked image file decodes as a texture and, if not, builds the message that
 * names the file in native form and gives the decoder's reported cause.
 */
#include "orbel/panels/TextureFileCheck.h"

#include <d3dx8/ImageDecoders.h>
#include <win32/Paths.h>

#include <string>

namespace {

using orbel::d3dx8::ImageFault;

std::string CauseOf(ImageFault fault)
{
    switch (fault) {
    case ImageFault::Unreadable:
        return "the file cannot be read";
    case ImageFault::NotAnImage:
        return "not an image file";
    case ImageFault::UnsupportedKind:
        return "an image kind Orbel cannot read";
    case ImageFault::EndsEarly:
        return "the file ends early";
    case ImageFault::TooLarge:
        return "the image is larger than " + std::to_string(orbel::d3dx8::kMaxImageDimension) +
               " pixels a side";
    case ImageFault::Damaged:
    // Damaged and None share the fallback below, so a failed decode that reports no fault still
    // reads as damaged data.
    case ImageFault::None:
        break;
    }
    return "the image data is damaged";
}

}  // namespace

CString TextureFileProblem(const CString& path)
{
    orbel::d3dx8::DecodedImage image;
    // The decoded pixels are not kept; only the fault code is used, and the image is dropped on
    // return.
    if (orbel::d3dx8::DecodeImageFile(path, image))
        return CString();
    // Named as the desktop shows paths, not in the program's own form.
    const std::string shown = orbel::ToNativePath(static_cast<LPCSTR>(path));
    return CString(("The texture \"" + shown + "\" cannot be used: " + CauseOf(image.fault) + ".").c_str());
}
