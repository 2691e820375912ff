// Internal: how the layer's writers put a whole file on the disk.
#pragma once

#include <win32/ReplacementFile.h>

#include <cstddef>

namespace orbel::d3dx8 {

// Makes `data` the contents of the file named by a program path, replacing
// an existing file only once all of it is written. False, with the last
// error set (a full disk, a missing folder, no access), when it cannot;
// then no partial file is left and an existing one is as it was.
inline bool SaveWholeFile(const char* programPath, const void* data, std::size_t size) {
    ReplacementFile file;
    return file.Create(programPath) && file.Write(data, size) && file.Commit();
}

}  // namespace orbel::d3dx8
