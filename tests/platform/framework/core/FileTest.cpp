/*
 * Checks a file wrapper against real files in a scratch folder: what cause and file name a failed
 * open reports, how the create and no-truncate flags treat an existing file, reading and seeking,
 * names, removing and renaming. It also checks how exceptions are reported through a failure
 * reporter that can be swapped out. Every path is passed in the backslash form the scratch folder
 * builds. Names that differ only in letter case are expected to find the same file. Thrown
 * exceptions are caught as pointers and freed with Delete.
 */
#include <framework/Afx.h>

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

using orbel::test::ScratchFolder;

namespace {

// Opens without throwing and returns CFileException::none on success, otherwise the stored cause;
// on failure it also checks that the exception recorded exactly the path text it was given.
int OpenCause(const std::string& path, UINT flags)
{
    CFile file;
    CFileException error;
    if (file.Open(path.c_str(), flags, &error))
        return CFileException::none;
    EXPECT_EQ(error.m_strFileName, path.c_str());
    return error.m_cause;
}

} // namespace

TEST(File, OpenFailuresNameTheirCause)
{
    ScratchFolder folder;
    // Writing a file under Temp makes Temp an existing folder, so a missing file in it can be told
    // apart from a missing folder.
    folder.WriteFile("Temp/keep", "");
    EXPECT_EQ(OpenCause(folder.Backslashed("Temp\\none.bin"), CFile::modeRead), CFileException::fileNotFound);
    EXPECT_EQ(OpenCause(folder.Backslashed("NoFolder\\Un1.bin"), CFile::modeCreate | CFile::modeWrite),
              CFileException::badPath);
    // Opening a folder for reading counts as access denied, not as not found.
    EXPECT_EQ(OpenCause(folder.Backslashed("Temp"), CFile::modeRead), CFileException::accessDenied);
    EXPECT_EQ(OpenCause("", CFile::modeRead), CFileException::badPath);

    try {
        // The constructor reports the same failure by throwing a heap CFileException*, which the
        // catch must free with Delete.
        CFile file(folder.Backslashed("Temp\\none.bin").c_str(), CFile::modeRead);
        ADD_FAILURE() << "the constructor must throw";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        char message[256];
        EXPECT_TRUE(e->GetErrorMessage(message, sizeof message));
        // The message text names the file that failed.
        EXPECT_NE(std::string(message).find("none.bin"), std::string::npos);
        e->Delete();
    }
}

TEST(File, CreateTruncatesUnlessToldNot)
{
    ScratchFolder folder;
    folder.WriteFile("scene.f3D", "0123456789");
    const std::string path = folder.Backslashed("SCENE.F3D");  // an existing file in another case
    {
        // With modeNoTruncate the existing ten bytes stay, even though the name given differs in
        // case from the one on disk.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 10u);
        // SeekToEnd returns the new position, here the full length of 10.
        EXPECT_EQ(file.SeekToEnd(), 10u);
        file.Write("ab", 2);
    }
    EXPECT_EQ(folder.ReadFile("scene.f3D"), "0123456789ab");
    {
        // Without modeNoTruncate, modeCreate empties the existing file.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(file.GetLength(), 0u);
    }
    EXPECT_EQ(folder.ReadFile("scene.f3D"), "");
}

TEST(File, ReadSeekAndNames)
{
    ScratchFolder folder;
    folder.WriteFile("Temp/Un12.bin", "abcdef");
    CFile file(folder.Backslashed("Temp\\Un12.bin").c_str(), CFile::modeRead | CFile::shareDenyWrite);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer), "abcd");
    EXPECT_EQ(file.GetPosition(), 4u);
    EXPECT_EQ(file.Read(buffer, 16), 2u);  // short only at the end
    // Seeking -3 from the end of the six-byte file lands at 3, so the next byte read is 'd'.
    EXPECT_EQ(file.Seek(-3, CFile::end), 3u);
    EXPECT_EQ(file.Read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 'd');
    file.SeekToBegin();
    EXPECT_EQ(file.GetPosition(), 0u);

    // GetFileName is the last path part, GetFileTitle drops its extension, GetFilePath gives back
    // the full backslashed path.
    EXPECT_EQ(file.GetFileName(), "Un12.bin");
    EXPECT_EQ(file.GetFileTitle(), "Un12");
    EXPECT_EQ(file.GetFilePath(), folder.Backslashed("Temp\\Un12.bin").c_str());
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    file.Close();  // closing twice is harmless

    try {
        // Reading after Close throws a CFileException with cause invalidFile.
        file.Read(buffer, 1);
        ADD_FAILURE() << "reading a closed file";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::invalidFile);
        e->Delete();
    }
}

TEST(File, RemoveAndRename)
{
    ScratchFolder folder;
    folder.WriteFile("a.bin", "a");
    // Rename finds its source although the name is given in another case.
    CFile::Rename(folder.Backslashed("A.BIN").c_str(), folder.Backslashed("b.bin").c_str());
    EXPECT_EQ(folder.ReadFile("b.bin"), "a");
    CFile::Remove(folder.Backslashed("b.bin").c_str());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "b.bin"));
    try {
        // Removing a file that is gone throws fileNotFound.
        CFile::Remove(folder.Backslashed("b.bin").c_str());
        ADD_FAILURE() << "removing a missing file";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
}

TEST(Exceptions, ReportThroughTheInstalledReporter)
{
    std::string reported;
    UINT reportedType = 0;
    // SetFailureReporter returns the reporter it replaces, which is put back further down.
    auto previous = orbel::SetFailureReporter([&](LPCTSTR text, UINT type) {
        reported = text;
        reportedType = type;
        return IDOK;
    });
    // The program's own path form stays inside; users read the system's.
    CArchiveException endOfFile(CArchiveException::endOfFile, "\\tmp\\scene.f3D");
    EXPECT_EQ(endOfFile.ReportError(MB_ICONSTOP), IDOK);
    // The name appears quoted and in slash form, and no backslash is left anywhere in the text.
    EXPECT_NE(reported.find("\"/tmp/scene.f3D\""), std::string::npos) << reported;
    EXPECT_EQ(reported.find('\\'), std::string::npos) << reported;
    EXPECT_EQ(reportedType, MB_ICONSTOP);

    CException plain;
    // Even a plain CException reports some non-empty text.
    plain.ReportError();
    EXPECT_FALSE(reported.empty());
    orbel::SetFailureReporter(previous);

    // A short buffer gets a terminated prefix.
    char tiny[6];
    EXPECT_TRUE(endOfFile.GetErrorMessage(tiny, sizeof tiny));
    // sizeof tiny is 6, so five characters plus the terminator fit.
    EXPECT_EQ(std::strlen(tiny), 5u);

    // The unary plus turns each captureless lambda into a plain function pointer, giving the
    // initializer list one element type; each helper throws a heap object derived from CException.
    for (auto thrower : {+[] { AfxThrowMemoryException(); }, +[] { AfxThrowUserException(); },
                         +[] { AfxThrowFileException(CFileException::diskFull); },
                         +[] { AfxThrowArchiveException(CArchiveException::badIndex); }}) {
        try {
            thrower();
        } catch (CException* e) {
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
            e->Delete();
        }
    }
}
