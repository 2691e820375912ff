/*
 * Implements the document: its path and title, modified flag, view list access, command routing,
 * and loading and saving through archives. Behaviour that needs the window side (asking to save,
 * closing, choosing a name, routing commands to the template, finding a view's object, repainting)
 * comes from member and function pointers installed with SetDocumentWindowSide. Where a pointer is
 * missing, the document falls back on its own simple behaviour. A load serializes from a CFile
 * opened for reading. A save serializes into a ReplacingFile, whose new file takes the target's
 * place only after the archive is closed. Every failure is reported through
 * ReportSaveLoadException, with the exception's file name set to the path the user chose.
 */
#include <framework/CommandIds.h>
#include <framework/Document.h>
#include <framework/FailureReport.h>
#include <framework/File.h>

#include <win32/Errors.h>
#include <win32/Paths.h>
#include <win32/ReplacementFile.h>

#include <exception>
#include <filesystem>

namespace {

// A function-local static, so the hook exists before any static initializer elsewhere calls
// SetRecentFileHook; it stays null until set, and SetPathName then skips it.
orbel::RecentFileHook& RecentFiles()
{
    static orbel::RecentFileHook hook = nullptr;
    return hook;
}

// Value-initialized, so every pointer in it is null until SetDocumentWindowSide installs a set;
// each user checks its own pointer before calling.
orbel::DocumentWindowSide& WindowSide()
{
    static orbel::DocumentWindowSide side{};
    return side;
}

// The exception's own text names the file the user chose, not a temporary one.
void NameFile(CException* e, LPCTSTR lpszPathName)
{
    // Only these two exception types carry a file name; any other exception passes through
    // unchanged.
    if (auto* fileError = dynamic_cast<CFileException*>(e))
        fileError->m_strFileName = lpszPathName;
    else if (auto* archiveError = dynamic_cast<CArchiveException*>(e))
        archiveError->m_strFileName = lpszPathName;
}

// The file a save writes: a CFile over the new file of a replacement,
// which takes the target's place only when committed.
class ReplacingFile : public CFile {
public:
    // A ReplacingFile left without Commit, through an early return or an exception, never puts its
    // contents in place of the target.
    ~ReplacingFile() override { Discard(); }

    BOOL Create(LPCTSTR target, CFileException* error)
    {
        // On failure the error is filled the way a failed CFile open would fill it, so
        // OnSaveDocument reports both cases the same way.
        if (!m_replacement.Create(target)) {
            // Read at once, before any other call can overwrite the thread's last error.
            const DWORD cause = GetLastError();
            error->m_cause = CFileException::OsErrorToException(static_cast<LONG>(cause));
            error->m_lOsError = static_cast<LONG>(cause);
            error->m_strFileName = target;
            return FALSE;
        }
        // CFile's writes go straight to the replacement's descriptor.
        m_hFile = m_replacement.Descriptor();
        m_bCloseOnDelete = FALSE;  // the replacement owns the descriptor
        m_strFileName = target;
        return TRUE;
    }

    void Commit()
    {
        // Detached before committing, so CFile no longer touches the descriptor whatever Commit
        // does; a failure is thrown as a CFileException naming the target and is caught by
        // OnSaveDocument.
        m_hFile = hFileNull;
        if (!m_replacement.Commit()) {
            const DWORD cause = GetLastError();
            AfxThrowFileException(CFileException::OsErrorToException(static_cast<LONG>(cause)),
                                  static_cast<LONG>(cause), m_strFileName);
        }
    }

    void Discard()
    {
        // Detached first for the same reason as in Commit.
        m_hFile = hFileNull;
        m_replacement.Discard();
    }

private:
    orbel::ReplacementFile m_replacement;
};

} // namespace

namespace orbel {

void SetRecentFileHook(RecentFileHook hook)
{
    RecentFiles() = hook;
}

void SetDocumentWindowSide(const DocumentWindowSide& side)
{
    WindowSide() = side;
}

CObject* ViewObject(CView* view)
{
    // Gives nullptr for a null view or when no viewObject function is installed.
    return view != nullptr && WindowSide().viewObject != nullptr ? WindowSide().viewObject(view) : nullptr;
}

void RepaintView(CView* view, bool now)
{
    // Does nothing for a null view or without an installed repaint function.
    if (view != nullptr && WindowSide().repaintView != nullptr)
        WindowSide().repaintView(view, now);
}

} // namespace orbel

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() : m_bModified(FALSE), m_bAutoDelete(TRUE) {}

CDocument::~CDocument() = default;

const CString& CDocument::GetTitle() const
{
    return m_strTitle;
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
}

