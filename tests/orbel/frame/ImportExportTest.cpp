// "Import..." and "Export Selected ..." with scripted file dialogs.
#include "FrameFixture.h"

#include "orbel/host/ImportExportFilter.h"
#include "orbel/resources/Resource.h"

#include <testsupport/ControlInput.h>
#include <testsupport/ScriptedModals.h>
#include <testsupport/TestSupport.h>

namespace {

using Kind = PluginDouble::CallKind;

// Each test runs against the started frame that FrameTest provides, with every file dialog and
// message box scripted before the command that opens it, since an unscripted modal fails the test.
class ImportExportTest : public FrameTest {
protected:
    // SendMessage runs the command at once, so every plug-in event, dialog and message box it
    // causes has happened when this returns; the high word of 0 makes it look like a menu command.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // Returns the most recent file dialog's description: "Open: " or "Save: " followed by the
    // filter built from the plug-ins' names.
    static std::string LastDialog() { return LastAppearance(orbel::modal::kFileDialog); }

    // Counts the paints of the splitter pane at row 0, column 0; tests take a count before a
    // command and compare it afterwards to tell whether the view was redrawn.
    int PaintsOfUpperLeft() const { return orbel::test::PaintCount(frame->GetPaneView(0, 0)->GetSafeHwnd()); }

