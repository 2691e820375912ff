// The "Optimize Mesh" tool through the test host on real documents: who may
// run it, the percentages it takes, the base mesh it keeps between runs and
// the undo steps it records.
#include "plugins/Pemmit/MeshReduction.h"
#include "support/SceneBuilders.h"
#include "support/SceneChecks.h"
#include "harness/plugins/PluginTestHost.h"

#include <plugins/common/MeshConversion.h>
#include <testsupport/ControlInput.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace orbel::test;

// Control ids on the tool's panel. kRunId is the button that asks for a run, kStatusId is the
// status text and kPercentId is the percentage box. Optimize and Status reach the panel only
// through these ids.
constexpr int kRunId = 14000;
constexpr int kStatusId = 14001;
constexpr int kPercentId = 14002;

class OptimizeMesh : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the plugin fails to load, the ASSERT ends SetUp before Activate, so no test runs
        // against a null tool.
        tool = host.Load("Pemmit.dlm");
        ASSERT_NE(tool, nullptr);
        host.Activate(tool);
    }

    // Types the percentage and presses "Optimize", as the user does.
    void Optimize(const std::string& percent)
    {
        ::SetDlgItemTextA(host.Panel(), kPercentId, percent.c_str());
        // The button's run is posted rather than carried out at once, so DeliverPosted must come
        // before any check reads the object or the status.
        ClickButton(::GetDlgItem(host.Panel(), kRunId));
        host.DeliverPosted();
    }

    std::string Status() const { return host.PanelText(kStatusId); }
    // Tests read this count before and after their runs, so only the difference matters.
    int UndoSteps() { return RecordedSteps(host); }

    // The vertex counts the object's progressive mesh spans.
    std::pair<DWORD, DWORD> VertexRange(const cObjekt3D& object)
    {
        // Builds the reference mesh with the same BuildBaseMesh and GenerateProgressiveMesh the
        // tool uses. Its minimum and maximum are the values the percentages are expected to map
        // to.
        std::vector<DWORD> adjacency;
        ID3DXMesh* base = BuildBaseMesh(object, host.Device(), adjacency);
        ID3DXPMesh* progressive = GenerateProgressiveMesh(base, adjacency);
        // The base is released as soon as the progressive mesh has been generated from it. Only
        // the progressive mesh is read after this point.
        base->Release();
        EXPECT_NE(progressive, nullptr);
        // The EXPECT has already recorded the failure, and returning {0, 0} keeps callers from
        // dereferencing a null mesh.
        if (progressive == nullptr)
            return {0, 0};
        std::pair<DWORD, DWORD> range{progressive->GetMinVertices(), progressive->GetMaxVertices()};
        progressive->Release();
        return range;
    }

    PluginTestHost host;
    cPlugin* tool = nullptr;
};

TEST_F(OptimizeMesh, ActivationAsksForDeviceAndSelectionAndStartsAtAHundred)
{
    // Activation must request exactly these two codes, device first and then selection.
    EXPECT_EQ(host.servedCodes, (std::vector<int>{PR_DEVICE, PR_SELECTION}));
    EXPECT_STREQ(tool->GetName(), "Optimize Mesh");
    EXPECT_STREQ(tool->GetText(PR_UNDO_POINT), "Optimize Mesh");
    EXPECT_EQ(tool->GetText(PR_SELECTION), nullptr);
    EXPECT_EQ(Status(), "Select object for optimize");
    EXPECT_EQ(host.PanelText(kPercentId), "100");
    // The list of an activation began by forgetting the event.
    EXPECT_EQ(tool->GetRequestCount(), 0);
}

TEST_F(OptimizeMesh, NoneOrTwoSelectedChangeNothingAndSaySo)
{
    // Both spheres are added with the flag false, and each case then sets the selection explicitly
    // with SelectOnly.
    cObjekt3D* a = AddObject(host, MakeSphere(host.Device(), 8, 6), false);
    cObjekt3D* b = AddObject(host, MakeSphere(host.Device(), 8, 6), false);
    // A multiset of faces is taken, so the later check compares the faces without regard to their
    // order.
    const std::multiset<FaceKey> before = FaceSet(*a);
    const int steps = UndoSteps();

    SelectOnly(host, {});
    Optimize("50");
    EXPECT_EQ(Status(), "Select object for optimize");
    SelectOnly(host, {a, b});
    // The status follows the selection as soon as it changes, before any button press.
    EXPECT_EQ(Status(), "Select only one object");
    Optimize("50");
    EXPECT_EQ(Status(), "Select only one object");

    // With a wrong selection the button posts no run at all. This is unlike the next test, where
    // runs are posted and then refused on arrival.
    EXPECT_EQ(host.runs, 0);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(FaceSet(*a), before);
    SelectOnly(host, {b});
    EXPECT_EQ(Status(), "Object selected");
}