const CString& CDocument::GetPathName() const
{
    return m_strPathName;
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    // If absolute fails, the native path is kept as given, without normalizing.
    std::error_code error;
    const std::string native = orbel::ToNativePath(lpszPathName);
    const std::filesystem::path full = std::filesystem::absolute(native, error);
    // lexically_normal drops parts such as "dir\.." and ".", so the same file always gets the same
    // stored path.
    m_strPathName = orbel::ToProgramPath(error ? native : full.lexically_normal().string()).c_str();
    // The title is the text after the last backslash, e.g. "C:\scenes\a.scn" gives "a.scn"; with
    // no backslash ReverseFind gives -1, so Mid(0) keeps the whole path.
    SetTitle(m_strPathName.Mid(m_strPathName.ReverseFind('\\') + 1));
    if (bAddToMRU && RecentFiles() != nullptr)
        RecentFiles()(m_strPathName);
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL bModified)
{
    m_bModified = bModified;
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

CDocTemplate* CDocument::GetDocTemplate() const
{
    return m_pDocTemplate;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own message map is tried first; only then is the template asked, through the
    // installed member pointer, if there is one.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    const auto route = WindowSide().routeToTemplate;
    return route != nullptr && (this->*route)(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnChangedViewList()
{
    // Only a document its template made is the framework's to delete.
    if (GetFirstViewPosition() == nullptr && m_bAutoDelete && m_pDocTemplate != nullptr)
        OnCloseDocument();
}

void CDocument::OnCloseDocument()
{
    // Without an installed closeDocument only the contents are deleted; the document object itself
    // stays.
    if (const auto close = WindowSide().closeDocument)
        (this->*close)();
    else
        DeleteContents();
}

BOOL CDocument::SaveModified()
{
    // When installed, the saveModified member decides. Without it, an unmodified document may
    // close and a modified one refuses.
    if (const auto ask = WindowSide().saveModified)
        return (this->*ask)();
    return !IsModified();  // nobody to ask: the changes stay
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    // The frame closes only if SaveModified agrees.
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    // With no installed doSave there is no dialog, so a null or empty name fails at once.
    if (const auto save = WindowSide().doSave)
        return (this->*save)(lpszPathName, bReplace);
    // Nobody to ask for a name.
    if (lpszPathName == nullptr || *lpszPathName == '\0' || !OnSaveDocument(lpszPathName))
        return FALSE;
    // Path and title change only when bReplace is set; a copy saved with bReplace FALSE leaves the
    // document naming its old file.
    if (bReplace)
        SetPathName(lpszPathName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // An unnamed document passes nullptr, so DoSave asks for a name, or fails when nobody can ask.
    if (m_strPathName.IsEmpty())
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    // Always nullptr, so a new name is asked for even when the document already has one.
    DoSave(nullptr);
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // The path is cleared but the title is kept.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException openError;
    // An open failure is reported before DeleteContents, so the current contents stay intact.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &openError)) {
        ReportSaveLoadException(lpszPathName, &openError, FALSE);
        return FALSE;
    }
    // On failure the old flag comes back, but DeleteContents has already run and the contents are
    // not restored.
    const BOOL wasModified = m_bModified;
    DeleteContents();
    SetModifiedFlag(TRUE);  // dirty while reading, in case Serialize stops half-way
    try {
        // bNoFlushOnDelete keeps an archive destroyed during unwinding from flushing into a file
        // that is being aborted.
        CArchive loadArchive(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        loadArchive.m_pDocument = this;
        Serialize(loadArchive);
        // The archive is closed before the file it reads from.
        loadArchive.Close();
        file.Close();
    } catch (CException* e) {
        file.Abort();
        SetModifiedFlag(wasModified);
        NameFile(e, lpszPathName);
        ReportSaveLoadException(lpszPathName, e, FALSE);
        e->Delete();
        return FALSE;
    } catch (const std::exception&) {
        file.Abort();
        SetModifiedFlag(wasModified);
        CArchiveException error(CArchiveException::genericException, lpszPathName);
        ReportSaveLoadException(lpszPathName, &error, FALSE);
        return FALSE;
    }
    // The document counts as clean only after a complete read.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (lpszPathName == nullptr || *lpszPathName == '\0') {
        // An empty name is reported as badPath with no operating-system error (-1).
        CFileException error(CFileException::badPath, -1, lpszPathName);
        ReportSaveLoadException(lpszPathName, &error, TRUE);
        return FALSE;
    }
    // Written beside the target under a name of its own and put in place
    // only once all of it is on the disk: a failed save, a crash or another
    // save of the same file never leaves a file that is neither scene.
    ReplacingFile file;
    CFileException openError;
    if (!file.Create(lpszPathName, &openError)) {
        ReportSaveLoadException(lpszPathName, &openError, TRUE);
        return FALSE;
    }
    try {
        CArchive saveArchive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        saveArchive.m_pDocument = this;
        Serialize(saveArchive);
        saveArchive.Close();
        // Commit comes after Close, so every byte the archive buffered is in the new file before
        // it replaces the target.
        file.Commit();
    } catch (CException* e) {
        // Discarding the new file leaves the target exactly as it was before the save.
        file.Discard();
        NameFile(e, lpszPathName);
        ReportSaveLoadException(lpszPathName, e, TRUE);
        e->Delete();
        return FALSE;
    } catch (const std::exception&) {
        file.Discard();
        CFileException error(CFileException::genericException, -1, lpszPathName);
        ReportSaveLoadException(lpszPathName, &error, TRUE);
        return FALSE;
    }
    // Cleared only after the new file has taken the target's place.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving)
{
    if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return;  // the user has been told already
    CString text = bSaving ? "Could not save " : "Could not open ";
    // Users read paths in the system's own form.
    text += lpszPathName != nullptr && *lpszPathName != '\0'
                ? "\"" + CString(orbel::ToNativePath(lpszPathName).c_str()) + "\"."
                : CString("the document.");
    // The detail line is appended only when GetErrorMessage says it wrote one into the buffer.
    char detail[1024];
    if (e != nullptr && e->GetErrorMessage(detail, sizeof detail)) {
        text += "\n";
        text += detail;
    }
    // Shown with a single OK button and the exclamation icon.
    orbel::ReportFailure(text, MB_OK | MB_ICONEXCLAMATION);
}
