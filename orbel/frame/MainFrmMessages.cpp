// The frame's one handler of the WM_USER codes the panels and plug-ins post.
// Posting means each action runs after the control notification that caused
// it has finished.
#include "orbel/frame/MainFrm.h"

#include "orbel/resources/Resource.h"

#include <model/MyOrbelDoc.h>

LRESULT CMainFrame::OnPanelMessage(WPARAM code, LPARAM argument)
{
    switch (code) {
    case FM_ACTIVATE_TOOL:
        ActivateTool(argument);
        break;
    case FM_RENAME:
        RenameSelection();
        break;
    case FM_SHOW_MATERIAL:
        m_MaterialPanels.ShowMaterial(argument);
        break;
    case FM_ADD_MATERIAL:
        m_MaterialPanels.AddMaterial();
        break;
    case FM_REMOVE_MATERIAL:
        m_MaterialPanels.RemoveMaterial(argument);
        break;
    case FM_APPLY_MATERIAL:
        m_MaterialPanels.ApplyMaterial();
        break;
    case FM_DRAW_MATERIAL:
        m_MaterialPanels.DrawMaterial();
        break;
    case FM_ASSIGN_MATERIAL:
        m_MaterialPanels.AssignMaterial(argument, m_Modes.m_SelectionMode);
        break;
    case FM_SET_COLOUR:
        SetSelectionColour();
        break;
    case FM_RUN_PLUGIN:
        RunPlugin(argument);
        break;
    case PR_PANEL_ACTION:
        RunPanelAction();
        break;
    default:
        break;
    }
    return 1;
}

void CMainFrame::ActivateTool(LPARAM index)
{
    if (m_CurrentTab != PLUGIN_CREATE && m_CurrentTab != PLUGIN_MODIFY)
        return;
    PluginList& tools = m_PluginHost.GetPlugins(m_CurrentTab);
    if (index < 0 || index >= tools.GetSize())
        return;
    // Choosing the current tool again hides and shows its panel again.
    DropCurrentPlugin();
    m_Modes.EndNavigationAndTransform();
    CWnd* toolArea = m_wndToolsPanel.GetDlgItem(IDC_PLUGIN_AREA);
    m_PluginHost.Activate(tools[index].plugin, toolArea);
    if (toolArea != nullptr)
        toolArea->EnableWindow(FALSE);
    ShowCurrentToolInObjectPanel();
    OnPluginActivated();
}

void CMainFrame::RenameSelection()
{
    CMyOrbelDoc* document = GetSceneDocument();
    if (document == nullptr)
        return;
    document->m_Selection.SetName(m_ObjectPanel.GetObjectName());
    // Not an undo step, but a change the user must be asked to save.
    if (!document->m_Selection.m_Objects.IsEmpty())
        document->SetModifiedFlag(TRUE);
}

void CMainFrame::SetSelectionColour()
{
    CMyOrbelDoc* document = GetSceneDocument();
    if (document == nullptr)
        return;
    float colour[4];
    m_ObjectPanel.GetColour(colour);
    document->m_Selection.SetColour(colour[0], colour[1], colour[2], colour[3]);
    // The notice ends with the full redraw; a second one would show nothing new.
    NotifySelectionChanged();
}

void CMainFrame::RunPlugin(LPARAM argument)
{
    if (!m_PluginHost.RunPlugin(argument))
        return;
    if (CMyOrbelDoc* document = GetSceneDocument())
        document->RedrawViews(nullptr);
}

void CMainFrame::RunPanelAction()
{
    if (!m_PluginHost.PassPanelAction())
        return;
    if (CMyOrbelDoc* document = GetSceneDocument())
        document->RedrawViews(nullptr);
}