TEST_F(OptimizeMesh, ARunAskedForAfterTheToolOrTheSelectionWentDoesNothing)
{
    cObjekt3D* sphere = AddObject(host, MakeSphere(host.Device(), 8, 6));
    // The refresh hands the selected sphere to the tool as its base.
    host.Notify(tool, PE_REFRESH);
    const INT_PTR vertices = sphere->m_Vertices.GetSize();
    const int steps = UndoSteps();

    // The button's run is posted; the selection empties before it arrives.
    tool->SetParam(PR_PANEL_ACTION, nullptr);
    host.Document().m_Selection.Clear();
    host.DeliverPosted();
    // Or a second object joins it.
    host.Document().m_Selection.AddObject(sphere, TRUE);
    tool->SetParam(PR_PANEL_ACTION, nullptr);
    // The second sphere is added after the run is posted and before it is delivered, so the
    // selection holds two objects when the run arrives.
    AddObject(host, MakeSphere(host.Device(), 4, 4));
    host.DeliverPosted();
    // Or the tool is dropped (its panel goes) first.
    SelectOnly(host, {sphere});
    tool->SetParam(PR_PANEL_ACTION, nullptr);
    // The host counts all three posted runs, yet the checks below require that none of them
    // records an undo step or changes the vertices.
    host.Deactivate();

    EXPECT_EQ(host.runs, 3);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(sphere->m_Vertices.GetSize(), vertices);
}

TEST_F(OptimizeMesh, PercentagesOutsideTheRangeGiveTheMinimumOrTheMaximum)
{
    cObjekt3D* sphere = AddObject(host, MakeSphere(host.Device(), 16, 12));
    host.Notify(tool, PE_REFRESH);
    const auto [least, most] = VertexRange(*sphere);
    // A wide gap between the least and most vertex counts is needed so that clamping to either end
    // is visible in the vertex count.
    ASSERT_LT(least, most / 10);

    Optimize("0");
    EXPECT_EQ(Status(), "Object optimized");
    EXPECT_EQ(static_cast<DWORD>(sphere->m_Vertices.GetSize()), least);
    EXPECT_EQ(CheckSoundMesh(*sphere, {-1}), "");
    // A negative percentage is clamped to the minimum, the same as zero.
    Optimize("-40");
    EXPECT_EQ(static_cast<DWORD>(sphere->m_Vertices.GetSize()), least);
    // Far more than 100 would wrap around in 32 bits.
    Optimize("250");
    EXPECT_EQ(static_cast<DWORD>(sphere->m_Vertices.GetSize()), most);
    // A huge value must still clamp to the maximum rather than overflowing into a small count.
    Optimize("66076419");
    EXPECT_EQ(static_cast<DWORD>(sphere->m_Vertices.GetSize()), most);
    EXPECT_EQ(CheckSoundMesh(*sphere, {-1}), "");
}

TEST(TargetVertexCount, StaysBetweenMinimumAndMaximumForEveryPercentage)
{
    // TargetVertexCount takes the minimum, the maximum and a percentage. Here 0 gives the minimum,
    // 4.
    EXPECT_EQ(TargetVertexCount(4, 65536, 0), 4u);
    // 65536 * 1 / 100 = 655.36, which truncates to 655.
    EXPECT_EQ(TargetVertexCount(4, 65536, 1), 655u);
    // 65535 * 33 / 100 = 21626.55, which truncates to 21626 rather than rounding up.
    EXPECT_EQ(TargetVertexCount(4, 65535, 33), 21626u);
    EXPECT_EQ(TargetVertexCount(4, 65536, 100), 65536u);
    EXPECT_EQ(TargetVertexCount(4, 65536, 65537), 65536u);
    EXPECT_EQ(TargetVertexCount(4, 65536, INT_MAX), 65536u);
    EXPECT_EQ(TargetVertexCount(4, 65536, -1), 4u);
    EXPECT_EQ(TargetVertexCount(4, 65536, INT_MIN), 4u);
    // 50% of 10 is 5, which is below the minimum, so the minimum 7 is returned.
    EXPECT_EQ(TargetVertexCount(7, 10, 50), 7u);
    // 4294967295 * 99 = 425201762205, which does not fit in 32 bits. Dividing by 100 gives
    // 4252017622, so the product must be worked in a wider type.
    EXPECT_EQ(TargetVertexCount(1, 0xFFFFFFFFu, 99), 4252017622u);
}

