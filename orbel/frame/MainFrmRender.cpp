/*
 * Runs the Render and Options commands as modal dialogs around the active view and the device's
 * scene light. Render writes an image of the active view and reports a failure once the dialog is
 * gone; Options edits the diffuse colour of light 0. Both rebuild their dialog on each use and
 * redraw every view afterwards, whether or not the user confirmed.
 */
#include "orbel/frame/MainFrm.h"
#include "orbel/panels/DialogRender.h"
#include "orbel/panels/OptionsDialog.h"
#include "orbel/views/MyOrbelView.h"

#include <model/ColourScale.h>
#include <model/MyOrbelDoc.h>
#include <model/WorkFolders.h>

#include <win32/Paths.h>

#include <memory>

namespace {

// Index of the light passed to both GetLight and SetLight.
constexpr DWORD kSceneLight = 0;

void RedrawAllViews(CMyOrbelDoc* document)
{
    if (document != nullptr)
        document->RedrawViews();
}

}  // namespace

void CMainFrame::OnRender()
{
    // A name typed without a folder lands in "Images" (the user's own where
    // the program's cannot be written).
    ::SetCurrentDirectoryA(m_ProgramDir);
    ::SetCurrentDirectoryA(RenderFolderOf(m_ProgramDir));

    // A new dialog each time: every use starts from an empty name and 800 x 600.
    auto dialog = std::make_unique<cDialogRender>();
    // Stays false when the dialog is cancelled, so a cancel shows no message.
    bool failed = false;
    CString fileName;
    CString why;
    if (dialog->DoModal() == IDOK) {
        fileName = dialog->m_FileName;
        auto* view = dynamic_cast<CMyOrbelView*>(GetActiveView());
        // The reason is set before the test so the message can say why nothing was written.
        if (view == nullptr) why = "no view is active";
        failed = view == nullptr || !view->RenderToFile(fileName, dialog->m_Width, dialog->m_Height, &why);
    }
    // The dialog is destroyed before the views are redrawn and before any message box appears.
    dialog.reset();
    RedrawAllViews(GetSceneDocument());
    if (failed) {
        // The typed name is shown converted to the platform's own path form.
        const CString shown = orbel::ToNativePath(fileName.GetString()).c_str();
        MessageBox("The image \"" + shown + "\" could not be written: " + why + ".", "Render",
                   MB_ICONEXCLAMATION | MB_OK);
    }
    ::SetCurrentDirectoryA(m_ProgramDir);
}

void CMainFrame::OnOptions()
{
    // Without a device there is no light to read or write, so nothing is shown.
    if (m_pDevice == nullptr)
        return;
    D3DLIGHT8 light{};
    // The whole light is read so that only the diffuse red, green and blue change when it is
    // written back.
    m_pDevice->GetLight(kSceneLight, &light);

    auto dialog = std::make_unique<cOptionsDialog>();
    dialog->m_Red = UnitToByte(light.Diffuse.r);
    dialog->m_Green = UnitToByte(light.Diffuse.g);
    dialog->m_Blue = UnitToByte(light.Diffuse.b);
    // A cancel leaves the light untouched, but the views are still redrawn below.
    if (dialog->DoModal() == IDOK) {
        light.Diffuse.r = ByteToUnit(dialog->m_Red);
        light.Diffuse.g = ByteToUnit(dialog->m_Green);
        light.Diffuse.b = ByteToUnit(dialog->m_Blue);
        m_pDevice->SetLight(kSceneLight, &light);
    }
    dialog.reset();
    RedrawAllViews(GetSceneDocument());
}
