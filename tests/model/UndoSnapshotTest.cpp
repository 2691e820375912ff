/*
 * Tests how CMyOrbelDoc keeps undo steps as scene files in the program folder's Temp.
 * SaveUndoState writes the current scene as a numbered file and pushes a step, and Undo and Redo
 * swap the scene with that file. The fixture moves the working directory elsewhere, so each test
 * also checks that nothing is read from or written to it. A failure must leave the scene, the
 * history and the step files as they were, and report a text naming the command, the file and the
 * cause; ToldFailures captures those texts and FileSizeLimit stands for a full disk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ModelTestSupport.h"
#include "support/FileSizeLimit.h"

using namespace orbel::test;

namespace {

class UndoSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.m_ProgramDir = folder.ProgramDir();
        previous = std::filesystem::current_path();
        // The working directory moves to a second folder with its own Temp, so a snapshot written
        // relative to it would show up there.
        std::filesystem::current_path(elsewhere.Path());
    }
    // Restored so the next test starts where this one did.
    void TearDown() override { std::filesystem::current_path(previous); }

    Bytes Save() { return SaveScene(doc, folder.Path() / "scene.f3D"); }

    ProgramFolder folder;
    ProgramFolder elsewhere;
    std::filesystem::path previous;
    CMyOrbelDoc doc;
};

// Framework exceptions are thrown as pointers and released with Delete; returns whether action
// threw one.
bool ThrowsFrameworkException(const std::function<void()>& action)
{
    try {
        action();
    } catch (CException* e) {
        e->Delete();
        return true;
    }
    return false;
}

}  // namespace

TEST_F(UndoSnapshotTest, SnapshotsAreNumberedFilesUnderTheProgramDirectory)
{
    doc.AddObject(MakeCube());
    doc.SaveUndoState("Move");
    doc.SaveUndoState("Rotate");
    // Un1.bin holds the scene as it was at the first step, byte for byte what a save writes.
    EXPECT_EQ(ReadBytes(folder.TempPath() / "Un1.bin"), Save());
    EXPECT_TRUE(std::filesystem::exists(folder.TempPath() / "Un2.bin"));
    EXPECT_EQ(std::filesystem::current_path(), elsewhere.Path());
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.TempPath()));

    // The head entry is the newest step; its param points to an UndoFile holding a path relative
    // to the program directory and the owning document.
    auto* record = reinterpret_cast<UndoFile*>(doc.m_pUndoManager->m_Entries.GetHead().param);
    EXPECT_STREQ(static_cast<LPCTSTR>(record->fileName), "Temp\\Un2.bin");
    EXPECT_EQ(record->document, &doc);
    EXPECT_STREQ(static_cast<LPCTSTR>(doc.m_pUndoManager->GetUndoText()), "&Undo Rotate \tCtrl+Z");
}

TEST_F(UndoSnapshotTest, UndoAndRedoSwapTheSceneWithTheStepFile)
{
    doc.AddObject(MakeCube());
    const Bytes before = Save();
    doc.SaveUndoState("Move");
    doc.m_Objects.GetHead()->m_Position.x = 5.0f;
    const Bytes after = Save();
    doc.SetModifiedFlag(FALSE);

    // Undo loads Un1 and writes the scene it leaves into the same file, so Redo can swap them
    // back.
    doc.m_pUndoManager->Undo();
    EXPECT_EQ(Save(), before);
    EXPECT_EQ(ReadBytes(folder.TempPath() / "Un1.bin"), after);
    EXPECT_TRUE(std::filesystem::exists(folder.TempPath() / "Uzal.bin"));
    // Undo marks the document modified even though the flag was cleared just before.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(std::filesystem::current_path(), elsewhere.Path());

    doc.m_pUndoManager->Redo();
    EXPECT_EQ(Save(), after);
    EXPECT_EQ(ReadBytes(folder.TempPath() / "Un1.bin"), before);
}

TEST_F(UndoSnapshotTest, WithoutTempNoStepIsRecorded)
{
    std::filesystem::remove_all(folder.TempPath());
    // With Temp gone the snapshot cannot be written, so SaveUndoState throws and pushes no step.
    EXPECT_TRUE(ThrowsFrameworkException([&] { doc.SaveUndoState("Move"); }));
    EXPECT_FALSE(doc.m_pUndoManager->CanUndo());
    EXPECT_EQ(std::filesystem::current_path(), elsewhere.Path());

    CMyOrbelDoc homeless;  // no program directory: nothing is written anywhere
    EXPECT_TRUE(ThrowsFrameworkException([&] { homeless.SaveUndoState("Move"); }));
    // Nothing appears in the working directory's Temp either.
    EXPECT_FALSE(std::filesystem::exists(elsewhere.TempPath() / "Un1.bin"));
}

TEST_F(UndoSnapshotTest, ADamagedSnapshotLeavesSceneAndHistoryAlone)
{
    doc.AddObject(MakeCube());
    doc.SaveUndoState("Move");
    doc.AddObject(MakeStrip(3));
    const Bytes now = Save();
    const Bytes snapshot = ReadBytes(folder.TempPath() / "Un1.bin");
    // Cutting three bytes off the step file makes its load fail part way.
    WriteBytes(folder.TempPath() / "Un1.bin", Bytes(snapshot.begin(), snapshot.end() - 3));

    EXPECT_TRUE(ThrowsFrameworkException([&] { doc.m_pUndoManager->Undo(); }));
    // The failed Undo keeps the current scene, the step and the damaged file as they were.
    EXPECT_EQ(Save(), now);
    EXPECT_TRUE(doc.m_pUndoManager->CanUndo());
    EXPECT_EQ(ReadBytes(folder.TempPath() / "Un1.bin").size(), snapshot.size() - 3);
    EXPECT_EQ(std::filesystem::current_path(), elsewhere.Path());
}

TEST_F(UndoSnapshotTest, OpeningAFileRestartsTheNumbers)
{
    doc.SaveUndoState("Move");
    doc.SaveUndoState("Move");
    const Bytes scene = Save();
    // Loading with TRUE, as opening a file does, restarts the numbering at 1.
    ASSERT_TRUE(LoadScene(doc, scene, folder.Path() / "open.f3D", TRUE));
    doc.SaveUndoState("Move");
    auto* record = reinterpret_cast<UndoFile*>(doc.m_pUndoManager->m_Entries.GetHead().param);
    EXPECT_STREQ(static_cast<LPCTSTR>(record->fileName), "Temp\\Un1.bin");
}

namespace {

// What the failure reporter was given while it lived.
class ToldFailures {
public:
    ToldFailures()
    {
        // Replaces the reporter for this object's lifetime; each text is recorded and IDOK
        // returned.
        m_Previous = orbel::SetFailureReporter([this](LPCTSTR text, UINT) {
            texts.emplace_back(text);
            return IDOK;
        });
    }
    // Puts the previous reporter back so later code sees the usual one.
    ~ToldFailures() { orbel::SetFailureReporter(m_Previous); }
    std::string Last() const { return texts.empty() ? std::string() : texts.back(); }

    std::vector<std::string> texts;

private:
    orbel::FailureReporter m_Previous;
};

int SnapshotFileCount(const std::filesystem::path& folder)
{
    int files = 0;
    // Counts names that start with Un, which leaves Uzal.bin out.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += entry.path().filename().string().starts_with("Un");
    return files;
}

}  // namespace

// The disk fills while Undo writes the scene being left: the step, the
// scene and the history stay as they were, the user reads why, and the same
// Undo works once there is room again.
TEST_F(UndoSnapshotTest, AnUndoThatCannotWriteTheSceneBeingLeftLosesNothingAndWorksOnceThereIsRoom)
{
    doc.AddObject(MakeCube());
    doc.SaveUndoState("Clone Object");
    doc.AddObject(MakeStrip(4000));  // the scene being left is far larger than the step
    const Bytes step = ReadBytes(folder.TempPath() / "Un1.bin");
    const Bytes now = Save();
    ToldFailures told;
    {
        // While the limit lives, no file over the step's size plus 1000 bytes can be written, so
        // the step can still be read but the much larger scene being left cannot be written.
        orbel::test::FileSizeLimit nearlyFull(step.size() + 1000);
        EXPECT_FALSE(doc.Undo());
    }
    EXPECT_EQ(Save(), now);
    EXPECT_EQ(ReadBytes(folder.TempPath() / "Un1.bin"), step);
    EXPECT_STREQ(static_cast<LPCTSTR>(doc.m_pUndoManager->GetUndoText()), "&Undo Clone Object \tCtrl+Z");
    EXPECT_FALSE(doc.m_pUndoManager->CanRedo());
    EXPECT_EQ(SnapshotFileCount(folder.TempPath()), 1) << "no half-written file is left";
    ASSERT_EQ(told.texts.size(), 1u);
    // The text names the command, the step's full path and the cause.
    EXPECT_EQ(told.Last(), "Undo Clone Object was not done: the undo step \"" + (folder.TempPath() / "Un1.bin").string() +
                               "\" could not be written: the disk is full.");

    // Once the limit is gone, the same Undo swaps as usual.
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(Save(), step);
    EXPECT_EQ(ReadBytes(folder.TempPath() / "Un1.bin"), now);
    EXPECT_TRUE(doc.Redo());
    EXPECT_EQ(Save(), now);
    // The successful Undo and Redo reported nothing more.
    EXPECT_EQ(told.texts.size(), 1u);
    EXPECT_EQ(std::filesystem::current_path(), elsewhere.Path());
}

// Every failed Undo or Redo names the step, its file and what really went
// wrong.
TEST_F(UndoSnapshotTest, AFailedUndoOrRedoNamesTheStepItsFileAndTheCause)
{
    doc.AddObject(MakeCube());
    doc.SaveUndoState("Move");
    doc.SaveUndoState("Clone Object");
    const std::string second = (folder.TempPath() / "Un2.bin").string();
    const Bytes good = ReadBytes(second);
    ToldFailures told;

    WriteBytes(second, Bytes(good.begin(), good.end() - 3));
    EXPECT_FALSE(doc.Undo());
    EXPECT_EQ(told.Last(), "Undo Clone Object was not done: the undo step \"" + second +
                               "\" could not be read: the file ends early.");
    WriteBytes(second, Bytes(good.size(), 0xEE));
    EXPECT_FALSE(doc.Undo());
    EXPECT_EQ(told.Last(), "Undo Clone Object was not done: the undo step \"" + second +
                               "\" could not be read: damaged contents.");
    std::filesystem::remove(second);
    EXPECT_FALSE(doc.Undo());
    EXPECT_EQ(told.Last(), "Undo Clone Object was not done: the undo step \"" + second + "\" could not be read: not found.");

    WriteBytes(second, good);
    // With the file restored the Undo goes through, leaving Clone Object to redo.
    ASSERT_TRUE(doc.Undo());
    WriteBytes(second, Bytes{1, 2, 3});
    // A short file stops Redo too, and the step stays redoable.
    EXPECT_FALSE(doc.Redo());
    EXPECT_EQ(told.Last(), "Redo Clone Object was not done: the undo step \"" + second +
                               "\" could not be read: the file ends early.");
    EXPECT_TRUE(doc.m_pUndoManager->CanRedo());
    // One text for each of the four failures.
    EXPECT_EQ(told.texts.size(), 4u);
}

// A snapshot that cannot be written says which command was not done and
// why, and leaves no file.
TEST_F(UndoSnapshotTest, ASnapshotThatCannotBeWrittenNamesTheCommandAndLeavesNoFile)
{
    doc.AddObject(MakeStrip(4000));
    ToldFailures told;
    {
        // The 1000-byte limit is below the size of the 4000-face strip's scene, so the first
        // snapshot cannot be written.
        orbel::test::FileSizeLimit nearlyFull(1000);
        EXPECT_TRUE(ThrowsFrameworkException([&] { doc.SaveUndoState("Delete"); }));
    }
    EXPECT_FALSE(doc.m_pUndoManager->CanUndo());
    // No partial Un file is left behind.
    EXPECT_EQ(SnapshotFileCount(folder.TempPath()), 0);
    EXPECT_EQ(told.Last(), "Delete was not done: the undo step \"" + (folder.TempPath() / "Un1.bin").string() +
                               "\" could not be written: the disk is full.");
}

// A long session keeps only the files its history can still reach: those
// pushed past the 20 steps and those of a dropped redo branch go, and a new
// or opened scene takes every file of the old history with it.
TEST_F(UndoSnapshotTest, OnlyTheFilesOfStepsTheHistoryReachesStayInTheFolder)
{
    doc.AddObject(MakeCube());
    // Each of the 60 edits saves a step and then moves the cube, so every step file differs.
    for (int edit = 0; edit < 60; ++edit) {
        doc.SaveUndoState("Move");
        doc.m_Objects.GetHead()->m_Position.x = static_cast<float>(edit);
    }
    // Only the newest 20 steps keep their files, Un41 to Un60; Un40 and older are removed.
    EXPECT_EQ(SnapshotFileCount(folder.TempPath()), 20);
    EXPECT_FALSE(std::filesystem::exists(folder.TempPath() / "Un40.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder.TempPath() / "Un41.bin"));

    for (int step = 0; step < 3; ++step) ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(SnapshotFileCount(folder.TempPath()), 20) << "the redo steps keep theirs";
    doc.SaveUndoState("Move");
    // The new step drops the three redo steps with their files and adds its own: 20 - 3 + 1 = 18.
    EXPECT_EQ(SnapshotFileCount(folder.TempPath()), 18) << "the dropped redo branch took its three";
    EXPECT_TRUE(std::filesystem::exists(folder.TempPath() / "Uzal.bin"));

    // Clearing the scene with TRUE removes every step file.
    doc.ClearScene(TRUE);
    EXPECT_EQ(SnapshotFileCount(folder.TempPath()), 0);
    EXPECT_EQ(std::filesystem::current_path(), elsewhere.Path());
}

// The snapshot folder has become read-only: the step's file is there and
// readable, so Undo must not claim it is missing; it says that it could
// not write the step, and why. (Run as another user when the tests run as
// root, whom no permission bits stop.)
TEST_F(UndoSnapshotTest, AnUndoInAReadOnlyFolderSaysAccessWasDenied)
{
    doc.AddObject(MakeCube());
    doc.SaveUndoState("Clone Object");
    namespace fs = std::filesystem;
    // Takes write permission away from owner, group and others on Temp.
    fs::permissions(folder.TempPath(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string expected = "Undo Clone Object was not done: the undo step \"" +
                                 (folder.TempPath() / "Un1.bin").string() + "\" could not be written: access denied.";
    // The check runs in a forked child, so switching users there leaves the test process's own
    // user unchanged.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // Exit code 2 means the switch to kNobody failed, which the parent sees as a nonzero
        // status.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
        ToldFailures told;
        const bool undone = doc.Undo();
        ::_exit(!undone && told.Last() == expected && doc.m_pUndoManager->CanUndo() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Write permission comes back before any assertion can end the test, so the folder can still
    // be cleaned up.
    fs::permissions(folder.TempPath(), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "expected: " << expected;
}
