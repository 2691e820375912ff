/*
 * Moves, scales and rotates the selection according to the active selection mode. In object mode
 * each selected object's own position, scale or rotation is offset. In face and vertex mode the
 * mesh vertex positions are rewritten in place. Scaling and rotating first gather each affected
 * vertex once through VertexSet, then transform them about their common centroid. RemapDragDelta
 * and RotationAngles shape drag input into the delta and angles these functions take, and the axis
 * masks choose which components act; non-finite inputs or results are dropped rather than written.
 */
#include "orbel/views/SelectionTransform.h"

#include "orbel/views/CameraNavigation.h"
#include "orbel/views/PickingGeometry.h"

#include "model/Objekt3D.h"
#include "model/Selection.h"
#include "model/SelectionBounds.h"
#include "model/SelectionMode.h"

#include <cstdint>
#include <unordered_set>

namespace {

using ElementList = CList<SelectedElement*, SelectedElement*>;

D3DXVECTOR3 PositionOf(const MeshVertex& vertex) { return {vertex.x, vertex.y, vertex.z}; }

// The components whose axis is active take the new value.
D3DXVECTOR3 Masked(const D3DXVECTOR3& old, const D3DXVECTOR3& now, const AxisMasks& masks)
{
    // Only a strictly positive mask counts as active; for example masks (1, 0, 1), old (1, 2, 3)
    // and now (4, 5, 6) give (4, 2, 6).
    return {masks.x > 0.0f ? now.x : old.x, masks.y > 0.0f ? now.y : old.y, masks.z > 0.0f ? now.z : old.z};
}

// Objects are told apart by id, as everywhere in the selection.
class VertexSet {
public:
    bool Insert(const VertexRef& ref)
    {
        // The id's 32 bits sit above the 16-bit WORD index, so distinct (id, index) pairs never
        // share a key; id 3 with index 5 gives 0x30005.
        const auto key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ref.object->m_Id)) << 16) | ref.index;
        // True only on the first insertion, so callers keep the first occurrence in list order and
        // drop repeats.
        return m_Seen.insert(key).second;
    }

private:
    std::unordered_set<std::uint64_t> m_Seen;
};

void SetPosition(const VertexRef& ref, const D3DXVECTOR3& position)
{
    // Only the position changes; normal and texture coordinates stay.
    if (!IsFiniteVector(position)) return;
    // The index must be in range; every caller takes refs that already passed VertexWithinObject
    // or FaceWithinObject.
    MeshVertex& vertex = ref.object->m_Vertices[ref.index];
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.z = position.z;
}

// Each vertex p becomes (p - g) x matrix + g, g the vertices' centroid in
// their objects' own space (one centroid for all objects together).
void TransformAboutCentroid(const std::vector<VertexRef>& vertices, const D3DXMATRIX& matrix)
{
    // An empty list would divide by zero when the centroid is taken below.
    if (vertices.empty()) return;
    D3DXVECTOR3 sum(0, 0, 0);
    for (const VertexRef& ref : vertices) sum += PositionOf(ref.object->m_Vertices[ref.index]);
    // For example, vertices (0,0,0) and (2,4,0) give g = (1,2,0).
    const D3DXVECTOR3 g = sum * (1.0f / static_cast<float>(vertices.size()));
    // A sum that overflowed leaves every vertex unchanged.
    if (!IsFiniteVector(g)) return;
    D3DXMATRIX toCentre, fromCentre;
    D3DXMatrixTranslation(&toCentre, -g.x, -g.y, -g.z);
    D3DXMatrixTranslation(&fromCentre, g.x, g.y, g.z);
    D3DXMATRIX about;
    // With D3DX row vectors, p times about gives (p - g) times matrix; the translation by +g is
    // applied as a second TransformPoint.
    D3DXMatrixMultiply(&about, &toCentre, &matrix);
    for (const VertexRef& ref : vertices)
        SetPosition(ref, TransformPoint(TransformPoint(PositionOf(ref.object->m_Vertices[ref.index]), about), fromCentre));
}

// Every vertex record that lies within its object, head first, as listed.
template <typename Visit>
void ForEachSelectedVertex(const cSelection& selection, Visit visit)
{
    for (POSITION pos = selection.m_Vertices.GetHeadPosition(); pos != nullptr;) {
        const SelectedElement* record = selection.m_Vertices.GetNext(pos);
        // Records with no object or an out-of-range index are skipped; duplicates are not filtered
        // here.
        if (record && record->object && VertexWithinObject(*record->object, record->index))
            visit(VertexRef{record->object, static_cast<WORD>(record->index)});
    }
}

D3DXVECTOR3 MovedPosition(const VertexRef& ref, const D3DXVECTOR3& delta, const AxisMasks& masks)
{
    const D3DXVECTOR3 p = PositionOf(ref.object->m_Vertices[ref.index]);
    // For example, p (1,1,1), delta (2,2,2) and masks (1,0,1) give (3,1,3).
    return Masked(p, p + delta, masks);
}

std::vector<VertexRef> ChangedVertices(const cSelection& selection, int mode)
{
    // Object mode and any unknown mode yield no vertices, so the centroid transform does nothing.
    if (mode == SelectFaces) return DistinctFaceCorners(selection);
    if (mode == SelectVertices) return DistinctSelectedVertices(selection);
    return {};
}

}  // namespace

D3DXVECTOR3 RemapDragDelta(D3DXVECTOR3 d, const D3DXVECTOR3& planeNormal, const AxisMasks& masks)
{
    // When the view plane's normal has an x or y component, the depth component d.z stands in for
    // it. For example, normal (0,1,0) with d (2,3,4) gives d.y = 4.
    if (planeNormal.x != 0.0f) d.x = d.z;
    if (planeNormal.y != 0.0f) d.y = d.z;
    // This step reads the already remapped d.y or d.x, so with masks (1,0,1) the example above
    // ends as (2,4,4).
    if (masks.y == 0.0f)
        d.z = d.y;
    else if (masks.x == 0.0f)
        d.z = d.x;
    return d;
}

