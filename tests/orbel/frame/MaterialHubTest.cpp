// The "Materials" tab driven as a user drives it: the material list's
// buttons and lines, the material panel's edits, and the codes they post,
// handled by the frame after pumping.
#include "FrameFixture.h"

#include "orbel/resources/Resource.h"
#include "support/ImageSamples.h"

#include <testsupport/ControlInput.h>
#include <testsupport/ControlLooks.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using FaceRun = std::pair<int, int>;  // material, first face

// Drives the Materials tab through its real controls and through WM_USER codes posted to the
// frame, pumping after each action so that the frame has handled it before anything is checked.
class MaterialHubTest : public FrameTest {
protected:
    // The material is only appended to the document's array; the tests add materials before
    // choosing the tab, and choosing the tab lists them.
    cMaterial* AddMaterial(const char* name)
    {
        auto* material = new cMaterial;
        material->SetName(name);
        document->m_Materials.Add(material);
        return material;
    }

    void ChooseMaterialsTab()
    {
        // ChooseTab acts on the tab control's window; pumping lets the frame handle the resulting
        // notifications and fill the list.
        orbel::test::ChooseTab(frame->GetToolsPanel().GetDlgItem(IDC_TOOL_TABS)->GetSafeHwnd(), TabMaterials);
        orbel::test::RunUntilIdle();
    }

    HWND ListControl(int id) const { return ::GetDlgItem(frame->GetMaterialList().GetSafeHwnd(), id); }
    // While the panel is closed it has no window, so a lookup through it finds no control.
    HWND PanelControl(int id) const { return ::GetDlgItem(frame->GetMaterialPanel().GetSafeHwnd(), id); }
    void Click(int listButton)
    {
        orbel::test::ClickButton(ListControl(listButton));
        orbel::test::RunUntilIdle();
    }
    void ChooseLine(int line)
    {
        orbel::test::ChooseListLine(ListControl(IDC_MATERIAL_LIST), line);
        orbel::test::RunUntilIdle();
    }
    // The code is queued rather than sent, and RunUntilIdle lets the frame handle it before the
    // test goes on.
    void Post(WPARAM code, LPARAM value)
    {
        frame->PostMessage(WM_USER, code, value);
        orbel::test::RunUntilIdle();
    }

    // Reads the list box line by line; if the list control is missing, the result is empty.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        auto* list = static_cast<CListBox*>(frame->GetMaterialList().GetDlgItem(IDC_MATERIAL_LIST));
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            lines.emplace_back(static_cast<LPCSTR>(text));
        }
        return lines;
    }
    // -1 means no line is selected.
    int SelectedLine() { return frame->GetMaterialList().GetCurSel(); }
    // The panel counts as open for as long as its window exists.
    bool PanelOpen() const { return frame->GetMaterialPanel().GetSafeHwnd() != nullptr; }
    std::string PanelName() const
    {
        CString text;
        frame->GetMaterialPanel().GetDlgItemText(IDC_MATERIAL_NAME, text);
        return static_cast<LPCSTR>(text);
    }

    // Flattens the object's material runs into (material, first face) pairs, in list order; a
    // material of -1 means none.
    static std::vector<FaceRun> RunsOf(const cObjekt3D& object)
    {
        std::vector<FaceRun> runs;
        for (POSITION pos = object.m_Runs.GetHeadPosition(); pos != nullptr;) {
            const MaterialRun& run = object.m_Runs.GetNext(pos);
            runs.emplace_back(run.material, run.firstFace);
        }
        return runs;
    }
};

TEST_F(MaterialHubTest, TheTabListsTheMaterialsWithoutSelectionAndAddOpensTheNewOne)
{
    AddMaterial("Brass");
    // Duplicate names give two separate lines.
    AddMaterial("Brass");
    ChooseMaterialsTab();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Brass", "Brass"}));
    EXPECT_EQ(SelectedLine(), -1);
    EXPECT_FALSE(PanelOpen());
    // Cleared so that the check below shows that adding and showing the new material leave the
    // document unmodified.
    document->SetModifiedFlag(FALSE);

    Click(IDC_ADD_MATERIAL);
    ASSERT_EQ(document->m_Materials.GetSize(), 3);
    // The new material is appended under its default name, and its line, 2, is selected and shown
    // in the panel.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Brass", "Brass", "UnNamed Material"}));
    EXPECT_EQ(SelectedLine(), 2);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(PanelName(), "UnNamed Material");
    EXPECT_FALSE(document->IsModified()) << "adding and showing change nothing the user made";

    // The panel area below the tabs takes the panel's size.
    CRect panel;
    // The panel's window rectangle is compared with the client rectangle of the area below the
    // tabs.
    frame->GetMaterialPanel().GetWindowRect(&panel);
    CRect area;
    frame->GetToolsPanel().GetDlgItem(IDC_PLUGIN_AREA)->GetClientRect(&area);
    EXPECT_EQ(area.Width(), panel.Width());
    EXPECT_EQ(area.Height(), panel.Height());
}

