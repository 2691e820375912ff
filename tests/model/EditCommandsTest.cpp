/*
 * Exercises the document's edit commands (assign material, clone, delete, join) by saving the
 * scene to bytes around each command and checking that undo and redo reproduce those bytes
 * exactly. The fixture points the document at a ProgramFolder so its undo snapshots have a Temp
 * folder. A randomized test compares DeleteSelection with DeleteOneRecordAtATime, a slow reference
 * that applies selection records in order, on scenes from BuildAwkwardScene, through the
 * DescribeObjects text. Commands that cannot apply are expected to push no undo step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "ModelTestSupport.h"

using namespace orbel::test;

namespace {

class EditCommandsTest : public ::testing::Test {
protected:
    // m_ProgramDir must be set before any command runs. The folder member is declared before doc,
    // so it is built first and outlives the document's destructor.
    void SetUp() override { doc.m_ProgramDir = folder.ProgramDir(); }

    // Every save overwrites the same scratch file and reads the bytes back, so earlier results are
    // unaffected.
    Bytes Save() { return SaveScene(doc, folder.Path() / "scene.f3D"); }
    std::string UndoText() { return static_cast<LPCTSTR>(doc.m_pUndoManager->GetUndoText()); }

    // The command changes the scene; undo brings back the exact bytes from
    // before, redo those from after.
    void ExpectUndoRedoExact(const std::function<void()>& command)
    {
        const Bytes before = Save();
        command();
        const Bytes after = Save();
        // Without a real change the undo checks below would pass trivially.
        ASSERT_NE(before, after);
        ASSERT_TRUE(doc.m_pUndoManager->CanUndo());
        doc.m_pUndoManager->Undo();
        // FirstDifference gives -1 for equal bytes; any other value is the offset where they part,
        // which helps locate a serialization mismatch.
        EXPECT_EQ(FirstDifference(Save(), before), -1);
        doc.m_pUndoManager->Redo();
        EXPECT_EQ(FirstDifference(Save(), after), -1);
        // A second undo after redo shows that redo left a step that can be undone again.
        doc.m_pUndoManager->Undo();
        EXPECT_EQ(FirstDifference(Save(), before), -1);
        // CheckConsistent reports problems as text; an empty report is the expected result.
        EXPECT_EQ(CheckConsistent(doc), "");
    }

    cObjekt3D* Add(cObjekt3D* object)
    {
        doc.AddObject(object);
        return object;
    }

    ProgramFolder folder;
    CMyOrbelDoc doc;
};

D3DXVECTOR3 WorldPosition(const cObjekt3D& object, int vertex)
{
    D3DXMATRIX world;
    object.GetWorldMatrix(&world);
    const MeshVertex& v = object.m_Vertices[vertex];
    D3DXVECTOR3 point(v.x, v.y, v.z);
    D3DXVECTOR3 out;
    // The coordinate transform divides by w, giving the vertex's place in the world.
    D3DXVec3TransformCoord(&out, &point, &world);
    return out;
}

// Delete in face or vertex mode as its steps read, one record at a time:
// each deletion renumbers the other records of its object, an emptied
// object goes with every object of its id, and records of an object gone
// are not read.
void DeleteOneRecordAtATime(CMyOrbelDoc& doc, bool faces)
{
    CList<SelectedElement*, SelectedElement*>& list = faces ? doc.m_Selection.m_Faces : doc.m_Selection.m_Vertices;
    // Holds objects already taken out of the document; they are only compared by address and never
    // dereferenced.
    std::set<const cObjekt3D*> removed;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const SelectedElement* record = list.GetNext(pos);
        cObjekt3D* object = record->object;
        const int index = record->index;
        auto count = [&] { return faces ? object->GetFaceCount() : static_cast<int>(object->m_Vertices.GetSize()); };
        // The removed check comes first so count() is never called on an object that is gone.
        // Records renumbered to -1 or pointing past the end are skipped here.
        if (removed.count(object) != 0 || index < 0 || index >= count())
            continue;
        if (faces)
            object->DeleteFace(index);
        else
            object->DeleteVertex(index);
        // Later records of the same object follow the deletion: higher indices drop by one and
        // records naming the deleted element become -1. For example, records 2, 2, 3 delete
        // element 2, then the second 2 becomes -1 and 3 becomes 2.
        for (POSITION other = list.GetHeadPosition(); other != nullptr;) {
            SelectedElement* later = list.GetNext(other);
            if (later == record || later->object != object)
                continue;
            if (later->index > index)
                later->index -= 1;
            else if (later->index == index)
                later->index = -1;
        }
        if (count() == 0) {
            const int id = object->m_Id;
            // The ids are collected before RemoveObject, while every candidate pointer is still
            // valid.
            for (POSITION at = doc.m_Objects.GetHeadPosition(); at != nullptr;) {
                const cObjekt3D* candidate = doc.m_Objects.GetNext(at);
                if (candidate->m_Id == id)
                    removed.insert(candidate);
            }
            doc.RemoveObject(id);
        }
    }
    // The records were consumed in place, so the selection is emptied as DeleteSelection leaves
    // it.
    doc.m_Selection.Clear();
}

// Small meshes with material runs, loose indices after the last face and
// corners past the vertices, two objects sharing an id, and records in any
// order: duplicates, indices outside the object, every element of one
// object early (so it goes while records of it are still to come), objects
// interleaved.
void BuildAwkwardScene(CMyOrbelDoc& doc, unsigned seed, bool faces)
{
    // A fixed seed makes the two calls in the randomized test build identical scenes.
    std::mt19937 random(seed);
    // below(n) yields 0 to n-1; every caller passes at least 1.
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<cObjekt3D*> objects;
    for (int k = 0; k < 6; ++k) {
        auto* object = new cObjekt3D;
        const int vertices = 3 + below(8);
        for (int v = 0; v < vertices; ++v)
            object->AddVertex(MeshVertex{static_cast<float>(k), static_cast<float>(v), 0, 0, 0, 1, 0, 0});
        // Object 0 gets one face 0, 1, 2. The others get 2 to 11 faces with random corners, and
        // object 5's corners may reach two past its last vertex.
        const int faceCount = k == 0 ? 1 : 2 + below(10);
        for (int i = 0; i < 3 * faceCount; ++i)
            object->AddIndex(static_cast<WORD>(k == 0 ? i : below(vertices + (k == 5 ? 2 : 0))));
        // Zero to two indices that form no whole face.
        for (int loose = below(3); loose > 0; --loose)
            object->AddIndex(static_cast<WORD>(below(vertices)));
        // Zero to three runs on random faces, with materials 0 to 2.
        for (int run = below(4); run > 0; --run)
            object->SetFaceMaterial(below(faceCount), below(3));
        doc.AddObject(object);
        objects.push_back(object);
    }
    // Objects 3 and 4 now share an id.
    objects[4]->m_Id = objects[3]->m_Id;

    auto count = [faces](const cObjekt3D* o) {
        return faces ? o->GetFaceCount() : static_cast<int>(o->m_Vertices.GetSize());
    };
    auto add = [&doc, faces](cObjekt3D* object, int index) {
        if (faces)
            doc.m_Selection.AddFace(new SelectedElement{object, index}, FALSE);
        else
            doc.m_Selection.AddVertex(new SelectedElement{object, index}, FALSE);
    };
    for (int n = 0; n < 30; ++n) {
        cObjekt3D* object = objects[static_cast<std::size_t>(1 + below(5))];
        // Thirty records on objects 1 to 5, with indices from -1 to the element count, so both
        // ends fall outside.
        add(object, below(count(object) + 2) - 1);
    }
    // Every element of object 0 is selected, followed by a repeat of element 0, which is read
    // after the object has gone.
    for (int i = 0; i < count(objects[0]); ++i)
        add(objects[0], i);
    add(objects[0], 0);
    // Even seeds also select all of object 3, the one sharing its id with object 4.
    if (seed % 2 == 0) {
        for (int i = 0; i < count(objects[3]); ++i)
            add(objects[3], i);
    }
}

// Everything the scene file keeps of the objects, in list order.
std::string DescribeObjects(const CMyOrbelDoc& doc)
{
    std::ostringstream out;
    for (POSITION pos = doc.m_Objects.GetHeadPosition(); pos != nullptr;) {
        const cObjekt3D* object = doc.m_Objects.GetNext(pos);
        out << "object " << object->m_Id << " vertices";
        for (INT_PTR v = 0; v < object->m_Vertices.GetSize(); ++v)
            out << " " << object->m_Vertices[v].x << "," << object->m_Vertices[v].y;
        out << " indices";
        for (INT_PTR i = 0; i < object->m_Indices.GetSize(); ++i)
            out << " " << object->m_Indices[i];
        out << " runs";
        // Each run prints as material@firstFace.
        for (const MaterialRun& run : Runs(*object))
            out << " " << run.material << "@" << run.firstFace;
        out << "\n";
    }
    return out.str();
}

}  // namespace

TEST_F(EditCommandsTest, AssignMaterialToObjectsAndFaces)
{
    doc.m_Materials.Add(new cMaterial);
    doc.m_Materials.Add(new cMaterial);
    cObjekt3D* a = Add(MakeStrip(3));
    cObjekt3D* b = Add(MakeStrip(2));
    doc.m_Selection.AddObject(a, TRUE);
    doc.m_Selection.AddObject(b, TRUE);
    // Both objects start with the default run {-1, 0} and end on material 1.
    ExpectUndoRedoExact([&] { doc.AssignMaterial(1, SelectObjects); });
    // ExpectUndoRedoExact ends in the undone state, so redo brings the assignment back before it
    // is inspected.
    doc.m_pUndoManager->Redo();
    // The text includes the menu accelerator, a tab and the shortcut.
    EXPECT_EQ(UndoText(), "&Undo Assign Material \tCtrl+Z");
    // After a snapshot restore the objects are new ones.
    for (POSITION pos = doc.m_Objects.GetHeadPosition(); pos != nullptr;) {
        const auto runs = Runs(*doc.m_Objects.GetNext(pos));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].material, 1);
        EXPECT_EQ(runs[0].firstFace, 0);
    }

    doc.m_Selection.Clear();
    // After the restore a and b no longer name list members, so the new head is used.
    cObjekt3D* head = doc.m_Objects.GetHead();
    doc.m_Selection.AddFace(new SelectedElement{head, 1}, TRUE);
    ExpectUndoRedoExact([&] { doc.AssignMaterial(0, SelectFaces); });
}

TEST_F(EditCommandsTest, AssignMaterialThatCannotApplyRecordsNothing)
{
    doc.m_Materials.Add(new cMaterial);
    cObjekt3D* a = Add(MakeStrip(3));
    doc.m_Selection.AddVertex(new SelectedElement{a, 0}, TRUE);
    // Vertex mode has nothing to assign.
    doc.AssignMaterial(0, SelectVertices);
    EXPECT_FALSE(doc.m_pUndoManager->CanUndo());

    doc.m_Selection.AddObject(a, TRUE);
    doc.AssignMaterial(1, SelectObjects);  // no material 1: the file could not be read back
    EXPECT_FALSE(doc.m_pUndoManager->CanUndo());
    // Nothing was restored, so a is still the original object with its default run.
    EXPECT_EQ(Runs(*a)[0].material, -1);
}

TEST_F(EditCommandsTest, CloneCopiesTheSelectionInSelectionOrder)
{
    cObjekt3D* a = Add(MakeStrip(1, "A"));
    cObjekt3D* b = Add(MakeStrip(2, "B"));
    doc.m_Selection.AddObject(a, TRUE);
    doc.m_Selection.AddObject(b, TRUE);
    // Face mode clones nothing and records nothing.
    doc.CloneObjects(SelectFaces);
    EXPECT_FALSE(doc.m_pUndoManager->CanUndo());

    doc.CloneObjects(SelectObjects);
    // The selection reads b (id 1) before a (id 0), as SelectedObjectIds shows. So b's copy gets
    // id 2, a's copy gets id 3, and a's copy ends at the head.
    EXPECT_EQ(ObjectIds(doc), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_STREQ(static_cast<LPCTSTR>(doc.m_Objects.GetHead()->m_Name), "A");
    EXPECT_STREQ(static_cast<LPCTSTR>(doc.FindObjectById(2)->m_Name), "B");
    // The selection still holds the originals.
    EXPECT_EQ(SelectedObjectIds(doc.m_Selection), (std::vector<int>{1, 0}));
    EXPECT_EQ(UndoText(), "&Undo Clone Object \tCtrl+Z");
    doc.m_pUndoManager->Undo();
    ExpectUndoRedoExact([&] { doc.CloneObjects(SelectObjects); });
}

TEST_F(EditCommandsTest, DeletingFacesRemovesExactlyThoseWhateverTheOrder)
{
    for (const bool ascending : {true, false}) {
        doc.ClearScene(TRUE);
        // MakeStrip(4) gives four faces.
        cObjekt3D* object = Add(MakeStrip(4));  // face f: f, f+1, f+2
        const int first = ascending ? 1 : 2;
        doc.m_Selection.AddFace(new SelectedElement{object, first}, TRUE);
        // Faces 1 and 2 are selected in either order. A reader that did not renumber would, in
        // ascending order, delete face 1 and then the old face 3. The survivors must be faces 0
        // (0, 1, 2) and 3 (3, 4, 5).
        doc.m_Selection.AddFace(new SelectedElement{object, 3 - first}, TRUE);
        ExpectUndoRedoExact([&] { doc.DeleteSelection(SelectFaces); });
        // Returns to the deleted state for the checks.
        doc.m_pUndoManager->Redo();
        const cObjekt3D* left = doc.m_Objects.GetHead();
        ASSERT_EQ(left->GetFaceCount(), 2);
        EXPECT_EQ(left->m_Indices[0], 0);
        EXPECT_EQ(left->m_Indices[3], 3);
        EXPECT_TRUE(doc.m_Selection.m_Faces.IsEmpty());
    }
}

TEST_F(EditCommandsTest, DeletingEveryFaceOrVertexRemovesTheObject)
{
    cObjekt3D* a = Add(MakeStrip(2, "A"));
    cObjekt3D* b = Add(MakeStrip(2, "B"));
    // B loses all its faces first; a later record of B must not be read.
    doc.m_Selection.AddFace(new SelectedElement{b, 1}, FALSE);
    doc.m_Selection.AddFace(new SelectedElement{a, 0}, TRUE);
    doc.m_Selection.AddFace(new SelectedElement{b, 1}, FALSE);
    doc.m_Selection.AddFace(new SelectedElement{b, 0}, TRUE);
    doc.DeleteSelection(SelectFaces);
    // B is gone and only A (id 0) remains.
    EXPECT_EQ(ObjectIds(doc), (std::vector<int>{0}));
    EXPECT_EQ(a->GetFaceCount(), 1);
    EXPECT_EQ(CheckConsistent(doc), "");

    // C gets id 2 because ids are not reused.
    cObjekt3D* c = Add(MakeStrip(1, "C"));
    for (int v = 0; v < 3; ++v)
        doc.m_Selection.AddVertex(new SelectedElement{c, v}, TRUE);
    // Deleting all three of C's vertices leaves it empty, so it goes.
    ExpectUndoRedoExact([&] { doc.DeleteSelection(SelectVertices); });
    doc.m_pUndoManager->Redo();
    EXPECT_EQ(doc.FindObjectById(2), nullptr);
    EXPECT_EQ(UndoText(), "&Undo Delete \tCtrl+Z");
}

TEST_F(EditCommandsTest, DeletingManyFacesOrVerticesMatchesDeletingThemOneRecordAtATime)
{
    for (const bool faces : {true, false}) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            doc.ClearScene(TRUE);
            BuildAwkwardScene(doc, seed, faces);
            // The expected scene lives in a second document without a program directory and is
            // only edited directly.
            CMyOrbelDoc expected;
            BuildAwkwardScene(expected, seed, faces);
            const std::string before = DescribeObjects(expected);
            DeleteOneRecordAtATime(expected, faces);
            // This guards against a seed the reference leaves unchanged, which would make the
            // comparison vacuous.
            ASSERT_NE(DescribeObjects(expected), before);

            doc.DeleteSelection(faces ? SelectFaces : SelectVertices);
            ASSERT_EQ(DescribeObjects(doc), DescribeObjects(expected))
                << (faces ? "faces" : "vertices") << ", seed " << seed;
            EXPECT_TRUE(doc.m_Selection.m_Faces.IsEmpty() && doc.m_Selection.m_Vertices.IsEmpty());
        }
    }
}

TEST_F(EditCommandsTest, DeleteInObjectModeWithOnlyFacesClearsTheSelection)
{
    cObjekt3D* a = Add(MakeStrip(2));
    doc.m_Selection.AddFace(new SelectedElement{a, 0}, TRUE);
    // Object mode with only faces selected deletes nothing, but it clears the faces and still
    // pushes an undo step.
    doc.DeleteSelection(SelectObjects);
    EXPECT_EQ(a->GetFaceCount(), 2);
    EXPECT_TRUE(doc.m_Selection.m_Faces.IsEmpty());
    EXPECT_TRUE(doc.m_pUndoManager->CanUndo());

    cObjekt3D* b = Add(MakeStrip(2));
    doc.m_Selection.AddObject(b, TRUE);
    doc.m_Selection.AddObject(a, TRUE);
    ExpectUndoRedoExact([&] { doc.DeleteSelection(SelectObjects); });

    doc.m_Selection.Clear();
    // The undo at the end of the exact check restored both objects as new ones.
    cObjekt3D* c = doc.m_Objects.GetHead();
    doc.m_Selection.AddObject(c, FALSE);
    doc.m_Selection.AddObject(c, FALSE);  // listed twice: deleted once
    doc.DeleteSelection(SelectObjects);
    // Only one of the two objects remains.
    EXPECT_EQ(doc.m_Objects.GetCount(), 1);
}

TEST_F(EditCommandsTest, JoinKeepsEveryVertexWhereItWasInTheWorld)
{
    cObjekt3D* other = Add(MakeCube());
    other->m_Position = D3DXVECTOR3(2, 0, 0);
    other->SetFaceMaterial(-1, 1);
    cObjekt3D* base = Add(MakeCube());
    base->m_Rotation = D3DXVECTOR3(0.4f, 0.3f, 0.2f);
    base->m_Scale = D3DXVECTOR3(1, 2, 1);
    base->SetFaceMaterial(-1, 0);
    base->m_Name = "Base";
    doc.m_Materials.Add(new cMaterial);
    doc.m_Materials.Add(new cMaterial);
    // World positions are taken before the join: base's 8 vertices, then other's 8. Joined
    // vertices must keep this order.
    std::vector<D3DXVECTOR3> expected;
    for (const cObjekt3D* object : {base, other}) {
        for (int v = 0; v < 8; ++v)
            expected.push_back(WorldPosition(*object, v));
    }
    doc.m_Selection.AddObject(other, TRUE);
    doc.m_Selection.AddObject(base, TRUE);  // the base is selected last

    // other's vertices are re-expressed in the base's local frame, so rotation, scale and position
    // of both objects must cancel out within 1e-4.
    ExpectUndoRedoExact([&] { doc.JoinObjects(); });
    doc.m_pUndoManager->Redo();
    ASSERT_EQ(doc.m_Objects.GetCount(), 1);
    const cObjekt3D* joined = doc.m_Objects.GetHead();
    EXPECT_STREQ(static_cast<LPCTSTR>(joined->m_Name), "Base");
    // The joined object keeps the base's id and name.
    EXPECT_EQ(joined->m_Id, 1);
    ASSERT_EQ(joined->m_Vertices.GetSize(), 16);
    for (int v = 0; v < 16; ++v) {
        const D3DXVECTOR3 now = WorldPosition(*joined, v);
        EXPECT_NEAR(now.x, expected[v].x, 1e-4f);
        EXPECT_NEAR(now.y, expected[v].y, 1e-4f);
        EXPECT_NEAR(now.z, expected[v].z, 1e-4f);
    }
    // A cube has 12 faces and 36 indices, so index 36 is the first corner of the appended cube,
    // offset by the base's 8 vertices.
    EXPECT_EQ(joined->m_Indices[36], 8);  // the second cube's first face, shifted
    const auto runs = Runs(*joined);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].material, 1);
    // other's material 1 run starts after the base's 12 faces.
    EXPECT_EQ(runs[1].firstFace, 12);
    EXPECT_TRUE(doc.m_Selection.m_Objects.IsEmpty());
    EXPECT_EQ(UndoText(), "&Undo Join Objects \tCtrl+Z");
}

TEST_F(EditCommandsTest, JoinAppendsOnlyWholeFacesAndToleratesRepeatedEntries)
{
    cObjekt3D* other = Add(MakeStrip(2));
    other->AddIndex(0);  // stray
    cObjekt3D* base = Add(MakeStrip(4));
    base->AddIndex(1);  // stray
    doc.m_Selection.AddObject(other, FALSE);
    doc.m_Selection.AddObject(base, FALSE);
    doc.m_Selection.AddObject(other, FALSE);
    doc.m_Selection.AddObject(base, FALSE);  // the base also comes again later
    // The base has 6 vertices and 4 faces, and other has 4 vertices and 2 faces. The repeated
    // entries join other only once.
    doc.JoinObjects();
    ASSERT_EQ(doc.m_Objects.GetCount(), 1);
    EXPECT_EQ(base->GetFaceCount(), 6);
    // 12 + 6 = 18 indices, so both stray indices are gone.
    EXPECT_EQ(base->m_Indices.GetSize(), 18);
    EXPECT_EQ(base->m_Indices[12], 6);  // 0 + the base's six vertices
    EXPECT_EQ(CheckConsistent(doc), "");
}

TEST_F(EditCommandsTest, JoinThatCannotWorkChangesNothing)
{
    cObjekt3D* big = Add(MakeStrip(40000));
    // The strips have 40002 and 25536 vertices, which is more than 16-bit indices can address.
    cObjekt3D* base = Add(MakeStrip(25534));  // 65,538 vertices together
    doc.m_Selection.AddObject(big, TRUE);
    doc.m_Selection.AddObject(base, TRUE);
    const Bytes before = Save();
    doc.JoinObjects();
    EXPECT_EQ(Save(), before);
    EXPECT_FALSE(doc.m_pUndoManager->CanUndo());

    // Dropping two vertices and two faces leaves 40002 + 25534 = 65536 vertices.
    base->m_Vertices.SetSize(base->m_Vertices.GetSize() - 2);
    base->m_Indices.SetSize(base->m_Indices.GetSize() - 6);
    base->m_Scale.y = 0.0f;  // flat: no inverse
    const Bytes flat = Save();
    doc.JoinObjects();
    EXPECT_EQ(Save(), flat);
    EXPECT_FALSE(doc.m_pUndoManager->CanUndo());

    base->m_Scale.y = 1.0f;
    doc.JoinObjects();  // exactly 65,536 vertices join
    ASSERT_EQ(doc.m_Objects.GetCount(), 1);
    EXPECT_EQ(base->m_Vertices.GetSize(), 65536);
    // other's last corner, 40001, is offset by 25534 to 65535, the top of the WORD range.
    EXPECT_EQ(base->m_Indices[base->m_Indices.GetSize() - 1], 65535);
}

TEST_F(EditCommandsTest, ACommandWhoseSnapshotFailsChangesNothing)
{
    // Without Temp the command's snapshot cannot be written.
    std::filesystem::remove_all(folder.TempPath());
    cObjekt3D* a = Add(MakeStrip(2));
    doc.m_Selection.AddObject(a, TRUE);
    bool failed = false;
    try {
        doc.DeleteSelection(SelectObjects);
    } catch (CException* e) {
        // The user has been told which command was not done and why.
        failed = e->IsKindOf(RUNTIME_CLASS(CUserException));
        // MFC exceptions are freed with Delete, not delete.
        e->Delete();
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(doc.m_Objects.GetCount(), 1);
    EXPECT_FALSE(doc.m_pUndoManager->CanUndo());
}
