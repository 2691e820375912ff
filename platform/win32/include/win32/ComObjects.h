// Emulates: nothing; the layer's own count of live Direct3D and D3DX objects, for lifetime tests.
// Leaves out: counts per interface or per kind of object: one count serves the process.
// Refuses: nothing.
//
// How many objects of the layer's COM-style interfaces (Direct3D's and
// D3DX's) are alive, for lifetime tests: one count for the process. It sits
// here because both of those libraries count into it and neither links the
// other.
#pragma once

#include <win32/Types.h>

#include <atomic>

namespace orbel {

ORBEL_API std::atomic<long>& LiveComObjects();

}  // namespace orbel
