/*
 * Builds a headless stage for view tests: a scratch program folder with a Temp folder, a host
 * window, one document, and a Direct3D 8 device with two small line buffers for grid and axes.
 * Views are created as children of the host, share the document, and point at the harness's mode
 * fields, so a test changes a field and repaints. HostFrame only records what views ask of the
 * frame. The device is created after the document and then handed to it; the destructor tears down
 * in reverse. The free helpers project points, read undo labels, add a test texture and round-trip
 * a scene through a scratch file.
 */
#include "harness/views/ViewHarness.h"

#include "orbel/resources/ProgramResources.h"
#include "orbel/views/CameraMatrices.h"
#include "orbel/views/LineVertex.h"
#include "plugins/common/Plugin.h"

#include <testsupport/TestSupport.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace orbel::test {

namespace {

// A buffer that does not lock leaves the views without grid or axes, which
// no caller can work around: it fails loudly.
void FillBuffer(IDirect3DVertexBuffer8* buffer, const LineVertex* vertices, UINT count)
{
    BYTE* data = nullptr;
    if (FAILED(buffer->Lock(0, count * sizeof(LineVertex), &data, 0)))
        throw std::runtime_error("a line buffer of the view device does not lock");
    // Copies exactly the bytes that were locked, so count must not exceed the vertices the buffer
    // was created for: five for the grid, four for the axes.
    std::memcpy(data, vertices, count * sizeof(LineVertex));
    buffer->Unlock();
}

}  // namespace

ViewHarness::ViewHarness(int hostWidth, int hostHeight)
{
    // Made before the document is given this folder as its program directory, so Temp already
    // exists beside it.
    std::filesystem::create_directory(m_ProgramFolder / "Temp");

    orbel::test::EnsureApplication();
    RegisterProgramResources();  // the views' context menu
    m_Host = new HostFrame;
    // Set before the window exists so that views created later reach the harness's own
    // currentPlugin field.
    m_Host->currentPlugin = &currentPlugin;
    m_Host->CreateEx(0, nullptr, "views", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, hostWidth, hostHeight, nullptr,
                     nullptr);
    m_Document = new CMyOrbelDoc;
    m_Document->m_ProgramDir = m_ProgramFolder.ProgramDirectory().c_str();
    m_Host->document = m_Document;
    // CreateDevice can leave m_Device null; the document then gets null too, and HasDevice reports
    // false.
    CreateDevice(m_Host->GetSafeHwnd());
    m_Document->m_pDevice = m_Device;
}

ViewHarness::~ViewHarness()
{
    // Views go first (they leave the undo history), then the document, then
    // the device, as at the program's exit.
    if (m_Host) {
        m_Host->DestroyWindow();
        delete m_Host;
    }
    delete m_Document;
    if (m_GridBuffer) m_GridBuffer->Release();
    if (m_AxesBuffer) m_AxesBuffer->Release();
    if (m_Device) m_Device->Release();
    if (m_Direct3D) m_Direct3D->Release();
}

