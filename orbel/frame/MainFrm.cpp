/*
 * Builds the main window: a 2-by-2 static splitter of scene views, a toolbar, a status bar whose
 * last three panes show coordinates, and a docking tools panel whose tabs switch between object
 * and material panels. OnCreate fixes the order: plug-ins load under the splash, the base creation
 * makes the splitter and views through OnCreateClient, then come the bars and tabs, then the
 * Direct3D device on the lower-right view's window. The device's grid and axes buffers and the
 * shared mode fields reach the views only after that. m_SplitterReady gates every pane lookup
 * until all four views exist.
 */
#include "orbel/frame/MainFrm.h"

#include "orbel/frame/Direct3DStartup.h"
#include "orbel/frame/MyOrbelApp.h"
#include "orbel/resources/ProgramPictures.h"
#include "orbel/resources/Resource.h"
#include "orbel/views/MyOrbelView.h"

#include <model/MyOrbelDoc.h>

#include <d3d8/EarlyDisplay.h>

#include <algorithm>

namespace {

// Where each pane's view starts, in the order the views are handed their
// state: upper left, lower left, upper right, lower right.
struct PaneKind {
    int row;
    int column;
    int kind;
};
// Listed column by column, unlike the row-by-row creation order in OnCreateClient, so the order
// the views get their state differs from the document's view order.
constexpr PaneKind kPaneKinds[] = {
    {0, 0, ViewKindTop},
    {1, 0, ViewKindLeft},
    {0, 1, ViewKindFront},
    {1, 1, ViewKindPerspective},
};

// Serves both as the minimum pane size given to the splitter and as the smallest client size for
// which RecalcLayout halves it again.
constexpr int kSplitterMinimum = 10;
// Width in pixels of each of the coordinate panes 1 to 3.
constexpr int kCoordinatePaneWidth = 50;
// Pane 0 for messages, then X, Y and Z.
constexpr int kStatusPaneCount = 4;

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_NOTIFY(TCN_SELCHANGE, IDC_TOOL_TABS, OnTabSelChange)
    ON_BN_CLICKED(IDC_PANEL_AREA, OnPanelAreaClicked)
    ON_BN_CLICKED(IDC_PLUGIN_AREA, OnPanelAreaClicked)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLS_PANEL, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLS_PANEL, OnBarCheck)
    ON_MESSAGE(WM_USER, OnPanelMessage)
    ON_COMMAND(ID_RENDER, OnRender)
    ON_COMMAND(ID_OPTIONS, OnOptions)
    ON_COMMAND_RANGE(ID_VIEW_ROTATE, ID_VIEW_ZOOM, OnViewMode)
    ON_COMMAND_RANGE(ID_ROTATE_OBJECT, ID_SCALE_OBJECT, OnObjectMode)
    ON_COMMAND_RANGE(ID_SELECT_OBJECT, ID_SELECT_POINT, OnSelectMode)
    ON_COMMAND_RANGE(ID_MASK_X_AXIS, ID_MASK_Z_AXIS, OnMaskAxis)
    ON_COMMAND(ID_PIVOT_MODE, OnPivotMode)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_COMMAND(ID_JOIN_OBJECTS, OnJoinObjects)
    ON_COMMAND(ID_CLONE_OBJECT, OnCloneObject)
    ON_COMMAND(ID_DELETE_SELECTION, OnDeleteSelection)
    ON_COMMAND(ID_SELECT_ALL, OnSelectAll)
    ON_COMMAND(ID_FILE_IMPORT, OnFileImport)
    ON_COMMAND(ID_FILE_EXPORT, OnFileExport)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ROTATE, OnUpdateViewRotate)
    ON_UPDATE_COMMAND_UI(ID_VIEW_MOVE, OnUpdateViewMove)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM, OnUpdateViewZoom)
    ON_UPDATE_COMMAND_UI(ID_ROTATE_OBJECT, OnUpdateRotateObject)
    ON_UPDATE_COMMAND_UI(ID_MOVE_OBJECT, OnUpdateMoveObject)
    ON_UPDATE_COMMAND_UI(ID_SCALE_OBJECT, OnUpdateScaleObject)
    ON_UPDATE_COMMAND_UI(ID_SELECT_OBJECT, OnUpdateSelectObject)
    ON_UPDATE_COMMAND_UI(ID_SELECT_POLYGON, OnUpdateSelectPolygon)
    ON_UPDATE_COMMAND_UI(ID_SELECT_LINE, OnUpdateSelectLine)
    ON_UPDATE_COMMAND_UI(ID_SELECT_POINT, OnUpdateSelectPoint)
    ON_UPDATE_COMMAND_UI(ID_MASK_X_AXIS, OnUpdateMaskX)
    ON_UPDATE_COMMAND_UI(ID_MASK_Y_AXIS, OnUpdateMaskY)
    ON_UPDATE_COMMAND_UI(ID_MASK_Z_AXIS, OnUpdateMaskZ)
    ON_UPDATE_COMMAND_UI(ID_PIVOT_MODE, OnUpdatePivotMode)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_UPDATE_COMMAND_UI(ID_JOIN_OBJECTS, OnUpdateJoinObjects)
    ON_UPDATE_COMMAND_UI(ID_CLONE_OBJECT, OnUpdateCloneObject)
    ON_UPDATE_COMMAND_UI(ID_DELETE_SELECTION, OnUpdateDeleteSelection)
    ON_UPDATE_COMMAND_UI(ID_FILE_IMPORT, OnUpdateFileImport)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT, OnUpdateFileExport)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // The views are gone with the window; the device goes before the plug-in
    // libraries whose code may still hold Direct3D objects, and the document
    // (with its textures) is deleted only after the frame.
    m_pGridBuffer.Reset();
    m_pAxesBuffer.Reset();
    m_pDevice.Reset();
    m_pD3D.Reset();

    // Release deletes a plug-in's panel too, so the current one gets no
    // HidePanel first.
    m_PluginHost.ReleasePlugins();

    // A frame that failed before it made the device must not let the
    // program end while the display it began opening is still being set up.
    D3D8FinishOpeningDisplay();
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CFrameWnd::PreCreateWindow(cs);
}

