// The main window: the 2 x 2 splitter of views, tool bar, status bar, the
// tools panel and its message map. It owns the one Direct3D device, the tool
// modes every view reads and the plug-in host, which do their own work, and
// releases everything at shut-down.
#pragma once

#include "orbel/frame/SplashWnd.h"
#include "orbel/host/PluginHost.h"
#include "orbel/panels/Dialogy1.h"
#include "orbel/panels/MaterialBridge.h"
#include "orbel/panels/PanelMessages.h"
#include "orbel/views/Direct3DHandle.h"
#include "orbel/views/ToolModes.h"
#include "orbel/views/ViewFrame.h"

#include <d3d8/D3D8.h>
#include <framework/Afx.h>
#include <plugins/common/Plugin.h>

class CMyOrbelView;
class CMyOrbelDoc;
class cObjekt3D;

// The tabs of the tools panel; the first two also index the plug-in lists
// whose tools they offer.
enum ToolsTab : int {
    TabCreate = 0,
    TabModify = 1,
    TabMaterials = 2,
};

class CMainFrame : public CFrameWnd, public cViewFrame, public cPluginHostSite {
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    // Direct3D start-up on the given window (the steps of
    // Direct3DStartup.h); FALSE on any failure, with the objects made so far
    // left to the destructor.
    BOOL InitDirect3D(HWND window);
    static BOOL CheckDepthFormat(IDirect3D8* direct3D, UINT adapter, D3DFORMAT displayFormat,
                                 D3DFORMAT depthFormat);

    // Binds the libraries of "Plugins" while the splash window reports it.
    void LoadPlugins();
    // One library into a record: cPluginHost::LoadPlugin.
    static BOOL LoadPlugin(LPCSTR fileName, PluginRecord& record);

    // Status panes 1 to 3: "X: ", "Y: ", "Z: ", with the values when shown.
    void ShowCoordinates(BOOL show, float x, float y, float z) override;

    void RecalcLayout(BOOL notify = TRUE) override;

    // ---- serving plug-ins: the host's work (cPluginHost), with the panels
    // kept in step ----
    void ServeRequest(cPlugin* plugin, int code) override;
    using OwnRequestServer = cPluginHost::OwnRequestServer;
    BOOL ServePlugin(cPlugin* plugin, int event, const OwnRequestServer& serveOwn = nullptr);
    // The object panel shows the selection, the current plug-in gets
    // PE_REFRESH, and every view is redrawn.
    void NotifySelectionChanged() override;
    void SetSelectionMode(SelectionMode mode) override { m_Modes.m_SelectionMode = mode; }
    // PE_ACTIVATE for the plug-in that just became current, then a redraw.
    void OnPluginActivated();
    // The current plug-in's HidePanel, then no current plug-in, and the
    // object panel's tools list names none.
    void DropCurrentPlugin() override;
    // The scene was replaced by New or Open: a tool still holding an object
    // of the old scene must not write into it, and the panels show the new
    // scene.
    void OnSceneReplaced();

    // The panels' and plug-ins' posted WM_USER codes (FM_...); always 1.
    afx_msg LRESULT OnPanelMessage(WPARAM code, LPARAM argument);

    // ---- commands: modes, edits, undo and redo ----
    // A mode button toggles its mode; a view mode ends the transform mode
    // and the reverse; both drop the current tool.
    afx_msg void OnViewMode(UINT commandId);
    afx_msg void OnObjectMode(UINT commandId);
    // Sets the selection mode and empties the selection (no undo step).
    afx_msg void OnSelectMode(UINT commandId);
    // Toggles one axis mask, but never to a third active axis.
    afx_msg void OnMaskAxis(UINT commandId);
    afx_msg void OnPivotMode();
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnJoinObjects();
    afx_msg void OnCloneObject();
    afx_msg void OnDeleteSelection();
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateViewRotate(CCmdUI* cmdUI);
    afx_msg void OnUpdateViewMove(CCmdUI* cmdUI);
    afx_msg void OnUpdateViewZoom(CCmdUI* cmdUI);
    afx_msg void OnUpdateRotateObject(CCmdUI* cmdUI);
    afx_msg void OnUpdateMoveObject(CCmdUI* cmdUI);
    afx_msg void OnUpdateScaleObject(CCmdUI* cmdUI);
    afx_msg void OnUpdateSelectObject(CCmdUI* cmdUI);
    afx_msg void OnUpdateSelectPolygon(CCmdUI* cmdUI);
    afx_msg void OnUpdateSelectLine(CCmdUI* cmdUI);
    afx_msg void OnUpdateSelectPoint(CCmdUI* cmdUI);
    afx_msg void OnUpdateMaskX(CCmdUI* cmdUI);
    afx_msg void OnUpdateMaskY(CCmdUI* cmdUI);
    afx_msg void OnUpdateMaskZ(CCmdUI* cmdUI);
    afx_msg void OnUpdatePivotMode(CCmdUI* cmdUI);
    afx_msg void OnUpdateEditUndo(CCmdUI* cmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* cmdUI);
    afx_msg void OnUpdateJoinObjects(CCmdUI* cmdUI);
    afx_msg void OnUpdateCloneObject(CCmdUI* cmdUI);
    afx_msg void OnUpdateDeleteSelection(CCmdUI* cmdUI);