TEST_F(MaterialHubTest, ShowingAMaterialLeavesItAsItWas)
{
    AddMaterial("Plain");
    cMaterial* fine = AddMaterial("Fine");
    // The later checks compare exact floats, so any value written back when the panel opens would
    // show as a change.
    fine->m_pMaterial->Ambient.a = 0.335f;
    fine->m_pMaterial->Power = 12.9f;
    ChooseMaterialsTab();
    document->SetModifiedFlag(FALSE);

    ChooseLine(1);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(PanelName(), "Fine");
    EXPECT_EQ(fine->m_pMaterial->Ambient.a, 0.335f);
    EXPECT_EQ(fine->m_pMaterial->Power, 12.9f);
    EXPECT_FALSE(document->IsModified());

    ChooseLine(0);
    EXPECT_EQ(PanelName(), "Plain");
}

TEST_F(MaterialHubTest, PanelEditsApplyToTheSelectedMaterialAndRenameItsLine)
{
    AddMaterial("First");
    cMaterial* second = AddMaterial("Second");
    ChooseMaterialsTab();
    ChooseLine(1);
    document->SetModifiedFlag(FALSE);

    orbel::test::TypeIntoEdit(PanelControl(IDC_MATERIAL_NAME), "Red Shiny");
    orbel::test::TypeIntoEdit(PanelControl(IDC_MATERIAL_POWER), "80");
    // The colour dialog is scripted before the click on the swatch opens it; RGB(255, 0, 0) is
    // expected as diffuse r = 1.0 and g = 0.0.
    orbel::test::ScriptColorDialog(RGB(255, 0, 0));
    orbel::test::Click(PanelControl(IDC_DIFFUSE_SWATCH), orbel::test::Button::Left, {4, 4});
    orbel::test::RunUntilIdle();

    EXPECT_EQ(second->GetName(), "Red Shiny");
    EXPECT_EQ(second->m_pMaterial->Power, 80.0f);
    EXPECT_EQ(second->m_pMaterial->Diffuse.r, 1.0f);
    EXPECT_EQ(second->m_pMaterial->Diffuse.g, 0.0f);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"First", "Red Shiny"}));
    EXPECT_EQ(SelectedLine(), 1);
    // Unlike showing a material, editing it marks the document modified.
    EXPECT_TRUE(document->IsModified());
}

