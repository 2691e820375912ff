/*
 * Tests that each view kind sets its title, plane normal, roll axis and camera, and that every
 * kind resets the target, zoom, field of view and grid. They also check that the menu command for
 * a kind records a "Change View" undo step and redraws through the document. Undo and redo of that
 * step bring back the recorded state, and a destroyed view's steps are discarded. The display
 * commands change only their own view, without marking the document or recording a step.
 */
#include "harness/views/ViewHarness.h"

#include "orbel/resources/Resource.h"
#include "support/VectorExpect.h"

#include <gtest/gtest.h>

using orbel::test::ExpectNear;
using orbel::test::ViewHarness;

TEST(ViewKinds, EachKindGetsItsTitleCameraAndAxes)
{
    ViewHarness stage;
    CMyOrbelView* view = stage.AddView(ViewKindTop);
    struct Row {
        int kind;
        const char* title;
        D3DXVECTOR3 normal, roll;
    };
    // Each row pairs a kind number with the title, plane normal and roll axis it must yield; Top
    // and Bottom share both vectors, as do Front and Back, while Left and Right differ only in the
    // normal's sign.
    const Row rows[] = {
        {1, "Top", {0, 1, 0}, {0, 1, 0}},    {2, "Bottom", {0, 1, 0}, {0, 1, 0}},
        {3, "Left", {-1, 0, 0}, {1, 0, 0}},  {4, "Right", {1, 0, 0}, {1, 0, 0}},
        {5, "Front", {0, 0, 1}, {0, 0, 1}},  {6, "Back", {0, 0, 1}, {0, 0, 1}},
        {7, "User", {0, 1, 0}, {1, 1, 1}},   {8, "Perspective", {0, 1, 0}, {1, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        // These fields are disturbed before every call, so the checks below prove SetViewKind
        // resets them rather than leaving them as they were.
        view->m_Zoom = 3.0f;
        view->m_Target = D3DXVECTOR3(1, 2, 3);
        view->m_bGrid = false;
        view->m_FieldOfView = 1.0f;
        view->SetViewKind(row.kind, nullptr);
        EXPECT_EQ(view->m_Kind, row.kind);
        EXPECT_STREQ(static_cast<LPCTSTR>(view->m_Title), row.title);
        EXPECT_EQ(view->m_PlaneNormal, row.normal);
        EXPECT_EQ(view->m_RollAxis, row.roll);
        ExpectNear(view->m_Target, 0, 0, 0);
        EXPECT_FLOAT_EQ(view->m_Zoom, 10.0f);
        // The field of view comes back as pi/4 radians whatever it was before.
        EXPECT_FLOAT_EQ(view->m_FieldOfView, 0.7853982f);
        EXPECT_TRUE(view->m_bGrid);
    }
    // With the zoom reset to 10, Top puts the eye 10 up the y axis with +z as up, while Left puts
    // it 10 along -x with +y as up.
    view->SetViewKind(ViewKindTop, nullptr);
    ExpectNear(view->m_Eye, 0, 10, 0);
    ExpectNear(view->m_Up, 0, 0, 1);
    view->SetViewKind(ViewKindLeft, nullptr);
    ExpectNear(view->m_Eye, -10, 0, 0);
    ExpectNear(view->m_Up, 0, 1, 0);
}

TEST(ViewKinds, UserAndPerspectiveStartFromTheOrbitAndSwitchNavigationOff)
{
    ViewHarness stage;
    CMyOrbelView* view = stage.AddView(ViewKindTop);
    view->m_FillMode = D3DFILL_WIREFRAME;
    stage.viewMode = ViewModeMove;
    view->SetViewKind(ViewKindUser, nullptr);
    // The start orbit also keeps a distance of 10: 2.3457² + 4.2262² + 8.7543² ≈ 100, and the up
    // vector is perpendicular to the eye (2.3457·-0.1094 + 4.2262·0.9063 − 8.7543·0.4082 ≈ 0).
    ExpectNear(view->m_Eye, 2.3457f, 4.2262f, -8.7543f);
    ExpectNear(view->m_Up, -0.1094f, 0.9063f, 0.4082f);
    EXPECT_EQ(stage.viewMode, 0);
    EXPECT_EQ(view->m_FillMode, D3DFILL_WIREFRAME) << "only Perspective sets the fill mode";
    EXPECT_EQ(view->m_LastPoint, CPoint(0, 0));

    stage.viewMode = ViewModeZoom;
    view->SetViewKind(ViewKindPerspective, nullptr);
    ExpectNear(view->m_Eye, 2.3457f, 4.2262f, -8.7543f);
    EXPECT_EQ(view->m_FillMode, D3DFILL_SOLID);
    EXPECT_EQ(stage.viewMode, 0);
}

TEST(ViewKinds, AKindOutsideTheTableKeepsTheCameraButResetsTheCommonFields)
{
    ViewHarness stage;
    CMyOrbelView* view = stage.AddView(ViewKindFront);
    view->m_Zoom = 4.0f;
    // Kind 0 is stored, but the title and eye stay as Front left them; only the common fields such
    // as zoom are reset.
    view->SetViewKind(0, nullptr);
    EXPECT_EQ(view->m_Kind, 0);
    EXPECT_STREQ(static_cast<LPCTSTR>(view->m_Title), "Front");
    ExpectNear(view->m_Eye, 0, 0, -10);
    EXPECT_FLOAT_EQ(view->m_Zoom, 10.0f);
}

TEST(ChangeView, ChoosingTheSameKindResetsTheCameraAndRecordsAStep)
{
    ViewHarness stage;
    CMyOrbelView* view = stage.AddView(ViewKindTop);
    view->m_Eye = D3DXVECTOR3(3, 10, 1);
    view->m_Zoom = 2.0f;
    view->m_bGrid = false;
    // Choosing the kind the view already has still resets its camera and fields and still records
    // an undo step.
    view->OnViewKind(ID_VIEW_KIND_TOP);
    ExpectNear(view->m_Eye, 0, 10, 0);
    EXPECT_FLOAT_EQ(view->m_Zoom, 10.0f);
    EXPECT_TRUE(view->m_bGrid);
    cUndoManager& undo = *stage.Document().m_pUndoManager;
    ASSERT_TRUE(undo.CanUndo());
    EXPECT_NE(std::string(static_cast<LPCTSTR>(undo.GetUndoText())).find("Change View"), std::string::npos);
    EXPECT_TRUE(stage.Document().IsModified()) << "a kind change redraws all views";
}

TEST(ChangeView, UndoRestoresTheRecordedStateButNotRollOrCulling)
{
    ViewHarness stage;
    CMyOrbelView* view = stage.AddView(ViewKindFront);
    view->m_Eye = D3DXVECTOR3(1, 2, -7);
    view->m_Target = D3DXVECTOR3(1, 2, 0);
    view->m_Zoom = 6.0f;
    view->m_FieldOfView = 0.5f;
    view->m_bGrid = false;
    view->m_FillMode = D3DFILL_POINT;
    view->m_bWireOverlay = true;
    // Neither the rolled up vector nor the cull mode is recorded, so undo gives Front's default up
    // of (0, 1, 0) and leaves CCW culling as it is.
    view->m_Up = D3DXVECTOR3(1, 0, 0);  // rolled
    view->m_CullMode = D3DCULL_CCW;

    view->OnViewKind(ID_VIEW_KIND_TOP);
    EXPECT_EQ(view->m_Kind, ViewKindTop);
    stage.Document().m_pUndoManager->Undo();

    EXPECT_EQ(view->m_Kind, ViewKindFront);
    EXPECT_STREQ(static_cast<LPCTSTR>(view->m_Title), "Front");
    ExpectNear(view->m_Eye, 1, 2, -7);
    ExpectNear(view->m_Target, 1, 2, 0);
    EXPECT_FLOAT_EQ(view->m_Zoom, 6.0f);
    EXPECT_FLOAT_EQ(view->m_FieldOfView, 0.5f);
    EXPECT_FALSE(view->m_bGrid);
    EXPECT_EQ(view->m_FillMode, D3DFILL_POINT);
    EXPECT_TRUE(view->m_bWireOverlay);
    ExpectNear(view->m_Up, 0, 1, 0);  // the kind's default, not the rolled one
    EXPECT_EQ(view->m_CullMode, D3DCULL_CCW);

    // Redo applies Top's defaults again, and a second undo returns to the recorded Front camera.
    stage.Document().m_pUndoManager->Redo();
    EXPECT_EQ(view->m_Kind, ViewKindTop);
    ExpectNear(view->m_Eye, 0, 10, 0);
    EXPECT_TRUE(view->m_bGrid);
    stage.Document().m_pUndoManager->Undo();
    EXPECT_EQ(view->m_Kind, ViewKindFront);
    ExpectNear(view->m_Eye, 1, 2, -7);
}

TEST(ChangeView, PerspectiveToTopAndBackTakesTheRecordedFillMode)
{
    ViewHarness stage;
    CMyOrbelView* view = stage.AddView(ViewKindPerspective);
    view->m_FillMode = D3DFILL_WIREFRAME;
    view->OnViewKind(ID_VIEW_KIND_TOP);
    // The navigation mode is changed after the step, so the undo's reset of it to 0 can be seen.
    stage.viewMode = ViewModeMove;
    stage.Document().m_pUndoManager->Undo();
    EXPECT_EQ(view->m_Kind, ViewKindPerspective);
    EXPECT_EQ(view->m_FillMode, D3DFILL_WIREFRAME);
    EXPECT_EQ(stage.viewMode, 0) << "restoring kind 8 runs its start orbit";
}

TEST(ChangeView, StepsOfADestroyedViewAreDiscardedWithoutTouchingIt)
{
    ViewHarness stage;
    CMyOrbelView* kept = stage.AddView(ViewKindFront);
    CMyOrbelView* gone = stage.AddView(ViewKindTop);
    // Kept's step is recorded first and gone's second; destroying gone drops its step, so one undo
    // reaches kept's and empties the history.
    kept->OnViewKind(ID_VIEW_KIND_BACK);
    gone->OnViewKind(ID_VIEW_KIND_LEFT);
    stage.DestroyView(gone);
    cUndoManager& undo = *stage.Document().m_pUndoManager;
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();  // the step of the destroyed view is gone; this one is kept's
    EXPECT_EQ(kept->m_Kind, ViewKindFront);
    EXPECT_FALSE(undo.CanUndo());
}

TEST(DisplayCommands, GridBackFacesAndFillModesChangeOnlyThisView)
{
    ViewHarness stage;
    CMyOrbelView* view = stage.AddView(ViewKindTop);
    CMyOrbelView* other = stage.AddView(ViewKindFront);
    // The flag is cleared first, so the final check shows that these commands never mark the
    // document.
    stage.Document().SetModifiedFlag(FALSE);
    view->OnGrid();
    EXPECT_FALSE(view->m_bGrid);
    EXPECT_TRUE(other->m_bGrid);
    // Each call toggles the cull mode between CCW and NONE.
    view->OnShowBackFaces();
    EXPECT_EQ(view->m_CullMode, D3DCULL_CCW);
    view->OnShowBackFaces();
    EXPECT_EQ(view->m_CullMode, D3DCULL_NONE);
    // Solid-with-wire sets solid fill plus the wire overlay, and a later point fill clears the
    // overlay again.
    view->OnFillMode(ID_FILL_MODE_SOLID_WIRE);
    EXPECT_EQ(view->m_FillMode, D3DFILL_SOLID);
    EXPECT_TRUE(view->m_bWireOverlay);
    view->OnFillMode(ID_FILL_MODE_POINT);
    EXPECT_EQ(view->m_FillMode, D3DFILL_POINT);
    EXPECT_FALSE(view->m_bWireOverlay);
    EXPECT_FALSE(stage.Document().IsModified());
    EXPECT_FALSE(stage.Document().m_pUndoManager->CanUndo());
}