    // The importer reads one triangle into the object it is handed, as a
    // file it can read gives.
    static void ReadsATriangle(PluginDouble* importer)
    {
        // Only PR_NEW_OBJECT carries an object, so every other parameter handed to the double is
        // ignored here.
        importer->onSetParam = [](int code, void* value) {
            if (code != PR_NEW_OBJECT)
                return;
            auto* object = static_cast<cObjekt3D*>(value);
            // Three vertices at x = 0, 1 and 2, indexed 0, 1 and 2, make one face, which is enough
            // for the import to count as having read something.
            for (int v = 0; v < 3; ++v) {
                MeshVertex vertex{};
                vertex.x = static_cast<float>(v);
                object->AddVertex(vertex);
                object->AddIndex(static_cast<WORD>(v));
            }
        };
    }
};

TEST_F(ImportExportTest, ImportServesThePluginWithPathAndFileName)
{
    PluginDouble* importer = AddTool(PLUGIN_IMPORT, "Microsoft X (*.x)|*.x|");
    // PR_FILE_PATH and PR_FILE_TITLE are listed so the double records what the frame passes for
    // them; the scripted path uses forward slashes.
    importer->Accept(PE_IMPORT, {{PR_UNDO_POINT, PR_FILE_PATH, PR_FILE_TITLE, PR_NEW_OBJECT}});
    importer->SetUndoLabel("Import");
    ReadsATriangle(importer);

    orbel::test::ScriptFileDialog("/tmp/models/ship.x");
    Command(ID_FILE_IMPORT);

    // The plug-in's name ends in a bar, and the frame closes the filter with one more bar:
    // "...|*.x|" becomes "...|*.x||".
    EXPECT_EQ(LastDialog(), "Open: Microsoft X (*.x)|*.x||");
    EXPECT_EQ(importer->Events(), std::vector<int>{PE_IMPORT});
    // The path reaches the plug-in with backslashes, while PR_FILE_TITLE is only the file's name.
    EXPECT_EQ(importer->LastSetParam(PR_FILE_PATH)->text, "\\tmp\\models\\ship.x");
    EXPECT_EQ(importer->LastSetParam(PR_FILE_TITLE)->text, "ship.x");
    EXPECT_EQ(ObjectIds().size(), 1u);
    // The label set on the double names the undo step, shown in the menu text with the Ctrl+Z
    // accelerator.
    EXPECT_EQ(std::string(document->m_pUndoManager->GetUndoText()), "&Undo Import \tCtrl+Z");
}

TEST_F(ImportExportTest, AnImportThatReadsNoFaceIsTakenBackAndReported)
{
    cObjekt3D* kept = AddStrip(2, "Kept");
    document->m_Materials.Add(new cMaterial);
    Select({kept});
    // The "Earlier" step and the cleared modified flag give a known state that the failed import
    // must leave exactly as it was.
    document->SaveUndoState("Earlier");
    document->SetModifiedFlag(FALSE);
    const std::vector<int> objects = ObjectIds();
    // Checked below, because the failed import must not use up an object id.
    const int nextId = document->m_NextObjectId;

    PluginDouble* importer = AddTool(PLUGIN_IMPORT, "Microsoft X (*.x)|*.x|");
    importer->SetUndoLabel("Import from .x");
    // An unreadable file: the object stays empty, a material was asked for.
    importer->Accept(PE_IMPORT, {{PR_UNDO_POINT, PR_FILE_PATH, PR_FILE_TITLE, PR_NEW_OBJECT, PR_NEW_MATERIAL}});
    orbel::test::ScriptFileDialog("/tmp/models/empty.x");
    // Exactly one message box is expected; the scripted IDOK answers it, and its text must name
    // the file.
    orbel::test::ScriptMessageBox(IDOK);
    Command(ID_FILE_IMPORT);

    EXPECT_EQ(importer->Events(), std::vector<int>{PE_IMPORT});
    EXPECT_EQ(ObjectIds(), objects);
    EXPECT_EQ(SelectedIds(), std::vector<int>{kept->m_Id});
    EXPECT_EQ(document->m_Materials.GetSize(), 1);
    EXPECT_EQ(document->m_NextObjectId, nextId);
    // The import's own undo point, "Import from .x", must not stay on the stack, and nothing may
    // be left to redo.
    EXPECT_EQ(std::string(document->m_pUndoManager->GetUndoText()), "&Undo Earlier \tCtrl+Z");
    EXPECT_FALSE(document->m_pUndoManager->CanRedo());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(std::string(frame->GetObjectPanel().GetObjectName()), "Kept");
    ASSERT_EQ(orbel::test::MessageBoxTexts().size(), 1u);
    EXPECT_NE(orbel::test::MessageBoxTexts()[0].find("empty.x"), std::string::npos)
        << orbel::test::MessageBoxTexts()[0];

    // Undo still goes back to the step before.
    frame->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    // One undo takes back "Earlier", which was the only step, so nothing is left to undo and the
    // objects stay as they were.
    EXPECT_FALSE(document->m_pUndoManager->CanUndo());
    EXPECT_EQ(ObjectIds(), objects);
}

// The user reads why: the plug-in's cause follows the file's name, for an
// import that read nothing and for an export that wrote nothing.
TEST_F(ImportExportTest, AFailedImportOrExportNamesTheFileAndTheCause)
{
    PluginDouble* importer = AddTool(PLUGIN_IMPORT, "Microsoft X (*.x)|*.x|");
    importer->Accept(PE_IMPORT, {{PR_FILE_PATH, PR_NEW_OBJECT}});
    // The cause set here is expected in the message after the quoted path, followed by a full
    // stop.
    importer->SetFileFailure("more than 65,536 vertices");
    orbel::test::ScriptFileDialog("/tmp/models/huge.x");
    orbel::test::ScriptMessageBox(IDOK);
    Command(ID_FILE_IMPORT);

    // The export part runs with one selected object, which PR_SELECTION hands to the exporter.
    cObjekt3D* object = AddStrip(2, "Out");
    Select({object});
    PluginDouble* exporter = AddTool(PLUGIN_EXPORT, "Microsoft X (*.x)|*.x|");
    exporter->Accept(PE_EXPORT, {{PR_FILE_PATH, PR_SELECTION}});
    exporter->SetFileFailure("the disk is full");
    orbel::test::ScriptFileDialog("/tmp/models/out.x");
    orbel::test::ScriptMessageBox(IDOK);
    Command(ID_FILE_EXPORT);

    // With the failure cleared, the third export succeeds and shows no message box, so no answer
    // is scripted and exactly two texts are expected.
    exporter->SetFileFailure(std::nullopt);
    orbel::test::ScriptFileDialog("/tmp/models/fine.x");
    Command(ID_FILE_EXPORT);

    // The paths in the messages keep the forward slashes the dialog returned.
    EXPECT_EQ(orbel::test::MessageBoxTexts(),
              (std::vector<std::string>{"Nothing could be imported from \"/tmp/models/huge.x\": more than 65,536 vertices.",
                                        "Nothing could be exported to \"/tmp/models/out.x\": the disk is full."}));
}

// The Materials tab is shown first and already lists one line, so the later count proves the list
// took in the imported materials without the tab being chosen again.
TEST_F(ImportExportTest, TheMaterialListShowsTheImportedMaterialsAtOnce)
{
    document->m_Materials.Add(new cMaterial);
    auto* tabs = static_cast<CTabCtrl*>(frame->GetToolsPanel().GetDlgItem(IDC_TOOL_TABS));
    orbel::test::ChooseTab(tabs->GetSafeHwnd(), TabMaterials);
    orbel::test::RunUntilIdle();
    ASSERT_EQ(frame->GetCurrentTab(), TabMaterials);
    CWnd* list = frame->GetMaterialList().GetDlgItem(IDC_MATERIAL_LIST);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->SendMessage(LB_GETCOUNT), 1);

    PluginDouble* importer = AddTool(PLUGIN_IMPORT, "Microsoft X (*.x)|*.x|");
    // Two PR_NEW_MATERIAL requests add two materials, so 1 + 2 = 3 in both the document and the
    // list box.
    importer->Accept(PE_IMPORT, {{PR_NEW_OBJECT, PR_NEW_MATERIAL, PR_NEW_MATERIAL}});
    ReadsATriangle(importer);
    orbel::test::ScriptFileDialog("/tmp/models/two.x");
    Command(ID_FILE_IMPORT);