// Returning -1 makes the frame's creation fail; of the failures below, only the Direct3D one is
// shown to the user.
int CMainFrame::OnCreate(LPCREATESTRUCT createStruct)
{
    // With an application object of another class, m_ProgramDir keeps its earlier value.
    if (auto* app = dynamic_cast<CMyOrbelApp*>(AfxGetApp()))
        m_ProgramDir = app->m_ProgramDir;

    m_Splash.ShowSplash(this);
    m_Splash.SetStatusText(" Starting Program");
    // The display behind Direct3D opens while the plug-in messages pause.
    D3D8BeginOpeningDisplay();
    LoadPlugins();
    m_Splash.HideSplash();

    // The base class calls OnCreateClient from here, so the splitter and its views exist only
    // after this call.
    if (CFrameWnd::OnCreate(createStruct) == -1)
        return -1;
    if (!CreateBars())
        return -1;
    SetUpTabs();

    // The device is created for the lower-right pane's window, the pane HandFrameStateToViews
    // later makes the perspective view.
    CMyOrbelView* lowerRight = GetPaneView(1, 1);
    if (lowerRight == nullptr || !InitDirect3D(lowerRight->GetSafeHwnd())) {
        MessageBox("Error on start Direct3D", "Error", MB_ICONSTOP);
        return -1;
    }

    // The document holds the same device as the frame; without a document found, it gets none.
    if (CMyOrbelDoc* document = GetSceneDocument())
        document->m_pDevice = m_pDevice;
    m_MaterialPanels.GetMaterialPanel().MakePreviewSphere(m_pDevice);

    // Must follow InitDirect3D, because the views receive the grid and axes buffers, which are
    // empty before it.
    HandFrameStateToViews();
    // The views were created with size 0; this gives the four panes equal halves.
    HalveSplitter();
    return 0;
}

BOOL CMainFrame::InitDirect3D(HWND window)
{
    // Reset takes the new interface; a null result fails start-up before any mode text is made.
    m_pD3D.Reset(Direct3DCreate8(D3D_SDK_VERSION));
    if (!m_pD3D)
        return FALSE;
    D3DDISPLAYMODE mode{};
    if (FAILED(m_pD3D->GetAdapterDisplayMode(kProgramAdapter, &mode)))
        return FALSE;

    CString modeText = "Hardware mode: \n";
    D3DPRESENT_PARAMETERS present = ChoosePresentParameters(m_pD3D, kProgramAdapter, mode.Format, modeText);
    // modeText ends as the heading, the depth line, then the vertex-processing words.
    const DWORD vertexProcessing = ChooseVertexProcessing(m_pD3D, kProgramAdapter, modeText);
    // Written before the device exists, so the About box tells also why a
    // start-up failed.
    if (auto* app = dynamic_cast<CMyOrbelApp*>(AfxGetApp()))
        app->m_Direct3DMode = modeText;

    // A failed creation hands back nothing to release.
    IDirect3DDevice8* device = nullptr;
    if (FAILED(m_pD3D->CreateDevice(kProgramAdapter, D3DDEVTYPE_HAL, window, vertexProcessing, &present, &device)))
        return FALSE;
    // From here the handle owns the device, and the destructor resets it even when a later step
    // returns FALSE.
    m_pDevice.Reset(device);

    SetStartRenderStates(m_pDevice);
    SetStartLight(m_pDevice);
    // The axes buffer is made only once the grid buffer exists; either one empty fails start-up.
    m_pGridBuffer = MakeGridBuffer(m_pDevice);
    if (!m_pGridBuffer)
        return FALSE;
    m_pAxesBuffer = MakeAxesBuffer(m_pDevice);
    return m_pAxesBuffer ? TRUE : FALSE;
}

