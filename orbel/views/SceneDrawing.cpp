#include "orbel/views/GridLines.h"
#include "orbel/views/LineVertex.h"
#include "orbel/views/MyOrbelView.h"
#include "orbel/views/SavedRenderStates.h"
#include "orbel/views/SceneMaterials.h"

#include "model/MyOrbelDoc.h"
#include "model/RunFaces.h"
#include "model/SelectionBounds.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr UINT kMeshVertexStride = 32;
constexpr UINT kBoxBufferBytes = 24 * kLineVertexStride;
constexpr D3DCOLOR kWhite = 0xFFFFFFFF;
// Selected vertices stand out from the frame's 2-pixel points, which the
// highlights put back for the next painter.
constexpr float kHighlightPointSize = 5.0f;
constexpr float kPointSize = 2.0f;

DWORD FloatBits(float value) { return std::bit_cast<DWORD>(value); }

D3DXMATRIX WorldOf(const cObjekt3D& object)
{
    D3DXMATRIX world;
    object.GetWorldMatrix(&world);
    return world;
}

// Indices that name no vertex would make Direct3D read past the vertex
// array; such a draw is skipped.
bool IndicesWithin(const WORD* indices, INT_PTR count, INT_PTR vertexCount)
{
    return std::all_of(indices, indices + count, [vertexCount](WORD i) { return i < vertexCount; });
}

// A run's material, or the object's colour material for -1 and for an index
// outside the table.
void ApplyRunMaterial(IDirect3DDevice8* device, const CMyOrbelDoc& document, int material,
                      const D3DMATERIAL8& colourMaterial)
{
    const cMaterial* m = nullptr;
    if (material >= 0 && material < document.m_Materials.GetSize()) m = document.m_Materials[material];
    if (m && m->m_pMaterial) {
        device->SetMaterial(m->m_pMaterial);
        device->SetTexture(0, m->m_pTexture);
    } else {
        device->SetMaterial(&colourMaterial);
        device->SetTexture(0, nullptr);
    }
}

// Highlights of one object that follow each other in the selection go down
// in one draw: the same triangles or points in the same order as a draw
// each, without a draw per face or vertex, which a band over a large mesh
// would make by the hundred thousand for every view. Faces stay triangles
// of their own three vertices (not indices), so each is outlined whole as
// before, whatever the order of the selection.
template <class Item>
class HighlightBatch {
public:
    using Draw = std::function<void(IDirect3DDevice8*, cObjekt3D*, const Item*, UINT)>;

    HighlightBatch(IDirect3DDevice8* device, Draw draw)
        : m_Device(device),
          m_Draw(std::move(draw))
    {
    }
    HighlightBatch(const HighlightBatch&) = delete;
    HighlightBatch& operator=(const HighlightBatch&) = delete;
    ~HighlightBatch() { Flush(); }

    void Add(cObjekt3D* object, const Item* items, UINT count)
    {
        if (object != m_Object || m_Items.size() + count > kMostItems)
            Flush();
        m_Object = object;
        m_Items.insert(m_Items.end(), items, items + count);
    }

private:
    // A draw's data must fit the device's stream of program memory.
    static constexpr std::size_t kMostItems = 3 * 16384;

    void Flush()
    {
        if (m_Object != nullptr && !m_Items.empty())
            m_Draw(m_Device, m_Object, m_Items.data(), static_cast<UINT>(m_Items.size()));
        m_Items.clear();
    }

    IDirect3DDevice8* m_Device;
    Draw m_Draw;
    cObjekt3D* m_Object = nullptr;
    std::vector<Item> m_Items;
};

}  // namespace