void ViewHarness::CreateDevice(HWND focusWindow)
{
    m_Direct3D = Direct3DCreate8(D3D_SDK_VERSION);
    if (!m_Direct3D) return;
    D3DDISPLAYMODE mode{};
    m_Direct3D->GetAdapterDisplayMode(0, &mode);
    D3DPRESENT_PARAMETERS parameters;
    std::memset(&parameters, 0, sizeof parameters);
    parameters.Windowed = TRUE;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    // Windowed mode takes the desktop's current format for the back buffer.
    parameters.BackBufferFormat = mode.Format;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D16;
    if (FAILED(m_Direct3D->CreateDevice(0, D3DDEVTYPE_HAL, focusWindow, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                        &parameters, &m_Device))) {
        // Reset so that a failed creation leaves no partial pointer behind for HasDevice or the
        // destructor.
        m_Device = nullptr;
        return;
    }
    // The start-up states every view relies on.
    m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_Device->SetRenderState(D3DRS_ZENABLE, TRUE);
    m_Device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    m_Device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    m_Device->SetRenderState(D3DRS_AMBIENT, 0xFF323232);
    m_Device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    m_Device->SetRenderState(D3DRS_POINTSIZE, 0x40000000);
    D3DLIGHT8 light;
    std::memset(&light, 0, sizeof light);
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1, 1, 1, 0};
    light.Specular = D3DCOLORVALUE{1, 1, 1, 0};
    light.Ambient = D3DCOLORVALUE{1, 1, 1, 0};
    light.Direction = D3DVECTOR{-1, -1, 1};
    m_Device->SetLight(0, &light);
    m_Device->LightEnable(0, TRUE);
    m_Device->SetRenderState(D3DRS_LIGHTING, TRUE);

    // Five points trace the unit square on y = 0 and return to the origin; the four axes points
    // form two pairs, origin to x and origin to z.
    const LineVertex grid[5] = {{0, 0, 0, 0xFF969696}, {1, 0, 0, 0xFF969696}, {1, 0, 1, 0xFF969696},
                                {0, 0, 1, 0xFF969696}, {0, 0, 0, 0xFF969696}};
    const LineVertex axes[4] = {{0, 0, 0, 0xFF000000}, {1, 0, 0, 0xFF000000}, {0, 0, 0, 0xFF000000},
                                {0, 0, 1, 0xFF000000}};
    m_Device->CreateVertexBuffer(sizeof grid, 0, kLineVertexFormat, D3DPOOL_DEFAULT, &m_GridBuffer);
    m_Device->CreateVertexBuffer(sizeof axes, 0, kLineVertexFormat, D3DPOOL_DEFAULT, &m_AxesBuffer);
    // A buffer that failed to create stays null, is not filled, and reaches the views as null.
    if (m_GridBuffer) FillBuffer(m_GridBuffer, grid, 5);
    if (m_AxesBuffer) FillBuffer(m_AxesBuffer, axes, 4);
}

CMyOrbelView* ViewHarness::AddView(int kind, int width, int height)
{
    CRect rect(0, m_NextTop, width, m_NextTop + height);
    // Views stack downward; heights 120 and 120 give tops 0 and 120 and leave 240 next. The
    // minimum of 1 keeps zero-height views from sharing a top.
    m_NextTop += std::max(height, 1);
    return AddView(kind, rect);
}

CMyOrbelView* ViewHarness::AddView(int kind, const CRect& placement)
{
    auto* view = new CMyOrbelView;
    CCreateContext context;
    context.m_pCurrentDoc = m_Document;
    // The pre-increment gives the first view id 0xE901 and each later view a new id within this
    // harness.
    view->Create(nullptr, "view", WS_CHILD | WS_VISIBLE, placement, m_Host, 0xE900 + ++m_ViewCount, &context);
    // The frame's fields come before SetViewKind, the order the header promises.
    view->SetFrameState(m_GridBuffer, m_AxesBuffer, &viewMode, &selectionMode, &transformMode, &pivot, axisMasks,
                        &currentPlugin);
    view->SetViewKind(kind, nullptr);
    orbel::test::RunUntilIdle();  // the window gets its image when it is shown
    return view;
}

void ViewHarness::DestroyView(CMyOrbelView* view) { view->DestroyWindow(); }

Image ViewHarness::Paint(CMyOrbelView* view)
{
    // A null device context draws only through the device, without the GDI overlay; the window's
    // pixels are then read back.
    view->OnDraw(nullptr);
    return ReadWindowImage(view->GetSafeHwnd());
}

Image ViewHarness::PaintWithOverlay(CMyOrbelView* view)
{
    // RDW_UPDATENOW paints synchronously, so the overlay is on screen before the read.
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return ReadWindowImage(view->GetSafeHwnd());
}

void HostFrame::ServeRequest(cPlugin* plugin, int code)
{
    servedCodes.push_back(code);
    // The callback already sees its code at the end of servedCodes.
    if (onServe) onServe(plugin, code);
}

void HostFrame::NotifySelectionChanged()
{
    ++notifications;
    if (document != nullptr)
        document->RedrawViews(nullptr);
}

