// Click and rectangle selection.
#include "orbel/views/MyOrbelView.h"
#include "orbel/views/PickingBounds.h"

#include "model/MyOrbelDoc.h"
#include "model/SelectionBounds.h"
#include "model/SelectionLookup.h"

#include <plugins/common/Plugin.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Keeps only the position of the vertex record; any other fields are dropped.
D3DXVECTOR3 PositionOf(const MeshVertex& vertex) { return {vertex.x, vertex.y, vertex.z}; }

D3DXMATRIX WorldOf(const cObjekt3D& object)
{
    D3DXMATRIX world;
    object.GetWorldMatrix(&world);
    return world;
}

// The face's corners in world space, when the face lies within its object.
bool WorldCorners(const cObjekt3D& object, int face, const D3DXMATRIX& world, D3DXVECTOR3 corners[3],
                  D3DXVECTOR3 (*transform)(const D3DXVECTOR3&, const D3DXMATRIX&))
{
    WORD indices[3];
    if (!FaceWithinObject(object, face, indices)) return false;
    // The transform is passed in, so a caller chooses how corners map to world space; corners is
    // left untouched when the face is refused.
    for (int k = 0; k < 3; ++k) corners[k] = transform(PositionOf(object.m_Vertices[indices[k]]), world);
    return true;
}

// D3DXVec3TransformCoord divides by the resulting w, so it also handles projective matrices.
D3DXVECTOR3 TransformCoord(const D3DXVECTOR3& point, const D3DXMATRIX& matrix)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &point, &matrix);
    return out;
}

// What a click found: an object, or a face or vertex record.
struct ClickCandidate {
    // Set only in object mode; face and vertex modes fill element instead.
    cObjekt3D* object = nullptr;
    // Owned here until ApplyToSelection hands it to the selection on an add.
    std::unique_ptr<SelectedElement> element;
    // The winner's measure: the ray parameter t for faces and objects, or the distance from the
    // ray's line for vertices. It is only meaningful once Found() is true.
    float best = 0.0f;

    bool Found() const { return object != nullptr || element != nullptr; }
};

// Selection is a cSelection, or a cSelectionLookup over it where many
// entries change at once.
template <class Selection>
void ApplyToSelection(
    Selection& selection, int mode, int action, cObjekt3D* object, std::unique_ptr<SelectedElement> element)
{
    // Every action but SelectRemove adds, so SelectReplace adds to the selection that
    // BeginSelectionChange just cleared.
    const bool add = action != SelectRemove;
    if (mode == SelectObjects) {
        if (add)
            selection.AddObject(object, TRUE);
        else
            selection.RemoveObject(object);
    } else if (mode == SelectFaces) {
        // On an add, release() passes the record to the selection. On a remove, the record only
        // identifies the entry and is freed with element when this call returns.
        if (add)
            selection.AddFace(element.release(), TRUE);
        else
            selection.RemoveFace(element.get());
    } else if (mode == SelectVertices) {
        if (add)
            selection.AddVertex(element.release(), TRUE);
        else
            selection.RemoveVertex(element.get());
    }
}

}  // namespace

void CMyOrbelView::BeginSelectionChange(int action)
{
    CMyOrbelDoc* document = GetDocument();
    // A tool that answers the refresh keeps its own history of the change.
    cPlugin* plugin = CurrentPlugin();
    // A true answer from the tool skips the document's undo snapshot.
    const bool vetoed = plugin != nullptr && plugin->OnEvent(PE_REFRESH);
    if (!vetoed) document->SaveUndoState("Change Selection");
    // The clear comes before anything is tested, so a replace that hits nothing leaves the
    // selection empty.
    if (action == SelectReplace) document->m_Selection.Clear();
}

