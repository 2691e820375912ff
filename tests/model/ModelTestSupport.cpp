/*
 * Implements the shared test helpers. Scenes go to bytes and back through the document's CArchive
 * serialization via a scratch file. FirstDifference compares two byte buffers, and ByteWriter
 * builds expected file bytes, least significant byte first. ByteWriter calls chain, each returning
 * the writer, and Get returns what has been built.
 */
#include "ModelTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace orbel::test {

Bytes SaveScene(CMyOrbelDoc& doc, const std::filesystem::path& scratch)
{
    {
        CFile file(scratch.string().c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        doc.Serialize(ar);
        // The archive is closed before the file so its buffered bytes reach the file.
        ar.Close();
        file.Close();
    }
    return ReadBytes(scratch);
}

bool LoadScene(CMyOrbelDoc& doc, const Bytes& bytes, const std::filesystem::path& scratch, BOOL reset)
{
    WriteBytes(scratch, bytes);
    CFile file(scratch.string().c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    try {
        doc.SerializeScene(ar, reset);
        ar.Close();
    } catch (CException* e) {
        // Abort releases the archive without flushing, since after an exception its state is not
        // to be written.
        ar.Abort();
        e->Delete();
        return false;
    }
    return true;
}

long FirstDifference(const Bytes& a, const Bytes& b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i])
            return static_cast<long>(i);
    }
    // When one buffer is a prefix of the other, the difference is at its end: {1, 2} against {1,
    // 2, 3} gives 2.
    return a.size() == b.size() ? -1 : static_cast<long>(common);
}

ByteWriter& ByteWriter::Raw(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
    return *this;
}

ByteWriter& ByteWriter::Int(int value)
{
    // Unsigned bits make the shifts well defined for negative values; 0x01020304 is written as 04
    // 03 02 01.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        m_Bytes.push_back(static_cast<unsigned char>(bits >> shift));
    return *this;
}

ByteWriter& ByteWriter::Word(unsigned value)
{
    m_Bytes.push_back(static_cast<unsigned char>(value));
    m_Bytes.push_back(static_cast<unsigned char>(value >> 8));
    return *this;
}

ByteWriter& ByteWriter::Float(float value)
{
    std::uint32_t bits = 0;
    // The float's bit pattern is copied unchanged and written as a 32-bit integer.
    std::memcpy(&bits, &value, sizeof bits);
    return Int(static_cast<int>(bits));
}

ByteWriter& ByteWriter::String(const std::string& text)
{
    // Length prefix: below 255 one byte; 255 to 0xFFFD is 0xFF plus a word; larger is 0xFF, the
    // word 0xFFFF, then a 32-bit length.
    if (text.size() < 255) {
        m_Bytes.push_back(static_cast<unsigned char>(text.size()));
    } else if (text.size() < 0xFFFE) {
        m_Bytes.push_back(0xFF);
        Word(static_cast<unsigned>(text.size()));
    } else {
        m_Bytes.push_back(0xFF);
        Word(0xFFFF);
        Int(static_cast<int>(text.size()));
    }
    return Raw(text.data(), text.size());
}

}  // namespace orbel::test
