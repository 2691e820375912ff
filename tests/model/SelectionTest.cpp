/*
 * Tests cSelection's three lists, for objects, faces and vertices, and cSelectionLookup, which
 * must change those lists exactly as the selection's own calls do. Unique adds match objects by
 * id, and face or vertex records by object and index, and a duplicate record passed to a unique
 * add is freed, while non-unique adds keep duplicates. Name and colour calls act only on selected
 * objects, and the head of the object list counts as the first selected.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"

#include "model/SelectionLookup.h"

#include <random>
#include <sstream>

namespace {

// Two objects with ids 0 and 1, names A and B and different first colour values, plus an empty
// selection.
struct TwoObjects {
    TwoObjects()
    {
        a.m_Id = 0;
        a.m_Name = "A";
        a.m_Colour[0] = 10.0f;
        b.m_Id = 1;
        b.m_Name = "B";
        b.m_Colour[0] = 20.0f;
    }
    cObjekt3D a;
    cObjekt3D b;
    cSelection selection;
};

// The three lists as what they name: object pointers, and the object id
// and index of each record.
std::string Listed(const cSelection& selection)
{
    // Objects print as pointers, so two objects that share an id stay apart; records print as
    // id:index.
    std::ostringstream out;
    for (POSITION pos = selection.m_Objects.GetHeadPosition(); pos != nullptr;)
        out << selection.m_Objects.GetNext(pos) << " ";
    for (const auto* list : {&selection.m_Faces, &selection.m_Vertices}) {
        out << "|";
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            const SelectedElement* record = list->GetNext(pos);
            out << " " << record->object->m_Id << ":" << record->index;
        }
    }
    return out.str();
}

}  // namespace

TEST(Selection, UniqueAddsMatchObjectsById)
{
    TwoObjects scene;
    scene.selection.AddObject(&scene.a, TRUE);
    // A second unique add of the same object, and one of another object with the same id, are both
    // ignored.
    scene.selection.AddObject(&scene.a, TRUE);
    cObjekt3D sameId;
    sameId.m_Id = scene.a.m_Id;
    scene.selection.AddObject(&sameId, TRUE);
    EXPECT_EQ(scene.selection.m_Objects.GetCount(), 1);
    // A non-unique add puts a duplicate in.
    scene.selection.AddObject(&scene.a, FALSE);
    EXPECT_EQ(scene.selection.m_Objects.GetCount(), 2);

    // Removal matches by id too, and takes out one of the two entries.
    scene.selection.RemoveObject(&sameId);
    EXPECT_EQ(scene.selection.m_Objects.GetCount(), 1);
}

TEST(Selection, DuplicateFaceRecordIsFreedAndTheListKept)
{
    TwoObjects scene;
    scene.selection.AddFace(new SelectedElement{&scene.a, 3}, TRUE);
    scene.selection.AddFace(new SelectedElement{&scene.b, 3}, TRUE);
    scene.selection.AddFace(new SelectedElement{&scene.a, 3}, TRUE);  // freed (checked by LeakSanitizer)
    ASSERT_EQ(scene.selection.m_Faces.GetCount(), 2);
    // The existing record keeps its place: b's, added after it, is still at the head.
    EXPECT_EQ(scene.selection.m_Faces.GetHead()->object, &scene.b);

    const SelectedElement probe{&scene.a, 3};
    // RemoveFace matches by object and index, so a probe on the stack removes the stored record.
    scene.selection.RemoveFace(&probe);
    EXPECT_EQ(scene.selection.m_Faces.GetCount(), 1);
    scene.selection.AddVertex(new SelectedElement{&scene.a, 0}, TRUE);
    scene.selection.AddVertex(new SelectedElement{&scene.a, 0}, FALSE);
    EXPECT_EQ(scene.selection.m_Vertices.GetCount(), 2);
}

TEST(Selection, TheLastAddedObjectIsTheFirstSelected)
{
    TwoObjects scene;
    scene.selection.AddObject(&scene.a, TRUE);
    scene.selection.AddObject(&scene.b, TRUE);
    float colour[4] = {};
    // GetColour reads the first selected object, b, which was added last; the fourth value comes
    // back as 1.
    scene.selection.GetColour(colour);
    EXPECT_EQ(colour[0], 20.0f);
    EXPECT_EQ(colour[3], 1.0f);
    // SetName renames only the first selected object, and with two objects selected GetName
    // reports Multiple Selection.
    scene.selection.SetName("Renamed");
    EXPECT_STREQ(static_cast<LPCTSTR>(scene.b.m_Name), "Renamed");
    EXPECT_STREQ(static_cast<LPCTSTR>(scene.a.m_Name), "A");
    EXPECT_STREQ(static_cast<LPCTSTR>(scene.selection.GetName()), "Multiple Selection");

    // Unlike SetName, SetColour reaches every selected object.
    scene.selection.SetColour(1.0f, 2.0f, 3.0f, 0.5f);
    EXPECT_EQ(scene.a.m_Colour[2], 3.0f);
    EXPECT_EQ(scene.b.m_Colour[1], 2.0f);
}

TEST(Selection, NamesAndColourCountObjectsOnly)
{
    TwoObjects scene;
    EXPECT_STREQ(static_cast<LPCTSTR>(scene.selection.GetName()), "None Selected");
    float colour[4] = {};
    scene.selection.GetColour(colour);
    // With no object selected, GetColour gives 150 as the first value.
    EXPECT_EQ(colour[0], 150.0f);
    scene.selection.SetName("Nobody");  // nothing selected: nothing renamed

    scene.selection.AddObject(&scene.a, TRUE);
    // Face records don't count: with one object selected, the name is that object's.
    scene.selection.AddFace(new SelectedElement{&scene.b, 0}, TRUE);
    scene.selection.AddFace(new SelectedElement{&scene.b, 1}, TRUE);
    EXPECT_STREQ(static_cast<LPCTSTR>(scene.selection.GetName()), "A");
}

TEST(Selection, ClearReportsWhetherAnythingWasSelected)
{
    TwoObjects scene;
    // Clear returns FALSE when all lists were already empty and TRUE when it removed something.
    EXPECT_FALSE(scene.selection.Clear());
    scene.selection.AddVertex(new SelectedElement{&scene.a, 0}, TRUE);
    EXPECT_TRUE(scene.selection.Clear());
    EXPECT_TRUE(scene.selection.m_Vertices.IsEmpty());
}

// A rubber band goes through a lookup; between two bands a plug-in may have
// changed the lists directly, duplicates included.
TEST(Selection, ALookupChangesTheListsAsTheSelectionItselfDoes)
{
    cObjekt3D objects[5];
    for (int i = 0; i < 5; ++i)
        objects[i].m_Id = i % 4;  // the last one shares the first one's id
    cSelection plain;
    cSelection looked;
    std::mt19937 random(7);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    for (int band = 0; band < 30; ++band) {
        // What a plug-in might do between two bands, to both alike.
        for (cSelection* selection : {&plain, &looked}) {
            // A generator seeded with the band number gives both selections the same change.
            std::mt19937 same(static_cast<unsigned>(band));
            cObjekt3D* object = &objects[same() % 5];
            const int index = static_cast<int>(same() % 4);
            // Non-unique adds, so the lists can hold duplicates before the lookup is built over
            // them.
            selection->AddFace(new SelectedElement{object, index}, FALSE);
            selection->AddObject(object, FALSE);
            if (band % 3 == 0 && !selection->m_Vertices.IsEmpty())
                delete selection->m_Vertices.RemoveTail();
        }
        // A new lookup is built over the lists as they stand after the change, and lives for this
        // band only.
        cSelectionLookup lookup(looked);
        for (int step = 0; step < 40; ++step) {
            cObjekt3D* object = &objects[below(5)];
            const int index = below(4);
            // Three in four of the adds are unique.
            const BOOL unique = below(4) != 0;
            const SelectedElement probe{object, index};
            switch (below(6)) {
            case 0:
                plain.AddObject(object, unique);
                lookup.AddObject(object, unique);
                break;
            case 1:
                plain.RemoveObject(object);
                lookup.RemoveObject(object);
                break;
            case 2:
                plain.AddFace(new SelectedElement(probe), unique);
                lookup.AddFace(new SelectedElement(probe), unique);
                break;
            case 3:
                plain.RemoveFace(&probe);
                lookup.RemoveFace(&probe);
                break;
            case 4:
                plain.AddVertex(new SelectedElement(probe), unique);
                lookup.AddVertex(new SelectedElement(probe), unique);
                break;
            default:
                plain.RemoveVertex(&probe);
                lookup.RemoveVertex(&probe);
                break;
            }
            // After every step both must print alike, including the order of entries.
            ASSERT_EQ(Listed(looked), Listed(plain)) << "band " << band << ", step " << step;
        }
    }
    // The random steps left records behind, so the comparisons were not all of empty lists.
    EXPECT_GT(plain.m_Faces.GetCount() + plain.m_Vertices.GetCount(), 0);
}
