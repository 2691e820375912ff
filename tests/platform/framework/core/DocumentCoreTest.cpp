/*
 * Tests CDocument's view list, its path naming, the new, open and save paths, and how a save
 * replaces the file on disk. NoteDocument serialises a name and then a number, and can throw a
 * diskFull file exception between the two writes. DocumentCore gives each test a scratch folder
 * and sends the framework's failure reports into reports, putting the previous reporter back
 * afterwards. The save tests require that a failure leaves the old file untouched, that permission
 * bits are kept, that a symlink is written through, and that another process never sees a
 * half-written file.
 */
#include <framework/Afx.h>

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using orbel::test::ScratchFolder;

namespace {

// A document of one name and one number; it can be told to fail half-way.
class NoteDocument : public CDocument {
public:
    CString name = "start";
    INT number = 1;
    bool failWhileStoring = false;
    int deleteContentsCalls = 0;
    // Records the archive's m_pDocument so tests can check that the archive points at the document
    // being saved or opened.
    CDocument* archiveDocument = nullptr;

    void Serialize(CArchive& ar) override
    {
        archiveDocument = ar.m_pDocument;
        if (ar.IsStoring()) {
            ar << name;
            // Throwing after the name is already in the archive makes a partly written save, which
            // the failed-save test relies on.
            if (failWhileStoring)
                AfxThrowFileException(CFileException::diskFull);
            ar << number;
        } else {
            CString newName;
            INT newNumber;
            ar >> newName >> newNumber;  // read everything before taking anything
            name = newName;
            number = newNumber;
        }
    }
    // Counts calls, so the new-document test can check that the contents are emptied exactly once.
    void DeleteContents() override { ++deleteContentsCalls; }
};

class DocumentCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reporter keeps each text and answers IDOK without showing anything. previous is kept
        // so TearDown can restore it for later tests.
        previous = orbel::SetFailureReporter([this](LPCTSTR text, UINT) {
            reports.emplace_back(text);
            return IDOK;
        });
    }
    void TearDown() override { orbel::SetFailureReporter(previous); }

    ScratchFolder folder;
    std::vector<std::string> reports;
    orbel::FailureReporter previous;
};

} // namespace

namespace {

class PlainView : public CView {
public:
    void OnDraw(CDC*) override {}
};

} // namespace

TEST_F(DocumentCore, ViewListIsEmptyUntilViewsComeAndKeepsTheirOrder)
{
    NoteDocument document;
    EXPECT_EQ(document.GetFirstViewPosition(), nullptr);

    PlainView first, second;  // views without windows: the list only links them
    CView* a = &first;
    CView* b = &second;
    document.AddView(a);
    EXPECT_EQ(a->GetDocument(), &document);
    document.AddView(b);
    // A view already in the list is not added twice: the order stays a, then b.
    document.AddView(a);  // already listed
    POSITION pos = document.GetFirstViewPosition();
    EXPECT_EQ(document.GetNextView(pos), a);
    EXPECT_EQ(document.GetNextView(pos), b);
    EXPECT_EQ(pos, nullptr);
    document.RemoveView(a);
    // A second removal is harmless, and removal also clears the view's document pointer.
    document.RemoveView(a);
    EXPECT_EQ(a->GetDocument(), nullptr);
    EXPECT_EQ(b->GetDocument(), &document);
    pos = document.GetFirstViewPosition();
    EXPECT_EQ(document.GetNextView(pos), b);
    document.RemoveView(b);
    EXPECT_EQ(document.GetFirstViewPosition(), nullptr);
}

TEST_F(DocumentCore, NewDocumentEmptiesAndIsUnmodified)
{
    NoteDocument document;
    // The document starts modified and with a path, so OnNewDocument's reset of each one is
    // visible.
    document.SetModifiedFlag();
    document.SetPathName(folder.Backslashed("old.f3D").c_str(), FALSE);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.OnNewDocument());
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(document.GetPathName().IsEmpty());
    EXPECT_EQ(document.deleteContentsCalls, 1);
}

