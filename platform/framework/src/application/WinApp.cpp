// The application object: start-up, the message loop, the command line,
// the profile with its recent-file list and the file commands.
#include "Profile.h"
#include "windows/WindowState.h"

#include <framework/CommonDialogs.h>
#include <framework/DocTemplate.h>
#include <framework/Document.h>
#include <framework/Exceptions.h>
#include <framework/FrameWnd.h>
#include <framework/Menu.h>
#include <framework/MessageBox.h>
#include <framework/CmdUI.h>
#include <framework/Resources.h>
#include <framework/WinApp.h>
#include <win32/Paths.h>
#include <win32/UserFolders.h>

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

// Set by the CWinApp constructor and cleared by its destructor; AfxGetApp and the recent-file hook
// read it.
CWinApp* g_app = nullptr;
// Filled by AfxWinMain once Qt has removed its own options, or by SetProgramArguments in tests.
std::vector<std::string> g_arguments;  // program arguments after the program name

// Strings the application object keeps for its LPCTSTR members.
char* Copy(const char* s) {
    if (s == nullptr)
        return nullptr;
    // Uses malloc so that Replace and the destructor can release the copy with free; a null input
    // gives a null result.
    char* c = static_cast<char*>(std::malloc(std::strlen(s) + 1));
    std::strcpy(c, s);
    return c;
}

// The old string is freed before the copy is made, so value must never point at member's own
// string.
void Replace(LPCTSTR& member, const char* value) {
    std::free(const_cast<char*>(member));
    member = Copy(value);
}

// Comparison ignores case, so "/Home/A.txt" and "/home/a.txt" count as one recent file or one open
// document.
bool SamePath(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// "/x" counts as a flag only for the words the framework knows; anything
// else starting with '/' is an absolute path on this system.
bool IsSlashFlag(const std::string& arg) {
    static const char* const flags[] = {"dde", "p", "pt", "embedding", "automation", "unregister", "unregserver",
                                        "register", "regserver"};
    // The leading '/' is dropped and the word lowercased, so "/P" matches "p" while "/home/x"
    // matches nothing and stays a path.
    std::string word = arg.substr(1);
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* f : flags)
        if (word == f)
            return true;
    return false;
}

// The profile entry that holds the recent file list's name at `index`; the
// entries count from 1 ("File1", ...).
CString RecentFileEntry(const CString& format, int index) {
    CString entry;
    // Entries count from 1: with the format "File%d", index 0 gives "File1".
    entry.Format(format, index + 1);
    return entry;
}

} // namespace

CWinApp* AfxGetApp() { return g_app; }

// Returns an empty string before any application object exists.
LPCTSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : ""; }

// ---- command line ----
CCommandLineInfo::CCommandLineInfo() = default;
CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL) {
    // Flags arrive without their '-' or '/'. An unknown flag is dropped without an error, and the
    // third argument is unused.
    if (bFlag) {
        std::string flag = pszParam;
        for (char& c : flag)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (flag == "dde")
            m_nShellCommand = FileDDE;
        else if (flag == "p")
            m_nShellCommand = FilePrint;
        else if (flag == "pt")
            m_nShellCommand = FilePrintTo;
        else if (flag == "embedding")
            m_bRunEmbedded = TRUE;
        else if (flag == "automation")
            m_bRunAutomated = TRUE;
        else if (flag == "unregister" || flag == "unregserver")
            m_nShellCommand = AppUnregister;
        else if (flag == "register" || flag == "regserver")
            m_nShellCommand = AppRegister;
        return;
    }
    // Only the first non-flag argument is taken; later ones are ignored. A relative path is made
    // absolute and normalised, or kept exactly as given if absolute() fails.
    if (m_strFileName.IsEmpty()) {
        std::error_code error;
        const std::filesystem::path full = std::filesystem::absolute(orbel::ToNativePath(pszParam), error);
        m_strFileName = orbel::ToProgramPath(error ? std::string(pszParam) : full.lexically_normal().string()).c_str();
        // A file name turns the default FileNew into FileOpen, but it leaves a print or register
        // command from an earlier flag in place.
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    }
}

