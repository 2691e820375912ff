// Building ".x" files for the reader tests: text bodies behind a header,
// binary token streams, and MSZIP compression of either.
#pragma once

#include "support/ScratchFolder.h"
#include "support/TestData.h"
#include <d3dx8/XFileData.h>

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orbel::test {

using XBytes = std::vector<unsigned char>;

// Reads a sample from the "x" subfolder of the test data.
inline XBytes ReadSample(const std::string& name) { return ReadBytes(TestDataPath("x/" + name)); }

// Joins the header and the body with a single newline; the default header declares text with
// 32-bit floats.
inline XBytes TextX(const std::string& body, const char* header = "xof 0303txt 0032") {
    const std::string all = std::string(header) + "\n" + body;
    return XBytes(all.begin(), all.end());
}

inline bool ReadX(const XBytes& bytes, d3dx8::XMeshData& mesh) { return d3dx8::ReadXFile(bytes, mesh); }

// Binary token stream after a "bin " header.
class BinaryX {
public:
    // 8-byte floats select the "0064" header, and `Floats` writes doubles to match; any other
    // value gives "0032" and floats.
    explicit BinaryX(int floatBytes = 4) : m_FloatBytes(floatBytes) {
        const std::string header = floatBytes == 8 ? "xof 0303bin 0064" : "xof 0303bin 0032";
        m_Bytes.assign(header.begin(), header.end());
    }
    // `Put` copies in-memory bytes, so codes and counts come out in host byte order.
    BinaryX& Code(std::uint16_t code) {
        Put(&code, 2);
        return *this;
    }
    // Code 1, a 32-bit length and the characters, with no terminator, unlike `String`.
    BinaryX& Name(const std::string& name) {
        Code(1);
        Put32(static_cast<std::uint32_t>(name.size()));
        Put(name.data(), name.size());
        return *this;
    }
    BinaryX& String(const std::string& text) {
        Code(2);
        Put32(static_cast<std::uint32_t>(text.size()));
        Put(text.data(), text.size());
        Put32(20);  // ";" ending the string
        return *this;
    }
    BinaryX& Open() { return Code(10); }
    BinaryX& Close() { return Code(11); }
    // Code 6, a 32-bit count, then 4 bytes per value; {3, 0} adds 2 + 4 + 8 = 14 bytes.
    BinaryX& Ints(const std::vector<std::uint32_t>& values) {
        Code(6);
        Put32(static_cast<std::uint32_t>(values.size()));
        for (std::uint32_t v : values) Put32(v);
        return *this;
    }
    // Code 7 and a count, then each value either as a double or narrowed to a float, following the
    // header chosen in the constructor.
    BinaryX& Floats(const std::vector<double>& values) {
        Code(7);
        Put32(static_cast<std::uint32_t>(values.size()));
        for (double v : values) {
            if (m_FloatBytes == 8) {
                Put(&v, 8);
            } else {
                const float f = static_cast<float>(v);
                Put(&f, 4);
            }
        }
        return *this;
    }
    const XBytes& Bytes() const { return m_Bytes; }

private:
    void Put(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        m_Bytes.insert(m_Bytes.end(), b, b + n);
    }
    void Put32(std::uint32_t v) { Put(&v, 4); }

    XBytes m_Bytes;
    int m_FloatBytes;
};

// The compressed form of an uncompressed file: blocks of `blockSize` bytes,
// each deflated with the previous output as its dictionary.
inline XBytes CompressX(const XBytes& plain, std::size_t blockSize) {
    // Copies the 16-byte header and then replaces bytes 8–11, keeping the version and float width;
    // `plain` must hold at least 16 bytes.
    XBytes out(plain.begin(), plain.begin() + 16);
    const bool text = std::memcmp(plain.data() + 8, "txt ", 4) == 0;
    std::memcpy(out.data() + 8, text ? "tzip" : "bzip", 4);
    // The size of the whole uncompressed file, header included, follows as four little-endian
    // bytes.
    const std::uint32_t total = static_cast<std::uint32_t>(plain.size());
    out.insert(out.end(), {static_cast<unsigned char>(total), static_cast<unsigned char>(total >> 8),
                           static_cast<unsigned char>(total >> 16), static_cast<unsigned char>(total >> 24)});
    for (std::size_t at = 16; at < plain.size(); at += blockSize) {
        const std::size_t n = std::min(blockSize, plain.size() - at);
        z_stream z{};
        // Negative window bits give raw deflate, with no zlib header or checksum around each
        // block.
        deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // Up to 32768 plain bytes just before this block, header excluded, so the first block gets
        // no dictionary.
        const std::size_t dictionary = std::min<std::size_t>(at - 16, 32768);
        if (dictionary > 0) deflateSetDictionary(&z, plain.data() + at - dictionary, static_cast<uInt>(dictionary));
        // deflateBound plus slack lets one Z_FINISH call finish the block.
        XBytes packed(deflateBound(&z, static_cast<uLong>(n)) + 16);
        z.next_in = const_cast<Bytef*>(plain.data() + at);
        z.avail_in = static_cast<uInt>(n);
        z.next_out = packed.data();
        z.avail_out = static_cast<uInt>(packed.size());
        deflate(&z, Z_FINISH);
        packed.resize(z.total_out);
        deflateEnd(&z);
        // Each block is prefixed by its plain size and its packed size plus the 2 signature bytes,
        // both as 16-bit little-endian values, then "CK". Sizes over 65535 do not fit these
        // fields.
        const std::size_t withSignature = packed.size() + 2;
        out.insert(out.end(), {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                               static_cast<unsigned char>(withSignature), static_cast<unsigned char>(withSignature >> 8),
                               'C', 'K'});
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

}  // namespace orbel::test
