// Snapshot undo steps: the whole scene in a numbered file of the snapshot
// folder. Only the files of steps the history still reaches are kept: a
// step's file goes with the step.
#include "model/LoadedScene.h"
#include "model/MyOrbelDoc.h"
#include "model/StepFailure.h"
#include "model/WorkFolders.h"

#include <vector>

namespace {

// Snapshot names are relative to the program directory, which is made
// current for the whole step (restored textures resolve against it too);
// the caller's current directory comes back however the step ends.
class CurrentDirectoryGuard {
public:
    CurrentDirectoryGuard() : m_Saved(5000, '\0')
    {
        const DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(m_Saved.size()), m_Saved.data());
        m_Valid = length > 0 && length < m_Saved.size();
    }
    ~CurrentDirectoryGuard()
    {
        if (m_Valid)
            SetCurrentDirectoryA(m_Saved.data());
    }
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

private:
    std::vector<char> m_Saved;
    bool m_Valid = false;
};

const char kSwapFileName[] = "Uzal.bin";
// The scene being left is written here first; only a whole file takes the
// step's place.
const char kNewVersionEnding[] = ".new";

bool IsAbsolutePath(const CString& path)
{
    return !path.IsEmpty() && (path[0] == '\\' || path[0] == '/' || (path.GetLength() > 1 && path[1] == ':'));
}

}  // namespace

CString CMyOrbelDoc::SnapshotFile(LPCTSTR name) const
{
    return (m_SnapshotDir.IsEmpty() ? CString("Temp\\") : m_SnapshotDir) + name;
}

CString CMyOrbelDoc::SnapshotPath(const CString& fileName) const
{
    return IsAbsolutePath(fileName) || m_ProgramDir.IsEmpty() ? fileName : m_ProgramDir + fileName;
}

void CMyOrbelDoc::SetSnapshotFolder(cSnapshotFolder* folder)
{
    m_pSnapshotFolder = folder;
    m_SnapshotDir = folder != nullptr ? folder->Path() : CString();
}

void CMyOrbelDoc::SetSnapshotFolder(const CString& folder)
{
    m_pSnapshotFolder = nullptr;
    m_SnapshotDir = folder;
}

void CMyOrbelDoc::RestoreSnapshotFolder() const
{
    if (m_pSnapshotFolder != nullptr)
        m_pSnapshotFolder->Restore();
}

void CMyOrbelDoc::DeleteSnapshotFile(const CString& fileName) const
{
    // A name relative to a program directory that is not known would name
    // a file wherever the current directory happens to be.
    const CString path = SnapshotPath(fileName);
    if (IsAbsolutePath(path))
        DeleteFileA(path);
}

void UndoFileProc(INT_PTR param, BOOL discard)
{
    auto* file = reinterpret_cast<UndoFile*>(param);
    CMyOrbelDoc::RestoreUndoState(file->document, file, discard);
}

BOOL CMyOrbelDoc::EnterProgramDirectory() const
{
    return !m_ProgramDir.IsEmpty() && SetCurrentDirectoryA(m_ProgramDir);
}

void CMyOrbelDoc::WriteSnapshot(const CString& fileName)
{
    CFile file;
    CFileException openError;
    if (!file.Open(fileName, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &openError))
        AfxThrowFileException(openError.m_cause, openError.m_lOsError, openError.m_strFileName);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        try {
            WriteScene(ar);
            ar.Close();
        } catch (CException*) {
            ar.Abort();
            throw;
        }
        file.Close();
    } catch (CException*) {
        // Half a scene is nobody's step.
        file.Abort();
        DeleteFileA(fileName);
        throw;
    }
}

void CMyOrbelDoc::SaveUndoState(const CString& label)
{
    CurrentDirectoryGuard guard;
    CString fileName;
    try {
        // Without the program directory the snapshot would land wherever the
        // current directory happens to be, out of reach of the clean-up.
        if (!EnterProgramDirectory())
            AfxThrowFileException(CFileException::badPath, -1, m_ProgramDir);
        RestoreSnapshotFolder();
        CString name;
        name.Format("Un%d.bin", m_pUndoManager->NextSnapshotNumber());
        fileName = SnapshotFile(name);
        WriteSnapshot(fileName);
    } catch (CException* e) {
        const CString command = label.IsEmpty() ? CString("The change") : label;
        const CString shown = fileName.IsEmpty() ? fileName : SnapshotPath(fileName);
        orbel::ReportFailure(DescribeStepFailure(command, "written", shown, *e));
        e->Delete();
        AfxThrowUserException();
    }

    UndoEntry entry;
    entry.param = reinterpret_cast<INT_PTR>(new UndoFile{this, fileName});
    entry.kind = UK_FUNCTION;
    entry.function = &UndoFileProc;
    entry.object = nullptr;
    entry.label = label;
    m_pUndoManager->Push(entry);
}

void CMyOrbelDoc::RestoreUndoState(CMyOrbelDoc* document, UndoFile* file, BOOL discard)
{
    if (discard) {
        document->DeleteSnapshotFile(file->fileName);
        delete file;
        return;
    }
    CurrentDirectoryGuard guard;
    const CString& stepFile = file->fileName;
    document->m_SnapshotAccess = "read";
    document->m_SnapshotAccessFile = document->SnapshotPath(stepFile);
    if (!document->EnterProgramDirectory())
        AfxThrowFileException(CFileException::badPath, -1, document->m_ProgramDir);

    // The step is read in full before anything changes: a step that cannot
    // be read leaves the scene and its file as they were.
    cLoadedScene scene;
    {
        CFile step(stepFile, CFile::modeRead | CFile::typeBinary);
        CArchive ar(&step, CArchive::load, 4096);
        try {
            document->ReadScene(ar, scene);
            ar.Close();
        } catch (CException*) {
            ar.Abort();
            throw;
        }
        step.Close();
    }

    // The scene being left is written whole beside the step's file before
    // that file is given up: on a full disk the step stays as it was and
    // the same command succeeds once there is room. Then the step's file
    // becomes the swap file and the new one takes its name, so running the
    // same step again swaps back.
    document->m_SnapshotAccess = "written";
    document->RestoreSnapshotFolder();
    const CString newVersion = stepFile + kNewVersionEnding;
    const CString swapFile = document->SnapshotFile(kSwapFileName);
    document->WriteSnapshot(newVersion);
    try {
        CFile::Rename(stepFile, swapFile);
    } catch (CException*) {
        DeleteFileA(newVersion);
        throw;
    }
    try {
        CFile::Rename(newVersion, stepFile);
    } catch (CException*) {
        try {
            CFile::Rename(swapFile, stepFile);
        } catch (CException* e) {
            e->Delete();
        }
        DeleteFileA(newVersion);
        throw;
    }
    document->m_SnapshotAccess = nullptr;
    document->InstallScene(scene, FALSE);
    document->RedrawViews(nullptr);
}