D3DXVECTOR3 RotationAngles(POINT last, POINT now, float remappedZ, const AxisMasks& masks)
{
    D3DXVECTOR3 angles;
    // Half a degree per pixel, in radians; a 10-pixel drag to the left gives +5 degrees.
    angles.x = static_cast<float>(last.x - now.x) * 0.5f * kRadiansPerDegree;
    angles.y = static_cast<float>(last.y - now.y) * 0.5f * kRadiansPerDegree;
    // The z angle follows the horizontal drag when Y is masked, the vertical drag when X is
    // masked, and otherwise the caller's remapped z.
    if (masks.y == 0.0f)
        angles.z = angles.x;
    else if (masks.x == 0.0f)
        angles.z = angles.y;
    else
        angles.z = remappedZ;
    return angles;
}

std::vector<VertexRef> DistinctFaceCorners(const cSelection& selection)
{
    std::vector<VertexRef> corners;
    VertexSet seen;
    const ElementList& faces = selection.m_Faces;
    for (POSITION pos = faces.GetHeadPosition(); pos != nullptr;) {
        const SelectedElement* record = faces.GetNext(pos);
        WORD indices[3];
        // A face that is missing or has corners outside its object contributes nothing.
        if (!record || !record->object || !FaceWithinObject(*record->object, record->index, indices)) continue;
        for (WORD index : indices) {
            const VertexRef ref{record->object, index};
            // A corner shared by adjacent faces is kept once, so it moves only once.
            if (seen.Insert(ref)) corners.push_back(ref);
        }
    }
    return corners;
}

std::vector<VertexRef> DistinctSelectedVertices(const cSelection& selection)
{
    std::vector<VertexRef> vertices;
    VertexSet seen;
    ForEachSelectedVertex(selection, [&](const VertexRef& ref) {
        if (seen.Insert(ref)) vertices.push_back(ref);
    });
    return vertices;
}

void MoveSelection(cSelection& selection, int mode, const D3DXVECTOR3& delta, const AxisMasks& masks)
{
    // A non-finite delta changes nothing in any mode.
    if (!IsFiniteVector(delta)) return;
    switch (mode) {
    case SelectObjects:
        for (POSITION pos = selection.m_Objects.GetHeadPosition(); pos != nullptr;) {
            cObjekt3D* object = selection.m_Objects.GetNext(pos);
            // Each object is offset in its own position; an object whose result is not finite
            // stays where it was.
            const D3DXVECTOR3 moved = Masked(object->m_Position, object->m_Position + delta, masks);
            if (IsFiniteVector(moved)) object->m_Position = moved;
        }
        break;
    case SelectFaces:
        for (const VertexRef& ref : DistinctFaceCorners(selection)) SetPosition(ref, MovedPosition(ref, delta, masks));
        break;
    case SelectVertices:
        // Every record moves its vertex, as the list holds it.
        ForEachSelectedVertex(selection, [&](const VertexRef& ref) { SetPosition(ref, MovedPosition(ref, delta, masks)); });
        break;
    default: break;
    }
}

void ScaleSelection(cSelection& selection, int mode, const D3DXVECTOR3& delta, const AxisMasks& masks)
{
    if (!IsFiniteVector(delta)) return;
    // A masked axis zeroes its step, which leaves that factor at exactly 1 below.
    const D3DXVECTOR3 step(delta.x * masks.x, delta.y * masks.y, delta.z * masks.z);
    if (mode == SelectObjects) {
        for (POSITION pos = selection.m_Objects.GetHeadPosition(); pos != nullptr;) {
            cObjekt3D* object = selection.m_Objects.GetNext(pos);
            // Object scale grows additively: a scale of 1 with a step of 0.1 becomes 1.1.
            const D3DXVECTOR3 scale = object->m_Scale + step;
            // SetScale keeps the whole scale when a factor would reach 0.001.
            if (IsFiniteVector(scale)) object->SetScale(scale.x, scale.y, scale.z);
        }
        return;
    }
    // Factors are not limited: 0 or below flattens or mirrors.
    D3DXMATRIX scaling;
    // A step of 0.5 puts each vertex 1.5 times as far from the centroid on that axis.
    D3DXMatrixScaling(&scaling, 1.0f + step.x, 1.0f + step.y, 1.0f + step.z);
    TransformAboutCentroid(ChangedVertices(selection, mode), scaling);
}

void RotateSelection(cSelection& selection, int mode, const D3DXVECTOR3& angles, const AxisMasks& masks)
{
    if (!IsFiniteVector(angles)) return;
    // A horizontal drag yaws about Y, a vertical one pitches about X.
    const D3DXVECTOR3 turn(angles.x * masks.y, angles.y * masks.x, angles.z * masks.z);
    if (mode == SelectObjects) {
        for (POSITION pos = selection.m_Objects.GetHeadPosition(); pos != nullptr;) {
            cObjekt3D* object = selection.m_Objects.GetNext(pos);
            const D3DXVECTOR3 rotation = object->m_Rotation + turn;
            if (IsFiniteVector(rotation)) object->m_Rotation = rotation;
        }
        return;
    }
    D3DXMATRIX rotation;
    // D3DX takes yaw about Y, then pitch about X, then roll about Z, so turn.x yaws and turn.y
    // pitches.
    D3DXMatrixRotationYawPitchRoll(&rotation, turn.x, turn.y, turn.z);
    TransformAboutCentroid(ChangedVertices(selection, mode), rotation);
}