void CMyOrbelView::DrawGrid(IDirect3DDevice8* device)
{
    if (!m_bGrid) return;
    const D3DXMATRIX turn = GridTurnOf(m_Kind);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);

    // One draw for the whole grid: a draw per cell costs far more in the
    // driver than the few lines it puts down.
    if (!m_pPlacedGrid) m_pPlacedGrid = MakePlacedGridLines(device, m_pGridBuffer, m_pAxesBuffer);
    if (m_pPlacedGrid) {
        device->SetTransform(D3DTS_WORLD, &turn);
        device->SetStreamSource(0, m_pPlacedGrid, kLineVertexStride);
        device->SetVertexShader(kLineVertexFormat);
        device->DrawPrimitive(D3DPT_LINELIST, 0, kPlacedGridSegments);
        return;
    }

    D3DXMATRIX shift;
    D3DXMATRIX world;
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) {
            D3DXMatrixTranslation(&shift, static_cast<float>(j - 10), 0.0f, static_cast<float>(i - 10));
            D3DXMatrixMultiply(&world, &shift, &turn);
            device->SetTransform(D3DTS_WORLD, &world);
            device->SetStreamSource(0, m_pGridBuffer, kLineVertexStride);
            device->SetVertexShader(kLineVertexFormat);
            device->DrawPrimitive(D3DPT_LINESTRIP, 0, 4);
        }
    }
    device->SetStreamSource(0, m_pAxesBuffer, kLineVertexStride);
    device->SetVertexShader(kLineVertexFormat);
    for (int k = 0; k < 20; ++k) {
        D3DXMatrixTranslation(&shift, static_cast<float>(k - 10), 0.0f, 0.0f);
        D3DXMatrixMultiply(&world, &shift, &turn);
        device->SetTransform(D3DTS_WORLD, &world);
        device->DrawPrimitive(D3DPT_LINELIST, 0, 1);
        D3DXMatrixTranslation(&shift, 0.0f, 0.0f, static_cast<float>(k - 10));
        D3DXMatrixMultiply(&world, &shift, &turn);
        device->SetTransform(D3DTS_WORLD, &world);
        device->DrawPrimitive(D3DPT_LINELIST, 2, 1);
    }
}

void CMyOrbelView::DrawScene(IDirect3DDevice8* device)
{
    CMyOrbelDoc* document = GetDocument();
    if (!document || !device) return;
    MakeHighlightBuffer(device);
    device->SetRenderState(D3DRS_FILLMODE, static_cast<DWORD>(m_FillMode));
    DrawVisibleObjects(device, *document);
    if (m_FillMode == D3DFILL_SOLID && m_bWireOverlay) DrawWireOverlay(device, *document);
    DrawSelectionHighlights(device, *document);
}

// A view that cannot make its buffer draws no bounding box and tries again
// at its next drawing.
void CMyOrbelView::MakeHighlightBuffer(IDirect3DDevice8* device)
{
    if (!m_pHighlightBuffer &&
        FAILED(device->CreateVertexBuffer(kBoxBufferBytes, D3DUSAGE_DYNAMIC, kLineVertexFormat, D3DPOOL_DEFAULT,
                                          m_pHighlightBuffer.Receive())))
        m_pHighlightBuffer.Reset();
}

// Every object is culled against the view's frustum, which marks it visible
// or not for the rest of the drawing, and the visible ones are drawn in the
// view's fill mode: points and wireframe in their flat colour.
void CMyOrbelView::DrawVisibleObjects(IDirect3DDevice8* device, CMyOrbelDoc& document)
{
    std::optional<FlatColourStates> flat;
    if (m_FillMode == D3DFILL_POINT || m_FillMode == D3DFILL_WIREFRAME) flat.emplace(device);
    ViewFrustum frustum;
    const bool haveFrustum = BuildViewFrustum(&frustum);
    CArray<WORD, WORD> runIndices;
    for (POSITION pos = document.m_Objects.GetHeadPosition(); pos;) {
        cObjekt3D* object = document.m_Objects.GetNext(pos);
        if (!object) continue;
        // Every object with a vertex gets its box, a lone point or a pair
        // too: those are drawn in point mode like any other.
        if (document.m_BoundsValid == 0) object->RecomputeBounds();
        // An object that never had a vertex has no box and is not drawn;
        // nor is anything while the view has no frustum.
        object->m_Visible = haveFrustum && IsInFrustum(*object, frustum) ? 1 : 0;
        if (object->m_Visible == 1) DrawInFillMode(device, document, object, runIndices);
    }
}

bool CMyOrbelView::IsInFrustum(const cObjekt3D& object, const ViewFrustum& frustum) const
{
    PlaneEquation planes[FRUSTUM_SIDES];
    if (!object.HasBounds() || !FrustumToObjectSpace(planes, frustum, object)) return false;
    D3DXMATRIX scaling;
    D3DXMatrixScaling(&scaling, object.m_Scale.x, object.m_Scale.y, object.m_Scale.z);
    D3DXVECTOR3 low;
    D3DXVECTOR3 high;
    D3DXVec3TransformCoord(&low, &object.m_BoundMin, &scaling);
    D3DXVec3TransformCoord(&high, &object.m_BoundMax, &scaling);
    return IsBoxInFrustum(planes, low, high);
}

