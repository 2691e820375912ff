// The host's side of the plug-in protocol: binding the libraries, the
// current tool, and serving request codes against the site's scene.
#include "orbel/host/PluginHost.h"

#include "orbel/host/RequestServing.h"

#include <model/MyOrbelDoc.h>
#include <model/SelectionBounds.h>

// The site is held by reference and must outlive the host.
cPluginHost::cPluginHost(cPluginHostSite& site)
    : m_Site(site)
{
}

cPluginHost::~cPluginHost()
{
    ReleasePlugins();
}

void cPluginHost::LoadPlugins(const CString& programDirectory, const PluginStatusFunction& showStatus)
{
    LoadPluginsFromFolder(programDirectory, m_Plugins, &cPluginHost::LoadPlugin, showStatus);
}

BOOL cPluginHost::LoadPlugin(LPCSTR fileName, PluginRecord& record)
{
    // Cleared first, so every failure below leaves the record with no object.
    record.plugin = nullptr;
    record.hModule = ::LoadLibraryA(fileName);
    if (record.hModule == nullptr)
        return FALSE;

    // Through the generic function type, which converts to any other.
    auto exported = reinterpret_cast<void (*)()>(::GetProcAddress(record.hModule, ORBEL_GET_PLUGIN_NAME));
    auto getPlugin = reinterpret_cast<GetPluginFunction>(exported);
    // A library without the export yields a null function; the record's object then stays null and
    // the library is freed below.
    if (getPlugin != nullptr)
        getPlugin(&record.plugin);

    // A library that cannot hand over an object is of no use and would
    // only be dereferenced later: it is not kept loaded.
    if (record.plugin == nullptr) {
        ::FreeLibrary(record.hModule);
        record.hModule = nullptr;
        return FALSE;
    }
    return TRUE;
}

void cPluginHost::ReleasePlugins()
{
    // Cleared before the lists are released, so neither the current tool nor the handed object
    // outlives its library.
    m_pCurrentPlugin = nullptr;
    m_HandedObjectId = -1;
    ::ReleasePlugins(m_Plugins);
}

// Looks through all four lists for a plug-in whose pointer value equals the argument and returns
// the first match; null when no list holds it.
cPlugin* cPluginHost::FindLoadedPlugin(LPARAM argument) const
{
    for (const PluginList& list : m_Plugins) {
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            if (reinterpret_cast<LPARAM>(list[i].plugin) == argument)
                return list[i].plugin;
        }
    }
    return nullptr;
}

void cPluginHost::Activate(cPlugin* tool, CWnd* toolArea)
{
    // The tool must not be null. A tool that is already current is hidden and then shown again.
    DropCurrentPlugin();
    tool->ShowPanel(toolArea);
    m_pCurrentPlugin = tool;
}

void cPluginHost::ServeActivation()
{
    if (m_pCurrentPlugin != nullptr)
        ServePlugin(m_pCurrentPlugin, PE_ACTIVATE);
}

void cPluginHost::RefreshCurrentPlugin()
{
    if (m_pCurrentPlugin != nullptr)
        ServePlugin(m_pCurrentPlugin, PE_REFRESH);
}

void cPluginHost::DropCurrentPlugin()
{
    if (m_pCurrentPlugin != nullptr)
        m_pCurrentPlugin->HidePanel();
    m_pCurrentPlugin = nullptr;
    m_HandedObjectId = -1;
}

bool cPluginHost::PassPanelAction()
{
    if (m_pCurrentPlugin == nullptr)
        return false;
    m_pCurrentPlugin->SetParam(PR_PANEL_ACTION, nullptr);
    return true;
}

bool cPluginHost::HoldsHandedObject() const
{
    // A handed object only counts while some tool is current.
    return m_pCurrentPlugin != nullptr && m_HandedObjectId >= 0;
}

bool cPluginHost::HoldsObjectOf(const CList<cObjekt3D*, cObjekt3D*>& objects) const
{
    if (!HoldsHandedObject())
        return false;
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        // Objects are matched by id rather than pointer, so a freed object is never touched.
        if (objects.GetNext(pos)->m_Id == m_HandedObjectId)
            return true;
    }
    return false;
}