void CMyOrbelView::ClickSelect(int x, int y, int action)
{
    CMyOrbelDoc* document = GetDocument();
    if (!document) return;
    // This runs before the mode and ray checks, so the undo state and a replace's clear happen
    // even when nothing is tested afterwards.
    BeginSelectionChange(action);

    const int mode = CurrentSelectionMode();
    D3DXVECTOR3 origin, direction;
    if (mode < SelectObjects || mode > SelectVertices || !ScreenToRay(x, y, &origin, &direction)) return;
    // A second point on the ray, one direction length from origin; origin and along fix the line
    // that vertex distances are measured from.
    const D3DXVECTOR3 along = origin + direction;

    ClickCandidate candidate;
    for (POSITION pos = document->m_Objects.GetHeadPosition(); pos != nullptr;) {
        cObjekt3D* object = document->m_Objects.GetNext(pos);
        const D3DXMATRIX world = WorldOf(*object);
        // Objects the ray passes far from are left out before their faces
        // or vertices are tested one by one.
        const PickingBox box(*object, world, document->m_BoundsValid == 1);
        // Vertices are pruned against the line through origin and along. Faces and objects are
        // pruned against the ray itself.
        if (mode == SelectVertices ? !box.MayHaveVertexNear(origin, along) : !box.MayHit(origin, direction))
            continue;
        if (mode == SelectVertices) {
            for (INT_PTR i = 0; i < object->m_Vertices.GetSize(); ++i) {
                const D3DXVECTOR3 v = TransformPoint(PositionOf(object->m_Vertices[i]), world);
                const float distance = PointLineDistance(origin, along, v);
                // Example: a vertex 100 units from the origin is accepted within 1 unit of the
                // line; one 10 units away, only within 0.1.
                const D3DXVECTOR3 fromOrigin = origin - v;
                // The tolerance grows with the distance from the ray origin;
                // the vertex nearest the line wins, not the nearest to the eye.
                if (!(0.01f * D3DXVec3Length(&fromOrigin) > distance)) continue;
                // The first accepted vertex wins at any distance. After that, only a strictly
                // smaller distance replaces it, so ties keep the earlier vertex.
                if (candidate.Found() && !(distance < candidate.best)) continue;
                candidate.element.reset(new SelectedElement{object, static_cast<int>(i)});
                candidate.best = distance;
            }
            // Vertex mode never reaches the face loop.
            continue;
        }
        for (int face = 0; face < object->GetFaceCount(); ++face) {
            D3DXVECTOR3 corners[3];
            if (!WorldCorners(*object, face, world, corners, &TransformPoint)) continue;
            float t = 0.0f, u = 0.0f, v = 0.0f;
            if (!IntersectTriangle(origin, direction, corners[0], corners[1], corners[2], &t, &u, &v)) continue;
            // Front and back sides alike; of equal depths the first met stays.
            if (candidate.Found() && !(t < candidate.best)) continue;
            candidate.best = t;
            // In object mode the object wins through its nearest hit face, and element stays null.
            if (mode == SelectObjects)
                candidate.object = object;
            else
                candidate.element.reset(new SelectedElement{object, face});
        }
    }
    // With no hit, nothing is applied, and the selection stays as BeginSelectionChange left it.
    if (candidate.Found())
        ApplyToSelection(document->m_Selection, mode, action, candidate.object, std::move(candidate.element));
}

void CMyOrbelView::RectangleSelect(int action)
{
    CMyOrbelDoc* document = GetDocument();
    if (!document) return;
    // Sorting the corners lets a rectangle dragged in any direction give x0 <= x1 and y0 <= y1.
    const int x0 = std::min(m_DownPoint.x, m_LastPoint.x), x1 = std::max(m_DownPoint.x, m_LastPoint.x);
    const int y0 = std::min(m_DownPoint.y, m_LastPoint.y), y1 = std::max(m_DownPoint.y, m_LastPoint.y);
    ViewFrustum frustum;
    const bool haveVolume = GetPickingCamera().BuildRectangleFrustum(x0, y0, x1, y1, &frustum);
    PlaneEquation planes[FRUSTUM_SIDES];
    if (haveVolume) FrustumToPlanes(frustum, planes);

    // Called even when no volume could be built, so a replace still clears the selection before
    // returning.
    BeginSelectionChange(action);
    const int mode = CurrentSelectionMode();
    if (!haveVolume || mode < SelectObjects || mode > SelectVertices) return;

    // Only vertices count: a face is taken whole when one corner is inside.
    cSelectionLookup selection(document->m_Selection);
    for (POSITION pos = document->m_Objects.GetHeadPosition(); pos != nullptr;) {
        cObjekt3D* object = document->m_Objects.GetNext(pos);
        const D3DXMATRIX world = WorldOf(*object);
        auto inside = [&](const D3DXVECTOR3& point) { return IsPointInFrustum(planes, point); };
        // An object is applied once, at its first vertex inside; the break skips its remaining
        // vertices.
        if (mode == SelectObjects) {
            for (INT_PTR i = 0; i < object->m_Vertices.GetSize(); ++i) {
                if (!inside(TransformCoord(PositionOf(object->m_Vertices[i]), world))) continue;
                ApplyToSelection(selection, mode, action, object, nullptr);
                break;
            }
        } else if (mode == SelectFaces) {
            // A corner comes out the same for every face it belongs to, so
            // each vertex is transformed and tested once, when first asked.
            enum : signed char { Untested, Outside, Inside };
            // One entry per vertex. Only faces that FaceWithinObject accepts reach cornerInside,
            // so each index stays below this size.
            std::vector<signed char> vertexTest(static_cast<std::size_t>(object->m_Vertices.GetSize()), Untested);
            auto cornerInside = [&](WORD vertex) {
                signed char& test = vertexTest[vertex];
                if (test == Untested)
                    test = inside(TransformCoord(PositionOf(object->m_Vertices[vertex]), world)) ? Inside : Outside;
                return test == Inside;
            };
            for (int face = 0; face < object->GetFaceCount(); ++face) {
                WORD corners[3];
                if (!FaceWithinObject(*object, face, corners))
                    continue;
                // The || stops at the first corner inside. Example: faces 0 and 1 share vertex 5;
                // face 0 tests and stores it, and face 1 only reads the stored result.
                if (cornerInside(corners[0]) || cornerInside(corners[1]) || cornerInside(corners[2]))
                    ApplyToSelection(selection, mode, action, nullptr,
                                     std::make_unique<SelectedElement>(SelectedElement{object, face}));
            }
        } else {
            // Vertex mode: each vertex inside gets its own record, and an object may contribute
            // many.
            for (INT_PTR i = 0; i < object->m_Vertices.GetSize(); ++i) {
                if (!inside(TransformCoord(PositionOf(object->m_Vertices[i]), world))) continue;
                ApplyToSelection(selection, mode, action, nullptr,
                                 std::make_unique<SelectedElement>(SelectedElement{object, static_cast<int>(i)}));
            }
        }
    }
}
