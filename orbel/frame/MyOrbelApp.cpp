/*
 * Starts the program and handles the application-level commands. InitInstance registers resources,
 * installs the single document template, finds the program folder from the module name and creates
 * the snapshot folder, lets the shell command open or create the scene, shows the window, and only
 * then gives the scene document the program folder and the snapshot folder. New and Open both tell
 * the main frame that the scene was replaced, so the frame can drop a tool that still holds an
 * object of the old scene.
 */
#include "orbel/frame/MyOrbelApp.h"

#include "orbel/frame/AboutDlg.h"
#include "orbel/frame/MainFrm.h"
#include "orbel/resources/ProgramResources.h"
#include "orbel/resources/Resource.h"
#include "orbel/views/MyOrbelView.h"

#include <model/MyOrbelDoc.h>

#include <vector>

BEGIN_MESSAGE_MAP(CMyOrbelApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, OnNewScene)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CMyOrbelApp::CMyOrbelApp() = default;

// Keeps everything up to and including the last backslash: "C:\Orbel\orbel.exe" gives "C:\Orbel\".
// A null path or one with no backslash gives an empty string.
CString ProgramDirectoryOf(LPCSTR modulePath)
{
    CString path = modulePath != nullptr ? modulePath : "";
    const int lastSeparator = path.ReverseFind('\\');
    return lastSeparator < 0 ? CString() : path.Left(lastSeparator + 1);
}

CString CMyOrbelApp::LocateProgramDirectory() const
{
    // Linux paths may be much longer than the 259 characters a Windows
    // module name had; a cut name would put the program folder elsewhere.
    std::vector<char> name(4096, '\0');
    const DWORD length = ::GetModuleFileNameA(nullptr, name.data(), static_cast<DWORD>(name.size()));
    // Zero means the call failed; a length equal to the buffer size means the name was cut. Both
    // give an empty folder.
    if (length == 0 || length >= name.size())
        return CString();
    return ProgramDirectoryOf(name.data());
}

BOOL CMyOrbelApp::InitInstance()
{
    CWinApp::InitInstance();
    RegisterProgramResources();

    SetRegistryKey("Local AppWizard-Generated Applications");
    // Keeps up to four recently used files.
    LoadStdProfileSettings(4);

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CMyOrbelDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CMyOrbelView)));
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);

    m_ProgramDir = LocateProgramDirectory();
    m_pSnapshotFolder = std::make_unique<cSnapshotFolder>(m_ProgramDir);

    // A scene named on the command line is opened here, before the document
    // knows the program folder.
    if (!ProcessShellCommand(commandLine))
        return FALSE;

    // Files dropped on the main window are accepted from here on.
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->DragAcceptFiles();

    // The single template's one document, if any, gets the program folder and the snapshot folder;
    // without a template or document nothing is set.
    POSITION templates = GetFirstDocTemplatePosition();
    CDocTemplate* documentTemplate = templates != nullptr ? GetNextDocTemplate(templates) : nullptr;
    if (documentTemplate != nullptr) {
        POSITION documents = documentTemplate->GetFirstDocPosition();
        if (documents != nullptr) {
            if (auto* document = dynamic_cast<CMyOrbelDoc*>(documentTemplate->GetNextDoc(documents))) {
                document->m_ProgramDir = m_ProgramDir;
                document->SetSnapshotFolder(m_pSnapshotFolder.get());
            }
        }
    }
    return TRUE;
}

namespace {

void TellFrameSceneReplaced(CWnd* mainWindow)
{
    if (auto* frame = dynamic_cast<CMainFrame*>(mainWindow))
        frame->OnSceneReplaced();
}

}  // namespace

void CMyOrbelApp::OnNewScene()
{
    CWinApp::OnFileNew();
    // Sent after the new scene exists, so the frame checks its tool against the new document.
    TellFrameSceneReplaced(m_pMainWnd);
}

CDocument* CMyOrbelApp::OpenDocumentFile(LPCTSTR fileName)
{
    // Also a failed open may have started a fresh scene.
    CDocument* document = CWinApp::OpenDocumentFile(fileName);
    // Sent whether the open succeeded or not, and before the result is returned.
    TellFrameSceneReplaced(m_pMainWnd);
    return document;
}

void CMyOrbelApp::OnAppAbout()
{
    CAboutDlg about;
    // The about box shows the text stored in m_Direct3DMode.
    about.m_Text = m_Direct3DMode;
    about.DoModal();
}
