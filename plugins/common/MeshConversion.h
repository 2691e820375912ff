// Copying an object into a D3DX mesh and back, and sorting a mesh by
// material, for every plug-in that lets D3DX make or rework geometry. A
// face's attribute is its material + 1 unless the caller numbers them
// otherwise, so attribute 0 stands for the object's own colour (material -1).
#pragma once

#include <d3d8/D3D8.h>
#include <d3dx8/D3DX8.h>

#include <functional>
#include <vector>

class cObjekt3D;

// A face's attribute for a material, the default way: material + 1.
DWORD AttributeOfMaterial(int material);

// A new system-memory mesh of the object's index count / 3 faces (surplus
// indices are left out) and all its vertices; each face a material run
// covers gets attributeOf(the run's material), and runs that reach outside
// the faces are clipped to them. Null when no mesh can hold the object (no
// faces, no vertices, more vertices than 16-bit indices reach): the caller
// then leaves the object as it is. The caller releases the mesh.
ID3DXMesh* BuildMeshFromObject(const cObjekt3D& object, IDirect3DDevice8* device,
    const std::function<DWORD(int material)>& attributeOf = AttributeOfMaterial);

// Sorts the faces by attribute, drops unused vertices and orders each
// attribute's faces for the vertex cache: two passes, the second reading
// the adjacency the first leaves. When the sort fails the mesh is left as it
// is. Nothing for a null mesh. adjacency, when given, is taken as the mesh's
// adjacency if it holds three entries a face (else the adjacency of faces
// joined across edges between shared points is made here) and receives the
// adjacency of the mesh as the sort leaves it, so that later steps need not
// make it again.
void SortMeshByMaterial(ID3DXMesh* mesh, std::vector<DWORD>* adjacency = nullptr);

// Copies the mesh's vertices and indices over the object's from the start.
// With shorten the arrays end where the mesh's do; without, entries past the
// mesh's counts keep their former contents. Nothing for a null mesh, one
// whose vertices are not MeshVertex, or one whose vertex or index buffer
// cannot be read: the object never gets indices without their vertices.
void CopyMeshGeometry(ID3DXMesh* mesh, cObjekt3D& object, bool shorten);

// CopyMeshGeometry, then the object's runs rebuilt from the face attributes
// (nothing at all for a mesh CopyMeshGeometry refuses by its format).
void WriteMeshToObject(ID3DXMesh* mesh, cObjekt3D& object, bool shorten);

// The runs for faces with the given attributes, one per maximal stretch of
// equal attributes in face order, built in one pass. When the object has
// more faces than that (old faces an in-place write kept), a run of the
// object's colour starts at the first of them. The result equals setting
// each face's material in ascending order from the single run {-1, 0}.
void WriteRunsFromAttributes(cObjekt3D& object, const DWORD* attributes, int meshFaces);
