// CView: joins its document on creation, paints through OnDraw, and becomes
// the frame's active view (with the focus) when clicked.
#include <framework/DocTemplate.h>
#include <framework/FrameWnd.h>
#include <framework/Gdi.h>
#include <framework/Splitter.h>
#include <framework/View.h>

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CView::CView() = default;

// The pointer is cleared before RemoveView runs, so the view no longer refers to the document
// while the document drops it from its list.
CView::~CView() {
    if (m_pDocument != nullptr) {
        CDocument* doc = m_pDocument;
        m_pDocument = nullptr;
        doc->RemoveView(this);
    }
}

// A default window class is set only when the caller chose none; WS_CLIPSIBLINGS keeps sibling
// windows from painting over each other.
BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr)
        cs.lpszClass = "AfxFrameOrView";
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The create parameter is read as a CCreateContext; a view created without one, or without a
    // current document, stays unattached.
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (context != nullptr && context->m_pCurrentDoc != nullptr) {
        m_pDocument = context->m_pCurrentDoc;
        m_pDocument->AddView(this);
    }
    return 0;
}

void CView::OnDestroy() {
    // The frame forgets this view before the window goes, so it never keeps a destroyed view as
    // its active one.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

// The view deletes itself after its last message, so it must be allocated with new and must not be
// deleted by anyone else.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
    CPaintDC dc(this);
    // OnPrepareDC runs before every OnDraw, giving subclasses one place to set up the device
    // context.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnPrepareDC(CDC*, void*) {}

// The first update is handled as a full update: the base OnUpdate invalidates the whole client
// area and erases it.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    if (bActivate && pActivateView == this && CWnd::GetFocus() != this)
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    const int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // When the base refuses activation, the view changes neither the active view nor the focus.
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    // A click makes this the active view and gives it the focus.
    if (CFrameWnd* frame = GetParentFrame()) {
        // SetActiveView handles the focus for a newly active view; a view that is already active
        // only needs the focus back.
        if (frame->GetActiveView() != this)
            frame->SetActiveView(this);
        else if (CWnd::GetFocus() != this)
            SetFocus();
    } else if (CWnd::GetFocus() != this) {
        SetFocus();
    }
    return result;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Commands the view leaves unhandled go to its document; a view with no document reports them
    // as unhandled.
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The BOOL argument is ignored, and only the direct parent is checked.
CSplitterWnd* CView::GetParentSplitter(BOOL) const {
    CWnd* parent = GetParent();
    return (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CSplitterWnd))) ? static_cast<CSplitterWnd*>(parent)
                                                                               : nullptr;
}
