// New, Open and Save through the program's document template, with the
// save prompt and the file dialogs scripted.
#include "harness/program/ProgramHarness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using orbel::test::ProgramHarness;

// Converts the program's path string so std::filesystem::equivalent can compare it with the file
// on disk.
std::filesystem::path NativePath(const CString& programPath)
{
    return orbel::ToNativePath(static_cast<LPCSTR>(programPath));
}

class DocumentFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Start must succeed before any command. scene is a file in the harness folder's root.
        ASSERT_TRUE(program.Start());
        scene = (program.folder.Root() / "scene.f3D").string();
    }

    // SendMessage runs the handler at once. RunUntilIdle then processes the queued messages, so
    // anything the command posted has happened before the test checks.
    void Command(UINT id)
    {
        program.Frame()->SendMessage(WM_COMMAND, id, 0);
        orbel::test::RunUntilIdle();
    }

    // The dialog answer is scripted before the command because the Save dialog appears during it.
    void SaveScene()
    {
        orbel::test::ScriptFileDialog(scene);
        Command(ID_FILE_SAVE);
    }

    // Lists the kind of every recorded modal appearance in order, so tests can compare the whole
    // sequence.
    std::vector<std::string> AppearedKinds() const
    {
        std::vector<std::string> kinds;
        for (const orbel::modal::Appearance& appearance : orbel::modal::Appearances())
            kinds.push_back(appearance.kind);
        return kinds;
    }

    ProgramHarness program;
    std::string scene;
};

TEST_F(DocumentFilesTest, SaveWritesTheSceneWithFourViewBlocks)
{
    SaveScene();
    ASSERT_TRUE(std::filesystem::exists(scene));
    EXPECT_GE(std::filesystem::file_size(scene), 232u);
    ASSERT_EQ(AppearedKinds(), std::vector<std::string>{orbel::modal::kFileDialog});
    const std::string& dialog = orbel::modal::Appearances()[0].description;
    // rfind with position 0 checks that the description starts with "Save: ".
    EXPECT_EQ(dialog.rfind("Save: ", 0), 0u) << dialog;
    EXPECT_NE(dialog.find("Orbel Files (*.f3D)"), std::string::npos) << dialog;
    EXPECT_FALSE(program.Document()->IsModified());
}

TEST_F(DocumentFilesTest, NewOnAModifiedSceneAsksToSaveAndCancelKeepsIt)
{
    CMyOrbelDoc* document = program.Document();
    document->SetModifiedFlag(TRUE);
    // Cancel keeps the scene and its modified flag. No then lets New go ahead, and the prompt is
    // recorded a second time.
    orbel::test::ScriptSavePrompt(IDCANCEL);
    Command(ID_FILE_NEW);
    EXPECT_EQ(AppearedKinds(), std::vector<std::string>{orbel::modal::kSavePrompt});
    EXPECT_TRUE(document->IsModified());

    orbel::test::ScriptSavePrompt(IDNO);
    Command(ID_FILE_NEW);
    EXPECT_EQ(AppearedKinds().size(), 2u);
    // A single-document program reuses its one document.
    EXPECT_EQ(program.Document(), document);
}

TEST_F(DocumentFilesTest, OpenReadsASavedSceneBack)
{
    SaveScene();
    Command(ID_FILE_NEW);
    orbel::test::RunUntilIdle();
    // Every new scene counts as modified.
    ASSERT_TRUE(program.Document()->IsModified());

    // Both answers are scripted before the one command, because it shows the file dialog and then
    // the save prompt.
    orbel::test::ScriptFileDialog(scene);
    orbel::test::ScriptSavePrompt(IDNO);
    Command(ID_FILE_OPEN);
    // The file is chosen first; only then is the modified scene offered for saving.
    const auto& appearances = orbel::modal::Appearances();
    ASSERT_GE(appearances.size(), 2u);
    EXPECT_EQ(appearances[appearances.size() - 2].description.rfind("Open: ", 0), 0u);
    EXPECT_EQ(appearances.back().kind, orbel::modal::kSavePrompt);
    EXPECT_TRUE(std::filesystem::equivalent(NativePath(program.Document()->GetPathName()),
                                            scene));
}

TEST_F(DocumentFilesTest, ASceneDroppedOnTheWindowIsOpened)
{
    SaveScene();
    Command(ID_FILE_NEW);
    ASSERT_TRUE(program.Document()->IsModified());

    orbel::test::ScriptSavePrompt(IDNO);
    // The new scene is modified, so dropping a file raises the save prompt scripted to No before
    // the file is opened.
    orbel::test::DropFiles(program.Frame()->GetSafeHwnd(), {scene});
    orbel::test::RunUntilIdle();
    EXPECT_TRUE(std::filesystem::equivalent(NativePath(program.Document()->GetPathName()), scene));
}

TEST(CommandLineTest, ASceneNamedOnTheCommandLineIsOpenedAtStart)
{
    ProgramHarness program;
    const std::string scene = (program.folder.Root() / "named.f3D").string();
    {
        // The earlier harness saves the file and is destroyed at the end of this block, before the
        // second program starts.
        ProgramHarness earlier;
        ASSERT_TRUE(earlier.Start());
        orbel::test::ScriptFileDialog(scene);
        earlier.Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    }
    ASSERT_TRUE(std::filesystem::exists(scene));

    // The scene path is passed as a command-line argument.
    ASSERT_TRUE(program.Start({scene}));
    ASSERT_NE(program.Document(), nullptr);
    EXPECT_TRUE(std::filesystem::equivalent(NativePath(program.Document()->GetPathName()), scene));
    // The program folder reaches the document only after the file was read.
    EXPECT_STREQ(program.Document()->m_ProgramDir, program.folder.ProgramDirectory());
}

}  // namespace
