// The Undo and Redo commands on the document's history, and what the user
// is told when a step cannot be written or taken.
#include "model/MyOrbelDoc.h"
#include "model/StepFailure.h"

#include <win32/Paths.h>

CString DescribeStepFailure(const CString& command, const char* verb, const CString& file, const CException& e)
{
    CString text = command + " was not done: ";
    if (verb != nullptr) {
        text += "the undo step ";
        if (!file.IsEmpty())
            text += "\"" + CString(orbel::ToNativePath(static_cast<LPCTSTR>(file)).c_str()) + "\" ";
        text += CString("could not be ") + verb + ": ";
    }
    return text + orbel::FailureCause(e) + ".";
}

BOOL CMyOrbelDoc::Undo()
{
    return TakeStep(FALSE);
}

BOOL CMyOrbelDoc::Redo()
{
    return TakeStep(TRUE);
}

BOOL CMyOrbelDoc::TakeStep(BOOL redo)
{
    cUndoManager& history = *m_pUndoManager;
    if (redo ? !history.CanRedo() : !history.CanUndo())
        return FALSE;
    const CString command = (redo ? CString("Redo ") : CString("Undo ")) +
                            (redo ? history.GetRedoLabel() : history.GetUndoLabel());
    m_SnapshotAccess = nullptr;  // a step of a view's camera touches no file
    m_SnapshotAccessFile.Empty();
    try {
        if (redo)
            history.Redo();
        else
            history.Undo();
    } catch (CException* e) {
        if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
            orbel::ReportFailure(DescribeStepFailure(command, m_SnapshotAccess, m_SnapshotAccessFile, *e));
        m_SnapshotAccess = nullptr;
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