BOOL CMainFrame::CheckDepthFormat(IDirect3D8* direct3D, UINT adapter, D3DFORMAT displayFormat,
                                  D3DFORMAT depthFormat)
{
    return DepthFormatAccepted(direct3D, adapter, displayFormat, depthFormat);
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    // AFX_IDW_PANE_FIRST is the id the frame's layout treats as its client area.
    if (!m_wndSplitter.CreateStatic(this, 2, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    // Creation order is the document's view order, which is the order of the
    // view blocks in the scene file.
    const int panes[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const auto& pane : panes) {
        if (!m_wndSplitter.CreateView(pane[0], pane[1], RUNTIME_CLASS(CMyOrbelView), CSize(0, 0), context))
            return FALSE;
    }
    // Set only after all four views exist, so a failure part-way leaves GetPaneView returning
    // null.
    m_SplitterReady = 1;
    return TRUE;
}

BOOL CMainFrame::CreateBars()
{
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadBitmap(IDR_MAINFRAME) || !m_wndToolBar.SetButtons(kToolBarButtons, kToolBarButtonCount))
        return FALSE;

    // Four panes with id 0, so none loads a string resource; their text comes from ShowCoordinates
    // and SetMessageText.
    static const UINT kIndicators[kStatusPaneCount] = {0, 0, 0, 0};
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, kStatusPaneCount))
        return FALSE;

    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);

    // Pane 0 keeps its default stretch; panes 1 to 3 get the fixed coordinate width.
    for (int pane = 1; pane < kStatusPaneCount; ++pane)
        m_wndStatusBar.SetPaneInfo(pane, 0, SBPS_NORMAL, kCoordinatePaneWidth);
    ShowCoordinates(FALSE, 0.0f, 0.0f, 0.0f);
    SetMessageText(AFX_IDS_IDLEMESSAGE);

    // The id ties the bar to the View menu's panel command, which OnBarCheck toggles.
    if (!m_wndToolsPanel.Create(this, IDD_TOOLS_PANEL, CBRS_RIGHT | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_HIDE_INPLACE,
                                ID_VIEW_TOOLS_PANEL))
        return FALSE;
    m_wndToolsPanel.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolsPanel);
    return TRUE;
}

void CMainFrame::SetUpTabs()
{
    // Without a tab control no tabs are made and no panel is shown.
    auto* tabs = static_cast<CTabCtrl*>(m_wndToolsPanel.GetDlgItem(IDC_TOOL_TABS));
    if (tabs == nullptr)
        return;
    tabs->InsertItem(0, "Create");
    tabs->InsertItem(1, "Modify");
    tabs->InsertItem(2, "Materials");
    tabs->SetCurSel(0);
    // OnTabSelChange writes through result and ignores the header, so calling it with null shows
    // the first tab's panel.
    LRESULT result = 0;
    OnTabSelChange(nullptr, &result);
}

void CMainFrame::OnTabSelChange(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (auto* tabs = static_cast<CTabCtrl*>(m_wndToolsPanel.GetDlgItem(IDC_TOOL_TABS)))
        m_CurrentTab = tabs->GetCurSel();
    ShowPanelOfCurrentTab();
}

void CMainFrame::ShowPanelOfCurrentTab()
{
    // The object panel is rebuilt on each tab change, so the plug-in names it lists belong to the
    // current tab.
    if (m_ObjectPanel.GetSafeHwnd() != nullptr)
        m_ObjectPanel.DestroyWindow();
    m_MaterialPanels.CloseList();

    CMyOrbelDoc* document = GetSceneDocument();
    if (m_CurrentTab == PLUGIN_CREATE || m_CurrentTab == PLUGIN_MODIFY) {
        // Placed in the IDC_PANEL_AREA placeholder; when it cannot be made, the tab shows no
        // object panel.
        if (m_ObjectPanel.CreatePanel(m_wndToolsPanel.GetDlgItem(IDC_PANEL_AREA))) {
            m_ObjectPanel.ShowWindow(SW_SHOW);
            const PluginList& tools = m_PluginHost.GetPlugins(m_CurrentTab);
            for (INT_PTR i = 0; i < tools.GetSize(); ++i)
                m_ObjectPanel.AddToolName(tools[i].plugin->GetName());
            if (document != nullptr)
                m_ObjectPanel.SetObjectName(document->m_Selection.GetName());
        }
    }
    if (m_CurrentTab == TabMaterials)
        m_MaterialPanels.OpenList();

    // Whatever the tab, the current plug-in is dropped and the material panel closed, so no tool
    // stays active across a tab change.
    DropCurrentPlugin();
    m_MaterialPanels.ClosePanel();
}

