// Emulates: the user's cache and data folders, named the desktop's way (the XDG base folders).
// Leaves out: every other known folder (documents, pictures, roaming data).
// Refuses: relative settings of the variables (ignored); with no home at all, no folder (empty path).
//
// The current user's own folders on the desktop, for what a program cannot
// keep beside itself when it is installed where the user may not write;
// under the user's home where the desktop's variables are not set.
#pragma once

#include <win32/Types.h>

#include <string>

namespace orbel {

enum class UserFolderKind {
    Cache,  // $XDG_CACHE_HOME, else ~/.cache: files the program may lose
    Data,   // $XDG_DATA_HOME, else ~/.local/share: files the user keeps
};

// The user's folder of that kind with `subfolder` (a relative program path
// such as "Orbel\Temp") inside it, made as needed; a program path ending in
// '\'. Empty when the user has no home or the folder cannot be made.
ORBEL_API std::string UserFolder(UserFolderKind kind, const std::string& subfolder);

// Whether `folder` (a program path) is an existing folder this process may
// create files in.
ORBEL_API bool IsWritableFolder(const std::string& folder);

} // namespace orbel