TEST_F(DocumentCore, PathNameIsFullWithBackslashesAndGivesTheTitle)
{
    NoteDocument document;
    std::vector<std::string> recent;
    // The hook lambda captures nothing, so it reaches recent through this static pointer.
    static std::vector<std::string>* recentFiles = nullptr;
    recentFiles = &recent;
    orbel::SetRecentFileHook([](LPCTSTR path) { recentFiles->emplace_back(path); });
    // The relative "Scenes\\box.f3D" resolves against the working directory, which is set to the
    // scratch folder. It becomes the folder's full path with backslashes, and the title is the
    // file name alone.
    std::filesystem::current_path(folder.Path());
    document.SetPathName("Scenes\\box.f3D");
    EXPECT_EQ(document.GetPathName(), folder.Backslashed("Scenes\\box.f3D").c_str());
    EXPECT_EQ(document.GetTitle(), "box.f3D");
    EXPECT_EQ(recent, (std::vector<std::string>{folder.Backslashed("Scenes\\box.f3D")}));
    // FALSE as the second argument means the second path is not added to the recent files.
    document.SetPathName("other.f3D", FALSE);
    EXPECT_EQ(recent.size(), 1u);
    orbel::SetRecentFileHook(nullptr);
}

TEST_F(DocumentCore, SaveAndOpenRoundTrip)
{
    NoteDocument saved;
    saved.name = "Sphere";
    saved.number = 42;
    saved.SetModifiedFlag();
    const std::string path = folder.Backslashed("scene.f3D");
    ASSERT_TRUE(saved.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(saved.IsModified());
    EXPECT_EQ(saved.archiveDocument, &saved);
    // Worked bytes: length 6, "Sphere", then 42 = 0x2A as four little-endian bytes, 11 in all.
    EXPECT_EQ(folder.ReadFile("scene.f3D"), std::string("\x06Sphere\x2A\0\0\0", 11));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "scene.f3D.saving"));

    NoteDocument opened;
    // The name is given in upper case, and the test expects the file saved under its lower-case
    // name to open.
    ASSERT_TRUE(opened.OnOpenDocument(folder.Backslashed("SCENE.F3D").c_str()));
    EXPECT_EQ(opened.name, "Sphere");
    EXPECT_EQ(opened.number, 42);
    EXPECT_EQ(opened.archiveDocument, &opened);
    EXPECT_FALSE(opened.IsModified());
    EXPECT_TRUE(reports.empty());
}

TEST_F(DocumentCore, AFailedOpenReportsAndKeepsTheDocument)
{
    NoteDocument document;
    document.name = "mine";
    document.SetModifiedFlag();

    EXPECT_FALSE(document.OnOpenDocument(folder.Backslashed("missing.f3D").c_str()));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("missing.f3D"), std::string::npos);

    // The length byte says 6 but only 4 letters follow. The load throws, and because Serialize
    // assigns nothing until both reads succeed, the name and the modified flag stay as they were.
    folder.WriteFile("short.f3D", std::string("\x06Sphe", 5));  // ends inside the name
    EXPECT_FALSE(document.OnOpenDocument(folder.Backslashed("short.f3D").c_str()));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[1].find("short.f3D"), std::string::npos);
    EXPECT_EQ(document.name, "mine");
    EXPECT_TRUE(document.IsModified());
}

TEST_F(DocumentCore, AFailedSaveLeavesThePreviousFileIntact)
{
    folder.WriteFile("scene.f3D", "previous contents");
    NoteDocument document;
    document.failWhileStoring = true;
    document.SetModifiedFlag();
    // diskFull is thrown mid-save. The old contents must survive, no scene.f3D.saving may remain,
    // the document stays modified, and one report names the file.
    EXPECT_FALSE(document.OnSaveDocument(folder.Backslashed("scene.f3D").c_str()));
    EXPECT_EQ(folder.ReadFile("scene.f3D"), "previous contents");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "scene.f3D.saving"));
    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("scene.f3D"), std::string::npos);

    document.failWhileStoring = false;
    // A path inside a folder that does not exist fails and adds a second report.
    EXPECT_FALSE(document.OnSaveDocument(folder.Backslashed("NoFolder\\scene.f3D").c_str()));
    EXPECT_EQ(reports.size(), 2u);
}

