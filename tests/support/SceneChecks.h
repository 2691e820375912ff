// What tests read back from objects and documents, and the checks that a
// scene or a reworked mesh is one every part of the program can rely on.
#pragma once

#include <model/MyOrbelDoc.h>
#include <model/Objekt3D.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

inline bool operator==(const MaterialRun& a, const MaterialRun& b)
{
    return a.material == b.material && a.firstFace == b.firstFace;
}
// Failures show runs as {material, first face}, not as bytes.
inline void PrintTo(const MaterialRun& run, std::ostream* out)
{
    *out << "{" << run.material << ", " << run.firstFace << "}";
}

namespace orbel::test {

// The object's runs in order.
std::vector<MaterialRun> Runs(const cObjekt3D& object);
// What FaceMaterials gives a face that no run covers: no material is -2.
inline constexpr int kFaceWithoutRun = -2;
// Material of each face, in face order.
std::vector<int> FaceMaterials(const cObjekt3D& object);

// A face as its corner positions, rotated so that the smallest corner comes
// first (the winding is kept), with its material.
struct FaceKey {
    std::array<std::array<float, 3>, 3> corners;
    int material;
    auto operator<=>(const FaceKey&) const = default;
};
std::multiset<FaceKey> FaceSet(const cObjekt3D& object);

std::vector<int> ObjectIds(const CMyOrbelDoc& doc);
std::vector<int> SelectedObjectIds(const cSelection& selection);

// Empty when the document holds a scene every part of the program can rely
// on (unique ids below the next one, indices and runs inside their object,
// materials with their records, a selection of what is in the scene);
// otherwise what is wrong.
std::string CheckConsistent(const CMyOrbelDoc& doc);
// Empty when a tool left a sound mesh behind: every index below the vertex
// count, no face with a repeated vertex, runs that start at face 0 and
// grow, and face materials drawn from `allowed`; otherwise what is wrong.
std::string CheckSoundMesh(const cObjekt3D& object, const std::set<int>& allowed);

}  // namespace orbel::test