    EXPECT_EQ(document->m_Materials.GetSize(), 3);
    EXPECT_EQ(list->SendMessage(LB_GETCOUNT), 3);
}

TEST_F(ImportExportTest, TheChosenEntryPicksItsPluginWhateverNamesCameBefore)
{
    // The first two names have no filter entry at all, and "Broken|" has no pattern after its bar;
    // the expected filter below lists only First and Second.
    PluginDouble* unnamed = AddTool(PLUGIN_EXPORT, nullptr);
    PluginDouble* empty = AddTool(PLUGIN_EXPORT, "");
    PluginDouble* first = AddTool(PLUGIN_EXPORT, "First (*.a)|*.a|");
    PluginDouble* broken = AddTool(PLUGIN_EXPORT, "Broken|");
    PluginDouble* second = AddTool(PLUGIN_EXPORT, "Second (*.b)|*.b");
    for (PluginDouble* exporter : {unnamed, empty, first, broken, second})
        exporter->Accept(PE_EXPORT);

    // The second argument is the filter entry chosen in the dialog; entry 2 is "Second (*.b)",
    // although Second is the fifth plug-in added.
    orbel::test::ScriptFileDialog("/tmp/out.b", 2);
    Command(ID_FILE_EXPORT);
    // "Second (*.b)|*.b" gains a closing bar, so each entry ends in one, with the final extra bar
    // after all of them.
    EXPECT_EQ(LastDialog(), "Save: First (*.a)|*.a|Second (*.b)|*.b||");
    EXPECT_EQ(second->Events(), std::vector<int>{PE_EXPORT});
    for (PluginDouble* other : {unnamed, empty, first, broken})
        EXPECT_TRUE(other->Events().empty());

    // An entry past the filter runs nothing.
    orbel::test::ScriptFileDialog("/tmp/out.b", 7);
    // There are only two entries, so entry 7 matches no plug-in: Second's event count stays at one
    // and First still has none.
    Command(ID_FILE_EXPORT);
    EXPECT_EQ(second->Events().size(), 1u);
    EXPECT_TRUE(first->Events().empty());
}

TEST_F(ImportExportTest, CancelledDialogRunsNothingAndRedrawsNothing)
{
    PluginDouble* importer = AddTool(PLUGIN_IMPORT, "Microsoft X (*.x)|*.x|");
    importer->Accept(PE_IMPORT);
    // Pending messages are pumped first, so paints that are already queued belong to the baseline.
    orbel::test::RunUntilIdle();
    document->SetModifiedFlag(FALSE);
    const int paints = PaintsOfUpperLeft();

    // A cancelled dialog must call no plug-in, repaint nothing and leave the document unmodified.
    orbel::test::ScriptFileDialogCancel();
    Command(ID_FILE_IMPORT);
    orbel::test::RunUntilIdle();
    EXPECT_TRUE(importer->Events().empty());
    EXPECT_EQ(PaintsOfUpperLeft(), paints);
    EXPECT_FALSE(document->IsModified());

    // A refused event still redraws.
    importer->ClearCalls();
    // Accept is never called on this double, so it refuses PE_IMPORT; its filter entry is number
    // 2, after the first importer's.
    PluginDouble* refusing = AddTool(PLUGIN_IMPORT, "Other (*.o)|*.o|");
    orbel::test::ScriptFileDialog("/tmp/a.o", 2);
    Command(ID_FILE_IMPORT);
    orbel::test::RunUntilIdle();
    EXPECT_EQ(refusing->Events(), std::vector<int>{PE_IMPORT});
    // Even a refused import repaints the pane, so the count must rise above the baseline.
    EXPECT_GT(PaintsOfUpperLeft(), paints);
}

TEST_F(ImportExportTest, WithoutPluginsOfTheKindTheCommandsAreGreyAndShowNoDialog)
{
    CMenu* file = frame->GetMenu()->GetSubMenu(0);
    // WM_INITMENUPOPUP runs the update handlers of the File menu's items, which set the grey state
    // read below.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file->GetSafeHmenu()), 0);
    EXPECT_TRUE(file->GetMenuState(ID_FILE_IMPORT, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(file->GetMenuState(ID_FILE_EXPORT, MF_BYCOMMAND) & MF_GRAYED);
    // Called directly as well: no dialog appears (an unscripted one would fail the test).
    frame->OnImportExport(TRUE);
    frame->OnImportExport(FALSE);

    // One exporter, even one with a null name, is enough to enable Export, although it adds no
    // filter entry.
    AddTool(PLUGIN_EXPORT, nullptr);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file->GetSafeHmenu()), 0);
    EXPECT_FALSE(file->GetMenuState(ID_FILE_EXPORT, MF_BYCOMMAND) & MF_GRAYED);
    // Its only plug-in has no filter entry: still no dialog.
    frame->OnImportExport(FALSE);
}

}  // namespace
