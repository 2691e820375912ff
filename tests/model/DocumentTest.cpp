/*
 * Checks CMyOrbelDoc's own bookkeeping: object ids and list order, how removing a material
 * renumbers face runs, clearing the scene with or without its undo history, the reset done by
 * OnNewDocument, and which files the destructor deletes. Each test builds a fresh document. The
 * last two tests use ProgramFolder scratch folders and end the document in an inner block, so its
 * destructor runs before the checks.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ModelTestSupport.h"

using namespace orbel::test;

namespace {

// The temporary stream writes one byte and closes at the end of the statement, so the file exists
// before the next line.
void Touch(const std::filesystem::path& file)
{
    std::ofstream(file) << "x";
}

}  // namespace

TEST(Document, ObjectsGetIncreasingIdsAndGoToTheHead)
{
    CMyOrbelDoc doc;
    for (int i = 0; i < 3; ++i)
        doc.AddObject(new cObjekt3D);
    // New objects go to the head of m_Objects, so ids 0, 1, 2 read back newest first.
    EXPECT_EQ(ObjectIds(doc), (std::vector<int>{2, 1, 0}));
    // Position 1 of the reversed list is the object with id 1.
    EXPECT_EQ(doc.FindObjectById(1), doc.m_Objects.GetAt(doc.m_Objects.FindIndex(1)));
    // Id 3 was never handed out, so the lookup yields null.
    EXPECT_EQ(doc.FindObjectById(3), nullptr);

    doc.RemoveObject(1);
    EXPECT_EQ(ObjectIds(doc), (std::vector<int>{2, 0}));
    doc.AddObject(new cObjekt3D);
    // The next id stays at 3 after removing id 1, so the new object does not take the freed 1.
    EXPECT_EQ(doc.m_Objects.GetHead()->m_Id, 3);  // ids are never reused
}

TEST(Document, RemovingAMaterialRenumbersTheRuns)
{
    CMyOrbelDoc doc;
    for (int i = 0; i < 3; ++i)
        doc.m_Materials.Add(new cMaterial);
    cObjekt3D* object = MakeStrip(3);
    object->SetFaceMaterial(0, 0);
    object->SetFaceMaterial(1, 1);
    object->SetFaceMaterial(2, 2);
    doc.AddObject(object);

    // Faces on material 1 drop to -1 (no material) and faces on material 2 shift down to 1, giving
    // {0, -1, 1}.
    doc.RemoveMaterial(1);
    EXPECT_EQ(doc.m_Materials.GetSize(), 2);
    std::vector<int> materials;
    for (const MaterialRun& run : Runs(*object))
        materials.push_back(run.material);
    EXPECT_EQ(materials, (std::vector<int>{0, -1, 1}));
    doc.RemoveMaterial(5);  // no such entry
    EXPECT_EQ(doc.m_Materials.GetSize(), 2);
}

TEST(Document, ClearSceneKeepsOrRestartsTheHistory)
{
    CMyOrbelDoc doc;
    doc.AddObject(new cObjekt3D);
    doc.m_Materials.Add(new cMaterial);
    doc.m_Selection.AddObject(doc.m_Objects.GetHead(), TRUE);
    UndoEntry step;
    step.kind = UK_FUNCTION;
    // A single undo step lets the two ClearScene calls be told apart by CanUndo.
    doc.m_pUndoManager->Push(step);

    doc.ClearScene(FALSE);
    EXPECT_TRUE(doc.m_Objects.IsEmpty());
    EXPECT_TRUE(doc.m_Materials.IsEmpty());
    EXPECT_TRUE(doc.m_Selection.m_Objects.IsEmpty());
    EXPECT_EQ(doc.m_NextObjectId, 0);
    EXPECT_TRUE(doc.m_pUndoManager->CanUndo());

    doc.ClearScene(TRUE);
    EXPECT_FALSE(doc.m_pUndoManager->CanUndo());
}

TEST(Document, ANewDocumentIsEmptyAndMarkedModified)
{
    CMyOrbelDoc doc;
    doc.AddObject(new cObjekt3D);
    doc.SetModifiedFlag(FALSE);
    // The flag was cleared just before, so IsModified being true shows that OnNewDocument itself
    // set it.
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.m_Objects.IsEmpty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_BoundsValid, 0);
}

TEST(Document, DestructionEmptiesOnlyTheTempFolderUnderTheProgramDirectory)
{
    ProgramFolder folder;
    Touch(folder.TempPath() / "Un1.bin");
    Touch(folder.TempPath() / "Uzal.bin");
    std::filesystem::create_directory(folder.TempPath() / "Keep");
    Touch(folder.TempPath() / "Keep" / "inner.bin");
    Touch(folder.Path() / "beside.bin");
    {
        CMyOrbelDoc doc;
        // Set after construction; leaving the braces runs the destructor with this directory
        // before the checks below.
        doc.m_ProgramDir = folder.ProgramDir();
    }
    EXPECT_FALSE(std::filesystem::exists(folder.TempPath() / "Un1.bin"));
    EXPECT_FALSE(std::filesystem::exists(folder.TempPath() / "Uzal.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder.TempPath() / "Keep" / "inner.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "beside.bin"));
}

TEST(Document, DestructionWithoutProgramDirectoryOrTempDeletesNothing)
{
    // Three documents must delete nothing: one whose program directory has no Temp, one with no
    // program directory, and one with a relative ".\\" while the current directory holds a Temp
    // with a file.
    ProgramFolder noTemp(false);
    Touch(noTemp.Path() / "beside.bin");
    ProgramFolder cwd;
    Touch(cwd.TempPath() / "Un1.bin");
    Touch(cwd.Path() / "file.bin");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(cwd.Path());
    {
        CMyOrbelDoc withoutTemp;
        withoutTemp.m_ProgramDir = noTemp.ProgramDir();
        CMyOrbelDoc withoutProgramDir;
        CMyOrbelDoc relative;
        relative.m_ProgramDir = ".\\";
    }
    // Restored before the checks so later tests do not run inside the scratch folder.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(noTemp.Path() / "beside.bin"));
    EXPECT_TRUE(std::filesystem::exists(cwd.TempPath() / "Un1.bin"));
    EXPECT_TRUE(std::filesystem::exists(cwd.Path() / "file.bin"));
}