    // ---- import and export through the plug-ins of those kinds ----
    afx_msg void OnFileImport();
    afx_msg void OnFileExport();
    afx_msg void OnUpdateFileImport(CCmdUI* cmdUI);
    afx_msg void OnUpdateFileExport(CCmdUI* cmdUI);
    void OnImportExport(BOOL import);

    // What the views, panels and commands work with.
    CMyOrbelView* GetPaneView(int row, int column) const;
    CMyOrbelDoc* GetSceneDocument() const override;
    const PluginList& GetPlugins(int category) const { return m_PluginHost.GetPlugins(category); }
    PluginList& GetPlugins(int category) { return m_PluginHost.GetPlugins(category); }
    cPlugin* GetCurrentPlugin() const { return m_PluginHost.GetCurrentPlugin(); }
    int GetCurrentTab() const { return m_CurrentTab; }
    ViewMode GetViewMode() const { return m_Modes.m_ViewMode; }
    SelectionMode GetSelectionMode() const { return m_Modes.m_SelectionMode; }
    TransformMode GetTransformMode() const { return m_Modes.m_TransformMode; }
    BYTE GetPivot() const { return m_Modes.m_Pivot; }
    const float* GetAxisMasks() const { return m_Modes.m_AxisMask; }
    IDirect3DDevice8* GetDevice() const override { return m_pDevice; }
    CSplitterWnd& GetSplitter() { return m_wndSplitter; }
    CDialogBar& GetToolsPanel() { return m_wndToolsPanel; }
    cDialogy1& GetObjectPanel() { return m_ObjectPanel; }
    cDialog2& GetMaterialList() { return m_MaterialPanels.GetMaterialList(); }
    cDialogMtr& GetMaterialPanel() { return m_MaterialPanels.GetMaterialPanel(); }

    // The scene was replaced (New, Open, undo or redo): the current tab's
    // panel shows the new scene, the material list with no line selected and
    // no material panel, so that line k stays material k.
    void RefreshPanelsOfCurrentTab();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT createStruct, CCreateContext* context) override;

    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnTabSelChange(NMHDR* header, LRESULT* result);
    afx_msg void OnPanelAreaClicked();
    // "Render": the active view into an image file, with "Images" as the
    // current folder while the dialog and the rendering run. "Options": the
    // light's colour. Both redraw the views, even when cancelled.
    afx_msg void OnRender();
    afx_msg void OnOptions();
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateBars();
    void SetUpTabs();
    void HalveSplitter();
    void FitToolsPanelToSplitter();
    void ShowPanelOfCurrentTab();
    void HandFrameStateToViews();
    // The selection's name and colour in the object panel, when it is shown.
    void ShowSelectionInObjectPanel();
    // The tools list of the object panel shows the current plug-in's line,
    // or none.
    void ShowCurrentToolInObjectPanel();

    // Posted codes.
    void ActivateTool(LPARAM index);
    void RenameSelection();
    void SetSelectionColour();
    void DropPluginIfHeldObjectGone();

    // Plug-in codes: FM_RUN_PLUGIN serves only the object of a loaded
    // plug-in; PR_PANEL_ACTION needs a current plug-in. Both redraw when
    // something was done.
    void RunPlugin(LPARAM argument);
    void RunPanelAction();

    Direct3DHandle<IDirect3DVertexBuffer8> m_pGridBuffer;
    Direct3DHandle<IDirect3DVertexBuffer8> m_pAxesBuffer;
    cToolModes m_Modes;
    Direct3DHandle<IDirect3D8> m_pD3D;
    Direct3DHandle<IDirect3DDevice8> m_pDevice;
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    CDialogBar m_wndToolsPanel;
    cDialogy1 m_ObjectPanel;
    cMaterialBridge m_MaterialPanels{m_wndToolsPanel, [this] { return GetSceneDocument(); }};
    int m_CurrentTab = 0;
    cPluginHost m_PluginHost{*this};
    cSplashWnd m_Splash;
    CSplitterWnd m_wndSplitter;
    BYTE m_SplitterReady = 0;
    CString m_ProgramDir;
    bool m_InLayout = false;
};
