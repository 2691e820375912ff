/*
 * Checks that the scene document saves one view block per attached view after the selection, and
 * reads those blocks back into the views. It also checks that a refused block leaves the scene and
 * views alone, and that clearing, undo and redo reset or restore the views. FakeView records its
 * kind in shown and counts resets, so each test reads what the document did to a view through
 * those two fields. The fixture attaches the views in a fixed order with kinds 1 and 2, and
 * detaches them in TearDown.
 */
#include <gtest/gtest.h>

#include <framework/View.h>

#include "ModelTestSupport.h"
#include "model/SceneView.h"

using namespace orbel::test;

namespace {

// A view without a window that shows nothing but the kind of its block.
class FakeView : public CView, public cSceneView {
public:
    void OnDraw(CDC*) override {}
    // Counting each call lets a test tell whether, and how often, the document reset this view.
    void ResetViewToKind() override
    {
        ++resets;
        shown = 0;
    }
    // Only the kind travels in the block, so a saved block records the view's current shown value.
    ViewBlock MakeViewBlock() const override
    {
        ViewBlock block;
        block.kind = shown;
        block.fillMode = D3DFILL_SOLID;
        return block;
    }
    // Loading copies the kind straight back, which is how a test sees a block reach its view.
    void ApplyViewBlock(const ViewBlock& block) override { shown = block.kind; }

    int shown = 0;
    int resets = 0;
};

class DocumentViewsTest : public ::testing::Test {
protected:
    // The views are attached first and second, so the saved blocks follow that order with kinds 1
    // then 2.
    void SetUp() override
    {
        doc.m_ProgramDir = folder.ProgramDir();
        doc.AddView(&first);
        doc.AddView(&second);
        doc.AddObject(MakeCube());
        first.shown = 1;
        second.shown = 2;
    }
    // first and second are destroyed before doc, so they are detached here while both still exist.
    void TearDown() override
    {
        doc.RemoveView(&first);
        doc.RemoveView(&second);
    }

    Bytes Save() { return SaveScene(doc, folder.Path() / "scene.f3D"); }

    ProgramFolder folder;
    CMyOrbelDoc doc;
    FakeView first;
    FakeView second;
};

}  // namespace

TEST_F(DocumentViewsTest, EachViewWritesItsBlockAfterTheSelectionAndReadsItBack)
{
    Bytes bytes = Save();
    // With two views the blocks fill the last 2 * kViewBlockSize bytes, and the four bytes before
    // the first block are read as the selection's kind.
    const std::size_t firstBlock = bytes.size() - 2 * kViewBlockSize;
    ASSERT_GE(bytes.size(), 4 + 2 * kViewBlockSize);
    EXPECT_EQ(Bytes(bytes.begin() + firstBlock - 4, bytes.begin() + firstBlock), (Bytes{0, 0, 0, 0}));  // kind 0
    EXPECT_EQ(bytes[firstBlock], 1);  // then the views' blocks, in the views' order
    EXPECT_EQ(bytes[firstBlock + kViewBlockSize], 2);

    // Writing 5 into the first block shows the loaded kind comes from the file and not from the
    // view.
    bytes[firstBlock] = 5;
    ASSERT_TRUE(LoadScene(doc, bytes, folder.Path() / "open.f3D"));
    EXPECT_EQ(first.resets, 1);  // every view goes back to its kind first
    EXPECT_EQ(first.shown, 5);
    EXPECT_EQ(second.shown, 2);
}

TEST_F(DocumentViewsTest, ARefusedViewBlockLeavesSceneAndViewsAlone)
{
    Bytes bytes = Save();
    // The strip is added after the corrupt save, so the document differs from that file; an
    // unchanged later save shows the refused load replaced nothing.
    bytes.back() = 0xEE;  // the last block's selection mode
    doc.AddObject(MakeStrip(2));
    const Bytes before = Save();
    EXPECT_FALSE(LoadScene(doc, bytes, folder.Path() / "open.f3D"));
    EXPECT_EQ(Save(), before);
    EXPECT_EQ(first.resets, 0);
    EXPECT_EQ(first.shown, 1);
}

TEST_F(DocumentViewsTest, ClearingTheSceneResetsEveryViewAndUndoBringsTheCamerasBack)
{
    // The snapshot holds first at 1. Undo restores 1 and resets second once, and redo brings back
    // 7.
    doc.SaveUndoState("View Change");
    first.shown = 7;
    doc.m_pUndoManager->Undo();
    EXPECT_EQ(first.shown, 1);
    EXPECT_EQ(second.resets, 1);
    EXPECT_TRUE(doc.IsModified());
    doc.m_pUndoManager->Redo();
    EXPECT_EQ(first.shown, 7);

    doc.ClearScene(FALSE);
    EXPECT_EQ(first.shown, 0);
    // second's count goes from 1 to 3, so redo and ClearScene each reset it once more.
    EXPECT_EQ(second.resets, 3);
}

TEST_F(DocumentViewsTest, RepaintingOneViewLeavesTheModifiedFlag)
{
    // A redraw naming one view clears m_BoundsValid but leaves the modified flag; a redraw with
    // nullptr sets the flag.
    doc.SetModifiedFlag(FALSE);
    doc.m_BoundsValid = 1;
    doc.RedrawViews(&first);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_BoundsValid, 0);
    doc.RedrawViews(nullptr);
    EXPECT_TRUE(doc.IsModified());
}
