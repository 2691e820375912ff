/*
 * Exports the selected object as a text .x file. OnEvent stores the event and accepts only
 * PE_EXPORT, GetRequestCount asks the host for the file path, device, selection and materials, and
 * SetParam stores each answer. PR_MATERIALS is last in that list and its answer starts the export,
 * so the other answers must already be in place. WriteXFile builds a D3DX mesh from the object,
 * places it in world space, sorts it by material and saves it; a failure reason is kept for
 * GetText.
 */
#include "plugins/Saskel/XExporter.h"

#include "plugins/Saskel/ExportMaterials.h"

#include <framework/MessageBox.h>
#include <model/Objekt3D.h>
#include <model/Selection.h>
#include <plugins/common/MeshConversion.h>
#include <plugins/common/PluginLibrary.h>

#include <vector>

ORBEL_PLUGIN_LIBRARY(cXExporter, ResourceTables{})

namespace {

const char* const kFilterText = "Microsoft X (*.x)|*.x|";

// As many as 16-bit indices address.
constexpr INT_PTR kMaxExportVertices = 65536;

// The object's vertices placed in the world: positions by its world matrix,
// normals turned by its rotation only.
void PlaceInWorld(ID3DXMesh* mesh, const cObjekt3D& object)
{
    BYTE* data = nullptr;
    // If the vertex buffer cannot be locked, the mesh is saved with its vertices in object space.
    if (FAILED(mesh->LockVertexBuffer(0, &data)))
        return;
    D3DXMATRIX world, rotation;
    object.GetWorldMatrix(&world);
    object.GetRotationMatrix(&rotation);
    auto* vertices = reinterpret_cast<MeshVertex*>(data);
    for (DWORD i = 0; i < mesh->GetNumVertices(); ++i) {
        MeshVertex& v = vertices[i];
        const D3DXVECTOR3 position(v.x, v.y, v.z), normal(v.nx, v.ny, v.nz);
        D3DXVECTOR3 p, n;
        D3DXVec3TransformCoord(&p, &position, &world);
        // Only the rotation matrix turns the normals, so the object's position never moves them.
        D3DXVec3TransformCoord(&n, &normal, &rotation);
        v = {p.x, p.y, p.z, n.x, n.y, n.z, v.u, v.v};
    }
    mesh->UnlockVertexBuffer();
}

}  // namespace

cXExporter::cXExporter() = default;

cXExporter::~cXExporter() = default;

void cXExporter::Release()
{
    m_Requests.Free();
    // The destructor is private, so Release is the only way the object is ended.
    delete this;
}

void cXExporter::ShowPanel(CWnd*) {}

void cXExporter::HidePanel() { Reset(); }

void cXExporter::Reset()
{
    m_Event = 0;
    m_Requests.Free();
    m_Path.Empty();
    m_pDevice = nullptr;
    m_pSelection = nullptr;
    m_pMaterials = nullptr;
    m_Failure.Empty();
}

bool cXExporter::OnEvent(int event)
{
    m_Event = event;
    return event == PE_EXPORT;
}

int cXExporter::GetRequestCount()
{
    m_Requests.Free();
    if (m_Event != PE_EXPORT)
        return 0;
    // Reset clears the previous failure and pointers before the new list is built. It also zeroes
    // m_Event, but that has already been tested.
    Reset();
    return m_Requests.Build({PR_FILE_PATH, PR_DEVICE, PR_SELECTION, PR_MATERIALS});
}

const char* cXExporter::GetText(int request)
{
    // The failure text is given only for PE_EXPORT and only after an export that wrote nothing;
    // otherwise nullptr.
    return request == PE_EXPORT && !m_Failure.IsEmpty() ? static_cast<LPCTSTR>(m_Failure) : nullptr;
}

const char* cXExporter::GetName() { return kFilterText; }

void cXExporter::SetParam(int request, void* value)
{
    switch (request) {
    case PR_SELECTION:
        m_pSelection = static_cast<cSelection*>(value);
        break;
    case PR_DEVICE:
        m_pDevice = static_cast<IDirect3DDevice8*>(value);
        break;
    case PR_FILE_PATH:
        // A null path keeps the previous one, which is empty after Reset.
        if (value != nullptr)
            m_Path = *static_cast<const CString*>(value);
        break;
    case PR_MATERIALS:
        m_pMaterials = static_cast<CArray<cMaterial*, cMaterial*>*>(value);
        CheckSelectionAndExport();
        break;
    default:
        break;
    }
}

void cXExporter::CheckSelectionAndExport()
{
    // Without a selection or materials the export is skipped and no failure is recorded.
    if (m_pSelection == nullptr || m_pMaterials == nullptr)
        return;
    const INT_PTR selected = m_pSelection->m_Objects.GetCount();
    // No selection, or more than one selected object, is refused with a message box instead of a
    // failure text.
    if (selected == 0)
        MessageBoxA(nullptr, "No Objects for Export Selected.", "Warning", MB_OK);
    else if (selected > 1)
        MessageBoxA(nullptr, "Please select only one object or join objects together.", "Warning", MB_OK);
    else if (cObjekt3D* object = m_pSelection->m_Objects.GetHead())
        WriteXFile(*object);
}

void cXExporter::WriteXFile(const cObjekt3D& object)
{
    // The export materials are made before the checks so that the lambda below can map each run's
    // material to its slot.
    const cExportMaterials materials(object, *m_pMaterials);

    // No faces, or more vertices than 16-bit indices reach: D3DX makes no
    // mesh and nothing is written.
    if (object.GetFaceCount() == 0) {
        m_Failure = "the object has no faces";
        return;
    }
    if (object.m_Vertices.GetSize() > kMaxExportVertices) {
        m_Failure = "the object has more than 65,536 vertices";
        return;
    }
    ID3DXMesh* mesh =
        BuildMeshFromObject(object, m_pDevice, [&materials](int material) { return materials.SlotFor(material); });
    if (mesh == nullptr) {
        m_Failure = "the mesh could not be made";
        return;
    }
    PlaceInWorld(mesh, object);
    std::vector<DWORD> adjacency;
    // The sort hands back three adjacency entries per face, matching the sorted mesh the save
    // reads.
    SortMeshByMaterial(mesh, &adjacency);

    // The last error is cleared first, so a D3DX failure that sets no system error falls to the
    // general text.
    SetLastError(ERROR_SUCCESS);
    if (FAILED(D3DXSaveMeshToX(
            m_Path, mesh, adjacency.data(), materials.Records(), materials.Count(), DXFILEFORMAT_TEXT))) {
        const DWORD error = GetLastError();
        m_Failure = error != ERROR_SUCCESS ? orbel::FailureCauseOfError(error) : CString("the mesh could not be written");
    }
    // The mesh is released whether or not the save succeeded.
    mesh->Release();
}