void HostFrame::DropCurrentPlugin()
{
    // Either level may be null: the harness field pointer or the tool it points at.
    if (currentPlugin != nullptr && *currentPlugin != nullptr) {
        (*currentPlugin)->HidePanel();
        *currentPlugin = nullptr;
    }
}

void HostFrame::ShowCoordinates(BOOL show, float x, float y, float z)
{
    coordinates.push_back(Coordinates{show, D3DXVECTOR3(x, y, z)});
}

void RefreshMatrices(CMyOrbelView* view)
{
    CRect client;
    view->GetClientRect(&client);
    // The same matrices a paint computes from the client size; the view's kind chooses perspective
    // or not.
    ComputeCameraMatrices(view->GetCamera(), IsPerspectiveKind(view->m_Kind), client.Width(), client.Height(),
                          &view->m_ViewMatrix, &view->m_ProjectionMatrix);
}

CPoint PixelOf(CMyOrbelView* view, const D3DXVECTOR3& world)
{
    CRect client;
    view->GetClientRect(&client);
    // The viewport spans the whole client with depth 0 to 1, so projected x and y are client
    // pixels; 10.5 rounds to 11.
    const D3DVIEWPORT8 viewport{0, 0, static_cast<DWORD>(client.Width()), static_cast<DWORD>(client.Height()), 0.0f,
                                1.0f};
    D3DXVECTOR3 screen;
    D3DXVec3Project(&screen, &world, &viewport, &view->m_ProjectionMatrix, &view->m_ViewMatrix, nullptr);
    return CPoint(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
}

std::vector<std::string> UndoLabels(const cUndoManager& undo)
{
    std::vector<std::string> labels;
    // Walks from m_Current towards the list's end with GetNext; sentinel entries carry no label
    // and are skipped.
    for (POSITION pos = undo.m_Current; pos != nullptr;) {
        const UndoEntry& entry = undo.m_Entries.GetNext(pos);
        if (entry.kind != UK_SENTINEL) labels.emplace_back(static_cast<LPCTSTR>(entry.label));
    }
    return labels;
}

bool GiveHalfTransparentTexture(CMyOrbelDoc& document, IDirect3DDevice8* device, cObjekt3D* object)
{
    IDirect3DTexture8* texture = nullptr;
    // A8R8G8B8 keeps alpha in the top byte, so 0x00FFFFFF is fully transparent white.
    if (FAILED(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture)) || !texture) return false;
    D3DLOCKED_RECT locked{};
    if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) {
        texture->Release();
        return false;
    }
    for (int y = 0; y < 2; ++y) {
        // Rows are addressed by Pitch, which can exceed the eight bytes two pixels need.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
        row[0] = 0x00FFFFFF;  // transparent left column
        row[1] = 0xFFFF0000;  // opaque red right column
    }
    texture->UnlockRect(0);
    auto* material = new cMaterial;
    auto* record = new D3DMATERIAL8{};
    record->Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    record->Ambient = D3DCOLORVALUE{1, 1, 1, 1};
    material->SetD3DMaterial(record);
    material->m_pTexture = texture;
    document.m_Materials.Add(material);
    object->SetFaceMaterial(-1, 0);
    return true;
}

std::vector<unsigned char> SaveSceneBytes(CMyOrbelDoc& document)
{
    // The file is read back while this folder object is still in scope.
    const ScratchFolder folder("orbel-views-scene-");
    const std::filesystem::path file = folder / "scene.f3D";
    {
        // The inner scope closes the archive and the file before ReadBytes opens it.
        CFile out(file.string().c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&out, CArchive::store);
        document.Serialize(ar);
        ar.Close();
    }
    return ReadBytes(file);
}

bool LoadSceneBytes(CMyOrbelDoc& document, const std::vector<unsigned char>& bytes)
{
    const ScratchFolder folder("orbel-views-load-");
    const std::filesystem::path file = folder / "scene.f3D";
    WriteBytes(file, bytes);
    try {
        CFile in(file.string().c_str(), CFile::modeRead);
        CArchive ar(&in, CArchive::load);
        document.Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}

}  // namespace orbel::test
