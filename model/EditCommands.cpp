// Delete, Clone Object, Join Objects and Assign Material.
#include "model/MyOrbelDoc.h"

#include "model/ElementDeletion.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using ElementList = CList<SelectedElement*, SelectedElement*>;

// The largest vertex count 16-bit indices can address.
constexpr INT_PTR kMaxJoinedVertices = 65536;

BOOL HasAnySelection(const cSelection& selection)
{
    return !selection.m_Objects.IsEmpty() || !selection.m_Faces.IsEmpty() || !selection.m_Vertices.IsEmpty();
}

// Deletes the faces or vertices the records name, with the result of
// deleting them one record at a time from the head of the list: each
// record names the element it named when the command began, a record whose
// element has gone already (a duplicate) names nothing, an object left
// without faces or vertices is removed with every object of its id, and
// later records of a removed object are passed over. Each object's arrays
// are compacted once, at the end, and the document's list walked once.
class ElementDeleter {
public:
    ElementDeleter(CMyOrbelDoc& document, bool faces)
        : m_Document(document),
          m_Faces(faces)
    {
    }

    void Take(const SelectedElement& record)
    {
        cObjekt3D* object = record.object;
        if (object == nullptr)
            return;
        auto [found, fresh] = m_Touched.try_emplace(object);
        Marks& marks = found->second;
        if (fresh) {
            const INT_PTR count = m_Faces ? object->GetFaceCount() : object->m_Vertices.GetSize();
            marks.marked.assign(static_cast<std::size_t>(count), 0);
            marks.left = count;
        }
        if (marks.removed || record.index < 0 || record.index >= static_cast<INT_PTR>(marks.marked.size()) ||
            marks.marked[static_cast<std::size_t>(record.index)] != 0)
            return;
        marks.marked[static_cast<std::size_t>(record.index)] = 1;
        if (--marks.left == 0)
            RemoveById(object->m_Id);
    }

    void Finish()
    {
        for (auto& [object, marks] : m_Touched) {
            if (marks.removed || marks.left == static_cast<INT_PTR>(marks.marked.size()))
                continue;
            if (m_Faces)
                DeleteMarkedFaces(*object, marks.marked);
            else
                DeleteMarkedVertices(*object, marks.marked);
        }
        if (!m_Going.empty())
            m_Document.RemoveObjectsWhere([this](const cObjekt3D& object) { return m_Going.count(&object) != 0; });
    }

private:
    struct Marks {
        std::vector<char> marked;
        INT_PTR left = 0;
        bool removed = false;
    };

    // As RemoveObject (id) at this point of the command: every object of the
    // list with that id goes, and its later records are passed over.
    void RemoveById(int id)
    {
        if (!m_Indexed) {
            m_Indexed = true;
            for (POSITION pos = m_Document.m_Objects.GetHeadPosition(); pos != nullptr;) {
                cObjekt3D* object = m_Document.m_Objects.GetNext(pos);
                m_ById[object->m_Id].push_back(object);
            }
        }
        const auto found = m_ById.find(id);
        if (found == m_ById.end())
            return;
        for (cObjekt3D* object : found->second) {
            m_Touched[object].removed = true;
            m_Going.insert(object);
        }
        m_ById.erase(found);
    }

    CMyOrbelDoc& m_Document;
    const bool m_Faces;
    std::unordered_map<cObjekt3D*, Marks> m_Touched;
    std::unordered_map<int, std::vector<cObjekt3D*>> m_ById;
    bool m_Indexed = false;
    std::unordered_set<const cObjekt3D*> m_Going;
};

}  // namespace

void CMyOrbelDoc::AssignMaterial(int material, int mode)
{
    // A run naming a material the table doesn't have would make the scene
    // unloadable.
    if (material < -1 || material >= m_Materials.GetSize())
        return;
    if (m_Selection.m_Objects.IsEmpty() && m_Selection.m_Faces.IsEmpty())
        return;
    SaveUndoState("Assign Material");

    if (mode == SelectFaces) {
        for (POSITION pos = m_Selection.m_Faces.GetHeadPosition(); pos != nullptr;) {
            const SelectedElement* face = m_Selection.m_Faces.GetNext(pos);
            face->object->SetFaceMaterial(face->index, material);
        }
    } else if (mode == SelectObjects) {
        for (POSITION pos = m_Selection.m_Objects.GetHeadPosition(); pos != nullptr;)
            m_Selection.m_Objects.GetNext(pos)->SetFaceMaterial(-1, material);
    }
}

