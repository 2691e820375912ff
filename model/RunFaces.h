// The faces each material run of an object covers, for everything that
// draws, exports or converts an object run by run.
#pragma once

#include "model/Objekt3D.h"

#include <algorithm>

// A run's faces [first, end): from its first face up to the next run's first
// face, the last run up to the face count. A run that reaches outside the
// faces keeps only those inside, and one that covers none has first == end.
struct RunFaces {
    int material;
    int first;
    int end;
};

// Calls visit(RunFaces) for every run of the object, in list order.
template <class Visit>
void ForEachRunFaces(const cObjekt3D& object, Visit visit)
{
    const int faceCount = object.GetFaceCount();
    for (POSITION pos = object.m_Runs.GetHeadPosition(); pos != nullptr;) {
        const MaterialRun& run = object.m_Runs.GetNext(pos);
        const int next = pos != nullptr ? object.m_Runs.GetAt(pos).firstFace : faceCount;
        const int first = std::clamp(run.firstFace, 0, faceCount);
        visit(RunFaces{run.material, first, std::clamp(next, first, faceCount)});
    }
}
