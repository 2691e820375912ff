// Every kind of TGA, CMYK JPEG and DDS file in tests/data/textures, loaded
// as the independent readers show it (<sample>.expected.png beside each;
// make_samples.py there says how both were made), and the faults named for
// the files that cannot be used.
#include "support/ImageSamples.h"
#include "ImageTestSupport.h"
#include "support/TestData.h"

#include <d3dx8/ImageDecoders.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <sstream>

namespace orbel::test {
namespace {

using d3dx8::ImageFault;
namespace fs = std::filesystem;

// A sample counts only when its path plus this suffix exists. A reference file would need
// "….expected.png.expected.png", so references never count as samples.
constexpr char kExpectedEnding[] = ".expected.png";

// Sorted because directory_iterator gives no fixed order, so failures list samples the same way on
// each run.
std::vector<fs::path> TextureSamples() {
    std::vector<fs::path> samples;
    for (const auto& entry : fs::directory_iterator(TestDataPath("textures"))) {
        if (fs::exists(entry.path().string() + kExpectedEnding)) samples.push_back(entry.path());
    }
    std::sort(samples.begin(), samples.end());
    return samples;
}

// Eight zero-padded hex digits, so 0xFF0000 prints as 00ff0000.
std::string Hex(std::uint32_t texel) {
    std::ostringstream text;
    text << std::hex << std::setw(8) << std::setfill('0') << texel;
    return text.str();
}

TEST_F(ImageTest, EveryTextureSampleLoadsAsTheIndependentReadersShowIt) {
    const std::vector<fs::path> samples = TextureSamples();
    // The floor of 25 stops a missing or misplaced folder from making the loop below pass without
    // checking anything.
    EXPECT_GE(samples.size(), 25u);
    for (const fs::path& sample : samples) {
        SCOPED_TRACE(sample.filename().string());
        UINT width = 0, height = 0, expectedWidth = 0, expectedHeight = 0;
        D3DFORMAT format = D3DFMT_UNKNOWN, expectedFormat = D3DFMT_UNKNOWN;
        // The reference goes through the same `Load`, so both sides are compared as device texels
        // in the same 0xAARRGGBB layout.
        const std::vector<std::uint32_t> expected =
            Load(sample.string() + kExpectedEnding, &expectedWidth, &expectedHeight, &expectedFormat);
        ASSERT_FALSE(expected.empty());
        const std::vector<std::uint32_t> texels = Load(sample.string(), &width, &height, &format);
        ASSERT_EQ(texels.size(), expected.size());
        EXPECT_EQ(width, expectedWidth);
        EXPECT_EQ(height, expectedHeight);
        EXPECT_EQ(format, expectedFormat) << "alpha where the kind carries it, and only there";
        // Reports only the first differing texel, as x = k % width and y = k / width; e.g. k 517
        // in a 256-wide image is x 5, y 2.
        for (std::size_t k = 0; k < texels.size(); ++k) {
            if (texels[k] != expected[k]) {
                ADD_FAILURE() << "first difference at x " << k % width << ", y " << k / width << ": "
                              << Hex(texels[k]) << " instead of " << Hex(expected[k]);
                break;
            }
        }
    }
}

// The fault a decoder names for the bytes.
ImageFault FaultOf(bool (*decode)(d3dx8::FileBytes, d3dx8::DecodedImage&), const Bytes& file) {
    d3dx8::DecodedImage image;
    // Returns None when the decoder succeeds, otherwise the fault that the decoder left in the
    // image.
    return decode(file, image) ? ImageFault::None : image.fault;
}

Bytes Sample(const char* name) { return ReadBytes(TestDataPath(std::string("textures/") + name)); }

// Takes the file by value, so each cut works on its own copy.
Bytes Cut(Bytes file, std::size_t keep) {
    file.resize(keep);
    return file;
}

TEST_F(ImageTest, RefusedFilesNameWhatIsWrongWithThem) {
    // Picked by signature: text is no image, nor is a file that is not there.
    d3dx8::DecodedImage image;
    // Text stored under a ".tga" name is refused as NotAnImage, so the decoder is picked by the
    // bytes and not the extension.
    EXPECT_FALSE(d3dx8::DecodeImageFile(Write("notes.tga", {'s', 'h', 'o', 'p', 'p', 'i', 'n', 'g', ' ', 'l',
                                                            'i', 's', 't', ':', ' ', 'm', 'i', 'l', 'k', '\n'})
                                            .c_str(),
                                        image));
    EXPECT_EQ(image.fault, ImageFault::NotAnImage);
    // Reset so that the next check cannot see the fault left by the previous call.
    image = {};
    EXPECT_FALSE(d3dx8::DecodeImageFile((folder + "\\gone.dds").c_str(), image));
    EXPECT_EQ(image.fault, ImageFault::Unreadable);

    // Cut short in their pixels.
    const Bytes tga = Sample("tga-map24-rle-top.tga");
    const Bytes dds = Sample("dds-dxt5.dds");
    const Bytes jpeg = Sample("jpeg-ycck-adobe.jpg");
    EXPECT_EQ(FaultOf(d3dx8::DecodeTga, Cut(tga, tga.size() - 3)), ImageFault::EndsEarly);
    EXPECT_EQ(FaultOf(d3dx8::DecodeDds, Cut(dds, dds.size() - 1)), ImageFault::EndsEarly);
    // 100 bytes ends inside the DDS header (4-byte magic plus 124-byte header), not just inside
    // the pixels.
    EXPECT_EQ(FaultOf(d3dx8::DecodeDds, Cut(dds, 100)), ImageFault::EndsEarly);
    EXPECT_EQ(FaultOf(d3dx8::DecodeJpeg, Cut(jpeg, jpeg.size() / 2)), ImageFault::EndsEarly);
    // A 4×4 24-bit BMP has 12-byte rows, 48 pixel bytes and 102 bytes in all; cutting at 80 keeps
    // only 26 pixel bytes.
    EXPECT_EQ(FaultOf(d3dx8::DecodeBmp, Cut(MakeBmp(4, 4, 24, 0, {}, Bytes(48, 7)), 80)), ImageFault::EndsEarly);
    const Bytes png(std::begin(kPngRgba2x2), std::end(kPngRgba2x2));
    // The PNG signature and IHDR chunk end at byte 33, so 20 cuts inside IHDR and 50 cuts later in
    // the file.
    for (std::size_t keep : {20u, 50u})
        EXPECT_EQ(FaultOf(d3dx8::DecodePng, Cut(png, keep)), ImageFault::EndsEarly) << "PNG cut at " << keep;

    // Kinds of known formats that are not read: premultiplied DXT2, 16-bit
    // colour-map indices, a Huffman-coded TGA.
    Bytes premultiplied = dds;
    // The DDS FourCC starts at byte 84 (magic 4 + header offset 80); its last character turns
    // "DXT5" into "DXT2".
    premultiplied[84 + 3] = '2';
    EXPECT_EQ(FaultOf(d3dx8::DecodeDds, premultiplied), ImageFault::UnsupportedKind);
    Bytes wideIndices = tga;
    // Byte 16 is the pixel depth, which for this colour-mapped file is the index width.
    wideIndices[16] = 16;
    EXPECT_EQ(FaultOf(d3dx8::DecodeTga, wideIndices), ImageFault::UnsupportedKind);
    Bytes huffman = tga;
    // Byte 2 is the image type; 32 replaces the run-length colour-mapped type.
    huffman[2] = 32;
    EXPECT_EQ(FaultOf(d3dx8::DecodeTga, huffman), ImageFault::UnsupportedKind);

    // Beyond the device's texture size, and contradictory headers.
    EXPECT_EQ(FaultOf(d3dx8::DecodeTga, MakeTga(9000, 2, 24, false, true, Bytes(54000, 0))), ImageFault::TooLarge);
    Bytes noMap = tga;
    // Byte 1 says there is no colour map while the image type still asks for one.
    noMap[1] = 0;
    EXPECT_EQ(FaultOf(d3dx8::DecodeTga, noMap), ImageFault::Damaged);
    // 0x85 is a run packet of 6 pixels (high bit set, count + 1), but the image holds only 2.
    Bytes runPastTheEnd = MakeTga(2, 1, 24, true, true, {0x85, 1, 2, 3});
    EXPECT_EQ(FaultOf(d3dx8::DecodeTga, runPastTheEnd), ImageFault::Damaged);
}

}  // namespace
}  // namespace orbel::test
