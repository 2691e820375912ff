// Deleting many faces or vertices of one object in one pass.
//
// The result is that of cObjekt3D::DeleteFace or DeleteVertex called once
// for each marked element, in any order and each time with the element's
// index as renumbered by the calls before: the same faces and vertices
// remain, in the same order, with the same indices and material runs. One
// call at a time shifts the whole array and walks every run and index per
// element, which grows with the square of a large selection.
#pragma once

#include <vector>

class cObjekt3D;

// marked[f] != 0 deletes face f; one entry per face (GetFaceCount()).
// Indices after the last whole face stay where they are.
void DeleteMarkedFaces(cObjekt3D& object, const std::vector<char>& marked);

// marked[v] != 0 deletes vertex v and every face with a corner on it; one
// entry per vertex. Indices after the last whole face that name a deleted
// vertex go; every index is renumbered to the vertex it named.
void DeleteMarkedVertices(cObjekt3D& object, const std::vector<char>& marked);
