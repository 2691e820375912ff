// Shared helpers of the model tests: a scratch folder laid out as the
// program's own, and scene files as bytes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/MyOrbelDoc.h"
#include "support/SceneBuilders.h"
#include "support/SceneChecks.h"
#include "support/ScratchFolder.h"

namespace orbel::test {

// A scratch folder with a "Temp" folder for the undo snapshots, unless
// `withTemp` is false.
class ProgramFolder : public ScratchFolder {
public:
    explicit ProgramFolder(bool withTemp = true)
        : ScratchFolder("orbel-model-")
    {
        if (withTemp)
            std::filesystem::create_directory(TempPath());
    }

    std::filesystem::path TempPath() const { return Path() / "Temp"; }
    // As the program keeps it: '\' separators and a trailing '\'.
    CString ProgramDir() const { return CString(ProgramDirectory().c_str()); }
};

// The scene file of `doc` as bytes.
Bytes SaveScene(CMyOrbelDoc& doc, const std::filesystem::path& scratch);
// Loads bytes through the document's Serialize; false (and the exception
// deleted) when the framework raised one.
bool LoadScene(CMyOrbelDoc& doc, const Bytes& bytes, const std::filesystem::path& scratch, BOOL reset = TRUE);

// The offset of the first byte where a and b differ (a length counts as a
// difference at its end); -1 when they are equal.
long FirstDifference(const Bytes& a, const Bytes& b);

// Little-endian byte builder for expected file contents.
class ByteWriter {
public:
    ByteWriter& Int(int value);
    ByteWriter& Word(unsigned value);
    ByteWriter& Float(float value);
    ByteWriter& String(const std::string& text);
    ByteWriter& Raw(const void* data, std::size_t size);
    const Bytes& Get() const { return m_Bytes; }

private:
    Bytes m_Bytes;
};

}  // namespace orbel::test