// A private scene stays private when saved over, and a scene opened through
// a link is saved into the file the link names, the link staying a link.
TEST_F(DocumentCore, ASaveKeepsThePermissionBitsAndWritesThroughALink)
{
    namespace fs = std::filesystem;
    NoteDocument document;
    document.name = "new";
    folder.WriteFile("private.f3D", "old");
    // The file is mode 0600 before the save, and the test expects the replacement to carry the
    // same bits.
    fs::permissions(folder.Path() / "private.f3D", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(document.OnSaveDocument(folder.Backslashed("private.f3D").c_str()));
    EXPECT_EQ(fs::status(folder.Path() / "private.f3D").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Length 3, "new", then the number 1 as four bytes.
    EXPECT_EQ(folder.ReadFile("private.f3D"), std::string("\x03new\x01\0\0\0", 8));

    folder.WriteFile("kept/scene.f3D", "old");
    // The link target is relative, so link.f3D names kept/scene.f3D. The save must rewrite that
    // target and leave link.f3D itself a symlink.
    fs::create_symlink("kept/scene.f3D", folder.Path() / "link.f3D");
    ASSERT_TRUE(document.OnSaveDocument(folder.Backslashed("link.f3D").c_str()));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.f3D"));
    EXPECT_EQ(folder.ReadFile("kept/scene.f3D"), std::string("\x03new\x01\0\0\0", 8));

    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        names.push_back(entry.path().lexically_relative(folder.Path()).string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "kept/scene.f3D", "link.f3D", "private.f3D"}))
        << "no temporary file is left beside a saved one";
    EXPECT_TRUE(reports.empty());
}

// Two windows save one file over and over: whenever anyone looks, the file
// is one whole scene or the other, never a mix of both.
TEST_F(DocumentCore, TwoProcessesSavingOneFileNeverLeaveAMixOfTheirScenes)
{
    NoteDocument shortScene;
    shortScene.name = "short";
    NoteDocument longScene;
    longScene.name = CString(std::string(3000, 'L').c_str());
    longScene.number = 7;
    ASSERT_TRUE(shortScene.OnSaveDocument(folder.Backslashed("short.f3D").c_str()));
    ASSERT_TRUE(longScene.OnSaveDocument(folder.Backslashed("long.f3D").c_str()));
    const std::string shortBytes = folder.ReadFile("short.f3D");
    const std::string longBytes = folder.ReadFile("long.f3D");
    const std::string shared = folder.Backslashed("shared.f3D");
    // 60 saves in each process give the reader many chances to catch a file mid-write.
    constexpr int kSaves = 60;

    int go[2];
    // The child blocks on the pipe until the parent writes, so both save loops start together.
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char c = 0;
        (void)!::read(go[0], &c, 1);
        int failed = 0;
        // The child's exit status is its count of failed saves. _exit ends it without running the
        // destructors or exit handlers it inherited from the parent.
        for (int i = 0; i < kSaves; ++i) failed += shortScene.OnSaveDocument(shared.c_str()) ? 0 : 1;
        ::_exit(failed);
    }
    (void)!::write(go[1], "g", 1);
    int mixed = 0;
    for (int i = 0; i < kSaves; ++i) {
        ASSERT_TRUE(longScene.OnSaveDocument(shared.c_str()));
        const std::string now = folder.ReadFile("shared.f3D");
        // After each of the parent's saves, the file must equal one whole scene's bytes; anything
        // else counts as mixed.
        mixed += now != shortBytes && now != longBytes;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(go[0]);
    ::close(go[1]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every save of the other window succeeded";
    EXPECT_EQ(mixed, 0);
    const std::string last = folder.ReadFile("shared.f3D");
    EXPECT_TRUE(last == shortBytes || last == longBytes);
    int files = 0;
    // Exactly three entries are expected in the folder, since each save must remove its temporary
    // file.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 3) << "short, long and shared: no temporary file is left";
}
