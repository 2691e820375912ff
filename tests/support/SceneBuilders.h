// Small objects the tests and benchmarks build scenes from. Each is a new
// object the caller owns until it hands it to a document.
#pragma once

#include <d3d8/D3D8.h>
#include <model/Objekt3D.h>

#include <vector>

namespace orbel::test {

// A strip of `faces` triangles over faces + 2 vertices in the z = 0 plane
// (normals towards -z, texture coordinates the vertex's x and y), named
// `name`.
cObjekt3D* MakeStrip(int faces, const char* name = "Strip");
// An axis-aligned unit cube around the origin: 8 vertices, 12 faces.
cObjekt3D* MakeCube();
// A flat square of four vertices in the XZ plane (normals up), two faces,
// texture coordinates 0..1 across it, at `position`.
cObjekt3D* MakeSquare(float half, D3DXVECTOR3 position = D3DXVECTOR3(0, 0, 0));
// A flat n x n grid of quads in the z = 0 plane, two faces each, sharing
// their vertices. Face f gets material materials[f % size].
cObjekt3D* MakeGrid(int n, const std::vector<int>& materials);
// The same grid with every face carrying three vertices of its own, so that
// neighbouring faces repeat each other's vertices exactly.
cObjekt3D* MakeSoupGrid(int n, const std::vector<int>& materials);
// Replaces the object's runs with these, sound or not.
void SetRuns(cObjekt3D& object, const std::vector<MaterialRun>& runs);

// A D3DX sphere of radius 1 (normals pointing out, texture coordinates 0),
// material -1. Throws std::runtime_error when the device makes none.
cObjekt3D* MakeSphere(IDirect3DDevice8* device, int slices, int stacks);

}  // namespace orbel::test