bool cPluginHost::HandedObjectGone() const
{
    const CMyOrbelDoc* document = m_Site.GetSceneDocument();
    // With no document at all the handed object counts as gone.
    return HoldsHandedObject() && (document == nullptr || document->FindObjectById(m_HandedObjectId) == nullptr);
}

void cPluginHost::ServeRequest(cPlugin* plugin, int code)
{
    if (plugin == nullptr)
        return;
    CMyOrbelDoc* document = m_Site.GetSceneDocument();
    // These codes do not need a document and are served even when there is none.
    switch (code) {
    case PR_DEVICE:
        plugin->SetParam(PR_DEVICE, m_Site.GetDevice());
        return;
    case PR_REPEAT:
        // Every code ServeRepeat yields is served for the same plug-in through this function
        // again.
        ServeRepeat(plugin, [this, plugin](int repeated) { ServeRequest(plugin, repeated); });
        return;
    case PR_EXECUTE:
        plugin->SetParam(PR_EXECUTE, nullptr);
        return;
    case PR_SELECT_OBJECTS:
        m_Site.SetSelectionMode(SelectObjects);
        return;
    case PR_SELECT_FACES:
        m_Site.SetSelectionMode(SelectFaces);
        return;
    case PR_SELECT_VERTICES:
        m_Site.SetSelectionMode(SelectVertices);
        return;
    default:
        break;
    }
    // Every remaining code works on the document and is dropped when there is none.
    if (document == nullptr)
        return;

    switch (code) {
    case PR_NEW_OBJECT: {
        auto* object = new cObjekt3D;
        // The new object becomes the only selected object before it is added to the document.
        document->m_Selection.Clear();
        document->m_Selection.AddObject(object, TRUE);
        document->AddObject(object);
        // Delete, Join, New and Open drop the tool that still holds this
        // object, so it never writes into a freed one.
        if (plugin == m_pCurrentPlugin)
            m_HandedObjectId = object->m_Id;
        plugin->SetParam(PR_NEW_OBJECT, object);
        // The site shows the new selection, refreshes the current tool and redraws.
        m_Site.NotifySelectionChanged();
        break;
    }
    case PR_SELECTION:
        plugin->SetParam(PR_SELECTION, &document->m_Selection);
        break;
    case PR_CLEAR_SELECTION:
        document->m_Selection.Clear();
        break;
    case PR_NEW_MATERIAL: {
        auto* material = new cMaterial;
        document->m_Materials.Add(material);
        plugin->SetParam(PR_NEW_MATERIAL, material);
        break;
    }
    case PR_MATERIAL_INDEX: {
        // Index of the last material, -1 for an empty list; the plug-in gets a pointer to this
        // local, which is valid only during SetParam.
        int last = static_cast<int>(document->m_Materials.GetSize()) - 1;
        plugin->SetParam(PR_MATERIAL_INDEX, &last);
        break;
    }
    case PR_MATERIALS:
        plugin->SetParam(PR_MATERIALS, &document->m_Materials);
        break;
    case PR_UNDO_POINT: {
        const char* label = plugin->GetText(PR_UNDO_POINT);
        // A plug-in that gives no label still gets an undo point, under an empty name.
        document->SaveUndoState(CString(label != nullptr ? label : ""));
        break;
    }
    default:
        break;
    }
}

bool cPluginHost::ServePlugin(cPlugin* plugin, int event, const OwnRequestServer& serveOwn)
{
    const bool served = ServePluginEvent(plugin, event, [this, plugin, &serveOwn](int code) {
        // A code goes to ServeRequest when there is no own server or it returns false for that
        // code.
        if (!serveOwn || !serveOwn(code))
            ServeRequest(plugin, code);
    });
    // The plug-in may have shortened objects whose faces or vertices are
    // selected.
    if (CMyOrbelDoc* document = m_Site.GetSceneDocument(); served && document != nullptr)
        PruneSelection(document->m_Selection);
    return served;
}

bool cPluginHost::RunPlugin(LPARAM argument)
{
    cPlugin* plugin = FindLoadedPlugin(argument);
    // An argument that matches no loaded plug-in returns false without serving anything.
    return plugin != nullptr && ServePlugin(plugin, PE_EXECUTE);
}
