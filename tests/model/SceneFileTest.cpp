/*
 * Checks the scene file's byte layout and how the loader behaves. Each test builds a CMyOrbelDoc
 * and writes it with SaveScene to a scratch file in a ProgramFolder, then compares the bytes with
 * a ByteWriter image or loads them back with LoadScene. The layout pinned down here is: a next-id
 * int, a material count and blocks, an object count and blocks, then a selection block whose first
 * int names its kind. A damaged, cut or inconsistent file must make LoadScene return false and
 * leave the target document's saved bytes unchanged, and an accepted file must pass
 * CheckConsistent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "ModelTestSupport.h"

using namespace orbel::test;

namespace {

// Fixture giving each test its own program folder and an empty document; the helpers all write and
// read the same scratch path.
class SceneFileTest : public ::testing::Test {
protected:
    std::filesystem::path Scratch() const { return folder.Path() / "scene.f3D"; }
    Bytes Save(CMyOrbelDoc& d) { return SaveScene(d, Scratch()); }
    bool Load(CMyOrbelDoc& d, const Bytes& bytes) { return LoadScene(d, bytes, Scratch()); }

    // Two materials, three objects (one with an empty run, a run at the face
    // count and a stray index), a face selection.
    void BuildRichScene(CMyOrbelDoc& d)
    {
        // The name and both texture strings differ from a new material's, so a round trip that
        // dropped any of them would change the saved bytes.
        auto* red = new cMaterial;
        red->SetName("Red");
        red->m_TextureName = "red.bmp";
        red->m_TexturePath = "C:\\textures\\red.bmp";
        red->m_pMaterial->Power = 12.5f;
        d.m_Materials.Add(red);
        // A second, default material gives index 1 something to name, which the strip's face 3 and
        // the cube use.
        d.m_Materials.Add(new cMaterial);

        // MakeStrip(4) has four faces; giving faces 1 and 3 materials 0 and 1 splits it into
        // several runs before DeleteFace empties one.
        cObjekt3D* strip = MakeStrip(4, "Strip");
        strip->SetFaceMaterial(1, 0);
        strip->SetFaceMaterial(3, 1);
        strip->DeleteFace(1);  // leaves an empty run
        strip->AddIndex(0);    // an index count that is not a multiple of 3
        d.AddObject(strip);
        cObjekt3D* cube = MakeCube();
        cube->m_Position = D3DXVECTOR3(1.5f, -2.0f, 3.25f);
        cube->m_Rotation = D3DXVECTOR3(0.1f, 0.2f, 0.3f);
        cube->SetFaceMaterial(-1, 1);
        d.AddObject(cube);
        // Ids follow the add order, so the strip is 0, the cube 1 and this object 2; later tests
        // pick the cube's faces by id 1.
        d.AddObject(new cObjekt3D);  // no geometry at all

        // Face selections are saved as object id and face index pairs, so these two become a
        // kind-2 block at the end of the file.
        d.m_Selection.AddFace(new SelectedElement{cube, 5}, TRUE);
        d.m_Selection.AddFace(new SelectedElement{strip, 2}, TRUE);
    }

    ProgramFolder folder;
    CMyOrbelDoc doc;
};

}  // namespace

// With nothing in it, the file holds the next id as stored, zero materials, zero objects and a
// selection kind of 0.
TEST_F(SceneFileTest, EmptySceneIsFourIntegers)
{
    doc.m_NextObjectId = 3;
    EXPECT_EQ(Save(doc), ByteWriter().Int(3).Int(0).Int(0).Int(0).Get());
}

TEST_F(SceneFileTest, ObjectAndMaterialBlocksHaveTheirByteLayout)
{
    auto* material = new cMaterial;
    material->m_pMaterial->Ambient = {0.1f, 0.2f, 0.3f, 0.4f};
    material->m_pMaterial->Diffuse = {1.1f, 1.2f, 1.3f, 1.4f};
    material->m_pMaterial->Specular = {2.1f, 2.2f, 2.3f, 2.4f};
    material->m_pMaterial->Emissive = {3.1f, 3.2f, 3.3f, 3.4f};
    material->m_TextureName = "t.bmp";
    material->m_TexturePath = "p\\t.bmp";
    doc.m_Materials.Add(material);
    cObjekt3D* object = MakeStrip(100, "Obj");  // 300 indices
    object->m_Colour[0] = 255.0f;
    object->SetFaceMaterial(99, 0);
    doc.AddObject(object);
    doc.m_Selection.AddObject(object, TRUE);

    // The material block is the name, the texture name, the texture path and the four colours,
    // ambient, diffuse, emissive and specular, in that order, followed by the power.
    ByteWriter expected;
    expected.Int(1).Int(1);
    expected.String("UnNamed Material").String("t.bmp").String("p\\t.bmp");
    expected.Float(0.1f).Float(0.2f).Float(0.3f).Float(0.4f);  // ambient
    expected.Float(1.1f).Float(1.2f).Float(1.3f).Float(1.4f);  // diffuse
    expected.Float(3.1f).Float(3.2f).Float(3.3f).Float(3.4f);  // emissive
    expected.Float(2.1f).Float(2.2f).Float(2.3f).Float(2.4f);  // specular
    // The power is never set here, so 30 is what a new cMaterial saves.
    expected.Float(30.0f);
    // The object block is the name, id 0 from the first AddObject, then 12 floats: the colour, of
    // which only the first value was changed, and nine values this object leaves at 0 0 0 0 0 0 1
    // 1 1.
    expected.Int(1).String("Obj").Int(0);
    expected.Float(255.0f).Float(0.0f).Float(150.0f);
    expected.Float(0).Float(0).Float(0).Float(0).Float(0).Float(0).Float(1).Float(1).Float(1);
    // A count that fits in a word is written as one word; the indices follow raw at 2 bytes each,
    // 300 × 2 = 600.
    expected.Word(300).Raw(object->m_Indices.GetData(), 600);
    // The vertex count is an int and the vertices follow raw at 32 bytes each; a 100-face strip
    // has 102 vertices, so 3264 bytes.
    expected.Int(102).Raw(object->m_Vertices.GetData(), 102 * 32);
    expected.Int(2).Int(0).Int(-1).Int(99).Int(0);  // runs: first face, then material
    expected.Int(1).Int(1).Int(0);                  // selection: objects, one, id 0
    EXPECT_EQ(Save(doc), expected.Get());

    // The colours come back into the right members.
    CMyOrbelDoc loaded;
    // Reading back one value of each colour tells the emissive and specular members apart, since
    // they are written in a different order from their names.
    ASSERT_TRUE(Load(loaded, Save(doc)));
    const D3DMATERIAL8& back = *loaded.m_Materials[0]->m_pMaterial;
    EXPECT_EQ(back.Ambient.r, 0.1f);
    EXPECT_EQ(back.Diffuse.g, 1.2f);
    EXPECT_EQ(back.Specular.b, 2.3f);
    EXPECT_EQ(back.Emissive.a, 3.4f);
}

TEST_F(SceneFileTest, LargeIndexCountsUseTheLongCountForm)
{
    cObjekt3D* object = MakeStrip(1);
    object->m_Name = "";
    // Starting at 3 keeps the strip's own face and adds 69997 indices cycling 0, 1, 2, for 70000
    // in all, more than a word can count.
    for (int i = 3; i < 70000; ++i)
        object->AddIndex(static_cast<WORD>(i % 3));
    doc.AddObject(object);
    const Bytes bytes = Save(doc);
    // next id, M, N, empty name, id, 12 floats: the count starts at byte 65.
    const std::size_t at = 4 + 4 + 4 + 1 + 4 + 48;
    ASSERT_GT(bytes.size(), at + 6);
    // The long form is the word 0xFFFF followed by the real count as an int.
    EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + at + 6), ByteWriter().Word(0xFFFF).Int(70000).Get());
    CMyOrbelDoc loaded;
    ASSERT_TRUE(Load(loaded, bytes));
    EXPECT_EQ(loaded.m_Objects.GetHead()->m_Indices.GetSize(), 70000);
}

TEST_F(SceneFileTest, NameLengthPrefixChangesAt255)
{
    // 254 fits the one-byte length; at 255 the length byte is 0xFF, followed by the length as a
    // word.
    for (const int length : {254, 255}) {
        CMyOrbelDoc d;
        auto* object = new cObjekt3D;
        object->m_Name = std::string(static_cast<std::size_t>(length), 'n').c_str();
        d.AddObject(object);
        const Bytes bytes = Save(d);
        // Bytes 12 to 14 follow the next id, the material count and the object count; for 254 only
        // the first of them is checked.
        const Bytes prefix(bytes.begin() + 12, bytes.begin() + 15);
        if (length == 254)
            EXPECT_EQ(prefix[0], 254);
        else
            EXPECT_EQ(prefix, ByteWriter().Raw("\xff", 1).Word(255).Get());
        CMyOrbelDoc loaded;
        ASSERT_TRUE(Load(loaded, bytes));
        EXPECT_EQ(loaded.m_Objects.GetHead()->m_Name.GetLength(), length);
    }
}

TEST_F(SceneFileTest, ListAndSelectionOrderAreKept)
{
    cObjekt3D* c = MakeStrip(1, "C");
    cObjekt3D* b = MakeStrip(1, "B");
    cObjekt3D* a = MakeStrip(1, "A");
    doc.AddObject(c);
    doc.AddObject(b);
    // AddObject puts each new object at the head, and selection adds do the same, which is why the
    // comments give the reversed orders.
    doc.AddObject(a);  // list A, B, C
    doc.m_Selection.AddObject(a, TRUE);
    doc.m_Selection.AddObject(b, TRUE);  // selection B, A
    const Bytes bytes = Save(doc);
    // The last 16 bytes are the object selection: kind 1, count 2, then the ids in selection
    // order.
    EXPECT_EQ(Bytes(bytes.end() - 16, bytes.end()), ByteWriter().Int(1).Int(2).Int(b->m_Id).Int(a->m_Id).Get());

    CMyOrbelDoc loaded;
    ASSERT_TRUE(Load(loaded, bytes));
    // The loader keeps the file's list order rather than re-adding objects at the head.
    EXPECT_EQ(ObjectIds(loaded), (std::vector<int>{a->m_Id, b->m_Id, c->m_Id}));
    // B stays the first selected object.
    EXPECT_EQ(SelectedObjectIds(loaded.m_Selection), (std::vector<int>{b->m_Id, a->m_Id}));
}

TEST_F(SceneFileTest, StoredIdsAndNextIdAreKept)
{
    // A hand-built header, with next id 10, no materials and two objects, whose blocks are cut
    // from one-object saves.
    Bytes bytes = ByteWriter().Int(10).Int(0).Int(2).Get();
    for (const int id : {4, 9}) {
        CMyOrbelDoc d;
        auto* object = new cObjekt3D;
        d.AddObject(object);
        object->m_Id = id;
        const Bytes one = Save(d);
        // Dropping the 12-byte header and the 4-byte empty selection leaves just the object block,
        // with the id set above.
        bytes.insert(bytes.end(), one.begin() + 12, one.end() - 4);  // the object block
    }
    ByteWriter tail;
    tail.Int(0);
    bytes.insert(bytes.end(), tail.Get().begin(), tail.Get().end());

    ASSERT_TRUE(Load(doc, bytes));
    EXPECT_EQ(ObjectIds(doc), (std::vector<int>{4, 9}));
    auto* added = new cObjekt3D;
    doc.AddObject(added);
    // The stored ids 4 and 9 were kept, not renumbered, and next id 10 was kept too, so the next
    // added object gets 10.
    EXPECT_EQ(added->m_Id, 10);
}

TEST_F(SceneFileTest, SaveLoadSaveGivesTheSameBytes)
{
    BuildRichScene(doc);
    const Bytes first = Save(doc);
    CMyOrbelDoc loaded;
    ASSERT_TRUE(Load(loaded, first));
    EXPECT_EQ(CheckConsistent(loaded), "");
    // FirstDifference gives -1 when the bytes match, so the reloaded scene writes back exactly,
    // including the empty run and the stray index.
    EXPECT_EQ(FirstDifference(Save(loaded), first), -1);
    EXPECT_EQ(loaded.m_Selection.m_Faces.GetCount(), 2);
    // Objects are added at the head, so the tail is the strip, and this compares its runs,
    // including the one DeleteFace emptied.
    EXPECT_EQ(Runs(*loaded.m_Objects.GetTail()), Runs(*doc.m_Objects.GetTail()));
}

TEST_F(SceneFileTest, OpeningAFileStartsANewHistoryButASnapshotLoadDoesNot)
{
    BuildRichScene(doc);
    const Bytes bytes = Save(doc);
    UndoEntry step;
    step.kind = UK_FUNCTION;
    step.label = "Move";
    doc.m_pUndoManager->Push(step);
    // With FALSE, as for a snapshot, the pushed step survives the load; with TRUE, as when opening
    // a file, the history is emptied.
    ASSERT_TRUE(LoadScene(doc, bytes, Scratch(), FALSE));
    EXPECT_TRUE(doc.m_pUndoManager->CanUndo());
    ASSERT_TRUE(LoadScene(doc, bytes, Scratch(), TRUE));
    EXPECT_FALSE(doc.m_pUndoManager->CanUndo());
}

TEST_F(SceneFileTest, EveryTruncationFailsAndKeepsTheScene)
{
    BuildRichScene(doc);
    const Bytes full = Save(doc);
    CMyOrbelDoc target;
    target.AddObject(MakeCube());
    const Bytes before = Save(target);
    // Every proper prefix, from zero bytes up to one short of the whole file, must be rejected.
    for (std::size_t length = 0; length < full.size(); ++length) {
        ASSERT_FALSE(Load(target, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length))))
            << "a file cut at " << length << " bytes loaded";
    }
    // The target is compared only after all the cuts, so no failed load may have changed it, even
    // in part.
    EXPECT_EQ(Save(target), before);
    // The whole file still loads, so the failures above come from the cuts and not from the
    // target.
    EXPECT_TRUE(Load(target, full));
}

TEST_F(SceneFileTest, RandomDamageNeverBreaksTheScene)
{
    BuildRichScene(doc);
    const Bytes original = Save(doc);
    CMyOrbelDoc target;
    // The fixed seed makes every run apply the same damage.
    std::mt19937 random(20261208);
    int loaded = 0;
    for (int round = 0; round < 2000; ++round) {
        Bytes damaged = original;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            const std::size_t at = random() % damaged.size();
            // About a third of the changes write 0xFF, the byte the long name length and the long
            // count start with.
            damaged[at] = (random() % 3 == 0) ? 0xFF : static_cast<unsigned char>(random());
        }
        // Taken each round, because a successful load replaces the target's scene with the damaged
        // one.
        const Bytes before = Save(target);
        // Either outcome is allowed, but a load must leave a consistent scene, and a failure must
        // leave the scene as it was.
        if (Load(target, damaged)) {
            ++loaded;
            ASSERT_EQ(CheckConsistent(target), "") << "round " << round;
        } else {
            ASSERT_EQ(Save(target), before) << "round " << round;
        }
    }
    // Most damage hits floats and names, which load.
    EXPECT_GT(loaded, 100);
}

TEST_F(SceneFileTest, FilesThatWouldBreakTheSceneAreRejected)
{
    // The header holds next id 1, no materials and one object; the lambdas below add one object
    // block and a selection block.
    const Bytes header = ByteWriter().Int(1).Int(0).Int(1).Get();
    // Builds an object block: name X, id 0, 12 floats, a word index count with its words, an int
    // vertex count with 8 floats per vertex, and an int count of runs followed by the flat
    // first-face and material pairs.
    auto object = [](int indexCount, const std::vector<int>& indices, int vertexCount, const std::vector<int>& runs) {
        ByteWriter block;
        block.String("X").Int(0);
        for (int i = 0; i < 12; ++i)
            block.Float(1.0f);
        block.Word(static_cast<unsigned>(indexCount));
        for (int index : indices)
            block.Word(static_cast<unsigned>(index));
        block.Int(vertexCount);
        for (int i = 0; i < vertexCount * 8; ++i)
            block.Float(0.0f);
        block.Int(static_cast<int>(runs.size() / 2));
        for (int value : runs)
            block.Int(value);
        return block.Get();
    };
    auto file = [&](const Bytes& block, const Bytes& selection) {
        Bytes bytes = header;
        bytes.insert(bytes.end(), block.begin(), block.end());
        bytes.insert(bytes.end(), selection.begin(), selection.end());
        return bytes;
    };
    const Bytes none = ByteWriter().Int(0).Get();
    // One face with runs (0, -1) and (1, -1), so the second run starts at the face count.
    const Bytes good = object(3, {0, 1, 2}, 3, {0, -1, 1, -1});  // a run at the face count loads
    ASSERT_TRUE(Load(doc, file(good, none)));

    CMyOrbelDoc target;
    target.AddObject(MakeCube());
    const Bytes before = Save(target);
    EXPECT_FALSE(Load(target, file(object(3, {0, 1, 3}, 3, {0, -1}), none))) << "index past the vertices";
    EXPECT_FALSE(Load(target, file(object(3, {0, 1, 2}, -1, {0, -1}), none))) << "negative vertex count";
    EXPECT_FALSE(Load(target, file(object(3, {0, 1, 2}, 3, {0, 0}), none))) << "material the table lacks";
    EXPECT_FALSE(Load(target, file(object(3, {0, 1, 2}, 3, {0, -2}), none))) << "material below -1";
    EXPECT_FALSE(Load(target, file(object(3, {0, 1, 2}, 3, {2, -1}), none))) << "run past the faces";
    // With two faces, runs must start at increasing faces; 1 then 0 goes back.
    EXPECT_FALSE(Load(target, file(object(6, {0, 1, 2, 0, 1, 2}, 3, {1, -1, 0, -1}), none))) << "runs going back";
    EXPECT_FALSE(Load(target, file(object(3, {0, 1, 2}, 3, {-1, -1}), none))) << "negative first face";
    EXPECT_FALSE(Load(target, file(good, ByteWriter().Int(4).Get()))) << "unknown selection kind";
    EXPECT_FALSE(Load(target, file(good, ByteWriter().Int(1).Int(0x7fffffff).Get()))) << "huge selection count";
    // Two copies of the good block both carry id 0.
    Bytes twice = ByteWriter().Int(1).Int(0).Int(2).Get();
    twice.insert(twice.end(), good.begin(), good.end());
    twice.insert(twice.end(), good.begin(), good.end());
    twice.insert(twice.end(), none.begin(), none.end());
    EXPECT_FALSE(Load(target, twice)) << "duplicate ids";
    Bytes hugeCount = ByteWriter().Int(1).Int(0x10000000).Get();
    EXPECT_FALSE(Load(target, hugeCount)) << "material count beyond the file";
    // None of the rejected files changed the target.
    EXPECT_EQ(Save(target), before);
}

TEST_F(SceneFileTest, SelectionEntriesNamingNothingAreLeftOut)
{
    BuildRichScene(doc);
    Bytes bytes = Save(doc);
    ASSERT_GT(bytes.size(), 24u);
    bytes.erase(bytes.end() - 24, bytes.end());  // drop the face selection block
    ByteWriter selection;
    // Kind 2 with four entries, each an object id and a face index; id 1 is the cube, whose faces
    // are 0 to 11.
    selection.Int(2).Int(4);
    selection.Int(1).Int(11);   // the cube's last face
    selection.Int(1).Int(12);   // one past it
    selection.Int(77).Int(0);   // no such object
    selection.Int(0).Int(-1);   // negative index
    bytes.insert(bytes.end(), selection.Get().begin(), selection.Get().end());

    // The file still loads: entries that name no object or no face are dropped, and only (1, 11)
    // remains.
    ASSERT_TRUE(Load(doc, bytes));
    ASSERT_EQ(doc.m_Selection.m_Faces.GetCount(), 1);
    EXPECT_EQ(doc.m_Selection.m_Faces.GetHead()->index, 11);
    EXPECT_EQ(CheckConsistent(doc), "");
}

TEST_F(SceneFileTest, NextIdIsRaisedAboveTheStoredIds)
{
    BuildRichScene(doc);
    Bytes bytes = Save(doc);
    bytes[0] = 0;  // next id 0, below the stored ids 0..2
    ASSERT_TRUE(Load(doc, bytes));
    // The loader raises the next id to one past the highest stored id, 2 + 1 = 3.
    EXPECT_EQ(doc.m_NextObjectId, 3);
}
