/*
 * Tests FaceWithinObject and VertexWithinObject against a strip's index and vertex arrays, and
 * PruneSelection, which drops face and vertex records that no longer fit their object and returns
 * how many it dropped.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/SelectionBounds.h"

#include <memory>

TEST(SelectionBounds, FacesAndVerticesMustLieWithinTheirObject)
{
    std::unique_ptr<cObjekt3D> strip(orbel::test::MakeStrip(2));
    WORD corners[3] = {9, 9, 9};
    // Face 1 of a two-face strip fits, and its vertex indices are written into corners.
    EXPECT_TRUE(FaceWithinObject(*strip, 1, corners));
    EXPECT_NE(corners[0], 9);
    EXPECT_FALSE(FaceWithinObject(*strip, 2));
    EXPECT_FALSE(FaceWithinObject(*strip, -1));
    EXPECT_TRUE(VertexWithinObject(*strip, static_cast<int>(strip->m_Vertices.GetSize()) - 1));
    EXPECT_FALSE(VertexWithinObject(*strip, static_cast<int>(strip->m_Vertices.GetSize())));
    EXPECT_FALSE(VertexWithinObject(*strip, -1));

    // A face whose corner names a vertex that is gone.
    strip->m_Vertices.SetSize(strip->m_Vertices.GetSize() - 1);
    // One of face 1's corners named the removed last vertex, so the face no longer fits.
    EXPECT_FALSE(FaceWithinObject(*strip, 1));
}

// A plug-in shortened the object while its faces and vertices were selected.
TEST(SelectionBounds, PruningDropsOnlyTheRecordsThatNoLongerFit)
{
    std::unique_ptr<cObjekt3D> strip(orbel::test::MakeStrip(4));
    strip->m_Id = 3;
    cSelection selection;
    for (int i : {0, 3}) selection.AddFace(new SelectedElement{strip.get(), i}, TRUE);
    for (int i : {1, 8}) selection.AddVertex(new SelectedElement{strip.get(), i}, TRUE);
    selection.AddObject(strip.get(), TRUE);

    strip->m_Indices.SetSize(3);
    strip->m_Vertices.SetSize(3);
    // Three indices leave only face 0 and three vertices leave 0 to 2, so face 3 and vertex 8 go,
    // which makes two; object entries stay.
    EXPECT_EQ(PruneSelection(selection), 2);
    ASSERT_EQ(selection.m_Faces.GetCount(), 1);
    EXPECT_EQ(selection.m_Faces.GetHead()->index, 0);
    ASSERT_EQ(selection.m_Vertices.GetCount(), 1);
    EXPECT_EQ(selection.m_Vertices.GetHead()->index, 1);
    EXPECT_EQ(selection.m_Objects.GetCount(), 1);
    EXPECT_EQ(PruneSelection(selection), 0);
}
