// The plug-in host: the four lists of loaded libraries, the current tool
// and the object last handed to it, and the serving of requests. It knows
// the scene and the device only through its site, so it runs without the
// main window: the frame is one site, a test another.
#pragma once

#include "orbel/host/PluginLoader.h"

#include <model/SelectionMode.h>
#include <plugins/common/Plugin.h>

#include <functional>

class CMyOrbelDoc;
class cObjekt3D;
struct IDirect3DDevice8;

// What the host asks of the program around it.
class cPluginHostSite {
public:
    virtual ~cPluginHostSite() = default;

    // Null while there is none; requests that need it are then ignored.
    virtual CMyOrbelDoc* GetSceneDocument() const = 0;
    virtual IDirect3DDevice8* GetDevice() const = 0;
    // PR_SELECT_OBJECTS, PR_SELECT_FACES, PR_SELECT_VERTICES.
    virtual void SetSelectionMode(SelectionMode mode) = 0;
    // The selection changed while serving (PR_NEW_OBJECT): the site shows
    // it, has RefreshCurrentPlugin run and redraws.
    virtual void NotifySelectionChanged() = 0;
};

class cPluginHost {
public:
    explicit cPluginHost(cPluginHostSite& site);
    // Ends every plug-in still loaded (ReleasePlugins).
    ~cPluginHost();
    cPluginHost(const cPluginHost&) = delete;
    cPluginHost& operator=(const cPluginHost&) = delete;

    // ---- the lists ----
    // Scans "Plugins" under the program folder (see LoadPluginsFromFolder).
    void LoadPlugins(const CString& programDirectory, const PluginStatusFunction& showStatus);
    // Loads the library by its name (relative to the current folder), stores
    // the module in the record and asks the library's GetPlugin for its
    // object. FALSE when the library does not load, lacks GetPlugin or hands
    // back no object; the library is then freed again and the record left
    // empty.
    static BOOL LoadPlugin(LPCSTR fileName, PluginRecord& record);
    // Release, then the library is freed, kind by kind in load order; the
    // current tool gets no HidePanel first (Release deletes its panel).
    void ReleasePlugins();
    const PluginList& GetPlugins(int category) const { return m_Plugins[category]; }
    PluginList& GetPlugins(int category) { return m_Plugins[category]; }
    // The loaded plug-in whose object this is; a posted value is only
    // compared, never followed, until it is known to be one.
    cPlugin* FindLoadedPlugin(LPARAM argument) const;

    // ---- the current tool ----
    cPlugin* GetCurrentPlugin() const { return m_pCurrentPlugin; }
    // The slot the views read the current tool from.
    cPlugin** GetCurrentPluginSlot() { return &m_pCurrentPlugin; }
    // The previous tool is dropped, the tool's panel shown in toolArea and
    // the tool made current. PE_ACTIVATE is ServeActivation's.
    void Activate(cPlugin* tool, CWnd* toolArea);
    void ServeActivation();
    // PE_REFRESH for the current tool, when there is one.
    void RefreshCurrentPlugin();
    // The current tool's HidePanel, then none; it holds no object any more.
    void DropCurrentPlugin();
    // SetParam(PR_PANEL_ACTION, NULL) to the current tool; false without one.
    bool PassPanelAction();

    // ---- the object handed to the current tool by PR_NEW_OBJECT ----
    bool HoldsHandedObject() const;
    // Whether the handed object is one of these.
    bool HoldsObjectOf(const CList<cObjekt3D*, cObjekt3D*>& objects) const;
    // Whether the current tool holds an object the document no longer has.
    bool HandedObjectGone() const;

    // ---- serving ----
    // Answers one request code of the plug-in; codes the host does not
    // serve (the views' and the import and export commands' own, unknown
    // ones) are ignored. Never redraws: the caller does.
    void ServeRequest(cPlugin* plugin, int code);
    // Serves the plug-in for the event. A starter that serves some codes
    // itself (a view: PR_POINT, PR_CAPTURE_MOUSE, PR_PICK_POINT) passes
    // serveOwn, which returns true for a code it served; every other code
    // goes to ServeRequest. Returns whether the plug-in accepted the event.
    using OwnRequestServer = std::function<bool(int code)>;
    bool ServePlugin(cPlugin* plugin, int event, const OwnRequestServer& serveOwn = nullptr);
    // FM_RUN_PLUGIN: PE_EXECUTE for a loaded plug-in; whether it accepted.
    bool RunPlugin(LPARAM argument);

private:
    cPluginHostSite& m_Site;
    PluginLists m_Plugins;
    cPlugin* m_pCurrentPlugin = nullptr;
    // The object last handed to the current plug-in through PR_NEW_OBJECT,
    // known by id; -1 when it holds none.
    int m_HandedObjectId = -1;
};