TEST_F(OptimizeMesh, FullDetailIsTheWeldedMaterialSortedMesh)
{
    // Every face has vertices of its own, equal to its neighbours'.
    cObjekt3D* grid = AddObject(host, MakeSoupGrid(4, {2, 0}));
    host.Notify(tool, PE_REFRESH);
    const std::multiset<FaceKey> faces = FaceSet(*grid);
    // 32 faces with three vertices of their own each give 96 vertices.
    ASSERT_EQ(grid->m_Vertices.GetSize(), 96);

    Optimize("100");
    EXPECT_EQ(Status(), "Object optimized");
    // Welding merges equal vertices: a 4×4 grid has 5×5 = 25 points, while the 96 indices of the
    // 32 faces stay.
    EXPECT_EQ(grid->m_Vertices.GetSize(), 25);
    EXPECT_EQ(grid->m_Indices.GetSize(), 96);
    // After the run, the faces are grouped into one run per material, with material 0 before
    // material 2.
    EXPECT_EQ(Runs(*grid), (std::vector<MaterialRun>{{0, 0}, {2, 16}}));
    EXPECT_EQ(FaceSet(*grid), faces);
    EXPECT_EQ(CheckSoundMesh(*grid, {0, 2}), "");
}

TEST_F(OptimizeMesh, TheBaseMeshComesWithItsOwnAdjacency)
{
    // Sorting, splitting and welding keep the faces and the points they
    // meet at, so the adjacency made once holds for the base mesh.
    std::unique_ptr<cObjekt3D> soup(MakeSoupGrid(4, {2, 0})), sphere(MakeSphere(host.Device(), 12, 8));
    for (const cObjekt3D* object : {soup.get(), sphere.get()}) {
        std::vector<DWORD> adjacency;
        ID3DXMesh* base = BuildBaseMesh(*object, host.Device(), adjacency);
        ASSERT_NE(base, nullptr);
        std::vector<DWORD> fresh(static_cast<std::size_t>(base->GetNumFaces()) * 3);
        // The adjacency is regenerated from the finished base mesh with an epsilon of zero, so it
        // matches only where vertices are shared exactly.
        ASSERT_EQ(base->GenerateAdjacency(0.0f, fresh.data()), D3D_OK);
        // The adjacency returned by BuildBaseMesh must match this regenerated one entry for entry.
        EXPECT_EQ(adjacency, fresh);
        base->Release();
    }
}

TEST_F(OptimizeMesh, RunsOfOneSelectionStartFromTheSameBaseUntilTheSelectionIsHandedOver)
{
    cObjekt3D* sphere = AddObject(host, MakeSphere(host.Device(), 24, 16));
    host.Notify(tool, PE_REFRESH);
    const DWORD most = VertexRange(*sphere).second;
    // At full detail, the progressive mesh keeps every vertex of the sphere.
    ASSERT_EQ(most, static_cast<DWORD>(sphere->m_Vertices.GetSize()));

    Optimize("25");
    EXPECT_EQ(sphere->m_Vertices.GetSize(), most * 25 / 100);
    EXPECT_EQ(CheckSoundMesh(*sphere, {-1}), "");
    // The 50% run starts from the original base, not from the 25% result. With the original
    // maximum, 50% is most * 50 / 100.
    Optimize("50");
    EXPECT_EQ(sphere->m_Vertices.GetSize(), most * 50 / 100);
    EXPECT_EQ(CheckSoundMesh(*sphere, {-1}), "");

    // A refresh hands the selection over again: the object as it is now is
    // the new base.
    host.Notify(tool, PE_REFRESH);
    const DWORD reducedMost = VertexRange(*sphere).second;
    // After the 50% run, the new base has at most about half the original vertices, so its maximum
    // must fall below 60%.
    EXPECT_LT(reducedMost, most * 60 / 100);
    Optimize("50");
    EXPECT_EQ(sphere->m_Vertices.GetSize(), reducedMost * 50 / 100);
    EXPECT_EQ(CheckSoundMesh(*sphere, {-1}), "");
}