void CMyOrbelDoc::CloneObjects(int mode)
{
    if (mode != SelectObjects || m_Selection.m_Objects.IsEmpty())
        return;
    SaveUndoState("Clone Object");
    for (POSITION pos = m_Selection.m_Objects.GetHeadPosition(); pos != nullptr;)
        AddObject(new cObjekt3D(*m_Selection.m_Objects.GetNext(pos)));
}

void CMyOrbelDoc::DeleteSelection(int mode)
{
    if (HasAnySelection(m_Selection))
        SaveUndoState("Delete");

    if (mode == SelectObjects) {
        // The same object may be listed twice; every object of a listed id goes.
        std::unordered_set<int> ids;
        for (POSITION pos = m_Selection.m_Objects.GetHeadPosition(); pos != nullptr;)
            ids.insert(m_Selection.m_Objects.GetNext(pos)->m_Id);
        RemoveObjectsWhere([&ids](const cObjekt3D& object) { return ids.count(object.m_Id) != 0; });
    } else if (mode == SelectFaces || mode == SelectVertices) {
        const bool faces = mode == SelectFaces;
        ElementDeleter deleter(*this, faces);
        const ElementList& list = faces ? m_Selection.m_Faces : m_Selection.m_Vertices;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            if (const SelectedElement* record = list.GetNext(pos))
                deleter.Take(*record);
        }
        deleter.Finish();
    }
    // The records are freed here, so they are never renumbered.
    m_Selection.Clear();
    RedrawViews(nullptr);
}

void CMyOrbelDoc::JoinObjects()
{
    if (m_Selection.m_Objects.GetCount() < 2)
        return;
    POSITION pos = m_Selection.m_Objects.GetHeadPosition();
    cObjekt3D* base = m_Selection.m_Objects.GetNext(pos);

    // An object listed twice, or the base listed again, joins once at most:
    // joining the base into itself would delete it.
    std::vector<cObjekt3D*> others;
    std::unordered_set<int> seen{base->m_Id};
    INT_PTR joinedVertices = base->m_Vertices.GetSize();
    while (pos != nullptr) {
        cObjekt3D* object = m_Selection.m_Objects.GetNext(pos);
        if (!seen.insert(object->m_Id).second)
            continue;
        others.push_back(object);
        joinedVertices += object->m_Vertices.GetSize();
    }
    if (others.empty() || joinedVertices > kMaxJoinedVertices)
        return;
    D3DXMATRIX baseWorld;
    D3DXMATRIX toBase;
    base->GetWorldMatrix(&baseWorld);
    if (D3DXMatrixInverse(&toBase, nullptr, &baseWorld) == nullptr)
        return;

    SaveUndoState("Join Objects");

    // Only whole faces join: a stray index at the end of the base would
    // shift every appended face.
    base->m_Indices.SetSize(3 * static_cast<INT_PTR>(base->GetFaceCount()));
    for (cObjekt3D* object : others) {
        D3DXMATRIX world;
        object->GetWorldMatrix(&world);
        const WORD firstVertex = static_cast<WORD>(base->m_Vertices.GetSize());
        const int firstFace = base->GetFaceCount();

        const INT_PTR vertexCount = object->m_Vertices.GetSize();
        for (INT_PTR i = 0; i < vertexCount; ++i) {
            MeshVertex vertex = object->m_Vertices[i];
            D3DXVECTOR3 position(vertex.x, vertex.y, vertex.z);
            D3DXVECTOR4 moved;
            D3DXVec3Transform(&moved, &position, &world);
            position = D3DXVECTOR3(moved.x, moved.y, moved.z);
            D3DXVec3Transform(&moved, &position, &toBase);
            vertex.x = moved.x;
            vertex.y = moved.y;
            vertex.z = moved.z;
            base->m_Vertices.Add(vertex);
        }
        const INT_PTR wholeFaceIndices = 3 * static_cast<INT_PTR>(object->GetFaceCount());
        for (INT_PTR i = 0; i < wholeFaceIndices; ++i)
            base->m_Indices.Add(static_cast<WORD>(object->m_Indices[i] + firstVertex));
        for (POSITION run = object->m_Runs.GetHeadPosition(); run != nullptr;) {
            MaterialRun moved = object->m_Runs.GetNext(run);
            moved.firstFace += firstFace;
            base->m_Runs.AddTail(moved);
        }
    }
    // Each joined object goes from the list once, in one walk of the list.
    std::unordered_set<const cObjekt3D*> joined(others.begin(), others.end());
    RemoveObjectsWhere([&joined](const cObjekt3D& object) { return joined.erase(&object) != 0; });
    m_Selection.Clear();
    RedrawViews(nullptr);
}