TEST_F(MaterialHubTest, ARefusedNumberGivesOneMessageAndSelectsOnlyTheRefusedField)
{
    cMaterial* material = AddMaterial("Glass");
    ChooseMaterialsTab();
    ChooseLine(0);
    HWND diffuse = PanelControl(IDC_DIFFUSE_ALPHA);
    HWND power = PanelControl(IDC_MATERIAL_POWER);
    // Pre-filled with 99, so a failed EM_GETSEL cannot pass as a real selection.
    auto selection = [](HWND edit) {
        DWORD start = 99, end = 99;
        ::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::pair<DWORD, DWORD>(start, end);
    };
    // The expected text gives the accepted range, which "500" is outside.
    const std::vector<std::string> oneRefusal{"Please enter an integer between 0 and 100."};

    // Typed faster than the frame applies: three changes wait for it.
    orbel::test::Focus(diffuse);
    // All three typings queue their changes before any pumping, yet only one message box is
    // expected for all of them.
    for (const char* typed : {"5", "50", "500"})
        orbel::test::TypeIntoEdit(diffuse, typed);
    orbel::test::ScriptMessageBox(IDOK);
    orbel::test::RunUntilIdle();
    EXPECT_EQ(orbel::test::MessageBoxTexts(), oneRefusal);
    EXPECT_EQ(::GetFocus(), diffuse);
    // The refusal gives the focus back to the field and selects its whole text: "500" runs from 0
    // to 3.
    EXPECT_EQ(selection(diffuse), (std::pair<DWORD, DWORD>(0, 3)));
    // The refused value leaves the diffuse alpha at 1.0.
    EXPECT_EQ(material->m_pMaterial->Diffuse.a, 1.0f);

    // Refused again from another field, whose selection the refusal hides.
    orbel::test::Focus(power);
    ::SendMessage(power, EM_SETSEL, 0, -1);
    // Clears the recorded modals, so MessageBoxTexts holds only the second refusal.
    orbel::modal::Reset();
    orbel::test::ScriptMessageBox(IDOK);
    // The spin is clicked while the power edit has the focus; the expected result is the same
    // single refusal with the focus back on the diffuse field.
    orbel::test::ClickUpDown(PanelControl(IDC_SPECULAR_ALPHA_SPIN), false);
    orbel::test::RunUntilIdle();
    EXPECT_EQ(orbel::test::MessageBoxTexts(), oneRefusal);
    EXPECT_EQ(::GetFocus(), diffuse);
    EXPECT_TRUE(orbel::test::ShowsSelection(diffuse));
    EXPECT_FALSE(orbel::test::ShowsSelection(power));
    // EM_SETSEL 0, -1 selected all of power's text, which is two characters here; the refusal only
    // hides that range and does not clear it.
    EXPECT_EQ(selection(power), (std::pair<DWORD, DWORD>(0, 2))) << "kept for when it has the focus again";
}

TEST_F(MaterialHubTest, RemovingRenumbersTheRunsAndShowsTheMaterialAbove)
{
    AddMaterial("A");
    AddMaterial("B");
    AddMaterial("C");
    cObjekt3D* strip = AddStrip(3);
    strip->SetFaceMaterial(0, 0);
    strip->SetFaceMaterial(1, 1);
    strip->SetFaceMaterial(2, 2);
    const std::vector<FaceRun> before = RunsOf(*strip);
    ASSERT_EQ(before, (std::vector<FaceRun>{{0, 0}, {1, 1}, {2, 2}}));
    ChooseMaterialsTab();

    ChooseLine(1);
    Click(IDC_REMOVE_MATERIAL);
    ASSERT_EQ(document->m_Materials.GetSize(), 2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "C"}));
    // Removing material 1 maps its run to -1, shifts the run of material 2 down to 1 and leaves
    // the run of material 0 unchanged.
    EXPECT_EQ(RunsOf(*strip), (std::vector<FaceRun>{{0, 0}, {-1, 1}, {1, 2}}));
    EXPECT_EQ(SelectedLine(), 0);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(PanelName(), "A");

    Click(IDC_REMOVE_MATERIAL);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(document->m_Materials[0]->GetName(), "C");
    EXPECT_EQ(SelectedLine(), -1);
    EXPECT_FALSE(PanelOpen()) << "removing line 0 leaves nothing to show";
}

TEST_F(MaterialHubTest, AssignGivesTheSelectionTheMaterialAsOneUndoStep)
{
    AddMaterial("A");
    AddMaterial("B");
    cObjekt3D* strip = AddStrip(2);
    Select({strip});
    ChooseMaterialsTab();

    Click(IDC_ASSIGN_MATERIAL);
    // A new strip starts as one run with no material from face 0, and an Assign with no selected
    // line leaves it that way.
    EXPECT_EQ(RunsOf(*strip), (std::vector<FaceRun>{{-1, 0}})) << "no line selected: nothing to assign";
    ChooseLine(1);
    Click(IDC_ASSIGN_MATERIAL);
    // Both faces now form a single run of material 1.
    EXPECT_EQ(RunsOf(*strip), (std::vector<FaceRun>{{1, 0}}));
    EXPECT_EQ(document->m_pUndoManager->GetUndoText(), "&Undo Assign Material \tCtrl+Z");
    EXPECT_TRUE(document->IsModified());
}

