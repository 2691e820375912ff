/*
 * Reads scene state back in forms gtest can compare, and checks a document or one mesh for broken
 * rules. Runs and FaceMaterials turn an object's run list into a table with one material per face,
 * which FaceSet and CheckSoundMesh build on. FaceSet keys each face by its corner positions, so
 * meshes that share vertices differently can still compare equal. CheckConsistent and
 * CheckSoundMesh answer an empty string when everything holds, and otherwise a short text naming
 * the first problem found.
 */
#include "SceneChecks.h"

#include <algorithm>

namespace orbel::test {

std::vector<MaterialRun> Runs(const cObjekt3D& object)
{
    std::vector<MaterialRun> runs;
    // GetNext returns the element at pos and advances pos, which becomes null after the tail.
    for (POSITION pos = object.m_Runs.GetHeadPosition(); pos != nullptr;)
        runs.push_back(object.m_Runs.GetNext(pos));
    return runs;
}

std::vector<int> FaceMaterials(const cObjekt3D& object)
{
    // Faces before the first run keep kFaceWithoutRun.
    std::vector<int> materials(static_cast<std::size_t>(object.GetFaceCount()), kFaceWithoutRun);
    for (const MaterialRun& run : Runs(object)) {
        // Each run overwrites from its first face to the end, so later runs win: runs at face 0
        // (material 2) and face 3 (material 5) over five faces give 2, 2, 2, 5, 5. A negative
        // start counts as face 0.
        for (std::size_t face = static_cast<std::size_t>(std::max(run.firstFace, 0)); face < materials.size(); ++face)
            materials[face] = run.material;
    }
    return materials;
}

std::multiset<FaceKey> FaceSet(const cObjekt3D& object)
{
    const std::vector<int> materials = FaceMaterials(object);
    std::multiset<FaceKey> faces;
    for (int face = 0; face < object.GetFaceCount(); ++face) {
        FaceKey key{};
        for (int corner = 0; corner < 3; ++corner) {
            // Keys use positions, not indices, so shared and repeated vertices give the same key.
            const MeshVertex& v = object.m_Vertices[object.m_Indices[face * 3 + corner]];
            key.corners[static_cast<std::size_t>(corner)] = {v.x, v.y, v.z};
        }
        // Rotating the smallest corner to the front keeps the winding but drops the starting
        // corner: faces (b, c, a) and (a, b, c) give one key.
        std::rotate(key.corners.begin(), std::min_element(key.corners.begin(), key.corners.end()),
                    key.corners.end());
        key.material = materials[static_cast<std::size_t>(face)];
        // A multiset keeps duplicates, so two identical faces count twice.
        faces.insert(key);
    }
    return faces;
}

std::vector<int> ObjectIds(const CMyOrbelDoc& doc)
{
    std::vector<int> ids;
    for (POSITION pos = doc.m_Objects.GetHeadPosition(); pos != nullptr;)
        ids.push_back(doc.m_Objects.GetNext(pos)->m_Id);
    return ids;
}

std::vector<int> SelectedObjectIds(const cSelection& selection)
{
    std::vector<int> ids;
    for (POSITION pos = selection.m_Objects.GetHeadPosition(); pos != nullptr;)
        ids.push_back(selection.m_Objects.GetNext(pos)->m_Id);
    return ids;
}

namespace {

std::string CheckObject(const cObjekt3D& object, int materialCount)
{
    const INT_PTR vertices = object.m_Vertices.GetSize();
    for (INT_PTR i = 0; i < object.m_Indices.GetSize(); ++i) {
        if (object.m_Indices[i] >= vertices)
            return "index outside the vertex array";
    }
    // Run starts may repeat but must not go backwards, and material -1 passes.
    int previous = 0;
    for (const MaterialRun& run : Runs(object)) {
        if (run.material < -1 || run.material >= materialCount)
            return "run material outside the table";
        // A run may start at GetFaceCount(), past the last face, and still pass.
        if (run.firstFace < previous || run.firstFace > object.GetFaceCount())
            return "run start out of order or past the faces";
        previous = run.firstFace;
    }
    return {};
}

}  // namespace

std::string CheckConsistent(const CMyOrbelDoc& doc)
{
    std::set<int> ids;
    std::set<const cObjekt3D*> objects;
    for (POSITION pos = doc.m_Objects.GetHeadPosition(); pos != nullptr;) {
        const cObjekt3D* object = doc.m_Objects.GetNext(pos);
        if (!ids.insert(object->m_Id).second)
            return "duplicate object id";
        // Every id must lie below m_NextObjectId.
        if (object->m_Id >= doc.m_NextObjectId)
            return "next object id not above every id";
        // The scene's object pointers are kept so that selected items can be checked against them.
        objects.insert(object);
        std::string problem = CheckObject(*object, static_cast<int>(doc.m_Materials.GetSize()));
        if (!problem.empty())
            return problem;
    }
    for (INT_PTR i = 0; i < doc.m_Materials.GetSize(); ++i) {
        // Each material slot needs both its entry and its m_pMaterial.
        if (doc.m_Materials[i] == nullptr || doc.m_Materials[i]->m_pMaterial == nullptr)
            return "material without its record";
    }
    const cSelection& selection = doc.m_Selection;
    for (POSITION pos = selection.m_Objects.GetHeadPosition(); pos != nullptr;) {
        if (objects.count(selection.m_Objects.GetNext(pos)) == 0)
            return "selected object not in the scene";
    }
    for (POSITION pos = selection.m_Faces.GetHeadPosition(); pos != nullptr;) {
        const SelectedElement* face = selection.m_Faces.GetNext(pos);
        // The membership test comes first, so GetFaceCount is only called on an object that is in
        // the scene.
        if (objects.count(face->object) == 0 || face->index < 0 || face->index >= face->object->GetFaceCount())
            return "selected face outside the scene";
    }
    for (POSITION pos = selection.m_Vertices.GetHeadPosition(); pos != nullptr;) {
        const SelectedElement* vertex = selection.m_Vertices.GetNext(pos);
        if (objects.count(vertex->object) == 0 || vertex->index < 0 ||
            vertex->index >= vertex->object->m_Vertices.GetSize())
            return "selected vertex outside the scene";
    }
    return {};
}

std::string CheckSoundMesh(const cObjekt3D& object, const std::set<int>& allowed)
{
    const INT_PTR vertices = object.m_Vertices.GetSize();
    for (INT_PTR i = 0; i < object.m_Indices.GetSize(); ++i) {
        if (object.m_Indices[i] >= vertices)
            return "index " + std::to_string(i) + " outside the vertex array";
    }
    for (int face = 0; face < object.GetFaceCount(); ++face) {
        const WORD a = object.m_Indices[face * 3], b = object.m_Indices[face * 3 + 1], c = object.m_Indices[face * 3 + 2];
        // Only repeated indices count as degenerate; distinct indices with equal positions pass.
        if (a == b || b == c || a == c)
            return "face " + std::to_string(face) + " is degenerate";
    }
    if (object.m_Runs.IsEmpty())
        return "no material run";
    // Stricter than CheckObject: runs must exist, start at face 0 and strictly increase.
    if (object.m_Runs.GetHead().firstFace != 0)
        return "the first run does not start at face 0";
    // Starting at -1 lets a first run at face 0 pass while any repeated start fails.
    int previous = -1;
    for (const MaterialRun& run : Runs(object)) {
        if (run.firstFace <= previous)
            return "run at face " + std::to_string(run.firstFace) + " does not grow";
        previous = run.firstFace;
    }
    // Since the first run starts at face 0, every face carries some run's material here, never
    // kFaceWithoutRun.
    for (int material : FaceMaterials(object)) {
        if (allowed.count(material) == 0)
            return "material " + std::to_string(material) + " was not in the object";
    }
    return {};
}

}  // namespace orbel::test
