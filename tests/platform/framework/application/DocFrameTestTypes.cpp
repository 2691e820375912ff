/*
 * A small document/view/frame program whose objects record their handlers and destructors in the
 * shared Events() log. The message maps send each command id to a handler at a different level:
 * document, view or application. RegisterTestResources installs the template's string, menu and
 * accelerators under kTemplateId once per process. StartTestProgram calls it, adds a
 * single-document template and runs File New, then idles so the frame is live.
 * TestFrame::s_useSplitter must be set before the frame is created, since OnCreateClient reads it
 * to choose between a 2x2 splitter and a single view.
 */
#include "DocFrameTestTypes.h"

// A function-local static, so the process has one list, created on first use; the fixtures clear
// it themselves.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

IMPLEMENT_DYNCREATE(TestDoc, CDocument)
IMPLEMENT_DYNCREATE(TestView, CView)
IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)

bool TestFrame::s_useSplitter = false;

// kCmdDisabled has a logging handler, but its update handler disables it, so "disabled ran" should
// never appear. kCmdChecked has both a handler and a check-mark update. kCmdNobody appears in no
// map, so the framework greys it.
BEGIN_MESSAGE_MAP(TestDoc, CDocument)
ON_COMMAND(kCmdDoc, OnDocCommand)
ON_COMMAND(kCmdDisabled, OnDisabled)
ON_UPDATE_COMMAND_UI(kCmdDisabled, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(kCmdChecked, OnUpdateChecked)
ON_COMMAND(kCmdChecked, OnDocCommand)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestView, CView)
ON_COMMAND(kCmdView, OnViewCommand)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(kCmdApp, OnAppCommand)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

TestDoc::~TestDoc() { Events().push_back("doc gone"); }

// The document's whole file is one INT. When loading, a negative value throws an archive
// exception, so a file holding -1 fails to open.
void TestDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << value;
    } else {
        ar >> value;
        if (value < 0)
            AfxThrowArchiveException(CArchiveException::badIndex, nullptr);
    }
}

void TestView::OnDraw(CDC* pDC) {
    CRect r;
    GetClientRect(&r);
    pDC->FillSolidRect(&r, RGB(0, 0, 255));
}

int TestFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // Two status panes, both with id 0. Pane 1 is given a width of 50, so the status test can
    // write "X: 1" into it.
    static const UINT indicators[] = {0, 0};
    if (!m_status.Create(this) || !m_status.SetIndicators(indicators, 2))
        return -1;
    m_status.SetPaneInfo(1, 0, SBPS_NORMAL, 50);
    return 0;
}

// With the flag off, the base class builds one view from pContext. With it on, a static 2x2
// splitter gets one TestView per pane in row-major order, all attached to the document in
// pContext. Any failure returns FALSE, which fails frame creation.
BOOL TestFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    if (!s_useSplitter)
        return CFrameWnd::OnCreateClient(lpcs, pContext);
    if (!m_splitter.CreateStatic(this, 2, 2))
        return FALSE;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            if (!m_splitter.CreateView(row, col, RUNTIME_CLASS(TestView), CSize(0, 0), pContext))
                return FALSE;
    return TRUE;
}

void RegisterTestResources() {
    // done is set before the tables are built, so later calls from fixture SetUp or
    // StartTestProgram return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    ResourceTables tables;
    // The seven '\n'-separated template fields, in order: window title, empty document name,
    // file-new name, filter name, filter extension, registry type id, registry type name.
    tables.strings.push_back({kTemplateId, "Orbel\n\nOrbel\nOrbel Files (*.f3D)\n.f3D\nMyOrbel.Document\nOrbel.Document"});
    MenuTemplate menu;
    menu.id = kTemplateId;
    MenuItemTemplate file{"&File", 0, MF_POPUP, {}};
    file.children.push_back({"&New\tCtrl+N", ID_FILE_NEW, MF_STRING, {}});
    file.children.push_back({"Recent File", ID_FILE_MRU_FILE1, MF_STRING, {}});
    MenuItemTemplate edit{"&Edit", 0, MF_POPUP, {}};
    edit.children.push_back({"Doc", kCmdDoc, MF_STRING, {}});
    edit.children.push_back({"Disabled", kCmdDisabled, MF_STRING, {}});
    edit.children.push_back({"Checked", kCmdChecked, MF_STRING, {}});
    edit.children.push_back({"", 0, MF_SEPARATOR, {}});
    edit.children.push_back({"Nobody", kCmdNobody, MF_STRING, {}});
    menu.items = {file, edit};
    tables.menus.push_back(menu);
    AcceleratorTable accel;
    accel.id = kTemplateId;
    // X runs kCmdDoc, Ctrl+D runs kCmdView and Q runs kCmdDisabled. The cast narrows each UINT id
    // to WORD; all of these ids fit in 16 bits.
    accel.entries = {{FVIRTKEY, 'X', static_cast<WORD>(kCmdDoc)},
                     {FVIRTKEY | FCONTROL, 'D', static_cast<WORD>(kCmdView)},
                     {FVIRTKEY, 'Q', static_cast<WORD>(kCmdDisabled)}};
    tables.accelerators.push_back(accel);
    AfxRegisterModuleResources(AfxGetInstanceHandle(), std::move(tables));
}

TestFrame* StartTestProgram(TestApp& app) {
    RegisterTestResources();
    app.AddDocTemplate(new CSingleDocTemplate(kTemplateId, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame),
                                              RUNTIME_CLASS(TestView)));
    // File New creates the document, frame and view from the template and sets m_pMainWnd.
    app.OnFileNew();
    // An idle pass runs the update handlers and the title update before the caller looks at the
    // frame.
    orbel::test::RunUntilIdle();
    return static_cast<TestFrame*>(app.m_pMainWnd);
}