// Solid draws each material run with its material and texture, wireframe
// the vertices as points and then the edges, point mode the vertices.
void CMyOrbelView::DrawInFillMode(IDirect3DDevice8* device, const CMyOrbelDoc& document, cObjekt3D* object,
                                  CArray<WORD, WORD>& runIndices)
{
    const D3DMATERIAL8 colourMaterial = MakeColourMaterial(object->m_Colour);
    const D3DMATERIAL8 plainMaterial = MakePlainMaterial(object->m_Colour);
    device->SetMaterial(&colourMaterial);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    if (m_FillMode == D3DFILL_SOLID) {
        ForEachRunFaces(*object, [&](const RunFaces& run) {
            ApplyRunMaterial(device, document, run.material, colourMaterial);
            if (run.end == run.first) return;
            object->CopyIndexRange(runIndices, 3 * run.first, 3 * run.end);
            DrawObject(device, object, &runIndices);
        });
    } else if (m_FillMode == D3DFILL_WIREFRAME) {
        device->SetMaterial(&plainMaterial);
        device->SetTexture(0, nullptr);
        DrawPointsThenTriangles(device, object);
    } else if (m_FillMode == D3DFILL_POINT) {
        device->SetMaterial(&plainMaterial);
        device->SetTexture(0, nullptr);
        DrawObject(device, object, nullptr);
    }
}

// The vertices as points and then the triangles, which the device draws in
// its own fill mode; the view's fill mode comes back as it was.
void CMyOrbelView::DrawPointsThenTriangles(IDirect3DDevice8* device, cObjekt3D* object)
{
    const int fillMode = m_FillMode;
    m_FillMode = D3DFILL_POINT;
    DrawObject(device, object, nullptr);
    m_FillMode = fillMode;
    DrawObject(device, object, nullptr);
}

// The points and edges of every visible object in its flat colour over the
// solid picture. This pass alone marks the objects' boxes current.
void CMyOrbelView::DrawWireOverlay(IDirect3DDevice8* device, CMyOrbelDoc& document)
{
    {
        FlatColourStates flat(device);
        device->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
        for (POSITION pos = document.m_Objects.GetHeadPosition(); pos;) {
            cObjekt3D* object = document.m_Objects.GetNext(pos);
            if (!object || object->m_Visible != 1) continue;
            const D3DMATERIAL8 plainMaterial = MakePlainMaterial(object->m_Colour);
            device->SetMaterial(&plainMaterial);
            device->SetTexture(0, nullptr);
            device->SetRenderState(D3DRS_LIGHTING, TRUE);
            DrawPointsThenTriangles(device, object);
        }
        document.m_BoundsValid = 1;
    }
    device->SetRenderState(D3DRS_FILLMODE, static_cast<DWORD>(m_FillMode));
}

// The selection in the frame's selection mode, flat white over the scene:
// boxes round objects, outlines of faces, vertices as 5-pixel points.
void CMyOrbelView::DrawSelectionHighlights(IDirect3DDevice8* device, CMyOrbelDoc& document)
{
    const D3DMATERIAL8 highlight = MakeHighlightMaterial();
    device->SetMaterial(&highlight);
    device->SetTexture(0, nullptr);
    {
        SavedRenderStates saved(device, {D3DRS_LIGHTING, D3DRS_FILLMODE});
        FlatColourStates flat(device);
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        device->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
        device->SetRenderState(D3DRS_POINTSIZE, FloatBits(kHighlightPointSize));
        switch (CurrentSelectionMode()) {
        case SelectObjects: DrawSelectedObjectBoxes(device, document.m_Selection); break;
        case SelectFaces: DrawSelectedFaces(device, document.m_Selection); break;
        case SelectVertices: DrawSelectedVertexPoints(device, document.m_Selection); break;
        default: break;
        }
    }
    device->SetRenderState(D3DRS_POINTSIZE, FloatBits(kPointSize));
}

void CMyOrbelView::DrawSelectedObjectBoxes(IDirect3DDevice8* device, const cSelection& selection)
{
    for (POSITION pos = selection.m_Objects.GetHeadPosition(); pos;) {
        cObjekt3D* object = selection.m_Objects.GetNext(pos);
        if (object && object->m_Visible == 1) DrawBoundingBox(object, device);
    }
}

void CMyOrbelView::DrawSelectedFaces(IDirect3DDevice8* device, const cSelection& selection)
{
    HighlightBatch<MeshVertex> batch(device, [this](IDirect3DDevice8* d, cObjekt3D* o, const MeshVertex* v, UINT n) {
        DrawSelectedFace(d, o, v, n / 3);
    });
    WORD corners[3];
    for (POSITION pos = selection.m_Faces.GetHeadPosition(); pos;) {
        SelectedElement* element = selection.m_Faces.GetNext(pos);
        if (!element || !element->object || element->object->m_Visible != 1) continue;
        if (!FaceWithinObject(*element->object, element->index, corners)) continue;
        const MeshVertex* vertices = element->object->m_Vertices.GetData();
        const MeshVertex face[3] = {vertices[corners[0]], vertices[corners[1]], vertices[corners[2]]};
        batch.Add(element->object, face, 3);
    }
}

