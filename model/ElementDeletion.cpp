#include "model/ElementDeletion.h"

#include "model/Objekt3D.h"

#include <algorithm>

namespace {

bool IsMarked(const std::vector<char>& marked, std::size_t i)
{
    return i < marked.size() && marked[i] != 0;
}

// A run start moves back by the deleted faces before it; a run that started
// at a deleted face starts at the face that followed it, as DeleteFace
// leaves it.
void ShiftRuns(cObjekt3D& object, const std::vector<int>& deletedBefore)
{
    const int faces = static_cast<int>(deletedBefore.size()) - 1;
    for (POSITION pos = object.m_Runs.GetHeadPosition(); pos != nullptr;) {
        MaterialRun& run = object.m_Runs.GetNext(pos);
        if (run.firstFace > 0)
            run.firstFace -= deletedBefore[static_cast<std::size_t>(std::min(run.firstFace, faces))];
    }
}

// Keeps the whole faces not in faceMarked and the indices after them that
// keepLoose accepts, each index passed through renumber, then moves the runs.
template <class Renumber, class KeepLoose>
void CompactFaces(cObjekt3D& object, const std::vector<char>& faceMarked, Renumber renumber, KeepLoose keepLoose)
{
    WORD* indices = object.m_Indices.GetData();
    const INT_PTR count = object.m_Indices.GetSize();
    const int faces = object.GetFaceCount();
    std::vector<int> deletedBefore(static_cast<std::size_t>(faces) + 1);
    INT_PTR kept = 0;
    int deleted = 0;
    for (int face = 0; face < faces; ++face) {
        deletedBefore[static_cast<std::size_t>(face)] = deleted;
        if (IsMarked(faceMarked, static_cast<std::size_t>(face))) {
            ++deleted;
            continue;
        }
        for (INT_PTR k = 3 * static_cast<INT_PTR>(face); k < 3 * static_cast<INT_PTR>(face) + 3; ++k)
            indices[kept++] = renumber(indices[k]);
    }
    deletedBefore[static_cast<std::size_t>(faces)] = deleted;
    for (INT_PTR i = 3 * static_cast<INT_PTR>(faces); i < count; ++i) {
        if (keepLoose(indices[i]))
            indices[kept++] = renumber(indices[i]);
    }
    object.m_Indices.SetSize(kept);
    ShiftRuns(object, deletedBefore);
}

}  // namespace

void DeleteMarkedFaces(cObjekt3D& object, const std::vector<char>& marked)
{
    CompactFaces(
        object, marked, [](WORD index) { return index; }, [](WORD) { return true; });
}

void DeleteMarkedVertices(cObjekt3D& object, const std::vector<char>& marked)
{
    const INT_PTR vertexCount = object.m_Vertices.GetSize();
    MeshVertex* vertices = object.m_Vertices.GetData();
    std::vector<int> renumbered(static_cast<std::size_t>(vertexCount));
    INT_PTR kept = 0;
    for (INT_PTR v = 0; v < vertexCount; ++v) {
        renumbered[static_cast<std::size_t>(v)] = static_cast<int>(kept);
        if (!IsMarked(marked, static_cast<std::size_t>(v)))
            vertices[kept++] = vertices[v];
    }
    const INT_PTR deleted = vertexCount - kept;
    if (deleted == 0)
        return;
    object.m_Vertices.SetSize(kept);

    auto isDeleted = [&](WORD index) { return index < vertexCount && IsMarked(marked, index); };
    // An index past the vertices named no vertex before and names none
    // after: every deletion moved it down by one.
    auto renumber = [&](WORD index) {
        return static_cast<WORD>(index < vertexCount ? renumbered[index] : index - deleted);
    };
    const int faces = object.GetFaceCount();
    const WORD* indices = object.m_Indices.GetData();
    std::vector<char> faceMarked(static_cast<std::size_t>(faces));
    for (int face = 0; face < faces; ++face) {
        const WORD* corner = indices + 3 * static_cast<INT_PTR>(face);
        faceMarked[static_cast<std::size_t>(face)] =
            isDeleted(corner[0]) || isDeleted(corner[1]) || isDeleted(corner[2]);
    }
    CompactFaces(object, faceMarked, renumber, [&](WORD index) { return !isDeleted(index); });
}