// ---- recent files ----
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nSize(nSize > 0 ? nSize : 1), m_arrNames(new CString[static_cast<std::size_t>(m_nSize)]),
      m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nStart(nStart) {}

CRecentFileList::~CRecentFileList() { delete[] m_arrNames; }

int CRecentFileList::GetSize() const { return m_nSize; }

CString& CRecentFileList::operator[](int nIndex) { return m_arrNames[nIndex]; }

// Moves the path to the front. A match at slot i shifts slots 0..i-1 down by one; with no match,
// found is the last slot, so the oldest entry drops out. For example, [A,B,C,D] plus C gives
// [C,A,B,D], and plus E gives [E,A,B,C].
void CRecentFileList::Add(LPCTSTR lpszPathName) {
    if (lpszPathName == nullptr || *lpszPathName == '\0')
        return;
    const CString path(lpszPathName);
    int found = m_nSize - 1;
    for (int i = 0; i < m_nSize; ++i)
        if (SamePath(m_arrNames[i], path)) {
            found = i;
            break;
        }
    for (int i = found; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    // Later entries move up one place, and the freed last slot is emptied so the list stays packed
    // from the front.
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::ReadList() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    // The profile keeps the system's own form; entries written in the
    // program's form by earlier versions read back unchanged.
    for (int i = 0; i < m_nSize; ++i) {
        const CString stored = app->GetProfileString(m_strSectionName, RecentFileEntry(m_strEntryFormat, i), "");
        // Empty entries stay empty rather than being converted, so unused slots keep reading as
        // empty.
        m_arrNames[i] = stored.IsEmpty() ? stored : CString(orbel::ToProgramPath(stored.GetString()).c_str());
    }
}

void CRecentFileList::WriteList() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    // An empty slot is written as null, which removes its profile entry, so a list that has shrunk
    // leaves no stale entries behind. The converted path temporary lives until the call ends, so
    // its c_str stays valid.
    for (int i = 0; i < m_nSize; ++i)
        app->WriteProfileString(m_strSectionName, RecentFileEntry(m_strEntryFormat, i),
                                m_arrNames[i].IsEmpty() ? nullptr
                                                        : orbel::ToNativePath(m_arrNames[i].GetString()).c_str());
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
    CMenu* menu = pCmdUI->m_pMenu;
    // With no recent files, the single placeholder item is relabelled and disabled, and the menu
    // is otherwise left alone.
    if (m_arrNames[0].IsEmpty()) {
        pCmdUI->SetText("Recent File");
        pCmdUI->Enable(FALSE);
        return;
    }
    if (menu == nullptr)
        return;
    // First removes every item using the list's command ids, so repeated updates do not pile up
    // duplicates.
    for (int i = 0; i < m_nSize; ++i)
        menu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
    int count = 0;
    for (int i = 0; i < m_nSize && !m_arrNames[i].IsEmpty(); ++i) {
        // "&1 name": the file name is enough to tell them apart here.
        CString name = m_arrNames[i];
        // Only the text after the last backslash is shown; a path without a backslash is shown
        // whole.
        int cut = name.ReverseFind('\\');
        if (cut >= 0)
            name = name.Mid(cut + 1);
        // Each '&' is doubled so that characters in file names do not become menu mnemonics.
        name.Replace("&", "&&");
        CString text;
        text.Format("&%d %s", i + 1, name.GetString());
        menu->InsertMenu(pCmdUI->m_nIndex + static_cast<UINT>(count), MF_BYPOSITION | MF_STRING,
                         pCmdUI->m_nID + static_cast<UINT>(i), text);
        ++count;
    }
    // Moves the caller's position to the last inserted item and refreshes the item count, because
    // the menu has grown. m_bEnableChanged tells the caller the item has already been handled.
    pCmdUI->m_nIndex += static_cast<UINT>(count - 1);
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

// ---- the application ----
CWinApp::CWinApp(LPCTSTR lpszAppName) {
    // Each construction makes this the one global application, replacing any earlier one in g_app.
    // The hook looks the application up at call time, so it never holds a stale object.
    m_pszAppName = Copy(lpszAppName);
    g_app = this;
    orbel::InstallMessageBoxFailureReporter();
    orbel::SetRecentFileHook([](LPCTSTR path) {
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(path);
    });
}

// The application owns the templates, the recent list and the malloc'd strings, and releases them
// all here.
CWinApp::~CWinApp() {
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != nullptr)
        delete static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    m_templateList.RemoveAll();
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    Replace(m_pszAppName, nullptr);
    Replace(m_pszExeName, nullptr);
    Replace(m_pszRegistryKey, nullptr);
    Replace(m_pszProfileName, nullptr);
    std::free(m_lpCmdLine);
    m_lpCmdLine = nullptr;
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
    // Without a main window the message loop is skipped, but ExitInstance still runs, so the
    // recent list is still saved.
    if (m_pMainWnd == nullptr)
        return ExitInstance();
    orbel::window::RunMessageLoop();
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
    // Returns the exit code kept in the window state, which is set to 1 when a command-line open
    // fails.
    return orbel::window::GetState().exitCode;
}