TEST_F(MaterialHubTest, IndicesOutsideTheMaterialArrayAreIgnored)
{
    AddMaterial("Only");
    cObjekt3D* strip = AddStrip(2);
    strip->SetFaceMaterial(-1, 0);
    Select({strip});
    ChooseMaterialsTab();
    const CString undoText = document->m_pUndoManager->GetUndoText();

    // With one material, every one of these indices is out of range for each of the three codes.
    for (LPARAM index : {LPARAM{1}, LPARAM{-2}, LPARAM{1000000}}) {
        Post(FM_SHOW_MATERIAL, index);
        Post(FM_REMOVE_MATERIAL, index);
        Post(FM_ASSIGN_MATERIAL, index);
    }
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(document->m_Materials.GetSize(), 1);
    // The strip still has material 0 from face 0 after every post.
    EXPECT_EQ(RunsOf(*strip), (std::vector<FaceRun>{{0, 0}}));
    // Because no assignment was made, no undo step was added.
    EXPECT_EQ(document->m_pUndoManager->GetUndoText(), undoText) << "no step for an assignment not made";

    // -1 is "no material": the object's colour again.
    Post(FM_ASSIGN_MATERIAL, -1);
    // -1 is accepted as an assignment, unlike the other out-of-range values.
    EXPECT_EQ(RunsOf(*strip), (std::vector<FaceRun>{{-1, 0}}));

    // A list out of step with the array (a line with no material behind it)
    // neither applies nor draws.
    ChooseLine(0);
    // AddMaterialName adds a list line with no material behind it, so the list has two lines while
    // the array has one, and "Ghost" is selected.
    frame->GetMaterialList().SetCurSel(frame->GetMaterialList().AddMaterialName("Ghost"));
    Post(FM_APPLY_MATERIAL, 0);
    Post(FM_DRAW_MATERIAL, 0);
    // Neither code touched material 0, whose name is unchanged.
    EXPECT_EQ(document->m_Materials[0]->GetName(), "Only");
}

TEST_F(MaterialHubTest, ATextureChosenInThePanelLoadsAndNoneReleasesIt)
{
    cMaterial* material = AddMaterial("Textured");
    ChooseMaterialsTab();
    ChooseLine(0);
    const std::filesystem::path image = program.folder.Root() / "halves.jpg";
    // Writes a picture into the program's folder for the scripted dialog to return.
    orbel::test::WriteHalvesJpeg(image);

    orbel::test::ScriptFileDialog(image.string());
    orbel::test::ClickButton(PanelControl(IDC_TEXTURE_BROWSE));
    orbel::test::RunUntilIdle();
    EXPECT_NE(material->m_pTexture, nullptr);
    EXPECT_EQ(material->GetTextureName(), "halves.jpg");
    CString shown;
    frame->GetMaterialPanel().GetDlgItemText(IDC_TEXTURE_BROWSE, shown);
    // The browse button's caption shows the texture's file name; after None it goes back to "...".
    EXPECT_EQ(shown, "halves.jpg");

    orbel::test::ClickButton(PanelControl(IDC_TEXTURE_NONE));
    orbel::test::RunUntilIdle();
    EXPECT_EQ(material->m_pTexture, nullptr);
    EXPECT_EQ(material->GetTexturePath(), "");
    frame->GetMaterialPanel().GetDlgItemText(IDC_TEXTURE_BROWSE, shown);
    EXPECT_EQ(shown, "...");
}

TEST_F(MaterialHubTest, AChosenTextureThatCannotLoadIsReportedAndTheMaterialKeepsItsOwn)
{
    cMaterial* material = AddMaterial("Textured");
    ChooseMaterialsTab();
    ChooseLine(0);
    const std::filesystem::path image = program.folder.Root() / "halves.jpg";
    orbel::test::WriteHalvesJpeg(image);
    orbel::test::ScriptFileDialog(image.string());
    orbel::test::ClickButton(PanelControl(IDC_TEXTURE_BROWSE));
    orbel::test::RunUntilIdle();
    // Kept so the test can check that the failed load leaves this same texture in place.
    IDirect3DTexture8* const texture = material->m_pTexture;
    ASSERT_NE(texture, nullptr);

    const std::filesystem::path notes = program.folder.Root() / "notes.tga";
    // A .tga name with text content; the expected message says it is not an image file.
    std::ofstream(notes) << "not a picture at all\n";
    orbel::test::ScriptFileDialog(notes.string());
    orbel::test::ScriptMessageBox(IDOK);
    orbel::test::ClickButton(PanelControl(IDC_TEXTURE_BROWSE));
    orbel::test::RunUntilIdle();

    EXPECT_EQ(orbel::test::MessageBoxTexts(),
              (std::vector<std::string>{"The texture \"" + notes.string() + "\" cannot be used: not an image file."}));
    EXPECT_EQ(material->m_pTexture, texture);
    EXPECT_EQ(material->GetTextureName(), "halves.jpg");
    CString shown;
    frame->GetMaterialPanel().GetDlgItemText(IDC_TEXTURE_BROWSE, shown);
    EXPECT_EQ(shown, "halves.jpg");
}

