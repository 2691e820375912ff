// Document templates: making the document, its frame and views, and the
// single-document template's New and Open.
#include <framework/DocTemplate.h>
#include <framework/Document.h>
#include <framework/FrameWnd.h>
#include <framework/Resources.h>
#include <framework/View.h>
#include <framework/WinApp.h>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
    // The resource string is loaded at construction. LoadTemplate only fills empty doc strings, so
    // calling it again changes nothing.
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
    std::string text;
    // A missing resource string leaves the doc strings empty. GetDocString then yields an empty
    // string with TRUE for index 0, and FALSE for every later index.
    if (m_strDocStrings.IsEmpty() && AfxLoadString(m_nIDResource, text))
        m_strDocStrings = text.c_str();
}

// Skips index newline-separated fields. For "A\nB\nC" with index 2, both newlines are passed,
// start lands on C, and with no newline after it the rest of the string is taken. The result is
// FALSE only when there are fewer than index newlines; an empty field gives TRUE and an empty
// string.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString.Empty();
    const CString& all = m_strDocStrings;
    int start = 0;
    for (int i = 0; i < static_cast<int>(index); ++i) {
        const int nl = all.Find('\n', start);
        if (nl < 0)
            return FALSE;
        start = nl + 1;
    }
    const int end = all.Find('\n', start);
    rString = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
    return TRUE;
}

// The base class keeps no list; it only points the document back at this template.
void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    // The link is cleared only if it points here, so a document linked to another template keeps
    // its link.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    auto* doc = dynamic_cast<CDocument*>(object);
    // An object of the runtime class that is not a document is deleted, and the call fails.
    if (doc == nullptr) {
        delete object;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // The context carries the document, the view class and this template into LoadFrame.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (m_pFrameClass == nullptr)
        return nullptr;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (frame == nullptr) {
        delete object;
        return nullptr;
    }
    // A frame whose creation fails has already deleted itself.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Stops at the first document whose SaveModified returns FALSE; later documents are not asked.
BOOL CDocTemplate::SaveAllModified() {
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* doc = GetNextDoc(pos);
        if (doc != nullptr && !doc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

// The flag is ignored, and OnCloseDocument is called on each document.
void CDocTemplate::CloseAllDocuments(BOOL) {
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* doc = GetNextDoc(pos);
        if (doc != nullptr)
            doc->OnCloseDocument();
    }
}

// ---- single document ----
CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

// The only document's link is cleared so it no longer points at this template once it is gone.
CSingleDocTemplate::~CSingleDocTemplate() {
    if (m_pOnlyDoc != nullptr)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

// The position is the document pointer itself, or null when there is no document. GetNextDoc then
// nulls it, so a walk visits at most one document.
POSITION CSingleDocTemplate::GetFirstDocPosition() const {
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(m_pOnlyDoc) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
    CDocument* doc = rPos ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return doc;
}

// The new document replaces any earlier one as the template's only document.
void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

// Falls back to "Untitled" when there is no name field or it is empty.
void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = "Untitled";
    pDocument->SetTitle(title);
}

// Reuses the only document, and the frame of its first view, when they exist; otherwise it makes
// both. A null path starts a new document, and any other path is read with OnOpenDocument.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool created = false;
    if (doc != nullptr) {
        // One document: it is emptied and reused, once the user agreed.
        if (!doc->SaveModified())
            return nullptr;
        POSITION pos = doc->GetFirstViewPosition();
        if (pos != nullptr)
            if (CView* view = doc->GetNextView(pos))
                frame = view->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (doc == nullptr)
            return nullptr;
    }
    if (frame == nullptr) {
        // A frame that fails takes its views down; the document must not
        // go with them, the template deletes it afterwards.
        const BOOL autoDelete = doc->m_bAutoDelete;
        doc->m_bAutoDelete = FALSE;
        frame = CreateNewFrame(doc, nullptr);
        doc->m_bAutoDelete = autoDelete;
        if (frame == nullptr) {
            RemoveDocument(doc);
            delete doc;
            return nullptr;
        }
        created = true;
        // The first frame made becomes the application's main window when none is set yet.
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == nullptr)
            app->m_pMainWnd = frame;
    }
    if (lpszPathName == nullptr) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            if (created)
                frame->DestroyWindow();  // takes the document with it
            return nullptr;
        }
    } else {
        // The flag is cleared before reading, so afterwards IsModified shows whether the failed
        // read touched the contents.
        const BOOL wasModified = doc->IsModified();
        doc->SetModifiedFlag(FALSE);
        if (!doc->OnOpenDocument(lpszPathName)) {
            // The user has been told what failed.
            if (created) {
                frame->DestroyWindow();
            } else if (!doc->IsModified()) {
                doc->SetModifiedFlag(wasModified);  // the old contents are untouched
            } else {
                // The failed read changed the document: it starts afresh.
                SetDefaultTitle(doc);
                doc->OnNewDocument();
            }
            return nullptr;
        }
        // The path is recorded only after the read succeeded.
        doc->SetPathName(lpszPathName);
    }
    // Reused frames go through this as well as new ones.
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}