TEST_F(OptimizeMesh, RunsGoingDownAndUpGiveTheLevelsOfTheWholeSequence)
{
    // Levels are made only as far down as a run has asked; whatever order
    // the percentages come in, each result is that of the full sequence.
    cObjekt3D* sphere = AddObject(host, MakeSphere(host.Device(), 24, 16));
    // A copy is taken before any run, so the reference progressive mesh starts from the same
    // geometry the tool's base does.
    const cObjekt3D original(*sphere);
    host.Notify(tool, PE_REFRESH);
    std::vector<DWORD> adjacency;
    ID3DXMesh* base = BuildBaseMesh(original, host.Device(), adjacency);
    ID3DXPMesh* full = GenerateProgressiveMesh(base, adjacency);
    base->Release();
    ASSERT_NE(full, nullptr);

    // These percentages go down, up, to both ends and back down, to check that the result does not
    // depend on the order of the runs.
    for (int percent : {60, 80, 30, 45, 0, 100, 10}) {
        SCOPED_TRACE(percent);
        Optimize(std::to_string(percent));
        ID3DXMesh* expected = ReduceToPercentage(full, percent, host.Device());
        ASSERT_NE(expected, nullptr);
        cObjekt3D level;
        WriteMeshToObject(expected, level, true);
        expected->Release();
        ASSERT_EQ(sphere->m_Vertices.GetSize(), level.m_Vertices.GetSize());
        // The vertices are compared bytewise, so every field of each MeshVertex must match
        // exactly, not just within a tolerance.
        EXPECT_EQ(std::memcmp(sphere->m_Vertices.GetData(), level.m_Vertices.GetData(),
                              sizeof(MeshVertex) * static_cast<std::size_t>(level.m_Vertices.GetSize())),
                  0);
        ASSERT_EQ(sphere->m_Indices.GetSize(), level.m_Indices.GetSize());
        EXPECT_TRUE(std::equal(level.m_Indices.GetData(), level.m_Indices.GetData() + level.m_Indices.GetSize(),
                               sphere->m_Indices.GetData()));
        EXPECT_EQ(Runs(*sphere), Runs(level));
    }
    full->Release();
}

TEST_F(OptimizeMesh, EveryRunIsOneUndoStepTakenBeforeTheChange)
{
    cObjekt3D* sphere = AddObject(host, MakeSphere(host.Device(), 12, 8));
    // A name and a position are set so the test can check that a run replaces only the mesh.
    sphere->m_Name = "Ball";
    sphere->m_Position = D3DXVECTOR3(1, 2, 3);
    host.Notify(tool, PE_REFRESH);
    const INT_PTR original = sphere->m_Vertices.GetSize();
    const int steps = UndoSteps();

    Optimize("30");
    Optimize("60");
    // Each of the two runs records exactly one undo step.
    EXPECT_EQ(UndoSteps(), steps + 2);
    EXPECT_EQ(host.UndoText(), "&Undo Optimize Mesh \tCtrl+Z");
    EXPECT_EQ(sphere->m_Name, "Ball");
    EXPECT_EQ(sphere->m_Position, D3DXVECTOR3(1, 2, 3));

    host.Undo();
    host.Undo();
    // The object is looked up again through FirstSelected because undo replaces the scene's
    // objects.
    EXPECT_EQ(host.FirstSelected()->m_Vertices.GetSize(), original);
    host.Redo();
    // A single redo brings back the 30% run, which was computed from the original base.
    EXPECT_EQ(host.FirstSelected()->m_Vertices.GetSize(), original * 30 / 100);
}

TEST_F(OptimizeMesh, AnObjectWithoutFacesReportsAnErrorAndStays)
{
    auto* points = new cObjekt3D;
    // Two lone vertices and no indices give the tool a mesh with no faces.
    points->AddVertex(MeshVertex{1, 2, 3, 0, 1, 0, 0, 0});
    points->AddVertex(MeshVertex{4, 5, 6, 0, 1, 0, 0, 0});
    AddObject(host, points);
    host.Notify(tool, PE_REFRESH);

    Optimize("50");
    EXPECT_EQ(Status(), "Error by optimizing");
    // On failure the object keeps both of its vertices and still has no indices.
    EXPECT_EQ(points->m_Vertices.GetSize(), 2);
    EXPECT_EQ(points->m_Indices.GetSize(), 0);
    // The step was taken before the work, as for every run.
    EXPECT_EQ(host.UndoText(), "&Undo Optimize Mesh \tCtrl+Z");
}

}  // namespace