BOOL CWinApp::OnIdle(LONG) {
    // Refreshes the command UI of every top-level frame on each idle pass; returning FALSE asks
    // for no further idle calls.
    for (HWND h : orbel::window::TopLevelWindows()) {
        CWnd* w = CWnd::FromHandlePermanent(h);
        if (w != nullptr && w->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            static_cast<CFrameWnd*>(w)->OnIdleUpdateCmdUI();
    }
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    // From the window up to its top-level parent, then the main window.
    HWND main = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    bool mainSeen = false;
    for (HWND h = pMsg->hwnd; h != nullptr; h = ::GetParent(h)) {
        if (CWnd* w = CWnd::FromHandlePermanent(h); w && w->PreTranslateMessage(pMsg))
            return TRUE;
        if (h == main) {
            mainSeen = true;
            break;
        }
    }
    if (!mainSeen && m_pMainWnd != nullptr && ::IsWindow(main))
        return m_pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg) {
    // A user exception has been reported where it was raised.
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError(MB_OK | MB_ICONEXCLAMATION);
    // Returning -1 from a failed WM_CREATE makes window creation fail; for every other message the
    // result is 0.
    return (pMsg != nullptr && pMsg->message == WM_CREATE) ? -1 : 0;
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    Replace(m_pszRegistryKey, lpszRegistryKey);
    // Each time a key is set, the profile name is reset to the application name.
    Replace(m_pszProfileName, m_pszAppName ? m_pszAppName : "Orbel");
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
    std::string key;
    // If the string resource does not load, the key stays as it was.
    if (AfxLoadString(nIDRegistryKey, key))
        SetRegistryKey(key.c_str());
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // Any previous list is dropped without being written. A maximum of 0 leaves the application
    // with no recent list at all.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (pTemplate != nullptr)
        m_templateList.AddTail(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
    // Advances pos past the returned template; pos becomes null after the last one.
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

void CWinApp::EnableShellOpen() {}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    for (std::size_t i = 0; i < g_arguments.size(); ++i) {
        const std::string& arg = g_arguments[i];
        const bool last = i + 1 == g_arguments.size();
        // "-x" is always a flag, and "/x" only for the known words. A lone "-" or "/" fails the
        // size test and is passed as a file name.
        if (arg.size() > 1 && (arg[0] == '-' || (arg[0] == '/' && IsSlashFlag(arg))))
            rCmdInfo.ParseParam(arg.c_str() + 1, TRUE, last);
        else
            rCmdInfo.ParseParam(arg.c_str(), FALSE, last);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    // TRUE means start-up should continue. Register writes the shell files and then ends start-up,
    // unregister just ends it, and print or DDE commands continue without doing anything.
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // Success of a new document is judged only by whether a main window now exists.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        if (OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr)
            return TRUE;
        orbel::window::GetState().exitCode = 1;
        return FALSE;
    case CCommandLineInfo::AppRegister:
        RegisterShellFileTypes(TRUE);
        return FALSE;
    case CCommandLineInfo::AppUnregister:
        return FALSE;
    default:
        return TRUE;
    }
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    // Only the first template is used for opening. A document with the same path, compared without
    // case, is returned rather than loaded a second time.
    POSITION pos = GetFirstDocTemplatePosition();
    CDocTemplate* t = pos ? GetNextDocTemplate(pos) : nullptr;
    if (t == nullptr || lpszFileName == nullptr)
        return nullptr;
    // The file that is already open stays as it is.
    POSITION docPos = t->GetFirstDocPosition();
    while (docPos != nullptr) {
        CDocument* doc = t->GetNextDoc(docPos);
        if (doc != nullptr && !doc->GetPathName().IsEmpty() && SamePath(doc->GetPathName(), lpszFileName))
            return doc;
    }
    return t->OpenDocumentFile(lpszFileName);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
    if (m_pRecentFileList == nullptr)
        return;
    m_pRecentFileList->Add(lpszPathName);
    m_pRecentFileList->WriteList();  // kept at once, so a crash later loses nothing
}

BOOL CWinApp::SaveAllModified() {
    POSITION pos = GetFirstDocTemplatePosition();
    // Stops at the first template that reports FALSE, so later templates are not asked to save.
    while (pos != nullptr)
        if (CDocTemplate* t = GetNextDocTemplate(pos); t && !t->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
        if (CDocTemplate* t = GetNextDocTemplate(pos))
            t->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
    // Each template with both a name and an extension adds "Name|*.ext|". The default extension
    // comes from the first such template, minus its leading dot; for example, "Drawing (*.drw)"
    // with ".drw" gives default "drw".
    CString filter, defaultExt;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* t = GetNextDocTemplate(pos);
        if (pTemplate != nullptr && t != pTemplate)
            continue;
        CString name, ext;
        if (t->GetDocString(name, CDocTemplate::filterName) && !name.IsEmpty() &&
            t->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty()) {
            filter += name + "|*" + ext + "|";
            if (defaultExt.IsEmpty())
                defaultExt = ext.Mid(1);
        }
    }
    filter += "All Files (*.*)|*.*||";
    // An open dialog requires the file to exist, and a save dialog asks before overwriting.
    const DWORD flags = lFlags | OFN_HIDEREADONLY | (bOpenFileDialog ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    CFileDialog dialog(bOpenFileDialog, defaultExt.IsEmpty() ? nullptr : defaultExt.GetString(),
                       fileName.IsEmpty() ? nullptr : fileName.GetString(), flags, filter, m_pMainWnd);
    // Documents are looked for where the last one was opened or saved,
    // whichever way that was (a dialog, the recent list, a dropped file).
    CString lastFolder;
    if (m_pRecentFileList != nullptr && m_pRecentFileList->GetSize() > 0 && !(*m_pRecentFileList)[0].IsEmpty()) {
        lastFolder = (*m_pRecentFileList)[0];
        // Keeps everything up to and including the last backslash. With no backslash, ReverseFind
        // gives -1 and Left(0) an empty string, so no initial folder is set. lastFolder must
        // outlive DoModal because lpstrInitialDir points into it.
        lastFolder = lastFolder.Left(lastFolder.ReverseFind('\\') + 1);
        if (!lastFolder.IsEmpty())
            dialog.m_ofn.lpstrInitialDir = lastFolder.GetString();
    }
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

CString CWinApp::GetProfilePath() const {
    // Builds <config>/<key>/<name>.ini, leaving out the key folder when no key is set. The name is
    // the profile name, or else the application name; with key "Key" and profile "Draw" this gives
    // "<config>/Key/Draw.ini".
    const std::string config = orbel::UserBaseFolder(orbel::UserFolderKind::Config);
    // No config folder means an empty path, so reads return their defaults and writes fail.
    if (config.empty())
        return CString();
    std::string path = config + "/";
    if (m_pszRegistryKey != nullptr && *m_pszRegistryKey)
        path += std::string(m_pszRegistryKey) + "/";
    path += (m_pszProfileName && *m_pszProfileName) ? m_pszProfileName : (m_pszAppName ? m_pszAppName : "Orbel");
    path += ".ini";
    return CString(path.c_str());
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    std::string value;
    const CString path = GetProfilePath();
    if (path.IsEmpty() || !orbel::profile::IniFile(path.GetString()).Get(lpszSection, lpszEntry, value))
        return static_cast<UINT>(nDefault);
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    // Text with no leading digits gives the default; strtol stops at the first non-digit, so
    // "12abc" reads as 12.
    return end == value.c_str() ? static_cast<UINT>(nDefault) : static_cast<UINT>(n);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    // The number is stored as decimal text, so GetProfileInt and GetProfileString read the same
    // entry.
    return WriteProfileString(lpszSection, lpszEntry, std::to_string(nValue).c_str());
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    std::string value;
    const CString path = GetProfilePath();
    if (path.IsEmpty() || !orbel::profile::IniFile(path.GetString()).Get(lpszSection, lpszEntry, value))
        return CString(lpszDefault ? lpszDefault : "");
    return CString(value.c_str());
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    const CString path = GetProfilePath();
    if (path.IsEmpty() || lpszSection == nullptr || lpszEntry == nullptr)
        return FALSE;
    orbel::profile::IniFile ini(path.GetString());
    // A null value deletes the entry instead of writing it, which is how WriteList clears unused
    // slots.
    return lpszValue == nullptr ? ini.Remove(lpszSection, lpszEntry) : ini.Set(lpszSection, lpszEntry, lpszValue);
}

void CWinApp::OnFileNew() {
    POSITION pos = GetFirstDocTemplatePosition();
    // A new document always comes from the first template.
    if (CDocTemplate* t = pos ? GetNextDocTemplate(pos) : nullptr)
        t->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString name;
    if (!DoPromptFileName(name, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    // Goes through OpenDocumentFile, so a file that is already open is returned as it is.
    OpenDocumentFile(name);
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
    if (m_pRecentFileList == nullptr)
        return FALSE;
    // The command id maps to a slot: the first recent-file id gives slot 0.
    const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].IsEmpty())
        return FALSE;
    const CString path = (*m_pRecentFileList)[index];
    // An entry that fails to open is removed and the list is saved at once; the command still
    // counts as handled.
    if (OpenDocumentFile(path) == nullptr) {
        m_pRecentFileList->Remove(index);
        m_pRecentFileList->WriteList();
    }
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    if (m_pRecentFileList == nullptr)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

// ---- entry ----
int AfxWinMain(int argc, char** argv) {
    // Static because QApplication keeps a reference to argc, which must stay valid for the whole
    // run.
    static int qtArgc = argc;
    if (QCoreApplication::instance() == nullptr)
        new QApplication(qtArgc, argv);
    orbel::window::EnsureQtApp();
    // Qt takes its own options (-platform ...) out of argv and counts down.
    g_arguments.clear();
    // Reads the reduced qtArgc, so only the program's own arguments remain.
    for (int i = 1; i < qtArgc && argv[i] != nullptr; ++i)
        g_arguments.emplace_back(argv[i]);
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return 1;
    std::string commandLine;
    for (const std::string& a : g_arguments)
        commandLine += (commandLine.empty() ? "" : " ") + a;
    std::free(app->m_lpCmdLine);
    app->m_lpCmdLine = Copy(commandLine.c_str());
    // The executable name is whatever follows the last '/' in argv[0].
    const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    Replace(app->m_pszExeName, argc > 0 ? (slash ? slash + 1 : argv[0]) : "Orbel");
    // A name given to the constructor wins. Otherwise the title resource is used, and failing that
    // the executable name.
    if (app->m_pszAppName == nullptr) {
        std::string title;
        Replace(app->m_pszAppName, AfxLoadString(AFX_IDS_APP_TITLE, title) ? title.c_str() : app->m_pszExeName);
    }
    app->m_hInstance = AfxGetInstanceHandle();
    // If either init fails, a main window created so far is destroyed, and the exit code comes
    // from ExitInstance.
    if (!app->InitApplication() || !app->InitInstance()) {
        if (app->m_pMainWnd != nullptr)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

namespace orbel::window {
// Tests set the arguments ParseCommandLine sees.
void SetProgramArguments(std::vector<std::string> arguments) { g_arguments = std::move(arguments); }
} // namespace orbel::window