void CMainFrame::RefreshPanelsOfCurrentTab()
{
    if (m_CurrentTab != TabMaterials)
        ShowSelectionInObjectPanel();
    else
        m_MaterialPanels.Refresh();
}

void CMainFrame::OnPanelAreaClicked()
{
    // The placeholders only mark where panels go; clicking them does nothing.
}

void CMainFrame::HandFrameStateToViews()
{
    // Each view gets pointers into m_Modes, so a mode the frame changes is seen by all four views
    // without copying.
    for (const PaneKind& pane : kPaneKinds) {
        CMyOrbelView* view = GetPaneView(pane.row, pane.column);
        if (view == nullptr)
            continue;
        view->SetFrameState(m_pGridBuffer, m_pAxesBuffer, &m_Modes.m_ViewMode, &m_Modes.m_SelectionMode,
                            &m_Modes.m_TransformMode, &m_Modes.m_Pivot, m_Modes.m_AxisMask,
                            m_PluginHost.GetCurrentPluginSlot());
        view->SetViewKind(pane.kind, nullptr);
    }
}

// For an 800 by 600 client each column gets 398 and each row 300 pixels; a client 3 pixels wide
// gives 3/2-2 = -1, clamped to 0.
void CMainFrame::HalveSplitter()
{
    CRect client;
    m_wndSplitter.GetClientRect(&client);
    // A window narrower than four pixels would ask for negative columns.
    const int columnWidth = std::max(client.Width() / 2 - 2, 0);
    const int rowHeight = client.Height() / 2;
    for (int i = 0; i < 2; ++i) {
        m_wndSplitter.SetColumnInfo(i, columnWidth, kSplitterMinimum);
        m_wndSplitter.SetRowInfo(i, rowHeight, kSplitterMinimum);
    }
    m_wndSplitter.RecalcLayout();
}

void CMainFrame::RecalcLayout(BOOL notify)
{
    CFrameWnd::RecalcLayout(notify);
    // Until OnCreateClient has made all four views there is nothing to lay out, and a nested call
    // from the layout below returns at once.
    if (!m_SplitterReady || m_InLayout)
        return;
    m_InLayout = true;
    CRect client;
    m_wndSplitter.GetClientRect(&client);
    // Each frame layout above the minimum size resets the panes to halves, so a splitter position
    // the user dragged lasts only until the frame lays itself out again.
    if (client.Height() > kSplitterMinimum && client.Width() > kSplitterMinimum)
        HalveSplitter();
    FitToolsPanelToSplitter();
    m_InLayout = false;
}

void CMainFrame::FitToolsPanelToSplitter()
{
    if (m_wndToolsPanel.GetSafeHwnd() == nullptr)
        return;
    CRect splitter;
    m_wndSplitter.GetClientRect(&splitter);
    CRect panel;
    // The window rectangle is in screen coordinates, while MoveWindow takes the parent's client
    // coordinates.
    m_wndToolsPanel.GetWindowRect(&panel);
    if (CWnd* parent = m_wndToolsPanel.GetParent())
        parent->ScreenToClient(&panel);
    // Position and width stay; only the height changes, to the splitter's client height.
    m_wndToolsPanel.MoveWindow(panel.left, panel.top, panel.Width(), splitter.Height(), TRUE);
    m_wndToolsPanel.Invalidate();
}

void CMainFrame::ShowCoordinates(BOOL show, float x, float y, float z)
{
    const char* labels[3] = {"X: ", "Y: ", "Z: "};
    const float values[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        CString text = labels[axis];
        // With show FALSE the panes read just "X: ", "Y: " and "Z: "; with show TRUE and x = 1.5,
        // pane 1 reads "X: 1.500".
        if (show) {
            CString value;
            value.Format("%0.3f", values[axis]);
            text += value;
        }
        m_wndStatusBar.SetPaneText(axis + 1, text, TRUE);
    }
}

CMyOrbelView* CMainFrame::GetPaneView(int row, int column) const
{
    if (!m_SplitterReady)
        return nullptr;
    // Null for a pane that is not a CMyOrbelView.
    return dynamic_cast<CMyOrbelView*>(m_wndSplitter.GetPane(row, column));
}

CMyOrbelDoc* CMainFrame::GetSceneDocument() const
{
    // The document is found through the upper-left view; null before the views exist.
    CMyOrbelView* upperLeft = GetPaneView(0, 0);
    return upperLeft != nullptr ? dynamic_cast<CMyOrbelDoc*>(upperLeft->GetDocument()) : nullptr;
}
