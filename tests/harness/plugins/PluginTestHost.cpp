/*
 * Builds a document, a device and a frame window whose placeholder child holds the plug-in panels,
 * and loads libraries through the program's CMainFrame::LoadPlugin, keeping each record for
 * release at the end. Events go through ServePluginEvent with a callback that appends each code to
 * servedCodes and answers it: Mouse and ServeFile answer the view's codes themselves and pass the
 * rest to ServeFrameRequest. Codes a panel or plug-in posts to the frame reach OnPosted through
 * HostWindow only while DeliverPosted runs, so Activate, Deactivate, Mouse, ServeFile, Notify and
 * TypeIntoPanel end with it.
 */
#include "harness/plugins/PluginTestHost.h"

#include "orbel/frame/MainFrm.h"
#include "orbel/host/PluginLoader.h"
#include "orbel/host/RequestServing.h"

#include <d3d8/TestControl.h>
#include <testsupport/ControlInput.h>
#include <testsupport/TestSupport.h>

#include <cstdio>

namespace orbel::test {

// A frame that only routes WM_USER to the host's OnPosted and reports it handled.
class PluginTestHost::HostWindow : public CFrameWnd {
public:
    explicit HostWindow(PluginTestHost& host)
        : m_Host(host)
    {
    }

protected:
    LRESULT OnUserMessage(WPARAM code, LPARAM argument)
    {
        m_Host.OnPosted(code, argument);
        return 1;
    }
    DECLARE_MESSAGE_MAP()

private:
    PluginTestHost& m_Host;
};

BEGIN_MESSAGE_MAP(PluginTestHost::HostWindow, CFrameWnd)
    ON_MESSAGE(WM_USER, OnUserMessage)
END_MESSAGE_MAP()

PluginTestHost::PluginTestHost()
{
    std::filesystem::create_directories(m_Folder / "Temp");
    EnsureApplication();
    D3D8SetTestControl(D3D8TestControl{});

    m_Document = std::make_unique<CMyOrbelDoc>();
    m_Document->m_ProgramDir = m_Folder.ProgramDirectory().c_str();

    m_Direct3D = Direct3DCreate8(D3D_SDK_VERSION);
    // When no device can be made, m_Device stays null and the document, and any PR_DEVICE answer,
    // get null; CreateDevice's result is not checked.
    if (m_Direct3D != nullptr) {
        D3DPRESENT_PARAMETERS pp{};
        pp.Windowed = TRUE;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        m_Direct3D->CreateDevice(0, D3DDEVTYPE_HAL, reinterpret_cast<HWND>(1), D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &pp, &m_Device);
    }
    m_Document->m_pDevice = m_Device;

    m_Window = new HostWindow(*this);
    m_Window->Create(nullptr, "Plug-in test host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 600));
    m_Window->ShowWindow(SW_SHOW);
    // The placeholder is an owner-draw button child with id 1011; Activate passes it to ShowPanel
    // as the panel's parent.
    m_Placeholder = new CWnd;
    m_Placeholder->Create("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 290, 500), m_Window,
                          1011);
}

PluginTestHost::~PluginTestHost()
{
    // The panel is hidden and posted codes delivered before any plug-in is released, so nothing
    // queued reaches a released object.
    if (m_Current != nullptr)
        m_Current->HidePanel();
    m_Current = nullptr;
    DeliverPosted();
    PluginLists lists;
    // Every loaded record goes into the PLUGIN_CREATE list so that the program's ReleasePlugins
    // takes all of them in one call.
    for (PluginRecord& record : m_Loaded)
        lists[PLUGIN_CREATE].Add(record);
    ReleasePlugins(lists);
    if (m_Placeholder != nullptr) {
        m_Placeholder->DestroyWindow();
        delete m_Placeholder;
    }
    if (m_Window != nullptr)
        m_Window->DestroyWindow();  // a frame deletes itself
    RunUntilIdle();
    // The document goes before the device it points to.
    m_Document.reset();
    if (m_Device != nullptr)
        m_Device->Release();
    if (m_Direct3D != nullptr)
        m_Direct3D->Release();
}

cPlugin* PluginTestHost::Load(const std::string& fileName)
{
    const std::string path = std::string(ORBEL_PLUGIN_DIR) + "/" + fileName;
    PluginRecord record;
    if (!CMainFrame::LoadPlugin(path.c_str(), record)) {
        std::fprintf(stderr, "the plug-in test host cannot load %s\n", path.c_str());
        return nullptr;
    }
    // Only records that loaded are kept; loading a library twice keeps two records.
    m_Loaded.push_back(record);
    return record.plugin;
}

void PluginTestHost::Activate(cPlugin* plugin)
{
    if (m_Current != nullptr)
        m_Current->HidePanel();
    plugin->ShowPanel(m_Placeholder);
    m_Current = plugin;
    // Served after m_Current is set, so a PR_NEW_OBJECT answered during activation also sends
    // PE_REFRESH to this tool.
    ServeFromFrame(plugin, PE_ACTIVATE);
    DeliverPosted();
}

void PluginTestHost::Deactivate()
{
    if (m_Current != nullptr)
        m_Current->HidePanel();
    m_Current = nullptr;
    DeliverPosted();
}

bool PluginTestHost::Mouse(int event, const D3DXVECTOR3& point)
{
    if (m_Current == nullptr)
        return false;
    cPlugin* plugin = m_Current;
    const bool accepted = ServePluginEvent(plugin, event, [this, plugin, &point](int code) {
        servedCodes.push_back(code);
        if (code == PR_POINT) {
            // The plug-in gets a pointer to a local copy of three floats, valid only during
            // SetParam.
            float copy[3] = {point.x, point.y, point.z};
            plugin->SetParam(PR_POINT, copy);
        } else if (code == PR_CAPTURE_MOUSE) {
            ++mouseCaptures;
        } else {
            ServeFrameRequest(plugin, code);
        }
    });
    DeliverPosted();
    return accepted;
}

void PluginTestHost::Drag(const D3DXVECTOR3& from, const std::vector<D3DXVECTOR3>& to)
{
    Press(from);
    for (const D3DXVECTOR3& point : to)
        Move(point);
    // With no moves, the release is at `from`: a click.
    Release(to.empty() ? from : to.back());
}

bool PluginTestHost::ServeFromFrame(cPlugin* plugin, int event)
{
    return ServePluginEvent(plugin, event, [this, plugin](int code) {
        servedCodes.push_back(code);
        ServeFrameRequest(plugin, code);
    });
}

bool PluginTestHost::ServeFile(cPlugin* plugin, int event, const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    CString fullPath(path.c_str());
    // The title is the text after the last slash or backslash: "C:\\a/b.x" gives "b.x"; with no
    // separator it is the whole path. Both strings live only while the event is served.
    CString title(path.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
    const bool accepted = ServePluginEvent(plugin, event, [&](int code) {
        servedCodes.push_back(code);
        if (code == PR_FILE_PATH)
            plugin->SetParam(PR_FILE_PATH, &fullPath);
        else if (code == PR_FILE_TITLE)
            plugin->SetParam(PR_FILE_TITLE, &title);
        else
            ServeFrameRequest(plugin, code);
    });
    DeliverPosted();
    return accepted;
}

bool PluginTestHost::Notify(cPlugin* plugin, int event)
{
    const bool accepted = ServeFromFrame(plugin, event);
    DeliverPosted();
    return accepted;
}

// The frame's answers, against the document; view-only codes reaching the
// frame are ignored as the frame ignores them.
void PluginTestHost::ServeFrameRequest(cPlugin* plugin, int code)
{
    CMyOrbelDoc& document = *m_Document;
    switch (code) {
    case PR_NEW_OBJECT: {
        // The new object becomes the only selection and joins the document before the plug-in
        // receives it; the refresh that follows runs a second serving loop inside the first.
        auto* object = new cObjekt3D;
        document.m_Selection.Clear();
        document.m_Selection.AddObject(object, TRUE);
        document.AddObject(object);
        plugin->SetParam(PR_NEW_OBJECT, object);
        if (m_Current != nullptr)
            ServeFromFrame(m_Current, PE_REFRESH);
        break;
    }
    case PR_SELECTION:
        plugin->SetParam(PR_SELECTION, &document.m_Selection);
        break;
    case PR_CLEAR_SELECTION:
        document.m_Selection.Clear();
        break;
    case PR_DEVICE:
        plugin->SetParam(PR_DEVICE, m_Device);
        break;
    case PR_REPEAT:
        // Repeated codes take the frame's path, so a view-only code in the repeat list is ignored.
        ServeRepeat(plugin, [this, plugin](int repeated) {
            servedCodes.push_back(repeated);
            ServeFrameRequest(plugin, repeated);
        });
        break;
    case PR_NEW_MATERIAL: {
        auto* material = new cMaterial;
        document.m_Materials.Add(material);
        plugin->SetParam(PR_NEW_MATERIAL, material);
        break;
    }
    case PR_MATERIAL_INDEX: {
        // -1 when there are no materials; just after PR_NEW_MATERIAL it is the index of the
        // material added.
        int last = static_cast<int>(document.m_Materials.GetSize()) - 1;
        plugin->SetParam(PR_MATERIAL_INDEX, &last);
        break;
    }
    case PR_MATERIALS:
        plugin->SetParam(PR_MATERIALS, &document.m_Materials);
        break;
    case PR_UNDO_POINT: {
        const char* label = plugin->GetText(PR_UNDO_POINT);
        // A null label is saved as an empty one.
        document.SaveUndoState(CString(label != nullptr ? label : ""));
        break;
    }
    case PR_EXECUTE:
        plugin->SetParam(PR_EXECUTE, nullptr);
        break;
    default:
        break;
    }
}

void PluginTestHost::OnPosted(WPARAM code, LPARAM argument)
{
    // The panel action goes to the current tool, not to whichever panel posted it; lParam is not
    // used.
    if (code == PR_PANEL_ACTION) {
        ++panelActions;
        if (m_Current != nullptr)
            m_Current->SetParam(PR_PANEL_ACTION, nullptr);
    } else if (code == FM_RUN_PLUGIN) {
        // Counted even when lParam is null and nothing is served.
        ++runs;
        if (auto* plugin = reinterpret_cast<cPlugin*>(argument))
            ServeFromFrame(plugin, PE_EXECUTE);
    }
}

void PluginTestHost::Undo()
{
    // The tool is dropped only when there is a step to undo.
    if (m_Document->m_pUndoManager->CanUndo()) {
        Deactivate();
        m_Document->m_pUndoManager->Undo();
    }
}

void PluginTestHost::Redo()
{
    m_Document->m_pUndoManager->Redo();
}

void PluginTestHost::DeliverPosted()
{
    RunUntilIdle();
}

HWND PluginTestHost::Panel() const
{
    if (m_Placeholder == nullptr)
        return nullptr;
    // A panel made as a child of the placeholder wins; otherwise the newest window the frame owns
    // is taken.
    if (HWND child = ::GetWindow(m_Placeholder->GetSafeHwnd(), GW_CHILD))
        return child;
    // A pop-up panel is owned by the window around the placeholder.
    const std::vector<HWND> popups = OwnedWindows(m_Window->GetSafeHwnd());
    return popups.empty() ? nullptr : popups.back();
}

CWnd* PluginTestHost::Placeholder() const
{
    return m_Placeholder;
}

std::string PluginTestHost::PanelText(int controlId) const
{
    char text[256] = {};
    ::GetDlgItemTextA(Panel(), controlId, text, sizeof text);
    return text;
}

void PluginTestHost::TypeIntoPanel(int controlId, const std::string& text)
{
    TypeIntoEdit(::GetDlgItem(Panel(), controlId), text.c_str());
    DeliverPosted();
}

std::string PluginTestHost::UndoText() const
{
    return static_cast<LPCSTR>(m_Document->m_pUndoManager->GetUndoText());
}

cObjekt3D* PluginTestHost::FirstSelected() const
{
    const auto& objects = m_Document->m_Selection.m_Objects;
    return objects.IsEmpty() ? nullptr : objects.GetHead();
}

cObjekt3D* AddObject(PluginTestHost& host, cObjekt3D* object, bool select)
{
    // Unlike PR_NEW_OBJECT, neither clears the selection nor tells the current tool.
    host.Document().AddObject(object);
    if (select)
        host.Document().m_Selection.AddObject(object, TRUE);
    return object;
}

void SelectOnly(PluginTestHost& host, const std::vector<cObjekt3D*>& objects)
{
    cSelection& selection = host.Document().m_Selection;
    selection.Clear();
    for (cObjekt3D* object : objects)
        selection.AddObject(object, TRUE);
    // PE_REFRESH goes only to an active tool.
    if (host.Current() != nullptr)
        host.Notify(host.Current(), PE_REFRESH);
}

int RecordedSteps(PluginTestHost& host)
{
    return static_cast<int>(host.Document().m_pUndoManager->m_Entries.GetCount());
}

}  // namespace orbel::test
