// The frame's side of the plug-in host: loading behind the splash window,
// serving through the host, and the object panel kept in step with the
// selection and the current tool.
#include "orbel/frame/MainFrm.h"

#include <model/MyOrbelDoc.h>

// Each progress text from the host goes to the splash window's status line.
void CMainFrame::LoadPlugins()
{
    m_PluginHost.LoadPlugins(m_ProgramDir, [this](LPCSTR text) { m_Splash.SetStatusText(text); });
}

BOOL CMainFrame::LoadPlugin(LPCSTR fileName, PluginRecord& record)
{
    return cPluginHost::LoadPlugin(fileName, record);
}

void CMainFrame::ServeRequest(cPlugin* plugin, int code)
{
    m_PluginHost.ServeRequest(plugin, code);
}

BOOL CMainFrame::ServePlugin(cPlugin* plugin, int event, const OwnRequestServer& serveOwn)
{
    // The host's bool becomes the TRUE or FALSE the frame's callers expect.
    return m_PluginHost.ServePlugin(plugin, event, serveOwn) ? TRUE : FALSE;
}

void CMainFrame::ShowSelectionInObjectPanel()
{
    CMyOrbelDoc* document = GetSceneDocument();
    // Only the create and modify tabs show an object, and only once the panel window exists.
    if (document == nullptr || (m_CurrentTab != PLUGIN_CREATE && m_CurrentTab != PLUGIN_MODIFY) ||
        m_ObjectPanel.GetSafeHwnd() == nullptr)
        return;
    m_ObjectPanel.SetObjectName(document->m_Selection.GetName());
    float colour[4];
    document->m_Selection.GetColour(colour);
    // The panel's four colour fields are filled before the swatch is drawn from them.
    m_ObjectPanel.m_Red = colour[0];
    m_ObjectPanel.m_Green = colour[1];
    m_ObjectPanel.m_Blue = colour[2];
    m_ObjectPanel.m_Alpha = colour[3];
    m_ObjectPanel.DrawColourSwatch();
}

void CMainFrame::NotifySelectionChanged()
{
    // The panel is updated first, then the current tool is refreshed, then every view is redrawn.
    ShowSelectionInObjectPanel();
    m_PluginHost.RefreshCurrentPlugin();
    if (CMyOrbelDoc* document = GetSceneDocument())
        document->RedrawViews(nullptr);
}

void CMainFrame::OnPluginActivated()
{
    m_PluginHost.ServeActivation();
    if (CMyOrbelDoc* document = GetSceneDocument())
        document->RedrawViews(nullptr);
}

void CMainFrame::DropCurrentPlugin()
{
    m_PluginHost.DropCurrentPlugin();
    // With no current tool, the panel's tool line is cleared to -1.
    ShowCurrentToolInObjectPanel();
}

void CMainFrame::ShowCurrentToolInObjectPanel()
{
    if (m_ObjectPanel.GetSafeHwnd() == nullptr || (m_CurrentTab != PLUGIN_CREATE && m_CurrentTab != PLUGIN_MODIFY))
        return;
    // Stays -1 when there is no current tool or the tool is not in this tab's list; the loop keeps
    // the last matching index.
    int line = -1;
    cPlugin* current = m_PluginHost.GetCurrentPlugin();
    const PluginList& tools = m_PluginHost.GetPlugins(m_CurrentTab);
    for (INT_PTR i = 0; i < tools.GetSize(); ++i) {
        if (tools[i].plugin == current && current != nullptr)
            line = static_cast<int>(i);
    }
    m_ObjectPanel.ShowToolLine(line);
}

void CMainFrame::DropPluginIfHeldObjectGone()
{
    if (m_PluginHost.HandedObjectGone())
        DropCurrentPlugin();
}

void CMainFrame::OnSceneReplaced()
{
    // A tool that holds no handed object stays current; the panels are refreshed in either case.
    if (m_PluginHost.HoldsHandedObject())
        DropCurrentPlugin();
    RefreshPanelsOfCurrentTab();
}