void CMyOrbelView::DrawSelectedVertexPoints(IDirect3DDevice8* device, const cSelection& selection)
{
    HighlightBatch<MeshVertex> batch(device, [this](IDirect3DDevice8* d, cObjekt3D* o, const MeshVertex* v, UINT n) {
        DrawSelectedVertices(d, o, v, n);
    });
    for (POSITION pos = selection.m_Vertices.GetHeadPosition(); pos;) {
        SelectedElement* element = selection.m_Vertices.GetNext(pos);
        if (!element || !element->object || element->object->m_Visible != 1) continue;
        if (VertexWithinObject(*element->object, element->index))
            batch.Add(element->object, &element->object->m_Vertices.GetData()[element->index], 1);
    }
}

void CMyOrbelView::DrawObject(IDirect3DDevice8* device, cObjekt3D* object, const CArray<WORD, WORD>* indices)
{
    D3DXMATRIX world = WorldOf(*object);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetVertexShader(MESH_VERTEX_FVF);
    const INT_PTR vertexCount = object->m_Vertices.GetSize();
    if (vertexCount == 0) return;
    const MeshVertex* vertices = object->m_Vertices.GetData();
    if (m_FillMode == D3DFILL_POINT) {
        device->DrawPrimitiveUP(D3DPT_POINTLIST, static_cast<UINT>(vertexCount), vertices, kMeshVertexStride);
        return;
    }
    const CArray<WORD, WORD>& source = indices ? *indices : object->m_Indices;
    const INT_PTR triangles = source.GetSize() / 3;
    if (triangles == 0) return;
    const WORD* data = source.GetData();
    if (!IndicesWithin(data, triangles * 3, vertexCount)) return;
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(vertexCount),
                                   static_cast<UINT>(triangles), data, D3DFMT_INDEX16, vertices,
                                   kMeshVertexStride);
}

void CMyOrbelView::DrawSelectedFace(IDirect3DDevice8* device, cObjekt3D* object, const MeshVertex* vertices, UINT faces)
{
    D3DXMATRIX world = WorldOf(*object);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetVertexShader(MESH_VERTEX_FVF);
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, faces, vertices, kMeshVertexStride);
}

void CMyOrbelView::DrawSelectedVertex(IDirect3DDevice8* device, const SelectedElement& element)
{
    cObjekt3D* object = element.object;
    if (!VertexWithinObject(*object, element.index)) return;
    DrawSelectedVertices(device, object, &object->m_Vertices.GetData()[element.index], 1);
}

void CMyOrbelView::DrawSelectedVertices(
    IDirect3DDevice8* device, cObjekt3D* object, const MeshVertex* vertices, UINT count)
{
    D3DXMATRIX world = WorldOf(*object);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetVertexShader(MESH_VERTEX_FVF);
    device->DrawPrimitiveUP(D3DPT_POINTLIST, count, vertices, kMeshVertexStride);
}

void CMyOrbelView::DrawBoundingBox(cObjekt3D* object, IDirect3DDevice8* device)
{
    D3DXMATRIX world = WorldOf(*object);
    if (object->m_Vertices.GetSize() < 2 || !m_pHighlightBuffer || !object->HasBounds()) return;
    BYTE* data = nullptr;
    if (FAILED(m_pHighlightBuffer->Lock(0, kBoxBufferBytes, &data, 0)) || !data) return;

    const D3DXVECTOR3& lo = object->m_BoundMin;
    const D3DXVECTOR3& hi = object->m_BoundMax;
    const D3DXVECTOR3 ends[24] = {
        {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z},  {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z},
        {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z},  {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z},
        {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z},  {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z},
        {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z},  {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z},
        {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z},  {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z},
        {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},  {lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z},
    };
    auto* out = reinterpret_cast<LineVertex*>(data);
    for (int i = 0; i < 24; ++i) out[i] = LineVertex{ends[i].x, ends[i].y, ends[i].z, kWhite};
    m_pHighlightBuffer->Unlock();

    device->SetTransform(D3DTS_WORLD, &world);
    device->SetStreamSource(0, m_pHighlightBuffer, kLineVertexStride);
    device->SetVertexShader(kLineVertexFormat);
    device->DrawPrimitive(D3DPT_LINELIST, 0, 12);
}