TEST_F(MaterialHubTest, ANewOrOpenedSceneRebuildsTheListWithoutSelectionAndClosesThePanel)
{
    AddMaterial("Saved One");
    AddMaterial("Saved Two");
    const std::string scene = (program.folder.Root() / "two.f3D").string();
    // The scripted dialog gives the save its path; the saved scene holds only the two materials
    // added so far.
    orbel::test::ScriptFileDialog(scene);
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    // Added after the save, so the file does not hold it.
    AddMaterial("Unsaved");
    ChooseMaterialsTab();
    ChooseLine(2);
    ASSERT_TRUE(PanelOpen());

    // The prompt about the unsaved changes is answered No, so the new scene discards them.
    orbel::test::ScriptSavePrompt(IDNO);
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    orbel::test::RunUntilIdle();
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(PanelOpen());

    AddMaterial("Scratch");
    orbel::test::ScriptFileDialog(scene);
    // One script answers the open dialog and the other answers the prompt about "Scratch".
    orbel::test::ScriptSavePrompt(IDNO);
    frame->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    orbel::test::RunUntilIdle();
    // The list shows exactly the saved materials, with no line selected.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Saved One", "Saved Two"}));
    EXPECT_EQ(SelectedLine(), -1);
    // Line k is material k again: a rename reaches the material it shows.
    ChooseLine(1);
    orbel::test::TypeIntoEdit(PanelControl(IDC_MATERIAL_NAME), "Renamed");
    orbel::test::RunUntilIdle();
    EXPECT_EQ(document->m_Materials[1]->GetName(), "Renamed");
}

TEST_F(MaterialHubTest, UndoAndRedoRebuildTheListFromTheRestoredScene)
{
    AddMaterial("Kept");
    Select({AddStrip(1)});
    ChooseMaterialsTab();
    ChooseLine(0);
    // Assign makes the undo step, and its snapshot holds the one material that exists at that
    // point.
    Click(IDC_ASSIGN_MATERIAL);
    // Materials added after the step are not in its snapshot.
    Click(IDC_ADD_MATERIAL);
    ASSERT_EQ(Lines(), (std::vector<std::string>{"Kept", "UnNamed Material"}));
    ASSERT_TRUE(PanelOpen());

    // Undo restores the one-material snapshot, and the list is rebuilt with no selection and the
    // panel closed.
    frame->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    orbel::test::RunUntilIdle();
    EXPECT_EQ(document->m_Materials.GetSize(), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(SelectedLine(), -1);
    EXPECT_FALSE(PanelOpen());

    // Redo brings back the added material, and the panel stays closed.
    frame->SendMessage(WM_COMMAND, ID_EDIT_REDO);
    orbel::test::RunUntilIdle();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Kept", "UnNamed Material"}));
    EXPECT_FALSE(PanelOpen());
}

TEST_F(MaterialHubTest, ANewSceneShowsItsEmptySelectionInTheObjectPanel)
{
    cObjekt3D* strip = AddStrip(1, "Old Strip");
    Select({strip});
    // Tells the frame about the selection, so the object panel shows the strip's name.
    frame->NotifySelectionChanged();
    ASSERT_EQ(frame->GetObjectPanel().GetObjectName(), "Old Strip");

    orbel::test::ScriptSavePrompt(IDNO);
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    orbel::test::RunUntilIdle();
    EXPECT_EQ(frame->GetObjectPanel().GetObjectName(), "None Selected");
    // For the empty selection the panel's red value is expected at 150.
    EXPECT_EQ(frame->GetObjectPanel().m_Red, 150.0f);
}

}  // namespace
